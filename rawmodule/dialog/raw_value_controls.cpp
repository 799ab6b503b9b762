/*
 * Defines the process-wide index counter, the log line for inactive controls that are asked to
 * show, the constructors of the concrete controls and the spacer's activity rule. The slider, spin
 * box and check box pass their descriptor's fields to the widget base, while the spacer keeps the
 * panel so that SetActive can look up the controls it names by index.
 */
#include "raw_value_controls.h"

#include "raw_module_controls.h"

#include "common/log.h"

// Starts at 0 and only grows, since each control base takes the current value and increments it.
int CRawModuleControlBase::s_iNextIndex = 0;

void LogInactiveControlHidden(int iIndex)
{
    LogPrintf("CRawModuleControl::setVisible() -> Hide control %d since it's not active.\n", iIndex);
}

CRawModuleSlider::CRawModuleSlider(CRawModuleControls* pParent, int iGroup, const SRawModuleSliderDesc& desc)
    : CRawModuleControl(iGroup, desc, pParent, desc.strCaption, desc.strMinLabel, desc.strMaxLabel, desc.strUnit,
                        desc.iMin, desc.iMax, 40)
{
}

CRawModuleSpinBox::CRawModuleSpinBox(CRawModuleControls* pParent, int iGroup, const SRawModuleSpinBoxDesc& desc)
    : CRawModuleControl(iGroup, desc, pParent, desc.iMin, desc.iMax)
{
}

CRawModuleCheckBox::CRawModuleCheckBox(CRawModuleControls* pParent, int iGroup, const SRawModuleCheckBoxDesc& desc)
    : CRawModuleControl(iGroup, desc, pParent)
{
    setText(desc.strCaption);
}

CRawModuleControlSpacer::CRawModuleControlSpacer(CRawModuleControls* pParent, int iGroup,
                                                 const SRawModuleSpacerDesc& desc)
    : CRawModuleControl(iGroup, desc, pParent), m_pControls(pParent)
{
}

// The spacer starts as active and turns inactive at the first named control that the panel finds
// inactive; indexes the panel does not know, or a missing panel, are skipped. For example, with
// indexes 12 and 13 where control 13 is inactive, the spacer becomes inactive and writes one log
// line.
void CRawModuleControlSpacer::SetActive()
{
    m_bActive = true;
    for (int index : m_ControlIndexes) {
        const CRawModuleControlBase* control = m_pControls ? m_pControls->FindControlByIndex(index) : nullptr;
        if (control && !control->m_bActive) {
            m_bActive = false;
            LogPrintf("CRawModuleControlSpacer::SetActive -> Spacer %d is not needed.\n", m_iIndex);
            return;
        }
    }
}
