// The geometric module: the inverse-mapping frame and its nine operators against hand-computed positions and
// double-precision references of the mappings written here.

#include "geometric.h"
#include "geometric_frame.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "spline_warp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Pi in double for the reference mappings; the sine-table test checks the drivers' tables against
// both this and the single-precision pi.
constexpr double kPi = 3.14159265358979323846;

// gtest builds a new fixture for each test, so the guard is constructed before SetUp and destroyed
// after the test body.
class Geometric : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// comboRow is the row count passed to opkit::Record for the operator. movedRecord fills rows 0 to
// comboRow - 1, and the full-worker test writes its geometry set into row comboRow + 1.
struct Key {
    const char* key;
    MP_DriverFn driver;
    int comboRow;
};
// One entry per operator, nine in all; the registration, progress and full-worker tests each loop
// over every entry.
const Key kKeys[] = {
    {"MP_calcPixelOffset", MP_MT_calcPixelOffset, 2},       {"MP_calcPixelHorMirror", MP_MT_calcPixelHorMirror, 2},
    {"MP_calcPixelVerMirror", MP_MT_calcPixelVerMirror, 2}, {"MP_calcPixelTrapez", MP_MT_calcPixelTrapez, 4},
    {"MP_calcPixelPerspective", MP_MT_calcPixelPerspective, 4},
    {"MP_calcPixelAddFrame", MP_MT_calcPixelAddFrame, 2},   {"MP_calcPixelHorizon", MP_MT_calcPixelHorizon, 3},
    {"MP_calcPixelRotate", MP_MT_calcPixelRotate, 4},       {"MP_calcPixelTwirl", MP_MT_calcPixelTwirl, 4},
};

// A record of the key's entry moved off its neutral values, so every mapping moves something.
std::unique_ptr<MP_Params> movedRecord(const Key& k)
{
    auto p = opkit::Record(k.comboRow);
    for (int row = 0; row < k.comboRow; ++row) {
        // Row r gets 0.3 + 0.07 r in column 0: 0.30, 0.37, 0.44 and 0.51 for a four-row record, so
        // no row sits at 0.5.
        p->p[row][0] = 0.3f + 0.07f * float(row);
        p->p[row][1] = 0.45f;   // positions: the centre a little off the middle
    }
    return p;
}

// ---- Frame ----------------------------------------------------------------------------------------------------

// A test-only mapping: every pixel samples (mapCentre[0], y), or (x, mapCentre[1]) when mapCentre[0] < 0.
struct FixedMap {
    // Copied from the context at construction, so later changes to MP_GeometricCtx do not reach a
    // map that already exists.
    int width, height;
    float fx, fy;
    int y = 0;
    explicit FixedMap(const MP_GeometricContext& c)
        : width(c.width), height(c.height), fx(c.mapCentre[0]), fy(c.mapCentre[1])
    {
    }
    // Stores the row for at() to use, so it has to run before the pixels of that row; it always
    // returns true.
    bool row(int yy)
    {
        y = yy;
        return true;
    }
    // With fx >= 0, every pixel of the row samples column fx; with fx < 0, the column is the
    // pixel's own and the row is fy. The inside test on that position is the return value, and in
    // the cases below a false result shows as a black pixel.
    bool at(int x, float& sx, float& sy) const
    {
        sx = fx < 0.0f ? float(x) : fx;
        sy = fx < 0.0f ? fy : float(y);
        return MP_GeometricInside(sx, sy, width, height);
    }
};

