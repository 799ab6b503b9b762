#include "mask_helpers.h"

#include "blur_family.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "slice_workers.h"
#include "tonal_context.h"
#include "vector_level.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int kDetailTableBits = 19;
constexpr int kDetailTableSize = 1 << kDetailTableBits;   // 524,288
constexpr int kDetailTableMask = kDetailTableSize - 1;

// Lives for the process: a detail-mask call without a rebuild uses the table of the last build.
int g_detailTable[kDetailTableSize];
float g_detailExponent = 0.0f;
// The table is a function of its exponent alone: a build for the exponent of the last complete build
// would write the same entries, so it is skipped. Complete means every entry written (a cancelled run
// starts no task, and its table may be partly old); the tasks count the entries they wrote.
bool g_detailTableComplete = false;
std::uint32_t g_detailTableExponentBits = 0;
std::atomic<int> g_detailEntriesWritten{0};

// The stretch of a normalisation, value by value from its minimum: one division per value of the range
// instead of one per pixel. Empty when the pass divides per pixel.
std::vector<unsigned short> g_stretchTable;

// The shared luminance worker reads its fields at the shared-worker places, which the tonal context does
// not have: it gets a context of that layout of its own.
MP_SharedWorkerContext g_luminanceCtx{};

// More bands than rows would only add empty ones (and a count near INT_MAX would never end).
void runBands(MP_SliceWorker worker, int height, int count, MP_WorkContext* context = &MP_TonalCtx)
{
    MP_MaskRunBands(worker, height, std::clamp(count, 1, std::max(height, 1)), context);
}

void setSize(int width, int height)
{
    MP_TonalCtx.width = width;
    MP_TonalCtx.height = height;
}

inline std::size_t rowStart(int y, int width) { return std::size_t(y) * std::size_t(width); }

void BlendByMaskSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t p0 = rowStart(y, c.width);
        const unsigned short* m = c.maskIn + p0;
        const unsigned short* a = c.maskFirst + p0 * 3;
        unsigned short* b = c.maskImage + p0 * 3;
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t w = m[x] >> 2;
            const std::uint32_t iw = 16384 - w;
            for (int k = 0; k < 3; ++k)
                b[3 * x + k] = static_cast<unsigned short>((b[3 * x + k] * w + a[3 * x + k] * iw) >> 14);
        }
    }
}

void MinMaxSlice(TaskFuncParams t)
{
    auto& c = *static_cast<MP_TonalContext*>(t.context);
    int lo = 65535, hi = 0;
    // Eight values at a time in SSE2 lanes: its minimum and maximum are of signed 16-bit values, so the
    // values are moved by 32768 into that range and back (an order-keeping, exact shift).
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    __m128i vlo = _mm_set1_epi16(32767), vhi = _mm_set1_epi16(-32768);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* m = c.maskOut + rowStart(y, c.width);
        int x = 0;
        for (; x + 8 <= c.width; x += 8) {
            const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x)), flip);
            vlo = _mm_min_epi16(vlo, v);
            vhi = _mm_max_epi16(vhi, v);
        }
        for (; x < c.width; ++x) {
            lo = std::min<int>(lo, m[x]);
            hi = std::max<int>(hi, m[x]);
        }
    }
    alignas(16) unsigned short los[8], his[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(los), _mm_xor_si128(vlo, flip));
    _mm_store_si128(reinterpret_cast<__m128i*>(his), _mm_xor_si128(vhi, flip));
    for (int j = 0; j < 8; ++j) {
        lo = std::min<int>(lo, los[j]);
        hi = std::max<int>(hi, his[j]);
    }
    c.maskBandMin[t.index] = lo;   // each band its own slot
    c.maskBandMax[t.index] = hi;
}

// Integer division first, then times 4: the top value lands on 65532, not 65535.
inline unsigned short stretched(int value, std::int64_t lo, std::int64_t range)
{
    const std::int64_t v = (std::int64_t(value) - lo) * 16383 / range * 4;
    return static_cast<unsigned short>(std::clamp<std::int64_t>(v, 0, 65535));
}

void StretchSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const std::int64_t lo = c.maskFlag, range = c.maskRange;
    const unsigned short* table = g_stretchTable.empty() ? nullptr : g_stretchTable.data();
    const int last = int(g_stretchTable.size()) - 1;
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* m = c.maskOut + rowStart(y, c.width);
        if (!table) {
            for (int x = 0; x < c.width; ++x) m[x] = stretched(m[x], lo, range);
            continue;
        }
        for (int x = 0; x < c.width; ++x) {
            // Every value lies in the measured range; one outside it is formed as before.
            const int k = int(m[x]) - int(lo);
            m[x] = unsigned(k) <= unsigned(last) ? table[k] : stretched(m[x], lo, range);
        }
    }
}

void InvertSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* m = c.maskOut + rowStart(y, c.width);
        for (int x = 0; x < c.width; ++x)
            m[x] = static_cast<unsigned short>(65535 - m[x]);
    }
}

void OverlaySlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const std::uint32_t w = std::uint32_t(c.maskFlag), iw = 16384 - w;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t p0 = rowStart(y, c.width);
        const unsigned short* m = c.maskIn + p0;
        unsigned short* img = c.maskImage + p0 * 3;
        for (int x = 0; x < c.width; ++x) {
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = (w * m[x] + img[3 * x + k] * iw) >> 14;
                // Through the float sample scale on purpose: the display shows what the engine's
                // conversion makes of the value (often one level lower).
                img[3 * x + k] = MP_FloatToUShort(MP_UShortToFloat(static_cast<unsigned short>(v)));
            }
        }
    }
}

void MaskMinSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t p0 = rowStart(y, c.width);
        unsigned short* a = c.maskOut + p0;
        const unsigned short* b = c.maskIn + p0;
        for (int x = 0; x < c.width; ++x)
            a[x] = std::min(a[x], b[x]);
    }
}

// A float into 0..hi: NaN gives 0, the value is truncated. Parameters come from files unchecked.
inline int clampToInt(float v, int hi)
{
    if (!(v > 0.0f))
        return 0;
    return v < float(hi) ? int(v) : hi;
}

void DetailTableSlice(TaskFuncParams t)
{
    const double p = g_detailExponent;
    for (int i = t.start; i < t.end; ++i) {
        const float f = static_cast<float>(std::pow(double(i) / double(kDetailTableSize), p));
        // float times 65535 formed exactly, then truncated; an exponent from a strength outside 0..1 may
        // push a value beyond the range (or to infinity): the final value is limited to 65535 anyway.
        const double v = double(f) * 65535.0;
        g_detailTable[i] = !(v > 0.0) ? 0 : v < 65535.0 ? int(v) : 65535;
    }
    g_detailEntriesWritten.fetch_add(t.end - t.start);
}

// Weighted squared deviation from the mean over the 3 x 3 neighbourhood of column x, rows a (above),
// m (own), b (below); columns xl and xr are the left and right neighbours, -1 when outside the plane.
inline float localVariance(const unsigned short* a, const unsigned short* m, const unsigned short* b, int x, int xl,
                           int xr, bool interior)
{
    if (interior) {
        const float v[9] = {float(a[xl]), float(a[x]), float(a[xr]), float(m[xl]), float(m[x]),
                            float(m[xr]), float(b[xl]), float(b[x]), float(b[xr])};
        constexpr float w[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
        float sum = 0.0f;
        for (float s : v)
            sum += s;
        const float mean = sum * 0.11111111f;
        float acc = 0.0f;
        for (int k = 0; k < 9; ++k) {
            const float d = mean - v[k];
            acc += w[k] * (d * d);
        }
        return acc / (65535.0f * 65535.0f * 16.0f);
    }
    // Edge columns: only the neighbours present count, in the mean and in the weights.
    float v[9], w[9];
    int n = 0;
    const int cols[3] = {xl, x, xr};
    const float colWeight[3] = {1.0f, 2.0f, 1.0f};
    const unsigned short* rows[3] = {a, m, b};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            if (cols[k] < 0)
                continue;
            v[n] = float(rows[r][cols[k]]);
            w[n] = colWeight[k] * (r == 1 ? 2.0f : 1.0f);
            ++n;
        }
    }
    float sum = 0.0f, wsum = 0.0f;
    for (int k = 0; k < n; ++k) {
        sum += v[k];
        wsum += w[k];
    }
    const float mean = sum / float(n);
    float acc = 0.0f;
    for (int k = 0; k < n; ++k) {
        const float d = mean - v[k];
        acc += w[k] * (d * d);
    }
    return acc / (65535.0f * 65535.0f * wsum);
}

