#include "colour_ops_rows.h"

#include "blend_rows.h"
#include "geometry_sets.h"
#include "mp_sample.h"
#include "vector_level.h"
#include "vector_shuffle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

// Every per-pixel step below is the operator's per-pixel form (colour_ops.cpp, tint_redeye.cpp) written as
// selects between values that are all computed, so the block loops vectorise: a branch becomes
// cond ? x : y, std::max(a, b) stays a < b ? b : a and std::min(a, b) stays b < a ? b : a (the operands
// in that order, so equal values and signed zeros pick the same side), and a conversion to an integer
// only ever sees a value inside its range. Table lookups run in loops of their own, so the arithmetic
// around them stays in vector loops.

#define MP_ROWS_INLINE inline __attribute__((always_inline))

// The vector helpers pass 32-byte vectors by value; they are always inlined, so no call between a baseline
// and an AVX2 function ever passes one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr int kN = MP_BlendBlock::kPixels;   // pixels per block: the planes of a block stay in the L1 cache

// A block of the blending sequence with one plane per channel, the form the row effects vectorise over.
struct PlanarBlock {
    float br[kN], bg[kN], bb[kN];   // base colour
    float er[kN], eg[kN], eb[kN];   // effect, after the layer method once the block is finished
    float a[kN];                    // geometry weight (read only with geometry)
};

struct Planes {
    float r[kN], g[kN], b[kN];
};

struct Samples {
    unsigned short r[kN], g[kN], b[kN];
};

// The block's samples: the row itself when a whole block remains, otherwise a copy padded with zeros (the
// padding lanes are computed and never stored).
MP_ROWS_INLINE const unsigned short* blockSamples(const unsigned short* s, int n, unsigned short* pad)
{
    if (n == kN) return s;
    std::memcpy(pad, s, std::size_t(n) * 3 * sizeof(unsigned short));
    std::memset(pad + 3 * n, 0, std::size_t(kN - n) * 3 * sizeof(unsigned short));
    return pad;
}

MP_ROWS_INLINE void split(const unsigned short* s, Planes& p)
{
    for (int k = 0; k < kN; ++k) {
        p.r[k] = float(s[3 * k]);
        p.g[k] = float(s[3 * k + 1]);
        p.b[k] = float(s[3 * k + 2]);
    }
}

MP_ROWS_INLINE void join(const Samples& o, int n, unsigned short* dst)
{
    if (n == kN) {
        for (int k = 0; k < kN; ++k) {
            dst[3 * k] = o.r[k];
            dst[3 * k + 1] = o.g[k];
            dst[3 * k + 2] = o.b[k];
        }
        return;
    }
    unsigned short tmp[3 * kN];
    for (int k = 0; k < kN; ++k) {
        tmp[3 * k] = o.r[k];
        tmp[3 * k + 1] = o.g[k];
        tmp[3 * k + 2] = o.b[k];
    }
    std::memcpy(dst, tmp, std::size_t(n) * 3 * sizeof(unsigned short));
}

// out[k] = table[index[k]] for a block, as scalar loads: the vectoriser would emulate a gather lane by lane,
// and both that and the processor's gather instruction measured slower than plain loads. An empty asm
// statement on the index keeps the loop scalar. Indices lie inside the table.
MP_ROWS_INLINE void lookup(const float* table, const int* index, float* out)
{
    for (int k = 0; k < kN; ++k) {
        int i = index[k];
        asm("" : "+r"(i));
        out[k] = table[i];
    }
}

// A single-precision value on the 16-bit scale, clamped and truncated; NaN gives 0 (storeRaw).
MP_ROWS_INLINE unsigned short rawSample(float v)
{
    const bool inside = (v > 0.0f) & (v < 65535.0f);
    const int t = static_cast<int>(inside ? v : 0.0f);
    const int high = v >= 65535.0f ? 65535 : 0;
    return static_cast<unsigned short>(inside ? t : high);
}

// trunc(x * 65535) with the product formed in double, limited to 0..65535, NaN 0: MP_FloatToUShort and
// the table index of a value on the 0..1 scale; here without double and without converting before the
// selects (either keeps the AVX2 loop scalar). Inside 0 < x < 1, with p = float(x * 65535):
// (p + 2^23) - 2^23 is p rounded to an integer, so t = trunc(p) follows by one comparison. The exact
// product is X - x with X = x * 65536 (exact: a power of two); rounding to p may go up across an integer
// but never down across one, so trunc(X - x) is t or t - 1, and t - 1 exactly when X - t < x (X - t is
// exact: both are multiples of X's last place, and 0 <= X - t <= X). Checked against the double form
// for all 2^32 float bit patterns, in this vector form.
MP_ROWS_INLINE int unitIndex(float x)
{
    const bool inside = (x > 0.0f) & (x < 1.0f);
    const float xs = inside ? x : 0.0f;
    const float p = xs * 65535.0f;
    const float r = (p + 8388608.0f) - 8388608.0f;
    const float lower = r - 1.0f;
    const float t = r > p ? lower : r;
    const float below = t - 1.0f;
    const float v = xs * 65536.0f - t < xs ? below : t;
    const float high = x >= 1.0f ? 65535.0f : 0.0f;
    return static_cast<int>(inside ? v : high);
}

MP_ROWS_INLINE float clamp01(float v)   // std::clamp(v, 0, 1): NaN stays NaN
{
    const float low = v < 0.0f ? 0.0f : v;
    return 1.0f < low ? 1.0f : low;
}

// ---- the blending sequence around a block's effect ----