TEST_F(Geometric, InsideTestAtTheEdges)
{
    const int w = 7, h = 5;
    const Image src = Noise(w, h, 70u);
    auto p = opkit::Record(0);
    struct Case {
        float fx, fy;        // FixedMap's sample position (fx < 0: (x, fy))
        bool black;
        int column, row;     // the source pixel (x, 2) shows; -1: its own column or row
    };
    // Each case puts the sample exactly on an edge or 0.001 past it. For example, fx = 6.999 on a
    // 7-wide picture passes the test, and the clamped sampler then reads column 6 of row 2.
    const Case cases[] = {
        {float(w), 0.0f, true, 0, 0},            // sx = W fails
        {float(w) - 0.001f, 0.0f, false, w - 1, -1},   // just inside: the clamped sampler reads the last column
        {-1.0f, float(h), true, 0, 0},           // sy = H fails
        {-1.0f, float(h) - 0.001f, false, -1, h - 1},
        {-1.0f, -0.001f, true, 0, 0},            // just above the first row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.fx) + ", " + std::to_string(k.fy));
        // Every field the worker reads is set again for each case on the shared MP_GeometricCtx.
        MP_GeometricContext& c = MP_GeometricCtx;
        // The fill 0x5A5A is neither black nor a source value, so a pixel the worker never wrote
        // fails both kinds of check.
        Image out(src.size(), 0x5A5A);
        c.width = w;
        c.height = h;
        c.sourcePixels = src.data();
        c.imagePixels = out.data();
        c.mapCentre[0] = k.fx;
        c.mapCentre[1] = k.fy;
        ASSERT_EQ(MP_calcGeometrySets(w, h, 3, p.get()), MP_SUCCESS);
        MP_FrameSetLayerBlend(&c, p.get(), 0);
        // Runs the plain worker with FixedMap and the clamped sampler over all h rows in bands,
        // with no progress reports.
        MP_FrameRunBandPasses(MP_GeometricPlainWorker<FixedMap, MP_GeometricSampler::Clamp>,
                              MP_FrameBlock(&MP_GeometricBlock, &c, p.get()), h, MP_ProgressCadence::None);
        // Only row 2 is checked: with fx >= 0 its pixels sample (fx, 2), and with fx < 0 they
        // sample (x, fy).
        for (int x = 0; x < w; ++x) {
            if (k.black) {
                EXPECT_EQ(PixelAt(out, w, x, 2), (Rgb{0, 0, 0})) << x;
            } else {
                EXPECT_EQ(PixelAt(out, w, x, 2), PixelAt(src, w, k.column < 0 ? x : k.column, k.row < 0 ? 2 : k.row))
                    << x;
            }
        }
    }
}

TEST_F(Geometric, EveryKeyIsRegisteredAndKeepsTheFrame)
{
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        // 1 x 1: one band, one pixel; progress on 450 rows with one thread: one report, 64/450.
        Image one = Noise(1, 1, 1u);
        auto p = movedRecord(k);
        // A 1 x 1 picture comes back as one pixel of three samples.
        EXPECT_EQ(RunOutOfPlace(k.driver, *p, one, 1, 1).size(), 3u);
        const std::vector<float> progress = ReportedProgress(k.key, *movedRecord(k), 6, 450);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_FLOAT_EQ(progress[0], 64.0f / 450.0f);
    }
}

// The full worker on the plain worker's parameters (one set of mode 3 weighs 1 everywhere) is at most one unit
// lower, never higher; with a centred set, weight 0 keeps the source through the float trip and weight 1
// gives the plain result within 1.
TEST_F(Geometric, FullWorkerAgainstThePlainOne)
{
    const int w = 48, h = 36;
    const Image src = Noise(w, h, 71u);
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = movedRecord(k);
        const Image plain = RunChecked(k.driver, *p, src, w, h);
        auto forced = movedRecord(k);
        // Column 0 of the geometry-set row set to 3 selects mode 3, which sends the run through
        // the full worker at weight 1.
        forced->p[k.comboRow + 1][0] = 3.0f;
        const Image full = RunChecked(k.driver, *forced, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i) {
            // Checked per sample: the full result never rises above the plain one and falls below
            // it by at most 1.
            ASSERT_LE(full[i], plain[i]) << i;
            ASSERT_LE(plain[i] - full[i], 1) << i;
        }
        auto masked = movedRecord(k);
        const float set[8] = {1.0f, 0.3f, 0.3f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
        // sizeof set covers all eight floats, so the whole set row is replaced.
        std::memcpy(masked->p[k.comboRow + 1], set, sizeof set);
        const Image part = RunChecked(k.driver, *masked, src, w, h);
        // The sets are computed on the same record the driver ran with, so the weight g below is
        // the one that record gives.
        ASSERT_EQ(MP_calcGeometrySets(w, h, k.comboRow + 1, masked.get()), MP_SUCCESS);
        int inside = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Only weights of exactly 1 or 0 are compared; pixels with a fractional weight are
                // left unchecked.
                const float g = MP_calcGeometryMethodOpacity(x, y, w, h, k.comboRow + 1, masked.get());
                for (int ch = 0; ch < 3; ++ch) {
                    const std::size_t i = (std::size_t(y) * w + x) * 3 + ch;
                    if (g >= 1.0f) {
                        EXPECT_NEAR(part[i], plain[i], 1) << x << "," << y;
                    } else if (g <= 0.0f) {
                        // At weight 0 the output is the source after the float store, not the raw
                        // source value.
                        EXPECT_EQ(part[i], storeOf(src[i])) << x << "," << y;
                    }
                }
                inside += g >= 1.0f;
                outside += g <= 0.0f;
            }
        // Both counts must be positive, so the set really divides the picture; a set that covered
        // all or none of it would pass the loop without testing anything.
        EXPECT_GT(inside, 0);
        EXPECT_GT(outside, 0);
    }
}

