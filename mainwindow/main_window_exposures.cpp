// The exposure slots of the series view (activate, show in colour or as weight map, weight, exposure
// value, synthetic exposures, removal), the view refresh every source calculation ends with, the
// histogram views and the steps that enter the HDR editing or recalculate after limits and geometry.

#include "hdr_main_window.h"
#include "work_dock_interfaces.h"

#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure_series.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "views/crop/crop_window.h"
#include "views/preview/image_preview.h"

#include <QAction>
#include <QIcon>

namespace {
// The actions that only make sense while the series holds an exposure.
const char* const kSeriesActions[] = {"rawModuleAct", "saveResultImageAct", "sendResultImageToOndrelAct",
                                      "printResultImageAct", "clipboardResultImageAct", "sendResultImageToAct",
                                      "createExposureSeriesAct", "postProcessingAct", "showExifAct",
                                      "showHistogramAct", "showHistogramMenuAct", "showFullscreenAct"};
} // namespace

// Shows the series' result in the preview. The smaller preview buffer is used in preview mode or
// while no full image exists; otherwise the full-size image is used. Source and target sizes are
// equal, so nothing is scaled. A null pixmap leaves the earlier image in place.
void HDRMainWindow::showSeriesResultPixmap()
{
    if (!m_pExposureSeries || !m_pImagePreview) return;
    QPixmap pixmap;
    if (RuntimeState::IsPreviewMode() || !m_pExposureSeries->m_pImage) {
        IExposure::RenderPreviewPixmapFiltered(&pixmap, m_pExposureSeries->m_pPreview, m_pExposureSeries->m_iPreviewWidth,
                                               m_pExposureSeries->m_iPreviewHeight, m_pExposureSeries->m_iPreviewWidth,
                                               m_pExposureSeries->m_iPreviewHeight, true);
    } else {
        IExposure::RenderPreviewPixmapFiltered(&pixmap, m_pExposureSeries->m_pImage, m_pExposureSeries->m_iWidth,
                                               m_pExposureSeries->m_iHeight, m_pExposureSeries->m_iWidth,
                                               m_pExposureSeries->m_iHeight, true);
    }
    if (!pixmap.isNull()) m_pImagePreview->setImage(pixmap);
}

void HDRMainWindow::renderSeriesHistogram(bool toDock)
{
    if (!m_pExposureSeries) return;
    int width = 0, height = 0;
    const unsigned short* image = currentSeriesImage(&width, &height);
    if (!image) return;
    QSize size = toDock ? histogramLabelSize() : QSize(width, height);
    const std::array<bool, 5> s =
        m_pHistogramDock ? m_pHistogramDock->CheckStates() : std::array<bool, 5>{true, true, true, true, false};
    QPixmap picture, icon;
    IExposure::RenderHistogramPixmap(&picture, image, width, height, size.width() > 0 ? size.width() : width,
                                     size.height() > 0 ? size.height() : height, s[0], s[1], s[2], s[3], s[4]);
    IExposure::RenderHistogramPixmap(&icon, image, width, height, 32, 28, s[0], s[1], s[2], s[3], s[4]);
    if (!picture.isNull()) {
        if (toDock) {
            if (m_pHistogramDock) m_pHistogramDock->SetPixmap(picture);
        } else if (m_pImagePreview) {
            m_pImagePreview->setImage(picture);
        }
    }
    if (!icon.isNull() && showHistogramAct) showHistogramAct->setIcon(QIcon(icon));
}

