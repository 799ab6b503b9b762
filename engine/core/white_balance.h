#pragma once

// White values (three channel gains, each the square of a channel value in 0..1) of a colour temperature
// or of an image, and the preview size that fits a number of megapixels. Single precision throughout.
// Output pointers may be null.

// Fitted white of a colour temperature in kelvin. Green takes its upper fit only above 6500 K (the
// kernel twin already at 6500 K). A temperature of 0 gives (0, 0, 0).
void MP_KelvinToRGB(float kelvin, float* r, float* g, float* b);

// Mean of each channel of an RGB48 image (rows of trunc(width) pixels) over every fourth row and column
// from 0, scaled to 0..1. Without an image or with no pixel visited (a side below 1) every mean is 0.
void MP_CalcChannelMeans(float width, float height, const unsigned short* image, float* r, float* g, float* b);

// temperature >= 0: MP_KelvinToRGB(temperature); negative: the squares of the image's channel means.
void MP_GetWhiteValue(float temperature, float width, float height, const unsigned short* image, float* r,
                      float* g, float* b);

// Shrinks width x height in scale steps of 0.0001 until it holds at most megapixels * 10^6 pixels (or the
// scale would drop below 0.0002). outWidth and outHeight are the truncated sides, at least 1; outScale
// the scale. Sets the engine's preview scaling factor to the scale (limited to 0..1). A width or height
// that is not positive gives 1 x 1 at scale 1 and leaves the engine's factor unchanged.
void MP_UI_CalcPreviewSize(float width, float height, float megapixels, float* outWidth, float* outHeight,
                           float* outScale);
