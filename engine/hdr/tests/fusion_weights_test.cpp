// Fusion weights: every key through the dispatcher, the constant weight, the lookup tables against their
// formulas, the colour difference, the gradient-energy windows against direct sums, failures and threads.

#include "fusion_test_support.h"

#include "mp_alloc.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace {

using namespace fusiontest;

// Shares FusionTest's setup: the engine is ready, the kernel exponent is 4, and settings are
// restored after each test.
class FusionWeights : public FusionTest {};

TEST_F(FusionWeights, EveryKeyRunsThroughTheDispatcherAndNeverWritesZero)
{
    constexpr int w = 32, h = 24;
    const Image src = opkit::Noise(w, h, 11);
    // A fixed seed makes the three rounds of random rows the same on every run.
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> row(0.0f, 1.0f);
    for (int round = 0; round < 3; ++round)
        for (const KeyDriver& k : AllKeys()) {
            auto p = opkit::Record(6);
            // Rows 0, 1, 2, 3 and 5 get values in [0, 1), and row 4 keeps what Record gives it.
            // The border widths are computed only after p0 is drawn, because the window depends on
            // it.
            for (int r : {0, 1, 2, 3, 5})
                p->p[r][0] = row(gen);
            MP_calcKernelBorderWidths(k.key, p.get(), nullptr);
            Image in = src;
            Plane out(std::size_t(w) * h, 0);
            EXPECT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), out.data(), 6, 2, p.get(), -1, 0.0f, 1.0f), 0)
                << k.key;
            EXPECT_TRUE(AllWithin(out, 1, 65535)) << k.key << " round " << round;
            // The dispatcher's driver for each key must be the one AllKeys pairs it with, so the
            // direct-driver tests below cover the same code.
            EXPECT_EQ(MP_GetDriver(k.key), k.driver) << k.key;
        }
}

TEST_F(FusionWeights, OneAndSevenThreadsGiveTheSameMapForEveryKey)
{
    constexpr int w = 37, h = 29;
    const Image src = opkit::Noise(w, h, 3);
    // RunMapChecked builds each map at 1 and at 7 threads and then resets the count to 0, so any
    // row split that changes a pixel fails here.
    for (float p0 : {0.04f, 0.1f, 0.3f})
        for (const KeyDriver& k : AllKeys()) {
            SCOPED_TRACE(k.key);
            const Plane map = RunMapChecked(k.driver, *FusionRecord(k.key, p0), src, w, h);
            EXPECT_TRUE(AllWithin(map, 1, 65535));
        }
}

TEST_F(FusionWeights, EmptyImagesWriteNothing)
{
    Image src = opkit::Noise(4, 4, 1);
    for (const KeyDriver& k : AllKeys()) {
        auto p = FusionRecord(k.key);
        // A zero width or a zero height must return 0 and leave all 16 entries of the map at 0.
        for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}}) {
            Plane out(16, 0);
            EXPECT_EQ(k.driver(w, h, src.data(), out.data(), 6, 2, p.get()), 0) << k.key;
            EXPECT_TRUE(AllEqual(out, 0)) << k.key;
        }
    }
}

TEST_F(FusionWeights, ConstantWeightIsTheClampedWeightRow)
{
    struct Case {
        float p2;
        unsigned short value;
    };
    // The cases fit trunc(clamp(p2, 0, 1) x 65534 + 1): 0.25 gives 16384.5, written 16384; 0.5
    // gives 32768; -1 and 1.5 clamp to 1 and 65535.
    const Case cases[] = {{0.0f, 1}, {0.25f, 16384}, {0.5f, 32768}, {1.0f, 65535}, {1.5f, 65535}, {-1.0f, 1}};
    const Image src = opkit::Noise(9, 7, 2);
    for (const Case& c : cases) {
        auto p = FusionRecord("MP_calcPixelHDRaverage");
        p->p[2][0] = c.p2;
        EXPECT_TRUE(AllEqual(RunMapChecked(MP_MT_calcPixelHDRaverage, *p, src, 9, 7), c.value)) << c.p2;
    }
}

