// The geometric module's distortions: chromatic move, dissolve, magnet, airbag, lens correction, glass pane and
// wave distortion, against hand-computed positions, a plain single-threaded dissolve written here and
// double-precision references of the mappings.

#include "geometric.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "gamma_tables.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "slice_workers.h"
#include "spline_warp.h"

#include <QFile>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

class Distortions : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    void TearDown() override { QThreadPool::globalInstance()->setMaxThreadCount(poolMaximum); }
    opkit::SettingsGuard guard;
    int poolMaximum = QThreadPool::globalInstance()->maxThreadCount();
};

// A smooth ramp, each channel its own slope: a bilinear sample at (sx, sy) is the ramp's value there within a
// unit or two.
Rgb rampAt(double x, double y)
{
    return {static_cast<unsigned short>(std::lround(1000 + 40 * x + 25 * y)),
            static_cast<unsigned short>(std::lround(30000 + 20 * x - 40 * y)),
            static_cast<unsigned short>(std::lround(5000 + 10 * x + 35 * y))};
}

double rampChannel(double x, double y, int ch)
{
    const double v[3] = {1000 + 40 * x + 25 * y, 30000 + 20 * x - 40 * y, 5000 + 10 * x + 35 * y};
    return v[ch];
}

Image ramp(int w, int h)
{
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(img, w, x, y, rampAt(x, y));
    return img;
}

// Compares out with the ramp sampled where `map` sends each pixel: within tol where the position lies inside
// (2.5 units: the ramp's rounding to whole values and the sampler's two truncating 14-bit shifts)
// away from the last row and column, where the clamped sampler stops following the ramp; black where it
// lies more than a pixel outside. Returns the number of pixels compared.
int expectRampMapping(const Image& out, int w, int h, const std::function<void(int, int, double&, double&)>& map,
                      double tol)
{
    int compared = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sx, sy;
            map(x, y, sx, sy);
            const Rgb o = PixelAt(out, w, x, y);
            if (sx < -1.0 || sy < -1.0 || sx > w + 1.0 || sy > h + 1.0) {
                EXPECT_EQ(o, (Rgb{0, 0, 0})) << x << "," << y;
            } else if (sx >= 0.01 && sy >= 0.01 && sx <= w - 1.01 && sy <= h - 1.01) {
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(o[ch], rampChannel(sx, sy, ch), tol) << x << "," << y << " ch " << ch;
                ++compared;
            }
        }
    return compared;
}

// ---- Chromatic move ----------------------------------------------------------------------------------------------

constexpr int kChromaticCombo = 5;

std::unique_ptr<MP_Params> chromaticRecord(float diffraction, float r, float g, float b, float px = 0.5f,
                                           float py = 0.5f)
{
    auto p = opkit::Record(kChromaticCombo);
    p->p[0][0] = diffraction;
    p->p[1][0] = r;
    p->p[2][0] = g;
    p->p[3][0] = b;
    p->p[4][0] = px;
    p->p[4][1] = py;
    return p;
}

// The channel's source position in double: f = E / sqrt(U^2 + V^2 + E^2) about the image centre.
void chromaticPosition(int w, int h, double diffraction, double slider, double px, double py, int x, int y,
                       double& sx, double& sy)
{
    const double b = 8.0 * std::pow(diffraction + 0.001, 0.125);
    const double k = 2.0 * slider / b;
    const double mn = std::min(w, h);
    const double U = (x / double(w) - px) * w / mn, V = (y / double(h) - py) * h / mn;
    const double E = 10.0 + k - b;
    const double f = E / std::sqrt(U * U + V * V + E * E);
    sx = w / 2.0 + (x - w / 2.0) * f;
    sy = h / 2.0 + (y - h / 2.0) * f;
}

TEST_F(Distortions, ChromaticMoveValuesAndFringes)
{
    // b = 8 (Beugung + 0.001)^0.125 and k = (0.25 slider) / (b x 0.125).
    const struct {
        float diffraction, b;
    } spreads[] = {{0.0f, 3.3737f}, {1.0f, 8.001f}};
    Image one = Noise(4, 4, 1u);
    for (const auto& s : spreads) {
        SCOPED_TRACE(s.diffraction);
        auto p = chromaticRecord(s.diffraction, 1.0f, 0.5f, 0.0f);
        RunOutOfPlace(MP_MT_calcPixelChromaticMove, *p, one, 4, 4);
        EXPECT_NEAR(MP_GeometricCtx.chromaSpread, s.b, 2e-4);
        EXPECT_NEAR(MP_GeometricCtx.chromaK[0], 2.0 / s.b, 1e-4);
        EXPECT_NEAR(MP_GeometricCtx.chromaK[1], 1.0 / s.b, 1e-4);
        EXPECT_EQ(MP_GeometricCtx.chromaK[2], 0.0f);
    }

    // Each channel against the double mapping on a ramp, with different sliders so the channels part.
    const int w = 64, h = 48;
    const Image src = ramp(w, h);
    const float sliders[3] = {1.0f, 0.4f, 0.0f};
    auto p = chromaticRecord(0.6f, sliders[0], sliders[1], sliders[2], 0.3f, 0.6f);
    const Image out = RunChecked(MP_MT_calcPixelChromaticMove, *p, src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                double sx, sy;
                chromaticPosition(w, h, 0.6, sliders[ch], 0.3, 0.6, x, y, sx, sy);
                ASSERT_NEAR(PixelAt(out, w, x, y)[ch], rampChannel(sx, sy, ch), 2.5) << x << "," << y << " ch " << ch;
            }
}

