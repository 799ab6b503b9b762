#include "spline_warp.h"

#include "engine_test_support.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// ---- Natural spline ---------------------------------------------------------------------------------------

std::vector<float> splineTable(float x0, float x1, int count, const std::vector<float>& xs, const std::vector<float>& ys)
{
    std::vector<float> t(std::size_t(count) + 1, -7.0f);
    EXPECT_TRUE(MP_CalcNaturalSplineTable(x0, x1, count, t.data(), int(xs.size()), xs.data(), ys.data()));
    return t;
}

// Independent natural spline in double: second derivatives M from the tridiagonal system with M = 0 at
// both ends, then the textbook piecewise cubic.
double referenceSpline(const std::vector<double>& xs, const std::vector<double>& ys, double x)
{
    const int n = int(xs.size());
    std::vector<double> m(n, 0.0), diag(n, 1.0), upper(n, 0.0), rhs(n, 0.0);
    for (int i = 1; i < n - 1; ++i) {
        const double h0 = xs[i] - xs[i - 1], h1 = xs[i + 1] - xs[i];
        const double lower = h0;
        diag[i] = 2.0 * (h0 + h1);
        upper[i] = h1;
        rhs[i] = 6.0 * ((ys[i + 1] - ys[i]) / h1 - (ys[i] - ys[i - 1]) / h0);
        // eliminate the lower diagonal against row i - 1
        const double f = lower / diag[i - 1];
        diag[i] -= f * upper[i - 1];
        rhs[i] -= f * rhs[i - 1];
    }
    for (int i = n - 2; i >= 1; --i) m[i] = (rhs[i] - upper[i] * m[i + 1]) / diag[i];
    int j = 0;
    while (j < n - 2 && xs[j + 1] <= x) ++j;
    const double h = xs[j + 1] - xs[j], a = xs[j + 1] - x, b = x - xs[j];
    return m[j] * a * a * a / (6 * h) + m[j + 1] * b * b * b / (6 * h) + (ys[j] / h - m[j] * h / 6) * a +
           (ys[j + 1] / h - m[j + 1] * h / 6) * b;
}

TEST(NaturalSplineTable, StraightLineThroughTwoPoints)
{
    const std::vector<float> t = splineTable(0.0f, 1.0f, 100, {0.0f, 1.0f}, {0.0f, 1.0f});
    for (int k = 0; k <= 100; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(t[std::size_t(k)], k / 100.0, 1e-5);
    }
    // The step is added up in single precision: the last x of 65535 steps stays just below 1.
    const std::vector<float> fine = splineTable(0.0f, 1.0f, 65535, {0.0f, 1.0f}, {0.0f, 1.0f});
    EXPECT_NEAR(fine[65535], 0.99998, 5e-6);
    EXPECT_LT(fine[65535], 1.0f);
}

TEST(NaturalSplineTable, FourKnotsDipAndOvershoot)
{
    const std::vector<float> xs = {0.0f, 0.25f, 0.5f, 1.0f}, ys = {0.0f, 0.0f, 1.0f, 1.0f};
    const std::vector<float> t = splineTable(0.0f, 1.0f, 100, xs, ys);
    // Between the first two knots the curve dips below 0 and is stored as 0: entries 0..24.
    for (int k = 0; k <= 24; ++k) EXPECT_EQ(t[std::size_t(k)], 0.0f) << k;
    EXPECT_EQ(std::count(t.begin(), t.end(), 0.0f), 25);
    // Between the last two knots it overshoots and is stored as computed.
    const auto top = std::max_element(t.begin(), t.end());
    EXPECT_EQ(top - t.begin(), 71);
    EXPECT_NEAR(*top, 1.3347, 1e-4);

    const std::vector<double> dx = {0.0, 0.25, 0.5, 1.0}, dy = {0.0, 0.0, 1.0, 1.0};
    for (int k = 0; k <= 100; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(t[std::size_t(k)], std::max(0.0, referenceSpline(dx, dy, k / 100.0)), 2e-5);
    }
}

