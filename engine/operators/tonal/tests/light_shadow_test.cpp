/*
 * Checks two tonal operators, light/shadow and colour light/shadow, by running their drivers on
 * small synthetic images and comparing the pixels with values worked out here from the curve
 * formulas. The fixture makes sure the tonal engine is up before any kernel call and sets the
 * variant-option word to 0, so the colour-map path stays off unless a test sets 0x100. Parameter
 * records come from two helpers that pack the sliders in a fixed order. The tests cover defaults,
 * the clip limits, the curves and the blended form (opacity below 100). They also cover the
 * precalculated entry with its caller-owned spare and colour-map buffers, allocation failure,
 * progress reporting and key-to-driver registration.
 */
#include "tonal/light_shadow.h"

#include "kernel_traits.h"
#include "light_ops_support.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace lightops;

namespace {

// Luminance weights for predicting results; they sum to exactly 1.0, so a grey pixel's predicted L
// equals its channel value over 65535.
constexpr double kWr = 0.3333, kWg = 0.3334, kWb = 0.3333;

// Slider order is high clip, shadow clip, lights, shadows; the defaults put both clips at their
// neutral ends (1 and 0) and both curves at mid.
MP_Params lightShadowRecord(float highClip = 1.0f, float shadowClip = 0.0f, float lights = 0.5f, float shadows = 0.5f)
{
    return record({highClip, shadowClip, lights, shadows}, 4);
}

// Only two sliders, lights then shadows, for the colour operator.
MP_Params colourRecord(float lights = 0.5f, float shadows = 0.5f) { return record({lights, shadows}, 2); }

// Fills every position with the same colour, so any position the tests read shows the single-pixel
// result, including positions away from the corner.
Image onePixelImage(int r, int g, int b)
{
    Image img(3, 2);   // more than one row and column
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) img.set(x, y, r, g, b);
    return img;
}

class LightShadowTest : public ::testing::Test {
protected:
    // Runs before each test body; tests that need the colour map turn on 0x100 themselves after
    // this.
    void SetUp() override
    {
        EnsureTonalEngine();
        MP_UI_SetVariantOptions(0);
    }
    // A member, so it is built before SetUp and destroyed after the test body, and its scope
    // covers every setting a test changes.
    EngineSettingsGuard m_guard;
};

// ---- light/shadow ------------------------------------------------------------------------------------

TEST_F(LightShadowTest, DefaultsLiftShadowsSlightlyAndTheRunEntrySkipsThem)
{
    MP_Params rec = lightShadowRecord();
    // The run entry reports the default record as inactive, while the direct driver calls below
    // still lift shadows, so the skip belongs to the entry and not to the curve.
    EXPECT_EQ(MP_isKernelActive("MP_calcPixelLightShadow", &rec), 0);

    // 0.0005 x 65535 = 32.77, truncated.
    const Image black = run(MP_MT_calcPixelLightShadow, onePixelImage(0, 0, 0), rec);
    EXPECT_EQ(black.at(2, 1)[0], 32);
    EXPECT_EQ(black.at(2, 1)[1], 32);
    EXPECT_EQ(black.at(2, 1)[2], 32);

    // A channel v of a pixel with luminance L gains (1 - L)/2 x 0.001 x (1 - v).
    const int cases[][3] = {{32768, 32768, 32768}, {40000, 20000, 10000}, {5000, 60000, 1000}, {65535, 65535, 65535}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << "," << c[2]);
        const Image out = run(MP_MT_calcPixelLightShadow, onePixelImage(c[0], c[1], c[2]), rec);
        const double L = (kWr * c[0] + kWg * c[1] + kWb * c[2]) / 65535.0;
        for (int ch = 0; ch < 3; ++ch) {
            const double v = c[ch] / 65535.0;
            // Example: for grey 32768, L and v are both about 0.5, so the gain is 0.25 x 0.001 x
            // 0.5 x 65535, about 8 levels, giving about 32776; the tolerance of 1 absorbs
            // truncation.
            const double expected = (v + (1.0 - L) / 2.0 * 0.001 * (1.0 - v)) * 65535.0;
            EXPECT_NEAR(out.at(1, 1)[ch], expected, 1.0) << "channel " << ch;
        }
    }
}

