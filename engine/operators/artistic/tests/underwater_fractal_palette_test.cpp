// Under water, the escape-time fractal and the palette blocks against hand-computed values and plain loops,
// and the engine's start-up sample image.

#include "underwater_fractal_palette.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Fixture shared by every test below: SetUp calls EnsureArtisticEngine before each test body, and
// each test gets its own opkit::SettingsGuard, built with the fixture and destroyed when the test
// ends.
class ArtisticWaterFractalPalette : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

// ---- Under water ------------------------------------------------------------------------------------------

TEST_F(ArtisticWaterFractalPalette, UnderWaterFadesWithDepth)
{
    struct Case {
        int height;
        float depth;
        int row;
        Rgb out;
    };
    // Each case runs a white image 3 pixels wide and checks the pixel at x = 2 of one row. At
    // depth 0 the top row stays white and only red falls lower down (47843 at row 9 of 10). At
    // depth 1 only blue is left, falling from 16383 on row 0 to 0 on the last row of 12.
    const Case cases[] = {
        {10, 0.0f, 0, {65535, 65535, 65535}}, {10, 0.0f, 9, {47843, 65535, 65535}},
        {100, 0.0f, 99, {46071, 65535, 65535}}, {12, 1.0f, 0, {0, 0, 16383}},
        {12, 1.0f, 10, {0, 0, 3}},              {12, 1.0f, 11, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.height) + " rows, depth " + std::to_string(k.depth) + ", row " +
                     std::to_string(k.row));
        auto p = opkit::Record(1);
        // The first slot of a one-slot record carries the depth.
        p->p[0][0] = k.depth;
        const Image out = RunChecked(MP_MT_calcPixelUnderWater, *p, Uniform(3, k.height, {65535, 65535, 65535}), 3,
                                     k.height);
        EXPECT_EQ(PixelAt(out, 3, 2, k.row), k.out);
    }
}

// The same source is run once through RunOutOfPlace and once through RunChecked with geometry set
// 2 filled in. Because that set's opacity is at least 1 on every pixel, the two results must agree
// within 1.
TEST_F(ArtisticWaterFractalPalette, UnderWaterFullWorkerMatchesThePlainOne)
{
    const int w = 21, h = 33;
    const Image src = Noise(w, h, 40u);
    auto p = opkit::Record(1);
    p->p[0][0] = 0.4f;
    const Image plain = RunOutOfPlace(MP_MT_calcPixelUnderWater, *p, src, w, h);
    const float everywhere[8] = {1.0f, 2.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f};
    std::memcpy(p->p[2], everywhere, sizeof everywhere);
    const Image full = RunChecked(MP_MT_calcPixelUnderWater, *p, src, w, h);
    // The sets are recomputed on the same record so the test can check its own premise, that the
    // whole image lies inside the set.
    ASSERT_EQ(MP_calcGeometrySets(w, h, 2, p.get()), MP_SUCCESS);   // the weights the runs used
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_GE(MP_calcGeometryMethodOpacity(x, y, w, h, 2, p.get()), 1.0f);
    // A tolerance of 1 allows for rounding between the two paths.
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_NEAR(full[i], plain[i], 1) << i;
}

// ---- Fractal ----------------------------------------------------------------------------------------------

std::unique_ptr<MP_Params> fractalDefaults()
{
    // Five parameter slots with the values the overview test expects. The context they give is 256
    // iterations, zoom 1 and a window centred on (-0.65, 0), 3.3 wide and 2.6 high.
    auto p = opkit::Record(5);
    p->p[0][0] = 0.0241f;
    p->p[2][0] = 0.25f;
    p->p[3][0] = p->p[3][1] = 0.5f;
    p->p[4][2] = 0.5f;
    p->p[4][3] = p->p[4][4] = 0.7f;
    return p;
}

