// Class bitmaps: the percentile cuts of the builders, their subsampling, the task groups, the blur and its
// two paths, the equality measures, the orientation check and the three-class bitmaps.

#include "hdr.h"
#include "hdr_test_support.h"
#include "exposure_test_kit.h"

#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using hdrkit::Bitmap;
using opkit::Image;

// Fixture for every test here: SetUp prepares the HDR engine before each test body runs, and the
// settings guard member lives exactly as long as the test does.
class ThresholdBitmaps : public ::testing::Test {
protected:
    void SetUp() override { EnsureHdrEngine(); }
    hdrkit::SettingsGuard m_settings;
};

using Builder = int (*)(int, const unsigned short*, unsigned char*, int, int, float*, float*, float*);

// One builder run: the class bitmap plus the three thresholds it reported. The defaulted equality
// compares all four, so two runs match only if every byte and every threshold agree.
struct Built {
    Bitmap bitmap;
    // -1 is not a threshold a builder produces (they are indices divided by 16383), so a threshold
    // the builder never wrote stays visible.
    float lo = -1, mid = -1, hi = -1;
    bool operator==(const Built&) const = default;
};

// Runs a builder on an interleaved 16-bit RGB image with all three threshold outputs requested and
// expects MP_SUCCESS. A group of -1 is the calling-thread run used throughout this file.
Built Build(Builder builder, int group, const Image& img, int width, int height)
{
    Built b;
    // Prefilled with 0xEE, which no class value reaches, so any pixel the builder skips fails the
    // comparison.
    b.bitmap.assign(std::size_t(width) * height, 0xEE);
    EXPECT_EQ(builder(group, img.data(), b.bitmap.data(), width, height, &b.lo, &b.mid, &b.hi), MP_SUCCESS);
    return b;
}

// The class of pixel i when class k starts at starts[k].
unsigned char ClassOf(int i, const std::vector<int>& starts)
{
    // starts must ascend from starts[0] = 0. The last k whose start is at or below i wins: with
    // {0, 17, 50, 83}, pixel 50 gives 2 and pixel 49 gives 1.
    unsigned char c = 0;
    for (std::size_t k = 1; k < starts.size(); ++k)
        if (i >= starts[k])
            c = static_cast<unsigned char>(k);
    return c;
}

