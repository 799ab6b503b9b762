// Bokeh blur and light bokeh: the reduce-and-enlarge path against the resampling services, the aperture's
// shape and size, the saturation mix, the geometry as a depth map, and the failures that leave dst alone.

#include "bokeh.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"
#include "sampling.h"
#include "shape_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using shapes::Shape;
using shapes::Texture;

constexpr int kBlurSlot = 68;
constexpr int kLightSlot = 660;

// The list's defaults: "Typ" 0, "Unschärfe" 0.5, "Winkel" 0.5, "Leuchten" 0.25 (light: 0.625), "Sättigung"
// 0.5, "Präzision" 0.5; combo at method 0, opacity 100.
std::unique_ptr<MP_Params> bokehRecord(bool light = false)
{
    auto p = CurvesRecord(6);
    p->p[0][0] = 0.0f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = light ? 0.625f : 0.25f;
    p->p[4][0] = 0.5f;
    p->p[5][0] = 0.5f;
    return p;
}

// The reduce-and-enlarge the bokeh does without an aperture, from the resampling services: the source
// reduced to sW x sH, every reduced sample through the round trip, then sampled bilinearly at
// (x sW / w, y sH / h) and saturation-mixed with a.
std::vector<MP_Color3f> reducedAndEnlarged(const Image& src, int w, int h, int sW, int sH, float a)
{
    Image reduced(std::size_t(sW) * std::size_t(sH) * 3);
    EXPECT_EQ(MP_MT_ScaleRGB48(float(sW), float(sH), float(sW), float(w), float(h), 0.0f, 0.0f, float(w), float(h),
                               src.data(), reduced.data()),
              MP_SUCCESS);
    for (unsigned short& v : reduced) v = opkit::storeOf(v);
    std::vector<MP_Color3f> out;
    const float rx = float(sW) / float(w);
    for (int y = 0; y < h; ++y) {
        const float ry = float(y) * float(sH) / float(h);
        for (int x = 0; x < w; ++x) {
            const MP_Color3f s = MP_tex2D16intBilinear(float(x) * rx, ry, sW, sH, reduced.data());
            const float mean = (s.r + s.g + s.b) * 0.3333f;
            out.push_back({s.r * (1.0f - a) + a * mean, s.g * (1.0f - a) + a * mean, s.b * (1.0f - a) + a * mean});
        }
    }
    return out;
}

int maxLevelDifference(const Image& a, const Image& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

Image store(const std::vector<MP_Color3f>& colours)
{
    Image out;
    for (const MP_Color3f& c : colours) {
        out.push_back(MP_FloatToUShort(c.r));
        out.push_back(MP_FloatToUShort(c.g));
        out.push_back(MP_FloatToUShort(c.b));
    }
    return out;
}

// Black image with a bright 4 x 4 block centred at (cx, cy): one pixel could fall between the windows of
// the reduction.
Image brightSpot(int w, int h, int cx, int cy)
{
    Image img(std::size_t(w) * std::size_t(h) * 3, 0);
    for (int y = cy - 2; y < cy + 2; ++y)
        for (int x = cx - 2; x < cx + 2; ++x)
            opkit::SetPixel(img, w, x, y, {65535, 65535, 65535});
    return img;
}

struct Box {
    int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max(), x1 = -1, y1 = -1;
    int lit = 0;   // pixels above black inside
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Box litBox(const Image& img, int w, int h)
{
    Box b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (PixelAt(img, w, x, y)[1] > 0) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.lit;
            }
    return b;
}

// One geometry set that covers the whole image at the given opacity.
void everywhere(MP_Params& p, float opacity)
{
    const float set[8] = {1.0f, 10.0f, 10.0f, 1.0f, 1.0f, opacity, 0.5f, 0.5f};
    std::copy(set, set + 8, p.p[7]);
}

class Bokeh : public ::testing::Test {
protected:
    void SetUp() override { EnsureCurvesEngine(); }
    void TearDown() override { MP_ClearBuffer(); }
    CurvesSettingsGuard guard;
};

TEST_F(Bokeh, NoBlurIsTheReducedAndEnlargedSourceSaturationMixed)
{
    struct Case {
        const char* what;
        float precision, saturation;
        int sW, sH;   // 100 x 60 reduced by 0.3, 0.4, 0.5
        float a;
    };
    const Case cases[] = {
        {"Präzision 0", 0.0f, 0.5f, 30, 18, 0.0f},
        {"Präzision 0.5", 0.5f, 0.5f, 40, 24, 0.0f},
        {"Präzision 1", 1.0f, 0.5f, 50, 30, 0.0f},
        {"Sättigung 0: grey", 0.5f, 0.0f, 40, 24, 1.0f},
        {"Sättigung 1: doubled distance from the mean", 0.5f, 1.0f, 40, 24, -1.0f},
    };
    const int w = 100, h = 60;
    Texture disc(kBlurSlot, Shape::Disc, 64, 64);
    const Image src = Noise(w, h, 1204);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = bokehRecord();
        p->p[1][0] = 0.0f;
        p->p[4][0] = c.saturation;
        p->p[5][0] = c.precision;
        const Image out = RunChecked(MP_MT_calcPixelBokehBlur, *p, src, w, h);
        EXPECT_EQ(out, store(reducedAndEnlarged(src, w, h, c.sW, c.sH, c.a)));
    }
}

