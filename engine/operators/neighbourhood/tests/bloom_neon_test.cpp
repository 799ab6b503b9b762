/*
 * Checks the bloom and neon-light drivers of the neighbourhood engine. The first two fixtures
 * cover fixed outputs on uniform images, the round trip when nothing is applied, wrapping in
 * panorama mode, layer blending, allocation failures, abort and bad arguments. `bloomRecord`
 * completes its record with `MP_completeKernelParams` for the given size, while `neonRecord` hands
 * its raw rows to the driver. The tests change global UI state such as panorama mode, variant
 * options, abort and thread count, so each fixture holds a `SettingsGuard` for the test's
 * lifetime. The last two tests read both keys' entries from the operator list. They check those
 * entries, then run each key through the driver, the CPU dispatcher and `OpenCLManager::runKernel`
 * using records filled from the list's defaults.
 */
#include "bloom_neon.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood.h"
#include "neighbourhood_test_support.h"
#include "kernel_traits.h"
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
using opkit::Rgb;

// Glow colour per channel in 0..1, written to row 3, columns 2 to 4 of a neon record.
struct Colour {
    float r, g, b;
};

// The default arguments are the operator list's defaults, which `OperatorListEntries` checks:
// strength, softness and darkening in rows 0 to 2 and the colour in row 3. Row 4 is the combo row,
// where the tests put the layer method in column 0 and the opacity in column 1.
std::unique_ptr<MP_Params> neonRecord(float strength = 0.5f, float softness = 0.5f, float darken = 0.1f,
                                      Colour colour = {1.0f, 0.2f, 0.2f})
{
    auto p = opkit::Record(4);
    p->p[0][0] = strength;
    p->p[1][0] = softness;
    p->p[2][0] = darken;
    p->p[3][2] = colour.r;
    p->p[3][3] = colour.g;
    p->p[3][4] = colour.b;
    return p;
}

// The defaults of radius, strength and temperature are the list's slider defaults, and row 3 gets
// a flat curve at height `curve`. The record is completed for `w` x `h`, so it must be run on an
// image of that size.
std::unique_ptr<MP_Params> bloomRecord(int w, int h, float radius = 0.5f, float strength = 0.5f,
                                       float temperature = 0.387097f, float curve = 1.0f)
{
    auto p = opkit::Record(4);
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->p[2][0] = temperature;
    opkit::SetFlatCurve(*p, 3, curve);
    MP_completeKernelParams("MP_calcPixelImageBloom", w, h, p.get(), nullptr);
    return p;
}

class ImageBloom : public ::testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard guard;
};

// The expected outputs are fixed values for a 64 x 64 uniform image at the default settings. White
// stays white because the result is clamped at 65535.
TEST_F(ImageBloom, DefaultsOnUniformImages)
{
    struct Case {
        Rgb in, out;
    };
    const Case cases[] = {
        {{32768, 32768, 32768}, {31934, 31900, 30756}},
        {{16384, 16384, 16384}, {14125, 14116, 13831}},
        {{65535, 65535, 65535}, {65535, 65535, 65535}},   // clamped above
    };
    for (const Case& c : cases) {
        const Image out =
            opkit::RunChecked(MP_MT_calcPixelImageBloom, *bloomRecord(64, 64), opkit::Uniform(64, 64, c.in), 64, 64);
        // Streams the input's first channel so that a failure names its case.
        EXPECT_EQ(out, opkit::Uniform(64, 64, c.out)) << c.in[0];
    }
}

// Nine samples make a 3 x 1 image. With strength 0 the driver only stores the source, so each
// sample is expected as `storeOf(v)` rather than unchanged.
TEST_F(ImageBloom, NoStrengthIsTheRoundTrip)
{
    const Image src = {0, 1, 256, 32768, 65535, 1000, 7, 40000, 20000};
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelImageBloom, *bloomRecord(3, 1, 0.5f, 0.0f), src, 3, 1);
    Image expected = src;
    for (unsigned short& v : expected) v = opkit::storeOf(v);
    EXPECT_EQ(out, expected);
}

