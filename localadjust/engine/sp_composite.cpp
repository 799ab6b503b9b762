// Composite masks: the brightness-curve table and the two band workers (plain and layer method).

#include "sp_composite.h"

#include "sp_effects.h"
#include "sp_tables.h"
#include "sp_test_hooks.h"

#include "driver_frame.h"
#include "layer_methods.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "sampling.h"
#include "vector_level.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct CompositeTableContext : MP_WorkContext {
    float exponent;
    int* table;
};

// What every row of a band reads for output column x: the mask column, the element offsets of the two
// composite columns and the horizontal 14-bit weight. The position of a column is the same on every row, so
// it is worked out once per call instead of once per pixel.
struct ColumnTap {
    int mask;
    int at0, at1;   // texel index x 3
    int w;          // 0..16384, or one of the marks below
};
constexpr int kTapOutside = -1;   // without tiling: the position lies outside the composite, the pixel stays
constexpr int kTapOrigin = -2;    // with tiling: a position that is not finite reads texel (0, 0)

struct CompositeContext : MP_WorkContext {
    const MP_SPEffectParams* params;
    int k;
    int X0, X1;
    const int* columns;
    const int* rows;
    const int* table;
    std::uint32_t S;          // 14-bit intensity
    const ColumnTap* taps;    // [X0, X1) from index 0; null: every pixel fetches on its own
    const std::uint16_t* curve;   // the table's entries (all within 0..65535) in half the space, with the taps
    const unsigned short* copyFrom;   // pSource when each row of the window is first copied from it, else null
    // The elements [spanLo, spanHi) of a composite row that the taps read, and per band a row of that many
    // words for their vertical step; null: each pixel takes the vertical step itself.
    int spanLo, spanHi;
    unsigned short* vertical;
};

// The window's part of row y from pSource, when the call copies it.
void copyRow(const CompositeContext& c, int y)
{
    if (!c.copyFrom)
        return;
    const std::size_t at = (std::size_t(y) * std::size_t(c.width) + std::size_t(c.X0)) * 3;
    std::memcpy(c.params->pDest + at, c.copyFrom + at, std::size_t(c.X1 - c.X0) * 3 * sizeof(unsigned short));
}

std::atomic<bool> g_plainForms{false};
std::atomic<bool> g_earlierForms{false};

CompositeTableContext g_tableCtx{};
CompositeContext g_compositeCtx{};

// The last curve built, for its exponent: every stroke's recalculation builds the same curve again, at the cost
// of 65536 powers. Its narrow copy (all entries fit 16 bits, or the cache is not valid) serves the blend when the
// shared table still holds exactly this curve; the pick tool may have written the table since.
struct CurveCache {
    bool valid = false;
    std::uint32_t exponentBits = 0;
    int entries[MP_SP_TABLE_ENTRIES];
    std::uint16_t narrow[MP_SP_TABLE_ENTRIES];
};
CurveCache g_curveCache;

std::uint32_t bitsOf(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    return bits;
}

// Whether the shared table holds the cached curve, whose narrow copy can then be read.
bool sharedTableHoldsCachedCurve()
{
    return g_curveCache.valid &&
           std::memcmp(MP_SPSharedTable(), g_curveCache.entries, sizeof(g_curveCache.entries)) == 0;
}

// Where composite k is read for output pixel (x, y), in composite pixels.
struct Geometry {
    float sx, sy, hx, hy;
    float invW, H, Wm, Hm;

    Geometry(const MP_SPEffectParams& p, int k)
    {
        const float z = std::pow(p.fComZoom[k], 5.0f);
        const float q = 1.0f / z;
        const float a = MP_SPCompositeAspect(&p, k);
        sx = q * a;
        sy = q / a;
        hx = 0.5f * sx * p.fComScrollH[k];
        hy = 0.5f * sy * p.fComScrollV[k];
        invW = 1.0f / static_cast<float>(p.iWidth);
        H = static_cast<float>(p.iHeight);
        Wm = static_cast<float>(p.iMaskWidth);
        Hm = static_cast<float>(p.iMaskHeight);
    }
    float row(int y) const { return Hm * (0.5f + sy * (static_cast<float>(y) / H - 0.5f) - hy); }
    float column(int x) const { return Wm * (0.5f + sx * (static_cast<float>(x) * invW - 0.5f) - hx); }
    // Written so that a position that is not a number also counts as outside.
    bool rowInside(float fy) const { return fy >= 0.0f && fy <= Hm - 1.0f; }
    bool columnInside(float fx) const { return fx >= 0.0f && fx <= Wm - 1.0f; }
};

