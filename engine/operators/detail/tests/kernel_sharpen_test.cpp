// Adaptive sharpening (derived values, flat areas, hue keeping, the directional average against a brute-force
// one, blending, threads and progress), and the failures of the four sharpening drivers of the edge
// enhancers and the kernel-sharpen module together.

#include "enhance.h"
#include "kernel_sharpen.h"

#include "detail_tables.h"
#include "detail_test_support.h"
#include "dispatch.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"
#include "sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

// Row count of the adaptive sharpening record; it is also that driver's comboRow in kDrivers, so
// defaults() and the failure tests build the same record shape.
constexpr int kCombo = 6;
constexpr int kGeometry = 7;

// The list defaults of adaptive sharpening.
std::unique_ptr<MP_Params> gradientRecord()
{
    // The border widths are computed only after every slider row is set, the same order defaults()
    // uses and the oversized-radius case repeats after changing row 0.
    auto p = opkit::Record(kCombo);
    p->p[0][0] = 0.5f;    // "Radius"
    p->p[1][0] = 0.5f;    // "Stärke"
    p->p[2][0] = 0.5f;    // "Glättung"
    p->p[3][0] = 0.75f;   // "Artefakte"
    p->p[4][0] = 0.75f;   // "Rauschreduktion"
    p->p[5][0] = 0.5f;    // "Farbkorrektur"
    MP_calcKernelBorderWidths("MP_calcPixelGradientSharpen", p.get(), nullptr);
    return p;
}

// Left half one colour, right half another.
Image halves(int w, int h, Rgb left, Rgb right)
{
    // Columns from w / 2 onward take the right colour, so an odd width gives the right half one
    // extra column: w = 23 gives columns 0..10 left and 11..22 right.
    Image img = opkit::Uniform(w, h, left);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) opkit::SetPixel(img, w, x, y, right);
    return img;
}

// Maps each sample through opkit::storeOf. This gives what a run writes for an unchanged pixel, so
// "nothing changed" checks compare against this and not against the raw source.
Image storeOfImage(const Image& img)
{
    Image out(img.size());
    for (std::size_t i = 0; i < img.size(); ++i) out[i] = opkit::storeOf(img[i]);
    return out;
}

// TearDown switches forced blending off even when a test stops early, so BlendingForms cannot
// leave it on for later tests.
class GradientSharpen : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    void TearDown() override { MP_DetailForceBlend(false); }
    opkit::SettingsGuard m_guard;
};

TEST_F(GradientSharpen, DerivedValues)
{
    // Each case gives the inputs (radius row, smoothing row, previewscalingfactor, image width)
    // and the expected derived radius r and smoothing s.
    struct Case {
        const char* what;
        float radius, smoothing, psf;
        int width;
        int r, s;
    };
    // Smoothing scales with width: 375 / 1000 and 240 / 640 are both 0.375. Radius 1 at factor 0.5
    // matches radius 0.5 at factor 1. Radius 5 still gives 25 and smoothing 3 gives 480 (0.75 x
    // 640), so out-of-range rows are bounded.
    const Case cases[] = {
        {"defaults", 0.5f, 0.5f, 1.0f, 1000, 13, 375},
        {"smoothing 0 still smooths with 3", 0.5f, 0.0f, 1.0f, 1000, 13, 3},
        {"radius 1 at half size", 1.0f, 0.5f, 0.5f, 1000, 13, 375},
        {"radius 1 at full size", 1.0f, 0.5f, 1.0f, 640, 25, 240},
        {"radius beyond the slider from a file", 5.0f, 3.0f, 1.0f, 640, 25, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = gradientRecord();
        p->p[0][0] = c.radius;
        p->p[2][0] = c.smoothing;
        p->previewscalingfactor = c.psf;
        const MP_GradientSharpenValues v = MP_GradientSharpenDerive(p.get(), c.width);
        EXPECT_EQ(v.radius, c.r);
        EXPECT_EQ(v.smoothing, c.s);
        // The strength row is never changed in the table, so every case expects the same strength.
        EXPECT_FLOAT_EQ(v.strength, 2.8284271f);
    }
}

TEST_F(GradientSharpen, UniformImageComesBackThroughTheTruncatingPath)
{
    const int w = 19, h = 13;
    // A flat image has no gradient to sharpen, so the output must equal the stored form of each
    // sample exactly.
    const Image src = opkit::Uniform(w, h, {30000, 20000, 10000});
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelGradientSharpen, *gradientRecord(), src, w, h), storeOfImage(src));
}

