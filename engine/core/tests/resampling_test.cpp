/*
 * Checks the engine's RGB48 scalers, its one-channel bilinear scaler and its mirrors against
 * worked numbers and plain per-sample references. Each RGB48 case runs once per entry of a shared
 * table, so the single- and multi-threaded scalers are held to the same bytes. The scaler
 * arguments are target width, height and stride, source width and height, the source rectangle x0,
 * y0, x1, y1, then the source and target buffers. The tests infer the method from the geometry: a
 * rectangle the size of the target copies, a step below 2 on either axis interpolates, and
 * anything else averages areas.
 */
#include "resampling.h"

#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Samples = std::vector<unsigned short>;

// A fixed seed makes the mt19937 stream, and so every image and every failure, reproducible; the
// values cover the whole 16-bit range.
Samples randomSamples(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sample(0, 65535);
    Samples s(count);
    for (auto& v : s) v = static_cast<unsigned short>(sample(random));
    return s;
}

// Plain bilinear reference: one target sample from the scalers' definition, evaluated directly. A position
// left of or above the image reads the edge: it counts as 0.
unsigned short referenceBilinear(const Samples& src, int channels, int ch, float sw, float sh, float x0, float y0,
                                 float xs, float ys, int i, int j)
{
    const int SW = static_cast<int>(sw), SH = static_cast<int>(sh);
    // Clamping to 0 before truncating matters. Without it, -0.5 would truncate to column 0 with a
    // fraction of -0.5, giving fx = -8192 and a value extrapolated past the edge.
    const float p = std::max(x0 + static_cast<float>(j) * xs, 0.0f);
    const int n = static_cast<int>(p);
    // The right neighbour is capped at the last column, so a position on the last column blends
    // that column with itself.
    const int left = std::min(std::max(n, 0), SW - 1);
    const int right = std::min(left + 1, SW - 1);
    const int fx = static_cast<int>((p - static_cast<float>(n)) * 16384.0f);
    const float q = std::max(y0 + static_cast<float>(i) * ys, 0.0f);
    const int m = static_cast<int>(q);
    const int top = std::min(std::max(m, 0), SH - 1);
    const int bottom = std::min(top + 1, SH - 1);
    const int fy = static_cast<int>((q - static_cast<float>(m)) * 16384.0f);
    auto at = [&](int row, int col) { return static_cast<int>(src[(std::size_t(row) * SW + col) * channels + ch]); };
    // Columns are blended vertically first and then horizontally, with a truncating shift by 14
    // after each pass. Changing the order or the rounding changes the last bit of some samples.
    const int rv = (fy * at(bottom, right) + (16384 - fy) * at(top, right)) >> 14;
    const int lv = (fy * at(bottom, left) + (16384 - fy) * at(top, left)) >> 14;
    return static_cast<unsigned short>((rv * fx + lv * (16384 - fx)) >> 14);
}

using Scaler = int (*)(float, float, float, float, float, float, float, float, float, const unsigned short*,
                       unsigned short*);

// Carries the scaler's name for SCOPED_TRACE, so a failure says which implementation produced it.
struct NamedScaler {
    const char* name;
    Scaler scale;
};
// Every test that loops over this table holds both RGB48 scalers to the same expected bytes.
const NamedScaler kRgbScalers[] = {{"MP_ScaleRGB48", MP_ScaleRGB48}, {"MP_MT_ScaleRGB48", MP_MT_ScaleRGB48}};

class Resampling : public ::testing::Test {
protected:
    // Runs before each test, so no test depends on another having started the engine.
    void SetUp() override { EnsureEngineInitialised(); }
};

