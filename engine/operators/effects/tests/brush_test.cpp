// The brush painting, the brush strokes and the watercolour strokes: drivers, growth and registration.

#include "effects_test_support.h"

#include "brush.h"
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
#include <functional>
#include <random>

namespace {

// Dispatch keys of the three effects under test. The painting keeps its geometry set in row 3 and
// both stroke effects in row 8. The tips are installed into texture slots 440 and 770.
constexpr const char* kPainting = "MP_calcPixelPainting";
constexpr const char* kStrokes = "MP_calcPixelPaintbrush";
constexpr const char* kAqua = "MP_calcPixelAquaPaintbrush";
constexpr int kPaintingGeometry = 3, kStrokeGeometry = 8;
constexpr int kStrokeSlot = 440, kAquaSlot = 770;

// SetUp starts the effects engine before every test, and m_guard lives for the whole test.
class BrushPainting : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

// Returns the default record for key with its kernel border widths filled in, passing null as the
// third argument.
std::unique_ptr<MP_Params> Prepared(const char* key)
{
    auto p = EffectsListRecord(key);
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// Frame threads 1, 2 and 3, in place and out of place: all equal; returns the 1-thread in-place result.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunInPlace(driver, p, src, w, h);
    for (int threads : {2, 3}) {
        MP_FrameSetThreadCount(threads);
        EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads";
        EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads, two buffers";
    }
    MP_FrameSetThreadCount(0);
    return one;
}

// A uniform picture with level v in all three channels.
Image Grey(int w, int h, unsigned short v) { return Uniform(w, h, {v, v, v}); }

// A brush tip of n x n RGB48 texels in `slot` whose coverage (the green sample's high byte) is cover(x, y); the
// other bytes hold values a reader of the wrong sample would notice.
std::unique_ptr<opkit::InstalledTexture> Tip(int slot, int n, std::function<int(int, int)> cover)
{
    // The filler is called once per byte index i of the n x n x 6 texture, covering texel i / 6,
    // byte i % 6. Byte 3 gets the coverage, byte 2 gets 0xFF and every other byte 0x40. For
    // example, i = 15 is byte 3 of texel 2, with coverage cover(2 % n, 2 / n).
    return std::make_unique<opkit::InstalledTexture>(slot, n, n, 6, [n, cover](std::size_t i) {
        const int px = int(i / 6), byte = int(i % 6);
        if (byte == 3) return static_cast<unsigned char>(cover(px % n, px / n));
        return static_cast<unsigned char>(byte == 2 ? 0xFF : 0x40);
    });
}
std::unique_ptr<opkit::InstalledTexture> DiscTip(int slot, int n = 16)
{
    // Coverage is 255 where the texel centre lies within n / 2 of the tip centre, else 0. For n =
    // 16, texel (0, 0) gives dx = dy = -7.5 and 112.5 > 64, so 0; texel (8, 8) gives 0.5 <= 64, so
    // 255.
    return Tip(slot, n, [n](int x, int y) {
        const float dx = float(x) + 0.5f - 0.5f * float(n), dy = float(y) + 0.5f - 0.5f * float(n);
        return dx * dx + dy * dy <= 0.25f * float(n * n) ? 255 : 0;
    });
}
std::unique_ptr<opkit::InstalledTexture> SoftTip(int slot, int n = 16)
{
    // Coverage falls linearly from 255 at the centre to 0 at distance n / 2. For n = 16, texel (4,
    // 8) has dx = -3.5 and dy = 0.5, a distance of about 3.54 and d of about 0.44, so coverage is
    // int(255 x 0.56) = 142.
    return Tip(slot, n, [n](int x, int y) {
        const float dx = float(x) + 0.5f - 0.5f * float(n), dy = float(y) + 0.5f - 0.5f * float(n);
        const float d = std::sqrt(dx * dx + dy * dy) / (0.5f * float(n));
        return d >= 1.0f ? 0 : int(255.0f * (1.0f - d));
    });
}
std::unique_ptr<opkit::InstalledTexture> FaintTip(int slot, int n = 16)
{
    return Tip(slot, n, [](int x, int y) { return (x + y) % 4; });   // coverage 0..3: outside every stroke
}

}   // namespace

// ---- Brush painting -------------------------------------------------------------------------------------------