TEST(NaturalSplineTable, OddInputsStayFinite)
{
    struct Case {
        const char* what;
        float x0, x1;
        std::vector<float> xs, ys;
        std::vector<float> expected;   // count 4, exact or within 1e-5
    };
    const Case cases[] = {
        // Past the last knot the last segment goes on: the straight line continues to 2.
        {"past the last knot", 0.0f, 2.0f, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}},
        {"below the first knot", -1.0f, 1.0f, {0.0f, 1.0f}, {0.25f, 0.75f}, {0.0f, 0.0f, 0.25f, 0.5f, 0.75f}},
        {"one point", 0.0f, 1.0f, {0.5f}, {0.3f}, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f}},
        {"one negative point", 0.0f, 1.0f, {0.5f}, {-0.3f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"no point", 0.0f, 1.0f, {}, {}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> t = splineTable(c.x0, c.x1, 4, c.xs, c.ys);
        for (std::size_t k = 0; k < t.size(); ++k) EXPECT_NEAR(t[k], c.expected[k], 1e-5) << k;
    }

    // Knots with equal x (and with all x equal) divide by 0.001 instead of 0: steep, but never NaN.
    for (const std::vector<float>& xs : {std::vector<float>{0.0f, 0.5f, 0.5f, 1.0f}, std::vector<float>{0.5f, 0.5f, 0.5f}}) {
        const std::vector<float> ys(xs.size(), 0.5f);
        std::vector<float> varied = ys;
        varied[1] = 0.9f;
        for (const std::vector<float>* y : std::vector<const std::vector<float>*>{&ys, &varied}) {
            const std::vector<float> t = splineTable(0.0f, 1.0f, 64, xs, *y);
            for (float v : t) ASSERT_TRUE(std::isfinite(v));
        }
    }

    // Bad arguments, and a work block that cannot be had, write nothing and say so.
    std::vector<float> t(5, -7.0f);
    const float xs[] = {0.0f, 1.0f}, ys[] = {0.0f, 1.0f};
    EXPECT_FALSE(MP_CalcNaturalSplineTable(0.0f, 1.0f, -1, t.data(), 2, xs, ys));
    EXPECT_FALSE(MP_CalcNaturalSplineTable(0.0f, 1.0f, 4, t.data(), 2, nullptr, ys));
    EXPECT_FALSE(MP_CalcNaturalSplineTable(0.0f, 1.0f, 4, t.data(), 2, xs, nullptr));
    EXPECT_FALSE(MP_CalcNaturalSplineTable(0.0f, 1.0f, 4, nullptr, 2, xs, ys));
    MP_TestFailAllocations(1);
    EXPECT_FALSE(MP_CalcNaturalSplineTable(0.0f, 1.0f, 4, t.data(), 2, xs, ys));
    MP_TestFailAllocations(0, 0);
    for (float v : t) EXPECT_EQ(v, -7.0f);
}

// ---- Sine table -----------------------------------------------------------------------------------------

void buildSineTable()
{
    TaskFuncParams block{};
    MP_MT_RunTablePass(MP_Worker_BuildSineTable, block, MP_OPERATOR_LUT_SIZE);
}

TEST(SineTable, QuarterTurnsAndPeriod)
{
    EnsureEngineInitialised();
    std::fill(MP_OperatorLUT, MP_OperatorLUT + MP_OPERATOR_LUT_SIZE, 9.0f);
    buildSineTable();
    EXPECT_EQ(MP_OperatorLUT[0], 0.0f);
    EXPECT_NEAR(MP_OperatorLUT[16384], 1.0f, 1e-6);
    EXPECT_LT(std::fabs(MP_OperatorLUT[32768]), 1e-4f);
    EXPECT_NEAR(MP_OperatorLUT[49152], -1.0f, 1e-6);
    // Period 65535 entries: the last entry is one step short of a full turn.
    EXPECT_NEAR(MP_OperatorLUT[65535], 0.0f, 1e-6);
    const double pi = 3.1415927410125732;   // the float pi, as the table uses it
    for (int i : {1, 1000, 8192, 21845, 40000, 65534}) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(MP_OperatorLUT[i], float(std::sin(i / 65535.0 * 2.0 * pi)));
    }
    // A band fills only its own entries.
    std::fill(MP_OperatorLUT, MP_OperatorLUT + MP_OPERATOR_LUT_SIZE, 9.0f);
    TaskFuncParams band{};
    band.start = 100;
    band.end = 200;
    MP_Worker_BuildSineTable(band);
    EXPECT_EQ(MP_OperatorLUT[99], 9.0f);
    EXPECT_NE(MP_OperatorLUT[100], 9.0f);
    EXPECT_NE(MP_OperatorLUT[199], 9.0f);
    EXPECT_EQ(MP_OperatorLUT[200], 9.0f);
}

// ---- Sine warp --------------------------------------------------------------------------------------------

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned short> s;
    Image(int w, int h) : width(w), height(h), s(std::size_t(w) * std::size_t(h) * 3, 0) {}
    unsigned short& at(int x, int y, int c) { return s[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)]; }
    unsigned short at(int x, int y, int c) const
    {
        return s[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)];
    }
};

Image randomImage(int w, int h, unsigned seed)
{
    Image img(w, h);
    std::mt19937 random(seed);
    for (auto& v : img.s) v = static_cast<unsigned short>(random() & 0xFFFF);
    return img;
}

