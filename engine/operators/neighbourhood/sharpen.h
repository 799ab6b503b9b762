#pragma once

// Sharpening by the luminance range and slope around a pixel.
//
// Min/max sharpening stretches each pixel's luminance between the darkest and brightest luminance of its
// 3 x 3 window (rows clamped at the top and bottom, columns wrapped in panorama mode, clamped otherwise)
// and scales its colour by the resulting factor. The gradient operators blend the image with a local
// contrast version of itself, weighted per pixel by a contour plane from the local luminance slope.
//
// All four read their neighbourhoods from planes made before the final passes and write each pixel from its
// own source pixel, so dst may equal src. Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) when a plane cannot be
// had or a called operator fails, dst then untouched; MP_ZEROPOINTER (-2) for a null image or record. A
// width or height below 1 returns MP_SUCCESS at once and writes nothing.

#include "driver_frame.h"

// Rows: 0 "Stärke" a (0 = unchanged) · 1 "Maskierung" curve over luminance · 2 layer method, opacity % ·
// 3 geometry sets. Luminance plane in the engine's scratch buffer. Progress after every eighth pass.
int MP_MT_calcPixelSharpen(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);
// Rows (set by the chain): 0 strength B · 1 limit pull A = trunc(p[1][0] x 16384), limited to 0..16384 ·
// 2 geometry sets. Works in 16-bit units. Progress after every eighth pass.
int MP_MT_calcPixelSubSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Radius" slope radius k = trunc(v x 50 x psf x ukm), 1..500 · 1 "Konturen" contour exponent ·
// 2 "Stärke" blend strength · 3 "Qualität" (not read) · 4 "Maskierung" curve, handed to the local contrast
// run · 5 layer method, opacity % · 6 geometry sets. The record is prepared for the local contrast run and
// restored afterwards (also when that run fails); only geometry row 6's tables are new. Progress: the contour
// passes in the first half of the stored span, the local contrast run in the second; the stored scale stays
// halved and the offset advanced when the driver returns.
int MP_MT_calcPixelGradientHDSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// The same rows: the contour is high in flat areas and the local contrast runs at its lowest strength.
int MP_MT_calcPixelGradientSoften(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Contour exponents of the "Konturen" slider v: float(((1 - v) 0.75)^2) x 4 + 0.001 for the sharpening,
// float((v 0.75)^2) x 4 + 0.001 for the softening.
float MP_GradientSharpenExponent(float v);
float MP_GradientSoftenExponent(float v);

// Band workers (rows [start, end), MP_NeighbourhoodContext).
void MP_MT_SharpenSlice(TaskFuncParams t);
void MP_MT_SharpenBlendSlice(TaskFuncParams t);
void MP_MT_SubSharpenSlice(TaskFuncParams t);
void MP_MT_SubSharpenMaskedSlice(TaskFuncParams t);
// GradientSoften's contour plane: the slope sums of MP_GradientSlopeSums, Sx x 5 / Ax and Sy x 5 / Ay,
// g = |Sy| + |Sx| at most 1, value = trunc(MP_OperatorLUT[trunc(65535 float(1 - g))] x 65535).
void MP_MT_GradientSoftenContourSlice(TaskFuncParams t);
void MP_MT_GradientBlendSlice(TaskFuncParams t);
void MP_MT_GradientBlendLayerSlice(TaskFuncParams t);

// Registers Sharpen, SubSharpen, GradientHDSharpen and GradientSoften; false for a key the dispatch table
// does not know.
bool MP_RegisterSharpenDrivers();