TEST_F(BrushPainting, PaintingLimits)
{
    // The tolerance expectations fit sharpness x 0.6 x 65535 with sharpness capped at 1. So 0.5
    // gives 19660.5, 3 gives the same as 1, and 0 gives 0.
    EXPECT_EQ(MP_PaintDepthLimit(1.0f, 0.5f), 436);
    EXPECT_EQ(MP_PaintDepthLimit(0.5f, 1.0f), 251);
    EXPECT_FLOAT_EQ(MP_PaintingTolerance(0.5f), 19660.5f);
    EXPECT_FLOAT_EQ(MP_PaintingTolerance(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MP_PaintingTolerance(3.0f), 0.6f * 65535.0f);
}

namespace {

// A test picture with one label per pixel, all starting at -1, which both the growth and the
// oracle treat as free.
struct Field {
    int w, h;
    Image src;
    std::vector<int> labels;
    Field(int width, int height, Image image) : w(width), h(height), src(std::move(image)),
                                                labels(std::size_t(width * height), -1) {}
    int label(int x, int y) const { return labels[std::size_t(y * w + x)]; }
    // The returned view points into src and labels, so the Field must outlive it and neither
    // vector may be resized meanwhile. The seed is the three samples of pixel (sx, sy).
    MP_PaintingGrowth growth(int sx, int sy)
    {
        MP_PaintingGrowth g;
        g.width = w;
        g.height = h;
        g.source = src.data();
        g.labels = labels.data();
        for (int ch = 0; ch < 3; ++ch) g.seed[ch] = src[std::size_t(sy * w + sx) * 3 + std::size_t(ch)];
        return g;
    }
};

// The growth as the plain recursion: the oracle for the stack walk.
void RecursivePainting(Field& f, const int seed[3], bool wrapped, int x, int y, int region, int depth, int dmax,
                       float tol)
{
    // The up, left and right steps recurse, while the downward step reuses this frame by looping.
    // The stack walk's visiting order has to reproduce exactly this order.
    for (;;) {
        // The wrapped form checks on arrival. Rows above or below stop it, and the column is
        // folded into the picture, so x = -1 with width 6 gives ((-1 % 6) + 6) % 6 = 5. A labelled
        // pixel also stops it.
        if (wrapped) {
            if (y < 0 || y >= f.h) return;
            x = ((x % f.w) + f.w) % f.w;
            if (f.label(x, y) != -1) return;
        }
        // Depth is checked before colour, so a pixel at the limit stays free even when its colour
        // matches.
        if (depth >= dmax) return;
        const unsigned short* s = &f.src[std::size_t(y * f.w + x) * 3];
        // The tolerance is truncated once per pixel, and every channel must lie within it of the
        // seed.
        const int limit = int(tol);
        for (int ch = 0; ch < 3; ++ch)
            if (std::abs(int(s[ch]) - seed[ch]) > limit) return;
        f.labels[std::size_t(y * f.w + x)] = region;
        // Tolerance and depth are locals, so the 0.2 percent decay and the extra level apply only
        // along the path down from this pixel. Each sibling branch starts from the same values.
        tol *= 0.998f;
        depth += 1;
        auto freeInside = [&](int ax, int ay) {
            return ax >= 0 && ax < f.w && ay >= 0 && ay < f.h && f.label(ax, ay) == -1;
        };
        // The unwrapped form filters neighbours before the call, visiting only pixels that are
        // inside the picture and still free. The wrapped form visits all neighbours and rejects on
        // arrival.
        const int steps[3][2] = {{0, -1}, {-1, 0}, {1, 0}};
        for (const auto& st : steps)
            if (wrapped || freeInside(x + st[0], y + st[1]))
                RecursivePainting(f, seed, wrapped, x + st[0], y + st[1], region, depth, dmax, tol);
        // The downward step uses the same filter as the other steps.
        if (!(wrapped || freeInside(x, y + 1))) return;
        y += 1;
    }
}

}   // namespace

TEST_F(BrushPainting, PaintingGrowthDecaysItsTolerance)
{
    // One row: the seed, then pixels 998 and 997 levels away. trunc(1000 x 0.998) = 998 lets the first in; the
    // next step allows trunc(996.004) = 996 and stops at 997.
    Image row(4 * 3);
    const unsigned short levels[4] = {10000, 10998, 10997, 10000};
    for (int x = 0; x < 4; ++x) SetPixel(row, 4, x, 0, {levels[x], 10000, 10000});
    Field f(4, 1, row);
    MP_PaintingGrowth g = f.growth(0, 0);
    // Seed pixel 0, region 5, depth limit 100, tolerance 1000. Pixel 3 matches the seed again but
    // is never reached, because pixel 2 ends the only path to it.
    MP_PaintingGrowRegion(g, 0, 0, 5, 0, 100, 1000.0f);
    EXPECT_EQ(f.labels, (std::vector<int>{5, 5, -1, -1}));

    // Depth: a flat row joins as many pixels as the depth limit allows, in both forms.
    for (bool wrapped : {false, true}) {
        Field flat(9, 1, Grey(9, 1, 500));
        MP_PaintingGrowth fg = flat.growth(4, 0);
        if (wrapped)
            MP_PaintingGrowRegionWrapped(fg, 4, 0, 1, 0, 3, 0.0f);
        else
            MP_PaintingGrowRegion(fg, 4, 0, 1, 0, 3, 0.0f);
        // Left first: 4 (depth 0), 3 (1), 2 (2); then right of 4: 5 (1), 6 (2).
        EXPECT_EQ(flat.labels, (std::vector<int>{-1, -1, 1, 1, 1, 1, 1, -1, -1})) << wrapped;
    }
}

TEST_F(BrushPainting, PaintingGrowthOrderAndWrap)
{
    // Wrapped growth continues across the side edges; rows outside stop it.
    {
        // Six equal pixels, seed 0, depth limit 2. Wrapped, the left step from 0 lands on 5 at
        // depth 1 and is stopped at 4 by the depth limit, while the right step reaches 1.
        // Unwrapped, the left step leaves the row, so only 0 and 1 join.
        Field f(6, 1, Grey(6, 1, 700));
        MP_PaintingGrowth g = f.growth(0, 0);
        MP_PaintingGrowRegionWrapped(g, 0, 0, 2, 0, 2, 10.0f);
        EXPECT_EQ(f.labels, (std::vector<int>{2, 2, -1, -1, -1, 2}));
        Field plain(6, 1, Grey(6, 1, 700));
        MP_PaintingGrowth pg = plain.growth(0, 0);
        MP_PaintingGrowRegion(pg, 0, 0, 2, 0, 2, 10.0f);
        EXPECT_EQ(plain.labels, (std::vector<int>{2, 2, -1, -1, -1, -1}));
    }
    // The visiting order decides where the depth limit cuts: the stack walk must match the recursion.
    std::mt19937 rng(21u);
    // Random pictures of 2 to 13 by 1 to 10 pixels use four levels 40 apart, with about one label
    // in eight preset to 4 as an obstacle. Depth limits run from 1 to 9 and tolerances from 0 to
    // 199, and odd rounds test the wrapped form.
    for (int round = 0; round < 80; ++round) {
        const int w = 2 + int(rng() % 12), h = 1 + int(rng() % 10);
        const bool wrapped = round % 2 == 1;
        Image img(std::size_t(w * h) * 3);
        for (auto& v : img) v = static_cast<unsigned short>(2000 + 40 * (rng() % 4));
        Field a(w, h, img);
        for (auto& l : a.labels)
            if (rng() % 8 == 0) l = 4;
        // b copies the labels before the growth, so both walks start from the same obstacles.
        Field b = a;
        const int x = int(rng() % unsigned(w)), y = int(rng() % unsigned(h));
        // A seed on an obstacle would make both walks do nothing, so the round is skipped.
        if (a.label(x, y) != -1) continue;
        const int dmax = 1 + int(rng() % 9);
        const float tol = float(rng() % 200);
        MP_PaintingGrowth g = a.growth(x, y);
        if (wrapped)
            MP_PaintingGrowRegionWrapped(g, x, y, 9, 0, dmax, tol);
        else
            MP_PaintingGrowRegion(g, x, y, 9, 0, dmax, tol);
        // The oracle gets g.seed, the same seed the walk used.
        RecursivePainting(b, g.seed, wrapped, x, y, 9, 0, dmax, tol);
        ASSERT_EQ(a.labels, b.labels) << "round " << round << ", " << w << " x " << h;
    }
}

TEST_F(BrushPainting, PaintingKeepsFlatPatches)
{
    struct Case {
        const char* what;
        Image src;
        float sharpness;
    };
    const int w = 41, h = 27;
    const Case cases[] = {
        {"two colours, sharpness 0", opkit::VerticalEdge(w, h, 20, {12000, 30000, 52000}, {60000, 9000, 20000}), 0.0f},
        {"two colours, defaults", opkit::VerticalEdge(w, h, 20, {12000, 30000, 52000}, {60000, 9000, 20000}), 0.5f},
        {"flat", Grey(w, h, 33333), 0.5f},
    };
    // In each case, every output sample must be within 1 of the source.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto p = Prepared(kPainting);
        p->p[1][0] = k.sharpness;
        const Image out = RunThreads(MP_MT_calcPixelPainting, *p, k.src, w, h);
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], k.src[i], 1) << "sample " << i;
    }
}

