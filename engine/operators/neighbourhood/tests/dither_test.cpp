/*
 * Tests two operators that both take their image from dst and ignore src: an error-diffusion
 * dither, and an artefact removal that smooths flat areas and can also dither its result. runOnDst
 * hands the image over in dst with a separate zero-filled src, and checks afterwards that src is
 * still zero. runChecked repeats each run at 1 and 7 threads and once in place, and demands
 * identical output. The cases cover exact values on small images, the set of output levels,
 * opacity and mask blending, progress reports, allocation failures and bad arguments.
 */
#include "dither.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

// One row: slot 0 of row 0 is the dither intensity.
std::unique_ptr<MP_Params> ditherRecord(float intensity = 0.5f)
{
    auto p = opkit::Record(1);
    p->p[0][0] = intensity;
    return p;
}

// Three rows in slot 0: correction, spread ("Streuung") and dither. A dither of 0 keeps the result
// at full precision.
std::unique_ptr<MP_Params> artefactRecord(float correction = 0.3f, float spread = 0.3f, float dither = 0.0f)
{
    auto p = opkit::Record(3);
    p->p[0][0] = correction;
    p->p[1][0] = spread;
    p->p[2][0] = dither;
    return p;
}

// Both operators take the image from dst: the run hands it there, with src a different buffer of zeros
// unless `inPlace`.
Image runOnDst(MP_DriverFn driver, const MP_Params& params, const Image& img, int width, int height, int threads,
               bool inPlace = false)
{
    MP_FrameSetThreadCount(threads);
    auto p = std::make_unique<MP_Params>(params);
    Image dst = img;
    Image zeros(img.size(), 0);
    // With a zero-filled src, an operator that read src instead of dst would produce a different
    // image. In place, src and dst are the same buffer.
    EXPECT_EQ(driver(width, height, inPlace ? dst.data() : zeros.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
    // The thread count is a frame-wide setting, so it goes back to 0 before the checks.
    MP_FrameSetThreadCount(0);
    if (!inPlace) {
        EXPECT_EQ(zeros, Image(img.size(), 0)) << "src was written";
    }
    return dst;
}

// 1 thread and 7, src apart and in place: all the same.
Image runChecked(MP_DriverFn driver, const MP_Params& params, const Image& img, int width, int height)
{
    const Image one = runOnDst(driver, params, img, width, height, 1);
    EXPECT_EQ(runOnDst(driver, params, img, width, height, 7), one) << "1 and 7 threads differ";
    // The in-place run must give the same result, which it can only do if nothing is read from
    // src.
    EXPECT_EQ(runOnDst(driver, params, img, width, height, 7, true), one) << "src is read";
    return one;
}

class Dither : public ::testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard guard;
};

// ---- DitherFS -------------------------------------------------------------------------------------------------

TEST_F(Dither, NoIntensityIsTwoTruncatingRoundTrips)
{
    const unsigned short in[] = {0, 1, 2, 256, 32767, 32768, 65535};
    // At intensity 0 most values lose one unit (1 to 0, 2 to 1, 256 to 255, 32768 to 32767), while
    // 0 and 65535 stay.
    const unsigned short out[] = {0, 0, 1, 255, 32767, 32767, 65535};
    Image img;
    for (unsigned short v : in) img.insert(img.end(), {v, v, v});
    const Image res = runChecked(MP_MT_calcPixelDitherFS, *ditherRecord(0.0f), img, 7, 1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(opkit::PixelAt(res, 7, i, 0), (Rgb{out[i], out[i], out[i]})) << in[i];
}

TEST_F(Dither, WorkedSixByTwo)
{
    const Image res = runChecked(MP_MT_calcPixelDitherFS, *ditherRecord(), opkit::Uniform(6, 2, {32768, 32768, 32768}), 6, 2);
    // A uniform 32768 dithers into alternating 32180 / 33026 in row 0. Row 1 comes out all 33026.
    const unsigned short row0[6] = {32180, 33026, 32180, 33026, 32180, 33026};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(opkit::PixelAt(res, 6, x, 0), (Rgb{row0[x], row0[x], row0[x]})) << x;
        EXPECT_EQ(opkit::PixelAt(res, 6, x, 1), (Rgb{33026, 33026, 33026})) << x;
    }
}

TEST_F(Dither, OutputsAreTheLevelsAndZeroStaysZero)
{
    const int w = 67, h = 45;
    Image src = opkit::Noise(w, h, 17);
    for (std::size_t i = 1; i < src.size(); i += 3) src[i] = 0;   // green 0 everywhere
    const Image res = runChecked(MP_MT_calcPixelDitherFS, *ditherRecord(), src, w, h);
    // Evaluates to about 77.4. The levels n/L for n = 0..77 then cover [0, 1), and every dithered
    // sample must be one of them after MP_FloatToUShort.
    const float L = float((1.0 - std::pow(0.5, 0.001)) * 65503.0 + 32.0);
    std::set<unsigned short> levels;
    for (int n = 0; n <= 77; ++n) levels.insert(MP_FloatToUShort(float(float(n) * float(1.0f / L))));
    for (std::size_t i = 0; i < res.size(); ++i) {
        // Slot 1 is green, set to 0 above, so a zero channel must stay exactly zero despite its
        // neighbours' error.
        if (i % 3 == 1)
            EXPECT_EQ(res[i], 0) << "a channel that is 0 receives no error";
        else
            EXPECT_TRUE(levels.count(res[i])) << i << ": " << res[i];
    }
    // The diffused error keeps the mean: within a level step of the input's.
    double inMean = 0.0, outMean = 0.0;
    for (std::size_t i = 0; i < res.size(); i += 3) inMean += src[i], outMean += res[i];
    // The tolerance is one level step, 65535 / L, about 847.
    EXPECT_NEAR(outMean / (w * h), inMean / (w * h), 65535.0 / L);
}

TEST_F(Dither, OpacityMixesWithTheInput)
{
    const int w = 31, h = 23;
    const Image src = opkit::Noise(w, h, 3);
    auto p = ditherRecord(0.7f);
    const Image plain = runChecked(MP_MT_calcPixelDitherFS, *p, src, w, h);
    // Slot 1 of row 1 sets the blend to 40 %, so the output mixes the dither with the input.
    p->p[1][1] = 40.0f;
    const Image mixed = runChecked(MP_MT_calcPixelDitherFS, *p, src, w, h);
    EXPECT_NE(mixed, plain);
    // At 0 % opacity only the input remains, through the round trip.
    p->p[1][1] = 0.0f;
    Image expected = src;
    // At 0 % opacity the expected image is the input passed through storeOf, sample by sample.
    for (unsigned short& v : expected) v = opkit::storeOf(v);
    EXPECT_EQ(runChecked(MP_MT_calcPixelDitherFS, *p, src, w, h), expected);
}

TEST_F(Dither, PixelsOutsideTheMaskPassThrough)
{
    // A hard near-rectangle over the left third: where its weight is 0 the input passes through the round
    // trip and takes no error from its left neighbours; where it is 1 every sample is a level. (Its edge
    // weighs a little below 1 in places: those pixels mix the level with the input.)
    const int w = 60, h = 16;
    const Image src = opkit::Noise(w, h, 14);
    auto p = ditherRecord();
    const float set[8] = {1.0f, 1.0f / 6.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f / 6.0f, 0.5f};
    // The eight values go into row 2, the geometry row that MP_calcGeometrySets and
    // MP_calcGeometryMethodOpacity read with index 2.
    std::copy(set, set + 8, p->p[2]);
    const Image res = runChecked(MP_MT_calcPixelDitherFS, *p, src, w, h);
    // The weights are computed on a copy, so the record used for the run stays as it was passed.
    MP_Params weights = *p;
    ASSERT_EQ(MP_calcGeometrySets(w, h, 2, &weights), MP_SUCCESS);
    const float L = float((1.0 - std::pow(0.5, 0.001)) * 65503.0 + 32.0);
    std::set<unsigned short> levels;
    for (int n = 0; n <= 77; ++n) levels.insert(MP_FloatToUShort(float(float(n) * float(1.0f / L))));
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float a = MP_calcGeometryMethodOpacity(x, y, w, h, 2, &weights);
            const Rgb in = opkit::PixelAt(src, w, x, y), out = opkit::PixelAt(res, w, x, y);
            // Only a weight of exactly 1 or of 0 and below is checked; edge pixels in between mix
            // the level with the input and are skipped.
            if (a == 1.0f) {
                ++inside;
                for (unsigned short v : out) EXPECT_TRUE(levels.count(v)) << x << ", " << y;
            } else if (a <= 0.0f) {
                ++outside;
                EXPECT_EQ(out, (Rgb{opkit::storeOf(in[0]), opkit::storeOf(in[1]), opkit::storeOf(in[2])}))
                    << x << ", " << y;
            }
        }
    }
    // Lower bounds on both regions, so the test cannot pass by finding almost no pixels of either
    // kind.
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 500);
}