TEST_F(LightShadowTest, ShadowClipBlackensThenTheShadowCurveLifts)
{
    // s = 0.5: below luminance 0.5 the pixel is set to black, then lifted to t x 0.001 x 65535.
    const MP_Params rec = lightShadowRecord(1.0f, 1.0f);
    // The lift uses the source luminance: 16384 gives L = 0.25, t = 0.375, 0.375 x 0.001 x 65535 =
    // 24.6, truncated to 24; 30000 gives t of about 0.271, so 17.
    struct Case { int v; int expected; } cases[] = {{0, 32}, {16384, 24}, {30000, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        const Image out = run(MP_MT_calcPixelLightShadow, onePixelImage(c.v, c.v, c.v), rec);
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(out.at(0, 0)[ch], c.expected);
    }
    // Above the limit the pixel only gets the small default lift.
    const Image bright = run(MP_MT_calcPixelLightShadow, onePixelImage(40000, 40000, 40000), rec);
    // 40000 is L of about 0.61, above the 0.5 limit; 25535 is 65535 - 40000, so the expected value
    // is about 40005.
    EXPECT_NEAR(bright.at(0, 0)[0], 40000 + 0.5 * (1 - 40000 / 65535.0) * 0.001 * 25535, 1.0);
}

TEST_F(LightShadowTest, HighlightClipKeepsChannelRatios)
{
    // h = 0.5, L ~ 0.763: scaled by h/L ~ 0.65535 before the curves.
    const Image src = onePixelImage(60000, 50000, 40000);
    const int scaled[3] = {39321, 32767, 26214};
    for (float opacity : {100.0f, 99.999f}) {   // direct and blended form
        SCOPED_TRACE(opacity);
        MP_Params rec = lightShadowRecord(0.0f);
        // Element [4][1] carries the opacity; 99.999 selects the blended code yet must land within
        // the same tolerance as the direct form.
        rec.p[4][1] = opacity;
        const Image out = run(MP_MT_calcPixelLightShadow, src, rec);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(out.at(1, 0)[ch], scaled[ch], 5) << "channel " << ch;
    }
}

TEST_F(LightShadowTest, BrighterHighlightsMoveEightyOnePercentAtLuminanceNineTenths)
{
    // a = 0.05: A(x) = x^0.0025; L = 0.9 gives w = 0.81, then the default shadow curve with t = 0.05.
    const int v = 58982;   // 0.9
    const Image out = run(MP_MT_calcPixelLightShadow, onePixelImage(v, v, v), lightShadowRecord(1.0f, 0.0f, 1.0f));
    const double x = v / 65535.0, L = x;
    const double curved = 0.81 * std::pow(x, 0.0025) + 0.19 * x;
    const double t = (1.0 - L) * 0.5;
    // Worked: x^0.0025 for x = 0.9 is about 0.99974, curved is about 0.9808, and the tiny shadow
    // term leaves expected at about 64275.
    const double expected = (t * (0.999 * curved + 0.001) + (1.0 - t) * curved) * 65535.0;
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(out.at(0, 1)[ch], expected, 2.0);
    EXPECT_GT(out.at(0, 1)[0], 64000);   // far above the source: the curve is nearly 1 everywhere
}

TEST_F(LightShadowTest, BlendedFormsMatchTheDirectForm)
{
    const Image src = pattern();
    // Moderate curves: the blended form indexes the tables with trunc(v / 65535 x 65535), one entry below
    // the direct form's for most values, which a steep curve near 0 turns into several levels.
    expectBlendedFormsAgree(MP_MT_calcPixelLightShadow, src, lightShadowRecord(0.6f, 0.3f, 0.6f, 0.4f), 4);
}

TEST_F(LightShadowTest, PrecalculatedEntryIgnoresTheLimits)
{
    const Image src = pattern();
    // Both buffers are filled with sentinels (7 and 0xFFFF), so any write by the entry shows up in
    // the comparisons below.
    std::vector<unsigned short> spare(std::size_t(src.w) * src.h, 7), map(src.px.size(), 0xFFFF);
    MP_Params clipping = lightShadowRecord(0.0f, 1.0f, 0.7f, 0.4f);   // limits 0.5 and 0.5
    Image pre = src, out(src.w, src.h);
    ASSERT_EQ(MP_MT_calcPixelLightShadowPrecalc(src.w, src.h, pre.px.data(), out.px.data(), 6, 6, &clipping,
                                                spare.data(), map.data()),
              MP_SUCCESS);
    // Same as the operator with its limits at their neutral ends.
    EXPECT_EQ(out, run(MP_MT_calcPixelLightShadow, src, lightShadowRecord(1.0f, 0.0f, 0.7f, 0.4f)));
    EXPECT_NE(out, run(MP_MT_calcPixelLightShadow, src, clipping));
    EXPECT_EQ(spare, std::vector<unsigned short>(spare.size(), 7)) << "the spare buffer is not touched";
    EXPECT_EQ(map, std::vector<unsigned short>(map.size(), 0xFFFF)) << "no colour map without the variant word";
}

TEST_F(LightShadowTest, PrecalculatedEntryReportsAMissingBuffer)
{
    const Image src = pattern(9, 7);
    std::vector<unsigned short> spare(std::size_t(src.w) * src.h), map(src.px.size());
    MP_Params rec = lightShadowRecord();
    // Pass 0 nulls the spare buffer, pass 1 the colour map; either one alone must give
    // MP_ZEROPOINTER with the 4321-filled output untouched and no progress sent.
    for (int missing = 0; missing < 2; ++missing) {
        SCOPED_TRACE(missing == 0 ? "spare buffer" : "colour-map buffer");
        Image out(src.w, src.h, 4321);
        Image in = src;
        HDRProgressTestSink sink;
        const int rc = MP_MT_calcPixelLightShadowPrecalc(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec,
                                                         missing == 0 ? nullptr : spare.data(),
                                                         missing == 1 ? nullptr : map.data());
        EXPECT_EQ(rc, MP_ZEROPOINTER);
        EXPECT_EQ(out, Image(src.w, src.h, 4321));
        EXPECT_TRUE(progressValues(sink).empty());
    }
}

TEST_F(LightShadowTest, PrecalculatedEntryWritesTheColourMapIntoTheCallersBuffer)
{
    MP_UI_SetVariantOptions(0x100);
    Image src(4, 3);
    src.set(0, 0, 30000, 30000, 30000);
    src.set(1, 0, 60000, 20000, 5000);
    // 12 is w x h, one spare entry per pixel; the map has three entries per pixel.
    std::vector<unsigned short> spare(12), map(src.px.size(), 0xFFFF);
    Image out(src.w, src.h);
    MP_Params rec = lightShadowRecord();
    ASSERT_EQ(MP_MT_calcPixelLightShadowPrecalc(src.w, src.h, src.px.data(), out.px.data(), 6, 6, &rec, spare.data(),
                                                map.data()),
              MP_SUCCESS);
    // Each pixel's three weights share 32767; each truncation loses less than one, so the sum lies
    // in 32764..32767.
    for (std::size_t p = 0; p < map.size(); p += 3) {
        const int sum = map[p] + map[p + 1] + map[p + 2];
        EXPECT_GE(sum, 32764);   // weights scaled to 32767, each truncated
        EXPECT_LE(sum, 32767);
    }
    // 32767 / 3 = 10922.3, so a grey pixel's weight is 10922 give or take the truncation.
    EXPECT_NEAR(map[0], 10922, 1);   // grey: equal weights
    EXPECT_GT(map[3], map[4]);       // the bright channel weighs most
    EXPECT_GT(map[4], map[5]);
}

TEST_F(LightShadowTest, VariantWordWeighsTheLuminanceByTheColourMap)
{
    Image src(8, 4);
    for (int x = 0; x < 8; ++x) {
        src.set(x, 0, 60000, 20000, 5000);   // coloured: the map's weights follow the channels
        src.set(x, 1, 5000, 12000, 50000);
        src.set(x, 2, 20000, 20000, 20000);  // greys: equal weights
        src.set(x, 3, 50000, 50000, 50000);
    }
    const MP_Params rec = lightShadowRecord(0.6f, 0.4f, 0.8f, 0.2f);
    const Image plain = run(MP_MT_calcPixelLightShadow, src, rec);
    MP_UI_SetVariantOptions(0x100);
    const Image weighted = run(MP_MT_calcPixelLightShadow, src, rec);
    // Rows 0 and 1 are coloured: weighting by the map must move some channel by more than 100
    // levels.
    for (int y = 0; y < 2; ++y) {
        int d = 0;
        for (int ch = 0; ch < 3; ++ch) d = std::max(d, std::abs(plain.at(3, y)[ch] - weighted.at(3, y)[ch]));
        EXPECT_GT(d, 100) << "coloured row " << y;
    }
    // On the grey rows the map's equal weights give the same luminance as the plain run, so the
    // results agree within a level.
    for (int y = 2; y < 4; ++y)
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(weighted.at(5, y)[ch], plain.at(5, y)[ch], 1) << "grey row " << y;
}

TEST_F(LightShadowTest, VariantWordWithoutPowerBitUsesTheRecordWeights)
{
    // Only a blur bit: the colour map writes no weights, so the record's weights hold (the bytes of option word
    // 0) and a caller's map is left as it was given, in both forms.
    const Image src = pattern(40, 30);
    const MP_Params rec = lightShadowRecord(1.0f, 0.0f, 0.8f, 0.2f);
    MP_UI_SetVariantOptions(0);
    const Image plain = run(MP_MT_calcPixelLightShadow, src, rec);
    std::vector<unsigned short> spare(std::size_t(src.w) * src.h);
    Image plainPrecalc(src.w, src.h);
    {
        std::vector<unsigned short> map(src.px.size(), 1);
        Image in = src;
        MP_Params r = rec;
        ASSERT_EQ(MP_MT_calcPixelLightShadowPrecalc(src.w, src.h, in.px.data(), plainPrecalc.px.data(), 6, 6, &r,
                                                    spare.data(), map.data()),
                  MP_SUCCESS);
    }

    // 0x1000 alone is the blur bit named above, with no power bit, so both forms must equal their
    // option-0 results.
    MP_UI_SetVariantOptions(0x1000);
    EXPECT_EQ(run(MP_MT_calcPixelLightShadow, src, rec), plain);
    // Filled with 1, so any write by the entry breaks the count check.
    std::vector<unsigned short> map(src.px.size(), 1);
    Image in = src, out(src.w, src.h);
    MP_Params r = rec;
    ASSERT_EQ(MP_MT_calcPixelLightShadowPrecalc(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &r, spare.data(),
                                                map.data()),
              MP_SUCCESS);
    EXPECT_EQ(out, plainPrecalc);
    EXPECT_EQ(std::count(map.begin(), map.end(), 1), std::ptrdiff_t(map.size())) << "the caller's map was written";
}

TEST_F(LightShadowTest, FailedColourMapAllocationIsReportedAndWritesNothing)
{
    // The colour-map bit is on so that the run has the colour map to allocate.
    MP_UI_SetVariantOptions(0x100);
    const Image src = pattern(9, 7);
    Image in = src, out(src.w, src.h, 4321);
    MP_Params rec = lightShadowRecord(0.6f);
    addCornerGeometry(rec, 5);
    rec.geometry_needed = 77;   // untouched when the run stops before the geometry preparation
    HDRProgressTestSink sink;
    // Allocation failure is switched on around the one driver call only and off straight after, so
    // later allocations in this test are not affected.
    MP_TestFailAllocations(1);
    const int rc = MP_MT_calcPixelLightShadow(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(rc, MP_OUTOFMEMORY);
    // The sentinel output, the unchanged input, the untouched geometry count and the absence of
    // progress together show the run stopped before writing anything.
    EXPECT_EQ(out, Image(src.w, src.h, 4321));
    EXPECT_EQ(in, src);
    EXPECT_EQ(rec.geometry_needed, 77);
    EXPECT_TRUE(progressValues(sink).empty());
}

TEST_F(LightShadowTest, ProgressAfterEveryEighthPass)
{
    const int T = MP_UI_GetIdealThreadCount();
    // Each pass covers 64 rows per thread, so 64 x T x 9 rows make exactly nine passes.
    const Image src(2, 64 * T * 9, 30000);   // nine passes
    MP_Params rec = lightShadowRecord();
    Image out(src.w, src.h), in = src;
    HDRProgressTestSink sink;
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelLightShadow", src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec, 3,
                                  0.25f, 0.5f),
              MP_SUCCESS);
    const std::vector<float> values = progressValues(sink);
    // Reports come after pass 1 and after pass 9: 0.25 + 0.5 x 1/9, about 0.306, then the end of
    // the range, 0.25 + 0.5 = 0.75.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.25f + 0.5f / 9.0f);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
}

