// Gap-fill, variance and iterative denoise on the CPU: worked values, the gap-fill schedule, a brute-force
// variance, the iterative operator against its variance step, panorama seams and progress.

#include "denoise_classic.h"

#include "chromatic_aberration.h"
#include "detail_test_support.h"
#include "dispatch.h"
#include "operator_test_kit.h"
#include "progress_test_kit.h"
#include "progress.h"
#include "shared_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using opkit::Image;

// Row index of each record's combo row. Column 0 holds the layer method and column 1 the opacity,
// as the blending cases set them. The curve row sits just before it.
constexpr int kGapCombo = 4;
constexpr int kVarianceCombo = 3;
constexpr int kIterCombo = 4;

class ClassicDeNoise : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureDetailEngine();
        // Saves the caller's progress context and installs a fresh one, so the values collected by
        // ProgressOf are fractions of this run alone.
        m_progress = MP_DriverProgressContext;
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
    }
    void TearDown() override
    {
        // Restores the saved context and clears a forced blend set by a test, so the next test
        // starts from the plain worker.
        MP_DriverProgressContext = m_progress;
        MP_DetailForceBlend(false);
    }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// Threshold, iterations and softening go in rows 0 to 2, with a flat mask curve at 1 in row 3, so
// the mask never weakens the result.
std::unique_ptr<MP_Params> gapRecord(float threshold, float iterations, float softening)
{
    auto p = opkit::RecordFor("MP_calcPixelDeNoiseGapfill", kGapCombo);
    p->p[0][0] = threshold;
    p->p[1][0] = iterations;
    p->p[2][0] = softening;
    opkit::SetFlatCurve(*p, 3, 1.0f);
    return p;
}

// Radius in row 0, sharpness in row 1 and the flat mask in row 2; combo row 3 is left as RecordFor
// fills it.
std::unique_ptr<MP_Params> varianceRecord(float radius, float sharpness)
{
    auto p = opkit::RecordFor("MP_calcPixelDeNoiseVariance", kVarianceCombo);
    p->p[0][0] = radius;
    p->p[1][0] = sharpness;
    opkit::SetFlatCurve(*p, 2, 1.0f);
    return p;
}

// Radius, iterations and sharpness in rows 0 to 2, with the mask in row 3 and the combo in row 4,
// the layout of the gap-fill record.
std::unique_ptr<MP_Params> iterativeRecord(float radius, float iterations, float sharpness)
{
    auto p = opkit::RecordFor("MP_calcPixelDeNoiseIterative", kIterCombo);
    p->p[0][0] = radius;
    p->p[1][0] = iterations;
    p->p[2][0] = sharpness;
    opkit::SetFlatCurve(*p, 3, 1.0f);
    return p;
}

opkit::Rgb grey(unsigned short v)
{
    return {v, v, v};
}

// ---- Gap fill -------------------------------------------------------------------------------------------------

TEST_F(ClassicDeNoise, GapfillSchedule)
{
    // With three passes, pass i scales both the threshold and the softening by (3 - i) / 3. For
    // example, pass 1 gives 0.25 * 2/3 = 0.1667 and 0.3 * 2/3 = 0.2, while the lower bound stays
    // fixed.
    const float thresholds[3] = {0.25f, 0.16666667f, 0.083333336f};
    const float softenings[3] = {0.3f, 0.2f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        const MP_GapfillPass pass = MP_GapfillPassAt(0.25f, 0.3f, 3, i);
        EXPECT_FLOAT_EQ(pass.threshold, thresholds[i]) << i;
        EXPECT_FLOAT_EQ(pass.softening, softenings[i]) << i;
        EXPECT_FLOAT_EQ(pass.lowerBound, 0.02f) << i;
    }
    EXPECT_FLOAT_EQ(MP_GapfillPassAt(0.04f, 0.0f, 1, 0).lowerBound, 0.01f);
    // The slider maps to a pass count between 1 and 10: 0.30 gives 3, 0.334 gives 4, and 1.0 gives
    // 10. Values beyond either end clamp to the nearest bound.
    const struct { float slider; int gap, iterative; } counts[] = {
        {0.0f, 1, 1}, {0.30f, 3, 3}, {0.334f, 4, 4}, {1.0f, 10, 10},
        {5.0f, 10, 10}, {-2.0f, 1, 1},   // values from a file outside the slider's range
    };
    for (const auto& c : counts) {
        EXPECT_EQ(MP_GapfillPassCount(c.slider), c.gap) << c.slider;
        EXPECT_EQ(MP_IterativeStepCount(c.slider), c.iterative) << c.slider;
    }
}

