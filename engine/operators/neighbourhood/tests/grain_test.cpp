/*
 * Unit tests for the add, fractal and analog grain drivers: amplitude and position-hash helpers,
 * worked output rows, mask-curve scaling, luminance saturation, panorama wrapping, blending,
 * allocation failures, progress reports and the state the global random seed is left in. The
 * fixture saves the engine's random seed in SetUp and restores it in TearDown, and frees texture
 * slots 900 to 917, so each test may set seeds and textures freely. The record helpers fill the
 * rows in the order of each operator's list entry (sliders, then mask curve, then tint), and tests
 * reach the combo row directly by index. stepsFrom reproduces the engine generator so expected
 * seeds and noise values are computed rather than hard-coded.
 */
#include "grain.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

// The engine's generator on a plain seed: what the set-up of the grain streams must reproduce.
std::uint32_t stepsFrom(std::uint32_t seed, int steps)
{
    // Unsigned arithmetic wraps modulo 2^32, matching the engine's 32-bit state; stepsFrom(s, 0)
    // returns s unchanged.
    for (int i = 0; i < steps; ++i) seed = seed * 214013u + 2531011u;
    return seed;
}

std::unique_ptr<MP_Params> addGrainRecord(float strength = 0.5f, float smoothing = 0.1f, float curve = 1.0f)
{
    // Rows: strength 0, smoothing 1, mask curve 2; the blending tests set the combo at row 3.
    auto p = opkit::Record(3);
    p->p[0][0] = strength;
    p->p[1][0] = smoothing;
    opkit::SetFlatCurve(*p, 2, curve);
    return p;
}

std::unique_ptr<MP_Params> fractalRecord(float iso = 0.125f, float random = 0.5f, float iterations = 0.5125f)
{
    // Rows: ISO 0, random 1, iterations 2, curve 3; the combo sits at row 4.
    auto p = opkit::Record(4);
    p->p[0][0] = iso;
    p->p[1][0] = random;
    p->p[2][0] = iterations;
    opkit::SetFlatCurve(*p, 3, 1.0f);
    return p;
}

std::unique_ptr<MP_Params> analogRecord(float type = 0.0f, float iso = 0.125f, float size = 0.251f,
                                        float random = 0.5f, std::array<float, 3> tint = {1.0f, 1.0f, 1.0f})
{
    // Rows: type 0, ISO 1, size 2, random 3, curve 4, tint in columns 2 to 4 of row 5; the combo
    // sits at row 6.
    auto p = opkit::Record(6);
    p->p[0][0] = type;
    p->p[1][0] = iso;
    p->p[2][0] = size;
    p->p[3][0] = random;
    opkit::SetFlatCurve(*p, 4, 1.0f);
    p->p[5][2] = tint[0];
    p->p[5][3] = tint[1];
    p->p[5][4] = tint[2];
    return p;
}

// A 16-bit RGB texture in `slot` whose green samples vary (red and blue stay 0, which the grain never reads).
void putTexture(unsigned slot, int width, int height, bool flat = false)
{
    MP_AllocTexture(slot, width, height, 6, 0);
    auto* t = static_cast<unsigned short*>(MP_GetTextureData(slot));
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < width * height; ++i) {
        t[3 * i] = 0;
        // Green runs from 20000 to 59999, e.g. pixel 1 gets 20000 + 7919 = 27919; flat puts 40000
        // everywhere so only stamp placement shapes the grain.
        t[3 * i + 1] = flat ? 40000 : static_cast<unsigned short>(20000 + (i * 7919) % 40000);
        t[3 * i + 2] = 0;
    }
}

class Grain : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_iSeed = MP_GetRandomSeed();
    }
    void TearDown() override
    {
        MP_SetRandomSeed(m_iSeed);
        // Frees every slot the "Typ" slider can select, whether or not the test filled it.
        for (unsigned slot = 900; slot <= 917; ++slot) MP_FreeTexture(int(slot));
    }
    opkit::SettingsGuard guard;
    int m_iSeed = 0;
};

// ---- AddGrain ----------------------------------------------------------------------------------------------

