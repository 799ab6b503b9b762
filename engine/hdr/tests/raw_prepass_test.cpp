// The combined pre-pass and the RAW geometry: worked values, windows at the borders and in panorama mode, the
// mapping and the automatic-zoom search as functions, progress, failures, cancelled runs and rows that are not
// numbers.

#include "raw_prepass.h"
#include "hdr_context.h"
#include "hdr_test_support.h"

#include "dispatch.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "operator_test_kit.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

constexpr const char* kPrePass = "MP_calcPixelCombinedPrePass";
constexpr const char* kGeometry = "MP_calcPixelRAWGeometry";
// A quiet NaN used to fill geometry rows in the tests on inputs that are not numbers.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Row-major 3 x 3, like every matrix here; it is copied as nine floats into rows 3 and 4.
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Bradford-adapted sRGB -> XYZ (D50) and back, the pair the image model passes for sRGB.
const float kSrgbToXyz[9] = {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f,
                             0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f};
const float kXyzToSrgb[9] = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                             0.0334540f, 0.0719453f, -0.2289914f, 1.4052427f};
// Doubles red and puts -red into blue. For grey 40000 the red result is 80000, clamped to 65535,
// and the blue result is -40000, clamped to 0.
const float kDoubleRedNegativeBlue[9] = {2, 0, 0, 0, 1, 0, -1, 0, 0};

// Neither key has a blend row: the kit's record with row 1's opacity cleared.
MP_Params PrePassRecord(float d, float delta, std::array<float, 3> white = {1.0f, 1.0f, 1.0f},
                        const float* m3 = kIdentity, const float* m4 = kIdentity)
{
    // Row 0 holds the smoothing strength d (negative switches it off), row 1 the dark-step delta,
    // row 2 the three white-value entries, and rows 3 and 4 the two matrices.
    auto p = opkit::Record(1);
    p->p[1][1] = 0.0f;
    p->p[0][0] = d;
    p->p[1][0] = delta;
    for (int i = 0; i < 3; ++i) p->p[2][i] = white[std::size_t(i)];
    std::copy(m3, m3 + 9, p->p[3]);
    std::copy(m4, m4 + 9, p->p[4]);
    // Returns a plain copy so each case owns its record; the kit's heap record is released when
    // `p` leaves scope.
    return *p;
}

// Rows 0, 1, 2, 3, 5, 6, 7 and 9 at 0.5, rows 4 and 8 at 0.
MP_Params NeutralGeometry()
{
    // Row 4 (the zoom offset) and row 8 (whose integer part switches the automatic zoom) keep the
    // kit's 0, which is their neutral value.
    auto p = opkit::Record(1);
    p->p[1][1] = 0.0f;
    for (int row : {0, 1, 2, 3, 5}) p->p[row][0] = 0.5f;
    p->p[6][0] = p->p[6][1] = p->p[7][0] = p->p[7][1] = 0.5f;
    for (int i = 0; i < 4; ++i) p->p[9][i] = 0.5f;
    return *p;
}

// Concatenates the pixels into a one-row image; callers recover the width as size / 3.
Image Row(std::initializer_list<Rgb> pixels)
{
    Image img;
    for (const Rgb& px : pixels) img.insert(img.end(), px.begin(), px.end());
    return img;
}

Rgb Grey(unsigned short v) { return {v, v, v}; }

bool IsBlack(const Image& img, int width, int x, int y) { return opkit::PixelAt(img, width, x, y) == Rgb{0, 0, 0}; }

// SetUp forces panorama mode off because several tests switch it on. TearDown repeats the -1
// poisoning call that the cancelled-run test makes, so poisoning does not stay set if a test stops
// early.
class RawPrePass : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        MP_UI_SetPanoramaMode(0);
    }
    void TearDown() override { MP_TestPoisonAllocations(-1); }
    opkit::SettingsGuard m_settings;
};

using RawGeometry = RawPrePass;

// ---- Registration ------------------------------------------------------------------------------------------

