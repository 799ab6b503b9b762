#include "sharpen.h"

#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "local_contrast.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "relief_workers.h"
#include "shared_tables.h"
#include "shared_workers.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
// About 20 / 65535: the stretch is complete from a contrast of 1/20 of the range on.
constexpr double kContrastRamp = 0.0003051804378628731;
// 1 / (32768 x 65535): SubSharpen's limits are halves of 14-bit mixes, in 0..1 units.
constexpr double kHalfMixScale = 4.656683927350969e-10;

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// ---- 3 x 3 luminance range ----------------------------------------------------------------------------

struct Range {
    int lo, hi, own;
};

// Rows above and below clamp at the image edges in every mode; columns wrap in panorama mode (wrapColumns
// set) and clamp otherwise. Repeated edge samples change neither the minimum nor the maximum.
struct WindowRows {
    const unsigned short* up;
    const unsigned short* mid;
    const unsigned short* down;
};

inline WindowRows windowRows(const MP_NeighbourhoodContext& c, int y)
{
    const std::size_t w = std::size_t(c.width);
    const int yu = y > 0 ? y - 1 : 0;
    const int yd = y + 1 < c.height ? y + 1 : c.height - 1;
    return {c.maskBuffer + std::size_t(yu) * w, c.maskBuffer + std::size_t(y) * w, c.maskBuffer + std::size_t(yd) * w};
}

inline Range windowRange(const MP_NeighbourhoodContext& c, const WindowRows& r, int x)
{
    int xl, xr;
    if (c.wrapColumns) {
        xl = c.wrapColumns[x - 1];
        xr = c.wrapColumns[x + 1];
    } else {
        xl = x > 0 ? x - 1 : 0;
        xr = x + 1 < c.width ? x + 1 : c.width - 1;
    }
    const int v[9] = {r.up[xl], r.up[x], r.up[xr], r.mid[xl], r.mid[x], r.mid[xr], r.down[xl], r.down[x], r.down[xr]};
    int lo = v[0], hi = v[0];
    for (int k = 1; k < 9; ++k) {
        lo = std::min(lo, v[k]);
        hi = std::max(hi, v[k]);
    }
    return {lo, hi, r.mid[x]};
}

// ---- Sharpen --------------------------------------------------------------------------------------------

// The colour factor of a pixel with grey value Y between m and M; 1 in a flat window.
inline float sharpenFactor(const Range& w, float a)
{
    if (w.hi - w.lo < 1)
        return 1.0f;
    const float k = std::min(float(double(w.hi - w.lo) * kContrastRamp), 1.0f);
    const float ownNorm = float(w.own) * kInv65535;
    // The pixel's place between m/2 and 32768 + M/2, over its own luminance; halvings as integer shifts.
    const int span = (w.hi >> 1) - (w.lo >> 1) + 32768;
    const float f = float(double(w.own - (w.lo >> 1)) / ((double(ownNorm) + 0.001) * double(span)));
    return ((1.0f - k) + f * k) * a + (1.0f - a);
}

inline MP_Color3f sharpenColour(const Range& w, float a, MP_Color3f c0)
{
    const float factor = sharpenFactor(w, a);
    MP_Color3f e = c0;
    if (w.hi - w.lo >= 1)
        e = {factor * c0.r, factor * c0.g, factor * c0.b};
    const float G = MP_CurveTable[w.own];   // the plane is clamped to 0..65535
    const float keep = 1.0f - G;
    return {G * e.r + c0.r * keep, G * e.g + c0.g * keep, G * e.b + c0.b * keep};
}