TEST_F(Geometric, OutsidePixelAtHalfOpacityIsHalfTheSource)
{
    const int w = 64, h = 64;
    const Image src = Noise(w, h, 72u);
    auto p = opkit::Record(2);
    p->p[0][0] = 0.0f;   // z = 0.5: a black frame around a half-size picture
    p->p[1][0] = p->p[1][1] = 0.5f;
    // With 50 here, the frame rows must come out at half the source: a source sample of 1001 gives
    // 500, give or take 1.
    p->p[2][1] = 50.0f;
    const Image out = RunChecked(MP_MT_calcPixelAddFrame, *p, src, w, h);
    for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(PixelAt(out, w, x, 0)[ch], PixelAt(src, w, x, 0)[ch] / 2, 1) << x;
}

// ---- Mappings ---------------------------------------------------------------------------------------------------

// A smooth ramp: a bilinear sample of it at (sx, sy) is the ramp's value there, to a unit or two.
Rgb rampAt(double x, double y)
{
    // Gentle slopes (at most 40 per pixel), so the angle steps of the sine table stay below a unit.
    return {static_cast<unsigned short>(std::lround(1000 + 40 * x + 25 * y)),
            static_cast<unsigned short>(std::lround(30000 + 20 * x - 40 * y)),
            static_cast<unsigned short>(std::lround(5000 + 10 * x + 35 * y))};
}

// Each pixel holds rampAt at its integer position. The ramp is linear, so a bilinear sample
// between pixels equals rampAt at the fractional position, apart from the rounding of the corners.
// For example, rampAt(10, 4) is (1500, 30040, 5240).
Image ramp(int w, int h)
{
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(img, w, x, y, rampAt(x, y));
    return img;
}

// Compares out with the ramp sampled where `map` sends each pixel: within tol inside the source (one pixel
// away from its last row and column, where the clamped sampler stops following the ramp), black where the
// position lies more than a pixel outside. Returns the number of black pixels seen.
int expectMapping(const Image& out, int w, int h, const std::function<void(int, int, double&, double&)>& map,
                  int tol)
{
    int black = 0, compared = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sx, sy;
            map(x, y, sx, sy);
            const Rgb o = PixelAt(out, w, x, y);
            // Black pixels are counted over the whole picture, not only where a black pixel is
            // expected.
            black += o == Rgb{0, 0, 0};
            // The band between -1 and 0.01, and the matching band past the last row and column, is
            // checked neither way, because the sampler's result there depends on edge handling.
            if (sx < -1.0 || sy < -1.0 || sx > w + 1.0 || sy > h + 1.0) {
                EXPECT_EQ(o, (Rgb{0, 0, 0})) << x << "," << y;
            } else if (sx >= 0.01 && sy >= 0.01 && sx <= w - 1.01 && sy <= h - 1.01) {
                const Rgb e = rampAt(sx, sy);
                for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(o[ch], e[ch], tol) << x << "," << y << " ch " << ch;
                ++compared;
            }
        }
    // At least a quarter of the pixels, 1024 on 64 x 64, must be compared; otherwise a mapping
    // that sends most pixels outside would pass without being tested.
    EXPECT_GE(compared, w * h / 4);
    return black;
}

