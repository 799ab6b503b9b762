#pragma once

// Six hue sectors (red, yellow, green, cyan, blue, violet, centred on 0, 60, ... 300 degrees), each turned
// (HueShift) or exposed (HueExpose) by its own slider, weighted by a triangle around the sector centre so
// neighbouring sectors blend without a seam. The hue comes from the squared channels. Per-pixel: dst may
// equal src. Nothing is allocated; the result is MP_SUCCESS (a null image or record MP_ZEROPOINTER; a
// width or height below 1 returns at once). Progress after band passes 0, 8, 16, ...

#include "driver_frame.h"

// Rows: 0..5 "Rot", "Gelb", "Grün", "Cyan", "Blau", "Violett" (turn v x 360 - 180 degrees) · 6 layer method,
// opacity % · 7 geometry sets. Overwrites MP_PowTable (x^0.1), MP_CurveTable (x^0.6), MP_AuxTable (x^0.8)
// and the first 65,536 entries of MP_DiffWeightTable (sqrt x), and marks the power-table cache stale.
int MP_MT_calcPixelHueShift(int width, int height, unsigned short* src, unsigned short* dst,
                            int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0..5 the same six sectors (amount 2v - 1, "dunkel" .. "hell") · 6 layer method, opacity % · 7
// geometry sets. Each pixel is scaled by (1 + E) L / (L + 0.001), E the sector's amount x S x sqrt(weight).
int MP_MT_calcPixelHueExpose(int width, int height, unsigned short* src, unsigned short* dst,
                             int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

void MP_MT_HueShiftTablesSlice(TaskFuncParams t);
void MP_MT_HueShiftSlice(TaskFuncParams t);
void MP_MT_HueShiftBlendSlice(TaskFuncParams t);
void MP_MT_HueExposeSlice(TaskFuncParams t);
void MP_MT_HueExposeBlendSlice(TaskFuncParams t);

// Registers both keys; false for a key the dispatch table does not know.
bool MP_RegisterHueToolsDrivers();
