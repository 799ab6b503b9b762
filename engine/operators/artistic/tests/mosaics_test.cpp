// The photo and theme mosaics: sizes from the rows, the tile library, matching, tinting, edge cells, slots and
// textures, progress, and the theme textures the generator draws.

#include "mosaics.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_list_test_support.h"
#include "texture_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

class Mosaics : public ::testing::Test {
protected:
    // SetUp makes sure the artistic engine is ready before each test, and the SettingsGuard member
    // is built and destroyed with each test's fixture.
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// A record at the list's defaults for `key`, with the tone and fineness given.
std::unique_ptr<MP_Params> photoRecord(float fineness, float cutouts, float tone)
{
    // Three rows, each with only its first value set: row 0 is the fineness, row 1 the cut-outs
    // and row 2 the tone, in the order the photo layout reads them.
    auto p = opkit::Record(3);
    p->p[0][0] = fineness;
    p->p[1][0] = cutouts;
    p->p[2][0] = tone;
    return p;
}

std::unique_ptr<MP_Params> themeRecord(float type, float fineness, float tone)
{
    // The theme record puts the type first, which picks the texture slot, then fineness and tone,
    // so its rows differ in order from photoRecord's.
    auto p = opkit::Record(3);
    p->p[0][0] = type;
    p->p[1][0] = fineness;
    p->p[2][0] = tone;
    return p;
}

// The tone variant of one sample, written out: trunc(single((v c)^p) x 65535), c = 1/65535 in single precision.
unsigned short toneOf(unsigned short v, float power)
{
    // Both factors stay in single precision so the expected value matches the engine sample for
    // sample. For example, v = 32768 at power 0.5 gives 0.7071122 x 65535 = 46340.9, which
    // truncates to 46340.
    const float c = 1.0f / 65535.0f;
    const float x = std::pow(float(v) * c, power) * 65535.0f;
    // Results at or above 65535 are clamped instead of cast, so a full-scale sample cannot wrap.
    return x >= 65535.0f ? 65535 : static_cast<unsigned short>(x);
}

// ---- Sizes ---------------------------------------------------------------------------------------------------

TEST_F(Mosaics, SizesFollowTheRowsAndStayInRange)
{
    // NaN in the cut-outs row must fall back to the default of 6 cut-outs a side.
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        bool theme;
        float fineness, cutouts;
        int width, height;
        int k, tw, th;
    };
    // Tile sides are the picture sides times f, truncated, with at least 5 unless the picture
    // itself is smaller. At Feinheit 1, 1000 x 0.008 = 8 and 800 x 0.008 = 6.4, giving 6. At
    // Feinheit 0, 1000 x 0.03 = 30 and 800 x 0.03 = 24. The theme at 2000 x 1500 uses 0.004,
    // giving 8 and 6. Out-of-range fineness and cut-outs clamp to the ends of their ranges.
    const Case cases[] = {
        {"Feinheit 1 on 100 x 80: tiles at least 5", false, 1.0f, 0.56f, 100, 80, 6, 5, 5},
        {"Feinheit 1 on 1000 x 800: f = 0.008", false, 1.0f, 0.56f, 1000, 800, 6, 8, 6},
        {"Feinheit 0 on 1000 x 800: f = 0.03", false, 0.0f, 0.56f, 1000, 800, 6, 30, 24},
        {"Ausschnitte 0: one cut-out", false, 0.75f, 0.0f, 400, 300, 1, 5, 5},
        {"Ausschnitte 1: ten a side", false, 0.75f, 1.0f, 400, 300, 10, 5, 5},
        {"Ausschnitte from a file beyond 1", false, 0.75f, 40.0f, 400, 300, 10, 5, 5},
        {"Ausschnitte from a file below 0", false, 0.75f, -3.0f, 400, 300, 1, 5, 5},
        {"Ausschnitte not a number: the default", false, 0.75f, nan, 400, 300, 6, 5, 5},
        {"Feinheit below 0 from a file: the largest tiles", false, -9.0f, 0.56f, 1000, 800, 6, 30, 24},
        {"a picture smaller than five pixels", false, 1.0f, 0.56f, 3, 2, 6, 3, 2},
        {"theme, Feinheit 1: f = 0.004", true, 1.0f, 0.0f, 2000, 1500, 0, 8, 6},
        {"theme, Feinheit 0: f = 0.03", true, 0.0f, 0.0f, 1000, 800, 0, 30, 24},
        {"theme, Feinheit beyond 1 from a file", true, 12.0f, 0.0f, 2000, 1500, 0, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The theme layout is built at type 0, and the case's cut-outs value is not passed to it.
        const MP_MosaicLayout L = c.theme ? MP_ThemeMosaikLayout(themeRecord(0.0f, c.fineness, 0.5f).get(), c.width, c.height)
                                          : MP_FotoMosaikLayout(photoRecord(c.fineness, c.cutouts, 0.5f).get(), c.width, c.height);
        // Only the photo layout has a cut-out count to compare, so theme cases carry k = 0
        // unchecked.
        if (!c.theme) {
            EXPECT_EQ(L.cutouts, c.k);
        }
        EXPECT_EQ(L.tileWidth, c.tw);
        EXPECT_EQ(L.tileHeight, c.th);
    }
}

TEST_F(Mosaics, ThemeSlotStaysInItsRange)
{
    struct Case {
        float type;
        unsigned slot;
    };
    // The type picks one of three slots, 540, 541 and 542. Types below 0 give 540, types above 1
    // give 542, and NaN gives 540.
    const Case cases[] = {{0.0f, 540}, {0.5f, 541}, {1.0f, 542}, {0.2f, 540}, {0.76f, 541}, {0.98f, 542},
                          {-4.0f, 540}, {9.0f, 542}, {std::nanf(""), 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MP_ThemeMosaikLayout(themeRecord(c.type, 0.5f, 0.5f).get(), 100, 100).slot, c.slot);
    }
}

// ---- Library -------------------------------------------------------------------------------------------------

TEST_F(Mosaics, LibraryHoldsTwentyTilesPerCutOut)
{
    const int w = 40, h = 30, tw = 5, th = 5;
    const Image src = Noise(w, h, 11u);
    // The library buffer is sized for the largest count, MP_MOSAIC_PHOTO_TILES, so it can hold the
    // 2000 tiles of ten cut-outs a side.
    std::vector<unsigned short> library(std::size_t(tw) * th * 3 * MP_MOSAIC_PHOTO_TILES);
    std::vector<unsigned short> scratch(std::size_t(tw) * th * 3);
    // Each cut-out window gives 20 tiles: 5 tone variants times 4 orientations. One cut-out gives
    // 20 tiles, and ten a side gives 100 windows and 2000 tiles.
    for (const auto& [cutouts, tiles] : {std::pair{1, 20}, std::pair{10, 2000}}) {
        SCOPED_TRACE(cutouts);
        EXPECT_EQ(MP_FotoMosaikLibrary(src.data(), w, h, cutouts, tw, th, scratch.data(), library.data()), tiles);
    }
}

TEST_F(Mosaics, ToneVariantsOfAUniformWindow)
{
    const int tw = 5, th = 4;
    const Image src = Uniform(12, 9, {32768, 32768, 32768});
    std::vector<unsigned short> library(std::size_t(tw) * th * 3 * 20), scratch(std::size_t(tw) * th * 3);
    // The window 0,0 to 1,1 spans the whole picture. With the last flag false only the 5 tone
    // variants are added, with no orientations, starting at library index 0.
    ASSERT_EQ(MP_MosaicAddTiles(0, tw, th, src.data(), 12, 9, 0.0f, 0.0f, 1.0f, 1.0f, scratch.data(), library.data(),
                                false),
              5);
    // 32768/65535 is about 0.5, so the powers give about 0.841, 0.707, 0.5, 0.25 and 0.0625 of
    // 65535. Power 1 lands on 32767 because of single-precision truncation.
    const int expected[5] = {55108, 46340, 32767, 16384, 4096};   // powers 0.25, 0.5, 1, 2, 4
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < tw * th * 3; ++i)
            ASSERT_NEAR(library[std::size_t(k) * tw * th * 3 + std::size_t(i)], expected[k], 1) << "variant " << k;
}

