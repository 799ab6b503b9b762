// The curves family's keys: each reaches its driver through the dispatcher, each definition of the operator
// list is as the dock will read it, and each listed operator runs the record the dock builds from it.

#include "curves.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_state.h"

#include "operator_list_test_support.h"

#include <QDomDocument>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Pairs a dispatch key with the driver MP_GetDriver must return for it and the combo row index
// handed to CurvesRecord; movedRecord fills every row below that index.
struct KeyDriver {
    const char* key;
    MP_DriverFn driver;
    int comboRow;
};

// Eleven keys, including the two that Definitions later requires to be absent from the operator
// list: they must still resolve through the dispatcher.
const KeyDriver kKeys[] = {
    {"MP_calcPixelGradationLagrange", MP_MT_calcPixelGradationLagrange, 1},
    {"MP_calcPixelLogGradationLagrange", MP_MT_calcPixelLogGradationLagrange, 1},
    {"MP_calcPixelAdjustLuminance", MP_MT_calcPixelAdjustLuminance, 8},
    {"MP_calcPixelColorGradation", MP_MT_calcPixelColorGradation, 3},
    {"MP_calcPixelLogColorGradation", MP_MT_calcPixelLogColorGradation, 3},
    {"MP_calcPixelNegative", MP_MT_calcPixelNegative, 0},
    {"MP_calcPixelSepia", MP_MT_calcPixelSepia, 2},
    {"MP_calcPixelGammaColor", MP_MT_calcPixelGammaColor, 3},
    {"MP_calcPixelSigmoidColor", MP_MT_calcPixelSigmoidColor, 6},
    {"MP_calcPixelColorPalette", MP_MT_calcPixelColorPalette, 8},
    {"MP_calcPixelColorSpectrum", MP_MT_calcPixelColorSpectrum, 8},
};

// A record with some change in every operator: curves bent, sliders off their neutral value.
std::unique_ptr<MP_Params> movedRecord(const KeyDriver& k)
{
    // The record is built with the combo at comboRow, so rows 0 to comboRow - 1 are the operator's
    // own inputs and are the only ones moved here.
    auto p = CurvesRecord(k.comboRow);
    // For Negative the combo row is 0, so this loop does nothing and the record stays neutral;
    // AdjustLuminance with row index 8 gets slider values 0.30, 0.35 up to 0.65.
    for (int row = 0; row < k.comboRow; ++row) {
        SetCurve(*p, row, {0.05f, 0.3f, 0.5f, 0.65f, 0.85f, 0.95f});
        p->p[row][0] = 0.3f + 0.05f * float(row);   // also the slider value of the slider operators
        // Fields 2 to 4 are where a colour row keeps its r, g, b (the same fields
        // DefaultRecordsRun fills from a colour element), so Sepia's tint becomes (0.4, 0.7, 0.2).
        p->p[row][2] = 0.4f;
        p->p[row][3] = 0.7f;
        p->p[row][4] = 0.2f;
    }
    return p;
}

TEST(CurvesRegistration, EveryKeyReachesItsDriver)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    const int w = 9, h = 6;
    const Image src = Noise(w, h, 77);
    for (const KeyDriver& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        const auto p = movedRecord(k);
        // The dispatcher gets its own copy, so the direct run below starts from the record exactly
        // as movedRecord built it.
        auto byKey = std::make_unique<MP_Params>(*p);
        Image in = src, out(src.size(), 0);
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), out.data(), 6, 6, byKey.get(), 0, 0.0f, 1.0f), MP_SUCCESS);
        const Image direct = RunOutOfPlace(k.driver, *p, src, w, h);
        // The dispatcher's CPU path must match the driver bit for bit on the same record and
        // input.
        EXPECT_EQ(out, direct);
        // Guards the equality above: a moved record that left the image unchanged would let a
        // dispatcher that does nothing pass.
        EXPECT_NE(direct, src);
    }
}

using oplist::operatorList;

using oplist::definitionOf;

// Record order: sliders, positions, lines, splines, colours, combos, geometries, each in document order.
std::vector<QDomElement> rowsOf(const QDomElement& op)
{
    // Kinds form the outer loop, so all sliders precede all positions whatever the document's
    // interleaving; Sepia's spline, colour, combo and geometry become rows 0 to 3.
    std::vector<QDomElement> rows;
    for (const char* kind : {"slider", "position", "line", "spline", "color", "combo", "geometry"})
        for (QDomElement e = op.firstChildElement(QLatin1String(kind)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(kind)))
            rows.push_back(e);
    return rows;
}

// Which fields are compared depends on the tag: def is compared as a number for sliders and as
// text for splines; category and color matter only for splines.
struct Element {
    const char* tag;
    const char* name;
    const char* def;        // slider default; spline default preset
    const char* category;   // spline
    const char* color;      // spline drawing colour, null when absent
    const char* low;        // slider end texts, null when absent
    const char* high;
};

