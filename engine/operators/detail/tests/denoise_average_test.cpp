// Averaging, sub-average and median denoise on the CPU: worked values, the median network, neighbourhoods
// at the borders and across the panorama seam, masks, blends and progress.

#include "denoise_average.h"

#include "detail_tables.h"
#include "detail_test_support.h"
#include "dispatch.h"
#include "operator_test_kit.h"
#include "progress_test_kit.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

namespace {

using opkit::Image;

// Checks the CPU averaging, sub-average and median denoise drivers against hand-worked pixels, a
// sorted reference median and each other. Every test runs in the AverageDeNoise fixture, which
// saves and zeroes the global progress context and clears forced blending afterwards. Records come
// from averageRecord, medianRecord and subRecord and go through the opkit run helpers. Panorama
// mode is a global switch that each test sets before the runs it depends on. kAverageCombo is the
// row count for averaging and median records, and the median opacity test writes into that row.
constexpr int kAverageCombo = 2;

class AverageDeNoise : public testing::Test {
protected:
    // Saves the caller's progress context before overwriting it, so progress tests start from {0,
    // 0.0, 1.0} and TearDown can put the old value back.
    void SetUp() override
    {
        EnsureDetailEngine();
        m_progress = MP_DriverProgressContext;
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
    }
    // Runs even after a failed ASSERT, so a test that stopped with forced blending on cannot leak
    // it into the next test.
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_DetailForceBlend(false);
    }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// Sharpness goes in p[0][0], and row 1 gets a flat curve at 1.0; the mask tests overwrite that
// curve with 0.0 to mask the effect out.
std::unique_ptr<MP_Params> averageRecord(float sharpness)
{
    auto p = opkit::RecordFor("MP_calcPixelDeNoiseAverage", kAverageCombo);
    p->p[0][0] = sharpness;
    opkit::SetFlatCurve(*p, 1, 1.0f);
    return p;
}

// p[0][0] is the median strength: 1.0 gives the full per-channel median and 0.0 keeps the centre,
// as MedianOfTheCentre shows.
std::unique_ptr<MP_Params> medianRecord(float sharpness)
{
    auto p = opkit::RecordFor("MP_calcPixelDeNoiseMedian", kAverageCombo);
    p->p[0][0] = sharpness;
    opkit::SetFlatCurve(*p, 1, 1.0f);
    return p;
}

// Strength and mix go in rows 0 and 1, and row 2 is left free for the geometry settings that
// SubAverageGeometryZeroKeepsTheSourceExactly copies in.
std::unique_ptr<MP_Params> subRecord(float strength, float mix)
{
    auto p = opkit::Record(3);   // no combo row: row 3 stays unused
    p->p[3][1] = 0.0f;
    p->p[0][0] = strength;
    p->p[1][0] = mix;
    return p;
}

// Progress values reported while fn runs, in order.
void setGrey(Image& img, int w, int x, int y, unsigned short v)
{
    // Interleaved RGB, row-major: on a 3-wide image, pixel (1,1) starts at (1*3+1)*3 = 12.
    const std::size_t i = (std::size_t(y) * w + x) * 3;
    img[i] = img[i + 1] = img[i + 2] = v;
}

// ---- Averaging ----------------------------------------------------------------------------------------------

TEST_F(AverageDeNoise, CentreLevelAgainstNeighbourLuminance)
{
    // The centre's level comes from the float luminance times 65535 in double precision, the neighbour's
    // from the 16383-based integer weights, so equal bright pixels still differ by some levels.
    auto p = opkit::Record(kAverageCombo);
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    const MP_Weights16383 w = MP_AverageWeights(p.get());
    // The gap grows with brightness: none at 1000, 5 levels at 32768 and 12 at white, so
    // comparisons between the two levels must allow for it.
    const struct { unsigned short v; int d; } cases[] = {{1000, 0}, {32768, 5}, {65535, 12}};
    for (const auto& c : cases) {
        const unsigned short px[3] = {c.v, c.v, c.v};
        EXPECT_EQ(std::abs(MP_AverageCentreLevel(p.get(), px) - MP_AverageLuminance(w, px)), c.d) << c.v;
    }
}

// Fills the whole table in one slice by calling the worker directly with start 0 and end at the
// table size. The 0.1 sharpness on the shared context shapes the curve: 0 at index 0, 1 at 65535,
// and already about 0.37 at index 5.
TEST_F(AverageDeNoise, PowTable)
{
    MP_AverageDeNoiseCtx.avgSharpness = 0.1f;
    TaskFuncParams t{};
    t.start = 0;
    t.end = MP_AVERAGE_POW_TABLE_SIZE;
    t.context = &MP_AverageDeNoiseCtx;
    MP_MT_DeNoiseAveragePowSlice(t);
    EXPECT_EQ(MP_AveragePowTable[0], 0.0f);
    EXPECT_FLOAT_EQ(MP_AveragePowTable[65535], 1.0f);
    EXPECT_NEAR(MP_AveragePowTable[5], 0.3695406f, 1e-6);
    EXPECT_NEAR(MP_AveragePowTable[12], 0.4051206f, 1e-6);
}

TEST_F(AverageDeNoise, WorkedValues)
{
    struct Case {
        const char* what;
        unsigned short ground, centre;
        unsigned short expected;
    };
    // First case traced: 8/9 of 65535 is 58253.3, and the 3x3 mean is 65535/9 = 7281.7, a ninth of
    // which is 809.1. That gives 59062. The black case mirrors it at 6473, and flat fields come
    // back one level low.
    const Case cases[] = {
        {"white centre among black: 8/9 of itself, 1/9 of the mean", 0, 65535, 59062},
        {"black centre among white", 65535, 0, 6473},
        {"flat 32768", 32768, 32768, 32767},
        {"flat 30000", 30000, 30000, 29999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image src = opkit::GreyWithPixel(3, 3, c.ground, 1, 1, c.centre);
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseAverage, *averageRecord(0.1f), src, 3, 3);
        EXPECT_EQ(opkit::PixelAt(out, 3, 1, 1), (opkit::Rgb{c.expected, c.expected, c.expected}));
    }
}

TEST_F(AverageDeNoise, MaskAtZeroWritesTheSourceThroughTheRoundTrip)
{
    const Image src = opkit::Noise(11, 9, 5u);
    for (auto* driver : {MP_MT_calcPixelDeNoiseAverage, MP_MT_calcPixelDeNoiseMedian}) {
        auto p = driver == MP_MT_calcPixelDeNoiseAverage ? averageRecord(0.5f) : medianRecord(1.0f);
        opkit::SetFlatCurve(*p, 1, 0.0f);
        const Image out = opkit::RunOutOfPlace(driver, *p, src, 11, 9);
        for (std::size_t i = 0; i < src.size(); ++i) {
            // The median's plain form stays in 16-bit units: exactly the source.
            const unsigned short want = driver == MP_MT_calcPixelDeNoiseMedian ? src[i] : opkit::storeOf(src[i]);
            // The averaging driver writes storeOf(src), the source after its conversion round
            // trip, so the comparison depends on the driver.
            ASSERT_EQ(out[i], want) << i;
        }
    }
}

TEST_F(AverageDeNoise, BlendWorkersGiveThePlainBytesWithoutABlend)
{
    const int w = 37, h = 23;
    const Image src = opkit::Noise(w, h, 41u);
    for (auto* driver : {MP_MT_calcPixelDeNoiseAverage, MP_MT_calcPixelDeNoiseMedian}) {
        auto p = driver == MP_MT_calcPixelDeNoiseAverage ? averageRecord(0.3f) : medianRecord(0.0f);
        const Image plain = opkit::RunOutOfPlace(driver, *p, src, w, h);
        // The same record is run again with blending forced on; the flag is cleared at once so the
        // next driver's plain run is unaffected.
        MP_DetailForceBlend(true);
        const Image blended = opkit::RunOutOfPlace(driver, *p, src, w, h);
        MP_DetailForceBlend(false);
        if (driver == MP_MT_calcPixelDeNoiseAverage) {
            EXPECT_EQ(blended, plain);
        } else {
            // The median's plain form keeps 16-bit units, its blend form normalises: one level apart at most.
            for (std::size_t i = 0; i < src.size(); ++i) ASSERT_LE(std::abs(int(blended[i]) - int(plain[i])), 1) << i;
        }
    }
}

TEST_F(AverageDeNoise, DirectCallInPlaceWithTheCallersRecord)
{
    const int w = 13, h = 10;
    const Image src = opkit::Noise(w, h, 3u);
    auto p = averageRecord(0.1f);
    const Image expected = opkit::RunChecked(MP_MT_calcPixelDeNoiseAverage, *p, src, w, h);
    Image img = src;
    // One buffer serves as both source and destination. The result must match the checked
    // out-of-place run, and the NE check below rules out a call that left the buffer untouched.
    EXPECT_EQ(MP_MT_calcPixelDeNoiseAverage(w, h, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(img, expected);
    EXPECT_NE(img, src);
}

TEST_F(AverageDeNoise, WeightsAboveOneStayInsideTheMaskTable)
{
    // The weights sum to 3: the centre's level would run far past 65535 without its limit.
    auto p = averageRecord(0.1f);
    p->lumr = p->lumg = p->lumb = 1.0f;
    // All-white input with every weight at 1: equal output shows the centre level was held at the
    // top of the mask table.
    const Image src = opkit::Uniform(4, 4, {65535, 65535, 65535});
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseAverage, *p, src, 4, 4);
    EXPECT_EQ(out, src);
}

TEST_F(AverageDeNoise, ProgressCadences)
{
    // A single thread keeps the order of passes, and so the reported values, the same on every
    // run.
    MP_FrameSetThreadCount(1);
    const int w = 4, h = 450;   // seven passes of 64 rows and a rest
    const Image src = opkit::Noise(w, h, 9u);
    {
        SCOPED_TRACE("averaging: every fourth pass");
        auto p = averageRecord(0.1f);
        const auto values = opkit::ProgressOf(
            [&] { opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseAverage, *p, src, w, h); });
        // Eight passes of at most 64 rows; averaging reports twice, the first time at 64 of 450
        // rows.
        ASSERT_EQ(values.size(), 2u);
        EXPECT_FLOAT_EQ(values[0], 64.0f / 450.0f);
        EXPECT_FLOAT_EQ(values[1], 321.0f / 450.0f);
    }
    for (auto* driver : {MP_MT_calcPixelSubDeNoiseAverage, MP_MT_calcPixelDeNoiseMedian}) {
        SCOPED_TRACE("sub-average and median: every eighth pass");
        auto p = driver == MP_MT_calcPixelDeNoiseMedian ? medianRecord(0.5f) : subRecord(0.5f, 0.5f);
        const auto values = opkit::ProgressOf([&] { opkit::RunOutOfPlace(driver, *p, src, w, h); });
        // The same 450 rows give sub-average and median only one report, after the first pass.
        ASSERT_EQ(values.size(), 1u);
        EXPECT_FLOAT_EQ(values[0], 64.0f / 450.0f);
    }
    const Image tall = opkit::Noise(2, 1100, 9u);   // 17 passes: reports after 0, 8 and 16
    auto p = subRecord(0.5f, 0.5f);
    // On the 1100-row image the eighth-pass cadence yields three reports.
    EXPECT_EQ(opkit::ProgressOf(
        [&] { opkit::RunOutOfPlace(MP_MT_calcPixelSubDeNoiseAverage, *p, tall, 2, 1100); }).size(), 3u);
}

// ---- Sub-average ----------------------------------------------------------------------------------------------

TEST_F(AverageDeNoise, SubAverageWorkedValues)
{
    Image a = opkit::Uniform(3, 3, {65535, 65535, 65535});
    setGrey(a, 3, 1, 1, 30000);
    Image b(27);
    // Every pixel of B has its own grey, so clamped corners and the wrapped seam each produce a
    // distinct sum.
    const unsigned short rows[9] = {10000, 20000, 30000, 40000, 50000, 60000, 5000, 15000, 25000};
    for (int i = 0; i < 9; ++i) b[3 * i] = b[3 * i + 1] = b[3 * i + 2] = rows[i];
    struct Case {
        const char* fixture;
        int x, y;
        int panorama;
        float o, n;
        unsigned short expected;
    };
    // B's corner (0,0) moves from 24777 to 34735 when panorama is on, so the left edge takes its
    // neighbours from other columns in that mode.
    const Case cases[] = {
        {"A", 1, 1, 0, 1.0f, 1.0f, 60346}, {"A", 1, 1, 0, 0.5f, 0.5f, 37563}, {"A", 0, 0, 0, 1.0f, 1.0f, 60449},
        {"A", 0, 1, 1, 1.0f, 1.0f, 61979},
        // The weighted sum of B's centre exceeds 32 bits.
        {"B", 1, 1, 0, 1.0f, 1.0f, 30054}, {"B", 1, 1, 0, 0.5f, 0.5f, 45002}, {"B", 0, 0, 0, 1.0f, 1.0f, 24777},
        {"B", 0, 0, 1, 1.0f, 1.0f, 34735}, {"B", 0, 1, 1, 1.0f, 1.0f, 29062}, {"B", 2, 2, 0, 0.5f, 0.5f, 26580},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " at " + std::to_string(c.x) + "," + std::to_string(c.y) +
                     (c.panorama ? ", panorama" : ""));
        // Panorama is a global switch, so each case sets it before running.
        MP_UI_SetPanoramaMode(c.panorama);
        const Image& src = c.fixture[0] == 'A' ? a : b;
        const Image out = opkit::RunChecked(MP_MT_calcPixelSubDeNoiseAverage, *subRecord(c.o, c.n), src, 3, 3);
        EXPECT_EQ(opkit::PixelAt(out, 3, c.x, c.y), (opkit::Rgb{c.expected, c.expected, c.expected}));
    }
}

