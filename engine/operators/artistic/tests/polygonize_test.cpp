// The polygon mosaic stage by stage (grid, vertices, rasterisation, merge, outline) and as a whole driver
// (fill, structure, relief step, progress, degenerate pictures, failures), against hand-computed values.

#include "polygonize.h"

#include "artistic_test_support.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "operator_list_test_support.h"
#include "relief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

class ArtisticPolygonize : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// The list's rows with the mosaic alone: no relief, outline, structure or merge unless a test sets them.
std::unique_ptr<MP_Params> mosaicRecord(float fineness = 0.0f, float corners = 1.0f)
{
    auto p = opkit::Record(8);
    p->p[0][0] = 0.0f;
    p->p[1][0] = fineness;
    p->p[3][0] = corners;
    for (int ch = 0; ch < 3; ++ch) p->p[7][2 + ch] = 0.1f;
    MP_calcKernelBorderWidths("MP_calcPixelPolygonize", p.get(), nullptr);
    return p;
}

Image runMosaic(const MP_Params& record, const Image& picture, int w, int h, int* rc = nullptr)
{
    MP_Params p = record;
    Image img = picture;
    const int result = MP_MT_calcPixelPolygonize(w, h, nullptr, img.data(), 6, 6, &p);
    if (rc) *rc = result;
    else EXPECT_EQ(result, MP_SUCCESS);
    return img;
}

// Every distinct colour of the output is the truncated mean of the input over the pixels that carry it: the
// fill of polygons by their mean colour, seen without knowing the polygons. Returns the number of colours.
std::size_t expectMeanColoured(const Image& in, const Image& out)
{
    std::map<Rgb, std::array<long long, 4>> sums;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        auto& s = sums[Rgb{out[i], out[i + 1], out[i + 2]}];
        for (int ch = 0; ch < 3; ++ch) s[ch] += in[i + ch];
        ++s[3];
    }
    for (const auto& [colour, s] : sums)
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(colour[ch], s[ch] / s[3]) << "colour of " << s[3] << " pixels";
    return sums.size();
}

// ---- Grid, vertices, triangles -----------------------------------------------------------------------------

TEST_F(ArtisticPolygonize, GridSize)
{
    EXPECT_EQ(MP_PolygonResolution(0.0f), 5);
    EXPECT_EQ(MP_PolygonResolution(1.0f), 200);
    EXPECT_EQ(MP_PolygonResolution(0.505f), int(0.505f * 0.505f * 195.0f + 5.0f));
    struct Case {
        int w, h, N, nx, ny;
    };
    const Case cases[] = {{100, 100, 5, 5, 5}, {300, 100, 5, 5, 1}, {1000, 10, 5, 5, 1}, {10, 1000, 200, 2, 200},
                          {1, 50, 5, 1, 5}};
    for (const Case& c : cases) {
        int nx = 0, ny = 0;
        MP_PolygonGridSize(c.w, c.h, c.N, &nx, &ny);
        EXPECT_EQ(nx, c.nx) << c.w << " x " << c.h;
        EXPECT_EQ(ny, c.ny) << c.w << " x " << c.h;
    }
}

