/*
 * Tests the tonal engine's chain steps on small interleaved 16-bit RGB buffers. It covers the four
 * grey-conversion kinds, the fixed-point blend of a before and an after buffer, the per-kind
 * colour application onto a target, and the colour map's detail-masked path. Each test builds
 * images with filled or noisy, runs one engine call and compares the result with worked numbers or
 * with a second run. Several cases check that kinds outside the accepted range leave the
 * destination alone, and that NaN parameters store 0 rather than undefined values.
 */
#include "tonal/chain_steps.h"

#include "colour_map.h"
#include "mp_state.h"

#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;
using Pixel = std::array<unsigned short, 3>;

// Builds a w x h interleaved RGB image with every pixel set to p. The size is computed in size_t,
// so w x h x 3 is not formed in int.
Image filled(int w, int h, Pixel p)
{
    Image img(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < img.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            img[i + c] = p[std::size_t(c)];
    return img;
}

// Fills a w x h RGB image with repeatable pseudo-random samples, so a test sees the same image for
// the same seed.
Image noisy(int w, int h, std::uint32_t seed)
{
    Image img(std::size_t(w) * h * 3);
    std::uint32_t s = seed;
    for (unsigned short& v : img) {
        // Linear congruential step that wraps modulo 2^32 through unsigned overflow. The high 16
        // bits are kept because the low bits of such a generator repeat with short periods.
        s = s * 1664525u + 1013904223u;
        v = static_cast<unsigned short>(s >> 16);
    }
    return img;
}

// Takes i as a pixel index, not a sample index, so pixel i starts at sample 3 x i.
Pixel pixelAt(const Image& img, std::size_t i)
{
    return {img[i * 3], img[i * 3 + 1], img[i * 3 + 2]};
}

class ChainSteps : public ::testing::Test {
protected:
    // Every test here runs after the tonal engine has been set up.
    void SetUp() override { EnsureTonalEngine(); }
};

// ---- Grey conversion -------------------------------------------------------------------------------

struct GreyCase {
    const char* what;
    // Passed straight through to the conversion. The labels name 1 RGB, 2 HSV, 3 HSL and 4 Luma;
    // 0, 5 and -1 fall outside the accepted kinds.
    int kind;
    // Hue counts in colour sectors, so 6 is a full turn; strength scales the colour filter.
    float hue, strength;
    Pixel in;
    int grey;        // expected grey on all three samples
    int tolerance;   // 0 where every step is exact in float
};

// Trace of the hue 0.5 rows: at strength 1, red weights the channels (1, 0.1, 0.1), and half way
// to yellow the green weight is 0.1 + 0.5 x 0.9 = 0.55. HSV of (0, 40000, 0) is therefore 0.55 x
// 40000 = 22000. Weighting (20000, 30000, 50000) gives (20000, 16500, 5000), whose maximum is
// 20000.
const GreyCase kGreyCases[] = {
    {"RGB, strength 0: (R + G + B) / 3", 1, 3.7f, 0.0f, {30000, 20000, 10000}, 20000, 0},
    {"RGB, red filter: (R + 0.1 G + 0.1 B) / 1.2", 1, 0.0f, 1.0f, {30000, 20000, 10000}, 27500, 1},
    {"HSV, red filter: max of the weighted channels", 2, 0.0f, 1.0f, {30000, 20000, 10000}, 30000, 0},
    {"HSL, red filter: (30000 + 1000) / 2", 3, 0.0f, 1.0f, {30000, 20000, 10000}, 15500, 0},
    {"Luma, red filter: (0.299 x 30000 + 0.587 x 2000 + 0.114 x 1000) / 1.2", 4, 0.0f, 1.0f, {30000, 20000, 10000},
     8548, 1},
    {"Luma, strength 0: (0.299 x 15000 + 0.587 x 10000 + 0.114 x 5000) / 1.5", 4, 0.0f, 0.0f, {30000, 20000, 10000},
     7283, 1},
    {"hue 0.5 between red and yellow: green factor 0.55", 2, 0.5f, 1.0f, {0, 40000, 0}, 22000, 1},
    {"hue 0.5: filter weights (1, 0.55, 0.1)", 2, 0.5f, 1.0f, {20000, 30000, 50000}, 20000, 0},
    {"hue 5.5 between magenta and red: blue factor 0.55", 2, 5.5f, 1.0f, {0, 0, 40000}, 22000, 1},
    {"strength 2.5 overdrives red: 60000 x 1.75 clamps to white", 2, 0.0f, 2.5f, {60000, 0, 0}, 65535, 0},
    {"strength 2.5 drives green negative: clamps to black", 1, 0.0f, 2.5f, {0, 60000, 0}, 0, 0},
};

TEST_F(ChainSteps, GreyConversionWorkedExamples)
{
    for (const GreyCase& c : kGreyCases) {
        SCOPED_TRACE(c.what);
        const Image src = filled(7, 5, c.in);
        // The destination starts at 1, so a sample the call never writes fails the comparison,
        // including in the black case with tolerance 0.
        Image dst(src.size(), 1);
        MP_MT_GreyConversion(c.kind, c.hue, c.strength, src.data(), dst.data(), 7, 5);
        // All three samples of every pixel must carry the same grey.
        for (std::size_t i = 0; i < dst.size(); ++i)
            ASSERT_NEAR(dst[i], c.grey, c.tolerance) << "sample " << i;
    }
}

TEST_F(ChainSteps, GreyConversionOutsideItsKindsLeavesDst)
{
    const Image src = noisy(9, 6, 3u);
    for (int kind : {0, 5, -1}) {
        SCOPED_TRACE(kind);
        // 4321 marks every sample, so any write by an unaccepted kind shows up.
        Image dst(src.size(), 4321);
        MP_MT_GreyConversion(kind, 0.0f, 1.0f, src.data(), dst.data(), 9, 6);
        EXPECT_EQ(dst, Image(src.size(), 4321));
    }
}

TEST_F(ChainSteps, GreyConversionInPlaceEqualsOutOfPlace)
{
    const Image src = noisy(67, 45, 11u);   // odd sizes: bands do not divide the rows evenly
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        Image out(src.size());
        MP_MT_GreyConversion(kind, 2.3f, 0.8f, src.data(), out.data(), 67, 45);
        Image inPlace = src;
        // Source and destination are the same buffer here. Matching the out-of-place result shows
        // that no step reads a sample after the call has overwritten it.
        MP_MT_GreyConversion(kind, 2.3f, 0.8f, inPlace.data(), inPlace.data(), 67, 45);
        EXPECT_EQ(inPlace, out);
        // Every output pixel must be grey, with its three samples equal.
        for (std::size_t i = 0; i < out.size(); i += 3) {
            ASSERT_EQ(out[i], out[i + 1]);
            ASSERT_EQ(out[i], out[i + 2]);
        }
    }
}