TEST_F(RawPrePass, BothKeysRunByKeyAndThroughTheRunEntry)
{
    EXPECT_EQ(MP_GetDriver(kPrePass), &MP_MT_calcPixelCombinedPrePass);
    EXPECT_EQ(MP_GetDriver(kGeometry), &MP_MT_calcPixelRAWGeometry);

    MP_Params geometry = NeutralGeometry();
    geometry.p[3][0] = 0.7f;
    const struct {
        const char* key;
        MP_DriverFn driver;
        MP_Params record;
    } runs[] = {{kPrePass, MP_MT_calcPixelCombinedPrePass, PrePassRecord(0.5f, 1.0f, {1.1f, 1.0f, 0.9f})},
                {kGeometry, MP_MT_calcPixelRAWGeometry, geometry}};
    // The calculation mode is saved and forced to CPU so that the run entry takes the same CPU
    // path as the direct driver; it is restored at the end.
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 31, h = 22;
    const Image src = opkit::Noise(w, h, 84);
    for (const auto& r : runs) {
        SCOPED_TRACE(r.key);
        const Image direct = opkit::RunOutOfPlace(r.driver, r.record, src, w, h);
        EXPECT_NE(direct, src);

        // `out` is pre-filled with 7, so a sample the keyed run leaves untouched shows up as a
        // mismatch.
        Image in = src, out(src.size(), 7);
        MP_Params p = r.record;
        // Progress step -1 with a range of 0..1; the same arguments go to the run entry below,
        // which works in place on one buffer.
        ASSERT_EQ(MP_UI_CalcKernelCPU(r.key, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_EQ(out, direct) << "by key";

        Image image = src;
        p = r.record;
        ASSERT_EQ(OpenCLManager::getInstance()->runKernel(r.key, w, h, image.data(), image.data(), 6, 6, &p, -1, 0.0f,
                                                          1.0f, true, true),
                  MP_SUCCESS);
        EXPECT_EQ(image, direct) << "through the run entry";
    }
    MP_UI_SetCalcMode(mode);
}

// ---- Combined pre-pass: worked values ------------------------------------------------------------------------

TEST_F(RawPrePass, WorkedValues)
{
    struct Case {
        const char* what;
        MP_Params record;
        Image in, out;   // one row
        int tolerance;
    };
    // Covers the ends of the range: 65535 x 0.99999 = 65534.3 truncates to 65534, and 1 x 0.99999
    // truncates to 0.
    const Image greys = Row({Grey(65535), Grey(40000), Grey(32768), Grey(1000), Grey(1), Grey(0)});
    // White factor u - 1 = 3 x 0.33333 + 1 - 1 = 0.99999: every channel loses up to one level.
    const Image identityOut = Row({Grey(65534), Grey(39999), Grey(32767), Grey(999), Grey(0), Grey(0)});
    // Only the Bradford case allows one level of tolerance, because its two matrix products each
    // truncate.
    const Case cases[] = {
        {"smoothing off, identity", PrePassRecord(-1.0f, 0.0f), greys, identityOut, 0},
        {"d 0: the smoothing's share dq is 0", PrePassRecord(0.0f, 0.0f), greys, identityOut, 0},
        // l2 = 0.250004, s = 0.249992: 0.75 X + 0.0625, then the white factor; at or above 0.5 untouched.
        {"dark step", PrePassRecord(-1.0f, 1.0f), Row({Grey(16384), Grey(40000), Grey(0)}),
         Row({Grey(12288), Grey(39999), Grey(0)}), 0},
        {"white value (1.2, 1.0, 0.8): factors 0.79999, 0.99999, 1.19999", PrePassRecord(-1.0f, 0.0f, {1.2f, 1.0f, 0.8f}),
         Row({Grey(40000)}), Row({{31999, 39999, 47999}}), 0},
        {"Bradford pair, one truncation each way", PrePassRecord(-1.0f, 0.0f, {1, 1, 1}, kSrgbToXyz, kXyzToSrgb),
         Row({{40000, 20000, 10000}, Grey(65535)}), Row({{39999, 19999, 9999}, Grey(65534)}), 1},
        {"results beyond the range are clamped", PrePassRecord(-1.0f, 0.0f, {1, 1, 1}, kIdentity, kDoubleRedNegativeBlue),
         Row({Grey(40000)}), Row({{65535, 39999, 0}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is a single row, so the width is the sample count divided by three.
        const int w = int(c.in.size() / 3);
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, c.record, c.in, w, 1);
        ASSERT_EQ(out.size(), c.out.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.out[i], c.tolerance) << "sample " << i;
    }
}

// ---- Combined pre-pass: smoothing --------------------------------------------------------------------------

// The smoothing of one pixel in double precision from the Part's formula, the window given as source pixels:
// the oracle for the border and panorama windows (the rounding points differ, hence the tolerance there).
double SmoothedChannel(const Rgb& centre, const std::vector<Rgb>& window, int channel, double d)
{
    const int wR = 5460, wG = 5462, wB = 5460;   // trunc(0.3333 x 16383), trunc(0.3334 x 16383)
    long sum = 0;
    long mn = 65535, mx = 0;
    for (const Rgb& q : window) {
        // Quantised luminance: the weights sum to 16382, so after >> 14 a grey 30000 becomes 30000
        // x 16382 / 16384 = 29996.3, truncated to 29996.
        const long l = (long(q[0]) * wR + long(q[1]) * wG + long(q[2]) * wB) >> 14;
        sum += l;
        mn = std::min(mn, l);
        mx = std::max(mx, l);
    }
    const double X = centre[std::size_t(channel)];
    if (mx - mn < 1) return X;
    // The centre's luminance uses the unquantised float weights and truncates; these weights sum
    // to 1, so for a grey centre L0 is the grey value itself.
    const double L0 = std::trunc(centre[0] * 0.3333 + centre[1] * 0.3334 + centre[2] * 0.3333);
    // h grows with the window's luminance range, scaled by (1 - d^4) x 10 + 1, and is capped at 1.
    // At d = 0.5 the scale is 10.375, so h reaches 1 once the range is about 6317. At d = 1 the
    // scale is 1.
    const double h = std::min(((1.0 - std::pow(d, 4.0)) * 10.0 + 1.0) * double(mx - mn) / 65535.0, 1.0);
    const double k = 1.0 - h;
    // The mean window luminance over the centre's. The +0.001 keeps a black centre from dividing
    // by zero.
    const double ratio = (double(sum) / double(window.size()) / 65535.0) / (L0 / 65535.0 + 0.001);
    const double xp = k * ratio * X + (1.0 - k) * X;
    const double dq = std::pow(d, 0.25);
    return (dq * xp + (1.0 - dq) * X) * 0.99999;   // then the neutral white factor
}

// Traced: the luminances are 29996 and 31996, and their mean is 271964 / 9 = 30218.2. xp = 32000 x
// (0.683375 x 0.942389 + 0.316625) = 30740. Then 0.840896 x 30740 + 0.159104 x 32000 = 30940.
TEST_F(RawPrePass, SmoothingWorkedValue)
{
    // Range 2000 < 65535 / 10.375: h = 0.316625, ratio 0.942389, dq = 0.840896.
    const Image src = opkit::GreyWithPixel(3, 3, 30000, 1, 1, 32000);
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, PrePassRecord(0.5f, 0.0f), src, 3, 3);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(opkit::PixelAt(out, 3, 1, 1)[std::size_t(k)], 30940, 2);
}

TEST_F(RawPrePass, WindowsWithoutSmoothingEffect)
{
    // A chequerboard of two colours with the same 14-bit luminance (29996): every window is flat in luminance,
    // so the pixel leaves as with the smoothing off, for any strength.
    const int w = 6, h = 5;
    Image board(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opkit::SetPixel(board, w, x, y, (x + y) % 2 ? Rgb{30001, 29999, 30000} : Grey(30000));
    const Image off = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, PrePassRecord(-1.0f, 0.0f), board, w, h);
    for (float d : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, PrePassRecord(d, 0.0f), board, w, h), off);
    }
    // A centre of 40000 among 30000: range 9999 makes h = 1 and k = 0, so the centre is not pulled.
    const Image spot = opkit::GreyWithPixel(3, 3, 30000, 1, 1, 40000);
    const Image spotOff = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, PrePassRecord(-1.0f, 0.0f), spot, 3, 3);
    const Image spotOn = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, PrePassRecord(0.5f, 0.0f), spot, 3, 3);
    EXPECT_EQ(opkit::PixelAt(spotOn, 3, 1, 1), opkit::PixelAt(spotOff, 3, 1, 1));
}

