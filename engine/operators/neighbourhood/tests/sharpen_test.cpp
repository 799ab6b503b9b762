// Min/max sharpening, gradient-guided sharpen and soften, and the relief workers they share.

#include "sharpen.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "kernel_widths.h"
#include "local_contrast.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"
#include "relief_workers.h"
#include "shared_tables.h"
#include "spline_warp.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

// Each test first makes sure the neighbourhood, detail and tonal families are registered and the
// engine initialised. The tests overwrite the global MP_DriverProgressContext, so it is saved in
// SetUp and written back in TearDown.
class SharpenTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_progress = MP_DriverProgressContext;
    }
    void TearDown() override { MP_DriverProgressContext = m_progress; }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// Compares each of the three channels separately. The samples are cast to int before subtracting
// so that a pixel darker than expected gives a negative difference for std::abs rather than an
// unsigned wrap.
void expectNear(const Rgb& px, const Rgb& expected, int tolerance, const std::string& what)
{
    for (std::size_t ch = 0; ch < 3; ++ch)
        EXPECT_LE(std::abs(int(px[ch]) - int(expected[ch])), tolerance)
            << what << " channel " << ch << " is " << px[ch] << ", expected " << expected[ch];
}

// 5 x 5 of 40000 with a dark centre of 20000.
Image fixtureE()
{
    Image img = opkit::Uniform(5, 5, {40000, 40000, 40000});
    // Index 12 is pixel (2, 2), because 2 × 5 + 2 = 12. Its three channels start at sample 3 × 12.
    for (std::size_t ch = 0; ch < 3; ++ch) img[3 * 12 + ch] = 20000;
    return img;
}

// Sharpen's record: strength, a flat mask curve at 1, combo (0, 100) in row 2.
std::unique_ptr<MP_Params> sharpenRecord(float strength)
{
    // Row 1 carries the mask curve, which sits flat at 1 so that it lets the whole effect through.
    auto p = opkit::Record(2);
    p->p[0][0] = strength;
    opkit::SetFlatCurve(*p, 1, 1.0f);
    return p;
}

// SubSharpen's record as the chain sets it: strength and limit pull, no combo row.
std::unique_ptr<MP_Params> subSharpenRecord(float strength, float pull)
{
    // Row 1 holds the pull that scales the limit. With no combo row, nothing restricts the effect
    // to part of the image.
    auto p = opkit::Record(0);
    p->p[0][0] = strength;
    p->p[0][1] = 0.0f;
    p->p[1][0] = pull;
    return p;
}

// The gradient operators' record with lx for the key's radius, as the record completion makes it.
std::unique_ptr<MP_Params> gradientRecord(const char* key, float radius, float contours, float strength)
{
    auto p = opkit::Record(5);
    p->p[0][0] = radius;
    p->p[1][0] = contours;
    p->p[2][0] = strength;
    p->p[3][0] = 0.223f;
    opkit::SetFlatCurve(*p, 4, 1.0f);
    // Fills the record's lx table for this key's radius, as the record completion does before a
    // real run.
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// ---- Sharpen and SubSharpen ---------------------------------------------------------------------------

TEST_F(SharpenTest, SharpenStretchesTheDarkSpot)
{
    // Runs the sharpen on fixture E at strength 0.5. Windows that contain the dark centre are
    // stretched: the centre drops below 20000 and its eight neighbours rise above 40000. All other
    // pixels see a flat window and only go through the store round trip, so 40000 comes back as
    // 39999.
    const Image out = opkit::RunChecked(MP_MT_calcPixelSharpen, *sharpenRecord(0.5f), fixtureE(), 5, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool centre = x == 2 && y == 2;
            const bool ring = !centre && std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1;
            const unsigned short v = centre ? 17637 : ring ? 42948 : 39999;   // flat windows: the round trip
            expectNear(opkit::PixelAt(out, 5, x, y), {v, v, v}, 1,
                       "pixel " + std::to_string(x) + "," + std::to_string(y));
        }
    }
}

TEST_F(SharpenTest, NeutralSettingsGiveTheRoundTrip)
{
    struct Case {
        const char* what;
        Image src;
        float strength;
        float curve;    // the mask curve's level
        float weight;   // each luminance weight; 0 keeps the defaults
    };
    // Each case removes the effect in a different way: zero strength, a window with no spread, a
    // mask curve that passes nothing, and a luminance plane clamped at white. Every output sample
    // must therefore equal the source's store round trip exactly.
    const Case cases[] = {
        {"strength 0", opkit::Noise(9, 7, 11), 0.0f, 1.0f, 0.0f},
        {"flat image at full strength", opkit::Uniform(9, 7, {1234, 40000, 65535}), 1.0f, 1.0f, 0.0f},
        {"mask curve at 0", opkit::Noise(9, 7, 12), 1.0f, 0.0f, 0.0f},
        // Weights summing to 3 would give grey values far above the curve table; the plane is clamped.
        {"white with weights (1, 1, 1)", opkit::Uniform(9, 7, {65535, 65535, 65535}), 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = sharpenRecord(c.strength);
        opkit::SetFlatCurve(*p, 1, c.curve);
        // A weight of 0 means the case keeps the record's default luminance weights.
        if (c.weight > 0.0f) p->lumr = p->lumg = p->lumb = c.weight;
        const Image out = opkit::RunChecked(MP_MT_calcPixelSharpen, *p, c.src, 9, 7);
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], opkit::storeOf(c.src[i])) << "sample " << i;
    }
}

