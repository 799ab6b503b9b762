#pragma once

// Compound colour operators: looks built by chaining other operators' drivers on a private copy of the
// parameter record, written into one processed image P and mixed onto the source by the tonal blend step
// (weighted_bw.h) through the operator's layer method, opacity and geometry row.
//
// Shared by the five drivers: RGB48 images without padding; source and destination may be the same image
// (every stage writes only P, the destination is written last). The caller's record keeps everything but
// the geometry bookkeeping of the operator's own geometry row. Results: MP_SUCCESS; MP_OUTOFMEMORY when P
// or another scratch block cannot be allocated; a stage's failure code when a stage fails (P is dropped,
// the destination stays untouched); MP_ZEROPOINTER for a null image or record. A width or height below 1
// returns MP_SUCCESS with nothing allocated. Runs on the CPU only.

#include "mp_tasks.h"

// "Polfilter". Rows: 0 "Details" · 1 "Lichter" · 2 "Farbe" · 3 layer method, opacity % · 4 geometry.
// Stages: LocalContrast (with the caller's kernel widths), SoftContrast, LightShadow, ColorLightShadow,
// GradationLagrange, automaticbwpoint on the measured luminance range. Reports no progress of its own;
// each stage reports on the operator's whole span.
int MP_MT_calcPixelPolfilter(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);

// "Pastellfarben". Rows: 0 "Stärke" t · 1 "Detailtiefe" · 2 "Detailgröße" · 3 combo · 4 geometry.
// HSV transform (value raised to 1 - 0.9 t, saturation cut towards a quarter), then SoftContrast.
// Progress 0.4, 0.9 and 1.0 of the span (1.0 also on failure).
int MP_MT_calcPixelPastell(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

// "Weißkorrektur". Rows: 0 "Weiß", 1..3 its "Cyan", "Magenta", "Gelb" · 4 "Schwarz", 5..7 its colours ·
// 8 combo · 9 geometry. Highlight and shadow curves placed around the median luminance of a one-in-nine
// sample; only stages whose terms are set run. Progress 0.3, 0.5, 0.8, 0.9, 1.0 (1.0 also on failure).
int MP_MT_calcPixelBWcorrection(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// "Farbwert kalibrieren". Rows: 0 "Rot" · 1 "Grün" · 2 "Blau" · 3 "Luminanz" · 4 "Glättung" · 5 "Anzeige" ·
// 6 colour "Farbton" (p[6][2..4]) · 7 combo · 8 geometry. Curves around the picked colour through
// ColorGradation and GradationLagrange; with "Anzeige" the four curves are drawn as plus marks (skipped
// on images narrower or lower than 3 pixels). Progress 0.9 and 1.0 (1.0 also on failure).
int MP_MT_calcPixelToneCalibrate(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// "RGB Transformation (autom.)". Rows: 0 "Helligkeit" (target median T = trunc(v * 65536)) ·
// 1 "Iterationen" (N = 5 + trunc(6 v)) · 2 combo · 3 geometry. N RGBTransform runs from the source with the
// source's per-channel black and white and gamma positions bisected towards T. Reports nothing itself;
// the stored progress scale is left divided by N and the offset advanced N times.
int MP_MT_calcPixelAutoRGBTransform(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Pastell's colour transform on rows [start, end) from MP_TonalCtx.src into MP_TonalCtx.dst with the
// strength MP_TonalCtx.pastStrength.
void MP_MT_PastellSlice(TaskFuncParams block);

// ToneCalibrate's curve around the picked value e for slider term s (-1..1) and smoothing k: six points
// x0, y0 .. x5, y5 into `points`. Exposed for tests and for drawing.
void MP_ToneCalibrateCurve(float e, float s, float k, float points[12]);

// BWcorrection's median luminance bin (0..16383) of the one-in-nine sample of `rgb`, counted in `bins`
// (16,384 counters, cleared here).
int MP_BWcorrectionMedianBin(int width, int height, const unsigned short* rgb, const MP_Params& params, int* bins);
