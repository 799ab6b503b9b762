/*
 * Builds two light-streak effects, Kirlian and Fire, which share one context type and one
 * pipeline. Each driver derives its streak values from the slider rows and builds a pre-smoothed
 * image and a gradient image. From every start pixel it walks a streak, adding the streak's colour
 * at a decaying weight into shared integer glow sums. It then converts the sums to float,
 * normalises them to a target, and merges the glow with the image into dst. Kirlian steers its
 * streaks by the gradient, with random unrest and cohesion. Fire transposes the image so that its
 * streaks run along rows, and it can blur the glow into an aura and merge it a second time. The
 * context's pointers are set before each phase and cleared once their blocks are freed or reused.
 */
#include "kirlian_fire.h"

#include "blur_family.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "layer_methods.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Row 8 holds the layer method and opacity, and row 9 the geometry sets.
constexpr int kComboRow = 8;
constexpr int kGeometryRow = 9;
// Kirlian's cap on streak work, also halved into its length scale.
constexpr int kKirlianCap = 5000;
constexpr float kLengthThreshold = 0.005f;
constexpr int kKirlianBandFactor = 2;
constexpr int kFireBandFactor = 8;

// When set, Kirlian takes the full blending merge even when the layer blend would allow the plain
// one.
bool s_forceFullMerge = false;

// Preview scale as the value rules read it: a record from a file cannot divide by zero or ask for unbounded work.
float boundedScale(const MP_Params* params)
{
    // The floor keeps the square root and the divisions by v.s away from zero.
    return std::max(MP_FrameBoundedPreviewScale(params), 0.0001f);
}

void normalisedColour(const MP_Params* params, float out[3])
{
    const float r = MP_FrameSlider01(params->p[7][2]), g = MP_FrameSlider01(params->p[7][3]),
                b = MP_FrameSlider01(params->p[7][4]);
    // The floor on the squared length keeps black from dividing by zero; black stays black.
    const float len = std::sqrt(MP_fmax(r * r + g * g + b * b, 0.001f));
    out[0] = r / len;
    out[1] = g / len;
    out[2] = b / len;
}

// Values both operators derive the same way.
MP_StreakValues commonValues(const MP_Params* params)
{
    MP_StreakValues v{};
    v.s = std::sqrt(boundedScale(params));
    // Slider 0 gives a decay of 0.989, and slider 1 at scale 1 gives 0.999.
    v.decay = std::sqrt(MP_FrameSliderRow(params, 1)) * v.s * 0.01f + 0.989f;
    // Slider 0.5 at scale 1 gives 0.5 x 2 x 0.006 + 0.001 = 0.007.
    v.initialWeight = MP_FrameSliderRow(params, 2) / v.s * 2.0f * 0.006f + 0.001f;
    // Slider 1 at scale 1 gives a smoothing of 25.
    v.smoothing = int(v.s * MP_FrameSliderRow(params, 0) * 25.0f);
    normalisedColour(params, v.colour);
    return v;
}

const MP_LightStreakContext& ctxOf(const TaskFuncParams& t)
{
    return *static_cast<const MP_LightStreakContext*>(t.context);
}

// The drivers call these (not the exported names, which the record argument would make ambiguous in a second
// build of this file inside another namespace).
MP_StreakValues kirlianValues(const MP_Params* params)
{
    MP_StreakValues v = commonValues(params);
    const float psf = boundedScale(params);
    const float p2 = MP_FrameSliderRow(params, 2);
    // Slider 0.5 at preview scale 1 gives 0.25 x 12 x 2 + 0.25 = 6.25.
    v.target = p2 * p2 * 12.0f * (psf + 1.0f) + 0.25f;
    v.baseFactor = MP_FrameSliderRow(params, 3);
    // b runs from 1 at slider 0 to -1 at slider 1, so the direction factor runs from 5 to -5.
    const float b = (1.0f - MP_FrameSliderRow(params, 4)) * 2.0f - 1.0f;
    v.direction = 5.0f * b;
    // With b > 0 and slider 5 at 1, the cohesion is -0.05; its sign follows -b.
    v.cohesion = -MP_sign(b) * (2.0f * MP_FrameSliderRow(params, 5) - 1.0f) * 0.01f * 5.0f;
    v.unrest = MP_FrameSliderRow(params, 6) * 0.02f;
    return v;
}

