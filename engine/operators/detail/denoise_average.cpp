/*
 * Three 3 x 3 noise filters for RGB48 images share one global context, one task block and a
 * luminance-difference power table: an edge-aware average, a sub-average that mixes the
 * neighbourhood mean into the centre, and a per-channel median. Each driver checks its pointers
 * and returns success with nothing written for an empty image. It then resets the context and
 * fills its tables in table passes before the band passes that read them. Its workers read the
 * source and write a separate work image, which is copied into dst at the end, so no worker reads
 * filtered output. Average and median are masked by MP_CurveTable at the pixel's luminance and may
 * go through the frame's layer blend with geometry row 3, while the sub-average uses only the
 * geometry opacity of row 2.
 */
#include "denoise_average.h"

#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_workers.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// Shared by every driver of the file and reset by startContext at the start of each run; the
// workers reach it through the block's context pointer.
MP_AverageDeNoiseContext MP_AverageDeNoiseCtx;
TaskFuncParams MP_AverageDeNoiseBlock{};
// Weight of a luminance difference d in 16-bit units: (d / 65535)^(sharpness + 0.005), filled by
// MP_MT_DeNoiseAveragePowSlice before any average band runs.
float MP_AveragePowTable[MP_AVERAGE_POW_TABLE_SIZE];

