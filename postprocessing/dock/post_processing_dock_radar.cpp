// The dock's magnifier, point of interest and light effect.

#include "post_processing_dock.h"

#include "common/compare_data.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/style_sheet.h"
#include "position_picker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Builds and drives the dock's magnifier, point of interest and light effect groups. The magnifier
// draws into a local ARGB buffer through two renderer function pointers kept in the variables
// below, which SetRadarRenderers installs; while they are null the label shows a flat fill. Its
// centre, last position, mode and lock are dock members shared by UpdateRadar, the label click and
// the lock shortcut. The point of interest and light effect controls push their state to the
// engine through MP_UI_ calls on each change. Depending on the control, they then request a
// recalculation with ChainChanged or advance the assistant.
RadarDrawRenderer g_radarDraw = nullptr;
RadarClearRenderer g_radarClear = nullptr;

// The picture shown while the view rendering has not installed its routines.
constexpr unsigned int kRadarBlank = 0xFF2E2E2Eu;

// Wraps a magnifier buffer as a pixmap on the label; the buffer can go afterwards.
void ShowRadarBuffer(QLabel* label, const std::vector<unsigned int>& buffer)
{
    // The image wraps the vector's memory without copying, as ARGB32 rows of kRadarWidth pixels at
    // four bytes each. The pixmap must therefore be made while the buffer lives, and for that
    // reason the fallback deep-copies the image first.
    const QImage image(reinterpret_cast<const uchar*>(buffer.data()), HDRPostProcessingDockWidget::kRadarWidth,
                       HDRPostProcessingDockWidget::kRadarHeight, HDRPostProcessingDockWidget::kRadarWidth * 4,
                       QImage::Format_ARGB32);
    QPixmap pixmap;
    if (MainWindowServices* main = MainWindowServices::instance())
        pixmap = main->CreatePixmapThreadSafe(image);
    else
        pixmap = QPixmap::fromImage(image.copy());
    label->setPixmap(pixmap);
}

// Common slider factory for this file: percent unit, the same fixed settings for every slider
// built here, and a key repeat interval of 400.
HDRSlider* MakeSlider(QWidget* parent, const QString& caption, const QString& low, const QString& high, int minimum,
                      int maximum, const QString& gradient)
{
    auto* slider = new HDRSlider(parent, caption, low, high, QStringLiteral("%"), minimum, maximum, 10, 1, false,
                                 gradient, false);
    slider->SetKeyRepeatInterval(400.0);
    return slider;
}

}  // namespace

// Installs the draw and clear routines. Either may be null, in which case UpdateRadar or
// ResetRadarDisplay show only the flat fill.
void SetRadarRenderers(RadarDrawRenderer draw, RadarClearRenderer clear)
{
    g_radarDraw = draw;
    g_radarClear = clear;
}

// Base handling runs first, then clicked() fires on any mouse press, which the dock uses to switch
// the magnifier mode.
void _QRadarLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    emit clicked();
}

// ---- Magnifier ----------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::CreateRadarGroup()
{
    // A collapsible group rather than a group box, fixed at the same 254-pixel width as the other
    // groups.
    m_pRadarGroup = new HDRCollapsible(ContentWidget());
    m_pRadarGroup->SetTitle(tr("Lupe"));
    m_pRadarGroup->setFixedWidth(254);
    m_pRadarGroup->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    ContentLayout()->addWidget(m_pRadarGroup);

    m_pRadarWindowButton = new QPushButton(QStringLiteral(" ") + tr("RadarWindow Button"), m_pRadarGroup);
    m_pRadarWindowButton->setIcon(QIcon::fromTheme(QStringLiteral("RadarCompareWindow")));
    m_pRadarWindowButton->setFixedHeight(24);
    m_pRadarWindowButton->setToolTip(GUI::ToolTipText(tr("Tooltip RadarWindow Button")));
    m_pRadarGroup->AddWidget(m_pRadarWindowButton, true, true);
    connect(m_pRadarWindowButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::RadarWindowButtonClicked);

    auto* spacer = new QLabel(m_pRadarGroup);
    spacer->setFixedHeight(5);
    m_pRadarGroup->AddWidget(spacer, true, true);

    // The label is sized exactly to the buffer dimensions, so each pixmap fills it without
    // scaling.
    m_pRadarLabel = new _QRadarLabel(m_pRadarGroup);
    m_pRadarLabel->setFixedSize(kRadarWidth, kRadarHeight);
    m_pRadarGroup->AddWidget(m_pRadarLabel, true, true);
    connect(m_pRadarLabel, &_QRadarLabel::clicked, this, &HDRPostProcessingDockWidget::RadarLabelClicked);
    // Until the main window names the lock shortcut.
    SetRadarToolTip(QString());
}

