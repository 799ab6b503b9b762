// Relief lighting: light tuner, soft relief and photo reflector.

#include "relief_lighting.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "progress.h"
#include "record_completion.h"
#include "shared_tables.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kLightTuner = "MP_calcPixelLightTuner";
const char* const kSoftRelief = "MP_calcPixelSoftRelief";
const char* const kAddReflector = "MP_calcPixelAddReflector";
const char* const kKeys[] = {kLightTuner, kSoftRelief, kAddReflector};

// Fixture for the relief-lighting tests: SetUp saves the global MP_DriverProgressContext and
// TearDown puts it back, because BlendingWorkerAndProgress overwrites that global with its own
// progress range.
class ReliefLighting : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureCurvesEngine();
        m_progress = MP_DriverProgressContext;
    }
    void TearDown() override { MP_DriverProgressContext = m_progress; }
    CurvesSettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// The operator list's defaults in record order (the definitions list their elements in that order): slider
// positions, light positions, colours, combo (0, 100); lx for the key's radius as the record completion
// makes it.
std::unique_ptr<MP_Params> listDefaults(const char* key)
{
    // Builds the record from the operator-list definition of the key. The row counter advances
    // once for every child element, whatever its tag, so record row i always matches element i.
    // For the light tuner (slider, slider, position, combo, geometry), the light position lands in
    // row 2 and the combo in row 3.
    const QDomDocument doc = oplist::operatorList();
    auto p = CurvesRecord(0);
    p->p[0][1] = 0.0f;
    int row = 0;
    for (QDomElement e = oplist::definitionOf(doc, key).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        // Sliders keep their list default in column 0. Positions fill columns 0 and 1 with x and
        // y, and colours fill columns 2 to 4 with r, g and b.
        if (tag == QLatin1String("slider")) p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("position")) {
            p->p[row][0] = e.attribute(QStringLiteral("x")).toFloat();
            p->p[row][1] = e.attribute(QStringLiteral("y")).toFloat();
        }
        if (tag == QLatin1String("color")) {
            p->p[row][2] = e.attribute(QStringLiteral("r")).toFloat();
            p->p[row][3] = e.attribute(QStringLiteral("g")).toFloat();
            p->p[row][4] = e.attribute(QStringLiteral("b")).toFloat();
        }
        // The combo's column 1 is set to 100, which is the full-opacity default;
        // BlendingWorkerAndProgress lowers it to 50 to get an even mix with the source.
        if (tag == QLatin1String("combo")) p->p[row][1] = 100.0f;
    }
    // The record completion derives the border widths, lx included, from the sliders just filled
    // in. It has to run again whenever a radius slider changes, as PanoramaWrapsColumnsOnly does.
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

MP_DriverFn driverOf(const char* key)
{
    // Any key other than the light tuner or the soft relief maps to the reflector's driver, so
    // only the three keys in kKeys should be passed here.
    return std::strcmp(key, kLightTuner) == 0   ? MP_MT_calcPixelLightTuner
           : std::strcmp(key, kSoftRelief) == 0 ? MP_MT_calcPixelSoftRelief
                                                : MP_MT_calcPixelAddReflector;
}

void expectNear(const Rgb& px, const Rgb& expected, int tolerance, const std::string& what)
{
    // Each channel is compared on its own against an absolute tolerance, and each failing channel
    // is reported with both values.
    for (std::size_t ch = 0; ch < 3; ++ch)
        EXPECT_LE(std::abs(int(px[ch]) - int(expected[ch])), tolerance)
            << what << " channel " << ch << " is " << px[ch] << ", expected " << expected[ch];
}