// A square picture at the coarsest grid: 36 vertices, 50 triangles, 25 quadrilaterals or 50 triangles.
TEST_F(ArtisticPolygonize, CoarsestGridOfASquare)
{
    const int w = 60, h = 60;
    std::vector<unsigned short> gradient(std::size_t(w * h));
    const Image noise = Noise(w, h, 21u);
    for (std::size_t i = 0; i < gradient.size(); ++i) gradient[i] = noise[3 * i];
    int nx = 0, ny = 0;
    MP_PolygonGridSize(w, h, MP_PolygonResolution(0.0f), &nx, &ny);
    std::vector<float> vx(MP_POLYGON_MAX_VERTICES), vy(MP_POLYGON_MAX_VERTICES);
    MP_SetRandomSeed(0x12345678);
    ASSERT_EQ(MP_PolygonVertices(w, h, nx, ny, gradient.data(), vx.data(), vy.data()), 36);
    std::vector<int> triangles(3 * MP_POLYGON_MAX_TRIANGLES);
    ASSERT_EQ(MP_PolygonTriangles(nx, ny, triangles.data()), 50);
    EXPECT_EQ((std::vector<int>(triangles.begin(), triangles.begin() + 6)), (std::vector<int>{0, 1, 6, 1, 7, 6}));
    for (const auto& [corners, polygons] : {std::pair{4, 25}, std::pair{3, 50}}) {
        SCOPED_TRACE(corners);
        std::vector<int> ids(std::size_t(w * h), 0);
        EXPECT_EQ(MP_PolygonRasterise(w, h, vx.data(), vy.data(), triangles.data(), 50, corners, ids.data()),
                  polygons - 1);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), std::size_t(polygons));
    }
}

TEST_F(ArtisticPolygonize, VerticesKeepToTheirCells)
{
    const int w = 61, h = 47, nx = 6, ny = 4;
    std::vector<unsigned short> gradient(std::size_t(w * h));
    const Image noise = Noise(w, h, 22u);
    for (std::size_t i = 0; i < gradient.size(); ++i) gradient[i] = noise[3 * i + 1];
    std::vector<float> vx(MP_POLYGON_MAX_VERTICES), vy(MP_POLYGON_MAX_VERTICES);
    MP_SetRandomSeed(0x12345678);
    ASSERT_EQ(MP_PolygonVertices(w, h, nx, ny, gradient.data(), vx.data(), vy.data()), (nx + 1) * (ny + 1));
    const std::vector<float> firstX(vx), firstY(vy);
    auto window = [](int i, int n, int last, int* lo, int* hi) {
        if (i == 0) *lo = 0, *hi = 1;
        else if (i == n) *lo = last, *hi = last + 1;
        else *lo = int((i - 0.49f) / n * last), *hi = int((i + 0.49f) / n * last);
    };
    for (int iy = 0; iy <= ny; ++iy)
        for (int ix = 0; ix <= nx; ++ix) {
            const int v = iy * (nx + 1) + ix;
            const int x = int(std::lround(vx[v] * (w - 1))), y = int(std::lround(vy[v] * (h - 1)));
            int x0, x1, y0, y1;
            window(ix, nx, w - 1, &x0, &x1);
            window(iy, ny, h - 1, &y0, &y1);
            EXPECT_TRUE(x >= x0 && x < x1 && y >= y0 && y < y1) << ix << "," << iy << " at " << x << "," << y;
            if (ix == 0) EXPECT_EQ(vx[v], 0.0f);
            if (ix == nx) EXPECT_EQ(vx[v], 1.0f);
            if (iy == 0) EXPECT_EQ(vy[v], 0.0f);
            if (iy == ny) EXPECT_EQ(vy[v], 1.0f);
        }
    // The same seed and plane give the same vertices.
    MP_SetRandomSeed(0x12345678);
    MP_PolygonVertices(w, h, nx, ny, gradient.data(), vx.data(), vy.data());
    EXPECT_EQ(vx, firstX);
    EXPECT_EQ(vy, firstY);
}

