#pragma once

#include "helper/maths.h"

// The value setter shared by the slider and spin box controls that keep the last reported value: the new
// value is clamped to the control's range and set with its signals blocked, so Qt's own valueChanged does
// not fire; the control's SigValueChanged() follows, unless silent, only when the value differs from the
// last one reported. A visible control restyles at once (its default mark may have been reached or left).
// Returns false, changing nothing, when the control already shows the value.

namespace GUI {

template <class Control, class Restyle>
bool SetValueReported(Control& control, int& lastValue, int value, bool silent, Restyle restyle)
{
    value = Helper::Clamp(value, control.minimum(), control.maximum());
    if (value == control.value())
        return false;
    const bool wasBlocked = control.blockSignals(true);
    control.setValue(value);
    control.blockSignals(wasBlocked);
    if (value != lastValue) {
        if (!silent)
            emit control.SigValueChanged();
        lastValue = value;
    }
    if (control.isVisible())
        restyle();
    return true;
}

}  // namespace GUI
