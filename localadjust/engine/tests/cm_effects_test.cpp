/*
 * Tests the colour module: the falloff table and the selection table built from one layer's
 * ranges, the layer pass MP_UI_CalcCMEffects that moves the hue, saturation and value of the
 * colours each active slot selects, the two grey masks and the direct single-colour weight. The
 * helpers turn a Slot into one of the record's six slots, run the pass over a one-row image into a
 * destination pre-filled with 0xBEEF, and read pixels back. Worked examples fix exact weights and
 * colours. Other tests cover the record's Clear and ==, in-place runs, thread counts, refused
 * calls, log lines, long sides and non-finite values. The tables are global arrays, so each table
 * test rebuilds them before reading.
 */
#include "cm_effects.h"

#include "localadjust_test_support.h"
#include "mp_math.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;
using latest::Mask;

// NaN and infinity go into slot fields in NonFiniteRecordValuesGiveDefinedResults, to check that a
// damaged record still gives repeatable output.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The pixels the worked examples use.
constexpr Rgb kA{65535, 0, 0};          // red
constexpr Rgb kB{0, 0, 65535};          // blue
constexpr Rgb kC{30000, 30000, 30000};  // grey
// With red at the maximum and blue at 0, the hue is (green / red) / 6: 13107 / 65535 = 0.2, and
// 0.2 / 6 ≈ 0.0333.
constexpr Rgb kD{65535, 13107, 0};      // orange-red, hue 0.0333
constexpr Rgb kE{52428, 0, 0};          // darker red, value 0.8
// Saturation is 1 - min / max = 1 - 26214 / 65535 = 0.6, which puts this pixel on the soft
// saturation edge of the reset layer.
constexpr Rgb kF{65535, 26214, 26214};  // pale red, saturation 0.6
constexpr Rgb kBlack{0, 0, 0};

// One layer slot as the widgets would fill it.
struct Slot {
    // The selection: a hue range (From above To wraps through red), a saturation range (From above
    // To selects nothing), the source value that sets the falloff, the softness of the edges and
    // the inversion flag.
    float hueFrom, hueTo, satFrom, satTo, value, softness;
    int invert;
    // The target of the selected colours and the two contrasts. The brace initialisers in the
    // tests follow the field order of this struct.
    float dstHue, dstSat, dstVal, satContrast, valContrast;
};

// The ranges of a freshly reset layer, with its neutral target.
constexpr Slot kResetLayer{0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, 0.0f, 0.9f, 1.0f, 0.5f, 0.5f};

Slot WithTarget(Slot s, float hue, float sat, float val)
{
    s.dstHue = hue;
    s.dstSat = sat;
    s.dstVal = val;
    return s;
}

// Marks slot i active and copies every field into the record's per-slot arrays. Tests that set
// only some slots rely on the other slots of a fresh record being inactive.
void SetSlot(MP_CMEffectParams& p, int i, const Slot& s)
{
    p.active[i] = 1;
    p.hueFrom[i] = s.hueFrom;
    p.hueTo[i] = s.hueTo;
    p.satFrom[i] = s.satFrom;
    p.satTo[i] = s.satTo;
    p.value[i] = s.value;
    p.softness[i] = s.softness;
    p.invert[i] = s.invert;
    p.dstHue[i] = s.dstHue;
    p.dstSat[i] = s.dstSat;
    p.dstVal[i] = s.dstVal;
    p.dstSatContrast[i] = s.satContrast;
    p.dstValContrast[i] = s.valContrast;
}

// Appends three samples per pixel, so n pixels give an interleaved row of 3n samples.
Image RowOf(const std::vector<Rgb>& pixels)
{
    Image img;
    for (const Rgb& p : pixels) img.insert(img.end(), p.begin(), p.end());
    return img;
}

// The layers of `slots` (slot index, layer) over a one-row image, src to a separate dst.
Image Apply(const std::vector<Rgb>& pixels, const std::vector<std::pair<int, Slot>>& slots)
{
    const Image src = RowOf(pixels);
    // Any sample the pass leaves unwritten keeps 0xBEEF and shows up in the comparisons.
    Image dst(src.size(), 0xBEEF);
    MP_CMEffectParams p;
    // The image is as wide as the pixel list and one row high; six pixels give a 6x1 image.
    p.width = int(pixels.size());
    p.height = 1;
    p.src = src.data();
    p.dst = dst.data();
    for (const auto& [i, s] : slots) SetSlot(p, i, s);
    // EXPECT rather than ASSERT: a failed call is reported, and the destination is still returned
    // to the caller.
    EXPECT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
    return dst;
}

// Runs a single slot, in slot 0, over one pixel and returns that pixel.
Rgb Apply1(const Rgb& px, const Slot& s) { return opkit::PixelAt(Apply({px}, {{0, s}}), 1, 0, 0); }

// Compares each channel on its own, as an absolute difference in ints, so an unsigned underflow
// cannot hide an error.
void ExpectNear(const Rgb& got, const Rgb& want, int tolerance)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(int(got[k]) - int(want[k])), tolerance)
            << "channel " << k << ": got " << got[k] << ", want " << want[k];
}

// A seeded image of every kind of colour: noise, with greys, black and white sprinkled in.
Image Scene(int width, int height, unsigned seed)
{
    // The noise is seeded, so the same arguments always give the same scene, and two runs can be
    // compared sample for sample.
    Image img = opkit::Noise(width, height, seed);
    // A stride of 21 samples is every seventh pixel. Copying red into green and blue makes that
    // pixel grey, and i + 2 < size keeps the last write inside the buffer.
    for (std::size_t i = 0; i + 2 < img.size(); i += 3 * 7) img[i + 1] = img[i + 2] = img[i];
    img[0] = img[1] = img[2] = 0;
    // Pixel 0 becomes black, and pixel 1 becomes white when the image holds at least two pixels.
    if (img.size() >= 6) img[3] = img[4] = img[5] = 65535;
    return img;
}

// Reads the selection table as a 128-cube with i slowest: i * 16384 + j * 128 + k, so cell (127,
// 40, 0) is entry 2085888. The agreement test treats cell (i, j, k) as the colour (i, j, k) / 127
// in red, green and blue.
unsigned short TableAt(int i, int j, int k) { return MP_CM_RGBTable[i * 16384 + j * 128 + k]; }

