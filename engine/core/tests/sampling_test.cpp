#include "sampling.h"

#include "align_settings.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr float kQ = 65537.0f / 4294967296.0f;

float q(int v) { return static_cast<float>(v) * kQ; }

// Red 1000 i + 100 j, green red + 7, blue 2 red: linear in both axes, so interpolated values are easy to
// work out by hand, and every texel tells where it was read.
struct Texture16 {
    int width;
    int height;
    std::vector<unsigned short> data;
    Texture16(int w, int h) : width(w), height(h), data(std::size_t(w) * h * 3)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const int red = 1000 * i + 100 * j;
                unsigned short* p = &data[(std::size_t(j) * w + i) * 3];
                p[0] = static_cast<unsigned short>(red);
                p[1] = static_cast<unsigned short>(red + 7);
                p[2] = static_cast<unsigned short>(2 * red);
            }
    }
    std::array<int, 3> texel(int i, int j) const
    {
        const unsigned short* p = &data[(std::size_t(j) * width + i) * 3];
        return {p[0], p[1], p[2]};
    }
};

// Every 16-bit member that interpolates with fraction weights and clamped edges, reduced to three ints on
// the 16-bit scale (float results divided back by q, which is exact for these values).
using Fetch16 = std::function<std::array<int, 3>(float, float, const Texture16&)>;

int back(float v) { return static_cast<int>(std::lround(v / kQ)); }

struct Member16 {
    const char* name;
    Fetch16 fetch;
    std::array<bool, 3> channels;   // which of the three values the member returns
};

const std::vector<Member16>& clampMembers16()
{
    static const std::vector<Member16> members = {
        {"MP_tex2D16intBilinear",
         [](float x, float y, const Texture16& t) {
             const MP_Color3f c = MP_tex2D16intBilinear(x, y, t.width, t.height, t.data.data());
             return std::array<int, 3>{back(c.r), back(c.g), back(c.b)};
         },
         {true, true, true}},
        {"MP_tex2D16intBilinearChannel0/1/2",
         [](float x, float y, const Texture16& t) {
             return std::array<int, 3>{back(MP_tex2D16intBilinearChannel0(x, y, t.width, t.height, t.data.data())),
                                       back(MP_tex2D16intBilinearChannel1(x, y, t.width, t.height, t.data.data())),
                                       back(MP_tex2D16intBilinearChannel2(x, y, t.width, t.height, t.data.data()))};
         },
         {true, true, true}},
        {"MP_tex2D16intBilinearRGB",
         [](float x, float y, const Texture16& t) {
             std::array<int, 3> v{-1, -1, -1};
             MP_tex2D16intBilinearRGB(x, y, t.width, t.height, t.data.data(), &v[0], &v[1], &v[2]);
             return v;
         },
         {true, true, true}},
        {"MP_tex2D16intBilinearAddRGB",
         [](float x, float y, const Texture16& t) {
             std::array<int, 3> v{100, 200, 300};   // adds to what the caller holds
             MP_tex2D16intBilinearAddRGB(x, y, t.width, t.height, t.data.data(), &v[0], &v[1], &v[2]);
             return std::array<int, 3>{v[0] - 100, v[1] - 200, v[2] - 300};
         },
         {true, true, true}},
        {"MP_tex2D16intBilinearRGBShort",
         [](float x, float y, const Texture16& t) {
             unsigned short r = 1, g = 1, b = 1;
             MP_tex2D16intBilinearRGBShort(x, y, t.width, t.height, t.data.data(), &r, &g, &b);
             return std::array<int, 3>{r, g, b};
         },
         {true, true, true}},
        {"MP_tex2D16intBilinearPart",
         [](float x, float y, const Texture16& t) {
             unsigned short c0 = 1, c1 = 1;
             MP_tex2D16intBilinearPart(x, y, t.width, t.height, t.data.data(), &c0, &c1);
             return std::array<int, 3>{c0, c1, 0};
         },
         {true, true, false}},
        {"MP_tex2D16intBilinearChannel1Int",
         [](float x, float y, const Texture16& t) {
             return std::array<int, 3>{0, MP_tex2D16intBilinearChannel1Int(x, y, t.width, t.height, t.data.data()), 0};
         },
         {false, true, false}},
    };
    return members;
}

