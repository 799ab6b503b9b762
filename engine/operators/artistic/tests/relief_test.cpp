// Wax paint and foil reliefs against hand-computed values and a plain double-precision loop, the direct-call
// contract of the wax driver, and the shared relief workers run with the artistic module's context.

#include "relief.h"

#include "artistic_test_support.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "record_completion.h"
#include "relief_workers.h"
#include "shared_tables.h"
#include "spline_warp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr const char* kWax = "MP_calcPixelWaxPaint";
constexpr const char* kFoil = "MP_calcPixelPlastics";

class ArtisticRelief : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// The record of a relief key with its rows set and lx prepared as the run entry prepares it.
std::unique_ptr<MP_Params> reliefRecord(const char* key, float radius, float sharpness, float lightX, float lightY)
{
    auto p = opkit::Record(3);
    p->p[0][0] = radius;
    p->p[1][0] = sharpness;
    p->p[2][0] = lightX;
    p->p[2][1] = lightY;
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

MP_DriverFn driverOf(const char* key)
{
    return std::string(key) == kWax ? MP_MT_calcPixelWaxPaint : MP_MT_calcPixelPlastics;
}

// ---- A plain relief in double precision --------------------------------------------------------------------

double height14(const Image& img, int w, const MP_Params& p, int x, int y)
{
    const Rgb v = PixelAt(img, w, x, y);
    const long long wr = (long long)(p.lumr * 16384.0f), wg = (long long)(p.lumg * 16384.0f),
                    wb = (long long)(p.lumb * 16384.0f);
    return double((wr * v[0] + wg * v[1] + wb * v[2]) >> 14) / 65535.0;
}

// The factor f at (x, y) for own height l0: the window of the record's lx, weights r sign(k) / (|k| + 1).
double plainFactor(const Image& img, int w, int h, const MP_Params& p, int x, int y, double l0, bool panorama)
{
    const int r = std::max(1, int(p.p[0][0] * 50.0f * p.previewscalingfactor * p.unit_kernel_multiplier));
    const double e = 2.0 * p.p[1][0] + 0.001;
    const double L[3] = {p.p[2][0] - 0.5, p.p[2][1] - 0.5, 0.1};
    auto weight = [r](int k) { return k == 0 ? 0.0 : (k > 0 ? 1.0 : -1.0) * r / (std::abs(k) + 1.0); };
    double sx = 0, sy = 0, wx = 0, wy = 0;
    for (int ky = -r; ky <= r; ++ky) {
        if (y + ky < 0 || y + ky >= h) continue;
        const int lx = p.lx[500 + ky];
        for (int kx = -lx; kx <= lx; ++kx) {
            int col = x + kx;
            if (panorama) col = ((col % w) + w) % w;
            else if (col < 0 || col >= w) continue;
            const double d = l0 - height14(img, w, p, col, y + ky);
            sx += weight(kx) * d;
            sy += weight(ky) * d;
            wx += std::fabs(weight(kx));
            wy += std::fabs(weight(ky));
        }
    }
    if (wx > 0) sx = sx * 10 / wx;
    if (wy > 0) sy = sy * 10 / wy;
    const double len = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
    const double q = (L[0] * sx + L[1] * sy + L[2]) / (std::sqrt(sx * sx + sy * sy + 1) * len);
    const int index = std::min(65535, int(std::fabs(q) * 65535));
    return (1 + e / 2) * std::pow(index / 65535.0, e);
}

// The plain relief of the whole picture; with opacity < 1 the blending path (the wax taking its own height
// in float from the pixel).
Image plainRelief(const char* key, const Image& img, int w, int h, const MP_Params& p, bool panorama)
{
    const bool wax = std::string(key) == kWax;
    const double o = p.p[3][1] * 0.01;
    Image out(img.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb v = PixelAt(img, w, x, y);
            double l0 = height14(img, w, p, x, y);
            if (wax && o < 1)
                l0 = (p.lumr * v[0] + p.lumg * v[1] + p.lumb * v[2]) / 65535.0;
            const double f = plainFactor(img, w, h, p, x, y, l0, panorama);
            for (int ch = 0; ch < 3; ++ch) {
                const double c0 = v[ch] / 65535.0;
                const double ce = wax ? c0 * f : std::max(c0, f);
                const double res = std::clamp(o * ce + (1 - o) * c0, 0.0, 1.0);
                out[3 * (std::size_t(y) * w + x) + ch] = (unsigned short)(res * 65535.0);
            }
        }
    return out;
}

int maxDifference(const Image& a, const Image& b, std::size_t* where)
{
    int m = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        if (d > m) m = d, *where = i;
    }
    return m;
}