TEST_F(ArtisticWaterFractalPalette, FractalDefaultsGiveTheOverview)
{
    // The source holds 777 in every sample, while the expected colours below are fixed values.
    const Image out = RunChecked(MP_MT_calcPixelMandelbrot, *fractalDefaults(), Image(250 * 250 * 3, 777), 250, 250);
    const MP_ArtisticContext& c = MP_ArtisticCtx;
    EXPECT_EQ(c.fractalIterations, 256);
    EXPECT_FLOAT_EQ(c.fractalZoom, 1.0f);
    EXPECT_FLOAT_EQ(c.fractalOffset, 0.5f);
    // Together these pin the window to x in [-2.3, 1.0] and y in [-1.3, 1.3].
    EXPECT_FLOAT_EQ(c.fractalCentre[0] - 1.65f, -2.3f);
    EXPECT_FLOAT_EQ(c.fractalCentre[0] + 1.65f, 1.0f);
    EXPECT_FLOAT_EQ(c.fractalCentre[1] - 1.3f, -1.3f);
    struct Case {
        int x, y;
        Rgb out;
    };
    // On a 250-pixel grid a step is 3.3 / 250 = 0.0132 across and 2.6 / 250 down. Pixel (60, 125)
    // is -2.3 + 60 * 0.0132 = -1.508 on y = 0. Green follows 1 - t with t = 0.5 + iterations /
    // 256, for example 0.49609375 * 65535 = 32511 after 1 iteration, and it drops by 256 per
    // iteration.
    const Case cases[] = {
        {0, 0, {23235, 32511, 32511}},   // escapes after 1 iteration
        {249, 0, {23052, 32255, 32255}},  // after 2
        {125, 0, {22869, 31999, 31999}},  // after 3
        {174, 125, {0, 0, 0}},            // on the real axis, inside
        {60, 125, {0, 0, 0}},             // (-1.508, 0), no escape within N
    };
    for (const Case& k : cases) EXPECT_EQ(PixelAt(out, 250, k.x, k.y), k.out) << k.x << "," << k.y;
}

TEST_F(ArtisticWaterFractalPalette, FractalIterationOfSinglePoints)
{
    const MP_FractalPoint origin = MP_FractalIterate(0.0f, 0.0f, 256);
    EXPECT_FALSE(origin.escaped);
    EXPECT_EQ(origin.iterations, 1);   // the cycle test meets the saved point (0, 0) in the second iteration
    // The window's top-left corner, the point of pixel (0, 0), escapes on its first iteration.
    const MP_FractalPoint far = MP_FractalIterate(-2.3f, -1.3f, 256);
    EXPECT_TRUE(far.escaped);
    EXPECT_EQ(far.iterations, 1);
    // This is the point of pixel (60, 125), which stays black in the overview.
    const MP_FractalPoint inside = MP_FractalIterate(-1.508f, 0.0f, 256);
    EXPECT_FALSE(inside.escaped);
}

