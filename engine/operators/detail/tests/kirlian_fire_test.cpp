// Kirlian glow and fire: the streak fields they draw, the nested operators they call, their timing lines,
// merges, failures and the independence of the result from the thread count.

#include "detail_test_support.h"
#include "kirlian_fire.h"
#include "operator_families.h"
#include "operator_test_kit.h"
#include "progress_test_kit.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCombo = 8;
const char* const kKirlian = "MP_calcPixelKirlian";
const char* const kFire = "MP_calcPixelFire";
const char* const kSmoothKey = "MP_calcPixelImageSmooth";
const char* const kContrastKey = "MP_calcPixelLocalContrast";

// The list defaults of each operator.
std::unique_ptr<MP_Params> kirlianRecord()
{
    auto p = opkit::RecordFor(kKirlian, kCombo);
    const float rows[] = {0.40f, 0.50f, 0.35f, 1.00f, 1.00f, 0.50f, 0.00f};
    for (int k = 0; k < 7; ++k) p->p[k][0] = rows[k];
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 1.0f;
    return p;
}

std::unique_ptr<MP_Params> fireRecord()
{
    auto p = opkit::RecordFor(kFire, kCombo);
    const float rows[] = {0.25f, 0.50f, 0.40f, 0.50f, 0.50f, 0.50f, 0.00f};
    for (int k = 0; k < 7; ++k) p->p[k][0] = rows[k];
    p->p[7][2] = 0.7f;
    p->p[7][3] = 0.22f;
    p->p[7][4] = 0.05f;
    return p;
}

class LightStreakOperators : public testing::Test {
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
        MP_KirlianForceFullMerge(false);
        MP_LightStreakForceFloat(false);
    }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
    // Copies in both nested slots unless a test replaces them.
    std::unique_ptr<opkit::SlotStandIn> m_smooth = std::make_unique<opkit::SlotStandIn>(kSmoothKey);
    std::unique_ptr<opkit::SlotStandIn> m_contrast = std::make_unique<opkit::SlotStandIn>(kContrastKey);
};

const opkit::Rgb kDark{4000, 4000, 4000};
const opkit::Rgb kBright{52000, 50000, 47000};

TEST_F(LightStreakOperators, BothKeysRunThroughTheDispatcher)
{
    const opkit::Image src = opkit::Square(24, 20, 8, 6, 8, kDark, kBright);
    for (const char* key : {kKirlian, kFire}) {
        SCOPED_TRACE(key);
        auto p = std::string(key) == kKirlian ? kirlianRecord() : fireRecord();
        opkit::Image in = src, out(src.size(), 0x5A5A);
        testing::internal::CaptureStdout();
        const int rc = MP_UI_CalcKernelCPU(key, 24, 20, in.data(), out.data(), 6, 6, p.get(), 0, 0.0f, 1.0f);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, MP_SUCCESS);
        EXPECT_NE(out, src);
        EXPECT_NE(out, opkit::Image(src.size(), 0x5A5A));
    }
}

TEST_F(LightStreakOperators, DefaultValues)
{
    const MP_StreakValues k = MP_KirlianValues(kirlianRecord().get());
    EXPECT_EQ(k.initialWeight, 0.0052f);
    EXPECT_NEAR(k.decay, 0.9960711f, 1e-7f);
    EXPECT_EQ(MP_LightStreakBudget(k.initialWeight, k.decay, 5000), 1004);
    EXPECT_EQ(k.smoothing, 10);                  // (int)(0.4 x 25)
    EXPECT_EQ(k.direction, -5.0f);               // "Basis" 1: towards brighter pixels
    EXPECT_EQ(k.cohesion, 0.0f);                 // "Kohäsion" 0 %
    EXPECT_NEAR(k.target, 0.35f * 0.35f * 24.0f + 0.25f, 1e-6f);
    const MP_StreakValues f = MP_FireValues(fireRecord().get());
    EXPECT_EQ(f.direction, 0.0f);                // "Wind" 0 %
    EXPECT_NEAR(f.cohesion, 0.06f, 1e-7f);
    EXPECT_NEAR(f.baseFactor, 0.75f, 1e-7f);
    EXPECT_NEAR(f.target, 0.4f * 0.4f * 20.0f + 0.25f, 1e-6f);
    const float len = std::sqrt(0.7f * 0.7f + 0.22f * 0.22f + 0.05f * 0.05f);
    EXPECT_NEAR(f.colour[0], 0.7f / len, 1e-6f);
    EXPECT_NEAR(f.colour[2], 0.05f / len, 1e-6f);
    // Wind at its ends: 1.5 pixels a point either way.
    auto p = fireRecord();
    p->p[4][0] = 1.0f;
    EXPECT_EQ(MP_FireValues(p.get()).direction, 1.5f);
    p->p[4][0] = 0.0f;
    EXPECT_EQ(MP_FireValues(p.get()).direction, -1.5f);
}