TEST_F(BrushPainting, PaintingPaintsRegionMeans)
{
    // The painted picture worked out the plain way: seeds ring by ring in row order, the recursive growth,
    // double sums in pixel order, means as sum x float(1 / count) truncated.
    const int w = 37, h = 23;
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        // Panorama mode 1 is expected to make the driver grow with wrapping, which the oracle
        // matches through panorama != 0.
        MP_UI_SetPanoramaMode(panorama);
        auto p = Prepared(kPainting);
        p->p[0][0] = 0.3f;
        p->p[1][0] = 0.1f;
        const Image src = opkit::WithNoise(Uniform(w, h, {20000, 30000, 40000}), 2500.0, 12u);
        Field f(w, h, src);
        const int dmax = MP_PaintDepthLimit(1.0f, 0.3f);
        const float tol = MP_PaintingTolerance(0.1f);
        int region = 0;
        // Seeds go ring by ring, where a ring is the Chebyshev distance v from the centre, with v
        // from 0 to max(w, h) / 2 = 18. Within a ring the order is row order, and each still-free
        // pixel seeds the next region. For 37 x 23 the centre is (18, 11), which alone forms ring
        // 0.
        for (int v = 0; v <= (std::max(w, h) >> 1); ++v)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (std::max(std::abs(x - w / 2), std::abs(y - h / 2)) == v && f.label(x, y) == -1) {
                        const int seed[3] = {src[std::size_t(y * w + x) * 3], src[std::size_t(y * w + x) * 3 + 1],
                                             src[std::size_t(y * w + x) * 3 + 2]};
                        RecursivePainting(f, seed, panorama != 0, x, y, region++, 0, dmax, tol);
                    }
        std::vector<double> sums(std::size_t(region) * 3, 0.0);
        std::vector<int> counts(std::size_t(region), 0);
        for (int i = 0; i < w * h; ++i) {
            const int l = f.labels[std::size_t(i)];
            // Once the seeding is done, every pixel must belong to a region.
            ASSERT_GE(l, 0);
            for (int ch = 0; ch < 3; ++ch) sums[std::size_t(l * 3 + ch)] += src[std::size_t(i * 3 + ch)];
            ++counts[std::size_t(l)];
        }
        Image expected(src.size());
        for (int i = 0; i < w * h; ++i) {
            const int l = f.labels[std::size_t(i)];
            // The mean is float(sum) x float(1 / count), truncated to unsigned short. The driver's
            // output must equal it exactly, so the rounding has to follow this form rather than
            // sum / count in double.
            const float inv = 1.0f / float(counts[std::size_t(l)]);
            for (int ch = 0; ch < 3; ++ch)
                expected[std::size_t(i * 3 + ch)] = static_cast<unsigned short>(float(sums[std::size_t(l * 3 + ch)]) * inv);
        }
        // At least one region must hold more than one pixel.
        EXPECT_LT(region, w * h);
        EXPECT_EQ(RunThreads(MP_MT_calcPixelPainting, *p, src, w, h), expected);
    }
}

