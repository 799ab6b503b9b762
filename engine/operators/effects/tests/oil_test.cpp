// The oil painting and the baroque oil painting: drivers, the region growth and the ring seeding.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "oil.h"
#include "record_completion.h"
#include "relief.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Tests two painting effects through their frame drivers. The first is a windowed oil painting
// that averages samples from a window around each pixel. The second is a baroque painting that
// grows regions of similar luminance from seeds taken ring by ring around the centre, fills each
// region with its mean colour and then passes the result through a relief. Most tests run a driver
// through RunThreads, which also checks that thread counts and in-place versus two-buffer runs
// agree. RecursiveGrowth and BaroquePainted recompute the growth and the painted picture the plain
// way as oracles, while BaroqueReliefRecord and WaxInPlace rebuild the relief step. Thread count,
// panorama mode, the abort flag and refused allocations are engine-wide settings that the tests
// switch on and off around their calls.
constexpr const char* kOil = "MP_calcPixelOilpaint";
constexpr const char* kBaroque = "MP_calcPixelOelbild";
// Row indices into the record's p table: the geometry-set row of each effect, and the baroque row
// whose two values are mapped into the relief's row 3.
constexpr int kOilGeometry = 2, kBaroqueCombo = 4, kBaroqueGeometry = 5;

class OilPainting : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

// The list record of `key` with lx prepared as the run entry prepares it.
std::unique_ptr<MP_Params> Prepared(const char* key)
{
    auto p = EffectsListRecord(key);
    // Fills lx from the record, including its radius slider; tests that change p[0][0] call this
    // again so the window rows follow the new radius.
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// 1 and 3 frame threads, in place and out of place: all equal; returns the 1-thread in-place result.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    // The 1-thread in-place run is the reference that both 3-thread runs must match exactly.
    const Image one = opkit::RunInPlace(driver, p, src, w, h);
    MP_FrameSetThreadCount(3);
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "3 threads";
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "3 threads, two buffers";
    // Leaves the count at 0 rather than 3 for whatever runs next.
    MP_FrameSetThreadCount(0);
    return one;
}

Image Grey(int w, int h, unsigned short v) { return Uniform(w, h, {v, v, v}); }

// The record the baroque painting hands its relief, written out from its rows.
MP_Params BaroqueReliefRecord(const MP_Params& p)
{
    // Copied whole, so every row not rewritten below passes to the relief unchanged.
    MP_Params r = p;
    r.p[1][0] = 0.5f;
    // Maps the baroque row 3 into the relief's row 2: 0.1 becomes 0.1 × 0.3 + 0.35 = 0.38, and 0.9
    // becomes 0.62.
    r.p[2][0] = p.p[3][0] * 0.3f + 0.35f;
    r.p[2][1] = p.p[3][1] * 0.3f + 0.35f;
    // The first combo value is cut to its whole part; the second goes through the two float
    // multiplications exactly as written.
    r.p[3][0] = std::trunc(p.p[kBaroqueCombo][0]);
    r.p[3][1] = p.p[kBaroqueCombo][1] * 0.01f * 100.0f;
    // The relief gets the painting's geometry set, so it masks the same pixels, as
    // BlendedFormKeepsPixelsOutsideTheSet relies on.
    std::memcpy(r.p[4], p.p[kBaroqueGeometry], sizeof(r.p[4]));
    return r;
}

Image WaxInPlace(const MP_Params& rec, const Image& src, int w, int h)
{
    Image img = src;
    // The wax driver takes a non-const record pointer and gets one buffer as both source and
    // destination, so it works on copies of both.
    MP_Params copy = rec;
    EXPECT_EQ(MP_MT_calcPixelWaxPaint(w, h, img.data(), img.data(), 6, 6, &copy), MP_SUCCESS);
    return img;
}

}   // namespace

// ---- Oil painting -----------------------------------------------------------------------------------------