inline MP_Color3f sourceColour(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

// ---- SubSharpen -----------------------------------------------------------------------------------------

struct SubSharpenWeights {
    int wr, wg, wb, A;
    float B;
};

inline SubSharpenWeights subSharpenWeights(const MP_NeighbourhoodContext& c, const MP_Params* p)
{
    const float pull = c.sharpenPull * 16384.0f;
    // The 32-bit mixes below stay in range only for a pull of 0..1; the chain never sets more.
    const int A = !(pull > 0.0f) ? 0 : pull >= 16384.0f ? 16384 : int(pull);
    return {int(p->lumr * 16384.0f), int(p->lumg * 16384.0f), int(p->lumb * 16384.0f), A, c.sharpenStrength};
}

// out_c = v_c x factor in 16-bit units, not yet truncated.
inline float subSharpenFactor(const SubSharpenWeights& s, const Range& w, const unsigned short* v)
{
    // The pixel's own luminance, equal to its grey value (clamped the same way for odd weights).
    const int H = std::clamp((s.wr * int(v[0]) + s.wg * int(v[1]) + s.wb * int(v[2])) >> 14, 0, 65535);
    const int D = (16384 - s.A) * H;
    const float lo = float(double(D + s.A * w.lo) * kHalfMixScale);
    const float hi = float(double(D + s.A * w.hi) * kHalfMixScale + 0.5);
    const float h = float(H) * kInv65535;
    const float f = (h - lo) / ((hi - lo) * (h + 0.001f));
    return (1.0f - s.B) + s.B * f;
}

inline unsigned short subSharpenStore(float v)
{
    return MP_FrameStore16(std::min(v, 65535.0f));
}

// ---- Gradient sharpen and soften ------------------------------------------------------------------------

template <bool Soften>
void gradientContourRows(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = rowBase + std::size_t(x);
            const float l0 = MP_GradientOwnLuminance(c.sourcePixels + 3 * i, p);
            MP_GradientSums s = MP_GradientSlopeSums(c, p, x, y, l0);
            if (s.ax > 0.0f)
                s.sx = s.sx * 5.0f / s.ax;
            if (s.ay > 0.0f)
                s.sy = s.sy * 5.0f / s.ay;
            const float g = std::min(std::fabs(s.sy) + std::fabs(s.sx), 1.0f);
            const float at = Soften ? 1.0f - g : g;
            const int index = at > 0.0f ? int(65535.0f * at) : 0;   // g <= 1 keeps it in the table
            c.maskBuffer[i] = MP_FrameStore16(MP_OperatorLUT[index] * 65535.0f);
        }
    }
}

// The record's state a gradient run hands to the local contrast operator, and back.
struct RecordKeeper {
    MP_Params* params;
    std::unique_ptr<MP_Params> saved;
    bool restore() const
    {
        if (!saved)
            return false;
        std::memcpy(params, saved.get(), sizeof(MP_Params));
        return true;
    }
};

// The planes of a gradient run, freed on every way out.
struct GradientPlanes {
    float* luminance = nullptr;
    unsigned short* contour = nullptr;
    unsigned short* localContrast = nullptr;
    ~GradientPlanes()
    {
        MP_Free(luminance);
        MP_Free(contour);
        MP_Free(localContrast);
    }
};

