/*
 * Measures whole-image statistics for the tonal operators: the average colour of a 32-bit image's
 * border, several average-luminance variants, a midtone-weighted luminance, the luminance range,
 * and estimates of noise, gamma, sharpness and contrast. The parallel measures split the rows into
 * bands, start one task per band with MP_MT_StartTask, wait with MP_MT_WaitForTasks and then add
 * the per-band partial slots in slot order. Most pass their inputs through the process-wide
 * MP_TonalCtx (statSrc, statStep, statPartials), so they must not run alongside another user of
 * that context. The range measure uses a context of its own.
 */
#include "statistics.h"

#include "common/log.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "resampling.h"
#include "tonal_context.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Upper bound on estimator bands, and the size of every partial and extreme array indexed by band.
constexpr int kMaxEstimatorTasks = 32;
// Rows up to this width sum their samples exactly as integers; wider rows accumulate in float.
constexpr int kIntegerRowWidth = 29999;
// sqrt(pi / 2) with pi / 2 taken in single precision, as the estimate is defined.
const float kSqrtHalfPi = std::sqrt(1.5707963705062866f);

// Example: 1.3 gives 1, while -0.2 and NaN give 0.
float clamp01(float v)
{
    if (!(v > 0.0f))   // NaN included (0 / 0 on images too small for their divisor)
        return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

// The weights are read afresh on each call, so a change applies from the next measurement.
void luminanceWeights(float& r, float& g, float& b)
{
    MP_UI_GetLuminanceWeights(&r, &g, &b);
}

// Truncates, so 100.7 gives 100. Zero, negatives and NaN give 0, and values from 2e9 up give
// INT_MAX.
int toSize(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v < 2.0e9f ? int(v) : INT_MAX;
}

double elapsedMs(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Timing lines are logged only with log output on and no slider being dragged.
bool estimateLogDue()
{
    return MP_UI_GetLogOutput() && !MP_UI_GetSliderDragging();
}

// Sum of the weighted luminance of rows [y0, y1), unnormalised (0..65535 per pixel).
float luminanceRowsSum(const unsigned short* rgb, int width, int y0, int y1, float wr, float wg, float wb)
{
    // Narrow rows add each channel exactly in 64-bit integers and weight the three totals once per
    // row; wider rows weight and add every pixel in float.
    float total = 0.0f;
    const std::size_t rowLen = std::size_t(width) * 3;
    for (int y = y0; y < y1; ++y) {
        const unsigned short* row = rgb + std::size_t(y) * rowLen;
        if (width <= kIntegerRowWidth) {
            std::uint64_t sr = 0, sg = 0, sb = 0;
            for (int x = 0; x < width; ++x) {
                sr += row[3 * x];
                sg += row[3 * x + 1];
                sb += row[3 * x + 2];
            }
            total += wr * float(sr) + wg * float(sg) + wb * float(sb);
        } else {
            for (int x = 0; x < width; ++x)
                total += wr * float(row[3 * x]) + wg * float(row[3 * x + 1]) + wb * float(row[3 * x + 2]);
        }
    }
    return total;
}

// Each band writes only its own slot statPartials[p.index], so the bands share nothing they write.
void AverageLuminanceSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const MP_TonalContext*>(p.context);
    float wr, wg, wb;
    luminanceWeights(wr, wg, wb);
    c.statPartials[p.index] = luminanceRowsSum(c.statSrc, c.width, p.start, p.end, wr, wg, wb);
}

// R + G + B of pixel (x, y).
inline int sumAt(const unsigned short* rgb, std::size_t rowLen, int x, int y)
{
    const unsigned short* px = rgb + std::size_t(y) * rowLen + std::size_t(x) * 3;
    return int(px[0]) + int(px[1]) + int(px[2]);
}

// |4 S - 2 (edge neighbours) + (corner neighbours)|: the noise kernel of the fast noise estimate.
inline int noiseKernel(const unsigned short* rgb, std::size_t rowLen, int x, int y)
{
    // The weights 4, -2 and 1 add up to 0, so a flat or linearly sloped patch gives 0. The largest
    // value, 16 x 196605, fits an int.
    const int v = 4 * sumAt(rgb, rowLen, x, y)
                  - 2 * (sumAt(rgb, rowLen, x - 1, y) + sumAt(rgb, rowLen, x + 1, y) + sumAt(rgb, rowLen, x, y - 1)
                         + sumAt(rgb, rowLen, x, y + 1))
                  + sumAt(rgb, rowLen, x - 1, y - 1) + sumAt(rgb, rowLen, x + 1, y - 1)
                  + sumAt(rgb, rowLen, x - 1, y + 1) + sumAt(rgb, rowLen, x + 1, y + 1);
    return std::abs(v);
}

// |8 S - (sum of the 8 neighbours)|: the 8-neighbour Laplacian.
inline int laplaceKernel(const unsigned short* rgb, std::size_t rowLen, int x, int y)
{
    // Weight 8 against the eight neighbours also sums to 0, so a flat patch gives 0.
    int around = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                around += sumAt(rgb, rowLen, x + dx, y + dy);
    return std::abs(8 * sumAt(rgb, rowLen, x, y) - around);
}

// Skips the outer rows and columns so every neighbour lies inside the image, and visits every
// step-th row and column. Each band steps from its own first row (or row 1), so the rows visited
// depend on where the bands start. Sums in 64 bits and converts to float once per band.
template <int (*Kernel)(const unsigned short*, std::size_t, int, int)>
void KernelEstimateSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const MP_TonalContext*>(p.context);
    const std::size_t rowLen = std::size_t(c.width) * 3;
    const int step = c.statStep;
    const int yEnd = std::min(c.height - 1, p.end);
    std::int64_t sum = 0;
    for (int y = std::max(p.start, 1); y < yEnd; y += step)
        for (int x = 1; x < c.width - 1; x += step)
            sum += Kernel(c.statSrc, rowLen, x, y);
    c.statPartials[p.index] = float(sum);
}

