#pragma once

#include "mp_params.h"

// Shadow and light balance ("Normalisieren", "Normalisieren (RGB)"): measure the mean colour of the darkest
// and of the brightest few pixels on a sampled grid, take them as black and white point per channel and
// stretch every channel linearly between them, removing a colour cast of the shadows or highlights
// together with the tonal stretch. CPU only; the HDR engine's automatic enhancement also calls the single
// operator directly.
//
// Every slider amount is 2 p (0..2, 1 at the default): the darkest / brightest 0.25 % x amount of the
// samples define the colours, an amount below 1 also pulls the points towards 0 and 1.
// Grid step 4 when the smaller side exceeds 1500, 3 above 1000, 2 above 500, else 1.
// RGB48 source and destination may be the same buffer (both measuring scans read the source before any
// pixel is written); the byte counts are not read. Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) when the
// geometry tables cannot be allocated (nothing written); MP_ZEROPOINTER for a null image or record; -99 for a
// width or height below 1. Progress after pixel passes 0, 8, 16, ...

// Rows: 0 "Schatten", 1 "Lichter", 2 combo, 3 geometry. The measured colours are first pulled towards
// neutral (shadow s -> 1 - (1 - s)^(1 - max s), light l -> l^(min l)).
int MP_MT_calcPixelBalanceShadowLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                      int dbpp, MP_Params* params);

// Rows: 0 "Schatten rot", 1 "Lichter rot", 2 "Schatten grün", 3 "Lichter grün", 4 "Schatten blau",
// 5 "Lichter blau", 6 combo, 7 geometry. The pixel counts follow the largest shadow and light amounts; the
// measured colours are used as they are.
int MP_MT_calcPixelBalanceRGBShadowLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                         int dbpp, MP_Params* params);