TEST_F(Distortions, ChromaticMoveKeepsGreyAndTheCentres)
{
    const int w = 64, h = 48;
    // A grey picture with detail: equal sliders enlarge all channels alike, so it stays grey.
    Image grey = Noise(w, h, 11u);
    for (std::size_t i = 0; i < grey.size(); i += 3) grey[i + 1] = grey[i + 2] = grey[i];
    const Image greyOut = RunChecked(MP_MT_calcPixelChromaticMove, *chromaticRecord(0.7f, 0.5f, 0.5f, 0.5f), grey, w, h);
    EXPECT_NE(greyOut, grey);
    for (std::size_t i = 0; i < greyOut.size(); i += 3) {
        ASSERT_EQ(greyOut[i], greyOut[i + 1]) << i / 3;
        ASSERT_EQ(greyOut[i], greyOut[i + 2]) << i / 3;
    }

    // f = 1 at the optical centre (0.25, 0.5): pixel (16, 24) keeps its colour; the image centre (32, 24) keeps
    // its colour at any setting. No channel turns 0 on a picture without zeros.
    Image src = Noise(w, h, 12u);
    for (unsigned short& v : src) v = std::max<unsigned short>(v, 1);
    const struct {
        float diffraction, r, g, b, px, py;
    } settings[] = {{0.3f, 1.0f, 0.0f, 0.0f, 0.25f, 0.5f}, {1.0f, 0.0f, 1.0f, 0.5f, 0.25f, 0.5f},
                    {0.0f, 0.2f, 0.9f, 0.0f, 0.0f, 0.0f},  {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
    for (const auto& s : settings) {
        SCOPED_TRACE(std::to_string(s.diffraction) + " at " + std::to_string(s.px) + ", " + std::to_string(s.py));
        const Image out = RunChecked(MP_MT_calcPixelChromaticMove,
                                     *chromaticRecord(s.diffraction, s.r, s.g, s.b, s.px, s.py), src, w, h);
        EXPECT_EQ(PixelAt(out, w, 32, 24), PixelAt(src, w, 32, 24));
        if (s.px == 0.25f) {
            EXPECT_EQ(PixelAt(out, w, 16, 24), PixelAt(src, w, 16, 24));
        }
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NE(out[i], 0) << i / 3 << " ch " << i % 3;
    }
}

// Another caller builds its own record for the driver: only the documented rows and row 6 are read, so every
// other row and field may hold anything.
TEST_F(Distortions, ChromaticMoveReadsOnlyItsRows)
{
    const int w = 37, h = 29;
    const Image src = Noise(w, h, 13u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto clean = std::make_unique<MP_Params>();
    std::memset(clean.get(), 0, sizeof(MP_Params));
    auto poisoned = std::make_unique<MP_Params>();
    float* all = reinterpret_cast<float*>(poisoned.get());
    for (std::size_t i = 0; i < sizeof(MP_Params) / sizeof(float); ++i) all[i] = nan;
    for (MP_Params* p : {clean.get(), poisoned.get()}) {
        std::memset(p->p[6], 0, sizeof p->p[6]);   // no geometry sets
        for (int row = 0; row < 4; ++row) p->p[row][0] = row < 2 ? 1.0f : 0.0f;
        p->p[4][0] = 0.3f;
        p->p[4][1] = 0.7f;
        p->p[5][0] = 1.0f;          // layer method 1
        p->p[5][1] = 100.0f * 0.6f; // opacity of the caller's first slider
    }
    const Image expected = RunOutOfPlace(MP_MT_calcPixelChromaticMove, *clean, src, w, h);
    EXPECT_EQ(RunOutOfPlace(MP_MT_calcPixelChromaticMove, *poisoned, src, w, h), expected);
    EXPECT_EQ(RunInPlace(MP_MT_calcPixelChromaticMove, *poisoned, src, w, h), expected);
    EXPECT_NE(expected, src);
}

// ---- Dissolve ----------------------------------------------------------------------------------------------------

constexpr int kDissolveCombo = 3;

std::unique_ptr<MP_Params> dissolveRecord(float radius, float chance, float smoothing)
{
    auto p = opkit::Record(kDissolveCombo);
    p->p[0][0] = radius;
    p->p[1][0] = chance;
    p->p[2][0] = smoothing;
    return p;
}

// The dissolve in plain loops on one thread: its own global generator, 16 band streams reseeded per pass.
Image plainDissolve(const Image& src, int w, int h, float radius, float chance, float smoothing, float scale = 1.0f)
{
    std::uint32_t global = 0x12345678u;
    auto draw = [](std::uint32_t& s) {
        s = s * 214013u + 2531011u;
        return (s >> 16) & 0x7FFFu;
    };
    const int N = std::max(1, static_cast<int>(radius * 49.0f * scale + 1.0f));
    const int n = static_cast<int>(chance * 100.0f);
    const unsigned w8 = static_cast<unsigned>(smoothing * 0.25f * 256.0f);
    const int T[8] = {-3, -2, -1, 0, 0, 1, 2, 3};
    Image cur = src, next(src.size());
    for (int pass = 0; pass < N; ++pass) {
        std::uint32_t states[16];
        for (std::uint32_t& s : states) {
            const std::uint32_t r1 = draw(global), r2 = draw(global);
            s = (r1 << 16) + r2;
            for (int j = 0; j < n; ++j) {
                const std::uint32_t a1 = draw(s), a2 = draw(s);
                s = (a1 << 16) + a2;
            }
        }
        int start = 0;
        for (int k = 0; k < 16; ++k) {
            const int end = std::min(h, static_cast<int>((k + 1) * h * 0.0625));
            std::uint32_t s = states[k];
            for (int y = start; y < end; ++y)
                for (int x = 0; x < w; ++x) {
                    const int dx = T[draw(s) & 7], dy = T[draw(s) & 7];
                    const int qx = std::clamp(x + dx, 0, w - 1), qy = std::clamp(y + dy, 0, h - 1);
                    for (int ch = 0; ch < 3; ++ch) {
                        const unsigned moved = cur[(std::size_t(qy) * w + qx) * 3 + ch];
                        const unsigned own = cur[(std::size_t(y) * w + x) * 3 + ch];
                        next[(std::size_t(y) * w + x) * 3 + ch] =
                            static_cast<unsigned short>((moved * (256 - w8) + own * w8) >> 8);
                    }
                }
            start = std::max(start, end);
        }
        std::swap(cur, next);
    }
    return cur;
}

TEST_F(Distortions, DissolveMatchesThePlainReference)
{
    const struct {
        int w, h;
    } sizes[] = {{67, 45}, {67, 13}, {67, 1}};
    for (const auto& size : sizes) {
        const Image src = Noise(size.w, size.h, 20u + unsigned(size.h));
        for (float radius : {0.0f, 0.3f, 1.0f})
            for (float chance : {0.0f, 0.5f})
                for (float smoothing : {0.0f, 1.0f}) {
                    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + " radius " +
                                 std::to_string(radius) + " chance " + std::to_string(chance) + " smoothing " +
                                 std::to_string(smoothing));
                    const auto p = dissolveRecord(radius, chance, smoothing);
                    const Image expected = plainDissolve(src, size.w, size.h, radius, chance, smoothing);
                    const Image out = RunOutOfPlace(MP_MT_calcPixelDissolve, *p, src, size.w, size.h);
                    ASSERT_EQ(out, expected);
                    // A second run starts from the same seed, "Zufall" 0 included; in place gives the same.
                    EXPECT_EQ(RunInPlace(MP_MT_calcPixelDissolve, *p, src, size.w, size.h), expected);
                }
    }
    // The preview scale halves the passes at half size.
    const Image src = Noise(31, 23, 24u);
    auto half = dissolveRecord(1.0f, 0.5f, 0.25f);
    half->previewscalingfactor = 0.5f;
    EXPECT_EQ(RunOutOfPlace(MP_MT_calcPixelDissolve, *half, src, 31, 23),
              plainDissolve(src, 31, 23, 1.0f, 0.5f, 0.25f, 0.5f));
}

TEST_F(Distortions, DissolveIgnoresTheThreadCount)
{
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 25u);
    const auto p = dissolveRecord(0.2f, 0.4f, 0.3f);
    std::vector<Image> results;
    for (int threads : {1, 4, 32}) {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        MP_FrameSetThreadCount(threads);
        results.push_back(RunOutOfPlace(MP_MT_calcPixelDissolve, *p, src, w, h));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

// Glättung 0 moves pixels only: every value comes from the source at most 3 N pixels away.
TEST_F(Distortions, DissolveMovesPixelsOnlyWithoutSmoothing)
{
    const int w = 40, h = 30;
    const Image src = Noise(w, h, 26u);
    const float radius = 0.03f;   // N = trunc(0.03 x 49 + 1) = 2
    const Image out = RunOutOfPlace(MP_MT_calcPixelDissolve, *dissolveRecord(radius, 0.7f, 0.0f), src, w, h);
    const int reach = 3 * 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool found = false;
            for (int qy = std::max(0, y - reach); qy <= std::min(h - 1, y + reach) && !found; ++qy)
                for (int qx = std::max(0, x - reach); qx <= std::min(w - 1, x + reach) && !found; ++qx)
                    found = PixelAt(src, w, qx, qy) == PixelAt(out, w, x, y);
            ASSERT_TRUE(found) << x << "," << y;
        }
}

TEST_F(Distortions, DissolveBlendsOverItsBandsAndReportsEachPass)
{
    const int w = 45, h = 37;
    const Image src = Noise(w, h, 27u);
    auto p = dissolveRecord(0.1f, 0.5f, 0.5f);
    const Image moved = plainDissolve(src, w, h, 0.1f, 0.5f, 0.5f);
    p->p[kDissolveCombo][1] = 50.0f;   // opacity 50: half the dissolve over the source
    const Image out = RunChecked(MP_MT_calcPixelDissolve, *p, src, w, h);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], (double(src[i]) + double(moved[i])) / 2.0, 1.0) << i;

    // Progress (i + 1) x 0.9 / N after pass i, then the end of the span.
    const struct {
        float radius, scale;
        std::vector<float> values;
    } cases[] = {
        {0.0f, 1.0f, {0.9f, 1.0f}},                                  // N = 1
        {0.0625f, 1.0f, {0.225f, 0.45f, 0.675f, 0.9f, 1.0f}},        // N = 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        auto q = dissolveRecord(c.radius, 0.5f, 0.25f);
        const std::vector<float> got = ReportedProgress("MP_calcPixelDissolve", *q, 8, 20);
        ASSERT_EQ(got.size(), c.values.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.values[i]) << i;
    }
    // Right end of "Radius": 50 passes at full scale, 25 at half scale.
    for (const auto& [scale, passes] : {std::pair{1.0f, 50u}, std::pair{0.5f, 25u}}) {
        auto q = dissolveRecord(1.0f, 0.0f, 0.0f);
        q->previewscalingfactor = scale;
        EXPECT_EQ(ReportedProgress("MP_calcPixelDissolve", *q, 8, 20).size(), passes + 1) << scale;
    }
}

