// The star sky and the moon through the dispatcher and their drivers.

#include "effects_test_support.h"

#include "dispatch.h"
#include "effects.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class Sky : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

constexpr int kStarsCombo = 5, kStarsGeometry = 6, kMoonCombo = 6, kMoonGeometry = 7;

std::unique_ptr<MP_Params> StarsRecord()
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord("MP_calcPixelStars", &combo, &geometry);
    EXPECT_EQ(combo, kStarsCombo);
    EXPECT_EQ(geometry, kStarsGeometry);
    return p;
}

std::unique_ptr<MP_Params> MoonRecord()
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord("MP_calcPixelMoon", &combo, &geometry);
    EXPECT_EQ(combo, kMoonCombo);
    EXPECT_EQ(geometry, kMoonGeometry);
    return p;
}

int RunKey(const char* key, MP_Params& p, Image& img, int w, int h)
{
    MP_Params copy = p;
    return MP_UI_CalcKernelCPU(key, w, h, img.data(), img.data(), 6, 6, &copy, 0, 0.0f, 1.0f);
}

// The result of `driver` with 1, 2 and 3 frame threads, in place and out of place, which must all agree.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    for (int threads : {2, 3, 8}) {
        MP_FrameSetThreadCount(threads);
        EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads";
        EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads in place";
    }
    MP_FrameSetThreadCount(0);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "a second run";
    return one;
}

constexpr float kSetAroundCentre[8] = {1.0f, 0.2f, 0.2f, 1.0f, 0.5f, 1.0f, 0.5f, 0.2f};

}   // namespace

// ---- Star sky ---------------------------------------------------------------------------------------------