TEST_F(Resampling, RectangleOfTargetSizeIsCopiedIntoAStridedTarget)
{
    // The source sits inside a larger block of guard samples: a copy that read outside the image would
    // bring guard values into the target.
    const int sw = 13, sh = 9;
    // Guard samples surround the image, so any read outside it would show up as this value.
    constexpr unsigned short kGuard = 0xF00D;
    constexpr std::size_t kGuardSamples = 64 * 3;
    Samples block(kGuardSamples + std::size_t(sw) * sh * 3 + kGuardSamples, kGuard);
    const Samples image = randomSamples(std::size_t(sw) * sh * 3, 1);
    std::copy(image.begin(), image.end(), block.begin() + kGuardSamples);
    const unsigned short* src = block.data() + kGuardSamples;
    struct Case {
        const char* what;
        int tw, th, ts, x0, y0;
    };
    const Case cases[] = {
        {"inside", 6, 5, 8, 3, 2},
        {"whole image", 13, 9, 13, 0, 0},
        {"past the right and bottom edges", 4, 4, 5, 11, 7},
        {"before the left and top edges", 4, 3, 4, -1, -2},
        {"wider and taller than the image", 17, 12, 17, -2, -1},
        {"entirely outside", 3, 2, 3, 40, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const NamedScaler& s : kRgbScalers) {
            SCOPED_TRACE(s.name);
            // The stride ts is at least tw; columns from tw to ts are padding and must keep
            // 0xABCD.
            Samples dst(std::size_t(c.ts) * c.th * 3, 0xABCD);
            // x1 - x0 = tw and y1 - y0 = th give a step of 1, the copy method.
            s.scale(c.tw, c.th, c.ts, sw, sh, c.x0, c.y0, c.x0 + c.tw, c.y0 + c.th, src, dst.data());
            for (int y = 0; y < c.th; ++y)
                for (int x = 0; x < c.ts; ++x)
                    for (int ch = 0; ch < 3; ++ch) {
                        // Positions outside the source read the nearest edge pixel. For "entirely
                        // outside", x0 = 40 reads column 12 and y0 = -30 reads row 0 for every
                        // target pixel.
                        const int row = std::clamp(c.y0 + y, 0, sh - 1), column = std::clamp(c.x0 + x, 0, sw - 1);
                        const unsigned short expected = x < c.tw ? image[(std::size_t(row) * sw + column) * 3 + ch]
                                                                 : 0xABCD;   // padding untouched
                        ASSERT_EQ(dst[(std::size_t(y) * c.ts + x) * 3 + ch], expected) << "x " << x << " y " << y;
                    }
        }
    }
}

TEST_F(Resampling, AreaAverageWorkedExamples)
{
    // 4 x 4, red = 100 x + 1000 y, halved: windows are clamped at the top-left edge.
    Samples ramp(4 * 4 * 3, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ramp[(y * 4 + x) * 3] = static_cast<unsigned short>(100 * x + 1000 * y);
    const Samples white(100 * 100 * 3, 65535);
    for (const NamedScaler& s : kRgbScalers) {
        SCOPED_TRACE(s.name);
        Samples half(2 * 2 * 3, 7);
        // Halving gives a step of 2. Target column 0 averages only source column 0, because its
        // window is cut at the left edge: 0. Column 1 averages columns 1 and 2: (100 + 200) / 2 =
        // 150. Rows follow the same pattern, giving 1500 and 1650.
        s.scale(2, 2, 2, 4, 4, 0, 0, 4, 4, ramp.data(), half.data());
        EXPECT_EQ(half[0], 0);
        EXPECT_EQ(half[3], 150);
        EXPECT_EQ(half[6], 1500);
        EXPECT_EQ(half[9], 1650);

        // 1/25, 1/50 and 1/100 round down in single precision: 65535 comes back one lower.
        Samples tenth(10 * 10 * 3, 7);
        s.scale(10, 10, 10, 100, 100, 0, 0, 100, 100, white.data(), tenth.data());
        EXPECT_TRUE(std::all_of(tenth.begin(), tenth.end(), [](unsigned short v) { return v == 65534; }));
        // Windows of 4, 8 and 16 pixels have exact reciprocals.
        Samples quarter(25 * 25 * 3, 7);
        s.scale(25, 25, 25, 100, 100, 0, 0, 100, 100, white.data(), quarter.data());
        EXPECT_TRUE(std::all_of(quarter.begin(), quarter.end(), [](unsigned short v) { return v == 65535; }));
    }
}

TEST_F(Resampling, AreaWindowEmptyAfterClampingGivesZero)
{
    // A constant source means a non-empty window yields 40000, while an empty window yields 0.
    const Samples src(8 * 8 * 3, 40000);
    for (const NamedScaler& s : kRgbScalers) {
        SCOPED_TRACE(s.name);
        // xs = (6 - -10) / 4 = 4 and ys = 8 / 2 = 4, so both steps are at least 2 and the area
        // method applies.
        Samples dst(4 * 2 * 3, 7);
        // Steps 4 and 4, the rectangle starts 10 columns left of the source.
        s.scale(4, 2, 4, 8, 8, -10, 0, 6, 8, src.data(), dst.data());
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(dst[(y * 4 + 0) * 3], 0);   // columns -12..-8: nothing left
            EXPECT_EQ(dst[(y * 4 + 3) * 3 + 1], 40000);   // columns 0..4 inside
        }
    }
}