TEST_F(FusionWeights, ZeroWeightWritesOneForLookupAndGradientMethods)
{
    const Image src = opkit::Noise(19, 13, 8);
    for (const KeyDriver& k : AllKeys()) {
        const std::string key = k.key;
        // Only the lookup keys (FastHDR) and the gradient keys (detail) are checked. With p2 at 0,
        // omega is 0, every x is 0 and each pixel gets 1.
        const bool perPixel = key.find("FastHDR") != std::string::npos || key.find("detail") != std::string::npos;
        if (!perPixel)
            continue;
        for (float p0 : {0.04f, 0.2f}) {
            auto p = FusionRecord(k.key, p0);
            p->p[2][0] = 0.0f;
            EXPECT_TRUE(AllEqual(RunMap(k.driver, *p, src, 19, 13), 1)) << key;
        }
    }
}

TEST_F(FusionWeights, PinnedPixels)
{
    struct Case {
        const char* what;
        MP_DriverFn driver;
        float gamma, delta;
        opkit::Rgb pixel;
        unsigned short value;
    };
    const Case cases[] = {
        {"entropy of black: omega gamma (1 - delta) = 0.4", MP_MT_calcPixelFastHDRentropy, 0.5f, 0.2f, {0, 0, 0}, 26214},
        // The truncated 14-bit weights (5460, 5462, 5460) sum to 16382: grey 32768 is level 32764, grey 32772
        // level 32767.
        {"entropy of grey 32768 (level 32764)", MP_MT_calcPixelFastHDRentropy, 1.0f, 0.5f, {32768, 32768, 32768}, 32769},
        {"entropy of grey 32772 (level 32767)", MP_MT_calcPixelFastHDRentropy, 1.0f, 0.5f, {32772, 32772, 32772}, 32768},
        {"absolute distance of grey 32768", MP_MT_calcPixelFastHDRabsdist, 1.0f, 0.5f, {32768, 32768, 32768}, 39322},
        {"absolute distance of grey 32772", MP_MT_calcPixelFastHDRabsdist, 1.0f, 0.5f, {32772, 32772, 32772}, 39321},
        {"maximum entropy of black: never log2 0", MP_MT_calcPixelFastHDRmaxentropy, 1.0f, 0.5f, {0, 0, 0}, 1},
        {"colour difference of a grey pixel", MP_MT_calcPixelFastHDRrgrbgb, 1.0f, 0.5f, {40000, 40000, 40000}, 1},
        {"colour difference of a dark grey pixel", MP_MT_calcPixelFastHDRrgrbgb, 0.3f, 0.1f, {700, 700, 700}, 1},
    };
    // Every case uses the entropy key's record, so p2 0.5 gives omega 1; gamma goes in row 5 and
    // delta in row 3.
    for (const Case& c : cases) {
        auto p = FusionRecord("MP_calcPixelFastHDRentropy");
        p->p[5][0] = c.gamma;
        p->p[3][0] = c.delta;
        // A uniform 3 x 2 image makes every pixel the same, so one value must fill the map.
        const Image src = opkit::Uniform(3, 2, c.pixel);
        EXPECT_TRUE(AllEqual(RunMap(c.driver, *p, src, 3, 2), c.value)) << c.what;
    }
}

// The lookup formulas in double precision, for level i.
double EntropyX(int i, double w, double g, double d, double)
{
    // l is level i over 65535 raised to gamma, and the weight is omega gamma |1 - l| (1 - |delta -
    // l|); the beta argument goes unused.
    const double l = std::pow(i / 65535.0, g);
    return w * g * std::fabs(1 - l) * (1 - std::fabs(d - l));
}
double MaxEntropyX(int i, double w, double g, double d, double)
{
    // The level is lifted to (0.999 i + 0.001) / 65535, so f stays above 0 even for black and log2
    // never gets 0; h is -f log2 f.
    const double f = std::pow((0.999 * i + 0.001) / 65535.0, g);
    const double h = -f * std::log2(f);
    return w * h * (1 - std::fabs(d - h));
}
double AbsDistX(int i, double w, double g, double d, double)
{
    const double v = i / 65535.0;
    // The distance of the plain level v from delta, times gamma and the distance of v from 1 +
    // delta / 2 divided by that same value.
    return w * (1 - std::fabs(d - v)) * g * std::fabs(1 + d / 2 - v) / (1 + d / 2);
}
double DistanceX(int i, double w, double g, double d, double b)
{
    const double l = std::pow(i / 65535.0, g);
    // m is log2(2 - 2 |0.5 - l|) to the power beta: it is 1 at l 0.5 and 0 at l 0 or 1.
    const double m = std::pow(std::log2(2 - 2 * std::fabs(0.5 - l)), b);
    return w * m * (1 - std::fabs(d - m));
}

