// Shake reduction: the scale sequence and derived values, the kernel estimate and one deconvolution pass against
// brute-force forms, a blurred scene, the colour operator's channels, the colour-weight path, geometry, progress,
// threads and failures.

#include "shake_reduction.h"

#include "detail_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

// Row count passed to opkit::Record; shakeRecord fills rows 0 to 6 with one value each.
constexpr int kCombo = 7;
// Row that receives the eight geometry-set values, and the index later passed to
// MP_calcGeometrySets and MP_calcGeometryMethodOpacity; it lies past the seven slider rows.
constexpr int kGeometry = 8;

// Pairs a dispatcher key with its driver. The key goes to shakeRecord and MP_UI_CalcKernelCPU, the
// driver to the opkit runners, so the two must name the same operator.
struct Operator {
    const char* key;
    MP_DriverFn driver;
};
const Operator kLuminance{"MP_calcPixelKernelSharpen", MP_MT_calcPixelKernelSharpen};
const Operator kColour{"MP_calcPixelKernelRGBSharpen", MP_MT_calcPixelKernelRGBSharpen};
// Tests that loop over kBoth run each check once for the luminance operator and once for the
// colour operator.
const Operator kBoth[] = {kLuminance, kColour};

// The list defaults.
std::unique_ptr<MP_Params> shakeRecord(const char* key = "MP_calcPixelKernelSharpen")
{
    // Each call builds a new record, so a test may change rows without affecting the next call.
    auto p = opkit::Record(kCombo);
    p->p[0][0] = 0.5f;      // "Verwacklung"
    p->p[1][0] = 0.0f;      // "Typ"
    p->p[2][0] = 0.5f;      // "Stärke"
    p->p[3][0] = 0.499f;    // "Feinheit"
    p->p[4][0] = 0.4975f;   // "Qualität"
    p->p[5][0] = 0.75f;     // "Artefakte"
    p->p[6][0] = 0.5f;      // "Rauschreduktion"
    // Called after the sliders are written, and with the operator's key, so the border widths
    // follow these values.
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// A smooth texture with structure at several scales: the estimate finds cells to keep at every radius.
Image texture(int w, int h, unsigned seed)
{
    // Blurring the noise along rows by 3 gives fine detail, and the sine adds broad structure with
    // a different phase per channel. Values stay within range: v / 2 is at most 32767, and adding
    // 16000 ± 8000 keeps every value between 8000 and 56767, so the cast never clips.
    Image noise = opkit::Noise(w, h, seed);
    Image img = opkit::BoxBlurRows(noise, w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                unsigned short& v = img[(std::size_t(y) * w + x) * 3 + k];
                v = static_cast<unsigned short>(v / 2 + 16000 + 8000 * std::sin(0.2 * x + 0.13 * y + k));
            }
    return img;
}

// m_guard is a member, so it is built before SetUp and destroyed after TearDown, around every
// test.
class ShakeReduction : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    void TearDown() override
    {
        // Removes the kernel observer and the allocation poisoning that individual tests install.
        // This runs even after a failed ASSERT, so neither hook reaches the next test.
        MP_ShakeObserveKernels(nullptr);
        MP_TestPoisonAllocations(-1);
    }
    opkit::SettingsGuard m_guard;
};

