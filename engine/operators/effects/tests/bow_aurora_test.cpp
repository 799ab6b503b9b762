// The rainbow and the polar light through their drivers.

#include "effects_test_support.h"

#include "bow_aurora.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// SetUp calls EnsureEffectsEngine before every test body. m_guard is a member, so it is built
// before SetUp runs and destroyed after the test ends.
class BowAurora : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

// These are rows the tests below write directly. kCombo's second entry is the opacity that the
// blended test sets to 0 and to 100, and kGeometry receives the eight-value set the helpers copy
// in.
constexpr int kCombo = 6, kGeometry = 7;

// Returns the default list record for key and checks that the list reports row 6 as its
// combination row and row 7 as its geometry row, as the constants above assume. EXPECT rather than
// ASSERT lets a mismatch be reported while the record is still returned.
std::unique_ptr<MP_Params> RecordOf(const char* key)
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord(key, &combo, &geometry);
    EXPECT_EQ(combo, kCombo);
    EXPECT_EQ(geometry, kGeometry);
    return p;
}

// The single-thread in-place result is the reference. Runs with 2 and 3 frame threads, both in
// place and into a separate buffer, must equal it sample for sample, so any difference in how rows
// are split between threads shows up.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunInPlace(driver, p, src, w, h);
    for (int threads : {2, 3}) {
        MP_FrameSetThreadCount(threads);
        EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads";
        EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads, two buffers";
    }
    // Sets the frame thread count back to 0 so the next test does not inherit the 3 left by the
    // loop.
    MP_FrameSetThreadCount(0);
    return one;
}

// Eight values for a geometry row. The helpers only rely on this set covering some pixels and
// leaving others with weight 0 or below.
constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.3f};

// With an additive set the pixels outside it keep the source exactly; something inside changes.
void ExpectMaskedOutsideKept(MP_DriverFn driver, MP_Params p, const Image& src, int w, int h)
{
    // The record arrives by value, so the set written here stays in this copy.
    std::memcpy(p.p[kGeometry], kSet, sizeof kSet);
    const Image out = RunThreads(driver, p, src, w, h);
    // The sets are worked out again on the local copy only so MP_geometryWeightAt can be asked
    // about each pixel. Every pixel with weight 0 or below must keep the source exactly.
    ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, &p), MP_SUCCESS);
    int outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (MP_geometryWeightAt(x, y, &p) <= 0.0f) {
                ASSERT_EQ(PixelAt(out, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                ++outside;
            }
    // Without these two checks, a set covering everything or nothing, or an effect that writes
    // nothing, would pass.
    EXPECT_GT(outside, 0);
    EXPECT_NE(out, src);
}

}   // namespace

// ---- Rainbow ----------------------------------------------------------------------------------------------

