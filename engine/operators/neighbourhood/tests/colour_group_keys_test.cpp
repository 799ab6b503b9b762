// The five keys of the chroma-contour and colour-denoise groups as the program reaches them: their operator
// list entries, the dispatcher and the kernel runner in CPU mode with the entries' defaults.

#include "chroma_contour.h"
#include "colour_denoise.h"

#include "colour_group_fixtures.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using opkit::Image;

// One expected child of an operator list entry: its tag and the attributes the test compares;
// attributes the child has beyond these are not checked.
struct Element {
    const char* tag;
    std::vector<std::pair<const char*, const char*>> attributes;
};

// Expected operator entry: key, name and type are compared with the entry's attributes, and
// elements must match its child elements one for one, in document order.
struct Definition {
    const char* key;
    const char* name;
    const char* type;
    std::vector<Element> elements;
};

// The three children every entry ends with. The runner test below relies on the spline sitting in
// row 2 and the geometry in row 4 of the record.
const Element kMask{"spline", {{"visible", "1"}, {"name", "Maskierung"}, {"category", "1"}, {"default", "1"}}};
const Element kCombo{"combo", {{"visible", "1"}}};
const Element kGeometry{"geometry", {{"visible", "1"}}};

// Radius slider with range 1 to 500 px; visibility and default vary per key, because the banding
// entry hides its radius.
Element radius(const char* visible, const char* def)
{
    return {"slider", {{"visible", visible}, {"name", "Radius"}, {"isradius", "1"}, {"unit", "px"}, {"min", "1"},
                       {"max", "500"}, {"default", def}}};
}

// Builder for the visible sliders that are not radii.
Element slider(const char* name, const char* unit, const char* min, const char* max, const char* def)
{
    return {"slider", {{"visible", "1"}, {"name", name}, {"isradius", "0"}, {"unit", unit}, {"min", min},
                       {"max", max}, {"default", def}}};
}

// Order matters: the runner test pairs the k-th definition with the k-th driver in its own array,
// so reordering one requires reordering the other. BalanceChroma has no radius, so its two sliders
// fill rows 0 and 1.
const Definition kDefinitions[] = {
    {"MP_calcPixelBalanceChroma", "Chrominanz ausgleichen", "color",
     {slider("Stärke", "%", "0", "100", "0.50"),
      {"slider", {{"visible", "1"}, {"name", "Iterationen"}, {"isradius", "0"}, {"unit", ""}, {"min", "1"},
                  {"max", "20"}, {"default", "0.49"}}},
      kMask, kCombo, kGeometry}},
    {"MP_calcPixelLocalContour", "Local Contour", "exposure",
     {radius("1", "0.2"), slider("Stärke", "%", "-100", "100", "0.75"), kMask, kCombo, kGeometry}},
    {"MP_calcPixelColorContrast", "Color Contrast", "color",
     {radius("1", "0.5"), slider("Stärke", "%", "-100", "300", "0.50"), kMask, kCombo, kGeometry}},
    {"MP_calcPixelColorClouds", "Entrauschen Farbwolken", "enhance",
     {radius("1", "0.5"), slider("Stärke", "‰", "0", "1000", "0.5"), kMask, kCombo, kGeometry}},
    // The radius is hidden: the largest neighbourhood the frame allows.
    {"MP_calcPixelDeNoiseBanding", "Entrauschen (Banding)", "enhance",
     {radius("0", "1.0"), slider("Intensität", "%", "0", "100", "0.5"), kMask, kCombo, kGeometry}},
};

TEST(ColourGroupKeys, OperatorListEntries)
{
    const QDomDocument doc = oplist::operatorList();
    for (const Definition& d : kDefinitions) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        // occurrences counts the entries carrying this key; exactly one is demanded, so a
        // duplicated key fails here.
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")), QString::fromUtf8(d.name));
        EXPECT_EQ(op.attribute(QStringLiteral("type")), QString::fromUtf8(d.type));
        EXPECT_EQ(op.attribute(QStringLiteral("pano")), QStringLiteral("1"));
        EXPECT_EQ(op.attribute(QStringLiteral("visible")), QStringLiteral("1"));
        std::vector<QDomElement> children;
        // Children are collected first so their count is asserted before indexed access; the
        // ASSERT stops the case before d.elements[i] could run past its end.
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        ASSERT_EQ(children.size(), d.elements.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(children[i].tagName().toStdString(), d.elements[i].tag);
            for (const auto& [attribute, value] : d.elements[i].attributes)
                EXPECT_EQ(children[i].attribute(QLatin1String(attribute)), QString::fromUtf8(value)) << attribute;
        }
        // The curve row 2 and geometry row 4 reported by the kernel traits must agree with the
        // rows the fixtures write.
        EXPECT_EQ(MP_getKernelSplineIdx(d.key), 2);
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), 4);
    }
}

