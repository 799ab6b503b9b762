// Hue sector tools: turning and exposing six hue sectors. Expected values are worked by hand from the hue of
// the squared channels, the sector weights and the square-root table.

#include "hue_tools.h"

#include "curves_test_support.h"
#include "gamma_tables.h"
#include "kernel_widths.h"
#include "shared_tables.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

std::unique_ptr<MP_Params> sectors(float red, float rest = 0.5f)
{
    auto p = CurvesRecord(6);
    for (int k = 0; k < 6; ++k) p->p[k][0] = rest;
    p->p[0][0] = red;
    return p;
}

void expectNear(const Rgb& got, const Rgb& want, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(int(got[std::size_t(c)]) - int(want[std::size_t(c)])), tolerance)
            << "channel " << c << ": " << got[std::size_t(c)] << " against " << want[std::size_t(c)];
}

TEST(HueShift, WorkedExamples)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    struct Case {
        const char* what;
        float red;
        Rgb in, out;
        int tolerance;
    };
    const Case cases[] = {
        {"all sliders at 0 degrees", 0.5f, {65535, 0, 0}, {65535, 0, 0}, 0},
        {"red +180: pure red turns cyan", 1.0f, {65535, 0, 0}, {0, 65535, 65535}, 0},
        {"red -180: the same turn the other way", 0.0f, {65535, 0, 0}, {0, 65535, 65535}, 0},
        // H = 15 degrees from the squares, red weight 1/2, strength 1/2 x 1^0.1.
        {"red +45 on an orange", 0.625f, {60000, 30000, 0}, {59999, 44999, 0}, 1},
        {"red +90 on a dull orange", 0.75f, {40000, 20000, 10000}, {30134, 31922, 9998}, 1},
        {"black stays black", 1.0f, {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(PixelAt(RunChecked(MP_MT_calcPixelHueShift, *sectors(c.red), Uniform(3, 2, c.in), 3, 2), 3, 2, 1),
                   c.out, c.tolerance);
    }
}

// A hue on a sector border has weight 0 and does not move, whatever its sector's slider says.
TEST(HueShift, SectorBordersAndOtherSectors)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    // (65535, 65535^(1/2)...): yellow-red border at H = 30 needs g^2 / r^2 = 1/2.
    const unsigned short g = static_cast<unsigned short>(65535.0 * std::sqrt(0.5));
    const Image border = Uniform(2, 2, {65535, g, 0});
    const Image moved = RunChecked(MP_MT_calcPixelHueShift, *sectors(1.0f, 1.0f), border, 2, 2);
    expectNear(PixelAt(moved, 2, 1, 1), PixelAt(border, 2, 1, 1), 2);

    // Pure green at its sector centre turns with the green slider only.
    auto p = sectors(0.5f);
    p->p[2][0] = 1.0f;   // green +180: green becomes magenta
    expectNear(PixelAt(RunChecked(MP_MT_calcPixelHueShift, *p, Uniform(2, 2, {0, 65535, 0}), 2, 2), 2, 0, 0),
               {65535, 0, 65535}, 0);
    expectNear(PixelAt(RunChecked(MP_MT_calcPixelHueShift, *p, Uniform(2, 2, {65535, 0, 0}), 2, 2), 2, 0, 0),
               {65535, 0, 0}, 0);
}

TEST(HueShift, Tables)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_calcPowTable(0.25f);
    const std::vector<float> before(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
    RunOutOfPlace(MP_MT_calcPixelHueShift, *sectors(0.7f), Uniform(2, 2, {100, 200, 300}), 2, 2);
    for (int i : {0, 1, 256, 32768, 65535}) {
        SCOPED_TRACE(i);
        const double x = i * 1.5259021893143654e-05;
        EXPECT_EQ(MP_PowTable[i], static_cast<float>(std::pow(x, 0.1)));
        EXPECT_EQ(MP_CurveTable[i], static_cast<float>(std::pow(x, 0.6)));
        EXPECT_EQ(MP_AuxTable[i], static_cast<float>(std::pow(x, 0.8)));
        EXPECT_EQ(MP_DiffWeightTable[i], static_cast<float>(std::sqrt(x)));
    }
    // The power-table cache must not serve x^0.1 as its own curve.
    MP_calcPowTable(0.25f);
    EXPECT_EQ(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
}

TEST(HueExpose, WorkedExamples)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    struct Case {
        const char* what;
        float red, rest;
        Rgb in, out;
    };
    // Amount 0 multiplies by L / (L + 0.001).
    const Case cases[] = {
        {"mid grey", 0.5f, 0.5f, {32768, 32768, 32768}, {32702, 32702, 32702}},
        {"a luminance of 0.01 loses about 9 %", 0.5f, 0.5f, {655, 655, 655}, {595, 595, 595}},
        {"white", 0.5f, 0.5f, {65535, 65535, 65535}, {65469, 65469, 65469}},
        {"black stays black", 1.0f, 1.0f, {0, 0, 0}, {0, 0, 0}},
        // Red +1 at its centre: E = S = 1, Q = 2 L / (L + 0.001); red clips, the others stay 0.
        {"saturated red clips", 1.0f, 0.5f, {40000, 0, 0}, {65535, 0, 0}},
        {"red -1 darkens red to 0", 0.0f, 0.5f, {40000, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PixelAt(RunChecked(MP_MT_calcPixelHueExpose, *sectors(c.red, c.rest), Uniform(3, 2, c.in), 3, 2), 3,
                          1, 0),
                  c.out);
    }
}

}   // namespace
