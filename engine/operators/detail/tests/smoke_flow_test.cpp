// Smoke, Kirlian soft focus and liquify: derived values, the swirl pattern, trails and flow lines, merges,
// timing lines, failures and the independence of the result from the thread count.

#include "detail_test_support.h"
#include "operator_families.h"
#include "operator_test_kit.h"
#include "progress_test_kit.h"
#include "smoke_flow.h"

#include "geometry_sets.h"
#include "mp_alloc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kSmoke = "MP_calcPixelSmoke";
const char* const kSoft = "MP_calcPixelSoftKirlian";
const char* const kFluid = "MP_calcPixelFluidKirlian";
const opkit::Rgb kDark{4000, 4000, 4000};
const opkit::Rgb kBright{52000, 50000, 47000};

std::unique_ptr<MP_Params> smokeRecord()
{
    auto p = opkit::RecordFor(kSmoke, 8);
    const float rows[] = {0.25f, 0.50f, 0.75f, 0.50f, 0.40f, 0.70f, 0.00f};
    for (int k = 0; k < 7; ++k) p->p[k][0] = rows[k];
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 0.1f;
    return p;
}

std::unique_ptr<MP_Params> softRecord()
{
    auto p = opkit::RecordFor(kSoft, 3);
    p->p[0][0] = 0.40f;
    p->p[1][0] = 0.495f;
    p->p[2][0] = 0.25f;
    return p;
}

std::unique_ptr<MP_Params> fluidRecord()
{
    auto p = opkit::RecordFor(kFluid, 3);
    p->p[0][0] = 0.35f;
    p->p[1][0] = 0.748f;
    p->p[2][0] = 0.95f;
    return p;
}

struct Op {
    const char* name;
    MP_DriverFn driver;
    std::unique_ptr<MP_Params> (*record)();
};
const Op kOps[] = {{"smoke", MP_MT_calcPixelSmoke, smokeRecord},
                   {"soft focus", MP_MT_calcPixelSoftKirlian, softRecord},
                   {"liquify", MP_MT_calcPixelFluidKirlian, fluidRecord}};

int maxDifference(const opkit::Image& a, const opkit::Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class FlowOperators : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureDetailEngine();
        m_progress = MP_DriverProgressContext;
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
    }
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_SmokeForceDirectWaves(false);
        MP_LightStreakForceFloat(false);
    }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
    std::unique_ptr<opkit::SlotStandIn> m_contrast = std::make_unique<opkit::SlotStandIn>("MP_calcPixelLocalContrast");
};

TEST_F(FlowOperators, DerivedValues)
{
    const MP_SmokeValues s = MP_SmokeValuesOf(smokeRecord().get());
    EXPECT_NEAR(s.decay, 0.9960711f, 1e-7f);
    EXPECT_NEAR(s.initialWeight, 0.01072f, 1e-8f);
    EXPECT_NEAR(s.cohesion, 0.1f, 1e-8f);
    EXPECT_NEAR(s.swirl, 0.8f, 1e-7f);
    EXPECT_EQ(s.reseeds, 9);
    EXPECT_EQ(s.smoothing, 6);
    EXPECT_EQ(s.soften, 18);
    struct Variation {
        float row;
        int reseeds;
    };
    for (const Variation& v : {Variation{0.01f, 10}, Variation{1.0f, 109}, Variation{7.0f, 109}, Variation{-3.0f, 9}}) {
        auto p = smokeRecord();
        p->p[6][0] = v.row;   // values beyond the slider come from files
        EXPECT_EQ(MP_SmokeValuesOf(p.get()).reseeds, v.reseeds) << v.row;
    }

    const MP_FlowValues soft = MP_FlowValuesOf(softRecord().get());
    EXPECT_EQ(soft.length, 49);
    EXPECT_EQ(soft.cohesion, -0.5f);
    EXPECT_EQ(soft.smoothing, 10);
    const MP_FlowValues fluid = MP_FlowValuesOf(fluidRecord().get());
    EXPECT_EQ(fluid.length, 74);
    EXPECT_NEAR(fluid.cohesion, 0.9f, 1e-6f);
    EXPECT_EQ(fluid.smoothing, 8);
    auto longest = softRecord();
    longest->p[1][0] = 50.0f;
    EXPECT_EQ(MP_FlowValuesOf(longest.get()).length, 100);
    // Liquify's strongest pull at "Kohäsion" 100 %: 65536 does not fit, and is held at 65535 rather than wrapped.
    EXPECT_EQ(MP_ScaledGradient(65535, 2.0f * 1.0f, 0.0f), 65535);
}