TEST_F(FusionWeights, LookupsFollowTheirFormulasAtEveryLevelOfARamp)
{
    struct Case {
        MP_DriverFn driver;
        double (*x)(int, double, double, double, double);
        bool byMax;
    };
    // byMax marks the keys whose level is the brightest channel instead of the weighted luminance
    // sum.
    const Case cases[] = {{MP_MT_calcPixelFastHDRentropy, EntropyX, false},
                          {MP_MT_calcPixelFastHDRmaxentropy, MaxEntropyX, true},
                          {MP_MT_calcPixelFastHDRabsdist, AbsDistX, false},
                          {MP_MT_calcPixelFastHDRrgbabsdist, AbsDistX, true},
                          {MP_MT_calcPixelFastHDRdistance, DistanceX, false}};
    Image ramp = Ramp14();
    // Colour in every fourth pixel, so the brightest channel and the level part ways.
    for (std::size_t i = 0; i < ramp.size() / 3; i += 4)
        ramp[3 * i + 1] = static_cast<unsigned short>(ramp[3 * i + 1] / 3);
    const int w = 128, h = 128;
    struct Rows {
        float p1, p2, p3, p5;
    };
    // The first set is FusionRecord's defaults; the other two move every row, with gamma from 0.7
    // to 2.2.
    for (const Rows rows : {Rows{0.5f, 0.5f, 0.5f, 1.0f}, Rows{0.2f, 0.45f, 0.3f, 0.7f}, Rows{0.9f, 0.6f, 0.8f, 2.2f}})
        for (const Case& c : cases) {
            auto p = FusionRecord("MP_calcPixelFastHDRentropy");
            p->p[1][0] = rows.p1;
            p->p[2][0] = rows.p2;
            p->p[3][0] = rows.p3;
            p->p[5][0] = rows.p5;
            // omega is (2 p2) cubed, computed in float: p2 0.5 gives 1, 0.45 gives 0.729 and 0.6
            // gives 1.728.
            const float w2 = 2.0f * rows.p2;
            const double omega = w2 * w2 * w2;
            // beta maps p1 from [0, 1] onto [1.991, 0.001]: p1 0.5 gives 0.996.
            const double beta = (1.0f - rows.p1) * 1.99f + 0.001f;
            const Plane map = RunMap(c.driver, *p, ramp, w, h);
            // The luminance weights are scaled by 16383 and truncated, and the level is their
            // weighted sum shifted down by 14 bits.
            const int wr = int(16383 * p->lumr), wg = int(16383 * p->lumg), wb = int(16383 * p->lumb);
            int worst = 0;
            for (std::size_t i = 0; i < map.size(); ++i) {
                const unsigned short* px = &ramp[3 * i];
                const int level = c.byMax ? std::max({px[0], px[1], px[2]}) : (wr * px[0] + wg * px[1] + wb * px[2]) >> 14;
                // x is clamped to [0, 1] before the x 65534 + 1 mapping, so 0 expects 1 and 1
                // expects 65535.
                const double x = std::clamp(c.x(level, omega, rows.p5, rows.p3, beta), 0.0, 1.0);
                const int expect = int(x * 65534 + 1);
                worst = std::max(worst, std::abs(expect - int(map[i])));
            }
            // At every pixel, the driver may differ from the double-precision formula by at most
            // one level.
            EXPECT_LE(worst, 1) << "rows p1 " << rows.p1 << " p5 " << rows.p5;
        }
}

