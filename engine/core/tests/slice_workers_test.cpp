/*
 * Checks the engine's six-knot cubic spline in three forms against each other and against fixed
 * values: direct evaluation, a 65536-entry table, and the per-segment coefficient record the
 * kernels read. It then runs the shared slice workers through a fixture that fills an
 * MP_SharedWorkerContext and a TaskFuncParams block the way an operator driver does, either across
 * row bands or on one hand-set band. Last, it checks the nearest-texel fetches for clamping, 8-bit
 * scaling and seamless wrapping. The worker tests write the global MP_CurveTable and the variant
 * option word directly before each run, so their results depend on that order.
 */
#include "slice_workers.h"

#include "engine_test_support.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The record is value-initialised and then assigned MP_Params{}, so every field, coefficient
// arrays included, starts at zero.
std::unique_ptr<MP_Params> zeroRecord()
{
    auto p = std::make_unique<MP_Params>();
    *p = MP_Params{};
    return p;
}

// ---- Splines ------------------------------------------------------------------------------------------

struct Curve {
    float x[6];
    float y[6];
};

// Six evenly spaced points on y = x.
const Curve kDiagonal = {{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}};
// A narrow rise from 0 to 0.8 between x = 0.3 and 0.35 forces the cubic out of 0..1 nearby, for
// example -0.9045 at 0.15 and 1.2130 at 0.4.
const Curve kOvershoot = {{0.0f, 0.3f, 0.35f, 0.6f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.8f, 0.2f, 0.0f, 0.0f}};

// The curve is passed as six x values and then six y values; a nonzero clampResult limits the
// result to 0..1.
float spline(const Curve& c, float x, int clampResult)
{
    return MP_cubicSpline(x, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2], c.y[3], c.y[4],
                          c.y[5], clampResult);
}

// Untouched entries keep -5, which no clamped spline value can take, so a missed entry shows.
std::vector<float> splineTable(const Curve& c)
{
    std::vector<float> t(65536, -5.0f);
    MP_calcSplineTable(0, 65536, t.data(), c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2],
                       c.y[3], c.y[4], c.y[5]);
    return t;
}

// Writes the seven-entry a, b, c, d and xp arrays of the record, indices 0 to 6.
void coefficients(const Curve& c, MP_Params* p)
{
    MP_calcSplineCoefficients(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2], c.y[3], c.y[4],
                              c.y[5], p);
}

// How the kernels evaluate the record's coefficients: segment 1, or the last i of 2..6 with x >= xp[i];
// the cubic from that knot, clamped to 0..1. Written here independently of the engine's evaluator.
float evaluateLikeTheKernels(const MP_Params& p, float x)
{
    // Starting at 1 means any x below xp[2], even below the first knot, uses the first cubic.
    int seg = 1;
    for (int i = 2; i <= 6; ++i)
        if (x >= p.xp[i]) seg = i;
    const float t = x - p.xp[seg];
    // Horner form of a + b t + c t^2 + d t^3 about the segment's own knot.
    const float v = ((p.d[seg] * t + p.c[seg]) * t + p.b[seg]) * t + p.a[seg];
    return std::fmin(std::fmax(v, 0.0f), 1.0f);
}

TEST(Spline, DiagonalIsNotQuiteTheIdentity)
{
    // The end knots sit at -0.01 and 1.01, so the curve bends slightly at both ends.
    const std::vector<float> t = splineTable(kDiagonal);
    EXPECT_NEAR(t[0], 0.009391, 2e-6);
    EXPECT_NEAR(t[16384], 0.249372, 2e-6);
    EXPECT_NEAR(t[32768], 0.500008, 2e-6);
    EXPECT_NEAR(t[49152], 0.750643, 2e-6);
    EXPECT_NEAR(t[65535], 0.990609, 2e-6);
}

