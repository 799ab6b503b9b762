#include "tonal/statistics.h"

#include "mp_alloc.h"
#include "mp_state.h"
#include "resampling.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;

Image uniform(int w, int h, unsigned short v)
{
    return Image(std::size_t(w) * h * 3, v);
}

// Deterministic pseudo-random samples (fixed seed, no library generator whose sequence may change).
Image noisy(int w, int h, std::uint32_t seed)
{
    Image img(std::size_t(w) * h * 3);
    std::uint32_t s = seed;
    for (unsigned short& v : img) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<unsigned short>(s >> 16);
    }
    return img;
}

// Checkerboard: (v, v, v) where x + y is even, black elsewhere.
Image checkerboard(int w, int h, unsigned short v)
{
    Image img(std::size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 2 == 0)
                for (int c = 0; c < 3; ++c)
                    img[(std::size_t(y) * w + x) * 3 + c] = v;
    return img;
}

// Restores every engine setting these tests touch.
class Statistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTonalEngine();
        MP_UI_GetLuminanceWeights(&m_r, &m_g, &m_b);
        m_log = MP_UI_GetLogOutput();
        m_drag = MP_UI_GetSliderDragging();
        MP_UI_SetLogOutput(0);
        MP_UI_SetSliderDragging(0);
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetLuminanceWeights(m_r, m_g, m_b);
        MP_UI_SetLogOutput(m_log);
        MP_UI_SetSliderDragging(m_drag);
    }
    float m_r = 0, m_g = 0, m_b = 0;
    int m_log = 0, m_drag = 0;
};

// ---- Border colour ---------------------------------------------------------------------------------

struct Bgra {
    int w, h;
    std::vector<unsigned char> px;
    Bgra(int width, int height) : w(width), h(height), px(std::size_t(width) * height * 4, 0) {}
    unsigned char* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 4]; }
};

TEST_F(Statistics, BorderColourSamplesStripsOfTheRightWidth)
{
    // 100 x 100: strips of 4. Red marks row 3 (inside the top strip), green column 96 (first column of
    // the right strip). Samples: top 4 x 25, bottom 4 x 25, left 4 x 25, right 4 x 25 = 400.
    //   red:   row 3 is sampled by the top strip at columns 0, 4, .., 96: 25 x 240 / 400 = 15
    //   green: column 96 by the right strip at rows 0, 4, .., 96 (25), by the top and bottom strips
    //          in their 4 rows each (8): 33 x 240 / 400 = 19.8 -> 19
    Bgra img(100, 100);
    for (int x = 0; x < 100; ++x)
        img.at(x, 3)[2] = 240;
    for (int y = 0; y < 100; ++y)
        img.at(96, y)[1] = 240;
    unsigned char r = 1, g = 1, b = 1;
    MP_GetAverageBorderColor(100, 100, img.px.data(), &r, &g, &b);
    EXPECT_EQ(r, 15);
    EXPECT_EQ(g, 19);
    EXPECT_EQ(b, 0);

    // 1000 x 1000: strips limited to 10 rows. Row 9 is in the top strip (250 samples of 250), row 10 is
    // not; no side strip samples rows 9 or 10. 4 strips x 10 x 250 = 10000 samples: 62500 / 10000 -> 6.
    Bgra big(1000, 1000);
    for (int x = 0; x < 1000; ++x) {
        big.at(x, 9)[2] = 250;
        big.at(x, 10)[2] = 250;
    }
    MP_GetAverageBorderColor(1000, 1000, big.px.data(), &r, nullptr, nullptr);
    EXPECT_EQ(r, 6);

    // Landscape 250 x 100: side strips of 10 columns, top and bottom strips of 4 rows.
    // Samples: 2 x 4 x 63 (columns 0..248) + 2 x 10 x 25 = 1004. Column 249, the last of the right strip,
    // is blue; the top and bottom strips never sample it (249 is no multiple of 4): 25 x 255 / 1004 -> 6.
    Bgra wide(250, 100);
    for (int y = 0; y < 100; ++y)
        wide.at(249, y)[0] = 255;
    MP_GetAverageBorderColor(250, 100, wide.px.data(), &r, &g, &b);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(r, 0);
}

