// The light-streak engine's pieces: radius, weight tables, gradient data, budget, positions, scaled gradients,
// transposition, glow normalisation and the band plans.

#include "detail_test_support.h"
#include "light_streaks.h"
#include "operator_test_kit.h"

#include "kernel_widths.h"
#include "mp_alloc.h"
#include "shared_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

// Each test gets its own fixture object, so SetUp runs before every test and the guard lives for
// exactly one test body.
class LightStreakEngine : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    opkit::SettingsGuard m_guard;
};

TEST_F(LightStreakEngine, KernelRadius)
{
    struct Case {
        float ukm, psf;
        int r;
    };
    // Each case is {unit_kernel_multiplier, previewscalingfactor, expected radius}. Doubling the
    // multiplier from 0.5 to 1.0 takes the radius from 12 to 25. A tiny or zero preview factor
    // still gives radius 1, never 0.
    const Case cases[] = {{0.5f, 1.0f, 12}, {1.0f, 1.0f, 25}, {0.5f, 0.01f, 1}, {0.5f, 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ukm " << c.ukm << " psf " << c.psf);
        auto p = opkit::Record(8);
        p->unit_kernel_multiplier = c.ukm;
        p->previewscalingfactor = c.psf;
        EXPECT_EQ(MP_LightStreakRadius(p.get()), c.r);
    }
}

TEST_F(LightStreakEngine, WeightTablesCoverOnlyTheRadius)
{
    // Both tables are filled with 7.0 first, so any entry the call leaves alone still reads 7.0
    // afterwards.
    std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, 7.0f);
    std::fill(MP_SlopeWeightAbsTable, MP_SlopeWeightAbsTable + MP_SLOPE_TABLE_SIZE, 7.0f);
    auto p = opkit::RecordFor("MP_calcPixelKirlian", 8);
    ASSERT_EQ(p->lx_max, 13);   // odd widths: one column beyond the radius
    // Radius 12 is passed while the record's widths reach column 13.
    MP_LightStreakWeightTables(12, p.get());
    auto w = [](int k) { return MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN]; };
    auto a = [](int k) { return MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN]; };
    EXPECT_EQ(w(0), 0.0f);
    // The weights follow sign(k) * r / (|k| + 1) with zero at the centre: at r = 12, k = 1 gives
    // 12 / 2 = 6 and k = 12 gives 12 / 13. The abs table holds the magnitudes.
    EXPECT_EQ(w(1), 6.0f);
    EXPECT_EQ(w(-1), -6.0f);
    EXPECT_EQ(w(12), 12.0f / 13.0f);
    EXPECT_EQ(w(-12), -12.0f / 13.0f);
    EXPECT_EQ(a(-1), 6.0f);
    EXPECT_EQ(a(-12), 12.0f / 13.0f);
    // Index ±13 lies one past the radius and still holds the 7.0 fill, so only |k| <= r is written
    // even though lx_max is 13.
    EXPECT_EQ(w(13), 7.0f);
    EXPECT_EQ(w(-13), 7.0f);
    EXPECT_EQ(a(13), 7.0f);
}

// Runs the luminance and gradient workers over the whole image on this thread.
opkit::Image gradientOf(const opkit::Image& img, int width, int height, MP_Params* params, int r)
{
    // Float luminance plane, written by the luminance worker and then read by the gradient slice.
    std::vector<float> plane(std::size_t(width) * std::size_t(height));
    // The output is prefilled with 0x5A5A in every channel, so a pixel the gradient slice never
    // writes cannot pass as a real result.
    opkit::Image out(img.size(), 0x5A5A);
    MP_LightStreakContext& c = MP_LightStreakFreshContext(width, height);
    c.kernelRadius = r;
    c.sourcePixels = img.data();
    c.floatPlane = plane.data();
    c.imagePixels = out.data();
    // The gradient slice reads the shared weight tables, so they are rebuilt for this radius
    // before either worker runs. The shared-tables test relies on this.
    MP_LightStreakWeightTables(r, params);
    // A single task spanning rows 0 to height runs both workers on this thread, with no band
    // split.
    TaskFuncParams t{};
    t.start = 0;
    t.end = height;
    t.params = params;
    t.context = &c;
    // The luminance pass must finish the whole plane first, because each gradient row reads plane
    // rows up to r away.
    MP_Worker_LuminanceToFloatFixed(t);
    MP_MT_GradientDataSlice(t);
    return out;
}

