#include "denoise_recover.h"

#include "chromatic_aberration.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "point_rows.h"
#include "shared_tables.h"
#include "shared_workers.h"
#include "window_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
constexpr int kComboRow = 3;
constexpr int kGeometryRow = 4;
constexpr int kFixedStep = 4;                 // colour denoise and recovery sample every fourth pixel

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// A strength row limited to 0..1 (NaN 0): preset files may hold anything, and outside it the detail curve's
// exponent turns negative (entry 0 infinite) and the colour mixes leave the range the clamps were made for.
float strengthOf(const MP_Params* params)
{
    const float v = params->p[1][0];
    if (!(v > 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// trunc of a radius product limited to 0..500; a product that is not finite gives 1.
int radiusOf(float product)
{
    if (!std::isfinite(product))
        return 1;
    if (product >= float(MP_FRAME_MAX_RADIUS))
        return MP_FRAME_MAX_RADIUS;
    return product > 0.0f ? int(product) : 0;
}

float weightScaleOf(int r)
{
    return 65535.0f / float(2 * r * r);
}

inline float lumOf(const MP_Params* p, float r, float g, float b)
{
    return p->lumr * r + p->lumg * g + p->lumb * b;
}

struct FreeDeleter {
    void operator()(unsigned short* plane) const { MP_Free(plane); }
};
using OwnedPlane = std::unique_ptr<unsigned short, FreeDeleter>;

OwnedPlane allocatePlane(int width, int height)
{
    return OwnedPlane(static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2))));
}

// The scratch block (RGB48 whatever the byte count says: the workers write 6 bytes a pixel) and the grey plane
// of a run into scratch, and the wrap table of a panorama run, then the geometry sets of the run; null, the
// failure logged, where any is missing.
unsigned short* prepareRun(const char* key, int width, int height, int dstBytesPerPixel, MP_Params* params,
                           OwnedPlane& grey, MP_FramePanorama& panorama)
{
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, std::max(dstBytesPerPixel, 6)));
    grey = scratch ? allocatePlane(width, height) : OwnedPlane();
    if (!scratch || !grey) {
        MP_FrameLogFailure(key, "planes not allocated", MP_OUTOFMEMORY);
        return nullptr;
    }
    if (!panorama.prepare(key, width))
        return nullptr;
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    return scratch;
}

template <class Fn>
inline void walk(const MP_FrameContext& c, const MP_Params* params, int x, int y, bool interior, Fn&& fn)
{
    if (interior)
        MP_FrameWalkInterior(c, params, x, y, fn);
    else
        MP_FrameWalk(c, params, x, y, fn);
}

// ---- DeNoiseColor -------------------------------------------------------------------------------------

// Edge-preserving sums around one pixel with centre luminance L0 (16-bit units).
struct ColourSums {
    float sw = 0.0f;
    float s[3] = {0.0f, 0.0f, 0.0f};
};

inline ColourSums colourSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, int L0,
                             bool interior)
{
    ColourSums s;
    const std::size_t width = std::size_t(c.width);
    walk(c, params, x, y, interior, [&](int kx, int ky, int column, int row) {
        const std::size_t j = std::size_t(row) * width + std::size_t(column);
        const float w = MP_KernelTableAt(ky, kx) * MP_DiffWeightAt(int(c.maskBuffer[j]) - L0);
        const unsigned short* n = c.sourcePixels + 3 * j;
        s.sw += w;
        s.s[0] += w * float(n[0]);
        s.s[1] += w * float(n[1]);
        s.s[2] += w * float(n[2]);
    });
    return s;
}

// ---- DeNoiseFlatten -----------------------------------------------------------------------------------

// The flatten factor's ingredients: J from the mean absolute difference, the mean neighbour luminance (0..1).
struct FlatSums {
    bool sampled = false;
    float J = 0.0f;
    float mean = 0.0f;
};