TEST_F(ShakeReduction, ScaleSequenceAndDerivedValues)
{
    struct Case {
        float shake, fineness, psf;
        int width, height;
        std::vector<int> radii;
        int scales;
        float strength;
    };
    // In every row, scales equals the number of radii and strength equals 7.5 divided by scales:
    // 7.5 / 5 = 1.5, 7.5 / 6 = 1.25, 7.5 / 2 = 3.75, 7.5 / 3 = 2.5. Shake 0 leaves only radius 1.
    // Fineness 0 cuts the sequence to two radii, and preview factor 0.25 shortens it to 7, 3, 1.
    const Case cases[] = {
        {0.5f, 0.499f, 1.0f, 400, 400, {25, 12, 6, 3, 1}, 5, 1.5f},
        {1.0f, 0.499f, 1.0f, 400, 400, {50, 24, 12, 6, 3, 1}, 6, 1.25f},
        {0.0f, 0.499f, 1.0f, 400, 400, {1}, 1, 7.5f},
        {0.5f, 0.0f, 1.0f, 400, 400, {25, 5}, 2, 3.75f},
        {0.5f, 0.499f, 0.25f, 400, 400, {7, 3, 1}, 3, 2.5f},
        {0.5f, 0.499f, 1.0f, 40, 200, {10, 10, 6, 3, 1}, 5, 1.5f},   // t is compared, so radius 10 runs twice
        {0.5f, 0.499f, 1.0f, 3, 9, {0, 0, 0, 0, 0}, 5, 1.5f},         // narrower than 4: one cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shake) + " " + std::to_string(c.fineness) + " " + std::to_string(c.psf) + " " +
                     std::to_string(c.width));
        auto p = shakeRecord();
        p->p[0][0] = c.shake;
        p->p[3][0] = c.fineness;
        p->previewscalingfactor = c.psf;
        const MP_ShakeValues v = MP_ShakeDerive(p.get(), c.width, c.height);
        EXPECT_EQ(v.radii, c.radii);
        EXPECT_EQ(v.scales, c.scales);
        EXPECT_FLOAT_EQ(v.strength, c.strength);
    }
    auto p = shakeRecord();
    // With "Typ" at 0 the exponent is 3; setting the row to 1 below halves it to 1.5.
    EXPECT_FLOAT_EQ(MP_ShakeDerive(p.get(), 100, 100).exponent, 3.0f);
    EXPECT_NEAR(MP_ShakeDerive(p.get(), 100, 100).kept, 0.0995f, 1e-5f);
    p->p[1][0] = 1.0f;
    EXPECT_FLOAT_EQ(MP_ShakeDerive(p.get(), 100, 100).exponent, 1.5f);
    // For radii 1, 6 and 25, a corner cell (r, r) tapers to 0, and a cell at distance r along one
    // axis tapers to 0.75, whichever axis carries the distance.
    for (int r : {1, 6, 25}) {
        EXPECT_FLOAT_EQ(MP_ShakeTaper(r, r, r), 0.0f);
        EXPECT_FLOAT_EQ(MP_ShakeTaper(0, r, r), 0.75f);
        EXPECT_FLOAT_EQ(MP_ShakeTaper(-r, 0, r), 0.75f);
    }
    // One slice fills the whole noise weight table. With ksNoise 0.5, entry 0 holds 0.5 and entry
    // 65535 holds 1.0.
    MP_KernelSharpenCtx.ksNoise = 0.5f;
    TaskFuncParams t{};
    t.start = 0;
    t.end = 65536;
    t.context = &MP_KernelSharpenCtx;
    MP_MT_NoiseWeightTableSlice(t);
    EXPECT_FLOAT_EQ(MP_NoiseWeightTable[0], 0.5f);
    EXPECT_FLOAT_EQ(MP_NoiseWeightTable[65535], 1.0f);
}

TEST_F(ShakeReduction, ImagesWithoutStructureComeBackUnchanged)
{
    struct Case {
        int w, h;
        Image src;
    };
    // Neither image has structure to work on. The flat colour gives no differences, and a 3 × 3
    // image is narrower than 4, so its radii are all 0, as in the last derive case.
    const Case cases[] = {{64, 48, opkit::Uniform(64, 48, {30000, 20000, 10000})}, {3, 3, opkit::Noise(3, 3, 4u)}};
    for (const Case& c : cases)
        for (const Operator& op : kBoth) {
            SCOPED_TRACE(std::string(op.key) + " " + std::to_string(c.w));
            EXPECT_EQ(opkit::RunChecked(op.driver, *shakeRecord(op.key), c.src, c.w, c.h), c.src);
        }
}

// ---- The estimate against a brute-force one ---------------------------------------------------------------

