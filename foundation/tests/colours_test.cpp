/*
 * Unit tests for the Helper colour functions: interpolation, brightness normalisation, greyscale
 * conversion and RGB32-to-RGB48 widening. Table rows run under SCOPED_TRACE, so a failure names
 * its case. The greyscale expectations follow the weights (11R + 16G + 5B) / 32, with integer
 * truncation. The copy expectations multiply each byte by 257. Invalid arguments must leave the
 * destination untouched. The odd-sized test compares every pixel so that leftover pixels after
 * blocks of four are covered.
 */
#include "helper/colours.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Helper;

TEST(HelperColours, Interpolation)
{
    struct Row
    {
        const char* what;
        int got, want;
    };
    // The expectations show halves rounding up: 12.5 gives 13 and 127.5 gives 128. PingPong rises
    // to the far end at 0.5 and comes back by 1, and the inputs 1.2 and -3 both give the start.
    // ColorDistance sums absolute channel differences: 30 + 10 + 0 = 40.
    const Row rows[] = {
        {"Interpolate(10, 20, 0.25)", Interpolate(10, 20, 0.25f), 13},
        {"Interpolate(20, 10, 1.5): clamped between the ends", Interpolate(20, 10, 1.5f), 10},
        {"Interpolate(20, 10, -1)", Interpolate(20, 10, -1.0f), 20},
        {"Interpolate(0, 255, 0.5)", Interpolate(0, 255, 0.5f), 128},
        {"InterpolateWord(0, 65535, 0.5)", InterpolateWord(0, 65535, 0.5f), 32768},
        {"InterpolatePingPong(0, 100, 0.25)", InterpolatePingPong(0, 100, 0.25f), 50},
        {"InterpolatePingPong(0, 100, 0.5)", InterpolatePingPong(0, 100, 0.5f), 100},
        {"InterpolatePingPong(0, 100, 0.75)", InterpolatePingPong(0, 100, 0.75f), 50},
        {"InterpolatePingPong(0, 100, 1.2)", InterpolatePingPong(0, 100, 1.2f), 0},
        {"InterpolatePingPong(0, 100, -3)", InterpolatePingPong(0, 100, -3.0f), 0},
        {"ColorDistance((10,20,30), (40,10,30))", ColorDistance(QColor(10, 20, 30), QColor(40, 10, 30)), 40},
        {"ColorDistance(black, white)", ColorDistance(QColor(0, 0, 0), QColor(255, 255, 255)), 765},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.want);
    }
    EXPECT_EQ(InterpolateColor(QColor(0, 0, 0, 0), QColor(255, 255, 255, 255), 0.5f), QColor(128, 128, 128, 128));
    // Each channel, alpha included, moves a quarter of the way: 12.5 to 13, 25, 37.5 to 38, and
    // 50.
    EXPECT_EQ(InterpolateColor(QColor(10, 20, 30, 40), QColor(20, 40, 60, 80), 0.25f), QColor(13, 25, 38, 50));
    // At 0.75 the ping-pong is halfway back, so every channel, alpha included, is half of the far
    // colour.
    EXPECT_EQ(InterpolateColorPingPong(QColor(0, 0, 0, 0), QColor(200, 100, 40, 20), 0.75f), QColor(100, 50, 20, 10));
}

TEST(HelperColours, NormalizeColorBrightness)
{
    // The largest channel is scaled to full intensity, so 128 and 64 become 1.0 and 0.5, while
    // blue stays 0 and alpha is kept.
    const QColor n = NormalizeColorBrightness(QColor(128, 64, 0, 77));
    // QColor keeps 16 bits per channel: the reals come back within one 16-bit step.
    EXPECT_NEAR(n.redF(), 1.0, 1.0 / 65535);
    EXPECT_NEAR(n.greenF(), 0.5, 1.0 / 65535);
    EXPECT_EQ(n.blueF(), 0.0f);
    EXPECT_EQ(n.alpha(), 77);

    const QColor black(0, 0, 0, 200);
    // An all-zero colour has nothing to scale, so it comes back unchanged.
    EXPECT_EQ(NormalizeColorBrightness(black), black);
    const QColor hsv = QColor::fromHsv(120, 100, 100);
    const QColor sameHsv = NormalizeColorBrightness(hsv);
    EXPECT_EQ(sameHsv, hsv);   // QColor equality includes the colour model: still HSV
}

