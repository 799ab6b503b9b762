#pragma once

// The range-weighted window sums of neighbouring interior pixels of one row, side by side: four pixels in SSE2
// lanes, eight in AVX2 lanes. Every neighbour of a pixel's walk weighs kernel(ky, kx) x table[g(n) - g0], and
// each lane takes exactly the samples, products and additions of the one-pixel walk (MP_FrameWalkInterior) in the
// same order, each rounded alone (the engine builds without fused multiply-add), so a lane's sums are the
// one-pixel sums to the bit. The lanes only share the walk: the window rows and columns of interior pixels of
// one row are the same for all of them, which is what lets neighbouring pixels run together.

#include "chromatic_aberration.h"
#include "driver_frame.h"
#include "float_lanes.h"
#include "shared_tables.h"
#include "vector_level.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

// The sums of N pixels: the weights, the weighted grey samples (WithGrey) and the weighted colour samples of the
// source (WithColour), lane j for pixel x + j.
template <int N>
struct MP_LaneSums {
    float sw[N];
    float sg[N];
    float sc[3][N];
};

// The red, green and blue samples of the eight RGB48 pixels at p, each as eight 16-bit lanes: three loads
// and byte shuffles, reading exactly the 24 samples (no gathers, which are slow on many processors).
__attribute__((target("avx2"))) inline void MP_SplitChannels8(const unsigned short* p, __m128i& r, __m128i& g,
                                                               __m128i& b)
{
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    // Byte pairs of the wanted samples; -1 clears a lane another load fills.
    r = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v0, _mm_setr_epi8(0, 1, 6, 7, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)),
                                  _mm_shuffle_epi8(v1, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 3, 8, 9, 14, 15, -1, -1, -1, -1))),
                     _mm_shuffle_epi8(v2, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5, 10, 11)));
    g = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v0, _mm_setr_epi8(2, 3, 8, 9, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)),
                                  _mm_shuffle_epi8(v1, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 4, 5, 10, 11, -1, -1, -1, -1, -1, -1))),
                     _mm_shuffle_epi8(v2, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 6, 7, 12, 13)));
    b = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v0, _mm_setr_epi8(4, 5, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)),
                                  _mm_shuffle_epi8(v1, _mm_setr_epi8(-1, -1, -1, -1, 0, 1, 6, 7, 12, 13, -1, -1, -1, -1, -1, -1))),
                     _mm_shuffle_epi8(v2, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3, 8, 9, 14, 15)));
}

// The sums of the four interior pixels x .. x + 3 of row y with centre greys g0[0..3]; `table` is a range table
// read at its origin (MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN), grey the walk's luminance plane, rgb the
// source pixels (read only WithColour).
template <bool WithGrey, bool WithColour>
inline void MP_LaneSums4(const MP_FrameContext& c, const MP_Params* params, int x, int y, const int* g0,
                         const float* table, MP_LaneSums<4>& out)
{
    FloatLanes4 sw = {}, sg = {}, sr = {}, sgr = {}, sb = {};
    const float* weight[4];
    for (int j = 0; j < 4; ++j) weight[j] = table - g0[j];
    const std::size_t width = std::size_t(c.width);
    const int step = c.loopStep;
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, step, c.height, c.panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += step) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        const std::size_t at = std::size_t(y + ky) * width + std::size_t(x);
        const unsigned short* grey = c.maskBuffer + at;
        const unsigned short* rgb = WithColour ? c.sourcePixels + 3 * at : nullptr;
        for (int kx = -lx; kx <= lx; kx += step) {
            const float k = MP_KernelTableAt(ky, kx);
            FloatLanes4 dw, g;
            for (int j = 0; j < 4; ++j) {
                const int n = grey[kx + j];
                dw[j] = weight[j][n];
                g[j] = float(n);
            }
            const FloatLanes4 w = k * dw;
            sw += w;
            if constexpr (WithGrey)
                sg += w * g;
            if constexpr (WithColour) {
                const unsigned short* p = rgb + 3 * kx;
                const FloatLanes4 r = {float(p[0]), float(p[3]), float(p[6]), float(p[9])};
                const FloatLanes4 gc = {float(p[1]), float(p[4]), float(p[7]), float(p[10])};
                const FloatLanes4 b = {float(p[2]), float(p[5]), float(p[8]), float(p[11])};
                sr += w * r;
                sgr += w * gc;
                sb += w * b;
            }
        }
    }
    for (int j = 0; j < 4; ++j) {
        out.sw[j] = sw[j];
        out.sg[j] = sg[j];
        out.sc[0][j] = sr[j];
        out.sc[1][j] = sgr[j];
        out.sc[2][j] = sb[j];
    }
}

