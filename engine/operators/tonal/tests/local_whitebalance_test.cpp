/*
 * Checks the local white-balance kernel, mostly through the key-based CPU run entry, on
 * interleaved 16-bit RGB images. The main fixture has a warm-cast left part and a neutral right
 * part. Records are completed the way the run entry completes them. The test fixture saves the
 * unit-kernel multiplier, loopstep multiplier and panorama mode, pins them to known values and
 * restores them afterwards. Tests cover how the radius and sampling step are derived, the global
 * tables the run leaves behind (bilateral, power, kernel), keeping values at zero strength or on
 * uniform grey, moving a cast towards neutral, in-place runs, panorama wrap, failure and cancel
 * paths that must leave the output and globals untouched, progress, bad or NaN arguments,
 * registration and the operator's XML definition.
 */
#include "local_whitebalance.h"

#include "chromatic_aberration.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "progress_test_kit.h"
#include "record_completion.h"
#include "tonal_context.h"
#include "tonal_test_support.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The registry key used for every run, lookup and XML match below.
constexpr const char* kKey = "MP_calcPixelLocalWhitebalance";

using Image = std::vector<unsigned short>;
using Pixel = std::array<unsigned short, 3>;

// Row-major interleaved RGB: pixel (x, y) starts at (y x width + x) x 3; the size_t conversion
// comes first so the product is not computed in int.
Pixel pixelAt(const Image& img, int width, int x, int y)
{
    const std::size_t i = (std::size_t(y) * width + x) * 3;
    return {img[i], img[i + 1], img[i + 2]};
}

void setPixel(Image& img, int width, int x, int y, Pixel value)
{
    const std::size_t i = (std::size_t(y) * width + x) * 3;
    img[i] = value[0];
    img[i + 1] = value[1];
    img[i + 2] = value[2];
}

Image filled(int width, int height, Pixel value)
{
    Image img(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) setPixel(img, width, x, y, value);
    return img;
}

// A textured image whose left `warmColumns` columns carry a warm cast (red x 1.3, blue x 0.7); the rest is
// neutral grey. Values 20000..40000 vary with position so neighbourhoods are not flat.
Image castFixture(int width, int height, int warmColumns)
{
    Image img(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // base stays within 20000..39999, and the 613 and 1777 steps make neighbouring pixels
            // differ; warm red reaches at most 51998, inside 16 bits.
            const int base = 20000 + (x * 613 + y * 1777) % 20000;
            if (x < warmColumns)
                setPixel(img, width, x, y,
                         {static_cast<unsigned short>(base * 13 / 10), static_cast<unsigned short>(base),
                          static_cast<unsigned short>(base * 7 / 10)});
            else
                setPixel(img, width, x, y,
                         {static_cast<unsigned short>(base), static_cast<unsigned short>(base),
                          static_cast<unsigned short>(base)});
        }
    return img;
}

// The record as the chain hands it to the run entry, completed as the run entry does.
MP_Params completedRecord(int width, int height, float radius = 0.5f, float strength = 0.5f)
{
    // Zero-initialised, so any field not set here starts at 0 before completion.
    MP_Params r{};
    r.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&r.lumr, &r.lumg, &r.lumb);
    r.previewscalingfactor = 1.0f;
    r.kernel_exponent = MP_UI_GetKernelExponent();
    // Slot [0][0] is the radius slider and [1][0] the strength; [2][1] = 100 is the opacity that
    // InPlaceEqualsSeparateBuffers later lowers to 60.
    r.p[0][0] = radius;
    r.p[1][0] = strength;
    r.p[2][0] = 0.0f;
    r.p[2][1] = 100.0f;
    // Fills in the derived fields the tests read, such as the loopstep multiplier, the border
    // half-widths and the geometry count.
    MP_completeKernelParams(kKey, width, height, &r, nullptr);
    return r;
}

double redBlueRatio(const Image& img, int width, int x0, int x1, int height)
{
    double red = 0.0, blue = 0.0;
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = pixelAt(img, width, x, y);
            red += p[0];
            blue += p[2];
        }
    // This is a ratio of sums over columns x0..x1-1 and all rows; the warm fixture gives about 1.3
    // / 0.7 = 1.86.
    return red / blue;
}

class LocalWhitebalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTonalEngine();
        // Saves the current settings before pinning them, so TearDown can put back whatever the
        // previous test left.
        m_unit = MP_UI_GetUnitKernelMultiplier();
        m_loopstep = MP_UI_GetLoopstepMultiplier();
        m_pano = MP_UI_GetPanoramaMode();
        MP_UI_SetUnitKernelMultiplier(0.5f);
        MP_UI_SetLoopstepMultiplier(0.65f);
        MP_UI_SetPanoramaMode(0);
    }
    void TearDown() override
    {
        MP_UI_SetUnitKernelMultiplier(m_unit);
        MP_UI_SetLoopstepMultiplier(m_loopstep);
        MP_UI_SetPanoramaMode(m_pano);
        // Also switches allocation failure off, so a test that stops between switching it on and
        // off does not affect later tests.
        MP_TestFailAllocations(0, 0);
    }

    static int run(Image& src, Image& dst, int width, int height, MP_Params& record)
    {
        // Goes through the key-based entry the chain uses, with progress range 0..1, rather than
        // calling the driver directly.
        return MP_UI_CalcKernelCPU(kKey, width, height, src.data(), dst.data(), 6, 6, &record, -1, 0.0f, 1.0f);
    }

private:
    float m_unit = 0.5f, m_loopstep = 0.65f;
    int m_pano = 0;
};

