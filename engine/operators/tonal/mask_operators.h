#pragma once

#include "mp_params.h"

// Mask operators: restrict the operators after them in the post-processing chain to part of the image.
//
// Each computes its own mask from the image into the second grey working buffer, refines it (normalise,
// blur by "Maske glätten", normalise, invert by "Maske invertieren"), and narrows the accumulated mask in
// the first grey working buffer to the per-pixel minimum of both (normalised again). The image is left as
// it is, apart from the display of the accumulated mask ("Maske anzeigen") overlaid onto dst.
//
// Results: MP_SUCCESS; MP_ZEROPOINTER (-2) and nothing changed when src or dst is null, when the working
// buffers do not exist or were made for another image size; MP_OUTOFMEMORY (-1) and nothing changed when
// the luminance plane cannot be allocated. While the variant option word is above 0 the luminance is
// weighted by the colour map of the image (amount 0.25); when that map cannot be allocated the run goes on
// with the plain luminance weights. None reports progress. One at a time (process-wide buffers and tables).
//
// Rows (sliders at 0..1 in entry 0 of their row):
//   curved kinds: 0 main slider, 1 "Maske glätten", 2 "Luminanz addieren", 3 "Maske invertieren",
//                 4 "Maske anzeigen" (MaskColor: 5 colour "Farbton" in entries 2..4); combo and geometry
//                 follow and are not read.
//   MinMax:       0 "Schwarzpunkt", 1 "Weißpunkt", 2 smoothing, 3 amount, 4 invert, 5 display.
//   Gradation:    0 smoothing, 1 amount, 2 invert, 3 display, 4 spline "Luminanz".
//   MaskRemove:   reads nothing; frees the working buffers.

int MP_MT_calcPixelMaskRemove(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params);
int MP_MT_calcPixelMaskDetail(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params);
int MP_MT_calcPixelMaskNonDetail(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                 int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                 int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskSaturation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                  int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskColor(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                             MP_Params* params);
int MP_MT_calcPixelMaskHighlights(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                  int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskMidtones(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskShadows(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                               int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskChannelR(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskChannelG(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskChannelB(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                int dbpp, MP_Params* params);
int MP_MT_calcPixelMaskMinMax(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params);
int MP_MT_calcPixelMaskGradation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                 int dbpp, MP_Params* params);
