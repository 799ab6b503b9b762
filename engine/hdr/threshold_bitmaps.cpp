/*
 * Turns RGB48 images into small class bitmaps by luminance, blurs them and compares them. buildMTB
 * counts 14-bit luminance indices in a histogram, using weights read from the engine at each call.
 * It finds percentile cuts, turns them into a 16384-entry class table, and classifies every pixel
 * through that table, either on the calling thread or in row bands on a task group. Each group has
 * its own global context and argument block. The blur passes go through a caller-owned scratch
 * plane and back into the bitmap, and the comparisons count equal bytes. The three-class functions
 * mark pixels dark (0), bright (1) or middle (2), from global 45/55 percentiles or from a local
 * diamond window.
 */
#include "threshold_bitmaps.h"

#include "hdr_context.h"

#include "align_settings.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kBins = 16384;            // luminance indices 0..16383
constexpr int kTopBin = kBins - 1;
// Turns a bin into 0..1: cut 16383 reports 1.0 and cut 8192 reports about 0.5.
constexpr double kBinScale = 1.0 / 16383.0;

// Blocks from MP_Malloc go back through MP_Free when their Block leaves scope, so every early
// return frees them.
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};
template <class T>
using Block = std::unique_ptr<T[], BlockFree>;

template <class T>
Block<T> allocate(std::size_t count)
{
    // The memory is not initialised, so callers fill it before reading. A null Block means the
    // allocation failed, and every caller tests for it.
    return Block<T>(static_cast<T*>(MP_Malloc(count * sizeof(T))));
}

// The engine's luminance weights as 14-bit integers, read at every call.
struct LumWeights {
    int wr, wg, wb;
};

int weight14(float w)
{
    const float v = w * 16384.0f;   // truncated: 0.3333 gives 5460, 0.3334 gives 5462
    // The negated test also sends NaN to 0; weights of 1 or more are capped at 16384.
    if (!(v > 0.0f))
        return 0;
    return v >= 16384.0f ? 16384 : static_cast<int>(v);
}

LumWeights currentWeights()
{
    // Weights are read once per call, so every pixel of one bitmap uses the same three weights.
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    return {weight14(r), weight14(g), weight14(b)};
}

// Weights that do not sum to 1 could reach past the last bin; the index is kept inside the table.
inline int lumIndex(const unsigned short* px, int wr, int wg, int wb)
{
    // With weights summing to 16384, grey 32768 gives 32768*16384 >> 16 = 8192. Three 16-bit
    // channels times 16384 stay below 2^32, so the uint32 sum cannot overflow.
    const uint32_t v = (uint32_t(px[0]) * uint32_t(wr) + uint32_t(px[1]) * uint32_t(wg) + uint32_t(px[2]) * uint32_t(wb)) >> 16;
    return v > uint32_t(kTopBin) ? kTopBin : int(v);
}

int subsampleStep(int extent)
{
    // A width of 1000 gives a step of 2; anything below 800 gives 1.
    return std::max(1, extent / 400);
}

bool isGroup(int group)
{
    return group >= 0 && group < MP_TASK_GROUPS;
}

// Band t (1..n) of a pass over h rows ends at min(h, trunc(t h / n)); fn(start, end, index) per non-empty band.
template <class Fn>
void forEachBand(int height, Fn&& fn)
{
    // Height 10 over 4 threads ends bands at 2, 5, 7 and 10. Height 2 over 4 gives [0,1) with
    // index 1 and [1,2) with index 3, so indices can skip numbers but stay below n.
    const int n = std::max(1, MP_UI_GetIdealThreadCount());
    int start = 0;
    for (int t = 1; t <= n; ++t) {
        const int end = std::min(height, static_cast<int>(double(t) * double(height) / double(n)));
        if (end > start)
            fn(start, end, t - 1);
        start = std::max(start, end);
    }
}

} // namespace

// Each task group has its own argument block and context record, so alignments in different groups never
// share one; the caller of a group fills them before starting its tasks.
struct MP_MTBGroupContext : MP_WorkContext {
    const unsigned short* source;   // RGB48 image being classified
    unsigned char* bitmap;          // classified into / blurred in place
    unsigned char* scratch;         // the blur's horizontal result
    const unsigned char* table;     // 16384 classes by luminance index
    // Copied into the context so the workers classify with the same weights the histogram used.
    int wr, wg, wb;
};