TEST_F(Bokeh, GreyAtSaturationZeroWithTheAperture)
{
    Texture disc(kBlurSlot, Shape::Disc, 64, 64);
    const int w = 48, h = 40;
    auto p = bokehRecord();
    p->p[4][0] = 0.0f;
    const Image out = RunChecked(MP_MT_calcPixelBokehBlur, *p, Noise(w, h, 77), w, h);
    for (std::size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], out[i + 1]) << "pixel " << i / 3;
        ASSERT_EQ(out[i], out[i + 2]) << "pixel " << i / 3;
    }
}

// The aperture is a weighted mean: a uniform image stays itself within two levels (the reduced result and
// the final store each truncate: 30000 comes back as 29998 even without an aperture), whatever the shape
// and size; a texture too dim to span any mask row leaves the reduced image as it was.
TEST_F(Bokeh, UniformImagesAndDimTextures)
{
    struct Case {
        const char* what;
        Shape shape;
        int tw, th;
        float blur;
    };
    const Case cases[] = {
        {"disc, Unschärfe 0.25", Shape::Disc, 64, 64, 0.25f},
        {"disc, Unschärfe 1", Shape::Disc, 64, 64, 1.0f},
        {"square, Unschärfe 0.6", Shape::Square, 64, 64, 0.6f},
        {"full, Unschärfe 1", Shape::Full, 64, 64, 1.0f},
        {"wider than a byte can index", Shape::Disc, 300, 24, 0.2f},
        {"taller than wide", Shape::Square, 12, 40, 1.0f},
    };
    const int w = 57, h = 43;
    const Image uniform = Uniform(w, h, {30000, 12345, 50001});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture tex(kBlurSlot, c.shape, c.tw, c.th);
        auto p = bokehRecord();
        p->p[1][0] = c.blur;
        EXPECT_LE(maxLevelDifference(RunChecked(MP_MT_calcPixelBokehBlur, *p, uniform, w, h), uniform), 2);
    }

    const Image src = Noise(w, h, 9);
    auto p = bokehRecord();
    p->p[1][0] = 0.0f;
    Image sharp;
    {
        Texture tex(kBlurSlot, Shape::Disc, 64, 64);
        sharp = RunOutOfPlace(MP_MT_calcPixelBokehBlur, *p, src, w, h);
    }
    Texture dim(kBlurSlot, Shape::Dim, 64, 64);
    p->p[1][0] = 1.0f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelBokehBlur, *p, src, w, h), sharp);
}