// The sliders go into column 0 of rows 0, 1 and so on, and the last row holds the centre.
// polarRecord(4, {0.5f, 0.6f, 0.0f}) therefore fills rows 0 to 2 and puts (0.5, 0.5) in row 3.
std::unique_ptr<MP_Params> polarRecord(int comboRow, std::initializer_list<float> sliders)
{
    auto p = opkit::Record(comboRow);
    int row = 0;
    for (float v : sliders) p->p[row++][0] = v;
    p->p[comboRow - 1][0] = p->p[comboRow - 1][1] = 0.5f;   // the centre
    return p;
}

// The polar references in double: the source of (x, y) at angle theta + turn (+ twist), distance rho.
std::function<void(int, int, double&, double&)> polar(double cx, double cy, double k,
                                                      std::function<double(double r, double theta)> angle)
{
    // Worked example with centre 32, k = 0.9995 and an unchanged angle: pixel (42, 32) gives r =
    // 10 and theta = 0, so it samples (41.995, 32).
    return [=](int x, int y, double& sx, double& sy) {
        const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
        const double a = angle(r, std::atan2(dy, dx));
        sx = cx + k * r * std::cos(a);
        sy = cy + k * r * std::sin(a);
    };
}

TEST_F(Geometric, OffsetRollsWithWrapAround)
{
    const Image noise = Noise(67, 45, 73u);
    auto p = opkit::Record(2);
    // 0.5 on both offsets is neutral, so the noise comes back unchanged.
    p->p[0][0] = p->p[1][0] = 0.5f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelOffset, *p, noise, 67, 45), noise);

    const Image small = Noise(8, 6, 74u);
    // 0 on both offsets rolls by half the size: column x shows (x + 4) % 8 and row y shows (y + 3)
    // % 6.
    p->p[0][0] = p->p[1][0] = 0.0f;
    const Image rolled = RunChecked(MP_MT_calcPixelOffset, *p, small, 8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(rolled, 8, x, y), PixelAt(small, 8, (x + 4) % 8, (y + 3) % 6));

    p->p[0][0] = 0.6875f;   // ox = -0.1875: x = -1.5 at column 0
    p->p[1][0] = 0.5f;
    // Column 0 falls on x = -1.5, which wraps to 6.5 on a width of 8, so it averages columns 6 and
    // 7 with a shift by one.
    const Image half = RunChecked(MP_MT_calcPixelOffset, *p, small, 8, 6);
    for (int y = 0; y < 6; ++y)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(PixelAt(half, 8, 0, y)[ch], (PixelAt(small, 8, 6, y)[ch] + PixelAt(small, 8, 7, y)[ch]) >> 1);
}

TEST_F(Geometric, KeystoneAndPerspective)
{
    const Image noise = Noise(67, 45, 75u);
    auto t = opkit::Record(4);
    // All four sliders at 0.5 are neutral, so the output is the input.
    for (int k = 0; k < 4; ++k) t->p[k][0] = 0.5f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelTrapez, *t, noise, 67, 45), noise);
    t->p[0][0] = 0.0f;   // k1 = -1: row 0 shows the middle half of source row 0
    const Image src = ramp(16, 8);
    const Image keyed = RunChecked(MP_MT_calcPixelTrapez, *t, src, 16, 8);
    for (int x = 0; x < 16; ++x)
        for (int ch = 0; ch < 3; ++ch) {
            // Output column x reads source column 4 + x / 2. For example, x = 2 hits column 5
            // exactly, while x = 3 lies halfway and averages columns 5 and 6.
            const int a = PixelAt(src, 16, 4 + x / 2, 0)[ch], b = PixelAt(src, 16, 4 + (x + 1) / 2, 0)[ch];
            EXPECT_EQ(PixelAt(keyed, 16, x, 0)[ch], x % 2 == 0 ? a : (a + b) >> 1) << x;
        }

    auto p = opkit::Record(4);
    p->p[0][0] = p->p[1][0] = 0.5f;
    p->p[3][0] = p->p[3][1] = 0.5f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelPerspective, *p, noise, 67, 45), noise);
    p->p[2][0] = 1.0f;   // iz = 0.5: twice as large about the centre
    const Image big = Noise(64, 64, 76u);
    const Image zoomed = RunChecked(MP_MT_calcPixelPerspective, *p, big, 64, 64);
    // Twice as large about column 32: output column 40 reads 32 + 8 / 2 = 36, and column 41 reads
    // 36.5, which averages 36 and 37.
    EXPECT_EQ(PixelAt(zoomed, 64, 40, 32), PixelAt(big, 64, 36, 32));
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(PixelAt(zoomed, 64, 41, 32)[ch], (PixelAt(big, 64, 36, 32)[ch] + PixelAt(big, 64, 37, 32)[ch]) >> 1);
}

