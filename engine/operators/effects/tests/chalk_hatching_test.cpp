// The chalk drawing and the hatching through their drivers and the dispatcher.

#include "scatter_test_support.h"

#include "chalk_hatching.h"
#include "dispatch.h"
#include "effects.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using scatter::ExpectMaskedOutsideKept;
using scatter::kSetAroundCentre;
using scatter::RefusalsLeaveThePicture;
using scatter::RunThreads;

class ChalkHatching : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

constexpr int kChalkCombo = 6, kChalkGeometry = 7, kHatchCombo = 4, kHatchGeometry = 5;

std::unique_ptr<MP_Params> RecordOf(const char* key, int combo, int geometry)
{
    int c = 0, g = 0;
    auto p = EffectsListRecord(key, &c, &g);
    EXPECT_EQ(c, combo);
    EXPECT_EQ(g, geometry);
    return p;
}
std::unique_ptr<MP_Params> ChalkRecord() { return RecordOf("MP_calcPixelChalkPaint", kChalkCombo, kChalkGeometry); }
std::unique_ptr<MP_Params> HatchRecord() { return RecordOf("MP_calcPixelHatching", kHatchCombo, kHatchGeometry); }

// An 8-bit chalk picture whose channel 1 is `green` at every texel (the other channels 0).
class ChalkSlot {
public:
    ChalkSlot(int slot, unsigned char green, int width = 32, int height = 32)
        : m_texture(slot, width, height, 3, [green](std::size_t i) { return i % 3 == 1 ? green : 0; })
    {
    }
    template <class Green>
    ChalkSlot(int slot, int width, int height, Green green)
        : m_texture(slot, width, height, 3, [=](std::size_t i) {
              return i % 3 == 1 ? green(int((i / 3) % std::size_t(width)), int((i / 3) / std::size_t(width)))
                                : static_cast<unsigned char>(0);
          })
    {
    }

private:
    opkit::InstalledTexture m_texture;
};

}   // namespace

// ---- Hatching -------------------------------------------------------------------------------------------------

TEST_F(ChalkHatching, HatchingKeepsBlackAndAgreesAcrossThreads)
{
    auto p = HatchRecord();
    const Image black = Uniform(48, 40, {0, 0, 0});
    EXPECT_EQ(RunThreads(MP_MT_calcPixelHatching, *p, black, 48, 40), black);
    // Four line bands whatever the thread count: 1, 2, 4 and 8 frame threads draw one picture.
    const Image noise = opkit::Noise(90, 70, 21u);
    EXPECT_NE(RunThreads(MP_MT_calcPixelHatching, *p, noise, 90, 70), noise);
}

TEST_F(ChalkHatching, HatchingDirectAndBlendedForms)
{
    const Image src = opkit::Noise(64, 48, 22u);
    auto p = HatchRecord();
    const Image drawn = RunThreads(MP_MT_calcPixelHatching, *p, src, 64, 48);
    ASSERT_NE(drawn, src);
    // Opacity 0: the blend of the untouched copy with the drawing keeps the copy, through the float store.
    auto none = HatchRecord();
    none->p[kHatchCombo][1] = 0.0f;
    const Image kept = RunThreads(MP_MT_calcPixelHatching, *none, src, 64, 48);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(kept[i], storeOf(src[i])) << "sample " << i;
    auto half = HatchRecord();
    half->p[kHatchCombo][1] = 50.0f;
    const Image blended = RunThreads(MP_MT_calcPixelHatching, *half, src, 64, 48);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(float(blended[i]), 0.5f * (float(src[i]) + float(drawn[i])), 1.0f) << "sample " << i;
    ExpectMaskedOutsideKept(MP_MT_calcPixelHatching, *p, kHatchGeometry, src, 64, 48);
}