MP_StreakValues fireValues(const MP_Params* params)
{
    MP_StreakValues v = commonValues(params);
    const float psf = boundedScale(params);
    const float p2 = MP_FrameSliderRow(params, 2);
    // The same rule as Kirlian's with 10 in place of 12: slider 0.5 at scale 1 gives 5.25.
    v.target = p2 * p2 * 10.0f * (psf + 1.0f) + 0.25f;
    // The base factor runs from 1 at slider 0 down to 0.5 at slider 1.
    v.baseFactor = 1.0f - 0.5f * MP_FrameSliderRow(params, 3);
    // The wind runs from -1.5 at slider 0 to 1.5 at slider 1.
    v.direction = (2.0f * MP_FrameSliderRow(params, 4) - 1.0f) * 1.5f;
    // Always positive: 0.01 at slider 0 up to 0.11 at slider 1.
    v.cohesion = (MP_FrameSliderRow(params, 5) + 0.1f) * 0.1f;
    v.unrest = 0.0f;
    return v;
}

// The streak values a trail pass reads from the context, and the glow sums it adds into.
void setStreakValues(MP_LightStreakContext& c, const MP_StreakValues& v, std::int64_t* glowSums)
{
    // Unrest and the base factor are not set here; each driver sets them where it needs them.
    c.glowSums = glowSums;
    std::copy(v.colour, v.colour + 3, c.streakColour);
    c.decay = v.decay;
    c.initialWeight = v.initialWeight;
    c.cohesion = v.cohesion;
    c.directionFactor = v.direction;
}

// One step along a streak: the streak's colour at its weight goes into the glow sums at `at`, then the weight
// decays and the colour moves on towards the streak colour.
template <class Sink>
inline void depositStep(Sink& sums, std::size_t at, float decay, float dr, float dg, float db, float& cr, float& cg,
                        float& cb, float& wt)
{
    // The first step lands on the start pixel at the full initial weight.
    sums.add(at, cr * wt, cg * wt, cb * wt);
    // After p steps the weight is initialWeight x decay^p.
    wt = wt * decay;
    // Each channel moves by (streakColour - start) / len per step, so it reaches the streak colour
    // after len steps.
    cr += dr;
    cg += dg;
    cb += db;
}

// Both Kirlian merges' walk: pixel(c, x, y, i, f, g) with f the pre-smoothed pixel and g its glow.
template <class Pixel>
inline void mergeRows(TaskFuncParams t, Pixel&& pixel)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width);
    // Every column of the task's rows is visited.
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            pixel(c, int(x), y, i, c.smoothedImage + 3 * i, c.glow + 3 * i);
        }
}

}   // namespace

void MP_KirlianForceFullMerge(bool on)
{
    s_forceFullMerge = on;
}

MP_StreakValues MP_KirlianValues(const MP_Params* params)
{
    return kirlianValues(params);
}

MP_StreakValues MP_FireValues(const MP_Params* params)
{
    return fireValues(params);
}

void MP_KirlianRandomField(short* field, std::size_t pixels)
{
    // The fixed seed gives the same field on every run, so a repeated render matches.
    MP_SetRandomSeed(0x12345678);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Two values per pixel, the x and the y offset, stored next to each other.
        field[2 * i] = static_cast<short>(2 * MP_Random() - 32767);
        field[2 * i + 1] = static_cast<short>(2 * MP_Random() - 32767);
    }
}

// ---- Kirlian ---------------------------------------------------------------------------------------------

