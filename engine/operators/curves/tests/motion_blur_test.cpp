// Blurs along a drawn line and the motion sharpening: the path's length and step seen through an impulse,
// the glow on stripes, the axis blurs against the box blur, the mask, panorama wrapping and bad records.

#include "motion_blur.h"

#include "blur_family.h"
#include "curves_test_support.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

struct Line {
    float x1, y1, x2, y2;
};

std::unique_ptr<MP_Params> lineRecord(float glow, Line line, float mask = 1.0f)
{
    auto p = CurvesRecord(3);
    p->p[0][0] = glow;
    p->p[1][0] = line.x1;
    p->p[1][1] = line.y1;
    p->p[1][2] = line.x2;
    p->p[1][3] = line.y2;
    SetFlatCurve(*p, 2, mask);
    return p;
}

Image roundTrip(Image img)
{
    for (unsigned short& v : img) v = opkit::storeOf(v);
    return img;
}

class LineBlurs : public ::testing::Test {
protected:
    void SetUp() override { EnsureCurvesEngine(); }
    void TearDown() override { MP_ClearBuffer(); }
    CurvesSettingsGuard guard;
};

// One bright pixel on black: every pixel whose path meets it once gets 65535 x step / len, so the smallest
// lit value shows the path's length and step.
TEST_F(LineBlurs, PathLengthAndStepThroughAnImpulse)
{
    struct Case {
        const char* what;
        int width, height;
        Line line;
        float preview;
        unsigned short once;   // 65535 x step / len, truncated
    };
    const Case cases[] = {
        // The default line's extent on 1000 x 800 (dX 200, dY -80): len 53, step 1.
        {"default extent: len 53", 250, 200, {0.1f, 0.7f, 0.9f, 0.3f}, 1.0f, 1236},
        {"preview scale 0.5 keeps len 53", 250, 200, {0.1f, 0.7f, 0.9f, 0.3f}, 0.5f, 1236},
        {"preview scale 0.05: len limited to 25", 250, 200, {0.1f, 0.7f, 0.9f, 0.3f}, 0.05f, 2621},
        // dX 6000: len 1500 gives step trunc(500^0.125) = 2 before the limit to 500.
        {"a line of 6000 pixels: step 2 of 500", 300, 9, {-10.0f, 0.5f, 10.0f, 0.5f}, 1.0f, 262},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image src(std::size_t(c.width) * std::size_t(c.height) * 3, 0);
        const std::size_t centre = (std::size_t(c.height / 2) * std::size_t(c.width) + std::size_t(c.width / 2)) * 3;
        src[centre] = src[centre + 1] = src[centre + 2] = 65535;
        auto p = lineRecord(0.0f, c.line);
        p->previewscalingfactor = c.preview;
        const Image out = RunOutOfPlace(MP_MT_calcPixelDirBlur, *p, src, c.width, c.height);
        unsigned short least = 65535;
        for (unsigned short v : out)
            if (v > 0) least = std::min(least, v);
        EXPECT_EQ(least, c.once);
    }
}

// 64 x 8 one-pixel stripes, the line (0.25, 0.5)-(0.75, 0.5): dX 32, len 8, samples x - 4 .. x + 3, so the
// path average is 0.5 everywhere inside.
TEST_F(LineBlurs, StripesAverageAndGlow)
{
    struct Case {
        float glow;
        unsigned short dark, bright;
    };
    const Case cases[] = {{0.0f, 32767, 32767}, {0.8f, 15820, 52886}};
    const int w = 64, h = 8;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opkit::SetPixel(src, w, x, y, x % 2 ? Rgb{65535, 65535, 65535} : Rgb{0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glow);
        const auto p = lineRecord(c.glow, {0.25f, 0.5f, 0.75f, 0.5f});
        const Image out = RunChecked(MP_MT_calcPixelDirBlur, *p, src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 4; x < w - 4; ++x) {
                const unsigned short want = x % 2 ? c.bright : c.dark;
                ASSERT_EQ(PixelAt(out, w, x, y), (Rgb{want, want, want})) << x << ", " << y;
            }
    }
}