// ---- Radius, worked examples, sharpness ------------------------------------------------------------------------

// A bright dot on grey: in the dot's column, the rows within r of it see it and shade differently.
TEST_F(ArtisticRelief, RadiusFromTheSlider)
{
    struct Case {
        float slider;
        int r;
    };
    const Case cases[] = {{0.0f, 1}, {0.5f, 12}, {1.0f, 25}};
    const int w = 64, h = 64, cx = 32, cy = 40;
    Image src = Uniform(w, h, {30000, 30000, 30000});
    SetPixel(src, w, cx, cy, {60000, 60000, 60000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        const auto p = reliefRecord(kWax, c.slider, 0.5f, 0.4f, 0.4f);
        const Image out = RunChecked(MP_MT_calcPixelWaxPaint, *p, src, w, h);
        const Rgb flat = PixelAt(out, w, 2, 2);
        for (int k = 1; k <= c.r; ++k) EXPECT_NE(PixelAt(out, w, cx, cy - k), flat) << "row " << cy - k;
        EXPECT_EQ(PixelAt(out, w, cx, cy - c.r - 1), flat) << "one row beyond the radius";
    }
}

TEST_F(ArtisticRelief, FlatRegionsTakeOneFactor)
{
    struct Case {
        const char* what;
        const char* key;
        float sharpness, lightX, lightY;
        unsigned short in, out;
    };
    const Case cases[] = {
        {"wax, default light: f = LUT[37836] = 0.86582", kWax, 0.5f, 0.4f, 0.4f, 65535, 56741},
        {"wax, default light, mid grey", kWax, 0.5f, 0.4f, 0.4f, 32768, 28371},
        {"wax, light overhead: f = 1 + e/2", kWax, 0.5f, 0.5f, 0.5f, 32768, 49168},
        {"wax, light overhead, white stays white", kWax, 0.5f, 0.5f, 0.5f, 65535, 65535},
        {"foil, default light: f = 0.3353 lifts a dark channel", kFoil, 0.6f, 0.75f, 0.25f, 5000, 21976},
        {"foil, default light keeps a brighter channel", kFoil, 0.6f, 0.75f, 0.25f, 40000, storeOf(40000)},
        {"foil, light overhead: f = 1.6005 gives white", kFoil, 0.6f, 0.5f, 0.5f, 1000, 65535},
    };
    const int w = 9, h = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = reliefRecord(c.key, 0.5f, c.sharpness, c.lightX, c.lightY);
        const Image out = RunChecked(driverOf(c.key), *p, Uniform(w, h, {c.in, c.in, c.in}), w, h);
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], c.out, 1) << "sample " << i;
    }
}

TEST_F(ArtisticRelief, SharpnessEnds)
{
    // "Schärfe" 0: e = 0.001, every factor within 0.2 % of 1 on a gentle ramp.
    const int w = 64, h = 16;
    const Image ramp = opkit::Ramp(w, h, 10000, 50000);
    const auto soft = reliefRecord(kWax, 0.2f, 0.0f, 0.4f, 0.4f);
    const Image out = RunChecked(MP_MT_calcPixelWaxPaint, *soft, ramp, w, h);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(double(out[i]) / ramp[i], 1.0, 0.002) << i;

    // "Schärfe" 1: e = 2.001; a slope of half the range per pixel lit along it gives q = 1 and f = 2.0005.
    Image steep = Uniform(3, 3, {0, 0, 0});
    for (int y = 0; y < 3; ++y) {
        SetPixel(steep, 3, 1, y, {16384, 49152, 32768});
        SetPixel(steep, 3, 2, y, {65535, 65535, 65535});
    }
    const auto hard = reliefRecord(kWax, 0.0f, 1.0f, 0.0f, 0.5f);
    const Image lit = RunChecked(MP_MT_calcPixelWaxPaint, *hard, steep, 3, 3);
    EXPECT_NEAR(double(PixelAt(lit, 3, 1, 1)[0]) / 16384.0, 2.0, 0.01);
}