namespace {

// Kirlian's streaks from the start pixels of t, their steps added into sums.
template <class Sink>
void kirlianStreaks(TaskFuncParams t, Sink& sums)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const int width = c.width, height = c.height;
    const std::size_t w = std::size_t(width);
    const float m = c.directionFactor, decay = c.decay;
    // Terms below 0.001 count as off.
    const bool unrestTerm = c.unrest >= 0.001f, cohesionTerm = MP_fabs(c.cohesion) >= 0.001f;
    // A straight streak never reads the gradient or the random field at the pixels it passes.
    const bool straight = !unrestTerm && !cohesionTerm;
    const float u = c.unrest / 65535.0f, k = c.cohesion / 65535.0f;
    // Whole-number factors for the fixed-point walk; each product below is shifted down by 14
    // bits.
    const long long nu = static_cast<long long>(u * 16383.0f * 32767.0f);
    const long long qc = static_cast<long long>(k * 16383.0f * 32767.0f);
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.index; x < width; x += t.count) {
            const std::size_t i = std::size_t(y) * w + std::size_t(x);
            const unsigned short* j = c.gradientData + 3 * i;
            // The length comes from the middle channel of the start pixel's gradient.
            const float len =
                MP_LightStreakLength(j[1], c.lengthThreshold, c.lengthQ, c.lengthScale, 1.0f, c.budget);
            // A streak shorter than one step deposits nothing.
            if (len < 1.0f) continue;
            const int n = int(len);
            // The first step comes from channels 0 and 2, centred at 0.5: a channel reading 0.75
            // with m = 5 gives 1.25 pixels per step.
            const float e0 = (MP_UShortToFloat(j[0]) - 0.5f) * m, g0 = (MP_UShortToFloat(j[2]) - 0.5f) * m;
            const unsigned short* f = c.smoothedImage + 3 * i;
            float cr = MP_UShortToFloat(f[0]), cg = MP_UShortToFloat(f[1]), cb = MP_UShortToFloat(f[2]);
            const float dr = (c.streakColour[0] - cr) / len, dg = (c.streakColour[1] - cg) / len,
                        db = (c.streakColour[2] - cb) / len;
            float wt = c.initialWeight;
            // Positions carry 15 fraction bits, as the shift to a pixel index by 15 shows.
            if (c.fixedPoint) {
                long long px = MP_StreakFixed(float(x)), py = MP_StreakFixed(float(y));
                long long sx = MP_StreakFixed(e0), sy = MP_StreakFixed(g0);
                for (int p = 0; p < n; ++p) {
                    // The streak ends as soon as it leaves the image.
                    if (px < 0 || py < 0 || (px >> 15) >= width || (py >> 15) >= height) break;
                    const std::size_t at = std::size_t(py >> 15) * w + std::size_t(px >> 15);
                    depositStep(sums, at, decay, dr, dg, db, cr, cg, cb, wt);
                    if (!straight) {
                        const unsigned short* ja = c.gradientData + 3 * at;
                        if (unrestTerm) {
                            sx += (c.randomField[2 * at] * nu) >> 14;
                            sy += (c.randomField[2 * at + 1] * nu) >> 14;
                        }
                        if (cohesionTerm) {
                            sx += ((long long)(ja[0]) - 32767) * qc >> 14;
                            sy += ((long long)(ja[2]) - 32767) * qc >> 14;
                        }
                    }
                    px += sx;
                    py += sy;
                }
            } else {
                // The float walk keeps the same order of steps: deposit, then steer, then move.
                float fx = float(x), fy = float(y), sx = e0, sy = g0;
                for (int p = 0; p < n; ++p) {
                    // Truncated indices: a coordinate in (-1, 0) still lies on pixel 0.
                    if (!(fx > -1.0f && fx < float(width) && fy > -1.0f && fy < float(height))) break;
                    const std::size_t at = std::size_t(int(fy)) * w + std::size_t(int(fx));
                    depositStep(sums, at, decay, dr, dg, db, cr, cg, cb, wt);
                    if (!straight) {
                        const unsigned short* ja = c.gradientData + 3 * at;
                        sx += u * float(c.randomField[2 * at]) + k * float(int(ja[0]) - 32767);
                        sy += u * float(c.randomField[2 * at + 1]) + k * float(int(ja[2]) - 32767);
                    }
                    fx += sx;
                    fy += sy;
                }
            }
        }
}

}   // namespace

