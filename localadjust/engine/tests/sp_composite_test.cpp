/*
 * Tests the composite stage of the effect pass by building a MaskScene from a source image, a mask
 * size and a composite picture in slot 0, then editing slot 0 fields of `s.p` and calling `run()`
 * to compare the destination with worked values. Small helpers check pixels within a tolerance,
 * build horizontal ramps, uniform scenes and maps of changed pixels. The cases cover the
 * brightness table, layer blend methods, zoom, scroll, tiling and aspect placement, and the ways a
 * composite is skipped. Every field edit must happen after `composite()` and before `run()`, since
 * `run()` reads the record as it stands then.
 */
#include "sp_composite.h"
#include "sp_effects.h"
#include "sp_tables.h"

#include "localadjust_test_support.h"
#include "operator_test_kit.h"

#include "driver_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using latest::Mask;
using latest::MaskScene;
using opkit::Image;
using opkit::Rgb;

// kP is the source colour and kC the composite colour. A full blend of kC gives about kC × 16383 /
// 16384, for example 20000 × 16383 >> 14 = 19998, which is where {19998, 39997, 59996} comes from.
constexpr Rgb kP{40000, 20000, 10000};
constexpr Rgb kC{20000, 40000, 60000};

// Each channel is widened to int before subtracting, so a `got` below `want` gives a positive
// distance instead of wrapping as unsigned.
void ExpectNear(const Rgb& got, const Rgb& want, int tolerance)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(int(got[std::size_t(k)]) - int(want[std::size_t(k)])), tolerance)
            << "channel " << k << ": " << got[std::size_t(k)] << " against " << want[std::size_t(k)];
}

// Every pixel of the scene's result equals `want` within the tolerance.
void ExpectUniform(const MaskScene& s, const Rgb& want, int tolerance)
{
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            ExpectNear(s.at(x, y), want, tolerance);
            // HasFailure reports any failure in the whole test, so this stops at the first bad
            // pixel. Once any earlier check in the test has failed, later calls also stop after
            // their first pixel.
            if (testing::Test::HasFailure()) return;
        }
}

// Column c holds 1000 c in every channel.
Image HorizontalRamp(int width, int height)
{
    // The buffer holds three interleaved channels per pixel. The product is taken in size_t so
    // large sizes do not overflow int.
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The value fits in an unsigned short only for widths up to 66: column 65 gives 65000,
            // while column 66 would give 66000 and wrap.
            const auto v = static_cast<unsigned short>(1000 * x);
            opkit::SetPixel(img, width, x, y, {v, v, v});
        }
    return img;
}

// Builds a square scene whose output and mask share `size`, with a kP source and a uniform kC
// composite in slot 0 at the given intensity.
MaskScene UniformScene(int size, float intensity)
{
    MaskScene s(size, size, opkit::Uniform(size, size, kP), size, size);
    s.composite(0, opkit::Uniform(size, size, kC), intensity);
    return s;
}

class SPComposite : public latest::EffectPassTest {};

// Luminance 1.5 sends each composite channel through the brightness table before the blend.
// T[20000] = 31211 at 1.5, and 31211 × 16383 >> 14 = 31209 is the expected red.
TEST_F(SPComposite, PlainBlendOfAUniformComposite)
{
    struct Case {
        float luminance, intensity;
        Rgb want;
        int tolerance;
    };
    // At intensity 0.5 each channel lands about halfway between kP and the full result: (40000 +
    // 19998) / 2 ≈ 29999, against an expected 29998.
    const Case cases[] = {{1.0f, 1.0f, {19998, 39997, 59996}, 0},
                          {1.0f, 0.5f, {29998, 29997, 34996}, 0},
                          {1.5f, 1.0f, {31209, 48132, 62014}, 1},
                          {1.5f, 0.5f, {35603, 34064, 36005}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "luminance " << c.luminance << ", intensity " << c.intensity);
        MaskScene s = UniformScene(16, c.intensity);
        // The luminance must be set after UniformScene and before run, because run reads the
        // record as it stands.
        s.p.fComLuminance[0] = c.luminance;
        ASSERT_EQ(s.run(), MP_SUCCESS);
        ExpectUniform(s, c.want, c.tolerance);
    }
}

