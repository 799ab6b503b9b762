/*
 * Implements two painterly effects over RGB48 images that share the global effects context. Light
 * paint detects edges into one buffer and adds weighted copies of it into a light buffer between
 * ever wider box blurs. It then blends that light with the source in column-interleaved tasks and
 * copies the result out. Comic paint fills a luminance buffer and per-run lookup tables. For each
 * pixel it averages a sparse window, then mixes the log curve of that average with an ink colour
 * where the window's luminances differ, scaled by a posterize factor. Both drivers write their
 * values into the context's operation slots before any pass reads them.
 */
#include "light_comic.h"

#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "blur_family.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kCombo = 5;
constexpr int kGeometry = 6;

// Slots of the context's free operation values.
// Light drawing:
constexpr int kLightContrast = 0;     // ct = 0.95 k0
constexpr int kLightWeight = 1;       // w_i of the accumulation pass
constexpr int kLightStrength = 2;     // W
constexpr int kLightSaturation = 3;   // V
constexpr int kLightBlendIn = 4;      // b0
// Comic style:
constexpr int kComicDiffExponent = 0;   // e + 0.001
constexpr int kComicSolarize = 1;       // K
constexpr int kComicStep = 2;           // St
// Ink takes slots 3 to 5, overlapping light slots 3 and 4; the two effects reuse the slots with
// different meanings, and each driver fills its own before its passes.
constexpr int kComicInk = 3;            // ink r, g, b in slots 3..5

// The comic's own 65,536-entry tables, x = i / 65535: log2(1 + x), the solarize curve and the posterize factor.
float g_logTable[MP_FRAME_TABLE_ENTRIES];
// The table task rewrites all three on every comic run; they are indexed by the centre luminance
// or through tableIndex.
float g_solarizeTable[MP_FRAME_TABLE_ENTRIES];
float g_posterizeTable[MP_FRAME_TABLE_ENTRIES];

const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// Maps 0..1 to a table index by truncation, e.g. 0.5 gives 32767; NaN and values at or below 0
// give 0, values at or above 1 give 65535.
inline int tableIndex(float v)
{
    const float s = v * 65535.0f;
    if (!(s > 0.0f)) return 0;
    return s >= 65535.0f ? 65535 : static_cast<int>(s);
}

// Non-finite or too small radii fall back to the minimum; larger ones truncate and stop at
// MP_FRAME_MAX_RADIUS.
inline int limitedRadius(float r, int minimum)
{
    if (!std::isfinite(r) || !(r >= float(minimum))) return minimum;
    return r >= float(MP_FRAME_MAX_RADIUS) ? MP_FRAME_MAX_RADIUS : static_cast<int>(r);
}

// ---- Light drawing ------------------------------------------------------------------------------------------

