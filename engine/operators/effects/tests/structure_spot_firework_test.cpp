// The structure spot and the structure firework through their drivers and the dispatcher.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "structure_glow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

class StructureSpotFirework : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

constexpr int kSpotCombo = 7, kSpotGeometry = 8;
constexpr int kFireworkCombo = 8, kFireworkGeometry = 9;

std::unique_ptr<MP_Params> SpotRecord()
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord("MP_calcPixelStructureSpot", &combo, &geometry);
    EXPECT_EQ(combo, kSpotCombo);
    EXPECT_EQ(geometry, kSpotGeometry);
    return p;
}

std::unique_ptr<MP_Params> FireworkRecord()
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord("MP_calcPixelStructureFirework", &combo, &geometry);
    EXPECT_EQ(combo, kFireworkCombo);
    EXPECT_EQ(geometry, kFireworkGeometry);
    return p;
}

// The result with 1 and 3 frame threads, in place and out of place, and a second run, which must all agree.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    MP_FrameSetThreadCount(3);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "3 threads";
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "3 threads in place";
    MP_FrameSetThreadCount(0);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "a second run";
    return one;
}

std::unique_ptr<opkit::InstalledTexture> Pattern(int slot, int w, int h)
{
    return std::make_unique<opkit::InstalledTexture>(slot, w, h, 3, [](std::size_t i) {
        return static_cast<unsigned char>((i * 37u + (i / 3) * 11u) & 0xFF);
    });
}

struct Key {
    const char* key;
    MP_DriverFn driver;
    int firstSlot;
    std::unique_ptr<MP_Params> (*record)();
};
const Key kKeys[] = {{"MP_calcPixelStructureSpot", MP_MT_calcPixelStructureSpot, 740, SpotRecord},
                     {"MP_calcPixelStructureFirework", MP_MT_calcPixelStructureFirework, 720, FireworkRecord}};

}   // namespace

// ---- Spot ---------------------------------------------------------------------------------------------------

// The direct form adds ((K x ((C x lay) >> 15)) >> 15): nothing with K = 0 or C = 0, channel by channel.
TEST_F(StructureSpotFirework, SpotWithoutStrengthOrColourAddsNothing)
{
    const opkit::InstalledTexture white(740, 600, 600, 3, 255);
    const Image src = opkit::Noise(48, 40, 2u);
    struct Case {
        const char* name;
        float intensity;
        float colour[3];
        bool keepsChannel[3];
    };
    const Case cases[] = {{"Intensität 0", 0.0f, {1.0f, 1.0f, 1.0f}, {true, true, true}},
                          {"black", 0.5f, {0.0f, 0.0f, 0.0f}, {true, true, true}},
                          {"no green", 1.0f, {1.0f, 0.0f, 1.0f}, {false, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = SpotRecord();
        p->p[1][0] = 1.0f;   // a square of three image widths: the whole image lies under the canvas
        p->p[5][1] = 0.5f;
        p->p[3][0] = c.intensity;
        for (int ch = 0; ch < 3; ++ch) p->p[6][2 + ch] = c.colour[ch];
        const Image out = RunThreads(MP_MT_calcPixelStructureSpot, *p, src, 48, 40);
        bool changed[3] = {};
        for (std::size_t i = 0; i < src.size(); ++i) {
            if (c.keepsChannel[i % 3])
                ASSERT_EQ(out[i], src[i]) << "sample " << i;
            else
                changed[i % 3] = changed[i % 3] || out[i] != src[i];
        }
        for (int ch = 0; ch < 3; ++ch)
            if (!c.keepsChannel[ch]) {
                EXPECT_TRUE(changed[ch]) << "channel " << ch;
            }
    }
}

// Near the image centre the spot's layer is the canvas centre, which a 600 x 600 picture covers: 255 x 256 with
// "Schärfe" 0 (the sharpness curve is the identity then), which the turn's 14-bit bilinear weights store as
// lay = 65279. With "Intensität" 0.5, K = trunc(0.5^0.8 x 32767) = 18819; the colour (1, 0.5, 0.25) gives
// C = (32767, 16383, 8191), so 10000 gains 37489, 18743 and 9371.
TEST_F(StructureSpotFirework, SpotAddsItsColourInFixedPoint)
{
    const opkit::InstalledTexture white(740, 600, 600, 3, 255);
    auto p = SpotRecord();
    p->p[1][0] = 1.0f;
    p->p[3][0] = 0.5f;
    p->p[4][0] = 0.0f;
    p->p[5][1] = 0.5f;
    p->p[6][2] = 1.0f;
    p->p[6][3] = 0.5f;
    p->p[6][4] = 0.25f;
    const Image out = RunThreads(MP_MT_calcPixelStructureSpot, *p, Uniform(64, 64, {10000, 10000, 10000}), 64, 64);
    for (int y = 26; y <= 38; ++y)
        for (int x = 26; x <= 38; ++x) ASSERT_EQ(PixelAt(out, 64, x, y), (Rgb{47489, 28743, 19371})) << x << "," << y;

    // A white photograph stays white: the direct form is capped at 65535.
    const Image white16 = RunThreads(MP_MT_calcPixelStructureSpot, *p, Uniform(64, 64, {65535, 65535, 65535}), 64, 64);
    for (unsigned short v : white16) ASSERT_EQ(v, 65535);
    p->p[3][0] = 1.0f;
    p->p[6][3] = p->p[6][4] = 1.0f;
    const Image full = RunThreads(MP_MT_calcPixelStructureSpot, *p, Uniform(64, 64, {65535, 65535, 65535}), 64, 64);
    for (unsigned short v : full) ASSERT_EQ(v, 65535);
}

// "Größe" 0 on a 1000 x 1000 photograph with the spot at (0.5, 0.25): the placed square has side 10 around
// (500, 250); every pixel outside columns 494..505 and rows 244..255 keeps its source exactly.
TEST_F(StructureSpotFirework, SpotSizeZeroTouchesOnlyItsSmallSquare)
{
    const opkit::InstalledTexture white(740, 600, 600, 3, 255);
    auto p = SpotRecord();
    p->p[1][0] = 0.0f;
    p->p[3][0] = 1.0f;
    constexpr int n = 1000;
    const Image src = Uniform(n, n, {30000, 20000, 10000});
    MP_FrameSetThreadCount(3);
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelStructureSpot, *p, src, n, n);
    MP_FrameSetThreadCount(0);
    int lit = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Rgb v = PixelAt(out, n, x, y);
            if (x >= 494 && x <= 505 && y >= 244 && y <= 255) {
                lit += v != PixelAt(src, n, x, y);
                continue;
            }
            ASSERT_EQ(v, (Rgb{30000, 20000, 10000})) << x << "," << y;
        }
    EXPECT_GT(lit, 0) << "the spot's own square is lit";
}

