// What the presets dock, the project reset and the close ask of the window's docks and views: each call reaches
// the window that owns the work and does nothing while that window is not built.

#include "hdr_main_window.h"
#include "common/tool_window_interfaces.h"
#include "texture_keeping.h"
#include "work_dock_interfaces.h"

#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_algorithm_browser.h"
#include "project/dialog_memory.h"
#include "project/result_writer.h"
#include "views/compare/compare_dock.h"
#include "views/panorama/panorama_view.h"
#include "views/preview/image_preview.h"
#include "views/preview/preview_label.h"
#include "views/sequence/sequence_player.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>

#include <iostream>

// Builds the algorithm browser with the main window as its parent and hides it at once, so it
// exists for later calls but does not appear until something shows it.
void HDRMainWindow::createAlgorithmBrowserWindow()
{
    m_pAlgorithmBrowser = new HDRAlgorithmBrowser(this);
    m_pAlgorithmBrowser->setObjectName(QStringLiteral("HDRalgorithmbrowser"));
    m_pAlgorithmBrowser->hide();
}

// Reads the stored dialog path under the key "lastDialogPath"; whatever writes that path must use
// the same key, or this reads a different entry.
QString HDRMainWindow::lastDialogPath() const { return GetLastDialogPath(QStringLiteral("lastDialogPath")); }

bool HDRMainWindow::writeResultImage(const QString& path, const unsigned short* buffer, int width, int height)
{
    // Quality 100 is not a JPEG quality: the writer takes the options' quality instead.
    return CResultWriter::writeResultImage(path, buffer, 100, false, nullptr, width, height, QString(), nullptr);
}

// Does nothing unless the grey-preview flag is set, so the preview label is repainted only when
// the flag changes; without an image preview the flag is still cleared.
void HDRMainWindow::clearProjectResetFlag()
{
    if (!m_bGreyPreview) return;
    m_bGreyPreview = false;
    if (m_pImagePreview) m_pImagePreview->label()->update();
}

QPixmap HDRMainWindow::previewLabelPixmap() const
{
    // An empty pixmap is returned while there is no image preview.
    return m_pImagePreview ? m_pImagePreview->label()->pixmap() : QPixmap();
}

bool HDRMainWindow::isPreviewModeButtonChecked() const
{
    // False when the preview or its mode button is absent; only a present and checked button
    // counts.
    return m_pImagePreview && m_pImagePreview->previewModeButton() &&
           m_pImagePreview->previewModeButton()->isChecked();
}

bool HDRMainWindow::isPreviewModeButtonVisible() const
{
    return m_pImagePreview && m_pImagePreview->isPreviewModeButtonVisible();
}

void HDRMainWindow::imagePreviewResetControls()
{
    if (m_pImagePreview) m_pImagePreview->resetControls();
}

// Puts both info docks back on the background page: the main one is unlocked, hidden and its show
// action disabled, while the start dock gets the same page and is shown.
void HDRMainWindow::resetInfoDocks()
{
    if (m_pInfoDockWidget) {
        m_pInfoDockWidget->setSizeLocked(false);
        m_pInfoDockWidget->hide();
        m_pInfoDockWidget->setText(m_sBackgroundPage);
    }
    if (showInfoAct) showInfoAct->setEnabled(false);
    if (m_pInfoDockWidgetStart) {
        m_pInfoDockWidgetStart->setText(m_sBackgroundPage);
        m_pInfoDockWidgetStart->show();
    }
}

namespace {
// When set, FreeAllTextures returns before freeing anything, so loaded textures and the loaded
// flag both survive a project reset.
bool g_keepTexturesForTest = false;
}  // namespace

void KeepSystemTexturesAcrossResetsForTest(bool keep) { g_keepTexturesForTest = keep; }

void HDRMainWindow::FreeAllTextures()
{
    if (g_keepTexturesForTest) return;
    MP_FreeAllTextures();
    m_bTexturesLoaded = false;
    // The count is divided by 1048576 (1024 × 1024) for the megabyte figure: 52428800 prints as 50
    // MB.
    std::cout << "FreeAllTextures - Texture Memory: " << MP_GetTextureMemory() / 1048576.0 << " MB" << std::endl;
}

void HDRMainWindow::setBatchSourcePath(const QString& folder)
{
    if (m_pBatchWindow) m_pBatchWindow->SetSourcePath(folder);
}

bool HDRMainWindow::isBatchWindowVisible() const
{
    // False when there is no batch window, when it has no dialog, or when that dialog is hidden.
    QDialog* dialog = m_pBatchWindow ? m_pBatchWindow->dialog() : nullptr;
    return dialog && dialog->isVisible();
}

