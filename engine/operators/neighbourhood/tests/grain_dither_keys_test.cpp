// The grain, artefact removal and dither keys through the operator list, the dispatcher and the run entry.

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "operator_test_kit.h"
#include "record_completion.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using opkit::Image;

// One expected child of an operator's list entry, in document order; a null name leaves the name
// attribute unchecked, and low and high default to null, so only sliders that set them get their
// labels compared.
struct Element {
    const char* tag;
    const char* name;
    const char* unit;   // nullptr: no unit attribute
    const char* min;
    const char* max;
    double def;
    const char* low = nullptr;
    const char* high = nullptr;
};

// The expected list entry for one key; geometryRow is the value MP_getKernelGeometryIdx must
// return, and in every entry below it equals the index of the trailing geometry element (e.g. 4
// for the five children of the add-grain entry).
struct Definition {
    const char* key;
    const char* name;
    const char* type;
    int geometryRow;
    std::vector<Element> elements;
};

// Drives both tests; the type "artwork" is recorded for the grain keys but only "enhance" entries
// have their type compared.
const Definition kDefinitions[] = {
    {"MP_calcPixelAddGrain", "Körnung hinzufügen", "artwork", 4,
     {{"slider", "Körnung", "%", "0", "100", 0.5},
      {"slider", "Glättung", "%", "0", "100", 0.1},
      {"spline", "Maskierung", nullptr, "", "", 0},
      {"combo", nullptr, nullptr, "", "", 0},
      {"geometry", nullptr, nullptr, "", "", 0}}},
    {"MP_calcPixelFractalGrain", "Fraktales_Korn", "artwork", 5,
     {{"slider", "ISO", "%", "0", "6400", 0.125},
      {"slider", "Zufall", nullptr, "0", "1000", 0.5},
      {"slider", "Iterationen", nullptr, "0", "50", 0.5125},
      {"spline", "Maskierung", nullptr, "", "", 0},
      {"combo", nullptr, nullptr, "", "", 0},
      {"geometry", nullptr, nullptr, "", "", 0}}},
    {"MP_calcPixelAnalogGrain", "Analoges_Korn", "artwork", 7,
     {{"slider", "Typ", nullptr, "900", "917", 0.0},
      {"slider", "ISO", nullptr, "0", "6400", 0.125},
      {"slider", "Größe", "%", "1", "100", 0.251},
      {"slider", "Zufall", nullptr, "0", "1000", 0.5},
      {"spline", "Maskierung", nullptr, "", "", 0},
      {"color", "Farbton", nullptr, "", "", 0},
      {"combo", nullptr, nullptr, "", "", 0},
      {"geometry", nullptr, nullptr, "", "", 0}}},
    {"MP_calcPixelRemoveArtifacts", "Artefakte reduzieren", "enhance", 4,
     {{"slider", "Korrektur", "%", "1", "100", 0.3, "gering", "stark"},
      {"slider", "Streuung", nullptr, "1", "9", 0.3, "gering", "hoch"},
      {"slider", "Dither", "%", "1", "100", 0.0, "gering", "stark"},
      {"combo", nullptr, nullptr, "", "", 0},
      {"geometry", nullptr, nullptr, "", "", 0}}},
    {"MP_calcPixelDitherFS", "Dither (Floyd Steinberg)", "enhance", 2,
     {{"slider", "Intensität", "%", "0", "100", 0.5, "gering", "stark"},
      {"combo", nullptr, nullptr, "", "", 0},
      {"geometry", nullptr, nullptr, "", "", 0}}},
};

TEST(GrainDitherKeys, OperatorListEntries)
{
    const QDomDocument doc = oplist::operatorList();
    for (const Definition& d : kDefinitions) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        // The count is checked first, so a key defined twice or not at all fails before any
        // attribute is read.
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        // Only the artefact removal and dither entries have a type that is compared; a grain entry
        // with any type passes.
        if (std::string(d.type) == "enhance") {   // the grain operators' type is not fixed
            EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), d.type);
        }
        // Only the analog grain entry is required to carry pano="1"; the other keys are not
        // checked for it.
        if (std::string(d.key) == "MP_calcPixelAnalogGrain") {
            EXPECT_EQ(op.attribute(QStringLiteral("pano")), QStringLiteral("1"));
        }
        std::size_t i = 0;
        // i counts children as they are met; the assertion below stops the loop before d.elements
        // is indexed past its end when the list has extra children, and the check after the loop
        // catches too few.
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
            ASSERT_LT(i, d.elements.size());
            const Element& x = d.elements[i];
            SCOPED_TRACE(testing::Message() << "element " << i);
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            if (x.name) {
                EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            }
            const std::string tag = x.tag;
            if (tag == "slider") {
                // A missing unit attribute reads as an empty QString, so a null unit in the table
                // requires the attribute to be absent or empty.
                EXPECT_EQ(e.attribute(QStringLiteral("unit")).toStdString(), x.unit ? x.unit : "");
                EXPECT_EQ(e.attribute(QStringLiteral("min")).toStdString(), x.min);
                EXPECT_EQ(e.attribute(QStringLiteral("max")).toStdString(), x.max);
                // Compared as numbers, so "0.5" and "0.50" in the list both pass.
                EXPECT_DOUBLE_EQ(e.attribute(QStringLiteral("default")).toDouble(), x.def);
                EXPECT_EQ(e.attribute(QStringLiteral("isradius")), QStringLiteral("0"));
                // Only the slider named "Typ" must carry hastexture="1"; every other slider must
                // lack the attribute entirely.
                const bool texture = std::string(x.name) == "Typ";
                EXPECT_EQ(e.attribute(QStringLiteral("hastexture")), texture ? QStringLiteral("1") : QString());
                // low and high are compared together, keyed on low alone, as the table sets both
                // or neither.
                if (x.low) {
                    EXPECT_EQ(e.attribute(QStringLiteral("low")).toStdString(), x.low);
                    EXPECT_EQ(e.attribute(QStringLiteral("high")).toStdString(), x.high);
                }
            }
            if (tag == "spline") {
                EXPECT_EQ(e.attribute(QStringLiteral("category")), QStringLiteral("1"));
                EXPECT_EQ(e.attribute(QStringLiteral("default")), QStringLiteral("1"));
            }
            if (tag == "color") {
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("r")).toFloat(), 1.0f);
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("g")).toFloat(), 1.0f);
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("b")).toFloat(), 1.0f);
            }
        }
        EXPECT_EQ(i, d.elements.size());
        // The geometry row is looked up by key, independently of the list, so this ties the list's
        // element order to the dispatcher's table.
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), d.geometryRow);
    }
}

