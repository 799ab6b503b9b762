#pragma once

// Vignette and centre light: darken or brighten an image by the distance of each pixel from a centre the user
// places, measured in the aspect-controlled metric of lens_geometry.h ("Kreis" .. "Motiv").
//
// Vignette rows: 0 "Intensität" (P = (v - 0.5) x 3.9; 0.5 unchanged, below darkens, above brightens) ·
// 1 "Schärfe" (w = (5 v + 1)^2, falloff cos^(3w)) · 2 "Seitenverhältnis" (aspect a) · 3 "Position" (centre) ·
// 4 "Farbton" (tint; a neutral tint of any level keeps the pixel's colour) · 5 layer method, opacity % ·
// 6 geometry sets. One table pass (MP_PowTable), no allocation.
//
// CenterLight rows: 0 "Mitte" (u = 2 v - 1, the exponent falls to 1 - u at the centre) · 1 "Ränder" (b = 1 - 2 v,
// exponent (1 + b)^3 from d = 1 on) · 2 "Aspekt" · 3 "Position" · 4 layer method, opacity % · 5 geometry sets.
// No table, no allocation; three powers per pixel.
//
// Both: point operators, so dst may equal src; the byte counts are ignored; progress after band passes 0, 4,
// 8, ...; result MP_SUCCESS (a width or height below 1 returns at once, a null image or record
// MP_ZEROPOINTER). Both keep their centre and aspect in the same context fields.

#include "driver_frame.h"

int MP_MT_calcPixelVignette(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelCenterLight(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, MP_Params* params);

// Table worker: MP_PowTable[i] = (i x 1.5259021893143654e-05)^(3 w) in double, w the context's
// vignetteSharpness; the driver marks the power-table cache stale afterwards.
void MP_MT_VignetteTableSlice(TaskFuncParams t);
// Band workers on MP_NeighbourhoodCtx; the blending ones with geometry rows 6 and 5.
void MP_MT_VignetteSlice(TaskFuncParams t);
void MP_MT_VignetteBlendSlice(TaskFuncParams t);
void MP_MT_CenterLightSlice(TaskFuncParams t);
void MP_MT_CenterLightBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelVignette and MP_calcPixelCenterLight; false for a key the table lacks.
bool MP_RegisterVignetteCentreDrivers();