// One record per group index. A second run in the same group, started before the first has waited,
// would overwrite them.
MP_MTBGroupContext MP_MTBGroupCtx[MP_TASK_GROUPS];
TaskFuncParams MP_MTBGroupBlock[MP_TASK_GROUPS];

namespace {

// A band group's size and planes; what a worker does not read stays null.
void setPlanes(MP_MTBGroupContext& ctx, int width, int height, const unsigned short* source, unsigned char* bitmap,
               unsigned char* scratch, const unsigned char* table)
{
    ctx.width = width;
    ctx.height = height;
    ctx.source = source;
    ctx.bitmap = bitmap;
    ctx.scratch = scratch;
    ctx.table = table;
}

template <class Fill>
void runGroupBands(int group, MP_SliceWorker worker, int height, Fill&& fill)
{
    // The caller's fill runs first. Each band then gets a copy of the block with its own rows and
    // index.
    MP_MTBGroupContext& ctx = MP_MTBGroupCtx[group];
    fill(ctx);
    TaskFuncParams& block = MP_MTBGroupBlock[group];
    // Reset so that no field from an earlier run in this group reaches the new tasks.
    block = TaskFuncParams{};
    block.context = &ctx;
    forEachBand(height, [&](int start, int end, int index) {
        TaskFuncParams band = block;
        band.start = start;
        band.end = end;
        band.index = index;
        MP_MT_StartTaskInGroup(worker, band, group);
    });
    // Waiting here keeps the caller's planes and class table alive for as long as any worker reads
    // them.
    MP_MT_WaitForTaskGroup(group);
}

struct MTBLayout {
    // Ascending percentages; classCuts and lo, mid, hi are positions in the resulting cut array.
    int percents[5];
    int count;            // percentages walked
    int classCuts[5];     // which cuts start a class
    int classCount;
    int lo, mid, hi;      // which cuts are reported
    bool subsample;
};

// One class cut, at the 95% cut, gives classes 0 and 1, and every pixel is counted.
constexpr MTBLayout kMTB2{{17, 50, 95}, 3, {2}, 1, 0, 1, 2, false};
// Three class cuts give classes 0..3 from a subsampled histogram.
constexpr MTBLayout kMTB4{{17, 50, 83}, 3, {0, 1, 2}, 3, 0, 1, 2, true};
// Five cuts give classes 0..5, and the reported cuts are at 17, 50 and 83 percent.
constexpr MTBLayout kMTB6{{17, 33, 50, 66, 83}, 5, {0, 1, 2, 3, 4}, 5, 0, 2, 4, true};

int buildMTB(const MTBLayout& layout, int group, const unsigned short* src, unsigned char* dst, int width, int height,
             float* lo, float* mid, float* hi)
{
    assert(src && dst);   // a caller error, never a run-time condition
    if (!src || !dst)
        return MP_ZEROPOINTER;
    // Empty sizes succeed without writing the bitmap or the lo, mid and hi outputs.
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    // 64 KiB of counters and 16 KiB of classes: on the heap, as pool threads promise no large stack.
    Block<int> hist = allocate<int>(kBins);
    Block<unsigned char> table = allocate<unsigned char>(kBins);
    if (!hist || !table)
        return MP_OUTOFMEMORY;
    std::fill(hist.get(), hist.get() + kBins, 0);

    const LumWeights lw = currentWeights();
    const int sx = layout.subsample ? subsampleStep(width) : 1;
    const int sy = layout.subsample ? subsampleStep(height) : 1;
    int64_t counted = 0;
    for (int y = 0; y < height; y += sy) {
        const unsigned short* row = src + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += sx)
            ++hist[lumIndex(row + std::size_t(x) * 3, lw.wr, lw.wg, lw.wb)];
        // Adds ceil(width / sx), the number of columns visited: width 1001 with a step of 2 counts
        // 501.
        counted += (width + sx - 1) / sx;
    }