void BuildTables(const Slot& s)
{
    // Builds the falloff table from the slot's source value first, and then the selection table
    // from its ranges. Every table test goes through this order.
    MP_CM_CreateFalloffTable(s.value);
    MP_CM_CreateRGBTable(s.hueFrom, s.hueTo, s.satFrom, s.satTo, s.value, s.softness, s.invert);
}

class ColourModule : public testing::Test {
protected:
    void SetUp() override
    {
        // Brings up the engine and switches the log off, so that output lines appear only in the
        // tests that switch it on.
        latest::EnsureLocalAdjustEngine();
        MP_UI_SetLogOutput(0);
    }
    latest::LogFlagGuard m_log;
};

// --- The record ---------------------------------------------------------------------------------------------

MP_CMEffectParams FilledRecord(unsigned short* image)
{
    // A 4x3 record whose src and dst are the same buffer. Each of its six slots is active and
    // differs from the others in its hue start.
    MP_CMEffectParams p;
    p.width = 4;
    p.height = 3;
    p.src = image;
    p.dst = image;
    for (int i = 0; i < 6; ++i) {
        SetSlot(p, i, kResetLayer);
        p.hueFrom[i] += 0.01f * float(i);   // slots differ from one another
    }
    return p;
}

TEST(ColourModuleRecord, ClearZeroesEverythingButTheUsage)
{
    unsigned short image[36] = {};
    MP_CMEffectParams p = FilledRecord(image);
    // The usage is set before Clear so the test can see that Clear leaves it alone.
    p.usage = MP_CMEffectParams::eMASK;
    p.Clear();
    EXPECT_EQ(p.usage, MP_CMEffectParams::eMASK);
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(p.height, 0);
    EXPECT_EQ(p.src, nullptr);
    EXPECT_EQ(p.dst, nullptr);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        EXPECT_EQ(p.active[i], 0);
        EXPECT_EQ(p.invert[i], 0);
        // The eleven float fields of each slot, all of which must be 0 after Clear.
        const float values[11] = {p.hueFrom[i], p.hueTo[i],  p.satFrom[i], p.satTo[i],          p.value[i],
                                  p.softness[i], p.dstHue[i], p.dstSat[i], p.dstVal[i], p.dstSatContrast[i],
                                  p.dstValContrast[i]};
        for (float v : values) EXPECT_EQ(v, 0.0f);
    }
    // Pins the numeric values of the two usage constants.
    EXPECT_EQ(int(MP_CMEffectParams::eRESULT), 2);
    EXPECT_EQ(int(MP_CMEffectParams::eMASK), 3);
}

TEST(ColourModuleRecord, EqualityComparesContentNotUsage)
{
    unsigned short image[36] = {}, other[36] = {};
    const MP_CMEffectParams a = FilledRecord(image);
    MP_CMEffectParams b = a;
    b.usage = MP_CMEffectParams::eMASK;
    // a and b differ only in their usage, so == must still hold.
    EXPECT_TRUE(a == b) << "usage is not compared";

    // Each change edits one field of a copy. `other` is a second buffer, so the src and dst
    // changes point at a different image.
    struct Change {
        const char* what;
        void (*apply)(MP_CMEffectParams&, unsigned short*);
    };
    const Change changes[] = {
        {"one slot's value contrast", [](MP_CMEffectParams& p, unsigned short*) { p.dstValContrast[4] = 0.7f; }},
        {"one slot's active flag", [](MP_CMEffectParams& p, unsigned short*) { p.active[5] = 0; }},
        {"one slot's inversion", [](MP_CMEffectParams& p, unsigned short*) { p.invert[0] = 1; }},
        {"one slot's hue end", [](MP_CMEffectParams& p, unsigned short*) { p.hueTo[2] = 0.06f; }},
        {"src", [](MP_CMEffectParams& p, unsigned short* o) { p.src = o; }},
        {"dst", [](MP_CMEffectParams& p, unsigned short* o) { p.dst = o; }},
        {"width", [](MP_CMEffectParams& p, unsigned short*) { p.width = 5; }},
        {"height", [](MP_CMEffectParams& p, unsigned short*) { p.height = 2; }},
    };
    // Every single-field change, in a slot array or in the four image fields, must make the copy
    // unequal to the original.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        MP_CMEffectParams changed = a;
        c.apply(changed, other);
        EXPECT_FALSE(a == changed);
    }
}

// --- Tables -------------------------------------------------------------------------------------------------

TEST_F(ColourModule, FalloffTableWorkedValues)
{
    struct Case {
        float value;
        int entry;
        float weight;
    };
    // The expected weights fit 1 - (1 - e / 65535 / value)^4 below the value and 1 from there on.
    // Value 0.5, entry 16384 gives t ≈ 0.500008 and 1 - 0.0624962 = 0.937504. Value 1, entry 49151
    // gives 1 - 0.25^4 = 0.996094.
    const Case cases[] = {
        {0.5f, 0, 0.0f}, {0.5f, 16384, 0.937504f}, {0.5f, 32767, 1.0f}, {0.5f, 32768, 1.0f},
        {1.0f, 0, 0.0f}, {1.0f, 49151, 0.996094f}, {1.0f, 65535, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << ", entry " << c.entry);
        MP_CM_CreateFalloffTable(c.value);
        EXPECT_NEAR(MP_CM_FalloffTable[c.entry], c.weight, 1e-5);
    }
    // With source value 0 there is no falloff: every entry weighs 1.
    MP_CM_CreateFalloffTable(0.0f);
    for (int a = 0; a < MP_CM_FALLOFF_ENTRIES; ++a) ASSERT_EQ(MP_CM_FalloffTable[a], 1.0f) << "entry " << a;
}