// Runs `blend(pixel, curved composite channels, w)` for every painted pixel of the band whose composite
// position exists (always with tiling, inside the composite without).
template <class Blend>
void compositeRows(TaskFuncParams t, Blend blend)
{
    const auto& c = *static_cast<const CompositeContext*>(t.context);
    const MP_SPEffectParams& p = *c.params;
    const Geometry g(p, c.k);
    const bool tiling = p.bComTiling[c.k] != 0;
    const unsigned short* mask = p.pComMask[c.k];
    const unsigned short* image = p.pComImage[c.k];
    const std::size_t maskStride = std::size_t(p.iMaskWidth);
    for (int y = t.start; y < t.end; ++y) {
        copyRow(c, y);
        const float fy = g.row(y);
        const bool rowInside = g.rowInside(fy);
        if (!tiling && !rowInside)
            continue;
        const unsigned short* maskRow = mask + std::size_t(c.rows[y]) * maskStride;
        unsigned short* row = p.pDest + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = c.X0; x < c.X1; ++x) {
            const std::uint32_t m = maskRow[c.columns[x]];
            if (m == 0)
                continue;
            const float fx = g.column(x);
            int fetched[3];
            if (tiling) {
                MP_tex2D16intBilinearSeemlessRGB(fx, fy, p.iMaskWidth, p.iMaskHeight, image, &fetched[0],
                                                 &fetched[1], &fetched[2]);
            } else {
                if (!g.columnInside(fx))
                    continue;
                MP_tex2D16intBilinearRGB(fx, fy, p.iMaskWidth, p.iMaskHeight, image, &fetched[0], &fetched[1],
                                         &fetched[2]);
            }
            std::uint32_t curved[3];
            for (int ch = 0; ch < 3; ++ch)
                curved[ch] = std::uint32_t(c.table[fetched[ch] & 0xFFFF]);
            blend(row + std::size_t(x) * 3, curved, (m * c.S) >> 16);
        }
    }
}

// One axis of a fetch as the engine's sampling reads it (sampling.h): indices and the 14-bit weight.
struct Tap {
    int i0, i1, w;
};

// Clamped reading of a position known to lie in [0, size - 1]: there the floor is the truncation.
Tap insideTap(float v, int size)
{
    const int i0 = static_cast<int>(v);
    return {i0, i0 + 1 < size ? i0 + 1 : size - 1, static_cast<int>((v - static_cast<float>(i0)) * 16384.0f)};
}

// Seamless reading of a finite position: wrapped into [0, size) by a floating-point remainder.
Tap wrapTap(float v, int size)
{
    const float s = static_cast<float>(size);
    float r = std::fmod(v, s);
    if (r < 0.0f) r += s;
    if (r >= s) r -= s;
    int i0 = static_cast<int>(r);
    if (i0 >= size) i0 = size - 1;
    return {i0, i0 + 1 == size ? 0 : i0 + 1, static_cast<int>((r - static_cast<float>(i0)) * 16384.0f)};
}

void fillColumnTaps(const MP_SPEffectParams& p, int k, int X0, int X1, const int* columns, ColumnTap* taps)
{
    const Geometry g(p, k);
    const bool tiling = p.bComTiling[k] != 0;
    for (int x = X0; x < X1; ++x) {
        ColumnTap& tap = taps[x - X0];
        tap = {columns[x], 0, 0, kTapOutside};
        const float fx = g.column(x);
        Tap t{};
        if (tiling) {
            if (!std::isfinite(fx)) {
                tap.w = kTapOrigin;
                continue;
            }
            t = wrapTap(fx, p.iMaskWidth);
        } else {
            if (!g.columnInside(fx))
                continue;
            t = insideTap(fx, p.iMaskWidth);
        }
        tap.at0 = t.i0 * 3;
        tap.at1 = t.i1 * 3;
        tap.w = t.w;
    }
}

