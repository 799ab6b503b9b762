/*
 * Tests two engine views. The benchmark view samples a 16-bit RGB rectangle into an ARGB canvas.
 * The texture thumbnail fits a registry texture into a fixed box and fills the margins with the
 * background colour. The ScaledViews fixture sets that background to 0x2E2E2E and puts it back
 * afterwards, and it frees slot kSlot, which PutTexture fills. Outputs start filled with a canary,
 * so a pixel left unwritten, or one written past a row, shows up. The two thread tests render
 * inside EngineThreads, which re-initialises the engine with a chosen count and restores the
 * original count on destruction.
 */
#include "scaled_views.h"

#include "argb_canvas.h"
#include "engine_test_support.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"
#include "vector_level.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The engine's thread count is fixed by its initialisation; a second one resets every setting, so the
// original count and path come back on destruction, with the geometry tables the test support grew.
class EngineThreads
{
public:
    // Member initialisers run before the body, so the path and the current thread count are read
    // before reinit switches the engine to the new count.
    explicit EngineThreads(int threads) : m_path(MP_UI_GetTexturesPath()), m_threads(MP_UI_GetIdealThreadCount())
    {
        reinit(m_path.c_str(), threads);
    }
    ~EngineThreads()
    {
        reinit(m_path.c_str(), m_threads);
        // Rebuilds the geometry tables for 1024 x 1024 from a value-initialised parameter block
        // after the engine has gone back to its original count.
        static MP_Params empty{};
        MP_calcGeometrySets(1024, 1024, 0, &empty);
    }
    // Copying is deleted so that only one object re-initialises and restores the engine; a copy
    // would run the restore twice.
    EngineThreads(const EngineThreads&) = delete;
    EngineThreads& operator=(const EngineThreads&) = delete;

private:
    static void reinit(const char* path, int threads)
    {
        // Standard output is captured around MP_UI_Init and the captured text is thrown away,
        // which keeps the initialisation's printing out of the test output.
        testing::internal::CaptureStdout();
        MP_UI_Init(path, threads);
        testing::internal::GetCapturedStdout();
    }
    std::string m_path;
    int m_threads;
};

// The registry slot used by every thumbnail test, and TearDown frees it. ThumbnailWithoutTexture
// treats 1024 as past the registry, and this slot lies below that.
constexpr int kSlot = 1017;

// Fills registry slot kSlot with a texture of 16-bit RGB samples (or 8-bit when eightBit) and a display mode.
void PutTexture(int w, int h, int mode, bool eightBit, auto pixel)
{
    // Bytes per pixel are 3 for 8-bit RGB and 6 for 16-bit. The sample index (y * w + x) * 3 + k
    // is the same for both sizes. For example, the green sample of pixel (2, 1) in a 4-wide
    // texture is (1 * 4 + 2) * 3 + 1 = 19.
    MP_AllocTexture(kSlot, w, h, eightBit ? 3 : 6, mode);
    // An ASSERT inside a void helper returns from PutTexture only; the calling test keeps running
    // with whatever it already has.
    ASSERT_NE(MP_GetTextureData(kSlot), nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::array<int, 3> c = pixel(x, y);
            for (int k = 0; k < 3; ++k) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + k;
                if (eightBit) static_cast<unsigned char*>(MP_GetTextureData(kSlot))[i] = static_cast<unsigned char>(c[k]);
                else static_cast<unsigned short*>(MP_GetTextureData(kSlot))[i] = static_cast<unsigned short>(c[k]);
            }
        }
}

// Builds a pixel callback that ignores its coordinates, for a single-colour texture.
auto Uniform(int r, int g, int b) { return [=](int, int) { return std::array<int, 3>{r, g, b}; }; }

// Multiplying v by 0x010101 copies one byte into red, green and blue, so 0x4F gives 0xFF4F4F4F. It
// holds only for v up to 255.
std::uint32_t Grey(unsigned v) { return 0xFF000000u + v * 0x010101u; }

