/*
 * Builds the painter's tool bar and keeps it and the selected mask's paint record in step both
 * ways. A press on one of the seven tool buttons goes to OnEdit, which asks the painter for the
 * matching mode and enables Escape only if the painter took a mode. Mode buttons and sliders write
 * straight into the selected record's current values and emit SigUpdate with the view's repaint
 * flags. UpdateFromParam copies the record back into the widgets, and UpdateControlStates shows
 * only the capsules the painter's current mode uses. InitShortcuts wires named shortcuts to button
 * clicks and slider steps.
 */
#include "sepa_paint_controls.h"

#include "../sepa_host.h"
#include "sepa_mask_container.h"
#include "sepa_paint_param.h"
#include "sepa_paint_param_set.h"
#include "sepa_painter.h"

#include "common/log.h"
#include "gui/button_group.h"
#include "helper/colours.h"
#include "gui/hide_capsule.h"
#include "gui/opacity_slider.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"
#include "gui/style_sheet.h"
#include "helper/maths.h"
#include "shortcuts/shortcut_manager.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>

namespace {

// Fixed edge length in pixels of every tool and mode button.
constexpr int kButtonSide = 26;
// Parent width from which the gaps between the groups and between the slider capsules are widened.
constexpr int kWideParent = 1500;
// Same bits as the image view's update flags: 4 redraws the brush at the cursor, 8 the pick
// preview.
constexpr quint32 kFlagsBrush = 4;
constexpr quint32 kFlagsPick = 8;
// 4 | 32: the brush at the cursor changes, and only the brush rectangles need repainting.
constexpr quint32 kFlagsValues = 36;

// Takes the icon from the desktop theme by name and falls back to the bundled 16x16 PNG of the
// same name.
QIcon ThemedIcon(const char* name)
{
    const QString n = QString::fromLatin1(name);
    return QIcon::fromTheme(n, QIcon(QStringLiteral(":/icons/silk/16x16/") + n + QStringLiteral(".png")));
}

QHBoxLayout* InnerRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QPushButton* ModeButton(QWidget* parent, const char* icon, const QString& tooltip)
{
    auto* button = new QPushButton(parent);
    button->setCheckable(true);
    button->setChecked(false);
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setIcon(ThemedIcon(icon));
    button->setToolTip(GUI::ToolTipText(tooltip));
    return button;
}

// Does nothing for a null button or one already in the wanted state, so no signals are blocked
// needlessly; the blocker keeps the button's own signals from firing for a change that comes from
// the record.
void CheckSilently(QAbstractButton* button, bool checked)
{
    if (!button || button->isChecked() == checked) return;
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

// The slider's value, default and mark from the record; nothing is touched where it already agrees, since
// this runs on every update of the dialog.
void ShowValue(GUI::CSlider* slider, float value, float defaultValue)
{
    slider->SetFactor(value, true);
    // Maps the record's default factor onto the slider's integer range, so the default and the
    // mark sit in the slider's own units.
    const int d = Helper::Interpolate(slider->GetMinimum(), slider->GetMaximum(), defaultValue);
    GUI::COpacitySlider* groove = slider->GetSlider();
    if (groove->GetDefault() != d) slider->SetDefault(d);
    if (groove->GetMark() != d) groove->SetMark(d);
}

// Slider factor clamped to 0..1, the range the record's relative values are stored in.
float Factor01(const GUI::CSlider* slider) { return Helper::Clamp(slider->GetFactor(), 0.0f, 1.0f); }

}  // namespace

CSePa_PaintControls::CSePa_PaintControls(ISePa_Host* owner, CSePa_PaintParamSet* params, QWidget* parent)
    : GUI::CGlobalSectionFrame(parent), m_pOwner(owner), m_pParams(params)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto* layout = new QHBoxLayout(this);

    // Disabled until a tool is active; see the header on why it must never be enabled alongside
    // the central controls' Escape.
    m_pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pEscape->setEnabled(false);
    connect(m_pEscape, &QShortcut::activated, this, &CSePa_PaintControls::OnStopPainting);