// localVariance of the four interior columns x .. x + 3 in SSE2 lanes (part of every x86-64): per lane the
// same values, the same sums in the same order and the same roundings as the scalar form, so each pixel's
// variance is the same float; four pixels' sums advance together instead of one after the other.
inline void localVariance4(const unsigned short* a, const unsigned short* m, const unsigned short* b, int x,
                           float* out)
{
    const __m128i zero = _mm_setzero_si128();
    auto four = [&](const unsigned short* p) {
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero));
    };
    const __m128 v[9] = {four(a + x - 1), four(a + x), four(a + x + 1), four(m + x - 1), four(m + x),
                         four(m + x + 1), four(b + x - 1), four(b + x), four(b + x + 1)};
    constexpr float w[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    __m128 sum = _mm_setzero_ps();
    for (const __m128& s : v)
        sum = _mm_add_ps(sum, s);
    const __m128 mean = _mm_mul_ps(sum, _mm_set1_ps(0.11111111f));
    __m128 acc = _mm_setzero_ps();
    for (int k = 0; k < 9; ++k) {
        const __m128 d = _mm_sub_ps(mean, v[k]);
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(w[k]), _mm_mul_ps(d, d)));
    }
    constexpr float kScale = 65535.0f * 65535.0f * 16.0f;   // the scalar form's divisor, formed alike
    _mm_storeu_ps(out, _mm_div_ps(acc, _mm_set1_ps(kScale)));
}

// The values of sixteen interior columns x .. x + 15 without an amount, in AVX-512 lanes where the processor
// has it: per lane the sums, products and roundings of localVariance in its order, then the index and the
// table entry as in DetailMaskSlice. (The masked forms of the conversions, with every lane set, only keep
// the compiler from warning about the unset lanes of the plain forms.)
__attribute__((target("avx512f"))) void detailValues16(const unsigned short* a, const unsigned short* m,
                                                       const unsigned short* b, int x, float g, bool invert,
                                                       unsigned short* out)
{
    constexpr __mmask16 kAll = 0xFFFF;
    // Above, own and below row, each at x - 1, x, x + 1: the order of localVariance's values.
    __m512 v[9];
    const unsigned short* const rows[3] = {a, m, b};
    for (int r = 0; r < 3; ++r)
        for (int dx = -1; dx <= 1; ++dx)
            v[3 * r + dx + 1] = _mm512_maskz_cvtepi32_ps(
                kAll, _mm512_maskz_cvtepu16_epi32(
                          kAll, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[r] + x + dx))));
    constexpr float w[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    __m512 sum = _mm512_setzero_ps();
    for (const __m512& s : v)
        sum = _mm512_add_ps(sum, s);
    const __m512 mean = _mm512_mul_ps(sum, _mm512_set1_ps(0.11111111f));
    __m512 acc = _mm512_setzero_ps();
    for (int k = 0; k < 9; ++k) {
        const __m512 d = _mm512_sub_ps(mean, v[k]);
        acc = _mm512_add_ps(acc, _mm512_mul_ps(_mm512_set1_ps(w[k]), _mm512_mul_ps(d, d)));
    }
    constexpr float kScale = 65535.0f * 65535.0f * 16.0f;
    const __m512 var = _mm512_div_ps(acc, _mm512_set1_ps(kScale));
    const __m512 fi = _mm512_mul_ps(_mm512_add_ps(_mm512_set1_ps(g), _mm512_mul_ps(_mm512_set1_ps(1.0f - g), var)),
                                    _mm512_set1_ps(float(kDetailTableSize)));
    // Ordered comparisons: NaN is neither at least 0 nor below the limit, and reads entry 0.
    const __mmask16 valid = _mm512_cmp_ps_mask(fi, _mm512_setzero_ps(), _CMP_GE_OQ) &
                            _mm512_cmp_ps_mask(fi, _mm512_set1_ps(1073741824.0f), _CMP_LT_OQ);
    const __m512i index = _mm512_and_epi32(_mm512_maskz_cvttps_epi32(valid, fi), _mm512_set1_epi32(kDetailTableMask));
    alignas(64) int idx[16];
    _mm512_store_si512(idx, index);
    for (int j = 0; j < 16; ++j) {
        const int value = g_detailTable[idx[j]];
        out[x + j] = static_cast<unsigned short>(invert ? 65535 - value : value);
    }
}