int HDRMainWindow::weightPresetIndex() const
{
    const IExposureDock* dock = exposureDock();
    // -1 is returned while there is no exposure dock.
    return dock ? dock->WeightPresetIndex() : -1;
}

float HDRMainWindow::compressionSliderPosition() const
{
    const IHdrOperatorDock* dock = hdrOperatorDock();
    // While the operator dock is missing the slider position reads 0.5.
    return dock ? dock->CompressionValueRel() : 0.5f;
}

void HDRMainWindow::panoramaResetClicked()
{
    if (m_pPanoramaView) m_pPanoramaView->resetClicked();
}

void HDRMainWindow::compareDockReset()
{
    if (m_pCompareDock) m_pCompareDock->Reset();
}

void HDRMainWindow::compareDockSetUpdateLocked(bool locked, bool refresh)
{
    if (m_pCompareDock) m_pCompareDock->SetUpdateLocked(locked, refresh);
}

void HDRMainWindow::sequencePlayerReset()
{
    if (m_pSequencePlayer) m_pSequencePlayer->Reset();
}

void HDRMainWindow::exposureDockResetDisplayToggle() { resetExposureDockToggle(); }

void HDRMainWindow::exposureDockResetPresetToIndex(int index)
{
    if (IExposureDock* dock = exposureDock()) dock->ResetPresetToIndex(index);
}

QString HDRMainWindow::hdrDockCurrentOperatorKernel() const
{
    const IHdrOperatorDock* dock = hdrOperatorDock();
    return dock ? dock->CurrentOperatorKernel() : QString();
}

// Fills block with 11 rows of 256 parameters, row by row: row r, index i lands at r*256+i, so the
// block must hold 2816 floats (row 2, index 3 lands at 515). With no dock or a null block it
// defers to the MainWindowServices version.
void HDRMainWindow::hdrDockCurrentParameters(float* block) const
{
    const IHdrOperatorDock* dock = hdrOperatorDock();
    if (!dock || !block) {
        MainWindowServices::hdrDockCurrentParameters(block);
        return;
    }
    for (int row = 0; row < 11; ++row)
        for (int index = 0; index < 256; ++index) block[row * 256 + index] = dock->CurrentParameter(row, index);
}

// These operator-dock forwarders fetch the dock again on every call, so a dock built later is
// reached without further setup.
void HDRMainWindow::hdrDockSyncDeGhostControls()
{
    if (IHdrOperatorDock* dock = hdrOperatorDock()) dock->SyncDeGhostControls();
}

void HDRMainWindow::hdrDockResetSmoothing()
{
    if (IHdrOperatorDock* dock = hdrOperatorDock()) dock->ResetSmoothing();
}

void HDRMainWindow::hdrDockResetDepthMap()
{
    if (IHdrOperatorDock* dock = hdrOperatorDock()) dock->ResetDepthMap();
}

void HDRMainWindow::hdrDockSetImportApplication(const QString& application, const QString& pluginType)
{
    if (IHdrOperatorDock* dock = hdrOperatorDock()) dock->SetImportApplication(application, pluginType);
}

void HDRMainWindow::postProcessingResetGrain()
{
    // Both grain engines: the analogue and the fractal one.
    if (!m_pPostProcessingDockWidget) return;
    // The analogue grain is reset before the fractal one, and neither runs without the dock.
    m_pPostProcessingDockWidget->ResetGrain();
    m_pPostProcessingDockWidget->ResetFractalGrain();
}

void HDRMainWindow::postProcessingResetColourTones()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->ResetColourTones();
}

void HDRMainWindow::postProcessingResetLightEffect()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->ResetLightEffect();
}

void HDRMainWindow::postProcessingUpdateGrainControls()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->UpdateGrainControls();
}

void HDRMainWindow::postProcessingClickFinishMode()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->finishModeButtonClicked();
}

void HDRMainWindow::postProcessingResetRadar()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->ResetRadar();
}

void HDRMainWindow::postProcessingResetRadarDisplay()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->ResetRadarDisplay();
}

void HDRMainWindow::postProcessingResetPointOfInterest()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->ResetPointOfInterest();
}

void HDRMainWindow::postProcessingSaveCollapsibleStates()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->SaveCollapsibleStates();
}

void HDRMainWindow::postProcessingSetImportApplication(const QString& application, const QString& pluginType)
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->SetImportApplication(application, pluginType);
}
