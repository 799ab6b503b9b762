#include "light_shadow.h"

#include "blend_rows.h"
#include "colour_map.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "tonal.h"
#include "tonal_context.h"
#include "vector_level.h"
#include "vector_shuffle.h"

// The vector helpers pass 32-byte vectors by value; they are always inlined, so no call between a baseline
// and an AVX2 function ever passes one.
#pragma GCC diagnostic ignored "-Wpsabi"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

constexpr int kTableSize = 65536;
constexpr int kBadSize = -99;
constexpr float kQ = 65537.0f / 4294967296.0f;   // 1/65535 as every sample conversion forms it

// Process-wide tables, rebuilt by every run and only read by that run's pixel passes. The light/shadow pair
// holds plain values for the blended form and values x 65535 for the direct form.
float g_highlight[kTableSize];
float g_shadow[kTableSize];
float g_colourLight[kTableSize];
float g_colourShadow[kTableSize];

struct FreeBlock {
    void operator()(void* p) const { MP_Free(p); }
};
using SampleBlock = std::unique_ptr<unsigned short[], FreeBlock>;

const MP_TonalContext& ctxOf(const TaskFuncParams& t) { return *static_cast<const MP_TonalContext*>(t.context); }

MP_LayerBlend blendOf(const MP_TonalContext& c) { return {c.opLayerMethod, c.opOpacity, c.opGeometryNeeded}; }

// idx(c) of the blended form: (int)(c x 65535), the product formed exactly, masked to 16 bits.
inline int maskedIndexOf(float c)
{
    const double v = double(c) * 65535.0;
    if (!(v > 0.0)) return 0;
    if (v >= 2147483647.0) return 0xFFFF;
    return int(v) & 0xFFFF;
}

// 14-bit weight trunc(w * 16384); a NaN or absurd weight from a record must not reach the conversion.
inline int weight14(float w)
{
    const float v = w * 16384.0f;
    if (!(v == v)) return 0;
    return int(std::clamp(v, -1048576.0f, 1048576.0f));
}

// ---- light/shadow ----------------------------------------------------------------------------------

// count = 1: values x 65535 (direct form), 0: plain values.
void LightShadowTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float ea = c.lsLight * c.lsLight;
    const float eb = c.lsShadow;
    const float scale = t.count ? 65535.0f : 1.0f;
    for (int i = t.start; i < t.end; ++i) {
        const float x = MP_UShortToFloat(static_cast<unsigned short>(i));
        const float a = std::clamp(std::pow(x, ea), 0.0f, 1.0f);
        const float b = std::clamp(std::pow(0.999f * x + 0.001f, eb), 0.0f, 1.0f);
        g_highlight[i] = t.count ? a * scale : a;
        g_shadow[i] = t.count ? b * scale : b;
    }
}

// The steps per pixel, the same in both forms but for the units: luminance L from the record's weights (or,
// in the variant path, the colour map's, 32767 = 1), times 1/65535 in the direct form, which works in 16-bit
// units; with the limits, a pixel above the highlight limit h is scaled by h / L (keeping the channel ratios)
// and one below the shadow limit s turns black; then per channel c = w * highlight[idx(c)] + (1 - w) * c with
// w = L * L, and c = t * shadow[idx(c)] + (1 - t) * c with t = (1 - L) * 0.5, L staying as computed from the
// source. idx is the truncated value held inside the table in the direct form (which also stores that way),
// maskedIndexOf in the blended form.

// Direct form, a block of pixels at a time. The variant path and the limits are decided once per run, not
// per pixel. Per pixel the steps above in the same order and rounding, eight lanes at a
// time in GCC vector types (an AVX2 build on processors that have it, the baseline build elsewhere); the table
// reads, which no vector instruction does faster, are plain loads between the vector steps. Values a step
// does not take (the scaled colour of a pixel within the highlight limit, say) are computed and dropped; the
// engine runs with floating-point exceptions masked.
typedef float F8 __attribute__((vector_size(32)));
typedef int I8 __attribute__((vector_size(32)));

