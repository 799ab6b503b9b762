#pragma once

// Local contrast: raises or lowers each pixel's contrast against the edge-aware mean luminance of its
// neighbourhood, only where a detail mask (the local variance of a de-noised luminance) finds detail.
// Each pixel's channels are scaled by the ratio of its new to its old luminance, so their ratios stay.
//
// All three drivers run the min-max de-noise first (into a plane of their own), build the detail mask,
// the tables and the kernel table, then the band passes. They write dst directly and read only the pixel of
// src they write, so dst may equal src. Results: MP_SUCCESS, or MP_OUTOFMEMORY (-1) when a plane cannot be
// had or the de-noise run fails; dst is then untouched. A width or height below 1 returns MP_SUCCESS at once.

#include "driver_frame.h"

// Rows: 0 "Radius" (r and step of the frame) · 1 "Stärke" (s) · 2 "Maskierung" curve · 3 layer method,
// opacity % · 4 geometry sets. Progress: the de-noise run in a tenth of the span, then 0.2, 0.5, and the
// band passes in the second half; the stored offset and scale stay halved toward the end afterwards.
int MP_MT_calcPixelLocalContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Radius" · 1 "Stärke" · 2 "Details" · 3 "Maske glätten" · 4 "Luminanz addieren" ·
// 5 "Maske invertieren" · 6 "Maske anzeigen" · 7 "Maskierung" curve · 8 layer method, opacity % ·
// 9 geometry sets. A negative strength does not invert the mask here. With "Maske anzeigen" above
// 2/16384 the mask, scaled by the curve, is laid over the result as grey.
int MP_MT_calcPixelMaskLocalContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// LocalContrast on planes the caller keeps: maskPlane (width x height values) receives the normalised
// detail mask, denoised (RGB48) the de-noised source, weightImage (RGB48, may be null) the colour-map
// weights when the variant option word asks for them. -1 at once for a null maskPlane or denoised. Reports
// nothing itself and leaves the stored progress values alone; frees only its luminance plane.
int MP_MT_calcPixelLocalContrastPrecalc(int width, int height, unsigned short* src, unsigned short* dst,
                                        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                        unsigned short* maskPlane, unsigned short* weightImage,
                                        unsigned short* denoised);

// Strength s of slider v: s0 = v - 0.25; 5 s0 when s0 <= 0, else 7.5 (s0 / 0.75)^0.75.
float MP_LocalContrastStrength(float slider);

// Table workers over 0..65536: MP_CurveTable from the curve row (2, or 7 for the mask form), MP_AuxTable[i]
// = x^(4x + 1) with x = i / 65535, MP_DiffWeightTable entries i and -i - 1 = 1 / (x + 0.01).
void MP_MT_LocalContrastTablesSlice(TaskFuncParams t);
void MP_MT_MaskLocalContrastTablesSlice(TaskFuncParams t);
// Band workers on MP_NeighbourhoodCtx-like contexts (MP_NeighbourhoodContext): the plain worker of all
// three drivers (16-bit units) and the blending workers with geometry row 4 and 9.
void MP_MT_LocalContrastSlice(TaskFuncParams t);
void MP_MT_LocalContrastBlendSlice(TaskFuncParams t);
void MP_MT_MaskLocalContrastBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelLocalContrast and MP_calcPixelMaskLocalContrast; false for a key the dispatch
// table does not know.
bool MP_RegisterLocalContrastDrivers();