// Mean of the three channels of pixel (x, y) with row and column held inside the image, 0..1.
inline float brightnessAt(const MP_EffectsContext& c, int x, int y)
{
    // Clamping repeats the border pixels, so the 3×3 edge kernel needs no special case at the
    // image edges.
    x = std::clamp(x, 0, c.width - 1);
    y = std::clamp(y, 0, c.height - 1);
    const unsigned short* p = c.sourcePixels + (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
    return float(int(p[0]) + int(p[1]) + int(p[2])) / (3.0f * 65535.0f);
}

// The light's value of pixel (x, y) over the photograph s: the accumulated light mixed towards its own
// brightness by the saturation, plus the blend-in of the photograph, all faded in by the geometry weight G.
inline MP_Color3f lightOf(const MP_EffectsContext& c, const unsigned short* light, MP_Color3f s, float G)
{
    // W scales the light, V mixes each channel towards the channel mean (V = 1 grey, V = -1 away
    // from it), and b0 adds the photograph back in.
    const float W = c.opValue[kLightStrength], V = c.opValue[kLightSaturation], b0 = c.opValue[kLightBlendIn];
    const float a[3] = {MP_UShortToFloat(light[0]), MP_UShortToFloat(light[1]), MP_UShortToFloat(light[2])};
    const float m = 0.3333f * (a[0] + a[1] + a[2]);
    const float sv[3] = {s.r, s.g, s.b};
    float f[3];
    for (int ch = 0; ch < 3; ++ch) {
        // With G = 0 the photograph passes unchanged; e.g. G = 1, W = 3, V = 0, a = 0.2, b0 = 0.5,
        // s = 0.4 gives 0.6 + 0.2 = 0.8.
        const float v = G * (W * (V * m + (1.0f - V) * a[ch]) + b0 * sv[ch]) + (1.0f - G) * sv[ch];
        f[ch] = v > 1.0f ? 1.0f : v;   // no lower limit here: the store clamps
    }
    return {f[0], f[1], f[2]};
}

// ---- Comic style ------------------------------------------------------------------------------------------

// The comic colour of pixel (x, y) before the blend: the mean colour of the step-2 window (solarized when
// the solarize curve is above 0 at the centre's luminance), its log curve, the ink where the luminances of
// the window differ, all scaled by the posterize factor of the centre.
inline MP_Color3f comicOf(const MP_EffectsContext& c, const MP_Params* params, int x, int y)
{
    // Needs the luminance pass to have filled maskBuffer and the table pass to have filled the
    // difference and comic tables.
    const unsigned short* lum = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    const int centre = lum[std::size_t(y) * width + std::size_t(x)];
    // Offsetting by the centre luminance makes diff[l] read the entry at offset l - centre from
    // the table origin, so differences index it directly.
    const float* diff = MP_DiffPowTable + MP_DIFF_TABLE_ORIGIN - centre;
    const int R = c.kernelRadius;
    const bool wrap = c.wrapColumns != nullptr;
    // Rows are clipped to the image; columns are clipped too unless the panorama wrap table maps
    // them around.
    int y1 = -R, y2 = R;
    if (y + y1 < 0) y1 = -y;
    if (y + y2 > c.height - 1) y2 = c.height - 1 - y;
    float S = 0.0f;
    int n = 0;
    std::int64_t sums[3] = {0, 0, 0};
    // Only every second row and column of the window is sampled, about a quarter of its pixels.
    for (int dy = y1; dy <= y2; dy += 2) {
        // The half-width of this row comes from the kernel shape for the row offset dy.
        const int lx = MP_FrameRowHalfWidth(params, dy);
        int x1 = -lx, x2 = lx;
        if (!wrap) {
            if (x + x1 < 0) x1 = -x;
            if (x + x2 > c.width - 1) x2 = c.width - 1 - x;
        }
        const std::size_t row = std::size_t(y + dy) * width;
        const unsigned short* lumRow = lum + row;
        const unsigned short* pixRow = c.sourcePixels + row * 3;
        for (int dx = x1; dx <= x2; dx += 2) {
            const int col = wrap ? c.wrapColumns[x + dx] : x + dx;
            S += diff[lumRow[col]];
            const unsigned short* p = pixRow + std::size_t(col) * 3;
            sums[0] += p[0];
            sums[1] += p[1];
            sums[2] += p[2];
            ++n;
        }
    }
    float s = 0.0f;
    float mean[3] = {0.0f, 0.0f, 0.0f};
    // If no sample was taken, the mean stays black and the mean difference 0.
    if (n > 0) {
        const float inv = 1.0f / float(n);
        s = S / float(n);
        for (int ch = 0; ch < 3; ++ch) mean[ch] = float(sums[ch]) * inv / 65535.0f;
    }
    const float solarize = g_solarizeTable[centre];
    // Solarizing keeps the mean colour's hue but replaces its brightness with the curve: e.g. mean
    // (0.2, 0.1, 0.1) normalises and scales so its largest channel is 1, giving (1, 0.5, 0.5)
    // times the curve value.
    if (solarize > 0.0f && centre > 0) {
        const MP_Vector3f v = MP_NormalizeVector(mean[0], mean[1], mean[2]);
        float u[3] = {v.x, v.y, v.z};
        const float top = std::max(u[0], std::max(u[1], u[2]));
        if (top > 0.0f)
            for (float& ch : u) ch /= top;
        for (int ch = 0; ch < 3; ++ch) mean[ch] = u[ch] * solarize;
    }
    // Ink weight: a mean difference up to 0.5 keeps O = 1 (no ink), and above that O falls fast,
    // e.g. s = 0.75 gives q = 0.5, u ≈ 0.841, O ≈ 0.025.
    const float q = (s - 0.5f) * 2.0f;
    const float u = q < 0.0f ? 0.0f : std::sqrt(std::sqrt(q));
    const float O = (1.0f - u) * (1.0f - u);
    const float P = g_posterizeTable[centre];
    float f[3];
    for (int ch = 0; ch < 3; ++ch)
        f[ch] = P * (O * g_logTable[tableIndex(mean[ch])] + (1.0f - O) * c.opValue[kComicInk + ch]);
    return {f[0], f[1], f[2]};
}

}   // namespace

