#pragma once

// Basic tone tools and the two highlight operators.
//
// Drivers take interleaved RGB48 and return MP_SUCCESS, MP_OUTOFMEMORY (-1) or MP_ZEROPOINTER (-2) for a
// null image or record. A width or height below 1 returns MP_SUCCESS at once and writes nothing. Pixel
// formulas run in single precision with truncating 16-bit stores (driver_frame.h). Table indices formed
// from a luminance are limited to 0..65535, so a record whose weights sum above 1 (or below 0) reads the
// ends of a table instead of wrapping to its other end.

#include "driver_frame.h"

// Rows: 0 "Helligkeit" u = (v - 0.5) 2 · 1 "Kontrast" k = 2v · 2 "Gamma Korrektur" t = (1 - v) 1.99 +
// 0.005, exponent t^2 when t >= 1, else t · 3 "Maskierung" curve over luminance · 4 layer method, opacity %
// · 5 geometry sets. A point operator: reads src, writes dst, may run in place. Fills MP_PowTable and
// MP_CurveTable. Progress after every eighth band pass.
int MP_MT_calcPixelBasicTools(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Stärke" d = trunc(16384 v) · 1 "Glättung" q = 0.15 v^2 + 0.001 (mask blur size) · 2 hidden
// "Kontrast" mask exponent e = v + 1 · 3 layer method, opacity % · 4 geometry sets. Takes the image from
// dst and never reads src. Four rounds of mask, mask blur and darkening on a working copy (the engine's
// scratch buffer), then the layer blend against dst. Progress offset + scale x 0.25, 0.5, 0.75, 1 after the
// rounds, nothing else. -1 with dst untouched when the mask plane, the colour-map image or the working copy
// cannot be had, or when a mask blur fails. The colour map weighs the mask's luminance only when the
// variant option word sets one of the power bits 0x100..0x800 (otherwise the record's weights).
int MP_MT_calcPixelHighlightRecover(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 repetitions n = trunc(9 v + 1), limited to 1..10 · 1 strength s · 2 curve shape c2 · 3 layer
// method, opacity % · 4 geometry sets. No operator list entry. Each repetition reads src and writes dst:
// in place the steps compound, out of place the result is one step (with the exponent of n). Fills
// MP_PowTable with (log2(1 + x))^p. Reports no progress. A pixel whose channels are all 1 keeps its colour
// even when the weights sum below 1.
int MP_MT_calcPixelHighlightProtect(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The mask blur radius of HighlightRecover: 2 trunc(max(width, height) q 0.5) with q from the "Glättung"
// position (always even, 0 for a size below 1).
int MP_HighlightRecoverBlurRadius(int width, int height, float smoothing);

// The exponent p and factor b of HighlightProtect's curve for n repetitions and shape c2.
void MP_HighlightProtectExponent(int repetitions, float shape, float* p, float* b);

// Slice workers (rows or table entries [start, end) of the neighbourhood module's context).
void MP_MT_BasicToolsSlice(TaskFuncParams t);
void MP_MT_BasicToolsBlendSlice(TaskFuncParams t);
void MP_MT_HighlightTablesSlice(TaskFuncParams t);
void MP_MT_HighlightMaskSlice(TaskFuncParams t);
void MP_MT_HighlightRecoverSlice(TaskFuncParams t);
void MP_MT_HighlightRecoverBlendSlice(TaskFuncParams t);
void MP_MT_HighlightProtectSlice(TaskFuncParams t);

// Registers the tone keys (BasicTools, HighlightRecover, HighlightProtect) and the soft-contrast keys
// (soft_contrast.h); false for a key the dispatch table does not know.
bool MP_RegisterToneDrivers();