TEST_F(ColourModule, SelectionTableWorkedCells)
{
    struct Cell {
        int i, j, k;
        unsigned short weight, inverted;
        int tolerance;   // 0 where the cell lies in the core or far outside
    };
    // Cell (127, 40, 0) has hue (40/127)/6 ≈ 0.0525, which is 0.0025 beyond hueTo. Over the soft
    // width 0.25/2π ≈ 0.0398 that gives (1 - 0.0628)^2 ≈ 0.8787, or 57586. Cell (127, 51, 51) has
    // saturation 0.598, 0.2016 under 0.8, and over 0.25 gives (1 - 0.806)^2 ≈ 0.0375. Cell (64, 0,
    // 0) gets only the falloff, 1 - (1 - 64/127)^4 ≈ 0.9394.
    const Cell cells[] = {
        {127, 0, 0, 65535, 0, 0},
        {127, 40, 0, 57586, 7949, 2},    // hue soft edge
        {127, 64, 0, 1394, 64141, 2},
        {127, 0, 64, 1386, 64149, 2},
        {127, 51, 51, 2457, 63078, 2},   // saturation soft edge
        {64, 0, 0, 61566, 3969, 2},      // value falloff only
        {0, 127, 127, 0, 65535, 0},
        {127, 127, 127, 0, 65535, 0},
    };
    // Each inverted weight is 65535 minus the plain one; for example, 65535 - 57586 = 7949.
    for (int invert = 0; invert <= 1; ++invert) {
        Slot s = kResetLayer;
        s.invert = invert;
        BuildTables(s);
        for (const Cell& c : cells) {
            SCOPED_TRACE(testing::Message() << "cell (" << c.i << ", " << c.j << ", " << c.k << ") inverted "
                                            << invert);
            const int want = invert ? c.inverted : c.weight;
            EXPECT_LE(std::abs(int(TableAt(c.i, c.j, c.k)) - want), c.tolerance) << TableAt(c.i, c.j, c.k);
        }
    }
}

// Softness 0: a hard selection that a plain loop over the HSV table reproduces, for a range through red and one
// that is not. The bounds lie between table steps, so float rounding of the hue shift cannot move a cell across.
TEST_F(ColourModule, HardSelectionMatchesPlainLoop)
{
    // Softness 0 and source value 0 leave neither soft edges nor falloff, so every cell must be
    // exactly 0 or 65535.
    const Slot slots[] = {{0.95f, 0.05f, 0.3f, 0.7f, 0.0f, 0.0f, 0, 0, 0, 0, 0.5f, 0.5f},
                          {0.21f, 0.45f, 0.3f, 0.7f, 0.0f, 0.0f, 0, 0, 0, 0, 0.5f, 0.5f}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(testing::Message() << "hue " << s.hueFrom << " to " << s.hueTo);
        BuildTables(s);
        long selected = 0;
        for (int cell = 0; cell < MP_CM_HSV_TABLE_CELLS; ++cell) {
            // The HSV table holds three samples per cell, hue and then saturation, scaled by
            // 65535.
            const double h = MP_CM_HSVTable[3 * cell] / 65535.0, sat = MP_CM_HSVTable[3 * cell + 1] / 65535.0;
            // hueTo below hueFrom is a range that wraps past 1 to 0: for 0.95 to 0.05, a hue is in
            // it when it is at least 0.95 or at most 0.05.
            const bool inHue = s.hueTo < s.hueFrom ? (h >= s.hueFrom || h <= s.hueTo)
                                                   : (h >= s.hueFrom && h <= s.hueTo);
            const bool in = inHue && sat >= s.satFrom && sat <= s.satTo;
            ASSERT_EQ(MP_CM_RGBTable[cell], in ? 65535 : 0) << "cell " << cell;
            selected += in;
        }
        // At least 10000 selected cells, so a table of all zeros cannot pass.
        EXPECT_GT(selected, 10000);
    }
}

TEST_F(ColourModule, CrossedSaturationRangeSelectsNothing)
{
    // satFrom 0.9 above satTo 0.2 selects no cell. Inverted, the same slot selects every cell
    // fully.
    Slot s{0.95f, 0.05f, 0.9f, 0.2f, 0.0f, 0.0f, 0, 0, 0, 0, 0.5f, 0.5f};
    for (int invert = 0; invert <= 1; ++invert) {
        s.invert = invert;
        BuildTables(s);
        const unsigned short want = invert ? 65535 : 0;
        for (int cell = 0; cell < MP_CM_HSV_TABLE_CELLS; ++cell) ASSERT_EQ(MP_CM_RGBTable[cell], want) << cell;
    }
}

TEST_F(ColourModule, BlackCellAndTheSourceValue)
{
    // Saturation 0.1 to 1 with softness 1: black (saturation 0) lies on the saturation edge with weight 0.8.
    Slot s{0.95f, 0.05f, 0.1f, 1.0f, 0.5f, 1.0f, 0, 0, 0, 0, 0.5f, 0.5f};
    BuildTables(s);
    EXPECT_EQ(TableAt(0, 0, 0), 0) << "value 0 is never selected while the source value is above 0";
    s.value = 0.0f;
    BuildTables(s);
    // The soft width is softness / 2 = 0.5, and black sits 0.1 under satFrom, so the weight is (1
    // - 0.1 / 0.5)^2 = 0.64, and 0.64 * 65535 ≈ 41942.
    EXPECT_NEAR(TableAt(0, 0, 0), 41942, 2) << "0.8 squared, falloff 1";
}