// ---- colour light/shadow -----------------------------------------------------------------------------

TEST_F(LightShadowTest, ColourLightShadowLeavesGreysAlone)
{
    Image greys(8, 2);
    // Includes the extremes and the two levels just either side of mid grey; row 1 is row 0
    // mirrored, so each level also appears at another position.
    const int levels[8] = {0, 1, 1000, 20000, 32767, 32772, 50000, 65535};
    for (int x = 0; x < 8; ++x) {
        greys.set(x, 0, levels[x], levels[x], levels[x]);
        greys.set(x, 1, levels[7 - x], levels[7 - x], levels[7 - x]);
    }
    // All nine slider combinations, including both ends, must leave greys within one level.
    for (float lights : {0.0f, 0.5f, 1.0f})
        for (float shadows : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << lights << " / " << shadows);
            const Image out = run(MP_MT_calcPixelColorLightShadow, greys, colourRecord(lights, shadows));
            EXPECT_LE(maxDiff(out, greys), 1);
        }
}

TEST_F(LightShadowTest, ColourExponentFollowsTheSliderMap)
{
    // Light half: Y = (65535 x 10922 + 20000 x 5460) >> 14 = 50352. Red and green sit at the table's top
    // (1), blue at (log2(1 + 20000/65535))^e, so the blue result pins the exponent.
    struct Case { float slider; double exponent; } cases[] = {{0.0f, 0.025}, {0.5f, 1.3}, {1.0f, 6.25}};
    const Image src = onePixelImage(65535, 65535, 20000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        // Lights takes the slider and shadows its complement; this pixel sits in the light half,
        // so the shadow slider does not affect it.
        const Image out = run(MP_MT_calcPixelColorLightShadow, src, colourRecord(c.slider, 1.0f - c.slider));
        const double L = 50352 / 65535.0, w = 2.0 * (L - 0.5);
        const double b = 20000 / 65535.0, aB = std::pow(std::log2(1.0 + b), c.exponent);
        // q rescales the curved channels so their sum matches the source's (1 + 1 + b); example
        // for slider 0.5: b = 0.305, aB is about 0.289, q is about 1.007, blue is about 0.297,
        // about 19490 levels, and red clips to 65535.
        const double q = (2.0 + b) / (2.0 + aB);
        const double blue = aB * w * q + b * (1.0 - w);
        const double red = std::min(1.0, w * q + (1.0 - w));
        EXPECT_NEAR(out.at(2, 0)[2], blue * 65535.0, 2.0);
        EXPECT_NEAR(out.at(2, 0)[0], red * 65535.0, 2.0);
    }
}

