#pragma once

// Three operators that quantise or turn colours per pixel:
//
// "Posterize" (MP_calcPixelPosterize): every channel times the factor of MP_OperatorLUT at the pixel's
// 14-bit luminance, which quantises the luminance into steps of s and keeps the hue. Rows: 0 "Abstufungen"
// (s = (0.3 - 0.3 v) x 0.99 + 0.005) · 1 layer method, opacity % · 2 geometry sets. Progress after passes
// 0, 4, 8, ...
//
// "Pop-Art" (MP_calcPixelPopart): t x t copies of the picture, each with its own hue turn, quantised like
// Posterize. Rows: 0 "Anzahl" (t = trunc(9.01 v + 1), 1 .. 10) · 1 "Farbton" (hr = (v - 0.5) x 360) ·
// 2 "Sättigung" (ss = 2 v - 1) · 3 "Farbabstand" (cd = 10 v + 1) · 4 "Abstufungen" (s = (0.5 - 0.5 v) x 0.99
// + 0.005) · 5 layer method, opacity % · 6 geometry sets. Copy q = cx + t cy turns by hr + (q cd 0.8 / t^2 -
// 0.4) x 360 degrees.
//
// "Psychedelic" (MP_calcPixelPsycho): the hue turns with the luminance l by 360 (l - 0.5) cd + hr, mixed with
// the source by the curve of row 3 at l. Rows: 0 "Farbton" · 1 "Sättigung" · 2 "Farbabstand" (cd = 10 v) ·
// 3 "Maskierung" · 4 layer method, opacity % · 5 geometry sets.
//
// All three: the driver call of the frame (dst may be src; Pop-Art and Psychedelic compute into the scratch
// block and copy it at the end, skipped after a cancel); MP_ZEROPOINTER for a null image or record,
// MP_SUCCESS at once for a width or height below 1, MP_OUTOFMEMORY (nothing written) when the scratch block
// or the geometry sets cannot be had. A slider value that is not finite is read as its element's default;
// the step sliders are held to 0..1 so the step never reaches 0. Progress after passes 0, 8, 16, ...
// (Posterize every fourth).

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"
#include "layer_methods.h"

int MP_MT_calcPixelPosterize(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelPopart(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelPsycho(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);

// Table worker: entries [start, end) of MP_OperatorLUT with the quantisation factor of the context's step s
// (posterStep): entry 0 is 0, entry i is ((v - fmod(v, s)) / v) x 0.99 + 0.005 with v = i / 65535.
void MP_Worker_BuildPosterizeTable(TaskFuncParams t);

// The colour step of Pop-Art and Psychedelic on a colour of 0..1 channels: to hue, saturation and value, the
// hue turned by dh degrees (brought into [0, 360) by whole turns), the saturation shifted by ds and held to
// 0.001..1, and back. The chroma is at least 0.001, so a grey keeps a small saturation and takes the turned
// hue when ds raises it; black stays black. The sector is found with the single-precision reciprocal of 60, so
// a hue a few steps below 360 lands on sector 6, which (as any sector outside 0..5) leaves the colour as it was.
MP_Color3f MP_HsvShift(MP_Color3f colour, float dh, float ds);

// Row workers.
void MP_Worker_PosterizePlain(TaskFuncParams t);
void MP_Worker_PosterizeFull(TaskFuncParams t);
void MP_Worker_PopartPlain(TaskFuncParams t);
void MP_Worker_PopartFull(TaskFuncParams t);
void MP_Worker_PsychoPlain(TaskFuncParams t);
void MP_Worker_PsychoFull(TaskFuncParams t);

// Registers the three keys; false for a key the dispatch table lacks.
bool MP_RegisterPosterizePopartPsychoDrivers();