MP_ROWS_INLINE void unitBase(const Planes& raw, PlanarBlock& b)
{
    constexpr float kScale = 65537.0f / 4294967296.0f;   // MP_UShortToFloat
    for (int k = 0; k < kN; ++k) {
        b.br[k] = raw.r[k] * kScale;
        b.bg[k] = raw.g[k] * kScale;
        b.bb[k] = raw.b[k] * kScale;
    }
}

// The largest falloff value among the listed sets that cover each pixel of a whole block starting at
// column x0 of row y; -1 where none does (mp_geometry_detail::strongestCover, a block at a time).
MP_ROWS_INLINE void strongestCovers(const MP_GeometryLookup& t, const unsigned char* list, int count, int x0,
                                    std::size_t y, float* best)
{
    using mp_geometry_detail::kBelowOne;
    for (int k = 0; k < kN; ++k) best[k] = -1.0f;
    for (int j = 0; j < count; ++j) {
        const int i = list[j];
        const std::int32_t* w = t.weights[i] + 2 * std::size_t(x0);
        const std::int32_t wy = t.weights[i][2 * y + 1];
        int index[kN];
        for (int k = 0; k < kN; ++k) {
            const std::int32_t wx = w[2 * k];
            // Formed without overflow; it only counts where both terms are below 2^28.
            const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(wx) + static_cast<std::uint32_t>(wy));
            const bool covered = (wx <= kBelowOne) & (sum <= kBelowOne);
            index[k] = covered ? sum >> 14 : -1;
        }
        int safe[kN];
        for (int k = 0; k < kN; ++k) safe[k] = index[k] < 0 ? 0 : index[k];
        float v[kN];
        lookup(t.falloff[i], safe, v);
        for (int k = 0; k < kN; ++k) best[k] = (index[k] >= 0) & (v[k] > best[k]) ? v[k] : best[k];
    }
}

// MP_geometryWeightAt for pixels x0 .. x0 + n - 1 of row y: a whole block at a time, a partial one (the
// row's end) pixel by pixel, so no lane reads past the row's weights.
MP_ROWS_INLINE void geometryWeights(int x0, int n, int y, const MP_Params* params, float* a)
{
    const MP_GeometryLookup& t = MP_GeometryTables;
    if (n < kN || !t.ready) {
        for (int k = 0; k < n; ++k) a[k] = MP_geometryWeightAt(x0 + k, y, params);
        for (int k = n; k < kN; ++k) a[k] = 1.0f;   // lanes past the row: computed, never stored
        return;
    }
    const std::size_t uy = static_cast<std::size_t>(y);
    const unsigned char* lists = t.rowLists + uy * 2 * MP_MAX_GEOMETRYSETS;
    const int* counts = t.rowCounts + 2 * uy;
    float add[kN], sub[kN];
    strongestCovers(t, lists, counts[0], x0, uy, add);
    strongestCovers(t, lists + MP_MAX_GEOMETRYSETS, counts[1], x0, uy, sub);
    const float outside = params->geometry_addam > 0 ? 0.0f : 1.0f;
    for (int k = 0; k < kN; ++k) {
        const float v0 = add[k] < 0.0f ? outside : add[k];
        const float less = v0 - sub[k];
        const float v1 = sub[k] >= 0.0f ? less : v0;
        const float v2 = v1 < MP_GEOMETRY_LOW_CLIPPING ? 0.0f : v1;
        a[k] = v2 > 1.0f ? 1.0f : v2;
    }
}

// The steps after the layer method as MP_finishBlendBlock takes them (opacity mix, clamp, geometry mix,
// 16-bit store), the same operations per sample, on the block's planes W pixels at a time in GCC vector
// types: every operation is the exactly rounded scalar one per lane. Written as plain loops over the planes,
// the vectoriser left the opacity mix and the conversion scalar. The baseline and AVX2 builds take 8 pixels
// a step (the baseline keeps such a vector in two registers), the AVX-512 build 16 (finishPlanes16). Lanes
// past n are computed and never stored.
template <int W>
struct Lanes;

template <>
struct Lanes<8> {
    typedef float F __attribute__((vector_size(32)));
    typedef int I __attribute__((vector_size(32)));
    typedef unsigned short U __attribute__((vector_size(16)));
    typedef short S __attribute__((vector_size(16)));
    // Pixels p .. p + 7 from their three channel vectors into 24 interleaved samples: a shuffle of red and
    // green, then blue put in, for each third of the output.
    static MP_ROWS_INLINE void interleave(U r, U g, U b, unsigned short* out)
    {
        const U o0 = MP_SHUFFLE2(S, MP_SHUFFLE2(S, r, g, 0, 8, 0, 1, 9, 0, 2, 10), b, 0, 1, 8, 3, 4, 9, 6, 7);
        const U o1 = MP_SHUFFLE2(S, MP_SHUFFLE2(S, r, g, 0, 3, 11, 0, 4, 12, 0, 5), b, 10, 1, 2, 11, 4, 5, 12, 7);
        const U o2 = MP_SHUFFLE2(S, MP_SHUFFLE2(S, r, g, 13, 0, 6, 14, 0, 7, 15, 0), b, 0, 13, 2, 3, 14, 5, 6, 15);
        __builtin_memcpy(out, &o0, sizeof o0);
        __builtin_memcpy(out + 8, &o1, sizeof o1);
        __builtin_memcpy(out + 16, &o2, sizeof o2);
    }
};

