#pragma once

// "Warp" (MP_calcPixelWarp): the picture blurred along rays towards a centre, like a zoom during the exposure,
// optionally brightened by a glow, and mixed with the source by a curve over the source luminance.
//
// Rows: 0 "Länge" (ray length ln = 500 v + 1, not scaled by the preview factor: a ray covers about
// 1 - e^(-0.003 len) of the way to the centre whatever the picture's size) · 1 "Leuchten" (glow gw) ·
// 2 "Zentrum" (xc, yc = x width, y height; a centre at or beyond the last column or row is moved onto it) ·
// 3 "Maskierung" (the mix weight v over the luminance, through MP_OperatorLUT) · 4 layer method, opacity % ·
// 5 geometry sets.
//
// Per pixel: len = trunc(ln) (1 .. 501), q = len / sqrt(width^2 + height^2); n = max(1, trunc(d q)) samples
// with d the distance to the centre, step rate a = 0.003 len / n; the pixel itself, then n - 1 times
// p += (centre - p) a in single precision and the source at the truncated position; ca = sum / 65535 / n;
// cg = min(1, (c0^2 + ca^2) 0.707); cr = gw cg + (1 - gw) ca; v = LUT[trunc(l0 65535) & 0xFFFF];
// ce = v cr + (1 - v) c0. The result goes into the engine's scratch block and is copied to dst after the last
// pass, so an in-place run reads the unchanged source along every ray. Progress after every pass.
//
// OpenCL twin: the kernel MP_calcPixelWarp, which evaluates the curve from the record's spline coefficients.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with nothing written when the scratch block or the geometry sets
// cannot be had; MP_ZEROPOINTER for a null image or record; MP_SUCCESS at once for a size below 1. A row value
// that is not a number reads as the element's default; the centre is kept inside the picture.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

// Rays are at most this long (ln of the largest "Länge"), which bounds the samples per pixel.
constexpr int MP_WARP_MAX_LENGTH = 501;

int MP_MT_calcPixelWarp(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, MP_Params* params);

void MP_Worker_WarpPlain(TaskFuncParams t);
void MP_Worker_WarpFull(TaskFuncParams t);

bool MP_RegisterWarpDrivers();