TEST_F(LocalWhitebalance, RadiusAndSamplingStep)
{
    struct Case {
        const char* what;
        float slider, unit;
        int radius, step;
    };
    const Case cases[] = {
        // 0.5 * 500 * 0.5 = 125; S = 1 + 125 / trunc(11.375) = 12; 125 - 125 mod 12 = 120.
        {"defaults", 0.5f, 0.5f, 120, 12},
        {"slider 0", 0.0f, 0.5f, 1, 1},
        // 0.1 * 500 * 0.5 = 25; S = 1 + 25 / 11 = 3; 25 - 1 = 24.
        {"small radius", 0.1f, 0.5f, 24, 3},
        // 5000 capped at 500; S = 1 + 500 / 11 = 46; 500 - 500 mod 46 = 460.
        {"beyond the kernel table", 1.0f, 10.0f, 460, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetUnitKernelMultiplier(c.unit);
        MP_Params record = completedRecord(40, 6, c.slider);
        // The multiplier must be the same in every case, whatever the slider or unit multiplier,
        // so only the radius changes S.
        EXPECT_EQ(record.cpu_loopstep_mulitplier, 11.375f);
        // The radius function and the context left by a real run must agree on both radius and
        // step.
        const MP_LocalWhitebalanceRadius r = MP_LocalWhitebalanceRadiusOf(record);
        EXPECT_EQ(r.radius, c.radius);
        EXPECT_EQ(r.step, c.step);
        Image src = castFixture(40, 6, 20);
        Image dst(src.size());
        ASSERT_EQ(run(src, dst, 40, 6, record), MP_SUCCESS);
        EXPECT_EQ(MP_TonalCtx.kernelRadius, c.radius);
        EXPECT_EQ(MP_TonalCtx.nbStep, c.step);
        // Example for the defaults: r = 120 gives 65535 / 28800, about 2.276.
        EXPECT_EQ(MP_TonalCtx.kernelTableFactor, 65535.0f / float(2 * c.radius * c.radius));
    }
}

TEST_F(LocalWhitebalance, Tables)
{
    Image src = castFixture(16, 8, 8);
    Image dst(src.size());
    MP_Params record = completedRecord(16, 8, 0.1f);
    ASSERT_EQ(run(src, dst, 16, 8, record), MP_SUCCESS);
    const float* bilateral = MP_LocalWhitebalanceBilateralTable();
    // Entries are 1 / (d/65535 + 0.001): 1000 at d = 0 and 1/1.001 at d = 65535.
    EXPECT_FLOAT_EQ(bilateral[0], 1000.0f);
    EXPECT_FLOAT_EQ(bilateral[65535], 1.0f / 1.001f);
    for (int d : {0, 1, 500, 32767, 65535}) {
        SCOPED_TRACE(d);
        // The table also extends below index 0: index -d-1 mirrors d, so -1 pairs with 0 and
        // -65536 with 65535.
        EXPECT_EQ(bilateral[-d - 1], bilateral[d]);
        EXPECT_NEAR(bilateral[d], 1.0 / (d / 65535.0 + 0.001), 1e-6 * bilateral[d]);
    }
    EXPECT_EQ(MP_PowTable[0], 0.0f);
    EXPECT_EQ(MP_PowTable[65535], 1.0f);
    // The run leaves the square curve in the shared power table.
    EXPECT_FLOAT_EQ(MP_PowTable[32768], 0.25000763f);   // (32768 / 65535)^2
}

TEST_F(LocalWhitebalance, PowerTableCacheIsMarkedStale)
{
    // The table is built for 0.5 first, so the run's overwrite can be detected, and the call below
    // uses the same argument again.
    MP_calcPowTable(0.5f);
    const std::vector<float> curve(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
    Image src = castFixture(16, 8, 8);
    Image dst(src.size());
    MP_Params record = completedRecord(16, 8, 0.1f);
    ASSERT_EQ(run(src, dst, 16, 8, record), MP_SUCCESS);
    ASSERT_NE(MP_PowTable[20000], curve[20000]);   // the square is in the table now
    // If the table were cached by its argument alone, this call would keep the square; the run
    // must have marked the cache stale.
    MP_calcPowTable(0.5f);                         // same argument: must rebuild anyway
    EXPECT_EQ(MP_PowTable[20000], curve[20000]);
}

TEST_F(LocalWhitebalance, StrengthZeroKeepsEveryValue)
{
    const int w = 33, h = 17;
    Image src = castFixture(w, h, 16);
    Image dst(src.size());
    MP_Params record = completedRecord(w, h, 0.1f, 0.0f);
    ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_TRUE(dst[i] == src[i] || dst[i] + 1 == src[i]) << "sample " << i << ": " << src[i] << " -> " << dst[i];
}

TEST_F(LocalWhitebalance, UniformGreyStaysAtAnyStrength)
{
    const int w = 24, h = 9;
    for (unsigned short grey : {30000, 1000, 65535}) {
        for (float strength : {0.25f, 0.5f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << grey << " at " << strength);
            Image src = filled(w, h, {grey, grey, grey});
            Image dst(src.size());
            MP_Params record = completedRecord(w, h, 0.1f, strength);
            ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
            // Drift allowed is about 2 parts in 100000 plus one level: 65535 allows 2.3 levels,
            // 1000 allows 1.02.
            const double allowed = grey * 0.00002 + 1.0;
            for (unsigned short v : dst) ASSERT_LE(grey - v, allowed) << v;
            for (unsigned short v : dst) ASSERT_LE(v, grey);
            if (grey == 30000) {
                EXPECT_GE(dst[0], 29999);
            }
        }
    }
}

TEST_F(LocalWhitebalance, WarmCastMovesTowardsNeutralNeutralStays)
{
    const int w = 128, h = 24;
    Image src = castFixture(w, h, 64);
    Image dst(src.size());
    MP_Params record = completedRecord(w, h, 0.1f);   // r = 24
    ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
    // Columns 0..38 lie at least 25 columns inside the warm part, so with r = 24 their whole
    // neighbourhood is warm.
    const double before = redBlueRatio(src, w, 0, 64 - 25, h);
    const double after = redBlueRatio(dst, w, 0, 64 - 25, h);
    EXPECT_GT(before, 1.8);
    // The red/blue ratio's distance from 1 must shrink by at least a fifth.
    EXPECT_LT(std::abs(after - 1.0), 0.8 * std::abs(before - 1.0)) << before << " -> " << after;
    // From column 89 on the neighbourhood is entirely neutral, so those pixels must stay exactly
    // grey.
    for (int y = 0; y < h; ++y)
        for (int x = 64 + 25; x < w; ++x) {
            const Pixel p = pixelAt(dst, w, x, y);
            ASSERT_EQ(p[0], p[1]) << x << "," << y;
            ASSERT_EQ(p[1], p[2]) << x << "," << y;
        }
}

TEST_F(LocalWhitebalance, InPlaceEqualsSeparateBuffers)
{
    const int w = 45, h = 21;
    for (int pano : {0, 1}) {
        for (float opacity : {100.0f, 60.0f}) {
            SCOPED_TRACE(::testing::Message() << "pano " << pano << ", opacity " << opacity);
            MP_UI_SetPanoramaMode(pano);
            Image src = castFixture(w, h, 20);
            Image separate(src.size());
            MP_Params record = completedRecord(w, h, 0.1f, 0.8f);
            record.p[2][1] = opacity;
            ASSERT_EQ(run(src, separate, w, h, record), MP_SUCCESS);
            Image inPlace = src;
            ASSERT_EQ(run(inPlace, inPlace, w, h, record), MP_SUCCESS);
            EXPECT_EQ(inPlace, separate);
            // The result must also differ from the source, so equality above is not just two
            // untouched copies.
            EXPECT_NE(separate, src);
        }
    }
}

// The half-widths come from the border radius, which may exceed the radius cut down to the sampling grid:
// samples beyond it must not read whatever an earlier run left in the kernel table.
TEST_F(LocalWhitebalance, ResultDoesNotDependOnStaleKernelTableEntries)
{
    const int w = 300, h = 8;
    Image src = castFixture(w, h, 150);
    MP_Params record = completedRecord(w, h);   // border 125, r = 120
    // The border half-width exceeds r, so the sampled span reaches kernel-table entries past r.
    ASSERT_GT(record.lx[MP_MAX_KERNEL_HEIGHT], 120);
    std::vector<Image> results;
    for (float stale : {0.0f, 1000.0f}) {
        // The global kernel table is filled with 0 and then with 1000 before each run; identical
        // results show those entries are not read.
        std::fill(std::begin(MP_KernelTable), std::end(MP_KernelTable), stale);
        Image dst(src.size());
        // Each run gets its own copy of the completed record, so both runs start from the same
        // fields.
        MP_Params copy = record;
        ASSERT_EQ(run(src, dst, w, h, copy), MP_SUCCESS);
        results.push_back(dst);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(LocalWhitebalance, PanoramaWrapsTheNeighbourhood)
{
    const int w = 96, h = 6;
    // Zero warm columns makes the fixture all neutral; the warm block is then painted into the
    // last 8 columns only.
    Image src = castFixture(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = w - 8; x < w; ++x) setPixel(src, w, x, y, {40000, 30000, 20000});
    std::vector<Image> results;
    for (int pano : {0, 1}) {
        MP_UI_SetPanoramaMode(pano);
        Image dst(src.size());
        MP_Params record = completedRecord(w, h, 0.1f, 1.0f);
        ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
        results.push_back(dst);
    }
    // Column 0 is far from the warm columns, but their neighbour through the wrap.
    const Pixel off = pixelAt(results[0], w, 0, 2);
    const Pixel on = pixelAt(results[1], w, 0, 2);
    EXPECT_EQ(off[0], off[2]);
    EXPECT_LT(on[0], on[2]);   // a warm surrounding makes the pixel cooler

}

// On an image narrower than the neighbourhood the offsets wrap several times around: the result must be
// that of the middle copy of the image tiled side by side, computed without panorama mode. Rows from r on
// only: above them the panorama mode cuts the rows without the sampling grid, the plain mode on it.
TEST_F(LocalWhitebalance, PanoramaOnImagesNarrowerThanTheNeighbourhood)
{
    const int w = 7, h = 30, copies = 9, wide = w * copies;   // r = 24 reaches 4 copies each way
    const Image src = castFixture(w, h, 3);
    // Nine copies side by side; the middle copy starts at 4 x w, with four copies of margin on
    // each side.
    Image tiled(std::size_t(wide) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < wide; ++x) setPixel(tiled, wide, x, y, pixelAt(src, w, x % w, y));

    MP_UI_SetPanoramaMode(1);
    Image in = src;
    Image narrowOut(src.size());
    MP_Params narrowRecord = completedRecord(w, h, 0.1f, 1.0f);
    ASSERT_EQ(run(in, narrowOut, w, h, narrowRecord), MP_SUCCESS);

    MP_UI_SetPanoramaMode(0);
    Image wideOut(tiled.size());
    MP_Params wideRecord = completedRecord(wide, h, 0.1f, 1.0f);
    ASSERT_EQ(run(tiled, wideOut, wide, h, wideRecord), MP_SUCCESS);
    for (int y = 24; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(pixelAt(narrowOut, w, x, y), pixelAt(wideOut, wide, 4 * w + x, y)) << x << "," << y;
    EXPECT_NE(narrowOut, src);
}

TEST_F(LocalWhitebalance, MissingBuffersOrACancelLeaveTheImageUntouched)
{
    struct Case {
        const char* what;
        int pano;
        int succeedFirst;   // -1: every allocation succeeds, the run is cancelled instead
    };
    const Case cases[] = {
        {"result image", 0, 0}, {"luminance plane", 0, 1}, {"panorama wrap table", 1, 2}, {"cancelled run", 0, -1}};
    const int w = 16, h = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetPanoramaMode(c.pano);
        Image src = castFixture(w, h, 8);
        Image dst(src.size(), 4242);
        MP_Params record = completedRecord(w, h, 0.1f);
        // Set 1 additive, set 0 off: the run entry counts 2 sets, the preparation would count 1.
        const float set[8] = {1.0f, 0.3f, 0.3f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
        // Slots p[3][8..15] hold the geometry set values; completing the record again must count 2
        // sets.
        std::copy(set, set + 8, &record.p[3][8]);
        MP_completeKernelParams(kKey, w, h, &record, nullptr);
        ASSERT_EQ(record.geometry_needed, 2);
        // A raw byte copy, so the check after the failed run compares every byte of the record.
        MP_Params before;
        std::memcpy(&before, &record, sizeof before);
        const std::vector<float> pow(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
        const std::vector<float> kernel(std::begin(MP_KernelTable), std::end(MP_KernelTable));
        const float* bilateral = MP_LocalWhitebalanceBilateralTable();
        // Both halves of the bilateral table are saved, from -65536 up to 65535.
        const std::vector<float> bilateralBefore(bilateral - 65536, bilateral + 65536);
        MP_ClearBuffer();   // the scratch buffer is grow-only: make the driver ask for it
        if (c.succeedFirst < 0) {
            // No row pass starts after a cancel: the fresh (poisoned) result block must not reach dst.
            MP_TestPoisonAllocations(0xA5);
            MP_UI_SetAbort(1);
            const int result = run(src, dst, w, h, record);
            MP_UI_SetAbort(0);
            MP_TestPoisonAllocations(-1);
            // A cancelled run still returns MP_SUCCESS but writes nothing.
            EXPECT_EQ(result, MP_SUCCESS);
            for (unsigned short v : dst) ASSERT_EQ(v, 4242);
            continue;
        }
        MP_TestFailAllocations(1, c.succeedFirst);
        EXPECT_EQ(run(src, dst, w, h, record), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        for (unsigned short v : dst) ASSERT_EQ(v, 4242);
        // A run that fails for memory must leave the record, the power table, the kernel table and
        // the bilateral table exactly as they were.
        EXPECT_EQ(std::memcmp(&before, &record, sizeof before), 0);
        EXPECT_TRUE(std::equal(pow.begin(), pow.end(), MP_PowTable));
        EXPECT_TRUE(std::equal(kernel.begin(), kernel.end(), std::begin(MP_KernelTable)));
        EXPECT_TRUE(std::equal(bilateralBefore.begin(), bilateralBefore.end(), bilateral - 65536));
    }
}

TEST_F(LocalWhitebalance, ProgressAfterEveryPass)
{
    const int threads = MP_UI_GetIdealThreadCount();
    // Three full passes of 64 rows per thread plus 11 rows, so the last pass is partial.
    const int w = 3, h = 64 * threads * 3 + 11;
    Image src = castFixture(w, h, 1);
    Image dst(src.size());
    MP_Params record = completedRecord(w, h, 0.05f);
    // The expected values come from the shared helper for start 0.1 and span 0.25, the same range
    // passed to the run.
    const std::vector<float> expected = opkit::ProgressAfterEachPass(h, threads, 0.1f, 0.25f);
    ASSERT_GE(expected.size(), 3u);
    HDRProgressTestSink sink;
    ASSERT_EQ(MP_UI_CalcKernelCPU(kKey, w, h, src.data(), dst.data(), 6, 6, &record, 4, 0.1f, 0.25f), MP_SUCCESS);
    const std::vector<float> reported = opkit::ReportedProgress(sink, 4);
    ASSERT_EQ(reported.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(reported[i], expected[i]) << i;
}

TEST_F(LocalWhitebalance, BadArguments)
{
    const int w = 8, h = 6;
    Image src = castFixture(w, h, 4);
    Image dst(src.size(), 4242);
    MP_Params record = completedRecord(w, h, 0.1f);
    // The helper checks that bad arguments leave dst all at the sentinel 4242.
    ExpectBadArgumentsWriteNothing(MP_MT_calcPixelLocalWhitebalance, w, h, src.data(), dst, &record, 4242);
}

TEST_F(LocalWhitebalance, NotANumberParameters)
{
    const int w = 12, h = 9;
    const float nan = std::nanf("");
    Image src = castFixture(w, h, 6);
    {
        SCOPED_TRACE("radius");   // r = 1
        Image dst(src.size());
        // A NaN radius falls back to r = 1; with strength 0 each value may drop by at most one
        // level.
        MP_Params record = completedRecord(w, h, nan, 0.0f);
        ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
        EXPECT_EQ(MP_TonalCtx.kernelRadius, 1);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_LE(src[i] - dst[i], 1) << i;
    }
    {
        SCOPED_TRACE("strength");   // every channel NaN: stored as 0
        Image dst(src.size(), 4242);
        MP_Params record = completedRecord(w, h, 0.1f, nan);
        ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
        // A NaN strength must turn every output sample to 0.
        EXPECT_EQ(dst, Image(src.size(), 0));
    }
}

TEST_F(LocalWhitebalance, RegisteredAndRunsItsDefaultRecord)
{
    ASSERT_NE(MP_GetDriver(kKey), nullptr);
    EXPECT_EQ(MP_GetDriver(kKey), &MP_MT_calcPixelLocalWhitebalance);
    const int w = 19, h = 11;
    Image src = castFixture(w, h, 10);
    Image dst(src.size(), 0);
    MP_Params record = completedRecord(w, h);
    EXPECT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
    // The default record must write something into the zero-filled output.
    EXPECT_NE(dst, Image(src.size(), 0));
}

TEST_F(LocalWhitebalance, OperatorDefinition)
{
    // The ":/" prefix reads from the Qt resource system, not from disk.
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(&file)));
    QDomElement op;
    int count = 0;
    for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("operator")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("operator")))
        if (e.attribute(QStringLiteral("kernel")) == QLatin1String(kKey)) {
            op = e;
            ++count;
        }
    // Exactly one operator may carry this kernel key.
    ASSERT_EQ(count, 1);
    const std::map<QString, QString> attributes = {
        {"visible", "1"}, {"version", "0"}, {"name", "automatischer lokaler Weißabgleich"}, {"type", "color"},
        {"precalcSmooth", "0"}, {"readBWpoint", "0"}, {"calcBW", "0"}, {"calcGradation", "0"}, {"pano", "1"}};
    for (const auto& [name, value] : attributes)
        EXPECT_EQ(op.attribute(name).toStdString(), value.toStdString()) << name.toStdString();
    struct Element {
        const char* tag;
        std::map<QString, QString> attributes;
    };
    const std::vector<Element> elements = {
        {"slider",
         {{"visible", "1"}, {"name", "Radius"}, {"isradius", "1"}, {"unit", "px"}, {"min", "1"}, {"max", "500"},
          {"default", "0.50"}}},
        {"slider",
         {{"visible", "1"}, {"name", "Stärke"}, {"unit", "%"}, {"min", "0"}, {"max", "100"}, {"default", "0.50"}}},
        {"combo", {}},
        {"geometry", {}},
    };
    std::vector<QDomElement> children;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
    // There must be exactly four children in this order; only the attributes listed are compared,
    // and the combo and geometry entries check their tag only.
    ASSERT_EQ(children.size(), elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i].tagName().toStdString(), elements[i].tag);
        for (const auto& [name, value] : elements[i].attributes)
            EXPECT_EQ(children[i].attribute(name).toStdString(), value.toStdString()) << name.toStdString();
    }
    EXPECT_EQ(MP_getKernelGeometryIdx(kKey), 3);   // the geometry element is the fourth
}

}   // namespace
