/*
 * Checks the paint parameter records and their set without any widgets. The tests cover the fixed
 * table of records with their kind, index and preset, and the brush size range derived from a
 * factor or from the main window's preview image. They also cover the conversion of relative
 * values into engine brush settings, limiting and reset, and how GetParam maps a mask description
 * onto a record or a freshly reset fallback. Tests that trigger logging capture stdout, either to
 * compare it or to keep it quiet.
 */
#include "selective_painter_test_support.h"

#include "sp_brush.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace sepa_test;

namespace {

// Relative preset values as a record's defaults hold them, compared exactly.
struct Preset { float size, opacity, edge, softness, tolerance; };
// The size presets are (v - 0.99) / 99 for the size slider values 50, 15, 75 and 100 (1.000101, limited to 1).
const Preset kGeneral = {0.49505052f, 0.5f, 0.5f, 0.5f, 0.5f};
const Preset kStandard12 = {0.14151515f, 0.75f, 0.0f, 0.5f, 0.505f};
const Preset kStandard13 = {0.74757576f, 0.5f, 0.65f, 1.0f, 0.5f};
const Preset kComposite = {1.0f, 1.0f, 0.5f, 0.75f, 0.5f};

// Every preset has ray casting and luminance picking off.
void ExpectPreset(const SSePa_PaintValues& v, const Preset& p)
{
    EXPECT_FALSE(v.m_bRayCastEnabled);
    EXPECT_FALSE(v.m_bPickLuminanceEnabled);
    EXPECT_EQ(v.m_fBrushSizeRel, p.size);
    EXPECT_EQ(v.m_fOpacityRel, p.opacity);
    EXPECT_EQ(v.m_fEdgeDetectRel, p.edge);
    EXPECT_EQ(v.m_fSoftnessRel, p.softness);
    EXPECT_EQ(v.m_fToleranceRel, p.tolerance);
}

// Overlapping occurrences count too, since each search restarts one past the previous hit.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SePaPaintParams, EveryRecordHasItsKindIndexAndPreset)
{
    CSePa_PaintParamSet set;
    for (int i = 0; i < CSePa_PaintParamSet::kRecordCount; ++i) {
        SCOPED_TRACE(i);
        int kind = 0, index = -1;
        const Preset* preset = &kGeneral;
        // Records 0..13 are kind 5 with their own index, with 12 and 13 on their own presets.
        // Records 14..17 are kind 6 with the composite preset, 18..33 are kind 7, and 34 is kind 8
        // with index 0. Any later record is kind 0 with index -1 and the general preset.
        if (i < 14) {
            kind = 5, index = i;
            if (i == 12) preset = &kStandard12;
            if (i == 13) preset = &kStandard13;
        } else if (i < 18) {
            kind = 6, index = i - 14, preset = &kComposite;
        } else if (i < 34) {
            kind = 7, index = i - 18;
        } else if (i == 34) {
            kind = 8, index = 0;
        }
        const CSePa_PaintParam& r = *set.Record(i);
        EXPECT_EQ(r.iCode, kind);
        EXPECT_EQ(r.iIndex, index);
        ExpectPreset(r.defaults, *preset);
        EXPECT_EQ(r.current, r.defaults);
        // Until InitBrushRange runs, the size range is 2..2 and flagged unset.
        EXPECT_EQ(r.iBrushSizeMin, 2);
        EXPECT_EQ(r.iBrushSizeMax, 2);
        EXPECT_FALSE(r.bBrushRangeSet);
    }
    EXPECT_EQ(set.Record(-1), nullptr);
    EXPECT_EQ(set.Record(36), nullptr);
}

TEST(SePaPaintParams, BrushRangeFollowsTheImageSize)
{
    struct Case { const char* what; float s; int max; };
    // The expected maxima match the factor times 1024, rounded and held to 2..1024. For example,
    // 0.0204 × 1024 ≈ 20.9 → 21, 0.001 → 1 → 2, and 3.0 → 1024; a negative factor or NaN gives 2.
    const Case cases[] = {
        {"6000 x 4000 (24 megapixels)", MP_SP_CalcDefaultBrushSize(1.0f, 6000, 4000), 1024},
        {"3000 x 2000", MP_SP_CalcDefaultBrushSize(1.0f, 3000, 2000), 512},
        {"100 x 100 (s about 0.0204)", MP_SP_CalcDefaultBrushSize(1.0f, 100, 100), 21},
        {"tiny factor rounds to 1", 0.001f, 2},
        {"factor above 1", 3.0f, 1024},
        {"negative factor", -0.5f, 2},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSePa_PaintParam r(5, 0, CSePa_PaintParam::StandardDefaults());
        r.fOpacityMax = 0.25f;   // a range left from elsewhere goes back to 0..1
        r.InitBrushRange(c.s);
        EXPECT_TRUE(r.bBrushRangeSet);
        EXPECT_EQ(r.iBrushSizeMin, 2);
        EXPECT_EQ(r.iBrushSizeMax, c.max);
        EXPECT_EQ(r.fOpacityMax, 1.0f);
    }
}

TEST(SePaPaintParams, InitPaintParamUsesThePreviewImage)
{
    CSePa_PaintParamSet set;
    {
        StdoutCapture quiet;
        set.InitPaintParam();   // no main window at all: half the window
    }
    EXPECT_EQ(set.Record(0)->iBrushSizeMax, 512);

    FakeSePaMainWindow window;
    MainWindowGuard guard(&window);
    {
        StdoutCapture quiet;
        set.InitPaintParam();   // a main window without a series
    }
    for (int i = 0; i < 35; ++i) EXPECT_EQ(set.Record(i)->iBrushSizeMax, 512) << i;

    // A 100 × 100 preview yields the 2..21 range for each of the 35 mask records, each logged
    // once, while the fallback is left unset.
    window.previewWidth = window.previewHeight = 100;
    window.preview.assign(100 * 100 * 3, 0);
    std::string text;
    {
        StdoutCapture capture;
        set.InitPaintParam();
        text = capture.text();
    }
    EXPECT_EQ(Count(text, "CSePa_PaintParam::Init() -> Brush size: 2 - 21\n"), 35) << text;
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(set.Record(i)->iBrushSizeMax, 21) << i;
        EXPECT_TRUE(set.Record(i)->bBrushRangeSet) << i;
    }
    EXPECT_FALSE(set.Record(CSePa_PaintParamSet::kFallback)->bBrushRangeSet);
    EXPECT_EQ(set.Record(CSePa_PaintParamSet::kFallback)->iBrushSizeMax, 2);
}

