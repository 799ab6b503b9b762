#pragma once

// Separable box blur of one 16-bit plane (a weight map or any other Grey16 plane): horizontal, then
// vertical, on the calling thread. Kernel key MP_calcPixelHDRlinBlurHorVer.

struct MP_Params;

// p[0][0] = total radius in pixels, p[1][0] = passes (absolute values, not slider positions; the pass count
// is read limited to MP_MAX_KERNEL_HEIGHT, 500). Every pass blurs source into destination with radius
// trunc(p[0][0] / p[1][0]) (the count as given), limited to width - 1 in both directions; passes compound only when destination is source. The window of output x is x - r + 1 .. x + r.
// Columns beyond the edges repeat the edge column, or wrap in panorama mode; rows always repeat the edge
// row. With bytesPerPixel 6 (an RGB48 image, as the dispatcher passes it) each of the three interleaved
// channels is blurred as a plane of its own; any other count reads and writes one 16-bit value per pixel and
// only sizes the scratch plane. Returns 0, -1 when the scratch blocks cannot be had (nothing written),
// MP_ZEROPOINTER for a null image or record. Fewer than one pass or a radius below 1: untouched, 0.
int MP_MT_calcPixelHDRlinBlurHorVer(int width, int height, unsigned short* source, unsigned short* destination,
                                    int ignored, int bytesPerPixel, MP_Params* params);

// Puts the driver into its dispatch slot; false when the key is unknown.
bool MP_RegisterWeightMapBlurDriver();