TEST_F(FusionWeights, ColourDifferenceFollowsItsFormula)
{
    const int w = 23, h = 17;
    const Image src = opkit::Noise(w, h, 21);
    auto p = FusionRecord("MP_calcPixelFastHDRrgrbgb");
    p->p[1][0] = 0.3f;
    p->p[2][0] = 0.6f;
    p->p[3][0] = 0.4f;
    p->p[5][0] = 0.8f;
    const Plane map = RunMapChecked(MP_MT_calcPixelFastHDRrgrbgb, *p, src, w, h);
    // Here the luminance weights are scaled by 16384, not by 16383 as in the lookup check.
    const int wr = int(16384 * p->lumr), wg = int(16384 * p->lumg), wb = int(16384 * p->lumb);
    // p1 0.3 gives beta 1.394, and p2 0.6 gives omega 1.2 cubed, which is 1.728.
    const double beta = (1.0f - 0.3f) * 1.99f + 0.001f, omega = std::pow(1.2f, 3.0);
    for (std::size_t i = 0; i < map.size(); ++i) {
        const int r = src[3 * i], g = src[3 * i + 1], b = src[3 * i + 2];
        // Each channel difference is weighted by the channel it leaves out: |R - G| by blue, |R -
        // B| by green and |G - B| by red. A grey pixel gives i1 0 and so weight 1.
        const int i1 = (std::abs(r - g) * wb + std::abs(r - b) * wg + std::abs(g - b) * wr) >> 14;
        const int i2 = (wr * r + wg * g + wb * b) >> 14;
        // The colour difference to the power beta, times omega, times the day/night factor on the
        // luminance raised to gamma 0.8 with delta 0.4.
        const double x = std::pow(i1 / 65535.0, beta) * omega * (1 - std::fabs(0.4 - std::pow(i2 / 65535.0, 0.8)));
        EXPECT_NEAR(int(std::clamp(x, 0.0, 1.0) * 65534 + 1), map[i], 1) << i;
    }
}

// ---- Gradient energy ---------------------------------------------------------------------------------------

// The gradient-energy weight written directly: E from clamped side neighbours, G summed pixel by pixel over
// the window (the cross for k = 1), in double.
Plane DetailReference(const Image& src, int w, int h, const MP_Params& p, bool colour, int k)
{
    const double gamma = p.p[5][0], delta = p.p[3][0];
    const float w2 = 2.0f * p.p[2][0];
    const double omega = w2 * w2 * w2;
    const int wr = int(16383 * p.lumr), wg = int(16383 * p.lumg), wb = int(16383 * p.lumb);
    // Coordinates are clamped, so a neighbour outside the image reads the edge pixel itself and
    // that side adds 0 energy.
    auto px = [&](int x, int y) { return &src[(std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 3]; };
    auto lum = [&](const unsigned short* q) {
        // Luminance mode compares levels raised to sqrt(gamma), rescaled to 65535 and rounded to
        // float.
        return float(std::pow(((wr * q[0] + wg * q[1] + wb * q[2]) >> 14) / 65535.0, std::sqrt(gamma)) * 65535.0);
    };
    // Colour mode compares each channel raised to gamma to the power 1.5, truncated to an integer.
    auto qv = [&](int v) { return int(std::pow(v / 65535.0, std::pow(gamma, 1.5)) * 65535.0); };
    std::vector<double> e(std::size_t(w) * h);
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double s = 0;
            // E sums over the four side neighbours: squared luminance differences, or in colour
            // mode the largest absolute channel difference, not squared.
            for (int n = 0; n < 4; ++n) {
                const unsigned short* a = px(x + dx[n], y + dy[n]);
                const unsigned short* c = px(x, y);
                if (colour) {
                    int m = 0;
                    for (int ch = 0; ch < 3; ++ch)
                        m = std::max(m, std::abs(qv(a[ch]) - qv(c[ch])));
                    s += m;
                } else {
                    const double d = double(lum(a)) - double(lum(c));
                    s += d * d;
                }
            }
            e[std::size_t(y) * w + x] = s;
        }
    Plane out(e.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double g = 0;
            // k 1 is the cross: the pixel's E plus its four side neighbours' E at clamped
            // coordinates, so at a border the edge pixel's E counts twice.
            if (k == 1) {
                g = e[std::size_t(y) * w + x];
                for (int n = 0; n < 4; ++n)
                    g += e[std::size_t(std::clamp(y + dy[n], 0, h - 1)) * w + std::clamp(x + dx[n], 0, w - 1)];
            } else {
                // Larger windows clip to the image instead of repeating edges: rows run from -k to
                // k, and each spans the half-width lx read at offset 500 + ky.
                for (int ky = std::max(-k, -y); ky <= std::min(k, h - 1 - y); ++ky) {
                    const int lx = p.lx[500 + ky];
                    for (int kx = std::max(-lx, -x); kx <= std::min(lx, w - 1 - x); ++kx)
                        g += e[std::size_t(y + ky) * w + (x + kx)];
                }
            }
            const unsigned short* c = px(x, y);
            // mean is about a third of R + G + B: for white, 196605 x 5461 >> 14 gives 65531.
            const int mean = ((c[0] + c[1] + c[2]) * 5461) >> 14;
            const double d = (1 - std::fabs(delta - mean / 65535.0)) * 0.2 * omega;
            // The weight is sqrt(G) / 65535 times the day/night factor, clamped to [0, 1] and
            // mapped to 1..65535 by x 65534 + 1.
            out[std::size_t(y) * w + x] = static_cast<unsigned short>(std::clamp(std::sqrt(g) / 65535.0 * d, 0.0, 1.0) * 65534 + 1);
        }
    return out;
}