TEST(HelperColours, ConvertToGreyscale)
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 128));
    image.setPixel(1, 0, qRgba(0, 255, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 255, 255));
    image.setPixel(3, 0, qRgba(255, 255, 255, 255));
    ASSERT_TRUE(ConvertToGreyscale(&image));
    // The grey values come from the weights: red 255 * 11 / 32 gives 87, green gives 127, blue 255
    // * 5 / 32 gives 39, and white stays 255; alpha is kept.
    const std::array<std::array<int, 2>, 4> want = {{{87, 128}, {127, 255}, {39, 255}, {255, 255}}};
    for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        const QRgb p = image.pixel(x, 0);
        EXPECT_EQ(qRed(p), want[x][0]);
        EXPECT_EQ(qGreen(p), want[x][0]);
        EXPECT_EQ(qBlue(p), want[x][0]);
        EXPECT_EQ(qAlpha(p), want[x][1]);
    }
    // A null pointer, a null image and an indexed format are all refused.
    EXPECT_FALSE(ConvertToGreyscale(nullptr));
    QImage null;
    EXPECT_FALSE(ConvertToGreyscale(&null));
    QImage indexed(4, 4, QImage::Format_Indexed8);
    EXPECT_FALSE(ConvertToGreyscale(&indexed));
}

TEST(HelperColours, CopyRGB32ToRGB48)
{
    const uchar source[8] = {0x10, 0x20, 0x30, 0xFF, 0x00, 0x01, 0xFF, 0x00};   // B, G, R, A per pixel
    std::array<quint16, 6> dest{};
    CopyRGB32ToRGB48(QSize(2, 1), dest.data(), source);
    // The two pixels become R, G, B samples times 257, with alpha dropped: 0x30 gives 12336, 0x20
    // gives 8224 and 0x10 gives 4112, and the second pixel gives 65535, 257 and 0.
    EXPECT_EQ(dest, (std::array<quint16, 6>{12336, 8224, 4112, 65535, 257, 0}));

    struct Bad
    {
        const char* what;
        QSize size;
        bool nullDest, nullSource;
    };
    // Each case must return without writing, which the 7s in the destination confirm.
    const Bad bad[] = {{"null destination", QSize(1, 1), true, false},
                       {"null source", QSize(1, 1), false, true},
                       {"height 0", QSize(1, 0), false, false},
                       {"height -1", QSize(1, -1), false, false},
                       {"width 0", QSize(0, 1), false, false},
                       {"width -4", QSize(-4, 1), false, false}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        std::array<quint16, 3> untouched = {7, 7, 7};
        CopyRGB32ToRGB48(b.size, b.nullDest ? nullptr : untouched.data(), b.nullSource ? nullptr : source);
        EXPECT_EQ(untouched, (std::array<quint16, 3>{7, 7, 7}));
    }

    // Source and destination overlapping in one block: nothing is written.
    std::vector<quint16> block(8, 0x1111);
    CopyRGB32ToRGB48(QSize(2, 1), block.data(), reinterpret_cast<const uchar*>(block.data() + 1));
    EXPECT_EQ(block, std::vector<quint16>(8, 0x1111));
}

// An odd-sized image with neighbouring pixels that all differ, checked pixel by pixel against plain
// arithmetic: blocks of four pixels and the leftover ones must agree.
TEST(HelperColours, WholeImageConversionsOnOddSizes)
{
    // Width 67 is not a multiple of four, so three pixels per row are left over after the blocks
    // of four.
    const int w = 67, h = 45;
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 37 + y) & 255, (y * 53 + x * 3) & 255, (x * y + 11) & 255, (x ^ y) & 255));

    // The extra sample catches any write past w * h * 3.
    std::vector<quint16> rgb48(size_t(w) * h * 3 + 1, 0xABCD);   // one sentinel sample after the end
    CopyRGB32ToRGB48(image.size(), rgb48.data(), image.constBits());
    int copyMismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uchar* b = image.constBits() + (size_t(y) * w + x) * 4;   // B, G, R, A in memory
            const quint16* s = rgb48.data() + (size_t(y) * w + x) * 3;
            // Multiplying by 257 copies the byte into both halves of the 16-bit sample, so 0xFF
            // becomes 0xFFFF.
            copyMismatches += s[0] != b[2] * 257 || s[1] != b[1] * 257 || s[2] != b[0] * 257;
        }
    EXPECT_EQ(copyMismatches, 0);
    EXPECT_EQ(rgb48.back(), 0xABCD);

    const QImage original = image.copy();
    ASSERT_TRUE(ConvertToGreyscale(&image));
    int greyMismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb in = original.pixel(x, y), out = image.pixel(x, y);
            // Integer division truncates, matching the expectations in the single-pixel greyscale
            // test.
            const int g = (11 * qRed(in) + 16 * qGreen(in) + 5 * qBlue(in)) / 32;
            greyMismatches += out != qRgba(g, g, g, qAlpha(in));
        }
    EXPECT_EQ(greyMismatches, 0);
}