template <int W>
MP_ROWS_INLINE typename Lanes<W>::F loadLanes(const float* p)
{
    typename Lanes<W>::F v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// MP_FloatToUShort per lane: 0 for NaN and anything not above 0, 65535 from 1 on, otherwise
// trunc(x * 65535) formed in double. Inside 0..1, x * 65536 is exact (a power of two), so are its integer
// part i and fraction f, and x * 65535 = i + (f - x) with f - x inside (-1, 1): the truncation is i when
// f >= x and i - 1 otherwise (never below 0: for i = 0, f = x * 65536 >= x). Only selects between floats
// (every one an integer below 2^24, so exact) and one conversion at the end.
template <int W>
MP_ROWS_INLINE typename Lanes<W>::U toSamples(typename Lanes<W>::F x)
{
    using F = typename Lanes<W>::F;
    using I = typename Lanes<W>::I;
    const F zero = {}, one = zero + 1.0f;
    const F above = x > zero ? x : zero;   // NaN gives 0
    const F xs = x < one ? above : zero;
    const F scaled = xs * 65536.0f;
    const F whole = __builtin_convertvector(__builtin_convertvector(scaled, I), F);
    const F fraction = scaled - whole;
    const F v = fraction < xs ? whole - one : whole;
    const F low = x > zero ? v : zero;
    const F result = x >= one ? zero + 65535.0f : low;
    return __builtin_convertvector(__builtin_convertvector(result, I), typename Lanes<W>::U);
}

template <int W, bool Opacity, bool Geometry>
MP_ROWS_INLINE typename Lanes<W>::U finishLanes(typename Lanes<W>::F base, typename Lanes<W>::F e,
                                                typename Lanes<W>::F a, typename Lanes<W>::F o,
                                                typename Lanes<W>::F rest)
{
    using F = typename Lanes<W>::F;
    const F zero = {}, one = zero + 1.0f;
    if (Opacity) e = o * e + rest * base;
    const F low = e < zero ? zero : e;   // clamp01: NaN stays
    e = one < low ? one : low;
    if (Geometry) {
        const F mixed = a * e + (one - a) * base;
        e = a <= zero ? base : mixed;
    }
    return toSamples<W>(e);
}

template <int W, bool Opacity, bool Geometry>
MP_ROWS_INLINE void finishPlanes(const PlanarBlock& b, int n, float opacity, unsigned short* dst)
{
    using F = typename Lanes<W>::F;
    using U = typename Lanes<W>::U;
    static_assert(kN % W == 0, "whole vectors of pixels");
    unsigned short tmp[3 * kN];
    unsigned short* out = n == kN ? dst : tmp;
    const F zero = {};
    const F o = zero + opacity, rest = zero + (1.0f - opacity);
    for (int p = 0; p < kN; p += W) {
        const F a = Geometry ? loadLanes<W>(b.a + p) : zero;
        const U r = finishLanes<W, Opacity, Geometry>(loadLanes<W>(b.br + p), loadLanes<W>(b.er + p), a, o, rest);
        const U g = finishLanes<W, Opacity, Geometry>(loadLanes<W>(b.bg + p), loadLanes<W>(b.eg + p), a, o, rest);
        const U bl = finishLanes<W, Opacity, Geometry>(loadLanes<W>(b.bb + p), loadLanes<W>(b.eb + p), a, o, rest);
        Lanes<W>::interleave(r, g, bl, out + 3 * p);
    }
    if (n < kN) std::memcpy(dst, tmp, std::size_t(n) * 3 * sizeof(unsigned short));
}

// The same steps sixteen pixels at a time in AVX-512 registers. Written with intrinsics: GCC builds the
// selects of 64-byte generic vectors lane by lane without AVX512DQ, which the engine's AVX-512 level does
// not require. A call per block, not inlined, so the builds without AVX-512 never hold these registers.
#define MP_ROWS_AVX512_ONLY target("avx512f,avx512bw,avx512vl")
// GCC 12's conversion intrinsics start from an undefined register and warn about it when inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"

__attribute__((MP_ROWS_AVX512_ONLY)) inline __attribute__((always_inline)) __m512 select16(__mmask16 yes, __m512 a,
                                                                                          __m512 no)
{
    return _mm512_mask_blend_ps(yes, no, a);
}

template <bool Opacity, bool Geometry>
__attribute__((MP_ROWS_AVX512_ONLY)) inline __attribute__((always_inline)) __m256i finish16(__m512 base, __m512 e,
                                                                                           __m512 a, __m512 o,
                                                                                           __m512 rest)
{
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    if (Opacity) e = _mm512_add_ps(_mm512_mul_ps(o, e), _mm512_mul_ps(rest, base));
    const __m512 low = select16(_mm512_cmp_ps_mask(e, zero, _CMP_LT_OQ), zero, e);   // clamp01: NaN stays
    e = select16(_mm512_cmp_ps_mask(one, low, _CMP_LT_OQ), one, low);
    if (Geometry) {
        const __m512 mixed = _mm512_add_ps(_mm512_mul_ps(a, e), _mm512_mul_ps(_mm512_sub_ps(one, a), base));
        e = select16(_mm512_cmp_ps_mask(a, zero, _CMP_LE_OQ), base, mixed);
    }
    // toSamples, lane for lane.
    const __mmask16 positive = _mm512_cmp_ps_mask(e, zero, _CMP_GT_OQ);
    const __m512 above = select16(positive, e, zero);
    const __m512 xs = select16(_mm512_cmp_ps_mask(e, one, _CMP_LT_OQ), above, zero);
    const __m512 scaled = _mm512_mul_ps(xs, _mm512_set1_ps(65536.0f));
    const __m512 whole = _mm512_cvtepi32_ps(_mm512_cvttps_epi32(scaled));
    const __m512 fraction = _mm512_sub_ps(scaled, whole);
    const __m512 v = select16(_mm512_cmp_ps_mask(fraction, xs, _CMP_LT_OQ), _mm512_sub_ps(whole, one), whole);
    const __m512 lowResult = select16(positive, v, zero);
    const __m512 result = select16(_mm512_cmp_ps_mask(e, one, _CMP_GE_OQ), _mm512_set1_ps(65535.0f), lowResult);
    return _mm512_cvtepi32_epi16(_mm512_cvttps_epi32(result));
}

template <bool Opacity, bool Geometry>
__attribute__((MP_ROWS_AVX512_ONLY, noinline)) void finishPlanes16(const PlanarBlock& b, int n, float opacity,
                                                                   unsigned short* dst)
{
    static_assert(kN % 16 == 0, "whole vectors of pixels");
    using Half = Lanes<8>::U;
    unsigned short tmp[3 * kN];
    unsigned short* out = n == kN ? dst : tmp;
    const __m512 o = _mm512_set1_ps(opacity), rest = _mm512_set1_ps(1.0f - opacity);
    for (int p = 0; p < kN; p += 16) {
        const __m512 a = Geometry ? _mm512_loadu_ps(b.a + p) : _mm512_setzero_ps();
        const __m256i r = finish16<Opacity, Geometry>(_mm512_loadu_ps(b.br + p), _mm512_loadu_ps(b.er + p), a, o, rest);
        const __m256i g = finish16<Opacity, Geometry>(_mm512_loadu_ps(b.bg + p), _mm512_loadu_ps(b.eg + p), a, o, rest);
        const __m256i bl = finish16<Opacity, Geometry>(_mm512_loadu_ps(b.bb + p), _mm512_loadu_ps(b.eb + p), a, o, rest);
        Half h[3][2];
        __builtin_memcpy(h[0], &r, sizeof r);
        __builtin_memcpy(h[1], &g, sizeof g);
        __builtin_memcpy(h[2], &bl, sizeof bl);
        Lanes<8>::interleave(h[0][0], h[1][0], h[2][0], out + 3 * p);
        Lanes<8>::interleave(h[0][1], h[1][1], h[2][1], out + 3 * p + 24);
    }
    if (n < kN) std::memcpy(dst, tmp, std::size_t(n) * 3 * sizeof(unsigned short));
}

#pragma GCC diagnostic pop
#undef MP_ROWS_AVX512_ONLY

// Finishing steps after the layer method, in the width of the build.
template <int W, bool Opacity, bool Geometry>
MP_ROWS_INLINE void finishAt(const PlanarBlock& b, int n, float opacity, unsigned short* dst)
{
    if constexpr (W == 16) finishPlanes16<Opacity, Geometry>(b, n, opacity, dst);
    else finishPlanes<W, Opacity, Geometry>(b, n, opacity, dst);
}

// Geometry weight (a pixel outside every set keeps its base and has no effect), layer method, then the
// finishing steps, for pixels start .. start + n - 1 of row y whose effect the block holds.
template <int W>
MP_ROWS_INLINE void finishBlock(PlanarBlock& b, int n, int start, int y, const MP_LayerBlend& blend,
                                const MP_Params* params, unsigned short* dst)
{
    const bool geometry = blend.geometryNeeded != 0;
    // A pixel with a weight of 0 or less keeps its base whatever the block holds as its effect.
    if (geometry) geometryWeights(start, n, y, params, b.a);
    if (blend.method > 0) {
        for (int k = 0; k < n; ++k) {
            if (geometry && b.a[k] <= 0.0f) continue;
            const MP_Color3f e = MP_calcLayerMethod({b.br[k], b.bg[k], b.bb[k]}, {b.er[k], b.eg[k], b.eb[k]},
                                                    blend.method);
            b.er[k] = e.r;
            b.eg[k] = e.g;
            b.eb[k] = e.b;
        }
    }
    const bool mix = blend.opacity < 1.0f;   // NaN: no mix
    if (geometry) {
        if (mix) finishAt<W, true, true>(b, n, blend.opacity, dst);
        else finishAt<W, false, true>(b, n, blend.opacity, dst);
    } else {
        if (mix) finishAt<W, true, false>(b, n, blend.opacity, dst);
        else finishAt<W, false, false>(b, n, blend.opacity, dst);
    }
}

// ---- block loops ----

// The plain form's loop over a row: each block of kN pixels (the last one padded) as 16-bit samples s to
// effect(s, out), which fills the block's 16-bit results, joined into dst.
template <class Effect>
MP_ROWS_INLINE void plainBlocks(const unsigned short* src, unsigned short* dst, int width, Effect&& effect)
{
    unsigned short pad[3 * kN];
    for (int start = 0; start < width; start += kN) {
        const int n = std::min(kN, width - start);
        Samples out;
        effect(blockSamples(src + 3 * std::size_t(start), n, pad), out);
        join(out, n, dst + 3 * std::size_t(start));
    }
}

// The blended form's loop over a row: each block split into planes in and taken to 0..1 as the base colours of
// b, effect(in, b) sets b's effect colours, then the layer method, opacity and geometry finish it into dst.
template <int W, class Effect>
MP_ROWS_INLINE void blendBlocks(const unsigned short* src, unsigned short* dst, int width, int y,
                                const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    unsigned short pad[3 * kN];
    for (int start = 0; start < width; start += kN) {
        const int n = std::min(kN, width - start);
        Planes in;
        split(blockSamples(src + 3 * std::size_t(start), n, pad), in);
        PlanarBlock b;
        unitBase(in, b);
        effect(in, b);
        finishBlock<W>(b, n, start, y, blend, params, dst + 3 * std::size_t(start));
    }
}

// ---- greyscale ----

// (hue weight x saturation + 1 - saturation) x mean of the raw samples. The hue lies between the anchors
// red 0, yellow 60, green 120, cyan 180, blue 240, violet 300 and red again at 360; a hue on an anchor
// takes that anchor's weight alone. A chroma not above 0 counts as 0.001; black has hue and saturation 0.
MP_ROWS_INLINE void greyBlock(const float* w, const Planes& in, float* grey)
{
    const float w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3], w4 = w[4], w5 = w[5];
    for (int k = 0; k < kN; ++k) {
        const float r = in.r[k], g = in.g[k], b = in.b[k];
        const float m = (r + g + b) * 0.3333f;
        const float maxGB = g < b ? b : g;
        const float mx = r < maxGB ? maxGB : r;
        const float minGB = b < g ? b : g;
        const float mn = minGB < r ? minGB : r;
        const float d0 = mx - mn;
        const float d = d0 > 0.0f ? d0 : 0.001f;
        const bool lit = mx > 0.0f;
        const float satLit = d / mx;
        const bool isR = mx == r, isG = mx == g;
        const float gMinusB = g - b, bMinusR = b - r, rMinusG = r - g;
        // Chains of two-way selects: a nested conditional leaves the loop scalar.
        float num = isG ? bMinusR : rMinusG;
        num = isR ? gMinusB : num;
        const float qn = num / d;
        const float qOff = qn + (isG ? 2.0f : 4.0f);
        const float q = isR ? qn : qOff;
        const float h0 = 60.0f * q;
        const float h1 = h0 + 360.0f;
        const float hueLit = h0 < 0.0f ? h1 : h0;
        const float hue = lit ? hueLit : 0.0f;
        const float sat = lit ? satLit : 0.0f;
        // The hue is never NaN here, so counting the anchors passed finds the same segment as the search.
        const bool c1 = hue >= 60.0f, c2 = hue >= 120.0f, c3 = hue >= 180.0f, c4 = hue >= 240.0f,
                   c5 = hue >= 300.0f;
        float a = c1 ? 60.0f : 0.0f, wa = c1 ? w1 : w0, wb = c1 ? w2 : w1;
        a = c2 ? 120.0f : a;
        wa = c2 ? w2 : wa;
        wb = c2 ? w3 : wb;
        a = c3 ? 180.0f : a;
        wa = c3 ? w3 : wa;
        wb = c3 ? w4 : wb;
        a = c4 ? 240.0f : a;
        wa = c4 ? w4 : wa;
        wb = c4 ? w5 : wb;
        a = c5 ? 300.0f : a;
        wa = c5 ? w5 : wa;
        wb = c5 ? w0 : wb;
        const float bEnd = a + 60.0f;
        const float hw = (wa * (bEnd - hue) + wb * (hue - a)) * 0.016666668f;
        grey[k] = (hw * sat + (1.0f - sat)) * m;
    }
}