// Flat 64 x 64 images: dx = dy = 0, each pixel scaled by (1 + e/2) |cos|^e (the reflector adds its colour).
TEST_F(ReliefLighting, FlatImagesAreLitByTheCosineToTheLight)
{
    struct Case {
        const char* what;
        const char* key;
        void (*edit)(MP_Params&);
        Rgb in, out;
        int tolerance;
    };
    // In every light-tuner row all channels share one scale factor, for example 20000 to 30010 and
    // 40000 to 60020, both about 1.5005. The reflector on black must stay exactly black, since
    // what it adds scales with the pixel's own luminance, which is zero.
    const Case cases[] = {
        {"light tuner, light at the centre (cos 1)", kLightTuner,
         [](MP_Params& p) { p.p[2][0] = p.p[2][1] = 0.5f; }, {20000, 40000, 1000}, {30010, 60020, 1500}, 1},
        {"light tuner, default light (cos 0.8165)", kLightTuner, nullptr, {20000, 40000, 1000}, {24498, 48996, 1224},
         1},
        {"soft relief without tint (cos 0.5971, g 0.8745)", kSoftRelief, [](MP_Params& p) { p.p[3][0] = 0.0f; },
         {32768, 20000, 32768}, {28655, 17490, 28655}, 2},
        {"soft relief, grey tint", kSoftRelief, nullptr, {32768, 32768, 32768}, {28618, 28618, 28618}, 2},
        {"soft relief, grey tint on a darker grey", kSoftRelief, nullptr, {20000, 20000, 20000},
         {17467, 17467, 17467}, 2},
        {"soft relief, coloured tint", kSoftRelief,
         [](MP_Params& p) { p.p[5][2] = 0.8f, p.p[5][3] = 0.4f, p.p[5][4] = 0.2f; }, {32768, 32768, 32768},
         {35161, 27308, 23381}, 2},
        {"reflector, defaults", kAddReflector, nullptr, {32768, 32768, 32768}, {36556, 36556, 35293}, 1},
        {"reflector on a darker grey", kAddReflector, nullptr, {10000, 10000, 10000}, {11155, 11155, 10770}, 1},
        {"reflector on black", kAddReflector, nullptr, {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = listDefaults(c.key);
        if (c.edit) c.edit(*p);
        // The out-of-place runner is used with uniform 64 x 64 input, and only the centre pixel
        // (32, 32) is checked, well away from any border shading.
        const Image out = RunOutOfPlace(driverOf(c.key), *p, Uniform(64, 64, c.in), 64, 64);
        expectNear(PixelAt(out, 64, 32, 32), c.out, c.tolerance, "centre");
    }
}

// With the reflector's colour set to zero, every sample must equal the source after the store
// round trip, with no tolerance at all.
TEST_F(ReliefLighting, ReflectorWithoutColourOrLightLeavesTheImage)
{
    const Image src = Noise(23, 17, 9);
    auto p = listDefaults(kAddReflector);
    p->p[1][2] = p->p[1][3] = p->p[1][4] = 0.0f;
    const Image out = RunChecked(MP_MT_calcPixelAddReflector, *p, src, 23, 17);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], opkit::storeOf(src[i])) << "sample " << i;
    // A black pixel among bright ones: its own luminance is 0, so nothing is added, whatever its slope.
    Image spot = Uniform(9, 9, {50000, 50000, 50000});
    // Sample index 3 * 40 is pixel 40, which is (4, 4) in a 9-pixel-wide image, the centre.
    for (int ch = 0; ch < 3; ++ch) spot[3 * 40 + ch] = 0;
    const Image lit = RunChecked(MP_MT_calcPixelAddReflector, *listDefaults(kAddReflector), spot, 9, 9);
    EXPECT_EQ(PixelAt(lit, 9, 4, 4), (Rgb{0, 0, 0}));
    // A bright neighbour does change, which shows the reflector really acted on this image and did
    // not simply leave the centre alone.
    EXPECT_NE(PixelAt(lit, 9, 3, 4), PixelAt(spot, 9, 3, 4));
}