TEST_F(AverageDeNoise, SubAverageGeometryZeroKeepsTheSourceExactly)
{
    const int w = 16, h = 12;
    const Image src = opkit::Noise(w, h, 21u);
    auto p = subRecord(1.0f, 1.0f);
    const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};   // additive, top-left quarter, hard
    std::copy(set, set + 8, p->p[2]);
    const Image out = opkit::RunChecked(MP_MT_calcPixelSubDeNoiseAverage, *p, src, w, h);
    // Pixels outside the top-left quarter must come back bit for bit, while one inside it must
    // change.
    EXPECT_EQ(opkit::PixelAt(out, w, w - 1, h - 1), opkit::PixelAt(src, w, w - 1, h - 1));
    EXPECT_EQ(opkit::PixelAt(out, w, w - 3, h - 2), opkit::PixelAt(src, w, w - 3, h - 2));
    EXPECT_NE(opkit::PixelAt(out, w, 1, 1), opkit::PixelAt(src, w, 1, 1));
}

// ---- Median ---------------------------------------------------------------------------------------------------

TEST_F(AverageDeNoise, MedianNetworkEqualsASortedMedian)
{
    // The fixed seed makes any failing set reproducible by its index.
    std::mt19937 gen(20261215u);
    std::uniform_int_distribution<int> full(0, 65535), few(0, 3);
    for (int n = 0; n < 100000; ++n) {
        unsigned short v[9];
        const bool repeats = n % 2 == 1;   // every other set draws from four values only
        // few(gen) * 20000 + 5 yields only 5, 20005, 40005 or 60005, forcing the many ties a
        // comparison network must still order correctly.
        for (unsigned short& x : v) x = static_cast<unsigned short>(repeats ? few(gen) * 20000 + 5 : full(gen));
        std::array<unsigned short, 9> sorted;
        std::copy(v, v + 9, sorted.begin());
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(MP_MedianOfNine(v), sorted[4]) << "set " << n;
    }
}

