/*
 * Drivers for colour-cloud and banding denoise that share one run and differ only in their pixel
 * rule. runColourDenoise checks its inputs and takes an RGB48 scratch image and a 16-bit luminance
 * plane. It then fills that plane, the kernel table, and the curve, range-weight and detail
 * tables, in that order, all through the shared MP_NeighbourhoodCtx. After that it picks the plain
 * or blending worker and runs band passes into scratch before copying the result into dst. Every
 * worker reads the plane and the tables, so the band passes must come after all the table passes.
 */
#include "colour_denoise.h"

#include "chromatic_aberration.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "gamma_tables.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "point_rows.h"
#include "shared_workers.h"
#include "window_run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
// The range weights' offset: 0.001 x 10 in single precision (0.0100000007, one step above 0.01f).
constexpr float kRangeOffset = 0.001f * 10.0f;
// Parameter row of the layer method and opacity.
constexpr int kComboRow = 3;
// Parameter row of the geometry sets, read by the blending output rule.
constexpr int kGeometryRow = 4;

enum class Form { Clouds, Banding };

inline const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// Weighted sums around one pixel: weight, weighted absolute luminance difference, weighted channels.
struct Sums {
    float sw = 0.0f;
    float sd = 0.0f;
    float s[3] = {0.0f, 0.0f, 0.0f};
};

// Each sample weighs its kernel entry times a range weight indexed by the luminance difference d
// (0..65535). For example, d = 0 gives about 100 and d = 65535 about 0.99, so neighbours of
// similar brightness dominate the mean.
Sums neighbourSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, int g0, bool interior)
{
    Sums s;
    const unsigned short* grey = c.maskBuffer;
    const unsigned short* src = c.sourcePixels;
    const std::size_t width = std::size_t(c.width);
    auto add = [&](int kx, int ky, int column, int row) {
        const std::size_t i = std::size_t(row) * width + std::size_t(column);
        const int d = std::abs(g0 - int(grey[i]));
        const float w = MP_KernelTableAt(ky, kx) * MP_AuxTable[d];
        const unsigned short* px = src + 3 * i;
        s.sw += w;
        s.sd += w * float(d);
        s.s[0] += w * float(px[0]);
        s.s[1] += w * float(px[1]);
        s.s[2] += w * float(px[2]);
    };
    if (interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
    return s;
}

// Each slice fills its share of the three 65536-entry tables. For example, strength 0.5 gives
// exponent 1.025, squared to an effective 2.05 for clouds, and 0.775 for banding.
void tables(TaskFuncParams t, Form form)
{
    MP_MT_SplineTableSliceRow2(t);
    const float s = ctx(t).denoiseStrength;
    // The exponent in double from the float strength and the single-precision constants.
    const double e = form == Form::Clouds ? double(0.05f) + double(1.95f) * double(s)
                                          : double(0.05f) + double(1.45f) * double(s);
    // A slice range may run past the tables' last index, so it is cut at 65536.
    const int end = std::min(t.end, 65536);
    for (int i = t.start; i < end; ++i) {
        const float x = float(i) * kInv65535;
        MP_AuxTable[i] = 1.0f / (x + kRangeOffset);
        const float p = float(std::pow(double(x), e));
        MP_PowTable[i] = form == Form::Clouds ? p * p : p;
    }
}

// The plain worker in 16-bit units; the source pixel is kept where nothing was sampled or where the
// colour-cloud restore has no positive denominator (weights that do not sum to a positive value).
template <Form F>
void plainRows(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
        const unsigned short* src = c.sourcePixels + 3 * i;
        unsigned short* dst = c.imagePixels + 3 * i;
        const int g0 = c.maskBuffer[i];
        const Sums s = neighbourSums(c, p, x, y, g0, interior);
        // The negated test also sends a NaN weight sum to the copy path.
        if (!(s.sw > 0.0f)) {
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            return;
        }
        const float c16[3] = {float(src[0]), float(src[1]), float(src[2])};
        const float inv = 1.0f / s.sw;
        // The mean absolute difference is scaled by 32, so a mean of 1024 gives 32768, and 2048 or
        // more reaches the 65535 cap. The detail curve q then keeps the source where the
        // neighbourhood is busy.
        const float det = std::min(s.sd * inv * 32.0f, 65535.0f);
        const float q = MP_PowTable[MP_FrameTableIndex(det)];
        const float nq = 1.0f - q;
        const float m = MP_CurveTable[g0];
        const float nm = 1.0f - m;
        if (F == Form::Clouds) {
            float mix[3];
            for (int k = 0; k < 3; ++k) mix[k] = s.s[k] * inv * nq + c16[k] * q;
            // The 0.001 offset keeps a black mix from dividing by zero. ratio then rescales the
            // mix so its luminance matches the centre's plane value g0.
            const float den = p->lumr * mix[0] + p->lumg * mix[1] + p->lumb * mix[2] + 0.001f;
            if (!(den > 0.0f)) {
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
                return;
            }
            const float ratio = float(g0) / den;
            for (int k = 0; k < 3; ++k) dst[k] = MP_FrameStore16(std::min(mix[k] * ratio * m + c16[k] * nm, 65535.0f));
        } else {
            // These are folded coefficients, equal to m (nq mean + q src) + (1 - m) src, with the
            // mean's 1/sw in a.
            const float a = inv * nq * m;
            const float b = q * m + nm;
            for (int k = 0; k < 3; ++k) dst[k] = MP_FrameStore16(s.s[k] * a + c16[k] * b);
        }
    });
}

