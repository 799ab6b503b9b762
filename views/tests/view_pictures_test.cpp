/*
 * Checks the small pictures the views draw into ARGB canvases: the optimize bar, the white-balance
 * bar with its position marker, the style colour field with its selection marker, the search that
 * maps a colour back to a position, and the magnifier grid. Expected colours are built with the
 * engine's own conversions MP_FloatToByte, MP_KelvinToRGB and MP_StyleFieldColor, so the tests
 * check placement and marking rather than colour formulas. The canvas canary check must still pass
 * after each drawing, and each entry point is also called with null or empty input to check its
 * refusal value.
 */
#include "view_pictures.h"

#include "argb_canvas.h"
#include "engine_test_support.h"
#include "mp_sample.h"
#include "white_balance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

class ViewPictures : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }
};

// Packs three float channels through MP_FloatToByte into an opaque 0xFFRRGGBB value.
std::uint32_t Argb(float r, float g, float b)
{
    return 0xFF000000u | (unsigned(MP_FloatToByte(r)) << 16) | (unsigned(MP_FloatToByte(g)) << 8) |
           unsigned(MP_FloatToByte(b));
}

TEST_F(ViewPictures, OptimizeBarIsTheAreaUnderTheCurve)
{
    ArgbCanvas bar(100, 50);
    // Returns 0 on success. At column 50 the filled share is 0.5 at power 1 and 0.25 at power 2,
    // which is the bottom 25 and 13 rows of 50 in 0x7F7F7F. Above them, and across all of column
    // 0, the 0x2E2E2E background stays.
    ASSERT_EQ(MP_UI_DrawOptimizeBar(bar.data(), 100, 50, bar.stride, 1.0f), 0);
    for (int y = 0; y < 50; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(bar.at(50, y), y >= 25 ? 0xFF7F7F7Fu : 0xFF2E2E2Eu);
        EXPECT_EQ(bar.at(0, y), 0xFF2E2E2Eu);
    }
    // Power 2 at column 50: 1 - 0.25 leaves rows 37..49.
    ASSERT_EQ(MP_UI_DrawOptimizeBar(bar.data(), 100, 50, bar.stride, 2.0f), 0);
    EXPECT_EQ(bar.at(50, 36), 0xFF2E2E2Eu);
    EXPECT_EQ(bar.at(50, 37), 0xFF7F7F7Fu);
    EXPECT_TRUE(bar.canaryIntact());
    // A null canvas is refused with -2.
    EXPECT_EQ(MP_UI_DrawOptimizeBar(nullptr, 100, 50, 100, 1.0f), -2);
}

// The unmarked colour of a column of the 2000..10000 K bar, 100 wide.
std::array<float, 3> BarColour(int column)
{
    std::array<float, 3> c{};
    // Temperature rises linearly across the 100 columns. Column 50 gives 2000 + 0.5 x 8000 = 6000
    // K, the value the bar returns for position 0.5.
    MP_KelvinToRGB(2000.0f + (float(column) / 100.0f) * 8000.0f, &c[0], &c[1], &c[2]);
    return c;
}

std::uint32_t Mapped(int column, float add, bool invert)
{
    auto c = BarColour(column);
    // The marked forms either invert each channel (1 - v) or average it with add, which the bar's
    // marker uses with 0.7 and 0.3.
    for (float& v : c) v = invert ? 1.0f - v : (v + add) / 2.0f;
    return Argb(c[0], c[1], c[2]);
}

std::uint32_t Plain(int column) { auto c = BarColour(column); return Argb(c[0], c[1], c[2]); }

