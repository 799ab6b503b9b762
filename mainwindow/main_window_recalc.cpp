// The slots that turn a change into a recalculation: which of the two steps runs (the series' source step
// and the chain step), at which size and into which buffer, under a progress scope with the preset
// previews paused; and the hand-over of the result to the preview, the histogram, the compare dock, the
// radar, the geometry painter and the preset tiles. Everything runs synchronously on the GUI thread.

#include "hdr_main_window.h"
#include "preset_preview_pause.h"
#include "work_dock_interfaces.h"

#include "common/message_answer_hook.h"
#include "common/raw_load_options.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure_series.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_preset_group_box.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "views/compare/compare_dock.h"
#include "views/geometry/geometry_painter.h"
#include "views/preview/image_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

#include <cstdio>

namespace {

// The progress step the RAW development reports on, here and in the series.
constexpr int kRawDevelopmentStep = 22;

}  // namespace

// The cast gives null when the dock is missing or does not implement the interface, so every
// caller tests the result.
IHdrOperatorDock* HDRMainWindow::hdrOperatorDock() const { return dynamic_cast<IHdrOperatorDock*>(m_pHDROperatorDock); }

IExposureDock* HDRMainWindow::exposureDock() const { return dynamic_cast<IExposureDock*>(m_pExposureSeriesDock); }

bool HDRMainWindow::isExposureDockShown() const { return m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible(); }

// Chooses the preview buffer or the full image by the runtime preview mode, and clamps negative
// sizes to 0. Without a series it returns null and 0 by 0. Either out pointer may be null.
unsigned short* HDRMainWindow::currentSeriesImage(int* width, int* height) const
{
    int w = 0, h = 0;
    unsigned short* buffer = nullptr;
    if (CExposureSeries* series = m_pExposureSeries) {
        const bool preview = RuntimeState::IsPreviewMode();
        buffer = preview ? series->m_pPreview : series->m_pImage;
        w = std::max(0, preview ? series->m_iPreviewWidth : series->m_iWidth);
        h = std::max(0, preview ? series->m_iPreviewHeight : series->m_iHeight);
    }
    if (width) *width = w;
    if (height) *height = h;
    return buffer;
}

// The delay is handed to each progress scope as it is built.
int HDRMainWindow::getProgressDelay() const
{
    if (!m_pExposureSeries) return 0;
    int width = 0, height = 0;
    currentSeriesImage(&width, &height);
    const double megapixels = double(unsigned(width)) * double(unsigned(height)) / 1000000.0;
    // Small images get the delay, large ones none. For example, 2000 by 1500 is 3.0 megapixels: a
    // preview size setting of 4 gives 500, while a setting of 2 gives 0.
    return double(MP_UI_GetPreviewSize()) >= megapixels ? 500 : 0;
}

QList<int> HDRMainWindow::ChainRunSteps(bool denoiseCorrection, bool optimizerActive)
{
    // Step 5 is always present, and 12 and 13 are added only when their options are on. With both
    // on the list is {5, 12, 13}; with neither it is {5}.
    QList<int> steps{5};
    if (denoiseCorrection) steps.append(12);
    if (optimizerActive) steps.append(13);
    return steps;
}

