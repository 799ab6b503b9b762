/*
 * Implements three tone operators on interleaved 16-bit RGB images (BasicTools, HighlightRecover
 * and HighlightProtect) and registers them under their driver keys. Each driver fills the shared
 * MP_NeighbourhoodContext and builds its lookup tables in table passes. It then runs band passes
 * of the slice workers, which read only that context and the tables, so every field and table a
 * worker uses must be set before its pass starts. HighlightRecover also owns a mask plane and a
 * colour-map image, works on a copy of dst in the engine's scratch buffer, and writes dst only at
 * the end by a layer blend or a plain copy.
 */
#include "tone_tools.h"

#include "blur_family.h"
#include "colour_map.h"
#include "colour_ops.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "point_rows.h"
#include "shared_tables.h"
#include "soft_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
constexpr int kPowerBits = 0xF00;             // option-word bits that make the colour map write weights
// Because 0.3333 is a little below 1/3, means come out slightly low: three channels of 65535 give
// 196605 × 0.3333 ≈ 65528.4.
constexpr float kThird = 0.3333f;             // the channel mean's factor, 0.33329999446868896 as a double

// Context fields of this group (MP_NeighbourhoodContext's free operation values).
enum { kU = 0, kK = 1, kStrength = 2 };       // BasicTools u, k; HighlightProtect s
enum { kD = 0 };                              // HighlightRecover strength d (opInt)

inline int clampIndex(int v)
{
    // Keeps a luminance inside the 65536-entry tables it indexes.
    return v < 0 ? 0 : v > 65535 ? 65535 : v;
}

// A slider position times `scale`, truncated and limited to lo..hi (NaN gives lo): rows come from files.
int truncSlider(float v, float scale, int lo, int hi)
{
    // For example, v = 0.5 at scale 16384 gives 8192, and v = 2 gives x = 32768, which is limited
    // to 16384; NaN fails the first test and gives lo.
    const float x = v * scale;
    if (!(x > float(lo)))
        return lo;
    return x >= float(hi) ? hi : int(x);
}

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    // Every worker and driver here reads the one context that TaskFuncParams carries.
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// ---- BasicTools --------------------------------------------------------------------------------------

inline MP_Color3f basicToolsPixel(const MP_Params* p, float u, float k, MP_Color3f c0)
{
    // F, the curve value at the pixel's luminance, weighs the whole effect: with F = 0 each
    // channel returns c unchanged, and with F = 1 it returns the power table at clamp((c + u −
    // 0.5) k + 0.5).
    const float lum = c0.g * p->lumg + c0.r * p->lumr + c0.b * p->lumb;
    const float F = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float nF = 1.0f - F;
    auto channel = [&](float c) {
        float x = c + F * u;
        x = (x - 0.5f) * k + 0.5f;
        const float y = std::clamp(x * F + c * nF, 0.0f, 1.0f);
        return MP_PowTable[MP_FrameTableIndex(65535.0f * y)] * F + c * nF;
    };
    return {channel(c0.r), channel(c0.g), channel(c0.b)};
}

// ---- HighlightRecover --------------------------------------------------------------------------------

inline int recoverMaskLuminance(const MP_NeighbourhoodContext& c, const unsigned short* px, std::size_t i, int wr,
                                int wg, int wb)
{
    long long lum;
    // With a colour map, each pixel brings its own weights in 1/32768 steps; otherwise the
    // record's weights are used in 1/16384 steps, so white (65535) with weights summing to 1 gives
    // 65535.
    if (c.secondImage) {
        const unsigned short* m = c.secondImage + 3 * i;
        lum = (static_cast<long long>(px[0]) * m[0] + static_cast<long long>(px[1]) * m[1] +
               static_cast<long long>(px[2]) * m[2]) >> 15;
    } else {
        lum = (static_cast<long long>(wr) * px[0] + static_cast<long long>(wg) * px[1] +
               static_cast<long long>(wb) * px[2]) >> 14;
    }
    // The 64-bit clamp keeps the int cast in range before the final limit to a table index.
    return clampIndex(int(std::clamp(lum, -1LL, 65536LL)));
}

