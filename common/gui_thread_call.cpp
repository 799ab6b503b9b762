#include "gui_thread_call.h"

#include "thread_handover.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <utility>

namespace {

// The call travels as an event of our own rather than through QMetaObject::invokeMethod: the call and what its
// sender wrote before it cross inside Qt's event queue, which the thread sanitizer cannot see, and only code
// of ours on both sides can tell it so (thread_handover.h). invokeMethod builds its call object in Qt's
// header code on the sending thread and reads it on the GUI thread before any code of ours runs there.
class GuiCallEvent final : public QEvent
{
public:
    GuiCallEvent(std::function<void()> fn, QSemaphore* done) : QEvent(eventType()), m_fn(std::move(fn)), m_done(done)
    {
        HandOverRelease(this);
    }
    // Also when the event is dropped undelivered (the application ending): a waiting sender never hangs.
    ~GuiCallEvent() override
    {
        if (!m_done) return;
        HandOverRelease(m_done);
        m_done->release();
    }
    GuiCallEvent(const GuiCallEvent&) = delete;
    GuiCallEvent& operator=(const GuiCallEvent&) = delete;

    void call() { m_fn(); }

    static QEvent::Type eventType()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

private:
    std::function<void()> m_fn;
    QSemaphore* m_done;
};

class GuiCallReceiver final : public QObject
{
public:
    bool event(QEvent* e) override
    {
        // Before the event's first field is read; for an event of Qt's own the key was never released.
        HandOverAcquire(e);
        if (e->type() != GuiCallEvent::eventType()) return QObject::event(e);
        static_cast<GuiCallEvent*>(e)->call();
        return true;
    }
};

// Made on the first call and handed to the GUI thread; it lives as long as the process.
QObject* GuiCallTarget(QCoreApplication* app)
{
    static QObject* const target = [app] {
        auto* receiver = new GuiCallReceiver;
        receiver->moveToThread(app->thread());
        return receiver;
    }();
    return target;
}

}  // namespace

void CallOnGuiThread(std::function<void()> fn, bool wait)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    if (!wait) {
        QCoreApplication::postEvent(GuiCallTarget(app), new GuiCallEvent(std::move(fn), nullptr));
        return;
    }
    QSemaphore done;
    QCoreApplication::postEvent(GuiCallTarget(app), new GuiCallEvent(std::move(fn), &done));
    done.acquire();
    HandOverAcquire(&done);
}
