#pragma once

// Lens flare and lens glow: light scattered in a camera lens, drawn as elements (halos, discs, rings) with
// streaks, on the axis from a light source through the image centre.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelLensFlare and MP_calcPixelLensGlow). RGB48 in and out whatever the
// pixel-size arguments say; src and dst may be one buffer. 0 on success (also for an empty image and a
// cancelled run), MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY when the scratch buffer or the
// geometry sets cannot be had (nothing written then).
int MP_MT_calcPixelLensFlare(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelLensGlow(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// The element passes: rows [start, end) from the source into the destination.
void MP_LensFlareTask(TaskFuncParams t);
void MP_LensGlowTask(TaskFuncParams t);

bool MP_RegisterLensDrivers();
