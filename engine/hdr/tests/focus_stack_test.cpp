// Focus-stacking weights: the window means from running sums against direct sums, thresholds, keys and
// modes, the block width, sharp against blurred frames, the pyramid as the mean of its three level maps, and
// refused blocks.

#include "fusion_test_support.h"

#include "mp_alloc.h"
#include "resampling.h"

#include <cmath>
#include <limits>

namespace {

using namespace fusiontest;

// Adds nothing to FusionTest, so every test here starts from the fixture's shared setup and
// teardown.
class FocusStack : public FusionTest {};

// Pairs each focus-stacking record key with its driver. The tests that want only pyramid drivers
// keep the entries whose key contains "pyramid", which are the last four.
// WindowMeansEqualDirectSums uses entry 0 only to build a record and its border widths; its
// drivers come from a separate array.
const KeyDriver kFocus[] = {
    {"MP_calcPixelHDRfocusstacklin", MP_MT_calcPixelHDRfocusstacklin},
    {"MP_calcPixelHDRfocusstacklum", MP_MT_calcPixelHDRfocusstacklum},
    {"MP_calcPixelHDRfocusstackmce", MP_MT_calcPixelHDRfocusstackmce},
    {"MP_calcPixelHDRfocusstackmse", MP_MT_calcPixelHDRfocusstackmse},
    {"MP_calcPixelHDRfocusstackvar", MP_MT_calcPixelHDRfocusstackvar},
    {"MP_calcPixelHDRfocusstackrgb", MP_MT_calcPixelHDRfocusstackrgb},
    {"MP_calcPixelHDRfocusstackpyramidmce", MP_MT_calcPixelHDRfocusstackpyramidmce},
    {"MP_calcPixelHDRfocusstackpyramidmse", MP_MT_calcPixelHDRfocusstackpyramidmse},
    {"MP_calcPixelHDRfocusstackpyramidvar", MP_MT_calcPixelHDRfocusstackpyramidvar},
    {"MP_calcPixelHDRfocusstackpyramidrgb", MP_MT_calcPixelHDRfocusstackpyramidrgb},
};

// ---- Direct reference: measures in double, every window summed pixel by pixel --------------------------------

std::vector<int> Yb(const Image& src, const MP_Params& p)
{
    // Integer weights are floor(16384 × weight). For the weights 0.3333, 0.3334 and 0.3333 they
    // are 5460, 5462 and 5460, summing to 16382, so a white pixel (65535 on all channels) maps to
    // 65527 after the shift by 14.
    const int wr = int(std::floor(16384.0 * p.lumr)), wg = int(std::floor(16384.0 * p.lumg)),
              wb = int(std::floor(16384.0 * p.lumb));
    // The source is interleaved RGB, so there is one luminance per three samples.
    std::vector<int> out(src.size() / 3);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 14;
    return out;
}

// mode 0..3 the common routine's measures; 4 the linear driver, 5 the luminance driver.
Plane FocusReference(int mode, const Image& src, int w, int h, const MP_Params& p, int k, double tau)
{
    // omega = (2 p[2][0])³. For example, 1.2 gives 13.824, 1.0 gives 8 and 0.3 gives 0.216.
    const float w2 = 2.0f * p.p[2][0];
    const double omega = w2 * w2 * w2;
    const std::vector<int> yb = Yb(src, p);
    // Clamps coordinates to the border, so a neighbour read off the image repeats the edge pixel.
    // The window pass below clips its offsets itself, so there the clamp never changes the index.
    auto idx = [&](int x, int y) { return std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1); };
    std::vector<double> m(yb.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t c = idx(x, y);
            const int sx[4] = {-1, 1, 0, 0}, sy[4] = {0, 0, -1, 1};
            double v = 0;
            // Mode 0 takes the eight neighbours' channel-sum differences, scaled by 1/65535 and by
            // 0.33333, and cubes them. It then takes the square root of their mean, since 0.125 =
            // 1/8.
            if (mode == 0) {
                const int sc = src[3 * c] + src[3 * c + 1] + src[3 * c + 2];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!dx && !dy)
                            continue;
                        const std::size_t n = idx(x + dx, y + dy);
                        const double d = std::abs(src[3 * n] + src[3 * n + 1] + src[3 * n + 2] - sc) / 65535.0 * 0.33333;
                        v += d * d * d;
                    }
                v = std::sqrt(0.125 * v);
            } else if (mode == 1 || mode == 2) {
                for (int j = 0; j < 4; ++j) {
                    const std::size_t n = idx(x + sx[j], y + sy[j]);
                    for (int ch = 0; ch < 3; ++ch) {
                        const double e = (int(src[3 * n + ch]) - int(src[3 * c + ch])) / 65535.0;
                        v += mode == 1 ? e * e : std::fabs(e);
                    }
                }
                v = mode == 1 ? std::sqrt(v / 12) : v / 12;
            } else if (mode == 3) {
                // Mode 3 uses the centre and its four neighbours. It averages the absolute
                // deviations of these five luminances from their truncated integer mean, then
                // scales the result to 0..1.
                int l[5] = {yb[c], 0, 0, 0, 0};
                for (int j = 0; j < 4; ++j)
                    l[j + 1] = yb[idx(x + sx[j], y + sy[j])];
                const int mean = (l[0] + l[1] + l[2] + l[3] + l[4]) / 5;
                for (int q : l)
                    v += std::abs(q - mean);
                v = v / 65535.0 / 5;
            }
            m[c] = v;
        }
    // Second pass: each pixel's value comes from its window. Rows run from −k to k, clipped to the
    // image, and columns use the half-width prepared for that row.
    Plane out(yb.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0, dev = 0;
            int count = 0;
            const int c = yb[idx(x, y)];
            for (int ky = std::max(-k, -y); ky <= std::min(k, h - 1 - y); ++ky) {
                // lx is indexed with an offset of 500, so a negative row offset still lands inside
                // the table.
                const int lx = p.lx[500 + ky];
                for (int kx = std::max(-lx, -x); kx <= std::min(lx, w - 1 - x); ++kx) {
                    const std::size_t n = idx(x + kx, y + ky);
                    // Mode 4 sums luminances rather than measures. dev accumulates |centre −
                    // neighbour| luminance, which only mode 5 uses.
                    sum += mode == 4 ? yb[n] : m[n];
                    dev += std::abs(c - yb[n]);
                    ++count;
                }
            }
            double xv;
            // Mode 4 uses |c·count − sum| = count·|c − mean|, so xv = omega·|c − mean|/65535 −
            // tau. Mode 5 uses the mean absolute deviation from the centre. All other modes use
            // omega × the mean measure. Each then subtracts the threshold.
            if (mode == 4)
                xv = omega * std::fabs(c * double(count) - sum) / (65535.0 * count) - tau;
            else if (mode == 5)
                xv = omega * dev / (65535.0 * count) - tau;
            else
                xv = omega * sum / count - tau;
            // The clamp to 0..1 followed by ×65534 + 1 keeps every stored weight in 1..65535. A
            // map holding 0 was therefore never written, which the refusal tests rely on.
            out[idx(x, y)] = static_cast<unsigned short>(std::clamp(xv, 0.0, 1.0) * 65534 + 1);
        }
    return out;
}