inline FlatSums flatSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, int L0,
                         bool interior)
{
    // 64-bit sums: a record with a tiny loop-step multiplier walks up to a million samples of 65535.
    std::int64_t B = 0, sum = 0, n = 0;
    const std::size_t width = std::size_t(c.width);
    walk(c, params, x, y, interior, [&](int, int, int column, int row) {
        const int L1 = c.maskBuffer[std::size_t(row) * width + std::size_t(column)];
        B += std::abs(L0 - L1);
        sum += L1;
        ++n;
    });
    FlatSums f;
    if (n == 0)
        return f;   // nothing sampled: no mean to move towards
    f.sampled = true;
    const float e = float(1.5259022e-05 / double(n));
    const float det = std::min(float(B) * e * 1048560.0f, 65535.0f);
    f.J = MP_PowTable[int(det)];
    f.mean = e * float(sum);
    return f;
}

// The factor I that scales the pixel: towards the mean where flat (J = 0), 1 where detailed, mixed by the curve.
inline float flattenFactor(const FlatSums& f, float lum0, int L0)
{
    const float ratio = f.mean / (lum0 + 0.001f);
    const float factor = f.J + (1.0f - f.J) * ratio;
    const float m = MP_CurveTable[L0];
    return (1.0f - m) + factor * m;
}

// ---- DeNoiseRecover -----------------------------------------------------------------------------------

// The recovered colour of one pixel: cc the current colour, co the unprocessed one (both 0..1).
inline MP_Color3f recoverPixel(const MP_NeighbourhoodContext& c, const MP_Params* p, int x, int y, bool interior,
                               MP_Color3f cc, MP_Color3f co)
{
    const float lc = lumOf(p, cc.r, cc.g, cc.b);
    const int L0 = MP_FrameStore16(lc * 65535.0f);
    float sw = 0.0f, sd = 0.0f;
    const std::size_t width = std::size_t(c.width);
    walk(c, p, x, y, interior, [&](int kx, int ky, int column, int row) {
        const float k = MP_KernelTableAt(ky, kx);
        sw += k;
        sd += k * float(std::abs(L0 - int(c.maskBuffer[std::size_t(row) * width + std::size_t(column)])));
    });
    // Nothing sampled means no detail seen: the current pixel stays (d = 0) instead of dividing by 0.
    const float d = sw > 0.0f ? MP_fclamp((1.0f / sw * kInv65535) * sd * 4.0f, 0.0f, 1.0f) : 0.0f;
    const float lo = lumOf(p, co.r, co.g, co.b);
    const float f = lc > 0.0f ? lo / lc : lo;
    const float g = d * c.detailStrength;
    const float m = MP_CurveTable[L0];
    const float keep = 1.0f - m;
    auto channel = [&](float v) {
        const float a = v * g;
        const float out = std::min(a * (v * f) + (1.0f - a) * v, 1.0f);
        return out * m + v * keep;
    };
    return {channel(cc.r), channel(cc.g), channel(cc.b)};
}

inline MP_Color3f colourOf(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

// The context a run fills: the frame header, the strength and the planes.
MP_NeighbourhoodContext& startContext(int width, int height, const unsigned short* src, unsigned short* out,
                                      unsigned short* grey, float strength)
{
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = out;
    c.maskBuffer = grey;
    c.secondImage = nullptr;
    c.currentImage = nullptr;
    c.loopStep = 1;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    c.detailStrength = strength;
    return c;
}

}   // namespace

// ---- Radius rules ---------------------------------------------------------------------------------------

