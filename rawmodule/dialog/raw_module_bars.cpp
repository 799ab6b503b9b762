// The four bars of the RAW adjustment window's right-hand column around the controls panel: the view
// options, the top controls, the group selector and the lower controls.

#include "raw_module.h"
#include "raw_module_controls.h"
#include "raw_module_histogramm.h"
#include "raw_module_image.h"
#include "raw_module_lower_controls.h"
#include "raw_module_options.h"
#include "raw_module_selector.h"
#include "raw_module_top_controls.h"

#include "common/gui_pixmap.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/color_element.h"
#include "foundation/gui/slider.h"
#include "foundation/gui/style_sheet.h"
#include "foundation/helper/maths.h"
#include "rawmodule/values/raw_content.h"
#include "rawmodule/values/raw_group_data.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shared width of all four bars, so the right-hand column lines up.
constexpr int kBarWidth = 340;

void MakeFixedBar(QWidget* bar)
{
    bar->setFixedWidth(kBarWidth);
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Two pixels less space under the bar's contents, never a negative margin.
void ReduceBottomMargin(QLayout* layout)
{
    QMargins m = layout->contentsMargins();
    // Example: a bottom margin of 9 becomes 7, and one of 1 becomes 0 instead of -1.
    m.setBottom(std::max(0, m.bottom() - 2));
    layout->setContentsMargins(m);
}

// A name missing from the icon theme yields an empty icon.
QIcon ThemeIcon(const char* name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

}  // namespace

// ---- Selector ----

const SRawModuleSelectorRow CRawModuleSelector::kRows[kRowCount] = {
    {-1, "Raw_Cat00_All"},         {0, "Raw_Cat01_WhiteBalance"}, {1, "Raw_Cat02_DeNoise"},
    {2, "Raw_Cat03_ColorBalance"}, {3, "Raw_Cat04_Luminance"},    {4, "Raw_Cat05_Detail"},
    {5, "Raw_Cat06_Color"},        {6, "Raw_Cat07_Palette"},      {7, "Raw_Cat08_Verzeichnung"},
    {8, "Raw_Cat10_FX"},           {9, "Raw_Cat09_General"},
};

// Makes one 22×22 checkable button for the All row and for each row whose group is available. All
// buttons share one exclusive button group, so checking one unchecks the others.
CRawModuleSelector::CRawModuleSelector(CRawModule* dialog) : GUI::CGlobalSectionFrame(dialog), m_pDialog(dialog)
{
    MakeFixedBar(this);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->addSpacing(2);

    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(true);
    // idPressed fires when a button is pressed, before it is released.
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CRawModuleSelector::OnSelection);

    const int mixed = MP_UI_GetMixedBackgroundColor();
    // The integer holds red, green and blue in bits 16–23, 8–15 and 0–7. For example, 0x336699
    // gives (51, 102, 153).
    const QColor highlight((mixed >> 16) & 0xFF, (mixed >> 8) & 0xFF, mixed & 0xFF);
    bool stretched = false;
    for (const SRawModuleSelectorRow& row : kRows) {
        // Groups not available in the loaded content get no button at all. The All row (-1) is
        // never skipped.
        if (row.iGroup != -1 && !RawContent::lists().availableGroups.Contains(row.iGroup)) continue;
        auto* button = new CRawModuleGroupButton(this);
        button->setFixedSize(22, 22);
        button->setIcon(ThemeIcon(row.pIcon));
        button->setCheckable(true);
        button->SetHighlightColor(highlight);
        button->setToolTip(GUI::ToolTipText(
            row.iGroup == -1 ? tr("tooltip Raw Adjust Window Category Selector All")
                             : tr("tooltip Raw Adjust Window Category Selector %1")
                                   .arg(CRawModuleGroupData::GetGroupName(row.iGroup))));
        button->m_iGroup = row.iGroup;
        m_Buttons.append(button);
        m_pButtonGroup->addButton(button, row.iGroup);
        if (row.iGroup == -1) {
            layout->addWidget(button, 0, Qt::AlignLeft);
        } else {
            // The first group button takes the free room, so the groups gather at the right.
            layout->addWidget(button, stretched ? 0 : 1, Qt::AlignRight);
            stretched = true;
        }
    }
    layout->addSpacing(2);
}

