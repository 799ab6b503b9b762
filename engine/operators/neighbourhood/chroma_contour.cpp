/*
 * Implements three colour operators over RGB48 images: a chroma balance that works on each pixel
 * alone, a local contour that raises each pixel's deviation from a range-weighted mean of the
 * luminance plane, and a colour contrast that pushes each channel away from a range-weighted mean
 * of the source colours around it. Each driver fills the shared MP_NeighbourhoodCtx, runs table
 * passes that fill global lookup tables (MP_PowTable, MP_DiffWeightTable, MP_DiffPowTable,
 * MP_ContrastTermTable and the spline row) and then band passes whose workers read those tables,
 * so the table passes must come first. The workers choose between a scalar pixel-by-pixel form and
 * a form that runs 4 or 8 pixels in SIMD lanes, according to static flags and the vector level.
 */
#include "chroma_contour.h"

#include "bilateral_lanes.h"
#include "chromatic_aberration.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "point_rows.h"
#include "shared_tables.h"
#include "shared_workers.h"
#include "float_lanes.h"
#include "vector_level.h"
#include "window_run.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// Written by MP_MT_ColorContrastTableSlice for indices 0..65535 and read by contrastColour at
// |dev| x 65535, masked to 16 bits. It is global, so each colour contrast run rebuilds it with its
// own strength.
float MP_ContrastTermTable[MP_CONTRAST_TERM_TABLE_SIZE];

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
// The range weights' offset: 0.001 x 10 in single precision (0.0100000007, one step above 0.01f).
constexpr float kRangeOffset = 0.001f * 10.0f;
// The parameter row that holds the layer method and opacity; MP_FrameSetLayerBlend and
// MP_FrameRunWindowBandPasses read it.
constexpr int kComboRow = 3;
// The geometry row. The drivers pass it to MP_calcGeometrySets and the blending workers pass it to
// MP_FrameBlendPixel, so the two must name the same row.
constexpr int kGeometryRow = 4;

// Requires t.context to point at an MP_NeighbourhoodContext, which is what the drivers hand to
// MP_FrameBlock (&MP_NeighbourhoodCtx).
inline const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// The weights come from the record and are not normalised here; the guards in balanceChroma allow
// for weights that sum to more than 1 or to 0 or below.
inline float lumOf(const MP_Params* p, MP_Color3f c)
{
    return p->lumr * c.r + p->lumg * c.g + p->lumb * c.b;
}

// Maps 16-bit channels onto roughly 0..1. For example, 65535 gives about 1.0 and 32768 about
// 0.50001.
inline MP_Color3f normalised(const unsigned short* px)
{
    return {float(px[0]) * kInv65535, float(px[1]) * kInv65535, float(px[2]) * kInv65535};
}

// Copies only the three colour channels, so a failed pixel keeps its exact 16-bit source values
// instead of making a float round trip.
inline void copyPixel(const unsigned short* src, unsigned short* dst)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}

inline void storePixel(unsigned short* dst, MP_Color3f c)
{
    dst[0] = MP_FloatToUShort(c.r);
    dst[1] = MP_FloatToUShort(c.g);
    dst[2] = MP_FloatToUShort(c.b);
}

// The pixel at sample i3 written from its source colour c0 and colour(c0, &out): out where colour formed it,
// the source pixel where it did not; the blending form through the layer method, opacity and geometry.
template <bool Blend, class Colour>
inline void finishPixel(const MP_FrameContext& c, const MP_Params* params, std::size_t i3, int x, int y,
                        Colour&& colour)
{
    // In the blending form, MP_FrameBlendPixel supplies c0 and blends the returned colour.
    // Returning c0 on failure makes a failed pixel blend with itself.
    if constexpr (Blend) {
        MP_FrameBlendPixel(c, params, kGeometryRow, x, y, c.sourcePixels + i3, c.imagePixels + i3,
                           [&](MP_Color3f c0) {
                               MP_Color3f out;
                               return colour(c0, &out) ? out : c0;
                           });
    } else {
        // The plain form writes imagePixels at the same sample index that it reads from
        // sourcePixels.
        const unsigned short* src = c.sourcePixels + i3;
        unsigned short* dst = c.imagePixels + i3;
        MP_Color3f out;
        if (colour(normalised(src), &out))
            storePixel(dst, out);
        else
            copyPixel(src, dst);
    }
}