// Each threshold is a pixel's index over 16383: 2783 / 16383 = 0.16987121. The two-class builder
// keeps the 17 % and 50 % cuts for lo and mid but moves hi to the 95 % cut.
TEST_F(ThresholdBitmaps, BuildersCutTheWorkedRampAtTheirPercentiles)
{
    // Pixel i = i x 655; pixels 17, 50, 83, 95 have the indices 2783, 8186, 13589, 15554.
    const Image ramp = hdrkit::GreyRamp(10, 10, 655);
    struct Case {
        const char* what;
        Builder builder;
        std::vector<int> classStarts;
        float lo, mid, hi;
    };
    const Case cases[] = {
        {"four classes", MP_CreateMTB4, {0, 17, 50, 83}, 0.16987121f, 0.49966428f, 0.82945734f},
        {"two classes: only the brightest 5 %", MP_CreateMTB2, {0, 95}, 0.16987121f, 0.49966428f, 15554.0f / 16383.0f},
        {"six classes", MP_CreateMTB6, {0, 17, 33, 50, 66, 83}, 0.16987121f, 0.49966428f, 0.82945734f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table's class boundaries hold only for the 10 x 10 ramp; each case checks every one
        // of the 100 bytes.
        const Built b = Build(c.builder, -1, ramp, 10, 10);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(b.bitmap[std::size_t(i)], ClassOf(i, c.classStarts)) << "pixel " << i;
        EXPECT_FLOAT_EQ(b.lo, c.lo);
        EXPECT_FLOAT_EQ(b.mid, c.mid);
        EXPECT_FLOAT_EQ(b.hi, c.hi);
    }
}

// All 63 pixels of a flat 9 x 7 image share one index, so every cut lands on it. Each pixel is
// then at or above all three thresholds and takes the top class, 3.
TEST_F(ThresholdBitmaps, UniformImageIsAllTopClassWithOneThreshold)
{
    const Image flat = opkit::Uniform(9, 7, {20000, 20000, 20000});
    const Built b = Build(MP_CreateMTB4, -1, flat, 9, 7);
    EXPECT_EQ(b.bitmap, Bitmap(63, 3));
    // The expected threshold is that shared index over 16383, computed in double and narrowed to
    // float like the builder's result.
    const float index = static_cast<float>(hdrkit::DefaultIndex(20000, 20000, 20000) / 16383.0);
    EXPECT_FLOAT_EQ(b.lo, index);
    EXPECT_EQ(b.lo, b.mid);
    EXPECT_EQ(b.mid, b.hi);
}

// MP_align_mtb_size picks the builder behind MP_CreateMTB: 2 and 6 pick their own builders, while
// 0 and 4 both give the four-class one.
TEST_F(ThresholdBitmaps, MtbSizeChoosesTheBuilder)
{
    const Image img = opkit::Noise(31, 23, 5u);
    const struct {
        int size;
        Builder builder;
    } cases[] = {{0, MP_CreateMTB4}, {2, MP_CreateMTB2}, {4, MP_CreateMTB4}, {6, MP_CreateMTB6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Global state, so each case sets it just before MP_CreateMTB reads it.
        MP_align_mtb_size = c.size;
        EXPECT_EQ(Build(MP_CreateMTB, -1, img, 31, 23), Build(c.builder, -1, img, 31, 23));
    }
    // The three builders really differ on this image, so the comparison above can fail.
    EXPECT_NE(Build(MP_CreateMTB2, -1, img, 31, 23).bitmap, Build(MP_CreateMTB4, -1, img, 31, 23).bitmap);
    EXPECT_NE(Build(MP_CreateMTB6, -1, img, 31, 23).bitmap, Build(MP_CreateMTB4, -1, img, 31, 23).bitmap);
}

TEST_F(ThresholdBitmaps, WideImagesAreCountedAtEverySecondColumn)
{
    // 1000 x 300: sx = 2, sy = 1. Even columns a ramp, odd columns white: counting every column would put
    // the 50 % and 83 % cuts into the white.
    const int w = 1000, h = 300;
    Image img(std::size_t(w) * h * 3);
    std::vector<int> counted;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short v = x % 2 ? 65535 : static_cast<unsigned short>(((x / 2) * h + y) * 65535 / 150000);
            opkit::SetPixel(img, w, x, y, {v, v, v});
            if (x % 2 == 0)
                counted.push_back(hdrkit::DefaultIndex(v, v, v));
        }
    std::sort(counted.begin(), counted.end());
    // The first bin whose running sum exceeds t is the index of the (t + 1)-th smallest counted pixel.
    auto cut = [&](int percent) { return counted[std::size_t(double(counted.size()) * percent / 100.0)]; };
    // There are 500 even columns x 300 rows = 150000 counted pixels, so cut(17) reads
    // counted[25500], cut(50) counted[75000] and cut(83) counted[124500].
    const int c17 = cut(17), c50 = cut(50), c83 = cut(83);

    const Built b = Build(MP_CreateMTB4, -1, img, w, h);
    EXPECT_FLOAT_EQ(b.lo, static_cast<float>(c17 / 16383.0));
    EXPECT_FLOAT_EQ(b.mid, static_cast<float>(c50 / 16383.0));
    EXPECT_FLOAT_EQ(b.hi, static_cast<float>(c83 / 16383.0));
    // Every 37th row is checked across all columns, so the white odd columns are classed too:
    // their bytes are expected to use the same cuts, even though they never entered the count.
    for (int y = 0; y < h; y += 37)
        for (int x = 0; x < w; ++x) {
            const opkit::Rgb px = opkit::PixelAt(img, w, x, y);
            const int j = hdrkit::DefaultIndex(px[0], px[1], px[2]);
            // A pixel's class counts the cuts at or below its index: an index between c50 and c83
            // gives 1 + 1 + 0 = 2.
            const int expected = (j >= c17) + (j >= c50) + (j >= c83);
            ASSERT_EQ(b.bitmap[std::size_t(y) * w + x], expected) << x << ", " << y;
        }
}

// Leaving threshold outputs null must change neither the bitmap nor the thresholds that are still
// requested.
TEST_F(ThresholdBitmaps, NullThresholdOutputsAreSkipped)
{
    const Image img = opkit::Noise(17, 11, 9u);
    const Built full = Build(MP_CreateMTB4, -1, img, 17, 11);
    Bitmap only(full.bitmap.size(), 0xEE);
    float hi = -1;
    // The bitmap still holds the full build's bytes from the run above, so this checks that the
    // same bytes are written, not that the buffer starts clean.
    ASSERT_EQ(MP_CreateMTB4(-1, img.data(), only.data(), 17, 11, nullptr, nullptr, &hi), MP_SUCCESS);
    EXPECT_EQ(only, full.bitmap);
    EXPECT_EQ(hi, full.hi);
    ASSERT_EQ(MP_CreateMTB4(-1, img.data(), only.data(), 17, 11, nullptr, nullptr, nullptr), MP_SUCCESS);
    EXPECT_EQ(only, full.bitmap);
}

// With one allocation refused, grouped build 3 is expected to return MP_OUTOFMEMORY before
// touching the bitmap or the requested threshold.
TEST_F(ThresholdBitmaps, RefusedTablesLeaveTheBitmapAlone)
{
    const Image img = opkit::Noise(8, 8, 2u);
    Bitmap bitmap(64, 0xEE);
    float lo = -5;
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_CreateMTB4(3, img.data(), bitmap.data(), 8, 8, &lo, nullptr, nullptr), MP_OUTOFMEMORY);
    // Reset right after the call under test, before any check, so a failed expectation cannot
    // leave allocations being refused.
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(bitmap, Bitmap(64, 0xEE));
    EXPECT_EQ(lo, -5);
}

