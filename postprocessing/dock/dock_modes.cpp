// The dock's two modes ("Finalisieren": the assistants a conversion is finished with; "Experte": the filter
// catalogue, the stack with its parameter pages and the information assistant), the corrections group that
// opens the stencil painter and the local-adjustments group that opens the selective painter. Both painters
// belong to the main window and are reached through MainWindowServices.

#include "post_processing_dock.h"

#include "catalogue_lists.h"
#include "presets_dock_services.h"
#include "stack_list_widget.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_collapsible.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Same tooltip frame as the assistant controls: the translated text as a level-four heading,
// followed by an empty paragraph.
QString TipOf(const QString& translated)
{
    return QStringLiteral("<H4><p>") + translated + QStringLiteral("</p></H4><p></p>");
}

// Records a usage id with the main window; it does nothing when no main window service exists.
void ReportUsage(const char* id)
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QString::fromLatin1(id));
}

// Adds 1 to the named statistics counter, skipped when there is no statistics service.
void CountStatistic(const char* name)
{
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QString::fromLatin1(name), 1);
}

// True only when a preset dock service exists and reports its dock as visible. The painters use it
// to guard StopPreviewCalculation and RecalculatePresets.
bool PresetsDockVisible()
{
    PresetsDockServices* presets = PresetsDockServices::instance();
    return presets && presets->isDockVisible();
}

}  // namespace

// ---- Modes ----

