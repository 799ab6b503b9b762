#include "aura_glare.h"

#include "bilateral_walk.h"
#include "blur_family.h"
#include "bw_point.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"
#include "smoothing.h"
#include "statistics.h"
#include "window_run.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// ---- Aura ----------------------------------------------------------------------------------------------

// The darkened value E screened with the blurred value B, mixed by k and clamped: E + k (S - E), S the screen.
inline float auraValue(float E, float B, float k)
{
    const float S = 1.0f - (1.0f - B) * (1.0f - E);
    return std::clamp(E + k * (S - E), 0.0f, 1.0f);
}

// ---- Veiling glare -------------------------------------------------------------------------------------

template <bool Interior>
inline void veilingGlarePlain(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x,
                              int y)
{
    const unsigned short* v = c.sourcePixels + 3 * i;
    unsigned short* out = c.imagePixels + 3 * i;
    const int g0 = c.maskBuffer[i];
    const MP_BilateralSums sums = MP_bilateralSums<Interior, false>(c, params, x, y, g0);
    if (!(sums.sw > 0.0f)) {
        out[0] = v[0];   // no neighbour sampled: no mean to push away from
        out[1] = v[1];
        out[2] = v[2];
        return;
    }
    const float K = MP_CurveTable[g0];
    const float s = c.glareStrength;
    for (int k = 0; k < 3; ++k) {
        const float value = float(v[k]);
        const float mean = sums.sc[k] / sums.sw;
        const float E = value < mean ? value - 65535.0f * MP_PowTable[MP_FrameTableIndex(mean - value)]
                                     : value + 65535.0f * MP_PowTable[MP_FrameTableIndex(value - mean)];
        const float Q = std::clamp(E * s + value * (1.0f - s), 0.0f, 65535.0f);
        out[k] = MP_FrameStore16(Q * K + value * (1.0f - K));
    }
}

template <bool Interior>
inline void veilingGlareBlend(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x,
                              int y)
{
    MP_FrameBlendPixel(c, params, 4, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i, [&](MP_Color3f c0) {
        const int g0 = c.maskBuffer[i];
        const MP_BilateralSums sums = MP_bilateralSums<Interior, false>(c, params, x, y, g0);
        if (!(sums.sw > 0.0f))
            return c0;
        const float K = MP_CurveTable[g0];
        const float s = c.glareStrength;
        const float scale = kInv65535 / sums.sw;
        const float col0[3] = {c0.r, c0.g, c0.b};
        float e[3];
        for (int k = 0; k < 3; ++k) {
            const float value = col0[k];
            const float mean = sums.sc[k] * scale;
            const float E = value < mean ? value - MP_PowTable[MP_FrameTableIndex((mean - value) * 65535.0f)]
                                         : value + MP_PowTable[MP_FrameTableIndex((value - mean) * 65535.0f)];
            const float Q = std::clamp(E * s + value * (1.0f - s), 0.0f, 1.0f);
            e[k] = Q * K + value * (1.0f - K);
        }
        return MP_Color3f{e[0], e[1], e[2]};
    });
}

// ---- Drivers -------------------------------------------------------------------------------------------

struct OwnedPlane {
    unsigned short* plane = nullptr;
    ~OwnedPlane() { MP_Free(plane); }
};

int runGaussAura(int passes, int width, int height, unsigned short* src, unsigned short* dst, int srcBpp,
                 int dstBpp, MP_Params* params, bool precalc, unsigned short* blurPlane, unsigned short* tmp)
{
    const char* key = "MP_calcPixelGaussAura";
    if (precalc && (!blurPlane || !tmp))
        return MP_OUTOFMEMORY;   // the caller's planes are missing: nothing to blur into
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Radius, screen amount, darkening exponent.
    const int m = MP_GaussSmoothRadius(params->p[0][0], width, height);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.auraAmount = params->p[1][0];
    c.powExponent = 1.0f + 3.0f * params->p[2][0];

    // 2. The geometry row as it was handed in: it becomes the black/white point's geometry row.
    float geometry[MP_MAX_PARAMETERSETS];
    std::memcpy(geometry, params->p[4], sizeof geometry);

    // 3. The blurred plane.
    OwnedPlane own;
    unsigned short* blurred = blurPlane;
    if (!precalc) {
        own.plane = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 6)));
        blurred = own.plane;
        if (!blurred) {
            MP_FrameLogFailure(key, "blurred plane not allocated", MP_OUTOFMEMORY);
            return MP_OUTOFMEMORY;
        }
    }

    // 4. Geometry.
    if (!MP_FramePrepareGeometry(key, width, height, 4, params))
        return MP_OUTOFMEMORY;

    // 5. The darkening curve (the pass also marks the cached power table stale).
    c.width = width;
    c.height = height;
    c.loopStep = params->loopstep;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.opInt[0] = m;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunPowTablePass(block);

    // 6. The blur, m / passes per round. One that could not run leaves the plane unwritten, which must not
    // become the image.
    const int blur = precalc ? MP_MT_BoxBlurRGB48Tmp(m, passes, width, height, src, blurred, 6, 6, tmp)
                             : MP_MT_BoxBlurRGB48(m, passes, width, height, src, blurred, 6, 6);
    if (blur != MP_SUCCESS) {
        MP_FrameLogFailure(key, "box blur failed", blur);
        return MP_OUTOFMEMORY;
    }

    // 7. Band passes, progress after every fourth.
    c.blurredImage = blurred;
    const bool blended = MP_FrameSetLayerBlend(&c, params, 3);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_GaussAuraBlendSlice : MP_MT_GaussAuraSlice, block, height,
                          MP_ProgressCadence::EveryFourthPass);
    c.blurredImage = nullptr;
    if (MP_UI_GetAbort())
        return MP_SUCCESS;   // cancelled: no band ran, and there is no aura to stretch

    // 8. The automatic black/white point on the result, with its own record in the caller's.
    for (float* row : params->p) std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f);
    params->p[0][0] = 0.0f;
    params->p[0][1] = 100.0f;
    std::memcpy(params->p[1], geometry, sizeof geometry);
    MP_GetLuminanceMinMax(float(width), float(height), dst, &params->lummin, &params->lummax);
    const int stretched = MP_MT_calcPixelautomaticbwpoint(width, height, dst, dst, srcBpp, dstBpp, params);
    if (stretched != MP_SUCCESS) {
        // dst holds the aura, unstretched: the caller learns that the run did not finish.
        MP_FrameLogFailure(key, "automatic black/white point failed", stretched);
        return stretched;
    }
    // 9. The plane is freed by OwnedPlane (never the caller's).
    return MP_SUCCESS;
}

