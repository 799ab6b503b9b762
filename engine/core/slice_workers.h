#pragma once

// Services operator drivers of every family share: two row-band workers (a luminance mask maker and a
// curve-weighted blend), nearest-texel fetches with clamped or wrapped edges, and the six-point cubic
// spline of the curve elements (one point, the coefficients the OpenCL kernels evaluate, or a table).
//
// Images are interleaved RGB48 (RGB24 for some textures), rows top-down, no padding; texel (i, j) starts
// at element (j * width + i) * 3. Float results are 16-bit values times q = 65537/2^32 (MP_UShortToFloat).
// Fetches and spline functions are pure and may be called from any number of slice tasks at once.

#include "layer_methods.h"
#include "mp_params.h"
#include "mp_tasks.h"

// The fields the shared workers read, at the same places in every module context that starts them:
// the common head (width, height, kernel radius, kernel table factor), then these. A module that runs
// the shared workers derives its context from this record and appends its own fields after it.
struct MP_SharedWorkerContext : MP_WorkContext {
    int blendStrength;                   // 0..16384 (14-bit)
    int geometryRow;                     // row of the geometry sets in the record
    const unsigned short* sourcePixels;  // RGB48
    unsigned short* imagePixels;         // RGB48, modified in place by the curve-masked blend
    unsigned short* maskBuffer;          // one 16-bit value per pixel: the luminance mask (output) or curve index
    const unsigned short* valueBuffer;   // one 16-bit value per pixel
    const unsigned short* secondImage;   // RGB48, may be null: colour map of the luminance mask
};

// 65,536 floats indexed by a 16-bit value. Drivers fill it (usually with MP_calcSplineTable) before they
// start MP_MT_CurveMaskedSlice; no task writes it while a pass runs.
constexpr int MP_CURVE_TABLE_SIZE = 65536;
extern float MP_CurveTable[MP_CURVE_TABLE_SIZE];

// Rows [start, end): one 16-bit luminance per pixel of sourcePixels into maskBuffer. With a second image
// and a variant option word above 0, value = (r*wr + g*wg + b*wb) >> 15 with (wr, wg, wb) the second
// image's pixel; otherwise the 14-bit weights trunc(lumr/lumg/lumb * 16384) and >> 14 (white gives 65527
// with the default weights). Weights that do not sum to 1 are allowed: the value is clamped to 0..65535.
// Context: width, sourcePixels, maskBuffer, secondImage; record: lumr, lumg, lumb.
void MP_MT_LuminanceBlendSlice(TaskFuncParams t);

// Rows [start, end): blends each channel of imagePixels in place towards g = (value * K) >> 14, K =
// trunc(MP_CurveTable[index] * 16383), by the blend strength s: ch' = ((16384 - s) * ch + s * g) >> 14,
// then mixed with the original by the geometry weight a (1 when geometry_needed is 0) in floats and
// stored truncated, so an untouched channel comes back as ch or ch - 1.
// Context: width, height, blendStrength, geometryRow, imagePixels, maskBuffer (curve index), valueBuffer;
// record: geometry_needed. MP_calcGeometrySets must have prepared the row when geometry_needed is set.
void MP_MT_CurveMaskedSlice(TaskFuncParams t);

// Nearest texel at (trunc(x), trunc(y)), each index clamped to 0..size - 1; writes the three values.
// A coordinate that is not a number reads index 0.
void MP_tex2D16intClip(float x, float y, int width, int height, const unsigned short* texture, int* red,
                       int* green, int* blue);
// The same on an RGB24 texture, each value shifted to the 16-bit scale (255 gives 65280).
void MP_tex2D8intClip(float x, float y, int width, int height, const unsigned char* texture, int* red,
                      int* green, int* blue);
// Nearest texel after wrapping each coordinate into 0..size (seamless tiling), channels times q. The wrap
// is a floating-point remainder, so any finite coordinate works; a non-finite one reads texel (0, 0).
MP_Color3f MP_tex2D16intSeemless(float x, float y, int width, int height, const unsigned short* texture);

// Six-point curve (x1, y1) .. (x6, y6), all 0..1. x1 and x6 are not used: the spline's end knots sit at
// -0.01 and 1.01 with the values y1 and y6, so the curve through the diagonal is not quite the identity.
// Natural cubic spline in single precision. Six equal y give that constant in all three functions.
// Inner knots that coincide or are out of order are tolerated: an interval width that is not above 0
// (and a zero pivot) is taken as 0.001 where it is divided by, so results stay finite.
float MP_cubicSpline(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                     float y3, float y4, float y5, float y6, int clampResult);

// Fills xp, a, b, c, d of params for the kernels: entry i (1..5) is the segment from knot xp[i], S(x) =
// a + b t + c t^2 + d t^3 with t = x - xp[i]; entry 6 holds the last knot (xp 1.01, a y6, the rest 0);
// entry 0 holds xp -0.02 and zeros and is never evaluated.
void MP_calcSplineCoefficients(float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                               float y3, float y4, float y5, float y6, MP_Params* params);

// table[i] = S(i * q) clamped to 0..1 for start <= i < end (i * q rounded to single precision). Writes only
// that range, so slice tasks may split one table between them.
void MP_calcSplineTable(int start, int end, float* table, float x1, float x2, float x3, float x4, float x5,
                        float x6, float y1, float y2, float y3, float y4, float y5, float y6);
