// The per-pixel colour operators of the curves family as a group: each key reaches its driver, each
// definition of the operator list is as the dock reads it, the list defaults run through the run entry, and
// the frame's rules (output rule at opacity 0, errors, progress) hold for every one.

#include "colour_balance.h"
#include "colour_looks.h"
#include "colour_space.h"
#include "hue_tools.h"
#include "levels_whitebalance.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "engine_test_support.h"
#include "kernel_traits.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "progress.h"
#include "record_completion.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ties a dispatcher key to the driver it must reach, the row index of its combo (which is also the
// number of rows before it) and the progress cadence the frame's report must follow for it.
struct Key {
    const char* key;
    MP_DriverFn driver;
    int comboRow;
    MP_ProgressCadence cadence;
};

// Nine operators; the two hue tools have six sector rows before the combo, and the percentile
// operator is the only one expected to report no progress at all.
const Key kKeys[] = {
    {"MP_calcPixelHueShift", MP_MT_calcPixelHueShift, 6, MP_ProgressCadence::EveryEighthPass},
    {"MP_calcPixelHueExpose", MP_MT_calcPixelHueExpose, 6, MP_ProgressCadence::EveryEighthPass},
    {"MP_calcPixelpercentbwpoint", MP_MT_calcPixelpercentbwpoint, 3, MP_ProgressCadence::None},
    {"MP_calcPixelWhitebalance", MP_MT_calcPixelWhitebalance, 1, MP_ProgressCadence::EveryEighthPass},
    {"MP_calcPixelBleachBypass", MP_MT_calcPixelBleachBypass, 3, MP_ProgressCadence::EveryFourthPass},
    {"MP_calcPixelSinCity", MP_MT_calcPixelSinCity, 2, MP_ProgressCadence::EveryEighthPass},
    {"MP_calcPixelInvSinCity", MP_MT_calcPixelInvSinCity, 2, MP_ProgressCadence::EveryEighthPass},
    {"MP_calcPixelColorBalance", MP_MT_calcPixelColorBalance, 3, MP_ProgressCadence::EveryEighthPass},
    {"MP_calcPixelColorExchange", MP_MT_calcPixelColorExchange, 3, MP_ProgressCadence::EveryEighthPass},
};

// The record the dock builds from a definition: slider defaults, colours, the linear preset for a
// category 0 curve and the flat mask for category 1, the combo at method 0 and 100 %.
std::unique_ptr<MP_Params> listDefaults(const QDomElement& op, int comboRow)
{
    // The loop advances the row with every child, so row k always belongs to the k-th child as the
    // dock lists them; combo and geometry match no branch and keep what CurvesRecord set.
    auto p = CurvesRecord(comboRow);
    int row = 0;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        // A slider's default lands in column 0, a colour's r, g and b in columns 2 to 4, a
        // category 0 spline becomes the linear preset and any other spline the flat mask at 1.
        if (tag == "slider")
            p->p[row][0] = e.attribute("default").toFloat();
        else if (tag == "color")
            for (int c = 0; c < 3; ++c) p->p[row][2 + c] = e.attribute(QLatin1String(c == 0 ? "r" : c == 1 ? "g" : "b")).toFloat();
        else if (tag == "spline" && e.attribute("category") == "0")
            SetLinearCurve(*p, row);
        else if (tag == "spline")
            SetFlatCurve(*p, row, 1.0f);
    }
    return p;
}

// A record with every operator moved off its neutral setting.
std::unique_ptr<MP_Params> movedRecord(const Key& k)
{
    // Every row before the combo gets all kinds of settings at once, so whichever field an
    // operator reads is off neutral.
    auto p = CurvesRecord(k.comboRow);
    for (int row = 0; row < k.comboRow; ++row) {
        // A curve that leaves the diagonal at both ends and in between.
        SetCurve(*p, row, {0.05f, 0.3f, 0.5f, 0.65f, 0.85f, 0.95f});
        // Slider values rise with the row: 0.3, 0.37, ... up to 0.65 at row 5, so no two sector
        // rows share a value.
        p->p[row][0] = 0.3f + 0.07f * float(row);
        p->p[row][2] = 0.7f;
        p->p[row][3] = 0.4f;
        p->p[row][4] = 0.2f;
    }
    return p;
}

