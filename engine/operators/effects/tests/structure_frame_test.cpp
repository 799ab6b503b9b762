// What the structure overlays share: the colour shift, the row-7 mask curve worker, the output forms and the
// common driver steps, the last run through a small overlay of the test's own (the photograph inverted and
// multiplied by the picture's first sample).

#include "effects_test_support.h"

#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "structure_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

class StructureFrame : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

// ---- The test overlay ------------------------------------------------------------------------------------

constexpr int kSlotBase = 700;
constexpr int kSlotSpan = 4;
constexpr int kCombo = 1;
constexpr int kGeometry = 2;

float pictureFactor(const MP_EffectsContext& c) { return float(c.structure.picture8[0]) / 255.0f; }

MP_Color3f invertTimesPicture(const MP_EffectsContext& c, MP_Color3f s)
{
    const float f = pictureFactor(c);
    return {(1.0f - s.r) * f, (1.0f - s.g) * f, (1.0f - s.b) * f};
}

void testDirectTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureDirectRows(t, [&](int) { return [&](MP_Color3f s, int) { return invertTimesPicture(c, s); }; });
}

void testBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureBlendRows(t, [&](int) { return [&](MP_Color3f s, int) { return invertTimesPicture(c, s); }; });
}

// What the hooks saw, reset by each run.
struct Seen {
    int beforeGeometry = 0;
    int values = 0;
    int afterCopy = 0;
    bool geometryReadyBefore = false;   // the geometry row was prepared when beforeGeometry ran
    void* temporary = nullptr;
};
Seen g_seen;

struct TestOverlayOptions {
    int temporaryBytesPerTexel = 0;
    int beforeResult = MP_SUCCESS;
    int afterResult = MP_SUCCESS;
    bool powerTable = false;
    float exponent = 1.0f;
    int minSize = 1;
};
TestOverlayOptions g_options;

MP_StructureOverlay testOverlay()
{
    MP_StructureOverlay o;
    o.slotBase = kSlotBase;
    o.slotSpan = kSlotSpan;
    o.pictureBytesPerPixel = 3;
    o.minPictureWidth = o.minPictureHeight = g_options.minSize;
    o.comboRow = kCombo;
    o.geometryRow = kGeometry;
    o.directTask = testDirectTask;
    o.blendTask = testBlendTask;
    o.temporaryBytesPerTexel = g_options.temporaryBytesPerTexel;
    o.beforeGeometry = [](MP_EffectsContext& c, MP_Params*) {
        ++g_seen.beforeGeometry;
        g_seen.temporary = c.structure.temporary;
        return g_options.beforeResult;
    };
    o.values = [](MP_EffectsContext& c, const MP_Params*) {
        ++g_seen.values;
        c.powExponent = g_options.exponent;
    };
    o.powerTable = g_options.powerTable;
    o.afterCopy = [](MP_EffectsContext&, MP_Params*) {
        ++g_seen.afterCopy;
        return g_options.afterResult;
    };
    return o;
}

int testDriver(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    g_seen = Seen{};
    return MP_StructureRunOverlay(width, height, src, dst, params, testOverlay());
}

std::unique_ptr<MP_Params> TestRecord(float slider = 0.0f)
{
    auto p = opkit::Record(kCombo);
    p->p[0][0] = slider;
    return p;
}

// A dispatch key lent to the test driver while it lives (the progress reports need the dispatcher).
class LentKey {
public:
    explicit LentKey(const char* key) : m_key(key), m_previous(MP_GetDriver(key))
    {
        EXPECT_TRUE(MP_RegisterDriver(key, testDriver));
    }
    ~LentKey() { MP_RegisterDriver(m_key, m_previous); }

private:
    const char* m_key;
    MP_DriverFn m_previous;
};

}   // namespace

// ---- Colour shift ----------------------------------------------------------------------------------------

