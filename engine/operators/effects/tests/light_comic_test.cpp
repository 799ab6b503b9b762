// The light drawing and the comic style through their drivers, and the registration of the drawing keys.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "light_comic.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kLight = "MP_calcPixelLightPaint";
constexpr const char* kComic = "MP_calcPixelComicPaint";
constexpr int kCombo = 5, kGeometry = 6;

class LightComic : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

std::unique_ptr<MP_Params> RecordOf(const char* key)
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord(key, &combo, &geometry);
    EXPECT_EQ(combo, kCombo);
    EXPECT_EQ(geometry, kGeometry);
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// The given frame thread counts, in place and out of place: all equal; returns the result.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h, int threads)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "1 thread, in place";
    MP_FrameSetThreadCount(threads);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads";
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads, in place";
    MP_FrameSetThreadCount(0);
    return one;
}

Image LightRun(const MP_Params& p, const Image& src, int w, int h)
{
    return RunThreads(MP_MT_calcPixelLightPaint, p, src, w, h, 4);
}
Image ComicRun(const MP_Params& p, const Image& src, int w, int h)
{
    return RunThreads(MP_MT_calcPixelComicPaint, p, src, w, h, 3);
}

void ExpectEverySample(const Image& out, int value, int tolerance)
{
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], value, tolerance) << "sample " << i;
}

// Pixels outside the additive set keep their exact samples; at least some are outside, and the operator
// changed something inside.
void ExpectOutsideKept(MP_DriverFn driver, MP_Params p, const Image& src, int w, int h)
{
    const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::memcpy(p.p[kGeometry], set, sizeof set);
    const Image out = RunThreads(driver, p, src, w, h, 3);
    ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, &p), MP_SUCCESS);
    int outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (MP_geometryWeightAt(x, y, &p) <= 0.0f) {
                ASSERT_EQ(PixelAt(out, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                ++outside;
            }
    EXPECT_GT(outside, w * h / 2);
    EXPECT_NE(out, src);
}

// Columns of two white and two black pixels: every pixel has an edge beside it.
Image Stripes(int w, int h)
{
    Image img(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short v = (x / 2) % 2 ? 65535 : 0;
            SetPixel(img, w, x, y, {v, v, v});
        }
    return img;
}

}   // namespace

// ---- Registration ---------------------------------------------------------------------------------------

TEST_F(LightComic, DrawingKeysRunTheirDefaultsThroughTheDispatcher)
{
    for (const char* key : {"MP_calcPixelPencilPaint", "MP_calcPixelColorPencilPaint", kLight, kComic}) {
        SCOPED_TRACE(key);
        EXPECT_NE(MP_GetDriver(key), nullptr);
        auto p = EffectsListRecord(key);
        MP_calcKernelBorderWidths(key, p.get(), nullptr);
        const Image src = opkit::SharpScene(64, 48);
        Image out(src.size(), 0);
        Image in = src;
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, 64, 48, in.data(), out.data(), 6, 6, p.get(), -1, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(out, src);
    }
}

// ---- Light drawing ---------------------------------------------------------------------------------------

TEST_F(LightComic, LightOfAFlatImageIsOnlyTheBlendIn)
{
    const Image src = Uniform(40, 30, {12000, 40000, 65535});
    auto p = RecordOf(kLight);
    ExpectEverySample(LightRun(*p, src, 40, 30), 0, 0);
    p->p[4][0] = 1.0f;
    const Image out = LightRun(*p, src, 40, 30);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(src[i])) << i;
}

