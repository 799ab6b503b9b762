/*
 * Runs the shake-reduction operators in place on dst, a 3 x 16-bit image. runShake derives the
 * scale sequence, allocates every buffer up front, fills MP_NoiseWeightTable, and copies src into
 * the scratch backup and into dst. Then, for each channel and radius, it extracts a plane P of the
 * working image W and builds the detail mask Q from it. It estimates the kernel K by comparing P
 * and Q with shifted copies of themselves, normalises K into the integer kernel D with its row
 * tables, and runs the deconvolution workers in row waves. All workers share the global
 * MP_KernelSharpenCtx, so each step's context fields must be set before its tasks start.
 */
#include "shake_reduction.h"

#include "colour_map.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mask_helpers.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// Indexed by a 16-bit detail-mask value. pixelGain reads this table, so the table pass in runShake
// must finish before the first deconvolution task starts.
float MP_NoiseWeightTable[MP_NOISE_WEIGHT_TABLE_SIZE];

namespace {

// Record rows read by this file: row 8 holds the geometry sets (the pixel gate and the final
// blend), row 7 the layer method and opacity.
constexpr int kShakeGeometryRow = 8;
constexpr int kShakeComboRow = 7;
// Each round lowers the threshold by 5 %, so after 200 rounds it reaches 0.95^200, about 3.5e-5,
// the lowest threshold MP_ShakeNormalise can use.
constexpr int kThresholdRounds = 200;

// Set through MP_ShakeObserveKernels; runShake calls it only when it is not null.
MP_ShakeKernelObserver s_kernelObserver = nullptr;

// Every worker here takes its context to be the MP_KernelSharpenContext that runShake put into the
// task block.
const MP_KernelSharpenContext& ctx(const TaskFuncParams& t)
{
    return *static_cast<const MP_KernelSharpenContext*>(t.context);
}

void logFailure(const char* key, const char* what, int code) { MP_FrameLogFailure(key, what, code); }

// The rows of the integer kernel that hold a cell: ka..kb (ka > kb when none does).
void kernelRows(const MP_KernelSharpenContext& c, int* ka, int* kb)
{
    const int r = c.kernelRadius;
    *ka = r;
    *kb = -r;
    // Finds the first non-empty row from the top. A row is empty when first > last, which is how
    // MP_ShakeNormalise leaves rows without a positive cell.
    for (int ky = -r; ky <= r; ++ky)
        if (c.ksFirst[ky + MP_SHAKE_REACH] <= c.ksLast[ky + MP_SHAKE_REACH]) {
            *ka = ky;
            break;
        }
    // Finds the last non-empty row from the bottom. Rows between ka and kb may still be empty; the
    // callers skip them.
    for (int ky = r; ky >= -r; --ky)
        if (c.ksFirst[ky + MP_SHAKE_REACH] <= c.ksLast[ky + MP_SHAKE_REACH]) {
            *kb = ky;
            break;
        }
}

// What every deconvolution task prepares once: the used rows, each row's weight (into the task's own
// table) and the total, which decides how the weighted sums are added across rows.
struct KernelPlan {
    int ka, kb;
    const int* rowWeights;   // at ky + 50
    unsigned total;
    bool oneSum;             // total weight <= 65535: one unsigned 32-bit sum over all rows
};

// Computes the row weights once per task into that task's slot of ksRowSums. runShake allocates
// tasks x 101 entries and passes indices 0..tasks-1, so each task writes only its own slot.
KernelPlan planFor(const MP_KernelSharpenContext& c, int taskIndex)
{
    KernelPlan k{};
    kernelRows(c, &k.ka, &k.kb);
    int* weights = c.ksRowSums + std::size_t(taskIndex) * MP_SHAKE_SIDE;
    for (int ky = k.ka; ky <= k.kb; ++ky) {
        int s = 0;
        const int* row = c.ksKernel + MP_ShakeCell(ky, 0);
        for (int kx = c.ksFirst[ky + MP_SHAKE_REACH]; kx <= c.ksLast[ky + MP_SHAKE_REACH]; ++kx) s += row[kx];
        weights[ky + MP_SHAKE_REACH] = s;
        k.total += unsigned(s);
    }
    k.rowWeights = weights;
    // With a total of at most 65535, the whole weighted sum is at most 65535 x 65535 and fits 32
    // bits. Otherwise only each row's sum is known to fit, and pixelGain adds the rows in float.
    k.oneSum = k.total <= 65535u;
    return k;
}

// The gain of pixel (x, y) from its kernel-weighted neighbourhood on P, or -1 when no weighted cell lies in the
// image (the pixel then stays).
float pixelGain(const MP_KernelSharpenContext& c, const KernelPlan& k, int x, int y)
{
    const int r = c.kernelRadius, w = c.width, h = c.height;
    // Clips the kernel rows to the image: for y = 2 and ka = -5, the window starts at ky = -2.
    const int y0 = std::max(k.ka, -y), y1 = std::min(k.kb, h - 1 - y);
    // A pixel whose window of the largest radius lies inside the image needs no clipping, and its weight sum
    // is the kernel's total.
    const bool inside = x >= MP_SHAKE_REACH && x + MP_SHAKE_REACH < w && y >= MP_SHAKE_REACH && y + MP_SHAKE_REACH < h;
    // Column clipping depends on the actual radius, while `inside` uses 50, so that the total can
    // stand for every row's full weight.
    const bool columnsInside = x - r >= 0 && x + r <= w - 1;
    std::uint32_t h32 = 0;
    float hf = 0.0f;
    unsigned s = 0;
    for (int ky = y0; ky <= y1; ++ky) {
        int x0 = c.ksFirst[ky + MP_SHAKE_REACH], x1 = c.ksLast[ky + MP_SHAKE_REACH];
        if (x0 > x1) continue;
        // Near the left or right edge, the row's range is clipped and its weight is summed from
        // the cells actually used.
        if (!columnsInside) {
            x0 = std::max(x0, -x);
            x1 = std::min(x1, w - 1 - x);
        }
        // Neighbours come from plane P (maskBuffer), which no deconvolution task writes, so the
        // gains of one pass do not depend on the order in which pixels are scaled.
        const unsigned short* p = c.maskBuffer + std::size_t(y + ky) * std::size_t(w) + std::size_t(x);
        const int* d = c.ksKernel + MP_ShakeCell(ky, 0);
        std::uint32_t rowH = 0;
        unsigned rowS = 0;
        if (columnsInside) {
            for (int kx = x0; kx <= x1; ++kx) rowH += std::uint32_t(d[kx]) * std::uint32_t(p[kx]);
            rowS = unsigned(k.rowWeights[ky + MP_SHAKE_REACH]);
        } else {
            for (int kx = x0; kx <= x1; ++kx) {
                rowH += std::uint32_t(d[kx]) * std::uint32_t(p[kx]);
                rowS += unsigned(d[kx]);
            }
        }
        if (k.oneSum)
            h32 += rowH;
        else
            hf += float(rowH);
        // Outside the 50-cell interior, the weight sum follows the clipped rows.
        if (!inside) s += rowS;
    }
    if (inside) s = k.total;
    if (s == 0)
        return -1.0f;
    const float hsum = k.oneSum ? float(h32) : hf;
    const int lc = c.maskBuffer[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    // Divides the weighted neighbourhood mean by the pixel's own P value plus one; the +1 keeps a
    // black pixel from dividing by zero. A mean of 1000 around P = 999 gives ratio 1 and no
    // change.
    const float ratio = hsum / (float(lc + 1) * float(s));
    const float tn = MP_NoiseWeightTable[c.valueBuffer[std::size_t(y) * std::size_t(w) + std::size_t(x)]];
    // Simplifies to 1 - tn x M x (ratio - 1). A neighbourhood brighter than the pixel lowers the
    // gain and a darker one raises it, less so where the noise weight tn is small.
    const float g = (1.0f - tn) + tn * (1.0f - c.ksStrength * (ratio - 1.0f));
    // b measures the relative change of the pixel, and a = b^16 by four squarings. Example: g =
    // 1.2 at lc = 32767.5 gives b = 0.9 and a about 0.185; with Art = 1 the gain falls to about
    // 1.037.
    const float b = 1.0f - std::fabs((g - 1.0f) * float(lc) / 65535.0f);
    const float b2 = b * b, b4 = b2 * b2, b8 = b4 * b4;
    const float a = b8 * b8;
    const float wt = 1.0f - c.ksArtefacts + c.ksArtefacts * a;
    const float gain = g * wt + (1.0f - wt);
    // Clamps negative gains to 0, which keeps the -1 result reserved for pixels without weight.
    return gain > 0.0f ? gain : 0.0f;
}

// Multiplies one 16-bit sample by a non-negative gain, truncates the result and saturates at 65535
// instead of wrapping.
inline unsigned short scaledSample(float gain, unsigned short v)
{
    const float p = gain * float(v);
    return p >= 65535.0f ? 65535 : static_cast<unsigned short>(p);
}

template <bool Colour>
inline void deconvolve(const MP_KernelSharpenContext& c, const KernelPlan& k, int x, int y)
{
    const float gain = pixelGain(c, k, x, y);
    // A pixel with no weighted neighbour (gain -1) is left untouched.
    if (gain < 0.0f)
        return;
    unsigned short* px = c.imagePixels + 3 * (std::size_t(y) * std::size_t(c.width) + std::size_t(x));
    // The colour operator scales only the channel whose plane was analysed; the luminance operator
    // scales all three channels by the same gain.
    if (Colour) {
        px[c.ksChannel] = scaledSample(gain, px[c.ksChannel]);
    } else {
        px[0] = scaledSample(gain, px[0]);
        px[1] = scaledSample(gain, px[1]);
        px[2] = scaledSample(gain, px[2]);
    }
}

// Blocks of 8 columns: 8 x index, 8 x (index + count), ...
template <bool Colour>
void deconvolveBlocks(const TaskFuncParams& t)
{
    const MP_KernelSharpenContext& c = ctx(t);
    const KernelPlan k = planFor(c, t.index);
    // A kernel with no positive cell leaves the image unchanged.
    if (k.ka > k.kb) return;
    // Example: with 4 tasks, task 1 takes the blocks starting at columns 8, 40, 72 and so on; the
    // blocks of all tasks cover each row once.
    const int stride = 8 * std::max(1, t.count);
    for (int y = t.start; y < t.end; ++y)
        for (int bx = 8 * t.index; bx < c.width; bx += stride) {
            const int ex = std::min(c.width, bx + 8);
            for (int x = bx; x < ex; ++x) deconvolve<Colour>(c, k, x, y);
        }
}

// Single columns index, index + count, ..., each pixel behind the geometry gate of row 8.
template <bool Colour>
void deconvolveGated(const TaskFuncParams& t)
{
    const MP_KernelSharpenContext& c = ctx(t);
    const KernelPlan k = planFor(c, t.index);
    if (k.ka > k.kb) return;
    const int stride = std::max(1, t.count);
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.index; x < c.width; x += stride) {
            // The opacity only gates the pixel here; its value is not used otherwise in this
            // worker.
            if (MP_calcGeometryMethodOpacity(x, y, c.width, c.height, kShakeGeometryRow, t.params) < 0.001f) continue;
            deconvolve<Colour>(c, k, x, y);
        }
}

}   // namespace