// Builds, blurs and compares in one group; what every caller of a group does.
struct GroupRun {
    Built built;
    Bitmap blurred;
    // -1 marks a score never written; real scores are fractions from 0 to 1.
    float compared = -1;
};

// Builds the bitmap, blurs a copy in place at radius 2, and then has MP_CreateMTBAndCompare
// rebuild from the same image into dst and score it against the blurred copy. The blur's scratch
// buffer is handed on as the compare's scratch.
GroupRun RunInGroup(int group, const Image& img, int w, int h, Builder builder)
{
    GroupRun r;
    r.built = Build(builder, group, img, w, h);
    // The copy keeps built.bitmap unblurred, so the build and the blur can be checked apart.
    r.blurred = r.built.bitmap;
    Bitmap scratch(r.blurred.size());
    MP_BlurMTB(group, 2, w, h, r.blurred.data(), scratch.data());
    Bitmap dst(r.blurred.size());
    r.compared = MP_CreateMTBAndCompare(group, r.blurred.data(), scratch.data(), dst.data(), img.data(), w, h);
    return r;
}

TEST_F(ThresholdBitmaps, GroupsAndTheCallingThreadGiveTheSameBytes)
{
    const int w = 67, h = 45;   // bands do not divide the rows evenly
    const Image img = opkit::Noise(w, h, 21u);
    const Image other = opkit::Noise(w, h, 22u);
    const struct {
        int size;
        Builder builder;
    } sizes[] = {{2, MP_CreateMTB2}, {4, MP_CreateMTB4}, {6, MP_CreateMTB6}};
    for (const auto& entry : sizes) {
        SCOPED_TRACE(entry.size);
        const Builder builder = entry.builder;
        MP_align_mtb_size = entry.size;   // the size MP_CreateMTBAndCompare builds
        const GroupRun alone = RunInGroup(-1, img, w, h, builder);
        // With MP_align_mtb_size matching the builder, the rebuilt and blurred bitmap equals the
        // blurred copy, so the score is exactly 1.
        EXPECT_EQ(alone.compared, 1.0f);
        const GroupRun grouped = RunInGroup(5, img, w, h, builder);
        EXPECT_EQ(grouped.built, alone.built);
        EXPECT_EQ(grouped.blurred, alone.blurred);

        const GroupRun otherAlone = RunInGroup(-1, other, w, h, builder);
        GroupRun three, seven;
        // Two groups run at once on different images. Each must still produce the same bytes as
        // the single-threaded run of its own image.
        std::thread a([&] { three = RunInGroup(3, img, w, h, builder); });
        std::thread b([&] { seven = RunInGroup(7, other, w, h, builder); });
        a.join();
        b.join();
        EXPECT_EQ(three.built, alone.built);
        EXPECT_EQ(three.blurred, alone.blurred);
        EXPECT_EQ(seven.built, otherAlone.built);
        EXPECT_EQ(seven.blurred, otherAlone.blurred);
    }
}

// Log output is switched on, yet runs on the calling thread must write nothing to stdout.
TEST_F(ThresholdBitmaps, CallingThreadRunsPrintNothing)
{
    const Image img = opkit::Noise(12, 10, 4u);
    Bitmap bitmap(120), scratch(120);
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    MP_CreateMTB4(-1, img.data(), bitmap.data(), 12, 10, nullptr, nullptr, nullptr);
    MP_BlurMTB(-1, 2, 12, 10, bitmap.data(), scratch.data());
    const std::string out = testing::internal::GetCapturedStdout();
    // Switched off again before the check, so a failure here does not leave logging on for later
    // tests.
    MP_UI_SetLogOutput(0);
    EXPECT_EQ(out, "");
}

// ---- Blur ---------------------------------------------------------------------------------------------

