#pragma once

// The colour-space conversions of mp_math.h over whole rows of interleaved float triples.
//
// Each function gives, pixel for pixel and bit for bit, what the per-pixel function of the same name
// gives (an inverse conversion whose hue lies outside 0..1 leaves that output pixel as it was). The pixels
// are converted in small blocks whose loops the compiler turns into vector code; on a processor with AVX2
// a second build of the same loops runs, chosen once at run time, and every other x86-64 takes the
// baseline build. Either way the operations and their order per sample are those of the per-pixel form:
// only exactly rounded operations (add, multiply, divide, compare, select) are used, so the width of the
// vectors changes nothing. `src` and `dst` may be the same buffer; otherwise they must not overlap.

#include <cstddef>

void MP_RGBtoHSVRow(const float* rgb, float* hsv, std::size_t pixels);
void MP_HSVtoRGBRow(const float* hsv, float* rgb, std::size_t pixels);
void MP_RGBtoHSLRow(const float* rgb, float* hsl, std::size_t pixels);
void MP_HSLtoRGBRow(const float* hsl, float* rgb, std::size_t pixels);

// True when the wide (AVX2) build is in use: the engine's vector level (vector_level.h) decides.
bool MP_ColourRowsWideVectorsActive();