MP_ShakeValues MP_ShakeDerive(const MP_Params* params, int width, int height)
{
    MP_ShakeValues v{};
    const float psf = MP_FrameBoundedPreviewScale(params);
    // Sets the largest radius: 1 at a zero slider, and MP_SharpenMaxRadius at slider 1 with a
    // preview scale of 1.
    v.r0 = float(MP_SharpenMaxRadius - 1) * MP_FrameSliderRow(params, 0) * psf + 1.0f;
    v.blend = params->p[1][0];
    // tau = 0 gives exponent 3; tau = 1 gives 1.5.
    v.exponent = ((1.0f - v.blend) * 3.0f + 1.0f) * 0.5f + 1.0f;
    // For row values 0..1, the ratio lies in 0.2..0.8.
    v.ratio = 0.6f * MP_FrameSliderRow(params, 3) + 0.2f;
    const float quality = MP_FrameSliderRow(params, 4);
    v.kept = 0.2f * quality * quality + 0.05f;
    v.artefacts = params->p[5][0];
    v.noise = params->p[6][0];
    const int maxRadius = std::max(0, std::min(MP_SharpenMaxRadius, MP_SHAKE_REACH));
    float f = v.r0;
    int previous = -1;
    // Example: r0 = 20 with ratio 0.5 gives t = 20, 10, 5, 2, and then f = 1.25 ends the loop: 4
    // steps and 4 scales. With f = 1.9 and ratio 0.8, t = 1 comes twice; the repeat counts as a
    // step but adds no radius.
    do {
        const int t = int(f);
        f *= v.ratio;
        ++v.steps;
        if (t != previous) {
            if (t >= 1) ++v.scales;
            // Clamps the radius to a quarter of each image side, which is 0 for a side below 4
            // pixels.
            const int r = std::min(std::min(std::max(t, 1), width / 4), std::min(height / 4, maxRadius));
            v.radii.push_back(r);
        }
        previous = t;
    } while (f >= 1.4f);
    v.scales = std::max(1, v.scales);
    // Spreads the total strength over the scales, so more scales do not add more sharpening.
    v.strength = 15.0f * params->p[2][0] * (1.0f / float(v.scales));
    return v;
}