// Every second row counted from the band's first, and every second column, summing R + G + B.
void GammaSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const MP_TonalContext*>(p.context);
    const std::size_t rowLen = std::size_t(c.width) * 3;
    std::int64_t sum = 0;
    for (int y = p.start; y < p.end; y += 2) {
        const unsigned short* row = c.statSrc + std::size_t(y) * rowLen;
        for (int x = 0; x < c.width; x += 2)
            sum += int(row[3 * x]) + int(row[3 * x + 1]) + int(row[3 * x + 2]);
    }
    c.statPartials[p.index] = float(sum);
}

// The estimators' frame: N = min(32, tasks per thread x threads) bands, every band started (an empty
// one too, so every slot is written), partial sums added in slot order.
float runEstimatorBands(MP_SliceWorker worker, const unsigned short* rgb, int width, int height, int step)
{
    // Zeroed stack slots, so a band that sums nothing still adds 0. The context's pointer to them
    // is cleared before return because they end with this frame.
    float partials[kMaxEstimatorTasks] = {};
    const int tasks = std::min(kMaxEstimatorTasks, MP_TasksPerThread * std::max(1, MP_UI_GetIdealThreadCount()));
    MP_TonalContext& c = MP_TonalCtx;
    c.width = width;
    c.height = height;
    c.statSrc = rgb;
    // A step beyond the image visits one sample either way; bounded, x + step and y + step cannot wrap.
    c.statStep = std::clamp(step, 1, std::max({width, height, 1}));
    c.statPartials = partials;
    TaskFuncParams block = MP_TonalBlock;
    block.context = &c;
    int start = 0;
    for (int i = 0; i < tasks; ++i) {
        // Example: h = 10 and N = 4 give band ends 2, 5, 7 and 10.
        int end = int(std::trunc(float(i + 1) * float(height) / float(tasks)));
        end = std::min(end, height);
        block.start = start;
        block.end = end;
        block.index = i;
        MP_MT_StartTask(worker, block);
        // start never moves back, so bands never overlap even when float rounding makes an end
        // smaller.
        start = std::max(start, end);
    }
    MP_MT_WaitForTasks();
    c.statPartials = nullptr;
    float sum = 0.0f;
    // Adding in slot order makes the float total independent of the order in which the tasks
    // finish.
    for (int i = 0; i < tasks; ++i)
        sum += partials[i];
    return sum;
}