// ---- Against the plain loop -----------------------------------------------------------------------------------

// Tolerance 2: where float and double land on either side of a table step, f moves by f'(q) / 65535, at most
// about 1.5 levels at e = 1 and 1.2 at e = 0.6, plus the truncation.
TEST_F(ArtisticRelief, MatchesAPlainReliefLoop)
{
    struct Case {
        const char* what;
        const char* key;
        int w, h;
        float radius, opacity;
        bool panorama;
    };
    const Case cases[] = {
        {"wax, plain", kWax, 23, 17, 0.1f, 100.0f, false},
        {"wax, panorama", kWax, 23, 17, 0.1f, 100.0f, true},
        {"wax, blending (own height in float)", kWax, 23, 17, 0.1f, 50.0f, false},
        {"wax, one row: no vertical component", kWax, 23, 1, 0.1f, 100.0f, false},
        {"wax, one column: no horizontal component", kWax, 1, 17, 0.1f, 100.0f, false},
        {"wax, one column in panorama mode", kWax, 1, 17, 0.1f, 100.0f, true},
        {"foil, plain", kFoil, 23, 17, 0.1f, 100.0f, false},
        {"foil, panorama, radius wider than the picture", kFoil, 5, 17, 0.2f, 100.0f, true},
        {"foil, blending", kFoil, 23, 17, 0.1f, 50.0f, false},
        {"foil, one row", kFoil, 23, 1, 0.1f, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
        auto p = reliefRecord(c.key, c.radius, 0.5f, 0.3f, 0.65f);
        p->p[3][1] = c.opacity;
        const Image src = Noise(c.w, c.h, 44u);
        const Image out = RunChecked(driverOf(c.key), *p, src, c.w, c.h);
        const Image ref = plainRelief(c.key, src, c.w, c.h, *p, c.panorama);
        std::size_t where = 0;
        EXPECT_LE(maxDifference(out, ref, &where), 2) << "pixel " << where / 3 % c.w << "," << where / 3 / c.w;
        EXPECT_NE(out, src);
    }
}

// A dot at the right edge: in panorama mode the left column's window reaches it, otherwise not; a dot in the
// top row never reaches the bottom rows.
TEST_F(ArtisticRelief, PanoramaWrapsColumnsNeverRows)
{
    const int w = 20, h = 12;
    Image src = Uniform(w, h, {30000, 30000, 30000});
    SetPixel(src, w, w - 1, 6, {65535, 65535, 65535});
    SetPixel(src, w, 10, 0, {65535, 65535, 65535});
    const auto p = reliefRecord(kWax, 0.1f, 0.5f, 0.4f, 0.4f);   // r = 2
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        MP_UI_SetPanoramaMode(panorama);
        const Image out = RunChecked(MP_MT_calcPixelWaxPaint, *p, src, w, h);
        const Rgb flat = PixelAt(out, w, 5, 6);
        if (panorama)
            EXPECT_NE(PixelAt(out, w, 0, 6), flat);
        else
            EXPECT_EQ(PixelAt(out, w, 0, 6), flat);
        for (int x = 0; x < w; ++x) EXPECT_EQ(PixelAt(out, w, x, h - 1), flat) << x;
    }
}

// ---- Blending path, own heights, failures ------------------------------------------------------------------