TEST_F(Geometric, MirrorsMixTheOtherSideIn)
{
    struct Case {
        bool horizontal;
        float direction;
        int w, h;
        std::function<int(int x, int y)> sourceOf;   // the pixel whose value (x, y) shows, as x + w y
    };
    // Horizontal at 0: columns 1 to 4 show 10 - x, that is 9 down to 6. At 0.5 nothing changes.
    // Vertical at 1: rows 5 to 8 show 8 - y, that is 3 down to 0. Pixel (0, 0) shows itself in
    // every case.
    const Case cases[] = {
        {true, 0.0f, 10, 3, [](int x, int y) { return (x >= 1 && x <= 4 ? 10 - x : x) + 10 * y; }},
        {true, 0.5f, 10, 3, [](int x, int y) { return x + 10 * y; }},
        {false, 1.0f, 4, 9, [](int x, int y) { return x + 4 * (y >= 5 ? 8 - y : y); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.horizontal ? "HorMirror " : "VerMirror ") + std::to_string(k.direction));
        Image src = Noise(k.w, k.h, 77u);
        // The marker at (0, 0) pins the float store to explicit numbers, 1 to 0, 256 to 255 and
        // 32768 to 32767, so the check does not rely only on storeOf.
        SetPixel(src, k.w, 0, 0, {1, 256, 32768});
        auto p = opkit::Record(2);
        p->p[0][0] = k.direction;
        p->p[1][0] = p->p[1][1] = 0.5f;
        const Image out = RunChecked(k.horizontal ? MP_MT_calcPixelHorMirror : MP_MT_calcPixelVerMirror, *p, src, k.w, k.h);
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) {
                const int i = k.sourceOf(x, y);
                const Rgb s = PixelAt(src, k.w, i % k.w, i / k.w);
                EXPECT_EQ(PixelAt(out, k.w, x, y), (Rgb{storeOf(s[0]), storeOf(s[1]), storeOf(s[2])})) << x << "," << y;
            }
        EXPECT_EQ(PixelAt(out, k.w, 0, 0), (Rgb{0, 255, 32767}));
    }
}

TEST_F(Geometric, ShrinkInsideABlackFrame)
{
    const int w = 64, h = 64;
    const Image src = ramp(w, h);
    auto p = opkit::Record(2);
    p->p[1][0] = p->p[1][1] = 0.5f;
    for (float zoom : {0.0f, 1.0f}) {
        SCOPED_TRACE(zoom);
        p->p[0][0] = zoom;
        const Image out = RunChecked(MP_MT_calcPixelAddFrame, *p, src, w, h);
        // k is 1.999 at zoom 0 and 0.9995 at zoom 1.
        const double k = 0.9995 / (0.5 + 0.5 * zoom);
        expectMapping(out, w, h, [k](int x, int y, double& sx, double& sy) {
            sx = 32 + k * (x - 32);
            sy = 32 + k * (y - 32);
        }, 2);
        for (int i = 0; i < w; ++i) {
            // At zoom 0, column 15 maps to 32 + 1.999 x (-17) = -1.98, which is outside, while
            // column 16 maps to 0.016, inside. On the far side, 49 maps to 65.98, past w + 1.
            const bool frame = zoom == 0.0f && (i <= 15 || i >= 49);
            for (int j = 0; j < h; ++j) {
                if (frame) {
                    EXPECT_EQ(PixelAt(out, w, i, j), (Rgb{0, 0, 0})) << "column " << i;
                    EXPECT_EQ(PixelAt(out, w, j, i), (Rgb{0, 0, 0})) << "row " << i;
                } else if (zoom == 1.0f) {
                    EXPECT_NE(PixelAt(out, w, i, j), (Rgb{0, 0, 0}));
                }
            }
        }
        if (zoom == 0.0f) {
            EXPECT_NE(PixelAt(out, w, 16, 16), (Rgb{0, 0, 0}));
        }
    }
}

