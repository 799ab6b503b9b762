#pragma once

// Hue-selective smoothing: an edge-preserving mean applied only where the neighbourhood's hue matches a
// target colour.
//
// Drivers take interleaved RGB48 and return MP_SUCCESS, MP_OUTOFMEMORY (-1, dst untouched, the plane freed)
// or MP_ZEROPOINTER (-2) for a null image or record. A width or height below 1 returns MP_SUCCESS at once and
// writes nothing. Both compute into the engine's scratch buffer and copy it last, so they run in place.

#include "driver_frame.h"

// Rows: 0 "Radius" r by the frame's rule (factor 500) · 1 "Schärfe" exponent (0.999 v + 0.001) 2 · 2 colour
// "Farbton" (p[2][2..4]) · 3 layer method, opacity % · 4 geometry sets. Progress after every band pass.
int MP_MT_calcPixelColorSmooth(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// The same rows with the sky colour; its plain worker forms the similarity index from 3 - s.
int MP_MT_calcPixelSkySmooth(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);

// Similarity indices of a hue distance s (0 .. about 2.5): ColorSmooth's (and every blending run's) and
// SkySmooth's plain one. They differ by at most 1.
int MP_HueSmoothIndex(float s);
int MP_SkySmoothIndex(float s);

// Workers: the three tables (entries [start, end)), and rows [start, end) into the scratch buffer.
void MP_MT_HueSmoothTablesSlice(TaskFuncParams t);
void MP_MT_ColorSmoothSlice(TaskFuncParams t);
void MP_MT_SkySmoothSlice(TaskFuncParams t);
void MP_MT_HueSmoothBlendSlice(TaskFuncParams t);

// Registers ColorSmooth and SkySmooth; false for a key the dispatch table does not know.
bool MP_RegisterHueSmoothingDrivers();
