// Ornament: the falloff table, the seeded factors and their order, the canvas against a plain single-threaded
// tracer (bands, last drawn point, maximum), its symmetries, the final mix, progress and a length of 0.

#include "artistic.h"

#include "artistic_test_support.h"
#include "layer_methods.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "operator_list_test_support.h"
#include "shared_tables.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Fixture for the ornament tests: every test gets the artistic engine and a settings guard, and
// the Qt pool's thread limit is put back after each test because useThreads changes it.
class Ornament : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    // poolMaximum is read when the fixture is built, before any useThreads call, so this restores
    // the limit a test started with.
    void TearDown() override { QThreadPool::globalInstance()->setMaxThreadCount(poolMaximum); }

    std::unique_ptr<MP_Params> record()
    {
        // Starting from the operator list's definition keeps every row the test does not set at
        // its listed default.
        auto p = ArtisticListRecord(oplist::definitionOf(oplist::operatorList(), "MP_calcPixelOrnament"));
        // Short rays of small discs: enough strokes to overlap, few enough for a quick test.
        p->p[0][0] = 0.05f;   // Länge: S = 876 steps
        p->p[1][0] = 0.1f;    // Radius: R = 5.9 px
        p->p[3][0] = 0.2f;    // Strahlen: 8 rays
        return p;
    }
    void useThreads(int n)
    {
        // The engine's frame thread count and the global pool's limit are both set to n, so the
        // two agree during a run.
        MP_FrameSetThreadCount(n);
        QThreadPool::globalInstance()->setMaxThreadCount(n);
    }
    // The canvas the last run left (the driver's canvas block, width x height cells).
    static std::vector<unsigned short> lastCanvas(int w, int h)
    {
        // The canvas is read from the shared context after a run and copied out, so a later run
        // cannot change what the test compares.
        const unsigned short* c = MP_ArtisticCtx.maskBuffer;
        return std::vector<unsigned short>(c, c + std::size_t(w) * std::size_t(h));
    }

    opkit::SettingsGuard guard;
    int poolMaximum = QThreadPool::globalInstance()->maxThreadCount();
};

