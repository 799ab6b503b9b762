#include "tonal/balance.h"

#include "light_ops_support.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lightops;

namespace {

MP_Params singleRecord(float shadows = 0.5f, float lights = 0.5f) { return record({shadows, lights}, 2); }

// Amounts per channel: shadow red, light red, shadow green, light green, shadow blue, light blue.
MP_Params rgbRecord(float sr, float lr, float sg, float lg, float sb, float lb)
{
    return record({sr, lr, sg, lg, sb, lb}, 6);
}

class BalanceTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTonalEngine(); }
    EngineSettingsGuard m_guard;
};

// (v / 65535 - black) / (white - black), in 16-bit units.
double stretched(int v, double black, double white) { return (v / 65535.0 - black) / (white - black) * 65535.0; }

TEST_F(BalanceTest, SamplingGridFollowsTheSmallerSide)
{
    // Grey 40000 everywhere and 100 dark pixels of 0.2: when the grid samples them they are the shadow colour
    // (black point 0.2 with the RGB operator's shadow amounts at 100 % and light amounts at 0), otherwise no
    // sample is dark and the black point stays 0. "On" places them on this size's grid and off the other
    // steps' grids (step 4's points are on step 2's too), "off" halfway between grid points, where a smaller
    // step would find them.
    struct Case { int w, h, step; } cases[] = {{1600, 1200, 3}, {2000, 3000, 4}, {400, 300, 1}};
    auto onGrid = [](int step, int k) {
        switch (step) {
        case 3: return 3 * (2 * k + 1);    // odd multiples of 3: not on the grids of steps 2 and 4
        case 4: return 12 * k + 4;         // not a multiple of 3
        default: return 6 * k + 1;         // odd and not a multiple of 3
        }
    };
    const MP_Params rec = rgbRecord(0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f);
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            if (c.step == 1 && !on) continue;   // every pixel is sampled
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (on ? " on" : " off") << " the grid");
            Image src(c.w, c.h, 40000);
            for (int k = 0; k < 100; ++k) {
                const int x = on ? onGrid(c.step, k % 10) : c.step * (k % 10) + c.step / 2;
                const int y = on ? onGrid(c.step, k / 10) : c.step * (k / 10) + c.step / 2;
                src.set(x, y, 13107, 13107, 13107);
            }
            Image out = src;
            ASSERT_EQ(MP_MT_calcPixelBalanceRGBShadowLight(c.w, c.h, out.px.data(), out.px.data(), 6, 6,
                                                           const_cast<MP_Params*>(&rec)),
                      MP_SUCCESS);
            const double expected = on ? stretched(40000, 0.2, 1.0) : 40000.0;
            EXPECT_NEAR(out.at(c.w - 1, c.h - 1)[1], expected, 2.0);
        }
    }
}

TEST_F(BalanceTest, ZeroAmountsGiveTheIdentity)
{
    const Image src = allLevels();
    const Image single = run(MP_MT_calcPixelBalanceShadowLight, src, singleRecord(0.0f, 0.0f));
    const Image rgb = run(MP_MT_calcPixelBalanceRGBShadowLight, src, rgbRecord(0, 0, 0, 0, 0, 0));
    for (int v = 0; v < 65536; ++v) {
        ASSERT_TRUE(sourceUpToRoundTrip(single.at(v % 256, v / 256), src.at(v % 256, v / 256))) << v;
        ASSERT_TRUE(sourceUpToRoundTrip(rgb.at(v % 256, v / 256), src.at(v % 256, v / 256))) << v;
    }
}

// 200 x 200: 50 dark pixels, 200 bright ones, the rest mid grey.
Image pullFixture()
{
    Image img(200, 200, 32768);
    for (int i = 0; i < 50; ++i) img.set(i, 10, 6554, 3277, 1311);
    for (int i = 0; i < 200; ++i) img.set(i, 150, 62258, 58982, 55705);
    return img;
}