// "Schärfe" s gives the exponent 1 + 3 s^0.75 of the picture's curve: 1 at 0 (the bytes x 256 unchanged), 4 at 1.
TEST_F(StructureSpotFirework, SpotSharpnessCurve)
{
    const opkit::InstalledTexture grey(740, 20, 20, 3, 128);
    const Image src = Uniform(16, 16, {1000, 1000, 1000});
    struct Case {
        float sharpness;
        double exponent;
    };
    for (const Case c : {Case{0.0f, 1.0}, Case{1.0f, 4.0}}) {
        SCOPED_TRACE(c.sharpness);
        auto p = SpotRecord();
        p->p[4][0] = c.sharpness;
        Image in = src, out(src.size());
        MP_Params copy = *p;
        ASSERT_EQ(MP_MT_calcPixelStructureSpot(16, 16, in.data(), out.data(), 6, 6, &copy), MP_SUCCESS);
        for (int v = 0; v < 256; ++v) {
            const double expected = std::pow(double(v * 256) / 65535.0, c.exponent) * 65535.0;
            if (c.exponent == 1.0)
                ASSERT_EQ(MP_IntCurveTable[v * 256], v * 256) << "byte " << v;
            else
                ASSERT_NEAR(MP_IntCurveTable[v * 256], expected, 1.0) << "byte " << v;
        }
    }
}