TEST_F(Geometric, PolarOperatorsAgainstTheirReferences)
{
    const int w = 64, h = 64;
    const Image src = ramp(w, h);
    const double c = 32.0, k = 0.9995;
    struct Case {
        const char* what;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> params;
        std::function<double(double, double)> angle;
        int tol;
        int black;   // 0: no black pixel, 1: the uncovered corners are black, -1: either
    };
    // Radians per pixel of radius. For example, twist(0, 1) = 0.005, twist(1, 1) = -0.005 and
    // twist(0.6, 0.25) = -0.004.
    auto twist = [](float v, float ps) { return double(((1.0f - v) - 0.5f) * 0.01f / ps); };
    std::vector<Case> cases;
    cases.push_back({"Horizon 0.5", MP_MT_calcPixelHorizon, polarRecord(3, {0.5f, 0.0f}),
                     [](double, double t) { return t; }, 2, 0});
    cases.push_back({"Rotate 0.5", MP_MT_calcPixelRotate, polarRecord(4, {0.5f, 0.5f, 0.0f}),
                     [](double, double t) { return t; }, 2, 0});
    cases.push_back({"Horizon 0", MP_MT_calcPixelHorizon, polarRecord(3, {0.0f, 0.0f}),
                     [](double, double t) { return t + kPi / 18; }, 3, 1});
    cases.push_back({"Horizon 1", MP_MT_calcPixelHorizon, polarRecord(3, {1.0f, 0.0f}),
                     [](double, double t) { return t - kPi / 18; }, 3, 1});
    // Both ends of the rotation slider turn by a half turn. About the centre of a square shrunk by
    // k, every pixel still lands inside, so no black pixel is allowed.
    cases.push_back({"Rotate 1.0", MP_MT_calcPixelRotate, polarRecord(4, {1.0f, 0.5f, 0.0f}),
                     [](double, double t) { return t - kPi; }, 3, 0});
    cases.push_back({"Rotate 0.0", MP_MT_calcPixelRotate, polarRecord(4, {0.0f, 0.5f, 0.0f}),
                     [](double, double t) { return t + kPi; }, 3, 0});
    for (float tw : {0.0f, 1.0f})
        cases.push_back({tw == 0.0f ? "Rotate twist 0" : "Rotate twist 1", MP_MT_calcPixelRotate,
                         polarRecord(4, {0.5f, tw, 0.0f}),
                         [=](double r, double t) { return t + r * k * twist(tw, 1.0f); }, 3, -1});
    cases.push_back({"Twirl twist 0.9", MP_MT_calcPixelTwirl, polarRecord(4, {0.6f, 0.9f, 0.0f}),
                     [=](double r, double t) {
                         // The twirl radius is 19.232 for size 0.6. Beyond it the angle is
                         // unchanged; inside it the extra turn is (1 - r / R)^2 r times the twist,
                         // which is 0 at the centre and at R.
                         const double R = 64 * (0.6 + 0.001) * 0.5;
                         return r < R ? t + (1 - r / R) * (1 - r / R) * r * twist(0.9f, 1.0f) : t;
                     },
                     3, -1});
    for (Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        const Image out = RunChecked(cs.driver, *cs.params, src, w, h);
        const int black = expectMapping(out, w, h, polar(c, c, k, cs.angle), cs.tol);
        if (cs.black == 1) {
            EXPECT_GT(black, 0);
            EXPECT_EQ(PixelAt(out, w, 0, 0), (Rgb{0, 0, 0}));
        } else if (cs.black == 0) {
            EXPECT_EQ(black, 0);
        }
        // The centre has r = 0, so every mapping reads it unchanged.
        EXPECT_EQ(PixelAt(out, w, 32, 32), PixelAt(src, w, 32, 32));   // r = 0, theta = 0: the centre itself
    }
}

