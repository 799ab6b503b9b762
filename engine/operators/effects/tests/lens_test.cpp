// Lens flare and lens glow through the dispatcher and their drivers.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "lens.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class Lens : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

constexpr int kCombo = 7, kGeometry = 8;

struct LensKey {
    const char* key;
    MP_DriverFn driver;
};
const LensKey kKeys[] = {{"MP_calcPixelLensFlare", MP_MT_calcPixelLensFlare},
                         {"MP_calcPixelLensGlow", MP_MT_calcPixelLensGlow}};

std::unique_ptr<MP_Params> LensRecord(const char* key)
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord(key, &combo, &geometry);
    EXPECT_EQ(combo, kCombo);
    EXPECT_EQ(geometry, kGeometry);
    return p;
}

// 1, 2 and 3 frame threads, in place and out of place: all equal; returns the 1-thread result.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    for (int threads : {2, 3}) {
        MP_FrameSetThreadCount(threads);
        EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads";
        EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads in place";
    }
    MP_FrameSetThreadCount(0);
    return one;
}

}   // namespace

TEST_F(Lens, BothKeysAreRegistered)
{
    for (const LensKey& k : kKeys) EXPECT_EQ(MP_GetDriver(k.key), k.driver) << k.key;
}

// Without intensity every colour weight is 0: each sample is only read as 0..1 and written back.
TEST_F(Lens, NoIntensityOnlyRoundTripsTheSource)
{
    const Image src = opkit::Noise(40, 30, 1u);
    for (const LensKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = LensRecord(k.key);
        p->p[0][0] = 0.0f;
        const Image out = RunThreads(k.driver, *p, src, 40, 30);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(src[i])) << i;
    }
}

// With the light source at the centre every element sits there: the centre pixel itself is outside every
// element's inner bound, its neighbour is lit, and the picture is point-symmetric (10 streaks, an even count).
TEST_F(Lens, FlareFromTheCentreIsPointSymmetric)
{
    auto p = LensRecord("MP_calcPixelLensFlare");
    p->p[5][0] = p->p[5][1] = 0.5f;
    const Image src = Uniform(64, 48, {20000, 20000, 20000});
    const Image out = RunThreads(MP_MT_calcPixelLensFlare, *p, src, 64, 48);
    EXPECT_EQ(PixelAt(out, 64, 32, 24), (Rgb{storeOf(20000), storeOf(20000), storeOf(20000)}));
    for (int ch = 0; ch < 3; ++ch) EXPECT_GT(PixelAt(out, 64, 33, 24)[ch], 20000) << ch;
    for (int y = 1; y <= 47; ++y)
        for (int x = 1; x <= 63; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(PixelAt(out, 64, x, y)[ch], PixelAt(out, 64, 64 - x, 48 - y)[ch], 1) << x << "," << y;
}

// The flare snaps a form within 0.001 of 2 to exact circles; the glow uses the form as computed.
TEST_F(Lens, FormNearCirclesSnapsOnlyForTheFlare)
{
    const Image src = opkit::Noise(48, 40, 2u);
    for (const LensKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto circle = LensRecord(k.key);
        auto near = LensRecord(k.key);
        circle->p[2][0] = 0.5f;
        near->p[2][0] = 0.5002f;
        const Image a = RunThreads(k.driver, *circle, src, 48, 40);
        const Image b = RunThreads(k.driver, *near, src, 48, 40);
        if (k.driver == MP_MT_calcPixelLensFlare)
            EXPECT_EQ(a, b);
        else
            EXPECT_NE(a, b);
    }
}

TEST_F(Lens, ChannelsStayWithinRangeAndFollowTheTint)
{
    for (const LensKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = LensRecord(k.key);
        p->p[0][0] = 1.0f;
        const Image white = Uniform(50, 40, {65535, 65535, 65535});
        EXPECT_EQ(RunThreads(k.driver, *p, white, 50, 40), white);

        p->p[6][2] = 1.0f;
        p->p[6][3] = p->p[6][4] = 0.0f;
        const Image out = RunThreads(k.driver, *p, Uniform(50, 40, {0, 0, 0}), 50, 40);
        unsigned short red = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) {
                const Rgb v = PixelAt(out, 50, x, y);
                red = std::max(red, v[0]);
                // The tint direction keeps 0.001 of each channel: green and blue get about a thousandth of the
                // light (the elements' own weights differ by up to 2.7 between channels).
                ASSERT_LE(v[1], v[0] / 300 + 1) << x << "," << y;
                ASSERT_LE(v[2], v[0] / 300 + 1) << x << "," << y;
            }
        EXPECT_GT(red, 10000);
    }
}

// Blended with 50 %: every sample lies between the source and the direct result; with an additive set the
// pixels outside it keep their source values exactly.
TEST_F(Lens, BlendedForm)
{
    const int w = 60, h = 44;
    const Image src = opkit::Noise(w, h, 3u);
    const float set[8] = {1.0f, 0.2f, 0.2f, 1.0f, 0.5f, 1.0f, 0.6f, 0.4f};
    for (const LensKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = LensRecord(k.key);
        const Image direct = RunThreads(k.driver, *p, src, w, h);
        p->p[kCombo][1] = 50.0f;
        const Image half = RunThreads(k.driver, *p, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i) {
            const int lo = std::min<int>(src[i], direct[i]) - 1, hi = std::max<int>(src[i], direct[i]) + 1;
            ASSERT_GE(half[i], lo) << i;
            ASSERT_LE(half[i], hi) << i;
        }
        p->p[kCombo][1] = 100.0f;
        std::memcpy(p->p[kGeometry], set, sizeof set);
        const Image masked = RunThreads(k.driver, *p, src, w, h);
        ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, p.get()), MP_SUCCESS);
        int outside = 0, inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (MP_geometryWeightAt(x, y, p.get()) <= 0.0f) {
                    ASSERT_EQ(PixelAt(masked, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                    ++outside;
                } else {
                    // Inside, the geometry weight mixes the source and the direct result.
                    const Rgb m = PixelAt(masked, w, x, y), s = PixelAt(src, w, x, y), d = PixelAt(direct, w, x, y);
                    for (int ch = 0; ch < 3; ++ch) {
                        ASSERT_GE(m[ch], std::min(s[ch], d[ch]) - 1) << x << "," << y;
                        ASSERT_LE(m[ch], std::max(s[ch], d[ch]) + 1) << x << "," << y;
                    }
                    inside += m != s;
                }
            }
        EXPECT_GT(outside, 0);
        EXPECT_GT(inside, 0);
    }
}

TEST_F(Lens, RefusedScratchWritesNothing)
{
    const Image src = opkit::Noise(20, 16, 4u);
    for (const LensKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = LensRecord(k.key);
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 0);
        EXPECT_EQ(k.driver(20, 16, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_TRUE(dst.untouched());
        EXPECT_EQ(in, src);
        EXPECT_EQ(k.driver(20, 16, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(0, 16, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(1);
        EXPECT_EQ(k.driver(20, 16, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched());
    }
}

TEST_F(Lens, ProgressAfterEverySubPass)
{
    const float ends[7] = {64, 128, 192, 257, 321, 385, 450};
    for (const LensKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = LensRecord(k.key);
        const std::vector<float> got = EffectsProgress(k.key, *p, 8, 450);
        ASSERT_EQ(got.size(), 7u);
        for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(got[std::size_t(i)], ends[i] / 450.0f) << i;
    }
}
