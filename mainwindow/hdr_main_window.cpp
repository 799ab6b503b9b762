#include "hdr_main_window.h"

#include "file_downloader.h"
#include "hdr_about_window.h"
#include "hdr_tmstyle_window.h"
#include "hdr_welcome_window.h"
#include "outside_link_browser.h"
#include "transfer_server.h"

#include "common/log.h"
#include "common/program_version.h"
#include "common/project_services.h"
#include "engine/core/mp_state.h"
#include "engine/core/opencl_manager.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/runtime/runtime_state.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <climits>

HDRMainWindow* g_pMainWindow = nullptr;

HDRMainWindow::HDRMainWindow(int siErrorFlag, QString arguments, QString systemName)
    : QMainWindow(nullptr, Qt::WindowFlags()), m_iErrorFlag(siErrorFlag)
{
    m_sSystemName = systemName;
    m_sOpenCLVersion = OpenCLManager::getInstance()->getOpenCLVersion();
    m_uStartTime = quint32(QDateTime::currentSecsSinceEpoch());
    // Set before any dock or window exists, so their constructors can already reach the main window.
    g_pMainWindow = this;

    m_sDataFolder = QDir::homePath() + QStringLiteral("/Tessaro Ondrel/");
    m_sHomeFolder = QDir::homePath();

    // Until the window's own layout is built, a plain window of a usable size.
    resize(1024, 700);

    Resources::selectIconTheme();
    m_sTransferServer = TransferServer::Address();
    LoadAllLinkIniInformation();

    createStartScreen();

    m_pAboutWindow = new HDRAboutWindow(this);
    m_pAboutWindow->setObjectName(QStringLiteral("about_window"));
    m_pAboutWindow->hide();
    m_pTMStyleWindow = new HDRTMStyleWindow(this);
    m_pTMStyleWindow->setObjectName(QStringLiteral("tmstyle_window"));
    m_pTMStyleWindow->hide();

    // The time reference of the download slots: construction is done.
    m_fInitDoneTime = MP_GetTimestamp();

    InterpretReceivedMessage(arguments, true);

    m_sVersionText.clear();
    startVersionAndStatDownloads();
}

HDRMainWindow::~HDRMainWindow()
{
    // An exception during the application's own teardown must not reach a window that is gone.
    if (g_pMainWindow == this)
        g_pMainWindow = nullptr;
}

void HDRMainWindow::InterpretReceivedMessage(const QString& message, bool startUp)
{
    if (ProjectServices* project = ProjectServices::instance())
        project->interpretReceivedMessage(message, startUp);
}

bool HDRMainWindow::saveProjectTo(const QString& path)
{
    ProjectServices* project = ProjectServices::instance();
    return project && project->saveProjectTo(path);
}

void HDRMainWindow::receiveMessage(QString message)
{
    LogPrintf("Message received: %s\n", message.toUtf8().constData());
    InterpretReceivedMessage(message, false);
}

QString HDRMainWindow::ProductKey()
{
    return QStringLiteral("%1 %2").arg(QCoreApplication::translate("Program", "VERSION_NAME ZALMO"),
                                       QCoreApplication::translate("Program", "ZALMO VERSION_PRO"));
}

void HDRMainWindow::LoadAllLinkIniInformation()
{
    m_sOrderLinkText.clear();
    m_sCaptionText.clear();
    const QString file = QStringLiteral("settings/link_zalmo.ini");
    if (QFile::exists(file)) {
        const QSettings links(file, QSettings::IniFormat);
        m_sOrderLinkText = links.value(QString::asprintf("orderlink%d", 3)).toString();
        const QString caption = links.value(QStringLiteral("captiontext")).toString();
        if (!caption.isEmpty()) m_sCaptionText = QStringLiteral(" - ") + caption;
    }
    m_sHomepageCode = tr("HomepageURL ZALMO PRO");
    m_sOrderpageCode = QString();
}