int MP_ComicPaintRadius(const MP_Params* params)
{
    // Radius in pixels from slider 0, e.g. 0.2 with scale and multiplier 1 gives 10; never below
    // 1.
    return limitedRadius(params->p[0][0] * 50.0f * params->previewscalingfactor * params->unit_kernel_multiplier, 1);
}

// ---- Light drawing tasks ------------------------------------------------------------------------------------

void MP_LightPaintEdgeTask(TaskFuncParams t)
{
    // Edge strength comes from a 3×3 kernel weighted 1, 3, 1 on the mean brightness. It is
    // thresholded by ct and then scales the source pixel, so only edges keep their colour.
    const MP_EffectsContext& c = ctx(t);
    const float ct = c.opValue[kLightContrast];
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x) {
            const float TL = brightnessAt(c, x - 1, y - 1), TM = brightnessAt(c, x, y - 1),
                        TR = brightnessAt(c, x + 1, y - 1);
            const float ML = brightnessAt(c, x - 1, y), MR = brightnessAt(c, x + 1, y);
            const float BL = brightnessAt(c, x - 1, y + 1), BM = brightnessAt(c, x, y + 1),
                        BR = brightnessAt(c, x + 1, y + 1);
            const float gx = TL - TR + 3.0f * ML - 3.0f * MR + BL - BR;
            const float gy = TL + 3.0f * TM + TR - BL - 3.0f * BM - BR;
            const float M = std::sqrt(gx * gx + gy * gy);
            // ct is at most 0.95, so the divisor is at least 0.05; e.g. ct = 0.5 and M = 0.75 give
            // 0.5, and M at or below ct gives black.
            const float v = std::clamp((M - ct) / (1.0f - ct), 0.0f, 1.0f);
            const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
            for (int ch = 0; ch < 3; ++ch)
                c.imagePixels[i + ch] = static_cast<unsigned short>(float(c.sourcePixels[i + ch]) * v);
        }
}

void MP_LightPaintAccumulateTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    // Adds w times the edge image (effectImage) into the light (imagePixels) over the band's rows.
    const float w = c.opValue[kLightWeight];
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; ++i) {
        const float v = w * float(c.effectImage[i]) + float(c.imagePixels[i]);
        // Saturates instead of wrapping: bright edges that overlap stay white.
        c.imagePixels[i] = v >= 65535.0f ? 65535 : (v > 0.0f ? static_cast<unsigned short>(v) : 0);
    }
}

void MP_LightPaintBlendTask(TaskFuncParams t)
{
    // Each task takes rows [start, end) but only columns index, index + count and so on, so
    // several tasks share one band; a count of 0 is taken as 1.
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const int step = t.count > 0 ? t.count : 1;
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.index; x < c.width; x += step) {
            const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
            unsigned short* light = c.imagePixels + i;
            MP_EffectsBlendPixel(c.sourcePixels + i, light, x, y, blend, t.params, [&](MP_Color3f s) {
                // The geometry weight fades the light in only where the layer blend asks for it.
                const float G = blend.geometryNeeded != 0 ? MP_geometryWeightAt(x, y, t.params) : 1.0f;
                return lightOf(c, light, s, G);
            });
        }
}

// ---- Comic tasks -------------------------------------------------------------------------------------------