void expectChannels(const Member16& m, std::array<int, 3> got, std::array<int, 3> expected)
{
    for (int c = 0; c < 3; ++c)
        if (m.channels[c]) {
            EXPECT_EQ(got[c], expected[c]) << m.name << " channel " << c;
        }
}

TEST(BilinearFetch, WorkedExampleAndIntegerCoordinates)
{
    const Texture16 t(8, 6);
    struct Case { const char* what; float x, y; std::array<int, 3> expected; };
    const Case cases[] = {
        // wx = 4096, wy = 12288: rows 2 and 3 at 3/4, columns 3 and 4 at 1/4
        {"(3.25, 2.75)", 3.25f, 2.75f, {3525, 3532, 7050}},
        {"integer coordinate: the texel", 5.0f, 3.0f, t.texel(5, 3)},
        {"origin", 0.0f, 0.0f, t.texel(0, 0)},
        {"last texel", 7.0f, 5.0f, t.texel(7, 5)},
        // Past the last column both columns are the last one: vertically interpolated only.
        {"x = width - 0.5", 7.5f, 2.5f, {7250, 7257, 14500}},
        {"far right and below", 100.0f, 50.0f, t.texel(7, 5)},
        // Negative coordinates read the edge texel instead of extrapolating past it.
        {"x = -0.5", -0.5f, 0.0f, t.texel(0, 0)},
        {"(-3.7, -2.2)", -3.7f, -2.2f, t.texel(0, 0)},
        {"(-0.25, 2.5): first column, between rows", -0.25f, 2.5f, {250, 257, 500}},
        {"huge and NaN coordinates", -1e30f, std::numeric_limits<float>::quiet_NaN(), t.texel(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Member16& m : clampMembers16()) expectChannels(m, m.fetch(c.x, c.y, t), c.expected);
    }
}

TEST(BilinearFetch, FloatResultsAreTheFixedPointValueTimesQ)
{
    const Texture16 t(8, 6);
    const MP_Color3f c = MP_tex2D16intBilinear(3.25f, 2.75f, t.width, t.height, t.data.data());
    EXPECT_EQ(c.r, q(3525));
    EXPECT_EQ(c.g, q(3532));
    EXPECT_EQ(c.b, q(7050));
    EXPECT_EQ(MP_tex2D16intBilinearChannel1(5.0f, 3.0f, t.width, t.height, t.data.data()), q(5307));
}

TEST(BilinearFetch, TableMemberUsesTheZoomTable)
{
    EnsureEngineInitialised();   // the linear start-up zoom table
    ASSERT_EQ(MP_ZoomTable[127], 8159);
    // Halfway between 0 and 16384: weight MP_ZoomTable[trunc(0.5 * 255)] = 8159, not 8192.
    const unsigned short tex[2 * 1 * 3] = {0, 0, 0, 16384, 16384, 16384};
    unsigned short rgb[3] = {1, 1, 1};
    MP_tex2D16intBilinearTable(0.5f, 0.0f, 2, 1, tex, rgb);
    EXPECT_EQ(rgb[0], 8159);
    EXPECT_EQ(rgb[1], 8159);
    EXPECT_EQ(rgb[2], 8159);

    // (3.25, 2.75): weights MP_ZoomTable[63] = 4047 and MP_ZoomTable[191] = 12271.
    const Texture16 t(8, 6);
    MP_tex2D16intBilinearTable(3.25f, 2.75f, t.width, t.height, t.data.data(), rgb);
    EXPECT_EQ(rgb[0], 3521);
    EXPECT_EQ(rgb[1], 3528);
    EXPECT_EQ(rgb[2], 7043);
    MP_tex2D16intBilinearTable(-2.0f, 1.0f, t.width, t.height, t.data.data(), rgb);
    EXPECT_EQ(rgb[0], 100);
}

TEST(BilinearFetch, UnsignedClampMembersReadTheLastColumnForNegativeCoordinates)
{
    const Texture16 t(8, 6);
    struct Case { float x, y; int i, j; bool integral; };
    const Case cases[] = {{-1.0f, 2.0f, 7, 2, true}, {-0.5f, 2.0f, 0, 2, false}, {3.0f, -1.0f, 3, 5, true},
                          {20.0f, 1.0f, 7, 1, true}, {2.0f, 3.0f, 2, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int r = -1, g = -1, b = -1;
        MP_tex2D16intClipRGB(c.x, c.y, t.width, t.height, t.data.data(), &r, &g, &b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), t.texel(c.i, c.j));
        if (!c.integral) continue;   // the interpolating member has a fraction there (below)
        MP_tex2D16intBilinearRGB64(c.x, c.y, t.width, t.height, t.data.data(), &r, &g, &b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), t.texel(c.i, c.j));
    }
    int r = 0, g = 0, b = 0;
    // Within (-1, 0) the fraction against trunc is negative, so this member extrapolates past column 0:
    // red 1.5 * 200 - 0.5 * 1200 = -300 (64-bit products, no overflow).
    MP_tex2D16intBilinearRGB64(-0.5f, 2.0f, t.width, t.height, t.data.data(), &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{-300, -293, -600}));
    MP_tex2D16intClipRGB(3.9f, 2.9f, t.width, t.height, t.data.data(), &r, &g, &b);   // nearest: truncated
    EXPECT_EQ(r, 3200);
    MP_tex2D16intBilinearRGB64(3.25f, 2.75f, t.width, t.height, t.data.data(), &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{3525, 3532, 7050}));
}

