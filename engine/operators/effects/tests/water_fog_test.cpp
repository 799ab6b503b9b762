// The reflection and the tilt fog through their drivers.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "water_fog.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Tests the reflection and tilt-fog drivers: default records come from RecordOf, which checks
// their combo and geometry rows, and single cells are then edited per case. RunThreads takes the
// single-thread in-place run as the reference and expects two and three threads, in place and with
// two buffers, to match it. Fog cases install 8-bit pictures through FogSlot, which removes them
// again at the end of its scope. ExpectMaskedOutsideKept and the final failure test check that
// masking, refusal, cancelling and bad arguments leave pixels, destination and source as required.
class WaterFog : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

// Row numbers checked against the listed records and used to place the geometry set.
constexpr int kReflectionCombo = 4, kReflectionGeometry = 5, kFogCombo = 6, kFogGeometry = 7;

std::unique_ptr<MP_Params> RecordOf(const char* key, int combo, int geometry)
{
    int c = 0, g = 0;
    auto p = EffectsListRecord(key, &c, &g);
    EXPECT_EQ(c, combo);
    EXPECT_EQ(g, geometry);
    return p;
}
std::unique_ptr<MP_Params> ReflectionRecord()
{
    return RecordOf("MP_calcPixelReflection", kReflectionCombo, kReflectionGeometry);
}
std::unique_ptr<MP_Params> FogRecord() { return RecordOf("MP_calcPixelTiltFog", kFogCombo, kFogGeometry); }

// The reference is a single-thread in-place run; thread count 0 is restored at the end.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunInPlace(driver, p, src, w, h);
    for (int threads : {2, 3}) {
        MP_FrameSetThreadCount(threads);
        EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads";
        EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads, two buffers";
    }
    MP_FrameSetThreadCount(0);
    return one;
}

// Every pixel of row y, on all three channels, must lie within `tolerance` of `value`.
void ExpectRow(const Image& out, int w, int y, unsigned short value, int tolerance)
{
    for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 3; ++ch)
            ASSERT_NEAR(PixelAt(out, w, x, y)[ch], value, tolerance) << "row " << y << " column " << x;
}

constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.7f};

// The record is taken by value, so the set copied in and the geometry computed here do not reach
// the caller's record.
void ExpectMaskedOutsideKept(MP_DriverFn driver, MP_Params p, int geometryRow, const Image& src, int w, int h)
{
    std::memcpy(p.p[geometryRow], kSet, sizeof kSet);
    const Image out = RunThreads(driver, p, src, w, h);
    ASSERT_EQ(MP_calcGeometrySets(w, h, geometryRow, &p), MP_SUCCESS);
    int outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (MP_geometryWeightAt(x, y, &p) <= 0.0f) {
                ASSERT_EQ(PixelAt(out, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                ++outside;
            }
    EXPECT_GT(outside, 0);
    EXPECT_NE(out, src);
}

}   // namespace

// ---- Reflection -------------------------------------------------------------------------------------------

TEST_F(WaterFog, ReflectionWithoutWaterOnlyRoundTrips)
{
    const Image src = opkit::Noise(40, 30, 1u);
    // Case 0 removes all strength; case 3 puts the horizon at the bottom so no row lies below it;
    // both must return the stored source.
    for (int row : {0, 3}) {
        auto p = ReflectionRecord();
        if (row == 0)
            p->p[0][0] = 0.0f;   // no strength
        else
            p->p[3][1] = 1.0f;   // horizon at the bottom
        const Image out = RunThreads(MP_MT_calcPixelReflection, *p, src, 40, 30);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(src[i])) << "row " << row << ", " << i;
    }
}

