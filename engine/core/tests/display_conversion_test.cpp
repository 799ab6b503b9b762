/*
 * Tests the display conversions from 16-bit samples to 8-bit words. These cover RGB48 to ARGB8888
 * and RGB24, and the exposure preview with its show-limits colouring, view-gamma table and
 * fixed-point sampling walk. They also cover the grey-mask-to-tinted-ARGB conversion with its
 * clipping and banding, and the RGB48 accumulator. The fixture saves the show-limits flag, the
 * gamma and the log flag, turns limits and logging off for each test, and restores all three
 * afterwards. Targets are prefilled with sentinel words, so each test can tell written words from
 * untouched ones.
 */
#include "display_conversion.h"

#include "engine_test_support.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<unsigned short>;
using Words = std::vector<unsigned int>;

// The same seed gives the same samples on every run, so a failing pixel can be reproduced.
Samples randomSamples(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    // Inclusive bounds: every 16-bit value, 0 and 65535 included, can occur.
    std::uniform_int_distribution<int> sample(0, 65535);
    Samples s(count);
    for (auto& v : s) v = static_cast<unsigned short>(sample(random));
    return s;
}

// Restores the display settings a test changes.
class DisplayConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_showLimits = MP_UI_GetShowLimits();
        m_gamma = MP_UI_GetGamma();
        m_log = MP_UI_GetLogOutput();
        // Limits are off by default, so tests that don't turn them on see plain sampled colours.
        MP_UI_SetShowLimits(0);
        MP_UI_SetLogOutput(0);   // keep the timing lines of the mask conversion out of the test output
    }
    void TearDown() override
    {
        MP_UI_SetShowLimits(m_showLimits);
        MP_UI_SetGamma(m_gamma);
        MP_UI_SetLogOutput(m_log);
    }

    // A one-row 1:1 preview of the given pixels.
    Words previewRow(const Samples& rgb, int useGamma)
    {
        const int n = static_cast<int>(rgb.size() / 3);
        // Sentinel fill, so any word the preview fails to write shows up as a mismatch.
        Words out(n, 0x12345678);
        // Target n × 1 with stride n, source n × 1 and source rectangle 0,0 to n,1, so each output
        // word shows its own source pixel.
        MP_UI_RenderExposurePreview(n, 1, n, n, 1, 0, 0, n, 1, rgb.data(), out.data(), useGamma);
        return out;
    }

    int m_showLimits = 0;
    // Only a starting value; SetUp overwrites it with the current gamma before any test changes
    // it.
    float m_gamma = 2.2f;
    int m_log = 0;
};

TEST_F(DisplayConversion, RgbToArgbAndRgb24TakeTheHighBytes)
{
    const int w = 13, h = 9;
    Samples src = randomSamples(std::size_t(w) * h * 3, 11);
    // Pixel (7, 4) of a 13-wide image starts at sample (4 × 13 + 7) × 3 = 177.
    const std::size_t pinned = (std::size_t(4) * w + 7) * 3;   // pixel (7, 4)
    src[pinned] = 0x12FF;
    src[pinned + 1] = 0x3400;
    src[pinned + 2] = 0xFFFF;

    Words argb(std::size_t(w) * h, 0);
    MP_MT_ConvertRGB48toARGB8888(w, h, src.data(), argb.data());
    std::vector<unsigned char> rgb24(std::size_t(w) * h * 3, 0);
    MP_MT_ConvertRGB48toRGB24(w, h, src.data(), rgb24.data());

    // The high bytes 0x12, 0x34 and 0xFF; the low byte 0xFF of red is dropped, not rounded up.
    EXPECT_EQ(argb[4 * w + 7], 0xFF1234FFu);
    EXPECT_EQ(rgb24[pinned], 0x12);
    EXPECT_EQ(rgb24[pinned + 1], 0x34);
    EXPECT_EQ(rgb24[pinned + 2], 0xFF);
    for (std::size_t k = 0; k < argb.size(); ++k) {
        // Dividing by 256 takes the high byte, and alpha is always 0xFF.
        const unsigned int expected = 0xFF000000u | unsigned(src[3 * k] / 256) << 16 |
                                      unsigned(src[3 * k + 1] / 256) << 8 | unsigned(src[3 * k + 2] / 256);
        ASSERT_EQ(argb[k], expected) << "pixel " << k;
        for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(rgb24[3 * k + ch], src[3 * k + ch] / 256) << "pixel " << k;
    }
}

