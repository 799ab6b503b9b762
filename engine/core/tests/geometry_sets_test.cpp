#include "geometry_sets.h"

#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kRow = 3;
constexpr int kWidth = 100;
constexpr int kHeight = 80;

using SetFields = std::array<float, 8>;   // mode, rx, ry, hardness, shape, opacity, cx, cy

// The reference set: additive, radii 0.2 and 0.25 (20.08 and 20.06 pixels after the 0.001 widening),
// soft, elliptic, full opacity, centred at pixel (50, 40) of a 100 x 80 image.
constexpr SetFields kReference{1.0f, 0.2f, 0.25f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f};

std::unique_ptr<MP_Params> emptyRecord()
{
    return std::make_unique<MP_Params>();   // value-initialised: every set off
}

void putSet(MP_Params& params, int row, int set, const SetFields& f)
{
    std::memcpy(&params.p[row][8 * set], f.data(), sizeof(float) * f.size());
}

SetFields with(SetFields f, int field, float value)
{
    f[static_cast<std::size_t>(field)] = value;
    return f;
}

float weightAt(const MP_Params& params, int x, int y, int width = kWidth, int height = kHeight)
{
    return MP_calcGeometryMethodOpacity(x, y, width, height, kRow, &params);
}

std::vector<float> weightMap(const MP_Params& params)
{
    std::vector<float> map;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) map.push_back(weightAt(params, x, y));
    return map;
}

class GeometrySets : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_iPanorama = MP_UI_GetPanoramaMode();
        MP_UI_SetPanoramaMode(0);
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetPanoramaMode(m_iPanorama);
    }

    int m_iPanorama = 0;
};

struct WeightCase {
    const char* what;
    std::vector<SetFields> sets;   // placed at set indices 0, 1, ...
    int x, y;
    float want;
    float tolerance;   // 0: exact
};

TEST_F(GeometrySets, WorkedWeights)
{
    const WeightCase cases[] = {
        {"centre", {kReference}, 50, 40, 1.0f, 0.0f},
        // dx = 10/20.08, L = dx^2.000016 = 0.248, (1 - L^(1/1.08))^2 = 0.5256
        {"half the radius to the right", {kReference}, 60, 40, 0.5256f, 0.002f},
        {"outside", {kReference}, 0, 0, 0.0f, 0.0f},
        {"set opacity 0.5 caps the centre", {with(kReference, 5, 0.5f)}, 50, 40, 0.5f, 0.0f},
        {"subtractive only: inside is cut out", {with(kReference, 0, 2.0f)}, 50, 40, 0.0f, 0.0f},
        {"subtractive only: outside is untouched", {with(kReference, 0, 2.0f)}, 0, 0, 1.0f, 0.0f},
        {"subtractive only: 1 minus the falloff", {with(kReference, 0, 2.0f)}, 60, 40, 1.0f - 0.5256f, 0.002f},
        {"two additive sets: the larger, not the sum",
         {with(kReference, 5, 0.3f), with(kReference, 5, 0.6f)}, 50, 40, 0.6f, 0.0f},
        {"additive minus subtractive",
         {kReference, with(with(kReference, 0, 2.0f), 5, 0.5f)}, 50, 40, 0.5f, 0.0f},
        {"an additive set elsewhere: 0 even without a subtractive set",
         {with(with(kReference, 6, 0.1f), 7, 0.1f)}, 50, 40, 0.0f, 0.0f},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto params = emptyRecord();
        for (std::size_t i = 0; i < c.sets.size(); ++i) putSet(*params, kRow, static_cast<int>(i), c.sets[i]);
        ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
        if (c.tolerance == 0.0f)
            EXPECT_EQ(weightAt(*params, c.x, c.y), c.want);
        else
            EXPECT_NEAR(weightAt(*params, c.x, c.y), c.want, c.tolerance);
    }
}

TEST_F(GeometrySets, HardnessOneKeepsNearlyFullWeightInside)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 0, with(kReference, 3, 1.0f));
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_GE(weightAt(*params, 60, 40), 0.99f);
    EXPECT_GE(weightAt(*params, 68, 40), 0.99f);
    EXPECT_EQ(weightAt(*params, 71, 40), 0.0f);   // beyond the 20.08-pixel radius
}

