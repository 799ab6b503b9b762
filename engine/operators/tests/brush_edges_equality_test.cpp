// The selective painter brush's edge map takes the channel differences of whole runs of pixels in vectors.
// Against its per-pixel form (tests/reference), byte for byte on the window the render left: a picture of noise
// with black and white blocks (the largest differences) and flat areas, brushes in the middle and over a corner
// (where the window repeats the picture's border), edge radii from the whole window down to one pixel, with each
// vector build the processor can run.

#include "engine_test_support.h"
#include "vector_level_equality.h"
#include "reference/brush_edges_reference.h"

#include "sp_brush.h"
#include "sp_test_hooks.h"
#include "vector_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 700, kHeight = 500;

std::vector<unsigned short> makePicture()
{
    std::mt19937 random(424242u);
    std::vector<unsigned short> img(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned short* p = img.data() + (std::size_t(y) * kWidth + x) * 3;
            const int block = (x / 37 + y / 29) % 4;
            for (int c = 0; c < 3; ++c) {
                if (block == 0)
                    p[c] = 0;
                else if (block == 1)
                    p[c] = 65535;
                else if (block == 2)
                    p[c] = static_cast<unsigned short>(20000 + 1000 * c);
                else
                    p[c] = static_cast<unsigned short>(random() & 0xFFFF);
            }
        }
    return img;
}

class BrushEdgesEquality : public VectorLevelEquality {};

TEST_P(BrushEdgesEquality, EdgeMapEqualsThePerPixelForm)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    const std::vector<unsigned short> picture = makePicture();
    constexpr int kSide = MP_SP_BRUSH_WINDOW;
    std::vector<unsigned short> expected(std::size_t(kSide) * kSide);
    struct Case {
        int mode, x, y;
        float size;
    };
    const Case cases[] = {{1, 350, 250, 1.0f}, {2, 350, 250, 0.3f}, {1, 5, 3, 0.001f}, {2, 690, 495, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y) +
                     ", size " + std::to_string(c.size));
        MP_SP_RenderBrushStroke(c.mode, c.x, c.y, kWidth, kHeight, picture.data(), c.size, 0.8f, 0.5f, 0.2f);
        const int radius = std::max(1, static_cast<int>(c.size * 509.0f));
        reference::ref_MP_SPBrushEdgeMap(MP_SPTestBrushWindow(), kSide, radius, expected.data());
        EXPECT_EQ(std::memcmp(MP_SPTestBrushEdges(), expected.data(), expected.size() * sizeof(unsigned short)), 0)
            << "edge map differs";
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, BrushEdgesEquality, ::testing::ValuesIn(kEveryVectorLevel), VectorLevelName);

}   // namespace
