#include "colour_denoise.h"

#include "colour_group_fixtures.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using colourgroup::CompletedRecord;
using colourgroup::MaxDifference;
using opkit::Image;
using opkit::Rgb;

constexpr const char* kClouds = "MP_calcPixelColorClouds";
constexpr const char* kBanding = "MP_calcPixelDeNoiseBanding";

class ColourDenoise : public testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard m_guard;
};

void ExpectNear(Rgb got, Rgb want, int tolerance)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(int(got[std::size_t(k)]) - int(want[std::size_t(k)])), tolerance)
            << "channel " << k << ": " << got[std::size_t(k)] << " against " << want[std::size_t(k)];
}

struct Driver { const char* key; MP_DriverFn fn; };
const Driver kDrivers[] = {{kClouds, MP_MT_calcPixelColorClouds}, {kBanding, MP_MT_calcPixelDeNoiseBanding}};

// A uniform area has no detail, so the output is the local mean, which is the pixel. The colour-cloud form
// then rescales by L0 / (lum(mix) + 0.001) with L0 from the 14-bit plane: slightly darker.
TEST_F(ColourDenoise, UniformGrey)
{
    struct Weights { float r, g, b; };
    for (const Weights w : {Weights{0.299f, 0.587f, 0.114f}, Weights{0.3333f, 0.3334f, 0.3333f}}) {
        SCOPED_TRACE(w.r);
        for (const Driver& d : kDrivers) {
            SCOPED_TRACE(d.key);
            auto p = CompletedRecord(d.key, 7, 6, 0.02f, 0.5f);
            p->lumr = w.r;
            p->lumg = w.g;
            p->lumb = w.b;
            const Image in = opkit::Uniform(7, 6, {30000, 30000, 30000});
            const Image out = opkit::RunChecked(d.fn, *p, in, 7, 6);
            // The weights 0.299, 0.587, 0.114 give exactly 29995; the default ones leave the last unit to the
            // rounding of the float sums.
            if (d.fn == MP_MT_calcPixelColorClouds && w.r == 0.299f)
                EXPECT_EQ(out, opkit::Uniform(7, 6, {29995, 29995, 29995}));
            else if (d.fn == MP_MT_calcPixelColorClouds)
                EXPECT_LE(MaxDifference(out, opkit::Uniform(7, 6, {29995, 29995, 29995})), 1);
            else
                EXPECT_LE(MaxDifference(out, in), 1);
        }
    }
}

TEST_F(ColourDenoise, FixtureF)
{
    struct Case { int x, y; unsigned short clouds, banding; };
    const Case cases[] = {{2, 2, 29995, 29915}, {1, 2, 19996, 20078}, {1, 1, 19996, 20046}};
    auto clouds = CompletedRecord(kClouds, 5, 5, 0.0f, 0.5f);
    auto banding = CompletedRecord(kBanding, 5, 5, 0.0f, 0.5f);
    const Image a = opkit::RunChecked(MP_MT_calcPixelColorClouds, *clouds, colourgroup::FixtureF(), 5, 5);
    const Image b = opkit::RunChecked(MP_MT_calcPixelDeNoiseBanding, *banding, colourgroup::FixtureF(), 5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ExpectNear(opkit::PixelAt(a, 5, c.x, c.y), {c.clouds, c.clouds, c.clouds}, 2);
        ExpectNear(opkit::PixelAt(b, 5, c.x, c.y), {c.banding, c.banding, c.banding}, 2);
    }
}

// A grey pixel among red ones: the colour-cloud form keeps the grey pixel's luminance (23997) and takes the
// neighbours' chroma; the banding form keeps the smoothed luminance.
TEST_F(ColourDenoise, FixtureGTakesTheNeighboursChroma)
{
    auto clouds = CompletedRecord(kClouds, 5, 5, 0.0f, 0.5f);
    auto banding = CompletedRecord(kBanding, 5, 5, 0.0f, 0.5f);
    const Image a = opkit::RunChecked(MP_MT_calcPixelColorClouds, *clouds, colourgroup::FixtureG(), 5, 5);
    const Image b = opkit::RunChecked(MP_MT_calcPixelDeNoiseBanding, *banding, colourgroup::FixtureG(), 5, 5);
    ExpectNear(opkit::PixelAt(a, 5, 2, 2), {28770, 21610, 21610}, 2);
    ExpectNear(opkit::PixelAt(b, 5, 2, 2), {28762, 21618, 21618}, 2);
}

TEST_F(ColourDenoise, MaskCurveZeroAndGeometryWeightZero)
{
    const Image src = opkit::Noise(16, 12, 21u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        // Curve at 0: the plain worker writes every pixel as it was.
        auto zero = CompletedRecord(d.key, 16, 12, 0.02f, 0.5f);
        opkit::SetFlatCurve(*zero, 2, 0.0f);
        EXPECT_EQ(opkit::RunChecked(d.fn, *zero, src, 16, 12), src);
        // Outside the geometry mask: the round trip.
        auto masked = CompletedRecord(d.key, 16, 12, 0.02f, 0.5f);
        colourgroup::SetTopLeftGeometry(*masked);
        const Image out = opkit::RunChecked(d.fn, *masked, src, 16, 12);
        for (int y = 8; y < 12; ++y)
            for (int x = 10; x < 16; ++x) {
                const Rgb in = opkit::PixelAt(src, 16, x, y);
                EXPECT_EQ(opkit::PixelAt(out, 16, x, y),
                          (Rgb{opkit::storeOf(in[0]), opkit::storeOf(in[1]), opkit::storeOf(in[2])}));
            }
        EXPECT_NE(opkit::PixelAt(out, 16, 0, 0), opkit::PixelAt(src, 16, 0, 0));
    }
}