// The direct single-colour weight agrees with the quantised table wherever a cell's colour is clearly off the
// range bounds (near a bound, the seven-bit cell and the float colour may fall on different sides).
TEST_F(ColourModule, SingleColourWeightAgreesWithTable)
{
    const Slot slots[] = {
        kResetLayer,
        {0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 1, 0, 0, 0, 0.5f, 0.5f},
        {0.3f, 0.5f, 0.4f, 0.9f, 0.0f, 0.0f, 0, 0, 0, 0, 0.5f, 0.5f},
        {0.6f, 0.7f, 0.2f, 0.6f, 0.2f, 0.8f, 0, 0, 0, 0, 0.5f, 0.5f},
    };
    for (const Slot& s : slots) {
        SCOPED_TRACE(testing::Message() << "hue " << s.hueFrom << " to " << s.hueTo << ", invert " << s.invert);
        BuildTables(s);
        // The soft width is softness / 2 in saturation and that over 2π in hue. For kResetLayer
        // this gives 0.25 and ≈ 0.0398, so the bounds are hue 0.95, 0.05, 0.9102 and 0.0898, and
        // saturation 0.8, 1.0, 0.55 and 1.25.
        const float sS = s.softness * 0.5f, sH = sS / 6.2831855f;
        const float hueBounds[4] = {s.hueFrom, s.hueTo, s.hueFrom - sH, s.hueTo + sH};
        const float satBounds[4] = {s.satFrom, s.satTo, s.satFrom - sS, s.satTo + sS};
        int compared = 0, moving = 0;
        for (int i = 0; i < 128; ++i)
            for (int j = 0; j < 128; ++j)
                for (int k = 0; k < 128; ++k) {
                    const float r = i / 127.0f, g = j / 127.0f, b = k / 127.0f;
                    float h, sat, v;
                    MP_RGBtoHSV(r, g, b, &h, &sat, &v);
                    bool nearBound = false;
                    for (float bound : hueBounds) {
                        // bound - floor(bound) brings a bound outside 0..1 back into it, and
                        // min(d, 1 - d) measures around the circle: hue 0.999 and bound 0.001 lie
                        // 0.002 apart.
                        const float d = std::fabs(h - (bound - std::floor(bound)));
                        nearBound |= std::min(d, 1.0f - d) <= 0.002f;
                    }
                    for (float bound : satBounds) nearBound |= std::fabs(sat - bound) <= 0.002f;
                    if (nearBound) continue;
                    const float weight = MP_CM_CalcColorImage(r, g, b, s.hueFrom, s.hueTo, s.satFrom, s.satTo,
                                                              s.value, s.softness, s.invert, 0);
                    const float entry = TableAt(i, j, k) / 65535.0f;
                    // A tolerance of 0.002 is about 131 steps of 65535.
                    ASSERT_LE(std::fabs(entry - weight), 0.002f) << "cell " << i << ", " << j << ", " << k;
                    ++compared;
                    moving += weight > 0.002f && weight < 0.998f;
                }
        // Over a million of the 2097152 cells must be compared, so that the skipping near bounds
        // cannot hide a fault.
        EXPECT_GT(compared, 1000000);
        // The hard slot, with softness 0 and value 0, has only weights 0 and 1, so partial weights
        // are required only where edges or falloff exist.
        if (s.softness > 0.0f || s.value > 0.0f) {
            EXPECT_GT(moving, 1000) << "soft edges and falloff were compared";
        }
    }
}

// --- The layer pass -----------------------------------------------------------------------------------------

TEST_F(ColourModule, LayerWorkedExamples)
{
    // The target hue 1/3 against the centre hue 0 turns each selected colour by +1/3, so red
    // becomes green.
    const Slot green = WithTarget(kResetLayer, 1.0f / 3.0f, 0.9f, 1.0f);
    const Slot neutral = kResetLayer;   // target = source centre (0, 0.9, 1)
    Slot flatSat = neutral;
    flatSat.satContrast = 0.0f;
    Slot flatVal = neutral;
    flatVal.valContrast = 0.0f;
    struct Row {
        const char* what;
        Slot slot;
        Rgb a, d, e, f;
    };
    // Blue and grey lie outside the reset layer's selection and come out unchanged in every row.
    // kF, on the saturation edge, moves only in part.
    const Row rows[] = {
        {"to green", green, {0, 65535, 0}, {0, 65535, 13107}, {79, 52348, 0}, {64060, 27688, 26213}},
        {"target at the source centre", neutral, kA, kD, kE, {65535, 26213, 26213}},
        {"saturation contrast 0", flatSat, {65535, 32767, 32767}, {65535, 39321, 32767}, {52428, 26174, 26174},
         {65535, 26459, 26459}},
        {"value contrast 0", flatVal, {40094, 25440, 25440}, {40094, 28371, 25440}, {37186, 25402, 25402},
         {64581, 26404, 26404}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // All six test pixels go through one slot-0 layer in a single 6x1 row.
        const Image out = Apply({kA, kD, kE, kF, kB, kC}, {{0, r.slot}});
        const Rgb want[6] = {r.a, r.d, r.e, r.f, kB, kC};
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << "ADEFBC"[x]);
            ExpectNear(opkit::PixelAt(out, 6, x, 0), want[x], 1);
        }
    }
}

TEST_F(ColourModule, HueMovesAroundTheCircle)
{
    // Inverted hard ranges select the test colour fully; saturation and value shifts are 0.
    const Slot wrap{0.65f, 0.75f, 0.8f, 1.0f, 0.0f, 0.0f, 1, 0.9f, 0.9f, 0.0f, 0.5f, 0.5f};   // shift +0.2
    // The centre of 0.65..0.75 is 0.7 and the target is 0.9, hence +0.2. The hue 0.9 reaches 1.1
    // and wraps to 0.1. The saturation shift is 0.9 - 0.9 and the value shift is 0 - 0.
    ExpectNear(Apply1({65535, 6553, 41942}, wrap), {65535, 41942, 6553}, 1);   // hue 0.9 -> 0.1

    // Cyan (hue 0.5) moved by exactly 0.5 reaches hue 1, which is red.
    const Slot half{0.2f, 0.3f, 0.8f, 1.0f, 0.0f, 0.0f, 1, 0.75f, 0.9f, 0.0f, 0.5f, 0.5f};
    ExpectNear(Apply1({0, 65535, 65535}, half), {65535, 0, 0}, 1);
}

TEST_F(ColourModule, InvertedEmptySelectionMovesEveryColour)
{
    // Crossed saturation range: nothing selected; inverted, everything. Value shift 0.3 - 0.5 = -0.2.
    const Slot s{0.2f, 0.4f, 0.9f, 0.2f, 0.5f, 0.0f, 1, 0.3f, 0.55f, 0.3f, 0.5f, 0.5f};
    const Image out = Apply({kC, kA, kBlack}, {{0, s}});
    // The grey's value 30000 / 65535 ≈ 0.4578 less 0.2 is 0.2578, which is 16893.
    ExpectNear(opkit::PixelAt(out, 3, 0, 0), {16893, 16893, 16893}, 1);
    ExpectNear(opkit::PixelAt(out, 3, 1, 0), {52428, 0, 0}, 1);
    // Black has value 0 and the shift is -0.2, yet it stays exactly at 0.
    EXPECT_EQ(opkit::PixelAt(out, 3, 2, 0), kBlack);
}