TEST_F(Grain, AddGrainAmplitude)
{
    struct Case {
        int width, height;
        float strength;
        int amplitude;
    };
    // At 64 x 8, strength 0.5 gives 263 and 1.0 would give 525, which the clamped 7.0 reproduces;
    // strength 0 still yields amplitude 1 rather than 0.
    const Case cases[] = {
        {64, 8, 0.5f, 263}, {1000, 10, 0.1f, 820}, {6000, 4000, 0.5f, 24575},
        {6000, 4000, 1.0f, 32767},   // saturated
        {8, 6000, 0.0f, 1},
        {64, 8, 7.0f, 525},          // a preset beyond the slider counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.strength);
        EXPECT_EQ(MP_AddGrainAmplitude(c.width, c.height, c.strength), c.amplitude);
    }
}

TEST_F(Grain, AddGrainNoiseHashesThePosition)
{
    // Worked values for seed 0 and amplitude 263; any change to the position hash shows here
    // first.
    const int row0[8] = {-59, 29, 121, 218, -206, -100, 12, 128};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(MP_AddGrainNoise(x, 0, 0, 263), row0[x]) << x;
    int lo = 0, hi = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const int v = MP_AddGrainNoise(x, y, 0, 263);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // The noise stays within -amplitude to amplitude - 1, here -263 to 262, and the tighter bounds
    // below show that range is actually reached.
    EXPECT_GE(lo, -263);
    EXPECT_LE(hi, 262);
    EXPECT_LT(lo, -250) << "the range is used";
    EXPECT_GT(hi, 250);
    EXPECT_NE(MP_AddGrainNoise(3, 5, 1, 263), MP_AddGrainNoise(3, 5, 0, 263)) << "the seed takes part";
}

TEST_F(Grain, AddGrainWorkedRows)
{
    struct Case {
        const char* what;
        int seed;
        float smoothing;
        std::array<unsigned short, 8> row0;
    };
    // A grey of 32768 comes out as 32768, 32682 or 32597 (offsets 0, -86, -171); smoothing 0 gives
    // the same row as 0.1, as the blur radius never drops below 1.
    const Case cases[] = {
        {"seed 0", 0, 0.1f, {32682, 32768, 32768, 32682, 32597, 32597, 32682, 32768}},
        {"seed 12345", 12345, 0.1f, {32597, 32682, 32768, 32768, 32682, 32597, 32682, 32768}},
        {"no smoothing still blurs once with radius 1", 0, 0.0f,
         {32682, 32768, 32768, 32682, 32597, 32597, 32682, 32768}},
    };
    const Image src = opkit::Uniform(64, 8, {32768, 32768, 32768});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_SetRandomSeed(c.seed);
        const Image out = opkit::RunChecked(MP_MT_calcPixelAddGrain, *addGrainRecord(0.5f, c.smoothing), src, 64, 8);
        // The driver derives its noise from the seed without advancing it, so repeated runs with
        // one seed match.
        EXPECT_EQ(MP_GetRandomSeed(), c.seed) << "the seed is read, not changed";
        for (int x = 0; x < 8; ++x) {
            const Rgb px = opkit::PixelAt(out, 64, x, 0);
            EXPECT_EQ(px, (Rgb{c.row0[std::size_t(x)], c.row0[std::size_t(x)], c.row0[std::size_t(x)]})) << x;
        }
    }
}

TEST_F(Grain, MaskCurveDecidesHowMuchGrain)
{
    const Image src = opkit::Noise(67, 45, 65);
    MP_SetRandomSeed(77);
    // A curve at 0 keeps every pixel exactly; a grain of 0 (plain path) too.
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelAddGrain, *addGrainRecord(1.0f, 0.3f, 0.0f), src, 67, 45), src);
    const Image full = opkit::RunChecked(MP_MT_calcPixelAddGrain, *addGrainRecord(1.0f, 0.3f, 1.0f), src, 67, 45);
    const Image half = opkit::RunChecked(MP_MT_calcPixelAddGrain, *addGrainRecord(1.0f, 0.3f, 0.5f), src, 67, 45);
    // A half curve moves every sample about half as far as the full one.
    long long fullSum = 0, halfSum = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        fullSum += std::abs(int(full[i]) - int(src[i]));
        halfSum += std::abs(int(half[i]) - int(src[i]));
    }
    EXPECT_GT(fullSum, 0);
    // The moved amount scales with the curve value; 2% slack allows for rounding per sample.
    EXPECT_NEAR(double(halfSum) / double(fullSum), 0.5, 0.02);
}