constexpr int kBlock = 64;   // pixels, whole groups of eight

inline __attribute__((always_inline)) F8 load8(const float* p)
{
    F8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline __attribute__((always_inline)) void store8(float* p, F8 v) { std::memcpy(p, &v, sizeof v); }

inline __attribute__((always_inline)) void store8(int* p, I8 v) { std::memcpy(p, &v, sizeof v); }

// A table index (or a stored sample) from a value in 16-bit units, per lane: 0 unless above 0 (NaN too),
// 65535 from 65535 on, otherwise truncated. Values from preset files may leave the range.
inline __attribute__((always_inline)) I8 indexOf8(F8 v)
{
    const F8 zero = {}, top = zero + 65535.0f;
    const I8 above = v > zero;
    const F8 inside = v < top ? v : top;
    const I8 i = __builtin_convertvector(above ? inside : zero, I8);
    return above ? i : I8{};
}

typedef unsigned short U8 __attribute__((vector_size(16)));

inline __attribute__((always_inline)) I8 load8(const int* p)
{
    I8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline __attribute__((always_inline)) F8 toFloat8(U8 v) { return __builtin_convertvector(__builtin_convertvector(v, I8), F8); }

// Values 0..65535 as samples.
inline __attribute__((always_inline)) U8 toSamples8(I8 v) { return __builtin_convertvector(v, U8); }

// Eight interleaved pixels (24 samples) into their red, green and blue samples, and back.
inline __attribute__((always_inline)) void splitSamples(const unsigned short* p, U8& r, U8& g, U8& b)
{
    U8 a0, a1, a2;
    std::memcpy(&a0, p, sizeof a0);
    std::memcpy(&a1, p + 8, sizeof a1);
    std::memcpy(&a2, p + 16, sizeof a2);
    r = MP_SHUFFLE2(U8, MP_SHUFFLE2(U8, a0, a1, 0, 3, 6, 9, 12, 15, 0, 0), a2, 0, 1, 2, 3, 4, 5, 10, 13);
    g = MP_SHUFFLE2(U8, MP_SHUFFLE2(U8, a0, a1, 1, 4, 7, 10, 13, 0, 0, 0), a2, 0, 1, 2, 3, 4, 8, 11, 14);
    b = MP_SHUFFLE2(U8, MP_SHUFFLE2(U8, a0, a1, 2, 5, 8, 11, 14, 0, 0, 0), a2, 0, 1, 2, 3, 4, 9, 12, 15);
}

inline __attribute__((always_inline)) void joinSamples(U8 r, U8 g, U8 b, unsigned short* p)
{
    const U8 a0 = MP_SHUFFLE2(U8, MP_SHUFFLE2(U8, r, g, 0, 8, 0, 1, 9, 0, 2, 10), b, 0, 1, 8, 3, 4, 9, 6, 7);
    const U8 a1 = MP_SHUFFLE2(U8, MP_SHUFFLE2(U8, r, g, 0, 3, 11, 0, 4, 12, 0, 5), b, 10, 1, 2, 11, 4, 5, 12, 7);
    const U8 a2 = MP_SHUFFLE2(U8, MP_SHUFFLE2(U8, r, g, 13, 0, 6, 14, 0, 7, 15, 0), b, 0, 13, 2, 3, 14, 5, 6, 15);
    std::memcpy(p, &a0, sizeof a0);
    std::memcpy(p + 8, &a1, sizeof a1);
    std::memcpy(p + 16, &a2, sizeof a2);
}

struct DirectBlock {
    float r[kBlock], g[kBlock], b[kBlock], L[kBlock];
    float wr[kBlock], wg[kBlock], wb[kBlock];   // the colour map's weights (variant path)
    int ir[kBlock], ig[kBlock], ib[kBlock];
};

// Table entries of the block's indices into t: the r, g, b indices in turn.
inline __attribute__((always_inline)) void readTable(const float* table, const int* index, float* out)
{
    for (int k = 0; k < kBlock; ++k) out[k] = table[index[k]];
}

template <bool Variant, bool Limits>
inline __attribute__((always_inline)) void lightShadowDirectBlock(const MP_TonalContext& c, const MP_Params& p,
                                                                  std::size_t first, int n, DirectBlock& d)
{
    const unsigned short* px = c.src + first;
    const int whole = n & ~7;
    for (int k = 0; k < whole; k += 8) {
        U8 r, g, b;
        splitSamples(px + 3 * k, r, g, b);
        store8(d.r + k, toFloat8(r));
        store8(d.g + k, toFloat8(g));
        store8(d.b + k, toFloat8(b));
    }
    for (int k = whole; k < n; ++k) {
        d.r[k] = px[3 * k];
        d.g[k] = px[3 * k + 1];
        d.b[k] = px[3 * k + 2];
    }
    float* wr = d.wr;
    float* wg = d.wg;
    float* wb = d.wb;
    if constexpr (Variant) {
        const unsigned short* m = c.lsColourMap + first;
        const float q = 1.0f / 32767.0f;
        for (int k = 0; k < n; ++k) {
            wr[k] = float(m[3 * k]) * q;
            wg[k] = float(m[3 * k + 1]) * q;
            wb[k] = float(m[3 * k + 2]) * q;
        }
    }
    const F8 zero = {}, one = zero + 1.0f, half = zero + 0.5f;
    const F8 h = zero + c.lsLimitH, s = zero + c.lsLimitS;
    // Luminance, limits and the highlight indices.
    for (int k = 0; k < kBlock; k += 8) {
        F8 r = load8(d.r + k), g = load8(d.g + k), b = load8(d.b + k);
        const F8 kr = Variant ? load8(wr + k) : zero + p.lumr;
        const F8 kg = Variant ? load8(wg + k) : zero + p.lumg;
        const F8 kb = Variant ? load8(wb + k) : zero + p.lumb;
        const F8 L = (kr * r + kg * g + kb * b) * kQ;
        if (Limits) {
            const I8 over = L > h;
            const F8 f = h / L;   // keeps the channel ratios
            r = over ? r * f : r;
            g = over ? g * f : g;
            b = over ? b * f : b;
            const I8 dark = L < s;
            r = dark ? zero : r;
            g = dark ? zero : g;
            b = dark ? zero : b;
        }
        store8(d.r + k, r);
        store8(d.g + k, g);
        store8(d.b + k, b);
        store8(d.L + k, L);
        store8(d.ir + k, indexOf8(r));
        store8(d.ig + k, indexOf8(g));
        store8(d.ib + k, indexOf8(b));
    }
    float tr[kBlock], tg[kBlock], tb[kBlock];
    readTable(g_highlight, d.ir, tr);
    readTable(g_highlight, d.ig, tg);
    readTable(g_highlight, d.ib, tb);
    // The highlight curve, then the shadow indices.
    for (int k = 0; k < kBlock; k += 8) {
        const F8 L = load8(d.L + k);
        const F8 w = L * L;
        const F8 nw = one - w;
        const F8 r = w * load8(tr + k) + nw * load8(d.r + k);
        const F8 g = w * load8(tg + k) + nw * load8(d.g + k);
        const F8 b = w * load8(tb + k) + nw * load8(d.b + k);
        store8(d.r + k, r);
        store8(d.g + k, g);
        store8(d.b + k, b);
        store8(d.ir + k, indexOf8(r));
        store8(d.ig + k, indexOf8(g));
        store8(d.ib + k, indexOf8(b));
    }
    readTable(g_shadow, d.ir, tr);
    readTable(g_shadow, d.ig, tg);
    readTable(g_shadow, d.ib, tb);
    // The shadow curve and the store (by the index rule).
    for (int k = 0; k < kBlock; k += 8) {
        const F8 L = load8(d.L + k);
        const F8 t = (one - L) * half;
        const F8 nt = one - t;
        store8(d.ir + k, indexOf8(t * load8(tr + k) + nt * load8(d.r + k)));
        store8(d.ig + k, indexOf8(t * load8(tg + k) + nt * load8(d.g + k)));
        store8(d.ib + k, indexOf8(t * load8(tb + k) + nt * load8(d.b + k)));
    }
    unsigned short* out = c.dst + first;
    for (int k = 0; k < whole; k += 8)
        joinSamples(toSamples8(load8(d.ir + k)), toSamples8(load8(d.ig + k)), toSamples8(load8(d.ib + k)), out + 3 * k);
    for (int k = whole; k < n; ++k) {
        out[3 * k] = static_cast<unsigned short>(d.ir[k]);
        out[3 * k + 1] = static_cast<unsigned short>(d.ig[k]);
        out[3 * k + 2] = static_cast<unsigned short>(d.ib[k]);
    }
}

template <bool Variant, bool Limits>
inline __attribute__((always_inline)) void lightShadowDirectRowsOf(const TaskFuncParams& t)
{
    const auto& c = ctxOf(t);
    const MP_Params& p = *t.params;
    DirectBlock d;
    // Lanes past a row's last pixel compute on what an earlier block left (zeros at first) and are not
    // stored; every index is held inside the tables whatever the value.
    for (int k = 0; k < kBlock; ++k) d.r[k] = d.g[k] = d.b[k] = d.wr[k] = d.wg[k] = d.wb[k] = 0.0f;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; x += kBlock)
            lightShadowDirectBlock<Variant, Limits>(c, p, row + std::size_t(x) * 3, std::min(kBlock, c.width - x), d);
    }
}