TEST_F(ColourModule, FirstLayerCopiesLaterLayersKeep)
{
    const Slot toGreen = WithTarget(kResetLayer, 1.0f / 3.0f, 0.9f, 1.0f);
    // Slot 0 inactive, slot 3 the first calculated: the unselected blue and grey reach the poisoned dst.
    const Image one = Apply({kA, kB, kC}, {{3, toGreen}});
    // Pixels that no layer selects equal src exactly, so the first calculated layer writes every
    // pixel of dst.
    EXPECT_EQ(opkit::PixelAt(one, 3, 1, 0), kB);
    EXPECT_EQ(opkit::PixelAt(one, 3, 2, 0), kC);
    // A second layer selecting blue only: red (now green) and grey stay as the first layer left them.
    const float blue = 2.0f / 3.0f;
    // The centre is 2/3 and the target 0, a shift of -2/3 that takes blue to red. The value 1 and
    // target value 1 leave the value alone.
    const Slot blueToRed{blue - 0.05f, blue + 0.05f, 0.8f, 1.0f, 1.0f, 0.0f, 0, 0.0f, 0.9f, 1.0f, 0.5f, 0.5f};
    const Image two = Apply({kA, kB, kC}, {{3, toGreen}, {5, blueToRed}});
    // The red that the first layer made green lies outside blueToRed's range, so the second layer
    // keeps it.
    EXPECT_EQ(opkit::PixelAt(two, 3, 0, 0), opkit::PixelAt(one, 3, 0, 0));
    EXPECT_EQ(opkit::PixelAt(two, 3, 2, 0), kC);
    ExpectNear(opkit::PixelAt(two, 3, 1, 0), {65535, 0, 0}, 1);
}

TEST_F(ColourModule, LayersRunInSlotOrder)
{
    const Slot p = WithTarget(kResetLayer, 1.0f / 3.0f, 0.9f, 1.0f);   // reds to green
    const float third = 1.0f / 3.0f;
    // q selects green, within 1/3 ± 0.05, and moves it to hue 2/3.
    const Slot q{third - 0.05f, third + 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, 2.0f / 3.0f, 0.9f, 1.0f, 0.5f, 0.5f};
    // p then q: red to green to blue. q then p: q finds no green, then p makes red green.
    ExpectNear(opkit::PixelAt(Apply({kA}, {{0, p}, {1, q}}), 1, 0, 0), {0, 0, 65535}, 1);
    ExpectNear(opkit::PixelAt(Apply({kA}, {{0, q}, {1, p}}), 1, 0, 0), {0, 65535, 0}, 1);
}

TEST_F(ColourModule, NoActiveLayerOrEmptySelectionKeepsTheImage)
{
    const Image src = Scene(9, 7, 3);
    MP_CMEffectParams p;
    p.width = 9;
    p.height = 7;
    p.src = src.data();
    Image dst(src.size(), 0xBEEF);
    p.dst = dst.data();
    // A record with no active slot still copies src to dst.
    ASSERT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
    EXPECT_EQ(dst, src) << "a copy without any layer";

    Image inPlace = src;
    p.src = p.dst = inPlace.data();
    ASSERT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
    EXPECT_EQ(inPlace, src);

    // A hard, crossed saturation range selects nothing: the first layer only copies.
    SetSlot(p, 2, {0.95f, 0.05f, 0.9f, 0.2f, 0.0f, 0.0f, 0, 0.5f, 0.2f, 0.1f, 0.0f, 1.0f});
    std::fill(dst.begin(), dst.end(), 0xBEEF);
    p.src = src.data();
    p.dst = dst.data();
    ASSERT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
    EXPECT_EQ(dst, src);
}

// --- Masks and the single-colour weight ---------------------------------------------------------------------

TEST_F(ColourModule, SelectionMaskWorkedValues)
{
    const Image src = RowOf({kA, kB, kC, kE, kF, {32767, 0, 0}});
    // kE, with value 0.8, is almost fully selected. kF's 2457 equals table cell (127, 51, 51) and
    // not its direct weight 0.04, which would be 2621, so the mask follows the seven-bit table.
    // Grey and blue are 0.
    const Mask plain = {65535, 0, 0, 65436, 2457, 61308};
    // Each entry is about 65535 minus the plain one, within the tolerance of 2 used below.
    const Mask inverted = {0, 65535, 65535, 98, 63077, 4226};
    for (int invert = 0; invert <= 1; ++invert) {
        SCOPED_TRACE(testing::Message() << "inverted " << invert);
        Mask mask(6, 0xBEEF);
        const Slot& s = kResetLayer;
        // The six pixels are passed as a 3x2 image; the mask has one value per pixel.
        ASSERT_EQ(MP_CM_CreateGrey16MaskBySelection(s.hueFrom, s.hueTo, s.satFrom, s.satTo, s.value, s.softness,
                                                    invert, src.data(), mask.data(), 3, 2),
                  MP_SUCCESS);
        const Mask& want = invert ? inverted : plain;
        for (int x = 0; x < 6; ++x) EXPECT_NEAR(mask[x], want[x], 2) << "pixel " << x;
    }
}

TEST_F(ColourModule, PickabilityMaskWorkedValues)
{
    struct Case {
        const char* what;
        Rgb pixel;
        unsigned short mask;
    };
    // The expected masks are 65535 where saturation or value is under 0.1, and 0 elsewhere. 6553
    // and 6554 lie just under and just over 0.1 of 65535, which fixes the bound.
    const Case cases[] = {
        {"saturated red", kA, 0},
        {"grey, saturation 0.0022", kC, 65535},
        {"black", kBlack, 65535},
        {"dark red, value 0.046", {3000, 0, 0}, 65535},
        {"pale red, saturation 0.084", {65535, 60000, 60000}, 65535},
        {"just below value 0.1", {6553, 0, 0}, 65535},
        {"value 0.1", {6554, 0, 0}, 0},
    };
    std::vector<Rgb> pixels;
    for (const Case& c : cases) pixels.push_back(c.pixel);
    const Image src = RowOf(pixels);
    Mask mask(pixels.size(), 0xBEEF);
    ASSERT_EQ(MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, src.data(), mask.data(), int(pixels.size()),
                                                  1),
              MP_SUCCESS);
    for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(mask[i], cases[i].mask) << cases[i].what;
}

