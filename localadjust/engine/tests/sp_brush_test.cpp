/*
 * Tests the brush of the local-adjustment engine. A stroke is rendered in fill or ray mode into
 * the shared 1024 x 1024 window buffer, and picture edges can stop it through the edge threshold
 * and cost table. The tests also cover softness blur and the steps that apply, bound and smooth a
 * mask with that buffer. Rendering centres the window on the brush position, so window pixel 512
 * lies over the stroke's picture coordinate. The apply and smoothing steps read whatever the last
 * render or FillStrokeBuffer left in the buffer. Each test runs on the EffectPassTest fixture,
 * with the engine started, its log quiet and three threads set.
 */
#include "sp_brush.h"
#include "sp_test_hooks.h"

#include "localadjust_test_support.h"

#include "blur_family.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using latest::FillStrokeBuffer;
using latest::Mask;
using latest::UniformMask;

// Side of the square stroke window; a picture of this size with the brush at 512, 512 lines window
// and picture pixels up one to one.
constexpr int kWin = MP_SP_BRUSH_WINDOW;
// Mode values passed to MP_SP_RenderBrushStroke; the tests also pass 0, which renders no
// footprint.
constexpr int kRay = 1, kFill = 2;

class Brush : public latest::EffectPassTest {
protected:
    // Puts the brush list capacity back to 0 before the base teardown, so the small capacity one
    // test sets does not carry into the next.
    void TearDown() override
    {
        MP_SPTestSetBrushListCapacity(0);
        latest::EffectPassTest::TearDown();
    }
    static const opkit::Image& UniformPicture()
    {
        // Built once and shared; all samples are equal, so there is no edge anywhere for the brush
        // to stop at.
        static const opkit::Image img = opkit::Uniform(kWin, kWin, {30000, 30000, 30000});
        return img;
    }
    // Renders on a 1024 x 1024 picture with the brush at its centre and returns the stroke buffer.
    static Mask Render(int mode, const opkit::Image& picture, float size, float opacity, float edge,
                       float softness = 0.0f)
    {
        // With the brush at 512, 512 on a 1024-wide picture, the window covers the picture
        // exactly, so stroke indices equal picture coordinates.
        MP_SP_RenderBrushStroke(mode, 512, 512, kWin, kWin, picture.data(), size, opacity, edge, softness);
        return Stroke();
    }
    static Mask Stroke()
    {
        // Returns a copy, because the next render or FillStrokeBuffer overwrites the buffer in
        // place.
        const unsigned short* s = MP_SP_GetStrokeBuffer();
        return Mask(s, s + std::size_t(kWin) * kWin);
    }
    static unsigned short At(const Mask& stroke, int i, int j) { return stroke[std::size_t(j) * kWin + i]; }
    // The rightmost window column with a weight above 0, -1 for none.
    static int RightmostColumn(const Mask& stroke)
    {
        int right = -1;
        for (int j = 0; j < kWin; ++j)
            for (int i = 0; i < kWin; ++i)
                if (At(stroke, i, j) > 0) right = std::max(right, i);
        return right;
    }
};