TEST_F(Mosaics, OrientationsFollowEachToneVariant)
{
    // The window is the whole picture at its own size, so the scaled tile is the picture itself.
    const int tw = 5, th = 4;
    Image src(std::size_t(tw) * th * 3);
    // The samples climb by 2111 and wrap past 65535 through the cast. Neighbouring samples
    // therefore differ, and a flip or mirror mix-up shows up.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned short>(1000 + 2111 * i);
    std::vector<unsigned short> library(std::size_t(tw) * th * 3 * 20), scratch(std::size_t(tw) * th * 3);
    // With the flag true, each of the 5 tone variants is followed by its 3 other orientations,
    // giving 20 tiles in all.
    ASSERT_EQ(MP_MosaicAddTiles(0, tw, th, src.data(), tw, th, 0.0f, 0.0f, 1.0f, 1.0f, scratch.data(),
                                library.data(), true),
              20);
    const float powers[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    // Tile n starts tw x th pixels after tile n-1, and its samples are interleaved RGB, row by
    // row.
    auto tile = [&](int n, int x, int y, int ch) {
        return library[(std::size_t(n) * tw * th + std::size_t(y) * tw + std::size_t(x)) * 3 + std::size_t(ch)];
    };
    for (int k = 0; k < 5; ++k)
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    SCOPED_TRACE("power " + std::to_string(powers[k]) + " at " + std::to_string(x) + "," +
                                 std::to_string(y));
                    const unsigned short v = toneOf(PixelAt(src, tw, x, y)[std::size_t(ch)], powers[k]);
                    // Tone variant k occupies tiles 4k to 4k+3: as scaled, flipped top to bottom,
                    // mirrored left to right, and both (turned).
                    EXPECT_EQ(tile(4 * k, x, y, ch), v);
                    EXPECT_EQ(tile(4 * k + 1, x, th - 1 - y, ch), v) << "flipped top to bottom";
                    EXPECT_EQ(tile(4 * k + 2, tw - 1 - x, y, ch), v) << "mirrored left to right";
                    EXPECT_EQ(tile(4 * k + 3, tw - 1 - x, th - 1 - y, ch), v) << "turned";
                }
}

