#pragma once

// The value controls of the RAW controls panel: one slider, spin box or check box per development value, the
// compound controls (raw_custom_controls.h) and the spacers between them all share the state below.
//
// A control is "active" while the open image offers its content item; an inactive control can never be shown,
// whatever its group does with it. Every control takes a running index at construction, and spacers name the
// controls that follow them by that index.

#include "foundation/gui/check_box.h"
#include "foundation/gui/slider.h"
#include "foundation/gui/spin_box_ext.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QVarLengthArray>
#include <QWidget>

#include <utility>

class CRawModuleControls;

class CRawModuleControlBase
{
public:
    bool m_bActive = false;
    int m_iIndex = -1;
    int m_iGroup = -1;

    // The index the next control will take. One counter for the whole process, never reset: indexes stay
    // unique across dialogs, so only their order means anything.
    static int NextIndex() { return s_iNextIndex; }

protected:
    explicit CRawModuleControlBase(int iGroup) : m_iIndex(s_iNextIndex++), m_iGroup(iGroup) {}
    ~CRawModuleControlBase() = default;

private:
    static int s_iNextIndex;
};

// Writes the hide line of a control asked to show while it is inactive.
void LogInactiveControlHidden(int iIndex);

template <typename TWidget, typename TDesc>
class CRawModuleControl : public TWidget, public CRawModuleControlBase
{
public:
    // The widget base is built from args (its parent first).
    template <typename... Args>
    CRawModuleControl(int iGroup, const TDesc& desc, Args&&... args)
        : TWidget(std::forward<Args>(args)...), CRawModuleControlBase(iGroup), m_Desc(desc)
    {
    }

    // Groups show and hide their controls through this: an inactive control hides instead of showing.
    void setVisible(bool visible) override
    {
        if (visible && !m_bActive) {
            LogInactiveControlHidden(m_iIndex);
            TWidget::setVisible(false);
            return;
        }
        TWidget::setVisible(visible);
    }

    TDesc m_Desc;
};

class CRawModuleSlider : public CRawModuleControl<GUI::CSlider, SRawModuleSliderDesc>
{
public:
    CRawModuleSlider(CRawModuleControls* pParent, int iGroup, const SRawModuleSliderDesc& desc);
};

class CRawModuleSpinBox : public CRawModuleControl<GUI::CSpinBoxExt, SRawModuleSpinBoxDesc>
{
public:
    CRawModuleSpinBox(CRawModuleControls* pParent, int iGroup, const SRawModuleSpinBoxDesc& desc);
};

class CRawModuleCheckBox : public CRawModuleControl<GUI::CCheckBox, SRawModuleCheckBoxDesc>
{
public:
    CRawModuleCheckBox(CRawModuleControls* pParent, int iGroup, const SRawModuleCheckBoxDesc& desc);
};

// Vertical space in a group that is only shown while every control registered after it is active, so a
// group never shows a gap in front of controls the image does not offer.
class CRawModuleControlSpacer : public CRawModuleControl<QWidget, SRawModuleSpacerDesc>
{
public:
    CRawModuleControlSpacer(CRawModuleControls* pParent, int iGroup, const SRawModuleSpacerDesc& desc);

    // Active unless one of the registered controls that the panel knows is inactive.
    void SetActive();

    CRawModuleControls* m_pControls = nullptr;
    QVarLengthArray<int, 256> m_ControlIndexes;
};
