#pragma once

// The sequence player's pictures: one frame cross-faded between two exposures of a series, optionally
// darkened where an exposure contributes little to the merged image, and the film strip of all exposures.

struct TaskFuncParams;

// Renders images A and B (RGB48, sourceWidth x sourceHeight) into the ARGB32 output (rows of outputWidth
// pixels), nearest sampling. fraction 0 shows A, 1 shows B; without blend the frame switches at 0.5.
// weighting 0 shows the plain cross-fade, 1 the picture scaled by the blended exposure weight, where a
// weight is the unsigned plane plus twice the engine's signed curve (MP_SignedPowTable) of the signed map,
// never below 0. Returns 0; -2 (nothing drawn) for a null pointer or a width or height below 1.
// One render at a time (GUI thread).
int MP_UI_RenderSequenceBlend(int sourceWidth, int sourceHeight, const unsigned short* imageA,
                              const unsigned short* weightA, const short* mapA, const unsigned short* imageB,
                              const unsigned short* weightB, const short* mapB, int outputWidth, int outputHeight,
                              unsigned int* output, float fraction, float weighting, int blend);

// One band of rows of MP_UI_RenderSequenceBlend.
void MP_MT_RenderSequenceBlendSlice(TaskFuncParams params);

// The film strip: count images (RGB48, each sourceWidth x sourceHeight, in series order) as thumbnails of
// the strip's height, spread from the left to the right edge over a 0x2E background, with film holes in the
// seven top and bottom rows. With blend each thumbnail mixes the two images its position lies between.
// Returns 0; -1 when a work buffer cannot be allocated, an image cannot be scaled, or a size or the count is
// below 1; -2 for a null
// output, image list or image. The output is untouched on failure.
int MP_UI_RenderThumbnailStrip(int sourceWidth, int sourceHeight, int width, int height, int count,
                               const unsigned short* const* images, unsigned int* output, int blend);