MP_ROWS_INLINE void greyscaleBody(const MP_GreyscaleRows& run, const unsigned short* src, unsigned short* dst,
                                  int width)
{
    plainBlocks(src, dst, width, [&](const unsigned short* s, Samples& out) __attribute__((always_inline)) {
        Planes in;
        split(s, in);
        float grey[kN];
        greyBlock(run.weight, in, grey);
        for (int k = 0; k < kN; ++k) out.r[k] = out.g[k] = out.b[k] = rawSample(grey[k]);
    });
}

template <int W>
MP_ROWS_INLINE void greyscaleBlendBody(const MP_GreyscaleRows& run, const unsigned short* src, unsigned short* dst,
                                       int width, int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    blendBlocks<W>(src, dst, width, y, blend, params,
                   [&](const Planes& in, PlanarBlock& b) __attribute__((always_inline)) {
        float grey[kN];
        greyBlock(run.weight, in, grey);
        for (int k = 0; k < kN; ++k) b.er[k] = b.eg[k] = b.eb[k] = clamp01(grey[k] / 65535.0f);
    });
}

// ---- colour filter ----

// Each channel v becomes v * a + b with the filter luminance Y (at most cap), the mean m (at least 0.001),
// a = Y / m * amount and b = Y (1 - amount).
MP_ROWS_INLINE void filterBlock(const MP_ColourFilterRows& run, float cap, const float* inR, const float* inG,
                                const float* inB, Planes& out)
{
    const float w0 = run.weight[0], w1 = run.weight[1], w2 = run.weight[2];
    const float norm = run.norm, amount = run.amount;
    for (int k = 0; k < kN; ++k) {
        const float r = inR[k], g = inG[k], b = inB[k];
        const float y0 = (r * w0 + g * w1 + b * w2) * norm;
        const float Y = y0 > cap ? cap : y0;   // a negative Y (negative weights) stays negative
        const float m0 = (r + g + b) * 0.33333f;
        const float m = m0 < 0.001f ? 0.001f : m0;
        const float fa = Y / m * amount;
        const float fb = Y * (1.0f - amount);
        out.r[k] = r * fa + fb;
        out.g[k] = g * fa + fb;
        out.b[k] = b * fa + fb;
    }
}