// Coordinates are scaled by the load scale factor and clamped to 0..1 before they become the
// centre. For example, with factor 2, x 0.3 gives 0.6, and x 0.7 gives 1.4, clamped to 1.0. A
// locked magnifier, an x below 0 or a y at or below 0 keeps the old centre; the label click uses
// this to redraw without moving. The raw values are still stored as the last position for
// OnRadarLock.
void HDRPostProcessingDockWidget::UpdateRadar(float x, float y)
{
    if (!m_bRadarLocked && x >= 0.0f && y > 0.0f) {
        const float f = static_cast<float>(MP_UI_GetLoadScaleFactor());
        m_fRadarX = std::clamp(x * f, 0.0f, 1.0f);
        m_fRadarY = std::clamp(y * f, 0.0f, 1.0f);
    }
    m_fRadarLastX = x;
    m_fRadarLastY = y;

    MainWindowServices* main = MainWindowServices::instance();
    if (!main || !m_pRadarLabel)
        return;
    int sourceWidth = 0, sourceHeight = 0, processedWidth = 0, processedHeight = 0;
    const unsigned short* source = main->getResultImage(&sourceWidth, &sourceHeight);
    const unsigned short* processed = main->getPreviewImage(&processedWidth, &processedHeight);
    // The renderer reads both images with one size: a pair that does not match keeps the old picture.
    if (!source || !processed || sourceWidth != processedWidth || sourceHeight != processedHeight)
        return;

    // Each redraw starts from a fresh buffer filled with the blank colour, so without a draw
    // routine the label shows a flat fill.
    std::vector<unsigned int> buffer(size_t(kRadarWidth) * kRadarHeight, kRadarBlank);
    if (g_radarDraw)
        g_radarDraw(buffer.data(), kRadarWidth, kRadarHeight, kRadarWidth, m_fRadarX, m_fRadarY, sourceWidth,
                    sourceHeight, source, processed, m_iRadarMode, m_bRadarLocked ? 1 : 0);
    ShowRadarBuffer(m_pRadarLabel, buffer);
}

// Only resets state: centre and last position go to the middle, mode to 0, lock off. The label
// keeps its picture until UpdateRadar or ResetRadarDisplay runs.
void HDRPostProcessingDockWidget::ResetRadar()
{
    m_fRadarX = m_fRadarY = 0.5f;
    m_fRadarLastX = m_fRadarLastY = 0.5f;
    m_iRadarMode = 0;
    m_bRadarLocked = false;
}

void HDRPostProcessingDockWidget::ResetRadarDisplay()
{
    if (!m_pRadarLabel)
        return;
    // When installed, the clear routine paints over the blank fill; otherwise the blank fill is
    // what gets shown.
    std::vector<unsigned int> buffer(size_t(kRadarWidth) * kRadarHeight, kRadarBlank);
    if (g_radarClear)
        g_radarClear(buffer.data(), kRadarWidth, kRadarHeight, kRadarWidth);
    ShowRadarBuffer(m_pRadarLabel, buffer);
}

