#include "blend_rows.h"

#include "vector_level.h"
#include "vector_shuffle.h"

#include <immintrin.h>

// The steps after the effect, per sample exactly the expressions of MP_calcLayerMethodOpacity,
// MP_calcGeometryMethodBlend and MP_FloatToUShort, computed unconditionally and then selected, so the loops
// vectorise: a lane whose value is not taken may compute nonsense, the engine runs with floating-point
// exceptions masked.

#define MP_BLEND_INLINE inline __attribute__((always_inline))

// The vector helpers below pass 32-byte vectors by value; they are always inlined, so no call between a
// baseline and an AVX2 function ever passes one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr int kN = MP_BlendBlock::kPixels;
constexpr int kSamples = 3 * kN;

inline float clamp01(float x)
{
    const float low = x < 0.0f ? 0.0f : x;   // NaN falls through both tests
    return x > 1.0f ? 1.0f : low;
}

MP_BLEND_INLINE void loadBase(const unsigned short* src, int n, float* base)
{
    const int samples = 3 * n;
    for (int i = 0; i < samples; ++i) base[i] = MP_UShortToFloat(src[i]);
}

// Eight samples at a time in GCC vector types: the AVX2 build keeps a vector in one register, the baseline
// build in two. Every operation below is the exactly rounded scalar one per lane.
typedef float F8 __attribute__((vector_size(32)));
typedef int I8 __attribute__((vector_size(32)));
typedef unsigned short U8 __attribute__((vector_size(16)));

