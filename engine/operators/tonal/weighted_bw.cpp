/*
 * Finds black and white points from a histogram of every channel sample, stretches the image
 * between them, then blends the stretched copy back onto the source. runWeighed fills the shared
 * MP_TonalCtx and runHistogram counts the rows in eight parallel slots. findThresholds merges
 * those slots and walks the cumulative fractions. The chosen stretch driver then writes either to
 * dst or to a private buffer, which MP_MT_TonalBlendStep mixes into dst. The blend step refills
 * MP_TonalCtx itself, and its row workers read their inputs only from there.
 */
#include "weighted_bw.h"

#include "bw_point.h"
#include "dispatch.h"
#include "blend_rows.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "progress.h"
#include "tonal.h"
#include "tonal_context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// One bin per 16-bit level, so a sample value indexes its bin directly; the store holds
// kHistogramTasks slots of this many ints.
constexpr int kBins = 65536;
constexpr int kHistogramTasks = 8;
constexpr int kRgb48Bytes = 6;

using StretchDriver = int (*)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);

void reportProgress(float fraction)
{
    const MP_DriverProgress& span = MP_DriverProgressContext;
    HDRProgressThread::UpdateProgress(span.step, span.offset + span.scale * fraction);
}

// Exactly eight tasks, also for empty bands: each task clears its own slot.
void runHistogram(int height, MP_Params* params)
{
    TaskFuncParams block{};
    block.params = params;
    block.context = &MP_TonalCtx;
    const float h = float(height);
    int start = 0;
    for (int i = 0; i < kHistogramTasks; ++i) {
        // Band i ends at trunc((i + 1) * height / 8): height 10 gives [0,1), [1,2), [2,3), [3,5),
        // [5,6), [6,7), [7,8), [8,10), and height 3 leaves five of the eight bands empty.
        const float e = std::trunc(float(i + 1) * 0.125f * h);
        // An end that reaches height in float is taken as height itself, so float rounding cannot
        // leave the bottom rows uncounted.
        int end = e >= h ? height : int(e);
        if (end < start)
            end = start;
        block.start = start;
        block.end = end;
        block.index = i;
        MP_MT_StartTask(MP_MT_ChannelHistogramSlice, block);
        start = end;
    }
    MP_MT_WaitForTasks();
}

struct Thresholds {
    float black;
    float white;
};

// Merges slots 1..7 into slot 0 and walks the cumulative fractions once.
Thresholds findThresholds(int* store, std::int64_t samples, float t)
{
    for (int s = 1; s < kHistogramTasks; ++s) {
        const int* bins = store + std::size_t(s) * kBins;
        for (int k = 0; k < kBins; ++k)
            store[k] += bins[k];
    }
    // B as a float and F(k) rounded to float: the thresholds are pinned to these rounding points.
    const float b = samples > 0 ? float(1.0 / double(samples)) : 0.0f;
    const float whiteLimit = 1.0f - t * 0.25f;
    Thresholds r{0.0f, 1.0f};
    std::int64_t cumulative = 0;
    for (int k = 0; k < kBins; ++k) {
        cumulative += store[k];
        const float f = float(double(cumulative) * double(b));
        // F never decreases, so the last level that passes is the one kept: black is the highest
        // level with F(k) <= t.
        if (f <= t)
            r.black = float(k) / 65535.0f;
        // Only the first level past the limit sets white. When F never exceeds the limit, white
        // stays 1; with zero samples b and every F are 0, so black also ends at 1.
        if (r.white == 1.0f && f > whiteLimit)
            r.white = float(k) / 65535.0f;
    }
    return r;
}

