/*
 * Checks the BalanceChroma, LocalContour and ColorContrast drivers. It covers slider-to-parameter
 * mappings, fixed pixel values within tolerances and the round trip when nothing is applied. It
 * also covers the geometry mask, progress reports, allocation failures, null and empty arguments,
 * abort, images too small to sample and sliders outside 0..1. Records come from
 * `colourgroup::CompletedRecord(key, w, h, a, b)`, where the two floats go to the first two slider
 * rows (strength and iterations for BalanceChroma, radius and strength for the others). The shared
 * tests take their values from `kDrivers`.
 */
#include "chroma_contour.h"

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
#include <string>
#include <vector>

namespace {

using colourgroup::CompletedRecord;
using colourgroup::MaxDifference;
using opkit::Image;
using opkit::Rgb;

class ChromaContour : public testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard m_guard;
};

// Converts to `int` before subtracting so that a channel below its expected value gives a positive
// distance instead of wrapping. The tolerance is inclusive.
void ExpectNear(Rgb got, Rgb want, int tolerance)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(int(got[std::size_t(k)]) - int(want[std::size_t(k)])), tolerance)
            << "channel " << k << ": " << got[std::size_t(k)] << " against " << want[std::size_t(k)];
}

// ---- BalanceChroma ------------------------------------------------------------------------------------

TEST_F(ChromaContour, BalanceChromaMapsIterationsAndPower)
{
    // Slider 0 maps to 1 iteration and 1 maps to 20. Values outside 0..1 act as the nearer end,
    // and NaN gives 1.
    struct Case { float slider; int iterations; };
    const Case iterations[] = {{0.0f, 1}, {0.49f, 10}, {1.0f, 20}, {-3.0f, 1}, {7.5f, 20}, {NAN, 1}};
    for (const Case& c : iterations) {
        SCOPED_TRACE(c.slider);
        EXPECT_EQ(MP_BalanceChromaIterations(c.slider), c.iterations);
    }
    // The strength 0.1 v is 0.0500000007 at the default slider, so the powers sit a few units of the last
    // place above the round figures.
    EXPECT_NEAR(MP_BalanceChromaPower(0.5f * 0.1f, 10), 1.625f, 1e-6f);
    EXPECT_NEAR(MP_BalanceChromaPower(0.5f * 0.1f, 1), 1.2875f, 1e-6f);
    // The three expected powers fit 1.25 + 0.75 × v × iterations, for example 1.25 + 0.75 × 0.05 ×
    // 10 = 1.625.
    EXPECT_NEAR(MP_BalanceChromaPower(1.0f * 0.1f, 20), 2.75f, 1e-6f);
}

