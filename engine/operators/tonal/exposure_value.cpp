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
#include <vector>

namespace {

constexpr int kTableSize = 65536;

// The curve, rebuilt by every run and only read by its curve passes. Not clamped: for E > 0 the top of
// the table exceeds 1, and the stretch of the darkening case must see the true extremes.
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

void ExposureCurveSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; ++i)
        c.evImage[i] = g_curve[c.src[i]];
    // count > 0: the darkening case's range of channel sums, per band slot (fptr1 minima, fptr2 maxima),
    // read while the band's values are still in cache. Minimum and maximum skip a NaN and do not depend on
    // the order the sums come in, so the slots combine to what one scan over the image finds.
    if (t.count > 0 && t.index < t.count) {
        float smallest = t.fptr1[t.index], largest = t.fptr2[t.index];
        for (std::size_t i = from; i < to; i += 3) {
            const float s = c.evImage[i] + c.evImage[i + 1] + c.evImage[i + 2];
            smallest = std::min(smallest, s);
            largest = std::max(largest, s);
        }
        t.fptr1[t.index] = smallest;
        t.fptr2[t.index] = largest;
    }
}

void ExposureDirectSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float A = c.evShare, lo = c.evLo;
    const float k = A / (c.evHi - lo);   // once per task
    const float keep = 1.0f - A;
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; ++i) {
        const float v = c.evImage[i];
        c.dst[i] = MP_FloatToUShort(k * (v - lo) + keep * v);   // clamps to 0..1
    }
}

void ExposureBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend{c.opLayerMethod, c.opOpacity, c.opGeometryNeeded};
    const float A = c.evShare, lo = c.evLo, range = c.evHi - c.evLo, keep = 1.0f - A;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const float* image = c.evImage + row;
        MP_blendRow(c.src + row, c.dst + row, 0, c.width, y, blend, t.params, [&](MP_Color3f, int x) {
            const float* v = image + std::size_t(x) * 3;
            return MP_Color3f{A * (v[0] - lo) / range + keep * v[0], A * (v[1] - lo) / range + keep * v[1],
                              A * (v[2] - lo) / range + keep * v[2]};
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
    MP_MT_RunRowPasses(MP_needsBlendedPath(blend) ? ExposureBlendSlice : ExposureDirectSlice, block, height,
                       MP_ProgressCadence::None);
    return MP_SUCCESS;
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterExposureValueDrivers()
{
    return MP_RegisterDriver("MP_calcPixelExposureValue", MP_MT_calcPixelExposureValue);
}
