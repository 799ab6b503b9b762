/*
 * Pins the defaults of the dock's value struct, the byte layout and size of the film-type table,
 * and the results of two colour helpers, ColourSpectrumValues and ColourFilterVector. Each test
 * walks a table of labelled cases and uses SCOPED_TRACE, so a failure names its row. The helper
 * tests also check that a null output pointer is skipped while the other outputs are still
 * written.
 */
#include "dock_values.h"

#include <gtest/gtest.h>

#include <cstddef>

TEST(DockValues, DefaultsAreThoseOfAFreshDock)
{
    // Default-constructed, so every expectation below is the member's own initialiser.
    const SPostProcessingDockValues v;
    struct FloatCase {
        const char* what;
        float actual, expected;
    };
    // Compared exactly with EXPECT_EQ, so each default must be the very float written here; 100.0f
    // / 6400.0f is 1/64 = 0.015625 and 200.0f / 6400.0f is 1/32 = 0.03125, both exact in binary.
    const FloatCase floats[] = {
        {"global intensity", v.fGlobalIntensity, 0.5f},
        {"grey value A", v.fGreyValueA, 0.5f},
        {"grey value B", v.fGreyValueB, 0.0f},
        {"film intensity", v.fFilmIntensity, 1.0f},
        {"film graining", v.fFilmGraining, 0.2f},
        {"luminance blending intensity", v.fLuminanceBlendIntensity, 0.0f},
        {"tone opacity", v.fToneOpacity, 0.0f},
        {"tone saturation", v.fToneSaturation, 0.0f},
        {"tone angle", v.fToneAngle, 0.0f},
        {"natural grain random", v.fNaturalGrainRandom, 0.5f},
        {"natural grain ISO (100 of 6400)", v.fNaturalGrainIso, 100.0f / 6400.0f},
        {"natural grain size", v.fNaturalGrainSize, 0.1f},
        {"fractal grain ISO (200 of 6400)", v.fFractalGrainIso, 200.0f / 6400.0f},
        {"fractal grain random", v.fFractalGrainRandom, 0.5f},
        {"fractal grain quality", v.fFractalGrainQuality, 0.5f},
        {"denoise trend", v.fDenoiseTrend, 0.0f},
        {"gamma trend", v.fGammaTrend, 0.0f},
        {"contrast trend", v.fContrastTrend, 0.0f},
        {"sharpen trend", v.fSharpenTrend, 0.0f},
        {"optimiser opacity", v.fOptimizerOpacity, 1.0f},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
    for (float s : v.fSpectrum)
        EXPECT_EQ(s, 0.5f);
    // Checked after the loop, so a spectrum shorter or longer than eight entries fails here even
    // though the loop itself passed.
    EXPECT_EQ(v.fSpectrum.size(), 8u);
    struct IntCase {
        const char* what;
        int actual, expected;
    };
    const IntCase ints[] = {
        {"grey colour space", v.iGreyColourSpace, 1}, {"film type", v.iFilmType, 0},
        {"luminance blending method", v.iLuminanceBlendMethod, 0}, {"colour tone", v.iColourTone, 0},
        {"natural grain form", v.iNaturalGrainForm, 0}, {"natural grain area", v.iNaturalGrainArea, 0},
        {"optimisation type", v.iOptimizationType, 0},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_FALSE(v.bNaturalGrain);
    EXPECT_FALSE(v.bFractalGrain);
    EXPECT_FALSE(v.bSelectivePainterOptimizer);
    // ASSERT rather than EXPECT: a wrong size stops the test before the loop reads the flags.
    ASSERT_EQ(v.bOptimizerCorrection.size(), 5u);
    for (bool on : v.bOptimizerCorrection)
        EXPECT_FALSE(on);
}

TEST(DockValues, FilmTypeTableHoldsFilmTypesInFileOrder)
{
    // The 25 values are addressed by position when the film-type file is read: pin the order.
    EXPECT_EQ(offsetof(SFilmType, gradation), 0 * sizeof(float));
    EXPECT_EQ(offsetof(SFilmType, grainstrength), 6 * sizeof(float));
    EXPECT_EQ(offsetof(SFilmType, pal_red), 8 * sizeof(float));
    EXPECT_EQ(offsetof(SFilmType, pal_mag), 15 * sizeof(float));
    EXPECT_EQ(offsetof(SFilmType, infrared), 16 * sizeof(float));
    EXPECT_EQ(offsetof(SFilmType, colorize_b), 20 * sizeof(float));
    EXPECT_EQ(offsetof(SFilmType, whitepoint), 24 * sizeof(float));
    // A fresh table holds no film types yet but has room for 512. Its last entry is zero as well.
    const SFilmTypeTable table;
    EXPECT_EQ(table.iCount, 0);
    EXPECT_EQ(table.entries.size(), 512u);
    EXPECT_EQ(table.entries[511].whitepoint, 0.0f);
}

TEST(ColourSpectrumValues, TwoOppositeColoursOfTheWheel)
{
    struct Case {
        const char* what;
        float angle;
        float first[3], second[3];
    };
    // The second colour is the one opposite on the wheel, half a turn on. Angles 0 and 1 give the
    // same pair, so the wheel wraps at 1. With six corners, 0.25 is 1.5 corners in: 0.55 is the
    // midpoint of 0.1 and 1.0.
    const Case cases[] = {
        {"angle 0: corner 0 and corner 3", 0.0f, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}},
        {"angle 1: corner 0 and corner 3", 1.0f, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}},
        {"angle 0.5: corner 3 and corner 0", 0.5f, {0.1f, 1.0f, 1.0f}, {1.0f, 0.1f, 0.1f}},
        // 0.25 is halfway from corner 1 to 2; opposite 0.75 halfway from corner 4 to 5.
        {"angle 0.25", 0.25f, {0.55f, 1.0f, 0.1f}, {0.55f, 0.1f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prefilled with -1, so an output the function leaves unwritten shows as a mismatch.
        float out[6] = {-1, -1, -1, -1, -1, -1};
        ColourSpectrumValues(c.angle, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(out[i], c.first[i]) << "first " << i;
            EXPECT_FLOAT_EQ(out[3 + i], c.second[i]) << "second " << i;
        }
    }
    float g1 = -1.0f;
    // Only the first colour's green is requested, and it must still be the 0.1 of corner 0.
    ColourSpectrumValues(0.0f, nullptr, &g1, nullptr, nullptr, nullptr, nullptr);   // null pointers are skipped
    EXPECT_FLOAT_EQ(g1, 0.1f);
}

TEST(ColourFilterVector, SaturatedUnitVectors)
{
    struct Case {
        const char* what;
        float rgb[3];
        float power;
        // E.g. 0.5843 * 255 = 149.0 gives 149; the cast drops the fraction, so these bytes can
        // differ by one from rounding.
        int bytes[3];   // components x 255, truncated
    };
    const Case cases[] = {
        {"red, power 0 (#959292)", {1.0f, 0.1f, 0.1f}, 0.0f, {149, 146, 146}},
        {"red, power 1 (#fc1818)", {1.0f, 0.1f, 0.1f}, 1.0f, {252, 24, 24}},
        {"cyan, power 0 (#909494)", {0.1f, 1.0f, 1.0f}, 0.0f, {144, 148, 148}},
        {"cyan, power 1 (#11b3b3)", {0.1f, 1.0f, 1.0f}, 1.0f, {17, 179, 179}},
        {"black stays black", {0.0f, 0.0f, 0.0f}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prefilled with -1, so any component left unwritten fails the byte check.
        float out[3] = {-1, -1, -1};
        ColourFilterVector(c.rgb[0], c.rgb[1], c.rgb[2], c.power, &out[0], &out[1], &out[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<int>(out[i] * 255.0f), c.bytes[i]) << "component " << i;
    }
    float r = -1.0f, b = -1.0f;
    // Black at power 1, with the green output null: red and blue must both come back as exactly 0.
    ColourFilterVector(0.0f, 0.0f, 0.0f, 1.0f, &r, nullptr, &b);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(b, 0.0f);
    // Power 1 keeps the proportions: (3, 0, 4) scaled to length 1 is (0.6, 0, 0.8), up to the 0.01 extra power.
    ColourFilterVector(0.3f, 0.0f, 0.4f, 1.0f, &r, nullptr, &b);
    // The tolerance of 0.002 covers the small extra power the comment above names.
    EXPECT_NEAR(r, 0.6f, 0.002f);
    EXPECT_NEAR(b, 0.8f, 0.002f);
}
