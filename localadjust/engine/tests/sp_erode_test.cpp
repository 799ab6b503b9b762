#include "sp_erode.h"

#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using Mask = std::vector<unsigned short>;

class Erode : public testing::Test {
protected:
    void SetUp() override { m_log = MP_UI_GetLogOutput(); MP_UI_SetLogOutput(0); }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetLogOutput(m_log);
    }
    int m_log = 0;
};

TEST_F(Erode, SinglePeakShrinksByItsDarkerNeighbours)
{
    // 65535 on black: all eight neighbours are darker, weights 1 + 4 x 16 + 4 x 8 = 97. The zeros have no
    // darker neighbour and stay.
    Mask m(5 * 5, 0);
    m[2 * 5 + 2] = 65535;
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, 5, 5, m.data()), MP_SUCCESS);
    Mask expected(5 * 5, 0);
    expected[2 * 5 + 2] = 65535 / 97;   // 675
    EXPECT_EQ(m, expected);

    // Two passes (no copy back from the scratch block): 675 / 97 = 6.
    Mask m2(5 * 5, 0);
    m2[2 * 5 + 2] = 65535;
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(2, 5, 5, m2.data()), MP_SUCCESS);
    expected[2 * 5 + 2] = 6;
    EXPECT_EQ(m2, expected);
}

TEST_F(Erode, WeightsOnlyDarkerNeighbours)
{
    // 3 x 3, centre 40000; left 10000 (direct, 16), top-left corner 20000 (diagonal, 8), right 50000
    // (brighter, left out), the rest 40000 (equal, left out):
    // (40000 + 16 x 10000 + 8 x 20000) / (1 + 16 + 8) = 360000 / 25 = 14400.
    Mask m = {20000, 40000, 40000,   //
              10000, 40000, 50000,   //
              40000, 40000, 40000};
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, 3, 3, m.data()), MP_SUCCESS);
    EXPECT_EQ(m[4], 14400);
    // Corner (2, 0) = 40000: neighbours (1, 0) 40000, (1, 1) 40000, (2, 1) 50000, clamped copies of itself:
    // nothing darker, unchanged.
    EXPECT_EQ(m[2], 40000);
}

TEST_F(Erode, EdgesRepeatTheBorder)
{
    // One column: the left and right neighbours clamp onto the column itself, so the pixel below counts
    // as direct neighbour (16) and twice as diagonal (8 + 8): 65535 / 33 = 1985.
    Mask column = {65535, 0, 65535};
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, 1, 3, column.data()), MP_SUCCESS);
    EXPECT_EQ(column, (Mask{1985, 0, 1985}));
    // One row, likewise.
    Mask row = {65535, 0, 65535};
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, 3, 1, row.data()), MP_SUCCESS);
    EXPECT_EQ(row, (Mask{1985, 0, 1985}));
}

TEST_F(Erode, ConstantMaskAndNoPassesStayUnchanged)
{
    // Odd size so the row bands do not divide evenly.
    Mask constant(67 * 45, 31000);
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(3, 67, 45, constant.data()), MP_SUCCESS);
    EXPECT_EQ(constant, Mask(67 * 45, 31000));

    Mask peak(4 * 4, 0);
    peak[5] = 65535;
    const Mask before = peak;
    EXPECT_EQ(MP_MT_CalcSPGrey16Erode(0, 4, 4, peak.data()), MP_SUCCESS);
    EXPECT_EQ(peak, before);
}

TEST_F(Erode, Failures)
{
    Mask m(4 * 4, 0);
    m[5] = 65535;
    const Mask before = m;
    struct Case {
        const char* what;
        int w, h;
        unsigned short* mask;
        int expected;
    };
    const Case cases[] = {
        {"width 0", 0, 4, m.data(), MP_NORESOLUTION},
        {"negative height", 4, -1, m.data(), MP_NORESOLUTION},
        {"null mask", 4, 4, nullptr, MP_ZEROPOINTER},
        {"null mask replaces the size error", 0, 0, nullptr, MP_ZEROPOINTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MP_MT_CalcSPGrey16Erode(1, c.w, c.h, c.mask), c.expected);
        EXPECT_EQ(m, before);
    }

    SCOPED_TRACE("no scratch block");
    MP_ClearBuffer();
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_MT_CalcSPGrey16Erode(1, 4, 4, m.data()), MP_OUTOFMEMORY);
    EXPECT_EQ(m, before);
}

TEST_F(Erode, TimingLineOnlyWithLogOn)
{
    Mask m(8 * 8, 1000);
    testing::internal::CaptureStdout();
    MP_MT_CalcSPGrey16Erode(1, 8, 8, m.data());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    MP_UI_SetLogOutput(1);
    const std::regex line(R"(^ *\d+\.\d{4} ms MP_MT_CalcSPGrey16Erode \r\n$)");
    testing::internal::CaptureStdout();
    MP_MT_CalcSPGrey16Erode(1, 8, 8, m.data());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(out, line)) << out;
    // Also after a failure.
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_MT_CalcSPGrey16Erode(1, 8, 8, nullptr), MP_ZEROPOINTER);
    out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(out, line)) << out;
}

} // namespace
