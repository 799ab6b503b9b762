#include "colour_map.h"

#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct ColourMapContext : MP_WorkContext {
    const unsigned short* src = nullptr;
    unsigned short* map = nullptr;        // destination of the normalisation, and of the blend
    int power = 0;                        // weighting power n of the normalisation
    int radius = 0;                       // box radius s of the current pass
    const unsigned short* blurIn = nullptr;
    unsigned short* blurOut = nullptr;
    unsigned short* blurScratch = nullptr;
    std::uint32_t** columnSums = nullptr;   // one width x 3 block per vertical task
    int columnTasks = 0;
    const unsigned short* detailMask = nullptr;
    const unsigned short* blurred = nullptr;
};

ColourMapContext g_ctx;

// Process-wide work buffers and the size they were made for.
unsigned short* g_lumMask = nullptr;
unsigned short* g_detailMask = nullptr;
unsigned short* g_blurResult = nullptr;
unsigned short* g_blurScratch = nullptr;
int g_bufWidth = 0;
int g_bufHeight = 0;

MP_ColourMapMaskHelpers g_helpers{};

// Highest set bit of the four-bit field starting at `lowBit`: 1..4, 0 when none is set.
int fieldLevel(int word, int lowBit)
{
    for (int level = 4; level >= 1; --level)
        if (word & (lowBit << (level - 1)))
            return level;
    return 0;
}

int bandCount()
{
    return MP_TasksPerThread * std::max(1, MP_UI_GetIdealThreadCount());
}

void NormaliseSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const ColourMapContext*>(p.context);
    const float q = 65537.0f / 4294967296.0f;   // just below 1/65535
    const float n = float(c.power);
    for (int y = p.start; y < p.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x) * 3;
            float v[3];
            for (int ch = 0; ch < 3; ++ch)
                v[ch] = std::pow(float(c.src[i + ch]) * q + 0.001f, n);
            const float k = 32767.0f / (v[0] + v[1] + v[2]);
            for (int ch = 0; ch < 3; ++ch)   // product formed exactly, then truncated: red gives 32766 at n = 4
                c.map[i + ch] = static_cast<unsigned short>(double(v[ch]) * double(k));
        }
    }
}

// Running sum over positions i - s + 1 .. i + s of one line of `count` samples `stride` apart (edge
// samples repeat beyond the ends). The 8-bit pre-shift keeps the product with f inside 32 bits.
inline void boxLine(const unsigned short* in, unsigned short* out, int count, std::size_t stride, int s)
{
    const std::uint32_t f = 65536u / std::uint32_t(2 * s);
    std::uint32_t sum = std::uint32_t(s) * in[0];
    for (int k = 0; k < s; ++k)
        sum += in[std::size_t(std::min(k, count - 1)) * stride];
    for (int i = 0; i < count; ++i) {
        sum += in[std::size_t(std::min(i + s, count - 1)) * stride];
        sum -= in[std::size_t(std::max(i - s, 0)) * stride];
        out[std::size_t(i) * stride] = static_cast<unsigned short>((f * (sum >> 8)) >> 8);
    }
}

void BoxHorizontalSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const ColourMapContext*>(p.context);
    for (int y = p.start; y < p.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int ch = 0; ch < 3; ++ch)
            boxLine(c.blurIn + row + ch, c.blurScratch + row + ch, c.width, 3, c.radius);
    }
}

// Columns [start, end) of the scratch buffer into the output. The running sums of a whole row of
// columns are kept side by side so the image is read row by row, not column by column.
void BoxVerticalSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const ColourMapContext*>(p.context);
    std::uint32_t* sums = c.columnSums[p.index];
    const int s = c.radius;
    const std::uint32_t f = 65536u / std::uint32_t(2 * s);
    const std::size_t rowLen = std::size_t(c.width) * 3;
    const std::size_t x0 = std::size_t(p.start) * 3, x1 = std::size_t(p.end) * 3;
    const int h = c.height;
    const unsigned short* first = c.blurScratch;
    for (std::size_t i = x0; i < x1; ++i)
        sums[i] = std::uint32_t(s) * first[i];
    for (int k = 0; k < s; ++k) {
        const unsigned short* row = c.blurScratch + std::size_t(std::min(k, h - 1)) * rowLen;
        for (std::size_t i = x0; i < x1; ++i)
            sums[i] += row[i];
    }
    for (int y = 0; y < h; ++y) {
        const unsigned short* in = c.blurScratch + std::size_t(std::min(y + s, h - 1)) * rowLen;
        const unsigned short* out = c.blurScratch + std::size_t(std::max(y - s, 0)) * rowLen;
        unsigned short* dst = c.blurOut + std::size_t(y) * rowLen;
        for (std::size_t i = x0; i < x1; ++i) {
            sums[i] += in[i];
            sums[i] -= out[i];
            dst[i] = static_cast<unsigned short>((f * (sums[i] >> 8)) >> 8);
        }
    }
}

void BlendSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const ColourMapContext*>(p.context);
    for (int y = p.start; y < p.end; ++y) {
        const std::size_t pix = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t k = c.detailMask[pix + x] >> 1;   // 0..32767
            const std::size_t i = (pix + x) * 3;
            for (int ch = 0; ch < 3; ++ch)
                c.map[i + ch] = static_cast<unsigned short>(
                    (std::uint32_t(c.map[i + ch]) * k + std::uint32_t(c.blurred[i + ch]) * (32767u - k)) >> 15);
        }
    }
}

// Box blur of `in` into `out` with `passes` passes of radius r / passes, through `scratch`. Every
// vertical task's column sums are allocated before the first pass: a task that ran without them would
// leave its columns unblurred, and a half-blurred map is worse than an unblurred one. Returns false
// (having written nothing) when they cannot be had, or when the image is one pixel wide (the radius
// is limited to width - 1 = 0 and 65536 / 2s would divide by zero).
bool boxBlur(int r, int passes, int width, int height, const unsigned short* in, unsigned short* out,
             unsigned short* scratch)
{
    const int s0 = r / passes;   // at least 1: r is never below the pass count
    if (s0 <= 0 || width < 2)
        return false;
    const int tasks = bandCount();
    std::vector<std::uint32_t*> sums(std::size_t(tasks), nullptr);
    bool ok = true;
    for (int k = 0; k < tasks && ok; ++k) {
        sums[std::size_t(k)] = static_cast<std::uint32_t*>(MP_Malloc(std::size_t(width) * 3 * sizeof(std::uint32_t)));
        ok = sums[std::size_t(k)] != nullptr;
    }
    if (ok) {
        g_ctx.width = width;
        g_ctx.height = height;
        g_ctx.blurScratch = scratch;
        g_ctx.blurOut = out;
        g_ctx.columnSums = sums.data();
        g_ctx.columnTasks = tasks;
        TaskFuncParams block{};
        block.context = &g_ctx;
        for (int pass = 0; pass < passes; ++pass) {
            int s = s0;
            if (s >= width)
                s = width - 1;
            g_ctx.radius = s;
            g_ctx.blurIn = pass == 0 ? in : out;
            MP_MT_RunSimplePass(BoxHorizontalSlice, block, height);
            for (int k = 0; k < tasks; ++k) {
                block.start = int(std::min<std::int64_t>(std::int64_t(k) * width / tasks, width));
                block.end = int(std::min<std::int64_t>(std::int64_t(k + 1) * width / tasks, width));
                block.index = k;
                if (block.end > block.start)
                    MP_MT_StartTask(BoxVerticalSlice, block);
            }
            MP_MT_WaitForTasks();
        }
        g_ctx.columnSums = nullptr;
    }
    for (std::uint32_t* block : sums)
        MP_Free(block);
    return ok;
}

void ensureWorkBuffers(int width, int height)
{
    const std::uint64_t need = std::uint64_t(width) * std::uint64_t(height);
    if (std::uint64_t(g_bufWidth) * std::uint64_t(g_bufHeight) >= need)
        return;
    MP_free_TMcalcColmap();
    const std::size_t plane = std::size_t(need) * sizeof(unsigned short);
    g_lumMask = static_cast<unsigned short*>(MP_Malloc(plane));
    g_detailMask = static_cast<unsigned short*>(MP_Malloc(plane));
    g_blurResult = static_cast<unsigned short*>(MP_Malloc(plane * 3));
    g_blurScratch = static_cast<unsigned short*>(MP_Malloc(plane * 3));
    g_bufWidth = width;
    g_bufHeight = height;
}

} // namespace

