/*
 * Checks the curve-picker preview renderer MP_UI_RenderCurvePreview and two RGB48 drawing helpers
 * by rendering into a 64 x 48 ARGB buffer and reading chosen pixels. Preview bundles every
 * argument of one render, so a test turns on only the switches it needs and calls render() again
 * on the same output. The fixture saves the engine's luminance weights in SetUp and restores them
 * in TearDown. It also turns forced allocation failures off, because both are shared engine state
 * that later tests would otherwise inherit. Expected colours are worked out from the inputs,
 * usually as a 16-bit value shifted right by 8 to its 8-bit channel.
 */
#include "curve_preview.h"

#include "argb_canvas.h"
#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Output size of every Preview render; at() reads rows of W words.
constexpr int W = 64, H = 48;

// Opaque grey with each 8-bit channel equal to v, e.g. Grey(0x57) = 0xFF575757; v must stay below
// 256 or the multiply carries into the next channel.
std::uint32_t Grey(unsigned v) { return 0xFF000000u + v * 0x010101u; }
// Opaque ARGB from 8-bit channels, which are ORed in unmasked, so each must stay below 256.
std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// One render of the picker preview; only the named switches are on.
struct Preview {
    // Starts as the canary, so a test can tell pixels the renderer never wrote, as the
    // allocation-failure tests do.
    std::vector<std::uint32_t> out = std::vector<std::uint32_t>(W * H, ArgbCanvas::kCanary);
    // Six (x, y) pairs in 0..1 of the preview, x at even and y at odd indices; (0.5, 0.5) lands on
    // pixel (32, 24).
    std::array<float, 12> points{};
    const unsigned short* source = nullptr;
    int sourceWidth = 0, sourceHeight = 0;
    // 16-bit RGB of the fill; only the top byte of each reaches the output, so {0x4000, 0x8000,
    // 0xC000} renders 0xFF4080C0.
    std::array<unsigned short, 3> fillColour{};
    int fill = 0, showImage = 0, marker = 0, line = 0, triangle = 0, curve = 0, colourMarker = 0;
    int markerKind = 0, curveKind = 0, diagonal = 0;

    int render()
    {
        // Passes the source size and pixels, the output size and buffer, the points and then the
        // switches in declaration order. It returns 0 on success; the failure tests expect -1 or
        // -2.
        return MP_UI_RenderCurvePreview(sourceWidth, sourceHeight, source, W, H, out.data(), points.data(),
                                        fillColour[0], fillColour[1], fillColour[2], fill, showImage, marker, line,
                                        triangle, curve, colourMarker, markerKind, curveKind, diagonal);
    }
    // Row-major lookup with no bounds check; callers keep x < W and y < H.
    std::uint32_t at(int x, int y) const { return out[std::size_t(y) * W + x]; }
};

class CurvePreview : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Saved so a test that changes the weights cannot leak them into the next test.
        MP_UI_GetLuminanceWeights(&m_weights[0], &m_weights[1], &m_weights[2]);
    }
    void TearDown() override
    {
        MP_UI_SetLuminanceWeights(m_weights[0], m_weights[1], m_weights[2]);
        // Turns the failure hook off even when a test stopped before doing so itself.
        MP_TestFailAllocations(0, 0);
    }
    std::array<float, 3> m_weights{};
};

TEST_F(CurvePreview, FillAndImage)
{
    Preview p;
    ASSERT_EQ(p.render(), 0);
    for (std::uint32_t v : p.out) ASSERT_EQ(v, 0xFF000000u) << "all switches off: black";

    p.fill = 1;
    p.fillColour = {0x4000, 0x8000, 0xC000};
    p.render();
    for (std::uint32_t v : p.out) ASSERT_EQ(v, 0xFF4080C0u);

    // Asking for the image without a source is no error; the fill is kept.
    p.showImage = 1;   // no source: the fill stays
    p.render();
    EXPECT_EQ(p.at(10, 10), 0xFF4080C0u);

    // Every pixel is R 40000, G 20000, B 10000, so the grey is 90000 / 4 = 22500 = 0x57E4, top
    // byte 0x57, and it replaces the fill.
    std::vector<unsigned short> source(W * H * 3);
    for (std::size_t i = 0; i < source.size(); i += 3) source[i] = 40000, source[i + 1] = 20000, source[i + 2] = 10000;
    p.source = source.data();
    p.sourceWidth = W;
    p.sourceHeight = H;
    p.render();
    for (std::uint32_t v : p.out) ASSERT_EQ(v, 0xFF575757u) << "(R + 2G + B) div 4 = 22500";
}

