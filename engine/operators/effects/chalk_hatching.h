#pragma once

// The chalk drawing and the hatching: the photograph drawn in soft chalk on coloured paper, or covered with
// many short slanted pencil lines coloured from the image under them.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelChalkPaint and MP_calcPixelHatching). RGB48 in and out whatever the
// pixel-size arguments say; src and dst may be one buffer, and with two buffers src is never written.
// 0 on success (also for an empty image and a cancelled run), MP_ZEROPOINTER for a null image or record,
// MP_OUTOFMEMORY with the destination untouched when the chalk's texture slot is empty, when one of its
// images, the smoothing step or the geometry sets fail, or when the hatching's blended form cannot have its
// copy of the photograph.
int MP_MT_calcPixelChalkPaint(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelHatching(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Chalk passes, rows [start, end) (the table task: entries [start, end) of the chalk table).
void MP_ChalkPaintBleachTask(TaskFuncParams t);    // smoothed image -> bleached colour image
void MP_ChalkPaintTableTask(TaskFuncParams t);     // the chalk table of the run's detail exponent
void MP_ChalkPaintEdgeTask(TaskFuncParams t);      // smoothed image -> edge image through the chalk table
void MP_ChalkPaintStampTask(TaskFuncParams t);     // a cone per edge pixel, kept as the largest value per pixel
void MP_ChalkPaintTextureTask(TaskFuncParams t);   // the stroke image grained by the chalk texture
void MP_ChalkPaintComposeTask(TaskFuncParams t);   // chalk colour over paper into the smoothed image

// Hatching: draws the pending lines of the chunk that lie wholly inside rows [start, end) (start may be
// negative) and takes them off the pending list.
void MP_HatchingLineTask(TaskFuncParams t);

// Line bands of the hatching's banded stage, whatever the thread count: one preset gives one picture on
// every machine.
constexpr int MP_HATCHING_LINE_BANDS = 4;

bool MP_RegisterChalkHatchingDrivers();
