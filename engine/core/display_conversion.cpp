#include "display_conversion.h"

#include "common/log.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int MP_DisplayLUT[65536];

namespace {

struct DisplayContext : MP_WorkContext {
    const unsigned short* src;
    void* dst;
    int x0, y0, x1, y1;   // mask conversion: the clipped rectangle
    int destWidth;
};

DisplayContext g_context;
// View gamma the display table holds as a curve; NaN while it holds something else.
float g_tableGamma = std::numeric_limits<float>::quiet_NaN();

inline unsigned int argbFromHighBytes(unsigned int r, unsigned int g, unsigned int b)
{
    return 0xFF000000u | (r >> 8) << 16 | (g >> 8) << 8 | (b >> 8);
}

void ConvertRGB48toARGB8888Slice(TaskFuncParams p)
{
    const auto& c = *static_cast<const DisplayContext*>(p.context);
    const std::size_t begin = std::size_t(p.start) * c.width, end = std::size_t(p.end) * c.width;
    const unsigned short* s = c.src;
    auto* d = static_cast<unsigned int*>(c.dst);
    for (std::size_t k = begin; k < end; ++k) d[k] = argbFromHighBytes(s[3 * k], s[3 * k + 1], s[3 * k + 2]);
}

void ConvertRGB48toRGB24Slice(TaskFuncParams p)
{
    const auto& c = *static_cast<const DisplayContext*>(p.context);
    const std::size_t begin = std::size_t(p.start) * c.width * 3, end = std::size_t(p.end) * c.width * 3;
    const unsigned short* s = c.src;
    auto* d = static_cast<unsigned char*>(c.dst);
    for (std::size_t k = begin; k < end; ++k) d[k] = static_cast<unsigned char>(s[k] >> 8);
}

void AccumulateRGB48Slice(TaskFuncParams p)
{
    const auto& c = *static_cast<const DisplayContext*>(p.context);
    const std::size_t begin = std::size_t(p.start) * c.width * 3, end = std::size_t(p.end) * c.width * 3;
    const unsigned short* s = c.src;
    int* acc = static_cast<int*>(c.dst);
    for (std::size_t k = begin; k < end; ++k) acc[k] += s[k];
}

// Rows are absolute mask rows; the destination starts at the rectangle's top-left corner.
void ConvertGrey16toARGB8888Slice(TaskFuncParams p)
{
    const auto& c = *static_cast<const DisplayContext*>(p.context);
    auto* d = static_cast<unsigned int*>(c.dst);
    for (int y = p.start; y < p.end; ++y) {
        const unsigned short* s = c.src + std::size_t(y) * c.width;
        unsigned int* out = d + std::size_t(y - c.y0) * c.destWidth - c.x0;
        for (int x = c.x0; x < c.x1; ++x) out[x] = static_cast<unsigned int>(MP_DisplayLUT[s[x] >> 8]);
    }
}

// Below this many pixels a band costs more to hand to a worker and wait for than to convert.
constexpr std::int64_t kMinBandPixels = 1 << 16;

// One pass of thread-count bands over rows first..first + rows of rowPixels pixels each; empty bands are
// not started. Small jobs (a brush square, a thumbnail) get fewer bands, and one band runs on the calling
// thread: every row is converted on its own, so the result is the same however the rows are split.
void runBands(MP_SliceWorker worker, int first, int rows, int rowPixels)
{
    TaskFuncParams block{};
    block.context = &g_context;
    const std::int64_t pixels = std::int64_t(rows) * std::max(rowPixels, 1);
    const int bands = int(std::clamp<std::int64_t>(pixels / kMinBandPixels, 1, std::max(MP_UI_GetIdealThreadCount(), 1)));
    if (bands == 1) {
        block.start = first;
        block.end = first + rows;
        block.index = 0;
        worker(block);
        return;
    }
    for (const MP_Band& band : MP_SimpleBandPlan(rows, bands)) {
        if (band.end <= band.start) continue;
        block.start = first + band.start;
        block.end = first + band.end;
        block.index = band.index;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}

void setImageJob(int width, int height, const unsigned short* source, void* destination)
{
    g_context.width = width;
    g_context.height = height;
    g_context.kernelRadius = 0;
    g_context.kernelTableFactor = 0.0f;
    g_context.src = source;
    g_context.dst = destination;
}

// The show-limits colouring of one pixel by its luminance.
inline unsigned int limitsWord(unsigned int r, unsigned int g, unsigned int b)
{
    const unsigned int L = (r + 2 * g + b) >> 2;
    if (L >= 0xE000) return 0xFFFF0000u | (255 - ((L >> 5) - 1792)) << 8;   // yellow at 0xE000 .. red at 65535
    if (L < 0x2000) return 0xFF0000FFu | (L >> 5) << 16;                      // blue at 0 .. magenta at 8191
    const unsigned int grey = L >> 8;
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

}  // namespace

void MP_MT_ConvertRGB48toARGB8888(int width, int height, const unsigned short* source, unsigned int* destination)
{
    if (!source || !destination || width <= 0 || height <= 0) return;
    setImageJob(width, height, source, destination);
    runBands(ConvertRGB48toARGB8888Slice, 0, height, width);
}

void MP_MT_ConvertRGB48toRGB24(int width, int height, const unsigned short* source, unsigned char* destination)
{
    if (!source || !destination || width <= 0 || height <= 0) return;
    setImageJob(width, height, source, destination);
    runBands(ConvertRGB48toRGB24Slice, 0, height, width);
}

void MP_UI_RenderExposurePreview(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1,
                                 float y1, const unsigned short* source, unsigned int* destination, int useGamma)
{
    if (!source || !destination || !(tw > 0.0f) || !(th > 0.0f)) return;
    const int W = static_cast<int>(tw), H = static_cast<int>(th), stride = static_cast<int>(ts);
    const int SW = static_cast<int>(sw), SH = static_cast<int>(sh);
    if (SW <= 0 || SH <= 0) return;   // no source pixel to show
    const float xs = (x1 - x0) / tw, ys = (y1 - y0) / th;
    // 14-bit fixed-point walk along the row; 64-bit so a long walk over a wide source cannot overflow.
    const std::int64_t X = static_cast<std::int64_t>(x0 * 16384.0f);
    const std::int64_t D = static_cast<std::int64_t>(xs * 16384.0f);

    const bool limits = MP_UI_GetShowLimits() != 0;
    const bool gamma = !limits && useGamma != 0;
    if (gamma) {
        // Building the curve (65,536 powers) costs more than rendering a preview, so it is rebuilt only
        // when the view gamma changed or the mask conversion reused the table since; the contents are
        // the same as a rebuild on every call.
        const float g = MP_UI_GetGamma();
        if (!(g_tableGamma == g)) {
            for (int i = 0; i < 65536; ++i)
                MP_DisplayLUT[i] = MP_FloatToUShort(MP_pow(static_cast<float>(i) / 65535.0f, g));
            g_tableGamma = g;
        }
    }

    // One loop per mode, so the per-pixel work is a walk step, a load and a few shifts.
    auto render = [&](auto word) {
        for (int i = 0; i < H; ++i) {
            // Rows and columns are kept inside the source: callers pass rectangles from view geometry.
            const int row = std::clamp(static_cast<int>(y0 + static_cast<float>(i) * ys), 0, SH - 1);
            const unsigned short* s = source + std::size_t(row) * SW * 3;
            unsigned int* d = destination + std::size_t(i) * stride;
            std::int64_t walk = X;
            for (int j = 0; j < W; ++j, walk += D) {
                const std::int64_t col = std::clamp<std::int64_t>(walk >> 14, 0, SW - 1);
                const unsigned short* px = s + col * 3;
                d[j] = word(px[0], px[1], px[2]);
            }
        }
    };
    if (limits) {
        render([](unsigned int r, unsigned int g, unsigned int b) { return limitsWord(r, g, b); });
    } else if (gamma) {
        render([](unsigned int r, unsigned int g, unsigned int b) {
            return argbFromHighBytes(MP_DisplayLUT[r], MP_DisplayLUT[g], MP_DisplayLUT[b]);
        });
    } else {
        render([](unsigned int r, unsigned int g, unsigned int b) { return argbFromHighBytes(r, g, b); });
    }
}

void MP_MT_ConvertGrey16toARGB8888(int width, int height, int x0, int y0, int x1, int y1, int destWidth,
                                   int destHeight, const unsigned short* source, unsigned int* destination,
                                   int greyAlpha, float power, int red, int green, int blue)
{
    const double start = MP_GetTimestamp();
    if (source && destination && width > 0 && height > 0 && destWidth > 0 && destHeight > 0) {
        g_tableGamma = std::numeric_limits<float>::quiet_NaN();   // the first 256 entries change below
        const float exponent = MP_fclamp(power, 0.001f, 1e9f);
        for (int i = 0; i < 256; ++i) {
            const unsigned int level = MP_FloatToByte(MP_pow(static_cast<float>(i) / 255.0f, exponent));
            const unsigned int word = greyAlpha ? level * 0x01010101u : 0xFF000000u | level * 0x010101u;
            const unsigned int r = ((((word >> 16) & 0xFF) * red) >> 8) & 0xFF;
            const unsigned int g = ((((word >> 8) & 0xFF) * green) >> 8) & 0xFF;
            const unsigned int b = (((word & 0xFF) * blue) >> 8) & 0xFF;
            MP_DisplayLUT[i] = static_cast<int>((word & 0xFF000000u) | r << 16 | g << 8 | b);
        }
        x0 = std::clamp(x0, 0, width);
        x1 = std::clamp(x1, 0, width);
        y0 = std::clamp(y0, 0, height);
        y1 = std::clamp(y1, 0, height);
        // Never more than the destination holds.
        x1 = std::min<std::int64_t>(x1, std::int64_t(x0) + destWidth);
        y1 = std::min<std::int64_t>(y1, std::int64_t(y0) + destHeight);
        if (x1 > x0 && y1 > y0) {
            setImageJob(width, height, source, destination);
            g_context.x0 = x0;
            g_context.y0 = y0;
            g_context.x1 = x1;
            g_context.y1 = y1;
            g_context.destWidth = destWidth;
            runBands(ConvertGrey16toARGB8888Slice, y0, y1 - y0, x1 - x0);
        }
    }
    if (MP_UI_GetLogOutput()) LogPrintf("%6.2f ms - MP_MT_ConvertGrey16toARGB8888 \r\n", MP_GetElapsedMs(start));
}

int MP_MT_AccumulateRGB48(int width, int height, int* accumulator, const unsigned short* image)
{
    if (width <= 0 || height <= 0) return MP_SUCCESS;   // a negative width would turn into a huge row
    setImageJob(width, height, image, accumulator);
    runBands(AccumulateRGB48Slice, 0, height, width);
    return MP_SUCCESS;
}
