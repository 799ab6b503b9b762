#include "resampling.h"

#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <emmintrin.h>

namespace {

enum class ScaleMethod { Copy, Bilinear, Area };

// Sizes the scalers refuse (not numbers, beyond int, a negative stride, a source without pixels).
constexpr int kBadSize = -99;

struct BilinearPlan;

// One scaling job. Workers read it through the block's context word; the single-threaded scaler keeps
// its own copy on the stack.
struct ScaleContext : MP_WorkContext {
    int stride;                 // trunc(ts), target pixels per row
    int srcWidth, srcHeight;    // trunc(sw), trunc(sh)
    float x0, y0, x1, y1;
    float xs, ys;
    const unsigned short* src;
    unsigned short* dst;
    const BilinearPlan* plan;   // bilinear jobs only
};

struct MirrorContext : MP_WorkContext {
    unsigned short* image;
};

ScaleContext g_scaleContext;
MirrorContext g_mirrorContext;

// Column table entry of the bilinear scalers: source columns and the 14-bit weight of the right one.
struct BilinearColumn {
    int left;
    int right;
    int fx;        // weight of the right column
    int fxInv;     // 16384 - fx
};

// MP_SUCCESS when the job has pixels to write and may run; otherwise the scaler's result, nothing written.
int fillScaleContext(ScaleContext& c, float tw, float th, float ts, float sw, float sh, float x0, float y0,
                     float x1, float y1, const unsigned short* source, unsigned short* target)
{
    if (!source || !target) return MP_ZEROPOINTER;
    // Sizes must convert to int: a target or source beyond it cannot be an image of this engine.
    for (float size : {tw, th, ts, sw, sh})
        if (!(size > -2147483648.0f && size < 2147483648.0f)) return kBadSize;
    c.width = static_cast<int>(tw);
    c.height = static_cast<int>(th);
    if (c.width < 1 || c.height < 1) return MP_SUCCESS;   // no target pixel: nothing to write
    c.kernelRadius = 0;
    c.kernelTableFactor = 0.0f;
    c.stride = static_cast<int>(ts);
    c.srcWidth = static_cast<int>(sw);
    c.srcHeight = static_cast<int>(sh);
    // Rows before the target's start, or no source sample to read.
    if (c.stride < 0 || c.srcWidth < 1 || c.srcHeight < 1) return kBadSize;
    c.x0 = x0;
    c.y0 = y0;
    c.x1 = x1;
    c.y1 = y1;
    c.xs = (x1 - x0) / tw;
    c.ys = (y1 - y0) / th;
    c.src = source;
    c.dst = target;
    c.plan = nullptr;
    return MP_SUCCESS;
}

ScaleMethod chooseMethod(const ScaleContext& c, float tw, float th)
{
    if (tw == c.x1 - c.x0 && th == c.y1 - c.y0) return ScaleMethod::Copy;
    if (c.xs < 2.0f || c.ys < 2.0f) return ScaleMethod::Bilinear;
    return ScaleMethod::Area;
}

// A rectangle of the target's size: whole source pixels from trunc(x0), trunc(y0) on. Rows and columns
// outside the source read the nearest edge sample, as the bilinear path does, so no rectangle reads
// outside the image.
void copyRows(const ScaleContext& c)
{
    // Origins far outside the image only ever read an edge: limit them before the conversion to int.
    const int sx = static_cast<int>(std::clamp(c.x0, -1.0e9f, 1.0e9f));
    const int sy = static_cast<int>(std::clamp(c.y0, -1.0e9f, 1.0e9f));
    const int lastColumn = c.srcWidth - 1;
    // Target columns [inBegin, inEnd) read source columns inside the image; the others repeat an edge.
    const std::int64_t firstInside = std::clamp<std::int64_t>(-std::int64_t(sx), 0, c.width);
    const std::int64_t pastInside = std::clamp<std::int64_t>(std::int64_t(c.srcWidth) - sx, firstInside, c.width);
    const int inBegin = static_cast<int>(firstInside);
    const int inEnd = static_cast<int>(pastInside);
    for (int r = 0; r < c.height; ++r) {
        const int row = static_cast<int>(std::clamp<std::int64_t>(std::int64_t(sy) + r, 0, c.srcHeight - 1));
        const unsigned short* s = c.src + std::size_t(row) * c.srcWidth * 3;
        unsigned short* d = c.dst + std::size_t(r) * c.stride * 3;
        const unsigned short* left = s;
        const unsigned short* right = s + std::size_t(lastColumn) * 3;
        for (int j = 0; j < inBegin; ++j) std::memcpy(d + std::size_t(j) * 3, left, 6);
        if (inEnd > inBegin)
            std::memcpy(d + std::size_t(inBegin) * 3, s + (std::size_t(sx + inBegin)) * 3,
                        std::size_t(inEnd - inBegin) * 6);
        for (int j = inEnd; j < c.width; ++j) std::memcpy(d + std::size_t(j) * 3, right, 6);
    }
}

struct BilinearRow {
    int top;
    int bottom;
    int fy;
};

// A sample position left of or above the image reads the edge sample: limited to 0 there, its column (row)
// is the first one with weight 0. Beyond 2^24 a float is a whole number: limiting it there changes neither
// the clamped column nor its weight, and keeps the conversion to int defined. One that is not a number
// reads column 0. Every weight then lies in 0..16383, so every blended value stays in 0..65535.
inline float limitCoordinate(float p) { return p == p ? std::clamp(p, 0.0f, 16777216.0f) : 0.0f; }

BilinearRow bilinearRow(const ScaleContext& c, int i)
{
    const float q = limitCoordinate(c.y0 + static_cast<float>(i) * c.ys);
    const int m = static_cast<int>(q);
    const int top = std::min(m, c.srcHeight - 1);
    const int fy = static_cast<int>((q - static_cast<float>(m)) * 16384.0f);
    return {top, std::min(top + 1, c.srcHeight - 1), fy};
}

// The column table and one blended row per band, in one block made before any band runs: a refused
// allocation leaves the whole target unwritten, and the bands allocate nothing.
//   columns     the column table
//   weights     per column (16384 - fx) in the low and fx in the high 16 bits: the operand of pmaddwd
//   offsets     per column the first sample of its left column in the blended row
//   blended     per band the vertical blend of one target row, each value minus 32768 as a signed 16-bit
//               sample (exact: the values lie in 0..65535), one repeated column past the last one used, and
//               slack for the 8-sample reads of the horizontal step; rows blendedStride samples apart
struct BilinearPlan {
    void* block = nullptr;
    BilinearColumn* columns = nullptr;
    std::int32_t* weights = nullptr;
    std::int32_t* offsets = nullptr;
    std::int16_t* blended = nullptr;
    std::size_t blendedStride = 0;
    int lo = 0, hi = -1;   // source columns the table refers to