TEST_F(AverageDeNoise, MedianOfTheCentre)
{
    // Each channel holds 1000 .. 9000 once; the centre is (9000, 1000, 3000).
    const unsigned short red[9] = {1000, 2000, 3000, 4000, 9000, 5000, 6000, 7000, 8000};
    const unsigned short green[9] = {9000, 8000, 7000, 6000, 1000, 5000, 4000, 3000, 2000};
    const unsigned short blue[9] = {5000, 9000, 1000, 8000, 3000, 2000, 7000, 4000, 6000};
    Image src(27);
    for (int i = 0; i < 9; ++i) {
        src[3 * i] = red[i];
        src[3 * i + 1] = green[i];
        src[3 * i + 2] = blue[i];
    }
    struct Case {
        float e;
        bool maskZero;
        opkit::Rgb expected;
    };
    // At strength 1 every channel's median is 5000. At 0.5 each channel lands midway between the
    // centre and 5000 (9000 to 7000, 1000 to 3000, 3000 to 4000). Strength 0 or a zero mask keeps
    // the centre.
    const Case cases[] = {
        {1.0f, false, {5000, 5000, 5000}},   // a colour no input pixel has
        {0.5f, false, {7000, 3000, 4000}},
        {0.0f, false, {9000, 1000, 3000}},
        {1.0f, true, {9000, 1000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        auto p = medianRecord(c.e);
        if (c.maskZero) opkit::SetFlatCurve(*p, 1, 0.0f);
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseMedian, *p, src, 3, 3);
        EXPECT_EQ(opkit::PixelAt(out, 3, 1, 1), c.expected);
    }
}

// The per-channel median with rows clamped and columns clamped or wrapped, by sorting.
Image sortedMedian(const Image& src, int w, int h, bool panorama)
{
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                std::array<unsigned short, 9> v;
                int k = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int yy = std::clamp(y + dy, 0, h - 1);
                        int xx = x + dx;
                        // Only columns -1 and w can fall outside the image, and (xx + w) % w maps
                        // them to w - 1 and 0; at w = 1 every column maps to 0.
                        xx = panorama ? (xx + w) % w : std::clamp(xx, 0, w - 1);
                        v[std::size_t(k++)] = src[(std::size_t(yy) * w + xx) * 3 + ch];
                    }
                std::sort(v.begin(), v.end());
                out[(std::size_t(y) * w + x) * 3 + ch] = v[4];
            }
    return out;
}