// The canvas takes pictures up to 1099 texels across; a larger one would be set before the canvas's first texel
// and is refused like a missing picture, with nothing written.
TEST_F(StructureSpotFirework, SpotRefusesPicturesLargerThanItsCanvas)
{
    const Image src = opkit::Noise(24, 20, 5u);
    struct Case {
        int w, h;
        int result;
    };
    for (const Case c : {Case{1100, 8, MP_OUTOFMEMORY}, Case{8, 1100, MP_OUTOFMEMORY}, Case{1099, 6, MP_SUCCESS},
                         Case{5, 1099, MP_SUCCESS}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const opkit::InstalledTexture picture(740, c.w, c.h, 3, 255);
        auto p = SpotRecord();
        opkit::Sentinel dst(src.size());
        Image in = src;
        const long before = MP_TestAllocationCount();
        EXPECT_EQ(MP_MT_calcPixelStructureSpot(24, 20, in.data(), dst.data(), 6, 6, p.get()), c.result);
        EXPECT_EQ(dst.untouched(), c.result != MP_SUCCESS);
        if (c.result != MP_SUCCESS) {
            EXPECT_EQ(MP_TestAllocationCount(), before);
        }
    }
}

TEST_F(StructureSpotFirework, SpotBlendedFormKeepsMaskedPixels)
{
    constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.3f};
    const auto picture = Pattern(740, 600, 600);
    const Image src = opkit::Noise(40, 36, 12u);
    auto p = SpotRecord();
    p->p[1][0] = 1.0f;
    p->p[5][1] = 0.5f;
    std::memcpy(p->p[kSpotGeometry], kSet, sizeof kSet);
    const Image out = RunThreads(MP_MT_calcPixelStructureSpot, *p, src, 40, 36);
    MP_Params copy = *p;
    ASSERT_EQ(MP_calcGeometrySets(40, 36, kSpotGeometry, &copy), MP_SUCCESS);
    int changed = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 40; ++x) {
            if (MP_geometryWeightAt(x, y, &copy) <= 0.0f)
                ASSERT_EQ(PixelAt(out, 40, x, y), PixelAt(src, 40, x, y)) << x << "," << y;
            else
                changed += PixelAt(out, 40, x, y) != PixelAt(src, 40, x, y);
        }
    EXPECT_GT(changed, 0);

    // Opacity 0 through the blended form: the source stored once.
    std::memset(p->p[kSpotGeometry], 0, sizeof kSet);
    p->p[kSpotCombo][1] = 0.0f;
    const Image none = RunThreads(MP_MT_calcPixelStructureSpot, *p, src, 40, 36);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(none[i], storeOf(src[i])) << "sample " << i;
}

// ---- Firework -----------------------------------------------------------------------------------------------

TEST_F(StructureSpotFirework, FireworkBlackPictureOnlyStoresThreeTimes)
{
    const opkit::InstalledTexture black(720, 32, 32, 3, 0);
    const Image src = opkit::Noise(40, 32, 21u);
    auto p = FireworkRecord();
    p->p[1][0] = 1.0f;
    const Image out = RunThreads(MP_MT_calcPixelStructureFirework, *p, src, 40, 32);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], storeOf(storeOf(storeOf(src[i])))) << "sample " << i;
}

// The jitter: the family seed, Z reseeds with (r1 & 0xFFFF) x 32768 + (r2 & 0xFFFF), then per texel, row by row,
// two draws per channel: d = trunc(Z x (r & 0x3FFF) / 1000), negative when the next draw is odd.
TEST_F(StructureSpotFirework, FireworkJitterFollowsItsDraws)
{
    constexpr int w = 5, h = 3;
    std::vector<unsigned short> table(std::size_t(w) * h * 3, 0x5A5A);
    for (int Z : {0, 7, 1000}) {
        SCOPED_TRACE(Z);
        MP_StructureFireworkJitter(table.data(), w, h, Z);
        opkit::RandomOracle oracle(MP_EFFECTS_RANDOM_SEED);
        for (int i = 0; i < Z; ++i) {
            const unsigned r1 = unsigned(oracle.next()) & 0xFFFFu, r2 = unsigned(oracle.next()) & 0xFFFFu;
            oracle = opkit::RandomOracle(r1 * 32768u + r2);
        }
        for (int texel = 0; texel < w * h; ++texel)
            for (int ch = 0; ch < 2; ++ch) {
                int d = Z * (oracle.next() & 0x3FFF) / 1000;
                if (oracle.next() & 1) d = -d;
                const int code = table[std::size_t(texel) * 3 + std::size_t(ch)];
                ASSERT_EQ(code, 0x4000 + d) << "texel " << texel << " channel " << ch;
                if (Z == 0) {
                    ASSERT_EQ(code, 0x4000);
                }
                ASSERT_LE(std::abs(code - 0x4000), Z * 16383 / 1000);
            }
    }
}