TEST(SePaPaintParams, BrushSettingsFromTheCurrentValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int maxPx;
        float sizeRel;
        bool luminance, rayCast;
        int pickMode, brushMode, sizePx;
    };
    // The pixel size is 2 plus the relative size times the range width, rounded, and fBrushSize is
    // that divided by 1024. For example, at 2..512 it is 2 + 0.49505052 × 510 = 254.48 → 254.
    // Luminance gives pick mode 2 and ray casting gives brush mode 1.
    const Case cases[] = {
        {"general preset at 2..1024: round(2 + 0.49505052 x 1022)", 1024, 0.49505052f, false, false, 1, 2, 508},
        {"general preset at 2..512", 512, 0.49505052f, false, false, 1, 2, 254},
        {"luminance pick, rays", 512, 0.0f, true, true, 2, 1, 2},
        {"above 1 gives the range's end", 1024, 1.5f, false, false, 1, 2, 1024},
        {"below 0 gives its start", 1024, -0.5f, false, false, 1, 2, 2},
        {"not a number gives its start", 1024, nan, false, false, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSePa_PaintParam r(5, 0, CSePa_PaintParam::StandardDefaults());
        r.InitBrushRange(float(c.maxPx) / 1024.0f);
        r.current.m_fBrushSizeRel = c.sizeRel;
        r.current.m_bPickLuminanceEnabled = c.luminance;
        r.current.m_bRayCastEnabled = c.rayCast;
        const SSePa_BrushSettings s = r.GetBrushSettings();
        EXPECT_EQ(s.iPickMode, c.pickMode);
        EXPECT_EQ(s.iBrushMode, c.brushMode);
        EXPECT_EQ(s.iBrushSize, c.sizePx);
        EXPECT_EQ(s.fBrushSize, float(c.sizePx) / 1024.0f);
        EXPECT_EQ(s.fOpacity, 0.5f);
    }

    // Relative values outside 0..1 and not-a-number stay inside the engine's ranges.
    CSePa_PaintParam r(5, 0, CSePa_PaintParam::StandardDefaults());
    r.current.m_fOpacityRel = 1.5f;
    r.current.m_fEdgeDetectRel = -2.0f;
    r.current.m_fSoftnessRel = nan;
    r.current.m_fToleranceRel = 0.25f;
    // Tolerance maps into its min..max range: 0.2 + 0.25 × (0.6 − 0.2) = 0.3.
    r.fToleranceMin = 0.2f;
    r.fToleranceMax = 0.6f;
    const SSePa_BrushSettings s = r.GetBrushSettings();
    EXPECT_EQ(s.fOpacity, 1.0f);
    EXPECT_EQ(s.fEdgeDetect, 0.0f);
    EXPECT_EQ(s.fSoftness, 0.0f);
    EXPECT_FLOAT_EQ(s.fTolerance, 0.3f);
}

