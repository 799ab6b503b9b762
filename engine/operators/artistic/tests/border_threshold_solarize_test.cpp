// Border, local black-and-white threshold and colour solarize against hand-computed values and plain loops.

#include "border_threshold_solarize.h"

#include "artistic_test_support.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "spline_warp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Fixture for the border, threshold and solarize tests; SetUp registers every family and
// initialises the engine before any driver is called.
class ArtisticBorderThresholdSolarize : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// ---- Border ----------------------------------------------------------------------------------------------

std::unique_ptr<MP_Params> borderRecord(float rounding, float width, float r, float g, float b)
{
    // Three rows: rounding in row 0, frame width in row 1, and the frame colour's red, green and
    // blue in columns 2 to 4 of row 2.
    auto p = opkit::Record(3);
    p->p[0][0] = rounding;
    p->p[1][0] = width;
    p->p[2][2] = r;
    p->p[2][3] = g;
    p->p[2][4] = b;
    return p;
}

TEST_F(ArtisticBorderThresholdSolarize, NarrowestBorderFramesOnlyTheLastColumnAndRow)
{
    const int w = 10, h = 10;
    const Image src = Noise(w, h, 3u);
    // Width 0 gives f = 0.001: at x = 9 of 10 the distance term is 0.5 - |0 - 0.5| - 0.001 < 0, so
    // only that column is frame, while x = 0 gives 0.4 - 0.001 and stays source; the colour stores
    // as 0.25 x 65535 = 16383, 32767 and 65535.
    const Image out = RunChecked(MP_MT_calcPixelBorder, *borderRecord(0.4f, 0.0f, 0.25f, 0.5f, 1.0f), src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x == w - 1 || y == h - 1)
                EXPECT_EQ(PixelAt(out, w, x, y), (Rgb{16383, 32767, 65535})) << x << "," << y;
            else
                EXPECT_EQ(PixelAt(out, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
        }
}

// A plain loop of the border in the test: frame bands, row and column distances, the fade a = u^8.
TEST_F(ArtisticBorderThresholdSolarize, BorderFadesAsTheFormulaSays)
{
    struct Case {
        float rounding, width;
        int w, h;
    };
    const Case cases[] = {{0.4f, 0.3f, 100, 60}, {1.0f, 0.1f, 41, 67}, {0.7f, 0.2f, 64, 64}, {0.5f, 1.0f, 100, 60}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + " on " + std::to_string(k.w) + " x " + std::to_string(k.h));
        const Image src = Noise(k.w, k.h, 4u);
        auto p = borderRecord(k.rounding, k.width, 0.2f, 0.6f, 0.9f);
        const Image out = RunChecked(MP_MT_calcPixelBorder, *p, src, k.w, k.h);
        // Rounding maps to the exponent e and width to the band fraction f; rounding 0.4 gives e =
        // 0.2, width 0.3 gives f = 0.097.
        const double e = 0.25 * k.rounding + 0.1, f = 0.32 * k.width + 0.001;
        const double W = k.w, H = k.h, m = std::min(W, H);
        const double C[3] = {0.2, 0.6, 0.9};
        int faded = 0, frame = 0;
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) {
                // Each distance is the row's or column's distance to the nearer edge minus a band
                // scaled by W / m or H / m, so both bands are f x max(W, H) pixels thick: on 100 x
                // 60 with f = 0.097, 0.1617 x 60 and 0.097 x 100 are both 9.7 pixels.
                const double dy = 0.5 - std::fabs((H - 1 - y) / H - 0.5) - f * W / m;
                const double dx = 0.5 - std::fabs((W - 1 - x) / W - 0.5) - f * H / m;
                const Rgb o = PixelAt(out, k.w, x, y), s = PixelAt(src, k.w, x, y);
                // A negative distance means the pixel lies in a band and takes the pure frame
                // colour.
                if (dy < 0 || dy > 1 || dx < 0 || dx > 1) {
                    ++frame;
                    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(o[ch], C[ch] * 65535.0, 1.0) << x << "," << y;
                    continue;
                }
                // The column term comes from the 65536-entry table: dx is read at trunc(dx x 65535).
                const double u = std::min(1.0, std::pow(std::trunc(dx * 65535.0) / 65535.0, e) + std::pow(dy, e));
                // a = 1 keeps the source and a near 0 gives the frame colour; with e = 0.2 a
                // distance of 0.01 already powers to about 0.40, so the fade stays close to the
                // band.
                const double a = std::pow(u, 8.0);
                if (a < 1.0) ++faded;
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(o[ch], a * s[ch] + (1 - a) * C[ch] * 65535.0, 2.0) << x << "," << y;
            }
        EXPECT_GT(frame, 0);
        // At width 1.0 on 100 x 60, f = 0.321 and the row band 0.321 x 100 / 60 = 0.535 exceeds
        // the 0.5 the centre row reaches, so every dy is negative.
        if (k.width < 1.0f) {
            EXPECT_GT(faded, 0);
        } else {
            EXPECT_EQ(frame, k.w * k.h);   // a frame f x max(W, H) thick covers the whole picture
        }
    }
}

