// Percentile black and white points and the manual white balance. Points and results are worked by hand from
// the 16383-based histogram weights and the three-segment curve.

#include "levels_whitebalance.h"

#include "curves_test_support.h"
#include "kernel_traits.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::unique_ptr<MP_Params> percentRecord(float black, float middle, float white)
{
    auto p = CurvesRecord(3);
    p->p[0][0] = black;
    p->p[1][0] = middle;
    p->p[2][0] = white;
    return p;
}

TEST(PercentBWPoint, DefaultsOnSmallImages)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = percentRecord(0.0f, 0.5f, 1.0f);
    // Histogram index (5460 + 5462 + 5460) x 32768 >> 14 = 32764: middle = white = 32764 / 65536, and every
    // pixel lies on the white point, so it turns almost white.
    EXPECT_EQ(RunChecked(MP_MT_calcPixelpercentbwpoint, *p, Uniform(64, 64, {32768, 32768, 32768}), 64, 64),
              Uniform(64, 64, {65404, 65404, 65404}));
    EXPECT_EQ(MP_NeighbourhoodCtx.opValue[0], 0.0f);
    EXPECT_EQ(MP_NeighbourhoodCtx.opValue[1], 32764.0f / 65536.0f);
    EXPECT_EQ(MP_NeighbourhoodCtx.opValue[2], 32764.0f / 65536.0f);

    // Half 16384, half 49152: middle 16382 / 65536, white 49146 / 65536.
    Image src = Uniform(64, 64, {16384, 16384, 16384});
    for (std::size_t i = src.size() / 2; i < src.size(); ++i) src[i] = 49152;
    const Image out = RunChecked(MP_MT_calcPixelpercentbwpoint, *p, src, 64, 64);
    EXPECT_EQ(MP_NeighbourhoodCtx.opValue[1], 16382.0f / 65536.0f);
    EXPECT_EQ(MP_NeighbourhoodCtx.opValue[2], 49146.0f / 65536.0f);
    EXPECT_EQ(PixelAt(out, 64, 5, 5), (Rgb{32641, 32641, 32641}));
    EXPECT_EQ(PixelAt(out, 64, 5, 60), (Rgb{65447, 65447, 65447}));
}

TEST(PercentBWPoint, BelowTheBlackPointIsBlack)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    // 21 pixels: 5 at 1000, 8 at 30000, 8 at 60000. Black fraction 0.33 (slider 1) asks for
    // trunc(21 x 0.33) = 6 pixels, so the black point lands on the 30000 bin and the darkest five turn
    // black; with the slider at 0 the black point is 0 and they keep a value.
    const int w = 3, h = 7;
    Image src(std::size_t(w) * h * 3);
    for (std::size_t k = 0; k < std::size_t(w * h); ++k)
        for (int c = 0; c < 3; ++c) src[k * 3 + std::size_t(c)] = k < 5 ? 1000 : k < 13 ? 30000 : 60000;
    const Image cut = RunChecked(MP_MT_calcPixelpercentbwpoint, *percentRecord(1.0f, 0.5f, 1.0f), src, w, h);
    const Image kept = RunChecked(MP_MT_calcPixelpercentbwpoint, *percentRecord(0.0f, 0.5f, 1.0f), src, w, h);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(cut[k * 3], 0) << k;
        EXPECT_GT(kept[k * 3], 0) << k;
    }
    EXPECT_GT(cut[20 * 3], 60000);
}

// Above 2^24 pixels a float pixel count rounds: 4099 x 4097 = 16,793,603 becomes 16,793,604, and the white
// point asked for one pixel more than the image has. With the exact count it is the brightest occupied bin.
TEST(PercentBWPoint, ThresholdsOfLargeImages)
{
    const std::uint64_t n = 4099ull * 4097ull;
    ASSERT_EQ(static_cast<std::uint64_t>(static_cast<float>(n)), n + 1);
    const MP_PercentileThresholds t = MP_percentileThresholds(n, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(t.black, 0u);
    EXPECT_EQ(t.middle, n / 2);
    EXPECT_EQ(t.white, n);

    std::vector<std::uint32_t> cumulative(65536, 0);
    for (int i = 20000; i < 65536; ++i) cumulative[std::size_t(i)] = i < 60000 ? std::uint32_t(n / 3) : std::uint32_t(n);
    const MP_PercentileBins b = MP_percentileBins(cumulative.data(), t);
    EXPECT_EQ(b.black, 0);
    EXPECT_EQ(b.middle, 60000);
    EXPECT_EQ(b.white, 60000);

    // A threshold nothing reaches keeps its default.
    const MP_PercentileBins none = MP_percentileBins(cumulative.data(), {n + 1, n + 1, n + 1});
    EXPECT_EQ(none.black, 0);
    EXPECT_EQ(none.middle, 32767);
    EXPECT_EQ(none.white, 65535);
}

// Weights summing above 1 would index past the histogram: white lands in the last bin instead.
TEST(PercentBWPoint, OversizedWeightsAndNoProgress)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = percentRecord(0.0f, 0.5f, 1.0f);
    p->lumr = p->lumg = p->lumb = 0.9f;
    RunChecked(MP_MT_calcPixelpercentbwpoint, *p, Uniform(8, 8, {65535, 65535, 65535}), 8, 8);
    EXPECT_EQ(MP_NeighbourhoodCtx.opValue[2], 65535.0f / 65536.0f);

    MP_DriverProgressContext = {1, 0.0f, 1.0f};
    HDRProgressTestSink sink;
    RunOutOfPlace(MP_MT_calcPixelpercentbwpoint, *percentRecord(0.2f, 0.4f, 0.9f), opkit::Noise(5, 64 * 9, 3), 5,
                  64 * 9);
    EXPECT_TRUE(sink.records().empty());
}

TEST(Whitebalance, PickedColourTurnsNeutral)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = CurvesRecord(1);
    p->p[0][2] = 0.6f;
    p->p[0][3] = 0.5f;
    p->p[0][4] = 0.4f;
    // d = 1.5 x 0.33333 + 1; gains about (0.81, 1.0, 1.21): (0.6, 0.5, 0.4) -> (0.486, 0.5, 0.484).
    EXPECT_EQ(RunChecked(MP_MT_calcPixelWhitebalance, *p, Uniform(4, 3, {39321, 32768, 26214}), 4, 3),
              Uniform(4, 3, {31849, 32767, 31718}));
    // Full scale clamps in the plain worker.
    EXPECT_EQ(PixelAt(RunChecked(MP_MT_calcPixelWhitebalance, *p, Uniform(2, 2, {65535, 65535, 65535}), 2, 2), 2, 1, 1),
              (Rgb{53082, 65534, 65535}));

    // The default colour: the plain worker's mean 3 x 0.33333 + 1 gives gains of 0.99998, a level or two below
    // the round trip at the bright end (never above); the run entry skips the operator there altogether.
    auto neutral = CurvesRecord(1);
    neutral->p[0][2] = neutral->p[0][3] = neutral->p[0][4] = 1.0f;
    const Image src = opkit::Noise(13, 7, 5);
    const Image out = RunChecked(MP_MT_calcPixelWhitebalance, *neutral, src, 13, 7);
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_LE(out[i], opkit::storeOf(src[i])) << i;
        ASSERT_GE(out[i] + 2, opkit::storeOf(src[i])) << i;
    }
    EXPECT_EQ(MP_isKernelActive("MP_calcPixelWhitebalance", neutral.get()), 0);
}

}   // namespace