// Runs every case on the CPU path with variant options 0; TearDown puts the calculation mode back,
// and m_guard is destroyed after TearDown, as members outlive the fixture's own teardown.
class ColourPointKeys : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureCurvesEngine();
        m_mode = MP_UI_GetCalcMode();
        MP_UI_SetCalcMode(MP_CALCMODE_CPU);
        MP_UI_SetVariantOptions(0);
    }
    void TearDown() override { MP_TestRestoreCalcMode(m_mode); }
    CurvesSettingsGuard m_guard;
    int m_mode = 0;
};

// Checks three routes per key: the dispatcher lookup, the CPU entry against a direct driver run,
// and the run entry with the list defaults at one and eight threads.
TEST_F(ColourPointKeys, DispatcherAndRunEntryWithTheListDefaults)
{
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 4242);
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        const auto moved = movedRecord(k);
        const Image direct = RunChecked(k.driver, *moved, src, w, h);
        // The moved record must change the image, or the comparison with the key route below would
        // prove nothing.
        EXPECT_NE(direct, src);
        Image in = src, byKey(src.size(), 0);
        auto q = std::make_unique<MP_Params>(*moved);
        // Out of place into a zeroed buffer, so every output sample has to be written by the
        // entry.
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), byKey.data(), 6, 6, q.get(), -1, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_EQ(byKey, direct);

        const QDomElement op = oplist::definitionOf(doc, k.key);
        Image one = src, eight = src;
        auto r1 = listDefaults(op, k.comboRow), r8 = listDefaults(op, k.comboRow);
        MP_FrameSetThreadCount(1);
        // In place through the run entry with the defaults the dock would build for this key.
        ASSERT_EQ(cl->runKernel(k.key, w, h, one.data(), one.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true, true), 0);
        MP_FrameSetThreadCount(8);
        ASSERT_EQ(cl->runKernel(k.key, w, h, eight.data(), eight.data(), 6, 6, r8.get(), -1, 0.0f, 1.0f, true, true), 0);
        // Set back to 0, as every test here leaves the thread count.
        MP_FrameSetThreadCount(0);
        // The slices handed to eight threads must give exactly the single-thread result.
        EXPECT_EQ(one, eight);
    }
}

