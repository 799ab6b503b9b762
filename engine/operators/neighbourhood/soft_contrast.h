#pragma once

// Soft contrast: each pixel is scaled by comparing its luminance with a heavily blurred half-scale
// luminance guide (an overlay of the two), weighted by a mask curve over luminance.
//
// All five functions take the image from dst and write the result back into dst; src is not read. They
// return MP_SUCCESS, MP_OUTOFMEMORY (-1) or MP_ZEROPOINTER (-2, null dst or record); a width or height
// below 1 returns MP_SUCCESS at once. -1 also when the guide blur fails: dst is written only by the final
// pass, so it is then untouched. The guide is 0..32767 (values outside are clamped before they are stored).
// The colour map (MP_TMcalcColmap into the scratch image) weighs the luminance only when the variant option
// word sets one of the power bits 0x100..0x800; otherwise the record's weights are used. Progress after
// every eighth final band pass.

#include "driver_frame.h"

// Rows: 0 "Stärke" (s = -2v, k = 2v, a = sqrt v) · 1 "Details" (rho = (v + 0.001) 0.25) · 2 "Helligkeit"
// (b = 2 (1 - v); exponent 0.9 b + 0.1 when b <= 1, else b^3) · 3 "Maskierung" · 4 layer method, opacity %
// · 5 geometry sets. Three blur passes. Fills MP_PowTable and MP_CurveTable.
int MP_MT_calcPixelLuminanceContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Glättung" (rho = v / 4) · 1 "Stärke" (s = 8v - 4, k = |s|; the guide is inverted for s < 0)
// · 2 "Maskierung" · 3 layer method, opacity % · 4 geometry sets. Two blur passes. Fills MP_CurveTable.
int MP_MT_calcPixelSoftContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Glättung" (rho = v / 4 + 0.01) · 1 "Details" (d = 2v - 1) · 2 "Maskierung" · 3 layer method,
// opacity % · 4 geometry sets. Two blur passes. Fills MP_CurveTable.
int MP_MT_calcPixelSoftDetail(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The same on working buffers the caller keeps across calls: guide (width x height 16-bit samples, used as
// signed), scratch (RGB48) and blurTemp (at least width x height 16-bit samples); none is freed.
// SoftContrastPrecalc returns -1 for a null guide or scratch (a missing blurTemp fails in the blur when there
// is something to blur); SoftDetailPrecalc for any null buffer, and reports exactly one progress value,
// offset + scale, after its pass, on success and on failure alike.
int MP_MT_calcPixelSoftContrastPrecalc(int width, int height, unsigned short* src, unsigned short* dst,
                                       int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                       unsigned short* guide, unsigned short* scratch, unsigned short* blurTemp);
int MP_MT_calcPixelSoftDetailPrecalc(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                     unsigned short* guide, unsigned short* scratch, unsigned short* blurTemp);

// The guide blur radius 2 trunc(max(width, height) rho 0.5): always even, 0 for a size below 1.
int MP_SoftGuideBlurRadius(int width, int height, float rho);

// Slice workers (rows [start, end) of the neighbourhood module's context).
void MP_MT_SoftGuideSlice(TaskFuncParams t);
void MP_MT_SoftDetailGuideSlice(TaskFuncParams t);
void MP_MT_LuminanceContrastSlice(TaskFuncParams t);
void MP_MT_LuminanceContrastBlendSlice(TaskFuncParams t);
void MP_MT_SoftContrastSlice(TaskFuncParams t);
void MP_MT_SoftContrastBlendSlice(TaskFuncParams t);
void MP_MT_SoftDetailSlice(TaskFuncParams t);
void MP_MT_SoftDetailBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelLuminanceContrast, MP_calcPixelSoftContrast and MP_calcPixelSoftDetail; false for
// a key the dispatch table does not know. Called by MP_RegisterToneDrivers.
bool MP_RegisterSoftContrastDrivers();
