/*
 * Subclasses QApplication to own the single-instance channel, remember the path of file-open
 * events and filter every event in the process. While the engine is busy, user input is swallowed
 * and Escape is turned into an engine flag, while other events keep flowing. Exceptions thrown
 * during event delivery are caught in notify, which tries a recovery save, shows a message with
 * version and system details and asks the event loop to end.
 */
#include "hdr_application.h"

#include "hdr_main_window.h"
#include "single_instance_channel.h"

#include "common/message_answer_hook.h"
#include "common/program_version.h"
#include "engine/core/mp_state.h"

#include <QEvent>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QSysInfo>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <typeinfo>

namespace {

// The platform's type name made readable; the raw name when it cannot be demangled.
QByteArray ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free releases it; a non-zero status leaves
    // the mangled name.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? QByteArray(name.get()) : QByteArray(type.name());
}

}  // namespace

HDRApplication::HDRApplication(int& argc, char** argv, const QString& key) : QApplication(argc, argv)
{
    // Filtering the application object itself lets eventFilter see every event delivered in the
    // process.
    installEventFilter(this);
    m_pChannel = new CSingleInstanceChannel(key, this);
    connect(m_pChannel, &CSingleInstanceChannel::messageAvailable, this, &HDRApplication::messageAvailable);
    // Only the first instance with a working channel gets the system line; otherwise the fatal
    // report carries an empty line there.
    if (m_pChannel->IsValid() && !m_pChannel->IsSecondInstance())
        m_sSystemDescription = tr("Betriebssystem") + QStringLiteral(": ") + QSysInfo::prettyProductName();
}

HDRApplication::~HDRApplication()
{
    // The segment goes first, then the Qt application (a child would only go after it).
    delete m_pChannel;
    // The pointer is cleared so later calls during QApplication teardown do not reach the deleted
    // channel.
    m_pChannel = nullptr;
}

bool HDRApplication::IsSecondInstance() const { return m_pChannel->IsSecondInstance(); }

bool HDRApplication::sendMessage(const QString& text) { return m_pChannel->sendMessage(text); }

void HDRApplication::checkForMessage() { m_pChannel->checkForMessage(); }

bool HDRApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        // The event is consumed, and only the most recent path is kept.
        m_sFileOpenPath = static_cast<QFileOpenEvent*>(event)->file();
        return true;
    }
    return QApplication::event(event);
}

bool HDRApplication::IsEngineBusy()
{
    // Any one of the three engine states counts as busy.
    return MP_UI_GetDeGhostOptimizationState() != 0 || MP_UI_GetSliderDragging() == 1 ||
           MP_UI_GetThumbnailMode() > 0;
}

bool HDRApplication::IsUserInputEvent(int type)
{
    // KeyPress is absent here on purpose: eventFilter handles it separately so only Escape is
    // caught and other key presses pass, while key releases are swallowed.
    switch (QEvent::Type(type)) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::TabletTrackingChange:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

bool HDRApplication::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter runs first, and its answer stands whenever the engine is idle.
    const bool pass = QApplication::eventFilter(watched, event);
    if (!IsEngineBusy())
        return pass;
    if (event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape is swallowed after setting the engine's flag, so no widget also acts on it.
            MP_UI_SetEscapePressed(1);
            return true;
        }
        return pass;
    }
    // Only what a user does is swallowed: timers, queued calls, deferred deletes and painting go on, or a
    // worker waiting for a queued hand-over and the splash timers would wait for ever.
    if (IsUserInputEvent(event->type()))
        return true;
    return pass;
}

bool HDRApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc& error) {
        // typeid on the dereferenced objects gives their dynamic types, so the message names the
        // real event and receiver classes.
        const QByteArray eventType = ReadableTypeName(typeid(*event));
        const QByteArray receiverName = receiver ? receiver->objectName().toLocal8Bit() : QByteArray();
        const QByteArray receiverType = receiver ? ReadableTypeName(typeid(*receiver)) : QByteArray("null");
        // The four texts are arguments, never part of the format.
        const QString detail = QString::asprintf("Error %s sending event %s to object %s (%s)", error.what(),
                                                 eventType.constData(), receiverName.constData(),
                                                 receiverType.constData());
        ReportFatalError(tr("Ein schwerwiegender Speicherfehler ist aufgetreten"), detail);
    } catch (...) {
        ReportFatalError(tr("Ein schwerwiegender Fehler ist aufgetreten"), QString());
    }
    // Reached only after a caught exception; the event counts as unhandled.
    return false;
}

void HDRApplication::ReportFatalError(const QString& headline, const QString& detail)
{
    bool saved = false;
    if (g_pMainWindow) {
        // A save that throws as well counts as not saved: the user still gets the message and the program
        // still ends in order.
        try {
            // The project goes to a fixed recovery file in the main window's data folder.
            saved = g_pMainWindow->saveProjectTo(g_pMainWindow->GetDataFolder() + QStringLiteral("Recover") +
                                                 QStringLiteral(".tessaroProject"));
        } catch (...) {
            saved = false;
        }
    }

    QString text = tr("Client Version") + QStringLiteral(": ") + ProgramVersionText() + QStringLiteral(" (64-Bit)");
    text += QStringLiteral("\r\n") + m_sSystemDescription + QStringLiteral("\r\n\r\n");
    text += headline + QStringLiteral("\r\n\r\n");
    if (saved)
        text += tr("Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären "
                   "Programmstart automatisch geladen.") +
                QStringLiteral("\r\n\r\n");
    text += detail;

    MessageBoxRequest request;
    request.parent = nullptr;
    request.text = text;
    request.buttons = QMessageBox::Ok;
    MessageAnswerHook::ask(request);

    // Only asks the event loop to end with code 0; the call returns, and the program stops once
    // control is back in the loop.
    QCoreApplication::exit(0);
}