TEST_F(BowAurora, RainbowWithoutRadiusOrBelowItsCentreKeepsTheSource)
{
    auto p = RecordOf("MP_calcPixelRegenbogen");
    const Image grey = Uniform(100, 100, {30000, 30000, 30000});
    // Row 1 entry 0 at 0 is the missing radius of the test's name, and the result must equal the
    // grey source.
    p->p[1][0] = 0.0f;
    EXPECT_EQ(RunThreads(MP_MT_calcPixelRegenbogen, *p, grey, 100, 100), grey);

    // A fresh record, so only the changes that follow apply.
    p = RecordOf("MP_calcPixelRegenbogen");
    p->p[1][0] = 1.0f;   // a bow larger than the picture
    const Image out = RunThreads(MP_MT_calcPixelRegenbogen, *p, grey, 100, 100);
    // Rows 81 to 99 are the rows the test expects to lie below the bow's centre, and every pixel
    // in them must keep the source.
    for (int y = 81; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(PixelAt(out, 100, x, y), PixelAt(grey, 100, x, y)) << x << "," << y;
    // Something above the centre must have changed, or the loop above would pass for an effect
    // that draws nothing.
    EXPECT_NE(out, grey);

    const Image white = Uniform(100, 100, {65535, 65535, 65535});
    // With row 0 entry 0 raised to 1, an all-white picture is expected back unchanged.
    p->p[0][0] = 1.0f;
    EXPECT_EQ(RunThreads(MP_MT_calcPixelRegenbogen, *p, white, 100, 100), white);
}

// Red outside, violet inside: column 100 of a black 200 x 200 picture crosses the default bow (centre (100, 160),
// radii 89.4 to 110.6) in rows 50 to 70.
TEST_F(BowAurora, RainbowIsRedOutsideAndVioletInside)
{
    auto p = RecordOf("MP_calcPixelRegenbogen");
    const Image out = RunThreads(MP_MT_calcPixelRegenbogen, *p, Uniform(200, 200, {0, 0, 0}), 200, 200);
    // Measured from the centre (100, 160), row 52 is 108 away, near the outer radius 110.6, and
    // row 68 is 92 away, near the inner radius 89.4. So red must lead blue at row 52 and blue must
    // lead red at row 68.
    const Rgb outer = PixelAt(out, 200, 100, 52), inner = PixelAt(out, 200, 100, 68);
    EXPECT_GT(outer[0], outer[2]);
    EXPECT_GT(inner[2], inner[0]);
    // Every row of column 100 outside the band must stay black. Rows 50 and 70 lie 110 and 90 from
    // the centre, inside both radii.
    for (int y = 0; y < 200; ++y) {
        if (y >= 50 && y <= 70) continue;
        if (y == 49 || y == 71) continue;   // the band's edge rows, inside by a fraction
        ASSERT_EQ(PixelAt(out, 200, 100, y), (Rgb{0, 0, 0})) << "row " << y;
    }
    // A direct call into a separate zeroed buffer must also report MP_SUCCESS. The temporaries
    // live until the end of the full expression, so both pointers stay valid during the call.
    EXPECT_EQ(MP_MT_calcPixelRegenbogen(200, 200, Uniform(200, 200, {0, 0, 0}).data(),
                                        Image(200 * 200 * 3).data(), 6, 6, p.get()),
              MP_SUCCESS);
}

// With the whole arc (no cuts) the ends fade out: level with the centre almost nothing, straight above the most.
TEST_F(BowAurora, RainbowEndsFade)
{
    auto p = RecordOf("MP_calcPixelRegenbogen");
    // Row 3 entry 0 at 0 and row 4 entry 0 at 1 give the uncut arc named above the test.
    p->p[3][0] = 0.0f;
    p->p[4][0] = 1.0f;
    p->p[5][1] = 0.2f;   // centre at row 100 of 200
    const Image out = RunThreads(MP_MT_calcPixelRegenbogen, *p, Uniform(200, 200, {0, 0, 0}), 200, 200);
    // Returns the largest R + G + B sum over columns [x0, x1) and rows [y0, y1). Summing as int
    // keeps three samples of up to 65535 from overflowing.
    auto brightest = [&](int x0, int x1, int y0, int y1) {
        int best = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb v = PixelAt(out, 200, x, y);
                best = std::max(best, int(v[0]) + int(v[1]) + int(v[2]));
            }
        return best;
    };
    // The top of the arc, columns 95 to 104 in the first 20 rows, must be clearly lit. Rows 97 to
    // 99 at both side edges, just above the centre, must stay under a quarter of that.
    const int top = brightest(95, 105, 0, 20);
    EXPECT_GT(top, 3000);
    EXPECT_LT(brightest(0, 20, 97, 100), top / 4);
    EXPECT_LT(brightest(180, 200, 97, 100), top / 4);
}