// Vector width of the variances, by the engine's vector level: 512 (AVX-512) or 128 (SSE2, every x86-64).
int detailVectorBits() { return MP_GetVectorLevel() >= MP_VectorAvx512 ? 512 : 128; }

void DetailMaskSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const int width = c.width, height = c.height;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const float g = c.maskCurveG, a = c.maskAmount;
    const bool invert = c.maskInvertSign < 0.0f;
    const bool noAmount = !(a > 0.0f) && !(a < 0.0f);   // 0 or NaN: nothing is added
    const bool wide = detailVectorBits() >= 512;
    for (int y = t.start; y < t.end; ++y) {
        // A row beyond the top or bottom is replaced by the pixel's own row.
        const unsigned short* m = c.maskIn + rowStart(y, width);
        const unsigned short* above = y > 0 ? m - width : m;
        const unsigned short* below = y + 1 < height ? m + width : m;
        unsigned short* out = c.maskOut + rowStart(y, width);
        float block[4];   // variances of the interior columns from `blockStart` on, four at a time
        int blockStart = -4;
        auto pixelAt = [&](int x) {
            const bool interior = x > 0 && x + 1 < width;
            int xl = x - 1, xr = x + 1;
            if (!interior) {
                // Panorama: the neighbours wrap to the other edge (for a single column, onto itself).
                if (xl < 0)
                    xl = pano ? width - 1 : -1;
                if (xr >= width)
                    xr = pano ? 0 : -1;
            }
            // Four interior columns whose right neighbours lie inside the row: one vector step.
            if (interior && x >= blockStart + 4 && x + 4 < width) {
                localVariance4(above, m, below, x, block);
                blockStart = x;
            }
            const float var = interior && x < blockStart + 4 ? block[x - blockStart]
                                                              : localVariance(above, m, below, x, xl, xr, interior);
            const float fi = (g + (1.0f - g) * var) * float(kDetailTableSize);
            // The index keeps its low 19 bits; a value no table can have (NaN, below 0, huge) reads entry 0.
            const int idx = (!(fi >= 0.0f) || fi >= 1073741824.0f) ? 0 : (int(fi) & kDetailTableMask);
            float value = float(g_detailTable[idx]);
            const int centre = m[x];
            if (a > 0.0f)
                value += std::floor(a * 2.0f * float(std::max(0, centre - 32768)));
            else if (a < 0.0f)
                value += std::floor(a * float(2 * std::min(32767, centre) - 65534));
            unsigned short v = static_cast<unsigned short>(clampToInt(value, 65535));
            if (invert)
                v = static_cast<unsigned short>(65535 - v);
            out[x] = v;
        };
        int x = 0;
        if (noAmount) {
            // Without an amount a value is its table entry, which lies in 0 .. 65535 already: four interior
            // columns go from their variances to the stored values in the lanes, the index formed and
            // limited lane by lane as the general rule forms it.
            const __m128 gv = _mm_set1_ps(g), rest = _mm_set1_ps(1.0f - g);
            const __m128 size = _mm_set1_ps(float(kDetailTableSize)), limit = _mm_set1_ps(1073741824.0f);
            const __m128i bits = _mm_set1_epi32(kDetailTableMask);
            if (width > 0) {
                x = 1;   // column 0 is an edge column: by the general rule, after the blocks
                if (wide)
                    for (; x + 16 < width; x += 16) detailValues16(above, m, below, x, g, invert, out);
                for (; x + 4 < width; x += 4) {
                    alignas(16) float var[4];
                    localVariance4(above, m, below, x, var);
                    const __m128 fi = _mm_mul_ps(_mm_add_ps(gv, _mm_mul_ps(rest, _mm_load_ps(var))), size);
                    const __m128 valid = _mm_and_ps(_mm_cmpge_ps(fi, _mm_setzero_ps()), _mm_cmplt_ps(fi, limit));
                    alignas(16) int idx[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(idx),
                                    _mm_and_si128(_mm_and_si128(_mm_cvttps_epi32(fi), bits), _mm_castps_si128(valid)));
                    for (int j = 0; j < 4; ++j) {
                        const int v = g_detailTable[idx[j]];
                        out[x + j] = static_cast<unsigned short>(invert ? 65535 - v : v);
                    }
                }
                // Column 0 and the last columns of the row by the general rule.
                pixelAt(0);
            }
        }
        for (; x < width; ++x) pixelAt(x);
    }
}