class ScaledViews : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Saves the background and sets 0x2E2E2E, the margin colour the thumbnail tests expect.
        // TearDown restores the saved value so later tests see the original.
        m_background = MP_UI_GetBackgroundColor();
        MP_UI_SetBackgroundColor(0x2E2E2E);
    }
    void TearDown() override
    {
        // Frees the slot whatever the test left in it, so one test's texture never reaches the
        // next.
        MP_FreeTexture(kSlot);
        MP_UI_SetBackgroundColor(m_background);
    }
    int m_background = 0;
};

TEST_F(ScaledViews, BenchmarkViewSamplesTheRectangle)
{
    // The high byte of each sample carries the coordinate pattern, and shown() keeps only that
    // byte. For x = 3, y = 5, red 0x0380 gives 0x03, green 0x057F gives 0x05, and blue (3 ^ 5) <<
    // 8 gives 0x06.
    std::vector<unsigned short> source(512 * 512 * 3);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            unsigned short* p = &source[(std::size_t(y) * 512 + x) * 3];
            p[0] = static_cast<unsigned short>((x & 0xFF) << 8 | 0x80);
            p[1] = static_cast<unsigned short>((y & 0xFF) << 8 | 0x7F);
            p[2] = static_cast<unsigned short>(((x ^ y) & 0xFF) << 8);
        }
    auto shown = [&](int x, int y) {
        const unsigned short* p = &source[(std::size_t(y) * 512 + x) * 3];
        return 0xFF000000u | (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
    };
    ArgbCanvas half(256, 256);
    // Halving 512 x 512 to 256 x 256 means output (j, i) must equal source (2j, 2i). It is checked
    // on a sparse grid of steps 5 and 3, and the canary shows nothing was written past the canvas.
    MP_UI_CalcBenchmarkView(256, 256, half.stride, 512, 512, 0, 0, 512, 512, source.data(), half.data());
    for (int i = 0; i < 256; i += 5)
        for (int j = 0; j < 256; j += 3) ASSERT_EQ(half.at(j, i), shown(2 * j, 2 * i)) << j << "," << i;
    EXPECT_TRUE(half.canaryIntact());

    ArgbCanvas whole(512, 512);
    MP_UI_CalcBenchmarkView(512, 512, whole.stride, 512, 512, 0, 0, 512, 512, source.data(), whole.data());
    for (int i = 0; i < 512; i += 7)
        for (int j = 0; j < 512; j += 3) ASSERT_EQ(whole.at(j, i), shown(j, i)) << j << "," << i;

    // One column per column from an offset; a window running past the right edge repeats the last column.
    ArgbCanvas shifted(256, 64);
    MP_UI_CalcBenchmarkView(256, 64, shifted.stride, 512, 512, 100, 0, 356, 64, source.data(), shifted.data());
    for (int j = 0; j < 256; ++j) ASSERT_EQ(shifted.at(j, 10), shown(100 + j, 10)) << j;
    EXPECT_TRUE(shifted.canaryIntact());
    ArgbCanvas past(256, 64);
    // The window 400..656 runs past the 512-wide source. Output column 200, for example, wants
    // column 600, so it shows min(600, 511) = 511.
    MP_UI_CalcBenchmarkView(256, 64, past.stride, 512, 512, 400, 0, 656, 64, source.data(), past.data());
    for (int j = 0; j < 256; ++j) ASSERT_EQ(past.at(j, 10), shown(std::min(400 + j, 511), 10)) << j;

    ArgbCanvas untouched(16, 16);
    // A null source, and then an output width of 0, must each leave every canvas pixel as the
    // canary.
    MP_UI_CalcBenchmarkView(16, 16, untouched.stride, 512, 512, 0, 0, 512, 512, nullptr, untouched.data());
    MP_UI_CalcBenchmarkView(0, 16, untouched.stride, 512, 512, 0, 0, 512, 512, source.data(), untouched.data());
    for (std::uint32_t p : untouched.pixels) ASSERT_EQ(p, ArgbCanvas::kCanary);
}

