#pragma once

// Three geometric operators that turn the picture about a centre by polar inverse mapping, with sine and
// cosine from the 65,536-entry sine table in MP_OperatorLUT (looked up with MP_SineTableIndex) and the
// distances scaled by k = (1 / z) x 0.9995, z = 1 + "Zoom" (so even at zoom 1 the picture is enlarged by
// 1 / 0.9995 about the centre):
//
// "Horizont ausrichten" (MP_calcPixelHorizon): turns by "Bogenminuten" (-600' .. 600', clockwise on screen for
// positive values). Rows: 0 "Bogenminuten" · 1 "Zoom" · 2 "Zentrum" · 3 combo · 4 geometry. Table: the sine
// table of MP_Worker_BuildSineTable.
// "Drehung" (MP_calcPixelRotate): turns by "Winkel" (-180° .. 180°), each ring of distance rho turning back by
// a further rho x T, T = ((1 - "Twist") - 0.5) x 0.01 / previewscalingfactor. Rows: 0 "Winkel" · 1 "Twist" ·
// 2 "Zoom" · 3 "Zentrum" · 4 combo · 5 geometry. Table: MP_Worker_BuildSineTableStep.
// "Verwirbeln" (MP_calcPixelTwirl): swirls the disc of radius R = min(W, H) x ("Größe" + 0.001) x 0.5 by
// (1 - r / R)^2 x r x T. Rows: 0 "Größe" · 1 "Twist" · 2 "Zoom" · 3 "Zentrum" · 4 combo · 5 geometry. Table:
// MP_Worker_BuildSineTable.
//
// All three: CPU only; the driver call of the frame (dst may be src), result MP_SUCCESS, MP_OUTOFMEMORY with
// nothing written when the scratch block or the geometry sets cannot be had; black outside the source.
// Progress after passes 0, 8, 16, ... A preview scale that is not above 0 is read as 1.

#include "mp_params.h"
#include "mp_state.h"

int MP_MT_calcPixelHorizon(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelRotate(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelTwirl(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);

// Registers the three keys; false for a key the dispatch table lacks.
bool MP_RegisterRotationHorizonSwirlDrivers();