TEST_F(Statistics, BorderColourWithoutSamplesIsBlack)
{
    Bgra small(10, 10);   // both sides below 25: no strip at all
    for (auto& v : small.px)
        v = 200;
    struct Case {
        const char* what;
        int w, h;
        const unsigned char* px;
    };
    const Case cases[] = {{"both sides below 25", 10, 10, small.px.data()},
                          {"no image", 100, 100, nullptr},
                          {"empty size", 0, 0, small.px.data()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned char r = 77, g = 77, b = 77;
        MP_GetAverageBorderColor(c.w, c.h, c.px, &r, &g, &b);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(g, 0);
        EXPECT_EQ(b, 0);
        MP_GetAverageBorderColor(c.w, c.h, c.px, nullptr, nullptr, nullptr);   // null outputs are skipped
    }
}

// ---- Luminance means -------------------------------------------------------------------------------

TEST_F(Statistics, UniformMidGreyGivesAboutHalfEverywhere)
{
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);   // the engine's defaults
    const Image img = uniform(100, 100, 32768);
    // 8-bit weights 85 + 85 + 85 = 255: (255 x 32768) >> 8 = 32640 per sample, 25 samples per row,
    // 25 rows, divided by 65536 and by 625: 0.498046875.
    EXPECT_FLOAT_EQ(MP_UI_GetAverageLuminance(100, 100, img.data()), 0.498046875f);
    EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(100, 100, img.data()), 0.5f, 1e-4f);
    EXPECT_NEAR(MP_MT_GetAverageLuminance(100, 100, img.data()), 0.5f, 1e-4f);
    EXPECT_NEAR(MP_GetMidtoneWeightedLuminance(100, 100, img.data()), 0.5f, 1e-4f);
    // Every band restarts the 2-row grid at its own first row, so up to one row per band (32 at most)
    // more than half the rows is visited: on 2000 rows that is within 1.6 % of 0.5.
    const Image tall = uniform(100, 2000, 32768);
    EXPECT_NEAR(MP_EstimateGamma(100, 2000, tall.data()), 0.5f, 0.01f);
    float lo = -1, hi = -1;
    MP_GetLuminanceMinMax(100, 100, img.data(), &lo, &hi);
    // 14-bit weights 5460 + 5462 + 5460 = 16382; 16382 x 32768 / (65535 x 16384) = 0.499947
    EXPECT_FLOAT_EQ(lo, 536805376.0f / 1073725440.0f);
    EXPECT_FLOAT_EQ(hi, lo);
    EXPECT_NEAR(lo, 0.499947f, 1e-6f);
}

TEST_F(Statistics, SampledMeanDividesByTheGridNotBySamples)
{
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    // 10 x 10 of 8192: rows 0, 4, 8 and columns 0, 4, 8 give 9 samples of (255 x 8192) >> 8 = 8160, but
    // the divisor is (10 / 4) x (10 / 4) = 4: 3 x 3 x 8160 / 65536 / 4 = 0.2801513671875 (by the sample
    // count it would be 0.1245).
    const Image img = uniform(10, 10, 8192);
    EXPECT_FLOAT_EQ(MP_UI_GetAverageLuminance(10.0f, 10.0f, img.data()), 0.2801513671875f);
    // Sizes are floats and truncated.
    EXPECT_FLOAT_EQ(MP_UI_GetAverageLuminance(10.9f, 10.9f, img.data()), 0.2801513671875f);
}

