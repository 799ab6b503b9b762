/*
 * Implements two image effects, a water reflection below a horizon and a fog band along a tilted
 * line, each with a direct task, a blending task and a driver. A driver checks its arguments,
 * fills the shared MP_EffectsCtx from the slider rows of params and then runs one task over bands,
 * choosing the blend task when the preparation reports a blended layer. The reflection splits the
 * width into column bands and writes into a scratch image that is copied to dst afterwards; the
 * fog splits the height into row bands. Both drivers are registered under their names by
 * MP_RegisterWaterFogDrivers.
 */
#include "water_fog.h"

#include "common/log.h"
#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "failure_cause.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Rows of params that the open and prepare calls read as the layer combination and geometry of
// each effect.
constexpr int kReflectionCombo = 4;
constexpr int kReflectionGeometry = 5;
constexpr int kFogCombo = 6;
constexpr int kFogGeometry = 7;
// Passed with p[0][0] to MP_EffectTextureSlot to choose the slot of the fog picture.
constexpr int kFogSlots = 520;
constexpr int kFogSlotSpan = 7;
constexpr float kPi = 3.14159265358979f;

// Assumes the block was built by MP_FrameBlock with &MP_EffectsCtx as its context, as both drivers
// do.
const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// ---- Reflection -----------------------------------------------------------------------------------------

// What a row of the water needs: whether it lies below the horizon, its fade and its mirrored row.
struct WaterRow {
    bool water;
    float fade;
    float mirrored;
};

// Rows at or below hy are water. The fade is the full strength at the horizon and drops with the
// square root of the depth: with H 100, horizon 0.5 and y 75, t is 0.25 and the fade is half the
// strength.
WaterRow waterRow(const MP_EffectsContext& c, int y)
{
    const float H = float(c.height);
    const float hy = H * c.reflectionHorizon;
    WaterRow r{float(y) >= hy, 0.0f, 0.0f};
    if (!r.water) return r;
    const float t = (float(y) - hy) / H;
    r.fade = (1.0f - std::sqrt(t)) * c.reflectionStrength;
    const float u = kPi * float(y) / H;
    const float b = c.reflectionRipple;
    const float q = 0.05f * (std::cos(91.56325f * u * b) + std::sin(67.73521f * u * b));
    const float X = q * std::fabs(hy - float(y)) * b;
    // Without ripple and with angle 0 this is hy - t*H: row 75 of the example mirrors row 25, the
    // same distance above the horizon.
    const float ys = hy - t * (1.0f + 3.0f * X / H) * (c.reflectionAngle + 1.0f) * H;
    r.mirrored = ys > 0.0f ? (ys < H - 1.0f ? ys : H - 1.0f) : 0.0f;   // NaN reads row 0
    return r;
}

// Keeps 1 - strength of the pixel and adds the faded mirrored sample. At the horizon the two
// weights sum to 1, and deeper rows darken.
inline MP_Color3f waterColour(const MP_EffectsContext& c, const WaterRow& r, MP_Color3f s, int x)
{
    const MP_Color3f S = MP_tex2D16intBilinear(float(x), r.mirrored, c.width, c.height, c.sourcePixels);
    const float keep = 1.0f - c.reflectionStrength;
    return {s.r * keep + r.fade * S.r, s.g * keep + r.fade * S.g, s.b * keep + r.fade * S.b};
}

// ---- Tilt fog ---------------------------------------------------------------------------------------------

// The fog amount at (x, y) for source colour s; 0 outside the band.
float fogAmount(const MP_EffectsContext& c, const MP_Params* params, int x, int y, MP_Color3f s)
{
    // The line ends are in fractions of the image size, so the pixel is also scaled before it is
    // projected onto the line.
    const float x1 = c.fogLine[0], y1 = c.fogLine[1];
    const float ex = c.fogLine[2] - x1, ey = c.fogLine[3] - y1;
    float L2 = ex * ex + ey * ey;
    // A line of zero length, or NaN, would divide by zero. With 0.001 the distance is measured to
    // the first end instead.
    if (!(L2 > 0.0f)) L2 = 0.001f;
    const float xr = float(x) / float(c.width), yr = float(y) / float(c.height);
    const float lambda = ((xr - x1) * ex + (yr - y1) * ey) / L2;
    const float px = (x1 + lambda * ex) - xr, py = (y1 + lambda * ey) - yr;
    // fogBand 4 keeps fog within 0.125 of the line, while fogBand 0 makes F 0 everywhere.
    const float F = std::sqrt(px * px + py * py) * 2.0f * c.fogBand;
    if (!(F < 1.0f)) return 0.0f;
    // Scales the pixel position so the texture spans the image once.
    const float T = MP_tex2D8intBilinearSeemlessChannel1(float(x) * float(c.textureWidth) / float(c.width),
                                                         float(y) * float(c.textureHeight) / float(c.height),
                                                         c.textureWidth, c.textureHeight, c.texture8);
    const float l = params->lumr * s.r + params->lumg * s.g + params->lumb * s.b;
    // Falls off as 1 - F², scaled by the density, lowered for bright pixels by the damping and
    // modulated by the texture.
    return float((1.0f - F * F) * c.fogDensity * (1.0f - l * c.fogDamping)) * T;
}

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_ReflectionTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    // The band is a column range, yet every row is visited, so a task owns whole columns of the
    // target. Rows above the horizon pass through unchanged.
    for (int y = 0; y < c.height; ++y) {
        const WaterRow r = waterRow(c, y);
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.reflectionTarget + at;
        for (int x = t.start; x < t.end; ++x) {
            const std::size_t i = std::size_t(x) * 3;
            MP_Color3f e{MP_UShortToFloat(s[i]), MP_UShortToFloat(s[i + 1]), MP_UShortToFloat(s[i + 2])};
            if (r.water) e = waterColour(c, r, e, x);
            d[i] = MP_FloatToUShort(e.r);
            d[i + 1] = MP_FloatToUShort(e.g);
            d[i + 2] = MP_FloatToUShort(e.b);
        }
    }
}

