/*
 * Drives the drawing routines that fill ARGB word buffers: the histogram graph, line drawing and
 * the grey preview. Each case builds a small source, renders into a buffer of known stride and
 * compares single pixels against colours worked out by hand. Several cases depend on engine-global
 * state, the luminance weights and the signed power table. ScopedLuminanceWeights puts the weights
 * back afterwards, so the order in which cases run does not change their result. Argument checks
 * expect -2 or no return value, and they use sentinel-filled buffers to show which words were
 * written.
 */
#include "exposure_views.h"

#include "kernel_widths.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Words = std::vector<unsigned int>;
using Samples = std::vector<unsigned short>;

// Opaque background of the graph; a channel that gets filled has its shade added to this 0x20
// base.
constexpr unsigned int kBackground = 0xFF202020u;
// Colour of each grid dot.
constexpr unsigned int kGrid = 0xFF606060u;

// Interleaved RGB, three samples per pixel; the size is computed in size_t so large images cannot
// overflow int.
Samples uniformImage(int width, int height, unsigned short value)
{
    return Samples(static_cast<std::size_t>(width) * height * 3, value);
}

// Sets the engine's luminance weights for one test and puts the old ones back.
class ScopedLuminanceWeights {
public:
    // Reads the current weights before setting new ones, so the destructor restores exactly what
    // the engine had.
    ScopedLuminanceWeights(float r, float g, float b)
    {
        MP_UI_GetLuminanceWeights(&m_r, &m_g, &m_b);
        MP_UI_SetLuminanceWeights(r, g, b);
    }
    ~ScopedLuminanceWeights() { MP_UI_SetLuminanceWeights(m_r, m_g, m_b); }

private:
    float m_r = 0, m_g = 0, m_b = 0;
};

// Field order matches the last six arguments of MP_UI_DrawGraph: luminance, red, green, blue,
// cumulative and all grid lines.
struct Flags {
    int lum, red, green, blue, cumulative, allGrid;
};

// One probed pixel of the graph with its expected ARGB word.
struct GraphPixelCase {
    const char* what;
    Flags flags;
    int x, y;
    unsigned int argb;
};