int blurMask(unsigned short* mask, int width, int height, float radius, unsigned short* temp, bool useTemp)
{
    if (!mask)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1 || !(radius >= 1.0f))
        return MP_SUCCESS;
    const int passes = radius > 1.0f ? 2 : 1;
    radius = std::min(radius, 1.0e6f);   // a file's value beyond any image; the blurs limit it to the width
    if (MP_UI_GetPanoramaMode()) {
        MP_Params record{};
        record.p[0][0] = radius;
        record.p[1][0] = float(passes);
        return MP_BlurUnsignedShortBufferPanorama2(width, height, mask, mask, 2, 2, &record);
    }
    if (useTemp)
        return MP_MT_BlurUnsignedShortBufferKernelSizeTmp(int(radius), passes, width, height, mask, mask, 2, 2, temp);
    return MP_MT_BlurUnsignedShortBufferKernelSize(int(radius), passes, width, height, mask, mask, 2, 2);
}

} // namespace

void MP_MT_BlendRGB48ByMask(int width, int height, const unsigned short* first, unsigned short* second,
                            const unsigned short* mask)
{
    if (!first || !second || !mask || width < 1 || height < 1)
        return;
    setSize(width, height);
    MP_TonalCtx.maskFirst = first;
    MP_TonalCtx.maskImage = second;
    MP_TonalCtx.maskIn = mask;
    runBands(BlendByMaskSlice, height, MP_MaskBandCount());
}

void MP_MT_CalcLuminanceMask(const unsigned short* rgb, const unsigned short* secondRgb, unsigned short* maskOut,
                             int width, int height, const MP_Params* params)
{
    if (!rgb || !maskOut || !params || width < 1 || height < 1)
        return;
    g_luminanceCtx.width = width;
    g_luminanceCtx.height = height;
    g_luminanceCtx.sourcePixels = rgb;
    g_luminanceCtx.secondImage = secondRgb;
    g_luminanceCtx.maskBuffer = maskOut;
    const MP_Params* saved = MP_TonalBlock.params;
    MP_TonalBlock.params = const_cast<MP_Params*>(params);   // workers only read the record
    runBands(MP_MT_LuminanceBlendSlice, height, MP_MaskBandCount(), &g_luminanceCtx);
    MP_TonalBlock.params = const_cast<MP_Params*>(saved);
}

int MP_BlurMask(unsigned short* mask, int width, int height, float radius)
{
    return blurMask(mask, width, height, radius, nullptr, false);
}

int MP_BlurMaskTmp(unsigned short* mask, int width, int height, float radius, unsigned short* temp)
{
    return blurMask(mask, width, height, radius, temp, true);
}

void MP_MT_NormalizeMask(unsigned short* mask, int width, int height, const MP_Params*)
{
    if (!mask || width < 1 || height < 1)
        return;
    setSize(width, height);
    MP_TonalCtx.maskOut = mask;
    constexpr int kSlots = int(std::size(MP_TonalCtx.maskBandMin));   // 32
    const int first = std::min(kSlots, MP_MaskBandCount());
    for (int i = 0; i < first; ++i) {
        MP_TonalCtx.maskBandMin[i] = 65535;   // a band that did not run leaves the overall range alone
        MP_TonalCtx.maskBandMax[i] = 0;
    }
    runBands(MinMaxSlice, height, first);
    int lo = 65535, hi = 0;
    for (int i = 0; i < first; ++i) {
        lo = std::min(lo, MP_TonalCtx.maskBandMin[i]);
        hi = std::max(hi, MP_TonalCtx.maskBandMax[i]);
    }
    if (hi <= lo)
        return;   // constant (or nothing measured): unchanged
    MP_TonalCtx.maskFlag = lo;
    MP_TonalCtx.maskRange = hi - lo;
    // The table pays where the image has many more pixels than the range has values.
    const std::size_t values = std::size_t(hi - lo) + 1;
    g_stretchTable.clear();
    if (values * 4 <= std::size_t(width) * std::size_t(height)) {
        g_stretchTable.resize(values);
        for (std::size_t k = 0; k < values; ++k) g_stretchTable[k] = stretched(lo + int(k), lo, hi - lo);
    }
    runBands(StretchSlice, height, MP_MaskBandCount());
    g_stretchTable.clear();
}

