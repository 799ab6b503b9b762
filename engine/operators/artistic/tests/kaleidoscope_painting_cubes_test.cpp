// Kaleidoscope, abstract painting and cubes: sector and pass counts, the rotation stage and its mapping, the
// stretch call, the painting's guide plane and neighbour rule, the cube lattice and its colours, the failures,
// and the shipped cube texture.

#include "artistic.h"

#include "artistic_test_support.h"
#include "blur_family.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_list_test_support.h"
#include "spline_warp.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPiD = 3.14159265358979323846;

class ArtisticEffectImages : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// ---- Kaleidoscope ----------------------------------------------------------------------------------------

using Kaleidoscope = ArtisticEffectImages;

std::unique_ptr<MP_Params> kaleidoscopeRecord(float corners)
{
    auto p = opkit::Record(5);
    p->p[0][0] = corners;
    p->p[1][0] = 0.5f;   // no twist
    p->p[3][0] = 0.5f;
    p->p[4][0] = 0.5f;
    p->p[4][1] = 0.5f;
    return p;
}

TEST_F(Kaleidoscope, SectorCounts)
{
    const struct {
        float v;
        int sectors;
    } cases[] = {{0.0f, 3}, {0.25f, 6}, {1.0f, 16}, {0.5f, 9}, {std::nanf(""), 6}, {-4.0f, 3}, {30.0f, 16}};
    for (const auto& c : cases) EXPECT_EQ(MP_KaleidoscopeSectors(c.v), c.sectors) << c.v;
}

// The sample point of a pixel is its partner one sector back, pulled towards the centre by 0.9995 / Z and
// turned further by the twist of its distance.
TEST_F(Kaleidoscope, SamplePointIsThePartnerOneSectorBack)
{
    struct Case {
        const char* what;
        float corners, twist, zoom, previewScale;
        double sectors;          // N
        double zoomFactor;       // Z
        double twistPerPixel;    // radians per pixel of pulled distance
    };
    const Case cases[] = {
        {"six sectors, no twist, no zoom", 0.25f, 0.5f, 0.0f, 1.0f, 6, 1.0, 0.0},
        {"three sectors", 0.0f, 0.5f, 0.0f, 1.0f, 3, 1.0, 0.0},
        {"sixteen sectors, zoom 1", 1.0f, 0.5f, 1.0f, 1.0f, 16, 2.0, 0.0},
        {"twist 0 turns 0.00035 a pixel", 0.25f, 0.0f, 0.0f, 1.0f, 6, 1.0, 0.00035},
        {"a half-size preview twists twice as fast", 0.25f, 0.0f, 0.0f, 0.5f, 6, 1.0, 0.0007},
        {"a preview scale of 0 counts as 0.001", 0.25f, 0.4f, 0.0f, 0.0f, 6, 1.0, 0.07},
    };
    const int w = 101, h = 81;
    const Image src = Uniform(w, h, {1000, 2000, 3000});
    Image a(src.size()), b(src.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = kaleidoscopeRecord(c.corners);
        p->p[1][0] = c.twist;
        p->p[2][0] = c.zoom;
        p->previewscalingfactor = c.previewScale;
        MP_KaleidoscopeRotations(w, h, src.data(), a.data(), b.data(), p.get());   // sets the context and sines
        const double cx = 50.5, cy = 40.5;
        for (const auto& xy : {std::pair{90, 40}, std::pair{10, 75}, std::pair{52, 3}, std::pair{70, 70}}) {
            float sx, sy;
            MP_KaleidoscopeSamplePoint(MP_ArtisticCtx, xy.first, xy.second, &sx, &sy);
            const double dx = xy.first - cx, dy = xy.second - cy;
            const double d = std::hypot(dx, dy), pulled = d * 0.9995 / c.zoomFactor;
            EXPECT_NEAR(std::hypot(sx - cx, sy - cy), pulled, 1e-3 * pulled + 1e-4);
            double turn = std::atan2(sy - cy, sx - cx) - std::atan2(dy, dx);
            const double expected = -2.0 * kPiD / c.sectors + pulled * c.twistPerPixel;
            turn = std::remainder(turn - expected, 2.0 * kPiD);
            EXPECT_NEAR(turn, 0.0, 5e-4);
        }
    }
}

