// Row transforms of the alignment: the edge-repeating shift, the copy in bands and in one block, and the
// rotation and zoom resamplers with their unwritten borders and their two sampler families.

#include "hdr.h"
#include "hdr_test_support.h"

#include "align_settings.h"
#include "mp_state.h"
#include "operator_test_kit.h"
#include "sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

using alignkit::Image;
using Px = std::array<unsigned short, 3>;

constexpr unsigned short kMarker = 0xBEEF;

class AlignTransforms : public ::testing::Test {
protected:
    alignkit::AlignSettings m_settings;
    opkit::SettingsGuard m_engine;
};

Px At(const Image& img, int width, int x, int y)
{
    const unsigned short* p = img.data() + (std::size_t(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
}

// Pixel (x, y) holds (x, y, 7): every pixel tells where it came from.
Image Coordinates(int width, int height)
{
    Image img(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned short* p = img.data() + (std::size_t(y) * width + x) * 3;
            p[0] = static_cast<unsigned short>(x);
            p[1] = static_cast<unsigned short>(y);
            p[2] = 7;
        }
    return img;
}

// Every pixel different: index i holds (i, i + 1, i + 2) modulo 2^16.
Image Distinct(int width, int height)
{
    Image img(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i)
        for (int c = 0; c < 3; ++c)
            img[i * 3 + c] = static_cast<unsigned short>(i * 3 + c);
    return img;
}

TEST_F(AlignTransforms, ShiftRepeatsTheEdges)
{
    struct Case {
        const char* what;
        int dx, dy;
    };
    const Case cases[] = {
        {"left by 3, down by 2 (rows 0..2 from row 0)", 3, -2},
        {"right by 2, up by 1 (row 9 from row 9)", -2, 1},
        {"vertical only", 0, 4},
        {"wider than the image: every pixel the last one", 12, 0},
        {"further left than the image: every pixel the first one", -15, 0},
    };
    constexpr int w = 10, h = 10;
    const Image src = Coordinates(w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image banded(src.size(), kMarker);
        // Two bands of rows, as a group's tasks would run them.
        MP_ShiftRGB48Rows(c.dx, c.dy, w, h, 0, 4, banded.data(), src.data());
        MP_ShiftRGB48Rows(c.dx, c.dy, w, h, 4, h, banded.data(), src.data());
        Image grouped(src.size(), kMarker);
        MP_MT_ShiftRGB48(3, c.dx, c.dy, w, h, grouped.data(), src.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px want{static_cast<unsigned short>(std::clamp(x + c.dx, 0, w - 1)),
                              static_cast<unsigned short>(std::clamp(y + c.dy, 0, h - 1)), 7};
                ASSERT_EQ(At(banded, w, x, y), want) << x << "," << y;
                ASSERT_EQ(At(grouped, w, x, y), want) << x << "," << y;
            }
    }
}

TEST_F(AlignTransforms, CopyInBandsEqualsTheBlockCopy)
{
    constexpr int w = 67, h = 45;   // bands do not divide the rows evenly
    const Image src = opkit::Noise(w, h, 11u);
    Image block(src.size(), kMarker), banded(src.size(), kMarker), oneBand(src.size(), kMarker);
    MP_MT_CopyImage(MP_UI_GetIdealThreadCount(), -1, w, h, src.data(), block.data());
    MP_MT_CopyImage(MP_UI_GetIdealThreadCount(), 4, w, h, src.data(), banded.data());
    MP_MT_CopyImage(0, 4, w, h, src.data(), oneBand.data());
    EXPECT_EQ(block, src);
    EXPECT_EQ(banded, src);
    EXPECT_EQ(oneBand, src);

    Image untouched(src.size(), kMarker);
    MP_MT_CopyImage(4, 4, 0, h, src.data(), untouched.data());
    MP_MT_CopyImage(4, -1, w, h, nullptr, untouched.data());
    EXPECT_EQ(untouched, Image(src.size(), kMarker));
}

// The corners of a turn by `degrees` about the middle, as the rotation search computes them.
std::array<float, 8> TurnedCorners(int w, int h, float degrees)
{
    const float a = degrees / 180.0f * 3.1415927f;
    const float cx = w * 0.5f, cy = h * 0.5f;
    std::array<float, 8> k{};
    const float corners[4][2] = {{0, 0}, {float(w), 0}, {0, float(h)}, {float(w), float(h)}};
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i][0] - cx, dy = corners[i][1] - cy;
        k[i * 2] = cx + std::cos(a) * dx - std::sin(a) * dy;
        k[i * 2 + 1] = cy + std::sin(a) * dx + std::cos(a) * dy;
    }
    return k;
}

