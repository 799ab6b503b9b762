#pragma once

// Application-wide input capture. While a tool captures (picking a position or a colour in the image),
// every mouse press, release, double click, key press, key release and drop anywhere in the program goes
// to the tool first, as it reaches its widget (not as it reaches the widget's window on its way there); the
// tool either consumes the event (the capture goes on) or ends the capture, and the event then continues to
// its widget. GUI thread only.

#include <QObject>

class QEvent;

// A tool that captures input. No virtual destructor: the capture never owns or deletes its receiver.
class IGlobalStateReceiver
{
public:
    // The capture starts.
    virtual void EnterState() {}
    // The capture ends (the event that ended it is delivered afterwards).
    virtual void LeaveState() {}
    // false: the event is consumed and the capture goes on; true: the capture ends and the event
    // continues to watched.
    virtual bool FilterEvent(QObject* watched, QEvent* event) = 0;
};

class CGlobalState : public QObject
{
    Q_OBJECT

public:
    // Starts a capture for receiver (not owned). A running capture is replaced without its receiver's
    // LeaveState; the new receiver's EnterState runs before the filter is installed on the application.
    static void Create(IGlobalStateReceiver* receiver);
    // Deletes the instance, if any, and empties the process-wide pointer. Called by main at shutdown.
    static void Destroy();
    // The process-wide instance; null when there is none.
    static CGlobalState* instance();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CGlobalState(IGlobalStateReceiver* receiver);

    IGlobalStateReceiver* m_pReceiver = nullptr;
};

// What the picker is picking in the central image: 4 the pipette, 0 a position, -1 nothing. Set by the
// picker, read by the central preview. GUI thread.
extern int g_PositionPickerMode;