TEST_F(Kaleidoscope, RotationStageKeepsTheBrighterOfEachPair)
{
    const int w = 37, h = 29;
    const Image src = Noise(w, h, 9001u);
    Image a(src.size()), b(src.size());
    for (float corners : {0.0f, 0.25f, 1.0f}) {
        SCOPED_TRACE(corners);
        auto p = kaleidoscopeRecord(corners);
        const unsigned short* last = MP_KaleidoscopeRotations(w, h, src.data(), a.data(), b.data(), p.get());
        // Pass 0 writes b and the passes alternate: N - 1 passes end in b when N - 2 is even.
        const int n = MP_KaleidoscopeSectors(corners);
        EXPECT_EQ(last, (n - 2) % 2 == 0 ? b.data() : a.data());
        bool grew = false;
        for (std::size_t i = 0; i < src.size(); ++i) {
            ASSERT_GE(last[i], src[i]) << "sample " << i;
            grew = grew || last[i] > src[i];
        }
        EXPECT_TRUE(grew) << "the rotation changed nothing on noise";
    }
    const Image flat = Uniform(w, h, {12345, 40000, 777});
    auto p = kaleidoscopeRecord(0.6f);
    const unsigned short* last = MP_KaleidoscopeRotations(w, h, flat.data(), a.data(), b.data(), p.get());
    EXPECT_TRUE(std::equal(flat.begin(), flat.end(), last)) << "a uniform picture changed";
}

// The stretch runs in its slot on the last rotation image with its own record; what it returns is the
// effect image.
TEST_F(Kaleidoscope, StretchRunsInItsSlotWithAStepRecord)
{
    const int w = 23, h = 17;
    const Image src = Noise(w, h, 77u);
    auto p = kaleidoscopeRecord(0.3f);
    p->p[3][0] = 0.3f;
    p->p[2][3] = 0.7f;   // row 2 holds something the step record must not pass on
    p->lummin = 0.25f;
    Image a(src.size()), b(src.size());
    auto q = std::make_unique<MP_Params>(*p);
    const unsigned short* last = MP_KaleidoscopeRotations(w, h, src.data(), a.data(), b.data(), q.get());
    const Image rotated(last, last + src.size());

    opkit::SlotStandIn standIn("MP_calcPixelWeighedBW");
    const Image out = RunOutOfPlace(MP_GetDriver("MP_calcPixelKaleidoskop"), *p, src, w, h);
    ASSERT_EQ(standIn.calls(), 1);
    const MP_Params& r = standIn.record();
    EXPECT_EQ(r.p[0][0], 0.99f * 0.3f + 0.01f);
    EXPECT_EQ(r.p[1][0], 0.0f);
    EXPECT_EQ(r.p[1][1], 100.0f);
    for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) EXPECT_EQ(r.p[2][i], 0.0f) << i;
    EXPECT_EQ(r.p[4][0], 0.5f);
    EXPECT_EQ(standIn.width(), w);
    EXPECT_EQ(out, rotated) << "the plain side copies what the stretch wrote";
}