TEST_F(GradientSharpen, NoiseReductionKeepsFlatWindows)
{
    // An edge at column 20; the broad smoothing carries its gradient far into both halves, but with noise
    // reduction 1 a pixel whose 5 x 5 luminance window is flat is not sharpened.
    const int w = 40, h = 21;
    const Image src = halves(w, h, {20000, 20000, 20000}, {40000, 40000, 40000});
    auto p = gradientRecord();
    // The same record runs with noise reduction 1 and then 0, so the two outputs differ only in
    // that setting.
    p->p[4][0] = 1.0f;
    const Image reduced = opkit::RunOutOfPlace(MP_MT_calcPixelGradientSharpen, *p, src, w, h);
    p->p[4][0] = 0.0f;
    const Image plain = opkit::RunOutOfPlace(MP_MT_calcPixelGradientSharpen, *p, src, w, h);
    // With the edge at column 20, the 5 x 5 windows of columns 16 (14..18) and 23 (21..25) lie
    // wholly inside one half, so they are flat although near the edge.
    for (int y = 0; y < h; ++y)
        for (int x : {2, 16, 23, 37}) {   // flat windows, two of them within reach of the edge's gradient
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const Rgb s = opkit::PixelAt(src, w, x, y), r = opkit::PixelAt(reduced, w, x, y);
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(int(r[k]) - int(opkit::storeOf(s[k]))), 1);
        }
    // Without noise reduction those same columns move by more than 1 on the middle row. This shows
    // the edge's gradient does reach them, so the flat-window check above is not trivially met.
    for (int x : {16, 23}) {
        const Rgb s = opkit::PixelAt(src, w, x, 10), q = opkit::PixelAt(plain, w, x, 10);
        EXPECT_GT(std::abs(int(q[0]) - int(s[0])), 1) << x;
    }
}

TEST_F(GradientSharpen, ColourCorrectionKeepsEachPixelsHue)
{
    const int w = 30, h = 17;
    Image src = halves(w, h, {20000, 10000, 5000}, {6000, 12000, 24000});
    // The left half ends at column 14 (w = 30), so this black pixel touches the edge. Its channel
    // ratios cannot be formed, so it is checked for grey output instead.
    opkit::SetPixel(src, w, 14, 8, {0, 0, 0});   // a black pixel beside the edge
    auto p = gradientRecord();
    p->p[5][0] = 1.0f;
    const Image out = opkit::RunChecked(MP_MT_calcPixelGradientSharpen, *p, src, w, h);
    // Confirms the colour-corrected run changed the image, so the hue checks that follow test
    // something.
    EXPECT_NE(out, storeOfImage(src));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb s = opkit::PixelAt(src, w, x, y), o = opkit::PixelAt(out, w, x, y);
            if (s[0] == 0) {
                EXPECT_TRUE(o[0] == o[1] && o[1] == o[2]) << "black becomes grey";
                continue;
            }
            // The hue test divides by blue, so a zero blue output would make the ratio
            // meaningless.
            ASSERT_GT(o[2], 0) << x << "," << y;
            for (int k = 0; k < 2; ++k) {
                // For the left colour the ratios are R/B = 20000 / 5000 = 4 and G/B = 2. Each
                // output pixel must keep its source's ratios within 0.5 %.
                const double sr = double(s[k]) / s[2], orr = double(o[k]) / o[2];
                EXPECT_NEAR(orr / sr, 1.0, 0.005) << x << "," << y << " channel " << k;
            }
        }
}