TEST_F(LightStreakOperators, KirlianLeavesItsRandomFieldInTheScratchBlock)
{
    const int w = 16, h = 12;
    opkit::RunQuietly(MP_MT_calcPixelKirlian, *kirlianRecord(), opkit::Square(w, h, 4, 4, 5, kDark, kBright), w, h);
    const short* field = reinterpret_cast<const short*>(MP_GetBuffer(std::uint64_t(w) * h * 4));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field[0], -6189);
    EXPECT_EQ(field[1], 13951);
    EXPECT_EQ(field[2], 6171);
    EXPECT_EQ(field[3], 16707);
}

// Columns of `out` holding any non-zero sample.
std::vector<int> litColumns(const opkit::Image& out, int w, int h)
{
    std::vector<int> cols;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (opkit::PixelAt(out, w, x, y) != opkit::Rgb{0, 0, 0}) {
                cols.push_back(x);
                break;
            }
    return cols;
}

TEST_F(LightStreakOperators, KirlianBasisSetsHowFarStreaksRun)
{
    const int w = 160, h = 16, edge = 40;
    const opkit::Image src = opkit::VerticalEdge(w, h, edge, kDark, kBright);
    auto p = kirlianRecord();
    p->p[3][0] = 0.0f;   // "Original" 0: the glow alone
    p->p[4][0] = 0.5f;
    const std::vector<int> still = litColumns(opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h), w, h);
    ASSERT_FALSE(still.empty());
    // Start pixels lie within the gradient window of the edge (its widths reach 13 columns); fixed point draws
    // the first point one pixel up and left of its start.
    EXPECT_GE(still.front(), edge - 14);
    EXPECT_LE(still.back(), edge + 12);
    p->p[4][0] = 1.0f;
    const std::vector<int> moving = litColumns(opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h), w, h);
    ASSERT_FALSE(moving.empty());
    EXPECT_GT(moving.back(), edge + 100);
}

TEST_F(LightStreakOperators, KirlianUnrestBendsStreaksFromFivePercent)
{
    const int w = 64, h = 48;
    const opkit::Image src = opkit::Square(w, h, 20, 14, 20, kDark, kBright);
    auto p = kirlianRecord();
    p->p[5][0] = 0.5f;   // "Kohäsion" 0 %
    p->p[6][0] = 0.0f;
    const opkit::Image straight = opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h);
    p->p[6][0] = 0.04f;
    EXPECT_EQ(opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h), straight);
    p->p[6][0] = 0.05f;
    EXPECT_NE(opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h), straight);
    // The cohesion term alone bends them too.
    p->p[6][0] = 0.0f;
    p->p[5][0] = 1.0f;
    EXPECT_NE(opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h), straight);
}

TEST_F(LightStreakOperators, KirlianOnAUniformImageDrawsNoGlow)
{
    const int w = 20, h = 14;
    const unsigned short grey = 30001;
    const opkit::Image src = opkit::Uniform(w, h, {grey, grey, grey});
    testing::internal::CaptureStdout();
    const opkit::Image out = opkit::RunOutOfPlace(MP_MT_calcPixelKirlian, *kirlianRecord(), src, w, h);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" ms normalize glow - 0.000000\r\n"), std::string::npos) << log;
    // The stand-in smoothing copies: the fast merge of the image alone.
    EXPECT_EQ(out, opkit::Uniform(w, h, {opkit::storeOf(grey), opkit::storeOf(grey), opkit::storeOf(grey)}));
}