float MP_ShakeTaper(int ky, int kx, int radius)
{
    // Example: the taper is 1 at the centre, 0.75 at (R, 0) and 0 at the corner (R, R).
    const float q = float(ky * ky + kx * kx) / (2.0f * float(radius * radius));
    return 1.0f - q * q;
}

int MP_ShakeNormalise(float* estimate, int* kernel, int* first, int* last, int radius, float exponent, float kept)
{
    const int r = radius;
    // lo becomes the smallest positive cell and hi the largest. With no positive cell, lo stays
    // above hi and the range falls back to 1.
    float lo = 1.0f, hi = 0.0f;
    for (int ky = -r; ky <= r; ++ky)
        for (int kx = -r; kx <= r; ++kx) {
            const float v = estimate[MP_ShakeCell(ky, kx)];
            if (v > 0.0f) lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    float range = hi - lo;
    if (!(range > 0.0f)) range = 1.0f;
    for (int ky = -r; ky <= r; ++ky)
        for (int kx = -r; kx <= r; ++kx) {
            float& v = estimate[MP_ShakeCell(ky, kx)];
            // A cell at 0 lies below lo: 0 rather than a negative base (NaN for a fractional exponent).
            const float base = (v - lo) / range;
            v = base > 0.0f ? std::pow(base, exponent) : 0.0f;
            // Radius 0 skips the taper, whose formula divides by R^2.
            if (r >= 1) v *= MP_ShakeTaper(ky, kx, r);
        }
    const float cells = float((2 * r + 1) * (2 * r + 1));
    float threshold = 1.0f;
    int count = 0;
    // Tries thresholds 0.95, 0.9025 and so on until the kept fraction is reached. Example: R = 2
    // has 25 cells; with kept 0.25 the loop stops at the first threshold that 7 cells reach, since
    // 6 / 25 = 0.24 is too few.
    for (int round = 0; round < kThresholdRounds; ++round) {
        threshold *= 0.95f;
        count = 0;
        for (int ky = -r; ky <= r; ++ky)
            for (int kx = -r; kx <= r; ++kx)
                if (estimate[MP_ShakeCell(ky, kx)] >= threshold) ++count;
        // count is left from the last round, also when all 200 rounds run without reaching kept.
        if (float(count) / cells >= kept) break;
    }
    float rowMax = 0.0f;
    for (int ky = -r; ky <= r; ++ky) {
        float row = 0.0f;
        for (int kx = -r; kx <= r; ++kx) {
            float& v = estimate[MP_ShakeCell(ky, kx)];
            if (v < threshold) v = 0.0f;
            row += 255.0f * v;
        }
        rowMax = std::max(rowMax, row);
    }
    // Scales the largest row sum of 255 K to at most 65535 - (2R - 1). After truncation every row
    // weight of D stays below 65536, so each row's weighted sum of 16-bit samples fits 32 bits in
    // pixelGain.
    const float cap = 65535.0f - float(2 * r - 1);
    const float scale = rowMax > cap ? cap / rowMax : 1.0f;
    // Clears all 101 x 101 cells and all rows, not only those within R, which removes the cells
    // left by an earlier, larger radius.
    std::fill(kernel, kernel + MP_SHAKE_CELLS, 0);
    for (int i = 0; i < MP_SHAKE_SIDE; ++i) {
        first[i] = r;
        last[i] = -r;
    }
    for (int ky = -r; ky <= r; ++ky)
        for (int kx = -r; kx <= r; ++kx) {
            const int d = int(255.0f * (estimate[MP_ShakeCell(ky, kx)] * scale));
            kernel[MP_ShakeCell(ky, kx)] = d;
            if (d > 0) {
                first[ky + MP_SHAKE_REACH] = std::min(first[ky + MP_SHAKE_REACH], kx);
                last[ky + MP_SHAKE_REACH] = std::max(last[ky + MP_SHAKE_REACH], kx);
            }
        }
    // Counts the cells that met the threshold, including any whose D then truncated to 0.
    return count;
}

void MP_MT_NoiseWeightTableSlice(TaskFuncParams t)
{
    // Example: Nr = 0.5 gives 0.5 at i = 0, about 0.75 at i = 16384 and 1 at 65535, so low mask
    // values weaken the gain's change.
    const float nr = ctx(t).ksNoise;
    // Only the end of the slice is clamped to the table size.
    const int end = std::min(t.end, MP_NOISE_WEIGHT_TABLE_SIZE);
    for (int i = t.start; i < end; ++i)
        MP_NoiseWeightTable[i] = (1.0f - nr) + nr * std::sqrt(float(i) * (1.0f / 65535.0f));
}

void MP_MT_ChannelPlaneSlice(TaskFuncParams t)
{
    const MP_KernelSharpenContext& c = ctx(t);
    const std::size_t w = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        // In runShake sourcePixels is the working image W, so each scale analyses the result of
        // the scales before it.
        const unsigned short* s = c.sourcePixels + 3 * std::size_t(y) * w + std::size_t(c.ksChannel);
        unsigned short* p = c.maskBuffer + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x) p[x] = s[3 * x];
    }
}