// The bilinear fetch of sampling.h (vertical step first, both in 14-bit fixed point) on two composite rows.
inline void fetchTap(const unsigned short* row0, const unsigned short* row1, std::uint32_t wy, const ColumnTap& tap,
                     std::uint32_t* out)
{
    const std::uint32_t wx = std::uint32_t(tap.w);
    for (int ch = 0; ch < 3; ++ch) {
        const std::uint32_t left = (row0[tap.at0 + ch] * (16384u - wy) + row1[tap.at0 + ch] * wy) >> 14;
        const std::uint32_t right = (row0[tap.at1 + ch] * (16384u - wy) + row1[tap.at1 + ch] * wy) >> 14;
        out[ch] = (left * (16384u - wx) + right * wx) >> 14;
    }
}

// The vertical step of the fetch, (a (16384 - wy) + b wy) >> 14, for `count` elements of two rows. The
// products are formed from 16-bit halves and the sums stay below 2^30, so every form gives the same words.
void verticalStepPlain(const unsigned short* a, const unsigned short* b, std::uint32_t wy, unsigned short* out,
                       int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<unsigned short>((a[i] * (16384u - wy) + b[i] * wy) >> 14);
}

// 32-bit lanes known to hold 0..65535, packed to words without SSE4.1: shifted into the signed range and back.
inline __m128i packWords(__m128i lo, __m128i hi)
{
    const __m128i bias32 = _mm_set1_epi32(32768);
    const __m128i bias16 = _mm_set1_epi16(static_cast<short>(0x8000));
    return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(lo, bias32), _mm_sub_epi32(hi, bias32)), bias16);
}

void verticalStepSse2(const unsigned short* a, const unsigned short* b, std::uint32_t wy, unsigned short* out,
                      int count)
{
    const __m128i wa = _mm_set1_epi16(static_cast<short>(16384u - wy));
    const __m128i wb = _mm_set1_epi16(static_cast<short>(wy));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i alo = _mm_mullo_epi16(va, wa), ahi = _mm_mulhi_epu16(va, wa);
        const __m128i blo = _mm_mullo_epi16(vb, wb), bhi = _mm_mulhi_epu16(vb, wb);
        const __m128i lo = _mm_srli_epi32(
            _mm_add_epi32(_mm_unpacklo_epi16(alo, ahi), _mm_unpacklo_epi16(blo, bhi)), 14);
        const __m128i hi = _mm_srli_epi32(
            _mm_add_epi32(_mm_unpackhi_epi16(alo, ahi), _mm_unpackhi_epi16(blo, bhi)), 14);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packWords(lo, hi));
    }
    verticalStepPlain(a + i, b + i, wy, out + i, count - i);
}

__attribute__((target("avx2"))) void verticalStepAvx2(const unsigned short* a, const unsigned short* b,
                                                      std::uint32_t wy, unsigned short* out, int count)
{
    const __m256i wa = _mm256_set1_epi16(static_cast<short>(16384u - wy));
    const __m256i wb = _mm256_set1_epi16(static_cast<short>(wy));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i alo = _mm256_mullo_epi16(va, wa), ahi = _mm256_mulhi_epu16(va, wa);
        const __m256i blo = _mm256_mullo_epi16(vb, wb), bhi = _mm256_mulhi_epu16(vb, wb);
        // Unpacking and packing both work within each 128-bit half, so the words come back in their order.
        const __m256i lo = _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_unpacklo_epi16(alo, ahi), _mm256_unpacklo_epi16(blo, bhi)), 14);
        const __m256i hi = _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_unpackhi_epi16(alo, ahi), _mm256_unpackhi_epi16(blo, bhi)), 14);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi32(lo, hi));
    }
    verticalStepPlain(a + i, b + i, wy, out + i, count - i);
}