TEST_F(BalanceTest, SingleOperatorPullsTheMeasuredColoursTowardsNeutral)
{
    const Image src = pullFixture();
    const Image out = run(MP_MT_calcPixelBalanceShadowLight, src, singleRecord(0.5f, 0.5f));
    // Grey: the worked values.
    EXPECT_NEAR(out.at(100, 100)[0], 30960, 2);
    EXPECT_NEAR(out.at(100, 100)[1], 34296, 2);
    EXPECT_NEAR(out.at(100, 100)[2], 37032, 2);
    // Black points 1 - (1 - s)^(1 - 0.1) of the shadow colour (0.10, 0.05, 0.02), white points l^0.85 of
    // the light colour (0.95, 0.90, 0.85): about (0.0905, 0.0451, 0.0180) and (0.9573, 0.9143, 0.8710).
    const int dark[3] = {6554, 3277, 1311}, bright[3] = {62258, 58982, 55705};
    const double ps = dark[0] / 65535.0, pl = bright[2] / 65535.0;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const double black = 1.0 - std::pow(1.0 - dark[c] / 65535.0, 1.0 - ps);
        const double white = std::pow(bright[c] / 65535.0, pl);
        EXPECT_NEAR(out.at(3, 10)[c], stretched(dark[c], black, white), 2.0);
        EXPECT_NEAR(out.at(3, 150)[c], stretched(bright[c], black, white), 2.0);
        EXPECT_NEAR(out.at(100, 100)[c], stretched(32768, black, white), 2.0);
    }
}

TEST_F(BalanceTest, RgbOperatorChangesOnlyTheChannelWhoseAmountIsRaised)
{
    // 150 dark pixels: fewer than the darkest 0.5 % (200 of 40,000) that the largest shadow amount, 200 %,
    // asks for, so the black bin is the grey one and all of them are the shadow colour. A count from a
    // smaller amount would put the black bin on the dark pixels themselves, which then are not below it.
    Image src(200, 200, 40000);
    for (int i = 0; i < 150; ++i) src.set(i, 20, 13107, 6554, 3277);
    const Image out = run(MP_MT_calcPixelBalanceRGBShadowLight, src, rgbRecord(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(out.at(100, 100)[0], stretched(40000, 0.2, 1.0), 2.0);
    EXPECT_LE(out.at(5, 20)[0], 1);
    for (int c = 1; c < 3; ++c) {
        EXPECT_TRUE(out.at(100, 100)[c] == 40000 || out.at(100, 100)[c] == 39999) << c;
        EXPECT_TRUE(out.at(5, 20)[c] == src.at(5, 20)[c] || out.at(5, 20)[c] + 1 == src.at(5, 20)[c]) << c;
    }
}

TEST_F(BalanceTest, WhitePointNotAboveBlackIsRaisedByOneThousandth)
{
    // Shadow colour (0.458, 0, 0) from 50 dark red pixels, light colour (0, 1, 1) from 150 cyan ones: red's
    // white point 0 lies below its black point, so it becomes black + 0.001 and red turns into a step.
    Image src(200, 200, 32768);
    for (int i = 0; i < 50; ++i) src.set(i, 5, 30000, 0, 0);
    for (int i = 0; i < 150; ++i) src.set(i, 195, 0, 65535, 65535);
    src.set(100, 100, 30033, 35000, 35000);   // half a step above the black point
    const Image out = run(MP_MT_calcPixelBalanceRGBShadowLight, src, rgbRecord(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(out.at(3, 5)[0], 0);
    EXPECT_EQ(out.at(50, 50)[0], 65535);
    const double black = 30000 / 65535.0;
    // Both differences cancel in single precision near 0.458 (steps of 3e-8 on 0.0005 and 0.001): 8 levels.
    EXPECT_NEAR(out.at(100, 100)[0], (30033 / 65535.0 - black) * 1000.0 * 65535.0, 8.0);
}

TEST_F(BalanceTest, BlendedFormsMatchTheDirectForm)
{
    expectBlendedFormsAgree(MP_MT_calcPixelBalanceShadowLight, pattern(), singleRecord(0.8f, 0.7f), 2);
    expectBlendedFormsAgree(MP_MT_calcPixelBalanceRGBShadowLight, pattern(),
                            rgbRecord(0.8f, 0.7f, 0.2f, 0.5f, 0.6f, 0.9f), 6);
}

TEST_F(BalanceTest, KeysReachTheirDrivers)
{
    struct Key { const char* key; Driver driver; MP_Params rec; } keys[] = {
        {"MP_calcPixelBalanceShadowLight", MP_MT_calcPixelBalanceShadowLight, singleRecord()},
        {"MP_calcPixelBalanceRGBShadowLight", MP_MT_calcPixelBalanceRGBShadowLight, rgbRecord(.5f, .5f, .5f, .5f, .5f, .5f)},
    };
    const Image src = pattern(9, 7);
    for (Key& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        Image in = src, out(src.w, src.h);
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, src.w, src.h, in.px.data(), out.px.data(), 6, 6, &k.rec, 0, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(out, run(k.driver, src, k.rec));
    }
}

} // namespace