// A rows worker built twice, for the base target and for AVX2, the engine's vector level taking one per run.
template <void (*Rows)(const TaskFuncParams&)>
void rowsBase(const TaskFuncParams& t)
{
    Rows(t);
}

template <void (*Rows)(const TaskFuncParams&)>
__attribute__((target("avx2"))) void rowsWide(const TaskFuncParams& t)
{
    Rows(t);
}

template <void (*Rows)(const TaskFuncParams&)>
void rowsAtVectorLevel(const TaskFuncParams& t)
{
    if (MP_GetVectorLevel() >= MP_VectorAvx2) rowsWide<Rows>(t);
    else rowsBase<Rows>(t);
}

// rows(variant, limits) with both as compile-time constants: the run's variant, and t.count = 1 to apply the
// limits.
template <class Rows>
void byVariantAndLimits(const TaskFuncParams& t, Rows&& rows)
{
    const bool variant = ctxOf(t).lsVariant != 0;
    if (variant) {
        if (t.count) rows(std::true_type{}, std::true_type{});
        else rows(std::true_type{}, std::false_type{});
    } else {
        if (t.count) rows(std::false_type{}, std::true_type{});
        else rows(std::false_type{}, std::false_type{});
    }
}

void LightShadowDirectSlice(TaskFuncParams t)
{
    byVariantAndLimits(t, [&](auto variant, auto limits) {
        rowsAtVectorLevel<lightShadowDirectRowsOf<decltype(variant)::value, decltype(limits)::value>>(t);
    });
}

