/*
 * Implements the shared wheel rule: focus switches the policy between wheel and strong focus, and
 * unfocused wheel events are ignored.
 */
#include "gui/focus_wheel.h"

#include <QWheelEvent>
#include <QWidget>

namespace GUI {

void FocusChanged(QWidget* control, bool hasFocus)
{
    if (control)
        control->setFocusPolicy(hasFocus ? Qt::WheelFocus : Qt::StrongFocus);
}

bool IgnoreWheelWithoutFocus(QWidget* control, QWheelEvent* event)
{
    if (control && control->hasFocus())
        return false;
    if (event)
        event->ignore();
    return true;
}

}  // namespace GUI