TEST_F(Sky, StarsReportAfterEveryEighthSubPass)
{
    auto p = StarsRecord();
    p->p[0][0] = 0.0f;
    const float expected[3] = {64.0f / 1100.0f, 582.0f / 1100.0f, 1.0f};
    const std::vector<float> plain = EffectsProgress("MP_calcPixelStars", *p, 8, 1100);
    ASSERT_EQ(plain.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(plain[std::size_t(i)], expected[i]);
    const std::vector<float> span = EffectsProgress("MP_calcPixelStars", *p, 8, 1100, 0.25f, 0.5f);
    ASSERT_EQ(span.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(span[std::size_t(i)], 0.25f + 0.5f * expected[i]);
}

// The ground row of a direct run is copied; every blended run sends it through the float round trip, which
// lowers 32768 to 32767.
TEST_F(Sky, StarsChooseTheBlendedFormOnlyWhenAsked)
{
    struct Case {
        const char* name;
        float method, opacity;
        bool set;
        bool blended;
    };
    const Case cases[] = {{"(0, 100)", 0, 100, false, false},
                          {"(0, 99)", 0, 99, false, true},
                          {"(1, 100)", 1, 100, false, true},
                          {"(0, 100) with a set", 0, 100, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = StarsRecord();
        p->p[kStarsCombo][0] = c.method;
        p->p[kStarsCombo][1] = c.opacity;
        if (c.set) {
            const float whole[8] = {1.0f, 2.0f, 2.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
            std::memcpy(p->p[kStarsGeometry], whole, sizeof whole);
        }
        Image img = Uniform(16, 16, {32768, 32768, 32768});
        ASSERT_EQ(RunKey("MP_calcPixelStars", *p, img, 16, 16), MP_SUCCESS);
        const Rgb ground = PixelAt(img, 16, 3, 12);
        if (c.blended)
            EXPECT_NE(ground, (Rgb{32768, 32768, 32768}));
        else
            EXPECT_EQ(ground, (Rgb{32768, 32768, 32768}));
    }
}

// Without stars the sky is still darkened towards the top (the star layer is 0 there); the ground is copied.
TEST_F(Sky, StarsWithoutStarsDarkenTheSky)
{
    auto p = StarsRecord();
    p->p[0][0] = 0.0f;
    const Image src = Uniform(16, 16, {13107, 19661, 32768});
    const Image out = RunThreads(MP_MT_calcPixelStars, *p, src, 16, 16);
    struct Row {
        int y;
        Rgb value;
    };
    const Row rows[] = {{0, {1460, 2190, 3651}}, {1, {2916, 4374, 7291}}, {4, {7283, 10925, 18209}},
                        {7, {11651, 17477, 29128}}};
    for (const Row& r : rows)
        for (int x = 0; x < 16; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(PixelAt(out, 16, x, r.y)[ch], r.value[ch], 1) << "row " << r.y << " channel " << ch;
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(PixelAt(out, 16, x, y), (Rgb{13107, 19661, 32768})) << "row " << y;

    p->p[3][1] = 0.0f;   // horizon at the top: no sky at all
    const Image noise = opkit::Noise(16, 16, 5u);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelStars, *p, noise, 16, 16), noise);
}

namespace {

// The first star after the family's seed, from the oracle: centre, offsets, radius.
struct Star {
    int cx, cy;
    float u3, u4, rho;
};
Star FirstStar(int w, int h, float size)
{
    opkit::RandomOracle r(MP_EFFECTS_RANDOM_SEED);
    Star s{};
    s.cx = int(float(w) * (float(r.next() & 0x7FFF) / 32767.0f));
    s.cy = int(float(h) * (float(r.next() & 0x7FFF) / 32767.0f));
    s.u3 = float(r.next() & 0x7FFF) / 32767.0f;
    s.u4 = float(r.next() & 0x7FFF) / 32767.0f;
    r.next();
    s.rho = float(r.next() & 0x3FFF) * (1.0f / 16384.0f) * size * 40.0f + 0.001f;
    return s;
}

std::unique_ptr<MP_Params> OneStarRecord(float size)
{
    auto p = StarsRecord();
    p->p[0][0] = 0.01f;   // 0.01^2 x 10000: one star
    p->p[1][0] = size;
    p->p[3][1] = 1.0f;    // all sky
    p->p[4][2] = p->p[4][3] = p->p[4][4] = 0.5f;
    return p;
}

}   // namespace

TEST_F(Sky, OneStarLandsWhereTheDrawsPutIt)
{
    const Star s = FirstStar(64, 64, 0.35f);
    EXPECT_EQ(s.cx, 25);
    EXPECT_EQ(s.cy, 45);
    EXPECT_NEAR(s.u3, 0.594f, 0.001f);
    EXPECT_NEAR(s.u4, 0.755f, 0.001f);
    EXPECT_NEAR(s.rho, 12.16f, 0.01f);

    auto p = OneStarRecord(0.35f);
    const Image out = RunThreads(MP_MT_calcPixelStars, *p, Uniform(64, 64, {0, 0, 0}), 64, 64);
    Rgb brightest{};
    int bx = -1, by = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb v = PixelAt(out, 64, x, y);
            if (x < 12 || x > 37 || y < 32 || y > 57) {
                ASSERT_EQ(v, (Rgb{0, 0, 0})) << "outside the disc's square at " << x << "," << y;
                continue;
            }
            if (v[0] > brightest[0]) {
                brightest = v;
                bx = x;
                by = y;
            }
        }
    EXPECT_EQ(bx, 24);
    EXPECT_EQ(by, 44);
    EXPECT_EQ(brightest[0], brightest[1]);
    EXPECT_EQ(brightest[1], brightest[2]);
    // A black source under a grey sky: the output is the star layer faded by the row, (m - y) / m.
    const float fx = -1.0f + s.u3, fy = -1.0f + s.u4;
    const float v = std::pow(1.0f - std::sqrt(fx * fx + fy * fy) / s.rho, 3.0f);
    EXPECT_NEAR(brightest[0], std::trunc(v * 65535.0f) * (64.0f - 44.0f) / 64.0f, 3.0);

    // A preview draws the same star at the same place, smaller.
    p->previewscalingfactor = 0.5f;
    const Image preview = RunThreads(MP_MT_calcPixelStars, *p, Uniform(64, 64, {0, 0, 0}), 64, 64);
    const int ir = int(1.0f + FirstStar(64, 64, 0.175f).rho);
    int lit = 0, litFull = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool on = PixelAt(preview, 64, x, y)[0] > 0;
            lit += on;
            litFull += PixelAt(out, 64, x, y)[0] > 0;
            if (on) {
                EXPECT_GE(x, 25 - ir);
                EXPECT_LT(x, 25 + ir);
                EXPECT_GE(y, 45 - ir);
                EXPECT_LT(y, 45 + ir);
            }
        }
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, litFull);
    EXPECT_GT(PixelAt(preview, 64, 24, 44)[0], 0);
}