int MaxDifference(const Plane& a, const Plane& b)
{
    // Compares index by index over a, so b must be at least as long.
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

TEST_F(FusionWeights, GradientWindowsEqualDirectSums)
{
    // k = trunc(p0 x 25); with loop step 1 the step stays 1 up to k = 10 and 2 from 11 on, which keeps 12.
    struct Size {
        int w, h;
    };
    // Sizes down to 3 x 6 make the larger windows reach past every edge, so the clipping is tested
    // along with the sums.
    for (const Size s : {Size{3, 6}, Size{4, 5}, Size{7, 9}, Size{8, 7}, Size{17, 11}})
        for (int k : {1, 2, 5, 12})
            for (bool colour : {false, true}) {
                const char* key = colour ? "MP_calcPixelHDRrgbdetail" : "MP_calcPixelHDRdetail";
                // p0 is k + 0.5 over 25, so trunc(p0 x 25) lands on k with room for float
                // rounding: for k 2, p0 is 0.1 and times 25 gives 2.5.
                auto p = FusionRecord(key, (float(k) + 0.5f) / 25.0f);
                p->p[5][0] = 0.8f;
                p->p[3][0] = 0.3f;
                p->p[2][0] = 0.9f;   // omega 5.8: most weights stay below 1
                // Dark noise keeps the energies small enough that the weights are not all clamped.
                Image src = opkit::Noise(s.w, s.h, unsigned(k * 31 + s.w));
                // Dividing by 64 keeps every channel at or below 1023.
                for (unsigned short& v : src)
                    v = static_cast<unsigned short>(v / 64);
                const Plane map = RunMapChecked(colour ? MP_MT_calcPixelHDRrgbdetail : MP_MT_calcPixelHDRdetail, *p,
                                                src, s.w, s.h);
                const Plane ref = DetailReference(src, s.w, s.h, *p, colour, k);
                EXPECT_LE(MaxDifference(map, ref), 1) << key << " " << s.w << " x " << s.h << " k " << k;
                // At least one pixel must be above 1, or the comparison would pass on a map of
                // clamped zeros.
                EXPECT_GT(*std::max_element(map.begin(), map.end()), 1) << "a fixture that shows nothing";
            }
}

TEST_F(FusionWeights, UniformImagesGiveNoGradientWeightAlsoInPanoramaMode)
{
    // A uniform image has no differences, so E, G and each x are 0 and every pixel gets 1, with or
    // without panorama mode.
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        for (MP_DriverFn d : {MP_MT_calcPixelHDRdetail, MP_MT_calcPixelHDRrgbdetail})
            for (float p0 : {0.04f, 0.3f}) {
                const Image src = opkit::Uniform(13, 9, {30000, 20000, 50000});
                EXPECT_TRUE(AllEqual(RunMap(d, *FusionRecord("MP_calcPixelHDRdetail", p0), src, 13, 9), 1));
            }
    }
    // A bright column at the left edge: with wrapping the right edge would see it as a neighbour.
    MP_UI_SetPanoramaMode(1);
    Image src = opkit::Uniform(9, 5, {1000, 1000, 1000});
    for (int y = 0; y < 5; ++y)
        opkit::SetPixel(src, 9, 0, y, {60000, 60000, 60000});
    // p0 0.04 gives the cross window. Column 8 sees only column 7 and itself, both dark, while
    // column 1 has the bright column 0 as its left neighbour.
    const Plane map = RunMap(MP_MT_calcPixelHDRdetail, *FusionRecord("MP_calcPixelHDRdetail", 0.04f), src, 9, 5);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(map[std::size_t(y) * 9 + 8], 1) << "the right edge sees the left column";
        EXPECT_GT(map[std::size_t(y) * 9 + 1], 1);
    }
}

