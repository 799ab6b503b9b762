#include "panorama_render.h"

#include "engine_test_support.h"
#include "render_threads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 512;
constexpr int kViewW = 256, kViewH = 128;
constexpr unsigned short kGuard = 0xFF00;   // channel 2 beyond the image; inside it is always 0

// Channel 0 = column x 64, channel 1 = row x 128, followed by a guard row of marked pixels: a read past the
// image's end shows up as blue 0xFF.
std::vector<unsigned short> Source()
{
    std::vector<unsigned short> v(size_t(kW) * (kH + 1) * 3, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            unsigned short* p = &v[(size_t(y) * kW + size_t(x)) * 3];
            p[0] = static_cast<unsigned short>(x * 64);
            p[1] = static_cast<unsigned short>(y * 128);
        }
    for (size_t i = size_t(kW) * kH * 3; i < v.size(); i += 3) v[i + 2] = kGuard;
    return v;
}

class PanoramaRenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        MP_UI_SetPanoramaPerPixel(false);
    }
    void TearDown() override { MP_UI_SetPanoramaPerPixel(false); }

    std::vector<unsigned> Render(float yaw, float pitch, float zoom)
    {
        std::vector<unsigned> out(size_t(kViewW) * kViewH, 0xFFFFFFFFu);
        MP_UI_CalcPanoramaView(yaw, pitch, zoom, kViewW, kViewH, kViewW, kW, kH, source.data(), out.data());
        return out;
    }
    static int Column(unsigned p) { return int((p >> 16) & 0xFF) * 4; }   // high byte of column x 64
    static int Row(unsigned p) { return int((p >> 8) & 0xFF) * 2; }       // high byte of row x 128

    std::vector<unsigned short> source = Source();
};

TEST_F(PanoramaRenderTest, ViewCentreLooksAlongTheYaw)
{
    struct Case { const char* what; float yaw; int column; };
    const Case cases[] = {{"yaw -pi/2: the middle of the panorama", -1.5707963f, 512},
                          {"yaw 0: a quarter turn to the left", 0.0f, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned> out = Render(c.yaw, 0.0f, 1.0f);
        const unsigned centre = out[size_t(kViewH / 2) * kViewW + kViewW / 2];
        // A pixel holds its column and row to four and two source pixels.
        EXPECT_NEAR(Column(centre), c.column, 4);
        EXPECT_NEAR(Row(centre), 256, 2);
        EXPECT_EQ(centre >> 24, 0u);   // RGB32: no alpha written
    }
}

TEST_F(PanoramaRenderTest, EveryPixelWrittenAndNoReadOutsideTheSource)
{
    // Looking at either pole and all the way round at the horizon: blocks take the per-pixel path near the
    // poles and across the seam, the others interpolate with their indices kept inside the image.
    std::vector<std::pair<float, float>> views = {{-1.5707963f, 1.5707963f}, {0.3f, -1.5707963f}};
    for (int k = 0; k < 64; ++k) views.push_back({float(k) * 0.0981748f - 3.1415927f, 0.0f});
    for (const auto& [yaw, pitch] : views) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw << " pitch " << pitch);
        const std::vector<unsigned> out = Render(yaw, pitch, 1.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(out[i] >> 24, 0u) << "pixel " << i << " not written";
            ASSERT_NE(out[i] & 0xFF, 0xFFu) << "pixel " << i << " read past the image";
        }
    }
}

TEST_F(PanoramaRenderTest, PerPixelPathAgreesWithInterpolatedBlocksAwayFromSeamAndPoles)
{
    const std::vector<unsigned> blocks = Render(-1.5707963f, 0.0f, 1.0f);
    MP_UI_SetPanoramaPerPixel(true);
    const std::vector<unsigned> pixels = Render(-1.5707963f, 0.0f, 1.0f);
    for (size_t i = 0; i < blocks.size(); i += 7) {
        ASSERT_NEAR(Column(blocks[i]), Column(pixels[i]), 8) << i;
        ASSERT_NEAR(Row(blocks[i]), Row(pixels[i]), 4) << i;
    }
}

TEST_F(PanoramaRenderTest, NothingDrawnWithoutSourceOrOutput)
{
    std::vector<unsigned> out(size_t(kViewW) * kViewH, 0x12345678u);
    MP_UI_CalcPanoramaView(0, 0, 1, kViewW, kViewH, kViewW, kW, kH, nullptr, out.data());
    MP_UI_CalcPanoramaView(0, 0, 1, 0, kViewH, kViewW, kW, kH, source.data(), out.data());
    MP_UI_CalcPanoramaView(0, 0, 1, kViewW, 0, kViewW, kW, kH, source.data(), out.data());
    MP_UI_CalcPanoramaView(0, 0, 1, kViewW, kViewH, kViewW, 0, kH, source.data(), out.data());
    MP_UI_CalcPanoramaView(0, 0, 1, kViewW, kViewH, kViewW, kW, kH, source.data(), nullptr);
    for (unsigned p : out) ASSERT_EQ(p, 0x12345678u);
}

TEST_F(PanoramaRenderTest, SameBytesAtOneAndThreeThreads)
{
    std::vector<std::vector<unsigned>> results;
    for (int threads : {1, 3}) {
        ScopedEngineThreads scope(threads);
        results.push_back(Render(0.7f, 0.4f, 1.7f));
    }
    EXPECT_EQ(results[0], results[1]);
}

}  // namespace
