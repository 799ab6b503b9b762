/*
 * Checks the 16-bit grey mask operations: dilation and erosion, the light and strong smoothing
 * blur, the value-by-value paste, their result codes, and their timing lines. Each test builds
 * masks with UniformMask or NoiseMask and runs the engine call in place on them. It then compares
 * the result, byte for byte, with a mask computed here or with a call to the shared blur. Thread
 * counts come from MP_FrameSetThreadCount, forced allocation failure from MP_TestFailAllocations,
 * and log text from CapturedOutput.
 */
#include "sp_erode.h"
#include "sp_mask_ops.h"

#include "localadjust_test_support.h"

#include "blur_family.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using latest::CapturedOutput;
using latest::Mask;
using latest::NoiseMask;
using latest::UniformMask;

class MaskOps : public latest::EffectPassTest {};

// Dilation (or erosion) written out plainly on one thread: each value becomes the weighted mean of itself (1)
// and its brighter (darker) neighbours (16 direct, 8 diagonal), coordinates clamped.
Mask MorphologyOracle(Mask m, int w, int h, int passes, bool grow)
{
    for (int p = 0; p < passes; ++p) {
        Mask out(m.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned c = m[std::size_t(y) * w + x];
                // The largest sum is 65535 x (1 + 4 x 16 + 4 x 8) = 65535 x 97, which fits in
                // unsigned.
                unsigned sum = c, weights = 1;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx == 0 && dy == 0) continue;
                        const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                        const unsigned n = m[std::size_t(ny) * w + nx];
                        // A neighbour equal to the centre adds no weight, so a uniform region
                        // stays as it is: sum c over weight 1.
                        if (grow ? n <= c : n >= c) continue;
                        const unsigned wgt = (dx == 0 || dy == 0) ? 16 : 8;
                        sum += wgt * n;
                        weights += wgt;
                    }
                // Integer division truncates, so a diagonal neighbour of a 65535 peak gets 524280
                // / 9 = 58253.
                out[std::size_t(y) * w + x] = static_cast<unsigned short>(sum / weights);
            }
        // Each pass reads only the previous pass's complete result, so the order of visiting
        // pixels cannot change the outcome.
        m = out;
    }
    return m;
}

TEST_F(MaskOps, DilateSpreadsAPeakByItsWeights)
{
    Mask m = UniformMask(5, 5, 0);
    // The centre has no brighter neighbour, so it stays 65535 and only its eight neighbours rise.
    m[2 * 5 + 2] = 65535;
    ASSERT_EQ(MP_MT_CalcSPGrey16Dilate(1, 5, 5, m.data()), MP_SUCCESS);
    Mask expected = UniformMask(5, 5, 0);
    expected[2 * 5 + 2] = 65535;
    for (int k : {1 * 5 + 2, 3 * 5 + 2, 2 * 5 + 1, 2 * 5 + 3}) expected[std::size_t(k)] = 61680;   // 16 x 65535 / 17
    for (int k : {1 * 5 + 1, 1 * 5 + 3, 3 * 5 + 1, 3 * 5 + 3}) expected[std::size_t(k)] = 58253;   // 8 x 65535 / 9
    EXPECT_EQ(m, expected);
}

TEST_F(MaskOps, DilateMatchesThePlainOracleForEvenAndOddPassesAndAnyThreadCount)
{
    // A width of 67 and a height of 45 are both odd, so no split of the rows comes out even.
    const Mask seeded = NoiseMask(67, 45, 129);
    for (int passes : {2, 3}) {   // 2 ends in the mask, 3 is copied back from the scratch block
        // Erode shares the loop: it must keep its own direction.
        const Mask grown = MorphologyOracle(seeded, 67, 45, passes, true);
        const Mask shrunk = MorphologyOracle(seeded, 67, 45, passes, false);
        // Every thread count must give exactly the oracle's bytes, for dilate and for erode alike.
        for (int threads : {1, 7}) {
            MP_FrameSetThreadCount(threads);
            Mask m = seeded;
            ASSERT_EQ(MP_MT_CalcSPGrey16Dilate(passes, 67, 45, m.data()), MP_SUCCESS);
            EXPECT_EQ(m, grown) << passes << " passes, " << threads << " threads";
            m = seeded;
            ASSERT_EQ(MP_MT_CalcSPGrey16Erode(passes, 67, 45, m.data()), MP_SUCCESS);
            EXPECT_EQ(m, shrunk) << "erode, " << passes << " passes, " << threads << " threads";
        }
    }
}