TEST_F(Distortions, DissolveBufferFailuresWriteNothing)
{
    const int w = 23, h = 19;
    const Image src = Noise(w, h, 28u);
    const Image start = Noise(w, h, 29u);
    for (int succeedFirst : {0, 1}) {   // A fails, then B fails
        SCOPED_TRACE(succeedFirst);
        auto p = dissolveRecord(0.3f, 0.5f, 0.5f);
        Image in = src, out = start;
        MP_TestFailAllocations(1, succeedFirst);
        EXPECT_EQ(MP_MT_calcPixelDissolve(w, h, in.data(), out.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(out, start);
    }
    // Rows from a file: a radius or preview scale far above range still runs at most 50 passes.
    auto huge = dissolveRecord(1.0e6f, 50.0f, 9.0f);
    huge->previewscalingfactor = 1.0e6f;
    EXPECT_EQ(RunOutOfPlace(MP_MT_calcPixelDissolve, *huge, src, w, h),
              plainDissolve(src, w, h, 1.0f, 1.0f, 1.0f));
}

// ---- Magnet, airbag, lens correction -----------------------------------------------------------------------------

constexpr int kMagnetCombo = 4, kAirbagCombo = 3, kLensCombo = 2;

TEST_F(Distortions, MagnetMovesAlongTheRadius)
{
    const Image noise = Noise(67, 45, 30u);
    auto p = opkit::Record(kMagnetCombo);
    p->p[0][0] = 0.5f;   // S = 0
    p->p[1][0] = 0.7f;
    p->p[3][0] = p->p[3][1] = 0.5f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelMagnet, *p, noise, 67, 45), noise);
    p->p[1][0] = 0.0f;   // a disc of radius 0: the zoom alone, identity at zoom 0
    p->p[0][0] = 1.0f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelMagnet, *p, noise, 67, 45), noise);

    // Centre (32, 32) on 128 x 128 with R = 128: dst(96, 32) lies at half the radius and samples 0.05 R = 6.4
    // nearer the centre ("Stärke" 1) or farther away ("Stärke" 0).
    const int w = 128, h = 128;
    const Image src = ramp(w, h);
    for (const auto& [strength, sx] : {std::pair{1.0f, 89.6}, std::pair{0.0f, 102.4}}) {
        SCOPED_TRACE(strength);
        auto q = opkit::Record(kMagnetCombo);
        q->p[0][0] = strength;
        q->p[1][0] = 1.0f;
        q->p[2][0] = 0.3f;
        q->p[3][0] = q->p[3][1] = 0.25f;
        const Image out = RunChecked(MP_MT_calcPixelMagnet, *q, src, w, h);
        const double z = 1.3, S = 0.05 * (2.0 * strength - 1.0);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(PixelAt(out, w, 96, 32)[ch], rampChannel(32 + (sx - 32) / z, 32, ch), 1.0) << ch;
        expectRampMapping(out, w, h, [&](int x, int y, double& mx, double& my) {
            const double dx = 32 - x, dy = 32 - y, I = std::sqrt(dx * dx + dy * dy);
            double D = x, F = y;
            if (I <= 128.0 && I > 0.0) {
                const double J = std::fabs((I / 128.0 - 0.5) * 2.0);
                const double N = (1.0 - std::pow(J, 8.0)) * 128.0 * S;
                D = x + N * dx / I;
                F = y + N * dy / I;
            }
            mx = 32 + (D - 32) / z;
            my = 32 + (F - 32) / z;
        }, 2.5);
    }
}