void HDRPostProcessingDockWidget::SetRadarToolTip(const QString& keyText)
{
    if (!m_pRadarGroup)
        return;
    QString text = tr("tooltip Radar groupBox");
    if (text.contains(QLatin1String("%1")))   // an untranslated key has no place for the shortcut
        text = text.arg(keyText);
    m_pRadarGroup->setToolTip(GUI::ToolTipText(text));
    m_pRadarGroup->MoveToolTip();
}

void HDRPostProcessingDockWidget::RadarLabelClicked()
{
    // Flips the mode between 0 and 1 and redraws; the negative coordinates leave the centre where
    // it was.
    m_iRadarMode = 1 - m_iRadarMode;
    UpdateRadar(-1.0f, -1.0f);
}

// Runs only while the dock is visible and the mouse is over the preview, so the shortcut does
// nothing elsewhere. Redrawing with the last position means that unlocking moves the centre
// straight to where the mouse last was.
void HDRPostProcessingDockWidget::OnRadarLock()
{
    MainWindowServices* main = MainWindowServices::instance();
    if (!isVisible() || !main || !main->isMouseOverPreviewLabel())
        return;
    m_bRadarLocked = !m_bRadarLocked;
    UpdateRadar(m_fRadarLastX, m_fRadarLastY);
}

void HDRPostProcessingDockWidget::RadarWindowButtonClicked()
{
    MainWindowServices* main = MainWindowServices::instance();
    if (!main)
        return;
    // Unlike UpdateRadar, this requires no size match: both image pointers and their sizes are
    // passed as returned, and the view starts centred.
    SSRCompareData request;
    request.pOriginal = main->getResultImage(&request.iOriginalWidth, &request.iOriginalHeight);
    request.pProcessed = main->getPreviewImage(&request.iProcessedWidth, &request.iProcessedHeight);
    main->AddUsage(QStringLiteral("0210_RadarCompareWindow"));
    // The title buffer lives until the modal window has closed.
    const std::u16string title = tr("Vergleichsansicht").toStdU16String();
    request.pTitle = title.c_str();
    request.fStartCentreX = 0.5f;
    request.fStartCentreY = 0.5f;
    main->execCompareWindow(request);
}

