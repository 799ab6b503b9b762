/*
 * Exercises the thumbnail entry points: the fit rectangle that places a source of one aspect
 * inside a target, the render of an interleaved 16-bit RGB source into one packed opaque pixel per
 * unsigned with an optional overlay row, its refusals, and its independence from the engine's
 * thread count. Every test first makes sure the engine is initialised. ScopedThreads swaps the
 * thread count for one scope and then restores the previous count and textures path, so the tests
 * that use it leave the engine at the count they found.
 */
#include "thumbnail_render.h"

#include "engine_test_support.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three unsigned shorts per pixel, interleaved; the size is multiplied in size_t so large sizes do
// not overflow int.
std::vector<unsigned short> Uniform(int w, int h, unsigned short value)
{
    return std::vector<unsigned short>(size_t(w) * size_t(h) * 3, value);
}

// One positive set in the middle of the picture: half size 0.25, sharpness and roundness 0.5, intensity 1.
std::vector<float> RowWithCentredSet()
{
    // The render calls pass length 256 with this row, so slots 8 onward stay zero unless a test
    // fills them, as SameBytesAtOneAndThreeThreads does with a second set in slots 8..15.
    std::vector<float> row(256, 0.0f);
    const float set[8] = {1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::copy(set, set + 8, row.begin());
    return row;
}

// Low byte only; callers shift a packed pixel right by 8 or 16 first to read the other two
// channels.
unsigned Channel(unsigned pixel) { return pixel & 0xFF; }

// Re-initialises the engine at a given thread count for one scope. The destructor re-initialises
// with the saved count and path and then rebuilds the geometry sets from zeroed parameters at 1024
// x 1024. Declare it inside the loop body so each count is undone before the next one is set.
class ScopedThreads
{
public:
    explicit ScopedThreads(int threads) : m_path(MP_UI_GetTexturesPath()), m_threads(MP_UI_GetIdealThreadCount())
    {
        Reinit(threads);
    }
    ~ScopedThreads()
    {
        Reinit(m_threads);
        static MP_Params empty{};
        MP_calcGeometrySets(1024, 1024, 0, &empty);
    }

private:
    void Reinit(int threads)
    {
        // MP_UI_Init's console output is captured and dropped so it does not mix into the test
        // log.
        testing::internal::CaptureStdout();
        MP_UI_Init(m_path.c_str(), threads);
        testing::internal::GetCapturedStdout();
    }
    std::string m_path;
    int m_threads;
};

class ThumbnailRenderTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }
};

TEST_F(ThumbnailRenderTest, FitRectOfANearlyEqualAspect)
{
    float l = -1, t = -1, r = -1, b = -1;
    // Target 399 x 299, source 400 x 300: scale min(399/400, 299/300) = 0.99667 makes the picture
    // 398.667 wide, centred with 0.1667 on each side. Outputs are fractions of the target, hence
    // the division by 399, while the height fills 0..1.
    EXPECT_EQ(MP_UI_CalcFitRectF(399, 299, 400, 300, &l, &t, &r, &b), 1);
    EXPECT_NEAR(l, 0.16666667f / 399.0f, 1e-6);
    EXPECT_NEAR(t, 0.0f, 1e-6);
    EXPECT_NEAR(r, 398.833333f / 399.0f, 1e-6);
    EXPECT_NEAR(b, 1.0f, 1e-6);

    // Null outputs are skipped, the others still written.
    float only = -1;
    EXPECT_EQ(MP_UI_CalcFitRectF(399, 299, 400, 300, nullptr, nullptr, &only, nullptr), 1);
    EXPECT_NEAR(only, 398.833333f / 399.0f, 1e-6);

    // A wide source leaves bands above and below.
    EXPECT_EQ(MP_UI_CalcFitRectF(100, 100, 200, 100, &l, &t, &r, &b), 1);
    // Scale min(100/200, 100/100) = 0.5 makes the picture 100 x 50, with 25 rows above and below:
    // 0.25 and 0.75 of the target height.
    EXPECT_FLOAT_EQ(l, 0.0f);
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.75f);
}

TEST_F(ThumbnailRenderTest, FitRectRefusesEmptySizesWithZeros)
{
    // Each row has one zero or negative size. The call must return 0, and the outputs, preset to
    // 9, must come back summing to zero.
    const int sizes[][4] = {{0, 10, 10, 10}, {10, 0, 10, 10}, {10, 10, 0, 10}, {10, 10, 10, 0}, {10, 10, -3, 10}};
    for (const auto& s : sizes) {
        float l = 9, t = 9, r = 9, b = 9;
        EXPECT_EQ(MP_UI_CalcFitRectF(s[0], s[1], s[2], s[3], &l, &t, &r, &b), 0);
        EXPECT_EQ(l + t + r + b, 0.0f);
    }
}