int runGradient(bool soften, int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                MP_Params* params)
{
    const char* key = soften ? "MP_calcPixelGradientSoften" : "MP_calcPixelGradientHDSharpen";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Rows.
    const int k = MP_SlopeRadius(params, params->p[0][0], 50.0f);
    const float e = soften ? MP_GradientSoftenExponent(params->p[1][0]) : MP_GradientSharpenExponent(params->p[1][0]);
    const float a = params->p[2][0];

    // 2. Planes. 3. The whole record, row 4 included, for the local contrast run and back.
    GradientPlanes planes;
    planes.luminance = static_cast<float*>(MP_Malloc(MP_FrameImageBytes(width, height, 4)));
    planes.contour = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    planes.localContrast = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 6)));
    RecordKeeper keeper{params, std::unique_ptr<MP_Params>(new (std::nothrow) MP_Params(*params))};
    if (!planes.luminance || !planes.contour || !planes.localContrast || !keeper.saved) {
        MP_FrameLogFailure(key, "planes not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 4. Power table and float luminance.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.kernelRadius = k;
    c.loopStep = 1;
    c.powExponent = e;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.floatPlane = planes.luminance;
    c.maskBuffer = planes.contour;
    c.secondImage = nullptr;
    c.panorama = 0;   // the slope walk never wraps
    c.wrapColumns = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_Worker_BuildPowerTable, block);
    MP_FrameRunLuminancePass(MP_Worker_LuminanceToFloat, block, height);

    // 5. Slope weights over every column the walk reaches.
    const int reach = MP_SlopeTableReach(params, k);
    for (int i = -reach; i <= reach; ++i) {
        const float w = MP_sign(float(i)) * float(k) / float(std::abs(i) + 1);
        MP_SlopeWeightTable[i + MP_SLOPE_TABLE_ORIGIN] = w;
        MP_SlopeWeightAbsTable[i + MP_SLOPE_TABLE_ORIGIN] = MP_fabs(w);
    }

    // 6. Contour passes in the first half of the span; the local contrast run reports in the second.
    MP_DriverProgress& span = MP_DriverProgressContext;
    span.scale *= 0.5f;
    MP_FrameRunBandPasses(soften ? MP_MT_GradientSoftenContourSlice : MP_Worker_GradientLuminance, block, height,
                          MP_ProgressCadence::EveryPass);
    span.offset += span.scale;
    MP_Free(planes.luminance);
    planes.luminance = nullptr;
    c.floatPlane = nullptr;

    // 7. The local contrast record: a fixed radius, full or lowest strength, the mask curve of row 4.
    float curve[MP_MAX_PARAMETERSETS];
    std::memcpy(curve, params->p[4], sizeof curve);
    params->p[0][0] = 0.1f;
    MP_calcKernelWidths(int(params->previewscalingfactor * 50.00000074505806 * params->unit_kernel_multiplier), params);
    params->p[1][0] = soften ? 0.0f : 1.0f;
    std::memcpy(params->p[2], curve, sizeof curve);
    params->p[3][0] = 0.0f;
    params->p[3][1] = 100.0f;
    std::memset(params->p[4], 0, sizeof params->p[4]);

    // 8. Its image must exist before it is blended in: a failed run gives nothing to blend.
    const int lc = MP_MT_calcPixelLocalContrast(width, height, src, planes.localContrast, sbpp, dbpp, params);
    // 9. The caller's record again, with the geometry tables of row 6.
    keeper.restore();
    if (lc != MP_SUCCESS) {
        MP_FrameLogFailure(key, "local contrast run failed", lc);
        return MP_OUTOFMEMORY;
    }
    if (!MP_FramePrepareGeometry(key, width, height, 6, params))
        return MP_OUTOFMEMORY;

    // 10. Final passes (the local contrast run filled the shared context with its own values).
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.maskBuffer = planes.contour;
    c.gradientImage = planes.localContrast;
    c.sharpenStrength = a;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    MP_FrameSetLayerBlend(&c, params, 5);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(MP_FrameChooseWorker(c, MP_MT_GradientBlendSlice, MP_MT_GradientBlendLayerSlice), block,
                          height, MP_ProgressCadence::None);

    // 11. The planes die with this run.
    c.maskBuffer = nullptr;
    c.gradientImage = nullptr;
    return MP_SUCCESS;
}

// The sharpeners' walk over a band: pixel(rows, x, y, i) for every pixel, i its first sample. A template, so
// each worker keeps its own inlined loop.
template <typename Pixel>
inline void windowPixels(const MP_NeighbourhoodContext& c, const TaskFuncParams& t, Pixel pixel)
{
    for (int y = t.start; y < t.end; ++y) {
        const WindowRows rows = windowRows(c, y);
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) pixel(rows, x, y, 3 * (rowBase + std::size_t(x)));
    }
}

}   // namespace

float MP_GradientSharpenExponent(float v)
{
    const float q = (1.0f - v) * 0.75f;
    return (q * q) * 4.0f + 0.001f;
}

float MP_GradientSoftenExponent(float v)
{
    const float q = v * 0.75f;
    return (q * q) * 4.0f + 0.001f;
}