TEST_F(ArtisticRelief, GeometryWeightZeroKeepsTheSource)
{
    const int w = 16, h = 12;
    Image src = Noise(w, h, 5u);
    SetPixel(src, w, 0, 0, {1, 256, 32768});
    for (const char* key : {kWax, kFoil}) {
        SCOPED_TRACE(key);
        auto p = reliefRecord(key, 0.1f, 0.5f, 0.4f, 0.4f);
        const float centred[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
        std::memcpy(p->p[4], centred, sizeof centred);
        const Image out = RunChecked(driverOf(key), *p, src, w, h);
        EXPECT_EQ(PixelAt(out, w, 0, 0), (Rgb{0, 255, 32767}));   // through the float round trip
        const auto plain = reliefRecord(key, 0.1f, 0.5f, 0.4f, 0.4f);
        const Image whole = RunChecked(driverOf(key), *plain, src, w, h);
        EXPECT_NE(PixelAt(out, w, 8, 6), PixelAt(src, w, 8, 6));
        for (int ch = 0; ch < 3; ++ch)   // inside the set: the relief (the wax with its height in float)
            EXPECT_NEAR(PixelAt(out, w, 8, 6)[ch], PixelAt(whole, w, 8, 6)[ch], 2);
    }
}

// On a uniform grey the window's differences vanish, except where the own height differs from the
// neighbours' by the 14-bit rounding: the wax's blending path takes its own height in float, so its clipped
// corner window tilts; the foil reads the plane in both paths and stays flat.
TEST_F(ArtisticRelief, OwnHeightOfTheBlendingPaths)
{
    const int w = 8, h = 8;
    const Image grey = Uniform(w, h, {40000, 40000, 40000});
    for (const char* key : {kWax, kFoil}) {
        SCOPED_TRACE(key);
        auto p = reliefRecord(key, 0.1f, 0.5f, 0.4f, 0.4f);
        p->p[3][1] = 99.999f;   // the blending path, a result within one level of the plain one
        const Image out = RunChecked(driverOf(key), *p, grey, w, h);
        const int corner = PixelAt(out, w, 0, 0)[0], inner = PixelAt(out, w, 4, 4)[0];
        if (std::string(key) == kWax)
            EXPECT_GT(std::abs(corner - inner), 5);
        else
            EXPECT_LE(std::abs(corner - inner), 1);
    }
}

TEST_F(ArtisticRelief, NoLuminancePlaneWritesNothing)
{
    const int w = 11, h = 9;
    const Image src = Noise(w, h, 8u);
    for (const char* key : {kWax, kFoil}) {
        SCOPED_TRACE(key);
        MP_ClearBuffer();
        MP_TestFailAllocations(1);
        int rc = 0;
        const Image out = RunOutOfPlace(driverOf(key), *reliefRecord(key, 0.5f, 0.5f, 0.4f, 0.4f), src, w, h, &rc);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned short v) { return v == 0x5A5A; }));
    }
}

// ---- Direct calls --------------------------------------------------------------------------------------------

// A caller's own record: rows 0 to 2, row 3 = (0, 100), row 4 cleared, lx for the radius row 0 gives. The call
// shades in place as the dispatcher's run does, and leaves the shared tables and the module's records as its
// own run left them: a caller prepares what it still needs again.
TEST_F(ArtisticRelief, DirectCallContract)
{
    const int w = 21, h = 15;
    const Image src = Noise(w, h, 12u);
    const auto listed = reliefRecord(kWax, 0.25f, 0.3f, 0.42f, 0.42f);
    const Image dispatched = RunOutOfPlace(MP_MT_calcPixelWaxPaint, *listed, src, w, h);

    auto own = opkit::Record(3);
    own->p[0][0] = 0.25f;
    own->p[1][0] = 0.3f;
    own->p[2][0] = own->p[2][1] = 0.42f;
    own->p[3][0] = 0.0f;
    own->p[3][1] = 100.0f;
    std::fill(own->p[4], own->p[4] + MP_MAX_PARAMETERSETS, 0.0f);
    MP_calcKernelWidths(int(0.25f * 50.0f * own->previewscalingfactor * own->unit_kernel_multiplier), own.get());

    // What a caller may have kept in the shared places.
    std::fill(MP_OperatorLUT, MP_OperatorLUT + MP_OPERATOR_LUT_SIZE, -7.0f);
    std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, -7.0f);
    auto callers = opkit::Record(3);
    const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::memcpy(callers->p[4], set, sizeof set);
    ASSERT_EQ(MP_calcGeometrySets(w, h, 4, callers.get()), MP_SUCCESS);
    ASSERT_GT(MP_calcGeometryMethodOpacity(10, 7, w, h, 4, callers.get()), 0.99f);
    MP_ArtisticCtx.width = 3;

    Image img = src;
    ASSERT_EQ(MP_MT_calcPixelWaxPaint(w, h, img.data(), img.data(), 6, 6, own.get()), MP_SUCCESS);
    EXPECT_EQ(img, dispatched);

    const int r = 6;   // trunc(0.25 x 50 x 1 x 0.5)
    EXPECT_NEAR(MP_OperatorLUT[65535], 1.0f + 0.601f / 2.0f, 1e-6f) << "the shading curve replaced the table";
    EXPECT_FLOAT_EQ(MP_SlopeWeightTable[MP_SLOPE_TABLE_ORIGIN + 1], float(r) / 2.0f);
    EXPECT_FLOAT_EQ(MP_SlopeWeightTable[MP_SLOPE_TABLE_ORIGIN - r], -float(r) / float(r + 1));
    EXPECT_EQ(MP_ArtisticCtx.width, w);
    EXPECT_EQ(MP_ArtisticBlock.params, own.get());
    // The engine's geometry tables now hold the call's (empty) sets: the caller's set is gone from them.
    EXPECT_EQ(own->geometry_needed, 0);
    EXPECT_LT(MP_calcGeometryMethodOpacity(10, 7, w, h, 4, callers.get()), 0.99f);
}

