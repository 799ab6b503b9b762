// The flag and motif overlays: slots, missing pictures, strength, stretched and covering placement, the multiply
// mix and progress.

#include "overlays.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "mp_state.h"
#include "operator_list_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class Overlays : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

struct Member {
    const char* key;
    MP_DriverFn driver;
    unsigned first, last;
    bool motif;
};
const Member kMembers[] = {
    {"MP_calcPixelFlags", MP_MT_calcPixelFlags, 360, 391, false},
    {"MP_calcPixelMotiv", MP_MT_calcPixelMotiv, 420, 429, true},
    {"MP_calcPixelHWMotiv", MP_MT_calcPixelHWMotiv, 480, 497, true},
};

std::unique_ptr<MP_Params> overlayRecord(float type, float strength)
{
    auto p = opkit::Record(2);
    p->p[0][0] = type;
    p->p[1][0] = strength;
    return p;
}

// An 8-bit texel t read back as the sampler gives it (t x 256 on the 16-bit scale), stored.
unsigned short stored8(int t) { return storeOf(static_cast<unsigned short>(t * 256)); }

// A w x h 8-bit picture whose column x holds the grey columns[x] (or row y rows[y]).
std::function<unsigned char(std::size_t)> columnsOf(std::vector<unsigned char> columns)
{
    return [columns](std::size_t i) { return columns[(i / 3) % columns.size()]; };
}

TEST_F(Overlays, TypeSelectsTheFirstAndLastSlotAndStaysInRange)
{
    // White source at full strength: the result is the texel (flags replace, motifs multiply by 1).
    const Image src = Uniform(16, 12, {65535, 65535, 65535});
    struct Case {
        float type;
        bool last;
    };
    const Case cases[] = {{0.0f, false}, {1.0f, true}, {-5.0f, false}, {30.0f, true}, {std::nanf(""), false}};
    for (const Member& m : kMembers) {
        const opkit::InstalledTexture first(int(m.first), 4, 4, 3, 64);
        const opkit::InstalledTexture last(int(m.last), 4, 4, 3, 192);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.key) + ", Typ " + std::to_string(c.type));
            auto p = overlayRecord(c.type, 1.0f);
            EXPECT_EQ(MP_OverlaySlot(m.key, p.get()), c.last ? m.last : m.first);
            const Image out = RunChecked(m.driver, *p, src, 16, 12);
            EXPECT_NEAR(PixelAt(out, 16, 7, 5)[0], stored8(c.last ? 192 : 64), 1);
        }
    }
}

TEST_F(Overlays, WithoutAnEightBitPictureNothingIsWritten)
{
    const Image src = Noise(21, 15, 3u);
    for (const Member& m : kMembers) {
        for (int bytesPerPixel : {0, 6}) {
            SCOPED_TRACE(std::string(m.key) + (bytesPerPixel ? ", RGB48 texels" : ", empty slot"));
            MP_FreeTexture(m.first);
            std::unique_ptr<opkit::InstalledTexture> wide;
            if (bytesPerPixel) wide = std::make_unique<opkit::InstalledTexture>(int(m.first), 8, 8, 6, 77);
            opkit::Sentinel dst(src.size());
            Image in = src;
            EXPECT_EQ(m.driver(21, 15, in.data(), dst.data(), 6, 6, overlayRecord(0.0f, 0.5f).get()), MP_OUTOFMEMORY);
            EXPECT_TRUE(dst.untouched());
        }
    }
}

TEST_F(Overlays, StrengthZeroGivesTheSource)
{
    const Image src = Noise(23, 17, 4u);
    Image expected = src;
    for (unsigned short& v : expected) v = storeOf(v);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.key);
        const opkit::InstalledTexture t(int(m.first), 5, 3, 3, [](std::size_t i) { return static_cast<unsigned char>(i * 37); });
        EXPECT_EQ(RunChecked(m.driver, *overlayRecord(0.0f, 0.0f), src, 23, 17), expected);
    }
}