TEST_F(ColourModule, SingleColourWeightWorkedValues)
{
    struct Case {
        const char* what;
        float h, s, v;   // the colour as HSV
        float value;     // source value
        int invert;
        float softness;
        float weight;
    };
    // Hue edge: 0.02 beyond 0.05 over 0.25/2π gives (1 - 0.5027)^2 ≈ 0.24735. Saturation edge: 0.1
    // under 0.8 over 0.25 gives 0.6^2 = 0.36. Falloff: value 0.25 under source value 0.5 gives 1 -
    // 0.5^4 = 0.9375.
    const Case cases[] = {
        {"red", 0.0f, 1.0f, 1.0f, 1.0f, 0, 0.5f, 1.0f},
        {"hue 0.97, just above red", 0.97f, 0.9f, 1.0f, 1.0f, 0, 0.5f, 1.0f},
        {"hue 0.02", 0.02f, 0.9f, 1.0f, 1.0f, 0, 0.5f, 1.0f},
        {"cyan", 0.5f, 0.9f, 1.0f, 1.0f, 0, 0.5f, 0.0f},
        {"hue edge", 0.07f, 0.9f, 1.0f, 1.0f, 0, 0.5f, 0.247352f},
        {"saturation edge", 0.0f, 0.7f, 1.0f, 1.0f, 0, 0.5f, 0.36f},
        {"both edges: the smaller", 0.07f, 0.7f, 1.0f, 1.0f, 0, 0.5f, 0.247352f},
        {"value falloff", 0.0f, 0.9f, 0.25f, 0.5f, 0, 0.5f, 0.9375f},
        {"inverted red", 0.0f, 1.0f, 1.0f, 1.0f, 1, 0.5f, 0.0f},
        {"softness 0 outside", 0.0f, 0.3f, 1.0f, 1.0f, 0, 0.0f, 0.0f},
        {"black under source value 0.5", 0.0f, 0.0f, 0.0f, 0.5f, 0, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float r = 0, g = 0, b = 0;
        // Each case is given in HSV and converted to RGB before the call.
        MP_HSVtoRGB(c.h, c.s, c.v, &r, &g, &b);
        EXPECT_NEAR(MP_CM_CalcColorImage(r, g, b, 0.95f, 0.05f, 0.8f, 1.0f, c.value, c.softness, c.invert, 0),
                    c.weight, 1e-5);
    }
}

TEST_F(ColourModule, SingleColourWeightPrintsOnlyWhenAsked)
{
    MP_UI_SetLogOutput(1);   // the debug lines follow the argument, not the log flag
    testing::internal::CaptureStdout();
    MP_CM_CalcColorImage(1.0f, 0.0f, 0.0f, 0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    MP_UI_SetLogOutput(0);
    testing::internal::CaptureStdout();
    // The last argument switches the debug lines on; the log flag is off here.
    MP_CM_CalcColorImage(1.0f, 0.5f, 0.0f, 0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    // Each line ends in a space and \r\n. The hue of (1, 0.5, 0) is 0.5 / 6 = 0.083333.
    EXPECT_EQ(out, std::string(68, '-') + " \r\n" +
                       "In -> h:(0.950000,0.050000), s:(0.800000,1.000000), v:1.000000 - sm:0.500000 \r\n" +
                       "   -> rgb(1.000000,0.500000,0.000000) -> hsv(0.083333,1.000000,1.000000) \r\n");
}

// --- Threads, failures and timing ---------------------------------------------------------------------------

struct Outputs {
    std::vector<float> falloff;
    std::vector<unsigned short> tables;
    Image outOfPlace, inPlace;
    Mask selection, pickability;
    // The defaulted == compares every vector, so the whole of each table and image is compared.
    bool operator==(const Outputs&) const = default;
};

// Six active slots that mix wrapping, inverted, hard and soft ranges with contrasts away from 0.5.
MP_CMEffectParams SixLayers()
{
    MP_CMEffectParams p;
    const float third = 1.0f / 3.0f;
    SetSlot(p, 0, WithTarget(kResetLayer, third, 0.7f, 0.9f));
    SetSlot(p, 1, {third - 0.1f, third + 0.1f, 0.3f, 0.9f, 0.4f, 0.7f, 0, 0.6f, 0.5f, 0.8f, 0.8f, 0.3f});
    SetSlot(p, 2, {0.55f, 0.75f, 0.1f, 0.6f, 0.2f, 1.0f, 1, 0.1f, 0.4f, 0.5f, 0.2f, 0.9f});
    SetSlot(p, 3, {0.9f, 0.2f, 0.2f, 1.0f, 0.0f, 0.3f, 0, 0.5f, 0.9f, 0.2f, 0.5f, 0.5f});
    SetSlot(p, 4, {0.4f, 0.6f, 0.15f, 0.5f, 0.7f, 0.0f, 0, 0.45f, 0.2f, 0.6f, 1.0f, 0.0f});
    SetSlot(p, 5, {0.05f, 0.15f, 0.5f, 1.0f, 0.1f, 0.6f, 1, 0.95f, 1.0f, 1.0f, 0.6f, 0.7f});
    return p;
}

Outputs RunEverything(const Image& src, int width, int height)
{
    Outputs o;
    // Three slot sets, each table copied out after it is built, so the runs are compared on all of
    // them.
    const Slot tableSets[3] = {kResetLayer, {0.3f, 0.5f, 0.4f, 0.9f, 0.6f, 0.8f, 1, 0, 0, 0, 0, 0},
                               {0.8f, 0.1f, 0.1f, 0.5f, 0.0f, 1.0f, 0, 0, 0, 0, 0, 0}};
    for (const Slot& s : tableSets) {
        BuildTables(s);
        o.falloff.insert(o.falloff.end(), MP_CM_FalloffTable, MP_CM_FalloffTable + MP_CM_FALLOFF_ENTRIES);
        o.tables.insert(o.tables.end(), MP_CM_RGBTable, MP_CM_RGBTable + MP_CM_HSV_TABLE_CELLS);
    }
    MP_CMEffectParams p = SixLayers();
    p.width = width;
    p.height = height;
    o.outOfPlace.assign(src.size(), 0xBEEF);
    p.src = src.data();
    p.dst = o.outOfPlace.data();
    EXPECT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
    // The in-place run starts from a fresh copy of src, the same input as the out-of-place run.
    o.inPlace = src;
    p.src = p.dst = o.inPlace.data();
    EXPECT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
    o.selection.assign(std::size_t(width) * height, 0xBEEF);
    o.pickability = o.selection;
    EXPECT_EQ(MP_CM_CreateGrey16MaskBySelection(0.9f, 0.2f, 0.2f, 1.0f, 0.3f, 0.5f, 0, src.data(),
                                                o.selection.data(), width, height),
              MP_SUCCESS);
    EXPECT_EQ(MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, src.data(), o.pickability.data(), width,
                                                  height),
              MP_SUCCESS);
    return o;
}

TEST_F(ColourModule, ResultsDoNotDependOnTheThreadCount)
{
    // A 67x45 source, run below under two thread counts.
    const Image src = Scene(67, 45, 11);   // odd sizes: the row interleave does not divide evenly
    Outputs one, seven;
    {
        // The guard sets the engine's thread count for its scope.
        latest::EngineThreadsGuard threads(1);
        one = RunEverything(src, 67, 45);
    }
    {
        latest::EngineThreadsGuard threads(7);
        seven = RunEverything(src, 67, 45);
    }
    EXPECT_TRUE(one.falloff == seven.falloff);
    EXPECT_TRUE(one.tables == seven.tables);
    EXPECT_TRUE(one.outOfPlace == seven.outOfPlace);
    EXPECT_TRUE(one.selection == seven.selection);
    EXPECT_TRUE(one.pickability == seven.pickability);
    // The in-place and out-of-place results must be identical.
    EXPECT_TRUE(one.outOfPlace == one.inPlace) << "in place equals out of place";
    EXPECT_FALSE(one.outOfPlace == src) << "the six layers changed the image";
}

TEST_F(ColourModule, RefusedCallsWriteNothing)
{
    const Image src = Scene(4, 4, 5);
    const Image poison(src.size(), 0xBEEF);
    const Mask maskPoison(16, 0xBEEF);
    struct Case {
        const char* what;
        bool nullSrc, nullDst;
        int width, height;
        int result;
    };
    // "null before size" has width 0 and still returns MP_ZEROPOINTER: the pointers are checked
    // before the size.
    const Case cases[] = {
        {"null src", true, false, 4, 4, MP_ZEROPOINTER},  {"null dst", false, true, 4, 4, MP_ZEROPOINTER},
        {"null before size", true, false, 0, 4, MP_ZEROPOINTER}, {"width -1", false, false, -1, 4, MP_NORESOLUTION},
        {"height 0", false, false, 4, 0, MP_NORESOLUTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image dst = poison;
        Mask mask = maskPoison;
        MP_CMEffectParams p;
        SetSlot(p, 0, kResetLayer);
        p.width = c.width;
        p.height = c.height;
        p.src = c.nullSrc ? nullptr : src.data();
        p.dst = c.nullDst ? nullptr : dst.data();
        EXPECT_EQ(MP_UI_CalcCMEffects(&p), c.result);
        EXPECT_EQ(dst, poison);
        // The mask functions return the same code for the same fault. In the null-dst case they
        // are handed a null mask.
        EXPECT_EQ(MP_CM_CreateGrey16MaskBySelection(0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, p.src,
                                                    c.nullDst ? nullptr : mask.data(), c.width, c.height),
                  c.result);
        EXPECT_EQ(MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, p.src,
                                                      c.nullDst ? nullptr : mask.data(), c.width, c.height),
                  c.result);
        EXPECT_EQ(mask, maskPoison);
    }
    // A null record is refused as well.
    EXPECT_EQ(MP_UI_CalcCMEffects(nullptr), MP_ZEROPOINTER);
}

TEST_F(ColourModule, TimingLinesOnlyWhileTheLogIsOn)
{
    const Image src = Scene(5, 3, 2);
    Image dst(src.size());
    Mask mask(15);
    MP_CMEffectParams p;
    p.width = 5;
    p.height = 3;
    p.src = src.data();
    p.dst = dst.data();
    SetSlot(p, 0, kResetLayer);
    SetSlot(p, 4, kResetLayer);

    // The call header: 51 dashes and \r\n.
    const std::string dashes = std::string(51, '-') + "\r\n";
    // The time is padded to a varying width, hence the leading " *".
    const std::string sinceLast = R"( *\d+\.\d\d ms - Time since last MP_UI_CalcCMEffects\r\n)";
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    // Even a refused call prints the header and the time since the last call.
    EXPECT_EQ(MP_UI_CalcCMEffects(nullptr), MP_ZEROPOINTER);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(out, std::regex(dashes + sinceLast))) << out;

    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
    out = testing::internal::GetCapturedStdout();
    // The slot index of each pair is captured once and must repeat on the pair's second line.
    auto layer = [](const char* group) {
        return std::string(R"( Layer  (\d): *\d+\.\d\d ms - MP_CM_CreateRGBTable \r\n)") + R"( Layer  \)" +
               group + R"(: *\d+\.\d\d ms - MP_CM_CalcCMLayer \r\n)";
    };
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m,
                                 std::regex(dashes + sinceLast + layer("1") + layer("2") +
                                            R"( *\d+\.\d\d ms - MP_UI_CalcCMEffects Full \r\n)")))
        << out;
    // Slots 0 and 4 are the active ones, so there is one pair each, in slot order.
    EXPECT_EQ(m[1], "0");
    EXPECT_EQ(m[2], "4");

    testing::internal::CaptureStdout();
    MP_CM_CreateGrey16MaskBySelection(0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, src.data(), mask.data(), 5, 3);
    MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, src.data(), mask.data(), 5, 3);
    MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, src.data(), mask.data(), 0, 3);   // refused: silent
    out = testing::internal::GetCapturedStdout();
    // The second timing line needs at least one leading space.
    EXPECT_TRUE(std::regex_match(out, std::regex(R"( *\d+\.\d\d ms - MP_CM_CreateGrey16MaskBySelection \r\n)"
                                                 R"( +\d+\.\d\d ms - MP_CM_CreateGrey16MaskByPickablilty \r\n)")))
        << out;

    MP_UI_SetLogOutput(0);
    testing::internal::CaptureStdout();
    MP_UI_CalcCMEffects(&p);
    MP_CM_CreateGrey16MaskBySelection(0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, src.data(), mask.data(), 5, 3);
    MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, src.data(), mask.data(), 5, 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Sides beyond 65535 pixels: every pixel comes out as it does in an ordinary image of the same pixels (the passes
// are per pixel, so the shape does not matter), and a few pixels as they do alone.
TEST_F(ColourModule, LongSidesAreProcessedWhole)
{
    // 280 * 250 = 70000, so the n x 1 and 1 x n runs hold the same pixels as the 280x250 scene.
    const int n = 70000;
    const Image src = Scene(280, 250, 21);
    MP_CMEffectParams p = SixLayers();
    auto run = [&](int width, int height) {
        Image dst(src.size(), 0xBEEF);
        p.width = width;
        p.height = height;
        p.src = src.data();
        p.dst = dst.data();
        EXPECT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
        return dst;
    };
    const Image square = run(280, 250);
    EXPECT_TRUE(run(n, 1) == square);
    EXPECT_TRUE(run(1, n) == square);
    for (int i : {0, 1, 4463, 4464, 65535, 65536, n - 1}) {   // 4464 = 70000 mod 65536
        SCOPED_TRACE(testing::Message() << "pixel " << i);
        // One pixel, taken as a 1x1 image.
        const Image alone(src.begin() + 3 * i, src.begin() + 3 * i + 3);
        Image out(3);
        p.width = p.height = 1;
        p.src = alone.data();
        p.dst = out.data();
        ASSERT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
        // With width 1, PixelAt(square, 1, 0, i) reads the i-th pixel of the flat buffer.
        EXPECT_EQ(opkit::PixelAt(square, 1, 0, i), opkit::PixelAt(out, 1, 0, 0));
    }
    Mask wide(n, 0xBEEF), tall(n, 0xBEEF);
    ASSERT_EQ(MP_CM_CreateGrey16MaskBySelection(0.9f, 0.2f, 0.2f, 1.0f, 0.3f, 0.5f, 0, src.data(), wide.data(), n, 1),
              MP_SUCCESS);
    ASSERT_EQ(MP_CM_CreateGrey16MaskBySelection(0.9f, 0.2f, 0.2f, 1.0f, 0.3f, 0.5f, 0, src.data(), tall.data(), 1, n),
              MP_SUCCESS);
    // Both shapes must give the same mask over all n pixels.
    EXPECT_TRUE(wide == tall);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), 0xBEEF), 0) << "every mask pixel written";
}