// Checks the frame rules shared by all nine drivers: opacity 0, empty sizes, null pointers, no
// allocation and the progress cadence.
TEST_F(ColourPointKeys, OpacityZeroErrorsAndProgress)
{
    const int w = 29, h = 13;
    const Image src = Noise(w, h, 99);
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        // The blending worker's output rule: at opacity 0 the source through the round trip.
        auto clear = movedRecord(k);
        // Column 1 of the combo row is the opacity; 0 must hand back the source through the store
        // round trip.
        clear->p[k.comboRow][1] = 0.0f;
        const Image none = RunChecked(k.driver, *clear, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(none[i], opkit::storeOf(src[i])) << i;

        auto p = movedRecord(k);
        unsigned short px[3] = {7, 8, 9};
        // Zero width or negative height returns success at once.
        EXPECT_EQ(k.driver(0, 4, px, px, 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(k.driver(4, -1, px, px, 6, 6, p.get()), MP_SUCCESS);
        // A null source, destination or record each gives MP_ZEROPOINTER.
        EXPECT_EQ(k.driver(1, 1, nullptr, px, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(1, 1, px, nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(1, 1, px, px, 6, 6, nullptr), MP_ZEROPOINTER);
        // The pixel keeps 7, 8, 9, so none of the five calls above wrote to it.
        EXPECT_EQ(px[0], 7);
        EXPECT_EQ(px[1], 8);
        EXPECT_EQ(px[2], 9);

        // Nothing allocated; progress on the passes of the operator's period (9 passes at one thread).
        const int tall = 64 * 9 + 5;
        // Taken just before the run and compared after it: a driver run must leave the allocation
        // count unchanged.
        const std::size_t allocations = MP_TestAllocationCount();
        MP_FrameSetThreadCount(1);
        MP_DriverProgressContext = {1, 0.0f, 1.0f};
        HDRProgressTestSink sink;
        RunOutOfPlace(k.driver, *p, Uniform(3, tall, {100, 2000, 30000}), 3, tall);
        MP_FrameSetThreadCount(0);
        EXPECT_EQ(MP_TestAllocationCount(), allocations);
        // Passes 0, 8 (and 4 for a period of four) of 9; pass i ends at row trunc((i + 1) x 581 / 9).
        std::vector<float> expected;
        // With tall = 581 and nine passes, pass 0 ends at row trunc(581 / 9) = 64, pass 4 at
        // trunc(5 x 581 / 9) = 322 and pass 8 at 581, giving 1.0; a cadence of None leaves the
        // list empty.
        if (k.cadence == MP_ProgressCadence::EveryEighthPass) expected = {64.0f / float(tall), 1.0f};
        if (k.cadence == MP_ProgressCadence::EveryFourthPass) expected = {64.0f / float(tall), 322.0f / float(tall), 1.0f};
        const auto records = sink.records();
        ASSERT_EQ(records.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(records[i].message.progress, expected[i], 1e-6f) << i;
    }
}

// The expected form of one child before the combo; min, max and units are checked for sliders
// only, and def is compared as a number for sliders but as text for splines.
struct Element {
    const char* tag;
    const char* name;
    const char* unit;
    int min, max;
    const char* def;
    const char* low;   // end texts, null when absent
    const char* high;
    bool visible = true;
};

// A null type or pano is not checked, and splineRow -1 skips the spline index check.
struct Definition {
    const char* key;
    const char* name;
    const char* type;   // null: left open, not pinned
    const char* pano;   // null: left open
    std::vector<Element> elements;   // before combo and geometry
    int splineRow;
};

Element slider(const char* name, const char* unit, int min, int max, const char* def, const char* low = nullptr,
               const char* high = nullptr)
{
    return {"slider", name, unit, min, max, def, low, high};
}

std::vector<Definition> expected()
{
    // Builds six hue sector sliders from -range to range with default 0.5; in degrees only red
    // carries end texts, otherwise all six carry "dunkel" and "hell" when ends is set.
    auto sectors = [](const char* unit, int range, bool ends) {
        std::vector<Element> e;
        const char* names[] = {"Rot", "Gelb", "Grün", "Cyan", "Blau", "Violett"};
        for (int k = 0; k < 6; ++k) {
            const bool red = k == 0;
            if (std::string(unit) == "°")
                e.push_back(slider(names[k], unit, -range, range, "0.5", red ? "links drehen" : nullptr,
                                   red ? "rechts drehen" : nullptr));
            else
                e.push_back(slider(names[k], unit, -range, range, "0.5", ends ? "dunkel" : nullptr, ends ? "hell" : nullptr));
        }
        return e;
    };
    // The mask is the one spline expected with category 1; the grey curve and the Entfärbung
    // slider are expected hidden.
    Element mask{"spline", "Maskierung", nullptr, 0, 0, "1", nullptr, nullptr};
    Element grey{"spline", "Gradationskurve", nullptr, 0, 0, "1", nullptr, nullptr, false};
    Element key{"color", "Farbton", nullptr, 0, 0, nullptr, nullptr, nullptr};
    Element entfaerbung = slider("Entfärbung", "%", 0, 100, "0.50", "farbig", "farblos");
    entfaerbung.visible = false;
    return {
        {"MP_calcPixelHueShift", "Farbtöne anpassen", "color", nullptr, sectors("°", 180, false), -1},
        {"MP_calcPixelHueExpose", "Farbtöne belichten", "color", nullptr, sectors("%", 100, true), -1},
        {"MP_calcPixelpercentbwpoint", "Percentile justieren", nullptr, nullptr,
         {slider("Schatten", "%", 0, 33, "0.0", "0%", "33%"), slider("Mitteltöne", "%", 33, 67, "0.5", "33%", "67%"),
          slider("Lichter", "%", 67, 100, "1.0", "67%", "100%")},
         -1},
        {"MP_calcPixelWhitebalance", "manueller Weißabgleich", nullptr, nullptr,
         {{"color", "Farbe", nullptr, 0, 0, nullptr, nullptr, nullptr}}, -1},
        {"MP_calcPixelBleachBypass", "Bleach Bypass", nullptr, nullptr,
         {slider("Stärke", "%", 0, 100, "0.25", "aus", "hoch"), entfaerbung, mask}, 2},
        {"MP_calcPixelSinCity", "Sin City", nullptr, nullptr, {grey, key}, -1},
        {"MP_calcPixelInvSinCity", "Sin City Invers", nullptr, nullptr, {grey, key}, -1},
        {"MP_calcPixelColorBalance", "Farbbalance", "color", "1",
         {slider("Cyan-Rot", "%", -100, 100, "0.5", "Cyan", "Rot"),
          slider("Magenta-Grün", "%", -100, 100, "0.5", "Magenta", "Grün"),
          slider("Gelb-Blau", "%", -100, 100, "0.5", "Gelb", "Blau")},
         -1},
        {"MP_calcPixelColorExchange", "Farbkanäle mischen", "color", "1",
         {slider("Rot-Grün", "%", 0, 100, "0.0", "Rot", "Grün"), slider("Rot-Blau", "%", 0, 100, "0.0", "Rot", "Blau"),
          slider("Grün-Blau", "%", 0, 100, "0.0", "Grün", "Blau")},
         -1},
    };
}

// Each key must appear exactly once in the list, end in combo then geometry, and report that
// geometry index and, where pinned, its spline row.
TEST(ColourPointList, Definitions)
{
    EnsureCurvesEngine();
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    for (const Definition& d : expected()) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute("name").toStdString(), d.name);
        if (d.type) {
            EXPECT_EQ(op.attribute("type").toStdString(), d.type);
        }
        if (d.pano) {
            EXPECT_EQ(op.attribute("pano").toStdString(), d.pano);
        }
        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        // The two extra children are the combo and the geometry, which every definition is
        // expected to end with.
        ASSERT_EQ(children.size(), d.elements.size() + 2);
        EXPECT_EQ(children[children.size() - 2].tagName(), "combo");
        EXPECT_EQ(children.back().tagName(), "geometry");
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), int(children.size()) - 1);
        if (d.splineRow >= 0) {
            EXPECT_EQ(MP_getKernelSplineIdx(d.key), d.splineRow);
        }
        for (std::size_t i = 0; i < d.elements.size(); ++i) {
            const Element& x = d.elements[i];
            const QDomElement& e = children[i];
            SCOPED_TRACE(x.name);
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(e.attribute("name").toStdString(), x.name);
            EXPECT_EQ(e.attribute("visible"), x.visible ? "1" : "0");
            const std::string tag = x.tag;
            if (tag == "slider") {
                EXPECT_EQ(e.attribute("unit").toStdString(), x.unit);
                EXPECT_EQ(e.attribute("min").toInt(), x.min);
                EXPECT_EQ(e.attribute("max").toInt(), x.max);
                // Compared as numbers, so "0.50" and "0.5" match.
                EXPECT_EQ(e.attribute("default").toDouble(), QString::fromUtf8(x.def).toDouble());
                EXPECT_EQ(e.hasAttribute("low"), x.low != nullptr);
                EXPECT_EQ(e.hasAttribute("high"), x.high != nullptr);
                if (x.low) {
                    EXPECT_EQ(e.attribute("low").toStdString(), x.low);
                }
                if (x.high) {
                    EXPECT_EQ(e.attribute("high").toStdString(), x.high);
                }
            } else if (tag == "spline") {
                EXPECT_EQ(e.attribute("default").toStdString(), x.def);
                // Category 1 is expected only for "Maskierung"; the other splines must be category
                // 0, the linear preset in listDefaults.
                EXPECT_EQ(e.attribute("category"), std::string(x.name) == "Maskierung" ? "1" : "0");
            }
        }
        // The white balance colour defaults to neutral 1, 1, 1.
        if (std::string(d.key) == "MP_calcPixelWhitebalance") {
            EXPECT_EQ(children[0].attribute("r").toDouble(), 1.0);
            EXPECT_EQ(children[0].attribute("g").toDouble(), 1.0);
            EXPECT_EQ(children[0].attribute("b").toDouble(), 1.0);
        }
        if (std::string(d.key).find("SinCity") != std::string::npos) {
            // Both looks default to the key colour (0.43, 0.2, 0.2) the colour-look tests work
            // with.
            EXPECT_EQ(children[1].attribute("r").toDouble(), 0.43);
            EXPECT_EQ(children[1].attribute("g").toDouble(), 0.2);
            EXPECT_EQ(children[1].attribute("b").toDouble(), 0.2);
        }
    }
    // Reached by key only, never offered in the list.
    int occurrences = -1;
    // The colour space conversion has a driver key but no entry in the list.
    oplist::definitionOf(doc, "MP_calcPixelColorSpaceConversion", &occurrences);
    EXPECT_EQ(occurrences, 0);
}

}   // namespace