TEST_F(Resampling, StepJustBelowTwoInterpolates)
{
    // 199 columns into 100 (step 1.99) and 20 rows into 10 (step 2): bilinear, where the area average
    // would have an empty window (trunc(1.99 / 2) = 0) and write 0.
    const int sw = 199, sh = 20;
    Samples src(std::size_t(sw) * sh * 3);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            for (int ch = 0; ch < 3; ++ch) src[(std::size_t(y) * sw + x) * 3 + ch] = static_cast<unsigned short>(100 * x);
    for (const NamedScaler& s : kRgbScalers) {
        SCOPED_TRACE(s.name);
        Samples dst(100 * 10 * 3, 7);
        s.scale(100, 10, 100, sw, sh, 0, 0, sw, sh, src.data(), dst.data());
        // Column 1: p = 1.99, fx = trunc(0.99 * 16384) = 16220 between 100 and 200:
        // (200 * 16220 + 100 * 164) >> 14 = 198.
        EXPECT_EQ(dst[1 * 3], 198);
        // Row 5, blue: every row and channel holds 100 x, so this matches column 1 of row 0. A row
        // step of exactly 2 does not override the bilinear choice made by the column step.
        EXPECT_EQ(dst[(5 * 100 + 1) * 3 + 2], 198);
    }
}

TEST_F(Resampling, EnlargingRepeatsTheLastColumn)
{
    const Samples src = {1000, 1000, 1000, 3000, 3000, 3000};
    for (const NamedScaler& s : kRgbScalers) {
        SCOPED_TRACE(s.name);
        Samples dst(4 * 3, 7);
        // The step is 0.5, giving positions 0, 0.5, 1 and 1.5. Column 1 has fx = 8192: (3000 *
        // 8192 + 1000 * 8192) >> 14 = 2000. Columns 2 and 3 have both neighbours capped to column
        // 1, giving 3000.
        s.scale(4, 1, 4, 2, 1, 0, 0, 2, 1, src.data(), dst.data());
        const unsigned short expected[] = {1000, 2000, 3000, 3000};
        for (int j = 0; j < 4; ++j) EXPECT_EQ(dst[j * 3 + 1], expected[j]) << "column " << j;
    }
}

