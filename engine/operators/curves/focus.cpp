#include "focus.h"

#include "bilateral_walk.h"
#include "common/log.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr int kComboRow = 3;
constexpr int kGeometryRow = 4;
constexpr float kInv65535 = 1.5259022e-05f;

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

void logFailure(const char* what, int code)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("MP_calcPixelFocus: %s (%d)\n", what, code);
}

// The sharpness weight of each pixel: 1 at the centre, falling with the fourth power of the ray cosine.
struct FocusWeight {
    float width, height, mn, cx, cy, m02;

    explicit FocusWeight(const MP_NeighbourhoodContext& c)
        : width(float(c.width)), height(float(c.height)), mn(MP_fmin(width, height)), cx(c.lensCentre[0]),
          cy(c.lensCentre[1])
    {
        const float m0 = 2.0f - std::fabs(c.focusVig);
        m02 = m0 * m0;
    }
    float dy(int y) const { return (float(y) / height - cy) * height / mn; }
    float alpha(int x, float dy) const
    {
        const float dx = (float(x) / width - cx) * width / mn;
        const float den = m02 + dx * dx + dy * dy;
        // m0^4 as (m0^2)^2, so that at the centre numerator and denominator are the same float: alpha = 1.
        return (m02 * m02) / (den * den);
    }
};

template <bool Interior>
inline void focusPlain(const MP_NeighbourhoodContext& c, const MP_Params* params, float alpha, std::size_t i, int x,
                       int y)
{
    const unsigned short* v = c.sourcePixels + 3 * i;
    unsigned short* out = c.imagePixels + 3 * i;
    const MP_BilateralSums s = MP_bilateralSums<Interior, false>(c, params, x, y, c.maskBuffer[i]);
    if (!(s.sw > 0.0f)) {
        out[0] = v[0];   // no neighbour sampled: nothing to average, the pixel stays
        out[1] = v[1];
        out[2] = v[2];
        return;
    }
    const float inv = 1.0f / s.sw;
    // A convex mix of samples 0..65535; the store only guards the last float step.
    for (int k = 0; k < 3; ++k) out[k] = MP_FrameStore16(float(v[k]) * alpha + (1.0f - alpha) * (s.sc[k] * inv));
}

}   // namespace

void MP_MT_FocusDiffTableSlice(TaskFuncParams t)
{
    const int end = t.end < MP_DIFF_TABLE_ORIGIN ? t.end : MP_DIFF_TABLE_ORIGIN;
    for (int i = t.start; i < end; ++i) {
        const float w = static_cast<float>(1.0 / (double(i) * 1.5259021893143654e-05 + 0.25));
        MP_DiffWeightAt(i) = w;
        MP_DiffWeightAt(-i - 1) = w;
    }
}

void MP_MT_FocusSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const FocusWeight fw(c);
    float dy = 0.0f;
    int rowOfDy = -1;
    MP_BilateralRows(c, t.start, t.end, c.opInt[0], [&](std::size_t i, int x, int y, bool interior) {
        if (y != rowOfDy) {
            dy = fw.dy(y);
            rowOfDy = y;
        }
        const float alpha = fw.alpha(x, dy);
        if (interior)
            focusPlain<true>(c, t.params, alpha, i, x, y);
        else
            focusPlain<false>(c, t.params, alpha, i, x, y);
    });
}

void MP_MT_FocusBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const FocusWeight fw(c);
    MP_BilateralRows(c, t.start, t.end, c.opInt[0], [&](std::size_t i, int x, int y, bool interior) {
        MP_FrameBlendPixel(c, t.params, kGeometryRow, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                           [&](MP_Color3f c0) {
                               const MP_BilateralSums s =
                                   interior ? MP_bilateralSums<true, false>(c, t.params, x, y, c.maskBuffer[i])
                                            : MP_bilateralSums<false, false>(c, t.params, x, y, c.maskBuffer[i]);
                               if (!(s.sw > 0.0f))
                                   return c0;   // no neighbour sampled: the source colour
                               const float alpha = fw.alpha(x, fw.dy(y));
                               const float scale = (1.0f / s.sw) * kInv65535;
                               const float col0[3] = {c0.r, c0.g, c0.b};
                               float e[3];
                               for (int k = 0; k < 3; ++k) e[k] = col0[k] * alpha + (1.0f - alpha) * (s.sc[k] * scale);
                               return MP_Color3f{e[0], e[1], e[2]};
                           });
    });
}

namespace {

// The grey plane a run owns, freed on every way out. The scratch block belongs to the engine.
struct OwnedPlane {
    unsigned short* plane = nullptr;
    ~OwnedPlane() { MP_Free(plane); }
};

}   // namespace

int MP_MT_calcPixelFocus(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Radius, step and the operator's values.
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, &weightScale);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.focusVig = MP_pow(1.0f - params->p[1][0], 0.33f) * 1.99f;
    c.lensCentre[0] = params->p[2][0];
    c.lensCentre[1] = params->p[2][1];

    // 2. Grey plane, then the scratch block that receives the result.
    OwnedPlane grey;
    grey.plane = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    if (!grey.plane) {
        logFailure("grey plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(imageBytes);
    if (!scratch) {
        logFailure("scratch block not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3. Geometry: without its tables every weight would answer 0 and the run would change nothing.
    const int prepared = MP_calcGeometrySets(width, height, kGeometryRow, params);
    if (prepared != MP_SUCCESS) {
        logFailure("geometry sets not prepared", prepared);
        return MP_OUTOFMEMORY;
    }

    // 4. Luminance plane, kernel table, difference weights. No panorama wrap: the sharp area is a lens
    // effect of one frame.
    MP_BilateralSetContext(c, params, width, height, step, r, src, scratch, grey.plane);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_FocusDiffTableSlice, block);

    // 5. Band passes, progress after every pass.
    const bool blended = MP_FrameSetLayerBlend(&c, params, kComboRow);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_FocusBlendSlice : MP_MT_FocusSlice, block, height,
                          MP_ProgressCadence::EveryPass);

    // 6. The result into dst (skipped after a cancel); the plane is freed by OwnedPlane.
    MP_FrameCopyResult(dst, scratch, imageBytes);
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

bool MP_RegisterFocusDrivers()
{
    return MP_RegisterDriver("MP_calcPixelFocus", MP_MT_calcPixelFocus);
}
