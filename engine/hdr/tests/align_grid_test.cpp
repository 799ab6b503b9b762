// Local grid alignment: the grid's measures, a moved block brought back, the border rules of the node
// search, the smoothing, the warp's skipped triangles and its two samplers, and the default pass.

#include "hdr.h"
#include "hdr_test_support.h"

#include "align_settings.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using alignkit::Bitmap;
using alignkit::Image;

constexpr int kW = 256, kH = 256;
constexpr unsigned kSeed = 4321u;

class AlignGrid : public ::testing::Test {
protected:
    void TearDown() override { MP_AlignKeepGrids(false); }
    alignkit::AlignSettings m_settings;
    opkit::SettingsGuard m_engine;
};

struct Outcome {
    int code = 0;
    float before = -1, after = -1;
};

Outcome Search(unsigned short* image, const Image& master, const Bitmap& ref, int cell, float quality = 0.0f,
               float radius = 0.0f, float share = 0.9f, int mode = 1, int group = -1)
{
    Outcome o;
    o.code = MP_AlignSearch(group, nullptr, master.data(), image, kW, kH, mode, quality, radius, cell, share,
                            &o.before, &o.after, ref.data());
    return o;
}

TEST_F(AlignGrid, Measures)
{
    struct Grid {
        int w, h, cell, v;
    };
    for (const Grid& g : {Grid{3000, 2000, 64, 38}, Grid{3000, 2000, 10, 101}, Grid{256, 256, 64, 4},
                          Grid{8, 8, 64, 2}, Grid{256, 256, 0, 101}})
        EXPECT_EQ(MP_AlignGridSize(g.w, g.h, g.cell), g.v) << g.w << "x" << g.h << " cell " << g.cell;
    struct Patch {
        float quality;
        int l, k;
    };
    for (const Patch& p : {Patch{0.0f, 10, 18}, Patch{0.5f, 37, 190}, Patch{1.0f, 64, 545}}) {
        EXPECT_EQ(MP_AlignPatchRadius(p.quality), p.l);
        EXPECT_EQ(MP_AlignPatchSamples(p.l), p.k);
    }
    // A damaged options file: quality and radius outside 0..1 are read as the nearest end.
    EXPECT_EQ(MP_AlignPatchRadius(7.0f), 64);
    EXPECT_EQ(MP_AlignPatchRadius(-3.0f), 10);
    EXPECT_EQ(MP_AlignPatchRadius(std::numeric_limits<float>::quiet_NaN()), 10);
    EXPECT_EQ(MP_AlignSearchReach(3000, 2000, 0.5f), 16);
    EXPECT_EQ(MP_AlignSearchReach(3000, 2000, 0.0f), 4);
    EXPECT_EQ(MP_AlignSearchReach(3000, 2000, 40.0f), MP_AlignSearchReach(3000, 2000, 1.0f));

    std::vector<float> rest(4 * 4 * 2);
    MP_AlignRestGrid(4, 90, 61, rest.data());
    EXPECT_FLOAT_EQ(rest[(1 * 4 + 1) * 2], 30.0f);         // i w / (v - 1)
    EXPECT_FLOAT_EQ(rest[(1 * 4 + 1) * 2 + 1], 61.0f / 3);  // j h / (v - 1)
    EXPECT_FLOAT_EQ(rest[(3 * 4 + 0) * 2 + 1], 60.0f);      // last row at h - 1
    EXPECT_FLOAT_EQ(rest[(0 * 4 + 3) * 2], 90.0f);          // last column at x = w
}

TEST_F(AlignGrid, EqualExposureIsAlreadyAligned)
{
    const Image master = alignkit::TextureImage(kW, kH, kSeed);
    const Bitmap ref = alignkit::ReferenceBitmap(master, kW, kH);
    Image image = master;
    const Outcome o = Search(image.data(), master, ref, 64);
    EXPECT_EQ(o.code, -4);
    EXPECT_EQ(o.before, 1.0f);
    EXPECT_EQ(image, master);
}

// The best integer shift d (|d| <= 5) of the reference that matches the image in a window, by the sum of
// absolute differences.
int BestShift(const Image& image, const Image& ref, int x0, int y0, int size)
{
    int best = 0;
    double bestSum = -1;
    for (int d = -5; d <= 5; ++d) {
        double sum = 0;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                sum += std::abs(int(opkit::PixelAt(image, kW, x, y)[0]) - int(opkit::PixelAt(ref, kW, x + d, y)[0]));
        if (bestSum < 0 || sum < bestSum) {
            bestSum = sum;
            best = d;
        }
    }
    return best;
}