// Blended form: the effect of a block of pixels at a time on the block's base colours (0..1), the steps above
// in the same order and rounding, eight lanes at a time. The index of a channel is
// (int)(c x 65535) with the product exact: inside 0..1 the same integer comes from the exact single-precision
// steps of the blend block's store; a channel from 1 on (white, or what a colour map's weights push past it)
// takes the scalar rule, which masks to 16 bits.
inline __attribute__((always_inline)) I8 maskedIndexOf8(F8 c, I8& beyond)
{
    const F8 zero = {}, one = zero + 1.0f;
    const I8 inside = (c > zero) & (c < one);
    const F8 xs = inside ? c : zero;
    const F8 scaled = xs * 65536.0f;
    const I8 whole = __builtin_convertvector(scaled, I8);
    const F8 fraction = scaled - __builtin_convertvector(whole, F8);
    const I8 v = whole + (fraction < xs);   // a true comparison is -1
    beyond |= c >= one;
    return inside ? v : I8{};
}

inline __attribute__((always_inline)) void splitColours(const float* p, F8& r, F8& g, F8& b)
{
    const F8 a0 = load8(p), a1 = load8(p + 8), a2 = load8(p + 16);
    r = MP_SHUFFLE2(I8, MP_SHUFFLE2(I8, a0, a1, 0, 3, 6, 9, 12, 15, 0, 0), a2, 0, 1, 2, 3, 4, 5, 10, 13);
    g = MP_SHUFFLE2(I8, MP_SHUFFLE2(I8, a0, a1, 1, 4, 7, 10, 13, 0, 0, 0), a2, 0, 1, 2, 3, 4, 8, 11, 14);
    b = MP_SHUFFLE2(I8, MP_SHUFFLE2(I8, a0, a1, 2, 5, 8, 11, 14, 0, 0, 0), a2, 0, 1, 2, 3, 4, 9, 12, 15);
}

