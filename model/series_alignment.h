#pragma once

// The pieces of the series alignment (CExposureSeries::Align, series_alignment.cpp) that stand on their own:
// the widening of the common area before a crop, the temporary re-exposure of very dark and very bright
// images, and the result texts of the searches.

#include <QString>

// A rectangle of pixels: left <= x < right, top <= y < bottom.
struct SAlignArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Widens the common area of the aligned images so that a crop never leaves a sliver: per step, while the
// area is narrower than 500 pixels its left and right edges move one pixel out, else the widening stops
// once it is also at least 500 pixels high; while it is lower than 500 pixels its top and bottom edges move
// one pixel out; then it is clamped to the width x height image. At most 1000 steps. Returns the steps
// taken (the step that finds nothing to widen does not count).
int WidenAlignmentArea(SAlignArea& area, int width, int height);

// The exposure value an image of this average luminance (0..1) is re-exposed to for the searches, so its
// class bitmap carries information: (1 - luminance)^2 at or below 0.02 and at or above 0.98; -1 for every
// other luminance (the image is left as it is).
float ExtremeReExposureValue(float luminance);

// What a search result tells the user about an image: the text (German, translated in the context
// "CExposureSeries"; empty for a result that is not reported) and the message type (0 information,
// 1 warning, 2 error).
struct SAlignResultMessage
{
    QString text;
    int type = 0;
};
SAlignResultMessage AlignResultMessage(int result);