TEST_F(Kaleidoscope, StretchFailuresAndAnEmptySlot)
{
    const int w = 19, h = 13;
    const Image src = Noise(w, h, 78u);
    const Image start = Noise(w, h, 79u);
    auto p = kaleidoscopeRecord(0.25f);
    const MP_DriverFn kaleidoscope = MP_GetDriver("MP_calcPixelKaleidoskop");
    {
        opkit::SlotStandIn failing("MP_calcPixelWeighedBW", MP_OUTOFMEMORY);
        Image in = src, out = start;
        MP_Params q = *p;
        EXPECT_EQ(kaleidoscope(w, h, in.data(), out.data(), 6, 6, &q), MP_OUTOFMEMORY);
        EXPECT_EQ(out, start);
    }
    const MP_DriverFn stretch = MP_GetDriver("MP_calcPixelWeighedBW");
    ASSERT_NE(stretch, nullptr);
    ASSERT_TRUE(MP_RegisterDriver("MP_calcPixelWeighedBW", nullptr));
    Image in = src, out = start;
    MP_Params q = *p;
    MP_TestResetAllocationCount();
    const int rc = kaleidoscope(w, h, in.data(), out.data(), 6, 6, &q);
    const long allocations = MP_TestAllocationCount();
    ASSERT_TRUE(MP_RegisterDriver("MP_calcPixelWeighedBW", stretch));
    EXPECT_EQ(rc, MP_NODRIVER);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(out, start);

    // Either image missing: -1, the destination untouched.
    for (int first = 0; first < 2; ++first) {
        Image o = start;
        MP_TestFailAllocations(1, first);
        const int r = kaleidoscope(w, h, in.data(), o.data(), 6, 6, &q);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(r, MP_OUTOFMEMORY) << first;
        EXPECT_EQ(o, start) << first;
    }
}

// Rotation reports (w + 1) x 0.8 / N, the stretch's reports inside the share up to 0.9, then 0.9 and 1, all on
// the dispatcher's span; the caller's record keeps its measured range.
TEST_F(Kaleidoscope, ProgressStaysInItsShares)
{
    for (const auto& c : {std::pair{0.0f, 3}, std::pair{1.0f, 16}}) {
        SCOPED_TRACE(c.second);
        auto p = kaleidoscopeRecord(c.first);
        p->lummin = 0.125f;
        p->lummax = 0.75f;
        const float offset = 0.2f, scale = 0.5f;
        const std::vector<float> got = ReportedProgress("MP_calcPixelKaleidoskop", *p, 24, 20, offset, scale);
        const int n = c.second;
        ASSERT_GE(int(got.size()), n - 1 + 2);
        for (int w = 0; w < n - 1; ++w) EXPECT_FLOAT_EQ(got[std::size_t(w)], offset + scale * float(w + 1) * 0.8f / float(n));
        const float from = offset + scale * float(n - 1) * 0.8f / float(n), upTo = offset + scale * 0.9f;
        for (std::size_t i = std::size_t(n - 1); i + 2 < got.size(); ++i) {
            EXPECT_GE(got[i], from - 1e-6f) << i;
            EXPECT_LE(got[i], upTo + 1e-6f) << i;
        }
        EXPECT_GT(got.size(), std::size_t(n + 1)) << "the stretch reported nothing";
        EXPECT_FLOAT_EQ(got[got.size() - 2], upTo);
        EXPECT_FLOAT_EQ(got.back(), offset + scale);
        EXPECT_EQ(p->lummin, 0.125f);
        EXPECT_EQ(p->lummax, 0.75f);
    }
}

// ---- Abstract painting -------------------------------------------------------------------------------------

using AbstractPainting = ArtisticEffectImages;

TEST_F(AbstractPainting, PassCounts)
{
    const struct {
        float v, previewScale;
        int passes;
    } cases[] = {{0.0f, 1.0f, 1},  {0.505f, 1.0f, 25}, {1.0f, 1.0f, 50},        {1.0f, 0.5f, 13},
                 {2.0f, 1.0f, 50}, {-1.0f, 1.0f, 1},   {std::nanf(""), 1.0f, 25}, {1.0f, 4.0f, 50}};
    for (const auto& c : cases) EXPECT_EQ(MP_PointilizePasses(c.v, c.previewScale), c.passes) << c.v << " " << c.previewScale;
}

