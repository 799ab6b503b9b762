#pragma once

// Fusion weight operators: each turns one RGB48 exposure into a weight map (one 16-bit value per pixel,
// 1..65535, see fusion_module.h). Reached by kernel key through the CPU dispatcher.
//
// All drivers: (width, height, source RGB48, destination weight map, two ignored ints, record) -> 0, or -1
// when a block they need cannot be had (the destination is then untouched). A width or height of 0 returns 0
// and writes nothing. Rows: p[0][0] radius, p[1][0] smoothing (beta), p[2][0] weight (omega = (2 p)^3),
// p[3][0] day/night (delta), p[5][0] exponent (gamma).

#include "mp_tasks.h"

struct MP_Params;

// Constant weight trunc(clamp(p[2][0], 0, 1) x 65534 + 1); the source is not read; never fails.
int MP_MT_calcPixelHDRaverage(int width, int height, unsigned short* source, unsigned short* destination, int,
                              int, MP_Params* params);
// Per-pixel lookups: a 65,536-entry weight table (in the scratch block) indexed by the level Ya or by the
// brightest channel.
int MP_MT_calcPixelFastHDRentropy(int width, int height, unsigned short* source, unsigned short* destination,
                                  int, int, MP_Params* params);
int MP_MT_calcPixelFastHDRmaxentropy(int width, int height, unsigned short* source, unsigned short* destination,
                                     int, int, MP_Params* params);
int MP_MT_calcPixelFastHDRabsdist(int width, int height, unsigned short* source, unsigned short* destination,
                                  int, int, MP_Params* params);
int MP_MT_calcPixelFastHDRrgbabsdist(int width, int height, unsigned short* source, unsigned short* destination,
                                     int, int, MP_Params* params);
int MP_MT_calcPixelFastHDRdistance(int width, int height, unsigned short* source, unsigned short* destination,
                                   int, int, MP_Params* params);
// Colour difference P[i1] x Wt[Yb]; allocates nothing, never fails.
int MP_MT_calcPixelFastHDRrgrbgb(int width, int height, unsigned short* source, unsigned short* destination,
                                 int, int, MP_Params* params);
// Gradient energy of luminance / of colour, summed over a window (k > 1) or a five-point cross (k = 1).
int MP_MT_calcPixelHDRdetail(int width, int height, unsigned short* source, unsigned short* destination, int,
                             int, MP_Params* params);
int MP_MT_calcPixelHDRrgbdetail(int width, int height, unsigned short* source, unsigned short* destination,
                                int, int, MP_Params* params);

// Slice workers (rows start..end of the image, or entries start..end of a table).
void MP_MT_HDRConstantWeightSlice(TaskFuncParams t);
void MP_MT_HDRLookupLumSlice(TaskFuncParams t);
void MP_MT_HDRLookupMaxSlice(TaskFuncParams t);
void MP_MT_HDRDetailCrossSlice(TaskFuncParams t);

// Puts the nine drivers above into their dispatch slots; false when a key is not in the dispatch table.
bool MP_RegisterFusionWeightDrivers();
