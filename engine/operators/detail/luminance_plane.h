#pragma once

// Luminance plane worker of the detail operators, also started by the chromatic aberration correction.

#include "mp_tasks.h"
#include "slice_workers.h"

// Rows [start, end) of the task block: plane[y * width + x] = (R * kR + G * kG + B * kB) >> 14 with
// kR = trunc(lumr * 16384), kG = trunc(lumg * 16384), kB = trunc(lumb * 16384) from the record of the block.
// Reads width, sourcePixels (RGB48) and maskBuffer (the plane) of its context, an MP_SharedWorkerContext.
// White gives 65527 with the default weights; a value outside 0..65535 (weights that do not sum to 1) is
// clamped rather than wrapped into 16 bits. Allocates nothing and cannot fail.
void MP_MT_LuminancePlaneSlice(TaskFuncParams t);

// The whole image in one pass of simple bands (the engine's thread count), then wait. Null pointers or a
// size below 1 do nothing.
void MP_MT_calcLuminancePlane(int width, int height, const unsigned short* src, unsigned short* plane,
                              MP_Params* params);