namespace {

// Record rows: geometry row 3 and layer-method row 2 for the average and median drivers, geometry
// row 2 for the sub-average.
constexpr int kAverageGeometryRow = 3;
constexpr int kAverageComboRow = 2;
constexpr int kSubGeometryRow = 2;

// A relative slider from a record built in code or read from a file, limited to 0..1 (NaN gives 0).
float unitSlider(float v)
{
    // Nested comparisons let NaN fail the first test and give 0; e.g. 1.7 gives 1 and -0.2 gives
    // 0.
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The 3 x 3 neighbourhood of one row: rows clamped; columns clamped, or wrapped in panorama mode.
struct Rows3 {
    const unsigned short* above;
    const unsigned short* centre;
    const unsigned short* below;
};

// At y = 0 the above pointer equals the centre row, and at the last row the below pointer does;
// each row holds width x 3 samples.
Rows3 rowsAround(const MP_FrameContext& c, const unsigned short* image, int y)
{
    const std::size_t w = std::size_t(c.width) * 3;
    return {image + std::size_t(std::max(y - 1, 0)) * w, image + std::size_t(y) * w,
            image + std::size_t(std::min(y + 1, c.height - 1)) * w};
}

inline int leftOf(int x, int width, bool panorama)
{
    // E.g. width 5: leftOf(0) is 4 in panorama mode and 0 otherwise, so a pixel at the side
    // repeats itself as its own neighbour.
    return x > 0 ? x - 1 : (panorama ? width - 1 : 0);
}

inline int rightOf(int x, int width, bool panorama)
{
    return x + 1 < width ? x + 1 : (panorama ? 0 : width - 1);
}

// The float luminance lumg g + lumr r + lumb b, in that order, in single precision.
inline float floatLuminance(const MP_Params* p, float r, float g, float b)
{
    // Float addition is not associative, so this fixed order keeps the rounding of every caller's
    // level identical.
    const float sg = p->lumg * g;
    const float sr = p->lumr * r;
    const float sb = p->lumb * b;
    return (sg + sr) + sb;
}

// ---- Averaging --------------------------------------------------------------------------------------------

constexpr float kNinth = 1.0f / 9.0f;
// Turns a sum of nine 16-bit samples into a normalised mean with one multiplication.
constexpr float kNinthLevel = 1.0f / (9.0f * 65535.0f);

// Filtered and masked colour of pixel x of row y, normalised; c0 is the centre's normalised colour.
MP_Color3f averageEffect(const MP_AverageDeNoiseContext& c, const MP_Weights16383& w,
                         const Rows3& rows, int x, int centreLevel, MP_Color3f c0)
{
    const bool panorama = c.panorama != 0;
    const int xl = leftOf(x, c.width, panorama), xr = rightOf(x, c.width, panorama);
    const unsigned short* n[8] = {rows.above + 3 * xl, rows.above + 3 * x, rows.above + 3 * xr,
                                  rows.centre + 3 * xl, rows.centre + 3 * xr,
                                  rows.below + 3 * xl,  rows.below + 3 * x,  rows.below + 3 * xr};
    const unsigned short* centre = rows.centre + 3 * x;
    float weight = 0.0f;
    int sum[3] = {centre[0], centre[1], centre[2]};
    for (const unsigned short* q : n) {
        // Larger luminance differences give larger weights; the mask keeps the table index within
        // 16 bits.
        const int d = std::abs(centreLevel - MP_AverageLuminance(w, q)) & 0xFFFF;
        weight += MP_AveragePowTable[d];
        sum[0] += q[0];
        sum[1] += q[1];
        sum[2] += q[2];
    }
    // The weight sums eight table entries and the centre adds none, so mean lies in 0..8/9. With
    // all neighbours at the centre's level it is 0 and the pixel becomes the plain nine-sample
    // mean; with all eight a full 65535 apart it is 8/9, which keeps 8/9 of the centre.
    const float mean = weight * kNinth;
    const float a = (1.0f - mean) * kNinthLevel;
    // m is the mask at the centre's level. The result is m x filtered + (1 - m) x centre, where
    // filtered = (1 - mean) x nine-sample mean + mean x centre.
    const float m = MP_CurveTable[centreLevel];
    const float nm = 1.0f - m;
    auto channel = [&](int s, float v) { return m * (float(s) * a + v * mean) + nm * v; };
    return {channel(sum[0], c0.r), channel(sum[1], c0.g), channel(sum[2], c0.b)};
}

// ---- Sub-average ------------------------------------------------------------------------------------------

// The filtered channels of pixel (x, y) in 16-bit units.
struct SubResult {
    float v[3];
};

SubResult subAverage(const MP_AverageDeNoiseContext& c, const MP_Weights16383& w, const unsigned short* src,
                     int x, int y, bool panorama)
{
    const int width = c.width, height = c.height;
    const std::size_t stride = std::size_t(width) * 3;
    const unsigned short* centre = src + std::size_t(y) * stride + 3 * std::size_t(x);
    std::int64_t s[3] = {0, 0, 0};
    int n = 0;
    auto add = [&](int px, int py) {
        const unsigned short* q = src + std::size_t(py) * stride + 3 * std::size_t(px);
        s[0] += q[0];
        s[1] += q[1];
        s[2] += q[2];
        ++n;
    };
    // Outside panorama mode, columns past the sides are skipped and rows are clamped, so the edge
    // row counts twice and n is 9, or 6 at a side column. In panorama mode, columns wrap and rows
    // past the top or bottom are skipped, so n is 6 at the first and last row.
    if (!panorama) {
        const int ya = std::max(y - 1, 0), yb = std::min(y + 1, height - 1);
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            if (px < 0 || px >= width) continue;
            add(px, ya);
            add(px, y);
            add(px, yb);
        }
    } else {
        const int xl = x > 0 ? x - 1 : width - 1, xr = x + 1 < width ? x + 1 : 0;
        for (int dy = -1; dy <= 1; ++dy) {
            const int py = y + dy;
            if (py < 0 || py >= height) continue;
            add(xl, py);
            add(x, py);
            add(xr, py);
        }
    }
    const std::int64_t lc = MP_AverageLuminance(w, centre);
    // The weights are scaled by 16383, so the shift by 14 brings the mean weighted sum back to
    // roughly sample units.
    const std::int64_t lm = ((w.r * s[0] + w.g * s[1] + w.b * s[2]) / n) >> 14;
    // f = trunc(mix x 16384) moves the centre luminance lc toward the mean lm in 14-bit fixed
    // point; e.g. mix 0.25 gives f = 4096 and blended = (3 lc + lm) / 4.
    const std::int64_t f = std::int64_t(c.subMix * 16384.0f);
    const std::int64_t blended = ((16384 - f) * lc + f * lm) >> 14;
    // The blended luminance divided by n once more: the look the chain's presets were made with.
    const std::int64_t d = std::llabs(lc - blended / n);
    const float o = c.subStrength, mix = c.subMix;
    const float j = 1.0f / float(n);
    const float ld = float(d) * j * (1.0f / 65535.0f);
    const float k = o * ((1.0f - ld) * (j * mix));
    // The weights of sum and centre add up to 1. With ld the relative difference, the result is (1
    // - o) centre + o (ld centre + (1 - ld)((1 - mix) centre + mix mean)); e.g. o = 1, mix = 1 and
    // ld = 0 give the plain mean.
    const float keep = 1.0f - o + o * (ld + (1.0f - ld) * (1.0f - mix));
    SubResult r;
    for (int ch = 0; ch < 3; ++ch) r.v[ch] = float(s[ch]) * k + float(centre[ch]) * keep;
    return r;
}

template <bool kGeometry>
void subRows(const TaskFuncParams& t)
{
    const MP_AverageDeNoiseContext& c = *static_cast<const MP_AverageDeNoiseContext*>(t.context);
    const bool panorama = MP_UI_GetPanoramaMode() != 0;   // read once per band
    const MP_Weights16383 w = ::MP_AverageWeights(t.params);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
            unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
            float o = 1.0f;
            // A geometry opacity of 0 or less copies the source pixel and skips the filter.
            // Between 0 and 1 it mixes the filtered value with the source, and 1 or more keeps the
            // filtered value.
            if (kGeometry) {
                o = MP_calcGeometryMethodOpacity(x, y, c.width, c.height, kSubGeometryRow, t.params);
                if (o <= 0.0f) {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    continue;
                }
            }
            const SubResult r = subAverage(c, w, c.sourcePixels, x, y, panorama);
            for (int ch = 0; ch < 3; ++ch) {
                float v = r.v[ch];
                if (kGeometry && o < 1.0f) v = float(s[ch]) * (1.0f - o) + o * v;
                d[ch] = MP_FrameStore16(v);
            }
        }
    }
}