TEST_F(Dither, ProgressFromSeventyPercentEvery1024Rows)
{
    const int w = 2, h = 2049;
    // Step 6, offset 0.2, scale 0.5. The dither reports from 70 % of its share upward, e.g. row
    // 1024 gives 0.2 + 0.5 × (1024/2049 × 0.3 + 0.7), about 0.625.
    MP_DriverProgressContext = {6, 0.2f, 0.5f};
    HDRProgressTestSink sink;
    runOnDst(MP_MT_calcPixelDitherFS, *ditherRecord(), opkit::Noise(w, h, 9), w, h, 1);
    const QList<HDRProgressTestSink::Record> records = sink.records();
    ASSERT_EQ(records.size(), 3);
    // With 2049 rows at one thread, reports come at rows 0, 1024 and 2048.
    const int rows[3] = {0, 1024, 2048};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].message.step, 6);
        EXPECT_FLOAT_EQ(records[i].message.progress, 0.2f + 0.5f * (float(rows[i]) / float(h) * 0.3f + 0.7f));
    }
}

TEST_F(Dither, DitherScratchMissing)
{
    const Image src = opkit::Noise(9, 7, 1);
    Image img = src;
    Image zeros(src.size(), 0);
    auto p = ditherRecord();
    MP_ClearBuffer();
    // No allocation is allowed to succeed, so the scratch buffer fails before dst is touched.
    MP_TestFailAllocations(1, 0);
    EXPECT_EQ(MP_MT_calcPixelDitherFS(9, 7, zeros.data(), img.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(img, src);
}

// ---- RemoveArtifacts ------------------------------------------------------------------------------------------

TEST_F(Dither, FlatImagesKeepTheirValue)
{
    struct Case {
        unsigned short in, out;
    };
    // A flat image comes out one unit lower (1000 to 999, 32768 to 32767, 65535 to 65534), within
    // a tolerance of 1.
    for (const Case c : {Case{1000, 999}, Case{32768, 32767}, Case{65535, 65534}}) {
        SCOPED_TRACE(c.in);
        const Image res = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(),
                                     opkit::Uniform(64, 64, {c.in, c.in, c.in}), 64, 64);
        for (unsigned short v : res) ASSERT_NEAR(v, c.out, 1);
    }
}

TEST_F(Dither, TwoFlatHalvesMeetInTheMiddle)
{
    const int w = 32, h = 16;
    Image src = opkit::Uniform(w, h, {10000, 10000, 10000});
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int k = 0; k < 3; ++k) src[3 * std::size_t(y * w + x) + std::size_t(k)] = 50000;
    const Image res = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(), src, w, h);
    for (int y = 0; y < h; ++y) {
        // Columns 0..8 and 23..31 lie far enough from the seam at 16 to stay flat, at the values
        // one unit lower than the input.
        for (int x = 0; x <= 8; ++x) EXPECT_NEAR(opkit::PixelAt(res, w, x, y)[0], 9998, 1) << x << ", " << y;
        for (int x = 23; x < w; ++x) EXPECT_NEAR(opkit::PixelAt(res, w, x, y)[0], 49998, 1) << x << ", " << y;
        // The two columns at the seam must end strictly between the flat values, so the halves are
        // blended there.
        for (int x : {15, 16}) {
            const int v = opkit::PixelAt(res, w, x, y)[0];
            EXPECT_GT(v, 10001) << x;
            EXPECT_LT(v, 49997) << x;
        }
    }
}

