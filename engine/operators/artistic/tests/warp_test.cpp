// The warp zoom rays on the CPU: the centre, the shortest rays, glow, the curve, the direction of the rays, rows
// from files and failures.

#include "warp.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_list_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class Warp : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// Länge, Leuchten, centre (x, y) and a flat curve at `curve`.
std::unique_ptr<MP_Params> warpRecord(float length, float glow, float cx, float cy, float curve = 1.0f)
{
    auto p = opkit::Record(4);
    p->p[0][0] = length;
    p->p[1][0] = glow;
    p->p[2][0] = cx;
    p->p[2][1] = cy;
    SetFlatCurve(*p, 3, curve);
    return p;
}

TEST_F(Warp, PixelAtTheCentreKeepsItsValue)
{
    // 20 x 14 with the centre at (10, 7): that pixel takes one sample, itself.
    const Image src = Noise(20, 14, 1u);
    const Image out = RunChecked(MP_MT_calcPixelWarp, *warpRecord(1.0f, 0.0f, 0.5f, 0.5f), src, 20, 14);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(PixelAt(out, 20, 10, 7)[std::size_t(k)], PixelAt(src, 20, 10, 7)[std::size_t(k)], 1);
    EXPECT_NE(out, src) << "the other pixels are blurred";
}

TEST_F(Warp, CentreAtTheFarEdgeMovesOntoTheLastPixel)
{
    const Image src = Noise(23, 17, 2u);
    const Image atOne = RunChecked(MP_MT_calcPixelWarp, *warpRecord(0.8f, 0.0f, 1.0f, 1.0f), src, 23, 17);
    // Any centre beyond the picture lands on the same last pixel, which keeps its value.
    EXPECT_EQ(RunChecked(MP_MT_calcPixelWarp, *warpRecord(0.8f, 0.0f, 7.0f, 40.0f), src, 23, 17), atOne);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(PixelAt(atOne, 23, 22, 16)[std::size_t(k)], PixelAt(src, 23, 22, 16)[std::size_t(k)], 1);
}

TEST_F(Warp, ShortestRaysHardlyChangeASmoothPicture)
{
    // Länge 0: len = 1, each step moves 0.003 / n of the way, so every sample stays on or next to the pixel.
    Image src = opkit::Ramp(64, 48, 10000, 50000);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) SetPixel(src, 64, x, y, {static_cast<unsigned short>(10000 + 500 * x + 300 * y), 30000, 20000});
    const Image out = RunChecked(MP_MT_calcPixelWarp, *warpRecord(0.0f, 0.0f, 0.3f, 0.6f), src, 64, 48);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], src[i], 1) << i;
}

TEST_F(Warp, GlowReplacesTheBlurredColour)
{
    // A uniform picture: ca = c0. Leuchten 1: cg = min(1, 2 c0^2 x 0.707); 40000 -> 0.610361 -> 0.526768 -> 34521.
    struct Case {
        float glow;
        unsigned short v, expected;
    };
    const Case cases[] = {{0.0f, 40000, 40000}, {1.0f, 40000, 34521}, {1.0f, 60000, 65535}, {0.5f, 40000, 37260}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Leuchten " + std::to_string(c.glow) + ", grey " + std::to_string(c.v));
        const Image src = Uniform(30, 20, {c.v, c.v, c.v});
        const Image out = RunChecked(MP_MT_calcPixelWarp, *warpRecord(0.5f, c.glow, 0.4f, 0.5f), src, 30, 20);
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], c.expected, 2) << i;
    }
}

TEST_F(Warp, CurveAtZeroLeavesTheSource)
{
    const Image src = Noise(41, 29, 3u);
    Image expected = src;
    for (unsigned short& v : expected) v = storeOf(v);
    EXPECT_EQ(RunChecked(MP_MT_calcPixelWarp, *warpRecord(1.0f, 0.8f, 0.2f, 0.7f, 0.0f), src, 41, 29), expected);
    EXPECT_NE(RunChecked(MP_MT_calcPixelWarp, *warpRecord(1.0f, 0.8f, 0.2f, 0.7f, 1.0f), src, 41, 29), expected);
}