void MP_ReflectionBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    // An empty column band writes nothing.
    if (t.end <= t.start) return;
    for (int y = 0; y < c.height; ++y) {
        const WaterRow r = waterRow(c, y);
        const std::size_t at = std::size_t(y) * rowSamples + std::size_t(t.start) * 3;
        MP_EffectsBlendRow(c.sourcePixels + at, c.reflectionTarget + at, t.start, t.end - t.start, y, blend, t.params,
                           [&](MP_Color3f s, int x) { return r.water ? waterColour(c, r, s, x) : s; });
    }
}

void MP_TiltFogTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    MP_EffectsDirectPixels(t, [&](const unsigned short* s, unsigned short* d, int x, int y) {
        const MP_Color3f base{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
        const float a = fogAmount(c, t.params, x, y, base);
        // Outside the band nothing is written to d.
        if (a == 0.0f) return false;
        for (int ch = 0; ch < 3; ++ch)
            d[ch] = MP_FrameStore16(float(s[ch]) * (1.0f - a) + a * c.fogColour[ch] * 65535.0f);
        return true;
    });
}

void MP_TiltFogBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    MP_EffectsBlendRows(t, [&](MP_Color3f s, int x, int y) {
        const float a = fogAmount(c, t.params, x, y, s);
        const float keep = 1.0f - a;
        // Blend rows work in 0 to 1 floats, so the colour is used unscaled.
        return MP_Color3f{s.r * keep + a * c.fogColour[0], s.g * keep + a * c.fogColour[1],
                          s.b * keep + a * c.fogColour[2]};
    });
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelReflection(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    int result = MP_SUCCESS;
    bool blended = false;
    unsigned short* scratch =
        MP_EffectsOpenWithScratch(width, height, src, dst, params, kReflectionCombo, kReflectionGeometry, &blended, &result);
    // The open call has already set result, for example on a guard failure or a refused
    // allocation.
    if (!scratch)
        return result;
    MP_EffectsContext& c = MP_EffectsCtx;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    c.reflectionTarget = scratch;
    c.reflectionStrength = MP_FrameSliderRow(params, 0);
    // Maps the slider range 0 to 1 onto -0.5 to 1.5; slider 0.25 gives angle 0.
    c.reflectionAngle = 2.0f * MP_FrameSliderRow(params, 1) - 0.5f;
    c.reflectionRipple = MP_FrameSliderRow(params, 2);
    const float hp = params->p[3][1];
    // A NaN horizon becomes 1, so no row lies at or below it and the picture stays unchanged.
    c.reflectionHorizon = hp == hp ? std::clamp(hp, -64.0f, 64.0f) : 1.0f;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    // Column bands with the sub-pass count of the height: every task reads the whole source column it mirrors.
    const int passes = std::max(1, height / (64 * MP_FrameThreadCount()));
    MP_FrameRunBandPassesN(blended ? MP_ReflectionBlendTask : MP_ReflectionTask, block, width, passes,
                           MP_ProgressCadence::EveryEighthPass);
    // Runs only after every pass, since tasks read the untouched source while they fill scratch.
    MP_FrameCopyResult(dst, scratch, bytes);
    return MP_SUCCESS;
}

int MP_MT_calcPixelTiltFog(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                           MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    // The texture is looked up before any context is prepared, so a missing picture leaves dst
    // untouched.
    const int slot = MP_EffectTextureSlot(kFogSlots, kFogSlotSpan, params->p[0][0]);
    const MP_EffectTexture texture = MP_EffectsTexture(slot, 3);
    if (!texture) {
        // No fog without its picture: a failure the caller sees, with nothing written.
        MP_NoteFailureCause(MP_CAUSE_TEXTURE_MISSING);
        LogPrintf("MP_calcPixelTiltFog: no 8-bit fog picture in slot %d (%d)\n", slot, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kFogCombo, kFogGeometry, &blended))
        return MP_OUTOFMEMORY;
    c.texture8 = static_cast<const unsigned char*>(texture.data);
    c.textureWidth = texture.width;
    c.textureHeight = texture.height;
    // Slider 0 gives the narrowest band (4), slider 1 gives 0, which fogs the whole image.
    c.fogBand = 4.0f - 4.0f * MP_FrameSliderRow(params, 1);
    c.fogDensity = MP_FrameSliderRow(params, 2);
    c.fogDamping = MP_FrameSliderRow(params, 3);
    // NaN line ends become 0, and others are clamped to ±64.
    auto relative = [](float v) { return v == v ? std::clamp(v, -64.0f, 64.0f) : 0.0f; };
    for (int i = 0; i < 4; ++i) c.fogLine[i] = relative(params->p[4][i]);
    for (int ch = 0; ch < 3; ++ch) c.fogColour[ch] = MP_FrameSlider01(params->p[5][2 + ch]);
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_TiltFogBlendTask : MP_TiltFogTask, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterWaterFogDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelReflection", MP_MT_calcPixelReflection);
    // The second registration runs even when the first fails, and the result is true only if both
    // succeed.
    ok = MP_RegisterDriver("MP_calcPixelTiltFog", MP_MT_calcPixelTiltFog) && ok;
    return ok;
}