// The painting worker on a hand-made guide plane: 3 x 3 picture, the centre is the only interior pixel.
TEST_F(AbstractPainting, BrightestNeighbourAndItsShare)
{
    struct Case {
        const char* what;
        unsigned short guide[9];
        int smoothing;   // s
        int best;        // index of the pixel whose colour moves in
    };
    const Case cases[] = {
        {"the brightest neighbour", {1, 2, 3, 4, 5, 9, 7, 8, 6}, 0, 5},
        {"the centre itself when nothing is brighter", {1, 2, 3, 4, 9, 5, 7, 8, 6}, 0, 4},
        {"equal to the centre is not brighter", {9, 2, 3, 4, 9, 5, 7, 8, 6}, 0, 4},
        {"a tie goes to the first in the order", {1, 2, 3, 4, 5, 7, 7, 7, 7}, 0, 5},
        {"a tie in the top row goes left", {8, 2, 8, 4, 5, 7, 1, 1, 1}, 0, 0},
        {"smoothing 250 keeps most of the own colour", {1, 2, 3, 4, 5, 9, 7, 8, 6}, 250, 5},
    };
    Image src(27);
    for (int i = 0; i < 9; ++i) SetPixel(src, 3, i % 3, i / 3, {Rgb::value_type(1000 + 6000 * i), Rgb::value_type(2000 + 5000 * i), Rgb::value_type(60000 - 4000 * i)});
    auto p = opkit::Record(2);
    Image lastOut;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_ArtisticContext& ctx = MP_ArtisticCtx;
        ctx.width = 3;
        ctx.height = 3;
        ctx.guidePlane = c.guide;
        ctx.paintSmoothing = c.smoothing;
        ctx.passSource = src.data();
        Image out(27, 0);
        ctx.passTarget = out.data();
        TaskFuncParams t = MP_FrameBlock(&MP_ArtisticBlock, &ctx, p.get());
        t.start = 0;
        t.end = 3;
        MP_Worker_PointilizePaint(t);
        for (int i = 0; i < 9; ++i)
            if (i != 4) {
                EXPECT_EQ(PixelAt(out, 3, i % 3, i / 3), PixelAt(src, 3, i % 3, i / 3)) << "border pixel " << i;
            }
        const Rgb own = PixelAt(src, 3, 1, 1), best = PixelAt(src, 3, c.best % 3, c.best / 3);
        Rgb expected;
        for (int k = 0; k < 3; ++k)
            expected[std::size_t(k)] = Rgb::value_type((unsigned(own[std::size_t(k)]) * unsigned(c.smoothing) +
                                                        unsigned(best[std::size_t(k)]) * unsigned(256 - c.smoothing)) >> 8);
        EXPECT_EQ(PixelAt(out, 3, 1, 1), expected);
        lastOut = out;
    }
    // The worked numbers of smoothing 250: own (25000, 22000, 44000), brightest neighbour (31000, 27000, 40000),
    // (own x 250 + best x 6) >> 8.
    EXPECT_EQ(PixelAt(lastOut, 3, 1, 1), (Rgb{25140, 22117, 43906}));
}

// A plain painting in the test: the plane built once from the source and blurred, then n passes.
Image paintReference(const Image& src, int w, int h, int n, int s, bool rebuildPlane)
{
    std::vector<unsigned short> plane(std::size_t(w) * h);
    auto buildPlane = [&](const Image& img) {
        for (int i = 0; i < w * h; ++i) {
            const unsigned short* q = &img[std::size_t(i) * 3];
            const int mx = std::max({q[0], q[1], q[2]}), mn = std::min({q[0], q[1], q[2]});
            plane[std::size_t(i)] = static_cast<unsigned short>(((5460LL * q[0] + 5462LL * q[1] + 5460LL * q[2]) >> 15) + ((mx - mn) >> 1));
        }
        EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, w, h, plane.data(), plane.data(), 2, 2), MP_SUCCESS);
    };
    buildPlane(src);
    Image cur = src;
    for (int pass = 0; pass < n; ++pass) {
        if (rebuildPlane && pass > 0) buildPlane(cur);
        Image next = cur;
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                int bx = x, by = y;
                unsigned m = plane[std::size_t(y) * w + x];
                const int order[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
                for (const auto& o : order) {
                    const unsigned v = plane[std::size_t(y + o[1]) * w + (x + o[0])];
                    if (v > m) m = v, bx = x + o[0], by = y + o[1];
                }
                const Rgb a = PixelAt(cur, w, x, y), b = PixelAt(cur, w, bx, by);
                SetPixel(next, w, x, y,
                         {Rgb::value_type((a[0] * unsigned(s) + b[0] * unsigned(256 - s)) >> 8),
                          Rgb::value_type((a[1] * unsigned(s) + b[1] * unsigned(256 - s)) >> 8),
                          Rgb::value_type((a[2] * unsigned(s) + b[2] * unsigned(256 - s)) >> 8)});
            }
        cur = next;
    }
    return cur;
}