TEST_F(LightComic, SmoothingSetsTheNumberOfAccumulationPasses)
{
    const struct {
        float smoothing;
        std::vector<float> progress;
    } cases[] = {
        {0.0f, {0.25f, 0.75f, 1.0f}},
        {1.0f, {0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f, 0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 1.0f}},
        {0.223f, {0.25f, 0.25f + 0.5f / 3, 0.25f + 1.0f / 3, 0.75f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smoothing);
        auto p = RecordOf(kLight);
        p->p[3][0] = c.smoothing;
        const std::vector<float> got = EffectsProgress(kLight, *p, 16, 200);
        ASSERT_EQ(got.size(), c.progress.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.progress[i], 1e-6f) << i;
    }
}

// One level per column is a gradient of about 1.5e-4: contrast 0 lets it through, contrast 1 (threshold
// 0.95) does not.
TEST_F(LightComic, ContrastThresholdsTheGradient)
{
    const int w = 48, h = 20;
    const Image ramp = opkit::Ramp(w, h, 40000, 40000 + w - 1);
    for (float contrast : {0.0f, 1.0f}) {
        SCOPED_TRACE(contrast);
        auto p = RecordOf(kLight);
        p->p[1][0] = contrast;
        const Image out = LightRun(*p, ramp, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 1; x < w - 1; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    if (contrast == 0.0f)
                        ASSERT_GT(PixelAt(out, w, x, y)[ch], 0) << x << "," << y;
                    else
                        ASSERT_EQ(PixelAt(out, w, x, y)[ch], 0) << x << "," << y;
                }
    }
}

// Ten passes over edges everywhere add up to more than full scale: the light holds at white instead of
// wrapping around to a dark value. At intensity 0.25 the output follows the light almost one to one.
TEST_F(LightComic, LightSaturatesInsteadOfWrapping)
{
    const int w = 64, h = 32;
    auto p = RecordOf(kLight);
    p->p[0][0] = 0.25f;
    p->p[3][0] = 1.0f;
    const Image out = LightRun(*p, Stripes(w, h), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 4; x < w - 4; ++x)   // the outer columns lose their edge to the repeated border
            if ((x / 2) % 2) ASSERT_EQ(PixelAt(out, w, x, y), (Rgb{65535, 65535, 65535})) << x << "," << y;
}

// Inside a hard set of opacity 0.5 the geometry weight fades the light in and then mixes again, so a
// quarter of the change reaches the picture.
TEST_F(LightComic, LightGeometryActsTwice)
{
    const int w = 64, h = 48;
    const Image src = opkit::SharpScene(w, h);
    auto p = RecordOf(kLight);
    p->p[4][0] = 0.3f;
    const Image full = LightRun(*p, src, w, h);
    const float set[8] = {1.0f, 0.3f, 0.3f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f};
    std::memcpy(p->p[kGeometry], set, sizeof set);
    const Image half = LightRun(*p, src, w, h);
    auto q = *p;
    ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, &q), MP_SUCCESS);
    ASSERT_FLOAT_EQ(MP_geometryWeightAt(w / 2, h / 2, &q), 0.5f);
    int checked = 0;
    for (int y = h / 2 - 3; y <= h / 2 + 3; ++y)
        for (int x = w / 2 - 3; x <= w / 2 + 3; ++x) {
            if (MP_geometryWeightAt(x, y, &q) != 0.5f) continue;
            for (int ch = 0; ch < 3; ++ch) {
                const float s = PixelAt(src, w, x, y)[ch], f = PixelAt(full, w, x, y)[ch];
                EXPECT_NEAR(PixelAt(half, w, x, y)[ch], s + 0.25f * (f - s), 1.0f) << x << "," << y;
            }
            ++checked;
        }
    EXPECT_GT(checked, 0);
    ExpectOutsideKept(MP_MT_calcPixelLightPaint, *RecordOf(kLight), src, w, h);
}

TEST_F(LightComic, LightRefusedMemoryLeavesTheDestinationUntouched)
{
    const int w = 32, h = 24;
    const Image src = opkit::SharpScene(w, h);
    auto p = RecordOf(kLight);
    p->p[3][0] = 0.5f;   // with blurs between the passes
    // Allocations of a run without a blur: the light, the edges and whatever the preparation takes.
    auto noBlur = *p;
    noBlur.p[3][0] = 0.0f;
    MP_TestResetAllocationCount();
    {
        Image in = src, out(src.size());
        ASSERT_EQ(MP_MT_calcPixelLightPaint(w, h, in.data(), out.data(), 6, 6, &noBlur), MP_SUCCESS);
    }
    const int beforeBlur = int(MP_TestAllocationCount());
    ASSERT_GE(beforeBlur, 2);
    const struct {
        const char* name;
        int succeedFirst;
    } cases[] = {{"light", 0}, {"edges", 1}, {"blur", beforeBlur}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_TestFailAllocations(1, c.succeedFirst);
        EXPECT_EQ(MP_MT_calcPixelLightPaint(w, h, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0);
        EXPECT_TRUE(dst.untouched());
        EXPECT_EQ(in, src);
    }
}

TEST_F(LightComic, CancelledLightLeavesTheDestinationUntouched)
{
    const Image src = opkit::SharpScene(32, 24);
    opkit::Sentinel dst(src.size());
    Image in = src;
    MP_UI_SetAbort(1);
    EXPECT_EQ(MP_MT_calcPixelLightPaint(32, 24, in.data(), dst.data(), 6, 6, RecordOf(kLight).get()), MP_SUCCESS);
    EXPECT_EQ(MP_MT_calcPixelComicPaint(32, 24, in.data(), dst.data(), 6, 6, RecordOf(kComic).get()), MP_SUCCESS);
    MP_UI_SetAbort(0);
    EXPECT_TRUE(dst.untouched());
}

// ---- Comic style -----------------------------------------------------------------------------------------

TEST_F(LightComic, ComicOfFlatGreys)
{
    const struct {
        unsigned short grey;
        int expected, tolerance;
    } cases[] = {
        {32768, 45294, 2},   // solarized mean 0.64993, log 0.72240, posterize factor 0.95674
        {3277, 119, 1},      // below one step: the factor is 0.001 / l0
        {0, 0, 0},           // no solarizing, factor 1, mean 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grey);
        ExpectEverySample(ComicRun(*RecordOf(kComic), Uniform(40, 30, {c.grey, c.grey, c.grey}), 40, 30),
                          c.expected, c.tolerance);
    }
}

TEST_F(LightComic, ComicRadius)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float slider, psf, ukm;
        int radius;
    } cases[] = {
        {0.5f, 1.0f, 0.5f, 12}, {0.0f, 1.0f, 0.5f, 1}, {1.0f, 1.0f, 1.0f, 50},
        {1.0f, 100.0f, 2.0f, 500}, {nan, 1.0f, 1.0f, 1}, {1.0f, std::numeric_limits<float>::infinity(), 1.0f, 1},
    };
    for (const auto& c : cases) {
        auto p = opkit::Record(kCombo);
        p->p[0][0] = c.slider;
        p->previewscalingfactor = c.psf;
        p->unit_kernel_multiplier = c.ukm;
        EXPECT_EQ(MP_ComicPaintRadius(p.get()), c.radius) << c.slider << " " << c.psf << " " << c.ukm;
    }
}

