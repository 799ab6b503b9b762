// Bleach bypass and the two colour-key looks. The bleach bypass is held to the gradation curve through the
// same contrast points (both divide one spline by x); the looks to their worked key colour.

#include "colour_looks.h"

#include "curves_test_support.h"
#include "gradation.h"
#include "kernel_widths.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::unique_ptr<MP_Params> bleachRecord(float strength, float bleach, float mask)
{
    auto p = CurvesRecord(3);
    p->p[0][0] = strength;
    p->p[1][0] = bleach;
    SetFlatCurve(*p, 2, mask);
    return p;
}

// Grey and coloured pixels, none darker than a luminance index of 1.
Image mixedImage(int width, int height)
{
    Image img = opkit::Noise(width, height, 41);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        if ((i / 3) % 4 == 0) img[i + 1] = img[i + 2] = img[i];
        for (int c = 0; c < 3; ++c) img[i + std::size_t(c)] = std::max<unsigned short>(img[i + std::size_t(c)], 8);
    }
    return img;
}

TEST(BleachBypass, FullStrengthWithoutGreyIsTheGradationCurve)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 31, h = 17;
    const Image src = mixedImage(w, h);
    const Image bleached = RunChecked(MP_MT_calcPixelBleachBypass, *bleachRecord(1.0f, 0.0f, 1.0f), src, w, h);
    auto g = CurvesRecord(1);
    SetCurve(*g, 0, {0.0f, 0.04f, 0.16f, 0.84f, 0.96f, 1.0f});
    const Image curved = RunChecked(MP_MT_calcPixelGradationLagrange, *g, src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_LE(std::abs(int(bleached[i]) - int(curved[i])), 1) << i << ": " << src[i];
    EXPECT_NE(bleached, src);
}

TEST(BleachBypass, MaskAndStrengthZero)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 13, h = 9;
    const Image src = mixedImage(w, h);
    // Mask 0 everywhere: the source exactly (the plain worker stays on the 16-bit scale).
    EXPECT_EQ(RunChecked(MP_MT_calcPixelBleachBypass, *bleachRecord(0.7f, 0.5f, 0.0f), src, w, h), src);
    // Black stays black: the gain entry 0 multiplies 0.
    EXPECT_EQ(RunChecked(MP_MT_calcPixelBleachBypass, *bleachRecord(1.0f, 0.5f, 1.0f), Uniform(3, 3, {0, 0, 0}), 3, 3),
              Uniform(3, 3, {0, 0, 0}));

    // Strength 0: the contrast curve is the end-point spline through the diagonal, so the gain k(q) is that
    // spline over x (near 1, furthest from it in the shadows), and the pixel becomes the grey mix
    // v c k + (1 - v) L' at "Entfärbung" 0.5, L' the luminance of the gained colour.
    std::vector<float> spline(65536);
    MP_calcSplineTable(0, 65536, spline.data(), 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f);
    const Image out = RunChecked(MP_MT_calcPixelBleachBypass, *bleachRecord(0.0f, 0.5f, 1.0f), src, w, h);
    for (std::size_t i = 0; i < src.size(); i += 3) {
        const double lum = 0.3333 * src[i] + 0.3334 * src[i + 1] + 0.3333 * src[i + 2];
        const int q = int(lum);
        const double k = q == 0 ? 0.0 : spline[std::size_t(q)] / (q / 65535.0);
        double o[3], gainedLum = 0.0;
        for (int c = 0; c < 3; ++c) o[c] = std::min(src[i + std::size_t(c)] * k, 65535.0);
        gainedLum = 0.3333 * o[0] + 0.3334 * o[1] + 0.3333 * o[2];
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(out[i + std::size_t(c)], 0.5 * o[c] + 0.5 * gainedLum, 1.0) << i << " channel " << c;
    }
}

// Weights summing above 1 (a record from a file) read the last entry of the tables, never past them.
TEST(BleachBypass, OversizedWeights)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = bleachRecord(1.0f, 0.0f, 1.0f);
    p->lumr = p->lumg = p->lumb = 0.9f;
    // Without the grey share the weights only pick the table entry: the last one, as for weights summing to 1.
    const Image white = Uniform(4, 4, {65535, 65535, 65535});
    EXPECT_EQ(RunChecked(MP_MT_calcPixelBleachBypass, *p, white, 4, 4),
              RunChecked(MP_MT_calcPixelBleachBypass, *bleachRecord(1.0f, 0.0f, 1.0f), white, 4, 4));
}

std::unique_ptr<MP_Params> lookRecord(float r, float g, float b)
{
    auto p = CurvesRecord(2);
    SetLinearCurve(*p, 0);
    p->p[1][2] = r;
    p->p[1][3] = g;
    p->p[1][4] = b;
    return p;
}

TEST(SinCity, KeyColourKeepsItsStrengthenedColour)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = lookRecord(0.43f, 0.2f, 0.2f);
    const Rgb out = PixelAt(RunChecked(MP_MT_calcPixelSinCity, *p, Uniform(3, 2, {28180, 13107, 13107}), 3, 2), 3, 1, 1);
    // The channel sum is kept and spread by the log-cubic curve.
    const Rgb expected{43002, 5695, 5695};
    for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(int(out[std::size_t(c)]) - int(expected[std::size_t(c)])), 2) << c;

    // Far from the key, Sin City gives the grey curve's value, Sin City Invers mostly the strengthened colour.
    const Image green = Uniform(2, 2, {2000, 50000, 2000});
    const Rgb grey = PixelAt(RunChecked(MP_MT_calcPixelSinCity, *p, green, 2, 2), 2, 0, 0);
    // s = (1 - d)^8 is below 0.001 there: a trace of the colour, under 100 levels.
    EXPECT_LE(std::abs(int(grey[0]) - int(grey[1])), 100);
    EXPECT_LE(std::abs(int(grey[1]) - int(grey[2])), 100);
    const Rgb coloured = PixelAt(RunChecked(MP_MT_calcPixelInvSinCity, *p, green, 2, 2), 2, 0, 0);
    EXPECT_GT(coloured[1], 2 * coloured[0]);
}

TEST(SinCity, InversTurnsTheKeyColourGrey)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = lookRecord(0.43f, 0.2f, 0.2f);
    const Rgb out =
        PixelAt(RunChecked(MP_MT_calcPixelInvSinCity, *p, Uniform(3, 2, {28180, 13107, 13107}), 3, 2), 3, 2, 1);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(out[1], out[2]);
    // The grey curve is the spline through the diagonal: within 1 % of the luminance 18131.
    EXPECT_NEAR(out[0], 18131, 182);
}

// Black has no colour to keep (W = 0): it takes the grey curve's value at 0 in both looks, which is 0 for a
// curve that starts at 0 without rising before its second point.
TEST(SinCity, BlackStaysBlack)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = lookRecord(0.43f, 0.2f, 0.2f);
    SetCurve(*p, 0, {0.0f, 0.0f, 0.3f, 0.6f, 0.8f, 1.0f});
    for (MP_DriverFn driver : {MP_DriverFn(MP_MT_calcPixelSinCity), MP_DriverFn(MP_MT_calcPixelInvSinCity)})
        EXPECT_EQ(RunChecked(driver, *p, Uniform(3, 3, {0, 0, 0}), 3, 3), Uniform(3, 3, {0, 0, 0}));
}

}   // namespace