// ---- Wrap members ------------------------------------------------------------------------------------

TEST(BilinearFetch, WrapMembersJoinTheLastAndFirstColumn)
{
    // Width 7, every channel 1000 x column (16-bit) or 30 x column (8-bit). At x = -0.25 the columns are 6
    // and 0 with wx = 12288: 6000 * 0.25 = 1500 (8-bit: 180 * 256 * 0.25 = 11520).
    const int w = 7, h = 3;
    std::vector<unsigned short> t16(std::size_t(w) * h * 3);
    std::vector<unsigned char> t8(std::size_t(w) * h * 3);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            for (int c = 0; c < 3; ++c) {
                t16[(std::size_t(j) * w + i) * 3 + c] = static_cast<unsigned short>(1000 * i);
                t8[(std::size_t(j) * w + i) * 3 + c] = static_cast<unsigned char>(30 * i);
            }
    for (float x : {-0.25f, 6.75f, 13.75f, -7.25f}) {
        SCOPED_TRACE(x);
        const MP_Color3f c = MP_tex2D16intBilinearSeemless(x, 1.0f, w, h, t16.data());
        EXPECT_EQ(c.r, q(1500));
        EXPECT_EQ(c.b, q(1500));
        int r = 0, g = 0, b = 0;
        MP_tex2D16intBilinearSeemlessRGB(x, 1.0f, w, h, t16.data(), &r, &g, &b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{1500, 1500, 1500}));
        EXPECT_EQ(MP_tex2D16intBilinearSeemlessChannel1(x, 1.0f, w, h, t16.data()), q(1500));
        const MP_Color3f c8 = MP_tex2D8intBilinearSeemless(x, 1.0f, w, h, t8.data());
        EXPECT_EQ(c8.r, q(11520));
        EXPECT_EQ(MP_tex2D8intBilinearSeemlessChannel1(x, 1.0f, w, h, t8.data()), q(11520));
        EXPECT_EQ(MP_tex2D8intBilinearSeemlessChannel1Int(x, 1.0f, w, h, t8.data()), 11520);
    }
    // Vertical wrap: row -1 is the last row; a far and an infinite coordinate neither hang nor leave the
    // texture (the infinite one reads texel (0, 0)).
    EXPECT_EQ(MP_tex2D16intBilinearSeemlessChannel1(2.0f, -1.0f, w, h, t16.data()), q(2000));
    // 1e8 = 7 * 14285714 + 2; at -1e8 adding 7 no longer changes the float.
    EXPECT_EQ(MP_tex2D16intBilinearSeemlessChannel1(1e8f, 1.0f, w, h, t16.data()), q(2000));
    EXPECT_EQ(MP_tex2D16intBilinearSeemlessChannel1(-1e8f, 1.0f, w, h, t16.data()), q(5000));
    EXPECT_EQ(MP_tex2D16intBilinearSeemlessChannel1(std::numeric_limits<float>::infinity(), 1.0f, w, h, t16.data()),
              0.0f);
    EXPECT_EQ(MP_tex2D8intBilinearSeemlessChannel1Int(3.0f, -std::numeric_limits<float>::infinity(), w, h, t8.data()),
              0);
}

// ---- 8-bit members -------------------------------------------------------------------------------------