TEST_F(OilPainting, SmallestWindowFollowsTheQuartileRule)
{
    auto p = Prepared(kOil);
    // Slider 0 gives the 3 × 3 window of nine samples that the cases below build; lx must then be
    // recomputed.
    p->p[0][0] = 0.0f;
    MP_calcKernelBorderWidths(kOil, p.get(), nullptr);

    // A flat image keeps every sample: the mean of nine equal samples times float(1/9) is the sample.
    const Image flat = Grey(7, 5, 30000);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelOilpaint, *p, flat, 7, 5), flat);

    struct Case {
        int darker;                 // neighbours at 10000, the others at 50000
        unsigned short expected;    // the centre's result
    };
    // Cases 2, 0 and 6 expect the truncated mean of all nine, e.g. for 2: (2 × 10000 + 30000 + 6 ×
    // 50000) / 9 = 38888.9, giving 38888. For 3 the centre's 30000 is kept rather than the mean
    // 34444; this is the case the quartile rule in the test name singles out.
    for (const Case& k : {Case{2, 38888}, Case{3, 30000}, Case{0, 47777}, Case{6, 21111}}) {
        SCOPED_TRACE(k.darker);
        Image img(27, 0);
        // The first `darker` neighbours in row order, skipping the centre, are the dark ones.
        int placed = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1) {
                    SetPixel(img, 3, x, y, {30000, 30000, 30000});
                    continue;
                }
                const unsigned short v = placed++ < k.darker ? 10000 : 50000;
                SetPixel(img, 3, x, y, {v, v, v});
            }
        const Image out = RunThreads(MP_MT_calcPixelOilpaint, *p, img, 3, 3);
        EXPECT_EQ(PixelAt(out, 3, 1, 1), (Rgb{k.expected, k.expected, k.expected}));
    }
}

TEST_F(OilPainting, DefaultWindowSamplesOnlyTheStepGrid)
{
    auto p = Prepared(kOil);
    int step = 0;
    // At the default slider the window reaches 60 rows up and down and samples every sixth row and
    // column.
    ASSERT_EQ(MP_FrameKernelRadius(p.get(), p->p[0][0], &step, nullptr), 60);
    ASSERT_EQ(step, 6);
    // 161 = 2 × 80 + 1, so the window rows around (80, 80), 20..140, lie inside the picture.
    const int w = 161, h = 161, cx = 80, cy = 80;
    const Image flat = Grey(w, h, 30000);
    MP_FrameSetThreadCount(3);
    // The centre of the flat picture is the baseline that each single bright pixel is measured
    // against.
    const Rgb plain = PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelOilpaint, *p, flat, w, h), w, cx, cy);

    // lx(dy) is used as the offset of the window's first column in row dy, so -lx(dy) + 6k walks
    // that row's sampling grid.
    auto lx = [&](int dy) { return int(p->lx[MP_FRAME_MAX_RADIUS + dy]); };
    struct Case {
        int dx, dy;
        bool sampled;
    };
    const Case cases[] = {
        {-lx(12) + 6 * 9, 12, true},     // row 12 = -60 + 12 x 6, a column of that row's grid
        {-lx(12) + 6 * 9 + 1, 12, false},
        {-lx(-60), -60, true},           // the first row's first column
        {-lx(0) + 6 * 10, 0, true},
        {-lx(0) + 6 * 10 + 3, 0, false},
        {0, 13, false},                  // a row between the grid rows
        {-lx(60) + 6, 61, false},        // beyond the radius
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
        Image img = flat;
        // One pixel at 60000 on a 30000 field: if it is sampled it lifts the centre's mean,
        // otherwise the centre stays at the baseline.
        SetPixel(img, w, cx + k.dx, cy + k.dy, {60000, 60000, 60000});
        const Rgb got = PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelOilpaint, *p, img, w, h), w, cx, cy);
        if (k.sampled)
            EXPECT_GT(got[0], plain[0]);
        else
            EXPECT_EQ(got, plain);
    }
}

TEST_F(OilPainting, PanoramaWindowsWrapAroundTheColumns)
{
    auto p = Prepared(kOil);
    p->p[0][0] = 0.0f;
    MP_calcKernelBorderWidths(kOil, p.get(), nullptr);
    const int w = 20, h = 6;
    Image img = Grey(w, h, 30000);
    // Only the last column is bright, so without wrapping column 0's window never reaches it.
    for (int y = 0; y < h; ++y) SetPixel(img, w, w - 1, y, {60000, 60000, 60000});
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        MP_UI_SetPanoramaMode(panorama);
        const Image out = RunThreads(MP_MT_calcPixelOilpaint, *p, img, w, h);
        // Column 0 sees three bright samples of nine in panorama mode: (6 x 30000 + 3 x 60000) / 9.
        const unsigned short expected = panorama ? 40000 : 30000;
        EXPECT_EQ(PixelAt(out, w, 0, 2), (Rgb{expected, expected, expected}));
        // Column 1's window covers columns 0..2 in either mode, and none of them is bright.
        EXPECT_EQ(PixelAt(out, w, 1, 2), (Rgb{30000, 30000, 30000}));
    }
}

