#pragma once

// Composite masks of the selective painter: a second picture (kept at mask resolution) blended into the image
// wherever its Grey16 mask is painted, zoomed, scrolled, stretched to an aspect, optionally tiled, through a
// brightness curve, plainly or through one of the engine's layer methods.

#include "sp_effect_params.h"

#include "mp_tasks.h"

// The brightness curve of composite k into the shared table (sp_tables.h): b = 2 - luminance, exponent
// p = b^2 for b > 1, else (b - 1) x 0.75 + 1; entry a = trunc(pow(a / 65535, p) x 65535), held to 0..65535
// (a luminance above 2 would make entries infinite; not a number counts as 0). Bands over the entries.
void MP_CalcSPCompositeTable(const MP_SPEffectParams* params, int k);
void MP_MT_CalcSPCompositeTableSlice(TaskFuncParams t);

// Blends composite k into pDest over the output window [X0, X1) x [Y0, Y1) as row bands and waits for them.
// Reads the table MP_CalcSPCompositeTable built. Per pixel with mask value m != 0: w = (m x S) >> 16 with
// S = trunc(intensity x 16384); the composite is fetched bilinearly at
//   fx = Wm x (0.5 + sx x (x / W - 0.5) - hx),   fy = Hm x (0.5 + sy x (y / H - 0.5) - hy),
// sx = a / zoom^5, sy = 1 / (zoom^5 a), hx = 0.5 sx scrollH, hy = 0.5 sy scrollV; wrapped when tiling, else
// pixels whose position falls outside the composite are left alone. Plain (layer method <= 0): channel =
// (T[c] w + (16383 - w) ch) >> 14; otherwise the layer method of the pixel and the curved composite, clamped,
// blended with the same weights.
void MP_CalcSPComposite(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1, const int* columns,
                        const int* rows);
// The same on a pDest that does not hold the window's pixels yet: each band first copies its rows of the window
// from pSource (pDest and pSource must not share memory), so the image is read and written once instead of twice.
void MP_CalcSPCompositeOverSource(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1,
                                  const int* columns, const int* rows);
void MP_MT_CalcSPCompositeSlice(TaskFuncParams t);
void MP_MT_CalcSPCompositeLayerSlice(TaskFuncParams t);

// The aspect factor a of composite k: from the composite's own size when bComAutoAspect is 1, else the
// stored aspect squared above 1 and its square root below 1.
float MP_SPCompositeAspect(const MP_SPEffectParams* params, int k);
