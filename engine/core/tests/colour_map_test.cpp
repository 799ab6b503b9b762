#include "colour_map.h"

#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;
using Triple = std::array<unsigned short, 3>;

Image filled(int w, int h, Triple p)
{
    Image img(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < img.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            img[i + std::size_t(c)] = p[std::size_t(c)];
    return img;
}

Image noisy(int w, int h, std::uint32_t seed)
{
    Image img(std::size_t(w) * h * 3);
    std::uint32_t s = seed;
    for (unsigned short& v : img) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<unsigned short>(s >> 16);
    }
    return img;
}

Triple at(const Image& img, std::size_t pixel)
{
    return {img[pixel * 3], img[pixel * 3 + 1], img[pixel * 3 + 2]};
}

// Restores the option word, the mask helpers and the allocation hook.
class ColourMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_options = MP_UI_GetVariantOptions();
        m_helpers = MP_GetColourMapMaskHelpers();
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetVariantOptions(m_options);
        MP_SetColourMapMaskHelpers(m_helpers);
        MP_free_TMcalcColmap();
    }
    Image run(int options, float x, const Image& src, int w, int h, Image map = {})
    {
        if (map.empty())
            map.assign(src.size(), 0);
        MP_UI_SetVariantOptions(options);
        MP_TMcalcColmap(x, src.data(), map.data(), w, h, 6, 6);
        return map;
    }
    int m_options = 0;
    MP_ColourMapMaskHelpers m_helpers{};
};

