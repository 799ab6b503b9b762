#include "sp_erode.h"

#include "log.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include "driver_frame.h"
#include "vector_level.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <immintrin.h>

namespace {

struct ErodeContext : MP_WorkContext {
    unsigned short* mask;
    // Per band four rows: the original rows just above and just below the band (saved before the bands start,
    // since the neighbouring bands overwrite them) and two line buffers holding the band's own original rows.
    unsigned short* lines;
    bool grow;   // dilate: the brighter neighbours pull the value up
};

ErodeContext g_erodeCtx{};

// The weighted mean at column x of the middle row; the neighbour columns are given, so the border columns
// pass their clamped ones. Erode weighs only darker neighbours, dilate only brighter ones.
template <bool Grow>
inline unsigned short weighMean(const unsigned short* const rows[3], int left, int x, int right)
{
    const std::uint32_t centre = rows[1][x];
    std::uint32_t sum = centre, weights = 1;
    const auto take = [&](std::uint32_t n, std::uint32_t weight) {
        const std::uint32_t selected = Grow ? (n > centre) : (n < centre);
        sum += selected * weight * n;
        weights += selected * weight;
    };
    take(rows[0][x], 16);
    take(rows[2][x], 16);
    take(rows[1][left], 16);
    take(rows[1][right], 16);
    take(rows[0][left], 8);
    take(rows[0][right], 8);
    take(rows[2][left], 8);
    take(rows[2][right], 8);
    return static_cast<unsigned short>(sum / weights);
}

// The vector forms below divide in single precision: the sum is below 97 * 65536 < 2^24 and the weight at most
// 97, so both are exact floats, and a quotient that is not whole lies at least 1/97 from the next whole number,
// far more than the half unit (1/512 below 65536) by which the rounded quotient can move: truncating it gives
// the integer quotient.

// Eight interior columns x .. x + 7 in SSE2 lanes (every x86-64). Unsigned comparisons by flipping the sign bit.
template <bool Grow>
inline void weighEight(const unsigned short* const rows[3], int x, unsigned short* out)
{
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i zero = _mm_setzero_si128();
    const auto load = [](const unsigned short* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i centre = load(rows[1] + x);
    const __m128i centreFlipped = _mm_xor_si128(centre, flip);
    __m128i sumLo = _mm_unpacklo_epi16(centre, zero), sumHi = _mm_unpackhi_epi16(centre, zero);
    __m128i weights = _mm_set1_epi16(1);
    const auto take = [&](const unsigned short* p, int shift, short weight) {
        const __m128i n = load(p);
        const __m128i nFlipped = _mm_xor_si128(n, flip);
        const __m128i selected =
            Grow ? _mm_cmpgt_epi16(nFlipped, centreFlipped) : _mm_cmpgt_epi16(centreFlipped, nFlipped);
        const __m128i kept = _mm_and_si128(n, selected);
        sumLo = _mm_add_epi32(sumLo, _mm_slli_epi32(_mm_unpacklo_epi16(kept, zero), shift));
        sumHi = _mm_add_epi32(sumHi, _mm_slli_epi32(_mm_unpackhi_epi16(kept, zero), shift));
        weights = _mm_add_epi16(weights, _mm_and_si128(selected, _mm_set1_epi16(weight)));
    };
    take(rows[0] + x, 4, 16);
    take(rows[2] + x, 4, 16);
    take(rows[1] + x - 1, 4, 16);
    take(rows[1] + x + 1, 4, 16);
    take(rows[0] + x - 1, 3, 8);
    take(rows[0] + x + 1, 3, 8);
    take(rows[2] + x - 1, 3, 8);
    take(rows[2] + x + 1, 3, 8);
    const __m128i lo = _mm_cvttps_epi32(
        _mm_div_ps(_mm_cvtepi32_ps(sumLo), _mm_cvtepi32_ps(_mm_unpacklo_epi16(weights, zero))));
    const __m128i hi = _mm_cvttps_epi32(
        _mm_div_ps(_mm_cvtepi32_ps(sumHi), _mm_cvtepi32_ps(_mm_unpackhi_epi16(weights, zero))));
    // 0..65535 to 16 bits without SSE4.1's unsigned pack: shift into the signed range, pack, shift back.
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(lo, bias), _mm_sub_epi32(hi, bias));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_xor_si128(packed, flip));
}