// The directional average as stated: the window's gradient, the segment's half-vector (u, v), n, and the
// 2 (n + 1) bilinear samples of the source added as integers.
MP_GradientAverage bruteAverage(const Image& src, const std::vector<unsigned short>& b, int w, int h, int x, int y,
                                int radius, float strength)
{
    // The window half-size is radius / 2 but at least 1: radius 1, 13 and 25 give 3 x 3, 13 x 13
    // and 25 x 25 windows, clipped to the image.
    const int q = std::max(1, radius / 2);
    int nc = 0, nr = 0;
    float gx = 0.0f, above = 0.0f, below = 0.0f;
    const int b0 = b[std::size_t(y) * w + x];
    for (int dy = -q; dy <= q; ++dy) {
        if (y + dy < 0 || y + dy >= h) continue;
        ++nr;
        int towardLeft = 0, all = 0;
        // nc is reset on each row. Every row spans the same clipped columns, so the last row's
        // count equals every row's.
        nc = 0;
        for (int dx = -q; dx <= q; ++dx) {
            if (x + dx < 0 || x + dx >= w) continue;
            ++nc;
            // d is centre minus neighbour. Left neighbours add to towardLeft and right ones
            // subtract, so gx measures the horizontal slope. Row sums above minus row sums below
            // give the vertical one.
            const int d = b0 - b[std::size_t(y + dy) * w + x + dx];
            all += d;
            if (dx < 0) towardLeft += d;
            if (dx > 0) towardLeft -= d;
        }
        gx += float(towardLeft);
        if (dy < 0) above += float(all);
        if (dy > 0) below += float(all);
    }
    // The test compares u and v exactly, so these float steps and their order must stay in step
    // with MP_GradientSharpenAverage. Any change to either side makes it fail.
    const float s = float(200.0 / 65535.0) / float(nc * nr) * (float(radius) * strength);
    MP_GradientAverage g{};
    g.u = s * gx;
    g.v = s * (above - below);
    // n is the integer fourth root of the segment length (2u, 2v), at least 1. A length of 16
    // gives n = 2; any length under 16 gives 1.
    g.n = std::max(1, int(std::sqrt(std::sqrt((2 * g.u) * (2 * g.u) + (2 * g.v) * (2 * g.v)))));
    // Two segments of length 2|(u, v)| centred on the pixel. p runs from (x - u, y - v) along (u,
    // v); q runs from (x - v, y + u) along the perpendicular (v, -u).
    float px = float(x) - g.u, py = float(y) - g.v, qx = float(x) - g.v, qy = float(y) + g.u;
    // j runs 0..n inclusive, so both ends are sampled: n + 1 samples per segment, 2 (n + 1) added
    // into sum.
    for (int j = 0; j <= g.n; ++j) {
        MP_tex2D16intBilinearAddRGB(px, py, w, h, src.data(), &g.sum[0], &g.sum[1], &g.sum[2]);
        MP_tex2D16intBilinearAddRGB(qx, qy, w, h, src.data(), &g.sum[0], &g.sum[1], &g.sum[2]);
        px += 2 * g.u / float(g.n);
        py += 2 * g.v / float(g.n);
        qx += 2 * g.v / float(g.n);
        qy += -2 * g.u / float(g.n);
    }
    return g;
}

TEST_F(GradientSharpen, DirectionalAverageEqualsBruteForce)
{
    const int w = 33, h = 21;
    const Image src = opkit::Noise(w, h, 21u);
    // A smoothed plane with gradients of every direction and size: a ramp plus bumps.
    std::vector<unsigned short> b(std::size_t(w) * h);
    // sin x cos stays in [-1, 1], so values lie between 20000 - 14000 - 6000 = 0 and 20000 + 28800
    // + 6000 = 54800 and fit unsigned short.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[std::size_t(y) * w + x] = static_cast<unsigned short>(
                20000 + 900 * x - 700 * y + 6000 * std::sin(0.4 * x) * std::cos(0.3 * y));
    int longest = 1;
    // At radius 25 the 25-row window exceeds h = 21, so every pixel takes the clipped path.
    for (int radius : {1, 13, 25})
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const MP_GradientAverage ours = MP_GradientSharpenAverage(src.data(), b.data(), w, h, x, y, radius, 2.8284271f);
                const MP_GradientAverage brute = bruteAverage(src, b, w, h, x, y, radius, 2.8284271f);
                ASSERT_EQ(ours.n, brute.n) << x << "," << y;
                ASSERT_EQ(ours.u, brute.u) << x << "," << y;
                ASSERT_EQ(ours.v, brute.v) << x << "," << y;
                for (int k = 0; k < 3; ++k) ASSERT_EQ(ours.sum[k], brute.sum[k]) << x << "," << y;
                longest = std::max(longest, ours.n);
            }
    // Only segments with n above 2 take interior samples between the two ends, so at least one
    // such segment must occur.
    EXPECT_GT(longest, 2);   // segments long enough to take several samples, also past the borders
}

