#pragma once

// The wheel rule shared by the program's value controls: sliders, spin boxes and combo boxes turn with the
// mouse wheel only while they hold the keyboard focus; otherwise the wheel event travels on to the parent
// (typically a scroll area), so scrolling a long panel never changes a value by accident.
//
// A control calls FocusChanged from its focusInEvent/focusOutEvent: with the focus it takes the wheel
// focus policy (the wheel may then keep it focused), without it the strong one (a wheel turn does not give
// it the focus). Its wheelEvent asks IgnoreWheelWithoutFocus first and returns when that says so.

class QWheelEvent;
class QWidget;

namespace GUI {

void FocusChanged(QWidget* control, bool hasFocus);

// True (and the event ignored) when the control has no focus and must leave the wheel event alone.
bool IgnoreWheelWithoutFocus(QWidget* control, QWheelEvent* event);

}  // namespace GUI
