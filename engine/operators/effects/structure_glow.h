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

#include <algorithm>

#include <cmath>

// INTERIM until the structure frame lands: the colour shift by (hs, ss) through HSV.
inline MP_Color3f MP_StructureColorShift(MP_Color3f c, float hs, float ss)
{
    float v = std::max(c.r, std::max(c.g, c.b));
    float d = v - std::min(c.r, std::min(c.g, c.b));
    if (d <= 0.0f) d = 0.001f;
    float h = 0.0f, sa = 0.0f;
    if (v == 0.0f) {
        v = 0.0f;
    } else {
        sa = d / v;
        if (v == c.r) h = (c.g - c.b) / d;
        else if (v == c.g) h = (c.b - c.r) / d + 2.0f;
        else h = (c.r - c.g) / d + 4.0f;
        h = h * 60.0f;
        if (h < 0.0f) h += 360.0f;
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
    sa = sa + ss;
    if (sa > 1.0f) sa = 1.0f;
    if (sa < 0.001f) sa = 0.001f;
    h = h + hs * 360.0f;
    if (h < 0.0f) h += 360.0f;
    if (h >= 360.0f) h -= 360.0f;
    const float i = std::floor(h * 0.016666666f);
    const float f = h * 0.016666666f - i;
    const float p = v * (1.0f - sa), q = v * (1.0f - sa * f), t = v * (1.0f - sa * (1.0f - f));
    switch (int(i)) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

// The family context with what these overlays hand their tasks. One run at a time: the driver fills it before
// each pass, the tasks only read it.
struct MP_LightOverlayContext : MP_EffectsContext {
    const unsigned short* wideTexture = nullptr;   // the placed picture, RGB48 (turned wide texture or spot canvas)
    const unsigned short* jitterTable = nullptr;   // firework: per-texel offset codes in channels 0 and 1
    int placeSize[2] = {1, 1};                     // tw, th of wideTexture
    int placeRect[4] = {};                         // left, right, top, bottom (unclamped)
    int placeColumns[2] = {};                      // lc, rc
    int placeRows[2] = {};                         // tc, bc
    float intensity = 0.0f;                        // the pass's intensity k'
    float hueShift = 0.0f;                         // hs
    float saturationShift = 0.0f;                  // ss
    bool maskCurve = true;                         // the glow rule's mask curve (off for the firework)
    int spotGain = 0;                              // spot: K = trunc(k x 32767)
    int spotColour15[3] = {};                      // spot: C = trunc(colour x 32767)
    float spotColour[3] = {};                      // spot: colour, 0..1
    float spotIntensity = 0.0f;                    // spot: k
};

extern MP_LightOverlayContext MP_LightOverlayCtx;

// One pixel of the glow rule on the normalised source s and the layer pixel: the light screened over the
// photograph plus a light term that grows with its brightness (s^gamma from MP_PowTable), under the mask curve
// (MP_CurveTable at the luminance index) unless the context turns it off; each channel at most 1.
inline MP_Color3f MP_LightOverlayGlowColour(const MP_LightOverlayContext& c, const MP_Params* params, MP_Color3f s,
                                            const unsigned short* layer)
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
    if (c.maskCurve) {
        const float Y = params->lumr * s.r + params->lumg * s.g + params->lumb * s.b;
        const int Yi = MP_EffectsTruncLimited(Y * 65535.0f, -131070, 131070) & 0xFFFF;
        const float m = MP_CurveTable[Yi];
        for (int ch = 0; ch < 3; ++ch) E[ch] = m * E[ch] + (1.0f - m) * sv[ch];
    }
    for (float& e : E)
        if (e > 1.0f) e = 1.0f;
    return {E[0], E[1], E[2]};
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
// frame's bands (lc and rc also in the blocks' spare1, spare2). Needs the context's width, height, layer,
// picture and its size. An empty rectangle places nothing.
void MP_LightOverlayPlace(MP_LightOverlayContext* c, TaskFuncParams block, MP_SliceWorker worker, float cx, float cy,
                          float hw, float hh);

// Placement: rows [start, end) of the layer (layerImage) receive the placed picture where the rectangle covers
// them, sampled bilinearly; pixels outside the picture's inner area stay as they are (black). The fault
// exposure's task takes its columns from spare1 .. spare2 - 1 and lets the sampler clamp at the picture's edges.
void MP_StructureGlowPlaceTask(TaskFuncParams t);
void MP_FaultExposurePlaceTask(TaskFuncParams t);
void MP_StructureFireworkPlaceTask(TaskFuncParams t);

// The glow rule over rows [start, end): sourcePixels glowed by layerImage into imagePixels, direct and blended
// (geometry row 9). The fault exposure's pair and the firework's pair run the same rule; the firework's without
// the mask curve.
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
