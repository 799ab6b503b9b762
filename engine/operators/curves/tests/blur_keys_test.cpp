// The seven blur effects as the program reaches them: their operator list entries, the dispatcher and the
// run entry with the list's defaults, cancelled runs, bad calls, a missing scratch block and progress.

#include "bokeh.h"
#include "motion_blur.h"
#include "radial_blur.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "progress.h"
#include "record_completion.h"
#include "shape_textures.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One blur operator as the tests reach it: its key, its driver and whether it runs on a reduced
// image.
struct Key {
    const char* key;
    MP_DriverFn driver;
    bool bokeh;   // reduced-image operator: six private blocks come before the scratch block
};

// Seven keys; each test runs over all of them, except where a test skips the bokeh ones.
const Key kKeys[] = {
    {"MP_calcPixelBokehBlur", MP_MT_calcPixelBokehBlur, true},
    {"MP_calcPixelBokehLight", MP_MT_calcPixelBokehLight, true},
    {"MP_calcPixelDirBlur", MP_MT_calcPixelDirBlur, false},
    {"MP_calcPixelHorBlur", MP_MT_calcPixelHorBlur, false},
    {"MP_calcPixelVerBlur", MP_MT_calcPixelVerBlur, false},
    {"MP_calcPixelDirSharpen", MP_MT_calcPixelDirSharpen, false},
    {"MP_calcPixelRadialBlur", MP_MT_calcPixelRadialBlur, false},
};

// The record the dock builds from a definition: slider defaults, line end points, curves at 1, combo at 100 %.
std::unique_ptr<MP_Params> listDefaults(const QDomElement& op)
{
    // Starts from the engine's plain curves record.
    auto p = CurvesRecord(0);
    p->p[0][1] = 0.0f;
    int row = 0;
    // row grows with each child element, so the record's rows follow the element order of the
    // definition.
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("slider"))
            p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("line")) {
            p->p[row][0] = e.attribute(QStringLiteral("x1")).toFloat();
            p->p[row][1] = e.attribute(QStringLiteral("y1")).toFloat();
            p->p[row][2] = e.attribute(QStringLiteral("x2")).toFloat();
            p->p[row][3] = e.attribute(QStringLiteral("y2")).toFloat();
        }
        // A mask curve set flat at 1 masks nothing.
        if (tag == QLatin1String("spline"))
            SetFlatCurve(*p, row, 1.0f);
        // The combo row's opacity at 100 %.
        if (tag == QLatin1String("combo"))
            p->p[row][1] = 100.0f;
    }
    return p;
}

class BlurKeys : public ::testing::Test {
protected:
    // The shapes go into the registry once the engine is up: its start empties every slot.
    void SetUp() override
    {
        EnsureCurvesEngine();
        // The texture ids match the lowest "Typ" values of the two bokeh entries, 68 and 660.
        m_pBlurShape = std::make_unique<shapes::Texture>(68, shapes::Shape::Disc, 64, 64);
        m_pLightShape = std::make_unique<shapes::Texture>(660, shapes::Shape::Disc, 64, 64);
    }
    // Frees the scratch block so no test inherits the previous one's size.
    void TearDown() override { MP_ClearBuffer(); }
    CurvesSettingsGuard guard;
    std::unique_ptr<shapes::Texture> m_pBlurShape, m_pLightShape;
};

// The attributes one child element of a definition is expected to carry.
struct Element {
    const char* tag;
    const char* name;
    const char* low;    // slider end texts; null when absent
    const char* high;
    const char* unit;
    const char* min;
    const char* max;
    double def;
    const char* texture;   // "1" for the texture sliders, null when absent
    // The four line end points x1, y1, x2, y2; zero for other tags.
    float line[4];
};

Element slider(const char* name, const char* low, const char* high, const char* unit, const char* min, const char* max,
               double def, const char* texture = nullptr)
{
    return {"slider", name, low, high, unit, min, max, def, texture, {}};
}