    // Read once at construction: the gaps do not follow later resizing of the parent.
    const bool wide = parent && parent->width() >= kWideParent;
    const int gap = wide ? 30 : 10;
    // An expanding spacer at each end keeps the three groups centred in the bar.
    layout->addItem(new QSpacerItem(10, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    CreateToolButtons(layout);
    layout->addSpacing(gap);
    CreateModeButtons(layout);
    layout->addSpacing(gap);
    CreateSliders(layout);
    layout->addItem(new QSpacerItem(10, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

void CSePa_PaintControls::CreateToolButtons(QHBoxLayout* layout)
{
    struct STool
    {
        const char* icon;
        const char* tooltip;
    };
    // Indexed by tool id; the order must match ModeForTool's table, or a button would set another
    // tool's mode.
    static const STool kTools[kToolCount] = {
        {"SP_paint_add", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Add")},
        {"SP_paint_add_clip", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Add Clip")},
        {"SP_paint_sub", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Subtract")},
        {"SP_paint_sub_clip", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Subtract Clip")},
        {"SP_paint_smooth", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Smooth")},
        {"SP_create_mask", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Pick")},
        {"SP_fill_mask", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Fill")},
    };
    m_pToolButtons = new GUI::CButtonGroup(true, this);
    QHBoxLayout* row = InnerRow();
    for (int id = 0; id < kToolCount; ++id) {
        auto* button = new GUI::CPushButton(this, false);
        button->setCheckable(true);
        button->setChecked(false);
        button->setFixedSize(kButtonSide, kButtonSide);
        button->setIcon(ThemedIcon(kTools[id].icon));
        // The texts are only marked for translation in the table and translated here.
        button->setToolTip(GUI::ToolTipText(tr(kTools[id].tooltip)));
        m_pToolButtons->AddButton(button, id);
        m_ToolButton[std::size_t(id)] = button;
        row->addWidget(button);
        // The tools fall into groups: adding, subtracting, smoothing, picking and filling.
        if (id == 1 || id == 3 || id == 4)
            row->addItem(new QSpacerItem(10, 1, QSizePolicy::Maximum, QSizePolicy::Fixed));
    }
    layout->addLayout(row, 1);
    // The pressed button's id is the tool id that OnEdit maps to a painter mode.
    connect(m_pToolButtons, &GUI::CButtonGroup::SigButtonPressed, this, &CSePa_PaintControls::OnEdit);
}

void CSePa_PaintControls::CreateModeButtons(QHBoxLayout* layout)
{
    QHBoxLayout* row = InnerRow();
    auto* brushGroup = new QButtonGroup(this);
    auto* pickGroup = new QButtonGroup(this);
    brushGroup->setExclusive(true);
    pickGroup->setExclusive(true);
    connect(brushGroup, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnBrushMode);
    connect(pickGroup, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnPickMode);

    // Pass 0 fills the left capsule with the fill brush and the colour pick, pass 1 the right one
    // with raycast and luminance; the button ids 0 and 1 are what OnBrushMode and OnPickMode test.
    for (int i = 0; i < 2; ++i) {
        auto* capsule = new GUI::CPushButtonHideCapsule(this);
        row->addWidget(capsule, 0, Qt::AlignVCenter);
        QPushButton* brush =
            i == 0 ? ModeButton(capsule, "SP_mode_fill", tr("tooltip Selective Painter Window Brush Mode Fill"))
                   : ModeButton(capsule, "SP_mode_raycast", tr("tooltip Selective Painter Window Brush Mode Raycast"));
        // The brush group spans both capsules, so checking one brush mode unchecks the other; the
        // pick group works the same way.
        brushGroup->addButton(brush, i);
        // The index kept is the last capsule's answer and is used for both capsules, so both must
        // number their objects alike: brush first, pick second.
        m_iBrushModeIndex = capsule->AddObject(brush);
        QPushButton* pick =
            i == 0 ? ModeButton(capsule, "SP_create_fromcolor", tr("tooltip Selective Painter Window Pick Mode Color"))
                   : ModeButton(capsule, "SP_create_fromluminance",
                                tr("tooltip Selective Painter Window Pick Mode Luminanz"));
        pickGroup->addButton(pick, i);
        m_iPickModeIndex = capsule->AddObject(pick);
        (i == 0 ? m_pLeftModeCapsule : m_pRightModeCapsule) = capsule;
    }
    layout->addLayout(row, 1);
}

GUI::CSlider* CSePa_PaintControls::CreateSlider(const QString& label, int minimum, int maximum,
                                                 const QString& tooltip)
{
    auto* slider = new GUI::CSlider(this, label, tr("-"), tr("+"), tr("%"), minimum, maximum, 0);
    slider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    slider->setMinimumWidth(110);
    slider->setMaximumWidth(220);
    slider->setToolTip(GUI::ToolTipText(tooltip));
    // Default and mark start at factor 0 and are replaced from the record by ShowValue.
    slider->SetDefaultFromFactor(0.0f);
    slider->SetMarkFromFactor(0.0f);
    return slider;
}

void CSePa_PaintControls::CreateSliders(QHBoxLayout* layout)
{
    const int gap = parentWidget() && parentWidget()->width() >= kWideParent ? 20 : 10;
    QHBoxLayout* row = InnerRow();

    // Size starts at 1, the others at 0.
    m_pSize = CreateSlider(tr("Size"), 1, 100, tr("tooltip Selective Painter Window Brush Size"));
    m_pSize->SetHighlightMark(true);
    m_pTolerance = CreateSlider(tr("Toleranz"), 0, 100, tr("tooltip Selective Painter Window Pick Tolerance"));
    m_pOpacity = CreateSlider(tr("Opacity"), 0, 100, tr("tooltip Selective Painter Window Brush Opacity"));
    m_pEdgeDetect = CreateSlider(tr("Edgedetect"), 0, 100, tr("tooltip Selective Painter Window Brush Edgedetect"));
    m_pSoftness = CreateSlider(tr("Softness"), 0, 100, tr("tooltip Selective Painter Window Brush Softness"));
    connect(m_pSize, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnBrushSize);
    connect(m_pTolerance, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnTolerance);
    connect(m_pOpacity, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnOpacity);
    connect(m_pEdgeDetect, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnEdgeDetect);
    connect(m_pSoftness, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnSoftness);

    // Size and tolerance share one capsule because a brush tool shows only size and the pick tool
    // only tolerance.
    m_pSizeToleranceCapsule = new GUI::CSliderHideCapsule(this);
    m_iSizeIndex = m_pSizeToleranceCapsule->AddObject(m_pSize);
    m_iToleranceIndex = m_pSizeToleranceCapsule->AddObject(m_pTolerance);
    m_pOpacityCapsule = new GUI::CSliderHideCapsule(this);
    m_iOpacityIndex = m_pOpacityCapsule->AddObject(m_pOpacity);
    m_pEdgeDetectCapsule = new GUI::CSliderHideCapsule(this);
    m_iEdgeDetectIndex = m_pEdgeDetectCapsule->AddObject(m_pEdgeDetect);
    m_pSoftnessCapsule = new GUI::CSliderHideCapsule(this);
    m_iSoftnessIndex = m_pSoftnessCapsule->AddObject(m_pSoftness);

    const GUI::CSliderHideCapsule* capsules[] = {m_pSizeToleranceCapsule, m_pOpacityCapsule, m_pEdgeDetectCapsule,
                                                 m_pSoftnessCapsule};
    for (std::size_t i = 0; i < std::size(capsules); ++i) {
        // The array holds pointers to const, so the cast is needed to add them to the layout.
        row->addWidget(const_cast<GUI::CSliderHideCapsule*>(capsules[i]), 0, Qt::AlignVCenter);
        // Spacing only between capsules, not after the last one.
        if (i + 1 < std::size(capsules)) row->addSpacing(gap);
    }
    layout->addLayout(row, 1);
}

CSePa_PaintParam* CSePa_PaintControls::GetParam(const CSePa_MaskDescription& description)
{
    return m_pParams->GetParam(description);
}

CSePa_PaintParam* CSePa_PaintControls::SelectedParam()
{
    const CSePa_MaskContainer* masks = m_pOwner ? m_pOwner->MaskContainer() : nullptr;
    // Without an owner or a mask container a default description is passed, and the set answers
    // with its fallback record.
    return GetParam(masks ? masks->Selected() : CSePa_MaskDescription());
}

void CSePa_PaintControls::InitPaintParam()
{
    m_pParams->InitPaintParam();
    m_pToolButtons->SetChecked(-1, true);
}

void CSePa_PaintControls::ResetPaintParams() { m_pParams->ResetPaintParams(); }

QPushButton* CSePa_PaintControls::ToolButton(int id) const
{
    // Null for any id outside 0..6.
    return id >= 0 && id < kToolCount ? m_ToolButton[std::size_t(id)] : nullptr;
}

int CSePa_PaintControls::ModeForTool(int id)
{
    // Same order as the tool table in CreateToolButtons.
    static constexpr int kModes[kToolCount] = {CSePa_Painter::kAdd,   CSePa_Painter::kAddClip,
                                               CSePa_Painter::kSubtract, CSePa_Painter::kSubtractClip,
                                               CSePa_Painter::kSmooth, CSePa_Painter::kPick,
                                               CSePa_Painter::kFill};
    return id >= 0 && id < kToolCount ? kModes[id] : CSePa_Painter::kNone;
}

quint32 CSePa_PaintControls::UpdateFlagsForMode(int mode)
{
    // Relies on add, add clip, subtract, subtract clip and smooth being contiguous modes: each of
    // them gets 4, pick gets 8, and fill, none or anything else gets 0.
    if (mode >= CSePa_Painter::kAdd && mode <= CSePa_Painter::kSmooth) return kFlagsBrush;
    if (mode == CSePa_Painter::kPick) return kFlagsPick;
    return 0;
}

void CSePa_PaintControls::OnEdit(int id)
{
    LogPrintf("CSePa_PaintControls::OnEdit() -> Button id: %d\n", id);
    const int mode = ModeForTool(id);
    CSePa_Painter* painter = m_pOwner ? m_pOwner->Painter() : nullptr;
    // The -1 is passed unchanged to the painter with the requested mode.
    if (painter) painter->SetActive(mode, -1);
    // The painter has the last word on the mode it took.
    const int active = painter ? painter->Mode() : mode;
    m_pEscape->setEnabled(active != CSePa_Painter::kNone);
    // The flags come from the requested mode, not from the one the painter took.
    emit SigUpdate(UpdateFlagsForMode(mode));
}

void CSePa_PaintControls::OnStopPainting()
{
    LogPrintf("CSePa_PaintControls::OnStopPainting()\n");
    // Unchecks every tool and disables Escape, so the key can be taken by the central controls'
    // shortcut again.
    m_pEscape->setEnabled(false);
    m_pToolButtons->SetChecked(-1, false);
}

void CSePa_PaintControls::OnBrushMode(int id)
{
    LogPrintf("CSePa_PaintControls::OnBrushMode()\n");
    // Id 1 is the raycast button of the right capsule; flag 4 redraws the brush at the cursor in
    // the new mode.
    SelectedParam()->current.m_bRayCastEnabled = id == 1;
    emit SigUpdate(kFlagsBrush);
}

void CSePa_PaintControls::OnPickMode(int id)
{
    LogPrintf("CSePa_PaintControls::OnPickMode()\n");
    // Id 1 is the luminance button; no repaint flags are sent.
    SelectedParam()->current.m_bPickLuminanceEnabled = id == 1;
    emit SigUpdate(0);
}

void CSePa_PaintControls::OnBrushSize()
{
    LogPrintf("CSePa_PaintControls::OnBrushSize()\n");
    // Goes through the record's setter with the unclamped factor, unlike the other sliders, which
    // store a factor clamped to 0..1.
    SelectedParam()->SetBrushSizeRel(m_pSize->GetFactor());
    emit SigUpdate(kFlagsValues);
}

void CSePa_PaintControls::OnTolerance()
{
    LogPrintf("CSePa_PaintControls::OnTolerance()\n");
    SelectedParam()->current.m_fToleranceRel = Factor01(m_pTolerance);
    emit SigUpdate(kFlagsValues);
}

void CSePa_PaintControls::OnOpacity()
{
    LogPrintf("CSePa_PaintControls::OnOpacity()\n");
    SelectedParam()->current.m_fOpacityRel = Factor01(m_pOpacity);
    emit SigUpdate(kFlagsValues);
}

void CSePa_PaintControls::OnEdgeDetect()
{
    LogPrintf("CSePa_PaintControls::OnEdgeDetect()\n");
    SelectedParam()->current.m_fEdgeDetectRel = Factor01(m_pEdgeDetect);
    emit SigUpdate(kFlagsValues);
}

void CSePa_PaintControls::OnSoftness()
{
    LogPrintf("CSePa_PaintControls::OnSoftness()\n");
    SelectedParam()->current.m_fSoftnessRel = Factor01(m_pSoftness);
    emit SigUpdate(kFlagsValues);
}

void CSePa_PaintControls::OnRestoreEditFocus()
{
    LogPrintf("CSePa_PaintControls::OnRestoreEditFocus()\n");
    // Gives focus to the first checked tool; with none checked nothing happens. Every entry is set
    // by CreateToolButtons.
    for (GUI::CPushButton* button : m_ToolButton) {
        if (button->isChecked()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CSePa_PaintControls::UpdateFromParam()
{
    // The selected record is used without a null check, so the set must always answer with a
    // record.
    const CSePa_PaintParam* p = SelectedParam();
    const SSePa_PaintValues& v = p->current;
    const SSePa_PaintValues& d = p->defaults;
    ShowValue(m_pSize, v.m_fBrushSizeRel, d.m_fBrushSizeRel);
    ShowValue(m_pTolerance, v.m_fToleranceRel, d.m_fToleranceRel);
    ShowValue(m_pOpacity, v.m_fOpacityRel, d.m_fOpacityRel);
    ShowValue(m_pEdgeDetect, v.m_fEdgeDetectRel, d.m_fEdgeDetectRel);
    ShowValue(m_pSoftness, v.m_fSoftnessRel, d.m_fSoftnessRel);

    // Each group is exclusive, so checking one button of a pair unchecks the other.
    CheckSilently((v.m_bRayCastEnabled ? m_pRightModeCapsule : m_pLeftModeCapsule)->GetObject(m_iBrushModeIndex),
                  true);
    CheckSilently((v.m_bPickLuminanceEnabled ? m_pRightModeCapsule : m_pLeftModeCapsule)->GetObject(m_iPickModeIndex),
                  true);
    // The visible capsules are chosen last, after the values are in place.
    UpdateControlStates();
}

void CSePa_PaintControls::UpdateControlStates()
{
    const CSePa_Painter* painter = m_pOwner ? m_pOwner->Painter() : nullptr;
    const CSePa_MaskContainer* masks = m_pOwner ? m_pOwner->MaskContainer() : nullptr;
    // With no owner the bar acts as if page 0 were showing and no perspective pick were open;
    // otherwise every tool state below is false while either of them is open.
    const bool pageReady = !m_pOwner || (m_pOwner->CentralPage() == 0 && m_pOwner->PerspectivePickMode() == 0);
    const int mode = painter ? painter->Mode() : CSePa_Painter::kNone;
    const bool brushTool = pageReady && mode >= CSePa_Painter::kAdd && mode <= CSePa_Painter::kSmooth;
    const bool pickTool = pageReady && mode == CSePa_Painter::kPick;
    const bool fillTool = pageReady && mode == CSePa_Painter::kFill;

    // Tools are usable only with a valid mask selection as well.
    const bool toolsEnabled = pageReady && masks && masks->IsSelectionValid();
    // The first button stands for the whole group, so the group is only switched when its state
    // actually changes.
    if (m_ToolButton[0]->isEnabled() != toolsEnabled) m_pToolButtons->SetEnabled(toolsEnabled);

    // Example: in pick mode both mode capsules show their pick button, the shared capsule shows
    // tolerance, and opacity, edge detection and softness get -1; in fill mode only opacity is
    // given a page.
    const int modePage = brushTool ? m_iBrushModeIndex : pickTool ? m_iPickModeIndex : -1;
    m_pLeftModeCapsule->SetCurrentPage(modePage);
    m_pRightModeCapsule->SetCurrentPage(modePage);
    m_pSizeToleranceCapsule->SetCurrentPage(brushTool ? m_iSizeIndex : pickTool ? m_iToleranceIndex : -1);
    m_pOpacityCapsule->SetCurrentPage(brushTool || fillTool ? m_iOpacityIndex : -1);
    m_pEdgeDetectCapsule->SetCurrentPage(brushTool ? m_iEdgeDetectIndex : -1);
    m_pSoftnessCapsule->SetCurrentPage(brushTool ? m_iSoftnessIndex : -1);
}

void CSePa_PaintControls::InitShortcuts(CShortcutManager* manager)
{
    // Without a manager no shortcuts are created at all.
    if (!manager) return;
    // Shortcut names in tool id order; each one clicks its tool button, which runs OnEdit as a
    // press does.
    static const char* const kToolNames[kToolCount] = {"paintModeAdd",      "paintModeAddClip", "paintModeSubtract",
                                                       "paintModeSubtractClip", "paintModeSmooth", "paintModePick",
                                                       "paintModeFill"};
    for (int id = 0; id < kToolCount; ++id) {
        if (QShortcut* s = manager->CreateShortcut(this, QString::fromLatin1(kToolNames[id])))
            connect(s, &QShortcut::activated, m_ToolButton[std::size_t(id)], &QAbstractButton::click);
    }
    // Only the brush-mode buttons get shortcuts, since the lookup uses the brush index; the
    // pick-mode buttons have none.
    const auto clickObject = [&](const char* name, GUI::CPushButtonHideCapsule* capsule) {
        QShortcut* s = manager->CreateShortcut(this, QString::fromLatin1(name));
        if (!s) return;
        if (QPushButton* button = capsule->GetObject(m_iBrushModeIndex))
            connect(s, &QShortcut::activated, button, &QAbstractButton::click);
    };
    clickObject("brushModeFill", m_pLeftModeCapsule);
    clickObject("brushModeRaycast", m_pRightModeCapsule);

    struct SStep
    {
        const char* name;
        GUI::CSlider* slider;
        bool plus;
    };
    // Size has two pairs of names that step the same slider; tolerance gets no step shortcuts.
    const SStep steps[] = {
        {"brushSizePlusA", m_pSize, true},           {"brushSizeMinusA", m_pSize, false},
        {"brushSizePlusB", m_pSize, true},           {"brushSizeMinusB", m_pSize, false},
        {"brushOpacityPlus", m_pOpacity, true},      {"brushOpacityMinus", m_pOpacity, false},
        {"brushEdgeDetectPlus", m_pEdgeDetect, true}, {"brushEdgeDetectMinus", m_pEdgeDetect, false},
        {"brushSoftnessPlus", m_pSoftness, true},    {"brushSoftnessMinus", m_pSoftness, false},
    };
    for (const SStep& step : steps) {
        QShortcut* s = manager->CreateShortcut(this, QString::fromLatin1(step.name));
        // A name the manager does not create is skipped and the rest are still wired.
        if (!s) continue;
        connect(s, &QShortcut::activated, step.slider,
                step.plus ? &GUI::CSlider::SingleStepPlus : &GUI::CSlider::SingleStepMinus);
    }
}