// The caller's interior flag selects the walker. add receives the kernel offsets (kx, ky) and the
// image column and row of each sample.
template <class Add>
inline void walk(const MP_FrameContext& c, const MP_Params* params, int x, int y, bool interior, Add&& add)
{
    if (interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
}

// ---- BalanceChroma -----------------------------------------------------------------------------------

// The chroma balance of one normalised pixel; false when it must keep its source value (a luminance
// denominator of 0 or below, only possible with weights that do not sum to a positive value).
// The balanced colour x of source colour c0 after the iterations: the tables and the mask curve finish it.
void balanceChromaTail(const MP_Params* p, MP_Color3f x, MP_Color3f c0, MP_Color3f* out);

// Each iteration moves x down along its squared channels q by a step k = strength x sqrt((1 - l) /
// |q|^2), rescales that point e to luminance l x v, and mixes it with x by v. Because luminance is
// linear, l x (1 - v) + l x v = l, so x keeps its luminance until the clamp at 1. With lum0 >=
// 1/15, v = 1 and x becomes e x f outright; with lum0 = 0.02, v = 0.3 and 70 % of x survives each
// step.
bool balanceChroma(const MP_Params* p, float strength, int iterations, MP_Color3f c0, MP_Color3f* out)
{
    const float lum0 = lumOf(p, c0);
    const float v = std::min(15.0f * lum0, 1.0f);   // dark pixels change less
    MP_Color3f x = c0;
    // iterations is 1..20 when it comes from MP_BalanceChromaIterations.
    for (int n = 0; n < iterations; ++n) {
        const float l = lumOf(p, x);
        // The 0.001 keeps the denominator of k above 0 even for a black pixel.
        const MP_Color3f q{x.r * x.r + 0.001f, x.g * x.g + 0.001f, x.b * x.b + 0.001f};
        // Weights summing above 1 give l > 1: the root of a negative number would be NaN.
        const float k = strength * std::sqrt(std::max(1.0f - l, 0.0f) / (q.r * q.r + q.g * q.g + q.b * q.b));
        // The 0.001 floor keeps le positive whenever the weights are positive, so the failure
        // below needs unusual weights.
        const MP_Color3f e{std::max(x.r - k * q.r, 0.001f), std::max(x.g - k * q.g, 0.001f),
                           std::max(x.b - k * q.b, 0.001f)};
        const float le = lumOf(p, e);
        // Written as !(le > 0) so that a NaN luminance also fails.
        if (!(le > 0.0f))
            return false;
        // f scales e so that its luminance becomes l x v.
        const float f = l * v / le;
        const float nv = 1.0f - v;
        // The clamp at 1 can lower the luminance that the mix otherwise keeps.
        x = {std::min(x.r * nv + e.r * f, 1.0f), std::min(x.g * nv + e.g * f, 1.0f), std::min(x.b * nv + e.b * f, 1.0f)};
    }
    balanceChromaTail(p, x, c0, out);
    return true;
}

// The same iterations for the pixels of a row side by side, one lane each: every lane takes the scalar steps in
// the scalar order and rounding (no fused multiply-add, std::min and std::max as the same comparisons), so a
// lane's colour is the scalar one to the bit. A lane whose luminance denominator fails is marked in `failed`
// and computes on (on values nobody reads). One body for the SSE2 and the AVX2 build, which differ in the lane
// type and the root; a macro, as the root's instruction may only be inlined into a function built for it.
#define MP_BALANCE_CHROMA_LANES(V, ROOT)                                                                     \
    {                                                                                                        \
        const V zero = {};                                                                                   \
        const V one = zero + 1.0f, small = zero + 0.001f;                                                    \
        const float lr = p->lumr, lg = p->lumg, lb = p->lumb;                                                \
        const V lum0 = lr * xr + lg * xg + lb * xb;                                                          \
        const V fifteen = 15.0f * lum0;                                                                      \
        const V v = one < fifteen ? one : fifteen;                                                           \
        const V nv = 1.0f - v;                                                                               \
        failed = zero;                                                                                       \
        for (int n = 0; n < iterations; ++n) {                                                               \
            const V l = lr * xr + lg * xg + lb * xb;                                                         \
            const V qr = xr * xr + 0.001f, qg = xg * xg + 0.001f, qb = xb * xb + 0.001f;                     \
            const V rest = 1.0f - l;                                                                         \
            const V room = rest < zero ? zero : rest;                                                        \
            const V k = strength * ROOT(room / (qr * qr + qg * qg + qb * qb));                               \
            const V dr = xr - k * qr, dg = xg - k * qg, db = xb - k * qb;                                    \
            const V er = dr < small ? small : dr, eg = dg < small ? small : dg, eb = db < small ? small : db; \
            const V le = lr * er + lg * eg + lb * eb;                                                        \
            failed = (le > zero) ? failed : one;                                                             \
            const V f = l * v / le;                                                                          \
            const V nr = xr * nv + er * f, ng = xg * nv + eg * f, nb = xb * nv + eb * f;                     \
            xr = one < nr ? one : nr;                                                                        \
            xg = one < ng ? one : ng;                                                                        \
            xb = one < nb ? one : nb;                                                                        \
        }                                                                                                    \
    }
// sqrtps is correctly rounded, as std::sqrt is for float, so the lane roots match the scalar ones.
#define MP_ROOT4(x) ((FloatLanes4)_mm_sqrt_ps((__m128)(x)))
#define MP_ROOT8(x) ((FloatLanes8)_mm256_sqrt_ps((__m256)(x)))

// The FloatLanes4 form. The FloatLanes8 form below carries target("avx2") and is reached only when
// balanceChromaRows has seen MP_VectorAvx2 or above.
void balanceChromaLanes(const MP_Params* p, float strength, int iterations, FloatLanes4& xr, FloatLanes4& xg,
                        FloatLanes4& xb, FloatLanes4& failed)
MP_BALANCE_CHROMA_LANES(FloatLanes4, MP_ROOT4)

__attribute__((target("avx2"))) void balanceChromaLanes(const MP_Params* p, float strength, int iterations,
                                                        FloatLanes8& xr, FloatLanes8& xg, FloatLanes8& xb,
                                                        FloatLanes8& failed)
MP_BALANCE_CHROMA_LANES(FloatLanes8, MP_ROOT8)

#undef MP_ROOT4
#undef MP_ROOT8
#undef MP_BALANCE_CHROMA_LANES

void balanceChromaTail(const MP_Params* p, MP_Color3f x, MP_Color3f c0, MP_Color3f* out)
{
    // The tail looks up each channel of x in MP_PowTable, pow(ln(1 + i/65535), power) x scale,
    // then rescales by ratio so that the three outputs sum as x did. When the table sum ts is 0,
    // ratio stays 1.
    const float lum0 = lumOf(p, c0);
    const float tr = MP_PowTable[MP_FrameTableIndex(x.r * 65535.0f)];
    const float tg = MP_PowTable[MP_FrameTableIndex(x.g * 65535.0f)];
    const float tb = MP_PowTable[MP_FrameTableIndex(x.b * 65535.0f)];
    const float ts = tr + tg + tb;
    const float ratio = ts > 0.0f ? (x.r + x.g + x.b) / ts : 1.0f;
    const MP_Color3f o{std::min(tr * ratio, 1.0f), std::min(tg * ratio, 1.0f), std::min(tb * ratio, 1.0f)};
    // m is the mask curve at the source luminance: m = 0 returns c0 unchanged and m = 1 returns
    // the balanced colour o.
    const float m = MP_CurveTable[MP_FrameTableIndex(lum0 * 65535.0f)];
    const float nm = 1.0f - m;
    *out = {o.r * m + c0.r * nm, o.g * m + c0.g * nm, o.b * m + c0.b * nm};
}

// ---- LocalContour ------------------------------------------------------------------------------------

// Weighted sums of the luminance plane around (x, y); range weight by the signed difference.
struct LumSums {
    // The sum of the weights; sl sums the weight times the grey value in 16-bit units.
    float sw = 0.0f;
    float sl = 0.0f;
};

// Reads the grey plane from maskBuffer, which the luminance pass fills. Each sample weighs the
// spatial kernel entry times the range weight at g1 - g0 from the origin of MP_DiffWeightTable.
LumSums contourSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, int g0, bool interior)
{
    LumSums s;
    const unsigned short* grey = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    walk(c, params, x, y, interior, [&](int kx, int ky, int column, int row) {
        // g1 - g0 runs from -65535 to 65535, and the table built by MP_MT_LocalContourTableSlice
        // covers both signs.
        const int g1 = grey[std::size_t(row) * width + std::size_t(column)];
        const float w = MP_KernelTableAt(ky, kx) * MP_DiffWeightTable[g1 - g0 + MP_DIFF_TABLE_ORIGIN];
        s.sw += w;
        s.sl += w * float(g1);
    });
    return s;
}

