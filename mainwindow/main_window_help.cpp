// The application-wide event filter, the help document and the web pages of the main window.

#include "hdr_main_window.h"

#include "common/desktop_services.h"
#include "common/log.h"
#include "common/message_answer_hook.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/runtime/runtime_state.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

#include <cstdio>

bool HDRMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // A window without its options (tests, start-up) shows tool tips.
        if (m_pOptionsWindow && m_pOptionsWindow->m_pToolTipsCheckBox
            && m_pOptionsWindow->m_pToolTipsCheckBox->checkState() != Qt::Checked)
            return true;
        break;
    case QEvent::Wheel:
        // A wheel turned while the pointer merely passes over a plain combo box would change a setting by
        // accident; the program's own combo boxes decide that themselves.
        if (qobject_cast<QComboBox*>(watched) && !qobject_cast<GUI::CComboBox*>(watched)) {
            std::fputs("HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught.\n", stdout);
            std::fflush(stdout);
            return true;
        }
        break;
    case QEvent::Hide:
        // Without a window manager (and on some desktops) nothing hands the focus back when a modal window
        // closes, and the window's shortcuts stay dead until it is clicked. Queued: the modal loop ends first.
        if (auto* closed = qobject_cast<QWidget*>(watched);
            closed && closed != this && closed->isWindow() && closed->isModal() && isVisible()) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isVisible() && !QApplication::activeModalWidget()) activateWindow();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::KeyPress:
        if (showFullscreenAct && showFullscreenAct->isChecked()
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            showFullscreenAct->setChecked(false);
            showFullscreenClicked();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString HDRMainWindow::helpDocumentPath()
{
    const QString locale = CRuntimeState::GetInstance() ? CRuntimeState::GetInstance()->m_Locale : QString();
    return QDir::currentPath() + QStringLiteral("/help/") + QStringLiteral("zalmo")
           + QStringLiteral("help%1_").arg(3) + locale + QStringLiteral(".pdf");
}

void HDRMainWindow::help()
{
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iHelpOpened"), 1);
    const QString path = helpDocumentPath();
    if (MP_UI_GetLogOutput()) {
        std::fputs((QStringLiteral("Öffne: ") + path + QStringLiteral("\n")).toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    if (!QFileInfo(path).isFile()) {
        // Handing a missing file to the desktop would fail without a word to the user.
        MessageBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.title = tr("Hilfe");
        request.text = tr("Die Hilfedatei wurde nicht gefunden:") + QStringLiteral("\n") + path;
        request.buttons = QMessageBox::Ok;
        MessageAnswerHook::ask(request);
        return;
    }
    DesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {

// Only web addresses leave the program; a page text that is still a key, or any other scheme, never reaches
// the desktop's handler. An empty URL for anything else.
QUrl WebPageUrl(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return QUrl();
    return url;
}

}  // namespace

bool HDRMainWindow::openWebPage(const QString& address)
{
    const QUrl url = WebPageUrl(address);
    if (url.isEmpty()) {
        LogPrintf("HDRMainWindow: page not opened, no web address: %s\n", address.toLocal8Bit().constData());
        return false;
    }
    return DesktopServices::openUrl(url);
}

QString HDRMainWindow::orderpageAddress() const
{
    QString address = tr("Orderpage URL");
    address.replace(QStringLiteral("CODE_ORDERPAGEURL"), m_sOrderpageCode);
    return address;
}

void HDRMainWindow::updateWebPageActions()
{
    // A page the translations name no address for is not offered at all, rather than failing on a click.
    if (homepageAct) homepageAct->setEnabled(!WebPageUrl(homepageAddress()).isEmpty());
    if (orderpageAct) orderpageAct->setEnabled(!WebPageUrl(orderpageAddress()).isEmpty());
}

QString HDRMainWindow::homepageAddress() const
{
    QString address = tr("Homepage URL");
    address.replace(QStringLiteral("CODE_HOMEPAGEURL"), m_sHomepageCode);
    return address;
}

QString HDRMainWindow::homepageUrl() const { return WebPageUrl(homepageAddress()).toString(); }

void HDRMainWindow::homepage()
{
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iHomepageOpened"), 1);
    openWebPage(homepageAddress());
}

void HDRMainWindow::OpenHomepage() { homepage(); }

void HDRMainWindow::orderpage()
{
    openWebPage(orderpageAddress());
}