// ---- Matching and drawing ----------------------------------------------------------------------------------

// The tiling worker over a hand-made library on a picture of one cell.
Image tileOneCell(const Image& cell, int tw, int th, const std::vector<Rgb>& tiles, float tone)
{
    std::vector<unsigned short> library;
    // Each hand-made tile is one colour repeated over all tw x th pixels, in the library's
    // interleaved layout.
    for (const Rgb& t : tiles)
        for (int i = 0; i < tw * th; ++i) library.insert(library.end(), t.begin(), t.end());
    // The context is exactly one cell in size, and the output starts at zero so any pixel the
    // worker leaves unwritten shows.
    Image out(cell.size(), 0);
    MP_ArtisticContext c;
    c.width = tw;
    c.height = th;
    c.sourcePixels = cell.data();
    c.tileWidth = tw;
    c.tileHeight = th;
    c.tileCount = int(tiles.size());
    c.tileLibrary = library.data();
    c.mosaicImage = out.data();
    c.mosaicTone = tone;
    // The task covers rows 0 to th, which is exactly one tile row here.
    TaskFuncParams t{};
    t.start = 0;
    t.end = th;
    t.context = &c;
    MP_Worker_MosaicTileRow(t);
    return out;
}

TEST_F(Mosaics, TheFirstOfEqualScoresWins)
{
    // Both tiles lie 512 from the cell in every sample, one above, one below: equal scores.
    const Image cell = Uniform(5, 5, {20000, 20000, 20000});
    const Rgb above{20512, 20512, 20512}, below{19488, 19488, 19488};
    // Swapping the library order swaps the winner, so among tied scores the earlier tile is kept.
    // Tone 0 leaves the chosen tile drawn as it is.
    EXPECT_EQ(PixelAt(tileOneCell(cell, 5, 5, {above, below}, 0.0f), 5, 2, 2), above);
    EXPECT_EQ(PixelAt(tileOneCell(cell, 5, 5, {below, above}, 0.0f), 5, 2, 2), below);
    // A later, closer tile still wins.
    EXPECT_EQ(PixelAt(tileOneCell(cell, 5, 5, {above, Rgb{20100, 20000, 20000}}, 0.0f), 5, 0, 0),
              (Rgb{20100, 20000, 20000}));
}

