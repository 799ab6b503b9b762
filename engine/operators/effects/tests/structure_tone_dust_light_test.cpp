// The structure tone, dust and light through their drivers, with pictures made in code in their slots.

#include "effects_test_support.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "structure_frame.h"
#include "structure_tone_dust_light.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <utility>

namespace {

// Tests the structure tone, dust and light drivers on small synthetic photographs whose pictures
// are installed in texture slots, each for the life of one scope. Each test fetches its parameter
// record through RecordOf, which also checks the record's combo and geometry row numbers, then
// edits single cells before running a driver. Threads13 runs a driver four ways and returns the
// single-thread result, so one test checks values and thread agreement together. Tests that fail
// allocations through MP_TestFailAllocations always reset it with (0, 0) before the next driver
// call, since the hook stays armed across calls.
class StructureToneDustLight : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

// Row numbers of the combo and geometry parameters; RecordOf fails the test if the list record
// places them elsewhere, and several tests index p[...] with them directly.
constexpr int kToneCombo = 8, kToneGeometry = 9, kDustCombo = 6, kDustGeometry = 7, kLightCombo = 6,
              kLightGeometry = 7;

// Fetches the listed default record for `key`; EXPECT rather than ASSERT lets the record still be
// returned, so a wrong row number is reported but the test goes on.
std::unique_ptr<MP_Params> RecordOf(const char* key, int combo, int geometry)
{
    int c = 0, g = 0;
    auto p = EffectsListRecord(key, &c, &g);
    EXPECT_EQ(c, combo);
    EXPECT_EQ(g, geometry);
    return p;
}
std::unique_ptr<MP_Params> ToneRecord() { return RecordOf("MP_calcPixelStructureTone", kToneCombo, kToneGeometry); }
std::unique_ptr<MP_Params> DustRecord() { return RecordOf("MP_calcPixelStructureDust", kDustCombo, kDustGeometry); }
std::unique_ptr<MP_Params> LightRecord()
{
    return RecordOf("MP_calcPixelStructureLight", kLightCombo, kLightGeometry);
}

// An RGB48 picture in `slot` whose texel (x, y) is colour(x, y).
class Picture48 {
public:
    // Bytes are generated per index i: two bytes per 16-bit sample, three samples per texel, low
    // byte first. For width 16, i = 7 gives sample 3, texel 1, so x = 1, y = 0, channel 0, high
    // byte.
    Picture48(int slot, int width, int height, std::function<Rgb(int, int)> colour)
        : m_texture(slot, width, height, 6, [width, colour](std::size_t i) {
              const std::size_t sample = i / 2, texel = sample / 3;
              const int x = int(texel % std::size_t(width)), y = int(texel / std::size_t(width));
              const unsigned short v = colour(x, y)[sample % 3];
              return static_cast<unsigned char>(i % 2 ? v >> 8 : v & 0xFF);
          })
    {
    }
    // A single-colour picture, delegating with a lambda that ignores the position.
    Picture48(int slot, int width, int height, Rgb colour)
        : Picture48(slot, width, height, [colour](int, int) { return colour; })
    {
    }

private:
    // Holds the installed texture, so the picture leaves its slot when the Picture48 is destroyed.
    opkit::InstalledTexture m_texture;
};

// Takes the single-thread, out-of-place result as the reference and expects in place, three
// threads, and three threads in place to match it byte for byte.
Image Threads13(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "in place";
    MP_FrameSetThreadCount(3);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "3 threads";
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "3 threads in place";
    // Thread count 0 is restored afterwards so later runs in the same test are not pinned to three
    // threads.
    MP_FrameSetThreadCount(0);
    return one;
}

// A fixed geometry set of eight values copied verbatim into a driver's geometry row to blend its
// effect through a mask.
constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.7f};

}   // namespace

// ---- Structure tone ----------------------------------------------------------------------------------------

