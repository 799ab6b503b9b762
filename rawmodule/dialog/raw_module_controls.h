#pragma once

// The scrolling column of the RAW adjustment window that holds one control per development value, in ten
// collapsible groups. It builds the controls from the value descriptors along the groups' item lists, decides
// which of them the open image offers, writes every user change into the dialog's values, reloads the controls
// from the values when the dialog asks, shows all groups or the one chosen in the selector, marks and resets
// groups, and relays the colour and horizon picks between the pickers and the preview image.
//
// It also owns the default values the dialog and the profile controls compare against.

#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/section_frames.h"
#include "rawmodule/values/raw_module_data.h"

#include <QColor>
#include <QVarLengthArray>

class CRawModule;
class CRawModuleCheckBox;
class CRawModuleControlBase;
class CRawModuleControlSpacer;
class CRawModuleCustomControl;
class CRawModuleSlider;
class CRawModuleSpinBox;
class QShortcut;
class QWidget;

namespace GUI {
class CPushButton;
}

// One value group of the panel: a collapsible box that knows its group identifier.
class CRawModuleGroup : public HDRCollapsible
{
    Q_OBJECT
public:
    explicit CRawModuleGroup(QWidget* parent) : HDRCollapsible(parent) {}

    int m_iGroup = -1;
};

class CRawModuleControls : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CRawModuleControls(CRawModule* pParent);
    ~CRawModuleControls() override;

    // Back to the state of a fresh opening: content for the current series, pickers reset, all groups closed.
    void Reset();
    // Loads every control from the dialog's values and refreshes selection, marks, opening and buttons; nothing
    // while hidden or without bUpdate (pending selection and opening wait for the next call).
    void UpdateControls(bool bUpdate);
    // Makes the dialog's current values the reset positions of the sliders and spin boxes.
    void SetControlDefaults();

    // Decides which controls, values and groups the current series offers.
    void UpdateContent();
    // Gives every control its active flag and recomputes the spacers.
    void EnableControls();

    // The first control (sliders, spin boxes, check boxes, custom controls) showing iItem; null when none.
    CRawModuleControlBase* FindControl(int iItem) const;
    CRawModuleControlBase* FindControlByIndex(int iIndex) const;
    // Whether the preview is to draw the grid overlay: the grid is on and its group is shown open.
    bool IsGridVisible() const;

    // Factories: the first descriptor of the item makes a control of group iGroup; null when there is none.
    CRawModuleSlider* CreateSlider(int iItem, int iGroup);
    CRawModuleSpinBox* CreateSpinBox(int iItem, int iGroup);
    CRawModuleCheckBox* CreateCheckBox(int iItem, int iGroup);
    void CreateCustomControl(int iItem, int iGroup);

    bool m_bOpenModifiedGroups = false;
    bool m_bSelectionChanged = false;
    int m_iSelectedGroup = -1;
    QShortcut* m_pAbortShortcut = nullptr;
    // The defaults of every value, from the descriptors.
    SRawModuleData m_DefaultData;
    QVarLengthArray<CRawModuleSlider*, 256> m_Sliders;
    QVarLengthArray<CRawModuleSpinBox*, 256> m_SpinBoxes;
    QVarLengthArray<CRawModuleCheckBox*, 256> m_CheckBoxes;
    QVarLengthArray<CRawModuleCustomControl*, 256> m_CustomControls;
    QVarLengthArray<CRawModuleGroup*, 256> m_Groups;
    QVarLengthArray<GUI::CPushButton*, 256> m_GroupDefaultButtons;
    QVarLengthArray<QWidget*, 256> m_GroupSeparators;
    QVarLengthArray<CRawModuleControlSpacer*, 256> m_Spacers;

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigPickColor(bool bState);
    void SigSetColor(QColor Color);
    void SigPickRotate(bool bState);
    void SigSetRotate(int iRotate);

public slots:
    void OnUpdate(quint32 uiUpdateFlags);
    void OnControlUpdated();
    void OnPickColor(bool bState);
    void OnSetColor(QColor Color);
    void OnPickRotate(bool bState);
    void OnSetRotate(int iRotate);
    void OnGroupSelected(int iSelectedGroup);
    void OnCollapseGroup();
    void OnGroupDefaults(int iGroup);
    void OnAbort();

private:
    void CreateGroups();
    void CreateControls();
    void CreateGroupDefaultButtons();
    // Registers a control with the group's current spacer, making that spacer first when a marker is pending.
    void AttachToSpacer(QWidget* control, int iIndex, int iGroup);
    void CreateSpacer(int iGroup, int iHeight);
    void AddControl(QWidget* control, int iGroup);

    // Stores factor x into the dialog's value; true when it changed.
    bool StoreValue(int eValue, float x);
    void UpdateGroupSelection();
    void UpdateChangedMarks();
    void OpenModifiedGroups();
    void EnableGroupDefaultButtons();
    void MarkGroupChanged(int iGroup);

    QWidget* m_pContent = nullptr;
    // While building: the spacer the next controls of the current group register with, and a pending height.
    CRawModuleControlSpacer* m_pCurrentSpacer = nullptr;
    int m_iPendingSpacerHeight = -1;
};
