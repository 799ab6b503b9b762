#include "colour_ops2.h"

#include "colour_test_support.h"
#include "gamma_tables.h"
#include "kernel_widths.h"
#include "slice_workers.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace colour_test;

namespace {

// Every sample comes out as v or v - 1 (the float round trip truncates).
void expectRoundTrip(const Image& in, const Image& out)
{
    ASSERT_EQ(in.px.size(), out.px.size());
    for (std::size_t i = 0; i < in.px.size(); ++i) {
        const int d = int(in.px[i]) - int(out.px[i]);
        ASSERT_TRUE(d == 0 || d == 1) << "sample " << i << ": " << in.px[i] << " -> " << out.px[i];
    }
}

// ---------------------------------------------------------------------------------------------------------
// Blend of the starting image: the source is the starting image, the destination the current one.

TEST(ColourOriginalBlend, IntensityPositions)
{
    EnsureTonalEngine();
    const Image start = pattern(21, 13);
    Image current(21, 13);
    for (std::size_t i = 0; i < current.px.size(); ++i)
        current.px[i] = static_cast<unsigned short>((start.px[i] + 9000) % 65536);
    struct Case {
        const char* what;
        float intensity;
    } const cases[] = {{"0.50 leaves the current image", 0.5f}, {"1.0 restores the start", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = record("MP_calcPixelOriginalBlend");
        rec->p[0][0] = c.intensity;
        Image src = start, dst = current;
        ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelOriginalBlend", 21, 13, src.data(), dst.data(), 6, 6, rec.get(), 0,
                                      0, 1),
                  MP_SUCCESS);
        EXPECT_EQ(dst.px, c.intensity == 0.5f ? current.px : start.px);
    }
    // 0.0 ("invers"): 2d - o, so a channel raised from 20000 to 30000 becomes 40000 (clamped at the ends).
    auto rec = record("MP_calcPixelOriginalBlend");
    rec->p[0][0] = 0.0f;
    Image src = Image::filled(3, 2, {20000, 50000, 1000});
    Image dst = Image::filled(3, 2, {30000, 60000, 500});
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelOriginalBlend", 3, 2, src.data(), dst.data(), 6, 6, rec.get(), 0, 0, 1),
              MP_SUCCESS);
    EXPECT_EQ(dst.get(2, 1), (Px{40000, 65535, 0}));
}

TEST(ColourOriginalBlend, MaskedPathBlendsFromTheCurrentImage)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelOriginalBlend");
    rec->p[0][0] = 1.0f;
    rec->p[2][1] = 50.0f;   // opacity 50 %: halfway between current and start
    Image src = Image::filled(3, 2, {20000, 40000, 0});
    Image dst = Image::filled(3, 2, {30000, 20000, 65535});
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelOriginalBlend", 3, 2, src.data(), dst.data(), 6, 6, rec.get(), 0, 0, 1),
              MP_SUCCESS);
    const Px out = dst.get(1, 1);
    EXPECT_NEAR(out[0], 25000, 1);
    EXPECT_NEAR(out[1], 30000, 1);
    EXPECT_NEAR(out[2], 32767, 1);
}

// ---------------------------------------------------------------------------------------------------------
// Colour mix

TEST(ColourMix, BlackColourIsReplacedByTheNeutral)
{
    EnsureTonalEngine();
    auto black = record("MP_calcPixelColorMix");
    black->p[0][0] = 1.0f;
    black->p[1][2] = black->p[1][3] = black->p[1][4] = 0.0f;
    auto neutral = record("MP_calcPixelColorMix");
    neutral->p[0][0] = 1.0f;
    neutral->p[1][2] = neutral->p[1][3] = neutral->p[1][4] = 0.57734996f;
    // 0.57735 / (0.57735 + 0.001) of the luminance: 30000 -> 29948.1.
    const Px out = runOne("MP_calcPixelColorMix", {30000, 30000, 30000}, *black);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(out[k], 29948, 1);
    const Image in = pattern(17, 9);
    Image a = in, b = in;
    ASSERT_EQ(run("MP_calcPixelColorMix", a, *black), MP_SUCCESS);
    ASSERT_EQ(run("MP_calcPixelColorMix", b, *neutral), MP_SUCCESS);
    EXPECT_EQ(a.px, b.px);
}

TEST(ColourMix, StrengthOneTakesTheColourAtThePixelsLuminance)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorMix");   // colour (0.9, 0.7, 0.3)
    rec->p[0][0] = 1.0f;
    // L = 0.457771 (grey 30000), L_q = 0.3333 * 0.9 + 0.3334 * 0.7 + 0.3333 * 0.3 = 0.63334;
    // t = L / (L_q + 0.001) = 0.721637; channels 0.9 t, 0.7 t, 0.3 t.
    const Px out = runOne("MP_calcPixelColorMix", {30000, 30000, 30000}, *rec);
    EXPECT_NEAR(out[0], 42563, 1);
    EXPECT_NEAR(out[1], 33105, 1);
    EXPECT_NEAR(out[2], 14187, 1);
}

