/*
 * Three denoise drivers over 16-bit RGB frames, gap fill, variance and iterative, each sharing the
 * global MP_DetailCtx that freshContext resets and the driver then fills with pointers, strengths
 * and tables before running its slice workers in bands. Gap fill runs n passes of a 3 x 3 median
 * and box-mean mix, ping-ponging between the scratch block and a second block with a threshold
 * that shrinks each pass, then blends with src or copies into dst. Variance builds a luminance
 * plane, a kernel table and a pow table, then weights a window around each pixel. Iterative runs
 * variance into its own buffer for half the progress span, then repeats min/max gain steps, and
 * finally blends the result with src into dst.
 */
#include "denoise_classic.h"

#include "chromatic_aberration.h"
#include "common/log.h"
#include "denoise_average.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "minmax_window.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Rows of the three operators.
constexpr int kGapComboRow = 4;
constexpr int kGapGeometryRow = 5;
constexpr int kVarianceComboRow = 3;
constexpr int kVarianceGeometryRow = 4;
constexpr int kIterComboRow = 4;
constexpr int kIterGeometryRow = 5;

// Caps the pass counts of gap fill and iterative.
constexpr int kMaxPasses = 10;
// The variance radius is p[0][0] times this, scaled by preview and unit factors.
constexpr float kVarianceMaxKernel = 50.0f;
// Lower bound of the variance exponent: slider 0 gives 0.001, slider 1 gives 1.
constexpr float kEpsilon = 0.001f;

void logFailure(const char* key, const char* what, int code) { MP_FrameLogFailure(key, what, code); }

// Releases its block through MP_Free on every return path of a driver; data may stay null when
// allocation is skipped.
struct OwnedBlock {
    unsigned short* data = nullptr;
    ~OwnedBlock() { MP_Free(data); }
};

// NaN and non-positive values give 0; 70000.0 gives 65535 and 1234.9 truncates to 1234.
inline int clampLevel(double v)
{
    if (!(v > 0.0)) return 0;
    return v >= 65535.0 ? 65535 : int(v);
}

// ---- Gap fill ---------------------------------------------------------------------------------------------