TEST_F(WaterFog, ReflectionMirrorsTheRowsAboveTheHorizon)
{
    Image src = Uniform(64, 64, {12345, 12345, 12345});
    // A bright row 24 on a uniform ground, eight rows above the horizon at row 32 set by p[3][1] =
    // 0.5.
    for (int x = 0; x < 64; ++x) SetPixel(src, 64, x, 24, {40000, 40000, 40000});
    auto p = ReflectionRecord();
    p->p[0][0] = 1.0f;
    p->p[1][0] = 0.25f;
    p->p[2][0] = 0.0f;
    p->p[3][1] = 0.5f;
    const Image out = RunThreads(MP_MT_calcPixelReflection, *p, src, 64, 64);
    // Row 40 mirrors row 24 across row 32; 25857 is 40000 × 0.646447, the fade at that depth.
    ExpectRow(out, 64, 40, 25857, 1);   // fade 0.646447 of row 24
    // Rows above the horizon and the horizon row itself are left as their stored source, exactly.
    for (int y = 0; y < 32; ++y) ExpectRow(out, 64, y, storeOf(y == 24 ? 40000 : 12345), 0);
    ExpectRow(out, 64, 32, storeOf(12345), 0);

    // Mirrored rows above the top of the picture are taken from row 0.
    Image top = Uniform(64, 64, {10000, 10000, 10000});
    for (int x = 0; x < 64; ++x) SetPixel(top, 64, x, 0, {50000, 50000, 50000});
    // Full length makes the mirror reach past the top of the picture, which the two rows below
    // test.
    p->p[1][0] = 1.0f;
    const Image far = RunThreads(MP_MT_calcPixelReflection, *p, top, 64, 64);
    ExpectRow(far, 64, 45, 27465, 1);
    ExpectRow(far, 64, 63, 15201, 1);
}

TEST_F(WaterFog, ReflectionReportsColumnBands)
{
    auto p = ReflectionRecord();
    // A run of 100 with 640 must report exactly two steps, 0.1 and 0.9.
    const std::vector<float> got = EffectsProgress("MP_calcPixelReflection", *p, 100, 640);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0], 0.1f);
    EXPECT_FLOAT_EQ(got[1], 0.9f);
}

TEST_F(WaterFog, ReflectionBlendedKeepsMaskedPixels)
{
    auto p = ReflectionRecord();
    p->p[0][0] = 0.9f;
    ExpectMaskedOutsideKept(MP_MT_calcPixelReflection, *p, kReflectionGeometry, opkit::Noise(60, 50, 2u), 60, 50);
}

// ---- Tilt fog ---------------------------------------------------------------------------------------------

namespace {

// Fog picture slots 520..527, each 16 x 16 8-bit RGB with channel 1 = `value`.
class FogSlot {
public:
    // Three bytes per texel; index i with i % 3 == 1 is the green byte, so i = 4 holds `value` and
    // i = 3 and 5 hold 77.
    FogSlot(int slot, unsigned char value) : m_texture(slot, 16, 16, 3, [value](std::size_t i) {
        return i % 3 == 1 ? value : static_cast<unsigned char>(77);
    }) {}

private:
    opkit::InstalledTexture m_texture;
};

}   // namespace

TEST_F(WaterFog, FogEverywhere)
{
    const FogSlot slot(520, 255);
    auto p = FogRecord();
    // Row 1 at 1 puts the whole picture in the band, so every row must be fogged alike.
    p->p[1][0] = 1.0f;   // w = 0: the whole picture is in the band
    const Image black = RunThreads(MP_MT_calcPixelTiltFog, *p, Uniform(32, 32, {0, 0, 0}), 32, 32);
    for (int y = 0; y < 32; ++y) ExpectRow(black, 32, y, 47001, 1);
    const Image grey = RunThreads(MP_MT_calcPixelTiltFog, *p, Uniform(32, 32, {32768, 32768, 32768}), 32, 32);
    // The same fog lands at 47001 over black but 48434 over mid-grey, a smaller rise over the
    // brighter pixel.
    for (int y = 0; y < 32; ++y) ExpectRow(grey, 32, y, 48434, 1);   // thinner over brighter pixels
}

TEST_F(WaterFog, FogThatAddsNothingKeepsTheSource)
{
    const Image src = opkit::Noise(30, 24, 3u);
    {
        const FogSlot slot(520, 255);
        auto p = FogRecord();
        // Zero in row 2 must leave the source byte for byte; so must defaults over a picture whose
        // green is 0.
        p->p[2][0] = 0.0f;
        EXPECT_EQ(RunThreads(MP_MT_calcPixelTiltFog, *p, src, 30, 24), src);
    }
    const FogSlot clear(520, 0);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelTiltFog, *FogRecord(), src, 30, 24), src);
}