TEST(SePaPaintParams, SetBrushSizeRelLogsAndLimitsAndResetRestores)
{
    CSePa_PaintParam r(5, 13, CSePa_PaintParam::Standard13Defaults());
    r.InitBrushRange(1.0f);
    std::string text;
    {
        StdoutCapture capture;
        // The log shows the requested 1.7, while the stored value is limited to 1.
        r.SetBrushSizeRel(1.7f);
        text = capture.text();
    }
    EXPECT_EQ(text, "CSePa_PaintParam::SetBrushSizeRel() -> 1.7\n");
    EXPECT_EQ(r.current.m_fBrushSizeRel, 1.0f);
    {
        StdoutCapture quiet;
        // NaN is stored as 0.
        r.SetBrushSizeRel(std::numeric_limits<float>::quiet_NaN());
    }
    EXPECT_EQ(r.current.m_fBrushSizeRel, 0.0f);

    r.current.m_bRayCastEnabled = true;
    r.current.m_fToleranceRel = 0.9f;
    r.fSoftnessMin = 0.3f;
    // Reset puts the current values back to the preset and also clears the brush range and the
    // softness minimum.
    r.Reset();
    ExpectPreset(r.current, kStandard13);
    EXPECT_FALSE(r.bBrushRangeSet);
    EXPECT_EQ(r.iBrushSizeMin, 2);
    EXPECT_EQ(r.iBrushSizeMax, 2);
    EXPECT_EQ(r.fSoftnessMin, 0.0f);
}

TEST(SePaPaintParams, GetParamFindsTheMasksRecordOrAFreshFallback)
{
    CSePa_PaintParamSet set;
    struct Case { int type, id, record; };
    // Type 0 ids 0..13 map to records 0..13, type 1 ids from 100 start at record 14, and type 2
    // ids from 200 start at 18, with 215 → 33. Anything else, including type 3, ids 14 and 216 and
    // type 7, lands on record 35.
    const Case cases[] = {
        {0, 13, 13}, {1, 102, 16}, {2, 215, 33}, {0, 7, 7}, {0, 0, 0}, {1, 100, 14}, {2, 200, 18},
        {3, 0, 35}, {3, -1, 35}, {1, 5, 35}, {-1, -1, 35}, {0, 14, 35}, {2, 216, 35}, {7, 200, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " / " << c.id);
        EXPECT_EQ(set.GetParam(CSePa_MaskDescription::FromId(c.type, c.id)), set.Record(c.record));
    }

    // Changing the fallback and setting its range shows that the next GetParam hands it back reset
    // to the general preset with an unset range.
    CSePa_PaintParam* fallback = set.GetParam(CSePa_MaskDescription());
    fallback->current.m_fOpacityRel = 0.1f;
    fallback->InitBrushRange(1.0f);
    fallback = set.GetParam(CSePa_MaskDescription::FromId(1, 5));
    ExpectPreset(fallback->current, kGeneral);
    EXPECT_FALSE(fallback->bBrushRangeSet);
    EXPECT_EQ(fallback->iBrushSizeMax, 2);
}

TEST(SePaPaintParams, ResetPaintParamsPutsEveryRecordBack)
{
    CSePa_PaintParamSet set;
    {
        StdoutCapture quiet;
        set.InitPaintParam();
    }
    // Every mask record is changed after InitPaintParam set its range, so ResetPaintParams must
    // restore the values and clear the ranges alike.
    for (int i = 0; i < 35; ++i) set.Record(i)->current.m_fSoftnessRel = 0.01f;
    set.ResetPaintParams();
    for (int i = 0; i < 35; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(set.Record(i)->current, set.Record(i)->defaults);
        EXPECT_FALSE(set.Record(i)->bBrushRangeSet);
        EXPECT_EQ(set.Record(i)->iBrushSizeMax, 2);
    }
}