TEST_F(LightStreakOperators, TimingLinesInPhaseOrder)
{
    const int logOutput = MP_UI_GetLogOutput();
    MP_UI_SetLogOutput(0);   // printed all the same
    struct Case {
        const char* what;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> (*record)();
        int w, h;
        std::vector<std::string> phases;
    };
    const std::vector<std::string> kirlian = {"reduce LocalContrast", "create tables", "create gradient data",
                                              "smooth gradient data", "create random vector field", "calc streaks"};
    std::vector<std::string> fire = {"reduce LocalContrast", "create tables", "create gradient data",
                                     "smooth gradient data", "Rotate Buffer", "calc streaks", "rotate Back"};
    const Case cases[] = {
        {"Kirlian", MP_MT_calcPixelKirlian, kirlianRecord, 24, 20, kirlian},
        {"fire", MP_MT_calcPixelFire, fireRecord, 24, 20, fire},
        {"fire without aura (w + h = 4)", MP_MT_calcPixelFire, fireRecord, 2, 2, fire},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const opkit::Image src = opkit::Noise(c.w, c.h, 5u);
        testing::internal::CaptureStdout();
        opkit::RunOutOfPlace(c.driver, *c.record(), src, c.w, c.h);
        const std::vector<std::string> got = opkit::TimingPhases(testing::internal::GetCapturedStdout());
        ASSERT_EQ(got.size(), c.phases.size() + (c.driver == MP_MT_calcPixelKirlian ? 2 : (c.w > 2 ? 4 : 2)));
        for (std::size_t i = 0; i < c.phases.size(); ++i) EXPECT_EQ(got[i], c.phases[i]) << i;
        const std::size_t n = c.phases.size();
        EXPECT_EQ(got[n].rfind("normalize glow - ", 0), 0u) << got[n];
        if (c.driver == MP_MT_calcPixelKirlian) {
            EXPECT_EQ(got[n + 1], "merge");
        } else {
            EXPECT_EQ(got[n + 1], "merge base");
            if (c.w > 2) {
                EXPECT_EQ(got[n + 2], "soften");
                EXPECT_EQ(got[n + 3], "merge");
            }
        }
    }
    MP_UI_SetLogOutput(logOutput);
}

// Hard rectangles of the geometry row (as the dock stores them); the test finds the pixels they leave out.
void geometry(MP_Params& p)
{
    const float sets[2][8] = {{1.0f, 0.3f, 0.25f, 1.0f, 1.0f, 1.0f, 0.6f, 0.4f},
                              {1.0f, 0.2f, 0.5f, 0.9f, 0.5f, 0.6f, 0.2f, 0.7f}};
    std::memcpy(&p.p[9][0], sets, sizeof sets);
}

TEST_F(LightStreakOperators, KirlianMerges)
{
    const int w = 48, h = 36;
    const opkit::Image src = opkit::Square(w, h, 14, 10, 16, kDark, kBright);
    // Without a blend the fast merge serves; the full one must give the same bytes.
    const opkit::Image fast = opkit::RunQuietly(MP_MT_calcPixelKirlian, *kirlianRecord(), src, w, h);
    MP_KirlianForceFullMerge(true);
    EXPECT_EQ(opkit::RunQuietly(MP_MT_calcPixelKirlian, *kirlianRecord(), src, w, h), fast);
    MP_KirlianForceFullMerge(false);

    auto p = kirlianRecord();
    geometry(*p);
    p->p[kCombo][1] = 70.0f;
    MP_Params copy = *p;
    const opkit::Image out = opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h);
    ASSERT_EQ(MP_calcGeometrySets(w, h, 9, &copy), MP_calcGeometrySets(w, h, 9, &copy));
    int outside = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = MP_calcGeometryMethodOpacity(x, y, w, h, 9, &copy);
            const opkit::Rgb s = opkit::PixelAt(src, w, x, y), o = opkit::PixelAt(out, w, x, y);
            if (a <= 0.0f) {
                ++outside;
                for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(int(o[k]) - int(s[k])), 1) << x << "," << y;
            } else if (o != opkit::PixelAt(fast, w, x, y)) {
                ++inside;
            }
        }
    EXPECT_GT(outside, 0);
    EXPECT_GT(inside, 0);   // opacity 70 % changes what the sets cover
}

