// Tilt-shift and the colour and brightness gradients: effects growing with the distance from a drawn line.
// Expected pixels are the worked examples of the operators' formulas (single precision, +-1 unless stated).

#include "tilt.h"

#include "curves_test_support.h"
#include "mp_state.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void setLine(MP_Params& p, int row, float x1, float y1, float x2, float y2)
{
    p.p[row][0] = x1;
    p.p[row][1] = y1;
    p.p[row][2] = x2;
    p.p[row][3] = y2;
}

// "Radius", "Breite", "Farbe", line; lx completed for the image.
std::unique_ptr<MP_Params> shiftRecord(int width, int height, float radius, float colour)
{
    auto p = CurvesRecord(4);
    p->p[0][0] = radius;
    p->p[1][0] = 0.5f;
    p->p[2][0] = colour;
    setLine(*p, 3, 0.1f, 0.4f, 0.9f, 0.6f);
    MP_completeKernelParams("MP_calcPixelTiltShift", width, height, p.get(), nullptr);
    return p;
}

// "Breite", "Intensität", line, tint (0.9, 0.8, 0.45).
std::unique_ptr<MP_Params> colourRecord(float intensity)
{
    auto p = CurvesRecord(4);
    p->p[0][0] = 0.5f;
    p->p[1][0] = intensity;
    setLine(*p, 2, 0.1f, 0.4f, 0.9f, 0.6f);
    p->p[3][2] = 0.9f;
    p->p[3][3] = 0.8f;
    p->p[3][4] = 0.45f;
    return p;
}

// "Helligkeit", "Weichheit", the default line along the bottom edge.
std::unique_ptr<MP_Params> gammaRecord(float brightness, float softness)
{
    auto p = CurvesRecord(3);
    p->p[0][0] = brightness;
    p->p[1][0] = softness;
    setLine(*p, 2, 0.1f, 1.0f, 0.9f, 1.0f);
    return p;
}

void expectNear(Rgb got, Rgb expected, int tolerance, const char* what)
{
    for (std::size_t ch = 0; ch < 3; ++ch)
        EXPECT_LE(std::abs(int(got[ch]) - int(expected[ch])), tolerance)
            << what << " channel " << ch << ": " << got[ch] << " against " << expected[ch];
}

TEST(TiltShift, ColourExponentOfTheSlider)
{
    struct Case {
        float slider, ct;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.4f, 1.0f}, Case{0.5f, 1.25f}, Case{1.0f, 6.25f}})
        EXPECT_NEAR(MP_TiltShiftColourExponent(c.slider), c.ct, 1e-6f) << c.slider;
}

// A pixel on the line is not blurred: only the colour curve acts, keeping the channel sum.
TEST(TiltShift, ColourStageOnTheLine)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int side = 64;
    struct Case {
        const char* what;
        float colour;
        Rgb in, out;
    };
    const Case cases[] = {
        {"ct 1: ln(1 + x) / ln 2", 0.4f, {40000, 20000, 10000}, {37693, 21071, 11234}},
        {"ct 1.25, the default", 0.5f, {40000, 20000, 10000}, {41089, 19861, 9049}},
        {"grey keeps its value", 0.5f, {30000, 30000, 30000}, {29999, 29999, 29999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = shiftRecord(side, side, 0.35f, c.colour);
        setLine(*p, 3, 0.0f, 0.5f, 1.0f, 0.5f);
        const Image out = RunChecked(MP_MT_calcPixelTiltShift, *p, Uniform(side, side, c.in), side, side);
        for (int x : {0, 17, 63}) expectNear(PixelAt(out, side, x, 32), c.out, 1, "row 32");
    }
}

// Radius slider 0 still walks with r = 1: a pixel two rows from a bright row does not see it, one row away does.
TEST(TiltShift, SmallestRadiusWalksOneRowEachWay)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 9, h = 9;
    Image src = Uniform(w, h, {10000, 10000, 10000});
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) src[(std::size_t(6) * w + std::size_t(x)) * 3 + std::size_t(c)] = 60000;
    auto p = shiftRecord(w, h, 0.0f, 0.5f);
    p->p[1][0] = 0.0f;   // s = 0.001: every pixel off the line is blurred fully
    setLine(*p, 3, 0.0f, 0.0f, 1.0f, 0.0f);
    const Image out = RunChecked(MP_MT_calcPixelTiltShift, *p, src, w, h);
    EXPECT_LE(std::abs(int(PixelAt(out, w, 4, 4)[0]) - 10000), 1);
    EXPECT_GT(PixelAt(out, w, 4, 5)[0], 20000);
}

