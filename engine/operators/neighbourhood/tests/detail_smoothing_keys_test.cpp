// What the eight selective-mean keys share (colour, flat-area and recovery denoise, hue-selective smoothing,
// grey morphology and the double image): their operator-list entries, dispatch, the run entry with the list's
// defaults, and the abort flag.

#include "denoise_recover.h"
#include "hue_smoothing.h"
#include "morphology.h"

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

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using opkit::Image;

// The eight keys in the order the tests loop over them. Only the recovery reads two images; the
// other seven take one image from src and write dst.
const char* const kKeys[] = {"MP_calcPixelDeNoiseColor", "MP_calcPixelDeNoiseFlatten", "MP_calcPixelDeNoiseRecover",
                             "MP_calcPixelColorSmooth",  "MP_calcPixelSkySmooth",      "MP_calcPixelErode",
                             "MP_calcPixelDilate",       "MP_calcPixelDoppler"};

// The recovery reads src as the unprocessed image and dst as the current image it overwrites.
// Callers therefore seed its dst with a second image instead of the 0x5A5A filler, and never run
// it with src and dst the same buffer.
bool isRecover(const char* key)
{
    // Exact text comparison: a key that only shares a prefix does not count as the recovery.
    return std::strcmp(key, "MP_calcPixelDeNoiseRecover") == 0;
}

// Record rows of a definition in the order the dock fills them.
std::vector<QDomElement> rowsOf(const QDomElement& op)
{
    // Each child element of a definition, in document order. Index k here is row k of the record
    // (p->p[k]), which is how defaultRecord and the traits checks below line them up.
    std::vector<QDomElement> rows;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) rows.push_back(e);
    return rows;
}

// The operator list's defaults as the dock fills the record: slider positions, flat curves, colours in the
// colour row's slots 2..4, combo (0, 100).
std::unique_ptr<MP_Params> defaultRecord(const char* key)
{
    const QDomDocument doc = oplist::operatorList();
    const std::vector<QDomElement> rows = rowsOf(oplist::definitionOf(doc, key));
    auto p = opkit::Record(0);
    // Slot 1 of row 0 is cleared before the rows are filled. A combo row sets its own slot 1
    // below.
    p->p[0][1] = 0.0f;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QString tag = rows[k].tagName();
        // QString::toFloat gives 0 for a missing or unparsable default, so a slider without one
        // runs at 0.
        if (tag == QLatin1String("slider")) p->p[k][0] = rows[k].attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("spline")) opkit::SetFlatCurve(*p, int(k), 1.0f);
        // Slots 0 and 1 of a colour row are left as opkit::Record made them; only 2..4 get the
        // colour.
        if (tag == QLatin1String("color")) {
            p->p[k][2] = rows[k].attribute(QStringLiteral("r")).toFloat();
            p->p[k][3] = rows[k].attribute(QStringLiteral("g")).toFloat();
            p->p[k][4] = rows[k].attribute(QStringLiteral("b")).toFloat();
        }
        // Slot 1 of the combo row is the value the other tests vary as opacity; 100 is the full
        // effect.
        if (tag == QLatin1String("combo")) p->p[k][1] = 100.0f;
    }
    return p;
}

// Colours around mid-grey with noise of a few hundred levels: every one of the eight changes it (full-range noise
// is all detail, which the flatten leaves alone).
Image gentleNoise(int w, int h, unsigned seed)
{
    Image img = opkit::Noise(w, h, seed);
    for (std::size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<unsigned short>(24000 + 4000 * (i % 3) + (img[i] & 0x1FF));
    return img;
}

// Saves the calculation mode in SetUp and restores it in TearDown, because the first test switches
// to CPU mode and later tests must not inherit it.
class SelectiveMeanKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_mode = MP_UI_GetCalcMode();
    }
    void TearDown() override { MP_UI_SetCalcMode(m_mode); }
    opkit::SettingsGuard m_guard;
    int m_mode = 0;
};