TEST_F(LightStreakEngine, GradientDataOfOnePixel)
{
    struct Case {
        const char* what;
        unsigned short grey;
        unsigned short contrast;
    };
    // Each case is {name, grey level for all three channels, expected middle channel}. Only the
    // middle channel depends on the grey.
    const Case cases[] = {{"white", 65535, 32771}, {"mid grey", 32768, 32771}, {"grey 1000", 1000, 32798},
                          {"black", 0, 32767}};
    auto p = opkit::RecordFor("MP_calcPixelKirlian", 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const opkit::Image out = gradientOf(opkit::Uniform(1, 1, {c.grey, c.grey, c.grey}), 1, 1, p.get(), 12);
        // A 1x1 image has no neighbours, so both slopes are 0. The store gives 65535 * 0.5 =
        // 32767.5, truncated to 32767.
        EXPECT_EQ(out[0], 32767);
        EXPECT_EQ(out[1], c.contrast);
        EXPECT_EQ(out[2], 32767);
    }
}

// The gradient data written out plainly: the same float sums in the same order, the weight formula evaluated
// for every column the record's widths reach (13 at radius 12: the widths are odd).
opkit::Image bruteForceGradient(const opkit::Image& img, int width, int height, const MP_Params& p, int r)
{
    std::vector<float> plane(std::size_t(width) * std::size_t(height));
    // Luminance is computed the fixed-point way the worker uses: weights scaled by 16384, summed
    // in integers, shifted back by 14, then divided by 65535. It can differ slightly from the
    // float luminance u below, which is why a flat pixel's middle channel is not exactly 32767.
    const int wr = int(p.lumr * 16384.0f), wg = int(p.lumg * 16384.0f), wb = int(p.lumb * 16384.0f);
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = float((wr * img[3 * i] + wg * img[3 * i + 1] + wb * img[3 * i + 2]) >> 14) * (1.0f / 65535.0f);
    // The same slope weight the tables hold. The centre weight 0 keeps a pixel's own column or row
    // out of the slope sums.
    auto weight = [r](int k) { return k == 0 ? 0.0f : (k > 0 ? 1.0f : -1.0f) * float(r) / float(std::abs(k) + 1); };
    // Clamps to [0, 1] and truncates, so 0.5 stores as 32767 and anything at or above 1 stores as
    // 65535.
    auto store = [](float v) {
        v = std::min(1.0f, std::max(0.0f, v));
        return static_cast<unsigned short>(65535.0f * v);
    };
    opkit::Image out(img.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            // The float luminance is added in green, red, blue order; reordering would change
            // float rounding and break the bit-exact comparison.
            const float u = (float(img[3 * i + 1]) / 65535.0f * p.lumg + float(img[3 * i]) / 65535.0f * p.lumr) +
                            float(img[3 * i + 2]) / 65535.0f * p.lumb;
            float sh = 0, wh = 0, sv = 0, wv = 0, total = 0, n = 0;
            for (int k = -r; k <= r; ++k) {
                // Rows outside the image are skipped rather than clamped, so edge pixels sum fewer
                // terms and their weight totals shrink with them.
                if (y + k < 0 || y + k >= height) continue;
                // Each row's half-width comes from the record. Row k spans columns -lx..lx, so
                // narrower widths drop columns from the horizontal sums too.
                const int lx = p.lx[MP_MAX_KERNEL_HEIGHT + k];
                float ck = 0;
                int nk = 0;
                for (int l = -lx; l <= lx; ++l) {
                    if (x + l < 0 || x + l >= width) continue;
                    const float d = u - plane[std::size_t(y + k) * width + x + l];
                    sh += weight(l) * d;
                    wh += std::fabs(weight(l));
                    ck += d;
                    ++nk;
                }
                total += ck;
                n += float(nk);
                sv += ck * weight(k);
                // The vertical weight is counted once per pixel actually summed in that row, so
                // clipped rows contribute proportionally less.
                wv += float(nk) * std::fabs(weight(k));
            }
            // With no weights at all (a 1x1 image) the raw sum, which is 0, is used instead of
            // dividing by zero.
            const float gx = wh > 0 ? 10.0f * sh / wh : sh, gy = wv > 0 ? 10.0f * sv / wv : sv;
            out[3 * i] = store(gx + 0.5f);
            // The middle channel is the mean difference relative to the pixel's own luminance; the
            // 0.001 keeps black pixels from dividing by zero.
            out[3 * i + 1] = store(0.5f * (total / (u + 0.001f) / n) + 0.5f);
            out[3 * i + 2] = store(gy + 0.5f);
        }
    return out;
}