// Coincident end points: the effect grows radially from that point.
TEST(TiltGamma, ZeroLengthLineGivesARadialGradient)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int side = 64;
    auto p = gammaRecord(1.0f, 0.5f);   // gamma 0.1; Z = min(D^2, 1)
    setLine(*p, 2, 0.5f, 0.5f, 0.5f, 0.5f);
    const Image out = RunChecked(MP_MT_calcPixelTiltGamma, *p, Uniform(side, side, {32768, 32768, 32768}), side, side);
    // D = 0.25: Z = 0.0625, M = 1024, (1024 x 61146 + 15360 x 32768) >> 14.
    for (const auto& at : {std::pair{48, 32}, std::pair{16, 32}, std::pair{32, 48}, std::pair{32, 16}})
        EXPECT_EQ(PixelAt(out, side, at.first, at.second)[0], 34541) << at.first << "," << at.second;
    EXPECT_EQ(PixelAt(out, side, 32, 32)[0], 32768);
}

TEST(TiltColor, WorkedPixelsAtDistanceOne)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    struct Case {
        float intensity;
        Rgb in, out;
    };
    const Case cases[] = {
        {1.0f, {32768, 32768, 32768}, {41035, 36476, 20517}},
        {0.5f, {32768, 32768, 32768}, {35263, 31345, 17631}},
        {1.0f, {40000, 20000, 10000}, {29187, 25944, 14593}},
        {0.5f, {40000, 20000, 10000}, {25093, 22305, 12546}},
    };
    for (const Case& c : cases) {
        auto p = colourRecord(c.intensity);
        setLine(*p, 2, 0.0f, 1.0f, 1.0f, 1.0f);   // row 0 lies at distance 1: M = 1
        const Image out = RunChecked(MP_MT_calcPixelTiltColor, *p, Uniform(4, 3, c.in), 4, 3);
        expectNear(PixelAt(out, 4, 2, 0), c.out, 1, c.intensity == 1.0f ? "intensity 1" : "intensity 0.5");
        // On the line (M = 0) only the luminance factor k acts: the pixel keeps its colour's proportions.
        auto on = colourRecord(c.intensity);
        setLine(*on, 2, 0.0f, 0.0f, 1.0f, 0.0f);
        const Rgb kept = PixelAt(RunChecked(MP_MT_calcPixelTiltColor, *on, Uniform(4, 3, c.in), 4, 3), 4, 1, 0);
        for (std::size_t ch : {1u, 2u})
            EXPECT_NEAR(double(kept[ch]) / double(kept[0]), double(c.in[ch]) / double(c.in[0]), 1e-4) << ch;
        EXPECT_LT(kept[0], c.in[0]);
    }
}

TEST(TiltGamma, ExponentOfTheSlider)
{
    struct Case {
        float slider, gamma;
    };
    for (const Case& c : {Case{0.0f, 6.859f}, Case{0.25f, 3.048625f}, Case{0.5f, 1.0f}, Case{1.0f, 0.1f}})
        EXPECT_NEAR(MP_TiltGammaExponent(c.slider), c.gamma, 2e-6f * c.gamma) << c.slider;
}

// Far from the line (row 0 under the default line along the bottom edge, Z = 1) with gamma 0.1.
TEST(TiltGamma, FarFromTheLine)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    Image src = Uniform(3, 4, {0, 32768, 65535});
    const Image plain = RunChecked(MP_MT_calcPixelTiltGamma, *gammaRecord(1.0f, 0.5f), src, 3, 4);
    // The plain worker's table lifts black to entry 1's value; the blending worker leaves it black.
    EXPECT_EQ(PixelAt(plain, 3, 1, 0), (Rgb{21618, 61146, 65535}));
    auto blended = gammaRecord(1.0f, 0.5f);
    blended->p[3][1] = 99.0f;
    EXPECT_LE(PixelAt(RunChecked(MP_MT_calcPixelTiltGamma, *blended, src, 3, 4), 3, 1, 0)[0], 1);

    // "Helligkeit" 0.5 is gamma 1: the image comes back up to the truncation of each table.
    const Image noise = Noise(23, 17, 8);
    for (int softness : {0, 1}) {
        auto neutral = gammaRecord(0.5f, 0.5f);
        if (softness) neutral->p[3][1] = 50.0f;
        const Image same = RunChecked(MP_MT_calcPixelTiltGamma, *neutral, noise, 23, 17);
        for (std::size_t i = 0; i < noise.size(); ++i) ASSERT_LE(std::abs(int(same[i]) - int(noise[i])), 1) << i;
    }
}

// The walk never wraps: in panorama mode a tilt-shift gives the same bytes as without.
TEST(TiltShift, NoPanoramaWrap)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 40, h = 30;
    const Image src = Noise(w, h, 66);
    const auto p = shiftRecord(w, h, 0.05f, 0.6f);
    MP_UI_SetPanoramaMode(0);
    const Image flat = RunChecked(MP_MT_calcPixelTiltShift, *p, src, w, h);
    MP_UI_SetPanoramaMode(1);
    EXPECT_EQ(RunChecked(MP_MT_calcPixelTiltShift, *p, src, w, h), flat);
}

}   // namespace