// splineRow is compared with MP_getKernelSplineIdx; elements describe the children in document
// order, and the trailing combo and geometry are checked separately.
struct Definition {
    const char* key;
    const char* name;
    const char* type;
    int splineRow;   // -1: no curve
    std::vector<Element> elements;   // before combo and geometry
};

// A slider without end texts; only the Gamma red slider is written out in full to carry its low
// and high texts.
Element percent(const char* name, const char* def) { return {"slider", name, def, nullptr, nullptr, nullptr, nullptr}; }
// Every expected spline uses default preset "1"; its category selects how DefaultRecordsRun fills
// it (linear preset for "0", flat mask for "1").
Element curve(const char* name, const char* category, const char* color)
{
    return {"spline", name, "1", category, color, nullptr, nullptr};
}

// Nine definitions: the two key-only operators are left out here and checked for absence at the
// end of Definitions.
std::vector<Definition> expected()
{
    return {
        {"MP_calcPixelGradationLagrange", "Gradationskurve", "exposure", 0, {curve("Gradationskurve", "0", nullptr)}},
        {"MP_calcPixelLogGradationLagrange", "Gradationskurve (logarithm.)", "exposure", 0,
         {curve("Gradationskurve", "0", "4")}},
        {"MP_calcPixelAdjustLuminance", "Tonwerte justieren", "exposure", -1,
         {percent("tiefe Schatten", "0.112"), percent("Schatten", "0.223"), percent("helle Schatten", "0.334"),
          percent("dunkle Mitteltöne", "0.445"), percent("helle Mitteltöne", "0.556"),
          percent("dunkle Lichter", "0.667"), percent("Lichter", "0.778"), percent("helle Lichter", "0.889")}},
        {"MP_calcPixelColorGradation", "Farbkanal Gradation", "color", 0,
         {curve("Rot", "0", "1"), curve("Grün", "0", "2"), curve("Blau", "0", "3")}},
        {"MP_calcPixelLogColorGradation", "Farbkanal Gradation (logarithm.)", "color", 0,
         {curve("Rot", "0", "5"), curve("Grün", "0", "6"), curve("Blau", "0", "7")}},
        {"MP_calcPixelNegative", "Negativ", "color", -1, {}},
        {"MP_calcPixelSepia", "Sepia Tönung", "color", 0,
         {curve("Maskierung", "1", nullptr), {"color", "Farbton", nullptr, nullptr, nullptr, nullptr, nullptr}}},
        {"MP_calcPixelGammaColor", "Farbkanal Gamma", "color", -1,
         {{"slider", "Gamma Rotanteil", "0.5", nullptr, nullptr, "geringer", "stärker"},
          percent("Gamma Grünanteil", "0.5"), percent("Gamma Blauanteil", "0.5")}},
        {"MP_calcPixelColorPalette", "Farbpalette", "color", -1,
         {percent("Rot", "0.5"), percent("Orange", "0.5"), percent("Gelb", "0.5"), percent("Grün", "0.5"),
          percent("Himmelblau", "0.5"), percent("Königsblau", "0.5"), percent("Lila", "0.5"),
          percent("Magenta", "0.5")}},
    };
}