// The buffers HighlightRecover owns (the working copy is the engine's scratch buffer, never freed here).
struct RecoverPlanes {
    unsigned short* mask = nullptr;
    unsigned short* map = nullptr;
    // The destructor frees both planes on every return from the driver, including the two failure
    // returns.
    ~RecoverPlanes()
    {
        MP_Free(mask);
        MP_Free(map);
    }
};

// ---- HighlightProtect --------------------------------------------------------------------------------

inline MP_Color3f protectPixel(const MP_Params* p, float s, MP_Color3f c0)
{
    // Only luminances strictly between 0 and 1 are changed. For example, a grey of 0.5 with
    // weights summing to 1 gives wmean = 0.5 and f = 1, and V makes X = 0.5, so the pixel stays
    // 0.5.
    const float t = c0.g * p->lumg + c0.r * p->lumr + c0.b * p->lumb;
    if (!(t > 0.0f) || t >= 1.0f)
        return c0;
    const float N = t * s * t * t;
    const float dr = 1.0f - c0.r, dg = 1.0f - c0.g, db = 1.0f - c0.b;
    const float M = dg + dr + db;
    // With weights summing below 1 a white pixel has t < 1 and no distance from 1 to weigh by.
    if (!(M > 0.0f))
        return c0;
    const float wmean = c0.g * (dg / M) + c0.r * (dr / M) + c0.b * (db / M);
    // f scales the channels toward their distance-weighted mean, more strongly as N = s·t³ grows.
    const float f = wmean * N / t + (1.0f - N);
    const float Pr = MP_PowTable[MP_FrameTableIndex(65535.0f * c0.r)];
    const float Pg = MP_PowTable[MP_FrameTableIndex(65535.0f * c0.g)];
    const float Pb = MP_PowTable[MP_FrameTableIndex(65535.0f * c0.b)];
    const float S = Pg + Pr + Pb;
    // V rescales the power-mapped channels so that their sum matches the input's sum; when that
    // sum is 0, V is 1.
    const float V = S > 0.0f ? (c0.b + c0.r + c0.g) / S : 1.0f;
    const float t3 = t * t * t;
    const float nt3 = 1.0f - t3;
    auto channel = [&](float P, float c) {
        const float X = std::min(P * V, 1.0f);
        return X * t3 + (f * c) * nt3;
    };
    return {channel(Pr, c0.r), channel(Pg, c0.g), channel(Pb, c0.b)};
}

}   // namespace

// ---- Workers -----------------------------------------------------------------------------------------

void MP_MT_BasicToolsSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float u = c.opValue[kU], k = c.opValue[kK];
    // MP_PointRows hands over one source row and one destination row at a time, so src and dst may
    // be the same buffer.
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_Color3f o = basicToolsPixel(
                t.params, u, k, {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])});
            d[0] = MP_FloatToUShort(o.r);
            d[1] = MP_FloatToUShort(o.g);
            d[2] = MP_FloatToUShort(o.b);
        }
    });
}

void MP_MT_BasicToolsBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float u = c.opValue[kU], k = c.opValue[kK];
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            // 5 is the same row number the driver passes to MP_calcGeometrySets, and the lambda
            // computes the effect from the blend's base colour.
            MP_FrameBlendPixel(c, t.params, 5, x, y, c.sourcePixels + i, c.imagePixels + i,
                               [&](MP_Color3f c0) { return basicToolsPixel(t.params, u, k, c0); });
        }
    }
}

void MP_MT_HighlightTablesSlice(TaskFuncParams t)
{
    const double e = ctx(t).powExponent;
    // The limit keeps a band that runs past the table from writing beyond it.
    for (int i = t.start; i < std::min(t.end, MP_INT_TABLE_SIZE); ++i) {
        const double x = double(i) / 65535.0;
        // For example, with e = 1.5 (row 2 at 0.5), i = 32768 gives about 0.3536 × 65535 ≈ 23170;
        // the aux table holds x² in the same way.
        MP_IntCurveTable[i] = int(float(std::pow(x, e)) * 65535.0f);
        MP_IntAuxTable[i] = int(float(x * x) * 65535.0f);
    }
}