TEST_F(Distortions, AirbagBulgesByItsTable)
{
    const int w = 64, h = 48;
    const Image src = ramp(w, h);
    auto p = opkit::Record(kAirbagCombo);
    p->p[2][0] = p->p[2][1] = 0.5f;
    // "Verzerrung" 0, "Zoom" 0: f slightly below 1, so a smooth picture comes back within a unit; the corners
    // (r about 0.707) stay inside.
    const Image smooth = opkit::Ramp(w, h, 20000, 20200);
    const Image same = RunChecked(MP_MT_calcPixelAirbag, *p, smooth, w, h);
    for (std::size_t i = 0; i < smooth.size(); ++i) ASSERT_NEAR(same[i], smooth[i], 1) << i / 3;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
        EXPECT_NE(PixelAt(same, w, x, y), (Rgb{0, 0, 0}));

    // Table entries: (1 / z) x (2 i / 65535)^e, the power in double rounded to single precision, then times the
    // single-precision 1 / z.
    p->p[0][0] = 0.5f;   // e = 1.25
    p->p[1][0] = 0.5f;   // z = 1.5
    const Image out = RunChecked(MP_MT_calcPixelAirbag, *p, src, w, h);
    const float iz = 1.0f / 1.5f;
    for (int i : {0, 1, 12345, 32767, 32768, 65535})
        EXPECT_EQ(MP_OperatorLUT[i], static_cast<float>(std::pow(2.0 * i / 65535.0, 1.25)) * iz) << i;
    const int compared = expectRampMapping(out, w, h, [&](int x, int y, double& sx, double& sy) {
        const double o = (x - 32.0) / w, l = (y - 24.0) / h, r = std::sqrt(o * o + l * l);
        const double f = std::pow(std::floor(r * 32767) / 32767.5, 1.25) / 1.5 / (r + 0.0001);
        sx = 32 + w * o * f;
        sy = 24 + h * l * f;
    }, 2.5);
    EXPECT_GT(compared, w * h / 2);
}

