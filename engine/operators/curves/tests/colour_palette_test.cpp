// Colour palette and colour spectrum: saturation (and for the spectrum, value) moved by the weighted amounts
// of eight reference colours. Expected pixels worked by hand through HSV.

#include "colour_palette.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct SpectrumCase {
    const char* what;
    Rgb in;
    int slider;       // row moved from 0.5, -1 for none
    float value;
    Rgb palette, spectrum;
};

std::unique_ptr<MP_Params> spectrumRecord()
{
    auto p = CurvesRecord(8);
    for (int k = 0; k < 8; ++k) p->p[k][0] = 0.5f;
    return p;
}

void expectNear(const Image& out, Rgb expected, int tolerance)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int(out[i]) - int(expected[i % 3])), tolerance)
            << "pixel " << i / 3 << " channel " << i % 3 << ": " << out[i] << " against " << expected[i % 3];
}

TEST(ColourSpectrum, WorkedPixels)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const SpectrumCase cases[] = {
        // Grey: delta 0.001 gives hue 0 and a tiny saturation, so neutral sliders still shift it toward red.
        {"mid-grey, neutral", {32768, 32768, 32768}, -1, 0.5f, {32767, 32702, 32702}, {32767, 32702, 32702}},
        {"white, neutral", {65535, 65535, 65535}, -1, 0.5f, {65535, 65469, 65469}, {65535, 65469, 65469}},
        // The spectrum lifts the value to at least 0.001: black becomes 65.
        {"black, neutral", {0, 0, 0}, -1, 0.5f, {0, 0, 0}, {65, 65, 65}},
        // Hue 120 lies on a sector border and takes the sector above (2).
        {"pure green, neutral", {0, 65535, 0}, -1, 0.5f, {0, 65535, 0}, {0, 65535, 0}},
        {"reddish, red up", {40000, 20000, 20000}, 0, 1.0f, {39999, 14199, 14199}, {33279, 11813, 11813}},
        {"reddish, red down", {40000, 20000, 20000}, 0, 0.0f, {39999, 25800, 25800}, {46720, 30135, 30135}},
        // Full saturation cannot grow.
        {"pure red, red up", {65535, 0, 0}, 0, 1.0f, {65535, 0, 0}, {33551, 0, 0}},
    };
    for (const SpectrumCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = spectrumRecord();
        if (c.slider >= 0)
            p->p[c.slider][0] = c.value;
        expectNear(RunChecked(MP_MT_calcPixelColorPalette, *p, Uniform(3, 2, c.in), 3, 2), c.palette, 1);
        expectNear(RunChecked(MP_MT_calcPixelColorSpectrum, *p, Uniform(3, 2, c.in), 3, 2), c.spectrum, 1);
    }
}

// Each reference pulls on colours near it and hardly at all on colours far away: raising "Gelb" saturates a
// yellow pixel but leaves a blue one (nearly) alone.
TEST(ColourSpectrum, ReferencesActNearTheirColour)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto neutral = spectrumRecord();
    auto yellow = spectrumRecord();
    yellow->p[2][0] = 1.0f;
    const Image yellowPixel = Uniform(2, 2, {50000, 45000, 25000});
    const Image bluePixel = Uniform(2, 2, {10000, 12000, 50000});
    const Rgb y0 = PixelAt(RunChecked(MP_MT_calcPixelColorPalette, *neutral, yellowPixel, 2, 2), 2, 0, 0);
    const Rgb y1 = PixelAt(RunChecked(MP_MT_calcPixelColorPalette, *yellow, yellowPixel, 2, 2), 2, 0, 0);
    EXPECT_LT(y1[2] + 1000, y0[2]);   // blue falls: more saturated
    const Rgb b0 = PixelAt(RunChecked(MP_MT_calcPixelColorPalette, *neutral, bluePixel, 2, 2), 2, 0, 0);
    const Rgb b1 = PixelAt(RunChecked(MP_MT_calcPixelColorPalette, *yellow, bluePixel, 2, 2), 2, 0, 0);
    for (int ch = 0; ch < 3; ++ch) EXPECT_LE(std::abs(int(b1[std::size_t(ch)]) - int(b0[std::size_t(ch)])), 2) << ch;
}

