// What the seven lens keys share: the dispatcher and the run entry reach them, their operator-list entries are
// what the drivers read, the blending worker applies the frame's output rule, and bad input (empty or null
// images, a set abort flag, centres and lines far off the image, non-finite values) gives a defined result.

#include "chromatic_zoom.h"
#include "focus.h"
#include "tilt.h"
#include "vignette_centre.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "progress.h"
#include "record_completion.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

struct LensKey {
    const char* key;
    MP_DriverFn driver;
    int comboRow;
    int geometryRow;
    int progressReports;   // one thread, 450 rows (7 passes): every pass 7, every fourth 2, every eighth 1
};

const LensKey kLensKeys[] = {
    {"MP_calcPixelVignette", MP_MT_calcPixelVignette, 5, 6, 2},
    {"MP_calcPixelCenterLight", MP_MT_calcPixelCenterLight, 4, 5, 2},
    {"MP_calcPixelFocus", MP_MT_calcPixelFocus, 3, 4, 7},
    {"MP_calcPixelTiltShift", MP_MT_calcPixelTiltShift, 4, 5, 7},
    {"MP_calcPixelTiltColor", MP_MT_calcPixelTiltColor, 4, 5, 1},
    {"MP_calcPixelTiltGamma", MP_MT_calcPixelTiltGamma, 3, 4, 1},
    {"MP_calcPixelChromaticZoom", MP_MT_calcPixelChromaticZoom, 5, 6, 1},
};

// The record the dock builds from the list entry (slider defaults, position and line defaults, colour), the
// combo at method 0 and 100 %, completed for a width x height run as the dispatcher does.
const QDomDocument& listDocument()
{
    static const QDomDocument doc = oplist::operatorList();   // parsed once: the list is large
    return doc;
}

std::unique_ptr<MP_Params> listRecord(const char* key, int width, int height)
{
    const QDomElement op = oplist::definitionOf(listDocument(), key);
    auto p = opkit::Record(0);
    p->p[0][1] = 0.0f;
    int row = 0;
    auto value = [](const QDomElement& e, const char* name) { return e.attribute(QLatin1String(name)).toFloat(); };
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("slider"))
            p->p[row][0] = value(e, "default");
        else if (tag == QLatin1String("position")) {
            p->p[row][0] = value(e, "x");
            p->p[row][1] = value(e, "y");
        } else if (tag == QLatin1String("line")) {
            p->p[row][0] = value(e, "x1");
            p->p[row][1] = value(e, "y1");
            p->p[row][2] = value(e, "x2");
            p->p[row][3] = value(e, "y2");
        } else if (tag == QLatin1String("color")) {
            p->p[row][2] = value(e, "r");
            p->p[row][3] = value(e, "g");
            p->p[row][4] = value(e, "b");
        } else if (tag == QLatin1String("combo"))
            p->p[row][1] = 100.0f;
    }
    MP_completeKernelParams(key, width, height, p.get(), nullptr);
    return p;
}

// The list defaults, with ChromaticZoom's sliders moved off their neutral 0.5 (at the defaults it only passes the
// image through the 16-bit round trip, which would hide a run that skipped the effect).
std::unique_ptr<MP_Params> movedRecord(const LensKey& k, int width, int height)
{
    auto p = listRecord(k.key, width, height);
    if (k.driver == MP_MT_calcPixelChromaticZoom) {
        p->p[0][0] = 0.2f;
        p->p[2][0] = 1.0f;
        p->p[4][0] = 0.1f;
    }
    return p;
}

TEST(LensKeys, ReachTheirDriversByKey)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 19, h = 13;
    const Image src = Noise(w, h, 404);
    for (const LensKey& k : kLensKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        const auto p = movedRecord(k, w, h);
        auto byKey = std::make_unique<MP_Params>(*p);
        Image in = src, out(src.size(), 0);
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), out.data(), 6, 6, byKey.get(), -1, 0.0f, 1.0f), MP_SUCCESS);
        const Image direct = RunOutOfPlace(k.driver, *p, src, w, h);
        EXPECT_EQ(out, direct);
        EXPECT_NE(direct, src);
    }
}

// ---- Operator list ------------------------------------------------------------------------------------------

struct Element {
    const char* tag;
    const char* name;
    std::vector<double> values;   // slider: default; position: x, y; line: x1, y1, x2, y2; colour: r, g, b
    const char* unit = nullptr;   // sliders
    const char* min = nullptr;
    const char* max = nullptr;
    const char* low = nullptr;    // end texts, null when absent
    const char* high = nullptr;
    bool radius = false;
    bool visible = true;
};

