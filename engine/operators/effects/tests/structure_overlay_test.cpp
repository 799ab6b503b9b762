// The double exposure, film frame, projection and vignette through their drivers, with 8-bit pictures made in
// code in their slots; and what all seven structure keys share: registration and a run of the list defaults.

#include "effects_test_support.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "structure_frame.h"
#include "structure_overlay.h"
#include "structure_tone_dust_light.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Fixture for every test below: SetUp makes sure the effects engine is up, and m_guard is
// constructed before SetUp and destroyed after each test body, so it spans the whole test.
class StructureOverlay : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

constexpr int kDoubleCombo = 6, kDoubleGeometry = 7;

// Returns the key's list-default record without the combo and geometry row indices that
// EffectsListRecord can also report; the caller owns the record and edits its p rows directly.
std::unique_ptr<MP_Params> RecordOf(const char* key)
{
    return EffectsListRecord(key);
}

// An 8-bit RGB picture in `slot` whose texel (x, y) is colour(x, y).
class Picture8 {
public:
    // The generator is called once per byte: byte i belongs to texel i / 3, which lies at x =
    // texel % width, y = texel / width, and takes channel i % 3 of colour(x, y). For width 8 and i
    // = 29, texel 9 is (1, 1) and the byte is its channel 2.
    Picture8(int slot, int width, int height, std::function<std::array<unsigned char, 3>(int, int)> colour)
        : m_texture(slot, width, height, 3, [width, colour](std::size_t i) {
              const std::size_t texel = i / 3;
              return colour(int(texel % std::size_t(width)), int(texel / std::size_t(width)))[i % 3];
          })
    {
    }
    Picture8(int slot, int width, int height, std::array<unsigned char, 3> colour)
        : Picture8(slot, width, height, [colour](int, int) { return colour; })
    {
    }

private:
    // The picture stays in its slot only while this object lives, so each test declares it before
    // the driver runs that read the slot.
    opkit::InstalledTexture m_texture;
};

// Runs the driver with one thread out of place and takes that as the reference; the in-place run
// and both three-thread runs must match it exactly. A mismatch only records a failure, and the
// reference is still returned for the caller's own checks.
Image Threads13(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "in place";
    MP_FrameSetThreadCount(3);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "3 threads";
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "3 threads in place";
    // Leaves the thread count at 0 instead of 3, so later tests do not inherit the three-thread
    // setting.
    MP_FrameSetThreadCount(0);
    return one;
}

// Each channel wraps modulo 256 in the cast: at (20, 10) the channels are 290 → 34, 255 − 140 =
// 115 and 150.
std::array<unsigned char, 3> Varied(int x, int y)
{
    return {static_cast<unsigned char>(x * 13 + y * 3), static_cast<unsigned char>(255 - x * 7),
            static_cast<unsigned char>(y * 11 + 40)};
}

struct OverlayKey {
    const char* key;
    MP_DriverFn driver;
    int firstSlot;
    int span;   // N of the slot chooser
    // True where the key's picture holds six bytes per texel, false where it holds three.
    bool rgb48;
};
// The three keys with rgb48 set come first, then the four 8-bit overlays; kOverlays below depends
// on that order.
const OverlayKey kAllKeys[] = {
    {"MP_calcPixelStructureTone", MP_MT_calcPixelStructureTone, 140, 31, true},
    {"MP_calcPixelStructureDust", MP_MT_calcPixelStructureDust, 61, 6, true},
    {"MP_calcPixelStructureLight", MP_MT_calcPixelStructureLight, 110, 29, true},
    {"MP_calcPixelStructureDouble", MP_MT_calcPixelStructureDouble, 280, 11, false},
    {"MP_calcPixelStructureFilmframe", MP_MT_calcPixelStructureFilmframe, 300, 29, false},
    {"MP_calcPixelStructureProjection", MP_MT_calcPixelStructureProjection, 340, 5, false},
    {"MP_calcPixelStructureVignette", MP_MT_calcPixelStructureVignette, 240, 20, false},
};
// Copies entries 3 to 6 of kAllKeys: the double exposure, film frame, projection and vignette.
const OverlayKey kOverlays[] = {kAllKeys[3], kAllKeys[4], kAllKeys[5], kAllKeys[6]};

