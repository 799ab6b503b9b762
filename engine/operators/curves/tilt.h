#pragma once

// Effects that grow with a pixel's distance D from a line the user draws (lens_geometry.h: the unbounded line,
// in fractions of the image size; coincident end points give a radial gradient from that point).
//
// TiltShift rows: 0 "Radius" (radius slider: r and step of the frame) · 1 "Breite" (sharpness curve
// (min(2D, 1))^s, s = 3.99 v + 0.001) · 2 "Farbe" (colour exponent ct = 2.5 v below 0.5, 10 (v - 0.375) from
// 0.5 on) · 3 "Schärfegrenze" (the line) · 4 layer method, opacity % · 5 geometry sets. Away from the line the
// pixel is mixed three times with the unweighted mean of the frame's walk (never wrapped); then a colour curve
// changes the channels' ratios and keeps their sum. Computes into the scratch block (dst may equal src, the
// copy is skipped after a cancel); progress after every pass; MP_OUTOFMEMORY (dst untouched) without scratch.
//
// TiltColor rows: 0 "Breite" (b = 2 v) · 1 "Intensität" (how much of the luminance is restored) · 2 "Position"
// (the line) · 3 "Farbton" · 4 layer method, opacity % · 5 geometry sets. Away from the line the pixel becomes
// its luminance tinted by the colour.
//
// TiltGamma rows: 0 "Helligkeit" (gamma g = 1.8 (1 - v) + 0.1, cubed above 1) · 1 "Weichheit" (the gamma mixes
// in with D^(2v + 1)) · 2 "Position" (the line) · 3 layer method, opacity % · 4 geometry sets.
//
// TiltColor and TiltGamma are point operators (dst may equal src), allocate nothing and report progress after
// passes 0, 8, 16, ... All three ignore the byte counts (RGB48) and return MP_ZEROPOINTER for a null image
// or record, MP_SUCCESS at once for a width or height below 1.

#include "driver_frame.h"

int MP_MT_calcPixelTiltShift(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelTiltColor(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelTiltGamma(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);

// TiltShift's table worker: MP_PowTable holds the colour curve (ln(1 + i/65535) / ln 2)^ct (ct the context's
// powExponent), MP_CurveTable the sharpness curve (i/65535)^s (s its auxExponent). The driver marks the
// power-table cache stale afterwards.
void MP_MT_TiltShiftTablesSlice(TaskFuncParams t);
// TiltGamma's table worker of the plain path: MP_IntCurveTable[i] = trunc(float((max(1, i)/65535)^gamma) x 65535),
// gamma the context's powExponent (entry 0 equals entry 1).
void MP_MT_TiltGammaIntTableSlice(TaskFuncParams t);

// Band workers on MP_NeighbourhoodCtx; the blending ones with geometry rows 5, 5 and 4.
void MP_MT_TiltShiftSlice(TaskFuncParams t);
void MP_MT_TiltShiftBlendSlice(TaskFuncParams t);
void MP_MT_TiltColorSlice(TaskFuncParams t);
void MP_MT_TiltColorBlendSlice(TaskFuncParams t);
void MP_MT_TiltGammaSlice(TaskFuncParams t);
void MP_MT_TiltGammaBlendSlice(TaskFuncParams t);

// Colour exponent of TiltShift's "Farbe" slider and gamma of TiltGamma's "Helligkeit" slider.
float MP_TiltShiftColourExponent(float slider);
float MP_TiltGammaExponent(float slider);

// Registers MP_calcPixelTiltShift, MP_calcPixelTiltColor and MP_calcPixelTiltGamma; false for a key the table
// lacks.
bool MP_RegisterTiltDrivers();