struct Definition {
    const char* key;
    const char* name;
    const char* type;   // null: the operator's type is open
    const char* pano;   // null: open
    std::vector<Element> elements;   // before combo and geometry
};

Element slider(const char* name, const char* unit, const char* min, const char* max, double def,
               const char* low = nullptr, const char* high = nullptr)
{
    return {"slider", name, {def}, unit, min, max, low, high};
}

std::vector<Definition> expectedDefinitions()
{
    Element blurRadius = slider("Weichzeichnung", "px", "1", "500", 0.75, "schwach", "stark");
    blurRadius.radius = true;
    Element shiftRadius = slider("Radius", "px", "1", "500", 0.35, "gering", "hoch");
    shiftRadius.radius = true;
    Element zoom = slider("Zoom", "‰", "1000", "2000", 0.0, "1:1", "2-fach");
    zoom.visible = false;
    return {
        {"MP_calcPixelVignette", "Vignettierung", "exposure", nullptr,
         {slider("Intensität", "%", "-100", "100", 0.45, "dunkel", "hell"), slider("Schärfe", "%", "0", "100", 0.10),
          slider("Seitenverhältnis", "%", "0", "100", 0.5, "Kreis", "Motiv"), {"position", "Position", {0.5, 0.5}},
          {"color", "Farbton", {1.0, 1.0, 1.0}}}},
        {"MP_calcPixelCenterLight", "Zentrum belichten", "exposure", nullptr,
         {slider("Mitte", "%", "-100", "100", 0.60, "dunkel", "hell"),
          slider("Ränder", "%", "-100", "100", 0.40, "dunkel", "hell"),
          slider("Aspekt", "%", "0", "100", 0.5, "Kreis", "Motiv"), {"position", "Position", {0.5, 0.5}}}},
        {"MP_calcPixelFocus", "Fokus", "smooth", nullptr,
         {blurRadius, slider("Radius", "%", "0", "100", 0.50, "klein", "groß"), {"position", "Zentrum", {0.5, 0.5}}}},
        {"MP_calcPixelTiltShift", "Tilt Shift", nullptr, nullptr,
         {shiftRadius, slider("Breite", "%", "1", "100", 0.5, "schmal", "breit"),
          slider("Farbe", "%", "-100", "300", 0.5, "schwach", "stark"),
          {"line", "Schärfegrenze", {0.1, 0.4, 0.9, 0.6}}}},
        {"MP_calcPixelTiltColor", "Farbverlauf", nullptr, nullptr,
         {slider("Breite", "%", "1", "100", 0.5, "schmal", "breit"),
          slider("Intensität", "%", "1", "100", 0.5, "gering", "hoch"), {"line", "Position", {0.1, 0.4, 0.9, 0.6}},
          {"color", "Farbton", {0.9, 0.8, 0.45}}}},
        {"MP_calcPixelTiltGamma", "Helligkeitsverlauf", nullptr, nullptr,
         {slider("Helligkeit", "%", "-100", "100", 0.25, "dunkel", "hell"),
          slider("Weichheit", "%", "1", "100", 0.50, "hart", "weich"), {"line", "Position", {0.1, 1.0, 0.9, 1.0}}}},
        {"MP_calcPixelChromaticZoom", "Chromatische Korrektur", "color", "0",
         {slider("Beugung Grün", "‰", "-1000", "1000", 0.5, "-", "+"), slider("Beugung Blau", "‰", "-1000", "1000", 0.5),
          slider("Beugung Rot", "‰", "-1000", "1000", 0.5), zoom, {"position", "Zentrum", {0.5, 0.5}}}},
    };
}

const char* const kValueNames[4][4] = {{"default"}, {"x", "y"}, {"x1", "y1", "x2", "y2"}, {"r", "g", "b"}};

const char* const* valueNames(const std::string& tag)
{
    return tag == "slider" ? kValueNames[0] : tag == "position" ? kValueNames[1] : tag == "line" ? kValueNames[2] : kValueNames[3];
}

