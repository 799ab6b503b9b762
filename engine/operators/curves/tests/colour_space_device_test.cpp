// The colour space conversion's kernel on the PoCL CPU device: against a host model of its own formula, against
// the CPU driver's fixed point, in strips, and the forced-CPU flag that keeps the key on the driver.

#include "colour_space.h"

#include "curves_test_support.h"
#include "kernel_traits.h"
#include "device_test_kit.h"
#include "opencl_test_env.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr const char* kKey = "MP_calcPixelColorSpaceConversion";
using Matrix = std::array<float, 9>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr Matrix kSrgbToXyz = {0.4124564f, 0.3575761f, 0.1804375f, 0.2126729f, 0.7151522f,
                               0.0721750f, 0.0193339f, 0.1191920f, 0.9503041f};
constexpr Matrix kXyzToSrgb = {3.2404542f, -1.5371385f, -0.4985314f, -0.9692660f, 1.8760108f,
                               0.0415560f,  0.0556434f, -0.2040259f, 1.0572252f};
// One of the exposure model's pairs: its wide-gamut source space into XYZ, and its fixed XYZ -> output matrix.
constexpr Matrix kModelWideToXyz = {0.5767309f, 0.185554f, 0.1881852f, 0.2973769f, 0.6273491f,
                                    0.0752741f, 0.0270343f, 0.0706872f, 0.9911085f};
constexpr Matrix kModelXyzToOutput = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                                      0.033454f,  0.0719453f,  -0.2289914f, 1.4052427f};

MP_Params record(int width, int height, const Matrix& m, const Matrix& n)
{
    MP_Params p{};
    p.loopstep = 1;
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    p.previewscalingfactor = 1.0f;
    for (int k = 0; k < 9; ++k) {
        p.p[3][k] = m[std::size_t(k)];
        p.p[4][k] = n[std::size_t(k)];
    }
    MP_completeKernelParams(kKey, width, height, &p, nullptr);
    return p;
}

// The kernel's formula in double: normalise, X, Y, Z and the output with the matrix values as stored,
// clamp to 0..1, truncate x 65535.
Rgb hostModel(const Matrix& m, const Matrix& n, const unsigned short* px)
{
    const double c[3] = {px[0] / 65535.0, px[1] / 65535.0, px[2] / 65535.0};
    double xyz[3], out[3];
    for (int r = 0; r < 3; ++r) xyz[r] = m[3 * r] * c[0] + m[3 * r + 1] * c[1] + m[3 * r + 2] * c[2];
    for (int r = 0; r < 3; ++r) out[r] = std::clamp(n[3 * r] * xyz[0] + n[3 * r + 1] * xyz[1] + n[3 * r + 2] * xyz[2], 0.0, 1.0);
    return {static_cast<unsigned short>(out[0] * 65535.0), static_cast<unsigned short>(out[1] * 65535.0),
            static_cast<unsigned short>(out[2] * 65535.0)};
}

int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class ColourSpaceDevice : public testing::Test {
protected:
    void SetUp() override { EnsureCurvesEngine(); }
    CurvesSettingsGuard m_guard;
};

TEST_F(ColourSpaceDevice, IdentityRunsOnTheDevice)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 31);
    Image img = src;
    const std::string log = opkit::EntryRun(cl, kKey, img, w, h, record(w, h, kIdentity, kIdentity));
    EXPECT_NE(log.find("MP_calcPixelColorSpaceConversion/OCL_CPU/"), std::string::npos) << log;
    // The kernel's float round trip may lose one level; the CPU's fixed point returns the input exactly.
    EXPECT_LE(maxDifference(img, src), 1);
}

TEST_F(ColourSpaceDevice, KernelFollowsItsFormulaAndTheCpuDriverWithinItsFixedPoint)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 100, h = 100;   // 10,000 seeded pixels
    const Image src = opkit::Noise(w, h, 20261215u);
    struct Pair {
        const char* what;
        Matrix m, n;
    };
    const Pair pairs[] = {{"sRGB there and back", kSrgbToXyz, kXyzToSrgb},
                          {"the exposure model's wide-gamut pair", kModelWideToXyz, kModelXyzToOutput}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        const MP_Params p = record(w, h, pair.m, pair.n);
        const Image device = opkit::ProgramRun(cl, kKey, src, w, h, p);
        Image model(src.size());
        for (std::size_t i = 0; i < src.size(); i += 3) {
            const Rgb want = hostModel(pair.m, pair.n, &src[i]);
            std::copy(want.begin(), want.end(), model.begin() + std::ptrdiff_t(i));
        }
        // Single precision on the device against double here: a level or two at the truncation.
        EXPECT_LE(maxDifference(device, model), 2);

        // The CPU driver differs only by its fixed point (coefficients on 1/1024, shifts toward minus
        // infinity): at most 256 levels a channel.
        const Image cpu = RunOutOfPlace(MP_MT_calcPixelColorSpaceConversion, p, src, w, h);
        const int cpuDifference = maxDifference(device, cpu);
        EXPECT_LE(cpuDifference, 256);
        std::printf("[ colour space ] %s: largest CPU/kernel difference %d levels\n", pair.what, cpuDifference);
    }
}

TEST_F(ColourSpaceDevice, StripsAndForcedCpu)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 1200;
    const Image src = opkit::Noise(w, h, 77);
    const MP_Params p = record(w, h, kSrgbToXyz, kXyzToSrgb);
    const Image whole = opkit::ProgramRun(cl, kKey, src, w, h, p);
    Image strips = src;
    std::string log = opkit::EntryRun(cl, kKey, strips, w, h, p);
    EXPECT_NE(log.find("MP_calcPixelColorSpaceConversion/OCL_CPU/"), std::string::npos) << log;
    EXPECT_EQ(strips, whole);

    MP_SetKernelForceCPU(kKey, 1);
    Image onCpu = src;
    log = opkit::EntryRun(cl, kKey, onCpu, w, h, p);
    MP_SetKernelForceCPU(kKey, 0);
    EXPECT_NE(log.find("MP_calcPixelColorSpaceConversion/CPU/"), std::string::npos) << log;
    EXPECT_EQ(onCpu, RunOutOfPlace(MP_MT_calcPixelColorSpaceConversion, p, src, w, h));
    EXPECT_EQ(MP_isCPUOnlyKernel(kKey), 0u);
}

}   // namespace