TEST_F(Grain, LuminanceIndexSaturatesInsteadOfWrapping)
{
    // Weights summing above 1 take a grey of 40000 beyond 65535; a wrapped index would read the curve at
    // the dark end, differently for the two weightings below.
    const Image src = opkit::Uniform(32, 16, {40000, 40000, 40000});
    // Returns the unblended run (combo 100) and the blended run (combo 60) for one luminance
    // weighting.
    auto run = [&](float lumr, float lumg) {
        auto p = addGrainRecord(1.0f, 0.2f);
        opkit::SetLinearCurve(*p, 2);
        p->lumr = lumr;
        p->lumg = lumg;
        p->lumb = 0.0f;
        p->p[3][1] = 60.0f;   // and through the blending worker
        const Image blended = opkit::RunChecked(MP_MT_calcPixelAddGrain, *p, src, 32, 16);
        p->p[3][1] = 100.0f;
        return std::make_pair(opkit::RunChecked(MP_MT_calcPixelAddGrain, *p, src, 32, 16), blended);
    };
    MP_SetRandomSeed(5);
    const auto both = run(1.0f, 1.0f);
    const auto some = run(1.0f, 0.7f);
    // Both weightings push the index past 65535; saturation makes them read the same curve entry,
    // so outputs agree.
    EXPECT_EQ(both.first, some.first);
    EXPECT_EQ(both.second, some.second);
    EXPECT_NE(both.first, src);
}

TEST_F(Grain, AddGrainPanoramaWrapsTheBlur)
{
    const int w = 64, h = 8;
    const Image src = opkit::Uniform(w, h, {32768, 32768, 32768});
    MP_SetRandomSeed(0);
    const Image plain = opkit::RunChecked(MP_MT_calcPixelAddGrain, *addGrainRecord(), src, w, h);
    MP_UI_SetPanoramaMode(1);
    const Image wrapped = opkit::RunChecked(MP_MT_calcPixelAddGrain, *addGrainRecord(), src, w, h);
    // Column 30 is far from both borders, so the blur window there never wraps.
    EXPECT_EQ(opkit::PixelAt(wrapped, w, 30, 4), opkit::PixelAt(plain, w, 30, 4)) << "inside, the same window";
    bool bordersDiffer = false;
    for (int y = 0; y < h; ++y)
        bordersDiffer = bordersDiffer || opkit::PixelAt(wrapped, w, 0, y) != opkit::PixelAt(plain, w, 0, y) ||
                        opkit::PixelAt(wrapped, w, w - 1, y) != opkit::PixelAt(plain, w, w - 1, y);
    EXPECT_TRUE(bordersDiffer);
}

TEST_F(Grain, AddGrainBlendingAgreesAcrossThreads)
{
    const Image src = opkit::Noise(67, 45, 8);
    auto p = addGrainRecord(0.8f, 0.4f);
    opkit::SetLinearCurve(*p, 2);
    // Combo values with column 1 below 100 send this run through the blending worker.
    p->p[3][0] = 5.0f;
    p->p[3][1] = 70.0f;
    const Image blended = opkit::RunChecked(MP_MT_calcPixelAddGrain, *p, src, 67, 45);
    EXPECT_NE(blended, src);
}