// The contour colour of a pixel from its sums; false when nothing was sampled.
inline bool contourColour(const LumSums& s, int g0, float g20, MP_Color3f c0, MP_Color3f* out)
{
    // sw stays 0 when the walk took no sample; the !(> 0) form also rejects NaN.
    if (!(s.sw > 0.0f))
        return false;
    // mean is the weighted mean grey value on the 0..1 scale.
    const float mean = (s.sl * kInv65535) / s.sw;
    const float d = std::fabs(float(g0) * kInv65535 - mean);
    // g is signed through strength, which is (slider - 0.5) x 3, so a slider below 0.5 darkens by
    // the deviation instead of brightening.
    const float g = d * g20;
    // g0 indexes MP_CurveTable directly as a 0..65535 grey value.
    const float m = MP_CurveTable[g0];
    const float nm = 1.0f - m;
    auto channel = [&](float c) {
        // For example, c = 0.5, d = 0.1 and strength 1 give g = 2 and o = 0.5 + 2 x 0.25 = 1.0; a
        // negative g lowers c.
        const float o = std::clamp(c + g * c * c, 0.0f, 1.0f);
        return o * m + c * nm;
    };
    *out = {channel(c0.r), channel(c0.g), channel(c0.b)};
    return true;
}

// ---- ColorContrast -----------------------------------------------------------------------------------