TEST_F(Mosaics, ToneTintsTheTileTowardsTheCell)
{
    // Cell (40000, 20000, 10000): P = (70000 / 3) / 65535 = 0.356046; tile grey 30000: lum = 0.457771.
    // Tinted: avg x lum / P = 51428.6, 25714.3, 12857.1.
    const Image cell = Uniform(5, 5, {40000, 20000, 10000});
    struct Case {
        float tone;
        Rgb expected;
    };
    // Tone blends the tint with the tile's own value. For example, 0.5 x 51428.6 + 0.5 x 30000 =
    // 40714.3.
    const Case cases[] = {{1.0f, {51428, 25714, 12857}},
                          {0.5f, {40714, 27857, 21428}},   // halfway to the tile's own 30000
                          {0.0f, {30000, 30000, 30000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tone);
        const Rgb got = PixelAt(tileOneCell(cell, 5, 5, {Rgb{30000, 30000, 30000}}, c.tone), 5, 3, 1);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[std::size_t(k)], c.expected[std::size_t(k)], 1) << k;
    }
    // A tint beyond white stops at 65535; a dark cell keeps P at 0.001 at least.
    const Rgb bright = PixelAt(tileOneCell(Uniform(5, 5, {65535, 65535, 0}), 5, 5, {Rgb{60000, 60000, 60000}}, 1.0f), 5, 0, 0);
    EXPECT_EQ(bright, (Rgb{65535, 65535, 0}));
    // A black cell raises P to 0.001. The tint is then 0 x lum / 0.001 = 0, with no division by
    // zero.
    const Rgb black = PixelAt(tileOneCell(Uniform(5, 5, {0, 0, 0}), 5, 5, {Rgb{30000, 30000, 30000}}, 1.0f), 5, 0, 0);
    EXPECT_EQ(black, (Rgb{0, 0, 0}));
}