void HDRPostProcessingDockWidget::CreateModeButtons()
{
    // The two checkable buttons work as a pair: the mode handlers leave one checked and the other
    // unchecked. Finishing mode starts checked.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pFinishModeButton = new QPushButton(tr("Finalisieren"), this);
    m_pFinishModeButton->setObjectName(QStringLiteral("m_pFinishModeButton"));
    m_pFinishModeButton->setCheckable(true);
    m_pFinishModeButton->setChecked(true);
    m_pFinishModeButton->setFixedHeight(24);
    m_pFinishModeButton->setToolTip(TipOf(tr("tooltip Finalisieren Button")));
    connect(m_pFinishModeButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    row->addWidget(m_pFinishModeButton);

    m_pExpertModeButton = new QPushButton(tr("Experte"), this);
    m_pExpertModeButton->setObjectName(QStringLiteral("m_pExpertModeButton"));
    m_pExpertModeButton->setCheckable(true);
    m_pExpertModeButton->setChecked(false);
    m_pExpertModeButton->setFixedHeight(24);
    m_pExpertModeButton->setToolTip(TipOf(tr("tooltip Expertenmodus Button")));
    connect(m_pExpertModeButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    row->addWidget(m_pExpertModeButton);

    // The row is attached only when the title bar widget has a box layout. Otherwise the buttons
    // are still created and connected but sit in no layout.
    if (QWidget* titleBar = titleBarWidget(); titleBar && titleBar->layout())
        if (auto* box = qobject_cast<QBoxLayout*>(titleBar->layout()))
            box->addLayout(row);
}

// Both mode buttons share this slot and are told apart by sender(). A click on a checkable button
// has already toggled it, so clicking the active button would uncheck it; the slot checks it again
// and unchecks the other, so one mode always stays selected.
void HDRPostProcessingDockWidget::modeButtonClicked()
{
    QObject* from = sender();
    if (from == m_pExpertModeButton) {
        // After the toggle, isChecked is true only if expert mode was off before the click, so a
        // repeated click on the active expert button reports no usage.
        if (m_pExpertModeButton->isChecked())
            ReportUsage("0701_ExpertMode");
        m_pExpertModeButton->setChecked(true);
        m_pFinishModeButton->setChecked(false);
        // The information area is recomputed before the expert groups are shown.
        RecalcExpertInfoArea();
    } else if (from == m_pFinishModeButton) {
        m_pExpertModeButton->setChecked(false);
        m_pFinishModeButton->setChecked(true);
    }
    UpdateModeVisibility();
}

// Programmatic switch to finishing mode, with the same end state as clicking the finishing button.
void HDRPostProcessingDockWidget::finishModeButtonClicked()
{
    m_pExpertModeButton->setChecked(false);
    m_pFinishModeButton->setChecked(true);
    UpdateModeVisibility();
}

// Does nothing until both mode buttons exist. Null group pointers in the table are skipped, so
// groups that were never built stay absent in either mode.
void HDRPostProcessingDockWidget::UpdateModeVisibility()
{
    if (!m_pExpertModeButton || !m_pFinishModeButton)
        return;
    // The groups in the order of the dock's column, each with its visibility in expert and finishing mode.
    // The magnifier and the export buttons keep theirs.
    const struct { QWidget* group; bool expert; bool finish; } groups[] = {
        {m_pToneMappingGroup, false, false},
        {m_pFilterGroup, true, false},
        {m_pGreyConversionGroupBox, false, true},
        {m_pFilmTypGroupBox, false, true},
        {m_pLightEffectGroup, false, false},
        {m_pStructureGroup, false, false},
        {m_pOptimizerGroupBox, false, true},
        {m_pPOIGroup, true, true},
        {m_pInfoGroupBox, true, false},
        {m_pLuminanceBlendGroup, false, true},
        {m_pGrainGroupBox, false, true},
        {m_pColorTonesGroupBox, false, true},
        {m_pStencilGroupBox, false, true},
        {m_pSelectivePainterGroupBox, false, true},
        {m_pWebAnimationGroup, false, false},
        {m_pStackGroup, true, false},
    };
    // In expert mode the parameter pages are shown only when the stack list exists and has at
    // least one row; an empty stack hides them.
    const bool rows = m_pStackList && m_pStackList->count() > 0;
    if (m_pExpertModeButton->isChecked()) {
        for (const auto& g : groups)
            if (g.group)
                g.group->setVisible(g.expert);
        if (m_pParameterPages)
            m_pParameterPages->setVisible(rows);
    }
    // The two branches are independent. If a caller left both buttons checked, this branch runs
    // last and the finishing visibilities win.
    if (m_pFinishModeButton->isChecked()) {
        for (const auto& g : groups)
            if (g.group)
                g.group->setVisible(g.finish);
        if (m_pParameterPages)
            m_pParameterPages->setVisible(false);
    }
}

// Goes through the button's click, so its connected handler does the refiltering; nothing happens
// when the button does not exist.
void HDRPostProcessingDockWidget::ClickActivateAllCategories()
{
    if (m_pFilterAllButton)
        m_pFilterAllButton->click();
}

// ---- Corrections and local adjustments ----

void HDRPostProcessingDockWidget::CreateLocalAdjustmentsGroup()
{
    m_pSelectivePainterGroupBox = new QGroupBox(tr("lokale Anpassungen"), this);
    m_pSelectivePainterGroupBox->setObjectName(QStringLiteral("m_pSelectivePainterGroupBox"));
    // Minimum and maximum are both 254, so the group has a fixed width, like the corrections
    // group.
    m_pSelectivePainterGroupBox->setMinimumWidth(254);
    m_pSelectivePainterGroupBox->setMaximumWidth(254);
    m_pSelectivePainterGroupBox->setToolTip(TipOf(tr("tooltip SelectivePainter")));
    ContentLayout()->addWidget(m_pSelectivePainterGroupBox);
    auto* column = new QVBoxLayout(m_pSelectivePainterGroupBox);
    auto* row = new QHBoxLayout;
    column->addLayout(row);

    // Optimiser toggle, off at start. Any click on it also switches the selective layer on (see
    // its handler).
    m_pSelectivePainterOptimizerButton = new QPushButton(this);
    m_pSelectivePainterOptimizerButton->setObjectName(QStringLiteral("m_pSelectivePainterOptimizerButton"));
    m_pSelectivePainterOptimizerButton->setIcon(QIcon::fromTheme(QStringLiteral("SP_optimize"), QIcon()));
    m_pSelectivePainterOptimizerButton->setFixedSize(22, 22);
    m_pSelectivePainterOptimizerButton->setCheckable(true);
    m_pSelectivePainterOptimizerButton->setChecked(false);
    m_pSelectivePainterOptimizerButton->setToolTip(TipOf(tr("tooltip SelectivePainter Optimizer an/aus")));
    connect(m_pSelectivePainterOptimizerButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterOptimizerButtonClicked);
    row->addWidget(m_pSelectivePainterOptimizerButton);

    m_pSelectivePainterOpenButton = new QPushButton(QIcon::fromTheme(QStringLiteral("SP_open"), QIcon()),
                                                    tr("Lokale Anpassungen öffnen"), this);
    m_pSelectivePainterOpenButton->setObjectName(QStringLiteral("m_pSelectivePainterOpenButton"));
    m_pSelectivePainterOpenButton->setFixedHeight(32);
    m_pSelectivePainterOpenButton->setToolTip(TipOf(tr("tooltip SelectivePainter Öffnen")));
    connect(m_pSelectivePainterOpenButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked);
    row->addWidget(m_pSelectivePainterOpenButton);

    // Active toggle, on at start; the engine's selective-painter flag mirrors it.
    m_pSelectivePainterActiveButton = new QPushButton(this);
    m_pSelectivePainterActiveButton->setObjectName(QStringLiteral("m_pSelectivePainterActiveButton"));
    m_pSelectivePainterActiveButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilView"), QIcon()));
    m_pSelectivePainterActiveButton->setFixedSize(22, 22);
    m_pSelectivePainterActiveButton->setCheckable(true);
    m_pSelectivePainterActiveButton->setChecked(true);
    m_pSelectivePainterActiveButton->setToolTip(TipOf(tr("tooltip SelectivePainter an/aus")));
    connect(m_pSelectivePainterActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked);
    row->addWidget(m_pSelectivePainterActiveButton);

    // Sets the start states again and pushes the active state into the engine, so engine and
    // button agree before the first recalculation.
    m_pSelectivePainterOptimizerButton->setChecked(false);
    m_pSelectivePainterActiveButton->setChecked(true);
    MP_UI_SetSelectivePainterActive(m_pSelectivePainterActiveButton->isChecked() ? 1 : 0);
}

void HDRPostProcessingDockWidget::CreateCorrectionsGroup()
{
    m_pStencilGroupBox = new QGroupBox(tr("Kratzer/Sensorverunreinigungen"), this);
    m_pStencilGroupBox->setObjectName(QStringLiteral("m_pStencilGroupBox"));
    m_pStencilGroupBox->setMinimumWidth(254);
    m_pStencilGroupBox->setMaximumWidth(254);
    m_pStencilGroupBox->setToolTip(TipOf(tr("tooltip Kratzer & Sensorfehler")));
    ContentLayout()->addWidget(m_pStencilGroupBox);
    auto* column = new QVBoxLayout(m_pStencilGroupBox);
    auto* row = new QHBoxLayout;
    column->addLayout(row);

    m_pStencilOpenButton = new QPushButton(tr("Korrekturfenster Öffnen"), this);
    m_pStencilOpenButton->setObjectName(QStringLiteral("m_pStencilOpenButton"));
    m_pStencilOpenButton->setFixedHeight(32);
    m_pStencilOpenButton->setToolTip(TipOf(tr("tooltip Korrekturfenster Öffnen")));
    connect(m_pStencilOpenButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::stencilOpenButtonClicked);
    row->addWidget(m_pStencilOpenButton);

    m_pStencilActiveButton = new QPushButton(this);
    m_pStencilActiveButton->setObjectName(QStringLiteral("m_pStencilActiveButton"));
    m_pStencilActiveButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilView"), QIcon()));
    m_pStencilActiveButton->setFixedSize(22, 22);
    m_pStencilActiveButton->setCheckable(true);
    // The stencil toggle starts checked, but unlike the local-adjustments group this function does
    // not push its state to the engine.
    m_pStencilActiveButton->setChecked(true);
    m_pStencilActiveButton->setToolTip(TipOf(tr("tooltip Stencil an/aus")));
    connect(m_pStencilActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::stencilActiveButtonClicked);
    row->addWidget(m_pStencilActiveButton);
}

// Mirrors the toggle into the engine flag as 1 or 0, then recalculates the chain.
void HDRPostProcessingDockWidget::stencilActiveButtonClicked()
{
    MP_UI_SetStencilActive(m_pStencilActiveButton->isChecked() ? 1 : 0);
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked()
{
    MP_UI_SetSelectivePainterActive(m_pSelectivePainterActiveButton->isChecked() ? 1 : 0);
    ChainChanged(true);
}

// Any click, whether it checks or unchecks the optimiser, switches the selective layer on in both
// the button and the engine before recalculating.
void HDRPostProcessingDockWidget::selectivePainterOptimizerButtonClicked()
{
    m_pSelectivePainterActiveButton->setChecked(true);
    MP_UI_SetSelectivePainterActive(1);
    ChainChanged(true);
}

// Restores the start states without touching the engine flag or recalculating.
void HDRPostProcessingDockWidget::ResetLocalAdjustmentButtons()
{
    m_pSelectivePainterOptimizerButton->setChecked(false);
    m_pSelectivePainterActiveButton->setChecked(true);
}

// First an optional undo point and the statistics. Then the stencil layer is switched off, preview
// mode is forced on and the chain computed, so the painter gets the preview image without
// stencils. After the painter returns, the stencil layer is forced on, and if the painter was
// shown the chain is marked changed and recomputed.
void HDRPostProcessingDockWidget::stencilOpenButtonClicked()
{
    MainWindowServices* main = MainWindowServices::instance();
    OptionsWindowServices* options = OptionsWindowServices::instance();
    if (options && options->autoUndoStencil() && main)
        main->setUndo();
    CountStatistic("m_iStencilWindowOpened");
    ReportUsage("0403_SensorCorrection");

    // The engine flag is saved so the painter's input can be computed with the layer off, then set
    // back to its earlier value before the painter opens.
    const int stencilFlag = MP_UI_GetStencilActive();
    MP_UI_SetStencilActive(0);
    const bool previewWasOn = RuntimeState::IsPreviewMode();
    if (main)
        main->saveZoomState();
    // The painter works on the preview-size image computed without the stencil layer.
    if (!previewWasOn) {
        if (main)
            main->togglePreviewModeButton();
    } else {
        ChainChanged(true);
    }
    // Lets the pending preview toggle and recalculation run before the preview image is fetched
    // and the preset previews stopped.
    QCoreApplication::processEvents();
    if (PresetsDockVisible())
        PresetsDockServices::instance()->StopPreviewCalculation();
    MP_UI_SetStencilActive(stencilFlag);

    bool shown = false;
    if (main) {
        // The size stays 0 by 0 when getPreviewImage does not set it.
        int width = 0;
        int height = 0;
        const unsigned short* image = main->getPreviewImage(&width, &height);
        shown = main->showStencilPainter(image, width, height);
    }
    // Whatever the state before, the stencil layer is on after the painter closes, in both the
    // button and the engine.
    m_pStencilActiveButton->setChecked(true);
    MP_UI_SetStencilActive(1);
    if (shown) {
        MarkChainChanged(true);
        // If preview mode was switched on above, toggling it back also recomputes the chain; if
        // preview mode was already on, the chain is recomputed directly.
        if (RuntimeState::IsPreviewMode() != previewWasOn) {
            if (main)
                main->togglePreviewModeButton();
        } else {
            RecalculateChain();
        }
    }
    // The zoom saved before the preview switch is restored whether or not the painter was shown.
    if (main)
        main->restoreZoomState();
    if (PresetsDockVisible())
        PresetsDockServices::instance()->RecalculatePresets(true);
}

// Same shape as the stencil painter, except that both the selective and the stencil layers are
// switched off and preview mode is forced off, so the painter works on the full-size image. The
// selective flag is restored before the painter opens; the stencil flag is restored after it.
void HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked()
{
    MainWindowServices* main = MainWindowServices::instance();
    OptionsWindowServices* options = OptionsWindowServices::instance();
    if (options && options->autoUndoSelectivePaint() && main)
        main->setUndo();
    CountStatistic("m_iSelectivePaintWindowOpened");
    ReportUsage("0402_SelectivePainter");

    const int selectiveFlag = MP_UI_GetSelectivePainterActive();
    MP_UI_SetSelectivePainterActive(0);
    const int stencilFlag = MP_UI_GetStencilActive();
    MP_UI_SetStencilActive(0);
    const bool previewWasOn = RuntimeState::IsPreviewMode();
    if (main)
        main->saveZoomState();
    // The painter works on the full-size image computed without both layers.
    if (previewWasOn) {
        if (main)
            main->togglePreviewModeButton();
    } else {
        ChainChanged(true);
    }
    QCoreApplication::processEvents();
    if (PresetsDockVisible())
        PresetsDockServices::instance()->StopPreviewCalculation();
    MP_UI_SetSelectivePainterActive(selectiveFlag);

    // False without a main window service, which also skips the chain update below.
    const bool shown = main && main->showSelectivePainter();
    MP_UI_SetStencilActive(stencilFlag);
    m_pSelectivePainterActiveButton->setChecked(true);
    // After the painter the selective layer is on, whatever its earlier state.
    MP_UI_SetSelectivePainterActive(1);
    if (shown) {
        MarkChainChanged(true);
        if (RuntimeState::IsPreviewMode() != previewWasOn) {
            if (main)
                main->togglePreviewModeButton();
        } else {
            RecalculateChain();
        }
    }
    if (main)
        main->restoreZoomState();
    if (PresetsDockVisible())
        PresetsDockServices::instance()->RecalculatePresets(true);
}