TEST(ColourMix, StrengthZeroPassesTheImage)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorMix");
    rec->p[0][0] = 0.0f;
    const Image in = pattern(33, 19);
    Image img = in;
    ASSERT_EQ(run("MP_calcPixelColorMix", img, *rec), MP_SUCCESS);
    expectRoundTrip(in, img);
}

// ---------------------------------------------------------------------------------------------------------
// Colour temperature

TEST(ColourTemperature, Exponents)
{
    struct Case {
        const char* what;
        float t;
        float r, g, b;
    } const cases[] = {
        {"cold end", 0.0f, 1.525f, 1.0f, 0.525f},
        {"neutral point", 0.353851852f, 1.0f, 1.0f, 1.0f},
        {"warm end", 1.0f, 0.54f, 0.83f, 1.31f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float e[3];
        MP_calcTemperatureExponents(c.t, e);
        EXPECT_NEAR(e[0], c.r, 1e-6f);
        EXPECT_NEAR(e[1], c.g, 1e-6f);
        EXPECT_NEAR(e[2], c.b, 1e-6f);
    }
    // Far outside the slider (a preset file): each exponent stays within 0..4.
    float e[3];
    MP_calcTemperatureExponents(-20.0f, e);
    EXPECT_EQ(e[0], 4.0f);
    EXPECT_EQ(e[2], 0.0f);
}

TEST(ColourTemperature, WorkedExamples)
{
    EnsureTonalEngine();
    struct Case {
        const char* what;
        float t;
        Px out;   // grey 32768; (32768 / 65535)^g * 65535
    } const cases[] = {
        {"cold end", 0.0f, {22772, 32767, 45544}},
        {"warm end", 1.0f, {45073, 36865, 26432}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = record("MP_calcPixelColorTemperature");
        rec->p[0][0] = c.t;
        const Px out = runOne("MP_calcPixelColorTemperature", {32768, 32768, 32768}, *rec);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], c.out[k], 2) << "channel " << k;
    }
}

TEST(ColourTemperature, NeutralPointPassesTheImage)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorTemperature");
    const Image in = pattern(33, 19);
    Image img = in;
    ASSERT_EQ(run("MP_calcPixelColorTemperature", img, *rec), MP_SUCCESS);
    expectRoundTrip(in, img);
}

// Luminance weights summing above 1 (or below 0) give indices beyond the mask: they take its bright (or
// dark) end instead of wrapping. With weights 0.5 each, grey 50000 has L = 1.144, which would wrap to
// entry 9464, deep in the dark part of the curve below.
TEST(ColourTemperature, LuminanceBeyondOneUsesTheBrightEndOfTheMask)
{
    EnsureTonalEngine();
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "masked" : "plain");
        auto rec = record("MP_calcPixelColorTemperature");
        rec->p[0][0] = 0.0f;                                // cold end: red exponent 1.525
        setCurve(*rec, 1, {0, 0, 0, 1, 1, 1});              // acts on bright pixels only (ends within 1 %)
        if (masked)
            rec->p[2][1] = 99.0f;
        rec->lumr = rec->lumg = rec->lumb = 0.5f;
        // Full effect (50000/65535)^1.525 * 65535 = 43379.1; at 99 % opacity 43445.3. Without the
        // clamp the pixel would stay near 50000.
        const Px bright = runOne("MP_calcPixelColorTemperature", {50000, 50000, 50000}, *rec);
        EXPECT_NEAR(bright[0], masked ? 43445 : 43379, 70);
        rec->lumr = 1.0f;
        rec->lumg = -1.0f;
        rec->lumb = 0.0f;                                   // L = -0.3: the dark end, mask about 0
        const Px dark = runOne("MP_calcPixelColorTemperature", {20000, 40000, 40000}, *rec);
        EXPECT_NEAR(dark[0], 20000, 93);                    // within 1 % of the full effect (9274)
        // Exactly 1.0 (red alone, full red) is the last entry: blue gets the full 0.525 power,
        // (40000/65535)^0.525 * 65535 = 50571.6 (99 % of that plus 1 % of 40000 when masked).
        rec->lumr = 1.0f;
        rec->lumg = 0.0f;
        const Px one = runOne("MP_calcPixelColorTemperature", {65535, 40000, 40000}, *rec);
        EXPECT_NEAR(one[2], masked ? 50466 : 50571, 106);
    }
}

TEST(ColourTemperature, FillsTheThreeGammaTables)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorTemperature");
    rec->p[0][0] = 0.0f;
    Image img = pattern(4, 4);
    ASSERT_EQ(run("MP_calcPixelColorTemperature", img, *rec), MP_SUCCESS);
    const double x = 40000.0 / 65535.0;
    EXPECT_NEAR(MP_PowTable[40000], std::pow(x, 1.525), 1e-6);
    EXPECT_NEAR(MP_CurveTable[40000], x, 1e-6);
    EXPECT_NEAR(MP_AuxTable[40000], std::pow(x, 0.525), 1e-6);
}

}   // namespace