TEST_F(AverageDeNoise, MedianBordersAndPanoramaSeam)
{
    // Rows of 37 columns, and of 300 (more than one run of columns the driver forms at once).
    for (const auto& [w, h] : {std::pair{37, 23}, std::pair{300, 4}, std::pair{1, 3}}) {
        const Image src = opkit::Noise(w, h, 8u);
        for (int panorama : {0, 1}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + (panorama ? ", panorama" : ""));
            MP_UI_SetPanoramaMode(panorama);
            EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelDeNoiseMedian, *medianRecord(1.0f), src, w, h),
                      sortedMedian(src, w, h, panorama != 0));
        }
    }
    // Columns 0..2 at 100, 200, 300; the last column holds the outlier, which only the seam brings in.
    Image seam(4 * 3 * 3);
    for (int y = 0; y < 3; ++y) {
        const unsigned short v[4] = {100, 200, 300, 50000};
        for (int x = 0; x < 4; ++x) setGrey(seam, 4, x, y, v[x]);
    }
    MP_UI_SetPanoramaMode(0);
    // Index 3 * 4 is the red of pixel (0,1). Without the seam its columns clamp to 0, 0 and 1: six
    // 100s and three 200s give 100. With the seam, column -1 is the 50000 column, and three each
    // of 100, 200 and 50000 give 200.
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelDeNoiseMedian, *medianRecord(1.0f), seam, 4, 3)[3 * 4], 100);
    MP_UI_SetPanoramaMode(1);
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelDeNoiseMedian, *medianRecord(1.0f), seam, 4, 3)[3 * 4], 200);
}

TEST_F(AverageDeNoise, MedianHalfOpacityLiesBetweenSourceAndResult)
{
    const int w = 19, h = 11;
    const Image src = opkit::Noise(w, h, 12u);
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        const Image plain = opkit::RunChecked(MP_MT_calcPixelDeNoiseMedian, *medianRecord(0.8f), src, w, h);
        auto p = medianRecord(0.8f);
        // Setting 50 here halves the effect, so each half value should sit at the mean of the
        // source and the full median. The test allows 2 in the doubled difference, about one level
        // of rounding.
        p->p[kAverageCombo][1] = 50.0f;
        const Image half = opkit::RunChecked(MP_MT_calcPixelDeNoiseMedian, *p, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(std::abs(2 * int(half[i]) - int(src[i]) - int(plain[i])), 2) << i;
    }
}

}   // namespace