// Sixteen interior columns x .. x + 15 in AVX2 lanes; the unpacks and the pack both work per 128-bit half, so
// the pack puts every column back in its place.
struct WideSums {
    __m256i lo, hi, weights;
};

template <bool Grow, int Shift, short Weight>
__attribute__((target("avx2"))) inline void takeWide(const unsigned short* p, __m256i centreFlipped, WideSums& s)
{
    const __m256i flip = _mm256_set1_epi16(short(0x8000));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i nFlipped = _mm256_xor_si256(n, flip);
    const __m256i selected =
        Grow ? _mm256_cmpgt_epi16(nFlipped, centreFlipped) : _mm256_cmpgt_epi16(centreFlipped, nFlipped);
    const __m256i kept = _mm256_and_si256(n, selected);
    s.lo = _mm256_add_epi32(s.lo, _mm256_slli_epi32(_mm256_unpacklo_epi16(kept, zero), Shift));
    s.hi = _mm256_add_epi32(s.hi, _mm256_slli_epi32(_mm256_unpackhi_epi16(kept, zero), Shift));
    s.weights = _mm256_add_epi16(s.weights, _mm256_and_si256(selected, _mm256_set1_epi16(Weight)));
}

template <bool Grow>
__attribute__((target("avx2"))) void weighSixteen(const unsigned short* const rows[3], int x, unsigned short* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i centre = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[1] + x));
    const __m256i centreFlipped = _mm256_xor_si256(centre, _mm256_set1_epi16(short(0x8000)));
    WideSums s{_mm256_unpacklo_epi16(centre, zero), _mm256_unpackhi_epi16(centre, zero), _mm256_set1_epi16(1)};
    takeWide<Grow, 4, 16>(rows[0] + x, centreFlipped, s);
    takeWide<Grow, 4, 16>(rows[2] + x, centreFlipped, s);
    takeWide<Grow, 4, 16>(rows[1] + x - 1, centreFlipped, s);
    takeWide<Grow, 4, 16>(rows[1] + x + 1, centreFlipped, s);
    takeWide<Grow, 3, 8>(rows[0] + x - 1, centreFlipped, s);
    takeWide<Grow, 3, 8>(rows[0] + x + 1, centreFlipped, s);
    takeWide<Grow, 3, 8>(rows[2] + x - 1, centreFlipped, s);
    takeWide<Grow, 3, 8>(rows[2] + x + 1, centreFlipped, s);
    const __m256i lo = _mm256_cvttps_epi32(
        _mm256_div_ps(_mm256_cvtepi32_ps(s.lo), _mm256_cvtepi32_ps(_mm256_unpacklo_epi16(s.weights, zero))));
    const __m256i hi = _mm256_cvttps_epi32(
        _mm256_div_ps(_mm256_cvtepi32_ps(s.hi), _mm256_cvtepi32_ps(_mm256_unpackhi_epi16(s.weights, zero))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi32(lo, hi));
}

template <bool Grow>
__attribute__((target("avx2"))) void weighWide(const unsigned short* const rows[3], int& x, int w,
                                               unsigned short* out)
{
    for (; x + 16 < w; x += 16) weighSixteen<Grow>(rows, x, out);
}

// One output row from its three original rows; out is none of them.
template <bool Grow>
void weighRow(const unsigned short* const rows[3], unsigned short* out, int w, bool wide)
{
    out[0] = weighMean<Grow>(rows, 0, 0, std::min(1, w - 1));
    int x = 1;
    if (wide)
        weighWide<Grow>(rows, x, w, out);
    for (; x + 8 < w; x += 8) weighEight<Grow>(rows, x, out);
    for (; x < w - 1; ++x) out[x] = weighMean<Grow>(rows, x - 1, x, x + 1);
    if (w > 1)
        out[w - 1] = weighMean<Grow>(rows, w - 2, w - 1, w - 1);
}