TEST(HistogramGraph, PixelsOfAUniformGreyImage)
{
    // Equal weights. The expected bins are consistent with weights stored as 85/256 each: grey
    // 32768 gives luminance 32640, which lands in bin 19 of 40 (32640 * 40 / 65536 = 19.9), while
    // each colour channel lands in bin 20.
    ScopedLuminanceWeights weights(1.0f, 1.0f, 1.0f);
    const Samples image = uniformImage(600, 600, 32768);
    const Flags all{1, 1, 1, 1, 0, 0};
    // The allGrid flag counts only when it is exactly 1: a value of 2 draws like 0.
    const GraphPixelCase cases[] = {
        {"blue curve, drawn last of the colours over bin 20", all, 20, 25, 0xFF0000FFu},
        {"luminance curve over luminance bin 19", all, 19, 25, 0xFFFFFFFFu},
        {"empty column", all, 5, 25, kBackground},
        {"grid dot of the first column", all, 0, 2, kGrid},
        {"grid dot of the bottom row", all, 2, 49, kGrid},
        {"between grid dots of the bottom row", all, 1, 49, kBackground},
        {"inner grid column only with all grid lines", all, 8, 2, kBackground},
        {"inner grid column with all grid lines", {1, 1, 1, 1, 0, 1}, 8, 2, kGrid},
        {"all grid lines counts only with 1", {1, 1, 1, 1, 0, 2}, 8, 2, kBackground},
        {"inner grid row with all grid lines", {0, 0, 0, 0, 0, 1}, 4, 39, kGrid},
        {"all curves off: background and grid only", {0, 0, 0, 0, 0, 0}, 20, 25, kBackground},
        {"only red: the column beside bin 20 stays empty", {0, 1, 0, 0, 0, 0}, 21, 25, kBackground},
        {"cumulative keeps every later column at the top", {0, 1, 0, 0, 1, 0}, 30, 25, 0xFF000000u | (0x20 + 191) << 16 | 0x2020},
        {"without cumulative the later column is empty", {0, 1, 0, 0, 0, 0}, 30, 25, kBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A 40 x 50 graph with a stride of 40, so the buffer holds exactly the graph.
        Words out(40 * 50, 0);
        // The arguments are the image, the output, the stride, the image width and height, the
        // graph width and height, then the flags. A result of 0 means it drew.
        ASSERT_EQ(MP_UI_DrawGraph(image.data(), out.data(), 40, 600, 600, 40, 50, c.flags.lum, c.flags.red,
                                  c.flags.green, c.flags.blue, c.flags.cumulative, c.flags.allGrid),
                  0);
        EXPECT_EQ(out[c.y * 40 + c.x], c.argb);
    }
}

TEST(HistogramGraph, FilledColumnsAreShadedFromLeftToRight)
{
    ScopedLuminanceWeights weights(1.0f, 1.0f, 1.0f);
    // Left half dark, right half light: two luminance peaks, each filled with its own grey.
    const int w = 600, h = 400;
    Samples image(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::fill_n(image.begin() + (static_cast<std::size_t>(y) * w + x) * 3, 3, x < w / 2 ? 16384 : 49152);
    Words out(270 * 160, 0);
    ASSERT_EQ(MP_UI_DrawGraph(image.data(), out.data(), 270, w, h, 270, 160, 1, 0, 0, 0, 0, 0), 0);
    // Luminance bins of 270 columns: 16384 -> 67, 49152 -> 201 (weights stored as 85/256 each).
    const unsigned int darkPeak = out[155 * 270 + 67];
    const unsigned int lightPeak = out[155 * 270 + 201];
    // Filled columns are grey at column * 255 / width: column 67 of 270 gives 63 (0x3F3F3F) and
    // column 201 gives 189.
    EXPECT_EQ(darkPeak, 0xFF000000u + static_cast<unsigned int>(67 * 255 / 270) * 0x010101u);
    EXPECT_EQ(lightPeak, 0xFF000000u + static_cast<unsigned int>(201 * 255 / 270) * 0x010101u);
    // Column 135 lies between the two peaks, so it stays background.
    EXPECT_EQ(out[155 * 270 + 135], kBackground);
}

TEST(HistogramGraph, SmoothingStartsAtFiftyColumns)
{
    ScopedLuminanceWeights weights(1.0f, 1.0f, 1.0f);
    const Samples image = uniformImage(600, 600, 32768);
    // 49 columns: bin 24 alone; 60 columns: radius 1 spreads bin 30 over 29..31 at equal height.
    Words narrow(49 * 50, 0);
    ASSERT_EQ(MP_UI_DrawGraph(image.data(), narrow.data(), 49, 600, 600, 49, 50, 0, 1, 0, 0, 0, 0), 0);
    // At 49 columns grey 32768 falls only in bin 24 (32768 * 49 / 65536 = 24.5), and the next
    // column stays empty.
    EXPECT_EQ(narrow[25 * 49 + 25], kBackground);
    EXPECT_NE(narrow[25 * 49 + 24], kBackground);
    Words wide(60 * 50, 0);
    ASSERT_EQ(MP_UI_DrawGraph(image.data(), wide.data(), 60, 600, 600, 60, 50, 0, 1, 0, 0, 0, 0), 0);
    // Shade of the red fill in column 29 of 60: 29 * 255 / 60 = 123, added to the background's red
    // byte.
    const unsigned int shade29 = static_cast<unsigned int>(29 * 255 / 60);
    EXPECT_EQ(wide[25 * 60 + 29], 0xFF000000u | (0x20 + shade29) << 16 | 0x2020);
    EXPECT_EQ(wide[25 * 60 + 31], 0xFFFF0000u);   // the curve's descent after the plateau
    // Two columns past the peak the graph is back to background, so the spread reaches only one
    // column either side.
    EXPECT_EQ(wide[25 * 60 + 33], kBackground);
}

TEST(HistogramGraph, WeightsOutsideTheRangeStayInsideTheGraph)
{
    // A negative weight reads as the default weights (a sum of 1 does not save it): on pure red the luminance
    // is the defaults' third of the range, never below 0, and the graph is the one the defaults draw.
    Samples image = uniformImage(40, 40, 0);
    for (std::size_t i = 0; i < image.size(); i += 3)
        image[i] = 65535;
    // The buffer has 40 words past the graph, preset to a sentinel, so any write beyond 40 x 50 is
    // caught.
    Words expected(40 * 50 + 40, 0xABCDEF01u);
    {
        // The reference graph is drawn with near-equal weights that sum to 1.
        ScopedLuminanceWeights weights(0.3333f, 0.3334f, 0.3333f);
        ASSERT_EQ(MP_UI_DrawGraph(image.data(), expected.data(), 40, 40, 40, 40, 50, 1, 0, 0, 0, 0, 0), 0);
    }
    ScopedLuminanceWeights weights(-1.0f, 1.0f, 1.0f);
    Words out(40 * 50 + 40, 0xABCDEF01u);
    ASSERT_EQ(MP_UI_DrawGraph(image.data(), out.data(), 40, 40, 40, 40, 50, 1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(out, expected);
    EXPECT_NE(out[25 * 40 + 0], 0xFF000000u);   // column 0 (luminance 0) is not filled
    // The 40 trailing words keep the sentinel, so nothing was written past the graph.
    EXPECT_TRUE(std::all_of(out.end() - 40, out.end(), [](unsigned int v) { return v == 0xABCDEF01u; }));
}

TEST(HistogramGraph, MissingInputAndTinyGraphs)
{
    const Samples image = uniformImage(8, 8, 1000);
    {
        Words out(40 * 50, 0);
        // A null image still returns -2, but the background and grid have already been drawn into
        // the output.
        EXPECT_EQ(MP_UI_DrawGraph(nullptr, out.data(), 40, 600, 600, 40, 50, 1, 1, 1, 1, 0, 0), -2);
        EXPECT_EQ(out[1 * 40 + 1], kBackground);
        EXPECT_EQ(out[49 * 40 + 0], kGrid);
    }
    EXPECT_EQ(MP_UI_DrawGraph(image.data(), nullptr, 40, 8, 8, 40, 50, 1, 1, 1, 1, 0, 0), -2);
    {
        Words out(16, 0x12345678u);
        // A zero graph width or a negative height returns -2 and writes nothing at all.
        EXPECT_EQ(MP_UI_DrawGraph(image.data(), out.data(), 4, 8, 8, 0, 4, 1, 1, 1, 1, 0, 1), -2);
        EXPECT_EQ(MP_UI_DrawGraph(image.data(), out.data(), 4, 8, 8, 4, -1, 1, 1, 1, 1, 0, 1), -2);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned int v) { return v == 0x12345678u; }));
    }
    // Graphs with no grid step (below 5 rows or columns) and with one or two columns finish and draw only
    // inside their area.
    const int sizes[][2] = {{3, 3}, {1, 1}, {2, 7}, {7, 2}, {4, 60}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1]);
        // The stride is one word wider than the graph, so the last word of each row lies outside
        // the area and must keep 0x77777777.
        const int stride = s[0] + 1;
        Words out(static_cast<std::size_t>(stride) * s[1], 0x77777777u);
        EXPECT_EQ(MP_UI_DrawGraph(image.data(), out.data(), stride, 8, 8, s[0], s[1], 1, 1, 1, 1, 1, 1), 0);
        for (int y = 0; y < s[1]; ++y) EXPECT_EQ(out[static_cast<std::size_t>(y) * stride + s[0]], 0x77777777u);
        // Even with no grid step, the bottom-left corner gets a grid dot.
        EXPECT_EQ(out[static_cast<std::size_t>(s[1] - 1) * stride], kGrid);   // bottom-left corner dot
    }
}

