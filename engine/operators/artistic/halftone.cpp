#include "halftone.h"

#include "dispatch.h"
#include "effect_blend.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kHalftoneCombo = 3, kHalftoneGeometry = 4;

// One dot centred on (xc, yc): the window's average brightness sets its radius; each pixel inside it becomes
// the source darkened by a weight that rises from 1 - dk at the centre towards 1 at the rim.
void drawDot(int width, int height, const unsigned short* src, unsigned short* target, long xc, long yc, long f,
             float e, float dk, float ex, float ps)
{
    const long wy0 = std::max(0L, yc - f), wy1 = std::min(yc + f, long(height) - 1);
    const long wx0 = std::max(0L, xc - f), wx1 = std::min(xc + f, long(width) - 1);
    if (wy0 > wy1 || wx0 > wx1) return;
    std::uint64_t sum = 0;
    for (long y = wy0; y <= wy1; ++y) {
        const unsigned short* s = src + (std::size_t(y) * std::size_t(width) + std::size_t(wx0)) * 3;
        for (long x = wx0; x <= wx1; ++x, s += 3) sum += (unsigned(s[0]) + 2u * unsigned(s[1]) + unsigned(s[2])) >> 2;
    }
    const std::uint64_t count = std::uint64_t(wy1 - wy0 + 1) * std::uint64_t(wx1 - wx0 + 1);
    const std::uint64_t avg = sum / count;
    const float K = e * 1.414f * std::pow(float(65535 - long(avg)) / 65535.0f, ex);
    if (!(K > ps)) return;
    const long L = static_cast<long>(K);
    const float K2 = K * K;
    const long P = static_cast<long>(K2);
    const float slope = dk * 16384.0f / K2;
    const float centre = (1.0f - dk) * 16384.0f;
    for (long y = std::max(0L, yc - L); y <= std::min(yc + L, long(height) - 1); ++y) {
        const long dy = y - yc;
        for (long x = std::max(0L, xc - L); x <= std::min(xc + L, long(width) - 1); ++x) {
            const long dx = x - xc;
            const long d2 = dy * dy + dx * dx;
            if (d2 >= P) continue;
            const int q = static_cast<int>(centre + float(d2) * slope);
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            for (int k = 0; k < 3; ++k) target[i + k] = static_cast<unsigned short>((int(src[i + k]) * q) >> 14);
        }
    }
}

}   // namespace

float MP_HalftoneCellSize(float size, float previewScale, int* halfSpacing)
{
    // A size or scale from a file must leave a positive spacing (f = 0 would never leave the first row).
    const float v = std::max(0.0f, MP_ArtisticFinite(size, 0.49f));
    const float ps = std::isfinite(previewScale) ? std::max(0.0f, previewScale) : 1.0f;
    const float e = std::min(v * 48.0f * ps + 2.0f, 100000.0f);
    *halfSpacing = std::max(1, static_cast<int>(e + 0.05f));
    return e;
}

int MP_MT_calcPixelHalftone(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    int f = 1;
    const float e = MP_HalftoneCellSize(params->p[0][0], params->previewscalingfactor, &f);
    const float dk = MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.5f));
    const float sharpness = MP_FrameSlider01(MP_ArtisticRowValue(params, 2, 0.5f));
    const float ex = (sharpness + 1.0f) * (sharpness + 1.0f);
    const float ps = params->previewscalingfactor;

    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch)
        return MP_OUTOFMEMORY;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kHalftoneCombo, kHalftoneGeometry, &blended))
        return MP_OUTOFMEMORY;
    if (MP_UI_GetAbort())
        return MP_SUCCESS;
    // Every dot reads the source as it came. In place the dots are drawn into the scratch image and copied over
    // the picture at the end: drawn straight into it, later windows would average the darkening of earlier
    // dots, and the picture would differ from a run onto a copy of it.
    const bool inPlace = src == dst;
    unsigned short* target = blended || inPlace ? scratch : dst;
    std::memmove(target, src, bytes);

    const long F = f;
    int rowIndex = 0;
    for (long yc = -2 * F; yc < long(height) + 2 * F; yc += 2 * F, ++rowIndex) {
        if (MP_UI_GetAbort())
            break;
        for (long xc = rowIndex % 2 == 0 ? -F : -2 * F; xc < long(width) + 2 * F; xc += 2 * F)
            drawDot(width, height, src, target, xc, yc, F, e, dk, ex, ps);
        if (yc >= 0 && yc % 1024 == 0)
            MP_FrameReport(float(yc) / float(height));
    }
    if (!blended) {
        if (inPlace)
            std::memcpy(dst, scratch, bytes);
        return MP_SUCCESS;
    }
    c.effectImage = scratch;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunBandPasses(MP_Worker_TileHelper, block, height, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterHalftoneDrivers()
{
    return MP_RegisterDriver("MP_calcPixelHalftone", MP_MT_calcPixelHalftone);
}