// ---- Point of interest --------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::CreatePointOfInterestGroup()
{
    m_pPOIGroup = new QGroupBox(tr("Point of Interest"), ContentWidget());
    m_pPOIGroup->setFixedWidth(254);
    m_pPOIGroup->setToolTip(GUI::ToolTipText(tr("tooltip Point of Interest")));
    ContentLayout()->addWidget(m_pPOIGroup);
    auto* layout = new QVBoxLayout(m_pPOIGroup);

    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    // Disabled at first because the picker and size start at their defaults; UpdatePointOfInterest
    // enables it once either moves.
    m_pPOIResetButton = new QPushButton(m_pPOIGroup);
    m_pPOIResetButton->setIcon(QIcon::fromTheme(QStringLiteral("POIReset")));
    m_pPOIResetButton->setFixedSize(18, 18);
    m_pPOIResetButton->setEnabled(false);
    m_pPOIResetButton->setToolTip(GUI::ToolTipText(tr("Tooltip POIResetButton")));
    row->addWidget(m_pPOIResetButton);
    connect(m_pPOIResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::POIResetButtonClicked);

    m_pPOIButton = new QPushButton(QStringLiteral("  ") + tr("Point of Interest aktivieren"), m_pPOIGroup);
    m_pPOIButton->setIcon(QIcon::fromTheme(QStringLiteral("PointOfInterest")));
    m_pPOIButton->setCheckable(true);
    m_pPOIButton->setFixedHeight(26);
    m_pPOIButton->setToolTip(GUI::ToolTipText(tr("tooltip Point of Interest aktivieren")));
    row->addWidget(m_pPOIButton);
    connect(m_pPOIButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::POIButtonClicked);

    // Checked by default. IsPointOfInterestRemovedOnSave reports its state, and
    // ResetPointOfInterest checks it again.
    m_pPOIOnSaveRemoveButton = new QPushButton(m_pPOIGroup);
    m_pPOIOnSaveRemoveButton->setIcon(QIcon::fromTheme(QStringLiteral("POIOnSaveRemove")));
    m_pPOIOnSaveRemoveButton->setFixedSize(22, 22);
    m_pPOIOnSaveRemoveButton->setCheckable(true);
    m_pPOIOnSaveRemoveButton->setChecked(true);
    m_pPOIOnSaveRemoveButton->setToolTip(GUI::ToolTipText(tr("Tooltip POIOnSaveRemove Button")));
    row->addWidget(m_pPOIOnSaveRemoveButton);

    // Size runs from 10 to 200 percent with a relative default of 0.475, which
    // UpdatePointOfInterest compares against.
    m_pPOISizeSlider = MakeSlider(m_pPOIGroup, tr("Größe"), QStringLiteral("-"), QStringLiteral("+"), 10, 200,
                                  QStringLiteral("stop:0.0 #3f3f3f, stop:1.0 #bfbfbf"));
    m_pPOISizeSlider->SetDefaultValueRel(0.475f);
    m_pPOISizeSlider->ResetToDefault();
    m_pPOISizeSlider->setToolTip(GUI::ToolTipText(tr("tooltip POISize Slider")));
    layout->addWidget(m_pPOISizeSlider);
    connect(m_pPOISizeSlider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::POISliderChanged);

    m_pPOIPicker = new HDRPositionPicker(0, tr("Position"), m_pPOIGroup, 0);
    m_pPOIPicker->setFixedWidth(230);
    m_pPOIPicker->SetMarkerStyle(0);
    m_pPOIPicker->SetPoint(0.5f, 0.5f, 0);
    m_pPOIPicker->SetSpinBoxesVisible(false);
    m_pPOIPicker->LoadPoints(true);
    m_pPOIPicker->setToolTip(GUI::ToolTipText(tr("tooltip POI Position")));
    layout->addWidget(m_pPOIPicker);
    connect(m_pPOIPicker, &HDRPositionPicker::valueUpdated, this, &HDRPostProcessingDockWidget::POIPositionChanged);

    // Pushes the initial off state to the engine and hides the picker and slider before the group
    // is first shown.
    UpdatePointOfInterest();
}

// The null checks make both queries return false before the group has been built.
bool HDRPostProcessingDockWidget::IsPointOfInterestOn() const
{
    return m_pPOIButton && m_pPOIButton->isChecked();
}

bool HDRPostProcessingDockWidget::IsPointOfInterestRemovedOnSave() const
{
    return m_pPOIOnSaveRemoveButton && m_pPOIOnSaveRemoveButton->isChecked();
}

// Sends on/off, position and relative size to the engine on every call, also while off. The reset
// button tracks distance from the defaults, not the on state: with size at its default and the
// point at 0.5, 0.5 it is disabled, while x at 0.51 enables it.
void HDRPostProcessingDockWidget::UpdatePointOfInterest()
{
    const bool on = IsPointOfInterestOn();
    m_pPOIPicker->setVisible(on);
    m_pPOISizeSlider->setVisible(on);
    float x = 0.5f, y = 0.5f;
    m_pPOIPicker->GetPoint(&x, &y, 0);
    const float size = m_pPOISizeSlider->GetValueRel();
    MP_UI_SetPointOfInterest(on ? 1 : 0, x, y, size);
    const bool moved = std::fabs(size - m_pPOISizeSlider->GetDefaultValueRel()) > 0.001f ||
                       std::fabs(x - 0.5f) > 0.001f || std::fabs(y - 0.5f) > 0.001f;
    m_pPOIResetButton->setEnabled(moved);
}

void HDRPostProcessingDockWidget::ScrollPreviewToPointOfInterest()
{
    float x = 0.5f, y = 0.5f;
    m_pPOIPicker->GetPoint(&x, &y, 0);
    if (MainWindowServices* main = MainWindowServices::instance())
        main->scrollToPoint(x, y);
}