TEST_F(ImageBloom, NoiseAgreesAcrossThreadsPlacesAndBlending)
{
    const Image src = opkit::Noise(67, 45, 11);
    auto p = bloomRecord(67, 45, 0.02f, 0.9f, 0.1f);
    const Image plain = opkit::RunChecked(MP_MT_calcPixelImageBloom, *p, src, 67, 45);
    // A layer method in row 4 routes the run to the blending worker, so at 70 % opacity the result
    // has to differ from the plain run.
    p->p[4][0] = 3.0f;   // a layer method: the blending worker
    p->p[4][1] = 70.0f;
    const Image blended = opkit::RunChecked(MP_MT_calcPixelImageBloom, *p, src, 67, 45);
    EXPECT_NE(plain, blended);
    // Method 0 at 100 % restores the plain settings, so any difference from `plain` comes from
    // panorama mode alone.
    MP_UI_SetPanoramaMode(1);
    p->p[4][0] = 0.0f;
    p->p[4][1] = 100.0f;
    EXPECT_NE(opkit::RunChecked(MP_MT_calcPixelImageBloom, *p, src, 67, 45), plain) << "the walk wraps";
}

TEST_F(ImageBloom, ColourMapOnlyWithAPowerBit)
{
    Image src = opkit::Noise(32, 24, 5);
    const Image plain = opkit::RunOutOfPlace(MP_MT_calcPixelImageBloom, *bloomRecord(32, 24, 0.02f, 1.0f), src, 32, 24);
    // The power bit is absent here, so the record's weights are used and the result must match the
    // run with default options.
    MP_UI_SetVariantOptions(0x1000);   // no power bit: the record's weights
    // Allocations are filled with 0xA5 for this run only, so a buffer read before it is written
    // would change the output.
    MP_TestPoisonAllocations(0xA5);
    const Image noPower = opkit::RunOutOfPlace(MP_MT_calcPixelImageBloom, *bloomRecord(32, 24, 0.02f, 1.0f), src, 32, 24);
    MP_TestPoisonAllocations(-1);
    EXPECT_EQ(noPower, plain);
    // With 0x100 set, which the test name ties to the power bit, the colour map is used and the
    // output must change.
    MP_UI_SetVariantOptions(0x100);
    EXPECT_NE(opkit::RunOutOfPlace(MP_MT_calcPixelImageBloom, *bloomRecord(32, 24, 0.02f, 1.0f), src, 32, 24), plain);
}

TEST_F(ImageBloom, OnePixelHasNoNeighboursButAValue)
{
    const Image src = {30000, 20000, 10000};
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelImageBloom, *bloomRecord(1, 1), src, 1, 1);
    // The second check fails if the driver left the 0x5A5A fill that `RunOutOfPlace` writes into
    // the destination.
    EXPECT_GT(out[0], 0);   // a NaN mean would store 0
    EXPECT_NE(out, Image(3, 0x5A5A));
}