TEST_F(Brush, FillModeHasAParabolicProfileOverTheDisc)
{
    // Size 0.05: D = 25, R2 = 625; weight trunc(g x (R2 - d^2)), g = opacity x 65535 / R2.
    const Mask full = Render(kFill, UniformPicture(), 0.05f, 1.0f, 0.0f);
    // Worked: g = 65535 / 625 = 104.856. At d = 10 the weight is 104.856 x 525 = 55049.4, kept as
    // 55049. At d = 24 it is 5137, and at d = 25 it is 0, so the rightmost column is 512 + 24 =
    // 536.
    const struct {
        int i, j;
        unsigned short expected;
    } points[] = {{512, 512, 65535}, {513, 512, 65430}, {512, 511, 65430}, {522, 512, 55049},
                  {536, 512, 5137},  {537, 512, 0},     {530, 530, 0}};
    for (const auto& p : points) EXPECT_EQ(At(full, p.i, p.j), p.expected) << p.i << ", " << p.j;
    EXPECT_EQ(RightmostColumn(full), 536);

    // Half opacity halves g: 52.428 x 625 = 32767.5, truncated to 32767.
    const Mask half = Render(kFill, UniformPicture(), 0.05f, 0.5f, 0.0f);
    EXPECT_EQ(At(half, 512, 512), 32767);
    EXPECT_EQ(At(half, 513, 512), 32715);
    EXPECT_EQ(At(half, 522, 512), 27524);

    // Size 0: D = 1, the centre and its four neighbours are reached, the neighbours with weight 0.
    const Mask dot = Render(kFill, UniformPicture(), 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(At(dot, 512, 512), 65535);
    // The whole buffer sums to the centre alone, so nothing left by earlier renders survives this
    // one.
    long long total = 0;
    for (unsigned short v : dot) total += v;
    EXPECT_EQ(total, 65535);
}

TEST_F(Brush, RaysFadeLinearlyFromTheCentre)
{
    // N = trunc(25 x 2 pi) = 157 rays; the upward ray loses 65536 / 25 = 2621 per pixel.
    const Mask full = Render(kRay, UniformPicture(), 0.05f, 1.0f, 0.0f);
    // Each step up from row 511 loses 2621. Row 510 is 65535 - 2621 = 62914, row 502 is nine steps
    // down at 41946, and row 487 is 24 steps down at 2631.
    EXPECT_EQ(At(full, 512, 511), 65535);
    EXPECT_EQ(At(full, 512, 510), 62914);
    EXPECT_EQ(At(full, 512, 502), 41946);
    EXPECT_EQ(At(full, 512, 487), 2631);
    // (530, 530) lies about 25.5 pixels from the centre, beyond the 25-pixel rays.
    EXPECT_EQ(At(full, 530, 530), 0);

    const Mask half = Render(kRay, UniformPicture(), 0.05f, 0.5f, 0.0f);
    EXPECT_EQ(At(half, 512, 510), 31457);
    EXPECT_EQ(At(half, 512, 502), 20973);

    // A size of 0 and the smallest brushes have rays whose end collapses onto the centre: they paint the
    // centre cross once instead of dividing by zero.
    const Mask dot = Render(kRay, UniformPicture(), 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(At(dot, 512, 512), 65535);
    EXPECT_EQ(At(dot, 511, 512), 65535);
    EXPECT_EQ(At(dot, 513, 512), 65535);
}

TEST_F(Brush, EdgeSensitivitySetsTheThresholdAndTheCostTable)
{
    // Sensitivity 0 or a tiny one gives 65536, more than any 16-bit difference, so no edge stops
    // the brush; full sensitivity drops it to 20.
    EXPECT_EQ(MP_SPEdgeThreshold(0.0f), 65536);
    EXPECT_EQ(MP_SPEdgeThreshold(0.0005f), 65536);
    EXPECT_EQ(MP_SPEdgeThreshold(1.0f), 20);
    EXPECT_NEAR(MP_SPEdgeThreshold(0.5f), 2021, 1);

    // The cost table is built by a render, so one runs before the table is read.
    Render(kFill, UniformPicture(), 0.05f, 1.0f, 1.0f);
    const unsigned short* table = MP_SPEdgeCostTable();
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[100], 505);
    EXPECT_EQ(table[32768], 38967);
    EXPECT_EQ(table[65535], 65535);
    // Another sensitivity rebuilds it; going back gives the same table again.
    Render(kFill, UniformPicture(), 0.05f, 1.0f, 0.3f);
    EXPECT_LT(MP_SPEdgeCostTable()[32768], 38967);
    Render(kFill, UniformPicture(), 0.05f, 1.0f, 1.0f);
    EXPECT_EQ(MP_SPEdgeCostTable()[32768], 38967);
}

TEST_F(Brush, EdgesOfThePictureStopTheBrush)
{
    // A step between black and white at column 520, within the 25-pixel reach of a brush at 512.
    const opkit::Image edge = opkit::VerticalEdge(kWin, kWin, 520, {0, 0, 0}, {65535, 65535, 65535});
    for (int mode : {kFill, kRay}) {
        const Mask stopped = Render(mode, edge, 0.05f, 1.0f, 1.0f);
        // With full sensitivity neither mode crosses the step, yet the centre keeps its weight.
        EXPECT_LT(RightmostColumn(stopped), 520) << "mode " << mode;
        EXPECT_GT(At(stopped, 512, 512), 0) << "mode " << mode;
    }
    // Edges ignored: the fill covers its disc, the rays' crosses reach one column further.
    EXPECT_EQ(RightmostColumn(Render(kFill, edge, 0.05f, 1.0f, 0.0f)), 536);
    EXPECT_EQ(RightmostColumn(Render(kRay, edge, 0.05f, 1.0f, 0.0f)), 537);
}

TEST_F(Brush, SoftnessBlursTheFinishedStroke)
{
    const struct {
        float softness;
        int radius, expected;
    } cases[] = {{1.0f, 510, 51}, {1.0f, 25, 2}, {0.5f, 51, 1}, {0.2f, 25, 0}, {2.0f, 25, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(MP_SPBrushSoftnessRadius(c.softness, c.radius), c.expected) << c.softness << ", " << c.radius;

    // A soft stroke must equal the hard stroke blurred in place by the engine's blur with radius 2
    // and 2 passes.
    ASSERT_EQ(MP_SPBrushSoftnessRadius(0.9f, 25), 2);
    Mask expected = Render(kFill, UniformPicture(), 0.05f, 1.0f, 0.0f);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, kWin, kWin, expected.data(), expected.data(), 2, 2),
              MP_SUCCESS);
    EXPECT_EQ(Render(kFill, UniformPicture(), 0.05f, 1.0f, 0.0f, 0.9f), expected);

    // Mode 0 renders no footprint: the previous stroke stays, blurred when there is softness.
    const Mask previous = Render(kRay, UniformPicture(), 0.05f, 1.0f, 0.0f);
    // With no softness, mode 0 must leave the ray stroke rendered just before it unchanged.
    EXPECT_EQ(Render(0, UniformPicture(), 0.05f, 1.0f, 0.0f), previous);
    Mask blurred = previous;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, kWin, kWin, blurred.data(), blurred.data(), 2, 2),
              MP_SUCCESS);
    EXPECT_EQ(Render(0, UniformPicture(), 0.05f, 1.0f, 0.0f, 0.9f), blurred);
}

