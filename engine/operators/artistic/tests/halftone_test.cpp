// Halftone: the staggered lattice, the dot radius from the window's darkness, the weights, the in-place rule,
// clipped dots at the edges, the missing scratch image and progress.

#include "artistic.h"

#include "artistic_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_list_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// record() builds the list's own record for the operator and sets column 0 of rows 0 to 2 to size,
// intensity and sharpness.
class Halftone : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    static std::unique_ptr<MP_Params> record(float size, float intensity, float sharpness)
    {
        auto p = ArtisticListRecord(oplist::definitionOf(oplist::operatorList(), "MP_calcPixelHalftone"));
        p->p[0][0] = size;
        p->p[1][0] = intensity;
        p->p[2][0] = sharpness;
        return p;
    }
    static MP_DriverFn driver() { return MP_GetDriver("MP_calcPixelHalftone"); }
    opkit::SettingsGuard guard;
};

// The dots in their order, each pixel of a dot darkened from `img` itself: with img the source kept apart (two
// buffers) or the picture being drawn (in place).
void drawDots(Image& out, const Image* source, int W, int H, float e, int f, float dk, float ex)
{
    // With source null, windows and darkened pixels are read from out itself, so later dots see
    // what earlier dots drew.
    const Image& read = source ? *source : out;
    int rowIndex = 0;
    // Rows of centres are 2f apart, starting at -2f, and alternate rows start at -f and -2f. For f
    // = 2, row 0 lies at y = -4 with x = -2, 2, ...; y = 0 has x = -4, 0, 4; y = 4 has x = -2, 2,
    // 6. Starting before 0 and running 2f past the far edge draws the clipped dots too.
    for (long yc = -2L * f; yc < H + 2L * f; yc += 2L * f, ++rowIndex)
        for (long xc = rowIndex % 2 == 0 ? -f : -2L * f; xc < W + 2L * f; xc += 2L * f) {
            std::uint64_t sum = 0, count = 0;
            for (long y = std::max(0L, yc - f); y <= std::min(yc + f, long(H) - 1); ++y)
                for (long x = std::max(0L, xc - f); x <= std::min(xc + f, long(W) - 1); ++x) {
                    const Rgb v = PixelAt(read, W, int(x), int(y));
                    // The grey value is (r + 2g + b) >> 2, averaged over a window of side 2f + 1
                    // cut to the picture.
                    sum += (unsigned(v[0]) + 2u * v[1] + v[2]) >> 2;
                    ++count;
                }
            // A window entirely outside the picture counts no pixels and draws no dot.
            if (count == 0) continue;
            // Worked example: e = 26, mean 32768 and ex = 1 give 26 x 1.414 x 32767 / 65535, about
            // 18.38.
            const float K = e * 1.414f * std::pow(float(65535 - long(sum / count)) / 65535.0f, ex);
            // Written as !(K > 1) so that a NaN K also draws nothing; K <= 1 draws no dot.
            if (!(K > 1.0f)) continue;
            // L bounds the box, and P = floor(K^2) is the squared radius; pixels with d2 >= P are
            // left alone.
            const long L = long(K), P = long(K * K);
            for (long y = std::max(0L, yc - L); y <= std::min(yc + L, long(H) - 1); ++y)
                for (long x = std::max(0L, xc - L); x <= std::min(xc + L, long(W) - 1); ++x) {
                    const long d2 = (y - yc) * (y - yc) + (x - xc) * (x - xc);
                    if (d2 >= P) continue;
                    // q is a factor in units of 1/16384. It is (1 - dk) x 16384 at the centre and
                    // rises towards 16384 at the rim. For example, dk = 0.5 gives 8192, so 32768
                    // becomes 16384; dk = 1 gives 0, which is black.
                    const int q = int((1.0f - dk) * 16384.0f + float(d2) * (dk * 16384.0f / (K * K)));
                    const Rgb v = PixelAt(read, W, int(x), int(y));
                    SetPixel(out, W, int(x), int(y),
                             {static_cast<unsigned short>((v[0] * q) >> 14), static_cast<unsigned short>((v[1] * q) >> 14),
                              static_cast<unsigned short>((v[2] * q) >> 14)});
                }
        }
}

TEST_F(Halftone, SmallestSizePutsCentresFourApartRowsShiftedByTwo)
{
    int f = 0;
    EXPECT_EQ(MP_HalftoneCellSize(0.0f, 1.0f, &f), 2.0f);
    EXPECT_EQ(f, 2);
    // Grey 32768, "Schärfe" 0: K = 2 x 1.414 x 0.5 = 1.414, so a dot is its centre alone; "Intensität" 1 blacks it.
    const int W = 21, H = 17;
    const Image src = Uniform(W, H, {32768, 32768, 32768});
    const Image out = RunChecked(driver(), *record(0.0f, 1.0f, 0.0f), src, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // rows yc = 0, 4, 8, ...: centres x = 0, 4, ... in the rows 0, 8, 16 and x = 2, 6, ... in 4, 12
            const bool centre = y % 4 == 0 && x % 4 == ((y / 4) % 2 == 0 ? 0 : 2);
            // Intensity 1 makes q = 0, so each single-pixel dot turns black.
            const unsigned short want = centre ? 0 : 32768;
            ASSERT_EQ(PixelAt(out, W, x, y), (Rgb{want, want, want})) << x << "," << y;
        }
}

