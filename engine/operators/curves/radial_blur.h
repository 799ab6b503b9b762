#pragma once

// Radial blur: every pixel becomes the mean of samples on the arc through it about the image centre, as if
// the camera had turned about its axis. The arc starts at the pixel and turns by a fixed small angle per
// sample; positions come from the engine's sine table (MP_OperatorLUT after a sine pass) in fixed-point
// phase steps of 1/256 of a table entry.
//
// Rows: 0 "Länge" (n = trunc(v x 200 x preview scale) samples) · 1 "Winkel" (alpha = ((1 - v) - 0.5) x 2 pi;
// 0.5 turns nothing) · 2 layer method, opacity % · 3 geometry sets. Both sliders are clamped to 0..1 where
// read (not a number counts as 0), and the preview scale to 16, so no record asks for unbounded work.
// The sum is divided by the number of samples that fell inside the image; without one the pixel keeps its
// value. Computes into the scratch block (MP_GetBuffer, width x height x 6 bytes) and copies it into dst at
// the end (skipped after an abort), so dst may equal src; no scratch block: MP_OUTOFMEMORY before any pass,
// dst untouched. Progress after every band pass. A null image or record returns MP_ZEROPOINTER and a width
// or height below 1 returns MP_SUCCESS, both writing nothing.

#include "driver_frame.h"

int MP_MT_calcPixelRadialBlur(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The band worker; it contains the blending steps and always runs.
void MP_MT_RadialBlurSlice(TaskFuncParams t);

// Registers the key; false when the dispatch table does not know it.
bool MP_RegisterRadialBlurDrivers();
