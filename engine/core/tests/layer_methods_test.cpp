#include "layer_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr MP_Color3f kBase{0.2f, 0.6f, 0.4f};
constexpr MP_Color3f kEffect{0.5f, 0.3f, 0.9f};

void expectColorNear(MP_Color3f got, MP_Color3f want, float tolerance)
{
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

struct MethodCase {
    int method;
    MP_Color3f want;
};

// b = (0.2, 0.6, 0.4), e = (0.5, 0.3, 0.9), opacity 1: the worked values, hand-computed.
const MethodCase kWorkedTable[] = {
    {0, {0.5f, 0.3f, 0.9f}},
    {48, {0.5f, 0.3f, 0.9f}},
    {49, {0.5f, 0.3f, 0.9f}},
    {59, {0.5f, 0.3f, 0.9f}},
    {69, {0.5f, 0.3f, 0.9f}},
    {-1, {0.5f, 0.3f, 0.9f}},
    {1, {0.5f, 0.6f, 0.9f}},
    {2, {0.2f, 0.3f, 0.4f}},
    {3, {0.1f, 0.18f, 0.36f}},
    {7, {0.3f, 0.3f, 0.5f}},
    {9, {0.6f, 0.72f, 0.94f}},
    {13, {0.2f, 0.44f, 0.72f}},
    {16, {0.7f, 0.9f, 1.0f}},    // 1.3 clamped
    {17, {0.0f, 0.0f, 0.3f}},    // -0.3 and -0.1 clamped
    {24, {0.7f, 0.7f, 0.5f}},
    {33, {0.43976f, 0.36024f, 0.7996f}},   // mean 1.2 * 0.333 = 0.3996, weight 0.7992
    {37, {0.5f, 0.6f, 0.4f}},
    {39, {0.2f, 0.6f, 0.9f}},
    {42, {0.5f, 0.3f, 0.4f}},
    {45, {0.7f, 0.9f, 1.0f}},
};

TEST(LayerMethods, WorkedTableAtFullOpacity)
{
    for (const MethodCase& c : kWorkedTable) {
        SCOPED_TRACE(c.method);
        expectColorNear(MP_calcLayerMethodOpacity(kBase, kEffect, c.method, 1.0f), c.want, 1e-6f);
    }
}

// The other methods on the same colours, from plain double-precision arithmetic of each formula
// (means with 0.333; method 30's threshold mean 0.33333 * 1.7 = 0.567 picks its second form). The
// tolerance covers the single-precision steps, amplified by the divisions by 0.001-guarded terms.
const MethodCase kOtherMethods[] = {
    {4, {0.35f, 0.45f, 0.65f}},
    {5, {0.1870829f, 0.284605f, 0.4837355f}},
    {6, {0.8f, 0.0f, 1.0f}},                        // 1.4 clamped
    {8, {0.7f, 0.9f, 0.7f}},
    {10, {0.5f, 0.54f, 0.58f}},
    {11, {0.07984032f, 0.1497504f, 0.1775805f}},
    {12, {0.35f, 0.3495445f, 0.882f}},
    {14, {0.6242197f, 0.7481297f, 1.0f}},
    {15, {0.0f, 0.0f, 0.7506234f}},
    {18, {0.0f, 0.5f, 0.7f}},
    {19, {0.0f, 0.3745318f, 0.8751561f}},
    {20, {0.4f, 0.3f, 0.8f}},
    {21, {0.0f, 0.0f, 1.0f}},
    {22, {0.3121099f, 0.2244389f, 1.0f}},
    {23, {0.07984032f, 0.5135521f, 1.0f}},
    {25, {1.0f, 0.4991681f, 1.0f}},
    {26, {0.3646917f, 0.4929503f, 0.8905055f}},
    {27, {0.3807887f, 0.4743416f, 0.6964194f}},
    {28, {0.31695f, 0.31695f, 0.81695f}},
    {29, {0.68305f, 0.28305f, 0.98305f}},
    {30, {0.2f, 0.44f, 0.88f}},
    {31, {0.45f, 0.81f, 0.49f}},
    {32, {0.38012f, 0.41988f, 0.7002f}},
    {34, {0.31988f, 0.48012f, 0.5998f}},
    {35, {0.3692505f, 0.4307495f, 0.6820841f}},
    {36, {0.3812825f, 0.4187175f, 0.7021375f}},
    {38, {0.2f, 0.3f, 0.4f}},
    {40, {0.2f, 0.3f, 0.9f}},
    {41, {0.5f, 0.6f, 0.9f}},
    {43, {0.308144f, 0.491856f, 0.5802401f}},
    {44, {0.247904f, 0.552096f, 0.4798401f}},
    {46, {0.5002f, 0.78012f, 0.94036f}},
    {47, {0.8f, 0.6f, 1.0f}},
};

TEST(LayerMethods, RemainingMethodsOnTheSameColours)
{
    for (const MethodCase& c : kOtherMethods) {
        SCOPED_TRACE(c.method);
        expectColorNear(MP_calcLayerMethodOpacity(kBase, kEffect, c.method, 1.0f), c.want, 2e-6f);
    }
}

struct ColourCase {
    const char* what;
    MP_Color3f base, effect;
    int method;
    float opacity;
    MP_Color3f want;
    float tolerance;
};

const ColourCase kFurtherCases[] = {
    {"normal at opacity 0.25", kBase, kEffect, 0, 0.25f, {0.275f, 0.525f, 0.525f}, 1e-6f},
    {"opacity 1.5 acts as 1", kBase, kEffect, 0, 1.5f, {0.5f, 0.3f, 0.9f}, 1e-6f},
    {"opacity 0 gives the base", kBase, kEffect, 0, 0.0f, {0.2f, 0.6f, 0.4f}, 1e-6f},
    {"negative opacity extrapolates, then clamps", kBase, kEffect, 0, -0.5f, {0.05f, 0.75f, 0.15f}, 1e-6f},
    {"red channel at half opacity moves only red", kBase, kEffect, 37, 0.5f, {0.35f, 0.6f, 0.4f}, 1e-6f},
    {"soft light takes a negative effect as 0", {0.25f, 0.25f, 0.25f}, {-0.5f, 0.5f, 0.5f}, 12, 1.0f,
     {0.0f, 0.375f, 0.375f}, 1e-6f},
    {"midtones on mid-grey: weight 0.999", {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, 33, 1.0f,
     {0.9995f, 0.9995f, 0.9995f}, 1e-6f},
    {"midtones on black: the base", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 33, 1.0f, {0.0f, 0.0f, 0.0f}, 1e-6f},
    {"midtones on white: weight 0.002", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 33, 1.0f,
     {0.998f, 0.998f, 0.998f}, 1e-6f},
    {"hard mix thresholds vivid light", {0.2f, 0.2f, 0.2f}, {0.9f, 0.5f, 0.9f}, 21, 1.0f, {1.0f, 0.0f, 1.0f}, 0.0f},
    {"colour dodge on white clamps", {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, 14, 1.0f, {1.0f, 1.0f, 1.0f}, 0.0f},
    {"reflect on white clamps", {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, 22, 1.0f, {1.0f, 1.0f, 1.0f}, 0.0f},
    {"division by a black base clamps", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 25, 1.0f, {1.0f, 1.0f, 1.0f}, 0.0f},
    {"HSV luminance", {1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 53, 1.0f, {0.5f, 0.0f, 0.0f}, 1e-6f},
    {"HSL luminance", {1.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 0.25f}, 63, 1.0f, {0.5f, 0.0f, 0.0f}, 1e-5f},
};

TEST(LayerMethods, FurtherWorkedCases)
{
    for (const ColourCase& c : kFurtherCases) {
        SCOPED_TRACE(c.what);
        expectColorNear(MP_calcLayerMethodOpacity(c.base, c.effect, c.method, c.opacity), c.want, c.tolerance);
    }
}

// HSV and HSL on b = (0.8, 0.4, 0.2) (HSV: hue 1/18, s 0.75, v 0.8; HSL: hue 1/18, s 0.6, l 0.5) and
// e = (0.2, 0.3, 0.6) (HSV: hue 0.625, s 2/3, v 0.6; HSL: hue 0.625, s 0.5, l 0.4), converted back by
// hand. Each result differs from both neighbours' (the min/max pairs agree with the plain forms where
// they pick the same component, which is the point of checking them side by side).
TEST(LayerMethods, HsvAndHslFamilies)
{
    const MP_Color3f b{0.8f, 0.4f, 0.2f}, e{0.2f, 0.3f, 0.6f};
    const MethodCase cases[] = {
        {50, {0.2f, 0.35f, 0.8f}},          // hue of e
        {51, {0.8f, 0.4444444f, 0.2666667f}},   // saturation of e
        {52, {0.2666667f, 0.4f, 0.8f}},     // hue and saturation of e
        {53, {0.6f, 0.3f, 0.15f}},          // value of e
        {54, {0.6928203f, 0.3662217f, 0.2029224f}},   // geometric means
        {55, {0.6f, 0.3f, 0.15f}},          // min value: e's
        {56, {0.8f, 0.4f, 0.2f}},           // max value: b's
        {57, {0.8f, 0.4444444f, 0.2666667f}},   // min saturation: e's
        {58, {0.8f, 0.4f, 0.2f}},           // max saturation: b's
        {60, {0.2f, 0.35f, 0.8f}},
        {61, {0.75f, 0.4166667f, 0.25f}},
        {62, {0.25f, 0.375f, 0.75f}},
        {63, {0.64f, 0.32f, 0.16f}},
        {64, {0.6921626f, 0.3655639f, 0.2022646f}},
        {65, {0.64f, 0.32f, 0.16f}},
        {66, {0.8f, 0.4f, 0.2f}},
        {67, {0.75f, 0.4166667f, 0.25f}},
        {68, {0.8f, 0.4f, 0.2f}},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.method);
        expectColorNear(MP_calcLayerMethodOpacity(b, e, c.method, 1.0f), c.want, 1e-5f);
    }
}

TEST(LayerMethods, HardMixSwitchesExactlyAtOneHalf)
{
    // With b = 0.4995 the vivid-light denominator 2b + 0.001 rounds to exactly 1, so e = 0.5 gives a
    // method-19 value of exactly 0.5. Two floats below 0.5 give a value just below it (one float below
    // is not enough: 1 - e then rounds back to 0.5).
    const MP_Color3f b{0.4995f, 0.4995f, 0.4995f};
    const float justBelow = std::nextafter(std::nextafter(0.5f, 0.0f), 0.0f);
    EXPECT_LT(MP_calcLayerMethod(b, {justBelow, justBelow, justBelow}, 19).r, 0.5f);
    EXPECT_EQ(MP_calcLayerMethod(b, {0.5f, 0.5f, 0.5f}, 19).r, 0.5f);
    EXPECT_EQ(MP_calcLayerMethod(b, {0.5f, 0.5f, 0.5f}, 21).r, 1.0f);
    EXPECT_EQ(MP_calcLayerMethod(b, {justBelow, justBelow, justBelow}, 21).r, 0.0f);
}

TEST(LayerMethods, MethodAloneDoesNotClamp)
{
    // Double strength and colour burn leave 0..1; the add family caps only at 1.
    EXPECT_NEAR(MP_calcLayerMethod(kBase, kEffect, 6).b, 1.4f, 1e-6f);
    EXPECT_NEAR(MP_calcLayerMethod(kBase, kEffect, 15).r, -1.487562f, 1e-5f);
    const MP_Color3f negative{-0.5f, -0.5f, -0.5f};
    EXPECT_NEAR(MP_calcLayerMethod(kBase, negative, 45).r, -0.3f, 1e-6f);
    EXPECT_EQ(MP_calcLayerMethod(kBase, kEffect, 45).b, 1.0f);
    EXPECT_NEAR(MP_calcLayerMethod(kBase, negative, 47).r, 0.2f, 1e-6f);   // -0.5 + 0.7
    EXPECT_NEAR(MP_calcLayerMethod({1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, 14).r, 500.0f, 0.01f);
    // Methods that do nothing return the effect unclamped.
    EXPECT_EQ(MP_calcLayerMethod(kBase, {1.5f, -0.5f, 0.2f}, 59).r, 1.5f);
    EXPECT_EQ(MP_calcLayerMethod(kBase, {1.5f, -0.5f, 0.2f}, -7).g, -0.5f);
}

TEST(LayerMethods, NotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN opacity is not below 1: the effect stays as it is.
    expectColorNear(MP_calcLayerMethodOpacity(kBase, kEffect, 0, nan), kEffect, 0.0f);
    // A NaN channel passes the clamp as NaN; the others are clamped as usual.
    const MP_Color3f out = MP_calcLayerMethodOpacity(kBase, {nan, 1.5f, -0.5f}, 0, 1.0f);
    EXPECT_TRUE(std::isnan(out.r));
    EXPECT_EQ(out.g, 1.0f);
    EXPECT_EQ(out.b, 0.0f);
}

TEST(LayerMethods, BlendSettingsFromTheRecord)
{
    auto params = std::make_unique<MP_Params>();
    *params = MP_Params{};
    params->p[3][0] = 12.9f;
    params->p[3][1] = 40.0f;
    params->geometry_needed = 2;
    MP_LayerBlend blend = MP_getLayerBlend(*params, 3);
    EXPECT_EQ(blend.method, 12);   // truncated, not rounded
    EXPECT_FLOAT_EQ(blend.opacity, 0.4f);
    EXPECT_EQ(blend.geometryNeeded, 2);

    params->p[3][0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(MP_getLayerBlend(*params, 3).method, 0);
    params->p[3][0] = 1e20f;
    EXPECT_EQ(MP_getLayerBlend(*params, 3).method, 0);
    params->p[3][0] = -2.7f;
    EXPECT_EQ(MP_getLayerBlend(*params, 3).method, -2);
}

TEST(LayerMethods, PathChoice)
{
    struct Case {
        const char* what;
        MP_LayerBlend blend;
        bool blended;
    };
    const Case cases[] = {
        {"normal, full opacity, no geometry", {0, 1.0f, 0}, false},
        {"negative method counts as normal", {-3, 1.0f, 0}, false},
        {"opacity above 1", {0, 1.5f, 0}, false},
        {"a method", {3, 1.0f, 0}, true},
        {"opacity below 1", {0, 0.99f, 0}, true},
        {"geometry", {0, 1.0f, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MP_needsBlendedPath(c.blend), c.blended);
    }
}

}   // namespace