namespace {

// Called by the drivers under these names: a call with a record argument would find the reference build's
// copy and the product's alike.

int colourRadius(const MP_Params* params, int* step, float* weightScale)
{
    int r = 1;
    int s = 1;
    if (params) {
        // 50 / 3: the colour denoise's third of the 50-pixel maximum, in the order the product was formed.
        r = radiusOf(params->p[0][0] * 50.0f / 3.0f * params->previewscalingfactor * params->unit_kernel_multiplier);
        r -= r % kFixedStep;
        if (r < 1)
            r = 1;
        else
            s = kFixedStep;
    }
    if (step)
        *step = s;
    if (weightScale)
        *weightScale = weightScaleOf(r);
    return r;
}

int flattenRadius(const MP_Params* params, int* step, float* weightScale)
{
    return MP_FrameKernelRadius(params, params ? params->p[0][0] : 0.0f, 50.0f, step, weightScale);
}

int recoverRadius(const MP_Params* params, int* step, float* weightScale)
{
    int r = 1;
    if (params) {
        r = radiusOf(params->p[0][0] * 50.0f * params->previewscalingfactor * params->unit_kernel_multiplier);
        r -= r % kFixedStep;
        r = std::max(r, 1);
    }
    if (step)
        *step = kFixedStep;
    if (weightScale)
        *weightScale = weightScaleOf(r);
    return r;
}

}   // namespace

int MP_DeNoiseColorRadius(const MP_Params* params, int* step, float* weightScale)
{
    return colourRadius(params, step, weightScale);
}

int MP_DeNoiseFlattenRadius(const MP_Params* params, int* step, float* weightScale)
{
    return flattenRadius(params, step, weightScale);
}

int MP_DeNoiseRecoverRadius(const MP_Params* params, int* step, float* weightScale)
{
    return recoverRadius(params, step, weightScale);
}

// ---- Workers --------------------------------------------------------------------------------------------

void MP_MT_DeNoiseColorTableSlice(TaskFuncParams t)
{
    MP_MT_SplineTableSliceRow2(t);
    const int end = std::min(t.end, 65536);
    for (int i = t.start; i < end; ++i) {
        // The negative half is shifted by one place: d = -1 weighs as d = 0.
        const float w = 1.0f / (float(i) * kInv65535 + 0.001f);
        MP_DiffWeightAt(i) = w;
        MP_DiffWeightAt(-1 - i) = w;
    }
}

void MP_MT_DeNoiseColorSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const float s = c.detailStrength;
    const float ownShare = 1.0f - s;
    MP_FrameForSliceColumns(c, t, t.spare1, t.spare2, [&](std::size_t i, int x, int y, bool interior) {
        const int L0 = c.maskBuffer[i];
        const unsigned short* src = c.sourcePixels + 3 * i;
        unsigned short* dst = c.imagePixels + 3 * i;
        const ColourSums sums = colourSums(c, p, x, y, L0, interior);
        if (!(sums.sw > 0.0f)) {
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            return;
        }
        const float avg[3] = {sums.s[0] / sums.sw, sums.s[1] / sums.sw, sums.s[2] / sums.sw};
        // The pixel's luminance is its 14-bit plane value, the mean's from the float weights: a uniform
        // area comes out a few units darker, as it always has.
        const float ratio = (float(L0) / (lumOf(p, avg[0], avg[1], avg[2]) + 0.001f)) * s;
        const float m = MP_CurveTable[L0];
        const float a = ratio * m;
        const float b = ownShare * m + (1.0f - m);
        for (int k = 0; k < 3; ++k) dst[k] = MP_FrameStore16(std::min(avg[k] * a + float(src[k]) * b, 65535.0f));
    });
}

void MP_MT_DeNoiseColorBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const float s = c.detailStrength;
    const float ownShare = 1.0f - s;
    MP_FrameForSliceColumns(c, t, t.spare1, t.spare2, [&](std::size_t i, int x, int y, bool interior) {
        MP_FrameBlendPixel(c, p, kGeometryRow, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                           [&](MP_Color3f c0) {
            const int L0 = c.maskBuffer[i];
            const ColourSums sums = colourSums(c, p, x, y, L0, interior);
            if (!(sums.sw > 0.0f))
                return c0;
            const float k = kInv65535 / sums.sw;
            const MP_Color3f a{sums.s[0] * k, sums.s[1] * k, sums.s[2] * k};
            const float lum0 = float(L0) * kInv65535;
            const float ratio = (lum0 / (lumOf(p, a.r, a.g, a.b) + 0.001f)) * s;
            const MP_Color3f o{std::min(a.r * ratio + c0.r * ownShare, 1.0f),
                               std::min(a.g * ratio + c0.g * ownShare, 1.0f),
                               std::min(a.b * ratio + c0.b * ownShare, 1.0f)};
            const float m = MP_CurveTable[L0];
            if (m >= 1.0f)
                return o;
            const float keep = 1.0f - m;
            return MP_Color3f{o.r * m + c0.r * keep, o.g * m + c0.g * keep, o.b * m + c0.b * keep};
        });
    });
}

