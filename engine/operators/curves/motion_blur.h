#pragma once

// Blurs along a line the user draws, and the motion sharpening that pushes away from the same average.
// DirBlur averages along a quarter of the line centred on each pixel (the motion path), HorBlur and VerBlur
// box-blur along one axis with a radius of an eighth of the line's extent on that axis, and DirSharpen moves
// each channel away from its path average. A glow control brightens the blurred colour; a mask curve over
// the source luminance decides per pixel how much of the result replaces the source.
//
// Shared by the four drivers:
//  - rows: 0 slider (glow g or strength k, clamped to 0..1; not a number counts as 0) · 1 line (x1, y1,
//    x2, y2 as fractions of width and height) · 2 spline "Maskierung" · 3 layer method, opacity % · 4
//    geometry sets;
//  - the mask curve lives in MP_PowTable (the power-table cache is marked stale afterwards); its index is
//    the luminance clamped to 0..65535, so weights that do not sum to 1 cannot wrap a bright pixel dark;
//  - the scratch block (MP_GetBuffer, width x height x 6 bytes) is obtained first: without it the driver
//    returns MP_OUTOFMEMORY before any pass, dst untouched. DirBlur and DirSharpen compute into it and copy
//    it into dst at the end (skipped after an abort), so dst may equal src; HorBlur and VerBlur hold the
//    blurred image there and write dst directly;
//  - the motion path: len = trunc(sqrt((dX/4)^2 + (dY/4)^2)), step = max(1, trunc(max(len - 1000, 0)^0.125)),
//    len limited to trunc(500 x preview scale) and raised to 1, n = ceil(len / step) samples from
//    (x - dX/8, y - dY/8) on; the average is sum x (step / len) / 65535. Samples outside the image are
//    clamped, or in panorama mode wrapped with a true modulo whatever the line's reach;
//  - progress after every band pass;
//  - a null image or record returns MP_ZEROPOINTER and a width or height below 1 returns MP_SUCCESS, both
//    writing nothing.

#include "driver_frame.h"

int MP_MT_calcPixelDirBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);
// Radius trunc(|X2 - X1| / 8); r = 0 uses the source as the blurred image.
int MP_MT_calcPixelHorBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);
// Radius trunc(|Y2 - Y1| / 8), limited to width - 1 by the vertical box blur.
int MP_MT_calcPixelVerBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelDirSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table workers over [start, end) of 0..65536: the mask curve of row 2 into MP_PowTable; DirSharpen's also
// fills MP_CurveTable[i] = (i / 65535)^0.65 first.
void MP_MT_BlurMaskTableSlice(TaskFuncParams t);
void MP_MT_DirSharpenTablesSlice(TaskFuncParams t);

// Band workers on MP_NeighbourhoodCtx (rows start <= y < end).
void MP_MT_DirBlurSlice(TaskFuncParams t);
void MP_MT_DirBlurBlendSlice(TaskFuncParams t);
void MP_MT_AxisBlurSlice(TaskFuncParams t);
void MP_MT_AxisBlurBlendSlice(TaskFuncParams t);
void MP_MT_DirSharpenSlice(TaskFuncParams t);   // contains the blending steps

// Registers the four keys; false for a key the dispatch table does not know.
bool MP_RegisterMotionBlurDrivers();