TEST_F(AlignTransforms, RotationLeavesTheCornersAndTakesSourcePixels)
{
    constexpr int w = 40, h = 30;
    const Image src = Distinct(w, h);
    std::set<Px> sourcePixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sourcePixels.insert(At(src, w, x, y));
    const auto k = TurnedCorners(w, h, 8.0f);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Image dst(src.size(), kMarker);
        MP_MT_RotateRGB48(2, mode, w, h, k.data(), dst.data(), src.data());
        // A turned image's corners come from outside the source.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(At(dst, w, x, y), (Px{kMarker, kMarker, kMarker})) << x << "," << y;
        // The middle is written.
        EXPECT_NE(At(dst, w, w / 2, h / 2), (Px{kMarker, kMarker, kMarker}));
        if (mode == 0) {
            int written = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Px p = At(dst, w, x, y);
                    if (p == Px{kMarker, kMarker, kMarker})
                        continue;
                    ++written;
                    EXPECT_TRUE(sourcePixels.count(p)) << x << "," << y;
                }
            EXPECT_GT(written, w * h / 2);
        }
        // The calling thread gives the same bytes as the group's bands.
        Image direct(src.size(), kMarker);
        MP_RotateRGB48Rows(mode, w, h, 0, h, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], direct.data(), src.data());
        EXPECT_EQ(direct, dst);
    }
}

TEST_F(AlignTransforms, BilinearRotationOfAHalfPixelShift)
{
    // A quad moved right by half a pixel on a ramp rising 100 per column: the zoom table's weight of the
    // fraction 0.5 (entry 127 of the linear table, 8159 of 16384) mixes each pixel with its right neighbour.
    constexpr int w = 12, h = 4;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                src[(std::size_t(y) * w + x) * 3 + c] = static_cast<unsigned short>(1000 + 100 * x);
    ASSERT_EQ(MP_ZoomTable[127], 8159);
    Image dst(src.size(), kMarker);
    MP_RotateRGB48Rows(1, w, h, 0, h, 0.5f, 0.0f, w + 0.5f, 0.0f, 0.5f, float(h), w + 0.5f, float(h), dst.data(),
                       src.data());
    for (int x = 0; x + 1 < w; ++x) {
        const int a = 1000 + 100 * x, b = 1000 + 100 * (x + 1);
        const auto want = static_cast<unsigned short>((a * (16384 - 8159) + b * 8159) >> 14);
        EXPECT_EQ(At(dst, w, x, 2)[0], want) << x;
    }
    // The last column reads the clamped edge: its own value.
    EXPECT_EQ(At(dst, w, w - 1, 2)[0], 1000 + 100 * (w - 1));
}

std::array<float, 8> ZoomCorners(int w, int h, float z)
{
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float x00 = cx + z * (0 - cx), y00 = cy + z * (0 - cy);
    const float xw0 = cx + z * (w - cx), y0h = cy + z * (h - cy);
    return {x00, y00, xw0, y00, x00, y0h, xw0, y0h};
}

TEST_F(AlignTransforms, ZoomWritesEverythingBelowOneAndLeavesABorderAboveOne)
{
    constexpr int w = 48, h = 36;
    const Image src = opkit::Noise(w, h, 5u);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const auto inside = ZoomCorners(w, h, 0.9f);
        Image in(src.size(), kMarker);
        MP_MT_ZoomRGB48(1, mode, w, h, inside.data(), in.data(), src.data(), nullptr);
        EXPECT_EQ(std::count(in.begin(), in.end(), kMarker), 0);

        const auto outside = ZoomCorners(w, h, 1.1f);
        Image out(src.size(), kMarker);
        MP_MT_ZoomRGB48(1, mode, w, h, outside.data(), out.data(), src.data(), nullptr);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {0, h / 2}, {w / 2, 0}})
            EXPECT_EQ(At(out, w, x, y), (Px{kMarker, kMarker, kMarker})) << x << "," << y;
        EXPECT_NE(At(out, w, w / 2, h / 2), (Px{kMarker, kMarker, kMarker}));
    }
}

TEST_F(AlignTransforms, ZoomRowsWithAndWithoutTheColumnTableAgree)
{
    constexpr int w = 53, h = 29;
    const Image src = opkit::Noise(w, h, 9u);
    for (float z : {0.93f, 0.8f, 1.0f, 1.07f, 1.5f}) {
        SCOPED_TRACE(z);
        const auto k = ZoomCorners(w, h, z);
        const float step = (k[2] - k[0]) / w;
        std::vector<int> table(std::size_t(w) * 4);
        MP_tex2DRowPrecalc(k[0], step, w, table.data());
        Image withTable(src.size(), kMarker), without(src.size(), kMarker);
        MP_ZoomRGB48Rows(1, w, h, 0, h, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], withTable.data(), src.data(),
                         table.data());
        MP_ZoomRGB48Rows(1, w, h, 0, h, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], without.data(), src.data(),
                         nullptr);
        // The two sampler families read a source column in (-1, 0) differently (the table truncates it to
        // column 0 with a negative fraction, the per-output sampler floors it to the edge): those columns
        // are left out; every other byte agrees.
        float x = k[0];
        int compared = 0;
        for (int c = 0; c < w; ++c, x += step) {
            if (x > -1.0f && x < 0.0f)
                continue;
            ++compared;
            for (int y = 0; y < h; ++y)
                ASSERT_EQ(At(withTable, w, c, y), At(without, w, c, y)) << c << "," << y;
        }
        EXPECT_GT(compared, w - 2);
    }
}

} // namespace