// One pixel wide: only the column of weight 0, so Ax = 0 and dx = 0; a light to the left and one to the right
// then light the same way.
TEST_F(ReliefLighting, OnePixelWideImageHasNoHorizontalSlope)
{
    const Image src = Noise(1, 40, 4);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        // This picks the light-position row for each key, following element order: 2 for the light
        // tuner, 4 for the soft relief and 0 for the reflector.
        const int row = std::strcmp(key, kLightTuner) == 0 ? 2 : std::strcmp(key, kSoftRelief) == 0 ? 4 : 0;
        auto left = listDefaults(key);
        left->p[row][0] = 0.2f;
        left->p[row][1] = 0.3f;
        // The right-hand record is a copy of the left one that differs only in the light's x,
        // mirrored from 0.2 to 0.8 at the same y.
        auto right = std::make_unique<MP_Params>(*left);
        right->p[row][0] = 0.8f;
        const Image a = RunChecked(driverOf(key), *left, src, 1, 40);
        EXPECT_EQ(a, RunChecked(driverOf(key), *right, src, 1, 40));
        // This guards against a trivial match: two all-black outputs would also compare equal.
        EXPECT_NE(a, Image(src.size(), 0));
    }
}

// Columns wrap in panorama mode, rows never: a bright column at x = 0 shades column w - 1 only with panorama
// mode on; a bright row at y = 0 never reaches the last row. Each is held to the flat image's run in the same
// mode (the soft relief's own luminance differs a little from its plane, which shades clipped borders).
TEST_F(ReliefLighting, PanoramaWrapsColumnsOnly)
{
    const int w = 40, h = 40;   // the reflector's radius of 12 stays clear of the far side
    const Image flat = Uniform(w, h, {20000, 20000, 20000});
    Image column = flat;
    Image row = flat;
    // The column at x = 0 is set to 60000 in every row, against a flat level of 20000.
    for (int y = 0; y < h; ++y)
        for (int ch = 0; ch < 3; ++ch) column[3 * std::size_t(y * w) + ch] = 60000;
    // The first row (y = 0) is set to 60000 across its whole width.
    for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 3; ++ch) row[3 * std::size_t(x) + ch] = 60000;
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto p = listDefaults(key);
        // The reflector has no slider, so it keeps the radius of 12 from its list defaults. The
        // other two get radius 4, and their border widths are completed again for that radius.
        if (std::strcmp(key, kAddReflector) != 0) {
            p->p[0][0] = 0.16f;   // radius 4
            MP_calcKernelBorderWidths(key, p.get(), nullptr);
        }
        for (int pano = 0; pano <= 1; ++pano) {
            SCOPED_TRACE(pano ? "panorama" : "no panorama");
            MP_UI_SetPanoramaMode(pano);
            const Image f = RunChecked(driverOf(key), *p, flat, w, h);
            const Image a = RunChecked(driverOf(key), *p, column, w, h);
            const Image b = RunChecked(driverOf(key), *p, row, w, h);
            if (pano)
                EXPECT_NE(PixelAt(a, w, w - 1, h / 2), PixelAt(f, w, w - 1, h / 2));
            else
                EXPECT_EQ(PixelAt(a, w, w - 1, h / 2), PixelAt(f, w, w - 1, h / 2));
            EXPECT_EQ(PixelAt(b, w, w / 2, h - 1), PixelAt(f, w, w / 2, h - 1)) << "rows wrapped";
            // Row 1 sits next to the bright row and must be shaded, so the missing effect on the
            // last row really comes from rows not wrapping and not from a kernel too short to
            // reach.
            EXPECT_NE(PixelAt(b, w, w / 2, 1), PixelAt(f, w, w / 2, 1));
        }
    }
}

