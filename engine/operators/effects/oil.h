#pragma once

// Two oil paintings.
//
// "Gemälde" (MP_calcPixelOilpaint) flattens a pixel to the mean colour of its neighbourhood unless the pixel lies
// in the middle of the neighbourhood's brightness range: within the window (the frame's walk with the radius
// slider's radius R and loop step S) n samples are taken, k of them with a channel sum below the pixel's; when
// (3n >> 2) > k > (n >> 2) the pixel keeps its colour, otherwise it takes the window mean (channel sum times the
// float 1/n). A window without samples keeps the pixel. The tasks write a scratch image that the driver copies
// into the destination at the end, so one buffer may be source and destination.
//
// "Barock Gemälde" (MP_calcPixelOelbild) cuts the picture into patches of similar luminance Y = (R + 2G + B) >> 2
// by region growth from seeds laid in rings around the centre, paints every patch in its mean colour and gives
// the paint a relief with the wax relief (MP_MT_calcPixelWaxPaint) on a rewritten copy of the record.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY with nothing written when a working buffer, the panorama wrap table or the
// geometry sets cannot be had; MP_ZEROPOINTER for a null image or record; MP_SUCCESS at once for an empty image.
// When the relief step fails, the baroque painting returns its code with the painted image (without relief) in
// the destination.

#include "mp_params.h"
#include "mp_tasks.h"

#include <cstddef>
#include <vector>

int MP_MT_calcPixelOilpaint(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelOelbild(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

// Slice tasks over rows [start, end).
void MP_OilpaintTask(TaskFuncParams t);        // direct form, into the scratch image
void MP_OilpaintBlendTask(TaskFuncParams t);   // blended form, geometry row 2
void MP_OelbildLuminanceTask(TaskFuncParams t);
void MP_OelbildTask(TaskFuncParams t);         // region means, direct form
void MP_OelbildBlendTask(TaskFuncParams t);    // region means, blended form, geometry row 5

// Growth limits of the patch painters from the preview scale and the brush slider, both limited to 0..1 first
// (so the depth, and with it the growth's stack, never exceeds 1001): trunc(psf^2 x 1000 x b^1.2 + 1).
int MP_PaintDepthLimit(float previewScale, float brush);
// The baroque painting's luminance tolerance trunc(t x 0.04 x 3 x 65535), t limited to 0..1.
int MP_OelbildTolerance(float sharpness);

// What the baroque painting's region growth reads and writes: the label image (-1 = free) and the luminance
// plane of width x height, the depth limit, the tolerance and the region number it labels with.
struct MP_OelbildGrowth {
    int width = 0;
    int height = 0;
    int* labels = nullptr;
    const unsigned short* luminance = nullptr;
    int depthLimit = 1;
    int tolerance = 0;
    int region = 0;
    // The walk's own stack: one frame per depth, each with its pixel's luminance (the children's reference)
    // and its sorted free neighbours. Kept between calls so a run of many seeds allocates it once.
    struct Frame {
        int depth = 0;
        int ref = 0;
        int count = 0;
        int next = 0;
        int nx[8] = {};
        int ny[8] = {};
        int lum[8] = {};
    };
    std::vector<Frame> frames;
};

// Grows the current region from (x, y) at `depth` against the reference luminance `ref`: a pixel joins when it
// lies inside, is free, depth < the limit and |ref - Y| <= tolerance - depth; its free neighbours, collected in
// the order (-1,-1), (0,-1), (+1,-1), (-1,0), (+1,0), (-1,+1), (0,+1), (+1,+1) and sorted darkest first (equal
// luminances keep that order), are then grown in turn at depth + 1 against the pixel's own luminance. Walked on
// an explicit stack in exactly that order, so no depth can exhaust the calling thread's stack.
void MP_OelbildGrowRegion(MP_OelbildGrowth& g, int x, int y, int depth, int ref);
// The same with columns taken modulo the width (panorama mode): regions continue across the left and right
// edges; rows outside the picture stop the growth.
void MP_OelbildGrowRegionWrapped(MP_OelbildGrowth& g, int x, int y, int depth, int ref);

// The ring seeding shared by the patch painters: rings v = 0 .. max(width, height) >> 1 around
// (width >> 1, height >> 1); every pixel at Chebyshev distance v from the centre is offered to seed(x, y) once,
// ring by ring, row by row, left to right; after each ring, ringDone(v, rings) with rings = (max >> 1) + 1.
template <class Seed, class RingDone>
void MP_PaintForEachRingPixel(int width, int height, Seed&& seed, RingDone&& ringDone)
{
    const int cx = width >> 1, cy = height >> 1;
    const int last = (width > height ? width : height) >> 1;
    for (int v = 0; v <= last; ++v) {
        const int y0 = cy - v < 0 ? 0 : cy - v;
        const int y1 = cy + v > height - 1 ? height - 1 : cy + v;
        for (int y = y0; y <= y1; ++y) {
            if (y == cy - v || y == cy + v) {
                const int x0 = cx - v < 0 ? 0 : cx - v;
                const int x1 = cx + v > width - 1 ? width - 1 : cx + v;
                for (int x = x0; x <= x1; ++x) seed(x, y);
            } else {
                // Only the ring's two columns can seed on the inner rows; the right one lies outside the
                // picture whenever the left one does.
                if (cx - v >= 0) seed(cx - v, y);
                if (v > 0 && cx + v <= width - 1) seed(cx + v, y);
            }
        }
        ringDone(v, last + 1);
    }
}

// ---- Shared by the patch painters -----------------------------------------------------------------------

// Region sums and counts: regions 0 .. regions - 1 cleared, then every pixel's R, G, B added to the sums of its
// label and counted. The sums are doubles, exact for any region: single-precision sums drift by whole percent
// once a region holds more than a few hundred pixels (a flat picture would come back darker).
void MP_PaintAccumulateRegions(const unsigned short* src, const int* labels, std::size_t pixels, int regions,
                               double* sums, int* counts);
// Rows [start, end) of the block's context: every pixel painted in its region's mean (float(sum) x
// float(1 / count)), truncated (direct) or through the family's blended output with the geometry sets the
// driver prepared.
void MP_PaintRegionMeanRows(TaskFuncParams t, const int* labels, const double* sums, const int* counts, bool blended);

bool MP_RegisterOilDrivers();