TEST_F(Dither, DetailedPixelsKeepTheirValue)
{
    // A checkerboard of black and white with rings 0, 1 and 3 ("Streuung" 0.2): away from the borders 28 of
    // the 59 samples differ from the pixel, so the variance is 28/59 > 0.444 and every pixel keeps itself.
    // (With ring 7 as well, its step of 2 samples only the pixel's own colour and the variance falls to
    // 28/123: such a pixel would be smoothed.)
    const int w = 20, h = 12;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) src[3 * std::size_t(y * w + x) + std::size_t(k)] = (x + y) % 2 ? 65535 : 0;
    // Spread 0.2 leaves every inner checkerboard pixel as it was; 0.3 changes every one of them.
    const Image keep = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(0.3f, 0.2f), src, w, h);
    const Image smooth = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(0.3f, 0.3f), src, w, h);
    // A three-pixel margin keeps the check away from the image border, where fewer samples exist.
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x) {
            EXPECT_EQ(opkit::PixelAt(keep, w, x, y), opkit::PixelAt(src, w, x, y)) << x << ", " << y;
            EXPECT_NE(opkit::PixelAt(smooth, w, x, y), opkit::PixelAt(src, w, x, y)) << x << ", " << y;
        }
}

TEST_F(Dither, SpreadSetsTheRings)
{
    // One bright pixel in grey: with "Streuung" 0 (rings 0 and 1, a 3 x 3 neighbourhood) only its
    // neighbours see it; two columns away the grey is as far from it as the image border.
    const int w = 24, h = 20;
    Image src = opkit::Uniform(w, h, {20000, 20000, 20000});
    for (int k = 0; k < 3; ++k) src[3 * std::size_t(10 * w + 10) + std::size_t(k)] = 60000;
    const Image narrow = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(0.3f, 0.0f), src, w, h);
    // Two columns or rows away the result equals the far grey at (2, 2); the direct neighbour at
    // (11, 10) does not.
    const Rgb far = opkit::PixelAt(narrow, w, 2, 2);
    EXPECT_EQ(opkit::PixelAt(narrow, w, 12, 10), far);
    EXPECT_EQ(opkit::PixelAt(narrow, w, 10, 12), far);
    EXPECT_NE(opkit::PixelAt(narrow, w, 11, 10), far);
    const Image wide = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(0.3f, 1.0f), src, w, h);
    // At spread 1 the pixel two columns away differs from the far grey, so the bright pixel now
    // reaches it.
    EXPECT_NE(opkit::PixelAt(wide, w, 12, 10), opkit::PixelAt(wide, w, 2, 2)) << "wider rings reach it";
}