TEST_F(GeometrySets, WeightsBelowTheClippingLevelAreZero)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 0, kReference);
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    // Pixel (70, 40) still lies inside the shape (20 < 20.08 pixels): the closed form gives
    // (1 - 0.996^(2 * 0.926))^2, about 5e-5, which the low clipping turns into exactly 0.
    const double u = 20.0 / 20.08, l = std::pow(u * u, 1.0 / 1.08), unclipped = (1.0 - l) * (1.0 - l);
    ASSERT_GT(unclipped, 0.0);
    ASSERT_LT(unclipped, 0.0025);
    EXPECT_EQ(weightAt(*params, 70, 40), 0.0f);
    for (int x = 0; x < kWidth; ++x) {
        SCOPED_TRACE(x);
        const float w = weightAt(*params, x, 40);
        EXPECT_TRUE(w == 0.0f || (w >= MP_GEOMETRY_LOW_CLIPPING && w <= 1.0f)) << w;
    }
}

TEST_F(GeometrySets, BookkeepingInTheRecord)
{
    auto params = emptyRecord();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    putSet(*params, kRow, 7, kReference);
    putSet(*params, kRow, 2, with(kReference, 0, 2.0f));
    putSet(*params, kRow, 5, kReference);
    putSet(*params, kRow, 9, with(kReference, 0, 3.0f));   // counts, joins no list
    putSet(*params, kRow, 0, with(kReference, 0, 2.0f));
    putSet(*params, kRow, 12, with(kReference, 0, nan));   // NaN is not 0: counts, joins no list
    params->geometry_addidx[2] = 99;                        // stale entries beyond the counts stay
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(params->geometry_needed, 6);
    ASSERT_EQ(params->geometry_addam, 2);
    EXPECT_EQ(params->geometry_addidx[0], 5);
    EXPECT_EQ(params->geometry_addidx[1], 7);
    ASSERT_EQ(params->geometry_subam, 2);
    EXPECT_EQ(params->geometry_subidx[0], 0);
    EXPECT_EQ(params->geometry_subidx[1], 2);
}

TEST_F(GeometrySets, ModeThreeCountsButWeighsNothing)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 4, with(kReference, 0, 3.0f));
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(params->geometry_needed, 1);
    for (float w : weightMap(*params)) ASSERT_EQ(w, 1.0f);
}

TEST_F(GeometrySets, NoActiveSet)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 1, with(kReference, 0, 0.0f));   // fields set, but off
    params->geometry_needed = 9;
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(params->geometry_needed, 0);
    EXPECT_EQ(params->geometry_addam, 0);
    EXPECT_EQ(params->geometry_subam, 0);
}

TEST_F(GeometrySets, ZeroRadiusStillCoversTwoColumnsEachSide)
{
    // 0.001 x 4000 = 4 pixels of radius: columns cx +- 2 lie inside, cx +- 4 on the edge (excluded) and
    // cx +- 6 outside.
    constexpr int width = 4000, height = 20;
    auto params = emptyRecord();
    putSet(*params, kRow, 0, SetFields{1.0f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f});
    ASSERT_EQ(MP_calcGeometrySets(width, height, kRow, params.get()), MP_SUCCESS);
    const struct {
        int x;
        bool weighted;
    } columns[] = {{2000, true}, {2002, true}, {1998, true}, {2004, false}, {1996, false}, {2006, false},
                   {1994, false}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.x);
        const float w = weightAt(*params, c.x, 10, width, height);
        if (c.weighted)
            EXPECT_GT(w, 0.0f);
        else
            EXPECT_EQ(w, 0.0f);
    }
}