TEST_F(ClassicDeNoise, GapfillWorkedValues)
{
    // One 5 x 5 run per case: a grey 30000 field with one pixel of value centre at (2,2). The case
    // gives the expected centre and corner outputs.
    struct Case {
        const char* what;
        unsigned short centre;
        float threshold, iterations, softening, opacity;
        unsigned short centreOut, othersOut;
    };
    // Each pass truncates and loses one level, so three passes of an unfiltered field go from
    // 30000 to 29997. Full softening in one pass gives (8 * 30000 + 43107) / 9 = 31456.33, stored
    // as 31456, while a far pixel loses one level to 29999.
    const Case cases[] = {
        {"threshold 0 filters nothing; three truncating passes", 30000, 0.0f, 0.30f, 0.0f, 100.0f, 29997, 29997},
        {"deviation 0.2 is replaced by the median", 43107, 0.25f, 0.30f, 0.0f, 100.0f, 29997, 29997},
        {"deviation 0.3 is kept", 49660, 0.25f, 0.30f, 0.0f, 100.0f, 49660, 29997},
        {"one pass, full softening: the mean of the nine", 43107, 0.25f, 0.0f, 1.0f, 100.0f, 31456, 30000 - 1},
        {"half opacity: the blend pass mixes with the source", 30000, 0.0f, 0.30f, 0.0f, 50.0f, 29998, 29998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image src = opkit::GreyWithPixel(5, 5, 30000, 2, 2, c.centre);
        auto p = gapRecord(c.threshold, c.iterations, c.softening);
        // Opacity goes in column 1 of the combo row. At 50 the blend pass mixes in the source,
        // which leaves one level more than the 100 % case.
        p->p[kGapCombo][1] = c.opacity;
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseGapfill, *p, src, 5, 5);
        EXPECT_EQ(opkit::PixelAt(out, 5, 2, 2), grey(c.centreOut));
        EXPECT_EQ(opkit::PixelAt(out, 5, 0, 0), grey(c.othersOut));
        // With softening 0 only a pixel judged as deviating changes. The neighbour (1,2) then
        // matches the far corner. Under full softening the neighbour's window would also average
        // in the outlier.
        if (c.softening == 0.0f) {
            EXPECT_EQ(opkit::PixelAt(out, 5, 1, 2), grey(c.othersOut));
        }
    }
}

TEST_F(ClassicDeNoise, GapfillPanoramaJudgesAcrossTheSeam)
{
    // Flat 30000; the only deviating pixel sits in the last column. Column 0 sees it only across the seam,
    // and then falls inside the band that is filtered (one pass, full softening: the mean of the nine).
    const int w = 6, h = 5;
    const Image src = opkit::GreyWithPixel(w, h, 30000, w - 1, 2, 43107);
    auto p = gapRecord(0.25f, 0.0f, 1.0f);
    MP_UI_SetPanoramaMode(0);
    const Image plain = opkit::RunChecked(MP_MT_calcPixelDeNoiseGapfill, *p, src, w, h);
    // Without wrapping, column 0 never sees column 5, so only the single pass's truncation shows:
    // 29999.
    EXPECT_EQ(opkit::PixelAt(plain, w, 0, 2), grey(29999));
    MP_UI_SetPanoramaMode(1);
    const Image wrapped = opkit::RunChecked(MP_MT_calcPixelDeNoiseGapfill, *p, src, w, h);
    // With wrapping, the windows at (0,2) and (0,1) both reach (5,2), giving the same mean of nine
    // as in the worked case.
    EXPECT_EQ(opkit::PixelAt(wrapped, w, 0, 2), grey(31456));
    EXPECT_EQ(opkit::PixelAt(wrapped, w, 0, 1), grey(31456));
    // Rows never join: the top row of column 0 is two rows away from the outlier's row.
    EXPECT_EQ(opkit::PixelAt(wrapped, w, 0, 0), grey(29999));
    EXPECT_EQ(opkit::PixelAt(wrapped, w, 0, 4), grey(29999));
}

