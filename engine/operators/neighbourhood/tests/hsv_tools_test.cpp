// Hue, saturation and brightness shifts (HSL) and the targeted hue correction (AdjustHSL). Expected values are
// worked by hand in single precision from the HSV conversion these tools share.

#include "hsv_tools.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_list_test_support.h"
#include "operator_test_kit.h"
#include "opencl_manager.h"
#include "progress.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::PixelAt;
using opkit::Rgb;
using opkit::RunChecked;
using opkit::Uniform;

std::unique_ptr<MP_Params> hslRecord(float hue, float saturation, float value)
{
    auto p = opkit::Record(4);
    p->p[0][0] = hue;
    p->p[1][0] = saturation;
    p->p[2][0] = value;
    opkit::SetFlatCurve(*p, 3, 1.0f);
    return p;
}

TEST(HSL, WorkedExamples)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    struct Case {
        const char* what;
        float rows[3];
        Rgb in, out;
    };
    // The hue row maps 0..1 to -180..+180 degrees, so 0.75 is +90. Worked: 40000, 20000, 10000 has
    // H = 60 · 10000 / 30000 = 20, which turns to 110 degrees. That puts green at the top and red
    // = 40000 - 50/60 · 30000 = 15000. Most other outputs sit one code below the input, the loss
    // of the conversion round trip.
    const Case cases[] = {
        {"neutral rows, a colour", {0.5f, 0.5f, 0.5f}, {40000, 20000, 10000}, {39999, 19999, 9999}},
        {"neutral rows, grey: S = 0.001 / V", {0.5f, 0.5f, 0.5f}, {32768, 32768, 32768}, {32767, 32702, 32702}},
        {"a grey below 0.001 keeps only red", {0.5f, 0.5f, 0.5f}, {20, 20, 20}, {19, 0, 0}},
        {"hue +90", {0.75f, 0.5f, 0.5f}, {40000, 20000, 10000}, {15000, 39999, 9999}},
        {"saturation to the floor", {0.5f, 0.0f, 0.5f}, {40000, 20000, 10000}, {39999, 39973, 39959}},
        {"black lifted to a colour of hue 0", {0.5f, 0.75f, 0.75f}, {0, 0, 0}, {32767, 16383, 16383}},
        // H = 350 + 20 wraps to 10 degrees.
        {"hue shift across 360 wraps once", {0.5f + 20.0f / 360.0f, 0.5f, 0.5f}, {60000, 0, 10000}, {59999, 9999, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pixel checked is (2, 1), the last pixel of the 3×2 uniform image.
        const Image out = RunChecked(MP_MT_calcPixelHSL, *hslRecord(c.rows[0], c.rows[1], c.rows[2]),
                                     Uniform(3, 2, c.in), 3, 2);
        EXPECT_EQ(PixelAt(out, 3, 2, 1), c.out);
    }
}

// The mask curve over luminance weighs the shift: 0 keeps the source through the round trip.
TEST(HSL, MaskCurveAndOversizedWeights)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    auto p = hslRecord(0.75f, 0.5f, 0.5f);
    // A curve of 0 everywhere gives a weight of 0, so every sample must equal the source as
    // opkit::storeOf maps it.
    opkit::SetFlatCurve(*p, 3, 0.0f);
    const Image src = opkit::Noise(11, 7, 3);
    const Image out = RunChecked(MP_MT_calcPixelHSL, *p, src, 11, 7);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], opkit::storeOf(src[i])) << i;

    // The mask 1 only at the bright end: with weights summing above 1 white reads that end, not the
    // wrapped-round dark one.
    opkit::SetCurve(*p, 3, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    // Luminance weights of 0.9 each sum to 2.7, so a white pixel's luminance lies well above 1. It
    // must read the curve's bright end, where the weight is 1, and so differ from the unshifted
    // round trip.
    p->lumr = p->lumg = p->lumb = 0.9f;
    const Rgb white = PixelAt(RunChecked(MP_MT_calcPixelHSL, *p, Uniform(2, 2, {65535, 65535, 60000}), 2, 2), 2, 0, 0);
    EXPECT_NE(white, (Rgb{65535, 65535, 59999}));
}