// ---- Median -----------------------------------------------------------------------------------------------

inline void exchange(unsigned short& a, unsigned short& b)
{
    // Compare and swap: afterwards a <= b.
    if (a > b) std::swap(a, b);
}

// Medians of the columns [x0, x0 + count) of a row, per channel, into med[ch][j]. The three rows' samples of
// the columns x0 - 1 .. x0 + count (clamped or wrapped at the sides) are first laid out per channel, then
// eight columns at a time go through the exchange network in SSE2 lanes (part of every x86-64): the samples
// moved by 32768 into the signed range, whose order the signed minimum and maximum keep. The medians are
// exact, so the lanes give the bytes of MP_MedianOfNine.
constexpr int kMedianChunk = 256;

void medianChunk(const Rows3& rows, int x0, int count, int width, bool panorama,
                 unsigned short med[3][kMedianChunk])
{
    alignas(16) unsigned short planar[3][3][kMedianChunk + 2];   // [channel][row][column - x0 + 1]
    const unsigned short* rowPtr[3] = {rows.above, rows.centre, rows.below};
    // j runs from -1 to count, so planar has one column of margin on each side. Since x0 >= 0 and
    // the range ends at width, only columns -1 and width need clamping or wrapping.
    for (int j = -1; j <= count; ++j) {
        int col = x0 + j;
        if (col < 0) col = panorama ? width - 1 : 0;
        else if (col >= width) col = panorama ? 0 : width - 1;
        for (int r = 0; r < 3; ++r)
            for (int ch = 0; ch < 3; ++ch) planar[ch][r][j + 1] = rowPtr[r][3 * col + ch] ^ 0x8000u;
    }
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    for (int ch = 0; ch < 3; ++ch) {
        int j = 0;
        for (; j + 8 <= count; j += 8) {
            __m128i v[9];
            for (int r = 0; r < 3; ++r)
                for (int dx = 0; dx < 3; ++dx)
                    v[3 * r + dx] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&planar[ch][r][j + dx]));
            auto exchange8 = [&](int a, int b) {
                const __m128i lo = _mm_min_epi16(v[a], v[b]);
                v[b] = _mm_max_epi16(v[a], v[b]);
                v[a] = lo;
            };
            // The same nineteen exchanges as MP_MedianOfNine applied to eight lanes at once, so
            // v[4] ends up holding each lane's median.
            exchange8(1, 2); exchange8(4, 5); exchange8(7, 8);
            exchange8(0, 1); exchange8(3, 4); exchange8(6, 7);
            exchange8(1, 2); exchange8(4, 5); exchange8(7, 8);
            exchange8(0, 3); exchange8(5, 8); exchange8(4, 7);
            exchange8(3, 6); exchange8(1, 4); exchange8(2, 5);
            exchange8(4, 7); exchange8(4, 2); exchange8(6, 4);
            exchange8(4, 2);
            // The XOR undoes the shift, giving unsigned samples again.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&med[ch][j]), _mm_xor_si128(v[4], flip));
        }
        // Columns left after the last full group of eight go through the scalar network, with the
        // shift undone first.
        for (; j < count; ++j) {
            unsigned short v[9];
            for (int r = 0; r < 3; ++r)
                for (int dx = 0; dx < 3; ++dx) v[3 * r + dx] = planar[ch][r][j + dx] ^ 0x8000u;
            med[ch][j] = MP_MedianOfNine(v);
        }
    }
}