void MP_MT_KirlianStreakSlice(TaskFuncParams t)
{
    // Every worker adds into the one set of glow sums, so streaks may cross band boundaries.
    MP_SharedGlow sums{ctxOf(t).glowSums};
    kirlianStreaks(t, sums);
}

void MP_MT_KirlianMergeFastSlice(TaskFuncParams t)
{
    mergeRows(t, [&](const MP_LightStreakContext& c, int, int, std::size_t i, const unsigned short* f, const float* g) {
        unsigned short* out = c.imagePixels + 3 * i;
        for (int k = 0; k < 3; ++k)
            out[k] = MP_FloatToUShort(std::min(1.0f, g[k] + c.baseFactor * MP_UShortToFloat(f[k])));
    });
}

void MP_MT_KirlianMergeSlice(TaskFuncParams t)
{
    mergeRows(t, [&](const MP_LightStreakContext& c, int x, int y, std::size_t i, const unsigned short* f,
                     const float* g) {
        const float base = c.baseFactor;
        // The lambda ignores the colour it is handed and builds the effect from the pre-smoothed
        // pixel, so the blend sets it over the source by layer method, opacity and geometry row 9.
        MP_FrameBlendPixel(c, t.params, kGeometryRow, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                           [&](MP_Color3f) {
                               return MP_Color3f{std::min(1.0f, g[0] + base * MP_UShortToFloat(f[0])),
                                                 std::min(1.0f, g[1] + base * MP_UShortToFloat(f[1])),
                                                 std::min(1.0f, g[2] + base * MP_UShortToFloat(f[2]))};
                           });
    });
}