// Red rises along x, green along y, blue is constant: a smooth image whose warp is easy to follow.
Image rampImage(int w, int h)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            img.at(x, y, 0) = static_cast<unsigned short>(1000 * x);
            img.at(x, y, 1) = static_cast<unsigned short>(1000 * y);
            img.at(x, y, 2) = 30000;
        }
    return img;
}

struct WarpArgs {
    float rotation, twist, zoom, centreX, centreY;
    int seamless;
};

// Plain single-threaded warp: its own sine table, one pixel after another.
Image referenceWarp(const Image& src, const WarpArgs& a)
{
    static std::vector<float> sine;
    if (sine.empty()) {
        const double pi = double(3.1415927f);
        for (int i = 0; i < 65536; ++i) sine.push_back(float(std::sin(double(i) * (1.0 / 65535.0) * 2.0 * pi)));
    }
    Image out(src.width, src.height);
    const float cx = float(src.width) * a.centreX, cy = float(src.height) * a.centreY;
    const float offset = (a.rotation - 0.75f) * 2.0f * 3.1415927f;
    const float twist = ((1.0f - a.twist) - 0.5f) * 0.01f;
    const float scale = 1.0f / (a.zoom + 1.0f) * 0.9995f;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float e = float(std::sqrt(double(dx * dx + dy * dy))) * scale;
            const float theta = float(std::atan2(double(dy), double(dx))) + offset + e * twist;
            const int i = int(theta * 10430.378f) & 0xFFFF;
            const float sx = cx - e * sine[std::size_t(i)], sy = cy + e * sine[std::size_t((i + 16384) & 0xFFFF)];
            MP_Color3f c{0, 0, 0};
            if (a.seamless)
                c = MP_tex2D16intBilinearSeemless(sx, sy, src.width, src.height, src.s.data());
            else if (sx >= 0 && sx < float(src.width) && sy >= 0 && sy < float(src.height))
                c = MP_tex2D16intBilinear(sx, sy, src.width, src.height, src.s.data());
            out.at(x, y, 0) = MP_FloatToUShort(c.r);
            out.at(x, y, 1) = MP_FloatToUShort(c.g);
            out.at(x, y, 2) = MP_FloatToUShort(c.b);
        }
    return out;
}

Image warp(const Image& src, const WarpArgs& a, int* result = nullptr)
{
    Image out(src.width, src.height);
    const int r = MP_MT_SineWarp(src.width, src.height, src.s.data(), out.s.data(), a.rotation, a.twist, a.zoom,
                                 a.centreX, a.centreY, a.seamless);
    if (result) *result = r;
    return out;
}

class SineWarp : public testing::Test {
protected:
    void SetUp() override { EnsureEngineInitialised(); }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(0);
    }
};

TEST_F(SineWarp, MatchesSingleThreadedReferenceOnOddSizes)
{
    const Image src = randomImage(13, 9, 131);
    const WarpArgs cases[] = {
        {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0},  {0.3f, 0.8f, 0.4f, 0.3f, 0.6f, 0},  {0.3f, 0.8f, 0.4f, 0.3f, 0.6f, 1},
        {0.9f, 0.1f, -0.4f, 0.7f, 0.2f, 1}, {0.75f, 0.5f, 0.0f, 0.5f, 0.5f, 0},
    };
    for (const WarpArgs& a : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << a.rotation << " twist " << a.twist << " zoom " << a.zoom
                                        << " seamless " << a.seamless);
        int result = -5;
        const Image out = warp(src, a, &result);
        EXPECT_EQ(result, MP_SUCCESS);
        EXPECT_EQ(out.s, referenceWarp(src, a).s);
    }
}

TEST_F(SineWarp, NeutralSettingsNearlyKeepTheImage)
{
    const Image src = rampImage(64, 64);
    const Image out = warp(src, {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0});
    int worst = 0;
    for (std::size_t i = 0; i < src.s.size(); ++i) worst = std::max(worst, std::abs(int(out.s[i]) - int(src.s[i])));
    EXPECT_LE(worst, 65535 * 2 / 100);   // the 0.9995 pull towards the centre moves the edges by a few levels
    EXPECT_GT(worst, 0);
}