TEST(BilinearFetch, EightBitTexelsReadOnThe16BitScale)
{
    const unsigned char tex[3 * 2 * 3] = {255, 255, 255, 0, 10, 20, 100, 100, 100,   // row 0
                                          50, 60, 70, 200, 210, 220, 0, 0, 0};      // row 1
    EXPECT_EQ(MP_tex2D8intBilinearChannel1(0.0f, 0.0f, 3, 2, tex), 65280);
    EXPECT_EQ(MP_tex2D8intBilinearSeemlessChannel1Int(0.0f, 0.0f, 3, 2, tex), 65280);
    const MP_Color3f c = MP_tex2D8intBilinear(0.0f, 0.0f, 3, 2, tex);
    EXPECT_EQ(c.r, q(65280));
    EXPECT_EQ(c.b, q(65280));
    float c0 = 0.0f, c1 = 0.0f;
    MP_tex2D8intBilinear2(1.0f, 1.0f, 3, 2, tex, &c0, &c1);
    EXPECT_EQ(c0, q(200 * 256));
    EXPECT_EQ(c1, q(210 * 256));
    // Between rows 0 and 1 of column 1 (green 10 and 210), halfway: 110 * 256.
    EXPECT_EQ(MP_tex2D8intBilinearChannel1(1.0f, 0.5f, 3, 2, tex), 110 * 256);
    // Clamped: past the right edge reads the last column, a negative coordinate the first.
    EXPECT_EQ(MP_tex2D8intBilinearChannel1(7.0f, 0.0f, 3, 2, tex), 100 * 256);
    EXPECT_EQ(MP_tex2D8intBilinearChannel1(-0.5f, 1.0f, 3, 2, tex), 60 * 256);
}

TEST(BilinearFetch, SeamlessAddAccumulatesFiveChannelsOfTwoTextures)
{
    // A: channel c = 30 i + 10 j + c; B: 200 - 20 i - 5 j in every channel (falling, so the vertical
    // difference is negative and the arithmetic shift shows).
    const int w = 7, h = 2;
    std::vector<unsigned char> a(std::size_t(w) * h * 3), b(std::size_t(w) * h * 3);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            for (int c = 0; c < 3; ++c) {
                a[(std::size_t(j) * w + i) * 3 + c] = static_cast<unsigned char>(30 * i + 10 * j + c);
                b[(std::size_t(j) * w + i) * 3 + c] = static_cast<unsigned char>(200 - 20 * i - 5 * j);
            }
    auto add = [&](float x, float y) {
        std::array<int, 5> s{1, 2, 3, 4, 5};
        MP_tex2D8intBilinearSeemlessAdd(x, y, w, h, a.data(), b.data(), &s[0], &s[1], &s[2], &s[3], &s[4]);
        return s;
    };
    // (2.25, 0.5): A red 67.5 + 5 = 72.5, B 200 - 45 - 2.5 = 152.5, all times 256.
    EXPECT_EQ(add(2.25f, 0.5f), (std::array<int, 5>{1 + 18560, 2 + 18816, 3 + 19072, 4 + 39040, 5 + 39040}));
    // Beyond ten widths the coordinate is first reduced to its remainder: 100.25 -> 2.25.
    EXPECT_EQ(add(100.25f, 0.5f), add(2.25f, 0.5f));
    EXPECT_EQ(add(-4.75f, 0.5f), add(2.25f, 0.5f));
    // wy = trunc(0.3 * 16384) = 4915: B column 2 is 160 + ((-5 * 4915) >> 6) / 256; the arithmetic shift
    // rounds -383.98 down to -384 (a division would give -383).
    EXPECT_EQ(add(2.0f, 0.3f)[3], 4 + 160 * 256 - 384);
}

// ---- Rows ------------------------------------------------------------------------------------------------

TEST(RowFetch, RowBilinearUsesZoomTableWeightsAndClampsX)
{
    EnsureEngineInitialised();
    const Texture16 t(8, 6);
    std::vector<unsigned short> out(8 * 3, 1);
    // y = 2.5: weight 8159, so each column reads 1000 i + 200 + trunc(100 * 8159 / 16384 + ...) = 1000 i + 249.
    // x = 1, 1.5, 2, ...: odd outputs add trunc(1000 * 8159 / 16384) = 497; from x = 7 on the last column.
    MP_tex2D16RowBilinear(1.0f, 0.5f, 2.5f, t.width, t.height, t.data.data(), out.data());
    const int expected[8] = {1249, 1746, 2249, 2746, 3249, 3746, 4249, 4746};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(out[k * 3], expected[k]) << k;

    MP_tex2D16RowBilinear(5.0f, 1.0f, -3.0f, t.width, t.height, t.data.data(), out.data());
    const int clamped[8] = {5000, 6000, 7000, 7000, 7000, 7000, 7000, 7000};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(out[k * 3], clamped[k]) << k;
}