// A dark column at x = 0 reaches column w - 1 only in panorama mode; a dark row at y = 0 never reaches the
// last row. SubSharpen reads the same window.
TEST_F(SharpenTest, WindowWrapsColumnsOnlyInPanoramaMode)
{
    const int w = 6, h = 5;
    // The column image has a dark column at x = 0, and the row image has a dark row at y = 0. Both
    // are otherwise 40000.
    Image column = opkit::Uniform(w, h, {40000, 40000, 40000});
    Image row = column;
    for (int y = 0; y < h; ++y)
        for (int ch = 0; ch < 3; ++ch) column[3 * std::size_t(y * w) + ch] = 20000;
    for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 3; ++ch) row[3 * std::size_t(x) + ch] = 20000;
    struct Driver {
        const char* what;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> record;
        // SubSharpen has no fixed flat value, so 0 tells the loop to read the flat value from the
        // output image instead.
        unsigned short untouched;   // a bright pixel with a flat window
    };
    Driver drivers[] = {{"Sharpen", MP_MT_calcPixelSharpen, sharpenRecord(0.5f), 39999},
                        {"SubSharpen", MP_MT_calcPixelSubSharpen, subSharpenRecord(0.5f, 1.0f), 0}};
    for (Driver& d : drivers) {
        SCOPED_TRACE(d.what);
        for (int pano = 0; pano <= 1; ++pano) {
            SCOPED_TRACE(pano ? "panorama" : "no panorama");
            // Switches the global panorama mode, which decides whether the window wraps around the
            // left and right edges.
            MP_UI_SetPanoramaMode(pano);
            const Image outColumn = opkit::RunChecked(d.driver, *d.record, column, w, h);
            const Image outRow = opkit::RunChecked(d.driver, *d.record, row, w, h);
            // SubSharpen also stretches flat windows a little (its upper limit is raised by a half).
            const unsigned short flat = d.untouched ? d.untouched : opkit::PixelAt(outColumn, w, 3, 2)[0];
            // Column w - 1 sees the dark column at x = 0 only when the window wraps. It is then
            // stretched at least 2000 above the flat value; without wrapping it must equal the
            // flat value.
            const unsigned short last = opkit::PixelAt(outColumn, w, w - 1, 2)[0];
            if (pano)
                EXPECT_GT(last, flat + 2000) << "column w - 1 beside the wrapped dark column";
            else
                EXPECT_EQ(last, flat);
            // The last row must match row 3, which is well away from the dark row, so the window
            // never wraps from top to bottom. Row 1 is next to the dark row and must rise clearly.
            EXPECT_EQ(opkit::PixelAt(outRow, w, 3, h - 1)[0], opkit::PixelAt(outRow, w, 3, 3)[0]) << "rows wrapped";
            EXPECT_GT(opkit::PixelAt(outRow, w, 3, 1)[0], opkit::PixelAt(outRow, w, 3, 3)[0] + 2000);
        }
    }
}

TEST_F(SharpenTest, SubSharpenStrengthAndPull)
{
    const Image noise = opkit::Noise(11, 6, 3);
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelSubSharpen, *subSharpenRecord(0.0f, 0.7f), noise, 11, 6), noise)
        << "B = 0 returns the source exactly";
    // The ring around the dark centre gets the same stretch as Sharpen gives at strength 0.5 with
    // a pull of 1.
    const Image out = opkit::RunChecked(MP_MT_calcPixelSubSharpen, *subSharpenRecord(0.5f, 1.0f), fixtureE(), 5, 5);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            if (x != 2 || y != 2) expectNear(opkit::PixelAt(out, 5, x, y), {42948, 42948, 42948}, 1, "ring");
    // A pull beyond 1 from a record cannot overflow the 14-bit mixes: it counts as 1.
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelSubSharpen, *subSharpenRecord(0.5f, 40.0f), fixtureE(), 5, 5), out);
}