TEST_F(LightStreakOperators, KirlianHandsTheSmoothingItsOwnRecord)
{
    m_smooth.reset();
    const MP_DriverProgress* span = &MP_DriverProgressContext;
    std::vector<float> spanSeen;
    opkit::SlotStandIn spy(kSmoothKey, MP_SUCCESS, [&] {
        spanSeen = {span->offset, span->scale};
        MP_FrameReport(0.5f);
        MP_FrameReport(1.0f);
    });
    const int w = 40, h = 30;
    auto p = kirlianRecord();
    p->p[0][0] = 0.6f;
    const MP_Params before = *p;
    std::vector<float> progress;
    progress = opkit::ProgressOf(
        [&] { opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, opkit::Square(w, h, 12, 8, 12, kDark, kBright), w, h); });
    ASSERT_EQ(spy.calls(), 1);
    const MP_Params& r = spy.record();
    EXPECT_EQ(r.p[0][0], 0.1f);
    EXPECT_EQ(r.p[1][0], 0.6f);
    const float flat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(r.p[2][i], flat[i]) << i;
    EXPECT_EQ(r.p[3][0], 0.0f);
    EXPECT_EQ(r.p[3][1], 100.0f);
    for (float v : r.p[4]) EXPECT_EQ(v, 0.0f);
    MP_Params widths = before;
    MP_calcKernelWidths(25, &widths);   // (int)(psf x 50 x ukm) at the defaults
    EXPECT_EQ(std::memcmp(r.lx, widths.lx, sizeof widths.lx), 0);
    EXPECT_NE(std::memcmp(r.lx, before.lx, sizeof before.lx), 0);
    // The caller's record keeps its own rows.
    EXPECT_EQ(p->p[0][0], 0.6f);
    // Progress: the nested operator in the first tenth, the operator's own bands in the rest.
    ASSERT_EQ(spanSeen.size(), 2u);
    EXPECT_FLOAT_EQ(spanSeen[0], 0.0f);
    EXPECT_FLOAT_EQ(spanSeen[1], 0.1f);
    ASSERT_GE(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 0.05f);
    EXPECT_FLOAT_EQ(progress[1], 0.1f);
    for (std::size_t i = 2; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], 0.1f);
        EXPECT_LE(progress[i], 1.0f + 1e-6f);
    }
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(MP_DriverProgressContext.scale, 1.0f);   // the dispatcher's span again
    EXPECT_FLOAT_EQ(MP_DriverProgressContext.offset, 0.0f);
}

TEST_F(LightStreakOperators, FireHandsTheContrastReductionItsOwnRecord)
{
    m_contrast.reset();
    opkit::SlotStandIn spy(kContrastKey);
    const int w = 30, h = 24;
    auto p = fireRecord();
    opkit::RunQuietly(MP_MT_calcPixelFire, *p, opkit::Square(w, h, 10, 8, 10, kDark, kBright), w, h);
    ASSERT_EQ(spy.calls(), 1);
    const MP_Params& r = spy.record();
    EXPECT_EQ(r.p[0][0], 0.2f);
    EXPECT_EQ(r.p[1][0], 0.0f);
    const float flat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(r.p[2][i], flat[i]) << i;
    EXPECT_EQ(r.p[3][0], 0.0f);
    EXPECT_EQ(r.p[3][1], 100.0f);
    for (float v : r.p[4]) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(std::memcmp(r.lx, p->lx, sizeof p->lx), 0);
}

// Horizontal centre of the light the flames add.
double glowCentroid(const opkit::Image& out, const opkit::Image& src, int w, int h)
{
    double sum = 0, weighted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                const double d = double(opkit::PixelAt(out, w, x, y)[k]) - opkit::PixelAt(src, w, x, y)[k];
                if (d > 0) {
                    sum += d;
                    weighted += d * x;
                }
            }
    return sum > 0 ? weighted / sum : -1.0;
}

TEST_F(LightStreakOperators, FireDriftsWithTheWind)
{
    const int w = 96, h = 64;
    const opkit::Image src = opkit::Square(w, h, 38, 36, 20, kDark, kBright);
    auto p = fireRecord();
    p->p[3][0] = 0.0f;   // no aura: the flames alone
    p->p[4][0] = 0.5f;
    const double calm = glowCentroid(opkit::RunQuietly(MP_MT_calcPixelFire, *p, src, w, h), src, w, h);
    p->p[4][0] = 1.0f;
    const double right = glowCentroid(opkit::RunQuietly(MP_MT_calcPixelFire, *p, src, w, h), src, w, h);
    p->p[4][0] = 0.0f;
    const double left = glowCentroid(opkit::RunQuietly(MP_MT_calcPixelFire, *p, src, w, h), src, w, h);
    ASSERT_GT(calm, 0.0);
    EXPECT_GT(right, calm + 3.0);
    EXPECT_LT(left, calm - 3.0);
}

