// Chromatic zoom: each channel resampled with its own radial magnification about a centre.

#include "chromatic_zoom.h"

#include "curves_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

namespace {

// "Beugung Grün", "Beugung Blau", "Beugung Rot", hidden "Zoom", centre.
std::unique_ptr<MP_Params> zoomRecord(float green, float blue, float red, float cx, float cy)
{
    auto p = CurvesRecord(5);
    p->p[0][0] = green;
    p->p[1][0] = blue;
    p->p[2][0] = red;
    p->p[3][0] = 0.0f;
    p->p[4][0] = cx;
    p->p[4][1] = cy;
    return p;
}

TEST(ChromaticZoom, CoefficientOfTheSlider)
{
    struct Case {
        float slider, z;
    };
    for (const Case& c : {Case{0.0f, -0.025f}, Case{0.25f, -0.00625f}, Case{0.5f, 0.0f}, Case{1.0f, 0.025f}})
        EXPECT_NEAR(MP_ChromaticZoomCoefficient(c.slider), c.z, 1e-8f) << c.slider;
}

// Neutral sliders sample every channel at its own pixel: the image comes back through the 16-bit round trip,
// whatever the hidden "Zoom" row holds and wherever the centre is.
TEST(ChromaticZoom, NeutralSlidersKeepTheImage)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 31, h = 22;
    const Image src = Noise(w, h, 17);
    Image expected(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) expected[i] = opkit::storeOf(src[i]);
    for (float zoom : {0.0f, 0.7f, 1.0f}) {
        auto p = zoomRecord(0.5f, 0.5f, 0.5f, 0.3f, 0.8f);
        p->p[3][0] = zoom;
        EXPECT_EQ(RunChecked(MP_MT_calcPixelChromaticZoom, *p, src, w, h), expected) << zoom;
    }
}

// Centre (0, 0), red at 1.0 (z 0.025, S 1.015): at the far corner red samples (200.94, 200.94), off the image,
// and goes black; green and blue sample inside (at 1/S of the offset). Near the centre's row red stays inside.
TEST(ChromaticZoom, RedLeavesTheImageAtTheFarCorner)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int side = 200;
    const Image out = RunChecked(MP_MT_calcPixelChromaticZoom, *zoomRecord(0.5f, 0.5f, 1.0f, 0.0f, 0.0f),
                                 Uniform(side, side, {32768, 32768, 32768}), side, side);
    EXPECT_EQ(PixelAt(out, side, 199, 199), (Rgb{0, 32767, 32767}));
    EXPECT_EQ(PixelAt(out, side, 199, 0), (Rgb{32767, 32767, 32767}));
    EXPECT_EQ(PixelAt(out, side, 0, 0), (Rgb{32767, 32767, 32767}));
}

// A positive coefficient shrinks its channel towards the centre: a bright column right of the centre appears
// nearer the centre in red than in green.
TEST(ChromaticZoom, ShrunkChannelSamplesFartherOut)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 101, h = 9;
    Image src = Uniform(w, h, {0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c) src[(std::size_t(y) * w + 95) * 3 + std::size_t(c)] = 60000;
    const Image out = RunChecked(MP_MT_calcPixelChromaticZoom, *zoomRecord(0.5f, 0.5f, 1.0f, 0.0f, 0.5f), src, w, h);
    int redPeak = 0, greenPeak = 0;
    for (int x = 0; x < w; ++x) {
        if (PixelAt(out, w, x, 4)[0] > PixelAt(out, w, redPeak, 4)[0]) redPeak = x;
        if (PixelAt(out, w, x, 4)[1] > PixelAt(out, w, greenPeak, 4)[1]) greenPeak = x;
    }
    // Green: x / S lands on 95 at x = 96.4; red samples (1 + 0.025 t) x / S, so it reaches 95 earlier.
    EXPECT_EQ(greenPeak, 96);
    EXPECT_LT(redPeak, greenPeak);
}

TEST(ChromaticZoom, MissingScratchLeavesDst)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image src = Noise(6, 5, 2);
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 0);
    int result = 0;
    const Image out = RunOutOfPlace(MP_MT_calcPixelChromaticZoom, *zoomRecord(0.7f, 0.3f, 0.9f, 0.5f, 0.5f), src, 6, 5,
                                    &result);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(result, MP_OUTOFMEMORY);
    EXPECT_EQ(out, Image(src.size(), 0x5A5A));
}

}   // namespace