// An image too small for either factor of the divisor 6 (a - 2)(b - 2) to be positive has no estimate:
// the divisor would be 0, negative, or (both factors negative) positive but meaningless.
bool divisorUsable(std::int64_t a, std::int64_t b)
{
    // Callers pass grid counts, so at step 1 an image needs at least 5 pixels on each side: width
    // 5 gives a = 3 and a - 2 = 1.
    return a - 2 > 0 && b - 2 > 0;
}

// sqrt(pi/2) x sum x 0.33333 / 65535 / (6 (a - 2)(b - 2))
float kernelEstimate(float sum, std::int64_t a, std::int64_t b)
{
    // Example: a 102 x 102 image at step 1 gives a = b = 100 and a divisor of 6 x 98 x 98 = 57624.
    const float divisor = float(6 * (a - 2) * (b - 2));
    return kSqrtHalfPi * sum * 0.33333f * (1.0f / 65535.0f) / divisor;
}

} // namespace

// Averages the border of an image with four bytes per pixel, reading bytes 0, 1 and 2 as blue,
// green and red. Strips of height/25 rows (at most 10) at top and bottom are sampled every 4th
// column, and strips of width/25 columns (at most 10) at left and right every 4th row, so corner
// pixels can count twice. Example: 300 x 100 gives strips 4 rows high and 10 columns wide. Null
// output pointers are skipped.
void MP_GetAverageBorderColor(int width, int height, const unsigned char* pixels32, unsigned char* outR,
                              unsigned char* outG, unsigned char* outB)
{
    std::uint64_t sr = 0, sg = 0, sb = 0, count = 0;
    if (pixels32 && width > 0 && height > 0) {
        const int bw = std::clamp(width / 25, 0, 10);
        const int bh = std::clamp(height / 25, 0, 10);
        auto add = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= width || y >= height)
                return;
            const unsigned char* px = pixels32 + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            sb += px[0];
            sg += px[1];
            sr += px[2];
            ++count;
        };
        for (int k = 0; k < bh; ++k)
            for (int x = 0; x < width; x += 4) {
                add(x, k);
                add(x, height - bh + k);
            }
        for (int k = 0; k < bw; ++k)
            for (int y = 0; y < height; y += 4) {
                add(k, y);
                add(width - bw + k, y);
            }
    }
    // No sample (no image, or both sides below 25 pixels): black rather than a division by zero.
    const auto mean = [&](std::uint64_t s) { return count ? static_cast<unsigned char>(s / count) : 0; };
    // Integer division truncates each mean.
    if (outR)
        *outR = mean(sr);
    if (outG)
        *outG = mean(sg);
    if (outB)
        *outB = mean(sb);
}

// Fast estimate from every 4th row and column, with the weights in 8-bit fixed point (truncated)
// and each row's sum scaled by 1/65536. The divisor counts whole 4 x 4 cells only, so partial
// cells add samples without adding cells: a white 10 x 10 image with weights summing to 1 gives 9
// samples over 4 cells, about 2.25, clamped to 1.
float MP_UI_GetAverageLuminance(float width, float height, const unsigned short* rgb)
{
    const int w = toSize(width), h = toSize(height);
    if (!rgb || w <= 0 || h <= 0)
        return 0.0f;
    float wr, wg, wb;
    luminanceWeights(wr, wg, wb);
    const std::int64_t r8 = std::int64_t(wr * 256.0f), g8 = std::int64_t(wg * 256.0f), b8 = std::int64_t(wb * 256.0f);
    const std::size_t rowLen = std::size_t(w) * 3;
    float total = 0.0f;
    for (int y = 0; y < h; y += 4) {
        const unsigned short* row = rgb + std::size_t(y) * rowLen;
        std::int64_t rowSum = 0;
        for (int x = 0; x < w; x += 4)
            rowSum += (r8 * row[3 * x] + g8 * row[3 * x + 1] + b8 * row[3 * x + 2]) >> 8;
        total += float(rowSum) * (1.0f / 65536.0f);
    }
    // Divided by the grid size in whole cells, not by the number of samples taken.
    return clamp01(total / float(std::int64_t(h / 4) * std::int64_t(w / 4)));
}