TEST_F(ArtisticWaterFractalPalette, FractalTintAndZoom)
{
    auto p = fractalDefaults();
    p->p[4][2] = p->p[4][3] = p->p[4][4] = 0.0f;   // every channel 0.001: the tint used is (1, 1, 1)
    Image out = RunOutOfPlace(MP_MT_calcPixelMandelbrot, *p, Image(40 * 30 * 3, 0), 40, 30);
    // Green after one iteration is 32511, and with tint (1, 1, 1) red and blue equal it.
    EXPECT_EQ(PixelAt(out, 40, 0, 0), (Rgb{32511, 32511, 32511}));

    p = fractalDefaults();
    p->p[1][0] = 1.0f;   // Z = 100: a window 0.033 x 0.026 about the centre (-0.65, 0)
    p->p[3][0] = 0.469697f;  // centre about (-0.75, 0.1): the boundary, where escape times vary
    p->p[3][1] = 0.538462f;
    const int w = 33, h = 26;
    out = RunChecked(MP_MT_calcPixelMandelbrot, *p, Image(std::size_t(w) * h * 3, 0), w, h);
    EXPECT_FLOAT_EQ(MP_ArtisticCtx.fractalZoom, 100.0f);
    // The test rebuilds the centre by mapping the slot-3 fractions onto [-2.3, 1.0] and [-1.3,
    // 1.3]. For example, 3.3 * 0.469697 - 2.3 is about -0.75.
    const float cx = 3.3f * 0.469697f - 2.3f, cy = 2.6f * 0.538462f - 1.3f;
    // Pixel (x, y) is the point x0 + x dx, y0 + y dy of a window 3.3 / Z wide and 2.6 / Z high.
    const float x0 = cx - 1.65f / 100.0f, dx = ((cx + 1.65f / 100.0f) - x0) / float(w);
    const float y0 = cy - 1.3f / 100.0f, dy = ((cy + 1.3f / 100.0f) - y0) / float(h);
    // At Z = 100 the window is 3.3 / 100 wide and 2.6 / 100 high.
    EXPECT_NEAR(dx * float(w), 0.033f, 1e-6f);
    EXPECT_NEAR(dy * float(h), 0.026f, 1e-6f);
    int distinct = 0;
    Rgb previous{};
    // The test samples every second column and every third row. Points that never escape must be
    // black, and escaped points are checked on green alone.
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 2) {
            const MP_FractalPoint q = MP_FractalIterate(float(x) * dx + x0, float(y) * dy + y0, 256);
            const Rgb o = PixelAt(out, w, x, y);
            if (!q.escaped) {
                EXPECT_EQ(o, (Rgb{0, 0, 0})) << x << "," << y;
                continue;
            }
            // t is folded into [0, 1], so it rises and then falls. For example, 0.5 + 200 / 256 =
            // 1.28125 folds to 0.71875, which gives green from 0.28125.
            float t = std::fmod(0.5f + float(q.iterations) / 256.0f, 2.0f);
            if (t > 1.0f) t = 2.0f - t;
            EXPECT_EQ(o[1], MP_FloatToUShort(1.0f - t)) << x << "," << y;   // green is the strongest channel
            distinct += o != previous;
            previous = o;
        }
    // More than three colour changes between samples show the zoomed window crosses the boundary,
    // not a flat region.
    EXPECT_GT(distinct, 3);
}

// ---- Palette blocks ---------------------------------------------------------------------------------------

const int kPalette[16][3] = {
    {0, 0, 0},       {255, 255, 255}, {104, 55, 43},  {112, 164, 178}, {111, 61, 134}, {88, 141, 67},
    {53, 40, 121},   {184, 199, 111}, {111, 79, 37},  {67, 57, 0},     {154, 103, 89}, {68, 68, 68},
    {108, 108, 108}, {154, 210, 132}, {108, 94, 181}, {149, 149, 149},
};

// An entry c in 0..255 maps to c * 256 - 1, and 0 stays 0. So 255 gives 65279 and 68 gives 17407.
unsigned short paletteOut(int c) { return c > 0 ? static_cast<unsigned short>(c * 256 - 1) : 0; }

// The blocks written out in the test: 2s x s from the top left, integer means, nearest entry, lower on a tie.
Image paletteOracle(const Image& src, int w, int h, int s)
{
    Image out(src.size());
    for (int by = 0; by < h; by += s)
        for (int bx = 0; bx < w; bx += 2 * s) {
            // n counts the pixels actually visited, so blocks clipped at the right or bottom edge
            // average only their own pixels.
            long long sum[3] = {0, 0, 0}, n = 0;
            for (int y = by; y < std::min(h, by + s); ++y)
                for (int x = bx; x < std::min(w, bx + 2 * s); ++x, ++n)
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += PixelAt(src, w, x, y)[ch];
            int best = 0;
            long long bestD = -1;
            for (int i = 0; i < 16; ++i) {
                long long d = 0;
                for (int ch = 0; ch < 3; ++ch) {
                    // Integer division takes the mean, and the shift by 8 brings it to the 0..255
                    // scale of kPalette, truncating both times.
                    const long long e = ((sum[ch] / n) >> 8) - kPalette[i][ch];
                    d += e * e;
                }
                // The strict < keeps the lower index when two entries are equally near.
                if (bestD < 0 || d < bestD) bestD = d, best = i;
            }
            for (int y = by; y < std::min(h, by + s); ++y)
                for (int x = bx; x < std::min(w, bx + 2 * s); ++x)
                    SetPixel(out, w, x, y,
                             {paletteOut(kPalette[best][0]), paletteOut(kPalette[best][1]), paletteOut(kPalette[best][2])});
        }
    return out;
}

