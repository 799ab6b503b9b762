#pragma once

// Colour styles: point operators that restyle colour channel by channel, without a neighbourhood.
//
// Shared by all four drivers:
//  - each worker reads one pixel and writes the same position, so dst may equal src;
//  - nothing is allocated; the result is MP_SUCCESS (a width or height below 1 returns at once);
//  - progress after band passes 0, 8, 16, ...;
//  - Sepia and GammaColor overwrite the process-wide MP_PowTable (GammaColor also MP_CurveTable and
//    MP_AuxTable) and mark the power-table cache stale afterwards.
//
// Context groups. The drivers keep three floats per group in MP_NeighbourhoodCtx.opValue: group 1 at
// MP_COLOUR_GROUP1 (Sepia's tint factors, SigmoidColor's powers), group 2 at MP_COLOUR_GROUP2 (GammaColor's
// exponents, SigmoidColor's steepnesses). MP_MT_ChannelPowTablesSlice reads its exponents from group 2.

#include "driver_frame.h"
#include "gamma_tables.h"

constexpr int MP_COLOUR_GROUP1 = 0;
constexpr int MP_COLOUR_GROUP2 = 3;

// Rows: 0 layer method, opacity % · 1 geometry sets. Each channel becomes 65535 - v.
int MP_MT_calcPixelNegative(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Rows: 0 spline "Maskierung" (mask m over luminance) · 1 colour "Farbton" (p[1][2..4]) · 2 layer method,
// opacity % · 3 geometry sets. The pixel becomes m x (luminance x tint) + (1 - m) x source, the tint
// factors t_c = c - mean + 1 (a grey tint gives 1, 1, 1). The plain worker is 14-bit fixed point.
int MP_MT_calcPixelSepia(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Gamma Rotanteil" · 1 "Gamma Grünanteil" · 2 "Gamma Blauanteil" (gamma = (1 - v) x 1.99 + 0.005:
// 1.995 at 0, 1 at 0.5, 0.005 at 1) · 3 layer method, opacity % · 4 geometry sets.
int MP_MT_calcPixelGammaColor(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);

// Rows (no list entry): 0/2/4 red/green/blue power a = 1.5 - v · 1/3/5 steepness k = 3 v + 1 (v clamped to
// 0..1, so k >= 1 and the curve always rises) · 6 layer method, opacity % · 7 geometry sets. An S-curve
// per channel through 0 and 1 around x^a = 0.5.
int MP_MT_calcPixelSigmoidColor(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The table worker of three power curves: x^e1 into MP_PowTable, x^e2 into MP_CurveTable, x^e3 into
// MP_AuxTable for entries [start, end), the exponents read through t.fptr1. One function under both names:
// the colour temperature calls it MP_MT_GammaTablesSlice.
inline constexpr MP_SliceWorker MP_MT_ChannelPowTablesSlice = MP_MT_GammaTablesSlice;

// The one place that points the table worker at group 2: runs MP_MT_ChannelPowTablesSlice over all
// entries with the exponents context->opValue[MP_COLOUR_GROUP2 .. + 2], then marks the power-table cache
// stale. Callers (GammaColor, later the colour balance) store their exponents in group 2 first.
void MP_MT_RunChannelPowTables(MP_FrameContext* context, TaskFuncParams block);

// Entries [start, end) of MP_PowTable: Sepia's mask curve of row 0 (values 0..1, no division).
void MP_MT_SepiaMaskTableSlice(TaskFuncParams t);

// Band workers on MP_NeighbourhoodCtx; the blending workers read the geometry row from the context.
void MP_MT_NegativeSlice(TaskFuncParams t);
void MP_MT_NegativeBlendSlice(TaskFuncParams t);
void MP_MT_SepiaSlice(TaskFuncParams t);
void MP_MT_SepiaBlendSlice(TaskFuncParams t);
void MP_MT_GammaColorSlice(TaskFuncParams t);
void MP_MT_GammaColorBlendSlice(TaskFuncParams t);
void MP_MT_SigmoidColorSlice(TaskFuncParams t);
void MP_MT_SigmoidColorBlendSlice(TaskFuncParams t);

// Registers the four keys; false for a key the dispatch table does not know.
bool MP_RegisterColourStyleDrivers();