// Values no widget produces, but that a damaged record could hold: outputs stay defined and repeatable.
TEST_F(ColourModule, NonFiniteRecordValuesGiveDefinedResults)
{
    // A NaN target hue: the conversion back refuses it and the selected pixels keep their own colour.
    const Image src = Scene(13, 11, 8);
    {
        Slot s = kResetLayer;
        s.invert = 1;   // selects most of the scene
        s.dstHue = kNaN;
        Image dst(src.size(), 0xBEEF);
        MP_CMEffectParams p;
        SetSlot(p, 0, s);
        p.width = 13;
        p.height = 11;
        p.src = src.data();
        p.dst = dst.data();
        ASSERT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
        // Every sample stays within 1 of the source.
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(std::abs(int(dst[i]) - int(src[i])), 1) << "sample " << i;
    }
    struct Case {
        const char* what;
        Slot slot;
    };
    Slot nanSoft = kResetLayer, nanValue = kResetLayer, infContrast = WithTarget(kResetLayer, 0.3f, 0.5f, 0.5f);
    nanSoft.softness = kNaN;
    nanValue.value = kNaN;
    infContrast.satContrast = kInf;
    infContrast.valContrast = kInf;
    Slot infValue = kResetLayer;
    infValue.value = kInf;
    // Each case is run twice into separate buffers, and the two results must match.
    const Case cases[] = {{"softness NaN", nanSoft}, {"source value NaN", nanValue},
                          {"contrasts infinite", infContrast}, {"source value infinite", infValue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image first, second;
        Mask maskFirst(13 * 11), maskSecond(13 * 11);
        for (Image* out : {&first, &second}) {
            *out = Image(src.size(), 0xBEEF);
            MP_CMEffectParams p;
            SetSlot(p, 0, c.slot);
            p.width = 13;
            p.height = 11;
            p.src = src.data();
            p.dst = out->data();
            ASSERT_EQ(MP_UI_CalcCMEffects(&p), MP_SUCCESS);
            Mask& mask = out == &first ? maskFirst : maskSecond;
            ASSERT_EQ(MP_CM_CreateGrey16MaskBySelection(c.slot.hueFrom, c.slot.hueTo, c.slot.satFrom, c.slot.satTo,
                                                        c.slot.value, c.slot.softness, 0, src.data(), mask.data(),
                                                        13, 11),
                      MP_SUCCESS);
        }
        // The images and masks of the two runs must be equal.
        EXPECT_TRUE(first == second);
        EXPECT_TRUE(maskFirst == maskSecond);
        const float w = MP_CM_CalcColorImage(1.0f, 0.0f, 0.0f, c.slot.hueFrom, c.slot.hueTo, c.slot.satFrom,
                                             c.slot.satTo, c.slot.value, c.slot.softness, 0, 0);
        const float again = MP_CM_CalcColorImage(1.0f, 0.0f, 0.0f, c.slot.hueFrom, c.slot.hueTo, c.slot.satFrom,
                                                 c.slot.satTo, c.slot.value, c.slot.softness, 0, 0);
        // memcmp compares bits, because NaN never compares equal under ==.
        EXPECT_EQ(std::memcmp(&w, &again, sizeof(w)), 0) << "the same weight (a NaN included) on both calls";
    }
}

}   // namespace