// A line of two equal points makes a round patch in relative coordinates: symmetric about the diagonal of a square
// picture for a point on it and a symmetric picture.
TEST_F(WaterFog, FogPatchAroundAPoint)
{
    const FogSlot slot(520, 255);
    auto p = FogRecord();
    // Both points at (0.4, 0.4), pixel 16 on a 40-pixel side, lying on the diagonal.
    p->p[4][0] = p->p[4][2] = 0.4f;
    p->p[4][1] = p->p[4][3] = 0.4f;
    const Image out = RunThreads(MP_MT_calcPixelTiltFog, *p, Uniform(40, 40, {5000, 5000, 5000}), 40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(PixelAt(out, 40, x, y)[ch], PixelAt(out, 40, y, x)[ch], 1) << x << "," << y;
    EXPECT_GT(PixelAt(out, 40, 16, 16)[0], 5000);
    // The far corner (39, 0) lies outside the patch and keeps the source exactly.
    EXPECT_EQ(PixelAt(out, 40, 39, 0), (Rgb{5000, 5000, 5000}));
}

TEST_F(WaterFog, FogTypeChoosesTheSlot)
{
    const Image src = Uniform(20, 20, {0, 0, 0});
    for (float type : {0.0f, 1.0f}) {
        SCOPED_TRACE(type);
        // Type 0 reads slot 520 and type 1 slot 527; only that slot holds a picture.
        const FogSlot only(type == 0.0f ? 520 : 527, 255);
        auto p = FogRecord();
        p->p[0][0] = type;
        p->p[1][0] = 1.0f;
        EXPECT_NE(RunThreads(MP_MT_calcPixelTiltFog, *p, src, 20, 20), src);
        // The opposite type reads the other end of the range, which is empty, so the run must
        // fail.
        p->p[0][0] = 1.0f - type;   // the other end of the range: an empty slot
        opkit::ExpectMissingTextureFailure(MP_MT_calcPixelTiltFog, *p, src, 20, 20);
    }
}

// Without its picture there is no fog to lay: the run fails and writes nothing, in place or not.
TEST_F(WaterFog, FogWithoutItsPictureFails)
{
    const Image src = opkit::Noise(20, 16, 4u);
    auto p = FogRecord();
    opkit::ExpectMissingTextureFailure(MP_MT_calcPixelTiltFog, *p, src, 20, 16);
    // A texture with 6 bytes per texel in slot 520 is still treated as missing.
    const opkit::InstalledTexture deep(520, 16, 16, 6, 255);   // the wrong layout is no picture either
    opkit::ExpectMissingTextureFailure(MP_MT_calcPixelTiltFog, *p, src, 20, 16);
}

TEST_F(WaterFog, FogBlendedKeepsMaskedPixels)
{
    const FogSlot slot(520, 200);
    auto p = FogRecord();
    p->p[1][0] = 1.0f;
    ExpectMaskedOutsideKept(MP_MT_calcPixelTiltFog, *p, kFogGeometry, opkit::Noise(60, 50, 5u), 60, 50);
}

TEST_F(WaterFog, FailuresAndCancelWriteNothing)
{
    const FogSlot slot(520, 255);
    const Image src = opkit::Noise(30, 20, 6u);
    struct Key {
        const char* name;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> (*record)();
    };
    // Both drivers run through the same checks; only the reflection's scratch failure is tested.
    for (const Key& k : {Key{"MP_calcPixelReflection", MP_MT_calcPixelReflection, ReflectionRecord},
                         Key{"MP_calcPixelTiltFog", MP_MT_calcPixelTiltFog, FogRecord}}) {
        SCOPED_TRACE(k.name);
        auto p = k.record();
        Image in = src;
        if (k.driver == MP_MT_calcPixelReflection) {
            opkit::Sentinel dst(src.size());
            // Clearing the buffer first forces the reflection to allocate, so (1, 0) makes that
            // allocation fail.
            MP_ClearBuffer();
            MP_TestFailAllocations(1, 0);
            EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
            MP_TestFailAllocations(0, 0);
            EXPECT_TRUE(dst.untouched());
        }
        opkit::Sentinel dst(src.size());
        // A cancelled run reports MP_SUCCESS yet must leave the destination as filled.
        MP_UI_SetAbort(1);
        EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched());
        // A null record is refused with MP_ZEROPOINTER.
        EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        // A negative width reports success and writes nothing.
        EXPECT_EQ(k.driver(-3, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_TRUE(dst.untouched());
        // After every call above the source buffer must still equal the original photograph.
        EXPECT_EQ(in, src);
    }
}
