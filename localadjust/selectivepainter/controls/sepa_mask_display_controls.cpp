/*
 * Builds the mask overlay panel: an opacity slider and a row of eight mutually exclusive colour
 * buttons, whose state GetOpacity and GetMaskColor report. Slider moves reach the stored opacity
 * through OnMaskOpacity, button presses reach the colour index through OnMaskColorChanged, and the
 * two shortcuts go through ToggleOverride; each of these paths ends by emitting SigUpdate(0). The
 * colour index also tints the slider's groove, so UpdateOpacityGradient has to follow every colour
 * change. The constructor calls Reset only after the slider and button group exist, because Reset
 * writes to both.
 */
#include "sepa_mask_display_controls.h"

#include "../sepa_host.h"
#include "sepa_mask_container.h"

#include "common/log.h"
#include "gui/slider.h"
#include "gui/style_sheet.h"
#include "helper/maths.h"
#include "shortcuts/shortcut_manager.h"
#include "style/style_service.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>

#include <array>

namespace {

// One overlay colour: the theme icon name for its button and the RGB that sColourAt turns into a
// QColor.
struct SOverlayColour
{
    const char* icon;
    int r, g, b;
};

// Entry i belongs to button id i and is the value m_iMaskColor stores, so kDefaultColour 3 selects
// the fourth row.
constexpr std::array<SOverlayColour, CSePa_MaskDisplayControls::kColourCount> kColours{{
    {"Farbfilter_weiss", 255, 255, 255},
    {"Farbfilter_rot", 255, 32, 32},
    {"Farbfilter_orange", 255, 165, 32},
    {"Farbfilter_gelb", 224, 224, 32},
    {"Farbfilter_grun", 32, 192, 32},
    {"Farbfilter_cyan", 48, 224, 224},
    {"Farbfilter_blau", 64, 64, 255},
    {"Farbfilter_violett", 192, 32, 192},
}};

// Shared by the slider's default and by Reset, so both start from the same opacity.
constexpr float kDefaultOpacity = 0.5f;

}  // namespace

CSePa_MaskDisplayControls::CSePa_MaskDisplayControls(ISePa_Host* owner, QWidget* parent)
    : CSePa_ControlBase<GUI::CGlobalSectionFrame>(owner, parent)
{
    m_pOpacitySlider = new GUI::CSlider(this, tr("Mask opacity"), QStringLiteral("-"), QStringLiteral("+"));
    m_pOpacitySlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pOpacitySlider->setFixedWidth(276);
    m_pOpacitySlider->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Mask Opacity")));
    m_pOpacitySlider->SetDefaultFromFactor(kDefaultOpacity);
    m_pOpacitySlider->SetTracking(true);
    BarLayout()->addWidget(m_pOpacitySlider, 0, Qt::AlignHCenter);
    BarLayout()->addSpacing(4);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_pColourButtons = new QButtonGroup(this);
    // Exclusive, so checking one colour unchecks the previous one and exactly one stays marked.
    m_pColourButtons->setExclusive(true);
    for (int id = 0; id < kColourCount; ++id) {
        auto* button = new QPushButton(this);
        button->setFixedSize(16, 16);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(kColours[std::size_t(id)].icon)));
        button->setCheckable(true);
        button->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Mask Color")));
        // The button id equals the table index, so idPressed hands OnMaskColorChanged the colour
        // index directly.
        m_pColourButtons->addButton(button, id);
        row->addWidget(button, 0, Qt::AlignCenter);
    }
    row->addStretch(1);
    BarLayout()->addLayout(row);

    connect(m_pOpacitySlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskDisplayControls::OnMaskOpacity);
    connect(m_pColourButtons, &QButtonGroup::idPressed, this, &CSePa_MaskDisplayControls::OnMaskColorChanged);
    // Runs after the connections; Reset sets the slider and the checked button without signals, so
    // no SigUpdate fires during construction.
    Reset();
}

QColor CSePa_MaskDisplayControls::sColourAt(int index)
{
    // Any index outside 0..7, for example -1 or 8, falls back to white instead of reading past the
    // table.
    if (index < 0 || index >= kColourCount) return QColor(255, 255, 255);
    const SOverlayColour& c = kColours[std::size_t(index)];
    return QColor(c.r, c.g, c.b);
}

QColor CSePa_MaskDisplayControls::GetMaskColor() const { return sColourAt(m_iMaskColor); }