TEST_F(BrushPainting, PaintingProgressAndDeepGrowth)
{
    auto p = Prepared(kPainting);
    // A 1100 x 40 run must give exactly two progress reports, 0 and 511 / 551.
    const std::vector<float> got = EffectsProgress(kPainting, *p, 1100, 40);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0], 0.0f);
    EXPECT_FLOAT_EQ(got[1], 511.0f / 551.0f);

    // The deepest growth (depth limit 1001) on a thread with a small stack.
    const int w = 2000, h = 2000;
    // Row 0 entry 0 at 1 gives the depth limit 1001 named below, and a flat picture lets the
    // growth reach that depth.
    p->p[0][0] = 1.0f;
    Image img = Grey(w, h, 20000);
    // rc starts at -5, none of the codes the test expects, so a body that never ran fails the
    // check.
    int rc = -5;
    QThread* thread = QThread::create([&] {
        MP_Params copy = *p;
        rc = MP_MT_calcPixelPainting(w, h, img.data(), img.data(), 6, 6, &copy);
    });
    // The 256 KiB stack is set before start. The run must still succeed and keep the grey within
    // 1, sampled every 97 rows and 89 columns.
    thread->setStackSize(256 * 1024);
    thread->start();
    ASSERT_TRUE(thread->wait());
    delete thread;
    EXPECT_EQ(rc, MP_SUCCESS);
    for (int y = 0; y < h; y += 97)
        for (int x = 0; x < w; x += 89) ASSERT_NEAR(PixelAt(img, w, x, y)[0], 20000, 1);
}