std::vector<float> bruteEstimate(const std::vector<unsigned short>& p, const std::vector<unsigned short>& q, int w,
                                 int h, int r, int s, float tau)
{
    // For each offset (ky, kx) within r, the function sums squared differences between sample
    // pixels and the pixels shifted by that offset. Samples lie on a grid of step s around the
    // centre, inset by r + 1 so shifted pixels stay inside. For w = 41, h = 33, r = 4, s = 2: ex =
    // 15 and ey = 11, giving 16 × 12 = 192 samples, and the shifted rows span 1 to 31.
    std::vector<float> k(MP_SHAKE_CELLS, 0.0f);
    const int hw = w / 2, hh = h / 2, ey = hh - r - 1, ex = hw - r - 1;
    int count = 0;
    for (int a = -ey; a <= ey; a += s)
        for (int b = -ex; b <= ex; b += s) ++count;
    // The floor of 0.001 keeps an empty grid from dividing by zero; in that case every sum is 0
    // and each cell comes out as 1.
    const float n = std::max(0.001f, float(count));
    for (int ky = -r; ky <= r; ++ky)
        for (int kx = -r; kx <= r; ++kx) {
            float sum = 0.0f;
            std::int64_t exact = 0;
            for (int a = -ey; a <= ey; a += s)
                for (int b = -ex; b <= ex; b += s) {
                    const std::size_t i = std::size_t(hh + a) * w + hw + b, j = std::size_t(hh + a + ky) * w + hw + b + kx;
                    // Below 0.001 or above 0.999 only one plane counts: p below, q above. Its
                    // squared differences are summed exactly in 64 bits and scaled by 65535² once.
                    // Between the bounds, each difference is a float blend of both normalised
                    // planes.
                    if (tau < 0.001f || tau > 0.999f) {
                        const std::vector<unsigned short>& plane = tau < 0.001f ? p : q;
                        const std::int64_t d = std::int64_t(plane[j]) - plane[i];
                        exact += d * d;
                    } else {
                        const float delta = (1.0f - tau) * (float(int(p[j]) - int(p[i])) / 65535.0f) +
                                            tau * (float(int(q[j]) - int(q[i])) / 65535.0f);
                        sum += delta * delta;
                    }
                }
            if (tau < 0.001f || tau > 0.999f) sum = float(double(exact) / (65535.0 * 65535.0));
            // At offset (0, 0) every difference is zero, so the centre cell is exactly 1, which
            // the test checks.
            k[MP_ShakeCell(ky, kx)] = 1.0f - std::sqrt(sum / n);
        }
    return k;
}

TEST_F(ShakeReduction, EstimateEqualsBruteForce)
{
    const int w = 41, h = 33, r = 4, s = 2;
    std::vector<unsigned short> p(std::size_t(w) * h), q(p.size());
    const Image a = texture(w, h, 31u), b = opkit::Noise(w, h, 32u);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Both planes are single channels: p takes the textured red channel, q the noise green
        // channel.
        p[i] = a[3 * i];
        q[i] = b[3 * i + 1];
    }
    std::vector<float> k(MP_SHAKE_CELLS);
    // k is filled with -1 before each run, so any cell the slices fail to write shows up as a
    // mismatch against the brute-force form.
    auto run = [&](float tau) {
        MP_KernelSharpenContext& c = MP_KernelSharpenCtx;
        c.width = w;
        c.height = h;
        c.kernelRadius = r;
        c.ksStep = s;
        c.ksBlend = tau;
        c.maskBuffer = p.data();
        c.valueBuffer = q.data();
        c.ksEstimate = k.data();
        std::fill(k.begin(), k.end(), -1.0f);
        TaskFuncParams t{};
        t.context = &c;
        // Here start and end are kernel-row offsets. The bands -r..0 and 1..r together write every
        // row exactly once.
        t.start = -r;   // two bands, both ends included
        t.end = 0;
        MP_MT_KernelEstimateSlice(t);
        t.start = 1;
        t.end = r;
        MP_MT_KernelEstimateSlice(t);
        return k;
    };
    // Values on both sides of each bound. 0.0005 and 0.9995 take the single-plane path, while
    // 0.001 and 0.999 already blend.
    for (float tau : {0.0f, 0.0005f, 0.001f, 0.5f, 0.999f, 0.9995f, 1.0f}) {
        SCOPED_TRACE(tau);
        const std::vector<float> ours = run(tau), brute = bruteEstimate(p, q, w, h, r, s, tau);
        for (int ky = -r; ky <= r; ++ky)
            for (int kx = -r; kx <= r; ++kx) ASSERT_EQ(ours[MP_ShakeCell(ky, kx)], brute[MP_ShakeCell(ky, kx)]) << ky << "," << kx;
        EXPECT_EQ(ours[MP_ShakeCell(0, 0)], 1.0f);
    }
    // One plane alone only beyond 0.001 and 0.999.
    EXPECT_EQ(run(0.0005f), run(0.0f));
    EXPECT_NE(run(0.001f), run(0.0f));
    EXPECT_EQ(run(0.9995f), run(1.0f));
    EXPECT_NE(run(0.999f), run(1.0f));
}