// The blending worker in 0..1 units: the centre's luminance in float, the frame's output rule.
template <Form F>
void blendRows(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
        MP_FrameBlendPixel(c, p, kGeometryRow, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                           [&](MP_Color3f c0) {
            const float lum0 = p->lumr * c0.r + p->lumg * c0.g + p->lumb * c0.b;
            // The centre luminance comes from the colour the output rule hands in, not from the
            // plane, so the range weights and curve follow that colour.
            const int g0 = MP_FrameTableIndex(lum0 * 65535.0f);
            const Sums s = neighbourSums(c, p, x, y, g0, interior);
            if (!(s.sw > 0.0f))
                return c0;
            // k folds 1/sw and 1/65535 so the means come out in 0..1. det multiplies 65535 back so
            // it indexes the same detail curve as the plain worker.
            const float k = (1.0f / s.sw) * kInv65535;
            const float det = std::min(k * s.sd * 32.0f * 65535.0f, 65535.0f);
            const float q = MP_PowTable[MP_FrameTableIndex(det)];
            const float nq = 1.0f - q;
            MP_Color3f mix{q * c0.r + nq * (s.s[0] * k), q * c0.g + nq * (s.s[1] * k), q * c0.b + nq * (s.s[2] * k)};
            if (F == Form::Clouds) {
                const float den = p->lumr * mix.r + p->lumg * mix.g + p->lumb * mix.b + 0.001f;
                if (!(den > 0.0f))
                    return c0;
                const float ratio = lum0 / den;
                // The luminance restore can push a channel above 1, so each one is capped.
                mix = {std::min(mix.r * ratio, 1.0f), std::min(mix.g * ratio, 1.0f), std::min(mix.b * ratio, 1.0f)};
            }
            const float m = MP_CurveTable[g0];
            const float nm = 1.0f - m;
            return MP_Color3f{mix.r * m + c0.r * nm, mix.g * m + c0.g * nm, mix.b * m + c0.b * nm};
        });
    });
}

}   // namespace

void MP_MT_ColorCloudsTableSlice(TaskFuncParams t)
{
    tables(t, Form::Clouds);
}

void MP_MT_DeNoiseBandingTableSlice(TaskFuncParams t)
{
    tables(t, Form::Banding);
}

void MP_MT_ColorCloudsSlice(TaskFuncParams t)
{
    plainRows<Form::Clouds>(t);
}