// Lines of half-length 1 without slope on a white picture: every pixel a line passes loses a little (the
// 16383 weights), every other stays white. The lines come from the draws: x = (r1 / 32768 x 1.2 - 0.1) W at
// rows y0 and y0 + 1; a line starting between -1 and 0 is drawn from column 0 on.
TEST_F(ChalkHatching, HatchLinesLieWhereTheDrawsPutThem)
{
    const int w = 4, h = 64;
    auto p = HatchRecord();
    p->p[0][0] = 0.0f;   // dn 0.01: Z = 170 on 4 x 64, so 169 lines
    p->p[1][0] = 0.0f;   // J below 1: h = 1, n2 = 2
    p->p[2][0] = 0.5f;   // no slope
    const Image white = Uniform(w, h, {65535, 65535, 65535});
    const Image out = RunThreads(MP_MT_calcPixelHatching, *p, white, w, h);

    const int Z = int(float(w + h) * 250.0f * 0.01f);
    ASSERT_EQ(Z, 170);
    const int m = Z - 1;
    opkit::RandomOracle r(MP_EFFECTS_RANDOM_SEED);
    std::vector<int> cover(std::size_t(w) * std::size_t(h), 0), fromLeft(std::size_t(w) * std::size_t(h), 0);
    for (int k = 0; k < m; ++k) {
        const float x = (float(r.next()) / 32768.0f * 1.2f - 0.1f) * float(w);
        r.next();
        r.next();
        const int y0 = int((float(k) / float(m + 1) * 1.4f - 0.2f) * float(h));
        const int xi = int(x);
        if (xi < 0 || xi >= w) continue;
        for (int row = y0; row < std::min(y0 + 2, h - 1); ++row) {
            if (row < 0) continue;
            for (int c : {xi, xi + 1})
                if (c < w) {
                    ++cover[std::size_t(row) * w + std::size_t(c)];
                    if (x < 0.0f) ++fromLeft[std::size_t(row) * w + std::size_t(c)];
                }
        }
    }
    bool onlyFromLeft = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + std::size_t(x);
            const Rgb v = PixelAt(out, w, x, y);
            if (cover[i] == 0) {
                ASSERT_EQ(v, (Rgb{65535, 65535, 65535})) << x << "," << y;
            } else {
                ASSERT_LE(v[0], 65531) << x << "," << y;
                onlyFromLeft = onlyFromLeft || (x == 0 && fromLeft[i] == cover[i]);
            }
        }
    EXPECT_TRUE(onlyFromLeft) << "no pixel of column 0 is drawn by lines starting left of the image alone";
}

TEST_F(ChalkHatching, HatchingCopyOnlyForTheBlend)
{
    const Image src = opkit::Noise(40, 30, 23u);
    auto direct = HatchRecord();
    // The direct form reads no copy: refusing the first allocation changes nothing.
    const Image drawn = opkit::RunInPlace(MP_MT_calcPixelHatching, *direct, src, 40, 30);
    {
        Image img = src;
        MP_Params copy = *direct;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 0);
        EXPECT_EQ(MP_MT_calcPixelHatching(40, 30, img.data(), img.data(), 6, 6, &copy), MP_SUCCESS);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(img, drawn);
    }
    auto blended = HatchRecord();
    blended->p[kHatchCombo][1] = 70.0f;
    EXPECT_TRUE(RefusalsLeaveThePicture(MP_MT_calcPixelHatching, *blended, src, 40, 30));
}

TEST_F(ChalkHatching, HatchingProgress)
{
    // 300 x 300 at the highest density: Z = 150,000 lines in chunks starting at 0, 65536 and 131072.
    auto p = HatchRecord();
    p->p[0][0] = 1.0f;
    const std::vector<float> direct = EffectsProgress("MP_calcPixelHatching", *p, 300, 300);
    const std::vector<float> chunks = {0.0f, 65536.0f / 150000.0f, 131072.0f / 150000.0f};
    ASSERT_EQ(direct.size(), chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) EXPECT_NEAR(direct[i], chunks[i], 1e-6f);
    // The blended form adds the blend's reports after its sub-passes 0, 8, ...: one of four on one thread.
    p->p[kHatchCombo][1] = 50.0f;
    const std::vector<float> blended = EffectsProgress("MP_calcPixelHatching", *p, 300, 300, 0.25f, 0.5f);
    ASSERT_EQ(blended.size(), chunks.size() + 1);
    for (std::size_t i = 0; i < chunks.size(); ++i) EXPECT_NEAR(blended[i], 0.25f + 0.5f * chunks[i], 1e-6f);
    EXPECT_NEAR(blended.back(), 0.25f + 0.5f * 0.25f, 1e-6f);
}