TEST_F(LightStreakOperators, FireWithoutAuraUsesTheLayerMerge)
{
    // w + h = 4: no soften radius, so the one merge applies the layer method and opacity.
    const opkit::Image src = opkit::Noise(2, 2, 11u);
    auto p = fireRecord();
    const opkit::Image full = opkit::RunQuietly(MP_MT_calcPixelFire, *p, src, 2, 2);
    p->p[kCombo][1] = 0.0f;   // opacity 0: the source through the float round trip
    const opkit::Image none = opkit::RunQuietly(MP_MT_calcPixelFire, *p, src, 2, 2);
    for (std::size_t i = 0; i < src.size(); ++i) EXPECT_EQ(none[i], opkit::storeOf(src[i])) << i;
    EXPECT_NE(full, none);
}

TEST_F(LightStreakOperators, SameBytesForEveryThreadCountAndInPlace)
{
    const int w = 45, h = 37;
    const opkit::Image src = opkit::Square(w, h, 12, 9, 17, kDark, kBright);
    auto kirlian = kirlianRecord();
    kirlian->p[6][0] = 0.6f;   // curved by the random field
    kirlian->p[5][0] = 0.9f;
    for (std::pair<MP_DriverFn, MP_Params*> c :
         {std::pair<MP_DriverFn, MP_Params*>{MP_MT_calcPixelKirlian, kirlian.get()},
          std::pair<MP_DriverFn, MP_Params*>{MP_MT_calcPixelFire, fireRecord().release()}}) {
        std::unique_ptr<MP_Params> owned(c.first == MP_MT_calcPixelFire ? c.second : nullptr);
        SCOPED_TRACE(c.first == MP_MT_calcPixelKirlian ? "Kirlian" : "fire");
        testing::internal::CaptureStdout();
        const opkit::Image one = opkit::RunChecked(c.first, *c.second, src, w, h);
        for (int threads = 1; threads <= 9; ++threads) {
            MP_FrameSetThreadCount(threads);
            EXPECT_EQ(opkit::RunOutOfPlace(c.first, *c.second, src, w, h), one) << threads << " threads";
            EXPECT_EQ(opkit::RunOutOfPlace(c.first, *c.second, src, w, h), one) << threads << " threads, again";
        }
        MP_FrameSetThreadCount(0);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(one, src);
    }
}

TEST_F(LightStreakOperators, FloatingPointForm)
{
    // Small image, the form forced: Kirlian's streaks that stay put land one pixel right and down of where the
    // fixed-point form puts them.
    const int w = 64, h = 56;   // the square's gradient window stays off row and column 0
    const opkit::Image src = opkit::Square(w, h, 26, 22, 12, kDark, kBright);
    auto p = kirlianRecord();
    p->p[3][0] = 0.0f;
    p->p[4][0] = 0.5f;
    const opkit::Image fixed = opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h);
    MP_LightStreakForceFloat(true);
    const opkit::Image floating = opkit::RunQuietly(MP_MT_calcPixelKirlian, *p, src, w, h);
    MP_LightStreakForceFloat(false);
    ASSERT_NE(fixed, opkit::Image(src.size(), 0));
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            ASSERT_EQ(opkit::PixelAt(floating, w, x + 1, y + 1), opkit::PixelAt(fixed, w, x, y)) << x << "," << y;

    // A strip 32768 pixels wide takes the form by itself, for both operators.
    const int wide = 32768, rows = 4;
    const opkit::Image strip = opkit::VerticalEdge(wide, rows, wide / 2, kDark, kBright);
    for (MP_DriverFn driver : {MP_MT_calcPixelKirlian, MP_MT_calcPixelFire}) {
        auto q = driver == MP_MT_calcPixelKirlian ? kirlianRecord() : fireRecord();
        int rc = -7;
        const opkit::Image out = opkit::RunQuietly(driver, *q, strip, wide, rows, &rc);
        EXPECT_EQ(rc, MP_SUCCESS);
        // Light near the edge, none far from it.
        EXPECT_NE(opkit::PixelAt(out, wide, wide / 2, 1), opkit::PixelAt(strip, wide, wide / 2, 1));
        if (driver == MP_MT_calcPixelKirlian)   // fire's aura reaches across the whole strip
            EXPECT_EQ(opkit::PixelAt(out, wide, 100, 1)[0], opkit::storeOf(kDark[0]));
    }
}