// A picture of varied content in the key's first slot, in the key's format; the dust's at its tile size.
std::unique_ptr<opkit::InstalledTexture> FirstPicture(const OverlayKey& k)
{
    // The picture has six bytes per texel when rgb48 is set, else three; byte i is (i × 37 + i /
    // 128) mod 256, so byte 128 gets 4736 + 1 → 129.
    const int side = k.firstSlot == 61 ? 512 : 24;
    return std::make_unique<opkit::InstalledTexture>(k.firstSlot, side, side, k.rgb48 ? 6 : 3, [](std::size_t i) {
        return static_cast<unsigned char>((i * 37u + (i >> 7)) & 0xFF);
    });
}

}   // namespace

// ---- Double exposure -----------------------------------------------------------------------------------------

TEST_F(StructureOverlay, DoubleExposureFirstSlotTakesThePhotograph)
{
    const int tw = 6, th = 5;
    // Slot 280 starts all zero, so every byte checked below was written by the run.
    const opkit::InstalledTexture slot(280, tw, th, 3, 0);
    auto p = RecordOf("MP_calcPixelStructureDouble");
    p->p[0][0] = 0.0f;
    Image src = Uniform(40, 30, {0x1234, 0x5678, 0x9ABC});
    Image out(src.size());
    // The source is uniform, so however the photograph is scaled into the 6 × 5 slot, every texel
    // must carry the same colour.
    ASSERT_EQ(MP_MT_calcPixelStructureDouble(40, 30, src.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
    const auto* texels = static_cast<const unsigned char*>(MP_GetTextureData(280));
    for (int i = 0; i < tw * th; ++i) {
        // Each slot byte is the high byte of the 16-bit sample: 0x1234 → 0x12, 0x5678 → 0x56,
        // 0x9ABC → 0x9A.
        ASSERT_EQ(texels[3 * i], 0x12) << "texel " << i;
        ASSERT_EQ(texels[3 * i + 1], 0x56) << "texel " << i;
        ASSERT_EQ(texels[3 * i + 2], 0x9A) << "texel " << i;
    }
}

TEST_F(StructureOverlay, DoubleExposureBlendsThePicture)
{
    const Picture8 second(281, 8, 8, {200, 100, 50});
    auto p = RecordOf("MP_calcPixelStructureDouble");
    p->p[0][0] = 0.1f;   // slot 281
    p->p[1][0] = 1.0f;   // k = 0.75
    p->p[2][0] = 0.5f;   // ct = 1
    p->p[3][0] = 0.5f;   // a = 0
    const int w = 20, h = 12;
    const Image black = Uniform(w, h, {0, 0, 0});
    // The photograph is black, so every output sample comes from the picture alone: 200 × 256 ×
    // 0.75 = 38400, 100 × 256 × 0.75 = 19200, 50 × 256 × 0.75 = 9600, which shows each 8-bit value
    // is widened by 256.
    const Image out = Threads13(MP_MT_calcPixelStructureDouble, *p, black, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb v = PixelAt(out, w, x, y);
            ASSERT_NEAR(v[0], 38400, 1) << x << "," << y;
            ASSERT_NEAR(v[1], 19200, 1) << x << "," << y;
            ASSERT_NEAR(v[2], 9600, 1) << x << "," << y;
        }
    // A curve at 0 everywhere: the photograph as it was.
    opkit::SetFlatCurve(*p, 5, 0.0f);
    const Image noise = opkit::Noise(w, h, 3u);
    const Image same = Threads13(MP_MT_calcPixelStructureDouble, *p, noise, w, h);
    // Each output sample must equal storeOf of the noise sample, so the flat curve adds nothing
    // beyond that conversion.
    for (std::size_t i = 0; i < noise.size(); ++i) ASSERT_EQ(same[i], storeOf(noise[i])) << "sample " << i;
}

TEST_F(StructureOverlay, DoubleExposureRefusalsKeepTheFirstSlot)
{
    const int tw = 6, th = 5;
    // The 77 fill makes any write by a failing run show up as a changed byte.
    const opkit::InstalledTexture slot(280, tw, th, 3, 77);
    auto p = RecordOf("MP_calcPixelStructureDouble");
    const int w = 16, h = 12;
    Image src = opkit::Noise(w, h, 5u);
    {
        Image warm(src.size());   // grows the scratch buffer, so the hook below refuses the temporary
        ASSERT_EQ(MP_MT_calcPixelStructureDouble(w, h, src.data(), warm.data(), 6, 6, p.get()), MP_SUCCESS);
    }
    // The warm run succeeded, so the 77 fill is restored before the refused run is judged.
    std::memset(MP_GetTextureData(280), 77, std::size_t(tw * th * 3));
    // Allocation refusal is on only for this one call and is switched off before the checks and
    // later tests.
    MP_TestFailAllocations(1, 0);
    opkit::Sentinel dst(src.size());
    EXPECT_EQ(MP_MT_calcPixelStructureDouble(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(dst.untouched());
    const auto* texels = static_cast<const unsigned char*>(MP_GetTextureData(280));
    for (int i = 0; i < tw * th * 3; ++i) ASSERT_EQ(texels[i], 77) << "byte " << i;
    // A first slot that holds RGB48 is refused like an empty one and not written.
    MP_FreeTexture(280);
    const opkit::InstalledTexture deep(280, tw, th, 6, 77);
    // No allocation is refused here, so the MP_OUTOFMEMORY comes from the six-byte slot alone.
    EXPECT_EQ(MP_MT_calcPixelStructureDouble(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    EXPECT_TRUE(dst.untouched());
    const auto* deepBytes = static_cast<const unsigned char*>(MP_GetTextureData(280));
    for (int i = 0; i < tw * th * 6; ++i) ASSERT_EQ(deepBytes[i], 77) << "byte " << i;
}

// A first slot more than half the photograph's size takes it interpolated, which needs the scaler's table: each
// allocation of a run refused in turn, that one among them, fails the run with the picture and the slot as they
// were.
TEST_F(StructureOverlay, DoubleExposureFailsOnEveryRefusedAllocation)
{
    // 12 × 9 is more than half of 16 × 12, so the slot is taken interpolated; 16 / 12 and 12 / 9
    // both give the step 1.33.
    const int tw = 12, th = 9, w = 16, h = 12;   // steps 1.33
    const opkit::InstalledTexture slot(280, tw, th, 3, 77);
    auto p = RecordOf("MP_calcPixelStructureDouble");
    p->p[0][0] = 0.0f;
    const Image src = opkit::Noise(w, h, 6u);
    // The helper must find at least two allocations in one run.
    EXPECT_GE(opkit::ExpectRefusalsFailOrChangeNothing(MP_MT_calcPixelStructureDouble, *p, src, w, h), 2);
    // A successful run writes the photograph into the slot; a refused one leaves the slot as it was.
    Image in = src;
    opkit::Sentinel counted(src.size());
    // The scratch buffer is cleared before counting and before each refused run, so every run
    // allocates the same sequence from the start and index k always names the same allocation.
    MP_ClearBuffer();
    MP_TestResetAllocationCount();
    ASSERT_EQ(MP_MT_calcPixelStructureDouble(w, h, in.data(), counted.data(), 6, 6, p.get()), MP_SUCCESS);
    const long allocations = MP_TestAllocationCount();
    for (long k = 0; k < allocations; ++k) {
        // Restores the 77 fill each round, since the counted run succeeded and a successful run
        // writes the photograph into the slot.
        std::memset(MP_GetTextureData(280), 77, std::size_t(tw * th * 3));
        in = src;
        opkit::Sentinel dst(src.size());
        MP_ClearBuffer();
        // k walks every allocation the counted run made, so each one is refused in one round, and
        // every round must end in MP_OUTOFMEMORY with the slot untouched.
        MP_TestFailAllocations(1, int(k));
        EXPECT_EQ(MP_MT_calcPixelStructureDouble(w, h, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        const auto* texels = static_cast<const unsigned char*>(MP_GetTextureData(280));
        for (int i = 0; i < tw * th * 3; ++i) ASSERT_EQ(texels[i], 77) << "allocation " << k << ", byte " << i;
    }
}

// ---- Film frame, projection, vignette ---------------------------------------------------------------------

TEST_F(StructureOverlay, FilmFrame)
{
    const Picture8 black(300, 16, 16, {0, 0, 0});
    const int w = 23, h = 17;
    const Image src = opkit::Noise(w, h, 9u);
    auto p = RecordOf("MP_calcPixelStructureFilmframe");
    // With row 1 at 1 the black frame turns every sample to 0; at 0 below, the photograph passes
    // through as storeOf of each sample.
    p->p[1][0] = 1.0f;
    const Image dark = Threads13(MP_MT_calcPixelStructureFilmframe, *p, src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(dark[i], 0) << "sample " << i;
    p->p[1][0] = 0.0f;
    const Image same = Threads13(MP_MT_calcPixelStructureFilmframe, *p, src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(same[i], storeOf(src[i])) << "sample " << i;
}

TEST_F(StructureOverlay, ProjectionCastsAndTurnsThePhotograph)
{
    // Backdrop 0 and relief 0 (channels 0 and 1), perspective 0: the photograph fills the picture exactly.
    const Picture8 surface(340, 32, 32, {0, 0, 255});
    const int w = 64, h = 64;
    const Image src = opkit::Noise(w, h, 17u);
    auto p = RecordOf("MP_calcPixelStructureProjection");
    p->p[1][0] = 1.0f;   // k = 0.9
    p->p[2][0] = 1.0f;   // P = 0
    for (const float mirror : {0.0f, 1.0f}) {
        SCOPED_TRACE(::testing::Message() << "Spiegelung " << mirror);
        // Row 3 at 1 mirrors: output pixel (x, y) takes source pixel (64 − x, 64 − y), so (1, 1)
        // takes (63, 63).
        p->p[3][0] = mirror;
        const Image out = Threads13(MP_MT_calcPixelStructureProjection, *p, src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb v = PixelAt(out, w, x, y);
                // For x = 0 or y = 0 the mirrored position 64 lies outside the 0..63 source, so
                // the pixel is expected black.
                if (mirror > 0.5f && (x == 0 || y == 0)) {
                    ASSERT_EQ(v, (Rgb{0, 0, 0})) << x << "," << y;
                    continue;
                }
                const Rgb s = mirror > 0.5f ? PixelAt(src, w, 64 - x, 64 - y) : PixelAt(src, w, x, y);
                // k = 0.9 scales each channel: a source sample of 10000 must come out 9000, within
                // 1.
                for (int ch = 0; ch < 3; ++ch) ASSERT_NEAR(v[ch], int(0.9 * s[ch]), 1) << x << "," << y;
            }
    }
}

TEST_F(StructureOverlay, VignetteFactor)
{
    const Picture8 picture(240, 20, 20, {255, 0, 255});   // channel 1 is 0: V = 0 everywhere
    const int w = 30, h = 20;
    struct Case {
        float vignette;
        bool unchanged;
        unsigned short expected;   // for the uniform 30000 photograph
    };
    // Row 1 at 0.5 leaves the photograph as it was, at 0.625 halves the uniform 30000 to 15000,
    // and at 1 drives it to 0; with V = 0 everywhere, only the row 1 value decides the factor.
    const Case cases[] = {{0.5f, true, 0}, {0.625f, false, 15000}, {1.0f, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "Vignette " << k.vignette);
        auto p = RecordOf("MP_calcPixelStructureVignette");
        p->p[1][0] = k.vignette;
        p->p[2][0] = 0.4f;   // a rounding other than 1 runs the table
        if (k.unchanged) {
            const Image src = opkit::Noise(w, h, 2u);
            // The unchanged case runs on noise and is compared with the source itself, so every
            // sample must pass through exactly.
            EXPECT_EQ(Threads13(MP_MT_calcPixelStructureVignette, *p, src, w, h), src);
        } else {
            const Image src = Uniform(w, h, {30000, 30000, 30000});
            const Image out = Threads13(MP_MT_calcPixelStructureVignette, *p, src, w, h);
            for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], k.expected) << "sample " << i;
        }
    }
}

TEST_F(StructureOverlay, VignettePictureFollowsThePositionAndRounding)
{
    // A picture bright in its middle and dark at its border darkens the photograph's corners more than its
    // centre; moving the position moves the bright part.
    const int tw = 64, th = 64;
    // Brightness falls linearly with the distance r from the centre (31.5, 31.5), measured in
    // units of 32 texels: texel (31, 31) has r ≈ 0.022 and value ≈ 249, and a corner with r ≈ 1.39
    // gets 0.
    const Picture8 picture(240, tw, th, [](int x, int y) {
        const float dx = (x - 31.5f) / 32.0f, dy = (y - 31.5f) / 32.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const unsigned char v = static_cast<unsigned char>(r < 1.0f ? 255.0f * (1.0f - r) : 0.0f);
        return std::array<unsigned char, 3>{v, v, v};
    });
    const int w = 60, h = 40;
    const Image src = Uniform(w, h, {40000, 40000, 40000});
    auto p = RecordOf("MP_calcPixelStructureVignette");
    p->p[1][0] = 0.75f;   // k = 1: F = V
    const Image out = Threads13(MP_MT_calcPixelStructureVignette, *p, src, w, h);
    // The centre must beat each of two opposite corners by more than 10000 of the 40000
    // photograph.
    EXPECT_GT(PixelAt(out, w, 30, 20)[0], PixelAt(out, w, 0, 0)[0] + 10000);
    EXPECT_GT(PixelAt(out, w, 30, 20)[0], PixelAt(out, w, 59, 39)[0] + 10000);
    p->p[3][0] = 0.0f;   // px = 0: the picture's right part; the bright middle moves to the left
    const Image moved = Threads13(MP_MT_calcPixelStructureVignette, *p, src, w, h);
    EXPECT_GT(PixelAt(moved, w, 10, 20)[0], PixelAt(moved, w, 50, 20)[0]);
}

// ---- What the seven keys share ---------------------------------------------------------------------------------

TEST_F(StructureOverlay, EmptySlotsAndCancel)
{
    const int w = 16, h = 12;
    Image src = opkit::Noise(w, h, 1u);
    // For each of the seven keys the steps run in this order: empty first slot, a picture in the
    // wrong format, then a valid picture for the cancel, null-pointer and zero-width calls.
    for (const OverlayKey& k : kAllKeys) {
        SCOPED_TRACE(k.key);
        auto p = RecordOf(k.key);
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(k.driver(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched());
        // A picture in the other format counts as none.
        {
            // The wrong picture swaps three and six bytes per texel; it lives only inside this
            // block, so the slot is empty again when FirstPicture fills it.
            const opkit::InstalledTexture wrong(k.firstSlot, k.firstSlot == 61 ? 512 : 8, k.firstSlot == 61 ? 512 : 8,
                                                k.rgb48 ? 3 : 6, 0);
            EXPECT_EQ(k.driver(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
            EXPECT_TRUE(dst.untouched());
        }
        const auto picture = FirstPicture(k);
        // With abort set, the run reports success yet must leave the sentinel destination
        // unwritten; the flag is cleared before the calls that follow.
        MP_UI_SetAbort(1);
        EXPECT_EQ(k.driver(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_TRUE(dst.untouched()) << "a cancelled run wrote the destination";
        MP_UI_SetAbort(0);
        // A null source or a null record gives MP_ZEROPOINTER even though the slot now holds a
        // valid picture.
        EXPECT_EQ(k.driver(w, h, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(w, h, src.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        // A width of 0 returns success and writes nothing.
        EXPECT_EQ(k.driver(0, h, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_TRUE(dst.untouched());
    }
}

TEST_F(StructureOverlay, OverlaysBlendedAgreeOnThreadsAndKeepMaskedPixels)
{
    const int w = 41, h = 29;
    const Image src = opkit::Noise(w, h, 33u);
    const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.7f};
    for (const OverlayKey& k : kOverlays) {
        SCOPED_TRACE(k.key);
        // The picture goes into firstSlot + 1; for the double exposure, with span 11, row 0 at 1 /
        // 11 ≈ 0.091 picks slot 281.
        const Picture8 picture(k.firstSlot + 1, 24, 24, Varied);
        int combo = 0, geometry = 0;
        auto p = EffectsListRecord(k.key, &combo, &geometry);
        p->p[0][0] = 1.0f / float(k.span);   // the second slot of the range
        const Image direct = Threads13(k.driver, *p, src, w, h);
        // Without a mask the overlay must change the photograph, or the masked comparison below
        // would prove nothing.
        EXPECT_NE(direct, src);
        p->p[combo][0] = 5.0f;
        p->p[combo][1] = 70.0f;
        std::memcpy(p->p[geometry], set, sizeof set);
        const Image masked = Threads13(k.driver, *p, src, w, h);
        // A fresh record holding only the same set gives the weights, which MP_calcGeometrySets
        // computes into q.
        auto q = opkit::Record(0);
        std::memcpy(q->p[geometry], set, sizeof set);
        ASSERT_EQ(MP_calcGeometrySets(w, h, geometry, q.get()), MP_SUCCESS);
        int kept = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (MP_geometryWeightAt(x, y, q.get()) <= 0.0f) {
                    // Every pixel whose weight is at or below 0 must equal the source exactly.
                    ASSERT_EQ(PixelAt(masked, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                    ++kept;
                }
        EXPECT_GT(kept, 0);
        // The mask must keep some pixels and still alter the result elsewhere.
        EXPECT_NE(masked, direct);
    }
}

TEST_F(StructureOverlay, ProgressAfterEveryFourthSubPass)
{
    for (const OverlayKey& k : kOverlays) {
        SCOPED_TRACE(k.key);
        const auto picture = FirstPicture(k);
        auto p = RecordOf(k.key);
        // EffectsProgress runs the key with 8 sub-passes and a total of 450; exactly two reports
        // are expected, at 64/450 and 321/450.
        const std::vector<float> got = EffectsProgress(k.key, *p, 8, 450);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(got[0], 64.0f / 450.0f, 1e-6);
        EXPECT_NEAR(got[1], 321.0f / 450.0f, 1e-6);
    }
}

TEST_F(StructureOverlay, KeysAreRegisteredAndRunTheirDefaults)
{
    for (const OverlayKey& k : kAllKeys) {
        SCOPED_TRACE(k.key);
        // The dispatch table must map each key to the driver listed in kAllKeys.
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        const auto picture = FirstPicture(k);
        auto p = RecordOf(k.key);
        Image img = opkit::Noise(64, 48, 8u);
        const Image before = img;
        // Running the list defaults in place through the dispatcher, with the first picture
        // installed, must alter the noise.
        EXPECT_EQ(MP_UI_CalcKernelCPU(k.key, 64, 48, img.data(), img.data(), 6, 6, p.get(), 5, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_NE(img, before) << "the defaults changed nothing";
    }
}
