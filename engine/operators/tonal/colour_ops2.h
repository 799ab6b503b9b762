#pragma once

// Colour operators II: blend of the chain's starting image, colour mix and colour temperature.
// Result codes, in-place use and the blended form as in colour_ops.h.

#include "mp_params.h"

// Blends the starting image back into the current one: src is the starting image, dst the current image
// and the result (the chain passes them so for MP_isOriginalBlendKernel keys).
// Rows: 0 "Intensität" (g = 2 x position - 1: 0.5 changes nothing, 1 restores the start, 0 pushes away)
// · 1 spline "Maskierung" over the current luminance · 2 layer method, opacity % · 3 geometry sets.
// Fills MP_CurveTable.
int MP_MT_calcPixelOriginalBlend(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                 int dbpp, MP_Params* params);
// Mixes a colour into every pixel at the pixel's own luminance.
// Rows: 0 "Stärke" · 1 colour "Farbton" (r, g, b in p[1][2..4]; black counts as neutral) · 2 layer method,
// opacity % · 3 geometry sets.
int MP_MT_calcPixelColorMix(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                            MP_Params* params);
// Warms or cools through three per-channel gamma curves.
// Rows: 0 "Temperatur" (neutral at 0.353851852, cold below, warm above) · 1 spline "Maskierung" · 2 layer
// method, opacity % · 3 geometry sets. Fills MP_PowTable, MP_CurveTable, MP_AuxTable and its own mask table.
int MP_MT_calcPixelColorTemperature(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                    int dbpp, MP_Params* params);

// Gamma exponents red, green, blue of temperature position t, each clamped to 0..4: (1.525, 1.0, 0.525)
// at the cold end, (1, 1, 1) at the neutral point, (0.54, 0.83, 1.31) at the warm end.
void MP_calcTemperatureExponents(float t, float exponents[3]);