TEST_F(FlowOperators, SmokeFrequencies)
{
    struct Case {
        const char* what;
        int reseeds;
        float f[6];
    };
    const Case cases[] = {
        {"Variation 0", 9, {0.315223277f, 0.186571971f, 0.430421263f, 0.423212618f, 0.255022049f, 0.987583935f}},
        {"Variation 0.01", 10, {0.235466734f, 0.201349288f, 0.3330414f, 0.437126279f, 0.252344787f, 0.958129168f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float f[6];
        MP_SmokeFrequencies(64, 48, 0.8f, c.reseeds, f);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(f[k], c.f[k], c.f[k] * 1e-6f) << k;
    }
}

TEST_F(FlowOperators, SmokeDrawsTheSamePictureForTheSameSettings)
{
    const int w = 64, h = 48;
    const opkit::Image src = opkit::Square(w, h, 22, 24, 18, kDark, kBright);
    MP_FrameSetThreadCount(1);
    auto p = smokeRecord();
    const opkit::Image a = opkit::RunQuietly(MP_MT_calcPixelSmoke, *p, src, w, h);
    EXPECT_EQ(opkit::RunQuietly(MP_MT_calcPixelSmoke, *p, src, w, h), a);
    EXPECT_NE(a, src);
    p->p[6][0] = 0.01f;
    EXPECT_NE(opkit::RunQuietly(MP_MT_calcPixelSmoke, *p, src, w, h), a);
    // Without its wave table the field is evaluated per pixel with the same phases: the same picture.
    p->p[6][0] = 0.0f;
    MP_SmokeForceDirectWaves(true);
    EXPECT_LE(maxDifference(opkit::RunQuietly(MP_MT_calcPixelSmoke, *p, src, w, h), a), 1);
}

// Counts the start pixels of a streak pass with spacing 2, rows taken as the trail worker takes them.
std::vector<std::atomic<int>>* s_traced = nullptr;
int s_tracedWidth = 0;
void recordingTrailSlice(TaskFuncParams t)
{
    for (int y = t.start + (t.start & 1); y < t.end; y += 2)
        for (int x = t.index; x < s_tracedWidth; x += t.count) (*s_traced)[std::size_t(y) * s_tracedWidth + x]++;
}

TEST_F(FlowOperators, SmokeTrailsStartOncePerTwoByTwoBlock)
{
    for (int threads : {1, 3, 8})
        for (int h : {1, 2, 9, 64, 257}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, height " << h);
            MP_FrameSetThreadCount(threads);
            const int w = 13;
            std::vector<std::atomic<int>> traced(std::size_t(w) * h);
            s_traced = &traced;
            s_tracedWidth = w;
            MP_LightStreakContext& c = MP_LightStreakFreshContext(w, h);
            MP_LightStreakRunStreakBands(recordingTrailSlice, MP_FrameBlock(&MP_LightStreakBlock, &c, nullptr), h, 8,
                                         2);
            // One trail per 2 x 2 block, the same blocks whatever the thread count.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int want = (x % 2 == 0 && y % 2 == 0) ? 1 : 0;
                    ASSERT_EQ(traced[std::size_t(y) * w + x].load(), want) << x << "," << y;
                }
            s_traced = nullptr;
        }
}

TEST_F(FlowOperators, SmokeTrailAddsNothingAtItsStart)
{
    // One start pixel (channel 1 far from the middle) in a transposed 9 x 12 field without pull or swirl.
    const int w = 9, h = 12, sx = 4, sy = 8;
    std::vector<unsigned short> gradient(std::size_t(w) * h * 3, 32767);
    gradient[3 * (std::size_t(sy) * w + sx) + 1] = 65535;
    std::vector<float> flow(std::size_t(w) * h * 4, 0.0f);
    MP_GlowBlock density;
    ASSERT_TRUE(density.allocate(std::size_t(w) * h, 1));
    density.clear();
    MP_LightStreakContext& c = MP_LightStreakFreshContext(w, h);
    c.imageWidth = h;
    c.imageHeight = w;
    c.gradientData = gradient.data();
    c.secondFloatBuffer = flow.data();
    c.glowSums = density.sums();
    c.decay = 0.99f;
    c.initialWeight = 0.01f;
    c.budget = 50;
    c.lengthThreshold = 0.001f;
    c.lengthQ = 1.0f;
    c.lengthScale = 100.0f;
    auto p = smokeRecord();
    TaskFuncParams t = MP_FrameBlock(&MP_LightStreakBlock, &c, p.get());
    t.start = sy;
    t.end = sy + 1;
    t.index = 0;
    t.count = 1;
    MP_MT_SmokeStreakSlice(t);
    const float* d = density.toFloat();
    EXPECT_EQ(d[std::size_t(sy) * w + sx], 0.0f);
    float total = 0.0f;
    for (int i = 0; i < w * h; ++i) total += d[i];
    EXPECT_GT(total, 0.0f);
    // It rises: along x' (the image row) towards 0.
    for (int x = sx + 1; x < w; ++x) EXPECT_EQ(d[std::size_t(sy) * w + x], 0.0f) << x;

    // The same start one row further on (an odd row) releases no trail, even as the first row of its band.
    std::vector<unsigned short> odd(gradient.size(), 32767);
    odd[3 * (std::size_t(sy + 1) * w + sx) + 1] = 65535;
    MP_GlowBlock none;
    ASSERT_TRUE(none.allocate(std::size_t(w) * h, 1));
    none.clear();
    c.gradientData = odd.data();
    c.glowSums = none.sums();
    t.start = sy + 1;
    t.end = sy + 3;
    MP_MT_SmokeStreakSlice(t);
    const float* e = none.toFloat();
    for (int i = 0; i < w * h; ++i) ASSERT_EQ(e[i], 0.0f) << i;
}

TEST_F(FlowOperators, SmokeMerge)
{
    // Densities 0 and 0.4 over one source colour: the source, then the smoke colour.
    const int w = 2, h = 1;
    const opkit::Image src = opkit::Uniform(w, h, {40000, 20000, 9000});
    opkit::Image out(src.size(), 0x5A5A);
    std::vector<float> density = {0.0f, 0.4f};   // index x * h + y
    MP_LightStreakContext& c = MP_LightStreakFreshContext(w, h);
    c.sourcePixels = src.data();
    c.imagePixels = out.data();
    c.glow = density.data();
    c.streakColour[0] = 0.1f;
    c.streakColour[1] = 0.2f;
    c.streakColour[2] = 0.3f;
    auto p = smokeRecord();
    TaskFuncParams t = MP_FrameBlock(&MP_LightStreakBlock, &c, p.get());
    t.start = 0;
    t.end = 1;
    MP_MT_SmokeMergeSlice(t);
    EXPECT_EQ(opkit::PixelAt(out, w, 0, 0),
              (opkit::Rgb{opkit::storeOf(40000), opkit::storeOf(20000), opkit::storeOf(9000)}));
    EXPECT_EQ(opkit::PixelAt(out, w, 1, 0),
              (opkit::Rgb{MP_FloatToUShort(0.1f), MP_FloatToUShort(0.2f), MP_FloatToUShort(0.3f)}));

    // A uniform image starts no trail: it comes back through the float round trip.
    const opkit::Image flat = opkit::Uniform(20, 14, {30001, 30001, 30001});
    const opkit::Image back = opkit::RunQuietly(MP_MT_calcPixelSmoke, *smokeRecord(), flat, 20, 14);
    EXPECT_LE(maxDifference(back, flat), 1);
}

TEST_F(FlowOperators, TimingLines)
{
    const int logOutput = MP_UI_GetLogOutput();
    MP_UI_SetLogOutput(0);
    struct Case {
        const char* what;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> (*record)();
        std::vector<std::string> phases;
    };
    const Case cases[] = {
        {"smoke", MP_MT_calcPixelSmoke, smokeRecord,
         {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
          "create alldata vector field", "Rotate Buffer", "calc streaks", "rotate Back", "soften", "merge"}},
        {"soft focus", MP_MT_calcPixelSoftKirlian, softRecord,
         {"create tables", "create gradient data", "smooth gradient data", "mul gradients", "clear particles",
          "calc streaks", "merge"}},
        {"liquify", MP_MT_calcPixelFluidKirlian, fluidRecord, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        opkit::RunOutOfPlace(c.driver, *c.record(), opkit::Noise(24, 20, 3u), 24, 20);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(opkit::TimingPhases(out), c.phases) << out;
        EXPECT_EQ(out.find("normalize glow"), std::string::npos);
    }
    MP_UI_SetLogOutput(logOutput);
}

TEST_F(FlowOperators, LengthOneAveragesEachPixelAlone)
{
    const int w = 33, h = 21;
    const opkit::Image src = opkit::Noise(w, h, 9u);
    opkit::Image want(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) want[i] = opkit::storeOf(src[i]);
    for (std::unique_ptr<MP_Params> (*record)() : {softRecord, fluidRecord}) {
        auto p = record();
        p->p[1][0] = 0.0f;   // "Länge" at its least: one point
        const MP_DriverFn driver = record == softRecord ? MP_MT_calcPixelSoftKirlian : MP_MT_calcPixelFluidKirlian;
        EXPECT_EQ(opkit::RunQuietly(driver, *p, src, w, h), want);
    }
}

TEST_F(FlowOperators, LiquifyFlowLineLeavingAtOnceKeepsItsOwnColour)
{
    // Row 0 dark over a bright image: the vertical gradient of row 0 is at its floor, so with the upward drift
    // its first step leaves the image and its average is its own colour.
    const int w = 24, h = 16;
    const opkit::Image src = opkit::HorizontalEdge(w, h, 1, kDark, kBright);
    auto p = fluidRecord();
    p->p[0][0] = 0.0f;   // no gradient blur
    p->p[2][0] = 1.0f;
    const opkit::Image out = opkit::RunQuietly(MP_MT_calcPixelFluidKirlian, *p, src, w, h);
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(opkit::PixelAt(out, w, x, 0), (opkit::Rgb{opkit::storeOf(kDark[0]), opkit::storeOf(kDark[1]),
                                                            opkit::storeOf(kDark[2])}))
            << x;
    // Row 1 runs up into the dark row: darker than the bright ground.
    EXPECT_LT(opkit::PixelAt(out, w, w / 2, 1)[0], opkit::storeOf(kBright[0]));
}

TEST_F(FlowOperators, LiquifySaturatedPullKeepsItsDirection)
{
    // Bright left, dark right: channel 0 saturates next to the edge. At "Kohäsion" 100 % the scaled pull would
    // come to 65536; held at 65535 it pulls towards the darker side, wrapped to 0 it would pull away from it.
    const int w = 40, h = 12, edge = 20;
    const opkit::Image src = opkit::VerticalEdge(w, h, edge, {65535, 65535, 65535}, {0, 0, 0});
    auto p = fluidRecord();
    p->p[0][0] = 0.0f;
    p->p[2][0] = 1.0f;
    const opkit::Image out = opkit::RunQuietly(MP_MT_calcPixelFluidKirlian, *p, src, w, h);
    EXPECT_LT(opkit::PixelAt(out, w, edge - 2, h / 2)[0], 60000);
}

TEST_F(FlowOperators, LiquifyGeometryConfinesTheMerge)
{
    const int w = 48, h = 30;
    const opkit::Image src = opkit::Square(w, h, 8, 6, 30, kDark, kBright);
    auto p = fluidRecord();
    // One additive hard near-rectangle over the left half.
    const float set[8] = {1.0f, 0.25f, 1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 0.5f};
    std::memcpy(p->p[4], set, sizeof set);
    MP_Params copy = *p;
    const opkit::Image out = opkit::RunQuietly(MP_MT_calcPixelFluidKirlian, *p, src, w, h);
    ASSERT_EQ(MP_calcGeometrySets(w, h, 4, &copy), MP_SUCCESS);
    int outside = 0, changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = MP_calcGeometryMethodOpacity(x, y, w, h, 4, &copy);
            const opkit::Rgb s = opkit::PixelAt(src, w, x, y), o = opkit::PixelAt(out, w, x, y);
            if (a <= 0.0f) {
                ++outside;
                for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(int(o[k]) - int(s[k])), 1) << x << "," << y;
            } else if (std::abs(int(o[0]) - int(s[0])) > 1) {
                ++changed;
            }
        }
    EXPECT_GT(outside, w * h / 3);
    EXPECT_GT(changed, 0);
}