TEST_F(RawPrePass, BorderWindowsAreClippedOrWrapped)
{
    // Every pixel a different grey (range below 6000, so the smoothing is partial); d = 1 pulls each pixel by
    // its window's mean, so a window with a pixel too many or too few shows by several levels.
    const int w = 7, h = 5;
    Image img(std::size_t(w) * h * 3);
    // Greys run from 30000 in steps of 150 up to 33300, so every range stays below the 6000 that
    // would saturate h at d = 1.
    auto grey = [](int x, int y) { return static_cast<unsigned short>(30000 + ((x * 37 + y * 91) % 23) * 150); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) opkit::SetPixel(img, w, x, y, Grey(grey(x, y)));
    // Rows are always clipped to the image. Columns are clipped unless panorama mode is on, where
    // (xx + w) % w wraps -1 to w - 1 and w to 0.
    auto window = [&](int x, int y, bool panorama) {
        std::vector<Rgb> pixels;
        for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy)
            for (int xx = x - 1; xx <= x + 1; ++xx) {
                if (!panorama && (xx < 0 || xx >= w)) continue;
                pixels.push_back(Grey(grey((xx + w) % w, yy)));
            }
        return pixels;
    };
    struct Case {
        const char* what;
        int x, y;
        bool panorama;
        std::size_t pixels;
    };
    // The expected sizes follow from the clipping: a plain corner has 2 x 2 = 4 pixels, an edge
    // has 2 x 3 or 3 x 2 = 6, and a wrapped corner has 2 rows x 3 columns = 6.
    const Case cases[] = {
        {"corner", 0, 0, false, 4},          {"first row", 3, 0, false, 6},  {"last row", 5, 4, false, 6},
        {"last column", 6, 2, false, 6},     {"interior", 3, 2, false, 9},   {"panorama corner", 0, 0, true, 6},
        {"panorama first column", 0, 2, true, 9}, {"panorama last column", 6, 3, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, PrePassRecord(1.0f, 0.0f), img, w, h);
        const std::vector<Rgb> pixels = window(c.x, c.y, c.panorama);
        ASSERT_EQ(pixels.size(), c.pixels);
        // Only channel 0 is compared, since all three channels of a grey input are equal.
        const double expected = SmoothedChannel(Grey(grey(c.x, c.y)), pixels, 0, 1.0);
        EXPECT_NEAR(opkit::PixelAt(out, w, c.x, c.y)[0], expected, 2.0);
    }
}

