#pragma once

// The rainbow and the polar light: a spectral arc around a centre below a chosen position, and a curtain of
// seeded vertical rays along a drawn line.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelRegenbogen and MP_calcPixelPolarLight). RGB48 in and out whatever the
// pixel-size arguments say; src and dst may be one buffer (the polar light copies the source into a separate
// destination before it adds its rays). 0 on success (also for an empty image and a cancelled run),
// MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY when the geometry sets or the polar light's
// scratch buffer cannot be had (nothing written then).
int MP_MT_calcPixelRegenbogen(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelPolarLight(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);

void MP_RegenbogenTask(TaskFuncParams t);        // direct form, rows [start, end)
void MP_RegenbogenBlendTask(TaskFuncParams t);   // blended form, geometry row 7
void MP_PolarLightTask(TaskFuncParams t);        // the rays that fall into rows [start, end), added to the target

bool MP_RegisterBowAuroraDrivers();