// Rows follow the AdjustHSL list: hue shift, saturation and brightness (both neutral at 0.5), the
// tolerance slider, and in row 4 the target colour in entries 2 to 4.
std::unique_ptr<MP_Params> adjustRecord(float hue, float tolerance, float tr, float tg, float tb)
{
    auto p = opkit::Record(5);
    p->p[0][0] = hue;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = tolerance;
    p->p[4][2] = tr;
    p->p[4][3] = tg;
    p->p[4][4] = tb;
    return p;
}

TEST(AdjustHSL, OnlyNearTheTarget)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    // Tolerance 0.95: the weight falls to 0 at 18 degrees from the target red.
    auto p = adjustRecord(0.75f, 1.0f, 1.0f, 0.0f, 0.0f);
    // Pure green lies 120 degrees from the red target, so it gets a weight of 0 and comes back
    // unchanged.
    EXPECT_EQ(PixelAt(RunChecked(MP_MT_calcPixelAdjustHSL, *p, Uniform(2, 2, {0, 65535, 0}), 2, 2), 2, 1, 1),
              (Rgb{0, 65535, 0}));
    // Pure red is the target itself: weight 1, turned by +90 degrees to chartreuse... (hue 90: (0.5, 1, 0)).
    EXPECT_EQ(PixelAt(RunChecked(MP_MT_calcPixelAdjustHSL, *p, Uniform(2, 2, {65535, 0, 0}), 2, 2), 2, 1, 1),
              (Rgb{32767, 65535, 0}));
    // 20 degrees away (beyond 18): unchanged; 9 degrees away: turned about half as far as the target.
    const Rgb far = PixelAt(RunChecked(MP_MT_calcPixelAdjustHSL, *p, Uniform(2, 2, {65535, 21845, 0}), 2, 2), 2, 0, 0);
    // 21845 / 65535 gives a hue of 20 degrees. That is outside the falloff, so only the one-code
    // round-trip loss shows.
    EXPECT_EQ(far, (Rgb{65535, 21844, 0}));
    const Rgb near = PixelAt(RunChecked(MP_MT_calcPixelAdjustHSL, *p, Uniform(2, 2, {65535, 9830, 0}), 2, 2), 2, 0, 0);
    // 9830 gives a hue of about 9 degrees. The partial weight turns it towards yellow, and green
    // must rise from 9830 to above 40000.
    EXPECT_GT(near[1], 40000);
}