void HDRPostProcessingDockWidget::POIButtonClicked()
{
    // The engine state is pushed first, so either recalculation path sees the new on state.
    UpdatePointOfInterest();
    const bool on = IsPointOfInterestOn();
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    MainWindowServices* main = MainWindowServices::instance();
    // When switching on in preview mode with the auto full-size option set, leaving preview mode
    // replaces the ChainChanged call; every other case, including switching off, recalculates
    // directly.
    if (on && options && options->autoPoiFullsize() && RuntimeState::IsPreviewMode()) {
        // Leaving preview mode recalculates at full size by itself.
        if (main)
            main->togglePreviewModeButton();
    } else {
        ChainChanged(true);
    }
    // Only switching on logs usage and scrolls the preview to the point.
    if (on) {
        if (main)
            main->AddUsage(QStringLiteral("0408_PointOfInterest"));
        ScrollPreviewToPointOfInterest();
    }
}

// A position change recalculates and scrolls to the new point; a size change below only
// recalculates.
void HDRPostProcessingDockWidget::POIPositionChanged()
{
    UpdatePointOfInterest();
    ChainChanged(true);
    ScrollPreviewToPointOfInterest();
}

void HDRPostProcessingDockWidget::POISliderChanged()
{
    UpdatePointOfInterest();
    ChainChanged(true);
}

// Restores the defaults and turns the point off but starts no recalculation; the callers decide
// that.
void HDRPostProcessingDockWidget::ResetPointOfInterest()
{
    m_pPOIButton->setChecked(false);
    m_pPOIPicker->LoadPoints(true);
    m_pPOISizeSlider->ResetToDefault();
    m_pPOIOnSaveRemoveButton->setChecked(true);
    UpdatePointOfInterest();
}

void HDRPostProcessingDockWidget::POIResetButtonClicked()
{
    // The on state must be read before the reset turns it off; recalculation runs only when the
    // point had been on.
    const bool wasOn = IsPointOfInterestOn();
    ResetPointOfInterest();
    if (wasOn)
        ChainChanged(true);
}

// With recalculate false, ChainChanged is skipped and the engine only receives the new state.
void HDRPostProcessingDockWidget::DisablePointOfInterest(bool recalculate)
{
    m_pPOIButton->setChecked(false);
    UpdatePointOfInterest();
    if (recalculate)
        ChainChanged(true);
}

void HDRPostProcessingDockWidget::EnablePointOfInterest(bool recalculate)
{
    m_pPOIButton->setChecked(true);
    UpdatePointOfInterest();
    if (recalculate)
        ChainChanged(true);
}

void HDRPostProcessingDockWidget::UpdatePoiPreview()
{
    if (m_pPOIPicker)
        m_pPOIPicker->UpdatePreview();
}

