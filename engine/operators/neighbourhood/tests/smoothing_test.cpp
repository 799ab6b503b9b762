#include "smoothing.h"

#include "aura_glare.h"
#include "blur_family.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

using opkit::Image;
using opkit::Rgb;

const char* const kChannel = "MP_calcPixelChannelSmooth";
const char* const kImage = "MP_calcPixelImageSmooth";
const char* const kGauss = "MP_calcPixelGaussSmooth";

// Channel smoothing record: radius slider, strengths, completed for the image as the run entry completes it.
std::unique_ptr<MP_Params> channelRecord(int w, int h, float radius, float sr, float sg, float sb)
{
    auto p = opkit::Record(4);
    p->p[0][0] = radius;
    p->p[1][0] = sr;
    p->p[2][0] = sg;
    p->p[3][0] = sb;
    MP_completeKernelParams(kChannel, w, h, p.get(), nullptr);
    return p;
}

std::unique_ptr<MP_Params> imageRecord(int w, int h, float radius, float sharpness, float curve = 1.0f)
{
    auto p = opkit::Record(3);
    p->p[0][0] = radius;
    p->p[1][0] = sharpness;
    opkit::SetFlatCurve(*p, 2, curve);
    MP_completeKernelParams(kImage, w, h, p.get(), nullptr);
    return p;
}

std::unique_ptr<MP_Params> gaussRecord(float radius)
{
    auto p = opkit::Record(1);
    p->p[0][0] = radius;
    return p;
}

// Every pixel (20000, 20000, 20000) but the centre (2, 2) at 30000.
Image fiveByFive()
{
    Image img = opkit::Uniform(5, 5, {20000, 20000, 20000});
    for (int k = 0; k < 3; ++k) img[3 * (2 * 5 + 2) + k] = 30000;
    return img;
}

int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

Image roundTrip(const Image& img)
{
    Image out = img;
    for (unsigned short& v : out) v = opkit::storeOf(v);
    return out;
}

class Smoothing : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_progress = MP_DriverProgressContext;
        MP_DriverProgressContext = {-1, 0.0f, 1.0f};
    }
    void TearDown() override { MP_DriverProgressContext = m_progress; }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// ---- Worked examples -------------------------------------------------------------------------------------

TEST_F(Smoothing, FiveByFiveFixture)
{
    // r = 1, step 1, lx = 1: the full 3 x 3 window. The range weights differ by table layout (ChannelSmooth
    // stores the weight of |d| - 1 for d < 0, ImageSmooth's table is symmetric); a spatial weight with r^2
    // instead of 2 r^2 or a range constant of 0.01 instead of 0.05 misses these values.
    struct Case {
        const char* what;
        const char* key;
        std::unique_ptr<MP_Params> (*record)();
        Rgb centre, side, corner;   // pixels (2, 2), (1, 2), (1, 1)
    };
    const Case cases[] = {
        {"channel smoothing, strengths 1, 0.5, 0", kChannel,
         [] { return channelRecord(5, 5, 0.0f, 1.0f, 0.5f, 0.0f); }, {25096, 27548, 30000}, {20337, 20168, 20000},
         {20196, 20098, 20000}},
        {"edge-keeping smoothing, sharpness 0.25", kImage, [] { return imageRecord(5, 5, 0.0f, 0.25f); },
         {26033, 26033, 26033}, {20332, 20332, 20332}, {20195, 20195, 20195}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = c.record();
        ASSERT_EQ(p->lx[500 - 1], 1);
        ASSERT_EQ(p->lx[500 + 1], 1);
        const Image out = opkit::RunChecked(MP_GetDriver(c.key), *p, fiveByFive(), 5, 5);
        const std::pair<Rgb, Rgb> checks[] = {{opkit::PixelAt(out, 5, 2, 2), c.centre},
                                              {opkit::PixelAt(out, 5, 1, 2), c.side},
                                              {opkit::PixelAt(out, 5, 1, 1), c.corner}};
        for (const auto& [got, want] : checks)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 2) << "channel " << k;   // float sum order
    }
}