TEST_F(RawPrePass, PanoramaBringsTheLastColumnIntoTheFirst)
{
    const int w = 8, h = 4;
    // Only the last column is bright. Without wrapping, column 0's window holds 30000 only, and
    // 30000 x 0.99999 truncates to 29999.
    const Image img = opkit::VerticalEdge(w, h, w - 1, Grey(30000), Grey(33000));
    const MP_Params p = PrePassRecord(1.0f, 0.0f);
    MP_UI_SetPanoramaMode(0);
    const Image clipped = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, p, img, w, h);
    MP_UI_SetPanoramaMode(1);
    const Image wrapped = opkit::RunOutOfPlace(MP_MT_calcPixelCombinedPrePass, p, img, w, h);
    for (int y = 0; y < h; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(opkit::PixelAt(clipped, w, 0, y), Grey(29999));   // a flat window: the white factor only
        EXPECT_GT(opkit::PixelAt(wrapped, w, 0, y)[0], 29999);      // pulled towards the bright neighbours' mean
        EXPECT_EQ(opkit::PixelAt(wrapped, w, 3, y), Grey(29999));   // inner columns see no edge either way
    }
}

TEST_F(RawPrePass, ThreadsAndInPlaceAgreeWithoutProgress)
{
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 4021);
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        MP_UI_SetPanoramaMode(panorama);
        HDRProgressTestSink sink;
        // The sink records the whole run in both panorama modes; the check is that none of its
        // records is a progress update.
        const Image out = opkit::RunChecked(MP_MT_calcPixelCombinedPrePass,
                                            PrePassRecord(0.5f, 1.0f, {1.1f, 1.0f, 0.9f}, kSrgbToXyz, kXyzToSrgb), src, w, h);
        EXPECT_NE(out, src);
        for (const auto& r : sink.records()) EXPECT_NE(r.call, HDRProgressTestSink::UpdateProgressCall);
    }
}

// ---- Geometry: the mapping and its derived values -------------------------------------------------------------