TEST_F(FlowOperators, SameBytesForEveryThreadCountAndInPlace)
{
    const int w = 45, h = 37;
    const opkit::Image src = opkit::Square(w, h, 12, 13, 17, kDark, kBright);
    for (const Op& op : kOps) {
        SCOPED_TRACE(op.name);
        auto p = op.record();
        testing::internal::CaptureStdout();
        const opkit::Image one = opkit::RunChecked(op.driver, *p, src, w, h);
        std::vector<opkit::Image> others;
        for (int threads = 2; threads <= 9; ++threads) {
            MP_FrameSetThreadCount(threads);
            others.push_back(opkit::RunOutOfPlace(op.driver, *p, src, w, h));
        }
        MP_FrameSetThreadCount(0);
        testing::internal::GetCapturedStdout();   // failures above print after this, below
        for (std::size_t i = 0; i < others.size(); ++i) EXPECT_EQ(others[i], one) << i + 2 << " threads";
        EXPECT_NE(one, src);
    }
}

TEST_F(FlowOperators, RunThroughTheDispatcherAndOnAWideStrip)
{
    const opkit::Image small = opkit::Square(24, 20, 8, 6, 8, kDark, kBright);
    const int wide = 32768, rows = 4;
    const opkit::Image strip = opkit::VerticalEdge(wide, rows, wide / 2, kDark, kBright);
    for (const Op& op : kOps) {
        SCOPED_TRACE(op.name);
        const char* key = op.driver == MP_MT_calcPixelSmoke ? kSmoke : op.driver == MP_MT_calcPixelSoftKirlian ? kSoft
                                                                                                              : kFluid;
        auto p = op.record();
        opkit::Image in = small, out(small.size(), 0x5A5A);
        testing::internal::CaptureStdout();
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, 24, 20, in.data(), out.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), MP_SUCCESS);
        int rc = -7;
        const opkit::Image wideOut = opkit::RunOutOfPlace(op.driver, *op.record(), strip, wide, rows, &rc);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(out, opkit::Image(small.size(), 0x5A5A));
        EXPECT_EQ(rc, MP_SUCCESS);
        EXPECT_NE(wideOut, opkit::Image(strip.size(), 0x5A5A));
    }
}

