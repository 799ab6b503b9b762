// The image bloom kernel on PoCL's CPU device: against a plain model of the kernel formula, against the CPU
// driver, whole image against strips, the colour-map variant kept on the CPU, and a pixel without neighbours.

#include "bloom_neon.h"

#include "colour_group_fixtures.h"
#include "dispatch.h"
#include "neighbourhood_test_support.h"
#include "opencl_manager.h"
#include "opencl_test_env.h"
#include "device_test_kit.h"
#include "operator_test_kit.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using opkit::Image;

constexpr const char* kKey = "MP_calcPixelImageBloom";
constexpr int kComboRow = 4;
constexpr int kGeometryRow = 5;

std::unique_ptr<MP_Params> bloomRecord(int w, int h, float radius = 0.5f, float strength = 0.5f,
                                       float temperature = 0.387097f)
{
    auto p = opkit::Record(kComboRow);
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->p[2][0] = temperature;
    opkit::SetFlatCurve(*p, 3, 1.0f);
    MP_completeKernelParams(kKey, w, h, p.get(), nullptr);
    return p;
}

// ---- The kernel formula in double precision ------------------------------------------------------------

double splineFromCoefficients(const MP_Params& p, double x)
{
    int idx = 1;
    for (int i = 2; i <= 6; ++i)
        if (x >= double(p.xp[i])) idx = i;
    const double t = x - double(p.xp[idx]);
    const double v = ((double(p.d[idx]) * t + double(p.c[idx])) * t + double(p.b[idx])) * t + double(p.a[idx]);
    return std::clamp(v, 0.0, 1.0);
}

// The kernel source's white of a temperature: fits on the 0..255 scale, the green one switching at 6500 K,
// clamped, scaled to 0..1 and squared.
void whiteOf(double kelvin, double t[3])
{
    const double u = std::pow(kelvin, -1.5), v = std::log(kelvin);
    const double fit[3] = {kelvin >= 800.0 ? 56100000.0 * u + 148.0 : 36.09 * v - 2204.0,
                           kelvin >= 6500.0 ? 35200000.0 * u + 184.0 : 100.04 * v - 623.6, 194.18 * v - 1448.6};
    for (int k = 0; k < 3; ++k) {
        const double c = std::clamp(fit[k], 0.0, 255.0) / 255.0;
        t[k] = c * c;
    }
}

// Layer method 0 at 100 % and no geometry.
Image modelRun(const Image& src, int w, int h, const MP_Params& p)
{
    const float size = p.p[0][0] * 500.0f * p.previewscalingfactor * p.unit_kernel_multiplier;
    int r = size >= 1.0f ? std::min(int(size), 500) : 0;
    const int step = std::max(p.loopstep + r / std::max(int(p.gpu_loopstep_mulitplier), 1), 1);
    r -= r % step;
    r = std::max(r, 1);
    const double a = std::clamp(double(p.p[1][0]), 0.0, 1.0) * 0.5;
    double t[3];
    whiteOf(std::clamp(double(p.p[2][0]), 0.0, 1.0) * 15500.0 + 1000.0, t);
    const double v = 1.0 + (t[0] + t[1] + t[2]) * 0.33333;
    const double lw[3] = {p.lumr, p.lumg, p.lumb};
    auto lumAt = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * w + x) * 3;
        return (lw[0] * src[i] + lw[1] * src[i + 1] + lw[2] * src[i + 2]) / 65535.0;
    };
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (std::size_t(y) * w + x) * 3;
            const double lum0 = lumAt(x, y);
            double sumw = 0.0, suml = 0.0;
            int ky = -r;
            while (y + ky < 0) ky += step;
            for (; ky <= std::min(r, h - 1 - y); ky += step) {
                const int lx = std::clamp(int(p.lx[ky + 500]), 0, 500);
                int kx = -lx, kx1 = lx;
                if (p.panoramamode == 0) {
                    while (x + kx < 0) kx += step;
                    kx1 = std::min(kx1, w - 1 - x);
                }
                for (; kx <= kx1; kx += step) {
                    const int u = ((x + kx) % w + w) % w;
                    const double k = std::exp(-double(kx * kx + ky * ky) / double(r * r));
                    sumw += k;
                    suml += k * lumAt(u, y + ky);
                }
            }
            const double L = sumw > 0.0 ? suml / sumw : lum0;
            const double sq = std::sqrt(std::max(lum0, 0.0));
            const double q = sq / (lum0 + 0.001);
            const double G = splineFromCoefficients(p, lum0);
            for (int k = 0; k < 3; ++k) {
                const double c0 = src[i + k] / 65535.0;
                const double b = (q * c0 + (1.0 - sq)) * L * (v - t[k]);
                const double e = c0 * (1.0 - a) + 1.7 * b * b * a;
                out[i + k] = static_cast<unsigned short>(std::clamp(e * G + c0 * (1.0 - G), 0.0, 1.0) * 65535.0);
            }
        }
    return out;
}

// ---- Device runs -----------------------------------------------------------------------------------------

class ImageBloomDevice : public testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard m_guard;
};

