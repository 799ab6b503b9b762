#pragma once

// The compare view's pictures: two versions of an image split by a line, with optional grey display and a
// hatch over pixels whose luminance lies in bands or ranges set by two markers, and the luminance scale
// under the view that shows those bands.

struct TaskFuncParams;

// Half-width of a luminance band around a marker in mode 1.
inline constexpr float MP_COMPARE_LUMINANCE_BAND = 1.0f / 22.0f;

// The source fitted into the target in whole pixels, as fractions of the target (null outputs skipped).
// Returns 1; a target or source width or height below 1 writes zeros and returns 0.
int MP_UI_CalcFitRect(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight, float* left,
                      float* top, float* right, float* bottom);

// Renders images A and B (RGB48, same size) fitted into the ARGB32 target: A left of the line from
// (x1, y1) to (x2, y2) (relative to the fitted image), B right of it (the other way round with flip).
// gammaA / gammaB: show that side through the engine's view gamma. mode 0 no luminance display,
// 1 bands around both markers, 2 between the markers, 3 outside them. colour 0 shows grey. Returns 1, or 0
// when nothing was drawn (a null pointer or a size below 1). One render at a time (GUI thread).
int MP_UI_RenderCompare(int width, int height, unsigned int* destination, int imageWidth, int imageHeight,
                        const unsigned short* imageA, const unsigned short* imageB, int gammaA, int gammaB, float x1,
                        float y1, float x2, float y2, int flip, float marker0, float marker1, int mode, int colour);

// One band of rows of MP_UI_RenderCompare.
void MP_MT_RenderCompareSlice(TaskFuncParams params);

// The luminance scale: a grey ramp with ticks at every eleventh of the width, hatched over the levels the
// mode marks; the hatch is shifted by phase. Returns 1, or 0 for a null buffer or a size below 1.
int MP_UI_DrawLuminanceScale(int width, int height, unsigned int* destination, float marker0, float marker1, int mode,
                             int phase);