TEST_F(LightStreakEngine, GradientWorkerEqualsPlainSums)
{
    const int width = 37, height = 23, r = 12;
    const opkit::Image img = opkit::Noise(width, height, 73u);
    // The record's widths for the radius, and narrower widths: rows beyond radius 3 then hold only the centre.
    auto full = opkit::RecordFor("MP_calcPixelKirlian", 8);
    auto narrow = opkit::Record(8);
    // With widths built for radius 3, rows 4 through 12 of the radius-12 kernel sum only their
    // centre column. The assertion confirms this at row 5.
    MP_calcKernelWidths(3, narrow.get());
    ASSERT_EQ(narrow->lx[MP_MAX_KERNEL_HEIGHT + 5], 0);
    for (MP_Params* p : {full.get(), narrow.get()}) {
        SCOPED_TRACE(p == full.get() ? "widths of the radius" : "widths of radius 3");
        const opkit::Image got = gradientOf(img, width, height, p, r);
        const opkit::Image want = bruteForceGradient(img, width, height, *p, r);
        EXPECT_TRUE(got == want);
        // Ensures the compared pixel actually has a slope, so equality is not trivially between
        // two flat outputs.
        EXPECT_NE(opkit::PixelAt(got, width, 18, 11), (opkit::Rgb{32767, 32767, 32767}));
    }
    // The widths must affect the result, or the two widths sets would prove nothing.
    EXPECT_NE(gradientOf(img, width, height, full.get(), r), gradientOf(img, width, height, narrow.get(), r));
}

TEST_F(LightStreakEngine, GradientsDoNotDependOnWhatEarlierRunsLeftInTheSharedTables)
{
    const int width = 31, height = 19;
    const opkit::Image img = opkit::Noise(width, height, 74u);
    auto p = opkit::RecordFor("MP_calcPixelKirlian", 8);
    // Zeroed tables before the reference run, then 50.0 in both tables before the second run.
    // Equal outputs show gradientOf's own table rebuild covers every entry the gradient reads.
    std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, 0.0f);
    const opkit::Image clean = gradientOf(img, width, height, p.get(), 12);
    std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, 50.0f);
    std::fill(MP_SlopeWeightAbsTable, MP_SlopeWeightAbsTable + MP_SLOPE_TABLE_SIZE, 50.0f);
    EXPECT_EQ(gradientOf(img, width, height, p.get(), 12), clean);
}

TEST_F(LightStreakEngine, Budget)
{
    struct Case {
        const char* what;
        float initial, decay;
        int cap, nmax;
    };
    // The cases match counting weights that start at `initial`, are multiplied by `decay` each
    // step and stay at or above 0.0001, capped at `cap`. For the defaults, ln(0.0052 / 0.0001) /
    // -ln(0.9960711) is about 1003.7, giving 1004. A first weight of 0.00009 gives 0; no decay
    // hits the cap.
    const Case cases[] = {
        {"Kirlian defaults", 0.0052f, 0.9960711f, 5000, 1004},
        {"first weight below 0.0001", 0.00009f, 0.999f, 5000, 0},
        {"no decay: the cap", 0.0052f, 1.0f, 5000, 5000},
        {"fire: the image width", 0.0052f, 0.9960711f, 300, 300},
        {"first weight just at 0.0001", 0.0001f, 0.5f, 5000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MP_LightStreakBudget(c.initial, c.decay, c.cap), c.nmax);
    }
}