inline __attribute__((always_inline)) void joinColours(F8 r, F8 g, F8 b, float* p)
{
    store8(p, MP_SHUFFLE2(I8, MP_SHUFFLE2(I8, r, g, 0, 8, 0, 1, 9, 0, 2, 10), b, 0, 1, 8, 3, 4, 9, 6, 7));
    store8(p + 8, MP_SHUFFLE2(I8, MP_SHUFFLE2(I8, r, g, 0, 3, 11, 0, 4, 12, 0, 5), b, 10, 1, 2, 11, 4, 5, 12, 7));
    store8(p + 16,
           MP_SHUFFLE2(I8, MP_SHUFFLE2(I8, r, g, 13, 0, 6, 14, 0, 7, 15, 0), b, 0, 13, 2, 3, 14, 5, 6, 15));
}

// The scalar index of every lane from 1 on (rare: only then is the block walked once more).
inline void fixBeyond(const float* v, int* index)
{
    for (int k = 0; k < kBlock; ++k)
        if (v[k] >= 1.0f) index[k] = maskedIndexOf(v[k]);
}

inline bool anyLane(I8 mask)
{
    int any = 0;
    for (int l = 0; l < 8; ++l) any |= mask[l];
    return any != 0;
}

template <bool Variant, bool Limits>
inline __attribute__((always_inline)) void lightShadowBlendBlock(const MP_TonalContext& c, const MP_Params& p,
                                                                 std::size_t first, const float* base, float* out,
                                                                 int n, DirectBlock& d)
{
    static_assert(MP_BlendBlock::kPixels == kBlock, "one effect block per blend block");
    const int whole = n & ~7;
    for (int k = 0; k < whole; k += 8) {
        F8 r, g, b;
        splitColours(base + 3 * k, r, g, b);
        store8(d.r + k, r);
        store8(d.g + k, g);
        store8(d.b + k, b);
    }
    for (int k = whole; k < n; ++k) {
        d.r[k] = base[3 * k];
        d.g[k] = base[3 * k + 1];
        d.b[k] = base[3 * k + 2];
    }
    if constexpr (Variant) {
        const unsigned short* m = c.lsColourMap + first;
        const float q = 1.0f / 32767.0f;
        for (int k = 0; k < n; ++k) {
            d.wr[k] = float(m[3 * k]) * q;
            d.wg[k] = float(m[3 * k + 1]) * q;
            d.wb[k] = float(m[3 * k + 2]) * q;
        }
    }
    const F8 zero = {}, one = zero + 1.0f, half = zero + 0.5f;
    const F8 h = zero + c.lsLimitH, s = zero + c.lsLimitS;
    I8 beyond = {};
    for (int k = 0; k < kBlock; k += 8) {
        F8 r = load8(d.r + k), g = load8(d.g + k), b = load8(d.b + k);
        const F8 kr = Variant ? load8(d.wr + k) : zero + p.lumr;
        const F8 kg = Variant ? load8(d.wg + k) : zero + p.lumg;
        const F8 kb = Variant ? load8(d.wb + k) : zero + p.lumb;
        const F8 L = kr * r + kg * g + kb * b;
        if (Limits) {
            const I8 over = L > h;
            const F8 f = h / L;
            r = over ? r * f : r;
            g = over ? g * f : g;
            b = over ? b * f : b;
            const I8 dark = L < s;
            r = dark ? zero : r;
            g = dark ? zero : g;
            b = dark ? zero : b;
        }
        store8(d.r + k, r);
        store8(d.g + k, g);
        store8(d.b + k, b);
        store8(d.L + k, L);
        store8(d.ir + k, maskedIndexOf8(r, beyond));
        store8(d.ig + k, maskedIndexOf8(g, beyond));
        store8(d.ib + k, maskedIndexOf8(b, beyond));
    }
    if (anyLane(beyond)) {
        fixBeyond(d.r, d.ir);
        fixBeyond(d.g, d.ig);
        fixBeyond(d.b, d.ib);
    }
    float tr[kBlock], tg[kBlock], tb[kBlock];
    readTable(g_highlight, d.ir, tr);
    readTable(g_highlight, d.ig, tg);
    readTable(g_highlight, d.ib, tb);
    beyond = I8{};
    for (int k = 0; k < kBlock; k += 8) {
        const F8 L = load8(d.L + k);
        const F8 w = L * L;
        const F8 nw = one - w;
        const F8 r = w * load8(tr + k) + nw * load8(d.r + k);
        const F8 g = w * load8(tg + k) + nw * load8(d.g + k);
        const F8 b = w * load8(tb + k) + nw * load8(d.b + k);
        store8(d.r + k, r);
        store8(d.g + k, g);
        store8(d.b + k, b);
        store8(d.ir + k, maskedIndexOf8(r, beyond));
        store8(d.ig + k, maskedIndexOf8(g, beyond));
        store8(d.ib + k, maskedIndexOf8(b, beyond));
    }
    if (anyLane(beyond)) {
        fixBeyond(d.r, d.ir);
        fixBeyond(d.g, d.ig);
        fixBeyond(d.b, d.ib);
    }
    readTable(g_shadow, d.ir, tr);
    readTable(g_shadow, d.ig, tg);
    readTable(g_shadow, d.ib, tb);
    for (int k = 0; k < whole + (n > whole ? 8 : 0); k += 8) {
        const F8 L = load8(d.L + k);
        const F8 t = (one - L) * half;
        const F8 nt = one - t;
        const F8 r = t * load8(tr + k) + nt * load8(d.r + k);
        const F8 g = t * load8(tg + k) + nt * load8(d.g + k);
        const F8 b = t * load8(tb + k) + nt * load8(d.b + k);
        joinColours(r, g, b, out + 3 * k);   // the block's effect holds 3 x 64 values: room for the last eight
    }
}