TEST_F(GeometrySets, PanoramaWrapsColumnsOnly)
{
    // Centre at x = 98 with a radius of 5.095 pixels: column 1 is 3 pixels away across the right edge.
    auto params = emptyRecord();
    putSet(*params, kRow, 0, SetFields{1.0f, 0.05f, 0.05f, 0.0f, 0.5f, 1.0f, 0.98f, 0.5f});
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(weightAt(*params, 1, 40), 0.0f);
    EXPECT_GT(weightAt(*params, 98, 40), 0.99f);

    MP_UI_SetPanoramaMode(1);
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    const float wrapped = weightAt(*params, 1, 40);
    EXPECT_GT(wrapped, 0.0f);
    EXPECT_EQ(wrapped, weightAt(*params, 95, 40));   // the same 3 pixels on the near side
    EXPECT_EQ(weightAt(*params, 10, 40), 0.0f);

    // Rows do not wrap: a set centred near the bottom leaves the top rows alone.
    putSet(*params, kRow, 0, SetFields{1.0f, 0.05f, 0.05f, 0.0f, 0.5f, 1.0f, 0.5f, 0.98f});
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_GT(weightAt(*params, 50, 78), 0.0f);
    EXPECT_EQ(weightAt(*params, 50, 1), 0.0f);
}

TEST_F(GeometrySets, PreparingTwiceGivesTheSameWeightsAndKeepsTheRow)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 0, kReference);
    putSet(*params, kRow, 3, SetFields{2.0f, 0.1f, 0.3f, 0.4f, 0.2f, 0.7f, 0.45f, 0.4f});
    std::array<float, MP_MAX_PARAMETERSETS> storedRow;
    std::memcpy(storedRow.data(), params->p[kRow], sizeof(storedRow));

    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(std::memcmp(storedRow.data(), params->p[kRow], sizeof(storedRow)), 0);
    const std::vector<float> once = weightMap(*params);
    EXPECT_NEAR(once[40 * kWidth + 60], 0.5256f, 0.002f);   // the reference set is really there

    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(std::memcmp(storedRow.data(), params->p[kRow], sizeof(storedRow)), 0);
    EXPECT_EQ(weightMap(*params), once);
}

TEST_F(GeometrySets, FalloffTableRebuiltOnlyWhenHardnessShapeOrOpacityChange)
{
    auto params = emptyRecord();
    const SetFields a = with(kReference, 3, 0.1234f), b = with(kReference, 3, 0.5678f);
    putSet(*params, kRow, 0, a);
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    const long start = MP_TestGeometryFalloffBuilds();

    struct Step {
        const char* what;
        SetFields set;
        long builds;   // further builds this step
    };
    const Step steps[] = {
        {"hardness changed", b, 1},
        {"unchanged", b, 0},
        {"only the radii and centre moved", with(with(with(b, 1, 0.4f), 2, 0.1f), 6, 0.3f), 0},
        {"shape changed", with(b, 4, 0.9f), 1},
        {"opacity changed", with(with(b, 4, 0.9f), 5, 0.25f), 1},
        {"back to the first", a, 1},
    };
    long expected = start;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        putSet(*params, kRow, 0, s.set);
        ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
        expected += s.builds;
        EXPECT_EQ(MP_TestGeometryFalloffBuilds(), expected);
    }
}

TEST_F(GeometrySets, FreeKeepsTheFalloffTablesAndAnswersZeroUntilPrepared)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 0, kReference);
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    const float before = weightAt(*params, 60, 40);

    MP_freeGeometryBuffers();
    EXPECT_EQ(weightAt(*params, 50, 40), 0.0f);   // no table to read: no weight rather than a stale one

    const long builds = MP_TestGeometryFalloffBuilds();
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(MP_TestGeometryFalloffBuilds(), builds);
    EXPECT_EQ(weightAt(*params, 60, 40), before);
    EXPECT_EQ(weightAt(*params, 50, 40), 1.0f);
}

TEST_F(GeometrySets, FailedAllocationAnswersZeroEverywhere)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 0, with(kReference, 0, 2.0f));   // only subtractive: weight 1 outside when ready
    putSet(*params, kRow, 1, with(kReference, 0, 3.0f));

    // Count the allocations a preparation from empty buffers makes, then fail each one in turn.
    MP_freeGeometryBuffers();
    MP_TestResetAllocationCount();
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    const long allocations = MP_TestAllocationCount();
    ASSERT_GT(allocations, 0);

    for (long k = 0; k < allocations; ++k) {
        SCOPED_TRACE(k);
        MP_freeGeometryBuffers();
        params->geometry_needed = 0;
        MP_TestFailAllocations(1, static_cast<int>(k));
        EXPECT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(params->geometry_needed, 2);   // the driver still takes its weighted path ...
        EXPECT_EQ(weightAt(*params, 0, 0), 0.0f);   // ... where no pixel changes
        EXPECT_EQ(weightAt(*params, 99, 79), 0.0f);
    }

    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(weightAt(*params, 0, 0), 1.0f);
    EXPECT_EQ(weightAt(*params, 50, 40), 0.0f);
}