// A line of no length samples the pixel itself once: DirBlur keeps its glow, DirSharpen changes nothing.
TEST_F(LineBlurs, ZeroLengthLine)
{
    struct Case {
        const char* what;
        MP_DriverFn driver;
        float glow;
        unsigned short in, out;
    };
    const Case cases[] = {
        {"DirBlur glow 0.8, 32768", MP_MT_calcPixelDirBlur, 0.8f, 32768, 25087},
        {"DirBlur glow 0.8, 60000", MP_MT_calcPixelDirBlur, 0.8f, 60000, 64428},
        {"DirBlur glow 0, 32768", MP_MT_calcPixelDirBlur, 0.0f, 32768, 32767},
        {"DirSharpen strength 1, 32768", MP_MT_calcPixelDirSharpen, 1.0f, 32768, 32767},
        {"DirSharpen strength 0.5, 1000", MP_MT_calcPixelDirSharpen, 0.5f, 1000, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = lineRecord(c.glow, {0.5f, 0.5f, 0.5f, 0.5f});
        const Image out = RunChecked(c.driver, *p, Uniform(9, 7, {c.in, c.in, c.in}), 9, 7);
        EXPECT_EQ(out, Uniform(9, 7, {c.out, c.out, c.out}));
    }
}

// Without glow and with a flat mask the axis blurs are the box blur of the source through the round trip,
// radius trunc(|extent| / 8) (the vertical box blur limits it to width - 1).
TEST_F(LineBlurs, AxisBlursAreTheBoxBlur)
{
    struct Case {
        const char* what;
        bool horizontal;
        int width, height;
        Line line;
        int radius;   // 0: the source itself
    };
    const Case cases[] = {
        {"default line, 100 wide: r 2", true, 100, 6, {0.4f, 0.5f, 0.6f, 0.5f}, 2},
        {"default line, 1000 wide: r 25", true, 1000, 3, {0.4f, 0.5f, 0.6f, 0.5f}, 25},
        {"drawn right to left", true, 100, 6, {0.6f, 0.5f, 0.4f, 0.5f}, 2},
        {"shorter than 8 pixels: r 0", true, 70, 5, {0.4f, 0.5f, 0.5f, 0.5f}, 0},
        {"vertical default line, 50 high: r 1", false, 20, 50, {0.5f, 0.4f, 0.5f, 0.6f}, 1},
        {"vertical r 20 on 8 columns uses 7", false, 8, 200, {0.5f, 0.1f, 0.5f, 0.9f}, 7},
        {"vertical reads only y: x extent ignored", false, 20, 50, {0.0f, 0.4f, 1.0f, 0.6f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image src = Noise(c.width, c.height, 4242);
        Image blurred = src;
        if (c.radius > 0) {
            const int rc = c.horizontal
                               ? MP_MT_BoxBlurHorizontal(c.radius, c.width, c.height, src.data(), blurred.data(), 6, 6)
                               : MP_MT_BoxBlurVertical(c.radius, c.width, c.height, src.data(), blurred.data(), 6, 6);
            ASSERT_EQ(rc, MP_SUCCESS);
        }
        const Image out = RunChecked(c.horizontal ? MP_MT_calcPixelHorBlur : MP_MT_calcPixelVerBlur,
                                     *lineRecord(0.0f, c.line), src, c.width, c.height);
        EXPECT_EQ(out, roundTrip(blurred));
    }
}

// A mask at 0 everywhere returns the source through the round trip, whatever the glow and the line.
TEST_F(LineBlurs, ZeroMaskReturnsTheSource)
{
    const MP_DriverFn drivers[] = {MP_MT_calcPixelDirBlur, MP_MT_calcPixelHorBlur, MP_MT_calcPixelVerBlur,
                                   MP_MT_calcPixelDirSharpen};
    const int w = 41, h = 29;
    const Image src = Noise(w, h, 12);
    for (MP_DriverFn driver : drivers) {
        const Image out = RunChecked(driver, *lineRecord(0.8f, {0.1f, 0.9f, 0.9f, 0.2f}, 0.0f), src, w, h);
        EXPECT_EQ(out, roundTrip(src));
    }
}

// Luminance weights from a record need not sum to 1: a luminance above 1 reads the top of the mask curve
// rather than wrapping to its dark end (the curve rises from 0 at black to 1 from 0.2 on).
TEST_F(LineBlurs, LuminanceAboveOneReadsTheTopOfTheMask)
{
    const int w = 100, h = 4;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short v = x % 2 ? 65535 : 60000;
            opkit::SetPixel(src, w, x, y, {v, v, v});
        }
    auto p = lineRecord(0.0f, {0.4f, 0.5f, 0.6f, 0.5f});   // r 2
    SetCurve(*p, 2, {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    p->lumr = p->lumg = p->lumb = 0.35f;                      // white weighs 1.05
    Image blurred(src.size());
    ASSERT_EQ(MP_MT_BoxBlurHorizontal(2, w, h, src.data(), blurred.data(), 6, 6), MP_SUCCESS);
    const Image out = RunChecked(MP_MT_calcPixelHorBlur, *p, src, w, h);
    const Image want = roundTrip(blurred);
    // The white columns take the blurred value (within a level: the spline's top entry is 1 up to its
    // rounding); a wrapped index would read about 0.25 and keep three quarters of the white.
    for (int x = 3; x < w - 3; x += 2)
        EXPECT_NEAR(int(PixelAt(out, w, x, 1)[0]), int(PixelAt(want, w, x, 1)[0]), 1) << x;
}

// Motion sharpening moves each channel away from the path average: a uniform image stays, a soft edge gets
// steeper (darker below the middle, brighter above), and the strength scales the push.
TEST_F(LineBlurs, SharpeningSteepensASoftEdge)
{
    const int w = 40, h = 5;
    const Line across = {0.3f, 0.5f, 0.7f, 0.5f};   // dX 16: len 4, samples x - 2 .. x + 1
    const Image uniform = Uniform(w, h, {5000, 30000, 61000});
    EXPECT_EQ(RunChecked(MP_MT_calcPixelDirSharpen, *lineRecord(1.0f, across), uniform, w, h), roundTrip(uniform));

    Image edge(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = x < 16 ? 10000 : x >= 24 ? 50000 : 10000 + (x - 16) * 5000;   // ramp over 16..23
            const auto u = static_cast<unsigned short>(v);
            opkit::SetPixel(edge, w, x, y, {u, u, u});
        }
    const Image half = RunChecked(MP_MT_calcPixelDirSharpen, *lineRecord(0.5f, across), edge, w, h);
    const Image full = RunChecked(MP_MT_calcPixelDirSharpen, *lineRecord(1.0f, across), edge, w, h);
    // The path x - 2 .. x + 1 runs ahead of the pixel: at the foot of the ramp it sees brighter values and
    // pushes down, at its top darker ones and pushes up.
    for (int x : {16}) {
        EXPECT_LT(PixelAt(full, w, x, 2)[0], PixelAt(half, w, x, 2)[0]) << x;
        EXPECT_LT(PixelAt(half, w, x, 2)[0], PixelAt(edge, w, x, 2)[0]) << x;
    }
    for (int x : {24, 25}) {
        EXPECT_GT(PixelAt(full, w, x, 2)[0], PixelAt(half, w, x, 2)[0]) << x;
        EXPECT_GT(PixelAt(half, w, x, 2)[0], PixelAt(edge, w, x, 2)[0]) << x;
    }
    // Far from the edge the path sees one value: unchanged.
    EXPECT_EQ(PixelAt(full, w, 5, 2)[0], opkit::storeOf(10000));
    EXPECT_EQ(PixelAt(full, w, 35, 2)[0], opkit::storeOf(50000));
}

// In panorama mode a pixel at the left border reads the right border; without it the samples clamp.
// Paths longer than the image wrap as often as they need (a true modulo).
TEST_F(LineBlurs, PanoramaWrapsTheColumns)
{
    const int w = 32, h = 4;
    Image src = Uniform(w, h, {32768, 32768, 32768});
    for (int y = 0; y < h; ++y)
        opkit::SetPixel(src, w, 31, y, {65535, 65535, 65535});
    const Line across = {0.25f, 0.5f, 0.75f, 0.5f};   // dX 16: samples x - 2 .. x + 1
    struct Case {
        const char* what;
        MP_DriverFn driver;
        float glow;
    };
    const Case cases[] = {{"DirBlur", MP_MT_calcPixelDirBlur, 0.0f}, {"DirSharpen", MP_MT_calcPixelDirSharpen, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetPanoramaMode(0);
        const Image flat = RunChecked(c.driver, *lineRecord(c.glow, across), src, w, h);
        EXPECT_EQ(PixelAt(flat, w, 0, 1)[0], opkit::storeOf(32768));
        MP_UI_SetPanoramaMode(1);
        const Image wrapped = RunChecked(c.driver, *lineRecord(c.glow, across), src, w, h);
        EXPECT_NE(PixelAt(wrapped, w, 0, 1)[0], opkit::storeOf(32768));
        EXPECT_EQ(PixelAt(wrapped, w, 10, 1), PixelAt(flat, w, 10, 1));   // far from both borders: the same
    }

    // dX 160 on 16 columns: 40 samples from x - 20, two and a half turns around the panorama.
    const int n = 16;
    Image ramp(std::size_t(n) * 2 * 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < n; ++x)
            opkit::SetPixel(ramp, n, x, y, {static_cast<unsigned short>(x * 4000), static_cast<unsigned short>(x * 4000 + 100),
                                            static_cast<unsigned short>(x * 4000 + 200)});
    MP_UI_SetPanoramaMode(1);
    const Image out = RunChecked(MP_MT_calcPixelDirBlur, *lineRecord(0.0f, {-4.0f, 0.5f, 6.0f, 0.5f}), ramp, n, 2);
    for (int x = 0; x < n; ++x) {
        double sum = 0.0;
        for (int k = 0; k < 40; ++k) sum += double((((x - 20 + k) % n) + n) % n) * 4000.0;
        const int want = int(sum / 40.0);
        EXPECT_NEAR(int(PixelAt(out, n, x, 1)[0]), want, 1) << "column " << x;
    }
}

TEST_F(LineBlurs, HostileRecordsGiveDefinedResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float glow;
        Line line;
        float preview;
    };
    const Case cases[] = {
        {"NaN line", 0.5f, {nan, nan, nan, nan}, 1.0f},
        {"infinite line", 0.5f, {-inf, 0.5f, inf, 0.5f}, 1.0f},
        {"line far outside", 0.5f, {-1.0e9f, -3.0e8f, 1.0e9f, 4.0e8f}, 1.0f},
        {"NaN glow", nan, {0.4f, 0.55f, 0.6f, 0.45f}, 1.0f},
        {"huge glow", 1.0e30f, {0.4f, 0.55f, 0.6f, 0.45f}, 1.0f},
        {"NaN preview scale", 0.5f, {0.4f, 0.55f, 0.6f, 0.45f}, nan},
        {"huge preview scale", 0.5f, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0e30f},
    };
    const MP_DriverFn drivers[] = {MP_MT_calcPixelDirBlur, MP_MT_calcPixelHorBlur, MP_MT_calcPixelVerBlur,
                                   MP_MT_calcPixelDirSharpen};
    const int w = 23, h = 19;
    const Image src = Noise(w, h, 99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (MP_DriverFn driver : drivers) {
            for (int panorama : {0, 1}) {
                MP_UI_SetPanoramaMode(panorama);
                auto p = lineRecord(c.glow, c.line);
                p->previewscalingfactor = c.preview;
                RunChecked(driver, *p, src, w, h);   // success, thread count and buffers make no difference
            }
        }
    }
}

}   // namespace
