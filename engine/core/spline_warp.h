#pragma once

// A natural cubic spline sampled into a lookup table, and a rotational warp of an RGB48 image about a
// centre (twist growing with the distance, radial zoom) computed through the process-wide sine table.
//
// RGB48 images are interleaved R, G, B unsigned 16-bit samples, rows of `width` pixels without padding,
// top row first.

#include "mp_tasks.h"

constexpr int MP_OPERATOR_LUT_SIZE = 65536;

// Process-wide table of 65,536 floats shared by several operators: each user fills it right before it
// reads it (only one engine operation runs at a time). After a sine pass of MP_Worker_BuildSineTable
// entry i = sin(i / 65535 * 2 * pi), so the period is 65535 entries and entry (i + 16384) & 0xFFFF serves
// as the cosine of entry i. Its storage is its own: the cached power tables are never overwritten by it.
extern float MP_OperatorLUT[MP_OPERATOR_LUT_SIZE];

// Fills table[0..count] (count + 1 floats) with the natural cubic spline through the n points
// (xs[i], ys[i]), sampled at x0, x0 + step, ... with step = (x1 - x0) / count added up in single
// precision. The xs should increase strictly; a knot width of 0 is treated as 0.001, so equal xs give a
// finite (if steep) curve, never NaN. Left of the first knot the first segment is extended, right of the
// last knot the last segment. Negative values are stored as 0; there is no upper limit. With fewer than
// two points every entry is ys[0] (0 without points; a negative ys[0] is stored as 0). True when the table
// was filled; false, with nothing written, for a null table, a negative count, n > 0 with a null xs or ys,
// or when the small work block cannot be allocated.
[[nodiscard]] bool MP_CalcNaturalSplineTable(float x0, float x1, int count, float* table, int n, const float* xs,
                               const float* ys);

// Index into a sine table of MP_OperatorLUT for the angle a (radians): n = trunc(a x 10430.378) with the
// product in single precision, masked to 16 bits, so a negative angle wraps (-pi/2 gives 49152); the cosine
// sits at (n + 16384) & 0xFFFF. The truncation is done in 64 bits so a large angle still wraps as the mask
// intends; an angle that is not finite (or whose product leaves the 64-bit range, where every float is a
// multiple of 65536 anyway) gives 0.
inline int MP_SineTableIndex(float angle)
{
    const float scaled = angle * 10430.378f;
    if (!(scaled > -9.2233715e18f && scaled < 9.2233715e18f)) return 0;
    return static_cast<int>(static_cast<long long>(scaled) & 0xFFFF);
}

// Task worker: fills MP_OperatorLUT entries t.start..t.end - 1 with the sine above (computed in double,
// stored as float). Start it over the 65,536 entries with the table band plan and wait.
void MP_Worker_BuildSineTable(TaskFuncParams t);

// Warps source into destination (both width x height RGB48; destination may be the source).
// rotation and twist are slider values with 0.5 neutral, zoom 0 is neutral; centreX and centreY are
// fractions of width and height. An output pixel at distance d from the centre samples the source at
// distance E = d * 0.9995 / (zoom + 1), turned by (rotation - 0.75) * 2 pi + 90 degrees + E * twist factor
// (twist factor ((1 - twist) - 0.5) * 0.01), bilinearly with 14-bit weights; the values are truncated back
// to 16 bits. seamless 0: source points outside the image give black; seamless 1: the source wraps around.
// Returns MP_SUCCESS, or MP_OUTOFMEMORY with the destination untouched when the work buffer cannot be
// allocated. When the abort flag stops warp tasks, the destination is also left untouched (result 0, as
// the other drivers return after an abort). Null images or a size below 1 write nothing and return
// MP_ZEROPOINTER / MP_SUCCESS respectively. Rebuilds MP_OperatorLUT as the sine table.
int MP_MT_SineWarp(int width, int height, const unsigned short* source, unsigned short* destination, float rotation,
                   float twist, float zoom, float centreX, float centreY, int seamless);