TEST_F(StructureToneDustLight, ToneWindowFraction)
{
    // Pairs of angle and expected window fraction; the function is called with 1 - angle, so angle
    // 0.5 and 0.0 both probe the same 0.95 plateau as 0.25 and 0.75.
    const std::pair<float, float> cases[] = {{0.5f, 0.95f}, {0.25f, 0.95f}, {0.75f, 0.95f}, {0.0f, 0.95f},
                                             {0.375f, 0.525f}, {0.625f, 0.525f}};
    for (const auto& [angle, window] : cases)
        EXPECT_NEAR(MP_StructureToneWindow(1.0f - angle), window, 1e-6) << "Winkel " << angle;
}

TEST_F(StructureToneDustLight, ToneWithoutIntensityOnlyBleaches)
{
    // Slot 140 must hold a picture or the driver refuses, even though intensity 0 keeps its colour
    // out of the result.
    const Picture48 picture(140, 16, 16, Rgb{60000, 20000, 5000});
    auto p = ToneRecord();
    p->p[1][0] = 0.0f;   // Intensität
    p->p[5][0] = 0.0f;   // Schatten
    p->p[6][0] = 0.0f;   // Lichter
    const int w = 3, h = 2;
    Image src(std::size_t(w * h * 3));
    const unsigned short values[3] = {0, 32768, 65535};
    // Expected outputs per grey column: the ends move slightly inward (0 -> 65, 65535 -> 65534)
    // and the middle rises by about 32; the check allows 1 either way.
    const unsigned short expected[3] = {65, 32800, 65534};
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) SetPixel(src, w, x, y, {values[x], values[x], values[x]});
    const Image out = Threads13(MP_MT_calcPixelStructureTone, *p, src, w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(PixelAt(out, w, x, y)[ch], expected[x], 1) << "grey " << values[x];
}

TEST_F(StructureToneDustLight, ToneWithAZeroCurveKeepsTheSource)
{
    const Picture48 tone(140, 16, 16, [](int x, int y) { return Rgb{static_cast<unsigned short>(x * 4000),
                                                                     static_cast<unsigned short>(y * 3000), 40000}; });
    const int w = 33, h = 17;
    const Image src = opkit::Noise(w, h, 21u);
    auto p = ToneRecord();
    // A flat zero curve in row 7 leaves every sample equal to its stored form, whatever the
    // picture; ASSERT stops at the first differing sample.
    opkit::SetFlatCurve(*p, 7, 0.0f);
    const Image out = Threads13(MP_MT_calcPixelStructureTone, *p, src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(src[i])) << "sample " << i;
}

TEST_F(StructureToneDustLight, ToneSlotsAndTheTextureTurn)
{
    const int w = 40, h = 20;
    const Image src = Uniform(w, h, {30000, 30000, 30000});
    auto p = ToneRecord();
    // Only the last slot of the range holds a picture: "Typ" 1 reads it, "Typ" 0 finds slot 140 empty.
    {
        const Picture48 last(171, 16, 16, Rgb{65535, 0, 0});
        p->p[0][0] = 1.0f;
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelStructureTone, *p, src, w, h);
        // Pixel (20, 10) is the centre of the 40 x 20 image; red above blue there shows the red
        // picture from slot 171 reached the result.
        EXPECT_GT(PixelAt(out, w, 20, 10)[0], PixelAt(out, w, 20, 10)[2]) << "the red picture left no tint";
        p->p[0][0] = 0.0f;
        opkit::Sentinel dst(src.size());
        Image in = src;
        // Calls the driver directly rather than through the helpers so the return code and the
        // untouched destination can both be checked.
        EXPECT_EQ(MP_MT_calcPixelStructureTone(w, h, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched());
    }

    // A picture red on the left and blue on the right tints the photograph's sides alike; a half turn swaps them.
    const Picture48 halves(140, 128, 128,
                           [](int x, int) { return x < 64 ? Rgb{65535, 0, 0} : Rgb{0, 0, 65535}; });
    // Full intensity makes the side colours strong enough for the red/blue comparisons below.
    p->p[1][0] = 1.0f;   // full intensity
    struct Case {
        float angle;
        bool redLeft;
    };
    // Angle 0.5 keeps red on the left; angle 0.0 is the half turn that puts blue on the left and
    // red on the right.
    for (const Case& k : {Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(::testing::Message() << "Winkel " << k.angle);
        p->p[2][0] = k.angle;
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelStructureTone, *p, src, w, h);
        // Columns 5 and 34 lie well inside the left and right halves of the 40-pixel-wide
        // photograph, away from the seam.
        const Rgb left = PixelAt(out, w, 5, 10), right = PixelAt(out, w, 34, 10);
        EXPECT_EQ(left[0] > left[2], k.redLeft) << "left " << left[0] << "/" << left[2];
        EXPECT_EQ(right[2] > right[0], k.redLeft) << "right " << right[0] << "/" << right[2];
    }
}

