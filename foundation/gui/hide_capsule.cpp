/*
 * Sliders and push buttons in hide capsules: each pair of overrides forwards the base class's
 * enable calls to the widget's own enabled state, and ObjectFor turns an index outside the objects
 * into a log line naming the method, after which nothing is changed.
 */
#include "gui/hide_capsule.h"

namespace GUI {

CSliderHideCapsule::CSliderHideCapsule(QWidget* parent) : CHideCapsuleBase<CSlider>(parent) {}

void CSliderHideCapsule::SetCapsuleEnabled(int index, bool enabled)
{
    if (CSlider* slider = ObjectFor(index, "GUI::CSliderHideCapsule::SetCapsuleEnabled()"))
        slider->SetEnabled(enabled);
}

bool CSliderHideCapsule::IsCapsuleEnabled(int index) const
{
    const CSlider* slider = ObjectFor(index, "GUI::CSliderHideCapsule::IsCapsuleEnabled()");
    // An index outside the objects reads as disabled.
    return slider && slider->IsEnabled();
}

CPushButtonHideCapsule::CPushButtonHideCapsule(QWidget* parent) : CHideCapsuleBase<QPushButton>(parent) {}

void CPushButtonHideCapsule::SetCapsuleEnabled(int index, bool enabled)
{
    if (QPushButton* button = ObjectFor(index, "GUI::CPushButtonHideCapsule::SetCapsuleEnabled()"))
        button->setEnabled(enabled);
}

bool CPushButtonHideCapsule::IsCapsuleEnabled(int index) const
{
    const QPushButton* button = ObjectFor(index, "GUI::CPushButtonHideCapsule::IsCapsuleEnabled()");
    return button && button->isEnabled();
}

}  // namespace GUI