// The one-column-per-column view has a wide form: at every vector level each row, its tail of fewer than
// eight pixels included, must be the plain form's bit for bit, and nothing past the row written.
TEST_F(ScaledViews, BenchmarkViewIsTheSameAtEveryVectorLevel)
{
    // A fixed seed keeps the random samples, and so any failure, the same from run to run.
    std::mt19937 random(17);
    std::vector<unsigned short> source(40 * 9 * 3);
    for (unsigned short& v : source) v = static_cast<unsigned short>(random());
    auto shown = [&](int x, int y) {
        const unsigned short* p = &source[(std::size_t(y) * 40 + x) * 3];
        return 0xFF000000u | (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
    };
    const struct
    {
        int width, left;
    } cases[] = {{40, 0}, {1, 0}, {7, 3}, {8, 0}, {9, 31}, {17, 5}, {32, 8}, {33, 7}};
    for (const MP_VectorLevel level : {MP_VectorBaseline, MP_VectorAvx2, MP_VectorAvx512}) {
        if (MP_VectorLevelAvailable() < level) continue;   // a narrower build would run: nothing new to see
        MP_SetVectorLevelLimit(level);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << c.width << " from " << c.left);
            ArgbCanvas out(c.width, 9);
            MP_UI_CalcBenchmarkView(c.width, 9, out.stride, 40, 9, float(c.left), 0, float(c.left + c.width), 9,
                                    source.data(), out.data());
            for (int i = 0; i < 9; ++i)
                for (int j = 0; j < c.width; ++j) ASSERT_EQ(out.at(j, i), shown(c.left + j, i)) << j << "," << i;
            EXPECT_TRUE(out.canaryIntact());
        }
    }
    // Puts the limit back to the widest level, since the loop leaves it at the last level it ran.
    MP_SetVectorLevelLimit(MP_VectorAvx512);
}

TEST_F(ScaledViews, ThumbnailLetterboxesASquareTexture)
{
    // A 64 x 64 texture in a 100 x 50 box scales to 50 x 50 and is centred. Columns 25 to 74 show
    // the texture, and 25 columns of background lie on each side. Red 65535 comes out as
    // 0xFFFF0000.
    PutTexture(64, 64, 1, false, Uniform(65535, 0, 0));
    std::vector<std::uint32_t> out(100 * 50, ArgbCanvas::kCanary);
    ASSERT_EQ(MP_UI_DrawTextureThumbnail(100, 50, out.data(), kSlot), 1);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(out[y * 100 + x], x >= 25 && x <= 74 ? 0xFFFF0000u : 0xFF2E2E2Eu) << x << "," << y;
}