    BilinearPlan() = default;
    BilinearPlan(const BilinearPlan&) = delete;
    BilinearPlan& operator=(const BilinearPlan&) = delete;
    ~BilinearPlan() { MP_Free(block); }

    std::int16_t* bandRow(int band) const { return blended + std::size_t(band) * blendedStride; }
};

template <class T>
T* carve(unsigned char*& cursor, std::size_t count)
{
    T* p = reinterpret_cast<T*>(cursor);
    cursor += (count * sizeof(T) + 63) & ~std::size_t(63);
    return p;
}

// False when the block cannot be allocated.
bool buildPlan(const ScaleContext& c, int channels, int bands, BilinearPlan& plan)
{
    const std::size_t W = std::size_t(c.width);
    // Whole 64-byte lines per band row: bands on different threads never write one line.
    plan.blendedStride = ((std::size_t(c.srcWidth) + 2) * channels + 16 + 31) & ~std::size_t(31);
    const std::size_t blendedSamples = plan.blendedStride * std::size_t(bands);
    const std::size_t bytes =
        4 * 64 + W * sizeof(BilinearColumn) + 2 * W * sizeof(std::int32_t) + blendedSamples * sizeof(std::int16_t);
    auto* cursor = static_cast<unsigned char*>(MP_Malloc(bytes));
    if (!cursor) return false;
    plan.block = cursor;
    plan.columns = carve<BilinearColumn>(cursor, W);
    plan.weights = carve<std::int32_t>(cursor, W);
    plan.offsets = carve<std::int32_t>(cursor, W);
    plan.blended = carve<std::int16_t>(cursor, blendedSamples);
    // The slack is read (its lanes are discarded) but never computed: give it defined contents.
    std::memset(plan.blended, 0, blendedSamples * sizeof(std::int16_t));
    const int lastColumn = c.srcWidth - 1;
    plan.lo = c.srcWidth;
    plan.hi = -1;
    for (int j = 0; j < c.width; ++j) {
        const float p = limitCoordinate(c.x0 + static_cast<float>(j) * c.xs);
        const int n = static_cast<int>(p);
        const int left = std::min(n, lastColumn);
        const int fx = static_cast<int>((p - static_cast<float>(n)) * 16384.0f);
        const BilinearColumn col = {left, std::min(left + 1, lastColumn), fx, 16384 - fx};
        plan.columns[j] = col;
        plan.weights[j] =
            static_cast<std::int32_t>((std::uint32_t(col.fxInv) & 0xFFFFu) | (std::uint32_t(col.fx) << 16));
        plan.offsets[j] = left * channels;
        plan.lo = std::min(plan.lo, col.left);
        plan.hi = std::max(plan.hi, col.right);
    }
    return true;
}

// Vertical step of one row over samples [begin, end): (fy * B + (16384 - fy) * T) >> 14, stored minus
// 32768. With both samples offset by -32768 into signed lanes, pmaddwd gives the sum minus 2^29; 2^29 is a
// multiple of 2^14, so the arithmetic shift of the offset sum is the exact result minus 32768.
void blendRow(const unsigned short* __restrict T, const unsigned short* __restrict B, std::size_t begin,
              std::size_t end, int fy, std::int16_t* __restrict out)
{
    const __m128i w = _mm_set1_epi32(static_cast<int>((std::uint32_t(16384 - fy)) | (std::uint32_t(fy) << 16)));
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    std::size_t k = begin;
    for (; k + 8 <= end; k += 8) {
        const __m128i t = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(T + k)), flip);
        const __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(B + k)), flip);
        const __m128i lo = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), w), 14);
        const __m128i hi = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), w), 14);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packs_epi32(lo, hi));
    }
    for (; k < end; ++k) out[k] = static_cast<std::int16_t>(((fy * B[k] + (16384 - fy) * T[k]) >> 14) - 32768);
}