void MP_MT_KernelEstimateSlice(TaskFuncParams t)
{
    const MP_KernelSharpenContext& c = ctx(t);
    const int r = c.kernelRadius, w = c.width;
    const int hw = c.width / 2, hh = c.height / 2;
    // Keeps the sample grid R + 1 pixels inside the centre's half-extents. For width 100 and R =
    // 5, b runs over -44..44 and x + kx stays within 1..99.
    const int ey = hh - r - 1, ex = hw - r - 1;
    const int s = std::max(1, c.ksStep);
    int ny = 0, nx = 0;
    for (int a = -ey; a <= ey; a += s) ++ny;
    for (int b = -ex; b <= ex; b += s) ++nx;
    // n counts the grid points. A grid with no points (an image too small) gives n = 0.001, a sum
    // of 0 and K = 1 for every cell.
    const float n = std::max(0.001f, float(ny) * float(nx));
    const float tau = c.ksBlend;
    const unsigned short* single = tau < 0.001f ? c.maskBuffer : tau > 0.999f ? c.valueBuffer : nullptr;
    for (int ky = t.start; ky <= t.end; ++ky)
        for (int kx = -r; kx <= r; ++kx) {
            float sum = 0.0f;
            if (single) {
                std::int64_t exact = 0;
                for (int a = -ey; a <= ey; a += s) {
                    const std::size_t row = std::size_t(hh + a) * std::size_t(w);
                    const std::size_t shifted = std::size_t(hh + a + ky) * std::size_t(w);
                    for (int b = -ex; b <= ex; b += s) {
                        const int x = hw + b;
                        const std::int64_t d = std::int64_t(single[shifted + std::size_t(x + kx)]) - single[row + std::size_t(x)];
                        exact += d * d;
                    }
                }
                // Divides by 65535^2 so the exact sum matches the float path's squared deltas in
                // 0..1 units.
                sum = float(double(exact) / (65535.0 * 65535.0));
            } else {
                for (int a = -ey; a <= ey; a += s) {
                    const std::size_t row = std::size_t(hh + a) * std::size_t(w);
                    const std::size_t shifted = std::size_t(hh + a + ky) * std::size_t(w);
                    for (int b = -ex; b <= ex; b += s) {
                        const std::size_t i = row + std::size_t(hw + b), j = shifted + std::size_t(hw + b + kx);
                        const float dp = float(int(c.maskBuffer[j]) - int(c.maskBuffer[i])) / 65535.0f;
                        const float dq = float(int(c.valueBuffer[j]) - int(c.valueBuffer[i])) / 65535.0f;
                        const float delta = (1.0f - tau) * dp + tau * dq;
                        sum += delta * delta;
                    }
                }
            }
            // K is 1 for a shift that leaves the sampled image unchanged and falls as the RMS
            // difference grows.
            c.ksEstimate[MP_ShakeCell(ky, kx)] = 1.0f - std::sqrt(sum / n);
        }
}