template <bool kGeometry, bool kPanorama>
void gapfillRows(const TaskFuncParams& t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    const MP_Params* p = t.params;
    const int width = c.width, height = c.height;
    // Integer weights scaled by 16384, so the >> 14 below yields a 0..65535 level comparable to
    // lc.
    const int wr = int(p->lumr * 16384.0f), wg = int(p->lumg * 16384.0f), wb = int(p->lumb * 16384.0f);
    const float threshold = c.gapThreshold;
    const float softening = c.gapSoftening;
    // Flat-area floor of the filter band: threshold 0.04 gives 0.01, while threshold 0.2 is held
    // at 0.02.
    const float lower = std::min(0.25f * threshold, 0.02f);
    const float u = 1.0f / 65535.0f;
    const std::size_t stride = std::size_t(width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        // Rows outside the image repeat the edge row: y = 0 reads row 0 twice, the last row
        // likewise.
        const unsigned short* rows[3] = {c.sourcePixels + std::size_t(std::max(y - 1, 0)) * stride,
                                         c.sourcePixels + std::size_t(y) * stride,
                                         c.sourcePixels + std::size_t(std::min(y + 1, height - 1)) * stride};
        unsigned short* out = c.imagePixels + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const unsigned short* s = rows[1] + 3 * x;
            unsigned short* d = out + 3 * x;
            // Where the geometry opacity is zero or less the source pixel is copied untouched.
            if (kGeometry && MP_calcGeometryMethodOpacity(x, y, width, height, kGapGeometryRow, p) <= 0.0f) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                continue;
            }
            const float r = MP_UShortToFloat(s[0]), g = MP_UShortToFloat(s[1]), b = MP_UShortToFloat(s[2]);
            const float lum = p->lumr * r + p->lumg * g + p->lumb * b;
            // The clamp keeps lc a valid MP_CurveTable index even when the float luminance weights
            // sum above 1.
            const int lc = clampLevel(double(lum) * 65535.0);
            // At the left and right edges panorama mode wraps to the opposite column; otherwise
            // the edge column repeats.
            const int xl = x > 0 ? x - 1 : (kPanorama ? width - 1 : 0);
            const int xr = x + 1 < width ? x + 1 : (kPanorama ? 0 : width - 1);
            const int cols[3] = {xl, x, xr};
            const unsigned short* q[9];
            int k = 0;
            int spread = 0;
            for (const unsigned short* row : rows)
                for (const int col : cols) {
                    const unsigned short* px = row + 3 * col;
                    q[k++] = px;
                    // Neighbour luminance in integer form; the centre itself is among the nine, so
                    // its own small difference also counts toward spread.
                    const int lq = int((std::int64_t(wr) * px[0] + std::int64_t(wg) * px[1] + std::int64_t(wb) * px[2]) >> 14);
                    spread = std::max(spread, std::abs(lq - lc));
                }
            const float deviation = float(spread) / 65535.0f;
            // Only pixels whose largest difference lies in [lower, threshold) are filtered: with
            // threshold 0.1 and lower 0.02, a spread of 3277 (0.05) is filtered, one of 655 (0.01)
            // or 7000 (0.107) is kept.
            if (!(lower <= deviation && deviation < threshold)) {
                d[0] = MP_FloatToUShort(r);
                d[1] = MP_FloatToUShort(g);
                d[2] = MP_FloatToUShort(b);
                continue;
            }
            // Mask weight at the centre level: 1 takes the filtered value fully, 0 keeps the
            // original.
            const float m = MP_CurveTable[lc];
            const float c0[3] = {r, g, b};
            for (int ch = 0; ch < 3; ++ch) {
                unsigned short v[9];
                int sum = 0;
                for (int i = 0; i < 9; ++i) {
                    v[i] = q[i][ch];
                    sum += v[i];
                }
                const float median = float(MP_MedianOfNine(v));
                // Softening 0 gives the pure median, 1 the pure nine-pixel mean; the u factor
                // normalises the 16-bit levels to 0..1.
                const float f = ((1.0f - softening) * median + softening * float(sum) / 9.0f) * u;
                d[ch] = MP_FloatToUShort(m * f + (1.0f - m) * c0[ch]);
            }
        }
    }
}

// ---- Variance ---------------------------------------------------------------------------------------------

// The filtered and masked colour of pixel (x, y), normalised.
MP_Color3f varianceEffect(const MP_DetailContext& c, const MP_Params* p, int x, int y, MP_Color3f c0)
{
    // One 16-bit level per pixel, written by the driver's luminance pass before the band passes
    // run.
    const unsigned short* plane = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    const int lc = plane[std::size_t(y) * width + std::size_t(x)];
    float lumd = 0.0f, lumsum = 0.0f;
    float sr = 0.0f, sg = 0.0f, sb = 0.0f;
    // Each window pixel is weighted by its kernel entry times the weight of its level difference;
    // lumd sums the weights and lumsum the weights times the difference's pow value.
    MP_FrameWalk(c, p, x, y, [&](int kx, int ky, int col, int row) {
        const std::size_t i = std::size_t(row) * width + std::size_t(col);
        const int diff = int(plane[i]) - lc;
        const float w = MP_KernelTableAt(ky, kx) * MP_DiffWeightAt(diff);
        lumd += w;
        lumsum += w * MP_DiffPowAt(diff);
        const unsigned short* q = c.sourcePixels + 3 * i;
        sr += w * MP_UShortToFloat(q[0]);
        sg += w * MP_UShortToFloat(q[1]);
        sb += w * MP_UShortToFloat(q[2]);
    });
    // j is the weighted mean pow value, so with m = 1 and j = 0.25 a channel is 75 % window mean
    // and 25 % original; m = 0 keeps the original.
    const float j = lumsum / lumd;
    const float nj = 1.0f - j;
    const float m = MP_CurveTable[lc];
    const float nm = 1.0f - m;
    auto channel = [&](float sum, float v) { return m * ((sum / lumd) * nj + v * j) + nm * v; };
    return {channel(sr, c0.r), channel(sg, c0.g), channel(sb, c0.b)};
}

