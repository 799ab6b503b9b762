// Colour balance and channel mixing. Expected values are worked by hand: powers of the normalised channel for
// the balance, exact swaps for the mixing.

#include "colour_balance.h"

#include "colour_styles.h"
#include "curves_test_support.h"
#include "gamma_tables.h"
#include "kernel_widths.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

Image rampImage(int width, int height)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned short>((i * 7919) % 65536);
    return img;
}

std::unique_ptr<MP_Params> sliders(float a, float b, float c)
{
    auto p = CurvesRecord(3);
    p->p[0][0] = a;
    p->p[1][0] = b;
    p->p[2][0] = c;
    return p;
}

TEST(ColourBalance, Exponents)
{
    struct Case {
        const char* what;
        float rows[3];
        float e[3];
    };
    // g = (1 - v) x 1.99 + 0.005; each exponent loses half of the other gammas' distances from 1.
    const Case cases[] = {
        {"defaults", {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
        {"red to the top, green to the bottom", {1.0f, 0.0f, 0.5f}, {0.0f, 1.4975f, 0.005f}},
        {"one slider lowers the others", {0.0f, 0.5f, 0.5f}, {1.995f, 0.5025f, 0.5025f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float e[3];
        MP_ColorBalanceExponents(c.rows[0], c.rows[1], c.rows[2], e);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(e[k], c.e[k], 2e-6f) << k;
    }
}

TEST(ColourBalance, DefaultsAndWorkedExample)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image src = rampImage(23, 11);
    const Image same = RunChecked(MP_MT_calcPixelColorBalance, *sliders(0.5f, 0.5f, 0.5f), src, 23, 11);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(same[i], opkit::storeOf(src[i])) << i;

    // Exponents (0, 1.4975, 0.005): red is 0^0 = 1 everywhere, black included.
    auto p = sliders(1.0f, 0.0f, 0.5f);
    EXPECT_EQ(RunChecked(MP_MT_calcPixelColorBalance, *p, Uniform(5, 4, {32768, 32768, 32768}), 5, 4),
              Uniform(5, 4, {65535, 23210, 65308}));
    const Image out = RunChecked(MP_MT_calcPixelColorBalance, *p, src, 23, 11);
    for (std::size_t i = 0; i < out.size(); i += 3) ASSERT_EQ(out[i], 65535) << i;

    // The tables are the channel power curves of the colour styles, filled from the exponents in group 2.
    const float* e = MP_NeighbourhoodCtx.opValue + MP_COLOUR_GROUP2;
    EXPECT_EQ(e[0], 0.0f);
    EXPECT_NEAR(e[1], 1.4975f, 2e-6f);
    EXPECT_NEAR(e[2], 0.005f, 1e-7f);
    const std::vector<float> green(MP_CurveTable, MP_CurveTable + 65536), blue(MP_AuxTable, MP_AuxTable + 65536);
    MP_MT_calcGammaTables(0.0f, e[1], e[2]);
    EXPECT_EQ(std::vector<float>(MP_CurveTable, MP_CurveTable + 65536), green);
    EXPECT_EQ(std::vector<float>(MP_AuxTable, MP_AuxTable + 65536), blue);
}

// The power table now holds a channel curve: the cache must rebuild its own curve afterwards.
TEST(ColourBalance, MarksThePowerTableStale)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_calcPowTable(0.25f);
    const std::vector<float> before(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
    RunOutOfPlace(MP_MT_calcPixelColorBalance, *sliders(0.2f, 0.5f, 0.5f), rampImage(4, 4), 4, 4);
    ASSERT_NE(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
    MP_calcPowTable(0.25f);
    EXPECT_EQ(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
}

TEST(ColourExchange, Swaps)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 19, h = 9;
    const Image src = rampImage(w, h);
    struct Case {
        const char* what;
        float a, b, c;
        int order[3];   // output channel k takes source channel order[k]
    };
    const Case cases[] = {
        {"defaults leave the image alone", 0.0f, 0.0f, 0.0f, {0, 1, 2}},
        {"red and green swapped", 1.0f, 0.0f, 0.0f, {1, 0, 2}},
        {"red and blue swapped", 0.0f, 1.0f, 0.0f, {2, 1, 0}},
        {"three swaps in turn leave green", 1.0f, 1.0f, 1.0f, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image out = RunChecked(MP_MT_calcPixelColorExchange, *sliders(c.a, c.b, c.c), src, w, h);
        for (std::size_t i = 0; i < src.size(); i += 3)
            for (int k = 0; k < 3; ++k) ASSERT_EQ(out[i + k], src[i + std::size_t(c.order[k])]) << i;
    }
    // Half-way fades: R1 = G1 = (R + G) / 2, then blue and red meet, then green and blue.
    const Image half = RunChecked(MP_MT_calcPixelColorExchange, *sliders(0.5f, 0.5f, 0.5f),
                                  Uniform(3, 2, {40000, 20000, 0}), 3, 2);
    // R1 = G1 = 30000; B1 = 15000, R2 = 15000; G2 = B2 = 22500.
    EXPECT_EQ(half, Uniform(3, 2, {15000, 22500, 22500}));
}

}   // namespace
