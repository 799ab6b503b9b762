#include "morphology.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using opkit::Image;

class MorphologyTest : public testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard guard;
};

// The operator list's defaults: "Qualität", "Schärfe", a flat "Maskierung" of 1, combo (0, 100).
std::unique_ptr<MP_Params> record(float quality, float sharpness)
{
    auto p = opkit::Record(3);
    p->p[0][0] = quality;
    p->p[1][0] = sharpness;
    opkit::SetFlatCurve(*p, 2, 1.0f);
    return p;
}

// 5 x 5 of `ground` with the centre at `centre`.
Image spot(unsigned short ground, unsigned short centre)
{
    Image img = opkit::Uniform(5, 5, {ground, ground, ground});
    const std::size_t i = 3 * (2 * 5 + 2);
    img[i] = img[i + 1] = img[i + 2] = centre;
    return img;
}

void expectRow(const Image& out, int width, int y, const std::vector<int>& expected, int tolerance)
{
    for (int x = 0; x < int(expected.size()); ++x) {
        const opkit::Rgb px = opkit::PixelAt(out, width, x, y);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_LE(std::abs(int(px[std::size_t(ch)]) - expected[std::size_t(x)]), tolerance)
                << "pixel (" << x << ", " << y << ") channel " << ch << " is " << px[std::size_t(ch)];
    }
}