TEST_F(AlignGrid, MovedBlockIsBroughtBack)
{
    const Image master = alignkit::TextureImage(kW, kH, kSeed);
    const Bitmap ref = alignkit::ReferenceBitmap(master, kW, kH);
    // The 64 x 64 block at (96, 96) shows the texture moved right by 3 pixels.
    Image image = master;
    const Image moved = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-3.0f, 0.0f));
    for (int y = 96; y < 160; ++y)
        for (int x = 96; x < 160; ++x)
            opkit::SetPixel(image, kW, x, y, opkit::PixelAt(moved, kW, x, y));
    ASSERT_EQ(BestShift(image, master, 112, 112, 32), -3);
    const Outcome o = Search(image.data(), master, ref, 16);
    ASSERT_EQ(o.code, MP_SUCCESS);
    EXPECT_GT(o.after, o.before);
    EXPECT_LE(std::abs(BestShift(image, master, 112, 112, 32)), 1);
}

TEST_F(AlignGrid, NoCandidateAboveTheShareLeavesTheImage)
{
    const Image master = alignkit::TextureImage(kW, kH, kSeed);
    const Bitmap ref = alignkit::ReferenceBitmap(master, kW, kH);
    const Image unrelated = alignkit::TextureImage(kW, kH, 99u);
    Image image = unrelated;
    MP_AlignKeepGrids(true);
    const Outcome o = Search(image.data(), master, ref, 32, 0.0f, 0.0f, 0.99999f);
    EXPECT_EQ(o.code, -5);
    EXPECT_EQ(o.after, o.before);
    EXPECT_EQ(image, unrelated);
    const MP_AlignGridRecord grids = MP_AlignLastGrids();
    EXPECT_EQ(grids.found, grids.rest);
}

TEST_F(AlignGrid, BorderNodesMoveAlongTheirBorder)
{
    const Image master = alignkit::TextureImage(kW, kH, kSeed);
    const Bitmap ref = alignkit::ReferenceBitmap(master, kW, kH);
    struct Case {
        const char* what;
        float dx, dy;   // where every interior node should go
    };
    for (const Case& c : {Case{"moved by (2, 2)", 2.0f, 2.0f}, Case{"moved down by 2", 0.0f, 2.0f}}) {
        SCOPED_TRACE(c.what);
        Image image = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-c.dx, -c.dy));
        MP_AlignKeepGrids(true);
        const Outcome o = Search(image.data(), master, ref, 32);
        ASSERT_EQ(o.code, MP_SUCCESS);
        const MP_AlignGridRecord g = MP_AlignLastGrids();
        const int v = g.v;
        ASSERT_EQ(v, 8);
        auto dx = [&](int j, int i) { return g.found[(j * v + i) * 2] - g.rest[(j * v + i) * 2]; };
        auto dy = [&](int j, int i) { return g.found[(j * v + i) * 2 + 1] - g.rest[(j * v + i) * 2 + 1]; };
        int interiorFound = 0, verticalFirstColumn = 0;
        for (int j = 0; j < v; ++j)
            for (int i = 0; i < v; ++i) {
                SCOPED_TRACE(std::to_string(j) + "," + std::to_string(i));
                if (j == 0 || j == v - 1)
                    EXPECT_EQ(dy(j, i), 0.0f);   // first and last row: along the row only
                if (i == 0 || i == v - 1)
                    EXPECT_EQ(dx(j, i), 0.0f);   // first and last column: along the column only
                if (i == v - 1)
                    EXPECT_EQ(dy(j, i), 0.0f);   // at x = width: no candidate inside
                if (i == 0 && dy(j, i) == c.dy)
                    ++verticalFirstColumn;
                if (i > 0 && i < v - 1 && j > 0 && j < v - 1 && dx(j, i) == c.dx && dy(j, i) == c.dy)
                    ++interiorFound;
            }
        EXPECT_GE(interiorFound, (v - 2) * (v - 2) / 2);
        if (c.dx == 0.0f) {
            EXPECT_GE(verticalFirstColumn, (v - 2) / 2);
        }
        // Smoothing left the border nodes as found.
        for (int k = 0; k < v; ++k)
            for (auto [j, i] : {std::pair{0, k}, {v - 1, k}, {k, 0}, {k, v - 1}}) {
                const int n = (j * v + i) * 2;
                EXPECT_EQ(g.smoothed[n], g.found[n]);
                EXPECT_EQ(g.smoothed[n + 1], g.found[n + 1]);
            }
    }
}