// ---- Iterative --------------------------------------------------------------------------------------------

// The progress span of the dispatcher, restored when the iterative run ends.
class ProgressSpanGuard {
public:
    // Saves the dispatcher's progress span at construction and restores it in the destructor, so
    // every return from the iterative driver, early ones included, leaves the span as it found it;
    // copying is deleted so it restores once.
    ProgressSpanGuard() : m_saved(MP_DriverProgressContext) {}
    ~ProgressSpanGuard() { MP_DriverProgressContext = m_saved; }
    ProgressSpanGuard(const ProgressSpanGuard&) = delete;
    ProgressSpanGuard& operator=(const ProgressSpanGuard&) = delete;

private:
    MP_DriverProgress m_saved;
};

// Resets the shared context to defaults so no pointer, blend flag or strength of an earlier run
// carries over; callers must set their pixel pointers after this call.
MP_DetailContext& freshContext(int width, int height)
{
    MP_DetailContext& c = MP_DetailCtx;
    c = MP_DetailContext{};
    c.width = width;
    c.height = height;
    c.kernelRadius = 1;
    c.loopStep = 1;
    return c;
}

}   // namespace

// Pass i of n scales threshold and softening by (n - i) / n: t = 0.2 and n = 4 give 0.2, 0.15,
// 0.1, 0.05, the last with floor min(0.0125, 0.02) = 0.0125.
MP_GapfillPass MP_GapfillPassAt(float t, float s, int n, int i)
{
    const float share = float(n - i);
    const float threshold = t * share / float(n);
    return {threshold, s * share / float(n), std::min(0.25f * threshold, 0.02f)};
}

// Slider 0 gives one pass, 0.5 gives int(4.6) + 1 = 5, 1 gives int(9.1) + 1 = 10; negative or NaN
// gives 1, and the 100 cap keeps the int conversion in range.
int MP_GapfillPassCount(float p)
{
    const float v = p * 9.0f + 0.1f;
    if (!(v > 0.0f)) return 1;
    return std::min(kMaxPasses, int(std::min(v, 100.0f)) + 1);
}

// Slider 0 gives 1 step, 0.5 gives int(5.5) = 5, 1 gives 10; values at or below 1, or NaN, give 1.
int MP_IterativeStepCount(float p)
{
    const float v = p * 9.0f + 1.0f;
    if (!(v > 1.0f)) return 1;
    return std::min(kMaxPasses, int(std::min(v, 100.0f)));
}

// Slider 0.1 with both factors 1 gives radius 5; NaN, infinite or below 1 gives 1, and the result
// never exceeds MP_FRAME_MAX_RADIUS.
int MP_VarianceRadius(const MP_Params* params)
{
    const float v = params->p[0][0] * kVarianceMaxKernel * params->previewscalingfactor * params->unit_kernel_multiplier;
    if (!std::isfinite(v) || v < 1.0f) return 1;
    return v >= float(MP_FRAME_MAX_RADIUS) ? MP_FRAME_MAX_RADIUS : int(v);
}

// The four gap-fill entry points differ only in the geometry and panorama flags fixed as template
// arguments.
void MP_MT_DeNoiseGapfillSlice(TaskFuncParams t)
{
    gapfillRows<false, false>(t);
}

void MP_MT_DeNoiseGapfillGeometrySlice(TaskFuncParams t)
{
    gapfillRows<true, false>(t);
}

void MP_MT_DeNoiseGapfillPanoramaSlice(TaskFuncParams t)
{
    gapfillRows<false, true>(t);
}

void MP_MT_DeNoiseGapfillGeometryPanoramaSlice(TaskFuncParams t)
{
    gapfillRows<true, true>(t);
}

