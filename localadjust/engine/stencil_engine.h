#pragma once

// The stencil engine: retouching by copying soft-edged circles of an image from a source position onto a
// target position, the search for the source whose surroundings best match a target's, and the variation
// view, a grey map of local contrast in which dust and scratches stand out.
//
// Shared by all functions here:
//  - images are interleaved RGB48 without padding, rows top-down;
//  - stencil positions are relative (x across the width, y down the height, 0..1); a relative x lands on
//    column trunc(W * x), computed in extended precision from the single-precision value; a radius is
//    relative to the shorter side, R = float(radius * min(W, H)) pixels;
//  - the search and the variation view keep their per-call values in one process-wide context and start
//    their slices on the task runner with the frame's thread count (MP_FrameThreadCount), so one engine
//    operation runs at a time, from the GUI thread;
//  - results are the engine's codes: MP_SUCCESS, MP_OUTOFMEMORY (-1), MP_ZEROPOINTER (-2), and -3 when a
//    search has no position to offer.

#include "stencil_block.h"

constexpr int MP_STENCIL_NO_POSITION = -3;

// One soft copy: every pixel of the target circle at (dstx, dsty) whose squared distance d2 from the centre is
// strictly below R * R takes F / 4096 of the source pixel at the same offset from (srcx, srcy), with
// F = trunc((1 - (d2 / R^2)^2) * 4096); pixels outside the image on either side are skipped. Rows run top-down,
// left to right, each source pixel read when it is needed, so with one image for both a pixel already written
// is read in its new state. A pixel radius R of 0 or less copies the centre pixel alone while R > -1, nothing
// from -1 down. A radius or a position that is not a finite number copies nothing; the circle's reach is
// limited to the longer image side (a wider circle has no further pixel inside the image).
// Result MP_SUCCESS, or MP_ZEROPOINTER for a null image (nothing written).
int MP_StencilSoftCopy(float dstx, float dsty, float radius, float srcx, float srcy, int width, int height,
                       unsigned short* target, const unsigned short* source);

// Soft-copies stencils 0 .. count - 1 in this order, each one whose dstx, dsty, srcx and srcy all lie in
// [0, 1] (NaN does not); a later stencil overwrites an earlier one where their targets overlap. Nothing when any
// of the five arrays is null. Target and source may be the same image.
void MP_StencilApplyAll(int count, const float* dstx, const float* dsty, const float* radius, const float* srcx,
                        const float* srcy, int width, int height, unsigned short* target,
                        const unsigned short* source);

// Sets to 1 every byte of the width x height mask whose squared distance from (trunc(W * x), trunc(H * y)) is
// strictly below R * R, R = float(radius * min(W, H)); only the disc's bounding box clipped to the mask is
// visited. A radius that is not a finite number, or not above 0, marks nothing.
// Result MP_SUCCESS, or MP_ZEROPOINTER for a null mask.
int MP_StencilMarkDisc(float x, float y, float radius, int width, int height, unsigned char* mask);

// Searches the source position for stencil `index` of the first `count` stencils: the centre whose circle lies
// inside the image, touches no target circle (each target's disc widened by this stencil's radius and one
// pixel is excluded) and whose outer ring best matches the ring around the target, compared in brightness and
// in hue. Writes the relative centre to outSrcX / outSrcY. Quality below 1 searches a reduced copy (every
// caller passes 1; below 0 counts as 0).
// Results: MP_SUCCESS; MP_ZEROPOINTER when the image, an array or an output is null (outputs untouched);
// MP_OUTOFMEMORY when scratch memory is missing; MP_STENCIL_NO_POSITION when the target lies outside the image,
// count, index, size or radius make no search possible (radius not a finite number above 0, or a circle that
// does not fit the image), or no position qualifies. Both outputs are -1 on the last two.
// Prints "<ms> ms - MP_StencilFindBestMatch - r=<radius> - ME: <mean error>" on every return, whatever the
// log flag (ME -1 when no position was chosen).
int MP_StencilFindBestMatch(float quality, int count, int index, const float* dstx, const float* dsty,
                            const float* radius, int width, int height, const unsigned short* image,
                            float* outSrcX, float* outSrcY);

// Renders the variation view of source into target (the same image is allowed): a grey map of local contrast
// with (256 - d) / 256 of the picture left in it (d from 245 at intensity 0 to 256 at intensity 1), then
// stretched so its darkest luminance is black and its brightest white. The intensity is held to 0..1 (NaN counts
// as 0). A null image, a size below 1 or missing scratch memory leaves the target unchanged.
void MP_StencilRenderVariation(float intensity, int width, int height, const unsigned short* source,
                               unsigned short* target);

// The chain's form: MP_StencilApplyAll on the block's arrays with at most 200 stencils; a null block does
// nothing.
void MP_StencilApplyBlock(const SStencilBlock* block, unsigned short* target, const unsigned short* source,
                          int width, int height);

// Makes MP_StencilApplyBlock the function the chain's stencil step calls. Added to the engine's start-up by
// MP_AddOperatorFamilyRegistrars.
void MP_RegisterStencilEngine();