struct ColourSums {
    // Sums of the weights and of the weighted source channels, all in 16-bit units.
    float sw = 0.0f;
    float s[3] = {0.0f, 0.0f, 0.0f};
};

// The same walk as contourSums, but with MP_DiffPowTable as the range weight and the sums taken
// over the source colours at each sampled position (3 x i).
ColourSums contrastSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, int g0, bool interior)
{
    ColourSums s;
    const unsigned short* grey = c.maskBuffer;
    const unsigned short* src = c.sourcePixels;
    const std::size_t width = std::size_t(c.width);
    walk(c, params, x, y, interior, [&](int kx, int ky, int column, int row) {
        const std::size_t i = std::size_t(row) * width + std::size_t(column);
        const int g1 = grey[i];
        const float w = MP_KernelTableAt(ky, kx) * MP_DiffPowTable[g1 - g0 + MP_DIFF_TABLE_ORIGIN];
        const unsigned short* px = src + 3 * i;
        s.sw += w;
        s.s[0] += w * float(px[0]);
        s.s[1] += w * float(px[1]);
        s.s[2] += w * float(px[2]);
    });
    return s;
}

// The contrast colour o (before the mask curve) of a pixel; false when nothing was sampled.
inline bool contrastColour(const ColourSums& s, float lum0, float strength, MP_Color3f c0, MP_Color3f* o)
{
    if (!(s.sw > 0.0f))
        return false;
    // k turns the sums into the weighted mean colour a on the 0..1 scale in one multiply.
    const float k = (1.0f / s.sw) * kInv65535;
    const float a[3] = {s.s[0] * k, s.s[1] * k, s.s[2] * k};
    // The 0.001 keeps qn finite for a black centre. res is roughly in x b / lum0, so b acts as a
    // target luminance.
    const float qn = 1.0f / (lum0 + 0.001f);
    const float h = strength / 7.0f;
    // With strength 0, h = 0 and a zero deviation, b = lum0 and res = in x lum0/(lum0 + 0.001),
    // almost in, so the operator at rest leaves the pixel nearly unchanged.
    const float b0 = lum0 * (1.0f - h);
    const float in[3] = {c0.r, c0.g, c0.b};
    float res[3];
    for (int ch = 0; ch < 3; ++ch) {
        const float dev = in[ch] - a[ch];
        float b = a[ch] * h + b0;
        if (dev < 0.0f)
            b = b - MP_ContrastTermTable[int(-dev * 65535.0f) & 0xFFFF];
        else
            b = b + MP_ContrastTermTable[int(dev * 65535.0f) & 0xFFFF];
        res[ch] = std::clamp(in[ch] * b * qn, 0.0f, 1.0f);
    }
    *o = {res[0], res[1], res[2]};
    return true;
}

}   // namespace

// ---- Mappings ----------------------------------------------------------------------------------------

int MP_BalanceChromaIterations(float slider)
{
    const float v = !(slider > 0.0f) ? 0.0f : slider > 1.0f ? 1.0f : slider;
    return int(v * 19.0f + 0.1f) + 1;
}

// For example, strength 0 gives (0.5 - 0.375) x 10 = 1.25, and strength 0.1 with 20 iterations
// gives a = 0.15, b = 0.65 and a result of about 2.75.
float MP_BalanceChromaPower(float strength, int iterations)
{
    // The product in double; float from the addition on.
    const double a = double(strength) * 1.5 * double(iterations) / 20.0;
    const float b = float(a + 0.5);
    const float c = b - 0.375f;
    return c * 10.0f;
}

// ---- Workers -----------------------------------------------------------------------------------------