TEST(RowFetch, CountVariantSkipsOutputsOutsideTheRow)
{
    EnsureEngineInitialised();
    const Texture16 t(8, 6);
    std::vector<unsigned short> out(8 * 3, 9);
    MP_tex2D16RowBilinearCount(-1.2f, 1.0f, 1.0f, t.width, t.height, t.data.data(), out.data());
    EXPECT_EQ(out[0], 9);   // x = -1.2: trunc -1, skipped
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(out[2], 9);
    EXPECT_EQ(out[3], 100);   // x = -0.2 truncates to 0: written, the edge texel
    for (int k = 2; k < 8; ++k) EXPECT_NE(out[k * 3], 9) << k;

    std::fill(out.begin(), out.end(), 9);
    MP_tex2D16RowBilinearCount(4.0f, 1.0f, 0.0f, t.width, t.height, t.data.data(), out.data());
    EXPECT_EQ(out[3 * 3], 7000);   // x = 7
    EXPECT_EQ(out[4 * 3], 9);      // x = 8: past the row
}

TEST(RowFetch, PrecalculatedTableAndMaskedOutputs)
{
    EnsureEngineInitialised();
    const Texture16 t(8, 6);
    std::vector<int> table(8 * 4, -7);
    // x = -1.5, -0.5, 0.5, ..., 5.5: the first entry lies outside 0..7, the rest inside.
    MP_tex2DRowPrecalc(-1.5f, 1.0f, 8, table.data());
    EXPECT_EQ(table[0], -7);   // only the flag is written
    EXPECT_EQ(table[1], -7);
    EXPECT_EQ(table[2], -7);
    EXPECT_EQ(table[3], 0);
    // Entry 3 at x = 1.5: columns 1 and 2, weight MP_ZoomTable[127] = 8159.
    EXPECT_EQ(table[12], 3);
    EXPECT_EQ(table[13], 6);
    EXPECT_EQ(table[14], 8159);
    EXPECT_EQ(table[15], 1);
    // Entry 7 at x = 5.5.
    EXPECT_EQ(table[28], 15);
    EXPECT_EQ(table[29], 18);

    std::vector<int> tail(4 * 4, -7);
    MP_tex2DRowPrecalc(2.0f, 2.0f, 4, tail.data());   // x = 2, 4, 6, 8 against a row of 4
    EXPECT_EQ(tail[4 * 1 + 1], -7);   // x = 4 is outside 0..3: only its flag is written
    EXPECT_EQ(tail[4 * 0 + 0], 6);
    EXPECT_EQ(tail[4 * 0 + 1], 9);   // min(3, 3) * 3
    EXPECT_EQ(tail[4 * 1 + 3], 0);

    std::vector<unsigned short> masked(8 * 3, 9);
    MP_tex2D16RowPrecalcMasked(0.0f, 0.0f, 2.0f, t.width, t.height, t.data.data(), masked.data(), table.data());
    EXPECT_EQ(masked[0], 9);   // flag 0: record untouched
    EXPECT_EQ(masked[1], 9);
    EXPECT_EQ(masked[2], 9);
    EXPECT_EQ(masked[3 * 3], 1200 + 497);   // x = 1.5 on row 2

    // The unmasked form uses every entry, so the caller fills all of them.
    std::vector<int> full(8 * 4);
    MP_tex2DRowPrecalc(0.0f, 1.0f, 8, full.data());
    std::vector<unsigned short> out(8 * 3, 9);
    MP_tex2D16RowPrecalc(0.0f, 0.0f, 3.0f, t.width, t.height, t.data.data(), out.data(), full.data());
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(out[k * 3], 1000 * k + 300) << k;
        EXPECT_EQ(out[k * 3 + 2], 2 * (1000 * k + 300)) << k;
    }
}

}   // namespace
