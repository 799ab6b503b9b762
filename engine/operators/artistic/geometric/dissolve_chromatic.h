#pragma once

// Two geometric operators that the photo styles also touch.
//
// "Chromatische Verschiebung" (MP_calcPixelChromaticMove) enlarges red, green and blue about the image centre
// by slightly different factors, the lateral colour fringes of a lens: per channel f = E / sqrt(U^2 + V^2 +
// E^2) with E = 10 + k - b, (U, V) the distance from the optical centre in units of min(W, H); the channel
// samples its own plane alone at the centre + (pixel - centre) x f, 0 where that lies outside. Rows:
// 0 "Beugung" (b = 8 (v + 0.001)^0.125) · 1 "Rot" · 2 "Grün" · 3 "Blau" (k = 2 v / b) · 4 "Position" (relative
// optical centre) · 5 combo · 6 geometry. It reads nothing else of the record (the styles call it with a record
// of their own): p[0..3][0], p[4][0], p[4][1], p[5][0], p[5][1] and row 6. The result is assembled in the
// engine's scratch block, so a caller must not keep data there across the call.
//
// "Aufloesen" (MP_calcPixelDissolve) moves every pixel by a random step of -3 .. 3 in x and y, N passes in a
// row (N = trunc("Radius" x 49 x preview scale + 1), 1 .. 50), each pass mixing a share w / 256 of the pixel's
// own colour back in (w = trunc("Glättung" x 0.25 x 256)). The steps come from 16 random streams, one per
// fixed row band, reseeded from the global generator (seeded 0x12345678 at every run) before each pass and
// stepped trunc("Zufall" x 100) times, so the picture depends on neither the thread count nor an earlier run.
// Rows: 0 "Radius" · 1 "Zufall" · 2 "Glättung" · 3 combo · 4 geometry. Two image buffers of its own (not the
// scratch block); progress (i + 1) x 0.9 / N after pass i, then the end of the span.
//
// Both: CPU only; dst may be src; MP_SUCCESS, MP_OUTOFMEMORY with nothing written when a buffer or the
// geometry sets cannot be had, MP_ZEROPOINTER for null images or record; a width or height below 1 does
// nothing. Rows that are not finite read as their element's default; sliders are limited to 0..1.

#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelChromaticMove(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelDissolve(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// The dissolve's band worker: rows [start, end) of the context's imagePixels from its sourcePixels, with the
// stream state dissolveStates[index] of the module context (read once, not written back).
void MP_Worker_DissolveScatter(TaskFuncParams t);

// Registers the two keys; false for a key the dispatch table lacks.
bool MP_RegisterDissolveChromaticDrivers();