// The photo mosaic written out plainly: the library from the test-visible builder, every tile scored over every
// row (no early drop), the first smallest score chosen, averages and tint per pixel.
Image referenceMosaic(const Image& src, int w, int h, const MP_Params& p)
{
    const MP_MosaicLayout L = MP_FotoMosaikLayout(&p, w, h);
    const int tw = L.tileWidth, th = L.tileHeight;
    const std::size_t tileSamples = std::size_t(tw) * th * 3;
    // The library buffer is sized for the maximum tile count, but only the n tiles the builder
    // reports are scored.
    std::vector<unsigned short> library(tileSamples * MP_MOSAIC_PHOTO_TILES), scratch(tileSamples);
    const int n = MP_FotoMosaikLibrary(src.data(), w, h, L.cutouts, tw, th, scratch.data(), library.data());
    Image out(src.size(), 0);
    for (int a = 0; a < h; a += th)
        for (int x0 = 0; x0 < w; x0 += tw) {
            // Right and bottom edge cells shrink to the part inside the picture. Library indices
            // still step by tw, so an edge cell compares against the top-left part of each tile.
            const int rows = std::min(th, h - a), cols = std::min(tw, w - x0);
            std::int64_t best = 0;
            int chosen = -1;
            for (int i = 0; i < n; ++i) {
                std::int64_t score = 0;
                for (int r = 0; r < rows; ++r) {
                    std::int64_t row = 0;
                    for (int x = 0; x < cols; ++x)
                        for (int k = 0; k < 3; ++k)
                            row += std::abs(int(PixelAt(src, w, x0 + x, a + r)[std::size_t(k)]) -
                                            int(library[std::size_t(i) * tileSamples + (std::size_t(r) * tw + x) * 3 + k]));
                    // Each row's sum is shifted right by 8 before it is added to the score. This
                    // per-row truncation is the scoring the engine's output is compared against.
                    score += row >> 8;
                }
                // A strict less-than keeps the first of equal scores, matching
                // TheFirstOfEqualScoresWins.
                if (chosen < 0 || score < best) best = score, chosen = i;
            }
            double sum[3] = {0, 0, 0};
            for (int r = 0; r < rows; ++r)
                for (int x = 0; x < cols; ++x)
                    for (int k = 0; k < 3; ++k) sum[k] += PixelAt(src, w, x0 + x, a + r)[std::size_t(k)];
            float avg[3];
            // The average comes from integer division, so it truncates. For example, a sum of 10
            // over 3 pixels averages 3.
            for (int k = 0; k < 3; ++k) avg[k] = float(std::int64_t(sum[k]) / (rows * cols));
            // The 0.001 floor keeps a black cell from dividing by zero.
            const float P = std::max(0.001f, ((avg[0] + avg[1] + avg[2]) / 3.0f) / 65535.0f);
            for (int r = 0; r < rows; ++r)
                for (int x = 0; x < cols; ++x) {
                    const unsigned short* t = &library[std::size_t(chosen) * tileSamples + (std::size_t(r) * tw + x) * 3];
                    const float lum = (float(t[0] + t[1] + t[2]) / 3.0f) / 65535.0f;
                    for (int k = 0; k < 3; ++k) {
                        // The tint is clamped to 65535 before blending. Tone 1 gives the pure
                        // tint, and tone 0 gives the tile sample unchanged.
                        const float v = L.tone * std::min(65535.0f, avg[k] * lum / P) + (1.0f - L.tone) * float(t[k]);
                        out[(std::size_t(a + r) * w + x0 + x) * 3 + k] = v >= 65535.0f ? 65535 : static_cast<unsigned short>(v);
                    }
                }
        }
    return out;
}

