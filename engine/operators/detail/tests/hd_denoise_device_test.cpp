// The HD luminance denoise and sharpen kernels on PoCL's CPU device: against their CPU drivers, through the run
// entry whole and in strips (the halo covers the patch-plus-search reach), the sharpen kernel's constants, and
// the forced-CPU flag.

#include "hd_denoise.h"

#include "detail_test_support.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "kernel_widths.h"
#include "opencl_manager.h"
#include "opencl_test_env.h"
#include "device_test_kit.h"
#include "operator_test_kit.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using opkit::Image;

struct DeviceKey {
    const char* key;
    MP_DriverFn driver;
    bool sharpen;
};
const DeviceKey kDeviceKeys[] = {
    {"MP_calcPixelDeNoiseLumHD", MP_MT_calcPixelDeNoiseLumHD, false},
    {"MP_calcPixelDeNoiseLumUHD", MP_MT_calcPixelDeNoiseLumUHD, false},
    {"MP_calcPixelDeNoiseLumU2HD", MP_MT_calcPixelDeNoiseLumU2HD, false},
    {"MP_calcPixelHDLumSharpen", MP_MT_calcPixelHDLumSharpen, true},
};

int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class HDDevice : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    void TearDown() override
    {
        MP_SetKernelForceCPU("MP_calcPixelDeNoiseLumHD", m_forcedDeNoise);
        MP_SetKernelForceCPU("MP_calcPixelHDLumSharpen", m_forcedSharpen);
    }
    opkit::SettingsGuard m_guard;
    int m_forcedDeNoise = MP_GetKernelForceCPU("MP_calcPixelDeNoiseLumHD");
    int m_forcedSharpen = MP_GetKernelForceCPU("MP_calcPixelHDLumSharpen");

    // Rows 0 strength, 1 "Qualität", 2 flat curve, 3 combo, completed for the key as the run entry does.
    static MP_Params record(const DeviceKey& k, float strength, float quality, int w, int h)
    {
        auto p = opkit::Record(3);
        p->p[0][0] = strength;
        p->p[1][0] = quality;
        opkit::SetFlatCurve(*p, 2, 1.0f);
        MP_completeKernelParams(k.key, w, h, p.get(), nullptr);
        return *p;
    }
};

TEST_F(HDDevice, KernelsMatchTheCpuDrivers)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 67, h = 45;
    struct Fixture { const char* what; Image image; float strength; };
    const Fixture fixtures[] = {
        {"full-range noise", opkit::Noise(w, h, 2026u), 0.0f},   // strength: the key's default
        {"noisy ramp, strength 1", opkit::WithNoise(opkit::Ramp(w, h, 15000, 50000), 2500.0, 5u), 1.0f},
    };
    int largest = 0;
    for (const DeviceKey& k : kDeviceKeys)
        for (const Fixture& f : fixtures)
            for (const float quality : {0.223f, 1.0f})
                for (const bool blend : {false, true}) {
                    SCOPED_TRACE(testing::Message() << k.key << ", " << f.what << ", q " << quality
                                                    << (blend ? ", layer method 3 at 70 % and a geometry set" : ""));
                    const float strength = f.strength > 0.0f ? f.strength : (k.sharpen ? 0.5f : 0.3f);
                    MP_Params p = record(k, strength, quality, w, h);
                    if (blend) {
                        p.p[3][0] = 3.0f;
                        p.p[3][1] = 70.0f;
                        // A subtractive set far outside the image: the geometry path runs with weight 1 everywhere
                        // (the device's closed-form weight and the CPU's tables differ at soft edges by design).
                        const float set[8] = {2.0f, 0.01f, 0.01f, 0.5f, 0.5f, 1.0f, 5.0f, 5.0f};
                        std::copy(set, set + 8, p.p[4]);
                        MP_completeKernelParams(k.key, w, h, &p, nullptr);
                    }
                    const Image device = opkit::ProgramRun(cl, k.key, f.image, w, h, p);
                    const Image cpu = opkit::RunOutOfPlace(k.driver, p, f.image, w, h);
                    const int d = maxDifference(device, cpu);
                    largest = std::max(largest, d);
                    // Direct weights and native maths against the quantised table: the last bits.
                    EXPECT_LE(d, 2);
                    if (f.strength > 0.0f) {
                        EXPECT_GT(maxDifference(device, f.image), 100) << "the fixture must be filtered";
                    }
                }
    RecordProperty("largest_difference", largest);
}