// The lens correction's factor in double: E = 9.5 at both ends, L = 10 - E, t = 1.4 ("Kissen") or 1 / 1.4.
void lensPosition(int w, int h, double p, int x, int y, double& sx, double& sy)
{
    const double a = 2.0 * std::fabs(p - 0.5);
    const double s = 0.5 + 0.5 * (p > 0.5 ? 1 : p < 0.5 ? -1 : 0) * std::sqrt(a);
    const double E = 9.5 * std::pow(2.0 * std::fabs(s - 0.5), 0.25), L = 10.0 - E;
    const double o = 1.0 / (std::pow(a, 4.0) * 0.4 + 1.0), t = p > 0.5 ? 1.0 / o : o;
    const double mn = std::min(w, h);
    const double U = (x / double(w) - 0.5) * w / mn, V = (y / double(h) - 0.5) * h / mn;
    const double X = std::sqrt(U * U + V * V + L * L);
    const double Y = p > 0.5 ? L / X : p < 0.5 ? X / L : 1.0;
    sx = w / 2.0 + (x - w / 2.0) * Y * t;
    sy = h / 2.0 + (y - h / 2.0) * Y * t;
}

TEST_F(Distortions, LensCorrectionScalesAboutTheCentre)
{
    // "Stärke" 0.5 copies the picture whole, last column and row included.
    const Image noise = Noise(67, 45, 31u);
    auto p = opkit::Record(kLensCombo);
    p->p[0][0] = 0.5f;
    p->p[1][0] = p->p[1][1] = 0.5f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelLensCorrection, *p, noise, 67, 45), noise);

    const int w = 64, h = 64;
    const Image src = ramp(w, h);
    double sx, sy;
    lensPosition(w, h, 1.0, 40, 32, sx, sy);
    EXPECT_NEAR(sx, 42.866, 5e-4);   // E = 9.5, L = 0.5, t = 1.4: Z = (0.5 / sqrt(0.125^2 + 0.25)) x 1.4
    for (float strength : {1.0f, 0.0f, 0.8f}) {
        SCOPED_TRACE(strength);
        p->p[0][0] = strength;
        const Image out = RunChecked(MP_MT_calcPixelLensCorrection, *p, src, w, h);
        expectRampMapping(out, w, h, [&](int x, int y, double& mx, double& my) {
            lensPosition(w, h, strength, x, y, mx, my);
        }, 2.5);
    }
}

// ---- Glass pane --------------------------------------------------------------------------------------------------

constexpr int kGlassCombo = 3;
constexpr int kGlassSlot = 2;

// An RGB48 texture in the glass pane's slot for the length of a test: sample i is sample(i) (little-endian
// bytes, as the registry holds them), by default a fixed hash so neighbouring texels differ.
opkit::InstalledTexture glassTexture(int width, int height, std::function<unsigned(std::size_t)> sample = {})
{
    if (!sample) sample = [](std::size_t i) { return unsigned((std::uint32_t(i) * 2654435761u) >> 16) & 0xFFFFu; };
    return opkit::InstalledTexture(kGlassSlot, width, height, 6, [sample](std::size_t byte) {
        const unsigned v = sample(byte / 2);
        return static_cast<unsigned char>(byte % 2 == 0 ? v & 0xFF : v >> 8);
    });
}

std::unique_ptr<MP_Params> glassRecord(float structure, float refraction, float lightX, float lightY)
{
    auto p = opkit::Record(kGlassCombo);
    p->p[0][0] = structure;
    p->p[1][0] = refraction;
    p->p[2][0] = lightX;
    p->p[2][1] = lightY;
    return p;
}