// Noise through the blending worker at opacity 50: the mean of the plain result and the source (mid-range
// values, so neither path clips); every pass reports.
TEST_F(ReliefLighting, BlendingWorkerAndProgress)
{
    // 192 rows make three passes of 64 rows on one thread, which gives the three progress records
    // expected below.
    const int w = 5, h = 3 * 64;
    Image src = Noise(w, h, 31);
    // The noise is mapped into 10000 to 39999, so neither the plain result nor the blend clips and
    // the plain mean holds.
    for (unsigned short& v : src) v = static_cast<unsigned short>(10000 + v % 30000);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto p = listDefaults(key);
        const Image plain = RunChecked(driverOf(key), *p, src, w, h);
        EXPECT_NE(plain, src);
        // This picks the combo row, which is the element count before the combo: 3 for the light
        // tuner, 6 for the soft relief and 2 for the reflector.
        const int combo = std::strcmp(key, kLightTuner) == 0 ? 3 : std::strcmp(key, kSoftRelief) == 0 ? 6 : 2;
        auto half = std::make_unique<MP_Params>(*p);
        half->p[combo][1] = 50.0f;
        const Image mixed = RunChecked(driverOf(key), *half, src, w, h);
        // The expected value is the integer mean of source and plain result; the tolerance of 1
        // covers the rounding in the two paths.
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(std::abs(int(mixed[i]) - (int(src[i]) + int(plain[i])) / 2), 1) << "sample " << i;

        MP_FrameSetThreadCount(1);   // three passes of 64 rows
        MP_DriverProgressContext = {5, 0.0f, 1.0f};
        HDRProgressTestSink sink;
        RunOutOfPlace(driverOf(key), *p, src, w, h);
        MP_FrameSetThreadCount(0);
        const QList<HDRProgressTestSink::Record> records = sink.records();
        ASSERT_EQ(records.size(), 3);
        // Progress is reported as i + 1 over 3 after each pass, ending at exactly 1.
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(records[i].message.progress, float(i + 1) / 3.0f);
    }
}

TEST_F(ReliefLighting, FailuresLeaveTheDestinationAlone)
{
    const int w = 64, h = 16;
    const Image src = Noise(w, h, 2);
    // The 0x5A5A fill makes any write to the destination visible.
    const Image untouched(src.size(), 0x5A5A);
    // Each call gets a copy of the record and fresh buffers. The injected failure is switched off
    // right after the driver returns, so it cannot hit a later allocation in the test.
    auto run = [&](const char* key, const MP_Params& p) {
        auto q = std::make_unique<MP_Params>(p);
        Image in = src, out = untouched;
        const int rc = driverOf(key)(w, h, in.data(), out.data(), 6, 6, q.get());
        MP_TestFailAllocations(0, 0);
        return std::make_pair(rc, out);
    };
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto p = listDefaults(key);
        // Clearing the buffer first makes the scratch buffer's float plane the first allocation of
        // the run, which is the one made to fail.
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 0);   // the float plane in the scratch buffer
        const auto r = run(key, *p);
        EXPECT_EQ(r.first, MP_OUTOFMEMORY);
        EXPECT_EQ(r.second, untouched);
        // Bad arguments write nothing.
        Image in = src, out = untouched;
        // Null source or record returns MP_ZEROPOINTER. A zero width or negative height returns
        // MP_SUCCESS, and in all four cases the destination is checked to be untouched.
        EXPECT_EQ(driverOf(key)(w, h, nullptr, out.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driverOf(key)(w, h, in.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(driverOf(key)(0, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driverOf(key)(w, -1, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, untouched);
    }
    // The soft relief's own allocations after a run of the same size, so the scratch buffer and the geometry
    // tables exist: the grey plane first, then the smoothing blur's work block. "Glättung" 1 on 64 pixels
    // blurs with radius 1 and must fail with it; at 0 nothing is blurred and nothing more is allocated.
    auto p = listDefaults(kSoftRelief);
    // One untouched run of the same size leaves the scratch buffer and geometry tables in place,
    // so the grey plane becomes the first allocation.
    RunOutOfPlace(MP_MT_calcPixelSoftRelief, *p, src, w, h);
    MP_TestFailAllocations(1, 0);
    auto r = run(kSoftRelief, *p);
    EXPECT_EQ(r.first, MP_OUTOFMEMORY) << "grey plane";
    EXPECT_EQ(r.second, untouched);
    p->p[2][0] = 1.0f;
    // Going by the comments above, the second argument 1 lets one allocation through, the grey
    // plane, so the failure hits the smoothing blur's work block.
    MP_TestFailAllocations(1, 1);
    r = run(kSoftRelief, *p);
    EXPECT_EQ(r.first, MP_OUTOFMEMORY) << "smoothing blur";
    EXPECT_EQ(r.second, untouched);
    // At Glättung 0 no blur block is requested, so the armed failure is never reached and the run
    // succeeds with written output.
    p->p[2][0] = 0.0f;
    MP_TestFailAllocations(1, 1);
    r = run(kSoftRelief, *p);
    EXPECT_EQ(r.first, MP_SUCCESS) << "no blur at Glättung 0";
    EXPECT_NE(r.second, untouched);
}

// Slope weights fill every column the walk reads: the record completion makes lx odd (13 at the reflector's
// radius of 12), and a run must not depend on what an earlier operator left in the outermost entries.
TEST_F(ReliefLighting, OuterSlopeColumnsDoNotDependOnHistory)
{
    const int w = 40, h = 30;
    const Image src = Noise(w, h, 12);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto p = listDefaults(key);
        // Both slope tables are first zeroed, then filled with 7, before two identical runs. Equal
        // results show that every entry the walk reads is written by the run itself.
        std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, 0.0f);
        std::fill(MP_SlopeWeightAbsTable, MP_SlopeWeightAbsTable + MP_SLOPE_TABLE_SIZE, 0.0f);
        const Image a = RunOutOfPlace(driverOf(key), *p, src, w, h);
        std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, 7.0f);
        std::fill(MP_SlopeWeightAbsTable, MP_SlopeWeightAbsTable + MP_SLOPE_TABLE_SIZE, 7.0f);
        EXPECT_EQ(a, RunOutOfPlace(driverOf(key), *p, src, w, h));
    }
    // Entry 500 of lx is 13 for the reflector's defaults, the odd width derived from its radius of
    // 12.
    EXPECT_EQ(listDefaults(kAddReflector)->lx[500], 13);
}

