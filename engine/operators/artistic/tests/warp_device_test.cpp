// The warp kernel MP_calcPixelWarp on PoCL's CPU device against the CPU driver on the same record.

#include "warp.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "opencl_test_env.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kKey = "MP_calcPixelWarp";

class WarpDevice : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

MP_Params completedRecord(int width, int height, float length, float glow)
{
    MP_Params r{};
    r.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&r.lumr, &r.lumg, &r.lumb);
    r.previewscalingfactor = 1.0f;
    r.kernel_exponent = MP_UI_GetKernelExponent();
    r.p[0][0] = length;
    r.p[1][0] = glow;
    r.p[2][0] = 0.35f;
    r.p[2][1] = 0.6f;
    SetCurve(r, 3, {0.1f, 0.3f, 0.6f, 0.8f, 0.95f, 1.0f});   // a bent curve: the kernel reads its coefficients
    r.p[4][1] = 100.0f;
    MP_completeKernelParams(kKey, width, height, &r, nullptr);
    return r;
}

Image cpuResult(const Image& src, int w, int h, MP_Params record)
{
    Image in = src, out(src.size());
    EXPECT_EQ(MP_UI_CalcKernelCPU(kKey, w, h, in.data(), out.data(), 6, 6, &record, -1, 0.0f, 1.0f), MP_SUCCESS);
    return out;
}

std::string deviceRun(OpenCLManager* cl, Image& img, int w, int h, MP_Params& record)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(cl->runKernel(kKey, w, h, img.data(), img.data(), 6, 6, &record, -1, 0.0f, 1.0f, true, true), 0);
    return testing::internal::GetCapturedStdout();
}

// Neighbouring pixels differ by at most 64 in every channel.
Image smoothFixture(int w, int h)
{
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(img, w, x, y,
                     {static_cast<unsigned short>(9000 + 60 * x + 40 * y), static_cast<unsigned short>(40000 - 50 * x + 20 * y),
                      static_cast<unsigned short>(25000 + 30 * x - 64 * y + 3000)});
    return img;
}

// Hard edges: a bright square and a coloured bar on a dark ground.
Image sharpFixture(int w, int h)
{
    Image img = opkit::Square(w, h, w / 2, h / 4, h / 3, {3000, 5000, 8000}, {62000, 60000, 52000});
    for (int y = 2 * h / 3; y < 2 * h / 3 + 4; ++y)
        for (int x = 0; x < w; ++x) SetPixel(img, w, x, y, {50000, 10000, 30000});
    return img;
}

TEST_F(WarpDevice, WholeImageMatchesTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    struct Fixture {
        const char* what;
        int w, h;
        Image (*make)(int, int);
        bool smooth;
    };
    const Fixture fixtures[] = {
        {"smooth", 64, 48, smoothFixture, true},
        {"smooth, odd size", 67, 45, smoothFixture, true},
        {"sharp edges", 64, 48, sharpFixture, false},
        {"sharp edges, odd size", 67, 45, sharpFixture, false},
    };
    for (const Fixture& f : fixtures)
        for (float length : {0.1f, 0.5f, 1.0f})
            for (float glow : {0.0f, 0.8f}) {
                SCOPED_TRACE(std::string(f.what) + ", Länge " + std::to_string(length) + ", Leuchten " +
                             std::to_string(glow));
                const Image src = f.make(f.w, f.h);
                MP_Params record = completedRecord(f.w, f.h, length, glow);
                const Image cpu = cpuResult(src, f.w, f.h, record);
                Image device = src;
                const std::string out = deviceRun(cl, device, f.w, f.h, record);
                EXPECT_NE(out.find("MP_calcPixelWarp/OCL_CPU/komplett"), std::string::npos) << out;
                EXPECT_NE(cpu, src);
                int worst = 0;
                std::size_t far = 0;
                for (std::size_t i = 0; i < cpu.size(); i += 3) {
                    int d = 0;
                    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(cpu[i + k]) - int(device[i + k])));
                    worst = std::max(worst, d);
                    if (d > 2) ++far;
                }
                if (f.smooth) {
                    // The curve from coefficients against the table and the device's separate rounding.
                    EXPECT_LE(worst, 2);
                } else {
                    // A fused multiply-add (-cl-mad-enable) can move a truncated sample by one pixel across an
                    // edge: a few pixels may differ more, at most 0.5 % of them.
                    EXPECT_LE(double(far), 0.005 * double(f.w * f.h)) << "worst " << worst;
                }
            }
}

}   // namespace