int MP_MT_calcPixelKirlian(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int /*dstBytesPerPixel*/, MP_Params* params)
{
    static const char* const key = "MP_calcPixelKirlian";
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    const MP_StreakValues v = kirlianValues(params);
    // r is passed to the gradient phases below.
    const int r = MP_LightStreakRadius(params);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);

    // A three-channel 16-bit image, 6 bytes per pixel.
    MP_StreakBlock smoothed(MP_FrameImageBytes(width, height, 6));
    if (!smoothed.data) return MP_LightStreakFailure(key, "no pre-smoothed image", MP_OUTOFMEMORY);
    MP_ProgressSpanSaver span;
    MP_StreakPhaseClock clock;
    {
        // The smoothing operator runs on a copy of the record, built with radius 0.1 and p[0][0].
        auto copy = MP_LightStreakNestedRecord(params, 0.1f, params->p[0][0]);
        // 50 is the radius value 0.1 of the smoothing operator times its 500.
        const float reach = boundedScale(params) * (500.0f * 0.1f) * params->unit_kernel_multiplier;
        // Preview scale 1 with multiplier 1 gives 50; a reach below 1 gives width 0, and the width
        // never exceeds MP_FRAME_MAX_RADIUS.
        MP_calcKernelWidths(reach >= 1.0f ? int(std::min(reach, float(MP_FRAME_MAX_RADIUS))) : 0, copy.get());
        const int rc = MP_LightStreakRunNested("MP_calcPixelImageSmooth", width, height, src, smoothed.data,
                                               srcBytesPerPixel, 6, copy.get());
        // Every return from here on leaves dst untouched.
        if (rc != MP_SUCCESS) return MP_LightStreakFailure(key, "pre-smoothing failed", rc);
    }
    clock.line("reduce LocalContrast");

    // One float per pixel, taken from the scratch block.
    float* plane = reinterpret_cast<float*>(MP_GetBuffer(pixels * 4));
    MP_StreakBlock gradient(MP_FrameImageBytes(width, height, 6));
    MP_GlowBlock glow;
    if (!plane || !gradient.data || !glow.allocate(pixels))
        return MP_LightStreakFailure(key, "buffers not allocated", MP_OUTOFMEMORY);
    // Fills the geometry sets of row 9 before any pass can ask for them.
    MP_calcGeometrySets(width, height, kGeometryRow, params);

    MP_LightStreakContext& c = MP_LightStreakFreshContext(width, height);
    c.floatPlane = plane;
    TaskFuncParams block = MP_FrameBlock(&MP_LightStreakBlock, &c, params);
    // Writes the gradient image, which the streaks steer by.
    const int rc = MP_LightStreakGradientPhases(c, block, smoothed.data, gradient.data, r, v.smoothing, clock);
    if (rc != MP_SUCCESS) return MP_LightStreakFailure(key, "gradient blur failed", rc);

    // The plane is done with: the same scratch block holds the random field.
    short* field = reinterpret_cast<short*>(MP_GetBuffer(pixels * 4));
    // Taking the scratch block again leaves the float plane invalid; its pointer is cleared below.
    if (!field) return MP_LightStreakFailure(key, "no random field", MP_OUTOFMEMORY);
    MP_KirlianRandomField(field, pixels);
    clock.line("create random vector field");

    // The sums must start at zero, because every streak adds into them.
    glow.clear();
    c.floatPlane = nullptr;
    c.gradientData = gradient.data;
    c.randomField = field;
    c.smoothedImage = smoothed.data;
    setStreakValues(c, v, glow.sums());
    c.unrest = v.unrest;
    // The budget limits the length that MP_LightStreakLength grants each streak.
    c.budget = MP_LightStreakBudget(v.initialWeight, v.decay, kKirlianCap);
    c.lengthThreshold = kLengthThreshold;
    c.lengthQ = MP_LightStreakQ(width, height);
    // 0.5 x 5000 = 2500.
    c.lengthScale = 0.5f * float(kKirlianCap);
    // The fixed-point walk is chosen from the image size alone.
    c.fixedPoint = MP_LightStreakFixedPointFor(width, height) ? 1 : 0;
    // Kirlian's streaks follow the gradient in every direction, far beyond any margin of rows around their start:
    // tiles would hand most steps on one by one. The shared sums take them.
    MP_LightStreakRunStreakBands(MP_MT_KirlianStreakSlice, block, height, kKirlianBandFactor);
    // The streaks are done with the gradient image, so it is freed and its pointer cleared.
    gradient.reset();
    c.gradientData = nullptr;
    // Converts the integer sums into the float glow that the normalisation and the merges read.
    c.glow = glow.toFloat();
    c.glowSums = nullptr;
    clock.line("calc streaks");

    // Scales the glow towards v.target.
    clock.normalizeLine(MP_NormalizeGlow(c.glow, 3 * pixels, v.target));

    if (MP_UI_GetAbort()) return MP_SUCCESS;   // cancelled: no streak band ran to the end, dst keeps its content
    c.baseFactor = v.baseFactor;
    c.sourcePixels = src;
    c.imagePixels = dst;
    // MP_FrameSetLayerBlend runs first, so the layer blend is set even when the full merge is
    // forced.
    const bool full = MP_FrameSetLayerBlend(&c, params, kComboRow) || s_forceFullMerge;
    // Merges straight into dst; the fast form ignores layer method and opacity.
    MP_FrameRunLuminancePass(full ? MP_MT_KirlianMergeSlice : MP_MT_KirlianMergeFastSlice, block, height);
    clock.line("merge");
    return MP_SUCCESS;
}

// ---- Fire ------------------------------------------------------------------------------------------------

