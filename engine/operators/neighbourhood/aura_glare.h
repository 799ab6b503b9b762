#pragma once

// Aura and veiling glare: two glow-like operators that compare each pixel with its blurred surroundings.
//
// GaussAura lays a wide box blur of the image over a copy darkened by a power curve, in screen mode, and then
// stretches the result to the full tonal range with the automatic black/white point. Its workers read only the
// pixel they write, so dst may equal src. VeilingGlare pushes every channel away from its edge-aware local mean
// by a power of the difference; it computes into the engine's scratch block and copies it into dst last, so
// dst may equal src and a cancelled run leaves dst as it was. A pixel whose walk samples no neighbour keeps its
// source value.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with dst untouched when a plane, the scratch block, the panorama wrap
// table, the geometry tables or the blur's own buffer cannot be had; MP_ZEROPOINTER (-2) for a null image or
// record; a width or height below 1 returns MP_SUCCESS at once.

#include "driver_frame.h"

// Rows: 0 "Radius" (m = MP_GaussSmoothRadius, per blur round m / passes) · 1 "Intensität" (screen amount k,
// unscaled: the slider's end 1.0 is the displayed 200 %) · 2 "Abdunkeln" (exponent e = 1 + 3v of the
// darkened copy) · 3 layer method, opacity % · 4 geometry sets. Progress after band passes 0, 4, 8, ...
// Afterwards the caller's record holds the automatic black/white point's record: all rows 0 except
// p[0][1] = 100 and row 1 = row 4 as it was handed in, lummin/lummax measured on dst. A caller that needs its
// rows again hands over a copy. When the black/white point cannot have its scratch block, the result is -1
// and dst holds the unstretched aura.
int MP_MT_calcPixelGaussAura(int passes, int width, int height, unsigned short* src, unsigned short* dst,
                             int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// The same on planes the caller keeps across calls: blurPlane (RGB48, width x height) receives the blur, tmp
// (RGB48, width x height) is the blur's work buffer. Allocates nothing and frees nothing of the caller's; -1 at
// once, dst untouched, for a null blurPlane or tmp. Reports nothing beyond its band passes.
int MP_MT_calcPixelGaussAuraPrecalc(int passes, int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                    unsigned short* blurPlane, unsigned short* tmp);
// The dispatch slot's form of GaussAura: four blur passes.
int MP_MT_calcPixelGaussAuraDispatch(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Radius" (r and step of the frame) · 1 "Stärke" (s, 0 = unchanged) · 2 "Maskierung" curve over the
// centre's luminance (0 = unchanged) · 3 layer method, opacity % · 4 geometry sets. Progress after every pass.
// Runs on the CPU only (its kernel is disabled in the build).
int MP_MT_calcPixelVeilingGlare(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table worker over 0..65536: MP_CurveTable from row 2, MP_PowTable[i] = (i x 1.5259022e-05)^(1 - 0.5 s) with
// s the context's glareStrength, MP_DiffWeightTable entries i and -i - 1 = 1 / (i x 1.5259022e-05 + 0.01).
// A writer of MP_PowTable: the driver marks the power-table cache stale after the pass.
void MP_MT_VeilingGlareTablesSlice(TaskFuncParams t);
// Band workers on MP_NeighbourhoodContext (geometry row 4 in the blending ones).
void MP_MT_GaussAuraSlice(TaskFuncParams t);
void MP_MT_GaussAuraBlendSlice(TaskFuncParams t);
void MP_MT_VeilingGlareSlice(TaskFuncParams t);
void MP_MT_VeilingGlareBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelGaussAura (through the four-pass form) and MP_calcPixelVeilingGlare; false for a key
// the dispatch table does not know.
bool MP_RegisterAuraGlareDrivers();
