#pragma once

// Gap-fill, variance and iterative denoise. Gap fill replaces pixels whose 3 x 3 neighbourhood deviates
// moderately in luminance by a median/mean mix, in passes with a falling threshold; variance is an
// edge-preserving weighted mean over a Gaussian window; iterative runs variance and then min-max steps of
// falling strength. Each computes into buffers of its own and writes dst at the end, so dst may equal src;
// src is never written. Width or height below 1 returns MP_SUCCESS with nothing allocated or written. A run
// cancelled through the abort flag leaves dst as it was and returns MP_SUCCESS.

#include "detail_tables.h"

// Threshold T, softening S and lower bound B of gap fill's pass i of n: T = t (n - i) / n, S = s (n - i) / n,
// B = min(0.25 T, 0.02).
struct MP_GapfillPass {
    float threshold;
    float softening;
    float lowerBound;
};
MP_GapfillPass MP_GapfillPassAt(float t, float s, int n, int i);
// Gap fill's pass count from "Iterationen": trunc(p x 9 + 0.1) + 1, limited to 1..10.
int MP_GapfillPassCount(float p);
// Iterative's step count from "Iterationen": max(1, trunc(p x 9 + 1)), limited to 10.
int MP_IterativeStepCount(float p);
// Variance's window radius: max(1, trunc(p x 50 x previewscalingfactor x unit_kernel_multiplier)), at
// most 500 (a product that is not finite gives 1).
int MP_VarianceRadius(const MP_Params* params);

// Rows: 0 "Grenzwert" t · 1 "Iterationen" · 2 "Glätten" s · 3 "Maskierung" curve · 4 layer method, opacity %
// · 5 geometry sets. Buffers: the scratch block and a second image of its own. Progress after every pass.
int MP_MT_calcPixelDeNoiseGapfill(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" · 1 "Schärfe" · 2 "Maskierung" curve · 3 layer method, opacity % · 4 geometry sets.
// Buffers: its luminance plane and the scratch block. Rebuilds the radial kernel table, MP_CurveTable,
// MP_DiffPowTable and MP_DiffWeightTable. Progress after every round.
int MP_MT_calcPixelDeNoiseVariance(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" · 1 "Iterationen" · 2 "Schärfe" · 3 "Maskierung" curve · 4 layer method, opacity %
// · 5 geometry sets. One work buffer of 14 bytes per pixel. The variance step reports in the first half of
// the progress span, the min-max steps in the second.
int MP_MT_calcPixelDeNoiseIterative(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Row workers. Gap fill: one pass from sourcePixels to imagePixels with the context's threshold and
// softening (geometry gate with or without, panorama wrap with or without).
void MP_MT_DeNoiseGapfillSlice(TaskFuncParams t);
void MP_MT_DeNoiseGapfillGeometrySlice(TaskFuncParams t);
void MP_MT_DeNoiseGapfillPanoramaSlice(TaskFuncParams t);
void MP_MT_DeNoiseGapfillGeometryPanoramaSlice(TaskFuncParams t);
// Variance: from sourcePixels and the plane (maskBuffer) into imagePixels; the blend form with geometry row 4.
void MP_MT_DeNoiseVarianceSlice(TaskFuncParams t);
void MP_MT_DeNoiseVarianceBlendSlice(TaskFuncParams t);
// One min-max step of the iterative operator (the context's mmStrength), plain, from sourcePixels and the
// plane into imagePixels; the ratio is 0.111111 x sum / (Lc + 0.001).
void MP_MT_DeNoiseIterSlice(TaskFuncParams t);
// Blend pass of gap fill and iterative: sourcePixels as base, processedPixels as effect, geometry row 5.
void MP_MT_DeNoiseBlendSlice(TaskFuncParams t);

bool MP_RegisterClassicDeNoiseDrivers();
