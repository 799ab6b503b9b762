/*
 * Checks the white-balance helpers against fixed numbers: the Kelvin fit at its sample
 * temperatures, channel means of small 16-bit RGB images built by uniform and edited pixel by
 * pixel, the white value taken from the image or from a temperature, and preview sizes under a
 * megapixel limit. The preview fixture restores the engine's shared scaling factor, which
 * MP_UI_CalcPreviewSize can overwrite.
 */
#include "white_balance.h"

#include "engine_test_support.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The 0 K case expects every channel 0, and the pair 6500 and 6501 K shows green stepping from
// 0.9977 to 0.9701 between them.
TEST(KelvinToRGB, FittedWhites)
{
    struct Case {
        float kelvin, r, g, b;
    };
    // The fits' sample values, to the digits they are given in.
    const Case cases[] = {
        {700.0f, 0.0f, 0.0155f, 0.0f},      {2000.0f, 1.0f, 0.2878f, 0.0115f},  {3000.0f, 1.0f, 0.4837f, 0.173f},
        {5000.0f, 1.0f, 0.8027f, 0.648f},   {6500.0f, 1.0f, 0.9977f, 1.0f},     {6501.0f, 1.0f, 0.9701f, 1.0f},
        {10000.0f, 0.6406f, 0.7389f, 1.0f}, {20000.0f, 0.4332f, 0.5935f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kelvin);
        float r = -1, g = -1, b = -1;
        MP_KelvinToRGB(c.kelvin, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-4);
        EXPECT_NEAR(g, c.g, 1e-4);
        EXPECT_NEAR(b, c.b, 1e-4);
        // A channel at its limit is exactly 0 or 1.
        for (auto [got, want] : {std::pair{r, c.r}, std::pair{g, c.g}, std::pair{b, c.b}}) {
            if (want == 0.0f || want == 1.0f) {
                EXPECT_EQ(got, want);
            }
        }
    }
    float g = -1;
    MP_KelvinToRGB(5000.0f, nullptr, &g, nullptr);   // null outputs are skipped
    EXPECT_NEAR(g, 0.8027f, 1e-4);
}

// Builds a w x h image of interleaved R, G, B samples all set to v, so channel c of pixel (x, y)
// sits at (y * w + x) * 3 + c.
std::vector<unsigned short> uniform(int w, int h, unsigned short v)
{
    return std::vector<unsigned short>(std::size_t(w) * h * 3, v);
}

TEST(ChannelMeans, UniformGreyAndWhiteValue)
{
    const std::vector<unsigned short> grey = uniform(9, 7, 32768);
    float r = -1, g = -1, b = -1;
    MP_CalcChannelMeans(9.0f, 7.0f, grey.data(), &r, &g, &b);
    const double mean = 32768.0 / 65535.0;   // 0.5000076
    EXPECT_NEAR(r, mean, 1e-7);
    EXPECT_NEAR(g, mean, 1e-7);
    EXPECT_NEAR(b, mean, 1e-7);

    // A negative temperature takes the white value from the image, where uniform grey is expected
    // to give each channel's mean squared.
    MP_GetWhiteValue(-1.0f, 9.0f, 7.0f, grey.data(), &r, &g, &b);
    EXPECT_NEAR(r, mean * mean, 1e-7);   // 0.2500076
    EXPECT_NEAR(g, mean * mean, 1e-7);
    EXPECT_NEAR(b, mean * mean, 1e-7);

    MP_GetWhiteValue(0.0f, 9.0f, 7.0f, grey.data(), &r, &g, &b);   // a temperature, not the image
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(g, 0.0f);
    EXPECT_EQ(b, 0.0f);
    MP_GetWhiteValue(10000.0f, 9.0f, 7.0f, grey.data(), &r, &g, &b);
    EXPECT_NEAR(r, 0.6406f, 1e-4);
}