TEST_F(Halftone, MidGreyDotsOfTheWorkedExample)
{
    int f = 0;
    EXPECT_EQ(MP_HalftoneCellSize(0.5f, 1.0f, &f), 26.0f);
    EXPECT_EQ(f, 26);
    const int W = 110, H = 90;
    const Image src = Uniform(W, H, {32768, 32768, 32768});
    const Image out = RunOutOfPlace(driver(), *record(0.5f, 0.5f, 0.0f), src, W, H);
    for (const auto& c : {std::pair{0, 0}, std::pair{52, 0}, std::pair{104, 0}, std::pair{26, 52}, std::pair{78, 52}})
        EXPECT_EQ(PixelAt(out, W, c.first, c.second), (Rgb{16384, 16384, 16384})) << c.first << "," << c.second;
    const float K = 26.0f * 1.414f * (32767.0f / 65535.0f);   // 18.38
    const int centres[][2] = {{0, 0}, {52, 0}, {104, 0}, {26, 52}, {78, 52}, {-26, 52}, {130, 52}, {0, 104}, {52, 104},
                              {104, 104}, {-26, -52}, {26, -52}, {78, -52}, {130, -52}};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float nearest = 1e9f;
            for (const auto& c : centres) nearest = std::min(nearest, std::hypot(float(x - c[0]), float(y - c[1])));
            // Pixels farther than K from every centre must keep the source grey.
            if (nearest > K) {
                ASSERT_EQ(PixelAt(out, W, x, y), (Rgb{32768, 32768, 32768})) << x << "," << y;
            }
        }
    Image want = src;
    drawDots(want, &src, W, H, 26.0f, 26, 0.5f, 1.0f);
    EXPECT_EQ(out, want);
}

TEST_F(Halftone, PicturesAndSettingsThatDrawNoDot)
{
    struct Case {
        const char* name;
        Image src;
        float intensity;
    };
    // Intensity 0 gives q = 16384 on every dot pixel. White makes the darkness 0. 65000 leaves K
    // too small to draw at this size.
    const Case cases[] = {
        {"Intensität 0 keeps every dot pixel", Noise(37, 29, 40u), 0.0f},
        {"white gives K = 0", Uniform(37, 29, {65535, 65535, 65535}), 1.0f},
        {"K not above the preview scale", Uniform(37, 29, {65000, 65000, 65000}), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunOutOfPlace(driver(), *record(0.49f, c.intensity, 0.5f), c.src, 37, 29), c.src);
    }
}

TEST_F(Halftone, SharperSettingGivesSmallerMidToneDots)
{
    const int W = 64, H = 64;
    const Image src = Uniform(W, H, {30000, 30000, 30000});
    auto changed = [&](float sharpness) {
        const Image out = RunOutOfPlace(driver(), *record(0.2f, 0.8f, sharpness), src, W, H);
        std::size_t n = 0;
        for (std::size_t i = 0; i < out.size(); ++i) n += out[i] != src[i];
        return n;
    };
    const std::size_t soft = changed(0.0f), sharp = changed(1.0f);
    EXPECT_GT(sharp, 0u);
    EXPECT_LT(sharp, soft);
}

TEST_F(Halftone, InPlaceGivesWhatTwoBuffersGive)
{
    // Dark noise and a large size: neighbouring dots overlap and windows reach into earlier dots, so drawing
    // straight into the picture would darken what later dots average.
    const int W = 45, H = 38;
    Image src = Noise(W, H, 41u);
    // Quartering every sample makes the picture dark, so K grows and the dots overlap.
    for (unsigned short& v : src) v = static_cast<unsigned short>(v >> 2);
    auto p = record(0.1f, 0.7f, 0.3f);
    int f = 0;
    const float e = MP_HalftoneCellSize(0.1f, 1.0f, &f);
    const float ex = 1.3f * 1.3f;

    Image twoBuffers = src;
    drawDots(twoBuffers, &src, W, H, e, f, 0.7f, ex);
    Image inPlace = src;
    drawDots(inPlace, nullptr, W, H, e, f, 0.7f, ex);
    // Guards the fixture: if both references agreed, the two driver runs below could not tell the
    // two rules apart.
    ASSERT_NE(twoBuffers, inPlace) << "the fixture does not show the rule";

    EXPECT_EQ(RunOutOfPlace(driver(), *p, src, W, H), twoBuffers);
    // The in-place run must match the two-buffer reference, so its windows read the unchanged
    // source, not dots already drawn.
    EXPECT_EQ(opkit::RunInPlace(driver(), *p, src, W, H), twoBuffers);
}

TEST_F(Halftone, MissingScratchImageFailsAndWritesNothing)
{
    const Image src = Noise(20, 20, 42u);
    opkit::Sentinel dst(src.size());
    Image in = src;
    // The buffer is cleared and the allocation failure is set just before the call, then reset
    // right after it so later tests allocate normally.
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 0);
    auto p = record(0.49f, 0.5f, 0.5f);
    EXPECT_EQ(driver()(20, 20, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    // On failure the destination keeps every sample it had before the call.
    EXPECT_TRUE(dst.untouched());
}

TEST_F(Halftone, BlendedRunLaysTheDotsOverTheSource)
{
    // Opacity 0 through the blend pass: every pixel is the source through the float round trip, dots or not.
    const int W = 30, H = 22;
    const Image src = Noise(W, H, 43u);
    auto p = record(0.2f, 1.0f, 0.0f);
    p->p[3][1] = 0.0f;
    const Image out = RunChecked(driver(), *p, src, W, H);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(src[i])) << i;
}

TEST_F(Halftone, ProgressAfterCentreRowsOnMultiplesOf1024)
{
    auto p = record(0.0f, 0.5f, 0.5f);   // f = 2: rows of centres 4 apart
    const std::vector<float> got = ReportedProgress("MP_calcPixelHalftone", *p, 8, 2100);
    // Rows up to 2100 reach 0, 1024 and 2048, giving three reports.
    const std::vector<float> want = {0.0f, 1024.0f / 2100.0f, 2048.0f / 2100.0f};
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
}

}   // namespace