// The style's two calls in place equal two separate runs; geometry: outside an additive set SubSharpen
// writes the source unchanged and Sharpen the round trip.
TEST_F(SharpenTest, RepeatedCallsAndGeometry)
{
    // The first part checks that running in place twice gives the same result as two out-of-place
    // runs fed one into the other. The same record copy q is used for both in-place calls.
    const int w = 13, h = 9;
    const Image src = opkit::Noise(w, h, 21);
    auto p = sharpenRecord(0.8f);
    Image twice = src;
    auto q = std::make_unique<MP_Params>(*p);
    ASSERT_EQ(MP_MT_calcPixelSharpen(w, h, twice.data(), twice.data(), 6, 6, q.get()), MP_SUCCESS);
    ASSERT_EQ(MP_MT_calcPixelSharpen(w, h, twice.data(), twice.data(), 6, 6, q.get()), MP_SUCCESS);
    const Image first = opkit::RunOutOfPlace(MP_MT_calcPixelSharpen, *p, src, w, h);
    EXPECT_EQ(twice, opkit::RunOutOfPlace(MP_MT_calcPixelSharpen, *p, first, w, h));
    // Makes sure the sharpen really changes the noise, so the equality checks above compare
    // outputs that the operator has actually altered.
    EXPECT_NE(first, src);

    // The same geometry set goes into Sharpen's row 3 and SubSharpen's row 2. Those are the rows
    // each operator reads its geometry from.
    const float set[8] = {1.0f, 0.2f, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f};   // hard, over the left part
    auto masked = sharpenRecord(0.8f);
    std::memcpy(masked->p[3], set, sizeof set);
    auto sub = subSharpenRecord(0.8f, 0.5f);
    std::memcpy(sub->p[2], set, sizeof set);
    const Image a = opkit::RunChecked(MP_MT_calcPixelSharpen, *masked, src, w, h);
    const Image b = opkit::RunChecked(MP_MT_calcPixelSubSharpen, *sub, src, w, h);
    for (int y = 0; y < h; ++y) {
        // Covers the columns right of the middle. There Sharpen must write only the store round
        // trip, and SubSharpen the source exactly.
        for (int x = w / 2 + 1; x < w; ++x) {
            for (std::size_t ch = 0; ch < 3; ++ch) {
                ASSERT_EQ(opkit::PixelAt(a, w, x, y)[ch], opkit::storeOf(opkit::PixelAt(src, w, x, y)[ch]));
                ASSERT_EQ(opkit::PixelAt(b, w, x, y)[ch], opkit::PixelAt(src, w, x, y)[ch]);
            }
        }
    }
    // Pixel (0, 4) lies inside the set, so both operators must change it.
    EXPECT_NE(opkit::PixelAt(a, w, 0, 4), opkit::PixelAt(src, w, 0, 4));
    EXPECT_NE(opkit::PixelAt(b, w, 0, 4), opkit::PixelAt(src, w, 0, 4));
}

TEST_F(SharpenTest, ReportsAfterEveryEighthPass)
{
    // One thread, 17 x 64 rows: seventeen passes, reports after passes 0, 8 and 16.
    MP_FrameSetThreadCount(1);
    // With one thread and 17 × 64 = 1088 rows there are seventeen passes of 64 rows. Reports
    // follow passes 0, 8 and 16, ending at rows 64, 576 and 1088.
    const int w = 3, h = 17 * 64;
    const Image src = opkit::Noise(w, h, 17);
    const MP_DriverFn drivers[] = {MP_MT_calcPixelSharpen, MP_MT_calcPixelSubSharpen};
    for (MP_DriverFn driver : drivers) {
        // The three fields are the progress step, the base and the scale. Each report gives base +
        // scale × rows done / h; the first is 0.1 + 0.5 × 64 / 1088.
        MP_DriverProgressContext = {4, 0.1f, 0.5f};
        HDRProgressTestSink sink;
        auto p = driver == MP_MT_calcPixelSharpen ? sharpenRecord(0.5f) : subSharpenRecord(0.5f, 0.5f);
        opkit::RunOutOfPlace(driver, *p, src, w, h);
        const QList<HDRProgressTestSink::Record> records = sink.records();
        ASSERT_EQ(records.size(), 3);
        const float ends[3] = {64.0f, 9 * 64.0f, 17 * 64.0f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(records[i].message.step, 4);
            EXPECT_FLOAT_EQ(records[i].message.progress, 0.1f + 0.5f * ends[i] / float(h));
        }
    }
}

// ---- Gradient sharpen and soften ----------------------------------------------------------------------

TEST(GradientMappings, ExponentsAndRadius)
{
    // Both exponent mappings give 0.5635 at a slider value of 0.5 but part at 1. The sharpen
    // exponent falls to 0.001 there, while the soften exponent rises to 2.251.
    EXPECT_NEAR(MP_GradientSharpenExponent(0.5f), 0.5635f, 1e-6f);
    EXPECT_NEAR(MP_GradientSoftenExponent(0.5f), 0.5635f, 1e-6f);
    EXPECT_NEAR(MP_GradientSharpenExponent(1.0f), 0.001f, 1e-7f);
    EXPECT_NEAR(MP_GradientSoftenExponent(1.0f), 2.251f, 1e-6f);
    auto p = opkit::Record(5);
    struct Case {
        float slider;
        int radius;
    };
    // These pairs fit a radius of slider × 50 × 0.5, truncated and held between 1 and 500. For
    // example, 0.125 × 25 = 3.125 gives 3, 1.0 gives 25, 1e6 stops at 500, and 0.01 or NaN gives
    // 1.
    const Case cases[] = {{0.125f, 3}, {0.0f, 1}, {0.01f, 1}, {1.0f, 25}, {1e6f, 500}, {std::nanf(""), 1}};
    for (const Case& c : cases) EXPECT_EQ(MP_SlopeRadius(p.get(), c.slider, 50.0f), c.radius) << c.slider;
}

const char* const kGradientKeys[] = {"MP_calcPixelGradientHDSharpen", "MP_calcPixelGradientSoften"};