template <bool kBlend, bool kPanorama>
void medianRows(const TaskFuncParams& t)
{
    const MP_AverageDeNoiseContext& c = *static_cast<const MP_AverageDeNoiseContext*>(t.context);
    const MP_Params* p = t.params;
    const float e = c.noiseFactor;
    const float ne = 1.0f - e;
    // The column range comes from the block's spare words, clamped to 0..width.
    const int first = std::max(t.spare1, 0), last = std::min(t.spare2, c.width);
    alignas(16) unsigned short med[3][kMedianChunk];
    for (int y = t.start; y < t.end; ++y) {
        const Rows3 rows = rowsAround(c, c.sourcePixels, y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x0 = first; x0 < last; x0 += kMedianChunk) {
            // Chunks of at most 256 columns keep the planar and median buffers on the stack; e.g.
            // width 600 gives chunks of 256, 256 and 88.
            const int count = std::min(kMedianChunk, last - x0);
            medianChunk(rows, x0, count, c.width, kPanorama, med);
            for (int j = 0; j < count; ++j) {
                const int x = x0 + j;
                const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
                unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
                if (!kBlend) {
                    // The samples here are in 16-bit units, so the level needs no scaling. A level
                    // of 0 or less, or NaN, reads mask entry 0; any other level is truncated and
                    // masked to 16 bits.
                    const float level = floatLuminance(p, float(s[0]), float(s[1]), float(s[2]));
                    const float z = MP_CurveTable[level > 0.0f ? unsigned(std::int64_t(level)) & 0xFFFFu : 0u];
                    for (int ch = 0; ch < 3; ++ch) {
                        const float v = float(s[ch]);
                        // cm = e x median + (1 - e) x source, then pulled back toward the source
                        // where the mask z is below 1; e.g. e = 0.5 and z = 0.5 keep 3/4 of the
                        // source.
                        float cm = e * float(med[ch][j]) + ne * v;
                        if (z < 1.0f) cm = v * (1.0f - z) + z * cm;
                        d[ch] = MP_FrameStore16(cm);
                    }
                } else {
                    MP_FrameBlendPixel(c, p, kAverageGeometryRow, x, y, s, d, [&](MP_Color3f c0) {
                        // c0 is scaled by 65535 for the mask index, the same scale
                        // MP_AverageCentreLevel uses. The median goes through MP_UShortToFloat, as
                        // the source colours of the plain average worker do.
                        const float level = 65535.0f * floatLuminance(p, c0.r, c0.g, c0.b);
                        const float z = MP_CurveTable[level > 0.0f ? unsigned(std::int64_t(level)) & 0xFFFFu : 0u];
                        auto mix = [&](unsigned short m, float v) {
                            float cm = e * MP_UShortToFloat(m) + ne * v;
                            if (z < 1.0f) cm = v * (1.0f - z) + z * cm;
                            return cm;
                        };
                        return MP_Color3f{mix(med[0][j], c0.r), mix(med[1][j], c0.g), mix(med[2][j], c0.b)};
                    });
                }
            }
        }
    }
}

