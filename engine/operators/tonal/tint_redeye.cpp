#include "tint_redeye.h"

#include "colour_frame.h"
#include "colour_ops_rows.h"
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

MP_TintRows tintRows(const MP_TonalContext& c)
{
    const MP_Params& p = *c.params;
    return {weight14(p.lumr), weight14(p.lumg), weight14(p.lumb), p.lumr, p.lumg, p.lumb, MP_PowTable, c.colAmount};
}

// The per-pixel form of the plain row, for weights too large for its 32-bit sums.
void tintRowLargeWeights(const MP_TintRows& run, const unsigned short* s, unsigned short* d, int width)
{
    const float b = run.bleach;
    const float scaled = b * 65535.0f;
    for (int x = 0; x < width; ++x, s += 3, d += 3) {
        // Weights need not sum to 1 (the settings store e.g. (1, -1, 0)): the index is limited to the table.
        const int L = tableIndex((run.wb * s[2] + run.wg * s[1] + run.wr * s[0]) >> 14);
        const float v = run.mask[L];
        const float o = scaled * v;
        const float f = v * (1.0f - b) + (1.0f - v);
        // Single precision on purpose: white stays 65535 (a double product would give 65534).
        for (int k = 0; k < 3; ++k) {
            const float r = o + float(s[k]) * f;
            d[k] = storeRaw(r);   // NaN from a broken record stores 0
        }
    }
}

void TintPlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_TintRows run = tintRows(c);
    const bool fits = MP_tintRowFits(run);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        if (fits)
            MP_tintRow(run, s, d, c.width);
        else
            tintRowLargeWeights(run, s, d, c.width);
    }
}

void TintMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_TintRows run = tintRows(c);
    const MP_LayerBlend blend = layerBlend(c);
    for (int y = t.start; y < t.end; ++y)
        MP_tintBlendRow(run, c.src + rowOffset(c.width, y), c.dst + rowOffset(c.width, y), c.width, y, blend,
                        c.params);
}

// ---- red eyes ----

// Red is pulled towards the green-blue mean where red / mean exceeds the threshold (colour_ops_rows.cpp).
void RedEyesPlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_RedEyesRows run{c.colAmount};
    for (int y = t.start; y < t.end; ++y)
        MP_redEyesRow(run, c.src + rowOffset(c.width, y), c.dst + rowOffset(c.width, y), c.width);
}

void RedEyesMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_RedEyesRows run{c.colAmount};
    const MP_LayerBlend blend = layerBlend(c);
    for (int y = t.start; y < t.end; ++y)
        MP_redEyesBlendRow(run, c.src + rowOffset(c.width, y), c.dst + rowOffset(c.width, y), c.width, y, blend,
                           c.params);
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
