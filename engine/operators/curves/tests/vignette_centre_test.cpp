// Vignette and centre light: falloff by the distance from a placed centre. Expected pixels are the worked
// examples of the operators' formulas on 64 x 64 images (single precision, +-1 unless stated).

#include "vignette_centre.h"

#include "curves_test_support.h"
#include "mp_state.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kSide = 64;

// Defaults of the operator list: "Intensität" 0.45, "Schärfe" 0.10, "Seitenverhältnis" 0.5, centre (0.5, 0.5),
// white tint.
std::unique_ptr<MP_Params> vignetteRecord()
{
    auto p = CurvesRecord(5);
    p->p[0][0] = 0.45f;
    p->p[1][0] = 0.10f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.5f;
    p->p[3][1] = 0.5f;
    for (int c = 0; c < 3; ++c) p->p[4][2 + c] = 1.0f;
    return p;
}

// "Mitte" 0.6, "Ränder" 0.4, "Aspekt" 0.5, centre (0.5, 0.5).
std::unique_ptr<MP_Params> centreRecord()
{
    auto p = CurvesRecord(4);
    p->p[0][0] = 0.6f;
    p->p[1][0] = 0.4f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.5f;
    p->p[3][1] = 0.5f;
    return p;
}

struct PixelCase {
    const char* what;
    int x, y;
    Rgb expected;
};

void expectPixel(const Image& out, int width, const PixelCase& c, int tolerance)
{
    const Rgb got = PixelAt(out, width, c.x, c.y);
    for (std::size_t ch = 0; ch < 3; ++ch)
        EXPECT_LE(std::abs(int(got[ch]) - int(c.expected[ch])), tolerance)
            << c.what << " channel " << ch << ": " << got[ch] << " against " << c.expected[ch];
}

TEST(Vignette, WorkedPixelsAtTheDefaults)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image out = RunChecked(MP_MT_calcPixelVignette, *vignetteRecord(), Uniform(kSide, kSide, {32768, 32768, 32768}),
                                 kSide, kSide);
    const PixelCase cases[] = {
        {"corner, h 0.9311, t 0.6176", 0, 0, {24942, 24942, 24942}},
        {"halfway, h 0.9814, t 0.8806", 16, 16, {30324, 30324, 30324}},
        // q x 1 + 1 - q is 0.99999994 in single precision: the centre comes back one level lower.
        {"the centre", 32, 32, {32767, 32767, 32767}},
    };
    for (const PixelCase& c : cases) expectPixel(out, kSide, c, 1);
}

TEST(Vignette, TintAndItsNeutralForms)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image noise = Noise(kSide, kSide, 31);
    auto white = vignetteRecord();
    auto grey = vignetteRecord();
    for (int c = 0; c < 3; ++c) grey->p[4][2 + c] = 0.5f;
    // Any tint with three equal channels keeps the colour: the same bytes as white.
    EXPECT_EQ(RunChecked(MP_MT_calcPixelVignette, *grey, noise, kSide, kSide),
              RunChecked(MP_MT_calcPixelVignette, *white, noise, kSide, kSide));

    auto red = vignetteRecord();
    red->p[4][3] = 0.5f;
    red->p[4][4] = 0.5f;
    const Image out = RunChecked(MP_MT_calcPixelVignette, *red, Uniform(kSide, kSide, {40000, 20000, 10000}), kSide, kSide);
    expectPixel(out, kSide, {"corner towards the luminance times the tint, k 0.735", 0, 0, {28744, 14372, 7782}}, 1);
}

TEST(Vignette, IntensityEnds)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    Image src = Noise(kSide, kSide, 7);
    for (std::size_t i = 0; i < 60; ++i) src[i * 5] = 0;
    // P = 0: unchanged exactly, except that the plain worker counts channels from 1.
    auto neutral = vignetteRecord();
    neutral->p[0][0] = 0.5f;
    const Image same = RunChecked(MP_MT_calcPixelVignette, *neutral, src, kSide, kSide);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(same[i], src[i] == 0 ? 1 : src[i]) << i;

    // Full darkening extrapolates the falloff: the far corners reach black.
    auto dark = vignetteRecord();
    dark->p[0][0] = 0.0f;
    const Image black = RunChecked(MP_MT_calcPixelVignette, *dark, Uniform(kSide, kSide, {50000, 50000, 50000}), kSide, kSide);
    for (const auto& corner : {std::pair{0, 0}, std::pair{kSide - 1, 0}, std::pair{0, kSide - 1}, std::pair{kSide - 1, kSide - 1}})
        EXPECT_EQ(PixelAt(black, kSide, corner.first, corner.second), (Rgb{0, 0, 0}));
}

