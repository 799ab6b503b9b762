#pragma once

// Three point and neighbourhood operators of the artistic module:
//
// "Rahmen" (MP_calcPixelBorder): a frame of one colour around the picture whose inner edge is rounded in the
// corners and fades into the picture. Rows: 0 "Rundung" (e = 0.25 v + 0.1) · 1 "Breite" (f = 0.32 v + 0.001,
// fraction of the larger side) · 2 "Randfarbe" (C) · 3 layer method, opacity % · 4 geometry sets. One table
// pass (MP_OperatorLUT[i] = (i / 65535)^e), progress after passes 0, 8, 16, ...
//
// "Schwarz-Weiß" (MP_calcPixelTessaro, driver MP_MT_calcPixelBlackWhite): every pixel black or white by its
// luminance against a percentile of the luminances around it, mixed into the picture by a luminance curve.
// Rows: 0 "Radius" (r = trunc(v x 500 x previewscalingfactor x unit_kernel_multiplier), at most 500; step s =
// MP_calcLoopstep; R = r - r mod s) · 1 "Weißpunkt" (w) · 2 "Maskierung" (curve of mask weight over
// luminance, into MP_CurveTable) · 3 layer method, opacity % · 4 geometry sets. Reads the record's lx for the
// walk rows; the columns wrap in panorama mode. Scratch: an 8-bit luminance plane from MP_GetBuffer;
// MP_OUTOFMEMORY with nothing written when it (or the panorama wrap table) cannot be had. Progress after
// passes 0, 4, 8, ...
//
// "Solarize" (MP_calcPixelColorSolarize): folds each pixel's brightness along a triangle wave, keeping its
// colour direction. Rows: 0 "Stärke" (k = 5 v + 0.999) · 1 layer method, opacity % · 2 geometry sets. Progress
// after passes 0, 8, 16, ...
//
// All three: the driver call of the frame (dst may be src); MP_ZEROPOINTER for a null image or record,
// MP_SUCCESS at once for a width or height below 1; MP_OUTOFMEMORY when the geometry sets cannot be prepared.
// A slider value that is not finite is read as its element's default.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "relief_workers.h"

int MP_MT_calcPixelBorder(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelBlackWhite(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelColorSolarize(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The border's power table is the relief power table (LUT[i] = (i / 65535)^e, e the context's powExponent).
inline constexpr MP_SliceWorker MP_Worker_BuildBorderPowerTable = MP_Worker_BuildPowerTable;
// Row workers on MP_ArtisticCtx; the full ones with geometry row 4 (border, threshold) and 2 (solarize).
void MP_Worker_BorderPlain(TaskFuncParams t);
void MP_Worker_BorderFull(TaskFuncParams t);
// Rows [start, end) of the 8-bit plane (maskBuffer): ((R wr + G wg + B wb) >> 22) & 255, w = trunc(lum x 16384).
void MP_Worker_ThresholdLuminance8(TaskFuncParams t);
void MP_Worker_ThresholdPlain(TaskFuncParams t);
void MP_Worker_ThresholdFull(TaskFuncParams t);
void MP_Worker_ColorSolarizePlain(TaskFuncParams t);
void MP_Worker_ColorSolarizeFull(TaskFuncParams t);

// The solarize fold of v = k x l: at most two subtractions of 2 (v >= 2 each time).
float MP_SolarizeFold(float v);

// Registers the three keys; false for a key the dispatch table lacks.
bool MP_RegisterBorderThresholdSolarizeDrivers();