TEST_F(GeometrySets, GrowingToALargerImage)
{
    // A small preparation first, then a larger one: the tables must grow, not be read past their end.
    auto params = emptyRecord();
    putSet(*params, kRow, 0, kReference);
    ASSERT_EQ(MP_calcGeometrySets(10, 8, kRow, params.get()), MP_SUCCESS);
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(weightAt(*params, 50, 40), 1.0f);
    EXPECT_NEAR(weightAt(*params, 50, 50), 0.5256f, 0.01f);   // 10 of 20.06 pixels down: nearly as across
    EXPECT_EQ(weightAt(*params, 99, 79), 0.0f);
}

// Closed form of one set in double precision, without tables: the shape, falloff and combination the
// tables stand for. The tables quantise L to 1/16384 and truncate the fixed-point weights; the low
// clipping moves values below 0.0025 to 0. Hence the tolerance.
double closedForm(const SetFields& f, int x, int y, int width, int height)
{
    const double rx = (0.001 + 0.999 * f[1]) * width, ry = (0.001 + 0.999 * f[2]) * height;
    const double h = 0.001 + (1.0 - f[3]) * 1.999;
    const double l = 0.001 + 0.999 * f[4];
    const double e = l < 0.5 ? 2.0 * l + 1.0 : (l - 0.5) * 8.0 * (l - 0.5) * 8.0 + 2.0;
    const double dx = std::pow(std::fabs(x - f[6] * width) / rx, e);
    const double dy = std::pow(std::fabs(y - f[7] * height) / ry, e);
    if (dx >= 1.0 || dy >= 1.0 || dx + dy >= 1.0) return -1.0;   // not covered
    return std::pow(1.0 - std::pow(dx + dy, 1.0 / (0.08 * e + 0.92)), h) * f[5];
}

TEST_F(GeometrySets, TablesAgreeWithTheClosedFormEverywhere)
{
    // An additive ellipse and a subtractive, half-hard, diamond-like set overlapping it.
    const SetFields add{1.0f, 0.3f, 0.35f, 0.0f, 0.5f, 0.9f, 0.4f, 0.45f};
    const SetFields sub{2.0f, 0.15f, 0.2f, 0.5f, 0.2f, 0.6f, 0.55f, 0.5f};
    auto params = emptyRecord();
    putSet(*params, kRow, 4, add);
    putSet(*params, kRow, 6, sub);
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    int covered = 0, cut = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double a = closedForm(add, x, y, kWidth, kHeight), s = closedForm(sub, x, y, kWidth, kHeight);
            double want = a < 0.0 ? 0.0 : a;
            if (s >= 0.0) want -= s;
            want = want < 0.0025 ? 0.0 : (want > 1.0 ? 1.0 : want);
            covered += a > 0.0;
            cut += a > 0.0 && s > 0.0;
            ASSERT_NEAR(weightAt(*params, x, y), want, 0.003) << x << ", " << y;
        }
    }
    EXPECT_GT(covered, 1000);   // the fixture really exercises both sets
    EXPECT_GT(cut, 100);
}

TEST_F(GeometrySets, AbortedPreparationIsNotMistakenForAFinishedOne)
{
    auto params = emptyRecord();
    const SetFields set = with(kReference, 3, 0.777f);   // a falloff no other test builds
    putSet(*params, kRow, 0, set);
    const int abortBefore = MP_UI_GetAbort();
    MP_UI_SetAbort(1);   // no pass starts
    EXPECT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    MP_UI_SetAbort(abortBefore);
    EXPECT_EQ(weightAt(*params, 50, 40), 0.0f);

    // The next run must build the falloff table the aborted one never filled.
    const long builds = MP_TestGeometryFalloffBuilds();
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    EXPECT_EQ(MP_TestGeometryFalloffBuilds(), builds + 1);
    EXPECT_NEAR(weightAt(*params, 60, 40), closedForm(set, 60, 40, kWidth, kHeight), 0.003);
    EXPECT_EQ(weightAt(*params, 50, 40), 1.0f);
}