TEST_F(SineWarp, QuarterTurnTurnsHorizontalIntoVertical)
{
    const Image src = rampImage(64, 64);
    const Image out = warp(src, {0.75f, 0.5f, 0.0f, 0.5f, 0.5f, 0});
    // Output (32 + d, 32) takes the source at (32, 32 + 0.9995 d): red 1000 * 32, green 1000 * (32 + 0.9995 d),
    // less the 14-bit weight truncation and the float round trip (up to three levels).
    for (int d : {-20, -7, 5, 10, 25}) {
        SCOPED_TRACE(d);
        const MP_Color3f at = MP_tex2D16intBilinear(32.0f, 32.0f + float(d) * 0.9995f, 64, 64, src.s.data());
        EXPECT_EQ(out.at(32 + d, 32, 0), MP_FloatToUShort(at.r));
        EXPECT_EQ(out.at(32 + d, 32, 1), MP_FloatToUShort(at.g));
        EXPECT_NEAR(out.at(32 + d, 32, 0), 32000, 1);
        EXPECT_NEAR(out.at(32 + d, 32, 1), 1000.0 * (32 + 0.9995 * d), 3);
        EXPECT_EQ(out.at(32 + d, 32, 2), 29999);   // 30000 after the round trip through float
    }
    // The horizontal red ramp now runs down the columns, and green along the rows.
    EXPECT_LT(out.at(32, 52, 0), out.at(32, 12, 0) - 30000);
    EXPECT_NEAR(out.at(10, 32, 0), out.at(50, 32, 0), 2);
}

TEST_F(SineWarp, CentreSamplesItself)
{
    const Image src = randomImage(64, 64, 7);
    const Image out = warp(src, {0.3f, 0.2f, 0.7f, 0.5f, 0.5f, 0});
    for (int c = 0; c < 3; ++c) {
        // 16-bit -> float -> 16-bit can lose one level, never more.
        EXPECT_LE(int(src.at(32, 32, c)) - int(out.at(32, 32, c)), 1);
        EXPECT_GE(int(src.at(32, 32, c)) - int(out.at(32, 32, c)), 0);
    }
}

TEST_F(SineWarp, OutsideIsBlackUnlessSeamless)
{
    Image src = rampImage(64, 64);
    for (auto& v : src.s) v = static_cast<unsigned short>(v | 0x100);   // no black pixel in the source
    // Zoom -0.5 doubles the distance: the corners look far outside the image.
    const Image clipped = warp(src, {0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0});
    const Image wrapped = warp(src, {0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 1});
    for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(clipped.at(x, y, c), 0);
            EXPECT_GT(wrapped.at(x, y, c), 0);
        }
    }
    // Near the centre both read inside the image alike.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(clipped.at(30, 33, c), wrapped.at(30, 33, c));
}

TEST_F(SineWarp, InPlaceGivesTheSameResult)
{
    const Image src = randomImage(13, 9, 99);
    const WarpArgs a{0.4f, 0.7f, 0.2f, 0.4f, 0.5f, 1};
    const Image separate = warp(src, a);
    Image inPlace = src;
    EXPECT_EQ(MP_MT_SineWarp(13, 9, inPlace.s.data(), inPlace.s.data(), a.rotation, a.twist, a.zoom, a.centreX,
                             a.centreY, a.seamless),
              MP_SUCCESS);
    EXPECT_EQ(inPlace.s, separate.s);
}

TEST_F(SineWarp, FailuresLeaveTheDestinationAlone)
{
    const Image src = randomImage(13, 9, 5);
    Image dst(13, 9);
    std::fill(dst.s.begin(), dst.s.end(), 4242);

    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_MT_SineWarp(13, 9, src.s.data(), dst.s.data(), 0.3f, 0.5f, 0.0f, 0.5f, 0.5f, 0), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(std::all_of(dst.s.begin(), dst.s.end(), [](unsigned short v) { return v == 4242; }));

    // An aborted run has rows no task wrote: nothing of it reaches the destination.
    MP_UI_SetAbort(1);
    EXPECT_EQ(MP_MT_SineWarp(13, 9, src.s.data(), dst.s.data(), 0.3f, 0.5f, 0.0f, 0.5f, 0.5f, 0), MP_SUCCESS);
    MP_UI_SetAbort(0);
    EXPECT_TRUE(std::all_of(dst.s.begin(), dst.s.end(), [](unsigned short v) { return v == 4242; }));

    EXPECT_EQ(MP_MT_SineWarp(13, 9, nullptr, dst.s.data(), 0.3f, 0.5f, 0.0f, 0.5f, 0.5f, 0), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_SineWarp(13, 9, src.s.data(), nullptr, 0.3f, 0.5f, 0.0f, 0.5f, 0.5f, 0), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_SineWarp(0, 9, src.s.data(), dst.s.data(), 0.3f, 0.5f, 0.0f, 0.5f, 0.5f, 0), MP_SUCCESS);
    EXPECT_TRUE(std::all_of(dst.s.begin(), dst.s.end(), [](unsigned short v) { return v == 4242; }));
}

TEST_F(SineWarp, LeavesThePowerTableAlone)
{
    // The sine table has storage of its own: a warp must not turn the cached power table into sines.
    MP_calcPowTable(0.25f);
    const std::vector<float> before(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
    warp(randomImage(13, 9, 3), {0.3f, 0.5f, 0.0f, 0.5f, 0.5f, 0});
    EXPECT_TRUE(std::equal(before.begin(), before.end(), MP_PowTable));
}

} // namespace
