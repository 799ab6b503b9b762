/*
 * Tests the exposure-value operator through its driver `MP_MT_calcPixelExposureValue` on 16-bit
 * RGB images, using the image builders and run helpers from `light_ops_support.h`. Each test gets
 * a fixture that ensures the tonal engine is up and holds a guard that restores the variant
 * options and allocation failures afterwards. The cases cover the neutral default, clipping when
 * brightening, the stretched share when darkening, a failed scratch allocation, scratch-buffer
 * reuse, the blended forms, progress reporting and lookup by key.
 */
#include "tonal/exposure_value.h"

#include "light_ops_support.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lightops;

namespace {

// Slider rows 0 and 1 hold exposure and adjust; row 2 is the combo row at opacity 100 %, so
// geometry goes in row 3.
MP_Params exposureRecord(float ev = 0.5f, float adjust = 0.5f) { return record({ev, adjust}, 2); }

class ExposureValueTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTonalEngine(); }
    // Declared as a member, so its destructor resets the engine even when an `ASSERT` ends the
    // test early.
    EngineSettingsGuard m_guard;
};

TEST_F(ExposureValueTest, DefaultsPassLevelsThroughSinglePrecision)
{
    const Image src = allLevels();
    const Image out = run(MP_MT_calcPixelExposureValue, src, exposureRecord());
    int lower = 0;
    for (int v = 0; v < 65536; ++v) {
        const unsigned short* p = out.at(v % 256, v / 256);
        ASSERT_TRUE(sourceUpToRoundTrip(p, src.at(v % 256, v / 256))) << v;
        // For grey level v, this counts pixels that came back exactly one level lower after the
        // float round trip.
        lower += p[0] + 1 == v;
    }
    EXPECT_EQ(out.at(0, 0)[0], 0);
    EXPECT_EQ(out.at(255, 255)[0], 65535);
    // Half of 65536 levels is 32768, so the bounds allow some spread around one half.
    EXPECT_GT(lower, 30000);   // about half come out one lower
    EXPECT_LT(lower, 36000);
}

TEST_F(ExposureValueTest, BrighteningClipsAboveASixthOfTheRange)
{
    // "Belichtung" 1.0, "Justieren" 0.5: E = 1/1.1, gain 6.0, gamma 1 / (1 + 0.5 E^2) ~ 0.708.
    Image src(5, 2);
    // 65535 / 6 = 10922.5, so 10922 stays just under full scale at gain 6, while 10923 × 6 / 65535
    // > 1 clips.
    const int levels[5] = {10000, 10922, 10923, 20000, 65535};
    for (int x = 0; x < 5; ++x) {
        src.set(x, 0, levels[x], levels[x], levels[x]);
        src.set(x, 1, levels[x], 0, 65535);
    }
    const Image out = run(MP_MT_calcPixelExposureValue, src, exposureRecord(1.0f, 0.5f));
    EXPECT_NEAR(out.at(0, 0)[0], 61568, 2);
    EXPECT_LT(out.at(1, 0)[0], 65535);
    for (int x = 2; x < 5; ++x) EXPECT_EQ(out.at(x, 0)[0], 65535) << levels[x];
    // Row 1 checks the ends of the range: a 0 channel stays 0, and a full channel clips at 65535.
    EXPECT_EQ(out.at(0, 1)[1], 0);
    EXPECT_EQ(out.at(0, 1)[2], 65535);
}

TEST_F(ExposureValueTest, DarkeningMixesInTheStretchedCurve)
{
    // Both sliders 0: E = -1, gain 1/4.75, gamma 2, share 0.1 of the curve stretched from its darkest to
    // its brightest pixel (here 0 and (1/4.75)^2).
    Image src(3, 2);
    const int levels[3] = {0, 32768, 65535};
    for (int x = 0; x < 3; ++x) {
        src.set(x, 0, levels[x], levels[x], levels[x]);
        src.set(x, 1, levels[x], levels[x], levels[x]);
    }
    const Image out = run(MP_MT_calcPixelExposureValue, src, exposureRecord(0.0f, 0.0f));
    // The darkest pixel maps to 0 and the brightest to (1/4.75)² ≈ 0.04432, so stretching divides
    // by `hi`.
    const double hi = std::pow(1.0 / 4.75, 2.0);
    for (int x = 0; x < 3; ++x) {
        const double curve = std::pow(levels[x] / 65535.0 / 4.75, 2.0);
        // For 32768: curve = (0.5/4.75)² ≈ 0.01108 and stretched = 0.25, giving (0.00997 + 0.025)
        // × 65535 ≈ 2292.
        const double expected = (0.9 * curve + 0.1 * curve / hi) * 65535.0;
        EXPECT_NEAR(out.at(x, 1)[1], expected, 1.0) << levels[x];
    }
    EXPECT_EQ(out.at(2, 0)[0], 9167);   // 0.9 x 0.04432 + 0.1
}

