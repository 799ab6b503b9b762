#pragma once

// Colour map: per-pixel luminance weights (three 16-bit values per pixel summing to about 32767, which
// stands for 1, interleaved like RGB48) derived from the pixel's own colour, optionally box-blurred and
// kept sharp where the image has detail. Everything is governed by the variant option word
// (MP_UI_GetVariantOptions); in each field the highest set bit wins:
//   0x10..0x80       blur passes 1..4 (1 when none is set)
//   0x100..0x800     weighting power 1..4 of the normalisation (none: the map is left as the caller gave it)
//   0x1000..0x8000   blur radius fraction 0.025..0.1 of min(width, height) (none: no blur)
//   0x10000..0x80000 detail-mask radius fraction 0.025..0.1 (none: no detail mask)

#include "mp_params.h"

// Fills `map` (width x height x 3) from `src` as the option word says. x scales the blur radius.
// The two trailing integers are not read. Uses process-wide work buffers and work context: one call
// at a time. When the blur cannot get its memory the map keeps its normalised values.
void MP_TMcalcColmap(float x, const unsigned short* src, unsigned short* map, int width, int height, int, int);

// Frees the work buffers (each only if present) and forgets their size. Called at the end of every
// MP_TMcalcColmap that blurs, and by the project reset.
void MP_free_TMcalcColmap();

// The detail-masked path runs the mask helpers of the tonal family, which sits above the engine core:
// the family hands them in when it registers. Until then (and for a null member) that path is skipped
// and the map keeps its normalised values, as when its work buffers are missing or the detail mask's blur
// (its result other than MP_SUCCESS) gets no memory.
struct MP_ColourMapMaskHelpers {
    void (*calcLuminanceMask)(const unsigned short* rgb, const unsigned short* secondRgb, unsigned short* maskOut,
                              int width, int height, const MP_Params* params);
    void (*calcDetailMask)(float strength, float amount, float invertSign, bool buildTable, int bands, int width,
                           int height, const unsigned short* grey, unsigned short* maskOut, const MP_Params* params);
    void (*normalizeMask)(unsigned short* mask, int width, int height, const MP_Params* params);
    int (*blurMaskTmp)(unsigned short* mask, int width, int height, float radius, unsigned short* temp);
};
void MP_SetColourMapMaskHelpers(const MP_ColourMapMaskHelpers& helpers);
MP_ColourMapMaskHelpers MP_GetColourMapMaskHelpers();

// Test hook: the size the work buffers are currently allocated for (0 x 0 after MP_free_TMcalcColmap).
void MP_TestColmapBufferSize(int* width, int* height);
