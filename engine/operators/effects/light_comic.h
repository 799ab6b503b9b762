#pragma once

// The light drawing and the comic style. The light drawing turns the image's edges into glowing light: it
// finds the edges, adds progressively blurred copies of them up as light and mixes that with the photograph.
// The comic style averages the colour over a sparse neighbourhood, may solarize it, draws ink lines where the
// luminance varies and posterizes the result into luminance steps.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelLightPaint and MP_calcPixelComicPaint). RGB48 in and out whatever the
// pixel-size arguments say; src and dst may be one buffer (both compute into images of their own and copy
// the result at the end, which a cancelled run skips). The comic's record must hold its kernel widths in lx.
// 0 on success (also for an empty image), MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY when a
// working image, the geometry sets, the column wrap table (comic, panorama mode) or the light's blur memory
// cannot be had, with nothing written.
int MP_MT_calcPixelLightPaint(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelComicPaint(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);

// The comic's sampling radius: trunc(r0 x 50 x previewscalingfactor x unit_kernel_multiplier) with r0 the
// radius slider, at least 1 (also for a product that is not finite), at most 500.
int MP_ComicPaintRadius(const MP_Params* params);

void MP_LightPaintEdgeTask(TaskFuncParams t);         // edge image of rows [start, end)
void MP_LightPaintAccumulateTask(TaskFuncParams t);   // adds the weighted edge image to the light
void MP_LightPaintBlendTask(TaskFuncParams t);        // rows [start, end), columns index, index + count, ...
void MP_ComicPaintTableTask(TaskFuncParams t);        // difference, log, solarize and posterize tables
void MP_ComicPaintTask(TaskFuncParams t);             // direct form, rows [start, end)
void MP_ComicPaintBlendTask(TaskFuncParams t);        // blended form (geometry row 6)

bool MP_RegisterLightComicDrivers();