TEST_F(RawGeometry, MappingWorkedPositions)
{
    struct Case {
        const char* what;
        float rotation;
        float scale;
        float x, y, xs, ys;
    };
    // For a 400 x 400 image the centre is (200, 200). Neutral maps 300 to 200 + 100 x 0.9995 =
    // 299.95. A 20 degree turn of the offset (100, 0) gives 100 x 0.9995 x (cos 20, ±sin 20) =
    // (93.922, ±34.185).
    const Case cases[] = {
        {"neutral: pulled towards the centre by 0.9995", 0.5f, 1.0f, 300, 250, 299.95f, 249.975f},
        {"p[3][0] = 1 turns by 20 degrees", 1.0f, 1.0f, 300, 200, 293.922f, 165.815f},
        {"p[3][0] = 0 turns the other way", 0.0f, 1.0f, 300, 200, 293.922f, 234.185f},
        {"neutral at scale 2", 0.5f, 2.0f, 300, 250, 249.975f, 224.9875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = NeutralGeometry();
        p.p[3][0] = c.rotation;
        // The derived values are computed once per record and size, and the mapping then works
        // only from them and the scale.
        const MP_RAWGeometryDerived g = MP_RAWGeometryDerive(400, 400, &p);
        float xs = -1.0f, ys = -1.0f;
        MP_RAWGeometryMapPoint(c.x, c.y, g, c.scale, &xs, &ys);
        EXPECT_NEAR(xs, c.xs, 1e-3);
        EXPECT_NEAR(ys, c.ys, 1e-3);
    }
}

TEST_F(RawGeometry, DerivedValues)
{
    MP_Params p = NeutralGeometry();
    MP_RAWGeometryDerived g = MP_RAWGeometryDerive(400, 300, &p);
    // With every row neutral, the perspective slopes, shifts and tilts are zero, the centre is
    // half of each dimension, and minWH is the smaller side.
    EXPECT_EQ(g.kV, 0.0f);
    EXPECT_EQ(g.kH, 0.0f);
    for (float v : {g.aspect, g.shiftX, g.shiftY, g.t0, g.t1, g.sv, g.sh}) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(g.cx, 200.0f);
    EXPECT_EQ(g.cy, 150.0f);
    EXPECT_EQ(g.minWH, 300.0f);
    EXPECT_FALSE(g.autoZoom);

    p.p[0][0] = 1.0f;
    g = MP_RAWGeometryDerive(400, 300, &p);
    // The two ends of row 0 give reciprocal lens factors: 1.4 at 1 and 1 / 1.4 = 0.714286 at 0.
    EXPECT_FLOAT_EQ(g.lensMagnitude, 9.5f);
    EXPECT_FLOAT_EQ(g.lensDepth, 0.5f);
    EXPECT_FLOAT_EQ(g.lensFactor, 1.4f);
    p.p[0][0] = 0.0f;
    g = MP_RAWGeometryDerive(400, 300, &p);
    EXPECT_FLOAT_EQ(g.lensDepth, 0.5f);
    EXPECT_NEAR(g.lensFactor, 0.714286f, 1e-6);

    p = NeutralGeometry();
    p.p[3][0] = 1.0f;
    p.p[1][0] = 0.8f;
    p.p[2][0] = 0.2f;
    p.p[8][0] = 1.9f;
    g = MP_RAWGeometryDerive(400, 300, &p);
    EXPECT_NEAR(g.angle, 2.0 * M_PI * (0.75 - 0.5 / 9.0), 1e-5);
    // The slopes come from the row's offset from 0.5 over the image size: row 1 at 0.8 gives 0.3 /
    // 300, and row 2 at 0.2 gives -0.3 / 400.
    EXPECT_FLOAT_EQ(g.kV, 0.3f / 300.0f);
    EXPECT_FLOAT_EQ(g.kH, -0.3f / 400.0f);
    EXPECT_TRUE(g.autoZoom);
    p.p[8][0] = 0.9f;   // its integer part is 0
    EXPECT_FALSE(MP_RAWGeometryDerive(400, 300, &p).autoZoom);
}

TEST_F(RawGeometry, RowsThatAreNotNumbersCountAsNeutral)
{
    const MP_Params neutral = NeutralGeometry();
    MP_Params bad = neutral;
    // Every entry of all ten rows is set to NaN, and one entry to infinity. Both the mapped
    // positions and the rendered image have to match the neutral record exactly.
    for (int row = 0; row < 10; ++row)
        for (int i = 0; i < 4; ++i) bad.p[row][i] = kNaN;
    bad.p[6][1] = std::numeric_limits<float>::infinity();
    const MP_RAWGeometryDerived a = MP_RAWGeometryDerive(50, 40, &neutral), b = MP_RAWGeometryDerive(50, 40, &bad);
    for (float x : {0.0f, 13.0f, 49.0f})
        for (float y : {0.0f, 21.0f, 39.0f}) {
            float ax, ay, bx, by;
            MP_RAWGeometryMapPoint(x, y, a, 1.0f, &ax, &ay);
            MP_RAWGeometryMapPoint(x, y, b, 1.0f, &bx, &by);
            EXPECT_EQ(ax, bx);
            EXPECT_EQ(ay, by);
        }
    const Image src = opkit::Noise(50, 40, 7);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelRAWGeometry, bad, src, 50, 40),
              opkit::RunOutOfPlace(MP_MT_calcPixelRAWGeometry, neutral, src, 50, 40));
}