// A plain tracer: the 16 bands of each stage one after another, each ray restarting its last drawn point in
// every band, each disc written with its mirrors wherever the representative cell is lower.
std::vector<unsigned short> tracedCanvas(const MP_Params& params, int W, int H)
{
    // The plan gives the step count, rays, expansion, ray value and the six frequency factors that
    // the loops below use.
    const MP_OrnamentPlan plan = MP_OrnamentMakePlan(&params);
    std::vector<float> radius(std::size_t(plan.steps)), attraction(std::size_t(plan.steps));
    // Fills one radius and one attraction value per step, indexed by the step number s.
    MP_OrnamentProfiles(plan, radius.data(), attraction.data());
    // Fills MP_IntCurveTable, which the disc loop reads.
    MP_OrnamentFalloffTable();
    std::vector<unsigned short> canvas(std::size_t(W) * std::size_t(H), 0);
    // Cells are row-major: index = y x W + x.
    auto at = [&](int x, int y) -> unsigned short& { return canvas[std::size_t(y) * std::size_t(W) + std::size_t(x)]; };
    // Each value goes to the cell and to its left-right, top-bottom and point mirrors.
    auto writeFour = [&](int x, int y, unsigned short v) {
        at(x, y) = v;
        at(W - 1 - x, y) = v;
        at(x, H - 1 - y) = v;
        at(W - 1 - x, H - 1 - y) = v;
    };
    const int S = plan.steps;
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 16; ++j) {
            // Stage k covers a quarter of the steps and band j a sixty-fourth of S. With S = 876,
            // k = 1, j = 0 gives 219 up to 232. Truncation makes each band's end the next band's
            // first, so no step is skipped. The min keeps the last bands at S.
            const int first = std::min(S, int(k / 4.0 * S + S * double(j) / 64.0));
            const int end = std::min(S, int(k / 4.0 * S + S * double(j + 1) / 64.0));
            for (int i = 0; i < plan.rays; ++i) {
                const MP_OrnamentRay ray = MP_OrnamentRaySetup(plan.expansion, plan.rayValue, plan.frequency, i);
                // Starting far outside the canvas means the first step of each band is always
                // drawn for each ray.
                float lx = -1.0e8f, ly = -1.0e8f;
                for (int s = first; s < end; ++s) {
                    float x, y;
                    MP_OrnamentPoint(ray, W, H, attraction[std::size_t(s)], s, &x, &y);
                    // A step is drawn only if it moved more than half a pixel in x or in y from
                    // the last drawn point.
                    if (!(std::fabs(x - lx) > 0.5f || std::fabs(y - ly) > 0.5f)) continue;
                    lx = x;
                    ly = y;
                    // scale maps a squared distance in [0, r2) onto table indices in [0, 65535).
                    const float rad = radius[std::size_t(s)], r2 = rad * rad, scale = 65535.0f / r2;
                    // ir is the radius rounded to whole cells and gives the disc's bounding box.
                    // Only the lower edges are clamped here; the upper edges are checked when
                    // writing.
                    const int ir = int(rad + 0.5f);
                    for (int row = std::max(0, int(y) - ir); row <= int(y) + ir; ++row) {
                        const float dy2 = (float(row) - y) * (float(row) - y);
                        if (!(dy2 < r2)) continue;
                        for (int col = std::max(0, int(x) - ir); col <= int(x) + ir; ++col) {
                            const float d2 = (float(col) - x) * (float(col) - x) + dy2;
                            if (!(d2 < r2)) continue;
                            // The min keeps a rounded-up index inside the 65536-entry table.
                            const auto v = static_cast<unsigned short>(MP_IntCurveTable[std::min(int(d2 * scale), 65535)]);
                            // A value is written only where it is higher, so each cell ends as the
                            // maximum over all strokes.
                            if (col < W && row < H && at(col, row) < v) writeFour(col, row, v);
                            // The transposed write, with the width and height bounds swapped, adds
                            // the diagonal mirror. Together with writeFour it gives eight
                            // symmetries when W equals H.
                            if (col < H && row < W && at(row, col) < v) writeFour(row, col, v);
                        }
                    }
                }
            }
        }
    return canvas;
}

TEST_F(Ornament, FalloffTable)
{
    MP_OrnamentFalloffTable();
    EXPECT_EQ(MP_IntCurveTable[0], 65535);
    EXPECT_EQ(MP_IntCurveTable[16384], 46340);
    EXPECT_EQ(MP_IntCurveTable[32768], 35466);
    EXPECT_EQ(MP_IntCurveTable[65535], 0);   // the inner value rounds below 0 there
    // The falloff never rises from one index to the next.
    for (int i = 1; i < 65536; ++i) ASSERT_LE(MP_IntCurveTable[i], MP_IntCurveTable[i - 1]) << i;
}