// MP_CalcSPCompositeTable fills one table from a slot's luminance, and MP_SPSharedTable returns
// it. Luminance 1 is the identity, and in-range values keep both ends fixed at 0 and 65535.
TEST_F(SPComposite, BrightnessCurveTable)
{
    struct Case {
        float luminance;
        int at20000, at40000, at60000;
    };
    const Case cases[] = {{1.0f, 20000, 40000, 60000}, {0.5f, 4536, 21579, 53733}, {1.5f, 31211, 48135, 62018}};
    MP_SPEffectParams p = latest::EmptyRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "luminance " << c.luminance);
        p.fComLuminance[2] = c.luminance;
        // The table is shared, so each call overwrites the previous case's entries; T is read only
        // after the call for this case.
        MP_CalcSPCompositeTable(&p, 2);
        const int* T = MP_SPSharedTable();
        EXPECT_NEAR(T[20000], c.at20000, 1);
        EXPECT_NEAR(T[40000], c.at40000, 1);
        EXPECT_NEAR(T[60000], c.at60000, 1);
        EXPECT_EQ(T[0], 0);
        EXPECT_EQ(T[65535], 65535);
    }

    // A luminance beyond the slider's range (above 2 1/3) makes the exponent negative and pow infinite at 0; one
    // that is not a number makes the entries NaN: the entries stay within the word range all the same.
    for (float luminance : {2.5f, 40.0f, std::nanf("")}) {
        SCOPED_TRACE(testing::Message() << "luminance " << luminance);
        p.fComLuminance[2] = luminance;
        MP_CalcSPCompositeTable(&p, 2);
        const int* T = MP_SPSharedTable();
        // Every entry is checked, not just the sampled ones, because out-of-range luminance may
        // break any of them.
        for (int a = 0; a < MP_SP_TABLE_ENTRIES; ++a) {
            ASSERT_GE(T[a], 0) << a;
            ASSERT_LE(T[a], 65535) << a;
        }
        // A NaN luminance leaves entry 30000 at 0, while a non-positive exponent drives entry 0 up
        // to 65535.
        if (std::isnan(luminance))
            EXPECT_EQ(T[30000], 0);
        else
            EXPECT_EQ(T[0], 65535) << "pow(0, p <= 0) is 1 or infinite";
    }
}

// Method 3 multiplies the source by the composite: 40000 × 20000 / 65535 ≈ 12207, against an
// expected 12206. At intensity 0.5 the result is about halfway to kP: (40000 + 12206) / 2 = 26103.
TEST_F(SPComposite, LayerMethodBlend)
{
    struct Case {
        float intensity;
        Rgb want;
    };
    for (const Case& c : {Case{1.0f, {12206, 12206, 9154}}, Case{0.5f, {26102, 16102, 9576}}}) {
        SCOPED_TRACE(testing::Message() << "intensity " << c.intensity);
        MaskScene s = UniformScene(16, c.intensity);
        s.p.iComLayerFX[0] = 3;   // multiply
        ASSERT_EQ(s.run(), MP_SUCCESS);
        ExpectUniform(s, c.want, 1);
    }

    // Method 0 or below is the plain blend, byte for byte.
    const Image noise = opkit::Noise(16, 16, 5), picture = opkit::Noise(16, 16, 6);
    MaskScene plain(16, 16, noise, 16, 16);
    plain.composite(0, picture, 0.7f, latest::NoiseMask(16, 16, 7));
    ASSERT_EQ(plain.run(), MP_SUCCESS);
    // Both 0 and a negative method must reproduce the scene that never set iComLayerFX, byte for
    // byte, with the same noise inputs and mask seed.
    for (int method : {0, -4}) {
        MaskScene s(16, 16, noise, 16, 16);
        s.composite(0, picture, 0.7f, latest::NoiseMask(16, 16, 7));
        s.p.iComLayerFX[0] = method;
        ASSERT_EQ(s.run(), MP_SUCCESS);
        EXPECT_EQ(s.dest, plain.dest) << "method " << method;
    }
}

// Which pixels of a 64 x 64 result differ from the source.
std::vector<std::vector<bool>> Changed(const MaskScene& s)
{
    std::vector<std::vector<bool>> changed(std::size_t(s.height), std::vector<bool>(std::size_t(s.width)));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            changed[std::size_t(y)][std::size_t(x)] = s.at(x, y) != opkit::PixelAt(s.source, s.width, x, y);
    return changed;
}