TEST_F(ClassicDeNoise, GapfillProgressAfterEveryPass)
{
    const Image src = opkit::Noise(7, 9, 2u);
    // An iterations value of 0.30 means three passes by the schedule above, so progress is
    // reported at 1/3, 2/3 and 1.
    auto p = gapRecord(0.25f, 0.30f, 0.0f);
    const auto values = opkit::ProgressOf([&] { opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseGapfill, *p, src, 7, 9); });
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(values[1], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
}

TEST_F(ClassicDeNoise, GapfillGeometryZeroKeepsThePixel)
{
    const int w = 16, h = 12;
    const Image src = opkit::Noise(w, h, 17u);
    // Threshold 1 with half softening, so pixels that pass through take the pass's rounding. Only
    // the geometry weight decides what reaches the output.
    auto p = gapRecord(1.0f, 0.0f, 0.5f);
    const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};   // additive, top-left quarter, hard
    // The eight geometry values go in row 5, after combo row 4.
    std::copy(set, set + 8, p->p[5]);
    const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseGapfill, *p, src, w, h);
    // Outside the set: kept by the pass, then the blend pass's geometry weight 0 writes the source through the
    // round trip.
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(opkit::PixelAt(out, w, w - 1, h - 1)[ch], opkit::storeOf(opkit::PixelAt(src, w, w - 1, h - 1)[ch]));
    // Inside the set the filter does change pixels, so the output as a whole differs from the
    // source.
    EXPECT_NE(out, src);
}

// ---- Variance -------------------------------------------------------------------------------------------------

// The variance filter in plain loops over the window, with the tables the driver built (it leaves them).
Image bruteVariance(const Image& src, int w, int h, const MP_Params& p, int o, bool panorama)
{
    // Luminance weights in 14-bit fixed point (16384 = 1 << 14). The weighted sum is computed in
    // 64 bits, shifted back by 14 and clamped to 0..65535. Truncating each weight can leave a grey
    // pixel a level or two under its value.
    const int wr = int(p.lumr * 16384.0f), wg = int(p.lumg * 16384.0f), wb = int(p.lumb * 16384.0f);
    std::vector<int> lum(std::size_t(w) * h);
    for (std::size_t i = 0; i < lum.size(); ++i)
        lum[i] = std::clamp(int((std::int64_t(wr) * src[3 * i] + std::int64_t(wg) * src[3 * i + 1] +
                                 std::int64_t(wb) * src[3 * i + 2]) >> 14), 0, 65535);
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t c = std::size_t(y) * w + x;
            const int lc = lum[c];
            float lumd = 0.0f, lumsum = 0.0f, s[3] = {0.0f, 0.0f, 0.0f};
            // Rows are cut at the image edges and never wrap. Only columns wrap, and only in
            // panorama mode.
            for (int ky = std::max(-o, -y); ky <= std::min(o, h - 1 - y); ++ky) {
                // The half-width for row offset ky comes from the driver's lx table, centred at
                // index 500. Clamping to 0..500 matches the radius cap of 500.
                const int lx = std::clamp(int(p.lx[500 + ky]), 0, 500);
                for (int kx = -lx; kx <= lx; ++kx) {
                    int xx = x + kx;
                    // The double modulo maps negative columns onto the right edge: x + kx = -1
                    // becomes w - 1.
                    if (panorama) xx = ((xx % w) + w) % w;
                    else if (xx < 0 || xx >= w) continue;
                    const std::size_t q = std::size_t(y + ky) * w + xx;
                    const int d = lum[q] - lc;
                    // Weight = spatial kernel times a weight on the luminance difference d. lumsum
                    // gathers the same weights times a power of d, and j = lumsum / lumd sets how
                    // much of the source value survives.
                    const float wt = MP_KernelTableAt(ky, kx) * MP_DiffWeightAt(d);
                    lumd += wt;
                    lumsum += wt * MP_DiffPowAt(d);
                    for (int k = 0; k < 3; ++k) s[k] += wt * MP_UShortToFloat(src[3 * q + k]);
                }
            }
            const float j = lumsum / lumd;
            const float m = MP_CurveTable[lc];
            for (int k = 0; k < 3; ++k) {
                const float v = MP_UShortToFloat(src[3 * c + k]);
                // The mask m comes from the curve at the centre luminance. m = 0 returns the
                // source value, and m = 1 gives mean * (1 - j) + v * j.
                out[3 * c + k] = MP_FloatToUShort(m * ((s[k] / lumd) * (1.0f - j) + v * j) + (1.0f - m) * v);
            }
        }
    return out;
}