TEST_F(Grain, AddGrainFailuresLeaveDstUntouched)
{
    const int w = 20, h = 14;
    const Image src = opkit::Noise(w, h, 21);
    // The noise plane first, then the blur's work buffer (with and without panorama mode).
    struct Case {
        int succeedFirst, panorama;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.succeedFirst << " / " << c.panorama);
        MP_UI_SetPanoramaMode(c.panorama);
        Image in = src, out(src.size(), 0x5A5A);
        auto p = addGrainRecord();
        // The first succeedFirst allocations succeed and later ones are refused: 0 hits the noise
        // plane, 1 the blur buffer.
        MP_TestFailAllocations(100, c.succeedFirst);
        const int rc = MP_MT_calcPixelAddGrain(w, h, in.data(), out.data(), 6, 6, p.get());
        // Refusals are switched off before the checks, so the assertions and later tests allocate
        // normally.
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        // The 0x5A5A sentinel shows the driver wrote nothing to dst before failing.
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

// ---- FractalGrain -------------------------------------------------------------------------------------------

TEST_F(Grain, FractalGrainLeavesTheSeedInItsFixedState)
{
    // Any starting seed ends 17367 steps after the fixed 0x12345678, as the fractal set-up reseeds
    // from that constant.
    const std::uint32_t expected = stepsFrom(0x12345678u, 17367);
    EXPECT_EQ(expected, 4261929489u);
    for (int before : {0, 99, -5}) {
        MP_SetRandomSeed(before);
        opkit::RunOutOfPlace(MP_MT_calcPixelFractalGrain, *fractalRecord(), opkit::Noise(40, 30, 3), 40, 30);
        EXPECT_EQ(std::uint32_t(MP_GetRandomSeed()), expected);
    }
}

TEST_F(Grain, FractalGrainOneOctaveIsStreamZeroInTheFirstRow)
{
    // "Iterationen" 0: one level at full size with the full amplitude m = trunc(0.125^0.75 x 32766 + 1).
    // Row 0 belongs to noise task 0, which draws from stream 0 as the set-up leaves it: seeded from global
    // draws 17,352 and 17,353 after 0x12345678, then reseeded 500 times from its own draws.
    const int m = 6889;
    // Draws are numbered from 1, so 17351 steps followed by one more yields draw 17352.
    std::uint32_t g = stepsFrom(0x12345678u, 17351);
    g = stepsFrom(g, 1);
    // Each draw contributes 15 bits, bits 16 to 30 of the state; two draws form the high and low
    // halves of the stream seed.
    const std::uint32_t hi = (g >> 16) & 0x7FFF;
    g = stepsFrom(g, 1);
    const std::uint32_t lo = (g >> 16) & 0x7FFF;
    std::uint32_t s = (hi << 16) + lo;
    for (int k = 0; k < 500; ++k) {
        s = stepsFrom(s, 1);
        const std::uint32_t h = (s >> 16) & 0x7FFF;
        s = stepsFrom(s, 1);
        const std::uint32_t l = (s >> 16) & 0x7FFF;
        s = (h << 16) + l;
    }
    const int w = 40, h = 24;
    const Image out = opkit::RunChecked(MP_MT_calcPixelFractalGrain, *fractalRecord(0.125f, 0.5f, 0.0f),
                                        opkit::Uniform(w, h, {32768, 32768, 32768}), w, h);
    for (int x = 0; x < w; ++x) {
        s = stepsFrom(s, 1);
        // A 15-bit draw r maps to (r x m >> 14) - m, from -6889 at r = 0 to 6888 at r = 32767; r =
        // 16384 gives 0.
        const int noise = int(((std::int64_t((s >> 16) & 0x7FFF) * m) >> 14) - m);
        const int v = 32768 + noise;   // the accumulator starts at 32639 and ends as 32639 + noise
        EXPECT_EQ(opkit::PixelAt(out, w, x, 0), (Rgb{Rgb::value_type(v), Rgb::value_type(v), Rgb::value_type(v)})) << x;
    }
}

TEST_F(Grain, FractalGrainOnSmallImagesRunsNoLevel)
{
    // A side of 15, with either orientation, leaves the image exactly as it was.
    for (auto size : {std::pair{15, 40}, std::pair{40, 15}, std::pair{1, 1}}) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        const Image src = opkit::Noise(size.first, size.second, 4);
        EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelFractalGrain, *fractalRecord(1.0f, 0.5f, 0.0f), src, size.first,
                                    size.second),
                  src);
    }
}

