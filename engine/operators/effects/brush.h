#pragma once

// Three brush paintings.
//
// "Pinselzeichnung" (MP_calcPixelPainting) cuts the picture into patches of similar colour by region growth from
// seeds laid in rings around the centre (oil.h's ring walk) and fills every patch with its mean colour.
//
// "Pinselstriche" (MP_calcPixelPaintbrush) lays layers of brush strokes on a copy of the photograph: each stroke
// has the shape of a brush tip (texture slots 440 .. 471, RGB48, coverage = high byte of the green sample, below 4
// outside the stroke), sits on a jittered grid and takes the mean colour of the photograph under its shape; the
// strokes shrink from layer to layer; a wax relief (MP_MT_calcPixelWaxPaint) may follow.
//
// "Pinselstriche (Aquarell)" (MP_calcPixelAquaPaintbrush) paints such strokes (slots 770 .. 785) on blank paper,
// each layer only where the photograph's normalised detail mask lies in that layer's band.
//
// The jitter is drawn on the driver's thread before each layer's tasks start (seed 0x12345678, re-seeded "Zufall"
// times), and every stroke task walks all strokes in the same order reading only the unchanged photograph, so the
// picture is the same for every thread count and on every run.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY with nothing written when a working buffer or the geometry sets cannot be
// had, and for the stroke painters when the tip's slot is empty or holds another format than RGB48;
// MP_ZEROPOINTER for a null image or record; MP_SUCCESS at once for an empty image. When the strokes' relief
// fails, its code is returned with the strokes (without relief) in the destination.

#include "mp_params.h"
#include "mp_tasks.h"

#include <vector>

int MP_MT_calcPixelPainting(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelPaintbrush(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelAquaPaintbrush(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Slice tasks over rows [start, end).
void MP_PaintingTask(TaskFuncParams t);              // region means, direct form
void MP_PaintingBlendTask(TaskFuncParams t);         // region means, blended form, geometry row 3
void MP_PaintbrushStrokeTask(TaskFuncParams t);      // one layer's strokes into the canvas rows of the band
void MP_AquaPaintbrushStrokeTask(TaskFuncParams t);  // the same with the layer's detail-mask window
void MP_PaintbrushBlendTask(TaskFuncParams t);       // canvas over the source, geometry row 8

// The brush painting's start tolerance t x 0.6 x 65535, t limited to 0..1.
float MP_PaintingTolerance(float sharpness);

// What the brush painting's region growth reads and writes: the source (RGB48), the label image (-1 = free) of
// width x height and the seed colour the pixels are compared with.
struct MP_PaintingGrowth {
    int width = 0;
    int height = 0;
    const unsigned short* source = nullptr;
    int* labels = nullptr;
    int seed[3] = {};
    struct Frame {
        int x = 0;
        int y = 0;
        int depth = 0;
        float tol = 0.0f;
        int stage = 0;
    };
    std::vector<Frame> frames;   // the walk's own stack, kept between calls
};

// Grows `region` from (x, y): stop at depth >= depthLimit or when a channel differs from the seed colour by more
// than trunc(tol); label; tol x 0.998, depth + 1; grow into the pixel above, then the left, then the right one
// (each when inside and free); then go on with the pixel below when it is inside and free. Walked on an
// explicit stack in exactly that order.
void MP_PaintingGrowRegion(MP_PaintingGrowth& g, int x, int y, int region, int depth, int depthLimit, float tol);
// The panorama form: columns modulo the width, rows outside the picture stop, the label tested on entry of
// every step, so the growth continues across the left and right edges in all four directions.
void MP_PaintingGrowRegionWrapped(MP_PaintingGrowth& g, int x, int y, int region, int depth, int depthLimit,
                                  float tol);

bool MP_RegisterBrushDrivers();