TEST_F(ChainSteps, GreyConversionBadFilterValues)
{
    const Image src = noisy(8, 8, 21u);
    // Each run uses kind 1 (RGB) and a fresh destination filled with 999, so an unwritten sample
    // differs from any computed one.
    auto run = [&](float hue, float strength) {
        Image out(src.size(), 999);
        MP_MT_GreyConversion(1, hue, strength, src.data(), out.data(), 8, 8);
        return out;
    };
    // The sector wraps every 6: hue 7.5 is hue 1.5.
    EXPECT_EQ(run(7.5f, 1.0f), run(1.5f, 1.0f));
    // A NaN hue from a preset reads as red; huge or negative hues stay inside the sector table.
    EXPECT_EQ(run(std::numeric_limits<float>::quiet_NaN(), 1.0f), run(0.0f, 1.0f));
    // These three runs only have to complete; their output is not compared.
    run(-1e30f, 1.0f);
    run(1e30f, 1.0f);
    run(-2.5f, 1.0f);
    // A NaN strength stores 0, never an undefined conversion.
    EXPECT_EQ(run(0.0f, std::numeric_limits<float>::quiet_NaN()), Image(src.size(), 0));
}

// ---- Intensity blend -------------------------------------------------------------------------------

TEST_F(ChainSteps, CombineBuffers)
{
    // The blend sets after = before + factor x (after - before) per sample, with the factor held
    // in 13-bit fixed point. For example, factor 2, before 1000, after 3000 gives 1000 + 2 x 2000
    // = 5000.
    struct Case {
        const char* what;
        float factor;
        unsigned short before, after, expected;
    };
    // Traces for the shift rows: 0.5 becomes 4096. (9 - 10) x 4096 = -4096 shifts right 13 to -1,
    // so 10 - 1 = 9. (11 - 10) x 4096 shifts to 0, so the result stays 10.
    const Case cases[] = {
        {"factor 1 leaves after", 1.0f, 1000, 3000, 3000},
        {"factor 0 restores before", 0.0f, 1000, 3000, 1000},
        {"factor 2 doubles the difference", 2.0f, 1000, 3000, 5000},
        {"factor 2, darkening", 2.0f, 3000, 2000, 1000},
        {"doubling clamps at white", 2.0f, 60000, 65000, 65535},
        {"doubling clamps at black", 2.0f, 3000, 1000, 0},
        {"arithmetic shift: -1 x 4096 >> 13 is -1, not 0", 0.5f, 10, 9, 9},
        {"half of +1 is 0", 0.5f, 10, 11, 10},
        {"13-bit factor truncates: 0.99999 x 8192 = 8191", 0.99999f, 0, 8192, 8191},
        {"NaN restores before", std::numeric_limits<float>::quiet_NaN(), 1000, 3000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image before = filled(5, 9, {c.before, c.before, c.before});
        Image after = filled(5, 9, {c.after, c.after, c.after});
        // The after buffer is overwritten in place, and every sample of the 5 x 9 image must reach
        // the expected level.
        MP_MT_CombineBuffers(before.data(), after.data(), 5, 9, c.factor);
        EXPECT_EQ(after, filled(5, 9, {c.expected, c.expected, c.expected}));
    }
}

TEST_F(ChainSteps, CombineBuffersFactorOneAndZeroOnAnImage)
{
    const Image before = noisy(67, 45, 1u);
    const Image chain = noisy(67, 45, 2u);
    Image after = chain;
    // On noisy images factor 1 must leave after exactly as it was, and factor 0 must restore
    // before exactly, with no rounding either way. The second call starts from the result of the
    // first.
    MP_MT_CombineBuffers(before.data(), after.data(), 67, 45, 1.0f);
    EXPECT_EQ(after, chain);
    MP_MT_CombineBuffers(before.data(), after.data(), 67, 45, 0.0f);
    EXPECT_EQ(after, before);
}

// ---- HSL blend -------------------------------------------------------------------------------------

TEST_F(ChainSteps, ApplyByKindStrengthZeroKeepsEveryLevel)
{
    // 256 x 256 holds every 16-bit level once in each channel position.
    Image target(256 * 256 * 3);
    for (std::size_t i = 0; i < 65536; ++i)
        for (int c = 0; c < 3; ++c)
            target[i * 3 + std::size_t(c)] = static_cast<unsigned short>((i + std::size_t(c) * 21845) & 0xFFFF);
    const Image colour = noisy(256, 256, 8u);
    for (int kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        Image t = target;
        // At strength 0 each kind 0 to 4 must return the target unchanged, whatever the colour
        // buffer holds.
        MP_MT_ApplyByKind(256, 256, 0.0f, colour.data(), t.data(), kind);
        EXPECT_EQ(t, target);
    }
}

TEST_F(ChainSteps, ApplyByKindWorkedExamples)
{
    // colour is C, target is T, and kind selects the blend. The labels carry the kind names.
    struct Case {
        const char* what;
        int kind;
        float strength;
        Pixel colour, target, expected;   // expected within one level
    };
    const Case cases[] = {
        // hue 30 degrees, saturation 1, value = target green 32768: sector 0 gives (V, V/2, 0)
        {"HSL Belichtung, red-orange", 0, 1.0f, {60000, 30000, 0}, {32768, 32768, 32768}, {32768, 16384, 0}},
        // hue 150 degrees (green largest), saturation 1, value 20000: sector 2 gives (0, V, V/2)
        {"HSL Belichtung, green-cyan", 0, 1.0f, {0, 40000, 20000}, {1000, 20000, 50000}, {0, 20000, 10000}},
        // mean of C 20000, target green 40000: C x 2
        {"RGB gleichmäßig", 1, 1.0f, {30000, 20000, 10000}, {0, 40000, 0}, {60000, 40000, 20000}},
        // luminance of C 0.2126 x 30000 + 0.7152 x 20000 + 0.0722 x 10000 = 21404: C x 40000 / 21404
        {"RGB gewichtet", 2, 1.0f, {30000, 20000, 10000}, {0, 40000, 0}, {56064, 37376, 18688}},
        // |T|^2 / |C|^2 = 3 x 20000^2 / 1.4e9 = 0.857143 (no square root)
        {"RGB quadratisch", 3, 1.0f, {30000, 20000, 10000}, {20000, 20000, 20000}, {25714, 17142, 8571}},
        // |T| = 20000 sqrt 3 = 34641.016 and |C| = 34641: pure red stays pure red
        {"RGB Länge, grey target and red of equal length", 4, 1.0f, {34641, 0, 0}, {20000, 20000, 20000},
         {34641, 0, 0}},
        // half way between target (10000, 40000, 50000) and X = (60000, 40000, 20000)
        {"RGB gleichmäßig at strength 0.5", 1, 0.5f, {30000, 20000, 10000}, {10000, 40000, 50000},
         {35000, 40000, 35000}},
        // mean of C 26666.7, target green white: X = C x 2.4575; red overshoots and is clamped, green
        // 20000 x 65535 / 26666.7 = 49151
        {"overshoot clamps to white", 1, 1.0f, {60000, 20000, 0}, {0, 65535, 0}, {65535, 49151, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Uniform 3 x 4 images, so all 12 pixels must match the same expected triple.
        const Image colour = filled(3, 4, c.colour);
        Image target = filled(3, 4, c.target);
        MP_MT_ApplyByKind(3, 4, c.strength, colour.data(), target.data(), c.kind);
        for (std::size_t i = 0; i < 12; ++i) {
            const Pixel p = pixelAt(target, i);
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(p[std::size_t(ch)], c.expected[std::size_t(ch)], 1) << "pixel " << i << " channel " << ch;
        }
    }
}

TEST_F(ChainSteps, ApplyByKindOutsideItsKindsWritesNothing)
{
    const Image colour = noisy(6, 6, 4u);
    const Image target = noisy(6, 6, 5u);
    for (int kind : {-1, 5, 100}) {
        SCOPED_TRACE(kind);
        Image t = target;
        // Kinds outside 0 to 4 must leave the target untouched.
        MP_MT_ApplyByKind(6, 6, 1.0f, colour.data(), t.data(), kind);
        EXPECT_EQ(t, target);
    }
}

TEST_F(ChainSteps, ApplyByKindNaNStrengthStoresZero)
{
    const Image colour = noisy(6, 6, 4u);
    for (int kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        Image t = noisy(6, 6, 5u);
        // A NaN strength must store 0 in every sample for each kind 0 to 4.
        MP_MT_ApplyByKind(6, 6, std::numeric_limits<float>::quiet_NaN(), colour.data(), t.data(), kind);
        EXPECT_EQ(t, Image(t.size(), 0));
    }
}

// ---- Colour map with the family's own mask helpers ---------------------------------------------------

TEST_F(ChainSteps, ColourMapDetailPathRunsEndToEnd)
{
    // The family's registration hands the colour map its mask helpers.
    const MP_ColourMapMaskHelpers h = MP_GetColourMapMaskHelpers();
    // All four helper pointers must be set before the colour map is run through them.
    ASSERT_TRUE(h.calcLuminanceMask && h.calcDetailMask && h.normalizeMask && h.blurMaskTmp);
    // The variant options are global state. The saved value is put back after both runs, so later
    // tests start from the same setting.
    const int saved = MP_UI_GetVariantOptions();
    const int w = 64, h2 = 48;
    const Image src = filled(w, h2, {40000, 20000, 5000});
    Image normalised(src.size(), 0), map(src.size(), 0);
    MP_UI_SetVariantOptions(0x100);
    // The first run gives the reference map; the second run, under the options in its own comment,
    // is compared against it.
    MP_TMcalcColmap(1.0f, src.data(), normalised.data(), w, h2, 6, 6);
    MP_UI_SetVariantOptions(0x11100);   // power 1, blur and detail mask at 0.025
    MP_TMcalcColmap(1.0f, src.data(), map.data(), w, h2, 6, 6);
    MP_UI_SetVariantOptions(saved);

    // A uniform colour gives one triple everywhere. The blur's 8-bit pre-shift (s = 1: ((2 v >> 8) x
    // 32768) >> 8) lowers the weights a little, so the triple differs from the normalised one: the
    // detail-masked path ran rather than being skipped.
    const Pixel first = pixelAt(map, 0);
    // Every pixel of the detail-masked map must equal the first one.
    for (std::size_t i = 0; i < std::size_t(w) * h2; ++i)
        ASSERT_EQ(pixelAt(map, i), first) << "pixel " << i;
    EXPECT_NE(first, pixelAt(normalised, 0));
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(first[std::size_t(c)], pixelAt(normalised, 0)[std::size_t(c)]);
    // After the run the colour map's buffer must report a size of 0 x 0. The -1 seeds show that
    // both values were written.
    int bw = -1, bh = -1;
    MP_TestColmapBufferSize(&bw, &bh);
    EXPECT_EQ(bw, 0);
    EXPECT_EQ(bh, 0);
}

} // namespace