// The record the dock fills from the list's defaults: slider positions, colours, flat curves, combo (0, 100).
std::unique_ptr<MP_Params> listDefaults(const QDomElement& op)
{
    auto p = opkit::Record(0);
    p->p[0][1] = 0.0f;
    // row follows child position, so each control's values land in the row of its place in the
    // list: for add grain the sliders fill rows 0 and 1, the curve row 2 and the combo row 3.
    int row = 0;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("slider"))
            p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("spline"))
            opkit::SetFlatCurve(*p, row, 1.0f);
        if (tag == QLatin1String("color")) {
            // The colour element's r, g and b go to columns 2 to 4 of its row; the analog grain's
            // tint is read from these columns.
            p->p[row][2] = e.attribute(QStringLiteral("r")).toFloat();
            p->p[row][3] = e.attribute(QStringLiteral("g")).toFloat();
            p->p[row][4] = e.attribute(QStringLiteral("b")).toFloat();
        }
        // Column 1 of the combo row is set to 100; in the grain tests a value below 100 there
        // sends the run through the blending worker.
        if (tag == QLatin1String("combo"))
            p->p[row][1] = 100.0f;
    }
    return p;
}

TEST(GrainDitherKeys, DispatcherAndRunEntryWithTheListDefaults)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    // Saved here and restored at the end, as the test switches to CPU mode for both the dispatcher
    // and the run entry.
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    // A synthetic grain texture for the analog grain's default slot.
    MP_AllocTexture(900, 32, 32, 6, 0);
    auto* texture = static_cast<unsigned short*>(MP_GetTextureData(900));
    ASSERT_NE(texture, nullptr);
    // All three channels of all 32 x 32 pixels are written, so no sample is left as allocated.
    for (int i = 0; i < 32 * 32 * 3; ++i) texture[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    // Odd sizes, so no row or column count divides evenly into the thread work.
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 6565);
    const QDomDocument doc = oplist::operatorList();
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const Definition& d : kDefinitions) {
        SCOPED_TRACE(d.key);
        ASSERT_NE(MP_GetDriver(d.key), nullptr);
        const QDomElement op = oplist::definitionOf(doc, d.key);
        // Every key through the dispatcher, in place (two of them take their image from dst).
        auto p = listDefaults(op);
        MP_completeKernelParams(d.key, w, h, p.get(), nullptr);
        Image viaDispatch = src;
        // Source and destination are the same buffer; the arguments after p are the same in both
        // runKernel calls below.
        ASSERT_EQ(MP_UI_CalcKernelCPU(d.key, w, h, viaDispatch.data(), viaDispatch.data(), 6, 6, p.get(), -1, 0.0f,
                                      1.0f),
                  MP_SUCCESS);
        Image direct = src;
        auto q = listDefaults(op);
        MP_completeKernelParams(d.key, w, h, q.get(), nullptr);
        // The driver called directly must agree bit for bit with the dispatcher's CPU path.
        ASSERT_EQ(MP_GetDriver(d.key)(w, h, direct.data(), direct.data(), 6, 6, q.get()), MP_SUCCESS);
        EXPECT_EQ(viaDispatch, direct);

        // The run entry in CPU mode, 1 thread against 8.
        auto r1 = listDefaults(op);
        Image one = src;
        // The thread count is set before each run and reset to 0 afterwards, so later tests are
        // not left with 8 threads.
        MP_FrameSetThreadCount(1);
        ASSERT_EQ(cl->runKernel(d.key, w, h, one.data(), one.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true, true), 0);
        auto r8 = listDefaults(op);
        Image eight = src;
        MP_FrameSetThreadCount(8);
        ASSERT_EQ(cl->runKernel(d.key, w, h, eight.data(), eight.data(), 6, 6, r8.get(), -1, 0.0f, 1.0f, true, true),
                  0);
        MP_FrameSetThreadCount(0);
        EXPECT_EQ(one, eight);
        // Every key must change the noise image at its list defaults; an operator that silently
        // did nothing would still pass the equalities above.
        EXPECT_NE(one, src);
    }
    MP_FreeTexture(900);
    MP_UI_SetCalcMode(mode);
}

}   // namespace
