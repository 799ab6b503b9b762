#pragma once

// What the exposure-comparison tests share: grey ramps and bitmaps made in code, and a guard that sets the
// engine settings these functions read to the tests' defaults and restores them afterwards.

#include "align_settings.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <cstddef>
#include <vector>

namespace hdrkit {

using Bitmap = std::vector<unsigned char>;

// A width x height grey image whose pixel i (row-major) is i x step.
inline opkit::Image GreyRamp(int width, int height, int step)
{
    opkit::Image img(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i)
        img[i * 3] = img[i * 3 + 1] = img[i * 3 + 2] = static_cast<unsigned short>(i * std::size_t(step));
    return img;
}

// The luminance index the bitmaps use, from the default weights 5460, 5462, 5460.
inline int DefaultIndex(unsigned r, unsigned g, unsigned b)
{
    return int((r * 5460u + g * 5462u + b * 5460u) >> 16);
}

// Luminance weights 0.3333 / 0.3334 / 0.3333, MTB size 4, local de-ghosting on with method 0, no panorama,
// preview scaling factor 1, log output off; everything restored on leaving.
class SettingsGuard {
public:
    SettingsGuard()
    {
        MP_UI_GetLuminanceWeights(&m_fR, &m_fG, &m_fB);
        MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
        MP_align_mtb_size = 4;
        MP_UI_SetDeGhostLocal(1);
        if (MP_UI_GetDeGhostLocalMethod() != 0)
            MP_UI_SetDeGhostLocalMethod(0);
        MP_UI_SetPanoramaSource(0);
        MP_UI_SetPreviewScalingFactor(1.0f);
        MP_UI_SetLogOutput(0);
    }
    ~SettingsGuard()
    {
        MP_UI_SetLuminanceWeights(m_fR, m_fG, m_fB);
        MP_align_mtb_size = m_iMtbSize;
        MP_UI_SetDeGhostLocal(m_iLocal);
        if (MP_UI_GetDeGhostLocalMethod() != m_iMethod)
            MP_UI_SetDeGhostLocalMethod(m_iMethod);
        MP_UI_SetPanoramaSource(m_iPanoramaSource);
        MP_UI_SetPreviewScalingFactor(m_fPreviewScale);
        MP_UI_SetLogOutput(m_iLog);
    }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    float m_fR = 0, m_fG = 0, m_fB = 0;
    int m_iMtbSize = MP_align_mtb_size;
    int m_iLocal = MP_UI_GetDeGhostLocal();
    int m_iMethod = MP_UI_GetDeGhostLocalMethod();
    int m_iPanoramaSource = MP_UI_GetPanoramaSource();
    float m_fPreviewScale = MP_UI_GetPreviewScalingFactor();
    int m_iLog = MP_UI_GetLogOutput();
    opkit::SettingsGuard m_engine;   // allocation hook, abort flag, panorama mode
};

}   // namespace hdrkit
