// The structure glow, the light border and the fault exposure through their drivers and the dispatcher.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "structure_glow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

class StructureGlow : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

constexpr int kCombo = 8, kGeometry = 9;

struct OverlayKey {
    const char* key;
    MP_DriverFn driver;
    int firstSlot, lastSlot;
    int sizeRow, turnRow, auraRow;   // -1: the operator has no such row
};
const OverlayKey kKeys[] = {
    {"MP_calcPixelStructureGlow", MP_MT_calcPixelStructureGlow, 600, 623, 1, 2, -1},
    {"MP_calcPixelLightBorder", MP_MT_calcPixelLightBorder, 630, 653, 1, 2, 4},
    {"MP_calcPixelFaultExposure", MP_MT_calcPixelFaultExposure, 680, 689, 1, 2, 4},
};
const OverlayKey& Glow() { return kKeys[0]; }

std::unique_ptr<MP_Params> RecordOf(const OverlayKey& k)
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord(k.key, &combo, &geometry);
    EXPECT_EQ(combo, kCombo);
    EXPECT_EQ(geometry, kGeometry);
    return p;
}

// An 8-bit RGB picture of w x h made by `texel(x, y, channel)`.
opkit::InstalledTexture* Picture(int slot, int w, int h, std::function<unsigned char(int, int, int)> texel)
{
    return new opkit::InstalledTexture(slot, w, h, 3, [=](std::size_t i) {
        const int ch = int(i % 3), px = int(i / 3);
        return texel(px % w, px / w, ch);
    });
}

// The result with 1 and 3 frame threads, in place and out of place, which must all agree.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    MP_FrameSetThreadCount(3);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "3 threads";
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "3 threads in place";
    MP_FrameSetThreadCount(0);
    return one;
}

// Mean of the first channel over columns [x0, x1) and rows [y0, y1).
double MeanRed(const Image& img, int w, int x0, int x1, int y0, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += PixelAt(img, w, x, y)[0];
    return sum / double((x1 - x0) * (y1 - y0));
}

}   // namespace

// Where the layer is black, H = 0 gives v = s in both passes: each pass only stores the source again.
TEST_F(StructureGlow, BlackPictureOnlyStoresTheSourceTwice)
{
    const Image src = opkit::Noise(40, 30, 11u);
    for (const OverlayKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        const opkit::InstalledTexture black(k.firstSlot, 20, 16, 3, 0);
        auto p = RecordOf(k);
        const Image out = RunThreads(k.driver, *p, src, 40, 30);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(storeOf(src[i]))) << "sample " << i;
    }
}

// A white picture on a black photograph: the placed square is lit, the halo of the blurred pass reaches past it
// but stays darker. Glow "Größe" g gives a square of side max(W, H) x (0.01 + 2.49 g): 16 pixels here, centred
// on (32, 24); its inner area (texel coordinates inside the picture) is columns 25..38 and rows 16..30.
TEST_F(StructureGlow, GlowLightsItsSquareAndAHaloAroundIt)
{
    const opkit::InstalledTexture white(600, 10, 10, 3, 255);
    auto p = RecordOf(Glow());
    p->p[1][0] = (0.25f - 0.01f) / 2.49f;
    const Image out = RunThreads(MP_MT_calcPixelStructureGlow, *p, Uniform(64, 48, {0, 0, 0}), 64, 48);
    unsigned short darkestInside = 65535, brightestOutside = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const unsigned short v = PixelAt(out, 64, x, y)[1];
            if (x >= 25 && x <= 38 && y >= 16 && y <= 30)
                darkestInside = std::min(darkestInside, v);
            else if (x < 23 || x > 40 || y < 14 || y > 32)
                brightestOutside = std::max(brightestOutside, v);
        }
    // Pass 0 alone puts trunc(0.75 x 65280 / 65535 x 65535) = 48960 into the square.
    EXPECT_GE(darkestInside, 48960);
    EXPECT_LT(brightestOutside, darkestInside);
    // The halo: the layer blurred with the kernel trunc(48 x 0.48) = 23 over 3 passes (7 pixels a pass) reaches
    // 21 pixels past the square.
    EXPECT_GT(PixelAt(out, 64, 8, 24)[1], 0) << "left of the square";
    EXPECT_GT(PixelAt(out, 64, 32, 2)[1], 0) << "above the square";
    EXPECT_EQ(PixelAt(out, 64, 0, 0), (Rgb{0, 0, 0})) << "beyond the halo's reach";
}

