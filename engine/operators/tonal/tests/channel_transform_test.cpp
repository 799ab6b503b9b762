/*
 * Tests two channel transforms of the tonal group: the per-channel black, gamma and white
 * transform, and the weighed RGB stretch. Each is run through its driver and through the CPU
 * kernel dispatcher by name. The tests check worked levels and progress values reported to a sink
 * inside a given start and span. They also check allocation counts and forced allocation failures,
 * the abort flag, and agreement of the blended and plain forms. A last test reads the compiled-in
 * operator list and checks each of the group's seven operators against its expected attributes,
 * its sliders, its geometry row, and the driver the registry returns.
 */
#include "tonal/channel_transform.h"

#include "kernel_traits.h"
#include "light_ops_support.h"
#include "tonal/balance.h"
#include "tonal/exposure_value.h"
#include "tonal/light_shadow.h"
#include "tonal_test_support.h"

#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace lightops;

namespace {

// Black, gamma and white sliders of red, green and blue.
MP_Params transformRecord(std::array<float, 9> sliders = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f})
{
    // Each slider goes into column 0 of its own row, with row = 3 x channel + 0 for black, 1 for
    // gamma, 2 for white. The defaults put black 0, gamma 0.5 and white 1 on every channel.
    MP_Params rec = record({}, 9);
    for (int r = 0; r < 9; ++r) rec.p[r][0] = sliders[std::size_t(r)];
    return rec;
}

// One spread per channel. 0.05 matches the default listed for the spread sliders in the operator
// list.
MP_Params weighedRecord(float r = 0.05f, float g = 0.05f, float b = 0.05f) { return record({r, g, b}, 3); }

class ChannelTransformTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTonalEngine(); }
    EngineSettingsGuard m_guard;
};

// ---- RGB transform -----------------------------------------------------------------------------------

TEST_F(ChannelTransformTest, RgbTransformDefaultsAreNotQuiteTheIdentity)
{
    // Input levels run from 0 to 65535 across a 256-wide image, so level v sits at column v % 256,
    // row v / 256.
    const Image src = allLevels();
    const Image out = run(MP_MT_calcPixelRGBTransform, src, transformRecord());
    // Counts pixels whose green output is exactly one level below the input. The defaults round
    // roughly half the levels down by one, hence the window of 30000 to 36000 out of 65536.
    int lower = 0;
    for (int v = 0; v < 65536; ++v) {
        const unsigned short* p = out.at(v % 256, v / 256);
        ASSERT_TRUE(sourceUpToRoundTrip(p, src.at(v % 256, v / 256))) << v;
        lower += p[1] + 1 == v;
    }
    // The ends must stay exact: black stays 0 and white stays 65535.
    EXPECT_EQ(out.at(0, 0)[0], 0);
    EXPECT_EQ(out.at(255, 255)[2], 65535);
    EXPECT_GT(lower, 30000);
    EXPECT_LT(lower, 36000);
}

TEST_F(ChannelTransformTest, GammaSliderMap)
{
    // Slider 0: gamma 1.99, 0.5: 1, 1: 0.01; seen on the mid level of the one channel whose slider moved.
    struct Case { float slider; double gamma; } cases[] = {{0.0f, 1.99}, {0.5f, 1.0}, {1.0f, 0.01}};
    // A 4 x 3 image at mid level 32768. The gamma follows 1.99 - 1.98 x slider, so slider 0 gives
    // 65535 x 0.5^1.99, about 16498, and slider 1 gives about 65082. Red and blue keep default
    // sliders and must stay at 32768.
    const Image src(4, 3, 32768);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        const Image out = run(MP_MT_calcPixelRGBTransform, src,
                              transformRecord({0.0f, 0.5f, 1.0f, 0.0f, c.slider, 1.0f, 0.0f, 0.5f, 1.0f}));
        EXPECT_NEAR(out.at(3, 2)[1], std::pow(32768 / 65535.0, c.gamma) * 65535.0, 1.0);
        EXPECT_NEAR(out.at(3, 2)[0], 32768, 1);
        EXPECT_NEAR(out.at(3, 2)[2], 32768, 1);
    }
}

