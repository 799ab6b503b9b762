#pragma once

// Black and white point operators: every channel value goes through a 65,536-entry stretch table that
// sends the black point to 0 and the white point to 65535 and clamps what lies outside.
//
// Shared by the drivers here: interleaved RGB48 without padding; the two byte counts are not read
// (callers pass 6 and 6); source and destination may be the same image. The black and white points are
// fractions 0..1 in the record's lummin and lummax. The table lives in the engine's scratch block
// (MP_GetBuffer): 131,072 bytes for one table, 393,216 for the RGB point's three. When the scratch block
// cannot be had a driver returns MP_OUTOFMEMORY and changes nothing: no pixel, no geometry preparation,
// no lummin/lummax. A null image or record returns MP_ZEROPOINTER. An image of height 0 builds the table
// and writes nothing. None of them reports progress or logs.
//
// Table rule: range = white - black in single precision; a range not above 0 (NaN included) gives the
// identity table. Otherwise f = 1 / range and entry i = (i / 65535 - black) * f, each step rounded to
// single precision, clamped to 0..1 and stored through MP_FloatToUShort.
//
// The drivers with a layer-effect row take the blending path (MP_blendPixel) when the layer method is
// above 0, the opacity below 100 % or a geometry set is active after preparation; otherwise three table
// look-ups per pixel.

#include "mp_tasks.h"

// Stretch by lummin/lummax as found in the record; reads nothing else of it. Key MP_calcPixelbwpoint.
// OpenCL twin: kernel MP_calcPixelbwpoint, which gives a black image where white is not above black.
int MP_MT_calcPixelbwpoint(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

// The same stretch at half strength: dst = (src + table[src]) >> 1. No key; the half-weighted black and
// white point calls it.
int MP_MT_calcPixelHalfWeighedbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                      int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Schwarzpunkt" 0..1 (black = 0.499 * v) · 1 "Weißpunkt" 0..1 (white = 0.499 * v + 0.501) ·
// 2 layer method, opacity % · 3 geometry sets. Leaves the slider pair in lummin/lummax.
int MP_MT_calcPixelmanualbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Stretch by lummin/lummax as the caller measured them (MP_GetLuminanceMinMax).
// Rows: 0 layer method, opacity % · 1 geometry sets.
int MP_MT_calcPixelautomaticbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// One black and white point per channel. Rows: 0/1 "Dunkelrot"/"Hellrot", 2/3 "Dunkelgrün"/"Hellgrün",
// 4/5 "Dunkelblau"/"Hellblau" (mapped as the manual sliders) · 6 layer method, opacity % · 7 geometry sets.
// Where a channel's range is not above 0 its factor is 1 (entry = clamp(i / 65535 - black)), not the
// identity. Each pair passes through lummin/lummax in turn; the blue pair stays there.
int MP_MT_calcPixelManualRGBpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table worker over entries [start, end): fills MP_TonalCtx.bwTable from lummin/lummax of the block's
// record (the RGB point's rule when MP_TonalCtx.bwRGBRule is set).
void MP_MT_BWPointTableSlice(TaskFuncParams block);