void MP_MT_BalanceChromaTableSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const double power = c.chromaPower;
    const float scale = c.chromaScale;
    const int end = std::min(t.end, MP_POW_TABLE_SIZE);
    for (int i = t.start; i < end; ++i) {
        // The constant is 1/65535 written in double, so l runs from 0 to ln 2.
        const float l = float(std::log(1.0 + double(i) * 1.5259022e-05));
        MP_PowTable[i] = float(std::pow(double(l), power)) * scale;
    }
    MP_MT_SplineTableSliceRow2(t);
}

namespace {

// The rows N pixels at a time: their iterations side by side (balanceChromaLanes), the tail and the store pixel by
// pixel. A colour the blend hands over that is not the lane's source colour takes the scalar steps.
template <bool Blend, class V>
void balanceChromaLaneRows(const TaskFuncParams& t)
{
    // N is 4 for FloatLanes4 and 8 for FloatLanes8.
    constexpr int N = int(sizeof(V) / sizeof(float));
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x0 = 0; x0 < c.width; x0 += N) {
            // For example, width 10 and N = 8 give n = 8 and then n = 2 for the last group.
            const int n = std::min(N, c.width - x0);
            V xr, xg, xb, failed;
            MP_Color3f in[N];
            for (int l = 0; l < N; ++l) {
                // Lanes past the row's end repeat its last pixel and are not stored.
                in[l] = normalised(c.sourcePixels + 3 * (row + std::size_t(x0 + std::min(l, n - 1))));
                xr[l] = in[l].r;
                xg[l] = in[l].g;
                xb[l] = in[l].b;
            }
            // A single call runs all the iterations for the N lanes together.
            balanceChromaLanes(p, c.chromaStrength, c.chromaIterations, xr, xg, xb, failed);
            for (int l = 0; l < n; ++l) {
                const int x = x0 + l;
                finishPixel<Blend>(c, p, 3 * (row + std::size_t(x)), x, y, [&](MP_Color3f c0, MP_Color3f* out) {
                    // The plain path hands over normalised(src), which is bitwise in[l], so only a
                    // colour changed by the blend falls back to the scalar steps.
                    if (std::memcmp(&c0, &in[l], sizeof c0) != 0)
                        return balanceChroma(p, c.chromaStrength, c.chromaIterations, c0, out);
                    // A lane whose luminance denominator failed keeps its source, as balanceChroma
                    // would.
                    if (failed[l] != 0.0f)
                        return false;
                    balanceChromaTail(p, MP_Color3f{xr[l], xg[l], xb[l]}, c0, out);
                    return true;
                });
            }
        }
    }
}

// Set by MP_BalanceChromaPixelByPixel and read on each call of balanceChromaRows, so it applies to
// whole bands.
bool s_pixelByPixel = false;

template <bool Blend>
void balanceChromaPixelRows(const TaskFuncParams& t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x)
            finishPixel<Blend>(c, p, 3 * (row + std::size_t(x)), x, y, [&](MP_Color3f c0, MP_Color3f* out) {
                return balanceChroma(p, c.chromaStrength, c.chromaIterations, c0, out);
            });
    }
}

}   // namespace

void MP_BalanceChromaPixelByPixel(bool on)
{
    s_pixelByPixel = on;
}

template <bool Blend>
void balanceChromaRows(TaskFuncParams t)
{
    // The flag overrides the vector level. Otherwise AVX2 or above gives 8 lanes and anything
    // below gives 4.
    if (s_pixelByPixel)
        balanceChromaPixelRows<Blend>(t);
    else if (MP_GetVectorLevel() >= MP_VectorAvx2)
        balanceChromaLaneRows<Blend, FloatLanes8>(t);
    else
        balanceChromaLaneRows<Blend, FloatLanes4>(t);
}

// The driver picks this worker or the blending one through MP_FrameChooseWorker.
void MP_MT_BalanceChromaSlice(TaskFuncParams t) { balanceChromaRows<false>(t); }

void MP_MT_BalanceChromaBlendSlice(TaskFuncParams t) { balanceChromaRows<true>(t); }

// The range weight is 1/(|d|/65535 + kRangeOffset). Equal grey values weigh about 100, and a full
// difference of 65535 weighs 1/1.01, about 0.99, so similar neighbours dominate the mean.
void MP_MT_LocalContourTableSlice(TaskFuncParams t)
{
    MP_MT_SplineTableSliceRow2(t);
    const int end = std::min(t.end, 65536);
    for (int i = t.start; i < end; ++i) {
        const float w = 1.0f / (float(i) * kInv65535 + kRangeOffset);
        MP_DiffWeightAt(i) = w;        // a difference d >= 0 reads entry d,
        MP_DiffWeightAt(-1 - i) = w;   // d < 0 the weight of |d| - 1
    }
}