TEST_F(CurvePreview, PositionMarkerKinds)
{
    Preview p;
    p.marker = 1;
    p.points[0] = 0.5f;
    p.points[1] = 0.5f;   // P = (32, 24)
    p.render();
    // Kind 0 draws white arms reaching 7 pixels from P, a 0x3F outline 4 pixels out with white
    // inside, and also the grid, as the dot at (0, 47) shows.
    EXPECT_EQ(p.at(32, 17), 0xFFFFFFFFu) << "vertical arm";
    EXPECT_EQ(p.at(25, 24), 0xFFFFFFFFu) << "horizontal arm";
    EXPECT_EQ(p.at(28, 24), 0xFF3F3F3Fu) << "box outline";
    EXPECT_EQ(p.at(30, 24), 0xFFFFFFFFu) << "box inside";
    EXPECT_EQ(p.at(0, 47), 0xFFBFBFBFu) << "grid border dot";
    EXPECT_EQ(p.at(10, 5), 0xFF000000u);

    // Kind 5 keeps the grid but draws nothing at P.
    p.markerKind = 5;
    p.render();
    EXPECT_EQ(p.at(0, 47), 0xFFBFBFBFu);
    EXPECT_EQ(p.at(32, 24), 0xFF000000u) << "grid only";
    EXPECT_EQ(p.at(32, 17), 0xFF000000u);

    // Kind 1 on a grey fill: a black disc with yellow spokes, no arms and no box.
    p.markerKind = 1;
    p.fill = 1;
    p.fillColour = {0x8000, 0x8000, 0x8000};
    p.render();
    int yellow = 0, black = 0;
    for (int y = 20; y <= 28; ++y)
        for (int x = 28; x <= 36; ++x) {
            // Only pixels within radius 4 of P count, and each must be yellow or black.
            if (std::hypot(x - 32, y - 24) > 4.0) continue;
            const std::uint32_t v = p.at(x, y);
            EXPECT_TRUE(v == 0xFFFFFF00u || v == 0xFF000000u) << x << "," << y;
            yellow += v == 0xFFFFFF00u;
            black += v == 0xFF000000u;
        }
    EXPECT_GT(yellow, 0);
    EXPECT_GT(black, 0);
    // The spoke reaches 6 pixels below P, past the disc's radius.
    EXPECT_EQ(p.at(32, 30), 0xFFFFFF00u) << "the downward spoke";
    EXPECT_NE(p.at(28, 20), 0xFF3F3F3Fu) << "no box";
    EXPECT_EQ(p.at(32, 10), 0xFF808080u) << "outside the disc the fill stays";
    EXPECT_EQ(p.at(0, 47), 0xFFBFBFBFu);
}

TEST_F(CurvePreview, LineThroughTwoPoints)
{
    Preview p;
    p.line = 1;
    // Points (16, 24) and (48, 24); the line through them runs across the whole width, not just
    // between them.
    p.points = {0.25f, 0.5f, 0.75f, 0.5f};
    p.render();
    EXPECT_EQ(p.at(1, 24), 0xFFCBCBCBu) << "runs to the left border";
    EXPECT_EQ(p.at(63, 24), 0xFFCBCBCBu) << "and to the right one";
    EXPECT_EQ(p.at(40, 25), 0xFFCBCBCBu) << "three pixels thick";
    EXPECT_EQ(p.at(16, 24), 0xFFFFFFFFu) << "marker at the first point";
    EXPECT_EQ(p.at(48, 20), 0xFF3F3F3Fu) << "marker outline at the second";

    // Two equal points have no direction: only their marker.
    p.points = {0.25f, 0.5f, 0.25f, 0.5f};
    p.render();
    EXPECT_EQ(p.at(16, 24), 0xFFFFFFFFu);
    EXPECT_EQ(p.at(40, 25), 0xFF000000u);
    EXPECT_EQ(p.at(3, 24), 0xFF000000u);

    // A point that is not a number is skipped, nothing else breaks.
    p.points = {std::nanf(""), 0.5f, 0.75f, 0.5f};
    EXPECT_EQ(p.render(), 0);
    // The remaining valid point at (48, 24) still gets its white marker.
    EXPECT_EQ(p.at(48, 24), 0xFFFFFFFFu);
}