TEST_F(DisplayConversion, ShowLimitsColoursClippedLuminance)
{
    // With limits on, each pixel is coloured by its luminance band instead of its own colour.
    MP_UI_SetShowLimits(1);
    struct Case { const char* what; unsigned short r, g, b; unsigned int word; };
    // The cases pin the band edges: 57343 stays grey while 57344 turns yellow, 8191 is magenta
    // while 8192 is grey, and green is weighted twice in (r + 2g + b) / 4.
    const Case cases[] = {
        {"57343: grey 223", 57343, 57343, 57343, 0xFFDFDFDF},
        {"57344: yellow", 57344, 57344, 57344, 0xFFFFFF00},
        {"65535: red", 65535, 65535, 65535, 0xFFFF0000},
        {"8191: magenta", 8191, 8191, 8191, 0xFFFF00FF},
        {"8192: grey 32", 8192, 8192, 8192, 0xFF202020},
        {"0: blue", 0, 0, 0, 0xFF0000FF},
        {"61440 (half way up the ramp)", 61440, 61440, 61440, 0xFFFF7F00},
        {"green counts twice: (0 + 2 * 65535 + 65535) / 4 = 49151, grey 191", 0, 65535, 65535, 0xFFBFBFBF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The gamma flag does not matter while the limits are shown.
        for (int useGamma : {0, 1}) EXPECT_EQ(previewRow({c.r, c.g, c.b}, useGamma)[0], c.word);
    }
}

TEST_F(DisplayConversion, GammaOneIsOneStepDarkerAtMultiplesOf256)
{
    // Gamma 1.0 isolates the table's rounding from any curve.
    MP_UI_SetGamma(1.0f);
    Samples all(65536 * 3);
    // Every 16-bit value appears once as a grey pixel, so the whole table is checked.
    for (int v = 0; v < 65536; ++v) all[3 * v] = all[3 * v + 1] = all[3 * v + 2] = static_cast<unsigned short>(v);
    // 256 rows of 256 values.
    Words plain(65536), gamma(65536);
    // Target and source are both 256 × 256 with stride 256 over the full rectangle, so output word
    // v shows source pixel v.
    MP_UI_RenderExposurePreview(256, 256, 256, 256, 256, 0, 0, 256, 256, all.data(), plain.data(), 0);
    MP_UI_RenderExposurePreview(256, 256, 256, 256, 256, 0, 0, 256, 256, all.data(), gamma.data(), 1);
    for (int v = 0; v < 65536; ++v) {
        const unsigned int high = v >> 8;
        ASSERT_EQ(plain[v], 0xFF000000u | high << 16 | high << 8 | high) << v;
        // With the gamma table, positive multiples of 256 show one below their high byte: 512
        // shows 1, not 2, while 0 stays 0.
        const unsigned int shown = (v % 256 == 0 && v > 0) ? high - 1 : high;
        ASSERT_EQ(gamma[v], 0xFF000000u | shown << 16 | shown << 8 | shown) << v;
    }
}

TEST_F(DisplayConversion, ViewGammaCurveIsApplied)
{
    MP_UI_SetGamma(2.2f);
    // Red: (32768 / 65535)^2.2 * 65535 = 14263.4, high byte 55; green 65535 stays 255; blue 0 stays 0.
    const Words out = previewRow({32768, 65535, 0}, 1);
    EXPECT_EQ(out[0], 0xFF37FF00u);
    const Words ends = previewRow({65535, 65535, 65535, 0, 0, 0}, 1);
    EXPECT_EQ(ends[0], 0xFFFFFFFFu);
    EXPECT_EQ(ends[1], 0xFF000000u);
}

TEST_F(DisplayConversion, GammaCurveFollowsSettingAndSurvivesTheMaskConversion)
{
    // All three samples are multiples of 256 (128, 64 and 192 × 256), so under gamma 1.0 each
    // shows one step down.
    const Samples px = {32768, 16384, 49152};
    MP_UI_SetGamma(2.2f);
    const Words first = previewRow(px, 1);
    // A gamma change between previews shows at once: with 1.0 these samples, all multiples of 256, show
    // one step below their high byte.
    MP_UI_SetGamma(1.0f);
    // 0x7F, 0x3F and 0xBF are 128 − 1, 64 − 1 and 192 − 1.
    EXPECT_EQ(previewRow(px, 1)[0], 0xFF7F3FBFu);
    // The mask conversion reuses the table's first entries; the next gamma preview still shows the curve.
    MP_UI_SetGamma(2.2f);
    const Samples mask(4, 0x8000);
    Words out(4, 0);
    // A 2 × 2 mask, rectangle 0,0 to 2,2 and a 2 × 2 destination, with grey alpha on, power 1 and
    // the neutral tint 256.
    MP_MT_ConvertGrey16toARGB8888(2, 2, 0, 0, 2, 2, 2, 2, mask.data(), out.data(), 1, 1.0f, 256, 256, 256);
    // The same words as before the mask call, so the curve's entries for these samples were kept.
    EXPECT_EQ(previewRow(px, 1), first);
    const Samples dark = {0x00FF, 0x0080, 0x0001};   // entries below 256: the ones the mask conversion wrote
    // All three samples have high byte 0 and still show black under the curve after the mask call.
    EXPECT_EQ(previewRow(dark, 1)[0], 0xFF000000u);
}

TEST_F(DisplayConversion, PreviewSamplesWithTheFixedPointWalk)
{
    const int sw = 13, sh = 9;
    const Samples src = randomSamples(std::size_t(sw) * sh * 3, 12);
    struct Case { const char* what; float tw, th, x0, y0, x1, y1; };
    const Case cases[] = {
        {"2:1 downscale", 6, 4, 0, 0, 12, 8},
        {"offset, step 2.4 x 2.5", 5, 3, 0.75f, 0.5f, 12.75f, 8.0f},
        {"enlarging", 20, 14, 1.3f, 0.2f, 12, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ts = W + 2 leaves two padding words per row, which must keep the sentinel.
        const int W = int(c.tw), H = int(c.th), ts = W + 2;
        Words out(std::size_t(ts) * H, 0x0BADF00D);
        MP_UI_RenderExposurePreview(c.tw, c.th, ts, sw, sh, c.x0, c.y0, c.x1, c.y1, src.data(), out.data(), 0);
        const float xs = (c.x1 - c.x0) / c.tw, ys = (c.y1 - c.y0) / c.th;
        // Fixed point with 14 fraction bits (16384 = 1 << 14). In the offset case x0 = 0.75 gives
        // X = 12288 and xs = 2.4 gives D = 39321, both truncated.
        const long X = static_cast<long>(c.x0 * 16384.0f), D = static_cast<long>(xs * 16384.0f);
        for (int i = 0; i < H; ++i) {
            // Rows are found with float arithmetic and truncation, not with the fixed-point walk
            // used for columns.
            const int row = static_cast<int>(c.y0 + static_cast<float>(i) * ys);
            for (int j = 0; j < W; ++j) {
                // Offset case, j = 1: (12288 + 39321) >> 14 = 51609 >> 14 = 3.
                const long col = (X + j * D) >> 14;
                const unsigned short* px = &src[(std::size_t(row) * sw + col) * 3];
                const unsigned int expected = 0xFF000000u | unsigned(px[0] >> 8) << 16 | unsigned(px[1] >> 8) << 8 |
                                              unsigned(px[2] >> 8);
                ASSERT_EQ(out[std::size_t(i) * ts + j], expected) << "row " << i << " column " << j;
            }
            // The two padding words past W in each row stay unwritten.
            for (int j = W; j < ts; ++j) EXPECT_EQ(out[std::size_t(i) * ts + j], 0x0BADF00Du);
        }
    }
}

TEST_F(DisplayConversion, PreviewRowsAndColumnsStayInsideTheSource)
{
    // 4 x 3 source shown as 6 x 6 of the rectangle 2..8 x 0..6: columns 4..7 and rows 3..5 lie outside
    // and show the last column / row.
    const int sw = 4, sh = 3;
    const Samples src = randomSamples(std::size_t(sw) * sh * 3, 13);
    Words out(36, 0);
    // Target 6 × 6 with stride 6, source 4 × 3, rectangle 2,0 to 8,6: one source step per output
    // word.
    MP_UI_RenderExposurePreview(6, 6, 6, sw, sh, 2, 0, 8, 6, src.data(), out.data(), 0);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            // Column 2 + j and row i are limited to the last source column 3 and the last row 2.
            const int row = std::min(i, sh - 1), col = std::min(2 + j, sw - 1);
            const unsigned short* px = &src[(std::size_t(row) * sw + col) * 3];
            EXPECT_EQ(out[i * 6 + j], 0xFF000000u | unsigned(px[0] >> 8) << 16 | unsigned(px[1] >> 8) << 8 |
                                          unsigned(px[2] >> 8))
                << "row " << i << " column " << j;
        }
}

TEST_F(DisplayConversion, MaskToArgbLevelsAlphaAndTint)
{
    struct Case { const char* what; unsigned short mask; int greyAlpha; float power; int r, g, b; unsigned int word; };
    // A tint of 256 keeps the level; 255 and 128 on a full level give 254 and 127. With grey alpha
    // the level also becomes alpha, so high byte 0 is fully transparent.
    const Case cases[] = {
        {"white, opaque", 0xFFFF, 0, 1.0f, 256, 256, 256, 0xFFFFFFFF},
        {"high byte 0, opaque black", 0x00FF, 0, 1.0f, 256, 256, 256, 0xFF000000},
        {"high byte 0 with grey alpha: transparent", 0x00FF, 1, 1.0f, 256, 256, 256, 0x00000000},
        {"white with grey alpha", 0xFFFF, 1, 1.0f, 256, 256, 256, 0xFFFFFFFF},
        {"tint (255, 128, 0)", 0xFFFF, 0, 1.0f, 255, 128, 0, 0xFFFE7F00},
        {"power 2 of 128: grey 64", 0x8000, 0, 2.0f, 256, 256, 256, 0xFF404040},
        {"power 2 of 128 with grey alpha and tint", 0x80AA, 1, 2.0f, 0, 128, 256, 0x40002040},
        {"power 0 is limited to 0.001: level 1 gives 253", 0x0100, 0, 0.0f, 256, 256, 256, 0xFFFDFDFD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A 3 × 2 mask of one value, so every output word must equal the case's word.
        const Samples mask(3 * 2, c.mask);
        Words out(6, 0x12345678);
        // Rectangle 0,0 to 3,2 into a 3 × 2 destination.
        MP_MT_ConvertGrey16toARGB8888(3, 2, 0, 0, 3, 2, 3, 2, mask.data(), out.data(), c.greyAlpha, c.power, c.r,
                                      c.g, c.b);
        for (unsigned int w : out) EXPECT_EQ(w, c.word);
    }
}

TEST_F(DisplayConversion, MaskRectangleIsClippedToMaskAndDestination)
{
    const int w = 13, h = 9;
    const Samples mask = randomSamples(std::size_t(w) * h, 14);
    auto level = [&](int x, int y) {   // power 1, tint 256: opaque grey of the high byte, exact except rounding
        const unsigned int v = mask[std::size_t(y) * w + x] >> 8;
        const auto f = static_cast<float>(v) / 255.0f;
        const auto g = static_cast<unsigned int>(static_cast<double>(f) * 255.0);
        return 0xFF000000u | g << 16 | g << 8 | g;
    };
    {
        SCOPED_TRACE("rectangle partly outside the mask: columns 0..12, rows 5..8");
        const int dw = 15, dh = 6;
        Words out(std::size_t(dw) * dh, 0x0BADF00D);
        // Clipped to the 13 × 9 mask, the rectangle covers columns 0..12 and rows 5..8 and is
        // written from the destination's corner, so output (x, y) shows mask (x, y + 5).
        MP_MT_ConvertGrey16toARGB8888(w, h, -3, 5, 20, 12, dw, dh, mask.data(), out.data(), 0, 1.0f, 256, 256, 256);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                // Words right of column 12 or below destination row 3 keep the sentinel.
                const bool inside = x < w && y < h - 5;
                EXPECT_EQ(out[std::size_t(y) * dw + x], inside ? level(x, y + 5) : 0x0BADF00Du) << x << "," << y;
            }
    }
    {
        SCOPED_TRACE("destination smaller than the rectangle: only 4 x 3 words written");
        Words out(4 * 3 + 8, 0x0BADF00D);
        // The rectangle 2,1 to 13,9 is 11 × 8, but the 4 × 3 destination limits the output to 4 ×
        // 3 words, packed with stride 4.
        MP_MT_ConvertGrey16toARGB8888(w, h, 2, 1, 13, 9, 4, 3, mask.data(), out.data(), 0, 1.0f, 256, 256, 256);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(out[std::size_t(y) * 4 + x], level(x + 2, y + 1)) << x << "," << y;
        // The 8 spare words past the 12 written show that nothing spilled beyond the destination.
        for (std::size_t k = 12; k < out.size(); ++k) EXPECT_EQ(out[k], 0x0BADF00Du);
    }
    {
        SCOPED_TRACE("empty rectangles write nothing");
        Words out(std::size_t(w) * h, 0x0BADF00D);
        // x1 equals x0: zero width.
        MP_MT_ConvertGrey16toARGB8888(w, h, 4, 2, 4, 8, w, h, mask.data(), out.data(), 0, 1.0f, 256, 256, 256);
        // y1 = 3 lies above y0 = 6: negative height.
        MP_MT_ConvertGrey16toARGB8888(w, h, 4, 6, 9, 3, w, h, mask.data(), out.data(), 0, 1.0f, 256, 256, 256);
        // The rectangle starts right of the mask's last column.
        MP_MT_ConvertGrey16toARGB8888(w, h, 20, 0, 30, 9, w, h, mask.data(), out.data(), 0, 1.0f, 256, 256, 256);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned int v) { return v == 0x0BADF00Du; }));
    }
}