TEST_F(Mosaics, PhotoMosaicEqualsAPlainReferenceWithEdgeCells)
{
    // 37 x 23 with 5 x 5 tiles: the last column of cells is 2 wide, the last row 3 high.
    const int w = 37, h = 23;
    struct Case {
        const char* what;
        float cutouts, tone;
    };
    const Case cases[] = {{"one cut-out, tinted halfway", 0.0f, 0.5f},
                          {"two cut-outs a side, tiles as they are", 0.12f, 0.0f},
                          {"two cut-outs a side, fully tinted", 0.12f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = photoRecord(1.0f, c.cutouts, c.tone);
        const Image src = Noise(w, h, 370u);
        const Image expected = referenceMosaic(src, w, h, *p);
        // Guard samples after the destination stay as they were.
        Image in = src, out(src.size() + 30, 0x5A5A);
        ASSERT_EQ(MP_MT_calcPixelFotoMosaik(w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_TRUE(std::all_of(out.end() - 30, out.end(), [](unsigned short v) { return v == 0x5A5A; }));
        out.resize(src.size());
        EXPECT_EQ(out, expected);
        // The same record run through RunChecked must give the same reference picture.
        EXPECT_EQ(RunChecked(MP_MT_calcPixelFotoMosaik, *p, src, w, h), expected);
    }
}

TEST_F(Mosaics, UntintedUniformPictureComesBack)
{
    const Image src = Uniform(31, 17, {41000, 12000, 30001});
    // Untinted, every window of a uniform picture is one colour. The power-1 variant matches the
    // source within its truncation, so each pixel comes back within 1.
    const Image out = RunChecked(MP_MT_calcPixelFotoMosaik, *photoRecord(0.75f, 0.56f, 0.0f), src, 31, 17);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], src[i], 1) << i;
}

TEST_F(Mosaics, OneTaskPerTileRowAndProgressAfterEveryThreadCount)
{
    // 20 x 23 at Feinheit 1: 5-pixel tiles, tile rows at 0, 5, 10, 15, 20; one thread reports after each.
    auto p = ArtisticListRecord(oplist::definitionOf(oplist::operatorList(), "MP_calcPixelFotoMosaik"));
    p->p[0][0] = 1.0f;
    // Progress is mapped onto 0.25 to 0.75. Between the start and end values, one report follows
    // each tile row. For example, the row at 10 gives 0.25 + 0.5 x 10/23 = 0.4674.
    const std::vector<float> got = ReportedProgress("MP_calcPixelFotoMosaik", *p, 20, 23, 0.25f, 0.5f);
    const std::vector<float> expected = {0.25f, 0.25f + 0.5f * 5 / 23.0f, 0.25f + 0.5f * 10 / 23.0f,
                                         0.25f + 0.5f * 15 / 23.0f, 0.25f + 0.5f * 20 / 23.0f, 0.75f};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << i;
}

TEST_F(Mosaics, MissingImagesFailWithNothingWritten)
{
    struct Case {
        const char* what;
        int succeedFirst;
    };
    // succeedFirst is how many allocations succeed before the first refusal, so each case refuses
    // a later one of the three images named.
    const Case cases[] = {{"effect image", 0}, {"library", 1}, {"scratch tile", 2}};
    const Image src = Noise(23, 19, 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opkit::Sentinel dst(src.size());
        Image in = src;
        // Refusals stay on only around the call and are switched off before the checks, so later
        // code allocates normally.
        MP_TestFailAllocations(1, c.succeedFirst);
        const int rc = MP_MT_calcPixelFotoMosaik(23, 19, in.data(), dst.data(), 6, 6, photoRecord(0.5f, 0.5f, 0.5f).get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        // A run that fails must leave the destination as it was.
        EXPECT_TRUE(dst.untouched());
    }
}

// ---- Theme mosaic ------------------------------------------------------------------------------------------

// A theme of `side` x `side` texels whose 6 x 6 cells are each one grey of its own.
std::vector<unsigned short> cellTheme(int side, unsigned short first, unsigned short step)
{
    std::vector<unsigned short> t(std::size_t(side) * side * 3);
    // The cell side is side/6. min(5, ...) folds any remainder pixels into the last row and column
    // of cells when side is not a multiple of 6.
    const int cell = side / 6;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int r = std::min(5, y / cell), c = std::min(5, x / cell);
            // Cell r, c gets first + step x (6r + c). For example, row 3, column 2 is cell 20,
            // which gives first + 20 step.
            const unsigned short v = static_cast<unsigned short>(first + step * (6 * r + c));
            for (int k = 0; k < 3; ++k) t[(std::size_t(y) * side + x) * 3 + k] = v;
        }
    return t;
}

void installTheme(unsigned slot, int w, int h, const std::vector<unsigned short>& texels, int bytesPerPixel = 6)
{
    // 6 bytes per pixel holds three 16-bit samples. The copy stops at the texture's byte size, so
    // a texture allocated at 3 bytes per pixel takes only the first half of the texels.
    MP_AllocTexture(slot, w, h, bytesPerPixel, 0);
    void* data = MP_GetTextureData(slot);
    ASSERT_NE(data, nullptr);
    std::memcpy(data, texels.data(), std::min(texels.size() * 2, std::size_t(w) * h * bytesPerPixel));
}

TEST_F(Mosaics, ThemeTypeSelectsItsSlot)
{
    const unsigned short greys[3] = {10000, 30000, 50000};
    // With step 0, each slot's texture is one uniform grey: 10000, 30000 or 50000.
    for (unsigned k = 0; k < 3; ++k) installTheme(540 + k, 48, 48, cellTheme(48, greys[k], 0));
    const Image src = Noise(29, 21, 8u);
    const float types[3] = {0.0f, 0.5f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(types[k]);
        const Image out = RunChecked(MP_MT_calcPixelThemeMosaik, *themeRecord(types[k], 1.0f, 0.0f), src, 29, 21);
        // Untinted, every pixel is one of the five tone variants of that slot's grey.
        std::set<unsigned short> variants;
        // The set holds the five tone variants of the slot's grey. Any pixel outside it would mean
        // another slot or a tinted tile was used.
        for (float power : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f}) variants.insert(toneOf(greys[k], power));
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_TRUE(variants.count(out[i])) << i << ": " << out[i];
    }
    // The slots are freed so later tests find them empty.
    for (unsigned k = 0; k < 3; ++k) MP_FreeTexture(540 + k);
}