    // One running sum for all percentages in ascending order; the last bin is never tested, so a
    // percentile not exceeded below it lands there.
    int cuts[5] = {};
    int bin = 0;
    int64_t sum = hist[0];
    for (int k = 0; k < layout.count; ++k) {
        // t is truncated, and the cut is the first bin whose running sum exceeds it: 100 counted
        // at 17% gives t 17, so the cut is the bin holding the 18th pixel. The bin carries over,
        // so equal percentiles share a cut.
        const int64_t t = static_cast<int64_t>(double(counted) * double(layout.percents[k]) / 100.0);
        while (bin < kTopBin && !(sum > t))
            sum += hist[++bin];
        cuts[k] = bin;
    }
    // The class of an index is the number of class cuts at or below it.
    std::fill(table.get(), table.get() + kBins, static_cast<unsigned char>(0));
    // Cuts at 3000, 8000 and 12000 give class 0 below 3000, class 1 up to 7999, class 2 up to
    // 11999 and class 3 from 12000. Coinciding cuts skip a class.
    for (int c = 0; c < layout.classCount; ++c)
        for (int j = cuts[layout.classCuts[c]]; j < kBins; ++j)
            ++table[j];

    // Any other group value, such as -1, classifies on the calling thread.
    if (isGroup(group)) {
        runGroupBands(group, MP_Worker_ClassifyLuminance, height, [&](MP_MTBGroupContext& ctx) {
            setPlanes(ctx, width, height, src, dst, nullptr, table.get());
            ctx.wr = lw.wr;
            ctx.wg = lw.wg;
            ctx.wb = lw.wb;
        });
    } else {
        MP_ClassifyLuminanceRows(src, dst, width, 0, height, table.get(), lw.wr, lw.wg, lw.wb);
    }
    // Cuts are reported as bin / 16383, and null outputs are skipped.
    if (lo)
        *lo = static_cast<float>(cuts[layout.lo] * kBinScale);
    if (mid)
        *mid = static_cast<float>(cuts[layout.mid] * kBinScale);
    if (hi)
        *hi = static_cast<float>(cuts[layout.hi] * kBinScale);
    return MP_SUCCESS;
}

} // namespace

// Classifies rows [start, end) of an RGB48 image into one class byte per pixel. The table needs
// all 16384 entries, since lumIndex can reach 16383. The serial and banded paths share this
// function, so both give the same bytes.
void MP_ClassifyLuminanceRows(const unsigned short* src, unsigned char* dst, int width, int start, int end,
                              const unsigned char* table, int wr, int wg, int wb)
{
    const std::size_t w = static_cast<std::size_t>(width);
    for (int y = start; y < end; ++y) {
        const unsigned short* px = src + std::size_t(y) * w * 3;
        unsigned char* out = dst + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x, px += 3)
            out[x] = table[lumIndex(px, wr, wg, wb)];
    }
}

void MP_Worker_ClassifyLuminance(TaskFuncParams params)
{
    // The context is the group record that runGroupBands filled before starting this band.
    const auto* ctx = static_cast<const MP_MTBGroupContext*>(params.context);
    MP_ClassifyLuminanceRows(ctx->source, ctx->bitmap, ctx->width, params.start, params.end, ctx->table, ctx->wr,
                             ctx->wg, ctx->wb);
}

int MP_CreateMTB2(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                  float* mid, float* hi)
{
    return buildMTB(kMTB2, group, src, dst, width, height, lo, mid, hi);
}

int MP_CreateMTB4(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                  float* mid, float* hi)
{
    return buildMTB(kMTB4, group, src, dst, width, height, lo, mid, hi);
}

int MP_CreateMTB6(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                  float* mid, float* hi)
{
    return buildMTB(kMTB6, group, src, dst, width, height, lo, mid, hi);
}

int MP_CreateMTB(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                 float* mid, float* hi)
{
    // The size setting is read at each call.
    switch (MP_UI_GetAlignMTBSize()) {
    case 2:
        return MP_CreateMTB2(group, src, dst, width, height, lo, mid, hi);
    case 6:
        return MP_CreateMTB6(group, src, dst, width, height, lo, mid, hi);
    default:   // 4, and 0 before anything set the size
        return MP_CreateMTB4(group, src, dst, width, height, lo, mid, hi);
    }
}

