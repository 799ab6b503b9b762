/*
 * Builds and runs a fixed-width scroll panel of raw adjustment controls, with one collapsible
 * group per group index. Each group holds sliders, spin boxes, check boxes and custom pickers,
 * created from the dialog's descriptor tables and the group entry lists. Construction captures the
 * default record, creates the groups, fills them, appends one reset button per group, and then
 * calls Reset to work out which items apply to the open image. Edits run from control signals into
 * OnControlUpdated, which writes factors and flags into the dialog's current record and emits
 * SigUpdate. UpdateControls does the reverse and then refreshes group visibility, changed markers
 * and the reset buttons. Available and active item lists are shared through RawContent::lists().
 */
#include "raw_module_controls.h"

#include "raw_custom_controls.h"
#include "raw_module.h"
#include "raw_module_image.h"
#include "raw_value_controls.h"

#include "common/log.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/user_queries.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/gui/style_sheet.h"
#include "foundation/helper/colours.h"
#include "foundation/helper/maths.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "rawmodule/values/raw_content.h"
#include "rawmodule/values/raw_group_data.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A factor as the controls take it: 0..1, and 0 for a value that is not a number (a profile written by hand).
float Clamp01(float value) { return std::isnan(value) ? 0.0f : Helper::Clamp(value, 0.0f, 1.0f); }

// Returns 0 when the record has no such value, so callers need no null check. Otherwise the value
// is clamped, so a stored 1.4 reads as 1.0 and NaN reads as 0.
float FloatValue(const SRawModuleData& values, SRawModuleData::EValueFloat e)
{
    const float* value = values.GetValue(e);
    return value ? Clamp01(*value) : 0.0f;
}

QColor HighlightColour() { return QColor::fromRgb(QRgb(MP_UI_GetMixedBackgroundColor())); }

// The smaller full-size side of the current series' first image; false when no series with an image is open.
bool CurrentShorterSide(int* shorterSide)
{
    // A missing series, or one with no exposures, gives false and leaves *shorterSide untouched.
    // For a 6000 x 4000 image the result is 4000.
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    const CExposure* exposure = series && series->Count() > 0 ? series->GetExposure(0) : nullptr;
    if (!exposure) return false;
    *shorterSide = std::min(exposure->m_iWidth, exposure->m_iHeight);
    return true;
}

// Heights of the separators in front of the groups: none before the first, more room before "Allgemein".
int SeparatorHeight(int iGroup) { return iGroup == 0 ? 0 : (iGroup == CRawModuleGroupData::kGroupCount - 1 ? 16 : 6); }

}  // namespace

CRawModuleControls::CRawModuleControls(CRawModule* pParent) : GUI::CScrollArea(pParent, true)
{
    // Together with the vertical bar that is always on, the fixed width keeps the panel from
    // resizing as groups open and close; the groups inside are fixed at 310.
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    m_pContent = new QWidget(this);
    auto* layout = new QVBoxLayout(m_pContent);
    layout->setSpacing(0);
    // With SetFixedSize the content widget takes its layout's size hint, so each group shown,
    // hidden or folded resizes it and the scroll range follows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(m_pContent);

    // Only a running pick listens to Escape; otherwise it stays with the dialog.
    m_pAbortShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pAbortShortcut->setContext(Qt::WindowShortcut);
    m_pAbortShortcut->setEnabled(false);
    // The shortcut is only enabled while a colour or rotate pick runs (see OnPickColor and
    // OnPickRotate).
    connect(m_pAbortShortcut, &QShortcut::activated, this, &CRawModuleControls::OnAbort);

    // The defaults are captured once, before any control exists. Without a dialog instance,
    // m_DefaultData is left as constructed, and OnGroupDefaults later reads from it.
    if (CRawModule* dialog = CRawModule::Instance()) m_DefaultData = BuildDefaults(dialog->ValueContainer());

    // The order matters: CreateControls indexes m_Groups, the reset buttons must come after the
    // controls to sit below them, and Reset works on the finished control lists.
    CreateGroups();
    CreateControls();
    CreateGroupDefaultButtons();
    Reset();
}

CRawModuleControls::~CRawModuleControls() = default;