// The detail curves the drivers leave in MP_PowTable, against the power law directly.
TEST_F(ColourDenoise, DetailCurves)
{
    const Image src = opkit::Uniform(3, 3, {1000, 2000, 3000});
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        const bool clouds = d.fn == MP_MT_calcPixelColorClouds;
        auto p = CompletedRecord(d.key, 3, 3, 0.0f, 1.0f);
        opkit::RunOutOfPlace(d.fn, *p, src, 3, 3);
        for (int i : {1, 100, 6553, 32768, 50000, 65535}) {
            SCOPED_TRACE(i);
            const double x = i / 65535.0;
            const double want = clouds ? std::pow(std::pow(x, 2.0), 2.0) : std::pow(x, 1.5);
            EXPECT_NEAR(MP_PowTable[i], want, 1e-5 + 1e-5 * want);
        }
        // Entry 0 is 0 for every strength, also those of preset files beyond the slider.
        for (float s : {0.0f, 0.5f, 1.0f, -2.0f, 9.0f}) {
            SCOPED_TRACE(s);
            auto q = CompletedRecord(d.key, 3, 3, 0.0f, s);
            opkit::RunOutOfPlace(d.fn, *q, src, 3, 3);
            EXPECT_EQ(MP_PowTable[0], 0.0f);
            EXPECT_TRUE(std::isfinite(MP_PowTable[1]));
        }
    }
}

TEST_F(ColourDenoise, ProgressAfterEveryPass)
{
    // One thread and 200 rows: three band passes (trunc(200 / 64)).
    const Image src = opkit::Noise(8, 200, 4u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 8, 200, 0.01f, 0.5f);
        Image in = src, out(src.size());
        MP_FrameSetThreadCount(1);
        HDRProgressTestSink sink;
        ASSERT_EQ(MP_UI_CalcKernelCPU(d.key, 8, 200, in.data(), out.data(), 6, 6, p.get(), 5, 0.25f, 0.5f),
                  MP_SUCCESS);
        MP_FrameSetThreadCount(0);
        std::vector<float> reports;
        for (const HDRProgressTestSink::Record& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) {
                EXPECT_EQ(r.message.step, 5);
                reports.push_back(r.message.progress);
            }
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_NEAR(reports[0], 0.25f + 0.5f * 66.0f / 200.0f, 1e-6f);
        EXPECT_NEAR(reports[1], 0.25f + 0.5f * 133.0f / 200.0f, 1e-6f);
        EXPECT_FLOAT_EQ(reports[2], 0.75f);
    }
}

TEST_F(ColourDenoise, OneThreadEqualsSevenInPlaceAndOutOfPlace)
{
    const Image src = colourgroup::RampWithNoise(67, 45, 17u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 67, 45, 0.03f, 0.3f);
        EXPECT_NE(opkit::RunChecked(d.fn, *p, src, 67, 45), src);
        p->p[3][0] = 13.0f;
        p->p[3][1] = 70.0f;
        opkit::RunChecked(d.fn, *p, src, 67, 45);
        // Panorama: the neighbourhood wraps at the sides.
        MP_UI_SetPanoramaMode(1);
        auto pano = CompletedRecord(d.key, 67, 45, 0.03f, 0.3f);
        opkit::RunChecked(d.fn, *pano, src, 67, 45);
        MP_UI_SetPanoramaMode(0);
    }
}

TEST_F(ColourDenoise, MissingBuffersReturnOutOfMemoryAndWriteNothing)
{
    struct Case { const char* what; int succeedFirst; };
    const Case cases[] = {{"no scratch buffer", 0}, {"no luminance plane", 1}};
    const Image src = opkit::Noise(9, 7, 3u);
    for (const Driver& d : kDrivers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.key) + ": " + c.what);
            auto p = CompletedRecord(d.key, 9, 7, 0.02f, 0.5f);
            MP_ClearBuffer();   // grow-only: an existing block would be handed out without an allocation
            MP_TestFailAllocations(1, c.succeedFirst);
            int result = 0;
            const Image out = opkit::RunOutOfPlace(d.fn, *p, src, 9, 7, &result);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(result, MP_OUTOFMEMORY);
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }
    }
}

TEST_F(ColourDenoise, NullImagesEmptySizesAndAbort)
{
    const Image src = opkit::Noise(6, 5, 8u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 6, 5, 0.02f, 0.5f);
        Image in = src, dst(src.size(), 0x5A5A);
        const Image untouched = dst;
        EXPECT_EQ(d.fn(6, 5, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(d.fn(6, 5, in.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(d.fn(0, 5, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(d.fn(6, 0, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(1);
        EXPECT_EQ(d.fn(6, 5, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_EQ(dst, untouched);
    }
}

// Images so small that the step grid of a large radius misses every column: the weight sum is 0, and the
// pixel keeps its source value instead of becoming 0 / 0 (the plain worker) or its round trip (blending).
TEST_F(ColourDenoise, NoSampleKeepsThePixel)
{
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        for (int size : {1, 2}) {
            SCOPED_TRACE(size);
            auto p = CompletedRecord(d.key, size, size, 0.5f, 0.5f);
            const Image in = opkit::Uniform(size, size, {12000, 30000, 50000});
            EXPECT_EQ(opkit::RunChecked(d.fn, *p, in, size, size), in);
            p->p[3][1] = 50.0f;   // the blending worker
            const Image out = opkit::RunChecked(d.fn, *p, in, size, size);
            EXPECT_EQ(out, opkit::Uniform(size, size, {opkit::storeOf(12000), opkit::storeOf(30000), opkit::storeOf(50000)}));
        }
    }
}

}   // namespace