TEST_F(StructureToneDustLight, ToneRefusesWhenTheTurnCannotRun)
{
    const Picture48 picture(140, 16, 16, Rgb{40000, 30000, 20000});
    auto p = ToneRecord();
    const int w = 12, h = 9;
    Image src = opkit::Noise(w, h, 3u);
    // The temporary is the tone's first allocation, the turn's work buffer the second.
    MP_TestFailAllocations(1, 1);
    opkit::Sentinel dst(src.size());
    EXPECT_EQ(MP_MT_calcPixelStructureTone(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    // A refusal must leave the destination as the Sentinel filled it; firstChange reports where it
    // was written.
    EXPECT_TRUE(dst.untouched()) << "first change at sample " << dst.firstChange();
    // And without the temporary itself.
    MP_TestFailAllocations(1, 0);
    EXPECT_EQ(MP_MT_calcPixelStructureTone(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(dst.untouched());
}

TEST_F(StructureToneDustLight, ToneAndLightBlendedKeepMaskedPixelsAndAgreeOnThreads)
{
    const Picture48 tone(140, 16, 16, [](int x, int y) { return Rgb{static_cast<unsigned short>(x * 4000),
                                                                     static_cast<unsigned short>(y * 3000), 40000}; });
    const Picture48 light(110, 16, 16, [](int x, int) { return Rgb{static_cast<unsigned short>(x * 4000), 30000, 9000}; });
    const int w = 45, h = 31;
    const Image src = opkit::Noise(w, h, 8u);
    struct Case {
        const char* name;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> record;
        int geometryRow;
    };
    // Both drivers share the same blend check, differing only in record and geometry row.
    Case cases[] = {{"tone", MP_MT_calcPixelStructureTone, ToneRecord(), kToneGeometry},
                    {"light", MP_MT_calcPixelStructureLight, LightRecord(), kLightGeometry}};
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Image direct = Threads13(k.driver, *k.record, src, w, h);
        // The unmasked run must change the photograph, otherwise the masked comparison below would
        // prove nothing.
        EXPECT_NE(direct, src);
        std::memcpy(k.record->p[k.geometryRow], kSet, sizeof kSet);
        const Image masked = Threads13(k.driver, *k.record, src, w, h);
        // A separate record holds the same set so its weights can be computed and queried without
        // touching the driver's record.
        auto q = opkit::Record(0);
        std::memcpy(q->p[k.geometryRow], kSet, sizeof kSet);
        ASSERT_EQ(MP_calcGeometrySets(w, h, k.geometryRow, q.get()), MP_SUCCESS);
        if (k.driver == MP_MT_calcPixelStructureTone) {
            // (The light's stretch moves every pixel afterwards, so only the tone keeps masked pixels as they were.)
            int kept = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (MP_geometryWeightAt(x, y, q.get()) <= 0.0f) {
                        ASSERT_EQ(PixelAt(masked, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                        ++kept;
                    }
            // The set must leave at least one pixel outside the mask, or the kept-pixel check
            // would pass vacuously.
            EXPECT_GT(kept, 0);
        }
        // The mask must also change something, so masked and direct runs differ.
        EXPECT_NE(masked, direct);
    }
}

// ---- Structure dust ----------------------------------------------------------------------------------------

namespace {

// The record of one speck at the defaults' position: N = 1, Z = 0, size 32 on a 640 x 640 image.
std::unique_ptr<MP_Params> OneSpeck(float intensity)
{
    // Row 1 at 0 gives one speck, row 4 at 0 no extra randomness per the comment above, and row 5
    // places it at the centre of the random offset.
    auto p = DustRecord();
    p->p[1][0] = 0.0f;    // Dichte
    // Size 0.25 gives a half side of 32 on 640 pixels: int(640 × 0.25 / 640 × 128) = 32.
    p->p[2][0] = 0.25f;   // Größe
    p->p[3][0] = intensity;
    p->p[4][0] = 0.0f;    // Zufall
    p->p[5][0] = 0.5f;
    p->p[5][1] = 0.5f;
    return p;
}

// Checks every pixel against the inclusive square x0..x1, y0..y1; the ASSERT inside returns only
// from this helper, so the calling test keeps running after a miss.
void ExpectSquare(const Image& out, int w, int h, int x0, int x1, int y0, int y1, unsigned short inside,
                  unsigned short outside, int tolerance = 0)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            const Rgb v = PixelAt(out, w, x, y);
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(v[ch], in ? inside : outside, tolerance) << x << "," << y << (in ? " (speck)" : "");
        }
}

}   // namespace

TEST_F(StructureToneDustLight, DustOneSpeck)
{
    const int w = 640, h = 640;
    // The first two draws after the family's seed place the speck: (13289, 23359) -> (579, 136).
    opkit::RandomOracle draws(MP_EFFECTS_RANDOM_SEED);
    // The placement traced: 13289 / 32767 × 640 + 320 gives 579, and 23359 / 32767 × 640 + 320
    // gives 776, which wraps by 640 to 136; a side of 32 starting 16 before that gives columns
    // 563..594 and rows 120..151.
    ASSERT_EQ(draws.next(), 13289);
    ASSERT_EQ(draws.next(), 23359);
    struct Case {
        const char* name;
        unsigned short green;
        unsigned short ground;
        float intensity;
        unsigned short inside;
    };
    // Each case sets the dust picture's green, the uniform ground, the intensity and the value
    // expected inside the speck on all three channels.
    const Case cases[] = {
        {"darker", 0, 65535, 0.9f, 13119},
        {"lighter on black", 32768, 0, 0.0f, 32232},
        {"lighter, capped", 0, 10000, 0.0f, 65535},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Picture48 dust(61, 512, 512, Rgb{0, k.green, 0});
        auto p = OneSpeck(k.intensity);
        const Image src = Uniform(w, h, {k.ground, k.ground, k.ground});
        const Image out = Threads13(MP_MT_calcPixelStructureDust, *p, src, w, h);
        // Outside the square every channel must keep the ground value with no tolerance.
        ExpectSquare(out, w, h, 563, 594, 120, 151, k.inside, k.ground);
    }
}

TEST_F(StructureToneDustLight, DustThatChangesNothing)
{
    const Picture48 dust(61, 512, 512, Rgb{0, 0, 0});
    const int w = 160, h = 120;
    const Image src = opkit::Noise(w, h, 4u);
    struct Case {
        const char* name;
        float size, intensity;
    };
    // Both records ask for full density, yet each result must equal the source byte for byte.
    for (const Case& k : {Case{"no strength", 0.25f, 0.5f}, Case{"no size", 0.0f, 0.9f}}) {
        SCOPED_TRACE(k.name);
        auto p = DustRecord();
        p->p[1][0] = 1.0f;
        p->p[2][0] = k.size;
        p->p[3][0] = k.intensity;
        EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelStructureDust, *p, src, w, h), src);
    }
}

TEST_F(StructureToneDustLight, DustDensityGivesTheSpeckCount)
{
    // Small specks (size 3: trunc(640 x 0.0235 / 640 x 128)) so that each shows on its own; the changed pixels
    // are exactly the union of the squares the oracle's draws place.
    const Picture48 dust(61, 512, 512, Rgb{0, 0, 0});
    const int w = 640, h = 640;
    const Image src = Uniform(w, h, {65535, 65535, 65535});
    // Density 1.0 must place 128 specks and 0.99 must place 126; the oracle replays that many
    // placements.
    for (const std::pair<float, int>& density : {std::pair{1.0f, 128}, std::pair{0.99f, 126}}) {
        SCOPED_TRACE(::testing::Message() << "Dichte " << density.first);
        auto p = DustRecord();
        p->p[1][0] = density.first;
        p->p[2][0] = 0.0235f;
        p->p[3][0] = 1.0f;
        p->p[4][0] = 0.0f;
        p->p[5][0] = p->p[5][1] = 0.5f;
        // The test's own half side, checked against the comment's 3: int(640 × 0.0235 / 640 × 128)
        // = int(3.008) = 3.
        const int hs = int(float(w) * 0.0235f / 640.0f * 128.0f);
        ASSERT_EQ(hs, 3);
        std::set<std::pair<int, int>> expected;
        opkit::RandomOracle draws(MP_EFFECTS_RANDOM_SEED);
        for (int i = 0; i < density.second; ++i) {
            // Same placement rule as the speck test: the draw scaled to the width plus half the
            // width, wrapped once when it reaches the width.
            int x = int(float(draws.next()) / 32767.0f * float(w) + 0.5f * float(w));
            if (x >= w) x -= w;
            int y = int(float(draws.next()) / 32767.0f * float(h) + 0.5f * float(h));
            if (y >= h) y -= h;
            for (int j = 0; j < hs; ++j)
                for (int u = 0; u < hs; ++u) {
                    // A side of 3 starting hs / 2 = 1 before the centre covers the centre and one
                    // pixel on each side; pixels off the image are dropped, as the driver cuts
                    // them.
                    const int px = x - hs / 2 + u, py = y - hs / 2 + j;
                    if (px >= 0 && px < w && py >= 0 && py < h) expected.insert({px, py});
                }
        }
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelStructureDust, *p, src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool speck = expected.count({x, y}) > 0;
                // On white ground with a black picture, a pixel counts as changed exactly when its
                // green channel left 65535.
                ASSERT_EQ(PixelAt(out, w, x, y)[1] != 65535, speck) << x << "," << y;
            }
    }
}

