// The luminance map's ramp and bands, the exposure gamma and gain, and the two brightness matchers.

#include "hdr.h"
#include "hdr_test_support.h"
#include "exposure_test_kit.h"

#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_test_kit.h"
#include "statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

class ExposureMatching : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the hook is installed, so the engine is set up before any matcher can report
        // a trial.
        EnsureHdrEngine();
        // The list is static and shared by every test in the process, so each test starts from an
        // empty one.
        trials().clear();
        // The hook gets each trial parameter p that a matcher tries; record appends it, so a test
        // can check the exact search order.
        MP_SetExposureTrialHookForTest(&record);
    }
    // Unhooking keeps later tests in the process from appending to the static list after this
    // fixture has gone.
    void TearDown() override { MP_SetExposureTrialHookForTest(nullptr); }

    // A function-local static lets record stay a plain static function with no captures, which can
    // be passed as a bare function pointer.
    static std::vector<float>& trials()
    {
        static std::vector<float> t;
        return t;
    }
    static void record(float p) { trials().push_back(p); }

    hdrkit::SettingsGuard m_settings;
};

// ---- Luminance map ------------------------------------------------------------------------------------

Image LuminanceMap(const std::vector<const Image*>& images, int w, int h, int first, int end)
{
    std::vector<const unsigned short*> list;
    for (const Image* img : images)
        list.push_back(img ? img->data() : nullptr);
    // The output is pre-filled with 0x5A5A, so any row the calculation does not write can still be
    // recognised afterwards.
    Image out(std::size_t(w) * h * 3, 0x5A5A);
    MP_LuminanceMapRecord rec;
    rec.width = w;
    rec.height = h;
    // rec.images points into list, which must outlive the call to MP_CalcLuminanceMapRows; it
    // does, because the call is made inside this function.
    rec.images = list.data();
    rec.imageCount = int(list.size());
    rec.output = out.data();
    MP_CalcLuminanceMapRows(&rec, first, end);
    return out;
}