using VerticalStep = void (*)(const unsigned short*, const unsigned short*, std::uint32_t, unsigned short*, int);

VerticalStep verticalStepForLevel()
{
    return MP_GetVectorLevel() >= MP_VectorAvx2 ? verticalStepAvx2 : verticalStepSse2;
}

// compositeRows with the columns' taps worked out beforehand and the fetch inline: the same positions,
// indices, weights and integer steps, so the same bytes.
template <class Blend>
void compositeRowsTapped(TaskFuncParams t, Blend blend)
{
    const auto& c = *static_cast<const CompositeContext*>(t.context);
    const MP_SPEffectParams& p = *c.params;
    const Geometry g(p, c.k);
    const bool tiling = p.bComTiling[c.k] != 0;
    const unsigned short* mask = p.pComMask[c.k];
    const unsigned short* image = p.pComImage[c.k];
    const std::size_t maskStride = std::size_t(p.iMaskWidth);
    const std::size_t imageStride = maskStride * 3;
    const int count = c.X1 - c.X0;
    const int span = c.spanHi - c.spanLo;
    unsigned short* vertical = c.vertical ? c.vertical + std::size_t(t.index) * std::size_t(span) : nullptr;
    const VerticalStep verticalStep = verticalStepForLevel();
    for (int y = t.start; y < t.end; ++y) {
        copyRow(c, y);   // still in the cache when the pixels are blended below
        const float fy = g.row(y);
        Tap ty{0, 0, 0};
        bool rowOrigin = false;
        if (tiling) {
            if (std::isfinite(fy))
                ty = wrapTap(fy, p.iMaskHeight);
            else
                rowOrigin = true;
        } else {
            if (!g.rowInside(fy))
                continue;
            ty = insideTap(fy, p.iMaskHeight);
        }
        const unsigned short* maskRow = mask + std::size_t(c.rows[y]) * maskStride;
        unsigned short* px = p.pDest + (std::size_t(y) * std::size_t(c.width) + std::size_t(c.X0)) * 3;
        const unsigned short* row0 = image + std::size_t(ty.i0) * imageStride;
        const unsigned short* row1 = image + std::size_t(ty.i1) * imageStride;
        const std::uint32_t wy = std::uint32_t(ty.w);
        if (vertical && !rowOrigin) {
            // The vertical step once per element of the row, then the horizontal one per pixel.
            verticalStep(row0 + c.spanLo, row1 + c.spanLo, wy, vertical, span);
            const unsigned short* v = vertical - c.spanLo;
            for (int i = 0; i < count; ++i, px += 3) {
                const ColumnTap& tap = c.taps[i];
                const std::uint32_t m = maskRow[tap.mask];
                if (m == 0 || tap.w == kTapOutside)
                    continue;
                // Channels written out: the per-pixel work is a few dozen instructions, and a loop over three
                // channels kept them in memory.
                if (tap.w == kTapOrigin) {
                    const std::uint32_t curved[3] = {c.curve[image[0]], c.curve[image[1]], c.curve[image[2]]};
                    blend(px, curved, (m * c.S) >> 16);
                    continue;
                }
                const std::uint32_t wx = std::uint32_t(tap.w), wl = 16384u - wx;
                const unsigned short* left = v + tap.at0;
                const unsigned short* right = v + tap.at1;
                const std::uint32_t curved[3] = {c.curve[(left[0] * wl + right[0] * wx) >> 14],
                                                 c.curve[(left[1] * wl + right[1] * wx) >> 14],
                                                 c.curve[(left[2] * wl + right[2] * wx) >> 14]};
                blend(px, curved, (m * c.S) >> 16);
            }
            continue;
        }
        for (int i = 0; i < count; ++i, px += 3) {
            const ColumnTap& tap = c.taps[i];
            const std::uint32_t m = maskRow[tap.mask];
            if (m == 0 || tap.w == kTapOutside)
                continue;
            std::uint32_t fetched[3];
            if (rowOrigin || tap.w == kTapOrigin) {
                for (int ch = 0; ch < 3; ++ch)
                    fetched[ch] = image[ch];
            } else {
                fetchTap(row0, row1, wy, tap, fetched);
            }
            // Three lookups at random places per pixel: the narrow copy keeps more of the table in the cache.
            std::uint32_t curved[3];
            for (int ch = 0; ch < 3; ++ch)
                curved[ch] = c.curve[fetched[ch]];
            blend(px, curved, (m * c.S) >> 16);
        }
    }
}