TEST_F(StructureToneDustLight, DustSpeckAtTheEdgeIsCut)
{
    const Picture48 dust(61, 512, 512, Rgb{0, 0, 0});
    const int w = 640, h = 640;
    const Image src = Uniform(w, h, {65535, 65535, 65535});
    auto p = OneSpeck(0.9f);
    // With x at 630 the 32-pixel square would run 614..645; the check expects it cut at the last
    // column, 639.
    p->p[5][0] = 0.58f;   // the speck at (630, 136)
    const Image out = Threads13(MP_MT_calcPixelStructureDust, *p, src, w, h);
    ExpectSquare(out, w, h, 614, 639, 120, 151, 13119, 65535);
}

TEST_F(StructureToneDustLight, DustRefusals)
{
    const int w = 64, h = 48;
    Image src = opkit::Noise(w, h, 6u);
    auto p = DustRecord();
    struct Case {
        const char* name;
        int width, height;   // of the picture in slot 61; 0: none
    };
    // An empty slot, a picture one column short of 512 and one only 256 rows high must all be
    // refused.
    for (const Case& k : {Case{"empty slot", 0, 0}, Case{"narrow picture", 511, 512}, Case{"low picture", 512, 256}}) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<Picture48> dust;
        if (k.width > 0) dust = std::make_unique<Picture48>(61, k.width, k.height, Rgb{0, 0, 0});
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(MP_MT_calcPixelStructureDust(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched());
    }
    // No scratch buffer.
    const Picture48 dust(61, 512, 512, Rgb{0, 0, 0});
    // Clearing the shared buffer first makes the driver allocate its scratch, so the armed failure
    // hits it.
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 0);
    opkit::Sentinel dst(src.size());
    EXPECT_EQ(MP_MT_calcPixelStructureDust(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(dst.untouched());
}

TEST_F(StructureToneDustLight, DustBlendedAndOnThreads)
{
    const Picture48 dust(61, 512, 512, Rgb{0, 0, 0});
    const int w = 640, h = 640;
    {
        const Image src = Uniform(w, h, {65535, 65535, 65535});
        auto p = OneSpeck(0.9f);
        // Combo strength 50 gives half the effect: the speck becomes (65535 + 13119) / 2 = 39327,
        // allowing 1 for rounding.
        p->p[kDustCombo][1] = 50.0f;
        const Image out = Threads13(MP_MT_calcPixelStructureDust, *p, src, w, h);
        ExpectSquare(out, w, h, 563, 594, 120, 151, (65535 + 13119) / 2, 65535, 1);
    }
    // Many specks crossing band borders on a noisy photograph, direct and through a geometry set.
    const int w2 = 200, h2 = 150;
    const Image src = opkit::Noise(w2, h2, 12u);
    auto p = DustRecord();
    // Full density and size 0.6 give specks large and many enough to cross the borders between
    // thread bands.
    p->p[1][0] = 1.0f;
    p->p[2][0] = 0.6f;
    const Image direct = Threads13(MP_MT_calcPixelStructureDust, *p, src, w2, h2);
    EXPECT_NE(direct, src);
    std::memcpy(p->p[kDustGeometry], kSet, sizeof kSet);
    const Image masked = Threads13(MP_MT_calcPixelStructureDust, *p, src, w2, h2);
    EXPECT_NE(masked, direct);
}

// ---- Structure light ---------------------------------------------------------------------------------------

TEST_F(StructureToneDustLight, LightIsStretchedToTheFullRange)
{
    const Picture48 light(110, 16, 16, Rgb{50000, 30000, 10000});
    auto p = LightRecord();
    // A flat zero curve in row 5 leaves the photograph itself as the light, so only the stretch is
    // visible.
    opkit::SetFlatCurve(*p, 5, 0.0f);
    const int w = 32, h = 8;
    const Image twoGreys = opkit::VerticalEdge(w, h, w / 2, {16384, 16384, 16384}, {49152, 49152, 49152});
    const Image out = Threads13(MP_MT_calcPixelStructureLight, *p, twoGreys, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                // The two greys 16384 and 49152 are stretched apart: the darker half must land at
                // 4 or below and the brighter half at full scale.
                if (x < w / 2)
                    ASSERT_LE(PixelAt(out, w, x, y)[ch], 4) << x << "," << y;
                else
                    ASSERT_EQ(PixelAt(out, w, x, y)[ch], 65535) << x << "," << y;
            }
    // A flat result is not stretched.
    const Image flat = Uniform(w, h, {20000, 30000, 40000});
    const Image same = Threads13(MP_MT_calcPixelStructureLight, *p, flat, w, h);
    // A uniform result has no range to stretch, so each sample may differ from its source by at
    // most 2.
    for (std::size_t i = 0; i < flat.size(); ++i) ASSERT_NEAR(same[i], flat[i], 2) << "sample " << i;
}

TEST_F(StructureToneDustLight, LightLeavesTheCallersRecordAlone)
{
    const Picture48 light(110, 16, 16, Rgb{50000, 30000, 10000});
    auto p = LightRecord();
    // A non-default combo value is set so any write-back to the record would show in the byte
    // comparison.
    p->p[kLightCombo][1] = 80.0f;
    // A full copy of the record taken before the run; memcmp then compares every byte of
    // MP_Params.
    const auto before = std::make_unique<MP_Params>(*p);
    Image src = opkit::Noise(24, 16, 2u);
    Image out(src.size());
    ASSERT_EQ(MP_MT_calcPixelStructureLight(24, 16, src.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(std::memcmp(p.get(), before.get(), sizeof(MP_Params)), 0);
}

TEST_F(StructureToneDustLight, LightSlotsAndRefusals)
{
    const int w = 16, h = 16;
    Image src = opkit::Noise(w, h, 7u);
    auto p = LightRecord();
    {
        // Slot 139 is the last of the light's range, read with type 1; type 0 then finds slot 110
        // empty and must refuse.
        const Picture48 last(139, 8, 8, Rgb{50000, 30000, 10000});
        p->p[0][0] = 1.0f;
        Image out(src.size());
        EXPECT_EQ(MP_MT_calcPixelStructureLight(w, h, src.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        p->p[0][0] = 0.0f;
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(MP_MT_calcPixelStructureLight(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched());
    }
    const Picture48 light(110, 8, 8, Rgb{50000, 30000, 10000});
    MP_ClearBuffer();
    // The light's scratch allocation is the first one after clearing the buffer, so (1, 0) makes
    // it fail.
    MP_TestFailAllocations(1, 0);
    opkit::Sentinel dst(src.size());
    EXPECT_EQ(MP_MT_calcPixelStructureLight(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(dst.untouched());
}

TEST_F(StructureToneDustLight, LightReportsAStretchThatCannotRun)
{
    // 16 x 16 needs a 1,536-byte scratch block; the stretch needs a far larger one and must grow it.
    const Picture48 light(110, 8, 8, Rgb{50000, 30000, 10000});
    auto p = LightRecord();
    opkit::SetFlatCurve(*p, 5, 0.0f);   // the light is then the photograph itself
    const int w = 16, h = 16;
    Image src = opkit::VerticalEdge(w, h, 8, {16384, 16384, 16384}, {49152, 49152, 49152});
    MP_ClearBuffer();
    MP_TestResetAllocationCount();
    // Asking for the light's own scratch size once counts how many allocations it takes, so the
    // next one can be targeted.
    ASSERT_NE(MP_GetBuffer(MP_FrameImageBytes(w, h, 6)), nullptr);
    const long lightOwn = MP_TestAllocationCount();   // the light's scratch block
    ASSERT_GE(lightOwn, 1);
    MP_ClearBuffer();
    // The failure is aimed past the scratch allocations, at the stretch's larger buffer.
    MP_TestFailAllocations(1, int(lightOwn));
    Image out(src.size());
    EXPECT_EQ(MP_MT_calcPixelStructureLight(w, h, src.data(), out.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    // After this failure the output holds the unstretched result, here the stored source, even
    // though the call reports MP_OUTOFMEMORY.
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(src[i])) << "sample " << i;
}

// ---- Progress ----------------------------------------------------------------------------------------------

TEST_F(StructureToneDustLight, Progress)
{
    const Picture48 tone(140, 16, 16, Rgb{40000, 30000, 20000});
    const Picture48 dust(61, 512, 512, Rgb{0, 0, 0});
    const Picture48 light(110, 16, 16, Rgb{40000, 30000, 20000});
    struct Case {
        const char* key;
        std::unique_ptr<MP_Params> record;
        bool reports;
    };
    // The dust driver is expected to report no progress at all; the other two must report at least
    // two steps.
    Case cases[] = {{"MP_calcPixelStructureTone", ToneRecord(), true},
                    {"MP_calcPixelStructureDust", DustRecord(), false},
                    {"MP_calcPixelStructureLight", LightRecord(), true}};
    for (Case& k : cases) {
        SCOPED_TRACE(k.key);
        const std::vector<float> got = EffectsProgress(k.key, *k.record, 8, 450);
        if (!k.reports) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_GE(got.size(), 2u);
        // The first two reports must be 64 / 450 and 321 / 450 for the arguments 8 and 450.
        EXPECT_NEAR(got[0], 64.0f / 450.0f, 1e-6);
        EXPECT_NEAR(got[1], 321.0f / 450.0f, 1e-6);
    }
}
