#pragma once

// The pencil drawings: the photograph as grey strokes on white paper, or as strokes in the pixel's own colour.
// A pixel becomes a stroke where the luminance of its neighbourhood differs strongly from its own; the
// "Maskierung" curve over luminance says how much of the drawing replaces the photograph.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelPencilPaint and MP_calcPixelColorPencilPaint). RGB48 in and out whatever
// the pixel-size arguments say; src and dst may be one buffer. The record's lx must hold the key's kernel
// widths. 0 on success (also for an empty image and a cancelled run: bands that did not start keep what dst
// held), MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY when the luminance image, the geometry sets
// or (in panorama mode) the column wrap table cannot be had, with nothing written.
int MP_MT_calcPixelPencilPaint(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelColorPencilPaint(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Window radius of both pencils: trunc(25 x previewscalingfactor x unit_kernel_multiplier), at least 2 (also
// for a product that is not finite), at most 500 (the reach of the record's kernel widths).
int MP_PencilPaintRadius(const MP_Params* params);

// Tasks of the run. The table task fills the difference table (MP_DiffPowTable, entry i and -i - 1), the
// "Maskierung" curve (MP_CurveTable) and the hardness table for the entries [start, end).
void MP_PencilPaintTableTask(TaskFuncParams t);
void MP_PencilPaintTask(TaskFuncParams t);             // grey strokes, direct form, rows [start, end)
void MP_PencilPaintBlendTask(TaskFuncParams t);        // grey strokes, blended form (geometry row 4)
void MP_ColorPencilPaintTask(TaskFuncParams t);        // coloured strokes, direct form
void MP_ColorPencilPaintBlendTask(TaskFuncParams t);   // coloured strokes, blended form (geometry row 4)

bool MP_RegisterPencilDrivers();
