/*
 * Adds two light effects to RGB48 images: a spectral rainbow arc and a curtain of vertical aurora
 * rays along a drawn line. Each driver fills fields of the shared MP_EffectsCtx from the record's
 * slider rows and positions, then runs banded passes whose tasks read only that context. Both
 * rainbow tasks decide per pixel through bowAt, so the direct and blended forms share one
 * geometry. The polar light walks the line in steps through rayStep, first in the driver to find
 * the rows the rays reach, then again in every task, which adds only the ray rows inside its own
 * band.
 */
#include "bow_aurora.h"

#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "kernel_widths.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Combination and geometry set rows handed to MP_EffectsOpen and MP_EffectsOpenWithScratch by both
// drivers.
constexpr int kCombo = 6;
constexpr int kGeometry = 7;
constexpr float kPi = 3.14159265358979f;

// The drivers pass &MP_EffectsCtx to MP_FrameBlock, so every task finds the shared context behind
// t.context.
const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// Float power evaluated in double precision.
inline float power(float x, float e) { return float(std::pow(double(x), double(e))); }

// ---- Rainbow ------------------------------------------------------------------------------------------------

// The spectrum across the band, violet inside (entry 1) to red outside (entry 21), in 1/256.
constexpr unsigned char kSpectrum[3][23] = {
    {0, 135, 125, 69, 18, 8, 4, 5, 9, 27, 70, 135, 196, 235, 250, 253, 254, 254, 253, 253, 250, 176, 0},
    {0, 2, 6, 21, 57, 118, 183, 229, 248, 253, 254, 254, 252, 247, 234, 209, 172, 126, 83, 49, 26, 12, 0},
    {0, 127, 182, 228, 244, 249, 238, 203, 143, 78, 31, 10, 5, 4, 4, 4, 5, 11, 19, 25, 21, 12, 0},
};

// The bow's colour and amplitude at pixel (x, y); false outside the band and its cut ends.
bool bowAt(const MP_EffectsContext& c, int x, int y, float* col, float* amplitude)
{
    // Squared distance from the bow centre; the band test compares it with squared radii, so
    // pixels outside the band need no square root.
    const float dx = c.bowCentre[0] - float(x), dy = c.bowCentre[1] - float(y);
    const float E = dx * dx + dy * dy;
    if (!(c.bowRadii2[0] < E && E < c.bowRadii2[1])) return false;
    // F is the angle over pi, in (-1, 1]; since dy is centre row minus pixel row, pixels above the
    // centre give F in (0, 1), near 0 at the arc's left end and near 1 at its right end.
    const float F = std::atan2(dy, dx) / kPi;
    const float aL = c.bowCuts[0], aR = c.bowCuts[1];
    // The cuts remove a fraction aL of the half circle at the left end and aR at the right end;
    // with aL >= 0, pixels below the centre (negative F) never show.
    if (!(aL <= F && F <= 1.0f - aR)) return false;
    const float omega = c.bowWidth;
    // b is the radial position across the band, 0 at the inner radius and 1 at the outer. Example:
    // inner 900, outer 1100, omega 0.9 (invSpan 5) and a pixel at distance 1000 give (1000/1100 ×
    // 1.1 − 0.9) × 5 = 0.5, the band's middle.
    const float b = (std::sqrt(E * c.bowInvOuter2) * (2.0f - omega) - omega) * c.bowInvSpan;
    // Exponent within ±0.06 of 1 that varies along the arc, so the colour boundaries drift
    // slightly with the angle.
    const float w = (std::cos(F * 5.39f * kPi) + std::sin(F * 6.35f * kPi)) * 0.03f + 1.0f;
    // Bends b around 0.5 by the exponent w while keeping 0, 0.5 and 1 fixed, before it selects the
    // spectrum position.
    const float e = b > 0.5f ? 0.5f + 0.5f * power(2.0f * (b - 0.5f), w) : 0.5f - 0.5f * power(2.0f * (0.5f - b), w);
    const float lambda = 22.0f * e;
    // Triangle across the band, 65535 at its middle (lambda 11) and 0 at either edge; it indexes
    // the power table that the driver's pow-table pass filled after it set powExponent, and the
    // entry is the amplitude.
    const float tableAt = (1.0f - std::fabs(lambda - 11.0f) * 0.0909091f) * 65535.0f;
    float a = MP_PowTable[MP_EffectsTruncLimited(tableAt, -131070, 131070) & 0xFFFF];
    if (lambda >= 22.0f) {
        for (int ch = 0; ch < 3; ++ch) col[ch] = float(kSpectrum[ch][22]) / 256.0f;
    } else {
        // Limited so that a record from outside the sliders' range still reads inside the tables.
        const int i = MP_EffectsTruncLimited(lambda, 0, 21);
        // Linear mix of neighbouring spectrum entries: lambda 5.5 gives i = 5, f = 0.5 and the
        // mean of entries 5 and 6.
        const float f = lambda - float(i);
        for (int ch = 0; ch < 3; ++ch)
            col[ch] = (float(kSpectrum[ch][i]) * (1.0f - f) + float(kSpectrum[ch][i + 1]) * f) / 256.0f;
    }
    // Fades the amplitude over the last 0.1 of angle before each cut, from 0 at the cut to 1
    // inside it: F = aL + 0.05 gives a factor of 0.5^0.75, about 0.59.
    if (F < aL + 0.1f) a *= power(10.0f * (F - aL), 0.75f);
    if (F > 0.9f - aR) a *= power(1.0f - 10.0f * (F - (0.9f - aR)), 0.75f);
    // Desaturation amount, between about 0.01 and 0.59 times the amplitude as it varies along the
    // arc; the next line mixes the colour towards mid-grey by it.
    const float V = a * ((std::cos(F * 5.73f * kPi) + std::sin(F * 7.31f * kPi)) * 0.5f * 0.29f + 0.3f);
    for (int ch = 0; ch < 3; ++ch) col[ch] = col[ch] * (1.0f - V) + 0.5f * V;
    *amplitude = a;
    return true;
}