TEST(LineDrawing, StepsStopAtTheHeightAndOutsidePointsAreSkipped)
{
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        int written;
    };
    const Case cases[] = {
        {"vertical line longer than the height", 2, 0, 2, 100, 10},
        {"horizontal line starting left of the area", -5, 5, 5, 5, 5},
        {"line entirely outside", 20, 20, 30, 20, 0},
        {"zero length counts as one step", 3, 3, 3, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Words out(12 * 10, 0);   // area 10 x 10 in rows of 12
        // The area is 10 x 10 in rows of 12. The colour arguments 10, 300 and -4 come out as
        // 0xFF0AFF00: each channel is clamped into 0..255.
        ASSERT_EQ(MP_UI_DrawLineARGB(out.data(), 12, 10, 10, c.x0, c.y0, c.x1, c.y1, 10, 300, -4), 0);
        int written = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const unsigned int v = out[y * 12 + x];
                if (v == 0) continue;
                EXPECT_EQ(v, 0xFF0AFF00u);
                // Columns 10 and 11 are row padding outside the area, so they must never be
                // written.
                EXPECT_LT(x, 10);
                ++written;
            }
        EXPECT_EQ(written, c.written);
    }
    Words out(100, 0);
    MP_UI_DrawLineARGB(out.data(), 10, 10, 10, 0.0f, 0.0f, 0.0f, 100.0f, 1, 1, 1);
    // A line from y = 0 to y = 100 reaches the bottom row, 9, in column 0, in colour 0x010101.
    EXPECT_EQ(out[9 * 10], 0xFF010101u);
    // A null buffer returns -2.
    EXPECT_EQ(MP_UI_DrawLineARGB(nullptr, 10, 10, 10, 0, 0, 5, 5, 1, 1, 1), -2);
}