TEST_F(Distortions, GlassPaneNeedsAnRgb48Texture)
{
    const int w = 21, h = 17;
    const Image src = Noise(w, h, 40u);
    const Image start = Noise(w, h, 41u);
    const auto p = glassRecord(0.2f, 0.5f, 0.9f, 0.1f);
    const struct {
        const char* what;
        int bytesPerPixel;   // 0: the slot is empty
    } cases[] = {{"empty slot", 0}, {"8-bit texels", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MP_FreeTexture(kGlassSlot);
        std::unique_ptr<opkit::InstalledTexture> texture;
        if (c.bytesPerPixel)
            texture = std::make_unique<opkit::InstalledTexture>(kGlassSlot, 16, 16, c.bytesPerPixel, 0x77);
        MP_ClearBuffer();
        MP_TestResetAllocationCount();
        int rc = 0;
        const Image out = RunOutOfPlace(MP_MT_calcPixelGlasStruct, *p, src, w, h, &rc);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(MP_TestAllocationCount(), 0) << "the scratch block was requested";
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

TEST_F(Distortions, GlassPaneRefractsAndShades)
{
    const int w = 52, h = 52;
    // "Brechung" 0: no shift, k = 1.
    {
        const opkit::InstalledTexture texture = glassTexture(19, 13);
        const Image noise = Noise(w, h, 42u);
        const Image out = RunChecked(MP_MT_calcPixelGlasStruct, *glassRecord(0.4f, 0.0f, 0.9f, 0.1f), noise, w, h);
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], noise[i], 1) << i / 3;
    }
    // Light at the centre over flat glass: k = 1 + 0.5 rf^2 = 1.5; channels stop at 65535.
    {
        const opkit::InstalledTexture flat = glassTexture(8, 8, [](std::size_t) { return 32768u; });
        const Image src = Uniform(w, h, {20000, 50000, 1000});
        const Image out = RunChecked(MP_MT_calcPixelGlasStruct, *glassRecord(0.2f, 1.0f, 0.5f, 0.5f), src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb o = PixelAt(out, w, x, y);
                EXPECT_NEAR(o[0], 30000, 1) << x << "," << y;
                EXPECT_EQ(o[1], 65535) << x << "," << y;
                EXPECT_NEAR(o[2], 1500, 1) << x << "," << y;
            }
    }
    // One bump texel (0, 0) in flat glass, 10 x 10 texels: "Struktur" 1 (s = 2.6) spreads a tile over 20 pixels
    // with texel (0, 0) on the centre pixel (26, 26). There tR = 0.75, tB = 0.25: U = -1, S = 1; with the light
    // at (0.9, 0.1) V = 0.2, G = 1.32, Y = 0.2 / sqrt(3 x 1.32), k = Y + 0.5; the sample moves by
    // (0.25 x 2.6, -0.25 x 2.6) pixels.
    const opkit::InstalledTexture bump = glassTexture(10, 10, [](std::size_t i) {
        const unsigned bumpTexel[3] = {49152u, 20000u, 16384u};
        return i < 3 ? bumpTexel[i] : 32768u;
    });
    const auto p = glassRecord(1.0f, 1.0f, 0.9f, 0.1f);
    const Image src = ramp(w, h);
    const Image out = RunChecked(MP_MT_calcPixelGlasStruct, *p, src, w, h);
    // The texels as the sampler reads them (v / 65535), so the hand values keep their last digits.
    const double tR = 49152.0 / 65535.0, tB = 16384.0 / 65535.0, U = 2 - 4 * tR, S = 2 - 4 * tB;
    const double V = S * -0.4 + U * 0.4 + 1, k = V / std::sqrt((1 + U * U + S * S) * 1.32) - 0.5 + 1;
    EXPECT_NEAR(k, 0.2 / std::sqrt(3.0 * 1.32) + 0.5, 1e-4);
    const double shiftX = (tR - 0.5) * 52 * 0.05, shiftY = (tB - 0.5) * 52 * 0.05;
    for (int ch = 0; ch < 3; ++ch)   // 2 units: the ramp's rounding, the sampler's shifts and the truncation
        EXPECT_NEAR(PixelAt(out, w, 26, 26)[ch], rampChannel(26 + shiftX, 26 + shiftY, ch) * k, 2.0) << ch;
    // The texture tiles: on a uniform picture the pixels a tile apart shade alike, and flat glass between them
    // shades otherwise.
    const Image grey = Uniform(w, h, {30000, 30000, 30000});
    const Image tiled = RunChecked(MP_MT_calcPixelGlasStruct, *p, grey, w, h);
    const Rgb centre = PixelAt(tiled, w, 26, 26);
    EXPECT_NEAR(centre[0], 30000 * k, 1.0);
    for (const auto& [x, y] : {std::pair{6, 26}, std::pair{46, 26}, std::pair{26, 6}, std::pair{46, 46}})
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(PixelAt(tiled, w, x, y)[ch], centre[ch], 2) << x << "," << y;
    EXPECT_GT(std::abs(int(PixelAt(tiled, w, 36, 36)[0]) - int(centre[0])), 1000);
}

// ---- Wave distortion ---------------------------------------------------------------------------------------------

constexpr int kWaveCombo = 6;

std::unique_ptr<MP_Params> waveRecord(float fx, float fy, float ax, float ay, float zoom, float curve)
{
    auto p = opkit::Record(kWaveCombo);
    p->p[0][0] = fx;
    p->p[1][0] = fy;
    p->p[2][0] = ax;
    p->p[3][0] = ay;
    p->p[4][0] = zoom;
    SetFlatCurve(*p, 5, curve);
    return p;
}

TEST_F(Distortions, WaveDistortRipplesByItsTables)
{
    const int w = 64, h = 48;
    const Image src = ramp(w, h);
    // Amplitudes 0, zoom 0, no reflection: every position lands on its own pixel (a smooth picture within a
    // unit: the float sampler's conversion).
    const Image smooth = opkit::Ramp(w, h, 20000, 20200);
    const Image same =
        RunChecked(MP_MT_calcPixelWaveDistort, *waveRecord(0.5f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f), smooth, w, h);
    for (std::size_t i = 0; i < smooth.size(); ++i) ASSERT_NEAR(same[i], smooth[i], 1) << i / 3;

    // The tables: sines and cosines within 1 ulp of the long double values, the curve of row 5.
    for (int i : {0, 1, 100, 16384, 30000, 49151, 65535}) {
        const long double a = static_cast<long double>(i) * (1.0L / 65535.0L) * 3.141592653589793238462643383279502884L * 2.0L;
        const float s = static_cast<float>(std::sin(a)), c = static_cast<float>(std::cos(a));
        EXPECT_LE(std::fabs(MP_CurveTable[i] - s), std::fabs(std::nextafter(s, 2.0f) - s)) << i;
        EXPECT_LE(std::fabs(MP_AuxTable[i] - c), std::fabs(std::nextafter(c, 2.0f) - c)) << i;
        EXPECT_EQ(MP_OperatorLUT[i], 0.0f) << i;
    }

    // Counter 0: sx = x + u, sy = v; "Zoom" 1 pulls every position halfway towards the centre.
    const double fx = 6 * M_PI * 0.4, fy = 6 * M_PI * 0.6, ax = 0.1 * 0.5, ay = 0.1 * 0.8;
    for (float zoom : {0.0f, 1.0f}) {
        SCOPED_TRACE(zoom);
        RunOutOfPlace(MP_MT_calcPixelWaveDistort, *waveRecord(0.4f, 0.6f, 0.5f, 0.8f, zoom, 0.0f), src, w, h);
        const double iz = 1.0 / (1.0 + zoom);
        for (int y = 0; y < h; y += 5)
            for (int x = 0; x < w; x += 3) {
                const double u = std::sin(fx / w * (x + y)) * w * ax;
                const double v = std::cos(fy / h * (y - x)) * h * ay + y;
                float sx, sy;
                MP_WaveDistortPosition(w, h, x, y, &sx, &sy);
                EXPECT_NEAR(sx, (0.5 + iz * ((u + x) / w - 0.5)) * w, 0.01) << x << "," << y;
                EXPECT_NEAR(sy, (0.5 + iz * (v / h - 0.5)) * h, 0.01) << x << "," << y;
            }
    }

    // The waves move with the counter: the horizontal shift at (x, y) with counter a is the one at (x + 5a, y)
    // with counter 0, and the picture changes.
    auto moving = waveRecord(0.4f, 0.6f, 0.5f, 0.8f, 0.0f, 0.0f);
    const Image still = RunOutOfPlace(MP_MT_calcPixelWaveDistort, *moving, src, w, h);
    float at0[8], at1[8], sy;
    for (int i = 0; i < 8; ++i) MP_WaveDistortPosition(w, h, 5 + 5 * i, 10 + i, &at0[i], &sy);
    moving->anim_count = 1.0f;
    EXPECT_NE(RunOutOfPlace(MP_MT_calcPixelWaveDistort, *moving, src, w, h), still);
    for (int i = 0; i < 8; ++i) {
        MP_WaveDistortPosition(w, h, 5 * i, 10 + i, &at1[i], &sy);
        EXPECT_NEAR(at1[i] - float(5 * i), at0[i] - float(5 + 5 * i), 1e-3) << i;
    }
}

TEST_F(Distortions, WaveReflectionBrightensAtMostByHalf)
{
    const int w = 48, h = 40;
    const Image grey = Uniform(w, h, {30000, 32768, 20000});
    // A curve at 1 with amplitudes 0: each channel gains 1.001 .. 1.501.
    const Image out = RunChecked(MP_MT_calcPixelWaveDistort, *waveRecord(0.5f, 0.3f, 0.0f, 0.0f, 0.0f, 1.0f), grey, w, h);
    bool brighter = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_GE(out[i], std::floor(grey[i] * 1.001) - 1) << i / 3;
        ASSERT_LE(out[i], std::ceil(grey[i] * 1.501) + 1) << i / 3;
        brighter = brighter || out[i] > grey[i] * 1.2;
    }
    EXPECT_TRUE(brighter);
    // Luminance weights summing above 1 keep the curve index within the table: the last entry (1) applies.
    auto p = waveRecord(0.5f, 0.3f, 0.0f, 0.0f, 0.0f, 1.0f);
    p->lumr = p->lumg = p->lumb = 1.0f;
    const Image bright = Uniform(w, h, {50000, 60000, 40000});
    const Image clamped = RunChecked(MP_MT_calcPixelWaveDistort, *p, bright, w, h);
    bool white = false;
    for (std::size_t i = 0; i < clamped.size(); ++i) {
        ASSERT_GE(clamped[i], bright[i]) << i / 3;
        white = white || clamped[i] == 65535;
    }
    EXPECT_TRUE(white) << "no channel reached the clamp";
    // A counter far beyond the int range (batch frames) wraps the table index instead of overflowing.
    p->anim_count = 3.0e12f;
    const Image far = RunChecked(MP_MT_calcPixelWaveDistort, *p, bright, w, h);
    EXPECT_EQ(far.size(), bright.size());
}

