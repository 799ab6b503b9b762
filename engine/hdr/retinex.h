#pragma once

// Multi-scale Retinex with colour restoration, on the CPU only.
//   MP_calcPixelRetinex     blurs each colour channel by itself (recursive Gaussian at one to five scales),
//                           subtracts the mean logarithm of the blurred planes from the pixel's logarithm,
//                           multiplies by a colour-restoration factor and maps the log values through a fixed
//                           window to 16 bits;
//   MP_calcPixelLumRetinex  blurs only the pixel luminance and restores the three channels from it.
// The result is mixed into the source by the mask curve of row 5 times the amount, then through the layer
// method, opacity and geometry sets.
// Rows: 0 scale count S = trunc(4 p + 1), 1..5 · 1 amount (LumRetinex: its 0.8th power) · 2 colour
// restoration, the window's half-width 3 D · 5 mask curve · 6 layer method, opacity % · 7 geometry sets.
// Rows 3 and 4, loopstep, previewscalingfactor and lx are not read: the blur scales follow the image size.
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) when a buffer cannot be had (the destination untouched);
// MP_ZEROPOINTER for a null image or record; a width or height below 1 returns MP_SUCCESS at once. In place
// allowed. The source must not be the engine's scratch block (MP_GetBuffer): the sum buffer lives there.

#include "mp_tasks.h"

struct MP_Params;

// Coefficients of the third-order recursive Gaussian, in this order: B (gain of the input sample), b0
// (normaliser), b1, b2, b3 (feedback weights of the three previous outputs).
struct MP_GaussCoefs {
    float B;
    float b0;
    float b1;
    float b2;
    float b3;
};

constexpr int MP_RETINEX_MAX_SCALES = 5;
// The blur scales of the latest multi-scale pass (process-wide, overwritten by every run).
extern float MP_RetinexScales[MP_RETINEX_MAX_SCALES];

// ---- Building blocks -----------------------------------------------------------------------------------

// H of an image: trunc(max(width, height) / 20) limited to 20..250.
int MP_calcRetinexScaleBase(int width, int height);
// scales[i] = 2 + (H x 0.5) x (i / f)^2 for i < S, f = max(1, S - 1); the quotient in single precision, the
// square in double. S is limited to 1..5.
void MP_calcRetinexScales(float* scales, int S, int H);
// S from row 0: trunc(4 p + 1) limited to 1..5; a value that is not finite counts as 0.
int MP_RetinexScaleCount(float row0);
// Young and van Vliet's coefficients for sigma.
void MP_calcGaussRecursiveCoefs(MP_GaussCoefs* coefs, float sigma);
// One line of `length` samples lying `step` floats apart in input and output, filtered forwards and backwards
// with the edge sample repeated (a constant line stays constant). work1 and work2 hold length + 3 floats.
// input and output may be the same line.
void MP_GaussRecursiveLine(const float* input, float* output, float* work1, float* work2, int length, int step,
                           const MP_GaussCoefs& coefs);
// The same for step 1.
void MP_GaussRecursiveRow(const float* input, float* output, float* work1, float* work2, int length,
                          const MP_GaussCoefs& coefs);
// Columns [x0, x1) of a plane `width` floats wide and `height` rows high, from input into output (different
// planes), each column with exactly the arithmetic of MP_GaussRecursiveLine: several adjacent columns walk
// down together, so the pass reads whole cache lines. The causal results are kept in output until the
// backward pass replaces them, so no line buffer is needed.
void MP_GaussRecursiveColumns(const float* input, float* output, int width, int height, int x0, int x1,
                              const MP_GaussCoefs& coefs);

// Mask indices of the two final-mix workers: the plain one from the 16-bit channels, trunc((R + G + B) x
// 0.33333) AND 0xFFFF; the layer one from the normalised colour, trunc(65535 x ((r + g + b) x 0.33333)).
int MP_RetinexMaskIndex(unsigned short r, unsigned short g, unsigned short b);
int MP_RetinexLayerMaskIndex(float r, float g, float b);

// ---- Drivers ---------------------------------------------------------------------------------------------

// Dispatcher entries: the same arguments to MP_MT_calcRetinex / MP_MT_calcLumRetinex.
int MP_MT_calcPixelRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                           MP_Params* params);
int MP_MT_calcPixelLumRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                              MP_Params* params);
// Allocate the Retinex result (LumRetinex: and, where the variant options ask for one, the colour map), run,
// free, and report offset + scale at the end, also after a failure.
int MP_MT_calcRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                      MP_Params* params);
int MP_MT_calcLumRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                         MP_Params* params);
// The same into the caller's buffers (result: width x height RGB48; colourMap: width x height x 3 weights),
// without the closing report; nothing of the caller's is allocated or freed. A null result or colour map
// returns MP_OUTOFMEMORY before any work, without a report. The colour map is filled and read only when the
// variant option word sets a power bit (0x100..0x800); otherwise the record's luminance weights hold.
int MP_MT_calcRetinexInto(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                          MP_Params* params, unsigned short* result);
int MP_MT_calcLumRetinexInto(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params, unsigned short* result, unsigned short* colourMap);

// The multi-scale passes: the Retinex result of src into result (width x height RGB48), reporting 0.7 x the
// finished share of the blurs, then 0.7, 0.8 and 0.9 of the given span. MP_SUCCESS, or MP_OUTOFMEMORY when the
// sum buffer, a plane or a line buffer cannot be had: then nothing is written and everything taken is freed.
// LumRetinex reads the colour map only when colourMap is not null.
int MP_MT_calcMultiScaleRetinex(const unsigned short* src, unsigned short* result, int width, int height,
                                float D, int S, MP_DriverProgress progress);
int MP_MT_calcMultiScaleLumRetinex(const unsigned short* src, unsigned short* result, int width, int height,
                                   float D, int S, MP_DriverProgress progress, const MP_Params* params,
                                   const unsigned short* colourMap);

// Table worker over ranges of 0..65536: MP_CurveTable from the curve of row 5, times the context's amount.
void MP_MT_RetinexMaskTableSlice(TaskFuncParams t);
// Final-mix workers over rows of MP_HdrCtx: plain (no method, opacity 1, no geometry) and blending.
void MP_MT_RetinexMaskSlice(TaskFuncParams t);
void MP_MT_RetinexMaskLayerSlice(TaskFuncParams t);

// Puts both drivers into their dispatch slots; false when a key is unknown.
bool MP_RegisterRetinexDrivers();
