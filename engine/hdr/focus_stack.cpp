/*
 * Builds 16-bit focus weight maps for one image of a stack, each pixel encoded by MP_FusionEncode
 * from weight times sharpness minus a threshold. The linear and luminance routines first fill a
 * 16-bit luminance-level plane, then score each pixel by how its window deviates from its own
 * level. The four mode routines write a float measure per pixel with running sums of g_blockWidth
 * measures beside it, and MP_MT_HDRFocusWindowSlice averages that over the window, taking whole
 * blocks where it can. The pyramid form runs a mode at full, half and quarter size, enlarges the
 * reduced maps, sums them and writes their mean. All passes share MP_HdrCtx and this file's
 * globals, so each plane pass finishes before the window pass that reads neighbouring rows.
 */
#include "focus_stack.h"

#include "fusion_module.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "resampling.h"

#include <cmath>
#include <memory>

namespace {

// Deleter for blocks from MP_Malloc and MP_Calloc, so every early return of the pyramid routine
// frees them.
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};
using Block = std::unique_ptr<void, BlockFree>;

// Block width b, set by prepareMode; measureRows and the window slice must see the same value, as
// the window reads the sums measureRows wrote. It is 16 until the first mode run.
int g_blockWidth = 16;
// Mode and routine (0 single, 1 pyramid) of the latest mode call, -1 before any. They are written
// before the null and empty check, so a call that does nothing still records them.
int g_lastMode = -1;
int g_lastRoutine = -1;

// Threshold factor of each clamped mode 0..3, scaled by p[3][0] / 2 in prepareMode.
constexpr float kModeThreshold[4] = {0.14f, 0.27f, 0.4f, 0.72f};

MP_HdrContext& ctxOf(const TaskFuncParams& t) { return *static_cast<MP_HdrContext*>(t.context); }

// Index in size_t so row times width cannot overflow int on large images.
inline std::size_t at(int x, int y, int width) { return std::size_t(y) * std::size_t(width) + std::size_t(x); }

// The window of (x, y) in steps of one: fn(first column, last column, row) for every window row.
template <class Fn>
inline void walkRows(const MP_HdrContext& c, const MP_Params* params, int x, int y, Fn&& fn)
{
    int y1, y2;
    MP_FusionWindowRows(y, c.kernelRadius, c.height, &y1, &y2);
    for (int ky = y1; ky <= y2; ++ky) {
        const int lx = MP_FusionHalfWidth(params, ky);
        // Columns are clipped to the image: the left end is max(x - lx, 0) and the right end min(x
        // + lx, W - 1). Example: x = 2, lx = 5, W = 100 give columns 0..7. ky is an offset from y,
        // and so is the half-width's argument.
        fn(x + std::max(-lx, -x), x + std::min(lx, c.width - 1 - x), y + ky);
    }
}

// ---- Linear and luminance focus (sums of integer levels) ----------------------------------------------------

void ybPlaneSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16384);
    // Rows [start, end) are walked as one flat run of pixels, since the plane has no row padding;
    // each level is cast to 16 bits.
    for (std::size_t i = at(0, t.start, c.width); i < at(0, t.end, c.width); ++i)
        c.fusionPlane16[i] = static_cast<unsigned short>(MP_FusionLevel(w, c.sourcePixels + 3 * i));
}

void linearWindowSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const unsigned short* yb = c.fusionPlane16;
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x) {
            int64_t sum = 0, count = 0;
            walkRows(c, t.params, x, y, [&](int x1, int x2, int row) {
                const unsigned short* r = yb + at(0, row, c.width);
                for (int col = x1; col <= x2; ++col)
                    sum += r[col];
                count += x2 - x1 + 1;
            });
            const std::size_t i = at(x, y, c.width);
            // |centre x count - sum| / (65535 count) is |centre - window mean| / 65535 without
            // rounding the mean first. Example: centre 1000 and ten values summing to 9000 give
            // 1000 / 655350, about 0.0015. The 64-bit sums hold large windows.
            const double dev = std::fabs(double(int64_t(yb[i]) * count - sum)) / (65535.0 * double(count));
            c.imagePixels[i] = MP_FusionEncode(c.fusionWeight * float(dev) - c.fusionThreshold);
        }
}

void luminanceWindowSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const unsigned short* yb = c.fusionPlane16;
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = at(x, y, c.width);
            const int centre = yb[i];
            int64_t sum = 0, count = 0;
            walkRows(c, t.params, x, y, [&](int x1, int x2, int row) {
                const unsigned short* r = yb + at(0, row, c.width);
                for (int col = x1; col <= x2; ++col)
                    sum += std::abs(centre - r[col]);
                count += x2 - x1 + 1;
            });
            const double dev = double(sum) / (65535.0 * double(count));
            c.imagePixels[i] = MP_FusionEncode(c.fusionWeight * float(dev) - c.fusionThreshold);
        }
}

int runLevelFocus(int width, int height, unsigned short* source, unsigned short* destination, MP_Params* params,
                  float threshold, MP_SliceWorker window)
{
    int result = 0;
    if (MP_FusionEmptyOrNull(width, height, source, destination, params, &result))
        return result;
    // Two bytes per pixel for the level plane; it is not freed here.
    unsigned short* plane = MP_GetBuffer(std::uint64_t(width) * std::uint64_t(height) * 2);
    if (!plane)
        return MP_OUTOFMEMORY;
    MP_HdrContext& c = MP_HdrCtx;
    MP_FusionPrepare(&c, width, height, source, destination, params, 1.99f);
    // Written after MP_FusionPrepare, so this is the threshold the window pass reads.
    c.fusionThreshold = threshold;
    c.fusionPlane16 = plane;
    // The whole plane is filled before the window passes start, as a pixel's window reads
    // neighbouring rows that another task may fill.
    MP_FusionSinglePass(ybPlaneSlice, params, height);
    MP_FusionBandPasses(window, params, height);
    return MP_SUCCESS;
}

// ---- Measures of the common and pyramid routines --------------------------------------------------------------
// The measure plane holds (M, Rb) per pixel; Rb(x) = M(x) + .. + M(x + b - 1) for 0 <= x <= W - b - 2.

template <class Measure>
void measureRows(const TaskFuncParams& t, Measure&& measure)
{
    const MP_HdrContext& c = ctxOf(t);
    const int b = g_blockWidth;
    float* plane = c.fusionPlaneA;
    const unsigned short* src = c.sourcePixels;
    for (int y = t.start; y < t.end; ++y) {
        float* row = plane + 2 * at(0, y, c.width);
        // Neighbours past an edge repeat the edge pixel, so border pixels also get eight
        // neighbours, some of them the pixel itself.
        const int up = std::max(y - 1, 0), down = std::min(y + 1, c.height - 1);
        for (int x = 0; x < c.width; ++x) {
            const int left = std::max(x - 1, 0), right = std::min(x + 1, c.width - 1);
            const unsigned short* p = src + 3 * at(x, y, c.width);
            const unsigned short* side[4] = {src + 3 * at(left, y, c.width), src + 3 * at(right, y, c.width),
                                             src + 3 * at(x, up, c.width), src + 3 * at(x, down, c.width)};
            const unsigned short* corner[4] = {src + 3 * at(left, up, c.width), src + 3 * at(right, up, c.width),
                                               src + 3 * at(left, down, c.width), src + 3 * at(right, down, c.width)};
            row[2 * x] = measure(p, side, corner);
        }
        // Sums are formed only after the whole row's measures exist. Example: W = 30 and b = 4
        // fill the sums for x = 0..24. An image narrower than b + 2 gets none, and the window
        // slice then reads single measures only.
        for (int x = 0; x <= c.width - b - 2; ++x) {
            float s = 0.0f;
            for (int j = 0; j < b; ++j)
                s += row[2 * (x + j)];
            row[2 * x + 1] = s;
        }
    }
}