// "Aura" 0: the second pass of the border and the fault exposure adds nothing and the blur radius is 0. Away
// from the picture's bright block the photograph is then only stored twice; with "Aura" 0.5 the halo lights it.
TEST_F(StructureGlow, AuraZeroLeavesOnlyTheSharpPass)
{
    const Image src = Uniform(64, 48, {20000, 30000, 40000});
    for (const OverlayKey* k : {&kKeys[1], &kKeys[2]}) {
        SCOPED_TRACE(k->key);
        // Bright texels 2..5 of a 16 x 16 picture: image columns 8..23 and rows 6..17 with "Größe" 0.
        std::unique_ptr<opkit::InstalledTexture> block(Picture(k->firstSlot, 16, 16, [](int x, int y, int) {
            return (x >= 2 && x <= 5 && y >= 2 && y <= 5) ? 255 : 0;
        }));
        auto p = RecordOf(*k);
        p->p[k->auraRow][0] = 0.0f;
        const Image without = RunThreads(k->driver, *p, src, 64, 48);
        p->p[k->auraRow][0] = 0.5f;
        const Image with = RunThreads(k->driver, *p, src, 64, 48);
        const Rgb stored{storeOf(storeOf(20000)), storeOf(storeOf(30000)), storeOf(storeOf(40000))};
        for (int y = 30; y < 48; ++y)
            for (int x = 36; x < 64; ++x) ASSERT_EQ(PixelAt(without, 64, x, y), stored) << x << "," << y;
        // "Aura" 0.5: A = 1.5, kernel trunc(48 x 0.3 x 0.5 x 1.5) = 10 over 4 passes, reaching 8 pixels.
        EXPECT_GT(PixelAt(with, 64, 27, 20)[0], stored[0]);
        EXPECT_EQ(PixelAt(with, 64, 40, 34), stored) << "beyond the halo's reach";
        EXPECT_GT(PixelAt(without, 64, 15, 12)[0], stored[0]) << "the block itself is lit in pass 0";
    }
}

// A picture bright on its left half. The unturned values keep the light on the left of the image; a quarter
// turn puts it at the top or the bottom.
TEST_F(StructureGlow, TurnValuesMoveTheLight)
{
    struct Case {
        const OverlayKey* k;
        float winkel;
        bool quarter;
    };
    const Case cases[] = {{&kKeys[0], 0.5f, false}, {&kKeys[0], 0.25f, true}, {&kKeys[0], 0.75f, true},
                          {&kKeys[1], 0.0f, false}, {&kKeys[1], 0.25f, true}, {&kKeys[1], 0.5f, false},
                          {&kKeys[2], 0.0f, false}, {&kKeys[2], 0.75f, true}};
    const Image src = Uniform(48, 48, {8000, 8000, 8000});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.k->key) + " Winkel " + std::to_string(c.winkel));
        std::unique_ptr<opkit::InstalledTexture> half(
            Picture(c.k->firstSlot, 32, 32, [](int x, int, int) { return x < 16 ? 255 : 0; }));
        auto p = RecordOf(*c.k);
        p->p[c.k->turnRow][0] = c.winkel;
        if (c.k->auraRow >= 0) p->p[c.k->auraRow][0] = 0.0f;   // no halo: only the sharp light counts
        else p->p[1][0] = (1.0f - 0.01f) / 2.49f;             // the glow's square covers the image
        const Image out = RunThreads(c.k->driver, *p, src, 48, 48);
        const double left = MeanRed(out, 48, 2, 18, 2, 46), right = MeanRed(out, 48, 30, 46, 2, 46);
        const double top = MeanRed(out, 48, 2, 46, 2, 18), bottom = MeanRed(out, 48, 2, 46, 30, 46);
        if (c.quarter) {
            EXPECT_GT(std::max(top, bottom), 4.0 * std::min(top, bottom));
            EXPECT_NEAR(left, right, 0.05 * (left + right));
        } else if (c.winkel == 0.5f && c.k == &kKeys[1]) {
            EXPECT_GT(right, 4.0 * left) << "half a turn puts the light on the right";
        } else {
            EXPECT_GT(left, 4.0 * right);
            EXPECT_NEAR(top, bottom, 0.05 * (top + bottom));
        }
    }
}