TEST_F(Statistics, CompleteMeansAgreeOnIntegerAndFloatRows)
{
    MP_UI_SetLuminanceWeights(0.2126f, 0.7152f, 0.0722f);
    float wr, wg, wb;
    MP_UI_GetLuminanceWeights(&wr, &wg, &wb);
    struct Case {
        const char* what;
        int w, h;
        float tolerance;   // float accumulation over 30,001-pixel rows loses a few units in 1e4
    };
    const Case cases[] = {{"integer row sums", 64, 37, 1e-5f}, {"float rows beyond 29,999", 30001, 5, 5e-4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image img = noisy(c.w, c.h, 12345u);
        double oracle = 0.0;
        for (std::size_t i = 0; i < img.size(); i += 3)
            oracle += double(wr) * img[i] + double(wg) * img[i + 1] + double(wb) * img[i + 2];
        oracle /= 65535.0 * c.w * c.h;
        const float full = MP_UI_GetAverageLuminanceFull(float(c.w), float(c.h), img.data());
        const float mt = MP_MT_GetAverageLuminance(float(c.w), float(c.h), img.data());
        EXPECT_NEAR(full, oracle, c.tolerance);
        EXPECT_NEAR(mt, oracle, c.tolerance);
        EXPECT_NEAR(full, mt, c.tolerance);
    }
}

TEST_F(Statistics, NullImage)
{
    EXPECT_EQ(MP_UI_GetAverageLuminance(100, 100, nullptr), 0.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminanceFull(100, 100, nullptr), 0.0f);
    EXPECT_EQ(MP_MT_GetAverageLuminance(100, 100, nullptr), 0.0f);
    EXPECT_EQ(MP_GetMidtoneWeightedLuminance(100, 100, nullptr), 0.0f);
    float lo = -1, hi = -1;
    MP_GetLuminanceMinMax(100, 100, nullptr, &lo, &hi);
    EXPECT_FLOAT_EQ(lo, 2147483647.0f / 1073725440.0f);   // about 2.0
    EXPECT_EQ(hi, 0.0f);
    MP_GetLuminanceMinMax(100, 100, nullptr, nullptr, nullptr);   // null outputs are skipped
}

TEST_F(Statistics, ThreadedMeanWithoutPartialSumsIsZero)
{
    const Image img = uniform(16, 16, 30000);
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_MT_GetAverageLuminance(16, 16, img.data()), 0.0f);
}

TEST_F(Statistics, MidtonesWeighMost)
{
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    // Black and white weigh 0, so a row of black, white, white and one dark grey (L = 0.25) reads as
    // that grey; the plain mean would be 0.5625.
    Image img(4 * 3, 0);
    for (int c = 0; c < 3; ++c) {
        img[3 + c] = 65535;
        img[6 + c] = 65535;
        img[9 + c] = 16384;   // L = 0.25: weight sqrt(0.5)
    }
    EXPECT_NEAR(MP_GetMidtoneWeightedLuminance(4, 1, img.data()), 0.25f, 1e-3f);
}

TEST_F(Statistics, LuminanceExtremes)
{
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    Image img = uniform(5, 3, 20000);
    img[3 * 7 + 1] = 0;       // one pixel darker: 5460 x 20000 x 2 / 1073725440
    img[3 * 11 + 0] = 65535;  // one brighter: (5460 x 65535 + 5462 x 20000 + 5460 x 20000) / 1073725440
    float lo = 0, hi = 0;
    MP_GetLuminanceMinMax(5, 3, img.data(), &lo, &hi);
    EXPECT_FLOAT_EQ(lo, 218400000.0f / 1073725440.0f);
    EXPECT_FLOAT_EQ(hi, 576261100.0f / 1073725440.0f);
}

// The extremes are measured in row bands: a darkest pixel in the last row and a brightest in the first, on an
// image taller than the bands are many, are found wherever the band borders fall.
TEST_F(Statistics, LuminanceExtremesInEveryBand)
{
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    for (const int height : {1, 2, 33, 257}) {
        SCOPED_TRACE(height);
        Image img = uniform(7, height, 20000);
        img[3 * (7 * (height - 1) + 6) + 2] = 0;   // last pixel: blue 0
        img[3 * 0 + 1] = 65535;                     // first pixel: green full
        float lo = 0, hi = 0;
        MP_GetLuminanceMinMax(7, float(height), img.data(), &lo, &hi);
        // Darkest 5460 x 20000 + 5462 x 20000 = 218440000; brightest 5460 x 40000 + 5462 x 65535 = 576352170.
        EXPECT_FLOAT_EQ(lo, 218440000.0f / 1073725440.0f);
        EXPECT_FLOAT_EQ(hi, 576352170.0f / 1073725440.0f);
    }
}

// ---- Estimators ------------------------------------------------------------------------------------

TEST_F(Statistics, EstimatorsGiveZeroOnAUniformImage)
{
    const Image img = uniform(64, 48, 30000);
    EXPECT_EQ(MP_EstimateDeNoise(64, 48, img.data(), 2), 0.0f);
    EXPECT_EQ(MP_EstimateSharpen(64, 48, 3, img.data()), 0.0f);
    EXPECT_EQ(MP_EstimateContrast(64, 48, img.data(), 1.0f), 0.0f);
}

