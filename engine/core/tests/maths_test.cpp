/*
 * Exercises the float maths helpers, the RGB/HSV/HSL conversions and the linear congruential
 * random generators through table-driven gtest cases, each row tagged with SCOPED_TRACE so that a
 * failure names its case. Rows marked exact are compared bit for bit, through sameFloat or
 * EXPECT_EQ, and the others are checked against a double-precision reference within
 * kColourTolerance. Colour outputs are pre-filled with sentinels such as -1 or -7, so an output
 * the function never writes shows up as a mismatch. The random tests share one global seed and a
 * set of per-index stream seeds. The RandomTest fixture therefore saves the global seed before
 * each test and restores it afterwards, with every stream reset to 0.
 */
#include "mp_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Expected values are hand-computed or come from Python (colorsys for the colour-space rows, with every
// input first rounded to float); the exact rows are the ones whose float rounding is part of the contract.

namespace {

// Quiet NaN and infinity feed the edge rows. NaN rows can only pass through sameFloat or
// std::isnan, since NaN never compares equal to anything.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Read before any test runs (the seed is constant-initialised, this is dynamic initialisation), so later
// tests that draw random numbers cannot hide the start value.
const int kSeedAtProgramStart = MP_GetRandomSeed();

// Float results against a double reference: a few float roundings apart at most.
constexpr float kColourTolerance = 1e-6f;

// Equality that also sees what == hides: a NaN matches any NaN, and zeros must agree in sign. So
// sameFloat(0.0f, -0.0f) is false although 0.0f == -0.0f is true.
bool sameFloat(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

} // namespace

// The wrapper results are pinned exactly. A wrapper that computed in double or called a different
// library routine would fail here, even where its answer is closer to the true value.
TEST(Maths, SinglePrecisionWrappers)
{
    struct Case { const char* what; float got, expected; };
    const Case cases[] = {
        {"log2(8) is exactly 3", MP_log2(8.0f), 3.0f},
        // Both logarithms rounded to float before dividing; log2f or a double quotient gives 4.9068904.
        {"log2(30), float logarithms divided", MP_log2(30.0f), 4.906890869140625f},
        {"logb(2, 10), float logarithms divided", MP_logb(2.0f, 10.0f), 0.3010299801826477f},
        {"log(10)", MP_log(10.0f), 2.3025851249694824f},
        {"exp(1)", MP_exp(1.0f), 2.7182817459106445f},
        {"sqrt(2)", MP_sqrt(2.0f), 1.4142135381698608f},
        {"pow(2, 0.5)", MP_pow(2.0f, 0.5f), 1.4142135381698608f},
        {"pow(0.3, 2.2)", MP_pow(0.3f, 2.2f), 0.07074028253555298f},
        {"fabs(-2.5)", MP_fabs(-2.5f), 2.5f},
        {"fabs(-0) is +0", MP_fabs(-0.0f), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(sameFloat(c.got, c.expected)) << c.got << " vs " << c.expected;
    }
    // Within one ulp of 2 (ln 9 and ln 3 are each rounded to float first).
    const float logb93 = MP_logb(9.0f, 3.0f);
    // The two bounds are the float neighbours of 2, so any result from 1.9999999 to 2.0000002
    // passes.
    EXPECT_GE(logb93, std::nextafter(2.0f, 0.0f));
    EXPECT_LE(logb93, std::nextafter(2.0f, 3.0f));
}

TEST(Maths, MinMaxSignClamp)
{
    // Signed zeros and NaN show which operand wins: the first one unless the second is strictly beyond it.
    struct FloatCase { const char* what; float got, expected; };
    // The crossed-bound fclamp rows fit a check of the lower bound first, then the upper. 5 is
    // below 10, so it gives 10; 20 is not below 10 but is above 2, so it gives 2.
    const FloatCase floats[] = {
        {"fmin picks the smaller", MP_fmin(3.0f, -2.0f), -2.0f},
        {"fmin tie keeps the first (+0, -0)", MP_fmin(0.0f, -0.0f), 0.0f},
        {"fmin tie keeps the first (-0, +0)", MP_fmin(-0.0f, 0.0f), -0.0f},
        {"fmin NaN first stays NaN", MP_fmin(kNaN, 1.0f), kNaN},
        {"fmin NaN second gives the first", MP_fmin(1.0f, kNaN), 1.0f},
        {"fmax picks the larger", MP_fmax(-3.0f, 2.0f), 2.0f},
        {"fmax tie keeps the first (+0, -0)", MP_fmax(0.0f, -0.0f), 0.0f},
        {"fmax tie keeps the first (-0, +0)", MP_fmax(-0.0f, 0.0f), -0.0f},
        {"fmax NaN second gives the first", MP_fmax(1.0f, kNaN), 1.0f},
        {"sign of -0 is 0", MP_sign(-0.0f), 0.0f},
        {"sign of 0", MP_sign(0.0f), 0.0f},
        {"sign of 2", MP_sign(2.0f), 1.0f},
        {"sign of -3", MP_sign(-3.0f), -1.0f},
        {"sign of NaN is -1 (neither zero nor above)", MP_sign(kNaN), -1.0f},
        {"fclamp inside", MP_fclamp(0.25f, 0.0f, 1.0f), 0.25f},
        {"fclamp below", MP_fclamp(-4.0f, 0.0f, 1.0f), 0.0f},
        {"fclamp above", MP_fclamp(4.0f, 0.0f, 1.0f), 1.0f},
        {"fclamp crossed bounds: lower bound wins", MP_fclamp(5.0f, 10.0f, 2.0f), 10.0f},
        {"fclamp crossed bounds, x above both", MP_fclamp(20.0f, 10.0f, 2.0f), 2.0f},
        {"fclamp lets NaN through", MP_fclamp(kNaN, 0.0f, 1.0f), kNaN},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(sameFloat(c.got, c.expected)) << c.got << " vs " << c.expected;
    }

    struct IntCase { const char* what; int got, expected; };
    // Each integer helper is checked in both argument orders, so a swapped comparison shows up.
    // The crossed-bound rows follow the same lower-first order as fclamp.
    const IntCase ints[] = {
        {"imin", MP_imin(7, -2), -2},
        {"imin other order", MP_imin(-2, 7), -2},
        {"imax", MP_imax(7, -2), 7},
        {"imax other order", MP_imax(-2, 7), 7},
        {"iclamp inside", MP_iclamp(5, 0, 10), 5},
        {"iclamp below", MP_iclamp(-5, 0, 10), 0},
        {"iclamp above", MP_iclamp(15, 0, 10), 10},
        {"iclamp crossed bounds: lower bound wins", MP_iclamp(5, 10, 2), 10},
        {"iclamp crossed bounds, x above both", MP_iclamp(20, 10, 2), 2},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Maths, NormalizeFitScaleSaturationValue)
{
    struct VecCase { const char* what; float x, y, z; float ex, ey, ez; };
    // The fallback rows expect the same fixed float on all three axes. A NaN length fails the
    // above-zero test just as a zero length does, so it takes the same fallback.
    const VecCase vecs[] = {
        {"zero vector gives the grey diagonal", 0.0f, 0.0f, 0.0f, 0.57734996f, 0.57734996f, 0.57734996f},
        {"3-4-5", 3.0f, 0.0f, 4.0f, 0.6f, 0.0f, 0.8f},
        {"negative components keep their sign", 0.0f, -2.0f, 0.0f, 0.0f, -1.0f, 0.0f},
        {"NaN length counts as not above 0", kNaN, 1.0f, 1.0f, 0.57734996f, 0.57734996f, 0.57734996f},
    };
    for (const VecCase& c : vecs) {
        SCOPED_TRACE(c.what);
        const MP_Vector3f n = MP_NormalizeVector(c.x, c.y, c.z);
        EXPECT_EQ(n.x, c.ex);
        EXPECT_EQ(n.y, c.ey);
        EXPECT_EQ(n.z, c.ez);
    }
    // A general direction has unit length within float rounding.
    const MP_Vector3f u = MP_NormalizeVector(0.301f, 0.702f, 0.103f);
    // The length is summed in double, so the check measures only the rounding of the normalised
    // components and adds none of its own.
    EXPECT_NEAR(std::sqrt(double(u.x) * u.x + double(u.y) * u.y + double(u.z) * u.z), 1.0, 1e-6);

    struct FitCase { const char* what; int sw, sh, dw, dh; float expected; };
    // Each expected scale is the destination's longer side over the source's longer side. The
    // first two rows give 1000/4000 = 0.25. The larger destination gives 300/100 = 3, even though
    // its height ratio is 10/50 = 0.2.
    const FitCase fits[] = {
        {"landscape into a smaller box", 4000, 3000, 1000, 800, 0.25f},
        {"longer side is the height", 3000, 4000, 800, 1000, 0.25f},
        {"same size", 640, 480, 640, 480, 1.0f},
        {"larger destination", 100, 50, 300, 10, 3.0f},
        {"a third, rounded to float", 3, 1, 1, 1, 1.0f / 3.0f},
    };
    for (const FitCase& c : fits) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MP_CalcFitScale(c.sw, c.sh, c.dw, c.dh), c.expected);
    }

    struct SvCase { const char* what; float r, g, b; float s, v; };
    // Saturation is chroma over value. Grey 0.5 counts its chroma as 0.001, so 0.001 / 0.5 =
    // 0.002. Half-saturated blue gives (0.5 - 0.25) / 0.5 = 0.5. Black, with value 0, gives 0
    // instead of a division by zero.
    const SvCase svs[] = {
        {"grey counts a chroma of 0.001", 0.5f, 0.5f, 0.5f, 0.002f, 0.5f},
        {"black gives 0 and 0", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"pure red", 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {"half-saturated blue", 0.25f, 0.25f, 0.5f, 0.5f, 0.5f},
    };
    for (const SvCase& c : svs) {
        SCOPED_TRACE(c.what);
        // Pre-filled with -1, so an output left unwritten fails the equality checks.
        float s = -1.0f, v = -1.0f;
        MP_RGBtoSaturationValue(c.r, c.g, c.b, &s, &v);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(v, c.v);
    }
}

TEST(Maths, RGBtoHSV)
{
    // exact: the float rounding is pinned (the blue hue is 1 - 0.33333334 rounded to float; a double third
    // would give 0.6666667 and move the colour module's table entry from 43689 to 43690).
    struct Case { const char* what; float r, g, b; float h, s, v; bool exact; };
    // Worked sector-0 row: orange has its maximum 0.8 in red and its minimum 0.2. The hue is ((0.4
    // - 0.2) / 0.6) / 6 = 1/18, and the saturation is 0.6 / 0.8 = 0.75.
    const Case cases[] = {
        {"red", 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, true},
        {"green is the float third", 0.0f, 1.0f, 0.0f, 0.33333334f, 1.0f, 1.0f, true},
        {"blue uses the float constant -1/3", 0.0f, 0.0f, 1.0f, 0.6666666269302368f, 1.0f, 1.0f, true},
        {"black", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true},
        {"grey", 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, true},
        {"orange (sector 0)", 0.8f, 0.4f, 0.2f, 0.05555555555555556f, 0.75f, 0.8f, false},
        {"yellow-green (sector 1)", 0.6f, 0.9f, 0.1f, 0.22916665871161945f, 0.888888884289765f, 0.9f, false},
        {"sea green (sector 2)", 0.2f, 0.7f, 0.5f, 0.4333333353201549f, 0.7142857051625542f, 0.7f, false},
        {"azure (sector 3)", 0.1f, 0.3f, 0.9f, 0.6249999965075402f, 0.888888884289765f, 0.9f, false},
        {"violet (sector 4)", 0.5f, 0.25f, 0.75f, 0.75f, 0.6666666666666666f, 0.75f, false},
        {"pink (sector 5)", 0.9f, 0.2f, 0.6f, 0.9047618961455868f, 0.7777777685795298f, 0.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float h = -1.0f, s = -1.0f, v = -1.0f;
        MP_RGBtoHSV(c.r, c.g, c.b, &h, &s, &v);
        if (c.exact) {
            EXPECT_EQ(h, c.h);
            EXPECT_EQ(s, c.s);
            EXPECT_EQ(v, c.v);
        } else {
            EXPECT_NEAR(h, c.h, kColourTolerance);
            EXPECT_NEAR(s, c.s, kColourTolerance);
            EXPECT_NEAR(v, c.v, kColourTolerance);
        }
    }
}

TEST(Maths, HSVtoRGB)
{
    // writes = false: the outputs must keep the caller's values (-7 here).
    struct Case { const char* what; float h, s, v; bool writes; float r, g, b; bool exact; };
    // In the largest-hue row, 0.99999994 * 6 rounds in float to 6 - 2^-21. The sector is therefore
    // 5, and the expected blue is 2^-21 = 4.76837158e-07 rather than 0. In the ±1e30 rows, hue
    // times 6 lies far outside the int range.
    const Case cases[] = {
        {"cyan", 0.5f, 1.0f, 1.0f, true, 0.0f, 1.0f, 1.0f, true},
        {"grey when s = 0", 0.3f, 0.0f, 0.4f, true, 0.4f, 0.4f, 0.4f, true},
        {"s = 0 ignores even a NaN hue", kNaN, 0.0f, 0.4f, true, 0.4f, 0.4f, 0.4f, true},
        {"largest hue below 1 is sector 5", 0.99999994f, 1.0f, 1.0f, true, 1.0f, 0.0f, 4.76837158203125e-07f, true},
        {"sector 0", 0.05f, 0.5f, 0.8f, true, 0.8f, 0.5200000095367432f, 0.4f, false},
        {"sector 1", 0.25f, 0.6f, 0.9f, true, 0.6299999725818637f, 0.9f, 0.3599999690055853f, false},
        {"sector 2", 0.45f, 0.7f, 0.5f, true, 0.15000000596046448f, 0.5f, 0.39499997675418896f, false},
        {"sector 3", 0.55f, 0.4f, 0.6f, true, 0.3600000107288359f, 0.5280000027418127f, 0.6f, false},
        {"sector 4", 0.75f, 0.8f, 0.7f, true, 0.41999998867511756f, 0.13999998927116408f, 0.7f, false},
        {"sector 5", 0.95f, 0.3f, 1.0f, true, 1.0f, 0.7f, 0.7900000131130227f, false},
        {"hue 1 writes nothing", 1.0f, 1.0f, 1.0f, false, 0, 0, 0, true},
        {"negative hue writes nothing", -0.1f, 1.0f, 1.0f, false, 0, 0, 0, true},
        {"NaN hue writes nothing", kNaN, 1.0f, 1.0f, false, 0, 0, 0, true},
        {"infinite hue writes nothing", kInf, 1.0f, 1.0f, false, 0, 0, 0, true},
        {"minus infinite hue writes nothing", -kInf, 1.0f, 1.0f, false, 0, 0, 0, true},
        {"huge hue writes nothing (no int overflow)", 1e30f, 1.0f, 1.0f, false, 0, 0, 0, true},
        {"huge negative hue writes nothing", -1e30f, 1.0f, 1.0f, false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // -7 lies outside every valid channel value, so it can only survive if the conversion
        // skipped its writes.
        float r = -7.0f, g = -7.0f, b = -7.0f;
        MP_HSVtoRGB(c.h, c.s, c.v, &r, &g, &b);
        if (!c.writes) {
            EXPECT_EQ(r, -7.0f);
            EXPECT_EQ(g, -7.0f);
            EXPECT_EQ(b, -7.0f);
        } else if (c.exact) {
            EXPECT_EQ(r, c.r);
            EXPECT_EQ(g, c.g);
            EXPECT_EQ(b, c.b);
        } else {
            EXPECT_NEAR(r, c.r, kColourTolerance);
            EXPECT_NEAR(g, c.g, kColourTolerance);
            EXPECT_NEAR(b, c.b, kColourTolerance);
        }
    }
}

TEST(Maths, HSVRoundTripOverTheCube)
{
    // Every sector and both swap branches: RGB -> HSV -> RGB on an 11-step grid comes back within float
    // rounding (a mixed-up sector would be off by tenths).
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            for (int k = 0; k <= 10; ++k) {
                const float r = i / 10.0f, g = j / 10.0f, b = k / 10.0f;
                SCOPED_TRACE(testing::Message() << "rgb " << r << " " << g << " " << b);
                float h, s, v, r2 = -7.0f, g2 = -7.0f, b2 = -7.0f;
                MP_RGBtoHSV(r, g, b, &h, &s, &v);
                // The hue is asserted inside [0, 1) before converting back, because the HSVtoRGB
                // rows show that a hue of 1 or more leaves the outputs unwritten. ASSERT stops the
                // test at the first bad colour of the 1331 on the grid.
                ASSERT_GE(h, 0.0f);
                ASSERT_LT(h, 1.0f);
                MP_HSVtoRGB(h, s, v, &r2, &g2, &b2);
                ASSERT_NEAR(r2, r, 1e-6f);
                ASSERT_NEAR(g2, g, 1e-6f);
                ASSERT_NEAR(b2, b, 1e-6f);
            }
}

TEST(Maths, RGBtoHSL)
{
    struct Case { const char* what; float r, g, b; float h, s, l; bool exact; };
    // Orange has lightness (0.8 + 0.2) / 2 = 0.5 and saturation 0.6 / (1 - |2 * 0.5 - 1|) = 0.6.
    // In the g < b row, (0.2 - 0.6) / 0.7 = -0.571, plus 6 is 5.429, and 5.429 / 6 = 0.90476 is
    // the expected hue. Light blue gives 0.5 / (2 - 2 * 0.55) = 0.5556.
    const Case cases[] = {
        {"grey", 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, true},
        {"black", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true},
        {"white", 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, true},
        {"red", 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, true},
        {"orange, red largest", 0.8f, 0.4f, 0.2f, 0.05555555555555556f, 0.6000000178813937f, 0.5000000074505806f,
         false},
        {"green largest", 0.6f, 0.9f, 0.1f, 0.22916665871161945f, 0.7999999925494192f, 0.4999999888241291f, false},
        {"green largest, dark", 0.2f, 0.7f, 0.5f, 0.4333333353201549f, 0.5555555445176583f, 0.44999999552965164f,
         false},
        {"blue largest", 0.1f, 0.3f, 0.9f, 0.6249999965075402f, 0.7999999925494192f, 0.4999999888241291f, false},
        {"blue largest, light", 0.3f, 0.3f, 0.8f, 0.6666666666666666f, 0.5555555702727522f, 0.550000011920929f,
         false},
        {"red largest with g < b (hue + 6)", 0.9f, 0.2f, 0.6f, 0.9047618961455868f, 0.7777777299468911f,
         0.5499999895691872f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float h = -1.0f, s = -1.0f, l = -1.0f;
        MP_RGBtoHSL(c.r, c.g, c.b, &h, &s, &l);
        if (c.exact) {
            EXPECT_EQ(h, c.h);
            EXPECT_EQ(s, c.s);
            EXPECT_EQ(l, c.l);
        } else {
            EXPECT_NEAR(h, c.h, kColourTolerance);
            EXPECT_NEAR(s, c.s, kColourTolerance);
            EXPECT_NEAR(l, c.l, kColourTolerance);
        }
    }
}

TEST(Maths, HSLtoRGBAndHue2rgb)
{
    {
        SCOPED_TRACE("pure red: the float thirds leave a tiny blue");
        float r = -7.0f, g = -7.0f, b = -7.0f;
        MP_HSLtoRGB(0.0f, 1.0f, 0.5f, &r, &g, &b);
        EXPECT_EQ(r, 1.0f);
        EXPECT_EQ(g, 0.0f);
        EXPECT_LT(b, 0.000001f);
        // Blue's t is 1 - 0.33333334 = 0.66666663 in float, one float step (2^-24) below the constant
        // 0.6666667, so blue = (q - p) * 2^-24 * 6 exactly.
        EXPECT_EQ(b, 6.0f * std::ldexp(1.0f, -24));
    }

    struct Case { const char* what; float h, s, l; float r, g, b; bool exact; };
    // The rows straddle l = 0.5, where q changes form. At l = 0.3 and s = 0.5, q = 0.3 * 1.5 =
    // 0.45, the expected red. At l = 0.7 and s = 0.6, q = 0.7 + 0.6 - 0.42 = 0.88, the expected
    // green.
    const Case cases[] = {
        {"grey when s = 0", 0.2f, 0.0f, 0.3f, 0.3f, 0.3f, 0.3f, true},
        {"l below 0.5", 0.05f, 0.5f, 0.3f, 0.45000001788139343f, 0.24000001087784772f, 0.15000000596046448f, false},
        {"l above 0.5", 0.25f, 0.6f, 0.7f, 0.6999999880790712f, 0.8800000023841861f, 0.519999973773956f, false},
        {"l exactly 0.5", 0.45f, 0.7f, 0.5f, 0.15000000596046448f, 0.8499999940395355f, 0.6399999475479135f, false},
        {"cyan-blue", 0.55f, 0.4f, 0.6f, 0.4400000309944154f, 0.6639999980926523f, 0.7600000166893004f, false},
        {"violet, dark", 0.75f, 0.8f, 0.2f, 0.2000000029802321f, 0.03999999821186062f, 0.36000000774860386f, false},
        {"pink, light", 0.95f, 0.3f, 0.9f, 0.9299999845027926f, 0.8699999678134915f, 0.8879999771118174f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float r = -7.0f, g = -7.0f, b = -7.0f;
        MP_HSLtoRGB(c.h, c.s, c.l, &r, &g, &b);
        if (c.exact) {
            EXPECT_EQ(r, c.r);
            EXPECT_EQ(g, c.g);
            EXPECT_EQ(b, c.b);
        } else {
            EXPECT_NEAR(r, c.r, kColourTolerance);
            EXPECT_NEAR(g, c.g, kColourTolerance);
            EXPECT_NEAR(b, c.b, kColourTolerance);
        }
    }

    // p = 0.2, q = 0.8: rising edge 0.2 + 3.6 t, plateau 0.8, falling edge 0.2 + 3.6 (2/3 - t), floor 0.2.
    struct HueCase { const char* what; float t, expected; };
    // The wrapped rows: -0.9 + 1 = 0.1 lands on the rising edge, giving 0.2 + 3.6 * 0.1 = 0.56.
    // 1.3 - 1 = 0.3 lands on the plateau, giving 0.8.
    const HueCase hues[] = {
        {"rising edge", 0.1f, 0.56f},
        {"plateau", 0.3f, 0.8f},
        {"falling edge", 0.6f, 0.44f},
        {"floor", 0.9f, 0.2f},
        {"t below 0 wraps up", -0.9f, 0.56f},
        {"t above 1 wraps down", 1.3f, 0.8f},
    };
    for (const HueCase& c : hues) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(MP_hue2rgb(0.2f, 0.8f, c.t), c.expected, kColourTolerance);
    }
}

// Restores the global seed and puts the streams this test uses back to their start value 0.
class RandomTest : public testing::Test
{
protected:
    // Saves the global seed before each test body so that TearDown can put it back.
    void SetUp() override { m_savedSeed = MP_GetRandomSeed(); }
    void TearDown() override
    {
        MP_SetRandomSeed(m_savedSeed);
        // Stream seeds are not saved. They are reset to 0, the start value the stream tests
        // expect.
        for (int s = 0; s < MP_RandomStreamCount; ++s) MP_SetRandomSeedN(s, 0);
    }
    // The global seed as it was when SetUp ran.
    int m_savedSeed = 0;
};

TEST_F(RandomTest, GlobalGenerator)
{
    // Compared with the value captured during static initialisation, so the check holds whatever
    // other tests ran earlier.
    EXPECT_EQ(kSeedAtProgramStart, 2134756169);

    struct Case { const char* what; int seed; int draws[4]; int seedAfterFirst; };
    // The recorded seeds fit new = 214013 * seed + 2531011 modulo 2^32, read as signed. Seed 0
    // gives 2531011, and seed -1 gives 2531011 - 214013 = 2316998. Each draw is bits 16 to 30 of
    // the new seed, so 2531011 >> 16 = 38 and 2316998 >> 16 = 35.
    const Case cases[] = {
        {"seed 0", 0, {38, 7719, 21238, 2437}, 2531011},
        {"start seed", 2134756169, {20039, 32453, 1130, -1}, 1313317096},
        {"seed -1 wraps around 2^32", -1, {35, -1, -1, -1}, 2316998},
        {"seed 0x7FFFFFFF: the stored seed passes 2^31", 0x7FFFFFFF, {35, -1, -1, -1}, -2145166650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For seed 0x7FFFFFFF, the stored seed -2145166650 is 2149800646 unsigned. Shifted right
        // by 16 that is 32803, and keeping its low 15 bits leaves 35.
        MP_SetRandomSeed(c.seed);
        EXPECT_EQ(MP_GetRandomSeed(), c.seed);
        // Each draws list ends at its first -1, which no 15-bit draw can return, so a row may
        // check fewer than four draws.
        for (int i = 0; i < 4 && c.draws[i] >= 0; ++i) {
            EXPECT_EQ(MP_Random(), c.draws[i]) << "draw " << i;
            // The seed is checked only after the first draw, the only step the table records.
            if (i == 0) {
                EXPECT_EQ(MP_GetRandomSeed(), c.seedAfterFirst);
            }
        }
    }

    MP_SetRandomSeed(0);
    // The seed afterwards is 38, the first draw from seed 0, not the generator state 2531011.
    MP_RandomStep();
    EXPECT_EQ(MP_GetRandomSeed(), 38);   // the 15-bit draw becomes the seed
}

TEST_F(RandomTest, StreamsAreIndependent)
{
    MP_SetRandomSeed(0);
    MP_SetRandomSeedN(3, 0);
    // Stream 4 follows the same step: 214013 * 12345 + 2531011 = 2644521496, which is 40352 after
    // the 16-bit shift. Its low 15 bits give the expected 7584.
    MP_SetRandomSeedN(4, 12345);
    EXPECT_EQ(MP_RandomN(3), 38);
    EXPECT_EQ(MP_RandomN(3), 7719);
    EXPECT_EQ(MP_GetRandomSeed(), 0);   // the global seed is untouched
    EXPECT_EQ(MP_RandomN(4), 7584);     // stream 4 did not move with stream 3
    EXPECT_EQ(MP_RandomN(4), 19164);
    EXPECT_EQ(MP_Random(), 38);         // nor did the global generator
    EXPECT_EQ(MP_RandomN(3), 21238);    // nor did stream 3 with the others
    EXPECT_EQ(MP_RandomN(15), 38);      // the last stream, still at its start value

    // Outside 0..15: ignored, and no neighbour changes.
    MP_SetRandomSeedN(0, 0);
    // Both out-of-range indices are given 999, so a write that reached stream 0 or 15 would change
    // their next draws.
    MP_SetRandomSeedN(-1, 999);
    MP_SetRandomSeedN(16, 999);
    // An out-of-range index draws 0. Stream 0 then gives 38 from its reset seed. Stream 15 gives
    // 7719, its second draw, continuing from the 38 it returned earlier.
    EXPECT_EQ(MP_RandomN(-1), 0);
    EXPECT_EQ(MP_RandomN(16), 0);
    EXPECT_EQ(MP_RandomN(0), 38);
    EXPECT_EQ(MP_RandomN(15), 7719);
}

TEST_F(RandomTest, SeedStreamFromTwoGlobalDraws)
{
    // From global seed 0 the draws are 38 (high half) then 7719: stream seed 38 * 65536 + 7719 = 2498087.
    MP_SetRandomSeed(0);
    MP_SeedRandomStreamFromGlobal(5);
    // 505908858 is the global seed after two steps from 0, the same state two MP_Random calls
    // would leave.
    EXPECT_EQ(MP_GetRandomSeed(), 505908858);   // exactly two global draws
    EXPECT_EQ(MP_RandomN(5), 31275);
    EXPECT_EQ(MP_RandomN(5), 2338);
    // 21238 is also the third draw from seed 0 in StreamsAreIndependent, so stream 5's own draws
    // left the global sequence where the seeding call put it.
    EXPECT_EQ(MP_Random(), 21238);              // the global sequence carries on with its third draw
}
