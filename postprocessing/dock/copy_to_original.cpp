// "copy2original": the current result becomes the source image of the series, and every global effect of
// the dock is switched off, so the user can go on from the finished image.

#include "post_processing_dock.h"

#include "presets_dock_services.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "engine/core/resampling.h"
#include "foundation/gui/hdr_slider.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QPushButton>

#include <algorithm>
#include <cstddef>

void HDRPostProcessingDockWidget::copyToOriginalClicked()
{
    MainWindowServices* main = MainWindowServices::instance();
    PresetsDockServices* presets = PresetsDockServices::instance();

    if (main)
        main->setUndo();
    const bool previewWasOn = RuntimeState::IsPreviewMode();
    if (main)
        main->saveZoomState();
    if (presets)
        presets->StopPreviewCalculation();

    // The result is taken at full size and without the real-time playback.
    if (previewWasOn && main)
        main->togglePreviewModeButton();
    const bool realtimeWasOn = main && main->isRealtimeButtonChecked();
    if (realtimeWasOn)
        main->toggleRealtimeButton();

    int width = 0;
    int height = 0;
    const unsigned short* display = main ? main->getDisplayImage(&width, &height) : nullptr;
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (display && series && width > 0 && height > 0) {
        const std::size_t samples = std::size_t(width) * std::size_t(height) * 3;
        for (CExposure* exposure : series->Exposures()) {
            if (!exposure || !exposure->m_pImage || !exposure->m_pPreview || exposure->m_bDark || exposure->m_bFlat ||
                exposure->m_bSynthetic)
                continue;
            // A buffer of another size (a series loaded or cropped since the result was computed) would be
            // overrun or filled with a misaligned picture: it is left as it is.
            if (exposure->m_iWidth != width || exposure->m_iHeight != height) {
                LogPrintf("copy2original: exposure of %d x %d skipped, the result is %d x %d\n", exposure->m_iWidth,
                          exposure->m_iHeight, width, height);
                continue;
            }
            // The preview first, from the result itself: when it cannot be made, image and preview stay as
            // they were, never a new image under an old preview.
            const int scaled = MP_MT_ScaleRGB48(float(exposure->m_iPreviewWidth), float(exposure->m_iPreviewHeight),
                                                float(exposure->m_iPreviewWidth), float(width), float(height), 0.0f,
                                                0.0f, float(width), float(height), display, exposure->m_pPreview);
            if (scaled != MP_SUCCESS) {
                LogPrintf("copy2original: exposure preview not scaled (%d), exposure left as it is\n", scaled);
                continue;
            }
            std::copy(display, display + samples, exposure->m_pImage);
        }
        for (CExposure* exposure : series->Exposures())
            if (exposure && exposure->m_bSynthetic && exposure->m_pImage)
                exposure->m_bActive = false;
    }

    if (m_pStackButtons[3])
        m_pStackButtons[3]->click();

    bool optimizerOn = false;
    for (const SOptimizerEntry& entry : m_Optimizers)
        optimizerOn = optimizerOn || (entry.pButton && entry.pButton->isChecked());
    if (optimizerOn)
        optimizeAllInActiveButtonClicked();
    if (main && m_pSelectivePainterActiveButton && m_pSelectivePainterActiveButton->isChecked())
        main->clearSelectivePainter();
    if (main && m_pStencilActiveButton && m_pStencilActiveButton->isChecked())
        main->resetStencilPainter();

    if (m_pGrainAnalogButton && m_pGrainAnalogButton->isChecked())
        m_pGrainAnalogButton->click();
    if (m_pGrainFraktalButton && m_pGrainFraktalButton->isChecked())
        m_pGrainFraktalButton->click();

    for (QPushButton* reset : {m_pFilmTypResetButton, m_pHSLBlendResetButton, m_pColorTonesResetButton,
                               m_pColorSpectrumResetButton, m_pColorFilterResetButton})
        if (reset && reset->isEnabled())
            reset->click();

    RecalcExpertInfoArea();
    if (main)
        main->reorderExposures(false);

    if (realtimeWasOn && !main->isRealtimeButtonChecked())
        main->toggleRealtimeButton();
    if (previewWasOn && main)
        main->togglePreviewModeButton();
    else
        ChainChanged(true);

    if (main)
        main->restoreZoomState();
    if (presets && presets->isDockVisible())
        presets->RecalculatePresets(true);
}