// The same sums for the eight interior pixels x .. x + 7 in AVX2 lanes. The range weight is formed in the lanes
// exactly as the range table's pass forms the entry it would read, 1 / (i x (1/65535) + offset) with i = d for
// d >= 0 and -d - 1 below (each step rounds as the scalar float operation does), cheaper than eight loads.
template <bool WithGrey, bool WithColour>
__attribute__((target("avx2"))) inline void MP_LaneSums8(const MP_FrameContext& c, const MP_Params* params, int x,
                                                         int y, const int* g0, float offset, MP_LaneSums<8>& out)
{
    const __m256 one = _mm256_set1_ps(1.0f), inv = _mm256_set1_ps(1.5259022e-05f), add = _mm256_set1_ps(offset);
    __m256 sw = _mm256_setzero_ps(), sg = _mm256_setzero_ps();
    __m256 sr = _mm256_setzero_ps(), sgr = _mm256_setzero_ps(), sb = _mm256_setzero_ps();
    const __m256i origin = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g0));
    const std::size_t width = std::size_t(c.width);
    const int step = c.loopStep;
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, step, c.height, c.panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += step) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        const std::size_t at = std::size_t(y + ky) * width + std::size_t(x);
        const unsigned short* grey = c.maskBuffer + at;
        const unsigned short* rgb = WithColour ? c.sourcePixels + 3 * at : nullptr;
        for (int kx = -lx; kx <= lx; kx += step) {
            const __m256 k = _mm256_set1_ps(MP_KernelTableAt(ky, kx));
            const __m256i n = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + kx)));
            const __m256i d = _mm256_sub_epi32(n, origin);
            const __m256i i = _mm256_xor_si256(d, _mm256_srai_epi32(d, 31));   // d >= 0 ? d : -d - 1
            const __m256 dw = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(i), inv), add));
            const __m256 w = _mm256_mul_ps(k, dw);
            sw = _mm256_add_ps(sw, w);
            if constexpr (WithGrey)
                sg = _mm256_add_ps(sg, _mm256_mul_ps(w, _mm256_cvtepi32_ps(n)));
            if constexpr (WithColour) {
                __m128i r16, g16, b16;
                MP_SplitChannels8(rgb + 3 * kx, r16, g16, b16);
                const __m256 r = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(r16));
                const __m256 gc = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(g16));
                const __m256 b = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(b16));
                sr = _mm256_add_ps(sr, _mm256_mul_ps(w, r));
                sgr = _mm256_add_ps(sgr, _mm256_mul_ps(w, gc));
                sb = _mm256_add_ps(sb, _mm256_mul_ps(w, b));
            }
        }
    }
    _mm256_storeu_ps(out.sw, sw);
    _mm256_storeu_ps(out.sg, sg);
    _mm256_storeu_ps(out.sc[0], sr);
    _mm256_storeu_ps(out.sc[1], sgr);
    _mm256_storeu_ps(out.sc[2], sb);
}

// Rows [start, end) split for a lane worker: pixel(i, x, y, interior) one at a time for the border columns
// [0, a) and [b, width) and for the interior pixels left over after the last whole group, group(i, x, y) for
// each group of N interior pixels from x (i = y x width + x, the pixel's index in a plane).
template <int N, class Group, class Pixel>
inline void MP_LaneRows(const MP_FrameContext& c, int start, int end, int a, int b, Group&& group, Pixel&& pixel)
{
    const int left = std::clamp(a, 0, c.width);
    const int right = std::clamp(std::max(a, b), left, c.width);
    for (int y = start; y < end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        int x = 0;
        for (; x < left; ++x) pixel(row + std::size_t(x), x, y, false);
        for (; x + N <= right; x += N) group(row + std::size_t(x), x, y);
        for (; x < right; ++x) pixel(row + std::size_t(x), x, y, true);
        for (; x < c.width; ++x) pixel(row + std::size_t(x), x, y, false);
    }
}

// The lane count the processor's vector level gives the sums: 8 with AVX2, else 4.
inline int MP_LaneCount()
{
    return MP_GetVectorLevel() >= MP_VectorAvx2 ? 8 : 4;
}

// The sums of N = 4 or 8 interior pixels from x, as MP_LaneSums4 and MP_LaneSums8 form them: `table` is the
// range table at its origin, `offset` the offset its pass formed it with.
template <bool WithGrey, bool WithColour>
inline void MP_LaneSumsOf(const MP_FrameContext& c, const MP_Params* params, int x, int y, const int* g0,
                          const float* table, float offset, MP_LaneSums<4>& out)
{
    (void)offset;
    MP_LaneSums4<WithGrey, WithColour>(c, params, x, y, g0, table, out);
}

template <bool WithGrey, bool WithColour>
inline void MP_LaneSumsOf(const MP_FrameContext& c, const MP_Params* params, int x, int y, const int* g0,
                          const float* table, float offset, MP_LaneSums<8>& out)
{
    (void)table;
    MP_LaneSums8<WithGrey, WithColour>(c, params, x, y, g0, offset, out);
}

// The slice's rows of a lane worker whose window reaches `reach` columns: the interior pixels N at a time, their
// sums side by side and then finish(i, x, y, g0, sums, j) pixel by pixel for lane j; the other pixels one at a
// time as pixel(i, x, y, interior). The centre greys g0 are read from the context's grey plane.
template <int N, bool WithGrey, bool WithColour, class Finish, class Pixel>
inline void MP_LaneSumRows(const MP_FrameContext& c, const TaskFuncParams& t, int reach, const float* table,
                           float offset, Finish&& finish, Pixel&& pixel)
{
    int a = 0, b = 0;
    MP_FrameInteriorColumns(c.width, reach, &a, &b);
    MP_LaneRows<N>(
        c, t.start, t.end, a, b,
        [&](std::size_t i, int x, int y) {
            int g0[N];
            for (int j = 0; j < N; ++j) g0[j] = c.maskBuffer[i + std::size_t(j)];
            MP_LaneSums<N> sums;
            MP_LaneSumsOf<WithGrey, WithColour>(c, t.params, x, y, g0, table, offset, sums);
            for (int j = 0; j < N; ++j) finish(i + std::size_t(j), x + j, y, g0[j], sums, j);
        },
        pixel);
}
