#pragma once

// The four mean-based tone mappers: each compares a pixel's luminance with the bilateral mean luminance of
// its surroundings and rescales the pixel's colour by that comparison.
//   MP_calcPixelTMmeandiff  the surroundings' mean colour at the pixel's own brightness, mixed with the pixel;
//   MP_calcPixelTMmeanlog   the colour times (log2(1 + k) / log2(1 + mean))^k, k = 0.999 s;
//   MP_calcPixelTMmeanlin   the colour at unit length times (1 + lum0) / (1 + mean - signed-root detail);
//   MP_calcPixelTMmeanexp   the colour times (0.75 (lum0 + k) / mean)^(1.5 k).
// Rows: 0 radius, 1 strength, 2 light compression, 3 and 4 macro and micro detail (kept, no effect),
// 5 gradation curve "Maskierung", 6 layer method and opacity %, 7 geometry sets. The drivers return
// MP_SUCCESS, MP_OUTOFMEMORY (-1) when a buffer cannot be had (destination untouched) or MP_ZEROPOINTER for a
// null image or record. Source and destination may be the same image.

#include "tonemap_frame.h"

struct MP_Params;

int MP_MT_calcPixelTMmeandiff(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                              MP_Params* params);
int MP_MT_calcPixelTMmeanlog(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params);
int MP_MT_calcPixelTMmeanlin(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params);
int MP_MT_calcPixelTMmeanexp(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params);

// meanlog's ratio table G[i] = b / P[i]^k with P = MP_Log2Table, k = 0.999 s and b = P[trunc(k 65535)]^k;
// rebuilt by every meanlog run.
constexpr int MP_TM_LOG_RATIO_ENTRIES = 65536;
extern float MP_TMLogRatioTable[MP_TM_LOG_RATIO_ENTRIES];

// Table workers over ranges of 0..65536: meanlog's R, S and G (s read from MP_HdrCtx).
void MP_MT_TMmeanlogTablesSlice(TaskFuncParams t);

// Band workers (rows [start, end) of MP_HdrCtx): layer, plain and 3 x 3 forms of each operator.
void MP_MT_TMmeandiffLayerSlice(TaskFuncParams t);
void MP_MT_TMmeandiffSlice(TaskFuncParams t);
void MP_MT_TMmeandiff3x3Slice(TaskFuncParams t);
void MP_MT_TMmeanlogLayerSlice(TaskFuncParams t);
void MP_MT_TMmeanlogSlice(TaskFuncParams t);
void MP_MT_TMmeanlog3x3Slice(TaskFuncParams t);
void MP_MT_TMmeanlinLayerSlice(TaskFuncParams t);
void MP_MT_TMmeanlinSlice(TaskFuncParams t);
void MP_MT_TMmeanlin3x3Slice(TaskFuncParams t);
void MP_MT_TMmeanexpLayerSlice(TaskFuncParams t);
void MP_MT_TMmeanexpSlice(TaskFuncParams t);
void MP_MT_TMmeanexp3x3Slice(TaskFuncParams t);

// Puts the four drivers into their dispatch slots; false when a key is unknown.
bool MP_RegisterTMMeanDrivers();