TEST_F(ArtisticBorderThresholdSolarize, BorderPowerTableAndFullWorker)
{
    const int w = 50, h = 30;
    const Image src = Noise(w, h, 5u);
    auto p = borderRecord(0.6f, 0.2f, 1.0f, 0.0f, 0.5f);
    // Fills the shared power table with an exponent the border does not use, so an overwrite by
    // the run would show in entry 30000.
    MP_calcPowTable(1.7f);
    const float cached = MP_PowTable[30000];
    const Image plain = RunOutOfPlace(MP_MT_calcPixelBorder, *p, src, w, h);
    // Computed in float first, as the driver does, so the reference exponent 0.25 matches bit for
    // bit.
    const double e = double(0.25f * 0.6f + 0.1f);
    for (int i : {1, 100, 32768, 65535}) {
        const float ref = float(std::pow(double(i) / 65535.0, e));
        // Each operator-table entry i holds (i / 65535)^e to within one float step.
        EXPECT_LE(std::fabs(MP_OperatorLUT[i] - ref), std::nextafter(ref, 2.0f) - ref) << i;
    }
    EXPECT_EQ(MP_PowTable[30000], cached);   // the border writes only the operator table

    // The full worker with method 0, opacity 100 and one set: the plain result where the weight is 1, the
    // source through the float trip where it is 0.
    const float set[8] = {1.0f, 0.3f, 0.3f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    // The set goes in row 4, the row MP_calcGeometrySets is asked to evaluate below.
    std::memcpy(p->p[4], set, sizeof set);
    const Image full = RunChecked(MP_MT_calcPixelBorder, *p, src, w, h);
    ASSERT_EQ(MP_calcGeometrySets(w, h, 4, p.get()), MP_SUCCESS);   // the weights the runs used
    int inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float g = MP_calcGeometryMethodOpacity(x, y, w, h, 4, p.get());
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + ch;
                // Pixels with a weight strictly between 0 and 1 are a mix and are not checked.
                if (g >= 1.0f) {
                    EXPECT_NEAR(full[i], plain[i], 1) << x << "," << y;
                }
                if (g <= 0.0f) {
                    EXPECT_EQ(full[i], storeOf(src[i])) << x << "," << y;
                }
            }
            inside += g >= 1.0f;
        }
    // Makes sure the plateau holds pixels, so the weight-1 comparison was really exercised.
    EXPECT_GT(inside, 0);
}

// ---- Threshold -------------------------------------------------------------------------------------------

std::unique_ptr<MP_Params> thresholdRecord(float radius, float white, float curve = 1.0f)
{
    auto p = opkit::Record(3);
    p->p[0][0] = radius;
    p->p[1][0] = white;
    SetFlatCurve(*p, 2, curve);
    // The walk widths follow the Tessaro key's rule, as the run entry prepares them; the driver
    // and thresholdOracle both read them at lx[500 + dy].
    MP_calcKernelBorderWidths("MP_calcPixelTessaro", p.get(), nullptr);
    return p;
}