void MP_ComicPaintTableTask(TaskFuncParams t)
{
    // Fills entries [start, end) of the difference table and the three comic tables from x = i /
    // 65535.
    const MP_EffectsContext& c = ctx(t);
    const float e = c.opValue[kComicDiffExponent], K = c.opValue[kComicSolarize], St = c.opValue[kComicStep];
    const float invLog2 = float(1.0 / std::log(2.0));
    for (int i = t.start; i < t.end; ++i) {
        const float x = float(i) / 65535.0f;
        const float d = std::pow(x, e);
        // Offsets i and -i-1 get the same value, so a luminance difference of either sign from the
        // centre finds an entry.
        MP_DiffPowAt(i) = d;
        MP_DiffPowAt(-i - 1) = d;
        g_logTable[i] = std::log(1.0f + x) * invLog2;
        // Triangle wave of K·x with period 2: e.g. K = 3, x = 0.5 gives 1.5 and so 0.5.
        const float f = std::fmod(K * x, 2.0f);
        g_solarizeTable[i] = f <= 1.0f ? f : 2.0f - f;
        // Ratio of x rounded down to a multiple of St over x; e.g. St = 0.302 and x = 0.5 give
        // 0.604, while x between 0.001 and St gives 0.001 / x, near black.
        g_posterizeTable[i] = std::max(0.001f, x - std::fmod(x, St)) / std::max(0.001f, x);
    }
}

void MP_ComicPaintTask(TaskFuncParams t)
{
    // Without a blend, the comic colour replaces each pixel of the output.
    const MP_EffectsContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const MP_Color3f f = comicOf(c, t.params, x, y);
            d[3 * x] = MP_FloatToUShort(f.r);
            d[3 * x + 1] = MP_FloatToUShort(f.g);
            d[3 * x + 2] = MP_FloatToUShort(f.b);
        }
    }
}

void MP_ComicPaintBlendTask(TaskFuncParams t)
{
    // The blend callback ignores the source colour it is given and computes the comic colour at
    // column x.
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        MP_EffectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params,
                           [&](MP_Color3f, int x) { return comicOf(c, t.params, x, y); });
    }
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelLightPaint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    auto* light = static_cast<unsigned short*>(MP_Malloc(bytes));
    auto* edges = static_cast<unsigned short*>(MP_Malloc(bytes));
    auto release = [&] {
        MP_Free(light);
        MP_Free(edges);
    };
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blend = false;
    // A failed allocation or preparation frees what was allocated and reports out of memory.
    if (!light || !edges || !MP_EffectsPrepare(&c, width, height, src, dst, params, kCombo, kGeometry, &blend)) {
        release();
        return MP_OUTOFMEMORY;
    }
    const float psf = MP_FrameBoundedPreviewScale(params);
    const float i0 = MP_FrameSliderRow(params, 0), k0 = MP_FrameSliderRow(params, 1);
    const float s0 = MP_FrameSliderRow(params, 2), g0 = MP_FrameSliderRow(params, 3);
    // Capping ct at 0.95 keeps the edge task's divisor positive.
    c.opValue[kLightContrast] = 0.95f * k0;
    c.opValue[kLightStrength] = (1.0f - 0.3f * psf) * 6.0f * i0;
    // Saturation slider 0 gives V = 1 (grey light), 0.5 gives 0, and 1 gives -1.
    c.opValue[kLightSaturation] = 2.0f * (1.0f - s0) - 1.0f;
    c.opValue[kLightBlendIn] = MP_FrameSliderRow(params, 4);
    // The growth slider 0..1 gives 1 to 10 passes, e.g. 0.5 gives 5.
    const int passes = static_cast<int>(9.0f * g0 + 1.0f);
    const int blurRadius = static_cast<int>(30.0f * psf);
    const float weightScale = float(std::pow(double(psf), 0.85));
    TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);

    // The edge pass reads the source and writes the edge buffer.
    c.sourcePixels = src;
    c.imagePixels = edges;
    MP_FrameRunBandPasses(MP_LightPaintEdgeTask, block, height, MP_ProgressCadence::None);
    MP_FrameReport(0.25f);

    // The light starts black. Each pass adds the current edges, then widens them with an in-place
    // box blur for the next pass. Weights fall from 0.3 by 0.01 per pass, all scaled by psf^0.85,
    // so the light sums ever wider and slightly fainter glows.
    std::memset(light, 0, bytes);
    c.imagePixels = light;
    c.effectImage = edges;
    for (int i = 0; i < passes; ++i) {
        c.opValue[kLightWeight] = weightScale * (0.3f - 0.01f * float(i));
        MP_FrameRunBandPasses(MP_LightPaintAccumulateTask, block, height, MP_ProgressCadence::None);
        // The last pass's edges are not read again, so that pass skips the blur.
        if (i < passes - 1 && MP_MT_BoxBlurRGB48(blurRadius, 2, width, height, edges, edges, 6, 6) != MP_SUCCESS) {
            // Without the blur the light would pile up unblurred edges under a success code.
            c.effectImage = nullptr;
            release();
            return MP_OUTOFMEMORY;
        }
        // Progress runs from 0.25 to 0.75 over the passes.
        MP_FrameReport(float(i + 1) * 0.5f / float(passes) + 0.25f);
    }

    // Every task gets the same rows and every T-th column, so the rows of a sub-pass finish together.
    const int threads = MP_FrameThreadCount();
    // About 64 rows per thread per sub-pass, e.g. height 1000 with 4 threads gives 3; the int64
    // products keep height × j from overflowing.
    const int subPasses = std::max(1, height / (64 * threads));
    for (int j = 0; j < subPasses; ++j) {
        block.start = int(std::int64_t(height) * j / subPasses);
        block.end = int(std::int64_t(height) * (j + 1) / subPasses);
        block.count = threads;
        if (block.end > block.start)
            for (int k = 0; k < threads && k < width; ++k) {
                block.index = k;
                MP_MT_StartTask(MP_LightPaintBlendTask, block);
            }
        // Each sub-pass finishes before the next begins.
        MP_MT_WaitForTasks();
    }
    MP_FrameReport(1.0f);
    // The light buffer now holds the blended result.
    MP_FrameCopyResult(dst, light, bytes);
    // Cleared before the buffers are freed, so the shared context keeps no pointer to the edge
    // buffer.
    c.effectImage = nullptr;
    release();
    return MP_SUCCESS;
}