TEST_F(ClassicDeNoise, VarianceEqualsBruteForce)
{
    const int w = 37, h = 23;
    const Image src = opkit::Noise(w, h, 77u);
    auto p = varianceRecord(0.2f, 0.25f);
    // A radius slider of 0.2 maps to a window radius of 5. The brute force is given the same 5, so
    // both walk the same rows.
    EXPECT_EQ(MP_VarianceRadius(p.get()), 5);
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        MP_UI_SetPanoramaMode(panorama);
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseVariance, *p, src, w, h);
        EXPECT_EQ(out, bruteVariance(src, w, h, *p, 5, panorama != 0));
        EXPECT_NE(out, src);
    }
}

TEST_F(ClassicDeNoise, VarianceSmallCases)
{
    {
        // Radius 0 still gives a window of one row each way. Rows two or more away from the
        // outlier at row 4 stay black, while rows 3 and 5 pick it up.
        SCOPED_TRACE("radius 0 is a window of radius 1");
        auto p = varianceRecord(0.0f, 0.25f);
        EXPECT_EQ(MP_VarianceRadius(p.get()), 1);
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseVariance, *p,
                                            opkit::GreyWithPixel(9, 9, 0, 4, 4, 60000), 9, 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (std::abs(y - 4) > 1) {
                    EXPECT_EQ(opkit::PixelAt(out, 9, x, y), grey(0)) << x << "," << y;
                }
        EXPECT_NE(opkit::PixelAt(out, 9, 4, 3), grey(0));
        EXPECT_NE(opkit::PixelAt(out, 9, 4, 5), grey(0));
    }
    {
        SCOPED_TRACE("1 x 1: the centre alone");
        const Image src = opkit::Uniform(1, 1, {1000, 40000, 65535});
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseVariance, *varianceRecord(0.2f, 0.25f), src, 1, 1);
        // With one pixel the mean equals the pixel, so any j returns the source. Only the store's
        // rounding remains.
        EXPECT_EQ(out, (Image{opkit::storeOf(1000), opkit::storeOf(40000), opkit::storeOf(65535)}));
    }
    {
        SCOPED_TRACE("uniform stays uniform");
        // The weighted mean of equal values comes back as the value, give or take the last float bit, and is
        // then truncated: 30000 or one level lower.
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseVariance, *varianceRecord(0.2f, 0.25f),
                                            opkit::Uniform(12, 10, grey(30000)), 12, 10);
        for (const unsigned short v : out) ASSERT_TRUE(v == 29999 || v == 30000) << v;
    }
    {
        SCOPED_TRACE("mask at 0");
        auto p = varianceRecord(0.2f, 0.25f);
        // Setting the mask curve in row 2 to 0 makes m = 0 everywhere, so every channel is the
        // stored source.
        opkit::SetFlatCurve(*p, 2, 0.0f);
        const Image src = opkit::Noise(12, 10, 4u);
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseVariance, *p, src, 12, 10);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], opkit::storeOf(src[i])) << i;
    }
    {
        SCOPED_TRACE("a radius far beyond the slider's range");
        // Any radius above the cap comes back as 500, the largest index the lx table clamp allows.
        auto p = varianceRecord(1e9f, 0.25f);
        EXPECT_EQ(MP_VarianceRadius(p.get()), 500);
    }
}

TEST_F(ClassicDeNoise, VarianceBlendWorkerGivesThePlainBytes)
{
    const int w = 21, h = 13;
    const Image src = opkit::Noise(w, h, 5u);
    auto p = varianceRecord(0.1f, 0.5f);
    const Image plain = opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseVariance, *p, src, w, h);
    // The forced blend worker must reproduce the plain worker's bytes when the combo row is as
    // RecordFor leaves it.
    MP_DetailForceBlend(true);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseVariance, *p, src, w, h), plain);
}

