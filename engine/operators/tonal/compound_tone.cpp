#include "compound_tone.h"

#include "blur_family.h"
#include "colour_ops.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "gradation.h"
#include "kernel_widths.h"
#include "layer_methods.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "log.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "soft_contrast.h"
#include "tonal.h"
#include "tonal_context.h"
#include "weighted_bw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

int MP_FlattenWeightTable[65536];

namespace {

constexpr int kLumBins = 16384;

// Owns one engine allocation; every early return frees it.
struct MpFree {
    void operator()(void* block) const { MP_Free(block); }
};
using Scratch = std::unique_ptr<unsigned short, MpFree>;

Scratch allocImage(int width, int height, std::size_t samplesPerPixel)
{
    return Scratch(static_cast<unsigned short*>(
        MP_Malloc(std::size_t(width) * std::size_t(height) * samplesPerPixel * sizeof(unsigned short))));
}

// The private record copy lives on the heap: the record is 13.7 KB, and compound operators keep one or two.
using Record = std::unique_ptr<MP_Params>;
Record copyRecord(const MP_Params& params)
{
    return std::make_unique<MP_Params>(params);
}

// Stage rows: a stage sets only the rows it reads, with its combo row at method 0, opacity 100 % and its
// geometry row empty, so its own blend never runs and the operator's blend decides alone.
void setSlider(MP_Params& rec, int row, float value) { rec.p[row][0] = value; }
void setStageFrame(MP_Params& rec, int comboRow)
{
    rec.p[comboRow][0] = 0.0f;
    rec.p[comboRow][1] = 100.0f;
    std::fill(std::begin(rec.p[comboRow + 1]), std::end(rec.p[comboRow + 1]), 0.0f);
}
void setCurve(MP_Params& rec, int row, const float (&points)[12]) { std::copy(points, points + 12, rec.p[row]); }

constexpr float kFlatCurve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
// Local contrast of fog reduction only where the image is mid-toned.
constexpr float kFogMaskCurve[12] = {0.0f, 0.0f, 0.2f, 0.5f, 0.4f, 0.8f, 0.6f, 0.8f, 0.8f, 0.5f, 1.0f, 0.0f};

void logStageFailure(const char* key, const char* stage, int code)
{
    LogPrintf("%s: stage %s failed (%d)\r\n", key, stage, code);
}

int guard(int width, int height, const unsigned short* src, const unsigned short* dst, const MP_Params* params,
          bool* empty)
{
    *empty = false;
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    // A run cancelled before it starts writes nothing: its stages would start no task and the blend step
    // would copy a processed image that was never written.
    if (width <= 0 || height <= 0 || MP_UI_GetAbort()) *empty = true;
    return MP_SUCCESS;
}

} // namespace

void MP_calcDynamicLuminanceCurve(float intensity, float compression, float points[12])
{
    const float e = 2.0f * (intensity - 0.5f);
    const float z = 2.0f * std::fabs(intensity - 0.5f) * compression;
    // The dark side bends the lower middle more, the bright side the lower quarter.
    const bool dark = e < 0.0f;
    const float y1 = 0.2f + 0.16f * z + (dark ? 0.15f : 0.16f) * e;
    const float y2 = 0.4f + 0.08f * z + (dark ? 0.24f : 0.21f) * e;
    const float y3 = 0.6f - 0.08f * z + (dark ? 0.26f : 0.19f) * e;
    const float y4 = 0.8f - 0.16f * z + (dark ? 0.19f : 0.14f) * e;
    const float pts[12] = {0.0f, 0.0f, 0.2f, y1, 0.4f, y2, 0.6f, y3, 0.8f, y4, 1.0f, 1.0f};
    std::copy(pts, pts + 12, points);
}

void MP_calcFlattenWeightTable(float baseGrey, float strength, float smoothing)
{
    const float d = 0.15f * smoothing + 0.1f;
    const float scale = 16383.0f * strength;
    for (int i = 0; i < 65536; ++i) {
        const float dist = std::min(std::fabs(baseGrey - float(i) / 65535.0f), d);
        const float w = MP_fclamp(std::sqrt(1.0f - dist / d), 0.0f, 1.0f);
        MP_FlattenWeightTable[i] = static_cast<int>(w * scale);   // truncates: the weights are 14-bit
    }
}

