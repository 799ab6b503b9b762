#pragma once

// Smoke, Kirlian soft focus and liquify: effects that move along flow lines of the image instead of drawing a
// coloured glow.

#include "light_streaks.h"

// Smoke: edge pixels release rising trails that drift with the wind, follow the gradient field and curl in a
// swirl field of seeded waves; the trails build up a density that mixes the smoke colour into the image.
// Rows: 0 "Glättung" (gradient blur g, density soften 2 g + 6) · 1 not read · 2 "Dichte" (first weight) · 3
// "Wind" · 4 "Kohäsion" · 5 "Wirbel" (swirl) · 6 "Variation" (selects the swirl pattern) · 7 colour "Farbton"
// (used as it is) · 8 layer method, opacity % · 9 geometry sets (scale each trail's length).
// The contrast reduction runs the driver in the "MP_calcPixelLocalContrast" slot; its failure is returned with
// dst untouched. -1 when memory is short (dst and src untouched); 0 for an empty image. In place allowed.
int MP_MT_calcPixelSmoke(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);

// Kirlian soft focus: every pixel becomes the mean colour of the source along a short flow line that starts at
// the pixel and accelerates along the gradient field.
// Rows: 0 "Glättung" (gradient blur g) · 1 "Länge" (points per flow line, 1..100 at preview scale 1) · 2
// "Kohäsion" (-1..1) · 3 layer method, opacity % · 4 geometry sets (scale each line's length).
int MP_MT_calcPixelSoftKirlian(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Liquify: as soft focus with a doubled horizontal pull and a constant upward drift; the geometry sets of row 4
// also weigh the merge. Prints no timing lines.
int MP_MT_calcPixelFluidKirlian(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Workers on the light-streak context.
void MP_MT_SmokeStreakSlice(TaskFuncParams t);         // the band's even rows; columns index, index + count, ...
void MP_MT_SmokeStreakTile(TaskFuncParams t, MP_GlowTile& tile);   // the same trails into a task's own rows
void MP_MT_SmokeMergeSlice(TaskFuncParams t);          // rows [start, end)
void MP_MT_SoftKirlianStreakSlice(TaskFuncParams t);   // band rows, task index and count
void MP_MT_SoftKirlianMergeSlice(TaskFuncParams t);
void MP_MT_FluidKirlianStreakSlice(TaskFuncParams t);  // rows of the transposed image, task index and count
void MP_MT_FluidKirlianMergeSlice(TaskFuncParams t);

// Values derived from a record.
struct MP_SmokeValues {
    float s;
    float decay;
    float initialWeight;
    float wind;
    float cohesion;
    float swirl;
    int reseeds;     // 9..109
    int smoothing;   // g
    int soften;      // 2 g + 6
    float colour[3];
};
MP_SmokeValues MP_SmokeValuesOf(const MP_Params* params);

struct MP_FlowValues {
    int length;      // points per flow line
    float cohesion;
    int smoothing;
};
MP_FlowValues MP_FlowValuesOf(const MP_Params* params);

// The six wave frequencies of smoke's swirl for a width x height image (seed, reseeds, then six draws).
void MP_SmokeFrequencies(int width, int height, float swirl, int reseeds, float out[6]);
// Smoke's flow field, four floats per pixel at index x * height + y: the gradient pull (cohesion x (J - 0.5) of
// channels 0 and 2) and the swirl of the waves. With withTable false the waves are evaluated per pixel instead of
// through the table (what a run does when the table cannot be allocated); the phases are the same.
// Returns false when the table was asked for and could not be allocated (nothing written).
bool MP_SmokeFlowField(float* field, const unsigned short* gradient, int width, int height, float cohesion,
                       float swirl, const float freq[6], bool withTable);

// Tests only: smoke takes the per-pixel waves as if its wave table could not be allocated. Off by default.
void MP_SmokeForceDirectWaves(bool on);