TEST_F(ScaledViews, ThumbnailDisplayModes)
{
    struct Case {
        const char* what;
        int mode;
        bool eightBit;
        std::array<int, 3> texel;
        int x, y;
        std::uint32_t expected;
    };
    // Points are taken inside the image area. For the magenta checkerboard, x 25 has bit 3 (value
    // 8) set and 33 does not, while y 8 has it and y 0 does not.
    const Case cases[] = {
        {"magenta shows the checkerboard: x bit 3 only", 1, false, {65535, 0, 65535}, 25, 0, Grey(0x4F)},
        {"neither bit", 1, false, {65535, 0, 65535}, 33, 0, Grey(0x2F)},
        {"both bits", 1, false, {65535, 0, 65535}, 25, 8, Grey(0x2F)},
        {"y bit 3 only", 1, false, {65535, 0, 65535}, 33, 8, Grey(0x4F)},
        {"almost magenta is a colour", 1, false, {65279, 0, 65535}, 25, 0, 0xFFFE00FFu},
        {"mode 2 compresses to mid tones", 2, false, {65535, 0, 65535}, 40, 20, 0xFFBF3FBFu},
        {"mode 3 greys red and green", 3, false, {65535, 0, 0}, 40, 20, Grey(127)},
        {"mode 0 shows the green channel of 8-bit data", 0, true, {10, 200, 90}, 40, 20, Grey(200)},
        {"mode 0 of 16-bit data", 0, false, {1000, 40000, 9000}, 40, 20, Grey(40000 >> 8)},
        {"8-bit colour", 1, true, {255, 128, 3}, 40, 20, 0xFFFF8003u},
        {"another mode leaves the inner pixels", 7, false, {65535, 0, 0}, 40, 20, ArgbCanvas::kCanary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutTexture(64, 64, c.mode, c.eightBit, Uniform(c.texel[0], c.texel[1], c.texel[2]));
        std::vector<std::uint32_t> out(100 * 50, ArgbCanvas::kCanary);
        ASSERT_EQ(MP_UI_DrawTextureThumbnail(100, 50, out.data(), kSlot), 1);
        EXPECT_EQ(out[c.y * 100 + c.x], c.expected);
        // Pixel 0 is a corner of the left margin, since every case's square texture is
        // letterboxed.
        EXPECT_EQ(out[0], 0xFF2E2E2Eu) << "margins in the background colour";
    }
}

TEST_F(ScaledViews, ThumbnailOfAWideTexture)
{
    // A 200 x 50 texture halves to 100 x 25 and is centred vertically. Rows 12 to 36 are green,
    // with 12 background rows above and 13 below.
    PutTexture(200, 50, 1, false, Uniform(0, 65535, 0));
    std::vector<std::uint32_t> out(100 * 50, ArgbCanvas::kCanary);
    ASSERT_EQ(MP_UI_DrawTextureThumbnail(100, 50, out.data(), kSlot), 1);
    for (int x : {0, 50, 99}) {
        EXPECT_EQ(out[11 * 100 + x], 0xFF2E2E2Eu);
        EXPECT_EQ(out[12 * 100 + x], 0xFF00FF00u);
        EXPECT_EQ(out[36 * 100 + x], 0xFF00FF00u);
        EXPECT_EQ(out[37 * 100 + x], 0xFF2E2E2Eu);
    }
}

TEST_F(ScaledViews, ThumbnailWithoutTexture)
{
    std::vector<std::uint32_t> out(100 * 50, ArgbCanvas::kCanary);
    MP_FreeTexture(kSlot);
    EXPECT_EQ(MP_UI_DrawTextureThumbnail(100, 50, out.data(), kSlot), 0) << "empty slot";
    EXPECT_EQ(MP_UI_DrawTextureThumbnail(100, 50, out.data(), 1024), 0) << "past the registry";
    EXPECT_EQ(MP_UI_DrawTextureThumbnail(100, 50, out.data(), -1), 0);
    // A valid texture is loaded so that the null output is the only reason left for the 0.
    PutTexture(8, 8, 1, false, Uniform(1, 2, 3));
    EXPECT_EQ(MP_UI_DrawTextureThumbnail(100, 50, nullptr, kSlot), 0) << "no output";
    for (std::uint32_t p : out) ASSERT_EQ(p, ArgbCanvas::kCanary);
}

TEST_F(ScaledViews, ThumbnailSameBytesAtOneAndThreeThreads)
{
    auto render = [](int threads) {
        EngineThreads engine(threads);
        // The background is set again after construction, because re-initialising the engine
        // resets its settings.
        MP_UI_SetBackgroundColor(0x2E2E2E);
        // The pattern varies in both x and y, so rows split differently between threads would give
        // different bytes.
        PutTexture(37, 23, 1, false, [](int x, int y) {
            return std::array<int, 3>{(x * 1777 + y * 31) & 0xFFFF, (y * 2900) & 0xFFFF, (x * y * 97) & 0xFFFF};
        });
        std::vector<std::uint32_t> out(100 * 61, ArgbCanvas::kCanary);
        MP_UI_DrawTextureThumbnail(100, 61, out.data(), kSlot);
        MP_FreeTexture(kSlot);
        return out;
    };
    const auto one = render(1), three = render(3);
    EXPECT_EQ(one, three);
    // Two different pixels rule out a match that holds only because the output is uniform.
    EXPECT_NE(one[30 * 100 + 50], one[30 * 100 + 60]) << "the texture's pattern reaches the output";
}

}   // namespace
