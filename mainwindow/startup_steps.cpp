/*
 * Carries out main's start-up steps one by one: the single-instance key, the forwarded command
 * line, the system name, the redirection of standard output into a start-up log, the links file,
 * the browser page opened at most twice, the splash screen, the engine's initialisation and the
 * routing of FreeImage's messages into the log. The functions share no state with one another.
 * CStartupLog holds the saved output descriptor between Open and Close. InitialiseEngine keeps its
 * three engine calls in a fixed order.
 */
#include "startup_steps.h"

#include "common/desktop_services.h"
#include "common/log.h"
#include "common/program_version.h"
#include "engine/core/mp_state.h"
#include "engine/operators/operator_families.h"
#include "postprocessing/dock/operator_definitions.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QSplashScreen>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace Startup {

QString SingleInstanceKey()
{
    // With Major 3 and Version 17, the first arg fills %4 with 3 and the second fills %7 with 17,
    // so the version number stands before the major number in the key.
    return QStringLiteral("ENUCX_TDTCTE_%7_%4_62I52W4E").arg(ProgramVersion::Major).arg(ProgramVersion::Version);
}

QString JoinArguments(int argc, char** argv, const QString& workingFolder)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // With working folder /home/u, the argument pics/../a.jpg becomes /home/u/a.jpg, while -x,
        // /abs/b.jpg and empty arguments are kept as given.
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')) || QDir::isAbsolutePath(argument))
            arguments << argument;
        else
            arguments << QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument));
    }
    return arguments.join(QLatin1Char(' '));
}

QString SystemName()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::currentCpuArchitecture() +
           QStringLiteral(")");
}

bool CStartupLog::Open(const QString& path)
{
    // Closing first puts back any earlier redirection, so a second Open saves the original output
    // again instead of losing it.
    Close();
    // Both the C stdio and the iostream buffers are flushed, so text written before the switch
    // goes to the old output and not into the file.
    std::fflush(stdout);
    std::cout.flush();
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    // The duplicate keeps the old output open for Close. After dup2 the file's own descriptor can
    // be closed, because descriptor 1 now keeps the file open.
    m_iSavedOutput = ::fcntl(1, F_DUPFD_CLOEXEC, 0);   // programs started meanwhile need not see it
    ::dup2(file, 1);
    ::close(file);
    return true;
}

void CStartupLog::Close()
{
    // Without a successful Open there is nothing to restore, so Close and the destructor may run
    // any number of times.
    if (m_iSavedOutput < 0)
        return;
    std::fflush(stdout);
    std::cout.flush();
    ::dup2(m_iSavedOutput, 1);
    ::close(m_iSavedOutput);
    m_iSavedOutput = -1;
}

SLinkFileTexts ReadLinkFile(const QString& path)
{
    SLinkFileTexts texts;
    if (!QFile::exists(path)) return texts;
    const QSettings links(path, QSettings::IniFormat);
    texts.orderLink = links.value(QString::asprintf("orderlink%d", 3)).toString();
    texts.caption = links.value(QStringLiteral("captiontext")).toString();
    return texts;
}

bool OpenBrowserPageOnce(const QString& linksFile, const QString& oemFile)
{
    if (!QFileInfo::exists(linksFile))
        return false;
    const QString page =
        QSettings(linksFile, QSettings::IniFormat).value(QStringLiteral("openbrowserpage")).toString();
    if (page.isEmpty())
        return false;
    QSettings oem(oemFile, QSettings::IniFormat);
    // The first start with a page stores 1 and the second stores 2, and both open the page; from
    // the third start on (3) it stays closed. The count is stored before the opening, so it grows
    // even when the opening fails.
    const uint loaded = oem.value(QStringLiteral("loaded"), 0u).toUInt() + 1;
    oem.setValue(QStringLiteral("loaded"), loaded);
    oem.sync();
    if (loaded > 2)
        return false;
    return DesktopServices::openUrl(QUrl(page));
}

SSplash ShowSplash(const QString& currentFolder)
{
    SSplash splash;
    // Both objects are created on the heap and handed to the caller in SSplash; nothing here frees
    // them.
    splash.pPixmap = new QPixmap(currentFolder + QStringLiteral("/images/zalmostartuppro.png"));
    splash.pSplash = new QSplashScreen(*splash.pPixmap, Qt::WindowFlags());
    splash.pSplash->show();
    splash.pSplash->showMessage(QCoreApplication::translate("SplashScreen", "Initialisiere System") +
                                    QStringLiteral("\r\n"),
                                Qt::AlignBottom | Qt::AlignHCenter, QColor(40, 40, 40, 255));
    // One pass of the event loop lets the splash be shown and painted before the caller goes on
    // with work that does not return to the loop.
    QCoreApplication::processEvents();
    return splash;
}

void InitialiseEngine(const QString& currentFolder)
{
    // Before MP_UI_Init, which fills the dispatch slots of every family whose registrar it knows.
    MP_AddOperatorFamilyRegistrars();
    // The folder in the local 8-bit encoding: an installation folder with non-ASCII letters still finds
    // its textures.
    const QByteArray textures = QFile::encodeName(currentFolder + QStringLiteral("/textures/"));
    MP_UI_Init(textures.constData(), QThread::idealThreadCount());
    LogPrintf("Setting IdealThreadCount: %d\n", MP_UI_GetIdealThreadCount());
    // After MP_UI_Init, which clears the flag table.
    CurrentOperatorCatalogue()->MarkTextureRanges();
}

void FreeImageMessage(FREE_IMAGE_FORMAT format, const char* message)
{
    QByteArray text("\n*** ");
    // FIF_UNKNOWN gives no format line, and a null name or message counts as empty text. For
    // example, a PNG message "bad header" logs "\n*** PNG Format\nbad header\n ***\n".
    if (format != FIF_UNKNOWN) {
        const char* name = FreeImage_GetFormatFromFIF(format);
        text += QByteArray(name ? name : "") + " Format\n";
    }
    text += QByteArray(message ? message : "") + "\n";
    text += " ***\n";
    LogPrintf("%s", text.constData());
}

// Once this is installed, every FreeImage message goes through FreeImageMessage into LogPrintf.
void InstallFreeImageMessageOutput() { FreeImage_SetOutputMessage(&FreeImageMessage); }

}  // namespace Startup
