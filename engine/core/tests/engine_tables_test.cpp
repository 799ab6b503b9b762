// Lookup tables built by init: spot values from hand arithmetic and whole-table properties.
#include "engine_test_support.h"

#include "mp_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Every test here reads global tables that only MP_UI_Init fills, so SetUp runs the
// once-per-process init before any case reads them.
class EngineTables : public testing::Test {
protected:
    void SetUp() override { EnsureEngineInitialised(); }
};

}  // namespace

TEST_F(EngineTables, SpotValuesOfTheFloatTables)
{
    // A tolerance of 0 asks for an exact match after the expected double is cut to float; any
    // other tolerance compares in double within that distance.
    struct Case { const char* what; float got; double expected; double tolerance; };
    const Case cases[] = {
        {"log2[0] is 0.001, not 0", MP_Log2Table[0], 0.001f, 0},
        {"log2[65535]", MP_Log2Table[65535], 1.0, 0},
        {"log2[32768]", MP_Log2Table[32768], 0.5849698387409008, 1e-7},
        // In float 1 + 1/65535 rounds to 1 + 128 * 2^-23, so the entry is log2 of that, not of 1 + 1/65535.
        {"log2[1], computed in float", MP_Log2Table[1], 2.2013611360340496e-05, 1e-11},
        {"exp[0]", MP_ExpTable[0], 1.0, 0},
        {"exp[65535] = exp(-1) as float", MP_ExpTable[65535], 0.36787945f, 0},
        {"exp[32768]", MP_ExpTable[32768], 0.6065260321979775, 1e-7},
        {"sqrt[0]", MP_SqrtTable[0], 0.0, 0},
        {"sqrt[16384]", MP_SqrtTable[16384], 0.5000038, 1e-7},
        {"sqrt[65535]", MP_SqrtTable[65535], 1.0, 0},
        {"fourth root[65535]", MP_FourthRootTable[65535], 1.0, 0},
        {"fourth root[4096]", MP_FourthRootTable[4096], 0.5000019073668229, 1e-7},   // (4096/65535)^(1/4)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Narrowing the expected value back to float makes float literals exact: 0.001f widened to
        // double and narrowed again is the same float the table holds, so the comparison is bit
        // for bit.
        if (c.tolerance == 0)
            EXPECT_EQ(c.got, static_cast<float>(c.expected));
        else
            EXPECT_NEAR(c.got, c.expected, c.tolerance);
    }
}

TEST_F(EngineTables, Log2TableHasNoEntryAtOrBelowZero)
{
    int bad = 0;
    // Counts each entry that is not strictly positive; a NaN entry counts too, since !(NaN > 0) is
    // true.
    for (int i = 0; i < MP_TABLE_SIZE; ++i) bad += !(MP_Log2Table[i] > 0.0f);
    EXPECT_EQ(bad, 0);
}

TEST_F(EngineTables, ShortClampTable)
{
    struct Case { int v; short expected; };
    // Subscripts run from -65536 to 65535, so the table is read with negative indices. The lower
    // clamp is -32767, not -32768, keeping the range symmetric: -32768 maps to -32767.
    const Case cases[] = {{-65536, -32767}, {-32768, -32767}, {-32767, -32767}, {-1, -1},
                          {0, 0},           {32767, 32767},   {32768, 32767},   {65535, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(MP_ShortClampTable[c.v], c.expected);
    }
    int wrong = 0;
    // Every index of the range, 131072 of them, is compared against the clamp computed directly,
    // and mismatches are counted.
    for (int v = -65536; v <= 65535; ++v) {
        const int expected = v < -32767 ? -32767 : (v > 32767 ? 32767 : v);
        wrong += MP_ShortClampTable[v] != expected;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(EngineTables, DirectionColorTable)
{
    struct Case { const char* what; int index; int expected; };
    // The index packs k, j and i in 5 bits each as (k * 32 + j) * 32 + i: 31744 = 31 * 1024 is k =
    // 31 alone, and 32767 sets all three to 31.
    const Case cases[] = {
        {"(0, 0, 0)", 0, 0},
        {"k = 31 only: red 254", 31744, 0xFE0000},
        {"j = 31 only: green 254", 31 * 32, 0x00FE00},
        {"i = 31 only: blue 254", 31, 0x0000FE},
        {"k = j = i = 31: grey 147", 32767, 0x939393},
        // k = 16, j = 0, i = 16: a = c = 0.5, g = 1 / (0.70710677 + 0.001) = 1.4122...; 255 * 0.5 * g = 180.06
        {"k = i = 16", (16 * 32 + 0) * 32 + 16, 0xB400B4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MP_DirectionColorTable[c.index], c.expected);
    }
    // Over the whole table the brightest channel reaches 254 and never 255.
    int maxChannel = 0;
    for (int e : MP_DirectionColorTable)
        maxChannel = std::max({maxChannel, (e >> 16) & 0xFF, (e >> 8) & 0xFF, e & 0xFF});
    EXPECT_EQ(maxChannel, 254);
}

TEST_F(EngineTables, ColorWheelTableCells)
{
    struct Case { const char* what; int row, column; unsigned short r, g, b; };
    const Case cases[] = {
        {"centre is white", 40, 40, 65535, 65535, 65535},
        {"half way up: hue 0, s = v = 0.5", 20, 40, 32767, 16383, 16383},
        {"half way right: hue 90", 40, 60, 24575, 32767, 16383},
        {"corner is outside the disc", 0, 0, 0, 0, 0},
        {"top of the rim is black", 0, 40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each cell holds three unsigned shorts, R, G, B, in row-major order with
        // MP_COLOR_WHEEL_SIZE cells per row.
        const unsigned short* cell = MP_ColorWheelTable + 3 * (c.row * MP_COLOR_WHEEL_SIZE + c.column);
        EXPECT_EQ(cell[0], c.r);
        EXPECT_EQ(cell[1], c.g);
        EXPECT_EQ(cell[2], c.b);
    }
}