void MP_MT_FlattenAnalysisSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const int w = ctx.width, h = ctx.height;
    const unsigned short* src = ctx.src;
    // Channel sums of the window rows for one chunk of columns (plus the 3-column margins), on the stack:
    // each sum is read by 7 x 7 windows, so it is made once per chunk instead of 49 times.
    constexpr int kChunk = 256, kMargin = 3, kSpan = kChunk + 2 * kMargin;
    int sums[7][kSpan];
    for (int y = block.start; y < block.end; ++y) {
        const int y0 = std::max(0, y - 3), y1 = std::min(h - 1, y + 3);
        const int rows = y1 - y0 + 1;
        for (int cx = 0; cx < w; cx += kChunk) {
            const int cEnd = std::min(w, cx + kChunk);
            const int lo = std::max(0, cx - kMargin), hi = std::min(w, cEnd + kMargin);   // columns [lo, hi)
            for (int r = 0; r < rows; ++r) {
                const unsigned short* s = src + (std::size_t(y0 + r) * w + lo) * 3;
                for (int x = lo; x < hi; ++x, s += 3) sums[r][x - lo] = int(s[0]) + int(s[1]) + int(s[2]);
            }
            const int centre = y - y0;
            const int* t = sums[centre];
            // Window sums: columns whose window lies wholly inside the image are summed row by row and
            // offset by offset across the chunk (contiguous, so the compiler vectorises it); the few
            // columns near the left and right border clip their window.
            const int inLo = std::max(cx, 3), inHi = std::max(inLo, std::min(cEnd, w - 3));
            int acc[kChunk];
            for (int x = inLo; x < inHi; ++x) acc[x - cx] = 0;
            for (int r = 0; r < rows; ++r)
                for (int d = -3; d <= 3; ++d) {
                    const int* row = sums[r];
                    const int shift = d - lo;
                    int x = inLo;
                    for (; x + 8 <= inHi; x += 8) {   // eight at a time: fixed-length, so it maps to vector lanes
                        int* a = acc + (x - cx);
                        const int* u = row + (x + shift);
                        const int* c = t + (x - lo);
                        for (int k = 0; k < 8; ++k) a[k] += std::abs(u[k] - c[k]);
                    }
                    for (; x < inHi; ++x) acc[x - cx] += std::abs(row[x + shift] - t[x - lo]);
                }
            for (int x = cx; x < cEnd; ++x) {
                const int x0 = std::max(0, x - 3), x1 = std::min(w - 1, x + 3);
                int sum = 0;   // at most 49 x 3 x 65535
                if (x >= inLo && x < inHi) {
                    sum = acc[x - cx];
                } else {
                    for (int r = 0; r < rows; ++r)
                        for (int xx = x0; xx <= x1; ++xx) sum += std::abs(sums[r][xx - lo] - t[x - lo]);
                }
                const int n = rows * (x1 - x0 + 1);
                float v = float(sum / 3) / float(n) / 65535.0f;
                v = MP_fclamp((v - 0.025f) / 0.975f, 0.0f, 1.0f);
                v = MP_fclamp(2.0f * std::sqrt(v), 0.0f, 1.0f);
                const std::size_t i = std::size_t(y) * w + x;
                ctx.flatMask[i] = static_cast<unsigned short>((1.0f - v) * 65535.0f);   // truncates
                ctx.flatGrey[i] = static_cast<unsigned short>(t[x - lo] / 3);
            }
        }
    }
}

void MP_MT_FlattenMergeSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const int w = ctx.width;
    for (int y = block.start; y < block.end; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const int hw = MP_FlattenWeightTable[ctx.flatGrey[i]];
            const int l = ctx.flatMask[i] >> 2;
            const unsigned short* o = ctx.src + i * 3;
            unsigned short* p = ctx.flatProcessed + i * 3;
            for (int c = 0; c < 3; ++c) {
                const int e = ctx.flatPower[p[c]];
                const int inner = ((16384 - l) * int(o[c]) + l * e) >> 14;
                p[c] = static_cast<unsigned short>(((16384 - hw) * int(o[c]) + hw * inner) >> 14);
            }
        }
    }
}

