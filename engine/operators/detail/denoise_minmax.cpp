/*
 * Runs the min-max denoise. The driver checks its input, turns row 0 into the strength s, takes
 * the scratch plane, prepares the geometry sets and fills the shared detail context and block. It
 * then runs three stages in order. The luminance pass writes the plane (maskBuffer), and the table
 * pass fills MP_CurveTable and MP_InvLumTable. The band passes read both tables and the plane and
 * scale each pixel of sourcePixels into imagePixels by the factor g m + (1 - m) of its 3 x 3
 * window.
 */
#include "denoise_minmax.h"

#include "minmax_window.h"

#include "common/log.h"
#include "dispatch.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace {

// Parameter rows this operator reads: 3 holds the geometry sets, 2 the layer method and opacity.
constexpr int kGeometryRow = 3;
constexpr int kComboRow = 2;

// The min-max ratio through the table: MP_InvLumTable[Lc] x sum.
inline float tableRatio(int lc, int sum)
{
    // Example: lc = 1000 with a window summing to 9000 gives 0.111111 x 9000 / 1000.001 ≈ 1.0, so
    // a centre equal to its window mean gives a ratio near 1.
    return MP_InvLumTable[lc] * float(sum);
}

}   // namespace

// Each call fills only [start, end) of both tables; row 1's even entries go to MP_calcSplineTable
// as the first six values, its odd entries as the next six.
void MP_MT_MinMaxTableSlice(TaskFuncParams t)
{
    const float* r = t.params->p[1];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
    // The slice range may run past the inverse table, so its loop stops at the table size. The
    // 0.001 keeps entry 0 finite: 0.111111 / 0.001 = 111.111.
    const int end = std::min(t.end, MP_INV_LUM_TABLE_SIZE);
    for (int i = t.start; i < end; ++i)
        MP_InvLumTable[i] = 0.111111f / (float(i) + 0.001f);   // 0.111111, not 1/9: the mean of nine over L
}