TEST_F(StructureFrame, ColourShift)
{
    struct Case {
        MP_Color3f c;
        float hs, ss;
        MP_Color3f expected;
    };
    const Case cases[] = {
        {{0.8f, 0.4f, 0.2f}, 0.0f, 0.0f, {0.8f, 0.4f, 0.2f}},
        {{0.8f, 0.4f, 0.2f}, 0.5f, 0.0f, {0.2f, 0.6f, 0.8f}},
        {{0.8f, 0.4f, 0.2f}, 0.0f, -1.0f, {0.8f, 0.799467f, 0.7992f}},   // saturation floor 0.001
        {{0.8f, 0.4f, 0.2f}, 0.0f, 1.0f, {0.8f, 0.266667f, 0.0f}},
        {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, {0.5f, 0.499f, 0.499f}},          // d 0.001, saturation 0.002
        {{0.0f, 0.0f, 0.0f}, 0.3f, 0.2f, {0.0f, 0.0f, 0.0f}},
        // the other sectors: green and blue largest, a hue turned below 0 and past a full turn
        {{0.2f, 0.8f, 0.4f}, 0.0f, 0.0f, {0.2f, 0.8f, 0.4f}},
        {{0.4f, 0.2f, 0.8f}, 0.0f, 0.0f, {0.4f, 0.2f, 0.8f}},
        {{0.8f, 0.4f, 0.2f}, -0.5f, 0.0f, {0.2f, 0.6f, 0.8f}},
        {{0.8f, 0.2f, 0.4f}, 0.25f, 0.0f, {0.7f, 0.8f, 0.2f}},
        {{1.5f, 0.5f, 0.5f}, 0.0f, 0.0f, {1.0f, 0.333333f, 0.333333f}},     // the value limited to 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << k.c.r << ", " << k.c.g << ", " << k.c.b << ") by (" << k.hs
                                          << ", " << k.ss << ")");
        const MP_Color3f r = MP_StructureColorShift(k.c, k.hs, k.ss);
        EXPECT_NEAR(r.r, k.expected.r, 1e-5);
        EXPECT_NEAR(r.g, k.expected.g, 1e-5);
        EXPECT_NEAR(r.b, k.expected.b, 1e-5);
    }
    // A value that is not a number never leaves the six sectors (and the result stays a colour).
    const MP_Color3f n = MP_StructureColorShift({0.8f, 0.4f, 0.2f}, std::nanf(""), 0.0f);
    EXPECT_NEAR(n.r, 0.8f, 1e-5);
}

// ---- Row-7 mask curve ------------------------------------------------------------------------------------

TEST_F(StructureFrame, RowSevenMaskCurve)
{
    struct Case {
        const char* name;
        float y;   // every y of row 7; < 0: the identity points
        std::size_t entry;
        float value;
    };
    const Case cases[] = {
        {"identity", -1.0f, 32768, 0.500008f},
        {"zero", 0.0f, 32768, 0.0f},
        {"zero, last", 0.0f, 65535, 0.0f},
        {"flat 1", 1.0f, 12345, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto p = opkit::Record(0);
        if (k.y < 0.0f)
            opkit::SetLinearCurve(*p, 7);
        else
            opkit::SetFlatCurve(*p, 7, k.y);
        opkit::SetFlatCurve(*p, 5, 0.3f);   // another curve in row 5 must not reach the table
        std::fill(std::begin(MP_CurveTable), std::end(MP_CurveTable), -7.0f);
        for (int threads : {1, 3}) {
            MP_FrameSetThreadCount(threads);
            MP_FrameRunTablePass(MP_MT_SplineTableSliceRow7, MP_FrameBlock(&MP_EffectsBlock, &MP_EffectsCtx, p.get()));
            EXPECT_NEAR(MP_CurveTable[k.entry], k.value, 2e-6) << threads << " threads";
        }
        if (k.y == 0.0f) {
            for (std::size_t i = 0; i < 65536; ++i) ASSERT_EQ(MP_CurveTable[i], 0.0f) << "entry " << i;
        }
    }

    // A bent curve in row 7 fills the table exactly as the row-5 worker fills it from the same points in row 5.
    auto seven = opkit::Record(0);
    auto five = opkit::Record(0);
    opkit::SetCurve(*seven, 7, {0.1f, 0.7f, 0.2f, 0.9f, 0.4f, 0.6f});
    opkit::SetCurve(*five, 5, {0.1f, 0.7f, 0.2f, 0.9f, 0.4f, 0.6f});
    MP_FrameSetThreadCount(3);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow5, MP_FrameBlock(&MP_EffectsBlock, &MP_EffectsCtx, five.get()));
    const std::vector<float> fromFive(std::begin(MP_CurveTable), std::end(MP_CurveTable));
    std::fill(std::begin(MP_CurveTable), std::end(MP_CurveTable), -7.0f);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow7, MP_FrameBlock(&MP_EffectsBlock, &MP_EffectsCtx, seven.get()));
    for (std::size_t i = 0; i < 65536; ++i) ASSERT_EQ(MP_CurveTable[i], fromFive[i]) << "entry " << i;
    EXPECT_NE(fromFive[10000], fromFive[40000]) << "the fixture's curve is flat";
}

// ---- Common driver steps ---------------------------------------------------------------------------------

