// Compound tone operators: each against the chain of stage drivers it stands for, the worked numbers of
// their own passes (flatness window, weight table, histogram curve, brightness curve), progress spans,
// failing allocations and stages, the caller's record, in-place runs, registration and list entries.

#include "tonal_test_support.h"

#include "blur_family.h"
#include "colour_ops.h"
#include "compound_tone.h"
#include "gradation.h"
#include "kernel_traits.h"
#include "kernel_widths.h"
#include "light_ops_support.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "record_completion.h"
#include "soft_contrast.h"
#include "tonal_context.h"
#include "weighted_bw.h"

#include "operator_list_test_support.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using lightops::Image;
using Driver = lightops::Driver;

// Seeded noise: every channel independent, so neighbours and channels differ everywhere.
Image noise(int w = 48, int h = 32, unsigned seed = 20261214u)
{
    // Samples are interleaved three per pixel, and every sample is drawn from the full 0..65535
    // range. The fixed seed makes each run see the same image, so a failure can be reproduced.
    Image img(w, h);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> level(0, 65535);
    for (unsigned short& v : img.px) v = static_cast<unsigned short>(level(rng));
    return img;
}

// The record the run entry hands a compound operator: default weights, psf 1, unit multiplier 0.5, the
// sliders in rows 0.., the combo row at (0, 100), an empty geometry row, lx prepared for the key.
MP_Params callerRecord(const char* key, std::initializer_list<float> sliders, int comboRow)
{
    // lightops::record fills the slider rows and the combo row. The fields set after it are the
    // per-run multipliers the kernel-width code reads.
    MP_Params rec = lightops::record(sliders, comboRow);
    rec.unit_kernel_multiplier = 0.5f;
    rec.cpu_loopstep_mulitplier = 1.0f;
    rec.gpu_loopstep_mulitplier = 1.0f;
    // The fields prepared here for the key are copied into every stage record that stageRecord
    // derives from this one. The chains therefore see the same prepared values as the operator's
    // own stages.
    MP_calcKernelBorderWidths(key, &rec, nullptr);
    return rec;
}

// Six (x, y) curve points with x at 0, 0.2, …, 1. kFlat holds y at 1 throughout, kIdentity has y
// equal to x, and kC2 rises from 0 to 0.8 in the middle and falls back to 0 at x = 1.
constexpr std::array<float, 12> kFlat = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
constexpr std::array<float, 12> kC2 = {0, 0, 0.2f, 0.5f, 0.4f, 0.8f, 0.6f, 0.8f, 0.8f, 0.5f, 1.0f, 0};
constexpr std::array<float, 12> kIdentity = {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};

// A stage's record: a fresh copy of the caller's with only the listed rows set, the combo row (0, 100)
// and the geometry row after it empty.
struct Row {
    // The first record row that receives the values.
    int row;
    std::vector<float> values;   // one slider value, or twelve curve values
};
// The record is copied, so rows not listed keep the caller's values. Slider rows, lum weights and
// multipliers therefore reach the stage unchanged, as they would inside the operator.
MP_Params stageRecord(const MP_Params& caller, std::initializer_list<Row> rows, int comboRow)
{
    MP_Params rec = caller;
    // A slider fills only column 0 of its row, and a curve fills columns 0..11.
    for (const Row& r : rows) std::copy(r.values.begin(), r.values.end(), rec.p[r.row]);
    rec.p[comboRow][0] = 0.0f;
    rec.p[comboRow][1] = 100.0f;
    // The row after the combo is the stage's geometry row. Clearing it keeps the caller's geometry
    // out of the stages, since only the operator's final blend may apply it.
    std::fill(std::begin(rec.p[comboRow + 1]), std::end(rec.p[comboRow + 1]), 0.0f);
    return rec;
}
// Converts a point table into the vector form that Row takes.
std::vector<float> curve(const std::array<float, 12>& c) { return {c.begin(), c.end()}; }

// Runs out of place on the caller's own record (lightops::run works on a copy).
Image runOn(Driver driver, const Image& src, MP_Params& rec)
{
    // The driver reads from a copy, so src stays intact. The zero-filled destination makes any
    // unwritten sample show up in a comparison.
    Image in = src, out(src.w, src.h, 0);
    // The caller's record is passed by address, not copied, so a test can read back what the
    // driver wrote into it, such as HistogramEqualize's curve in row 0.
    EXPECT_EQ(driver(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec), MP_SUCCESS);
    return out;
}

// The record is taken by value, so each stage gets a fresh copy, just as each stage inside the
// operator gets its own. When from and to are the same image, the stage runs in place.
void stage(Driver driver, const Image& from, Image& to, MP_Params rec)
{
    // The drivers take a non-const source pointer, which is why the cast is needed.
    ASSERT_EQ(driver(from.w, from.h, const_cast<unsigned short*>(from.px.data()), to.px.data(), 6, 6, &rec),
              MP_SUCCESS);
}

// --- the chains, written out stage by stage ---

Image reduceFogChain(const Image& src, const MP_Params& caller, float s)
{
    // Written out stage by stage, this is the ReduceFog chain: WeighedBW into P, then LightShadow
    // and LocalContrast in place on P.
    Image P(src.w, src.h);
    MP_Params wbw = stageRecord(caller, {{0, {0.25f * s}}}, 1);
    // Column 1 of the combo row is the stage's opacity, and here it is sqrt(s) * 100. For s = 0.5
    // it is about 70.7, and for s = 0 the stage has no effect.
    wbw.p[1][1] = std::sqrt(s) * 100.0f;
    stage(MP_MT_calcPixelWeighedBW, src, P, wbw);
    stage(MP_MT_calcPixelLightShadow, P, P,
          stageRecord(caller, {{0, {1.0f}}, {1, {0.0f}}, {2, {0.5f - 0.5f * s}}, {3, {0.5f}}}, 4));
    // At s = 0 the LocalContrast stage is skipped entirely, and P is what LightShadow produced.
    // Row 1 gives 0.5 * 0.5 + 0.25 = 0.5 at s = 0.5.
    if (s >= 0.001f) {
        MP_Params lc = stageRecord(caller, {{0, {0.5f}}, {1, {0.5f * s + 0.25f}}, {2, curve(kC2)}}, 3);
        MP_calcKernelWidths(125, &lc);   // trunc(1 * 250 * 0.5)
        stage(MP_MT_calcPixelLocalContrast, P, P, lc);
    }
    return P;
}

