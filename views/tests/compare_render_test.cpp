/*
 * Tests the engine's compare renderer and luminance-scale helpers directly, using 100 x 100 solid
 * red and blue source images. Render wraps MP_UI_RenderCompare with a destination the same size as
 * the sources and markers at 1/22 and 21/22, and expects it to return 1. Tests probe pixels of the
 * returned ARGB buffer for the split line, flipping, grey, luminance hatching, one-sided gamma,
 * letterboxing, refused input and equal output at different thread counts.
 */
#include "compare_render.h"

#include "engine_test_support.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opaque ARGB colours as the renderer writes them.
constexpr unsigned kRed = 0xFFFF0000u;
constexpr unsigned kBlue = 0xFF0000FFu;

std::vector<unsigned short> Uniform(int w, int h, unsigned short r, unsigned short g, unsigned short b)
{
    std::vector<unsigned short> v(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < v.size(); i += 3) {
        v[i] = r;
        v[i + 1] = g;
        v[i + 2] = b;
    }
    return v;
}

class CompareRenderTest : public testing::Test
{
public:
    void SetUp() override { EnsureEngineInitialised(); }

    // flip swaps which image lies on which side. colour 1 keeps colour, and 0 gives the grey used
    // in the grey test.
    std::vector<unsigned> Render(float x1, float y1, float x2, float y2, int flip = 0, int colour = 1)
    {
        // The destination starts at zero, so any pixel the renderer skipped would show up.
        std::vector<unsigned> dst(100 * 100, 0u);
        EXPECT_EQ(MP_UI_RenderCompare(100, 100, dst.data(), 100, 100, red.data(), blue.data(), 0, 0, x1, y1, x2, y2,
                                      flip, 1.0f / 22.0f, 21.0f / 22.0f, 0, colour),
                  1);
        return dst;
    }

    std::vector<unsigned short> red = Uniform(100, 100, 65535, 0, 0);
    std::vector<unsigned short> blue = Uniform(100, 100, 0, 0, 65535);
};

TEST_F(CompareRenderTest, FitRect)
{
    float l = -1, t = -1, r = -1, b = -1;
    // 600 x 400 scaled by 0.47 is 282 x 188, leaving 6 rows above and below: 6 / 200 = 0.03 and
    // 194 / 200 = 0.97.
    EXPECT_EQ(MP_UI_CalcFitRect(282, 200, 600, 400, &l, &t, &r, &b), 1);
    EXPECT_FLOAT_EQ(l, 0.0f);
    EXPECT_FLOAT_EQ(t, 0.03f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.97f);
    // 100 x 200 in 200 x 200 is 100 wide and centred, 50 / 200 = 0.25 to 0.75; null output
    // pointers are accepted.
    EXPECT_EQ(MP_UI_CalcFitRect(200, 200, 100, 200, &l, nullptr, &r, nullptr), 1);
    EXPECT_FLOAT_EQ(l, 0.25f);
    EXPECT_FLOAT_EQ(r, 0.75f);
    // A zero source width returns 0, and the outputs are overwritten rather than left at the
    // previous call's values.
    EXPECT_EQ(MP_UI_CalcFitRect(200, 200, 0, 200, &l, &t, &r, &b), 0);
    EXPECT_EQ(l + t + r + b, 0.0f);
}