// The plane is built once: colours that moved in the first pass do not steer the later ones. Two small bright
// spots on a coloured ramp move patches whose colours differ from their guide values.
TEST_F(AbstractPainting, PassesFollowTheGuidePlaneBuiltOnce)
{
    const int w = 29, h = 23;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(src, w, x, y, {Rgb::value_type(900 * x + 300 * y), Rgb::value_type(40000 - 1100 * x), Rgb::value_type(500 * y)});
    SetPixel(src, w, 8, 8, {65535, 65535, 0});
    SetPixel(src, w, 20, 14, {0, 65535, 65535});
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelPointilize");
    for (const auto& c : {std::pair{1, 0.0f}, std::pair{2, 0.0f}, std::pair{3, 0.0f}, std::pair{4, 0.5f}}) {
        const int n = c.first;
        SCOPED_TRACE(n);
        auto p = opkit::Record(2);
        p->p[0][0] = (float(n - 1) + 0.5f) / 49.0f;
        p->p[1][0] = c.second;
        ASSERT_EQ(MP_PointilizePasses(p->p[0][0], 1.0f), n);
        const int s = int(std::pow(c.second, 0.9f) * 0.98f * 256.0f);
        const Image expected = paintReference(src, w, h, n, s, false);
        EXPECT_EQ(RunChecked(driver, *p, src, w, h), expected);
        if (n >= 3) {
            EXPECT_NE(paintReference(src, w, h, n, s, true), expected) << "the fixture cannot tell a rebuilt plane";
        }
    }
}

TEST_F(AbstractPainting, NarrowPicturesComeBackUnchanged)
{
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelPointilize");
    for (const auto& size : {std::pair{1, 7}, std::pair{2, 9}, std::pair{8, 1}, std::pair{11, 2}, std::pair{2, 2}}) {
        for (float brush : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second) + ", brush " + std::to_string(brush));
            auto p = opkit::Record(2);
            p->p[0][0] = brush;
            const Image src = Noise(size.first, size.second, 41u);
            EXPECT_EQ(RunOutOfPlace(driver, *p, src, size.first, size.second), src);
        }
    }
}

TEST_F(AbstractPainting, ProgressAndFailures)
{
    auto p = opkit::Record(2);
    p->p[0][0] = 0.505f;   // 25 passes: reports after passes 0, 8, 16, 24
    const std::vector<float> got = ReportedProgress("MP_calcPixelPointilize", *p, 16, 12);
    const std::vector<float> expected = {1 * 0.9f / 25, 9 * 0.9f / 25, 17 * 0.9f / 25, 25 * 0.9f / 25, 1.0f};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << i;

    // Any of the plane, the two images and the blur's work buffer missing: -1, the destination untouched.
    const int w = 21, h = 15;
    const Image src = Noise(w, h, 51u), start = Noise(w, h, 52u);
    for (int first = 0; first < 4; ++first) {
        Image in = src, out = start;
        MP_Params q = *p;
        MP_TestFailAllocations(1, first);
        const int rc = MP_GetDriver("MP_calcPixelPointilize")(w, h, in.data(), out.data(), 6, 6, &q);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY) << first;
        EXPECT_EQ(out, start) << first;
    }
}