TEST_F(Grain, FractalGrainAgreesAcrossThreadsAndPaths)
{
    const Image src = opkit::Noise(67, 45, 7);
    auto p = fractalRecord(0.3f, 0.2f, 0.1f);
    const Image plain = opkit::RunChecked(MP_MT_calcPixelFractalGrain, *p, src, 67, 45);
    EXPECT_NE(plain, src);
    // Column 1 of the combo row at 50 must change the result, so blending takes part.
    p->p[4][1] = 50.0f;
    const Image half = opkit::RunChecked(MP_MT_calcPixelFractalGrain, *p, src, 67, 45);
    EXPECT_NE(half, plain);
    // Presets beyond the sliders: the counts stay at 1000 reseedings and 50 octaves.
    auto huge = fractalRecord(0.3f, 1.0e9f, 1.0e9f);
    auto top = fractalRecord(0.3f, 1.0f, 1.0f);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelFractalGrain, *huge, src, 67, 45),
              opkit::RunOutOfPlace(MP_MT_calcPixelFractalGrain, *top, src, 67, 45));
}

TEST_F(Grain, FractalGrainReportsAfterTheLastLevelAndTheFinalPasses)
{
    // One thread keeps the reports in a fixed order for the comparison below.
    MP_FrameSetThreadCount(1);
    const int w = 16, h = 576;   // nine final passes of 64 rows: reports after passes 0 and 8
    // Reports are step 4 at 0.1 + 0.5 x fraction: 0.6 when the last level ends, then 0.1 + 0.5 x
    // 64/576 after pass 0 and 0.6 after pass 8.
    MP_DriverProgressContext = {4, 0.1f, 0.5f};
    HDRProgressTestSink sink;
    opkit::RunOutOfPlace(MP_MT_calcPixelFractalGrain, *fractalRecord(0.2f, 0.1f, 0.0f), opkit::Noise(w, h, 1), w, h);
    const QList<HDRProgressTestSink::Record> records = sink.records();
    ASSERT_EQ(records.size(), 3);
    const float at[3] = {0.6f, 0.1f + 0.5f * 64.0f / 576.0f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].message.step, 4);
        EXPECT_FLOAT_EQ(records[i].message.progress, at[i]) << i;
    }
}