TEST(Spline, CoefficientsOfTheDiagonal)
{
    auto p = zeroRecord();
    for (int i = 0; i < 7; ++i) p->a[i] = p->b[i] = p->c[i] = p->d[i] = p->xp[i] = 9.0f;   // stale values
    coefficients(kDiagonal, p.get());
    // Index 0 is a zero segment at -0.02, indices 1 to 5 start at the knots, and index 6 at 1.01
    // holds the constant y6.
    EXPECT_FLOAT_EQ(p->xp[0], -0.02f);
    EXPECT_EQ(p->a[0], 0.0f);
    EXPECT_EQ(p->b[0], 0.0f);
    EXPECT_EQ(p->c[0], 0.0f);
    EXPECT_EQ(p->d[0], 0.0f);
    EXPECT_FLOAT_EQ(p->xp[1], -0.01f);
    EXPECT_FLOAT_EQ(p->xp[2], 0.2f);
    EXPECT_FLOAT_EQ(p->xp[3], 0.4f);
    EXPECT_FLOAT_EQ(p->xp[4], 0.6f);
    EXPECT_FLOAT_EQ(p->xp[5], 0.8f);
    EXPECT_FLOAT_EQ(p->xp[6], 1.01f);
    EXPECT_EQ(p->a[6], 1.0f);
    EXPECT_EQ(p->b[6], 0.0f);
    EXPECT_EQ(p->c[6], 0.0f);
    EXPECT_EQ(p->d[6], 0.0f);
    EXPECT_EQ(p->a[1], 0.0f);
    // With c[1] zero, the first segment is a + b t + d t^3 from the knot at -0.01.
    EXPECT_NEAR(p->b[1], 0.93911, 1e-5);
    EXPECT_NEAR(p->d[1], 0.30101, 1e-5);
    EXPECT_EQ(p->c[1], 0.0f);   // natural end
}

TEST(Spline, KernelEvaluationOfTheCoefficientsMatchesTheTable)
{
    for (const Curve* c : {&kDiagonal, &kOvershoot}) {
        auto p = zeroRecord();
        coefficients(*c, p.get());
        const std::vector<float> t = splineTable(*c);
        for (int i = 0; i < 65536; i += 257) {
            // 65537 / 2^32 is 1 / 65535 to float precision, because 65535 * 65537 = 2^32 - 1.
            // Entry i therefore holds x = i / 65535, and the step of 257 reaches i = 65535, since
            // 65535 = 255 * 257.
            const float x = static_cast<float>(i) * (65537.0f / 4294967296.0f);
            ASSERT_NEAR(evaluateLikeTheKernels(*p, x), t[i], 1e-6) << "entry " << i;
        }
    }
}

TEST(Spline, OvershootIsClampedOnlyOnRequest)
{
    // Without clamping the overshoot on both sides of the peak comes back as computed.
    EXPECT_NEAR(spline(kOvershoot, 0.15f, 0), -0.9045f, 1e-4);
    EXPECT_NEAR(spline(kOvershoot, 0.4f, 0), 1.2130f, 1e-4);
    EXPECT_EQ(spline(kOvershoot, 0.15f, 1), 0.0f);
    EXPECT_EQ(spline(kOvershoot, 0.4f, 1), 1.0f);
    const std::vector<float> t = splineTable(kOvershoot);
    // The table clamps on its own, with no clampResult argument; entry i stands for x = i / 65535.
    EXPECT_EQ(t[static_cast<int>(0.15 * 65535)], 0.0f);
    EXPECT_EQ(t[static_cast<int>(0.4 * 65535)], 1.0f);
    for (float v : t) ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
}

TEST(Spline, KnotsAndSegmentsAtTheEnds)
{
    // At an inner knot the spline passes through its point; beyond 1.01 it is y6; below -0.01 the first
    // segment extends.
    EXPECT_NEAR(spline(kOvershoot, 0.35f, 0), 0.8f, 1e-6);
    EXPECT_NEAR(spline(kOvershoot, 0.6f, 0), 0.2f, 1e-6);
    // 1.5 lies past the last knot, where only a[6] = y6 = 1 applies.
    EXPECT_EQ(spline(kDiagonal, 1.5f, 0), 1.0f);
    EXPECT_NEAR(spline(kDiagonal, -0.01f, 0), 0.0f, 1e-7);
    // Below the first knot the first cubic keeps falling instead of holding y0.
    EXPECT_LT(spline(kDiagonal, -0.05f, 0), 0.0f);
}