void HDRMainWindow::createStartScreen()
{
    QString page = tr("Zalmo Ondrel Start");
    page.prepend(m_sOrderLinkText);
    page.replace(QStringLiteral("startup.png"), QStringLiteral("zalmostartuppro.png"), Qt::CaseInsensitive);
    page.replace(QStringLiteral("CODE_HOMEPAGEURL"), m_sHomepageCode, Qt::CaseInsensitive);

    const CRuntimeState* runtime = CRuntimeState::GetInstance();
    const QString locale = runtime ? runtime->m_Locale : QString();
    m_pWelcomeDownloader = StartDownload(QStringLiteral("/ondrel/int/") + QStringLiteral("welcome_") +
                                             QStringLiteral("zalmo") + QStringLiteral("_") + locale +
                                             QStringLiteral(".html"),
                                         false);
    if (m_pWelcomeDownloader)
        connect(m_pWelcomeDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedWelcomeText);

    m_sStartPage = page;
    m_pWelcomeWindow = new HDRWelcomeWindow(m_sStartPage, m_sDataFolder, this);
    m_pWelcomeWindow->setObjectName(QStringLiteral("m_pWelcomeWindow"));
    m_pWelcomeWindow->hide();
}

void HDRMainWindow::startVersionAndStatDownloads()
{
    m_pVersionDownloader = StartDownload(QStringLiteral("/ondrel/int/versions") + QStringLiteral(".ini"), true);
    if (m_pVersionDownloader)
        connect(m_pVersionDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedVersionText);

    // The blanks of the product key stay in the address; the URL class encodes them.
    m_pStatDownloader = StartDownload(QStringLiteral("/ondrel/int/stat/") + ProductKey() + QStringLiteral("_Linux") +
                                          QStringLiteral(" 64-Bit") + QStringLiteral(".txt"),
                                      true);
    if (m_pStatDownloader)
        connect(m_pStatDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedStatText);
}

FileDownloader* HDRMainWindow::StartDownload(const QString& path, bool logged)
{
    // Without a configured server nothing leaves the machine.
    if (m_sTransferServer.isEmpty()) return nullptr;
    const QString address = m_sTransferServer + path;
    auto* downloader = new FileDownloader(QUrl(address), this);
    if (logged) LogPrintf("Starting Download: %s\n", address.toLatin1().constData());
    return downloader;
}

bool HDRMainWindow::InitTimeExceeded() const { return MP_GetElapsedMs(m_fInitDoneTime) > 2000.0; }

void HDRMainWindow::getDownloadedWelcomeText()
{
    const bool showAlways = m_pWelcomeWindow && m_pWelcomeWindow->isShowAlwaysChecked();
    if (!showAlways && InitTimeExceeded()) {
        LogPrintf("Welcome Window skipped (2000ms elapsed)\n");
        return;
    }
    const QByteArray body = m_pWelcomeDownloader ? m_pWelcomeDownloader->downloadedData() : QByteArray();
    const QString text = QString::fromUtf8(body);
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());

    QSettings welcome(m_sDataFolder + QStringLiteral("welcome.ini"), QSettings::IniFormat);
    const QString stored = welcome.value(QStringLiteral("Hash")).toString();
    if (showAlways || digest != stored)
        welcome.setValue(QStringLiteral("Hash"), digest);
    else
        LogPrintf("Welcome Window skipped (hash identical)\n");
}

void HDRMainWindow::getDownloadedVersionText()
{
    const QString file = m_sDataFolder + QStringLiteral("versiondownload.ini");
    if (InitTimeExceeded()) {
        // A late answer is not taken; the file of an earlier start is evaluated in its place.
        LogPrintf("VersionText skipped (2000ms elapsed)\n");
        m_sVersionText = QStringLiteral("VersionText skipped (10000ms elapsed)");
    } else {
        const QByteArray body = m_pVersionDownloader ? m_pVersionDownloader->downloadedData() : QByteArray();
        m_sVersionText = QString::fromLocal8Bit(body);
        const QByteArray path = file.toLocal8Bit();
        if (QFile::exists(file)) {
            if (MP_UI_GetLogOutput()) LogPrintf("Removing File: %s\n", path.constData());
            QFile::remove(file);
        }
        QDir().mkpath(m_sDataFolder);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            if (MP_UI_GetLogOutput()) LogPrintf("Writing File: %s\n", path.constData());
            QTextStream stream(&out);
            stream << m_sVersionText << "\n";
        }
    }
    EvaluateVersionFile(file);
}

