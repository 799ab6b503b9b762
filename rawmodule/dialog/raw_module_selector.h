#pragma once

// The value-group selector of the RAW adjustment window: one button for all groups at the left and one per
// value group gathered at the right. Pressing a button shows that group (or all) in the controls panel; the
// buttons of groups whose values differ from their defaults carry a coloured border.

#include "foundation/gui/push_buttons.h"
#include "foundation/gui/section_frames.h"

#include <QVarLengthArray>

class CRawModule;
class QButtonGroup;

class CRawModuleGroupButton : public GUI::CPushButton
{
    Q_OBJECT
public:
    explicit CRawModuleGroupButton(QWidget* parent) : GUI::CPushButton(parent, false) {}

    // The group identifier 0..9, or -1 for the button that stands for all groups.
    int m_iGroup = -1;
};

struct SRawModuleSelectorRow
{
    int iGroup;          // -1: all groups
    const char* pIcon;   // theme icon name
};

class CRawModuleSelector : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleSelector(CRawModule* dialog);

    // The buttons in display order: the all-groups entry first, then the groups (the icon numbers of the
    // last two are swapped against their groups, as the icons were drawn).
    static constexpr int kRowCount = 11;
    static const SRawModuleSelectorRow kRows[kRowCount];

    // Checks the all-groups button, reports it and shows the buttons of the active groups only.
    void SelectAll();
    // Shows exactly the all-groups button and the buttons of groups the open image offers.
    void EnableSelectors();
    // Highlights the buttons of the groups the controls panel marks as changed.
    void UpdateMarks();

    // The buttons of the available groups, in display order.
    QVarLengthArray<CRawModuleGroupButton*, 256> m_Buttons;

signals:
    void SigGroupSelected(int iGroup);

private slots:
    void OnSelection(int iId);

private:
    CRawModule* m_pDialog = nullptr;
    QButtonGroup* m_pButtonGroup = nullptr;
};