// runShake picks the geometry-gated workers when geometry sets are needed and the block workers
// otherwise.
void MP_MT_KernelSharpenSlice(TaskFuncParams t) { deconvolveGated<false>(t); }
void MP_MT_KernelSharpenFastSlice(TaskFuncParams t) { deconvolveBlocks<false>(t); }
void MP_MT_KernelRGBSharpenSlice(TaskFuncParams t) { deconvolveGated<true>(t); }
void MP_MT_KernelRGBSharpenFastSlice(TaskFuncParams t) { deconvolveBlocks<true>(t); }

void MP_MT_KernelSharpenBlendSlice(TaskFuncParams t)
{
    const MP_KernelSharpenContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            unsigned short* d = c.imagePixels + i;
            // The effect is the pixel's current W, read before the store overwrites it.
            MP_FrameBlendPixel(c, t.params, kShakeGeometryRow, x, y, c.sourcePixels + i, d, [d](MP_Color3f) {
                return MP_Color3f{MP_UShortToFloat(d[0]), MP_UShortToFloat(d[1]), MP_UShortToFloat(d[2])};
            });
        }
    }
}

void MP_ShakeObserveKernels(MP_ShakeKernelObserver observer)
{
    // Stored globally for every run; runShake reads it after each normalisation.
    s_kernelObserver = observer;
}