void MP_MT_DeNoiseMinMaxSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    const MP_MinMaxGain gain = MP_MinMaxGainFor(c.mmStrength);
    // A row goes in chunks of kChunk pixels: their windows first, then their factors four at a time in SSE2
    // lanes (part of every x86-64), then their samples eight at a time. Each lane makes exactly the scalar
    // operations of MinMaxGain and the factor, in the same order, each rounded alone; the store clamps to
    // 0 .. 65535 and truncates as MP_FrameStore16 does (a NaN product, which cannot arise, would give 0).
    constexpr int kChunk = 256;
    // Window data of one chunk, indexed by the pixel's place j in it: centre luminance, minimum,
    // maximum and nine-sample sum.
    alignas(16) int centre[kChunk], lo[kChunk], hi[kChunk], sum[kChunk];
    // Three factors per pixel; a group of four at j writes 12 floats from 3 j, so the last full
    // group (j + 4 <= 256) ends at 3 x 256.
    alignas(16) float spread[3 * kChunk + 8];
    const __m128 one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(65535.0f), s4 = _mm_set1_ps(gain.s4term);
    const __m128 e = _mm_set1_ps(gain.e), keep = _mm_set1_ps(1.0f - gain.e);
    const __m128 top = _mm_set1_ps(65535.0f), zero = _mm_setzero_ps();
    // Worked pack: 65535 - 32768 = 32767, packed as 0x7FFF, flips to 0xFFFF; 0 becomes -32768
    // (0x8000) and flips to 0.
    const __m128i bias = _mm_set1_epi32(32768), flip = _mm_set1_epi16(short(0x8000));
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        int from = 0;
        // Turns the window data of every j < count into factors in spread, then applies them to
        // the chunk's samples; the window stage must have filled the whole chunk first.
        auto finish = [&](int count) {
            int j = 0;
            for (; j + 4 <= count; j += 4) {
                const __m128i lc = _mm_load_si128(reinterpret_cast<const __m128i*>(centre + j));
                const __m128i lmin = _mm_load_si128(reinterpret_cast<const __m128i*>(lo + j));
                const __m128i lmax = _mm_load_si128(reinterpret_cast<const __m128i*>(hi + j));
                const __m128 range = _mm_cvtepi32_ps(_mm_sub_epi32(lmax, lmin));
                // Damping share cc. With cc = 1 the gain below is (1 - e) + e = 1, so a window
                // with a large range keeps its pixel; with cc = 0 it is (1 - e) + e r.
                const __m128 cc = _mm_min_ps(_mm_mul_ps(_mm_div_ps(range, scale), s4), one);
                const __m128 inv = _mm_setr_ps(MP_InvLumTable[centre[j]], MP_InvLumTable[centre[j + 1]],
                                               MP_InvLumTable[centre[j + 2]], MP_InvLumTable[centre[j + 3]]);
                const __m128 r = _mm_mul_ps(inv, _mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(sum + j))));
                __m128 g = _mm_add_ps(keep, _mm_mul_ps(e, _mm_add_ps(cc, _mm_mul_ps(r, _mm_sub_ps(one, cc)))));
                // Gain 1 for a black centre or a window without range.
                const __m128i plain = _mm_or_si128(_mm_cmpeq_epi32(lc, _mm_setzero_si128()),
                                                   _mm_xor_si128(_mm_cmpgt_epi32(lmax, lmin), _mm_set1_epi32(-1)));
                g = _mm_or_ps(_mm_and_ps(_mm_castsi128_ps(plain), one), _mm_andnot_ps(_mm_castsi128_ps(plain), g));
                const __m128 m = _mm_setr_ps(MP_CurveTable[centre[j]], MP_CurveTable[centre[j + 1]],
                                             MP_CurveTable[centre[j + 2]], MP_CurveTable[centre[j + 3]]);
                // m = 0 gives f = 1 (pixel unchanged), m = 1 gives f = g; m = 0.5 with g = 1.2
                // gives 1.1.
                const __m128 f = _mm_add_ps(_mm_mul_ps(g, m), _mm_sub_ps(one, m));
                // Each factor three times, once per sample of its pixel.
                _mm_store_ps(spread + 3 * j, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 0, 0, 0)));
                _mm_store_ps(spread + 3 * j + 4, _mm_shuffle_ps(f, f, _MM_SHUFFLE(2, 2, 1, 1)));
                _mm_store_ps(spread + 3 * j + 8, _mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 3, 3, 2)));
            }
            for (; j < count; ++j) {
                const float g = gain(centre[j], lo[j], hi[j], tableRatio(centre[j], sum[j]));
                const float m = MP_CurveTable[centre[j]];
                spread[3 * j] = spread[3 * j + 1] = spread[3 * j + 2] = g * m + (1.0f - m);
            }
            const unsigned short* src = c.sourcePixels + 3 * (row + std::size_t(from));
            unsigned short* dst = c.imagePixels + 3 * (row + std::size_t(from));
            const int samples = 3 * count;
            int k = 0;
            // Eight samples per step: the low four times spread[k .. k + 3], the high four times
            // spread[k + 4 .. k + 7]. Samples stay in 16-bit units, hence the clamp at 65535.
            for (; k + 8 <= samples; k += 8) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
                const __m128 a = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(v, _mm_setzero_si128())),
                                            _mm_load_ps(spread + k));
                const __m128 b = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(v, _mm_setzero_si128())),
                                            _mm_load_ps(spread + k + 4));
                // max(x, 0) gives 0 for NaN as the second operand is returned then.
                const __m128i ia = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(a, zero), top));
                const __m128i ib = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(b, zero), top));
                // 0 .. 65535 moved into the signed range for the saturating pack, and back.
                const __m128i packed = _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(ia, bias), _mm_sub_epi32(ib, bias)), flip);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), packed);
            }
            for (; k < samples; ++k)
                dst[k] = MP_FrameStore16(float(src[k]) * spread[k]);   // clamped and truncated in 16-bit units
        };
        // The windows of a chunk: those of interior columns (the window and eight columns beyond inside the
        // row) eight at a time in SSE2 lanes, whose minimum and maximum are of signed 16-bit values (the
        // samples moved by 32768 into that range and back, which keeps their order); the rest as
        // MP_MinMaxWindowRow forms them, with clamped or wrapped columns.
        const int width = c.width;
        // Rows above the first and below the last repeat the edge row: at y = 0, r0 and r1 are
        // both row 0.
        const unsigned short* r0 = c.maskBuffer + std::size_t(std::max(y - 1, 0)) * width;
        const unsigned short* r1 = c.maskBuffer + std::size_t(y) * width;
        const unsigned short* r2 = c.maskBuffer + std::size_t(std::min(y + 1, c.height - 1)) * width;
        const bool panorama = c.panorama != 0;
        // At a border column without panorama the clamped neighbour counts again (x = 0 reads
        // columns 0, 0, 1), so the sum always holds nine samples to match the 0.111111 of the
        // table.
        auto scalarWindow = [&](int x, int j) {
            const int xl = x > 0 ? x - 1 : (panorama ? width - 1 : 0);
            const int xr = x + 1 < width ? x + 1 : (panorama ? 0 : width - 1);
            const int cols[3] = {xl, x, xr};
            int mn = 65535, mx = 0, total = 0;
            for (const int col : cols) {
                const int a = r0[col], b = r1[col], d = r2[col];
                mn = std::min(mn, std::min(a, std::min(b, d)));
                mx = std::max(mx, std::max(a, std::max(b, d)));
                total += a + b + d;
            }
            centre[j] = r1[x];
            lo[j] = mn;
            hi[j] = mx;
            sum[j] = total;
        };
        for (; from < width;) {
            const int count = std::min(kChunk, width - from);
            int j = 0;
            while (j < count) {
                const int x = from + j;
                // The vector path needs x - 1 >= 0, x + 9 <= width so the right load (x + 1 .. x +
                // 8) stays in the row, and eight free places in the chunk. With width 20, x = 11
                // qualifies, x = 12 goes scalar.
                if (x >= 1 && x + 9 <= width && j + 8 <= count) {
                    __m128i mn = _mm_set1_epi16(32767), mx = _mm_set1_epi16(-32768);
                    __m128i totalLow = _mm_setzero_si128(), totalHigh = _mm_setzero_si128();
                    for (const unsigned short* r : {r0, r1, r2})
                        for (int dx = -1; dx <= 1; ++dx) {
                            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + x + dx));
                            // SSE2 has signed 16-bit min and max only, hence the flip before them
                            // and again after the loop.
                            const __m128i shifted = _mm_xor_si128(v, flip);
                            mn = _mm_min_epi16(mn, shifted);
                            mx = _mm_max_epi16(mx, shifted);
                            // Sums in 32 bits: nine samples can reach 9 x 65535 = 589815.
                            totalLow = _mm_add_epi32(totalLow, _mm_unpacklo_epi16(v, _mm_setzero_si128()));
                            totalHigh = _mm_add_epi32(totalHigh, _mm_unpackhi_epi16(v, _mm_setzero_si128()));
                        }
                    mn = _mm_xor_si128(mn, flip);
                    mx = _mm_xor_si128(mx, flip);
                    const __m128i own = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x));
                    auto store = [&](int* to, __m128i low, __m128i high) {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j), low);
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j + 4), high);
                    };
                    store(centre, _mm_unpacklo_epi16(own, _mm_setzero_si128()), _mm_unpackhi_epi16(own, _mm_setzero_si128()));
                    store(lo, _mm_unpacklo_epi16(mn, _mm_setzero_si128()), _mm_unpackhi_epi16(mn, _mm_setzero_si128()));
                    store(hi, _mm_unpacklo_epi16(mx, _mm_setzero_si128()), _mm_unpackhi_epi16(mx, _mm_setzero_si128()));
                    store(sum, totalLow, totalHigh);
                    j += 8;
                } else {
                    scalarWindow(x, j);
                    ++j;
                }
            }
            finish(count);
            from += count;
        }
    }
}