TEST_F(BowAurora, RainbowBlendedKeepsMaskedPixels)
{
    auto p = RecordOf("MP_calcPixelRegenbogen");
    // Row 0 entry 0 is raised to 1 before the masked run, and the helper then needs a visible
    // change inside the set.
    p->p[0][0] = 1.0f;
    ExpectMaskedOutsideKept(MP_MT_calcPixelRegenbogen, *p, opkit::Noise(120, 100, 7u), 120, 100);
}

// ---- Polar light -------------------------------------------------------------------------------------------

TEST_F(BowAurora, PolarLightFromAPointDrawsNothing)
{
    auto p = RecordOf("MP_calcPixelPolarLight");
    // Row 4 holds two points, with x in entries 0 and 2 and y in entries 1 and 3. Here both points
    // are (0.5, 0.5), so the line has no length and the noise source must come back unchanged.
    p->p[4][0] = p->p[4][2] = 0.5f;
    p->p[4][1] = p->p[4][3] = 0.5f;
    const Image src = opkit::Noise(40, 40, 2u);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelPolarLight, *p, src, 40, 40), src);
}

TEST_F(BowAurora, PolarLightAlongAVerticalLineLightsOneColumn)
{
    auto p = RecordOf("MP_calcPixelPolarLight");
    // Both ends share x 0.5, and y runs from 0.2 to 0.6. On a 64-pixel width, x 0.5 lands on
    // column 32, the only column allowed to change.
    p->p[4][0] = p->p[4][2] = 0.5f;
    p->p[4][1] = 0.2f;
    p->p[4][3] = 0.6f;
    const Image out = RunThreads(MP_MT_calcPixelPolarLight, *p, Uniform(64, 64, {0, 0, 0}), 64, 64);
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb v = PixelAt(out, 64, x, y);
            if (x == 32)
                lit += v != Rgb{0, 0, 0};
            else
                ASSERT_EQ(v, (Rgb{0, 0, 0})) << x << "," << y;
        }
    // At least one pixel of column 32 must be lit, or the loop above would pass for an empty
    // result.
    EXPECT_GT(lit, 0);
}

TEST_F(BowAurora, PolarLightAcrossTheWidthLeavesTheFirstColumn)
{
    auto p = RecordOf("MP_calcPixelPolarLight");
    // The line runs from the left edge to the right edge.
    p->p[4][0] = 0.0f;
    p->p[4][2] = 1.0f;
    p->p[1][0] = 1.0f;   // tall rays, cut at the top of the picture
    const Image out = RunThreads(MP_MT_calcPixelPolarLight, *p, Uniform(64, 64, {0, 0, 0}), 64, 64);
    int lit = 0;
    for (int y = 0; y < 64; ++y) {
        // Column 0 must stay black in every row, although the line starts there. The lit count
        // over the other 63 columns must pass 100.
        ASSERT_EQ(PixelAt(out, 64, 0, y), (Rgb{0, 0, 0})) << "row " << y;
        for (int x = 1; x < 64; ++x) lit += PixelAt(out, 64, x, y)[1] > 0;
    }
    EXPECT_GT(lit, 100);
    int topRow = 0;
    // A green sample above 0 in row 0 counts as lit.
    for (int x = 0; x < 64; ++x) topRow += PixelAt(out, 64, x, 0)[1] > 0;
    EXPECT_GT(topRow, 0) << "rays reaching above the picture are cut at its top row";
}

TEST_F(BowAurora, PolarLightVariantsAreRepeatable)
{
    const Image src = opkit::Noise(80, 60, 3u);
    auto first = RecordOf("MP_calcPixelPolarLight");
    auto other = RecordOf("MP_calcPixelPolarLight");
    // The two records differ only in row 3 entry 0. Result a must differ from the source and from
    // b, and a second run of other must repeat b exactly, so the variant value alone decides the
    // drawing.
    first->p[3][0] = 0.0f;
    other->p[3][0] = 0.3f;
    const Image a = RunThreads(MP_MT_calcPixelPolarLight, *first, src, 80, 60);
    const Image b = RunThreads(MP_MT_calcPixelPolarLight, *other, src, 80, 60);
    EXPECT_NE(a, src);
    EXPECT_NE(a, b);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelPolarLight, *other, src, 80, 60), b);
}