TEST(MorphologySteps, QualityGivesOneToTenSteps)
{
    struct Case {
        float quality;
        int steps;
    };
    const Case cases[] = {
        {0.0f, 1}, {0.112f, 2}, {0.223f, 3}, {1.0f, 10},
        // Preset files may hold anything: never no step, never a long loop.
        {-3.0f, 1}, {1.0e9f, 10}, {std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MP_MorphologySteps(c.quality), c.steps) << c.quality;
}

// A dark spot among flat pixels: the flat pixels take part in their own mean (their 14-bit plane value lies
// below their float luminance), so the flat area stays flat and the spot spreads one pixel per iteration.
TEST_F(MorphologyTest, ErodeSpreadsTheDarkSpotPerIteration)
{
    const Image src = spot(40000, 20000);
    {
        SCOPED_TRACE("one iteration");
        const Image out = opkit::RunChecked(MP_MT_calcPixelErode, *record(0.0f, 0.75f), src, 5, 5);
        expectRow(out, 5, 0, {40000, 40000, 40000, 40000, 40000}, 1);
        expectRow(out, 5, 1, {40000, 39323, 37674, 39323, 40000}, 1);
        expectRow(out, 5, 2, {40000, 37674, 20000, 37674, 40000}, 1);
        expectRow(out, 5, 4, {40000, 40000, 40000, 40000, 40000}, 1);
    }
    {
        SCOPED_TRACE("two iterations (the default)");
        const Image out = opkit::RunChecked(MP_MT_calcPixelErode, *record(0.112f, 0.75f), src, 5, 5);
        expectRow(out, 5, 0, {39965, 39807, 39612, 39807, 39965}, 1);
        expectRow(out, 5, 1, {39807, 37766, 34153, 37766, 39807}, 1);
        expectRow(out, 5, 2, {39612, 34153, 20000, 34153, 39612}, 1);
    }
}

TEST_F(MorphologyTest, DilateFillsTheDarkSpotAndLeavesTheRest)
{
    const Image src = spot(40000, 20000);
    const Image out = opkit::RunChecked(MP_MT_calcPixelDilate, *record(0.0f, 0.75f), src, 5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const opkit::Rgb px = opkit::PixelAt(out, 5, x, y);
            if (x == 2 && y == 2)
                EXPECT_LE(std::abs(int(px[0]) - 40000), 1) << px[0];
            else
                EXPECT_EQ(px, opkit::PixelAt(src, 5, x, y)) << x << ", " << y;
        }
}

TEST_F(MorphologyTest, DopplerPullsTowardsTheDifferingPixels)
{
    const Image out = opkit::RunChecked(MP_MT_calcPixelDoppler, *record(0.223f, 0.3f), spot(20000, 30000), 5, 5);
    struct Case {
        int x, y, value;
    };
    const Case cases[] = {{2, 2, 20000}, {1, 2, 29941}, {2, 1, 29941}, {1, 1, 29936}};
    for (const Case& c : cases)
        for (unsigned short v : opkit::PixelAt(out, 5, c.x, c.y))
            EXPECT_LE(std::abs(int(v) - c.value), 2) << "pixel (" << c.x << ", " << c.y << ") is " << v;
}

// A flat area is unchanged by all three (every taking part neighbour has the pixel's colour), and weights
// that sum above 1 clamp the table index instead of reading past the curve.
TEST_F(MorphologyTest, FlatAreasStayWithAnyWeights)
{
    const MP_DriverFn drivers[] = {MP_MT_calcPixelErode, MP_MT_calcPixelDilate, MP_MT_calcPixelDoppler};
    const unsigned short levels[] = {0, 30000, 65535};
    for (MP_DriverFn driver : drivers)
        for (unsigned short level : levels)
            for (float weight : {0.3333f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << "level " << level << ", weight " << weight);
                auto p = record(0.5f, 0.5f);
                p->lumr = p->lumb = weight;
                p->lumg = weight == 1.0f ? 1.0f : 0.3334f;
                const Image src = opkit::Uniform(7, 4, {level, level, level});
                const Image out = opkit::RunOutOfPlace(driver, *p, src, 7, 4);
                for (std::size_t i = 0; i < out.size(); ++i)
                    ASSERT_LE(std::abs(int(out[i]) - int(src[i])), 1) << "sample " << i;
            }
}

// Panorama mode makes the first and last columns neighbours; rows never wrap. One-row and one-column images
// work.
TEST_F(MorphologyTest, PanoramaWrapsColumnsOnly)
{
    Image src = opkit::Uniform(6, 3, {40000, 40000, 40000});
    src[3 * (1 * 6 + 0)] = src[3 * (1 * 6 + 0) + 1] = src[3 * (1 * 6 + 0) + 2] = 20000;
    const auto p = record(0.0f, 0.75f);
    const Image flat = opkit::RunChecked(MP_MT_calcPixelErode, *p, src, 6, 3);
    EXPECT_EQ(opkit::PixelAt(flat, 6, 5, 1), opkit::PixelAt(src, 6, 5, 1));
    MP_UI_SetPanoramaMode(1);
    const Image wrapped = opkit::RunChecked(MP_MT_calcPixelErode, *p, src, 6, 3);
    EXPECT_LT(opkit::PixelAt(wrapped, 6, 5, 1)[0], 39000);
    EXPECT_EQ(opkit::PixelAt(wrapped, 6, 1, 1), opkit::PixelAt(flat, 6, 1, 1));
    EXPECT_EQ(opkit::PixelAt(wrapped, 6, 3, 1), opkit::PixelAt(src, 6, 3, 1));   // not a neighbour either way
    MP_UI_SetPanoramaMode(0);

    const MP_DriverFn drivers[] = {MP_MT_calcPixelErode, MP_MT_calcPixelDilate, MP_MT_calcPixelDoppler};
    for (MP_DriverFn driver : drivers)
        for (int pano = 0; pano <= 1; ++pano) {
            MP_UI_SetPanoramaMode(pano);
            opkit::RunChecked(driver, *record(0.3f, 0.5f), opkit::Noise(9, 1, 3), 9, 1);
            opkit::RunChecked(driver, *record(0.3f, 0.5f), opkit::Noise(1, 9, 4), 1, 9);
        }
}

// Larger images: several passes of 16-row bands, 1 thread against 7, in place against out of place.
TEST_F(MorphologyTest, NoiseGivesTheSameResultForAnyThreadCountAndInPlace)
{
    const MP_DriverFn drivers[] = {MP_MT_calcPixelErode, MP_MT_calcPixelDilate, MP_MT_calcPixelDoppler};
    for (MP_DriverFn driver : drivers) {
        const Image src = opkit::Noise(67, 45, 7);
        const Image out = opkit::RunChecked(driver, *record(0.223f, 0.3f), src, 67, 45);
        EXPECT_NE(out, src);
    }
}

// The final blend of Erode and Dilate mixes with the caller's untouched source.
TEST_F(MorphologyTest, HalfOpacityIsTheMeanOfSourceAndResult)
{
    const Image src = spot(40000, 20000);
    const Image full = opkit::RunChecked(MP_MT_calcPixelErode, *record(0.112f, 0.75f), src, 5, 5);
    auto half = record(0.112f, 0.75f);
    half->p[3][1] = 50.0f;
    const Image mixed = opkit::RunChecked(MP_MT_calcPixelErode, *half, src, 5, 5);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_LE(std::abs(int(mixed[i]) - (int(src[i]) + int(full[i])) / 2), 1) << "sample " << i;
}

TEST_F(MorphologyTest, ErodeReportsOncePerIteration)
{
    MP_DriverProgressContext = {3, 0.0f, 1.0f};
    HDRProgressTestSink sink;
    opkit::RunOutOfPlace(MP_MT_calcPixelErode, *record(0.35f, 0.75f), opkit::Noise(8, 300, 1), 8, 300);
    const auto calls = sink.records();
    ASSERT_EQ(calls.size(), 4);   // n = trunc(0.35 x 9 + 1.01) = 4
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(calls[j].message.progress, float(j + 1) / 4.0f);
}

// Failures write nothing: a missing plane or scratch buffer, the abort flag, a null image or record; a size
// below 1 succeeds without writing.
TEST_F(MorphologyTest, FailuresLeaveTheDestinationAlone)
{
    struct Driver {
        MP_DriverFn fn;
        int allocations;   // plane and scratch buffer, and Erode's and Dilate's working copy
    };
    const Driver drivers[] = {{MP_MT_calcPixelErode, 3}, {MP_MT_calcPixelDilate, 3}, {MP_MT_calcPixelDoppler, 2}};
    const Image src = opkit::Noise(9, 7, 2);
    auto p = record(0.5f, 0.5f);
    for (const Driver& d : drivers) {
        for (int k = 0; k < d.allocations; ++k) {
            SCOPED_TRACE(testing::Message() << "allocation " << k);
            MP_ClearBuffer();
            MP_TestFailAllocations(1, k);
            int result = 0;
            const Image out = opkit::RunOutOfPlace(d.fn, *p, src, 9, 7, &result);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(result, MP_OUTOFMEMORY);
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }
        MP_UI_SetAbort(1);
        Image in = src;
        EXPECT_EQ(d.fn(9, 7, in.data(), in.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(in, src) << "written while aborted";
        MP_UI_SetAbort(0);
        Image out(src.size(), 0x5A5A);
        EXPECT_EQ(d.fn(9, 7, nullptr, out.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(d.fn(9, 7, in.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(d.fn(0, 7, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(d.fn(9, -1, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
    for (const char* key : {"MP_calcPixelErode", "MP_calcPixelDilate", "MP_calcPixelDoppler"})
        EXPECT_NE(MP_GetDriver(key), nullptr) << key;
}

}   // namespace