TEST_F(Resampling, ConstantImageStaysConstantUnderBilinear)
{
    const int sw = 13, sh = 9;
    Samples src(std::size_t(sw) * sh * 3);
    for (std::size_t k = 0; k < src.size(); k += 3) {
        src[k] = 1234;
        src[k + 1] = 40000;
        src[k + 2] = 65535;
    }
    // All four sizes keep at least one step below 2, so all use the bilinear path; for example, 31
    // x 2 has steps of about 0.42 and 4.5. Because the weights sum to 16384, a constant c comes
    // back as c exactly, and any lost bit would show.
    struct Size { float tw, th; };
    for (const Size size : {Size{20, 7}, Size{17, 13}, Size{8, 5}, Size{31, 2}}) {
        for (const NamedScaler& s : kRgbScalers) {
            SCOPED_TRACE(s.name);
            SCOPED_TRACE(::testing::Message() << size.tw << " x " << size.th);
            Samples dst(std::size_t(size.tw) * size.th * 3, 7);
            s.scale(size.tw, size.th, size.tw, sw, sh, 0, 0, sw, sh, src.data(), dst.data());
            for (std::size_t k = 0; k < dst.size(); k += 3) {
                ASSERT_EQ(dst[k], 1234);
                ASSERT_EQ(dst[k + 1], 40000);
                ASSERT_EQ(dst[k + 2], 65535);
            }
        }
    }
}

TEST_F(Resampling, NullPointersEmptyTargetsAndEmptySourcesWriteNothing)
{
    const Samples src = randomSamples(13 * 9 * 3, 2);
    // A target without pixels has nothing to write (success); a missing buffer or a source without pixels
    // leaves a target that has pixels unwritten, and the result says so.
    struct Case { const char* what; bool nullSource, nullTarget; float tw, th, sw, sh; int result; };
    const Case cases[] = {{"null source", true, false, 5, 4, 13, 9, MP_ZEROPOINTER},
                          {"null target", false, true, 5, 4, 13, 9, MP_ZEROPOINTER},
                          {"zero width", false, false, 0, 4, 13, 9, MP_SUCCESS},
                          {"zero height", false, false, 5, 0, 13, 9, MP_SUCCESS},
                          {"width below one pixel", false, false, 0.75f, 4, 13, 9, MP_SUCCESS},
                          {"negative width", false, false, -3, 4, 13, 9, MP_SUCCESS},
                          {"source without columns", false, false, 5, 4, 0, 9, -99},
                          {"source below one row", false, false, 5, 4, 13, 0.5f, -99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The grey scaler writes one sample per pixel, so the three-channel buffer is more than
        // large enough for it too.
        for (const NamedScaler& s : {NamedScaler{"MP_ScaleRGB48", MP_ScaleRGB48},
                                     NamedScaler{"MP_MT_ScaleRGB48", MP_MT_ScaleRGB48},
                                     NamedScaler{"MP_MT_ScaleGrey16Bilinear", MP_MT_ScaleGrey16Bilinear}}) {
            SCOPED_TRACE(s.name);
            // Rectangles of each method: copy, bilinear, area average.
            for (const float scale : {1.0f, 0.7f, 3.0f}) {
                Samples dst(10 * 10 * 3, 0x5555);
                EXPECT_EQ(s.scale(c.tw, c.th, 10, c.sw, c.sh, 0, 0, c.tw * scale, c.th * scale,
                                  c.nullSource ? nullptr : src.data(), c.nullTarget ? nullptr : dst.data()),
                          c.result);
                // Whatever the result, success included, no sample of the target may change from
                // 0x5555.
                EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 0x5555; }));
            }
        }
    }
}