// A white picture on a black photograph: the placed square is lit; the softening blurs only the placed rows
// widened by r = trunc(200 x 0.02) = 4 and then by 12, so light spreads below the square but never reaches rows
// beyond [79 - 16, 120 + 16).
TEST_F(StructureSpotFirework, FireworkSoftensOnlyAroundThePlacedRows)
{
    const opkit::InstalledTexture white(720, 16, 16, 3, 255);
    auto p = FireworkRecord();
    p->p[7][1] = 0.5f;   // centre (100, 100), side 200 x 0.205 = 41: rows 79 .. 120
    p->p[6][0] = 0.0f;
    const Image out = RunThreads(MP_MT_calcPixelStructureFirework, *p, Uniform(200, 200, {0, 0, 0}), 200, 200);
    EXPECT_GT(PixelAt(out, 200, 100, 100)[0], 30000);
    EXPECT_GT(PixelAt(out, 200, 100, 125)[0], 0) << "the softened light spreads below the square";
    for (int y : {0, 40, 62, 136, 160, 199})
        for (int x = 0; x < 200; ++x) ASSERT_EQ(PixelAt(out, 200, x, y), (Rgb{0, 0, 0})) << x << "," << y;
}

// "Zufall" 0.5 on a patterned picture: the same firework on every run and for every thread count (the jitter is
// drawn before any task), in place and out of place; a different "Zufall" moves the samples.
TEST_F(StructureSpotFirework, FireworkIsRepeatable)
{
    const auto picture = Pattern(720, 40, 30);
    const Image src = opkit::Noise(60, 50, 4u);
    auto p = FireworkRecord();
    p->p[1][0] = 0.8f;
    p->p[7][1] = 0.5f;
    p->p[6][0] = 0.5f;
    const Image half = RunThreads(MP_MT_calcPixelStructureFirework, *p, src, 60, 50);
    p->p[6][0] = 0.9f;
    EXPECT_NE(RunThreads(MP_MT_calcPixelStructureFirework, *p, src, 60, 50), half);
    p->p[kFireworkCombo][0] = 2.0f;
    p->p[kFireworkCombo][1] = 70.0f;
    EXPECT_NE(RunThreads(MP_MT_calcPixelStructureFirework, *p, src, 60, 50), half);
}

// ---- Both ---------------------------------------------------------------------------------------------------

TEST_F(StructureSpotFirework, ProgressAtTheFixedPoints)
{
    {
        const opkit::InstalledTexture picture(740, 30, 30, 3, 200);
        auto p = SpotRecord();
        EXPECT_EQ(EffectsProgress("MP_calcPixelStructureSpot", *p, 16, 300),
                  (std::vector<float>{0.4f, 0.9f, 1.0f}));
    }
    const opkit::InstalledTexture picture(720, 30, 30, 3, 200);
    auto p = FireworkRecord();
    EXPECT_EQ(EffectsProgress("MP_calcPixelStructureFirework", *p, 16, 300),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

// An empty slot, every allocation of a run refused in turn, a cancelled run, empty images and null arguments:
// the destination stays as it was.
TEST_F(StructureSpotFirework, FailuresLeaveTheDestination)
{
    constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.3f};
    const Image src = opkit::Noise(30, 20, 8u);
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = k.record();
        {
            opkit::Sentinel dst(src.size());
            Image in = src;
            MP_Params copy = *p;
            EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, &copy), MP_OUTOFMEMORY) << "empty slot";
            EXPECT_TRUE(dst.untouched());
        }
        const auto picture = Pattern(k.firstSlot, 24, 20);
        const int geometryRow = k.driver == MP_MT_calcPixelStructureSpot ? kSpotGeometry : kFireworkGeometry;
        std::memcpy(p->p[geometryRow], kSet, sizeof kSet);
        p->p[1][0] = 1.0f;
        bool refused = false;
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
            refused = true;
            EXPECT_EQ(rc, MP_OUTOFMEMORY) << "allocation " << n;
            EXPECT_TRUE(dst.untouched()) << "allocation " << n;
        }
        EXPECT_TRUE(refused);

        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_UI_SetAbort(1);
        EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched()) << "a cancelled run wrote at sample " << dst.firstChange();
        EXPECT_EQ(k.driver(30, 0, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(k.driver(30, 20, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(30, 20, in.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_TRUE(dst.untouched());
    }
}

TEST_F(StructureSpotFirework, DefaultRecordsRunThroughTheDispatcher)
{
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        // The loader's sizes: the spot's picture reaches the canvas centre, which the image's view covers.
        const auto picture = Pattern(k.firstSlot, k.firstSlot == 740 ? 600 : 256, k.firstSlot == 740 ? 600 : 256);
        auto p = k.record();
        Image img = opkit::Noise(64, 48, 6u);
        const Image before = img;
        MP_Params copy = *p;
        EXPECT_EQ(MP_UI_CalcKernelCPU(k.key, 64, 48, img.data(), img.data(), 6, 6, &copy, 0, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(img, before);
    }
}