TEST_F(SharpenTest, GradientNeutralCases)
{
    const int w = 12, h = 10;
    const Image noise = opkit::Noise(w, h, 5);
    for (const char* key : kGradientKeys) {
        SCOPED_TRACE(key);
        // Looks the driver up by its key in the registered families. Both gradient keys must be
        // registered.
        const MP_DriverFn driver = MP_GetDriver(key);
        ASSERT_NE(driver, nullptr);
        // With strength 0 the output must equal the noise input exactly, not just its round trip.
        EXPECT_EQ(opkit::RunChecked(driver, *gradientRecord(key, 0.125f, 0.5f, 0.0f), noise, w, h), noise)
            << "strength 0";
    }
    // Weights (0.25, 0.5, 0.25): the float luminance equals the 14-bit plane value, every difference is 0 and
    // the contour is 0, also in the clipped border windows.
    auto p = gradientRecord(kGradientKeys[0], 0.125f, 0.5f, 1.0f);
    // These weights are exact in 14 bits (4096, 8192, 4096). For (20000, 30000, 52000), the float
    // sum 5000 + 15000 + 13000 and the integer sum 132000 × 4096 >> 14 both give 33000.
    p->lumr = 0.25f;
    p->lumg = 0.5f;
    p->lumb = 0.25f;
    const Image flat = opkit::Uniform(w, h, {20000, 30000, 52000});
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelGradientHDSharpen, *p, flat, w, h), flat);
}

// On a flat image the softening contour is 65535 everywhere: b = (12288 x 16383) >> 14 = 12287, so each
// channel is (LC x 12287 + src x 4097) >> 14 with LC the local contrast run on the record the driver makes.
TEST_F(SharpenTest, SoftenOnAFlatImageBlendsInTheLowestLocalContrast)
{
    const int w = 16, h = 12;
    const Image flat = opkit::Uniform(w, h, {21000, 36000, 50000});
    auto p = gradientRecord(kGradientKeys[1], 0.125f, 0.5f, 0.75f);
    p->lumr = 0.25f;
    p->lumg = 0.5f;
    p->lumb = 0.25f;
    // The 12287 and 4097 in the check below add up to 16384, so the output is a 14-bit blend. Most
    // of it comes from the local contrast image, and the rest from the source.
    const Image out = opkit::RunChecked(MP_MT_calcPixelGradientSoften, *p, flat, w, h);

    // Rebuilds the record the driver hands to its nested local contrast run. Strength goes to 0.1
    // and kernel widths are set for a radius of int(50 × 0.5) = 25. Row 4's mask curve moves into
    // row 2, row 3 becomes a combo of (0, 100), and row 4 is cleared.
    auto lc = std::make_unique<MP_Params>(*p);
    float curve[MP_MAX_PARAMETERSETS];
    std::memcpy(curve, lc->p[4], sizeof curve);
    lc->p[0][0] = 0.1f;
    MP_calcKernelWidths(int(1.0f * 50.00000074505806 * 0.5f), lc.get());
    lc->p[1][0] = 0.0f;
    std::memcpy(lc->p[2], curve, sizeof curve);
    lc->p[3][0] = 0.0f;
    lc->p[3][1] = 100.0f;
    std::memset(lc->p[4], 0, sizeof lc->p[4]);
    const Image contrast = opkit::RunOutOfPlace(MP_MT_calcPixelLocalContrast, *lc, flat, w, h);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], (int(contrast[i]) * 12287 + int(flat[i]) * 4097) >> 14) << "sample " << i;
    // Makes sure the blend really moves the flat image, so the per-sample formula check is not
    // passing on an untouched copy.
    EXPECT_NE(out, flat);
}

// Both sharpen an edge differently: the sharpening contour is high on the edge, the softening one low.
TEST_F(SharpenTest, GradientOperatorsActWhereTheirContourIs)
{
    const int w = 24, h = 12;
    // A vertical edge from 15000 to 45000 runs at x = w / 2, down the whole height.
    Image src = opkit::Uniform(w, h, {15000, 15000, 15000});
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) src[3 * std::size_t(y * w + x) + ch] = 45000;
    const Image sharp =
        opkit::RunChecked(MP_MT_calcPixelGradientHDSharpen, *gradientRecord(kGradientKeys[0], 0.125f, 0.5f, 1.0f),
                          src, w, h);
    const Image soft = opkit::RunChecked(MP_MT_calcPixelGradientSoften,
                                         *gradientRecord(kGradientKeys[1], 0.125f, 0.5f, 1.0f), src, w, h);
    // Beside the edge the sharpening moves the pixel, far from it (flat, contour about 0) it stays.
    EXPECT_NE(opkit::PixelAt(sharp, w, w / 2, 6), opkit::PixelAt(src, w, w / 2, 6));
    // Column 2 is far from the edge, where the window is flat. A tolerance of 40 allows for small
    // float and rounding effects.
    expectNear(opkit::PixelAt(sharp, w, 2, 6), opkit::PixelAt(src, w, 2, 6), 40, "far from the edge");
    // The softening leaves the edge pixel (contour about 0) nearly alone.
    expectNear(opkit::PixelAt(soft, w, w / 2, 6), opkit::PixelAt(src, w, w / 2, 6), 40, "softening on the edge");
}

