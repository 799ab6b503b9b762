#include "global_state.h"

#include <QCoreApplication>
#include <QEvent>

int g_PositionPickerMode = -1;

namespace {
CGlobalState* g_pGlobalState = nullptr;
}

CGlobalState::CGlobalState(IGlobalStateReceiver* receiver)
    : QObject(nullptr)
    , m_pReceiver(receiver)
{
}

void CGlobalState::Create(IGlobalStateReceiver* receiver)
{
    // The previous capture ends silently: its receiver is not told.
    delete g_pGlobalState;
    g_pGlobalState = new CGlobalState(receiver);
    if (receiver) receiver->EnterState();
    // EnterState may have replaced the instance in turn; install whichever is current.
    if (g_pGlobalState && QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(g_pGlobalState);
}

void CGlobalState::Destroy()
{
    delete g_pGlobalState;
    g_pGlobalState = nullptr;
}

CGlobalState* CGlobalState::instance()
{
    return g_pGlobalState;
}

bool CGlobalState::eventFilter(QObject* watched, QEvent* event)
{
    // Input from the window system reaches the top-level window first and is then handed to the widget under
    // the mouse (or with the focus). Only that second delivery says where the user clicked: judged at the
    // window, every real click would count as one elsewhere and end the capture before its widget saw it.
    if (!watched || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        if (!m_pReceiver) break;
        if (!m_pReceiver->FilterEvent(watched, event)) return true;
        m_pReceiver->LeaveState();
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