// ---- Registration, texture ---------------------------------------------------------------------------------------

TEST_F(Distortions, KeysRowsAndProgress)
{
    const struct {
        const char* key;
        MP_DriverFn driver;
        int geometryRow;
        std::vector<float> progress;   // 8 x 450 on one thread: 7 passes
    } cases[] = {
        {"MP_calcPixelChromaticMove", MP_MT_calcPixelChromaticMove, 6, {64 / 450.0f}},
        {"MP_calcPixelDissolve", MP_MT_calcPixelDissolve, 4, {}},
        {"MP_calcPixelMagnet", MP_MT_calcPixelMagnet, 5, {64 / 450.0f}},
        {"MP_calcPixelAirbag", MP_MT_calcPixelAirbag, 4, {64 / 450.0f}},
        {"MP_calcPixelLensCorrection", MP_MT_calcPixelLensCorrection, 3, {64 / 450.0f}},
        {"MP_calcPixelGlasStruct", MP_MT_calcPixelGlasStruct, 4, {64 / 450.0f, 321 / 450.0f}},
        {"MP_calcPixelWaveDistort", MP_MT_calcPixelWaveDistort, 7, {64 / 450.0f, 321 / 450.0f}},
    };
    const opkit::InstalledTexture texture = glassTexture(16, 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MP_GetDriver(c.key), c.driver);
        EXPECT_EQ(MP_getKernelGeometryIdx(c.key), c.geometryRow);
        if (c.progress.empty()) continue;
        auto p = opkit::Record(c.geometryRow - 1);
        p->p[0][0] = 0.3f;
        const std::vector<float> got = ReportedProgress(c.key, *p, 8, 450);
        ASSERT_EQ(got.size(), c.progress.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.progress[i]) << i;
    }
    EXPECT_EQ(MP_getKernelSplineIdx("MP_calcPixelWaveDistort"), 5);
}