// Progress after passes 0, 4, 8, ...: one thread, height 450 gives 7 passes; passes 0 and 4 end at 64 and 321.
TEST(ColourSpectrum, ProgressEveryFourthPass)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = spectrumRecord();
    p->p[3][0] = 0.8f;
    for (MP_DriverFn driver : {MP_DriverFn(MP_MT_calcPixelColorPalette), MP_DriverFn(MP_MT_calcPixelColorSpectrum)}) {
        MP_FrameSetThreadCount(1);
        MP_DriverProgressContext = {4, 0.0f, 1.0f};
        HDRProgressTestSink sink;
        RunOutOfPlace(driver, *p, Uniform(2, 450, {1000, 30000, 2000}), 2, 450);
        MP_FrameSetThreadCount(0);
        const auto records = sink.records();
        ASSERT_EQ(records.size(), 2);
        EXPECT_NEAR(records[0].message.progress, 64.0f / 450.0f, 1e-6f);
        EXPECT_NEAR(records[1].message.progress, 321.0f / 450.0f, 1e-6f);
    }
}

// The blending worker (combo row 8, geometry row 9), threads and in place on a noisy fixture.
TEST(ColourSpectrum, BlendingWorkerAndConsistency)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 23, h = 17;
    const Image src = Noise(w, h, 21);
    for (MP_DriverFn driver : {MP_DriverFn(MP_MT_calcPixelColorPalette), MP_DriverFn(MP_MT_calcPixelColorSpectrum)}) {
        auto p = spectrumRecord();
        p->p[0][0] = 0.9f;
        p->p[4][0] = 0.2f;
        p->p[7][0] = 0.7f;
        const Image full = RunChecked(driver, *p, src, w, h);
        EXPECT_NE(full, src);

        auto o = std::make_unique<MP_Params>(*p);
        o->p[8][1] = 99.0f;
        const Image blended = RunChecked(driver, *o, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(blended[i], 0.99 * full[i] + 0.01 * src[i], 2.0) << i;

        auto g = std::make_unique<MP_Params>(*p);
        const float geometry[8] = {1.0f, 0.1f, 0.1f, 1.0f, 0.5f, 1.0f, 0.05f, 0.05f};
        for (int i = 0; i < 8; ++i) g->p[9][i] = geometry[i];
        const Image masked = RunChecked(driver, *g, Uniform(w, h, {256, 32768, 1}), w, h);
        EXPECT_EQ(PixelAt(masked, w, w - 1, h - 1), (Rgb{255, 32767, 0}));
        EXPECT_NE(PixelAt(masked, w, 0, 0), PixelAt(masked, w, w - 1, h - 1));
    }
}

// The chain's grey conversion starts with the colour spectrum through the kernel runner, rows 0..7 holding
// one minus the dock's eight sliders: at the neutral 0.5 the runner finds it inactive and leaves the image
// alone (no faint red shift of greys); with a slider moved it runs the driver in place.
TEST(ColourSpectrum, ChainStepThroughTheKernelRunner)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int savedMode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 12, h = 8;
    Image src = Noise(w, h, 4);
    for (std::size_t i = 0; i < 12; ++i) src[i] = 30000;   // a few grey pixels, which the driver would shift
    auto p = spectrumRecord();
    for (int k = 0; k < 8; ++k) p->p[k][0] = 1.0f - 0.5f;
    Image img = src;
    OpenCLManager* cl = OpenCLManager::getInstance();
    ASSERT_EQ(cl->runKernel("MP_calcPixelColorSpectrum", w, h, img.data(), img.data(), 6, 6, p.get(), -1, 0.0f, 1.0f,
                            true, true),
              MP_SUCCESS);
    EXPECT_EQ(img, src);

    p->p[1][0] = 1.0f - 0.8f;   // "Orange" slider at 0.8
    ASSERT_EQ(cl->runKernel("MP_calcPixelColorSpectrum", w, h, img.data(), img.data(), 6, 6, p.get(), -1, 0.0f, 1.0f,
                            true, true),
              MP_SUCCESS);
    EXPECT_NE(img, src);
    EXPECT_EQ(img, RunOutOfPlace(MP_MT_calcPixelColorSpectrum, *p, src, w, h));
    MP_TestRestoreCalcMode(savedMode);
}

TEST(ColourSpectrum, EmptyImagesReturnAtOnce)
{
    EnsureCurvesEngine();
    auto p = spectrumRecord();
    unsigned short px[3] = {4, 5, 6};
    EXPECT_EQ(MP_MT_calcPixelColorPalette(0, 1, px, px, 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(MP_MT_calcPixelColorSpectrum(1, -3, px, px, 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(px[0], 4);
}

}   // namespace