TEST_F(CompareRenderTest, SplitLines)
{
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        int flip;
        // expected colour at (x, y) for a few probes
        struct Probe { int x, y; unsigned colour; } probes[6];
    };
    // At the vertical middle of 100 columns, columns 0 to 48 take the left image and 49 onward the
    // right one. Giving the endpoints in the other order changes nothing.
    const Case cases[] = {
        {"vertical", 0.5f, 0, 0.5f, 1, 0,
         {{0, 0, kRed}, {48, 50, kRed}, {49, 0, kBlue}, {99, 99, kBlue}, {48, 99, kRed}, {49, 99, kBlue}}},
        {"vertical flipped", 0.5f, 0, 0.5f, 1, 1,
         {{0, 0, kBlue}, {48, 50, kBlue}, {49, 0, kRed}, {99, 99, kRed}, {48, 99, kBlue}, {49, 99, kRed}}},
        {"horizontal", 0, 0.5f, 1, 0.5f, 0,
         {{0, 0, kRed}, {98, 48, kRed}, {99, 48, kBlue}, {0, 49, kBlue}, {50, 99, kBlue}, {99, 0, kBlue}}},
        {"vertical given bottom first", 0.5f, 1, 0.5f, 0, 0,
         {{0, 0, kRed}, {48, 50, kRed}, {49, 0, kBlue}, {99, 99, kBlue}, {48, 99, kRed}, {49, 99, kBlue}}},
        // Diagonal from the top-left to the bottom-right corner: below the line is the left image.
        {"diagonal", 0, 0, 1, 1, 0,
         {{0, 99, kRed}, {98, 99, kRed}, {99, 0, kBlue}, {50, 10, kBlue}, {10, 50, kRed}, {99, 99, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dst = Render(c.x1, c.y1, c.x2, c.y2, c.flip);
        for (const auto& p : c.probes)
            EXPECT_EQ(dst[size_t(p.y) * 100 + size_t(p.x)], p.colour) << p.x << "," << p.y;
    }
    // The vertical split is exact column by column in every row.
    const auto dst = Render(0.5f, 0, 0.5f, 1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(dst[size_t(y) * 100 + size_t(x)], x <= 48 ? kRed : kBlue) << x << "," << y;
    // Swapping the endpoints of the horizontal line gives the same image.
    EXPECT_EQ(Render(0, 0.5f, 1, 0.5f), Render(1, 0.5f, 0, 0.5f));
}

TEST_F(CompareRenderTest, GreyAndLuminanceHatch)
{
    const auto grey = Render(0.5f, 0, 0.5f, 1, 0, 0);
    // Red and blue both average to 0x55 per channel, so both sides of the grey render match.
    EXPECT_EQ(grey[0], 0xFF555555u);
    EXPECT_EQ(grey[99], 0xFF555555u);

    std::vector<unsigned> dst(100 * 100, 0u);
    // Markers 0 and 1 mark every level, so in mode 2 the hatched pixels show red inverted to cyan.
    ASSERT_EQ(MP_UI_RenderCompare(100, 100, dst.data(), 100, 100, red.data(), red.data(), 0, 0, 0.5f, 0, 0.5f, 1, 0,
                                  0.0f, 1.0f, 2, 1),
              1);
    // Every probe listed as inverted has an even x + y, and every plain one an odd sum.
    const int inverted[][2] = {{0, 0}, {1, 1}, {2, 0}, {0, 4}, {3, 7}};
    for (const auto& p : inverted)
        EXPECT_EQ(dst[size_t(p[1]) * 100 + size_t(p[0])], 0xFF00FFFFu) << p[0] << "," << p[1];
    const int plain[][2] = {{1, 0}, {0, 1}, {3, 0}, {0, 3}};
    for (const auto& p : plain)
        EXPECT_EQ(dst[size_t(p[1]) * 100 + size_t(p[0])], kRed) << p[0] << "," << p[1];
}

TEST_F(CompareRenderTest, BandsAroundTheDefaultMarkers)
{
    // Luminance index (R + 2G + B) >> 2 of a grey v is v: probe the band edges one grey at a time.
    struct Case {
        unsigned short grey;
        bool marked;
    };
    // Each case is a uniform 4 x 4 grey; the table pins which greys on either side of each band
    // edge are marked in mode 1.
    const Case cases[] = {{0, false}, {1, true}, {4000, true}, {5956, true}, {5957, false}, {6000, false},
                          {59577, false}, {59578, true}, {65533, true}, {65534, false}, {65535, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grey);
        const auto image = Uniform(4, 4, c.grey, c.grey, c.grey);
        std::vector<unsigned> dst(4 * 4, 0u);
        ASSERT_EQ(MP_UI_RenderCompare(4, 4, dst.data(), 4, 4, image.data(), image.data(), 0, 0, 0.5f, 0, 0.5f, 1, 0,
                                      1.0f / 22.0f, 21.0f / 22.0f, 1, 1),
                  1);
        const unsigned v = c.grey >> 8;
        // The 8-bit shade is grey >> 8, so 4000 gives 15, and a marked pixel is inverted to 255 -
        // v = 240.
        const unsigned expected = c.marked ? 255 - v : v;
        // Multiplying by 0x010101 copies the byte into all three channels.
        EXPECT_EQ(dst[0], 0xFF000000u | expected * 0x010101u);
        EXPECT_EQ(dst[1], 0xFF000000u | v * 0x010101u);   // (1, 0) is never on the hatch
    }
}

TEST_F(CompareRenderTest, GammaOnOneSide)
{
    const float saved = MP_UI_GetGamma();
    MP_UI_SetGamma(2.2f);
    const auto mid = Uniform(100, 100, 32768, 32768, 32768);
    std::vector<unsigned> dst(100 * 100, 0u);
    // The 1 after the two images applies the gamma to the left image only: mid-grey becomes 55
    // there and stays 128 on the right.
    ASSERT_EQ(MP_UI_RenderCompare(100, 100, dst.data(), 100, 100, mid.data(), mid.data(), 1, 0, 0.5f, 0, 0.5f, 1, 0,
                                  0.0f, 1.0f, 0, 1),
              1);
    EXPECT_EQ(dst[50 * 100 + 10] & 0xFF, 55u);
    EXPECT_EQ(dst[50 * 100 + 90] & 0xFF, 128u);
    // Flipped, the gamma side moves with its image.
    ASSERT_EQ(MP_UI_RenderCompare(100, 100, dst.data(), 100, 100, mid.data(), mid.data(), 1, 0, 0.5f, 0, 0.5f, 1, 1,
                                  0.0f, 1.0f, 0, 1),
              1);
    EXPECT_EQ(dst[50 * 100 + 10] & 0xFF, 128u);
    EXPECT_EQ(dst[50 * 100 + 90] & 0xFF, 55u);
    // Another view gamma takes effect at the next render.
    MP_UI_SetGamma(1.0f);
    ASSERT_EQ(MP_UI_RenderCompare(100, 100, dst.data(), 100, 100, mid.data(), mid.data(), 1, 0, 0.5f, 0, 0.5f, 1, 0,
                                  0.0f, 1.0f, 0, 1),
              1);
    EXPECT_EQ(dst[50 * 100 + 10] & 0xFF, 128u);
    // Puts the global gamma back for later tests.
    MP_UI_SetGamma(saved);
}

TEST_F(CompareRenderTest, RefusesNullsAndEmptySizes)
{
    // A sentinel fill shows that refused calls write nothing.
    std::vector<unsigned> dst(100, 0x12345678u);
    // A null destination, a null source or a zero source width each return 0.
    EXPECT_EQ(MP_UI_RenderCompare(10, 10, nullptr, 10, 10, red.data(), blue.data(), 0, 0, 0.5f, 0, 0.5f, 1, 0, 0, 1, 0, 1), 0);
    EXPECT_EQ(MP_UI_RenderCompare(10, 10, dst.data(), 10, 10, nullptr, blue.data(), 0, 0, 0.5f, 0, 0.5f, 1, 0, 0, 1, 0, 1), 0);
    EXPECT_EQ(MP_UI_RenderCompare(10, 10, dst.data(), 10, 10, red.data(), nullptr, 0, 0, 0.5f, 0, 0.5f, 1, 0, 0, 1, 0, 1), 0);
    EXPECT_EQ(MP_UI_RenderCompare(10, 10, dst.data(), 0, 10, red.data(), blue.data(), 0, 0, 0.5f, 0, 0.5f, 1, 0, 0, 1, 0, 1), 0);
    for (unsigned p : dst)
        ASSERT_EQ(p, 0x12345678u);
}

TEST_F(CompareRenderTest, LetterboxTakesTheBackground)
{
    const auto wide = Uniform(200, 100, 65535, 0, 0);
    std::vector<unsigned> dst(100 * 100, 0u);
    // 200 x 100 into 100 x 100 gives 100 x 50 centred, rows 25 to 74, so rows 10 and 80 show the
    // background and row 30 is red.
    ASSERT_EQ(MP_UI_RenderCompare(100, 100, dst.data(), 200, 100, wide.data(), wide.data(), 0, 0, 0.5f, 0, 0.5f, 1, 0,
                                  0, 1, 0, 1),
              1);
    const unsigned background = 0xFF000000u | unsigned(MP_UI_GetBackgroundColor());
    EXPECT_EQ(dst[10 * 100 + 50], background);
    EXPECT_EQ(dst[30 * 100 + 50], kRed);
    EXPECT_EQ(dst[80 * 100 + 50], background);
}

TEST_F(CompareRenderTest, SameBytesAtOneAndThreeThreads)
{
    // 90 x 70 into 77 x 53 with a slanted line and varied data makes the rows split unevenly
    // across threads.
    std::vector<unsigned short> a(size_t(90) * 70 * 3), b(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast wraps the products modulo 65536, giving a spread of channel values.
        a[i] = (unsigned short)(i * 37);
        b[i] = (unsigned short)(65535 - i * 11);
    }
    const std::string path = MP_UI_GetTexturesPath();
    const int threads = MP_UI_GetIdealThreadCount();
    std::vector<std::vector<unsigned>> results;
    for (int n : {1, 3}) {
        testing::internal::CaptureStdout();
        // Reinitialises the engine with n threads; the captured stdout is dropped.
        MP_UI_Init(path.c_str(), n);
        testing::internal::GetCapturedStdout();
        std::vector<unsigned> dst(77 * 53, 0u);
        ASSERT_EQ(MP_UI_RenderCompare(77, 53, dst.data(), 90, 70, a.data(), b.data(), 1, 0, 0.2f, 0.1f, 0.7f, 0.9f, 0,
                                      0.3f, 0.6f, 1, 1),
                  1);
        results.push_back(dst);
    }
    testing::internal::CaptureStdout();
    // Returns to the ideal thread count read at the start and recalculates the geometry sets from
    // zero-initialised parameters before comparing.
    MP_UI_Init(path.c_str(), threads);
    testing::internal::GetCapturedStdout();
    static MP_Params empty{};
    MP_calcGeometrySets(1024, 1024, 0, &empty);
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(CompareRenderTest, LuminanceScale)
{
    std::vector<unsigned> dst(110 * 10, 0u);
    // In mode 0, columns 0, 10 and 109 each take one fixed shade in every row.
    ASSERT_EQ(MP_UI_DrawLuminanceScale(110, 10, dst.data(), 1.0f / 22.0f, 21.0f / 22.0f, 0, 2), 1);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(dst[size_t(r) * 110 + 0], 0xFF3F3F3Fu);
        EXPECT_EQ(dst[size_t(r) * 110 + 10], 0xFF8C8C8Cu);
        EXPECT_EQ(dst[size_t(r) * 110 + 109], 0xFF7E7E7Eu);
    }
    // In mode 2, column 88 is hatched only in rows 2, 4 and 8.
    ASSERT_EQ(MP_UI_DrawLuminanceScale(110, 10, dst.data(), 1.0f / 22.0f, 21.0f / 22.0f, 2, 2), 1);
    for (int r = 0; r < 10; ++r) {
        const bool hatch = r == 2 || r == 4 || r == 8;
        EXPECT_EQ(dst[size_t(r) * 110 + 88], hatch ? 0xFF9C9C9Cu : 0xFFCCCCCCu) << r;
    }
    // Column 2 (level 4) lies below the lower marker's level 11: unmarked in mode 2, marked in mode 3.
    ASSERT_EQ(MP_UI_DrawLuminanceScale(110, 10, dst.data(), 1.0f / 22.0f, 21.0f / 22.0f, 3, 2), 1);
    // The expected value blends level 4 with 251 using weights 176 and 80, which sum to 256, so >>
    // 8 normalises it.
    EXPECT_EQ(dst[size_t(0) * 110 + 2], 0xFF000000u | unsigned((176 * 4 + 80 * 251) >> 8) * 0x010101u);
    EXPECT_EQ(dst[size_t(1) * 110 + 2], 0xFF040404u);

    // A null destination or a zero width or height returns 0.
    EXPECT_EQ(MP_UI_DrawLuminanceScale(110, 10, nullptr, 0, 1, 0, 2), 0);
    EXPECT_EQ(MP_UI_DrawLuminanceScale(0, 10, dst.data(), 0, 1, 0, 2), 0);
    EXPECT_EQ(MP_UI_DrawLuminanceScale(110, 0, dst.data(), 0, 1, 0, 2), 0);
}

}  // namespace