// Large rectangles are split into bands for the workers, small ones (a brush square) run on the calling
// thread: both give the same words, and the bands cover every row exactly once.
TEST_F(DisplayConversion, BandedAndSmallMaskConversionsAgree)
{
    const int w = 700, h = 400;   // 280,000 pixels: several bands
    const Samples mask = randomSamples(std::size_t(w) * h, 21);
    Words whole(std::size_t(w) * h, 0x0BADF00D);
    // Grey alpha on and tint 200, 90, 30, so alpha and each tinted channel take part in the
    // comparison.
    MP_MT_ConvertGrey16toARGB8888(w, h, 0, 0, w, h, w, h, mask.data(), whole.data(), 1, 1.0f, 200, 90, 30);
    Words rows(whole.size(), 0x0BADF00D);
    // One row per call is a small rectangle, and each call writes into its own row of rows with
    // destination height 1.
    for (int y = 0; y < h; ++y)
        MP_MT_ConvertGrey16toARGB8888(w, h, 0, y, w, y + 1, w, 1, mask.data(), rows.data() + std::size_t(y) * w, 1,
                                      1.0f, 200, 90, 30);
    EXPECT_EQ(whole, rows);
    // No sentinel is left, so the banded call wrote every word.
    EXPECT_EQ(std::count(whole.begin(), whole.end(), 0x0BADF00Du), 0);
}