namespace {

// Fire's streaks from the start pixels of t, their steps added into sums.
template <class Sink>
void fireStreaks(TaskFuncParams t, Sink& sums)
{
    const MP_LightStreakContext& c = ctxOf(t);
    // The transposed image: x' along its rows is the image row, y' the image column.
    const int width = c.width, height = c.height;
    const std::size_t w = std::size_t(width);
    // k is the cohesion on the 0..65535 scale of the gradient channels.
    const float decay = c.decay, wind = c.directionFactor, k = c.cohesion / 65535.0f;
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.index; x < width; x += t.count) {
            const std::size_t i = std::size_t(y) * w + std::size_t(x);
            const unsigned short* j = c.gradientData + 3 * i;
            // The geometry opacity is looked up with the transposed pair (y, x) and the image's
            // own width and height, and it shortens the streak.
            const float opacity = c.geometryNeeded != 0
                                      ? MP_calcGeometryMethodOpacity(y, x, c.imageWidth, c.imageHeight,
                                                                     kGeometryRow, t.params)
                                      : 1.0f;
            const float len =
                MP_LightStreakLength(j[1], c.lengthThreshold, c.lengthQ, c.lengthScale, opacity, c.budget);
            if (len < 1.0f) continue;
            const int n = int(len);
            // Reads the transposed source, so the colour is the one at the streak's start in the
            // transposed layout.
            const unsigned short* s = c.sourcePixels + 3 * i;
            float cr = MP_UShortToFloat(s[0]), cg = MP_UShortToFloat(s[1]), cb = MP_UShortToFloat(s[2]);
            const float dr = (c.streakColour[0] - cr) / len, dg = (c.streakColour[1] - cg) / len,
                        db = (c.streakColour[2] - cb) / len;
            float wt = c.initialWeight;
            // The sideways step is channel 0's offset from 0.5 plus the wind.
            const float across = (MP_UShortToFloat(j[0]) - 0.5f) + wind;
            if (c.fixedPoint) {
                long long px = MP_StreakFixed(float(x)), py = MP_StreakFixed(float(y));
                // Every streak starts with a step of -0.8 along x', which moves towards smaller
                // image rows.
                long long sx = MP_StreakFixed(-0.8f), sy = MP_StreakFixed(across);
                for (int p = 0; p < n; ++p) {
                    if (px < 0 || py < 0 || (px >> 15) >= width || (py >> 15) >= height) break;
                    const std::size_t at = std::size_t(py >> 15) * w + std::size_t(px >> 15);
                    depositStep(sums, at, decay, dr, dg, db, cr, cg, cb, wt);
                    const unsigned short* ja = c.gradientData + 3 * at;
                    // The offsets are added without k: for the fixed-point walk the driver has
                    // already scaled the gradients in place by the cohesion. Channels 0 and 2 swap
                    // roles because the image is transposed.
                    sy += (long long)(ja[0]) - 32767;
                    sx += (long long)(ja[2]) - 32767;
                    px += sx;
                    py += sy;
                }
            } else {
                float fx = float(x), fy = float(y), sx = -0.8f, sy = across;
                for (int p = 0; p < n; ++p) {
                    if (!(fx > -1.0f && fx < float(width) && fy > -1.0f && fy < float(height))) break;
                    const std::size_t at = std::size_t(int(fy)) * w + std::size_t(int(fx));
                    depositStep(sums, at, decay, dr, dg, db, cr, cg, cb, wt);
                    const unsigned short* ja = c.gradientData + 3 * at;
                    // The float walk applies k here, because its gradients are not scaled
                    // beforehand.
                    sy += k * float(int(ja[0]) - 32767);
                    sx += k * float(int(ja[2]) - 32767);
                    fx += sx;
                    fy += sy;
                }
            }
        }
}

}   // namespace