// ---- Blur ---------------------------------------------------------------------------------------------

void MP_BlurMTBGeneric(int radius, int width, int height, unsigned char* bitmap, unsigned char* scratch)
{
    // Null planes, empty sizes and radii of 0 or less leave the bitmap unchanged. The scratch
    // plane must hold width * height bytes.
    if (!bitmap || !scratch || width <= 0 || height <= 0 || radius <= 0)
        return;
    // Only the width limits the radius; the vertical window repeats edge rows instead.
    const int r = std::min(radius, width - 1);
    if (r < 1)
        return;   // a one-column bitmap: the window cannot reach a neighbour
    // Column sums in ints: byte sums would wrap for radii beyond the ones the alignment uses.
    Block<int> sums = allocate<int>(std::size_t(width));
    // A failed allocation returns with the bitmap unchanged and reports nothing.
    if (!sums)
        return;
    // Radius 2 gives f 262144, an exact quarter. Radius 3 gives f 174762, so a run of 255 becomes
    // 1530 * 174762 >> 20 = 254, and constant planes can lose one.
    const int64_t f = (int64_t(1) << 20) / (2 * int64_t(r));
    auto mean = [f](int64_t sum) { return static_cast<unsigned char>((sum * f) >> 20); };
    const std::size_t w = static_cast<std::size_t>(width);

    for (int y = 0; y < height; ++y) {
        const unsigned char* in = bitmap + std::size_t(y) * w;
        unsigned char* out = scratch + std::size_t(y) * w;
        auto at = [&](int c) { return int64_t(in[std::clamp(c, 0, width - 1)]); };
        int64_t sum = 0;
        // The window of x is x - r + 1 .. x + r, 2r bytes reaching one further right.
        for (int c = -r + 1; c <= r; ++c)   // the window of x = 0
            sum += at(c);
        out[0] = mean(sum);
        for (int x = 1; x < width; ++x) {
            // Moving to x adds column x + r and drops column x - r.
            sum += at(x + r) - at(x - r);
            out[x] = mean(sum);
        }
    }

    auto row = [&](int y) { return scratch + std::size_t(std::clamp(y, 0, height - 1)) * w; };
    std::fill(sums.get(), sums.get() + w, 0);
    // The column sums start as row 0's window over scratch rows -r + 1 .. r, with edge rows
    // repeated.
    for (int y = -r + 1; y <= r; ++y) {
        const unsigned char* s = row(y);
        for (std::size_t x = 0; x < w; ++x)
            sums[x] += s[x];
    }
    for (int y = 0; y < height; ++y) {
        unsigned char* out = bitmap + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x)
            out[x] = mean(sums[x]);
        // After row y is written, the sums become row y + 1's window. On the last row the update
        // reads clamped rows and is never used.
        const unsigned char* enter = row(y + 1 + r);
        const unsigned char* leave = row(y + 1 - r);
        for (std::size_t x = 0; x < w; ++x)
            sums[x] += int(enter[x]) - int(leave[x]);
    }
}

// Each byte is the mean of columns x - 1 .. x + 2, with edges repeated. That is the generic window
// at radius 2, and >> 2 equals its mean because 2^20 / 4 is exact.
void MP_BlurMTB4Rows(const unsigned char* in, unsigned char* out, int width, int start, int end)
{
    const std::size_t w = static_cast<std::size_t>(width);
    for (int y = start; y < end; ++y) {
        const unsigned char* s = in + std::size_t(y) * w;
        unsigned char* d = out + std::size_t(y) * w;
        auto at = [&](int c) { return unsigned(s[std::clamp(c, 0, width - 1)]); };
        // Edges clamped on the first and the last two columns, the interior without a test per byte.
        d[0] = static_cast<unsigned char>((at(-1) + at(0) + at(1) + at(2)) >> 2);
        for (int x = 1; x < width - 2; ++x)
            d[x] = static_cast<unsigned char>((unsigned(s[x - 1]) + s[x] + s[x + 1] + s[x + 2]) >> 2);
        // The max with 1 keeps d[0] from being written again on rows of three or fewer columns.
        for (int x = std::max(1, width - 2); x < width; ++x)
            d[x] = static_cast<unsigned char>((at(x - 1) + at(x) + at(x + 1) + at(x + 2)) >> 2);
    }
}