// One target sample from the blended values (the plain form of the vector steps).
inline unsigned short mixColumns(const std::int16_t* v, const BilinearColumn& col, int channels, int ch)
{
    const int L = v[std::size_t(col.left) * channels + ch] + 32768;
    const int R = v[std::size_t(col.right) * channels + ch] + 32768;
    return static_cast<unsigned short>((R * col.fx + L * col.fxInv) >> 14);
}

inline __m128i load64(const std::int16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// Horizontal step of one RGB48 row. Per pixel, pixel `left` and the pixel after it (which is `right`, or
// the repeated last column) interleave to (L0, R0, L1, R1, L2, R2, -, -); one pmaddwd with (16384 - fx, fx)
// gives the three sums minus 2^29, as in blendRow. Pairs of pixels are stored as two 4-sample writes, whose
// fourth sample the next write replaces; the row's last pixel is written alone so that nothing lands past
// the row.
void mixRowRGB48(const BilinearPlan& plan, const std::int16_t* v, int width, unsigned short* __restrict d)
{
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    int j = 0;
    for (; j + 2 < width; j += 2) {
        const std::int16_t* a0 = v + plan.offsets[j];
        const std::int16_t* a1 = v + plan.offsets[j + 1];
        const __m128i p0 = _mm_unpacklo_epi16(load64(a0), load64(a0 + 3));
        const __m128i p1 = _mm_unpacklo_epi16(load64(a1), load64(a1 + 3));
        const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plan.weights + j));
        const __m128i r0 = _mm_srai_epi32(_mm_madd_epi16(p0, _mm_shuffle_epi32(w, 0x00)), 14);
        const __m128i r1 = _mm_srai_epi32(_mm_madd_epi16(p1, _mm_shuffle_epi32(w, 0x55)), 14);
        const __m128i o = _mm_xor_si128(_mm_packs_epi32(r0, r1), flip);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 3 * std::size_t(j)), o);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 3 * std::size_t(j) + 3), _mm_unpackhi_epi64(o, o));
    }
    for (; j < width; ++j)
        for (int ch = 0; ch < 3; ++ch) d[3 * std::size_t(j) + ch] = mixColumns(v, plan.columns[j], 3, ch);
}