std::unique_ptr<HDRProgressThread> HDRMainWindow::announceChainRun()
{
    const bool denoise = m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->IsOptimizerDenoiseActive();
    const bool optimizer = m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->IsOptimizerActive();
    const QList<int> steps = ChainRunSteps(denoise, optimizer);
    // The scope is sized to the number of registered steps. It stays open for as long as the
    // caller keeps the returned pointer, so callers hold it across the chain run.
    auto scope = std::make_unique<HDRProgressThread>(int(steps.size()), int(getProgressDelay()));
    for (int step : steps) HDRProgressThread::RegisterStep(step, false);
    HDRProgressThread::PostMessage(5, tr("Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
    return scope;
}

bool HDRMainWindow::runChain(CPostProcessing* chain, const unsigned short* image, int width, int height,
                             QSize requested, bool thumbnail)
{
    // Requires m_pExposureSeries to be set. Process is always given the series' full size, even
    // when the source buffer is the preview or the request is a thumbnail.
    chain->SetSourceSeries(m_pExposureSeries);
    // Without memory for the work buffer the message is already shown; nothing stale may be shown after it.
    if (!CPostProcessing::PrepareSource(image, QSize(width, height), requested, thumbnail)) return false;
    chain->Process(m_pExposureSeries->m_iWidth, m_pExposureSeries->m_iHeight, thumbnail);
    return true;
}

QSize HDRMainWindow::histogramLabelSize() const
{
    if (m_pHistogramDock && m_pHistogramDock->Picture()) return m_pHistogramDock->Picture()->size();
    // The size (-1, -1) is passed straight on to renderHistogram when there is no histogram
    // picture.
    return QSize(-1, -1);
}

void HDRMainWindow::showChainResult()
{
    // A null pixmap leaves the preview as it is, but the histogram is rendered anyway.
    const QPixmap pixmap = CPostProcessing::GetResultPixmap(true, false);
    if (!pixmap.isNull() && m_pImagePreview) m_pImagePreview->setImage(pixmap);
    const QSize label = histogramLabelSize();
    renderHistogram(nullptr, true, label.width(), label.height(), true);
}

void HDRMainWindow::runSourceStep(bool force, int delay, bool clearSnapshot)
{
    // The scope covers only this step and ends when the function returns. With clearSnapshot set,
    // HasStateChanged(true) runs before the source step.
    HDRProgressThread scope(1, delay);
    if (clearSnapshot) m_pExposureSeries->HasStateChanged(true);
    m_pExposureSeries->CalcHDR(force);
}

void HDRMainWindow::updateCurrentPostProcessing()
{
    // The pause is created before the guard, so previews are paused on every way out, the early
    // return included.
    CPresetPreviewPause pause(m_pPresetsDockWidget);
    int width = 0, height = 0;
    const unsigned short* image = currentSeriesImage(&width, &height);
    CPostProcessing* chain = m_pPostProcessing;
    if (!chain || !m_pExposureSeries || !image || !m_pImagePreview) return;

    updateDockWidgets(4);
    HDRPresetGroupBox* tile = m_pPresetsDockWidget ? m_pPresetsDockWidget->GetSelectedPresetBox() : nullptr;

    // Outside real-time mode nothing is computed. The refresh button is enabled, the tile's reset
    // and save buttons are enabled unless the tile has changed, and the function returns.
    if (!RuntimeState::IsRealTimeMode()) {
        m_pImagePreview->setRefreshEnabled(true);
        if (tile && !chain->IsTileChanged()) {
            tile->SetResetEnabled(true);
            if (tile->SaveButton()) tile->SetSaveEnabled(true);
        }
        return;
    }

    // The tile thumbnail is computed only while no slider is being dragged, so dragging
    // recalculates just the full image.
    if (MP_UI_GetSliderDragging() == 0 && tile) {
        if (chain->IsChanged() || chain->IsForcedRecalculation()) {
            if (runChain(chain, image, width, height, tile->GetImageSize(), true)) tile->UpdatePreview();
        }
        if (chain->IsChanged() && !chain->IsTileChanged()) {
            tile->SetResetEnabled(true);
            if (tile->SaveButton()) tile->SetSaveEnabled(true);
        }
    }

    // The full-size run gets its own progress scope, announced after any tile run has finished.
    if (chain->IsChanged() || chain->IsForcedRecalculation()) {
        std::unique_ptr<HDRProgressThread> scope = announceChainRun();
        if (runChain(chain, image, width, height, QSize(width, height), false)) showChainResult();
    }

    refreshCompareDock();
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->UpdateRadar(-1.0f, -1.0f);
    if (m_pGeometryPainter) m_pGeometryPainter->Refresh();
    // The tile-changed flag is cleared at the end of every real-time pass that gets past the
    // guard.
    chain->SetTileChanged(false);
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool bPreview)
{
    CPresetPreviewPause pause(m_pPresetsDockWidget);
    if (chain && m_pExposureSeries && m_pImagePreview) {
        int width = 0, height = 0;
        const unsigned short* image = currentSeriesImage(&width, &height);
        // A preview request always takes the series' preview buffer, whatever the runtime preview
        // mode is.
        if (bPreview) {
            image = m_pExposureSeries->m_pPreview;
            width = std::max(0, m_pExposureSeries->m_iPreviewWidth);
            height = std::max(0, m_pExposureSeries->m_iPreviewHeight);
        }
        if (image) {
            const bool forced = chain->IsForcedRecalculation();
            // A tile request may arrive while the dock rebuilds its tiles: without a tile there is no preview
            // to draw, so the tile step is left out.
            if ((bPreview || forced) && tile) {
                if (runChain(chain, image, width, height, tile->GetImageSize(), true)) tile->UpdatePreview();
            }
            // A forced request does everything below even for a preview. An unforced preview
            // request only refreshes the tile.
            if (!bPreview || forced) {
                if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->SetExpertModeTitle(chain);
                // The full run and display happen only for a different chain or a forced request.
                // Re-selecting the current chain only updates the bookkeeping below.
                if (chain != m_pPostProcessing || forced) {
                    if (runChain(chain, image, width, height, QSize(width, height), bPreview)) {
                        const QPixmap pixmap = CPostProcessing::GetResultPixmap(true, bPreview);
                        if (!pixmap.isNull()) m_pImagePreview->setImage(pixmap);
                        const QSize label = histogramLabelSize();
                        renderHistogram(nullptr, true, label.width(), label.height(), true);
                    }
                }
                if (m_pPresetsDockWidget) m_pPresetsDockWidget->resetCalculatedStates();
                if (tile) {
                    if (m_pPresetsDockWidget)
                        for (HDRPresetGroupBox* other : m_pPresetsDockWidget->PresetGroupBoxes()) other->m_bApplied = false;
                    tile->m_bApplied = true;
                }
                // The chain given here becomes the current one, which later calls compare against.
                m_pPostProcessing = chain;
            }
            refreshCompareDock();
            if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->UpdateRadar(-1.0f, -1.0f);
            // In fit state the preview is set again from a non-preview result, since the run above
            // may have produced a preview-sized result.
            if (!bPreview && m_pImagePreview->isFitState()) {
                const QPixmap pixmap = CPostProcessing::GetResultPixmap(true, false);
                if (!pixmap.isNull()) m_pImagePreview->setImage(pixmap);
            }
            // The forced flag is cleared only on paths where an image was found. Without one it
            // stays set for the next call.
            chain->SetForcedRecalculation(false);
        }
    }
    // Runs on every path, including those without a chain, series or image.
    if (IExposureDock* dock = exposureDock()) dock->resetLabelHighlights();
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile)
{
    CPresetPreviewPause pause(m_pPresetsDockWidget);
    updateDockWidgets(3);
    if (m_pImagePreview) m_pImagePreview->setRefreshEnabled(false);
    if (!chain) return;
    std::unique_ptr<HDRProgressThread> scope = announceChainRun();
    // Outside real-time mode the chain is forced, so the inner call performs the tile step, when a
    // tile is given, and the full run even for the current chain.
    if (!RuntimeState::IsRealTimeMode()) chain->SetForcedRecalculation(true);
    updatePostProcessing(chain, tile, false);
}

void HDRMainWindow::postProcessing()
{
    // Unchecking the post-processing action is undone: the step cannot be left that way.
    if (sender() && sender() == postProcessingAct && !postProcessingAct->isChecked()) {
        // The step cannot be left by a click on its own action.
        updateDockWidgets(3);
        postProcessingAct->setChecked(true);
        return;
    }
    MP_UI_SetHDREditMode(0);
    const int luminanceMapMode = MP_UI_GetLuminanceMapMode();
    if (m_pImagePreview) m_pImagePreview->showLimitsButton();
    if (!RuntimeState::IsRealTimeMode() && isExposureDockShown()) refreshClicked();
    // A nonzero luminance map mode forces a fresh source step under its own one-step scope before
    // the chain is announced.
    if (luminanceMapMode != 0 && m_pExposureSeries) {
        HDRProgressThread scope(1, int(getProgressDelay()));
        m_pExposureSeries->HasStateChanged(true);
        if (m_pExposureSeries->CalcHDR(true)) updateExposureThumbnails(false, true, false);
    }
    // The chain scope is open while the presets recalculate, so their work is reported under it.
    std::unique_ptr<HDRProgressThread> scope = announceChainRun();
    if (m_pPresetsDockWidget) m_pPresetsDockWidget->RecalculatePresets(true);
    if (m_pImagePreview) m_pImagePreview->setRefreshEnabled(false);
    if (m_pExifDock && m_pExposureSeries && m_pExposureSeries->GetMaster())
        m_pExifDock->ShowExposure(m_pExposureSeries->GetMaster());
    updateDockWidgets(3);
    refreshCompareDock();
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->UpdateRadar(-1.0f, -1.0f);
}

bool HDRMainWindow::prepareSeriesFromOperatorDock()
{
    bool result = true;
    IHdrOperatorDock* dock = hdrOperatorDock();
    if (!m_pExposureSeries) {
        // With no series yet, the RAW development dialog is offered when the import setting is 1
        // and its show-again box is checked. The result is false if it was not confirmed, but the
        // series is created either way.
        if (MP_UI_GetRawDevOnImport() == 1 && m_pRAWDevelopmentWindow && m_pRAWDevelopmentWindow->isShowAgainChecked()) {
            rawDevelopment();
            result = m_pRAWDevelopmentWindow->isConfirmed();
        }
        if (dock) dock->SyncDeGhostControls();
        m_pExposureSeries = new CExposureSeries();
    }
    if (dock) {
        m_pExposureSeries->SetText(dock->CurrentOperatorKernel());
        // Copies every parameter of every set from the dock into the series, MP_MAX_PARAMETER
        // times MP_MAX_PARAMETERSETS values in all.
        for (int row = 0; row < MP_MAX_PARAMETER; ++row)
            for (int index = 0; index < MP_MAX_PARAMETERSETS; ++index)
                m_pExposureSeries->SetParameter(row, index, dock->CurrentParameter(row, index));
    }
    return result;
}

void HDRMainWindow::operatorUpdated()
{
    if (m_pExposureSeries) {
        // The state is stored before the dock's values are copied in and tested only afterwards.
        m_pExposureSeries->StoreState();
        prepareSeriesFromOperatorDock();
        if (m_pExposureSeries->HasStateChanged(false)) {
            if (RuntimeState::IsRealTimeMode()) {
                HDRProgressThread scope(1, int(getProgressDelay()));
                if (m_pExposureSeries->CalcHDR(false)) updateExposureThumbnails(!m_bShowExposureColour, true, true);
            } else if (m_pImagePreview) {
                m_pImagePreview->setRefreshEnabled(true);
            }
        }
    }
    updateDockWidgets(2);
}

void HDRMainWindow::operatorUpdatedForced()
{
    // Unlike operatorUpdated, there is no change test, and the source step runs with
    // CalcHDR(true).
    if (m_pExposureSeries) {
        m_pExposureSeries->StoreState();
        prepareSeriesFromOperatorDock();
        if (RuntimeState::IsRealTimeMode()) {
            HDRProgressThread scope(1, int(getProgressDelay()));
            if (m_pExposureSeries->CalcHDR(true)) updateExposureThumbnails(!m_bShowExposureColour, true, true);
        } else if (m_pImagePreview) {
            m_pImagePreview->setRefreshEnabled(true);
        }
    }
    updateDockWidgets(2);
}

void HDRMainWindow::previewModeToggled(bool bOn)
{
    CPresetPreviewPause pause(m_pPresetsDockWidget);
    RuntimeState::SetPreviewMode(bOn);
    // The mode is stored even when there is no series or it is empty; only the recalculation is
    // skipped.
    if (!m_pExposureSeries || m_pExposureSeries->Count() == 0) return;

    const bool withChain = m_pPostProcessing && !isExposureDockShown();
    const bool denoise = m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->IsOptimizerDenoiseActive();
    const bool optimizer = m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->IsOptimizerActive();
    // One source step plus the chain's steps. For example, with denoise on and the optimizer off
    // the count is 2 + 1 + 0 = 3, which is the source step plus {5, 12}.
    const int steps = withChain ? 2 + int(denoise) + int(optimizer) : 1;
    bool chainRan = false;
    {
        HDRProgressThread scope(steps, int(getProgressDelay()));
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->CalcHDR(false);
        if (withChain) {
            for (int step : ChainRunSteps(denoise, optimizer)) HDRProgressThread::RegisterStep(step, false);
            HDRProgressThread::PostMessage(5, tr("Berechne Post Processing"), 0);
            HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
            int width = 0, height = 0;
            const unsigned short* image = currentSeriesImage(&width, &height);
            if (image) chainRan = runChain(m_pPostProcessing, image, width, height, QSize(width, height), false);
            refreshCompareDock();
            if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->UpdateRadar(-1.0f, -1.0f);
        }
    }
    if (withChain) {
        if (chainRan) showChainResult();
    } else {
        updateExposureThumbnails(true, true, true);
    }
    if (m_pImagePreview) {
        m_pImagePreview->setRefreshEnabled(false);
        m_pImagePreview->actualSizeClicked();
    }
    if (IHdrOperatorDock* dock = hdrOperatorDock()) dock->UpdateDynamicsLabel();
}

void HDRMainWindow::realTimeModeToggled(bool bOn)
{
    RuntimeState::SetRealTimeMode(bOn);
    if (bOn)
        refreshClicked();
    else if (m_pImagePreview)
        m_pImagePreview->setRefreshEnabled(false);
}

void HDRMainWindow::refreshClicked()
{
    if (isExposureDockShown()) {
        if (m_pExposureSeries && m_pExposureSeries->Count() > 0 && m_pImagePreview &&
            m_pImagePreview->isRefreshButtonEnabled()) {
            {
                HDRProgressThread scope(1, int(getProgressDelay()));
                m_pExposureSeries->CalcHDR(false);
            }
            updateExposureThumbnails(true, true, true);
        }
    } else {
        // The chain is run by briefly switching real-time on and forcing the recalculation. The
        // mode is then restored, but the forced flag is set to false rather than back to its
        // previous value.
        const bool realTime = RuntimeState::IsRealTimeMode();
        RuntimeState::SetRealTimeMode(true);
        if (m_pPostProcessing) m_pPostProcessing->SetForcedRecalculation(true);
        updateCurrentPostProcessing();
        RuntimeState::SetRealTimeMode(realTime);
        if (m_pPostProcessing) m_pPostProcessing->SetForcedRecalculation(false);
    }
    if (m_pImagePreview) {
        m_pImagePreview->setRefreshLock(false);
        m_pImagePreview->setRefreshEnabled(false);
    }
}

void HDRMainWindow::recalcOperatorPreview(bool bRecalc)
{
    if (m_pExposureSeries) {
        // This scope has no delay, whatever the image size.
        HDRProgressThread scope(1, 0);
        // De-ghosting adds its stamps to the maps: without clearing them first every change of a de-ghost
        // control would stack a new run on the last one.
        m_pExposureSeries->ClearExposureMasks();
        // The de-ghost sharpness is the RAW loading options window's slider.
        m_pExposureSeries->DeGhost(RawLoadOptions::current().deGhostSharpness);
    }
    if (bRecalc) operatorUpdatedForced();
}

void HDRMainWindow::applyOperatorChange(bool bRecalc)
{
    // Without a series even the recalculation is skipped.
    if (!m_pExposureSeries) return;
    m_pExposureSeries->ClearExposureMasks();
    if (bRecalc) operatorUpdatedForced();
}

void HDRMainWindow::operatorUpdatedIfLoaded()
{
    if (m_pExposureSeries) operatorUpdatedForced();
}

void HDRMainWindow::reorderExposures(bool bRefreshView)
{
    if (!m_pExposureSeries) return;
    // The source step is forced and runs without clearing the state first.
    runSourceStep(true, int(getProgressDelay()), false);
    if (bRefreshView) {
        updateExposureThumbnails(false, true, false);
        updateDockWidgets(1);
    }
}

void HDRMainWindow::rawDevelopment()
{
    if (!m_pRAWDevelopmentWindow || !m_pRAWDevelopmentWindow->dialog()) return;
    MessageAnswerHook::exec(m_pRAWDevelopmentWindow->dialog());
    if (MP_UI_GetLogOutput()) std::printf("rawDevelopment: %d\n", m_pRAWDevelopmentWindow->isConfirmed() ? 1 : 0);
}

void HDRMainWindow::runRawDevelopment(const SRawModuleData& values)
{
    // Without a series, neither the development nor geometryClicked runs.
    if (!m_pExposureSeries) return;
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::RegisterStep(kRawDevelopmentStep, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        // The step is reported at 0 before the development and at 1 after it.
        HDRProgressThread::SetStepProgress(kRawDevelopmentStep, 0.0f);
        m_pExposureSeries->DevelopRaw(values);
        HDRProgressThread::SetStepProgress(kRawDevelopmentStep, 1.0f);
    }
    // geometryClicked runs only after the development scope has ended.
    geometryClicked();
}

void HDRMainWindow::refreshCompareDock()
{
    // The compare dock is queried only while the operator or post-processing dock is visible;
    // short-circuiting skips IsVisibleAndUpdate otherwise.
    const bool stepShown = (m_pHDROperatorDock && m_pHDROperatorDock->isVisible()) ||
                           (m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible());
    if (stepShown && m_pCompareDock && m_pCompareDock->IsVisibleAndUpdate()) {
        std::printf("m_pCompareDock->Refresh()\n");
        std::fflush(stdout);
    }
}