TEST(Spline, EqualValuesGiveTheConstantEverywhere)
{
    // The constants include both clamp bounds, so a constant of 0 or 1 is still checked where
    // clamping could hide an error.
    for (float y : {0.0f, 0.37f, 1.0f}) {
        SCOPED_TRACE(y);
        const Curve flat = {{0.0f, 0.1f, 0.45f, 0.5f, 0.9f, 1.0f}, {y, y, y, y, y, y}};
        // Exact equality holds because a flat curve needs b = c = d = 0, leaving nothing to round.
        for (float x : {-0.5f, 0.0f, 0.3f, 0.47f, 0.99f, 1.2f}) EXPECT_EQ(spline(flat, x, 0), y) << x;
        const std::vector<float> t = splineTable(flat);
        for (int i = 0; i < 65536; i += 97) ASSERT_EQ(t[i], y) << i;
        auto p = zeroRecord();
        coefficients(flat, p.get());
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(p->a[i], y) << i;
            EXPECT_EQ(p->b[i], 0.0f) << i;
            EXPECT_EQ(p->c[i], 0.0f) << i;
            EXPECT_EQ(p->d[i], 0.0f) << i;
        }
        for (int i = 0; i < 65536; i += 257)
            ASSERT_EQ(evaluateLikeTheKernels(*p, static_cast<float>(i) / 65535.0f), y);
    }
}

