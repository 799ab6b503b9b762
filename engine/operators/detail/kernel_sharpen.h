#pragma once

// The kernel-sharpen module: adaptive sharpening, which pushes each pixel away from a short directional
// average whose length and direction follow the gradient of a very broadly smoothed luminance plane, and the
// shake reduction (shake_reduction.h). One task block and one context type serve every driver of the module
// (one engine operation at a time).

#include "driver_frame.h"

// The module's context: the frame header (width, height, kernelRadius = window radius R, opacity, layerMethod,
// sourcePixels, imagePixels = the output image, maskBuffer = luminance plane Y, valueBuffer = smoothed plane B),
// then the sections of the module's operators.
struct MP_KernelSharpenContext : MP_FrameContext {
    // --- adaptive sharpening ---
    float gsStrength = 0.0f;             // L = 4 sqrt(p[1][0])
    float gsNoise = 0.0f;                // N = p[4][0]
    float gsArtefacts = 0.0f;            // A = p[3][0]
    float gsColour = 0.0f;               // F = p[5][0]
    // --- shake reduction (kernelRadius = R, sourcePixels and imagePixels = the working image W, maskBuffer =
    // plane P, valueBuffer = detail mask Q, secondImage = the colour-weight image or null) ---
    int ksStep = 1;                      // sampling step s of the estimate
    float ksStrength = 0.0f;             // M, strength per scale
    float ksNoise = 0.0f;                // Nr
    float ksArtefacts = 0.0f;            // Art
    float ksBlend = 0.0f;                // tau, blend of the plane and the mask in the estimate
    int ksChannel = 0;                   // ch: 0 red, 1 green, 2 blue (colour operator)
    float* ksEstimate = nullptr;         // K, (2 x 50 + 1)^2 floats, (0, 0) at the centre
    int* ksKernel = nullptr;             // D, the integer kernel, same addressing
    int* ksFirst = nullptr;              // first(ky) at ky + 50
    int* ksLast = nullptr;               // last(ky) at ky + 50
    int* ksRowSums = nullptr;            // one table of 2 x 50 + 1 row weights per deconvolution task
};

extern MP_KernelSharpenContext MP_KernelSharpenCtx;
extern TaskFuncParams MP_KernelSharpenBlock;

// The values adaptive sharpening derives from its rows: R = 1 + trunc(24 x p[0][0] x previewscalingfactor)
// (slider limited to 0..1, R at most 25), L = 4 sqrt(p[1][0]), S = max(3, trunc(0.75 x width x I / 100)) with
// I = trunc(100 x p[2][0]) (sliders limited to 0..1).
struct MP_GradientSharpenValues {
    int radius;        // R
    float strength;    // L
    int smoothing;     // S
};
MP_GradientSharpenValues MP_GradientSharpenDerive(const MP_Params* params, int width);

// The directional average of pixel (x, y): the gradient (gx, gy) over the clipped window of half size
// max(1, R / 2) on the smoothed plane, u = s gx and v = s gy with s = float(200 / 65535) / (nc nr) x (R L),
// n = max(1, trunc(sqrt(sqrt((2u)^2 + (2v)^2)))), and the integer sums of the 2 (n + 1) bilinear samples of the
// source along (x - u, y - v) + j (2u, 2v) / n and (x - v, y + u) + j (2v, -2u) / n, j = 0..n.
struct MP_GradientAverage {
    float u, v;
    int n;
    int sum[3];
};
MP_GradientAverage MP_GradientSharpenAverage(const unsigned short* src, const unsigned short* smoothed, int width,
                                             int height, int x, int y, int radius, float strength);

// Rows: 0 "Radius" (%) · 1 "Stärke" · 2 "Glättung" · 3 "Artefakte" · 4 "Rauschreduktion" · 5 "Farbkorrektur" ·
// 6 layer method, opacity % · 7 geometry sets. Y and B are allocated per run, the output image is the scratch
// block (MP_GetBuffer, copied into dst at the end unless the run was cancelled), so dst may equal src.
// Progress after every pass of the band passes. Returns MP_SUCCESS, MP_ZEROPOINTER for a null image or record,
// MP_OUTOFMEMORY (-1, dst untouched, Y and B freed) when a buffer or the smoothing blur's work buffer is refused;
// a width or height below 1 returns MP_SUCCESS with nothing allocated or written.
int MP_MT_calcPixelGradientSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Band workers over rows [start, end): the full form (geometry row 7, layer method, opacity) and the plain one.
void MP_MT_GradientSharpenSlice(TaskFuncParams t);
void MP_MT_GradientSharpenFastSlice(TaskFuncParams t);

bool MP_RegisterKernelSharpenDrivers();