TEST_F(OilPainting, BadRecordsAndDegenerateWindows)
{
    // A one-pixel-wide column never meets the step grid of the default window: no sample, the pixel is kept.
    {
        auto p = Prepared(kOil);
        const Image src = opkit::Noise(1, 90, 3u);
        EXPECT_EQ(RunThreads(MP_MT_calcPixelOilpaint, *p, src, 1, 90), src);
    }
    // A multiplier below 1, a loop step of 0 and a radius slider far above 1 from a direct call.
    {
        auto p = Prepared(kOil);
        p->cpu_loopstep_mulitplier = 0.5f;
        p->loopstep = 0;
        p->p[0][0] = 3.0f;
        MP_calcKernelBorderWidths(kOil, p.get(), nullptr);
        const Image src = opkit::Noise(30, 20, 4u);
        int rc = -5;
        // Only the return code is checked here; the picture itself is not compared.
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelOilpaint, *p, src, 30, 20, &rc);
        EXPECT_EQ(rc, MP_SUCCESS);
    }
}

TEST_F(OilPainting, NoisyPictureSameForThreadsAndBuffers)
{
    auto p = Prepared(kOil);
    const Image src = opkit::Noise(70, 50, 5u);
    const Image out = RunThreads(MP_MT_calcPixelOilpaint, *p, src, 70, 50);
    // The default window must really change noise, so the equalities inside RunThreads are not
    // between unchanged copies.
    EXPECT_NE(out, src);
}