TEST(Spline, CoincidentOrUnorderedKnotsStayFinite)
{
    // Knots come from preset files; a zero or negative interval must not turn the curve into NaN.
    const Curve cases[] = {
        {{0.0f, 0.5f, 0.5f, 0.6f, 0.8f, 1.0f}, {0.0f, 0.3f, 0.5f, 0.6f, 0.8f, 1.0f}},
        {{0.0f, 0.4f, 0.2f, 0.6f, 0.8f, 1.0f}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
        {{0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f}, {0.1f, 0.2f, 0.9f, 0.3f, 0.7f, 1.0f}},
        {{0.0f, -0.01f, 0.3f, 0.6f, 1.01f, 1.0f}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
    };
    // The cases are a repeated knot, a reversed pair, four equal knots, and knots beyond the end
    // knots at -0.01 and 1.01.
    for (const Curve& c : cases) {
        SCOPED_TRACE(c.x[1]);
        for (float x : {0.0f, 0.25f, 0.5f, 0.55f, 0.75f, 1.0f}) EXPECT_TRUE(std::isfinite(spline(c, x, 0))) << x;
        const std::vector<float> t = splineTable(c);
        for (int i = 0; i < 65536; i += 61) ASSERT_TRUE(std::isfinite(t[i])) << i;
        auto p = zeroRecord();
        coefficients(c, p.get());
        // Index 0 is included, so even the unused zero segment must stay finite.
        for (int i = 0; i <= 6; ++i)
            EXPECT_TRUE(std::isfinite(p->a[i]) && std::isfinite(p->b[i]) && std::isfinite(p->c[i])
                        && std::isfinite(p->d[i]))
                << i;
    }
}

TEST(Spline, TableWritesOnlyItsRange)
{
    std::vector<float> t(65536, -5.0f);
    const Curve& c = kDiagonal;
    // The range is half-open: entries 1000 to 1999 are written, and 2000 is not.
    MP_calcSplineTable(1000, 2000, t.data(), c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2],
                       c.y[3], c.y[4], c.y[5]);
    EXPECT_EQ(t[999], -5.0f);
    EXPECT_EQ(t[2000], -5.0f);
    EXPECT_NE(t[1000], -5.0f);
    EXPECT_NE(t[1999], -5.0f);
}

// ---- Shared slice workers ---------------------------------------------------------------------------

// What an operator driver does: fill its context and block, run the worker over row bands.
struct WorkerFixture {
    int width;
    int height;
    // Interleaved RGB with three values per pixel, while mask and values hold one value per pixel.
    std::vector<unsigned short> source;
    std::vector<unsigned short> mask;
    std::vector<unsigned short> values;
    // Empty unless a test resizes it; block then passes a null secondImage.
    std::vector<unsigned short> second;
    std::unique_ptr<MP_Params> params = zeroRecord();
    // Tests set fields that block does not touch, such as blendStrength and geometryRow, directly
    // on this context before running.
    MP_SharedWorkerContext context{};

    WorkerFixture(int w, int h)
        : width(w), height(h), source(std::size_t(w) * h * 3), mask(std::size_t(w) * h), values(std::size_t(w) * h)
    {
    }

    // The pointers are refreshed on every call, so a second image sized after construction is
    // picked up. start and end stay zero, and a test that calls a worker directly sets them
    // itself.
    TaskFuncParams block()
    {
        context.width = width;
        context.height = height;
        context.sourcePixels = source.data();
        // Both image pointers name source, so the curve blend's in-place writes are read back from
        // f.source.
        context.imagePixels = source.data();
        context.maskBuffer = mask.data();
        context.valueBuffer = values.data();
        context.secondImage = second.empty() ? nullptr : second.data();
        TaskFuncParams t{};
        t.params = params.get();
        t.context = &context;
        return t;
    }

    void runBands(MP_SliceWorker worker, int threads = 3)
    {
        // Progress reporting is off; the heights used, 13, 7, 40 and 80, split unevenly over three
        // threads.
        MP_MT_RunRowPasses(worker, block(), height, MP_ProgressCadence::None, threads);
    }

    // Writes the same colour into every pixel of source.
    void fill(std::array<unsigned short, 3> rgb)
    {
        for (std::size_t i = 0; i < source.size(); i += 3) {
            source[i] = rgb[0];
            source[i + 1] = rgb[1];
            source[i + 2] = rgb[2];
        }
    }
};

// Restores the variant option word a test changes.
struct VariantOptionsGuard {
    // Saved on construction and restored by the destructor, which also runs when an ASSERT leaves
    // the test early.
    int saved = MP_UI_GetVariantOptions();
    ~VariantOptionsGuard() { MP_UI_SetVariantOptions(saved); }
};

TEST(LuminanceBlendSlice, IntegerWeightsAndColourMap)
{
    EnsureEngineInitialised();
    VariantOptionsGuard guard;
    struct Case {
        const char* what;
        std::array<unsigned short, 3> pixel;
        std::array<float, 3> weights;
        bool withMap;
        int variant;
        std::array<unsigned short, 3> mapPixel;
        unsigned short expected;
    };
    // The weights are scaled by 16384 and truncated: 0.3333 gives 5460 and 0.3334 gives 5462.
    // White then yields 65535 * 16382 >> 14 = 65527. In colour-map mode each channel is multiplied
    // by the map and the sum is shifted by 15: 65535 * 32767 >> 15 = 65533.
    const Case cases[] = {
        {"white, default weights 5460/5462/5460", {65535, 65535, 65535}, {0.3333f, 0.3334f, 0.3333f}, false, 0, {},
         65527},
        {"black", {0, 0, 0}, {0.3333f, 0.3334f, 0.3333f}, false, 0, {}, 0},
        {"red only: 65535 * 5460 >> 14", {65535, 0, 0}, {0.3333f, 0.3334f, 0.3333f}, false, 0, {}, 21839},
        {"second image, variant word 0: weights", {65535, 65535, 65535}, {0.3333f, 0.3334f, 0.3333f}, true, 0,
         {32767, 0, 0}, 65527},
        {"second image, variant word 1: colour map", {65535, 0, 0}, {0.3333f, 0.3334f, 0.3333f}, true, 1,
         {32767, 0, 0}, 65533},
        {"colour map green and blue", {0, 40000, 20000}, {0.3333f, 0.3334f, 0.3333f}, true, 1, {0, 16384, 32768},
         40000},   // (40000 * 16384 + 20000 * 32768) >> 15 = 20000 + 20000
        // Weights that do not sum to 1 are stored unchanged by the settings: no 16-bit wrap-around.
        {"weights (1, -1, 0) clamp at 0", {0, 65535, 0}, {1.0f, -1.0f, 0.0f}, false, 0, {}, 0},
        {"weights (1, 1, 1) clamp at 65535", {65535, 65535, 65535}, {1.0f, 1.0f, 1.0f}, false, 0, {}, 65535},
        {"colour map above 1 clamps", {65535, 65535, 65535}, {0.3333f, 0.3334f, 0.3333f}, true, 1,
         {65535, 65535, 65535}, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkerFixture f(9, 13);
        f.fill(c.pixel);
        if (c.withMap) {
            f.second.resize(f.source.size());
            for (std::size_t i = 0; i < f.second.size(); i += 3)
                for (int k = 0; k < 3; ++k) f.second[i + k] = c.mapPixel[k];
        }
        // Word 0 keeps the weights even when a second image is present; word 1 switches to the
        // colour map.
        MP_UI_SetVariantOptions(c.variant);
        f.params->lumr = c.weights[0];
        f.params->lumg = c.weights[1];
        f.params->lumb = c.weights[2];
        // No expected value equals 12345, so every pixel the worker skips fails the check.
        std::fill(f.mask.begin(), f.mask.end(), 12345);
        f.runBands(MP_MT_LuminanceBlendSlice);
        for (std::size_t i = 0; i < f.mask.size(); ++i) ASSERT_EQ(f.mask[i], c.expected) << "pixel " << i;
    }
}

TEST(CurveMaskedSlice, StrengthZeroKeepsEveryChannelUpToTheRoundTrip)
{
    EnsureEngineInitialised();
    WorkerFixture f(64, 40);
    // Multiplying by 2731 modulo 65536 spreads the test values over the whole 16-bit range.
    for (std::size_t i = 0; i < f.source.size(); ++i) f.source[i] = static_cast<unsigned short>((i * 2731) % 65536);
    const std::vector<unsigned short> before = f.source;
    std::fill(std::begin(MP_CurveTable), std::end(MP_CurveTable), 1.0f);
    std::fill(f.values.begin(), f.values.end(), 40000);
    f.context.blendStrength = 0;
    f.runBands(MP_MT_CurveMaskedSlice);
    int lowered = 0;
    for (std::size_t i = 0; i < f.source.size(); ++i) {
        // A value may come back one below its original; lowered counts the pixels where it did.
        ASSERT_TRUE(f.source[i] == before[i] || f.source[i] == before[i] - 1) << i;
        lowered += f.source[i] != before[i];
    }
    EXPECT_GT(lowered, 0);   // the truncating round trip does lower some values
}

TEST(CurveMaskedSlice, FullStrengthTakesTheCurveValue)
{
    EnsureEngineInitialised();
    struct Case { const char* what; int strength; float curve; unsigned short value, channel, expected; };
    const Case cases[] = {
        // K = 16383, g = 40000 * 16383 >> 14 = 39997, then the float round trip lowers it by one
        {"curve 1, value 40000", 16384, 1.0f, 40000, 12345, 39996},
        // K = trunc(0.5 * 16383) = 8191, g = 40000 * 8191 >> 14 = 19997, lowered to 19996
        {"curve 0.5", 16384, 0.5f, 40000, 12345, 19996},
        // ch' = (8192 * 10000 + 8192 * 39997) >> 14 = 24998, lowered to 24997
        {"half strength", 8192, 1.0f, 40000, 10000, 24997},
        {"curve 0: black", 16384, 0.0f, 40000, 12345, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkerFixture f(11, 7);
        f.fill({c.channel, c.channel, c.channel});
        // All entries are zero except those indexed by this image's mask values, 1000 to 1076. A
        // worker that read MP_CurveTable at any other index would blend towards black.
        std::fill(std::begin(MP_CurveTable), std::end(MP_CurveTable), 0.0f);
        for (std::size_t i = 0; i < f.mask.size(); ++i) f.mask[i] = static_cast<unsigned short>(1000 + i);
        for (std::size_t i = 0; i < f.mask.size(); ++i) MP_CurveTable[f.mask[i]] = c.curve;
        std::fill(f.values.begin(), f.values.end(), c.value);
        f.context.blendStrength = c.strength;
        f.runBands(MP_MT_CurveMaskedSlice);
        for (std::size_t i = 0; i < f.source.size(); ++i) ASSERT_EQ(f.source[i], c.expected) << i;
    }
}

TEST(CurveMaskedSlice, GeometryWeightConfinesTheBlend)
{
    EnsureEngineInitialised();
    WorkerFixture f(100, 80);
    f.fill({12345, 12345, 12345});
    std::fill(std::begin(MP_CurveTable), std::end(MP_CurveTable), 1.0f);
    std::fill(f.values.begin(), f.values.end(), 40000);
    const int row = 3;
    // One additive ellipse in the middle: weight 1 at the centre, 0 in the corners.
    const float set[8] = {1.0f, 0.2f, 0.25f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    // Row 3 of the record's p array holds the ellipse. MP_calcGeometrySets returns 0 on success
    // and sets geometry_needed; geometryRow then tells the worker which row to use.
    std::copy(std::begin(set), std::end(set), f.params->p[row]);
    ASSERT_EQ(MP_calcGeometrySets(100, 80, row, f.params.get()), 0);
    ASSERT_NE(f.params->geometry_needed, 0);
    f.context.geometryRow = row;
    f.context.blendStrength = 16384;
    f.runBands(MP_MT_CurveMaskedSlice);
    auto at = [&](int x, int y) { return f.source[(std::size_t(y) * 100 + x) * 3]; };
    // Full weight at the centre gives the same 39996 as the curve 1, value 40000 case.
    EXPECT_EQ(at(50, 40), 39996);
    EXPECT_EQ(at(0, 0), 12345);     // weight 0: only the round trip (12345 comes back unchanged)
    EXPECT_EQ(at(99, 79), 12345);
    EXPECT_GT(at(60, 40), 12345);   // partly covered: between the two
    EXPECT_LT(at(60, 40), 39996);
}

TEST(SharedWorkers, WriteOnlyTheRowsOfTheirBand)
{
    EnsureEngineInitialised();
    WorkerFixture f(5, 8);
    f.fill({30000, 30000, 30000});
    f.params->lumr = f.params->lumg = f.params->lumb = 0.3333f;
    std::fill(f.mask.begin(), f.mask.end(), 7);
    TaskFuncParams t = f.block();
    // Rows 2, 3 and 4 form the band; end is exclusive.
    t.start = 2;
    t.end = 5;
    MP_MT_LuminanceBlendSlice(t);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = y >= 2 && y < 5;
            EXPECT_EQ(f.mask[y * 5 + x] == 7, !inside) << x << "," << y;
        }

    // The curve blend, in place on the image: rows outside the band keep their exact values.
    std::fill(std::begin(MP_CurveTable), std::end(MP_CurveTable), 1.0f);
    std::fill(f.values.begin(), f.values.end(), 50000);
    // Every entry of the curve table is 1, so mask index 0 reads 1 like any other.
    std::fill(f.mask.begin(), f.mask.end(), 0);
    f.context.blendStrength = 16384;
    t = f.block();
    t.start = 3;
    t.end = 6;
    MP_MT_CurveMaskedSlice(t);
    for (int y = 0; y < 8; ++y) {
        const bool inside = y >= 3 && y < 6;
        // Each row holds 15 values, five pixels of three channels; rows inside the band move from
        // 30000 towards 50000.
        for (int i = 0; i < 15; ++i) EXPECT_EQ(f.source[y * 15 + i] == 30000, !inside) << "row " << y;
    }
}

// ---- Nearest-texel fetches ----------------------------------------------------------------------------

// Red 1000 i + 100 j, green i, blue j: every texel tells where it was read.
std::vector<unsigned short> coordinateTexture(int w, int h)
{
    // For the sizes used, up to 10 by 10, red stays within 9900, so it identifies a texel
    // uniquely.
    std::vector<unsigned short> t(std::size_t(w) * h * 3);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            unsigned short* p = &t[(std::size_t(j) * w + i) * 3];
            p[0] = static_cast<unsigned short>(1000 * i + 100 * j);
            p[1] = static_cast<unsigned short>(i);
            p[2] = static_cast<unsigned short>(j);
        }
    return t;
}

TEST(TextureFetch, ClipReadsTheNearestClampedTexel)
{
    const int w = 10, h = 6;
    const std::vector<unsigned short> tex = coordinateTexture(w, h);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float x, y; int i, j; };
    // 3.99 reads column 3 and 4.5 row 4, so coordinates are truncated, not rounded, and then
    // clamped to 0..w-1 and 0..h-1. A NaN x reads column 0.
    const Case cases[] = {
        {-3.7f, 2.9f, 0, 2},
        {w + 5.0f, 0.0f, w - 1, 0},
        {3.99f, 4.5f, 3, 4},
        {-0.5f, -0.5f, 0, 0},
        {9.0f, 5.0f, 9, 5},
        {1e30f, -1e30f, w - 1, 0},
        {nan, 2.0f, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int r = -1, g = -1, b = -1;
        MP_tex2D16intClip(c.x, c.y, w, h, tex.data(), &r, &g, &b);
        EXPECT_EQ(g, c.i);
        EXPECT_EQ(b, c.j);
        EXPECT_EQ(r, 1000 * c.i + 100 * c.j);
    }
}

TEST(TextureFetch, EightBitClipScalesTo16Bit)
{
    const unsigned char tex[2 * 2 * 3] = {255, 0, 1, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    int r = 0, g = 0, b = 0;
    // 8-bit values are multiplied by 256, not 257: 255 gives 65280 and 1 gives 256.
    MP_tex2D8intClip(0.0f, 0.0f, 2, 2, tex, &r, &g, &b);
    EXPECT_EQ(r, 65280);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 256);
    // x = 5 clamps to column 1 and y = 1.2 to row 1, the fourth texel (70, 80, 90).
    MP_tex2D8intClip(5.0f, 1.2f, 2, 2, tex, &r, &g, &b);
    EXPECT_EQ(r, 70 * 256);
    EXPECT_EQ(g, 80 * 256);
    EXPECT_EQ(b, 90 * 256);
}

TEST(TextureFetch, SeamlessWrapsBothAxes)
{
    const int w = 10, h = 10;
    const std::vector<unsigned short> tex = coordinateTexture(w, h);
    // The factor by which a 16-bit value becomes a float, 1 / 65535 to float precision. The
    // expected colours are computed the same way, so exact equality holds.
    const float q = 65537.0f / 4294967296.0f;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { const char* what; float x, y; int i, j; };
    // Coordinates wrap modulo the size and then truncate: -1 becomes 9, 25 becomes 5, and -10.5
    // becomes 9.5 and so 9. An infinite or NaN coordinate sends both axes to 0, even when the
    // other coordinate is finite.
    const Case cases[] = {
        {"(-1, -1)", -1.0f, -1.0f, 9, 9},
        {"(25, 3)", 25.0f, 3.0f, 5, 3},
        {"(-10.5, 19.9)", -10.5f, 19.9f, 9, 9},
        {"(-0.25, 0)", -0.25f, 0.0f, 9, 0},
        // A coordinate where adding the size no longer changes the float: wrapped, not looped forever.
        {"(-1e9, 4)", -1e9f, 4.0f, 0, 4},
        {"(1e10, 2)", 1e10f, 2.0f, 0, 2},
        {"infinite x reads (0, 0)", inf, 7.0f, 0, 0},
        {"NaN y reads (0, 0)", 3.0f, std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MP_Color3f v = MP_tex2D16intSeemless(c.x, c.y, w, h, tex.data());
        EXPECT_EQ(v.r, static_cast<float>(1000 * c.i + 100 * c.j) * q);
        EXPECT_EQ(v.g, static_cast<float>(c.i) * q);
        EXPECT_EQ(v.b, static_cast<float>(c.j) * q);
    }
}

}   // namespace