// The run entry in CPU mode with the list's defaults on an odd-sized image: through the dispatcher the same
// bytes as the driver, in place as out of place (the recovery with its two images), one thread as eight.
TEST_F(SelectiveMeanKeys, EveryKeyRunsThroughDispatchAndTheRunEntry)
{
    // Odd sizes, so the work does not split evenly over threads or blocks.
    const int w = 67, h = 45;
    const Image src = gentleNoise(w, h, 4567);
    // A different seed, so the recovery's two images differ and it has something to restore.
    const Image current = gentleNoise(w, h, 4568);   // the recovery's current image
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const MP_DriverFn driver = MP_GetDriver(key);
        ASSERT_NE(driver, nullptr);
        const bool recover = isRecover(key);

        auto p = defaultRecord(key);
        // Completes the record for this size before either call. q is copied only after that, so
        // the direct call starts from the record as it was before the dispatch call, whatever that
        // call does to p.
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        MP_Params q = *p;
        // The 0x5A5A filler makes any sample the operator leaves unwritten show up in the
        // comparison.
        Image in = src, viaDispatch = recover ? current : Image(src.size(), 0x5A5A);
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), viaDispatch.data(), 6, 6, p.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        Image in2 = src, direct = recover ? current : Image(src.size(), 0x5A5A);
        ASSERT_EQ(driver(w, h, in2.data(), direct.data(), 6, 6, &q), MP_SUCCESS);
        EXPECT_EQ(viaDispatch, direct);
        // Guards against both paths agreeing only because neither changed anything.
        EXPECT_NE(viaDispatch, recover ? current : src);

        // Each run builds a fresh default record and does not call MP_completeKernelParams on it.
        // runKernel's result must still match the others.
        auto run = [&](bool inPlace, int threads) {
            auto r = defaultRecord(key);
            Image a = src, b = recover ? current : Image(src.size(), 0x5A5A);
            // In place only for the seven one-image keys. The recovery always writes its current
            // image b.
            unsigned short* out = inPlace && !recover ? a.data() : b.data();
            MP_FrameSetThreadCount(threads);
            EXPECT_EQ(cl->runKernel(key, w, h, a.data(), out, 6, 6, r.get(), -1, 0.0f, 1.0f, true, true), 0);
            MP_FrameSetThreadCount(0);
            return inPlace && !recover ? a : b;
        };
        // One out-of-place single-threaded run is the reference the other three combinations must
        // equal byte for byte.
        const Image one = run(false, 1);
        EXPECT_EQ(run(false, 8), one);
        EXPECT_EQ(run(true, 1), one);
        EXPECT_EQ(run(true, 8), one);
        EXPECT_NE(one, recover ? current : src);
    }
}