MP_ROWS_INLINE void colourFilterBody(const MP_ColourFilterRows& run, const unsigned short* src, unsigned short* dst,
                                     int width)
{
    plainBlocks(src, dst, width, [&](const unsigned short* s, Samples& out) __attribute__((always_inline)) {
        Planes in, f;
        split(s, in);
        filterBlock(run, 65535.0f, in.r, in.g, in.b, f);
        for (int k = 0; k < kN; ++k) {
            out.r[k] = rawSample(f.r[k]);
            out.g[k] = rawSample(f.g[k]);
            out.b[k] = rawSample(f.b[k]);
        }
    });
}

template <int W>
MP_ROWS_INLINE void colourFilterBlendBody(const MP_ColourFilterRows& run, const unsigned short* src,
                                          unsigned short* dst, int width, int y, const MP_LayerBlend& blend,
                                          const MP_Params* params)
{
    blendBlocks<W>(src, dst, width, y, blend, params,
                   [&](const Planes&, PlanarBlock& b) __attribute__((always_inline)) {
        Planes f;
        filterBlock(run, 1.0f, b.br, b.bg, b.bb, f);
        for (int k = 0; k < kN; ++k) {
            b.er[k] = clamp01(f.r[k]);
            b.eg[k] = clamp01(f.g[k]);
            b.eb[k] = clamp01(f.b[k]);
        }
    });
}

