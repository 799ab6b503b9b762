#include "sp_erode.h"

#include "log.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include "driver_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct ErodeContext : MP_WorkContext {
    const unsigned short* from;
    unsigned short* to;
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

template <bool Grow>
void WeighSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const ErodeContext*>(t.context);
    const int w = c.width, h = c.height;
    for (int y = t.start; y < t.end; ++y) {
        // Coordinates beyond the edges repeat the edge.
        const unsigned short* const rows[3] = {c.from + std::size_t(std::max(y - 1, 0)) * w,
                                               c.from + std::size_t(y) * w,
                                               c.from + std::size_t(std::min(y + 1, h - 1)) * w};
        unsigned short* out = c.to + std::size_t(y) * w;
        out[0] = weighMean<Grow>(rows, 0, 0, std::min(1, w - 1));
        for (int x = 1; x < w - 1; ++x) out[x] = weighMean<Grow>(rows, x - 1, x, x + 1);
        if (w > 1)
            out[w - 1] = weighMean<Grow>(rows, w - 2, w - 1, w - 1);
    }
}

// n = thread count bands, band j (1..n) ending at trunc(j * height / n), at most height.
void runPass(int height)
{
    const int n = std::max(1, MP_FrameThreadCount());
    TaskFuncParams block{};
    block.context = &g_erodeCtx;
    int start = 0;
    for (int j = 1; j <= n; ++j) {
        const long double endF = static_cast<long double>(float(j)) * float(height) / float(n);
        const int end = std::min(static_cast<int>(endF), height);
        block.start = start;
        block.end = end;
        block.index = j - 1;
        if (end > start)
            MP_MT_StartTask(g_erodeCtx.grow ? WeighSlice<true> : WeighSlice<false>, block);
        start = std::max(start, end);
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
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 2;
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_erodeCtx.width = width;
    g_erodeCtx.height = height;
    g_erodeCtx.grow = grow;
    for (int i = 0; i < passes; ++i) {
        // Ping-pong between mask and scratch: no copy per pass.
        g_erodeCtx.from = (i % 2 == 0) ? mask : scratch;
        g_erodeCtx.to = (i % 2 == 0) ? scratch : mask;
        runPass(height);
    }
    if (passes > 0 && passes % 2 == 1)
        std::memcpy(mask, scratch, bytes);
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