// The record the dock makes from an entry: slider defaults, a flat curve at 1, layer method 0 at 100 %.
std::unique_ptr<MP_Params> defaultRecord(const QDomElement& op)
{
    // Each slider default goes into column 0 of the next row, starting at 0 in document order; for
    // LocalContour that is row 0 = 0.2 and row 1 = 0.75.
    auto p = opkit::Record(colourgroup::kComboRow);
    int row = 0;
    for (QDomElement e = op.firstChildElement(QStringLiteral("slider")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("slider")))
        p->p[row++][0] = e.attribute(QStringLiteral("default")).toFloat();
    opkit::SetFlatCurve(*p, 2, 1.0f);
    return p;
}

// Forces CPU mode for each test and restores the mode saved in SetUp afterwards, so later tests
// see the mode they started with.
class ColourGroupRuns : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_mode = MP_UI_GetCalcMode();
        MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    }
    void TearDown() override { MP_TestRestoreCalcMode(m_mode); }
    opkit::SettingsGuard m_guard;
    int m_mode = 0;
};

TEST_F(ColourGroupRuns, EveryKeyRunsItsDriverThroughTheDispatcherAndTheRunner)
{
    const QDomDocument doc = oplist::operatorList();
    const int w = 67, h = 45;
    const Image src = colourgroup::RampWithNoise(w, h, 5u, 2000);
    const MP_DriverFn drivers[] = {MP_MT_calcPixelBalanceChroma, MP_MT_calcPixelLocalContour,
                                   MP_MT_calcPixelColorContrast, MP_MT_calcPixelColorClouds,
                                   MP_MT_calcPixelDeNoiseBanding};
    // k indexes both kDefinitions and drivers, so the two lists must stay in the same order.
    for (std::size_t k = 0; k < std::size(kDefinitions); ++k) {
        const char* key = kDefinitions[k].key;
        SCOPED_TRACE(key);
        ASSERT_EQ(MP_GetDriver(key), drivers[k]);
        auto p = defaultRecord(oplist::definitionOf(doc, key));
        // The runner completes the record itself; the direct call gets the same completion.
        auto direct = std::make_unique<MP_Params>(*p);
        MP_completeKernelParams(key, w, h, direct.get(), nullptr);
        MP_calcKernelBorderWidths(key, direct.get(), nullptr);
        const Image want = opkit::RunOutOfPlace(drivers[k], *direct, src, w, h);
        // Guards against a trivial comparison: with the defaults every key must actually change
        // the image.
        EXPECT_NE(want, src);

        // The 0x5A5A fill exposes any pixel the dispatcher leaves unwritten.
        Image in = src, out(src.size(), 0x5A5A);
        auto viaDispatch = std::make_unique<MP_Params>(*direct);
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), out.data(), 6, 6, viaDispatch.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(out, want);

        OpenCLManager* cl = OpenCLManager::getInstance();
        // The runner gets an uncompleted copy of the default record and completes it itself; it is
        // run once with separate buffers, then in place.
        auto outOfPlace = std::make_unique<MP_Params>(*p);
        Image runIn = src, runOut(src.size(), 0x5A5A);
        ASSERT_EQ(cl->runKernel(key, w, h, runIn.data(), runOut.data(), 6, 6, outOfPlace.get(), -1, 0.0f, 1.0f,
                                true, true),
                  MP_SUCCESS);
        EXPECT_EQ(runOut, want);
        // The out-of-place run must leave its input buffer unchanged.
        EXPECT_EQ(runIn, src);
        auto inPlace = std::make_unique<MP_Params>(*p);
        Image img = src;
        ASSERT_EQ(cl->runKernel(key, w, h, img.data(), img.data(), 6, 6, inPlace.get(), -1, 0.0f, 1.0f, true, true),
                  MP_SUCCESS);
        EXPECT_EQ(img, want);
    }
}

// At their neutral strength and without a layer method the runner skips LocalContour and ColorContrast.
TEST_F(ColourGroupRuns, NeutralStrengthIsSkippedByTheRunner)
{
    const QDomDocument doc = oplist::operatorList();
    const int w = 16, h = 12;
    const Image src = opkit::Noise(w, h, 3u);
    struct Case { const char* key; float neutral; };
    // The neutral strength differs per key: 0.5 for LocalContour, 0.25 for ColorContrast.
    for (const Case c : {Case{"MP_calcPixelLocalContour", 0.5f}, Case{"MP_calcPixelColorContrast", 0.25f}}) {
        SCOPED_TRACE(c.key);
        auto p = defaultRecord(oplist::definitionOf(doc, c.key));
        p->p[1][0] = c.neutral;
        Image img = src;
        ASSERT_EQ(OpenCLManager::getInstance()->runKernel(c.key, w, h, img.data(), img.data(), 6, 6, p.get(), -1,
                                                          0.0f, 1.0f, true, true),
                  MP_SUCCESS);
        // Exact equality: a skipped operator must not even pass pixels through a storage round
        // trip.
        EXPECT_EQ(img, src);
    }
}

}   // namespace