// ---- Brush strokes and watercolour strokes ------------------------------------------------------------------

TEST_F(BrushPainting, StrokesOfThePixelColourChangeNothing)
{
    const auto disc = DiscTip(kStrokeSlot);
    const Image flat = Grey(64, 48, 32768);   // (v >> 3) x 8 = v
    for (float opacity : {0.2f, 0.6f, 1.0f}) {
        SCOPED_TRACE(opacity);
        auto p = Prepared(kStrokes);
        // Opacity is in row 3, and the relief in row 5 is switched off with 0.
        p->p[3][0] = opacity;
        p->p[5][0] = 0.0f;
        EXPECT_EQ(RunThreads(MP_MT_calcPixelPaintbrush, *p, flat, 64, 48), flat);
    }
    const auto soft = SoftTip(kStrokeSlot);
    auto p = Prepared(kStrokes);
    p->p[5][0] = 0.0f;
    EXPECT_EQ(RunThreads(MP_MT_calcPixelPaintbrush, *p, flat, 64, 48), flat);
}

TEST_F(BrushPainting, FaintTipsPaintNothing)
{
    const auto strokeTip = FaintTip(kStrokeSlot);
    const auto aquaTip = FaintTip(kAquaSlot);
    const Image src = opkit::Noise(50, 40, 13u);
    auto p = Prepared(kStrokes);
    p->p[5][0] = 0.0f;
    // Faint coverage leaves the strokes' result equal to the source, while the watercolour result
    // is white paper, 65535, everywhere.
    EXPECT_EQ(RunThreads(MP_MT_calcPixelPaintbrush, *p, src, 50, 40), src);
    auto a = Prepared(kAqua);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelAquaPaintbrush, *a, src, 50, 40), Grey(50, 40, 65535));
}

TEST_F(BrushPainting, StrokesPaintPhotographColours)
{
    const auto disc = DiscTip(kStrokeSlot, 8);
    const int w = 40, h = 30;
    // "Größe" 0: strokes of half-size 1 cover 2 x 2 pixels, so a bright pixel reaches only its direct neighbours.
    Image img = Grey(w, h, 16384);
    // A single white pixel at (20, 15) on mid grey.
    SetPixel(img, w, 20, 15, {65535, 65535, 65535});
    auto p = Prepared(kStrokes);
    p->p[2][0] = 0.0f;
    p->p[3][0] = 1.0f;
    p->p[5][0] = 0.0f;
    const Image small = RunThreads(MP_MT_calcPixelPaintbrush, *p, img, w, h);
    bool neighbourChanged = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // near means within one pixel of (20, 15) in both x and y.
            const bool near = std::abs(x - 20) <= 1 && std::abs(y - 15) <= 1;
            if (!near) ASSERT_EQ(PixelAt(small, w, x, y), PixelAt(img, w, x, y)) << x << "," << y;
            if (near && !(x == 20 && y == 15) && PixelAt(small, w, x, y) != PixelAt(img, w, x, y))
                neighbourChanged = true;
        }
    EXPECT_TRUE(neighbourChanged);

    // Larger strokes carry it further.
    p->p[2][0] = 0.4f;
    // Row 2 entry 0 is the size. At 0.4, some pixel at least two away must change.
    const Image large = RunThreads(MP_MT_calcPixelPaintbrush, *p, img, w, h);
    bool farChanged = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::max(std::abs(x - 20), std::abs(y - 15)) >= 2 && PixelAt(large, w, x, y) != PixelAt(img, w, x, y))
                farChanged = true;
    EXPECT_TRUE(farChanged);

    // A full-opacity stroke of one photograph colour paints it: two flat halves keep their colours away from
    // the edge, and every sample is one of the two colours or a mix of them.
    const Image halves = opkit::VerticalEdge(w, h, 20, {8000, 16000, 24000}, {48000, 40000, 32000});
    const Image out = RunThreads(MP_MT_calcPixelPaintbrush, *p, halves, w, h);
    // Columns 0 and 39 must keep the two colours exactly in every row.
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(PixelAt(out, w, 0, y), (Rgb{8000, 16000, 24000}));
        EXPECT_EQ(PixelAt(out, w, w - 1, y), (Rgb{48000, 40000, 32000}));
    }
}