// Scalar blend form: m (c0 g) + (1 - m) c0 is the plain factor g m + (1 - m) per channel, passed
// through MP_FrameBlendPixel with geometry row 3.
void MP_MT_DeNoiseMinMaxBlendSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    const MP_MinMaxGain gain = MP_MinMaxGainFor(c.mmStrength);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        MP_MinMaxWindowRow(c, y, [&](int x, int lc, int lmin, int lmax, int sum) {
            const float g = gain(lc, lmin, lmax, tableRatio(lc, sum));
            const float m = MP_CurveTable[lc];
            const float nm = 1.0f - m;
            const unsigned short* s = c.sourcePixels + 3 * (row + std::size_t(x));
            unsigned short* d = c.imagePixels + 3 * (row + std::size_t(x));
            MP_FrameBlendPixel(c, t.params, kGeometryRow, x, y, s, d, [&](MP_Color3f c0) {
                return MP_Color3f{m * (c0.r * g) + nm * c0.r, m * (c0.g * g) + nm * c0.g, m * (c0.b * g) + nm * c0.b};
            });
        });
    }
}

int MP_MT_calcPixelDeNoiseMinMax(int width, int height, unsigned short* src, unsigned short* dst,
                                 int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;   // nothing to do, nothing allocated
    // Strength example: p = 1 gives 0.99, p = 0.0625 gives 0.99 x 0.5 = 0.495, p = 0 gives 0.
    const float s = 0.99f * std::pow(params->p[0][0], 0.25f);

    unsigned short* plane = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    if (!plane) {
        if (MP_UI_GetLogOutput())
            LogPrintf("MP_calcPixelDeNoiseMinMax: no scratch buffer (%d)\n", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_calcGeometrySets(width, height, kGeometryRow, params);

    MP_DetailContext& c = MP_DetailCtx;
    MP_FrameSetImages(c, width, height, src, dst, plane);
    c.kernelRadius = 1;
    c.valueBuffer = nullptr;
    c.mmStrength = s;
    c.panorama = MP_UI_GetPanoramaMode() != 0;   // the 3 x 3 window wraps its columns by itself
    const TaskFuncParams block = MP_FrameBlock(&MP_DetailBlock, &c, params);

    // Order matters: the band passes read the plane, MP_CurveTable and MP_InvLumTable, which the
    // two passes before them fill.
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunTablePass(MP_MT_MinMaxTableSlice, block);
    // The worker choice follows MP_FrameSetLayerBlend's result alone; the test switch of
    // MP_DetailUseBlend is not read here.
    const bool blended = MP_FrameSetLayerBlend(&c, params, kComboRow);
    MP_FrameRunBandPasses(blended ? MP_MT_DeNoiseMinMaxBlendSlice : MP_MT_DeNoiseMinMaxSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterDeNoiseMinMaxDrivers()
{
    return MP_RegisterDriver("MP_calcPixelDeNoiseMinMax", MP_MT_calcPixelDeNoiseMinMax);
}