TEST_F(FusionWeights, GradientWeightReadsTheDayNightTableAtTheChannelMean)
{
    // Two pixels, white and grey 30000, k = 1: both have G = 5 d^2 with d = 65527 - 29996 (their levels Ya
    // with gamma 1). delta is put 0.924 below the pixel's channel mean c = ((R + G + B) x 5461) >> 14 (65531 for
    // white, 29998 for grey 30000), where the day/night factor 1 - |delta - c / 65535| is small and a mean one
    // level off moves the weight by about 6 levels.
    const Image src = {65535, 65535, 65535, 30000, 30000, 30000};
    struct Case {
        int pixel;
        int mean;
    };
    for (const Case c : {Case{0, 65531}, Case{1, 29998}}) {
        auto p = FusionRecord("MP_calcPixelHDRdetail", 0.04f);
        // omega is (2 x 1.5) cubed, which is 27, and gamma 1 leaves the levels unraised.
        p->p[2][0] = 1.5f;   // omega 27
        p->p[5][0] = 1.0f;
        // delta sits 0.924 below mean / 65535, so the day/night factor is 0.076.
        p->p[3][0] = float(c.mean / 65535.0 - 0.924);
        const Plane map = RunMap(MP_MT_calcPixelHDRdetail, *p, src, 2, 1);
        // Each pixel's only differing neighbour is the other one, so both E values are d^2 and the
        // cross adds five of them, making sqrt(G) equal to sqrt(5) d.
        const double g = std::sqrt(5.0) * (65527 - 29996);
        const double x = g / 65535.0 * (1 - std::fabs(double(p->p[3][0]) - c.mean / 65535.0)) * 0.2 * 27.0;
        EXPECT_NEAR(map[std::size_t(c.pixel)], int(x * 65534 + 1), 1) << "pixel " << c.pixel;
    }
}

TEST_F(FusionWeights, RefusedScratchBlockLeavesTheMapUntouched)
{
    const Image src = opkit::Noise(16, 12, 4);
    for (MP_DriverFn d : {MP_MT_calcPixelFastHDRentropy, MP_MT_calcPixelFastHDRmaxentropy, MP_MT_calcPixelFastHDRabsdist,
                          MP_MT_calcPixelFastHDRrgbabsdist, MP_MT_calcPixelFastHDRdistance, MP_MT_calcPixelHDRdetail,
                          MP_MT_calcPixelHDRrgbdetail}) {
        // The buffer is cleared and one allocation is set to fail; each of these drivers must then
        // return MP_OUTOFMEMORY without writing any pixel.
        MP_ClearBuffer();
        MP_TestFailAllocations(1);
        int result = 0;
        const Plane map = RunMap(d, *FusionRecord("MP_calcPixelHDRdetail", 0.2f), src, 16, 12, &result);
        // Turns the refusal off again before the next driver runs.
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY);
        EXPECT_TRUE(AllEqual(map, 0));
    }
    // The constant weight and the colour difference allocate nothing.
    for (MP_DriverFn d : {MP_MT_calcPixelHDRaverage, MP_MT_calcPixelFastHDRrgrbgb}) {
        MP_ClearBuffer();
        // Even with 1000 refusals pending, these two must succeed and fill the map within range.
        MP_TestFailAllocations(1000);
        int result = -7;
        const Plane map = RunMap(d, *FusionRecord("MP_calcPixelHDRaverage"), src, 16, 12, &result);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(AllWithin(map, 1, 65535));
    }
}

TEST_F(FusionWeights, LuminanceWeightsAboveOneStayInsideTheTables)
{
    // For white with weights of 0.9 each, int(16383 x 0.9) is 14744, and 3 x 14744 x 65535 >> 14
    // is 176925, far above level 65535; every driver must still write 1..65535.
    const Image src = opkit::Uniform(5, 4, {65535, 65535, 65535});
    for (const KeyDriver& k : AllKeys()) {
        auto p = FusionRecord(k.key);
        p->lumr = p->lumg = p->lumb = 0.9f;
        EXPECT_TRUE(AllWithin(RunMap(k.driver, *p, src, 5, 4), 1, 65535)) << k.key;
    }
}

}   // namespace
