#pragma once

// Colour balance (one power curve per channel from three opposing-colour sliders) and channel mixing (three
// pairwise cross-fades). Per-pixel: dst may equal src. Nothing is allocated; the result is MP_SUCCESS (a
// null image or record MP_ZEROPOINTER; a width or height below 1 returns at once). Progress after band
// passes 0, 8, 16, ...

#include "driver_frame.h"

// Rows: 0 "Cyan-Rot" · 1 "Magenta-Grün" · 2 "Gelb-Blau" (g = (1 - v) x 1.99 + 0.005) · 3 layer method,
// opacity % · 4 geometry sets. Exponent of a channel: its g minus half the other two gammas' distances from
// 1, limited to 0..4, tabulated in MP_PowTable (red), MP_CurveTable (green), MP_AuxTable (blue).
int MP_MT_calcPixelColorBalance(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Rot-Grün" a · 1 "Rot-Blau" b · 2 "Grün-Blau" c (0..1; 1 swaps the pair) · 3 layer method,
// opacity % · 4 geometry sets. Red with green, then red with blue, then green with blue.
int MP_MT_calcPixelColorExchange(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The three exponents of the colour balance for its slider rows, as the driver stores them.
void MP_ColorBalanceExponents(float v0, float v1, float v2, float exponents[3]);

void MP_MT_ColorBalanceSlice(TaskFuncParams t);
void MP_MT_ColorBalanceBlendSlice(TaskFuncParams t);
void MP_MT_ColorExchangeSlice(TaskFuncParams t);
void MP_MT_ColorExchangeBlendSlice(TaskFuncParams t);

// Registers both keys; false for a key the dispatch table does not know.
bool MP_RegisterColourBalanceDrivers();