// A rectangle that starts left of and above the image reads the edge pixel there, never a value extrapolated
// past it: (-1, -1) to (1, 2) on a 2 x 3 source, at target sizes whose positions fall on, between and left of
// the source's pixels.
TEST_F(Resampling, PositionsLeftOfAndAboveTheImageReadTheEdge)
{
    const Samples src = {43106, 43793, 57965, 1000,  65535, 300,     // row 0
                         65535, 0,     12345, 20000, 30000, 40000,   // row 1
                         7,     50000, 65000, 65535, 65535, 0};      // row 2
    struct Size { float tw, th; };
    for (const Size size : {Size{4, 6}, Size{3, 4}, Size{8, 9}, Size{2, 5}}) {
        SCOPED_TRACE(::testing::Message() << size.tw << " x " << size.th);
        // For 4 x 6, the steps are 0.5 and 0.5, so target pixel (1, 1) sits at (-0.5, -0.5). Both
        // coordinates clamp to 0 with a fraction of 0, so the pixel must equal source pixel 0.
        const float xs = 2.0f / size.tw, ys = 3.0f / size.th;
        for (const NamedScaler& s : kRgbScalers) {
            SCOPED_TRACE(s.name);
            Samples dst(std::size_t(size.tw * size.th) * 3, 7);
            ASSERT_EQ(s.scale(size.tw, size.th, size.tw, 2, 3, -1, -1, 1, 2, src.data(), dst.data()), MP_SUCCESS);
            for (int i = 0; i < int(size.th); ++i)
                for (int j = 0; j < int(size.tw); ++j) {
                    const unsigned short* px = &dst[(std::size_t(i) * int(size.tw) + j) * 3];
                    // When both positions are at or before 0, both axes clamp to column 0 and row
                    // 0 with zero weights, so the pixel is exactly the first source pixel.
                    const bool corner = -1.0f + float(j) * xs <= 0.0f && -1.0f + float(i) * ys <= 0.0f;
                    for (int ch = 0; ch < 3; ++ch) {
                        if (corner) ASSERT_EQ(px[ch], src[ch]) << "row " << i << " column " << j;
                        ASSERT_EQ(px[ch], referenceBilinear(src, 3, ch, 2, 3, -1, -1, xs, ys, i, j))
                            << "row " << i << " column " << j << " channel " << ch;
                    }
                }
            // The worked pixel: half a pixel left of and above the image.
            if (size.tw == 4 && size.th == 6) {
                const unsigned short* px = &dst[(1 * 4 + 1) * 3];
                EXPECT_EQ(px[0], 43106);
                EXPECT_EQ(px[1], 43793);
                EXPECT_EQ(px[2], 57965);
            }
        }
    }
}