void MP_MT_SharpenSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float a = c.sharpenStrength;
    windowPixels(c, t, [&](const WindowRows& rows, int x, int, std::size_t i) {
        const MP_Color3f o = sharpenColour(windowRange(c, rows, x), a, sourceColour(c.sourcePixels + i));
        unsigned short* d = c.imagePixels + i;
        d[0] = MP_FloatToUShort(o.r);   // clamped to 0..1 and truncated
        d[1] = MP_FloatToUShort(o.g);
        d[2] = MP_FloatToUShort(o.b);
    });
}

void MP_MT_SharpenBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const float a = c.sharpenStrength;
    windowPixels(c, t, [&](const WindowRows& rows, int x, int y, std::size_t i) {
        MP_FrameBlendPixel(c, p, 3, x, y, c.sourcePixels + i, c.imagePixels + i,
                           [&](MP_Color3f c0) { return sharpenColour(windowRange(c, rows, x), a, c0); });
    });
}

void MP_MT_SubSharpenSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const SubSharpenWeights s = subSharpenWeights(c, t.params);
    windowPixels(c, t, [&](const WindowRows& rows, int x, int, std::size_t i) {
        const unsigned short* v = c.sourcePixels + i;
        const float factor = subSharpenFactor(s, windowRange(c, rows, x), v);
        const float out[3] = {float(v[0]) * factor, float(v[1]) * factor, float(v[2]) * factor};
        unsigned short* d = c.imagePixels + i;
        for (int k = 0; k < 3; ++k) d[k] = subSharpenStore(out[k]);
    });
}

void MP_MT_SubSharpenMaskedSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const SubSharpenWeights s = subSharpenWeights(c, p);
    windowPixels(c, t, [&](const WindowRows& rows, int x, int y, std::size_t i) {
        const unsigned short* v = c.sourcePixels + i;
        unsigned short* d = c.imagePixels + i;
        const float o = MP_calcGeometryMethodOpacity(x, y, c.width, c.height, 2, p);
        if (o <= 0.0f) {   // outside the mask: the source pixel unchanged
            d[0] = v[0];
            d[1] = v[1];
            d[2] = v[2];
            return;
        }
        const float factor = subSharpenFactor(s, windowRange(c, rows, x), v);
        for (int k = 0; k < 3; ++k) {
            const float src = float(v[k]);
            float out = std::min(src * factor, 65535.0f);
            if (o < 1.0f)
                out = o * out + (1.0f - o) * src;
            d[k] = subSharpenStore(out);
        }
    });
}

void MP_MT_GradientSoftenContourSlice(TaskFuncParams t)
{
    gradientContourRows<true>(t);
}

void MP_MT_GradientBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float strength = c.sharpenStrength * 16384.0f;
    // A strength above 1 from a preset would give negative source weights.
    const int ia = !(strength > 0.0f) ? 0 : strength >= 16384.0f ? 16384 : int(strength);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t j = rowBase + std::size_t(x);
            const int b = (ia * (int(c.maskBuffer[j]) >> 2)) >> 14;
            const unsigned short* lc = c.gradientImage + 3 * j;
            const unsigned short* s = c.sourcePixels + 3 * j;
            unsigned short* d = c.imagePixels + 3 * j;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<unsigned short>((int(lc[k]) * b + int(s[k]) * (16384 - b)) >> 14);
        }
    }
}

void MP_MT_GradientBlendLayerSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const float a = c.sharpenStrength;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t j = rowBase + std::size_t(x);
            MP_FrameBlendPixel(c, p, 6, x, y, c.sourcePixels + 3 * j, c.imagePixels + 3 * j, [&](MP_Color3f c0) {
                const float U = float(c.maskBuffer[j]) * kInv65535 * a;
                const float keep = 1.0f - U;
                const MP_Color3f lc = sourceColour(c.gradientImage + 3 * j);
                return MP_Color3f{U * lc.r + keep * c0.r, U * lc.g + keep * c0.g, U * lc.b + keep * c0.b};
            });
        }
    }
}