TEST_F(ChromaContour, BalanceChromaPixels)
{
    struct Case { const char* what; float strength, iterations; Rgb in, out; int tolerance; };
    // The last case expects the same output as the strongest case, because strength and iterations
    // beyond their sliders are clamped to 1.
    const Case cases[] = {
        {"defaults", 0.5f, 0.49f, {40000, 20000, 10000}, {37738, 21872, 10387}, 3},
        {"one iteration", 0.5f, 0.0f, {40000, 20000, 10000}, {40871, 20031, 9096}, 3},
        {"strongest, twenty iterations", 1.0f, 1.0f, {20000, 40000, 60000}, {22117, 42811, 55070}, 3},
        {"grey comes back through the round trip", 0.5f, 0.49f, {32768, 32768, 32768}, {32767, 32767, 32767}, 0},
        {"white stays white", 0.5f, 0.49f, {65535, 65535, 65535}, {65535, 65535, 65535}, 0},
        {"black stays black", 0.5f, 0.49f, {0, 0, 0}, {0, 0, 0}, 0},
        // Preset files can hold anything: clamped to the strongest setting, the loop stays 20 iterations.
        {"values beyond the sliders", 40.0f, 1.0e9f, {20000, 40000, 60000}, {22117, 42811, 55070}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A 3 x 2 uniform image; every pixel is checked, not just one.
        auto p = CompletedRecord("MP_calcPixelBalanceChroma", 3, 2, c.strength, c.iterations);
        const Image out = opkit::RunChecked(MP_MT_calcPixelBalanceChroma, *p, opkit::Uniform(3, 2, c.in), 3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) ExpectNear(opkit::PixelAt(out, 3, x, y), c.out, c.tolerance);
    }
}

// Weights the settings may hold: all zero (no luminance to restore), or summing above 1 (1 - l below 0).
TEST_F(ChromaContour, BalanceChromaWithUnusualWeights)
{
    struct Case { const char* what; float r, g, b; Rgb in; int tolerance; };
    const Case cases[] = {
        {"all weights zero keep the pixel", 0.0f, 0.0f, 0.0f, {40000, 20000, 10000}, 0},
        {"weights summing to 1.5 keep grey grey", 0.5f, 0.5f, 0.5f, {30000, 30000, 30000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = CompletedRecord("MP_calcPixelBalanceChroma", 3, 2, 0.5f, 0.49f);
        // The weights are overwritten after completion, so the driver reads them exactly as set
        // here.
        p->lumr = c.r;
        p->lumg = c.g;
        p->lumb = c.b;
        const Image out = opkit::RunChecked(MP_MT_calcPixelBalanceChroma, *p, opkit::Uniform(3, 2, c.in), 3, 2);
        ExpectNear(opkit::PixelAt(out, 3, 1, 1), c.in, c.tolerance);
    }
}

// ---- LocalContour -------------------------------------------------------------------------------------

TEST_F(ChromaContour, LocalContourOnFixtureF)
{
    // Radius slider 0 and strength 0.75 on the 5 x 5 fixture; the centre pixel and its left
    // neighbour are checked.
    auto p = CompletedRecord("MP_calcPixelLocalContour", 5, 5, 0.0f, 0.75f);
    const Image out = opkit::RunChecked(MP_MT_calcPixelLocalContour, *p, colourgroup::FixtureF(), 5, 5);
    ExpectNear(opkit::PixelAt(out, 5, 2, 2), {36078, 36078, 36078}, 2);
    ExpectNear(opkit::PixelAt(out, 5, 1, 2), {20120, 20120, 20120}, 2);
}

TEST_F(ChromaContour, LocalContourLeavesNeutralAndUniformImages)
{
    // Strength 0 (slider 0.5): every pixel through the round trip, whatever its neighbours.
    const Image noise = opkit::Noise(13, 9, 61u);
    auto neutral = CompletedRecord("MP_calcPixelLocalContour", 13, 9, 0.05f, 0.5f);
    const Image out = opkit::RunChecked(MP_MT_calcPixelLocalContour, *neutral, noise, 13, 9);
    // Stops at the first sample that differs instead of reporting every one.
    for (std::size_t i = 0; i < noise.size(); ++i) ASSERT_EQ(out[i], opkit::storeOf(noise[i])) << "sample " << i;
    // A uniform image: the mean equals the pixel, so nothing but the weighted mean's rounding moves it.
    for (float strength : {0.0f, 0.25f, 0.75f, 1.0f}) {
        SCOPED_TRACE(strength);
        auto p = CompletedRecord("MP_calcPixelLocalContour", 11, 7, 0.02f, strength);
        const Image in = opkit::Uniform(11, 7, {41000, 23000, 9000});
        EXPECT_LE(MaxDifference(opkit::RunChecked(MP_MT_calcPixelLocalContour, *p, in, 11, 7), in), 1);
    }
}

// ---- ColorContrast ------------------------------------------------------------------------------------

TEST_F(ChromaContour, ColorContrastAtStrengthZeroScalesByLuminance)
{
    // s = 0 (slider 0.25), which the run entry would skip: each channel times lum0 / (lum0 + 0.001).
    struct Case { unsigned short in, out; };
    // If the luminance weights sum to 1, a grey of 32768 gives lum0 ≈ 0.5, and 32768 × 0.5 / 0.501
    // ≈ 32702.6, which truncates to 32702.
    const Case cases[] = {{32768, 32702}, {1000, 938}, {66, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        auto p = CompletedRecord("MP_calcPixelColorContrast", 4, 3, 0.0f, 0.25f);
        const Image out =
            opkit::RunChecked(MP_MT_calcPixelColorContrast, *p, opkit::Uniform(4, 3, {c.in, c.in, c.in}), 4, 3);
        ExpectNear(opkit::PixelAt(out, 4, 1, 1), {c.out, c.out, c.out}, 1);
    }
}

TEST_F(ChromaContour, ColorContrastOnFixtureF)
{
    // Slider 0.5 on the 5 x 5 fixture; three pixels are checked to within 2 levels.
    auto p = CompletedRecord("MP_calcPixelColorContrast", 5, 5, 0.0f, 0.5f);
    const Image plain = opkit::RunChecked(MP_MT_calcPixelColorContrast, *p, colourgroup::FixtureF(), 5, 5);
    ExpectNear(opkit::PixelAt(plain, 5, 2, 2), {31930, 31930, 31930}, 2);
    ExpectNear(opkit::PixelAt(plain, 5, 1, 2), {19794, 19794, 19794}, 2);
    ExpectNear(opkit::PixelAt(plain, 5, 1, 1), {19854, 19854, 19854}, 2);
    // A geometry weight of 1 everywhere forces the blending worker, which takes lum0 in float: a few levels.
    colourgroup::SetNeutralGeometry(*p);
    const Image blended = opkit::RunChecked(MP_MT_calcPixelColorContrast, *p, colourgroup::FixtureF(), 5, 5);
    EXPECT_LE(MaxDifference(blended, plain), 3);
    // Confirms that the blended run changed the fixture rather than only passing it through.
    EXPECT_NE(blended, colourgroup::FixtureF());
}

// ---- All three ------------------------------------------------------------------------------------------

struct Driver { const char* key; MP_DriverFn fn; float radius, strength; };
// The radius and strength used for each key by the loop tests below.
const Driver kDrivers[] = {
    {"MP_calcPixelBalanceChroma", MP_MT_calcPixelBalanceChroma, 0.5f, 0.49f},
    {"MP_calcPixelLocalContour", MP_MT_calcPixelLocalContour, 0.03f, 0.9f},
    {"MP_calcPixelColorContrast", MP_MT_calcPixelColorContrast, 0.03f, 0.6f},
};

TEST_F(ChromaContour, OneThreadEqualsSevenInPlaceAndOutOfPlace)
{
    const Image src = opkit::Noise(67, 45, 7u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 67, 45, d.radius, d.strength);
        const Image plain = opkit::RunChecked(d.fn, *p, src, 67, 45);
        // The plain run must change the noise image, so the driver has done more than store the
        // source.
        EXPECT_NE(plain, src);
        // The blending worker with method 13 at 70 %: also thread-count and in-place independent.
        p->p[3][0] = 13.0f;
        p->p[3][1] = 70.0f;
        // The result is not kept; the checks inside `RunChecked` are what this call tests.
        opkit::RunChecked(d.fn, *p, src, 67, 45);
    }
}

// Outside the geometry mask the blending worker writes the source through the round trip.
TEST_F(ChromaContour, GeometryWeightZeroGivesTheRoundTrip)
{
    // `SetTopLeftGeometry` leaves columns 10 to 15 of rows 8 to 11 outside the mask, so they must
    // equal `storeOf` of the source. Pixel (0, 0), inside the mask, must change.
    const Image src = opkit::Noise(16, 12, 9u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 16, 12, d.radius, d.strength);
        colourgroup::SetTopLeftGeometry(*p);
        const Image out = opkit::RunChecked(d.fn, *p, src, 16, 12);
        for (int y = 8; y < 12; ++y)
            for (int x = 10; x < 16; ++x) {
                const Rgb in = opkit::PixelAt(src, 16, x, y);
                EXPECT_EQ(opkit::PixelAt(out, 16, x, y),
                          (Rgb{opkit::storeOf(in[0]), opkit::storeOf(in[1]), opkit::storeOf(in[2])}))
                    << x << "," << y;
            }
        EXPECT_NE(opkit::PixelAt(out, 16, 0, 0), opkit::PixelAt(src, 16, 0, 0));
    }
}

// Each driver is run through `MP_UI_CalcKernelCPU` with step 5, base 0.25 and span 0.5. There must
// be exactly three progress reports, all tagged with step 5, and the last one must be at 0.25 +
// 0.5 = 0.75.
TEST_F(ChromaContour, ProgressAfterEveryPass)
{
    // One thread and 200 rows: three band passes (trunc(200 / 64)), each followed by one report.
    const Image src = opkit::Noise(8, 200, 4u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 8, 200, d.radius, d.strength);
        Image in = src, out(src.size());
        // The single thread fixes the pass count, and thread count 0 is set back right after the
        // call.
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
        // The expected first report is 0.25 + 0.5 × 66 / 200 = 0.415, which means the first of
        // three passes ends after 66 rows.
        EXPECT_NEAR(reports[0], 0.25f + 0.5f * 66.0f / 200.0f, 1e-6f);
        EXPECT_FLOAT_EQ(reports[2], 0.75f);
    }
}

TEST_F(ChromaContour, MissingBuffersReturnOutOfMemoryAndWriteNothing)
{
    // `succeedFirst` 0 fails the first allocation and 1 fails the second, naming the buffer each
    // driver loses.
    struct Case { const char* what; const Driver& driver; int succeedFirst; };
    const Case cases[] = {
        {"BalanceChroma without its scratch buffer", kDrivers[0], 0},
        {"LocalContour without its plane", kDrivers[1], 0},
        {"ColorContrast without its plane", kDrivers[2], 0},
        {"ColorContrast without its scratch buffer", kDrivers[2], 1},
    };
    const Image src = opkit::Noise(9, 7, 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = CompletedRecord(c.driver.key, 9, 7, c.driver.radius, c.driver.strength);
        MP_ClearBuffer();   // grow-only: an existing block would be handed out without an allocation
        MP_TestFailAllocations(1, c.succeedFirst);
        int result = 0;
        // The return code is read through `result`. The destination starts as 0x5A5A and must
        // still hold that fill afterwards.
        const Image out = opkit::RunOutOfPlace(c.driver.fn, *p, src, 9, 7, &result);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

TEST_F(ChromaContour, NullImagesAndEmptySizes)
{
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 4, 4, d.radius, d.strength);
        Image src = opkit::Noise(4, 4, 5u), dst(src.size(), 0x5A5A);
        const Image untouched = dst;
        // A null source, null destination or null record returns `MP_ZEROPOINTER`. A zero width or
        // negative height returns `MP_SUCCESS`, and none of these calls writes to `dst`.
        EXPECT_EQ(d.fn(4, 4, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(d.fn(4, 4, src.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(d.fn(4, 4, src.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(d.fn(0, 4, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(d.fn(4, -1, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(dst, untouched);
    }
}

TEST_F(ChromaContour, AbortBeforeTheCallLeavesDestinationAlone)
{
    const Image src = opkit::Noise(12, 10, 11u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        auto p = CompletedRecord(d.key, 12, 10, d.radius, d.strength);
        // With abort already set, the call returns `MP_SUCCESS` and writes nothing. The
        // out-of-place destination keeps its 0x5A5A fill and the in-place image stays the source.
        MP_UI_SetAbort(1);
        const Image out = opkit::RunOutOfPlace(d.fn, *p, src, 12, 10);
        Image inPlace = src;
        EXPECT_EQ(d.fn(12, 10, inPlace.data(), inPlace.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        EXPECT_EQ(inPlace, src);
    }
}

// Images so small that the step grid of a large radius misses every column: no weight, no mean; the pixel
// keeps its source value (plain worker) or comes back through the round trip (blending worker).
TEST_F(ChromaContour, NoSampleKeepsThePixel)
{
    // Only the two drivers that sample neighbours on a step grid take part. Sizes 1 and 2 with
    // radius 0.5 leave the grid no column to sample.
    for (const Driver& d : {kDrivers[1], kDrivers[2]}) {
        SCOPED_TRACE(d.key);
        for (int size : {1, 2}) {
            SCOPED_TRACE(size);
            auto p = CompletedRecord(d.key, size, size, 0.5f, 0.9f);
            const Image in = opkit::Uniform(size, size, {12000, 30000, 50000});
            EXPECT_EQ(opkit::RunChecked(d.fn, *p, in, size, size), in);
            // An opacity of 50 switches to the blending worker, which returns each channel through
            // `storeOf` instead of the raw value.
            p->p[3][1] = 50.0f;
            EXPECT_EQ(opkit::RunChecked(d.fn, *p, in, size, size),
                      opkit::Uniform(size, size, {opkit::storeOf(12000), opkit::storeOf(30000), opkit::storeOf(50000)}));
        }
    }
}

// Slider rows of a preset file outside 0..1 are read as their nearest end.
TEST_F(ChromaContour, SlidersBeyondTheirRangeActAsTheirEnds)
{
    const Image src = opkit::Noise(10, 8, 13u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        // A strength of 25 must give the same image as 1, and −4 the same as 0, for every driver.
        auto wild = CompletedRecord(d.key, 10, 8, d.radius, 25.0f);
        auto top = CompletedRecord(d.key, 10, 8, d.radius, 1.0f);
        EXPECT_EQ(opkit::RunOutOfPlace(d.fn, *wild, src, 10, 8), opkit::RunOutOfPlace(d.fn, *top, src, 10, 8));
        auto below = CompletedRecord(d.key, 10, 8, d.radius, -4.0f);
        auto bottom = CompletedRecord(d.key, 10, 8, d.radius, 0.0f);
        EXPECT_EQ(opkit::RunOutOfPlace(d.fn, *below, src, 10, 8), opkit::RunOutOfPlace(d.fn, *bottom, src, 10, 8));
    }
}

}   // namespace
