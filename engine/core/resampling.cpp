#include "resampling.h"

#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

enum class ScaleMethod { Copy, Bilinear, Area };

// One scaling job. Workers read it through the block's context word; the single-threaded scaler keeps
// its own copy on the stack.
struct ScaleContext : MP_WorkContext {
    int stride;                 // trunc(ts), target pixels per row
    int srcWidth, srcHeight;    // trunc(sw), trunc(sh)
    float x0, y0, x1, y1;
    float xs, ys;
    const unsigned short* src;
    unsigned short* dst;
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

bool fillScaleContext(ScaleContext& c, float tw, float th, float ts, float sw, float sh, float x0, float y0,
                      float x1, float y1, const unsigned short* source, unsigned short* target)
{
    if (!source || !target || !(tw > 0.0f) || !(th > 0.0f)) return false;
    c.width = static_cast<int>(tw);
    c.height = static_cast<int>(th);
    c.kernelRadius = 0;
    c.kernelTableFactor = 0.0f;
    c.stride = static_cast<int>(ts);
    c.srcWidth = static_cast<int>(sw);
    c.srcHeight = static_cast<int>(sh);
    c.x0 = x0;
    c.y0 = y0;
    c.x1 = x1;
    c.y1 = y1;
    c.xs = (x1 - x0) / tw;
    c.ys = (y1 - y0) / th;
    c.src = source;
    c.dst = target;
    return true;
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
    if (c.srcWidth < 1 || c.srcHeight < 1) return;   // no source sample to copy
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

// Null when the table cannot be allocated (the caller then writes nothing for its rows).
BilinearColumn* buildColumnTable(const ScaleContext& c)
{
    auto* table = static_cast<BilinearColumn*>(MP_Malloc(std::size_t(c.width) * sizeof(BilinearColumn)));
    if (!table) return nullptr;
    const int lastColumn = c.srcWidth - 1;
    for (int j = 0; j < c.width; ++j) {
        const float p = c.x0 + static_cast<float>(j) * c.xs;
        const int n = static_cast<int>(p);   // toward zero
        const int left = std::clamp(n, 0, std::max(lastColumn, 0));
        const int fx = static_cast<int>((p - static_cast<float>(n)) * 16384.0f);
        table[j] = {left, std::min(left + 1, lastColumn), fx, 16384 - fx};
    }
    return table;
}

struct BilinearRow {
    int top;
    int bottom;
    int fy;
};

BilinearRow bilinearRow(const ScaleContext& c, int i)
{
    const float q = c.y0 + static_cast<float>(i) * c.ys;
    const int m = static_cast<int>(q);
    const int top = std::clamp(m, 0, std::max(c.srcHeight - 1, 0));
    const int fy = static_cast<int>((q - static_cast<float>(m)) * 16384.0f);
    return {top, std::min(top + 1, c.srcHeight - 1), fy};
}

// The vertical blend of a source column depends only on the target row, so each row blends every
// source column once into `blended` and the target pixels then only mix two blended values: the same
// integers as blending per target pixel, without redoing the shared work when enlarging.
template <int Channels>
void bilinearRows(const ScaleContext& c, int rowStart, int rowEnd)
{
    if (c.srcWidth < 1 || c.srcHeight < 1) return;   // no source sample to interpolate
    BilinearColumn* table = buildColumnTable(c);
    if (!table) return;
    const int SW = c.srcWidth;
    int* blended = static_cast<int*>(MP_Malloc(std::size_t(std::max(SW, 1)) * Channels * sizeof(int)));
    if (!blended) {
        MP_Free(table);
        return;
    }
    // Source columns the table refers to (all of them unless the rectangle is narrow).
    int lo = SW, hi = -1;
    for (int j = 0; j < c.width; ++j) {
        lo = std::min(lo, table[j].left);
        hi = std::max(hi, table[j].right);
    }
    const std::size_t srcRow = std::size_t(SW) * Channels;
    for (int i = rowStart; i < rowEnd; ++i) {
        const BilinearRow r = bilinearRow(c, i);
        const int fy = r.fy, fyInv = 16384 - r.fy;
        const unsigned short* __restrict T = c.src + std::size_t(r.top) * srcRow;
        const unsigned short* __restrict B = c.src + std::size_t(r.bottom) * srcRow;
        int* __restrict v = blended;
        for (std::size_t k = std::size_t(lo) * Channels; k < std::size_t(hi + 1) * Channels; ++k)
            v[k] = (fy * B[k] + fyInv * T[k]) >> 14;   // arithmetic shift
        unsigned short* d = c.dst + std::size_t(i) * c.stride * Channels;
        for (int j = 0; j < c.width; ++j) {
            const BilinearColumn& col = table[j];
            const int* L = v + std::size_t(col.left) * Channels;
            const int* R = v + std::size_t(col.right) * Channels;
            for (int ch = 0; ch < Channels; ++ch)
                d[Channels * j + ch] = static_cast<unsigned short>((R[ch] * col.fx + L[ch] * col.fxInv) >> 14);
        }
    }
    MP_Free(blended);
    MP_Free(table);
}

void bilinearRowsRGB48(const ScaleContext& c, int rowStart, int rowEnd) { bilinearRows<3>(c, rowStart, rowEnd); }

void bilinearRowsGrey16(const ScaleContext& c, int rowStart, int rowEnd) { bilinearRows<1>(c, rowStart, rowEnd); }

void areaRowsRGB48(const ScaleContext& c, int rowStart, int rowEnd)
{
    const int hx = static_cast<int>(c.xs * 0.5f);
    const int hy = static_cast<int>(c.ys * 0.5f);
    const int X0 = static_cast<int>(c.x0);
    const int Y0 = static_cast<int>(c.y0);
    const std::size_t srcRow = std::size_t(c.srcWidth) * 3;
    for (int i = rowStart; i < rowEnd; ++i) {
        const int dy = static_cast<int>(static_cast<float>(i) * c.ys);
        const int rowBegin = std::max(0, Y0 + dy - hy);
        const int rowStop = std::min(c.srcHeight, Y0 + dy + hy);
        unsigned short* d = c.dst + std::size_t(i) * c.stride * 3;
        for (int j = 0; j < c.width; ++j) {
            const int dx = static_cast<int>(static_cast<float>(j) * c.xs);
            const int colBegin = std::max(0, X0 + dx - hx);
            const int colStop = std::min(c.srcWidth, X0 + dx + hx);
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

void ScaleBilinearRGB48Slice(TaskFuncParams p)
{
    bilinearRowsRGB48(*static_cast<const ScaleContext*>(p.context), p.start, p.end);
}

void ScaleAreaRGB48Slice(TaskFuncParams p)
{
    areaRowsRGB48(*static_cast<const ScaleContext*>(p.context), p.start, p.end);
}

void ScaleBilinearGrey16Slice(TaskFuncParams p)
{
    bilinearRowsGrey16(*static_cast<const ScaleContext*>(p.context), p.start, p.end);
}

// One pass of thread-count row bands over `rows`; empty bands are not started.
void runBands(MP_SliceWorker worker, MP_WorkContext* context, int rows)
{
    TaskFuncParams block{};
    block.context = context;
    for (const MP_Band& band : MP_SimpleBandPlan(rows, MP_UI_GetIdealThreadCount())) {
        if (band.end <= band.start) continue;
        block.start = band.start;
        block.end = band.end;
        block.index = band.index;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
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

void MP_ScaleRGB48(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1, float y1,
                   const unsigned short* source, unsigned short* target)
{
    ScaleContext c;
    if (!fillScaleContext(c, tw, th, ts, sw, sh, x0, y0, x1, y1, source, target)) return;
    switch (chooseMethod(c, tw, th)) {
    case ScaleMethod::Copy: copyRows(c); break;
    case ScaleMethod::Bilinear: bilinearRowsRGB48(c, 0, c.height); break;
    case ScaleMethod::Area: areaRowsRGB48(c, 0, c.height); break;
    }
}

void MP_MT_ScaleRGB48(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1,
                      float y1, const unsigned short* source, unsigned short* target)
{
    ScaleContext& c = g_scaleContext;
    if (!fillScaleContext(c, tw, th, ts, sw, sh, x0, y0, x1, y1, source, target)) return;
    switch (chooseMethod(c, tw, th)) {
    case ScaleMethod::Copy: copyRows(c); break;
    case ScaleMethod::Bilinear: runBands(ScaleBilinearRGB48Slice, &c, c.height); break;
    case ScaleMethod::Area: runBands(ScaleAreaRGB48Slice, &c, c.height); break;
    }
}

void MP_MT_ScaleGrey16Bilinear(float tw, float th, float ts, float sw, float sh, float x0, float y0,
                               float x1, float y1, const unsigned short* source, unsigned short* target)
{
    ScaleContext& c = g_scaleContext;
    if (!fillScaleContext(c, tw, th, ts, sw, sh, x0, y0, x1, y1, source, target)) return;
    runBands(ScaleBilinearGrey16Slice, &c, c.height);
}

void MP_MT_MirrorHorizontal(unsigned short* image, int width, int height)
{
    if (!image || width <= 0 || height <= 0) return;
    MirrorContext& c = g_mirrorContext;
    c.width = width;
    c.height = height;
    c.image = image;
    runBands(MirrorHorizontalSlice, &c, height);
}

void MP_MT_MirrorVertical(unsigned short* image, int width, int height)
{
    if (!image || width <= 0 || height <= 0) return;
    MirrorContext& c = g_mirrorContext;
    c.width = width;
    c.height = height;
    c.image = image;
    runBands(MirrorVerticalSlice, &c, height / 2);
}