TEST_F(OilPainting, RefusedScratchAndCancelLeaveTheDestination)
{
    auto p = Prepared(kOil);
    const Image src = opkit::Noise(30, 20, 6u);
    {
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_Params copy = *p;
        MP_ClearBuffer();
        // Refusal is on only around this one call and switched off right after it, so later code
        // allocates normally.
        MP_TestFailAllocations(1, 0);
        EXPECT_EQ(MP_MT_calcPixelOilpaint(30, 20, in.data(), dst.data(), 6, 6, &copy), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        // An out-of-memory return writes nothing to the destination.
        EXPECT_TRUE(dst.untouched());
    }
    {
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_Params copy = *p;
        // With the abort flag set the driver still returns MP_SUCCESS but writes nothing, so a
        // cancel is not reported as an error.
        MP_UI_SetAbort(1);
        EXPECT_EQ(MP_MT_calcPixelOilpaint(30, 20, in.data(), dst.data(), 6, 6, &copy), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched());
    }
}

// ---- Growth limits ------------------------------------------------------------------------------------------

TEST_F(OilPainting, GrowthLimits)
{
    struct Case {
        float psf, brush, sharpness;
        int depth, tolerance;
    };
    // The tolerance rows all fit 7864 × sharpness truncated, with sharpness held to 0..1: 0.3
    // gives 2359.2, so 2359; 2.0 acts as 1 and -1 as 0. The depth limit runs from 1 at brush 0 to
    // 1001 at brush 1, and a preview scale of 4 gives the same as 1.
    const Case cases[] = {
        {1.0f, 0.5f, 0.3f, 436, 2359},
        {0.1f, 0.5f, 0.3f, 5, 2359},
        {1.0f, 0.5f, 0.0f, 436, 0},
        {1.0f, 1.0f, 1.0f, 1001, 7864},
        {4.0f, 1.0f, 2.0f, 1001, 7864},   // preview scale and sliders limited to 0..1
        {1.0f, 0.0f, -1.0f, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.psf << " " << k.brush << " " << k.sharpness);
        EXPECT_EQ(MP_PaintDepthLimit(k.psf, k.brush), k.depth);
        EXPECT_EQ(MP_OelbildTolerance(k.sharpness), k.tolerance);
    }
}

// ---- Region growth --------------------------------------------------------------------------------------------

namespace {

// A luminance plane and a label plane of the same size; label -1 marks a pixel that no region has
// taken yet.
struct Plane {
    int w, h;
    std::vector<unsigned short> lum;
    std::vector<int> labels;
    // Both vectors are sized once here; growth() hands out pointers into them, so they must not be
    // resized while a growth record is in use.
    Plane(int width, int height, unsigned short v) : w(width), h(height), lum(std::size_t(width * height), v),
                                                     labels(std::size_t(width * height), -1) {}
    unsigned short& at(int x, int y) { return lum[std::size_t(y * w + x)]; }
    int label(int x, int y) const { return labels[std::size_t(y * w + x)]; }
    // region is the label written into every pixel the growth takes; 7 is what the growth tests
    // look for.
    MP_OelbildGrowth growth(int depthLimit, int tolerance, int region = 7)
    {
        MP_OelbildGrowth g;
        g.width = w;
        g.height = h;
        g.labels = labels.data();
        g.luminance = lum.data();
        g.depthLimit = depthLimit;
        g.tolerance = tolerance;
        g.region = region;
        return g;
    }
};

// The growth written as the plain recursion, the order decided the same way: the oracle for the stack walk.
void RecursiveGrowth(Plane& pl, bool wrapped, int dmax, int tol, int region, int x, int y, int depth, int ref)
{
    // Rows never wrap: a step above the top or below the bottom ends that branch, even in wrapped
    // mode.
    if (y < 0 || y >= pl.h) return;
    // Folds any column into 0..w-1: with w = 6, -1 becomes ((-1 % 6) + 6) % 6 = 5.
    if (wrapped) x = ((x % pl.w) + pl.w) % pl.w;
    // The seed is at depth 0, so a depth limit of 1 lets only the seed join. The label check also
    // catches a pixel that a sibling's branch took after it was listed.
    if (x < 0 || x >= pl.w || depth >= dmax || pl.label(x, y) != -1) return;
    const int own = pl.at(x, y);
    // ref is the luminance of the pixel that reached this one, not of the seed, and the allowance
    // narrows by one per level. On a ramp rising 1 per column with tolerance 5, column x sits at
    // depth x and joins while 1 <= 5 - x, so columns 0..4 join.
    if (std::abs(ref - own) > tol - depth) return;
    pl.labels[std::size_t(y * pl.w + x)] = region;
    int nx[8], ny[8], n = 0;
    const int off[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& o : off) {
        int ax = x + o[0], ay = y + o[1];
        if (wrapped) {
            if (ay < 0 || ay >= pl.h) continue;
            ax = ((ax % pl.w) + pl.w) % pl.w;
        } else {
            // Without wrapping, neighbours are clamped onto the edge instead of dropped. A clamped
            // copy of the pixel itself fails the label check, and a duplicate of another neighbour
            // is turned away on its second visit.
            ax = std::min(std::max(ax, 0), pl.w - 1);
            ay = std::min(std::max(ay, 0), pl.h - 1);
        }
        if (pl.label(ax, ay) != -1) continue;
        nx[n] = ax;
        ny[n] = ay;
        ++n;
    }
    // Stable exchange sort, darkest first.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n - i; ++j)
            if (pl.at(nx[j], ny[j]) > pl.at(nx[j + 1], ny[j + 1])) {
                // The strict > keeps equal neighbours in row order, which decides the tie in
                // GrowthVisitsDarkestNeighbourFirst.
                std::swap(nx[j], nx[j + 1]);
                std::swap(ny[j], ny[j + 1]);
            }
    // Children go one level deeper and compare against this pixel's luminance.
    for (int i = 0; i < n; ++i) RecursiveGrowth(pl, wrapped, dmax, tol, region, nx[i], ny[i], depth + 1, own);
}

}   // namespace

TEST_F(OilPainting, GrowthVisitsDarkestNeighbourFirst)
{
    // Start S (1,1); N (1,0) and P (2,1) both lie next to S and to each other; Q (3,1) only next to P. The other
    // pixels are too bright to join. When N comes first it takes P at depth 2, so Q (depth 3) stays free at a
    // depth limit of 3; when P comes first it joins at depth 1 and Q follows at depth 2.
    struct Case {
        unsigned short n;
        bool qJoins;
    };
    // At 5000, N ties with P and comes first by row order, so P joins through N at depth 2 and Q,
    // at depth 3, is refused. At 5001, P is darker and comes first.
    for (const Case& k : {Case{4999, false}, Case{5000, false}, Case{5001, true}}) {
        SCOPED_TRACE(k.n);
        Plane pl(4, 3, 60000);
        pl.at(1, 1) = 5000;
        pl.at(1, 0) = k.n;
        pl.at(2, 1) = 5000;
        pl.at(3, 1) = 5000;
        // Depth limit 3 and tolerance 1000: the 60000 pixels differ from their neighbours by 55000
        // and never join.
        MP_OelbildGrowth g = pl.growth(3, 1000);
        MP_OelbildGrowRegion(g, 1, 1, 0, 5000);
        EXPECT_EQ(pl.label(1, 1), 7);
        EXPECT_EQ(pl.label(1, 0), 7);
        EXPECT_EQ(pl.label(2, 1), 7);
        EXPECT_EQ(pl.label(3, 1), k.qJoins ? 7 : -1);
        EXPECT_EQ(pl.label(0, 0), -1);
    }
}

TEST_F(OilPainting, GrowthStopsAtToleranceAndDepth)
{
    struct Case {
        const char* what;
        int step;          // luminance step per pixel
        int dmax, tol;
        int reach;         // columns 0 .. reach - 1 join
    };
    // With step 2 and tolerance 9, column x joins while 2 <= 9 - x, so columns 0..7 join. With
    // tolerance 0, the first neighbour would need a difference of at most -1.
    const Case cases[] = {
        {"ramp of one level, tolerance 5", 1, 100, 5, 5},
        {"ramp of two levels, tolerance 9", 2, 100, 9, 8},
        {"flat, depth limit 4", 0, 4, 1000, 4},
        {"flat, depth limit 1: the seed alone", 0, 1, 1000, 1},
        {"tolerance 0: the seed alone", 0, 100, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A single row: neighbours clamp back into it, so growth runs only along the columns.
        Plane pl(12, 1, 0);
        for (int x = 0; x < 12; ++x) pl.at(x, 0) = static_cast<unsigned short>(1000 + k.step * x);
        MP_OelbildGrowth g = pl.growth(k.dmax, k.tol);
        MP_OelbildGrowRegion(g, 0, 0, 0, 1000);
        for (int x = 0; x < 12; ++x) EXPECT_EQ(pl.label(x, 0), x < k.reach ? 7 : -1) << "column " << x;
    }
}

TEST_F(OilPainting, WrappedGrowthCrossesTheSideEdges)
{
    struct Case {
        bool wrapped;
        int start;
        std::vector<int> joined;
    };
    const Case cases[] = {
        {false, 0, {0, 1}}, {true, 0, {5, 0, 1}}, {false, 5, {4, 5}}, {true, 5, {4, 5, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.wrapped << " from " << k.start);
        Plane pl(6, 1, 3000);   // one row: every row above and below lies outside
        // Depth limit 2 admits only the seed and its direct neighbours, so the result shows which
        // columns count as adjacent: without wrapping, column 0 has only column 1; with wrapping,
        // column 5 as well.
        MP_OelbildGrowth g = pl.growth(2, 1000);
        if (k.wrapped)
            MP_OelbildGrowRegionWrapped(g, k.start, 0, 0, 3000);
        else
            MP_OelbildGrowRegion(g, k.start, 0, 0, 3000);
        for (int x = 0; x < 6; ++x) {
            const bool in = std::find(k.joined.begin(), k.joined.end(), x) != k.joined.end();
            EXPECT_EQ(pl.label(x, 0), in ? 7 : -1) << "column " << x;
        }
    }
}

TEST_F(OilPainting, StackWalkMatchesTheRecursionOnRandomPlanes)
{
    std::mt19937 rng(11u);
    // Sizes 3..14 by 1..10, depth limits 1..12 and tolerances 0..39 over luminances 1000..1023, so
    // some neighbours pass and some fail; odd rounds use the wrapped walk.
    for (int round = 0; round < 60; ++round) {
        const int w = 3 + int(rng() % 12), h = 1 + int(rng() % 10);
        const bool wrapped = round % 2 == 1;
        const int dmax = 1 + int(rng() % 12), tol = int(rng() % 40);
        Plane a(w, h, 0);
        for (auto& v : a.lum) v = static_cast<unsigned short>(1000 + rng() % 24);
        // Some pixels already belong to another region.
        for (auto& l : a.labels)
            if (rng() % 7 == 0) l = 3;
        // b is copied after the prelabelling, so both sides start from the same labels. A seed
        // that is already taken can occur, and then the oracle labels nothing.
        Plane b = a;
        const int x = int(rng() % unsigned(w)), y = int(rng() % unsigned(h));
        MP_OelbildGrowth g = a.growth(dmax, tol, 9);
        if (wrapped)
            MP_OelbildGrowRegionWrapped(g, x, y, 0, a.at(x, y));
        else
            MP_OelbildGrowRegion(g, x, y, 0, a.at(x, y));
        RecursiveGrowth(b, wrapped, dmax, tol, 9, x, y, 0, b.at(x, y));
        // The whole label planes must match, which checks both the order of visits and what each
        // refusal leaves free.
        ASSERT_EQ(a.labels, b.labels) << "round " << round << ", " << w << " x " << h;
    }
}

TEST_F(OilPainting, RingsOfferEveryPixelOnce)
{
    for (const auto& size : {std::pair<int, int>{67, 45}, {45, 67}, {1, 1}, {2, 7}, {9, 1}, {64, 64}}) {
        const int w = size.first, h = size.second;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        std::vector<int> seen(std::size_t(w * h), 0);
        int lastRing = -1, rings = 0;
        // The ring callback follows each ring's pixels: a pixel of ring d is offered while
        // lastRing is still d - 1, and the callback then reports d and the total.
        MP_PaintForEachRingPixel(
            w, h,
            [&](int x, int y) {
                // An ASSERT inside a lambda returns only from the lambda, so an out-of-range pixel
                // is never counted.
                ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
                // Pixels come ring by ring from the centre outwards.
                const int d = std::max(std::abs(x - (w >> 1)), std::abs(y - (h >> 1)));
                EXPECT_EQ(d, lastRing + 1);
                ++seen[std::size_t(y * w + x)];
            },
            [&](int v, int total) {
                EXPECT_EQ(v, lastRing + 1);
                lastRing = v;
                rings = total;
            });
        // The ring count is the largest Chebyshev distance from the centre (w >> 1, h >> 1), plus
        // one. For 67 × 45 the centre is (33, 22) and the farthest distance is 33, giving 34
        // rings.
        EXPECT_EQ(rings, (std::max(w, h) >> 1) + 1);
        for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], 1) << "pixel " << i;
    }
}

// ---- Baroque oil painting driver -----------------------------------------------------------------------------

TEST_F(OilPainting, BaroqueWithoutToleranceIsTheReliefOfTheSource)
{
    for (const auto& size : {std::pair<int, int>{67, 45}, {40, 40}}) {
        const int w = size.first, h = size.second;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        auto p = Prepared(kBaroque);
        // Sharpness 0 gives tolerance 0, so every region is a single pixel and its mean, sum ×
        // float(1 / 1), is the pixel itself: the painted picture equals the source.
        p->p[2][0] = 0.0f;
        // These feed the relief record's row 2 as 0.38 and 0.62.
        p->p[3][0] = 0.1f;
        p->p[3][1] = 0.9f;
        const Image src = opkit::Noise(w, h, 7u);
        const Image out = RunThreads(MP_MT_calcPixelOelbild, *p, src, w, h);
        const Image expected = WaxInPlace(BaroqueReliefRecord(*p), src, w, h);
        EXPECT_EQ(out, expected);
        // The relief still changes the picture.
        EXPECT_NE(out, src);
    }
}

namespace {

// The painted picture (direct form) worked out the plain way: seeds ring by ring in row order, the recursive
// growth, double sums in pixel order, means as sum x float(1 / count) truncated.
Image BaroquePainted(const MP_Params& p, const Image& src, int w, int h, bool wrapped)
{
    Plane pl(w, h, 0);
    for (int i = 0; i < w * h; ++i) {
        const unsigned short* s = &src[std::size_t(i) * 3];
        // Luminance is (R + 2G + B) >> 2: (10000, 20000, 30000) gives 20000.
        pl.lum[std::size_t(i)] = static_cast<unsigned short>((s[0] + 2 * s[1] + s[2]) >> 2);
    }
    // The depth limit comes from the preview scale and brush slider, and the tolerance from the
    // sharpness slider, through the library's own functions.
    const int dmax = MP_PaintDepthLimit(p.previewscalingfactor, p.p[1][0]);
    const int tol = MP_OelbildTolerance(p.p[2][0]);
    int region = 0;
    // Rings v run from 0 to max(w, h) >> 1, matching the count checked in
    // RingsOfferEveryPixelOnce. Within a ring, pixels are taken in row order, and each still-free
    // pixel starts a region with the next id.
    for (int v = 0; v <= (std::max(w, h) >> 1); ++v)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (std::max(std::abs(x - (w >> 1)), std::abs(y - (h >> 1))) == v && pl.label(x, y) == -1)
                    RecursiveGrowth(pl, wrapped, dmax, tol, region++, x, y, 0, pl.at(x, y));
    std::vector<double> sums(std::size_t(region) * 3, 0.0);
    std::vector<int> counts(std::size_t(region), 0);
    for (int i = 0; i < w * h; ++i) {
        const int l = pl.labels[std::size_t(i)];
        // Every pixel is a candidate seed in its own ring, so none can stay at -1.
        EXPECT_GE(l, 0);
        for (int ch = 0; ch < 3; ++ch) sums[std::size_t(l) * 3 + std::size_t(ch)] += src[std::size_t(i) * 3 + std::size_t(ch)];
        ++counts[std::size_t(l)];
    }
    Image out(src.size());
    for (int i = 0; i < w * h; ++i) {
        const int l = pl.labels[std::size_t(i)];
        // The mean is float(sum) × float(1 / count), truncated, not sum / count, so it can land a
        // level away from the exact quotient.
        const float inv = 1.0f / float(counts[std::size_t(l)]);
        for (int ch = 0; ch < 3; ++ch)
            out[std::size_t(i) * 3 + std::size_t(ch)] = static_cast<unsigned short>(float(sums[std::size_t(l) * 3 + std::size_t(ch)]) * inv);
    }
    return out;
}

}   // namespace

TEST_F(OilPainting, BaroquePaintsPatchesInTheirMeans)
{
    const int w = 50, h = 30;
    struct Case {
        const char* what;
        Image src;
        float brush, sharpness;
        int panorama;
    };
    const Case cases[] = {
        {"two flat halves", opkit::VerticalEdge(w, h, 25, {10000, 20000, 30000}, {50000, 40000, 30000}), 0.5f, 0.3f, 0},
        {"faint noise, defaults", opkit::WithNoise(Grey(w, h, 30000), 600.0, 8u), 0.5f, 0.3f, 0},
        {"faint noise, small brush", opkit::WithNoise(Grey(w, h, 30000), 600.0, 8u), 0.15f, 0.3f, 0},
        {"strong noise, coarse", opkit::WithNoise(Grey(w, h, 30000), 3000.0, 9u), 0.4f, 0.8f, 0},
        {"faint noise, panorama", opkit::WithNoise(Grey(w, h, 30000), 600.0, 10u), 0.2f, 0.3f, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The mode is also in force for WaxInPlace below, and it switches the oracle to wrapped
        // growth in exactly these cases.
        MP_UI_SetPanoramaMode(k.panorama);
        auto p = Prepared(kBaroque);
        p->p[1][0] = k.brush;
        p->p[2][0] = k.sharpness;
        const Image painted = BaroquePainted(*p, k.src, w, h, k.panorama != 0);
        const Image out = RunThreads(MP_MT_calcPixelOelbild, *p, k.src, w, h);
        // The driver's output must equal, bit for bit, the relief of the picture painted the plain
        // way.
        EXPECT_EQ(out, WaxInPlace(BaroqueReliefRecord(*p), painted, w, h));
    }
}

TEST_F(OilPainting, BaroqueProgress)
{
    auto p = Prepared(kBaroque);
    // 1024 × 1024 has (1024 >> 1) + 1 = 513 rings, the denominator of the second value.
    const std::vector<float> got = EffectsProgress(kBaroque, *p, 1024, 1024);
    ASSERT_GE(got.size(), 3u);
    EXPECT_FLOAT_EQ(got[0], 0.0f);
    EXPECT_FLOAT_EQ(got[1], 511.0f / 513.0f * 0.5f);
    EXPECT_FLOAT_EQ(got[2], 0.75f);
}

TEST_F(OilPainting, BaroqueDeepGrowthOnASmallStack)
{
    const int w = 4000, h = 4000;
    auto p = Prepared(kBaroque);
    p->p[1][0] = 1.0f;   // depth limit 1001
    Image img = Grey(w, h, 20000);
    int rc = -5;
    QThread* thread = QThread::create([&] {
        MP_Params copy = *p;
        rc = MP_MT_calcPixelOelbild(w, h, img.data(), img.data(), 6, 6, &copy);
    });
    // 256 KiB of stack for a run whose growth may nest 1001 levels deep: on a flat picture every
    // neighbour is within tolerance.
    thread->setStackSize(256 * 1024);
    thread->start();
    // wait() blocks until the thread ends, so rc and img are final before they are read and the
    // thread is deleted.
    ASSERT_TRUE(thread->wait());
    delete thread;
    EXPECT_EQ(rc, MP_SUCCESS);
    // Every patch of a flat picture keeps its colour (within the one level of the mean's rounding), and the relief
    // of a flat field lights it evenly: every pixel near the relief of the flat picture.
    const Image reference = WaxInPlace(BaroqueReliefRecord(*p), Grey(16, 16, 20000), 16, 16);
    // Taken at the centre of the 16 × 16 reference, away from its edges.
    const int lit = PixelAt(reference, 16, 8, 8)[0];
    // Samples every 97th row and 89th column of the 4000 × 4000 result.
    for (int y = 0; y < h; y += 97)
        for (int x = 0; x < w; x += 89) ASSERT_NEAR(PixelAt(img, w, x, y)[0], lit, 8) << x << "," << y;
}

TEST_F(OilPainting, BaroqueRefusedBuffersAndFailingRelief)
{
    const int w = 30, h = 20;
    auto p = Prepared(kBaroque);
    p->p[2][0] = 0.0f;   // the painted picture is the source
    const Image src = opkit::Noise(w, h, 9u);
    // In panorama mode the relief needs a wrap table of its own: refusing it makes the relief fail.
    MP_UI_SetPanoramaMode(1);
    bool ownRefused = false, reliefFailed = false;
    // Each pass refuses an allocation request; the second argument grows with n, and the loop ends
    // at the first pass that succeeds.
    for (int n = 1; n <= 32; ++n) {
        SCOPED_TRACE(n);
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_Params copy = *p;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, n - 1);
        const int rc = MP_MT_calcPixelOelbild(w, h, in.data(), dst.data(), 6, 6, &copy);
        MP_TestFailAllocations(0, 0);
        if (rc == MP_SUCCESS) break;
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        // An untouched destination means the painting's own buffer was refused before anything was
        // written. A destination holding the source means the painting finished and the relief
        // failed after it.
        if (dst.untouched()) {
            EXPECT_FALSE(reliefFailed) << "a buffer of the painting refused after the relief";
            ownRefused = true;
        } else {
            EXPECT_EQ(dst.image(), src) << "the destination holds the painted picture";
            reliefFailed = true;
        }
    }
    // Both outcomes must have occurred, and every own refusal must come before any relief failure.
    EXPECT_TRUE(ownRefused);
    EXPECT_TRUE(reliefFailed);
}

TEST_F(OilPainting, NullAndEmptyImages)
{
    for (const char* key : {kOil, kBaroque}) {
        SCOPED_TRACE(key);
        const MP_DriverFn driver = MP_GetDriver(key);
        ASSERT_NE(driver, nullptr);
        auto p = Prepared(key);
        Image img = Grey(4, 4, 100);
        // A null source or a null record returns MP_ZEROPOINTER; width 0 returns MP_SUCCESS and
        // leaves the buffer unchanged.
        EXPECT_EQ(driver(4, 4, nullptr, img.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(4, 4, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(driver(0, 4, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(img, Grey(4, 4, 100));
    }
}

TEST_F(OilPainting, BlendedFormKeepsPixelsOutsideTheSet)
{
    static const float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.7f};
    struct Case {
        const char* key;
        MP_DriverFn driver;
        int geometry;
    };
    for (const Case& k : {Case{kOil, MP_MT_calcPixelOilpaint, kOilGeometry},
                          Case{kBaroque, MP_MT_calcPixelOelbild, kBaroqueGeometry}}) {
        SCOPED_TRACE(k.key);
        auto p = Prepared(k.key);
        // Eight values go into the effect's geometry row.
        std::memcpy(p->p[k.geometry], kSet, sizeof kSet);
        const Image src = opkit::Noise(48, 36, 10u);
        const Image out = RunThreads(k.driver, *p, src, 48, 36);
        MP_Params q = *p;
        // The weights are computed on a copy, so the record the drivers ran with stays as it was.
        ASSERT_EQ(MP_calcGeometrySets(48, 36, k.geometry, &q), MP_SUCCESS);
        bool anyOutside = false;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 48; ++x) {
                // A pixel with weight above 0 lies in the set and may change; every other pixel
                // must match the source.
                if (MP_geometryWeightAt(x, y, &q) > 0.0f) continue;
                anyOutside = true;
                Rgb kept = PixelAt(src, 48, x, y);
                // The baroque painting's relief masks with the same set and writes what it keeps through its
                // 16-bit round trip.
                if (k.driver == MP_MT_calcPixelOelbild)
                    for (auto& v : kept) v = storeOf(v);
                ASSERT_EQ(PixelAt(out, 48, x, y), kept) << x << "," << y;
            }
        // The set must leave some pixel outside and the effect must change some pixel inside, or
        // the loop proves nothing.
        EXPECT_TRUE(anyOutside);
        EXPECT_NE(out, src);
    }
}