TEST_F(Ornament, SeedScramblesThenSixFactorsInOrder)
{
    struct Case {
        float zufall;
        int scrambles;
    };
    // Each case has 10000 x zufall + 1 scrambles.
    for (const Case& c : {Case{0.0f, 1}, Case{0.5f, 5001}, Case{1.0f, 10001}}) {
        SCOPED_TRACE(c.zufall);
        auto p = record();
        p->p[6][0] = c.zufall;
        p->p[4][0] = 0.25f;   // Fluktuation: F = 0.55, K0 = 1.1
        std::uint32_t seed = 0x87654321u;
        // Linear congruential step; each draw returns the upper 15 bits, 0 to 32767.
        auto draw = [&seed]() {
            seed = seed * 214013u + 2531011u;
            return int((seed >> 16) & 0x7FFFu);
        };
        for (int n = 0; n < c.scrambles; ++n) {
            const int a = draw();
            const int b = draw();
            // Each scramble uses two draws and reseeds from them.
            seed = std::uint32_t(a * 65536 + b);
        }
        const float slope[6] = {0.75f, 0.75f, 1.5f, 1.5f, 2.0f, 2.0f}, base[6] = {0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 1.0f};
        float expected[6];
        // Each factor is 1.1 x (slope x u + base) with u = draw / 32767. For factor 5 with u =
        // 0.5: 1.1 x (1.0 + 1.0) = 2.2.
        for (int k = 0; k < 6; ++k) expected[k] = 1.1f * (slope[k] * (float(draw()) / 32767.0f) + base[k]);
        const MP_OrnamentPlan plan = MP_OrnamentMakePlan(p.get());
        // Exact equality requires the plan to compute the factors with the same float operations
        // in the same order.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(plan.frequency[k], expected[k]) << "factor " << k + 1;
        // The engine's seed must equal the replayed one, which pins the exact number of draws.
        EXPECT_EQ(MP_GetRandomSeed(), int(seed)) << "a draw more or less than the scrambles and six factors";
    }
}

TEST_F(Ornament, CanvasIsTheMaximumOfAllStrokesWhateverTheThreads)
{
    for (const auto& size : {std::pair{60, 40}, std::pair{48, 48}}) {
        const int W = size.first, H = size.second;
        SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));
        auto p = record();
        const std::vector<unsigned short> want = tracedCanvas(*p, W, H);
        // An empty canvas would make the comparison meaningless.
        ASSERT_TRUE(std::any_of(want.begin(), want.end(), [](unsigned short v) { return v > 0; }));
        const Image src = Noise(W, H, 35u);
        // The plain mix of the white default colour by the canvas.
        Image expected(src.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            // h is the canvas reduced to 14 bits. A canvas of 0 leaves the source as it is; 65535
            // gives h = 16383, almost pure white.
            const int h = want[i] >> 2;
            for (int k = 0; k < 3; ++k) expected[3 * i + k] = static_cast<unsigned short>((src[3 * i + k] * (16384 - h) + 65535 * h) >> 14);
        }
        // Repeated runs at 8 threads give an order-dependent difference several chances to show.
        for (int threads : {1, 4, 8, 8, 8}) {
            SCOPED_TRACE(threads);
            useThreads(threads);
            EXPECT_EQ(RunOutOfPlace(MP_GetDriver("MP_calcPixelOrnament"), *p, src, W, H), expected);
            // Besides the output, the canvas must match the single-threaded tracer cell for cell.
            EXPECT_EQ(lastCanvas(W, H), want);
        }
    }
}

TEST_F(Ornament, SquareCanvasHasTheEightSymmetriesWideOneTheFourMirrors)
{
    for (const auto& size : {std::pair{48, 48}, std::pair{60, 40}}) {
        const int W = size.first, H = size.second;
        SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));
        auto p = record();
        RunOutOfPlace(MP_GetDriver("MP_calcPixelOrnament"), *p, Uniform(W, H, {1000, 2000, 3000}), W, H);
        const std::vector<unsigned short> c = lastCanvas(W, H);
        auto at = [&](int x, int y) { return c[std::size_t(y) * std::size_t(W) + std::size_t(x)]; };
        ASSERT_TRUE(std::any_of(c.begin(), c.end(), [](unsigned short v) { return v > 0; }));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                ASSERT_EQ(at(x, y), at(W - 1 - x, y)) << x << "," << y;
                ASSERT_EQ(at(x, y), at(x, H - 1 - y)) << x << "," << y;
                if (W == H) {
                    // The diagonal only holds on a square canvas; a wide one keeps just the
                    // mirrors.
                    ASSERT_EQ(at(x, y), at(y, x)) << x << "," << y;
                }
            }
    }
}

