#pragma once

// Three operators that lay an 8-bit RGB picture from the texture registry over the image, sampled bilinearly
// with wrap-around (MP_tex2D8intBilinearSeemless, 0..1 per channel):
//
// "Flaggen" (MP_calcPixelFlags): a flag stretched over the whole image (texture position (x tw / width,
// y th / height)) and mixed normally, ce = k tx + (1 - k) c0. Slots 360 .. 391.
// "Motive (Fußball)" (MP_calcPixelMotiv, slots 420 .. 429) and "Motive (Halloween)" (MP_calcPixelHWMotiv, slots
// 480 .. 497): a motif scaled to cover the image with its proportions kept and centred (the parts beyond the
// image's proportions are cut off equally on both sides), multiplied in, ce = k (tx c0) + (1 - k) c0.
//
// Rows (all three): 0 "Typ" (slot = trunc(v n + 0.05) + base with n = 31, 9, 17) · 1 "Intensität" (k) ·
// 2 layer method, opacity % · 3 geometry sets. The result is computed into the engine's scratch block and copied
// to dst after the last pass (nothing is copied while the abort flag is set). Progress every fourth pass.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with nothing written when the slot holds no picture (empty, or not
// 3 bytes per texel), or the scratch block or the geometry sets cannot be had; MP_ZEROPOINTER for a null image
// or record; MP_SUCCESS at once for a size below 1. "Typ" and "Intensität" from a file are limited to 0..1 (a
// value that is not a number reads as the default), so the slot stays within the operator's range.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelFlags(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelMotiv(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelHWMotiv(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

// The slot a record selects for the operator of `key` (one of the three), within its range.
unsigned MP_OverlaySlot(const char* key, const MP_Params* params);

// Row workers of the artistic context: the plain forms write ce straight, the blending forms go through layer
// method, opacity and the geometry sets of row 3.
void MP_Worker_FlagsPlain(TaskFuncParams t);
void MP_Worker_FlagsFull(TaskFuncParams t);
void MP_Worker_MotivPlain(TaskFuncParams t);
void MP_Worker_MotivFull(TaskFuncParams t);

// Registers the three keys; false when the dispatch table does not know one.
bool MP_RegisterOverlayDrivers();