TEST_F(MaskOps, ResultCodesLeaveTheMaskUnchanged)
{
    using Call = std::function<int(int w, int h, unsigned short* mask)>;
    Mask other = NoiseMask(8, 6, 7);
    const struct {
        const char* name;
        Call call;
    } calls[] = {
        {"dilate", [](int w, int h, unsigned short* m) { return MP_MT_CalcSPGrey16Dilate(1, w, h, m); }},
        {"light smoothing", [](int w, int h, unsigned short* m) { return MP_BlurSelectedMask(0, w, h, m); }},
        {"strong smoothing", [](int w, int h, unsigned short* m) { return MP_BlurSelectedMask(1, w, h, m); }},
        {"paste into", [&](int w, int h, unsigned short* m) {
             return MP_MT_CalcSPGrey16PasteBoolean(1, w, h, other.data(), m);
         }},
        {"paste from", [&](int w, int h, unsigned short* m) {
             return MP_MT_CalcSPGrey16PasteBoolean(1, w, h, m, other.data());
         }},
    };
    const Mask original = NoiseMask(8, 6, 3);
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        Mask m = original;
        // A zero width or a negative height returns MP_NORESOLUTION without touching the mask.
        EXPECT_EQ(c.call(0, 6, m.data()), MP_NORESOLUTION);
        EXPECT_EQ(c.call(8, -1, m.data()), MP_NORESOLUTION);
        EXPECT_EQ(m, original);
        EXPECT_EQ(c.call(8, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(c.call(0, 0, nullptr), MP_ZEROPOINTER);   // null before size
    }
    // No scratch for dilate, no work memory for the smoothing blur: -1, nothing written.
    for (int which = 0; which < 2; ++which) {
        Mask m = original;
        MP_ClearBuffer();
        // Allocation failure is switched on for this one call only and switched off before the
        // expectations run.
        MP_TestFailAllocations(1000);
        const int r = which == 0 ? MP_MT_CalcSPGrey16Dilate(1, 8, 6, m.data()) : MP_BlurSelectedMask(0, 8, 6, m.data());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(r, MP_OUTOFMEMORY) << which;
        EXPECT_EQ(m, original) << which;
    }
    Mask m = original;
    // Zero passes succeeds and leaves every value as it was.
    EXPECT_EQ(MP_MT_CalcSPGrey16Dilate(0, 8, 6, m.data()), MP_SUCCESS);
    EXPECT_EQ(m, original);
}

TEST_F(MaskOps, SmoothingIsOneBlurWithTheRadiusOfTheMaskSize)
{
    const struct {
        int w, h, lightRadius, strongRadius;
    } cases[] = {{64, 48, 6, 18}, {2100, 2, 10, 30}, {4200, 3, 20, 60}};
    for (const auto& c : cases) {
        for (int strong : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (strong ? " strong" : " light"));
            const Mask seeded = NoiseMask(c.w, c.h, unsigned(c.w + strong));
            Mask expected = seeded;
            // The expected mask is the shared blur run in place, with its second argument 2 for
            // light smoothing and 3 for strong.
            ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(strong ? c.strongRadius : c.lightRadius, strong ? 3 : 2,
                                                              c.w, c.h, expected.data(), expected.data(), 2, 2),
                      MP_SUCCESS);
            Mask m = seeded;
            ASSERT_EQ(MP_BlurSelectedMask(strong, c.w, c.h, m.data()), MP_SUCCESS);
            EXPECT_EQ(m, expected);
        }
    }
    Mask zero = UniformMask(64, 48, 0);
    // An all-zero mask stays all zero under strong smoothing.
    ASSERT_EQ(MP_BlurSelectedMask(1, 64, 48, zero.data()), MP_SUCCESS);
    EXPECT_EQ(zero, UniformMask(64, 48, 0));
    // The shared blur's integer weights darken a full mask slightly.
    Mask full = UniformMask(64, 48, 65535);
    ASSERT_EQ(MP_BlurSelectedMask(0, 64, 48, full.data()), MP_SUCCESS);
    // 65535 drops by 148 to 65387 at every pixel, the edges included.
    EXPECT_EQ(full, UniformMask(64, 48, 65387));
}

