#pragma once

// The two operators that prepare a freshly decoded camera image before it joins the exposure series. Both run
// on the CPU only, compute into the engine's shared scratch block and copy it to the destination at the end,
// so source and destination may be one image. Both return MP_SUCCESS, MP_OUTOFMEMORY (-1) with the
// destination untouched when the scratch block cannot be had, or MP_ZEROPOINTER (-2) for a null image or
// record; a width or height below 1 returns MP_SUCCESS at once. A cancelled run returns MP_SUCCESS and leaves
// the destination as it was. The byte counts: the workers write RGB48 whatever d says; d bytes a pixel are
// copied (callers pass 6 and 6), c is not read.

#include "mp_tasks.h"

struct MP_Params;

// Kernel key MP_calcPixelCombinedPrePass: luminance smoothing over 3 x 3, dark-area step, white value and two
// colour matrices in one pass. No progress report.
// Rows: 0 d, smoothing strength 0..1 (negative: off) · 1 delta, weight of the dark step 0..1 · 2 white value
// vR, vG, vB (1, 1, 1 neutral) · 3 matrix M3 row-major (applied first) · 4 matrix M4 row-major.
// The record's lumr, lumg, lumb weigh the channels; columns wrap in panorama mode (MP_UI_GetPanoramaMode).
// Values that are not finite in rows 0..2 count as their neutral value (d off, delta 0, white 1).
int MP_MT_calcPixelCombinedPrePass(int width, int height, unsigned short* source, unsigned short* destination,
                                   int c, int d, MP_Params* params);

// Kernel key MP_calcPixelRAWGeometry: resampling through one mapping (lens, vertical and horizontal
// perspective, rotation, zoom, two trapezoids, two stretches, aspect and shift), optionally after a search for
// the smallest zoom at which the frame stays filled. Positions outside the source are black.
// Rows: 0 lens (0.5 neutral) · 1 vertical perspective (0.5) · 2 horizontal perspective (0.5) · 3 rotation
// (0.5; 0 and 1 turn by -20 and +20 degrees) · 4 zoom offset (0) · 5 aspect (0.5) · 6 horizontal and vertical
// shift (0.5, 0.5) · 7 centre as fractions of width and height (0.5, 0.5) · 8 automatic zoom (on when its
// integer part is not 0) · 9 trapezoids, vertical and horizontal stretch (0.5 each, [0..3]).
// Values that are not finite count as their neutral value. Progress after every stripe of the render pass.
int MP_MT_calcPixelRAWGeometry(int width, int height, unsigned short* source, unsigned short* destination, int c,
                               int d, MP_Params* params);

// The geometry's values derived from the rows once per run, in single precision.
struct MP_RAWGeometryDerived {
    int width = 0;
    int height = 0;
    float minWH = 0.0f;          // MP_fmin(width, height)
    float lensRow = 0.5f;        // p[0][0]; 0.5 switches the lens term off
    float lensMagnitude = 0.0f;  // L = 9.5 (2 |p[0][0] - 0.5|)^(1/8)
    float lensDepth = 10.0f;     // Dd = 10 - L
    float lensFactor = 1.0f;     // m = 1 / (1 + 0.4 (2 |D0|)^4), or 1 / m above 0.5
    float kV = 0.0f;             // (p[1][0] - 0.5) / height
    float kH = 0.0f;             // (p[2][0] - 0.5) / width
    float angle = 0.0f;          // A = 2 pi (0.75 - (p[3][0] - 0.5) / 9)
    float zoomOffset = 0.0f;     // p[4][0]
    float aspect = 0.0f;         // a = (p[5][0] - 0.5) x 0.4
    float shiftX = 0.0f;         // sx = (p[6][0] - 0.5) x 0.4
    float shiftY = 0.0f;         // sy = (p[6][1] - 0.5) x 0.4
    float cx = 0.0f;             // p[7][0] x width
    float cy = 0.0f;             // p[7][1] x height
    bool autoZoom = false;       // trunc(p[8][0]) != 0
    float t0 = 0.0f;             // (0.5 - p[9][0]) x 2
    float t1 = 0.0f;             // (0.5 - p[9][1]) x 2
    float sv = 0.0f;             // (0.5 - p[9][2]) x 2
    float sh = 0.0f;             // (0.5 - p[9][3]) x 2
};

// Derived values of a record for an image of width x height (a null record gives the neutral ones).
MP_RAWGeometryDerived MP_RAWGeometryDerive(int width, int height, const MP_Params* params);
// Source position (xs, ys) of output pixel (x, y) at zoom `scale`. May be NaN or infinite for rows outside
// their range; MP_RAWGeometryInside rejects those.
void MP_RAWGeometryMapPoint(float x, float y, const MP_RAWGeometryDerived& g, float scale, float* xs, float* ys);
// 0 <= xs < width - 1 and 0 <= ys < height - 1; false for NaN (both comparisons of each axis must hold).
inline bool MP_RAWGeometryInside(float xs, float ys, const MP_RAWGeometryDerived& g)
{
    return xs >= 0.0f && xs < static_cast<float>(g.width - 1) && ys >= 0.0f && ys < static_cast<float>(g.height - 1);
}
// Slots of the frame test: one per band of a stripe.
constexpr int MP_RAW_GEOMETRY_SLOTS = 64;
// The automatic-zoom search over the frame test's stripes: the smallest scale (to about 1e-5) at which every
// border pixel maps inside, starting at 5.01 and halving a step of 5 over 20 iterations; 5.01 when none
// does (an image one pixel wide or high). Runs tasks; reports no progress.
float MP_RAWGeometryFindScale(int width, int height, const MP_Params* params);

// Workers on MP_HdrCtx (its RAW pre-pass section), rows [start, end). The frame test writes the number of
// border positions outside into slot `index` of the context's slots and nothing into the image.
void MP_MT_CombinedPrePassSlice(TaskFuncParams t);
void MP_MT_RAWGeometrySlice(TaskFuncParams t);
void MP_MT_RAWGeometryFitSlice(TaskFuncParams t);

// Puts both drivers into their dispatch slots; false when a key is unknown.
bool MP_RegisterRawPrePassDrivers();