// Horizontal step of one one-channel row: four pixels per step, each a pair (left, next) read as one
// 32-bit value.
void mixRowGrey16(const BilinearPlan& plan, const std::int16_t* v, int width, unsigned short* __restrict d)
{
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    auto pair = [v](std::int32_t offset) {
        std::int32_t bits;
        std::memcpy(&bits, v + offset, sizeof bits);
        return _mm_cvtsi32_si128(bits);
    };
    int j = 0;
    for (; j + 4 <= width; j += 4) {
        const __m128i ab = _mm_unpacklo_epi32(pair(plan.offsets[j]), pair(plan.offsets[j + 1]));
        const __m128i cd = _mm_unpacklo_epi32(pair(plan.offsets[j + 2]), pair(plan.offsets[j + 3]));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.weights + j));
        const __m128i r = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi64(ab, cd), w), 14);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + j), _mm_xor_si128(_mm_packs_epi32(r, r), flip));
    }
    for (; j < width; ++j) d[j] = mixColumns(v, plan.columns[j], 1, 0);
}

// Vertical step first (its result depends only on the target row, so each source column is blended once
// per row), then the horizontal mix; the vector steps give the same integers as the per-sample formula.
// `blended` is the band's own row of the plan.
template <int Channels>
void bilinearRows(const ScaleContext& c, const BilinearPlan& plan, std::int16_t* blended, int rowStart, int rowEnd)
{
    const std::size_t srcRow = std::size_t(c.srcWidth) * Channels;
    const std::size_t begin = std::size_t(plan.lo) * Channels, end = std::size_t(plan.hi + 1) * Channels;
    for (int i = rowStart; i < rowEnd; ++i) {
        const BilinearRow r = bilinearRow(c, i);
        unsigned short* d = c.dst + std::size_t(i) * c.stride * Channels;
        blendRow(c.src + std::size_t(r.top) * srcRow, c.src + std::size_t(r.bottom) * srcRow, begin, end, r.fy,
                 blended);
        // The column after the last one used repeats it: a column whose right neighbour is itself (the
        // source's last column) then reads its pair like any other.
        for (int ch = 0; ch < Channels; ++ch) blended[end + ch] = blended[end - Channels + ch];
        if constexpr (Channels == 3) mixRowRGB48(plan, blended, c.width, d);
        else mixRowGrey16(plan, blended, c.width, d);
    }
}

// Truncation toward zero of a value limited to +-2^40 (not a number reads 0).
inline std::int64_t truncLimited(float v)
{
    return v == v ? static_cast<std::int64_t>(std::clamp(v, -1.0e12f, 1.0e12f)) : 0;
}