TEST_F(Smoothing, NeutralSettingsReturnTheSourceExactly)
{
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 11);
    struct Case {
        const char* what;
        const char* key;
        std::unique_ptr<MP_Params> p;
    };
    Case cases[] = {{"channel smoothing, strengths 0", kChannel, channelRecord(w, h, 0.5f, 0.0f, 0.0f, 0.0f)},
                    {"edge-keeping smoothing, curve 0", kImage, imageRecord(w, h, 0.5f, 0.25f, 0.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(opkit::RunOutOfPlace(MP_GetDriver(c.key), *c.p, src, w, h), src);
    }
}

TEST_F(Smoothing, UniformImagesStayWithinOneLevel)
{
    const int w = 23, h = 19;
    for (unsigned short v : {0, 1, 20000, 65535}) {
        const Image src = opkit::Uniform(w, h, {v, v, v});
        for (float s : {0.0f, 0.3f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "value " << v << ", setting " << s);
            const Image a = opkit::RunOutOfPlace(MP_MT_calcPixelChannelSmooth,
                                                 *channelRecord(w, h, 0.1f, s, 1.0f - s, s), src, w, h);
            const Image b = opkit::RunOutOfPlace(MP_MT_calcPixelImageSmooth, *imageRecord(w, h, 0.1f, s), src, w, h);
            EXPECT_LE(maxDifference(a, src), 1);
            EXPECT_LE(maxDifference(b, src), 1);
        }
    }
}

TEST_F(Smoothing, ChannelSmoothingKeepsAStepEdgeWhereTheBlurDoesNot)
{
    // Two 32 x 32 halves, 0 | 65535: across the edge the range weight is 0.952 against 20 on either side.
    const int w = 64, h = 32;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) src[3 * (std::size_t(y) * w + x) + k] = x < w / 2 ? 0 : 65535;
    const Image smooth = opkit::RunChecked(MP_MT_calcPixelChannelSmooth, *channelRecord(w, h, 0.5f, 1.0f, 1.0f, 1.0f),
                                           src, w, h);
    // Next to the edge the walk samples as many columns across it as on its own side (r = 120, step 12): the
    // range weights 0.952 against 20 move the pixel by about 4.5 % of the step. Further in, the step grid can
    // put three of five sampled columns across (about 6.7 %); without the range weight it would be half.
    for (int y = 0; y < h; ++y)
        for (int x : {w / 2 - 1, w / 2}) {
            const int moved = std::abs(int(opkit::PixelAt(smooth, w, x, y)[0]) - int(opkit::PixelAt(src, w, x, y)[0]));
            EXPECT_LE(moved, 65535 / 20) << x << "," << y;
            EXPECT_GT(moved, 65535 / 40) << x << "," << y;
        }
    EXPECT_LE(maxDifference(smooth, src), 65535 / 14);

    EXPECT_EQ(MP_GaussSmoothRadius(1.0f, w, h), 15);
    const Image blurred = opkit::RunChecked(MP_MT_calcPixelGaussSmooth, *gaussRecord(1.0f), src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x : {w / 2 - 1, w / 2}) {
            const int moved = std::abs(int(opkit::PixelAt(blurred, w, x, y)[1]) - int(opkit::PixelAt(src, w, x, y)[1]));
            EXPECT_GT(moved, 65535 / 4) << x << "," << y;
        }
}

TEST_F(Smoothing, ThreadsAndInPlaceGiveTheSameBytes)
{
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 67);
    const std::unique_ptr<MP_Params> records[] = {channelRecord(w, h, 0.05f, 0.7f, 0.4f, 1.0f),
                                                  imageRecord(w, h, 0.05f, 0.5f), gaussRecord(0.4f)};
    const MP_DriverFn drivers[] = {MP_MT_calcPixelChannelSmooth, MP_MT_calcPixelImageSmooth, MP_MT_calcPixelGaussSmooth};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(opkit::RunChecked(drivers[i], *records[i], src, w, h), src);
    }
    // The same in panorama mode, where the border pixels wrap around the sides.
    MP_UI_SetPanoramaMode(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        opkit::RunChecked(drivers[i], *records[i], src, w, h);
    }
}

TEST_F(Smoothing, PanoramaWrapsTheColumnsAroundTheSides)
{
    // A bright column at the right edge: with the wrap it pulls the left edge up, without it cannot reach.
    const int w = 16, h = 6;
    Image src = opkit::Uniform(w, h, {20000, 20000, 20000});
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < 3; ++k) src[3 * (std::size_t(y) * w + (w - 1)) + k] = 21000;
    const auto p = channelRecord(w, h, 0.0f, 1.0f, 1.0f, 1.0f);
    const Image flat = opkit::RunOutOfPlace(MP_MT_calcPixelChannelSmooth, *p, src, w, h);
    MP_UI_SetPanoramaMode(1);
    const Image wrapped = opkit::RunOutOfPlace(MP_MT_calcPixelChannelSmooth, *p, src, w, h);
    EXPECT_EQ(opkit::PixelAt(flat, w, 0, 3)[0], 20000);
    EXPECT_GT(opkit::PixelAt(wrapped, w, 0, 3)[0], 20000);
}

// ---- Gaussian smoothing ----------------------------------------------------------------------------------