// The oracle calls below pair raster 0.2222 with s = 3 and raster 0.5 with s = 5.
std::unique_ptr<MP_Params> paletteRecord(float raster = 0.2222f)
{
    auto p = opkit::Record(1);
    p->p[0][0] = raster;
    return p;
}

TEST_F(ArtisticWaterFractalPalette, EveryPaletteEntryComesBackAsItself)
{
    // An entry times 256 has a zero low byte, so a uniform 6 x 3 image, one full block at s = 3,
    // averages back to exactly that entry.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const Rgb in{static_cast<unsigned short>(kPalette[i][0] * 256), static_cast<unsigned short>(kPalette[i][1] * 256),
                     static_cast<unsigned short>(kPalette[i][2] * 256)};
        const Image out = RunOutOfPlace(MP_MT_calcPixelC64, *paletteRecord(), Uniform(6, 3, in), 6, 3);
        EXPECT_EQ(out, Uniform(6, 3, {paletteOut(kPalette[i][0]), paletteOut(kPalette[i][1]), paletteOut(kPalette[i][2])}));
    }
}

TEST_F(ArtisticWaterFractalPalette, UniformBlocksTakeTheNearestEntry)
{
    struct Case {
        Rgb in, out;
    };
    // 22528 is 88 * 256, and grey 88 is 20 away from both 68 and 108. 65535 shifts down to 255 and
    // takes the white entry, which gives 65279.
    const Case cases[] = {
        {{0x6800, 0x3700, 0x2B00}, {26623, 14079, 11007}},   // index 2
        {{22528, 22528, 22528}, {17407, 17407, 17407}},      // grey 88: a tie of 11 and 12 keeps 11
        {{65535, 65535, 65535}, {65279, 65279, 65279}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RunChecked(MP_MT_calcPixelC64, *paletteRecord(), Uniform(6, 3, k.in), 6, 3), Uniform(6, 3, k.out));
    EXPECT_EQ(MP_C64Nearest(88, 88, 88), 11);
}

TEST_F(ArtisticWaterFractalPalette, BlocksAreCutAtTheEdges)
{
    // 13 x 7 with s = 3: columns 0-5, 6-11, 12 and rows 0-2, 3-5, 6; one bright pixel per block, so a block that
    // took a neighbour's pixels would change colour.
    const int w = 13, h = 7;
    Image bright = Uniform(w, h, {0, 0, 0});
    // The nine points put one white pixel in each of the 3 x 3 blocks.
    const int points[9][2] = {{2, 1}, {8, 0}, {12, 2}, {5, 5}, {6, 3}, {12, 4}, {0, 6}, {11, 6}, {12, 6}};
    for (const auto& q : points) SetPixel(bright, w, q[0], q[1], {65535, 65535, 65535});
    const Image out = RunChecked(MP_MT_calcPixelC64, *paletteRecord(), bright, w, h);
    EXPECT_EQ(out, paletteOracle(bright, w, h, 3));
    EXPECT_EQ(PixelAt(out, w, 12, 6), (Rgb{65279, 65279, 65279}));   // a block of one pixel
    // The 1 x 3 block at column 12 averages 65535 / 3 = 21845, which shifts to 85. That is 17 from
    // 68 and 23 from 108. The 6 x 3 block at the origin averages 65535 / 18 = 3640, which shifts
    // to 14 and is nearest black.
    EXPECT_EQ(PixelAt(out, w, 12, 0), (Rgb{17407, 17407, 17407}));   // a third white: grey 85 -> 68
    EXPECT_EQ(PixelAt(out, w, 0, 0), (Rgb{0, 0, 0}));                // an eighteenth white stays black

    const Image noise = Noise(w, h, 50u);
    EXPECT_EQ(RunChecked(MP_MT_calcPixelC64, *paletteRecord(), noise, w, h), paletteOracle(noise, w, h, 3));
    // With s = 5 the rows split into 0-4 and 5-7, and each block's width of 2s is cut to the
    // single column.
    const Image column = Noise(1, 8, 51u);   // 1 pixel wide: blocks of 1 x s
    EXPECT_EQ(RunChecked(MP_MT_calcPixelC64, *paletteRecord(0.5f), column, 1, 8), paletteOracle(column, 1, 8, 5));
}

TEST_F(ArtisticWaterFractalPalette, PaletteFullPathWithOneSet)
{
    const int w = 30, h = 20;
    const Image src = Noise(w, h, 52u);
    auto p = paletteRecord();
    const Image plain = RunOutOfPlace(MP_MT_calcPixelC64, *p, src, w, h);
    // Unlike the all-inside set above, this one covers only part of the image.
    const float set[8] = {1.0f, 0.3f, 0.3f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::memcpy(p->p[2], set, sizeof set);
    const Image full = RunChecked(MP_MT_calcPixelC64, *p, src, w, h);
    ASSERT_EQ(MP_calcGeometrySets(w, h, 2, p.get()), MP_SUCCESS);   // the weights the runs used
    int inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float g = MP_calcGeometryMethodOpacity(x, y, w, h, 2, p.get());
            inside += g >= 1.0f;
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + ch;
                // Pixels fully inside the set must match the plain run. Pixels with opacity at or
                // below 0 must keep the source as storeOf gives it. Pixels in between are not
                // checked.
                if (g >= 1.0f) {
                    EXPECT_NEAR(full[i], plain[i], 1);
                }
                if (g <= 0.0f) {
                    EXPECT_EQ(full[i], storeOf(src[i]));
                }
            }
        }
    // This guards against a set that covers nothing, which would leave the inside comparison
    // unexercised.
    EXPECT_GT(inside, 0);
}