TEST(GreyView, SamplesTheSourceRectangle)
{
    const Samples plane = {0x1100, 0x2200, 0x3300, 0x4400, 0x5500, 0x6600, 0x7700, 0x8800};
    const std::vector<short> detail(8, 0);   // the table's middle entry is 0 for every strength
    Words out(3, 0xDEADBEEFu);
    // The arguments are the output width, height and stride, the plane width and height, the
    // source rectangle x, y, w, h, then the plane, detail and output. Here 2 x 1 outputs over 4
    // source columns step 2: plane[0] and plane[2] give greys 0x11 and 0x33, the high byte of each
    // sample.
    MP_UI_RenderGreyPreview(2, 1, 2, 4, 2, 0.0f, 0.0f, 4.0f, 2.0f, plane.data(), detail.data(), out.data());
    EXPECT_EQ(out[0], 0xFF111111u);
    EXPECT_EQ(out[1], 0xFF333333u);
    // Only width x height words are written; the third word keeps its sentinel.
    EXPECT_EQ(out[2], 0xDEADBEEFu);

    // Second row through the truncated row position: 1 x 2 output of the whole plane takes rows 0 and 1.
    Words column(4, 0);
    // The rectangle starts at x = 1 with height 2 over 2 output rows: row 0 reads plane[1]
    // (0x2200), and row 1 reads plane[4 + 1] (0x6600).
    MP_UI_RenderGreyPreview(1, 2, 2, 4, 2, 1.0f, 0.0f, 2.0f, 2.0f, plane.data(), detail.data(), column.data());
    EXPECT_EQ(column[0], 0xFF222222u);
    EXPECT_EQ(column[2], 0xFF666666u);
}

TEST(GreyView, DetailPlaneThroughTheSignedTable)
{
    // The detail value passes through the signed power table built here with exponent 0.5, and the
    // result is added to the plane sample.
    MP_calcSignedPowTable(0.5f);
    struct Case {
        unsigned short p;
        short d;
        unsigned int argb;
    };
    const Case cases[] = {
        {0x8000, 0, 0xFF808080u},
        {0x8000, -32768, 0xFF000000u},
        {0x8000, 32767, 0xFFFFFFFFu},
        {0x0000, -200, 0xFF000000u},   // negative sums clamp to black
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " / " << c.d);
        Words out(1, 0);
        MP_UI_RenderGreyPreview(1, 1, 1, 1, 1, 0, 0, 1, 1, &c.p, &c.d, out.data());
        EXPECT_EQ(out[0], c.argb);
    }
}

TEST(GreyView, RectanglesLargerThanThePlaneStayInside)
{
    const Samples plane = {0x1000, 0x2000, 0x3000, 0x4000};
    const std::vector<short> detail(4, 0);
    Words out(16, 0);
    // An 8 x 8 rectangle over a 2 x 2 plane is clamped to the plane: the corners read plane[0],
    // plane[1] and plane[3].
    MP_UI_RenderGreyPreview(4, 4, 4, 2, 2, 0.0f, 0.0f, 8.0f, 8.0f, plane.data(), detail.data(), out.data());
    EXPECT_EQ(out[0], 0xFF101010u);
    EXPECT_EQ(out[15], 0xFF404040u);
    EXPECT_EQ(out[3], 0xFF202020u);
}

TEST(GreyView, WritesNothingWithoutBuffersOrSize)
{
    const Samples plane(4, 0x8000);
    const std::vector<short> detail(4, 0);
    Words out(4, 0x5A5A5A5Au);
    // A null plane, a null detail, a zero width, a negative height and a null output each return
    // without writing.
    MP_UI_RenderGreyPreview(2, 2, 2, 2, 2, 0, 0, 2, 2, nullptr, detail.data(), out.data());
    MP_UI_RenderGreyPreview(2, 2, 2, 2, 2, 0, 0, 2, 2, plane.data(), nullptr, out.data());
    MP_UI_RenderGreyPreview(0, 2, 2, 2, 2, 0, 0, 2, 2, plane.data(), detail.data(), out.data());
    MP_UI_RenderGreyPreview(2, -1, 2, 2, 2, 0, 0, 2, 2, plane.data(), detail.data(), out.data());
    MP_UI_RenderGreyPreview(2, 2, 2, 2, 2, 0, 0, 2, 2, plane.data(), detail.data(), nullptr);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned int v) { return v == 0x5A5A5A5Au; }));
}

}  // namespace
