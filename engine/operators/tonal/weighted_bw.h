#pragma once

// Weighted black and white point, and the tonal blend step every later tonal operator ends with.
//
// The driver counts every channel value of the image in a 65,536-bin histogram, takes as black the
// highest level whose cumulative fraction does not exceed t = clamp(s^2 * 0.25 + 0.00005, 0, 1) and as
// white the first level above which less than t / 4 lies, stores them in the record's lummin and lummax
// (also when the run fails later) and stretches the image between them.
//
// Rows: 0 "Spreizung" s 0..1 · 1 layer method, opacity % · 2 geometry sets. Images are RGB48 without
// padding; source and destination may be the same image (the histogram is complete before anything is
// written). Progress: offset + scale * 0.5 after the thresholds and offset + scale * 1.0 at the end, on
// the span MP_UI_CalcKernelCPU stored. Results: MP_SUCCESS; MP_OUTOFMEMORY when the histogram store or
// the processed image cannot be allocated (nothing written); the stretch driver's failure code
// unchanged; MP_ZEROPOINTER for a null image or record. Runs on the CPU only.

#include "mp_tasks.h"

// Key MP_calcPixelWeighedBW: full stretch (MP_MT_calcPixelbwpoint).
int MP_MT_calcPixelWeighedBW(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
// Key MP_calcPixelHalfWeighedBW: half-strength stretch (MP_MT_calcPixelHalfWeighedbwpoint).
int MP_MT_calcPixelHalfWeighedBW(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The tonal blend step: mixes the processed image `processed` (P) onto the operator's source (O) into
// `dst` (D), through the layer method and opacity of row geometryRow - 1 and the geometry sets of
// `geometryRow`, which it prepares first on the caller's record (preparing a row twice is harmless).
// Not needed (no geometry, method not above 0, opacity not below 100 %): P is copied to D. Otherwise
// row passes of MP_MT_TonalBlendSlice, or of MP_MT_OpacityMixSlice when `opacityMix` is set and only
// the opacity is left (WeighedBW and HalfWeighedBW pass true, every other operator false). No progress.
// RGB48 images of width x height; D may be O or P. Returns MP_SUCCESS, MP_ZEROPOINTER for a null
// pointer or a geometry row outside 1..MP_MAX_PARAMETER - 1, or the preparation's MP_OUTOFMEMORY
// (nothing written).
int MP_MT_TonalBlendStep(int width, int height, const unsigned short* source, const unsigned short* processed,
                         unsigned short* dst, int geometryRow, MP_Params* params, bool opacityMix);

// Workers (MP_TonalCtx): the histogram of rows [start, end) into slot `index` (cleared first), and the
// two blend workers on rows [start, end).
void MP_MT_ChannelHistogramSlice(TaskFuncParams block);
void MP_MT_TonalBlendSlice(TaskFuncParams block);
void MP_MT_OpacityMixSlice(TaskFuncParams block);