// ---- Cubes -----------------------------------------------------------------------------------------------------

// A sprite sheet of 64 columns and 512 rows: in band C - 1 a filled square of side 4C + 2 from the band's
// corner, of `shade` with the first `holes` columns left out (first channel 0).
void installSquareSprites(unsigned short shade, int holes = 0)
{
    MP_AllocTexture(3, 64, 512, 6, 0);
    auto* t = static_cast<unsigned short*>(MP_GetTextureData(3));
    ASSERT_NE(t, nullptr);
    std::memset(t, 0, 64 * 512 * 6);
    for (int C = 1; C <= 8; ++C)
        for (int v = 0; v < 4 * C + 2; ++v)
            for (int u = holes; u < 4 * C + 2; ++u) {
                unsigned short* p = t + (std::size_t(64 * (C - 1) + v) * 64 + std::size_t(u)) * 3;
                p[0] = p[1] = p[2] = shade;
            }
}

std::unique_ptr<MP_Params> cubeRecord(int C, int border, float transparency, float curve)
{
    auto p = opkit::Record(4);
    p->p[0][0] = (float(C - 1) + 0.5f) / 7.0f;
    p->p[1][0] = transparency;
    p->p[2][0] = float(border) / 8.0f;
    opkit::SetFlatCurve(*p, 3, curve);
    return p;
}

// The mean of the source over [x0, x1) x [y0, y1) cut to the picture, per channel, integer division.
Rgb meanOf(const Image& src, int w, int h, int x0, int x1, int y0, int y1)
{
    unsigned long long sum[3] = {0, 0, 0}, n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
            const Rgb v = PixelAt(src, w, x, y);
            for (int k = 0; k < 3; ++k) sum[k] += v[std::size_t(k)];
            ++n;
        }
    return {Rgb::value_type(sum[0] / n), Rgb::value_type(sum[1] / n), Rgb::value_type(sum[2] / n)};
}

// What the plain mix writes for an effect pixel at curve value 1: the effect through the float step.
Rgb throughMix(Rgb e)
{
    Rgb r;
    for (int k = 0; k < 3; ++k) r[std::size_t(k)] = MP_FloatToUShort(std::min(1.0f, float(e[std::size_t(k)]) / 65535.0f));
    return r;
}

using Cubes = ArtisticEffectImages;

// Size 1 without border: cells of 6 x 6, rows 5 apart at cy = -6, -1, 4, 9, ..., columns cx = -6, 0, 6, ... in
// even rows and -3, 3, 9, ... in odd rows; a later cell overwrites an earlier one.
TEST_F(Cubes, LatticeOfTheSmallestCubes)
{
    installSquareSprites(43690);
    const int w = 14, h = 12;
    const Image src = Noise(w, h, 301u);
    auto p = cubeRecord(1, 0, 0.0f, 1.0f);
    const Image out = RunChecked(MP_GetDriver("MP_calcPixelCubify"), *p, src, w, h);
    struct Cell {
        int x, y;            // a pixel
        int cx, cy;          // the cell it shows (the last drawn over it)
    };
    const Cell cells[] = {
        {0, 0, 3, -1},    // row cy = -1 (odd): cx = 3 covers x 0..5; no later row reaches y 0
        {0, 1, 0, 4},     // rows -1 and 4 both cover y 1: row 4 (even, cx = 0: x -3..2) is drawn later
        {4, 1, 6, 4},     // x 3..8 of row 4
        {5, 0, 3, -1},
        {6, 0, 9, -1},    // x 6..11
        {13, 5, 12, 4},   // x 9..14, cut at the right edge
        {7, 6, 9, 9},     // row 9 (odd): cx = 9 covers x 6..11, y 6..11
        {2, 11, 0, 14},   // row 14 (even, cx = 0: x -3..2) reaches y 11 after row 9
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(PixelAt(out, w, c.x, c.y), throughMix(meanOf(src, w, h, c.cx - 3, c.cx + 3, c.cy - 3, c.cy + 3)));
    }
}