TEST_F(ChannelTransformTest, WhiteBelowBlackMakesAThreshold)
{
    // Black 0.5, white 0.2 on red: white 0.2008, black 0.1998, lower end 0.975 x 0.1998 (12766.5).
    const Image src = allLevels();
    const Image out = run(MP_MT_calcPixelRGBTransform, src,
                          transformRecord({0.5f, 0.5f, 0.2f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f}));
    for (int v = 0; v < 65536; ++v) {
        const int r = out.at(v % 256, v / 256)[0];
        // Only red is checked. Levels up to 12764 must be 0 and from 13162 must be 65535; the
        // levels between are the ramp, left open for rounding of its ends.
        if (v <= 12764) {
            ASSERT_EQ(r, 0) << v;
        } else if (v >= 13162) {
            ASSERT_EQ(r, 65535) << v;
        }
    }
    EXPECT_GT(out.at(12960 % 256, 12960 / 256)[0], 0);   // a steep ramp in between
    EXPECT_LT(out.at(12960 % 256, 12960 / 256)[0], 65535);
}

TEST_F(ChannelTransformTest, NanBlackPointStoresZero)
{
    // A NaN black point passes the clamp and the power unchanged; it is stored as 0, not converted.
    const Image src = pattern(9, 7);
    const Image out = run(MP_MT_calcPixelRGBTransform, src,
                          transformRecord({std::nanf(""), 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f}));
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            ASSERT_EQ(out.at(x, y)[0], 0);
            // Green keeps default sliders, so it must equal the source or sit one level below it,
            // as in the defaults test.
            ASSERT_TRUE(out.at(x, y)[1] == src.at(x, y)[1] || out.at(x, y)[1] + 1 == src.at(x, y)[1]);
        }
}

TEST_F(ChannelTransformTest, RgbTransformProgress)
{
    const int T = MP_UI_GetIdealThreadCount();
    struct Case { int passes; std::vector<int> reportedAfter; } cases[] = {{17, {1, 9, 17}}, {8, {1}}, {1, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        // The height of 64 x T x passes rows is chosen to make the run take c.passes passes.
        const Image src(2, 64 * T * c.passes, 20000);
        MP_Params rec = transformRecord({0.1f, 0.4f, 0.9f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f});
        Image in = src, out(src.w, src.h);
        HDRProgressTestSink sink;
        ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelRGBTransform", src.w, src.h, in.px.data(), out.px.data(), 6, 6,
                                      &rec, 1, 0.2f, 0.5f),
                  MP_SUCCESS);
        std::vector<float> expected;
        // Each report is the start 0.2 plus the span 0.5 times done / passes. For 17 passes, the
        // report after 9 is 0.2 + 0.5 x 9 / 17, about 0.4647.
        for (int done : c.reportedAfter) expected.push_back(0.2f + 0.5f * float(done) / float(c.passes));
        // A final report at 0.7, the end of the span, follows the pass reports.
        expected.push_back(0.7f);
        const std::vector<float> values = progressValues(sink);
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-6) << i;
    }
}

TEST_F(ChannelTransformTest, RgbTransformAllocatesItsProcessedImageFirst)
{
    const Image src = pattern(9, 7);
    MP_Params rec = transformRecord();
    // The counter is reset so only this run counts. The single allocation is the processed image,
    // even with default sliders.
    MP_TestResetAllocationCount();
    run(MP_MT_calcPixelRGBTransform, src, rec);
    EXPECT_EQ(MP_TestAllocationCount(), 1) << "also at the default combo";

    Image in = src, out(src.w, src.h, 4321);
    HDRProgressTestSink sink;
    // The first allocation fails, so the dispatcher must return MP_OUTOFMEMORY, leave out
    // unwritten and still report the end of its span exactly once.
    MP_TestFailAllocations(1);
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelRGBTransform", src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec,
                                  1, 0.2f, 0.5f),
              MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(out, Image(src.w, src.h, 4321));
    EXPECT_EQ(progressValues(sink), std::vector<float>{0.2f + 0.5f * 1.0f});
}