// ---- One deconvolution pass against a brute-force one -----------------------------------------------------

struct Pass {
    // kernel holds the cell weights D. first and last give the extreme non-zero column per kernel
    // row. p drives the gain, and q indexes the noise weight table.
    int w, h, r;
    std::vector<int> kernel, first, last, rowSums;
    std::vector<unsigned short> p, q;
};

// Runs worker over all rows with three interleaved tasks, as a wave does.
void runPass(MP_SliceWorker worker, Pass& pass, Image& img, MP_Params* params, float strength, float artefacts, int channel)
{
    // sourcePixels and imagePixels both point at img, so the pass runs in place. Gains come only
    // from the p and q planes, never from img, so the order in which pixels are rewritten cannot
    // change them.
    MP_KernelSharpenContext& c = MP_KernelSharpenCtx;
    c.width = pass.w;
    c.height = pass.h;
    c.kernelRadius = pass.r;
    c.ksStrength = strength;
    c.ksArtefacts = artefacts;
    c.ksChannel = channel;
    c.ksKernel = pass.kernel.data();
    c.ksFirst = pass.first.data();
    c.ksLast = pass.last.data();
    c.ksRowSums = pass.rowSums.data();
    c.maskBuffer = pass.p.data();
    c.valueBuffer = pass.q.data();
    c.sourcePixels = img.data();
    c.imagePixels = img.data();
    // Three calls run one after another as tasks 0, 1 and 2 of 3 over all rows; the worker's own
    // use of index and count splits the pixels. brutePixel applies each pixel once, so the
    // comparison holds only if the three tasks together cover each pixel exactly once.
    for (int j = 0; j < 3; ++j) {
        TaskFuncParams t{};
        t.context = &c;
        t.params = params;
        t.start = 0;
        t.end = pass.h;
        t.index = j;
        t.count = 3;
        worker(t);
    }
}

// The pixel's new channels by the stated steps, every in-image cell of D used, never mirrored.
void brutePixel(const Pass& pass, Image& img, int x, int y, float strength, float artefacts, int channel)
{
    // The kernel total picks the summing form. Up to 65535, rows add up in 32 bits. Above that,
    // each row is still summed in 32 bits, but rows are added as floats. For the heavy kernel, 17
    // cells × 255 × 65535 ≈ 2.8e8 per row fits in 32 bits, while 17 such rows, about 4.8e9, would
    // not.
    const int w = pass.w, h = pass.h, r = pass.r;
    unsigned total = 0;
    for (int v : pass.kernel) total += unsigned(v);
    std::uint32_t h32 = 0;
    float hf = 0.0f;
    unsigned s = 0;
    for (int ky = -r; ky <= r; ++ky) {
        if (y + ky < 0 || y + ky >= h) continue;
        std::uint32_t rowH = 0;
        for (int kx = -r; kx <= r; ++kx) {
            if (x + kx < 0 || x + kx >= w) continue;
            const int d = pass.kernel[MP_ShakeCell(ky, kx)];
            rowH += std::uint32_t(d) * pass.p[std::size_t(y + ky) * w + x + kx];
            s += unsigned(d);
        }
        h32 += rowH;
        hf += float(rowH);
    }
    // No kernel weight landed inside the image, so the pixel is left unchanged.
    if (s == 0) return;
    const float hsum = total <= 65535u ? float(h32) : hf;
    const int lc = pass.p[std::size_t(y) * w + x];
    const float ratio = hsum / (float(lc + 1) * float(s));
    const float tn = MP_NoiseWeightTable[pass.q[std::size_t(y) * w + x]];
    // Example with strength 1.5, tn 1 and ratio 1.1: g = 1 − 1.5 × 0.1 = 0.85.
    const float g = (1.0f - tn) + tn * (1.0f - strength * (ratio - 1.0f));
    const float b = 1.0f - std::fabs((g - 1.0f) * float(lc) / 65535.0f);
    const float b8 = ((b * b) * (b * b)) * ((b * b) * (b * b));
    // a is b to the 16th power, reached by squaring. For g = 0.85 at lc = 65535: b = 0.85, a ≈
    // 0.074, and with artefacts 0.75, wt ≈ 0.306 and k ≈ 0.954. The larger the change relative to
    // the pixel's own level, the more of the gain is held back.
    const float a = b8 * b8;
    const float wt = 1.0f - artefacts + artefacts * a;
    const float k = std::max(0.0f, g * wt + (1.0f - wt));
    for (int ch = 0; ch < 3; ++ch) {
        if (channel >= 0 && ch != channel) continue;
        unsigned short& v = img[(std::size_t(y) * w + x) * 3 + ch];
        const float prod = k * float(v);
        // Products from 65535 upward are clamped to 65535; smaller ones are truncated.
        v = prod >= 65535.0f ? 65535 : static_cast<unsigned short>(prod);
    }
}