Element line(const char* name, float x1, float y1, float x2, float y2)
{
    return {"line", name, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, nullptr, {x1, y1, x2, y2}};
}

Element mask()
{
    return {"spline", "Maskierung", nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, nullptr, {}};
}

// A null type or pano means the test does not check that attribute.
struct Definition {
    const char* key;
    const char* name;
    const char* type;
    const char* pano;
    // The list must follow these with exactly one combo and one geometry element.
    std::vector<Element> elements;   // before combo and geometry
};

// Six sliders; the first selects the texture between min and max.
std::vector<Element> bokehElements(const char* min, const char* max, double glow)
{
    return {slider("Typ", "idx1", "idx7", nullptr, min, max, 0.0, "1"),
            slider("Unschärfe", "gering", "hoch", "%", "0", "100", 0.5),
            slider("Winkel", "links", "rechts", "°", "-180", "180", 0.5),
            slider("Leuchten", "schwach", "stark", "%", "0", "200", glow),
            slider("Sättigung", "niedrig", "hoch", "%", "-100", "100", 0.5),
            slider("Präzision", "gering", "hoch", "%", "0", "100", 0.5)};
}

TEST_F(BlurKeys, OperatorListEntries)
{
    // The types and panorama flags of the bokeh operators are the list's own choice: not pinned here.
    const Definition defs[] = {
        {"MP_calcPixelBokehBlur", "Bokeh", nullptr, nullptr, bokehElements("68", "99", 0.25)},
        {"MP_calcPixelBokehLight", "Licht-Bokeh", nullptr, nullptr, bokehElements("660", "677", 0.625)},
        {"MP_calcPixelDirBlur", "gerichtete Weichzeichnung", "smooth", "1",
         {slider("Leuchten", "matt", "leuchtend", "%", "0", "100", 0.8), line("Richtung", 0.4f, 0.55f, 0.6f, 0.45f),
          mask()}},
        {"MP_calcPixelHorBlur", "horizontale Weichzeichnung", "smooth", "0",
         {slider("Leuchten", nullptr, nullptr, "%", "0", "100", 0.0), line("Länge", 0.4f, 0.5f, 0.6f, 0.5f), mask()}},
        {"MP_calcPixelVerBlur", "vertikale Weichzeichnung", "smooth", "1",
         {slider("Leuchten", nullptr, nullptr, "%", "0", "100", 0.0), line("Länge", 0.5f, 0.4f, 0.5f, 0.6f), mask()}},
        {"MP_calcPixelDirSharpen", "Bewegungsunschärfe reduzieren", "enhance", "1",
         {slider("Stärke", "gering", "hoch", "%", "0", "100", 0.5), line("Richtung", 0.4f, 0.55f, 0.6f, 0.45f),
          mask()}},
        {"MP_calcPixelRadialBlur", "Kreis-Weichzeichnung", "smooth", "0",
         {slider("Länge", "kurz", "lang", "px", "0", "200", 0.3),
          slider("Winkel", "links", "rechts", "°", "-30", "30", 0.55)}},
    };
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        // Each key must be defined exactly once in the operator list.
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        if (d.type) {
            EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), d.type);
            EXPECT_EQ(op.attribute(QStringLiteral("pano")).toStdString(), d.pano);
        }
        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        // The expected elements plus the combo and the geometry element.
        ASSERT_EQ(children.size(), d.elements.size() + 2);
        EXPECT_EQ(children[children.size() - 2].tagName(), QStringLiteral("combo"));
        EXPECT_EQ(children.back().tagName(), QStringLiteral("geometry"));
        for (std::size_t i = 0; i < d.elements.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            const QDomElement& e = children[i];
            const Element& x = d.elements[i];
            const auto attr = [&](const char* a) { return e.attribute(QLatin1String(a)).toStdString(); };
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(attr("name"), x.name);
            const std::string tag = x.tag;
            if (tag == "slider") {
                // The end texts must be present exactly when the definition names them.
                EXPECT_EQ(e.hasAttribute(QStringLiteral("low")), x.low != nullptr);
                if (x.low) {
                    EXPECT_EQ(attr("low"), x.low);
                    EXPECT_EQ(attr("high"), x.high);
                }
                EXPECT_EQ(e.hasAttribute(QStringLiteral("unit")), x.unit != nullptr);
                if (x.unit) {
                    EXPECT_EQ(attr("unit"), x.unit);
                }
                EXPECT_EQ(attr("min"), x.min);
                EXPECT_EQ(attr("max"), x.max);
                EXPECT_DOUBLE_EQ(e.attribute(QStringLiteral("default")).toDouble(), x.def);
                // No slider of these operators is marked as a radius.
                EXPECT_EQ(attr("isradius"), "0");
                EXPECT_EQ(e.hasAttribute(QStringLiteral("hastexture")), x.texture != nullptr);
                if (x.texture) {
                    EXPECT_EQ(attr("hastexture"), x.texture);
                }
            } else if (tag == "line") {
                const char* ends[4] = {"x1", "y1", "x2", "y2"};
                for (int k = 0; k < 4; ++k)
                    EXPECT_FLOAT_EQ(e.attribute(QLatin1String(ends[k])).toFloat(), x.line[k]) << ends[k];
            } else if (tag == "spline") {
                // Every mask curve must be of category 1 with default 1.
                EXPECT_EQ(attr("category"), "1");
                EXPECT_EQ(attr("default"), "1");
            }
        }
    }
    // The geometry rows the drivers prepare: 4 for the line operators, 3 for the radial blur.
    for (const char* key :
         {"MP_calcPixelDirBlur", "MP_calcPixelHorBlur", "MP_calcPixelVerBlur", "MP_calcPixelDirSharpen"})
        EXPECT_EQ(MP_getKernelGeometryIdx(key), 4) << key;
    EXPECT_EQ(MP_getKernelGeometryIdx("MP_calcPixelRadialBlur"), 3);
}