// For each failing allocation the driver must return `MP_OUTOFMEMORY` before touching the
// destination. An abort set before an in-place call must leave the image as it was.
TEST_F(ImageBloom, FailuresAndCancelLeaveDstUntouched)
{
    const int w = 20, h = 14;
    const Image src = opkit::Noise(w, h, 20);
    for (int succeedFirst : {0, 1}) {
        SCOPED_TRACE(succeedFirst == 0 ? "scratch block" : "colour map");
        // The buffer is cleared first so that the allocation under test really happens rather than
        // reusing a block from an earlier run.
        MP_ClearBuffer();
        Image in = src, out(src.size(), 0x5A5A);
        auto p = bloomRecord(w, h);
        // With `succeedFirst` at 0 the first allocation (the scratch block) fails, and at 1 the
        // second one (the colour map) fails.
        MP_TestFailAllocations(100, succeedFirst);
        const int rc = MP_MT_calcPixelImageBloom(w, h, in.data(), out.data(), 6, 6, p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
    Image img = src;
    auto p = bloomRecord(w, h);
    MP_UI_SetAbort(1);
    MP_MT_calcPixelImageBloom(w, h, img.data(), img.data(), 6, 6, p.get());
    MP_UI_SetAbort(0);
    EXPECT_EQ(img, src);
}

class NeonLight : public ::testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard guard;
};

// 13107 is 0.2 × 65535, so the first case is exactly the default glow colour (1, 0.2, 0.2) and
// gets the full mask. Pure green lies too far from that colour, so it passes through unchanged.
TEST_F(NeonLight, DefaultsOnUniformImages)
{
    struct Case {
        Rgb in, out;
    };
    const Case cases[] = {
        {{65535, 13107, 13107}, {65535, 43585, 43585}},   // the glow colour itself: full mask
        {{32768, 32768, 32768}, {31848, 30828, 30828}},   // grey: a weak mask
        {{0, 65535, 0}, {0, 65535, 0}},                   // too far from the colour: no mask
    };
    for (const Case& c : cases) {
        const Image out = opkit::RunChecked(MP_MT_calcPixelNeonLight, *neonRecord(), opkit::Uniform(64, 64, c.in), 64, 64);
        EXPECT_EQ(out, opkit::Uniform(64, 64, c.out)) << c.in[0] << " " << c.in[1] << " " << c.in[2];
    }
}

// Strength and darkening both at 0 leave only the store of the source: each sample comes back as
// `storeOf`.
TEST_F(NeonLight, NoStrengthNoDarkeningIsTheRoundTrip)
{
    const Image src = opkit::Noise(23, 17, 3);
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelNeonLight, *neonRecord(0.0f, 0.5f, 0.0f), src, 23, 17);
    Image expected = src;
    for (unsigned short& v : expected) v = opkit::storeOf(v);
    EXPECT_EQ(out, expected);
}

TEST_F(NeonLight, PanoramaModeCarriesTheGlowAcrossTheSeam)
{
    const int w = 64, h = 8;
    Image src = opkit::Uniform(w, h, {0, 65535, 0});   // green: far from the glow colour, no mask
    // Paints column 0 of every row with the glow colour, at index y × w × 3, while the rest of the
    // image stays green without a mask.
    for (int y = 0; y < h; ++y) {
        src[std::size_t(y) * w * 3] = 65535;
        src[std::size_t(y) * w * 3 + 1] = 13107;
        src[std::size_t(y) * w * 3 + 2] = 13107;
    }
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        const Image out = opkit::RunChecked(MP_MT_calcPixelNeonLight, *neonRecord(), src, w, h);
        // Samples the last column in the middle row (y = 4). Only a blur that wraps from column 0
        // can give it any red.
        const Rgb last = opkit::PixelAt(out, w, w - 1, h / 2);
        if (panorama)
            EXPECT_GT(last[0], 0) << "the wrapped blur reaches the last column";
        else
            EXPECT_EQ(last[0], 0) << "the clamped blur does not";
    }
}

TEST_F(NeonLight, LayerBlendAndThreadsAgree)
{
    auto p = neonRecord(0.8f, 0.3f, 0.2f, {0.3f, 0.5f, 0.9f});
    // An opacity below 100 selects the blending worker, so this run has to differ from the same
    // record at 100 %.
    p->p[4][1] = 60.0f;   // opacity: the blending worker
    const Image src = opkit::Noise(67, 45, 9);
    const Image blended = opkit::RunChecked(MP_MT_calcPixelNeonLight, *p, src, 67, 45);
    p->p[4][1] = 100.0f;
    const Image plain = opkit::RunChecked(MP_MT_calcPixelNeonLight, *p, src, 67, 45);
    EXPECT_NE(blended, plain);
}