// "Typ" 0 and 1 read the first and last slot of each range; a slot without a picture refuses the run.
TEST_F(StructureGlow, TypeChoosesTheEndsOfTheSlotRange)
{
    const Image src = Uniform(24, 16, {10000, 10000, 10000});
    for (const OverlayKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = RecordOf(k);
        const Rgb untouched{storeOf(storeOf(10000)), storeOf(storeOf(10000)), storeOf(storeOf(10000))};
        {
            const opkit::InstalledTexture black(k.firstSlot, 8, 8, 3, 0);
            const opkit::InstalledTexture white(k.lastSlot, 8, 8, 3, 255);
            p->p[0][0] = 0.0f;
            EXPECT_EQ(PixelAt(RunThreads(k.driver, *p, src, 24, 16), 24, 12, 8), untouched);
            p->p[0][0] = 1.0f;
            EXPECT_GT(PixelAt(RunThreads(k.driver, *p, src, 24, 16), 24, 12, 8)[0], 20000);
        }
        const opkit::InstalledTexture only(k.firstSlot, 8, 8, 3, 255);
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_Params copy = *p;
        EXPECT_EQ(k.driver(24, 16, in.data(), dst.data(), 6, 6, &copy), MP_OUTOFMEMORY) << "the last slot is empty";
        EXPECT_TRUE(dst.untouched());
    }
}

// The fault exposure's enlargement stays within 1..1.5, and its picture covers the whole image for any "Größe":
// every column, the first included (its placement has no column test; the sampler clamps at the picture's
// edges), of every row whose picture row lies before the last texel row. The light border's placement keeps
// the column test, which leaves column 0 dark at "Größe" 0.
TEST_F(StructureGlow, FaultExposureCoversTheImageAtEverySize)
{
    const OverlayKey& fault = kKeys[2];
    std::unique_ptr<opkit::InstalledTexture> ramp(
        Picture(680, 16, 16, [](int x, int y, int) { return static_cast<unsigned char>(100 + 8 * x + 2 * y); }));
    const Image src = Uniform(40, 30, {5000, 5000, 5000});
    auto p = RecordOf(fault);
    p->p[4][0] = 0.0f;
    Image results[4];
    const float sizes[4] = {0.0f, 1.0f, 7.0f, -3.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(sizes[i]);
        p->p[1][0] = sizes[i];
        results[i] = RunThreads(fault.driver, *p, src, 40, 30);
        for (int y = 0; y < 28; ++y)   // at "Größe" 0 row 28 is picture row 28 / 30 x 16 = 14.9 < 15
            for (int x = 0; x < 40; ++x) ASSERT_GT(PixelAt(results[i], 40, x, y)[0], 5000) << x << "," << y;
    }
    std::unique_ptr<opkit::InstalledTexture> borderRamp(
        Picture(630, 16, 16, [](int x, int y, int) { return static_cast<unsigned char>(100 + 8 * x + 2 * y); }));
    auto border = RecordOf(kKeys[1]);
    border->p[4][0] = 0.0f;
    const Image framed = RunThreads(MP_MT_calcPixelLightBorder, *border, src, 40, 30);
    EXPECT_EQ(PixelAt(framed, 40, 0, 10), (Rgb{storeOf(storeOf(5000)), storeOf(storeOf(5000)), storeOf(storeOf(5000))}));
    EXPECT_GT(PixelAt(framed, 40, 1, 10)[0], 5000);
    EXPECT_NE(results[0], results[1]);
    EXPECT_EQ(results[2], results[1]) << "a size beyond the slider's end is the largest";
    EXPECT_EQ(results[3], results[0]) << "a size below the slider's start is the smallest";
}

