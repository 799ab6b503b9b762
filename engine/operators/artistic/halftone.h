#pragma once

// "Halftone" (MP_calcPixelHalftone): a staggered grid of darkening dots whose radius grows with the darkness
// of the picture around each grid point, like a printed screen. The dots are drawn on the driver's thread,
// row of centres by row of centres, left to right; only the optional blend with the source (layer method,
// opacity, geometry sets of row 4) runs as row passes of MP_Worker_TileHelper over the scratch image.
//
// Rows: 0 "Größe" (e = 48 v x preview scale + 2, half spacing f = trunc(e + 0.05)) · 1 "Intensität" (darkening
// at a dot's centre) · 2 "Schärfe" (radius exponent (v + 1)^2) · 3 layer method, opacity % · 4 geometry sets.
//
// Every window averages the source as it came and every dot pixel darkens the source pixel: without the blend
// the dots are drawn into the destination, in place into the scratch image copied over the picture at the
// end, so a run in place gives what a run onto a copy of the source gives. The scratch image is requested in
// every case; MP_OUTOFMEMORY with nothing written when it (or the geometry sets) cannot be had. MP_ZEROPOINTER for
// a null image or record, MP_SUCCESS at once for a width or height below 1; a cancel before the dots leaves
// the destination as it was, one during them stops at the next row of centres. A slider value that is not
// finite is read as its element's default.

#include "artistic_modules.h"
#include "mp_params.h"

int MP_MT_calcPixelHalftone(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Cell size e and half spacing f (at least 1) of a "Größe" value at a preview scale.
float MP_HalftoneCellSize(float size, float previewScale, int* halfSpacing);

// Registers the key; false when the dispatch table lacks it.
bool MP_RegisterHalftoneDrivers();