TEST_F(ArtisticBorderThresholdSolarize, LuminancePlaneIsTheHighByte)
{
    const Image src = {32767, 32767, 32767, 32768, 32768, 32768, 65535, 65535, 65535, 0, 0, 0};
    // Filled with 0xFFFF so any entry the pass leaves unwritten fails the comparison.
    std::vector<unsigned short> plane(4, 0xFFFF);
    auto p = opkit::Record(3);
    MP_ArtisticContext& c = MP_ArtisticCtx;
    c.width = 4;
    c.height = 1;
    c.sourcePixels = src.data();
    c.maskBuffer = plane.data();
    MP_FrameRunLuminancePass(MP_Worker_ThresholdLuminance8, MP_FrameBlock(&MP_ArtisticBlock, &c, p.get()), 1);
    // With the oracle's weights 5460, 5462 and 5460 (sum 16382) shifted right by 22, 32768 gives
    // 536805376 >> 22 = 127, not 128, and 65535 gives 255.
    EXPECT_EQ(plane, (std::vector<unsigned short>{127, 127, 255, 0}));
}

TEST_F(ArtisticBorderThresholdSolarize, UniformPicturesAgainstTheWhitePoint)
{
    struct Case {
        unsigned short value;
        float white;
        unsigned short expected;
    };
    const Case cases[] = {
        {32768, 0.5f, 65535}, {32767, 0.5f, 0}, {32768, 1.0f, 0}, {65535, 1.0f, 65535}, {32768, 0.0f, 65535},
    };
    // A uniform window puts all n samples in one bin b, and the search ends at i = b + 1 unless L
    // = n x white is never exceeded: for 32768, b = 127 and t = 0.5, which 32768 reaches and 32767
    // does not; white 1.0 makes L = n, i runs to 256 and t = 1, so only 65535 turns white; white
    // 0.0 gives L = 0 and t = 128 / 256 again.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.value) + " at " + std::to_string(k.white));
        const Image out = RunChecked(MP_MT_calcPixelBlackWhite, *thresholdRecord(0.5f, k.white),
                                     Uniform(23, 17, {k.value, k.value, k.value}), 23, 17);
        EXPECT_EQ(out, Uniform(23, 17, {k.expected, k.expected, k.expected}));
    }
}

// The threshold written out in the test: its own plane, window, histogram and search.
Image thresholdOracle(const Image& src, int w, int h, const MP_Params& p, int R, int s, float white, bool panorama)
{
    // Luminance bins 0 to 255 from the same integer weighting the driver's plane is checked
    // against above.
    std::vector<int> plane(std::size_t(w) * h);
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = int((long long)(src[3 * i] * 5460LL + src[3 * i + 1] * 5462LL + src[3 * i + 2] * 5460LL) >> 22) & 255;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hist[256] = {};
            long long n = 0;
            int dy = -R;
            // Panorama rows start at row 0 directly; otherwise dy steps by s until inside, keeping
            // the sampled rows on the grid that starts at -R.
            if (panorama && y - R < 0) dy = -y;
            while (!panorama && y + dy < 0) dy += s;
            // Rows past the bottom edge are cut off rather than wrapped, in both modes.
            const int lastRow = y + R >= h - 1 ? h - 1 - y : R;
            for (; dy <= lastRow; dy += s) {
                // The row's half-width comes from the record's table, centred at index 500 and
                // clamped to 0..500.
                const int lx = std::clamp(int(p.lx[500 + dy]), 0, 500);
                if (panorama) {
                    for (int dx = -lx; dx <= lx; dx += s) {
                        // The double modulo keeps negative columns in range, so column -1 reads w
                        // - 1.
                        const int col = ((x + dx) % w + w) % w;
                        ++hist[plane[std::size_t(y + dy) * w + col]];
                        ++n;
                    }
                } else {
                    int dx = -lx;
                    while (x + dx < 0) dx += s;
                    const int last = x + lx >= w - 1 ? w - 1 - x : lx;
                    for (; dx <= last; dx += s) {
                        ++hist[plane[std::size_t(y + dy) * w + x + dx]];
                        ++n;
                    }
                }
            }
            // L is the share of samples that must lie below the threshold bin; i ends one past the
            // bin where the running count first exceeds L, or at 256 when it never does, so t
            // ranges up to 1.
            const long long L = (long long)(double(n) * white);
            long long sum = 0;
            int i = 0;
            while (i < 256) {
                sum += hist[i++];
                if (sum > L) break;
            }
            const float t = float(i) / 256.0f;
            const std::size_t at = (std::size_t(y) * w + x) * 3;
            const float l = 0.3333f * MP_UShortToFloat(src[at]) + 0.3334f * MP_UShortToFloat(src[at + 1]) +
                            0.3333f * MP_UShortToFloat(src[at + 2]);
            // The pixel's mean brightness decides black or white against t, and all three channels
            // get the same value.
            const unsigned short b = l >= t ? 65535 : 0;
            out[at] = out[at + 1] = out[at + 2] = b;
        }
    return out;
}