template <bool Variant, bool Limits>
inline __attribute__((always_inline)) void lightShadowBlendRowsOf(const TaskFuncParams& t)
{
    const auto& c = ctxOf(t);
    const MP_Params& p = *t.params;
    const MP_LayerBlend blend = blendOf(c);
    DirectBlock d;
    for (int k = 0; k < kBlock; ++k) d.r[k] = d.g[k] = d.b[k] = d.wr[k] = d.wg[k] = d.wb[k] = 0.0f;
    // The effect is inlined (lambdas do not take the instruction set of the function they are written in).
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRowBlock(c.src + row, c.dst + row, 0, c.width, y, blend, t.params,
                         [&](const float* base, float* out, int n, int x) __attribute__((always_inline)) {
                             lightShadowBlendBlock<Variant, Limits>(c, p, row + std::size_t(x) * 3, base, out, n, d);
                         });
    }
}

void LightShadowBlendSlice(TaskFuncParams t)
{
    byVariantAndLimits(t, [&](auto variant, auto limits) {
        rowsAtVectorLevel<lightShadowBlendRowsOf<decltype(variant)::value, decltype(limits)::value>>(t);
    });
}

int runLightShadow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                   MP_Params* params, bool limits, unsigned short* callerMap)
{
    auto& c = MP_TonalCtx;
    const float h = 0.5f + 0.5f * params->p[0][0];
    const float s = 0.5f * params->p[1][0];
    const float a = (1.0f - params->p[2][0]) * 1.9f + 0.05f;
    const float b = (1.0f - params->p[3][0]) * 1.9f + 0.05f;
    MP_LayerBlend blend = MP_getLayerBlend(*params, 4);

    // The colour map weighs the luminance only when a power bit makes it write weights; without one the
    // record's weights hold and a caller's map is left as it was given.
    const int options = MP_UI_GetVariantOptions();
    const bool variant = options > 0 && (options & 0xF00) != 0;
    SampleBlock ownMap;
    unsigned short* map = callerMap;
    if (variant) {
        const std::size_t values = std::size_t(width) * std::size_t(height) * 3;
        if (!map) {
            ownMap.reset(static_cast<unsigned short*>(MP_Malloc(values * sizeof(unsigned short))));
            if (!ownMap) return MP_OUTOFMEMORY;   // nothing written yet: no silent success
            map = ownMap.get();
        }
        MP_TMcalcColmap(0.25f, src, map, width, height, sbpp, dbpp);
    }

    if (MP_calcGeometrySets(width, height, 5, params) == MP_OUTOFMEMORY) return MP_OUTOFMEMORY;
    blend.geometryNeeded = params->geometry_needed;
    const bool blended = MP_needsBlendedPath(blend);

    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    c.lsLimitH = h;
    c.lsLimitS = s;
    c.lsLight = a;
    c.lsShadow = b;
    c.lsVariant = variant ? 1 : 0;
    c.lsColourMap = map;
    c.opLayerMethod = blend.method;
    c.opOpacity = blend.opacity;
    c.opGeometryNeeded = blend.geometryNeeded;
    c.opGeometryRow = 5;

    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;
    block.count = blended ? 0 : 1;
    MP_MT_RunTablePass(LightShadowTableSlice, block, kTableSize);
    block.count = limits ? 1 : 0;
    MP_MT_RunRowPasses(blended ? LightShadowBlendSlice : LightShadowDirectSlice, block, height,
                       MP_ProgressCadence::EveryEighthPass);
    c.lsColourMap = nullptr;
    return MP_SUCCESS;
}