void CRawModuleControls::CreateGroups()
{
    // This cast relies on the constructor having given m_pContent a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(m_pContent->layout());
    for (int g = 0; g < CRawModuleGroupData::kGroupCount; ++g) {
        auto* group = new CRawModuleGroup(this);
        group->setFixedWidth(310);
        group->setStyleSheet(QStringLiteral("QGroupBox { padding-top: 0px; }"));
        group->SetTitle(CRawModuleGroupData::GetGroupName(g));
        // The group id equals the group's position in m_Groups. MarkGroupChanged, OnGroupDefaults
        // and IsGridVisible index m_Groups by a control's group id.
        group->m_iGroup = g;
        m_Groups.append(group);
        // Folding a group can hide or reveal the grid control, so OnCollapseGroup checks whether
        // the grid must be redrawn.
        connect(group, &HDRCollapsible::collapse, this, &CRawModuleControls::OnCollapseGroup);

        auto* separator = new QWidget(this);
        // The separator has zero width and is added just before its group, so separator i pairs
        // with group i when UpdateGroupSelection shows or hides them.
        separator->setFixedSize(0, SeparatorHeight(g));
        m_GroupSeparators.append(separator);
        layout->addWidget(separator);
        layout->addWidget(group);
    }
}

void CRawModuleControls::CreateControls()
{
    const CRawModule* dialog = CRawModule::Instance();
    if (!dialog) return;
    const CRawModuleGroupData& data = dialog->GroupData();
    // Both bounds apply, so extra groups or extra entry lists are ignored.
    for (int g = 0; g < m_Groups.size() && g < data.m_GroupItems.size(); ++g) {
        // Spacer state restarts for each group, and a pending height never carries into the next
        // group; -1 means nothing is pending.
        m_pCurrentSpacer = nullptr;
        m_iPendingSpacerHeight = -1;
        for (const SRawModuleGroupEntry& entry : *data.m_GroupItems[g]) {
            const int item = entry.first;
            // A spacer entry only records its height. The widget is made when the next control is
            // attached, so a trailing spacer entry creates nothing, and of two consecutive spacer
            // entries the later height wins.
            if (item == kRawItemSpacer) {
                m_iPendingSpacerHeight = entry.second;
                continue;
            }
            // Every table is tried. An item found in more than one table gets one control from
            // each, and all of them join the same spacer.
            if (CRawModuleSlider* slider = CreateSlider(item, g)) {
                // The spacer is attached before the control is added, so the new spacer lands
                // above the control in the group.
                AttachToSpacer(slider, slider->m_iIndex, g);
                AddControl(slider, g);
                connect(slider, &GUI::CSlider::SigControlFinished, this, &CRawModuleControls::OnControlUpdated);
            }
            if (CRawModuleSpinBox* spinBox = CreateSpinBox(item, g)) {
                AttachToSpacer(spinBox, spinBox->m_iIndex, g);
                AddControl(spinBox, g);
                connect(spinBox, &GUI::CSpinBoxExt::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
            }
            if (CRawModuleCheckBox* checkBox = CreateCheckBox(item, g)) {
                AttachToSpacer(checkBox, checkBox->m_iIndex, g);
                AddControl(checkBox, g);
                connect(checkBox, &GUI::CCheckBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
            }
            CreateCustomControl(item, g);
        }
    }
    // Clears the spacer state so none remains after creation.
    m_pCurrentSpacer = nullptr;
    m_iPendingSpacerHeight = -1;
}

void CRawModuleControls::AddControl(QWidget* control, int iGroup) { m_Groups[iGroup]->AddWidget(control, true, true); }

void CRawModuleControls::AttachToSpacer(QWidget* control, int iIndex, int iGroup)
{
    Q_UNUSED(control);
    // A pending height of zero or less creates nothing, and the control then joins the previous
    // spacer of the group, if there is one.
    if (m_iPendingSpacerHeight > 0) CreateSpacer(iGroup, m_iPendingSpacerHeight);
    // The spacer keeps the indexes of the controls below it, up to the next spacer; its SetActive
    // in EnableControls decides from them whether it stays visible.
    if (m_pCurrentSpacer) m_pCurrentSpacer->m_ControlIndexes.append(iIndex);
}

void CRawModuleControls::CreateSpacer(int iGroup, int iHeight)
{
    // The spacer is added like a control, so it sits in the group's widget order right before the
    // control that triggered it.
    auto* spacer = new CRawModuleControlSpacer(this, iGroup, SRawModuleSpacerDesc(kRawItemSpacer, -1));
    spacer->setFixedSize(0, iHeight);
    AddControl(spacer, iGroup);
    m_Spacers.append(spacer);
    m_pCurrentSpacer = spacer;
    // The spacer becomes current and its pending height is used up, so the following controls join
    // it without creating another.
    m_iPendingSpacerHeight = -1;
}

void CRawModuleControls::CreateGroupDefaultButtons()
{
    for (CRawModuleGroup* group : m_Groups) {
        auto* gap = new QWidget(group);
        // A fixed 20-pixel gap separates the last control from the reset button row.
        gap->setFixedSize(0, 20);
        group->AddWidget(gap, true, true);
        auto* row = new QHBoxLayout;
        group->AddLayout(row, true);
        auto* button = new GUI::CPushButton(group, false);
        button->setFlat(true);
        button->setFixedSize(26, 26);
        button->setIcon(QIcon::fromTheme(QStringLiteral("RAWToDefault"), QIcon()));
        button->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Group Defaults")));
        row->addWidget(button, 0, Qt::AlignLeft);
        group->AddHiddenWidget(button);
        // m_GroupDefaultButtons runs parallel to m_Groups. EnableGroupDefaultButtons pairs them by
        // index and does nothing if the sizes differ.
        m_GroupDefaultButtons.append(button);
        const int id = group->m_iGroup;
        // The group id is captured by value, so each button resets only its own group.
        connect(button, &QPushButton::clicked, this, [this, id] { OnGroupDefaults(id); });
    }
}

CRawModuleSlider* CRawModuleControls::CreateSlider(int iItem, int iGroup)
{
    const CRawModule* dialog = CRawModule::Instance();
    const SRawModuleSliderDesc* desc = dialog ? dialog->ValueContainer().m_SliderDescs.FindItem(iItem) : nullptr;
    // Returns null when there is no dialog instance or the item has no slider descriptor.
    // CreateControls then tries the other tables.
    if (!desc) return nullptr;
    auto* slider = new CRawModuleSlider(this, iGroup, *desc);
    slider->SetGrooveGradient(desc->strGradient);
    slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // The slider starts at factor 0 with default 0. The real values come from UpdateControls, and
    // the defaults from SetControlDefaults.
    slider->SetFactor(0.0f, true);
    slider->SetDefaultFromFactor(0.0f);
    slider->SetHighlightMark(true);
    // The mark sits at the descriptor's default. UpdateChangedMarks flags the group whenever the
    // slider is away from it.
    slider->SetMarkFromFactor(GUI::CSlider::ValueToFactor(desc->iMin, desc->iMax, desc->iDefault));
    slider->SetColor(HighlightColour());
    slider->setToolTip(GUI::ToolTipText(desc->strToolTip));
    m_Sliders.append(slider);
    // Registering the item as available is what lets UpdateContent make it active later.
    RawContent::lists().availableFloatValues.Add(desc->eValue);
    AddAvailableItem(iItem);
    return slider;
}

CRawModuleSpinBox* CRawModuleControls::CreateSpinBox(int iItem, int iGroup)
{
    const CRawModule* dialog = CRawModule::Instance();
    const SRawModuleSpinBoxDesc* desc = dialog ? dialog->ValueContainer().m_SpinBoxDescs.FindItem(iItem) : nullptr;
    if (!desc) return nullptr;
    auto* spinBox = new CRawModuleSpinBox(this, iGroup, *desc);
    // The fixed width of 34, together with the hidden arrow buttons below, leaves only the number
    // field.
    spinBox->setFixedWidth(34);
    spinBox->SetHighlightEnabled(true);
    // UpdateChangedMarks compares the spin box against this mark, not against its default.
    spinBox->SetMark(desc->iDefault);
    // Until the first reset to defaults or profile load, the colour reset returns to the defaults.
    spinBox->SetDefault(desc->iDefault);
    spinBox->SetHighlightColor(HighlightColour());
    // The spin box starts at the descriptor minimum until UpdateControls loads the current record.
    spinBox->SetValue(desc->iMin, true);
    // The arrow rules come last, so no descriptor style can bring the arrow buttons back.
    spinBox->SetBaseStyleSheet(desc->strStyleSheet +
                               QStringLiteral("QSpinBox::up-button { width: 0px; height: 0px; } "
                                              "QSpinBox::down-button { width: 0px; height: 0px; }"));
    spinBox->setToolTip(GUI::ToolTipText(desc->strToolTip));
    m_SpinBoxes.append(spinBox);
    RawContent::lists().availableFloatValues.Add(desc->eValue);
    AddAvailableItem(iItem);
    return spinBox;
}

CRawModuleCheckBox* CRawModuleControls::CreateCheckBox(int iItem, int iGroup)
{
    const CRawModule* dialog = CRawModule::Instance();
    const SRawModuleCheckBoxDesc* desc = dialog ? dialog->ValueContainer().m_CheckBoxDescs.FindItem(iItem) : nullptr;
    if (!desc) return nullptr;
    auto* checkBox = new CRawModuleCheckBox(this, iGroup, *desc);
    checkBox->SetHighlightEnabled(true);
    // UpdateChangedMarks compares the check box against this default state.
    checkBox->SetDefaultState(desc->bDefault);
    checkBox->SetHighlightColor(HighlightColour());
    checkBox->setToolTip(GUI::ToolTipText(desc->strToolTip));
    m_CheckBoxes.append(checkBox);
    RawContent::lists().availableBoolValues.Add(desc->eValue);
    AddAvailableItem(iItem);
    return checkBox;
}

void CRawModuleControls::CreateCustomControl(int iItem, int iGroup)
{
    // Only the three known custom kinds are built. Any other item returns without a widget and
    // without being registered as available.
    if (iGroup < 0 || iGroup >= m_Groups.size()) return;
    const SRawModuleCustomControlDesc desc(iItem, -1);
    CRawModuleCustomControl* control = nullptr;
    switch (iItem) {
    case kRawItemColorPicker: {
        auto* picker = new CRawModuleColorPicker(this, iGroup, desc);
        connect(picker, &CRawModuleColorPicker::SigControlUpdate, this, &CRawModuleControls::OnControlUpdated);
        connect(picker, &CRawModuleColorPicker::SigPickColor, this, &CRawModuleControls::OnPickColor);
        // Signals emitted by this panel are relayed down to the picker, so the dialog reaches it
        // only through OnSetColor and OnPickColor.
        connect(this, &CRawModuleControls::SigSetColor, picker, &CRawModuleColorPicker::OnSetColor);
        connect(this, &CRawModuleControls::SigPickColor, picker, &CRawModuleColorPicker::OnPickColor);
        control = picker;
        break;
    }
    case kRawItemGridControl: {
        auto* grid = new CRawModuleGridControl(this, iGroup, desc);
        // The grid control only asks for redraws and never writes values through OnControlUpdated.
        connect(grid, &CRawModuleGridControl::SigUpdate, this, &CRawModuleControls::OnUpdate);
        control = grid;
        break;
    }
    case kRawItemRotatePicker: {
        auto* picker = new CRawModuleRotatePicker(this, iGroup, desc);
        connect(picker, &CRawModuleRotatePicker::SigControlUpdate, this, &CRawModuleControls::OnControlUpdated);
        connect(picker, &CRawModuleRotatePicker::SigPickRotate, this, &CRawModuleControls::OnPickRotate);
        connect(picker, &CRawModuleRotatePicker::SigUpdate, this, &CRawModuleControls::OnUpdate);
        connect(this, &CRawModuleControls::SigSetRotate, picker, &CRawModuleRotatePicker::OnSetRotate);
        connect(this, &CRawModuleControls::SigPickRotate, picker, &CRawModuleRotatePicker::OnPickRotate);
        control = picker;
        break;
    }
    default:
        return;
    }
    m_CustomControls.append(control);
    // Unlike the standard controls, a custom control is registered as available before it is
    // attached and added.
    AddAvailableItem(iItem);
    AttachToSpacer(control, control->m_iIndex, iGroup);
    AddControl(control, iGroup);
}

void CRawModuleControls::Reset()
{
    LogPrintf("CRawModuleControls::Reset()\n");
    // Turns auto-opening off, marks the selection for a refresh at the next UpdateControls, and
    // selects no single group.
    m_bOpenModifiedGroups = false;
    m_bSelectionChanged = true;
    m_iSelectedGroup = -1;
    // UpdateContent must run before EnableControls, which reads the active item list it rebuilds.
    UpdateContent();
    for (CRawModuleCustomControl* control : m_CustomControls) control->ResetState();
    EnableControls();
    for (CRawModuleGroup* group : m_Groups) group->SetExpanded(false);
}

void CRawModuleControls::UpdateContent()
{
    RawContent::Lists& lists = RawContent::lists();
    // The active lists are rebuilt from scratch, so an item dropped for a new image does not
    // linger.
    lists.activeItems.Clear();
    lists.activeFloatValues.Clear();
    lists.activeBoolValues.Clear();
    lists.activeGroups.Clear();

    int shorterSide = 0;
    const bool imageOpen = CurrentShorterSide(&shorterSide);
    const auto consider = [&](auto* control) {
        auto& desc = control->m_Desc;
        // An item becomes active only if it was registered as available and its descriptor offers
        // it for the image. With no image open, shorterSide stays 0 and imageOpen is false.
        if (!lists.availableItems.Contains(desc.iItem) || !desc.OfferedFor(shorterSide, imageOpen)) return;
        lists.activeItems.Add(desc.iItem);
        lists.activeGroups.Add(control->m_iGroup);
        desc.Activate();
    };
    for (CRawModuleSlider* c : m_Sliders) consider(c);
    for (CRawModuleSpinBox* c : m_SpinBoxes) consider(c);
    for (CRawModuleCheckBox* c : m_CheckBoxes) consider(c);
    for (CRawModuleCustomControl* c : m_CustomControls) consider(c);
    CRawModuleContentManagement();
}

void CRawModuleControls::EnableControls()
{
    const RawContent::IdList& active = RawContent::lists().activeItems;
    const auto enable = [&](auto* control) {
        // A control's active flag follows the active list rebuilt by UpdateContent.
        control->m_bActive = active.Contains(control->m_Desc.iItem);
        // Controls in a group are shown by the group; those inside a picker only with the picker, so they
        // follow their flag here. An inactive control is hidden at once either way.
        if (!control->m_bActive)
            control->hide();
        else if (!qobject_cast<HDRCollapsible*>(control->parentWidget()))
            control->show();
    };
    for (CRawModuleSlider* c : m_Sliders) enable(c);
    for (CRawModuleSpinBox* c : m_SpinBoxes) enable(c);
    for (CRawModuleCheckBox* c : m_CheckBoxes) enable(c);
    for (CRawModuleCustomControl* c : m_CustomControls) enable(c);
    LogPrintf("CRawModuleControls::EnableControls() -> Number of control spacers: %d\n", int(m_Spacers.size()));
    for (CRawModuleControlSpacer* spacer : m_Spacers) {
        // Each spacer computes its own flag. Inactive spacers are hidden, and active ones are not
        // shown again here.
        spacer->SetActive();
        if (!spacer->m_bActive) spacer->hide();
    }
}

CRawModuleControlBase* CRawModuleControls::FindControl(int iItem) const
{
    // The search order is sliders, spin boxes, check boxes, then custom controls. The first match
    // wins, so for an item with a slider and a spin box the slider is returned; null means no
    // match.
    for (CRawModuleSlider* c : m_Sliders)
        if (c->m_Desc.iItem == iItem) return c;
    for (CRawModuleSpinBox* c : m_SpinBoxes)
        if (c->m_Desc.iItem == iItem) return c;
    for (CRawModuleCheckBox* c : m_CheckBoxes)
        if (c->m_Desc.iItem == iItem) return c;
    for (CRawModuleCustomControl* c : m_CustomControls)
        if (c->m_Desc.iItem == iItem) return c;
    return nullptr;
}

CRawModuleControlBase* CRawModuleControls::FindControlByIndex(int iIndex) const
{
    // Searches in the same order as FindControl, but by control index.
    for (CRawModuleSlider* c : m_Sliders)
        if (c->m_iIndex == iIndex) return c;
    for (CRawModuleSpinBox* c : m_SpinBoxes)
        if (c->m_iIndex == iIndex) return c;
    for (CRawModuleCheckBox* c : m_CheckBoxes)
        if (c->m_iIndex == iIndex) return c;
    for (CRawModuleCustomControl* c : m_CustomControls)
        if (c->m_iIndex == iIndex) return c;
    return nullptr;
}

bool CRawModuleControls::IsGridVisible() const
{
    const CRawModuleGridControl* grid = nullptr;
    // The loop does not stop at a match, so the last grid control in the list is used; a failed
    // cast leaves it null.
    for (CRawModuleCustomControl* c : m_CustomControls)
        if (c->m_Desc.iItem == kRawItemGridControl) grid = qobject_cast<CRawModuleGridControl*>(c);
    if (!grid || !grid->m_bGrid) return false;
    // When a single group is selected, that group is forced open, so only the grid's group
    // matters. For example, with group 2 selected and the grid in group 2, the result is true even
    // if the group is folded.
    if (m_iSelectedGroup >= 0 && m_iSelectedGroup < CRawModuleGroupData::kGroupCount)
        return grid->m_iGroup == m_iSelectedGroup;
    return grid->m_iGroup >= 0 && grid->m_iGroup < m_Groups.size() && m_Groups[grid->m_iGroup]->IsExpanded();
}

void CRawModuleControls::OnControlUpdated()
{
    LogPrintf("CRawModuleControls::OnControlUpdated\n");
    CRawModule* dialog = CRawModule::Instance();
    if (!dialog) return;
    // The whole panel is written back, not just the control that signalled.
    SRawModuleData& values = dialog->CurrentValues();
    // Inline storage: a change pass allocates nothing.
    QVarLengthArray<int, 256> handled;
    bool changed = false;
    const auto take = [&](int iItem, bool stored) {
        if (!stored) return;
        changed = true;
        // Only items that actually stored a value are recorded as handled. An unchanged slider
        // therefore does not stop a spin box of the same item from writing.
        handled.append(iItem);
    };
    for (CRawModuleSlider* c : m_Sliders)
        if (!handled.contains(c->m_Desc.iItem)) take(c->m_Desc.iItem, StoreValue(c->m_Desc.eValue, c->GetFactor()));
    for (CRawModuleSpinBox* c : m_SpinBoxes) {
        if (handled.contains(c->m_Desc.iItem)) continue;
        // The spin box value is turned into a factor over the descriptor's min..max, the same form
        // in which sliders store their values.
        take(c->m_Desc.iItem, StoreValue(c->m_Desc.eValue, GUI::CSlider::ValueToFactor(c->m_Desc.iMin, c->m_Desc.iMax,
                                                                                         c->value())));
    }
    for (CRawModuleCheckBox* c : m_CheckBoxes) {
        qint32* flag = values.GetFlag(c->m_Desc.eValue);
        if (!flag || handled.contains(c->m_Desc.iItem)) continue;
        const bool checked = c->isChecked();
        // The flag is written as 0 or 1, and only when it differs. Any nonzero stored flag counts
        // as checked.
        if (checked == (*flag != 0)) continue;
        *flag = checked ? 1 : 0;
        take(c->m_Desc.iItem, true);
    }
    // The update is only emitted when at least one value really changed.
    if (changed) emit SigUpdate(7);
}

bool CRawModuleControls::StoreValue(int eValue, float x)
{
    CRawModule* dialog = CRawModule::Instance();
    float* value = dialog ? dialog->CurrentValues().GetValue(SRawModuleData::EValueFloat(eValue)) : nullptr;
    // The comparison is against the clamped current value. A stored 1.3 reads as 1.0, so x = 1.0
    // counts as equal and the 1.3 is left as it is.
    const float current = value ? Clamp01(*value) : 0.0f;
    if (Helper::FloatEqual(x, current)) return false;
    // A value the record does not have cannot change.
    if (!value) return false;
    *value = Clamp01(x);
    return true;
}

// Nothing happens while the panel is hidden or bUpdate is false. The controls show the record
// again only at the next call that passes.
void CRawModuleControls::UpdateControls(bool bUpdate)
{
    if (!isVisible() || !bUpdate) return;
    CRawModule* dialog = CRawModule::Instance();
    if (!dialog) return;
    const SRawModuleData& values = dialog->CurrentValues();
    for (CRawModuleSlider* c : m_Sliders) c->SetFactor(FloatValue(values, c->m_Desc.eValue), true);
    for (CRawModuleSpinBox* c : m_SpinBoxes)
        c->SetValue(Helper::Interpolate(c->m_Desc.iMin, c->m_Desc.iMax, FloatValue(values, c->m_Desc.eValue)), true);
    for (CRawModuleCheckBox* c : m_CheckBoxes) {
        const qint32* flag = values.GetFlag(c->m_Desc.eValue);
        c->SetChecked(flag && *flag != 0, true);
    }
    for (CRawModuleCustomControl* c : m_CustomControls) c->UpdateState();
    // The order matters: OpenModifiedGroups and EnableGroupDefaultButtons both read the markers
    // that UpdateChangedMarks sets just before them.
    UpdateGroupSelection();
    UpdateChangedMarks();
    OpenModifiedGroups();
    EnableGroupDefaultButtons();
}

void CRawModuleControls::UpdateGroupSelection()
{
    // This runs once per selection change, set by Reset or OnGroupSelected, so UpdateControls
    // calls made in between leave the user's folding alone.
    if (!m_bSelectionChanged) return;
    m_bSelectionChanged = false;
    const RawContent::IdList& active = RawContent::lists().activeGroups;
    // Single mode applies only when the selected id belongs to an existing group. An out-of-range
    // id such as -1 shows every active group.
    const bool single = std::any_of(m_Groups.begin(), m_Groups.end(),
                                    [this](const CRawModuleGroup* g) { return g->m_iGroup == m_iSelectedGroup; });
    for (qsizetype i = 0; i < m_Groups.size(); ++i) {
        CRawModuleGroup* group = m_Groups[i];
        const bool isActive = active.Contains(group->m_iGroup);
        if (single) {
            // Forced open: the one group shown cannot be folded away.
            group->EnableCollapsing(false);
            group->setVisible(group->m_iGroup == m_iSelectedGroup && isActive);
            if (i < m_GroupSeparators.size()) m_GroupSeparators[i]->setVisible(false);
        } else {
            // Without a selection, a group with no active control is hidden together with its
            // separator.
            group->EnableCollapsing(isActive);
            group->setVisible(isActive);
            if (i < m_GroupSeparators.size()) m_GroupSeparators[i]->setVisible(isActive);
        }
    }
}

void CRawModuleControls::MarkGroupChanged(int iGroup)
{
    // An out-of-range group id is ignored.
    if (iGroup >= 0 && iGroup < m_Groups.size()) m_Groups[iGroup]->SetChangedMarker(true);
}

void CRawModuleControls::UpdateChangedMarks()
{
    // Markers are cleared and rebuilt. Custom controls never set one, so a group that only differs
    // in a custom control stays unmarked.
    for (CRawModuleGroup* group : m_Groups) group->SetChangedMarker(false);
    for (CRawModuleSlider* c : m_Sliders)
        if (!c->IsAtMark()) MarkGroupChanged(c->m_iGroup);
    for (CRawModuleSpinBox* c : m_SpinBoxes)
        if (!c->IsAtMark()) MarkGroupChanged(c->m_iGroup);
    for (CRawModuleCheckBox* c : m_CheckBoxes)
        if (!c->IsDefaultState()) MarkGroupChanged(c->m_iGroup);
}

void CRawModuleControls::OpenModifiedGroups()
{
    // This is one shot, armed by OnGroupSelected: it expands exactly the marked groups and folds
    // all the others.
    if (!m_bOpenModifiedGroups) return;
    m_bOpenModifiedGroups = false;
    for (CRawModuleGroup* group : m_Groups) group->SetExpanded(group->ChangedMarker());
}

void CRawModuleControls::EnableGroupDefaultButtons()
{
    if (m_GroupDefaultButtons.size() != m_Groups.size()) return;
    for (qsizetype i = 0; i < m_Groups.size(); ++i) {
        m_GroupDefaultButtons[i]->clearFocus();
        // A button is enabled only while its group carries a changed marker; focus is cleared so a
        // disabled button keeps none.
        m_GroupDefaultButtons[i]->setEnabled(m_Groups[i]->ChangedMarker());
    }
}

void CRawModuleControls::SetControlDefaults()
{
    CRawModule* dialog = CRawModule::Instance();
    if (!dialog) return;
    const SRawModuleData& values = dialog->CurrentValues();
    // The current record becomes the sliders' and spin boxes' default. Their marks and the check
    // box defaults stay as they were.
    for (CRawModuleSlider* c : m_Sliders) c->SetDefaultFromFactor(FloatValue(values, c->m_Desc.eValue));
    for (CRawModuleSpinBox* c : m_SpinBoxes)
        c->SetDefault(Helper::Interpolate(c->m_Desc.iMin, c->m_Desc.iMax, FloatValue(values, c->m_Desc.eValue)));
}

void CRawModuleControls::OnGroupDefaults(int iGroup)
{
    LogPrintf("CRawModuleControls::OnGroupDefaults: %d\n", iGroup);
    if (iGroup < 0 || iGroup >= m_Groups.size()) return;
    // The reset happens only after the user confirms the query.
    if (!GUI::SecurityQuery(this, tr("Bereich zurücksetzen"),
                            tr("Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    CRawModule* dialog = CRawModule::Instance();
    if (!dialog) return;
    SRawModuleData& values = dialog->CurrentValues();
    const auto resetFloat = [&](SRawModuleData::EValueFloat e) {
        float* value = values.GetValue(e);
        // Each value is reset to the captured default after clamping to 0..1. A value missing from
        // the defaults resets to 0, and a value missing from the current record is skipped.
        if (value) *value = FloatValue(m_DefaultData, e);
    };
    for (CRawModuleSlider* c : m_Sliders)
        if (c->m_iGroup == iGroup) resetFloat(c->m_Desc.eValue);
    for (CRawModuleSpinBox* c : m_SpinBoxes)
        if (c->m_iGroup == iGroup) resetFloat(c->m_Desc.eValue);
    for (CRawModuleCheckBox* c : m_CheckBoxes) {
        qint32* flag = values.GetFlag(c->m_Desc.eValue);
        const qint32* def = m_DefaultData.GetFlag(c->m_Desc.eValue);
        // A flag is copied as 0 or 1 only when both the current record and the defaults have it.
        if (c->m_iGroup == iGroup && flag && def) *flag = *def != 0 ? 1 : 0;
    }
    // This sets the defaults of every slider and spin box, not only those in the reset group. The
    // controls show the new values at the next UpdateControls.
    SetControlDefaults();
    emit SigUpdate(7);
}

void CRawModuleControls::OnGroupSelected(int iSelectedGroup)
{
    // An out-of-range index means no single group is selected. The next UpdateControls then opens
    // the groups that carry changes.
    if (!m_Groups.isEmpty() && (iSelectedGroup < 0 || iSelectedGroup >= CRawModuleGroupData::kGroupCount))
        m_bOpenModifiedGroups = true;
    m_bSelectionChanged = true;
    m_iSelectedGroup = iSelectedGroup;
    emit SigUpdate(4);
}

void CRawModuleControls::OnCollapseGroup()
{
    const CRawModule* dialog = CRawModule::Instance();
    const CRawModuleImage* image = dialog ? dialog->Image() : nullptr;
    const bool drawn = image && image->GridDrawn();
    // A redraw is needed only when the drawn state disagrees with IsGridVisible. For example, if
    // the grid is drawn and its group was just folded with no selection, the result is false
    // against true, and an update is emitted.
    if (drawn == IsGridVisible()) return;
    LogPrintf("CRawModuleControls::OnCollapseGroup -> Redraw grid.\n");
    emit SigUpdate(0);
}

void CRawModuleControls::OnUpdate(quint32 uiUpdateFlags) { emit SigUpdate(uiUpdateFlags); }

void CRawModuleControls::OnPickColor(bool bState)
{
    // Escape is enabled only while a pick runs, so the dialog keeps Escape at all other times.
    m_pAbortShortcut->setEnabled(bState);
    emit SigPickColor(bState);
}

void CRawModuleControls::OnSetColor(QColor Color) { emit SigSetColor(Color); }

void CRawModuleControls::OnPickRotate(bool bState)
{
    m_pAbortShortcut->setEnabled(bState);
    emit SigPickRotate(bState);
}

void CRawModuleControls::OnSetRotate(int iRotate) { emit SigSetRotate(iRotate); }

void CRawModuleControls::OnAbort()
{
    const CRawModule* dialog = CRawModule::Instance();
    const CRawModuleImage* image = dialog ? dialog->Image() : nullptr;
    // Without an image nothing happens and the shortcut stays enabled. In any image mode other
    // than the two checked below, Escape does nothing.
    if (!image) return;
    // Through the relays, so Escape is handed back to the dialog together with the end of the pick.
    if (image->Mode() == 2)
        OnPickColor(false);
    else if (image->Mode() == 3)
        OnPickRotate(false);
}
