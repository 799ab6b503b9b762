#pragma once

// Three structure overlays with RGB48 pictures: the tone (a small colour picture, turned, tints the photograph
// while keeping its luminance), the dust (seeded specks cut from a dust picture) and the light (a coloured
// light picture added under a curve, the result then stretched to the full range).

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelStructureTone, MP_calcPixelStructureDust, MP_calcPixelStructureLight).
// RGB48 in and out whatever the pixel-size arguments say; src and dst may be one buffer. 0 on success (also for
// an empty image and a cancelled run); MP_OUTOFMEMORY with the destination untouched when the picture (empty
// slot, another format, a dust picture below 512 x 512), the scratch buffer, the tone's temporary, the texture
// turn or the geometry sets cannot be had; MP_ZEROPOINTER for a null image or record. The light returns the
// stretch's result: -1 when the stretch could not run, the destination then holding the unstretched light.
// The caller's record is never rewritten.
int MP_MT_calcPixelStructureTone(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureDust(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureLight(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The window fraction of the tone's turned picture for the turn value a = 1 - "Winkel": 0.95 unturned or
// turned by a multiple of 90 degrees, 0.525 at 45 degrees.
float MP_StructureToneWindow(float a);

void MP_StructureToneTask(TaskFuncParams t);        // direct form, rows [start, end), writes the destination
void MP_StructureToneBlendTask(TaskFuncParams t);   // blended form, geometry row 9
void MP_StructureDustTask(TaskFuncParams t);        // the specks' rows within [start, end) of the drawing target
void MP_StructureLightTask(TaskFuncParams t);       // direct form into the scratch buffer
void MP_StructureLightBlendTask(TaskFuncParams t);  // blended form, geometry row 7

bool MP_RegisterStructureToneDustLightDrivers();
