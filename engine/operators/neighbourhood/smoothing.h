#pragma once

// Smoothing: two bilateral filters on the frame's neighbourhood walk and a plain blur.
//
// ChannelSmooth and ImageSmooth weigh each neighbour by the radial kernel table (about
// exp(-(kx^2 + ky^2) / (2 r^2))) times a range weight looked up by the difference of the neighbour's and the
// centre's 16-bit luminance, so an edge keeps its sides apart. They compute into the engine's scratch block and
// copy it into dst last, so dst may equal src; a cancelled run (abort flag) leaves dst as it was. A pixel whose
// walk samples no neighbour (weight sum 0, only on images narrower than the step grid) keeps its source value.
// GaussSmooth blurs the whole image with four box-blur rounds whose radius follows the shorter image side, so
// a preview and the full image look alike; its workers read only the pixel they write.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with dst untouched when the grey plane, the scratch block, the
// blurred plane, the panorama wrap table, the geometry tables or the blur's own buffer cannot be had;
// MP_ZEROPOINTER (-2) for a null image or record; a width or height below 1 returns MP_SUCCESS at once.
// Progress after every band pass.

#include "driver_frame.h"

// Rows: 0 "Radius" (r and step of the frame) · 1 "Rotanteil" · 2 "Grünanteil" · 3 "Blauanteil" (strength
// per channel, 0 = unchanged, 1 = the weighted mean) · 4 layer method, opacity % · 5 geometry sets.
// OpenCL twin: kernel MP_calcPixelChannelSmooth.
int MP_MT_calcPixelChannelSmooth(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" · 1 "Schärfe" (exponent q = (v x 0.999 + 0.001) x 2 of the luminance differences that
// keep a pixel) · 2 "Maskierung" curve over the centre's luminance (0 = unchanged) · 3 layer method,
// opacity % · 4 geometry sets. OpenCL twin: kernel MP_calcPixelImageSmooth.
int MP_MT_calcPixelImageSmooth(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" (m = MP_GaussSmoothRadius) · 1 layer method, opacity % · 2 geometry sets.
int MP_MT_calcPixelGaussSmooth(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Blur radius of a relative slider (GaussSmooth, GaussAura): trunc(float(v^1.3) x min(width, height) x 0.48)
// with the product in double precision. A slider that gives no finite, positive product (negative, NaN, as a
// preset file may hold) gives 0; a product too large for an int is limited to 2^30 (the blur limits every
// round to the image anyway).
int MP_GaussSmoothRadius(float slider, int width, int height);

// Table worker over 0..65536: MP_DiffWeightTable entries i and -i - 1 = 1 / (i x 1.5259022e-05 + 0.05).
void MP_MT_ChannelSmoothDiffTableSlice(TaskFuncParams t);
// Band workers on MP_NeighbourhoodContext: the plain workers in 16-bit units, the blending workers through
// the frame's output rule (geometry rows 5, 4 and 2).
void MP_MT_ChannelSmoothSlice(TaskFuncParams t);
void MP_MT_ChannelSmoothBlendSlice(TaskFuncParams t);
void MP_MT_ImageSmoothSlice(TaskFuncParams t);
void MP_MT_ImageSmoothBlendSlice(TaskFuncParams t);
void MP_MT_GaussSmoothSlice(TaskFuncParams t);
void MP_MT_GaussSmoothBlendSlice(TaskFuncParams t);

// Tests and benchmarks: the channel smoothing walks each pixel's window alone (its plain form, the same bytes)
// instead of neighbouring pixels side by side. Off by default.
void MP_ChannelSmoothPixelByPixel(bool on);

// Registers MP_calcPixelChannelSmooth, MP_calcPixelImageSmooth and MP_calcPixelGaussSmooth; false for a key
// the dispatch table does not know.
bool MP_RegisterSmoothingDrivers();