// This test pins the three list definitions: name, element order and attributes, followed by one
// combo and one geometry element, and the geometry row the kernel reports.
TEST(ReliefLightingKeys, OperatorListEntries)
{
    struct Element {
        const char* tag;
        const char* name;
        const char* visible;
        const char* def;    // slider default
        const char* unit;   // null: no unit attribute
        const char* low;
        const char* high;
        // Colours reuse x and y for r and g, and def holds b, which is parsed with std::stof
        // below.
        float x, y;         // position; colour r, g (b in def for colours)
    };
    struct Definition {
        const char* key;
        const char* name;
        std::vector<Element> elements;   // before combo and geometry
        // The geometry row equals the element count plus one for the combo: 3 + 1 = 4, 6 + 1 = 7
        // and 2 + 1 = 3.
        int geometryRow;
    };
    const Definition defs[] = {
        {kLightTuner, "Lichttuner",
         {{"slider", "Radius", "1", "0.5", "px", "klein", "groß", 0, 0},
          {"slider", "Lichtschärfe", "1", "0.5", nullptr, "gering", "hoch", 0, 0},
          {"position", "Position", "1", nullptr, nullptr, nullptr, nullptr, 0.4f, 0.4f}},
         4},
        {kSoftRelief, "Weiches Relief",
         {{"slider", "Radius", "1", "0.50", "px", nullptr, nullptr, 0, 0},
          {"slider", "Schärfe", "1", "0.75", nullptr, nullptr, nullptr, 0, 0},
          {"slider", "Glättung", "1", "0.35", nullptr, nullptr, nullptr, 0, 0},
          {"slider", "Farbtonung", "0", "0.50", "%", nullptr, nullptr, 0, 0},
          {"position", "Lichtquelle", "1", nullptr, nullptr, nullptr, nullptr, 0.4f, 0.4f},
          {"color", "Farbton", "1", "0.5", nullptr, nullptr, nullptr, 0.5f, 0.5f}},
         7},
        {kAddReflector, "Foto-Reflektor",
         {{"position", "Position", "1", nullptr, nullptr, nullptr, nullptr, 0.25f, 0.25f},
          {"color", "Farbe", "1", "0.6", nullptr, nullptr, nullptr, 0.9f, 0.9f}},
         3},
    };
    const QDomDocument doc = oplist::operatorList();
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        // Each key must appear exactly once in the operator list.
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        std::vector<QDomElement> elements;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) elements.push_back(e);
        ASSERT_EQ(elements.size(), d.elements.size() + 2);
        EXPECT_EQ(elements[d.elements.size()].tagName(), QStringLiteral("combo"));
        EXPECT_EQ(elements[d.elements.size() + 1].tagName(), QStringLiteral("geometry"));
        for (std::size_t i = 0; i < d.elements.size(); ++i) {
            const Element& x = d.elements[i];
            const QDomElement& e = elements[i];
            SCOPED_TRACE(x.name);
            auto attr = [&](const char* name) { return e.attribute(QLatin1String(name)).toStdString(); };
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(attr("name"), x.name);
            EXPECT_EQ(attr("visible"), x.visible);
            if (std::string(x.tag) == "slider") {
                // Sliders named Radius must range from 1 to 50 and carry isradius 1; all other
                // sliders range from 0 to 100 with isradius 0.
                EXPECT_EQ(attr("min"), std::string(x.name) == "Radius" ? "1" : "0");
                EXPECT_EQ(attr("max"), std::string(x.name) == "Radius" ? "50" : "100");
                EXPECT_EQ(attr("default"), x.def);
                EXPECT_EQ(attr("isradius"), std::string(x.name) == "Radius" ? "1" : "0");
                // A null unit, low or high means the attribute must be absent, not empty.
                EXPECT_EQ(e.hasAttribute(QStringLiteral("unit")), x.unit != nullptr);
                if (x.unit) {
                    EXPECT_EQ(attr("unit"), x.unit);
                }
                EXPECT_EQ(e.hasAttribute(QStringLiteral("low")), x.low != nullptr);
                if (x.low) {
                    EXPECT_EQ(attr("low"), x.low);
                    EXPECT_EQ(attr("high"), x.high);
                }
            } else if (std::string(x.tag) == "position") {
                EXPECT_EQ(attr("type"), "1");
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("x")).toFloat(), x.x);
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("y")).toFloat(), x.y);
            } else {
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("r")).toFloat(), x.x);
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("g")).toFloat(), x.y);
                EXPECT_FLOAT_EQ(e.attribute(QStringLiteral("b")).toFloat(), std::stof(x.def));
            }
        }
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), d.geometryRow);
    }
}

