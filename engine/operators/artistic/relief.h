#pragma once

// The luminance reliefs of the artistic module. The picture's luminance is read as a height field; around each
// pixel the height differences within a superquadric window give a surface normal (Sx, Sy, 1), and the cosine q
// between it and a light vector L gives a factor f = (1 + e/2) |q|^e from MP_OperatorLUT.
//
// "Wachsbild" (MP_calcPixelWaxPaint): every channel multiplied by f (a wax relief lit from one side).
// "Folie" (MP_calcPixelPlastics): every channel lifted to at least f (glossy foil); its OpenCL twin is the
// kernel MP_calcPixelPlastics.
//
// Rows (both): 0 radius r = max(1, trunc(v x 50 x previewscalingfactor x unit_kernel_multiplier)), at most 500
// · 1 exponent e = 2 v + 0.001 · 2 light position (x, y), L = (x - 0.5, y - 0.5, 0.1) · 3 layer method, opacity %
// · 4 geometry sets. The record's lx gives the window's row half-widths (limited to the tables' 0..500, so a
// record whose widths were never filled walks one column per row). A slider value that is not finite is read
// as its element's default.
//
// Per pixel: rows ky within r and the picture, columns within lx[ky] (clipped, or wrapped around the width in
// panorama mode); per neighbour d = l0 - L(column, row), Sx += w(kx) d, Sy += w(ky) d, Wx += |w(kx)|,
// Wy += |w(ky)| with w(k) = r sign(k) / (|k| + 1); S = 10 S / W where W > 0 (a one-row or one-column picture
// leaves that component 0); q = (Lx Sx + Ly Sy + Lz) / (sqrt(Sx^2 + Sy^2 + 1) |L|); f = LUT[trunc(|q| 65535)].
// Neighbour heights come from a float plane in the engine's scratch block (the 14-bit luminance), so an
// in-place run (src == dst) gives the two-buffer result. The wax blending worker takes its own pixel's height
// in float from the pixel; every other worker reads the plane.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY with nothing written when the plane, the wrap table or the geometry sets
// cannot be had; MP_ZEROPOINTER for a null image or record; MP_SUCCESS at once for a size below 1.
//
// Direct calls (the polygon mosaic, the painting operators): fill rows 0 to 4 (for a plain relief row 3 =
// (0, 100) and row 4 cleared) and lx for the radius of row 0 (MP_calcKernelWidths), pass one buffer as source
// and destination, and call between your own passes. The call overwrites MP_OperatorLUT, the slope weight
// tables, the geometry-set tables of the engine, the scratch block and the artistic module's block and
// context: prepare whatever of those you still need again afterwards.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelWaxPaint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                            MP_Params* params);
int MP_MT_calcPixelPlastics(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                            MP_Params* params);

// Row workers of the artistic context: the plain forms write the factor's result straight, the blending forms
// go through layer method, opacity and the geometry sets of row 4.
void MP_Worker_WaxPaintPlain(TaskFuncParams t);
void MP_Worker_WaxPaintFull(TaskFuncParams t);
void MP_Worker_PlasticsPlain(TaskFuncParams t);
void MP_Worker_PlasticsFull(TaskFuncParams t);

// Registers both keys and the polygon mosaic's (polygonize.h), which shades with the wax relief; false when
// the dispatch table does not know one.
bool MP_RegisterReliefDrivers();