TEST_F(Dither, DitherLevelsDiffuseAlongTheMap)
{
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 99);
    const Image none = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(0.5f, 0.5f, 0.0f), src, w, h);
    const Image coarse = runChecked(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(0.5f, 0.5f, 1.0f), src, w, h);
    EXPECT_NE(coarse, none);
    // 14 levels: every sample is a level trunc(float(n x float(1/14)) x 65535).
    std::set<unsigned short> levels;
    // With dither 1 there are 15 levels n/14, n = 0..14, converted the same way as in the
    // error-diffusion test.
    for (int n = 0; n <= 14; ++n) levels.insert(MP_FloatToUShort(float(float(n) * float(1.0f / 14.0f))));
    for (unsigned short v : coarse) ASSERT_TRUE(levels.count(v)) << v;
}

TEST_F(Dither, RemoveArtifactsProgress)
{
    const int w = 4, h = 130;   // one thread: two stage-1 passes (65 rows each), then diffusion row 0
    MP_FrameSetThreadCount(1);
    MP_DriverProgressContext = {2, 0.0f, 1.0f};
    HDRProgressTestSink sink;
    runOnDst(MP_MT_calcPixelRemoveArtifacts, *artefactRecord(), opkit::Noise(w, h, 5), w, h, 1);
    const QList<HDRProgressTestSink::Record> records = sink.records();
    ASSERT_EQ(records.size(), 3);
    // The reports fall at 65/130 × 0.7 = 0.35, then 0.7 twice: the end of the first stage and
    // diffusion row 0.
    EXPECT_FLOAT_EQ(records[0].message.progress, 65.0f / 130.0f * 0.7f);
    EXPECT_FLOAT_EQ(records[1].message.progress, 0.7f);
    EXPECT_FLOAT_EQ(records[2].message.progress, 0.7f);
}

TEST_F(Dither, RemoveArtifactsFailuresLeaveDstUntouched)
{
    const int w = 11, h = 9;
    const Image src = opkit::Noise(w, h, 4);
    // The cleaned image, the artefact map, the column table.
    for (int succeedFirst : {0, 1, 2}) {
        SCOPED_TRACE(succeedFirst);
        Image img = src, zeros(src.size(), 0);
        auto p = artefactRecord();
        MP_TestResetAllocationCount();
        MP_TestFailAllocations(1, succeedFirst);
        const int rc = MP_MT_calcPixelRemoveArtifacts(w, h, zeros.data(), img.data(), 6, 6, p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(img, src);
        EXPECT_EQ(MP_TestAllocationCount(), succeedFirst + 1);
    }
}

TEST_F(Dither, BadArgumentsWriteNothing)
{
    // Filled with 0x5A5A, so any write by a rejected call shows in the final comparison.
    Image img(6, 0x5A5A);
    for (const char* key : {"MP_calcPixelRemoveArtifacts", "MP_calcPixelDitherFS"}) {
        SCOPED_TRACE(key);
        const MP_DriverFn driver = MP_GetDriver(key);
        ASSERT_NE(driver, nullptr);
        auto p = opkit::Record(3);
        EXPECT_EQ(driver(1, 1, nullptr, img.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(1, 1, img.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(1, 1, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        // A zero width or height returns MP_SUCCESS without writing anything.
        EXPECT_EQ(driver(0, 1, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(1, 0, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(img, Image(6, 0x5A5A));
    }
}

}   // namespace