TEST_F(CurvePreview, TriangleJoinsThreePoints)
{
    Preview p;
    p.triangle = 1;
    p.points = {0.25f, 0.25f, 0.75f, 0.25f, 0.5f, 0.75f};   // (16, 12), (48, 12), (32, 36)
    p.render();
    EXPECT_EQ(p.at(32, 12), 0xFFCBCBCBu) << "the top edge";
    EXPECT_EQ(p.at(16, 12), 0xFFFFFFFFu) << "a marker";
    // Only the edges are drawn, and unlike the marker switch the triangle brings no grid.
    EXPECT_EQ(p.at(32, 24), 0xFF000000u) << "inside stays";
    EXPECT_EQ(p.at(0, 47), 0xFF000000u) << "no grid";
}

// The six-point curve of the tests: all points on the diagonal unless a constant value is given.
std::array<float, 12> CurvePoints(float constant = -100.0f)
{
    std::array<float, 12> p{};
    for (int k = 0; k < 6; ++k) {
        p[2 * k] = 0.2f * float(k);
        // -100 means no constant. x runs 0, 0.2, ..., 1.0 and y follows x or is the constant, so
        // CurvePoints(1.5f) is a flat curve at 1.5.
        p[2 * k + 1] = constant > -100.0f ? constant : 0.2f * float(k);
    }
    return p;
}

TEST_F(CurvePreview, CurveMapsTheImage)
{
    // Known weights, so the luminance below can be worked out here; TearDown puts the earlier ones
    // back.
    MP_UI_SetLuminanceWeights(0.299f, 0.587f, 0.114f);
    std::vector<unsigned short> source(W * H * 3);
    for (std::size_t i = 0; i < source.size(); i += 3) source[i] = 40000, source[i + 1] = 20000, source[i + 2] = 10000;
    Preview p;
    p.source = source.data();
    p.sourceWidth = W;
    p.sourceHeight = H;
    p.showImage = 1;
    p.curve = 1;
    p.points = CurvePoints();
    p.render();

    // Away from curve, grid and strip: trunc(32767 (0.9 T[L >> 8] + 0.1 L / 65535)) of the grey 22500.
    const auto& q = p.points;
    // Luminance in 14-bit fixed point: each weight is scaled by 16384 and truncated, the weighted
    // sum is shifted back by 14, and with equal channels this lands near 22500.
    const int l = int((std::int64_t(0.299f * 16384) * 22500 + std::int64_t(0.587f * 16384) * 22500 +
                       std::int64_t(0.114f * 16384) * 22500) >> 14);
    const float t = MP_cubicSpline(float(l >> 8) / 255.0f, q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5], q[7],
                                   q[9], q[11], 0);
    // Mixes 0.9 of the clamped curve value with 0.1 of the linear luminance, scales to 32767 and
    // shifts right by 8 for the 8-bit grey.
    const unsigned expected = unsigned(32767.0f * (0.9f * std::clamp(t, 0.0f, 1.0f) + 0.1f * float(l) / 65535.0f)) >> 8;
    EXPECT_EQ(p.at(5, 5), Grey(expected));
    EXPECT_EQ(p.at(61, 15), Grey(expected));

    // The strip: first row grey (77823 - v) div 2, v = trunc(65535 x / W); ticks at trunc(m W / 11) grey too.
    EXPECT_EQ(p.at(7, 36), Grey(((77823 - 7167) / 2) >> 8));
    EXPECT_EQ(p.at(7, 40), Grey((7167 * 255 / 256) >> 8)) << "tinted ramp, white";
    // The first tick is at trunc(64 / 11) = 5, where v = trunc(65535 * 5 / 64) = 5119.
    EXPECT_EQ(p.at(5, 40), Grey(((77823 - 5119) / 2) >> 8)) << "tick at column 5";
}

