#pragma once

// Slice workers the neighbourhood operators share with the tonal, detail and style families.
//
// Both read the parameter record through the task block (t.params). The luminance worker reads the
// shared-worker fields of its context (MP_SharedWorkerContext: width, sourcePixels, maskBuffer), so any
// module whose context derives from that record can start it.

#include "mp_tasks.h"
#include "slice_workers.h"

// Rows [start, end): one 16-bit luminance per pixel of sourcePixels into maskBuffer (same width, same row):
// (trunc(lumb * 16384) * B + trunc(lumg * 16384) * G + trunc(lumr * 16384) * R) >> 14, rounded down. White
// gives 65527 with the default weights. Weights that do not sum to 1 (the settings store e.g. (1, -1, 0)
// unchanged) would overflow 16 bits, so the value is clamped to 0..65535. The plane holds width x height
// values. Never reads the colour-map image, whatever the variant options say.
void MP_MT_LuminanceSliceB(TaskFuncParams t);

// Entries [start, end) of MP_CurveTable: the six-point curve of parameter row 1 (x_i = p[1][2i],
// y_i = p[1][2i + 1]) at entry / 65535, values 0..1. Writes only its range.
void MP_MT_SplineTableSliceRow1(TaskFuncParams t);
// The same from the six points of parameter row 6 (x_i = p[6][2i], y_i = p[6][2i + 1]).
void MP_MT_SplineTableSliceRow6(TaskFuncParams t);
// The same from the six points of parameter row 5 (the tone mappers' gradation curve "Maskierung").
void MP_MT_SplineTableSliceRow5(TaskFuncParams t);
// The structure operators' and the iterative tone mapping's name for the same worker (their mask table).
inline constexpr MP_SliceWorker MP_MT_MaskTableSliceRow5 = MP_MT_SplineTableSliceRow5;
// The same from the six points of parameter row 7 (the structure tone's mask curve "Maskierung").
void MP_MT_SplineTableSliceRow7(TaskFuncParams t);

// One luminance pass of simple bands (the engine's thread count) over the whole image, then wait.
// Null pointers or a size below 1 do nothing.
void MP_MT_calcLuminanceB(int width, int height, const unsigned short* src, unsigned short* plane,
                          MP_Params* params);
// One table pass of MP_MT_SplineTableSliceRow1 over all 65,536 entries, then wait.
void MP_MT_calcSplineTableRow1(MP_Params* params);
