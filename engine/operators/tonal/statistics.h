#pragma once

// Image statistics and automatic estimates.
//
// Shared by every function here: images are interleaved 16-bit RGB without padding (three samples per pixel,
// row after row), except MP_GetAverageBorderColor which reads 32-bit pixels stored as bytes B, G, R, A.
// Luminance is wR*R + wG*G + wB*B with the engine's luminance weights (MP_UI_GetLuminanceWeights), divided
// by 65535 where a 0..1 value is returned. None of them reports progress.
//
// The MP_MT_ and MP_Estimate* functions run row bands on the thread pool through the tonal module's
// process-wide work context: they must not run concurrently with each other or with any other user of it.
// MP_EstimateContrast also takes the engine's scratch block (MP_GetBuffer).

// Average colour of the border strips (width / 25 columns and height / 25 rows, at most 10, every 4th
// sample), byte means in integer division. Each output may be null. When nothing is sampled (no image, or
// both sides below 25 pixels) the outputs are 0.
void MP_GetAverageBorderColor(int width, int height, const unsigned char* pixels32, unsigned char* outR,
                              unsigned char* outG, unsigned char* outB);

// Mean luminance 0..1 from every 4th pixel of every 4th row, 8-bit weights. Sizes are truncated to ints.
// 0 for a null or empty image.
float MP_UI_GetAverageLuminance(float width, float height, const unsigned short* rgb);

// Mean luminance 0..1 over all pixels. 0 for a null or empty image.
float MP_UI_GetAverageLuminanceFull(float width, float height, const unsigned short* rgb);

// The same as MP_UI_GetAverageLuminanceFull, in row bands on the thread pool. 0 when the partial sums
// cannot be allocated.
float MP_MT_GetAverageLuminance(float width, float height, const unsigned short* rgb);

// Luminance mean weighted by sqrt(1 - 2|0.5 - L|): mid-tones weigh most, black and white not at all.
float MP_GetMidtoneWeightedLuminance(float width, float height, const unsigned short* rgb);

// Darkest and brightest luminance 0..1 (14-bit integer weights). Each output may be null. A null or empty
// image reports 2147483647 / 1073725440 as minimum and 0 as maximum.
void MP_GetLuminanceMinMax(float width, float height, const unsigned short* rgb, float* outMin, float* outMax);

// The estimators return 0 for an image too small for their divisor (either factor of it not positive),
// without measuring or logging. While the log flag is on and no slider is dragged each prints one line.

// Noise strength estimate (fast Laplacian-difference estimate on R+G+B), returned x10; the log line shows
// it unscaled. Callers pass step 2.
float MP_EstimateDeNoise(int width, int height, const unsigned short* rgb, int step);

// Mean brightness 0..1 of every 2nd pixel of every 2nd row.
float MP_EstimateGamma(int width, int height, const unsigned short* rgb);

// Energy of the 8-neighbour Laplacian of R+G+B on a grid of `step` (its caller passes 3). For both
// estimators a step below 1 counts as 1 and one beyond the image's larger side as that side.
float MP_EstimateSharpen(int width, int height, int step, const unsigned short* rgb);

// Noise-type estimate on a copy scaled down (in 5 % steps) to at most `megapixels` million pixels.
// 0.01 when no scratch buffer is available.
float MP_EstimateContrast(int width, int height, const unsigned short* rgb, float megapixels);