TEST_F(Overlays, FlagIsStretchedOverTheWholePicture)
{
    // 4 x 3 texture, one grey per column, on 64 x 48: column x reads texture column x x 4 / 64 = x / 16,
    // bilinear with wrap-around between the last texture column and the first.
    const std::vector<unsigned char> greys = {0, 80, 160, 240};
    const opkit::InstalledTexture flag(360, 4, 3, 3, columnsOf(greys));
    const Image src = Uniform(64, 48, {1000, 2000, 3000});
    const Image out = RunChecked(MP_MT_calcPixelFlags, *overlayRecord(0.0f, 1.0f), src, 64, 48);
    for (int y : {0, 23, 47})
        for (int x = 0; x < 64; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const float u = float(x) / 16.0f;
            const int i0 = int(u), i1 = (i0 + 1) % 4;
            const float f = u - float(i0);
            const float expected = ((1.0f - f) * greys[std::size_t(i0)] + f * greys[std::size_t(i1)]) * 256.0f;
            // Texel centres come back exactly; between them the sampler's weights have 1/64 steps.
            if (x % 16 == 0)
                EXPECT_EQ(PixelAt(out, 64, x, y)[1], stored8(greys[std::size_t(x / 16)]));
            else
                EXPECT_NEAR(PixelAt(out, 64, x, y)[1], expected, 240.0f * 256.0f / 64.0f + 2.0f);
        }
}

TEST_F(Overlays, MotifCoversThePictureCentred)
{
    const Image white = Uniform(48, 48, {65535, 65535, 65535});
    struct Case {
        const char* what;
        int tw, th;
        bool alongRows;   // the greys vary from row to row (otherwise from column to column)
        int sample;       // the picture column (or row) probed
        int texel;        // the texture column (or row) it reads
    };
    const Case cases[] = {
        {"4:3 texture: strips of 1/8 cut left and right, column 0 reads 0.125 tw", 8, 6, false, 0, 1},
        {"4:3 texture, centre column reads the middle", 8, 6, false, 24, 4},
        {"3:4 texture: strips cut at top and bottom, row 0 reads 0.125 th", 6, 8, true, 0, 1},
        {"3:4 texture, centre row", 6, 8, true, 24, 4},
        {"square texture is used whole", 8, 8, false, 0, 0},
        {"square texture, column 12 reads texture column 2", 8, 8, false, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int tw = c.tw;
        const bool alongRows = c.alongRows;
        const opkit::InstalledTexture motif(420, c.tw, c.th, 3, [tw, alongRows](std::size_t i) {
            const std::size_t pixel = i / 3;
            const std::size_t k = alongRows ? pixel / std::size_t(tw) : pixel % std::size_t(tw);
            return static_cast<unsigned char>(20 + 25 * k);
        });
        const Image out = RunChecked(MP_MT_calcPixelMotiv, *overlayRecord(0.0f, 1.0f), white, 48, 48);
        const Rgb got = alongRows ? PixelAt(out, 48, 30, c.sample) : PixelAt(out, 48, c.sample, 30);
        EXPECT_NEAR(got[0], stored8(20 + 25 * c.texel), 1);
    }
}

TEST_F(Overlays, MultiplyDarkensByTheTexelAndKeepsWhite)
{
    const float k = 0.6f;
    const Image src = Noise(32, 24, 12u);
    for (const Member& m : kMembers) {
        if (!m.motif) continue;
        SCOPED_TRACE(m.key);
        {
            const opkit::InstalledTexture black(int(m.first), 8, 6, 3, 0);
            const Image out = RunChecked(m.driver, *overlayRecord(0.0f, k), src, 32, 24);
            for (std::size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], (1.0f - k) * float(src[i]), 1.5f) << i;
        }
        {
            const opkit::InstalledTexture full(int(m.first), 8, 6, 3, 255);   // reads as 0.9961
            const Image out = RunChecked(m.driver, *overlayRecord(0.0f, k), src, 32, 24);
            for (std::size_t i = 0; i < out.size(); ++i) {
                ASSERT_LE(out[i], src[i]) << i;
                ASSERT_GE(float(out[i]), float(src[i]) * (1.0f - 0.004f * k) - 1.0f) << i;
            }
        }
    }
}

TEST_F(Overlays, ProgressEveryFourthPass)
{
    // 8 x 450 with one thread: seven passes, ending at rows 64, 128, ... 450; passes 0 and 4 report.
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.key);
        const opkit::InstalledTexture t(int(m.first), 4, 4, 3, 99);
        auto p = ArtisticListRecord(oplist::definitionOf(oplist::operatorList(), m.key));
        const std::vector<float> got = ReportedProgress(m.key, *p, 8, 450);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_FLOAT_EQ(got[0], 64.0f / 450.0f);
        EXPECT_FLOAT_EQ(got[1], 321.0f / 450.0f);
    }
}

}   // namespace