TEST(GeometryBlend, MixesWithoutClamping)
{
    const MP_Color3f base{0.2f, 0.6f, 1.0f}, effect{1.0f, 0.0f, 0.5f};
    const MP_Color3f quarter = MP_calcGeometryMethodBlend(base, effect, 0.25f);
    EXPECT_NEAR(quarter.r, 0.4f, 1e-6f);
    EXPECT_NEAR(quarter.g, 0.45f, 1e-6f);
    EXPECT_NEAR(quarter.b, 0.875f, 1e-6f);
    const MP_Color3f beyond = MP_calcGeometryMethodBlend(base, effect, 2.0f);
    EXPECT_NEAR(beyond.r, 1.8f, 1e-6f);
    EXPECT_NEAR(beyond.g, -0.6f, 1e-6f);
}

// The per-pixel sequence, on a pixel outside, at the centre and halfway out of the reference set.
TEST_F(GeometrySets, BlendPixelFollowsTheSequence)
{
    auto params = emptyRecord();
    putSet(*params, kRow, 0, kReference);
    params->p[kRow - 1][0] = 0.0f;     // normal method
    params->p[kRow - 1][1] = 100.0f;   // full opacity
    ASSERT_EQ(MP_calcGeometrySets(kWidth, kHeight, kRow, params.get()), MP_SUCCESS);
    const MP_LayerBlend blend = MP_getLayerBlend(*params, kRow - 1);
    ASSERT_TRUE(MP_needsBlendedPath(blend));

    auto invert = [](MP_Color3f c) { return MP_Color3f{1.0f - c.r, 1.0f - c.g, 1.0f - c.b}; };
    const std::array<unsigned short, 3> in{1000, 30001, 65535};
    const double q = 65537.0 / 4294967296.0;

    struct Case {
        const char* what;
        int x, y;
    };
    for (const Case& c : {Case{"outside", 0, 0}, Case{"centre", 50, 40}, Case{"halfway", 60, 40}}) {
        SCOPED_TRACE(c.what);
        std::array<unsigned short, 3> px = in;   // in place, as drivers often run
        int effectCalls = 0;
        MP_blendPixel(px.data(), px.data(), c.x, c.y, kWidth, kHeight, kRow, blend, params.get(),
                      [&](MP_Color3f b) { ++effectCalls; return invert(b); });
        const double a = weightAt(*params, c.x, c.y);
        EXPECT_EQ(effectCalls, a > 0.0 ? 1 : 0);   // nothing is computed where the weight is 0
        for (int ch = 0; ch < 3; ++ch) {
            const double b = static_cast<float>(in[ch] * q);
            const double mixed = a * (1.0 - b) + (1.0 - a) * b;
            // Outside: the source back through the float round trip (v or v - 1); else the mix, to one
            // level (the float steps against this double arithmetic).
            EXPECT_NEAR(px[ch], std::trunc(mixed * 65535.0), 1.0) << ch;
            if (a == 0.0) {
                EXPECT_TRUE(px[ch] == in[ch] || px[ch] == in[ch] - 1) << ch;
            }
        }
    }
}

TEST(GeometryBlendPixel, NotANumberIsStoredAsZero)
{
    auto params = emptyRecord();
    const MP_LayerBlend blend{0, 1.0f, 0};
    std::array<unsigned short, 3> px{1000, 2000, 3000};
    MP_blendPixel(px.data(), px.data(), 0, 0, 1, 1, kRow, blend, params.get(), [](MP_Color3f) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return MP_Color3f{nan, 0.5f, nan};
    });
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 32767);   // trunc(0.5 * 65535)
    EXPECT_EQ(px[2], 0);
}

}   // namespace
