#pragma once

// The pixel rows of the colour point operators (greyscale, colour filter, colour intensity, tint, red
// eyes), in blocks of pixels whose loops the compiler turns into vector code.
//
// Each row function writes, pixel for pixel and bit for bit, what the operator's per-pixel form writes:
// the same single-precision operations in the same order per sample, with branches turned into selects
// between values that are all computed (a lane whose value is not taken may compute nonsense; the engine
// runs with floating-point exceptions masked). Table lookups stay lookups. Builds of the same loops for
// AVX2 and AVX-512 run where the engine's vector level (vector_level.h) allows, chosen per row; every
// other x86-64 takes the baseline build. A block is read completely before any of it is written, so
// src == dst works.
//
// The plain rows are the operators at opacity 100 % without layer method or geometry set. The blended
// rows are the operators' blending sequence (geometry weight, effect, layer method, opacity, clamp,
// geometry mix, 16-bit store), the steps after the effect through MP_finishBlendBlock.

#include "layer_methods.h"
#include "mp_params.h"

// Hue weights of the greyscale conversion (red, yellow, green, cyan, blue, violet).
struct MP_GreyscaleRows {
    float weight[6];
};

// Colour filter: luminance weights, their normalisation (1 / sum, or 1) and the amount of filter colour.
struct MP_ColourFilterRows {
    float weight[3];
    float norm;
    float amount;
};

// Colour intensity: per 16-bit value v the curve at the offset value 0.001 + 0.999 v / 65535; the masking
// curve over the luminance and the luminance weights.
struct MP_IntensityRows {
    const float* curveAtOffset;
    const float* mask;
    float lumr, lumg, lumb;
};

// Tint: 14-bit luminance weights of the plain row, the float weights of the blended row, the masking
// curve and the bleaching.
struct MP_TintRows {
    long long wr, wg, wb;
    float lumr, lumg, lumb;
    const float* mask;
    float bleach;
};

// Red eyes: the red / green-blue ratio above which red is pulled down.
struct MP_RedEyesRows {
    float threshold;
};

void MP_greyscaleRow(const MP_GreyscaleRows& run, const unsigned short* src, unsigned short* dst, int width);
void MP_greyscaleBlendRow(const MP_GreyscaleRows& run, const unsigned short* src, unsigned short* dst, int width,
                          int y, const MP_LayerBlend& blend, const MP_Params* params);

void MP_colourFilterRow(const MP_ColourFilterRows& run, const unsigned short* src, unsigned short* dst, int width);
void MP_colourFilterBlendRow(const MP_ColourFilterRows& run, const unsigned short* src, unsigned short* dst,
                             int width, int y, const MP_LayerBlend& blend, const MP_Params* params);

void MP_intensityRow(const MP_IntensityRows& run, const unsigned short* src, unsigned short* dst, int width);
void MP_intensityBlendRow(const MP_IntensityRows& run, const unsigned short* src, unsigned short* dst, int width,
                          int y, const MP_LayerBlend& blend, const MP_Params* params);

// The plain tint row sums the weighted samples in 32-bit lanes: only for weights whose magnitudes sum to
// at most 32767 (MP_tintRowFits); larger ones (a record from a file) take the per-pixel 64-bit form.
bool MP_tintRowFits(const MP_TintRows& run);
void MP_tintRow(const MP_TintRows& run, const unsigned short* src, unsigned short* dst, int width);
void MP_tintBlendRow(const MP_TintRows& run, const unsigned short* src, unsigned short* dst, int width, int y,
                     const MP_LayerBlend& blend, const MP_Params* params);

void MP_redEyesRow(const MP_RedEyesRows& run, const unsigned short* src, unsigned short* dst, int width);
void MP_redEyesBlendRow(const MP_RedEyesRows& run, const unsigned short* src, unsigned short* dst, int width, int y,
                        const MP_LayerBlend& blend, const MP_Params* params);
