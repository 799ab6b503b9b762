#pragma once

// Image bloom: replaces each pixel by a glow built from the mean luminance around it, tinted against a colour
// temperature, squared and mixed in by a strength, and weighted by a gradation curve of the pixel's own
// luminance. It computes into the engine's scratch block and copies that into dst last, so dst may equal src
// and a cancelled run leaves dst as it was. Where a small image's walk samples no neighbour, the pixel's own
// luminance stands in for the mean.
//
// Neon light: darkens the image by a power curve and adds a chosen colour wherever a blurred mask of the pixels
// of that hue is set, so areas of that colour glow into their surroundings.
//
// It writes dst directly; each final worker reads only the pixel it writes and the mask plane, so dst may
// equal src. Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with dst untouched when the scratch block, the geometry
// tables or the mask blur cannot be had (an unblurred mask would be a wrong image); MP_ZEROPOINTER (-2) for a
// null image or record; a width or height below 1 returns MP_SUCCESS at once.

#include "driver_frame.h"

// Rows: 0 "Radius" (r and step of the frame) · 1 "Stärke" (a = 0.5v) · 2 "Temperatur" (T = 15500v + 1000 K)
// · 3 "Maskierung" curve over the pixel's luminance · 4 layer method, opacity % · 5 geometry sets. The colour
// map weighs the luminance only when the variant option word sets a power bit (0x100..0x800). Results:
// MP_SUCCESS; MP_OUTOFMEMORY (-1) with dst untouched when the scratch block, the colour map or the geometry
// tables cannot be had; MP_ZEROPOINTER (-2) for a null image or record; a size below 1 returns MP_SUCCESS.
// Progress after every pass.
int MP_MT_calcPixelImageBloom(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
// Band workers into the scratch image (imagePixels), geometry row 5 in the blending one.
void MP_MT_ImageBloomSlice(TaskFuncParams t);
void MP_MT_ImageBloomBlendSlice(TaskFuncParams t);
// On, each pixel walks its window on its own as before the lanes (the reference form of the comparisons and
// benchmarks); off, the default, 4 or 8 interior pixels walk side by side. Both give the same bytes.
void MP_ImageBloomPixelByPixel(bool on);

// Rows: 0 "Stärke" (g = 5v) · 1 "Weichheit" (s = 0.1v + 0.025) · 2 "Abdunkeln" (e = 1 + 10v^2) · 3 colour
// "Farbton" (p[3][2..4]) · 4 layer method, opacity % · 5 geometry sets. Slider values outside 0..1 are clamped.
// The mask blur radius R = max(max(w, h) s 0.48 - 1, 2) follows from the image size, in two passes; in
// panorama mode it wraps. Progress after final passes 0, 8, 16, ...
int MP_MT_calcPixelNeonLight(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);

// Rows [start, end): the colour-match mask (0..32767) of sourcePixels into maskBuffer.
void MP_MT_NeonLightMaskSlice(TaskFuncParams t);
// Band workers (geometry row 5 in the blending one): dst from sourcePixels and the blurred mask.
void MP_MT_NeonLightSlice(TaskFuncParams t);
void MP_MT_NeonLightBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelImageBloom and MP_calcPixelNeonLight; false for a key the dispatch table does not know.
bool MP_RegisterBloomNeonDrivers();
