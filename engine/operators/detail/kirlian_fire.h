#pragma once

// Kirlian glow and fire: coloured streaks from the edges of the image, added to it as a glow.

#include "light_streaks.h"

// Kirlian glow: every edge pixel sends a fading coloured streak along or against its gradient, straight or bent
// by the gradient field and a seeded random field, added to a softened copy of the image.
// Rows: 0 "Glättung" (pre-smoothing sharpness, gradient blur radius) · 1 "Länge" (decay) · 2 "Leuchten"
// (first weight, glow target) · 3 "Original" (share of the softened image) · 4 "Basis" (0.5: streaks stay on
// their pixel; 1: towards brighter pixels) · 5 "Kohäsion" · 6 "Unruhe" · 7 colour "Farbton" · 8 layer method,
// opacity % · 9 geometry sets (merge). In place allowed. No OpenCL twin.
// The softening runs the driver in the "MP_calcPixelImageSmooth" slot; its failure (MP_NODRIVER for an empty
// slot) is returned with dst untouched. -1 when memory is short (dst and src untouched); 0 for an empty image.
int MP_MT_calcPixelKirlian(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

// Fire: upward streaks drifting with the wind, merged as flames and, blurred, as an aura over them.
// Rows: 0 "Flammen" (gradient blur radius) · 1 "Länge" (decay, hidden) · 2 "Hitze" (first weight, glow target)
// · 3 "Aura" · 4 "Wind" · 5 "Kohäsion" · 6 not read · 7 colour "Farbton" · 8 layer method, opacity % · 9
// geometry sets (scale each streak's length). In place allowed, with the same bytes as out of place; the source
// is never written out of place. The contrast reduction runs the driver in the "MP_calcPixelLocalContrast" slot.
// -1 when memory is short: dst untouched, except when the aura blur fails after the flames were merged (dst then
// holds that complete flame composite).
int MP_MT_calcPixelFire(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, MP_Params* params);

// Workers, on the light-streak context.
// Streak bands: rows [start, end), task index and count (columns index, index + count, ...).
void MP_MT_KirlianStreakSlice(TaskFuncParams t);
void MP_MT_FireStreakSlice(TaskFuncParams t);
// Fire's streaks, their steps added into a task's own rows.
void MP_MT_FireStreakTile(TaskFuncParams t, MP_GlowTile& tile);
// Rows [start, end) of the destination.
void MP_MT_KirlianMergeSlice(TaskFuncParams t);
void MP_MT_KirlianMergeFastSlice(TaskFuncParams t);
void MP_MT_FireMergeBaseSlice(TaskFuncParams t);
void MP_MT_FireMergeSlice(TaskFuncParams t);

// Kirlian's random vector field: seed 0x12345678, per pixel in row-major order x = 2 MP_Random() - 32767, then y.
void MP_KirlianRandomField(short* field, std::size_t pixels);

// The derived values of a record (each a float, as the drivers use them).
struct MP_StreakValues {
    float s;               // sqrt(previewscalingfactor)
    float decay;
    float initialWeight;
    float target;          // glow target
    float baseFactor;
    float direction;       // Kirlian m; fire wind
    float cohesion;
    float unrest;
    float colour[3];
    int smoothing;         // g of the gradient blur
};
MP_StreakValues MP_KirlianValues(const MP_Params* params);
MP_StreakValues MP_FireValues(const MP_Params* params);

// Tests only: Kirlian takes its full merge even when nothing asks for a blend. Off by default.
void MP_KirlianForceFullMerge(bool on);