namespace {

// Shared by the local contour and the plain colour contrast workers and set by
// MP_ContourSumsPixelByPixel.
bool s_contourPixelByPixel = false;

template <bool Blend>
void localContourPixel(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x, int y,
                       bool interior)
{
    // The centre grey comes from the luminance plane even in the blending form, so the blend
    // changes only the colour that the result is built on.
    const int g0 = c.maskBuffer[i];
    const float g20 = c.chromaStrength * 20.0f;
    finishPixel<Blend>(c, params, 3 * i, x, y, [&](MP_Color3f c0, MP_Color3f* out) {
        return contourColour(contourSums(c, params, x, y, g0, interior), g0, g20, c0, out);
    });
}

// The interior pixels N at a time: their sums side by side (MP_LaneSumsOf), the colour and the store pixel by
// pixel. The sums hang on the grey plane alone, never on the colour the blend hands over.
template <bool Blend, int N>
void localContourLaneRows(const TaskFuncParams& t)
{
    // The first callback receives lane j's sums for a pixel handled in lanes; every other pixel
    // goes to the scalar callback with its interior flag.
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* params = t.params;
    const float g20 = c.chromaStrength * 20.0f;
    MP_LaneSumRows<N, true, false>(
        c, t, MP_FrameMaxHalfWidth(params), MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN, kRangeOffset,
        [&](std::size_t i, int x, int y, int g0, const MP_LaneSums<N>& s, int j) {
            finishPixel<Blend>(c, params, 3 * i, x, y, [&](MP_Color3f c0, MP_Color3f* out) {
                // The lane sums' sg takes the role of LumSums::sl.
                return contourColour(LumSums{s.sw[j], s.sg[j]}, g0, g20, c0, out);
            });
        },
        [&](std::size_t i, int x, int y, bool interior) { localContourPixel<Blend>(c, params, i, x, y, interior); });
}

}   // namespace

void MP_ContourSumsPixelByPixel(bool on)
{
    s_contourPixelByPixel = on;
}

template <bool Blend>
void localContourRows(TaskFuncParams t)
{
    // Chooses among the scalar walk, 8 lanes or 4 lanes, using the shared flag and MP_LaneCount.
    const MP_NeighbourhoodContext& c = ctx(t);
    if (s_contourPixelByPixel)
        MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
            localContourPixel<Blend>(c, t.params, i, x, y, interior);
        });
    else if (MP_LaneCount() == 8)
        localContourLaneRows<Blend, 8>(t);
    else
        localContourLaneRows<Blend, 4>(t);
}

void MP_MT_LocalContourSlice(TaskFuncParams t) { localContourRows<false>(t); }

void MP_MT_LocalContourBlendSlice(TaskFuncParams t) { localContourRows<true>(t); }

// Fills both the range weights, as in the local contour, and the term table s x d^(1 + 4d). With s
// = 1, d = 0.5 gives 0.125 and d = 0.1 gives about 0.0398, so larger deviations gain more than in
// proportion; a negative s reverses the push.
void MP_MT_ColorContrastTableSlice(TaskFuncParams t)
{
    const float s = ctx(t).chromaStrength;
    MP_MT_SplineTableSliceRow2(t);
    const int end = std::min(t.end, 65536);
    for (int i = t.start; i < end; ++i) {
        const float x = float(i) * kInv65535;
        const float w = 1.0f / (x + kRangeOffset);
        MP_DiffPowAt(i) = w;
        MP_DiffPowAt(-1 - i) = w;
        const float d = float(i) / 65535.0f;
        // Index 0 is set to 0 so that a zero deviation adds nothing.
        MP_ContrastTermTable[i] = i == 0 ? 0.0f : s * std::pow(d, 1.0f + 4.0f * d);
    }
}