TEST_F(LightStreakOperators, Failures)
{
    const int w = 24, h = 18;
    const opkit::Image src = opkit::Square(w, h, 7, 5, 9, kDark, kBright);
    for (MP_DriverFn driver : {MP_MT_calcPixelKirlian, MP_MT_calcPixelFire}) {
        const bool kirlian = driver == MP_MT_calcPixelKirlian;
        SCOPED_TRACE(kirlian ? "Kirlian" : "fire");
        auto p = kirlian ? kirlianRecord() : fireRecord();
        const opkit::Image start(src.size(), 0x5A5A);
        // Every allocation refused in turn until the run gets through.
        int k = 0, rc = MP_OUTOFMEMORY;
        for (; rc == MP_OUTOFMEMORY && k < 64; ++k) {
            SCOPED_TRACE(testing::Message() << "allocation " << k << " refused");
            MP_ClearBuffer();   // the scratch block is grow-only: make it an allocation of this run
            MP_TestFailAllocations(1, k);
            const opkit::Image out = opkit::RunQuietly(driver, *p, src, w, h, &rc);
            MP_TestFailAllocations(0, 0);
            if (rc != MP_SUCCESS) {
                EXPECT_EQ(rc, MP_OUTOFMEMORY);
                EXPECT_EQ(out, start);
            }
        }
        EXPECT_EQ(rc, MP_SUCCESS);
        EXPECT_GE(k, 5);   // pre-smoothed image, plane, gradient data, glow and at least one more were tried

        // The nested driver fails or is missing: its result, dst untouched.
        for (int nested : {int(MP_OUTOFMEMORY), MP_NODRIVER}) {
            SCOPED_TRACE(nested);
            opkit::SlotStandIn failing(kirlian ? kSmoothKey : kContrastKey, nested);
            if (nested == MP_NODRIVER) MP_RegisterDriver(kirlian ? kSmoothKey : kContrastKey, nullptr);
            int r = 0;
            EXPECT_EQ(opkit::RunQuietly(driver, *p, src, w, h, &r), start);
            EXPECT_EQ(r, nested);
        }

        // An empty image: 0, nothing written.
        opkit::Image in = src, out = start;
        EXPECT_EQ(driver(0, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(w, 0, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, start);
    }
}

// Fire with the real contrast reduction nested: each allocation of the whole run refused in turn (the nested
// run's and its mask blur's among them, and the aura's blur after the flames are merged) fails the run with the
// picture as it was, in and out of place.
TEST_F(LightStreakOperators, FireFailsOnEveryRefusedAllocation)
{
    m_smooth.reset();
    m_contrast.reset();
    MP_AddOperatorFamilyRegistrars();
    MP_RunDriverRegistrars();
    const int w = 40, h = 30;
    const opkit::Image src = opkit::Square(w, h, 12, 9, 14, kDark, kBright);
    auto p = fireRecord();
    ASSERT_GT(int(MP_FireValues(p.get()).s * float(w + h) * 0.2f), 0) << "the record must have an aura";
    testing::internal::CaptureStdout();   // the timing lines of every run; shown only with a failure
    const long refused = opkit::ExpectRefusalsFailOrChangeNothing(MP_MT_calcPixelFire, *p, src, w, h);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::cout << printed;
    EXPECT_GE(refused, 8);
}

TEST_F(LightStreakOperators, RealNestedOperators)
{
    m_smooth.reset();
    m_contrast.reset();
    MP_AddOperatorFamilyRegistrars();
    MP_RunDriverRegistrars();
    ASSERT_NE(MP_GetDriver(kSmoothKey), nullptr);
    ASSERT_NE(MP_GetDriver(kContrastKey), nullptr);
    const int w = 40, h = 30;
    const opkit::Image src = opkit::Square(w, h, 12, 9, 14, kDark, kBright);
    for (MP_DriverFn driver : {MP_MT_calcPixelKirlian, MP_MT_calcPixelFire}) {
        auto p = driver == MP_MT_calcPixelKirlian ? kirlianRecord() : fireRecord();
        testing::internal::CaptureStdout();
        const opkit::Image out = opkit::RunChecked(driver, *p, src, w, h);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(out, src);
    }
}

}   // namespace