TEST_F(Geometric, TwirlWithoutTwistOrSizeIsTheEnlargement)
{
    const int w = 64, h = 64;
    const Image src = ramp(w, h);
    // Horizon at 0.5 without turn is the plain enlargement by k, used as the reference.
    const Image level = RunChecked(MP_MT_calcPixelHorizon, *polarRecord(3, {0.5f, 0.0f}), src, w, h);
    // Twist 0.5 gives twist() = 0. Size 0 gives R = 0.032, so no pixel other than the centre lies
    // inside the twirl, and there the extra turn is 0.
    for (const auto& [size, tw] : {std::pair{0.2f, 0.5f}, std::pair{0.9f, 0.5f}, std::pair{0.0f, 0.9f}}) {
        SCOPED_TRACE(std::to_string(size) + " / " + std::to_string(tw));
        const Image swirled = RunChecked(MP_MT_calcPixelTwirl, *polarRecord(4, {size, tw, 0.0f}), src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_NEAR(swirled[i], level[i], 2) << i;
    }
}

TEST_F(Geometric, TwistFollowsThePreviewScale)
{
    const int w = 64, h = 64;
    const Image src = ramp(w, h);
    for (float ps : {1.0f, 0.25f}) {
        SCOPED_TRACE(ps);
        // T is -0.001 at preview scale 1 and -0.004 at 0.25.
        const double T = double(((1.0f - 0.6f) - 0.5f) * 0.01f / ps);
        auto rot = polarRecord(4, {0.5f, 0.6f, 0.0f});
        rot->previewscalingfactor = ps;
        expectMapping(RunChecked(MP_MT_calcPixelRotate, *rot, src, w, h), w, h,
                      polar(32, 32, 0.9995, [T](double r, double t) { return t + r * 0.9995 * T; }), 3);
        auto twirl = polarRecord(4, {1.0f, 0.6f, 0.0f});
        twirl->previewscalingfactor = ps;
        // Size 1 gives R = 32.032, so the twirl reaches the middle of each edge.
        const double R = 64 * 1.001 * 0.5;
        expectMapping(RunChecked(MP_MT_calcPixelTwirl, *twirl, src, w, h), w, h,
                      polar(32, 32, 0.9995,
                            [T, R](double r, double t) { return r < R ? t + (1 - r / R) * (1 - r / R) * r * T : t; }),
                      3);
    }
}

// The rotation fills the operator table with sines of the single-precision step, the horizon and the swirl
// with the angle formed in double (pi as the single-precision constant); both are sin(2 pi i / 65535).
TEST_F(Geometric, SineTablesOfThePolarDrivers)
{
    const Image src = ramp(16, 16);
    const double piF = double(3.1415927f);
    struct Case {
        MP_DriverFn driver;
        std::function<double(int)> entry;
    };
    const Case cases[] = {
        {MP_MT_calcPixelRotate, [](int i) { return std::sin(double(float(i) * 9.5875264e-05f)); }},
        {MP_MT_calcPixelHorizon, [piF](int i) { return std::sin(double(i) * ((1.0 / 65535.0) * 2.0 * piF)); }},
        {MP_MT_calcPixelTwirl, [piF](int i) { return std::sin(double(i) * ((1.0 / 65535.0) * 2.0 * piF)); }},
    };
    for (const Case& c : cases) {
        // 7 is outside the sine range, so any entry the driver leaves unwritten fails both checks.
        // The table is shared, so it is refilled for each driver.
        std::fill(MP_OperatorLUT, MP_OperatorLUT + MP_OPERATOR_LUT_SIZE, 7.0f);
        RunOutOfPlace(c.driver, *polarRecord(4, {0.5f, 0.5f, 0.0f}), src, 16, 16);
        for (int i = 0; i < MP_OPERATOR_LUT_SIZE; ++i) {
            const float ref = float(c.entry(i));
            // Each entry must be within one float step of its own reference formula.
            ASSERT_LE(std::fabs(MP_OperatorLUT[i] - ref), std::nextafter(std::fabs(ref), 2.0f) - std::fabs(ref)) << i;
            // Each entry must also be within 5e-7 of the sine computed in double.
            ASSERT_NEAR(MP_OperatorLUT[i], std::sin(2.0 * kPi * i / 65535.0), 5e-7) << i;
        }
    }
}

}   // namespace
