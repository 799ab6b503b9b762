#include "tint_redeye.h"

#include "blend_rows.h"
#include "colour_frame.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "slice_workers.h"
#include "tonal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

using namespace colour_frame;

namespace {

inline std::size_t rowOffset(int width, int y)
{
    return std::size_t(y) * std::size_t(width) * 3;
}

// 14-bit weight trunc(w * 16384); NaN or a weight beyond any sensible range counts as 0 (the conversion
// would be undefined).
inline long long weight14(float w)
{
    const float v = w * 16384.0f;
    return (v > -1.0e9f && v < 1.0e9f) ? static_cast<long long>(v) : 0;
}

// ---- tint ----

void TintMaskSlice(TaskFuncParams t)
{
    const float* r = t.params->p[1];
    MP_calcSplineTable(t.start, t.end, MP_PowTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

void TintPlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_Params& p = *c.params;
    const long long wr = weight14(p.lumr), wg = weight14(p.lumg), wb = weight14(p.lumb);
    const float b = c.colAmount;
    const float scaled = b * 65535.0f;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            // Weights need not sum to 1 (the settings store e.g. (1, -1, 0)): the index is limited to the table.
            const int L = tableIndex((wb * s[2] + wg * s[1] + wr * s[0]) >> 14);
            const float v = MP_PowTable[L];
            const float o = scaled * v;
            const float f = v * (1.0f - b) + (1.0f - v);
            // Single precision on purpose: white stays 65535 (a double product would give 65534).
            for (int k = 0; k < 3; ++k) {
                const float r = o + float(s[k]) * f;
                d[k] = storeRaw(r);   // NaN from a broken record stores 0
            }
        }
    }
}

inline MP_Color3f tintColour(const MP_Params& p, float b, MP_Color3f x)
{
    const float v = MP_PowTable[tableIndex(p.lumr * x.r + p.lumg * x.g + p.lumb * x.b)];
    const float nv = 1.0f - v, nb = 1.0f - b;
    return {v * (b + nb * x.r) + nv * x.r, v * (b + nb * x.g) + nv * x.g, v * (b + nb * x.b) + nv * x.b};
}

void TintMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_LayerBlend blend = layerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        MP_blendRow(s, d, 0, c.width, y, blend, c.params,
                    [&](MP_Color3f v, int) { return tintColour(*c.params, c.colAmount, v); });
    }
}

// ---- red eyes ----

// Red after the correction, on the scale of r, g, b; floor is the smallest green-blue mean on that scale.
inline float correctedRed(float threshold, float r, float g, float b)
{
    float m = (g + b) * 0.5f;
    if (m <= 0.0f)
        m = 0.001f;
    const float q = r / m;
    if (!(q > threshold))
        return r;
    const float k = std::min(1.0f, (q - threshold) * 0.75f);
    return r * (1.0f - k) + k * (g + b) * 0.5f;
}

void RedEyesPlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const float threshold = c.colAmount;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const unsigned short g = s[1], b = s[2];
            d[0] = storeRaw(correctedRed(threshold, float(s[0]), float(g), float(b)));
            d[1] = g;
            d[2] = b;
        }
    }
}

void RedEyesMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_LayerBlend blend = layerBlend(c);
    const float threshold = c.colAmount;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        MP_blendRow(s, d, 0, c.width, y, blend, c.params, [&](MP_Color3f v, int) {
            return MP_Color3f{correctedRed(threshold, v.r, v.g, v.b), v.g, v.b};
        });
    }
}

}   // namespace

int MP_MT_calcPixelColorTint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    const int rc = beginRun(width, height, src, dst, params, 2);
    if (rc != MP_SUCCESS)
        return rc;
    MP_TonalCtx.colAmount = params->p[0][0];
    runTable(TintMaskSlice, taskBlock());
    MP_invalidatePowTables();   // MP_PowTable holds the masking curve now
    runPixels(TintPlainSlice, TintMaskedSlice, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelRedEyes(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                           MP_Params* params)
{
    const int rc = beginRun(width, height, src, dst, params, 1);
    if (rc != MP_SUCCESS)
        return rc;
    MP_TonalCtx.colAmount = 5.0f * (1.0f - params->p[0][0]);
    runPixels(RedEyesPlainSlice, RedEyesMaskedSlice, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterTintRedEyeDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelColorTint", MP_MT_calcPixelColorTint);
    ok = MP_RegisterDriver("MP_calcPixelRedEyes", MP_MT_calcPixelRedEyes) && ok;
    return ok;
}