// ---- colour intensity ----

// The offset colour c'(v) = 0.001 + 0.999 v / 65535 (computed: the driver's table of it holds the same
// values) and the curve at it, looked up per 16-bit sample.
struct IntensityInput {
    Planes offset, curve;
};

MP_ROWS_INLINE void intensityLookups(const MP_IntensityRows& run, const unsigned short* s, IntensityInput& in)
{
    int ir[kN], ig[kN], ib[kN];
    for (int k = 0; k < kN; ++k) {
        ir[k] = s[3 * k];
        ig[k] = s[3 * k + 1];
        ib[k] = s[3 * k + 2];
    }
    lookup(run.curveAtOffset, ir, in.curve.r);
    lookup(run.curveAtOffset, ig, in.curve.g);
    lookup(run.curveAtOffset, ib, in.curve.b);
    constexpr float kScale = 65537.0f / 4294967296.0f;   // MP_UShortToFloat
    for (int k = 0; k < kN; ++k) {
        in.offset.r[k] = 0.001f + 0.999f * (float(ir[k]) * kScale);
        in.offset.g[k] = 0.001f + 0.999f * (float(ig[k]) * kScale);
        in.offset.b[k] = 0.001f + 0.999f * (float(ib[k]) * kScale);
    }
}

// v n + (1 - v) c' per channel: n the curve scaled to the channel sum of c', each channel at most 1, v the
// masking curve at the luminance of c'.
MP_ROWS_INLINE void intensityBlock(const MP_IntensityRows& run, const IntensityInput& in, Planes& out)
{
    const float lr = run.lumr, lg = run.lumg, lb = run.lumb;
    int index[kN];
    for (int k = 0; k < kN; ++k)
        index[k] = unitIndex(lr * in.offset.r[k] + lg * in.offset.g[k] + lb * in.offset.b[k]);
    float v[kN];
    lookup(run.mask, index, v);
    for (int k = 0; k < kN; ++k) {
        const float cr = in.offset.r[k], cg = in.offset.g[k], cb = in.offset.b[k];
        const float tr = in.curve.r[k], tg = in.curve.g[k], tb = in.curve.b[k];
        const float u = tr + tg + tb;
        const float q = (cr + cg + cb) / u;
        const float ratio = u > 0.0f ? q : 1.0f;
        const float sr = tr * ratio, sg = tg * ratio, sb = tb * ratio;
        const float nr = sr < 1.0f ? sr : 1.0f;   // std::min(1.0f, s)
        const float ng = sg < 1.0f ? sg : 1.0f;
        const float nb = sb < 1.0f ? sb : 1.0f;
        const float vk = v[k];
        out.r[k] = vk * nr + (1.0f - vk) * cr;
        out.g[k] = vk * ng + (1.0f - vk) * cg;
        out.b[k] = vk * nb + (1.0f - vk) * cb;
    }
}

MP_ROWS_INLINE void intensityBody(const MP_IntensityRows& run, const unsigned short* src, unsigned short* dst,
                                  int width)
{
    plainBlocks(src, dst, width, [&](const unsigned short* s, Samples& out) __attribute__((always_inline)) {
        IntensityInput in;
        intensityLookups(run, s, in);
        Planes e;
        intensityBlock(run, in, e);
        for (int k = 0; k < kN; ++k) {
            out.r[k] = static_cast<unsigned short>(unitIndex(e.r[k]));
            out.g[k] = static_cast<unsigned short>(unitIndex(e.g[k]));
            out.b[k] = static_cast<unsigned short>(unitIndex(e.b[k]));
        }
    });
}

// The blended form starts from c', not from the source pixel: a pixel outside the geometry sets gets c'.
template <int W>
MP_ROWS_INLINE void intensityBlendBody(const MP_IntensityRows& run, const unsigned short* src, unsigned short* dst,
                                       int width, int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    unsigned short pad[3 * kN];
    for (int start = 0; start < width; start += kN) {
        const int n = std::min(kN, width - start);
        IntensityInput in;
        intensityLookups(run, blockSamples(src + 3 * std::size_t(start), n, pad), in);
        Planes e;
        intensityBlock(run, in, e);
        PlanarBlock b;
        std::memcpy(b.br, in.offset.r, sizeof b.br);
        std::memcpy(b.bg, in.offset.g, sizeof b.bg);
        std::memcpy(b.bb, in.offset.b, sizeof b.bb);
        std::memcpy(b.er, e.r, sizeof b.er);
        std::memcpy(b.eg, e.g, sizeof b.eg);
        std::memcpy(b.eb, e.b, sizeof b.eb);
        finishBlock<W>(b, n, start, y, blend, params, dst + 3 * std::size_t(start));
    }
}

// ---- tint ----