// The flatness analysis, mask blur, weight table and merge in plain arithmetic.
void flattenPasses(const Image& src, Image& P, float s, float g, float b, float q)
{
    // grey holds each pixel's channel mean. mask holds 65535 where the 7 × 7 neighbourhood is
    // flat, falling towards 0 where it is rough.
    const int w = src.w, h = src.h;
    std::vector<unsigned short> grey(std::size_t(w) * h), mask(grey.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short* c = src.at(x, y);
            const long t = long(c[0]) + c[1] + c[2];
            // The window reaches three pixels each way and is clipped at the image edges. n counts
            // only the pixels inside, so a corner pixel sees 4 × 4 = 16 of them, an edge pixel 7 ×
            // 4 = 28 and an interior pixel 49.
            long sum = 0, n = 0;
            for (int yy = y - 3; yy <= y + 3; ++yy)
                for (int xx = x - 3; xx <= x + 3; ++xx) {
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                    const unsigned short* o = src.at(xx, yy);
                    // The roughness measure is the absolute difference between channel sums, so a
                    // pixel that equals the centre, including the centre itself, adds nothing.
                    sum += std::labs(long(o[0]) + o[1] + o[2] - t);
                    ++n;
                }
            // sum / 3 is integer division, done before converting to float. The result is the mean
            // per-channel deviation as a fraction of full scale.
            float v = float(sum / 3) / float(n) / 65535.0f;
            // Deviations below 0.025 count as flat. Above that, the range is stretched back to
            // 0..1.
            v = std::min(std::max((v - 0.025f) / 0.975f, 0.0f), 1.0f);
            // The root doubled and clamped saturates at v = 0.25, so moderately rough windows
            // already give a mask of 0.
            v = std::min(std::max(2.0f * std::sqrt(v), 0.0f), 1.0f);
            mask[std::size_t(y) * w + x] = static_cast<unsigned short>((1.0f - v) * 65535.0f);
            // t / 3 truncates, so white (196605) gives 65535 and black gives 0.
            grey[std::size_t(y) * w + x] = static_cast<unsigned short>(t / 3);
        }
    // Blurs the mask in place before the merge reads it.
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, w, h, mask.data(), mask.data(), 2, 2), MP_SUCCESS);
    // With g = 0.2, d = 0.13. The exponent k is 1.0 at b = 0.5 and 1.38 at b = 0.3, so a
    // brightness of 0.5 leaves the processed values unchanged by the power step.
    const float d = 0.15f * g + 0.1f, k = (1.0f - b) * 1.9f + 0.05f;
    for (std::size_t i = 0; i < grey.size(); ++i) {
        // Capping the distance at d makes dist / d equal 1 for every tone outside the band, so its
        // weight is exactly 0.
        const float dist = std::min(std::fabs(q - float(grey[i]) / 65535.0f), d);
        // hw is the tone weight on a 14-bit scale. At dist 0 and s = 0.75 it is trunc(16383 ×
        // 0.75) = 12287. At s = 0 it is 0 everywhere, which leaves the source unchanged.
        const int hw = int(std::min(std::max(std::sqrt(1.0f - dist / d), 0.0f), 1.0f) * (16383.0f * s));
        // Shifting by 2 brings the 16-bit mask onto the same 0..16383 scale as hw.
        const int l = mask[i] >> 2;
        for (int c = 0; c < 3; ++c) {
            const int o = src.px[i * 3 + c];
            const int e = int(std::pow(float(P.px[i * 3 + c]) / 65535.0f, k) * 65535.0f);
            // Flat areas, where l is near 16383, take almost all of the powered processed value.
            // Rough areas keep the original sample.
            const int inner = ((16384 - l) * o + l * e) >> 14;
            // The tone weight then decides how much of that inner mix replaces the source sample.
            // With hw = 0 the result is (16384 × o) >> 14 = o.
            P.px[i * 3 + c] = static_cast<unsigned short>(((16384 - hw) * o + hw * inner) >> 14);
        }
    }
}

// The FlattenLuminance chain: ColorIntensity from the source into P, SoftDetail in place on P, and
// then the plain passes, which read both the source and P.
Image flattenChain(const Image& src, const MP_Params& caller)
{
    const float s = caller.p[0][0], g = caller.p[1][0], b = caller.p[2][0];
    // q is the base colour's luminance from row 3, columns 2..4, weighted by the record's lum
    // weights. For (0.15, 0.15, 0.15) with weights summing to 1, q is 0.15.
    const float q = caller.lumr * caller.p[3][2] + caller.lumg * caller.p[3][3] + caller.lumb * caller.p[3][4];
    Image P(src.w, src.h);
    // Row 0 is 0.25 - 0.25 s, which is 0.0625 at the default s = 0.75. Both stages get the
    // all-ones curve.
    stage(MP_MT_calcPixelColorIntensity, src, P, stageRecord(caller, {{0, {0.25f - 0.25f * s}}, {1, curve(kFlat)}}, 2));
    stage(MP_MT_calcPixelSoftDetail, P, P, stageRecord(caller, {{0, {g}}, {1, {0.0f}}, {2, curve(kFlat)}}, 3));
    flattenPasses(src, P, s, g, b, q);
    return P;
}

// The histogram curve from a one-in-nine sample, counted here independently.
std::array<float, 12> histogramCurve(const Image& src, const MP_Params& rec, float s)
{
    // 16384 bins. Each weight is scaled to 16383, and shifting the weighted sum by 16 gives the
    // bin. Grey 20003 with weights 0.3333, 0.3334, 0.3333 sums to 16382 × 20003 >> 16, which is
    // bin 5000.
    std::vector<long> bins(16384, 0);
    const long wr = long(rec.lumr * 16383.0f), wg = long(rec.lumg * 16383.0f), wb = long(rec.lumb * 16383.0f);
    // Only every third row and column is sampled, which is one pixel in nine.
    for (int y = 0; y < src.h; y += 3)
        for (int x = 0; x < src.w; x += 3) {
            const unsigned short* c = src.at(x, y);
            // The clamp catches weights that sum above 1, which would otherwise index past the
            // last bin.
            ++bins[std::min(16383L, (c[0] * wr + c[1] * wg + c[2] * wb) >> 16)];
        }
    long n = 0;
    // Bins 0..9 and 16375..16383 are left out of the total, so near-black and near-white samples
    // do not shape the curve.
    for (int i = 10; i <= 16374; ++i) n += bins[i];
    // F(upto) is the fraction of the counted samples that lie in bins 10..upto.
    auto F = [&](int upto) {
        long c = 0;
        for (int i = 10; i <= upto; ++i) c += bins[i];
        return float(c) / float(n);
    };
    // Each inner point moves by a share of its distance from F: 0.35 s at x = 0.2 and 0.8, and 0.7
    // s at 0.4 and 0.6. At s = 1 with F(6553) = 1, the y at x = 0.4 is 0.4 - 0.7 × (0.4 - 1) =
    // 0.82.
    return {0, 0, 0.2f, 0.2f - 0.35f * s * (0.2f - F(3276)), 0.4f, 0.4f - 0.7f * s * (0.4f - F(6553)),
            0.6f, 0.6f - 0.7f * s * (0.6f - F(9830)), 0.8f, 0.8f - 0.35f * s * (0.8f - F(13107)), 1, 1};
}