TEST_F(CurvePreview, CurveColoursAndKinds)
{
    // A flat curve at value, the curve kind, the row sampled at x = 7 and the colour expected
    // there.
    struct Case { const char* what; float value; int kind; int row; std::uint32_t colour; };
    const Case cases[] = {
        {"above 1: orange", 1.5f, 0, 0, Rgb(203, 85, 62)},
        {"above 1, kind 1 halves green and blue", 1.5f, 1, 1, Rgb(203, 42, 31)},
        {"above 1, kind 5 likewise", 1.5f, 5, 0, Rgb(203, 42, 31)},
        {"below 0: blue", -0.5f, 0, 47, Rgb(62, 62, 203)},
        {"below 0, kind 2 halves red and blue", -0.5f, 2, 46, Rgb(31, 62, 101)},
        {"inside: light grey, kind 3 halves red and green", 0.5f, 3, 24, Rgb(101, 101, 203)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preview p;
        p.curve = 1;
        p.curveKind = c.kind;
        p.points = CurvePoints(c.value);
        p.render();
        EXPECT_EQ(p.at(7, c.row), c.colour);
    }
    // The quadratic ramp of kinds 4 and above: no ticks, v = trunc(65535 (x / W)^2).
    Preview p;
    p.curve = 1;
    p.curveKind = 4;
    p.points = CurvePoints(0.5f);
    p.render();
    // At x = 5 the ramp is trunc(65535 * 25 / 4096), with no tick grey at that column for this
    // kind.
    const int v = int(65535.0f * (5.0f / 64) * (5.0f / 64));
    EXPECT_EQ(p.at(5, 40), Grey((v * 255 / 256) >> 8));
}

TEST_F(CurvePreview, DiagonalAndExtremeWeights)
{
    Preview p;
    p.curve = 1;
    p.diagonal = 1;
    p.points = CurvePoints(0.5f);
    p.render();
    // The blended diagonal from (0, H) to (W, 0) over the mapped black image (0.9 T[0] = 0.45: 14745).
    const unsigned under = unsigned(32767.0f * 0.9f * 0.5f);
    // Pixels on the diagonal mix 0.4 of white with 0.6 of the picture beneath. (16, 35) lies
    // beside the line, whose y at x = 16 is 48 - 16 * 48 / 64 = 36.
    const unsigned blended = unsigned(0.4f * 65535.0f + 0.6f * float(under));
    EXPECT_EQ(p.at(16, 35), Grey(blended >> 8));
    EXPECT_EQ(p.at(5, 5), Grey(under >> 8));

    // A negative weight reads as the default weights, so no luminance runs past the table's end: on the fill
    // (0, 60000, 60000), where (-1, 1, 1) would give 120000, the picture is the one of the defaults, below the
    // table's top.
    p.fill = 1;
    p.fillColour = {0, 60000, 60000};
    p.diagonal = 0;
    // Near-equal weights render the reference picture for the negative-weight case.
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    p.render();
    const auto withDefaults = p.at(5, 5);
    // The reference must differ from the picture of a luminance at full scale (curve 0.5 plus
    // 0.1), so matching it later shows the negative weights did not reach the top.
    EXPECT_NE(withDefaults, Grey(unsigned(32767.0f * (0.9f * 0.5f + 0.1f)) >> 8));
    MP_UI_SetLuminanceWeights(-1.0f, 1.0f, 1.0f);
    p.render();
    EXPECT_EQ(p.at(5, 5), withDefaults);
}

TEST_F(CurvePreview, ColourMarkerCorners)
{
    Preview p;
    p.colourMarker = 1;
    p.points = {0.5f, 0.5f, 1.0f, 0.0f, 0.0f};
    p.render();
    // Red fills the top row up to x = 30 and the bottom row from x = 33, and the white arm at (32,
    // 17) shows the position marker is drawn as well.
    EXPECT_EQ(p.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(p.at(30, 0), 0xFFFF0000u);
    EXPECT_NE(p.at(31, 0), 0xFFFF0000u);
    EXPECT_EQ(p.at(63, 47), 0xFFFF0000u);
    EXPECT_EQ(p.at(33, 47), 0xFFFF0000u);
    EXPECT_EQ(p.at(32, 17), 0xFFFFFFFFu) << "the arm";
}

TEST_F(CurvePreview, GridHelperDots)
{
    constexpr int w = 9, h = 7;
    // Mid-grey 0x8000 everywhere; the probes read only the red channel.
    std::vector<unsigned short> buffer(w * h * 3, 0x8000);
    // Draws on a 9 x 7 buffer with a stride of w pixels. The probes list where dots land and where
    // the grey stays, and the inner dots are (0x8000 + 0xBFFF) / 2 = 40959 truncated.
    MP_DrawGridRGB48(buffer.data(), w, h, w, 2);
    auto at = [&](int x, int y) { return buffer[(std::size_t(y) * w + x) * 3]; };
    struct Probe { int x, y; unsigned short expected; };
    const Probe probes[] = {
        {2, 0, 0xBFFF}, {2, 6, 0xBFFF}, {0, 2, 0xBFFF}, {8, 4, 0xBFFF},   // border dots
        {2, 3, 40959}, {4, 2, 40959},                                      // inner dots: a half blend
        {1, 3, 0x8000}, {0, 1, 0x8000}, {3, 2, 0x8000},                    // between the dots
    };
    for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(CurvePreview, BoxMarkerStaysInside)
{
    constexpr int w = 12, h = 10;
    std::vector<unsigned short> buffer(w * h * 3, 0);
    // The position is clamped so the box stays in the buffer: x -5 goes up to 1 and y 100 down to
    // h - 2 = 8. The centre is 0xFFFF, the outline 0x3FFF two pixels away, and three away is
    // untouched.
    MP_DrawBoxMarkerRGB48(-5, 100, w, h, w, 2, buffer.data());   // raised to (1, 8)
    auto at = [&](int x, int y) { return buffer[(std::size_t(y) * w + x) * 3]; };
    EXPECT_EQ(at(1, 8), 0xFFFF);
    EXPECT_EQ(at(0, 7), 0xFFFF);
    EXPECT_EQ(at(3, 8), 0x3FFF);
    EXPECT_EQ(at(0, 6), 0x3FFF);
    EXPECT_EQ(at(4, 8), 0);
    // Blended at opacity 0.5 over 0x8000: (128 * 0xFFFF + 128 * 0x8000) >> 8.
    std::vector<unsigned short> grey(w * h * 3, 0x8000);
    MP_DrawBoxMarkerRGB48Blend(5, 5, w, h, w, 2, grey.data(), 0.5f);
    // Opacity 0.5 becomes a weight of 128 out of 256.
    EXPECT_EQ(grey[(5 * w + 5) * 3], (128 * 0xFFFF + 128 * 0x8000) >> 8);
    EXPECT_EQ(grey[(5 * w + 7) * 3], (128 * 0x3FFF + 128 * 0x8000) >> 8);
}

TEST_F(CurvePreview, ScratchBufferFailing)
{
    // Drops the scratch buffer so the next render has to allocate it and meets the refused
    // allocation.
    MP_ClearBuffer();
    MP_TestFailAllocations(1);
    Preview p;
    p.fill = 1;
    // -2 reports the failed scratch buffer, and no output pixel is written.
    EXPECT_EQ(p.render(), -2);
    for (std::uint32_t v : p.out) ASSERT_EQ(v, ArgbCanvas::kCanary);
    MP_TestFailAllocations(0, 0);
    // A null output buffer also gets -2.
    EXPECT_EQ(MP_UI_RenderCurvePreview(0, 0, nullptr, W, H, nullptr, p.points.data(), 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0),
              -2);
}

// A source larger than the preview by less than twice is interpolated into it, which needs the scaler's table:
// refused, like the scratch buffer before it, the preview answers its failure and leaves the output as it was.
TEST_F(CurvePreview, EveryRefusedAllocationLeavesTheOutput)
{
    // 80 / 64 = 60 / 48 = 1.25, below twice the preview size, so the interpolating path that needs
    // the scaler's table is taken.
    const int sw = 80, sh = 60;   // steps of 1.25
    std::vector<unsigned short> source(std::size_t(sw) * sh * 3);
    // Varying values, wrapping at 65536, so the scaled picture is not uniform.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned short>(i * 997);
    Preview p;
    p.source = source.data();
    p.sourceWidth = sw;
    p.sourceHeight = sh;
    p.showImage = 1;
    MP_ClearBuffer();
    // Counts the allocations of one clean render so the cases below can refuse each one in turn.
    MP_TestResetAllocationCount();
    ASSERT_EQ(p.render(), 0);
    ASSERT_EQ(MP_TestAllocationCount(), 2) << "the scratch buffer and the scaler's table";
    struct Case { long refused; int result; };
    // Refusing allocation 0, the scratch buffer, gives -2, and refusing allocation 1, the table,
    // gives -1.
    for (const Case c : {Case{0, -2}, Case{1, -1}}) {
        SCOPED_TRACE(::testing::Message() << "allocation " << c.refused << " refused");
        // The copy keeps the source and switches; its output is refilled with the canary right
        // after.
        Preview q = p;
        std::fill(q.out.begin(), q.out.end(), ArgbCanvas::kCanary);
        MP_ClearBuffer();
        MP_TestFailAllocations(1, int(c.refused));
        EXPECT_EQ(q.render(), c.result);
        MP_TestFailAllocations(0, 0);
        for (std::uint32_t v : q.out) ASSERT_EQ(v, ArgbCanvas::kCanary);
    }
}

}   // namespace
