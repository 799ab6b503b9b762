#pragma once

// Three operators that build an effect image of their own and then lay it over the source:
//
// "Kaleidoskop" (MP_calcPixelKaleidoskop): N - 1 rotation passes, each keeping per channel the larger of a
// pixel and its partner one sector back, so bright parts spread into a rosette of N sectors; then the
// weighted black/white stretch in the slot of MP_calcPixelWeighedBW. Rows: 0 "Ecken" (N = trunc(13 v + 3.051),
// 3 .. 16) · 1 "Twist" (rate (0.5 - v) x 0.0007 / preview scale) · 2 "Zoom" (Z = 1 + v^1.8) · 3 "Kontrast"
// (k = 0.99 v + 0.01) · 4 "Zentrum" · 5 layer method, opacity % · 6 geometry sets. Two RGB48 images of its
// own; MP_NODRIVER before anything is allocated when the stretch's slot is empty; the stretch's failure code
// unchanged. Progress (w + 1) x 0.8 / N after rotation pass w, the stretch's own reports inside the share up
// to 0.9, then 0.9 and 1.
//
// "Abstrakte Malerei" (MP_calcPixelPointilize): n passes (trunc(single(ps^2) x 49 v + 1), 1 .. 50) in which
// every interior pixel takes the colour of its brightest neighbour on a guide plane built once and blurred.
// Rows: 0 "Pinsel" · 1 "Glättung" (s = trunc(v^0.9 x 0.98 x 256), the own pixel's share) · 2 layer method,
// opacity % · 3 geometry sets. Two RGB48 images and one plane of its own; the blur's failure code unchanged.
// Progress (i + 1) x 0.9 / n after passes i = 0, 8, 16, ..., then 1.
//
// "Würfel" (MP_calcPixelCubify): shaded cube sprites from texture slot 3 ("2d_cubes.dat", 6 bytes per texel,
// the sprite of size C in rows 64 (C - 1) ..), each filled with the mean colour beneath it, mixed with the
// source by the curve of row 3 over the luminance. Rows: 0 "Größe" (C = trunc(7 v + 1), 1 .. 8) ·
// 1 "Transparenz" · 2 "Rand" (b = trunc(8 v + 0.05), 0 .. 8) · 3 "Maskierung" · 4 layer method, opacity % ·
// 5 geometry sets. MP_OUTOFMEMORY (-1) with nothing written when slot 3 cannot hold a sprite of the run
// (missing, not 6 bytes per texel, narrower than 2D or shorter than 64 C) or the scratch block is missing.
// The sprites are drawn on the driver's thread; a cancel stops at the next cell row.
//
// All three: the driver call of the frame (dst may be src; dst is written only in the last step, so a failure
// or a cancel leaves it as it was); MP_ZEROPOINTER for a null image or record, MP_SUCCESS at once for a width
// or height below 1. A slider value that is not finite is read as its element's default.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelKaleidoskop(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelPointilize(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelCubify(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);

// ---- Kaleidoscope ----------------------------------------------------------------------------------------

// The sector count of an "Ecken" value: trunc(13 v + 3.05 + 0.001) kept within 3..16 (not finite: 0.25).
int MP_KaleidoscopeSectors(float v);

// Where the rotation worker samples for pixel (x, y), with the context's centre, angle offset, twist and zoom:
// the pixel's distance d pulled to 0.9995 d / Z, its angle turned by the angle offset and the twist of that
// distance, looked up in the sine table of MP_OperatorLUT (filled by MP_Worker_BuildSineTableStep).
void MP_KaleidoscopeSamplePoint(const MP_ArtisticContext& c, int x, int y, float* sx, float* sy);

// The rotation stage alone: reads rows 0, 1, 2 and 4 and the preview scale, fills the sine table and runs the
// N - 1 passes from src through the images a and b (width x height RGB48 each; pass 0 src -> b, odd passes
// b -> a, even passes a -> b), reporting progress after each. Returns the image of the last pass (a or b).
const unsigned short* MP_KaleidoscopeRotations(int width, int height, const unsigned short* src, unsigned short* a,
                                               unsigned short* b, MP_Params* params);

// Row worker: rows of passTarget from passSource, per channel max(sample, own pixel).
void MP_Worker_KaleidoscopeRotate(TaskFuncParams t);

// ---- Abstract painting -------------------------------------------------------------------------------------

// Pass count of a "Pinsel" value at a preview scale: trunc(single(ps^2) x 49 v + 1) within 1..50.
int MP_PointilizePasses(float v, float previewScale);

// Row workers: the guide plane (maskBuffer) from sourcePixels, ((wr R + wg G + wb B) >> 15) + ((max - min)
// >> 1) with 14-bit weights; and one painting pass passSource -> passTarget over guidePlane.
void MP_Worker_PointilizePlane(TaskFuncParams t);
void MP_Worker_PointilizePaint(TaskFuncParams t);

// ---- Cubes ---------------------------------------------------------------------------------------------------

// Row workers: colore = min(1, (src (1 - m) + effect m) / 65535), m from MP_OperatorLUT at the mean of R, G, B.
void MP_Worker_CubifyPlain(TaskFuncParams t);
void MP_Worker_CubifyFull(TaskFuncParams t);

// Registers the three keys; false for a key the dispatch table lacks.
bool MP_RegisterKaleidoscopePaintingCubesDrivers();