// Mode 0: channel sums against all eight neighbours, cubed.
void measureMceSlice(TaskFuncParams t)
{
    measureRows(t, [](const unsigned short* p, const unsigned short* const* side, const unsigned short* const* corner) {
        const int sc = p[0] + p[1] + p[2];
        float sum = 0.0f;
        auto add = [&](const unsigned short* n) {
            // Difference of channel sums divided by three, in 0..1. Example: a neighbour a full
            // 65535 brighter in every channel gives d of about 1.
            const float d = float(std::abs(n[0] + n[1] + n[2] - sc)) / 65535.0f * 0.33333f;
            sum += d * d * d;
        };
        for (int j = 0; j < 4; ++j)
            add(side[j]);
        for (int j = 0; j < 4; ++j)
            add(corner[j]);
        // Mean of eight cubes, then the square root. Example: one neighbour at d = 1 and seven
        // equal to the pixel give sqrt(0.125), about 0.35.
        return std::sqrt(0.125f * sum);
    });
}

// Mode 1: root mean square of the channel differences to the four side neighbours.
void measureMseSlice(TaskFuncParams t)
{
    measureRows(t, [](const unsigned short* p, const unsigned short* const* side, const unsigned short* const*) {
        float sum = 0.0f;
        for (int j = 0; j < 4; ++j)
            for (int ch = 0; ch < 3; ++ch) {
                const float e = float(side[j][ch] - p[ch]) / 65535.0f;
                sum += e * e;
            }
        // Twelve terms, four sides times three channels. Example: one side differing by 65535 in
        // all channels gives sqrt(3 / 12) = 0.5.
        return std::sqrt(sum / 12.0f);
    });
}

// Mode 2: mean absolute channel difference to the four side neighbours.
void measureVarSlice(TaskFuncParams t)
{
    measureRows(t, [](const unsigned short* p, const unsigned short* const* side, const unsigned short* const*) {
        int sum = 0;
        for (int j = 0; j < 4; ++j)
            for (int ch = 0; ch < 3; ++ch)
                sum += std::abs(side[j][ch] - p[ch]);
        return float(sum) / 65535.0f / 12.0f;
    });
}

// Mode 3: mean deviation of five luminance levels (the pixel and its side neighbours) from their integer mean.
void measureRgbSlice(TaskFuncParams t)
{
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16384);
    measureRows(t, [&w](const unsigned short* p, const unsigned short* const* side, const unsigned short* const*) {
        int level[5] = {MP_FusionLevel(w, p), MP_FusionLevel(w, side[0]), MP_FusionLevel(w, side[1]),
                        MP_FusionLevel(w, side[2]), MP_FusionLevel(w, side[3])};
        // Integer mean, truncated. Example: levels 10, 10, 10, 10, 12 give mean 10, a deviation
        // sum of 2 and 2 / 65535 / 5.
        const int mean = (level[0] + level[1] + level[2] + level[3] + level[4]) / 5;
        int sum = 0;
        for (int l : level)
            sum += std::abs(l - mean);
        return float(sum) / 65535.0f / 5.0f;
    });
}

// Indexed by the clamped mode, in the order the measures' own comments number them.
constexpr MP_SliceWorker kMeasure[4] = {measureMceSlice, measureMseSlice, measureVarSlice, measureRgbSlice};

// Example: 7 becomes 3 and -2 becomes 0, so kMeasure and kModeThreshold are never indexed outside
// 0..3.
int clampMode(int mode) { return mode < 0 ? 0 : mode > 3 ? 3 : mode; }

// tau, omega, k and b of a mode run; context pointed at the image.
void prepareMode(MP_HdrContext& c, int mode, int width, int height, unsigned short* source,
                 unsigned short* destination, MP_Params* params)
{
    MP_FusionPrepare(&c, width, height, source, destination, params, 1.99f);
    // Example: p[3][0] = 1 in mode 1 gives 0.135; a 16 MP image divides that by 16^0.08, about
    // 1.25, for about 0.108. Computed at full size, it serves every pyramid level.
    c.fusionThreshold = MP_ScaleThresholdByMegapixels(params->p[3][0] * 0.5f * kModeThreshold[mode], 0.08f, width, height);
    // Also taken from the full-size kernel radius. Example: radius 60 and exponent 1 give
    // int(19.8) = 19.
    g_blockWidth = MP_FocusBlockWidthFor(c.kernelRadius, MP_UI_GetKernelExponent());
}

// Measure and weight of one image (or pyramid level) held in the context.
void runModeLevel(int mode, MP_Params* params)
{
    // The measure pass fills the whole plane before the window pass reads its neighbouring rows.
    MP_FusionSinglePass(kMeasure[mode], params, MP_HdrCtx.height);
    MP_FusionBandPasses(MP_MT_HDRFocusWindowSlice, params, MP_HdrCtx.height);
}

} // namespace