// The effect image drawn by a plain reference of the lattice, then the mix with the curve value m.
Image cubesReference(const Image& src, int w, int h, int C, int b, float T, float m, const unsigned short* tex)
{
    const int D = b + 2 * C + 1;
    Image effect(src.size(), 0);
    for (int j = 0; -2 * D + j * (2 * D - C) < h + 2 * D; ++j) {
        const int cy = -2 * D + j * (2 * D - C);
        for (int cx = j % 2 ? -D : -2 * D; cx < w + (j % 2 ? 3 * D : 2 * D); cx += 2 * D) {
            unsigned long long sum[3] = {0, 0, 0}, n = 0;
            auto texel = [&](int x, int y) { return tex + (std::size_t(y - cy + D + 64 * (C - 1)) * 64 + std::size_t(x - cx + D)) * 3; };
            for (int y = std::max(0, cy - D); y < std::min(h, cy + D); ++y)
                for (int x = std::max(0, cx - D); x < std::min(w, cx + D); ++x)
                    if (texel(x, y)[0] != 0) {
                        for (int k = 0; k < 3; ++k) sum[k] += src[(std::size_t(y) * w + x) * 3 + k];
                        ++n;
                    }
            if (n == 0) continue;
            for (int y = std::max(0, cy - D); y < std::min(h, cy + D); ++y)
                for (int x = std::max(0, cx - D); x < std::min(w, cx + D); ++x) {
                    const unsigned short* t = texel(x, y);
                    if (t[0] == 0) continue;
                    for (int k = 0; k < 3; ++k) {
                        const double base = T == 0.0f ? double(sum[k] / n) : double(src[(std::size_t(y) * w + x) * 3 + k]);
                        // 43690 keeps the colour, 65535 brightens by half.
                        const double v = t[k] == 43690 ? base : std::floor(base * 1.5);
                        effect[(std::size_t(y) * w + x) * 3 + k] = static_cast<unsigned short>(std::min(65535.0, v));
                    }
                }
        }
    }
    Image out(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        out[i] = MP_FloatToUShort(std::min(1.0f, (float(src[i]) * (1.0f - m) + float(effect[i]) * m) / 65535.0f));
    return out;
}

TEST_F(Cubes, CellColoursShadesAndGaps)
{
    struct Case {
        const char* what;
        int C, border;
        float transparency, curve;
        unsigned short shade;
        int holes;
    };
    const Case cases[] = {
        {"shade 43690 keeps the mean", 1, 0, 0.0f, 1.0f, 43690, 0},
        {"shade 65535 brightens the mean by half", 2, 0, 0.0f, 1.0f, 65535, 0},
        {"only texels with a first channel count", 3, 0, 0.0f, 1.0f, 43690, 4},
        {"transparency 1 takes the source pixel", 2, 0, 1.0f, 1.0f, 43690, 0},
        {"a border leaves pixels no sprite covers: m = 0.5 halves them", 1, 2, 0.0f, 0.5f, 43690, 0},
        {"the largest cubes", 8, 1, 0.0f, 1.0f, 65535, 3},
    };
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 302u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installSquareSprites(c.shade, c.holes);
        auto p = cubeRecord(c.C, c.border, c.transparency, c.curve);
        const Image out = RunChecked(MP_GetDriver("MP_calcPixelCubify"), *p, src, w, h);
        EXPECT_EQ(out, cubesReference(src, w, h, c.C, c.border, c.transparency, c.curve,
                                      static_cast<const unsigned short*>(MP_GetTextureData(3))));
    }
    // With a border, some pixels show no cube: they keep only (1 - m) of the source.
    installSquareSprites(43690);
    auto p = cubeRecord(1, 2, 0.0f, 0.5f);
    const Image out = RunOutOfPlace(MP_GetDriver("MP_calcPixelCubify"), *p, src, w, h);
    // Size 1, border 2: D = 5, cells 10 wide but sprites 6 wide, so column 7 of the row at cy = -10 + 9 = -1
    // (odd, cells at cx = -5, 5, ...: x 0..9 from 5) lies beside the sprite (texel column 7 >= 6) at y 0..1, and
    // no later row reaches y 0.
    const Rgb s = PixelAt(src, w, 7, 0);
    EXPECT_EQ(PixelAt(out, w, 7, 0), (Rgb{MP_FloatToUShort(float(s[0]) * 0.5f / 65535.0f), MP_FloatToUShort(float(s[1]) * 0.5f / 65535.0f),
                                          MP_FloatToUShort(float(s[2]) * 0.5f / 65535.0f)}));
}