TEST_F(Warp, RaysSampleTowardsTheCentre)
{
    // Black with a white 3 x 3 dot at (50, 24); centre at (16, 24). A pixel beyond the dot, whose ray passes
    // it on the way in, picks up light; a pixel between the dot and the centre does not.
    Image src = Uniform(64, 48, {0, 0, 0});
    for (int y = 23; y <= 25; ++y)
        for (int x = 49; x <= 51; ++x) SetPixel(src, 64, x, y, {65535, 65535, 65535});
    const Image out = RunChecked(MP_MT_calcPixelWarp, *warpRecord(1.0f, 0.0f, 0.25f, 0.5f), src, 64, 48);
    EXPECT_GT(PixelAt(out, 64, 58, 24)[0], 200) << "beyond the dot";
    EXPECT_EQ(PixelAt(out, 64, 40, 24)[0], 0) << "between the dot and the centre";
    EXPECT_EQ(PixelAt(out, 64, 58, 5)[0], 0) << "off the dot's ray";
}

TEST_F(Warp, RowsFromFilesStayInRange)
{
    const Image src = Noise(27, 19, 4u);
    struct Case {
        const char* what;
        int row, column;
        float value, sameAs;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"Länge far beyond 1: rays of 501", 0, 0, 1.0e9f, 1.0f},
        {"Länge below 0: rays of 1", 0, 0, -4.0f, 0.0f},
        {"Länge not a number: the default", 0, 0, nan, 0.5f},
        {"Leuchten beyond 1", 1, 0, 6.0f, 1.0f},
        {"centre left of the picture", 2, 0, -3.0f, 0.0f},
        {"centre not a number: the middle", 2, 1, nan, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto odd = warpRecord(0.5f, 0.8f, 0.3f, 0.6f, 0.7f), plain = warpRecord(0.5f, 0.8f, 0.3f, 0.6f, 0.7f);
        odd->p[c.row][c.column] = c.value;
        plain->p[c.row][c.column] = c.sameAs;
        EXPECT_EQ(RunOutOfPlace(MP_MT_calcPixelWarp, *odd, src, 27, 19), RunOutOfPlace(MP_MT_calcPixelWarp, *plain, src, 27, 19));
    }
    // Luminance weights that are not numbers read the curve's first entry, as weights of 0 do.
    auto odd = warpRecord(0.5f, 0.8f, 0.3f, 0.6f, 0.7f), zero = warpRecord(0.5f, 0.8f, 0.3f, 0.6f, 0.7f);
    odd->lumr = nan;
    zero->lumr = zero->lumg = zero->lumb = 0.0f;
    EXPECT_EQ(RunOutOfPlace(MP_MT_calcPixelWarp, *odd, src, 27, 19), RunOutOfPlace(MP_MT_calcPixelWarp, *zero, src, 27, 19));
}

TEST_F(Warp, MissingScratchImageWritesNothing)
{
    const Image src = Noise(25, 18, 5u);
    opkit::Sentinel dst(src.size());
    Image in = src;
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 0);
    const int rc = MP_MT_calcPixelWarp(25, 18, in.data(), dst.data(), 6, 6, warpRecord(0.5f, 0.8f, 0.5f, 0.5f).get());
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(rc, MP_OUTOFMEMORY);
    EXPECT_TRUE(dst.untouched());
}

TEST_F(Warp, ProgressAfterEveryPass)
{
    auto p = ArtisticListRecord(oplist::definitionOf(oplist::operatorList(), "MP_calcPixelWarp"));
    const std::vector<float> got = ReportedProgress("MP_calcPixelWarp", *p, 8, 450);
    const float h = 450.0f;
    const std::vector<float> expected = {64 / h, 128 / h, 192 / h, 257 / h, 321 / h, 385 / h, 1.0f};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << i;
}

}   // namespace
