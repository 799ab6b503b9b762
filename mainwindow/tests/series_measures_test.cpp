/*
 * Tests the image-series measures: plane sums, the sampling step by pixel count, per-pixel
 * weighted detail, region sharpness, the most detailed window of a mask, and the classification
 * and HTML report of a series of records. Images are interleaved three-channel 16-bit buffers
 * built by the helpers below. Detail calls need scratch memory from the engine's MP buffer, so
 * those tests clear it first. One test forces an allocation failure through MP_TestFailAllocations
 * and switches it off again before its checks.
 */
#include "series_measures.h"

#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Holds width × height pixels of three channels each, all one value; the size is computed in
// size_t so large dimensions do not overflow int.
std::vector<unsigned short> flatImage(int width, int height, unsigned short value)
{
    return std::vector<unsigned short>(std::size_t(width) * height * 3, value);
}

// Sets all three channels of pixel (x, y), so its brightness sum is three times value.
void setPixel(std::vector<unsigned short>& image, int width, int x, int y, unsigned short value)
{
    for (int c = 0; c < 3; ++c) image[(std::size_t(y) * width + x) * 3 + c] = value;
}

TEST(SeriesMeasures, MeanOfAPlane)
{
    const unsigned short plane[4] = {0, 65535, 65535, 0};
    // The result is the mean: 131070 over 4 values gives 32767.5. A zero count or null data gives
    // 0.
    EXPECT_DOUBLE_EQ(SumImageValues(plane, 4, 1), 32767.5);
    EXPECT_DOUBLE_EQ(SumImageValues(plane, 0, 1), 0.0);
    EXPECT_DOUBLE_EQ(SumImageValues(nullptr, 4, 1), 0.0);
    // Summed in 64 bits: 70,000 full values would overflow 32 bits.
    std::vector<unsigned short> full(70000, 65535);
    EXPECT_DOUBLE_EQ(SumImageValues(full.data(), 70000, 1), 65535.0);
}