// The entry is the channel mean taken over all images, divided by 256. For example, a mean of 1000
// gives 1000 / 256 = 3.9, which becomes entry 3. The two-image case averages 32768 and 0 into
// 16384, which is entry 64.
TEST_F(ExposureMatching, LuminanceMapRampEntries)
{
    const struct {
        const char* what;
        std::vector<Rgb> pixels;   // one per image
        Rgb out;
    } cases[] = {
        {"black: entry 0, magenta", {{0, 0, 0}}, {65535, 0, 65535}},
        {"white: entry 255, just short of red", {{65535, 65535, 65535}}, {65535, 1279, 0}},
        {"mean 32768: entry 128, between cyan and green", {{32768, 32768, 32768}}, {0, 65535, 32767}},
        {"mean 1000: entry 3", {{1000, 900, 1100}}, {61695, 0, 65535}},
        {"two images, means 32768 and 0: entry 64", {{30000, 32768, 35536}, {0, 0, 0}}, {0, 16383, 65535}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Image> imgs;
        for (const Rgb& px : c.pixels)
            imgs.push_back(opkit::Uniform(3, 2, px));
        std::vector<const Image*> list;
        for (const Image& img : imgs)
            list.push_back(&img);
        // The range 0 to 2 covers both rows of each 3 x 2 image, so every pixel must hold the
        // case's colour.
        const Image out = LuminanceMap(list, 3, 2, 0, 2);
        EXPECT_EQ(out, opkit::Uniform(3, 2, c.out));
    }
}

// There are 32 bands over only 7 rows, so most bands are empty. For example, i = 4 gives first =
// 28 / 32 = 0 and end = 35 / 32 = 1, which is row 0 alone.
TEST_F(ExposureMatching, LuminanceMapBandsCoverEveryRowOnce)
{
    const int w = 1000, h = 7;
    const Image img = opkit::Noise(w, h, 3u);
    const Image whole = LuminanceMap({&img}, w, h, 0, h);
    std::vector<int> writes(h, 0);
    for (int i = 0; i < 32; ++i) {
        const int first = i * h / 32, end = (i + 1) * h / 32;
        const Image band = LuminanceMap({&img}, w, h, first, end);
        for (int y = 0; y < h; ++y) {
            const auto row = band.begin() + std::ptrdiff_t(y) * w * 3;
            // A row counts as written when it differs from the 0x5A5A fill.
            const bool written = !std::equal(row, row + w * 3, Image(std::size_t(w) * 3, 0x5A5A).begin());
            EXPECT_EQ(written, y >= first && y < end) << "band " << i << " row " << y;
            if (written) {
                ++writes[std::size_t(y)];
                // A row written by a band must match the same row from the whole-image run.
                EXPECT_TRUE(std::equal(row, row + w * 3, whole.begin() + std::ptrdiff_t(y) * w * 3));
            }
        }
    }
    // Every row must be written by exactly one band, with no gaps and no overlaps.
    EXPECT_EQ(writes, std::vector<int>(h, 1));
}

TEST_F(ExposureMatching, LuminanceMapKeepsToTheImageAndNeedsAnImage)
{
    const int w = 5, h = 7;
    const Image img = opkit::Noise(w, h, 4u);
    const Image whole = LuminanceMap({&img}, w, h, 0, h);
    // Rows past the end and before the start are limited to the image (the output holds only its rows).
    EXPECT_EQ(LuminanceMap({&img}, w, h, -3, 100), whole);

    const Image untouched(std::size_t(w) * h * 3, 0x5A5A);
    // One null image in the list is enough to leave the whole output at its fill, even though the
    // other image is valid.
    EXPECT_EQ(LuminanceMap({nullptr, &img}, w, h, 0, h), untouched);
    EXPECT_EQ(LuminanceMap({}, w, h, 0, h), untouched);
    // A range with first greater than end writes nothing.
    EXPECT_EQ(LuminanceMap({&img}, w, h, 4, 2), untouched);
    // A null record must return without touching anything.
    MP_CalcLuminanceMapRows(nullptr, 0, h);   // no record: nothing to do
}

// ---- Exposure gamma and gain --------------------------------------------------------------------------

std::unique_ptr<MP_Params> Rows(float row0, float row1)
{
    auto p = opkit::Record(2);
    p->p[0][0] = row0;
    p->p[1][0] = row1;
    return p;
}

// Each value becomes one grey pixel, so the image is one row wide by the number of values given.
Image Values(const std::vector<unsigned short>& v)
{
    Image img;
    for (unsigned short x : v)
        img.insert(img.end(), {x, x, x});
    return img;
}

TEST_F(ExposureMatching, GammaTableEntries)
{
    const std::vector<unsigned short> probes{16384, 32768, 49152, 65535};
    const struct {
        const char* what;
        float row0, row1;
        // An expected value of -1 means that probe is not checked for this case.
        std::vector<int> expected;   // for the probes, +-1 (powf may differ in the last place)
    } cases[] = {
        {"gamma 3^1.3 = 4.1711674", 1.0f, 0.0f, {201, 3637, 19740, 65535}},
        {"gamma 1.9426893", 0.75f, 0.25f, {-1, 17048, -1, 65535}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image img = Values(probes), out(img.size(), 0);
        auto p = Rows(c.row0, c.row1);
        ASSERT_EQ(MP_ApplyExposureGamma(4, 1, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        for (std::size_t i = 0; i < probes.size(); ++i)
            if (c.expected[i] >= 0)
                EXPECT_NEAR(out[i * 3], c.expected[i], 1) << probes[i];
        EXPECT_EQ(img, Values(probes));   // the source is only read
    }
}

// Equal rows must give the identity mapping exactly across all 65536 values, with no rounding loss
// even in place.
TEST_F(ExposureMatching, EqualRowsLeaveEveryValueAlone)
{
    std::vector<unsigned short> all(65536);
    for (int i = 0; i < 65536; ++i)
        all[std::size_t(i)] = static_cast<unsigned short>(i);
    const Image src = Values(all);
    Image img = src;
    auto p = Rows(0.3f, 0.3f);
    // The 256 x 256 image holds each 16-bit value once.
    ASSERT_EQ(MP_ApplyExposureGamma(256, 256, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(img, src);
}

TEST_F(ExposureMatching, GammaInPlaceAndRefusedTable)
{
    const Image src = opkit::Noise(9, 7, 8u);
    auto p = Rows(0.75f, 0.25f);
    Image out(src.size(), 0), in = src;
    ASSERT_EQ(MP_ApplyExposureGamma(9, 7, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
    Image inPlace = src;
    ASSERT_EQ(MP_ApplyExposureGamma(9, 7, inPlace.data(), inPlace.data(), 6, 6, p.get()), MP_SUCCESS);
    // Writing in place must give the same result as writing to a separate buffer.
    EXPECT_EQ(inPlace, out);
    EXPECT_NE(out, src);

    Image dst(src.size(), 0x5A5A);
    // This refuses the next allocation. The call must then fail with MP_OUTOFMEMORY and leave the
    // destination untouched.
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_ApplyExposureGamma(9, 7, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    // The refusal is disarmed before the assertions, so allocations made by gtest are not refused.
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(dst, Image(src.size(), 0x5A5A));
    EXPECT_EQ(MP_ApplyExposureGamma(9, 7, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
}

// The results are clipped at 65535 and truncated. For example, 12000 × 6 = 72000 clips to 65535,
// 65535 / 6 = 10922.5 becomes 10922, and 5958 × 11 = 65538 clips while 5957 × 11 = 65527 stays.
TEST_F(ExposureMatching, GainFactorAndClipping)
{
    const struct {
        const char* what;
        float row1;
        std::vector<unsigned short> in, out;
    } cases[] = {
        {"row 0.75: times 6", 0.75f, {10000, 12000, 0}, {60000, 65535, 0}},
        {"row 0.25: divided by 6", 0.25f, {60000, 6, 65535}, {10000, 1, 10922}},
        {"row 0.5: unchanged", 0.5f, {1, 30000, 65535}, {1, 30000, 65535}},
        {"row 1: times 11", 1.0f, {100, 5957, 5958}, {1100, 65527, 65535}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image img = Values(c.in);
        // Only the second row changes between cases; the first row is held at 0 in every case.
        auto p = Rows(0.0f, c.row1);
        ASSERT_EQ(MP_ApplyExposureGain(3, 1, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(img, Values(c.out));
    }
}

TEST_F(ExposureMatching, GainLuminanceIsTheMeanOfTheGainedImage)
{
    const Image src = opkit::Noise(13, 11, 9u);
    for (float row : {0.1f, 0.5f, 0.8f}) {
        SCOPED_TRACE(row);
        auto p = Rows(0.0f, row);
        Image gained = src;
        ASSERT_EQ(MP_ApplyExposureGain(13, 11, gained.data(), gained.data(), 6, 6, p.get()), MP_SUCCESS);
        double sum = 0;
        for (std::size_t i = 0; i < gained.size(); i += 3)
            sum += (0.3333 * gained[i] + 0.3334 * gained[i + 1] + 0.3333 * gained[i + 2]) / 65535.0;
        Image img = src;
        EXPECT_NEAR(MP_CalcExposureGainLuminance(13, 11, img.data(), p.get()), sum / (13 * 11), 1e-6);
        // Computing the luminance must not change the image it reads.
        EXPECT_EQ(img, src);
    }
}

// ---- Matchers -----------------------------------------------------------------------------------------

// A dull preview (values in the lower half) and an image of its own.
struct Exposure {
    // The noise seeds are fixed, so every Exposure made is identical, and a second instance serves
    // as an untouched copy to compare against.
    int w = 96, h = 64, pw = 48, ph = 32;
    Image image, preview;
    Exposure()
    {
        image = opkit::Noise(w, h, 11u);
        preview = opkit::Noise(pw, ph, 12u);
        for (unsigned short& v : image)
            v = static_cast<unsigned short>(v / 3);
        for (unsigned short& v : preview)
            v = static_cast<unsigned short>(v / 3);
    }
    float midtone() const { return MP_GetMidtoneWeightedLuminance(float(pw), float(ph), preview.data()); }
};

TEST_F(ExposureMatching, CurveMatcherMovesTheLuminanceTowardsTheTarget)
{
    for (float delta : {0.2f, -0.1f}) {
        SCOPED_TRACE(delta);
        // The fixture clears the trial list only once per test, so each loop pass clears it again.
        trials().clear();
        Exposure e;
        const Exposure before;
        const float current = e.midtone(), target = current + delta;
        ASSERT_EQ(MP_AlignCompareScaled(e.w, e.h, e.pw, e.ph, current, target, e.image.data(), nullptr, e.preview.data()),
                  MP_SUCCESS);
        // The result must close at least half of the distance between the starting luminance and
        // the target.
        EXPECT_LT(std::fabs(e.midtone() - target), std::fabs(current - target) / 2);
        EXPECT_NE(e.image, before.image);
        // Bisection on the reach r of p = 0.5 +- r / 128: 64 first, then steps of 32, 16, ... 1.
        ASSERT_FALSE(trials().empty());
        ASSERT_LE(trials().size(), 7u);
        const float sign = delta > 0 ? 1.0f : -1.0f;
        // The first trial is the full reach, p = 1 when brightening or p = 0 when darkening.
        EXPECT_EQ(trials()[0], 0.5f + sign * 0.5f);
        for (std::size_t k = 1; k < trials().size(); ++k)
            EXPECT_EQ(std::fabs(trials()[k] - trials()[k - 1]) * 128.0f, float(64 >> k)) << k;
    }
}

// A target within 0.0005 must leave both buffers alone and make neither matcher try any parameter.
TEST_F(ExposureMatching, MatchersLeaveMatchedExposuresAlone)
{
    for (auto matcher : {MP_AlignCompareScaled, MP_AlignCompareScaledTables}) {
        for (float off : {0.0005f, -0.0005f}) {
            trials().clear();
            Exposure e;
            const Exposure before;
            const float current = e.midtone();
            EXPECT_EQ(matcher(e.w, e.h, e.pw, e.ph, current, current + off, e.image.data(), nullptr, e.preview.data()),
                      MP_SUCCESS);
            EXPECT_EQ(e.image, before.image);
            EXPECT_EQ(e.preview, before.preview);
            EXPECT_TRUE(trials().empty());
        }
    }
}

TEST_F(ExposureMatching, MatchersRefusedBuffersTouchNothing)
{
    const struct {
        const char* what;
        // succeedFirst is the number of allocations allowed to succeed before one is refused.
        int succeedFirst;
        decltype(&MP_AlignCompareScaled) matcher;
    } cases[] = {
        {"curve: downscale refused", 0, MP_AlignCompareScaled},
        {"curve: trial buffer refused", 1, MP_AlignCompareScaled},
        {"gain: downscale refused", 0, MP_AlignCompareScaledTables},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exposure e;
        const Exposure before;
        const float current = e.midtone();
        MP_TestFailAllocations(1, c.succeedFirst);
        const int rc = c.matcher(e.w, e.h, e.pw, e.ph, current, current + 0.2f, e.image.data(), nullptr, e.preview.data());
        // The refusal is disarmed before the assertions, so no later allocation is refused.
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(e.image, before.image);
        EXPECT_EQ(e.preview, before.preview);
    }
}

TEST_F(ExposureMatching, CurveMatcherRefusedAtTheLastTableTouchesNothing)
{
    // The image's table is the last allocation: the preview, already re-exposed by then, is put back.
    Exposure counted;
    // current is measured before the first run changes the preview, so it also matches e's fresh
    // preview.
    const float current = counted.midtone();
    MP_TestResetAllocationCount();
    ASSERT_EQ(MP_AlignCompareScaled(counted.w, counted.h, counted.pw, counted.ph, current, current + 0.2f,
                                    counted.image.data(), nullptr, counted.preview.data()),
              MP_SUCCESS);
    const long allocations = MP_TestAllocationCount();
    // At least three allocations are needed for the last one to differ from the ones refused in
    // the earlier test.
    ASSERT_GE(allocations, 3);

    Exposure e;
    const Exposure before;
    // Letting allocations - 1 succeed refuses exactly the last allocation of the run.
    MP_TestFailAllocations(1, int(allocations - 1));
    const int rc = MP_AlignCompareScaled(e.w, e.h, e.pw, e.ph, current, current + 0.2f, e.image.data(), nullptr,
                                         e.preview.data());
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(rc, MP_OUTOFMEMORY);
    EXPECT_EQ(e.image, before.image);
    EXPECT_EQ(e.preview, before.preview);
}

// A preview of a few pixels is interpolated, not averaged, into its quarter-size copy (at least 2 x 2): each
// allocation of a matcher's run refused in turn, the scaler's among them, fails with image and preview as they
// were.
TEST_F(ExposureMatching, MatchersOnATinyPreviewFailOnEveryRefusedAllocation)
{
    const int w = 12, h = 9, pw = 3, ph = 3;   // a copy of 2 x 2: step 1.5
    Image image = opkit::Noise(w, h, 21u), preview = opkit::Noise(pw, ph, 22u);
    for (Image* img : {&image, &preview})
        for (unsigned short& v : *img)
            v = static_cast<unsigned short>(v / 3);
    const float current = MP_GetMidtoneWeightedLuminance(float(pw), float(ph), preview.data());
    for (auto matcher : {MP_AlignCompareScaled, MP_AlignCompareScaledTables}) {
        SCOPED_TRACE(matcher == MP_AlignCompareScaled ? "curve" : "gain");
        Image i = image, p = preview;
        MP_TestResetAllocationCount();
        ASSERT_EQ(matcher(w, h, pw, ph, current, current + 0.2f, i.data(), nullptr, p.data()), MP_SUCCESS);
        // The unrefused run must change the image, so the later checks that nothing changed carry
        // weight.
        ASSERT_NE(i, image);
        const long allocations = MP_TestAllocationCount();
        EXPECT_GE(allocations, 2);
        // For each k, the first k allocations succeed and allocation k is refused. This covers
        // every allocation counted in the successful run.
        for (long k = 0; k < allocations; ++k) {
            SCOPED_TRACE(::testing::Message() << "allocation " << k << " refused");
            // The buffers are restored before each pass, because a successful earlier pass would
            // otherwise leave them changed.
            i = image;
            p = preview;
            MP_TestFailAllocations(1, int(k));
            const int rc = matcher(w, h, pw, ph, current, current + 0.2f, i.data(), nullptr, p.data());
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(rc, MP_OUTOFMEMORY);
            EXPECT_EQ(i, image);
            EXPECT_EQ(p, preview);
        }
    }
}

TEST_F(ExposureMatching, GainMatcherSearchesCoarseToFine)
{
    // A uniform preview downscales to itself, so the target can be the gain luminance at p = 0.99 exactly:
    // the coarse best is k = 10000, then 9900 wins among 9100 .. 10000.
    const int w = 20, h = 12, pw = 40, ph = 24;
    Image image = opkit::Uniform(w, h, {3000, 3000, 3000});
    Image preview = opkit::Uniform(pw, ph, {3000, 3000, 3000});
    auto at99 = Rows(0.0f, 0.99f);
    const float target = MP_CalcExposureGainLuminance(pw, ph, preview.data(), at99.get());
    // current is the gain luminance at p = 0.5, which the gain test shows leaves values unchanged.
    const float current = MP_CalcExposureGainLuminance(pw, ph, preview.data(), Rows(0.0f, 0.5f).get());
    ASSERT_EQ(MP_AlignCompareScaledTables(w, h, pw, ph, current, target, image.data(), nullptr, preview.data()), MP_SUCCESS);

    // The search makes 11 coarse trials from 0 to 1 in steps of 0.1. Each later stage divides the
    // step by 10 and spans nine steps either side of the previous best, clipped at 10000. For
    // example, best 10000 gives 9100 to 10000, and best 9900 then gives 9810 to 9990 and finally
    // 9891 to 9909.
    std::vector<float> expected;
    for (int k = 0; k <= 10000; k += 1000) expected.push_back(float(k) / 10000.0f);
    for (int k = 9100; k <= 10000; k += 100) expected.push_back(float(k) / 10000.0f);
    for (int k = 9810; k <= 9990; k += 10) expected.push_back(float(k) / 10000.0f);
    for (int k = 9891; k <= 9909; k += 1) expected.push_back(float(k) / 10000.0f);
    EXPECT_EQ(trials(), expected);
    // p = 0.99: f = 10.8 on image and preview.
    EXPECT_EQ(image, opkit::Uniform(w, h, {32400, 32400, 32400}));
    EXPECT_EQ(preview, opkit::Uniform(pw, ph, {32400, 32400, 32400}));
}

}   // namespace
