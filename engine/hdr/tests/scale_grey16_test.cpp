#include "scale_grey16.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plain box mean over rows r0..r1 and columns c0..c1 (inclusive): the sum times the single-precision
// reciprocal of the count, truncated toward zero.
int BoxMean(const std::vector<short>& plane, int width, int r0, int r1, int c0, int c1)
{
    long long sum = 0;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) sum += plane[y * width + x];
    const long long n = (long long)(r1 - r0 + 1) * (c1 - c0 + 1);
    return int(float(sum) * (1.0f / float(n)));
}

TEST(ScaleGrey16Test, HundredToTenAveragesElevenByElevenBoxesAndFewerAtTopAndLeft)
{
    // Values x + 100 y keep every box mean distinct and exact.
    std::vector<short> plane(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) plane[y * 100 + x] = short(x + 100 * y);
    std::vector<unsigned short> out(10 * 10, 0xBEEF);
    MP_ScaleGrey16(10, 10, 10, 100, 100, 0, 0, 100, 100, reinterpret_cast<const unsigned short*>(plane.data()),
                   out.data());
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            SCOPED_TRACE(testing::Message() << "row " << i << " column " << j);
            const int r0 = i == 0 ? 0 : 10 * i - 5, r1 = 10 * i + 5;
            const int c0 = j == 0 ? 0 : 10 * j - 5, c1 = 10 * j + 5;
            EXPECT_EQ(out[i * 10 + j], BoxMean(plane, 100, r0, r1, c0, c1));
        }
    // Hand-computed: an inner box centred on (50, 50) has mean 50 + 100 * 50; the corner box rows and
    // columns 0..5 has mean 2.5 + 250 = 252.5 -> 252.
    EXPECT_EQ(out[5 * 10 + 5], 5050);
    EXPECT_EQ(out[0], 252);
}

TEST(ScaleGrey16Test, SignedSourceValuesAverageAsSigned)
{
    // 4 x 4 plane of -2 scaled to 2 x 2: every box holds only -2, so the 16-bit result is 0xFFFE.
    std::vector<short> plane(16, -2);
    std::vector<unsigned short> out(4, 0);
    MP_ScaleGrey16(2, 2, 2, 4, 4, 0, 0, 4, 4, reinterpret_cast<const unsigned short*>(plane.data()), out.data());
    for (unsigned short v : out) EXPECT_EQ(short(v), -2);
    // A mixed box: -3 and 1 side by side average to -1 (truncated toward zero).
    std::vector<short> two = {-3, 1};
    unsigned short one = 0;
    MP_ScaleGrey16(1, 1, 1, 2, 1, 0, 0, 2, 1, reinterpret_cast<const unsigned short*>(two.data()), &one);
    EXPECT_EQ(short(one), -1);
}

TEST(ScaleGrey16Test, NullPointersOrEmptyOutputWriteNothing)
{
    std::vector<unsigned short> src(16, 100);
    struct Case { float w, h; bool nullSrc, nullDst; };
    const Case cases[] = {{2, 2, true, false}, {2, 2, false, true}, {0, 2, false, false}, {2, -1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::vector<unsigned short> out(4, 7);
        MP_ScaleGrey16(c.w, c.h, 2, 4, 4, 0, 0, 4, 4, c.nullSrc ? nullptr : src.data(),
                       c.nullDst ? nullptr : out.data());
        for (unsigned short v : out) EXPECT_EQ(v, 7);
    }
}

TEST(ScaleGrey16Test, OutputStrideLeavesTheRestOfTheRowAlone)
{
    std::vector<unsigned short> src(4 * 4, 40);
    std::vector<unsigned short> out(2 * 5, 9);
    MP_ScaleGrey16(2, 2, 5, 4, 4, 0, 0, 4, 4, src.data(), out.data());
    EXPECT_EQ(out[0], 40);
    EXPECT_EQ(out[1], 40);
    EXPECT_EQ(out[2], 9);
    EXPECT_EQ(out[5], 40);
    EXPECT_EQ(out[9], 9);
}

}  // namespace
