// Posterize, pop art and psychedelic colours: the quantisation table and its worked values, the copies and
// hue turns of pop art, the colour step both share, the psychedelic mix, and the scratch failures.

#include "artistic.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "spline_warp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Fixture shared by the Posterize, PopArt and Psychedelic tests: SetUp brings up the artistic
// engine before each test, and the guard member lives exactly as long as the test.
class ColourSteps : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// Hue (degrees) and saturation of a 16-bit colour, in double.
struct HueSat {
    double hue, saturation;
};
// Standard RGB-to-HSV hue: the largest channel picks one of three formulas, each 120 degrees
// apart. For example, red (65535, 0, 0) gives hue 0 and saturation 1. Black and greys return (0,
// 0).
HueSat hueOf(Rgb c)
{
    const double r = c[0], g = c[1], b = c[2];
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (mx <= 0.0 || d <= 0.0) return {0.0, 0.0};
    double h = mx == r ? 60.0 * (g - b) / d : (mx == g ? 60.0 * ((b - r) / d + 2.0) : 60.0 * ((r - g) / d + 4.0));
    // A negative hue happens only when red is largest and blue exceeds green; this wraps it into
    // [0, 360).
    if (h < 0.0) h += 360.0;
    return {h, d / mx};
}

double hueDistance(double a, double b)
{
    // std::remainder returns a value in [-180, 180], so the result is the shortest angle between
    // the two hues. For example, 359 and 1 give remainder(358, 360) = -2, so the distance is 2.
    const double d = std::fabs(std::remainder(a - b, 360.0));
    return d;
}

// ---- Posterize -------------------------------------------------------------------------------------------

using Posterize = ColourSteps;

TEST_F(Posterize, WorkedValuesOnGreyPixels)
{
    struct Case {
        unsigned short in;
        float steps;
        int out;
    };
    // Grey input at steps 0 has a spacing of s = 0.302. Then 10000 / 65535 = 0.153 lies below the
    // first step, so q = 0, the factor is 0.005 and the result is 10000 x 0.005 = 50. Input 0
    // stays 0 because table entry 0 is 0.
    const Case cases[] = {
        {0, 0.0f, 0},         {0, 1.0f, 0},          {10000, 0.0f, 50},     {32768, 0.0f, 19759},
        {65535, 0.0f, 59115}, {32768, 1.0f, 32283},  {65535, 1.0f, 64890},
    };
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelPosterize");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + " at " + std::to_string(c.steps));
        auto p = opkit::Record(1);
        p->p[0][0] = c.steps;
        const Image out = RunChecked(driver, *p, Uniform(3, 2, {c.in, c.in, c.in}), 3, 2);
        for (unsigned short v : out) EXPECT_NEAR(int(v), c.out, 1);   // float table, single rounding
    }
}

TEST_F(Posterize, TableAndNeverBrighter)
{
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 1201u);
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelPosterize");
    // Steps 0 gives the coarsest spacing, s = 0.3 x 0.99 + 0.005 = 0.302. Steps 1 gives the
    // finest, s = 0.005. Steps 0.48 lies in between.
    for (float steps : {0.0f, 0.48f, 1.0f}) {
        SCOPED_TRACE(steps);
        auto p = opkit::Record(1);
        p->p[0][0] = steps;
        const Image out = RunChecked(driver, *p, src, w, h);
        // Each factor is q / v x 0.99 + 0.005, with q <= v, so no sample can get brighter. ASSERT
        // stops at the first offending sample.
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_LE(out[i], src[i]) << "sample " << i;
        // The table the run left: entry 0 is 0, entry i the quantisation factor of v = i / 65535.
        const double s = (0.3 - 0.3 * double(steps)) * 0.99 + 0.005;
        EXPECT_EQ(MP_OperatorLUT[0], 0.0f);
        float largest = 0.0f;
        // A stride of 97 checks about 676 of the table's entries, not all 65536.
        for (int i = 1; i < 65536; i += 97) {
            const double v = double(i) / 65535.0;
            const double q = std::floor(v / s) * s;   // v rounded down to a multiple of s
            const double factor = (q / v) * 0.99 + 0.005;
            // Near a step the float fmod may fall on the other side: the factor then jumps by about s / v.
            if (std::fabs(std::fmod(v, s)) < 1e-5 || std::fabs(std::fmod(v, s) - s) < 1e-5) continue;
            EXPECT_NEAR(MP_OperatorLUT[i], factor, 2e-5) << i;
            largest = std::max(largest, MP_OperatorLUT[i]);
        }
        // Because q / v <= 1, no entry can exceed 0.99 + 0.005 = 0.995.
        EXPECT_LE(largest, 0.995f + 1e-6f);
    }
}