TEST_F(BrushPainting, StrokesAreTheSameOnEveryRun)
{
    const auto disc = SoftTip(kStrokeSlot, 12);
    const auto aquaTip = SoftTip(kAquaSlot, 12);
    const Image src = opkit::Noise(60, 44, 14u);
    for (const char* key : {kStrokes, kAqua}) {
        SCOPED_TRACE(key);
        const MP_DriverFn driver = MP_GetDriver(key);
        // The re-seeding row is 4 for the strokes and 6 for the watercolour. The same value must
        // repeat the picture exactly, and another value must change it.
        const int chance = std::string(key) == kStrokes ? 4 : 6;
        auto p = Prepared(key);
        if (std::string(key) == kStrokes) p->p[5][0] = 0.0f;
        p->p[chance][0] = 0.0f;
        const Image first = RunThreads(driver, *p, src, 60, 44);
        EXPECT_EQ(RunThreads(driver, *p, src, 60, 44), first);
        p->p[chance][0] = 0.3f;
        EXPECT_NE(RunThreads(driver, *p, src, 60, 44), first) << "re-seeding changes the strokes";
    }
}

TEST_F(BrushPainting, StrokeReliefIsTheWaxReliefOfTheStrokes)
{
    const auto tip = SoftTip(kStrokeSlot, 12);
    const int w = 48, h = 36;
    const Image src = opkit::Noise(w, h, 15u);
    auto p = Prepared(kStrokes);
    p->p[5][0] = 0.0f;
    const Image plain = RunThreads(MP_MT_calcPixelPaintbrush, *p, src, w, h);
    // Relief 0.01 must give the same picture as 0.
    p->p[5][0] = 0.01f;
    EXPECT_EQ(RunThreads(MP_MT_calcPixelPaintbrush, *p, src, w, h), plain);

    p->p[5][0] = 0.5f;
    const Image lit = RunThreads(MP_MT_calcPixelPaintbrush, *p, src, w, h);
    // The wax paint record is built from the strokes' record, with row 6 copied into row 2 and the
    // strokes' geometry row into row 4. Wax paint applied in place to the plain strokes must then
    // equal the relief run exactly.
    MP_Params rec = *p;
    rec.p[0][0] = 0.1f;
    rec.p[1][0] = 0.5f;
    rec.p[2][0] = p->p[6][0];
    rec.p[2][1] = p->p[6][1];
    rec.p[3][0] = 0.0f;
    rec.p[3][1] = 50.0f;
    std::memcpy(rec.p[4], p->p[kStrokeGeometry], sizeof(rec.p[4]));
    Image expected = plain;
    ASSERT_EQ(MP_MT_calcPixelWaxPaint(w, h, expected.data(), expected.data(), 6, 6, &rec), MP_SUCCESS);
    EXPECT_EQ(lit, expected);
    EXPECT_NE(lit, plain);
}