TEST_F(HDDevice, StripsGiveTheWholeImageBytes)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    MP_SetKernelForceCPU("MP_calcPixelDeNoiseLumHD", 0);
    MP_SetKernelForceCPU("MP_calcPixelHDLumSharpen", 0);
    // Narrow, so the widest search (5,101 candidates a pixel) stays quick; tall enough for seams at 500 and 1000.
    const int w = 16, h = 1200;
    const Image src = opkit::WithNoise(opkit::Ramp(w, h, 10000, 55000), 3000.0, 7u);
    // Below the whole image's 230,400 bytes (with the 0.9 margin), above one strip's need.
    const double stripLimit = 200000.0;
    struct Case { const DeviceKey* key; float quality; float unit; int halo; };
    const Case cases[] = {
        {&kDeviceKeys[0], 0.223f, 1.0f, 80},  {&kDeviceKeys[1], 0.5f, 1.0f, 80},
        {&kDeviceKeys[2], 0.195f, 1.0f, 100}, {&kDeviceKeys[3], 0.223f, 1.0f, 80},
        // The border alone (100 x 0.5 = 50) would leave the outermost candidate rows of K + L = 52 behind a
        // strip edge.
        {&kDeviceKeys[2], 1.0f, 0.5f, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key->key << " q " << c.quality << " unit " << c.unit);
        MP_UI_SetUnitKernelMultiplier(c.unit);
        const MP_Params p = record(*c.key, 1.0f, c.quality, w, h);
        MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
        Image whole = src;
        const std::string wholeLog = opkit::EntryRun(cl, c.key->key, whole, w, h, p);
        EXPECT_NE(wholeLog.find(std::string(c.key->key) + "/OCL_CPU/komplett"), std::string::npos) << wholeLog;
        MP_UI_SetMaxMemAllocSize(2, stripLimit);
        Image strips = src;
        const std::string stripLog = opkit::EntryRun(cl, c.key->key, strips, w, h, p);
        EXPECT_NE(stripLog.find(std::string(c.key->key) + "/OCL_CPU/zerlegt(" + std::to_string(c.halo) + ",500)"),
                  std::string::npos)
            << stripLog;
        EXPECT_TRUE(strips == whole) << "largest difference " << maxDifference(strips, whole);
        EXPECT_GT(maxDifference(whole, src), 100);
    }
}

TEST_F(HDDevice, SharpenKernelUsesTheDriversNoiseWidthAndGain)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 40, h = 30;
    const Image src = opkit::WithNoise(opkit::StepEdge(w, h, 20000, 36000), 1500.0, 3u);
    const DeviceKey& k = kDeviceKeys[3];
    const float s = 0.5f;
    const MP_Params p = record(k, s, 0.223f, w, h);
    const Image device = opkit::ProgramRun(cl, k.key, src, w, h, p);
    const Image cpu = opkit::RunOutOfPlace(k.driver, p, src, w, h);
    EXPECT_LE(maxDifference(device, cpu), 2);
    // The look of a noise-width factor 0.2 and a gain of 1.0: the factor through a strength with
    // 0.09 s'^2 = 0.2 s^2, the gain by scaling that run's change by 1 / 1.2.
    const MP_Params wider = record(k, s * std::sqrt(0.2f / 0.09f), 0.223f, w, h);
    const Image widerRun = opkit::RunOutOfPlace(k.driver, wider, src, w, h);
    Image oldLook(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        oldLook[i] = static_cast<unsigned short>(
            std::clamp(double(src[i]) + (double(widerRun[i]) - double(src[i])) / 1.2, 0.0, 65535.0));
    EXPECT_GT(maxDifference(device, oldLook), 2);
}

TEST_F(HDDevice, ForcedCpuFlagGovernsHDAndIter)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    MP_SetKernelForceCPU("MP_calcPixelDeNoiseLumHD", 1);
    const int w = 32, h = 24;
    const Image src = opkit::Noise(w, h, 4u);
    struct Case { const char* key; int comboRow; const char* mode; };
    const Case cases[] = {
        {"MP_calcPixelDeNoiseLumHD", 3, "/CPU/"},
        {"MP_calcPixelDeNoiseLumIterHD", 4, "/CPU/"},
        {"MP_calcPixelDeNoiseLumUHD", 3, "/OCL_CPU/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto p = opkit::Record(c.comboRow);
        p->p[0][0] = 0.3f;
        p->p[1][0] = 0.223f;
        opkit::SetFlatCurve(*p, c.comboRow - 1, 1.0f);
        Image img = src;
        const std::string log = opkit::EntryRun(cl, c.key, img, w, h, *p);
        EXPECT_NE(log.find(std::string(c.key) + c.mode), std::string::npos) << log;
    }
}

}   // namespace
