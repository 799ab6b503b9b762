#pragma once

// Preview of the crop window: an RGB48 image fitted (letterboxed) into an ARGB32 buffer, nearest sample
// from the high bytes, with everything outside the crop selection dimmed to a grey tone.
//
// bufferWidth x bufferHeight: the buffer (32-bit 0xAARRGGBB). imageWidth x imageHeight, image: interleaved
// 16-bit RGB. left, top, right, bottom: the selection normalised to the image (0..1).
// outLeft, outTop, outRight, outBottom: optional; the fit rectangle in the buffer normalised to the buffer
// size. When the first three are all given the call only measures (nothing is drawn); otherwise it renders
// and then writes the outputs that are given.
//
// Returns 1 on success. A missing buffer or image, or any size below 1, sets each given output to -1 and
// returns 0 without drawing. The bands share one static context: one call at a time.
int MP_UI_RenderCropView(int bufferWidth, int bufferHeight, unsigned int* buffer, int imageWidth, int imageHeight,
                         const unsigned short* image, float left, float top, float right, float bottom,
                         float* outLeft, float* outTop, float* outRight, float* outBottom);

// The same with the number of row bands pinned (tests and benchmarks); the form above uses the engine's
// ideal thread count. A count below 1 is taken as 1.
int MP_UI_RenderCropViewBands(int bufferWidth, int bufferHeight, unsigned int* buffer, int imageWidth,
                              int imageHeight, const unsigned short* image, float left, float top, float right,
                              float bottom, float* outLeft, float* outTop, float* outRight, float* outBottom,
                              int bands);