TEST_F(Mosaics, ThemeCellsAreASixthOfTheTexture)
{
    // 48 x 48 gives 8 x 8 cells of 36 greys far apart: a picture of one cell's untinted grey is matched by that
    // cell's tile exactly (a cell read across its neighbours would mix greys).
    installTheme(540, 48, 48, cellTheme(48, 3000, 1700));
    // Cell 20 has grey 3000 + 34000 = 37000, and its power-1 variant is the target. Neighbouring
    // cells differ by 1700, so a window straying across cells would not match it.
    const unsigned short target = toneOf(3000 + 1700 * 20, 1.0f);
    const Image src = Uniform(30, 20, {target, target, target});
    const Image out = RunChecked(MP_MT_calcPixelThemeMosaik, *themeRecord(0.0f, 1.0f, 0.0f), src, 30, 20);
    // Untinted, the exact match must reproduce the source pixel for pixel.
    EXPECT_EQ(out, src);
    MP_FreeTexture(540);
}

TEST_F(Mosaics, UnusableThemeTexturesCountAsMissing)
{
    struct Case {
        const char* what;
        int w, h, bytesPerPixel;
    };
    // An empty slot, 3-byte texels, or fewer than six texels on a side each make the run fail as
    // if out of memory.
    const Case cases[] = {{"empty slot", 0, 0, 6},
                          {"8-bit texels", 48, 48, 3},
                          {"five texels wide", 5, 48, 6},
                          {"five texels high", 48, 5, 6}};
    const Image src = Noise(17, 13, 9u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The slot is freed first, so each case starts from an empty slot whatever the previous
        // case installed.
        MP_FreeTexture(541);
        if (c.w > 0) installTheme(541, c.w, c.h, cellTheme(48, 1000, 900), c.bytesPerPixel);
        opkit::Sentinel dst(src.size());
        Image in = src;
        EXPECT_EQ(MP_MT_calcPixelThemeMosaik(17, 13, in.data(), dst.data(), 6, 6, themeRecord(0.5f, 0.5f, 0.5f).get()),
                  MP_OUTOFMEMORY);
        EXPECT_TRUE(dst.untouched());
    }
    MP_FreeTexture(541);
}