TEST_F(Cubes, MissingOrUnfitTextureAndScratch)
{
    const int w = 20, h = 14;
    const Image src = Noise(w, h, 303u), start = Noise(w, h, 304u);
    auto p = cubeRecord(4, 1, 0.0f, 1.0f);   // D = 10: needs 20 columns and 256 rows
    const MP_DriverFn driver = MP_GetDriver("MP_calcPixelCubify");
    struct Case {
        const char* what;
        void (*install)();
    };
    const Case cases[] = {
        {"empty slot", [] { MP_FreeTexture(3); }},
        {"8-bit texels", [] { MP_AllocTexture(3, 64, 512, 3, 0); }},
        {"narrower than 2D", [] { MP_AllocTexture(3, 19, 512, 6, 0); }},
        {"shorter than 64 C", [] { MP_AllocTexture(3, 64, 255, 6, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.install();
        Image in = src, out = start;
        MP_Params q = *p;
        EXPECT_EQ(driver(w, h, in.data(), out.data(), 6, 6, &q), MP_OUTOFMEMORY);
        EXPECT_EQ(out, start);
    }
    installSquareSprites(43690);
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 0);
    Image in = src, out = start;
    MP_Params q = *p;
    EXPECT_EQ(driver(w, h, in.data(), out.data(), 6, 6, &q), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(out, start);
}

// The shipped sheet as the build wrote it: its size, its sprites' faces, and cubes of every size that leave
// no pixel of the picture uncovered.
TEST_F(Cubes, ShippedTextureCoversThePictureAtEverySize)
{
    QFile file(QStringLiteral("textures/2d_cubes.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 1572864);
    MP_AllocTexture(3, 512, 512, 6, 1);
    auto* t = static_cast<unsigned short*>(MP_GetTextureData(3));
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 512 * 512 * 3; ++i)
        t[i] = static_cast<unsigned short>(std::uint8_t(bytes[2 * i]) | (std::uint8_t(bytes[2 * i + 1]) << 8));

    auto texel = [t](int C, int u, int v) { return t[(std::size_t(64 * (C - 1) + v) * 512 + std::size_t(u)) * 3]; };
    const int w = 97, h = 61;
    const Image src = Uniform(w, h, {30000, 20000, 10000});
    for (int C = 1; C <= 8; ++C) {
        SCOPED_TRACE(C);
        const int D = 2 * C + 1;
        EXPECT_EQ(texel(C, 0, 0), 0) << "corner outside the sprite";
        EXPECT_EQ(texel(C, 2 * D, D), 0) << "right of the sprite";
        EXPECT_GT(texel(C, D, C), 43690) << "top face";
        EXPECT_EQ(texel(C, 1, D), 43690) << "left face";
        EXPECT_GT(texel(C, 2 * D - 2, D), 0);
        EXPECT_LT(texel(C, 2 * D - 2, D), 43690) << "right face";
        auto p = cubeRecord(C, 0, 0.0f, 1.0f);
        const Image out = RunOutOfPlace(MP_GetDriver("MP_calcPixelCubify"), *p, src, w, h);
        int black = 0;
        for (std::size_t i = 0; i < out.size(); i += 3) black += out[i] == 0 && out[i + 1] == 0 && out[i + 2] == 0;
        EXPECT_EQ(black, 0);
    }
}

}   // namespace
