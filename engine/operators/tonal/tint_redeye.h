#pragma once

// Tint ("graue Tinte") and red-eye correction. Result codes, in-place use and the blended form as in
// colour_ops.h.

#include "mp_params.h"

// Bleaches towards white: a channel x becomes x + v b (1 - x), v the masking curve at the pixel's luminance.
// Rows: 0 "Bleichung" (b) · 1 spline "Maskierung" · 2 layer method, opacity % · 3 geometry sets.
// Fills MP_PowTable with the masking curve (and marks the power-table cache stale).
int MP_MT_calcPixelColorTint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                             MP_Params* params);
// Pulls red down towards the green-blue mean where red / mean exceeds t = 5 (1 - "Korrektur"); green and
// blue are never changed. Rows: 0 "Korrektur" · 1 layer method, opacity % · 2 geometry sets (the areas).
int MP_MT_calcPixelRedEyes(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                           MP_Params* params);