// A direct caller that never filled lx walks one column per row (the cleared widths), and reads nothing
// outside the tables whatever the widths hold.
TEST_F(ArtisticRelief, DirectCallWidthsComeFromTheRecord)
{
    const int w = 9, h = 9;
    const Image src = Noise(w, h, 13u);
    auto p = opkit::Record(3);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = p->p[2][1] = 0.4f;
    const Image cleared = RunChecked(MP_MT_calcPixelWaxPaint, *p, src, w, h);
    std::fill(p->lx, p->lx + 2 * MP_MAX_KERNEL_HEIGHT + 1, short(30000));
    const Image wide = RunChecked(MP_MT_calcPixelWaxPaint, *p, src, w, h);
    EXPECT_NE(cleared, wide);
    std::fill(p->lx, p->lx + 2 * MP_MAX_KERNEL_HEIGHT + 1, short(0));
    const Image ref = plainRelief(kWax, src, w, h, *p, false);
    std::size_t where = 0;
    EXPECT_LE(maxDifference(cleared, ref, &where), 2);
}

// ---- The shared workers with the artistic context -----------------------------------------------------------

TEST_F(ArtisticRelief, SharedWorkersRunWithTheArtisticContext)
{
    MP_ArtisticContext& c = MP_ArtisticCtx;
    auto p = opkit::Record(0);
    TaskFuncParams t = MP_FrameBlock(&MP_ArtisticBlock, &c, p.get());
    t.start = 0;
    t.end = MP_OPERATOR_LUT_SIZE;
    c.powExponent = 1.0f;
    MP_Worker_BuildScaledPowerTable(t);
    EXPECT_FLOAT_EQ(MP_OperatorLUT[65535], 1.5f);
    EXPECT_NEAR(MP_OperatorLUT[32768], 0.750011f, 1e-6f);

    // A vertical edge of plane heights 0.4 | 0.5 | 0.6 around a pixel of height 0.5 in the 3 x 3 window:
    // Sc = 5 x (-0.3) / 3, G = 0.5, the plane value 65535 sqrt(0.5).
    c.powExponent = 0.5f;
    MP_Worker_BuildPowerTable(t);
    struct Case {
        const char* what;
        float left, right;
        int expected, tolerance;
    };
    const Case cases[] = {{"0.4 | 0.5 | 0.6", 0.4f, 0.6f, 46339, 2}, {"flat", 0.5f, 0.5f, 0, 2},
                          {"hard edge", 0.0f, 1.0f, 65535, 0}};
    for (int k = -1; k <= 1; ++k) {
        MP_SlopeWeightTable[MP_SLOPE_TABLE_ORIGIN + k] = 0.5f * float(k);
        MP_SlopeWeightAbsTable[MP_SLOPE_TABLE_ORIGIN + k] = 0.5f * float(std::abs(k));
        p->lx[500 + k] = 1;
    }
    const Image pixels = Uniform(3, 3, {32767, 32768, 32768});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        float plane[9];
        for (int y = 0; y < 3; ++y) plane[3 * y] = k.left, plane[3 * y + 1] = 0.5f, plane[3 * y + 2] = k.right;
        unsigned short gradient[9] = {};
        c.width = c.height = 3;
        c.kernelRadius = 1;
        c.sourcePixels = pixels.data();
        c.floatPlane = plane;
        c.maskBuffer = gradient;
        t = MP_FrameBlock(&MP_ArtisticBlock, &c, p.get());
        t.start = 0;
        t.end = 3;
        MP_Worker_GradientLuminance(t);
        EXPECT_NEAR(gradient[4], k.expected, k.tolerance);
    }
    c.floatPlane = nullptr;
    c.maskBuffer = nullptr;
}

}   // namespace