// Writes every pixel of rows [start, end) with the full variance effect, without geometry or layer
// blend.
void MP_MT_DeNoiseVarianceSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
            unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
            const MP_Color3f c0{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
            const MP_Color3f f = varianceEffect(c, t.params, x, y, c0);
            d[0] = MP_FloatToUShort(f.r);
            d[1] = MP_FloatToUShort(f.g);
            d[2] = MP_FloatToUShort(f.b);
        }
    }
}

// The same effect passed to MP_FrameBlendPixel, which mixes it with the source under the layer
// settings and geometry row.
void MP_MT_DeNoiseVarianceBlendSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            MP_FrameBlendPixel(c, t.params, kVarianceGeometryRow, x, y, c.sourcePixels + row + 3 * std::size_t(x),
                               c.imagePixels + row + 3 * std::size_t(x),
                               [&](MP_Color3f c0) { return varianceEffect(c, t.params, x, y, c0); });
        }
    }
}

void MP_MT_DeNoiseIterSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    // The gain function is built once per slice from the strength the driver set for this step.
    const MP_MinMaxGain gain = MP_MinMaxGainFor(c.mmStrength);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_MinMaxWindowRow(c, y, [&](int x, int lc, int lmin, int lmax, int sum) {
            // Window mean over the centre level, the 0.001 keeping lc = 0 from dividing by zero:
            // lc 1000 with sum 9900 gives 1.1.
            const float ratio = 0.111111f * float(sum) / (float(lc) + 0.001f);
            const float g = gain(lc, lmin, lmax, ratio);
            const float m = MP_CurveTable[lc];
            // Full mask applies gain g, zero mask gives factor 1 and leaves the pixel as it was.
            const float f = g * m + (1.0f - m);
            const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
            unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
            for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FrameStore16(float(s[ch]) * f);
        });
    }
}

// Blends processedPixels over the source; kGapGeometryRow equals kIterGeometryRow (both 5), so gap
// fill and iterative both use it.
void MP_MT_DeNoiseBlendSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* e = c.processedPixels + row + 3 * std::size_t(x);
            MP_FrameBlendPixel(c, t.params, kGapGeometryRow, x, y, c.sourcePixels + row + 3 * std::size_t(x),
                               c.imagePixels + row + 3 * std::size_t(x), [&](MP_Color3f) {
                                   return MP_Color3f{MP_UShortToFloat(e[0]), MP_UShortToFloat(e[1]),
                                                     MP_UShortToFloat(e[2])};
                               });
        }
    }
}