TEST_F(ChannelTransformTest, RgbTransformBlendsOnGeometryRowTen)
{
    // 9 is the transform's slider count; the geometry row is one past it, 10.
    expectBlendedFormsAgree(MP_MT_calcPixelRGBTransform, pattern(),
                            transformRecord({0.1f, 0.3f, 0.9f, 0.05f, 0.6f, 0.8f, 0.0f, 0.5f, 0.7f}), 9);
    EXPECT_EQ(MP_getKernelGeometryIdx("MP_calcPixelRGBTransform"), 10);
}

// ---- weighed RGB ---------------------------------------------------------------------------------------

// 100 x 100: red 30000 but for one pixel at 1000 and one at 2000; green all 0; blue 40000 but for 28 pixels
// at 500 and one at 600.
Image weighedFixture()
{
    Image img(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) img.set(x, y, 30000, 0, 40000);
    img.at(5, 5)[0] = 1000;
    img.at(6, 5)[0] = 2000;
    // Row 50: blue pixels 0 to 27 are at 500, and pixel 40 is at 600.
    for (int i = 0; i < 28; ++i) img.at(i, 50)[2] = 500;
    img.at(40, 50)[2] = 600;
    return img;
}

TEST_F(ChannelTransformTest, WeighedRgbFindsEachChannelsLowValue)
{
    const Image src = weighedFixture();
    // Spreads 0: t = 0.0001, one pixel in 10,000. Red's low value is 1999/65535 (one value at or below it,
    // two from 2000 on); green stays 0 with scale 1; blue's is 599/65535 (28, then 29 from 600 on).
    const Image zero = run(MP_MT_calcPixelWeighedRGB, src, weighedRecord(0.0f, 0.0f, 0.0f));
    // Stretches v linearly so that low maps to 0 and 65535 stays 65535. For example, expect(30000,
    // 1999) = 28001 / 63536 x 65535, about 28882.
    auto expect = [](int v, int low) { return (v - low) / (65535.0 - low) * 65535.0; };
    EXPECT_NEAR(zero.at(50, 60)[0], expect(30000, 1999), 1.0);
    // Red 1000 lies below the low value of 1999, so it clamps to 0.
    EXPECT_EQ(zero.at(5, 5)[0], 0);
    EXPECT_NEAR(zero.at(50, 60)[2], expect(40000, 499), 1.0);   // t x N = 1 pixel: low below the 28
    EXPECT_EQ(zero.at(50, 60)[1], 0);

    // Default 0.05: t = 0.05^1.5 / 4 + 0.0001 = 0.002895, 28.95 pixels: blue's low value is 599/65535.
    const Image standard = run(MP_MT_calcPixelWeighedRGB, src, weighedRecord());
    EXPECT_NEAR(standard.at(50, 60)[2], expect(40000, 599), 1.0);
    // (3, 50) is one of the blue pixels at 500, below 599, so it goes to 0.
    EXPECT_EQ(standard.at(3, 50)[2], 0);
    EXPECT_NEAR(standard.at(50, 60)[0], expect(30000, 29999), 1.0) << "red: 29 of 10,000 below 30000";
}

TEST_F(ChannelTransformTest, WeighedRgbLeavesAnAllZeroChannelAndCopiesWithoutBlend)
{
    Image src = pattern(9, 7);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) src.at(x, y)[1] = 0;
    MP_TestResetAllocationCount();
    // Spread 0.3 on each channel. Green, all zero, must stay zero, the other channels must change
    // somewhere, and the only allocation is the processed image.
    const Image out = run(MP_MT_calcPixelWeighedRGB, src, weighedRecord(0.3f, 0.3f, 0.3f));
    EXPECT_EQ(MP_TestAllocationCount(), 1);   // the processed image, copied into the destination
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) ASSERT_EQ(out.at(x, y)[1], 0);
    EXPECT_NE(out, src);
}