template <class Blend>
void runCompositeRows(TaskFuncParams t, Blend blend)
{
    if (static_cast<const CompositeContext*>(t.context)->taps)
        compositeRowsTapped(t, blend);
    else
        compositeRows(t, blend);
}

}   // namespace

void MP_SPTestUsePlainForms(bool plain) { g_plainForms.store(plain, std::memory_order_relaxed); }
bool MP_SPTestPlainForms() { return g_plainForms.load(std::memory_order_relaxed); }
void MP_SPTestUseEarlierTunedForms(bool earlier) { g_earlierForms.store(earlier, std::memory_order_relaxed); }
bool MP_SPTestEarlierTunedForms() { return g_earlierForms.load(std::memory_order_relaxed); }

float MP_SPCompositeAspect(const MP_SPEffectParams* params, int k)
{
    const MP_SPEffectParams& p = *params;
    if (p.bComAutoAspect[k] == 1) {
        const auto atLeastOne = [](int v) { return static_cast<float>(v < 1 ? 1 : v); };
        const float mask = atLeastOne(p.iMaskWidth) / atLeastOne(p.iMaskHeight);
        const float loaded = atLeastOne(p.iComOriginalWidth[k]) / atLeastOne(p.iComOriginalHeight[k]);
        return std::sqrt(mask / loaded);
    }
    const float a = p.fComAspect[k];
    if (a > 1.0f)
        return a * a;
    if (a < 1.0f)
        return std::sqrt(a);
    return a;
}

void MP_MT_CalcSPCompositeTableSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const CompositeTableContext*>(t.context);
    for (int a = t.start; a < t.end; ++a) {
        const float v = std::pow(static_cast<float>(a) / 65535.0f, c.exponent) * 65535.0f;
        // Comparisons that send a NaN to 0 and keep infinities from the conversion.
        c.table[a] = v >= 65535.0f ? 65535 : (v > 0.0f ? static_cast<int>(v) : 0);
    }
}

void MP_CalcSPCompositeTable(const MP_SPEffectParams* params, int k)
{
    if (!params || k < 0 || k >= MP_SP_COMPOSITE_COUNT)
        return;
    const float b = 2.0f - params->fComLuminance[k];
    g_tableCtx.exponent = b > 1.0f ? b * b : (b - 1.0f) * 0.75f + 1.0f;
    g_tableCtx.table = MP_SPSharedTable();
    const std::uint32_t bits = bitsOf(g_tableCtx.exponent);
    if (g_curveCache.valid && g_curveCache.exponentBits == bits && !MP_SPTestEarlierTunedForms()) {
        std::memcpy(g_tableCtx.table, g_curveCache.entries, sizeof(g_curveCache.entries));
        return;
    }
    g_curveCache.valid = false;
    TaskFuncParams block{};
    block.context = &g_tableCtx;
    for (const MP_Band& band : MP_TableBandPlan(MP_SP_TABLE_ENTRIES, MP_FrameThreadCount())) {
        if (band.end <= band.start)
            continue;
        block.start = band.start;
        block.end = band.end;
        block.index = band.index;
        MP_MT_StartTask(MP_MT_CalcSPCompositeTableSlice, block);
    }
    MP_MT_WaitForTasks();
    if (MP_UI_GetAbort())
        return;   // bands may have been skipped: the table is not the whole curve
    bool narrow = true;
    for (int a = 0; a < MP_SP_TABLE_ENTRIES; ++a) {
        const int v = g_tableCtx.table[a];
        g_curveCache.entries[a] = v;
        narrow = narrow && v >= 0 && v <= 65535;
        g_curveCache.narrow[a] = static_cast<std::uint16_t>(v);
    }
    g_curveCache.exponentBits = bits;
    g_curveCache.valid = narrow;
}