TEST_F(Grain, FractalGrainFailuresFreeTheOthers)
{
    const int w = 32, h = 24;
    const Image src = opkit::Noise(w, h, 2);
    for (int succeedFirst : {0, 1, 2}) {
        SCOPED_TRACE(succeedFirst);
        Image in = src, out(src.size(), 0x5A5A);
        auto p = fractalRecord();
        // The counter is reset so the check below counts only this run's allocations.
        MP_TestResetAllocationCount();
        MP_TestFailAllocations(1, succeedFirst);
        const int rc = MP_MT_calcPixelFractalGrain(w, h, in.data(), out.data(), 6, 6, p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        // The refused call is counted, so succeedFirst + 1 means the driver stopped allocating at
        // the first refusal.
        EXPECT_EQ(MP_TestAllocationCount(), succeedFirst + 1) << "nothing allocated after the failure";
    }
}

// Each allocation of a run refused in turn, the resampling of every octave among them: MP_OUTOFMEMORY with the
// picture as it was. An octave that was not resampled must never become grain.
TEST_F(Grain, FractalGrainFailsOnEveryRefusedAllocation)
{
    const int w = 64, h = 48;   // the octaves of sides 32 x 24 and 21 x 16 are resampled
    const Image src = opkit::Noise(w, h, 4);
    // The helper returns the number of allocations it refused in turn; five means three planes and
    // two resamplings, each refusal giving MP_OUTOFMEMORY or an unchanged picture.
    EXPECT_EQ(opkit::ExpectRefusalsFailOrChangeNothing(MP_MT_calcPixelFractalGrain, *fractalRecord(), src, w, h), 5)
        << "three planes and two resamplings";
}

// ---- AnalogGrain --------------------------------------------------------------------------------------------

TEST_F(Grain, AnalogGrainSlotFromTheTypeSlider)
{
    const int w = 24, h = 20;
    const Image src = opkit::Uniform(w, h, {30000, 30000, 30000});
    struct Case {
        float type;
        unsigned slot;
    };
    // The type selects slots 900 to 917: 0.5 maps to 908, and values beyond either end clamp to
    // 917 or 900.
    const Case cases[] = {{0.0f, 900}, {1.0f, 917}, {0.5f, 908}, {1.0e9f, 917}, {-3.0f, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Only the expected slot holds a texture, and an empty slot makes the driver fail, so a
        // wrong slot would not pass.
        putTexture(c.slot, 16, 16);
        const Image out = opkit::RunChecked(MP_MT_calcPixelAnalogGrain, *analogRecord(c.type), src, w, h);
        EXPECT_NE(out, src);
        MP_FreeTexture(int(c.slot));
    }
}

TEST_F(Grain, AnalogGrainMissingOrForeignTexturesFail)
{
    const int w = 12, h = 10;
    const Image src = opkit::Noise(w, h, 12);
    struct Case {
        const char* what;
        void (*prepare)();
    };
    // The third argument is bytes per pixel: 3 is 8-bit RGB and 2 a single 16-bit channel; only 6
    // is accepted.
    const Case cases[] = {
        {"empty slot", [] {}},
        {"8-bit RGB texture", [] { MP_AllocTexture(900, 16, 16, 3, 0); }},
        {"one 16-bit channel", [] { MP_AllocTexture(900, 16, 16, 2, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_FreeTexture(900);
        c.prepare();
        Image in = src, out(src.size(), 0x5A5A);
        auto p = analogRecord();
        EXPECT_EQ(MP_MT_calcPixelAnalogGrain(w, h, in.data(), out.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
    // The green plane, then the layer buffer.
    putTexture(900, 16, 16);
    for (int succeedFirst : {0, 1}) {
        SCOPED_TRACE(succeedFirst);
        // Cleared before each run, so the layer buffer is allocated during the run and can be
        // refused.
        MP_ClearBuffer();
        Image in = src, out(src.size(), 0x5A5A);
        auto p = analogRecord();
        MP_TestFailAllocations(1, succeedFirst);
        const int rc = MP_MT_calcPixelAnalogGrain(w, h, in.data(), out.data(), 6, 6, p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

TEST_F(Grain, AnalogGrainTintAndSeed)
{
    const int w = 40, h = 30;
    putTexture(900, 32, 32);
    const Image src = opkit::Noise(w, h, 30);
    MP_SetRandomSeed(1);
    const Image white = opkit::RunChecked(MP_MT_calcPixelAnalogGrain, *analogRecord(), src, w, h);
    // After an analog run the seed sits 14 steps after the fixed 0x12345678, whatever it was
    // before.
    EXPECT_EQ(std::uint32_t(MP_GetRandomSeed()), stepsFrom(0x12345678u, 14));
    EXPECT_EQ(std::uint32_t(MP_GetRandomSeed()), 3419349918u);
    const Image black = opkit::RunChecked(MP_MT_calcPixelAnalogGrain,
                                          *analogRecord(0.0f, 0.125f, 0.251f, 0.5f, {0.0f, 0.0f, 0.0f}), src, w, h);
    // An all-zero tint is treated as white rather than removing the grain.
    EXPECT_EQ(black, white) << "black counts as white";
    const Image scaled = opkit::RunChecked(MP_MT_calcPixelAnalogGrain,
                                           *analogRecord(0.0f, 0.125f, 0.251f, 0.5f, {0.5f, 0.25f, 0.25f}), src, w, h);
    const Image full = opkit::RunChecked(MP_MT_calcPixelAnalogGrain,
                                         *analogRecord(0.0f, 0.125f, 0.251f, 0.5f, {1.0f, 0.5f, 0.5f}), src, w, h);
    // The tint is normalised so its largest channel is 1: {0.5, 0.25, 0.25} scales by 2 to {1,
    // 0.5, 0.5}.
    EXPECT_EQ(scaled, full) << "the largest channel becomes 1";
    EXPECT_NE(full, white);
    // Red keeps the white run's grain; green and blue get less of it.
    for (std::size_t i = 0; i < src.size(); i += 3) EXPECT_EQ(full[i], white[i]);
}

TEST_F(Grain, AnalogGrainStampsWrapAroundTheBorders)
{
    // A flat green texture; stamps cover every pixel, those of the first and last columns and rows partly
    // from stamps centred beyond the opposite border.
    const int w = 48, h = 36;
    putTexture(900, 32, 32, true);
    const Image src = opkit::Uniform(w, h, {30000, 30000, 30000});
    auto p = analogRecord(0.0f, 1.0f, 1.0f);
    const Image plain = opkit::RunChecked(MP_MT_calcPixelAnalogGrain, *p, src, w, h);
    MP_UI_SetPanoramaMode(1);
    // Stamps wrap at the borders with or without panorama mode, so both outputs are identical.
    EXPECT_EQ(opkit::RunChecked(MP_MT_calcPixelAnalogGrain, *p, src, w, h), plain) << "wrapped in both modes";
    MP_UI_SetPanoramaMode(0);
    // The grain sum of a border pixel is as strong as inside: compare mean absolute grain of the first column
    // with the middle column's.
    auto columnGrain = [&](int x) {
        long long sum = 0;
        for (int y = 0; y < h; ++y) sum += std::abs(int(opkit::PixelAt(plain, w, x, y)[0]) - 30000);
        return double(sum) / h;
    };
    // Border columns must get at least 40% of the middle column's mean grain; without wrapping
    // they would miss the stamps beyond the border.
    EXPECT_GT(columnGrain(0), 0.4 * columnGrain(w / 2));
    EXPECT_GT(columnGrain(w - 1), 0.4 * columnGrain(w / 2));
}

TEST_F(Grain, AnalogGrainLayerBufferAndBlending)
{
    const int w = 67, h = 45;
    putTexture(900, 20, 28);
    const Image src = opkit::Noise(w, h, 45);
    MP_ClearBuffer();
    // New allocations are filled with 0x11; a run that added stamps to an unfilled layer buffer
    // would differ from the unpoisoned run below.
    MP_TestPoisonAllocations(0x11);   // the layer buffer must be filled before the stamps add to it
    auto p = analogRecord(0.0f, 0.5f, 0.6f, 0.3f, {0.9f, 0.6f, 0.3f});
    const Image plain = opkit::RunChecked(MP_MT_calcPixelAnalogGrain, *p, src, w, h);
    MP_TestPoisonAllocations(-1);
    MP_ClearBuffer();
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelAnalogGrain, *p, src, w, h), plain);
    // The combo row of the analog record; column 1 below 100 blends.
    p->p[6][0] = 3.0f;
    p->p[6][1] = 80.0f;
    EXPECT_NE(opkit::RunChecked(MP_MT_calcPixelAnalogGrain, *p, src, w, h), plain);
}

// ---- All three ----------------------------------------------------------------------------------------------

TEST_F(Grain, BadArgumentsWriteNothing)
{
    // Six samples are one 16-bit RGB pixel; the sentinel shows whether any call wrote to it.
    Image img(6, 0x5A5A);
    for (const char* key : {"MP_calcPixelAddGrain", "MP_calcPixelFractalGrain", "MP_calcPixelAnalogGrain"}) {
        SCOPED_TRACE(key);
        const MP_DriverFn driver = MP_GetDriver(key);
        ASSERT_NE(driver, nullptr);
        auto p = opkit::Record(6);
        // A null source, destination or record returns MP_ZEROPOINTER.
        EXPECT_EQ(driver(1, 1, nullptr, img.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(1, 1, img.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(1, 1, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        // A zero or negative size counts as success with nothing written.
        EXPECT_EQ(driver(0, 1, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(1, -4, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(img, Image(6, 0x5A5A));
    }
}

}   // namespace