void areaRowsRGB48(const ScaleContext& c, int rowStart, int rowEnd)
{
    // Windows are placed in 64 bits from limited coordinates: a rectangle far outside the image or a huge
    // step only ever gives empty windows, never an overflow.
    const std::int64_t hx = truncLimited(c.xs * 0.5f);
    const std::int64_t hy = truncLimited(c.ys * 0.5f);
    const std::int64_t X0 = truncLimited(c.x0);
    const std::int64_t Y0 = truncLimited(c.y0);
    const std::size_t srcRow = std::size_t(c.srcWidth) * 3;
    for (int i = rowStart; i < rowEnd; ++i) {
        const std::int64_t dy = truncLimited(static_cast<float>(i) * c.ys);
        const int rowBegin = static_cast<int>(std::clamp<std::int64_t>(Y0 + dy - hy, 0, c.srcHeight));
        const int rowStop = static_cast<int>(std::clamp<std::int64_t>(Y0 + dy + hy, 0, c.srcHeight));
        unsigned short* d = c.dst + std::size_t(i) * c.stride * 3;
        for (int j = 0; j < c.width; ++j) {
            const std::int64_t dx = truncLimited(static_cast<float>(j) * c.xs);
            const int colBegin = static_cast<int>(std::clamp<std::int64_t>(X0 + dx - hx, 0, c.srcWidth));
            const int colStop = static_cast<int>(std::clamp<std::int64_t>(X0 + dx + hx, 0, c.srcWidth));
            if (colStop <= colBegin || rowStop <= rowBegin) {
                d[3 * j] = d[3 * j + 1] = d[3 * j + 2] = 0;
                continue;
            }
            // 64-bit sums: a window of a large reduction holds more than 65,537 full-scale samples.
            std::uint64_t sr = 0, sg = 0, sb = 0;
            for (int y = rowBegin; y < rowStop; ++y) {
                const unsigned short* s = c.src + std::size_t(y) * srcRow + std::size_t(colBegin) * 3;
                const unsigned short* e = s + std::size_t(colStop - colBegin) * 3;
                for (; s < e; s += 3) {
                    sr += s[0];
                    sg += s[1];
                    sb += s[2];
                }
            }
            const float inv =
                1.0f / static_cast<float>(std::int64_t(colStop - colBegin) * (rowStop - rowBegin));
            // The product is formed in double and truncated: the float reciprocal lies just below 1 / n,
            // so a window of constant 65535 gives 65534; a float product would round back up to 65535.
            const double invD = inv;
            d[3 * j] = static_cast<unsigned short>(static_cast<double>(sr) * invD);
            d[3 * j + 1] = static_cast<unsigned short>(static_cast<double>(sg) * invD);
            d[3 * j + 2] = static_cast<unsigned short>(static_cast<double>(sb) * invD);
        }
    }
}

template <int Channels>
void ScaleBilinearSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const ScaleContext*>(p.context);
    bilinearRows<Channels>(c, *c.plan, c.plan->bandRow(p.index), p.start, p.end);
}

void ScaleAreaRGB48Slice(TaskFuncParams p)
{
    areaRowsRGB48(*static_cast<const ScaleContext*>(p.context), p.start, p.end);
}

// One pass over the bands; a band's index is its place in the list (the row of a bilinear plan it uses).
void runBands(MP_SliceWorker worker, MP_WorkContext* context, const std::vector<MP_Band>& bands)
{
    TaskFuncParams block{};
    block.context = context;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        block.start = bands[k].start;
        block.end = bands[k].end;
        block.index = static_cast<int>(k);
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}

std::vector<MP_Band> bandsOf(int rows) { return MP_SimpleBandPlan(rows, MP_UI_GetIdealThreadCount()); }

// The bilinear job as row bands on tasks, each with its own row of one plan.
template <int Channels>
int runBilinearBands(ScaleContext& c)
{
    const std::vector<MP_Band> bands = bandsOf(c.height);
    BilinearPlan plan;
    if (!buildPlan(c, Channels, static_cast<int>(bands.size()), plan)) return MP_OUTOFMEMORY;
    c.plan = &plan;
    runBands(ScaleBilinearSlice<Channels>, &c, bands);
    c.plan = nullptr;
    return MP_SUCCESS;
}