// The bilinear method's table is its one allocation, made before any row is written: refused, the scaler
// answers MP_OUTOFMEMORY with the target as it was; copy and area average allocate nothing.
TEST_F(Resampling, RefusedTableLeavesTheTargetUntouched)
{
    const int sw = 13, sh = 9;
    const Samples src = randomSamples(std::size_t(sw) * sh * 3, 8);
    struct Case { const char* what; Scaler scale; float tw, th; bool allocates; };
    const Case cases[] = {
        {"MP_ScaleRGB48, bilinear", MP_ScaleRGB48, 29, 19, true},
        {"MP_MT_ScaleRGB48, bilinear", MP_MT_ScaleRGB48, 29, 19, true},
        {"MP_MT_ScaleGrey16Bilinear", MP_MT_ScaleGrey16Bilinear, 29, 19, true},
        {"MP_MT_ScaleGrey16Bilinear, reducing", MP_MT_ScaleGrey16Bilinear, 3, 2, true},
        {"MP_ScaleRGB48, copy", MP_ScaleRGB48, 13, 9, false},
        {"MP_MT_ScaleRGB48, area", MP_MT_ScaleRGB48, 5, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t samples = std::size_t(c.tw) * std::size_t(c.th) * 3;
        Samples expected(samples, 0x3C3C);
        // A first run with counting not yet reset records the bytes that a successful call must
        // produce.
        ASSERT_EQ(c.scale(c.tw, c.th, c.tw, sw, sh, 0, 0, sw, sh, src.data(), expected.data()), MP_SUCCESS);
        MP_TestResetAllocationCount();
        Samples again(samples, 0x3C3C);
        ASSERT_EQ(c.scale(c.tw, c.th, c.tw, sw, sh, 0, 0, sw, sh, src.data(), again.data()), MP_SUCCESS);
        const long allocations = MP_TestAllocationCount();
        // The bilinear scalers allocate exactly once; this holds even for the grey scaler while
        // reducing at step 13 / 3. The copy and area cases allocate nothing, so the refusal loop
        // below does not run for them.
        EXPECT_EQ(allocations, c.allocates ? 1 : 0);
        for (long k = 0; k < allocations; ++k) {
            SCOPED_TRACE(::testing::Message() << "allocation " << k << " refused");
            Samples target(samples, 0x3C3C);
            // Refuses the counted allocation k. The following call must then report MP_OUTOFMEMORY
            // and leave every sample at 0x3C3C; the hook is disarmed again before the checks.
            MP_TestFailAllocations(1, int(k));
            const int result = c.scale(c.tw, c.th, c.tw, sw, sh, 0, 0, sw, sh, src.data(), target.data());
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(result, MP_OUTOFMEMORY);
            EXPECT_EQ(target, Samples(samples, 0x3C3C));
        }
        // The counted run must equal the first run, so allocation counting does not change the
        // output.
        EXPECT_EQ(again, expected);
    }
}

// Geometries that exercise every method, uneven band splits and rectangles leaving the source.
struct Geometry {
    const char* what;
    float tw, th, ts, x0, y0, x1, y1;
};
const Geometry kGeometries[] = {
    {"copy", 7, 5, 9, 2, 3, 9, 8},
    {"bilinear enlarge", 29, 19, 31, 0, 0, 13, 9},
    {"bilinear reduce", 9, 7, 9, 0, 0, 13, 9},
    {"bilinear, rectangle partly outside", 11, 8, 12, -2.5f, -1.25f, 15, 10},
    {"area", 5, 3, 6, 0, 0, 13, 9},
    {"area, offset rectangle", 3, 2, 3, 1.5f, 0.5f, 13, 8},
    {"area, rectangle partly outside", 4, 3, 4, -4, -3, 15, 11},
};

TEST_F(Resampling, MultiThreadedScalerGivesTheSameBytes)
{
    const int sw = 13, sh = 9;
    const Samples src = randomSamples(std::size_t(sw) * sh * 3, 3);
    for (const Geometry& g : kGeometries) {
        SCOPED_TRACE(g.what);
        Samples single(std::size_t(g.ts) * g.th * 3, 0x1111), multi(single);
        // 0 is the success result expected from both calls; only then are the two targets
        // compared.
        ASSERT_EQ(MP_ScaleRGB48(g.tw, g.th, g.ts, sw, sh, g.x0, g.y0, g.x1, g.y1, src.data(), single.data()), 0);
        ASSERT_EQ(MP_MT_ScaleRGB48(g.tw, g.th, g.ts, sw, sh, g.x0, g.y0, g.x1, g.y1, src.data(), multi.data()), 0);
        EXPECT_EQ(single, multi);
    }
}

TEST_F(Resampling, BilinearMatchesThePlainReference)
{
    const int sw = 13, sh = 9;
    const Samples src = randomSamples(std::size_t(sw) * sh * 3, 4);
    for (const Geometry& g : kGeometries) {
        const float xs = (g.x1 - g.x0) / g.tw, ys = (g.y1 - g.y0) / g.th;
        // Skips geometries that are not bilinear: those where both steps are 2 or more (area
        // average) and those where the rectangle equals the target size (copy).
        if (!(xs < 2.0f || ys < 2.0f) || (g.tw == g.x1 - g.x0 && g.th == g.y1 - g.y0)) continue;
        SCOPED_TRACE(g.what);
        Samples dst(std::size_t(g.ts) * g.th * 3, 0x1111);
        ASSERT_EQ(MP_MT_ScaleRGB48(g.tw, g.th, g.ts, sw, sh, g.x0, g.y0, g.x1, g.y1, src.data(), dst.data()), 0);
        for (int i = 0; i < int(g.th); ++i)
            for (int j = 0; j < int(g.tw); ++j)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(dst[(std::size_t(i) * int(g.ts) + j) * 3 + ch],
                              referenceBilinear(src, 3, ch, sw, sh, g.x0, g.y0, xs, ys, i, j))
                        << "row " << i << " column " << j << " channel " << ch;
    }
}

TEST_F(Resampling, AreaAverageMatchesThePlainReference)
{
    const int sw = 13, sh = 9;
    const Samples src = randomSamples(std::size_t(sw) * sh * 3, 5);
    const Geometry g = {"area", 5, 3, 6, 1.5f, 0.5f, 13, 8};
    const float xs = (g.x1 - g.x0) / g.tw, ys = (g.y1 - g.y0) / g.th;   // 2.3, 2.5
    Samples dst(std::size_t(g.ts) * g.th * 3, 0x1111);
    ASSERT_EQ(MP_MT_ScaleRGB48(g.tw, g.th, g.ts, sw, sh, g.x0, g.y0, g.x1, g.y1, src.data(), dst.data()), 0);
    // These constants fit this one geometry only. X0 and Y0 equal the truncated origin (1.5 → 1,
    // 0.5 → 0), and each window reaches one sample before and after its centre.
    const int hx = 1, hy = 1, X0 = 1, Y0 = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            // For example, j = 2 gives dx = trunc(2 * 2.3) = 4, so the window covers columns 4 and
            // 5. i = 2 gives dy = 5, so it covers rows 4 and 5. That is four samples, with inv =
            // 0.25.
            const int dy = static_cast<int>(static_cast<float>(i) * ys), dx = static_cast<int>(static_cast<float>(j) * xs);
            const int r0 = std::max(0, Y0 + dy - hy), r1 = std::min(sh, Y0 + dy + hy);
            const int c0 = std::max(0, X0 + dx - hx), c1 = std::min(sw, X0 + dx + hx);
            for (int ch = 0; ch < 3; ++ch) {
                std::uint64_t sum = 0;
                for (int y = r0; y < r1; ++y)
                    for (int x = c0; x < c1; ++x) sum += src[(std::size_t(y) * sw + x) * 3 + ch];
                const float inv = 1.0f / static_cast<float>((r1 - r0) * (c1 - c0));
                // The sum is multiplied by a float reciprocal and truncated. This is why a white
                // window of 25 samples comes back as 65534 in the worked examples.
                const auto expected = static_cast<unsigned short>(static_cast<double>(sum) * static_cast<double>(inv));
                EXPECT_EQ(dst[(std::size_t(i) * 6 + j) * 3 + ch], expected) << "row " << i << " column " << j;
            }
        }
    // The padding column of the strided target is left alone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dst[(std::size_t(i) * 6 + 5) * 3], 0x1111);
}