// The driver comes after the workers it starts, so a build of this file inside another namespace starts its
// own workers.
namespace {

// The buffers of one run, freed on every way out. The backup is the engine's scratch block.
struct ShakeBuffers {
    unsigned short* plane = nullptr;
    unsigned short* mask = nullptr;
    unsigned short* weights = nullptr;
    float* estimate = nullptr;
    int* kernel = nullptr;
    int* first = nullptr;
    int* last = nullptr;
    int* rowSums = nullptr;
    // Runs on every return from runShake, including failures after a partial allocation. weights
    // stays null for the colour operator, and the scratch backup is not owned here.
    ~ShakeBuffers()
    {
        MP_Free(rowSums);
        MP_Free(last);
        MP_Free(first);
        MP_Free(kernel);
        MP_Free(estimate);
        MP_Free(weights);
        MP_Free(mask);
        MP_Free(plane);
    }
};

template <class T>
bool allocate(T*& to, std::size_t count)
{
    // A null result reports failure. `to` is set either way, so the destructor sees exactly what
    // was obtained.
    to = static_cast<T*>(MP_Malloc(count * sizeof(T)));
    return to != nullptr;
}

// Estimate bands over the kernel rows: band i (1-based) of n ends at min(R, -R + trunc(i (2R + 1) / n)).
void runEstimate(TaskFuncParams block, int radius, int threads)
{
    int start = -radius;
    for (int i = 1; i <= threads; ++i) {
        // Example: R = 2 over 2 threads gives bands -2..0 and 1..2. R = 1 over 4 threads gives
        // bands -1, 0 and 1 plus an empty fourth band, which is skipped.
        const int end = std::min(radius, -radius + int(std::int64_t(i) * (2 * radius + 1) / threads));
        if (end >= start) {
            TaskFuncParams t = block;
            t.start = start;
            t.end = end;
            t.index = i - 1;
            MP_MT_StartTask(MP_MT_KernelEstimateSlice, t);
            start = end + 1;
        }
    }
    // All bands must finish before MP_ShakeNormalise reads the estimate.
    MP_MT_WaitForTasks();
}

enum class Shake { Luminance, Colour };

int runShake(Shake kind, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const bool colour = kind == Shake::Colour;
    // Name passed to the failure log.
    const char* key = colour ? "MP_calcPixelKernelRGBSharpen" : "MP_calcPixelKernelSharpen";
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The working image is copied into dst before the first task: a run cancelled before it starts must not
    // get that far.
    if (MP_UI_GetAbort())
        return MP_SUCCESS;

    // 1. Values and the scale sequence.
    const MP_ShakeValues v = MP_ShakeDerive(params, width, height);
    // tasks also sizes the per-task row-weight tables, one per deconvolution task index.
    const int threads = MP_FrameThreadCount();
    const int tasks = threads * MP_TasksPerThread;

    // 2. Every buffer of the run before anything is written, the deconvolution tasks' row tables included.
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    ShakeBuffers b;
    // weights holds the three-channel colour-weight image, which only the luminance operator uses.
    bool ok = allocate(b.plane, pixels) && allocate(b.mask, pixels);
    if (ok && !colour) ok = allocate(b.weights, 3 * pixels);
    ok = ok && allocate(b.estimate, std::size_t(MP_SHAKE_CELLS)) && allocate(b.kernel, std::size_t(MP_SHAKE_CELLS)) &&
         allocate(b.first, std::size_t(MP_SHAKE_SIDE)) && allocate(b.last, std::size_t(MP_SHAKE_SIDE)) &&
         allocate(b.rowSums, std::size_t(tasks) * MP_SHAKE_SIDE);
    // Uses 6 bytes per pixel: three 16-bit channels.
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    // The backup is taken only when every other buffer exists; ShakeBuffers does not free this
    // scratch block.
    unsigned short* backup = ok ? MP_GetBuffer(imageBytes) : nullptr;
    if (!backup) {
        logFailure(key, "buffers not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3. The record as it came: restored before every deconvolution and the final blend.
    const auto saved = std::make_unique<MP_Params>(*params);
    auto prepareGeometry = [&]() {
        *params = *saved;
        return MP_calcGeometrySets(width, height, kShakeGeometryRow, params) == MP_SUCCESS;
    };
    if (!prepareGeometry()) {
        logFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 4. Gain weights of the detail mask.
    MP_KernelSharpenContext& c = MP_KernelSharpenCtx;
    c.width = width;
    c.height = height;
    c.loopStep = 1;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    c.ksNoise = v.noise;
    c.ksStrength = v.strength;
    c.ksArtefacts = v.artefacts;
    c.ksBlend = v.blend;
    // Sampling step of the kernel estimate; it grows with the smaller image side and is at least
    // 1.
    c.ksStep = std::max(1, std::min(width, height) / std::max(1, MP_SharpenSizeDivisor));
    c.ksEstimate = b.estimate;
    c.ksKernel = b.kernel;
    c.ksFirst = b.first;
    c.ksLast = b.last;
    c.ksRowSums = b.rowSums;
    c.sourcePixels = dst;
    c.imagePixels = dst;
    c.maskBuffer = b.plane;
    c.valueBuffer = b.mask;
    c.secondImage = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_KernelSharpenBlock, &c, params);
    // Must run before every deconvolution, because pixelGain reads the table.
    MP_FrameRunTablePass(MP_MT_NoiseWeightTableSlice, block);

    // 5. The backup, and the working image W in dst.
    std::memcpy(backup, src, imageBytes);
    if (dst != src) std::memcpy(dst, src, imageBytes);
    MP_FrameReport(0.0f);

    const int word = MP_UI_GetVariantOptions();
    const bool powerBits = (word & 0xF00) != 0;
    bool firstScale = true;
    // Makes one pass over the radii for the luminance operator and three passes for the colour one
    // (ksChannel 0, 1, 2), with the same radii for each channel.
    for (int ch = 0; ch < (colour ? 3 : 1); ++ch) {
        int number = 0;
        for (const int radius : v.radii) {
            ++number;
            // Plane of W: the luminance (through the colour-weight image when the option word asks for it)
            // or one channel.
            c.kernelRadius = radius;
            c.ksChannel = ch;
            c.secondImage = nullptr;
            // While the option word is positive, the colour-weight image is rebuilt from W at
            // every scale; only with a bit of 0xF00 set is it handed to the luminance pass.
            if (!colour && word > 0) {
                MP_TMcalcColmap(params->p[0][0], dst, b.weights, width, height, 6, 6);
                if (powerBits) c.secondImage = b.weights;
            }
            block = MP_FrameBlock(&MP_KernelSharpenBlock, &c, params);
            MP_FrameRunLuminancePass(colour ? MP_MT_ChannelPlaneSlice : MP_Worker_LuminanceToGrey16, block, height);
            // Builds Q (b.mask) from P. firstScale is true only for the very first call of the
            // run, across all channels.
            MP_MT_CalcDetailMask(0.5f, 0.0f, 1.0f, firstScale, threads, width, height, b.plane, b.mask, params);
            firstScale = false;

            // Cleared so that no estimate from an earlier, larger radius remains outside the
            // current one.
            std::fill(b.estimate, b.estimate + MP_SHAKE_CELLS, 0.0f);
            runEstimate(block, radius, threads);
            const int survivors = MP_ShakeNormalise(b.estimate, b.kernel, b.first, b.last, radius, v.exponent, v.kept);
            if (s_kernelObserver) s_kernelObserver(ch, number, radius, b.kernel);

            // Restores the record before the deconvolution, whether or not this scale changes
            // anything.
            if (!prepareGeometry()) {
                std::memcpy(dst, backup, imageBytes);   // nothing half done is left behind
                logFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);
                return MP_OUTOFMEMORY;
            }
            if (survivors <= 1) continue;   // one cell or none: this scale changes nothing

            // Deconvolution waves: all tasks share a wave's rows and take interleaved columns.
            MP_FrameSetLayerBlend(&c, params, kShakeComboRow);
            // Uses the gated workers when geometry sets are needed and the block workers
            // otherwise.
            const MP_SliceWorker worker = c.geometryNeeded != 0
                                              ? (colour ? MP_MT_KernelRGBSharpenSlice : MP_MT_KernelSharpenSlice)
                                              : (colour ? MP_MT_KernelRGBSharpenFastSlice : MP_MT_KernelSharpenFastSlice);
            block = MP_FrameBlock(&MP_KernelSharpenBlock, &c, params);
            // Example: height 3000 with 8 threads gives 2 x (3000 / 512) = 10 waves of 300 rows;
            // small images run one wave.
            const int waves = std::max(1, 2 * (height / (threads * 64)));
            for (int i = 0; i < waves; ++i) {
                const int y0 = int(std::int64_t(height) * i / waves);
                const int y1 = int(std::int64_t(height) * (i + 1) / waves);
                if (y1 <= y0) continue;
                // Every task covers the whole wave's rows, while t.index and t.count select its
                // columns. Keeping index below tasks keeps each task in its own ksRowSums slot.
                for (int j = 0; j < tasks; ++j) {
                    TaskFuncParams t = block;
                    t.start = y0;
                    t.end = y1;
                    t.index = j;
                    t.count = tasks;
                    MP_MT_StartTask(worker, t);
                }
                MP_MT_WaitForTasks();
                const float n = float(v.scales);
                // Progress of this wave within all scales. With N = 4, scale 2 at its last wave
                // reports 0.25 + 0.25 = 0.5; the colour operator maps each channel to a third.
                const float within = float(number - 1) / n + float(y1) / (float(height) * n);
                MP_FrameReport(colour ? (float(ch) + within) / 3.0f : within);
            }
        }
    }

    // 6. The final blend over the backup when a layer method, an opacity or a geometry set asks for it.
    if (!prepareGeometry()) {
        std::memcpy(dst, backup, imageBytes);
        logFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    if (MP_FrameSetLayerBlend(&c, params, kShakeComboRow)) {
        // The source switches to the backup, so the blend mixes the untouched image with W.
        c.sourcePixels = backup;
        c.imagePixels = dst;
        block = MP_FrameBlock(&MP_KernelSharpenBlock, &c, params);
        MP_FrameRunBandPasses(MP_MT_KernelSharpenBlendSlice, block, height, MP_ProgressCadence::None);
    }
    // Clears the shared context's pointers to this run's buffers, which the ShakeBuffers
    // destructor frees on return.
    c.ksEstimate = nullptr;
    c.ksKernel = c.ksFirst = c.ksLast = c.ksRowSums = nullptr;
    c.maskBuffer = nullptr;
    c.valueBuffer = nullptr;
    c.secondImage = nullptr;
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelKernelSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                 int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    // The pixel-size arguments are not read; runShake addresses three 16-bit channels per pixel.
    return runShake(Shake::Luminance, width, height, src, dst, params);
}

int MP_MT_calcPixelKernelRGBSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                    int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    return runShake(Shake::Colour, width, height, src, dst, params);
}