Bitmap RandomBitmap(int w, int h, unsigned seed, int classes)
{
    Bitmap b(std::size_t(w) * h);
    uint32_t s = seed;
    for (unsigned char& v : b) {
        // The linear congruential step of Numerical Recipes. The top byte modulo classes gives
        // values in 0..classes-1.
        s = s * 1664525u + 1013904223u;
        v = static_cast<unsigned char>((s >> 24) % unsigned(classes));
    }
    return b;
}

// The blur written the slow way: every window summed afresh, edges repeated.
Bitmap NaiveBlur(const Bitmap& in, int w, int h, int radius)
{
    // A radius is capped at width - 1, so width 7 with radius 9 uses 6.
    const int r = std::min(radius, w - 1);
    // Fixed-point reciprocal of the 2r-sample window. For r = 2 it is 262144, exactly a quarter of
    // 2^20; for r = 3 it truncates 174762.67 to 174762.
    const int64_t f = (int64_t(1) << 20) / (2 * r);
    Bitmap tmp(in.size()), out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int64_t sum = 0;
            // The window runs from x - r + 1 to x + r, one more sample on the right. Indices are
            // clamped, so the edge bytes repeat. Row {0,0,3,3,3,3} at r = 2 gives sums 3, 6, 9,
            // 12, hence 0, 1, 2, 3.
            for (int c = x - r + 1; c <= x + r; ++c)
                sum += in[std::size_t(y) * w + std::clamp(c, 0, w - 1)];
            tmp[std::size_t(y) * w + x] = static_cast<unsigned char>((sum * f) >> 20);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int64_t sum = 0;
            for (int rr = y - r + 1; rr <= y + r; ++rr)
                sum += tmp[std::size_t(std::clamp(rr, 0, h - 1)) * w + x];
            out[std::size_t(y) * w + x] = static_cast<unsigned char>((sum * f) >> 20);
        }
    return out;
}

// Blurs a copy in place and returns it. Scratch starts at 0x77 rather than zeros, so a result that
// depended on a zeroed scratch buffer would differ.
Bitmap Blurred(Bitmap b, int w, int h, int radius, int group = -1)
{
    Bitmap scratch(b.size(), 0x77);
    MP_BlurMTB(group, radius, w, h, b.data(), scratch.data());
    return b;
}

TEST_F(ThresholdBitmaps, BlurOfTheWorkedRow)
{
    // A single row makes the vertical pass repeat one value four times: the sum 4v times 2^18,
    // shifted right by 20, is v again. The worked row therefore comes out as the horizontal pass
    // alone.
    EXPECT_EQ(Blurred({0, 0, 3, 3, 3, 3}, 6, 1, 2), (Bitmap{0, 1, 2, 3, 3, 3}));
}

TEST_F(ThresholdBitmaps, BlurMatchesTheSlowWindowSums)
{
    struct Case {
        int w, h, radius, classes;
    };
    const Case cases[] = {
        {13, 9, 2, 4},   // fast path
        {13, 9, 1, 6},
        {13, 9, 3, 6},   // the truncated factor 2^20 / 6
        {4, 4, 2, 4},    // generic path at radius 2
        {5, 3, 2, 6},
        {7, 5, 9, 4},    // radius beyond the width: width - 1 = 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " r " + std::to_string(c.radius));
        const Bitmap in = RandomBitmap(c.w, c.h, unsigned(c.w * 31 + c.radius), c.classes);
        // The seed depends on width and radius, so the cases do not all blur the same pattern.
        EXPECT_EQ(Blurred(in, c.w, c.h, c.radius), NaiveBlur(in, c.w, c.h, c.radius));
    }
    // 2^20 / 6 is truncated, so each pass lands just below the mean: a uniform 5 comes out as 3.
    EXPECT_EQ(Blurred(Bitmap(35, 5), 7, 5, 3), Bitmap(35, 3));
    // A radius at or above the width is width - 1.
    const Bitmap in = RandomBitmap(7, 5, 3u, 4);
    // 9 and 6 agree because of the cap; 5 differing shows the cap is not simply any smaller
    // radius.
    EXPECT_EQ(Blurred(in, 7, 5, 9), Blurred(in, 7, 5, 6));
    EXPECT_NE(Blurred(in, 7, 5, 9), Blurred(in, 7, 5, 5));
}

