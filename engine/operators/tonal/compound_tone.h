#pragma once

// Compound tone operators: brightness tools made by chaining other operators' CPU drivers on a private
// copy of the caller's record, ending with the tonal blend step (MP_MT_TonalBlendStep).
//
// Shared by the five drivers: RGB48 images without padding, source and destination may be the same image;
// a width or height of 0 or less returns MP_SUCCESS with nothing allocated; a null image or record
// MP_ZEROPOINTER. Every stage's result is checked: a failing stage (or the mask blur) makes the operator
// free what it allocated and return that stage's code with the destination untouched. A failed allocation
// of the operator's own scratch returns MP_OUTOFMEMORY before any stage ran (no progress). The caller's
// record changes only in the geometry bookkeeping of the operator's geometry row, except for
// HistogramEqualize, which writes its curve into row 0. All run on the CPU only.

#include "mp_tasks.h"

// Key MP_calcPixelReduceFog. Rows: 0 "Stärke" s · 1 layer method, opacity % · 2 geometry sets.
// WeighedBW (spread s / 4 at opacity sqrt(s)), LightShadow, and for s >= 0.001 LocalContrast with its own
// kernel widths. The progress scale is divided by 3 and the offset advanced after each of the three stages
// (also when LocalContrast is skipped); the stored span is left that way.
int MP_MT_calcPixelReduceFog(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);

// Key MP_calcPixelFlattenLuminance. Rows: 0 "Stärke" s · 1 "Glättung" g · 2 "Helligkeit" b · 3 colour
// "Basisfarbe" (p[3][2..4]) · 4 layer method, opacity % · 5 geometry sets. ColorIntensity and SoftDetail
// into the processed image, then the flatness analysis, the mask blur, the weight table and the merge.
// The progress scale is halved and the offset advanced after each of the two stages.
int MP_MT_calcPixelFlattenLuminance(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Key MP_calcPixelHistogramEqualize. Rows: 0 "Stärke" s (overwritten by the curve) · 1 layer method,
// opacity % · 2 geometry sets. Writes a six-point curve bent towards the cumulative luminance distribution
// into row 0 of the caller's record and runs GradationLagrange from src to dst with that record. Returns
// the gradation driver's result, or MP_OUTOFMEMORY when its histogram cannot be allocated.
int MP_MT_calcPixelHistogramEqualize(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Key MP_calcPixelDynamicLuminance. Rows: 0 "Intensität" · 1 "Kompression" · 2 layer method, opacity % ·
// 3 geometry sets. GradationLagrange with the curve below, then WeighedBW (spread 0) on a fresh copy.
int MP_MT_calcPixelDynamicLuminance(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Key MP_calcPixelDoubleDynamicLuminance: the same rows; the curve twice, then WeighedBW (spread 0). The
// blend decision is taken from row 3 before the stages, and row 3 is prepared again before the blend.
int MP_MT_calcPixelDoubleDynamicLuminance(int width, int height, unsigned short* src, unsigned short* dst,
                                          int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The six-point brightness curve of the two dynamic-brightness operators for slider positions
// intensity and compression (0..1), as a spline row: x at even, y at odd entries of points[0..11].
void MP_calcDynamicLuminanceCurve(float intensity, float compression, float points[12]);

// The flatten weight table: 65,536 14-bit weights over grey levels, rebuilt by every FlattenLuminance run
// and only read during its merge passes. Entry i = trunc(clamp(sqrt(1 - min(|q - i / 65535|, d) / d), 0, 1)
// * 16383 * strength) with d = 0.15 * smoothing + 0.1.
extern int MP_FlattenWeightTable[65536];
void MP_calcFlattenWeightTable(float baseGrey, float strength, float smoothing);

// Workers (MP_TonalCtx): grey and mask planes of rows [start, end) from the source's 7 x 7 windows, and
// the merge of source and processed image, in place in the processed image.
void MP_MT_FlattenAnalysisSlice(TaskFuncParams block);
void MP_MT_FlattenMergeSlice(TaskFuncParams block);