TEST_F(StructureGlow, ProgressAtTheFourFixedPoints)
{
    for (const OverlayKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        const opkit::InstalledTexture white(k.firstSlot, 8, 8, 3, 200);
        auto p = RecordOf(k);
        const std::vector<float> values = EffectsProgress(k.key, *p, 16, 300);
        EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
        const std::vector<float> span = EffectsProgress(k.key, *p, 16, 12, 0.5f, 0.25f);
        EXPECT_EQ(span, (std::vector<float>{0.5625f, 0.625f, 0.6875f, 0.75f}));
    }
}

// With an additive set the pixels outside it keep the source exactly through both passes; inside the light
// shows.
TEST_F(StructureGlow, PixelsOutsideTheSetKeepTheirSource)
{
    constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.3f};
    const Image src = opkit::Noise(48, 40, 3u);
    for (const OverlayKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        const opkit::InstalledTexture white(k.firstSlot, 12, 12, 3, 230);
        auto p = RecordOf(k);
        std::memcpy(p->p[kGeometry], kSet, sizeof kSet);
        const Image out = RunThreads(k.driver, *p, src, 48, 40);
        MP_Params copy = *p;
        ASSERT_EQ(MP_calcGeometrySets(48, 40, kGeometry, &copy), MP_SUCCESS);
        int outside = 0, changed = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                if (MP_geometryWeightAt(x, y, &copy) <= 0.0f) {
                    ASSERT_EQ(PixelAt(out, 48, x, y), PixelAt(src, 48, x, y)) << x << "," << y;
                    ++outside;
                } else if (PixelAt(out, 48, x, y) != PixelAt(src, 48, x, y)) {
                    ++changed;
                }
            }
        EXPECT_GT(outside, 0);
        EXPECT_GT(changed, 0);
    }
}

// The blended form with a layer method and an opacity: the thread counts agree, and at opacity 0 the source
// comes back stored once per pass.
TEST_F(StructureGlow, BlendedFormFollowsMethodAndOpacity)
{
    const Image src = opkit::Noise(36, 28, 9u);
    for (const OverlayKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        std::unique_ptr<opkit::InstalledTexture> picture(Picture(k.firstSlot, 20, 20, [](int x, int y, int ch) {
            return static_cast<unsigned char>((x * 13 + y * 7 + ch * 50) & 0xFF);
        }));
        auto p = RecordOf(k);
        p->p[kCombo][0] = 3.0f;
        p->p[kCombo][1] = 60.0f;
        const Image blended = RunThreads(k.driver, *p, src, 36, 28);
        p->p[kCombo][0] = 0.0f;
        p->p[kCombo][1] = 100.0f;
        EXPECT_NE(blended, RunThreads(k.driver, *p, src, 36, 28));
        p->p[kCombo][1] = 0.0f;
        const Image none = RunThreads(k.driver, *p, src, 36, 28);
        if (k.driver == MP_MT_calcPixelStructureGlow) {
            for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(none[i], storeOf(storeOf(src[i])));
        } else {
            // The halo pass of the border and the fault exposure runs at opacity 1 whatever the record says: it
            // only adds light to the twice-stored source.
            bool lit = false;
            for (std::size_t i = 0; i < src.size(); ++i) {
                ASSERT_GE(none[i], storeOf(storeOf(src[i]))) << "sample " << i;
                lit = lit || none[i] > storeOf(storeOf(src[i]));
            }
            EXPECT_TRUE(lit);
        }
    }
}