// The radius-2 entry point and the generic blur at radius 2 must agree byte for byte on a bitmap
// large enough for the fast path.
TEST_F(ThresholdBitmaps, FastAndGenericPathsGiveTheSameBytes)
{
    const int w = 41, h = 29;
    const Bitmap in = RandomBitmap(w, h, 8u, 6);
    Bitmap fast = in, generic = in, scratch(in.size());
    MP_BlurMTB4(-1, w, h, fast.data(), scratch.data());
    MP_BlurMTBGeneric(2, w, h, generic.data(), scratch.data());
    EXPECT_EQ(fast, generic);

    // A 4 x 4 bitmap takes the generic path; inside a larger bitmap padded with its edge bytes the same
    // content takes the fast path and must come out the same.
    const Bitmap small = RandomBitmap(4, 4, 12u, 4);
    // A 2-pixel border copies the nearest edge byte. At r = 2, an inner pixel's window reaches
    // columns x - 1 to x + 2, at most two beyond the 4 x 4 content on each side. Those reads see
    // exactly what index clamping gives the small bitmap.
    Bitmap padded(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            padded[std::size_t(y) * 8 + x] = small[std::size_t(std::clamp(y - 2, 0, 3)) * 4 + std::clamp(x - 2, 0, 3)];
    const Bitmap smallBlur = Blurred(small, 4, 4, 2);
    // Group 5 is used here so the grouped fast path is what gets compared.
    const Bitmap paddedBlur = Blurred(padded, 8, 8, 2, 5);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(smallBlur[std::size_t(y) * 4 + x], paddedBlur[std::size_t(y + 2) * 8 + x + 2]) << x << ", " << y;
}

// A radius of 0 or below, a single column (capped radius 0) and a refused row buffer must each
// leave every byte as it was.
TEST_F(ThresholdBitmaps, BlurLeavesTheBitmapWhenItCannotRun)
{
    const Bitmap in = RandomBitmap(9, 6, 4u, 4);
    EXPECT_EQ(Blurred(in, 9, 6, 0), in);
    EXPECT_EQ(Blurred(in, 9, 6, -3), in);
    EXPECT_EQ(Blurred(in, 1, 54, 2), in);   // one column: no neighbour within reach
    MP_TestFailAllocations(1);              // the generic path's row buffer
    EXPECT_EQ(Blurred(in, 9, 6, 3), in);
}

// ---- Comparisons --------------------------------------------------------------------------------------

TEST_F(ThresholdBitmaps, EqualityMeasures)
{
    // A bitmap compared with itself scores exactly 1 under both measures.
    const Bitmap a = RandomBitmap(8, 8, 6u, 4);
    EXPECT_EQ(MP_CompareMTB(a.data(), a.data(), 8, 8), 1.0f);
    EXPECT_EQ(MP_CompareMTBSampled(a.data(), a.data(), 8, 8), 1.0f);

    // Differences only where x or y is odd: invisible to the sampled measure.
    Bitmap odd = a;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x % 2 || y % 2) && (x + y) % 3 == 0)
                odd[std::size_t(y) * 8 + x] ^= 1;
    EXPECT_EQ(MP_CompareMTBSampled(a.data(), odd.data(), 8, 8), 1.0f);
    // The same edits do lower the full measure, so the sampled result above is not a measure that
    // ignores all differences.
    EXPECT_LT(MP_CompareMTB(a.data(), odd.data(), 8, 8), 1.0f);

    // 16 of 64 differ, one of them the sampled position (4, 4): 0.75 both ways.
    Bitmap some = a;
    for (int i = 0; i < 16; ++i)
        some[std::size_t(i < 15 ? 1 + i * 4 % 63 : 36)] ^= 1;
    // This count guards the index arithmetic: an index hit twice would be flipped back and leave
    // fewer than 16 differences.
    ASSERT_EQ(std::size_t(std::count_if(some.begin(), some.end(), [&, i = 0](unsigned char v) mutable {
                  return v != a[std::size_t(i++)];
              })),
              16u);
    // 48 equal of 64 is 0.75, exactly representable, so exact equality is used.
    EXPECT_EQ(MP_CompareMTB(a.data(), some.data(), 8, 8), 0.75f);
    EXPECT_EQ(MP_CompareMTBSampled(a.data(), some.data(), 8, 8), 0.75f);

    // A null bitmap on either side scores 0.
    EXPECT_EQ(MP_CompareMTB(nullptr, a.data(), 8, 8), 0.0f);
    EXPECT_EQ(MP_CompareMTBSampled(a.data(), nullptr, 8, 8), 0.0f);
}