void MP_MT_DeNoiseFlattenTableSlice(TaskFuncParams t)
{
    MP_MT_SplineTableSliceRow2(t);
    MP_MT_PowTableSlice(t);   // the detail curve; the driver marks the power-table cache stale afterwards
}

void MP_MT_DeNoiseFlattenSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
        const int L0 = c.maskBuffer[i];
        const unsigned short* src = c.sourcePixels + 3 * i;
        unsigned short* dst = c.imagePixels + 3 * i;
        const FlatSums f = flatSums(c, p, x, y, L0, interior);
        if (!f.sampled) {
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            return;
        }
        const float I = flattenFactor(f, float(L0) * kInv65535, L0);
        const float c16[3] = {float(src[0]), float(src[1]), float(src[2])};   // read before an in-place write
        for (int k = 0; k < 3; ++k) dst[k] = MP_FrameStore16(std::min(c16[k] * I, 65535.0f));
    });
}

void MP_MT_DeNoiseFlattenBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
        MP_FrameBlendPixel(c, p, kGeometryRow, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                           [&](MP_Color3f c0) {
            const float lum0 = lumOf(p, c0.r, c0.g, c0.b);
            const int L0 = MP_FrameStore16(lum0 * 65535.0f);   // weights above 1 would pass the tables
            const FlatSums f = flatSums(c, p, x, y, L0, interior);
            if (!f.sampled)
                return c0;
            const float I = flattenFactor(f, lum0, L0);
            return MP_Color3f{std::min(c0.r * I, 1.0f), std::min(c0.g * I, 1.0f), std::min(c0.b * I, 1.0f)};
        });
    });
}

void MP_MT_DeNoiseRecoverSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t at, int x, int y, bool interior) {
        const std::size_t i = 3 * at;
        const MP_Color3f o =
            recoverPixel(c, p, x, y, interior, colourOf(c.currentImage + i), colourOf(c.sourcePixels + i));
        // Through the shared conversion, as the blending worker's output rule writes: an unchanged pixel
        // comes back as the round trip of its value.
        unsigned short* d = c.imagePixels + i;
        d[0] = MP_FloatToUShort(o.r);
        d[1] = MP_FloatToUShort(o.g);
        d[2] = MP_FloatToUShort(o.b);
    });
}

void MP_MT_DeNoiseRecoverBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t at, int x, int y, bool interior) {
        const std::size_t i = 3 * at;
        // The output rule starts from the current pixel: outside the mask it keeps its value.
        MP_FrameBlendPixel(c, p, kGeometryRow, x, y, c.currentImage + i, c.imagePixels + i, [&](MP_Color3f cc) {
            return recoverPixel(c, p, x, y, interior, cc, colourOf(c.sourcePixels + i));
        });
    });
}

// ---- Drivers --------------------------------------------------------------------------------------------