void MP_MT_InvertMask(unsigned short* mask, int width, int height, int invert, const MP_Params*)
{
    if (!mask || invert == 0 || width < 1 || height < 1)
        return;
    setSize(width, height);
    MP_TonalCtx.maskOut = mask;
    runBands(InvertSlice, height, MP_MaskBandCount());
}

void MP_MT_OverlayMaskOnImage(unsigned short* rgb, const unsigned short* mask, int width, int height, int weight,
                              const MP_Params*)
{
    if (weight <= 2 || !rgb || !mask || width < 1 || height < 1)
        return;
    setSize(width, height);
    MP_TonalCtx.maskImage = rgb;
    MP_TonalCtx.maskIn = mask;
    MP_TonalCtx.maskFlag = std::min(weight, 16384);   // a weight beyond 1.0 would give negative image weights
    runBands(OverlaySlice, height, MP_MaskBandCount());
}

void MP_MT_MaskMin(unsigned short* first, const unsigned short* second, int width, int height, const MP_Params*)
{
    if (!first || !second || width < 1 || height < 1)
        return;
    setSize(width, height);
    MP_TonalCtx.maskOut = first;
    MP_TonalCtx.maskIn = second;
    runBands(MaskMinSlice, height, MP_MaskBandCount());
}

void MP_MT_CalcDetailMask(float strength, float amount, float invertSign, bool buildTable, int bands, int width,
                          int height, const unsigned short* grey, unsigned short* maskOut, const MP_Params*)
{
    if (!grey || !maskOut || width < 1 || height < 1)
        return;
    float s = strength;
    if (buildTable) {
        s = s * 0.99f;
        g_detailExponent = 0.8f - 0.799f * std::sqrt(s);
    }
    std::uint32_t exponentBits = 0;
    std::memcpy(&exponentBits, &g_detailExponent, sizeof exponentBits);
    if (buildTable && !(g_detailTableComplete && exponentBits == g_detailTableExponentBits)) {
        g_detailTableComplete = false;
        g_detailEntriesWritten = 0;
        // Part j of `threads` parts covers the entries up to trunc((j + 1) * 524288 / threads).
        const int threads = std::max(1, MP_UI_GetIdealThreadCount());
        TaskFuncParams block = MP_TonalBlock;
        block.context = &MP_TonalCtx;
        int start = 0;
        for (int j = 0; j < threads; ++j) {
            const int end = int(std::int64_t(j + 1) * kDetailTableSize / threads);
            block.start = start;
            block.end = end;
            block.index = j;
            if (end > start)
                MP_MT_StartTask(DetailTableSlice, block);
            start = end;
        }
        MP_MT_WaitForTasks();
        g_detailTableComplete = g_detailEntriesWritten.load() == kDetailTableSize;
        g_detailTableExponentBits = exponentBits;
    }
    setSize(width, height);
    MP_TonalCtx.maskIn = grey;
    MP_TonalCtx.maskOut = maskOut;
    MP_TonalCtx.maskCurveG = ((1.0f - s) * 0.99f + 0.01f) * 0.0001f;
    MP_TonalCtx.maskAmount = amount;
    MP_TonalCtx.maskInvertSign = invertSign;
    runBands(DetailMaskSlice, height, bands);
}

int MP_TestDetailTableEntry(int index)
{
    return index >= 0 && index < kDetailTableSize ? g_detailTable[index] : 0;
}

int MP_MaskBandCount() { return MP_TasksPerThread * std::max(1, MP_UI_GetIdealThreadCount()); }

void MP_MaskRunBands(MP_SliceWorker worker, int height, int count, MP_WorkContext* context)
{
    TaskFuncParams block = MP_TonalBlock;
    block.context = context;
    int start = 0;
    for (int i = 1; i <= count; ++i) {
        const int end = std::min(int(std::trunc(float(i) * float(height) / float(count))), height);
        block.start = start;
        block.end = end;
        block.index = i - 1;
        if (end > start)
            MP_MT_StartTask(worker, block);
        start = std::max(start, end);
    }
    MP_MT_WaitForTasks();
}