TEST_F(Statistics, EstimatorWorkedExamples)
{
    // Checkerboard of (1000, 1000, 1000): S = 3000 on even squares. Every interior pixel sees
    // |4 S - 0 + 4 S| = 24000 in the noise kernel and |8 S - 4 S| = 12000 (or |0 - 4 S|) in the
    // Laplacian. Step 1 visits every interior pixel whatever the band split.
    const Image img10 = checkerboard(10, 10, 1000);
    // 64 interior pixels x 24000 = 1,536,000; divisor 6 x (8 - 2) x (8 - 2) = 216:
    // sqrt(pi/2) x 1,536,000 x 0.33333 / 65535 / 216 = 0.0453313 (returned x 10)
    EXPECT_NEAR(MP_EstimateDeNoise(10, 10, img10.data(), 1), 0.453313f, 2e-6f);
    // 20 x 20: 324 interior pixels x 12000 = 3,888,000; the divisor uses 3 whatever the step:
    // 6 x ((18 / 3) - 2) x ((18 / 3) - 2) = 96: 0.2581761
    const Image img20 = checkerboard(20, 20, 1000);
    EXPECT_NEAR(MP_EstimateSharpen(20, 20, 1, img20.data()), 0.2581761f, 2e-6f);
    // Steps outside the image's range: below 1 counts as 1, beyond the image as its larger side (one
    // sample per band); neither may wrap the sample position. The noise estimate's divisor shrinks with
    // the step, so only the sharpness estimate measures with a large one.
    const Image img40 = checkerboard(40, 30, 1000);
    struct Case {
        const char* what;
        float (*estimate)(int, int, int, const unsigned short*);
        int step, sameAsStep;
    };
    const Case cases[] = {
        {"denoise, step 0", [](int w, int h, int s, const unsigned short* i) { return MP_EstimateDeNoise(w, h, i, s); }, 0, 1},
        {"sharpen, step -5", MP_EstimateSharpen, -5, 1},
        {"sharpen, step INT_MAX", MP_EstimateSharpen, INT_MAX, 40},
        {"sharpen, step 41", MP_EstimateSharpen, 41, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float expected = c.estimate(40, 30, c.sameAsStep, img40.data());
        EXPECT_GT(expected, 0.0f);
        EXPECT_EQ(c.estimate(40, 30, c.step, img40.data()), expected);
    }
}

TEST_F(Statistics, EstimatorsOnImagesTooSmallForTheirDivisor)
{
    MP_UI_SetLogOutput(1);
    const Image img = checkerboard(10, 10, 1000);   // plenty of kernel energy if anything were measured
    struct Case {
        const char* what;
        float (*run)(const Image&);
    };
    const Case cases[] = {
        {"denoise 4 x 4, step 1: (2 - 2) x (2 - 2)", [](const Image& i) { return MP_EstimateDeNoise(4, 4, i.data(), 1); }},
        {"denoise 3 x 3, step 1: both factors -1 multiply to +1",
         [](const Image& i) { return MP_EstimateDeNoise(3, 3, i.data(), 1); }},
        {"sharpen 10 x 10: (8 / 3 - 2) = 0", [](const Image& i) { return MP_EstimateSharpen(10, 10, 1, i.data()); }},
        {"gamma 1 x 5: (5 x 0) / 2 = 0", [](const Image& i) { return MP_EstimateGamma(1, 5, i.data()); }},
        {"contrast 4 x 4", [](const Image& i) { return MP_EstimateContrast(4, 4, i.data(), 1.0f); }},
        {"contrast shrunk below 5 pixels", [](const Image& i) { return MP_EstimateContrast(10, 10, i.data(), 1e-5f); }},
        {"contrast with no megapixels", [](const Image& i) { return MP_EstimateContrast(10, 10, i.data(), -1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        const float v = c.run(img);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(out, "");
    }
}

TEST_F(Statistics, DeNoiseReturnsTenTimesTheLoggedSigma)
{
    MP_UI_SetLogOutput(1);
    const Image img = noisy(64, 48, 777u);
    testing::internal::CaptureStdout();
    const float v = MP_EstimateDeNoise(64, 48, img.data(), 2);
    const std::string out = testing::internal::GetCapturedStdout();
    std::smatch m;
    const std::regex line(R"(^ *\d+\.\d{4} ms Estimate DeNoise - (\d+\.\d{6})\r\n$)");
    ASSERT_TRUE(std::regex_match(out, m, line)) << out;
    const double sigma = std::stod(m[1].str());
    EXPECT_GT(sigma, 0.01);
    EXPECT_NEAR(v, 10.0 * sigma, 1e-5);
}

TEST_F(Statistics, EstimateLinesOnlyWithLogOnAndNoSliderDragged)
{
    const Image img = noisy(40, 30, 99u);
    auto runAll = [&] {
        testing::internal::CaptureStdout();
        MP_EstimateDeNoise(40, 30, img.data(), 2);
        MP_EstimateGamma(40, 30, img.data());
        MP_EstimateSharpen(40, 30, 3, img.data());
        MP_EstimateContrast(40, 30, img.data(), 0.5f);
        return testing::internal::GetCapturedStdout();
    };
    MP_UI_SetLogOutput(1);
    const std::string out = runAll();
    const std::regex lines(R"( *\d+\.\d{4} ms Estimate DeNoise - \d+\.\d{6}\r\n)"
                           R"( *\d+\.\d{4} ms Estimate Gamma - \d+\.\d{6}\r\n)"
                           R"( *\d+\.\d{4} ms Estimate Sharpen - \d+\.\d{6}\r\n)"
                           R"( *\d+\.\d{4} ms Estimate Contrast \(0\.500000 MP\) - \d+\.\d{6}\r\n)");
    EXPECT_TRUE(std::regex_match(out, lines)) << out;

    MP_UI_SetSliderDragging(1);
    EXPECT_EQ(runAll(), "");
    MP_UI_SetSliderDragging(0);
    MP_UI_SetLogOutput(0);
    EXPECT_EQ(runAll(), "");
}

TEST_F(Statistics, ContrastMeasuresACopyShrunkInFivePercentSteps)
{
    // 4000 x 3000 at 1 MP: 25 steps of 0.95 give 1109.6 x 832.2 -> 1109 x 832. The estimate equals the
    // one of our own 1109 x 832 copy measured without shrinking.
    const int w = 4000, h = 3000;
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(y) * w + x) * 3 + c] =
                    static_cast<unsigned short>((x * 37 + y * 101 + c * 5000 + (x * y) % 977) * 13 % 65536);
    const float shrunk = MP_EstimateContrast(w, h, img.data(), 1.0f);

    Image copy(std::size_t(1109) * 832 * 3);
    EXPECT_EQ(MP_MT_ScaleRGB48(1109, 832, 1109, w, h, 0, 0, w, h, img.data(), copy.data()), MP_SUCCESS);
    const float direct = MP_EstimateContrast(1109, 832, copy.data(), 100.0f);
    EXPECT_GT(direct, 0.0f);
    EXPECT_EQ(shrunk, direct);

    // One step fewer (1168 x 876) or more (1054 x 790) measures something else.
    Image other(std::size_t(1054) * 790 * 3);
    EXPECT_EQ(MP_MT_ScaleRGB48(1054, 790, 1054, w, h, 0, 0, w, h, img.data(), other.data()), MP_SUCCESS);
    EXPECT_NE(shrunk, MP_EstimateContrast(1054, 790, other.data(), 100.0f));
}

TEST_F(Statistics, ContrastWithoutScratchBufferIsOnePercent)
{
    const Image img = noisy(64, 48, 5u);
    MP_ClearBuffer();
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_EstimateContrast(64, 48, img.data(), 1.0f), 0.01f);
    // A copy shrunk by less than half is interpolated: without the scaler's table there is no copy either, and
    // the estimate is not made from a buffer that was never written.
    MP_TestFailAllocations(0, 0);
    MP_ClearBuffer();
    MP_TestResetAllocationCount();
    const float estimate = MP_EstimateContrast(64, 48, img.data(), 0.002f);   // shrunk to about 49 x 37
    ASSERT_EQ(MP_TestAllocationCount(), 2) << "the copy and the scaler's table";
    EXPECT_NE(estimate, 0.01f);
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 1);
    EXPECT_EQ(MP_EstimateContrast(64, 48, img.data(), 0.002f), 0.01f);
    MP_TestFailAllocations(0, 0);
}

} // namespace
