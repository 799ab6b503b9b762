#pragma once

// Colour palette and colour spectrum: change the HSV saturation of a pixel by how close its colour
// direction lies to eight reference colours (red, orange, yellow, green, sky blue, royal blue, purple,
// magenta), each carrying a signed amount s_k = 2 p[k][0] - 1 (0.5 on a slider is neutral for it). The
// spectrum form also lowers the HSV value by half the summed amount (raises it for a negative amount).
//
// Rows of both: 0..7 "Rot", "Orange", "Gelb", "Grün", "Himmelblau", "Königsblau", "Lila", "Magenta" ·
// 8 layer method, opacity % · 9 geometry sets. No table, no allocation; the byte counts are ignored; each
// worker reads one pixel and writes the same position, so dst may equal src. Progress after band passes
// 0, 4, 8, ... Result MP_SUCCESS (a width or height below 1 returns at once).
//
// Grey pixels change slightly even with every slider at 0.5 (their hue is taken as red with a tiny
// saturation); the post-processing chain therefore runs these keys only when a slider has moved.

#include "driver_frame.h"

int MP_MT_calcPixelColorPalette(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelColorSpectrum(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Band workers on MP_NeighbourhoodCtx (amounts in colAmount); the blending ones with geometry row 9.
void MP_MT_ColorPaletteSlice(TaskFuncParams t);
void MP_MT_ColorPaletteBlendSlice(TaskFuncParams t);
void MP_MT_ColorSpectrumSlice(TaskFuncParams t);
void MP_MT_ColorSpectrumBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelColorPalette and MP_calcPixelColorSpectrum; false for a key the table lacks.
bool MP_RegisterColourSpectrumDrivers();