TEST_F(ArtisticBorderThresholdSolarize, RandomPicturesEqualThePlainWindowLoop)
{
    struct Case {
        float radius;
        int R, s;
        int panorama;
    };
    // r = trunc(v x 500 x 0.5); s = 1 + r / 11; R = r - r mod s.
    const Case cases[] = {{0.1f, 24, 3, 0}, {0.1f, 24, 3, 1}, {1.0f, 230, 23, 0}, {1.0f, 230, 23, 1}};
    const int w = 23, h = 17;
    const Image src = Noise(w, h, 17u);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.radius) + (k.panorama ? " panorama" : ""));
        MP_UI_SetPanoramaMode(k.panorama);
        auto p = thresholdRecord(k.radius, 0.6f);
        const Image out = RunChecked(MP_MT_calcPixelBlackWhite, *p, src, w, h);
        // For 0.1: r = 25, s = 1 + 25 / 11 = 3, R = 25 - 25 mod 3 = 24; for 1.0: r = 250, s = 23,
        // R = 250 - 20 = 230.
        EXPECT_EQ(MP_ArtisticCtx.kernelRadius, k.R);
        EXPECT_EQ(MP_ArtisticCtx.loopStep, k.s);
        EXPECT_EQ(out, thresholdOracle(src, w, h, *p, k.R, k.s, 0.6f, k.panorama != 0));
    }
}

// In panorama mode the leftmost column's window takes the rightmost columns: a dark right edge fills the
// lowest bin there, so at a white point of 0.3 a grey pixel at the left turns white only with the wrap.
TEST_F(ArtisticBorderThresholdSolarize, PanoramaWrapsColumnsOnly)
{
    const int w = 40, h = 9;
    Image src = Uniform(w, h, {20000, 20000, 20000});
    for (int y = 0; y < h; ++y)
        for (int x = w - 12; x < w; ++x) SetPixel(src, w, x, y, {0, 0, 0});
    auto p = thresholdRecord(0.05f, 0.3f);   // r = 12, s = 2, R = 12
    MP_UI_SetPanoramaMode(0);
    const Image flat = RunChecked(MP_MT_calcPixelBlackWhite, *p, src, w, h);
    MP_UI_SetPanoramaMode(1);
    const Image wrapped = RunChecked(MP_MT_calcPixelBlackWhite, *p, src, w, h);
    // Without the wrap the window at column 0 holds only grey, whose bin is 20000 x 16382 >> 22 =
    // 78, so t = 79 / 256 lies above grey and it goes black; with the dark columns making up more
    // than 0.3 of the window the count passes L in bin 0, t = 1 / 256, and grey turns white.
    EXPECT_EQ(PixelAt(flat, w, 0, 4), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(wrapped, w, 0, 4), (Rgb{65535, 65535, 65535}));
    EXPECT_EQ(wrapped, thresholdOracle(src, w, h, *p, 12, 2, 0.3f, true));
    EXPECT_EQ(flat, thresholdOracle(src, w, h, *p, 12, 2, 0.3f, false));
}

