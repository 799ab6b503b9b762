/*
 * Checks MP_UI_RenderSuperResolutionView, which fills an ARGB output view by sampling either the
 * processed or the original 16-bit RGB image for each column. Each test builds an SSRCompareData
 * record over buffers the fixture owns, renders, and reads output pixels back. Every source pixel
 * encodes its own coordinates and image tag, so one output value shows which image and which pixel
 * was sampled. The cases cover the four display modes around the divider column, clamping of view
 * coordinates outside 0..1, rejection with -2 of missing buffers or non-positive sizes without
 * touching the output, and identical output at one and three engine threads.
 */
#include "sr_compare_render.h"

#include "argb_canvas.h"
#include "compare_data.h"
#include "engine_test_support.h"
#include "render_threads.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every pixel tells where it came from: low column and row bytes in channels 0 and 1, the high bits and
// the image's tag in channel 2.
std::vector<unsigned short> Coded(int w, int h, int tag)
{
    // Three channels per pixel, row-major; the size_t casts keep w * h * 3 from being computed in
    // int.
    std::vector<unsigned short> v(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned short* p = &v[(size_t(y) * size_t(w) + size_t(x)) * 3];
            // Each value goes into the high byte; Expected assumes the renderer keeps that byte,
            // so an output pixel reads back as x & 0xFF, y & 0xFF and the packed byte.
            p[0] = static_cast<unsigned short>((x & 0xFF) << 8);
            p[1] = static_cast<unsigned short>((y & 0xFF) << 8);
            // Packs the coordinate high bits and the tag into one byte, e.g. processed pixel
            // (1023, 511) gives 3 + 4 + 16 = 23; widths up to 1024 and heights up to 512 keep the
            // coordinate part below 16, so the tag stays readable.
            p[2] = static_cast<unsigned short>(((x >> 8) + 4 * (y >> 8) + 16 * tag) << 8);
        }
    return v;
}

// The pixel the renderer should write for source pixel (x, y) of the tagged image: opaque alpha,
// then the three bytes Coded stored, as red, green and blue.
unsigned Expected(int x, int y, int tag)
{
    return 0xFF000000u | unsigned(x & 0xFF) << 16 | unsigned(y & 0xFF) << 8 | unsigned((x >> 8) + 4 * (y >> 8) + 16 * tag);
}

// Tags written into channel 2 so an output pixel shows which image it came from.
constexpr int kProcessed = 1, kOriginal = 2;

class SuperResolutionViewTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }

    // The record of the worked example: a 512 x 256 view of the middle half of both images.
    SSRCompareData Record(int mode)
    {
        SSRCompareData d;
        d.pOriginal = original.data();
        d.iOriginalWidth = 512;
        d.iOriginalHeight = 256;
        d.pProcessed = processed.data();
        d.iProcessedWidth = 1024;
        d.iProcessedHeight = 512;
        d.pOutput = output.data();
        d.iOutputWidth = 512;
        d.iOutputHeight = 256;
        // Columns 0..254 form the left part and 255 onward the right; side by side, the right half
        // starts sampling again at column 255.
        d.iDividerColumn = 255;
        // The view spans the middle half in both directions, so output column c samples x = 0.25 +
        // c * 0.5 / 512 of the image width.
        d.fViewLeft = 0.25f;
        d.fViewRight = 0.75f;
        d.fViewTop = 0.25f;
        d.fViewBottom = 0.75f;
        d.iDisplayMode = mode;
        return d;
    }
    // Row stride 512 matches the output width Record sets.
    unsigned At(int x, int y) const { return output[size_t(y) * 512 + size_t(x)]; }

    std::vector<unsigned short> processed = Coded(1024, 512, kProcessed);
    std::vector<unsigned short> original = Coded(512, 256, kOriginal);
    std::vector<unsigned> output = std::vector<unsigned>(512 * 256, 0u);
};