int MP_MT_calcPixelReduceFog(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                             MP_Params* params)
{
    bool empty = false;
    if (const int r = guard(width, height, src, dst, params, &empty); r != MP_SUCCESS || empty) return r;
    const float s = params->p[0][0];
    Scratch processed = allocImage(width, height, 3);
    if (!processed) return MP_OUTOFMEMORY;
    unsigned short* P = processed.get();
    Record rec = copyRecord(*params);

    // Each stage reports inside a third of the span; the span is set before every stage because a stage
    // (LocalContrast) may leave the stored one changed.
    MP_DriverProgress& span = MP_DriverProgressContext;
    const float third = span.scale / 3.0f;
    float offset = span.offset;
    auto enterStage = [&] { span.offset = offset; span.scale = third; };
    auto leaveStage = [&] { offset += third; span.offset = offset; span.scale = third; };

    setSlider(*rec, 0, 0.25f * s);
    rec->p[1][0] = 0.0f;
    rec->p[1][1] = std::sqrt(s) * 100.0f;
    std::fill(std::begin(rec->p[2]), std::end(rec->p[2]), 0.0f);
    enterStage();
    int r = MP_MT_calcPixelWeighedBW(width, height, src, P, sbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelReduceFog", "WeighedBW", r); return r; }
    leaveStage();

    setSlider(*rec, 0, 1.0f);
    setSlider(*rec, 1, 0.0f);
    setSlider(*rec, 2, 0.5f - 0.5f * s);
    setSlider(*rec, 3, 0.5f);
    setStageFrame(*rec, 4);
    r = MP_MT_calcPixelLightShadow(width, height, P, P, dbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelReduceFog", "LightShadow", r); return r; }
    leaveStage();

    if (s >= 0.001f) {
        setSlider(*rec, 0, 0.5f);
        setSlider(*rec, 1, 0.5f * s + 0.25f);
        setCurve(*rec, 2, kFogMaskCurve);
        setStageFrame(*rec, 3);
        MP_calcKernelWidths(static_cast<int>(rec->previewscalingfactor * 250.0f * rec->unit_kernel_multiplier),
                            rec.get());
        r = MP_MT_calcPixelLocalContrast(width, height, P, P, dbpp, dbpp, rec.get());
        if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelReduceFog", "LocalContrast", r); return r; }
    }
    leaveStage();

    return MP_MT_TonalBlendStep(width, height, src, P, dst, 2, params, false);
}

int MP_MT_calcPixelFlattenLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                    int dbpp, MP_Params* params)
{
    bool empty = false;
    if (const int r = guard(width, height, src, dst, params, &empty); r != MP_SUCCESS || empty) return r;
    const float s = params->p[0][0], g = params->p[1][0], b = params->p[2][0];
    const float k = (1.0f - b) * 1.9f + 0.05f;
    const float q = params->lumr * params->p[3][2] + params->lumg * params->p[3][3] + params->lumb * params->p[3][4];

    Scratch processed = allocImage(width, height, 3);
    if (!processed) return MP_OUTOFMEMORY;
    Scratch grey = allocImage(width, height, 1);
    if (!grey) return MP_OUTOFMEMORY;
    Scratch mask = allocImage(width, height, 1);
    if (!mask) return MP_OUTOFMEMORY;
    // The merge's power per channel value, as a table: 65,536 powers instead of three per pixel.
    std::unique_ptr<int, MpFree> power(static_cast<int*>(MP_Malloc(65536 * sizeof(int))));
    if (!power) return MP_OUTOFMEMORY;
    for (int v = 0; v < 65536; ++v)
        power.get()[v] = static_cast<int>(std::pow(float(v) / 65535.0f, k) * 65535.0f);   // truncates
    unsigned short* P = processed.get();
    Record rec = copyRecord(*params);

    MP_DriverProgress& span = MP_DriverProgressContext;
    const float half = span.scale * 0.5f;
    float offset = span.offset;
    span.scale = half;
    auto leaveStage = [&] { offset += half; span.offset = offset; span.scale = half; };

    setSlider(*rec, 0, 0.25f - 0.25f * s);
    setCurve(*rec, 1, kFlatCurve);
    setStageFrame(*rec, 2);
    int r = MP_MT_calcPixelColorIntensity(width, height, src, P, sbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelFlattenLuminance", "ColorIntensity", r); return r; }
    leaveStage();

    setSlider(*rec, 0, g);
    setSlider(*rec, 1, 0.0f);
    setCurve(*rec, 2, kFlatCurve);
    setStageFrame(*rec, 3);
    r = MP_MT_calcPixelSoftDetail(width, height, P, P, dbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelFlattenLuminance", "SoftDetail", r); return r; }
    leaveStage();

    MP_TonalContext& ctx = MP_TonalCtx;
    const auto setFlattenFields = [&] {
        ctx.width = width;
        ctx.height = height;
        ctx.src = src;
        ctx.flatGrey = grey.get();
        ctx.flatMask = mask.get();
        ctx.flatProcessed = P;
        ctx.flatExponent = k;
    };
    setFlattenFields();
    TaskFuncParams block{};
    block.params = params;
    block.context = &MP_TonalCtx;
    MP_MT_RunRowPasses(MP_MT_FlattenAnalysisSlice, block, height, MP_ProgressCadence::None);

    r = MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, width, height, mask.get(), mask.get(), 2, 2);
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelFlattenLuminance", "mask blur", r); return r; }

    MP_calcFlattenWeightTable(q, s, g);
    // The stages and the blur used the shared context in between; set it again for the merge.
    setFlattenFields();
    ctx.flatPower = power.get();
    MP_MT_RunRowPasses(MP_MT_FlattenMergeSlice, block, height, MP_ProgressCadence::None);
    ctx.flatGrey = ctx.flatMask = ctx.flatProcessed = nullptr;
    ctx.flatPower = nullptr;

    return MP_MT_TonalBlendStep(width, height, src, P, dst, 5, params, false);
}

int MP_MT_calcPixelHistogramEqualize(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                     int dbpp, MP_Params* params)
{
    bool empty = false;
    if (const int r = guard(width, height, src, dst, params, &empty); r != MP_SUCCESS || empty) return r;
    const float s = params->p[0][0];
    std::unique_ptr<int, MpFree> counts(static_cast<int*>(MP_Calloc(kLumBins, sizeof(int))));
    std::unique_ptr<float, MpFree> dist(static_cast<float*>(MP_Malloc(kLumBins * sizeof(float))));
    if (!counts || !dist) return MP_OUTOFMEMORY;

    // 14-bit weights; the bin is clamped because weights from a file may sum to more than 1.
    const std::int64_t wr = std::int64_t(params->lumr * 16383.0f);
    const std::int64_t wg = std::int64_t(params->lumg * 16383.0f);
    const std::int64_t wb = std::int64_t(params->lumb * 16383.0f);
    int* bins = counts.get();
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 3) {
            const unsigned short* px = src + (std::size_t(y) * width + x) * 3;
            const std::int64_t bin = (px[0] * wr + px[1] * wg + px[2] * wb) >> 16;
            ++bins[std::clamp<std::int64_t>(bin, 0, kLumBins - 1)];
        }

    // Cumulative distribution over bins 10..16374: the extreme ends (clipped black and white) take no part.
    float* F = dist.get();
    std::int64_t n = 0;
    for (int i = 10; i <= 16374; ++i) n += bins[i];
    const bool noSamples = n == 0;   // an all-black or all-white image: no distribution to follow
    std::int64_t c = 0;
    for (int i = 10; i <= 16373; ++i) {
        c += bins[i];
        F[i] = noSamples ? 0.0f : float(c) / float(n);
    }

    float* row = params->p[0];
    auto point = [&](int idx, float x, float factor, int bin) {
        row[2 * idx] = x;
        row[2 * idx + 1] = noSamples ? x : x - factor * s * (x - F[bin]);
    };
    row[0] = 0.0f;
    row[1] = 0.0f;
    point(1, 0.2f, 0.35f, 3276);
    point(2, 0.4f, 0.7f, 6553);
    point(3, 0.6f, 0.7f, 9830);
    point(4, 0.8f, 0.35f, 13107);
    row[10] = 1.0f;
    row[11] = 1.0f;
    counts.reset();
    dist.reset();

    const int r = MP_MT_calcPixelGradationLagrange(width, height, src, dst, sbpp, dbpp, params);
    if (r != MP_SUCCESS) logStageFailure("MP_calcPixelHistogramEqualize", "GradationLagrange", r);
    return r;
}

namespace {

// What both dynamic luminance operators hold for their run: the processed image and the curve of rows 0 and 1.
struct DynamicRun {
    Scratch processed;
    float curve[12];
    int result = MP_SUCCESS;   // the driver's answer where the opening gives no image
};

// Their opening: the checks, the curve, then the processed image. Null where the driver stops (an empty image
// answers MP_SUCCESS, a refused image MP_OUTOFMEMORY).
unsigned short* openDynamic(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
                            DynamicRun& run)
{
    bool empty = false;
    if (run.result = guard(width, height, src, dst, params, &empty); run.result != MP_SUCCESS || empty) return nullptr;
    MP_calcDynamicLuminanceCurve(params->p[0][0], params->p[1][0], run.curve);
    run.processed = allocImage(width, height, 3);
    if (!run.processed) run.result = MP_OUTOFMEMORY;
    return run.processed.get();
}

}   // namespace

int MP_MT_calcPixelDynamicLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                    int dbpp, MP_Params* params)
{
    DynamicRun run;
    unsigned short* const P = openDynamic(width, height, src, dst, params, run);
    if (!P) return run.result;

    Record rec = copyRecord(*params);
    setCurve(*rec, 0, run.curve);
    setStageFrame(*rec, 1);
    int r = MP_MT_calcPixelGradationLagrange(width, height, src, P, sbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelDynamicLuminance", "GradationLagrange", r); return r; }

    rec = copyRecord(*params);
    setSlider(*rec, 0, 0.0f);
    setStageFrame(*rec, 1);
    // Without a layer method, opacity or geometry set the blend step would only copy the stage's image: the
    // last stage then writes into the destination itself (the source has served). The operator's sets are
    // prepared as the blend step prepares them, here to decide and again at the end, so the engine's
    // prepared tables end as the blend step leaves them.
    r = MP_calcGeometrySets(width, height, 3, params);
    if (r != MP_SUCCESS) return r;
    if (!MP_needsBlendedPath(MP_getLayerBlend(*params, 2))) {
        r = MP_MT_calcPixelWeighedBW(width, height, P, dst, dbpp, dbpp, rec.get());
        if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelDynamicLuminance", "WeighedBW", r); return r; }
        return MP_calcGeometrySets(width, height, 3, params);
    }
    r = MP_MT_calcPixelWeighedBW(width, height, P, P, dbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelDynamicLuminance", "WeighedBW", r); return r; }

    return MP_MT_TonalBlendStep(width, height, src, P, dst, 3, params, false);
}

int MP_MT_calcPixelDoubleDynamicLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                          int dbpp, MP_Params* params)
{
    DynamicRun run;
    unsigned short* const P = openDynamic(width, height, src, dst, params, run);
    if (!P) return run.result;

    // Decided before the stages: the last stage may write straight into the destination.
    int r = MP_calcGeometrySets(width, height, 3, params);
    if (r != MP_SUCCESS) return r;
    const bool blend = MP_needsBlendedPath(MP_getLayerBlend(*params, 2));

    Record rec = copyRecord(*params);
    setCurve(*rec, 0, run.curve);
    setStageFrame(*rec, 1);
    r = MP_MT_calcPixelGradationLagrange(width, height, src, P, sbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelDoubleDynamicLuminance", "GradationLagrange", r); return r; }

    rec = copyRecord(*params);
    setCurve(*rec, 0, run.curve);
    setStageFrame(*rec, 1);
    r = MP_MT_calcPixelGradationLagrange(width, height, P, P, dbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelDoubleDynamicLuminance", "GradationLagrange", r); return r; }

    rec = copyRecord(*params);
    setSlider(*rec, 0, 0.0f);
    setStageFrame(*rec, 1);
    r = MP_MT_calcPixelWeighedBW(width, height, P, blend ? P : dst, dbpp, dbpp, rec.get());
    if (r != MP_SUCCESS) { logStageFailure("MP_calcPixelDoubleDynamicLuminance", "WeighedBW", r); return r; }
    if (!blend) return MP_SUCCESS;
    // The blend step prepares row 3 again on the caller's record, so the operator's sets are the ones used.
    return MP_MT_TonalBlendStep(width, height, src, P, dst, 3, params, false);
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterCompoundToneDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelReduceFog", MP_MT_calcPixelReduceFog);
    ok = MP_RegisterDriver("MP_calcPixelFlattenLuminance", MP_MT_calcPixelFlattenLuminance) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHistogramEqualize", MP_MT_calcPixelHistogramEqualize) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDynamicLuminance", MP_MT_calcPixelDynamicLuminance) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDoubleDynamicLuminance", MP_MT_calcPixelDoubleDynamicLuminance) && ok;
    return ok;
}
