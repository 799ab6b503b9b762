// The median kernel on PoCL's CPU device: against the CPU driver on noise (plain and blending forms,
// panorama off and on), and through the run entry whole and in strips.

#include "denoise_average.h"

#include "detail_test_support.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "opencl_manager.h"
#include "opencl_test_env.h"
#include "device_test_kit.h"
#include "operator_test_kit.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using opkit::Image;

constexpr const char* kKey = "MP_calcPixelDeNoiseMedian";

// The largest absolute per-channel difference over a's length. b must be at least as long as a.
int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class MedianDevice : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    void TearDown() override { MP_SetKernelForceCPU(kKey, m_forced); }
    opkit::SettingsGuard m_guard;
    // Read when the fixture is built, before SetUp, so TearDown puts back the force-CPU flag the
    // test found.
    int m_forced = MP_GetKernelForceCPU(kKey);

    static std::unique_ptr<MP_Params> record(float sharpness, int w, int h)
    {
        // Sharpness in row 0, a flat mask in row 1, and then the fields the kernel needs for a w x
        // h image are completed.
        auto p = opkit::Record(2);
        p->p[0][0] = sharpness;
        opkit::SetFlatCurve(*p, 1, 1.0f);
        MP_completeKernelParams(kKey, w, h, p.get(), nullptr);
        return p;
    }
    static Image cpuRun(const Image& src, int w, int h, MP_Params record)
    {
        // The record is taken by value, so the CPU driver works on its own copy.
        return opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseMedian, record, src, w, h);
    }
};

TEST_F(MedianDevice, KernelMatchesTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 2026u);
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        struct Case {
            float sharpness;
            bool blend;
            int tolerance;
        };
        // Sharpness 0 and 1 without blending must match exactly. Sharpness 0.5 and the blending
        // forms may differ by one level.
        const Case cases[] = {{0.0f, false, 0}, {1.0f, false, 0}, {0.5f, false, 1}, {0.5f, true, 1}, {1.0f, true, 1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.sharpness) + (c.blend ? ", layer method 3 at 70 % and a geometry set" : "") +
                         (panorama ? ", panorama" : ""));
            auto p = opkit::Record(2);
            p->p[0][0] = c.sharpness;
            opkit::SetFlatCurve(*p, 1, 1.0f);
            if (c.blend) {
                p->p[2][0] = 3.0f;
                p->p[2][1] = 70.0f;
                // A subtractive set far outside the image: the geometry path runs with weight 1 everywhere (the
                // device's closed-form weight and the CPU's tables differ at soft edges by design).
                const float set[8] = {2.0f, 0.01f, 0.01f, 0.5f, 0.5f, 1.0f, 5.0f, 5.0f};
                std::copy(set, set + 8, p->p[3]);
            }
            // Completed only after the blend rows are written, so the derived fields reflect the
            // final record.
            MP_completeKernelParams(kKey, w, h, p.get(), nullptr);
            const Image device = opkit::ProgramRun(cl, kKey, src, w, h, *p);
            const Image cpu = cpuRun(src, w, h, *p);
            EXPECT_LE(maxDifference(device, cpu), c.tolerance);
            // At sharpness 0 the output need not change, so only the other cases must differ from
            // the source.
            if (c.sharpness > 0.0f) {
                EXPECT_NE(device, src);
            }
        }
    }
}

TEST_F(MedianDevice, StripsShowNoSeam)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    // Force-CPU is turned off for the key, so runKernel takes the device path, as the captured tag
    // confirms.
    MP_SetKernelForceCPU(kKey, 0);
    const int w = 64, h = 1200;
    const Image src = opkit::Noise(w, h, 7u);
    const MP_Params base = *record(0.5f, w, h);
    auto run = [&](Image& img, const char* form) {
        // Each run gets a fresh copy of base, so changes runKernel makes to its record cannot
        // carry over into the second run.
        MP_Params p = base;
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->runKernel(kKey, w, h, img.data(), img.data(), 6, 6, &p, -1, 0.0f, 1.0f, true, true), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string(kKey) + "/OCL_CPU/" + form), std::string::npos) << out;
    };
    // With the test's full limit the image fits in one piece and the tag reads komplett. The
    // 700000 limit forces strips, tagged zerlegt.
    MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
    Image whole = src;
    run(whole, "komplett");
    MP_UI_SetMaxMemAllocSize(2, 700000.0);
    Image strips = src;
    run(strips, "zerlegt");
    // After the strip run the calculation mode is still the OpenCL CPU device.
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
    // Strips must stay within one level of the whole run and of the CPU driver.
    EXPECT_LE(maxDifference(strips, whole), 1);
    const Image cpu = cpuRun(src, w, h, base);
    EXPECT_LE(maxDifference(strips, cpu), 1);
    // Around the strip seams every row is the CPU's.
    for (int seam : {500, 1000})
        for (int y = seam - 2; y <= seam + 2; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    // Rows 498 to 502 and 998 to 1002 are checked per channel.
                    const std::size_t i = (std::size_t(y) * w + x) * 3 + ch;
                    ASSERT_LE(std::abs(int(strips[i]) - int(cpu[i])), 1) << x << "," << y;
                }
}

}   // namespace