TEST_F(ColourMap, NormalisedWeights)
{
    struct Case {
        const char* what;
        int options;
        Triple pixel, weights;
    };
    const Case cases[] = {
        // (0.001 each) / 0.003 x 32767, truncated
        {"black, power 1", 0x100, {0, 0, 0}, {10922, 10922, 10922}},
        // 1.001 / 1.003 x 32767 = 32701.66 and 0.001 / 1.003 x 32767 = 32.67
        {"red, power 1", 0x100, {65535, 0, 0}, {32701, 32, 32}},
        // 1.001^4 / (1.001^4 + 2e-12) x 32767: the product formed exactly gives 32766, not 32767
        {"red, power 4", 0x800, {65535, 0, 0}, {32766, 0, 0}},
        {"white, power 1", 0x100, {65535, 65535, 65535}, {10922, 10922, 10922}},
        {"white, power 2", 0x200, {65535, 65535, 65535}, {10922, 10922, 10922}},
        {"white, power 3", 0x400, {65535, 65535, 65535}, {10922, 10922, 10922}},
        {"white, power 4", 0x800, {65535, 65535, 65535}, {10922, 10922, 10922}},
        {"mid grey, power 2", 0x200, {32768, 32768, 32768}, {10922, 10922, 10922}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image src = filled(5, 3, c.pixel);
        const Image map = run(c.options, 0.25f, src, 5, 3);
        for (std::size_t i = 0; i < 15; ++i)
            ASSERT_EQ(at(map, i), c.weights) << "pixel " << i;
    }
}

TEST_F(ColourMap, HighestPowerBitWins)
{
    const Image src = noisy(16, 9, 7u);
    const Image p2 = run(0x200, 0.25f, src, 16, 9);
    EXPECT_EQ(run(0x300, 0.25f, src, 16, 9), p2);
    EXPECT_NE(run(0x100, 0.25f, src, 16, 9), p2);
}

TEST_F(ColourMap, NoPowerBitLeavesTheMapAndAllocatesNothing)
{
    const Image src = noisy(8, 8, 1u);
    const Image callers = noisy(8, 8, 2u);
    MP_TestResetAllocationCount();
    EXPECT_EQ(run(0x0, 0.25f, src, 8, 8, callers), callers);
    EXPECT_EQ(run(0x30, 0.25f, src, 8, 8, callers), callers);   // passes alone blur nothing
    EXPECT_EQ(MP_TestAllocationCount(), 0);
}

TEST_F(ColourMap, BlurOfAUniformGreyImage)
{
    // 0x1100 on 1000 x 800 with x = 0.25: r = max(1, trunc(800 x 0.025 x 0.25)) = 5, one pass of s = 5,
    // f = 65536 / 10 = 6553. Horizontal: (6553 x ((10 x 10922) >> 8)) >> 8 = 10904;
    // vertical: (6553 x ((10 x 10904) >> 8)) >> 8 = 10879. (s = 4 would give 10912 after one pass.)
    const Image src = filled(1000, 800, {32768, 32768, 32768});
    const Image map = run(0x1100, 0.25f, src, 1000, 800);
    EXPECT_EQ(map, Image(map.size(), 10879));
    int w = -1, h = -1;
    MP_TestColmapBufferSize(&w, &h);
    EXPECT_EQ(w, 0);   // the work buffers are freed at the end of the call
    EXPECT_EQ(h, 0);
}

TEST_F(ColourMap, BlurWithoutPowerBlursTheCallersMapAndLimitsTheRadius)
{
    // 0x1000 alone, 4 x 1, x = 1000: r = trunc(1 x 0.025 x 1000) = 25, lowered to width - 1 = 3.
    // Row (0, 0, 0, 25600) in every channel; f = 65536 / 6 = 10922; windows i - 2 .. i + 3 clamped:
    //   i = 0: 0+0+0+0+0+25600 -> 100 -> 4266     i = 1: 2 x 25600 -> 200 -> 8532
    //   i = 2: 3 x 25600 -> 300 -> 12799           i = 3: 4 x 25600 -> 400 -> 17065
    // The vertical pass over one row sums 6 copies: (10922 x ((6 v) >> 8)) >> 8:
    //   4266 -> 99 -> 4223, 8532 -> 199 -> 8490, 12799 -> 299 -> 12756, 17065 -> 399 -> 17022.
    // Unlimited (s = 25, f = 1310) the first pixel alone would read 23 x 25600 -> 11769 after the first pass.
    const Image src = filled(4, 1, {0, 0, 0});
    Image callers = filled(4, 1, {0, 0, 0});
    for (int c = 0; c < 3; ++c)
        callers[9 + std::size_t(c)] = 25600;
    const Image map = run(0x1000, 1000.0f, src, 4, 1, callers);
    const unsigned short expected[4] = {4223, 8490, 12756, 17022};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(at(map, i), (Triple{expected[i], expected[i], expected[i]})) << "pixel " << i;
}

TEST_F(ColourMap, BlurMemoryMissingKeepsTheNormalisedMap)
{
    // Half black, half red: the blur would mix the two along the seam.
    const int w = 40, h = 30;
    Image src = filled(w, h, {0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            src[(std::size_t(y) * w + x) * 3] = 65535;
    const Image normalised = run(0x100, 1.0f, src, w, h);
    ASSERT_NE(run(0x8100, 1.0f, src, w, h), normalised);   // the blur does change the seam
    struct Case {
        const char* what;
        int succeedFirst;   // allocations: 4 work buffers, then one column-sum block per vertical task
    };
    const Case cases[] = {{"blur scratch buffer", 3}, {"first column sums", 4}, {"second column sums", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.succeedFirst == 5 && MP_TasksPerThread * MP_UI_GetIdealThreadCount() < 2)
            continue;   // a single vertical task has no second block
        MP_TestFailAllocations(1, c.succeedFirst);
        const Image map = run(0x8100, 1.0f, src, w, h);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(map, normalised);
        int bw = -1, bh = -1;
        MP_TestColmapBufferSize(&bw, &bh);
        EXPECT_EQ(bw, 0);
        EXPECT_EQ(bh, 0);
    }
}

// ---- Detail-masked path, with stand-ins for the tonal family's mask helpers ---------------------------

struct HelperLog {
    std::string calls;
    const unsigned short* lumSrc = nullptr;
    const unsigned short* lumMap = nullptr;
    MP_Params record{};
    float detailArgs[3] = {};
    bool buildTable = false;
    int bands = 0;
    float blurRadius = 0.0f;
    int blurResult = 0;   // what the fake blur answers
};
HelperLog g_log;

void fakeLuminance(const unsigned short* rgb, const unsigned short* second, unsigned short*, int, int,
                   const MP_Params* params)
{
    g_log.calls += "L";
    g_log.lumSrc = rgb;
    g_log.lumMap = second;
    g_log.record = *params;
}

// Left half detailed (65535: the map keeps its own weights), right half flat (0: the blurred ones).
void fakeDetail(float strength, float amount, float invertSign, bool buildTable, int bands, int width, int height,
                const unsigned short*, unsigned short* out, const MP_Params*)
{
    g_log.calls += "D";
    g_log.detailArgs[0] = strength;
    g_log.detailArgs[1] = amount;
    g_log.detailArgs[2] = invertSign;
    g_log.buildTable = buildTable;
    g_log.bands = bands;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out[std::size_t(y) * width + x] = x < width / 2 ? 65535 : 0;
}

void fakeNormalize(unsigned short*, int, int, const MP_Params*)
{
    g_log.calls += "N";
}

int fakeBlur(unsigned short*, int, int, float radius, unsigned short* temp)
{
    g_log.calls += "B";
    g_log.blurRadius = radius;
    EXPECT_NE(temp, nullptr);
    return g_log.blurResult;
}

TEST_F(ColourMap, DetailMaskedPathCallsTheHelpersAndBlends)
{
    MP_SetColourMapMaskHelpers({fakeLuminance, fakeDetail, fakeNormalize, fakeBlur});
    g_log = HelperLog{};
    float lr, lg, lb;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    const int w = 40, h = 40;
    const Image src = noisy(w, h, 3u);
    const Image normalised = run(0x100, 1.0f, src, w, h);
    const Image blurredOnly = run(0x1100, 1.0f, src, w, h);

    Image map(src.size(), 0);
    MP_UI_SetVariantOptions(0x11100);   // power 1, blur 0.025, detail mask 0.025
    MP_TMcalcColmap(1.0f, src.data(), map.data(), w, h, 6, 6);

    EXPECT_EQ(g_log.calls, "LDNBN");
    EXPECT_EQ(g_log.lumSrc, src.data());
    EXPECT_EQ(g_log.lumMap, map.data());
    EXPECT_EQ(g_log.record.loopstep, 1);
    EXPECT_EQ(g_log.record.lumr, lr);
    EXPECT_EQ(g_log.record.lumg, lg);
    EXPECT_EQ(g_log.record.lumb, lb);
    EXPECT_EQ(g_log.record.previewscalingfactor, 1.0f);
    EXPECT_EQ(g_log.record.kernel_exponent, 2.0f);
    EXPECT_EQ(g_log.detailArgs[0], 0.5f);
    EXPECT_EQ(g_log.detailArgs[1], 0.0f);
    EXPECT_EQ(g_log.detailArgs[2], 1.0f);
    EXPECT_TRUE(g_log.buildTable);
    EXPECT_EQ(g_log.bands, MP_TasksPerThread * MP_UI_GetIdealThreadCount());
    EXPECT_FLOAT_EQ(g_log.blurRadius, 1.0f);   // 40 x 0.025

    // k = 65535 >> 1 = 32767: (map x 32767) >> 15; k = 0: (blurred x 32767) >> 15.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + std::size_t(c);
                const unsigned keep = x < w / 2 ? normalised[i] : blurredOnly[i];
                ASSERT_EQ(map[i], (keep * 32767u) >> 15) << x << "," << y << " channel " << c;
            }
}

TEST_F(ColourMap, DetailMaskedPathNeedsHelpersAndBuffers)
{
    const int w = 24, h = 20;
    const Image src = noisy(w, h, 9u);
    const Image normalised = run(0x100, 1.0f, src, w, h);
    // Without the family's helpers the detail path is skipped; it never falls back to the plain blur.
    MP_SetColourMapMaskHelpers({});
    EXPECT_EQ(run(0x11100, 1.0f, src, w, h), normalised);
    // With them, but a work buffer missing (the detail mask, second allocation), it is skipped too.
    MP_SetColourMapMaskHelpers({fakeLuminance, fakeDetail, fakeNormalize, fakeBlur});
    g_log = HelperLog{};
    MP_TestFailAllocations(1, 1);
    EXPECT_EQ(run(0x11100, 1.0f, src, w, h), normalised);
    EXPECT_EQ(g_log.calls, "");
    MP_TestFailAllocations(0, 0);
    // A detail mask whose blur got no memory is no mask to blend by: the normalised values stay.
    g_log = HelperLog{};
    g_log.blurResult = -1;
    EXPECT_EQ(run(0x11100, 1.0f, src, w, h), normalised);
    EXPECT_EQ(g_log.calls, "LDNBN");
}

} // namespace