// Exact average over every pixel. Channels are summed per row as integers up to kIntegerRowWidth
// columns and in float beyond, and each row's weighted total is scaled by 1/65535.
float MP_UI_GetAverageLuminanceFull(float width, float height, const unsigned short* rgb)
{
    const int w = toSize(width), h = toSize(height);
    if (!rgb || w <= 0 || h <= 0)
        return 0.0f;
    float wr, wg, wb;
    luminanceWeights(wr, wg, wb);
    float total = 0.0f;
    const std::size_t rowLen = std::size_t(w) * 3;
    if (w <= kIntegerRowWidth) {
        for (int y = 0; y < h; ++y) {
            const unsigned short* row = rgb + std::size_t(y) * rowLen;
            std::uint64_t sr = 0, sg = 0, sb = 0;
            for (int x = 0; x < w; ++x) {
                sr += row[3 * x];
                sg += row[3 * x + 1];
                sb += row[3 * x + 2];
            }
            total += wr * float(sr) / 65535.0f + wg * float(sg) / 65535.0f + wb * float(sb) / 65535.0f;
        }
        return clamp01(total / (float(w) * float(h)));
    }
    total = luminanceRowsSum(rgb, w, 0, h, wr, wg, wb);
    return clamp01(total / 65535.0f / (float(w) * float(h)));
}

// Parallel form of the full average with one band per thread. Bands that would be empty are not
// started, and their slots stay 0 from MP_Calloc. Returns 0 when the slot array cannot be
// allocated.
float MP_MT_GetAverageLuminance(float width, float height, const unsigned short* rgb)
{
    const int w = toSize(width), h = toSize(height);
    if (!rgb || w <= 0 || h <= 0)
        return 0.0f;
    const int threads = std::max(1, MP_UI_GetIdealThreadCount());
    float* partials = static_cast<float*>(MP_Calloc(std::size_t(threads), sizeof(float)));
    if (!partials)
        return 0.0f;
    MP_TonalContext& c = MP_TonalCtx;
    c.width = w;
    c.height = h;
    c.statSrc = rgb;
    c.statPartials = partials;
    TaskFuncParams block = MP_TonalBlock;
    block.context = &c;
    int start = 0;
    for (int i = 0; i < threads; ++i) {
        const int end = std::min(int(std::trunc(float(i + 1) * float(h) / float(threads))), h);
        if (end > start) {
            block.start = start;
            block.end = end;
            block.index = i;
            MP_MT_StartTask(AverageLuminanceSlice, block);
            start = end;
        }
    }
    MP_MT_WaitForTasks();
    c.statPartials = nullptr;
    float total = 0.0f;
    for (int i = 0; i < threads; ++i)
        total += partials[i];
    MP_Free(partials);
    return clamp01(total * (1.0f / 65535.0f) / (float(w) * float(h)));
}

// Weighted mean of the luminance, each pixel counting by the square root of its midtone tent: l =
// 0.5 weighs 1, l = 0.25 about 0.707, black and white 0. An image of only black and white has sumU
// = 0, and the floor of 0.001 turns that into 0. Single-threaded and summed in float.
float MP_GetMidtoneWeightedLuminance(float width, float height, const unsigned short* rgb)
{
    const int w = toSize(width), h = toSize(height);
    if (!rgb || w <= 0 || h <= 0)
        return 0.0f;
    float wr, wg, wb;
    luminanceWeights(wr, wg, wb);
    float sumUL = 0.0f, sumU = 0.0f;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned short* px = rgb + i * 3;
        const float l = (wr * float(px[0]) + wg * float(px[1]) + wb * float(px[2])) / 65535.0f;
        // Weights summing to a hair above 1 give white a luminance just over 1: weight 0, not NaN.
        const float u = std::sqrt(std::max(0.0f, 1.0f - 2.0f * std::fabs(0.5f - l)));
        sumUL += u * l;
        sumU += u;
    }
    return clamp01(sumUL / std::max(sumU, 0.001f));
}