TEST_F(Resampling, Grey16BilinearInterpolatesLikeTheRgbPath)
{
    const int sw = 13, sh = 9;
    Samples grey(std::size_t(sw) * sh), rgb(std::size_t(sw) * sh * 3, 0);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // The largest value, at x = 12 and y = 8, is 48000 + 12000 + 1632 = 61632, so the ramp
            // never wraps past 65535.
            const auto v = static_cast<unsigned short>(4000 * x + 1500 * y + 17 * x * y);   // a ramp
            grey[std::size_t(y) * sw + x] = v;
            rgb[(std::size_t(y) * sw + x) * 3] = v;
        }
    for (const Geometry& g : kGeometries) {
        SCOPED_TRACE(g.what);
        Samples out(std::size_t(g.ts) * g.th, 0x2222);
        ASSERT_EQ(MP_MT_ScaleGrey16Bilinear(g.tw, g.th, g.ts, sw, sh, g.x0, g.y0, g.x1, g.y1, grey.data(), out.data()),
                  0);
        const float xs = (g.x1 - g.x0) / g.tw, ys = (g.y1 - g.y0) / g.th;
        // This is the same method rule as in the plain-reference test. Only where the RGB48 scaler
        // interpolates must its red channel equal the grey output.
        const bool rgbIsBilinear = (xs < 2.0f || ys < 2.0f) && !(g.tw == g.x1 - g.x0 && g.th == g.y1 - g.y0);
        Samples rgbOut(std::size_t(g.ts) * g.th * 3, 0x2222);
        ASSERT_EQ(MP_MT_ScaleRGB48(g.tw, g.th, g.ts, sw, sh, g.x0, g.y0, g.x1, g.y1, rgb.data(), rgbOut.data()), 0);
        for (int i = 0; i < int(g.th); ++i)
            for (int j = 0; j < int(g.tw); ++j) {
                const unsigned short v = out[std::size_t(i) * int(g.ts) + j];
                // The one-channel scaler interpolates at every geometry, also where the RGB48 one copies
                // or averages.
                ASSERT_EQ(v, referenceBilinear(grey, 1, 0, sw, sh, g.x0, g.y0, xs, ys, i, j)) << i << "," << j;
                if (rgbIsBilinear) {
                    ASSERT_EQ(v, rgbOut[(std::size_t(i) * int(g.ts) + j) * 3]) << i << "," << j;
                }
            }
        // Padding columns of the strided one-channel target must stay at 0x2222.
        for (int i = 0; i < int(g.th); ++i)
            for (int j = int(g.tw); j < int(g.ts); ++j) EXPECT_EQ(out[std::size_t(i) * int(g.ts) + j], 0x2222);
    }
}