TEST(ChannelMeans, VisitsEveryFourthRowAndColumn)
{
    // 9 x 9: rows and columns 0, 4, 8 are visited. Visited pixels 0, all others white: every mean 0.
    std::vector<unsigned short> img = uniform(9, 9, 65535);
    // Only the nine visited pixels are zeroed, so reading any other pixel would lift a mean above
    // 0.
    for (int y : {0, 4, 8})
        for (int x : {0, 4, 8})
            for (int c = 0; c < 3; ++c) img[(std::size_t(y) * 9 + x) * 3 + c] = 0;
    float r = -1, g = -1, b = -1;
    MP_CalcChannelMeans(9.0f, 9.0f, img.data(), &r, &g, &b);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(g, 0.0f);
    EXPECT_EQ(b, 0.0f);

    // Narrower than 4 pixels: column 0 of rows 0 and 4 only. Channels differ to catch a mixed-up order.
    std::vector<unsigned short> narrow = uniform(3, 5, 60000);
    for (int y : {0, 4}) {
        // A 3-wide row is 9 values long, so these are pixel 0's channels; both visited pixels
        // match, giving means 6553 / 65535 and 13107 / 65535 = 0.2 exactly.
        narrow[std::size_t(y) * 9 + 0] = 6553;
        narrow[std::size_t(y) * 9 + 1] = 13107;
        narrow[std::size_t(y) * 9 + 2] = 0;
    }
    MP_CalcChannelMeans(3.0f, 5.0f, narrow.data(), &r, &g, &b);
    EXPECT_NEAR(r, 6553.0 / 65535, 1e-7);
    EXPECT_NEAR(g, 0.2, 1e-7);
    EXPECT_EQ(b, 0.0f);

    // The float sides are truncated: 3.9 x 1.5 reads 3 columns of row 0 (so its pixel 0 alone).
    narrow[0] = 65535;   // row 4 now differs from row 0
    // Red 1.0 rather than a mean with row 4's 6553 shows the height 1.5 became 1 row.
    MP_CalcChannelMeans(3.9f, 1.5f, narrow.data(), &r, &g, &b);
    EXPECT_EQ(r, 1.0f);

    const std::vector<unsigned short> one = {65535, 32768, 0};
    MP_CalcChannelMeans(1.0f, 1.0f, one.data(), &r, &g, &b);
    EXPECT_NEAR(r, 1.0, 1e-6);
    EXPECT_NEAR(g, 32768.0 / 65535.0, 1e-7);
    EXPECT_EQ(b, 0.0f);
}

TEST(ChannelMeans, NoPixelGivesZero)
{
    const std::vector<unsigned short> grey = uniform(4, 4, 32768);
    struct Case {
        const char* what;
        float w, h;
        const unsigned short* image;
    };
    // Height 0.5 truncates to no rows and a negative width gives no columns; every case must set
    // all outputs to 0 in both functions.
    const Case cases[] = {{"no image", 4, 4, nullptr}, {"width 0", 0, 4, grey.data()}, {"height 0.5", 4, 0.5f, grey.data()},
                          {"negative width", -4, 4, grey.data()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float r = -1, g = -1, b = -1;
        MP_CalcChannelMeans(c.w, c.h, c.image, &r, &g, &b);
        EXPECT_EQ(r, 0.0f);
        EXPECT_EQ(g, 0.0f);
        EXPECT_EQ(b, 0.0f);
        r = g = b = -1;
        MP_GetWhiteValue(-1.0f, c.w, c.h, c.image, &r, &g, &b);
        EXPECT_EQ(r, 0.0f);
        EXPECT_EQ(g, 0.0f);
        EXPECT_EQ(b, 0.0f);
    }
}

class PreviewSize : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_saved = MP_UI_GetPreviewScalingFactor();
    }
    void TearDown() override { MP_UI_SetPreviewScalingFactor(m_saved); }

private:
    float m_saved = 1.0f;
};

TEST_F(PreviewSize, FitsTheMegapixels)
{
    struct Case {
        float width, height, megapixels;
        float outWidth, outHeight;
        double scale, tolerance;
        bool setsFactor;   // false: the engine's factor keeps its 0.5
    };
    // 6000 x 4000 at 1 megapixel: 6000 * 0.20405 = 1224.3 and 4000 * 0.20405 = 816.2 truncate to
    // 1224 x 816 = 998784 pixels, under the limit.
    const Case cases[] = {
        {6000, 4000, 1, 1224, 816, 0.20405, 1e-5, true},
        {4000, 3000, 2, 1632, 1224, 0.40823, 1e-5, true},
        {1000, 800, 1, 1000, 800, 1.0, 0.0, true},
        // An unreachable limit stops at the last step not below 0.0002; the sides would truncate to 1 x 0.
        {6000, 4000, 0, 1, 1, 0.000246, 1e-6, true},
        // No image: 0 / 0 must not become the engine's factor.
        {0, 0, 1, 1, 1, 1.0, 0.0, false},
        {-20, 10, 1, 1, 1, 1.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.megapixels);
        // Each case starts from 0.5 so the factor check can tell whether this call wrote it.
        MP_UI_SetPreviewScalingFactor(0.5f);
        float w = -1, h = -1, s = -1;
        MP_UI_CalcPreviewSize(c.width, c.height, c.megapixels, &w, &h, &s);
        EXPECT_EQ(w, c.outWidth);
        EXPECT_EQ(h, c.outHeight);
        EXPECT_NEAR(s, c.scale, c.tolerance);
        EXPECT_EQ(MP_UI_GetPreviewScalingFactor(), c.setsFactor ? s : 0.5f);
        // A limit of 0 megapixels still allows one pixel, matching that case's 1 x 1.
        EXPECT_LE(double(w) * h, std::max(1.0, c.megapixels * 1e6));
    }
    float w = -1, h = -1;
    MP_UI_CalcPreviewSize(6000, 4000, 1, &w, &h, nullptr);   // the scale output may be null
    EXPECT_EQ(w, 1224.0f);
    EXPECT_EQ(h, 816.0f);
}

} // namespace
