#pragma once

// Re-quantising with error diffusion (Floyd-Steinberg weights 7, 3, 5 and 1 sixteenths).
//
// RemoveArtifacts: replaces flat areas by a weighted mean of box rings of doubling radius, keeps detailed
// areas, then re-quantises the cleaned image with error diffusion whose strength follows an artefact map
// (1 - local variance). DitherFS: quantises the image to fewer levels and diffuses the error.
//
// Both take the image from dst and write the result back into dst; src is never read, so a caller with
// separate buffers puts the image into dst first (the chain runs them in place). The diffusion runs on the
// driver's own thread in raster order: each pixel's quantisation depends on the errors of its left and
// upper neighbours, so bands would change the result with the thread count. Progress from 70 % upwards
// after rows 0, 1024, 2048, ...
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with dst untouched when a buffer or the geometry tables cannot be
// had; MP_ZEROPOINTER (-2) for a null image or record; a width or height below 1 returns MP_SUCCESS at once.

#include "driver_frame.h"

// Rows: 0 "Korrektur" (q = 1 - v; ring weights (1 - l / (2d + 1))^(1 + 8q)) · 1 "Streuung" (d = trunc(8v + 1),
// 1..9 rings after the first) · 2 "Dither" (h = (1 - v^0.001) x 65521 + 14 levels) · 3 layer method,
// opacity % · 4 geometry sets. Slider values outside 0..1 are clamped. Stage 1 (the cleaned image and the
// artefact map) runs in band passes with progress end / height x 0.7; stage 2 is the diffusion with error
// scale 128 and the artefact map as the target factor.
int MP_MT_calcPixelRemoveArtifacts(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Stage 1 on its own: the cleaned image (RGB48) and the artefact map (Grey16) of `image` with the rows of the
// record, in band passes with progress end / height x 0.7. MP_SUCCESS; MP_OUTOFMEMORY when the column table
// cannot be had (nothing written); MP_ZEROPOINTER for a null pointer.
int MP_RemoveArtifactsClean(int width, int height, const unsigned short* image, unsigned short* cleaned,
                            unsigned short* map, MP_Params* params);
// Stage 1 rows [start, end): cleaned image (imagePixels) and artefact map from sourcePixels.
void MP_MT_RemoveArtifactsSlice(TaskFuncParams t);

// Rows: 0 "Intensität" (L = (1 - v^0.001) x 65503 + 32 levels; 65535 at 0, about 77.4 at 0.5) · 1 layer
// method, opacity % · 2 geometry sets. Error scale 512, each target weighted by its own input value, so a
// channel that is 0 stays 0. The working copy is the engine's scratch block (6 bytes per pixel whatever
// the byte counts say).
int MP_MT_calcPixelDitherFS(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Registers MP_calcPixelRemoveArtifacts and MP_calcPixelDitherFS; false for a key the dispatch table does not
// know.
bool MP_RegisterDitherDrivers();