// Plain row: the luminance index trunc((wb b + wg g + wr r) / 2^14) (a floor: the shift of a negative sum
// rounds down) limited to the table, then each channel x becomes o + x f with o = 65535 b v and
// f = v (1 - b) + (1 - v), in single precision (white stays 65535).
MP_ROWS_INLINE void tintBody(const MP_TintRows& run, const unsigned short* src, unsigned short* dst, int width)
{
    const int wr = int(run.wr), wg = int(run.wg), wb = int(run.wb);
    const float bleach = run.bleach;
    const float scaled = bleach * 65535.0f;
    plainBlocks(src, dst, width, [&](const unsigned short* s, Samples& out) __attribute__((always_inline)) {
        int index[kN];
        Planes in;
        for (int k = 0; k < kN; ++k) {
            const int r = s[3 * k], g = s[3 * k + 1], b = s[3 * k + 2];
            const int L = (wb * b + wg * g + wr * r) >> 14;
            index[k] = L < 0 ? 0 : L > 65535 ? 65535 : L;
            in.r[k] = float(r);
            in.g[k] = float(g);
            in.b[k] = float(b);
        }
        float v[kN];
        lookup(run.mask, index, v);
        for (int k = 0; k < kN; ++k) {
            const float o = scaled * v[k];
            const float f = v[k] * (1.0f - bleach) + (1.0f - v[k]);
            out.r[k] = rawSample(o + in.r[k] * f);
            out.g[k] = rawSample(o + in.g[k] * f);
            out.b[k] = rawSample(o + in.b[k] * f);
        }
    });
}

// Blended row: x becomes v (b + (1 - b) x) + (1 - v) x on the 0..1 scale, v at the float luminance.
template <int W>
MP_ROWS_INLINE void tintBlendBody(const MP_TintRows& run, const unsigned short* src, unsigned short* dst, int width,
                                  int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    const float lr = run.lumr, lg = run.lumg, lb = run.lumb, bleach = run.bleach;
    blendBlocks<W>(src, dst, width, y, blend, params,
                   [&](const Planes&, PlanarBlock& b) __attribute__((always_inline)) {
        int index[kN];
        for (int k = 0; k < kN; ++k) index[k] = unitIndex(lr * b.br[k] + lg * b.bg[k] + lb * b.bb[k]);
        float v[kN];
        lookup(run.mask, index, v);
        for (int k = 0; k < kN; ++k) {
            const float vk = v[k], nv = 1.0f - vk, nb = 1.0f - bleach;
            b.er[k] = vk * (bleach + nb * b.br[k]) + nv * b.br[k];
            b.eg[k] = vk * (bleach + nb * b.bg[k]) + nv * b.bg[k];
            b.eb[k] = vk * (bleach + nb * b.bb[k]) + nv * b.bb[k];
        }
    });
}

// ---- red eyes ----

// Red after the correction, on the scale of r, g, b: where r / m (m the green-blue mean, at least 0.001
// when not above 0) exceeds the threshold t, red moves towards m by k = min(1, 0.75 (r / m - t)).
MP_ROWS_INLINE void redBlock(float threshold, const float* inR, const float* inG, const float* inB, float* red)
{
    for (int k = 0; k < kN; ++k) {
        const float r = inR[k], gb = inG[k] + inB[k];
        const float m0 = gb * 0.5f;
        const float m = m0 <= 0.0f ? 0.001f : m0;
        const float q = r / m;
        const float k0 = (q - threshold) * 0.75f;
        const float kk = k0 < 1.0f ? k0 : 1.0f;   // std::min(1.0f, k0)
        const float corrected = r * (1.0f - kk) + kk * gb * 0.5f;
        red[k] = q > threshold ? corrected : r;
    }
}

MP_ROWS_INLINE void redEyesBody(const MP_RedEyesRows& run, const unsigned short* src, unsigned short* dst, int width)
{
    plainBlocks(src, dst, width, [&](const unsigned short* s, Samples& out) __attribute__((always_inline)) {
        Planes in;
        split(s, in);
        float red[kN];
        redBlock(run.threshold, in.r, in.g, in.b, red);
        for (int k = 0; k < kN; ++k) {
            out.r[k] = rawSample(red[k]);
            out.g[k] = s[3 * k + 1];
            out.b[k] = s[3 * k + 2];
        }
    });
}

template <int W>
MP_ROWS_INLINE void redEyesBlendBody(const MP_RedEyesRows& run, const unsigned short* src, unsigned short* dst,
                                     int width, int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    blendBlocks<W>(src, dst, width, y, blend, params,
                   [&](const Planes&, PlanarBlock& b) __attribute__((always_inline)) {
        redBlock(run.threshold, b.br, b.bg, b.bb, b.er);
        std::memcpy(b.eg, b.bg, sizeof b.eg);
        std::memcpy(b.eb, b.bb, sizeof b.eb);
    });
}

// ---- the two builds ----

// Three builds of every row: the baseline (SSE2), AVX2 and AVX-512 (512-bit vectors preferred). None
// enables FMA and the build contracts nothing, so each computes the baseline's bits.
#define MP_ROWS_AVX512 target("avx512f,avx512bw,avx512vl,prefer-vector-width=512")

#define MP_ROWS_PLAIN(name, Run, body)                                                                      \
    void name##Base(const Run& run, const unsigned short* src, unsigned short* dst, int width)              \
    {                                                                                                       \
        body(run, src, dst, width);                                                                         \
    }                                                                                                       \
    __attribute__((target("avx2"))) void name##Avx2(const Run& run, const unsigned short* src,              \
                                                    unsigned short* dst, int width)                         \
    {                                                                                                       \
        body(run, src, dst, width);                                                                         \
    }                                                                                                       \
    __attribute__((MP_ROWS_AVX512)) void name##Avx512(const Run& run, const unsigned short* src,            \
                                                      unsigned short* dst, int width)                       \
    {                                                                                                       \
        body(run, src, dst, width);                                                                         \
    }                                                                                                       \
    void name##Row(const Run& run, const unsigned short* src, unsigned short* dst, int width)               \
    {                                                                                                       \
        switch (MP_GetVectorLevel()) {                                                                      \
        case MP_VectorAvx512: name##Avx512(run, src, dst, width); break;                                    \
        case MP_VectorAvx2: name##Avx2(run, src, dst, width); break;                                        \
        default: name##Base(run, src, dst, width); break;                                                   \
        }                                                                                                   \
    }