void CRawModuleSelector::OnSelection(int iId)
{
    // The button group numbers a button added with id -1 itself (-2, -3, ...): the button knows its group.
    const auto* button = qobject_cast<const CRawModuleGroupButton*>(m_pButtonGroup->button(iId));
    // For group buttons the id already equals the group. The lookup maps the All button's
    // generated id back to -1, and iId itself is the fallback when no button is found.
    emit SigGroupSelected(button ? button->m_iGroup : iId);
}

void CRawModuleSelector::SelectAll()
{
    LogPrintf("CRawModuleSelector::SelectAll()\n");
    // Checks the first All button and announces group -1 once. setChecked does not emit idPressed,
    // hence the explicit signal.
    for (CRawModuleGroupButton* button : m_Buttons) {
        if (button->m_iGroup != -1) continue;
        button->setChecked(true);
        emit SigGroupSelected(-1);
        break;
    }
    // After the reset, visibility follows the currently active groups.
    EnableSelectors();
}

void CRawModuleSelector::EnableSelectors()
{
    const RawContent::IdList& active = RawContent::lists().activeGroups;
    for (CRawModuleGroupButton* button : m_Buttons) {
        // Available groups decide which buttons exist; active groups decide which are visible. All
        // stays visible.
        const bool shown = button->m_iGroup == -1 || active.Contains(button->m_iGroup);
        button->setVisible(shown);
        if (!shown) LogPrintf("CRawModuleSelector::EnableSelectors() -> Disable selector: %d\n", button->m_iGroup);
    }
}

void CRawModuleSelector::UpdateMarks()
{
    const CRawModuleControls* panel = m_pDialog ? m_pDialog->Controls() : nullptr;
    for (CRawModuleGroupButton* button : m_Buttons) {
        // Skips All and any id outside 0..kGroupCount-1.
        if (button->m_iGroup < 0 || button->m_iGroup >= CRawModuleGroupData::kGroupCount) continue;
        bool marked = false;
        if (panel) {
            // There is no break, so if several panel groups carry the same id, the last one in
            // m_Groups decides the mark. Without a controls panel, every mark is cleared.
            for (const CRawModuleGroup* group : panel->m_Groups)
                if (group->m_iGroup == button->m_iGroup) marked = group->ChangedMarker();
        }
        button->SetHighlighted(marked);
    }
}

// ---- Top controls ----

CRawModuleTopControls::CRawModuleTopControls(CRawModule* dialog) : GUI::CGlobalSectionFrame(dialog)
{
    MakeFixedBar(this);
    auto* layout = new QVBoxLayout(this);
    ReduceBottomMargin(layout);

    // The 316-pixel histogram is centred in the 340-pixel bar.
    m_pHistogram = new CRawModuleHistogramm(QSize(316, 126), this);
    layout->addWidget(m_pHistogram, 0, Qt::AlignHCenter);
    layout->addSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    row->addSpacing(2);
    m_pColorLabel = new QLabel(this);
    m_pColorLabel->setFixedSize(20, 20);
    // The 4×4 pixmap from FillSwatch is stretched to the 20×20 label.
    m_pColorLabel->setScaledContents(true);
    GUI::ApplyResolvedStyleSheet(m_pColorLabel,
                                 QStringLiteral("border: 2px solid; border-color: #STYLE_BACKGROUND+1;"));
    // Starts as opaque black, the same colour OnSetMouseColor shows when bVisible is false.
    FillSwatch(QColor(0, 0, 0, 255));
    row->addWidget(m_pColorLabel);
    row->addStretch(1);
    row->addWidget(new QLabel(tr("RGB:"), this));
    row->addSpacing(5);
    m_pRgbElement = new GUI::CColorElement(0, QSize(0, 0), this);
    m_pRgbElement->SetReadOnly(true);
    m_pRgbElement->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Mouse Pos Color RGB")));
    row->addWidget(m_pRgbElement);
    row->addStretch(1);
    row->addWidget(new QLabel(tr("HSL:"), this));
    row->addSpacing(5);
    m_pHslElement = new GUI::CColorElement(1, QSize(0, 0), this);
    m_pHslElement->SetReadOnly(true);
    m_pHslElement->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Mouse Pos Color HSL")));
    row->addWidget(m_pHslElement);
    row->addSpacing(2);
}

void CRawModuleTopControls::FillSwatch(const QColor& colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    // A new pixmap is made per colour. m_Color records the colour so OnSetMouseColor can skip the
    // rebuild when nothing changed.
    m_ColorPixmap = CreatePixmapOnGuiThread(image);
    m_pColorLabel->setPixmap(m_ColorPixmap);
    m_Color = colour;
}