TEST_F(LightStreakEngine, StreakLength)
{
    // q is the fourth root of the pixel count: 160 * 120 = 19200.
    const float q = MP_LightStreakQ(160, 120);
    EXPECT_EQ(q, std::sqrt(std::sqrt(19200.0f)));
    // Channel 1 within 0.0025 of the middle: no streak.
    EXPECT_EQ(MP_LightStreakLength(32767, 0.005f, q, 2500.0f, 1.0f, 1004), 0.0f);
    // An offset of 150 is 150 / 65535 ≈ 0.00229, still inside the 0.0025 band, so no streak.
    EXPECT_EQ(MP_LightStreakLength(32767 + 150, 0.005f, q, 2500.0f, 1.0f, 1004), 0.0f);
    // Far from it: the budget.
    EXPECT_EQ(MP_LightStreakLength(60000, 0.005f, q, 2500.0f, 1.0f, 1004), 1004.0f);
    // A geometry weight of 0 starts nothing.
    EXPECT_EQ(MP_LightStreakLength(60000, 0.005f, q, 2500.0f, 0.0f, 1004), 0.0f);
}

TEST_F(LightStreakEngine, FixedPointPositions)
{
    struct Case {
        float c;
        int pixel;
    };
    // Positions carry 15 fraction bits, and whole coordinates read back one pixel low: 100.0 gives
    // 99 and 1.0 gives 0, while 100.5 gives 100.
    const Case cases[] = {{1.0f, 0}, {100.0f, 99}, {32766.0f, 32765}, {0.0f, 0}, {0.5f, 0},
                          {1.5f, 1}, {100.5f, 100}, {16383.5f, 16383}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(MP_StreakPixel(MP_StreakFixed(c.c)), c.pixel);
    }
    EXPECT_EQ(MP_StreakFixed(-0.8f), -26213);   // fire's first step up
    // Outside means negative, or at or beyond width << 15 (or height << 15). The last in-range
    // position is (10 << 15) - 1.
    EXPECT_TRUE(MP_StreakFixedOutside(-1, 0, 10, 10));
    EXPECT_TRUE(MP_StreakFixedOutside(0, -1, 10, 10));
    EXPECT_TRUE(MP_StreakFixedOutside(10 << 15, 0, 10, 10));
    EXPECT_TRUE(MP_StreakFixedOutside(0, 10 << 15, 10, 10));
    EXPECT_FALSE(MP_StreakFixedOutside((10 << 15) - 1, (10 << 15) - 1, 10, 10));
    EXPECT_FALSE(MP_StreakFixedOutside(0, 0, 1, 1));
    // Fixed point is used only while both dimensions stay below 32767.
    EXPECT_TRUE(MP_StreakUsesFixedPoint(32766, 32766));
    EXPECT_FALSE(MP_StreakUsesFixedPoint(32767, 4));
    EXPECT_FALSE(MP_StreakUsesFixedPoint(4, 32767));
}

TEST_F(LightStreakEngine, ScaledGradients)
{
    struct Case {
        unsigned short v;
        float f, b;
        unsigned short out;
    };
    // Each case is {value, factor, bias, expected}. Results are clamped to 0..65535, as the last
    // two cases show.
    const Case cases[] = {
        {32767, 1.0f, 0.0f, 32769},       // a flat gradient still adds 2 units a point
        {32767, 0.06f, -0.15f, 27854},    // liquify's vertical channel
        {65535, 1.0f, 0.0f, 49152},
        {0, 1.0f, 0.0f, 16386},
        {65535, 4.0f, 0.5f, 65535},       // limited to 16 bits
        {0, 4.0f, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " f " << c.f << " b " << c.b);
        EXPECT_EQ(MP_ScaledGradient(c.v, c.f, c.b), c.out);
    }
}

