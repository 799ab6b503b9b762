#pragma once

#include "mp_params.h"

// Automatic local white balance: estimates the colour of the light around each pixel from an
// edge-preserving (bilateral) average of its neighbourhood and divides that cast out by a strength.
//
// Rows: 0 "Radius" r = trunc(p * 500 * previewscalingfactor * unit_kernel_multiplier), capped at 500,
//       then cut down to a multiple of the sampling step S = MP_calcLoopstep(r), at least 1 ·
//       1 "Stärke" strength = 0.45 * p · 2 layer method, opacity % · 3 geometry sets.
// Reads loopstep, cpu_loopstep_mulitplier, lumr, lumg, lumb and the half-widths lx of the record, which
// the record completion fills. The last argument is the destination's bytes per pixel (callers pass 6).
// The result is built in the scratch buffer and copied to dst at the end, so src may equal dst; after a
// cancel (abort flag) nothing is copied.
// Returns MP_SUCCESS, or MP_OUTOFMEMORY when the result image, the luminance plane or (in panorama mode)
// the wrap table cannot be had; then dst, the tables and the geometry sets are untouched.
// Overwrites MP_PowTable with (i / 65535)^2 (and marks its cache stale) and the radial kernel table.
// Progress after every pass.
int MP_MT_calcPixelLocalWhitebalance(int width, int height, unsigned short* src, unsigned short* dst, int,
                                     int dstBytesPerPixel, MP_Params* params);

// The radius and sampling step a record gives, as the driver computes them. For tests.
struct MP_LocalWhitebalanceRadius {
    int radius;
    int step;
};
MP_LocalWhitebalanceRadius MP_LocalWhitebalanceRadiusOf(const MP_Params& params);

// The bilateral weight table of the last run: entry d (d = -65536..65535) = 1 / (d / 65535 + 0.001) for
// d >= 0 and entry -d - 1 = entry d. For tests.
const float* MP_LocalWhitebalanceBilateralTable();
