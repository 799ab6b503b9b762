// The pencil drawing's and the comic style's OpenCL kernels on PoCL's CPU device, held to their CPU drivers.

#include "effects_test_support.h"

#include "dispatch.h"
#include "light_comic.h"
#include "mp_state.h"
#include "device_test_kit.h"
#include "opencl_test_env.h"
#include "pencil.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kPencil = "MP_calcPixelPencilPaint";
constexpr const char* kComic = "MP_calcPixelComicPaint";

// The kernels compute in floats from the colour's dot product where the drivers read 16-bit tables and a
// 14-bit luminance plane, so single samples near an edge may move a stroke by a step of the tables. On a
// picture of hard edges that stays within 1 % of full scale on average and a quarter of full scale at worst;
// a wrong window, channel order, curve or geometry row does not.
constexpr double kMaxMeanDifference = 655.0;
constexpr int kMaxSampleDifference = 16384;

// 4 x 4 patches of 64 x 64 pixels; neighbouring patches differ in luminance by at least 4096 levels, and the
// channels differ so that a swapped channel order shows.
Image Patches(int w, int h)
{
    Image img(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = x / 64, j = y / 64;
            const int v = ((i + j) % 2 ? 46000 : 12000) + 2000 * i + 1000 * j;
            SetPixel(img, w, x, y,
                     {static_cast<unsigned short>(v), static_cast<unsigned short>(v * 8 / 10),
                      static_cast<unsigned short>(std::min(65535, v * 12 / 10))});
        }
    return img;
}

class DrawingDevice : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }

    // The list's defaults completed for a w x h run as the run entry completes them.
    static MP_Params completed(const char* key, int w, int h)
    {
        MP_Params r = *EffectsListRecord(key);
        MP_completeKernelParams(key, w, h, &r, nullptr);
        return r;
    }
    static Image cpuResult(const char* key, const Image& src, int w, int h, MP_Params record)
    {
        Image in = src;
        Image out(src.size());
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), out.data(), 6, 6, &record, -1, 0.0f, 1.0f), MP_SUCCESS);
        return out;
    }
    void expectClose(const char* key, const Image& device, const Image& cpu, int w)
    {
        const opkit::Difference d = opkit::Compare(device, cpu);
        EXPECT_LE(d.meanAbs, kMaxMeanDifference) << key;
        EXPECT_LE(d.maxAbs, kMaxSampleDifference) << key << " at pixel " << d.where / 3 % std::size_t(w) << ","
                                                  << d.where / 3 / std::size_t(w);
        RecordProperty(std::string(key) + "_mean", std::to_string(d.meanAbs));
        RecordProperty(std::string(key) + "_max", std::to_string(d.maxAbs));
    }
    opkit::SettingsGuard m_guard;
};

}   // namespace

TEST_F(DrawingDevice, ProgramHoldsThePencilAndComicKernelsOnly)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 16, h = 16;
    const Image src = Patches(w, h);
    const struct {
        const char* key;
        int result;
    } cases[] = {{kPencil, 0}, {kComic, 0}, {"MP_calcPixelColorPencilPaint", -6}, {"MP_calcPixelOilpaint", -6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        MP_Params record = completed(c.key, w, h);
        Image in = src, out(src.size());
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->runProgramKernel(c.key, w, h, in.data(), out.data(), 6, 6, &record), c.result);
        const std::string log = testing::internal::GetCapturedStdout();
        if (c.result != 0) EXPECT_NE(log.find("-46"), std::string::npos) << log;
    }
}

TEST_F(DrawingDevice, KernelsFollowTheirCpuDrivers)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 256, h = 256;
    const Image src = Patches(w, h);
    for (const char* key : {kPencil, kComic}) {
        SCOPED_TRACE(key);
        const MP_Params record = completed(key, w, h);
        const Image cpu = cpuResult(key, src, w, h, record);
        Image device = src;
        const std::string log = opkit::EntryRun(cl, key, device, w, h, record);
        EXPECT_NE(log.find(std::string(key) + "/OCL_CPU/komplett"), std::string::npos) << log;
        expectClose(key, device, cpu, w);
        EXPECT_NE(device, src);
        if (key == kPencil) {
            // Inside the patches there is no edge within the window: blank paper on both.
            const int R = MP_PencilPaintRadius(&record);
            int interior = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int px = x % 64, py = y % 64;
                    if (px <= R + 1 || px >= 63 - R - 1 || py <= R + 1 || py >= 63 - R - 1) continue;
                    ASSERT_EQ(PixelAt(device, w, x, y), (Rgb{65535, 65535, 65535})) << x << "," << y;
                    ASSERT_EQ(PixelAt(cpu, w, x, y), (Rgb{65535, 65535, 65535})) << x << "," << y;
                    ++interior;
                }
            EXPECT_GT(interior, 0);
        }
    }
}