// The light kernel with r = 3 totals 1305 along the streak plus 60 plus 17, which is 1382, so it
// takes the integer path. The heavy kernel with r = 8 totals 289 × 255 = 73695 and takes the float
// path.
Pass makePass(int w, int h, int r, bool heavy)
{
    Pass pass{w, h, r, std::vector<int>(MP_SHAKE_CELLS, 0), std::vector<int>(MP_SHAKE_SIDE),
              std::vector<int>(MP_SHAKE_SIDE), std::vector<int>(3 * MP_SHAKE_SIDE), {}, {}};
    for (int ky = -r; ky <= r; ++ky)
        for (int kx = -r; kx <= r; ++kx) {
            int d = 0;
            if (heavy) d = 255;                                    // total above 65535: rows added as floats
            else if (ky == 0) d = 255 - 40 * std::abs(kx);         // a horizontal streak
            else if (ky == 1 && kx == 2) d = 60;
            else if (ky == -r && kx == -1) d = 17;                 // a lone cell in the first row
            pass.kernel[MP_ShakeCell(ky, kx)] = std::max(0, d);
        }
    // Rows beyond r, or without a non-zero cell, keep first = r and last = −r, which gives an
    // empty span.
    for (int ky = -MP_SHAKE_REACH; ky <= MP_SHAKE_REACH; ++ky) {
        int f = r, l = -r;
        for (int kx = -r; kx <= r && std::abs(ky) <= r; ++kx)
            if (pass.kernel[MP_ShakeCell(ky, kx)] > 0) {
                f = std::min(f, kx);
                l = std::max(l, kx);
            }
        pass.first[ky + MP_SHAKE_REACH] = f;
        pass.last[ky + MP_SHAKE_REACH] = l;
    }
    // The planes use seeds 41 and 42, while the image uses 43, so the gain does not follow the
    // pixels being changed.
    const Image t = texture(w, h, 41u);
    const Image n = opkit::Noise(w, h, 42u);
    for (int i = 0; i < w * h; ++i) {
        pass.p.push_back(t[3 * i]);
        pass.q.push_back(n[3 * i]);
    }
    return pass;
}