void MP_Worker_BlurMTB4Rows(TaskFuncParams params)
{
    const auto* ctx = static_cast<const MP_MTBGroupContext*>(params.context);
    MP_BlurMTB4Rows(ctx->bitmap, ctx->scratch, ctx->width, params.start, params.end);
}

void MP_BlurMTB4(int group, int width, int height, unsigned char* bitmap, unsigned char* scratch)
{
    if (!bitmap || !scratch || width <= 0 || height <= 0)
        return;
    // Only the horizontal pass can run in bands. The vertical pass runs on the calling thread
    // after the group has waited.
    if (isGroup(group)) {
        runGroupBands(group, MP_Worker_BlurMTB4Rows, height, [&](MP_MTBGroupContext& ctx) {
            setPlanes(ctx, width, height, nullptr, bitmap, scratch, nullptr);
        });
    } else {
        MP_BlurMTB4Rows(bitmap, scratch, width, 0, height);
    }
    // Vertical: rows y - 1 .. y + 2 of the horizontal result, edge rows repeated, back into the bitmap.
    const std::size_t w = static_cast<std::size_t>(width);
    auto row = [&](int y) { return scratch + std::size_t(std::clamp(y, 0, height - 1)) * w; };
    for (int y = 0; y < height; ++y) {
        const unsigned char* r0 = row(y - 1);
        const unsigned char* r1 = row(y);
        const unsigned char* r2 = row(y + 1);
        const unsigned char* r3 = row(y + 2);
        unsigned char* out = bitmap + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x)
            out[x] = static_cast<unsigned char>((unsigned(r0[x]) + r1[x] + r2[x] + r3[x]) >> 2);
    }
}

void MP_BlurMTB(int group, int radius, int width, int height, unsigned char* bitmap, unsigned char* scratch)
{
    // Radius 2 on images wider and taller than 4 takes the four-tap path, which gives the same
    // bytes as the generic blur; every other case goes to the generic blur.
    if (radius == 2 && width > 4 && height > 4)
        MP_BlurMTB4(group, width, height, bitmap, scratch);
    else
        MP_BlurMTBGeneric(radius, width, height, bitmap, scratch);
}

// ---- Comparisons --------------------------------------------------------------------------------------

float MP_CompareMTB(const unsigned char* a, const unsigned char* b, int width, int height)
{
    // The fraction of equal bytes, 0..1; null or empty input gives 0.
    if (!a || !b || width <= 0 || height <= 0)
        return 0.0f;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    std::size_t equal = 0;
    for (std::size_t i = 0; i < n; ++i)
        equal += a[i] == b[i];
    return static_cast<float>(double(equal) / double(n));
}

// Samples every fourth row and column from 0: width 10 samples columns 0, 4 and 8, which is (10 +
// 3) / 4.
float MP_CompareMTBSampled(const unsigned char* a, const unsigned char* b, int width, int height)
{
    if (!a || !b || width <= 0 || height <= 0)
        return 0.0f;
    const std::size_t w = static_cast<std::size_t>(width);
    std::size_t equal = 0, sampled = 0;
    for (int y = 0; y < height; y += 4) {
        const unsigned char* ra = a + std::size_t(y) * w;
        const unsigned char* rb = b + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; x += 4)
            equal += ra[x] == rb[x];
        sampled += (w + 3) / 4;
    }
    return static_cast<float>(double(equal) / double(sampled));
}

float MP_CreateMTBAndCompare(int group, const unsigned char* reference, unsigned char* scratch, unsigned char* dst,
                             const unsigned short* src, int width, int height)
{
    // A failure returns 0, as if no byte matched; empty sizes reach the comparison, which also
    // returns 0. dst ends up as the blurred bitmap and is compared with the reference at full
    // resolution.
    if (MP_CreateMTB(group, src, dst, width, height, nullptr, nullptr, nullptr) != MP_SUCCESS)
        return 0.0f;
    MP_BlurMTB(group, 2, width, height, dst, scratch);
    return MP_CompareMTB(reference, dst, width, height);
}