TEST(AdjustHSL, ToleranceIsLimited)
{
    struct Case {
        const char* what;
        float row, tol;
    };
    // Slider 0 maps to 0.55 and slider 1 to 0.95. Values above 1 are held at 0.95, and negative
    // values and NaN fall to 0.55.
    const Case cases[] = {
        {"slider 0", 0.0f, 0.55f},
        {"slider 1", 1.0f, 0.95f},
        {"above the slider range", 3.0f, 0.95f},
        {"negative", -1.0f, 0.55f},
        {"NaN", std::nanf(""), 0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(MP_AdjustHSLTolerance(c.row), c.tol, 1e-6f);
    }
    // A preset value above the range gives the result of the slider's end, never NaN.
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    const Image src = opkit::Noise(9, 5, 8);
    // Row 5.0 and row 1.0 must give identical images, so the clamp also holds inside a full run.
    EXPECT_EQ(RunChecked(MP_MT_calcPixelAdjustHSL, *adjustRecord(0.7f, 5.0f, 0.2f, 0.6f, 0.9f), src, 9, 5),
              RunChecked(MP_MT_calcPixelAdjustHSL, *adjustRecord(0.7f, 1.0f, 0.2f, 0.6f, 0.9f), src, 9, 5));
}

// Both keys: the dispatcher's driver, the frame's output rule at opacity 0, errors, progress.
TEST(HsvTools, KeysErrorsOpacityAndProgress)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    struct Key {
        const char* key;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> record;
        int comboRow;
    };
    // comboRow is the record row of the combo, whose entry 1 is the opacity. It is 4 for HSL
    // (three sliders and the spline) and 5 for AdjustHSL (four sliders and the colour).
    Key keys[] = {{"MP_calcPixelHSL", MP_MT_calcPixelHSL, hslRecord(0.7f, 0.6f, 0.4f), 4},
                  {"MP_calcPixelAdjustHSL", MP_MT_calcPixelAdjustHSL, adjustRecord(0.7f, 0.2f, 0.8f, 0.3f, 0.1f), 5}};
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 12);
    for (Key& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        // Clearing the variant options keeps the key path on the plain computation, so it can
        // match the direct driver call byte for byte.
        MP_UI_SetVariantOptions(0);
        Image in = src, byKey(src.size(), 0);
        // The dispatcher gets a copy, so the direct run below uses the record exactly as built,
        // whatever the dispatcher does to its copy.
        auto copy = std::make_unique<MP_Params>(*k.record);
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), byKey.data(), 6, 6, copy.get(), 0, 0.0f, 1.0f), MP_SUCCESS);
        const Image direct = RunChecked(k.driver, *k.record, src, w, h);
        EXPECT_EQ(byKey, direct);
        EXPECT_NE(direct, src);

        // Opacity 0 through the blending worker: the round trip of the source.
        auto clear = std::make_unique<MP_Params>(*k.record);
        clear->p[k.comboRow][1] = 0.0f;
        const Image none = RunChecked(k.driver, *clear, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(none[i], opkit::storeOf(src[i])) << i;
        // Opacity 99 %: close to the plain result.
        clear->p[k.comboRow][1] = 99.0f;
        const Image most = RunChecked(k.driver, *clear, src, w, h);
        // At 99 % opacity each sample must lie within 3 codes of the 99:1 mix of the plain result
        // and the source.
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_NEAR(most[i], 0.99 * direct[i] + 0.01 * src[i], 3.0) << i;

        unsigned short px[3] = {7, 8, 9};
        // A zero width or a negative height returns MP_SUCCESS. Null source, destination or record
        // pointers return MP_ZEROPOINTER, and the pixel values stay 7 and 9.
        EXPECT_EQ(k.driver(0, 4, px, px, 6, 6, k.record.get()), MP_SUCCESS);
        EXPECT_EQ(k.driver(4, -1, px, px, 6, 6, k.record.get()), MP_SUCCESS);
        EXPECT_EQ(k.driver(1, 1, nullptr, px, 6, 6, k.record.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(1, 1, px, nullptr, 6, 6, k.record.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(1, 1, px, px, 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(px[0], 7);
        EXPECT_EQ(px[2], 9);

        // Nothing allocated; progress after passes 0 and 8 of 9.
        const int tall = 64 * 9 + 5;
        const std::size_t allocations = MP_TestAllocationCount();
        MP_FrameSetThreadCount(1);
        // Offset 0 and scale 1, so the sink sees the run's own fractions.
        MP_DriverProgressContext = {1, 0.0f, 1.0f};
        HDRProgressTestSink sink;
        opkit::RunOutOfPlace(k.driver, *k.record, Uniform(3, tall, {100, 2000, 30000}), 3, tall);
        MP_FrameSetThreadCount(0);
        // The allocation count must not change across the run.
        EXPECT_EQ(MP_TestAllocationCount(), allocations);
        const auto records = sink.records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_NEAR(records[0].message.progress, 64.0f / float(tall), 1e-6f);
        EXPECT_NEAR(records[1].message.progress, 1.0f, 1e-6f);
    }
}

// The list defaults through the run entry on the CPU: 1 thread and 8 give the same bytes. At its defaults
// HSL is skipped there, so the neutral rows never show the grey shift of S = 0.001 / V.
TEST(HsvTools, RunEntryWithTheListDefaults)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 67, h = 45;
    Image src = opkit::Noise(w, h, 21);
    // Pixels 0 to 9 become grey, so the saturation of S = 0.001 / V would show on them if HSL ran.
    for (std::size_t i = 0; i < 30; i += 3) src[i + 1] = src[i + 2] = src[i];   // a few grey pixels
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (bool adjust : {false, true}) {
        SCOPED_TRACE(adjust ? "AdjustHSL" : "HSL");
        const char* key = adjust ? "MP_calcPixelAdjustHSL" : "MP_calcPixelHSL";
        auto defaults = [adjust] {
            return adjust ? adjustRecord(0.5f, 0.5f, 1.0f, 0.0f, 0.0f) : hslRecord(0.5f, 0.5f, 0.5f);
        };
        auto r1 = defaults(), r8 = defaults();
        Image one = src, eight = src;
        MP_FrameSetThreadCount(1);
        ASSERT_EQ(cl->runKernel(key, w, h, one.data(), one.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true, true), 0);
        MP_FrameSetThreadCount(8);
        ASSERT_EQ(cl->runKernel(key, w, h, eight.data(), eight.data(), 6, 6, r8.get(), -1, 0.0f, 1.0f, true, true), 0);
        MP_FrameSetThreadCount(0);
        EXPECT_EQ(one, eight);
        if (!adjust) {
            // At its defaults HSL must return the source bytes, which shows the run was skipped.
            EXPECT_EQ(one, src);
        }
        auto moved = defaults();
        // Row 2 moved off 0.5 is enough to make either operator run and change the image.
        moved->p[2][0] = 0.6f;   // a moved slider runs
        Image ran = src;
        ASSERT_EQ(cl->runKernel(key, w, h, ran.data(), ran.data(), 6, 6, moved.get(), -1, 0.0f, 1.0f, true, true), 0);
        EXPECT_NE(ran, src);
    }
    MP_TestRestoreCalcMode(mode);
}

// The two definitions of the operator list, as the dock reads them.
TEST(HsvTools, OperatorListDefinitions)
{
    EnsureNeighbourhoodEngine();
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    struct Slider {
        const char* name;
        const char* unit;
        int min, max;
    };
    // The three shift sliders both operators share, in list order, each with 0.5 as its default.
    const std::vector<Slider> shifts = {{"Farbton", "°", -180, 180}, {"Sättigung", "%", -100, 100},
                                        {"Belichtung", "%", -100, 100}};
    for (const char* key : {"MP_calcPixelHSL", "MP_calcPixelAdjustHSL"}) {
        SCOPED_TRACE(key);
        int occurrences = 0;
        const QDomElement op = oplist::definitionOf(doc, key, &occurrences);
        // Each key must be defined exactly once in the list.
        ASSERT_EQ(occurrences, 1);
        const bool adjust = std::string(key) == "MP_calcPixelAdjustHSL";
        EXPECT_EQ(op.attribute("name").toStdString(), adjust ? "Farbton korrigieren" : "Farbton Sättigung Belichtung");
        EXPECT_EQ(op.attribute("pano"), "1");
        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        std::vector<Slider> sliders = shifts;
        if (adjust) sliders.push_back({"Toleranz", "%", -100, 100});
        // The children are the sliders followed by three more elements: the colour or spline, then
        // the combo, then the geometry.
        ASSERT_EQ(children.size(), sliders.size() + 3);
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            SCOPED_TRACE(sliders[i].name);
            const QDomElement& e = children[i];
            EXPECT_EQ(e.tagName(), "slider");
            EXPECT_EQ(e.attribute("name").toStdString(), sliders[i].name);
            EXPECT_EQ(e.attribute("unit").toStdString(), sliders[i].unit);
            EXPECT_EQ(e.attribute("min").toInt(), sliders[i].min);
            EXPECT_EQ(e.attribute("max").toInt(), sliders[i].max);
            EXPECT_EQ(e.attribute("default").toDouble(), 0.5);
            EXPECT_EQ(e.attribute("visible"), "1");
            EXPECT_FALSE(e.hasAttribute("low"));
            EXPECT_FALSE(e.hasAttribute("high"));
        }
        const QDomElement& fourth = children[sliders.size()];
        if (adjust) {
            EXPECT_EQ(fourth.tagName(), "color");
            EXPECT_EQ(fourth.attribute("name").toStdString(), "Farbton");
            EXPECT_EQ(fourth.attribute("r").toDouble(), 1.0);
            EXPECT_EQ(fourth.attribute("g").toDouble(), 0.0);
            EXPECT_EQ(fourth.attribute("b").toDouble(), 0.0);
        } else {
            EXPECT_EQ(fourth.tagName(), "spline");
            EXPECT_EQ(fourth.attribute("name").toStdString(), "Maskierung");
            EXPECT_EQ(fourth.attribute("category"), "1");
            EXPECT_EQ(fourth.attribute("default"), "1");
            // The spline trait index 3 matches the mask curve row used by hslRecord.
            EXPECT_EQ(MP_getKernelSplineIdx(key), 3);
        }
        EXPECT_EQ(children[sliders.size() + 1].tagName(), "combo");
        EXPECT_EQ(children[sliders.size() + 2].tagName(), "geometry");
        // The geometry record row is the slider count plus 2, after the colour or spline row and
        // the combo row.
        EXPECT_EQ(MP_getKernelGeometryIdx(key), int(sliders.size()) + 2);
    }
}

}   // namespace
