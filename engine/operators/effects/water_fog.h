#pragma once

// The reflection and the tilt fog: the picture as a landscape, mirrored into water below a horizon, or with a
// band of textured fog along a drawn line.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelReflection and MP_calcPixelTiltFog). RGB48 in and out whatever the
// pixel-size arguments say; src and dst may be one buffer. 0 on success (also for an empty image and a
// cancelled run), MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY with nothing written when the fog
// finds no 8-bit picture in its slot (noted as a missing texture) or the reflection's scratch buffer or the
// geometry sets cannot be had.
int MP_MT_calcPixelReflection(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelTiltFog(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

void MP_ReflectionTask(TaskFuncParams t);        // direct form: every row of the columns [start, end)
void MP_ReflectionBlendTask(TaskFuncParams t);   // blended form, geometry row 5
void MP_TiltFogTask(TaskFuncParams t);           // direct form, rows [start, end)
void MP_TiltFogBlendTask(TaskFuncParams t);      // blended form, geometry row 7

bool MP_RegisterWaterFogDrivers();