MP_BLEND_INLINE F8 load8(const float* p)
{
    F8 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

MP_BLEND_INLINE F8 select8(I8 mask, F8 yes, F8 no) { return mask ? yes : no; }

// clamp01 per lane: below 0 gives 0, above 1 gives 1, NaN stays (it fails both tests).
MP_BLEND_INLINE F8 clamp8(F8 x)
{
    const F8 zero = {}, one = zero + 1.0f;
    const F8 low = select8(x < zero, zero, x);
    return select8(x > one, one, low);
}

// MP_FloatToUShort per lane: 0 for NaN and anything not above 0, 65535 from 1 on, otherwise
// trunc(x * 65535) formed in double. Inside 0..1 the same integer comes from single-precision steps that
// are all exact, eight lanes at a time where the double product would give four: x * 65536 is exact (a
// power of two), its integer part i and fraction f = x * 65536 - i are exact, and x * 65535 = i + (f - x)
// with f - x inside (-1, 1), so the truncation is i when f >= x and i - 1 otherwise (never below 0: for
// i = 0, f = x * 65536 >= x).
MP_BLEND_INLINE U8 toSample8(F8 x)
{
    const F8 zero = {}, one = zero + 1.0f;
    const I8 inside = (x > zero) & (x < one);
    const F8 xs = select8(inside, x, zero);
    const F8 scaled = xs * 65536.0f;
    const I8 whole = __builtin_convertvector(scaled, I8);
    const F8 fraction = scaled - __builtin_convertvector(whole, F8);
    const I8 v = whole + (fraction < xs);   // a true comparison is -1
    const I8 high = (x >= one) & 65535;
    const I8 result = inside ? v : high;
    return __builtin_convertvector(result, U8);
}

// The weights of pixels p .. p + 7 spread over their 24 samples.
MP_BLEND_INLINE void spreadWeights(F8 a, F8 out[3])
{
    out[0] = MP_SHUFFLE1(I8, a, 0, 0, 0, 1, 1, 1, 2, 2);
    out[1] = MP_SHUFFLE1(I8, a, 2, 3, 3, 3, 4, 4, 4, 5);
    out[2] = MP_SHUFFLE1(I8, a, 5, 5, 6, 6, 6, 7, 7, 7);
}

// Every sample of the block is worked out (the samples past n hold zeros or an earlier block's values: they
// are computed, never stored), so the loop has a fixed length and no tail.
template <bool Opacity, bool Geometry>
MP_BLEND_INLINE void finish(const MP_BlendBlock& b, int n, float opacity, unsigned short* dst)
{
    static_assert(kN % 8 == 0, "whole groups of eight pixels");
    unsigned short out[kSamples];
    const F8 zero = {}, one = zero + 1.0f;
    const F8 o = zero + opacity, rest = zero + (1.0f - opacity);
    for (int p = 0; p < kN; p += 8) {
        F8 weights[3];
        if (Geometry) spreadWeights(load8(b.a + p), weights);
        for (int j = 0; j < 3; ++j) {
            const int i = 3 * p + 8 * j;
            const F8 base = load8(b.base + i);
            F8 e = load8(b.effect + i);
            if (Opacity) e = o * e + rest * base;
            e = clamp8(e);
            if (Geometry) {
                const F8 a = weights[j];
                const F8 mixed = a * e + (one - a) * base;
                e = select8(a <= zero, base, mixed);
            }
            const U8 s = toSample8(e);
            __builtin_memcpy(out + i, &s, sizeof s);
        }
    }
    __builtin_memcpy(dst, out, sizeof(unsigned short) * 3 * static_cast<std::size_t>(n));
}

// opacity < 1 as MP_calcLayerMethodOpacity tests it: NaN and 1 or more leave the effect alone.
MP_BLEND_INLINE void finishAny(const MP_BlendBlock& b, int n, float opacity, bool geometry, unsigned short* dst)
{
    const bool mix = opacity < 1.0f;
    if (geometry) {
        if (mix) finish<true, true>(b, n, opacity, dst);
        else finish<false, true>(b, n, opacity, dst);
    } else {
        if (mix) finish<true, false>(b, n, opacity, dst);
        else finish<false, false>(b, n, opacity, dst);
    }
}

// Channel tables: the base colour of value v is (v, v, v) as floats; a channelwise method gives channel c
// from channel c alone, so channel c of the method's result for that grey base is the pixel's.
MP_BLEND_INLINE void fillTables(MP_ChannelBlendTables& t, int start, int end, const float* const effect[3],
                                const MP_LayerBlend& blend)
{
    const bool geometry = blend.geometryNeeded != 0;
    const bool mix = blend.opacity < 1.0f;
    const float opacity = blend.opacity, rest = 1.0f - blend.opacity;
    for (int v = start; v < end; ++v) {
        const float b = MP_UShortToFloat(static_cast<unsigned short>(v));
        const int i = v - start;
        MP_Color3f e{effect[0][i], effect[1][i], effect[2][i]};
        if (blend.method > 0) e = MP_calcLayerMethod(MP_Color3f{b, b, b}, e, blend.method);
        float c[3] = {e.r, e.g, e.b};
        for (int ch = 0; ch < 3; ++ch) {
            float x = c[ch];
            if (mix) x = opacity * x + rest * b;
            x = clamp01(x);
            if (geometry) t.mixed[ch][v] = x;
            t.stored[ch][v] = MP_FloatToUShort(x);
        }
    }
}

MP_BLEND_INLINE void channelRowStored(const MP_ChannelBlendTables& t, const unsigned short* src, unsigned short* dst,
                                      int count)
{
    const unsigned short* tr = t.stored[0];
    const unsigned short* tg = t.stored[1];
    const unsigned short* tb = t.stored[2];
    for (int k = 0; k < count; ++k, src += 3, dst += 3) {
        const unsigned short r = tr[src[0]], g = tg[src[1]], b = tb[src[2]];
        dst[0] = r;
        dst[1] = g;
        dst[2] = b;
    }
}

// MP_geometryWeightRow with the coverage tests of a set done eight pixels at a time (AVX2), and the falloff
// entries read only for the pixels the set covers. Per pixel the same integer sums, the same table entries
// and the same comparisons in the same set order, so the same weights; the pixels past the last whole
// eight take the scalar walk.
__attribute__((target("avx2"))) void coverRowWide(const MP_GeometryLookup& t, const unsigned char* list, int count,
                                                  int x0, int n, std::size_t y, float* best)
{
    using mp_geometry_detail::kBelowOne;
    const int whole = n & ~7;
    for (int k = 0; k < n; ++k) best[k] = -1.0f;
    const __m256i limit = _mm256_set1_epi32(kBelowOne);
    for (int j = 0; j < count; ++j) {
        const int i = list[j];
        const std::int32_t* w = t.weights[i] + 2 * static_cast<std::size_t>(x0);
        const std::int32_t wy = t.weights[i][2 * y + 1];
        const float* falloff = t.falloff[i];
        const __m256i rowTerm = _mm256_set1_epi32(wy);
        for (int k = 0; k < whole; k += 8) {
            // The column terms of eight pixels: the even entries of sixteen.
            const __m256 low = _mm256_loadu_ps(reinterpret_cast<const float*>(w + 2 * k));
            const __m256 high = _mm256_loadu_ps(reinterpret_cast<const float*>(w + 2 * k + 8));
            const __m256i wx = _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(low, high, 0x88)), 0xD8);
            const __m256i inX = _mm256_andnot_si256(_mm256_cmpgt_epi32(wx, limit), _mm256_set1_epi32(-1));
            const __m256i sum = _mm256_add_epi32(_mm256_and_si256(wx, inX), rowTerm);
            const __m256i in = _mm256_andnot_si256(_mm256_cmpgt_epi32(sum, limit), inX);
            unsigned lanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(in)));
            if (lanes == 0) continue;   // no pixel of the eight inside this set
            alignas(32) std::int32_t index[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(index), _mm256_srai_epi32(sum, 14));
            // The table reads one by one: a hardware gather is slower than eight loads on many processors.
            for (; lanes != 0; lanes &= lanes - 1) {
                const int l = __builtin_ctz(lanes);
                const float v = falloff[index[l]];
                if (v > best[k + l]) best[k + l] = v;
            }
        }
        for (int k = whole; k < n; ++k) {
            const std::int32_t wx = w[2 * k];
            if (wx > kBelowOne) continue;
            const std::int32_t sum = wx + wy;
            if (sum > kBelowOne) continue;
            const float v = falloff[sum >> 14];
            if (v > best[k]) best[k] = v;
        }
    }
}