TEST_F(SuperResolutionViewTest, WorkedExampleOfTheOverlayModes)
{
    struct Case { int mode; unsigned at100, at300; };
    // Column 300 gives x = 0.54296875, which is 278 in the 512-wide original and 556 in the
    // 1024-wide processed image; column 100 gives 178 and 356, and row 10 gives 69 and 138. Mode 0
    // shows processed left of the divider, mode 1 original.
    const Case cases[] = {
        {0, Expected(356, 138, kProcessed), Expected(278, 69, kOriginal)},
        {1, Expected(178, 69, kOriginal), Expected(556, 138, kProcessed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const SSRCompareData d = Record(c.mode);
        ASSERT_EQ(MP_UI_RenderSuperResolutionView(&d), 0);
        EXPECT_EQ(At(100, 10), c.at100);
        EXPECT_EQ(At(300, 10), c.at300);
    }
}

TEST_F(SuperResolutionViewTest, SideBySideHalvesRestartAtTheViewsLeftEdge)
{
    // Column i - divider of the right half samples where column i - divider of the left half does.
    struct Case { int mode, leftTag, rightTag; };
    // Mode 2 shows processed on the left half, mode 3 original.
    for (const Case c : {Case{2, kProcessed, kOriginal}, Case{3, kOriginal, kProcessed}}) {
        SCOPED_TRACE(c.mode);
        const SSRCompareData d = Record(c.mode);
        ASSERT_EQ(MP_UI_RenderSuperResolutionView(&d), 0);
        // Column 100: x = 0.25 + 100 * 0.5 / 512 = 0.34765625, row 10: y = 0.26953125.
        const auto expect = [](int tag) {
            return tag == kProcessed ? Expected(356, 138, kProcessed) : Expected(178, 69, kOriginal);
        };
        EXPECT_EQ(At(100, 10), expect(c.leftTag));
        // Column 355 is 100 past the divider, so it samples the same point as column 100.
        EXPECT_EQ(At(255 + 100, 10), expect(c.rightTag));
        // Column 255 is the right half's first column and samples the view's left edge x = 0.25:
        // column 256 in processed, 128 in original.
        EXPECT_EQ(At(255, 10), c.rightTag == kProcessed ? Expected(256, 138, kProcessed) : Expected(128, 69, kOriginal));
    }
}

TEST_F(SuperResolutionViewTest, IndicesStayInsideTheImages)
{
    SSRCompareData d = Record(0);
    // A divider equal to the output width puts every column in the processed part.
    d.iDividerColumn = 512;   // processed everywhere
    d.fViewLeft = 0.9f;
    d.fViewRight = 1.5f;      // beyond the right edge
    d.fViewTop = -0.5f;       // above the top
    d.fViewBottom = 0.1f;
    ASSERT_EQ(MP_UI_RenderSuperResolutionView(&d), 0);
    // Column 511 reaches x of about 1.4988 and row 0 has y = -0.5; both are clamped into the
    // image, to column 1023 and row 0.
    EXPECT_EQ(At(511, 0), Expected(1023, 0, kProcessed));
    EXPECT_EQ(At(0, 0), Expected(921, 0, kProcessed));   // trunc(0.9 * 1024)
}

TEST_F(SuperResolutionViewTest, MissingBuffersAndEmptySizesDrawNothing)
{
    struct Case { const char* what; void (*spoil)(SSRCompareData&); };
    const Case cases[] = {
        {"no output", [](SSRCompareData& d) { d.pOutput = nullptr; }},
        {"no original", [](SSRCompareData& d) { d.pOriginal = nullptr; }},
        {"no processed", [](SSRCompareData& d) { d.pProcessed = nullptr; }},
        {"output width 0", [](SSRCompareData& d) { d.iOutputWidth = 0; }},
        {"output height -1", [](SSRCompareData& d) { d.iOutputHeight = -1; }},
        {"original width 0", [](SSRCompareData& d) { d.iOriginalWidth = 0; }},
        {"processed height 0", [](SSRCompareData& d) { d.iProcessedHeight = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fill pattern shows that a rejected call leaves the output untouched at both corners.
        std::fill(output.begin(), output.end(), 0x12345678u);
        SSRCompareData d = Record(1);
        c.spoil(d);
        EXPECT_EQ(MP_UI_RenderSuperResolutionView(&d), -2);
        EXPECT_EQ(At(0, 0), 0x12345678u);
        EXPECT_EQ(At(511, 255), 0x12345678u);
    }
    // A null record is rejected with the same code.
    EXPECT_EQ(MP_UI_RenderSuperResolutionView(nullptr), -2);
}

TEST_F(SuperResolutionViewTest, SameBytesAtOneAndThreeThreads)
{
    std::vector<std::vector<unsigned>> results;
    for (int threads : {1, 3}) {
        // The thread count holds only for this scope.
        ScopedEngineThreads scope(threads);
        SSRCompareData d = Record(2);
        d.iOutputWidth = 301;   // odd sizes: bands and halves do not divide evenly
        d.iOutputHeight = 157;
        d.iDividerColumn = 150;
        // Clearing before each run makes unwritten pixels equal in both results, so only written
        // pixels can differ.
        std::fill(output.begin(), output.end(), 0u);
        ASSERT_EQ(MP_UI_RenderSuperResolutionView(&d), 0);
        results.push_back(output);
    }
    EXPECT_EQ(results[0], results[1]);
}

}  // namespace