// ---- Orientation check --------------------------------------------------------------------------------

void MP_Worker_CompareBitmapSymmetry(TaskFuncParams params)
{
    // Reads the shared MP_HdrCtx. "rotated" compares B at (x, y) with A at (w - 1 - x, h - 1 - y),
    // a half turn.
    const auto* ctx = static_cast<const MP_HdrContext*>(params.context);
    const int width = ctx->width, height = ctx->height;
    const std::size_t w = static_cast<std::size_t>(width);
    long long same = 0, rotated = 0;
    for (int y = params.start; y < params.end; ++y) {
        const unsigned char* rb = ctx->symmetryB + std::size_t(y) * w;
        const unsigned char* ra = ctx->symmetryA + std::size_t(y) * w;
        const unsigned char* rt = ctx->symmetryA + std::size_t(height - 1 - y) * w;   // read right to left
        for (std::size_t x = 0; x < w; ++x) {
            same += rb[x] == ra[x];
            rotated += rb[x] == rt[w - 1 - x];
        }
    }
    // Band indices differ, so each band writes only its own two slots.
    ctx->symmetryCounts[2 * params.index] = same;
    ctx->symmetryCounts[2 * params.index + 1] = rotated;
}

void MP_MT_CompareBitmapSymmetry(const unsigned char* a, const unsigned char* b, int width, int height, float* same,
                                 float* rotated)
{
    // -1 first: whatever stops the check below, the caller reads "no turn".
    if (same)
        *same = -1.0f;
    if (rotated)
        *rotated = -1.0f;
    if (!a || !b || width <= 0 || height <= 0)
        return;
    const int bands = std::max(1, MP_UI_GetIdealThreadCount());
    // Sized for the band count that forEachBand reads from the same thread-count call.
    Block<long long> counts = allocate<long long>(std::size_t(bands) * 2);
    if (!counts)
        return;
    // Bands that forEachBand skips as empty keep 0 here and add nothing to the sums.
    std::fill(counts.get(), counts.get() + std::size_t(bands) * 2, 0LL);

    MP_HdrCtx.width = width;
    MP_HdrCtx.height = height;
    MP_HdrCtx.symmetryA = a;
    MP_HdrCtx.symmetryB = b;
    // MP_HdrCtx is shared, and the pointer is cleared after the wait because counts is freed on
    // return.
    MP_HdrCtx.symmetryCounts = counts.get();
    MP_HdrBlock = TaskFuncParams{};
    MP_HdrBlock.context = &MP_HdrCtx;
    forEachBand(height, [&](int start, int end, int index) {
        counts[2 * std::size_t(index)] = -1;   // stays -1 when the runner starts no task (cancel)
        counts[2 * std::size_t(index) + 1] = -1;
        TaskFuncParams band = MP_HdrBlock;
        band.start = start;
        band.end = end;
        band.index = index;
        MP_MT_StartTask(MP_Worker_CompareBitmapSymmetry, band);
    });
    MP_MT_WaitForTasks();
    MP_HdrCtx.symmetryCounts = nullptr;

    long long sumSame = 0;
    int64_t sumRotated = 0;
    for (int t = 0; t < bands; ++t) {
        // A band still at -1 ends the call, leaving both outputs at -1.
        if (counts[2 * std::size_t(t)] < 0)
            return;
        sumSame += counts[2 * std::size_t(t)];
        sumRotated += counts[2 * std::size_t(t) + 1];
    }
    // Fractions over every pixel: 1.0 for "same" means the bitmaps are identical.
    const double n = double(width) * double(height);
    if (same)
        *same = static_cast<float>(double(sumSame) / n);
    if (rotated)
        *rotated = static_cast<float>(double(sumRotated) / n);
}

// ---- Three-class bitmaps ------------------------------------------------------------------------------

