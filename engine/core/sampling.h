#pragma once

// Texel fetches at fractional positions: bilinear interpolation in 14-bit fixed point (16384 = 1.0) on
// RGB48 or RGB24 textures.
//
// Shared by every member:
//  - Texel (i, j) starts at element (j * width + i) * 3 and sits at coordinate (i, j): no half-texel offset.
//  - The vertical step comes first: per column L = (T(i, j0) * (16384 - wy) + T(i, j1) * wy) >> 14, then
//    (L(i0) * (16384 - wx) + L(i1) * wx) >> 14. On 8-bit textures the vertical step shifts by 6 instead of
//    14, so results are on the 16-bit scale (a texel v reads as v * 256).
//  - Weights are trunc(f * 16384) of the fraction f, or MP_ZoomTable[trunc(f * 255) & 0xFF] for the
//    table members (align_settings.h; the linear start-up table gives 8159 for f = 0.5).
//  - Float results are the fixed-point value times q = 65537/2^32, in single precision.
//  - Edges, per axis with coordinate v:
//      clamp:   i0 = floor(v), i1 = floor(v) + 1, both clamped to 0..size - 1, f = v - floor(v). A negative
//               coordinate reads the edge texel (weights stay within 0..16383 and no product can overflow);
//               for v >= 0 this is trunc(v) as usual. A coordinate that is not a number reads index 0.
//      wrap:    v wrapped into [0, size) by a floating-point remainder (seamless tiling), i0 = trunc, i1 =
//               i0 + 1 or 0 at the size, f the fraction. A non-finite coordinate reads texel (0, 0).
//      unsigned clamp (ClipRGB, BilinearRGB64 only): t = trunc(v); an index that, read as unsigned, is
//               not below the size becomes size - 1, so a negative coordinate reads the last column or row.
//               f = v - t, which is negative for coordinates in (-1, 0): these two extrapolate there.
// All members are reentrant; the accumulating and row members write only the caller's memory.

#include "layer_methods.h"

// ---- Single texel ----------------------------------------------------------------------------------------

// Nearest texel, unsigned clamp.
void MP_tex2D16intClipRGB(float x, float y, int width, int height, const unsigned short* texture, int* red,
                          int* green, int* blue);
// Unsigned clamp, fraction weights.
void MP_tex2D16intBilinearRGB64(float x, float y, int width, int height, const unsigned short* texture, int* red,
                                int* green, int* blue);
// Clamp, MP_ZoomTable weights; writes one record of three 16-bit values.
void MP_tex2D16intBilinearTable(float x, float y, int width, int height, const unsigned short* texture,
                                unsigned short* rgb);

// Clamp, fraction weights, RGB48.
MP_Color3f MP_tex2D16intBilinear(float x, float y, int width, int height, const unsigned short* texture);
float MP_tex2D16intBilinearChannel0(float x, float y, int width, int height, const unsigned short* texture);
float MP_tex2D16intBilinearChannel1(float x, float y, int width, int height, const unsigned short* texture);
float MP_tex2D16intBilinearChannel2(float x, float y, int width, int height, const unsigned short* texture);
void MP_tex2D16intBilinearRGB(float x, float y, int width, int height, const unsigned short* texture, int* red,
                              int* green, int* blue);
// Adds the three values to the caller's integers.
void MP_tex2D16intBilinearAddRGB(float x, float y, int width, int height, const unsigned short* texture,
                                 int* red, int* green, int* blue);
void MP_tex2D16intBilinearRGBShort(float x, float y, int width, int height, const unsigned short* texture,
                                   unsigned short* red, unsigned short* green, unsigned short* blue);
// Channels 0 and 1.
void MP_tex2D16intBilinearPart(float x, float y, int width, int height, const unsigned short* texture,
                               unsigned short* channel0, unsigned short* channel1);
int MP_tex2D16intBilinearChannel1Int(float x, float y, int width, int height, const unsigned short* texture);

// Clamp, fraction weights, RGB24.
MP_Color3f MP_tex2D8intBilinear(float x, float y, int width, int height, const unsigned char* texture);
// Channels 0 and 1 as floats.
void MP_tex2D8intBilinear2(float x, float y, int width, int height, const unsigned char* texture, float* channel0,
                           float* channel1);
// Channel 1 on the 16-bit scale.
int MP_tex2D8intBilinearChannel1(float x, float y, int width, int height, const unsigned char* texture);

// Wrap, fraction weights.
MP_Color3f MP_tex2D16intBilinearSeemless(float x, float y, int width, int height, const unsigned short* texture);
void MP_tex2D16intBilinearSeemlessRGB(float x, float y, int width, int height, const unsigned short* texture,
                                      int* red, int* green, int* blue);
float MP_tex2D16intBilinearSeemlessChannel1(float x, float y, int width, int height,
                                            const unsigned short* texture);
MP_Color3f MP_tex2D8intBilinearSeemless(float x, float y, int width, int height, const unsigned char* texture);
float MP_tex2D8intBilinearSeemlessChannel1(float x, float y, int width, int height, const unsigned char* texture);
int MP_tex2D8intBilinearSeemlessChannel1Int(float x, float y, int width, int height,
                                            const unsigned char* texture);

// Two RGB24 textures of the same size, wrapped: adds channels 0, 1, 2 of A and channels 0 and 2 of B to
// the caller's five ints. Per column V = (((bottom - top) * wy) >> 6) + top * 256 (arithmetic shift), then
// (wx * V(i1) + (16384 - wx) * V(i0)) >> 14.
void MP_tex2D8intBilinearSeemlessAdd(float x, float y, int width, int height, const unsigned char* textureA,
                                     const unsigned char* textureB, int* aRed, int* aGreen, int* aBlue, int* bRed,
                                     int* bBlue);

// ---- Rows ----------------------------------------------------------------------------------------------
// One output row of `width` records of three 16-bit values. x runs xStart, xStart + xStep, ... accumulated
// by single-precision addition; both weights come from MP_ZoomTable; y is clamped.

// Every output written, x clamped.
void MP_tex2D16RowBilinear(float xStart, float xStep, float y, int width, int height, const unsigned short* texture,
                           unsigned short* output);
// An output whose trunc(x) lies outside 0..width - 1 is skipped (its record left as it was).
void MP_tex2D16RowBilinearCount(float xStart, float xStep, float y, int width, int height,
                                const unsigned short* texture, unsigned short* output);

// Four ints per output position k (x accumulated as above): first element index x0 * 3, second element
// index min(x0 + 1, count - 1) * 3, horizontal weight MP_ZoomTable[trunc((x - x0) * 255) & 0xFF], and a
// valid flag 1. When x0 = trunc(x) lies outside 0..count - 1 only the flag is written, as 0.
void MP_tex2DRowPrecalc(float xStart, float xStep, int count, int* table);
// Outputs from such a table; every entry is used whatever its flag. The first two floats are not read.
void MP_tex2D16RowPrecalc(float xStart, float xStep, float y, int width, int height, const unsigned short* texture,
                          unsigned short* output, const int* table);
// The same, skipping the entries whose flag is not 1 (their records left as they were).
void MP_tex2D16RowPrecalcMasked(float xStart, float xStep, float y, int width, int height,
                                const unsigned short* texture, unsigned short* output, const int* table);
