#pragma once

// Soft contour, intense glow and border light: like soft contrast, each pixel is scaled against a heavily
// blurred guide plane through an overlay gain, but the guide is built from something other than the
// luminance:
//  - soft contour: whether a pixel is brighter or darker than the mean of its 7 x 7 neighbourhood (clipped
//    at the borders), which darkens or lightens softly along contours;
//  - intense glow: each channel's own half-scale value, one guide per channel;
//  - border light: a flat plane whose four borders carry four brightnesses, blurred into light falling in
//    from the image borders.
//
// All three take the image from dst and write the result back into dst; src is not read (it may be null).
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with dst untouched when the guide buffer, the geometry tables or
// the guide blur fail (an unblurred guide would be a wrong image); MP_ZEROPOINTER (-2) for a null dst or
// record; a width or height below 1 returns MP_SUCCESS at once. Slider values outside 0..1 are clamped.
// Every curve index is limited to 0..65535. Progress after final passes 0, 8, 16, ...

#include "driver_frame.h"

// Rows: 0 "Glättung" (rho = 0.05v + 0.05) · 1 "Stärke" (s = 6v - 3, k = |s|) · 2 "Maskierung" · 3 layer
// method, opacity % · 4 geometry sets. The guide blur wraps in panorama mode. Fills MP_CurveTable.
int MP_MT_calcPixelSoftContour(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Glättung" (rho = 0.025v + 0.005) · 1 "Leuchten" (s = 2v, k = |s|) · 2 "Maskierung" · 3 layer
// method, opacity % · 4 geometry sets. The guide blur wraps in panorama mode. Fills MP_CurveTable.
int MP_MT_calcPixelSoftRGBContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Glättung" (rho = 0.25v + 0.05) · 1 "Stärke" (s = 8v - 4, k = |s|) · 2..5 "Links", "Rechts",
// "Oben", "Unten" (border value 1 - v) · 6 "Maskierung" · 7 layer method, opacity % · 8 geometry sets. The
// guide comes from the engine's scratch block; its blur is always clamped. Fills MP_CurveTable.
int MP_MT_calcPixelSoftBorderlight(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Slice workers (rows [start, end) of the neighbourhood module's context; the guide in maskBuffer).
void MP_MT_SoftContourGuideSlice(TaskFuncParams t);
void MP_MT_SoftContourSlice(TaskFuncParams t);
void MP_MT_SoftContourBlendSlice(TaskFuncParams t);
void MP_MT_SoftRGBGuideSlice(TaskFuncParams t);
void MP_MT_SoftRGBContrastSlice(TaskFuncParams t);
void MP_MT_SoftRGBContrastBlendSlice(TaskFuncParams t);
void MP_MT_BorderGuideSlice(TaskFuncParams t);
void MP_MT_SoftBorderlightSlice(TaskFuncParams t);
void MP_MT_SoftBorderlightBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelSoftContour, MP_calcPixelSoftRGBContrast and MP_calcPixelSoftBorderlight; false for
// a key the dispatch table does not know.
bool MP_RegisterSoftGlowDrivers();