namespace {

// Row bands of the luminance minimum and maximum: each band keeps its own extremes, merged afterwards. Its own
// context, so a driver that measures in the middle of its run keeps the tonal context it is working with.
struct MinMaxContext : MP_WorkContext {
    // rgb and the weights scaled by 16384 (truncated) are read by every band; lo and hi hold one
    // slot per band.
    const unsigned short* rgb = nullptr;
    std::int64_t r14 = 0, g14 = 0, b14 = 0;
    std::int64_t lo[kMaxEstimatorTasks] = {};
    std::int64_t hi[kMaxEstimatorTasks] = {};
};

// A band's rows are contiguous, so its pixels are walked as one run of (end - start) x width from
// its first row.
void MinMaxSlice(TaskFuncParams block)
{
    auto& c = *static_cast<MinMaxContext*>(block.context);
    std::int64_t lo = INT_MAX, hi = 0;
    const unsigned short* px = c.rgb + std::size_t(block.start) * std::size_t(c.width) * 3;
    const std::size_t n = std::size_t(block.end - block.start) * std::size_t(c.width);
    for (std::size_t i = 0; i < n; ++i, px += 3) {
        const std::int64_t l = c.r14 * px[0] + c.g14 * px[1] + c.b14 * px[2];
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    c.lo[block.index] = lo;
    c.hi[block.index] = hi;
}

}  // namespace

void MP_GetLuminanceMinMax(float width, float height, const unsigned short* rgb, float* outMin, float* outMax)
{
    float wr, wg, wb;
    luminanceWeights(wr, wg, wb);
    // With no image or a null rgb, lo stays INT_MAX and hi stays 0, so the minimum reads back as
    // about 2.0 and the maximum as 0.
    std::int64_t lo = INT_MAX, hi = 0;
    const int w = toSize(width), h = toSize(height);
    if (rgb && w > 0 && h > 0) {
        MinMaxContext c;
        c.width = w;
        c.height = h;
        c.rgb = rgb;
        c.r14 = std::int64_t(wr * 16384.0f);
        c.g14 = std::int64_t(wg * 16384.0f);
        c.b14 = std::int64_t(wb * 16384.0f);
        // Capping the band count at h gives every band at least one row, so every slot merged
        // below was written by its band.
        const int tasks = std::min({kMaxEstimatorTasks, h, MP_TasksPerThread * std::max(1, MP_UI_GetIdealThreadCount())});
        TaskFuncParams block{};
        block.context = &c;
        int start = 0;
        for (int i = 0; i < tasks; ++i) {
            // The last band ends exactly at h; earlier ends come from 64-bit integer division.
            const int end = (i + 1 == tasks) ? h : int(std::int64_t(h) * (i + 1) / tasks);
            c.lo[i] = INT_MAX;
            c.hi[i] = 0;
            block.start = start;
            block.end = end;
            block.index = i;
            MP_MT_StartTask(MinMaxSlice, block);
            start = end;
        }
        MP_MT_WaitForTasks();
        for (int i = 0; i < tasks; ++i) {
            lo = std::min(lo, c.lo[i]);
            hi = std::max(hi, c.hi[i]);
        }
    }
    // 65535 x 16384: full white with weights summing to 1
    if (outMin)
        *outMin = float(lo) / 1073725440.0f;
    if (outMax)
        *outMax = float(hi) / 1073725440.0f;
}

// Noise level from the kernel sum on a grid of every step-th pixel, normalised by kernelEstimate
// and then multiplied by 10. Returns 0 when either side leaves 2 or fewer grid steps after the
// border is taken off. The logged time counts from entry.
float MP_EstimateDeNoise(int width, int height, const unsigned short* rgb, int step)
{
    const Clock::time_point t0 = Clock::now();
    if (!rgb || width <= 0 || height <= 0)
        return 0.0f;
    step = std::max(step, 1);
    if (!divisorUsable((width - 2) / step, (height - 2) / step))
        return 0.0f;
    const float sum = runEstimatorBands(KernelEstimateSlice<noiseKernel>, rgb, width, height, step);
    const float sigma = kernelEstimate(sum, (width - 2) / step, (height - 2) / step);
    if (estimateLogDue())
        LogPrintf("%11.4f ms Estimate DeNoise - %f\r\n", elapsedMs(t0), double(sigma));
    return sigma * 10.0f;
}

// Mean of R + G + B over every second row and column, divided by 3, by 65535 and by the integer
// count height x (width / 2) / 2. A 100 x 100 image gives a count of 2500. The result is not
// clamped.
float MP_EstimateGamma(int width, int height, const unsigned short* rgb)
{
    const Clock::time_point t0 = Clock::now();
    if (!rgb || width <= 0 || height <= 0)
        return 0.0f;
    const std::int64_t divisor = (std::int64_t(height) * (width / 2)) / 2;
    if (divisor <= 0)
        return 0.0f;
    const float sum = runEstimatorBands(GammaSlice, rgb, width, height, 2);
    const float gamma = sum * 0.33333f * (1.0f / 65535.0f) / float(divisor);
    if (estimateLogDue())
        LogPrintf("%11.4f ms Estimate Gamma - %f\r\n", elapsedMs(t0), double(gamma));
    return gamma;
}

// Laplacian sum at the caller's step. Returns 0 when the step-3 grid leaves 2 or fewer steps past
// the borders.
float MP_EstimateSharpen(int width, int height, int step, const unsigned short* rgb)
{
    const Clock::time_point t0 = Clock::now();
    if (!rgb || width <= 0 || height <= 0)
        return 0.0f;
    step = std::max(step, 1);
    if (!divisorUsable((width - 2) / 3, (height - 2) / 3))
        return 0.0f;
    const float sum = runEstimatorBands(KernelEstimateSlice<laplaceKernel>, rgb, width, height, step);
    // The divisor is the one of the step-3 grid its caller uses, whatever the step.
    const float sharpness = kernelEstimate(sum, (width - 2) / 3, (height - 2) / 3);
    if (estimateLogDue())
        LogPrintf("%11.4f ms Estimate Sharpen - %f\r\n", elapsedMs(t0), double(sharpness));
    return sharpness;
}

float MP_EstimateContrast(int width, int height, const unsigned short* rgb, float megapixels)
{
    const Clock::time_point t0 = Clock::now();
    if (!rgb || width <= 0 || height <= 0)
        return 0.0f;
    float fw = float(width), fh = float(height);
    // A megapixel count of 0 or less would never be reached: stop once the copy is below one pixel.
    while (fw * fh > megapixels * 1000000.0f && fw >= 1.0f) {
        fw *= 0.95f;
        fh *= 0.95f;
    }
    int w = int(fw), h = int(fh);
    if (w <= 0)
        w = 1;
    if (h <= 0)
        h = 1;
    if (!divisorUsable(w - 2, h - 2))
        return 0.0f;
    // Six bytes per pixel of RGB48.
    unsigned short* copy = MP_GetBuffer(std::uint64_t(w) * std::uint64_t(h) * 6);
    if (!copy)
        return 0.01f;
    if (MP_MT_ScaleRGB48(float(w), float(h), float(w), float(width), float(height), 0.0f, 0.0f, float(width),
                         float(height), rgb, copy) != MP_SUCCESS)
        return 0.01f;   // as without the copy
    const std::size_t rowLen = std::size_t(w) * 3;
    std::int64_t sum = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            sum += noiseKernel(copy, rowLen, x, y);
    // Division by 6 (w - 4)(h - 4) is what kernelEstimate would give for a = w - 2 and b = h - 2.
    const float estimate = kSqrtHalfPi * float(sum) * 0.33333f * (1.0f / 65535.0f)
                           / float(6 * std::int64_t(w - 4) * std::int64_t(h - 4));
    if (estimateLogDue())
        LogPrintf("%11.4f ms Estimate Contrast (%f MP) - %f\r\n", elapsedMs(t0), double(megapixels),
                  double(estimate));
    return estimate;
}