TEST_F(ShakeReduction, DeconvolutionPassEqualsBruteForce)
{
    const int w = 37, h = 29;
    // brutePixel reads MP_NoiseWeightTable, so the table must be filled before any pass.
    MP_KernelSharpenCtx.ksNoise = 0.5f;
    TaskFuncParams table{};
    table.start = 0;
    table.end = 65536;
    table.context = &MP_KernelSharpenCtx;
    MP_MT_NoiseWeightTableSlice(table);
    auto p = shakeRecord();
    // Geometry-gated workers: one additive set over the left part, so the gate both lets pixels through and
    // stops them.
    const float left[8] = {1.0f, 0.4f, 3.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f};
    std::copy(left, left + 8, p->p[kGeometry]);
    // The sets are computed so that the gated cases can ask for per-pixel opacity. Pixels below
    // 0.001 are skipped in the brute-force form.
    ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, p.get()), MP_SUCCESS);
    struct Case {
        const char* what;
        int r;
        bool heavy;
        float strength, artefacts;
        MP_SliceWorker worker;
        bool gated;
        int channel;   // -1: all three
    };
    const Case cases[] = {
        {"luminance, plain", 3, false, 1.5f, 0.75f, MP_MT_KernelSharpenFastSlice, false, -1},
        {"luminance, gated", 3, false, 1.5f, 0.75f, MP_MT_KernelSharpenSlice, true, -1},
        {"colour green, plain", 3, false, 1.5f, 0.75f, MP_MT_KernelRGBSharpenFastSlice, false, 1},
        {"colour blue, gated", 3, false, 1.5f, 0.75f, MP_MT_KernelRGBSharpenSlice, true, 2},
        {"heavy kernel, float rows", 8, true, 1.5f, 0.75f, MP_MT_KernelSharpenFastSlice, false, -1},
        {"strong kernel, no artefact protection", 3, false, 40.0f, 0.0f, MP_MT_KernelSharpenFastSlice, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pass pass = makePass(w, h, c.r, c.heavy);
        const Image src = texture(w, h, 43u);
        Image ours = src, brute = src;
        runPass(c.worker, pass, ours, p.get(), c.strength, c.artefacts, c.channel);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (c.gated && MP_calcGeometryMethodOpacity(x, y, w, h, kGeometry, p.get()) < 0.001f) continue;
                brutePixel(pass, brute, x, y, c.strength, c.artefacts, c.channel);
            }
        ASSERT_EQ(ours, brute);
        EXPECT_NE(ours, src);
        if (c.gated) {
            // The right edge lies outside the left-hand set, so the gated worker must leave it as
            // it was.
            EXPECT_EQ(opkit::PixelAt(ours, w, w - 1, h / 2), opkit::PixelAt(src, w, w - 1, h / 2));
        }
        if (c.strength > 10.0f) {
            int zeros = 0, tops = 0;
            for (unsigned short v : ours) {
                zeros += v == 0;
                tops += v == 65535;
            }
            EXPECT_GT(zeros, 0) << "a gain below 0 gives 0";
            EXPECT_GT(tops, 0) << "a product above 65535 gives 65535";
        }
    }
}

// ---- Whole runs -------------------------------------------------------------------------------------------

std::vector<int> s_firstKernel;
int s_firstRadius = -1;
// Keeps the kernel and radius reported for channel 0 at scale 1. s_firstRadius stays −1 if no such
// report arrives, and the test's ASSERT then fails.
void keepFirstKernel(int channel, int scale, int radius, const int* kernel)
{
    if (channel == 0 && scale == 1) {
        s_firstKernel.assign(kernel, kernel + MP_SHAKE_CELLS);
        s_firstRadius = radius;
    }
}

// Sum of squared differences between horizontal neighbours over all channels; sharpening along
// rows raises it.
double horizontalEnergy(const Image& img, int w, int h)
{
    double e = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            for (int k = 0; k < 3; ++k) {
                const double d = double(img[(std::size_t(y) * w + x + 1) * 3 + k]) - img[(std::size_t(y) * w + x) * 3 + k];
                e += d * d;
            }
    return e;
}

TEST_F(ShakeReduction, HorizontalShakeIsFoundAndReduced)
{
    const int w = 160, h = 120;
    // A row-wise box blur of 7 stands in for horizontal shake.
    const Image blurred = opkit::BoxBlurRows(opkit::SharpScene(w, h), w, h, 7);
    auto p = shakeRecord();
    p->p[0][0] = 0.11f;   // r0 = 49 x 0.11 + 1 = 6.39: first radius 6
    MP_ShakeObserveKernels(keepFirstKernel);
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelKernelSharpen, *p, blurred, w, h);
    MP_ShakeObserveKernels(nullptr);
    ASSERT_EQ(s_firstRadius, 6);
    long total = 0, central = 0;
    for (int ky = -6; ky <= 6; ++ky)
        for (int kx = -6; kx <= 6; ++kx) {
            const int d = s_firstKernel[MP_ShakeCell(ky, kx)];
            total += d;
            if (std::abs(ky) <= 1) central += d;
        }
    ASSERT_GT(total, 255);   // more than the centre survived
    // At least 80 % of the kernel weight must lie in rows −1 to 1, so the estimate has found a
    // horizontal streak.
    EXPECT_GE(double(central), 0.8 * double(total));
    EXPECT_GT(horizontalEnergy(out, w, h), horizontalEnergy(blurred, w, h));
}

