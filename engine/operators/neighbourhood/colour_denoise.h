#pragma once

// Colour-cloud and banding denoise: one driver, two pixel rules. Each pixel is replaced by an edge-preserving
// local mean colour where its neighbourhood is flat and kept where the neighbourhood carries detail (the mean
// absolute luminance difference through a detail curve); the colour-cloud form then restores the pixel's own
// luminance, so only colour is smoothed. Weighted by the mask curve of row 2, layer method in row 3, geometry
// sets in row 4.
//
// Both compute into the scratch buffer (width x height x dstBytesPerPixel) and copy it into dst after the
// last pass, unless the run was cancelled: in place allowed. Results: MP_SUCCESS, MP_OUTOFMEMORY (-1) when
// the scratch buffer or the luminance plane cannot be had (dst untouched), MP_ZEROPOINTER (-2) for a null
// image or record; a width or height below 1 returns MP_SUCCESS at once. The strength row is clamped to
// 0..1 where it is read. A pixel whose walk sampled nothing keeps its source value. Progress after every
// band pass. OpenCL twins: the kernels of the same keys in MP_calc.cl.

#include "driver_frame.h"

// Rows: 0 "Radius" (r and step of the frame) · 1 "Stärke" (s) · 2 "Maskierung" · 3 layer method, opacity %
// · 4 geometry sets. Detail curve ((i / 65535)^(0.05 + 1.95 s))^2.
int MP_MT_calcPixelColorClouds(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" (hidden, normally 1.0) · 1 "Intensität" (s) · 2 "Maskierung" · 3 layer method,
// opacity % · 4 geometry sets. Detail curve (i / 65535)^(0.05 + 1.45 s); no luminance restore.
int MP_MT_calcPixelDeNoiseBanding(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table workers over 0..65536: MP_CurveTable (row 2), MP_AuxTable (range weights 1 / (i / 65535 + 0.01))
// and MP_PowTable (the detail curve of the context's strength).
void MP_MT_ColorCloudsTableSlice(TaskFuncParams t);
void MP_MT_DeNoiseBandingTableSlice(TaskFuncParams t);
// Band workers: plain in 16-bit units, blending in 0..1 units (neighbourhood module context).
void MP_MT_ColorCloudsSlice(TaskFuncParams t);
void MP_MT_ColorCloudsBlendSlice(TaskFuncParams t);
void MP_MT_DeNoiseBandingSlice(TaskFuncParams t);
void MP_MT_DeNoiseBandingBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelColorClouds and MP_calcPixelDeNoiseBanding; false for a key the dispatch table does
// not know.
bool MP_RegisterColourDenoiseDrivers();