// Empty images, null arguments, cancel, an empty slot, and every allocation of a run refused in turn (the
// scratch result, the layer, the wide picture, the turn's and the blur's work buffers, the geometry tables):
// either the run succeeds or it answers MP_OUTOFMEMORY with the destination as it was.
TEST_F(StructureGlow, FailuresLeaveTheDestination)
{
    constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.3f};
    const Image src = opkit::Noise(30, 20, 4u);
    for (const OverlayKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = RecordOf(k);
        {
            opkit::Sentinel dst(src.size());
            Image in = src;
            MP_Params copy = *p;
            EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, &copy), MP_OUTOFMEMORY) << "empty slot";
            EXPECT_TRUE(dst.untouched());
        }
        const opkit::InstalledTexture white(k.firstSlot, 12, 10, 3, 180);
        std::memcpy(p->p[kGeometry], kSet, sizeof kSet);
        if (k.auraRow >= 0) p->p[k.auraRow][0] = 1.0f;   // a halo kernel of 9: the blur runs
        int refusals = 0;
        for (int n = 1; n <= 64; ++n) {
            opkit::Sentinel dst(src.size());
            Image in = src;
            MP_Params copy = *p;
            MP_ClearBuffer();
            MP_TestFailAllocations(1, n - 1);
            const int rc = k.driver(30, 20, in.data(), dst.data(), 6, 6, &copy);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(in, src);
            if (rc == MP_SUCCESS) break;
            ++refusals;
            EXPECT_EQ(rc, MP_OUTOFMEMORY) << "allocation " << n;
            EXPECT_TRUE(dst.untouched()) << "allocation " << n;
        }
        // Scratch, layer, wide picture, the turn's buffer, the blur's buffers: at least five ways to fail.
        EXPECT_GE(refusals, 5);

        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_UI_SetAbort(1);
        EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched()) << "a cancelled run wrote at sample " << dst.firstChange();
        const long before = MP_TestAllocationCount();
        EXPECT_EQ(k.driver(0, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(MP_TestAllocationCount(), before);
        EXPECT_EQ(k.driver(30, 20, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(30, 20, in.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_TRUE(dst.untouched());
    }
}

// A glow placed entirely off the image, or so small that its rectangle is empty, places nothing: the run
// succeeds and only stores the source twice.
TEST_F(StructureGlow, EmptyOrDistantRectanglesPlaceNothing)
{
    const opkit::InstalledTexture white(600, 500, 500, 3, 255);
    const Image src = opkit::Noise(20, 16, 8u);
    struct Case {
        const char* name;
        float size, x, y;
    };
    const Case cases[] = {{"off to the right", 0.1f, 3.0f, 0.5f},
                          {"far above", 0.1f, 0.5f, -1e9f},
                          {"empty: 0.2 pixels wide around (10.5, 8.5)", 0.0f, 0.525f, 0.53125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = RecordOf(Glow());
        p->p[1][0] = c.size;
        p->p[6][0] = c.x;
        p->p[6][1] = c.y;
        const Image out = RunThreads(MP_MT_calcPixelStructureGlow, *p, src, 20, 16);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(storeOf(src[i]))) << "sample " << i;
    }
}

TEST_F(StructureGlow, DefaultRecordsRunThroughTheDispatcher)
{
    for (const OverlayKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        std::unique_ptr<opkit::InstalledTexture> picture(Picture(k.firstSlot, 32, 32, [](int x, int y, int ch) {
            return static_cast<unsigned char>((x * 8 + y * 3 + ch * 40) & 0xFF);
        }));
        auto p = RecordOf(k);
        Image img = opkit::Noise(64, 48, 6u);
        const Image before = img;
        MP_Params copy = *p;
        EXPECT_EQ(MP_UI_CalcKernelCPU(k.key, 64, 48, img.data(), img.data(), 6, 6, &copy, 0, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(img, before);
    }
}