// The shipped glass texture, as the build drew it beside the program (tests run there).
TEST_F(Distortions, ShippedGlassTextureTilesAndRuns)
{
    QFile file(QStringLiteral("textures/2d_structure.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int size = 993;
    ASSERT_EQ(bytes.size(), 5916294);
    auto texel = [&bytes](int x, int y, int ch) {
        const std::size_t i = ((std::size_t(y) * 993 + std::size_t(x)) * 3 + std::size_t(ch)) * 2;
        return int(std::uint8_t(bytes[int(i)])) | (int(std::uint8_t(bytes[int(i + 1)])) << 8);
    };
    // Seamless: across the wrap the texture steps no more than between neighbours inside it.
    int inside = 0, across = 0;
    double red = 0.0, blue = 0.0;
    for (int y = 0; y < size; ++y)
        for (int ch = 0; ch < 3; ++ch) {
            for (int x = 0; x + 1 < size; ++x) {
                inside = std::max(inside, std::abs(texel(x + 1, y, ch) - texel(x, y, ch)));
                inside = std::max(inside, std::abs(texel(y, x + 1, ch) - texel(y, x, ch)));
            }
            across = std::max(across, std::abs(texel(0, y, ch) - texel(size - 1, y, ch)));
            across = std::max(across, std::abs(texel(y, 0, ch) - texel(y, size - 1, ch)));
        }
    for (int y = 0; y < size; y += 7)
        for (int x = 0; x < size; x += 7) red += texel(x, y, 0), blue += texel(x, y, 2);
    EXPECT_LE(across, inside + 2);
    EXPECT_GT(inside, 0);
    const double samples = double((size + 6) / 7) * double((size + 6) / 7);
    EXPECT_NEAR(red / samples / 65535.0, 0.5, 0.02);   // flat on average: the normals tilt both ways
    EXPECT_NEAR(blue / samples / 65535.0, 0.5, 0.02);

    MP_AllocTexture(kGlassSlot, size, size, 6, 0);
    auto* t = static_cast<unsigned short*>(MP_GetTextureData(kGlassSlot));
    ASSERT_NE(t, nullptr);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int ch = 0; ch < 3; ++ch) t[(std::size_t(y) * size + x) * 3 + ch] = static_cast<unsigned short>(texel(x, y, ch));
    const Image src = Uniform(40, 30, {30000, 25000, 20000});
    const Image out = RunChecked(MP_MT_calcPixelGlasStruct, *glassRecord(0.2f, 0.5f, 0.9f, 0.1f), src, 40, 30);
    MP_FreeTexture(kGlassSlot);
    bool varied = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            EXPECT_NE(PixelAt(out, 40, x, y), (Rgb{0, 0, 0})) << x << "," << y;
            varied = varied || PixelAt(out, 40, x, y) != PixelAt(out, 40, 0, 0);
        }
    EXPECT_TRUE(varied);
}

}   // namespace
