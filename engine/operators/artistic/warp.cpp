#include "warp.h"

#include "blend_rows.h"
#include "common/log.h"
#include "dispatch.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kWarpCombo = 4;
constexpr int kWarpGeometry = 5;

const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

// What every ray of a slice shares.
struct Rays {
    float xc, yc;   // the centre, inside the picture
    int len;        // 1 .. 501
    float q;        // samples per pixel of distance
    explicit Rays(const MP_ArtisticContext& c)
    {
        xc = std::clamp(c.warpCentre[0], 0.0f, float(c.width - 1));
        yc = std::clamp(c.warpCentre[1], 0.0f, float(c.height - 1));
        const float ln = c.warpLength;
        len = ln >= 1.0f ? (ln < float(MP_WARP_MAX_LENGTH) ? int(ln) : MP_WARP_MAX_LENGTH) : 1;
        q = float(len) / std::sqrt(float(c.width) * float(c.width) + float(c.height) * float(c.height));
    }
};

// The curve's table index of a luminance: trunc(l0 x 65535) masked to 16 bits; a value that is not a number, or
// too large for an int, is kept inside the table.
inline int curveIndex(float l0)
{
    const float s = l0 * 65535.0f;
    if (!(s > 0.0f)) return 0;
    if (s >= 2147483520.0f) return 0xFFFF;
    return int(s) & 0xFFFF;
}

// The effect colour of pixel (x, y) with source colour c0.
MP_Color3f warpColour(const MP_ArtisticContext& c, const Rays& r, const MP_Params* p, int x, int y, MP_Color3f c0)
{
    const unsigned short* src = c.sourcePixels;
    const std::size_t width = std::size_t(c.width);
    const float dx = float(x) - r.xc, dy = float(y) - r.yc;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float samples = d * r.q;
    const int n = samples >= 1.0f ? int(samples) : 1;   // d q stays below 502: the diagonal times len / diagonal
    const float a = 0.003f * float(r.len) / float(n);
    const unsigned short* own = src + (std::size_t(y) * width + std::size_t(x)) * 3;
    std::uint32_t sum[3] = {own[0], own[1], own[2]};
    float px = float(x), py = float(y);
    const int lastX = c.width - 1, lastY = c.height - 1;
    for (int k = 1; k < n; ++k) {
        px += (r.xc - px) * a;
        py += (r.yc - py) * a;
        // Every step stays between the pixel and the centre; the clamp only guards the last bit of rounding.
        const int sx = std::min(int(px), lastX), sy = std::min(int(py), lastY);
        const unsigned short* s = src + (std::size_t(sy) * width + std::size_t(sx)) * 3;
        sum[0] += s[0];
        sum[1] += s[1];
        sum[2] += s[2];
    }
    const float fn = float(n);
    const float ca[3] = {float(sum[0]) / 65535.0f / fn, float(sum[1]) / 65535.0f / fn, float(sum[2]) / 65535.0f / fn};
    const float base[3] = {c0.r, c0.g, c0.b};
    const float l0 = p->lumr * c0.r + p->lumg * c0.g + p->lumb * c0.b;
    float v = MP_OperatorLUT[curveIndex(l0)];
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;   // also a curve value that is not a number
    const float gw = c.warpGlow;
    float e[3];
    for (int k = 0; k < 3; ++k) {
        const float cg = std::min(1.0f, (base[k] * base[k] + ca[k] * ca[k]) * 0.707f);
        const float cr = gw * cg + (1.0f - gw) * ca[k];
        e[k] = v * cr + (1.0f - v) * base[k];
    }
    return {e[0], e[1], e[2]};
}

inline MP_Color3f baseOf(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

}   // namespace

// ---- Workers --------------------------------------------------------------------------------------------------

void MP_Worker_WarpPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const Rays rays(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + 3 * std::size_t(x);
            const MP_Color3f e = warpColour(c, rays, t.params, x, y, baseOf(c.sourcePixels + i));
            c.imagePixels[i] = MP_FloatToUShort(e.r);
            c.imagePixels[i + 1] = MP_FloatToUShort(e.g);
            c.imagePixels[i + 2] = MP_FloatToUShort(e.b);
        }
    }
}

void MP_Worker_WarpFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const Rays rays(c);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        // The rays read the source only; the row is written into the scratch block.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f c0, int x) { return warpColour(c, rays, t.params, x, y, c0); });
    }
}

// ---- Driver ---------------------------------------------------------------------------------------------------

int MP_MT_calcPixelWarp(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                        MP_Params* params)
{
    const char* key = "MP_calcPixelWarp";
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch) {
        if (MP_UI_GetLogOutput()) LogPrintf("%s: scratch image not allocated (%d)\n", key, MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, scratch, params, kWarpCombo, kWarpGeometry, &blended)) {
        if (MP_UI_GetLogOutput()) LogPrintf("%s: geometry sets not prepared (%d)\n", key, MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    c.warpLength = MP_ArtisticRowValue(params, 0, 0.5f) * 500.0f + 1.0f;
    c.warpGlow = MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.8f));
    c.warpCentre[0] = MP_ArtisticRowValue(params, 2, 0.5f, 0) * float(width);
    c.warpCentre[1] = MP_ArtisticRowValue(params, 2, 0.5f, 1) * float(height);

    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow3, block);
    // A pixel's cost grows with its distance from the centre, so equal bands would leave threads idle: the
    // bands of each pass are cut into shorter tasks (same passes, waits and reports).
    MP_FrameRunSplitBandPasses(blended ? MP_Worker_WarpFull : MP_Worker_WarpPlain, block, height,
                               MP_ProgressCadence::EveryPass, 8);
    MP_FrameCopyResult(dst, scratch, bytes);
    return MP_SUCCESS;
}

bool MP_RegisterWarpDrivers()
{
    return MP_RegisterDriver("MP_calcPixelWarp", MP_MT_calcPixelWarp);
}