TEST_F(ThumbnailRenderTest, ChannelRulesWithAndWithoutOverlay)
{
    const auto source = Uniform(100, 100, 40000);
    const std::vector<float> zeroRow(256, 0.0f);
    const auto setRow = RowWithCentredSet();
    struct Case {
        const char* name;
        const float* row;
        int length;
        float strength;
        unsigned centre;   // one channel at (50, 50)
        unsigned corner;   // one channel at (0, 0)
    };
    // Expected bytes are set by hand. Without an overlay, both probes show 0x9C (156) from the
    // 40000 source. With any overlay at strength 0.5, pixels outside a set drop to 39. At strength
    // 1 they drop to 0, and strength 7 gives the same bytes as 1.
    const Case cases[] = {
        {"no overlay", nullptr, 0, 0.5f, 0x9C, 0x9C},
        {"overlay without sets", zeroRow.data(), 256, 0.5f, 39, 39},
        {"one set, half strength", setRow.data(), 256, 0.5f, 103, 39},
        {"one set, full strength", setRow.data(), 256, 1.0f, 127, 0},
        {"strength above 1 is clamped", setRow.data(), 256, 7.0f, 127, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned> dst(100 * 100, 0u);
        ASSERT_EQ(MP_UI_RenderThumbnail(100, 100, dst.data(), 100, 100, source.data(), c.row, c.length, c.strength), 1);
        const unsigned centre = dst[50 * 100 + 50];
        const unsigned corner = dst[0];
        // Alpha is always 0xFF, and a grey source gives three equal colour bytes.
        EXPECT_EQ(centre >> 24, 0xFFu);
        EXPECT_EQ(Channel(centre), c.centre);
        EXPECT_EQ(Channel(centre >> 8), c.centre);
        EXPECT_EQ(Channel(centre >> 16), c.centre);
        EXPECT_EQ(corner, 0xFF000000u | c.corner << 16 | c.corner << 8 | c.corner);
    }
    // Without an overlay the whole picture is uniform.
    std::vector<unsigned> dst(100 * 100, 0u);
    ASSERT_EQ(MP_UI_RenderThumbnail(100, 100, dst.data(), 100, 100, source.data(), nullptr, 0, 0.5f), 1);
    for (unsigned p : dst)
        ASSERT_EQ(p, 0xFF9C9C9Cu);
}

TEST_F(ThumbnailRenderTest, WideSourceGetsBackgroundBands)
{
    const auto source = Uniform(200, 100, 40000);
    std::vector<unsigned> dst(100 * 100, 0u);
    ASSERT_EQ(MP_UI_RenderThumbnail(100, 100, dst.data(), 200, 100, source.data(), nullptr, 0, 0.5f), 1);
    // The background colour comes back without alpha, so 0xFF000000 is OR-ed in to compare it with
    // rendered pixels. Rows 25..74 hold the picture and the bands outside them hold the
    // background.
    const unsigned background = 0xFF000000u | unsigned(MP_UI_GetBackgroundColor());
    EXPECT_EQ(background, 0xFF2E2E2Eu);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool image = y >= 25 && y < 75;
            ASSERT_EQ(dst[size_t(y) * 100 + x], image ? 0xFF9C9C9Cu : background) << x << "," << y;
        }
}

TEST_F(ThumbnailRenderTest, RefusesWithoutDrawing)
{
    const auto source = Uniform(10, 10, 40000);
    std::vector<unsigned> dst(100, 0x12345678u);
    // While a calculation is flagged as running, the render must refuse. The flag is cleared
    // before the other calls, so each later refusal comes from its own null buffer or zero size.
    // The fill 0x12345678 must survive every call.
    MP_UI_SetCalculationRunning(1);
    EXPECT_EQ(MP_UI_RenderThumbnail(10, 10, dst.data(), 10, 10, source.data(), nullptr, 0, 0.5f), 0);
    MP_UI_SetCalculationRunning(0);
    EXPECT_EQ(MP_UI_RenderThumbnail(10, 10, nullptr, 10, 10, source.data(), nullptr, 0, 0.5f), 0);
    EXPECT_EQ(MP_UI_RenderThumbnail(10, 10, dst.data(), 10, 10, nullptr, nullptr, 0, 0.5f), 0);
    EXPECT_EQ(MP_UI_RenderThumbnail(10, 10, dst.data(), 0, 10, source.data(), nullptr, 0, 0.5f), 0);
    EXPECT_EQ(MP_UI_RenderThumbnail(10, 10, dst.data(), 10, 0, source.data(), nullptr, 0, 0.5f), 0);
    EXPECT_EQ(MP_UI_RenderThumbnail(0, 10, dst.data(), 10, 10, source.data(), nullptr, 0, 0.5f), 0);
    for (unsigned p : dst)
        ASSERT_EQ(p, 0x12345678u);
}

TEST_F(ThumbnailRenderTest, SameBytesAtOneAndThreeThreads)
{
    // A gradient source and two sets, so bands differ from each other.
    std::vector<unsigned short> source(size_t(120) * 80 * 3);
    // The values wrap modulo 65536 through the cast. For example, x 119, y 79, c 2 gives 59500 +
    // 22989 = 82489, stored as 16953.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            for (int c = 0; c < 3; ++c)
                source[(size_t(y) * 120 + x) * 3 + c] = (unsigned short)(x * 500 + y * 97 * (c + 1));
    auto row = RowWithCentredSet();
    // A second set is copied into slots 8..15, so the row holds two sets.
    const float negative[8] = {2.0f, 0.1f, 0.2f, 0.8f, 0.2f, 0.7f, 0.3f, 0.6f};
    std::copy(negative, negative + 8, row.begin() + 8);
    std::vector<std::vector<unsigned>> results;
    for (int threads : {1, 3}) {
        // The scope ends with each iteration, so the one-thread count is restored before three
        // threads are set. The two outputs must then match byte for byte.
        ScopedThreads use(threads);
        std::vector<unsigned> dst(97 * 61, 0u);
        ASSERT_EQ(MP_UI_RenderThumbnail(97, 61, dst.data(), 120, 80, source.data(), row.data(), 256, 0.5f), 1);
        results.push_back(dst);
    }
    EXPECT_EQ(results[0], results[1]);
}

}  // namespace