// A bright spot on black at "Unschärfe" 1 takes the aperture's shape: black pixels weigh nothing, so every
// reduced pixel whose aperture reaches the spot takes its colour.
TEST_F(Bokeh, BrightSpotTakesTheApertureShape)
{
    const int w = 240, h = 240;
    const Image src = brightSpot(w, h, 120, 120);
    auto p = bokehRecord();
    p->p[1][0] = 1.0f;
    p->p[5][0] = 0.0f;      // 72 x 72 reduced, aperture 1.5 x 32 = 48 reduced pixels
    p->p[2][0] = 0.4834f;   // no turn beyond the slight swirl
    {
        Texture disc(kBlurSlot, Shape::Disc, 32, 32);
        const Box b = litBox(RunOutOfPlace(MP_MT_calcPixelBokehBlur, *p, src, w, h), w, h);
        // Round within 8 %: a mask row's span ends before its last column (the 15-bit narrowing), which costs
        // the width about two of the 72 reduced columns against the height.
        EXPECT_LE(std::abs(b.width() - b.height()), 0.08 * b.height()) << b.width() << " x " << b.height();
        EXPECT_GT(b.width(), 120);   // 0.9 of 48 reduced pixels of 3.3 full ones
        EXPECT_LT(b.width(), 170);
        // A disc covers pi / 4 of its box, not the whole.
        EXPECT_LT(double(b.lit) / (double(b.width()) * b.height()), 0.85);
    }
    Texture square(kBlurSlot, Shape::Square, 32, 32);
    const Box b = litBox(RunOutOfPlace(MP_MT_calcPixelBokehBlur, *p, src, w, h), w, h);
    ASSERT_GT(b.lit, 0);
    EXPECT_GE(double(b.lit) / (double(b.width()) * b.height()), 0.9) << b.width() << " x " << b.height();
}

// A geometry opacity of 0.5 everywhere: the final pass gives 0.75 c' + 0.25 e (the opacity enters before and
// after the layer method), and the aperture shrinks to a quarter (K from g^2 = 0.25).
TEST_F(Bokeh, GeometryOpacityActsTwiceAndShrinksTheAperture)
{
    {
        auto probe = bokehRecord();
        everywhere(*probe, 0.5f);
        ASSERT_EQ(MP_calcGeometrySets(100, 60, 7, probe.get()), MP_SUCCESS);
        ASSERT_FLOAT_EQ(MP_calcGeometryMethodOpacity(50, 30, 100, 60, 7, probe.get()), 0.5f);
    }
    Texture disc(kBlurSlot, Shape::Disc, 64, 64);
    const int w = 100, h = 60;
    const Image src = Noise(w, h, 5150);
    auto p = bokehRecord();
    p->p[1][0] = 0.0f;
    everywhere(*p, 0.5f);
    float row7[MP_MAX_PARAMETERSETS];
    std::copy(p->p[7], p->p[7] + MP_MAX_PARAMETERSETS, row7);
    const Image out = RunChecked(MP_MT_calcPixelBokehBlur, *p, src, w, h);
    const std::vector<MP_Color3f> e = reducedAndEnlarged(src, w, h, 40, 24, 0.0f);
    Image expected;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const float ch[3] = {e[i].r, e[i].g, e[i].b};
        for (int c = 0; c < 3; ++c)
            expected.push_back(MP_FloatToUShort(0.75f * MP_UShortToFloat(src[i * 3 + std::size_t(c)]) + 0.25f * ch[c]));
    }
    EXPECT_LE(maxLevelDifference(out, expected), 1);

    // The record's geometry row is as the caller stored it once the run is over.
    auto q = std::make_unique<MP_Params>(*p);
    Image scratch = src;
    ASSERT_EQ(MP_MT_calcPixelBokehBlur(w, h, scratch.data(), scratch.data(), 6, 6, q.get()), MP_SUCCESS);
    EXPECT_TRUE(std::equal(row7, row7 + MP_MAX_PARAMETERSETS, q->p[7]));

    // The aperture of a bright spot: a quarter of its width at opacity 0.5.
    Texture small(kBlurSlot, Shape::Disc, 32, 32);
    const int sw = 240, sh = 240;
    const Image spot = brightSpot(sw, sh, 120, 120);
    auto full = bokehRecord();
    full->p[1][0] = 1.0f;
    full->p[5][0] = 0.0f;
    auto half = std::make_unique<MP_Params>(*full);
    everywhere(*half, 0.5f);
    const Box wide = litBox(RunOutOfPlace(MP_MT_calcPixelBokehBlur, *full, spot, sw, sh), sw, sh);
    const Box narrow = litBox(RunOutOfPlace(MP_MT_calcPixelBokehBlur, *half, spot, sw, sh), sw, sh);
    EXPECT_NEAR(double(narrow.width()), double(wide.width()) / 4.0, 6.0);
}