// While an override is on, it wins: with the slider at 0.5, Shift plus the shortcut makes this
// return 1.0 until the override is switched off.
float CSePa_MaskDisplayControls::GetOpacity() const { return m_bOverride ? m_fOverrideOpacity : m_fMaskOpacity; }

void CSePa_MaskDisplayControls::InitShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    manager->SetCategory(QStringLiteral("SelectivePainter"));
    const QString key = QStringLiteral("toggleMaskOpacity");
    // Both shortcuts share one key name and differ only in the modifier: plain goes to the
    // transparent override, Shift to the opaque one.
    if (QShortcut* shortcut = manager->CreateShortcut(this, key, eMODIFIER_NONE))
        connect(shortcut, &QShortcut::activated, this, &CSePa_MaskDisplayControls::OnOpacityOverwriteMin);
    if (QShortcut* shortcut = manager->CreateShortcut(this, key, eMODIFIER_SHIFT))
        connect(shortcut, &QShortcut::activated, this, &CSePa_MaskDisplayControls::OnOpacityOverwriteMax);
}

void CSePa_MaskDisplayControls::Reset()
{
    m_fMaskOpacity = kDefaultOpacity;
    m_pOpacitySlider->SetFactor(kDefaultOpacity, true);
    m_bOverride = false;
    m_fOverrideOpacity = 0.0f;
    m_iMaskColor = kDefaultColour;
    // Checking the button directly does not emit idPressed, so Reset does not trigger an overlay
    // refresh.
    if (QAbstractButton* button = m_pColourButtons->button(kDefaultColour)) button->setChecked(true);
    // The groove has to show the default colour again after a reset.
    UpdateOpacityGradient();
}

void CSePa_MaskDisplayControls::Update()
{
    m_pOpacitySlider->SetFactor(m_fMaskOpacity, true);
    // The slider is disabled while an override is on, because its value is not what GetOpacity
    // reports then.
    m_pOpacitySlider->SetEnabled(!m_bOverride);
}

void CSePa_MaskDisplayControls::UpdateOpacityGradient()
{
    const QColor colour = GetMaskColor();
    // The groove runs from dark grey at the left end to the current mask colour at the right end.
    m_strGrooveStops = QStringLiteral("stop:0 #3f3f3f, stop:1 #") +
                       ColorToHexString(colour.red(), colour.green(), colour.blue(), 0.75f);
    m_pOpacitySlider->SetGrooveGradient(m_strGrooveStops);
}

void CSePa_MaskDisplayControls::OnMaskOpacity()
{
    // The value is read back from the slider instead of taken from the signal, so the stored
    // opacity always equals the slider's factor.
    m_fMaskOpacity = m_pOpacitySlider->GetFactor();
    emit SigUpdate(0);
}

void CSePa_MaskDisplayControls::ToggleOverride(float value)
{
    // Asking for the value that is already active switches the override off; any other request
    // switches it on at that value. Example: Min turns it on at 0, Min again turns it off, and Min
    // then Max leaves it on at 1.
    if (m_bOverride && Helper::FloatEqual(m_fOverrideOpacity, value)) {
        m_bOverride = false;
    } else {
        m_fOverrideOpacity = value;
        m_bOverride = true;
    }
    emit SigUpdate(0);
}

void CSePa_MaskDisplayControls::OnOpacityOverwriteMin()
{
    LogPrintf("CSePa_MaskDisplayControls::OnOpacityOverwriteMin(): \n");
    ToggleOverride(0.0f);
}

void CSePa_MaskDisplayControls::OnOpacityOverwriteMax()
{
    LogPrintf("CSePa_MaskDisplayControls::OnOpacityOverwriteMax(): \n");
    ToggleOverride(1.0f);
}

void CSePa_MaskDisplayControls::OnMaskColorChanged(int buttonId)
{
    // Pressing the colour that is already selected returns early, so it causes no overlay refresh
    // and no signal.
    if (buttonId == m_iMaskColor) return;
    m_iMaskColor = buttonId;
    UpdateOpacityGradient();
    // Either the owner or its mask container may be missing; when both exist, the overlay is
    // redrawn in the new colour.
    if (CSePa_MaskContainer* masks = Owner() ? Owner()->MaskContainer() : nullptr) masks->RefreshOverlay();
    emit SigUpdate(0);
}