TEST_F(GradientSharpen, BlendingForms)
{
    const int w = 23, h = 15;
    const Image src = halves(w, h, {12000, 18000, 24000}, {40000, 30000, 20000});
    auto p = gradientRecord();
    const Image fast = opkit::RunOutOfPlace(MP_MT_calcPixelGradientSharpen, *p, src, w, h);
    // The fast form must change this two-colour image, so the equality checks below are not met by
    // doing nothing.
    EXPECT_NE(fast, storeOfImage(src));
    MP_DetailForceBlend(true);
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelGradientSharpen, *p, src, w, h), fast);
    MP_DetailForceBlend(false);
    // With these eight values in row kGeometry the run must leave every pixel at its stored form.
    const float none[8] = {1.0f, 2.0f, 2.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f};
    std::copy(none, none + 8, p->p[kGeometry]);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelGradientSharpen, *p, src, w, h), storeOfImage(src));
}

TEST_F(GradientSharpen, ThreadsInPlaceAndProgress)
{
    // MP_RowPassPlan(200, 1) yields three passes, checked below before the progress values are
    // compared.
    const int w = 21, h = 200;   // three passes with one thread
    const Image src = opkit::Noise(w, h, 23u);
    auto p = gradientRecord();
    EXPECT_NE(opkit::RunChecked(MP_MT_calcPixelGradientSharpen, *p, src, w, h), storeOfImage(src));

    MP_FrameSetThreadCount(1);
    HDRProgressTestSink sink;
    Image in = src, out(src.size(), 0);
    // Running through the dispatcher lets the test sink record progress.
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelGradientSharpen", w, h, in.data(), out.data(), 6, 6, p.get(), -1, 0.0f,
                                  1.0f),
              MP_SUCCESS);
    std::vector<float> values;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.call == HDRProgressTestSink::UpdateProgressCall) values.push_back(r.message.progress);
    std::vector<float> expected;
    // Each pass should report the end row of its last band over h, one value per pass.
    for (const std::vector<MP_Band>& pass : MP_RowPassPlan(h, 1)) expected.push_back(float(pass.back().end) / float(h));
    ASSERT_EQ(expected.size(), 3u);
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], expected[i]) << i;
}

// ---- The four drivers together --------------------------------------------------------------------------

struct Driver {
    const char* key;
    MP_DriverFn fn;
    int comboRow;
};

const Driver kDrivers[] = {
    {"MP_calcPixelEnhance", MP_MT_calcPixelEnhance, 4},
    {"MP_calcPixelColorEnhance", MP_MT_calcPixelColorEnhance, 4},
    {"MP_calcPixelArtworkEnhance", MP_MT_calcPixelArtworkEnhance, 2},
    {"MP_calcPixelGradientSharpen", MP_MT_calcPixelGradientSharpen, kCombo},
};

// Adaptive sharpening takes its own list defaults. The other drivers get rows 0..2 set and, for
// four-row records, a flat curve in row 3 with entries 2..4 at 1.
std::unique_ptr<MP_Params> defaults(const Driver& d)
{
    if (std::string(d.key) == "MP_calcPixelGradientSharpen") return gradientRecord();
    auto p = opkit::Record(d.comboRow);
    p->p[0][0] = 0.02f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.2f;
    if (d.comboRow == 4) {
        opkit::SetFlatCurve(*p, 3, 1.0f);   // the edge enhancer's curve; the hue enhancer's colour row
        p->p[3][2] = p->p[3][3] = p->p[3][4] = 1.0f;
    }
    MP_calcKernelBorderWidths(d.key, p.get(), nullptr);
    return p;
}

