/*
 * Tests the radar display, which draws a window of two RGB48 images into an ARGB buffer, either
 * split at the centre column or side by side, with halved edges, an optional dashed frame and
 * error returns for missing buffers. Rgb48 fills each image so that the high bytes are the colour
 * the display should show, which lets each canvas pixel be traced to its source pixel. Halved and
 * Centre give the expected edge and centre-column colours. The fixture sets fixed background and
 * highlight colours and restores the previous ones afterwards.
 */
#include "radar.h"

#include "argb_canvas.h"
#include "engine_test_support.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rgb48 {
    int width, height;
    std::vector<unsigned short> data;
    // A pattern whose high bytes differ between pixels and between images (seed).
    Rgb48(int w, int h, int seed) : width(w), height(h), data(std::size_t(w) * h * 3)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned short* p = &data[(std::size_t(y) * w + x) * 3];
                // The low bytes are set so that only the high byte reaches the display, as shown()
                // expects.
                p[0] = static_cast<unsigned short>(((x * 2 + seed) & 0xFF) << 8 | 0x7F);
                p[1] = static_cast<unsigned short>(((y * 2 + seed) & 0xFF) << 8);
                p[2] = static_cast<unsigned short>(((x + y + seed * 3) & 0xFF) << 8 | 0xFF);
            }
    }
    std::uint32_t shown(int x, int y) const
    {
        const unsigned short* p = &data[(std::size_t(y) * width + x) * 3];
        // Opaque, made from the high byte of each channel.
        return 0xFF000000u | (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
    }
};

// Each channel is halved with its low bit dropped and alpha kept; for example 0x82 becomes 0x41.
std::uint32_t Halved(std::uint32_t p) { return (p & 0xFF000000u) | ((p >> 1) & 0x7F7F7Fu); }
// The centre column: each channel (old div 2) + 107 with the default highlight 0x8F8F8F.
std::uint32_t Centre(std::uint32_t p) { return 0xFF000000u | (((p >> 1) & 0x7F7F7Fu) + 0x6B6B6Bu); }

class Radar : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_background = MP_UI_GetBackgroundColor();
        m_highlight = MP_UI_GetHighlightColor(1);
        MP_UI_SetBackgroundColor(0x2E2E2E);
        MP_UI_SetHighlightColor(0x8F8F8F);
    }
    void TearDown() override
    {
        MP_UI_SetBackgroundColor(m_background);
        MP_UI_SetHighlightColor(m_highlight);
    }
    int m_background = 0, m_highlight = 0;
    // Different seeds, so a pixel shows which image it came from.
    Rgb48 a{100, 100, 1}, b{100, 100, 77};
};