TEST(LensKeys, OperatorListEntries)
{
    EnsureCurvesEngine();
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    for (const Definition& d : expectedDefinitions()) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        if (d.type) {
            EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), d.type);
        }
        if (d.pano) {
            EXPECT_EQ(op.attribute(QStringLiteral("pano")).toStdString(), d.pano);
        }
        EXPECT_EQ(op.attribute(QStringLiteral("visible")), QStringLiteral("1"));

        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        ASSERT_EQ(children.size(), d.elements.size() + 2);
        EXPECT_EQ(children[children.size() - 2].tagName(), QStringLiteral("combo"));
        EXPECT_EQ(children.back().tagName(), QStringLiteral("geometry"));
        // The record's rows follow the document here (no curve rows), so the geometry row is the last child.
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), int(children.size()) - 1);
        for (std::size_t i = 0; i < d.elements.size(); ++i) {
            const Element& x = d.elements[i];
            const QDomElement& e = children[i];
            SCOPED_TRACE(x.name);
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            EXPECT_EQ(e.attribute(QStringLiteral("visible")), x.visible ? QStringLiteral("1") : QStringLiteral("0"));
            const char* const* names = valueNames(x.tag);
            for (std::size_t v = 0; v < x.values.size(); ++v)
                EXPECT_DOUBLE_EQ(e.attribute(QLatin1String(names[v])).toDouble(), x.values[v]) << names[v];
            if (std::string(x.tag) != "slider")
                continue;
            EXPECT_EQ(e.attribute(QStringLiteral("unit")).toStdString(), x.unit);
            EXPECT_EQ(e.attribute(QStringLiteral("min")).toStdString(), x.min);
            EXPECT_EQ(e.attribute(QStringLiteral("max")).toStdString(), x.max);
            EXPECT_EQ(e.attribute(QStringLiteral("isradius")), x.radius ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_EQ(e.hasAttribute(QStringLiteral("low")), x.low != nullptr);
            EXPECT_EQ(e.hasAttribute(QStringLiteral("high")), x.high != nullptr);
            if (x.low) {
                EXPECT_EQ(e.attribute(QStringLiteral("low")).toStdString(), x.low);
                EXPECT_EQ(e.attribute(QStringLiteral("high")).toStdString(), x.high);
            }
        }
    }
}

// ---- Runs ---------------------------------------------------------------------------------------------------

// In CPU mode the run entry falls back to the drivers: in place, with the list defaults, the same bytes with one
// thread as with eight.
TEST(LensKeys, RunEntryWithTheListDefaults)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 4567);
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const LensKey& k : kLensKeys) {
        SCOPED_TRACE(k.key);
        Image one = src, eight = src;
        auto r1 = listRecord(k.key, w, h);
        MP_FrameSetThreadCount(1);
        ASSERT_EQ(cl->runKernel(k.key, w, h, one.data(), one.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true, true), 0);
        auto r8 = listRecord(k.key, w, h);
        MP_FrameSetThreadCount(8);
        ASSERT_EQ(cl->runKernel(k.key, w, h, eight.data(), eight.data(), 6, 6, r8.get(), -1, 0.0f, 1.0f, true, true), 0);
        MP_FrameSetThreadCount(0);
        EXPECT_EQ(one, eight);
        EXPECT_NE(one, src);
    }
    MP_UI_SetCalcMode(mode);
}

// The blending worker: an opacity of 99 % gives 0.99 of the full effect and 0.01 of the source; a pixel whose
// geometry weight is 0 comes back through the 16-bit round trip.
TEST(LensKeys, BlendingWorkerOutputRule)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 23, h = 17;
    const Image src = Noise(w, h, 21);
    for (const LensKey& k : kLensKeys) {
        SCOPED_TRACE(k.key);
        const auto p = movedRecord(k, w, h);
        const Image full = RunChecked(k.driver, *p, src, w, h);
        auto o = std::make_unique<MP_Params>(*p);
        o->p[k.comboRow][1] = 99.0f;
        const Image blended = RunChecked(k.driver, *o, src, w, h);
        // The plain workers round on their own scales (16-bit floats, TiltGamma's 14-bit mix of truncated table
        // entries), the blending ones on 0..1: a few levels apart.
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(blended[i], 0.99 * full[i] + 0.01 * src[i], 3.0) << i;

        auto g = std::make_unique<MP_Params>(*p);
        const float geometry[8] = {1.0f, 0.1f, 0.1f, 1.0f, 0.5f, 1.0f, 0.05f, 0.05f};
        for (int i = 0; i < 8; ++i) g->p[k.geometryRow][i] = geometry[i];
        const Image masked = RunChecked(k.driver, *g, src, w, h);
        const Rgb corner = PixelAt(src, w, w - 1, h - 1);
        EXPECT_EQ(PixelAt(masked, w, w - 1, h - 1),
                  (Rgb{opkit::storeOf(corner[0]), opkit::storeOf(corner[1]), opkit::storeOf(corner[2])}));
        EXPECT_NE(masked, full);
    }
}