TEST_F(Brush, BadInputLeavesTheStrokeOrStaysInTheWindow)
{
    // A null picture and a zero width are both rejected before the buffer is touched, so this fill
    // stroke must survive them.
    const Mask before = Render(kFill, UniformPicture(), 0.05f, 1.0f, 0.0f);
    MP_SP_RenderBrushStroke(kRay, 512, 512, kWin, kWin, nullptr, 0.5f, 1.0f, 0.0f, 0.0f);
    MP_SP_RenderBrushStroke(kRay, 512, 512, 0, kWin, UniformPicture().data(), 0.5f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(Stroke(), before);
    // A size above 1 counts as 1 (D = 510): the rays stay inside the window; not-a-number counts as 0.
    const Mask largest = Render(kRay, UniformPicture(), 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(Render(kRay, UniformPicture(), 7.0f, 1.0f, 0.0f), largest);
    EXPECT_EQ(Render(kFill, UniformPicture(), std::nanf(""), 1.0f, 0.0f),
              Render(kFill, UniformPicture(), 0.0f, 1.0f, 0.0f));
}

TEST_F(Brush, CornerOfAUniformPictureMakesNoEdge)
{
    // Uniform, so there is no sample difference anywhere, including where the window hangs over
    // the picture's corner.
    const opkit::Image small = opkit::Uniform(64, 48, {20000, 40000, 60000});
    for (int mode : {kFill, kRay}) {
        MP_SP_RenderBrushStroke(mode, 32, 24, 64, 48, small.data(), 0.05f, 1.0f, 1.0f, 0.0f);
        const Mask middle = Stroke();
        // At 0, 0 most of the footprint lies outside the picture. The stroke must still match the
        // centred one, so the outside must not act as an edge.
        MP_SP_RenderBrushStroke(mode, 0, 0, 64, 48, small.data(), 0.05f, 1.0f, 1.0f, 0.0f);
        EXPECT_EQ(Stroke(), middle) << "mode " << mode;
    }
}

TEST_F(Brush, SameBytesForAnyThreadCountAndRun)
{
    // Noise makes edge stops and softness act on many pixels, so any dependence on how rows are
    // split among threads would show.
    const opkit::Image picture = opkit::Noise(kWin, kWin, 22);
    for (int mode : {kFill, kRay}) {
        // One thread gives the reference; seven threads must reproduce it on each of five runs.
        MP_FrameSetThreadCount(1);
        const Mask one = Render(mode, picture, 0.2f, 0.8f, 0.5f, 0.3f);
        MP_FrameSetThreadCount(7);
        for (int run = 0; run < 5; ++run)
            ASSERT_EQ(Render(mode, picture, 0.2f, 0.8f, 0.5f, 0.3f), one) << "mode " << mode << ", run " << run;
    }
}

TEST_F(Brush, FillListsGrowWithoutDroppingPixels)
{
    const Mask normal = Render(kFill, UniformPicture(), 0.05f, 1.0f, 0.0f);
    // A capacity of 16 is far below the disc's pixel count, so the fill lists must grow during the
    // render without losing any pixel.
    MP_SPTestSetBrushListCapacity(16);
    EXPECT_EQ(Render(kFill, UniformPicture(), 0.05f, 1.0f, 0.0f), normal);
}

// ---- Applying the stroke --------------------------------------------------------------------------------

TEST_F(Brush, ApplyMovesTheMaskTowardsItsValueInTwoHalfSteps)
{
    using Apply = std::function<void(unsigned short* mask)>;
    // Every case applies at (8, 8) on a 16 x 16 mask that the window covers entirely, so all
    // pixels end at the same value.
    const auto paint = [](unsigned short* m) { MP_SP_PaintStroke(8, 8, 16, 16, m); };
    const auto paintTo = [](int v) { return [v](unsigned short* m) { MP_SP_PaintStrokeToValue(8, 8, 16, 16, m, v); }; };
    const auto erase = [](unsigned short* m) { MP_SP_EraseStroke(8, 8, 16, 16, m); };
    const auto eraseTo = [](int v) { return [v](unsigned short* m) { MP_SP_EraseStrokeToValue(8, 8, 16, 16, m, v); }; };
    const auto direction = [](int d) { return [d](unsigned short* m) { MP_SP_ApplyStroke(8, 8, 16, 16, m, 65535, d); }; };
    // Each paint moves about three quarters of the way to 65535: 0 goes to 49146, then 49146 goes
    // to 61436. Erase moves down by the same share, to 16387. The to-value forms stop at their
    // value and leave a pixel that is already past it. A stroke weight of 7, direction 0 and
    // direction 2 change nothing.
    const struct {
        const char* name;
        unsigned short stroke, before, after;
        Apply apply;
    } cases[] = {
        {"paint 0", 65535, 0, 49146, paint},
        {"paint 49146", 65535, 49146, 61436, paint},
        {"paint full", 65535, 65535, 65535, paint},
        {"paint to 30000 from 0", 65535, 0, 22498, paintTo(30000)},
        {"paint to 30000 from 40000", 65535, 40000, 40000, paintTo(30000)},
        {"erase", 65535, 65535, 16387, erase},
        {"erase to 30000 from 65535", 65535, 65535, 38885, eraseTo(30000)},
        {"erase to 30000 from 20000", 65535, 20000, 20000, eraseTo(30000)},
        {"erase to 65535", 65535, 40000, 40000, eraseTo(65535)},
        {"half stroke", 32768, 0, 28671, paint},
        {"stroke of 7", 7, 1000, 1000, paint},
        {"direction 0", 65535, 1000, 1000, direction(0)},
        {"direction 2", 65535, 1000, 1000, direction(2)},
    };
    for (const auto& c : cases) {
        FillStrokeBuffer(c.stroke);
        Mask m = UniformMask(16, 16, c.before);
        c.apply(m.data());
        EXPECT_EQ(m, UniformMask(16, 16, c.after)) << c.name;
    }
}

TEST_F(Brush, ApplyTouchesOnlyTheMaskUnderTheWindow)
{
    // The mask sits in a larger block whose margins must stay as they are.
    constexpr int w = 64, h = 48, margin = 4096;
    // A full stroke over a mask placed at 0, 0, so the window covers the whole 64 x 48 mask.
    FillStrokeBuffer(65535);
    // Margins of 4096 samples set to 777 on both sides reveal any write before or after the mask.
    std::vector<unsigned short> block(std::size_t(w) * h + 2 * margin, 777);
    unsigned short* mask = block.data() + margin;
    std::fill(mask, mask + w * h, 0);
    MP_SP_PaintStroke(0, 0, w, h, mask);
    EXPECT_EQ(std::count(mask, mask + w * h, 49146), w * h);
    EXPECT_EQ(std::count(block.begin(), block.begin() + margin, 777), margin);
    EXPECT_EQ(std::count(block.end() - margin, block.end(), 777), margin);

    // A real stroke at (10, 5): mask pixel (x, y) lies under window pixel (502 + x, 507 + y).
    const opkit::Image picture = opkit::Uniform(w, h, {30000, 30000, 30000});
    // Ray mode with softness 0.2 gives a soft rim, so the mapping is checked against weights that
    // vary.
    MP_SP_RenderBrushStroke(kRay, 10, 5, w, h, picture.data(), 0.05f, 1.0f, 0.0f, 0.2f);
    const Mask stroke = Stroke();
    Mask m = UniformMask(w, h, 0);
    MP_SP_PaintStroke(10, 5, w, h, m.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(m[std::size_t(y) * w + x] != 0, At(stroke, 502 + x, 507 + y) > 7) << x << ", " << y;
    // Far outside or without a mask, nothing happens.
    Mask untouched = UniformMask(w, h, 5);
    // A position far outside, a zero width and a null mask must each leave the mask as it is.
    MP_SP_PaintStroke(5000, 5, w, h, untouched.data());
    MP_SP_PaintStroke(-2000, -2000, w, h, untouched.data());
    MP_SP_PaintStroke(10, 5, 0, h, untouched.data());
    MP_SP_PaintStroke(10, 5, w, h, nullptr);
    EXPECT_EQ(untouched, UniformMask(w, h, 5));
}

// The stroke's bounds are the tightest rectangle of its non-zero weights: single weights at the window's corners
// and edges, rendered strokes of both modes with and without softness, and an empty stroke.
TEST_F(Brush, StrokeBoundsHoldEveryWeightAndNoMore)
{
    struct Rect {
        int i0, j0, i1, j1;
        bool operator==(const Rect&) const = default;
    };
    // Reads the engine's bounds, whose upper ends are one past the last weight. The returned flag
    // must be true exactly when the rectangle is not empty.
    const auto bounds = [] {
        Rect r{-1, -1, -1, -1};
        const bool any = MP_SP_GetStrokeBounds(&r.i0, &r.j0, &r.i1, &r.j1);
        EXPECT_EQ(any, r.i1 > r.i0 && r.j1 > r.j0);
        return r;
    };
    // Reference bounds from a full scan; an empty buffer maps to the all-zero rectangle the engine
    // reports.
    const auto scanned = [](const Mask& stroke) {
        Rect r{kWin, kWin, 0, 0};
        for (int j = 0; j < kWin; ++j)
            for (int i = 0; i < kWin; ++i)
                if (At(stroke, i, j) > 0) r = {std::min(r.i0, i), std::min(r.j0, j), std::max(r.i1, i + 1), std::max(r.j1, j + 1)};
        return r.i1 == 0 ? Rect{0, 0, 0, 0} : r;
    };

    FillStrokeBuffer(0);
    EXPECT_EQ(bounds(), (Rect{0, 0, 0, 0}));
    struct Weights {
        std::vector<std::pair<int, int>> at;
        Rect expected;
    };
    // Weights at the first and last window pixels check both ends of the scan, and two opposite
    // corners give the whole window.
    const Weights single[] = {
        {{{0, 0}}, {0, 0, 1, 1}},
        {{{kWin - 1, kWin - 1}}, {kWin - 1, kWin - 1, kWin, kWin}},
        {{{kWin - 1, 0}, {0, kWin - 1}}, {0, 0, kWin, kWin}},
        {{{300, 7}, {5, 600}, {700, 400}}, {5, 7, 701, 601}},
    };
    for (const Weights& w : single) {
        FillStrokeBuffer(0);
        for (const auto& [i, j] : w.at) MP_SP_GetStrokeBuffer()[std::size_t(j) * kWin + i] = 1;
        EXPECT_EQ(bounds(), w.expected);
    }

    const opkit::Image picture = opkit::Uniform(300, 200, {30000, 30000, 30000});
    struct Render {
        int mode, x, y;
        float size, softness;
    };
    // Renders in the middle and at the picture's corners, some with softness widening the rim,
    // each checked against the full scan.
    const Render renders[] = {{kFill, 150, 100, 0.1f, 0.0f}, {kRay, 150, 100, 0.1f, 1.0f}, {kRay, 3, 2, 0.3f, 0.5f},
                              {kFill, 299, 199, 0.05f, 1.0f}};
    for (const Render& r : renders) {
        SCOPED_TRACE(std::to_string(r.mode) + " at " + std::to_string(r.x) + ", " + std::to_string(r.y));
        MP_SP_RenderBrushStroke(r.mode, r.x, r.y, 300, 200, picture.data(), r.size, 1.0f, 0.0f, r.softness);
        const Rect expected = scanned(Stroke());
        EXPECT_GT(expected.i1, expected.i0);
        EXPECT_EQ(bounds(), expected);
    }
}

TEST_F(Brush, SmoothingUnderTheBrushBlendsTowardsTheBoxMean)
{
    // Left half 0, right half 65535; radius 4 below 8 megapixels: a 9 x 9 box.
    Mask step = UniformMask(64, 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x) step[std::size_t(y) * 64 + x] = 65535;
    FillStrokeBuffer(65535);
    Mask m = step;
    MP_SP_SmoothMaskAtPos(32, 32, 64, 64, m.data());
    for (int y = 0; y < 64; ++y) {
        const unsigned short* row = m.data() + std::size_t(y) * 64;
        ASSERT_EQ(row[30], 10921) << y;
        ASSERT_EQ(row[31], 14561) << y;
        ASSERT_EQ(row[32], 50973) << y;
        ASSERT_EQ(row[33], 54613) << y;
        ASSERT_EQ(row[0], 0) << y;
        ASSERT_EQ(row[63], 65535) << y;
    }
    // The same on 7 threads: the box reads the copy, never a neighbour's result.
    MP_FrameSetThreadCount(7);
    Mask seven = step;
    MP_SP_SmoothMaskAtPos(32, 32, 64, 64, seven.data());
    EXPECT_EQ(seven, m);

    // A stroke weight of 7 is too weak to smooth anything.
    FillStrokeBuffer(7);
    Mask weak = step;
    MP_SP_SmoothMaskAtPos(32, 32, 64, 64, weak.data());
    EXPECT_EQ(weak, step);

    FillStrokeBuffer(65535);
    MP_SP_SmoothMaskAtPos(32, 32, 64, 64, nullptr);
    Mask noScratch = step;
    // After MP_ClearBuffer, allocations are made to fail, and smoothing must then leave the mask
    // exactly as it was.
    MP_ClearBuffer();
    MP_TestFailAllocations(1000);
    MP_SP_SmoothMaskAtPos(32, 32, 64, 64, noScratch.data());
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(noScratch, step);
}

TEST_F(Brush, SmoothRadiusAndDefaultBrushSize)
{
    const struct {
        int w, h, radius;
    } radii[] = {{2000, 3000, 4}, {4000, 2000, 5}, {5000, 6000, 5}, {6000, 5500, 6}};
    for (const auto& r : radii) EXPECT_EQ(MP_SP_GetSmoothRadius(r.w, r.h), r.radius) << r.w << " x " << r.h;
    const struct {
        float value;
        int w, h;
        float size;
    } sizes[] = {{1.0f, 6000, 4000, 1.0f}, {1.0f, 3000, 2000, 0.5f}, {0.5f, 6000, 4000, 0.5f}, {1.0f, 12000, 8000, 1.0f}};
    for (const auto& s : sizes)
        EXPECT_FLOAT_EQ(MP_SP_CalcDefaultBrushSize(s.value, s.w, s.h), s.size) << s.w << " x " << s.h;
}

}   // namespace