// ---- Geometry: the automatic-zoom search ------------------------------------------------------------------

TEST_F(RawGeometry, SearchFindsTheSmallestFillingScale)
{
    struct Case {
        const char* what;
        int width, height;
        float rotation;
        float low, high;
    };
    // The neutral result lies just above the 0.9995 pull towards the centre. Images one pixel wide
    // or high have no inside position, so the search returns its start value 5.01 unchanged.
    const Case cases[] = {
        {"neutral, small", 64, 48, 0.5f, 0.9995f, 0.99952f},
        {"neutral, 24 megapixels", 6000, 4000, 0.5f, 0.9995f, 0.99952f},
        {"turned by 20 degrees", 400, 400, 1.0f, 1.2818f, 1.2838f},
        {"one column: nothing is inside, the start value stays", 1, 30, 0.5f, 5.01f, 5.01f},
        {"one row", 30, 1, 0.5f, 5.01f, 5.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = NeutralGeometry();
        p.p[3][0] = c.rotation;
        p.p[8][0] = 1.0f;
        // One thread and seven threads must both land inside the same bounds.
        for (int threads : {1, 7}) {
            MP_FrameSetThreadCount(threads);
            const float f = MP_RAWGeometryFindScale(c.width, c.height, &p);
            if (c.low == c.high) {
                // Equal bounds mark the cases where the exact start value is expected.
                EXPECT_EQ(f, c.low);
            } else {
                EXPECT_GT(f, c.low);
                EXPECT_LT(f, c.high);
            }
        }
    }
}

TEST_F(RawGeometry, FrameTestCountsBorderPositionsUntilOneIsOutside)
{
    // At scale 0.5 the neutral mapping moves every border pixel outside.
    const int w = 20, h = 10;
    MP_Params p = NeutralGeometry();
    int counts[MP_RAW_GEOMETRY_SLOTS];
    // -1 marks slots the slice never wrote.
    std::fill(std::begin(counts), std::end(counts), -1);
    MP_HdrContext& c = MP_HdrCtx;
    c.width = w;
    c.height = h;
    c.rawGeometry = MP_RAWGeometryDerive(w, h, &p);
    c.rawSlots = counts;
    // The context fields set above are what the slice reads. Each case below changes only the
    // scale and the block's rows and slot index.
    TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &c, &p);
    struct Case {
        const char* what;
        float scale;
        int start, end, index;
        int count;
    };
    const Case cases[] = {
        {"first row: every column", 0.5f, 0, 3, 0, w},
        {"inner rows: first and last column, then stop", 0.5f, 2, 8, 5, 2},
        {"last row", 0.5f, 9, 10, 63, w},
        {"all inside", 1.0f, 0, 10, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.rawScale = k.scale;
        block.start = k.start;
        block.end = k.end;
        block.index = k.index;
        MP_MT_RAWGeometryFitSlice(block);
        EXPECT_EQ(counts[k.index], k.count);
    }
    // Cleared so the global context does not keep pointing at this test's local array.
    c.rawSlots = nullptr;
}

// ---- Geometry: the driver ------------------------------------------------------------------------------------

TEST_F(RawGeometry, NeutralRowsResampleAConstantToItsStore)
{
    const int w = 37, h = 23;
    for (unsigned short v : {0, 32768, 65535}) {
        SCOPED_TRACE(v);
        const Image out = opkit::RunChecked(MP_MT_calcPixelRAWGeometry, NeutralGeometry(), opkit::Uniform(w, h, Grey(v)), w, h);
        // 0 and 65535 come back unchanged, while mid-grey 32768 comes back one level lower.
        const unsigned short expected = v == 32768 ? 32767 : v;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](unsigned short s) { return s == expected; }));
    }
}