TEST(ReliefLightingKeys, DispatcherAndRunEntry)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    // The calculation mode is forced to CPU and restored at the end, together with the progress
    // context.
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const MP_DriverProgress progress = MP_DriverProgressContext;
    const int w = 67, h = 45;
    const Image src = Noise(w, h, 4567);
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        // The dispatcher must hand back the same driver function that driverOf names for the key.
        EXPECT_EQ(MP_GetDriver(key), driverOf(key));
        auto p = listDefaults(key);
        // The record is completed for this size before being copied, so the direct driver run gets
        // the same completed record as the dispatch.
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        auto q = std::make_unique<MP_Params>(*p);
        Image in = src, viaDispatch(src.size());
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), viaDispatch.data(), 6, 6, p.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(viaDispatch, RunChecked(driverOf(key), *q, src, w, h));
        EXPECT_NE(viaDispatch, src);
        auto r = listDefaults(key);
        Image inPlace = src;
        // The run entry works in place, with one buffer as both source and destination, starting
        // from an uncompleted list record. It must return 0 and match the out-of-place dispatch
        // result exactly.
        ASSERT_EQ(cl->runKernel(key, w, h, inPlace.data(), inPlace.data(), 6, 6, r.get(), -1, 0.0f, 1.0f, true, true),
                  0);
        EXPECT_EQ(inPlace, viaDispatch);
    }
    MP_UI_SetCalcMode(mode);
    MP_DriverProgressContext = progress;
}

}   // namespace