// ---- Light effect -------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::CreateLightEffectGroup()
{
    m_pLightEffectGroup = new QGroupBox(tr("Lichtwirkung"), ContentWidget());
    m_pLightEffectGroup->setFixedWidth(254);
    m_pLightEffectGroup->setToolTip(GUI::ToolTipText(tr("tooltip Lichtwirkung im Tonemapping")));
    ContentLayout()->addWidget(m_pLightEffectGroup);
    auto* layout = new QVBoxLayout(m_pLightEffectGroup);
    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    // QT_TR_NOOP only marks the strings for translation extraction; tr() translates them when each
    // button is built.
    const char* const texts[3] = {QT_TR_NOOP("Tageslicht"), QT_TR_NOOP("Dämmerung"), QT_TR_NOOP("Nacht")};
    const char* const tips[3] = {QT_TR_NOOP("tooltip Lichtwirkung Tageslicht"),
                                 QT_TR_NOOP("tooltip Lichtwirkung Dämmerung"), QT_TR_NOOP("tooltip Lichtwirkung Nacht")};
    // The first button starts checked. The buttons are independent checkables, so
    // tonemappingMultipleButtonClicked is what keeps exactly one checked.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(tr(texts[i]), m_pLightEffectGroup);
        button->setCheckable(true);
        button->setFixedHeight(20);
        button->setChecked(i == 0);
        button->setToolTip(GUI::ToolTipText(tr(tips[i])));
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked);
        m_pLightEffectButtons[i] = button;
    }
    m_pTMEdgeProtectSlider = MakeSlider(m_pLightEffectGroup, tr("Detailschutz"), QStringLiteral("-"),
                                        QStringLiteral("+"), 0, 100, QStringLiteral("stop:0 #7f7f7f, stop:1 #2f2f2f"));
    m_pTMEdgeProtectSlider->SetDefaultValueRel(0.0f);
    m_pTMEdgeProtectSlider->ResetToDefault();
    m_pTMEdgeProtectSlider->setToolTip(GUI::ToolTipText(tr("tooltip TM Detailschutz Slider")));
    layout->addWidget(m_pTMEdgeProtectSlider);
    connect(m_pTMEdgeProtectSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked);

    // Sends the first button's mode and the edge-protect default of 0 to the engine before both
    // the slider and the whole group are hidden.
    ApplyLightEffect();
    MP_UI_SetTMEdgeProtect(m_pTMEdgeProtectSlider->GetValueRel());
    m_pTMEdgeProtectSlider->hide();
    m_pLightEffectGroup->hide();
}

void HDRPostProcessingDockWidget::ApplyLightEffect()
{
    // Sends the index of each checked button: one checked button gives a single call, none sends
    // no mode, and if several were checked the last one wins.
    for (int mode = 0; mode < 3; ++mode)
        if (m_pLightEffectButtons[mode]->isChecked())
            MP_UI_SetTonemappingMultipleMode(mode);
}

void HDRPostProcessingDockWidget::SyncLightEffectButtons()
{
    const int mode = MP_UI_GetTonemappingMultipleMode();
    // Engine modes other than 1 and 2 check the first button: mode 2 checks the third, while mode
    // 7 or -1 checks the first.
    const int checked = mode == 1 || mode == 2 ? mode : 0;
    for (int i = 0; i < 3; ++i)
        m_pLightEffectButtons[i]->setChecked(i == checked);
}

void HDRPostProcessingDockWidget::ResetLightEffect()
{
    // The engine mode is reset even if the group was never built, because the null check comes
    // after it.
    MP_UI_SetTonemappingMultipleMode(0);
    if (!m_pTMEdgeProtectSlider) return;
    m_pTMEdgeProtectSlider->ResetToDefault();
    SyncLightEffectButtons();
    MP_UI_SetTMEdgeProtect(m_pTMEdgeProtectSlider->GetValueRel());
}

void HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked()
{
    QObject* from = sender();
    // Ignores calls whose sender is not one of the three buttons, such as a direct call with no
    // sender.
    if (std::find(std::begin(m_pLightEffectButtons), std::end(m_pLightEffectButtons), from) ==
        std::end(m_pLightEffectButtons))
        return;
    const int old = MP_UI_GetTonemappingMultipleMode();
    // A click toggles a checkable button, so re-checking only the sender keeps exactly one
    // checked, even when the user clicks the already checked one.
    for (QPushButton* button : m_pLightEffectButtons)
        button->setChecked(button == from);
    ApplyLightEffect();
    // The assistant advances only on a real mode change; clicking the active button changes
    // nothing.
    if (MP_UI_GetTonemappingMultipleMode() != old)
        AssistantChangeStep();
}

// Unlike the light effect buttons, the edge-protect slider triggers a full recalculation.
void HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked()
{
    MP_UI_SetTMEdgeProtect(m_pTMEdgeProtectSlider->GetValueRel());
    ChainChanged(true);
}