// The bitmap written to dst is the one MP_CreateMTB builds, blurred at radius 2, and the score is
// MP_CompareMTB of the reference against it.
TEST_F(ThresholdBitmaps, CreateAndCompareMeasuresTheBlurredNewBitmap)
{
    const int w = 33, h = 21;
    const Image img = opkit::Noise(w, h, 30u);
    // A random, blurred reference keeps the score strictly between 0 and 1, so the score checks
    // cannot pass by accident.
    const Bitmap reference = Blurred(RandomBitmap(w, h, 31u, 4), w, h, 2);
    Bitmap expected(std::size_t(w) * h);
    MP_CreateMTB(-1, img.data(), expected.data(), w, h, nullptr, nullptr, nullptr);
    expected = Blurred(expected, w, h, 2);

    Bitmap dst(expected.size()), scratch(expected.size());
    const float score = MP_CreateMTBAndCompare(-1, reference.data(), scratch.data(), dst.data(), img.data(), w, h);
    EXPECT_EQ(dst, expected);
    EXPECT_EQ(score, MP_CompareMTB(reference.data(), expected.data(), w, h));
    EXPECT_GT(score, 0.0f);
    EXPECT_LT(score, 1.0f);
}

// ---- Orientation check --------------------------------------------------------------------------------

Bitmap Turned(const Bitmap& a, int w, int h)
{
    Bitmap t(a.size());
    // Reversing both axes turns the bitmap by 180 degrees; doing it twice gives the original.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[std::size_t(y) * w + x] = a[std::size_t(h - 1 - y) * w + (w - 1 - x)];
    return t;
}

TEST_F(ThresholdBitmaps, OrientationCheckFindsTheTurn)
{
    const Bitmap a = {0, 0, 1, 1, 2, 3,   //
                      0, 1, 1, 2, 3, 3,   //
                      0, 0, 0, 1, 2, 2,   //
                      0, 0, 0, 0, 0, 1};
    float same = 0, rotated = 0;
    // Outputs are the equal fraction as given and the equal fraction with the second bitmap
    // turned; the shape of a is not symmetric under the turn.
    MP_MT_CompareBitmapSymmetry(a.data(), a.data(), 6, 4, &same, &rotated);
    EXPECT_EQ(same, 1.0f);
    EXPECT_LT(rotated, 1.0f);

    const Bitmap b = Turned(a, 6, 4);
    MP_MT_CompareBitmapSymmetry(a.data(), b.data(), 6, 4, &same, &rotated);
    EXPECT_EQ(rotated, 1.0f);
    EXPECT_LT(same, rotated);   // the stacking turns the frame

    // Exact fractions on a larger bitmap than the thread count, against a plain count.
    const int w = 37, h = 53;
    const Bitmap c = RandomBitmap(w, h, 40u, 2), d = RandomBitmap(w, h, 41u, 2);
    // A 180-degree turn is its own inverse, so counting c against turned d equals counting d
    // against turned c. The argument order therefore does not change the expected fraction.
    const Bitmap dt = Turned(d, w, h);
    int equal = 0, equalTurned = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        equal += c[i] == d[i];
        equalTurned += c[i] == dt[i];
    }
    float onlyRotated = -7;
    // A null output is skipped while the other is still filled.
    MP_MT_CompareBitmapSymmetry(d.data(), c.data(), w, h, nullptr, &onlyRotated);
    EXPECT_EQ(onlyRotated, static_cast<float>(double(equalTurned) / (w * h)));
    MP_MT_CompareBitmapSymmetry(d.data(), c.data(), w, h, &same, nullptr);
    EXPECT_EQ(same, static_cast<float>(double(equal) / (w * h)));
}