TEST_F(Smoothing, GaussRadiusFollowsTheShorterSide)
{
    struct Case {
        float slider;
        int w, h, m;
    };
    const Case cases[] = {{0.1f, 1000, 800, 19}, {0.25f, 640, 480, 38}, {0.5f, 1000, 800, 155}, {1.0f, 8, 8, 3},
                          {0.5f, 800, 1000, 155},
                          // Values a preset file may hold: no radius rather than an undefined truncation.
                          {-0.5f, 100, 100, 0}, {std::numeric_limits<float>::quiet_NaN(), 100, 100, 0},
                          {std::numeric_limits<float>::infinity(), 100, 100, 1 << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slider << ", " << c.w << " x " << c.h);
        EXPECT_EQ(MP_GaussSmoothRadius(c.slider, c.w, c.h), c.m);
    }
}

TEST_F(Smoothing, GaussEqualsTheRoundTripOfFourBoxBlurRounds)
{
    const int w = 640, h = 480;
    const Image src = opkit::Noise(w, h, 640);
    Image oracle(src.size());
    ASSERT_EQ(MP_MT_BoxBlurRGB48(38, 4, w, h, src.data(), oracle.data(), 6, 6), MP_SUCCESS);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelGaussSmooth, *gaussRecord(0.25f), src, w, h), roundTrip(oracle));

    // Below four pixels the rounds copy: every value comes back through the round trip.
    const Image small = opkit::Noise(8, 8, 8);
    EXPECT_EQ(opkit::RunInPlace(MP_MT_calcPixelGaussSmooth, *gaussRecord(1.0f), small, 8, 8), roundTrip(small));
}

// ---- Failures --------------------------------------------------------------------------------------------

TEST_F(Smoothing, MissingBuffersLeaveDstUntouched)
{
    const int w = 20, h = 14;
    const Image src = opkit::Noise(w, h, 3);
    struct Case {
        const char* what;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> p;
        int succeedFirst;   // allocations that succeed before the one that fails
        bool clearScratch;  // the scratch block is grow-only: drop it so the driver must ask for it
    };
    Case cases[] = {
        {"channel smoothing, grey plane", MP_MT_calcPixelChannelSmooth, channelRecord(w, h, 0.1f, 1, 1, 1), 0, false},
        {"channel smoothing, scratch block", MP_MT_calcPixelChannelSmooth, channelRecord(w, h, 0.1f, 1, 1, 1), 1, true},
        {"edge-keeping smoothing, grey plane", MP_MT_calcPixelImageSmooth, imageRecord(w, h, 0.1f, 0.3f), 0, false},
        {"edge-keeping smoothing, scratch block", MP_MT_calcPixelImageSmooth, imageRecord(w, h, 0.1f, 0.3f), 1, true},
        {"Gaussian smoothing, blurred plane", MP_MT_calcPixelGaussSmooth, gaussRecord(1.0f), 0, false},
        {"Gaussian smoothing, the blur's own buffer", MP_MT_calcPixelGaussSmooth, gaussRecord(1.0f), 1, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.clearScratch)
            MP_ClearBuffer();
        Image in = src, out(src.size(), 0x5A5A);
        MP_TestFailAllocations(100, c.succeedFirst);
        const int rc = c.driver(w, h, in.data(), out.data(), 6, 6, c.p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        EXPECT_EQ(in, src);
        // The run after the failure works again.
        EXPECT_NE(opkit::RunOutOfPlace(c.driver, *c.p, src, w, h), Image(src.size(), 0x5A5A));
    }
}

TEST_F(Smoothing, NoNeighbourSampledKeepsThePixel)
{
    // One column: at the default radius (r = 120, step 12, lx = 125) the columns' step grid misses column 0
    // on every row, so no neighbour is sampled. The pixel keeps its source value instead of darkening.
    const int w = 1, h = 3;
    const Image src = {1000, 30000, 65535, 20000, 40000, 50000, 7, 8, 9};
    const std::unique_ptr<MP_Params> records[] = {channelRecord(w, h, 0.5f, 1, 1, 1), imageRecord(w, h, 0.5f, 0.25f)};
    const MP_DriverFn drivers[] = {MP_MT_calcPixelChannelSmooth, MP_MT_calcPixelImageSmooth};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(opkit::RunOutOfPlace(drivers[i], *records[i], src, w, h), src);
        // The blending worker at 99 %: the source colour through the round trip.
        auto blended = std::make_unique<MP_Params>(*records[i]);
        blended->p[i == 0 ? 4 : 3][1] = 99.0f;
        EXPECT_EQ(opkit::RunOutOfPlace(drivers[i], *blended, src, w, h), roundTrip(src));
    }
}

}   // namespace