void MP_MT_FireStreakSlice(TaskFuncParams t)
{
    MP_SharedGlow sums{ctxOf(t).glowSums};
    fireStreaks(t, sums);
}

// The same walk, adding into a tile of the sums instead of the shared ones.
void MP_MT_FireStreakTile(TaskFuncParams t, MP_GlowTile& tile)
{
    fireStreaks(t, tile);
}

namespace {

// The flame light over a pixel: t = (1 + (Lg + Lr + Lb)) / ((Sb + (Sg + Sr)) + 1), effect S + L t per channel.
inline MP_Color3f fireEffect(MP_Color3f s, const float* glow, float base)
{
    const float lr = base * glow[0], lg = base * glow[1], lb = base * glow[2];
    // With S = 0.2 per channel, L = 0.1 per channel and base 1, t = 1.3 / 1.6 = 0.8125 and each
    // channel becomes 0.2 + 0.08125 = 0.28125.
    const float t = (1.0f + (lg + lr + lb)) / ((s.b + (s.g + s.r)) + 1.0f);
    return {s.r + lr * t, s.g + lg * t, s.b + lb * t};
}

}   // namespace

void MP_MT_FireMergeBaseSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width), h = std::size_t(c.height);
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const unsigned short* s = c.sourcePixels + 3 * i;
            const MP_Color3f base{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
            // The glow is still transposed: image pixel (x, y) lies at x x height + y.
            const MP_Color3f e = fireEffect(base, c.glow + 3 * (x * h + std::size_t(y)), c.baseFactor);
            unsigned short* out = c.imagePixels + 3 * i;
            out[0] = MP_FloatToUShort(e.r);   // clamped to 0..1 and truncated
            out[1] = MP_FloatToUShort(e.g);
            out[2] = MP_FloatToUShort(e.b);
        }
}

// Blends the flame light over the source by layer method and opacity, reading the glow in its
// transposed layout.
void MP_MT_FireMergeSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width), h = std::size_t(c.height);
    // The geometry sets scale the streaks; the merge itself blends by layer method and opacity only.
    const MP_LayerBlend blend{c.layerMethod, c.opacity, 0};
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const float* glow = c.glow + 3 * (x * h + std::size_t(y));
            MP_blendPixel(c.sourcePixels + 3 * i, c.imagePixels + 3 * i, int(x), y, c.width, c.height, kGeometryRow,
                          blend, t.params, [&](MP_Color3f s) { return fireEffect(s, glow, c.baseFactor); });
        }
}