TEST_F(DisplayConversion, MaskConversionTimingLineFollowsTheLogFlag)
{
    const Samples mask(4, 0xFFFF);
    Words out(4, 0);
    MP_UI_SetLogOutput(1);
    ::testing::internal::CaptureStdout();
    MP_MT_ConvertGrey16toARGB8888(2, 2, 0, 0, 2, 2, 2, 2, mask.data(), out.data(), 0, 1.0f, 256, 256, 256);
    const std::string logged = ::testing::internal::GetCapturedStdout();
    // Right-aligned milliseconds with two decimals, " ms - ", the function name, then CR LF.
    EXPECT_TRUE(std::regex_match(logged, std::regex(R"( *\d+\.\d\d ms - MP_MT_ConvertGrey16toARGB8888 \r\n)")))
        << logged;
    // A call that writes nothing still reports its time.
    ::testing::internal::CaptureStdout();
    // A null mask writes nothing, yet the timing line is still printed.
    MP_MT_ConvertGrey16toARGB8888(2, 2, 0, 0, 2, 2, 2, 2, nullptr, out.data(), 0, 1.0f, 256, 256, 256);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("MP_MT_ConvertGrey16toARGB8888"), std::string::npos);

    MP_UI_SetLogOutput(0);
    ::testing::internal::CaptureStdout();
    MP_MT_ConvertGrey16toARGB8888(2, 2, 0, 0, 2, 2, 2, 2, mask.data(), out.data(), 0, 1.0f, 256, 256, 256);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(DisplayConversion, AccumulatingTwiceDoublesEveryEntry)
{
    const int w = 13, h = 9;
    const Samples img = randomSamples(std::size_t(w) * h * 3, 15);
    std::vector<int> acc(img.size(), 0);
    // Returns 0 and adds the samples to the int array instead of overwriting it, so two calls
    // leave twice each sample.
    EXPECT_EQ(MP_MT_AccumulateRGB48(w, h, acc.data(), img.data()), 0);
    EXPECT_EQ(MP_MT_AccumulateRGB48(w, h, acc.data(), img.data()), 0);
    // An int holds 2 × 65535 without overflow.
    for (std::size_t k = 0; k < img.size(); ++k) ASSERT_EQ(acc[k], 2 * int(img[k])) << k;
}