// ---- Colour step -------------------------------------------------------------------------------------------

TEST(HsvShift, HandComputedColours)
{
    struct Case {
        const char* what;
        MP_Color3f in;
        float dh, ds;
        MP_Color3f out;
    };
    // Each expected colour follows HSV with the hue wrapped into [0, 360). Red (hue 0) turned by
    // -144 lands on 216: sector 3 with fraction 0.6, giving (0, 1 - 0.6, 1).
    const Case cases[] = {
        {"red turned by -144 degrees", {1.0f, 0.0f, 0.0f}, -144.0f, 0.0f, {0.0f, 0.4f, 1.0f}},
        {"hue 150 turned by 400 lands on 190", {0.2f, 0.6f, 0.4f}, 400.0f, 0.0f, {0.2f, 0.53333336f, 0.6f}},
        {"saturation held at 1", {0.8f, 0.4f, 0.4f}, 0.0f, 5.0f, {0.8f, 0.0f, 0.0f}},
        {"saturation held at 0.001", {0.8f, 0.4f, 0.4f}, 0.0f, -5.0f, {0.8f, 0.7992f, 0.7992f}},
        {"grey keeps 0.001 / mx", {0.5f, 0.5f, 0.5f}, 120.0f, 0.0f, {0.499f, 0.5f, 0.499f}},
        {"grey takes the turned hue when the saturation rises", {0.5f, 0.5f, 0.5f}, 120.0f, 0.5f, {0.249f, 0.5f, 0.249f}},
        {"black stays black", {0.0f, 0.0f, 0.0f}, 77.0f, 0.9f, {0.0f, 0.0f, 0.0f}},
        {"a hue in sector 6 leaves the colour", {0.8f, 0.4f, 0.4f}, 359.99997f, 0.3f, {0.8f, 0.4f, 0.4f}},
        {"a turn that is not a number leaves the colour", {0.3f, 0.6f, 0.9f}, std::nanf(""), 0.0f, {0.3f, 0.6f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MP_Color3f r = MP_HsvShift(c.in, c.dh, c.ds);
        EXPECT_NEAR(r.r, c.out.r, 2e-6f);
        EXPECT_NEAR(r.g, c.out.g, 2e-6f);
        EXPECT_NEAR(r.b, c.out.b, 2e-6f);
    }
    // Just below 360 the sector is 6 only through the single-precision reciprocal: 359.99997 / 60 in exact
    // arithmetic is below 6, so a shift there would otherwise come out in sector 5 with fr near 1.
    EXPECT_EQ(std::floor(359.99997f * (1.0f / 60.0f)), 6.0f);
}

// ---- Pop art -----------------------------------------------------------------------------------------------

using PopArt = ColourSteps;

// Fills the first column of rows 0 to 4 with copy count, hue, saturation, distance and steps, in
// that order.
std::unique_ptr<MP_Params> popRecord(float count, float hue, float saturation, float distance, float steps)
{
    auto p = opkit::Record(5);
    p->p[0][0] = count;
    p->p[1][0] = hue;
    p->p[2][0] = saturation;
    p->p[3][0] = distance;
    p->p[4][0] = steps;
    return p;
}

TEST_F(PopArt, CopiesTakeTheirOwnHues)
{
    const int w = 40, h = 30;
    const Image red = Uniform(w, h, {65535, 0, 0});
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelPopart");
    struct Case {
        const char* what;
        float count, distance;
        double hues[4];   // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {"one copy turned by -144", 0.0f, 0.0f, {216.0, 216.0, 216.0, 216.0}},
        // t = 2, cd = 1: -144, -144 + 72, -144 + 144, -144 + 216
        {"four copies, distance 0", 0.12f, 0.0f, {216.0, 288.0, 0.0, 72.0}},
        // cd = 2: -144, 0, 144, 288
        {"four copies, distance 0.1", 0.12f, 0.1f, {216.0, 0.0, 144.0, 288.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hue and saturation 0.5 leave only the copies' own turns, as the case hues show.
        auto p = popRecord(c.count, 0.5f, 0.5f, c.distance, 1.0f);
        const Image out = RunChecked(driver, *p, red, w, h);
        // These are the centres of the four quadrants of the 40 x 30 picture, one inside each
        // copy.
        const std::pair<int, int> centres[4] = {{10, 7}, {30, 7}, {10, 22}, {30, 22}};
        for (int q = 0; q < 4; ++q) {
            const HueSat hs = hueOf(PixelAt(out, w, centres[q].first, centres[q].second));
            EXPECT_LE(hueDistance(hs.hue, c.hues[q]), 0.5) << "copy " << q << " hue " << hs.hue;
            // Pure red is fully saturated, and each turned copy must keep saturation 1.
            EXPECT_NEAR(hs.saturation, 1.0, 1e-4) << "copy " << q;
        }
    }
    // "Farbton" turns every copy further.
    auto p = popRecord(0.0f, 0.75f, 0.5f, 0.0f, 1.0f);
    // Hue 0.75 adds (0.75 - 0.5) x 360 = 90 to the single copy's -144 turn, so 216 + 90 = 306.
    EXPECT_LE(hueDistance(hueOf(PixelAt(RunOutOfPlace(driver, *p, red, w, h), w, 5, 5)).hue, 306.0), 0.5);
}

// On 64 x 48 with t = 2, pixel (x, y) shows source (2x mod 64, 2y mod 48): the value channel of the result is
// the source's grey level, quantised.
TEST_F(PopArt, CopyLayout)
{
    const int w = 64, h = 48;
    Image src(std::size_t(w) * h * 3);
    // Levels step by 1000 across x mod 8 and by 8000 down y mod 6. The top is 2000 + 7000 + 40000
    // = 49000, so every level fits in 16 bits.
    auto level = [](int x, int y) { return 2000 + 1000 * (x % 8) + 8000 * (y % 6); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto v = Rgb::value_type(level(x, y));
            SetPixel(src, w, x, y, {v, v, v});
        }
    auto p = popRecord(0.12f, 0.5f, 0.5f, 0.0f, 1.0f);
    const Image out = RunChecked(MP_GetDriver("MP_calcPixelPopart"), *p, src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb o = PixelAt(out, w, x, y);
            // The value channel (the largest channel) is unchanged by a hue turn, so it carries
            // the copied source's grey level.
            const int value = std::max({o[0], o[1], o[2]});
            // The 0.005 steps and the 0.99 factor stay within 400 levels; neighbouring source levels are 1000 apart.
            const double expected = 0.99 * level((2 * x) % w, (2 * y) % h);
            ASSERT_NEAR(value, expected, 400.0) << x << ", " << y;
        }
}

TEST_F(PopArt, ScratchMissingIsAFailure)
{
    const int w = 16, h = 12;
    const Image src = Noise(w, h, 1301u), start = Noise(w, h, 1302u);
    for (const char* key : {"MP_calcPixelPopart", "MP_calcPixelPsycho"}) {
        SCOPED_TRACE(key);
        // Pop art takes five parameter rows and the psychedelic driver four.
        auto p = opkit::Record(std::string(key) == "MP_calcPixelPopart" ? 5 : 4);
        Image in = src, out = start;
        // Allocation failure is switched on only around the driver call, and switched off again
        // before the checks. The driver must report MP_OUTOFMEMORY and leave the output buffer
        // exactly as it was.
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 0);
        const int rc = MP_GetDriver(key)(w, h, in.data(), out.data(), 6, 6, p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, start);
    }
}

// ---- Psychedelic -------------------------------------------------------------------------------------------

using Psychedelic = ColourSteps;

std::unique_ptr<MP_Params> psychoRecord(float hue, float saturation, float distance, float curve)
{
    auto p = opkit::Record(4);
    p->p[0][0] = hue;
    p->p[1][0] = saturation;
    p->p[2][0] = distance;
    // Row 3 carries a curve that is flat at the given level.
    opkit::SetFlatCurve(*p, 3, curve);
    return p;
}

TEST_F(Psychedelic, MidLuminanceTakesTheTurnAlone)
{
    // Weights 0.5, 0.5, 0 make red (65535, 0, 0) a luminance of exactly 0.5.
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelPsycho");
    const Image red = Uniform(4, 3, {65535, 0, 0});
    Image first;
    for (float distance : {0.0f, 0.25f, 0.7f, 1.0f}) {
        SCOPED_TRACE(distance);
        // Hue 0.75 gives a turn of (0.75 - 0.5) x 360 = 90 degrees, the same formula as hr below.
        auto p = psychoRecord(0.75f, 0.5f, distance, 1.0f);   // hr = 90
        p->lumr = 0.5f;
        p->lumg = 0.5f;
        p->lumb = 0.0f;
        const Image out = RunChecked(driver, *p, red, 4, 3);
        // Red turned by 90 degrees becomes (v / 2, v, 0). With v = 65535, v / 2 truncates to
        // 32767. Every distance must give the same picture as the first.
        EXPECT_EQ(PixelAt(out, 4, 1, 1), (Rgb{32767, 65535, 0}));   // hue 90: (v / 2, v, 0)
        if (first.empty()) first = out;
        EXPECT_EQ(out, first);
    }
}

TEST_F(Psychedelic, DistanceZeroTurnsEveryPixelAlike)
{
    const int w = 31, h = 19;
    const Image src = Noise(w, h, 1401u);
    auto p = psychoRecord(0.3f, 0.6f, 0.0f, 1.0f);
    const Image out = RunChecked(MP_GetDriver("MP_calcPixelPsycho"), *p, src, w, h);
    // For hue 0.3: hr = -0.2 x 360 = -72 degrees, and ss = 0.6 x 2 - 1 = 0.2.
    const float hr = (0.3f - 0.5f) * 360.0f, ss = 0.6f * 2.0f - 1.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb s = PixelAt(src, w, x, y);
            // The expectation goes through the same float conversion, shift and store helpers, so
            // each pixel must match exactly.
            const MP_Color3f c = MP_HsvShift({MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])}, hr, ss);
            ASSERT_EQ(PixelAt(out, w, x, y), (Rgb{MP_FloatToUShort(c.r), MP_FloatToUShort(c.g), MP_FloatToUShort(c.b)}))
                << x << ", " << y;
        }
}

TEST_F(Psychedelic, CurveZeroKeepsTheSourceAndBlackStaysBlack)
{
    const int w = 23, h = 17;
    Image src = Noise(w, h, 1402u);
    SetPixel(src, w, 3, 4, {0, 0, 0});
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelPsycho");
    const Image kept = RunChecked(driver, *psychoRecord(0.9f, 0.8f, 0.6f, 0.0f), src, w, h);
    // A curve of 0 must give back each source sample as it comes through the store conversion.
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(kept[i], storeOf(src[i])) << i;
    const Image turned = RunChecked(driver, *psychoRecord(0.9f, 0.8f, 0.6f, 1.0f), src, w, h);
    EXPECT_NE(turned, kept);
    // The pixel set to black at (3, 4) must stay black even with the turn applied.
    EXPECT_EQ(PixelAt(turned, w, 3, 4), (Rgb{0, 0, 0}));
}

}   // namespace