TEST(SeriesMeasures, SamplingStepByPixelCount)
{
    // The step rises by one at 1, 5, 10 and 20 million pixels; the cases check both sides of each
    // boundary.
    const struct { long long pixels; int step; } cases[] = {
        {1, 1}, {999999, 1}, {1000000, 2}, {4999999, 2}, {5000000, 3},
        {9999999, 3}, {10000000, 4}, {19999999, 4}, {20000000, 5}, {24000000, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(SeriesMeasureStep(c.pixels), c.step) << c.pixels;
}

TEST(SeriesMeasures, DetailOfAFlatImageIsZero)
{
    MP_ClearBuffer();
    const auto image = flatImage(6, 4, 30000);
    const std::vector<unsigned short> weights(24, 65535);
    // failed starts true so the check proves the call clears it on success.
    bool failed = true;
    EXPECT_DOUBLE_EQ(CalcImageDetail(image.data(), weights.data(), 6, 4, &failed), 0.0);
    EXPECT_FALSE(failed);
}

TEST(SeriesMeasures, DetailOfASpikeFollowsTheEighthRoot)
{
    MP_ClearBuffer();
    auto image = flatImage(5, 5, 0);
    setPixel(image, 5, 2, 2, 65535);
    const std::vector<unsigned short> weights(25, 65535);
    // The spike differs from each of its 8 neighbours by 3 x 65535 and is the maximum; each neighbour
    // differs from the spike alone, an eighth of the maximum; the other 16 pixels see no difference.
    const double expected = (1.0 + 8.0 * std::pow(1.0 / 8.0, 1.0 / 8.0)) * 65535.0 / 25.0;
    EXPECT_NEAR(CalcImageDetail(image.data(), weights.data(), 5, 5), expected, 1e-6 * expected);

    // Weights decide: zero weight on the spike leaves only the neighbours.
    std::vector<unsigned short> noSpike = weights;
    // Index 12 is pixel (2, 2), the spike, in a 5 × 5 weight plane.
    noSpike[12] = 0;
    EXPECT_NEAR(CalcImageDetail(image.data(), noSpike.data(), 5, 5), 8.0 * std::pow(0.125, 0.125) * 65535.0 / 25.0,
                1e-3);
}

TEST(SeriesMeasures, DetailWithoutScratchMemoryIsZeroAndSaysSo)
{
    MP_ClearBuffer();
    auto image = flatImage(5, 5, 0);
    setPixel(image, 5, 2, 2, 65535);
    const std::vector<unsigned short> weights(25, 65535);
    // Allocation failure is switched on with 1 and off with (0, 0) right after the call, so the
    // later call gets memory again.
    MP_TestFailAllocations(1);
    bool failed = false;
    const double value = CalcImageDetail(image.data(), weights.data(), 5, 5, &failed);
    MP_TestFailAllocations(0, 0);
    EXPECT_DOUBLE_EQ(value, 0.0);
    EXPECT_TRUE(failed);
    // With memory again the same image has detail.
    EXPECT_GT(CalcImageDetail(image.data(), weights.data(), 5, 5, &failed), 0.0);
    EXPECT_FALSE(failed);
}

TEST(SeriesMeasures, RegionSharpnessSkipsPixelsTooDarkOrTooBright)
{
    const std::vector<unsigned short> mask(25, 65535);
    // Flat mid grey: no contrast. All white: the brightness sum is 3, outside the judged range.
    const auto grey = flatImage(5, 5, 8000);
    EXPECT_DOUBLE_EQ(CalcRegionSharpness(grey.data(), mask.data(), 5, 5, 0, 5, 0, 5), 0.0);
    const auto white = flatImage(5, 5, 65535);
    EXPECT_DOUBLE_EQ(CalcRegionSharpness(white.data(), mask.data(), 5, 5, 0, 5, 0, 5), 0.0);

    // One brighter pixel on a grey ground: every judged pixel adds P / Q x w, divided by max(1, weight sum).
    auto spot = flatImage(5, 5, 5000);
    setPixel(spot, 5, 2, 2, 10000);
    // Brightness sums scaled to 0..1: the ground is 3 × 5000 / 65535 and the spot 3 × 10000 /
    // 65535. The spot differs from each of 8 neighbours by 15000, each neighbour from the spot
    // alone, both divided by 24.
    const double qGround = 15000.0 / 65535.0, qSpot = 30000.0 / 65535.0;
    const double pSpot = 8.0 * 15000.0 / 65535.0 / 24.0, pNeighbour = 15000.0 / 65535.0 / 24.0;
    const double expected = (pSpot / qSpot + 8.0 * pNeighbour / qGround) / 25.0;
    EXPECT_NEAR(CalcRegionSharpness(spot.data(), mask.data(), 5, 5, 0, 5, 0, 5), expected, 1e-12);
    // A region that leaves out the spot and its neighbours sees nothing.
    EXPECT_DOUBLE_EQ(CalcRegionSharpness(spot.data(), mask.data(), 5, 5, 4, 5, 0, 5), 0.0);
    // A mask without detail weighs nothing.
    const std::vector<unsigned short> zeroMask(25, 0);
    EXPECT_DOUBLE_EQ(CalcRegionSharpness(spot.data(), zeroMask.data(), 5, 5, 0, 5, 0, 5), 0.0);
}

TEST(SeriesMeasures, MostDetailedRectangleOfAnEightByEightGrid)
{
    std::vector<unsigned short> mask(64 * 64, 0);
    for (int y = 16; y < 24; ++y)
        for (int x = 40; x < 48; ++x) mask[std::size_t(y) * 64 + x] = 40000;
    // The 8 × 8 block at x 40..47 and y 16..23 yields x 36..52 and y 12..28, the block widened by
    // 4 on each side.
    const SeriesRect rect = MostDetailedRectangle(mask.data(), 64, 64);
    EXPECT_EQ(rect.x1, 36);
    EXPECT_EQ(rect.y1, 12);
    EXPECT_EQ(rect.x2, 52);
    EXPECT_EQ(rect.y2, 28);

    // Equal windows: the first in row order wins; border windows are clamped to the image.
    std::vector<unsigned short> even(64 * 64, 1000);
    // The first window in row order starts at 0, so its widened sides are clamped there, giving
    // 0..12.
    const SeriesRect first = MostDetailedRectangle(even.data(), 64, 64);
    EXPECT_EQ(first.x1, 0);
    EXPECT_EQ(first.y1, 0);
    EXPECT_EQ(first.x2, 12);
    EXPECT_EQ(first.y2, 12);

    // No detail anywhere keeps the whole image.
    std::vector<unsigned short> none(64 * 48, 0);
    const SeriesRect whole = MostDetailedRectangle(none.data(), 64, 48);
    EXPECT_EQ(whole.x2, 64);
    EXPECT_EQ(whole.y2, 48);
}

// Builds one record per sharpness value with index n, name img(n+1).tif and the luminance at the
// same index; luminance must be at least as long.
std::vector<SeriesAnalysisRecord> records(const std::vector<double>& sharpness, const std::vector<double>& luminance)
{
    std::vector<SeriesAnalysisRecord> list;
    for (std::size_t n = 0; n < sharpness.size(); ++n) {
        SeriesAnalysisRecord r;
        r.index = int(n);
        r.name = QStringLiteral("img%1.tif").arg(n + 1);
        r.sharpness = sharpness[n];
        r.luminance = luminance[n];
        list.push_back(r);
    }
    return list;
}

TEST(SeriesMeasures, LuminanceClasses)
{
    // Boundaries of the luminance classes: 0.005 gives -2, 0.01 and 0.015 give -1, 0.5 none, 0.87
    // and 0.93 give 2, 0.95 gives 1. Each log line is the three-digit number, the name, the label
    // and " \r\n".
    const struct { double l; int cls; const char* label; } cases[] = {
        {0.005, -2, " - sehr dunkel"}, {0.01, -1, " - dunkel"}, {0.015, -1, " - dunkel"}, {0.5, 0, ""},
        {0.87, 2, " - hell"}, {0.93, 2, " - hell"}, {0.95, 1, " - sehr hell"},
    };
    for (const auto& c : cases) {
        auto list = records({0.0}, {c.l});
        int lum = -1, sharp = -1;
        const QString log = ClassifySeriesRecords(list, &lum, &sharp);
        EXPECT_EQ(list[0].luminanceClass, c.cls) << c.l;
        // lum becomes 1 when the record got a class and 0 otherwise; sharp stays 0 since a single
        // record has no neighbour.
        EXPECT_EQ(lum, c.cls != 0 ? 1 : 0) << c.l;
        EXPECT_EQ(sharp, 0);
        EXPECT_EQ(log, QStringLiteral("001: img1.tif") + QString::fromUtf8(c.label) + QStringLiteral(" \r\n"))
            << c.l;
    }
}

TEST(SeriesMeasures, SharpnessAgainstNeighbours)
{
    const std::vector<double> mid(5, 0.5);
    {
        auto list = records({0.01, 0.03, 0.01, 0.03, 0.03}, mid);
        int lum = -1, sharp = -1;
        ClassifySeriesRecords(list, &lum, &sharp);
        // Each 0.01 between 0.03 neighbours gets class 2, and sharp is 2, one for each image
        // flagged.
        const int expected[] = {2, 0, 2, 0, 0};
        for (int n = 0; n < 5; ++n) EXPECT_EQ(list[std::size_t(n)].sharpnessClass, expected[n]) << n;
        EXPECT_EQ(sharp, 2);
        EXPECT_EQ(lum, 0);
    }
    {
        // 0.01 against neighbours at 0.016 is a smaller drop and gets class 1 with a milder label.
        auto list = records({0.01, 0.016, 0.016, 0.016, 0.016}, mid);
        const QString log = ClassifySeriesRecords(list, nullptr, nullptr);
        EXPECT_EQ(list[0].sharpnessClass, 1);
        EXPECT_TRUE(log.startsWith(QStringLiteral("001: img1.tif - leicht unscharf \r\n")));
    }
    {
        // An inactive image is measured and serves as a neighbour, but gets no label itself.
        auto list = records({0.01, 0.03, 0.01}, {0.5, 0.5, 0.005});
        list[0].active = false;
        list[2].active = false;
        int lum = -1, sharp = -1;
        const QString log = ClassifySeriesRecords(list, &lum, &sharp);
        EXPECT_EQ(list[0].sharpnessClass, 0);
        EXPECT_EQ(list[2].luminanceClass, 0);
        EXPECT_EQ(lum, 0);
        EXPECT_EQ(sharp, 0);
        EXPECT_EQ(log, QStringLiteral("002: img2.tif \r\n"));
    }
    {
        // Not judged: sharpness at or below 0.001, or no neighbour with measurable sharpness.
        auto list = records({0.001, 0.03, 0.0005, 0.01, 0.0}, mid);
        int sharp = -1;
        ClassifySeriesRecords(list, nullptr, &sharp);
        EXPECT_EQ(list[0].sharpnessClass, 0);
        EXPECT_EQ(list[3].sharpnessClass, 0);
        EXPECT_EQ(sharp, 0);
        // A lone record has no neighbour and is never judged for sharpness.
        auto single = records({0.01}, {0.5});
        ClassifySeriesRecords(single, nullptr, &sharp);
        EXPECT_EQ(single[0].sharpnessClass, 0);
    }
}

TEST(SeriesMeasures, ReportListsFlaggedImagesOrSaysNothingWasFound)
{
    auto list = records({0.01, 0.03, 0.03}, {0.005, 0.5, 0.95});
    int lum = 0, sharp = 0;
    ClassifySeriesRecords(list, &lum, &sharp);
    const QString html = BuildSeriesAnalysisReport(list, lum, sharp);
    // Only flagged images appear: img2 is left out, and img1's luminance and sharpness findings
    // share one line joined by " - ".
    EXPECT_EQ(html, QStringLiteral("<hr><br/><u>img1.tif</u><br/>Analyse: Lum -2 - Analyse: Sharp 2<br/>"
                                   "<br/><u>img3.tif</u><br/>Analyse: Lum 1<br/><hr>"));

    auto clean = records({0.03, 0.03}, {0.5, 0.5});
    ClassifySeriesRecords(clean, &lum, &sharp);
    const QString none = BuildSeriesAnalysisReport(clean, lum, sharp);
    // With nothing flagged the report says so between the two rules.
    EXPECT_TRUE(none.startsWith(QStringLiteral("<hr><br/>Es wurden keine Auffälligkeiten")));
    EXPECT_TRUE(none.endsWith(QStringLiteral("<br/><hr>")));
}

TEST(SeriesMeasures, UnusedThresholdByActiveCount)
{
    // The threshold is 655.35 divided by the square root of the count: 4 gives 327.675 and 9 gives
    // 218.45. Counts below 1 give 655.35.
    const struct { int n; double t; } cases[] = {{1, 655.35}, {4, 327.675}, {0, 655.35}, {-3, 655.35}, {9, 218.45}};
    for (const auto& c : cases) EXPECT_NEAR(UnusedImageThreshold(c.n), c.t, 1e-9) << c.n;
}

}  // namespace