TEST_F(MaskOps, PasteCombinesValueByValue)
{
    const struct {
        int mode;
        unsigned short expected;
    } cases[] = {{0, 20000}, {1, 30000}, {2, 20000}, {3, 10000}, {4, 30000}, {-1, 30000}};
    for (const auto& c : cases) {
        const Mask source = UniformMask(9, 5, 20000);
        Mask destination = UniformMask(9, 5, 30000);
        EXPECT_EQ(MP_MT_CalcSPGrey16PasteBoolean(c.mode, 9, 5, source.data(), destination.data()), MP_SUCCESS);
        EXPECT_EQ(destination, UniformMask(9, 5, c.expected)) << "mode " << c.mode;
        // The source is never written, whatever the mode.
        EXPECT_EQ(source, UniformMask(9, 5, 20000));
    }
    // Mode 3 of equal masks is empty; modes 1 and 2 pick per value, across bands.
    MP_FrameSetThreadCount(7);
    const Mask a = NoiseMask(67, 45, 1), b = NoiseMask(67, 45, 2);
    Mask difference = a;
    // With the source equal to the destination, mode 3 leaves every value 0.
    ASSERT_EQ(MP_MT_CalcSPGrey16PasteBoolean(3, 67, 45, a.data(), difference.data()), MP_SUCCESS);
    EXPECT_EQ(difference, UniformMask(67, 45, 0));
    Mask larger = a, smaller = a;
    ASSERT_EQ(MP_MT_CalcSPGrey16PasteBoolean(1, 67, 45, b.data(), larger.data()), MP_SUCCESS);
    ASSERT_EQ(MP_MT_CalcSPGrey16PasteBoolean(2, 67, 45, b.data(), smaller.data()), MP_SUCCESS);
    // With 7 threads each index must still hold the max (mode 1) and min (mode 2) of its own two
    // values.
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(larger[i], std::max(a[i], b[i])) << i;
        ASSERT_EQ(smaller[i], std::min(a[i], b[i])) << i;
    }
}

TEST_F(MaskOps, TimingLinesFollowTheLogFlag)
{
    // Dilate prints its name first and then the time with four decimals; paste prints the time
    // first.
    const std::regex dilateLine(R"(MP_MT_CalcSPGrey16Dilate: +[0-9]+\.[0-9]{4} ms \r\n)");
    const std::regex pasteLine(R"( *[0-9]+\.[0-9]{4} ms MP_MT_CalcSPGrey16PasteBoolean \r\n)");
    Mask m = UniformMask(4, 4, 100), s = UniformMask(4, 4, 200);
    MP_UI_SetLogOutput(1);
    EXPECT_TRUE(std::regex_match(CapturedOutput([&] { MP_MT_CalcSPGrey16Dilate(1, 4, 4, m.data()); }), dilateLine));
    // A zero width, a null mask and an out-of-memory run each still print exactly one timing line.
    EXPECT_TRUE(std::regex_match(CapturedOutput([&] { MP_MT_CalcSPGrey16Dilate(1, 0, 4, m.data()); }), dilateLine));
    EXPECT_TRUE(std::regex_match(CapturedOutput([&] { MP_MT_CalcSPGrey16Dilate(1, 4, 4, nullptr); }), dilateLine));
    MP_ClearBuffer();
    MP_TestFailAllocations(1000);
    const std::string failed = CapturedOutput([&] { MP_MT_CalcSPGrey16Dilate(1, 4, 4, m.data()); });
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(std::regex_match(failed, dilateLine)) << failed;
    EXPECT_TRUE(std::regex_match(
        CapturedOutput([&] { MP_MT_CalcSPGrey16PasteBoolean(0, 4, 4, s.data(), m.data()); }), pasteLine));
    MP_UI_SetLogOutput(0);
    // With the log flag at 0 neither call prints anything.
    EXPECT_EQ(CapturedOutput([&] {
                  MP_MT_CalcSPGrey16Dilate(1, 4, 4, m.data());
                  MP_MT_CalcSPGrey16PasteBoolean(0, 4, 4, s.data(), m.data());
              }),
              "");
}

}   // namespace