void CRawModuleTopControls::OnSetMouseColor(bool bVisible, QColor color)
{
    // When bVisible is false, black is shown and the swatch and both elements are disabled; the
    // elements still get the black colour.
    const QColor shown = bVisible ? color : QColor(0, 0, 0, 255);
    m_pColorLabel->setEnabled(bVisible);
    if (shown != m_Color) FillSwatch(shown);
    m_pRgbElement->setEnabled(bVisible);
    m_pRgbElement->SetColor(shown);
    m_pHslElement->setEnabled(bVisible);
    m_pHslElement->SetColor(shown);
    update();
}

// ---- Lower controls ----

CRawModuleLowerControls::CRawModuleLowerControls(CRawModule* dialog)
    : GUI::CGlobalSectionFrame(dialog), m_pDialog(dialog)
{
    MakeFixedBar(this);
    auto* layout = new QHBoxLayout(this);

    m_pApplyButton = new GUI::CPushButton(tr("Anwenden"), this, false);
    m_pApplyButton->setObjectName("raw_apply_button");
    m_pApplyButton->setFixedSize(152, 34);
    // The green style is applied only when the main window services exist.
    if (MainWindowServices* window = MainWindowServices::instance()) window->setGreenButtonStyle(m_pApplyButton);
    m_pApplyButton->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Anwenden")));
    // Nothing to apply until an update pass has compared the values with the defaults.
    m_pApplyButton->setEnabled(false);
    layout->addWidget(m_pApplyButton, 1, Qt::AlignLeft);

    m_pCloseButton = new GUI::CPushButton(tr("Schließen"), this, false);
    m_pCloseButton->setObjectName("raw_close_button");
    m_pCloseButton->setFixedSize(152, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Schließen")));
    layout->addWidget(m_pCloseButton, 0, Qt::AlignRight);

    if (m_pDialog) {
        // Apply accepts the dialog, which Run turns into a development; Close rejects it. Both may
        // first ask to save the profile.
        connect(m_pApplyButton, &QPushButton::clicked, m_pDialog, &CRawModule::OnFinish);
        connect(m_pCloseButton, &QPushButton::clicked, m_pDialog, &CRawModule::OnClose);
    }
}

// ---- Options ----

namespace RawOptions {

float BrightnessFromFactor(float factor)
{
    // The factor is clamped through b to 0.6..1.4. Below 1, b is squared; from 1 up it is raised
    // to the fourth power. Factor 0 gives 0.36, 0.5 gives 1.0, and 1 gives 1.4⁴ = 3.8416.
    const float b = std::clamp(0.8f * factor + 0.6f, 0.6f, 1.4f);
    return b >= 1.0f ? b * b * b * b : b * b;
}

float FactorFromBrightness(float brightness)
{
    if (!(brightness > 0.0f)) return 0.0f;   // no root of a negative or undefined brightness
    // Undoes the two branches of BrightnessFromFactor: fourth root from 1 up, square root below.
    // So 3.8416 gives g = 1.4 and 0.36 gives g = 0.6, before g is mapped back through InverseLerp
    // over 0.6..1.4.
    const float g = brightness >= 1.0f ? std::pow(brightness, 0.25f) : std::sqrt(brightness);
    return Helper::InverseLerp(0.6f, 1.4f, g);
}

}  // namespace RawOptions

namespace {

GUI::CSlider* MakeViewSlider(QWidget* parent, const QString& caption, const QString& stops, float factor,
                             const QString& tip)
{
    auto* slider = new GUI::CSlider(parent, caption, QStringLiteral("-"), QStringLiteral("+"));
    slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    slider->SetTracking(true);
    slider->SetGrooveGradient(stops);
    // The starting factor also becomes the slider's default.
    slider->SetDefaultFromFactor(factor);
    slider->SetFactor(factor, true);
    slider->setToolTip(GUI::ToolTipText(tip));
    return slider;
}

GUI::CPushButton* MakeSwitch(QWidget* parent, const QString& tip)
{
    auto* button = new GUI::CPushButton(parent, false);
    button->setFixedSize(26, 26);
    button->setCheckable(true);
    button->setToolTip(GUI::ToolTipText(tip));
    return button;
}

// Sets the switch to the flag without reporting it, and only when it differs.
void SyncSwitch(GUI::CPushButton* button, bool flag)
{
    if (button->isChecked() != flag) GUI::SetCheckedSilently(button, flag, true);
}

}  // namespace

CRawModuleOptions::CRawModuleOptions(CRawModule* dialog) : GUI::CGlobalSectionFrame(dialog), m_pDialog(dialog)
{
    MakeFixedBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(2);
    ReduceBottomMargin(layout);

    auto* first = new QHBoxLayout;
    layout->addLayout(first);
    first->addSpacing(2);
    // Although hidden, the button is still synced and given its icon by UpdateOptions, so it
    // always mirrors m_bPreviewMode.
    m_pPreviewModeButton = MakeSwitch(this, tr("tooltip Raw Adjust Window Preview Mode"));
    // The preview mode is switched by the program only (every opening turns it on).
    m_pPreviewModeButton->hide();
    m_pSmoothButton = MakeSwitch(this, tr("tooltip Raw Adjust Window Smooth Transform"));
    m_pSmoothButton->setIcon(ThemeIcon("RAWDisplayQuality"));
    first->addWidget(m_pPreviewModeButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    first->addWidget(m_pSmoothButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Program changes go through SyncSwitch without a signal, so only user toggles reach these
    // slots.
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &CRawModuleOptions::OnPreviewModeEnable);
    connect(m_pSmoothButton, &QPushButton::toggled, this, &CRawModuleOptions::OnSmoothTransformEnable);
    first->addSpacing(6);
    // Zoom starts at factor 0.
    m_pZoomSlider = MakeViewSlider(this, tr("Zoom"), QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), 0.0f,
                                   tr("tooltip Raw Adjust Window Zoom"));
    first->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnZoom);

    auto* second = new QHBoxLayout;
    layout->addLayout(second);
    second->addSpacing(2);
    // The default factor 0.5 gives brightness 1.0 through BrightnessFromFactor.
    m_pBrightnessSlider = MakeViewSlider(this, tr("Helligkeit"), QStringLiteral("stop:0 #0f0f0f, stop:1 #efefef"),
                                         0.5f, tr("tooltip Raw Adjust Window Brightness"));
    second->addWidget(m_pBrightnessSlider);
    connect(m_pBrightnessSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnBrightness);
    layout->addSpacing(2);
}

