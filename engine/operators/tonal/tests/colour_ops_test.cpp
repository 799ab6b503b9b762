/*
 * Tests the colour operator family of the tonal engine through its kernel entry points. Each test
 * builds a default parameter record for a kernel key with record(), edits slider or curve rows in
 * p, and runs one pixel or a whole image through runOne, run or MP_UI_CalcKernelCPU. It then
 * compares the 16-bit output with hand-worked values. The per-operator groups cover the greyscale,
 * colour filter, intensity and vibrance maths, while the ColourFamily group loops over the nine
 * keys in kCadences to check progress reports, in-place runs, argument errors, allocation failure,
 * table caching, luminance clamping, NaN parameters and the XML operator definitions. Every test
 * that runs a kernel calls EnsureTonalEngine first, and tests that read MP_PowTable read what the
 * run just before them left there.
 */
#include "colour_ops.h"
#include "colour_ops2.h"
#include "tint_redeye.h"

#include "colour_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "kernel_traits.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "progress.h"
#include "slice_workers.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace colour_test;

namespace {

// ---------------------------------------------------------------------------------------------------------
// Greyscale

struct GreyCase {
    const char* what;
    int row;       // slider changed, -1 for none
    float value;
    Px in;
    int out;
};

TEST(ColourGreyscale, WorkedExamples)
{
    EnsureTonalEngine();
    // Each channel weight is 0.3333 at the default slider 0.5, so pure red gives 65535 * 0.3333 =
    // 21842.8 -> 21842, and white gives 65535 * 0.9999 = 65528. Slider 1.0 doubles the weight,
    // giving 43685 for red. Neutral grey is not an exact identity: 30000 becomes 29997.
    const GreyCase cases[] = {
        {"white, defaults", -1, 0, {65535, 65535, 65535}, 65528},
        {"neutral 30000, defaults", -1, 0, {30000, 30000, 30000}, 29997},
        {"(1, 1, 1), defaults", -1, 0, {1, 1, 1}, 0},
        {"pure red, defaults", -1, 0, {65535, 0, 0}, 21842},
        {"pure green, defaults", -1, 0, {0, 65535, 0}, 21842},
        {"pure blue, defaults", -1, 0, {0, 0, 65535}, 21842},
        {"pure red, Rotanteil 1.0", 0, 1.0f, {65535, 0, 0}, 43685},
        {"neutral grey, Rotanteil 1.0", 0, 1.0f, {30000, 30000, 30000}, 29997},
        {"pure yellow, Gelbanteil 0.25", 1, 0.25f, {65535, 65535, 0}, 21842},
        // On an anchor the neighbours' weights do not count.
        {"pure yellow, Rotanteil 1.0", 0, 1.0f, {65535, 65535, 0}, 43685},
        {"pure yellow, Grünanteil 0", 2, 0.0f, {65535, 65535, 0}, 43685},
        {"pure cyan, Blauanteil 0", 4, 0.0f, {0, 65535, 65535}, 43685},
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = record("MP_calcPixelGreyscale");
        // Only the row named by a case is changed, so every other slider keeps its default of 0.5
        // from the record.
        if (c.row >= 0)
            rec->p[c.row][0] = c.value;
        EXPECT_EQ(runOne("MP_calcPixelGreyscale", c.in, *rec), (Px{c.out, c.out, c.out}));
    }
}

TEST(ColourGreyscale, HueBetweenAnchorsInterpolates)
{
    EnsureTonalEngine();
    // (65535, 32768, 0): hue 30.0002, saturation 1, m = 98303 * 0.3333 = 32764.39. Red weight 2, yellow 0:
    // weight (2 * 29.9998 + 0) / 60 = 0.99999 -> 32764 (a plain average of the two weights).
    auto rec = record("MP_calcPixelGreyscale");
    // Slider 1.0 gives red weight 2 and slider 0.0 gives yellow weight 0; the hue lies halfway
    // between the two anchors.
    rec->p[0][0] = 1.0f;
    rec->p[1][0] = 0.0f;
    const Px out = runOne("MP_calcPixelGreyscale", {65535, 32768, 0}, *rec);
    // The tolerance of 1 covers the 0.99999 weight and truncation; taking either anchor's weight
    // alone would give 65528 or 0, far outside it.
    EXPECT_NEAR(out[0], 32764, 1);
}

// Masked path: the grey value is mixed with the source by the opacity, and geometry sets confine it.
TEST(ColourGreyscale, MaskedPath)
{
    EnsureTonalEngine();
    auto half = record("MP_calcPixelGreyscale");
    // For the greyscale, row 6 is the combo that follows the six sliders, and its column 1 is the
    // opacity in percent.
    half->p[6][1] = 50.0f;
    // grey 21842.8 / 65535 = 0.333303; red 0.5 (0.333303 + 1) = 0.666652, green and blue 0.166652.
    const Px out = runOne("MP_calcPixelGreyscale", {65535, 0, 0}, *half);
    EXPECT_NEAR(out[0], 43689, 1);
    EXPECT_NEAR(out[1], 10921, 1);
    EXPECT_NEAR(out[2], 10921, 1);

    auto area = record("MP_calcPixelGreyscale");
    // The geometry row 7 follows the combo; the four values place a region on the 40 x 20 image
    // that covers (10, 10) but not (35, 10).
    addGeometrySet(*area, 7, 0.15f, 0.3f, 0.25f, 0.5f);
    Image img = Image::filled(40, 20, {65535, 0, 0});
    ASSERT_EQ(run("MP_calcPixelGreyscale", img, *area), MP_SUCCESS);
    // The opacity at (10, 10) is asserted to be exactly 1, so the full grey is expected there,
    // while (35, 10) lies outside the region and keeps pure red unchanged.
    ASSERT_EQ(MP_calcGeometryMethodOpacity(10, 10, 40, 20, 7, area.get()), 1.0f);
    EXPECT_NEAR(img.get(10, 10)[0], 21842, 1);
    EXPECT_NEAR(img.get(10, 10)[1], 21842, 1);
    EXPECT_EQ(img.get(35, 10), (Px{65535, 0, 0}));
}

// ---------------------------------------------------------------------------------------------------------
// Colour filter

TEST(ColourFilter, WorkedExamples)
{
    EnsureTonalEngine();
    struct Case {
        const char* what;
        float decolour;
        Px in, out;
    } const cases[] = {
        {"neutral grey keeps its value", 0.0f, {30000, 30000, 30000}, {30000, 30000, 30000}},
        {"pure red stays", 0.0f, {65535, 0, 0}, {65535, 0, 0}},
        {"pure blue is darkened", 0.0f, {0, 0, 65535}, {0, 0, 3449}},
        {"Entfärbung 100 %: red becomes its Y", 1.0f, {65535, 0, 0}, {63235, 63235, 63235}},
        {"Entfärbung 100 %: blue becomes its Y", 1.0f, {0, 0, 65535}, {1149, 1149, 1149}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = record("MP_calcPixelColorFilter");
        // Row 2 is the decolour slider. With the default hue 0 and intensity 0.30, red passes
        // almost fully, giving 63235 at full decolouring, while blue drops to 3449, or to 1149
        // when fully decoloured.
        rec->p[2][0] = c.decolour;
        EXPECT_EQ(runOne("MP_calcPixelColorFilter", c.in, *rec), c.out);
    }
}

TEST(ColourFilter, IntensityZeroKeepsEveryChannelWithinOneStep)
{
    EnsureTonalEngine();
    const Image in = pattern(37, 23);
    Image img = in;
    auto rec = record("MP_calcPixelColorFilter");
    // Row 1 is the intensity. At 0, the hue on row 0 must not matter, so three hues are tried on
    // the same input.
    rec->p[1][0] = 0.0f;
    for (float hue : {0.0f, 0.4f, 0.9f}) {
        SCOPED_TRACE(hue);
        rec->p[0][0] = hue;
        // The image is reset from the input for each hue, so no run starts from the previous run's
        // output.
        img = in;
        ASSERT_EQ(run("MP_calcPixelColorFilter", img, *rec), MP_SUCCESS);
        // A difference of one step is allowed for the float round trip's truncation.
        for (std::size_t i = 0; i < img.px.size(); ++i)
            ASSERT_LE(std::abs(int(img.px[i]) - int(in.px[i])), 1) << "sample " << i;
    }
}

// A hue below 0 (a preset file) wraps to the anchors instead of reading before the table.
TEST(ColourFilter, NegativeHueWrapsToTheAnchors)
{
    EnsureTonalEngine();
    const Image in = pattern(19, 11);
    struct Case {
        float negative, positive;
    } const cases[] = {{-0.5f, 0.5f}, {-1.0f, 0.0f}, {-2.0f / 6.0f * 1.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.negative);
        auto neg = record("MP_calcPixelColorFilter");
        auto pos = record("MP_calcPixelColorFilter");
        neg->p[0][0] = c.negative;
        pos->p[0][0] = c.positive;
        Image a = in, b = in;
        ASSERT_EQ(run("MP_calcPixelColorFilter", a, *neg), MP_SUCCESS);
        ASSERT_EQ(run("MP_calcPixelColorFilter", b, *pos), MP_SUCCESS);
        EXPECT_EQ(a.px, b.px);
    }
    // Cyan filter (hue 0.5): pure red is darkened to its response Y = 65535 w_r / (w_r + w_g + w_b), with
    // w_r = -0.1 + 1.2 * 0.1 = 0.02, w_g = w_b = 1.1: 65535 * 0.02 / 2.22 = 590.4 at Entfärbung 100 %.
    auto rec = record("MP_calcPixelColorFilter");
    rec->p[0][0] = -0.5f;
    rec->p[2][0] = 1.0f;
    const Px out = runOne("MP_calcPixelColorFilter", {65535, 0, 0}, *rec);
    // The tolerance of 1 allows for the truncation of 590.4.
    EXPECT_NEAR(out[0], 590, 1);
}

// ---------------------------------------------------------------------------------------------------------
// Colour intensity and vibrance

TEST(ColourIntensity, ExponentMap)
{
    struct Case {
        float slider, e;
    } const cases[] = {{0.0f, 0.0f}, {0.4f, 1.0f}, {0.5f, 1.25f}, {0.5625f, 1.875f}, {1.0f, 6.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        float e = -1, b = -1;
        MP_calcLogPowExponent(c.slider, &e, &b);
        EXPECT_FLOAT_EQ(e, c.e);
        // b is the normaliser 1 / ln(2)^e, which makes the table's top entry, ln(1 + 1)^e * b,
        // equal to 1.
        EXPECT_FLOAT_EQ(b, float(1.0 / std::pow(std::log(2.0), double(c.e))));
    }
}

TEST(ColourIntensity, ValueTableRunsFromZeroToOne)
{
    EnsureTonalEngine();
    // Slider 0.2 gives e = 0.5, so a sub-linear exponent is covered alongside the default and the
    // maximum.
    for (float slider : {0.5625f, 1.0f, 0.2f}) {
        SCOPED_TRACE(slider);
        auto rec = record("MP_calcPixelColorIntensity");
        rec->p[0][0] = slider;
        Image img = Image::filled(2, 2, {1000, 2000, 3000});
        ASSERT_EQ(run("MP_calcPixelColorIntensity", img, *rec), MP_SUCCESS);
        // Entry 0 is ln(1)^e = 0. Entry 65535 is ln(2)^e * b = 1, within 2e-7 for float rounding.
        EXPECT_EQ(MP_PowTable[0], 0.0f);
        EXPECT_NEAR(MP_PowTable[65535], 1.0f, 2e-7f);
        float e, b;
        MP_calcLogPowExponent(slider, &e, &b);
        // Entry i must equal ln(1 + i / 65535)^e / ln(2)^e; entry 30000 is checked against this
        // formula in double precision.
        const double x = std::log(1.0 + 30000.0 / 65535.0);
        EXPECT_NEAR(MP_PowTable[30000], std::pow(x, double(e)) / std::pow(std::log(2.0), double(e)), 1e-6);
    }
    // Slider 0: e = 0, every entry 1.
    auto rec = record("MP_calcPixelColorIntensity");
    // With e = 0, each entry is x^0 = 1, including entry 0, which is 0 for any positive e.
    rec->p[0][0] = 0.0f;
    Image img = Image::filled(2, 2, {1000, 2000, 3000});
    ASSERT_EQ(run("MP_calcPixelColorIntensity", img, *rec), MP_SUCCESS);
    for (int i : {0, 1, 32768, 65535})
        EXPECT_EQ(MP_PowTable[i], 1.0f) << i;
}

TEST(ColourIntensity, StrengthZeroDesaturatesToTheMeanOfTheOffsetColour)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorIntensity");
    // Slider 0 gives e = 0 and a table of ones; the expected output is neutral.
    rec->p[0][0] = 0.0f;
    // c' = 0.001 + 0.999 c: (0.915629, 0.458315, 0.001), mean 0.458315 -> 30035.
    EXPECT_EQ(runOne("MP_calcPixelColorIntensity", {60000, 30000, 0}, *rec), (Px{30035, 30035, 30035}));
}

TEST(ColourIntensity, BlackBecomes65WhereverTheOperatorRuns)
{
    EnsureTonalEngine();
    // Both keys must map black to c' = 0.001 * 65535 = 65.5, truncated to 65. This holds with the
    // default curve, with an all-zero masking curve, and on both sides of a geometry set.
    for (const char* key : {"MP_calcPixelColorIntensity", "MP_calcPixelColorVibrance"}) {
        SCOPED_TRACE(key);
        auto plain = record(key);
        EXPECT_EQ(runOne(key, {0, 0, 0}, *plain), (Px{65, 65, 65}));
        auto noMask = record(key);
        // An all-zero curve masks the effect away, yet black still becomes 65, because the offset
        // to c' is applied whether or not the curve lets the operator act.
        setCurve(*noMask, 1, {0, 0, 0, 0, 0, 0});
        EXPECT_EQ(runOne(key, {0, 0, 0}, *noMask), (Px{65, 65, 65}));
        // Masked path: a geometry set over the left part; outside it the result is c' as well.
        auto masked = record(key);
        addGeometrySet(*masked, 3, 0.1f, 0.3f, 0.15f, 0.5f);
        Image img = Image::filled(20, 10, {0, 0, 0});
        ASSERT_EQ(run(key, img, *masked), MP_SUCCESS);
        // A set geometry_needed shows the masked path ran, so the two sampled pixels test that
        // path rather than the plain one.
        ASSERT_NE(masked->geometry_needed, 0);
        EXPECT_EQ(img.get(19, 9), (Px{65, 65, 65}));
        EXPECT_EQ(img.get(3, 5), (Px{65, 65, 65}));
    }
}

TEST(ColourIntensity, RaisesSaturationAndKeepsTheChannelSum)
{
    EnsureTonalEngine();
    auto rec = record("MP_calcPixelColorIntensity");   // e = 1.875
    const Px in{40000, 30000, 20000};
    const Px out = runOne("MP_calcPixelColorIntensity", in, *rec);
    // A wider gap between red and blue means the saturation rose.
    EXPECT_GT(out[0] - out[2], in[0] - in[2]);
    // The channel sum stays that of c', 0.999 * 90000 + 3 * 65.535 = 90106.6, within 3.
    EXPECT_NEAR(out[0] + out[1] + out[2], 90000 * 0.999 + 3 * 65.535, 3);
}

// The vibrance applies the intensity's change scaled by its strength w per pixel.
TEST(ColourVibrance, StrengthRules)
{
    EnsureTonalEngine();
    struct Case {
        const char* what;
        float amount;
        Px in;
        double w;   // hand-computed from c': S and D = 150 (hue 0)
    } const cases[] = {
        {"A >= 0.5, dull", 1.0f, {40000, 30000, 30000}, 0.418769},
        {"A >= 0.5, saturated", 1.0f, {60000, 12000, 12000}, 0.144001},
        {"A < 0.5, dull", 0.0f, {40000, 30000, 30000}, 0.962623},
        {"A < 0.5, saturated", 0.0f, {60000, 12000, 12000}, 0.616838},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto vib = record("MP_calcPixelColorVibrance");
        auto inten = record("MP_calcPixelColorIntensity");
        // Both operators get the same slider, so the vibrance's change can be measured as a
        // fraction of the intensity's change.
        vib->p[0][0] = inten->p[0][0] = c.amount;
        const Px v = runOne("MP_calcPixelColorVibrance", c.in, *vib);
        const Px i = runOne("MP_calcPixelColorIntensity", c.in, *inten);
        // base is red after the c' offset alone, with no saturation change.
        const double base = (0.001 + 0.999 * c.in[0] / 65535.0) * 65535.0;
        // The intensity must move red by more than 200, so rounding cannot dominate the ratio.
        ASSERT_GT(std::fabs(i[0] - base), 200.0);
        // The ratio of the two changes from base is the per-pixel strength w, compared with the
        // hand-computed value to within 0.01.
        EXPECT_NEAR((v[0] - base) / (i[0] - base), c.w, 0.01);
    }
    // The rows show it: at the same hue the saturated pixel keeps less of the curve's change than the
    // dull one, under both rules.
}

// ---------------------------------------------------------------------------------------------------------
// Shared behaviour of the nine per-pixel drivers

struct Cadence {
    const char* key;
    int every;
};
// This table also serves as the list of the nine keys for every family loop below.
const Cadence kCadences[] = {
    {"MP_calcPixelGreyscale", 4},      {"MP_calcPixelColorFilter", 4},      {"MP_calcPixelColorIntensity", 8},
    {"MP_calcPixelColorVibrance", 8},  {"MP_calcPixelOriginalBlend", 8},    {"MP_calcPixelColorMix", 8},
    {"MP_calcPixelColorTemperature", 8}, {"MP_calcPixelColorTint", 8},      {"MP_calcPixelRedEyes", 8},
};

TEST(ColourFamily, ProgressCadence)
{
    EnsureTonalEngine();
    // Enough rows for 17 passes with the engine's thread count.
    const int height = 64 * MP_UI_GetIdealThreadCount() * 17 + 5;
    for (const Cadence& c : kCadences) {
        SCOPED_TRACE(c.key);
        // Two columns keep the image small while the height sets how many reports come out.
        Image img = Image::filled(2, height, {20000, 30000, 40000});
        auto rec = record(c.key);
        HDRProgressTestSink sink;
        // Step 7 and the progress range 0.25 to 0.5 are passed in. Every recorded call must be an
        // UpdateProgress carrying step 7, and the values must match expectedProgress one by one.
        ASSERT_EQ(MP_UI_CalcKernelCPU(c.key, img.w, img.h, img.data(), img.data(), 6, 6, rec.get(), 7, 0.25f, 0.5f),
                  MP_SUCCESS);
        std::vector<float> got;
        for (const auto& r : sink.records()) {
            ASSERT_EQ(r.call, HDRProgressTestSink::UpdateProgressCall);
            EXPECT_EQ(r.message.step, 7);
            got.push_back(r.message.progress);
        }
        const std::vector<float> want = expectedProgress(height, c.every, 0.25f, 0.5f);
        // A missing or extra report fails here, before the values are compared.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], want[i]) << "report " << i;
    }
}

TEST(ColourFamily, InPlaceEqualsSeparateBuffers)
{
    EnsureTonalEngine();
    const Image in = pattern(67, 45);
    for (const Cadence& c : kCadences) {
        for (bool masked : {false, true}) {
            SCOPED_TRACE(std::string(c.key) + (masked ? " masked" : " plain"));
            auto rec = record(c.key);
            if (std::string(c.key) == "MP_calcPixelOriginalBlend")
                rec->p[0][0] = 0.8f;   // the default leaves the current image as it is
            // The masked variant sets layer method 3 at 70 % opacity on the combo and adds a
            // geometry set on the row after it, so the mixing path runs as well.
            if (masked) {
                const int combo = rowsOf(c.key).combo;
                rec->p[combo][0] = 3.0f;   // a layer method
                rec->p[combo][1] = 70.0f;
                addGeometrySet(*rec, combo + 1, 0.3f, 0.3f, 0.4f, 0.6f);
            }
            Image inPlace = in;
            Image src = in, dst(in.w, in.h);
            if (std::string(c.key) == "MP_calcPixelOriginalBlend")
                dst = pattern(67, 45), std::reverse(dst.px.begin(), dst.px.end()), inPlace = dst;
            // current keeps dst as it was before the run, so the last check can show that the
            // operator changed it.
            const Image current = dst;
            ASSERT_EQ(MP_UI_CalcKernelCPU(c.key, in.w, in.h, src.data(), dst.data(), 6, 6, rec.get(), 0, 0, 1),
                      MP_SUCCESS);
            unsigned short* inPlaceSrc = inPlace.data();
            Image startCopy = in;   // the blend of the starting image reads its start from the source
            // The blend reads its starting image from the source, so its in-place run still needs
            // a separate copy of the start. The destination is shared for every key.
            if (std::string(c.key) == "MP_calcPixelOriginalBlend")
                inPlaceSrc = startCopy.data();
            ASSERT_EQ(MP_UI_CalcKernelCPU(c.key, in.w, in.h, inPlaceSrc, inPlace.data(), 6, 6, rec.get(), 0, 0, 1),
                      MP_SUCCESS);
            EXPECT_EQ(inPlace.px, dst.px);
            // The separate-buffer run must leave its source untouched.
            EXPECT_EQ(src.px, in.px) << "the source is read only";
            EXPECT_NE(dst.px, current.px) << "the operator did something";
        }
    }
}

TEST(ColourFamily, BadArguments)
{
    EnsureTonalEngine();
    for (const Cadence& c : kCadences) {
        SCOPED_TRACE(c.key);
        // The driver is called directly, not through MP_UI_CalcKernelCPU, so that its own argument
        // checks are tested.
        const MP_DriverFn fn = MP_GetDriver(c.key);
        ASSERT_NE(fn, nullptr);
        auto rec = record(c.key);
        Image img = Image::filled(4, 4, {100, 200, 300});
        const Image before = img;
        // A null source or a null record must give MP_ZEROPOINTER; a zero width or a negative
        // height must give -99.
        EXPECT_EQ(fn(4, 4, nullptr, img.data(), 6, 6, rec.get()), MP_ZEROPOINTER);
        EXPECT_EQ(fn(4, 4, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(fn(0, 4, img.data(), img.data(), 6, 6, rec.get()), -99);
        EXPECT_EQ(fn(4, -1, img.data(), img.data(), 6, 6, rec.get()), -99);
        // None of the failing calls may write to the image.
        EXPECT_EQ(img.px, before.px);
    }
}

// Geometry tables that cannot grow: -1 and nothing written.
TEST(ColourFamily, GeometryTablesOutOfMemory)
{
    EnsureTonalEngine();
    for (const Cadence& c : kCadences) {
        SCOPED_TRACE(c.key);
        auto rec = record(c.key);
        // The geometry set sits on the row after the combo, which makes the run prepare geometry
        // tables.
        addGeometrySet(*rec, rowsOf(c.key).combo + 1, 0.3f, 0.3f, 0.5f, 0.5f);
        MP_freeGeometryBuffers();   // the next preparation must allocate
        Image img = pattern(31, 17);
        const Image before = img;
        // Allocations fail during the run; the (0, 0) call restores normal allocation before any
        // check runs.
        MP_TestFailAllocations(1000);
        const int rc = run(c.key, img, *rec);
        MP_TestFailAllocations(0, 0);
        // The driver must report MP_OUTOFMEMORY and leave every sample as it was.
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(img.px, before.px);
    }
}

// Writers of MP_PowTable mark the cache stale, so the next MP_calcPowTable with an unchanged argument
// rebuilds instead of serving the foreign curve.
TEST(ColourFamily, PowTableWritersMarkTheCacheStale)
{
    EnsureTonalEngine();
    for (const char* key : {"MP_calcPixelColorIntensity", "MP_calcPixelColorVibrance", "MP_calcPixelColorTemperature",
                            "MP_calcPixelColorTint"}) {
        SCOPED_TRACE(key);
        // The table is first built for 0.3, so a cache keyed on the argument holds 0.3.
        MP_calcPowTable(0.3f);
        const std::vector<float> before(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
        auto rec = record(key);
        // Slider 0.9 makes each operator leave a table that differs from the 0.3 table, which the
        // assertion below confirms.
        rec->p[0][0] = 0.9f;
        Image img = pattern(8, 8);
        ASSERT_EQ(run(key, img, *rec), MP_SUCCESS);
        ASSERT_NE(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
        // The same argument 0.3 must give the 0.3 table again, not the table the operator left
        // behind.
        MP_calcPowTable(0.3f);
        EXPECT_EQ(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
    }
}

// Every masking curve indexed by a luminance keeps the index within the table: weights 0.5 each give
// L = 1.14 on the pixel below, which would wrap to entry 9464, deep in the dark part of the curve. The
// clamped index takes the bright end, so the result is within 2 % of the full effect (mask flat at 1).
TEST(ColourFamily, LuminanceAboveOneTakesTheBrightEndOfEveryMask)
{
    EnsureTonalEngine();
    // start is the source only for the blend, whose starting image it is; every other key reads in
    // from both buffers.
    const Px start{20000, 45000, 60000};   // the starting image of the blend
    const Px in{60000, 50000, 40000};
    struct Case {
        const char* key;
        float slider;
    } const cases[] = {{"MP_calcPixelColorIntensity", 1.0f}, {"MP_calcPixelColorVibrance", 1.0f},
                       {"MP_calcPixelOriginalBlend", 1.0f}, {"MP_calcPixelColorTemperature", 0.0f},
                       {"MP_calcPixelColorTint", 0.5f}};
    for (const Case& c : cases) {
        for (bool masked : {false, true}) {
            SCOPED_TRACE(std::string(c.key) + (masked ? " masked" : " plain"));
            // Builds a 3 x 2 image with the given masking curve on row 1 and equal luminance
            // weights, runs the kernel and returns the middle pixel.
            auto runWith = [&](std::array<float, 6> curve, float weight) {
                auto rec = record(c.key);
                rec->p[0][0] = c.slider;
                setCurve(*rec, 1, curve);
                if (masked)
                    rec->p[2][1] = 99.999f;
                rec->lumr = rec->lumg = rec->lumb = weight;
                Image src = Image::filled(3, 2, std::string(c.key) == "MP_calcPixelOriginalBlend" ? start : in);
                Image dst = Image::filled(3, 2, in);
                EXPECT_EQ(MP_UI_CalcKernelCPU(c.key, 3, 2, src.data(), dst.data(), 6, 6, rec.get(), 0, 0, 1),
                          MP_SUCCESS);
                return dst.get(1, 1);
            };
            // full uses a flat curve of 1 and none a flat curve of 0, with weights summing to
            // 0.9999. got uses a curve that is 1 only at the bright end, with weights 0.5: L = 0.5
            // * 150000 / 65535 = 1.144.
            const Px full = runWith({1, 1, 1, 1, 1, 1}, 0.3333f);
            const Px none = runWith({0, 0, 0, 0, 0, 0}, 0.3333f);
            const Px got = runWith({0, 0, 0, 1, 1, 1}, 0.5f);
            for (int k = 0; k < 3; ++k) {
                const int effect = std::abs(full[k] - none[k]);
                // With the index clamped, got must lie within 2 % of the effect's size, plus 1 for
                // rounding.
                EXPECT_LE(std::abs(got[k] - full[k]), effect / 50 + 1) << "channel " << k;
            }
            // Red and blue together must change by more than 500, so an operator that does nothing
            // here cannot meet the 2 % bound.
            EXPECT_GT(std::abs(full[0] - none[0]) + std::abs(full[2] - none[2]), 500);
        }
    }
}

// Not-a-number parameters (a broken preset) reach the 16-bit stores as defined values.
TEST(ColourFamily, NotANumberParameters)
{
    EnsureTonalEngine();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* key;
        int row;
        Px in, out;
    } const cases[] = {
        {"MP_calcPixelGreyscale", 0, {65535, 0, 0}, {0, 0, 0}},
        {"MP_calcPixelColorFilter", 1, {30000, 20000, 10000}, {0, 0, 0}},
        {"MP_calcPixelColorMix", 0, {30000, 20000, 10000}, {0, 0, 0}},
        {"MP_calcPixelColorTint", 0, {30000, 20000, 10000}, {0, 0, 0}},
        {"MP_calcPixelRedEyes", 0, {60000, 10000, 10000}, {60000, 10000, 10000}},
        {"MP_calcPixelColorTemperature", 0, {30000, 20000, 10000}, {29999, 19999, 9999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto rec = record(c.key);
        rec->p[c.row][0] = nan;
        const Px out = runOne(c.key, c.in, *rec);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], c.out[k], 1) << "channel " << k;
    }
    // The filter's hue: NaN counts as red.
    auto nanHue = record("MP_calcPixelColorFilter");
    nanHue->p[0][0] = nan;
    // Pure blue gives 3449, the same value as under the default hue 0 in
    // ColourFilter.WorkedExamples.
    EXPECT_EQ(runOne("MP_calcPixelColorFilter", {0, 0, 65535}, *nanHue), (Px{0, 0, 3449}));
}

// ---------------------------------------------------------------------------------------------------------
// Registration and operator list

TEST(ColourFamily, EveryKeyHasADriverThatRunsItsDefaultRecord)
{
    EnsureTonalEngine();
    const Image in = pattern(16, 9);
    for (const Cadence& c : kCadences) {
        SCOPED_TRACE(c.key);
        EXPECT_NE(MP_GetDriver(c.key), nullptr);
        auto rec = record(c.key);
        Image img = in;
        // The untouched default record of each key must run with MP_SUCCESS.
        EXPECT_EQ(run(c.key, img, *rec), MP_SUCCESS);
    }
}

TEST(ColourFamily, OperatorDefinitions)
{
    // Each entry gives the kernel key, the operator's name and type attributes, and its elements
    // in row order as describe() renders them.
    const ExpectedDefinition defs[] = {
        {"MP_calcPixelGreyscale", "Graustufenumwandlung", "exposure",
         {"slider:Rotanteil=0.5", "slider:Gelbanteil=0.5", "slider:Grünanteil=0.5", "slider:Cyananteil=0.5",
          "slider:Blauanteil=0.5", "slider:Violettanteil=0.5", "combo", "geometry"}},
        {"MP_calcPixelColorFilter", "Farbfilter", "color",
         {"slider:Farbton=0.0", "slider:Intensität=0.30", "slider:Entfärbung=0.00", "combo", "geometry"}},
        {"MP_calcPixelColorIntensity", "Farbleuchtkraft", "color",
         {"slider:Stärke=0.5625", "spline:Maskierung=1", "combo", "geometry"}},
        {"MP_calcPixelColorVibrance", "Farbdynamik", "color",
         {"slider:Dynamik=0.5", "spline:Maskierung=1", "combo", "geometry"}},
        {"MP_calcPixelOriginalBlend", "Originalbild einblenden", "color",
         {"slider:Intensität=0.50", "spline:Maskierung=1", "combo", "geometry"}},
        {"MP_calcPixelColorMix", "Farbton hinzumischen", "color",
         {"slider:Stärke=0.5", "color:Farbton", "combo", "geometry"}},
        {"MP_calcPixelColorTemperature", "Farbtemperatur", "color",
         {"slider:Temperatur=0.353851852", "spline:Maskierung=1", "combo", "geometry"}},
        {"MP_calcPixelColorTint", "graue Tinte", "color",
         {"slider:Bleichung=0.1", "spline:Maskierung=1", "combo", "geometry"}},
        {"MP_calcPixelRedEyes", "Rote Augen", "color", {"slider:Korrektur=0.5", "combo", "geometry"}},
    };
    for (const ExpectedDefinition& d : defs) {
        SCOPED_TRACE(d.kernel);
        const Definition def = definitionOf(QString::fromLatin1(d.kernel));
        ASSERT_FALSE(def.op.isNull());
        EXPECT_EQ(def.op.attribute("name").toStdString(), d.name);
        EXPECT_EQ(def.op.attribute("type").toStdString(), d.type);
        EXPECT_EQ(def.op.attribute("visible"), "1");
        EXPECT_EQ(def.op.attribute("version"), "0");
        EXPECT_EQ(def.op.attribute("pano"), "1");
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
            EXPECT_EQ(def.op.attribute(flag), "0") << flag;
        std::vector<std::string> got;
        for (const Element& e : def.elements)
            got.push_back(describe(e));
        EXPECT_EQ(got, d.elements);
        // The rows of the geometry and spline elements must match what MP_getKernelGeometryIdx and
        // MP_getKernelSplineIdx return, and every spline must carry category 1.
        for (std::size_t row = 0; row < def.elements.size(); ++row) {
            if (def.elements[row].tag == "geometry") {
                EXPECT_EQ(int(row), MP_getKernelGeometryIdx(d.kernel));
            }
            if (def.elements[row].tag == "spline") {
                EXPECT_EQ(int(row), MP_getKernelSplineIdx(d.kernel));
            }
            if (def.elements[row].tag == "spline") {
                EXPECT_EQ(def.elements[row].node.attribute("category"), "1");
            }
        }
        // The reverse check: a kernel that reports a spline index must have a spline element
        // there; -1 means it has none.
        if (MP_getKernelSplineIdx(d.kernel) != -1) {
            EXPECT_EQ(def.elements[MP_getKernelSplineIdx(d.kernel)].tag, "spline");
        }
    }
    // Attributes beyond name and default, where the definitions state them.
    const Definition mix = definitionOf("MP_calcPixelColorMix");
    // The mix has four elements, and its colour element on row 1 carries the default colour (0.90,
    // 0.70, 0.30) as its r, g and b attributes.
    ASSERT_EQ(mix.elements.size(), 4u);
    EXPECT_EQ(mix.elements[1].node.attribute("r"), "0.90");
    EXPECT_EQ(mix.elements[1].node.attribute("g"), "0.70");
    EXPECT_EQ(mix.elements[1].node.attribute("b"), "0.30");
    // The display attributes expected on a slider row. attribute() returns an empty string for an
    // absent attribute, so an empty expectation accepts either an empty or a missing one.
    struct Slider {
        const char* kernel;
        int row;
        const char *low, *high, *unit, *min, *max;
    } const sliders[] = {
        {"MP_calcPixelGreyscale", 0, "", "", "%", "0", "200"},
        {"MP_calcPixelColorFilter", 0, "", "", "°", "-180", "180"},
        {"MP_calcPixelColorFilter", 1, "", "", "%", "0", "500"},
        {"MP_calcPixelColorIntensity", 0, "", "", "%", "-100", "300"},
        {"MP_calcPixelColorVibrance", 0, "", "", "%", "-100", "100"},
        {"MP_calcPixelOriginalBlend", 0, "invers", "hoch", "%", "-100", "100"},
        {"MP_calcPixelColorMix", 0, "", "", "%", "0", "100"},
        {"MP_calcPixelColorTemperature", 0, "kalt", "warm", "K", "1000", "14500"},
        {"MP_calcPixelColorTint", 0, "gering", "stark", "%", "0", "100"},
        {"MP_calcPixelRedEyes", 0, "schwach", "stark", "%", "0", "100"},
    };
    for (const Slider& s : sliders) {
        SCOPED_TRACE(std::string(s.kernel) + " row " + std::to_string(s.row));
        const QDomElement e = definitionOf(s.kernel).elements.at(std::size_t(s.row)).node;
        EXPECT_EQ(e.attribute("low").toStdString(), s.low);
        EXPECT_EQ(e.attribute("high").toStdString(), s.high);
        EXPECT_EQ(e.attribute("unit").toStdString(), s.unit);
        EXPECT_EQ(e.attribute("min").toStdString(), s.min);
        EXPECT_EQ(e.attribute("max").toStdString(), s.max);
        // No slider listed here may carry an isradius attribute.
        EXPECT_FALSE(e.hasAttribute("isradius"));
    }
}

}   // namespace
