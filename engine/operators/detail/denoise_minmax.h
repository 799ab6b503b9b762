#pragma once

// Min-max denoise: scales each pixel's colour by the ratio of its 3 x 3 mean luminance to its own, damped
// where the local luminance range is large, so single-pixel outliers move toward their neighbours while
// edges stay. Local contrast and other operators run it as their first step.

#include "detail_tables.h"

// Rows: 0 "Schärfe" (s = 0.99 x p^0.25) · 1 "Maskierung" curve · 2 layer method, opacity % · 3 geometry sets.
// The luminance plane lives in the scratch buffer (MP_GetBuffer, width x height x 2 bytes; not freed); the
// filter writes dst straight from src and reads only the pixel it writes, so dst may equal src; src is never
// written otherwise. Panorama mode wraps the window's columns, never its rows. Rebuilds MP_CurveTable
// and MP_InvLumTable, overwrites the detail module's block and context. Progress after rounds 0, 8, 16, ...
// Returns MP_SUCCESS, or MP_OUTOFMEMORY (-1, dst untouched) without a scratch buffer. A width or height below
// 1 returns MP_SUCCESS at once.
int MP_MT_calcPixelDeNoiseMinMax(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table worker over 0..65536: MP_CurveTable from row 1, MP_InvLumTable[i] = 0.111111 / (i + 0.001).
void MP_MT_MinMaxTableSlice(TaskFuncParams t);
// Band workers: the plain filter (16-bit units, clamped and truncated) and the blend form (geometry row 3).
void MP_MT_DeNoiseMinMaxSlice(TaskFuncParams t);
void MP_MT_DeNoiseMinMaxBlendSlice(TaskFuncParams t);

bool MP_RegisterDeNoiseMinMaxDrivers();