// Frees the median work image when the driver returns, on every path after the allocation.
struct OwnedImage {
    unsigned short* data = nullptr;
    ~OwnedImage() { MP_Free(data); }
};

// Fills the frame fields every driver of the module sets.
MP_AverageDeNoiseContext& startContext(int width, int height, unsigned short* src, unsigned short* work)
{
    MP_AverageDeNoiseContext& c = MP_AverageDeNoiseCtx;
    // Resetting to a default context clears fields that an earlier run of another driver in this
    // file set, such as the sub-average's strength or the median's factor.
    c = MP_AverageDeNoiseContext{};
    c.width = width;
    c.height = height;
    c.kernelRadius = 1;
    c.loopStep = 1;
    c.sourcePixels = src;
    c.imagePixels = work;
    c.panorama = MP_UI_GetPanoramaMode() != 0;
    return c;
}

// Both plain workers' walk: pixel(c, weights, rows, x, y, s, d) with s the pixel's source samples in the centre
// row and d its destination samples.
template <class Pixel>
inline void averageRows(TaskFuncParams t, Pixel&& pixel)
{
    const MP_AverageDeNoiseContext& c = *static_cast<const MP_AverageDeNoiseContext*>(t.context);
    const MP_Weights16383 w = ::MP_AverageWeights(t.params);
    for (int y = t.start; y < t.end; ++y) {
        const Rows3 rows = rowsAround(c, c.sourcePixels, y);
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) pixel(c, w, rows, x, y, rows.centre + 3 * x, d + 3 * x);
    }
}

}   // namespace

MP_Weights16383 MP_AverageWeights(const MP_Params* p)
{
    // Luminance weights in fixed point, truncated; e.g. a weight of 0.299 gives 4898.
    return {std::int64_t(p->lumr * 16383.0f), std::int64_t(p->lumg * 16383.0f), std::int64_t(p->lumb * 16383.0f)};
}

int MP_AverageCentreLevel(const MP_Params* params, const unsigned short* px)
{
    const float l = floatLuminance(params, MP_UShortToFloat(px[0]), MP_UShortToFloat(px[1]), MP_UShortToFloat(px[2]));
    // Computed in double from the float level. NaN and levels at or below 0 give 0, 65535 and
    // above give 65535, and the rest truncate: a luminance of 0.5 gives 32767.
    const double level = double(l) * 65535.0;
    if (!(level > 0.0)) return 0;
    return level >= 65535.0 ? 65535 : int(level);
}

unsigned short MP_MedianOfNine(unsigned short v[9])
{
    // The 19-exchange median-of-nine network reorders the caller's array in place, and only v[4]
    // is guaranteed to be the median afterwards.
    exchange(v[1], v[2]); exchange(v[4], v[5]); exchange(v[7], v[8]);
    exchange(v[0], v[1]); exchange(v[3], v[4]); exchange(v[6], v[7]);
    exchange(v[1], v[2]); exchange(v[4], v[5]); exchange(v[7], v[8]);
    exchange(v[0], v[3]); exchange(v[5], v[8]); exchange(v[4], v[7]);
    exchange(v[3], v[6]); exchange(v[1], v[4]); exchange(v[2], v[5]);
    exchange(v[4], v[7]); exchange(v[4], v[2]); exchange(v[6], v[4]);
    exchange(v[4], v[2]);
    return v[4];
}