int MP_MT_calcPixelDeNoiseGapfill(int width, int height, unsigned short* src, unsigned short* dst,
                                  int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    // Null pointers are reported before the size check, so a null buffer with zero width still
    // fails.
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const int n = MP_GapfillPassCount(params->p[1][0]);
    const float t = params->p[0][0];
    const float s = params->p[2][0];
    // The workers write RGB48 whatever the caller's byte count says.
    const std::size_t bytes = MP_FrameImageBytes(width, height, std::max(dstBytesPerPixel, 6));
    // The second block is only requested once the scratch block exists; both are needed for the
    // ping-pong below.
    unsigned short* scratch = MP_GetBuffer(bytes);
    OwnedBlock second;
    if (scratch)
        second.data = static_cast<unsigned short*>(MP_Malloc(bytes));
    if (!scratch || !second.data) {
        logFailure("MP_calcPixelDeNoiseGapfill", "buffers not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // Geometry sets are computed from the geometry row before the context reset and before the
    // worker choice reads geometryNeeded.
    MP_calcGeometrySets(width, height, kGapGeometryRow, params);
    MP_DetailContext& c = freshContext(width, height);
    TaskFuncParams block = MP_FrameBlock(&MP_DetailBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_GradationTableSlice, block);
    const bool blend = MP_FrameSetLayerBlend(&c, params, kGapComboRow);
    const bool geometry = c.geometryNeeded != 0;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    const MP_SliceWorker worker = geometry ? (panorama ? MP_MT_DeNoiseGapfillGeometryPanoramaSlice : MP_MT_DeNoiseGapfillGeometrySlice)
                                           : (panorama ? MP_MT_DeNoiseGapfillPanoramaSlice : MP_MT_DeNoiseGapfillSlice);
    const unsigned short* input = src;
    unsigned short* output = scratch;
    // Each pass reads the previous pass's output: with n = 3, src to scratch, scratch to second,
    // second to scratch, leaving input at scratch.
    for (int i = 0; i < n; ++i) {
        const MP_GapfillPass pass = MP_GapfillPassAt(t, s, n, i);
        c.gapThreshold = pass.threshold;
        c.gapSoftening = pass.softening;
        c.sourcePixels = input;
        c.imagePixels = output;
        MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::None);
        MP_FrameReport(float(i + 1) / float(n));
        input = output;
        output = output == scratch ? second.data : scratch;
    }
    // With a layer blend, src and the last pass are mixed into dst; otherwise the last pass is
    // copied over at dst's byte count.
    if (blend) {
        if (MP_UI_GetAbort())
            return MP_SUCCESS;   // cancelled: dst keeps its content
        c.sourcePixels = src;
        c.processedPixels = input;
        c.imagePixels = dst;
        MP_FrameRunBandPasses(MP_MT_DeNoiseBlendSlice, block, height, MP_ProgressCadence::None);
    } else {
        MP_FrameCopyResult(dst, input, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    }
    return MP_SUCCESS;
}

int MP_MT_calcPixelDeNoiseVariance(int width, int height, unsigned short* src, unsigned short* dst,
                                   int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The radius o feeds both the kernel table and its scale k below.
    const int o = ::MP_VarianceRadius(params);
    const float smoothsharp = params->p[1][0] * (1.0f - kEpsilon) + kEpsilon;
    // With o = 5, k = 65535 / 50 = 1310.7.
    const float k = 65535.0f / float(2 * o * o);
    // The plane is allocated first and the scratch block requested only when it succeeded.
    OwnedBlock plane;
    plane.data = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    unsigned short* scratch =
        plane.data ? MP_GetBuffer(MP_FrameImageBytes(width, height, std::max(dstBytesPerPixel, 6))) : nullptr;
    if (!plane.data || !scratch) {
        logFailure("MP_calcPixelDeNoiseVariance", "buffers not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // The wrap table is only built in panorama mode; otherwise wrapColumns stays whatever an empty
    // table reports.
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    if (panorama && !wrap.build(width)) {
        logFailure("MP_calcPixelDeNoiseVariance", "no wrap table", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_calcGeometrySets(width, height, kVarianceGeometryRow, params);
    MP_DetailContext& c = freshContext(width, height);
    c.sourcePixels = src;
    c.imagePixels = scratch;
    c.maskBuffer = plane.data;
    const TaskFuncParams block = MP_FrameBlock(&MP_DetailBlock, &c, params);
    // Fills maskBuffer with the luminance levels that varianceEffect and the mask curve index.
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunKernelTablePass(&c, params, o, k);
    // Must be set before the pow-table pass that reads it.
    c.powExponent = smoothsharp;
    MP_FrameRunTablePass(MP_MT_GradationPowTableSlice, block);
    c.panorama = panorama;
    c.wrapColumns = wrap.columns();
    MP_FrameSetLayerBlend(&c, params, kVarianceComboRow);
    MP_FrameRunBandPasses(MP_DetailUseBlend(c) ? MP_MT_DeNoiseVarianceBlendSlice : MP_MT_DeNoiseVarianceSlice, block,
                          height, MP_ProgressCadence::EveryPass);
    c.wrapColumns = nullptr;   // the table dies with this run
    // The workers wrote RGB48 into scratch; dst receives its own byte count of it.
    MP_FrameCopyResult(dst, scratch, MP_FrameImageBytes(width, height, dstBytesPerPixel));
    return MP_SUCCESS;
}

int MP_MT_calcPixelDeNoiseIterative(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int /*dstBytesPerPixel*/, MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const int n = MP_IterativeStepCount(params->p[1][0]);
    // "Schärfe" sets every step's strength and the variance step's exponent: read limited to the slider's
    // 0..1, so a value from a file cannot push the steps far past their full strength.
    const float sharpness = MP_FrameSlider01(params->p[2][0]);
    // Top gain strength; each step below lowers it linearly.
    const float b = 0.99f * sharpness;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    OwnedBlock work;
    // One block of 14 bytes per pixel: two RGB48 images (6 + 6) and a 16-bit level plane (2).
    work.data = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 14)));
    if (!work.data) {
        logFailure("MP_calcPixelDeNoiseIterative", "no work buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    unsigned short* imageA = work.data;
    unsigned short* imageB = imageA + 3 * pixels;
    unsigned short* plane = imageB + 3 * pixels;

    // The variance run reports into the first half of the span; the offset then moves by half for
    // the steps.
    ProgressSpanGuard span;
    const float half = MP_DriverProgressContext.scale * 0.5f;
    MP_DriverProgressContext.scale = half;
    {
        // The variance step: radius kept, "Schärfe" as its sharpness, the mask curve moved to its row, no
        // blend and no geometry.
        auto copy = std::make_unique<MP_Params>(*params);
        copy->p[1][0] = sharpness;
        // Row 3 is variance's layer row, zeroed with opacity 100, and row 4 its geometry row,
        // zeroed; the output is RGB48 in imageA.
        std::memcpy(copy->p[2], params->p[3], sizeof(copy->p[2]));
        std::memset(copy->p[3], 0, sizeof(copy->p[3]));
        copy->p[3][1] = 100.0f;
        std::memset(copy->p[4], 0, sizeof(copy->p[4]));
        const int r = MP_MT_calcPixelDeNoiseVariance(width, height, src, imageA, srcBytesPerPixel, 6, copy.get());
        // An early return here still restores the span through the guard and frees work.
        if (r != MP_SUCCESS)
            return r;
    }
    MP_DriverProgressContext.offset += half;

    // Geometry sets for the final blend, computed before the context reset that the blend reads.
    MP_calcGeometrySets(width, height, kIterGeometryRow, params);
    MP_DetailContext& c = freshContext(width, height);
    c.maskBuffer = plane;
    TaskFuncParams block = MP_FrameBlock(&MP_DetailBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_GradationTableSlice, block);
    c.panorama = MP_UI_GetPanoramaMode() != 0;
    // Each step recomputes the plane from the current imageA; with b = 0.99 and n = 5 the
    // strengths are 0.99, 0.792, 0.594, 0.396, 0.198.
    for (int j = 0; j < n; ++j) {
        c.sourcePixels = imageA;
        MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
        c.mmStrength = b - b * float(j) / float(n);
        c.imagePixels = imageB;
        MP_FrameRunBandPasses(MP_MT_DeNoiseIterSlice, block, height, MP_ProgressCadence::None);
        // Copies the step back so the next step and the final blend read it from imageA.
        std::memcpy(imageA, imageB, 3 * pixels * sizeof(unsigned short));
        MP_FrameReport(float(j + 1) / float(n));
    }
    if (MP_UI_GetAbort())
        return MP_SUCCESS;   // cancelled: dst keeps its content
    // The layer blend is read only now, after the steps, from row 4 of the caller's params.
    MP_FrameSetLayerBlend(&c, params, kIterComboRow);
    c.sourcePixels = src;
    c.processedPixels = imageA;
    c.imagePixels = dst;
    MP_FrameRunBandPasses(MP_MT_DeNoiseBlendSlice, block, height, MP_ProgressCadence::None);
    return MP_SUCCESS;
}

// Each driver is registered even when an earlier one fails; the result is true only if all three
// succeed.
bool MP_RegisterClassicDeNoiseDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelDeNoiseGapfill", MP_MT_calcPixelDeNoiseGapfill);
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseVariance", MP_MT_calcPixelDeNoiseVariance) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseIterative", MP_MT_calcPixelDeNoiseIterative) && ok;
    return ok;
}