TEST_F(Bokeh, LightWithoutGlowIsTheRoundTrip)
{
    Texture disc(kLightSlot, Shape::Disc, 64, 64);
    const int w = 45, h = 31;
    const Image src = Noise(w, h, 31);
    auto p = bokehRecord(true);
    p->p[3][0] = 0.0f;
    const Image out = RunChecked(MP_MT_calcPixelBokehLight, *p, src, w, h);
    Image expected = src;
    for (unsigned short& v : expected) v = opkit::storeOf(v);
    EXPECT_EQ(out, expected);

    // With its glow the image changes, and the blending passes (chosen by a method number that names no
    // method) agree with the plain ones: within 2 levels, since the blending convolution writes normalised
    // values and the blending final pass indexes its tables by the normalised source.
    p->p[3][0] = 0.625f;
    const Image lit = RunChecked(MP_MT_calcPixelBokehLight, *p, src, w, h);
    EXPECT_NE(lit, expected);
    auto blended = std::make_unique<MP_Params>(*p);
    blended->p[6][0] = 49.0f;
    EXPECT_LE(maxLevelDifference(RunOutOfPlace(MP_MT_calcPixelBokehLight, *blended, src, w, h), lit), 2);
}

// The slot from "Typ": 68 + trunc(31 v + 0.05) and 660 + trunc(17 v + 0.05), v clamped to 0..1 where it is
// read, so a preset's value cannot reach another operator's textures.
TEST_F(Bokeh, TextureSlotFromTheTypeRow)
{
    struct Case {
        const char* what;
        bool light;
        float type;
        int filled;
        int result;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"0 reads slot 68", false, 0.0f, 68, MP_SUCCESS},
        {"1 reads slot 99", false, 1.0f, 99, MP_SUCCESS},
        {"0.5 reads slot 83", false, 0.5f, 83, MP_SUCCESS},
        {"0.99 reads slot 98, not 99", false, 0.99f, 99, MP_OUTOFMEMORY},
        {"5 is clamped to slot 99", false, 5.0f, 99, MP_SUCCESS},
        {"-3 is clamped to slot 68", false, -3.0f, 68, MP_SUCCESS},
        {"NaN reads slot 68", false, nan, 68, MP_SUCCESS},
        {"light 0 reads slot 660", true, 0.0f, 660, MP_SUCCESS},
        {"light 1 reads slot 677", true, 1.0f, 677, MP_SUCCESS},
        {"light 40 is clamped to slot 677", true, 40.0f, 677, MP_SUCCESS},
        {"light 0.5 reads slot 668", true, 0.5f, 668, MP_SUCCESS},
    };
    const int w = 20, h = 16;
    const Image src = Noise(w, h, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture tex(c.filled, Shape::Disc, 16, 16);
        auto p = bokehRecord(c.light);
        p->p[0][0] = c.type;
        int result = 0;
        const Image out =
            RunOutOfPlace(c.light ? MP_MT_calcPixelBokehLight : MP_MT_calcPixelBokehBlur, *p, src, w, h, &result);
        EXPECT_EQ(result, c.result);
        if (result != MP_SUCCESS) {
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }
    }
}

