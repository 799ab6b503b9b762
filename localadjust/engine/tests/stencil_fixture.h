#pragma once

// The picture the stencil search tests share: seeded noise of 64 x 64 in which the square of half side 7
// around pixel (16, 16) is copied once more around (45, 40). A stencil of radius 0.1 (6.4 px, its ring within
// 7 px of the centre) whose target sits at (0.25, 0.25) therefore has exactly one perfect source:
// (45 / 64, 40 / 64) = (0.703125, 0.625).

#include "operator_test_kit.h"

namespace stencilfix {

constexpr int kSide = 64;
constexpr float kTargetX = 0.25f, kTargetY = 0.25f, kRadius = 0.1f;
constexpr float kPlantedX = 0.703125f, kPlantedY = 0.625f;

inline opkit::Image PlantedPicture()
{
    opkit::Image img = opkit::Noise(kSide, kSide, 4711);
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx)
            opkit::SetPixel(img, kSide, 45 + dx, 40 + dy, opkit::PixelAt(img, kSide, 16 + dx, 16 + dy));
    return img;
}

}   // namespace stencilfix