// Two equal maxima in the window of vertex (1, 1): the first found scanning rows, then columns, wins.
TEST_F(ArtisticPolygonize, SnapTakesTheFirstStrictlyGreater)
{
    const int w = 51, h = 51, nx = 5, ny = 5;   // vertex (1, 1): grid point (10, 10), window 5..13 both ways
    struct Case {
        const char* what;
        int ax, ay, bx, by;   // the two maxima
        int x, y;             // where the vertex goes
    };
    const Case cases[] = {{"upper one of two", 7, 12, 12, 8, 12, 8}, {"left one in a row", 12, 9, 7, 9, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned short> gradient(std::size_t(w * h), 0);
        gradient[std::size_t(c.ay * w + c.ax)] = 1000;
        gradient[std::size_t(c.by * w + c.bx)] = 1000;
        std::vector<float> vx(MP_POLYGON_MAX_VERTICES), vy(MP_POLYGON_MAX_VERTICES);
        MP_SetRandomSeed(0x12345678);
        MP_PolygonVertices(w, h, nx, ny, gradient.data(), vx.data(), vy.data());
        EXPECT_EQ(vx[7], float(c.x) / 50.0f);
        EXPECT_EQ(vy[7], float(c.y) / 50.0f);
    }
}

// ---- Rasterisation and merge ---------------------------------------------------------------------------------

// A 2 x 2-cell grid on the grid points of a 20 x 20 picture: corners at 0, 10 and 20 (a vertex on the last
// column lands on the width). Each cell's upper-left triangle holds x + y < 10 in cell coordinates.
TEST_F(ArtisticPolygonize, RasteriseCoversTheTriangles)
{
    const int w = 20, h = 20;
    std::vector<float> vx, vy;
    for (int iy = 0; iy <= 2; ++iy)
        for (int ix = 0; ix <= 2; ++ix) {
            vx.push_back(float(std::min(10 * ix, 19)) / 19.0f);
            vy.push_back(float(std::min(10 * iy, 19)) / 19.0f);
        }
    std::vector<int> triangles(3 * 8);
    ASSERT_EQ(MP_PolygonTriangles(2, 2, triangles.data()), 8);
    std::vector<int> ids(std::size_t(w * h), 0);
    EXPECT_EQ(MP_PolygonRasterise(w, h, vx.data(), vy.data(), triangles.data(), 8, 3, ids.data()), 7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cell = 2 * (y / 10) + x / 10;
            const int expected = 2 * cell + ((x % 10) + (y % 10) >= 10 ? 1 : 0);
            EXPECT_EQ(ids[std::size_t(y * w + x)], expected) << x << "," << y;
        }

    // Only the second triangle of the first cell: its span ends before column 10; the rest keeps id 0.
    std::vector<int> one(std::size_t(w * h), 0);
    const int second[6] = {0, 0, 0, 1, 4, 3};   // a first triangle without rows, then (10,0) (10,10) (0,10)
    EXPECT_EQ(MP_PolygonRasterise(w, h, vx.data(), vy.data(), second, 2, 3, one.data()), 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(one[std::size_t(y * w + x)], (y < 10 && x < 10 && x + y >= 10) ? 1 : 0) << x << "," << y;
}

TEST_F(ArtisticPolygonize, MergeComparesWithEachSurvivorsOwnMean)
{
    struct Case {
        const char* what;
        std::vector<unsigned short> colours;
        int D;
        std::vector<int> merge;
    };
    const std::vector<Case> cases = {
        {"4095 joins 0, 4096 does not", {0, 0, 0, 4095, 0, 0, 4096, 0, 0}, 4096, {0, 0, 2}},
        {"a chain does not pull a far colour in", {0, 0, 0, 3000, 0, 0, 6000, 0, 0}, 4096, {0, 0, 2}},
        {"every channel close enough", {100, 100, 100, 110, 4000, 110, 120, 120, 120}, 4096, {0, 0, 0}},
        {"one channel too far", {100, 100, 100, 110, 4000, 110, 120, 120, 120}, 100, {0, 1, 0}},
        {"D = 1 joins equal colours only", {7, 8, 9, 7, 8, 9, 7, 8, 10}, 1, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> merge(c.merge.size(), -1);
        EXPECT_TRUE(MP_PolygonMergeMap(c.colours.data(), int(c.merge.size()) - 1, c.D, merge.data()));
        EXPECT_EQ(merge, c.merge);
    }
}

// Many polygons, colours in clusters and spread out: the map is the one of the plain scan over every later id.
TEST_F(ArtisticPolygonize, MergeMapEqualsThePlainScan)
{
    const int m = 2999;
    std::vector<unsigned short> colours(3 * std::size_t(m + 1));
    unsigned seed = 12345u;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    for (int i = 0; i <= m; ++i)
        for (int ch = 0; ch < 3; ++ch)   // every third polygon near one of eight colours, the rest anywhere
            colours[3 * std::size_t(i) + ch] = static_cast<unsigned short>(
                i % 3 == 0 ? (next() % 8) * 8000 + next() % 3000 : next() % 65536);
    for (int D : {1, 40, 700, 2000, 4096}) {
        SCOPED_TRACE(D);
        std::vector<int> plain(m + 1);
        for (int i = 0; i <= m; ++i) plain[i] = i;
        for (int i = 0; i <= m; ++i) {
            if (plain[i] != i) continue;
            for (int k = i + 1; k <= m; ++k) {
                if (plain[k] != k) continue;
                bool close = true;
                for (int ch = 0; ch < 3; ++ch)
                    close = close && std::abs(int(colours[3 * i + ch]) - int(colours[3 * k + ch])) < D;
                if (close) plain[k] = i;
            }
        }
        std::vector<int> merge(m + 1, -1);
        ASSERT_TRUE(MP_PolygonMergeMap(colours.data(), m, D, merge.data()));
        EXPECT_EQ(merge, plain);
        if (D >= 700) EXPECT_LT(std::set<int>(merge.begin(), merge.end()).size(), std::size_t(m));
    }
    std::vector<int> merge(m + 1, -1);
    MP_TestFailAllocations(1);
    EXPECT_FALSE(MP_PolygonMergeMap(colours.data(), m, 40, merge.data()));
    MP_TestFailAllocations(0, 0);
}

// ---- Fill, structure, outline ----------------------------------------------------------------------------------

TEST_F(ArtisticPolygonize, FillAloneGivesEachPolygonItsMean)
{
    struct Case {
        const char* what;
        int w, h;
        float fineness, corners, merge;
        std::size_t most;   // polygons at most
    };
    const Case cases[] = {
        {"quadrilaterals", 40, 40, 0.0f, 1.0f, 0.0f, 25},
        {"triangles", 40, 40, 0.0f, 0.0f, 0.0f, 50},
        {"finer, wide", 67, 45, 0.3f, 1.0f, 0.0f, 22 * 14},
        {"merged", 40, 40, 0.0f, 0.0f, 0.02f, 50},
        {"much wider than high", 1000, 10, 0.0f, 1.0f, 0.0f, 5},
        {"one column", 1, 50, 0.0f, 1.0f, 0.0f, 1},
        {"one row", 50, 1, 0.0f, 1.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = mosaicRecord(c.fineness, c.corners);
        p->p[6][0] = c.merge;
        const Image in = Noise(c.w, c.h, 30u);
        MP_TestPoisonAllocations(0x3C);   // a pixel that came from memory never written would show
        const Image out = runMosaic(*p, in, c.w, c.h);
        MP_TestPoisonAllocations(-1);
        const std::size_t colours = expectMeanColoured(in, out);
        EXPECT_LE(colours, c.most);
        if (c.most > 1) EXPECT_GT(colours, c.most / 2);
    }
    // Merging joins polygons: fewer colours than without.
    auto plain = mosaicRecord(0.3f, 0.0f), merged = mosaicRecord(0.3f, 0.0f);
    merged->p[6][0] = 0.3f;
    const Image in = Noise(67, 45, 31u);
    std::set<Rgb> a, b;
    const Image outPlain = runMosaic(*plain, in, 67, 45), outMerged = runMosaic(*merged, in, 67, 45);
    for (int i = 0; i < 67 * 45; ++i) a.insert(PixelAt(outPlain, 67, i % 67, i / 67));
    for (int i = 0; i < 67 * 45; ++i) b.insert(PixelAt(outMerged, 67, i % 67, i / 67));
    EXPECT_LT(b.size(), a.size());
}

TEST_F(ArtisticPolygonize, SameMosaicOnEveryThreadCount)
{
    const int w = 67, h = 45;
    const Image in = Noise(w, h, 32u);
    auto p = mosaicRecord(0.5f, 0.0f);
    p->p[2][0] = 0.5f;
    p->p[4][0] = 0.25f;
    p->p[5][0] = 0.3f;
    p->p[6][0] = 0.01f;
    MP_FrameSetThreadCount(1);
    const Image one = runMosaic(*p, in, w, h);
    MP_FrameSetThreadCount(7);
    EXPECT_EQ(runMosaic(*p, in, w, h), one);
    EXPECT_NE(one, in);
}

// "Struktur" 1 gives each pixel the input's luminance back: on a grey picture the input itself.
TEST_F(ArtisticPolygonize, FullStructureRestoresTheLuminance)
{
    const int w = 30, h = 24;
    Image in = Noise(w, h, 33u);
    for (std::size_t i = 0; i < in.size(); i += 3) in[i + 1] = in[i + 2] = in[i];
    auto p = mosaicRecord();
    p->p[5][0] = 1.0f;
    const Image out = runMosaic(*p, in, w, h);
    for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(out[i], in[i], 2) << i;
}

// Two polygons side by side: the pixels at the seam take (Ck + c x channel) >> 14, the others stay.
TEST_F(ArtisticPolygonize, OutlineMixesTheBorderColourIntoSeams)
{
    const int w = 6, h = 3;
    std::vector<int> ids(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ids[std::size_t(y * w + x)] = x < 3 ? 4 : 9;
    Image image = Uniform(w, h, {40000, 20000, 0});
    auto p = opkit::Record(8);
    MP_ArtisticContext& c = MP_ArtisticCtx;
    c.width = w;
    c.height = h;
    c.polygonIds = ids.data();
    c.polygonImage = image.data();
    c.polygonStrength = 0.25f;   // c = 12288, d = 4096
    c.polygonBorder[0] = c.polygonBorder[1] = c.polygonBorder[2] = 0.1f;   // trunc(0.1 x 65535) = 6553
    TaskFuncParams t = MP_FrameBlock(&MP_ArtisticBlock, &c, p.get());
    t.start = 0;
    t.end = h;
    MP_Worker_PolygonOutline(t);
    c.polygonIds = nullptr;
    c.polygonImage = nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool seam = x == 2 || x == 3;
            // (6553 x 4096 + 12288 v) >> 14: 40000 -> 31638, 20000 -> 16638, 0 -> 1638.
            EXPECT_EQ(PixelAt(image, w, x, y), seam ? (Rgb{31638, 16638, 1638}) : (Rgb{40000, 20000, 0}))
                << x << "," << y;
        }
}

// The outline strength follows the preview scale: "Umranden" 1 on a half-size preview draws what 0.5 draws at
// full size, and a stronger outline changes the picture.
TEST_F(ArtisticPolygonize, OutlineScalesWithThePreview)
{
    const int w = 40, h = 30;
    const Image in = Noise(w, h, 34u);
    auto full = mosaicRecord(), preview = mosaicRecord(), stronger = mosaicRecord();
    full->p[4][0] = 0.5f;
    preview->p[4][0] = 1.0f;
    preview->previewscalingfactor = 0.5f;
    stronger->p[4][0] = 1.0f;
    const Image a = runMosaic(*full, in, w, h);
    EXPECT_EQ(runMosaic(*preview, in, w, h), a);
    EXPECT_NE(runMosaic(*stronger, in, w, h), a);
    EXPECT_NE(a, runMosaic(*mosaicRecord(), in, w, h));
}

// ---- Relief step, progress, failures ----------------------------------------------------------------------------

// The relief shades the finished mosaic with the wax relief of a record copy: radius 0.25, lx for
// trunc(ps x 12.5 x ukm), the strength as sharpness, the light at 0.42 / 0.42, no blend, no geometry.
TEST_F(ArtisticPolygonize, ReliefShadesTheMosaicWithTheWaxRelief)
{
    const int w = 48, h = 36;
    const Image in = Noise(w, h, 35u);
    for (float ps : {1.0f, 0.5f}) {
        SCOPED_TRACE(ps);
        auto flat = mosaicRecord(0.2f);
        flat->previewscalingfactor = ps;
        Image expected = runMosaic(*flat, in, w, h);
        auto wax = std::make_unique<MP_Params>(*flat);
        wax->p[0][0] = 0.25f;
        wax->p[1][0] = 0.7f;
        wax->p[2][0] = wax->p[2][1] = 0.42f;
        wax->p[3][0] = 0.0f;
        wax->p[3][1] = 100.0f;
        std::fill(wax->p[4], wax->p[4] + MP_MAX_PARAMETERSETS, 0.0f);
        MP_calcKernelWidths(int(ps * 12.5f * 0.5f), wax.get());
        ASSERT_EQ(MP_MT_calcPixelWaxPaint(w, h, expected.data(), expected.data(), 6, 6, wax.get()), MP_SUCCESS);

        auto shaded = mosaicRecord(0.2f);
        shaded->previewscalingfactor = ps;
        shaded->p[2][0] = 0.7f;
        EXPECT_EQ(runMosaic(*shaded, in, w, h), expected);
    }
}

// Polygonize's own eleven blocks come first; the twelfth request is the relief's plane. Its failure returns
// the relief's code and leaves the picture as it was (the mosaic is written only at the end).
TEST_F(ArtisticPolygonize, FailedReliefLeavesThePicture)
{
    const int w = 30, h = 20;
    const Image in = Noise(w, h, 36u);
    auto p = mosaicRecord();
    p->p[2][0] = 0.5f;
    MP_ClearBuffer();
    MP_TestResetAllocationCount();
    runMosaic(*p, in, w, h);
    ASSERT_GE(MP_TestAllocationCount(), 12);
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 11);
    int rc = 0;
    const Image out = runMosaic(*p, in, w, h, &rc);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(rc, MP_OUTOFMEMORY);
    EXPECT_EQ(out, in);
    for (int skip = 0; skip < 11; ++skip) {   // each of its own blocks
        MP_TestFailAllocations(1, skip);
        EXPECT_EQ(runMosaic(*p, in, w, h, &rc), in) << skip;
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY) << skip;
    }
}

TEST_F(ArtisticPolygonize, ProgressPoints)
{
    const QDomDocument doc = oplist::operatorList();
    const float h = 450.0f;
    const std::vector<float> fixed = {0.25f, 0.3f, 0.35f, 0.4f, 0.43f, 0.47f, 0.5f};
    // The relief reports after each of its 7 passes, within 0.5 .. 0.85.
    const int ends[] = {64, 128, 192, 257, 321, 385, 450};
    for (float relief : {0.5f, 0.0f}) {
        SCOPED_TRACE(relief);
        auto p = ArtisticListRecord(oplist::definitionOf(doc, "MP_calcPixelPolygonize"));
        p->p[2][0] = relief;
        std::vector<float> expected = fixed;
        if (relief > 0.0f)
            for (int e : ends) expected.push_back(0.5f + 0.35f * (float(e) / h));
        expected.push_back(0.85f);
        expected.push_back(1.0f);
        for (const auto& [offset, scale] : {std::pair{0.0f, 1.0f}, std::pair{0.2f, 0.5f}}) {
            const std::vector<float> got = ReportedProgress("MP_calcPixelPolygonize", *p, 8, 450, offset, scale);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], expected[i] * scale + offset, 1e-6f) << i;
        }
    }
}

}   // namespace