namespace {

// Pixel i of the plain colour contrast from its window sums.
void colorContrastStore(const MP_NeighbourhoodContext& c, std::size_t i, int g0, const ColourSums& sums)
{
    const unsigned short* src = c.sourcePixels + 3 * i;
    unsigned short* dst = c.imagePixels + 3 * i;
    const MP_Color3f c0 = normalised(src);
    MP_Color3f o;
    if (!contrastColour(sums, float(g0) * kInv65535, c.chromaStrength, c0, &o)) {
        copyPixel(src, dst);
        return;
    }
    const float M = MP_CurveTable[g0] * 65535.0f;
    const float nM = 65535.0f - M;
    dst[0] = MP_FrameStore16(o.r * M + c0.r * nM);
    dst[1] = MP_FrameStore16(o.g * M + c0.g * nM);
    dst[2] = MP_FrameStore16(o.b * M + c0.b * nM);
}

void colorContrastPixel(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x, int y,
                        bool interior)
{
    // The scalar path for one pixel, which is used both for the pixels outside the lanes and for
    // the pixel-by-pixel form.
    const int g0 = c.maskBuffer[i];
    colorContrastStore(c, i, g0, contrastSums(c, params, x, y, g0, interior));
}

// The interior pixels N at a time, their sums side by side as in the local contour.
template <int N>
void colorContrastLaneRows(const TaskFuncParams& t)
{
    // Copies the lane j sums into a ColourSums so that the scalar store gives the same result.
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* params = t.params;
    MP_LaneSumRows<N, false, true>(
        c, t, MP_FrameMaxHalfWidth(params), MP_DiffPowTable + MP_DIFF_TABLE_ORIGIN, kRangeOffset,
        [&](std::size_t i, int, int, int g0, const MP_LaneSums<N>& s, int j) {
            ColourSums sums;
            sums.sw = s.sw[j];
            for (int k = 0; k < 3; ++k) sums.s[k] = s.sc[k][j];
            colorContrastStore(c, i, g0, sums);
        },
        [&](std::size_t i, int x, int y, bool interior) { colorContrastPixel(c, params, i, x, y, interior); });
}

}   // namespace

// Dispatches among the scalar, 8-lane and 4-lane forms in the same way as localContourRows.
void MP_MT_ColorContrastSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    if (s_contourPixelByPixel)
        MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
            colorContrastPixel(c, t.params, i, x, y, interior);
        });
    else if (MP_LaneCount() == 8)
        colorContrastLaneRows<8>(t);
    else
        colorContrastLaneRows<4>(t);
}

// The blending form has no lane form. Its g0 comes from the colour that MP_FrameBlendPixel hands
// over, and the window's range weights depend on that g0.
void MP_MT_ColorContrastBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* params = t.params;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
        MP_FrameBlendPixel(c, params, kGeometryRow, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                           [&](MP_Color3f c0) {
                               // The centre's luminance in float here, where the plain worker reads the plane.
                               const float lum0 = lumOf(params, c0);
                               const int g0 = MP_FrameTableIndex(lum0 * 65535.0f);
                               MP_Color3f o;
                               if (!contrastColour(contrastSums(c, params, x, y, g0, interior), lum0,
                                                   c.chromaStrength, c0, &o))
                                   return c0;
                               const float m = MP_CurveTable[g0];
                               const float nm = 1.0f - m;
                               return MP_Color3f{o.r * m + c0.r * nm, o.g * m + c0.g * nm, o.b * m + c0.b * nm};
                           });
    });
}

// ---- Drivers -----------------------------------------------------------------------------------------

namespace {

// The frame fields every driver of this group sets the same way.
MP_NeighbourhoodContext& startContext(int width, int height, unsigned short* src, unsigned short* dst)
{
    // Returns the shared global context, so a driver must set every field its workers read before
    // it runs its passes.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    MP_FrameSetImages(c, width, height, src, dst, nullptr);
    // A baseline radius; the window drivers then run MP_FrameRunKernelTablePass with their own
    // radius.
    c.kernelRadius = 1;
    return c;
}

// Frees a private plane on every way out of a driver.
struct OwnedPlane {
    unsigned short* plane = nullptr;
    ~OwnedPlane() { MP_Free(plane); }
};

}   // namespace