// Every key reaches its driver through the dispatcher and through the run entry in CPU mode with the list's
// defaults: in place, 1 thread as 8.
TEST_F(BlurKeys, DispatcherAndRunEntryWithTheListDefaults)
{
    // The calc mode is global; it is restored at the end of the test.
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 6767);
    const QDomDocument doc = oplist::operatorList();
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        // The dispatch table must map each key to this driver.
        ASSERT_EQ(MP_GetDriver(k.key), k.driver);
        const QDomElement op = oplist::definitionOf(doc, k.key);
        auto p = listDefaults(op);
        // Fills in the parts of the record the engine completes before a run.
        MP_completeKernelParams(k.key, w, h, p.get(), nullptr);
        const Image direct = RunChecked(k.driver, *p, src, w, h);
        // The defaults must change the noise image, or the comparisons below would prove nothing.
        EXPECT_NE(direct, src);

        auto q = std::make_unique<MP_Params>(*p);
        Image in = src, viaDispatch(src.size());
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), viaDispatch.data(), 6, 6, q.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        // The dispatcher, with separate in and out images, must give the direct run's result bit
        // for bit.
        EXPECT_EQ(viaDispatch, direct);

        Image one = src, eight = src;
        // Separate fresh records, so neither threaded run sees the other's record.
        auto r1 = listDefaults(op), r8 = listDefaults(op);
        MP_FrameSetThreadCount(1);
        const auto run = [&](Image& img, MP_Params* p) {
            // In place: the same image is passed as source and destination.
            return cl->runKernel(k.key, w, h, img.data(), img.data(), 6, 6, p, -1, 0.0f, 1.0f, true, true);
        };
        ASSERT_EQ(run(one, r1.get()), 0);
        MP_FrameSetThreadCount(8);
        ASSERT_EQ(run(eight, r8.get()), 0);
        MP_FrameSetThreadCount(0);
        // One thread and eight threads must give the same image bit for bit.
        EXPECT_EQ(one, eight);
        EXPECT_NE(one, src);
    }
    MP_UI_SetCalcMode(mode);
}

