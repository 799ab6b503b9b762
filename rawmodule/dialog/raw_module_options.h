#pragma once

// The view options bar of the RAW adjustment window: preview mode, smooth scaling, zoom and brightness. The
// zoom and the brightness belong to the preview image; the sliders only show and change them.

#include "foundation/gui/section_frames.h"

class CRawModule;

namespace GUI {
class CPushButton;
class CSlider;
}  // namespace GUI

namespace RawOptions {

// The display brightness for a brightness slider position 0..1: b = 0.8 · factor + 0.6 kept in 0.6..1.4,
// then b⁴ from 1 upwards and b² below, so the middle is 1 and the ends are 0.36 and 3.8416.
float BrightnessFromFactor(float factor);
// The slider position for a brightness, the inverse of BrightnessFromFactor, kept in 0..1.
float FactorFromBrightness(float brightness);

}  // namespace RawOptions

class CRawModuleOptions : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleOptions(CRawModule* dialog);

    // Refreshes the buttons from the flags and the sliders from the preview image's zoom and brightness.
    void UpdateOptions();

    // The preview is developed from the series' reduced preview images instead of the full-size ones.
    bool m_bPreviewMode = false;
    // The preview image is scaled with smooth pixmap transformation.
    bool m_bSmoothTransform = false;

    GUI::CPushButton* m_pPreviewModeButton = nullptr;
    GUI::CPushButton* m_pSmoothButton = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
    GUI::CSlider* m_pBrightnessSlider = nullptr;

signals:
    void SigResetZoom();
    void SigUpdate(quint32 uiUpdateFlags);

private slots:
    void OnPreviewModeEnable(bool bState);
    void OnSmoothTransformEnable(bool bState);
    void OnZoom();
    void OnBrightness();

private:
    CRawModule* m_pDialog = nullptr;
};