// With the radius slider at 0 the window is the four corners of the 3 x 3 block around the pixel (rows and
// columns -1 and 1 on the step-2 grid): a red pixel there tints the mean, one anywhere else is not seen.
TEST_F(LightComic, ComicRadiusZeroSamplesTheNearNeighbours)
{
    const int w = 9, h = 9;
    auto p = RecordOf(kComic);
    p->p[0][0] = 0.0f;
    MP_calcKernelBorderWidths(kComic, p.get(), nullptr);
    const Image flat = ComicRun(*p, Uniform(w, h, {40000, 40000, 40000}), w, h);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            if (dx == 0 && dy == 0) continue;
            Image src = Uniform(w, h, {40000, 40000, 40000});
            SetPixel(src, w, 4 + dx, 4 + dy, {60000, 0, 0});
            const Image out = ComicRun(*p, src, w, h);
            const bool corner = (dx == 1 || dx == -1) && (dy == 1 || dy == -1);
            EXPECT_EQ(PixelAt(out, w, 4, 4) != PixelAt(flat, w, 4, 4), corner) << dx << "," << dy;
        }
}

TEST_F(LightComic, ComicDrawsInkAlongALine)
{
    const int w = 48, h = 40;
    Image src = Uniform(w, h, {65535, 65535, 65535});
    for (int x = 0; x < w; ++x) SetPixel(src, w, x, 20, {0, 0, 0});
    auto p = RecordOf(kComic);
    const Image dark = ComicRun(*p, src, w, h);
    p->p[4][2] = 1.0f;
    p->p[4][3] = 0.0f;
    p->p[4][4] = 0.0f;
    const Image red = ComicRun(*p, src, w, h);
    for (int x = 0; x < w; ++x) {
        const Rgb d = PixelAt(dark, w, x, 20), r = PixelAt(red, w, x, 20);
        for (int ch = 0; ch < 3; ++ch) EXPECT_LT(d[ch], 2000) << x;
        EXPECT_GT(r[0], 60000) << x;
        EXPECT_LT(r[1], 1000) << x;
        EXPECT_LT(r[2], 1000) << x;
        // Away from the line the paper is light and free of ink.
        const Rgb paper = PixelAt(red, w, x, 4);
        EXPECT_GT(paper[1], 40000) << x;
        EXPECT_EQ(paper[0], paper[1]) << x;
    }
}

TEST_F(LightComic, ComicKeepsPixelsOutsideTheGeometry)
{
    ExpectOutsideKept(MP_MT_calcPixelComicPaint, *RecordOf(kComic), opkit::SharpScene(60, 40), 60, 40);
}

TEST_F(LightComic, ComicIsTheSameWithAnyThreadCountAndBlend)
{
    const Image src = opkit::SharpScene(70, 150);
    for (int panorama : {0, 1})
        for (float opacity : {100.0f, 60.0f}) {
            SCOPED_TRACE(std::to_string(panorama) + " " + std::to_string(opacity));
            MP_UI_SetPanoramaMode(panorama);
            auto p = RecordOf(kComic);
            p->p[kCombo][1] = opacity;
            const Image out = ComicRun(*p, src, 70, 150);
            EXPECT_NE(out, src);
        }
}

TEST_F(LightComic, ComicRefusedMemoryLeavesTheDestinationUntouched)
{
    const int w = 32, h = 24;
    const Image src = opkit::SharpScene(w, h);
    auto p = RecordOf(kComic);
    for (int succeedFirst : {0, 1}) {   // the scratch output, then the luminance image
        SCOPED_TRACE(succeedFirst);
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, succeedFirst);
        EXPECT_EQ(MP_MT_calcPixelComicPaint(w, h, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0);
        EXPECT_TRUE(dst.untouched());
    }
    // The panorama wrap table: the allocation after both images. Without panorama it is not asked for.
    for (int panorama : {1, 0}) {
        SCOPED_TRACE(panorama ? "panorama" : "no panorama");
        MP_UI_SetPanoramaMode(panorama);
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 2);
        const int result = MP_MT_calcPixelComicPaint(w, h, in.data(), dst.data(), 6, 6, p.get());
        MP_TestFailAllocations(0);
        EXPECT_EQ(result, panorama ? MP_OUTOFMEMORY : MP_SUCCESS);
        EXPECT_EQ(dst.untouched(), panorama != 0);
    }
}