TEST_F(LightStreakEngine, TranspositionBothWays)
{
    const int w = 7, h = 5;
    const opkit::Image in = opkit::Noise(w, h, 7u);
    // The task outputs start filled with 1 and 2, so any element a slice fails to write breaks the
    // equality checks.
    opkit::Image plain(in.size()), tasks(in.size(), 1), back(in.size(), 2);
    MP_TransposeRGB48(in.data(), plain.data(), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(plain[3 * (std::size_t(x) * h + y) + k], in[3 * (std::size_t(y) * w + x) + k]);

    // One and three threads give different row splits; the transpose must not depend on the split.
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        MP_FrameSetThreadCount(threads);
        MP_LightStreakContext& c = MP_LightStreakFreshContext(w, h);
        TaskFuncParams block = MP_FrameBlock(&MP_LightStreakBlock, &c, nullptr);
        c.sourcePixels = in.data();
        c.imagePixels = tasks.data();
        // The pass splits the h source rows among tasks. The back pass reads the transposed image
        // and must restore the original exactly.
        MP_FrameRunLuminancePass(MP_MT_TransposeSlice, block, h);
        EXPECT_EQ(tasks, plain);
        c.sourcePixels = tasks.data();
        c.imagePixels = back.data();
        MP_FrameRunLuminancePass(MP_MT_TransposeBackSlice, block, h);
        EXPECT_EQ(back, in);
    }
    opkit::Image again(in.size());
    // Transposing the w-by-h result as an h-by-w image restores the input, so the index mapping is
    // its own inverse.
    MP_TransposeRGB48(plain.data(), again.data(), h, w);
    EXPECT_EQ(again, in);
}

TEST_F(LightStreakEngine, GlowNormalisation)
{
    std::vector<float> glow = {0.5f, 2.0f, 0.0f, 1.0f, 1.25f, 0.25f};
    // The scale is target / maximum = 3.19 / 2.0 = 1.595. Every value is multiplied by it, so the
    // maximum becomes exactly 3.19.
    EXPECT_EQ(MP_NormalizeGlow(glow.data(), glow.size(), 3.19f), 1.595f);
    EXPECT_EQ(glow, (std::vector<float>{0.5f * 1.595f, 3.19f, 0.0f, 1.595f, 1.25f * 1.595f, 0.25f * 1.595f}));
    std::vector<float> dark(9, 0.0f);
    // With a maximum of 0 the call returns 0 and leaves the buffer as it was.
    EXPECT_EQ(MP_NormalizeGlow(dark.data(), dark.size(), 3.19f), 0.0f);
    EXPECT_EQ(dark, std::vector<float>(9, 0.0f));
}

TEST_F(LightStreakEngine, GlowSumsDoNotDependOnOrder)
{
    // Two blocks of two three-channel pixels. clear() must run before adding, since the sums
    // accumulate.
    MP_GlowBlock a, b;
    ASSERT_TRUE(a.allocate(2));
    ASSERT_TRUE(b.allocate(2));
    a.clear();
    b.clear();
    // Float additions of these in the two orders give different sums; the glow sums must not.
    const float values[] = {1.0e-4f, 0.013f, 3.3e-5f, 0.0071f, 1.7e-6f, 0.0123f};
    // Block a receives the values in order and block b in reverse, all at pixel 1.
    for (float v : values) MP_GlowAdd(a.sums(), 1, v, 2 * v, 0.0f);
    for (int i = 5; i >= 0; --i) MP_GlowAdd(b.sums(), 1, values[i], 2 * values[i], 0.0f);
    const float* fa = a.toFloat();
    const float* fb = b.toFloat();
    // Exact equality: the accumulation must be associative, which float addition is not for these
    // values.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(fa[k], fb[k]) << k;
    float sum = 0;
    for (float v : values) sum += v;
    // The reference float sum depends on order, so it is compared with a tolerance. Index 3 and 4
    // are pixel 1's first two channels; pixel 0 at index 0 stays untouched.
    EXPECT_NEAR(fa[3], sum, 1e-8f);
    EXPECT_NEAR(fa[4], 2 * sum, 2e-8f);
    EXPECT_EQ(fa[0], 0.0f);
}