TEST_F(RawGeometry, TurnedImageHasBlackCornersUnlessZoomed)
{
    const int w = 60, h = 40;
    Image src = opkit::Noise(w, h, 12);
    // Halving and adding 1000 keeps every source sample at 1000 or above, so any black output
    // pixel comes from a position outside the image.
    for (unsigned short& s : src) s = static_cast<unsigned short>(1000 + s / 2);   // no black pixel
    MP_Params p = NeutralGeometry();
    p.p[3][0] = 1.0f;
    const Image turned = opkit::RunChecked(MP_MT_calcPixelRAWGeometry, p, src, w, h);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_TRUE(IsBlack(turned, w, x, y));
    EXPECT_FALSE(IsBlack(turned, w, w / 2, h / 2));

    // With the automatic zoom on, the turned image is scaled until no corner reads outside, so no
    // pixel may be black.
    p.p[8][0] = 1.0f;
    const Image zoomed = opkit::RunChecked(MP_MT_calcPixelRAWGeometry, p, src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_FALSE(IsBlack(zoomed, w, x, y)) << x << ", " << y;
}

TEST_F(RawGeometry, EveryTermActiveAgreesAcrossThreadsAndInPlace)
{
    const int w = 67, h = 45;
    MP_Params p = NeutralGeometry();
    // Each geometry term is moved off its neutral 0.5, and the search is on; the output must
    // differ from the source.
    const float rows[][2] = {{0, 0.7f}, {1, 0.3f}, {2, 0.6f}, {3, 0.8f}, {5, 0.55f}, {6, 0.52f}};
    for (const auto& r : rows) p.p[int(r[0])][0] = r[1];
    p.p[6][1] = 0.47f;
    p.p[9][0] = 0.4f;
    p.p[9][1] = 0.65f;
    p.p[9][2] = 0.45f;
    p.p[9][3] = 0.6f;
    p.p[8][0] = 1.0f;
    const Image src = opkit::Noise(w, h, 99);
    const Image out = opkit::RunChecked(MP_MT_calcPixelRAWGeometry, p, src, w, h);
    EXPECT_NE(out, src);
}

TEST_F(RawGeometry, ProgressAfterEveryStripeOfTheRender)
{
    struct Case {
        int height;
        bool autoZoom;
        std::vector<int> ends;
    };
    // One thread: trunc(450 / 64) = 7 stripes.
    const Case cases[] = {{63, false, {63}}, {450, false, {64, 128, 192, 257, 321, 385, 450}},
                          {450, true, {64, 128, 192, 257, 321, 385, 450}}};
    MP_FrameSetThreadCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + (c.autoZoom ? " with the search" : ""));
        const Image src = opkit::Noise(8, c.height, 3);
        Image dst(src.size());
        Image in = src;
        MP_Params p = NeutralGeometry();
        p.p[8][0] = c.autoZoom ? 1.0f : 0.0f;
        HDRProgressTestSink sink;
        ASSERT_EQ(MP_UI_CalcKernelCPU(kGeometry, 8, c.height, in.data(), dst.data(), 6, 6, &p, 5, 0.2f, 0.5f), 0);
        std::vector<float> seen;
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) {
                EXPECT_EQ(r.message.step, 5);
                seen.push_back(r.message.progress);
            }
        ASSERT_EQ(seen.size(), c.ends.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], 0.2f + 0.5f * float(c.ends[i]) / float(c.height), 1e-6) << i;
    }
}

TEST_F(RawGeometry, PositionsThatAreNoNumbersAreBlack)
{
    const int w = 40, h = 30;
    const Image src = opkit::Uniform(w, h, Grey(20000));
    struct Case {
        const char* what;
        int row;
        float value;
        bool someInside;   // some pixels keep their colour
    };
    const Case cases[] = {
        // kV = 2.5 / h: the logarithm's argument turns negative in the upper rows.
        {"vertical perspective 3", 1, 3.0f, true},
        {"horizontal perspective -3", 2, -3.0f, true},
        // Zoom 0: r = distance / 0 is infinite, at the centre 0 / 0 is no number.
        {"zoom offset -1", 4, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = NeutralGeometry();
        p.p[c.row][0] = c.value;
        const Image out = opkit::RunChecked(MP_MT_calcPixelRAWGeometry, p, src, w, h);
        int black = 0, kept = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb px = opkit::PixelAt(out, w, x, y);
                black += px == Rgb{0, 0, 0};
                // A resampled pixel may be 20000 or one level lower, because of the same mid-range
                // truncation seen with the constants.
                kept += px == Grey(19999) || px == Grey(20000);
            }
        EXPECT_EQ(black + kept, w * h) << "a pixel neither black nor resampled";
        EXPECT_GT(black, 0);
        EXPECT_EQ(kept > 0, c.someInside);
    }
    // Images one pixel wide or high have no inside position: all black, with and without the search.
    for (const auto& [iw, ih] : {std::pair{1, 9}, {9, 1}, {1, 1}})
        for (float zoom : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::to_string(iw) + " x " + std::to_string(ih));
            MP_Params p = NeutralGeometry();
            p.p[8][0] = zoom;
            const Image out = opkit::RunChecked(MP_MT_calcPixelRAWGeometry, p, opkit::Uniform(iw, ih, Grey(30000)), iw, ih);
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned short s) { return s == 0; }));
        }
}

