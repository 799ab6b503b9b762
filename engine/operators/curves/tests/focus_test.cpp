// Focus: a sharp area around a centre, an edge-keeping mean elsewhere. Expected pixels are the worked examples
// of the operator's formulas on a 5 x 5 fixture (single precision).

#include "focus.h"

#include "curves_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "record_completion.h"
#include "shared_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// "Weichzeichnung", "Radius", centre; the record completed for the image as the dispatcher does (lx).
std::unique_ptr<MP_Params> focusRecord(int width, int height, float blur, float radius, float cx, float cy)
{
    auto p = CurvesRecord(3);
    p->p[0][0] = blur;
    p->p[1][0] = radius;
    p->p[2][0] = cx;
    p->p[2][1] = cy;
    MP_completeKernelParams("MP_calcPixelFocus", width, height, p.get(), nullptr);
    return p;
}

// 5 x 5 of 20000 with 30000 at (2, 2).
Image fixtureF()
{
    Image img = Uniform(5, 5, {20000, 20000, 20000});
    for (int c = 0; c < 3; ++c) img[(2 * 5 + 2) * 3 + std::size_t(c)] = 30000;
    return img;
}

TEST(Focus, WorkedPixelsOnTheSmallFixture)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    // r = 1 (a 3 x 3 window), vig = 1.5831, m0 = 0.4169; the centre (0.4, 0.4) is pixel (2, 2).
    const auto p = focusRecord(5, 5, 0.0f, 0.5f, 0.4f, 0.4f);
    const Image out = RunChecked(MP_MT_calcPixelFocus, *p, fixtureF(), 5, 5);
    EXPECT_EQ(PixelAt(out, 5, 2, 2), (Rgb{30000, 30000, 30000})) << "alpha is exactly 1 at the centre";
    struct Case {
        int x, y;
        int expected;
    };
    for (const Case& c : {Case{1, 2, 20273}, Case{1, 1, 20254}}) {
        const Rgb got = PixelAt(out, 5, c.x, c.y);
        for (unsigned short v : got) EXPECT_LE(std::abs(int(v) - c.expected), 2) << c.x << "," << c.y << ": " << v;
    }
}

// The sharp area: "Radius" 1.0 (m0 = 2) keeps a neighbour of the centre almost as it was (alpha 0.98), "Radius"
// 0.0 (m0 = 0.01, alpha 6e-6) replaces it by its mean, which the bright centre pixel lifts.
TEST(Focus, RadiusSetsTheSharpArea)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image src = fixtureF();
    const Image wide = RunChecked(MP_MT_calcPixelFocus, *focusRecord(5, 5, 0.0f, 1.0f, 0.4f, 0.4f), src, 5, 5);
    const Image narrow = RunChecked(MP_MT_calcPixelFocus, *focusRecord(5, 5, 0.0f, 0.0f, 0.4f, 0.4f), src, 5, 5);
    const int keptLift = PixelAt(wide, 5, 2, 3)[0] - 20000;
    const int meanLift = PixelAt(narrow, 5, 2, 3)[0] - 20000;
    EXPECT_GT(meanLift, 100);
    EXPECT_LT(keptLift * 10, meanLift);
    EXPECT_EQ(PixelAt(wide, 5, 2, 2)[0], 30000);
    EXPECT_EQ(PixelAt(narrow, 5, 2, 2)[0], 30000);
}

// The range weights 1 / (|d| / 65535 + 0.25): 4 for equal luminance, 0.8 across the whole range, and a
// negative difference d reads the weight of |d| - 1.
TEST(Focus, DifferenceWeights)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    RunOutOfPlace(MP_MT_calcPixelFocus, *focusRecord(5, 5, 0.0f, 0.5f, 0.5f, 0.5f), fixtureF(), 5, 5);
    struct Case {
        int d;
        float weight;
    };
    const Case cases[] = {{0, 4.0f}, {-1, 4.0f}, {65535, 0.8f}, {-65536, 0.8f}, {16384, 1.0f / (16384.0f / 65535.0f + 0.25f)}};
    for (const Case& c : cases) EXPECT_NEAR(MP_DiffWeightAt(c.d), c.weight, 1e-5f) << c.d;
    for (int d : {1, 100, 40000}) EXPECT_EQ(MP_DiffWeightAt(-d - 1), MP_DiffWeightAt(d)) << d;
}

// The styles call it in place with a layer method and opacity of their own: the same as out of place.
TEST(Focus, InPlaceWithLayerMethodAndOpacity)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 5);
    auto p = focusRecord(w, h, 0.16f, 0.7f, 0.3f, 0.6f);
    p->p[3][0] = 6.0f;
    p->p[3][1] = 40.0f;
    const Image out = RunChecked(MP_MT_calcPixelFocus, *p, src, w, h);
    EXPECT_NE(out, src);
}

TEST(Focus, MissingPlaneOrScratchLeavesDst)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 9, h = 7;
    const Image src = Noise(w, h, 3);
    const auto p = focusRecord(w, h, 0.5f, 0.5f, 0.5f, 0.5f);
    for (int succeedFirst : {0, 1}) {
        SCOPED_TRACE(succeedFirst == 0 ? "grey plane" : "scratch block");
        MP_ClearBuffer();
        MP_TestFailAllocations(1, succeedFirst);
        int result = 0;
        const Image out = RunOutOfPlace(MP_MT_calcPixelFocus, *p, src, w, h, &result);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

// The sharp area is a lens effect of one frame: in panorama mode the walk still stops at the borders.
TEST(Focus, NoPanoramaWrap)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 40, h = 30;
    const Image src = Noise(w, h, 61);
    const auto p = focusRecord(w, h, 0.05f, 0.2f, 0.5f, 0.5f);
    MP_UI_SetPanoramaMode(0);
    const Image flat = RunChecked(MP_MT_calcPixelFocus, *p, src, w, h);
    MP_UI_SetPanoramaMode(1);
    EXPECT_EQ(RunChecked(MP_MT_calcPixelFocus, *p, src, w, h), flat);
}

}   // namespace