TEST_F(LightStreakEngine, StreakBandPlanCoversEveryRowOnce)
{
    // The band count is max(1, h / (f * threads)): 300 / 8 = 37, 300 / 32 = 9, 300 / 128 = 2, and
    // 5 / 32 rounds down to 0, raised to 1.
    EXPECT_EQ(MP_StreakBandPlan(300, 2, 4).size(), 37u);
    EXPECT_EQ(MP_StreakBandPlan(300, 8, 4).size(), 9u);
    EXPECT_EQ(MP_StreakBandPlan(300, 32, 4).size(), 2u);
    EXPECT_EQ(MP_StreakBandPlan(5, 8, 4).size(), 1u);
    for (int f : {2, 8, 32})
        for (int threads = 1; threads <= 9; ++threads)
            for (int h = 1; h <= 300; ++h) {
                const std::vector<MP_Band> plan = MP_StreakBandPlan(h, f, threads);
                int next = 0;
                for (const MP_Band& b : plan) {
                    ASSERT_EQ(b.start, next) << "f " << f << " T " << threads << " H " << h;
                    ASSERT_GT(b.end, b.start);
                    next = b.end;
                }
                ASSERT_EQ(next, h) << "f " << f << " T " << threads << " H " << h;
                // Bands must be contiguous and non-empty and end at h, with the count above, for
                // every height up to 300.
                ASSERT_EQ(int(plan.size()), std::max(1, h / (f * threads)));
            }
}

TEST_F(LightStreakEngine, GradientWavesCoverEveryRowOnce)
{
    // 300 rows planned for 2 threads come out as 2 waves.
    EXPECT_EQ(MP_GradientWavePlan(300, 2, 2).size(), 2u);
    for (int threads = 1; threads <= 9; ++threads)
        for (int h = 1; h <= 300; ++h) {
            int next = 0;
            // Bands are checked across all waves in turn; together they must tile [0, h) in order
            // with no gap or overlap.
            for (const std::vector<MP_Band>& wave : MP_GradientWavePlan(h, threads, threads))
                for (const MP_Band& b : wave) {
                    ASSERT_EQ(b.start, next) << "T " << threads << " H " << h;
                    ASSERT_GT(b.end, b.start);
                    next = b.end;
                }
            ASSERT_EQ(next, h) << "T " << threads << " H " << h;
        }
}

// Counts every start pixel a streak pass hands to its tasks.
std::vector<std::atomic<int>>* s_traced = nullptr;
int s_tracedWidth = 0;
// Each task walks its band's rows and takes every t.count-th column starting at t.index. Counts
// are atomic because tasks run concurrently.
void recordingStreakSlice(TaskFuncParams t)
{
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.index; x < s_tracedWidth; x += t.count) (*s_traced)[std::size_t(y) * s_tracedWidth + x]++;
}

TEST_F(LightStreakEngine, StreakPassTracesEveryStartPixelOnce)
{
    // The driver progress context is saved and restored around the passes.
    MP_DriverProgress saved = MP_DriverProgressContext;
    for (int threads : {1, 2, 5, 9})
        for (int h : {1, 2, 7, 64, 131, 300})
            for (int f : {2, 8}) {
                SCOPED_TRACE(testing::Message() << "T " << threads << " H " << h << " f " << f);
                MP_FrameSetThreadCount(threads);
                const int w = 11;
                // One counter per pixel, zero-initialised. Each must end at 1: neither skipped nor
                // visited by two tasks or bands.
                std::vector<std::atomic<int>> traced(std::size_t(w) * h);
                s_traced = &traced;
                s_tracedWidth = w;
                MP_LightStreakContext& c = MP_LightStreakFreshContext(w, h);
                // Band factor f with one slice per task. The width of 11 leaves columns unevenly
                // split for 2, 5 and 9 threads.
                MP_LightStreakRunStreakBands(recordingStreakSlice, MP_FrameBlock(&MP_LightStreakBlock, &c, nullptr),
                                             h, f);
                for (std::size_t i = 0; i < traced.size(); ++i) ASSERT_EQ(traced[i].load(), 1) << "pixel " << i;
                s_traced = nullptr;
            }
    MP_DriverProgressContext = saved;
}