// ---- Chalk drawing -----------------------------------------------------------------------------------------------

// A flat picture has no edges: no chalk, the paper colour everywhere, or the photograph with "Blenden" 1.
TEST_F(ChalkHatching, ChalkOnAFlatPictureIsThePaper)
{
    const ChalkSlot slot(510, 255);
    const Rgb colours[] = {{0, 0, 0}, {65535, 65535, 65535}, {1000, 30000, 60000}};
    for (const Rgb& colour : colours) {
        SCOPED_TRACE(testing::Message() << colour[0] << "," << colour[1] << "," << colour[2]);
        const Image flat = Uniform(24, 20, colour);
        auto p = ChalkRecord();
        EXPECT_EQ(RunThreads(MP_MT_calcPixelChalkPaint, *p, flat, 24, 20), Uniform(24, 20, {3276, 16383, 13107}));
        p->p[4][0] = 1.0f;
        EXPECT_EQ(RunThreads(MP_MT_calcPixelChalkPaint, *p, flat, 24, 20), flat);
    }
}

TEST_F(ChalkHatching, ChalkAlongAnEdge)
{
    const ChalkSlot slot(510, 255);
    auto p = ChalkRecord();
    p->p[3][0] = 1.0f;   // "Bleichen" 1: white chalk
    const Image edge = opkit::VerticalEdge(64, 64, 32, {0, 0, 0}, {65535, 65535, 65535});
    const Image out = RunThreads(MP_MT_calcPixelChalkPaint, *p, edge, 64, 64);
    Rgb brightest{};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb v = PixelAt(out, 64, x, y);
            if (v[0] + v[1] + v[2] > brightest[0] + brightest[1] + brightest[2]) brightest = v;
            if (x < 32 - 6 || x >= 32 + 6) {
                ASSERT_EQ(v, (Rgb{3276, 16383, 13107})) << x << "," << y;
            }
        }
    EXPECT_EQ(brightest, (Rgb{65535, 65535, 65535}));
}

// "Typ" picks the slot 510 + trunc(3 v + 0.05); types 1 and 2 tile their picture 0.4 times as often.
TEST_F(ChalkHatching, ChalkTextureSlots)
{
    const Image noise = opkit::Noise(48, 40, 24u);
    struct Case {
        float type;
        int installed;
        bool runs;
    };
    const Case cases[] = {{0.0f, 510, true}, {0.0f, 513, false}, {1.0f, 513, true}, {1.0f, 510, false},
                          {1.0f / 3.0f, 511, true}, {2.0f / 3.0f, 512, true}, {2.0f / 3.0f, 511, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << " with slot " << k.installed);
        const ChalkSlot slot(k.installed, 200);
        auto p = ChalkRecord();
        p->p[0][0] = k.type;
        Image src = noise;
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(MP_MT_calcPixelChalkPaint(48, 40, src.data(), dst.data(), 6, 6, p.get()),
                  k.runs ? MP_SUCCESS : MP_OUTOFMEMORY);
        EXPECT_EQ(dst.untouched(), !k.runs);
        EXPECT_EQ(src, noise);
    }

    // The same striped picture in every slot: types 0 and 3 agree, so do 1 and 2, and the two pairs differ.
    auto stripes = [](int x, int) { return static_cast<unsigned char>(x % 8 < 4 ? 255 : 40); };
    const ChalkSlot s0(510, 16, 16, stripes), s1(511, 16, 16, stripes), s2(512, 16, 16, stripes),
        s3(513, 16, 16, stripes);
    Image by[4];
    for (int ti = 0; ti < 4; ++ti) {
        auto p = ChalkRecord();
        p->p[0][0] = float(ti) / 3.0f;
        by[ti] = opkit::RunInPlace(MP_MT_calcPixelChalkPaint, *p, noise, 48, 40);
    }
    EXPECT_EQ(by[0], by[3]);
    EXPECT_EQ(by[1], by[2]);
    EXPECT_NE(by[0], by[1]);
}