// Reads b at every index of a, so b must be at least as long as a.
int MaxDifference(const Plane& a, const Plane& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

TEST_F(FocusStack, WindowMeansEqualDirectSums)
{
    // The odd width and height keep windows from lining up evenly with the image edges.
    const int w = 37, h = 23;
    Image src = opkit::Noise(w, h, 12);
    // Low contrast, so the means land inside 0..1 instead of all clamping.
    for (unsigned short& v : src)
        v = static_cast<unsigned short>(20000 + v / 16);
    // The index in this array is the mode passed to FocusReference. The thresholds entry with the
    // same index is the tau the reference subtracts for it.
    const MP_DriverFn drivers[6] = {MP_MT_calcPixelHDRfocusstackmce, MP_MT_calcPixelHDRfocusstackmse,
                                    MP_MT_calcPixelHDRfocusstackvar, MP_MT_calcPixelHDRfocusstackrgb,
                                    MP_MT_calcPixelHDRfocusstacklin, MP_MT_calcPixelHDRfocusstacklum};
    const double thresholds[6] = {0.1 * 0.5 * 0.14, 0.1 * 0.5 * 0.27, 0.1 * 0.5 * 0.4, 0.1 * 0.5 * 0.72, 0.13 * 0.1,
                                  0.29 * 0.1};
    // Kernel exponent 4 keeps the block width at 4; 0.5 makes it trunc(0.33 k / 0.5) (13 for k = 21).
    for (float exponent : {4.0f, 0.5f})
        for (int k : {3, 8, 21})
            for (int mode = 0; mode < 6; ++mode) {
                MP_UI_SetKernelExponent(exponent);
                // With the step forced to 1 below, this p0 gives a run whose k is the loop's k,
                // which the reference is then called with.
                auto p = FusionRecord(kFocus[0].key, (float(k) + 0.5f) / 25.0f);
                p->cpu_loopstep_mulitplier = 100.0f;   // step 1: k stays as it is
                // The linear and luminance drivers (modes 4 and 5) get omega 8, the common
                // routine's modes get 13.824.
                p->p[2][0] = mode >= 4 ? 1.0f : 1.2f;
                p->p[3][0] = 0.1f;
                // Recomputes the row half-widths after the fields change, so the lx table the
                // reference walks is the one this run used.
                MP_calcKernelBorderWidths(kFocus[0].key, p.get(), nullptr);
                const Plane map = RunMapChecked(drivers[mode], *p, src, w, h);
                // Only the common routine (modes 0..3) reports a block width.
                if (mode < 4)
                    EXPECT_EQ(MP_FocusBlockWidth(), MP_FocusBlockWidthFor(k, exponent));
                const Plane ref = FocusReference(mode, src, w, h, *p, k, thresholds[mode]);
                // The reference sums in double while the drivers do not, so one unit of difference
                // is allowed.
                EXPECT_LE(MaxDifference(map, ref), 1) << "mode " << mode << " k " << k << " exponent " << exponent;
                // Requires more than 50 weights strictly between the extremes, so the comparison
                // cannot pass on a map that clamped everywhere.
                EXPECT_GT(std::count_if(map.begin(), map.end(), [](unsigned short v) { return v > 1 && v < 65535; }), 50)
                    << "mode " << mode << " k " << k << ": a fixture that shows nothing";
            }
}

// In a flat image every difference, deviation and |c·count − sum| is 0. The weight then clamps to
// 0 and is stored as 1, whether the threshold is 0 or 0.5.
TEST_F(FocusStack, UniformImagesHaveNoSharpness)
{
    for (const KeyDriver& k : kFocus)
        for (float p3 : {0.0f, 0.5f}) {
            auto p = FusionRecord(k.key, 0.2f);
            p->p[3][0] = p3;
            const Image src = opkit::Uniform(17, 12, {12000, 40000, 9000});
            EXPECT_TRUE(AllEqual(RunMap(k.driver, *p, src, 17, 12), 1)) << k.key;
        }
}

TEST_F(FocusStack, ThresholdsShrinkWithTheMegapixels)
{
    // These expect no change at or below one megapixel (800 × 600 is 0.48 MP) or with exponent 0.
    // Larger images fit t × MP^(−e); for example, 0.035 × 4^(−0.08) ≈ 0.031326.
    EXPECT_FLOAT_EQ(MP_ScaleThresholdByMegapixels(0.035f, 0.08f, 1000, 1000), 0.035f);
    EXPECT_NEAR(MP_ScaleThresholdByMegapixels(0.035f, 0.08f, 2000, 2000), 0.0313259, 1e-7);
    EXPECT_NEAR(MP_ScaleThresholdByMegapixels(0.29f * 0.5f, 0.01f, 3000, 2000), 0.1424251, 1e-7);
    EXPECT_FLOAT_EQ(MP_ScaleThresholdByMegapixels(0.2f, 0.08f, 800, 600), 0.2f);
    EXPECT_FLOAT_EQ(MP_ScaleThresholdByMegapixels(0.2f, 0.0f, 6000, 4000), 0.2f);
}

// Every driver runs with the same mse record. The routine and mode it reports must therefore come
// from the driver itself, not from the key.
TEST_F(FocusStack, KeysRunTheirRoutineAndMode)
{
    struct Case {
        MP_DriverFn driver;
        int routine, mode;
    };
    const Case cases[] = {
        {MP_MT_calcPixelHDRfocusstackmce, 0, 0},        {MP_MT_calcPixelHDRfocusstackmse, 0, 1},
        {MP_MT_calcPixelHDRfocusstackvar, 0, 2},        {MP_MT_calcPixelHDRfocusstackrgb, 0, 3},
        {MP_MT_calcPixelHDRfocusstackpyramidmce, 1, 0}, {MP_MT_calcPixelHDRfocusstackpyramidmse, 1, 1},
        {MP_MT_calcPixelHDRfocusstackpyramidvar, 1, 2}, {MP_MT_calcPixelHDRfocusstackpyramidrgb, 1, 3},
    };
    const Image src = opkit::Noise(8, 8, 3);
    for (const Case& c : cases) {
        RunMap(c.driver, *FusionRecord("MP_calcPixelHDRfocusstackmse"), src, 8, 8);
        EXPECT_EQ(MP_FocusLastRoutine(), c.routine);
        EXPECT_EQ(MP_FocusLastMode(), c.mode);
    }
}

TEST_F(FocusStack, BlockWidth)
{
    struct Case {
        int k;
        float exponent;
        int b;
    };
    // The expectations: exponent 4 gives 4, and so does k = 1. Zero, negative, NaN and infinite
    // exponents also give 4. Exponent 2 gives trunc(0.33 × 50 / 2) = 8, and exponent 1 with k =
    // 500 gives trunc(0.33 × 500) = 165.
    const Case cases[] = {{50, 4.0f, 4},  {50, 2.0f, 8},  {50, 0.0f, 4}, {50, -3.0f, 4},
                          {50, std::numeric_limits<float>::quiet_NaN(), 4}, {50, std::numeric_limits<float>::infinity(), 4},
                          {1, 4.0f, 4},   {500, 1.0f, 165}};
    for (const Case& c : cases)
        EXPECT_EQ(MP_FocusBlockWidthFor(c.k, c.exponent), c.b) << c.k << " " << c.exponent;
    // A run keeps its width: k = trunc(1 x 50 x 1 x 1) = 50 (step 5) at kernel exponent 2, and at 0.
    for (auto [exponent, b] : {std::pair{2.0f, 8}, std::pair{0.0f, 4}}) {
        MP_UI_SetKernelExponent(exponent);
        auto p = FusionRecord("MP_calcPixelHDRfocusstackmse", 1.0f);
        // A multiplier of 1 gives the k = 50 from the comment above, so the widths expected here
        // (8 and 4) are the table's entries for k = 50.
        p->unit_kernel_multiplier = 1.0f;
        const Image src = opkit::Noise(12, 9, 1);
        const Plane map = RunMap(MP_MT_calcPixelHDRfocusstackmse, *p, src, 12, 9);
        EXPECT_EQ(MP_FocusBlockWidth(), b);
        EXPECT_TRUE(AllWithin(map, 1, 65535));
    }
}

TEST_F(FocusStack, SharpFramesWeighMoreThanTheirBlurredCopies)
{
    const int w = 48, h = 40;
    const Image sharp = opkit::Noise(w, h, 31);
    // A blurred copy of the same noise, so the two frames differ only in local contrast.
    const Image blurred = BoxBlurred5(sharp, w, h);
    auto mean = [](const Plane& m) {
        double s = 0;
        for (unsigned short v : m)
            s += v;
        return s / double(m.size());
    };
    for (const KeyDriver& k : kFocus) {
        auto p = FusionRecord(k.key, 0.1f);
        p->p[3][0] = 0.05f;
        // Both sides of the comparison are means over whole maps, and the sharp one must lead by
        // more than 100.
        p->p[2][0] = 0.3f;   // omega 0.216: the sharp frame's weights stay below 1
        EXPECT_GT(mean(RunMap(k.driver, *p, sharp, w, h)), mean(RunMap(k.driver, *p, blurred, w, h)) + 100) << k.key;
    }
}

// The pyramid by hand: the common routine on the full image and on its half- and quarter-size copies, the level
// maps resampled to full size, the integer mean. A level without pixels counts with the full-size map.
Plane PyramidByHand(int mode, const Image& src, int w, int h, const MP_Params& p)
{
    std::vector<Plane> maps;
    auto common = [&](const Image& img, int lw, int lh) {
        // Each level gets its own copy of the record, so every call starts from the same
        // parameters.
        auto q = std::make_unique<MP_Params>(p);
        Image in = img;
        Plane out(std::size_t(lw) * lh);
        // The routine is expected to return 0. The mode selects the measure, as in
        // KeysRunTheirRoutineAndMode, and the other arguments are passed as they stand.
        EXPECT_EQ(MP_HDRFocusStack(mode, lw, lh, in.data(), out.data(), 6, 2, q.get()), 0);
        return out;
    };
    maps.push_back(common(src, w, h));
    for (float s : {0.5f, 0.25f}) {
        // Sizes truncate. For example, 40 × 28 gives 20 × 14 and 10 × 7. 3 × 3 gives 1 × 1 and 0 ×
        // 0. 1 × 5 gives 0 × 2 and 0 × 1, so only its full level has pixels.
        const int lw = int(s * w), lh = int(s * h);
        if (lw < 1 || lh < 1) {
            maps.push_back(maps.front());
            continue;
        }
        Image level(std::size_t(lw) * lh * 3);
        // Each level is an RGB downscale of the full image. The level's map is then enlarged back
        // to w × h with the bilinear grey scaler, so all three maps can be averaged pixel by
        // pixel.
        EXPECT_EQ(MP_MT_ScaleRGB48(float(lw), float(lh), float(lw), float(w), float(h), 0, 0, float(w), float(h),
                                   src.data(), level.data()),
                  0);
        const Plane small = common(level, lw, lh);
        Plane up(std::size_t(w) * h);
        EXPECT_EQ(MP_MT_ScaleGrey16Bilinear(float(w), float(h), float(w), float(lw), float(lh), 0, 0, float(lw),
                                            float(lh), small.data(), up.data()),
                  0);
        maps.push_back(up);
    }
    Plane out(std::size_t(w) * h);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<unsigned short>((int(maps[0][i]) + maps[1][i] + maps[2][i]) / 3);
    return out;
}

TEST_F(FocusStack, PyramidIsTheMeanOfItsThreeLevelMaps)
{
    struct Size {
        int w, h;
    };
    const MP_DriverFn pyramid[4] = {MP_MT_calcPixelHDRfocusstackpyramidmce, MP_MT_calcPixelHDRfocusstackpyramidmse,
                                    MP_MT_calcPixelHDRfocusstackpyramidvar, MP_MT_calcPixelHDRfocusstackpyramidrgb};
    // 40 x 28 has three levels; 3 x 3 a 1 x 1 half level and an empty quarter; 1 x 5 only the full level.
    for (const Size s : {Size{40, 28}, Size{3, 3}, Size{1, 5}})
        for (int mode = 0; mode < 4; ++mode) {
            // Each mode gets its own seed.
            Image src = opkit::Noise(s.w, s.h, unsigned(7 + mode));
            for (unsigned short& v : src)
                v = static_cast<unsigned short>(30000 + v / 8);
            auto p = FusionRecord("MP_calcPixelHDRfocusstackpyramidmse", 0.12f);
            p->p[2][0] = 1.0f;
            p->p[3][0] = 0.05f;
            const Plane map = RunMapChecked(pyramid[mode], *p, src, s.w, s.h);
            // Exact equality: the by-hand pyramid calls the same routine and scalers as the
            // driver.
            EXPECT_EQ(map, PyramidByHand(mode, src, s.w, s.h, *p)) << s.w << " x " << s.h << " mode " << mode;
            EXPECT_TRUE(AllWithin(map, 1, 65535));
        }
}

TEST_F(FocusStack, RefusedBlocksLeaveTheMapUntouched)
{
    const Image src = opkit::Noise(14, 10, 2);
    for (const KeyDriver& k : kFocus)
        for (int succeedFirst : {0, 1, 2}) {
            // Only pyramid runs make allocations after the first two, so cases that let earlier
            // allocations succeed are run for pyramid keys only.
            const bool pyramid = std::string(k.key).find("pyramid") != std::string::npos;
            if (succeedFirst > 0 && !pyramid)
                continue;
            MP_ClearBuffer();
            // The second argument is how many allocations succeed before one is refused.
            MP_TestFailAllocations(1, succeedFirst);   // scratch, work block, accumulation plane
            int result = 0;
            const Plane map = RunMap(k.driver, *FusionRecord(k.key, 0.2f), src, 14, 10, &result);
            // Switched off before the assertions, so a failed expectation does not leave later
            // runs refusing allocations.
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(result, MP_OUTOFMEMORY) << k.key << " " << succeedFirst;
            // Every written weight is at least 1, so a map of zeros shows that nothing was stored.
            EXPECT_TRUE(AllEqual(map, 0)) << k.key;
        }
}

// The pyramid's level maps are enlarged by the scaler: each allocation of a run refused in turn (the scaler's
// among them) fails the run with the map as it was, for all four pyramid keys.
TEST_F(FocusStack, PyramidFailsOnEveryRefusedAllocation)
{
    const int w = 40, h = 28;
    const Image src = opkit::Noise(w, h, 3);
    for (const KeyDriver& k : kFocus) {
        // Only the four pyramid keys make the five allocations counted below.
        if (std::string(k.key).find("pyramid") == std::string::npos)
            continue;
        SCOPED_TRACE(k.key);
        EXPECT_EQ(opkit::ExpectRefusalsFailOrChangeNothing(k.driver, *FusionRecord(k.key, 0.2f), src, w, h, false), 5)
            << "scratch, work block, sums and the two enlarged level maps";
    }
}

}   // namespace
