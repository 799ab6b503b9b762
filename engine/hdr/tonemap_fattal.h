#pragma once

// The Fattal tone mapper, its fixed-exponent step and the intensity tone mapper, on the tone-mapping frame.
//   MP_calcPixelTMfattal   lifts pixels whose bilateral surroundings are darker than the strength s and lowers
//                          those in brighter surroundings: ce = cb (1 - s + s (m / s)^(dl - 0.95)), m the mean
//                          luminance and dl the mean luminance difference of the window (edges keep more);
//   MP_calcPixelTMintense  scales each pixel inversely to its own luminance and bends it with an exponent that
//                          falls from 1.5 to 0.5; the neighbourhood enters only through the edge protection.
// Rows as every tone mapper's: 0 radius, 1 strength, 2 light compression, 3 and 4 macro and micro detail
// (kept, no effect), 5 gradation curve "Maskierung", 6 layer method and opacity %, 7 geometry sets. Results:
// MP_SUCCESS, MP_OUTOFMEMORY (-1) when a buffer cannot be had (destination untouched), MP_ZEROPOINTER for a
// null image or record. Source and destination may be the same image.

#include "tonemap_frame.h"

struct MP_Params;

int MP_MT_calcPixelTMfattal(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                            MP_Params* params);
int MP_MT_calcPixelTMintense(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params);

// The Fattal step of the iterative tone mapping: the exponent fixed at 0.0625 and the gain read from
// MP_TMGainTable, s = 0.999 p[1][0] + 0.001. Works on the caller's luminance buffer (width x height values)
// and colour-map buffer (width x height x 3 values), which it fills and leaves holding the source's luminance
// image (and colour map where the option word asks for one). Reports no progress; writes nothing into the
// record but the geometry bookkeeping of row 7. Returns -1 for a missing buffer (after the geometry sets are
// prepared, before anything is written), MP_ZEROPOINTER for a null image or record, else 0. Source and
// destination may be the same image.
int MP_MT_calcTMfattalIter(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                           MP_Params* params, unsigned short* luminance, unsigned short* colourMap);

// The fixed-exponent gain: G[0] = 1 - s, G[i] = (1 - s) + s^2 / x (x / s)^0.0625 with x = i / 65535.
constexpr int MP_TM_GAIN_ENTRIES = 65536;
extern float MP_TMGainTable[MP_TM_GAIN_ENTRIES];

// Table worker of the fixed-exponent step over ranges of 0..65536: the range weights at +i and -i of
// MP_DiffWeightTable, the gradation of row 5 and the gain table (s read from MP_HdrCtx).
void MP_MT_TMfattalIterTableSlice(TaskFuncParams t);

// Band workers (rows [start, end) of MP_HdrCtx).
void MP_MT_TMfattalLayerSlice(TaskFuncParams t);
void MP_MT_TMfattalSlice(TaskFuncParams t);
void MP_MT_TMfattal3x3Slice(TaskFuncParams t);
void MP_MT_TMfattalIterLayerSlice(TaskFuncParams t);
void MP_MT_TMfattalIterSlice(TaskFuncParams t);
void MP_MT_TMfattalIter3x3Slice(TaskFuncParams t);
void MP_MT_TMintenseLayerSlice(TaskFuncParams t);
void MP_MT_TMintenseSlice(TaskFuncParams t);
void MP_MT_TMintense3x3Slice(TaskFuncParams t);

// Puts the Fattal and intensity drivers into their dispatch slots; false when a key is unknown.
bool MP_RegisterTMFattalDrivers();