void MP_SetColourMapMaskHelpers(const MP_ColourMapMaskHelpers& helpers)
{
    g_helpers = helpers;
}

MP_ColourMapMaskHelpers MP_GetColourMapMaskHelpers()
{
    return g_helpers;
}

void MP_TestColmapBufferSize(int* width, int* height)
{
    if (width)
        *width = g_bufWidth;
    if (height)
        *height = g_bufHeight;
}

void MP_free_TMcalcColmap()
{
    MP_Free(g_lumMask);
    MP_Free(g_detailMask);
    MP_Free(g_blurResult);
    MP_Free(g_blurScratch);
    g_lumMask = g_detailMask = g_blurResult = g_blurScratch = nullptr;
    g_bufWidth = 0;
    g_bufHeight = 0;
}

void MP_TMcalcColmap(float x, const unsigned short* src, unsigned short* map, int width, int height, int, int)
{
    if (!src || !map || width <= 0 || height <= 0)
        return;
    static const float kFractions[5] = {0.0f, 0.025f, 0.05f, 0.075f, 0.1f};
    const int word = MP_UI_GetVariantOptions();
    const int passesLevel = fieldLevel(word, 0x10);
    const int passes = passesLevel > 0 ? passesLevel : 1;
    const int power = fieldLevel(word, 0x100);
    const float blurFraction = kFractions[fieldLevel(word, 0x1000)];
    const float maskFraction = kFractions[fieldLevel(word, 0x10000)];

    TaskFuncParams block{};
    block.context = &g_ctx;
    g_ctx.width = width;
    g_ctx.height = height;
    g_ctx.src = src;
    g_ctx.map = map;
    if (power > 0) {
        g_ctx.power = power;
        MP_MT_RunSimplePass(NormaliseSlice, block, height);
    }
    if (blurFraction == 0.0f)
        return;

    ensureWorkBuffers(width, height);
    const float scaled = float(std::min(width, height)) * blurFraction * x;
    // NaN or a huge x must not reach the integer conversion
    const int r = std::max(passes, scaled > 0.0f ? int(std::min(scaled, 1.0e9f)) : 0);

    const bool allBuffers = g_lumMask && g_detailMask && g_blurResult && g_blurScratch;
    if (maskFraction > 0.0f) {
        const MP_ColourMapMaskHelpers h = g_helpers;
        if (allBuffers && h.calcLuminanceMask && h.calcDetailMask && h.normalizeMask && h.blurMaskTmp) {
            MP_Params record;
            std::memset(&record, 0, sizeof(record));
            record.loopstep = 1;
            MP_UI_GetLuminanceWeights(&record.lumr, &record.lumg, &record.lumb);
            record.previewscalingfactor = 1.0f;
            record.kernel_exponent = 2.0f;
            h.calcLuminanceMask(src, map, g_lumMask, width, height, &record);
            h.calcDetailMask(0.5f, 0.0f, 1.0f, true, bandCount(), width, height, g_lumMask, g_detailMask, &record);
            const float maskRadius = float(std::min(width, height)) * maskFraction;
            bool maskReady = true;
            if (maskRadius >= 0.001f) {
                h.normalizeMask(g_detailMask, width, height, &record);
                maskReady = h.blurMaskTmp(g_detailMask, width, height, maskRadius, g_blurScratch) == MP_SUCCESS;
            }
            h.normalizeMask(g_detailMask, width, height, &record);
            if (maskReady && boxBlur(r, passes, width, height, map, g_blurResult, g_blurScratch)) {
                g_ctx.width = width;
                g_ctx.height = height;
                g_ctx.map = map;
                g_ctx.detailMask = g_detailMask;
                g_ctx.blurred = g_blurResult;
                MP_MT_RunSimplePass(BlendSlice, block, height);
            }
        }
    } else if (g_blurScratch) {
        boxBlur(r, passes, width, height, map, map, g_blurScratch);
    }
    MP_free_TMcalcColmap();
}