int MP_CalcMTBThresholds(const unsigned short* src, unsigned char* dst, int width, int height, float* t45,
                         float* t55)
{
    if (!src || !dst)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    Block<int> hist = allocate<int>(kBins);
    if (!hist)
        return MP_OUTOFMEMORY;
    std::fill(hist.get(), hist.get() + kBins, 0);
    const LumWeights lw = currentWeights();
    const int sx = subsampleStep(width), sy = subsampleStep(height);
    int64_t counted = 0;
    for (int y = 0; y < height; y += sy) {
        const unsigned short* row = src + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += sx)
            ++hist[lumIndex(row + std::size_t(x) * 3, lw.wr, lw.wg, lw.wb)];
        counted += (width + sx - 1) / sx;
    }
    // Integer truncation: 2 counted gives n45 0 and n55 1. With n45 at 0, "sum < n45" never holds,
    // so low stays 0.
    const int64_t n45 = counted * 45 / 100, n55 = counted * 55 / 100;
    float low = 0.0f, high = 1.0f;   // without a crossing: the whole range is the excluded band
    bool found45 = false, found55 = false;
    int64_t sum = hist[0];
    for (int i = 0; i < kTopBin; ++i) {
        const int64_t next = sum + hist[i + 1];
        // Records i, the last bin still below n45, when the next bin reaches it. A first bin
        // already holding n45 pixels gives no crossing, so low stays 0.
        if (!found45 && sum < n45 && next >= n45) {
            low = static_cast<float>(i * kBinScale);
            found45 = true;
        }
        if (!found55 && sum < n55 && next >= n55) {
            high = static_cast<float>(i * kBinScale);
            found55 = true;
        }
        sum = next;
    }
    const int c45 = static_cast<int>(low * 16383.0f);   // float products, truncated
    // When high stays 1, c55 is 16383; no index exceeds it, so no pixel gets class 1.
    const int c55 = static_cast<int>(high * 16383.0f);
    const std::size_t n = std::size_t(width) * std::size_t(height);
    const unsigned short* px = src;
    // Every pixel is classified here, not a subsample, and on the calling thread. c45 and c55
    // themselves fall into class 2.
    for (std::size_t i = 0; i < n; ++i, px += 3) {
        const int j = lumIndex(px, lw.wr, lw.wg, lw.wb);
        dst[i] = j > c55 ? 1 : j < c45 ? 0 : 2;
    }
    if (t45)
        *t45 = low;
    if (t55)
        *t55 = high;
    return MP_SUCCESS;
}

namespace {

// The local method's 8-bit value of one pixel.
inline int localValue(const unsigned short* px, int method, const LumWeights& lw)
{
    // Each method gives 0..255: method 1 divides r + 2g + b (at most 4 * 65535) by 1024, method 2
    // takes the top byte of the largest channel, and method 3 the top byte of the channel spread.
    const unsigned r = px[0], g = px[1], b = px[2];
    switch (method) {
    case 1:
        return int((r + 2 * g + b) >> 10);
    case 2:
        return int(std::max({r, g, b}) >> 8);
    case 3:
        return int((std::max({r, g, b}) - std::min({r, g, b})) >> 8);
    default: {
        // The 14-bit weights make >> 22 a top byte; the cap catches weights summing past 16384.
        const uint32_t v = (uint32_t(r) * uint32_t(lw.wr) + uint32_t(g) * uint32_t(lw.wg) + uint32_t(b) * uint32_t(lw.wb)) >> 22;
        return v > 255 ? 255 : int(v);
    }
    }
}

// A 256-bin histogram with 16 coarse bins over it, so "the first bin whose running sum exceeds t" costs
// at most 32 steps instead of 256.
struct DiamondHistogram {
    // Counts per value, per group of 16 values, and in total; add and remove keep all three in
    // step.
    int fine[256];
    int coarse[16];
    int count;