// Below one posterize step the device's factor has no floor: dark pixels come out black there.
TEST_F(DrawingDevice, ComicDarkPixelsDivergeAsDocumented)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 32, h = 24;
    const Image src = Uniform(w, h, {3277, 3277, 3277});
    const MP_Params record = completed(kComic, w, h);
    const Image cpu = cpuResult(kComic, src, w, h, record);
    Image device = src;
    opkit::EntryRun(cl, kComic, device, w, h, record);
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_NEAR(cpu[i], 119, 1) << i;
        ASSERT_EQ(device[i], 0) << i;
    }
}

TEST_F(DrawingDevice, PencilKernelFollowsTheBlendedForm)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 256, h = 256;
    const Image src = Patches(w, h);
    MP_Params record = *EffectsListRecord(kPencil);
    record.p[3][1] = 50.0f;
    // A soft additive ellipse in the middle: the CPU's tables and the kernel's closed form agree on it.
    const float set[8] = {1.0f, 0.35f, 0.35f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::memcpy(record.p[4], set, sizeof set);
    MP_completeKernelParams(kPencil, w, h, &record, nullptr);
    const Image cpu = cpuResult(kPencil, src, w, h, record);
    Image device = src;
    opkit::EntryRun(cl, kPencil, device, w, h, record);
    expectClose(kPencil, device, cpu, w);
    // The corners lie outside the set: the photograph, exactly.
    EXPECT_EQ(PixelAt(device, w, 0, 0), PixelAt(src, w, 0, 0));
    EXPECT_EQ(PixelAt(device, w, w - 1, h - 1), PixelAt(src, w, w - 1, h - 1));
    EXPECT_NE(PixelAt(device, w, w / 2 + 1, h / 2 + 1), PixelAt(src, w, w / 2 + 1, h / 2 + 1));
}

TEST_F(DrawingDevice, StripsEqualTheWholeImageRun)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 1200;
    const Image src = Patches(w, h);
    for (const char* key : {kPencil, kComic}) {
        SCOPED_TRACE(key);
        MP_Params record = completed(key, w, h);
        int rawBorder = 0;
        MP_calcKernelBorderWidths(key, &record, &rawBorder);
        const double stripNeed = 12.0 * (2.0 * rawBorder + 500.0) * double(w);

        MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
        Image whole = src;
        std::string log = opkit::EntryRun(cl, key, whole, w, h, record);
        EXPECT_NE(log.find("/OCL_CPU/komplett"), std::string::npos) << log;

        MP_UI_SetMaxMemAllocSize(2, stripNeed * 1.05 + 16384.0);
        Image strips = src;
        log = opkit::EntryRun(cl, key, strips, w, h, record);
        EXPECT_NE(log.find(std::string(key) + "/OCL_CPU/zerlegt"), std::string::npos) << log;
        EXPECT_EQ(strips, whole);
        expectClose(key, strips, cpuResult(key, src, w, h, record), w);
    }
}

TEST_F(DrawingDevice, FailedKernelFallsBackToTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 48;
    const Image src = Patches(w, h);
    for (const char* key : {kPencil, kComic}) {
        SCOPED_TRACE(key);
        const MP_Params record = completed(key, w, h);
        const Image cpu = cpuResult(key, src, w, h, record);
        Image device = src;
        OpenCLManager::setTestFailOnce("clEnqueueNDRangeKernel");
        opkit::EntryRun(cl, key, device, w, h, record);
        OpenCLManager::setTestFailOnce(nullptr);
        EXPECT_EQ(device, cpu);
    }
}