// The DynamicLuminance chain: one gradation pass with the curve, or two in place for the double
// operator, followed by a WeighedBW pass with row 0 at 0.
Image dynamicChain(const Image& src, const MP_Params& caller, const std::array<float, 12>& c, bool twice)
{
    Image P(src.w, src.h);
    stage(MP_MT_calcPixelGradationLagrange, src, P, stageRecord(caller, {{0, curve(c)}}, 1));
    if (twice) stage(MP_MT_calcPixelGradationLagrange, P, P, stageRecord(caller, {{0, curve(c)}}, 1));
    stage(MP_MT_calcPixelWeighedBW, P, P, stageRecord(caller, {{0, {0.0f}}}, 1));
    return P;
}

// The curve is left zero-initialised, so any point the function does not write stays 0.
std::array<float, 12> dynamicCurve(float intensity, float compression)
{
    std::array<float, 12> c{};
    MP_calcDynamicLuminanceCurve(intensity, compression, c.data());
    return c;
}

class CompoundTone : public ::testing::Test {
protected:
    // The abort flag is cleared so that no earlier state stops the drivers midway. The progress
    // context is saved because the compound drivers change it.
    void SetUp() override
    {
        EnsureTonalEngine();
        m_abort = MP_UI_GetAbort();
        MP_UI_SetAbort(0);
        m_span = MP_DriverProgressContext;
    }
    void TearDown() override
    {
        // Disarming failing allocations here means a test that stops midway through its failure
        // loop cannot leave later tests failing.
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(m_abort);
        MP_DriverProgressContext = m_span;
    }
    int m_abort = 0;
    MP_DriverProgress m_span{};
};

// Shared by several tests. ProgressSpans and FlattenLuminanceStageAndBlurFailures pick entries by
// index, so the order below must stay as it is.
struct OperatorCase {
    const char* what;
    const char* key;
    Driver driver;
    MP_Params rec;
};

// One record per operator at settings where every stage runs.
std::vector<OperatorCase> operatorCases()
{
    // The cases are ReduceFog, FlattenLuminance, HistogramEqualize, DynamicLuminance and
    // DoubleDynamicLuminance, in that order.
    return {
        {"ReduceFog 0.5", "MP_calcPixelReduceFog", MP_MT_calcPixelReduceFog,
         callerRecord("MP_calcPixelReduceFog", {0.5f}, 1)},
        {"FlattenLuminance defaults", "MP_calcPixelFlattenLuminance", MP_MT_calcPixelFlattenLuminance,
         [] {
             MP_Params r = callerRecord("MP_calcPixelFlattenLuminance", {0.75f, 0.2f, 0.5f}, 4);
             // The base colour (0.15, 0.15, 0.15) goes in row 3, columns 2..4, matching the list
             // entry's colour defaults.
             r.p[3][2] = r.p[3][3] = r.p[3][4] = 0.15f;
             return r;
         }()},
        {"HistogramEqualize 1.0", "MP_calcPixelHistogramEqualize", MP_MT_calcPixelHistogramEqualize,
         callerRecord("MP_calcPixelHistogramEqualize", {1.0f}, 1)},
        {"DynamicLuminance 1.0, 0.5", "MP_calcPixelDynamicLuminance", MP_MT_calcPixelDynamicLuminance,
         callerRecord("MP_calcPixelDynamicLuminance", {1.0f, 0.5f}, 2)},
        {"DoubleDynamicLuminance 0.2, 1.0", "MP_calcPixelDoubleDynamicLuminance",
         MP_MT_calcPixelDoubleDynamicLuminance, callerRecord("MP_calcPixelDoubleDynamicLuminance", {0.2f, 1.0f}, 2)},
    };
}

// Each expected image is built from the stage drivers and the plain-arithmetic helpers. The
// operator is then run through lightops::run, and both images must match bit for bit.
TEST_F(CompoundTone, EachOperatorEqualsItsChain)
{
    const Image src = noise();
    struct Case {
        const char* what;
        const char* key;
        Driver driver;
        MP_Params rec;
        Image expected;
    };
    std::vector<Case> cases;
    // ReduceFog is checked at s = 0, where LocalContrast is skipped, and at two strengths where it
    // runs.
    for (float s : {0.0f, 0.5f, 1.0f}) {
        const MP_Params rec = callerRecord("MP_calcPixelReduceFog", {s}, 1);
        cases.push_back({"ReduceFog", "MP_calcPixelReduceFog", MP_MT_calcPixelReduceFog, rec,
                         reduceFogChain(src, rec, s)});
    }
    {
        MP_Params rec = callerRecord("MP_calcPixelFlattenLuminance", {0.75f, 0.2f, 0.5f}, 4);
        rec.p[3][2] = rec.p[3][3] = rec.p[3][4] = 0.15f;
        cases.push_back({"FlattenLuminance defaults", "", MP_MT_calcPixelFlattenLuminance, rec, flattenChain(src, rec)});
    }
    for (float s : {0.0f, 1.0f}) {
        const MP_Params rec = callerRecord("MP_calcPixelHistogramEqualize", {s}, 1);
        MP_Params grad = rec;
        // At strength 0 the expected curve is the identity. At strength 1 it comes from this
        // file's own bin count rather than from the operator's.
        const std::array<float, 12> c = s == 0.0f ? kIdentity : histogramCurve(src, rec, s);
        std::copy(c.begin(), c.end(), grad.p[0]);
        Image expected(src.w, src.h);
        // The gradation record keeps the caller's combo row, so the operator's opacity and
        // geometry apply here just as in the operator.
        stage(MP_MT_calcPixelGradationLagrange, src, expected, grad);
        cases.push_back({"HistogramEqualize", "", MP_MT_calcPixelHistogramEqualize, rec, expected});
    }
    {
        const MP_Params rec = callerRecord("MP_calcPixelDynamicLuminance", {1.0f, 1.0f}, 2);
        cases.push_back({"DynamicLuminance 1.0, 1.0", "", MP_MT_calcPixelDynamicLuminance, rec,
                         dynamicChain(src, rec, dynamicCurve(1.0f, 1.0f), false)});
        // At intensity 0.5 the curve points are the identity for any compression (see
        // DynamicLuminanceCurvePoints). The gradation still changes the image, because its curve
        // ends lie outside 0..1.
        const MP_Params neutral = callerRecord("MP_calcPixelDynamicLuminance", {0.5f, 0.3f}, 2);
        cases.push_back({"DynamicLuminance 0.5, 0.3 (identity points)", "", MP_MT_calcPixelDynamicLuminance, neutral,
                         dynamicChain(src, neutral, kIdentity, false)});
        const MP_Params dbl = callerRecord("MP_calcPixelDoubleDynamicLuminance", {0.0f, 1.0f}, 2);
        cases.push_back({"DoubleDynamicLuminance 0.0, 1.0", "", MP_MT_calcPixelDoubleDynamicLuminance, dbl,
                         dynamicChain(src, dbl, dynamicCurve(0.0f, 1.0f), true)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.rec.p[0][0]);
        const Image out = lightops::run(c.driver, src, c.rec);
        EXPECT_EQ(out, c.expected);
        // Without this check, a chain that did nothing would match an operator that also did
        // nothing.
        EXPECT_NE(out, src) << "the fixture must show the effect";
    }
}

TEST_F(CompoundTone, DynamicLuminanceCurvePoints)
{
    struct Case {
        float intensity, compression;
        // The comments below pair intensity i with e = 2i - 1 and give the compression as z.
        std::array<float, 4> y;   // at x = 0.2, 0.4, 0.6, 0.8
    } cases[] = {
        {1.0f, 1.0f, {0.52f, 0.69f, 0.71f, 0.78f}},   // e = 1, z = 1
        {0.0f, 1.0f, {0.21f, 0.24f, 0.26f, 0.45f}},   // e = -1, z = 1
        {0.5f, 0.0f, {0.2f, 0.4f, 0.6f, 0.8f}},       // e = 0, z = 0
        {0.5f, 1.0f, {0.2f, 0.4f, 0.6f, 0.8f}},
        {0.75f, 0.0f, {0.28f, 0.505f, 0.695f, 0.87f}},   // e = 0.5, z = 0: 0.2 + 0.08 ...
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.intensity << ", " << c.compression);
        const std::array<float, 12> pts = dynamicCurve(c.intensity, c.compression);
        // Both end points stay at (0, 0) and (1, 1), and the x coordinates are never moved,
        // whatever the settings.
        EXPECT_EQ(pts[0], 0.0f);
        EXPECT_EQ(pts[1], 0.0f);
        EXPECT_EQ(pts[10], 1.0f);
        EXPECT_EQ(pts[11], 1.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pts[2 + 2 * i], (std::array<float, 4>{0.2f, 0.4f, 0.6f, 0.8f}[i])) << i;
            EXPECT_NEAR(pts[3 + 2 * i], c.y[i], 1e-6) << i;
        }
    }
}