TEST_F(ChalkHatching, ChalkAgreesAcrossThreadsAndBlends)
{
    const ChalkSlot slot(510, 64, 64, [](int x, int y) { return static_cast<unsigned char>((x * 37 + y * 11) & 0xFF); });
    auto p = ChalkRecord();
    p->p[3][0] = 0.4f;
    p->p[4][0] = 0.3f;
    const Image src = opkit::Noise(80, 72, 25u);
    const Image drawn = RunThreads(MP_MT_calcPixelChalkPaint, *p, src, 80, 72);
    EXPECT_NE(drawn, src);
    ExpectMaskedOutsideKept(MP_MT_calcPixelChalkPaint, *p, kChalkGeometry, src, 80, 72);
}

TEST_F(ChalkHatching, ChalkFailuresLeaveTheDestination)
{
    const Image src = opkit::Noise(40, 30, 26u);
    auto p = ChalkRecord();
    {
        // No picture in the slot.
        Image in = src;
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(MP_MT_calcPixelChalkPaint(40, 30, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched());
    }
    const ChalkSlot slot(510, 255);
    // Its four images, the smoothing step's plane from the scratch block, the geometry sets.
    std::memcpy(p->p[kChalkGeometry], kSetAroundCentre, sizeof kSetAroundCentre);
    EXPECT_TRUE(RefusalsLeaveThePicture(MP_MT_calcPixelChalkPaint, *p, src, 40, 30));
    {
        // The smoothing step alone refused: its plane is the first request of the scratch block.
        Image in = src;
        opkit::Sentinel dst(src.size());
        MP_Params copy = *p;
        MP_ClearBuffer();
        MP_TestResetAllocationCount();
        MP_TestFailAllocations(1, 4);   // D, A, E1 and S are had; the plane is not
        EXPECT_EQ(MP_MT_calcPixelChalkPaint(40, 30, in.data(), dst.data(), 6, 6, &copy), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_TRUE(dst.untouched());
    }
}

// ---- Both, and the family's registration -----------------------------------------------------------------------

TEST_F(ChalkHatching, EmptyImagesNullArgumentsAndCancel)
{
    const ChalkSlot slot(510, 255);
    for (MP_DriverFn driver : {MP_MT_calcPixelChalkPaint, MP_MT_calcPixelHatching}) {
        auto p = driver == MP_MT_calcPixelHatching ? HatchRecord() : ChalkRecord();
        Image src = opkit::Noise(8, 8, 1u);
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(driver(0, 8, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(8, -1, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(8, 8, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(8, 8, src.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(8, 8, src.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_TRUE(dst.untouched());
        MP_UI_SetAbort(1);
        EXPECT_EQ(driver(8, 8, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched()) << "a cancelled run wrote at sample " << dst.firstChange();
    }
}

// Each key is registered and runs its list defaults through the dispatcher with its pictures installed.
TEST_F(ChalkHatching, DefaultRecordsRunThroughTheDispatcher)
{
    const ChalkSlot chalk(510, 64, 64, [](int x, int y) { return static_cast<unsigned char>(128 + ((x ^ y) & 63)); });
    const opkit::InstalledTexture atlas(MP_SNOW_ATLAS_SLOT, 576, 640, 6, 0xC0);
    for (const char* key : {"MP_calcPixelRain", "MP_calcPixelSnow", "MP_calcPixelChalkPaint", "MP_calcPixelHatching"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(MP_GetDriver(key), nullptr);
        auto p = EffectsListRecord(key);
        Image img = opkit::Noise(64, 48, 27u);
        const Image before = img;
        MP_Params copy = *p;
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, 64, 48, img.data(), img.data(), 6, 6, &copy, 0, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(img, before);
    }
}
