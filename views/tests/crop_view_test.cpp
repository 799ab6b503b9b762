/*
 * Checks the software renderer behind the crop view. MP_UI_RenderCropView fits a 16-bit RGB image
 * into a 32-bit pixel buffer and reports the fitted rectangle as fractions of the buffer. Outside
 * a normalised selection it draws a dimmed grey tone, and beyond the fit it fills the interface
 * background. Each case builds an Rgb48 source and a Buffer target, calls the renderer, then reads
 * single pixels back through Buffer::at. SetUp must run first so the engine exists and the
 * background colour is known.
 */
#include "crop_view.h"

#include "engine_test_support.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

namespace {

// Source image with three interleaved 16-bit channels per pixel (red, green, blue), stored row by
// row, which is the layout the renderer is handed.
struct Rgb48 {
    int width, height;
    std::vector<unsigned short> data;
    Rgb48(int w, int h, std::array<unsigned short, 3> fill) : width(w), height(h), data(std::size_t(w) * h * 3)
    {
        // Cycles through the fill triple, so every pixel gets the same three channel values.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = fill[i % 3];
    }
};

// Target buffer of one 32-bit value per pixel, stored row by row.
struct Buffer {
    int width, height;
    std::vector<unsigned int> px;
    // Every pixel starts at a marker value that the renderer is not expected to produce, so a
    // pixel still holding it proves nothing was drawn there.
    Buffer(int w, int h) : width(w), height(h), px(std::size_t(w) * h, 0x12345678u) {}
    // Row-major lookup: index = y × width + x.
    unsigned int at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

// The 0x2E2E2E set in SetUp, with the top byte as alpha, fully opaque.
constexpr unsigned int kBackground = 0xFF2E2E2Eu;
constexpr unsigned int kDimmed = 0xFF3B3B3Bu;    // (((39 + 2 * 78 + 156) >> 2) + 32) >> 1 = 59
// Packed as alpha, red, green, blue from high byte to low. Red 40000 >> 8 = 156 = 0x9C is the
// first channel of the source triple.
constexpr unsigned int kColour = 0xFF9C4E27u;    // high bytes of 40000, 20000, 10000

class CropViewTest : public ::testing::Test {
protected:
    // Runs before every test: the engine must be initialised before any render call, and the
    // background must match kBackground.
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Given without an alpha byte; rendered pixels carry 0xFF on top.
        MP_UI_SetBackgroundColor(0x2E2E2E);
    }
};

TEST_F(CropViewTest, MeasurePassGivesTheFitRectangleAndDrawsNothing)
{
    struct Case {
        int iw, ih;
        float left, top, right, bottom;
    };
    // For 4000 × 3000 in 1000 × 500, the height fills: 500 × 4000 / 3000 = 666.67 gives 666
    // columns, centred at (1000 − 666) / 2 = 167, so left 167/1000 and right (167 + 666)/1000. The
    // 3000 × 1000 case fills the width and centres 333 rows at 83.
    const Case cases[] = {
        {4000, 3000, 167 / 1000.0f, 0.0f, 833 / 1000.0f, 1.0f},   // fills the height: fw = 666
        {3000, 1000, 0.0f, 83 / 500.0f, 1.0f, 416 / 500.0f},      // fills the width: fh = 333
    };
    for (const Case& c : cases) {
        Rgb48 image(c.iw, c.ih, {1000, 1000, 1000});
        Buffer buf(1000, 500);
        float l = 0, t = 0, r = 0, b = 0;
        // The four floats after the image pointer are the selection's left, top, right and bottom
        // in 0..1. All four output pointers are given here, and the test expects this call only to
        // measure.
        EXPECT_EQ(1, MP_UI_RenderCropView(buf.width, buf.height, buf.px.data(), c.iw, c.ih, image.data.data(), 0, 0,
                                          1, 1, &l, &t, &r, &b));
        EXPECT_FLOAT_EQ(c.left, l) << c.iw << "x" << c.ih;
        EXPECT_FLOAT_EQ(c.top, t);
        EXPECT_FLOAT_EQ(c.right, r);
        EXPECT_FLOAT_EQ(c.bottom, b);
        // The buffer centre still holds the marker, so no pixel was written.
        EXPECT_EQ(0x12345678u, buf.at(500, 250)) << "measuring must not draw";
    }
}

TEST_F(CropViewTest, MissingOrEmptyInputsFailWithMinusOneOutputs)
{
    Rgb48 image(40, 30, {1, 2, 3});
    Buffer buf(20, 10);
    struct Case {
        const char* name;
        int bw, bh;
        bool buffer;
        int iw, ih;
        bool image;
    };
    const Case cases[] = {
        {"null buffer", 20, 10, false, 40, 30, true},
        {"null image", 20, 10, true, 40, 30, false},
        {"zero buffer width", 0, 10, true, 40, 30, true},
        {"negative buffer height", 20, -4, true, 40, 30, true},
        {"zero image height", 20, 10, true, 40, 0, true},
    };
    for (const Case& c : cases) {
        // Outputs are preset to 5 so the test can tell written values (−1) apart from untouched
        // ones.
        float l = 5, t = 5, r = 5, b = 5;
        // The right output is passed as null in every case; the function must skip it and still
        // write the other three.
        EXPECT_EQ(0, MP_UI_RenderCropView(c.bw, c.bh, c.buffer ? buf.px.data() : nullptr, c.iw, c.ih,
                                          c.image ? image.data.data() : nullptr, 0, 0, 1, 1, &l, &t, nullptr, &b))
            << c.name;
        EXPECT_EQ(-1.0f, l) << c.name;
        EXPECT_EQ(-1.0f, t) << c.name;
        EXPECT_EQ(5.0f, r) << c.name << ": an output not given is not written";
        EXPECT_EQ(-1.0f, b) << c.name;
        EXPECT_EQ(0x12345678u, buf.at(3, 3)) << c.name;
    }
}

TEST_F(CropViewTest, FullSelectionDimsOnlyTheOuterRingOfTheFit)
{
    Rgb48 image(4000, 3000, {40000, 20000, 10000});
    Buffer buf(1000, 500);
    float l = 0, r = 0, b = 0;
    // The top output is null, so only left, right and bottom come back.
    ASSERT_EQ(1, MP_UI_RenderCropView(buf.width, buf.height, buf.px.data(), 4000, 3000, image.data.data(), 0, 0, 1,
                                      1, &l, nullptr, &r, &b));
    EXPECT_FLOAT_EQ(0.167f, l) << "render pass writes the given outputs too";
    EXPECT_FLOAT_EQ(0.833f, r);
    // The fit spans columns 167..832. The full selection's bounds lie on the fit's outer columns
    // and rows, so those are dimmed while columns 166 and 833 are already background.
    for (int y : {0, 250, 499}) {
        EXPECT_EQ(kBackground, buf.at(0, y));
        EXPECT_EQ(kBackground, buf.at(166, y));
        EXPECT_EQ(kBackground, buf.at(833, y));
        EXPECT_EQ(kBackground, buf.at(999, y));
        EXPECT_EQ(kDimmed, buf.at(167, y));
        EXPECT_EQ(kDimmed, buf.at(832, y));
    }
    // Rows 0 and 499 are the fit's top and bottom edges, so they are dimmed too.
    EXPECT_EQ(kDimmed, buf.at(400, 0));
    EXPECT_EQ(kDimmed, buf.at(400, 499));
    EXPECT_EQ(kColour, buf.at(400, 250));
    // Colour starts one pixel inside the ring at every corner.
    EXPECT_EQ(kColour, buf.at(168, 1));
    EXPECT_EQ(kColour, buf.at(831, 498));
}

TEST_F(CropViewTest, SelectionBoundsAreExclusive)
{
    Rgb48 image(4000, 3000, {40000, 20000, 10000});
    Buffer buf(1000, 500);
    // The bounds come from the fit origin plus the rounded fraction of the fit span minus one:
    // left 167 + round(665 × 0.25) = 333, top round(499 × 0.25) = 125.
    ASSERT_EQ(1, MP_UI_RenderCropView(buf.width, buf.height, buf.px.data(), 4000, 3000, image.data.data(), 0.25f,
                                      0.25f, 0.75f, 0.75f, nullptr, nullptr, nullptr, nullptr));
    // Bounds left 333, top 125, right 666, bottom 374.
    EXPECT_EQ(kColour, buf.at(334, 126));
    EXPECT_EQ(kColour, buf.at(665, 373));
    EXPECT_EQ(kDimmed, buf.at(333, 200));
    EXPECT_EQ(kDimmed, buf.at(666, 200));
    EXPECT_EQ(kDimmed, buf.at(400, 125));
    EXPECT_EQ(kDimmed, buf.at(400, 374));

    // A left edge from the middle on moves one pixel left: 167 + R(665 x 0.5) - 1 = 499.
    ASSERT_EQ(1, MP_UI_RenderCropView(buf.width, buf.height, buf.px.data(), 4000, 3000, image.data.data(), 0.5f,
                                      0.0f, 1.0f, 1.0f, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(kDimmed, buf.at(499, 200));
    EXPECT_EQ(kColour, buf.at(500, 200));
}

TEST_F(CropViewTest, AFitWithoutColumnsLeavesOnlyBackground)
{
    Rgb48 image(1, 1000, {40000, 20000, 10000});   // trunc(1 x 10 / 1000) = 0 columns wide
    Buffer buf(10, 10);
    ASSERT_EQ(1, MP_UI_RenderCropView(10, 10, buf.px.data(), 1, 1000, image.data.data(), 0, 0, 1, 1, nullptr,
                                      nullptr, nullptr, nullptr));
    // With a fit zero columns wide there is no selection ring or image to draw, so every pixel is
    // background.
    for (unsigned int p : buf.px) ASSERT_EQ(kBackground, p);
}

TEST_F(CropViewTest, DimmedToneSpansSixteenTo143)
{
    struct Case {
        unsigned short value;
        unsigned int expected;
    };
    // The dimmed tone is ((R + 2G + B) / 4 + 32) / 2 on the high bytes. For 65535: (255 + 32) >> 1
    // = 143 = 0x8F. For 0: 32 >> 1 = 16 = 0x10.
    for (const Case& c : {Case{65535, 0xFF8F8F8Fu}, Case{0, 0xFF101010u}}) {
        Rgb48 image(10, 10, {c.value, c.value, c.value});
        Buffer buf(10, 10);
        ASSERT_EQ(1, MP_UI_RenderCropView(10, 10, buf.px.data(), 10, 10, image.data.data(), 0.5f, 0.5f, 0.6f, 0.6f,
                                          nullptr, nullptr, nullptr, nullptr));
        // Pixel (1, 1) lies left of and above a selection that starts at the middle, so it shows
        // the dimmed tone.
        EXPECT_EQ(c.expected, buf.at(1, 1)) << c.value;
    }
}

TEST_F(CropViewTest, NearestSamplingOfACheckerShowsEqualBlocks)
{
    // A 2 × 2 checker: (1,0) and (0,1) become 0xFF00, whose high byte gives white; the other two
    // stay black.
    Rgb48 image(2, 2, {0, 0, 0});
    auto set = [&](int x, int y, unsigned short v) {
        for (int k = 0; k < 3; ++k) image.data[(std::size_t(y) * 2 + x) * 3 + k] = v;
    };
    set(1, 0, 0xFF00);
    set(0, 1, 0xFF00);
    Buffer buf(100, 100);
    ASSERT_EQ(1, MP_UI_RenderCropView(100, 100, buf.px.data(), 2, 2, image.data.data(), 0, 0, 1, 1, nullptr,
                                      nullptr, nullptr, nullptr));
    // Row and column 0 and 99 are skipped because the full selection dims the fit's outer ring.
    // Inside it, nearest sampling maps each source pixel to a 50 × 50 block.
    for (int y = 1; y < 99; ++y) {
        for (int x = 1; x < 99; ++x) {
            const bool white = (x >= 50) != (y >= 50);
            ASSERT_EQ(white ? 0xFFFFFFFFu : 0xFF000000u, buf.at(x, y)) << x << "," << y;
        }
    }
}

TEST_F(CropViewTest, BandCountDoesNotChangeTheResult)
{
    Rgb48 image(301, 203, {0, 0, 0});
    // The index product, cut to 16 bits, gives varied channel values, so any band seam that
    // changed a pixel would show.
    for (std::size_t i = 0; i < image.data.size(); ++i) image.data[i] = static_cast<unsigned short>(i * 7919u);
    Buffer one(157, 111), three(157, 111);
    ASSERT_EQ(1, MP_UI_RenderCropViewBands(157, 111, one.px.data(), 301, 203, image.data.data(), 0.1f, 0.2f, 0.7f,
                                           0.9f, nullptr, nullptr, nullptr, nullptr, 1));
    ASSERT_EQ(1, MP_UI_RenderCropViewBands(157, 111, three.px.data(), 301, 203, image.data.data(), 0.1f, 0.2f, 0.7f,
                                           0.9f, nullptr, nullptr, nullptr, nullptr, 3));
    // Rendering in one band and in three bands must give identical buffers, pixel for pixel.
    EXPECT_EQ(one.px, three.px);
}

}  // namespace