// Opacity 0 gives the stored source; two buffers leave the source untouched and give the in-place result.
TEST_F(BowAurora, PolarLightBlendedAndTwoBuffers)
{
    const Image src = opkit::Noise(80, 60, 4u);
    auto p = RecordOf("MP_calcPixelPolarLight");
    // With opacity 0 in the combination row, each sample must equal storeOf applied to the source
    // sample, not the raw sample.
    p->p[kCombo][1] = 0.0f;
    const Image none = RunThreads(MP_MT_calcPixelPolarLight, *p, src, 80, 60);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(none[i], storeOf(src[i])) << i;

    // Full opacity 100, then the masked check on the same noise.
    p->p[kCombo][1] = 100.0f;
    ExpectMaskedOutsideKept(MP_MT_calcPixelPolarLight, *p, src, 80, 60);

    // Stale content in a separate destination does not show through (RunThreads compares both forms).
    opkit::Sentinel stale(src.size());
    Image in = src;
    // After the call the source buffer must be unchanged, and the prefilled destination must equal
    // the in-place result.
    ASSERT_EQ(MP_MT_calcPixelPolarLight(80, 60, in.data(), stale.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(in, src);
    EXPECT_EQ(stale.image(), opkit::RunInPlace(MP_MT_calcPixelPolarLight, *p, src, 80, 60));
}

TEST_F(BowAurora, FailuresAndCancelWriteNothing)
{
    const Image src = opkit::Noise(30, 20, 5u);
    // Both drivers go through the same failure, cancel, null and empty-image checks.
    struct Key {
        const char* name;
        MP_DriverFn driver;
    };
    for (const Key& k : {Key{"MP_calcPixelRegenbogen", MP_MT_calcPixelRegenbogen},
                         Key{"MP_calcPixelPolarLight", MP_MT_calcPixelPolarLight}}) {
        SCOPED_TRACE(k.name);
        auto p = RecordOf(k.name);
        // The set makes the blended path and its geometry tables part of every run.
        std::memcpy(p->p[kGeometry], kSet, sizeof kSet);
        bool refused = false;
        // Attempt n arms the failure hook with n - 1 and disarms it right after the call. The loop
        // ends at the first success, and every refusal before it must be MP_OUTOFMEMORY with the
        // destination untouched.
        for (int n = 1; n <= 32; ++n) {
            opkit::Sentinel dst(src.size());
            Image in = src;
            // Each attempt gets its own copy of the record.
            MP_Params copy = *p;
            // MP_ClearBuffer runs before every attempt so each one starts from the same buffer
            // state.
            MP_ClearBuffer();
            MP_TestFailAllocations(1, n - 1);
            const int rc = k.driver(30, 20, in.data(), dst.data(), 6, 6, &copy);
            MP_TestFailAllocations(0, 0);
            if (rc == MP_SUCCESS) break;
            refused = true;
            EXPECT_EQ(rc, MP_OUTOFMEMORY);
            EXPECT_TRUE(dst.untouched()) << "allocation " << n;
        }
        // The rainbow needs no buffer of its own: only a geometry table that cannot grow can stop it.
        if (k.driver == MP_MT_calcPixelPolarLight) {
            EXPECT_TRUE(refused);
        }
        opkit::Sentinel dst(src.size());
        Image in = src;
        // With the abort flag set, the run still reports MP_SUCCESS yet writes nothing. The flag
        // is cleared before the next call.
        MP_UI_SetAbort(1);
        EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched());
        // A null source gives MP_ZEROPOINTER. A height of 0 gives MP_SUCCESS and again leaves the
        // destination untouched.
        EXPECT_EQ(k.driver(30, 20, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(30, 0, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_TRUE(dst.untouched());
    }
}