TEST_F(Ornament, BlendedMixOfTheColourByTheCanvas)
{
    const int W = 40, H = 30;
    auto p = record();
    // Rows 7/2 to 7/4 carry the colour 1, 0.25, 0 used below.
    p->p[7][2] = 1.0f;
    p->p[7][3] = 0.25f;
    p->p[7][4] = 0.0f;
    p->p[8][1] = 60.0f;   // opacity 60 %: the full worker
    const Image src = Noise(W, H, 36u);
    const Image out = RunChecked(MP_GetDriver("MP_calcPixelOrnament"), *p, src, W, H);
    const std::vector<unsigned short> canvas = lastCanvas(W, H);
    const float colour[3] = {1.0f, 0.25f, 0.0f};
    for (std::size_t i = 0; i < canvas.size(); ++i) {
        const float h = float(canvas[i]) / 65535.0f;
        const MP_Color3f b{MP_UShortToFloat(src[3 * i]), MP_UShortToFloat(src[3 * i + 1]), MP_UShortToFloat(src[3 * i + 2])};
        // Source and colour are mixed linearly by the canvas fraction, and the result is then
        // combined at 60 % opacity.
        const MP_Color3f e{b.r * (1.0f - h) + colour[0] * h, b.g * (1.0f - h) + colour[1] * h, b.b * (1.0f - h) + colour[2] * h};
        const MP_Color3f r = MP_applyLayerMethodOpacity(b, e, 0, 60.0f * 0.01f);   // as the combo row is read
        ASSERT_EQ(out[3 * i], MP_FloatToUShort(r.r)) << i;
        ASSERT_EQ(out[3 * i + 1], MP_FloatToUShort(r.g)) << i;
        ASSERT_EQ(out[3 * i + 2], MP_FloatToUShort(r.b)) << i;
    }
}

TEST_F(Ornament, LengthZeroLeavesThePictureAndReportsFourStages)
{
    auto p = record();
    p->p[0][0] = 0.0f;   // one step per ray, a disc of radius 0
    const Image src = Noise(33, 21, 37u);
    // The output must equal the source exactly, and the canvas must stay all zero.
    EXPECT_EQ(RunChecked(MP_GetDriver("MP_calcPixelOrnament"), *p, src, 33, 21), src);
    const std::vector<unsigned short> c = lastCanvas(33, 21);
    EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](unsigned short v) { return v == 0; }));

    auto q = record();
    const std::vector<float> got = ReportedProgress("MP_calcPixelOrnament", *q, 8, 30, 0.2f, 0.5f);
    // Four reports, one per stage: 0.2 + 0.5 x (k + 1) / 4, so k = 0 gives 0.325.
    const std::vector<float> want = {0.325f, 0.45f, 0.575f, 0.7f};
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
}

TEST_F(Ornament, RowsFromFilesStayInRange)
{
    // Length, radius, expansion and ray values beyond their sliders are read as the sliders' ends: at most
    // 1 x 50000 x 1.5 + 1 steps of discs of radius 50, within the profiles' size, and 40 rays.
    auto p = record();
    p->p[0][0] = 50.0f;
    p->p[1][0] = 5.0f;
    p->p[2][0] = 50.0f;
    p->p[3][0] = 9.0f;
    const MP_OrnamentPlan plan = MP_OrnamentMakePlan(p.get());
    // 50000 x 1.5 + 1 steps once length and expansion are clamped to their slider ends.
    EXPECT_EQ(plan.steps, 75001);
    EXPECT_LE(plan.steps, MP_ORNAMENT_MAX_STEPS);
    // The radius is clamped to 50 and then scaled by the preview factor.
    EXPECT_FLOAT_EQ(plan.radius, 50.0f * p->previewscalingfactor);
    // The ray count is 40 x the row value: 0.2 gives 8, and 9 is clamped to 40.
    EXPECT_EQ(plan.rays, 40);
    // A NaN row is replaced by its default rather than clamped.
    p->p[3][0] = std::nanf("");
    EXPECT_EQ(MP_OrnamentMakePlan(p.get()).rays, 30);   // the default 0.75
}

}   // namespace