// A star whose disc crosses the left and the bottom edge continues at the right and at the top. On a 6 x 6
// image the disc's square (6 x 6) meets every pixel once, so the lit pixels are exactly those within the
// radius on the wrapped grid.
TEST_F(Sky, StarDiscWrapsAroundBothEdges)
{
    const float size = 0.0835f;
    const Star s = FirstStar(6, 6, size);
    ASSERT_EQ(int(1.0f + s.rho), 3);
    ASSERT_EQ(s.cx, 2);
    ASSERT_EQ(s.cy, 4);
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        MP_UI_SetPanoramaMode(panorama);
        auto p = OneStarRecord(size);
        const Image out = RunThreads(MP_MT_calcPixelStars, *p, Uniform(6, 6, {0, 0, 0}), 6, 6);
        bool wrappedLeft = false, wrappedDown = false;
        for (int dy = -3; dy < 3; ++dy)
            for (int dx = -3; dx < 3; ++dx) {
                const int x = (s.cx + dx + 6) % 6, y = (s.cy + dy + 6) % 6;
                const float fx = float(dx) + s.u3, fy = float(dy) + s.u4;
                const float d = std::sqrt(fx * fx + fy * fy);
                const float fade = (6.0f - float(y)) / 6.0f;
                const float v = d < s.rho ? std::pow(1.0f - d / s.rho, 3.0f) * 65535.0f * fade : 0.0f;
                const unsigned short got = PixelAt(out, 6, x, y)[0];
                if (v == 0.0f) {
                    EXPECT_EQ(got, 0) << x << "," << y;
                } else if (v > 2.0f) {
                    EXPECT_GT(got, 0) << x << "," << y;
                    wrappedLeft |= s.cx + dx < 0;
                    wrappedDown |= s.cy + dy >= 6;
                }
            }
        EXPECT_TRUE(wrappedLeft);
        EXPECT_TRUE(wrappedDown);
    }
}

// ---- Moon -------------------------------------------------------------------------------------------------

namespace {

class MoonSlot {
public:
    explicit MoonSlot(unsigned char value, int bytesPerPixel = 3) : m_texture(1, 32, 32, bytesPerPixel, value) {}

private:
    opkit::InstalledTexture m_texture;
};

}   // namespace

TEST_F(Sky, MoonCentreOnAWhitePicture)
{
    const MoonSlot slot(255);
    auto p = MoonRecord();
    const Image out = RunThreads(MP_MT_calcPixelMoon, *p, Uniform(101, 101, {0, 0, 0}), 101, 101);
    const Rgb centre = PixelAt(out, 101, 50, 20);
    const Rgb expected{52427, 52427, 44059};
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(centre[ch], expected[ch], 1) << ch;
    // Far from the moon and its glow nothing changes.
    EXPECT_EQ(PixelAt(out, 101, 50, 90), (Rgb{0, 0, 0}));
}