// The order is guard, sliders, scratch, geometry, context, table pass, layer blend and band
// passes. The band workers read MP_PowTable and the curve, which must be built before them.
int MP_MT_calcPixelBalanceChroma(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    (void)dstBytesPerPixel;
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const char* key = "MP_calcPixelBalanceChroma";
    // strength runs from 0 to 0.1 across the slider, assuming MP_FrameSliderRow keeps the value
    // within 0..1.
    const float strength = MP_FrameSliderRow(params, 0) * 0.1f;
    const int iterations = MP_BalanceChromaIterations(params->p[1][0]);
    // Reserved as the engine's other colour operators reserve it, though nothing is written into it.
    if (!MP_GetBuffer(MP_FrameImageBytes(width, height, 2))) {
        MP_FrameLogFailure(key, "no scratch buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    MP_NeighbourhoodContext& c = startContext(width, height, src, dst);
    c.chromaStrength = strength;
    c.chromaIterations = iterations;
    c.chromaPower = MP_BalanceChromaPower(strength, iterations);
    // chromaScale = 1 / ln(2)^power, so MP_PowTable's entry for 65535, ln(2)^power x scale, comes
    // out at 1 and white stays white.
    c.chromaScale = 1.0f / float(std::pow(double(float(std::log(2.0))), double(c.chromaPower)));
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_BalanceChromaTableSlice, block);
    // Called only after the table pass has overwritten MP_PowTable.
    MP_invalidatePowTables();
    MP_FrameSetLayerBlend(&c, params, kComboRow);
    // The block is built again after MP_FrameSetLayerBlend has changed the context.
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(MP_FrameChooseWorker(c, MP_MT_BalanceChromaSlice, MP_MT_BalanceChromaBlendSlice), block,
                          height, MP_ProgressCadence::EveryPass);
    return MP_SUCCESS;
}

// The luminance pass fills the grey plane before the band passes read it. The workers read the
// colour at the centre pixel only, and the window sums read only the grey plane.
int MP_MT_calcPixelLocalContour(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    (void)dstBytesPerPixel;
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const char* key = "MP_calcPixelLocalContour";
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, MP_FrameSliderRow(params, 0), &step, &weightScale);
    // Slider 0.5 gives strength 0, which leaves the colour unchanged because g = 0.
    const float strength = (MP_FrameSliderRow(params, 1) - 0.5f) * 3.0f;
    unsigned short* grey = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    if (!grey) {
        MP_FrameLogFailure(key, "no scratch buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FramePanorama panorama;
    // Without the panorama state the driver returns before the context or the tables are touched.
    if (!panorama.prepare(key, width))
        return MP_OUTOFMEMORY;
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    MP_NeighbourhoodContext& c = startContext(width, height, src, dst);
    c.maskBuffer = grey;
    c.chromaStrength = strength;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    MP_FrameRunTablePass(MP_MT_LocalContourTableSlice, block);
    MP_FrameRunWindowBandPasses(c, params, step, panorama.on, panorama.wrap, kComboRow, MP_MT_LocalContourSlice,
                                MP_MT_LocalContourBlendSlice, height, MP_ProgressCadence::EveryPass);
    return MP_SUCCESS;
}

// The workers read the source colours across each window, so results go to the scratch buffer and
// reach dst only through the final copy; writing into dst as they went would corrupt the windows
// of later rows whenever dst equals src.
int MP_MT_calcPixelColorContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const char* key = "MP_calcPixelColorContrast";
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, MP_FrameSliderRow(params, 0), &step, &weightScale);
    // Slider 0.25 gives s = 0, which makes the term table all zero, and slider 1 gives 6.
    const float s = (MP_FrameSliderRow(params, 1) - 0.25f) * 8.0f;
    // The workers write RGB48 into the scratch buffer whatever the caller's byte count says.
    const int scratchBpp = std::max(dstBytesPerPixel, 6);
    // The grey plane needs its own allocation because the scratch buffer from MP_GetBuffer holds
    // the result image.
    OwnedPlane grey;
    grey.plane = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, scratchBpp));
    if (!grey.plane || !scratch) {
        MP_FrameLogFailure(key, "planes not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FramePanorama panorama;
    if (!panorama.prepare(key, width))
        return MP_OUTOFMEMORY;
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    MP_NeighbourhoodContext& c = startContext(width, height, src, scratch);
    c.maskBuffer = grey.plane;
    c.chromaStrength = s;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The kernel, range and term tables and the grey plane all exist before
    // MP_FrameRunWindowBandPasses runs.
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    MP_FrameRunTablePass(MP_MT_ColorContrastTableSlice, block);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunWindowBandPasses(c, params, step, panorama.on, panorama.wrap, kComboRow, MP_MT_ColorContrastSlice,
                                MP_MT_ColorContrastBlendSlice, height, MP_ProgressCadence::EveryPass);
    MP_FrameCopyResult(dst, scratch, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    return MP_SUCCESS;
}

bool MP_RegisterChromaContourDrivers()
{
    // Each registration is attempted even after an earlier one fails, because the call stands
    // before && ok.
    bool ok = MP_RegisterDriver("MP_calcPixelBalanceChroma", MP_MT_calcPixelBalanceChroma);
    ok = MP_RegisterDriver("MP_calcPixelLocalContour", MP_MT_calcPixelLocalContour) && ok;
    ok = MP_RegisterDriver("MP_calcPixelColorContrast", MP_MT_calcPixelColorContrast) && ok;
    return ok;
}