TEST_F(DisplayConversion, BadArgumentsWriteNothing)
{
    const Samples src = randomSamples(13 * 9 * 3, 16);
    // Generic over element type, so one check serves both the ARGB words and the RGB24 bytes.
    auto untouched = [](const auto& v, auto fill) {
        return std::all_of(v.begin(), v.end(), [&](auto x) { return x == fill; });
    };
    struct Size { const char* what; int w, h; bool nullSource, nullTarget; };
    const Size cases[] = {{"null source", 13, 9, true, false}, {"null target", 13, 9, false, true},
                          {"zero width", 0, 9, false, false},  {"negative height", 13, -2, false, false}};
    for (const Size& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned short* s = c.nullSource ? nullptr : src.data();
        Words argb(13 * 9, 7u);
        std::vector<unsigned char> rgb24(13 * 9 * 3, 7);
        MP_MT_ConvertRGB48toARGB8888(c.w, c.h, s, c.nullTarget ? nullptr : argb.data());
        MP_MT_ConvertRGB48toRGB24(c.w, c.h, s, c.nullTarget ? nullptr : rgb24.data());
        // The target size comes from the case's width and height as floats; the source size stays
        // 13 × 9.
        MP_UI_RenderExposurePreview(float(c.w), float(c.h), 13, 13, 9, 0, 0, 13, 9, s,
                                    c.nullTarget ? nullptr : argb.data(), 0);
        // Here the mask dimensions are the bad ones.
        MP_MT_ConvertGrey16toARGB8888(c.w, c.h, 0, 0, 13, 9, 13, 9, s, c.nullTarget ? nullptr : argb.data(), 0,
                                      1.0f, 256, 256, 256);
        // Here the destination dimensions are the bad ones.
        MP_MT_ConvertGrey16toARGB8888(13, 9, 0, 0, 13, 9, c.w, c.h, s, c.nullTarget ? nullptr : argb.data(), 0,
                                      1.0f, 256, 256, 256);
        // None of the five calls wrote a word or byte in any case.
        EXPECT_TRUE(untouched(argb, 7u));
        EXPECT_TRUE(untouched(rgb24, static_cast<unsigned char>(7)));
    }
}

}  // namespace
