#pragma once

// Separable box blurs. One pass is a horizontal half-pass (source -> work buffer) followed by a vertical
// half-pass (work buffer -> destination); several passes approximate a Gaussian. The first pass reads the
// caller's source, later passes the destination, so source and destination may be the same buffer
// (the one-direction blurs excepted: they need two buffers).
//
// Shared rules:
//  - Buffers are rows of `width` pixels without padding; a pixel is one sample (16-bit and one-channel
//    float members) or three interleaved samples (RGB48 and three-channel float members).
//  - Every pass limits its radius to width - 1, the vertical half-pass too. Edges repeat the border sample
//    unless the member wraps around (left of column 0 is column width - 1, above row 0 is row height - 1;
//    a vertical radius of height or more then wraps more than once).
//  - Integer members weigh a window sum S with w = 65536 / (2r + 1) as (w * (S >> 8)) >> 8, so a pass
//    darkens a constant image slightly (65535 -> 65449 at radius 1) and radius 0 drops the low 8 bits.
//  - Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with nothing written when a work buffer or the column sums
//    cannot be allocated, or a Tmp member gets no work buffer; -99 for width or height <= 0 where noted.
//    A pass count <= 0 or a per-pass radius (or kernel) <= 0 computes nothing and returns 0, leaving the
//    destination as it was; the RGB48 box blurs then copy a distinct source into it.
//  - Members named MP_MT_ run as row bands and column ranges on the task runner and share the core
//    module's context (one at a time); the others run in the caller's thread with no shared state.
//  - The source pixel size argument is not read. The plain members allocate their own work buffer of the
//    member's pixel size; a Tmp member's buffer must hold width * height pixels of that size (2 bytes for
//    16-bit, 6 for RGB48).

struct MP_Params;

// Parameter form: kernel p[0][0], passes p[1][0] of the record (floats). Caller's thread.
// Signed 16-bit, edges repeated, radius trunc(p[0][0] / p[1][0]) every pass, trunc(p[1][0]) passes.
int MP_BlurShortBuffer(int width, int height, const short* src, short* dst, int srcPixelSize, int workPixelSize,
                       const MP_Params* params);
// The same, wrapped around.
int MP_BlurShortBufferWrapped(int width, int height, const short* src, short* dst, int srcPixelSize,
                              int workPixelSize, const MP_Params* params);
// Unsigned 16-bit, wrapped around; kernel trunc(p[0][0]) shared as q = (kernel + 1) / passes per pass,
// each pass min(q, what is left), a pass of radius 0 skipped.
int MP_BlurUnsignedShortBufferPanorama2(int width, int height, const unsigned short* src, unsigned short* dst,
                                        int srcPixelSize, int workPixelSize, const MP_Params* params);

// Kernel form, edges repeated, tasks. Radius kernel / passes every pass unless noted.
int MP_MT_BlurShortBufferKernelSize(int kernel, int passes, int width, int height, const short* src, short* dst,
                                    int srcPixelSize, int workPixelSize);
int MP_MT_BlurShortBufferKernelSizeTmp(int kernel, int passes, int width, int height, const short* src,
                                       short* dst, int srcPixelSize, int workPixelSize, short* work);
// Kernel shared as q = (kernel + passes - 1) / passes, each pass min(q, what is left): 10 over 3 is 4, 4, 2.
int MP_MT_BlurUnsignedShortBufferKernelSize(int kernel, int passes, int width, int height,
                                            const unsigned short* src, unsigned short* dst, int srcPixelSize,
                                            int workPixelSize);
int MP_MT_BlurUnsignedShortBufferKernelSizeTmp(int kernel, int passes, int width, int height,
                                               const unsigned short* src, unsigned short* dst, int srcPixelSize,
                                               int workPixelSize, unsigned short* work);
// RGB48, -99 for width or height <= 0.
int MP_MT_BoxBlurRGB48(int kernel, int passes, int width, int height, const unsigned short* src,
                       unsigned short* dst, int srcPixelSize, int workPixelSize);
int MP_MT_BoxBlurRGB48Tmp(int kernel, int passes, int width, int height, const unsigned short* src,
                          unsigned short* dst, int srcPixelSize, int workPixelSize, unsigned short* work);
// RGB48, first and third sample of each pixel only: the middle sample of dst keeps its value.
int MP_MT_BlurUnsignedShortBufferGlow(int kernel, int passes, int width, int height, const unsigned short* src,
                                      unsigned short* dst, int srcPixelSize, int workPixelSize);
// One-channel float, caller's thread: both half-passes scale by 1 / (2r + 1); negative results become 0.
int MP_BlurFloatBufferSmoke(int kernel, int passes, int width, int height, const float* src, float* dst,
                            int srcPixelSize, int workPixelSize);
// Three-channel float, tasks: plain sums across, the full 1 / (2r + 1)^2 scaling on the way down.
int MP_MT_BlurFloatBuffer(int kernel, int passes, int width, int height, const float* src, float* dst,
                          int srcPixelSize, int workPixelSize);

// One-direction form: a single RGB48 half-pass of radius min(radius, width - 1) (a negative radius counts
// as 0) from src into a different buffer dst; -99 for width or height <= 0. The last two ints are not read.
int MP_MT_BoxBlurHorizontal(int radius, int width, int height, const unsigned short* src, unsigned short* dst,
                            int srcPixelSize, int dstPixelSize);
int MP_MT_BoxBlurVertical(int radius, int width, int height, const unsigned short* src, unsigned short* dst,
                          int srcPixelSize, int dstPixelSize);