// A cancelled run leaves dst byte for byte as it was: all eight compute into scratch (or start no task).
TEST_F(SelectiveMeanKeys, AbortLeavesTheDestination)
{
    const int w = 21, h = 13;
    const Image src = opkit::Noise(w, h, 21);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto p = defaultRecord(key);
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        const Image before = opkit::Noise(w, h, 99);
        Image in = src, out = before, inPlace = before;
        // With the abort flag set, every key still returns MP_SUCCESS. Both the out-of-place and
        // the in-place call must leave their buffers exactly as they were.
        MP_UI_SetAbort(1);
        EXPECT_EQ(MP_GetDriver(key)(w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(MP_GetDriver(key)(w, h, inPlace.data(), inPlace.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_EQ(out, before);
        EXPECT_EQ(inPlace, before);
        // The source must also survive, including for the recovery, whose src is its unprocessed
        // image.
        EXPECT_EQ(in, src);
    }
}

// ---- Operator list ---------------------------------------------------------------------------------------

struct Element {
    const char* tag;
    const char* name;
    const char* visible;
    const char* isradius;
    const char* unit;   // also low / high for the "Qualität" and "Schärfe" sliders of the morphology
    const char* min;
    const char* max;
    const char* def;    // slider default; spline default; colour "r g b"
    const char* low;
    const char* high;
};

// Joins the r, g and b attributes as written, with single spaces. The comparison is textual, so
// "0.50" and "0.5" differ.
std::string colourOf(const QDomElement& e)
{
    return (e.attribute(QStringLiteral("r")) + QLatin1Char(' ') + e.attribute(QStringLiteral("g")) + QLatin1Char(' ') +
            e.attribute(QStringLiteral("b")))
        .toStdString();
}

TEST(SelectiveMeanOperatorList, DefinitionsAsTheOperatorsReadThem)
{
    const QDomDocument doc = oplist::operatorList();
    // The curve row: visible, with default "1", the same for every key that has one.
    const Element curve{"spline", "Maskierung", "1", nullptr, nullptr, nullptr, nullptr, "1", nullptr, nullptr};
    const Element combo{"combo", nullptr, "1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    const Element geometry{"geometry", nullptr, "1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The radius of the three denoise keys: hidden, marked as a radius, 1 to max px with default
    // 1.0. Only the maximum differs between keys.
    auto hiddenRadius = [](const char* max) {
        return Element{"slider", "Radius", "0", "1", "px", "1", max, "1.0", nullptr, nullptr};
    };
    auto strength = [](const char* def) {
        return Element{"slider", "Intensität", "1", "0", "%", "0", "100", def, nullptr, nullptr};
    };
    auto quality = [](const char* def) {
        return Element{"slider", "Qualität", "1", "0", nullptr, "1", "10", def, "1", "10"};
    };
    auto sharpness = [](const char* def, const char* low, const char* high) {
        return Element{"slider", "Schärfe", "1", "0", "%", "0", "100", def, low, high};
    };
    struct Definition {
        const char* key;
        const char* name;
        const char* type;
        const char* visible;
        std::vector<Element> elements;
    };
    const Definition defs[] = {
        {"MP_calcPixelDeNoiseColor", "Entrauschen (Farbe)", "enhance", "1",
         {hiddenRadius("15"), strength("1.0"), curve, combo, geometry}},
        {"MP_calcPixelDeNoiseFlatten", "Entrauschen (Flächen glätten)", "enhance", "1",
         {hiddenRadius("50"), strength("0.75"), curve, combo, geometry}},
        {"MP_calcPixelDeNoiseRecover", "Details restaurieren", "enhance", "1",
         {hiddenRadius("50"), strength("0.5"), curve, combo, geometry}},
        {"MP_calcPixelColorSmooth", "Farbton Weichzeichnung", "smooth", "1",
         {{"slider", "Radius", "1", "1", "px", "1", "500", "0.5", nullptr, nullptr},
          sharpness("0.5", nullptr, nullptr),
          {"color", "Farbton", "1", nullptr, nullptr, nullptr, nullptr, "1.0 1.0 1.0", nullptr, nullptr}, combo,
          geometry}},
        {"MP_calcPixelSkySmooth", "Himmel entrauschen", "enhance", "0",
         {{"slider", "Radius", "0", "1", "px", "1", "500", "0.25", nullptr, nullptr},
          sharpness("0.5", nullptr, nullptr),
          {"color", "Himmelfarbe", "1", nullptr, nullptr, nullptr, nullptr, "0.39 0.50 0.74", nullptr, nullptr},
          combo, geometry}},
        {"MP_calcPixelErode", "Erosion", "enhance", "1",
         {quality("0.112"), sharpness("0.75", "weich", "scharf"), curve, combo, geometry}},
        {"MP_calcPixelDilate", "Dilatation", "enhance", "1",
         {quality("0.112"), sharpness("0.75", "weich", "scharf"), curve, combo, geometry}},
        {"MP_calcPixelDoppler", "Doppler", "enhance", "1",
         {quality("0.223"), sharpness("0.3", "scharf", "weich"), curve, combo, geometry}},
    };
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        // Also counts how many definitions carry the key; a duplicate would make the later lookups
        // ambiguous.
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), d.type);
        EXPECT_EQ(op.attribute(QStringLiteral("visible")).toStdString(), d.visible);
        EXPECT_EQ(op.attribute(QStringLiteral("pano")), QStringLiteral("1"));
        const std::vector<QDomElement> rows = rowsOf(op);
        // Row counts must match before the loop indexes both lists by the same i.
        ASSERT_EQ(rows.size(), d.elements.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            const QDomElement& e = rows[i];
            const Element& x = d.elements[i];
            // QDomElement::attribute returns an empty string for a missing attribute, which is
            // what the null unit, low and high compare against.
            auto attr = [&](const char* name) { return e.attribute(QLatin1String(name)).toStdString(); };
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(attr("visible"), x.visible);
            if (x.name) {
                EXPECT_EQ(attr("name"), x.name);
            }
            const std::string tag = x.tag;
            if (tag == "slider") {
                EXPECT_EQ(attr("isradius"), x.isradius);
                EXPECT_EQ(attr("unit"), x.unit ? x.unit : "");
                EXPECT_EQ(attr("min"), x.min);
                EXPECT_EQ(attr("max"), x.max);
                // Slider defaults compare as numbers, so "1" and "1.0" both pass. Spline defaults
                // and colours compare as text.
                EXPECT_EQ(e.attribute(QStringLiteral("default")).toDouble(), std::stod(x.def));
                EXPECT_EQ(attr("low"), x.low ? x.low : "");
                EXPECT_EQ(attr("high"), x.high ? x.high : "");
            } else if (tag == "spline") {
                EXPECT_EQ(attr("category"), "1");
                EXPECT_EQ(attr("default"), x.def);
            } else if (tag == "color") {
                EXPECT_EQ(colourOf(e), x.def);
            }
        }
        // The rows the drivers read: geometry last, the curve where the traits look for it (none for the hue
        // smoothing, whose row 2 is the colour).
        EXPECT_EQ(int(rows.size()) - 1, MP_getKernelGeometryIdx(d.key));
        // A negative index means the traits know no curve row for the key. Its definition must
        // then not have a spline in row 2.
        const int spline = MP_getKernelSplineIdx(d.key);
        if (spline >= 0) {
            EXPECT_EQ(rows[std::size_t(spline)].tagName(), QStringLiteral("spline"));
        } else {
            EXPECT_NE(std::string(d.elements[2].tag), "spline");
        }
    }
}

}   // namespace