// ---- colour light/shadow ---------------------------------------------------------------------------------

inline float exponentOf(float slider)
{
    const float u = 0.99f * slider + 0.01f;
    return 10.0f * (u < 0.5f ? 0.25f * u : u - 0.375f);
}

void ColorLightShadowTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float ln2 = std::log(2.0f);
    const float fL = 1.0f / std::pow(ln2, c.lsExpL);   // once per task
    const float fS = 1.0f / std::pow(ln2, c.lsExpS);
    for (int i = t.start; i < t.end; ++i) {
        const float l = std::log(1.0f + MP_UShortToFloat(static_cast<unsigned short>(i)));
        g_colourLight[i] = std::pow(l, c.lsExpL) * fL;
        g_colourShadow[i] = std::pow(l, c.lsExpS) * fS;
    }
}

// Steps shared by both forms: the mixed-in colour keeps the channel sum, only its spread changes.
inline MP_Color3f colourLightShadowPixel(int R, int G, int B, MP_Color3f o, int kR, int kG, int kB)
{
    const std::int64_t Y = (std::int64_t(R) * kR + std::int64_t(G) * kG + std::int64_t(B) * kB) >> 14;
    const float L = float(Y) * kQ;
    float w;
    const float* T;
    if (Y >= 32767) {
        w = 2.0f * (L - 0.5f);
        T = g_colourLight;
    } else {
        w = 2.0f * (0.5f - L);
        T = g_colourShadow;
    }
    const float aR = T[R], aG = T[G], aB = T[B];
    const float S = aR + aG + aB;
    const float q = S > 0.0f ? (o.r + o.g + o.b) / S : 1.0f;
    const float m = w * q;
    const float nw = 1.0f - w;
    return {aR * m + o.r * nw, aG * m + o.g * nw, aB * m + o.b * nw};
}

void ColorLightShadowDirectSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const int kR = weight14(t.params->lumr), kG = weight14(t.params->lumg), kB = weight14(t.params->lumb);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* s = c.src + row + std::size_t(x) * 3;
            const int R = s[0], G = s[1], B = s[2];
            const MP_Color3f o{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
            const MP_Color3f e = colourLightShadowPixel(R, G, B, o, kR, kG, kB);
            unsigned short* d = c.dst + row + std::size_t(x) * 3;
            d[0] = MP_FloatToUShort(e.r);   // clamps to 0..1
            d[1] = MP_FloatToUShort(e.g);
            d[2] = MP_FloatToUShort(e.b);
        }
    }
}

void ColorLightShadowBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend = blendOf(c);
    const int kR = weight14(t.params->lumr), kG = weight14(t.params->lumg), kB = weight14(t.params->lumb);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* src = c.src + row;
        // The effect reads its own pixel's samples during the block's read phase, before any store: src may
        // be dst.
        MP_blendRow(src, c.dst + row, 0, c.width, y, blend, t.params, [&](MP_Color3f o, int x) {
            const unsigned short* s = src + 3 * std::size_t(x);
            return colourLightShadowPixel(s[0], s[1], s[2], o, kR, kG, kB);
        });
    }
}

bool badImage(int width, int height) { return width <= 0 || height <= 0; }

} // namespace

int MP_MT_calcPixelLightShadow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                               MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (badImage(width, height)) return kBadSize;
    return runLightShadow(width, height, src, dst, sbpp, dbpp, params, true, nullptr);
}

int MP_MT_calcPixelLightShadowPrecalc(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                     int dbpp, MP_Params* params, unsigned short* spare, unsigned short* colourMap)
{
    // A missing buffer is reported, not passed off as a finished run.
    if (!src || !dst || !params || !spare || !colourMap) return MP_ZEROPOINTER;
    if (badImage(width, height)) return kBadSize;
    return runLightShadow(width, height, src, dst, sbpp, dbpp, params, false, colourMap);
}

int MP_MT_calcPixelColorLightShadow(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                    MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (badImage(width, height)) return kBadSize;
    auto& c = MP_TonalCtx;
    MP_LayerBlend blend = MP_getLayerBlend(*params, 2);
    if (MP_calcGeometrySets(width, height, 3, params) == MP_OUTOFMEMORY) return MP_OUTOFMEMORY;
    blend.geometryNeeded = params->geometry_needed;

    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    c.lsExpL = exponentOf(params->p[0][0]);
    c.lsExpS = exponentOf(params->p[1][0]);
    c.opLayerMethod = blend.method;
    c.opOpacity = blend.opacity;
    c.opGeometryNeeded = blend.geometryNeeded;
    c.opGeometryRow = 3;

    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;
    MP_MT_RunTablePass(ColorLightShadowTableSlice, block, kTableSize);
    MP_MT_RunRowPasses(MP_needsBlendedPath(blend) ? ColorLightShadowBlendSlice : ColorLightShadowDirectSlice, block,
                       height, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

// Called from MP_RegisterTonalFamily. The precalculated entry has no key: the HDR engine calls it directly.
bool MP_RegisterLightShadowDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelLightShadow", MP_MT_calcPixelLightShadow);
    ok = MP_RegisterDriver("MP_calcPixelColorLightShadow", MP_MT_calcPixelColorLightShadow) && ok;
    return ok;
}