TEST(CurvesOperatorList, Definitions)
{
    EnsureCurvesEngine();
    const QDomDocument doc = operatorList();
    ASSERT_FALSE(doc.isNull());
    for (const Definition& d : expected()) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = definitionOf(doc, d.key, &occurrences);
        // Exactly one definition per key: a duplicate would leave it unclear which one the dock
        // reads.
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), d.type);
        for (const char* one : {"visible", "pano"}) EXPECT_EQ(op.attribute(QLatin1String(one)), QStringLiteral("1")) << one;
        for (const char* zero : {"version", "precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
            EXPECT_EQ(op.attribute(QLatin1String(zero)), QStringLiteral("0")) << zero;

        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        // The listed elements plus one combo and one geometry; any extra or missing child fails
        // here before the index checks below.
        ASSERT_EQ(children.size(), d.elements.size() + 2);
        EXPECT_EQ(children[children.size() - 2].tagName(), QStringLiteral("combo"));
        EXPECT_EQ(children.back().tagName(), QStringLiteral("geometry"));
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            const QDomElement& e = children[i];
            EXPECT_EQ(e.attribute(QStringLiteral("visible")), QStringLiteral("1"));
            EXPECT_EQ(e.attribute(QStringLiteral("version")), QStringLiteral("0"));
            // Combo and geometry children are checked only for visibility and version; their
            // contents are not compared.
            if (i >= d.elements.size())
                continue;
            const Element& x = d.elements[i];
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            const std::string tag = x.tag;
            if (tag == "slider") {
                EXPECT_EQ(e.attribute(QStringLiteral("unit")), QStringLiteral("%"));
                EXPECT_EQ(e.attribute(QStringLiteral("min")), QStringLiteral("-100"));
                EXPECT_EQ(e.attribute(QStringLiteral("max")), QStringLiteral("100"));
                // Compared as numbers, so a default written as "0.50" still matches "0.5".
                EXPECT_EQ(e.attribute(QStringLiteral("default")).toDouble(), QString::fromLatin1(x.def).toDouble());
                EXPECT_EQ(e.hasAttribute(QStringLiteral("low")), x.low != nullptr);
                EXPECT_EQ(e.hasAttribute(QStringLiteral("high")), x.high != nullptr);
                if (x.low) {
                    EXPECT_EQ(e.attribute(QStringLiteral("low")).toStdString(), x.low);
                    EXPECT_EQ(e.attribute(QStringLiteral("high")).toStdString(), x.high);
                }
            } else if (tag == "spline") {
                EXPECT_EQ(e.attribute(QStringLiteral("category")).toStdString(), x.category);
                EXPECT_EQ(e.attribute(QStringLiteral("default")).toStdString(), x.def);
                EXPECT_EQ(e.hasAttribute(QStringLiteral("color")), x.color != nullptr);
                if (x.color) {
                    EXPECT_EQ(e.attribute(QStringLiteral("color")).toStdString(), x.color);
                }
            } else if (tag == "color") {
                EXPECT_EQ(e.attribute(QStringLiteral("r")).toDouble(), 0.9);
                EXPECT_EQ(e.attribute(QStringLiteral("g")).toDouble(), 0.8);
                EXPECT_EQ(e.attribute(QStringLiteral("b")).toDouble(), 0.6);
            }
        }

        // The rows the engine reads: geometry last, the curve where the traits say.
        const std::vector<QDomElement> rows = rowsOf(op);
        // The geometry is the last row, so its index is the row count minus one: Negative has only
        // combo and geometry, giving index 1.
        EXPECT_EQ(int(rows.size()) - 1, MP_getKernelGeometryIdx(d.key));
        EXPECT_EQ(rows[rows.size() - 2].tagName(), QStringLiteral("combo"));
        if (d.splineRow >= 0) {
            EXPECT_EQ(MP_getKernelSplineIdx(d.key), d.splineRow);
            // The spline row is counted in rowsOf order, not document order, matching how the
            // engine numbers record rows.
            EXPECT_EQ(rows[std::size_t(d.splineRow)].tagName(), QStringLiteral("spline"));
        }
    }
    // Reached by key only, never offered in the list.
    for (const char* key : {"MP_calcPixelSigmoidColor", "MP_calcPixelColorSpectrum"}) {
        // Starts at -1 so the check fails if definitionOf never writes the count.
        int occurrences = -1;
        definitionOf(doc, key, &occurrences);
        EXPECT_EQ(occurrences, 0) << key;
    }
}

// The record the dock builds from a definition (slider defaults, the linear gradation preset for category 0
// curves, the flat mask for category 1, the colour's defaults) runs through the dispatcher.
TEST(CurvesOperatorList, DefaultRecordsRun)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    const QDomDocument doc = operatorList();
    const int w = 7, h = 5;
    const Image src = Noise(w, h, 9);
    for (const Definition& d : expected()) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const std::vector<QDomElement> rows = rowsOf(definitionOf(doc, d.key, &occurrences));
        ASSERT_FALSE(rows.empty());
        // The combo sits second to last, so its index is the row count minus two: Sepia's four
        // rows give 2, AdjustLuminance's eight sliders plus combo and geometry give 8, both as in
        // kKeys.
        auto p = CurvesRecord(int(rows.size()) - 2);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const QDomElement& e = rows[k];
            const int row = int(k);
            if (e.tagName() == QStringLiteral("slider"))
                p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
            else if (e.tagName() == QStringLiteral("spline") && e.attribute(QStringLiteral("category")) == "0")
                SetLinearCurve(*p, row);
            else if (e.tagName() == QStringLiteral("spline"))
                SetFlatCurve(*p, row, 1.0f);
            else if (e.tagName() == QStringLiteral("color"))
                for (int c = 0; c < 3; ++c) p->p[row][2 + c] = e.attribute(QLatin1String(c == 0 ? "r" : c == 1 ? "g" : "b")).toFloat();
        }
        Image in = src, out(src.size(), 0);
        // Only the status is checked: every listed default record has to be accepted and run,
        // whatever its output.
        EXPECT_EQ(MP_UI_CalcKernelCPU(d.key, w, h, in.data(), out.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), MP_SUCCESS);
    }
}

}   // namespace