// This method has three paths: an empty series clears everything; keepExposure with a shown
// exposure redraws only that exposure; anything else falls back to the series' result. Both
// non-empty paths end by handing the series to the dock and enabling the series actions.
void HDRMainWindow::updateExposureThumbnails(bool keepExposure, bool showImage, bool refreshOnly)
{
    IExposureDock* dock = exposureDock();
    // A null series and a series with no exposures are treated the same. The preview is cleared,
    // the dock gets null, every series action is disabled and the histogram icon returns to the
    // theme icon.
    if (!m_pExposureSeries || m_pExposureSeries->Count() == 0) {
        if (m_pImagePreview) m_pImagePreview->clearImage();
        // The shown exposure may be gone with the series' last exposure: it must not be read again.
        m_pCurrentExposure = nullptr;
        if (dock) {
            dock->SetExposureSeries(nullptr, refreshOnly);
            dock->resetLabelHighlights();
        }
        for (const char* name : kSeriesActions)
            if (QAction* a = action(QString::fromLatin1(name))) a->setEnabled(false);
        if (showHistogramAct) showHistogramAct->setIcon(QIcon::fromTheme(QStringLiteral("histogramm")));
        return;
    }
    const QSize label = histogramLabelSize();
    // In the colour view only the pixmap is redrawn. The weight-map view also re-renders the
    // exposure's histogram at label size.
    if (keepExposure && m_pCurrentExposure) {
        if (showImage && m_pImagePreview) {
            QPixmap pixmap;
            if (m_bShowExposureColour) {
                m_pCurrentExposure->GetPreviewPixmapFiltered(&pixmap, -1, -1);
            } else {
                m_pCurrentExposure->GetWeightMapPixmap(&pixmap, -1, -1);
                renderHistogram(m_pCurrentExposure, false, label.width(), label.height(), true);
            }
            if (!pixmap.isNull()) m_pImagePreview->setImage(pixmap);
        }
    } else {
        if (showImage) {
            showSeriesResultPixmap();
            renderSeriesHistogram(true);
        }
        // Past this point no single exposure is shown, so the dock's highlights are cleared to
        // match.
        m_pCurrentExposure = nullptr;
        if (dock) dock->resetLabelHighlights();
    }
    if (dock) dock->SetExposureSeries(m_pExposureSeries, refreshOnly);
    for (const char* name : kSeriesActions)
        if (QAction* a = action(QString::fromLatin1(name))) a->setEnabled(true);
    // This runs only on the non-empty paths, after the actions have been re-enabled.
    updateCommandsWithoutWindow();
}

// Returns the preview, EXIF dock and histogram to the series' result and forgets the shown
// exposure. Dock highlights are reset even without a series.
void HDRMainWindow::showResultImage()
{
    if (m_pExposureSeries) {
        showSeriesResultPixmap();
        if (m_pExifDock && m_pExposureSeries->GetMaster()) m_pExifDock->ShowExposure(m_pExposureSeries->GetMaster());
        renderSeriesHistogram(true);
        m_pCurrentExposure = nullptr;
    }
    if (IExposureDock* dock = exposureDock()) dock->resetLabelHighlights();
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible()) m_pPresetsDockWidget->resetLabelHighlights();
}

void HDRMainWindow::weightSliderUpdated() { showResultImage(); }

void HDRMainWindow::displayExposureColour(CExposure* exposure) { displayExposure(exposure, true); }

void HDRMainWindow::displayExposureWeightmap(CExposure* exposure) { displayExposure(exposure, false); }

// Example: showing exposure E in colour, then asking for E in colour again, matches both the mode
// and the pointer and returns to the result. Asking for E as a weight map instead redraws it, and
// the mode flag flips to false.
void HDRMainWindow::displayExposure(CExposure* exposure, bool colour)
{
    if (exposure) {
        // The same toggle a second time goes back to the series' result.
        if (m_bShowExposureColour == colour && exposure == m_pCurrentExposure) {
            showResultImage();
        } else {
            QPixmap pixmap;
            if (colour)
                exposure->GetPreviewPixmapFiltered(&pixmap, -1, -1);
            else
                exposure->GetWeightMapPixmap(&pixmap, -1, -1);
            if (m_pImagePreview && !pixmap.isNull()) m_pImagePreview->setImage(pixmap);
            const QSize label = histogramLabelSize();
            renderHistogram(exposure, false, label.width(), label.height(), true);
            m_pCurrentExposure = exposure;
            m_bShowExposureColour = colour;
            if (m_pExifDock) m_pExifDock->ShowExposure(exposure);
        }
    }
    // The docks refresh even when the exposure is null.
    updateDockWidgets(1);
}

void HDRMainWindow::activateExposure(CExposure* exposure, bool bActive)
{
    if (exposure && m_pExposureSeries) {
        // The snapshot is taken before the flag changes, so the series holds the state from before
        // the change.
        m_pExposureSeries->StoreState();
        exposure->m_bActive = bActive;
        recalcSeriesOrOfferRefresh(false);
    }
    updateDockWidgets(1);
}

void HDRMainWindow::recalcSeriesOrOfferRefresh(bool keepExposure)
{
    // In real-time mode the result is recalculated at once, and thumbnails update only if CalcHDR
    // reports a change. Otherwise the preview just offers a refresh. Callers check
    // m_pExposureSeries before calling this.
    if (RuntimeState::IsRealTimeMode()) {
        bool changed = false;
        {
            // The inner block ends the progress scope before any thumbnail update starts.
            HDRProgressThread scope(1, int(getProgressDelay()));
            changed = m_pExposureSeries->CalcHDR(false);
        }
        if (changed) updateExposureThumbnails(keepExposure, true, keepExposure);
    } else if (m_pImagePreview) {
        m_pImagePreview->setRefreshEnabled(true);
    }
}

