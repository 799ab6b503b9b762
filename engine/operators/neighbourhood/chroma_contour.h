#pragma once

// Chroma balance, local contour and colour contrast: three colour and contrast operators weighted by a mask
// curve over luminance (row 2), with the layer method in row 3 and the geometry sets in row 4.
//
// All three return MP_SUCCESS, MP_OUTOFMEMORY (-1) when a buffer cannot be had (nothing is written then),
// MP_ZEROPOINTER (-2) for a null image or record; a width or height below 1 returns MP_SUCCESS at once and
// writes nothing. Slider rows are clamped to 0..1 where they are read (preset files can hold anything).
// A pixel whose neighbourhood walk sampled nothing (a weight sum of 0) keeps its source value. Progress
// after every band pass. In place allowed (src == dst). No OpenCL twin: the build keeps all three on the CPU.

#include "driver_frame.h"

// Rows: 0 "Stärke" (strength = 0.1 v) · 1 "Iterationen" (trunc(19 v + 0.1) + 1) · 2 "Maskierung" · 3 layer
// method, opacity % · 4 geometry sets. Reads only the pixel it writes; reserves the scratch buffer
// (width x height x 2 bytes) without using it. Fills MP_PowTable (logarithmic curve) and MP_CurveTable.
int MP_MT_calcPixelBalanceChroma(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" (r and step of the frame) · 1 "Stärke" (strength = 3 (v - 0.5)) · 2 "Maskierung" · 3 layer
// method, opacity % · 4 geometry sets. Its luminance plane is the scratch buffer; writes dst directly.
// Fills MP_KernelTable, MP_CurveTable and MP_DiffWeightTable.
int MP_MT_calcPixelLocalContour(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" · 1 "Stärke" (s = 8 (v - 0.25)) · 2 "Maskierung" · 3 layer method, opacity % · 4 geometry
// sets. Computes into the scratch buffer (width x height x dstBytesPerPixel) and copies it into dst, unless
// the run was cancelled. Fills MP_KernelTable, MP_CurveTable, MP_DiffPowTable and MP_ContrastTermTable.
int MP_MT_calcPixelColorContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Tests and benchmarks: the chroma balance takes its pixels one at a time (its plain form, the same bytes)
// instead of side by side. Off by default.
void MP_BalanceChromaPixelByPixel(bool on);
// Tests and benchmarks: the local contour and the plain colour contrast walk each pixel's window alone (their
// plain form, the same bytes) instead of neighbouring pixels side by side. Off by default.
void MP_ContourSumsPixelByPixel(bool on);

// BalanceChroma's iteration count of slider v (clamped to 0..1): 1..20.
int MP_BalanceChromaIterations(float slider);
// BalanceChroma's curve power ((strength 1.5 iterations / 20 + 0.5) - 0.375) 10, rounded to float after the
// addition, the subtraction and the multiplication: 1.625 with the default rows.
float MP_BalanceChromaPower(float strength, int iterations);

// ColorContrast's contrast term by channel deviation: entry i = s x (i / 65535)^(1 + 4 i / 65535), entry 0 = 0.
constexpr int MP_CONTRAST_TERM_TABLE_SIZE = 65536;
extern float MP_ContrastTermTable[MP_CONTRAST_TERM_TABLE_SIZE];

// Table workers over 0..65536 and band workers (neighbourhood module context).
void MP_MT_BalanceChromaTableSlice(TaskFuncParams t);
void MP_MT_BalanceChromaSlice(TaskFuncParams t);
void MP_MT_BalanceChromaBlendSlice(TaskFuncParams t);
void MP_MT_LocalContourTableSlice(TaskFuncParams t);
void MP_MT_LocalContourSlice(TaskFuncParams t);
void MP_MT_LocalContourBlendSlice(TaskFuncParams t);
void MP_MT_ColorContrastTableSlice(TaskFuncParams t);
void MP_MT_ColorContrastSlice(TaskFuncParams t);
void MP_MT_ColorContrastBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelBalanceChroma, MP_calcPixelLocalContour and MP_calcPixelColorContrast; false for a
// key the dispatch table does not know.
bool MP_RegisterChromaContourDrivers();
