#pragma once

// Where a lens operator's pixel lies relative to the point or line the user placed: the distance metrics the
// centre operators (vignette, centre light, focus) and the line operators (tilt-shift, colour and brightness
// gradients) share. All in single precision, in the order the pinned results were worked out with.

#include "mp_math.h"

#include <cmath>

// Offsets from a centre in an aspect-controlled metric: m = min(width, height); ax = a + (1 - a) width / m and
// likewise ay; dx = (x / width - px) ax. At a = 0 both axes count in units of the shorter side (equal distance
// is a circle), at a = 1 each axis in its own length (an ellipse of the picture's shape). A centre outside
// 0..1 is allowed and just moves the falloff.
struct MP_LensMetric {
    float width, height, ax, ay, px, py;

    MP_LensMetric(int w, int h, float aspect, float centreX, float centreY)
        : width(float(w)), height(float(h)), px(centreX), py(centreY)
    {
        const float m = MP_fmin(width, height);
        ax = aspect + (1.0f - aspect) * width / m;
        ay = aspect + (1.0f - aspect) * height / m;
    }
    float dx(int x) const { return (float(x) / width - px) * ax; }
    float dy(int y) const { return (float(y) / height - py) * ay; }
};

// Distance D of pixel (x, y) from the unbounded line through (x1, y1) and (x2, y2), all in fractions of the
// image size, so a line gives the same gradient at every image size. Coincident end points (len2 not above 0,
// a NaN included) take len2 = 0.001: lambda is then 0 and D the distance from that point, a radial gradient.
struct MP_LineDistance {
    float x1, y1, ldx, ldy, len2, invWidth, height;

    MP_LineDistance(int w, int h, const float* line)
        : x1(line[0]), y1(line[1]), ldx(line[2] - line[0]), ldy(line[3] - line[1]), invWidth(1.0f / float(w)),
          height(float(h))
    {
        len2 = ldx * ldx + ldy * ldy;
        if (!(len2 > 0.0f))
            len2 = 0.001f;
    }
    float at(int x, int y) const
    {
        const float xn = float(x) * invWidth;
        const float yn = float(y) / height;
        const float lambda = ((xn - x1) * ldx + (yn - y1) * ldy) / len2;
        const float fx = x1 + ldx * lambda;
        const float fy = y1 + ldy * lambda;
        const float ex = xn - fx, ey = yn - fy;
        return std::sqrt(ex * ex + ey * ey);
    }
};
