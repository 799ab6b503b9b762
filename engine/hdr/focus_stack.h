#pragma once

// Focus-stacking weights: a local sharpness measure averaged over a window, scaled by the frame's weight
// (omega = (2 p[2][0])^3) and reduced by a threshold from p[3][0] that shrinks with the image's megapixels;
// x clamped to 0..1 and stored as the fusion weights are (fusion_module.h). Driver signature and results as
// in fusion_weights.h. The windows step by one pixel: rows max(-k, -y)..min(k, H - 1 - y), columns
// max(-lx[ky], -x)..min(lx[ky], W - 1 - x).

#include "mp_tasks.h"

struct MP_Params;

// value / m^power with m = width x height / 1,000,000 when m > 1; value otherwise.
float MP_ScaleThresholdByMegapixels(float value, float power, int width, int height);

// Sharpness modes of the common and pyramid routines.
enum MP_FocusMode { MP_FocusMce = 0, MP_FocusMse = 1, MP_FocusVar = 2, MP_FocusRgb = 3 };

// The window mean of the mode's measure, minus the mode's threshold (p[3][0] x 0.5 x 0.14 / 0.27 / 0.4 / 0.72,
// scaled with power 0.08). Scratch W x H x 16 bytes; -1 when it cannot be had.
int MP_HDRFocusStack(int mode, int width, int height, unsigned short* source, unsigned short* destination, int, int,
                     MP_Params* params);
// The same weight at scales 1, 0.5 and 0.25 (each level map resampled to full size), averaged in integers.
// A level that rounds to no pixels counts with the full-size map in its place. Blocks: the scratch block
// (W x H x 8), a work block (W x H x 8) and an integer plane (W x H); -1 when one cannot be had.
int MP_HDRFocusStackPyramid(int mode, int width, int height, unsigned short* source, unsigned short* destination,
                            int, int, MP_Params* params);

// Block width b = max(4, trunc(0.33 k / kernel exponent)) of the running sums, kept for the run (16 before
// the first). A kernel exponent of 0 or below, or one that is not finite, gives 4.
int MP_FocusBlockWidth();
int MP_FocusBlockWidthFor(int k, float kernelExponent);

// Test hook: mode and routine (0 common, 1 pyramid) of the last mode run, -1 before the first.
int MP_FocusLastMode();
int MP_FocusLastRoutine();

int MP_MT_calcPixelHDRfocusstacklin(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstacklum(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackmce(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackmse(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackvar(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackrgb(int width, int height, unsigned short* source, unsigned short* destination, int,
                                    int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackpyramidmce(int width, int height, unsigned short* source,
                                           unsigned short* destination, int, int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackpyramidmse(int width, int height, unsigned short* source,
                                           unsigned short* destination, int, int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackpyramidvar(int width, int height, unsigned short* source,
                                           unsigned short* destination, int, int, MP_Params* params);
int MP_MT_calcPixelHDRfocusstackpyramidrgb(int width, int height, unsigned short* source,
                                           unsigned short* destination, int, int, MP_Params* params);

// Puts the ten drivers into their dispatch slots; false when a key is not in the dispatch table.
bool MP_RegisterFocusStackDrivers();

void MP_MT_HDRFocusWindowSlice(TaskFuncParams t);
void MP_MT_HDRFocusAccumulateSlice(TaskFuncParams t);
void MP_MT_HDRFocusAverageSlice(TaskFuncParams t);