// ---- Both keys: failures and cancelled runs ---------------------------------------------------------------

struct KeyRun {
    const char* key;
    MP_DriverFn driver;
    MP_Params (*record)();
};
MP_Params PrePassActive() { return PrePassRecord(0.5f, 1.0f, {1.1f, 1.0f, 0.9f}, kSrgbToXyz, kXyzToSrgb); }
MP_Params GeometryActive()
{
    MP_Params p = NeutralGeometry();
    p.p[3][0] = 0.8f;
    p.p[1][0] = 0.3f;
    p.p[8][0] = 1.0f;
    return p;
}
const KeyRun kKeys[] = {{kPrePass, MP_MT_calcPixelCombinedPrePass, PrePassActive},
                        {kGeometry, MP_MT_calcPixelRAWGeometry, GeometryActive}};

TEST_F(RawPrePass, NoScratchBlockLeavesTheDestination)
{
    const int w = 19, h = 13;
    const Image src = opkit::Noise(w, h, 5);
    for (const KeyRun& k : kKeys) {
        SCOPED_TRACE(k.key);
        // Clearing the buffer forces the driver to allocate, so the forced failure is hit. The
        // failure switch is reset right after the call, before any check runs.
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 0);
        Image in = src, dst(src.size(), 4242);
        MP_Params p = k.record();
        HDRProgressTestSink sink;
        const int rc = MP_UI_CalcKernelCPU(k.key, w, h, in.data(), dst.data(), 6, 6, &p, 3, 0.0f, 1.0f);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        // After an out-of-memory return, the destination must still hold its 4242 sentinel, the
        // source must be untouched, and no progress may be reported.
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4242; }));
        EXPECT_EQ(in, src);
        EXPECT_TRUE(sink.records().isEmpty());
    }
}

TEST_F(RawPrePass, CancelledRunLeavesTheDestination)
{
    const int w = 19, h = 13;
    const Image src = opkit::Noise(w, h, 6);
    for (const KeyRun& k : kKeys) {
        SCOPED_TRACE(k.key);
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(inPlace ? "in place" : "out of place");
            MP_ClearBuffer();   // the next block is fresh, and poisoned
            // The fresh block is filled with 0xA5, so a cancelled run that copied scratch contents
            // out would change the destination.
            MP_TestPoisonAllocations(0xA5);
            Image in = src, dst(src.size(), 4242);
            unsigned short* out = inPlace ? in.data() : dst.data();
            const Image before = inPlace ? in : dst;
            MP_Params p = k.record();
            MP_UI_SetAbort(1);
            // The driver is called directly with the abort flag already set. It reports success,
            // but the destination, including the in-place one, must match its state before the
            // call.
            const int rc = k.driver(w, h, in.data(), out, 6, 6, &p);
            MP_UI_SetAbort(0);
            MP_TestPoisonAllocations(-1);
            EXPECT_EQ(rc, MP_SUCCESS);
            EXPECT_EQ(inPlace ? in : dst, before);
        }
    }
}

TEST_F(RawPrePass, BadArguments)
{
    Image img = opkit::Uniform(4, 4, Grey(1000));
    const Image before = img;
    for (const KeyRun& k : kKeys) {
        SCOPED_TRACE(k.key);
        MP_Params p = k.record();
        // A null record or buffer returns MP_ZEROPOINTER. A zero width or a negative height
        // returns success without writing, so the shared in-place image stays as it was.
        EXPECT_EQ(k.driver(4, 4, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(4, 4, nullptr, img.data(), 6, 6, &p), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(4, 4, img.data(), nullptr, 6, 6, &p), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(0, 4, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(k.driver(4, -3, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(img, before);
    }
}

}   // namespace