// Each case changes only zoom or one scroll of slot 0. The exact set of changed pixels is compared
// against the case's `inside` predicate.
TEST_F(SPComposite, ZoomAndScrollPlaceTheComposite)
{
    struct Case {
        const char* name;
        float zoom, scrollH, scrollV;
        bool (*inside)(int x, int y);
    };
    const Case cases[] = {
        // q = 32: the composite covers the 2 x 2 block around the centre.
        {"zoom 0.5", 0.5f, 0.0f, 0.0f, [](int x, int y) { return (x == 31 || x == 32) && (y == 31 || y == 32); }},
        // Half a composite width to the right: the left half has nothing to show.
        {"scroll H 1", 1.0f, 1.0f, 0.0f, [](int x, int) { return x >= 32; }},
        {"scroll V -1", 1.0f, 0.0f, -1.0f, [](int, int y) { return y < 32; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskScene s = UniformScene(64, 1.0f);
        s.p.fComZoom[0] = c.zoom;
        s.p.fComScrollH[0] = c.scrollH;
        s.p.fComScrollV[0] = c.scrollV;
        ASSERT_EQ(s.run(), MP_SUCCESS);
        const auto changed = Changed(s);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(changed[std::size_t(y)][std::size_t(x)], c.inside(x, y)) << x << ", " << y;
        // Pixel (32, 31) lies inside the covered area in all three cases, so it always shows the
        // plain full blend of kC.
        EXPECT_EQ(s.at(32, 31), (Rgb{19998, 39997, 59996}));
    }
}

// With tiling on, a horizontal scroll of 1 shifts the ramp by half the width, 32 columns, and
// wraps it round instead of leaving the left half empty.
TEST_F(SPComposite, TilingWrapsTheScrolledComposite)
{
    MaskScene s(64, 64, opkit::Uniform(64, 64, kP), 64, 64);
    s.composite(0, HorizontalRamp(64, 64));
    s.p.bComTiling[0] = 1;
    s.p.fComScrollH[0] = 1.0f;
    ASSERT_EQ(s.run(), MP_SUCCESS);
    // Column 0 shows ramp column 32: 32000 × 16383 >> 14 = 31998.
    EXPECT_NEAR(s.at(0, 0)[0], 31998, 1);
    for (int x = 0; x < 64; ++x) {
        // The double modulo keeps the source column non-negative, so x = 0 gives (−32 % 64 + 64) %
        // 64 = 32.
        const int source = ((x - 32) % 64 + 64) % 64;
        // The largest product, 1000 × 63 × 16383 ≈ 1.03e9, still fits in int.
        const auto want = Rgb::value_type((1000 * source * 16383) >> 14);
        for (int y : {0, 40}) ExpectNear(s.at(x, y), {want, want, want}, 1);
    }
}

// Even output columns land exactly on composite columns, and odd columns fall halfway between two
// of them.
TEST_F(SPComposite, NeutralGeometryMapsOneToOne)
{
    // Output 32 x 32 over a 16 x 16 composite: fx = x / 2.
    MaskScene s(32, 32, opkit::Uniform(32, 32, kP), 16, 16);
    s.composite(0, HorizontalRamp(16, 16));
    ASSERT_EQ(s.run(), MP_SUCCESS);
    for (int c = 0; c < 16; ++c) {
        // For column 15 the expected value is 15000 × 16383 >> 14 = 14999.
        const int want = (1000 * c * 16383) >> 14;
        EXPECT_NEAR(s.at(2 * c, 7)[1], want, 0) << "column " << 2 * c;
    }
    // The odd columns stop at 29 because column 31 has no right-hand neighbour to average with.
    for (int x = 1; x < 31; x += 2) {
        const int mean = (int(s.at(x - 1, 7)[1]) + int(s.at(x + 1, 7)[1])) / 2;
        EXPECT_NEAR(s.at(x, 7)[1], mean, 1) << "column " << x;
    }
}

TEST_F(SPComposite, AspectStretchesTheComposite)
{
    // Mask 16 x 16 against a composite loaded at 32 x 16.
    MP_SPEffectParams p = latest::EmptyRecord();
    p.iMaskWidth = 16;
    p.iMaskHeight = 16;
    p.bComAutoAspect[1] = 1;
    p.iComOriginalWidth[1] = 32;
    p.iComOriginalHeight[1] = 16;
    // Auto aspect compares the 16 × 16 mask with the 32 × 16 original and yields √0.5. A manual
    // 1.9 gives 3.61, that is 1.9², and 0.25 gives 0.5, that is √0.25.
    EXPECT_FLOAT_EQ(MP_SPCompositeAspect(&p, 1), std::sqrt(0.5f));
    p.bComAutoAspect[1] = 0;
    p.fComAspect[1] = 1.9f;
    EXPECT_NEAR(MP_SPCompositeAspect(&p, 1), 3.61f, 1e-5);
    p.fComAspect[1] = 0.25f;
    EXPECT_FLOAT_EQ(MP_SPCompositeAspect(&p, 1), 0.5f);

    // Where a uniform composite lands (64 x 64 output, 16 x 16 mask, tiling off): columns whose fx falls within
    // 0..15, rows likewise, worked out by hand from fx = 16 (0.5 + sx (x / 64 - 0.5)).
    struct Case {
        const char* name;
        int autoAspect;
        float aspect;
        int x0, x1, y0, y1;   // changed columns and rows, inclusive
    };
    // With 3.61, x = 24 gives fx = 16 (0.5 + 3.61 (24/64 − 0.5)) ≈ 0.78. x = 23 falls below 0 and
    // x = 40 gives about 15.2, so only columns 24..39 change. Factors below 1 shrink the rows
    // instead: √0.5 keeps rows 10..51.
    const Case cases[] = {{"auto, sqrt(0.5)", 1, 1.0f, 0, 63, 10, 51},
                          {"1.9 -> 3.61", 0, 1.9f, 24, 39, 0, 63},
                          {"0.25 -> 0.5", 0, 0.25f, 0, 63, 16, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskScene s(64, 64, opkit::Uniform(64, 64, kP), 16, 16);
        s.composite(0, opkit::Uniform(16, 16, kC));
        // Slot 0 is used here, while the direct MP_SPCompositeAspect checks above use slot 1. The
        // original size is set the same way in both.
        s.p.bComAutoAspect[0] = c.autoAspect;
        s.p.fComAspect[0] = c.aspect;
        s.p.iComOriginalWidth[0] = 32;
        s.p.iComOriginalHeight[0] = 16;
        ASSERT_EQ(s.run(), MP_SUCCESS);
        const auto changed = Changed(s);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(changed[std::size_t(y)][std::size_t(x)], x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1)
                    << x << ", " << y;
    }
}

TEST_F(SPComposite, SkippedCompositesAndUnpaintedPixels)
{
    struct Case {
        const char* name;
        void (*spoil)(MaskScene&);
    };
    // Each case breaks one condition the composite needs: an active flag of exactly 1, a usable
    // intensity, a mask, or a composite image.
    const Case cases[] = {
        {"active 2", [](MaskScene& s) { s.p.bComActive[0] = 2; }},
        {"intensity 0", [](MaskScene& s) { s.p.fComIntensity[0] = 0.0f; }},
        {"intensity NaN", [](MaskScene& s) { s.p.fComIntensity[0] = std::nanf(""); }},
        {"no mask", [](MaskScene& s) { s.comMasks[0].clear(); }},
        {"no composite image", [](MaskScene& s) { s.comImages[0].clear(); }},
    };
    const Image noise = opkit::Noise(16, 16, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskScene s(16, 16, noise, 16, 16);
        s.composite(0, opkit::Uniform(16, 16, kC));
        c.spoil(s);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        // Even with nothing applied, the destination must equal the source, so the source is still
        // copied through.
        EXPECT_EQ(s.dest, noise);
    }

    // The left half of the mask unpainted: those pixels keep the source.
    Mask half = latest::UniformMask(16, 16, 65535);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) half[std::size_t(y) * 16 + std::size_t(x)] = 0;
    MaskScene s(16, 16, noise, 16, 16);
    s.composite(0, opkit::Uniform(16, 16, kC), 1.0f, half);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (x < 8)
                ASSERT_EQ(s.at(x, y), opkit::PixelAt(noise, 16, x, y)) << x << ", " << y;
            else
                ASSERT_EQ(s.at(x, y), (Rgb{19998, 39997, 59996})) << x << ", " << y;
        }
}

}   // namespace