class SharpenDrivers : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    opkit::SettingsGuard m_guard;
};

TEST_F(SharpenDrivers, RegisteredAndRunByKey)
{
    const int w = 16, h = 12;
    const Image src = opkit::Noise(w, h, 1u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        // The registry must map each key to the exact driver function listed.
        EXPECT_EQ(MP_GetDriver(d.key), d.fn);
        Image in = src, out(src.size(), 0);
        auto p = defaults(d);
        EXPECT_EQ(MP_UI_CalcKernelCPU(d.key, w, h, in.data(), out.data(), 6, 6, p.get(), -1, 0.0f, 1.0f), MP_SUCCESS);
        // out starts all zero, so any non-zero sample shows the run wrote the destination.
        EXPECT_NE(out, Image(src.size(), 0));
    }
}

TEST_F(SharpenDrivers, FailuresLeaveTheDestination)
{
    const int w = 13, h = 9;
    const Image src = opkit::Noise(w, h, 2u);
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.key);
        const bool gradient = d.fn == MP_MT_calcPixelGradientSharpen;
        // Refused memory: every allocation in turn until the run succeeds (the edge enhancers: the
        // luminance plane; adaptive sharpening: Y, B, the scratch block and the smoothing blur's work buffer).
        int refusals = 0;
        // Refuses the k-th allocation for k = 0..9, stopping at the first success. Clearing the
        // buffer first means the scratch block is allocated within this run, so it too can be
        // refused.
        for (int k = 0; k < 10; ++k) {
            MP_ClearBuffer();
            MP_TestFailAllocations(1, k);
            int result = 0;
            const Image out = opkit::RunOutOfPlace(d.fn, *defaults(d), src, w, h, &result);
            MP_TestFailAllocations(0, 0);
            if (result == MP_SUCCESS) {
                // 0x5A5A is the fill RunOutOfPlace leaves in dst. A successful run must have
                // overwritten it.
                EXPECT_NE(out, Image(src.size(), 0x5A5A));
                break;
            }
            ++refusals;
            EXPECT_EQ(result, MP_OUTOFMEMORY) << k;
            EXPECT_EQ(out, Image(src.size(), 0x5A5A)) << "dst written, refusal " << k;
        }
        // At least one refusal for the edge enhancers and at least four for adaptive sharpening,
        // one per allocation named above.
        EXPECT_GE(refusals, gradient ? 4 : 1);

        // Cancelled: success, dst untouched (adaptive sharpening computes into the scratch block first).
        if (gradient) {
            MP_UI_SetAbort(1);
            // Starting at -7 means a driver that never sets the result cannot pass as MP_SUCCESS.
            int result = -7;
            const Image out = opkit::RunOutOfPlace(d.fn, *defaults(d), src, w, h, &result);
            MP_UI_SetAbort(0);
            EXPECT_EQ(result, MP_SUCCESS);
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }

        // Empty images: success, nothing written.
        for (const auto& size : {std::pair<int, int>{0, h}, std::pair<int, int>{w, 0}}) {
            Image in = src, out(src.size(), 0x5A5A);
            auto p = defaults(d);
            // Zero width or zero height, called directly: success, and the filled destination
            // stays as it was.
            EXPECT_EQ(d.fn(size.first, size.second, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }

        // A radius far beyond the slider with a unit kernel multiplier of 2: the radius is limited before the
        // step and the walk stays inside its tables.
        auto big = defaults(d);
        big->p[0][0] = 5.0f;
        big->unit_kernel_multiplier = 2.0f;
        // Widths are recomputed after raising the radius and multiplier, so the run sees the
        // enlarged kernel.
        MP_calcKernelBorderWidths(d.key, big.get(), nullptr);
        const Image out = opkit::RunOutOfPlace(d.fn, *big, src, w, h);
        EXPECT_NE(out, Image(src.size(), 0x5A5A));
        if (!gradient) {
            EXPECT_EQ(MP_EnhanceCtx.kernelRadius, 460);   // 500 lowered to a multiple of the step 46
        }
    }
}

}   // namespace