TEST_F(ExposureValueTest, FlatGreyGetsNoStretchedShare)
{
    // Smallest and largest channel sums are equal: hi = lo + 0.001 and the stretched share is 0.
    const Image src(6, 4, 32768);
    const Image out = run(MP_MT_calcPixelExposureValue, src, exposureRecord(0.0f, 0.0f));
    EXPECT_EQ(out, Image(6, 4, 653));   // 0.9 x (0.5 / 4.75)^2 x 65535
}

TEST_F(ExposureValueTest, MissingScratchBufferStopsBeforeAnyWork)
{
    const Image src = pattern(9, 7);
    Image in = src, out(src.w, src.h, 4321);
    MP_Params rec = exposureRecord(0.2f);
    addCornerGeometry(rec, 3);
    rec.geometry_needed = 77;   // the geometry preparation would overwrite it
    MP_ClearBuffer();           // the next request must allocate
    HDRProgressTestSink sink;
    // With the first allocation failing, the driver must return before it touches the output, the
    // record or the progress sink.
    MP_TestFailAllocations(1);
    const int rc = MP_MT_calcPixelExposureValue(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(rc, MP_OUTOFMEMORY);
    EXPECT_EQ(out, Image(src.w, src.h, 4321));
    EXPECT_EQ(rec.geometry_needed, 77);
    EXPECT_TRUE(progressValues(sink).empty());
}

TEST_F(ExposureValueTest, FloatImageLivesInTheScratchBuffer)
{
    const Image src = pattern(9, 7);
    MP_ClearBuffer();
    MP_TestResetAllocationCount();
    run(MP_MT_calcPixelExposureValue, src, exposureRecord(0.7f));
    EXPECT_EQ(MP_TestAllocationCount(), 1);
    // 12 bytes per pixel are kept: a second run of the same size allocates nothing.
    EXPECT_NE(MP_GetBuffer(std::uint64_t(src.w) * src.h * 12), nullptr);
    MP_TestResetAllocationCount();
    run(MP_MT_calcPixelExposureValue, src, exposureRecord(0.3f));
    EXPECT_EQ(MP_TestAllocationCount(), 0);
}

TEST_F(ExposureValueTest, BlendedFormsMatchTheDirectForm)
{
    for (float ev : {0.8f, 0.2f}) {   // brightening, and darkening with its stretch
        SCOPED_TRACE(ev);
        expectBlendedFormsAgree(MP_MT_calcPixelExposureValue, pattern(), exposureRecord(ev, 0.3f), 2);
    }
}

TEST_F(ExposureValueTest, ProgressOnlyInTheCurvePasses)
{
    const int T = MP_UI_GetIdealThreadCount();
    const Image src(2, 64 * T * 9, 30000);   // nine curve passes and nine final passes
    for (float opacity : {100.0f, 50.0f}) {
        SCOPED_TRACE(opacity);
        MP_Params rec = exposureRecord(0.2f);
        // Opacity 50 % runs the blended form, which must report progress at the same points.
        rec.p[2][1] = opacity;
        Image in = src, out(src.w, src.h);
        HDRProgressTestSink sink;
        ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelExposureValue", src.w, src.h, in.px.data(), out.px.data(), 6, 6,
                                      &rec, 2, 0.5f, 0.25f),
                  MP_SUCCESS);
        const std::vector<float> values = progressValues(sink);
        ASSERT_EQ(values.size(), 2u);   // after curve passes 0 and 8
        // The progress range starts at 0.5 and spans 0.25, so the first of nine curve passes ends
        // at 0.5 + 0.25/9 and the last at 0.75.
        EXPECT_FLOAT_EQ(values[0], 0.5f + 0.25f / 9.0f);
        EXPECT_FLOAT_EQ(values[1], 0.75f);
    }
}

TEST_F(ExposureValueTest, KeyReachesItsDriver)
{
    EXPECT_EQ(MP_GetDriver("MP_calcPixelExposureValue"), MP_MT_calcPixelExposureValue);
    const Image src = pattern(9, 7);
    MP_Params rec = exposureRecord();
    Image in = src, out(src.w, src.h);
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelExposureValue", src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec,
                                  0, 0.0f, 1.0f),
              MP_SUCCESS);
    // Dispatch by key must give the same image as calling the driver directly.
    EXPECT_EQ(out, run(MP_MT_calcPixelExposureValue, src, rec));
}

} // namespace