TEST_F(ChannelTransformTest, WeighedRgbProgressAndAllocationFailure)
{
    const Image src = pattern(9, 7);
    MP_Params rec = weighedRecord();
    {
        Image in = src, out(src.w, src.h);
        HDRProgressTestSink sink;
        ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelWeighedRGB", src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec,
                                      1, 0.2f, 0.5f),
                  MP_SUCCESS);
        // Through the dispatcher the driver reports twice: at half the span, 0.2 + 0.25 = 0.45,
        // and at its end, 0.7.
        EXPECT_EQ(progressValues(sink), (std::vector<float>{0.2f + 0.5f * 0.5f, 0.2f + 0.5f * 1.0f}));
    }
    Image in = src, out(src.w, src.h, 4321);
    HDRProgressTestSink sink;
    MP_TestFailAllocations(1);
    // Called directly, with the first allocation failing, it must return MP_OUTOFMEMORY, report no
    // progress and leave out untouched.
    EXPECT_EQ(MP_MT_calcPixelWeighedRGB(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(out, Image(src.w, src.h, 4321));
    EXPECT_TRUE(progressValues(sink).empty());
}

TEST_F(ChannelTransformTest, WeighedRgbAfterAnAbortLeavesTheDestination)
{
    // No task runs while the abort flag is set, so nothing was processed and nothing is copied.
    const Image src = pattern(9, 7);
    Image in = src, out(src.w, src.h, 4321);
    MP_Params rec = weighedRecord();
    MP_UI_SetAbort(1);
    const int rc = MP_MT_calcPixelWeighedRGB(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec);
    MP_UI_SetAbort(0);
    // An abort still returns MP_SUCCESS; only the destination shows that nothing ran.
    EXPECT_EQ(rc, MP_SUCCESS);
    EXPECT_EQ(out, Image(src.w, src.h, 4321));
}

TEST_F(ChannelTransformTest, WeighedRgbBlendsOnGeometryRowFour)
{
    // Three sliders, so the geometry row is 4.
    expectBlendedFormsAgree(MP_MT_calcPixelWeighedRGB, pattern(), weighedRecord(0.4f, 0.2f, 0.6f), 3);
    EXPECT_EQ(MP_getKernelGeometryIdx("MP_calcPixelWeighedRGB"), 4);
}

// ---- registration and operator list of the whole group ----------------------------------------------------

struct SliderDef {
    // Expected attributes of one slider element. The strings are compared as text, min and max as
    // integers, and def as a double.
    const char* name;
    const char* low;    // null: no attribute
    const char* high;
    const char* unit;
    int min, max;
    double def;
    const char* tooltip;
};

// Expected entry for one kernel key: operator attributes, sliders in document order, the combo and
// geometry tooltips, and the driver the registry must return.
struct OperatorDef {
    const char* kernel;
    const char* name;
    const char* type;
    int version;
    std::vector<SliderDef> sliders;
    const char* comboTooltip;
    const char* geometryTooltip;
    Driver driver;
};

// adjust, colour and amount are unnamed templates that named copies under a name, and tip copies
// spread with a tooltip. The transform sliders repeat black, gamma and white for each channel,
// with tooltip index 3 x channel + slider.
std::vector<OperatorDef> expectedOperators()
{
    const SliderDef adjust{nullptr, "dunkler", "heller", "%", -100, 100, 0.5, nullptr};
    // The template is taken by value, so each use gets its own copy.
    auto named = [](SliderDef s, const char* name) { s.name = name; return s; };
    const SliderDef colour{nullptr, "farblos", "farbig", "%", 0, 200, 0.5, nullptr};
    const SliderDef amount{nullptr, nullptr, nullptr, "%", 0, 200, 0.5, nullptr};
    static const char* const kTips[9] = {
        "tooltip CO RGBTransform SchwarzpunktR", "tooltip CO RGBTransform GammaR", "tooltip CO RGBTransform WeißpunktR",
        "tooltip CO RGBTransform SchwarzpunktG", "tooltip CO RGBTransform GammaG", "tooltip CO RGBTransform WeißpunktG",
        "tooltip CO RGBTransform SchwarzpunktB", "tooltip CO RGBTransform GammaB", "tooltip CO RGBTransform WeißpunktB"};
    std::vector<SliderDef> transform;
    for (int c = 0; c < 3; ++c) {
        transform.push_back({"Schwarzpunkt", "-", "+", "‰", 0, 1000, 0.0, kTips[3 * c]});
        transform.push_back({"Gamma", "-", "+", "‰", -1000, 1000, 0.5, kTips[3 * c + 1]});
        transform.push_back({"Weißpunkt", "-", "+", "‰", 0, 1000, 1.0, kTips[3 * c + 2]});
    }
    const SliderDef spread{"Spreizung", "niedrig", "hoch", "%", 0, 100, 0.05, nullptr};
    auto tip = [](SliderDef s, const char* t) { s.tooltip = t; return s; };
    return {
        {"MP_calcPixelLightShadow", "Licht/Schatten anpassen", "exposure", 0,
         {{"Lichter abschneiden", "50% grau", "weiß", nullptr, 50, 100, 1.0, nullptr},
          {"Schatten abschneiden", "schwarz", "50% grau", nullptr, 0, 50, 0.0, nullptr},
          named(adjust, "Lichter anpassen"), named(adjust, "Schatten anpassen")},
         nullptr, nullptr, MP_MT_calcPixelLightShadow},
        {"MP_calcPixelColorLightShadow", "Licht/Schatten färben", "color", 0,
         {named(colour, "Lichter färben"), named(colour, "Schatten färben")}, nullptr, nullptr,
         MP_MT_calcPixelColorLightShadow},
        {"MP_calcPixelExposureValue", "Belichtung einstellen", "exposure", 0,
         {{"Belichtung", "-10 EV", "10 EV", nullptr, -10, 10, 0.5, nullptr},
          {"Justieren", "-1 ev", "1 ev", "%", -100, 100, 0.5, nullptr}},
         nullptr, nullptr, MP_MT_calcPixelExposureValue},
        {"MP_calcPixelBalanceShadowLight", "Normalisieren", "exposure", 0,
         {named(amount, "Schatten"), named(amount, "Lichter")}, nullptr, nullptr, MP_MT_calcPixelBalanceShadowLight},
        {"MP_calcPixelBalanceRGBShadowLight", "Normalisieren (RGB)", "color", 0,
         {named(amount, "Schatten rot"), named(amount, "Lichter rot"), named(amount, "Schatten grün"),
          named(amount, "Lichter grün"), named(amount, "Schatten blau"), named(amount, "Lichter blau")},
         nullptr, nullptr, MP_MT_calcPixelBalanceRGBShadowLight},
        {"MP_calcPixelRGBTransform", "RGB Transformation", "color", 14, transform, "tooltip LayerEffekt Combo",
         "tooltip Geometry", MP_MT_calcPixelRGBTransform},
        {"MP_calcPixelWeighedRGB", "gewogene Farbkanäle", "color", 14,
         {tip(spread, "tooltip CO WeighedRGB SpreizungR"), tip(spread, "tooltip CO WeighedRGB SpreizungG"),
          tip(spread, "tooltip CO WeighedRGB SpreizungB")},
         nullptr, nullptr, MP_MT_calcPixelWeighedRGB},
    };
}

// The operator element of `kernel` in the compiled-in operator list (a null element when missing or twice).
QDomElement operatorElement(const QDomDocument& doc, const char* kernel)
{
    QDomElement found;
    // A kernel defined twice also yields a null element, so the test fails instead of checking
    // only one of the two.
    int count = 0;
    const QDomNodeList ops = doc.documentElement().elementsByTagName("operator");
    for (int i = 0; i < ops.size(); ++i) {
        const QDomElement e = ops.at(i).toElement();
        if (e.attribute("kernel") == QString::fromUtf8(kernel)) {
            found = e;
            ++count;
        }
    }
    return count == 1 ? found : QDomElement();
}

void expectAttribute(const QDomElement& e, const char* attribute, const char* expected)
{
    // With a null expected value the attribute must be missing, not merely empty.
    if (expected) {
        EXPECT_EQ(e.attribute(attribute).toStdString(), expected) << attribute;
    } else {
        EXPECT_FALSE(e.hasAttribute(attribute)) << attribute;
    }
}

TEST_F(ChannelTransformTest, OperatorListDefinitionsMatchTheDrivers)
{
    // The ':' prefix reads from Qt's resource system.
    QFile file(":/operators/PPOperators.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&file));
    for (const OperatorDef& def : expectedOperators()) {
        SCOPED_TRACE(def.kernel);
        const QDomElement op = operatorElement(doc, def.kernel);
        ASSERT_FALSE(op.isNull()) << "exactly one definition";
        expectAttribute(op, "visible", "1");
        expectAttribute(op, "version", std::to_string(def.version).c_str());
        expectAttribute(op, "name", def.name);
        expectAttribute(op, "type", def.type);
        // These four flags must be present and set to 0 on every operator of the group.
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"}) expectAttribute(op, flag, "0");
        expectAttribute(op, "pano", "1");

        // Elements in document order: the sliders, then combo, then geometry.
        std::vector<QDomElement> elements;
        // Only element children count; text and comment nodes between them are skipped.
        for (QDomNode n = op.firstChild(); !n.isNull(); n = n.nextSibling())
            if (n.isElement()) elements.push_back(n.toElement());
        // Exactly the sliders plus one combo and one geometry, with nothing else.
        ASSERT_EQ(elements.size(), def.sliders.size() + 2);
        for (std::size_t i = 0; i < def.sliders.size(); ++i) {
            SCOPED_TRACE(i);
            const SliderDef& s = def.sliders[i];
            const QDomElement e = elements[i];
            EXPECT_EQ(e.tagName().toStdString(), "slider");
            expectAttribute(e, "visible", "1");
            expectAttribute(e, "version", "0");
            expectAttribute(e, "name", s.name);
            expectAttribute(e, "low", s.low);
            expectAttribute(e, "high", s.high);
            expectAttribute(e, "unit", s.unit);
            expectAttribute(e, "tooltip", s.tooltip);
            EXPECT_EQ(e.attribute("min").toInt(), s.min);
            EXPECT_EQ(e.attribute("max").toInt(), s.max);
            EXPECT_DOUBLE_EQ(e.attribute("default").toDouble(), s.def);
        }
        const QDomElement combo = elements[def.sliders.size()], geometry = elements[def.sliders.size() + 1];
        EXPECT_EQ(combo.tagName().toStdString(), "combo");
        EXPECT_EQ(geometry.tagName().toStdString(), "geometry");
        for (const QDomElement& e : {combo, geometry}) {
            expectAttribute(e, "visible", "1");
            expectAttribute(e, "version", "0");
        }
        expectAttribute(combo, "tooltip", def.comboTooltip);
        expectAttribute(geometry, "tooltip", def.geometryTooltip);
        // The geometry row is the slider count plus 1. For example, the transform's 9 sliders give
        // row 10, and weighed RGB's 3 give row 4.
        EXPECT_EQ(MP_getKernelGeometryIdx(def.kernel), int(def.sliders.size()) + 1) << "geometry row";

        // The key's slot holds the driver, and the default record runs through the CPU dispatcher.
        EXPECT_EQ(MP_GetDriver(def.kernel), def.driver);
        // The record holds each slider's default from the list, for example 0.5 for every adjust
        // slider.
        MP_Params rec = record({}, int(def.sliders.size()));
        for (std::size_t i = 0; i < def.sliders.size(); ++i) rec.p[i][0] = float(def.sliders[i].def);
        const Image src = pattern(9, 7);
        Image in = src, out(src.w, src.h);
        EXPECT_EQ(MP_UI_CalcKernelCPU(def.kernel, src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec, 0, 0.0f, 1.0f),
                  MP_SUCCESS);
        // The dispatcher's output must equal a direct driver run on the same record and image.
        EXPECT_EQ(out, run(def.driver, src, rec));
    }
}

} // namespace