void MP_MT_CalcSPCompositeSlice(TaskFuncParams t)
{
    runCompositeRows(t, [](unsigned short* px, const std::uint32_t* curved, std::uint32_t w) {
        const std::uint32_t keep = 16383u - w;
        px[0] = static_cast<unsigned short>((curved[0] * w + keep * px[0]) >> 14);
        px[1] = static_cast<unsigned short>((curved[1] * w + keep * px[1]) >> 14);
        px[2] = static_cast<unsigned short>((curved[2] * w + keep * px[2]) >> 14);
    });
}

void MP_MT_CalcSPCompositeLayerSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const CompositeContext*>(t.context);
    const int method = c.params->iComLayerFX[c.k];
    runCompositeRows(t, [method](unsigned short* px, const std::uint32_t* curved, std::uint32_t w) {
        const MP_Color3f base{px[0] / 65535.0f, px[1] / 65535.0f, px[2] / 65535.0f};
        const MP_Color3f blend{curved[0] / 65535.0f, curved[1] / 65535.0f, curved[2] / 65535.0f};
        const MP_Color3f res = MP_calcLayerMethod(base, blend, method);
        const float resChannels[3] = {res.r, res.g, res.b};
        const float baseChannels[3] = {base.r, base.g, base.b};
        for (int ch = 0; ch < 3; ++ch) {
            const float r = resChannels[ch];
            const float clamped = r > 0.0f ? (r < 1.0f ? r : 1.0f) : 0.0f;   // NaN counts as 0
            const auto top = std::uint32_t(static_cast<int>(clamped * 65535.0f));
            const auto under = std::uint32_t(static_cast<int>(baseChannels[ch] * 65535.0f));
            px[ch] = static_cast<unsigned short>((top * w + under * (16383u - w)) >> 14);
        }
    });
}

