#pragma once

// Bleach bypass (an S-curve applied as a luminance gain, mixed towards its own grey, within the tones a mask
// curve selects) and the two colour-key looks (keep the colours near a key colour and turn the rest into a
// grey from a curve, or the reverse). Per-pixel: dst may equal src. Nothing is allocated; the result is
// MP_SUCCESS (a null image or record MP_ZEROPOINTER; a width or height below 1 returns at once). Each run
// overwrites MP_PowTable and MP_CurveTable and marks the power-table cache stale.

#include "driver_frame.h"

// Rows: 0 "Stärke" (exponent e = v + 1) · 1 "Entfärbung" (grey share; the colour share is 1 - v) · 2 spline
// "Maskierung" over luminance · 3 layer method, opacity % · 4 geometry sets. The contrast curve runs through
// (0, 0), (0.2, 0.2^e), (0.4, 0.4^e), (0.6, 1 - 0.4^e), (0.8, 1 - 0.2^e), (1, 1); MP_PowTable holds it
// divided by x (the gain), MP_CurveTable the mask. Progress after band passes 0, 4, 8, ...
int MP_MT_calcPixelBleachBypass(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 spline "Gradationskurve" (the grey curve, into MP_PowTable) · 1 colour "Farbton" (key colour,
// p[1][2..4]) · 2 layer method, opacity % · 3 geometry sets. MP_CurveTable holds the colour curve
// (ln(1 + x) / ln 2)^3. Progress after band passes 0, 8, 16, ...
int MP_MT_calcPixelSinCity(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);
// As Sin City, with the roles of grey and colour swapped around the key colour.
int MP_MT_calcPixelInvSinCity(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

void MP_MT_BleachBypassTablesSlice(TaskFuncParams t);
void MP_MT_BleachBypassSlice(TaskFuncParams t);
void MP_MT_BleachBypassBlendSlice(TaskFuncParams t);
void MP_MT_SinCityTablesSlice(TaskFuncParams t);
void MP_MT_SinCitySlice(TaskFuncParams t);
void MP_MT_SinCityBlendSlice(TaskFuncParams t);
void MP_MT_InvSinCitySlice(TaskFuncParams t);
void MP_MT_InvSinCityBlendSlice(TaskFuncParams t);

// Registers the three keys; false for a key the dispatch table does not know.
bool MP_RegisterColourLookDrivers();