TEST_F(Resampling, MirrorsSwapPixelsAndTwiceRestore)
{
    struct Size { int w, h; };
    // The sizes cover odd and even widths and heights, including a middle column or row that maps
    // to itself. On an axis one pixel long, mirroring must leave the image unchanged.
    for (const Size size : {Size{13, 9}, Size{12, 8}, Size{1, 7}, Size{7, 1}, Size{2, 17}}) {
        SCOPED_TRACE(::testing::Message() << size.w << " x " << size.h);
        const Samples src = randomSamples(std::size_t(size.w) * size.h * 3, 6);
        auto at = [&](const Samples& img, int x, int y, int ch) { return img[(std::size_t(y) * size.w + x) * 3 + ch]; };

        Samples h = src;
        // Each mirror works in place on its own copy, so the horizontal and vertical results are
        // checked independently against the untouched source.
        MP_MT_MirrorHorizontal(h.data(), size.w, size.h);
        Samples v = src;
        MP_MT_MirrorVertical(v.data(), size.w, size.h);
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    ASSERT_EQ(at(h, x, y, ch), at(src, size.w - 1 - x, y, ch));
                    ASSERT_EQ(at(v, x, y, ch), at(src, x, size.h - 1 - y, ch));
                }
        MP_MT_MirrorHorizontal(h.data(), size.w, size.h);
        MP_MT_MirrorVertical(v.data(), size.w, size.h);
        EXPECT_EQ(h, src);
        EXPECT_EQ(v, src);
    }
}

TEST_F(Resampling, MirrorsLeaveTheImageAloneWhileAborting)
{
    const Samples src = randomSamples(13 * 9 * 3, 7);
    // The previous abort flag is saved and restored, so the tests that follow run without the flag
    // set.
    const int previous = MP_UI_GetAbort();
    MP_UI_SetAbort(1);
    Samples h = src, v = src;
    // With abort set, neither mirror may swap even part of the image; the buffers must stay
    // byte-identical to the source.
    MP_MT_MirrorHorizontal(h.data(), 13, 9);
    MP_MT_MirrorVertical(v.data(), 13, 9);
    MP_UI_SetAbort(previous);
    EXPECT_EQ(h, src);
    EXPECT_EQ(v, src);
}

}  // namespace