TEST_F(AlignGrid, SmoothingOfAnIsolatedDisplacement)
{
    constexpr int v = 5;
    std::vector<float> rest(v * v * 2);
    MP_AlignRestGrid(v, 100, 100, rest.data());
    std::vector<float> moved = rest;
    moved[(2 * v + 2) * 2] += 8.0f;
    ASSERT_TRUE(MP_AlignSmoothGrid(v, rest.data(), moved.data()));
    auto dx = [&](int j, int i) { return moved[(j * v + i) * 2] - rest[(j * v + i) * 2]; };
    EXPECT_NEAR(dx(2, 2), 3.2f, 1e-5f);   // 8 x 8 x 0.05
    for (auto [j, i] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}})
        EXPECT_NEAR(dx(j, i), 0.8f, 1e-5f);   // 8 x 2 x 0.05
    for (auto [j, i] : {std::pair{1, 1}, {1, 3}, {3, 1}, {3, 3}})
        EXPECT_NEAR(dx(j, i), 0.4f, 1e-5f);   // 8 x 1 x 0.05
    for (int k = 0; k < v; ++k)
        for (auto [j, i] : {std::pair{0, k}, {v - 1, k}, {k, 0}, {k, v - 1}})
            EXPECT_EQ(dx(j, i), 0.0f);
    for (int n = 0; n < v * v; ++n)
        EXPECT_EQ(moved[n * 2 + 1], rest[n * 2 + 1]);

    // Smoothing off keeps what the search found.
    const Image master = alignkit::TextureImage(kW, kH, kSeed);
    const Bitmap ref = alignkit::ReferenceBitmap(master, kW, kH);
    Image image = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-2.0f, -1.0f));
    MP_UI_SetAlignSearchSmooth(0);
    MP_AlignKeepGrids(true);
    Search(image.data(), master, ref, 32);
    const MP_AlignGridRecord g = MP_AlignLastGrids();
    EXPECT_NE(g.found, g.rest);
    EXPECT_EQ(g.smoothed, g.found);
}

TEST_F(AlignGrid, WarpFillsOnlyTheMovedTriangles)
{
    constexpr int w = 64, h = 64, v = 5;
    std::vector<float> rest(v * v * 2);
    MP_AlignRestGrid(v, w, h, rest.data());
    const Image src = opkit::Noise(w, h, 3u);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // Nothing moved: nothing written.
        Image dst(src.size(), 0xBEEF);
        MP_AlignWarpGrid(mode, w, h, v, rest.data(), rest.data(), src.data(), dst.data());
        EXPECT_EQ(dst, Image(src.size(), 0xBEEF));

        // Node (2, 2) at (32, 32) moved: only the six triangles around it are filled, inside the four cells
        // around the node (x and y 16..48).
        std::vector<float> moved = rest;
        moved[(2 * v + 2) * 2] += 1.5f;
        MP_AlignWarpGrid(mode, w, h, v, rest.data(), moved.data(), src.data(), dst.data());
        int written = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool touched = opkit::PixelAt(dst, w, x, y)[0] != 0xBEEF;
                written += touched;
                if (touched) {
                    EXPECT_TRUE(x >= 16 && x <= 48 && y >= 16 && y <= 48) << x << "," << y;
                }
            }
        EXPECT_GT(written, 16 * 16);
        if (mode == 0) {
            // Nearest: every written pixel is a source pixel.
            std::set<opkit::Rgb> sourcePixels;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    sourcePixels.insert(opkit::PixelAt(src, w, x, y));
            for (int y = 16; y <= 48; ++y)
                for (int x = 16; x <= 48; ++x)
                    if (opkit::PixelAt(dst, w, x, y)[0] != 0xBEEF)
                        ASSERT_TRUE(sourcePixels.count(opkit::PixelAt(dst, w, x, y))) << x << "," << y;
        }
        // Of the four cells around the node, the upper-right triangle of the cell to its upper right and the
        // lower-left triangle of the cell to its lower left do not hold the node: they stay unwritten.
        EXPECT_EQ(opkit::PixelAt(dst, w, 46, 18)[0], 0xBEEF);
        EXPECT_EQ(opkit::PixelAt(dst, w, 17, 46)[0], 0xBEEF);
        EXPECT_NE(opkit::PixelAt(dst, w, 20, 28)[0], 0xBEEF);
        EXPECT_NE(opkit::PixelAt(dst, w, 46, 46)[0], 0xBEEF);
    }
}