// A cancelled run writes nothing; a null image or record writes nothing and says so; an empty image is done
// at once; a missing scratch block is reported before any pass.
TEST_F(BlurKeys, CancelledAndBadCallsWriteNothing)
{
    const QDomDocument doc = oplist::operatorList();
    const int w = 31, h = 21;
    const Image src = Noise(w, h, 3131);
    const Image untouched(src.size(), 0x5A5A);
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        const auto p = listDefaults(oplist::definitionOf(doc, k.key));

        // With the abort set, an in-place run returns MP_SUCCESS and leaves the image as it was.
        MP_UI_SetAbort(1);
        Image same = src;
        EXPECT_EQ(k.driver(w, h, same.data(), same.data(), 6, 6, std::make_unique<MP_Params>(*p).get()), MP_SUCCESS);
        EXPECT_EQ(same, src) << "in place";
        // A value no driver returns, so the check below shows the result was written.
        int result = -7;
        // Out of place, the destination must still hold its untouched fill.
        EXPECT_EQ(RunOutOfPlace(k.driver, *p, src, w, h, &result), untouched);
        EXPECT_EQ(result, MP_SUCCESS);
        MP_UI_SetAbort(0);

        Image in = src, out = untouched;
        auto q = std::make_unique<MP_Params>(*p);
        // Each null pointer alone is reported as MP_ZEROPOINTER.
        EXPECT_EQ(k.driver(w, h, nullptr, out.data(), 6, 6, q.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(w, h, in.data(), nullptr, 6, 6, q.get()), MP_ZEROPOINTER);
        EXPECT_EQ(k.driver(w, h, in.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        // A zero or negative size is done at once without writing.
        EXPECT_EQ(k.driver(0, h, in.data(), out.data(), 6, 6, q.get()), MP_SUCCESS);
        EXPECT_EQ(k.driver(w, -3, in.data(), out.data(), 6, 6, q.get()), MP_SUCCESS);
        EXPECT_EQ(out, untouched);
        EXPECT_EQ(in, src);

        MP_ClearBuffer();   // grow-only: the run must ask for a new block, and that request fails
        // Lets through the six private blocks a bokeh operator allocates first, so the failure
        // hits the scratch block.
        MP_TestFailAllocations(1, k.bokeh ? 6 : 0);
        EXPECT_EQ(RunOutOfPlace(k.driver, *p, src, w, h, &result), untouched);
        // Turned off before the check, so a failed expectation does not leave allocations failing.
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY);
    }
}

// Progress after every band pass, on the dispatcher's span: one thread on 200 rows runs 3 passes.
TEST_F(BlurKeys, ProgressAfterEveryPass)
{
    const QDomDocument doc = oplist::operatorList();
    // One thread gives a fixed pass count on 200 rows.
    MP_FrameSetThreadCount(1);
    const int w = 12, h = 200;
    const Image src = Noise(w, h, 200);
    for (const Key& k : kKeys) {
        if (k.bokeh) continue;   // its own test: two kinds of pass
        SCOPED_TRACE(k.key);
        auto p = listDefaults(oplist::definitionOf(doc, k.key));
        Image in = src, out(src.size());
        HDRProgressTestSink sink;
        // Progress span from 0.2 over 0.5, so the last update should read 0.7.
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), out.data(), 6, 6, p.get(), 2, 0.2f, 0.5f), MP_SUCCESS);
        std::vector<float> progress;
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) progress.push_back(r.message.progress);
        // One update per band pass, and no others.
        ASSERT_EQ(progress.size(), 3u);
        EXPECT_FLOAT_EQ(progress.back(), 0.7f);
    }
}

}   // namespace