TEST_F(ViewPictures, WhiteBalanceBarMarksThePosition)
{
    ArgbCanvas bar(100, 4);
    EXPECT_FLOAT_EQ(MP_UI_DrawWhiteBalanceBar(bar.data(), 100, 4, bar.stride, 2000, 10000, 0.5f), 6000.0f);
    // The marker spans five columns. Columns 48 and 49 average the bar colour with 0.7, column 50
    // is inverted, and 51 and 52 average with 0.3. Columns 47 and 53, and column 0 far away, stay
    // plain.
    const std::pair<int, std::uint32_t> expected[] = {
        {47, Plain(47)}, {48, Mapped(48, 0.7f, false)}, {49, Mapped(49, 0.7f, false)}, {50, Mapped(50, 0, true)},
        {51, Mapped(51, 0.3f, false)}, {52, Mapped(52, 0.3f, false)}, {53, Plain(53)}, {0, Plain(0)},
    };
    for (auto [column, colour] : expected)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(bar.at(column, y), colour) << column << "," << y;
    // Guards the check at column 50: the inverted colour must differ from the plain one, or the
    // marker test would pass unmarked.
    EXPECT_NE(Plain(50), Mapped(50, 0, true));
    EXPECT_TRUE(bar.canaryIntact());
}

TEST_F(ViewPictures, WhiteBalanceBarMarkerAtTheEdges)
{
    struct Case { const char* what; float position; int inverted; };   // -1: no column inverted
    const Case cases[] = {
        {"position 0 inverts column 0", 0.0f, 0},
        {"position 1 puts the marker on the last column", 1.0f, 99},
        {"a negative position draws no marker", -1.0f, -1},
        {"a position that is not a number draws no marker", std::numeric_limits<float>::quiet_NaN(), -1},
        {"an infinite position draws no marker", std::numeric_limits<float>::infinity(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArgbCanvas bar(100, 4);
        MP_UI_DrawWhiteBalanceBar(bar.data(), 100, 4, bar.stride, 2000, 10000, c.position);
        EXPECT_TRUE(bar.canaryIntact());
        for (int x = 0; x < 100; ++x) {
            // The columns within 2 of the marker are blended and not checked here; all other
            // columns must be plain and the marker column inverted. Position 1 lands on column 99,
            // not 100.
            const bool near = c.inverted >= 0 && std::abs(x - c.inverted) <= 2;
            if (x == c.inverted) {
                EXPECT_EQ(bar.at(x, 0), Mapped(x, 0, true)) << x;
            } else if (!near) {
                EXPECT_EQ(bar.at(x, 0), Plain(x)) << x;
            }
        }
    }
    // A null canvas is refused with -2.0.
    EXPECT_FLOAT_EQ(MP_UI_DrawWhiteBalanceBar(nullptr, 100, 4, 100, 2000, 10000, 0.5f), -2.0f);
}

TEST_F(ViewPictures, StyleColorFieldSelectionAndMarker)
{
    ArgbCanvas field(100, 100);
    // Returns the field colour at the selection as 0xRRGGBB. The marker centred on cell (0, 0)
    // paints a light square out to offset 2 and a dark ring at offset 3. From offset 4 the field
    // shows again, where its colour already differs from the returned one.
    EXPECT_EQ(MP_UI_DrawStyleColorField(field.data(), 100, 100, field.stride, 0, 0, 0), 0x633535);
    EXPECT_EQ(field.at(0, 0), 0xFFE5E5E5u);   // inner marker
    EXPECT_EQ(field.at(2, 2), 0xFFE5E5E5u);
    EXPECT_EQ(field.at(3, 0), 0xFF191919u);   // ring
    EXPECT_EQ(field.at(0, 3), 0xFF191919u);
    EXPECT_EQ(field.at(4, 0), 0xFF634035u);   // the field again
    EXPECT_TRUE(field.canaryIntact());

    // The last argument selects another field, so the same selection returns 0xBD6666.
    EXPECT_EQ(MP_UI_DrawStyleColorField(field.data(), 100, 100, field.stride, 0, 0, 1), 0xBD6666);

    struct Case { const char* what; float x, y; };
    const Case outside[] = {
        {"the far corner (1, 1) matches no cell", 1.0f, 1.0f},
        {"a selection that is not a number", std::numeric_limits<float>::quiet_NaN(), 0.5f},
        {"an infinite selection", 0.5f, -std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.what);
        ArgbCanvas f(100, 100);
        // A selection with no cell draws the plain field and returns 0x5F5F5F, the same value a
        // null canvas gets below.
        EXPECT_EQ(MP_UI_DrawStyleColorField(f.data(), 100, 100, f.stride, c.x, c.y, 0), 0x5F5F5F);
        float r, g, b;
        // (99, 99) is the cell closest to the (1, 1) selection and must hold the plain field
        // colour.
        MP_StyleFieldColor(99, 99, 100, 100, 0, &r, &g, &b);
        EXPECT_EQ(f.at(99, 99), Argb(r, g, b)) << "the field is drawn, no marker";
        EXPECT_EQ(f.at(4, 0), 0xFF634035u);
    }
    EXPECT_EQ(MP_UI_DrawStyleColorField(nullptr, 100, 100, 100, 0, 0, 0), 0x5F5F5F);
}

TEST_F(ViewPictures, FindStyleColorPositionIsTheInverse)
{
    float x = -1, y = -1;
    MP_UI_FindStyleColorPosition(100, 100, 0x633535, 0, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    // A colour taken from the middle of the field is found there.
    ArgbCanvas field(100, 100);
    const int colour = MP_UI_DrawStyleColorField(field.data(), 100, 100, field.stride, 0.5f, 0.3f, 1);
    MP_UI_FindStyleColorPosition(100, 100, colour, 1, &x, &y);
    float r, g, b;
    // The found position is a fraction; times 100 and rounded, it names the cell whose colour is
    // read back.
    MP_StyleFieldColor(int(x * 100 + 0.5f), int(y * 100 + 0.5f), 100, 100, 1, &r, &g, &b);
    // The search compares with bytes / 256 while the field writes trunc(255 c): a byte apart at most.
    const std::uint32_t found = Argb(r, g, b);
    for (int shift : {16, 8, 0})
        EXPECT_LE(std::abs(int((found >> shift) & 0xFF) - ((colour >> shift) & 0xFF)), 1) << shift;

    // With y null, x also keeps its 7, so the call writes neither output.
    float keep = 7.0f;
    MP_UI_FindStyleColorPosition(100, 100, 0x633535, 0, &keep, nullptr);
    EXPECT_EQ(keep, 7.0f);
}

TEST_F(ViewPictures, MagnifierCells)
{
    std::array<std::uint32_t, 49> source{};
    // Each entry is opaque and i x 0x030201 apart, so a probe shows which cell it came from;
    // source[24] is 0xFF483018.
    for (int i = 0; i < 49; ++i) source[i] = 0xFF000000u + std::uint32_t(i) * 0x030201u;
    std::vector<std::uint32_t> out(105 * 105, ArgbCanvas::kCanary);
    MP_UI_RenderMagnifier(105, 105, 7, 7, source.data(), out.data());
    auto at = [&](int x, int y) { return out[std::size_t(y) * 105 + x]; };
    struct Probe { int x, y; std::uint32_t expected; };
    // 105 / 7 = 15 pixels per cell, so centre cell 24 spans 45..59 and its interior 46..58. White
    // marks the outer edge and the centre cell's frame. Other cells show a dark 0x2E2E2E frame
    // pixel, as at x = 15, the first column of cell 1.
    const Probe probes[] = {
        {0, 0, 0xFFFFFFFFu}, {104, 50, 0xFFFFFFFFu}, {50, 104, 0xFFFFFFFFu},   // outer edge
        {1, 1, source[0]},   {15, 1, 0xFF2E2E2Eu},                              // interior, dark frame
        {45, 50, 0xFFFFFFFFu},                                                  // the centre cell's frame
        {46, 46, source[24]}, {58, 58, source[24]}, {59, 58, 0xFFFFFFFFu},
        {103, 103, source[48]},
    };
    for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.x << "," << p.y;

    // A null source, zero width and negative height each leave the canary-filled output as it was;
    // a null output only needs to not crash.
    std::vector<std::uint32_t> untouched(105 * 105, ArgbCanvas::kCanary);
    MP_UI_RenderMagnifier(105, 105, 7, 7, nullptr, untouched.data());
    MP_UI_RenderMagnifier(105, 105, 0, 7, source.data(), untouched.data());
    MP_UI_RenderMagnifier(105, 105, 7, -1, source.data(), untouched.data());
    for (std::uint32_t p : untouched) ASSERT_EQ(p, ArgbCanvas::kCanary);
    MP_UI_RenderMagnifier(105, 105, 7, 7, source.data(), nullptr);   // no crash
}

}   // namespace