// In each failing case both outputs are expected to become -1, the answer for no turn found.
TEST_F(ThresholdBitmaps, OrientationCheckAnswersNoTurnWhenItCannotCount)
{
    const Bitmap a = RandomBitmap(16, 12, 50u, 4);
    const struct {
        const char* what;
        std::function<void()> arrange;
        const unsigned char* first;
        const unsigned char* second;
    } cases[] = {
        {"null first bitmap", [] {}, nullptr, a.data()},
        {"null second bitmap", [] {}, a.data(), nullptr},
        {"counters refused", [] { MP_TestFailAllocations(1); }, a.data(), a.data()},
        {"cancelled: no band starts", [] { MP_UI_SetAbort(1); }, a.data(), a.data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float same = 0.5f, rotated = 0.5f;
        // Arranges the failure just before the call; the resets after it run before the checks, so
        // the next case starts clean.
        c.arrange();
        MP_MT_CompareBitmapSymmetry(c.first, c.second, 16, 12, &same, &rotated);
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(0);
        EXPECT_EQ(same, -1.0f);
        EXPECT_EQ(rotated, -1.0f);
    }
}

// ---- Three-class bitmaps ------------------------------------------------------------------------------

TEST_F(ThresholdBitmaps, GlobalThreeClassBitmapOfTheWorkedRamp)
{
    // Pixel i of the ramp is i x 655, the same fixture as the four-class test.
    const Image ramp = hdrkit::GreyRamp(10, 10, 655);
    Bitmap bitmap(100, 0xEE);
    float t45 = -1, t55 = -1;
    // The middle band between the two cuts is class 2, and the brighter side is class 1, not 2:
    // pixels 0..43 are 0, 44..53 are 2 and 54..99 are 1.
    ASSERT_EQ(MP_CalcMTBThresholds(ramp.data(), bitmap.data(), 10, 10, &t45, &t55), MP_SUCCESS);
    EXPECT_FLOAT_EQ(t45, 0.43966305f);   // 7203 / 16383
    EXPECT_FLOAT_EQ(t55, 0.53958374f);   // 8840 / 16383
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(bitmap[std::size_t(i)], i < 44 ? 0 : i < 54 ? 2 : 1) << "pixel " << i;

    // 300 = 10 x 10 x 3 zero samples. The thresholds come back as 0 and 1, and every pixel lands
    // in the middle class 2.
    const Image zeros(300, 0);
    ASSERT_EQ(MP_CalcMTBThresholds(zeros.data(), bitmap.data(), 10, 10, &t45, &t55), MP_SUCCESS);
    EXPECT_EQ(t45, 0.0f);
    EXPECT_EQ(t55, 1.0f);
    EXPECT_EQ(bitmap, Bitmap(100, 2));
}

// The local method's 8-bit value, written out per method.
int LocalValue(const opkit::Rgb& px, int method)
{
    // Each method maps 16-bit samples to 0..255.
    const unsigned r = px[0], g = px[1], b = px[2];
    switch (method) {
    // r + 2g + b is at most 4 x 65535, so shifting by 10 keeps it within 255.
    case 1: return int((r + 2 * g + b) >> 10);
    case 2: return int(std::max({r, g, b}) >> 8);
    case 3: return int((std::max({r, g, b}) - std::min({r, g, b})) >> 8);
    // The weights sum to 16382, just under 2^14, so shifting by 22 divides the sum by about 256.
    // 65535 x 16382 still fits in 32 bits and gives 255.
    default: return int((r * 5460u + g * 5462u + b * 5460u) >> 22);
    }
}

// Per pixel: the clipped diamond, a 256-bin histogram and its running sum, crossings in integers.
Bitmap BruteForceLocal(const Image& img, int w, int h, int method)
{
    // Diamond radius per method, indexed by method, so only 0..3 are valid here.
    const int radius = std::array<int, 4>{4, 6, 5, 4}[std::size_t(method)];
    Bitmap out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<int, 256> hist{};
            int c = 0;
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx)
                    if (std::abs(xx - x) + std::abs(yy - y) <= radius) {
                        ++hist[std::size_t(LocalValue(opkit::PixelAt(img, w, xx, yy), method))];
                        ++c;
                    }
            // The thresholds are the first bins whose running sum exceeds c x 45 / 100 and c x 55
            // / 100 in integer division. A full radius-4 diamond has 2 x 4 x 5 + 1 = 41 pixels,
            // giving limits 18 and 22: the bins of the 19th and 23rd smallest values.
            int k45 = -1, k55 = -1, sum = 0;
            for (int bin = 0; bin < 256; ++bin) {
                sum += hist[std::size_t(bin)];
                if (k45 < 0 && sum > c * 45 / 100)
                    k45 = bin;
                if (k55 < 0 && sum > c * 55 / 100)
                    k55 = bin;
            }
            const int v = LocalValue(opkit::PixelAt(img, w, x, y), method);
            unsigned char cls = 2;
            // Strictly below k45 is class 0 and strictly above k55 is class 1. Under method 0,
            // values up to 8 cannot be class 0 and values from 248 up cannot be class 1.
            if (v < k45 && (method != 0 || v > 8))
                cls = 0;
            else if (v > k55 && (method != 0 || v < 248))
                cls = 1;
            out[std::size_t(y) * w + x] = cls;
        }
    return out;
}