// ---- Start-up sample image --------------------------------------------------------------------------------

TEST_F(ArtisticWaterFractalPalette, InitRendersTheFractalSample)
{
    // The test reads MP_SampleImage as left before it runs, without calling anything to fill it
    // first.
    ASSERT_NE(MP_SampleImage, nullptr);
    const int n = MP_SAMPLE_IMAGE_SIZE;
    ASSERT_EQ(n, 250);
    const Image sample(MP_SampleImage, MP_SampleImage + std::size_t(n) * n * 3);
    // These are the same colours the overview test expects from fractalDefaults.
    EXPECT_EQ(PixelAt(sample, n, 0, 0), (Rgb{23235, 32511, 32511}));
    EXPECT_EQ(PixelAt(sample, n, 249, 0), (Rgb{23052, 32255, 32255}));
    EXPECT_EQ(PixelAt(sample, n, 174, 125), (Rgb{0, 0, 0}));
    auto p = opkit::Record(5);
    std::memset(p.get(), 0, sizeof(MP_Params));   // init's record is zeroed but for the list defaults
    p->p[0][0] = 0.0241f;
    p->p[2][0] = 0.25f;
    p->p[3][0] = p->p[3][1] = 0.5f;
    p->p[4][2] = 0.5f;
    p->p[4][3] = p->p[4][4] = 0.7f;
    // Slot 5 is set only here, on top of the values fractalDefaults uses.
    p->p[5][1] = 100.0f;
    // Rerunning the operator with this record must rebuild the sample sample-for-sample.
    EXPECT_EQ(RunOutOfPlace(MP_MT_calcPixelMandelbrot, *p, Image(sample.size(), 0), n, n), sample);
}

}   // namespace