int MP_MT_calcPixelComicPaint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const int radius = (MP_ComicPaintRadius)(params);   // the name alone: no lookup by argument type
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* out = MP_GetBuffer(bytes);
    if (!out)
        return MP_OUTOFMEMORY;
    // One 16-bit luminance per pixel for the window's difference test.
    auto* lum = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    if (!lum)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blend = false;
    MP_FrameWrapTable wrap;
    if (!MP_EffectsPrepare(&c, width, height, src, out, params, kCombo, kGeometry, &blend) ||
        (c.panorama != 0 && !wrap.build(width))) {
        MP_Free(lum);
        return MP_OUTOFMEMORY;
    }
    // Set only for panoramas; comicOf clips columns when it is null.
    c.wrapColumns = c.panorama != 0 ? wrap.columns() : nullptr;
    c.maskBuffer = lum;
    c.kernelRadius = radius;
    c.loopStep = 2;
    // Difference exponent from 0.181 at slider 0 down to 0.101 at slider 1; small exponents lift
    // small differences, e.g. 0.01^0.181 ≈ 0.43.
    c.opValue[kComicDiffExponent] = 1.0f - (0.08f * params->p[1][0] + 0.82f) + 0.001f;
    // Solarize frequency K runs from 1 to 3.
    c.opValue[kComicSolarize] = 2.0f * params->p[2][0] + 1.0f;
    // Posterize step runs from 0.302 at slider 0 down to 0.005 at slider 1.
    c.opValue[kComicStep] = (0.3f - 0.3f * params->p[3][0]) * 0.99f + 0.005f;
    for (int ch = 0; ch < 3; ++ch) c.opValue[kComicInk + ch] = params->p[4][2 + ch];
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    // Order matters: the luminance and the tables must be complete before the paint pass reads
    // them.
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunTablePass(MP_ComicPaintTableTask, block);
    MP_FrameRunBandPasses(blend ? MP_ComicPaintBlendTask : MP_ComicPaintTask, block, height,
                          MP_ProgressCadence::EveryPass);
    MP_FrameCopyResult(dst, out, bytes);
    // wrap is a local whose columns go away at return, so the context drops the pointer.
    c.wrapColumns = nullptr;
    MP_Free(lum);
    return MP_SUCCESS;
}

bool MP_RegisterLightComicDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelLightPaint", MP_MT_calcPixelLightPaint);
    // Placing the registration call before && ok registers the comic driver even when the light
    // driver's registration failed; the result is true only if both succeeded.
    ok = MP_RegisterDriver("MP_calcPixelComicPaint", MP_MT_calcPixelComicPaint) && ok;
    return ok;
}