// ---- Polar light ----------------------------------------------------------------------------------------------

constexpr int kRayProfile[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};
// Base frequencies of the ray wobbles; the driver multiplies each by a seeded factor into
// auroraFrequency.
constexpr float kFrequencyBase[9] = {2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};

// One step n of the walk along the line, as the driver and every ray task see it.
struct RayStep {
    float t;      // n / V x pi x N
    float X;      // the ray's column, with its sub-pixel part
    // Column of the ray, truncated and limited to ±2^30 before it is used in the int arithmetic of
    // the task.
    int x;
    // First image row of the ray, which may lie above the image.
    int top;
    // Row count of the ray, at least 1.
    int height;
};

// Sum of two sines at the context's seeded frequencies a and b, weighted by ka and kb; it wobbles
// a ray's column and its row.
inline float waves(const MP_EffectsContext& c, float t, int a, double ka, int b, double kb)
{
    return float(ka * std::sin(double(c.auroraFrequency[a] * t)) + kb * std::sin(double(c.auroraFrequency[b] * t)));
}

// Position and size of the n-th ray, computed in the same way by the driver's extent scan and by
// MP_PolarLightTask, so both agree on the rows a ray covers.
RayStep rayStep(const MP_EffectsContext& c, int n)
{
    const float V = c.auroraSteps, N = c.auroraSpan;
    const float X1 = c.auroraLine[0], Y1 = c.auroraLine[1], dX = c.auroraLine[2], dY = c.auroraLine[3];
    const float H = float(c.height);
    RayStep s;
    s.t = float(n) / V * kPi * N;
    // Column at fraction n/V along the line, plus a sideways wobble of at most 8% of the line's x
    // extent.
    s.X = float(dX * waves(c, s.t, 0, 0.05, 1, 0.03)) + (dX * float(n) / V + X1);
    s.x = MP_EffectsTruncLimited(s.X, -(1 << 30), 1 << 30);
    int y = MP_EffectsTruncLimited(dY * float(n) / V + Y1, -(1 << 30), 1 << 30);
    // Height factor of 0.7 with a wobble of at most ±0.15.
    const float swing = float(0.1 * std::sin(double(c.auroraFrequency[2] * s.t)) +
                              0.05 * std::sin(double(c.auroraFrequency[3] * s.t)) + 0.7);
    // Rays get shorter lower in the image, by a factor of 1 at row 0 down to 0.2 at row H.
    // Example: H 1000, auroraHeight 0.5, swing 0.7 and row 500 give 0.7 × 1000 × 0.5 × 0.6 = 210
    // rows.
    s.height = std::max(1, MP_EffectsTruncLimited(swing * H * c.auroraHeight * float(1.0 - 0.8 * double(y) / double(H)),
                                                  -(1 << 30), 1 << 30));
    // The vertical wobble is added after the height is set, so it moves the ray without changing
    // its length.
    y += MP_EffectsTruncLimited(float(dY * waves(c, s.t, 7, 0.05, 8, 0.03)) * 0.5f * N, -(1 << 29), 1 << 29);
    // Centres the ray on its row.
    s.top = y - (s.height >> 1);
    return s;
}

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_RegenbogenTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    // Returning false skips the pixel without the lambda writing d; only pixels inside the bow are
    // brightened.
    MP_EffectsDirectPixels(t, [&](const unsigned short* s, unsigned short* d, int x, int y) {
        float col[3], a = 0.0f;
        if (!bowAt(c, x, y, col, &a)) return false;
        // Additive light in 16-bit units: col 0.5, amplitude 1 and intensity 0.4 add 13107, and
        // each sum saturates at 65535.
        const float gain = a * c.bowIntensity * 65535.0f;
        for (int ch = 0; ch < 3; ++ch) {
            const int add = MP_EffectsTruncLimited(col[ch] * gain, 0, 65535);
            d[ch] = static_cast<unsigned short>(std::min(65535, int(s[ch]) + add));
        }
        return true;
    });
}

