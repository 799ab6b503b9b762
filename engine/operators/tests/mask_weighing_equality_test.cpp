// The selective painter's erode and dilate weigh their rows in vector blocks, in place with line buffers.
// Against their per-pixel form (tests/reference), byte for byte: masks of noise, of extremes (0 and 65535
// next to each other, where the sums are largest) and of flat areas with steps, at sizes around the vector
// widths and down to a single row or column, over one to three passes, with band counts from one to more
// bands than rows, with each vector build the processor can run.

#include "engine_test_support.h"
#include "vector_level_equality.h"
#include "reference/mask_weighing_reference.h"

#include "driver_frame.h"
#include "mp_state.h"
#include "sp_erode.h"
#include "vector_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Size {
    int width, height;
};
// A pixel, a column, a row, narrower than one block, around one and two blocks of 8 and 16, a wide strip.
const Size kSizes[] = {{1, 1}, {1, 9}, {23, 1}, {5, 4}, {9, 7}, {17, 6}, {18, 5}, {33, 11}, {34, 3}, {301, 13}};

enum class Content { Noise, Extremes, Steps };

std::vector<unsigned short> makeMask(int width, int height, Content content, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned short> m(std::size_t(width) * height);
    for (std::size_t i = 0; i < m.size(); ++i) {
        switch (content) {
        case Content::Noise: m[i] = static_cast<unsigned short>(random() & 0xFFFF); break;
        case Content::Extremes: m[i] = (random() & 1) ? 65535 : 0; break;
        case Content::Steps: m[i] = static_cast<unsigned short>((i / 7 % 3) * 30000 + (random() % 3)); break;
        }
    }
    return m;
}

class MaskWeighingEquality : public VectorLevelEquality {
protected:
    void TearDown() override
    {
        VectorLevelEquality::TearDown();
        MP_FrameSetThreadCount(0);
    }
};

TEST_P(MaskWeighingEquality, ErodeAndDilateEqualThePerPixelForm)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    std::uint32_t seed = 20261216u;
    for (const Size& size : kSizes) {
        for (const Content content : {Content::Noise, Content::Extremes, Content::Steps}) {
            for (const int passes : {1, 2, 3}) {
                for (const int bands : {1, 3, 16}) {
                    for (const bool grow : {false, true}) {
                        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", content " +
                                     std::to_string(int(content)) + ", " + std::to_string(passes) + " passes, " +
                                     std::to_string(bands) + " bands, " + (grow ? "dilate" : "erode"));
                        MP_FrameSetThreadCount(bands);
                        std::vector<unsigned short> fast = makeMask(size.width, size.height, content, seed++);
                        std::vector<unsigned short> ref = fast;
                        const int r = grow ? MP_MT_CalcSPGrey16Dilate(passes, size.width, size.height, fast.data())
                                           : MP_MT_CalcSPGrey16Erode(passes, size.width, size.height, fast.data());
                        ASSERT_EQ(r, MP_SUCCESS);
                        reference::ref_MP_MT_CalcSPGrey16Weigh(passes, size.width, size.height, ref.data(), grow);
                        EXPECT_TRUE(fast == ref) << "mask differs";
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, MaskWeighingEquality, ::testing::ValuesIn(kEveryVectorLevel), VectorLevelName);

}   // namespace
