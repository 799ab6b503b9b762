#pragma once

// Colour operators I: hue-weighted greyscale conversion, colour filter, colour intensity and vibrance
// through the logarithmic power curve, and that curve's table worker.
//
// Drivers take interleaved RGB48 (the byte counts are not read), may run in place (src == dst), return
// MP_SUCCESS, MP_ZEROPOINTER for a null pointer, -99 for a width or height that is not positive and
// MP_OUTOFMEMORY when the geometry tables cannot grow (nothing written then). Each reads the record's
// layer-effect row and geometry row (the last two rows) and takes its blended form when a layer method,
// an opacity below 100 % or a geometry set asks for it. Other families call the filter, intensity and
// vibrance directly on a copy of their record (layer method 0, opacity 100, no geometry sets).

#include "mp_params.h"
#include "mp_tasks.h"

// Rows: 0 "Rotanteil", 1 "Gelbanteil", 2 "Grünanteil", 3 "Cyananteil", 4 "Blauanteil", 5 "Violettanteil"
// (weight 2 x position; 0.5 gives 1) · 6 layer method, opacity % · 7 geometry sets.
int MP_MT_calcPixelGreyscale(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                             MP_Params* params);
// Rows: 0 "Farbton" (position 0..1 around the six filter colours, red at 0) · 1 "Intensität" (4 x position)
// · 2 "Entfärbung" (0 keeps the colour, 1 gives the grey value) · 3 layer method, opacity % · 4 geometry.
int MP_MT_calcPixelColorFilter(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                               int dbpp, MP_Params* params);
// Rows: 0 "Stärke" (curve exponent through MP_calcLogPowExponent) · 1 spline "Maskierung" over luminance
// · 2 layer method, opacity % · 3 geometry sets. Fills MP_PowTable and MP_CurveTable.
int MP_MT_calcPixelColorIntensity(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                  int dbpp, MP_Params* params);
// Rows: 0 "Dynamik" (curve exponent, and the amount that chooses the strength rule) · 1 spline
// "Maskierung" · 2 layer method, opacity % · 3 geometry sets. Fills MP_PowTable and MP_CurveTable.
int MP_MT_calcPixelColorVibrance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                 int dbpp, MP_Params* params);

// Exponent e and factor b of the logarithmic power curve for slider position x: x below 0.5 counts a
// quarter, from 0.5 on x - 0.375; e = 10 x (0 -> 0, 0.5 -> 1.25, 0.5625 -> 1.875, 1 -> 6.25).
// b = 1 / (ln 2)^e with the power and the reciprocal rounded to single precision, so the curve ends at 1.
void MP_calcLogPowExponent(float x, float* e, float* b);

// Entries [start, end) of MP_PowTable: b * (ln(1 + i/65535))^e, the logarithm and the power each rounded
// to single precision, then the product. e is *t.fptr1 and b is *t.fptr2: each caller points them at the
// two fields of its own context it filled before the pass. After the pass the caller calls
// MP_invalidatePowTables(), since MP_PowTable no longer holds what MP_calcPowTable stored.
void MP_MT_LogPowTableSlice(TaskFuncParams t);