// The slope walk's columns reach lx[500 + ky], which the record completion makes odd: at a slope radius of 2
// it is 3. Those outer columns weigh with this run's weights, not with what an earlier run left.
TEST_F(SharpenTest, OuterSlopeColumnsDoNotDependOnHistory)
{
    const int w = 14, h = 11;
    const Image src = opkit::Noise(w, h, 19);
    for (const char* key : kGradientKeys) {
        SCOPED_TRACE(key);
        auto p = gradientRecord(key, 0.081f, 0.4f, 0.9f);
        // A slider of 0.081 gives a slope radius of 2. The completed record then has lx[500] = 3,
        // so the walk reaches columns that a radius of 2 alone would not.
        ASSERT_EQ(MP_SlopeRadius(p.get(), 0.081f, 50.0f), 2);
        ASSERT_EQ(p->lx[500], 3);
        // The global slope tables are first zeroed and later filled with 7. Equal outputs show
        // that the driver writes every entry it reads before using it.
        std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, 0.0f);
        std::fill(MP_SlopeWeightAbsTable, MP_SlopeWeightAbsTable + MP_SLOPE_TABLE_SIZE, 0.0f);
        const Image a = opkit::RunOutOfPlace(MP_GetDriver(key), *p, src, w, h);
        std::fill(MP_SlopeWeightTable, MP_SlopeWeightTable + MP_SLOPE_TABLE_SIZE, 7.0f);
        std::fill(MP_SlopeWeightAbsTable, MP_SlopeWeightAbsTable + MP_SLOPE_TABLE_SIZE, 7.0f);
        EXPECT_EQ(a, opkit::RunOutOfPlace(MP_GetDriver(key), *p, src, w, h));
    }
}

