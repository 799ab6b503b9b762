#pragma once

#include "mp_params.h"

// Light and shadow operators: per-pixel tone changes that treat the bright and the dark part of an image
// separately, without looking at neighbours. Both run on the CPU only and are also called directly by
// compound operators (record copy with layer method 0, opacity 100, empty geometry row, often in place).
//
// Common to all three entries: interleaved RGB48 source and destination of width x height pixels, which may
// be the same buffer; the two byte counts are not read. Results: MP_SUCCESS; MP_ZEROPOINTER (-2) for a null
// image or record; -99 for a width or height below 1; MP_OUTOFMEMORY (-1) when the colour map or the
// geometry tables cannot be allocated (nothing written, no progress). Progress after pixel passes 0, 8, 16, ...
// from MP_DriverProgressContext. The blended form (layer method above 0, opacity below 100 % or geometry
// sets) and the direct form give the same image up to rounding.

// "Licht/Schatten anpassen". Rows: 0 "Lichter abschneiden" (limit h = 0.5 + 0.5 p), 1 "Schatten abschneiden"
// (limit s = 0.5 p), 2 "Lichter anpassen" and 3 "Schatten anpassen" (factors (1 - p) * 1.9 + 0.05; the
// highlight curve is x^(a^2), the shadow curve (0.999 x + 0.001)^b), 4 combo, 5 geometry. Reads lumr, lumg,
// lumb. While the variant option word is above 0 the luminance is weighted by the colour map of the source
// (MP_TMcalcColmap at 0.25, started from neutral weights so a word without a power bit still gives a defined
// map). At the default sliders a black pixel is lifted to 32: the run entry skips the operator there, direct
// callers get the lift.
int MP_MT_calcPixelLightShadow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                               MP_Params* params);

// The same without the two limits (rows 0 and 1 have no effect), for the HDR engine's automatic enhancement.
// `spare` (width x height values) is not touched; `colourMap` (width x height x 3 values) receives the colour
// map when the variant option word is above 0. Either buffer null: MP_ZEROPOINTER and nothing written.
int MP_MT_calcPixelLightShadowPrecalc(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                     int dbpp, MP_Params* params, unsigned short* spare, unsigned short* colourMap);

// "Licht/Schatten färben". Rows: 0 "Lichter färben", 1 "Schatten färben" (exponents 10 f(0.99 p + 0.01) with
// f(u) = u / 4 below 0.5 and u - 0.375 above), 2 combo, 3 geometry. Reads lumr, lumg, lumb (14-bit weights).
// Each channel goes through (log2(1 + x))^e; the three results are rescaled to the pixel's channel sum and
// mixed in with a weight growing towards white (light half) or black (shadow half). Greys stay grey.
int MP_MT_calcPixelColorLightShadow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                    int dbpp, MP_Params* params);