TEST_F(FlowOperators, FloatingPointFormFollowsTheSameFlow)
{
    // Soft focus in both forms on a small image: the flow lines bend the same way, so the two pictures stay
    // close (the forms round the steps differently).
    const int w = 40, h = 30;
    const opkit::Image src = opkit::Square(w, h, 12, 9, 15, kDark, kBright);
    const opkit::Image fixed = opkit::RunQuietly(MP_MT_calcPixelSoftKirlian, *softRecord(), src, w, h);
    MP_LightStreakForceFloat(true);
    const opkit::Image floating = opkit::RunQuietly(MP_MT_calcPixelSoftKirlian, *softRecord(), src, w, h);
    MP_LightStreakForceFloat(false);
    EXPECT_NE(fixed, src);
    long long total = 0;
    for (std::size_t i = 0; i < src.size(); ++i) total += std::abs(int(fixed[i]) - int(floating[i]));
    EXPECT_LT(double(total) / double(src.size()), 500.0);
}

// Smoke with the real contrast reduction nested: each allocation of the whole run refused in turn (the nested
// run's mask blur among them) fails the run with the picture as it was, in and out of place; only the fast flow
// field may go without its block, falling back to the direct waves' very same field.
TEST_F(FlowOperators, SmokeRefusedAllocationsFailOrChangeNothing)
{
    m_contrast.reset();
    MP_AddOperatorFamilyRegistrars();
    MP_RunDriverRegistrars();
    const int w = 40, h = 30;
    const opkit::Image src = opkit::Square(w, h, 12, 9, 14, kDark, kBright);
    testing::internal::CaptureStdout();   // the timing lines of every run; shown only with a failure
    const long refused = opkit::ExpectRefusalsFailOrChangeNothing(MP_MT_calcPixelSmoke, *smokeRecord(), src, w, h);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::cout << printed;
    EXPECT_GE(refused, 8);
}