TEST_F(StructureFrame, DirectAndBlendedForms)
{
    const opkit::InstalledTexture picture(kSlotBase, 3, 2, 3, 255);
    const int w = 37, h = 21;
    Image src = opkit::Noise(w, h, 5u);
    // Direct: exactly the inverted photograph, through the truncating store; the same on every thread count,
    // in place and out of place.
    auto p = TestRecord();
    const Image direct = opkit::RunChecked(testDriver, *p, src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(direct[i], MP_FloatToUShort(1.0f - MP_UShortToFloat(src[i]))) << "sample " << i;
    EXPECT_EQ(g_seen.beforeGeometry, 1);
    EXPECT_EQ(g_seen.values, 1);
    EXPECT_EQ(g_seen.afterCopy, 1);

    // Blended at 50 % opacity: halfway between the source and its inverse, within the float round trip.
    p->p[kCombo][1] = 50.0f;
    const Image half = opkit::RunChecked(testDriver, *p, src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_NEAR(half[i], 32767.5, 1.0) << "sample " << i;

    // A geometry set that masks part of the image out: those pixels keep their source samples exactly.
    p->p[kCombo][1] = 100.0f;
    const float set[8] = {1.0f, 0.25f, 0.3f, 1.0f, 0.5f, 1.0f, 0.2f, 0.5f};
    std::memcpy(&p->p[kGeometry][0], set, sizeof set);
    const Image masked = opkit::RunChecked(testDriver, *p, src, w, h);
    auto q = TestRecord();
    std::memcpy(&q->p[kGeometry][0], set, sizeof set);
    ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, q.get()), MP_SUCCESS);
    ASSERT_NE(q->geometry_needed, 0);
    int kept = 0, changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (MP_geometryWeightAt(x, y, q.get()) <= 0.0f) {
                ASSERT_EQ(PixelAt(masked, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                ++kept;
            } else if (PixelAt(masked, w, x, y) != PixelAt(src, w, x, y)) {
                ++changed;
            }
        }
    EXPECT_GT(kept, 0) << "the fixture masks nothing out";
    EXPECT_GT(changed, 0) << "the effect shows nowhere";
}

TEST_F(StructureFrame, RefusalsLeaveTheDestinationUntouched)
{
    const int w = 16, h = 12;
    Image src = opkit::Noise(w, h, 9u);
    struct Case {
        const char* name;
        int slot;                 // the slot the test fills (-1: none)
        int bytesPerPixel;
        int minSize;
        int temporary;            // bytes per texel of the test overlay's temporary
        int failAfter;            // -1: the allocation hook stays off; else: succeed this many, then fail
        bool clearScratch;
        int beforeResult;
        int expected;
        int beforeCalls;
    };
    {
        // Grow the engine's scratch buffer first, so the hook below refuses the temporary, not the buffer.
        const opkit::InstalledTexture picture(kSlotBase, 4, 4, 3, 255);
        auto p = TestRecord();
        Image out(src.size());
        ASSERT_EQ(testDriver(w, h, src.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
    }
    const Case cases[] = {
        {"empty slot", -1, 3, 1, 0, -1, false, MP_SUCCESS, MP_OUTOFMEMORY, 0},
        {"slot in the wrong format", kSlotBase, 6, 1, 0, -1, false, MP_SUCCESS, MP_OUTOFMEMORY, 0},
        {"picture below the minimum size", kSlotBase, 3, 8, 0, -1, false, MP_SUCCESS, MP_OUTOFMEMORY, 0},
        {"no scratch buffer", kSlotBase, 3, 1, 0, 0, true, MP_SUCCESS, MP_OUTOFMEMORY, 0},
        {"no temporary", kSlotBase, 3, 1, 6, 0, false, MP_SUCCESS, MP_OUTOFMEMORY, 0},
        {"operator step fails", kSlotBase, 3, 1, 6, -1, false, MP_OUTOFMEMORY, MP_OUTOFMEMORY, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<opkit::InstalledTexture> picture;
        if (k.slot >= 0) picture = std::make_unique<opkit::InstalledTexture>(k.slot, 4, 4, k.bytesPerPixel, 255);
        g_options = TestOverlayOptions{};
        g_options.minSize = k.minSize;
        g_options.temporaryBytesPerTexel = k.temporary;
        g_options.beforeResult = k.beforeResult;
        auto p = TestRecord();
        opkit::Sentinel dst(src.size());
        if (k.clearScratch) MP_ClearBuffer();
        if (k.failAfter >= 0) MP_TestFailAllocations(1, k.failAfter);
        EXPECT_EQ(testDriver(w, h, src.data(), dst.data(), 6, 6, p.get()), k.expected);
        MP_TestFailAllocations(0, 0);
        EXPECT_TRUE(dst.untouched()) << "first change at sample " << dst.firstChange();
        EXPECT_EQ(g_seen.beforeGeometry, k.beforeCalls);
        EXPECT_EQ(g_seen.values, 0);
        EXPECT_EQ(g_seen.afterCopy, 0);
    }
    g_options = TestOverlayOptions{};

    // The temporary reaches the operator's steps; null images and records, empty images.
    const opkit::InstalledTexture picture(kSlotBase, 4, 4, 3, 255);
    g_options.temporaryBytesPerTexel = 6;
    auto p = TestRecord();
    opkit::Sentinel dst(src.size());
    EXPECT_EQ(testDriver(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_NE(g_seen.temporary, nullptr);
    g_options = TestOverlayOptions{};
    opkit::Sentinel untouched(src.size());
    EXPECT_EQ(testDriver(w, h, nullptr, untouched.data(), 6, 6, p.get()), MP_ZEROPOINTER);
    EXPECT_EQ(testDriver(w, h, src.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
    EXPECT_EQ(testDriver(w, h, src.data(), untouched.data(), 6, 6, nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(testDriver(0, h, src.data(), untouched.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(testDriver(w, -3, src.data(), untouched.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_TRUE(untouched.untouched());
}

TEST_F(StructureFrame, CancelAndClosingStep)
{
    const opkit::InstalledTexture picture(kSlotBase, 4, 4, 3, 255);
    const int w = 16, h = 12;
    Image src = opkit::Noise(w, h, 3u);
    auto p = TestRecord();

    // Cancelled: success, the destination as it was, in place too, and no closing step.
    MP_UI_SetAbort(1);
    opkit::Sentinel dst(src.size());
    EXPECT_EQ(testDriver(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_TRUE(dst.untouched());
    Image inPlace = src;
    EXPECT_EQ(testDriver(w, h, inPlace.data(), inPlace.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(inPlace, src);
    EXPECT_EQ(g_seen.afterCopy, 0);
    MP_UI_SetAbort(0);

    // The closing step runs after the copy and its result is the driver's.
    g_options.afterResult = MP_OUTOFMEMORY;
    Image out(src.size());
    EXPECT_EQ(testDriver(w, h, src.data(), out.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    EXPECT_EQ(g_seen.afterCopy, 1);
    EXPECT_EQ(out[0], MP_FloatToUShort(1.0f - MP_UShortToFloat(src[0])));
    g_options = TestOverlayOptions{};
}

TEST_F(StructureFrame, PowerTableTakesTheOperatorsExponent)
{
    const opkit::InstalledTexture picture(kSlotBase, 4, 4, 3, 255);
    Image src = opkit::Noise(8, 8, 3u);
    Image out(src.size());
    auto p = TestRecord();
    g_options.powerTable = true;
    g_options.exponent = 1.5f;
    EXPECT_EQ(testDriver(8, 8, src.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_NEAR(MP_PowTable[16384], std::pow(16384.0 / 65535.0, 1.5), 1e-6);
    EXPECT_NEAR(MP_PowTable[65535], 1.0, 1e-6);
    g_options = TestOverlayOptions{};
}

TEST_F(StructureFrame, SlotChooserAndPicture)
{
    // The slider picks base + trunc(v x N + 0.05): 1.0 reaches the last slot of the range.
    const opkit::InstalledTexture last(kSlotBase + kSlotSpan, 2, 2, 3, 0);   // a black picture: all samples 0
    const int w = 8, h = 8;
    Image src = opkit::Noise(w, h, 4u);
    auto p = TestRecord(1.0f);
    const Image out = opkit::RunChecked(testDriver, *p, src, w, h);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
    auto first = TestRecord(0.0f);
    opkit::Sentinel dst(src.size());
    EXPECT_EQ(testDriver(w, h, src.data(), dst.data(), 6, 6, first.get()), MP_OUTOFMEMORY);   // slot 700 empty
}

TEST_F(StructureFrame, ProgressAfterEveryFourthSubPass)
{
    const opkit::InstalledTexture picture(kSlotBase, 4, 4, 3, 255);
    const LentKey lent("MP_calcPixelStructureFilmframe");
    auto p = TestRecord();
    const std::vector<float> progress = EffectsProgress("MP_calcPixelStructureFilmframe", *p, 8, 450);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_NEAR(progress[0], 64.0f / 450.0f, 1e-6);
    EXPECT_NEAR(progress[1], 321.0f / 450.0f, 1e-6);
}
