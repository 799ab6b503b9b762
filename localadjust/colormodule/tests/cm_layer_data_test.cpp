/*
 * Unit tests for the colour module's per-layer record SLayerData and its SLayerSettings, run under
 * gtest with the engine initialised by the fixture. The tests cover what Reset restores and that a
 * new record already matches it, and that settings equality looks at every member. They also check
 * that assignment copies picks, flags and settings, and how a picked colour or explicit ranges
 * become hue and saturation ranges with their centres. Each test builds fresh records, so none
 * depends on another's state.
 */
#include "cm_layer_data.h"

#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPointF>

#include <cmath>

namespace {

using ColorModule::HueRangeWidth;
using ColorModule::SLayerData;
using ColorModule::SLayerSettings;

// Tolerance for values reached through float arithmetic, such as 0.95 or 0.9; values expected to
// be exact are compared with EXPECT_EQ.
constexpr float kTol = 1e-5f;

class LayerData : public testing::Test {
protected:
    void SetUp() override { EnsureEngineInitialised(); }
};

TEST_F(LayerData, ResetSelectsRedsWithANeutralTarget)
{
    SLayerData d;
    // Every flag, pick and the settings below are first moved away from their reset state, so each
    // expectation shows that Reset overwrites the field rather than leaving it alone.
    d.bActive = d.bShowMask = d.bSrcParamsShown = true;
    d.bSrcUnpicked = d.bDstUnset = false;
    d.SrcPoint = d.DstPoint = QPointF(3, 4);
    d.Settings.bInvert = true;
    // A stale reset value checks that the reset values are rewritten from the fresh current
    // values.
    d.Settings.fSrcValReset = 0.3f;
    d.Reset();

    EXPECT_FALSE(d.bActive);
    EXPECT_FALSE(d.bShowMask);
    EXPECT_FALSE(d.bSrcParamsShown);
    EXPECT_TRUE(d.bSrcUnpicked);
    EXPECT_TRUE(d.bDstUnset);
    EXPECT_EQ(d.SrcPoint, QPointF(-1, -1));
    EXPECT_EQ(d.DstPoint, QPointF(-1, -1));

    const SLayerSettings& s = d.Settings;
    EXPECT_FALSE(s.bInvert);
    // The default hue range wraps through red, from 0.95 over 1 to 0.05.
    EXPECT_NEAR(s.fSrcHueFrom, 0.95f, kTol);
    EXPECT_NEAR(s.fSrcHueTo, 0.05f, kTol);
    // The centre (0.05 + 1 + 0.95) / 2 is 1 in single precision, which wraps to red.
    EXPECT_EQ(s.fSrcHue, 0.0f);
    EXPECT_NEAR(s.fSrcSatFrom, 0.8f, kTol);
    EXPECT_EQ(s.fSrcSatTo, 1.0f);
    // The saturation centre is (0.8 + 1) / 2 = 0.9.
    EXPECT_NEAR(s.fSrcSat, 0.9f, kTol);
    EXPECT_EQ(s.fSrcVal, 1.0f);
    EXPECT_EQ(s.fSoftness, 0.5f);
    EXPECT_EQ(s.fDstHue, 0.0f);
    EXPECT_NEAR(s.fDstSat, 0.9f, kTol);
    EXPECT_EQ(s.fDstVal, 1.0f);
    EXPECT_EQ(s.fSrcHueReset, s.fSrcHue);
    EXPECT_EQ(s.fSrcSatReset, s.fSrcSat);
    EXPECT_EQ(s.fSrcValReset, s.fSrcVal);
    EXPECT_EQ(s.fDstHueReset, s.fDstHue);
    EXPECT_EQ(s.fDstSatReset, s.fDstSat);
    EXPECT_EQ(s.fDstValReset, s.fDstVal);
    EXPECT_EQ(s.fDstSatContrast, 0.5f);
    EXPECT_EQ(s.fDstValContrast, 0.5f);

    // A new record starts reset.
    EXPECT_TRUE(SLayerData().Settings == s);
}

TEST_F(LayerData, SettingsCompareEveryMember)
{
    // Each member change below starts from this reset record, so exactly one member differs when
    // the comparison runs.
    const SLayerSettings reset = SLayerData().Settings;
    EXPECT_TRUE(reset == SLayerData().Settings);
    struct Member {
        const char* name;
        void (*change)(SLayerSettings&);
    };
    // Members whose reset value is 1 (fSrcSatTo, fSrcVal, fSrcValReset, fDstVal, fDstValReset) are
    // lowered rather than raised.
    const Member members[] = {
        {"bInvert", [](SLayerSettings& s) { s.bInvert = !s.bInvert; }},
        {"fSrcHue", [](SLayerSettings& s) { s.fSrcHue += 0.01f; }},
        {"fSrcHueFrom", [](SLayerSettings& s) { s.fSrcHueFrom += 0.01f; }},
        {"fSrcHueTo", [](SLayerSettings& s) { s.fSrcHueTo += 0.01f; }},
        {"fSrcHueReset", [](SLayerSettings& s) { s.fSrcHueReset += 0.01f; }},
        {"fSrcSat", [](SLayerSettings& s) { s.fSrcSat += 0.01f; }},
        {"fSrcSatFrom", [](SLayerSettings& s) { s.fSrcSatFrom += 0.01f; }},
        {"fSrcSatTo", [](SLayerSettings& s) { s.fSrcSatTo -= 0.01f; }},
        {"fSrcSatReset", [](SLayerSettings& s) { s.fSrcSatReset += 0.01f; }},
        {"fSrcVal", [](SLayerSettings& s) { s.fSrcVal -= 0.01f; }},
        {"fSrcValReset", [](SLayerSettings& s) { s.fSrcValReset -= 0.01f; }},
        {"fSoftness", [](SLayerSettings& s) { s.fSoftness += 0.01f; }},
        {"fDstHue", [](SLayerSettings& s) { s.fDstHue += 0.01f; }},
        {"fDstHueReset", [](SLayerSettings& s) { s.fDstHueReset += 0.01f; }},
        {"fDstSat", [](SLayerSettings& s) { s.fDstSat += 0.01f; }},
        {"fDstSatReset", [](SLayerSettings& s) { s.fDstSatReset += 0.01f; }},
        {"fDstVal", [](SLayerSettings& s) { s.fDstVal -= 0.01f; }},
        {"fDstValReset", [](SLayerSettings& s) { s.fDstValReset -= 0.01f; }},
        {"fDstSatContrast", [](SLayerSettings& s) { s.fDstSatContrast += 0.01f; }},
        {"fDstValContrast", [](SLayerSettings& s) { s.fDstValContrast += 0.01f; }},
    };
    for (const Member& m : members) {
        // Names the member in any failure message from this pass of the loop.
        SCOPED_TRACE(m.name);
        SLayerSettings changed = reset;
        m.change(changed);
        EXPECT_FALSE(changed == reset);
    }
}

TEST_F(LayerData, CopyTransfersTheWholeLayer)
{
    SLayerData a;
    a.SetSourceColor(QColor(0, 255, 0), QPointF(10, 20));
    a.SetDestination(QColor(0, 0, 255), QPointF(30, 40));
    a.bActive = true;
    a.Settings.bInvert = true;
    SLayerData b;
    b = a;
    EXPECT_TRUE(b.Settings == a.Settings);
    EXPECT_EQ(b.SrcPoint, QPointF(10, 20));
    EXPECT_EQ(b.DstPoint, QPointF(30, 40));
    EXPECT_TRUE(b.bActive);
}

TEST_F(LayerData, SourceAndDestination)
{
    const QPointF p(0.25, 0.75);
    {
        SCOPED_TRACE("green");
        SLayerData d;
        // A target pick is set beforehand to show that setting the source leaves it untouched.
        d.DstPoint = QPointF(5, 6);
        d.SetSourceColor(QColor(0, 255, 0), p);
        const SLayerSettings& s = d.Settings;
        EXPECT_NEAR(s.fSrcHue, 1.0f / 3.0f, kTol);
        // Green has hue 1/3, so the range is 1/3 - 0.05 to 1/3 + 0.05. Saturation 1 gives 0.8 to
        // 1, with its top held at 1.
        EXPECT_NEAR(s.fSrcHueFrom, 0.28333f, kTol);
        EXPECT_NEAR(s.fSrcHueTo, 0.38333f, kTol);
        EXPECT_NEAR(s.fSrcSatFrom, 0.8f, kTol);
        EXPECT_EQ(s.fSrcSatTo, 1.0f);
        EXPECT_NEAR(s.fSrcSat, 0.9f, kTol);
        EXPECT_EQ(s.fSrcVal, 1.0f);
        EXPECT_EQ(d.SrcPoint, p);
        EXPECT_EQ(d.DstPoint, QPointF(5, 6)) << "the target pick stays";
    }
    {
        SCOPED_TRACE("grey: no hue, no saturation");
        SLayerData d;
        d.SetSourceColor(QColor(128, 128, 128), p);
        const SLayerSettings& s = d.Settings;
        // A grey has hue 0 and saturation 0: the hue range matches the reset one, and the
        // saturation range becomes 0.1 to 0.2 with centre 0.15.
        EXPECT_NEAR(s.fSrcHueFrom, 0.95f, kTol);
        EXPECT_NEAR(s.fSrcHueTo, 0.05f, kTol);
        EXPECT_EQ(s.fSrcHue, 0.0f);
        EXPECT_NEAR(s.fSrcSatFrom, 0.1f, kTol);
        EXPECT_NEAR(s.fSrcSatTo, 0.2f, kTol);
        EXPECT_NEAR(s.fSrcSat, 0.15f, kTol);
        // The value is 128 / 255.
        EXPECT_NEAR(s.fSrcVal, 0.50196f, kTol);
    }
    {
        SCOPED_TRACE("a range wrapping past 1");
        SLayerData d;
        // Hue 0.98 with offsets -0.05 and +0.05 gives 0.93 and 1.03, which wraps to 0.03;
        // saturation 0.5 with -0.2 and +0.2 gives 0.3 to 0.7.
        d.SetSource(0.98f, 0.5f, 0.5f, -0.05f, 0.05f, -0.2f, 0.2f);
        const SLayerSettings& s = d.Settings;
        EXPECT_NEAR(s.fSrcHueFrom, 0.93f, kTol);
        EXPECT_NEAR(s.fSrcHueTo, 0.03f, kTol);
        EXPECT_NEAR(s.fSrcHue, 0.98f, kTol);
        EXPECT_NEAR(s.fSrcSatFrom, 0.3f, kTol);
        EXPECT_NEAR(s.fSrcSatTo, 0.7f, kTol);
    }
    {
        SCOPED_TRACE("values outside 0..1 are clamped");
        SLayerData d;
        // Hue 1.7 is held to 1, which wraps to 0. Saturation -0.4 is held to 0, so it takes the
        // grey range 0.1 to 0.2. Value 3 is held to 1.
        d.SetSource(1.7f, -0.4f, 3.0f, 0.0f, 0.0f, -0.2f, 0.2f);
        EXPECT_EQ(d.Settings.fSrcHue, 0.0f) << "1 wraps to 0";
        EXPECT_NEAR(d.Settings.fSrcSatFrom, 0.1f, kTol);
        EXPECT_NEAR(d.Settings.fSrcSatTo, 0.2f, kTol);
        EXPECT_EQ(d.Settings.fSrcVal, 1.0f);
    }
    {
        SCOPED_TRACE("blue target");
        SLayerData d;
        d.SetDestination(QColor(0, 0, 255), p);
        EXPECT_NEAR(d.Settings.fDstHue, 2.0f / 3.0f, kTol);
        EXPECT_EQ(d.Settings.fDstSat, 1.0f);
        EXPECT_EQ(d.Settings.fDstVal, 1.0f) << "the target value is never taken from the colour";
        EXPECT_EQ(d.DstPoint, p);
    }
    {
        SCOPED_TRACE("grey target");
        SLayerData d;
        // A non-default target value shows that SetDestination keeps it while taking hue and
        // saturation from the colour.
        d.Settings.fDstVal = 0.3f;
        d.SetDestination(QColor(90, 90, 90), p);
        EXPECT_EQ(d.Settings.fDstHue, 0.0f);
        EXPECT_EQ(d.Settings.fDstSat, 0.0f);
        EXPECT_EQ(d.Settings.fDstVal, 0.3f);
    }
}

TEST_F(LayerData, CentresAndRangeWidths)
{
    struct Centre {
        float from, to, hue;
    };
    // The range 0.8 to 0.1 wraps, so its centre is (0.1 + 1 + 0.8) / 2 = 0.95; the range 0.2 to
    // 0.6 does not, so its centre is 0.4.
    const Centre centres[] = {{0.8f, 0.1f, 0.95f}, {0.2f, 0.6f, 0.4f}};
    for (const Centre& c : centres) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        SLayerData d;
        d.Settings.fSrcHueFrom = c.from;
        d.Settings.fSrcHueTo = c.to;
        d.Settings.fSrcSatFrom = 0.3f;
        d.Settings.fSrcSatTo = 0.7f;
        d.UpdateCentres();
        EXPECT_NEAR(d.Settings.fSrcHue, c.hue, kTol);
        EXPECT_NEAR(d.Settings.fSrcSat, 0.5f, kTol);
    }

    struct Width {
        float from, to, width;
    };
    // A range whose end is below its start wraps: 0.3 to 0.2 spans 0.9. In the expected widths a
    // start of -1 counts as 0 and a start of 1.5 as 1, and equal ends span 0.
    const Width widths[] = {{0.95f, 0.05f, 0.1f}, {0.2f, 0.3f, 0.1f}, {0.3f, 0.2f, 0.9f},
                            {-1.0f, 0.5f, 0.5f},  {1.5f, 0.2f, 0.2f}, {0.4f, 0.4f, 0.0f}};
    for (const Width& w : widths) {
        SCOPED_TRACE(testing::Message() << w.from << " to " << w.to);
        EXPECT_NEAR(HueRangeWidth(w.from, w.to), w.width, kTol);
    }
}

}   // namespace