int runWeighed(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
               MP_Params* params, StretchDriver stretch)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    const float s = params->p[0][0];
    const MP_LayerBlend combo = MP_getLayerBlend(*params, 1);
    // t grows with the square of s: s = 0.5 gives 0.0625 + 0.00005 = 0.06255, and the clamp keeps
    // out-of-range records inside 0..1.
    const float t = MP_fclamp(s * s * 0.25f + 0.00005f, 0.0f, 1.0f);

    // Zeroed at allocation: with the abort flag set no histogram task runs, and the thresholds must
    // still come from defined counts.
    int* store = static_cast<int*>(MP_Calloc(std::size_t(kHistogramTasks) * kBins, sizeof(int)));
    if (!store)
        return MP_OUTOFMEMORY;
    // The histogram workers take the image and the store from this shared context, so it is filled
    // before any task starts.
    MP_TonalContext& ctx = MP_TonalCtx;
    ctx.width = width;
    ctx.height = height;
    ctx.src = src;
    ctx.dst = dst;
    ctx.srcBpp = sbpp;
    ctx.dstBpp = dbpp;
    ctx.params = params;
    ctx.histogram = store;
    runHistogram(height, params);

    const std::int64_t pixels = (width > 0 && height > 0) ? std::int64_t(width) * height : 0;
    const Thresholds th = findThresholds(store, pixels * 3, t);
    reportProgress(0.5f);

    // Prepared here and again inside the blend step: the preparation leaves the row as stored, so the
    // second one gives the same sets.
    int result = MP_calcGeometrySets(width, height, 2, params);
    params->lummin = th.black;
    params->lummax = th.white;

    unsigned short* processed = nullptr;
    if (result == MP_SUCCESS) {
        // If there is no geometry, the method is not above 0 and the opacity is not below 1, the
        // stretch writes straight into dst; an empty image takes that path too, so nothing is
        // allocated for it.
        const bool blend = params->geometry_needed != 0 || combo.method > 0 || combo.opacity < 1.0f;
        if (!blend || pixels == 0) {
            result = stretch(width, height, src, dst, sbpp, dbpp, params);
        } else {
            // Sized by the destination's pixel size, but never below the RGB48 the stretch writes.
            const std::size_t bytes = std::size_t(pixels) * std::size_t(std::max(dbpp, kRgb48Bytes));
            processed = static_cast<unsigned short*>(MP_Malloc(bytes));
            if (!processed) {
                result = MP_OUTOFMEMORY;
            } else {
                // The stretched copy goes to its own buffer so that the blend step still reads the
                // unchanged source, also when dst is src.
                result = stretch(width, height, src, processed, sbpp, dbpp, params);
                if (result == MP_SUCCESS)
                    result = MP_MT_TonalBlendStep(width, height, src, processed, dst, 2, params, true);
            }
        }
    }
    reportProgress(1.0f);
    MP_Free(processed);
    MP_Free(store);
    MP_TonalCtx.histogram = nullptr;
    return result;
}

} // namespace

void MP_MT_ChannelHistogramSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    // Each task owns slot index, so counting needs no locking; the slot is cleared even for an
    // empty band or zero width, which keeps the later merge defined.
    int* bins = ctx.histogram + std::size_t(block.index) * kBins;
    std::memset(bins, 0, sizeof(int) * kBins);
    if (ctx.width <= 0)
        return;
    const std::size_t rowSamples = std::size_t(ctx.width) * 3;
    for (int y = block.start; y < block.end; ++y) {
        const unsigned short* s = ctx.src + std::size_t(y) * rowSamples;
        for (std::size_t i = 0; i < rowSamples; ++i)
            ++bins[s[i]];
    }
}

void MP_MT_TonalBlendSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const MP_LayerBlend blend{ctx.bwLayerMethod, ctx.bwOpacity, ctx.bwGeometryNeeded};
    for (int y = block.start; y < block.end; ++y) {
        const std::size_t row = std::size_t(y) * ctx.width * 3;
        const unsigned short* processed = ctx.blendProcessed + row;
        // The callback ignores the colour it is given and hands MP_blendRow the processed pixel at
        // x, converted to floats.
        MP_blendRow(ctx.src + row, ctx.dst + row, 0, ctx.width, y, blend, block.params, [processed](MP_Color3f, int x) {
            const unsigned short* p = processed + 3 * std::size_t(x);
            return MP_Color3f{MP_UShortToFloat(p[0]), MP_UShortToFloat(p[1]), MP_UShortToFloat(p[2])};
        });
    }
}