void MP_MT_DeNoiseAveragePowSlice(TaskFuncParams t)
{
    const MP_AverageDeNoiseContext& c = *static_cast<const MP_AverageDeNoiseContext*>(t.context);
    // The added 0.005 keeps the exponent above 0, so entry 0 is 0 even at sharpness 0. Otherwise
    // pow(0, 0) would give 1 and equal neighbours would count as fully different.
    const double exponent = double(c.avgSharpness) + 0.005;
    const float u = 1.0f / 65535.0f;
    // Indices below 0 or past the table are skipped.
    const int end = std::min(t.end, MP_AVERAGE_POW_TABLE_SIZE);
    for (int d = std::max(t.start, 0); d < end; ++d)
        MP_AveragePowTable[d] = float(std::pow(double(float(d) * u), exponent));
}

void MP_MT_DeNoiseAverageSlice(TaskFuncParams t)
{
    averageRows(t, [&](const MP_AverageDeNoiseContext& c, const MP_Weights16383& w, const Rows3& rows, int x, int,
                       const unsigned short* s, unsigned short* d) {
        const MP_Color3f c0{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
        const MP_Color3f f = averageEffect(c, w, rows, x, ::MP_AverageCentreLevel(t.params, s), c0);
        d[0] = MP_FloatToUShort(f.r);   // clamped to 0..1, truncated
        d[1] = MP_FloatToUShort(f.g);
        d[2] = MP_FloatToUShort(f.b);
    });
}

void MP_MT_DeNoiseAverageBlendSlice(TaskFuncParams t)
{
    averageRows(t, [&](const MP_AverageDeNoiseContext& c, const MP_Weights16383& w, const Rows3& rows, int x, int y,
                       const unsigned short* s, unsigned short* d) {
        // The callback's result is blended with the layer method set from row 2 and geometry row
        // 3.
        MP_FrameBlendPixel(c, t.params, kAverageGeometryRow, x, y, s, d, [&](MP_Color3f c0) {
            return averageEffect(c, w, rows, x, ::MP_AverageCentreLevel(t.params, s), c0);
        });
    });
}

void MP_MT_SubDeNoiseAverageSlice(TaskFuncParams t)
{
    subRows<false>(t);
}

void MP_MT_SubDeNoiseAverageGeometrySlice(TaskFuncParams t)
{
    subRows<true>(t);
}

void MP_MT_DeNoiseMedianSlice(TaskFuncParams t)
{
    medianRows<false, false>(t);
}

void MP_MT_DeNoiseMedianPanoramaSlice(TaskFuncParams t)
{
    medianRows<false, true>(t);
}

void MP_MT_DeNoiseMedianBlendSlice(TaskFuncParams t)
{
    medianRows<true, false>(t);
}

void MP_MT_DeNoiseMedianBlendPanoramaSlice(TaskFuncParams t)
{
    medianRows<true, true>(t);
}

int MP_MT_calcPixelDeNoiseAverage(int width, int height, unsigned short* src, unsigned short* dst,
                                  int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    // Missing pointers return MP_ZEROPOINTER; an empty image returns success with dst untouched.
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The sharpness slider is clamped to 0..1 and sets the power table's exponent.
    const float s = unitSlider(params->p[0][0]);
    // The workers write RGB48 whatever the caller's byte count says.
    unsigned short* work = MP_GetBuffer(MP_FrameImageBytes(width, height, std::max(dstBytesPerPixel, 6)));
    if (!work) {
        MP_FrameLogFailure("MP_calcPixelDeNoiseAverage", "no scratch buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // Geometry sets for row 3 are computed before any pass so the blend worker can read them.
    MP_calcGeometrySets(width, height, kAverageGeometryRow, params);
    MP_AverageDeNoiseContext& c = startContext(width, height, src, work);
    c.avgSharpness = s;
    const TaskFuncParams block = MP_FrameBlock(&MP_AverageDeNoiseBlock, &c, params);
    // Both tables are complete before the band passes, which read them for every pixel; the power
    // table depends on c.avgSharpness set just above.
    MP_FrameRunTablePass(MP_MT_DeNoiseAveragePowSlice, block);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow1, block);
    MP_FrameSetLayerBlend(&c, params, kAverageComboRow);
    // MP_DetailUseBlend decides from the layer blend just set whether the blend worker or the
    // plain worker runs.
    MP_FrameRunBandPasses(MP_DetailUseBlend(c) ? MP_MT_DeNoiseAverageBlendSlice : MP_MT_DeNoiseAverageSlice, block,
                          height, MP_ProgressCadence::EveryFourthPass);
    // The workers read src and write work, so the copy comes only after every band has finished,
    // and it copies at dst's own bytes per pixel.
    MP_FrameCopyResult(dst, work, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    return MP_SUCCESS;
}

int MP_MT_calcPixelSubDeNoiseAverage(int width, int height, unsigned short* src, unsigned short* dst,
                                     int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // Row 0 is the strength o and row 1 the mix of the neighbourhood mean, both taken as stored.
    const float o = params->p[0][0];
    const float n = params->p[1][0];
    MP_calcGeometrySets(width, height, kSubGeometryRow, params);
    unsigned short* work = MP_GetBuffer(MP_FrameImageBytes(width, height, std::max(dstBytesPerPixel, 6)));
    if (!work) {
        MP_FrameLogFailure("MP_calcPixelSubDeNoiseAverage", "no scratch buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_AverageDeNoiseContext& c = startContext(width, height, src, work);
    c.subStrength = o;
    c.subMix = n;
    c.geometryNeeded = params->geometry_needed;
    const TaskFuncParams block = MP_FrameBlock(&MP_AverageDeNoiseBlock, &c, params);
    // The geometry worker, which reads a per-pixel opacity, runs only when the record asks for
    // geometry.
    MP_FrameRunBandPasses(c.geometryNeeded != 0 ? MP_MT_SubDeNoiseAverageGeometrySlice : MP_MT_SubDeNoiseAverageSlice,
                          block, height, MP_ProgressCadence::EveryEighthPass);
    MP_FrameCopyResult(dst, work, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    return MP_SUCCESS;
}

int MP_MT_calcPixelDeNoiseMedian(int width, int height, unsigned short* src, unsigned short* dst,
                                 int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The median factor e is clamped to 0..1: 0 keeps the source, and 1 takes the median before
    // masking.
    const float e = unitSlider(params->p[0][0]);
    OwnedImage work;
    // A work image of its own from MP_Malloc, released by OwnedImage, instead of the scratch
    // buffer that the other two drivers take.
    work.data = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, std::max(dstBytesPerPixel, 6))));
    if (!work.data) {
        MP_FrameLogFailure("MP_calcPixelDeNoiseMedian", "no work buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_calcGeometrySets(width, height, kAverageGeometryRow, params);
    MP_AverageDeNoiseContext& c = startContext(width, height, src, work.data);
    c.noiseFactor = e;
    TaskFuncParams block = MP_FrameBlock(&MP_AverageDeNoiseBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow1, block);
    MP_FrameSetLayerBlend(&c, params, kAverageComboRow);
    // Every band covers whole rows: the column range of the task words is 0..width.
    block.spare1 = 0;
    block.spare2 = width;
    const bool blend = MP_DetailUseBlend(c);
    // There are four workers, one per combination of panorama wrap and layer blend, so neither
    // choice is tested per pixel.
    const MP_SliceWorker worker = c.panorama ? (blend ? MP_MT_DeNoiseMedianBlendPanoramaSlice : MP_MT_DeNoiseMedianPanoramaSlice)
                                             : (blend ? MP_MT_DeNoiseMedianBlendSlice : MP_MT_DeNoiseMedianSlice);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryEighthPass);
    MP_FrameCopyResult(dst, work.data, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    return MP_SUCCESS;
}

bool MP_RegisterAverageDeNoiseDrivers()
{
    // Each registration runs even after an earlier failure, since the call comes before && ok; the
    // result is false if any key was unknown.
    bool ok = MP_RegisterDriver("MP_calcPixelDeNoiseAverage", MP_MT_calcPixelDeNoiseAverage);
    ok = MP_RegisterDriver("MP_calcPixelSubDeNoiseAverage", MP_MT_calcPixelSubDeNoiseAverage) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseMedian", MP_MT_calcPixelDeNoiseMedian) && ok;
    return ok;
}