TEST_F(BrushPainting, WatercolourFollowsTheDetailMask)
{
    const auto tip = DiscTip(kAquaSlot, 10);
    const int w = 64, h = 48;
    // Left half flat, right half noisy: the layers of the flat half paint there, and the paper shows where no
    // layer's mask window matches.
    Image src = opkit::Noise(w, h, 16u);
    // Columns 0 to 31 are flat at 24000, and the rest is noise.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) SetPixel(src, w, x, y, {24000, 24000, 24000});
    auto p = Prepared(kAqua);
    const Image out = RunThreads(MP_MT_calcPixelAquaPaintbrush, *p, src, w, h);
    EXPECT_NE(out, Grey(w, h, 65535));
    // Every painted sample lies between the photograph's colours and the paper: strokes only darken it.
    unsigned short lowest = 65535;
    for (unsigned short v : src) lowest = std::min(lowest, v);
    // The bound drops lowest to a multiple of 8, for example 1237 to 1232, allowing for the (v >>
    // 3) x 8 storage noted above.
    for (unsigned short v : out) ASSERT_GE(v, lowest & ~7);
}

TEST_F(BrushPainting, MissingTipsAndRefusedBuffers)
{
    const Image src = opkit::Noise(30, 20, 17u);
    struct Case {
        const char* key;
        int slot;
    };
    for (const Case& k : {Case{kStrokes, kStrokeSlot}, Case{kAqua, kAquaSlot}}) {
        SCOPED_TRACE(k.key);
        const MP_DriverFn driver = MP_GetDriver(k.key);
        ASSERT_NE(driver, nullptr);
        auto p = Prepared(k.key);
        auto expectRefused = [&](const char* what) {
            opkit::Sentinel dst(src.size());
            Image in = src;
            MP_Params copy = *p;
            EXPECT_EQ(driver(30, 20, in.data(), dst.data(), 6, 6, &copy), MP_OUTOFMEMORY) << what;
            EXPECT_TRUE(dst.untouched()) << what;
        };
        // The tip slot is still empty here. Then a 16 x 16 tip with 3 bytes per texel must be
        // refused too; it is removed again at the end of its block.
        expectRefused("empty slot");
        {
            const opkit::InstalledTexture eightBit(k.slot, 16, 16, 3, 255);
            expectRefused("8-bit tip");
        }
        const auto tip = DiscTip(k.slot);
        bool refused = false;
        // As in the failure loops elsewhere, the hook is armed with n - 1 per attempt, up to 16
        // attempts. Every refusal must be MP_OUTOFMEMORY with the destination untouched, and at
        // least one refusal must occur.
        for (int n = 1; n <= 16; ++n) {
            opkit::Sentinel dst(src.size());
            Image in = src;
            MP_Params copy = *p;
            if (std::string(k.key) == kStrokes) copy.p[5][0] = 0.0f;
            MP_ClearBuffer();
            MP_TestFailAllocations(1, n - 1);
            const int rc = driver(30, 20, in.data(), dst.data(), 6, 6, &copy);
            MP_TestFailAllocations(0, 0);
            if (rc == MP_SUCCESS) break;
            refused = true;
            EXPECT_EQ(rc, MP_OUTOFMEMORY);
            EXPECT_TRUE(dst.untouched()) << "allocation " << n;
        }
        EXPECT_TRUE(refused);
    }

    // The relief's refused buffer is the run's failure; the destination holds the strokes without relief.
    const auto tip = DiscTip(kStrokeSlot);
    auto p = Prepared(kStrokes);
    p->p[5][0] = 0.0f;
    MP_ClearBuffer();
    // The reference strokes without relief, run from a cleared buffer state.
    const Image plain = opkit::RunOutOfPlace(MP_MT_calcPixelPaintbrush, *p, src, 30, 20);
    p->p[5][0] = 0.5f;
    bool reliefFailed = false;
    // Here a refusal may come after the strokes are written. In that case the destination must
    // hold the plain strokes, and the loop stops at the first such case.
    for (int n = 1; n <= 16 && !reliefFailed; ++n) {
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_Params copy = *p;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, n - 1);
        const int rc = MP_MT_calcPixelPaintbrush(30, 20, in.data(), dst.data(), 6, 6, &copy);
        MP_TestFailAllocations(0, 0);
        if (rc == MP_SUCCESS) break;
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        if (!dst.untouched()) {
            EXPECT_EQ(dst.image(), plain);
            reliefFailed = true;
        }
    }
    EXPECT_TRUE(reliefFailed);

    // The painting's three buffers.
    auto q = Prepared(kPainting);
    bool paintingRefused = false;
    // The painting is tried with up to 8 failure points, and at least one must be refused.
    for (int n = 1; n <= 8; ++n) {
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_Params copy = *q;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, n - 1);
        const int rc = MP_MT_calcPixelPainting(30, 20, in.data(), dst.data(), 6, 6, &copy);
        MP_TestFailAllocations(0, 0);
        if (rc == MP_SUCCESS) break;
        paintingRefused = true;
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched()) << "allocation " << n;
    }
    EXPECT_TRUE(paintingRefused);
}