TEST_F(FlowOperators, Failures)
{
    const int w = 24, h = 18;
    const opkit::Image src = opkit::Square(w, h, 7, 5, 9, kDark, kBright);
    const opkit::Image start(src.size(), 0x5A5A);
    for (const Op& op : kOps) {
        SCOPED_TRACE(op.name);
        auto p = op.record();
        int k = 0, rc = MP_OUTOFMEMORY;
        for (; rc == MP_OUTOFMEMORY && k < 64; ++k) {
            SCOPED_TRACE(testing::Message() << "allocation " << k << " refused");
            MP_ClearBuffer();
            MP_TestFailAllocations(1, k);
            const opkit::Image out = opkit::RunQuietly(op.driver, *p, src, w, h, &rc);   // the source is checked there
            MP_TestFailAllocations(0, 0);
            if (rc != MP_SUCCESS) {
                EXPECT_EQ(rc, MP_OUTOFMEMORY);
                EXPECT_EQ(out, start);
            }
        }
        EXPECT_EQ(rc, MP_SUCCESS);
        EXPECT_GE(k, 3);
        opkit::Image in = src, out = start;
        EXPECT_EQ(op.driver(0, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(op.driver(w, 0, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, start);
    }
    // Smoke's contrast reduction failing: its result, dst untouched.
    m_contrast.reset();
    opkit::SlotStandIn failing("MP_calcPixelLocalContrast", MP_OUTOFMEMORY);
    int rc = 0;
    EXPECT_EQ(opkit::RunQuietly(MP_MT_calcPixelSmoke, *smokeRecord(), src, w, h, &rc), start);
    EXPECT_EQ(rc, MP_OUTOFMEMORY);
    EXPECT_EQ(failing.calls(), 1);
}

}   // namespace