namespace {

// The luminance plane of the two sharpeners in the scratch buffer, and the wrap table of a panorama run;
// null, the failure logged, where either is missing.
unsigned short* sharpenPlane(const char* key, int width, int height, MP_FrameWrapTable& wrap, bool panorama)
{
    unsigned short* grey = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    if (!grey) {
        MP_FrameLogFailure(key, "luminance plane not allocated", MP_OUTOFMEMORY);
        return nullptr;
    }
    if (panorama && !MP_FrameBuildWrap(wrap, key, width))
        return nullptr;
    return grey;
}

// The context of the two sharpeners before their luminance pass: radius 1, step 1, src into dst, the grey plane,
// the strength of row 0, no wrap yet.
MP_NeighbourhoodContext& sharpenContext(int width, int height, const unsigned short* src, unsigned short* dst,
                                        unsigned short* grey, const MP_Params* params)
{
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    MP_FrameSetImages(c, width, height, src, dst, grey);
    c.kernelRadius = 1;
    c.sharpenStrength = params->p[0][0];
    return c;
}

}   // namespace

int MP_MT_calcPixelSharpen(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                           MP_Params* params)
{
    const char* key = "MP_calcPixelSharpen";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1, 2. Strength; luminance plane in the scratch buffer.
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    unsigned short* grey = sharpenPlane(key, width, height, wrap, panorama);
    if (!grey)
        return MP_OUTOFMEMORY;

    // 3. Geometry: without its tables every weight would answer 0 and the run would change nothing.
    if (!MP_FramePrepareGeometry(key, width, height, 3, params))
        return MP_OUTOFMEMORY;

    // 4. Luminance, then the mask curve of row 1.
    MP_NeighbourhoodContext& c = sharpenContext(width, height, src, dst, grey, params);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow1, block);

    // 5. Band passes straight into dst.
    c.panorama = panorama ? 1 : 0;
    c.wrapColumns = panorama ? wrap.columns() : nullptr;
    MP_FrameSetLayerBlend(&c, params, 2);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(MP_FrameChooseWorker(c, MP_MT_SharpenSlice, MP_MT_SharpenBlendSlice), block, height,
                          MP_ProgressCadence::EveryEighthPass);
    c.wrapColumns = nullptr;   // the table dies with this run
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelSubSharpen(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    const char* key = "MP_calcPixelSubSharpen";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 2. Geometry sets first, as the chain's record expects.
    if (!MP_FramePrepareGeometry(key, width, height, 2, params))
        return MP_OUTOFMEMORY;
    // 3. Luminance plane.
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    unsigned short* grey = sharpenPlane(key, width, height, wrap, panorama);
    if (!grey)
        return MP_OUTOFMEMORY;

    // 4. Luminance pass.
    MP_NeighbourhoodContext& c = sharpenContext(width, height, src, dst, grey, params);
    c.sharpenPull = params->p[1][0];
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);

    // 5. Band passes; no layer row, only the geometry opacity.
    c.panorama = panorama ? 1 : 0;
    c.wrapColumns = panorama ? wrap.columns() : nullptr;
    c.geometryNeeded = params->geometry_needed;
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(params->geometry_needed != 0 ? MP_MT_SubSharpenMaskedSlice : MP_MT_SubSharpenSlice, block,
                          height, MP_ProgressCadence::EveryEighthPass);
    c.wrapColumns = nullptr;
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelGradientHDSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runGradient(false, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params);
}

int MP_MT_calcPixelGradientSoften(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runGradient(true, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params);
}

bool MP_RegisterSharpenDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelSharpen", MP_MT_calcPixelSharpen);
    ok = MP_RegisterDriver("MP_calcPixelSubSharpen", MP_MT_calcPixelSubSharpen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelGradientHDSharpen", MP_MT_calcPixelGradientHDSharpen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelGradientSoften", MP_MT_calcPixelGradientSoften) && ok;
    return ok;
}