TEST_F(AlignGrid, WarpOfATranslationReadsTheShiftedPixels)
{
    // Every node moved right by 3 on a ramp rising 100 per column: each pixel takes the value of the
    // column 3 to its right (within one column for the fixed-point and the bilinear positions).
    constexpr int w = 64, h = 64, v = 5;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opkit::SetPixel(src, w, x, y, {static_cast<unsigned short>(1000 + 100 * x), 0, 0});
    std::vector<float> rest(v * v * 2);
    MP_AlignRestGrid(v, w, h, rest.data());
    std::vector<float> moved = rest;
    for (int n = 0; n < v * v; ++n)
        moved[n * 2] += 3.0f;
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Image dst = src;
        MP_AlignWarpGrid(mode, w, h, v, rest.data(), moved.data(), src.data(), dst.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w - 4; ++x)
                ASSERT_NEAR(opkit::PixelAt(dst, w, x, y)[0], 1000 + 100 * (x + 3), 100) << x << "," << y;
    }
}

TEST_F(AlignGrid, DefaultPassIsTheFineGrid)
{
    const Image master = alignkit::TextureImage(kW, kH, kSeed);
    const Bitmap ref = alignkit::ReferenceBitmap(master, kW, kH);
    const Image shifted = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-2.0f, 1.0f));
    Image a = shifted, b = shifted;
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    Outcome d;
    d.code = MP_AlignSearchDefault(-1, nullptr, master.data(), a.data(), kW, kH, 1, &d.before, &d.after, ref.data());
    const Outcome s = Search(b.data(), master, ref, 10, 0.0f, 0.0f, 0.9f);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetLogOutput(0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(d.code, s.code);
    EXPECT_EQ(d.before, s.before);
    EXPECT_EQ(d.after, s.after);
    EXPECT_EQ(a, b);
    EXPECT_EQ(d.code, MP_SUCCESS);
}

TEST_F(AlignGrid, ErrorsLeaveTheImage)
{
    const Image master = alignkit::TextureImage(kW, kH, kSeed);
    const Bitmap ref = alignkit::ReferenceBitmap(master, kW, kH);
    const Image shifted = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-2.0f, 1.0f));
    float before = 0, after = 0;
    Image image = shifted;
    EXPECT_EQ(MP_AlignSearch(-1, nullptr, nullptr, image.data(), kW, kH, 1, 0, 0, 32, 0.9f, &before, &after,
                             ref.data()),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_AlignSearch(-1, nullptr, master.data(), nullptr, kW, kH, 1, 0, 0, 32, 0.9f, &before, &after,
                             ref.data()),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_AlignSearch(-1, nullptr, master.data(), image.data(), kW, kH, 1, 0, 0, 32, 0.9f, &before, &after,
                             nullptr),
              MP_OUTOFMEMORY);
    EXPECT_EQ(MP_AlignSearch(-1, nullptr, master.data(), image.data(), 0, kH, 1, 0, 0, 32, 0.9f, &before, &after,
                             ref.data()),
              -3);
    for (int first = 0; first < 3; ++first) {
        SCOPED_TRACE(first);   // the work block, the grid frame, the bitmap's histogram
        MP_TestFailAllocations(1, first);
        EXPECT_EQ(Search(image.data(), master, ref, 32).code, MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
    }
    EXPECT_EQ(image, shifted);
    // A work block gives what the search's own buffers give; the search run in a group too.
    std::vector<unsigned char> block(std::size_t(8) * kW * kH);
    Image withBlock = shifted, grouped = shifted, own = shifted;
    const int a = MP_AlignSearch(-1, block.data(), master.data(), withBlock.data(), kW, kH, 1, 0, 0, 32, 0.9f,
                                 &before, &after, ref.data());
    const Outcome g = Search(grouped.data(), master, ref, 32, 0.0f, 0.0f, 0.9f, 1, 5);
    const Outcome b = Search(own.data(), master, ref, 32);
    EXPECT_EQ(a, b.code);
    EXPECT_EQ(g.code, b.code);
    EXPECT_EQ(after, b.after);
    EXPECT_EQ(withBlock, own);
    EXPECT_EQ(grouped, own);
}

} // namespace
