#pragma once

// Six geometric operators with simple mappings (W, H = width, height; single precision):
//
// "Offset" (MP_calcPixelOffset): rolls the picture with wrap-around: sx = x + W ox, sy = y + H oy with
// ox = 0.5 - "Horizontal", oy = 0.5 - "Vertikal"; no inside test. Rows: 0, 1 sliders · 2 combo · 3 geometry.
// "Spiegelung links-rechts" / "oben-unten" (MP_calcPixelHorMirror / VerMirror): mixes the mirror image of one
// side of column (row) m = trunc("Position" x W (y H)) into the other by |r|, r = 2 "Richtung" - 1 (r < 0
// the left (upper) side, r > 0 the right (lower) side); whole source pixels, every pixel through floats.
// Rows: 0 "Richtung" · 1 "Position" · 2 combo · 3 geometry.
// "Trapez entzerren" (MP_calcPixelTrapez): horizontal and vertical keystone k1, k2 and stretches k3, k4, each
// k = 2 (v - 0.5). Rows: 0-3 sliders · 4 combo · 5 geometry.
// "Perspektive korrigieren" (MP_calcPixelPerspective): a logarithmic bend about "Zentrum" with V = 0.5 -
// "Vertikal", Z = 0.5 - "Horizontal", iz = 1 / (1 + "Zoom"). Rows: 0-2 sliders · 3 "Zentrum" · 4 combo ·
// 5 geometry.
// "Motiv verkleinern" (MP_calcPixelAddFrame): the picture scaled by z / 0.9995 about "Zentrum" (z = 0.5 + 0.5
// "Zoom") inside a black frame. Rows: 0 "Zoom" · 1 "Zentrum" · 2 combo · 3 geometry.
//
// All six: the driver call of the frame (dst may be src), result MP_SUCCESS, MP_OUTOFMEMORY with nothing
// written when the scratch block or the geometry sets cannot be had; positions outside the source are black
// (the offset wraps). Progress after passes 0, 8, 16, ...

#include "mp_params.h"
#include "mp_state.h"

int MP_MT_calcPixelOffset(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelHorMirror(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelVerMirror(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelTrapez(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelPerspective(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelAddFrame(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Registers the six keys; false for a key the dispatch table lacks.
bool MP_RegisterShiftMirrorKeystoneDrivers();
