// Radial blur: samples on the arc through each pixel about the centre, divided by the samples that fell
// inside the image; no turn keeps each pixel on one position; the two slider directions turn opposite ways.

#include "radial_blur.h"

#include "curves_test_support.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace {

std::unique_ptr<MP_Params> radialRecord(float length = 0.3f, float angle = 0.55f)
{
    auto p = CurvesRecord(2);
    p->p[0][0] = length;
    p->p[1][0] = angle;
    return p;
}

Image roundTrip(Image img)
{
    for (unsigned short& v : img) v = opkit::storeOf(v);
    return img;
}

class RadialBlur : public ::testing::Test {
protected:
    void SetUp() override { EnsureCurvesEngine(); }
    void TearDown() override { MP_ClearBuffer(); }
    CurvesSettingsGuard guard;
};

// Without samples the pixel keeps its value; a uniform image keeps its value everywhere, corners included,
// because the sum is divided by the samples that fell inside, not by n (within one level of the round trip:
// the factor (1/65535) / count is rounded to a float, so count x v times it may land either side of v).
TEST_F(RadialBlur, NoSamplesAndUniformImages)
{
    const int w = 67, h = 45;
    const Image noise = Noise(w, h, 17);
    EXPECT_EQ(RunChecked(MP_MT_calcPixelRadialBlur, *radialRecord(0.0f), noise, w, h), roundTrip(noise));
    EXPECT_EQ(RunChecked(MP_MT_calcPixelRadialBlur, *radialRecord(0.004f), noise, w, h), roundTrip(noise));

    struct Case {
        const char* what;
        float length, angle;
        Rgb value;
    };
    const Case cases[] = {
        {"defaults", 0.3f, 0.55f, {32768, 1000, 65535}},
        {"long arcs turning left", 1.0f, 0.0f, {30000, 12345, 50001}},
        {"long arcs turning right", 1.0f, 1.0f, {256, 60000, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image uniform = Uniform(w, h, c.value);
        const Image out = RunChecked(MP_MT_calcPixelRadialBlur, *radialRecord(c.length, c.angle), uniform, w, h);
        const Image kept = roundTrip(uniform);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_LE(std::abs(int(out[i]) - int(kept[i])), 1) << "pixel " << i / 3;
    }
}

// "Winkel" 0.5 turns nothing: all samples fall on one position, the pixel or a direct neighbour (the table's
// quantisation and the truncation of the position), so every result is one pixel of the 3 x 3 around it.
// The exact centre of an even-sized image samples itself.
TEST_F(RadialBlur, NoTurnStaysOnOnePosition)
{
    const int w = 64, h = 48;
    const Image src = Noise(w, h, 23);
    const Image out = RunChecked(MP_MT_calcPixelRadialBlur, *radialRecord(1.0f, 0.5f), src, w, h);
    const Image kept = roundTrip(src);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb got = PixelAt(out, w, x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const Rgb n = PixelAt(kept, w, nx, ny);
                    found = std::abs(int(got[0]) - int(n[0])) <= 1 && std::abs(int(got[1]) - int(n[1])) <= 1 &&
                            std::abs(int(got[2]) - int(n[2])) <= 1;
                }
            ASSERT_TRUE(found) << x << ", " << y;
        }

    const Image turned = RunChecked(MP_MT_calcPixelRadialBlur, *radialRecord(1.0f, 0.3f), src, w, h);
    const Rgb centre = PixelAt(turned, w, w / 2, h / 2), want = PixelAt(kept, w, w / 2, h / 2);
    for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(int(centre[std::size_t(c)]) - int(want[std::size_t(c)])), 1);
    EXPECT_NE(turned, out);
}

// A bright spoke from the centre to the right border on black: turning one way drags its trail above the
// spoke, the other way below it.
TEST_F(RadialBlur, DirectionsTurnOppositeWays)
{
    const int w = 64, h = 64;
    Image src(std::size_t(w) * h * 3, 0);
    for (int x = 32; x < w; ++x)
        opkit::SetPixel(src, w, x, 32, {65535, 65535, 65535});
    const auto aboveMinusBelow = [&](float angle) {
        const Image out = RunChecked(MP_MT_calcPixelRadialBlur, *radialRecord(1.0f, angle), src, w, h);
        long long above = 0, below = 0;
        for (int x = 40; x < w; ++x)
            for (int d = 1; d <= 12; ++d) {
                above += PixelAt(out, w, x, 32 - d)[1];
                below += PixelAt(out, w, x, 32 + d)[1];
            }
        return above - below;
    };
    const long long left = aboveMinusBelow(0.4f), right = aboveMinusBelow(0.6f);
    EXPECT_GT(std::llabs(left), 65535);
    EXPECT_GT(std::llabs(right), 65535);
    EXPECT_TRUE((left > 0) != (right > 0)) << left << " / " << right;
}

TEST_F(RadialBlur, HostileRecordsGiveDefinedResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float length, angle, preview;
    };
    const Case cases[] = {
        {"NaN sliders", nan, nan, 1.0f},      {"huge sliders", 1.0e30f, -1.0e30f, 1.0f},
        {"NaN preview scale", 0.5f, 0.3f, nan}, {"infinite preview scale", 1.0f, 0.0f, inf},
        {"zero preview scale", 0.5f, 0.3f, 0.0f}, {"negative preview scale", 0.5f, 0.3f, -2.0f},
    };
    const int w = 21, h = 13;
    const Image src = Noise(w, h, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = radialRecord(c.length, c.angle);
        p->previewscalingfactor = c.preview;
        RunChecked(MP_MT_calcPixelRadialBlur, *p, src, w, h);   // success, the same for every thread count
    }
    // Images smaller than the border the inner test keeps (m = min(w, h) - 10 < 0).
    for (int size : {1, 2, 9})
        RunChecked(MP_MT_calcPixelRadialBlur, *radialRecord(1.0f, 0.0f), Noise(size, size, 1), size, size);
}

}   // namespace