TEST_F(ImageBloomDevice, KernelFollowsItsFormula)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 16, h = 12;
    struct Case {
        const char* what;
        float radius, strength, temperature;
        int panorama;
    };
    const Case cases[] = {
        {"r = 3, defaults (7000 K)", 0.0121f, 0.5f, 0.387097f, 0},
        {"r = 2, strongest, 2550 K (green below 6500 K)", 0.0081f, 1.0f, 0.1f, 0},
        {"r = 1, 16500 K", 0.0f, 0.8f, 1.0f, 0},
        {"r = 3, panorama", 0.0121f, 0.6f, 0.6f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetPanoramaMode(c.panorama);
        auto p = bloomRecord(w, h, c.radius, c.strength, c.temperature);
        opkit::SetCurve(*p, 3, {0.3f, 0.6f, 1.0f, 0.9f, 0.7f, 0.5f});   // bent: the coefficients matter
        MP_completeKernelParams(kKey, w, h, p.get(), nullptr);
        const Image src = opkit::Noise(w, h, 31u);
        const Image device = opkit::ProgramRun(cl, kKey, src, w, h, *p);
        const opkit::Difference d = opkit::Compare(device, modelRun(src, w, h, *p));
        EXPECT_LE(d.maxAbs, 2) << "pixel " << d.where / 3 % w << "," << d.where / 3 / w;
        EXPECT_NE(device, src);
    }
    MP_UI_SetPanoramaMode(0);
}

// The kernel differs from the CPU driver by design: Gaussian instead of practically flat weights, float
// luminances instead of the 14-bit plane, sq and the curve computed instead of read from tables, the GPU
// loop step. On a smooth ramp with mild noise that stays within 1 % of full scale per channel and 32 levels
// on average.
constexpr int kMaxChannelDifference = 655;
constexpr double kMaxMeanDifference = 32.0;

TEST_F(ImageBloomDevice, RunnerUsesTheDeviceCloseToTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 48;
    const Image src = colourgroup::RampWithNoise(w, h, 20261215u);
    auto p = bloomRecord(w, h);
    Image cpu = src, cpuOut(src.size());
    auto cpuRecord = std::make_unique<MP_Params>(*p);
    ASSERT_EQ(MP_UI_CalcKernelCPU(kKey, w, h, cpu.data(), cpuOut.data(), 6, 6, cpuRecord.get(), -1, 0.0f, 1.0f),
              MP_SUCCESS);
    Image device = src;
    const std::string out = opkit::EntryRun(cl, kKey, device, w, h, *p);
    EXPECT_NE(out.find(std::string(kKey) + "/OCL_CPU/komplett"), std::string::npos) << out;
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
    const opkit::Difference d = opkit::Compare(device, cpuOut);
    EXPECT_LE(d.maxAbs, kMaxChannelDifference) << "pixel " << d.where / 3 % w << "," << d.where / 3 / w;
    EXPECT_LT(d.meanAbs, kMaxMeanDifference);
    EXPECT_NE(device, src);

    // A weighting mode of the variant word needs the colour map, which only the CPU driver has.
    MP_UI_SetVariantOptions(0x100);
    Image mapped = src;
    const std::string cpuLog = opkit::EntryRun(cl, kKey, mapped, w, h, *p);
    EXPECT_NE(cpuLog.find(std::string(kKey) + "/CPU/"), std::string::npos) << cpuLog;
    EXPECT_EQ(cpuLog.find(std::string(kKey) + "/OCL_CPU/"), std::string::npos) << cpuLog;
    MP_UI_SetVariantOptions(0);
}

MP_Params withLowerHalfGeometry(MP_Params record)
{
    // Additive, the whole width, a quarter of the height each way around the centre of the lower half, soft.
    const float values[8] = {1.0f, 1.0f, 0.25f, 0.0f, 1.0f, 1.0f, 0.5f, 0.75f};
    std::copy(values, values + 8, record.p[kGeometryRow]);
    return record;
}

TEST_F(ImageBloomDevice, StripsGiveTheWholeImage)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 1200;
    const Image src = colourgroup::RampWithNoise(w, h, 77u, 1500);
    for (bool geometry : {false, true}) {
        SCOPED_TRACE(geometry ? "geometry over the lower half" : "no geometry");
        // Radius 0.3: the strips' border (150 rows) leaves each strip smaller than the whole image, so a
        // mode-2 limit between the two cuts the run into strips.
        MP_Params base = *bloomRecord(w, h, 0.3f);
        if (geometry) {
            base = withLowerHalfGeometry(base);
            MP_completeKernelParams(kKey, w, h, &base, nullptr);
        }
        MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
        Image whole = src;
        std::string out = opkit::EntryRun(cl, kKey, whole, w, h, base);
        EXPECT_NE(out.find(std::string(kKey) + "/OCL_CPU/komplett"), std::string::npos) << out;
        MP_UI_SetMaxMemAllocSize(2, 700000.0);
        Image strips = src;
        out = opkit::EntryRun(cl, kKey, strips, w, h, base);
        EXPECT_NE(out.find(std::string(kKey) + "/OCL_CPU/zerlegt"), std::string::npos) << out;
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
        EXPECT_TRUE(strips == whole) << "strips differ from the whole image";
        EXPECT_NE(whole, src);
        if (geometry) {
            // Above the set the pixels come back through the round trip.
            const std::size_t i = (std::size_t(100) * w + 10) * 3;
            for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(int(whole[i + c]) - int(src[i + c])), 1);
        }
    }
}

TEST_F(ImageBloomDevice, PixelWithoutNeighboursKeepsAValue)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    // The default radius on a 1 x 1 image: a large loop step and row half-widths off its grid. Where no
    // neighbour is sampled the pixel's own luminance stands in for the mean, as in the model.
    for (const opkit::Rgb value : {opkit::Rgb{30000, 30000, 30000}, opkit::Rgb{50000, 12000, 4000}}) {
        auto p = bloomRecord(1, 1);
        const Image src = opkit::Uniform(1, 1, value);
        const Image device = opkit::ProgramRun(cl, kKey, src, 1, 1, *p);
        EXPECT_LE(opkit::Compare(device, modelRun(src, 1, 1, *p)).maxAbs, 2);
        EXPECT_GT(device[0], 0);   // a NaN mean would store 0 or garbage
    }
}

}   // namespace