int MP_MT_calcPixelDeNoiseColor(int width, int height, unsigned short* src, unsigned short* dst, int,
                                int dstBytesPerPixel, MP_Params* params)
{
    constexpr const char* key = "MP_calcPixelDeNoiseColor";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Rows, radius, step.
    int step = 1;
    float weightScale = 0.0f;
    const int r = colourRadius(params, &step, &weightScale);

    // 2. Scratch buffer (RGB48 whatever the byte count says: the workers write 6 bytes a pixel) and plane.
    OwnedPlane grey;
    MP_FramePanorama panorama;
    unsigned short* scratch = prepareRun(key, width, height, dstBytesPerPixel, params, grey, panorama);
    if (!scratch)
        return MP_OUTOFMEMORY;

    // 3 to 6. Luminance of src, kernel table, curve and range weights.
    MP_NeighbourhoodContext& c = startContext(width, height, src, scratch, grey.get(), strengthOf(params));
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    MP_FrameRunTablePass(MP_MT_DeNoiseColorTableSlice, block);

    // 7. Column blocks into the scratch buffer.
    c.loopStep = step;
    c.panorama = panorama.on;
    c.wrapColumns = panorama.wrap.columns();
    MP_FrameSetLayerBlend(&c, params, kComboRow);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBlockPasses(MP_FrameChooseWorker(c, MP_MT_DeNoiseColorSlice, MP_MT_DeNoiseColorBlendSlice), block,
                           width, height, MP_ProgressCadence::EveryFourthPass);
    c.wrapColumns = nullptr;   // the table dies with this run

    // 8. Copy.
    MP_FrameCopyResult(dst, scratch, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    return MP_SUCCESS;
}

int MP_MT_calcPixelDeNoiseFlatten(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    constexpr const char* key = "MP_calcPixelDeNoiseFlatten";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Rows, radius and the frame's step with the 50-pixel maximum.
    int step = 1;
    const int r = flattenRadius(params, &step, nullptr);
    const float s = strengthOf(params);

    // 2. The luminance plane is the scratch buffer.
    unsigned short* grey = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    if (!grey) {
        MP_FrameLogFailure(key, "plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FramePanorama panorama;
    if (!panorama.prepare(key, width))
        return MP_OUTOFMEMORY;

    // 3 to 5. Geometry, luminance of src, curve and detail curve.
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    MP_NeighbourhoodContext& c = startContext(width, height, src, dst, grey, s);
    c.powExponent = 0.01f + 1.49f * s;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunTablePass(MP_MT_DeNoiseFlattenTableSlice, block);
    MP_invalidatePowTables();

    // 6. Band passes straight into dst: a worker reads only its own pixel's colour.
    c.kernelRadius = r;
    MP_FrameRunWindowBandPasses(c, params, step, panorama.on, panorama.wrap, kComboRow, MP_MT_DeNoiseFlattenSlice,
                                MP_MT_DeNoiseFlattenBlendSlice, height, MP_ProgressCadence::EveryPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelDeNoiseRecover(int width, int height, unsigned short* src, unsigned short* dst, int,
                                  int dstBytesPerPixel, MP_Params* params)
{
    constexpr const char* key = "MP_calcPixelDeNoiseRecover";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Rows, radius, step 4.
    int step = kFixedStep;
    float weightScale = 0.0f;
    const int r = recoverRadius(params, &step, &weightScale);

    // 2. Scratch buffer and plane.
    OwnedPlane grey;
    MP_FramePanorama panorama;
    unsigned short* scratch = prepareRun(key, width, height, dstBytesPerPixel, params, grey, panorama);
    if (!scratch)
        return MP_OUTOFMEMORY;

    // 3 to 6. Kernel table, luminance of the current image, curve.
    MP_NeighbourhoodContext& c = startContext(width, height, dst, scratch, grey.get(), strengthOf(params));
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow2, block);

    // 7. Band passes reading both images into the scratch buffer.
    c.sourcePixels = src;
    c.currentImage = dst;
    MP_FrameRunWindowBandPasses(c, params, step, panorama.on, panorama.wrap, kComboRow, MP_MT_DeNoiseRecoverSlice,
                                MP_MT_DeNoiseRecoverBlendSlice, height, MP_ProgressCadence::EveryPass);
    c.currentImage = nullptr;

    // 8. Copy.
    MP_FrameCopyResult(dst, scratch, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    return MP_SUCCESS;
}

bool MP_RegisterDenoiseRecoverDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelDeNoiseColor", MP_MT_calcPixelDeNoiseColor);
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseFlatten", MP_MT_calcPixelDeNoiseFlatten) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseRecover", MP_MT_calcPixelDeNoiseRecover) && ok;
    return ok;
}
