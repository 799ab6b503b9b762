#include "hue_smoothing.h"

#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using opkit::Image;

class HueSmoothingTest : public testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard guard;
};

const MP_DriverFn kDrivers[] = {MP_MT_calcPixelColorSmooth, MP_MT_calcPixelSkySmooth};

// Radius slider, "Schärfe", target colour; lx as the record completion prepares it for the radius.
std::unique_ptr<MP_Params> record(float radius, float sharpness, float r, float g, float b)
{
    auto p = opkit::Record(3);
    p->p[0][0] = radius;
    p->p[1][0] = sharpness;
    p->p[2][2] = r;
    p->p[2][3] = g;
    p->p[2][4] = b;
    MP_calcKernelWidths(MP_FrameKernelRadius(p.get(), radius, nullptr, nullptr), p.get());
    return p;
}

Image spot(opkit::Rgb ground, opkit::Rgb centre)
{
    Image img = opkit::Uniform(5, 5, ground);
    for (std::size_t ch = 0; ch < 3; ++ch) img[3 * (2 * 5 + 2) + ch] = centre[ch];
    return img;
}

void expectNear(const opkit::Rgb& px, const opkit::Rgb& expected, int tolerance, const char* what)
{
    for (std::size_t ch = 0; ch < 3; ++ch)
        EXPECT_LE(std::abs(int(px[ch]) - int(expected[ch])), tolerance)
            << what << " channel " << ch << " is " << px[ch] << ", expected " << expected[ch];
}

// A slightly darker pixel in a reddish area, the target reddish: the centre is pulled to its neighbours'
// mean by about R = 0.554, the pixel beside it by about 0.903. SkySmooth's plain index is the same there.
TEST_F(HueSmoothingTest, MatchingHueIsSmoothed)
{
    const Image src = spot({40000, 20000, 20000}, {30000, 20000, 20000});
    const auto p = record(0.0f, 0.5f, 1.0f, 0.5f, 0.5f);
    for (MP_DriverFn driver : kDrivers) {
        const Image out = opkit::RunChecked(driver, *p, src, 5, 5);
        expectNear(opkit::PixelAt(out, 5, 2, 2), {33528, 19999, 19999}, 2, "centre");
        expectNear(opkit::PixelAt(out, 5, 1, 2), {39410, 19999, 19999}, 2, "left of the centre");
        expectNear(opkit::PixelAt(out, 5, 2, 1), {39410, 19999, 19999}, 2, "above the centre");
    }
}

// A uniform image keeps its colour; a red area against a green target is left alone (R about 0.33^24).
TEST_F(HueSmoothingTest, FlatOrForeignHueStays)
{
    struct Case {
        const char* what;
        Image src;
        float r, g, b;
    };
    const Case cases[] = {
        {"uniform", opkit::Uniform(6, 5, {30000, 41000, 12000}), 0.2f, 0.9f, 0.1f},
        {"red against green", spot({50000, 0, 0}, {20000, 0, 0}), 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = c.src.size() == 6 * 5 * 3 ? 6 : 5;
        for (MP_DriverFn driver : kDrivers) {
            const Image out = opkit::RunChecked(driver, *record(0.01f, 0.5f, c.r, c.g, c.b), c.src, width, 5);
            for (std::size_t i = 0; i < out.size(); ++i)
                ASSERT_LE(std::abs(int(out[i]) - int(c.src[i])), 1) << "sample " << i;
        }
    }
}

TEST(HueSmoothIndex, SkyIndexDiffersByAtMostOne)
{
    EXPECT_EQ(MP_HueSmoothIndex(0.0f), 65535);
    for (int k = 0; k <= 250; ++k) {
        const float s = float(k) * 0.01f;
        EXPECT_LE(std::abs(MP_HueSmoothIndex(s) - MP_SkySmoothIndex(s)), 1) << "s " << s;
    }
}

// The blending worker walks the same neighbourhood: half opacity is the mean of the source and the plain
// result; panorama mode runs on both paths the same for any thread count.
TEST_F(HueSmoothingTest, BlendingAndPanoramaAgreeWithThePlainPath)
{
    const Image src = opkit::Noise(23, 17, 5);
    for (int pano = 0; pano <= 1; ++pano) {
        SCOPED_TRACE(testing::Message() << "panorama " << pano);
        MP_UI_SetPanoramaMode(pano);
        const auto full = record(0.01f, 0.3f, 0.6f, 0.5f, 0.4f);
        const Image plain = opkit::RunChecked(MP_MT_calcPixelColorSmooth, *full, src, 23, 17);
        EXPECT_NE(plain, src);
        auto half = record(0.01f, 0.3f, 0.6f, 0.5f, 0.4f);
        half->p[3][1] = 50.0f;
        const Image mixed = opkit::RunChecked(MP_MT_calcPixelColorSmooth, *half, src, 23, 17);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(std::abs(int(mixed[i]) - (int(src[i]) + int(plain[i])) / 2), 1) << "sample " << i;
    }
}

TEST_F(HueSmoothingTest, FailuresLeaveTheDestinationAlone)
{
    const Image src = opkit::Noise(9, 7, 2);
    auto p = record(0.01f, 0.5f, 0.39f, 0.5f, 0.74f);
    for (MP_DriverFn driver : kDrivers) {
        for (int k = 0; k < 2; ++k) {   // the plane, then the scratch buffer
            SCOPED_TRACE(testing::Message() << "allocation " << k);
            MP_ClearBuffer();
            MP_TestFailAllocations(1, k);
            int result = 0;
            const Image out = opkit::RunOutOfPlace(driver, *p, src, 9, 7, &result);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(result, MP_OUTOFMEMORY);
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }
        MP_UI_SetAbort(1);
        Image in = src;
        EXPECT_EQ(driver(9, 7, in.data(), in.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(in, src) << "written while aborted";
        MP_UI_SetAbort(0);
        Image out(src.size(), 0x5A5A);
        EXPECT_EQ(driver(9, 7, nullptr, out.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(9, 7, in.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(driver(9, 0, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
    for (const char* key : {"MP_calcPixelColorSmooth", "MP_calcPixelSkySmooth"})
        EXPECT_NE(MP_GetDriver(key), nullptr) << key;
}

}   // namespace
