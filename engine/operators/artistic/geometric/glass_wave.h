#pragma once

// Two geometric operators that displace pixels by a pattern instead of a formula of the radius.
//
// "Glasscheibe" (MP_calcPixelGlasStruct) looks through a pane of structured glass: the normal-map texture of
// registry slot 2 (RGB48; red and blue the surface slopes about 0.5, green unused), tiled with wrap-around
// and scaled by s = 2.5 "Struktur" + 0.1 with texel (0, 0) on the picture's centre, shifts each sample by
// (red - 0.5) x rf x W x 0.05 and (blue - 0.5) x rf x H x 0.05 (clamped sampler) and shades it by
// (Y - 0.5) rf^2 + 1, Y the cosine between the surface normal and the light "Lichtquelle". Rows: 0 "Struktur" ·
// 1 "Brechung" (rf) · 2 "Lichtquelle" · 3 combo · 4 geometry. An empty slot 2, or one that does not hold
// 6-byte texels, returns MP_OUTOFMEMORY with nothing written and no scratch block taken.
// "Wave Distort" (MP_calcPixelWaveDistort) ripples the picture with diagonal sine waves and brightens it by a
// shimmering reflection (gain 1.001 .. 1.501) whose share follows the curve "Wellenreflektion" of the
// pixel's luminance (the record's lumr, lumg, lumb); its waves move with the record's anim_count. Sines and
// cosines come from MP_CurveTable and MP_AuxTable, the curve from MP_OperatorLUT, all three filled by
// MP_Worker_BuildWaveTables in a table pass. Rows: 0 "horizontal Frequenz" · 1 "vertikal Frequenz" ·
// 2 "horizontal Amplitude" · 3 "vertikal Amplitude" · 4 "Zoom" · 5 "Wellenreflektion" · 6 combo · 7 geometry.
//
// Both: CPU only; the driver call of the frame (dst may be src), result MP_SUCCESS, MP_OUTOFMEMORY with
// nothing written when the scratch block or the geometry sets cannot be had; progress after passes 0, 4, 8,
// ... Rows that are not finite read as their element's default; sliders are limited to 0..1.

#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelGlasStruct(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelWaveDistort(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Entries [start, end) of MP_OperatorLUT (the six-point curve of row 5 of the block's record), of
// MP_CurveTable (sin(i x (1/65535) x 2 pi)) and of MP_AuxTable (the cosine of the same angle); the sines and
// cosines are computed in long double and rounded to single precision.
void MP_Worker_BuildWaveTables(TaskFuncParams t);

// The wave's source position for destination pixel (x, y) of a width x height picture, as its workers form
// it from the tables and the module context of the last run (tests hold it against a plain mapping).
void MP_WaveDistortPosition(int width, int height, int x, int y, float* sx, float* sy);

// Registers the two keys; false for a key the dispatch table lacks.
bool MP_RegisterGlassWaveDrivers();
