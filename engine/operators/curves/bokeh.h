#pragma once

// Bokeh blur and light bokeh: every pixel spread into the shape of an aperture taken from a shape texture of
// the registry, bright pixels weighing more. Both work on a reduced copy of the image (0.3 .. 0.5 of each
// side): the source is shrunk, a four-float scratch image holds its colours and glow weights, that is
// convolved with the aperture mask, and the result is enlarged onto the full image in the final pass. The
// local mask acts as a depth map: the aperture shrinks with the square of its opacity.
//
// Shared by both drivers:
//  - rows 0..5 are clamped to 0..1 where they are read (a value that is not a number counts as 0), so the
//    texture slot stays within the operator's range and the aperture within five texture widths;
//  - the shape texture must be RGB48 (6 bytes per pixel) of any size; an empty slot, another layout or a
//    failed allocation returns MP_OUTOFMEMORY before any pass, with dst untouched; the scratch image lives
//    in the engine's scratch block (MP_GetBuffer) and stays with the engine;
//  - the texture's turn is checked: without it the aperture would be read from unwritten memory;
//  - the convolution and final passes split columns (MP_FrameRunColumnSplitPasses); progress after every
//    convolution pass (end / sH) and every final pass (end / height);
//  - geometry row 7 is prepared for the reduced image, then restored and prepared for the full image;
//  - the final pass reads only its own source pixel, so dst may equal src;
//  - a null image or record returns MP_ZEROPOINTER and a width or height below 1 returns MP_SUCCESS, both
//    writing nothing.

#include "driver_frame.h"

// Rows: 0 "Typ" (slot 68 + trunc(31 v + 0.05)) · 1 "Unschärfe" · 2 "Winkel" · 3 "Leuchten" (glow exponent
// 2 v) · 4 "Sättigung" (a = 2 (1 - v) - 1) · 5 "Präzision" (reduction 0.2 v + 0.3) · 6 layer method,
// opacity % · 7 geometry sets.
int MP_MT_calcPixelBokehBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
// As BokehBlur with the slot 660 + trunc(17 v + 0.05), and "Leuchten" v giving the glow exponent 8 v, the
// darkening exponent 1.5 v + 1, the light exponent 9 v + 1 and the light's amount v. Row 4 mixes the
// saturation of the light.
int MP_MT_calcPixelBokehLight(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The aperture mask of a turned texture (tw x th RGB48) into mask (tw x th bytes): the high byte of the
// green channel turned by 180 degrees; per mask row v, first[v] the first column whose value is above 8 (tw
// when there is none) and last[v] the last such column (0 when there is none). Values of 8 or below inside a
// span still weigh; the threshold bounds the span only. Any size: the spans are ints, one per row.
void MP_BokehApertureMask(const unsigned short* turned, unsigned char* mask, int* first, int* last, int tw, int th);

// Workers on MP_NeighbourhoodCtx. The weight pass runs simple row bands over the reduced image; the others
// run as column-split passes (t.index the task, t.count the task count).
void MP_MT_BokehWeightImageSlice(TaskFuncParams t);      // reduced source -> scratch (R, G, B, weight)
void MP_MT_BokehConvolveBlendSlice(TaskFuncParams t);    // normalised, geometry opacity, even aperture
void MP_MT_BokehConvolveSlice(TaskFuncParams t);         // light bokeh without blending, 16-bit units
void MP_MT_BokehBlurCompositeSlice(TaskFuncParams t);
void MP_MT_BokehLightCompositeSlice(TaskFuncParams t);
void MP_MT_BokehLightCompositeBlendSlice(TaskFuncParams t);

// Registers both keys; false for a key the dispatch table does not know.
bool MP_RegisterBokehDrivers();