void HDRMainWindow::globalWeightChanged(CExposure* exposure, float weight)
{
    if (exposure && m_pExposureSeries) {
        // The dock's preset resets to its first entry only when the old weight was not -1.0f.
        if (exposure->m_fGlobalWeight != -1.0f)
            if (IExposureDock* dock = exposureDock()) dock->ResetPresetToIndex(0);
        m_pExposureSeries->StoreState();
        exposure->m_fGlobalWeight = weight;
        // No recalculation runs unless the series differs from the snapshot taken just above.
        if (m_pExposureSeries->HasStateChanged(false)) recalcSeriesOrOfferRefresh(true);
    }
    updateDockWidgets(1);
}

void HDRMainWindow::synExposureValueChanged(CExposure* exposure, float value)
{
    // An unchanged value does nothing apart from the dock refresh below.
    if (exposure && m_pExposureSeries && value != exposure->m_fExposureValue) {
        m_pExposureSeries->StoreState();
        bool changed = false;
        {
            HDRProgressThread scope(1, int(getProgressDelay()));
            CExposure* master = m_pExposureSeries->GetMaster();
            // A synthetic exposure other than the master is re-exposed from the master. Every
            // other exposure is re-exposed from itself.
            if (exposure->m_bSynthetic && master && master != exposure)
                exposure->ReExposeFrom(master, value);
            else
                exposure->ReExposeFrom(exposure, value);
            exposure->m_fExposureValue = value;
            // Changing the master's value also updates the synthetic exposures.
            if (exposure == master) m_pExposureSeries->UpdateSyntheticExposures();
            if (RuntimeState::IsRealTimeMode()) changed = m_pExposureSeries->CalcHDR(false);
        }
        // Thumbnails are redrawn whenever real-time mode is off, and in real-time mode only after
        // a reported change.
        if (!RuntimeState::IsRealTimeMode() || changed) updateExposureThumbnails(true, true, true);
        if (m_pCurrentExposure) updateHistogram();
        if (!RuntimeState::IsRealTimeMode() && m_pImagePreview) m_pImagePreview->setRefreshEnabled(true);
    }
    updateDockWidgets(1);
}

void HDRMainWindow::syntheticExposure(CExposure* exposure)
{
    if (exposure && m_pExposureSeries) {
        const int before = m_pExposureSeries->Count();
        // Developed means synthetic with a file name. It decides the progress step count and drops
        // the progress delay to zero.
        const bool developed = exposure->m_bSynthetic && !exposure->GetFileName().isEmpty();
        int steps = 1;
        int delay = int(getProgressDelay());
        if (developed) {
            steps = 2;
            if (IRawLoadOptionsWindow* raw = m_pRAWDevelopmentWindow) {
                // Example: with alignment group and box checked, optimize checked and de-ghost
                // unchecked, steps go from 3 to 4. With alignment off and both other groups
                // checked, they go from 2 to 4.
                if (raw->isAlignmentGroupChecked() && raw->isAnyAlignmentBoxChecked()) steps = 3;
                if (raw->isOptimizeGroupChecked()) ++steps;
                if (raw->isDeGhostGroupChecked()) ++steps;
            }
            delay = 0;
        }
        {
            HDRProgressThread scope(steps, delay);
            m_pExposureSeries->AddLoadedExposure(exposure, -1.0f, true, true);
            if (developed) {
                m_pExposureSeries->PrepareHDR(exposure, 1);
                m_pExposureSeries->CalcHDR(false);
            }
        }
        // If the count did not grow, the shown exposure is kept. If it did grow, the view falls
        // back to the result and a refresh is offered outside real-time mode.
        const bool sameCount = m_pExposureSeries->Count() == before;
        updateExposureThumbnails(sameCount, true, false);
        if (!RuntimeState::IsRealTimeMode() && !sameCount && m_pImagePreview) m_pImagePreview->setRefreshEnabled(true);
    }
    updateDockWidgets(1);
}

void HDRMainWindow::deleteExposure(CExposure* exposure)
{
    if (exposure && m_pExposureSeries) {
        // The shown exposure is about to be freed: nothing may read it afterwards.
        if (m_pCurrentExposure == exposure) m_pCurrentExposure = nullptr;
        {
            HDRProgressThread scope(1, int(getProgressDelay()));
            m_pExposureSeries->RemoveExposure(exposure, true, false);
        }
        // After removal, the view falls back to the series' result and the refresh offer is
        // withdrawn.
        updateExposureThumbnails(false, true, false);
        if (m_pImagePreview) m_pImagePreview->setRefreshEnabled(false);
    }
    updateDockWidgets(1);
}