void MP_RegenbogenBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    // The same bow in float colours from 0 to 1; pixels outside return s unchanged, and each
    // channel saturates at 1.
    MP_EffectsBlendRows(t, [&](MP_Color3f s, int x, int y) {
        float col[3], a = 0.0f;
        if (!bowAt(c, x, y, col, &a)) return s;
        const float k = c.bowIntensity * a;
        return MP_Color3f{std::min(1.0f, s.r + k * col[0]), std::min(1.0f, s.g + k * col[1]),
                          std::min(1.0f, s.b + k * col[2])};
    });
}

void MP_PolarLightTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const float V = c.auroraSteps, Q = c.auroraBrightness, dX = c.auroraLine[2];
    // last is the column of the last drawn ray; starting it at ∓1e9 against the line's x direction
    // lets the first step draw.
    float last = dX > 0.0f ? -1.0e9f : (dX < 0.0f ? 1.0e9f : 0.0f);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    // Every task walks all V steps, so each task drops the same backward steps, whatever its band.
    for (int n = 0; float(n) < V; ++n) {
        const RayStep s = rayStep(c, n);
        // The column wobble can move X backwards; a step draws only if it goes further in the
        // line's x direction than the last drawn ray, so rays do not pile up. On a vertical line
        // (dX 0), every step draws.
        const bool onwards = (dX > 0.0f && s.X > last) || (dX < 0.0f && s.X < last) || dX == 0.0f;
        // Columns x and x + 1 must both lie inside the image, since the ray's light is split over
        // the two.
        if (!onwards || s.x < 1 || s.x >= c.width - 1) continue;
        last = s.X;
        // d is 0 in the middle of the walk and 1 at its ends; 1 − d² fades the rays towards both
        // ends of the line.
        const float d = std::fabs(V / 2.0f - float(n)) / (V / 2.0f);
        const float B = float(float(0.1 * std::sin(double(c.auroraFrequency[5] * s.t)) +
                                    0.15 * std::sin(double(c.auroraFrequency[4] * s.t)) +
                                    0.05 * std::sin(double(c.auroraFrequency[6] * s.t)) + 0.4) *
                              float(1.0f - d * d));
        // Skips dim rays; the negated test also skips NaN.
        if (!(B * Q > 0.05f)) continue;
        // Sub-pixel split: fr 0.25 puts 75% of the light into column x and 25% into x + 1.
        const float fr = s.X - float(s.x);
        int wl[3], wr[3];
        for (int ch = 0; ch < 3; ++ch) {
            // Light in 1/256 steps; the product with the profile amplitude is shifted right by 16
            // below.
            const float light = c.auroraColour[ch] * Q * B * 256.0f;
            wr[ch] = MP_EffectsTruncLimited(fr * light, 0, 1 << 20);
            wl[ch] = MP_EffectsTruncLimited((1.0f - fr) * light, 0, 1 << 20);
        }
        // Clips the ray's rows to the task's band [start, end), so no two tasks write the same
        // row.
        const int jEnd = std::min(s.height, t.end - s.top);
        for (int j = std::max(0, t.start - s.top); j < jEnd; ++j) {
            // Maps the ray's rows onto profile positions 0 to 12; a is the entry and b8 the
            // fraction in 256ths, so amp interpolates between entries a and a + 1, scaled by 256.
            const float pos = float(12.0 / double(s.height) * double(j));
            const int a = MP_EffectsTruncLimited(pos, 0, 11);
            const int b8 = MP_EffectsTruncLimited(256.0f * (pos - float(a)), 0, 256);
            const int amp = kRayProfile[a] * (256 - b8) + kRayProfile[a + 1] * b8;
            unsigned short* p = c.imagePixels + std::size_t(s.top + j) * rowSamples + std::size_t(s.x) * 3;
            for (int ch = 0; ch < 3; ++ch) {
                p[ch] = static_cast<unsigned short>(std::min(65535, int(p[ch]) + ((amp * wl[ch]) >> 16)));
                p[3 + ch] = static_cast<unsigned short>(std::min(65535, int(p[3 + ch]) + ((amp * wr[ch]) >> 16)));
            }
        }
    }
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelRegenbogen(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    int result = MP_SUCCESS;
    bool blended = false;
    // When MP_EffectsOpen declines to run, the code it stored in result is returned; blended
    // selects which task form runs.
    if (!MP_EffectsOpen(width, height, src, dst, params, kCombo, kGeometry, &blended, &result))
        return result;
    MP_EffectsContext& c = MP_EffectsCtx;
    // Exponent for the power table built by the next pass, which bowAt reads for the amplitude.
    c.powExponent = 0.85f;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunPowTablePass(block);

    // rho scales the bow's radius.
    const float rho = MP_FrameSliderRow(params, 1);
    // omega falls from 0.99 to 0.75 as slider 2 goes from 0 to 1; the band widens as omega drops.
    const float omega = 1.0f - (MP_FrameSliderRow(params, 2) * 0.24f + 0.01f);
    c.bowIntensity = MP_FrameSliderRow(params, 0);
    c.bowWidth = omega;
    // The left cut grows from 0 to 0.4 with slider 3; the right cut shrinks from 0.4 to 0 as
    // slider 4 rises.
    c.bowCuts[0] = MP_FrameSliderRow(params, 3) * 0.4f;
    c.bowCuts[1] = 0.5f - (MP_FrameSliderRow(params, 4) * 0.4f + 0.1f);
    const float W = float(width), H = float(height);
    const float half = 0.5f * MP_fmax(W, H);
    // NaN positions become 0 (v == v fails only for NaN); all others are limited to ±64 image
    // sizes.
    auto position = [](float v) { return v == v ? std::clamp(v, -64.0f, 64.0f) : 0.0f; };
    c.bowCentre[0] = W * position(params->p[5][0]);
    // The centre lies 0.3 image heights below the chosen position.
    c.bowCentre[1] = H * (position(params->p[5][1]) + 0.3f);
    // Radii around a mean of 2 × rho × half, with the band reaching (1 − omega) of it on each
    // side. Example: half 1000, rho 0.5 and omega 0.9 give 900 and 1100.
    const float rin = 2.0f * rho * omega * half, rout = 2.0f * rho * (2.0f - omega) * half;
    c.bowRadii2[0] = rin * rin;
    c.bowRadii2[1] = rout * rout;
    // Guards the reciprocal; with an outer radius of 0, no pixel passes the band test anyway.
    c.bowInvOuter2 = c.bowRadii2[1] <= 0.0f ? 1.0f : 1.0f / c.bowRadii2[1];
    const float span = (2.0f - omega) - omega;
    c.bowInvSpan = span <= 0.0f ? 1.0f : 1.0f / span;
    MP_FrameRunBandPasses(blended ? MP_RegenbogenBlendTask : MP_RegenbogenTask, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelPolarLight(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    int result = MP_SUCCESS;
    bool blended = false;
    // Unlike the rainbow, this driver also receives a scratch buffer, which takes an unchanged
    // copy of the source.
    unsigned short* scratch =
        MP_EffectsOpenWithScratch(width, height, src, dst, params, kCombo, kGeometry, &blended, &result);
    if (!scratch)
        return result;
    MP_EffectsContext& c = MP_EffectsCtx;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    // The scratch copy keeps the original pixels for the blended form, because the rays are added
    // into dst, which may be src.
    std::memcpy(scratch, src, bytes);
    // The rays are added to the destination: with separate buffers it starts as the source (skipped when the
    // run is cancelled, like every final copy).
    if (dst != src) MP_FrameCopyResult(dst, src, bytes);

    const float W = float(width), H = float(height);
    auto relative = [](float v) { return v == v ? std::clamp(v, -64.0f, 64.0f) : 0.0f; };
    // Line end points as fractions of the image size, with NaN mapped to 0 and values limited to
    // ±64.
    const float X1 = relative(params->p[4][0]) * W, Y1 = relative(params->p[4][1]) * H;
    const float X2 = relative(params->p[4][2]) * W, Y2 = relative(params->p[4][3]) * H;
    c.auroraLine[0] = X1;
    c.auroraLine[1] = Y1;
    c.auroraLine[2] = X2 - X1;
    c.auroraLine[3] = Y2 - Y1;
    // Ten steps per pixel of line length, at least one, so a line of zero length still makes one
    // ray.
    c.auroraSteps = std::max(1.0f, std::sqrt(c.auroraLine[2] * c.auroraLine[2] + c.auroraLine[3] * c.auroraLine[3]) * 10.0f);
    c.auroraBrightness = MP_FrameSliderRow(params, 0) * 25.0f;
    c.auroraHeight = MP_FrameSliderRow(params, 1);
    c.auroraSpan = MP_FrameSliderRow(params, 2) * 0.7f;
    // Ray colour from record row 5, entries 2 to 4.
    for (int ch = 0; ch < 3; ++ch) c.auroraColour[ch] = MP_FrameSlider01(params->p[5][2 + ch]);

    // "Variante" picks one of many fixed sequences: each step reseeds from two draws.
    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    // Reseed count from 0 to 100 by slider 3; each reseed forms seed u × 32768 + v from two draws.
    const float variants = MP_FrameSliderRow(params, 3) * 100.0f;
    for (int i = 0; float(i) < variants; ++i) {
        const int u = MP_Random();
        const int v = MP_Random();
        MP_SetRandomSeed(u * 32768 + v);
    }
    // Each frequency is its base times 1 plus draw/26384, a factor from 1 to about 2.24 for 15-bit
    // draws.
    for (int i = 0; i < 9; ++i)
        c.auroraFrequency[i] = (float(MP_Random() & 0x7FFF) / 26384.0f + 1.0f) * kFrequencyBase[i];

    // Prescan of the same steps for the rows reached by any ray whose column lies inside the
    // image; the task draws only columns 1 to width − 2, so this range covers every ray it draws.
    int ymin = height, ymax = 0;
    for (int n = 0; float(n) < c.auroraSteps; ++n) {
        const RayStep s = rayStep(c, n);
        if (s.x < 0 || s.x >= width) continue;
        ymin = std::min(ymin, s.top);
        ymax = std::max(ymax, s.top + s.height);
    }
    ymin = std::max(0, ymin);
    ymax = std::min(height, ymax);
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    // Only the reached rows run; if no ray is reached, no pass runs, and dst already holds the
    // source.
    if (ymin < ymax) MP_EffectsRunExtentPass(MP_PolarLightTask, block, ymin, ymax - ymin);
    // Blended form: the scratch copy serves as source and the rayed dst as the effect image,
    // blended back over all rows.
    if (blended) {
        c.sourcePixels = scratch;
        c.effectImage = dst;
        MP_FrameRunBandPasses(MP_PolarLightBlendTask, block, height, MP_ProgressCadence::None);
    }
    return MP_SUCCESS;
}

bool MP_RegisterBowAuroraDrivers()
{
    // The second registration is attempted even when the first fails; the result is true only if
    // both succeed.
    bool ok = MP_RegisterDriver("MP_calcPixelRegenbogen", MP_MT_calcPixelRegenbogen);
    ok = MP_RegisterDriver("MP_calcPixelPolarLight", MP_MT_calcPixelPolarLight) && ok;
    return ok;
}
