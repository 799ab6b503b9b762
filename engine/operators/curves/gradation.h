#pragma once

// Gradation curves: a tone curve applied as a gain. The gain table holds curve(x) / x (entry 0 is 0), and
// every channel of a pixel is multiplied by the entry at the pixel's luminance, so the luminance follows
// the curve while the ratios between the channels stay. The colour forms keep one gain table per channel,
// all three indexed by the same luminance.
//
// Shared by all five drivers:
//  - point operators: each worker reads one pixel and writes the same position, so dst may equal src;
//  - the gain tables live in the engine's scratch block (MP_GetBuffer: 262,144 bytes for one table,
//    786,432 for three) and are not freed; a caller keeps no data of its own there across a call;
//  - progress after band passes 0, 8, 16, ...;
//  - results: MP_SUCCESS, or MP_OUTOFMEMORY with dst untouched when a table or a needed image is missing;
//    a width or height below 1 returns MP_SUCCESS at once;
//  - a luminance index is clamped to 0..65535, so luminance weights that do not sum to 1 cannot wrap a
//    bright pixel to the dark end of the table;
//  - the colour map (MP_TMcalcColmap, weights x 1/32767) replaces the record's luminance weights only
//    when the variant option word sets one of its power bits (0x100..0x800): without one the map would be
//    left unwritten, and a black map would blacken the image through gain entry 0.
//
// Direct callers (compound and style operators) fill a private record: the curve in row 0 (rows 0..2 for
// the colour form), usually layer method 0, opacity 100 and no geometry, so the plain worker runs.

#include "driver_frame.h"

// Rows: 0 spline "Gradationskurve" · 1 layer method, opacity % · 2 geometry sets.
// The weight image is allocated when the variant option word is positive; a failed allocation is
// tolerated (the record's weights are used).
int MP_MT_calcPixelGradationLagrange(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// As GradationLagrange, but first squares the twelve values of row 0 in the caller's record (the record
// keeps them squared: a second call squares again). Always allocates the weight image; -1 without it.
int MP_MT_calcPixelLogGradationLagrange(int width, int height, unsigned short* src, unsigned short* dst,
                                        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0..7 sliders "tiefe Schatten" .. "helle Lichter" (the curve's value at 1/9 .. 8/9) · 8 layer
// method, opacity % · 9 geometry sets. Ten nodes (0, 0), (k/9, p[k-1][0]), (1, 1) through a natural
// spline built on the driver's thread. Always allocates the weight image; -1 without it, or without the
// spline's work block.
int MP_MT_calcPixelAdjustLuminance(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 spline "Rot" · 1 spline "Grün" · 2 spline "Blau" · 3 layer method, opacity % · 4 geometry sets.
// No weight image: the record's luminance weights always.
int MP_MT_calcPixelColorGradation(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// As ColorGradation after squaring all 36 values of rows 0..2 in the caller's record.
int MP_MT_calcPixelLogColorGradation(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table workers over [start, end) of 0..65536. The gain table is t.fptr1: the curve of row 0 (x at even,
// y at odd entries) through MP_calcSplineTable, then entry / (i x 1/65535) for i >= 1 and 0 at i = 0.
void MP_MT_GradationGainTableSlice(TaskFuncParams t);
// Three consecutive gain tables at t.fptr1 (red, green, blue) from rows 0, 1, 2: each entry i >= 1 times
// r = 1 / (i x 1/65535) rounded to a float; entry 0 of each is 0.
void MP_MT_ColorGradationTablesSlice(TaskFuncParams t);

// Band workers on MP_NeighbourhoodCtx: gain table(s) at t.fptr1; the colour map at secondImage (null: the
// record's weights); the blending worker's geometry row at geometryRow.
void MP_MT_GradationGainSlice(TaskFuncParams t);        // plain, 16-bit units
void MP_MT_GradationGainBlendSlice(TaskFuncParams t);   // blending, geometry row in the context
void MP_MT_AdjustLuminanceSlice(TaskFuncParams t);      // plain, normalised values
void MP_MT_ColorGradationSlice(TaskFuncParams t);
void MP_MT_ColorGradationBlendSlice(TaskFuncParams t);

// Registers the five keys; false for a key the dispatch table does not know.
bool MP_RegisterGradationDrivers();
