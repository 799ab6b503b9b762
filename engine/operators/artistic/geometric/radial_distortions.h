#pragma once

// Three geometric operators that move pixels along the radius from a centre.
//
// "Magnet" (MP_calcPixelMagnet): inside the disc of radius R = min(W, H) x "Größe" about "Zentrum" the sampling
// point moves towards the centre by N = (1 - J^8) x R x S, J = |2 (d / R - 0.5)|, S = 0.05 (2 "Stärke" - 1)
// (at most 5 % of R, at half the radius), then the whole picture is zoomed by 1 / (1 + "Zoom") about the
// centre. A disc of radius 0 holds no pixel: the zoom alone acts. Rows: 0 "Stärke" · 1 "Größe" · 2 "Zoom" ·
// 3 "Zentrum" · 4 combo · 5 geometry.
// "Airbag" (MP_calcPixelAirbag): the normalised radius r (by width and height separately) becomes about
// r^e / z, e = 1 + 0.5 "Verzerrung", z = 1 + "Zoom", read from a 65,536-entry table of MP_OperatorLUT that
// MP_Worker_BuildAirbagTable fills in a table pass. Rows: 0 "Verzerrung" · 1 "Zoom" · 2 "Position" · 3 combo ·
// 4 geometry.
// "Linsenkorrektur" (MP_calcPixelLensCorrection): scales about the image centre by Z = Y x t, Y = L / X
// ("Kissen") or X / L ("Tonne"), X = sqrt(U^2 + V^2 + L^2) with (U, V) the distance from the optical centre
// "Position" in units of min(W, H); "Stärke" 0.5 copies the picture whole. Rows: 0 "Stärke" · 1 "Position" ·
// 2 combo · 3 geometry.
//
// All three: CPU only; the driver call of the frame (dst may be src), result MP_SUCCESS, MP_OUTOFMEMORY with
// nothing written when the scratch block or the geometry sets cannot be had; black outside the source;
// progress after passes 0, 8, 16, ... Rows that are not finite read as their element's default; sliders are
// limited to 0..1.

#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelMagnet(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelAirbag(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelLensCorrection(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Entries [start, end) of MP_OperatorLUT: (1 / z) x (2 i / 65535)^e, the power in double rounded to single
// precision, then times the single-precision 1 / z (e and z from the module context's airbagExponent and
// radialZoom). Entry i stands for the normalised radius i / 32767.5.
void MP_Worker_BuildAirbagTable(TaskFuncParams t);

// Registers the three keys; false for a key the dispatch table lacks.
bool MP_RegisterRadialDistortionDrivers();