__attribute__((target("avx2"))) void weightsWide(int x0, int n, int y, const MP_Params* params, float* a)
{
    const MP_GeometryLookup& t = MP_GeometryTables;
    if (!t.ready) {
        MP_geometryWeightRow(x0, n, y, params, a);
        return;
    }
    const std::size_t uy = static_cast<std::size_t>(y);
    const unsigned char* lists = t.rowLists + uy * 2 * MP_MAX_GEOMETRYSETS;
    const int* counts = t.rowCounts + 2 * uy;
    float sub[256];
    coverRowWide(t, lists, counts[0], x0, n, uy, a);
    coverRowWide(t, lists + MP_MAX_GEOMETRYSETS, counts[1], x0, n, uy, sub);
    mp_geometry_detail::combineCovers(a, sub, n, params);
}

void weightsBase(int x0, int n, int y, const MP_Params* params, float* a) { MP_geometryWeightRow(x0, n, y, params, a); }

template <bool Wide>
MP_BLEND_INLINE void weights(int x0, int n, int y, const MP_Params* params, float* a)
{
    if (Wide) weightsWide(x0, n, y, params, a);
    else MP_geometryWeightRow(x0, n, y, params, a);
}

// With geometry: the table gives the clamped colour before the mix; the finish adds the mix with the
// weight (an opacity of 1 skips the opacity step, and the clamp of a clamped value changes nothing).
// Blocks wholly outside the sets (every weight 0) store the samples through the float round trip (which
// may lose one level), as a kept pixel does; blocks wholly inside (every
// weight 1) the stored table: 1 * e + 0 * b is e (a -0 becomes +0, and both store as 0).
template <bool Wide>
MP_BLEND_INLINE void channelRowMixed(const MP_ChannelBlendTables& t, const unsigned short* src, unsigned short* dst,
                                     int count, int y, const MP_Params* params)
{
    MP_BlendBlock b;
    const float* tr = t.mixed[0];
    const float* tg = t.mixed[1];
    const float* tb = t.mixed[2];
    for (int start = 0; start < count; start += kN) {
        const int n = std::min(kN, count - start);
        if (n < kN) MP_clearBlendTail(b, n);
        const unsigned short* s = src + 3 * static_cast<std::ptrdiff_t>(start);
        unsigned short* d = dst + 3 * static_cast<std::ptrdiff_t>(start);
        weights<Wide>(start, n, y, params, b.a);
        int kept = 0, whole = 0;
        for (int k = 0; k < n; ++k) {
            kept += b.a[k] <= 0.0f;
            whole += b.a[k] == 1.0f;
        }
        if (kept == n) {
            loadBase(s, n, b.base);
            unsigned short out[kSamples];
            for (int i = 0; i < kSamples; i += 8) {
                const U8 v = toSample8(load8(b.base + i));
                __builtin_memcpy(out + i, &v, sizeof v);
            }
            __builtin_memcpy(d, out, sizeof(unsigned short) * 3 * static_cast<std::size_t>(n));
            continue;
        }
        if (whole == n) {
            channelRowStored(t, s, d, n);
            continue;
        }
        loadBase(s, n, b.base);
        for (int k = 0; k < n; ++k) {
            b.effect[3 * k] = tr[s[3 * k]];
            b.effect[3 * k + 1] = tg[s[3 * k + 1]];
            b.effect[3 * k + 2] = tb[s[3 * k + 2]];
        }
        finish<false, true>(b, n, 1.0f, d);
    }
}

