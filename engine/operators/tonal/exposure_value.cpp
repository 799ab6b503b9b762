#include "exposure_value.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "tonal.h"
#include "tonal_context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kTableSize = 65536;

// The curve, rebuilt by every run and only read by that run's range scan and final tables. Not clamped: for
// E > 0 the top of the table exceeds 1, and the stretch of the darkening case must see the true extremes.
float g_curve[kTableSize];

const MP_TonalContext& ctxOf(const TaskFuncParams& t) { return *static_cast<const MP_TonalContext*>(t.context); }

float exposureOf(float ev, float adj) { return (ev + 0.1f * adj) / 1.1f; }

void ExposureTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float E = exposureOf(c.evEv, c.evAdj);
    const float a = std::fabs(E);
    const float gain = E >= 0.0f ? 1.0f + 5.5f * a : 1.0f / (1.0f + 3.75f * a);
    const float a2 = std::pow(a, 2.0f);
    const float gamma = 1.0f / (1.0f + 0.5f * MP_sign(E) * a2);
    for (int i = t.start; i < t.end; ++i)
        g_curve[i] = std::pow(MP_UShortToFloat(static_cast<unsigned short>(i)) * gain, gamma);
}

// The final values depend on nothing but the 16-bit source value of the channel (the curve entry, then the
// stretch with values fixed for the run), so they are worked out once per run for all 65,536 values: the
// direct form's stored sample, and the blended form's effect before the layer method. The pixels only look
// them up; the float image of the curved source is therefore never filled, though its scratch block is still
// obtained first, so a run that cannot have it fails as before, before any work.
unsigned short g_direct[kTableSize];
float g_effect[kTableSize];
MP_ChannelBlendTables g_blendTables;

MP_LayerBlend blendOf(const MP_TonalContext& c) { return {c.opLayerMethod, c.opOpacity, c.opGeometryNeeded}; }

// count > 0: the darkening case's range of channel sums, per band slot (fptr1 minima, fptr2 maxima).
// Minimum and maximum skip a NaN and do not depend on the order the sums come in, so the slots combine to
// what one scan over the curved image finds. Without the range the passes only mark the progress.
void ExposureCurveSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    if (t.count <= 0 || t.index >= t.count) return;
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    // Four pixels at a time into four running minima and maxima: the comparisons of one pixel no longer
    // wait for those of the one before. The sum of each pixel is formed as before.
    constexpr int kLanes = 4;
    float smallest[kLanes], largest[kLanes];
    for (int l = 0; l < kLanes; ++l) {
        smallest[l] = t.fptr1[t.index];
        largest[l] = t.fptr2[t.index];
    }
    const unsigned short* s = c.src;
    std::size_t i = from;
    for (; i + 3 * kLanes <= to; i += 3 * kLanes) {
        float sum[kLanes];
        for (int l = 0; l < kLanes; ++l) {
            const std::size_t k = i + 3 * std::size_t(l);
            sum[l] = g_curve[s[k]] + g_curve[s[k + 1]] + g_curve[s[k + 2]];
        }
        for (int l = 0; l < kLanes; ++l) {
            smallest[l] = std::min(smallest[l], sum[l]);
            largest[l] = std::max(largest[l], sum[l]);
        }
    }
    for (; i < to; i += 3) {
        const float sum = g_curve[s[i]] + g_curve[s[i + 1]] + g_curve[s[i + 2]];
        smallest[0] = std::min(smallest[0], sum);
        largest[0] = std::max(largest[0], sum);
    }
    for (int l = 1; l < kLanes; ++l) {
        smallest[0] = std::min(smallest[0], smallest[l]);
        largest[0] = std::max(largest[0], largest[l]);
    }
    t.fptr1[t.index] = smallest[0];
    t.fptr2[t.index] = largest[0];
}

// Entries [start, end) of the final tables, each value as the final task forms it per sample.
void ExposureFinalTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float A = c.evShare, lo = c.evLo;
    const float k = A / (c.evHi - lo);
    const float range = c.evHi - c.evLo, keep = 1.0f - A;
    for (int i = t.start; i < t.end; ++i) {
        const float v = g_curve[i];
        g_direct[i] = MP_FloatToUShort(k * (v - lo) + keep * v);   // clamps to 0..1
        g_effect[i] = A * (v - lo) / range + keep * v;
    }
}

void ExposureBlendTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float* const effect[3] = {g_effect + t.start, g_effect + t.start, g_effect + t.start};
    MP_fillChannelBlendTables(g_blendTables, t.start, t.end, effect, blendOf(c));
}

void ExposureDirectSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    // Four samples per 64-bit load and store; the table reads stay one per sample.
    const unsigned short* s = c.src;
    unsigned short* d = c.dst;
    std::size_t i = from;
    for (; i + 4 <= to; i += 4) {
        std::uint64_t in;
        std::memcpy(&in, s + i, sizeof in);
        const std::uint64_t out = std::uint64_t(g_direct[in & 0xFFFF]) | std::uint64_t(g_direct[(in >> 16) & 0xFFFF]) << 16
                                  | std::uint64_t(g_direct[(in >> 32) & 0xFFFF]) << 32 | std::uint64_t(g_direct[in >> 48]) << 48;
        std::memcpy(d + i, &out, sizeof out);
    }
    for (; i < to; ++i) d[i] = g_direct[s[i]];
}

void ExposureTableBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend = blendOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_channelBlendRow(g_blendTables, c.src + row, c.dst + row, c.width, y, blend, t.params);
    }
}

// Layer methods that mix the channels: the pixel's effect from the final table, then the blend per pixel.
void ExposureBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend = blendOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.src + row;
        MP_blendRow(s, c.dst + row, 0, c.width, y, blend, t.params, [s](MP_Color3f, int x) {
            const unsigned short* p = s + std::size_t(x) * 3;
            return MP_Color3f{g_effect[p[0]], g_effect[p[1]], g_effect[p[2]]};
        });
    }
}

} // namespace

int MP_MT_calcPixelExposureValue(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    auto& c = MP_TonalCtx;
    const float ev = 2.0f * (params->p[0][0] - 0.5f);
    const float adj = 2.0f * (params->p[1][0] - 0.5f);
    MP_LayerBlend blend = MP_getLayerBlend(*params, 2);

    const std::uint64_t values = std::uint64_t(width) * std::uint64_t(height) * 3;
    float* image = reinterpret_cast<float*>(MP_GetBuffer(values * sizeof(float)));
    if (!image) return MP_OUTOFMEMORY;

    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    c.evEv = ev;
    c.evAdj = adj;
    c.evImage = image;

    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;
    MP_MT_RunTablePass(ExposureTableSlice, block, kTableSize);
    const float E = exposureOf(ev, adj);
    // One slot per band of a row pass (a band's index repeats in every pass).
    const int slots = E < 0.0f ? std::max(1, MP_UI_GetIdealThreadCount() * MP_TasksPerThread) : 0;
    std::vector<float> slotMin(std::size_t(slots), 1000000000.0f), slotMax(std::size_t(slots), 0.0f);
    TaskFuncParams curveBlock = block;
    curveBlock.count = slots;
    curveBlock.fptr1 = slotMin.data();
    curveBlock.fptr2 = slotMax.data();
    MP_MT_RunRowPasses(ExposureCurveSlice, curveBlock, height, MP_ProgressCadence::EveryEighthPass);

    // Stretch values between the two image phases.
    float A = 0.0f, lo = 0.0f, hi = 1.0f;
    if (E < 0.0f) {
        A = 0.1f * std::fabs(E);
        float smallest = 1000000000.0f, largest = 0.0f;
        for (int k = 0; k < slots; ++k) {
            smallest = std::min(smallest, slotMin[std::size_t(k)]);
            largest = std::max(largest, slotMax[std::size_t(k)]);
        }
        lo = smallest / 3.0f;
        if (lo < 0.0f) lo = 0.0f;
        hi = largest / 3.0f;
        if (hi > 1.0f) hi = 1.0f;
        if (hi <= lo) hi = lo + 0.001f;
    }
    c.evShare = A;
    c.evLo = lo;
    c.evHi = hi;

    if (MP_calcGeometrySets(width, height, 3, params) == MP_OUTOFMEMORY) return MP_OUTOFMEMORY;
    blend.geometryNeeded = params->geometry_needed;
    c.opLayerMethod = blend.method;
    c.opOpacity = blend.opacity;
    c.opGeometryNeeded = blend.geometryNeeded;
    c.opGeometryRow = 3;
    MP_MT_RunTablePass(ExposureFinalTableSlice, block, kTableSize);
    MP_SliceWorker finalWorker = ExposureDirectSlice;
    if (MP_needsBlendedPath(blend)) {
        finalWorker = ExposureBlendSlice;
        if (MP_channelwiseBlend(blend)) {
            MP_MT_RunTablePass(ExposureBlendTableSlice, block, kTableSize);
            finalWorker = ExposureTableBlendSlice;
        }
    }
    MP_MT_RunRowPasses(finalWorker, block, height, MP_ProgressCadence::None);
    return MP_SUCCESS;
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterExposureValueDrivers()
{
    return MP_RegisterDriver("MP_calcPixelExposureValue", MP_MT_calcPixelExposureValue);
}
