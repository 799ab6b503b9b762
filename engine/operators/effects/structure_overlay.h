#pragma once

// Four structure overlays with 8-bit RGB pictures: the double exposure (a second picture blended in like a
// double exposure; its first slot takes the photograph itself), the film frame (the photograph multiplied by a
// frame picture), the projection (the photograph cast onto a surface whose relief bends and shades it) and the
// vignette (a vignette picture, rounded and moved, darkening or brightening the photograph).

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelStructureDouble, MP_calcPixelStructureFilmframe,
// MP_calcPixelStructureProjection, MP_calcPixelStructureVignette). RGB48 in and out whatever the pixel-size
// arguments say; src and dst may be one buffer (the pass writes the scratch buffer, the destination receives
// it at the end). 0 on success (also for an empty image and a cancelled run, which leaves the destination as
// it was); MP_OUTOFMEMORY with the destination untouched when the slot holds no 8-bit RGB picture, or the
// scratch buffer, the double exposure's temporary or the geometry sets cannot be had; MP_ZEROPOINTER for a
// null image or record. The double exposure's first slot (280) receives the photograph, resampled to the
// slot's size, before it is read.
int MP_MT_calcPixelStructureDouble(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureFilmframe(int width, int height, unsigned short* src, unsigned short* dst,
                                      int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureProjection(int width, int height, unsigned short* src, unsigned short* dst,
                                       int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureVignette(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

void MP_StructureDoubleTask(TaskFuncParams t);            // direct forms, rows [start, end) into the scratch buffer
void MP_StructureDoubleBlendTask(TaskFuncParams t);       // blended form, geometry row 7
void MP_StructureFilmframeTask(TaskFuncParams t);
void MP_StructureFilmframeBlendTask(TaskFuncParams t);    // geometry row 3
void MP_StructureProjectionTask(TaskFuncParams t);
void MP_StructureProjectionBlendTask(TaskFuncParams t);   // geometry row 5
void MP_StructureVignetteTask(TaskFuncParams t);
void MP_StructureVignetteBlendTask(TaskFuncParams t);     // geometry row 5

bool MP_RegisterStructureOverlayDrivers();