// New moon (phase 0 or 1) draws nothing and has no glow; intensity 0 adds nothing: the source comes back
// exactly, through the integer composition.
TEST_F(Sky, MoonThatAddsNothingKeepsTheSource)
{
    const MoonSlot slot(255);
    const Image src = opkit::Noise(40, 30, 3u);
    struct Case {
        const char* name;
        int row;
        float value;
    };
    const Case cases[] = {{"phase 0", 1, 0.0f}, {"phase 1", 1, 1.0f}, {"intensity 0", 2, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = MoonRecord();
        p->p[c.row][0] = c.value;
        EXPECT_EQ(RunThreads(MP_MT_calcPixelMoon, *p, src, 40, 30), src);
    }
}

TEST_F(Sky, MoonGlowDoesNotNeedTheTexture)
{
    const MoonSlot slot(0);
    auto p = MoonRecord();
    const Image out = RunThreads(MP_MT_calcPixelMoon, *p, Uniform(101, 101, {0, 0, 0}), 101, 101);
    // The disc is black; the glow still lights it and its surroundings.
    EXPECT_GT(PixelAt(out, 101, 50, 20)[0], 0);
    EXPECT_GT(PixelAt(out, 101, 50 + 14, 20)[0], 0);
    EXPECT_GT(PixelAt(out, 101, 50, 20)[0], PixelAt(out, 101, 50 + 14, 20)[0]);
}

TEST_F(Sky, MoonWithoutItsPictureWritesNothing)
{
    auto p = MoonRecord();
    const Image src = opkit::Noise(20, 20, 4u);
    for (int layout : {0, 6}) {
        SCOPED_TRACE(layout);
        std::unique_ptr<MoonSlot> slot;
        if (layout) slot = std::make_unique<MoonSlot>(255, layout);
        opkit::Sentinel dst(src.size());
        Image in = src;
        EXPECT_EQ(MP_MT_calcPixelMoon(20, 20, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched());
    }
}

// A moon at the right edge is cut there, or continues at the left edge in panorama mode; at the top it is cut
// in both modes.
TEST_F(Sky, MoonAtTheEdges)
{
    const MoonSlot slot(255);
    auto p = MoonRecord();
    p->p[4][0] = 0.0f;   // no glow: only the disc
    p->p[5][0] = 0.98f;
    p->p[5][1] = 0.5f;
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        MP_UI_SetPanoramaMode(panorama);
        const Image out = RunThreads(MP_MT_calcPixelMoon, *p, Uniform(100, 100, {0, 0, 0}), 100, 100);
        EXPECT_GT(PixelAt(out, 100, 98, 50)[0], 0);
        if (panorama)
            EXPECT_GT(PixelAt(out, 100, 0, 50)[0], 0);
        else
            EXPECT_EQ(PixelAt(out, 100, 0, 50), (Rgb{0, 0, 0}));
    }
    p->p[5][0] = 0.5f;
    p->p[5][1] = 0.02f;
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        const Image out = RunThreads(MP_MT_calcPixelMoon, *p, Uniform(100, 100, {0, 0, 0}), 100, 100);
        EXPECT_GT(PixelAt(out, 100, 50, 0)[0], 0);
        EXPECT_EQ(PixelAt(out, 100, 50, 99), (Rgb{0, 0, 0})) << "the moon wrapped to the bottom";
    }
}