TEST_F(LightShadowTest, ColourExponentSpreadsOrGathersTheChannelsKeepingTheSum)
{
    const Image src = onePixelImage(12000, 6000, 3000);   // deep shadow, w ~ 0.79
    const int sourceSpread = 12000 - 3000, sourceSum = 21000;
    struct Case { float slider; bool wider; } cases[] = {{1.0f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        // The pixel lies deep in shadow, so only the shadow slider acts: 1 maps to exponent 6.25
        // and spreads the channels, 0 maps to 0.025 and pulls them together.
        const Image out = run(MP_MT_calcPixelColorLightShadow, src, colourRecord(0.5f, c.slider));
        const unsigned short* p = out.at(0, 0);
        // Only the spread may change: the channel sum must stay within 3 levels of the source's
        // 21000.
        EXPECT_NEAR(p[0] + p[1] + p[2], sourceSum, 3);
        const int spread = p[0] - p[2];
        if (c.wider) {
            EXPECT_GT(spread, sourceSpread + 1000);
        } else {
            EXPECT_LT(spread, sourceSpread - 1000);
        }
    }
}

TEST_F(LightShadowTest, ColourDefaultsChangeColoursButTheRunEntrySkipsThem)
{
    MP_Params rec = colourRecord();
    EXPECT_EQ(MP_isKernelActive("MP_calcPixelColorLightShadow", &rec), 0);
    const Image src = onePixelImage(12000, 6000, 3000);
    const Image out = run(MP_MT_calcPixelColorLightShadow, src, rec);
    // Calling the driver directly with the defaults still moves some channel by more than 10
    // levels.
    EXPECT_GT(maxDiff(out, src), 10);
}

TEST_F(LightShadowTest, ColourBlendedFormsMatchTheDirectForm)
{
    expectBlendedFormsAgree(MP_MT_calcPixelColorLightShadow, pattern(), colourRecord(0.9f, 0.2f), 2);
}

// ---- registration ------------------------------------------------------------------------------------

TEST_F(LightShadowTest, KeysReachTheirDrivers)
{
    // Each key is paired with its driver and a non-default record, so the comparison below shows a
    // real change, not an identity.
    struct Key { const char* key; Driver driver; MP_Params rec; } keys[] = {
        {"MP_calcPixelLightShadow", MP_MT_calcPixelLightShadow, lightShadowRecord(0.6f)},
        {"MP_calcPixelColorLightShadow", MP_MT_calcPixelColorLightShadow, colourRecord(0.9f)},
    };
    const Image src = pattern(9, 7);
    for (Key& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        Image in = src, out(src.w, src.h);
        // This goes through the key-based entry with progress range 0..1, and the output must be
        // identical to calling the driver directly.
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, src.w, src.h, in.px.data(), out.px.data(), 6, 6, &k.rec, 0, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(out, run(k.driver, src, k.rec));
    }
}

} // namespace