TEST_F(ShakeReduction, ColourOperatorKeepsChannelsApart)
{
    const int w = 48, h = 40;
    Image src = texture(w, h, 51u);
    // The gain multiplies each channel, so a blue channel at 0 must stay 0. Replacing blue
    // afterwards must leave red and green byte-for-byte the same.
    for (std::size_t i = 2; i < src.size(); i += 3) src[i] = 0;
    auto p = shakeRecord("MP_calcPixelKernelRGBSharpen");
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelKernelRGBSharpen, *p, src, w, h);
    EXPECT_NE(out, src);
    for (std::size_t i = 2; i < out.size(); i += 3) ASSERT_EQ(out[i], 0) << "a zero channel stays zero";
    Image otherBlue = src;
    const Image n = opkit::Noise(w, h, 52u);
    for (std::size_t i = 2; i < otherBlue.size(); i += 3) otherBlue[i] = n[i];
    const Image out2 = opkit::RunOutOfPlace(MP_MT_calcPixelKernelRGBSharpen, *p, otherBlue, w, h);
    for (std::size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out2[i], out[i]);
        ASSERT_EQ(out2[i + 1], out[i + 1]);
    }
}

TEST_F(ShakeReduction, ColourWeightImageOnlyWithAPowerBit)
{
    const int w = 64, h = 48;
    const Image src = texture(w, h, 61u);
    auto p = shakeRecord();
    MP_UI_SetVariantOptions(0);
    const Image plain = opkit::RunOutOfPlace(MP_MT_calcPixelKernelSharpen, *p, src, w, h);
    // Bit 0x100 switches on the colour-weight image, which must change the result.
    MP_UI_SetVariantOptions(0x100);
    const Image weighted = opkit::RunOutOfPlace(MP_MT_calcPixelKernelSharpen, *p, src, w, h);
    EXPECT_NE(weighted, plain);
    MP_UI_SetVariantOptions(0x10);
    // Under allocation poisoning with 0xA5, the run with 0x10 must still equal plain, so its
    // result depends on no fresh buffer's initial contents.
    MP_TestPoisonAllocations(0xA5);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelKernelSharpen, *p, src, w, h), plain);
}

TEST_F(ShakeReduction, GeometryKeepsUncoveredPixels)
{
    const int w = 64, h = 48;
    const Image src = texture(w, h, 71u);
    for (const Operator& op : kBoth) {
        SCOPED_TRACE(op.key);
        auto p = shakeRecord(op.key);
        const float left[8] = {1.0f, 0.5f, 3.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f};
        std::copy(left, left + 8, p->p[kGeometry]);
        const Image out = opkit::RunChecked(op.driver, *p, src, w, h);
        // The sets are computed on a copy, so the record handed to the driver stays as built.
        auto weights = std::make_unique<MP_Params>(*p);
        ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, weights.get()), MP_SUCCESS);
        int kept = 0, changed = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float a = MP_calcGeometryMethodOpacity(x, y, w, h, kGeometry, weights.get());
                const Rgb s = opkit::PixelAt(src, w, x, y), o = opkit::PixelAt(out, w, x, y);
                // Uncovered pixels must equal the source in store form. The test also needs more
                // than a quarter of the pixels kept and more than an eighth of the fully covered
                // ones changed.
                if (a <= 0.0f) {
                    ASSERT_EQ(o, (Rgb{opkit::storeOf(s[0]), opkit::storeOf(s[1]), opkit::storeOf(s[2])})) << x << "," << y;
                    ++kept;
                } else if (a >= 1.0f && o != s) {
                    ++changed;
                }
            }
        EXPECT_GT(kept, w * h / 4);
        EXPECT_GT(changed, w * h / 8);
    }
}

