#pragma once

// The light overlays: a light picture from the texture registry placed as a layer over the photograph and
// glowed into it. The structure glow places its picture turned and scaled at a position, the light border and
// the fault exposure stretch theirs over the whole image; each glows in twice, sharp and then through a
// box-blurred copy of the layer (the halo). The spot sharpens its picture, sets it into a fixed canvas, turns it
// and adds it in a colour; the firework places its picture with a seeded per-texel jitter and glows it in three
// times, softening the layer in between.
//
// Every driver here works on RGB48 whatever the pixel-size arguments say; src and dst may be one buffer. It
// returns 0 on success (also for an empty image and a cancelled run), MP_ZEROPOINTER for a null image or record,
// and MP_OUTOFMEMORY with the destination untouched and its own allocations freed when the slot holds no 8-bit
// RGB picture, a buffer cannot be had, the texture turn or the halo blur fails, or the geometry sets cannot be
// prepared. The result is built in the engine's scratch buffer and copied to the destination at the end.

#include "effects_frame.h"
#include "kernel_widths.h"
#include "mp_params.h"
#include "mp_sample.h"
#include "mp_tasks.h"
#include "slice_workers.h"
#include "structure_frame.h"

#include <cstddef>

// The overlays run on the family's module pair (MP_EffectsBlock / MP_EffectsCtx): the frame header, the layer
// (layerImage), the structure share's intensity (the pass's k'), hue and saturation shift and its light-overlay
// block. One run at a time: the driver fills the context before each pass, the tasks only read it.

// One pixel of the glow rule on the normalised source s and the layer pixel: the light screened over the
// photograph plus a light term that grows with its brightness (s^gamma from MP_PowTable), under the mask curve
// (MP_CurveTable at the luminance index) when maskCurve is set; each channel at most 1.
inline MP_Color3f MP_LightOverlayGlowColour(const MP_StructureShare& c, const MP_Params* params, MP_Color3f s,
                                            const unsigned short* layer, bool maskCurve)
{
    const float K[3] = {MP_UShortToFloat(layer[0]), MP_UShortToFloat(layer[1]), MP_UShortToFloat(layer[2])};
    // Where the layer is black, K' = K = 0 and H = 0 give v = s.
    float Kc[3] = {K[0], K[1], K[2]};
    if (K[0] > 0.0f || K[1] > 0.0f || K[2] > 0.0f) {
        const MP_Color3f shifted = MP_StructureColorShift(MP_Color3f{K[0], K[1], K[2]}, c.hueShift, c.saturationShift);
        Kc[0] = shifted.r;
        Kc[1] = shifted.g;
        Kc[2] = shifted.b;
        if (c.saturationShift > 0.0f) {
            // A stronger saturation moves bright light back towards its own colour.
            const float g = (K[0] + K[1] + K[2]) * 0.33333f;
            for (int ch = 0; ch < 3; ++ch) Kc[ch] = Kc[ch] * (1.0f - g) + K[ch] * g;
        }
    }
    const float sv[3] = {s.r, s.g, s.b};
    float E[3];
    for (int ch = 0; ch < 3; ++ch) {
        const float H = c.intensity * Kc[ch];
        const float P = MP_PowTable[MP_FrameStore16(sv[ch] * 65535.0f)];
        E[ch] = H + (1.0f - H) * sv[ch] + H * P;
    }
    if (maskCurve) {
        const float Y = MP_StructureLuminance(params, s);
        const int Yi = MP_EffectsTruncLimited(Y * 65535.0f, -131070, 131070) & 0xFFFF;
        const float m = MP_CurveTable[Yi];
        for (int ch = 0; ch < 3; ++ch) E[ch] = m * E[ch] + (1.0f - m) * sv[ch];
    }
    for (float& e : E)
        if (e > 1.0f) e = 1.0f;
    return {E[0], E[1], E[2]};
}

// The glow rule as the structure overlays' row effect (MP_StructureDirectRows / MP_StructureBlendRows): for row
// y, the pixel effect that reads the context's layer image at the same pixel.
inline auto MP_LightOverlayGlowRowEffect(const MP_EffectsContext& c, const MP_Params* params, bool maskCurve)
{
    return [&c, params, maskCurve](int y) {
        const unsigned short* layer = c.layerImage + std::size_t(y) * std::size_t(c.width) * 3;
        return [&c, params, maskCurve, layer](MP_Color3f s, int x) {
            return MP_LightOverlayGlowColour(c.structure, params, s, layer + std::size_t(x) * 3, maskCurve);
        };
    };
}

// Drivers (dispatch keys MP_calcPixelStructureGlow, MP_calcPixelLightBorder, MP_calcPixelFaultExposure,
// MP_calcPixelStructureSpot, MP_calcPixelStructureFirework).
int MP_MT_calcPixelStructureGlow(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelLightBorder(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelFaultExposure(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureSpot(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureFirework(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The destination rectangle of a picture centred on (cx, cy) with half sizes hw, hh (pixels): left, right, top
// and bottom truncated, their clamped forms, and the placement pass of `worker` over the rows [tc, bc) in the
// frame's bands (lc and rc also in the blocks' spare1, spare2), all in the structure share's light-overlay
// block. Needs the context's width, height and layer and the share's picture and its size. An empty rectangle
// places nothing.
void MP_LightOverlayPlace(MP_EffectsContext* c, TaskFuncParams block, MP_SliceWorker worker, float cx, float cy,
                          float hw, float hh);

// Placement: rows [start, end) of the layer (layerImage) receive the placed picture where the rectangle covers
// them, sampled bilinearly; pixels outside the picture's inner area stay as they are (black). The fault
// exposure's task takes its columns from spare1 .. spare2 - 1 and lets the sampler clamp at the picture's edges.
void MP_StructureGlowPlaceTask(TaskFuncParams t);
void MP_FaultExposurePlaceTask(TaskFuncParams t);
void MP_StructureFireworkPlaceTask(TaskFuncParams t);

// The glow rule over rows [start, end): sourcePixels glowed by layerImage into imagePixels, direct and blended
// (geometry row 9). The fault exposure's pair runs the same rule, the firework's the rule without the mask
// curve.
void MP_StructureGlowTask(TaskFuncParams t);
void MP_StructureGlowBlendTask(TaskFuncParams t);
void MP_FaultExposureTask(TaskFuncParams t);
void MP_FaultExposureBlendTask(TaskFuncParams t);
void MP_StructureFireworkTask(TaskFuncParams t);
void MP_StructureFireworkBlendTask(TaskFuncParams t);

// Spot: integer power table entries [start, end) (MP_IntCurveTable[i] = trunc((i / 65535)^powExponent x 65535))
// and the additive rows, direct (15-bit fixed point) and blended (geometry row 8).
void MP_StructureSpotPowTableTask(TaskFuncParams t);
void MP_StructureSpotTask(TaskFuncParams t);
void MP_StructureSpotBlendTask(TaskFuncParams t);

// The firework's jitter table: seeds the engine's generator (the family seed, then `reseeds` reseeds) and fills
// the width x height RGB48 table texel by texel, row by row, with the offset codes 0x4000 +- trunc(reseeds x
// draw / 1000) in channels 0 and 1 (channel 2 is 0). Runs on the caller's thread.
void MP_StructureFireworkJitter(unsigned short* table, int width, int height, int reseeds);

bool MP_RegisterStructureGlowDrivers();
bool MP_RegisterStructureSpotFireworkDrivers();