inline void swapPixels(unsigned short* a, unsigned short* b)
{
    for (int ch = 0; ch < 3; ++ch) std::swap(a[ch], b[ch]);
}

void MirrorHorizontalSlice(TaskFuncParams p)
{
    if (MP_UI_GetAbort()) return;
    const auto& c = *static_cast<const MirrorContext*>(p.context);
    const int half = c.width / 2;
    for (int y = p.start; y < p.end; ++y) {
        unsigned short* row = c.image + std::size_t(y) * c.width * 3;
        for (int x = 0; x < half; ++x) swapPixels(row + 3 * x, row + 3 * (c.width - 1 - x));
    }
}

// A band of rows y also owns the mirrored rows height - 1 - y.
void MirrorVerticalSlice(TaskFuncParams p)
{
    if (MP_UI_GetAbort()) return;
    const auto& c = *static_cast<const MirrorContext*>(p.context);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = p.start; y < p.end; ++y) {
        unsigned short* a = c.image + std::size_t(y) * rowSamples;
        unsigned short* b = c.image + std::size_t(c.height - 1 - y) * rowSamples;
        std::swap_ranges(a, a + rowSamples, b);
    }
}

}  // namespace

int MP_ScaleRGB48(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1, float y1,
                  const unsigned short* source, unsigned short* target)
{
    ScaleContext c;
    const int ready = fillScaleContext(c, tw, th, ts, sw, sh, x0, y0, x1, y1, source, target);
    if (ready != MP_SUCCESS || c.width < 1 || c.height < 1) return ready;
    switch (chooseMethod(c, tw, th)) {
    case ScaleMethod::Copy: copyRows(c); break;
    case ScaleMethod::Bilinear: {
        BilinearPlan plan;
        if (!buildPlan(c, 3, 1, plan)) return MP_OUTOFMEMORY;
        bilinearRows<3>(c, plan, plan.bandRow(0), 0, c.height);
        break;
    }
    case ScaleMethod::Area: areaRowsRGB48(c, 0, c.height); break;
    }
    return MP_SUCCESS;
}

int MP_MT_ScaleRGB48(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1, float y1,
                     const unsigned short* source, unsigned short* target)
{
    ScaleContext& c = g_scaleContext;
    const int ready = fillScaleContext(c, tw, th, ts, sw, sh, x0, y0, x1, y1, source, target);
    if (ready != MP_SUCCESS || c.width < 1 || c.height < 1) return ready;
    switch (chooseMethod(c, tw, th)) {
    case ScaleMethod::Copy: copyRows(c); break;
    case ScaleMethod::Bilinear: return runBilinearBands<3>(c);
    case ScaleMethod::Area: runBands(ScaleAreaRGB48Slice, &c, bandsOf(c.height)); break;
    }
    return MP_SUCCESS;
}

int MP_MT_ScaleGrey16Bilinear(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1,
                              float y1, const unsigned short* source, unsigned short* target)
{
    ScaleContext& c = g_scaleContext;
    const int ready = fillScaleContext(c, tw, th, ts, sw, sh, x0, y0, x1, y1, source, target);
    if (ready != MP_SUCCESS || c.width < 1 || c.height < 1) return ready;
    return runBilinearBands<1>(c);
}

void MP_MT_MirrorHorizontal(unsigned short* image, int width, int height)
{
    if (!image || width <= 0 || height <= 0) return;
    MirrorContext& c = g_mirrorContext;
    c.width = width;
    c.height = height;
    c.image = image;
    runBands(MirrorHorizontalSlice, &c, bandsOf(height));
}

void MP_MT_MirrorVertical(unsigned short* image, int width, int height)
{
    if (!image || width <= 0 || height <= 0) return;
    MirrorContext& c = g_mirrorContext;
    c.width = width;
    c.height = height;
    c.image = image;
    runBands(MirrorVerticalSlice, &c, bandsOf(height / 2));
}