void CRawModuleOptions::OnPreviewModeEnable(bool bState)
{
    m_bPreviewMode = bState;
    // Flags 5 make OnUpdate recalculate the preview and refresh the controls after the zoom reset.
    emit SigResetZoom();
    emit SigUpdate(5);
}

void CRawModuleOptions::OnSmoothTransformEnable(bool bState)
{
    m_bSmoothTransform = bState;
    // Flag 4 refreshes the controls and calls the preview's RequestUpdate without asking for a
    // recalculation.
    emit SigUpdate(4);
}

void CRawModuleOptions::OnZoom()
{
    // EnsurePanels builds the preview after the options, so Image() may still be null here.
    if (CRawModuleImage* image = m_pDialog ? m_pDialog->Image() : nullptr)
        image->SetZoomFromFactor(m_pZoomSlider->GetFactor());
    emit SigUpdate(4);
}

void CRawModuleOptions::OnBrightness()
{
    if (CRawModuleImage* image = m_pDialog ? m_pDialog->Image() : nullptr)
        image->SetBrightness(RawOptions::BrightnessFromFactor(m_pBrightnessSlider->GetFactor()));
    emit SigUpdate(4);
}

// Runs on every OnUpdate pass. It pulls zoom and brightness back from the preview, so the sliders
// follow changes made elsewhere, such as the zoom shortcuts.
void CRawModuleOptions::UpdateOptions()
{
    SyncSwitch(m_pPreviewModeButton, m_bPreviewMode);
    m_pPreviewModeButton->setIcon(ThemeIcon(m_bPreviewMode ? "RAWPreviewMode" : "RAWPreviewMode_off"));
    SyncSwitch(m_pSmoothButton, m_bSmoothTransform);

    const CRawModuleImage* image = m_pDialog ? m_pDialog->Image() : nullptr;
    if (!image) return;
    m_pZoomSlider->SetFactor(image->GetZoomFactor(), true);
    // The zoom slider is disabled whenever the preview reports it cannot zoom.
    m_pZoomSlider->SetEnabled(image->CanZoom());
    m_pBrightnessSlider->SetFactor(RawOptions::FactorFromBrightness(image->GetBrightness()), true);
}
