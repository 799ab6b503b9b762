/*
 * Checks the preview drawing routines against ARGB canvases. Each test fills a Canvas with a
 * sentinel word, lets a draw routine paint into it with a given width, height and row stride, and
 * then reads back chosen pixels. All three routines must refuse a null buffer with -2. The quality
 * bar must leave the padding columns beyond the width untouched and fill the whole rectangle at
 * exponent zero. The grey wheel must be opaque with equal channels.
 */
#include "colour_wheel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr unsigned int kGrey = 0xFF2E2E2Eu;
constexpr unsigned int kWhite = 0xFFFFFFFFu;
// Fill value for every word of a new canvas, so a pixel still holding it was not written by the
// routine under test.
constexpr unsigned int kUntouched = 0x12345678u;

struct Canvas
{
    // The buffer holds stride × height words; a stride above the width leaves padding columns at
    // the end of each row.
    Canvas(int w, int h, int s) : width(w), height(h), stride(s), pixels(static_cast<size_t>(s) * h, kUntouched) {}
    // Row y starts at y × stride, not y × width, so the padding columns are skipped when the
    // stride is wider.
    unsigned int at(int x, int y) const { return pixels[static_cast<size_t>(y) * stride + x]; }
    int width, height, stride;
    std::vector<unsigned int> pixels;
};

TEST(PreviewDrawing, NullBufferIsRefused)
{
    EXPECT_EQ(MP_UI_DrawQualityBar(nullptr, 10, 10, 10, 2.0f), -2);
    EXPECT_EQ(MP_UI_DrawColorWheelImage(nullptr, 10, 10, 10), -2);
    EXPECT_EQ(MP_UI_DrawColorWheelLuminance(nullptr, 10, 10, 10, 0.3f, 0.3f, 0.3f), -2);
}

TEST(PreviewDrawing, QualityBarShapeAndStride)
{
    // Stride 101 equals the width; 120 adds 19 padding columns per row, which must keep
    // kUntouched.
    for (int stride : {101, 120}) {
        SCOPED_TRACE(stride);
        Canvas c(101, 101, stride);
        ASSERT_EQ(MP_UI_DrawQualityBar(c.pixels.data(), 101, 101, stride, 2.0f), 0);
        EXPECT_EQ(c.at(0, 0), kGrey);
        EXPECT_EQ(c.at(100, 100), kGrey);
        for (int y = 0; y < 101; ++y) EXPECT_EQ(c.at(50, y), kWhite) << "centre column, row " << y;
        // The centre row is white from column 0 through 99, while column 100 on the same row stays
        // grey.
        for (int x = 0; x <= 99; ++x) EXPECT_EQ(c.at(x, 50), kWhite) << "centre row, column " << x;
        EXPECT_EQ(c.at(100, 50), kGrey);
        EXPECT_EQ(c.at(30, 30), kWhite);   // inside the circle
        EXPECT_EQ(c.at(5, 30), kGrey);     // outside it
        for (int y = 0; y < 101; ++y)
            for (int x = 101; x < stride; ++x) ASSERT_EQ(c.at(x, y), kUntouched) << x << "," << y;
    }
}

TEST(PreviewDrawing, QualityBarExponentZeroFillsTheRectangle)
{
    Canvas c(40, 40, 40);
    // An exponent of 0 paints every word of the 40 × 40 canvas white, with no grey corners as at
    // exponent 2.
    ASSERT_EQ(MP_UI_DrawQualityBar(c.pixels.data(), 40, 40, 40, 0.0f), 0);
    for (unsigned int p : c.pixels) ASSERT_EQ(p, kWhite);
}

TEST(PreviewDrawing, ColourWheelAndItsGreyVersion)
{
    Canvas colour(100, 100, 100);
    ASSERT_EQ(MP_UI_DrawColorWheelImage(colour.pixels.data(), 100, 100, 100), 0);
    Canvas grey(100, 100, 100);
    const float third = 1.0f / 3.0f;
    // Equal weights of one third each, so the grey wheel is an even mix of the colour wheel's
    // channels at the same size.
    ASSERT_EQ(MP_UI_DrawColorWheelLuminance(grey.pixels.data(), 100, 100, 100, third, third, third), 0);

    struct Case { const Canvas* canvas; int x, y; unsigned int expected; };
    const Case cases[] = {
        {&colour, 50, 50, 0xFFFFFFFFu}, {&colour, 50, 25, 0xFF7F3F3Fu},
        {&colour, 75, 50, 0xFF5F7F3Fu}, {&colour, 0, 0, 0xFF000000u},
        {&grey, 50, 50, 0xFFFFFFFFu},   {&grey, 50, 0, 0xFF000000u},
        {&grey, 50, 25, 0xFF555555u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.canvas == &colour ? "colour " : "grey ") << c.x << "," << c.y);
        EXPECT_EQ(c.canvas->at(c.x, c.y), c.expected);
    }
    // Every grey pixel is opaque and has equal channels.
    for (unsigned int p : grey.pixels) {
        // Alpha must be 0xFF for every grey pixel, including the corners outside the wheel.
        ASSERT_EQ(p >> 24, 0xFFu);
        // Red and green are compared with blue, so any tint left in the luminance version fails
        // here.
        ASSERT_EQ((p >> 16) & 0xFF, p & 0xFF);
        ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
    }
}

}  // namespace