void MP_MT_OpacityMixSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    if (ctx.width <= 0)
        return;
    // Reached only with an opacity below 1; a negative one (a record from a file) mixes nothing in,
    // rather than pushing the 14-bit sum outside 16 bits.
    const float a = ctx.bwOpacity;
    // Weights in 14-bit fixed point that sum to 16384: opacity 0.25 gives a14 = 4096 and b14 =
    // 12288, so p = 65535 over o = 0 gives (4096 * 65535) >> 14 = 16383; the largest sum, 16384 *
    // 65535, still fits in int.
    const int a14 = a > 0.0f ? int(a * 16384.0f) : 0;
    const int b14 = 16384 - a14;
    const std::size_t rowSamples = std::size_t(ctx.width) * 3;
    for (int y = block.start; y < block.end; ++y) {
        const std::size_t row = std::size_t(y) * rowSamples;
        const unsigned short* o = ctx.src + row;
        const unsigned short* p = ctx.blendProcessed + row;
        unsigned short* d = ctx.dst + row;
        for (std::size_t i = 0; i < rowSamples; ++i)
            d[i] = static_cast<unsigned short>((a14 * int(p[i]) + b14 * int(o[i])) >> 14);
    }
}

int MP_MT_TonalBlendStep(int width, int height, const unsigned short* source, const unsigned short* processed,
                         unsigned short* dst, int geometryRow, MP_Params* params, bool opacityMix)
{
    if (!source || !processed || !dst || !params || geometryRow < 1 || geometryRow >= MP_MAX_PARAMETER)
        return MP_ZEROPOINTER;
    const int prepared = MP_calcGeometrySets(width, height, geometryRow, params);
    if (prepared != MP_SUCCESS)
        return prepared;
    const MP_LayerBlend blend = MP_getLayerBlend(*params, geometryRow - 1);
    if (!MP_needsBlendedPath(blend)) {
        if (width > 0 && height > 0 && processed != dst)
            std::memcpy(dst, processed, std::size_t(width) * height * kRgb48Bytes);
        return MP_SUCCESS;
    }
    MP_TonalContext& ctx = MP_TonalCtx;
    ctx.width = width;
    ctx.height = height;
    ctx.src = const_cast<unsigned short*>(source);   // the context's shared field; workers only read it
    ctx.dst = dst;
    ctx.params = params;
    ctx.blendProcessed = processed;
    ctx.bwGeometryRow = geometryRow;
    ctx.bwLayerMethod = blend.method;
    ctx.bwOpacity = blend.opacity;
    ctx.bwGeometryNeeded = blend.geometryNeeded;
    // The plain opacity mix is taken only when the caller allows it and neither geometry nor a
    // nonzero method is set.
    const bool general = blend.geometryNeeded != 0 || blend.method != 0 || !opacityMix;
    TaskFuncParams block{};
    block.params = params;
    block.context = &MP_TonalCtx;
    MP_MT_RunRowPasses(general ? MP_MT_TonalBlendSlice : MP_MT_OpacityMixSlice, block, height,
                       MP_ProgressCadence::None);
    return MP_SUCCESS;
}

int MP_MT_calcPixelWeighedBW(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params)
{
    // Both keys share runWeighed and differ only in the stretch driver they pass.
    return runWeighed(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, MP_MT_calcPixelbwpoint);
}

int MP_MT_calcPixelHalfWeighedBW(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runWeighed(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                      MP_MT_calcPixelHalfWeighedbwpoint);
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterWeighedBWDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelWeighedBW", MP_MT_calcPixelWeighedBW);
    // Each registration call runs before the && with the earlier result, so one failed key does
    // not stop the next from registering.
    ok = MP_RegisterDriver("MP_calcPixelHalfWeighedBW", MP_MT_calcPixelHalfWeighedBW) && ok;
    return ok;
}