// Brightening where the falloff is 0 (a centre far off the image, the steepest "Schärfe"): the factor 1/t
// stops at 2^24, so the grey part saturates and a zero tint channel keeps (1 - q) of its value instead of
// infinity x 0.
TEST(Vignette, BrighteningWithNoFalloffLeft)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = vignetteRecord();
    p->p[0][0] = 0.55f;   // P = 0.195, q = 0.6245
    p->p[1][0] = 1.0f;    // e = 108
    p->p[3][0] = 100.0f;
    p->p[3][1] = 100.0f;
    p->p[4][2] = 1.0f;
    p->p[4][3] = 0.0f;
    p->p[4][4] = 0.5f;
    const Image out = RunChecked(MP_MT_calcPixelVignette, *p, Uniform(8, 8, {40000, 20000, 10000}), 8, 8);
    expectPixel(out, 8, {"far from the centre", 3, 3, {65535, 7510, 65535}}, 1);
}

TEST(CenterLight, WorkedPixelsAtTheDefaults)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image out = RunChecked(MP_MT_calcPixelCenterLight, *centreRecord(), Uniform(kSide, kSide, {32768, 32768, 32768}),
                                 kSide, kSide);
    const PixelCase cases[] = {
        {"centre, g 0.8", 32, 32, {37640, 37640, 37640}},
        {"d 0.25, g 0.9", 16, 32, {35119, 35119, 35119}},
        {"corner, g 1.2697", 0, 0, {27181, 27181, 27181}},
    };
    for (const PixelCase& c : cases) expectPixel(out, kSide, c, 1);
}

TEST(CenterLight, NeutralAmountsAndFullCentre)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image src = Noise(kSide, kSide, 12);
    auto neutral = centreRecord();
    neutral->p[0][0] = 0.5f;
    neutral->p[1][0] = 0.5f;
    const Image same = RunChecked(MP_MT_calcPixelCenterLight, *neutral, src, kSide, kSide);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(same[i], opkit::storeOf(src[i])) << i;

    // "Mitte" at 100 %: exponent 0 exactly at the centre point, so even black becomes white there.
    auto full = centreRecord();
    full->p[0][0] = 1.0f;
    Image dark = Uniform(kSide, kSide, {0, 1000, 30000});
    const Image out = RunChecked(MP_MT_calcPixelCenterLight, *full, dark, kSide, kSide);
    EXPECT_EQ(PixelAt(out, kSide, 32, 32), (Rgb{65535, 65535, 65535}));
    EXPECT_EQ(PixelAt(out, kSide, 0, 0)[0], 0);
}

// Vignette and centre light share the centre and aspect: "Motiv" on a wide image stretches the falloff along
// the long side, so a pixel a quarter of the width from the centre is as bright as one a quarter of the height.
TEST(CenterLight, AspectFollowsThePictureShape)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 96, h = 48;
    const Image src = Uniform(w, h, {32768, 32768, 32768});
    for (auto makeRecord : {&vignetteRecord, &centreRecord}) {
        auto picture = makeRecord();
        picture->p[2][0] = 1.0f;
        MP_DriverFn driver = makeRecord == &vignetteRecord ? MP_DriverFn(MP_MT_calcPixelVignette)
                                                           : MP_DriverFn(MP_MT_calcPixelCenterLight);
        const Image out = RunChecked(driver, *picture, src, w, h);
        EXPECT_EQ(PixelAt(out, w, 48 + 24, 24), PixelAt(out, w, 48, 24 + 12));
        auto circle = makeRecord();
        circle->p[2][0] = 0.0f;
        const Image round = RunChecked(driver, *circle, src, w, h);
        EXPECT_EQ(PixelAt(round, w, 48 + 12, 24), PixelAt(round, w, 48, 24 + 12));
        EXPECT_NE(PixelAt(round, w, 48 + 24, 24), PixelAt(round, w, 48, 24 + 12));
    }
}

}   // namespace