TEST_F(CompoundTone, HistogramEqualizeCurve)
{
    // Identity at strength 0: the record's row 0 gets exactly the six points, and grey 16384 follows
    // GradationLagrange's linear curve (its ends at -0.01 and 1.01) to 16342.
    {
        // A uniform image contributes only one bin to the histogram.
        Image grey(9, 7, 16384);
        MP_Params rec = callerRecord("MP_calcPixelHistogramEqualize", {0.0f}, 1);
        const Image out = runOn(MP_MT_calcPixelHistogramEqualize, grey, rec);
        std::array<float, 12> row;
        // The curve is read back from the caller's record, because runOn hands the driver that
        // record itself.
        std::copy(rec.p[0], rec.p[0] + 12, row.begin());
        EXPECT_EQ(row, kIdentity);
        EXPECT_EQ(out.at(4, 3)[0], 16342);
        EXPECT_EQ(out.at(8, 6)[2], 16342);
    }
    // Columns 0..2 black (bin 0), 3..5 at 20003 (bin 5000), 6..8 white (bin 16381): only bin 5000 counts,
    // so F(3276) = 0 and F(6553..13107) = 1. Counting black or white would halve those.
    struct Case {
        const char* what;
        std::array<int, 3> levels;
        float weight;
        std::array<float, 4> y;
    } cases[] = {
        {"ends excluded", {0, 20003, 65535}, 0.3333f, {0.13f, 0.82f, 0.88f, 0.87f}},
        {"all black: no distribution, identity (mend)", {0, 0, 0}, 0.3333f, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"weights summing to 3: bins clamped, none in range", {65535, 65535, 65535}, 1.0f, {0.2f, 0.4f, 0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nine columns in three bands of three, over four rows. Sampling every third row and
        // column hits rows 0 and 3 and columns 0, 3 and 6, which is one sample per band per row.
        Image img(9, 4);
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const int v = c.levels[x / 3];
                img.set(x, y, v, v, v);
            }
        MP_Params rec = callerRecord("MP_calcPixelHistogramEqualize", {1.0f}, 1);
        // With weights 1, 1, 1 the sum is 3, so white lands far above 16383 and is clamped into an
        // excluded bin. No sample counts, and the curve must fall back to the identity.
        rec.lumr = rec.lumb = c.weight;
        rec.lumg = c.weight == 1.0f ? 1.0f : 0.3334f;
        runOn(MP_MT_calcPixelHistogramEqualize, img, rec);
        for (int i = 0; i < 4; ++i) {
            // With no counted samples the fraction would be 0 / 0, so the check rules out NaN in
            // every moving point.
            EXPECT_FALSE(std::isnan(rec.p[0][3 + 2 * i])) << i;
            EXPECT_NEAR(rec.p[0][3 + 2 * i], c.y[i], 1e-6) << i;
        }
    }
}

TEST_F(CompoundTone, FlattenWeightTable)
{
    // Defaults: s 0.75, g 0.2 (d = 0.13), base grey 0.15 from (0.15, 0.15, 0.15).
    const float q = 0.3333f * 0.15f + 0.3334f * 0.15f + 0.3333f * 0.15f;
    MP_calcFlattenWeightTable(q, 0.75f, 0.2f);
    // The table is global and indexed by 16-bit level, 0..65535.
    const int centre = int(q * 65535.0f);
    EXPECT_EQ(MP_FlattenWeightTable[centre], 12287);   // trunc(16383 * 0.75) with the root just below 1
    EXPECT_EQ(MP_FlattenWeightTable[0], 0);            // 0.15 away, beyond d
    // Two levels past q + d clears float rounding at the band edge, so the weight there must
    // already be 0.
    const int far = int((q + 0.13f) * 65535.0f) + 2;
    for (int i : {far, far + 1, 32768, 65535}) EXPECT_EQ(MP_FlattenWeightTable[i], 0) << i;
    // Two hundred levels inside the lower band edge. The root is small but positive there, so the
    // weight lies strictly between 0 and the centre value.
    const int near = int((q - 0.13f) * 65535.0f) + 200;   // inside d on the dark side
    EXPECT_GT(MP_FlattenWeightTable[near], 0);
    EXPECT_LT(MP_FlattenWeightTable[near], 12287);
    // Half of d away: sqrt(0.5) * 12287.25 = 8688.2.
    EXPECT_NEAR(MP_FlattenWeightTable[int((q + 0.065f) * 65535.0f)], 8688, 3);

    // At strength 0 every entry is 0, which is why the merge then leaves the source alone.
    MP_calcFlattenWeightTable(q, 0.0f, 0.2f);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(MP_FlattenWeightTable[i], 0) << i;
}

TEST_F(CompoundTone, FlattenAnalysisCountsOnlyPixelsInsideTheImage)
{
    // All black but one white pixel X next to the pixel under test: v = 65535 / n / 65535 = 1 / n.
    // n = 16: v = 0.0625 -> 0.0384615 -> 2 sqrt = 0.3922 -> mask trunc(0.6078 * 65535).
    auto expectedMask = [](int n) {
        // This mirrors the analysis in flattenPasses for a window with a single deviating pixel
        // whose channel sums differ by 3 × 65535.
        float v = 1.0f * 65535.0f / float(n) / 65535.0f;
        v = std::min(std::max((v - 0.025f) / 0.975f, 0.0f), 1.0f);
        v = std::min(std::max(2.0f * std::sqrt(v), 0.0f), 1.0f);
        return int((1.0f - v) * 65535.0f);
    };
    EXPECT_NEAR(expectedMask(16), 39831, 2);
    EXPECT_NEAR(expectedMask(28), 51793, 2);
    EXPECT_EQ(expectedMask(49), 65535);   // 1 / 49 is below the 0.025 floor
    struct Case {
        const char* what;
        int x, y, wx, wy, n;
    } cases[] = {
        {"corner", 0, 0, 1, 1, 16}, {"edge", 10, 0, 11, 1, 28}, {"interior", 10, 10, 11, 11, 49},
        {"far corner", 23, 19, 22, 18, 16}, {"left edge", 0, 9, 1, 10, 28},
    };
    const int w = 24, h = 20;
    std::vector<unsigned short> grey(std::size_t(w) * h), mask(grey.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Black image with one white pixel X placed diagonally next to the tested pixel, so X is
        // inside the tested pixel's window whatever n is.
        Image img(w, h, 0);
        img.set(c.wx, c.wy, 65535, 65535, 65535);
        // The analysis slice reads its inputs from the global context, so the test wires its own
        // buffers into it and runs a single block covering all rows.
        MP_TonalContext& ctx = MP_TonalCtx;
        ctx.width = w;
        ctx.height = h;
        ctx.src = img.px.data();
        ctx.flatGrey = grey.data();
        ctx.flatMask = mask.data();
        TaskFuncParams block{};
        block.start = 0;
        block.end = h;
        block.context = &MP_TonalCtx;
        MP_MT_FlattenAnalysisSlice(block);
        EXPECT_EQ(mask[std::size_t(c.y) * w + c.x], expectedMask(c.n));
        // The tested pixel is black, so its grey is 0. White X averages 3 × 65535 / 3 = 65535.
        EXPECT_EQ(grey[std::size_t(c.y) * w + c.x], 0);
        EXPECT_EQ(grey[std::size_t(c.wy) * w + c.wx], 65535);
        // Picks the image corner diagonally opposite the quadrant of the tested pixel. X lies well
        // outside that corner's window, so the corner sees no deviation and its mask is 65535.
        EXPECT_EQ(mask[std::size_t(h - 1 - (c.y > h / 2 ? h - 1 : 0)) * w + (c.x > w / 2 ? 0 : w - 1)], 65535)
            << "a pixel far from X sees a flat window";
    }
    // The context would otherwise keep pointers into the vectors that are destroyed when the test
    // ends.
    MP_TonalCtx.flatGrey = MP_TonalCtx.flatMask = nullptr;
}

TEST_F(CompoundTone, FlattenLuminanceOnWideAndTinyImages)
{
    // Wider than the analysis' column chunks (odd width, so a chunk edge falls inside a window), and
    // images smaller than the window.
    for (auto [w, h] : {std::pair{601, 9}, std::pair{3, 2}, std::pair{1, 1}, std::pair{7, 1}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        // Gentle ramps with some noise around mid grey: partly flat windows, so the mask varies.
        Image src = noise(w, h, 77u);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    unsigned short& v = src.at(x, y)[c];
                    // The values lie in 30000..42998: a slow ramp plus noise reduced modulo 200 or
                    // 9000 in alternating 25-column stripes, so some windows count as flat and
                    // others as rough.
                    v = static_cast<unsigned short>(30000 + (x * 37 + y * 11) % 4000 + v % (x % 50 < 25 ? 200 : 9000));
                }
        MP_Params rec = callerRecord("MP_calcPixelFlattenLuminance", {0.9f, 0.4f, 0.3f}, 4);
        // Base colour 0.5 puts the tone band around mid grey, where these samples lie.
        rec.p[3][2] = rec.p[3][3] = rec.p[3][4] = 0.5f;
        const Image out = lightops::run(MP_MT_calcPixelFlattenLuminance, src, rec);
        EXPECT_EQ(out, flattenChain(src, rec));
        // Only the wide image must visibly change. The tiny ones only have to match the chain.
        if (w > 100) {
            EXPECT_NE(out, src);
        }
    }
}

TEST_F(CompoundTone, FlattenWorkersGiveTheSameResultForAnyBandPlan)
{
    // The drivers use the engine's thread count; the workers must not depend on where bands start.
    const Image src = noise(67, 45, 5u);
    const std::size_t n = std::size_t(src.w) * src.h;
    std::vector<int> power(65536);
    // The power table maps each level v to trunc((v / 65535)^0.7 × 65535), the same form
    // flattenPasses computes inline.
    for (int v = 0; v < 65536; ++v) power[v] = int(std::pow(float(v) / 65535.0f, 0.7f) * 65535.0f);
    // Strength 1 gives nonzero weights across the band around 0.5, so the merge changes many
    // pixels.
    MP_calcFlattenWeightTable(0.5f, 1.0f, 1.0f);
    std::vector<unsigned short> refGrey, refMask;
    Image refMerged;
    for (int threads : {1, 2, 7, 64}) {
        SCOPED_TRACE(threads);
        std::vector<unsigned short> grey(n), mask(n);
        // The processed image is re-made from the same seed on every iteration, so each band plan
        // starts from identical input.
        Image merged = noise(67, 45, 6u);
        MP_TonalContext& ctx = MP_TonalCtx;
        ctx.width = src.w;
        ctx.height = src.h;
        ctx.src = const_cast<unsigned short*>(src.px.data());
        ctx.flatGrey = grey.data();
        ctx.flatMask = mask.data();
        ctx.flatProcessed = merged.px.data();
        ctx.flatPower = power.data();
        TaskFuncParams block{};
        block.context = &MP_TonalCtx;
        // The analysis runs over all rows before the merge starts. 64 threads is more than the 45
        // rows, so some bands are empty or a single row.
        MP_MT_RunRowPasses(MP_MT_FlattenAnalysisSlice, block, src.h, MP_ProgressCadence::None, threads);
        MP_MT_RunRowPasses(MP_MT_FlattenMergeSlice, block, src.h, MP_ProgressCadence::None, threads);
        // The single-thread run is the reference, and every other plan must reproduce its grey,
        // mask and merged output exactly.
        if (threads == 1) {
            refGrey = grey;
            refMask = mask;
            refMerged = merged;
        } else {
            EXPECT_EQ(grey, refGrey);
            EXPECT_EQ(mask, refMask);
            EXPECT_EQ(merged, refMerged);
        }
    }
    // Clears the context pointers, because these buffers are destroyed when the test ends.
    MP_TonalCtx.flatGrey = MP_TonalCtx.flatMask = MP_TonalCtx.flatProcessed = nullptr;
    MP_TonalCtx.flatPower = nullptr;
}

TEST_F(CompoundTone, FlattenLuminanceAtStrengthZeroKeepsTheSource)
{
    const Image src = noise();
    MP_Params rec = callerRecord("MP_calcPixelFlattenLuminance", {0.0f, 0.2f, 0.5f}, 4);
    rec.p[3][2] = rec.p[3][3] = rec.p[3][4] = 0.15f;
    // At s = 0 the tone weight is 0 for every pixel, so the merge reproduces each source sample
    // exactly.
    EXPECT_EQ(lightops::run(MP_MT_calcPixelFlattenLuminance, src, rec), src);
}

TEST_F(CompoundTone, ProgressSpans)
{
    const Image src = noise(20, 12);
    struct Case {
        const char* key;
        MP_Params rec;
        // offsetAfter and scaleAfter are the progress context values expected after the run. A
        // negative value skips that check.
        float offsetAfter, scaleAfter;   // negative: not pinned
    } cases[] = {
        {"MP_calcPixelReduceFog", callerRecord("MP_calcPixelReduceFog", {0.5f}, 1), 0.2f + 0.6f, 0.2f},
        {"MP_calcPixelReduceFog", callerRecord("MP_calcPixelReduceFog", {0.0f}, 1), 0.2f + 0.6f, 0.2f},
        {"MP_calcPixelFlattenLuminance", operatorCases()[1].rec, 0.2f + 0.6f, 0.3f},
        {"MP_calcPixelHistogramEqualize", operatorCases()[2].rec, -1.0f, -1.0f},
        {"MP_calcPixelDynamicLuminance", operatorCases()[3].rec, -1.0f, -1.0f},
        {"MP_calcPixelDoubleDynamicLuminance", operatorCases()[4].rec, -1.0f, -1.0f},
    };
    // Non-const, because the entry point receives the case's record by address.
    for (Case& c : cases) {
        SCOPED_TRACE(c.key);
        Image in = src, out(src.w, src.h);
        HDRProgressTestSink sink;
        // The call passes an offset of 0.2 and a width of 0.6, so every reported value must lie in
        // 0.2..0.8 whatever the stage split.
        ASSERT_EQ(MP_UI_CalcKernelCPU(c.key, src.w, src.h, in.px.data(), out.px.data(), 6, 6, &c.rec, 1, 0.2f, 0.6f),
                  MP_SUCCESS);
        const std::vector<float> values = lightops::progressValues(sink);
        EXPECT_FALSE(values.empty());
        for (float v : values) {
            EXPECT_GE(v, 0.2f - 1e-6f);
            EXPECT_LE(v, 0.8f + 1e-6f);
        }
        if (c.offsetAfter >= 0.0f) {
            EXPECT_NEAR(MP_DriverProgressContext.offset, c.offsetAfter, 1e-6);
            EXPECT_NEAR(MP_DriverProgressContext.scale, c.scaleAfter, 1e-6);
        }
    }
}

TEST_F(CompoundTone, FailingAllocationsAndStagesLeaveTheDestination)
{
    const Image src = noise(20, 12);
    for (OperatorCase& c : operatorCases()) {
        SCOPED_TRACE(c.what);
        // The reference run also serves to count the allocations of one full run, after the
        // counter is reset.
        const Image reference = lightops::run(c.driver, src, c.rec);
        MP_TestResetAllocationCount();
        lightops::run(c.driver, src, c.rec);
        const long allocations = MP_TestAllocationCount();
        ASSERT_GT(allocations, 0);
        int failures = 0;
        // Each pass fails exactly one allocation, walking through all of them in order.
        for (long n = 0; n < allocations; ++n) {
            SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << allocations << " fails");
            Image in = src, out(src.w, src.h, 4321);
            MP_Params rec = c.rec;
            HDRProgressTestSink sink;
            // Armed only around the driver call, so the comparisons and the image copies allocate
            // normally.
            MP_TestFailAllocations(1, int(n));
            const int rc = c.driver(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec);
            MP_TestFailAllocations(0, 0);
            // A failure must never modify the source buffer, even part-way through a stage.
            EXPECT_EQ(in, src);
            if (rc == MP_SUCCESS) {
                // Only a failure a stage tolerates itself may end in success, and then with the same image.
                // LocalContrast (ReduceFog's last stage) tolerates some of its own scratch failing with a
                // coarser result of its own; the operator then still writes the whole destination.
                if (std::strcmp(c.key, "MP_calcPixelReduceFog") == 0)
                    EXPECT_NE(out, Image(src.w, src.h, 4321));
                else
                    EXPECT_EQ(out, reference) << "a failed stage went unnoticed";
            } else {
                ++failures;
                EXPECT_EQ(rc, MP_OUTOFMEMORY);
                EXPECT_EQ(out, Image(src.w, src.h, 4321)) << "destination untouched";
            }
            // Allocation 0 is the operator's first scratch, so the operator must give up before
            // any stage reports progress.
            if (n == 0) {
                EXPECT_EQ(rc, MP_OUTOFMEMORY) << "the operator's own first scratch";
                EXPECT_TRUE(lightops::progressValues(sink).empty()) << "no progress before any stage";
            }
        }
        EXPECT_GE(failures, 2) << "a stage's own allocation must fail the operator too";
    }
}