#define MP_ROWS_BLEND(name, Run, body)                                                                      \
    void name##Base(const Run& run, const unsigned short* src, unsigned short* dst, int width, int y,       \
                    const MP_LayerBlend& blend, const MP_Params* params)                                    \
    {                                                                                                       \
        body<8>(run, src, dst, width, y, blend, params);                                                    \
    }                                                                                                       \
    __attribute__((target("avx2"))) void name##Avx2(const Run& run, const unsigned short* src,              \
                                                    unsigned short* dst, int width, int y,                  \
                                                    const MP_LayerBlend& blend, const MP_Params* params)    \
    {                                                                                                       \
        body<8>(run, src, dst, width, y, blend, params);                                                    \
    }                                                                                                       \
    __attribute__((MP_ROWS_AVX512)) void name##Avx512(const Run& run, const unsigned short* src,            \
                                                      unsigned short* dst, int width, int y,                \
                                                      const MP_LayerBlend& blend, const MP_Params* params)  \
    {                                                                                                       \
        body<16>(run, src, dst, width, y, blend, params);                                                   \
    }                                                                                                       \
    void name##Row(const Run& run, const unsigned short* src, unsigned short* dst, int width, int y,        \
                   const MP_LayerBlend& blend, const MP_Params* params)                                     \
    {                                                                                                       \
        switch (MP_GetVectorLevel()) {                                                                      \
        case MP_VectorAvx512: name##Avx512(run, src, dst, width, y, blend, params); break;                  \
        case MP_VectorAvx2: name##Avx2(run, src, dst, width, y, blend, params); break;                      \
        default: name##Base(run, src, dst, width, y, blend, params); break;                                 \
        }                                                                                                   \
    }

MP_ROWS_PLAIN(greyscale, MP_GreyscaleRows, greyscaleBody)
MP_ROWS_BLEND(greyscaleBlend, MP_GreyscaleRows, greyscaleBlendBody)
MP_ROWS_PLAIN(colourFilter, MP_ColourFilterRows, colourFilterBody)
MP_ROWS_BLEND(colourFilterBlend, MP_ColourFilterRows, colourFilterBlendBody)
MP_ROWS_PLAIN(intensity, MP_IntensityRows, intensityBody)
MP_ROWS_BLEND(intensityBlend, MP_IntensityRows, intensityBlendBody)
MP_ROWS_PLAIN(tint, MP_TintRows, tintBody)
MP_ROWS_BLEND(tintBlend, MP_TintRows, tintBlendBody)
MP_ROWS_PLAIN(redEyes, MP_RedEyesRows, redEyesBody)
MP_ROWS_BLEND(redEyesBlend, MP_RedEyesRows, redEyesBlendBody)

#undef MP_ROWS_PLAIN
#undef MP_ROWS_BLEND
#undef MP_ROWS_AVX512

}   // namespace

void MP_greyscaleRow(const MP_GreyscaleRows& run, const unsigned short* src, unsigned short* dst, int width)
{
    greyscaleRow(run, src, dst, width);
}

void MP_greyscaleBlendRow(const MP_GreyscaleRows& run, const unsigned short* src, unsigned short* dst, int width,
                          int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    greyscaleBlendRow(run, src, dst, width, y, blend, params);
}

void MP_colourFilterRow(const MP_ColourFilterRows& run, const unsigned short* src, unsigned short* dst, int width)
{
    colourFilterRow(run, src, dst, width);
}

void MP_colourFilterBlendRow(const MP_ColourFilterRows& run, const unsigned short* src, unsigned short* dst,
                             int width, int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    colourFilterBlendRow(run, src, dst, width, y, blend, params);
}

void MP_intensityRow(const MP_IntensityRows& run, const unsigned short* src, unsigned short* dst, int width)
{
    intensityRow(run, src, dst, width);
}

void MP_intensityBlendRow(const MP_IntensityRows& run, const unsigned short* src, unsigned short* dst, int width,
                          int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    intensityBlendRow(run, src, dst, width, y, blend, params);
}

bool MP_tintRowFits(const MP_TintRows& run)
{
    const auto mag = [](long long w) { return w < 0 ? -w : w; };
    // (2^15 - 1) x 65535 < 2^31: no partial sum leaves the 32-bit range.
    return mag(run.wr) + mag(run.wg) + mag(run.wb) <= 32767;
}

void MP_tintRow(const MP_TintRows& run, const unsigned short* src, unsigned short* dst, int width)
{
    tintRow(run, src, dst, width);
}

void MP_tintBlendRow(const MP_TintRows& run, const unsigned short* src, unsigned short* dst, int width, int y,
                     const MP_LayerBlend& blend, const MP_Params* params)
{
    tintBlendRow(run, src, dst, width, y, blend, params);
}

void MP_redEyesRow(const MP_RedEyesRows& run, const unsigned short* src, unsigned short* dst, int width)
{
    redEyesRow(run, src, dst, width);
}

void MP_redEyesBlendRow(const MP_RedEyesRows& run, const unsigned short* src, unsigned short* dst, int width, int y,
                        const MP_LayerBlend& blend, const MP_Params* params)
{
    redEyesBlendRow(run, src, dst, width, y, blend, params);
}