// Blended with 50 %: each channel mixes the source with the moon's effect colour; a set around the moon keeps
// every pixel outside it exactly.
TEST_F(Sky, MoonBlendedForm)
{
    const MoonSlot slot(255);
    const int w = 60, h = 50;
    const Image src = opkit::Noise(w, h, 8u);
    auto plain = MoonRecord();
    plain->p[2][0] = 1.0f;   // k = 1: the effect colour is min(1, s + m)
    auto layerOnly = MoonRecord();
    layerOnly->p[2][0] = 1.0f;
    const Image black = Uniform(w, h, {0, 0, 0});
    const Image layer = RunThreads(MP_MT_calcPixelMoon, *layerOnly, black, w, h);   // m itself (k = 1, s = 0)
    auto half = MoonRecord();
    half->p[2][0] = 1.0f;
    half->p[kMoonCombo][1] = 50.0f;
    const Image out = RunThreads(MP_MT_calcPixelMoon, *half, src, w, h);
    for (std::size_t i = 0; i < src.size(); ++i) {
        const double s = src[i] / 65535.0, e = std::min(1.0, s + layer[i] / 65535.0);
        ASSERT_NEAR(out[i], (0.5 * s + 0.5 * e) * 65535.0, 1.5) << i;
    }

    std::memcpy(half->p[kMoonGeometry], kSetAroundCentre, sizeof kSetAroundCentre);
    const Image masked = RunThreads(MP_MT_calcPixelMoon, *half, src, w, h);
    auto probe = MoonRecord();
    std::memcpy(probe->p[kMoonGeometry], kSetAroundCentre, sizeof kSetAroundCentre);
    ASSERT_EQ(MP_calcGeometrySets(w, h, kMoonGeometry, probe.get()), MP_SUCCESS);
    int outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (MP_geometryWeightAt(x, y, probe.get()) <= 0.0f) {
                ASSERT_EQ(PixelAt(masked, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                ++outside;
            }
    EXPECT_GT(outside, 0);
    EXPECT_NE(masked, src);
}

// ---- Both drivers -----------------------------------------------------------------------------------------

namespace {

struct SkyKey {
    const char* key;
    MP_DriverFn driver;
    std::unique_ptr<MP_Params> (*record)();
    int geometryRow;
};
const SkyKey kSkyKeys[] = {{"MP_calcPixelStars", MP_MT_calcPixelStars, StarsRecord, kStarsGeometry},
                           {"MP_calcPixelMoon", MP_MT_calcPixelMoon, MoonRecord, kMoonGeometry}};

}   // namespace

TEST_F(Sky, EmptyImagesNullArgumentsAndCancel)
{
    const MoonSlot slot(255);
    for (const SkyKey& k : kSkyKeys) {
        SCOPED_TRACE(k.key);
        auto p = k.record();
        Image src = opkit::Noise(8, 8, 1u);
        opkit::Sentinel dst(src.size());
        const long before = MP_TestAllocationCount();
        EXPECT_EQ(k.driver(0, 8, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(k.driver(8, -1, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(MP_TestAllocationCount(), before);
        EXPECT_EQ(k.driver(8, 8, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(8, 8, src.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(8, 8, src.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_TRUE(dst.untouched());

        MP_UI_SetAbort(1);
        EXPECT_EQ(k.driver(8, 8, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched()) << "a cancelled run wrote at sample " << dst.firstChange();
    }
}

// Every allocation of a run refused in turn (scratch layer, geometry tables): either the run still succeeds or
// it answers MP_OUTOFMEMORY with the destination as it was.
TEST_F(Sky, RefusedMemoryLeavesTheDestination)
{
    const MoonSlot slot(255);
    for (const SkyKey& k : kSkyKeys) {
        SCOPED_TRACE(k.key);
        auto p = k.record();
        std::memcpy(p->p[k.geometryRow], kSetAroundCentre, sizeof kSetAroundCentre);
        Image src = opkit::Noise(24, 20, 2u);
        bool refused = false;
        for (int n = 1; n <= 64; ++n) {
            opkit::Sentinel dst(src.size());
            MP_Params copy = *p;
            MP_ClearBuffer();
            MP_TestFailAllocations(1, n - 1);
            const int rc = k.driver(24, 20, src.data(), dst.data(), 6, 6, &copy);
            MP_TestFailAllocations(0, 0);
            if (rc == MP_SUCCESS) break;
            refused = true;
            EXPECT_EQ(rc, MP_OUTOFMEMORY) << "allocation " << n;
            EXPECT_TRUE(dst.untouched()) << "allocation " << n;
        }
        EXPECT_TRUE(refused) << "no allocation was refused";
    }
}

TEST_F(Sky, DefaultRecordsRunThroughTheDispatcher)
{
    const MoonSlot slot(200);
    for (const SkyKey& k : kSkyKeys) {
        SCOPED_TRACE(k.key);
        auto p = k.record();
        Image img = opkit::Noise(64, 48, 6u);
        const Image before = img;
        EXPECT_EQ(RunKey(k.key, *p, img, 64, 48), MP_SUCCESS);
        EXPECT_NE(img, before);
    }
}