    void clear()
    {
        std::memset(fine, 0, sizeof(fine));
        std::memset(coarse, 0, sizeof(coarse));
        count = 0;
    }
    void add(int v)
    {
        ++fine[v];
        ++coarse[v >> 4];
        ++count;
    }
    void remove(int v)
    {
        --fine[v];
        --coarse[v >> 4];
        --count;
    }
    // The first bin whose running sum from bin 0 exceeds t (t < count).
    int firstAbove(int t) const
    {
        // With 5 at value 3 and 10 at value 40, t 5 passes coarse groups 0 and 1 and stops at
        // group 2. The fine walk from 32 then reaches 40, where the sum is 15. A t of count or
        // more returns 255.
        int sum = 0, c = 0;
        while (c < 15 && sum + coarse[c] <= t)
            sum += coarse[c++];
        int b = c << 4;
        sum += fine[b];
        while (sum <= t && b < 255)
            sum += fine[++b];
        return b;
    }
};

} // namespace

int MP_CalcMTBThresholdsLocal(const unsigned short* src, unsigned char* dst, int width, int height, float* t45,
                              float* t55)
{
    if (!src || !dst)
        return MP_ZEROPOINTER;
    // These fixed values are reported for every non-null call, including empty images.
    if (t45)
        *t45 = 0.45f;
    if (t55)
        *t55 = 0.55f;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    int method = MP_UI_GetDeGhostLocalMethod();
    if (method < 0 || method > 3)
        method = 0;   // the block sizes of other values are not settled: method 0 throughout
    // The diamond radius per local method.
    static constexpr int kRadius[4] = {4, 6, 5, 4};
    const int radius = kRadius[method];
    const LumWeights lw = currentWeights();
    const std::size_t w = static_cast<std::size_t>(width);

    // The values once into a plane; without it every neighbour is computed from src (same values).
    Block<unsigned short> plane = allocate<unsigned short>(w * std::size_t(height));
    // Without the plane, value() recomputes each neighbour from src: the same classes, only
    // slower.
    if (plane) {
        for (std::size_t i = 0, n = w * std::size_t(height); i < n; ++i)
            plane[i] = static_cast<unsigned short>(localValue(src + i * 3, method, lw));
    }
    auto value = [&](int x, int y) {
        const std::size_t i = std::size_t(y) * w + std::size_t(x);
        return plane ? int(plane[i]) : localValue(src + i * 3, method, lw);
    };

    DiamondHistogram hist;
    for (int y = 0; y < height; ++y) {
        // The diamond's rows are clipped to the image.
        const int dyMin = std::max(-radius, -y), dyMax = std::min(radius, height - 1 - y);
        // The diamond of x = 0, then slid right: per row of the diamond one value leaves on the left and
        // one enters on the right.
        hist.clear();
        for (int dy = dyMin; dy <= dyMax; ++dy) {
            // The cells with |dx| + |dy| <= radius: radius 4 gives 41 cells away from the edges.
            const int reach = radius - std::abs(dy);
            for (int dx = 0; dx <= std::min(reach, width - 1); ++dx)
                hist.add(value(dx, y + dy));
        }
        unsigned char* out = dst + std::size_t(y) * w;
        for (int x = 0; x < width; ++x) {
            if (x > 0) {
                for (int dy = dyMin; dy <= dyMax; ++dy) {
                    const int reach = radius - std::abs(dy);
                    // Both guards mirror the clipping at x = 0, so a cell outside the row is never
                    // removed or added.
                    if (x - 1 - reach >= 0)
                        hist.remove(value(x - 1 - reach, y + dy));
                    if (x + reach < width)
                        hist.add(value(x + reach, y + dy));
                }
            }
            const int c = hist.count;
            // For 41 cells the thresholds are 18 and 22, so k45 is the 19th smallest value and k55
            // the 23rd; the pixel itself is counted.
            const int k45 = hist.firstAbove(c * 45 / 100);
            const int k55 = hist.firstAbove(c * 55 / 100);   // the same running sum, further on
            const int v = value(x, y);
            // Class 2 is the excluded middle, as in MP_CalcMTBThresholds.
            unsigned char cls = 2;
            if (method == 0) {
                // Very dark and very bright pixels stay excluded: their class says little about the scene.
                if (v < k45 && v > 8)
                    cls = 0;
                else if (v > k55 && v < 248)
                    cls = 1;
            } else if (v < k45) {
                cls = 0;
            } else if (v > k55) {
                cls = 1;
            }
            out[x] = cls;
        }
    }
    return MP_SUCCESS;
}