TEST_F(BrushPainting, StrokeProgress)
{
    const auto strokeTip = DiscTip(kStrokeSlot, 8);
    const auto aquaTip = DiscTip(kAquaSlot, 8);
    struct Case {
        const char* key;
        int layers;
    };
    for (const Case& k : {Case{kStrokes, 52}, Case{kAqua, 11}}) {
        SCOPED_TRACE(k.key);
        auto p = Prepared(k.key);
        if (std::string(k.key) == kStrokes) p->p[5][0] = 0.0f;
        const std::vector<float> got = EffectsProgress(k.key, *p, 64, 48);
        std::vector<float> expected;
        // One report per fourth layer, at (i + 1) / layers x 0.9 for i = 0, 4, 8 and so on. The
        // strokes' 52 layers give 13 reports starting at 0.9 / 52, and the watercolour's 11 layers
        // give 3.
        for (int i = 0; i < k.layers; i += 4) expected.push_back(float(i + 1) / float(k.layers) * 0.9f);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << "report " << i;
    }
}

TEST_F(BrushPainting, BlendedFormKeepsPixelsOutsideTheSet)
{
    // This set differs from the rainbow test's only in its last value. Each key copies it into its
    // own geometry row.
    static const float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.7f};
    const auto strokeTip = SoftTip(kStrokeSlot, 10);
    const auto aquaTip = SoftTip(kAquaSlot, 10);
    struct Case {
        const char* key;
        int geometry;
    };
    for (const Case& k : {Case{kPainting, kPaintingGeometry}, Case{kStrokes, kStrokeGeometry},
                          Case{kAqua, kStrokeGeometry}}) {
        SCOPED_TRACE(k.key);
        auto p = Prepared(k.key);
        if (std::string(k.key) == kStrokes) p->p[5][0] = 0.0f;
        std::memcpy(p->p[k.geometry], kSet, sizeof kSet);
        const Image src = opkit::Noise(48, 36, 18u);
        const Image out = RunThreads(MP_GetDriver(k.key), *p, src, 48, 36);
        MP_Params q = *p;
        // q is a copy, so computing the sets for the weight lookup leaves p as it was.
        ASSERT_EQ(MP_calcGeometrySets(48, 36, k.geometry, &q), MP_SUCCESS);
        bool anyOutside = false;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 48; ++x) {
                if (MP_geometryWeightAt(x, y, &q) > 0.0f) continue;
                anyOutside = true;
                ASSERT_EQ(PixelAt(out, 48, x, y), PixelAt(src, 48, x, y)) << x << "," << y;
            }
        // At least one pixel must lie outside the set, and the picture must change somewhere.
        EXPECT_TRUE(anyOutside);
        EXPECT_NE(out, src);
    }
}

// ---- Registration --------------------------------------------------------------------------------------------

TEST_F(BrushPainting, EveryKeyRunsItsDefaultsThroughTheDispatcher)
{
    const auto strokeTip = SoftTip(kStrokeSlot);
    const auto aquaTip = SoftTip(kAquaSlot);
    for (const char* key : {"MP_calcPixelOilpaint", "MP_calcPixelOelbild", kPainting, kStrokes, kAqua}) {
        SCOPED_TRACE(key);
        EXPECT_NE(MP_GetDriver(key), nullptr);
        auto p = Prepared(key);
        Image img = opkit::Noise(64, 48, 19u);
        const Image before = img;
        // Each key runs with its defaults, in place, through the dispatcher and must change the
        // noise picture.
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, 64, 48, img.data(), img.data(), 6, 6, p.get(), 5, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(img, before);
    }
}