void MP_MT_HighlightMaskSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    // The record's weights in 1/16384 fixed point, used only when there is no colour map.
    const int wr = int(p->lumr * 16384.0f), wg = int(p->lumg * 16384.0f), wb = int(p->lumb * 16384.0f);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            const int lum = recoverMaskLuminance(c, c.sourcePixels + 3 * i, i, wr, wg, wb);
            // The blur that follows works on this plane in place, so it holds the curved luminance
            // until the blur replaces it.
            c.maskBuffer[i] = static_cast<unsigned short>(MP_IntCurveTable[lum] & 0xFFFF);
        }
    }
}

void MP_MT_HighlightRecoverSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const int d = c.opInt[kD];
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            unsigned short* px = c.imagePixels + 3 * i;   // the working copy, in place
            const int v[3] = {px[0], px[1], px[2]};
            // d of at most 16384 and a mask of 65535 give w = 16383, just under 1 in 1/16384
            // steps.
            const int w = (int(c.maskBuffer[i]) * d) >> 16;
            const int o = int(MP_SqrtTable[(v[0] + 2 * v[1] + v[2]) >> 2] * 16384.0f);
            int n[3];
            for (int k = 0; k < 3; ++k)
                n[k] = ((16384 - o) * v[k] + o * ((MP_IntAuxTable[v[k]] * w + (16384 - w) * v[k]) >> 14)) >> 14;
            const float mean0 = float(v[0] + v[1] + v[2]) * kThird;
            // The floor of 0.001 keeps a black pixel from dividing by zero.
            const float inv = 1.0f / MP_fmax(0.001f, mean0);
            const int lo = MP_imin(MP_imin(n[0], n[1]), n[2]);
            const int hi = std::max(std::max(n[0], n[1]), n[2]);
            // sat is 0 for a grey pixel, so its output is v scaled by meanN / mean0. Saturated
            // pixels keep more of their darkened values n.
            const float sat = std::sqrt(float(hi - lo) / float(std::max(1, hi)));
            const float meanN = float(n[0] + n[1] + n[2]) * kThird;
            const float nsat = 1.0f - sat;
            for (int k = 0; k < 3; ++k) {
                // The result is limited to 65535 before the store.
                const float out = MP_fmin(float(n[k]) * sat + nsat * (float(v[k]) * inv) * meanN, 65535.0f);
                px[k] = MP_FrameStore16(out);
            }
        }
    }
}

void MP_MT_HighlightRecoverBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    // sourcePixels: the working copy (the effect); imagePixels: dst, the base and the output.
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            const unsigned short* e = c.sourcePixels + i;
            // The lambda ignores the base colour and returns the working copy's pixel as the
            // effect to blend over dst.
            MP_FrameBlendPixel(c, t.params, 4, x, y, c.imagePixels + i, c.imagePixels + i, [&](MP_Color3f) {
                return MP_Color3f{MP_UShortToFloat(e[0]), MP_UShortToFloat(e[1]), MP_UShortToFloat(e[2])};
            });
        }
    }
}

void MP_MT_HighlightProtectSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float s = c.opValue[kStrength];
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            // Reads src and writes dst; the driver repeats this pass n times.
            MP_FrameBlendPixel(c, t.params, 4, x, y, c.sourcePixels + i, c.imagePixels + i,
                               [&](MP_Color3f c0) { return protectPixel(t.params, s, c0); });
        }
    }
}

// ---- Drivers -----------------------------------------------------------------------------------------