TEST_F(ClassicDeNoise, VarianceProgressAfterEveryRound)
{
    // One thread fixes how rows are split into rounds. Progress after each round is rows done /
    // 200.
    MP_FrameSetThreadCount(1);
    const Image src = opkit::Noise(3, 200, 6u);   // three rounds: 66, 133 and 200 rows
    auto p = varianceRecord(0.02f, 0.5f);
    const auto values = opkit::ProgressOf(
        [&] { opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseVariance, *p, src, 3, 200); });
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 66.0f / 200.0f);
    EXPECT_FLOAT_EQ(values[1], 133.0f / 200.0f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
}

// ---- Iterative ------------------------------------------------------------------------------------------------

TEST_F(ClassicDeNoise, IterativeWithoutSharpnessIsItsVarianceStep)
{
    const int w = 23, h = 17;
    const Image src = opkit::Noise(w, h, 31u);
    // Sharpness 0 with iterations 0.334, which gives four steps by the schedule. A curve that is
    // not flat checks that the mask row is passed on.
    auto p = iterativeRecord(0.1f, 0.334f, 0.0f);
    opkit::SetCurve(*p, 3, {0.2f, 0.5f, 1.0f, 1.0f, 0.7f, 0.4f});
    const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseIterative, *p, src, w, h);
    // The variance operator on the record the iterative operator hands it, then the truncating blend.
    auto v = std::make_unique<MP_Params>(*p);
    v->p[1][0] = 0.0f;
    std::memcpy(v->p[2], p->p[3], sizeof v->p[2]);
    std::memset(v->p[3], 0, sizeof v->p[3]);
    v->p[3][1] = 100.0f;
    std::memset(v->p[4], 0, sizeof v->p[4]);
    const Image variance = opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseVariance, *v, src, w, h);
    // The iterative output equals the variance output after one more store. Four steps at
    // sharpness 0 therefore leave the values unchanged.
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], opkit::storeOf(variance[i])) << i;
}

TEST_F(ClassicDeNoise, IterativeProgressInTwoHalves)
{
    MP_FrameSetThreadCount(1);
    const Image src = opkit::Noise(5, 7, 1u);
    // Sharpness 0.5 with 0.334, which means four steps.
    auto p = iterativeRecord(0.1f, 0.334f, 0.5f);   // four min-max steps
    const auto values = opkit::ProgressOf(
        [&] { opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseIterative, *p, src, 5, 7); });
    ASSERT_EQ(values.size(), 5u);
    EXPECT_FLOAT_EQ(values[0], 0.5f);   // the variance step's one round, in the first half
    // The variance step fills the first half with its one round. Step k of four then reports 0.5 +
    // 0.5 * k / 4: 0.625, 0.75, 0.875 and 1.
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(values[std::size_t(j) + 1], 0.5f + 0.5f * float(j + 1) / 4.0f) << j;
    EXPECT_FLOAT_EQ(MP_DriverProgressContext.scale, 1.0f);   // the span is the caller's again
    EXPECT_FLOAT_EQ(MP_DriverProgressContext.offset, 0.0f);
}

TEST_F(ClassicDeNoise, IterativeOneStepOfFullStrength)
{
    // "Iterationen" 0: one min-max step; a dark outlier among grey moves toward its neighbours.
    const Image src = opkit::GreyWithPixel(7, 7, 30000, 3, 3, 20000);
    auto p = iterativeRecord(0.0f, 0.0f, 1.0f);
    const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseIterative, *p, src, 7, 7);
    // The centre's red channel, pulled from 20000 toward the 30000 around it. Ten steps must pull
    // further without passing the neighbours.
    const unsigned short one = opkit::PixelAt(out, 7, 3, 3)[0];
    auto more = iterativeRecord(0.0f, 1.0f, 1.0f);   // ten steps pull it further
    const unsigned short ten = opkit::PixelAt(opkit::RunChecked(MP_MT_calcPixelDeNoiseIterative, *more, src, 7, 7), 7, 3, 3)[0];
    EXPECT_GT(one, 20000);
    EXPECT_GT(ten, one);
    EXPECT_LE(ten, 30000);
}

}   // namespace