TEST_F(Radar, ClearDrawsBackgroundAndCentreLine)
{
    ArgbCanvas c(40, 30);
    // Returns 0; in a 40-wide buffer the centre column is x = 20.
    ASSERT_EQ(MP_UI_ClearRadarDisplay(c.data(), 40, 30, c.stride), 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(c.at(x, y), x == 20 ? 0xFF828282u : 0xFF2E2E2Eu) << x << "," << y;
    EXPECT_TRUE(c.canaryIntact());
    // A null buffer returns -2.
    EXPECT_EQ(MP_UI_ClearRadarDisplay(nullptr, 40, 30, 40), -2);
}

TEST_F(Radar, SplitWindowAtTheCorner)
{
    ArgbCanvas c(40, 30);
    // At position (0, 0) the window starts at the source's first column and row. In mode 0,
    // columns left of 20 show a and those right of it show b at the same coordinates; the outer
    // rows and columns are halved and the centre column is blended.
    ASSERT_EQ(MP_UI_DrawRadar(c.data(), 40, 30, c.stride, 0, 0, 100, 100, a.data.data(), b.data.data(), 0, 0), 0);
    EXPECT_EQ(c.at(5, 5), a.shown(5, 5));
    EXPECT_EQ(c.at(25, 5), b.shown(25, 5));
    EXPECT_EQ(c.at(0, 5), Halved(a.shown(0, 5)));
    EXPECT_EQ(c.at(5, 0), Halved(a.shown(5, 0)));
    EXPECT_EQ(c.at(0, 0), Halved(Halved(a.shown(0, 0)))) << "corners are halved as column and as row";
    EXPECT_EQ(c.at(39, 29), Halved(Halved(b.shown(39, 29))));
    for (int y = 1; y < 29; ++y) EXPECT_EQ(c.at(20, y), Centre(b.shown(20, y))) << y;
    EXPECT_TRUE(c.canaryIntact());
}

TEST_F(Radar, WindowPlacement)
{
    struct Case { const char* what; int srcW, srcH; float x, y; int mode; int px, py; int ax, ay; };
    // At position 1, the 40 x 30 window ends at the last column and row: canvas 5 shows 100 - 40 +
    // 5 = 65 and row 75. At 0.5 the offsets are 30 and 35. In mode 1 the window is 20 wide, giving
    // 85. A 20 x 10 source is centred with offset 10 each way, so canvas 15 shows 5.
    const Case cases[] = {
        {"the far corner: the window ends at the last column and row", 100, 100, 1, 1, 0, 5, 5, 65, 75},
        {"centred position", 100, 100, 0.5f, 0.5f, 0, 5, 5, 35, 40},
        {"side by side at the far corner: a window of 20 columns", 100, 100, 1, 1, 1, 5, 5, 85, 75},
        {"a source smaller than the window is centred", 20, 10, 0.5f, 0.5f, 0, 15, 15, 5, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Rgb48 sa(k.srcW, k.srcH, 3), sb(k.srcW, k.srcH, 9);
        ArgbCanvas c(40, 30);
        MP_UI_DrawRadar(c.data(), 40, 30, c.stride, k.x, k.y, k.srcW, k.srcH, sa.data.data(), sb.data.data(), k.mode, 0);
        EXPECT_EQ(c.at(k.px, k.py), sa.shown(k.ax, k.ay));
    }
    // Outside a small source: black with alpha 0x3F.
    Rgb48 sa(20, 10, 3), sb(20, 10, 9);
    ArgbCanvas c(40, 30);
    MP_UI_DrawRadar(c.data(), 40, 30, c.stride, 0.5f, 0.5f, 20, 10, sa.data.data(), sb.data.data(), 0, 0);
    EXPECT_EQ(c.at(5, 5), 0x3F000000u);
    EXPECT_EQ(c.at(0, 5), 0x3F000000u) << "the frame keeps each pixel's own alpha";
}

TEST_F(Radar, SideBySideShowsTheSameWindowTwice)
{
    ArgbCanvas c(40, 30);
    // With the same image twice in mode 1, the two 20-column halves must match pixel for pixel,
    // edges excluded.
    MP_UI_DrawRadar(c.data(), 40, 30, c.stride, 0.4f, 0.6f, 100, 100, a.data.data(), a.data.data(), 1, 0);
    for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 19; ++x) ASSERT_EQ(c.at(x, y), c.at(x + 20, y)) << x << "," << y;
}

TEST_F(Radar, DashedFrameAndMissingImages)
{
    ArgbCanvas c(40, 30);
    // A last argument of 1 adds the dashed frame: (0,0) and (1,0) are white while (4,0) shows the
    // halved image, so the dashes have gaps.
    MP_UI_DrawRadar(c.data(), 40, 30, c.stride, 0, 0, 100, 100, a.data.data(), b.data.data(), 0, 1);
    EXPECT_EQ(c.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c.at(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c.at(4, 0), Halved(a.shown(4, 0)));
    EXPECT_EQ(c.at(5, 5), a.shown(5, 5)) << "inside the border no dash";

    struct Case { const char* what; unsigned int* out; const unsigned short* a; const unsigned short* b; };
    ArgbCanvas untouched(40, 30);
    const Case cases[] = {
        {"no buffer", nullptr, a.data.data(), b.data.data()},
        {"no first image", untouched.data(), nullptr, b.data.data()},
        {"no second image", untouched.data(), a.data.data(), nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each missing pointer returns -2, and the check after the loop confirms nothing was
        // written.
        EXPECT_EQ(MP_UI_DrawRadar(k.out, 40, 30, 41, 0, 0, 100, 100, k.a, k.b, 0, 1), -2);
    }
    for (std::uint32_t p : untouched.pixels) ASSERT_EQ(p, ArgbCanvas::kCanary);
}

}   // namespace