TEST_F(ShakeReduction, ProgressAfterEveryWave)
{
    const int w = 128, h = 64;
    const Image src = texture(w, h, 81u);
    for (const Operator& op : kBoth) {
        SCOPED_TRACE(op.key);
        // One thread, so progress reports arrive in a fixed order.
        MP_FrameSetThreadCount(1);
        auto p = shakeRecord(op.key);
        HDRProgressTestSink sink;
        Image in = src, out(src.size(), 0);
        ASSERT_EQ(MP_UI_CalcKernelCPU(op.key, w, h, in.data(), out.data(), 6, 6, p.get(), -1, 0.0f, 1.0f), MP_SUCCESS);
        MP_FrameSetThreadCount(0);
        std::vector<float> values;
        for (const HDRProgressTestSink::Record& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) values.push_back(r.message.progress);
        std::vector<float> expected = {0.0f};
        const int channels = op.driver == MP_MT_calcPixelKernelRGBSharpen ? 3 : 1;
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 1; i <= 8; ++i) expected.push_back((float(ch) + 0.1f * float(i)) / float(channels));
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
    }
}

TEST_F(ShakeReduction, ThreadsAndInPlaceGiveTheSameBytes)
{
    const int w = 70, h = 150;   // several waves with one thread
    const Image src = texture(w, h, 91u);
    for (const Operator& op : kBoth) {
        SCOPED_TRACE(op.key);
        EXPECT_NE(opkit::RunChecked(op.driver, *shakeRecord(op.key), src, w, h), src);
    }
}

TEST_F(ShakeReduction, Failures)
{
    const int w = 24, h = 20;
    const Image src = texture(w, h, 101u);
    for (const Operator& op : kBoth) {
        SCOPED_TRACE(op.key);
        // Every buffer in turn, the per-task row tables and the backup included, until the run succeeds.
        int refusals = 0;
        // The k-th allocation is refused for k = 0 up to 19 until a run succeeds, with
        // MP_ClearBuffer called before each attempt. Every refusal must return MP_OUTOFMEMORY and
        // leave dst at its 0x5A5A fill.
        for (int k = 0; k < 20; ++k) {
            MP_ClearBuffer();
            MP_TestFailAllocations(1, k);
            int result = 0;
            const Image out = opkit::RunOutOfPlace(op.driver, *shakeRecord(op.key), src, w, h, &result);
            MP_TestFailAllocations(0, 0);
            if (result == MP_SUCCESS) break;
            ++refusals;
            EXPECT_EQ(result, MP_OUTOFMEMORY) << k;
            EXPECT_EQ(out, Image(src.size(), 0x5A5A)) << "dst written, refusal " << k;
        }
        // At least 9 refused runs for luminance and 8 for colour, one per allocation made before
        // success.
        EXPECT_GE(refusals, op.driver == MP_MT_calcPixelKernelSharpen ? 9 : 8);

        // Empty images: success, nothing written.
        for (const auto& size : {std::pair<int, int>{0, h}, std::pair<int, int>{w, 0}}) {
            Image in = src, out(src.size(), 0x5A5A);
            EXPECT_EQ(op.driver(size.first, size.second, in.data(), out.data(), 6, 6, shakeRecord(op.key).get()),
                      MP_SUCCESS);
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }
    }
    // "Verwacklung" far beyond the slider, also at a large preview scale: the radius stays within the tables.
    const int big = 212;
    const Image large = texture(big, big, 102u);
    auto p = shakeRecord();
    p->p[0][0] = 3.0f;
    p->p[3][0] = 3.0f;   // "Feinheit" beyond the slider: a ratio of 2 would never end the sequence
    p->previewscalingfactor = 3.0f;
    const std::vector<int> radii = MP_ShakeDerive(p.get(), big, big).radii;
    EXPECT_EQ(radii.front(), 50);
    for (int r : radii) EXPECT_LE(r, 50);
    EXPECT_NE(opkit::RunOutOfPlace(MP_MT_calcPixelKernelSharpen, *p, large, big, big), large);
}

}   // namespace