int MP_MT_calcPixelBasicTools(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    // The slider maps u from 0..1 to −1..1 and k to 0..2. tg is 1.995 at v = 0 (exponent 3.98),
    // 1.0 at v = 0.5, and 0.005 at v = 1.
    const float u = (params->p[0][0] - 0.5f) * 2.0f;
    const float k = params->p[1][0] * 2.0f;
    const float tg = (1.0f - params->p[2][0]) * 1.99f + 0.005f;
    const float gamma = tg >= 1.0f ? tg * tg : tg;
    MP_calcGeometrySets(width, height, 5, params);

    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.secondImage = nullptr;
    c.powExponent = gamma;
    c.opValue[kU] = u;
    c.opValue[kK] = k;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // This pass reads powExponent, so the context must be filled before it runs.
    MP_FrameRunPowTablePass(block);   // also marks the cached power table stale
    MP_FrameRunTablePass(MP_MT_GradationTableSlice, block);
    // The block is built again after the layer blend is set up, so the band passes use the context
    // as it is at that point.
    const bool blended = MP_FrameSetLayerBlend(&c, params, 4);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_BasicToolsBlendSlice : MP_MT_BasicToolsSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_HighlightRecoverBlurRadius(int width, int height, float smoothing)
{
    if (width < 1 || height < 1)
        return 0;
    // For example, a 1000 × 500 image with smoothing 1 gives q = 0.151 and half ≈ 75.5, so the
    // radius is 2 × 75 = 150.
    const float q = smoothing * smoothing * 0.15f + 0.001f;
    const float side = MP_fmax(float(width), float(height));
    const float half = side * q * 0.5f;
    // A preset file may hold any position: the radius never needs to pass the image's side.
    if (!(half > 0.0f))
        return 0;
    return 2 * (half >= side ? int(side) : int(half));
}

int MP_MT_calcPixelHighlightRecover(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    static const char* const kKey = "MP_calcPixelHighlightRecover";
    (void)src;   // the image comes from dst
    // src is never dereferenced, so only dst and the record are checked.
    if (!dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const std::size_t planeBytes = MP_FrameImageBytes(width, height, 2);
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);

    // 1. Buffers.
    RecoverPlanes own;
    own.mask = static_cast<unsigned short*>(MP_Malloc(planeBytes));
    own.map = static_cast<unsigned short*>(MP_Malloc(imageBytes));
    // The scratch buffer is asked for only after both planes were allocated.
    unsigned short* work = (own.mask && own.map) ? MP_GetBuffer(imageBytes) : nullptr;
    if (!own.mask || !own.map || !work) {
        MP_FrameLogFailure(kKey, "buffers not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 2, 3. Geometry and the two integer curves.
    MP_calcGeometrySets(width, height, 4, params);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    // The mask curve's exponent runs from 1 to 2 for slider positions 0..1.
    c.powExponent = params->p[2][0] + 1.0f;
    c.opInt[kD] = truncSlider(params->p[0][0], 16384.0f, 0, 16384);
    c.maskBuffer = own.mask;
    c.secondImage = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // Needs powExponent before it runs; the mask slice indexes the curve table, and the recover
    // slice indexes the aux table.
    MP_FrameRunTablePass(MP_MT_HighlightTablesSlice, block);

    // 4. The working copy.
    std::memcpy(work, dst, imageBytes);

    // The colour map is made from dst, which does not change during the rounds, so once serves all four.
    // Only a power bit makes it write weights; without one the record's weights stand.
    const int options = MP_UI_GetVariantOptions();
    if (options > 0 && (options & kPowerBits) != 0) {
        MP_TMcalcColmap(params->p[0][0], dst, own.map, width, height, srcBytesPerPixel, dstBytesPerPixel);
        c.secondImage = own.map;
    }

    // 5. Four rounds.
    const int R = MP_HighlightRecoverBlurRadius(width, height, params->p[1][0]);
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    // Each round builds its mask from the copy that the previous round already darkened, so the
    // rounds compound.
    for (int m = 1; m <= 4; ++m) {
        c.sourcePixels = work;
        c.imagePixels = work;
        block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
        MP_FrameRunBandPasses(MP_MT_HighlightMaskSlice, block, height, MP_ProgressCadence::None);
        int blurResult;
        if (panorama) {
            MP_Params record;
            // A zeroed record carries only the radius in row 0 and 2.0 in row 1 to the panorama
            // blur.
            std::memset(&record, 0, sizeof record);
            record.p[0][0] = float(R);
            record.p[1][0] = 2.0f;
            blurResult = MP_BlurUnsignedShortBufferPanorama2(width, height, own.mask, own.mask, 2, 2, &record);
        } else {
            // The blur writes the mask back into its own plane, 2 bytes per pixel in and out.
            blurResult = MP_MT_BlurUnsignedShortBufferKernelSize(R, 2, width, height, own.mask, own.mask, 2, 2);
        }
        // An unblurred mask would give a plainly wrong image; dst has not been written yet.
        if (blurResult != MP_SUCCESS) {
            MP_FrameLogFailure(kKey, "mask blur failed", blurResult);
            // Any blur failure is reported as MP_OUTOFMEMORY, whatever code the blur gave.
            return MP_OUTOFMEMORY;
        }
        MP_FrameRunBandPasses(MP_MT_HighlightRecoverSlice, block, height, MP_ProgressCadence::None);
        MP_FrameReport(float(m) * 0.25f);
    }

    // 6. Layer blend against the input, or the plain copy.
    if (MP_FrameSetLayerBlend(&c, params, 3)) {
        c.sourcePixels = work;
        c.imagePixels = dst;
        block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
        MP_FrameRunBandPasses(MP_MT_HighlightRecoverBlendSlice, block, height, MP_ProgressCadence::None);
    } else {
        MP_FrameCopyResult(dst, work, imageBytes);
    }
    // Clears the context's pointers before the planes are freed on return.
    c.maskBuffer = nullptr;
    c.secondImage = nullptr;
    // 7. The planes are freed by RecoverPlanes.
    return MP_SUCCESS;
}

void MP_HighlightProtectExponent(int repetitions, float shape, float* p, float* b)
{
    // For example, n = 1 gives r = √0.95 ≈ 0.975, and n = 10 gives √0.5 ≈ 0.707. With shape 1, n =
    // 10 gives g ≈ 0.568.
    const float r = float(std::sqrt(double(20 - repetitions) / 20.0));
    const float g = float(double(r) * 0.45 * double(shape) + 0.25);
    MP_calcLogPowExponent(g, p, b);
}

int MP_MT_calcPixelHighlightProtect(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                   MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    // 1..10 for positions 0..1; a preset file's negative or huge value would skip the step or loop for long.
    const int n = truncSlider(params->p[0][0] * 9.0f + 1.0f, 1.0f, 1, 10);
    // These starting values are the ones passed to MP_calcLogPowExponent.
    float p = 0.0f, b = 1.0f;
    MP_HighlightProtectExponent(n, params->p[2][0], &p, &b);

    MP_calcGeometrySets(width, height, 4, params);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.powExponent = p;
    c.auxExponent = b;
    c.opValue[kStrength] = params->p[1][0];
    c.sourcePixels = src;
    c.imagePixels = dst;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The log-power table slice reads its exponent and factor through these two pointers.
    block.fptr1 = &c.powExponent;
    block.fptr2 = &c.auxExponent;
    MP_FrameRunTablePass(MP_MT_LogPowTableSlice, block);
    MP_invalidatePowTables();   // MP_PowTable holds the logarithmic curve now

    // The result is not needed here: the workers blend through MP_FrameBlendPixel either way.
    MP_FrameSetLayerBlend(&c, params, 3);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // In place, each pass reads the previous pass's output.
    for (int i = 0; i < n; ++i)
        MP_FrameRunBandPasses(MP_MT_HighlightProtectSlice, block, height, MP_ProgressCadence::None);
    return MP_SUCCESS;
}

bool MP_RegisterToneDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelBasicTools", MP_MT_calcPixelBasicTools);
    // Putting the call before `&& ok` makes every key register even after an earlier one fails.
    ok = MP_RegisterDriver("MP_calcPixelHighlightRecover", MP_MT_calcPixelHighlightRecover) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHighlightProtect", MP_MT_calcPixelHighlightProtect) && ok;
    ok = MP_RegisterSoftContrastDrivers() && ok;
    return ok;
}