namespace {

// Copies the window from pSource to pDest on this thread, for a call that copies but does not blend.
void copyWindowRows(const MP_SPEffectParams& p, int X0, int Y0, int X1, int Y1)
{
    for (int y = Y0; y < Y1; ++y) {
        const std::size_t at = (std::size_t(y) * std::size_t(p.iWidth) + std::size_t(X0)) * 3;
        std::memcpy(p.pDest + at, p.pSource + at, std::size_t(X1 - X0) * 3 * sizeof(unsigned short));
    }
}

void calcComposite(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1, const int* columns,
                   const int* rows, bool copySource)
{
    if (!params || !params->pDest || (copySource && !params->pSource) || X1 <= X0 || Y1 <= Y0)
        return;
    const bool blends = k >= 0 && k < MP_SP_COMPOSITE_COUNT && params->pComMask[k] && params->pComImage[k] &&
                        columns && rows && MP_SPEffectiveIntensity(params->fComIntensity[k]) > 0.0f;
    if (!blends) {
        if (copySource)
            copyWindowRows(*params, X0, Y0, X1, Y1);
        return;
    }
    const float intensity = MP_SPEffectiveIntensity(params->fComIntensity[k]);
    g_compositeCtx.width = params->iWidth;
    g_compositeCtx.height = params->iHeight;
    g_compositeCtx.params = params;
    g_compositeCtx.k = k;
    g_compositeCtx.X0 = X0;
    g_compositeCtx.X1 = X1;
    g_compositeCtx.columns = columns;
    g_compositeCtx.rows = rows;
    g_compositeCtx.table = MP_SPSharedTable();
    g_compositeCtx.S = static_cast<std::uint32_t>(static_cast<int>(intensity * 16384.0f));
    const MP_SliceWorker worker =
        params->iComLayerFX[k] <= 0 ? MP_MT_CalcSPCompositeSlice : MP_MT_CalcSPCompositeLayerSlice;
    // The column taps need indices times 3 in an int; without their block every pixel fetches on its own,
    // with the same result.
    const bool tappable =
        !MP_SPTestPlainForms() && params->iMaskWidth <= (1 << 24) && params->iMaskHeight <= (1 << 24);
    const std::size_t tapBytes = std::size_t(X1 - X0) * sizeof(ColumnTap);
    const bool cachedCurve = tappable && !MP_SPTestEarlierTunedForms() && sharedTableHoldsCachedCurve();
    auto* taps = tappable ? static_cast<ColumnTap*>(MP_Malloc(tapBytes + (cachedCurve ? 0 : MP_SP_TABLE_ENTRIES * 2)))
                          : nullptr;
    const std::uint16_t* curve = nullptr;
    if (taps && cachedCurve) {
        curve = g_curveCache.narrow;
        fillColumnTaps(*params, k, X0, X1, columns, taps);
    } else if (taps) {
        // The shared table holds the curve when the pass built it just before; whatever else it holds (the
        // pick tool shares it) is read as it is, by the per-pixel form.
        auto* copy = reinterpret_cast<std::uint16_t*>(reinterpret_cast<unsigned char*>(taps) + tapBytes);
        const int* table = g_compositeCtx.table;
        bool narrow = true;
        for (int a = 0; a < MP_SP_TABLE_ENTRIES; ++a) {
            narrow = narrow && table[a] >= 0 && table[a] <= 65535;
            copy[a] = static_cast<std::uint16_t>(table[a]);
        }
        curve = copy;
        if (narrow) {
            fillColumnTaps(*params, k, X0, X1, columns, taps);
        } else {
            MP_Free(taps);
            taps = nullptr;
            curve = nullptr;
        }
    }
    g_compositeCtx.taps = taps;
    g_compositeCtx.curve = curve;
    g_compositeCtx.copyFrom = copySource ? params->pSource : nullptr;

    // The vertical step per element of the read span pays when the taps read most of it; a composite zoomed
    // far out reads few of its elements, and each pixel steps on its own.
    const std::vector<MP_Band> plan = MP_SimpleBandPlan(Y1 - Y0, MP_FrameThreadCount());
    unsigned short* vertical = nullptr;
    g_compositeCtx.spanLo = g_compositeCtx.spanHi = 0;
    if (taps && !MP_SPTestEarlierTunedForms()) {
        int lo = INT_MAX, hi = 0;
        for (int i = 0; i < X1 - X0; ++i) {
            if (taps[i].w < 0)
                continue;
            lo = std::min(lo, std::min(taps[i].at0, taps[i].at1));
            hi = std::max(hi, std::max(taps[i].at0, taps[i].at1) + 3);
        }
        if (hi > lo && std::size_t(hi - lo) <= std::size_t(X1 - X0) * 3 * 2) {
            int bands = 0;
            for (const MP_Band& band : plan)
                bands = std::max(bands, band.index + 1);
            vertical = static_cast<unsigned short*>(
                MP_Malloc(std::size_t(bands) * std::size_t(hi - lo) * sizeof(unsigned short)));
            if (vertical) {
                g_compositeCtx.spanLo = lo;
                g_compositeCtx.spanHi = hi;
            }
        }
    }
    g_compositeCtx.vertical = vertical;

    TaskFuncParams block{};
    block.context = &g_compositeCtx;
    for (const MP_Band& band : plan) {
        if (band.end <= band.start)
            continue;
        block.start = Y0 + band.start;
        block.end = Y0 + band.end;
        block.index = band.index;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
    g_compositeCtx.taps = nullptr;
    g_compositeCtx.copyFrom = nullptr;
    g_compositeCtx.vertical = nullptr;
    MP_Free(vertical);
    MP_Free(taps);
}

}   // namespace

void MP_CalcSPComposite(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1, const int* columns,
                        const int* rows)
{
    calcComposite(params, k, X0, Y0, X1, Y1, columns, rows, false);
}

void MP_CalcSPCompositeOverSource(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1,
                                  const int* columns, const int* rows)
{
    calcComposite(params, k, X0, Y0, X1, Y1, columns, rows, true);
}