// A stand-in streak: from every start pixel, steps on its own pixel, a few rows away (within a tile's margin),
// far away (beyond it, or beyond the image and so dropped) and along its row, with values that differ per pixel
// and per step, so a lost, doubled or misplaced step shows in the sums.
int s_fakeWidth = 0, s_fakeHeight = 0, s_fakeRowStep = 1;   // row step 2: every second row, as smoke takes them
std::int64_t* s_fakeSums = nullptr;
template <class Sink>
void fakeStreaks(TaskFuncParams t, Sink& sink, int channels)
{
    const int w = s_fakeWidth, h = s_fakeHeight;
    const int step = s_fakeRowStep;
    // With a row step of 2, the first row is moved up to the next even row, so the rows taken do
    // not depend on where bands start.
    for (int y = t.start + (step == 2 ? (t.start & 1) : 0); y < t.end; y += step)
        for (int x = t.index; x < w; x += t.count) {
            // Steps as {dx, dy}: its own pixel, short hops, exactly at and one past the tile
            // margin, far rows, and dx = w, which is always outside and dropped.
            const int steps[][2] = {{0, 0}, {3, 1}, {-2, -5}, {0, MP_GLOW_TILE_MARGIN}, {1, -MP_GLOW_TILE_MARGIN - 1},
                                    {-7, 90}, {2, -130}, {w, 0}};
            for (int k = 0; k < 8; ++k) {
                const int sx = x + steps[k][0], sy = y + steps[k][1];
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                const std::size_t at = std::size_t(sy) * std::size_t(w) + std::size_t(sx);
                // Values lie in 0.001..0.097 and are never 0, so every kept step changes the sums.
                const float v = 1.0e-3f * float((x * 7 + y * 13 + k * 29) % 97 + 1);
                if (channels == 1)
                    sink.addOne(at, v);
                else
                    sink.add(at, v, 0.5f * v, 3.0f * v);
            }
        }
}
void fakeSharedSlice3(TaskFuncParams t)
{
    // Adds straight into the shared sums that s_fakeSums points to.
    MP_SharedGlow s{s_fakeSums};
    fakeStreaks(t, s, 3);
}
void fakeSharedSlice1(TaskFuncParams t)
{
    MP_SharedGlow s{s_fakeSums};
    fakeStreaks(t, s, 1);
}
void fakeTile3(TaskFuncParams t, MP_GlowTile& tile) { fakeStreaks(t, tile, 3); }
void fakeTile1(TaskFuncParams t, MP_GlowTile& tile) { fakeStreaks(t, tile, 1); }