TEST_F(NeonLight, FailuresLeaveDstUntouched)
{
    const int w = 20, h = 14;
    const Image src = opkit::Noise(w, h, 20);
    // The scratch block first, then the blur's work buffer.
    for (int succeedFirst : {0, 1}) {
        SCOPED_TRACE(succeedFirst);
        MP_ClearBuffer();
        Image in = src, out(src.size(), 0x5A5A);
        auto p = neonRecord();
        MP_TestFailAllocations(100, succeedFirst);
        const int rc = MP_MT_calcPixelNeonLight(w, h, in.data(), out.data(), 6, 6, p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

TEST_F(NeonLight, BadArgumentsWriteNothing)
{
    Image img(6, 0x5A5A);
    auto p = neonRecord();
    // A null source or null record must return `MP_ZEROPOINTER`, and a zero width or height
    // returns `MP_SUCCESS`. None of these calls may write to `img`.
    EXPECT_EQ(MP_MT_calcPixelNeonLight(1, 1, nullptr, img.data(), 6, 6, p.get()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcPixelNeonLight(1, 1, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcPixelNeonLight(0, 1, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(img, Image(6, 0x5A5A));
    // The key must also be registered with the dispatcher.
    EXPECT_NE(MP_GetDriver("MP_calcPixelNeonLight"), nullptr);
    EXPECT_EQ(MP_MT_calcPixelImageBloom(1, 1, nullptr, img.data(), 6, 6, p.get()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcPixelImageBloom(1, 1, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcPixelImageBloom(1, 0, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(img, Image(6, 0x5A5A));
    EXPECT_NE(MP_GetDriver("MP_calcPixelImageBloom"), nullptr);
}

// ---- Both keys through the operator list, the dispatcher and the run entry -----------------------------------

const char* const kKeys[] = {"MP_calcPixelImageBloom", "MP_calcPixelNeonLight"};

// The record the dock fills from the list's defaults: slider positions, colours, flat curves, combo (0, 100).
std::unique_ptr<MP_Params> listDefaults(const QDomElement& op)
{
    // `row` advances with every child element, so the n-th element of the entry fills record row
    // n. A geometry element fills nothing.
    auto p = opkit::Record(0);
    p->p[0][1] = 0.0f;
    int row = 0;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("slider"))
            p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("spline"))
            opkit::SetFlatCurve(*p, row, 1.0f);
        if (tag == QLatin1String("color")) {
            p->p[row][2] = e.attribute(QStringLiteral("r")).toFloat();
            p->p[row][3] = e.attribute(QStringLiteral("g")).toFloat();
            p->p[row][4] = e.attribute(QStringLiteral("b")).toFloat();
        }
        if (tag == QLatin1String("combo"))
            p->p[row][1] = 100.0f;
    }
    return p;
}

// Each key must appear exactly once in the list. The entry must have the expected name, type
// "smooth", pano "1" and its child elements in this order. Only the slider named Radius is marked
// isradius, and the geometry element is the sixth, index 5.
TEST(BloomNeonKeys, OperatorListEntries)
{
    struct Element {
        const char* tag;
        const char* name;
        const char* unit;
        const char* min;
        const char* max;
        double def;
    };
    struct Definition {
        const char* key;
        const char* name;
        std::vector<Element> elements;
    };
    const Definition defs[] = {
        {"MP_calcPixelImageBloom", "Bildleuchten",
         {{"slider", "Radius", "px", "0", "500", 0.5},
          {"slider", "Stärke", "%", "0", "100", 0.5},
          {"slider", "Temperatur", "K", "1000", "14500", 0.387097},
          {"spline", "Maskierung", "", "", "", 0},
          {"combo", nullptr, "", "", "", 0},
          {"geometry", nullptr, "", "", "", 0}}},
        {"MP_calcPixelNeonLight", "Neon Leuchten",
         {{"slider", "Stärke", "%", "0", "100", 0.5},
          {"slider", "Weichheit", "%", "0", "100", 0.5},
          {"slider", "Abdunkeln", "%", "0", "100", 0.1},
          {"color", "Farbton", "", "", "", 0},
          {"combo", nullptr, "", "", "", 0},
          {"geometry", nullptr, "", "", "", 0}}},
    };
    const QDomDocument doc = oplist::operatorList();
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        // This is an assertion, so a missing or duplicated entry ends the case before its elements
        // are read.
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")), QStringLiteral("smooth"));
        EXPECT_EQ(op.attribute(QStringLiteral("pano")), QStringLiteral("1"));
        std::size_t i = 0;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
            // Stops before indexing past the expected elements if the entry has more. A shorter
            // entry is caught by the count check after the loop.
            ASSERT_LT(i, d.elements.size());
            const Element& x = d.elements[i];
            SCOPED_TRACE(testing::Message() << "element " << i);
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            if (x.name) {
                EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            }
            if (std::string(x.tag) == "slider") {
                EXPECT_EQ(e.attribute(QStringLiteral("unit")).toStdString(), x.unit);
                EXPECT_EQ(e.attribute(QStringLiteral("min")).toStdString(), x.min);
                EXPECT_EQ(e.attribute(QStringLiteral("max")).toStdString(), x.max);
                EXPECT_DOUBLE_EQ(e.attribute(QStringLiteral("default")).toDouble(), x.def);
                const bool radius = std::string(x.name) == "Radius";
                EXPECT_EQ(e.attribute(QStringLiteral("isradius")), radius ? QStringLiteral("1") : QStringLiteral("0"));
            }
            if (std::string(x.tag) == "spline") {
                EXPECT_EQ(e.attribute(QStringLiteral("category")), QStringLiteral("1"));
                EXPECT_EQ(e.attribute(QStringLiteral("default")), QStringLiteral("1"));
            }
            if (std::string(x.tag) == "color") {
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("r")).toFloat(), 1.0f);
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("g")).toFloat(), 0.2f);
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("b")).toFloat(), 0.2f);
            }
        }
        EXPECT_EQ(i, d.elements.size());
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), 5);
    }
}

