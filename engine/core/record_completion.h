#pragma once

// Completion of an operator's parameter record before every run: the per-run fields the caller does not
// fill (point-of-interest sets, geometry count, spline coefficients, engine settings, image size, loopstep
// multipliers, kernel widths), overwriting whatever the caller may have put there. The kernel run entry
// calls MP_completeKernelParams after its early exits (abort, inactive operator) and, when a run falls
// back to the CPU, MP_calcKernelBorderWidths again right before the CPU driver.

#include "mp_params.h"

// Completes `params` for a run of `key` on a width x height image, in this order: geometry_needed = 0;
// with a geometry row g, the point-of-interest window as subtractive sets 28..31 of row g (only while
// post-processing runs and the point of interest is on) and geometry_needed = 1 + the highest set index
// with a non-zero mode (what the kernels loop to; the CPU preparation later replaces it by the number of
// used sets); with a spline row, the spline coefficients; panorama mode, tone-mapping edge protection,
// width, height, y_offset 0, unit kernel multiplier, animation counter; for a key whose row 0 is its radius
// slider (MP_isSliderBorderKernel) a p[0][0] above 1 becomes 1; both loopstep multipliers =
// 17.5 * (loopstep multiplier * the key's loopstep factor); finally MP_calcKernelBorderWidths.
// Returns the border b the widths were built for; *rawBorder (may be null) receives the border before the
// unit kernel multiplier. A null key or record changes nothing and returns 0.
int MP_completeKernelParams(const char* key, int width, int height, MP_Params* params, int* rawBorder);

// The border and kernel widths alone: raw = max(1, MP_getKernelBorder(key, params)), b = max(1,
// trunc(raw * unit_kernel_multiplier)), lx and lx_max filled for radius b (above 500: no widths, lx_max 501).
// Returns b and writes raw to *rawBorder (may be null). A null key or record changes nothing and returns 0.
int MP_calcKernelBorderWidths(const char* key, MP_Params* params, int* rawBorder);