// The baseline build and the AVX2 build of the same loops.
void loadBaseBase(const unsigned short* src, int n, float* base) { loadBase(src, n, base); }
__attribute__((target("avx2"))) void loadBaseWide(const unsigned short* src, int n, float* base)
{
    loadBase(src, n, base);
}

void finishBase(const MP_BlendBlock& b, int n, float opacity, bool geometry, unsigned short* dst)
{
    finishAny(b, n, opacity, geometry, dst);
}
__attribute__((target("avx2"))) void finishWide(const MP_BlendBlock& b, int n, float opacity, bool geometry,
                                                unsigned short* dst)
{
    finishAny(b, n, opacity, geometry, dst);
}

void mixedRowBase(const MP_ChannelBlendTables& t, const unsigned short* src, unsigned short* dst, int count, int y,
                  const MP_Params* params)
{
    channelRowMixed<false>(t, src, dst, count, y, params);
}
__attribute__((target("avx2"))) void mixedRowWide(const MP_ChannelBlendTables& t, const unsigned short* src,
                                                  unsigned short* dst, int count, int y, const MP_Params* params)
{
    channelRowMixed<true>(t, src, dst, count, y, params);
}

// Asked per call (a block or a row), so a test's limit on the level takes effect at once.
bool wide() { return MP_GetVectorLevel() >= MP_VectorAvx2; }

}   // namespace

void MP_loadBlendBase(const unsigned short* src, int n, float* base)
{
    (wide() ? loadBaseWide : loadBaseBase)(src, n, base);
}

void MP_blendWeightRow(int x0, int n, int y, const MP_Params* params, float* a)
{
    (wide() ? weightsWide : weightsBase)(x0, n, y, params, a);
}

void MP_finishBlendBlock(const MP_BlendBlock& block, int n, float opacity, bool geometry, unsigned short* dst)
{
    (wide() ? finishWide : finishBase)(block, n, opacity, geometry, dst);
}

bool MP_isChannelwiseMethod(int method)
{
    if (method <= 0 || method > 68) return true;   // no method: the effect itself
    if (method <= 27) return true;                  // per-channel formulas
    if (method >= 37 && method <= 42) return true;  // channels taken from base or effect
    return method == 31 || method == 45 || method == 47 || method == 48 || method == 49 || method == 59;
}

void MP_fillChannelBlendTables(MP_ChannelBlendTables& tables, int start, int end, const float* const effect[3],
                               const MP_LayerBlend& blend)
{
    fillTables(tables, start, end, effect, blend);
}

void MP_channelBlendRow(const MP_ChannelBlendTables& tables, const unsigned short* src, unsigned short* dst,
                        int count, int y, const MP_LayerBlend& blend, const MP_Params* params)
{
    if (blend.geometryNeeded != 0) (wide() ? mixedRowWide : mixedRowBase)(tables, src, dst, count, y, params);
    else channelRowStored(tables, src, dst, count);
}
