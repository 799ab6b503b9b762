#pragma once

// Grey morphology (Erode, Dilate) and the double image (Doppler).
//
// Drivers take interleaved RGB48 (6 bytes per pixel whatever the byte counts say) and return MP_SUCCESS,
// MP_OUTOFMEMORY (-1, dst untouched, private planes freed) or MP_ZEROPOINTER (-2) for a null image or record.
// A width or height below 1 returns MP_SUCCESS at once and writes nothing. All three compute into the
// engine's scratch buffer and write dst only at the end, so they run in place.

#include "driver_frame.h"

// Rows: 0 "Qualität" iterations n = trunc(9 v + 1.01), limited to 1..10 · 1 "Schärfe" s = 0.98 v, falloff
// k = s + 0.5 · 2 "Maskierung" curve over luminance · 3 layer method, opacity % · 4 geometry sets. Each
// iteration replaces a pixel by the weighted mean of the 3 x 3 window's pixels that are darker than it, on a
// private working copy; the final blend mixes with the untouched src. Progress once per iteration.
int MP_MT_calcPixelErode(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);
// As Erode with the brighter pixels.
int MP_MT_calcPixelDilate(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Qualität" window radius u = trunc(9 v + 1.01), limited to 1..10 · 1 "Schärfe" Gaussian width
// g = u (0.5 v + 0.5) and share A = v^0.75 · 2 "Maskierung" · 3 layer method, opacity % · 4 geometry sets.
// One pass whose weights grow with the luminance difference to the centre.
int MP_MT_calcPixelDoppler(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

// The iteration count (Erode, Dilate) or window radius (Doppler) of a "Qualität" position, 1..10.
int MP_MorphologySteps(float quality);

// Slice workers (rows [start, end) of the neighbourhood module's context).
void MP_MT_ErodeSlice(TaskFuncParams t);
void MP_MT_DilateSlice(TaskFuncParams t);
void MP_MT_MorphologyBlendSlice(TaskFuncParams t);
void MP_MT_DopplerSlice(TaskFuncParams t);
void MP_MT_DopplerBlendSlice(TaskFuncParams t);

// Registers Erode, Dilate and Doppler; false for a key the dispatch table does not know.
bool MP_RegisterMorphologyDrivers();