TEST_F(ArtisticBorderThresholdSolarize, MaskCurveMixesTheSourceBack)
{
    const int w = 15, h = 11;
    const Image src = Noise(w, h, 21u);
    // A flat mask curve of 0 takes none of the threshold, so every sample is the source through
    // the float round trip.
    const Image none = RunChecked(MP_MT_calcPixelBlackWhite, *thresholdRecord(0.1f, 0.5f, 0.0f), src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(none[i], storeOf(src[i])) << i;
    const Image full = RunChecked(MP_MT_calcPixelBlackWhite, *thresholdRecord(0.1f, 0.5f, 1.0f), src, w, h);
    const Image half = RunChecked(MP_MT_calcPixelBlackWhite, *thresholdRecord(0.1f, 0.5f, 0.5f), src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(half[i], 0.5 * full[i] + 0.5 * src[i], 1.5) << i;
}

TEST_F(ArtisticBorderThresholdSolarize, ThresholdWithoutItsPlaneWritesNothing)
{
    const Image src = Noise(12, 8, 2u);
    Image out(src.size(), 0x4321);
    Image in = src;
    auto p = thresholdRecord(0.2f, 0.5f);
    // Clearing the buffer makes the run allocate its scratch block, and the first allocation is
    // then made to fail, so the plane never exists and the destination must keep its 0x4321 fill.
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 0);
    EXPECT_EQ(MP_MT_calcPixelBlackWhite(12, 8, in.data(), out.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(out, Image(src.size(), 0x4321));
}

// ---- Solarize --------------------------------------------------------------------------------------------

TEST_F(ArtisticBorderThresholdSolarize, SolarizeFoldsTheBrightness)
{
    struct Case {
        Rgb in;
        float strength;
        Rgb out;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1.0f, {0, 0, 0}},
        {{32768, 32768, 32768}, 0.0f, {32735, 32735, 32735}},
        {{32768, 32768, 32768}, 1.0f, {65505, 65505, 65505}},
        {{65535, 65535, 65535}, 0.2f, {65, 65, 65}},
        {{40000, 20000, 10000}, 0.5f, {49427, 24713, 12356}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.in[0]) + " at " + std::to_string(k.strength));
        auto p = opkit::Record(1);
        p->p[0][0] = k.strength;
        const Image out = RunChecked(MP_MT_calcPixelColorSolarize, *p, Uniform(5, 3, k.in), 5, 3);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(PixelAt(out, 5, 4, 2)[ch], k.out[ch], 1) << ch;
    }
    // v landing exactly on 2 folds to 0, and a fold result of 0 or below returns the pixel unchanged.
    EXPECT_EQ(MP_SolarizeFold(2.0f), 0.0f);
    // Above 2 the fold subtracts 2 repeatedly: 4 lands on 0, and 5.999 keeps 1.999 after two
    // subtractions, while 1.999 passes through unchanged.
    EXPECT_EQ(MP_SolarizeFold(4.0f), 0.0f);
    EXPECT_EQ(MP_SolarizeFold(5.999f), 5.999f - 2.0f - 2.0f);
    EXPECT_EQ(MP_SolarizeFold(1.999f), 1.999f);
}

TEST_F(ArtisticBorderThresholdSolarize, SolarizeFullWorkerWithOneSet)
{
    const int w = 32, h = 20;   // a set's weight reaches 1 exactly only where a pixel sits on its plateau
    const Image src = Noise(w, h, 31u);
    auto p = opkit::Record(1);
    p->p[0][0] = 0.7f;
    const Image plain = RunOutOfPlace(MP_MT_calcPixelColorSolarize, *p, src, w, h);
    const float set[8] = {1.0f, 0.35f, 0.35f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    // The same set layout as in the border test, here in row 2 just after the strength row.
    std::memcpy(p->p[2], set, sizeof set);
    const Image full = RunChecked(MP_MT_calcPixelColorSolarize, *p, src, w, h);
    // Recomputes the weights from the same record so each pixel's weight g can be read back.
    ASSERT_EQ(MP_calcGeometrySets(w, h, 2, p.get()), MP_SUCCESS);   // the weights the runs used
    int inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float g = MP_calcGeometryMethodOpacity(x, y, w, h, 2, p.get());
            inside += g >= 1.0f;
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + ch;
                if (g >= 1.0f) {
                    EXPECT_NEAR(full[i], plain[i], 1);
                }
                if (g <= 0.0f) {
                    EXPECT_EQ(full[i], storeOf(src[i]));
                }
            }
        }
    // Makes sure the plateau holds pixels, so the weight-1 branch was really compared.
    EXPECT_GT(inside, 0);
}

}   // namespace
