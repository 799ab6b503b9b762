#pragma once

// Shake reduction of the kernel-sharpen module. Without being told the blur, each driver works through kernel
// sizes from coarse to fine: it estimates the blur kernel from the image itself (how alike the image is to
// copies of itself shifted by every offset of the kernel), sharpens and thins the estimate into a small integer
// kernel, and multiplies every pixel by a gain that pushes it away from its kernel-weighted neighbourhood,
// damped in flat areas and where the change would be large. A final pass blends the result over the untouched
// image with the layer method, opacity and geometry sets. The luminance operator scales all three channels
// of a pixel by one gain; the colour operator runs the procedure for red, green and blue in turn.

#include "kernel_sharpen.h"

#include <vector>

// Kernel cells and rows: offsets -50..50 (MP_SharpenMaxRadius at most) in rows of 101.
constexpr int MP_SHAKE_REACH = 50;
constexpr int MP_SHAKE_SIDE = 2 * MP_SHAKE_REACH + 1;
constexpr int MP_SHAKE_CELLS = MP_SHAKE_SIDE * MP_SHAKE_SIDE;
inline int MP_ShakeCell(int ky, int kx) { return (ky + MP_SHAKE_REACH) * MP_SHAKE_SIDE + (kx + MP_SHAKE_REACH); }

// Gain weight of a detail-mask value: (1 - Nr) + Nr x sqrt(i x float(1 / 65535)), rebuilt by every run.
constexpr int MP_NOISE_WEIGHT_TABLE_SIZE = 65536;
extern float MP_NoiseWeightTable[MP_NOISE_WEIGHT_TABLE_SIZE];

// What the drivers derive from their rows ("Verwacklung", "Feinheit" and "Qualität" limited to 0..1, the preview
// scale to 0..16) and the scale sequence: f = r0, each step t = trunc(f), then f = f x ratio, while the new f is
// at least 1.4 (the first step always runs). A step is processed when its t differs from the previous t; its
// radius is t raised to 1, lowered to trunc(width / 4), trunc(height / 4) and MP_SharpenMaxRadius.
struct MP_ShakeValues {
    float r0;          // (MP_SharpenMaxRadius - 1) x p[0][0] x psf + 1
    float blend;       // tau = p[1][0]
    float exponent;    // e = ((1 - tau) x 3 + 1) x 0.5 + 1
    float ratio;       // rho = 0.6 x p[3][0] + 0.2
    float kept;        // Fk = 0.2 x p[4][0]^2 + 0.05
    float artefacts;   // Art = p[5][0]
    float noise;       // Nr = p[6][0]
    int steps;         // G
    int scales;        // N: steps whose t >= 1 differs from the previous t, at least 1
    float strength;    // M = 15 x p[2][0] x (1 / N)
    std::vector<int> radii;   // R of each processed step, in order
};
MP_ShakeValues MP_ShakeDerive(const MP_Params* params, int width, int height);

// The taper of cell (ky, kx) at radius R >= 1: 1 - ((ky^2 + kx^2) / (2 R^2))^2.
float MP_ShakeTaper(int ky, int kx, int radius);

// Normalises the estimate K (cells |ky|, |kx| <= R) into the integer kernel D and its column tables: scaled
// to its range and raised to `exponent`, tapered, thresholded to the strongest fraction `kept`, row-capped,
// D = trunc(255 K); first(ky) / last(ky) the outer columns with D > 0 (R and -R for an empty row). Cells of D
// and the tables outside the radius are cleared. Returns V, the number of cells left by the threshold.
int MP_ShakeNormalise(float* estimate, int* kernel, int* first, int* last, int radius, float exponent, float kept);

// Rows: 0 "Verwacklung" · 1 "Typ" · 2 "Stärke" · 3 "Feinheit" · 4 "Qualität" · 5 "Artefakte" ·
// 6 "Rauschreduktion" · 7 layer method, opacity % · 8 geometry sets. The driver works in place on dst (src is
// first copied there when they differ) and keeps a backup of the source in the scratch block. Progress after
// every deconvolution wave; a cancelled run keeps the scales finished so far and returns MP_SUCCESS. Returns
// MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY (-1, nothing written, every buffer freed) when a
// buffer is refused; a width or height below 1 returns MP_SUCCESS with nothing allocated or written.
int MP_MT_calcPixelKernelSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelKernelRGBSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table worker over 0..65536: MP_NoiseWeightTable from the context's ksNoise.
void MP_MT_NoiseWeightTableSlice(TaskFuncParams t);
// Rows [start, end): P = channel ksChannel of the source.
void MP_MT_ChannelPlaneSlice(TaskFuncParams t);
// Kernel rows start..end, both included: K(ky, kx) = 1 - sqrt(sum delta^2 / n) for kx = -R..R over the sparse
// sample grid of step ksStep, delta = (1 - tau)(P' - P) / 65535 + tau (Q' - Q) / 65535 summed in single
// precision; tau < 0.001 or > 0.999 takes one plane alone, its squared integer differences summed in 64 bits.
void MP_MT_KernelEstimateSlice(TaskFuncParams t);
// Deconvolution of rows [start, end): the plain workers take blocks of 8 columns starting at 8 x index,
// 8 x (index + count), ...; the geometry-gated ones (row 8; opacity below 0.001 leaves a pixel) single
// columns index, index + count, ... The luminance workers scale all three channels, the colour ones channel
// ksChannel. Each task keeps its row weights in ksRowSums + index x (2 x 50 + 1).
void MP_MT_KernelSharpenSlice(TaskFuncParams t);
void MP_MT_KernelSharpenFastSlice(TaskFuncParams t);
void MP_MT_KernelRGBSharpenSlice(TaskFuncParams t);
void MP_MT_KernelRGBSharpenFastSlice(TaskFuncParams t);
// Rows [start, end): the final blend of the backup (sourcePixels) and W (imagePixels) by layer method, opacity
// and geometry row 8, into W.
void MP_MT_KernelSharpenBlendSlice(TaskFuncParams t);

// Tests only: called after every normalisation with the channel (0 for the luminance operator), the
// 1-based number of the processed scale, its radius and D (MP_ShakeCell addressing). Null switches it off.
using MP_ShakeKernelObserver = void (*)(int channel, int scale, int radius, const int* kernel);
void MP_ShakeObserveKernels(MP_ShakeKernelObserver observer);
