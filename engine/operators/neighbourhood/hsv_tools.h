#pragma once

// Hue, saturation and value shifts in the HSV model: over the whole image weighted by a mask curve of the
// luminance (HSL), or only near a target colour (AdjustHSL). Per-pixel, no neighbourhood: each worker
// reads one pixel and writes the same position, so dst may equal src. Nothing is allocated; the result is
// MP_SUCCESS (a null image or record MP_ZEROPOINTER; a width or height below 1 returns at once). Progress
// after band passes 0, 8, 16, ...
//
// Context: opValue[0] the hue slider minus 0.5 (the workers multiply it by 360), [1] ds, [2] dv; AdjustHSL
// also [3] the tolerance and [4..6] the target colour.

#include "driver_frame.h"

// Rows: 0 "Farbton" (dh = (v - 0.5) x 360 degrees) · 1 "Sättigung" (ds = 2v - 1) · 2 "Belichtung" (dv = 2v - 1)
// · 3 spline "Maskierung" over luminance (through MP_CurveTable) · 4 layer method, opacity % · 5 geometry sets.
int MP_MT_calcPixelHSL(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, MP_Params* params);

// Rows: 0..2 as HSL · 3 "Toleranz" (tol = v^0.1 x 0.4 + 0.55, v limited to 0..1 so tol <= 0.95) · 4 colour
// "Farbton" (target, p[4][2..4]) · 5 layer method, opacity % · 6 geometry sets. The shifts act with the
// weight a = max(0, 1 - d/360 - tol) / (1 - tol) x (1 - |St - S|) x (1 - |Vt - V|), d the hue distance to
// the target; the value shift is a quarter of HSL's and the saturation shift proportional to S.
int MP_MT_calcPixelAdjustHSL(int width, int height, unsigned short* src, unsigned short* dst,
                             int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The tolerance of a "Toleranz" row: v limited to 0..1 (NaN 0), then v^0.1 x 0.4 + 0.55.
float MP_AdjustHSLTolerance(float v);

void MP_MT_HSLSlice(TaskFuncParams t);
void MP_MT_HSLBlendSlice(TaskFuncParams t);
void MP_MT_AdjustHSLSlice(TaskFuncParams t);
void MP_MT_AdjustHSLBlendSlice(TaskFuncParams t);

// Registers both keys; false for a key the dispatch table does not know.
bool MP_RegisterHsvToolsDrivers();
