#pragma once

// The panorama viewer's picture: a camera view into an equirectangular (360 x 180 degree) RGB48 image.

struct TaskFuncParams;

// Renders the view looking along yaw and pitch (radians; yaw -pi/2 and pitch 0 look at the middle of the
// panorama) at zoom into the RGB32 output (rows of stride pixels; alpha byte 0). Angles are evaluated at the
// corners of 16 x 16 blocks (32 x 32 from a view width of 1600) and interpolated inside; blocks across the
// seam or near the poles compute every pixel and wrap around the image. Draws nothing for a null source or
// output, an empty output or source, or a stride below the width.
void MP_UI_CalcPanoramaView(float yaw, float pitch, float zoom, int width, int height, int stride, int sourceWidth,
                            int sourceHeight, const unsigned short* source, unsigned int* output);

// Test switch: every block takes the per-pixel path (for comparisons and benchmarks). Off by default.
void MP_UI_SetPanoramaPerPixel(bool perPixel);

// One band of rows of MP_UI_CalcPanoramaView.
void MP_MT_CalcPanoramaSlice(TaskFuncParams params);