// A band in place: each row is first copied to a line buffer, so the row below still reads it as it was; the
// rows beyond the band's ends come from the copies taken before the bands started.
template <bool Grow>
void WeighSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const ErodeContext*>(t.context);
    const int w = c.width, h = c.height;
    const std::size_t rowBytes = std::size_t(w) * sizeof(unsigned short);
    unsigned short* const own = c.lines + std::size_t(t.index) * 4 * std::size_t(w);
    const unsigned short* const savedAbove = own;
    const unsigned short* const savedBelow = own + w;
    unsigned short* previous = own + 2 * std::size_t(w);
    unsigned short* current = own + 3 * std::size_t(w);
    const bool wide = MP_GetVectorLevel() >= MP_VectorAvx2;
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* row = c.mask + std::size_t(y) * w;
        std::memcpy(current, row, rowBytes);
        // Coordinates beyond the edges repeat the edge.
        const unsigned short* const rows[3] = {y == 0 ? current : (y == t.start ? savedAbove : previous), current,
                                               y + 1 == h ? current : (y + 1 == t.end ? savedBelow : row + w)};
        weighRow<Grow>(rows, row, w, wide);
        std::swap(previous, current);
    }
}

// n = thread count bands, band j (1..n) ending at trunc(j * height / n), at most height.
void runPass(int height)
{
    const int n = std::max(1, MP_FrameThreadCount());
    const int w = g_erodeCtx.width;
    const std::size_t rowBytes = std::size_t(w) * sizeof(unsigned short);
    TaskFuncParams block{};
    block.context = &g_erodeCtx;
    struct Band {
        int start, end;
    };
    std::vector<Band> bands;
    int start = 0;
    for (int j = 1; j <= n; ++j) {
        const long double endF = static_cast<long double>(float(j)) * float(height) / float(n);
        const int end = std::min(static_cast<int>(endF), height);
        bands.push_back({start, end});
        start = std::max(start, end);
    }
    // The rows next to each band as they are before any band writes.
    for (int j = 0; j < n; ++j) {
        const Band& b = bands[std::size_t(j)];
        if (b.end <= b.start)
            continue;
        unsigned short* own = g_erodeCtx.lines + std::size_t(j) * 4 * std::size_t(w);
        if (b.start > 0)
            std::memcpy(own, g_erodeCtx.mask + std::size_t(b.start - 1) * w, rowBytes);
        if (b.end < height)
            std::memcpy(own + w, g_erodeCtx.mask + std::size_t(b.end) * w, rowBytes);
    }
    for (int j = 0; j < n; ++j) {
        const Band& b = bands[std::size_t(j)];
        block.start = b.start;
        block.end = b.end;
        block.index = j;
        if (b.end > b.start)
            MP_MT_StartTask(g_erodeCtx.grow ? WeighSlice<true> : WeighSlice<false>, block);
    }
    MP_MT_WaitForTasks();
}

int run(int passes, int width, int height, unsigned short* mask, bool grow)
{
    // The size is checked first, but a null mask replaces its verdict.
    if (!mask)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_NORESOLUTION;
    const int bands = std::max(1, MP_FrameThreadCount());
    unsigned short* lines = MP_GetBuffer(std::uint64_t(bands) * 4 * std::uint64_t(width) * 2);
    if (!lines)
        return MP_OUTOFMEMORY;
    g_erodeCtx.width = width;
    g_erodeCtx.height = height;
    g_erodeCtx.grow = grow;
    g_erodeCtx.mask = mask;
    g_erodeCtx.lines = lines;
    for (int i = 0; i < passes; ++i) runPass(height);
    return MP_SUCCESS;
}

} // namespace

int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, unsigned short* mask)
{
    const double started = MP_GetTimestamp();
    const int result = run(passes, width, height, mask, false);
    if (MP_UI_GetLogOutput())
        LogPrintf("%11.4f ms MP_MT_CalcSPGrey16Erode \r\n", MP_GetElapsedMs(started));
    return result;
}

int MP_MT_CalcSPGrey16Dilate(int passes, int width, int height, unsigned short* mask)
{
    const double started = MP_GetTimestamp();
    const int result = run(passes, width, height, mask, true);
    if (MP_UI_GetLogOutput())
        LogPrintf("MP_MT_CalcSPGrey16Dilate: %11.4f ms \r\n", MP_GetElapsedMs(started));
    return result;
}