// Runs the list defaults on CPU through three paths that must agree. The driver is called directly
// and via `MP_UI_CalcKernelCPU`, and `runKernel` runs in place with 1 and 8 threads. The calc mode
// is saved first and restored at the end.
TEST(BloomNeonKeys, DispatcherAndRunEntryWithTheListDefaults)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 4567);
    const QDomDocument doc = oplist::operatorList();
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const QDomElement op = oplist::definitionOf(doc, key);
        auto p = listDefaults(op);
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        const Image direct = opkit::RunChecked(MP_GetDriver(key), *p, src, w, h);
        Image in = src, viaDispatch(src.size());
        // The dispatcher gets its own copy of the completed record, separate from the one used for
        // `direct`.
        auto q = std::make_unique<MP_Params>(*p);
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), viaDispatch.data(), 6, 6, q.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(viaDispatch, direct);
        EXPECT_NE(direct, src);

        auto r1 = listDefaults(op);
        Image inPlace = src;
        // The `runKernel` runs use fresh, uncompleted records from the list. Their results are
        // compared only with each other, not with `direct`.
        MP_FrameSetThreadCount(1);
        ASSERT_EQ(cl->runKernel(key, w, h, inPlace.data(), inPlace.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true, true),
                  0);
        auto r8 = listDefaults(op);
        Image eight = src;
        MP_FrameSetThreadCount(8);
        ASSERT_EQ(cl->runKernel(key, w, h, eight.data(), eight.data(), 6, 6, r8.get(), -1, 0.0f, 1.0f, true, true), 0);
        // Thread count 0 is set back once both runs are done.
        MP_FrameSetThreadCount(0);
        EXPECT_EQ(inPlace, eight);
        EXPECT_NE(inPlace, src);
    }
    MP_UI_SetCalcMode(mode);
}

}   // namespace