void HDRMainWindow::showHeatmapClicked()
{
    if (!m_pExposureSeries) return;
    // The progress delay here is half the usual one.
    HDRProgressThread scope(1, int(getProgressDelay() / 2));
    // HasStateChanged is called with true just before an unconditional CalcHDR.
    m_pExposureSeries->HasStateChanged(true);
    m_pExposureSeries->CalcHDR(false);
    // Images are redrawn only when the exposure dock is shown or the fullscreen action is checked.
    const bool showImage = isExposureDockShown() || (showFullscreenAct && showFullscreenAct->isChecked());
    updateExposureThumbnails(true, showImage, true);
}

void HDRMainWindow::editExposureLatitude()
{
    // Clears the current post-processing step after entering edit mode. The series' result is
    // forced into view if the exposure dock is not showing it.
    MP_UI_SetHDREditMode(1);
    if (m_pImagePreview) m_pImagePreview->hideLimitsButton();
    updateExposureThumbnails(false, true, false);
    if (!isExposureDockShown()) showResultImage();
    m_pPostProcessing = nullptr;
    updateDockWidgets(1);
    refreshCompareDock();
}

// This follows the same steps as editExposureLatitude but keeps the post-processing step and does
// not refresh the docks.
void HDRMainWindow::editWeightMaps()
{
    MP_UI_SetHDREditMode(1);
    if (m_pImagePreview) m_pImagePreview->hideLimitsButton();
    updateExposureThumbnails(false, true, false);
    refreshCompareDock();
}

// The bool argument is ignored.
void HDRMainWindow::editWeightMaps(bool) { editWeightMaps(); }

void HDRMainWindow::recalculateAfterExposureDisplay()
{
    // While the exposure dock is shown, the post-processed view is left alone.
    if (isExposureDockShown()) return;
    // Forcing is switched on only around this single update and then switched off, so later
    // updates are not forced.
    if (m_pPostProcessing) m_pPostProcessing->SetForcedRecalculation(true);
    updateCurrentPostProcessing();
    if (m_pPostProcessing) m_pPostProcessing->SetForcedRecalculation(false);
    if (m_pPresetsDockWidget) m_pPresetsDockWidget->RecalculatePresets(true);
    if (m_pImagePreview) m_pImagePreview->setRefreshEnabled(false);
}

void HDRMainWindow::showLimitsClicked()
{
    if (!m_pExposureSeries) return;
    updateExposureThumbnails(true, isExposureDockShown(), false);
    recalculateAfterExposureDisplay();
}

void HDRMainWindow::geometryClicked()
{
    if (!m_pExposureSeries) return;
    // The crop is reset before the source step runs on the new geometry.
    if (m_pCropWindow) m_pCropWindow->Reset(true, false);
    runSourceStep(true, getProgressDelay(), true);
    updateExposureThumbnails(true, isExposureDockShown(), true);
    recalculateAfterExposureDisplay();
}

// With the exposure dock shown, this draws the shown exposure's histogram, or the series'
// histogram if none is shown. Otherwise it draws the post-processed histogram, and only if a step
// exists. When the preview is in fit state, the full-size histogram is shown as well.
void HDRMainWindow::updateHistogram()
{
    if (!m_pExposureSeries) return;
    const QSize label = histogramLabelSize();
    if (isExposureDockShown()) {
        if (m_pCurrentExposure)
            renderHistogram(m_pCurrentExposure, false, label.width(), label.height(), true);
        else
            renderSeriesHistogram(true);
    } else {
        if (!m_pPostProcessing) return;
        renderHistogram(nullptr, true, label.width(), label.height(), true);
    }
    if (m_pImagePreview && m_pImagePreview->isFitState()) showHistogram();
}

// Renders the histogram at full size into the preview, then fits the preview to the screen. The -1
// sizes and the current image's dimensions select full size.
void HDRMainWindow::showHistogram()
{
    if (!m_pExposureSeries) return;
    if (isExposureDockShown()) {
        if (m_pCurrentExposure)
            renderHistogram(m_pCurrentExposure, false, -1, -1, false);
        else
            renderSeriesHistogram(false);
    } else if (m_pPostProcessing) {
        int width = 0, height = 0;
        currentSeriesImage(&width, &height);
        renderHistogram(nullptr, true, width, height, false);
    }
    if (m_pImagePreview) m_pImagePreview->setFitToScreen(true);
}

// Needs both a dock and a series, because the series is passed to the dock's reset.
void HDRMainWindow::resetExposureDockToggle()
{
    IExposureDock* dock = exposureDock();
    if (dock && m_pExposureSeries) dock->ResetDisplayToggle(m_pExposureSeries);
}