// After the run the caller's record is as it was except for the geometry tables of row 6; progress runs in
// the first half for the contour passes and in the second for the local contrast run; nothing after.
TEST_F(SharpenTest, GradientKeepsTheRecordAndSplitsTheProgress)
{
    const int w = 9, h = 70;
    const Image src = opkit::Noise(w, h, 8);
    MP_FrameSetThreadCount(1);
    for (const char* key : kGradientKeys) {
        SCOPED_TRACE(key);
        auto p = gradientRecord(key, 0.125f, 0.3f, 0.6f);
        opkit::SetCurve(*p, 4, {0.1f, 0.3f, 0.5f, 0.6f, 0.9f, 1.0f});
        auto expected = std::make_unique<MP_Params>(*p);
        // The expected record is the caller's copy with row 6's geometry sets computed for this
        // image. Those geometry tables are the only part the driver may change.
        ASSERT_EQ(MP_calcGeometrySets(w, h, 6, expected.get()), MP_SUCCESS);
        MP_DriverProgressContext = {2, 0.2f, 0.6f};
        HDRProgressTestSink sink;
        Image in = src, out(src.size());
        ASSERT_EQ(MP_GetDriver(key)(w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        // Compares the whole record byte by byte, so any field the driver leaves changed shows up.
        EXPECT_EQ(std::memcmp(p.get(), expected.get(), sizeof(MP_Params)), 0) << "record changed";
        const QList<HDRProgressTestSink::Record> records = sink.records();
        ASSERT_GE(records.size(), 3);
        // One contour pass on 70 rows with one thread: 0.2 + 0.3; then the local contrast run's reports.
        EXPECT_FLOAT_EQ(records[0].message.progress, 0.5f);
        for (int i = 1; i < records.size(); ++i) {
            EXPECT_GE(records[i].message.progress, 0.5f - 1e-6f);
            EXPECT_LE(records[i].message.progress, 0.8f + 1e-6f);
        }
        EXPECT_FLOAT_EQ(records.back().message.progress, 0.8f) << "the final passes report nothing";
        // Left halved by this driver and halved again by the local contrast run (each documents it); the
        // dispatcher sets the span again before the next operator.
        EXPECT_FLOAT_EQ(MP_DriverProgressContext.scale, 0.15f);
    }
}

TEST_F(SharpenTest, FailuresLeaveDestinationAndRecordAlone)
{
    const int w = 9, h = 7;
    const Image src = opkit::Noise(w, h, 2);
    // The destination is prefilled with a 0x5A5A pattern, so any write shows up as a changed
    // sample.
    const Image untouched(src.size(), 0x5A5A);
    auto expectFailure = [&](MP_DriverFn driver, const MP_Params& p, const char* what) {
        SCOPED_TRACE(what);
        auto q = std::make_unique<MP_Params>(p);
        Image in = src, out = untouched;
        // The refused allocation must make the driver return MP_OUTOFMEMORY. The refusal is then
        // disarmed, so later calls and the next case allocate normally.
        EXPECT_EQ(driver(w, h, in.data(), out.data(), 6, 6, q.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(out, untouched);
        // Compares against the caller's record, so a failing run must not leave any partial change
        // in the copy it was given.
        EXPECT_EQ(std::memcmp(q.get(), &p, sizeof(MP_Params)), 0) << "record changed";
    };
    // The luminance plane of the min/max operators.
    for (MP_DriverFn driver : {MP_MT_calcPixelSharpen, MP_MT_calcPixelSubSharpen}) {
        auto p = driver == MP_MT_calcPixelSharpen ? sharpenRecord(0.5f) : subSharpenRecord(0.5f, 0.5f);
        MP_ClearBuffer();
        // Arms a refusal of the first allocation, which for the min/max operators is the luminance
        // plane.
        MP_TestFailAllocations(1, 0);
        expectFailure(driver, *p, "luminance plane");
    }
    for (const char* key : kGradientKeys) {
        SCOPED_TRACE(key);
        const MP_DriverFn driver = MP_GetDriver(key);
        auto p = gradientRecord(key, 0.125f, 0.5f, 0.75f);
        // k picks which allocation is refused: 0 to 2 are the driver's own buffers in the order
        // listed, and 3 is the first plane of the nested local contrast run.
        for (int k = 0; k < 3; ++k) {   // the float plane, the contour plane, the local-contrast image
            MP_TestFailAllocations(1, k);
            expectFailure(driver, *p, "a plane");
        }
        MP_TestFailAllocations(1, 3);   // the first plane of the local contrast run
        expectFailure(driver, *p, "local contrast run");
    }
    // Bad arguments.
    const MP_DriverFn all[] = {MP_MT_calcPixelSharpen, MP_MT_calcPixelSubSharpen, MP_MT_calcPixelGradientHDSharpen,
                               MP_MT_calcPixelGradientSoften};
    auto p = gradientRecord(kGradientKeys[0], 0.125f, 0.5f, 0.75f);
    for (MP_DriverFn driver : all) {
        Image in = src, out = untouched;
        EXPECT_EQ(driver(w, h, nullptr, out.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(w, h, in.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(w, h, in.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        // A zero width or height returns success without writing anything. The check after the
        // calls confirms the destination still holds the fill pattern.
        EXPECT_EQ(driver(0, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(w, 0, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, untouched);
    }
}

// The gradient operators nest the local contrast run, whose detail mask is blurred: each allocation of the whole
// run refused in turn, that blur's among them, fails the run with the picture as it was, in and out of place.
TEST_F(SharpenTest, GradientOperatorsFailOnEveryRefusedAllocation)
{
    const int w = 40, h = 30;
    const Image src = opkit::Noise(w, h, 5);
    for (const char* key : kGradientKeys) {
        SCOPED_TRACE(key);
        // Each refusal in turn must fail the run or leave the picture unchanged, both in and out
        // of place. The helper's count must be at least five, which covers the driver's planes and
        // the nested run's allocations.
        EXPECT_GE(opkit::ExpectRefusalsFailOrChangeNothing(MP_GetDriver(key), *gradientRecord(key, 0.125f, 0.5f, 0.75f), src,
                                                 w, h),
                  5);
    }
}

// ---- Shared relief workers ------------------------------------------------------------------------------

TEST(ReliefWorkers, PowerTables)
{
    EnsureNeighbourhoodEngine();
    // The power-table workers read only the exponent from the common context, so a bare
    // MP_FrameContext is enough.
    MP_FrameContext c;   // a context of no operator module: the workers read only the common header
    TaskFuncParams t{};
    t.context = &c;
    t.start = 0;
    t.end = MP_OPERATOR_LUT_SIZE;
    c.powExponent = 0.5f;
    // Over the whole table range, entry i becomes (i / 65535) raised to 0.5, which is the square
    // root checked below.
    MP_Worker_BuildPowerTable(t);
    for (int i : {0, 1, 16384, 32768, 65535})
        EXPECT_FLOAT_EQ(MP_OperatorLUT[i], float(std::sqrt(i / 65535.0))) << i;
    c.powExponent = 1.001f;
    t.start = 100;
    t.end = 200;
    // The table is filled with 9 so that entries outside the task range [100, 200) can be seen to
    // stay untouched.
    std::fill(MP_OperatorLUT, MP_OperatorLUT + MP_OPERATOR_LUT_SIZE, 9.0f);
    MP_Worker_BuildScaledPowerTable(t);
    EXPECT_EQ(MP_OperatorLUT[99], 9.0f);
    // The scaled table multiplies the power curve by 1.5005. At i = 65535 that gives 1.5005
    // itself, and at 0 it gives 0.
    EXPECT_NEAR(MP_OperatorLUT[150], 1.5005 * std::pow(150 / 65535.0, 1.001), 1e-7);
    EXPECT_EQ(MP_OperatorLUT[200], 9.0f);
    t.start = 0;
    t.end = MP_OPERATOR_LUT_SIZE;
    MP_Worker_BuildScaledPowerTable(t);
    EXPECT_NEAR(MP_OperatorLUT[65535], 1.5005f, 1e-6f);
    EXPECT_EQ(MP_OperatorLUT[0], 0.0f);
}

TEST(ReliefWorkers, LuminanceAndGradient)
{
    EnsureNeighbourhoodEngine();
    auto p = opkit::Record(0);
    const int w = 5, h = 4;
    // Rows 0 and 1 at one grey, rows 2 and 3 darker by about 0.5 or 0.1 of the range.
    struct Case {
        const char* what;
        unsigned short top, bottom;
        unsigned short expected;   // at (2, 1): 65535 sqrt(min(1, 5 x step x 0.5 x 3 / 3))
    };
    const Case cases[] = {{"step of 0.5: G = 1.25, limited to 1", 50000, 17232, 65535},
                          {"step of 0.1: G = 0.25", 50000, 43446, 32768}};
    p->lumr = 0.25f;
    p->lumg = 0.5f;
    p->lumb = 0.25f;
    // lx of 1 for rows -1 to 1, with lx_max 1, gives each pixel a 3 × 3 window.
    for (int ky = -1; ky <= 1; ++ky) p->lx[500 + ky] = 1;
    p->lx_max = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Image img = opkit::Uniform(w, h, {k.top, k.top, k.top});
        // Every sample from row 2 onwards takes the bottom value, so the step lies between rows 1
        // and 2.
        for (std::size_t i = std::size_t(2 * w) * 3; i < img.size(); ++i) img[i] = k.bottom;
        // The float plane is prefilled with -1 and the contour with 0x5A5A, so samples the workers
        // never write stand out.
        std::vector<float> plane(std::size_t(w * h), -1.0f);
        std::vector<unsigned short> contour(std::size_t(w * h), 0x5A5A);
        MP_FrameContext c;
        c.width = w;
        c.height = h;
        c.kernelRadius = 1;
        c.sourcePixels = img.data();
        c.floatPlane = plane.data();
        c.maskBuffer = contour.data();
        c.powExponent = 0.5f;
        TaskFuncParams t{};
        t.context = &c;
        t.params = p.get();
        t.start = 0;
        // The power table is built over the full LUT range first. The same task is then narrowed
        // to the image's h rows for the row workers.
        t.end = MP_OPERATOR_LUT_SIZE;
        MP_Worker_BuildPowerTable(t);
        t.end = h;
        MP_Worker_LuminanceToFloat(t);
        // With weights 0.25, 0.5 and 0.25 a grey pixel's luminance is the grey value itself,
        // stored as a fraction of 65535.
        EXPECT_FLOAT_EQ(plane[0], float(k.top) * (1.0f / 65535.0f));
        for (int i = 0; i <= 1; ++i) {
            // Sets slope weights of ±0.5 at offsets ±1 around the origin, with 0 at the origin.
            // The absolute table holds 0.5 on both sides.
            MP_SlopeWeightTable[MP_SLOPE_TABLE_ORIGIN + i] = 0.5f * float(i);
            MP_SlopeWeightTable[MP_SLOPE_TABLE_ORIGIN - i] = -0.5f * float(i);
            MP_SlopeWeightAbsTable[MP_SLOPE_TABLE_ORIGIN + i] = 0.5f * float(i);
            MP_SlopeWeightAbsTable[MP_SLOPE_TABLE_ORIGIN - i] = 0.5f * float(i);
        }
        MP_Worker_GradientLuminance(t);
        EXPECT_NEAR(contour[std::size_t(1 * w + 2)], k.expected, 1);
        EXPECT_NEAR(contour[std::size_t(2 * w + 2)], k.expected, 1) << "the row below the step";
        // Row 0's window covers only rows 0 and 1, both at the top value, so its contour stays
        // near 0.
        EXPECT_LE(contour[std::size_t(0 * w + 2)], 2) << "a flat window";
    }
    // White with the default weights.
    auto q = opkit::Record(0);
    const Image white = opkit::Uniform(1, 1, {65535, 65535, 65535});
    float value = -1.0f;
    MP_FrameContext c;
    c.width = 1;
    c.height = 1;
    c.sourcePixels = white.data();
    c.floatPlane = &value;
    TaskFuncParams t{};
    t.context = &c;
    t.params = q.get();
    t.start = 0;
    t.end = 1;
    MP_Worker_LuminanceToFloat(t);
    // The default 14-bit weights 5460, 5462 and 5460 give 65535 × 16382 >> 14 = 65527. The float
    // plane carries that same value over 65535.
    EXPECT_EQ(value, 65527.0f * (1.0f / 65535.0f));
}

// ---- Keys, operator list and run entry ------------------------------------------------------------------

std::unique_ptr<MP_Params> listDefaults(const QDomElement& op)
{
    auto p = opkit::Record(0);
    p->p[0][1] = 0.0f;
    int row = 0;
    // Every child element, geometry included, takes the next row. Sliders store their default in
    // column 0, splines a flat curve at 1, and combos 100 in column 1.
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("slider")) p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("spline")) opkit::SetFlatCurve(*p, row, 1.0f);
        if (tag == QLatin1String("combo")) p->p[row][1] = 100.0f;
    }
    return p;
}

TEST(SharpenKeys, OperatorListEntries)
{
    struct Element {
        const char* tag;
        const char* name;
        const char* visible;
        const char* unit;
        const char* min;
        const char* max;
        double def;
        const char* isradius;
    };
    struct Definition {
        const char* key;
        const char* name;
        const char* pano;
        std::vector<Element> elements;
        int geometryRow;
        int splineRow;
    };
    const Element radius{"slider", "Radius", "0", "px", "1", "50", 0.125, "1"};
    const Element contours{"slider", "Konturen", "1", "‰", "0", "1000", 0.5, "0"};
    const Element strength{"slider", "Stärke", "1", "‰", "0", "1000", 0.75, "0"};
    const Element quality{"slider", "Qualität", "0", "", "1", "10", 0.223, "0"};
    const Element spline{"spline", "Maskierung", "1", nullptr, nullptr, nullptr, 0.0, nullptr};
    const Element combo{"combo", nullptr, "1", nullptr, nullptr, nullptr, 0.0, nullptr};
    const Element geometry{"geometry", nullptr, "1", nullptr, nullptr, nullptr, 0.0, nullptr};
    const Definition defs[] = {
        {"MP_calcPixelSharpen", "Schärfen", "1",
         {{"slider", "Stärke", "1", "%", "0", "100", 0.5, "0"}, spline, combo, geometry}, 3, 1},
        {"MP_calcPixelGradientHDSharpen", "Schärfen HD Gradient", "0",
         {radius, contours, strength, quality, spline, combo, geometry}, 6, 4},
        {"MP_calcPixelGradientSoften", "Entrauschen (soften)", "0",
         {radius, contours, strength, quality, spline, combo, geometry}, 6, 4},
    };
    const QDomDocument doc = oplist::operatorList();
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        // Each key must appear exactly once in the operator list.
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")), QStringLiteral("enhance"));
        EXPECT_EQ(op.attribute(QStringLiteral("pano")).toStdString(), d.pano);
        std::size_t i = 0;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
            // Fails as soon as the list has more children than expected. The check after the loop
            // catches the case where it has fewer.
            ASSERT_LT(i, d.elements.size());
            const Element& x = d.elements[i];
            SCOPED_TRACE(testing::Message() << "element " << i);
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(e.attribute(QStringLiteral("visible")).toStdString(), x.visible);
            if (x.name) {
                EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            }
            if (std::string(x.tag) == "slider") {
                EXPECT_EQ(e.attribute(QStringLiteral("unit")).toStdString(), x.unit);
                EXPECT_EQ(e.attribute(QStringLiteral("min")).toStdString(), x.min);
                EXPECT_EQ(e.attribute(QStringLiteral("max")).toStdString(), x.max);
                EXPECT_DOUBLE_EQ(e.attribute(QStringLiteral("default")).toDouble(), x.def);
                EXPECT_EQ(e.attribute(QStringLiteral("isradius")).toStdString(), x.isradius);
            }
            if (std::string(x.tag) == "spline") {
                EXPECT_EQ(e.attribute(QStringLiteral("category")), QStringLiteral("1"));
                EXPECT_EQ(e.attribute(QStringLiteral("default")), QStringLiteral("1"));
            }
        }
        EXPECT_EQ(i, d.elements.size());
        // The geometry and spline rows the engine reports must match where those elements sit in
        // the list, for example 3 and 1 for Sharpen.
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), d.geometryRow);
        EXPECT_EQ(MP_getKernelSplineIdx(d.key), d.splineRow);
    }
    // SubSharpen is only set up by the chain's passes and has no entry in the operator list.
    EXPECT_TRUE(oplist::definitionOf(doc, "MP_calcPixelSubSharpen").isNull());
}

TEST(SharpenKeys, DispatcherAndRunEntry)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    const int mode = MP_UI_GetCalcMode();
    // Forces CPU mode so the dispatcher runs the CPU driver. The mode and the progress context are
    // put back at the end.
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const MP_DriverProgress progress = MP_DriverProgressContext;
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 4567);
    const QDomDocument doc = oplist::operatorList();
    OpenCLManager* cl = OpenCLManager::getInstance();
    const char* const keys[] = {"MP_calcPixelSharpen", "MP_calcPixelSubSharpen", "MP_calcPixelGradientHDSharpen",
                                "MP_calcPixelGradientSoften"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        ASSERT_NE(MP_GetDriver(key), nullptr);
        const QDomElement op = oplist::definitionOf(doc, key);
        auto defaults = [&] {
            // Keys in the list get their defaults from its elements. SubSharpen falls back to the
            // record the chain's passes set.
            if (!op.isNull()) return listDefaults(op);
            return subSharpenRecord(0.5f, 0.5f);   // what the chain's passes set
        };
        auto p = defaults();
        // Completes the record for this image size. q is copied before the dispatch call, so the
        // direct run below starts from the same completed record.
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        auto q = std::make_unique<MP_Params>(*p);
        Image in = src, viaDispatch(src.size());
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), viaDispatch.data(), 6, 6, p.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(viaDispatch, opkit::RunOutOfPlace(MP_GetDriver(key), *q, src, w, h));
        // The defaults must really change the noise, so the comparison is not between two
        // untouched copies.
        EXPECT_NE(viaDispatch, src);

        auto r1 = defaults();
        Image inPlace = src;
        // r1 holds only the raw defaults, not a completed record. An in-place run through this
        // entry must still match the dispatched result.
        ASSERT_EQ(cl->runKernel(key, w, h, inPlace.data(), inPlace.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true, true),
                  0);
        EXPECT_EQ(inPlace, viaDispatch);
    }
    MP_UI_SetCalcMode(mode);
    MP_DriverProgressContext = progress;
}

}   // namespace