// Mid-tones with scattered very dark (8-bit values 0..8) and very bright (248..255) pixels, a few of them
// in clusters so that their neighbourhoods are mostly dark or bright too.
Image LocalFixture(int w, int h)
{
    // Halving and adding 16000 keeps every sample in 16000..48767, mid-tones of about 62..190 in 8
    // bits.
    Image img = opkit::Noise(w, h, 77u);
    for (std::size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<unsigned short>(16000 + img[i] / 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // k == 0 or 1 marks scattered pixels. The 5 x 5 corners at top left and bottom right
            // add dark and bright clusters.
            const int k = (x * 7 + y * 13) % 11;
            if (k == 0 || (x < 5 && y < 5)) {
                // ((x + y) % 9) x 256 + 128 has 8-bit value 0..8 under the max method. Under
                // method 0, 2176 x 16382 >> 22 gives 8.
                const unsigned short v = static_cast<unsigned short>(((x + y) % 9) * 256 + 128);
                opkit::SetPixel(img, w, x, y, {v, v, v});
            } else if (k == 1 || (x > w - 6 && y > h - 6)) {
                const unsigned short v = static_cast<unsigned short>((248 + (x + y) % 8) * 256 + 128);
                opkit::SetPixel(img, w, x, y, {v, v, v});
            }
        }
    return img;
}

// For each method 0..3, the engine's bitmap must equal the brute-force count. The reported
// thresholds are the fixed fractions 0.45 and 0.55 rather than per-pixel cuts.
TEST_F(ThresholdBitmaps, LocalThreeClassBitmapsMatchTheNeighbourhoodCount)
{
    const int w = 23, h = 17;
    const Image img = LocalFixture(w, h);
    for (int method = 0; method < 4; ++method) {
        SCOPED_TRACE(method);
        // A global setting read by MP_CalcMTBThresholdsLocal, set before each case.
        MP_UI_SetDeGhostLocalMethod(method);
        const Bitmap expected = BruteForceLocal(img, w, h, method);
        Bitmap bitmap(expected.size(), 0xEE);
        float t45 = -1, t55 = -1;
        ASSERT_EQ(MP_CalcMTBThresholdsLocal(img.data(), bitmap.data(), w, h, &t45, &t55), MP_SUCCESS);
        EXPECT_EQ(bitmap, expected);
        // Only the fixed fractions are reported, whatever the neighbourhoods hold.
        EXPECT_EQ(t45, 0.45f);
        EXPECT_EQ(t55, 0.55f);
        // All three classes occur, so the comparison says something.
        for (unsigned char cls : {0, 1, 2})
            EXPECT_NE(std::count(bitmap.begin(), bitmap.end(), cls), 0) << int(cls);

        Bitmap withoutPlane(expected.size(), 0xEE);
        MP_TestFailAllocations(1);   // the value plane
        ASSERT_EQ(MP_CalcMTBThresholdsLocal(img.data(), withoutPlane.data(), w, h, nullptr, nullptr), MP_SUCCESS);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(withoutPlane, expected);
    }
}

// Under method 0, no pixel of 8-bit value 8 or less may be class 0, and none of 248 or more may be
// class 1. Requiring more than 20 of each makes the checks cover real pixels.
TEST_F(ThresholdBitmaps, LocalMethodZeroKeepsTheExtremesExcluded)
{
    const int w = 23, h = 17;
    const Image img = LocalFixture(w, h);
    MP_UI_SetDeGhostLocalMethod(0);
    Bitmap bitmap(std::size_t(w) * h);
    ASSERT_EQ(MP_CalcMTBThresholdsLocal(img.data(), bitmap.data(), w, h, nullptr, nullptr), MP_SUCCESS);
    // Counts of checked dark and bright pixels, so an empty check cannot pass.
    int dark = 0, bright = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = LocalValue(opkit::PixelAt(img, w, x, y), 0);
            const unsigned char cls = bitmap[std::size_t(y) * w + x];
            if (v <= 8) {
                ++dark;
                EXPECT_NE(cls, 0) << x << ", " << y;
            }
            if (v >= 248) {
                ++bright;
                EXPECT_NE(cls, 1) << x << ", " << y;
            }
        }
    EXPECT_GT(dark, 20);
    EXPECT_GT(bright, 20);
    // The same pixels do take those classes under a method without the rule.
    MP_UI_SetDeGhostLocalMethod(2);
    ASSERT_EQ(MP_CalcMTBThresholdsLocal(img.data(), bitmap.data(), w, h, nullptr, nullptr), MP_SUCCESS);
    bool darkClass0 = false;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            darkClass0 = darkClass0 || bitmap[std::size_t(y) * w + x] == 0;
    EXPECT_TRUE(darkClass0);
}

// A method number outside 0..3 gives the same bitmap as method 0.
TEST_F(ThresholdBitmaps, UnknownLocalMethodCountsAsMethodZero)
{
    const int w = 23, h = 17;
    const Image img = LocalFixture(w, h);
    Bitmap zero(std::size_t(w) * h), seven(zero.size());
    MP_UI_SetDeGhostLocalMethod(0);
    MP_CalcMTBThresholdsLocal(img.data(), zero.data(), w, h, nullptr, nullptr);
    MP_UI_SetDeGhostLocalMethod(7);
    MP_CalcMTBThresholdsLocal(img.data(), seven.data(), w, h, nullptr, nullptr);
    EXPECT_EQ(seven, zero);
}

}   // namespace