TEST(LensKeys, AbortFlagLeavesDst)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 12, h = 9;
    const Image src = Noise(w, h, 5);
    for (const LensKey& k : kLensKeys) {
        SCOPED_TRACE(k.key);
        const auto p = listRecord(k.key, w, h);
        MP_UI_SetAbort(1);
        int result = -100;
        const Image out = RunOutOfPlace(k.driver, *p, src, w, h, &result);
        MP_UI_SetAbort(0);
        EXPECT_EQ(result, MP_SUCCESS);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

// The point operators need no memory of their own: they allocate nothing, whichever worker runs.
TEST(LensKeys, PointOperatorsAllocateNothing)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 21, h = 14;
    const Image src = Noise(w, h, 8);
    for (const LensKey& k : kLensKeys) {
        if (k.driver == MP_MT_calcPixelFocus || k.driver == MP_MT_calcPixelTiltShift ||
            k.driver == MP_MT_calcPixelChromaticZoom)
            continue;   // these compute into the scratch block
        SCOPED_TRACE(k.key);
        for (float opacity : {100.0f, 60.0f}) {
            auto p = listRecord(k.key, w, h);
            p->p[k.comboRow][1] = opacity;
            MP_TestResetAllocationCount();
            RunOutOfPlace(k.driver, *p, src, w, h);
            EXPECT_EQ(MP_TestAllocationCount(), 0) << opacity;
        }
    }
}

TEST(LensKeys, NullAndEmptyImages)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    for (const LensKey& k : kLensKeys) {
        SCOPED_TRACE(k.key);
        auto p = listRecord(k.key, 4, 4);
        unsigned short px[3] = {4, 5, 6};
        unsigned short out[3] = {7, 8, 9};
        EXPECT_EQ(k.driver(1, 1, nullptr, out, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(1, 1, px, nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(1, 1, px, out, 6, 6, nullptr), MP_ZEROPOINTER);
        for (const auto& size : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, 5}, std::pair{2, -1}})
            EXPECT_EQ(k.driver(size.first, size.second, px, out, 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out[0], 7);
        EXPECT_EQ(out[2], 9);
        EXPECT_EQ(px[1], 5);
    }
}

// Values a damaged preset or a careless caller may hand over: centres and lines far off the image, lines of no
// length, infinities and NaN in any row. Each run finishes with the same bytes at one and seven threads, in place
// and out of place; a 1 x 1 image as well.
TEST(LensKeys, HostileParametersGiveDefinedResults)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Hostile {
        const char* what;
        float values[4];   // written into every row before the combo, slots 0..3 (and 2..4 for colours)
        bool allRows;      // false: only the position or line row
    };
    const Hostile cases[] = {
        {"far outside", {1.0e6f, -1.0e6f, 1.0e6f, -1.0e6f}, false},
        {"huge", {3.0e38f, -3.0e38f, -3.0e38f, 3.0e38f}, false},
        {"zero-length line", {0.3f, 0.3f, 0.3f, 0.3f}, false},
        {"infinite", {inf, -inf, inf, -inf}, false},
        {"NaN centre or line", {nan, nan, nan, nan}, false},
        {"NaN everywhere", {nan, nan, nan, nan}, true},
        {"infinite everywhere", {inf, -inf, inf, inf}, true},
        {"negative everywhere", {-2.0f, -2.0f, -2.0f, -2.0f}, true},
    };
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{13, 11}, Size{1, 1}}) {
        const Image src = Noise(size.w, size.h, 99);
        for (const LensKey& k : kLensKeys) {
            SCOPED_TRACE(k.key);
            const QDomElement op = oplist::definitionOf(listDocument(), k.key);
            for (const Hostile& c : cases) {
                SCOPED_TRACE(c.what);
                auto p = listRecord(k.key, size.w, size.h);
                int row = 0;
                for (QDomElement e = op.firstChildElement(); row < k.comboRow; e = e.nextSiblingElement(), ++row) {
                    const bool placed = e.tagName() == QLatin1String("position") || e.tagName() == QLatin1String("line");
                    if (!placed && !c.allRows)
                        continue;
                    for (int v = 0; v < 4; ++v) p->p[row][v] = c.values[v];
                    p->p[row][4] = c.values[0];
                }
                RunChecked(k.driver, *p, src, size.w, size.h);
            }
        }
    }
}

TEST(LensKeys, ProgressCadence)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 3, h = 450;
    for (const LensKey& k : kLensKeys) {
        SCOPED_TRACE(k.key);
        const auto p = listRecord(k.key, w, h);
        MP_FrameSetThreadCount(1);
        MP_DriverProgressContext = {4, 0.0f, 1.0f};
        HDRProgressTestSink sink;
        RunOutOfPlace(k.driver, *p, Uniform(w, h, {1000, 30000, 2000}), w, h);
        MP_FrameSetThreadCount(0);
        const auto records = sink.records();
        ASSERT_EQ(int(records.size()), k.progressReports);
        EXPECT_NEAR(records[0].message.progress, 64.0f / 450.0f, 1e-6f);
    }
}

}   // namespace