TEST_F(CompoundTone, FlattenLuminanceStageAndBlurFailures)
{
    // Own scratch is P, grey, mask and the power table (allocations 0..3); later ones belong to the stages
    // and the blur.
    // Whatever fails, the result is -1 with the destination untouched, never a half-made image.
    const Image src = noise(20, 12);
    // FlattenLuminance is entry 1 of operatorCases.
    MP_Params base = operatorCases()[1].rec;
    MP_TestResetAllocationCount();
    lightops::run(MP_MT_calcPixelFlattenLuminance, src, base);
    const long total = MP_TestAllocationCount();
    // Each of the operator's four own scratch buffers is failed in turn. It must fail before any
    // progress is reported.
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        Image in = src, out(src.w, src.h, 7);
        MP_Params rec = base;
        HDRProgressTestSink sink;
        MP_TestFailAllocations(1, n);
        EXPECT_EQ(MP_MT_calcPixelFlattenLuminance(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec),
                  MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(out, Image(src.w, src.h, 7));
        EXPECT_TRUE(lightops::progressValues(sink).empty());
    }
    // The last allocation is the mask blur's (the merge and the blend allocate nothing at these settings).
    Image in = src, out(src.w, src.h, 7);
    MP_Params rec = base;
    // Fails the last counted allocation, which is the mask blur's.
    MP_TestFailAllocations(1, int(total - 1));
    EXPECT_EQ(MP_MT_calcPixelFlattenLuminance(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(out, Image(src.w, src.h, 7));
}

// Only the geometry bookkeeping, and for HistogramEqualize its curve and the fields its gradation
// pass fills, may differ from the caller's record after a run.
TEST_F(CompoundTone, CallerRecordKeepsAllButItsGeometryAndTheCurve)
{
    const Image src = noise(20, 12);
    for (OperatorCase& c : operatorCases()) {
        SCOPED_TRACE(c.what);
        MP_Params before = c.rec;
        // Adds geometry at the key's own geometry row, so the caller's record carries a shape that
        // the final blend has to use.
        lightops::addCornerGeometry(before, MP_getKernelGeometryIdx(c.key));
        MP_Params after = before;
        runOn(c.driver, src, after);
        // Bookkeeping of the operator's own geometry row, which the blend step prepares.
        before.geometry_needed = after.geometry_needed;
        std::copy(std::begin(after.geometry_addidx), std::end(after.geometry_addidx), before.geometry_addidx);
        std::copy(std::begin(after.geometry_subidx), std::end(after.geometry_subidx), before.geometry_subidx);
        before.geometry_addam = after.geometry_addam;
        before.geometry_subam = after.geometry_subam;
        EXPECT_EQ(after.geometry_needed, 1);
        if (std::strcmp(c.key, "MP_calcPixelHistogramEqualize") == 0) {
            // Its curve goes into row 0, and the gradation driver works on this very record.
            std::copy(after.p[0], after.p[0] + 12, before.p[0]);
            EXPECT_EQ(after.p[0][2], 0.2f);
            // The gradation driver writes its per-curve fields a, b, c, d and xp into the caller's
            // record, so they are excluded from the comparison.
            std::copy(after.a, after.a + 7, before.a);
            std::copy(after.b, after.b + 7, before.b);
            std::copy(after.c, after.c + 7, before.c);
            std::copy(after.d, after.d + 7, before.d);
            std::copy(after.xp, after.xp + 7, before.xp);
        }
        // Every other byte of the record must come back unchanged.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof(MP_Params)), 0);
        // lummin and lx are also compared with the original record, which had no geometry added.
        EXPECT_EQ(after.lummin, c.rec.lummin);
        EXPECT_EQ(std::memcmp(after.lx, c.rec.lx, sizeof(after.lx)), 0);
    }
}

TEST_F(CompoundTone, InPlaceEqualsOutOfPlace)
{
    const Image src = noise(31, 23);
    for (OperatorCase& c : operatorCases()) {
        SCOPED_TRACE(c.what);
        // runInPlace passes the same buffer as source and destination. Stages that read the source
        // after an earlier stage has written must still see the original.
        EXPECT_EQ(lightops::runInPlace(c.driver, src, c.rec), lightops::run(c.driver, src, c.rec));
        MP_Params shaped = c.rec;
        lightops::addCornerGeometry(shaped, MP_getKernelGeometryIdx(c.key));
        // The row before the geometry row is the combo row, and its column 1 is the opacity, here
        // 70.
        shaped.p[MP_getKernelGeometryIdx(c.key) - 1][1] = 70.0f;
        EXPECT_EQ(lightops::runInPlace(c.driver, src, shaped), lightops::run(c.driver, src, shaped));
    }
}

TEST_F(CompoundTone, DoubleDynamicLuminanceKeepsItsGeometryOverTheStages)
{
    const Image src = noise();
    // DoubleDynamicLuminance has its sliders in rows 0 and 1, the combo in row 2 and geometry in
    // row 3.
    const MP_Params plain = callerRecord("MP_calcPixelDoubleDynamicLuminance", {0.9f, 0.5f}, 2);
    MP_Params shaped = plain;
    float* set = shaped.p[3];   // additive hard ellipse over the left half
    const float left[8] = {1.0f, 0.25f, 0.6f, 1.0f, 0.5f, 1.0f, 0.25f, 0.5f};
    std::copy(left, left + 8, set);
    const Image full = lightops::run(MP_MT_calcPixelDoubleDynamicLuminance, src, plain);
    const Image half = lightops::run(MP_MT_calcPixelDoubleDynamicLuminance, src, shaped);
    // Right of the middle column the set has no weight, so the output there must equal the source
    // up to the engine's round trip.
    for (int y = 0; y < src.h; ++y)
        for (int x = src.w / 2 + 1; x < src.w; ++x)
            ASSERT_TRUE(lightops::sourceUpToRoundTrip(half.at(x, y), src.at(x, y))) << x << "," << y;
    int changed = 0;
    // A 5 × 5 block around the left half's centre, where the ellipse weight is 1.
    for (int y = src.h / 2 - 2; y <= src.h / 2 + 2; ++y)   // the ellipse's core: weight 1
        for (int x = src.w / 4 - 2; x <= src.w / 4 + 2; ++x)
            for (int c = 0; c < 3; ++c) {
                // The set's weight falls off from the centre; within its core it is 1 up to two levels.
                EXPECT_NEAR(half.at(x, y)[c], full.at(x, y)[c], 2) << x << "," << y;
                changed += half.at(x, y)[c] != src.at(x, y)[c];
            }
    // More than 50 of the 75 compared samples must actually differ from the source, so the
    // closeness to full is not just both images matching the source.
    EXPECT_GT(changed, 50);
    // Opacity 50 % with the sets: the blend uses row 3's sets, not the stage's empty ones.
    shaped.p[2][1] = 50.0f;
    // If the blend used a stage's empty geometry instead of row 3's sets, the right half would
    // change at 50 % opacity.
    const Image faded = lightops::run(MP_MT_calcPixelDoubleDynamicLuminance, src, shaped);
    for (int x = src.w / 2 + 1; x < src.w; ++x)
        ASSERT_TRUE(lightops::sourceUpToRoundTrip(faded.at(x, 5), src.at(x, 5))) << x;
}

TEST_F(CompoundTone, EmptyImagesAndNullPointers)
{
    for (OperatorCase& c : operatorCases()) {
        SCOPED_TRACE(c.what);
        // Three samples are enough for a 1 × 1 image, so the null-pointer calls are rejected for
        // the null itself and not for the size.
        unsigned short px[3] = {1, 2, 3};
        MP_TestResetAllocationCount();
        // A zero width or a negative height returns success before any allocation, which the count
        // below confirms.
        EXPECT_EQ(c.driver(0, 5, px, px, 6, 6, &c.rec), MP_SUCCESS);
        EXPECT_EQ(c.driver(5, -1, px, px, 6, 6, &c.rec), MP_SUCCESS);
        EXPECT_EQ(MP_TestAllocationCount(), 0);
        EXPECT_EQ(c.driver(1, 1, nullptr, px, 6, 6, &c.rec), MP_ZEROPOINTER);
        EXPECT_EQ(c.driver(1, 1, px, px, 6, 6, nullptr), MP_ZEROPOINTER);
    }
}

TEST_F(CompoundTone, KeysReachTheirDrivers)
{
    const Image src = noise(20, 12);
    for (OperatorCase& c : operatorCases()) {
        SCOPED_TRACE(c.key);
        // The key lookup must return the very function pointer the tests call directly.
        EXPECT_EQ(MP_GetDriver(c.key), c.driver);
        Image in = src, out(src.w, src.h);
        MP_Params rec = c.rec;
        // Through the UI entry, with span 0..1, the result must equal a direct driver run on an
        // untouched copy of the record.
        ASSERT_EQ(MP_UI_CalcKernelCPU(c.key, src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec, 0, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(out, lightops::run(c.driver, src, c.rec));
    }
}

// --- list entries ---

using oplist::definitionOf;

TEST(CompoundToneList, Definitions)
{
    EnsureTonalEngine();
    // The list is read from the Qt resource, so the test checks the entries that are built into
    // the program.
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&file));

    using Attrs = std::vector<std::pair<const char*, const char*>>;
    struct Element {
        const char* tag;
        Attrs attrs;
    };
    struct Definition {
        const char* key;
        Attrs attrs;
        std::vector<Element> elements;
        int geometryRow;
    };
    // The combo and geometry elements are the same visible pair closing every definition.
    const Element combo{"combo", {{"visible", "1"}}}, geometry{"geometry", {{"visible", "1"}}};
    const std::vector<Definition> defs = {
        {"MP_calcPixelReduceFog",
         {{"name", "Nebel reduzieren"}, {"type", "exposure"}, {"version", "0"}, {"pano", "1"}, {"visible", "1"}},
         {{"slider", {{"name", "Stärke"}, {"tooltip", "tooltip LI ReduceFog Stärke"}, {"low", "niedrig"},
                      {"high", "hoch"}, {"unit", "%"}, {"min", "0"}, {"max", "100"}, {"default", "0.0"}, {"visible", "1"}}},
          combo, geometry},
         2},
        {"MP_calcPixelFlattenLuminance",
         {{"name", "Helligkeit ebnen"}, {"type", "exposure"}, {"version", "14"}, {"pano", "0"}, {"visible", "1"}},
         {{"slider", {{"name", "Stärke"}, {"low", "-"}, {"high", "+"}, {"unit", "%"}, {"min", "0"}, {"max", "100"},
                      {"default", "0.75"}}},
          {"slider", {{"name", "Glättung"}, {"low", "gering"}, {"high", "hoch"}, {"unit", "%"}, {"min", "0"},
                      {"max", "100"}, {"default", "0.20"}}},
          {"slider", {{"name", "Helligkeit"}, {"low", "dunkel"}, {"high", "hell"}, {"unit", "%"}, {"min", "-100"},
                      {"max", "100"}, {"default", "0.50"}}},
          {"color", {{"name", "Basisfarbe"}, {"r", "0.15"}, {"g", "0.15"}, {"b", "0.15"}}},
          combo, geometry},
         5},
        {"MP_calcPixelHistogramEqualize",
         {{"name", "Histogramm Abgleich"}, {"type", "exposure"}, {"version", "0"}, {"pano", "1"}, {"visible", "1"}},
         {{"slider", {{"name", "Stärke"}, {"low", "aus"}, {"high", "hoch"}, {"unit", "%"}, {"min", "0"},
                      {"max", "100"}, {"default", "0.5"}}},
          combo, geometry},
         2},
        {"MP_calcPixelDynamicLuminance",
         {{"name", "Dynamische Helligkeit"}, {"type", "exposure"}, {"version", "0"}, {"pano", "1"}, {"visible", "1"}},
         {{"slider", {{"name", "Intensität"}, {"tooltip", "tooltip LI DynLum Intensität"}, {"low", "dunkel"},
                      {"high", "hell"}, {"unit", "%"}, {"min", "-100"}, {"max", "100"}, {"default", "0.5"},
                      {"visible", "1"}}},
          {"slider", {{"name", "Kompression"}, {"visible", "0"}, {"low", "gering"}, {"high", "hoch"}, {"unit", "%"},
                      {"min", "0"}, {"max", "100"}, {"default", "0.0"}}},
          combo, geometry},
         3},
    };
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        // definitionOf also reports how many entries carry the key, and exactly one is allowed.
        const QDomElement op = definitionOf(doc, d.key, &occurrences);
        ASSERT_FALSE(op.isNull());
        EXPECT_EQ(occurrences, 1);
        for (const auto& [name, value] : d.attrs)
            EXPECT_EQ(op.attribute(QString::fromUtf8(name)), QString::fromUtf8(value)) << name;
        // None of the compound operators asks the engine for these precalculation passes.
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
            EXPECT_EQ(op.attribute(QLatin1String(flag)), QStringLiteral("0")) << flag;
        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        // Children are compared in order, because their position decides which record row each one
        // fills.
        ASSERT_EQ(children.size(), d.elements.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            EXPECT_EQ(children[i].tagName().toStdString(), d.elements[i].tag);
            for (const auto& [name, value] : d.elements[i].attrs)
                EXPECT_EQ(children[i].attribute(QString::fromUtf8(name)), QString::fromUtf8(value)) << name;
        }
        // Sliders and the colour fill rows 0.., then the combo and the geometry row the engine reads.
        EXPECT_EQ(int(children.size()) - 1, d.geometryRow);
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), d.geometryRow);
    }
    int occurrences = -1;
    // DoubleDynamicLuminance has no list entry, yet its geometry row is still 3, after two sliders
    // and the combo.
    definitionOf(doc, "MP_calcPixelDoubleDynamicLuminance", &occurrences);
    EXPECT_EQ(occurrences, 0) << "reached by key only";
    EXPECT_EQ(MP_getKernelGeometryIdx("MP_calcPixelDoubleDynamicLuminance"), 3);
}

} // namespace