void HDRMainWindow::EvaluateVersionFile(const QString& file)
{
    const QString key = ProductKey();
    m_sUpdateText.clear();
    m_sNewsText.clear();

    const QSettings versions(file, QSettings::IniFormat);
    // The numbers come from the network: a negative one counts as 0, and the combined value is computed in
    // 64 bits from numbers no larger than an int, so no file can make it overflow.
    auto number = [&](const char* suffix) -> qint64 {
        bool ok = false;
        const qint64 value = versions.value(key + QLatin1String(suffix)).toLongLong(&ok);
        return ok ? std::clamp<qint64>(value, 0, INT_MAX) : 0;
    };
    const qint64 major = number("_major");
    const qint64 minor = number("_minor");
    const qint64 build = number("_build");
    const QString address = versions.value(key + QStringLiteral("_win_url")).toString();

    const CRuntimeState* runtime = CRuntimeState::GetInstance();
    const QString locale = runtime ? runtime->m_Locale : QString();
    const QString newsSuffix = locale == QLatin1String("de_DE")   ? QStringLiteral("_de_DE")
                               : locale == QLatin1String("fr_FR") ? QStringLiteral("_fr_FR")
                                                                  : QStringLiteral("_en_GB");
    m_sNewsText = versions.value(key + newsSuffix).toString();

    const qint64 downloaded = major * 100000000 + minor * 100000 + build;
    const qint64 own = qint64(ProgramVersion::Major) * 100000000 + qint64(ProgramVersion::Minor) * 100000 +
                       ProgramVersion::Build;
    LogPrintf("|%s| act: %lld - dwn: %lld\n", key.toLocal8Bit().constData(), static_cast<long long>(own),
              static_cast<long long>(downloaded));

    if (downloaded > own) {
        // The address comes from the network: it is escaped wherever it appears and becomes a link only
        // when it is a web address, so a wrong server cannot put markup or another kind of link into the box.
        const QString shown = address.toHtmlEscaped();
        const QString link = OutsideLinkBrowser::IsWebAddress(QUrl(address, QUrl::StrictMode))
                                 ? QStringLiteral("<a href=\"") + shown + QStringLiteral("\">") + shown +
                                       QStringLiteral("</a>")
                                 : shown;
        m_sUpdateText = QStringLiteral("<center>") + QStringLiteral("<p>") +
                        QStringLiteral("<font size=\"5\" color=\"#001f00\">") + QStringLiteral("<b>") +
                        tr("Eine neue Version ist verfügbar") + QStringLiteral("</b>") + QStringLiteral("<br/>") + key +
                        QString::asprintf(" V%d.%02d.%05d", int(major), int(minor), int(build)) +
                        QStringLiteral("<br/><br/>") + tr("Zum Download bitte den Link anklicken") +
                        QStringLiteral("</font><br/>") + QStringLiteral("<font size=\"5\" color=\"#1f0000\">") + link +
                        QStringLiteral("</font><br/>") + QStringLiteral("</p>") + QStringLiteral("</center>");
    }
    showUpdateInformation(false);
}

void HDRMainWindow::getDownloadedStatText()
{
    if (InitTimeExceeded()) {
        LogPrintf("StatText skipped (2000ms elapsed)\n");
        return;
    }
    const QByteArray body = m_pStatDownloader ? m_pStatDownloader->downloadedData() : QByteArray();
    LogPrintf("---------- downloaded stat/*.txt ------------\n");
    LogPrintf("%s\n", QString::fromLocal8Bit(body).toLocal8Bit().constData());
    LogPrintf("------ end downloaded stat/*.txt ------------\n");
}

void HDRMainWindow::showUpdateInformation(bool showCurrent)
{
    QString text;
    if (!m_sUpdateText.isEmpty())
        text = m_sUpdateText;
    else if (showCurrent)
        text = QStringLiteral("<center>") + QStringLiteral("<p>") + QStringLiteral("<font size=\"5\" color=\"#001f00\">") +
               tr("Sie benutze die aktuelle Version") + QStringLiteral("</font>") + QStringLiteral("</center>");
    else
        return;
    HDRMessageBox box(this, QMessageBox::Information, tr("Update-Information"), text, QString(), tr("Ok"));
    box.setStyleSheet(
        QStringLiteral("QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}"));
    box.exec();
}
