#include "tint_redeye.h"

#include "colour_test_support.h"
#include "kernel_widths.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace colour_test;

namespace {

// ---------------------------------------------------------------------------------------------------------
// Tint ("graue Tinte")

TEST(ColourTint, WorkedExamples)
{
    EnsureTonalEngine();
    struct Case {
        const char* what;
        float bleach;
        int in, out;
    } const cases[] = {
        {"black is lifted to b", 0.1f, 0, 6553},
        {"30000 (x + b (65535 - x))", 0.1f, 30000, 33553},
        {"white stays white", 0.1f, 65535, 65535},
        {"full bleach", 1.0f, 12345, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = record("MP_calcPixelColorTint");
        rec->p[0][0] = c.bleach;
        EXPECT_EQ(runOne("MP_calcPixelColorTint", {c.in, c.in, c.in}, *rec), (Px{c.out, c.out, c.out}));
    }
}

TEST(ColourTint, NoBleachLeavesTheImage)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorTint");
    rec->p[0][0] = 0.0f;
    const Image in = pattern(41, 17);
    Image img = in;
    ASSERT_EQ(run("MP_calcPixelColorTint", img, *rec), MP_SUCCESS);
    EXPECT_EQ(img.px, in.px);
}

TEST(ColourTint, MaskedPathMatchesThePlainPath)
{
    EnsureTonalEngine();
    auto plain = record("MP_calcPixelColorTint");
    auto masked = record("MP_calcPixelColorTint");
    plain->p[0][0] = masked->p[0][0] = 0.4f;
    masked->p[2][1] = 99.999f;   // masked path, practically full opacity
    const Image in = pattern(23, 11);
    Image a = in, b = in;
    ASSERT_EQ(run("MP_calcPixelColorTint", a, *plain), MP_SUCCESS);
    ASSERT_EQ(run("MP_calcPixelColorTint", b, *masked), MP_SUCCESS);
    for (std::size_t i = 0; i < a.px.size(); ++i)
        ASSERT_NEAR(a.px[i], b.px[i], 3) << "sample " << i;
}

// Weights that do not sum to 1 index the mask at its ends, on both paths: with 0.5 each, grey 50000 has
// L = 1.144 (it would wrap to entry 9464, in the dark part of the curve below) and takes the bright end;
// (1, -1, 0) on a green pixel gives a negative luminance and the dark end.
TEST(ColourTint, LuminanceOutsideTheTableIsClamped)
{
    EnsureTonalEngine();
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "masked" : "plain");
        auto rec = record("MP_calcPixelColorTint");
        setCurve(*rec, 1, {0, 0, 0, 1, 1, 1});   // ends within 1 % of 0 and 1
        if (masked)
            rec->p[2][1] = 99.999f;
        rec->lumr = rec->lumg = rec->lumb = 0.5f;
        // 50000 + 0.1 x 15535 = 51553.5
        EXPECT_NEAR(runOne("MP_calcPixelColorTint", {50000, 50000, 50000}, *rec)[0], 51553, 16);
        rec->lumr = 1.0f;
        rec->lumg = -1.0f;
        rec->lumb = 0.0f;
        // Full effect 0.1 x 45535 = 4553.5; the dark end leaves it within 1 %.
        EXPECT_NEAR(runOne("MP_calcPixelColorTint", {20000, 40000, 40000}, *rec)[0], 20000, 46);
    }
}

// A broken record reaches the 16-bit store as 0, not as an undefined conversion.
TEST(ColourTint, NotANumberStoresZero)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorTint");
    rec->p[0][0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(runOne("MP_calcPixelColorTint", {30000, 20000, 10000}, *rec), (Px{0, 0, 0}));
}

// ---------------------------------------------------------------------------------------------------------
// Red eyes

TEST(ColourRedEyes, WorkedExamples)
{
    EnsureTonalEngine();
    struct Case {
        const char* what;
        Px in, out;
    } const cases[] = {
        {"q = 6: k capped at 1", {60000, 10000, 10000}, {10000, 10000, 10000}},
        {"q = 3: k = 0.375", {30000, 10000, 10000}, {22500, 10000, 10000}},
        {"q = 2: below the threshold", {20000, 10000, 10000}, {20000, 10000, 10000}},
        {"green and blue differ", {60000, 4000, 16000}, {10000, 4000, 16000}},
        {"no green or blue: red goes to 0", {1, 0, 0}, {0, 0, 0}},
        {"no green or blue, bright red", {50000, 0, 0}, {0, 0, 0}},
        {"black", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = record("MP_calcPixelRedEyes");
        EXPECT_EQ(runOne("MP_calcPixelRedEyes", c.in, *rec), c.out);
    }
}

TEST(ColourRedEyes, GreenAndBlueNeverChange)
{
    EnsureTonalEngine();
    for (float correction : {0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(correction);
        auto rec = record("MP_calcPixelRedEyes");
        rec->p[0][0] = correction;
        const Image in = pattern(37, 29);
        Image img = in;
        ASSERT_EQ(run("MP_calcPixelRedEyes", img, *rec), MP_SUCCESS);
        int changed = 0;
        for (std::size_t i = 0; i < in.px.size(); i += 3) {
            ASSERT_EQ(img.px[i + 1], in.px[i + 1]);
            ASSERT_EQ(img.px[i + 2], in.px[i + 2]);
            changed += img.px[i] != in.px[i];
        }
        EXPECT_GT(changed, 0);
    }
}

// On the masked path the green-blue mean is floored at 0.001 on the 0..1 scale: red changes only where
// 1000 x red exceeds t = 2.5.
TEST(ColourRedEyes, MaskedPathWithoutGreenAndBlue)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelRedEyes");
    rec->p[1][1] = 99.0f;
    struct Case {
        int red, out;
    } const cases[] = {
        {100, 100},     // 1000 x 0.0015 = 1.5: unchanged (v or v - 1)
        {200, 118},     // q = 3.05, k = 0.414: 0.99 x 117.2 + 0.01 x 200
        {60000, 600},   // k = 1: only the 1 % of the source remains
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.red);
        const Px out = runOne("MP_calcPixelRedEyes", {c.red, 0, 0}, *rec);
        EXPECT_NEAR(out[0], c.out, 1);
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], 0);
    }
}

// Geometry sets select the areas: outside them nothing changes (beyond the float round trip).
TEST(ColourRedEyes, GeometrySetsSelectTheEyes)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelRedEyes");
    addGeometrySet(*rec, 2, 0.1f, 0.2f, 0.2f, 0.5f);
    Image img = Image::filled(40, 20, {60000, 10000, 10000});
    ASSERT_EQ(run("MP_calcPixelRedEyes", img, *rec), MP_SUCCESS);
    EXPECT_NEAR(img.get(8, 10)[0], 10000, 1);
    EXPECT_NEAR(img.get(35, 10)[0], 60000, 1);
}

}   // namespace
