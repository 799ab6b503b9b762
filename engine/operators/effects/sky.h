#pragma once

// The star sky and the moon: two sky operators that paint into the working image from a layer of their own.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelStars and MP_calcPixelMoon). RGB48 in and out whatever the pixel-size
// arguments say; src and dst may be one buffer. 0 on success (also for an empty image and a cancelled run),
// MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY when the scratch layer or the geometry sets cannot
// be had and, for the moon, when texture slot 1 holds no 8-bit RGB picture; nothing is written then.
int MP_MT_calcPixelStars(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelMoon(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, MP_Params* params);

// Slice tasks (rows [start, end) of the block; the disc and glow tasks count rows from the moon's centre).
void MP_StarsTask(TaskFuncParams t);        // composition, direct form
void MP_StarsBlendTask(TaskFuncParams t);   // composition, blended form, geometry row 6
void MP_MoonDiscTask(TaskFuncParams t);
void MP_MoonGlowTask(TaskFuncParams t);
void MP_MoonTask(TaskFuncParams t);         // composition, direct form (14-bit fixed point)
void MP_MoonBlendTask(TaskFuncParams t);    // composition, blended form, geometry row 7

bool MP_RegisterSkyDrivers();