int runVeilingGlare(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const char* key = "MP_calcPixelVeilingGlare";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Radius, step, strength.
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, &weightScale);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.glareStrength = params->p[1][0];

    // 2. Grey plane and the scratch block that receives the result (the workers write RGB48).
    MP_WindowRunBuffers run;
    if (!run.allocate(key, width, height))
        return MP_OUTOFMEMORY;

    // 3. Geometry.
    if (!MP_FramePrepareGeometry(key, width, height, 4, params))
        return MP_OUTOFMEMORY;

    // 4. Luminance plane, 5. kernel table, 6. curve, power and range tables.
    MP_BilateralSetContext(c, params, width, height, step, r, src, run.scratch, run.grey);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_VeilingGlareTablesSlice, block);
    MP_invalidatePowTables();   // MP_PowTable now holds this run's curve, not the cached builder's

    // 7. Band passes, progress after every pass.
    c.panorama = run.panorama.on ? 1 : 0;
    c.wrapColumns = run.panorama.wrap.columns();
    const bool blended = MP_FrameSetLayerBlend(&c, params, 3);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_VeilingGlareBlendSlice : MP_MT_VeilingGlareSlice, block, height,
                          MP_ProgressCadence::EveryPass);

    // 8. The result into dst (skipped after a cancel); the grey plane is freed with the run's buffers.
    MP_FrameCopyResult(dst, run.scratch, run.imageBytes);
    c.wrapColumns = nullptr;
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

}   // namespace

// ---- Workers -------------------------------------------------------------------------------------------

void MP_MT_GaussAuraSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float k = c.auraAmount;
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t last = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t j = first; j < last; ++j) {
        const float E = MP_PowTable[c.sourcePixels[j]];
        const float B = float(c.blurredImage[j]) * kInv65535;
        c.imagePixels[j] = MP_FloatToUShort(auraValue(E, B, k));
    }
}

void MP_MT_GaussAuraBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float k = c.auraAmount;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            const unsigned short* b = c.blurredImage + i;
            MP_FrameBlendPixel(c, t.params, 4, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f c0) {
                auto channel = [&](float v, unsigned short blurred) {
                    const float E = MP_PowTable[MP_FrameTableIndex(v * 65535.0f)];
                    return auraValue(E, float(blurred) * kInv65535, k);
                };
                return MP_Color3f{channel(c0.r, b[0]), channel(c0.g, b[1]), channel(c0.b, b[2])};
            });
        }
    }
}

void MP_MT_VeilingGlareTablesSlice(TaskFuncParams t)
{
    MP_MT_SplineTableSliceRow2(t);
    const float e = 1.0f - 0.5f * ctx(t).glareStrength;
    const int end = std::min(t.end, MP_POW_TABLE_SIZE);
    for (int i = t.start; i < end; ++i) {
        const float x = float(i) * kInv65535;
        MP_PowTable[i] = static_cast<float>(std::pow(x, e));
        const float w = 1.0f / (x + 0.01f);
        // Entries d = i and d = -i - 1: a negative difference reads the weight of |d| - 1.
        MP_DiffWeightAt(i) = w;
        MP_DiffWeightAt(-i - 1) = w;
    }
}

void MP_MT_VeilingGlareSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    MP_BilateralSliceRows(c, t, [&](auto interior, std::size_t i, int x, int y) {
        veilingGlarePlain<decltype(interior)::value>(c, t.params, i, x, y);
    });
}

void MP_MT_VeilingGlareBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    MP_BilateralSliceRows(c, t, [&](auto interior, std::size_t i, int x, int y) {
        veilingGlareBlend<decltype(interior)::value>(c, t.params, i, x, y);
    });
}

// ---- Entry points --------------------------------------------------------------------------------------

int MP_MT_calcPixelGaussAura(int passes, int width, int height, unsigned short* src, unsigned short* dst,
                             int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runGaussAura(passes, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, false, nullptr,
                        nullptr);
}

int MP_MT_calcPixelGaussAuraPrecalc(int passes, int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                    unsigned short* blurPlane, unsigned short* tmp)
{
    return runGaussAura(passes, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, true, blurPlane,
                        tmp);
}

int MP_MT_calcPixelGaussAuraDispatch(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    constexpr int kDispatchPasses = 4;   // the dispatcher's pass count for this key
    return MP_MT_calcPixelGaussAura(kDispatchPasses, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel,
                                    params);
}

int MP_MT_calcPixelVeilingGlare(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    return runVeilingGlare(width, height, src, dst, params);
}

bool MP_RegisterAuraGlareDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelGaussAura", MP_MT_calcPixelGaussAuraDispatch);
    ok = MP_RegisterDriver("MP_calcPixelVeilingGlare", MP_MT_calcPixelVeilingGlare) && ok;
    return ok;
}
