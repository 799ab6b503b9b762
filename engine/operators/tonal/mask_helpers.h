#pragma once

// Mask helpers: build, refine, combine and apply masks.
//
// Shared by every function here: a mask (or grey plane) is one unsigned 16-bit value per pixel, rows of
// `width` values without padding, 0 black and 65535 white; colour images are interleaved RGB48. A mask
// value m weighs as m >> 2 against 16384 (14-bit), so white is 16383/16384, not quite 1. The multi-threaded
// helpers split the rows into bands (tasks per thread x threads unless noted), write only their own rows
// and return when every band is done. They share the tonal module's process-wide context and the detail
// power table: one helper (or mask operator) at a time. None but the blurs reports an error: a null buffer
// or an empty size does nothing. The record argument is read for the luminance weights only
// (MP_MT_CalcLuminanceMask).

#include "mp_params.h"
#include "mp_tasks.h"

// second = (second * m + first * (16384 - m)) >> 14 per channel, m = mask >> 2: white keeps `second`
// (almost), black takes `first`. Nothing happens when any of the three buffers is null.
void MP_MT_BlendRGB48ByMask(int width, int height, const unsigned short* first, unsigned short* second,
                            const unsigned short* mask);

// The luminance of `rgb` into maskOut: 14-bit weights from the record's lumr/lumg/lumb, or, when
// secondRgb is given and the variant option word is above 0, the channels weighted by the colour map in
// secondRgb (>> 15).
void MP_MT_CalcLuminanceMask(const unsigned short* rgb, const unsigned short* secondRgb, unsigned short* maskOut,
                             int width, int height, const MP_Params* params);

// Box blur in place: nothing below radius 1 (or NaN), one pass up to radius 1, two above. In panorama
// mode the blur wraps around horizontally (and then never uses `temp`). The Tmp form borrows the caller's
// work buffer of width x height values. Returns MP_SUCCESS (also when there is nothing to blur),
// MP_ZEROPOINTER for a null mask, or the blur's MP_OUTOFMEMORY when its memory is refused (the mask is not
// blurred then, and a caller must not use it as if it were).
[[nodiscard]] int MP_BlurMask(unsigned short* mask, int width, int height, float radius);
[[nodiscard]] int MP_BlurMaskTmp(unsigned short* mask, int width, int height, float radius, unsigned short* temp);

// Stretches the mask's range to 0..65532 (the top value maps to 16383 x 4). A constant mask stays as it is.
void MP_MT_NormalizeMask(unsigned short* mask, int width, int height, const MP_Params* params);

// Every value becomes 65535 - value when `invert` is not 0.
void MP_MT_InvertMask(unsigned short* mask, int width, int height, int invert, const MP_Params* params);

// Mixes the mask as grey into the image: c = (w * mask + c * (16384 - w)) >> 14, then through the float
// sample scale, which leaves many values one lower. Nothing for w <= 2; w above 16384 counts as 16384.
void MP_MT_OverlayMaskOnImage(unsigned short* rgb, const unsigned short* mask, int width, int height, int weight,
                              const MP_Params* params);

// first = min(first, second) per pixel.
void MP_MT_MaskMin(unsigned short* first, const unsigned short* second, int width, int height,
                   const MP_Params* params);

// Detail mask of the grey plane: the local variance of each 3 x 3 neighbourhood (weights 4/2/1) through
// a power curve held in a 2^19-entry table, plus the amount term (a > 0 lifts highlights, a < 0 shadows),
// complemented when invertSign < 0. With buildTable the table is rebuilt for strength s (0..1);
// otherwise the table of the last build is used. `bands` row bands (at least 1, at most the row count). In panorama mode the
// left and right neighbours wrap around. Nothing happens when grey or maskOut is null.
void MP_MT_CalcDetailMask(float strength, float amount, float invertSign, bool buildTable, int bands, int width,
                          int height, const unsigned short* grey, unsigned short* maskOut, const MP_Params* params);

// The band count of the helpers and the mask operators: tasks per thread x threads (at least one thread).
int MP_MaskBandCount();
// One pass of the tonal block with `context` over `height` rows in `count` bands (count >= 1): band i (1..count)
// ends at trunc(i * height / count) formed in float, at most height; one task per non-empty band, band number
// i - 1, then wait.
void MP_MaskRunBands(MP_SliceWorker worker, int height, int count, MP_WorkContext* context);

// Test hook: entry i of the detail power table (0 outside 0..524287).
int MP_TestDetailTableEntry(int index);
