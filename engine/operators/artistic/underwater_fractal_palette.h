#pragma once

// Three operators that tint or replace the picture pixel by pixel or block by block:
//
// "Unter Wasser" (MP_calcPixelUnderWater): red, then green, then blue fade with the depth E = y / H x 0.2 + d0,
// deeper towards the bottom. Rows: 0 "Wassertiefe" (d0) · 1 layer method, opacity % · 2 geometry sets.
// Integer factors in 14-bit fixed point, once per row. Progress after passes 0, 8, 16, ...
//
// "Mandelbrot" (MP_calcPixelMandelbrot): the set painted by escape time over the picture area. Rows:
// 0 "Iterationen" (N = trunc(v x 9984 + 16), 16 .. 10000) · 1 "Zoom" (Z = (v x 9900 + 100) / 100, at least 1)
// · 2 "FarbOffset" (O = 2 v) · 3 "Position" (centre cx = 3.3 x - 2.3, cy = 2.6 y - 1.3) · 4 "Farbton" (tint)
// · 5 layer method, opacity % · 6 geometry sets. The window is 3.3 / Z by 2.6 / Z whatever the picture's
// aspect. Progress after every pass; the passes' bands are cut into short chunks because rows inside the
// set cost up to N iterations per pixel. Engine initialisation renders its 250 x 250 sample image with it.
//
// "C64 Farben" (MP_calcPixelC64): blocks 2s wide and s high (s = trunc(float(9 v + 1) + 0.05), at least 1),
// each filled with the palette colour nearest to its mean. Rows: 0 "Raster" · 1 layer method, opacity % ·
// 2 geometry sets. Runs on the driver's thread, stops at the next block row when the abort flag is set, and
// reports after block rows that end on a multiple of 1024.
//
// All three: the driver call of the frame (dst may be src); MP_ZEROPOINTER for a null image or record,
// MP_SUCCESS at once for a width or height below 1; MP_OUTOFMEMORY when the geometry sets cannot be prepared.
// A slider value that is not finite is read as its element's default.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"

int MP_MT_calcPixelUnderWater(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelMandelbrot(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelC64(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, MP_Params* params);

// Row workers on MP_ArtisticCtx; the full ones with geometry rows 2 (under water) and 6 (fractal).
void MP_Worker_UnderWaterPlain(TaskFuncParams t);
void MP_Worker_UnderWaterFull(TaskFuncParams t);
void MP_Worker_MandelbrotPlain(TaskFuncParams t);
void MP_Worker_MandelbrotFull(TaskFuncParams t);

// The iteration of one point c = (cr, ci) in single precision, at most `limit` steps: escaped with the count
// i of finished iterations when zr^2 + zi^2 >= 4 before step i + 1; inside (escaped false) when the cycle test
// meets the saved point (iterations = i of that step) or after `limit` steps.
struct MP_FractalPoint {
    bool escaped;
    int iterations;
};
MP_FractalPoint MP_FractalIterate(float cr, float ci, int limit);

// The 16 palette colours as the operator holds them: c x 256 x float(1 / 65535), per channel.
const float (&MP_C64Palette())[16][3];
// Index of the palette colour nearest to the 8-bit colour (r, g, b); a tie keeps the lower index.
int MP_C64Nearest(int r, int g, int b);

// Registers the three keys; false for a key the dispatch table lacks.
bool MP_RegisterUnderWaterFractalPaletteDrivers();