// The pass with a task's own rows gives the shared pass's sums to the bit: for every thread count (and so every
// chunk height), with steps inside, at the edge of and beyond the tiles' margins, for one and three channels,
// every second row and column, and when the tiles cannot be had.
TEST_F(LightStreakEngine, TiledStreakPassGivesTheSharedSums)
{
    // Every thread count is run against one reference made by the shared pass with band factor 2.
    // The tiled run must match it bit for bit.
    MP_DriverProgress saved = MP_DriverProgressContext;
    struct Case {
        int width, height, channels, spacing;
        bool refuseTiles;
    };
    const Case cases[] = {{13, 300, 3, 1, false}, {5, 7, 3, 1, false},  {29, 131, 1, 2, false},
                          {1, 1, 3, 1, false},    {17, 90, 3, 1, true}, {9, 64, 1, 2, true}};
    for (const Case& k : cases)
        for (int threads : {1, 2, 5, 8}) {
            SCOPED_TRACE(testing::Message() << k.width << " x " << k.height << ", " << k.channels << " channels, spacing "
                                            << k.spacing << (k.refuseTiles ? ", tiles refused" : "") << ", T "
                                            << threads);
            MP_FrameSetThreadCount(threads);
            s_fakeWidth = k.width;
            s_fakeHeight = k.height;
            s_fakeRowStep = k.spacing;
            const std::size_t values = std::size_t(k.width) * std::size_t(k.height) * std::size_t(k.channels);
            MP_LightStreakContext& c = MP_LightStreakFreshContext(k.width, k.height);
            const TaskFuncParams block = MP_FrameBlock(&MP_LightStreakBlock, &c, nullptr);
            const MP_SliceWorker shared = k.channels == 1 ? fakeSharedSlice1 : fakeSharedSlice3;

            std::vector<std::int64_t> expected(values, 0), got(values, 0);
            s_fakeSums = expected.data();
            // Reference: the shared slice only, no tiles.
            MP_LightStreakRunStreakBands(shared, block, k.height, 2, k.spacing);
            s_fakeSums = got.data();
            // The forced allocation failure makes the tiles unavailable. The run must still reach
            // the same sums through the shared slice.
            if (k.refuseTiles) MP_TestFailAllocations(1, 0);
            MP_LightStreakRunStreaks(shared, k.channels == 1 ? fakeTile1 : fakeTile3, block, k.height, k.width,
                                     k.channels, got.data(), 2, k.spacing);
            MP_TestFailAllocations(0, 0);
            s_fakeSums = nullptr;
            EXPECT_TRUE(got == expected);
            // At least one sum must be non-zero, so the equality is not between two empty buffers.
            EXPECT_NE(std::count(expected.begin(), expected.end(), 0), std::ptrdiff_t(values));
        }
    // The thread count setting is reset to 0 once all cases have run.
    MP_FrameSetThreadCount(0);
    MP_DriverProgressContext = saved;
}

// A tile's steps reach the shared sums only when it is handed over, and it is all 0 again afterwards.
TEST_F(LightStreakEngine, GlowTileHandsOverOnceAndEmpties)
{
    std::vector<std::int64_t> shared(3 * 10, 0), block(3 * 4, 0);
    std::mutex locks[2];
    // Stripes of 5 pixels each, one lock per stripe. Pixels 3 to 6 therefore span stripe 0 and
    // stripe 1.
    const MP_GlowStripes stripes{5, locks};   // the tile's pixels lie in both stripes
    MP_GlowTile tile;
    // The tile buffers 4 three-channel pixels, 3 to 6, in `block` until it is flushed into
    // `shared`.
    tile.place(block.data(), shared.data(), &stripes, 3, 3, 4);   // pixels 3..6
    tile.add(3, 0.25f, 0.5f, 1.0f);
    tile.add(6, 0.125f, 0.0f, 0.0f);
    tile.add(2, 1.0f, 1.0f, 1.0f);   // before the tile: straight to the shared sums
    tile.add(7, 0.5f, 0.0f, 0.0f);   // after it
    const auto one = [](double v) { return std::int64_t(v * MP_GLOW_FIXED_ONE); };
    EXPECT_EQ(shared[3 * 2], one(1.0));
    EXPECT_EQ(shared[3 * 7], one(0.5));
    EXPECT_EQ(shared[3 * 3], 0);   // not handed over yet
    // Flushing adds the tile's values into the shared sums under the stripe locks.
    tile.flush();
    EXPECT_EQ(shared[3 * 3], one(0.25));
    EXPECT_EQ(shared[3 * 3 + 1], one(0.5));
    EXPECT_EQ(shared[3 * 3 + 2], one(1.0));
    EXPECT_EQ(shared[3 * 6], one(0.125));
    // After the flush the tile's own buffer is all 0, so the tile can be reused without carrying
    // old values into the next flush.
    EXPECT_EQ(block, std::vector<std::int64_t>(block.size(), 0));
    tile.flush();   // nothing left to hand over
    EXPECT_EQ(shared[3 * 3], one(0.25));
}

}   // namespace