float MP_ScaleThresholdByMegapixels(float value, float power, int width, int height)
{
    const float m = float(width) * float(height) / 1000000.0f;
    // Only images above one megapixel are scaled. Example: 4 MP with power 0.5 halves the value,
    // while power 0 leaves it unchanged at any size.
    return m > 1.0f ? value / std::pow(m, power) : value;
}

int MP_FocusBlockWidthFor(int k, float kernelExponent)
{
    // !(x > 0) also catches NaN and isfinite catches infinity; both fall back to 4.
    if (!(kernelExponent > 0.0f) || !std::isfinite(kernelExponent))
        return 4;
    const float b = 0.33f * float(k) / kernelExponent;
    // Clamped to 4..65536 before the int conversion, so a huge k cannot overflow it. Example: k =
    // 10 with exponent 1 gives 3.3 and so 4.
    return b >= 4.0f ? (b < 65536.0f ? int(b) : 65536) : 4;
}

int MP_FocusBlockWidth() { return g_blockWidth; }
int MP_FocusLastMode() { return g_lastMode; }
int MP_FocusLastRoutine() { return g_lastRoutine; }

void MP_MT_HDRFocusWindowSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const float* plane = c.fusionPlaneA;
    const int b = g_blockWidth;
    const int lastBlock = c.width - b - 2;   // the last column whose running sum is filled
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x) {
            float sum = 0.0f;
            int count = 0;
            walkRows(c, t.params, x, y, [&](int x1, int x2, int row) {
                const float* r = plane + 2 * at(0, row, c.width);
                int col = x1;
                // A whole block is used only while it ends inside the window row and starts where
                // a sum exists; the rest is added one measure at a time. Example: b = 4, W = 30,
                // columns 20..29 take blocks at 20 and 24, then single measures at 28 and 29.
                for (; col + b - 1 <= x2 && col <= lastBlock; col += b)
                    sum += r[2 * col + 1];
                for (; col <= x2; ++col)
                    sum += r[2 * col];
                count += x2 - x1 + 1;
            });
            // Mean measure over the window pixels, scaled by the weight and lowered by the
            // threshold before encoding.
            c.imagePixels[at(x, y, c.width)] = MP_FusionEncode(c.fusionWeight * sum / float(count) - c.fusionThreshold);
        }
}

void MP_MT_HDRFocusAccumulateSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const int times = c.fusionLevelCount;
    for (std::size_t i = at(0, t.start, c.width); i < at(0, t.end, c.width); ++i)
        c.fusionAccumulation[i] += int(c.imagePixels[i]) * times;
}

void MP_MT_HDRFocusAverageSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const int levels = c.fusionLevelCount;
    for (std::size_t i = at(0, t.start, c.width); i < at(0, t.end, c.width); ++i)
        c.imagePixels[i] = static_cast<unsigned short>(c.fusionAccumulation[i] / levels);
}

int MP_HDRFocusStack(int mode, int width, int height, unsigned short* source, unsigned short* destination, int, int,
                     MP_Params* params)
{
    mode = clampMode(mode);
    g_lastMode = mode;
    g_lastRoutine = 0;
    int result = 0;
    if (MP_FusionEmptyOrNull(width, height, source, destination, params, &result))
        return result;
    // The plane takes two floats per pixel of this block, which is not freed here.
    auto* scratch = reinterpret_cast<float*>(MP_GetBuffer(std::uint64_t(width) * std::uint64_t(height) * 16));
    if (!scratch)
        return MP_OUTOFMEMORY;
    MP_HdrContext& c = MP_HdrCtx;
    prepareMode(c, mode, width, height, source, destination, params);
    c.fusionPlaneA = scratch;
    runModeLevel(mode, params);
    return MP_SUCCESS;
}