// Every failure before the passes returns -1 and leaves dst as it was; an allocation that fails anywhere in
// the run is either reported so or has no effect on the result.
TEST_F(Bokeh, FailuresLeaveDstUntouched)
{
    const int w = 30, h = 22;
    const Image src = Noise(w, h, 3);
    const Image untouched(src.size(), 0x5A5A);
    struct Case {
        const char* what;
        int bytesPerPixel;   // 0: empty slot
    };
    const Case cases[] = {{"empty slot", 0}, {"one byte per texel", 1}, {"RGB24", 3}, {"RGBA64", 8}};
    for (bool light : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (light ? "light, " : "blur, ") << c.what);
            std::unique_ptr<Texture> tex;
            if (c.bytesPerPixel > 0)
                tex = std::make_unique<Texture>(light ? kLightSlot : kBlurSlot, Shape::Disc, 16, 16, c.bytesPerPixel);
            int result = 0;
            const Image out =
                RunOutOfPlace(light ? MP_MT_calcPixelBokehLight : MP_MT_calcPixelBokehBlur, *bokehRecord(light), src, w,
                              h, &result);
            EXPECT_EQ(result, MP_OUTOFMEMORY);
            EXPECT_EQ(out, untouched);
        }
    }

    Texture disc(kBlurSlot, Shape::Disc, 16, 16);
    const Image normal = RunOutOfPlace(MP_MT_calcPixelBokehBlur, *bokehRecord(), src, w, h);
    int failures = 0;
    bool succeeded = false;
    for (int first = 0; first < 40 && !succeeded; ++first) {
        SCOPED_TRACE(testing::Message() << "allocation " << first << " fails");
        MP_ClearBuffer();   // the scratch block is grow-only: make the run ask for it
        MP_TestResetAllocationCount();
        MP_TestFailAllocations(1, first);
        int result = 0;
        const Image out = RunOutOfPlace(MP_MT_calcPixelBokehBlur, *bokehRecord(), src, w, h, &result);
        MP_TestFailAllocations(0, 0);
        if (result == MP_SUCCESS) {
            EXPECT_EQ(out, normal);
            succeeded = MP_TestAllocationCount() <= first;   // no allocation of the run failed
            continue;
        }
        ++failures;
        EXPECT_EQ(result, MP_OUTOFMEMORY);
        EXPECT_EQ(out, untouched);
    }
    EXPECT_TRUE(succeeded);
    EXPECT_GE(failures, 8) << "the turned texture, mask, spans, reduced images, scratch and the turn's buffer";
}

TEST_F(Bokeh, HostileRecordsGiveDefinedResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float value;      // into rows 0..5
        float preview;    // previewscalingfactor
    };
    const Case cases[] = {{"NaN everywhere", nan, 1.0f},        {"huge rows", 1.0e30f, 1.0f},
                          {"negative rows", -1.0e30f, 1.0f},   {"infinite preview scale", 0.5f, inf},
                          {"NaN preview scale", 0.5f, nan},    {"huge preview scale", 1.0f, 1.0e30f}};
    Texture disc(kBlurSlot, Shape::Disc, 16, 16);
    Texture light(kLightSlot, Shape::Disc, 16, 16);
    const int w = 23, h = 17;
    const Image uniform = Uniform(w, h, {20000, 40000, 60000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool isLight : {false, true}) {
            auto p = bokehRecord(isLight);
            for (int row = 1; row < 6; ++row) p->p[row][0] = c.value;   // "Typ": see the slot test
            p->previewscalingfactor = c.preview;
            const MP_DriverFn driver = isLight ? MP_MT_calcPixelBokehLight : MP_MT_calcPixelBokehBlur;
            const Image out = RunChecked(driver, *p, uniform, w, h);
            // Where the rows stay at their neutral 0.5 (no saturation mix) the blur keeps a uniform image.
            if (!isLight && c.value == 0.5f) {
                EXPECT_LE(maxLevelDifference(out, uniform), 2);
            }
        }
    }
}

// Progress after every convolution pass (end / sH) and every final pass (end / height), on the dispatcher's
// span; 1 thread: 200 rows give 3 final passes, the 80 reduced rows one.
TEST_F(Bokeh, ProgressAfterEveryPass)
{
    Texture disc(kBlurSlot, Shape::Disc, 16, 16);
    MP_FrameSetThreadCount(1);
    const int w = 30, h = 200;
    Image src = Noise(w, h, 8), dst(src.size());
    auto p = bokehRecord();
    HDRProgressTestSink sink;
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelBokehBlur", w, h, src.data(), dst.data(), 6, 6, p.get(), 4, 0.5f, 0.25f),
              MP_SUCCESS);
    std::vector<float> progress;
    for (const auto& r : sink.records())
        if (r.call == HDRProgressTestSink::UpdateProgressCall) progress.push_back(r.message.progress);
    const float expected[] = {1.0f, 66.0f / 200.0f, 133.0f / 200.0f, 1.0f};
    ASSERT_EQ(progress.size(), std::size(expected));
    for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], 0.5f + 0.25f * expected[i]) << i;
}

}   // namespace