// Windows smaller than a tile (cut-outs of 2.3 x 1.9 pixels, theme cells of 8 x 8, tiles of 5 x 5) are
// interpolated by the scaler, whose table is an allocation: each allocation of a run refused in turn fails the
// run with the picture as it was, for both mosaics.
TEST_F(Mosaics, SmallWindowsFailOnEveryRefusedAllocation)
{
    installTheme(540, 48, 48, cellTheme(48, 3000, 1700));
    const int w = 23, h = 19;
    const Image src = Noise(w, h, 10u);
    // Cut-outs at 1 give ten a side, so 100 windows of 2.3 x 1.9 pixels on 23 x 19. The count
    // returned must exceed that window count.
    EXPECT_GT(opkit::ExpectRefusalsFailOrChangeNothing(MP_MT_calcPixelFotoMosaik, *photoRecord(0.5f, 1.0f, 0.5f), src, w, h),
              100)
        << "100 cut-outs";
    // The 48 x 48 theme has 36 cells of 8 x 8, and the count returned must exceed 36.
    EXPECT_GT(opkit::ExpectRefusalsFailOrChangeNothing(MP_MT_calcPixelThemeMosaik, *themeRecord(0.0f, 0.5f, 0.5f), src, w, h),
              36)
        << "36 theme cells";
    MP_FreeTexture(540);
}

// ---- Theme textures ------------------------------------------------------------------------------------------

const texturegen::TextureRecipe* recipeOf(const char* name)
{
    // A linear search of the generator's list by file name, returning nullptr when no recipe
    // matches.
    for (const texturegen::TextureRecipe& r : texturegen::textureList())
        if (std::strcmp(r.fileName, name) == 0) return &r;
    return nullptr;
}

TEST_F(Mosaics, GeneratedThemesGiveTheMatcherChoice)
{
    const char* names[] = {"2d_theme01.dat", "2d_theme02.dat", "2d_theme03.dat", "2d_theme04.dat"};
    std::vector<texturegen::Pixels> drawn;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const texturegen::TextureRecipe* r = recipeOf(name);
        ASSERT_NE(r, nullptr);
        // 384 = 6 x 64, so each of the 36 theme cells is 64 x 64 texels.
        EXPECT_EQ(r->width, 384);
        EXPECT_EQ(r->height, 384);
        drawn.push_back(texturegen::render(*r));
        // Every cell of the 6 x 6 grid differs from every other (in tone or shape).
        const texturegen::Pixels& px = drawn.back();
        std::set<std::vector<std::uint16_t>> cells;
        for (int cy = 0; cy < 6; ++cy)
            for (int cx = 0; cx < 6; ++cx) {
                std::vector<std::uint16_t> cell;
                // Row y of cell cx, cy starts at sample ((cy x 64 + y) x 384 + cx x 64) x 3 and
                // spans 64 pixels.
                for (int y = 0; y < 64; ++y)
                    cell.insert(cell.end(), px.begin() + ((cy * 64 + y) * 384 + cx * 64) * 3,
                                px.begin() + ((cy * 64 + y) * 384 + cx * 64 + 64) * 3);
                cells.insert(cell);
            }
        // The set must keep all 36 cells, which it only does if no two are sample for sample
        // equal.
        EXPECT_EQ(cells.size(), 36u);
    }
    // Each later theme is compared with the first only, so the four drawings must each differ from
    // it.
    for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[0]) << names[i];

    // The first theme in slot 540 carries a mosaic over a ramp.
    installTheme(540, 384, 384, drawn[0]);
    const Image src = opkit::Ramp(96, 64, 3000, 62000);
    // At tone 0.5, half tint and half tile mean the output cannot equal the ramp.
    const Image out = RunChecked(MP_MT_calcPixelThemeMosaik, *themeRecord(0.0f, 0.5f, 0.5f), src, 96, 64);
    EXPECT_NE(out, src);
    std::set<Rgb> colours;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) colours.insert(PixelAt(out, 96, x, y));
    // More than 50 distinct colours over 96 x 64 shows the tiles carry the theme's own texel
    // variation.
    EXPECT_GT(colours.size(), 50u) << "the tiles are not drawn from the theme's pictures";
    MP_FreeTexture(540);
}

}   // namespace