int MP_HDRFocusStackPyramid(int mode, int width, int height, unsigned short* source, unsigned short* destination,
                            int, int, MP_Params* params)
{
    mode = clampMode(mode);
    g_lastMode = mode;
    g_lastRoutine = 1;
    int result = 0;
    if (MP_FusionEmptyOrNull(width, height, source, destination, params, &result))
        return result;
    const std::size_t values = std::size_t(width) * std::size_t(height);
    auto* scratch = reinterpret_cast<float*>(MP_GetBuffer(std::uint64_t(values) * 8));
    if (!scratch)
        return MP_OUTOFMEMORY;
    Block work(MP_Malloc(values * 8));
    if (!work)
        return MP_OUTOFMEMORY;
    Block accumulation(MP_Calloc(values, sizeof(int)));
    if (!accumulation)
        return MP_OUTOFMEMORY;

    constexpr float kScales[3] = {1.0f, 0.5f, 0.25f};
    constexpr int kLevels = 3;
    // A level that rounds to no pixels has nothing to measure; the full-size map counts in its place so the
    // result stays the mean of three maps.
    int emptyLevels = 0;
    // Example: a 3 x 2 image gives levels 3 x 2, 1 x 1 and 0 x 0, so one level is empty and the
    // full-size map counts twice.
    for (float s : kScales)
        if (int(s * float(width)) < 1 || int(s * float(height)) < 1)
            ++emptyLevels;

    MP_HdrContext& c = MP_HdrCtx;
    prepareMode(c, mode, width, height, source, destination, params);
    // The work block holds a level's image and map at its start and every full-size map behind them (a level
    // of half the size takes a quarter of it): the destination receives only the average, so a level that
    // cannot be resampled leaves it as it was.
    auto* levelImage = static_cast<unsigned short*>(work.get());
    unsigned short* fullMap = levelImage + values;
    auto* acc = static_cast<int*>(accumulation.get());
    // Points the context back at the destination with no sums before returning; the Block deleters
    // then free the work block and the sums.
    auto fail = [&c, destination] {
        c.imagePixels = destination;   // the work block and the sums die with this run
        c.fusionAccumulation = nullptr;
        return MP_OUTOFMEMORY;
    };
    for (float s : kScales) {
        // Level sizes truncate; a 0 dimension skips the level, which is already counted in
        // emptyLevels.
        const int lw = int(s * float(width)), lh = int(s * float(height));
        if (lw < 1 || lh < 1)
            continue;
        unsigned short* levelMap = fullMap;
        if (s < 1.0f) {
            // The reduced level image goes to the start of the work block, and its map sits
            // straight behind it.
            const int reduced = MP_MT_ScaleRGB48(float(lw), float(lh), float(lw), float(width), float(height), 0.0f,
                                                 0.0f, float(width), float(height), source, levelImage);
            if (reduced != MP_SUCCESS)
                return fail();
            levelMap = levelImage + std::size_t(lw) * std::size_t(lh) * 3;
        }
        // The context switches to the level's size and images for the measure and window passes;
        // threshold, block width and kernel radius stay those of the full size.
        c.width = lw;
        c.height = lh;
        c.sourcePixels = s < 1.0f ? levelImage : source;
        c.imagePixels = levelMap;
        c.fusionPlaneA = scratch;
        runModeLevel(mode, params);
        if (s < 1.0f) {
            // The enlarged map overwrites fullMap, whose earlier level has already been added to
            // the sums.
            const int enlarged = MP_MT_ScaleGrey16Bilinear(float(width), float(height), float(width), float(lw),
                                                           float(lh), 0.0f, 0.0f, float(lw), float(lh), levelMap,
                                                           fullMap);
            if (enlarged != MP_SUCCESS)
                return fail();
        }
        c.width = width;
        c.height = height;
        c.imagePixels = fullMap;
        c.fusionAccumulation = acc;
        // The full-size pass, which runs first, stands in for every empty level.
        c.fusionLevelCount = s < 1.0f ? 1 : 1 + emptyLevels;
        MP_FusionSinglePass(MP_MT_HDRFocusAccumulateSlice, params, height);
    }
    // Only now is destination written, with the sums divided by three.
    c.imagePixels = destination;
    c.fusionLevelCount = kLevels;
    MP_FusionSinglePass(MP_MT_HDRFocusAverageSlice, params, height);
    // Cleared because the sums are freed when accumulation leaves scope.
    c.fusionAccumulation = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelHDRfocusstacklin(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params)
{
    // A null params skips the read and leaves the result to runLevelFocus's null check; power 0
    // leaves 0.13 p[3][0] unscaled by image size.
    const float tau = params ? MP_ScaleThresholdByMegapixels(0.13f * params->p[3][0], 0.0f, width, height) : 0.0f;
    return runLevelFocus(width, height, source, destination, params, tau, linearWindowSlice);
}

int MP_MT_calcPixelHDRfocusstacklum(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params)
{
    // Weak size scaling: 100 MP divides 0.29 p[3][0] by 100^0.01, about 1.05.
    const float tau = params ? MP_ScaleThresholdByMegapixels(0.29f * params->p[3][0], 0.01f, width, height) : 0.0f;
    return runLevelFocus(width, height, source, destination, params, tau, luminanceWindowSlice);
}

// The four single-level wrappers differ only in the mode constant; the passed-through ints are not
// read.
int MP_MT_calcPixelHDRfocusstackmce(int w, int h, unsigned short* s, unsigned short* d, int a, int b, MP_Params* p)
{
    return MP_HDRFocusStack(MP_FocusMce, w, h, s, d, a, b, p);
}
int MP_MT_calcPixelHDRfocusstackmse(int w, int h, unsigned short* s, unsigned short* d, int a, int b, MP_Params* p)
{
    return MP_HDRFocusStack(MP_FocusMse, w, h, s, d, a, b, p);
}
int MP_MT_calcPixelHDRfocusstackvar(int w, int h, unsigned short* s, unsigned short* d, int a, int b, MP_Params* p)
{
    return MP_HDRFocusStack(MP_FocusVar, w, h, s, d, a, b, p);
}
int MP_MT_calcPixelHDRfocusstackrgb(int w, int h, unsigned short* s, unsigned short* d, int a, int b, MP_Params* p)
{
    return MP_HDRFocusStack(MP_FocusRgb, w, h, s, d, a, b, p);
}
// Pyramid wrappers, likewise one per mode.
int MP_MT_calcPixelHDRfocusstackpyramidmce(int w, int h, unsigned short* s, unsigned short* d, int a, int b,
                                           MP_Params* p)
{
    return MP_HDRFocusStackPyramid(MP_FocusMce, w, h, s, d, a, b, p);
}
int MP_MT_calcPixelHDRfocusstackpyramidmse(int w, int h, unsigned short* s, unsigned short* d, int a, int b,
                                           MP_Params* p)
{
    return MP_HDRFocusStackPyramid(MP_FocusMse, w, h, s, d, a, b, p);
}
int MP_MT_calcPixelHDRfocusstackpyramidvar(int w, int h, unsigned short* s, unsigned short* d, int a, int b,
                                           MP_Params* p)
{
    return MP_HDRFocusStackPyramid(MP_FocusVar, w, h, s, d, a, b, p);
}
int MP_MT_calcPixelHDRfocusstackpyramidrgb(int w, int h, unsigned short* s, unsigned short* d, int a, int b,
                                           MP_Params* p)
{
    return MP_HDRFocusStackPyramid(MP_FocusRgb, w, h, s, d, a, b, p);
}

bool MP_RegisterFocusStackDrivers()
{
    // Each later call comes before && ok, so every key is tried even after one fails.
    bool ok = MP_RegisterDriver("MP_calcPixelHDRfocusstacklin", MP_MT_calcPixelHDRfocusstacklin);
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstacklum", MP_MT_calcPixelHDRfocusstacklum) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackmce", MP_MT_calcPixelHDRfocusstackmce) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackmse", MP_MT_calcPixelHDRfocusstackmse) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackvar", MP_MT_calcPixelHDRfocusstackvar) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackrgb", MP_MT_calcPixelHDRfocusstackrgb) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackpyramidmce", MP_MT_calcPixelHDRfocusstackpyramidmce) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackpyramidmse", MP_MT_calcPixelHDRfocusstackpyramidmse) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackpyramidvar", MP_MT_calcPixelHDRfocusstackpyramidvar) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRfocusstackpyramidrgb", MP_MT_calcPixelHDRfocusstackpyramidrgb) && ok;
    return ok;   // false: a key the dispatch table does not know
}