int MP_MT_calcPixelFire(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                        int /*dstBytesPerPixel*/, MP_Params* params)
{
    static const char* const key = "MP_calcPixelFire";
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    const MP_StreakValues v = fireValues(params);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    MP_ProgressSpanSaver span;
    MP_StreakPhaseClock clock;
    MP_StreakBlock smoothed, gradient;
    MP_GlowBlock glow;
    MP_LightStreakContext* context = nullptr;
    TaskFuncParams block{};
    // Builds the pre-smoothed and gradient images, the glow sums and the shared context; on
    // failure it returns before anything is written.
    int rc = MP_LightStreakFlattenedGradients(key, width, height, src, srcBytesPerPixel, params, kGeometryRow, 3,
                                              v.smoothing, smoothed, gradient, glow, clock, context, block);
    if (rc != MP_SUCCESS) return rc;
    MP_LightStreakContext& c = *context;

    // Streaks run along rows of the transposed image. The source is transposed into a block of its own, so the
    // caller's buffer is never written before the merges.
    const bool fixed = MP_LightStreakFixedPointFor(height, width);
    c.imagePixels = gradient.data;
    // Scales the gradients in place by the cohesion, so the fixed-point walk can add them without
    // k.
    if (fixed) {
        c.gradientScale[0] = c.gradientScale[2] = v.cohesion;
        c.gradientScale[1] = c.gradientScale[3] = 0.0f;
        MP_FrameRunLuminancePass(MP_MT_ScaleGradientsSlice, block, height);
    }
    // Transposes the gradients into the pre-smoothed block, which is no longer needed, then frees
    // the gradient block.
    c.sourcePixels = gradient.data;
    c.imagePixels = smoothed.data;
    MP_FrameRunLuminancePass(MP_MT_TransposeSlice, block, height);
    gradient.reset();
    MP_StreakBlock rotated(MP_FrameImageBytes(width, height, 6));
    if (!rotated.data) return MP_LightStreakFailure(key, "no transposed source", MP_OUTOFMEMORY);
    // Transposes the caller's source into its own block, so src is only read.
    c.sourcePixels = src;
    c.imagePixels = rotated.data;
    MP_FrameRunLuminancePass(MP_MT_TransposeSlice, block, height);
    clock.line("Rotate Buffer");

    glow.clear();
    MP_FrameSetLayerBlend(&c, params, kComboRow);   // geometry_needed scales the streak lengths
    // From here the context describes the transposed image.
    c.width = height;
    c.height = width;
    c.sourcePixels = rotated.data;
    c.imagePixels = nullptr;
    c.gradientData = smoothed.data;
    setStreakValues(c, v, glow.sums());
    // The budget's cap and the length scale are the image width.
    c.budget = MP_LightStreakBudget(v.initialWeight, v.decay, width);
    c.lengthThreshold = kLengthThreshold;
    c.lengthQ = MP_LightStreakQ(width, height);
    c.lengthScale = float(width);
    c.fixedPoint = fixed ? 1 : 0;
    MP_LightStreakRunStreaks(MP_MT_FireStreakSlice, MP_MT_FireStreakTile, block, width, height, 3, glow.sums(),
                             kFireBandFactor);
    // Converts the sums to float; the glow stays in the transposed layout, which the merges read
    // directly.
    c.glow = glow.toFloat();
    c.glowSums = nullptr;
    clock.line("calc streaks");
    // Frees the block that held the transposed gradients.
    smoothed.reset();
    c.gradientData = nullptr;
    clock.line("rotate Back");

    clock.normalizeLine(MP_NormalizeGlow(c.glow, 3 * pixels, v.target));
    if (MP_UI_GetAbort()) return MP_SUCCESS;   // cancelled: dst keeps its content

    // The aura's blur radius: 1000 x 800 at scale 1 gives trunc(0.2 x 1800) = 360; only 0 skips
    // the aura.
    const int soften = int(v.s * float(width + height) * 0.2f);
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    // With an aura the flames go into the transposed source's block, which has served: the aura's blur may
    // still fail, and dst must then be as it was.
    c.imagePixels = soften > 0 ? rotated.data : dst;
    c.baseFactor = v.baseFactor;
    // Without an aura, the one merge blends into dst directly.
    MP_FrameRunLuminancePass(soften > 0 ? MP_MT_FireMergeBaseSlice : MP_MT_FireMergeSlice, block, height);
    clock.line("merge base");
    if (soften > 0) {
        // Blurs the glow in place, with height and width given in the order of its transposed
        // layout.
        rc = MP_MT_BlurFloatBuffer(soften, 5, height, width, c.glow, c.glow, 12, 12);
        // A negative code is passed on; any other failure code becomes MP_OUTOFMEMORY.
        if (rc != MP_SUCCESS) return MP_LightStreakFailure(key, "aura blur failed", rc < 0 ? rc : MP_OUTOFMEMORY);
        clock.line("soften");
        // The aura lies over the flames: its merge reads the flame composite, in place or not.
        c.sourcePixels = rotated.data;
        c.imagePixels = dst;
        // The aura merges at twice slider 3.
        c.baseFactor = 2.0f * MP_FrameSliderRow(params, 3);
        MP_FrameRunLuminancePass(MP_MT_FireMergeSlice, block, height);
        clock.line("merge");
    }
    return MP_SUCCESS;
}