void MP_MT_ColorCloudsBlendSlice(TaskFuncParams t)
{
    blendRows<Form::Clouds>(t);
}

void MP_MT_DeNoiseBandingSlice(TaskFuncParams t)
{
    plainRows<Form::Banding>(t);
}

void MP_MT_DeNoiseBandingBlendSlice(TaskFuncParams t)
{
    blendRows<Form::Banding>(t);
}

namespace {

// Frees the luminance plane on every return path. The scratch buffer from MP_GetBuffer is not
// released here.
struct OwnedPlane {
    unsigned short* plane = nullptr;
    ~OwnedPlane() { MP_Free(plane); }
};

int runColourDenoise(Form form, int width, int height, unsigned short* src, unsigned short* dst, int dstBpp,
                     MP_Params* params)
{
    // MP_FrameGuard sets rc for null pointers or empty sizes and stops the run before anything is
    // allocated.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const bool clouds = form == Form::Clouds;
    const char* key = clouds ? "MP_calcPixelColorClouds" : "MP_calcPixelDeNoiseBanding";
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, MP_FrameSliderRow(params, 0), &step, &weightScale);
    // The workers write RGB48 into the scratch buffer whatever the caller's byte count says.
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, std::max(dstBpp, 6)));
    OwnedPlane grey;
    // The plane is requested only when scratch exists, so a failure of either lands in the one
    // logged exit.
    if (scratch)
        grey.plane = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    if (!scratch || !grey.plane) {
        MP_FrameLogFailure(key, "planes not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FramePanorama panorama;
    // A failed panorama setup returns before anything is written. The plane is still freed by
    // OwnedPlane.
    if (!panorama.prepare(key, width))
        return MP_OUTOFMEMORY;
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // Workers read src and the plane and write scratch, which is why dst may alias src.
    MP_FrameSetImages(c, width, height, src, scratch, grey.plane);
    c.denoiseStrength = MP_FrameSliderRow(params, 1);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The luminance plane must exist before any worker reads g0 or the neighbour differences.
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    // The kernel table is built from the radius and the weight scale returned by
    // MP_FrameKernelRadius.
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    MP_FrameRunTablePass(clouds ? MP_MT_ColorCloudsTableSlice : MP_MT_DeNoiseBandingTableSlice, block);
    // Called because MP_PowTable was overwritten with this run's detail curve.
    MP_invalidatePowTables();
    c.loopStep = step;
    c.panorama = panorama.on;
    c.wrapColumns = panorama.wrap.columns();
    MP_FrameSetLayerBlend(&c, params, kComboRow);
    // The block is rebuilt after the loop step, panorama and layer settings change, so the band
    // passes see them.
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The frame chooses the plain 16-bit worker or the blending worker from the layer settings
    // just stored in the context.
    const MP_SliceWorker worker =
        clouds ? MP_FrameChooseWorker(c, MP_MT_ColorCloudsSlice, MP_MT_ColorCloudsBlendSlice)
               : MP_FrameChooseWorker(c, MP_MT_DeNoiseBandingSlice, MP_MT_DeNoiseBandingBlendSlice);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryPass);
    c.wrapColumns = nullptr;   // the table dies with this run
    // Only dstBpp bytes a pixel are copied, although the scratch holds at least 6.
    MP_FrameCopyResult(dst, scratch, MP_FrameImageBytes(width, height, dstBpp));
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelColorClouds(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    return runColourDenoise(Form::Clouds, width, height, src, dst, dstBytesPerPixel, params);
}

int MP_MT_calcPixelDeNoiseBanding(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    return runColourDenoise(Form::Banding, width, height, src, dst, dstBytesPerPixel, params);
}

bool MP_RegisterColourDenoiseDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelColorClouds", MP_MT_calcPixelColorClouds);
    // The registration is on the left of && so it runs even when the first key failed. ok stays
    // false if either failed.
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseBanding", MP_MT_calcPixelDeNoiseBanding) && ok;
    return ok;
}
