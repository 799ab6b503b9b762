#pragma once

// Texture masks of the selective painter: a tileable 8-bit RGB texture from the engine's texture registry laid
// over the painted area, mapped with scale, stretch, perspective, offset and a displacement by the image's
// luminance, lit by a specular term from the image's relief and the texture's slopes, coloured by a mix of
// texture and image colour, and blended plainly or through a layer method.
//
// The work buffer of the effect pass carries the data they share: plane 1 (words 0 .. W x H) the blurred
// luminance map, plane 2 (words W x H onward, two per pixel, x then y, row stride 2W) its gradient, each word
// 32768 + component.

#include "sp_effect_params.h"

#include "mp_tasks.h"

// True when registry slot `slot` holds an 8-bit RGB texture (3 bytes per pixel, width and height at least 1);
// any other slot is skipped like an empty one, since reading it as RGB would run past its pixels.
bool MP_SPTextureSlotUsable(int slot);

// Plane 2 from plane 1 over the rows [Y0 - margin, Y1 + margin) and the columns likewise, clipped to the image:
//   gx = L(x+1, y-1) + L(x+1, y) + L(x+1, y+1) - L(x-1, y-1) - L(x-1, y) - L(x-1, y+1), gy likewise downwards,
//   word = ((trunc(strength x g) >> 4) + 32768) & 0xFFFF.
// Neighbours wrap around the image edges. The second form names the rectangle [mapX0, mapX1) x [mapY0, mapY1)
// the luminance map was built for: a wrapped neighbour outside it reads the edge row or column itself, so a
// brush-window call never reads words the map did not write.
void MP_CalcGradientFromLuminanceMap(const MP_SPEffectParams* params, unsigned short* work, int X0, int Y0, int X1,
                                     int Y1, int margin, float strength);
void MP_CalcGradientFromLuminanceMap(const MP_SPEffectParams* params, unsigned short* work, int X0, int Y0, int X1,
                                     int Y1, int margin, float strength, int mapX0, int mapY0, int mapX1, int mapY1);
void MP_MT_CalcGradientSlice(TaskFuncParams t);

// The phong and gamma tables of texture mask t (sp_tables.h). With s = pow((specularity - 1) / 255, 1.5),
// ep = (255 s + 1) x (W H / (Wm Hm + 1)) x 0.2 + 1: phong[a] = pow(a / 65535, ep) + 0.5; the gamma exponents
// from g = (1 - gamma) x 1.99 + 0.005 per channel, each less half the other two's distances from 1, held to
// [0, 4]. Bands over the entries.
void MP_CalcSPPhongTable(const MP_SPEffectParams* params, int t);
void MP_MT_CalcSPPhongTableSlice(TaskFuncParams t);

// The UV map of texture mask t's texture in the engine's shared scratch block (MP_GetBuffer), width x height x
// 3 bytes: byte 1 the grey value (R + G + B) div 3, bytes 0 and 2 the horizontal and vertical slopes + 128,
// summed over a wrapped 7 x 7 window (9 x 9 from a width of 500 on) and held to -127..127. Null when the slot is
// not a usable RGB texture or no scratch can be had. The block is shared: it is valid until the next request.
unsigned char* MP_CalcSPUVMap(const MP_SPEffectParams* params, int t);
void MP_MT_CalcSPUVGreySlice(TaskFuncParams t);
void MP_MT_CalcSPUVSlopeSlice(TaskFuncParams t);

// The perspective ramps: `horizontal` (width entries) from qH, `vertical` (height entries) from qV. Between 0
// and 0.5 a ramp rises from 0 to 2q, from 0.5 on a peak moves from the right edge (0.5) to the left (1); the
// negative side mirrors it. When the two maxima sum above 1 both ramps are divided by that sum, which keeps
// 1 - h - v from reaching 0.
void MP_CalcSPTextureRamps(float qH, float qV, int width, int height, float* horizontal, float* vertical);

// The texture pass of mask t over the output window: builds the two ramps (nothing happens when they cannot be
// allocated), then runs n tasks over all rows of [Y0, Y1), task i on the columns X0 + i, X0 + i + n, ... below
// X1. Reads the phong and gamma tables MP_CalcSPPhongTable built, `work` (luminance map and gradient) and `uvMap`;
// does nothing without the UV map or the texture.
void MP_CalcSPTexture(const MP_SPEffectParams* params, int t, int X0, int Y0, int X1, int Y1, int W, int H,
                      const int* columns, const int* rows, const unsigned short* work, const unsigned char* uvMap);
void MP_MT_CalcSPTextureSlice(TaskFuncParams t);
void MP_MT_CalcSPTextureLayerSlice(TaskFuncParams t);
