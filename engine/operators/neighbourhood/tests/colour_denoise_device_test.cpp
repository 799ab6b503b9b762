// The colour-cloud and banding kernels on PoCL's CPU device: against a plain model of the kernel formula,
// against the CPU drivers, whole image against strips, and the pixels that would divide by zero.

#include "colour_denoise.h"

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
#include <string>

namespace {

using colourgroup::CompletedRecord;
using opkit::Image;

constexpr const char* kClouds = "MP_calcPixelColorClouds";
constexpr const char* kBanding = "MP_calcPixelDeNoiseBanding";
const char* const kKeys[] = {kClouds, kBanding};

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

// Layer method 0 at 100 % and no geometry: the kernel's layer step then only clamps.
Image modelRun(const Image& src, int w, int h, const MP_Params& p, bool clouds)
{
    const float size = p.p[0][0] * 500.0f * p.previewscalingfactor * p.unit_kernel_multiplier;
    int r = size >= 1.0f ? std::min(int(size), 500) : 0;
    const int step = std::max(p.loopstep + r / std::max(int(p.gpu_loopstep_mulitplier), 1), 1);
    r -= r % step;
    r = std::max(r, 1);
    const double s = std::clamp(double(p.p[1][0]), 0.0, 1.0);
    const double exponent = clouds ? 0.05 + 1.95 * s : 0.05 + 1.45 * s;
    const double lw[3] = {p.lumr, p.lumg, p.lumb};
    auto colourAt = [&](int x, int y, double* c) {
        const std::size_t i = (std::size_t(y) * w + x) * 3;
        for (int k = 0; k < 3; ++k) c[k] = src[i + k] / 65535.0;
    };
    auto lum = [&](const double* c) { return lw[0] * c[0] + lw[1] * c[1] + lw[2] * c[2]; };
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (std::size_t(y) * w + x) * 3;
            double c0[3];
            colourAt(x, y, c0);
            const double lum0 = lum(c0);
            double sumd = 0.0, suml = 0.0, sumc[3] = {0.0, 0.0, 0.0};
            int ky = -r;
            while (y + ky < 0) ky += step;   // stepped, also in panorama mode
            for (; ky <= std::min(r, h - 1 - y); ky += step) {
                const int lx = std::clamp(int(p.lx[ky + 500]), 0, 500);
                int kx = -lx, kx1 = lx;
                if (p.panoramamode == 0) {
                    while (x + kx < 0) kx += step;
                    kx1 = std::min(kx1, w - 1 - x);
                }
                for (; kx <= kx1; kx += step) {
                    int u = x + kx;
                    if (u < 0) u += w;   // one width either way
                    else if (u >= w) u -= w;
                    double c1[3];
                    colourAt(u, y + ky, c1);
                    const double dl = std::fabs(lum0 - lum(c1));
                    const double d = std::exp(-double(kx * kx + ky * ky) / double(r * r)) / (dl + 0.01);
                    sumd += d;
                    suml += dl * d;
                    for (int k = 0; k < 3; ++k) sumc[k] += c1[k] * d;
                }
            }
            if (!(sumd > 0.0)) {
                std::copy(src.begin() + std::ptrdiff_t(i), src.begin() + std::ptrdiff_t(i) + 3, out.begin() + std::ptrdiff_t(i));
                continue;
            }
            const double lumdet = std::pow(std::clamp(suml / sumd * 32.0, 0.0, 1.0), exponent);
            double e[3];
            if (clouds) {
                const double t = lumdet * lumdet;
                for (int k = 0; k < 3; ++k) e[k] = std::clamp(sumc[k] / sumd * (1.0 - t) + c0[k] * t, 0.001, 1.0);
                const double ratio = lum0 / lum(e);
                for (double& v : e) v *= ratio;
            } else {
                for (int k = 0; k < 3; ++k) e[k] = sumc[k] / sumd * (1.0 - lumdet) + c0[k] * lumdet;
            }
            const double v = splineFromCoefficients(p, lum0);
            for (int k = 0; k < 3; ++k)
                out[i + k] = static_cast<unsigned short>(std::clamp(e[k] * v + c0[k] * (1.0 - v), 0.0, 1.0) * 65535.0);
        }
    return out;
}

// ---- Device runs -----------------------------------------------------------------------------------------

class ColourDenoiseDevice : public testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard m_guard;
};

TEST_F(ColourDenoiseDevice, KernelFollowsItsFormula)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 16, h = 12;
    struct Case { const char* what; float radius, strength; bool ramp; int panorama; };
    const Case cases[] = {
        {"noise, r = 3", 0.0121f, 0.5f, false, 0},
        {"ramp with noise, r = 3", 0.0121f, 0.3f, true, 0},
        {"ramp with noise, r = 2, strongest", 0.0081f, 1.0f, true, 0},
        {"ramp with noise, r = 3, panorama", 0.0121f, 0.0f, true, 1},
    };
    for (const char* key : kKeys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.what);
            MP_UI_SetPanoramaMode(c.panorama);
            auto p = opkit::Record(colourgroup::kComboRow);
            p->p[0][0] = c.radius;
            p->p[1][0] = c.strength;
            opkit::SetCurve(*p, 2, {0.3f, 0.6f, 1.0f, 0.9f, 0.7f, 0.5f});   // bent: the coefficients matter
            MP_completeKernelParams(key, w, h, p.get(), nullptr);
            const Image src = c.ramp ? colourgroup::RampWithNoise(w, h, 31u, 3000) : opkit::Noise(w, h, 31u);
            const Image device = opkit::ProgramRun(cl, key, src, w, h, *p);
            const Image model = modelRun(src, w, h, *p, key == kClouds);
            const opkit::Difference d = opkit::Compare(device, model);
            EXPECT_LE(d.maxAbs, 2) << "pixel " << d.where / 3 % w << "," << d.where / 3 / w;
            EXPECT_NE(device, src);
        }
    }
    MP_UI_SetPanoramaMode(0);
}

// The kernels differ from the CPU drivers by design: float luminances instead of the 14-bit plane, the
// spatial weight exp(-d^2 / r^2) instead of the table's exp(-d^2 / (2 r^2)), range weights and detail
// unquantised, the restore without its constant, the GPU loop step. On a smooth ramp with mild noise that
// stays within 1 % of full scale per channel and 32 levels on average.
constexpr int kMaxChannelDifference = 655;
constexpr double kMaxMeanDifference = 32.0;

TEST_F(ColourDenoiseDevice, RunnerUsesTheDeviceCloseToTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 48;
    const Image src = colourgroup::RampWithNoise(w, h, 20261215u);
    const float radius[] = {0.5f, 1.0f};   // the entries' defaults
    for (int k = 0; k < 2; ++k) {
        const char* key = kKeys[k];
        SCOPED_TRACE(key);
        auto p = CompletedRecord(key, w, h, radius[k], 0.5f);
        Image cpu = src, cpuOut(src.size());
        auto cpuRecord = std::make_unique<MP_Params>(*p);
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, cpu.data(), cpuOut.data(), 6, 6, cpuRecord.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        Image device = src;
        const std::string out = opkit::EntryRun(cl, key, device, w, h, *p);
        EXPECT_NE(out.find(std::string(key) + "/OCL_CPU/komplett"), std::string::npos) << out;
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
        const opkit::Difference d = opkit::Compare(device, cpuOut);
        EXPECT_LE(d.maxAbs, kMaxChannelDifference) << "pixel " << d.where / 3 % w << "," << d.where / 3 / w;
        EXPECT_LT(d.meanAbs, kMaxMeanDifference);
        EXPECT_NE(device, src);
        // A uniform image comes back.
        Image uniform = opkit::Uniform(w, h, {30000, 20000, 10000});
        opkit::EntryRun(cl, key, uniform, w, h, *p);
        EXPECT_LE(colourgroup::MaxDifference(uniform, opkit::Uniform(w, h, {30000, 20000, 10000})), 2);
    }
}

MP_Params withLowerHalfGeometry(MP_Params record)
{
    // Additive, the whole width, a quarter of the height each way around the centre of the lower half, soft.
    const float values[8] = {1.0f, 1.0f, 0.25f, 0.0f, 1.0f, 1.0f, 0.5f, 0.75f};
    std::copy(values, values + 8, record.p[colourgroup::kGeometryRow]);
    return record;
}

TEST_F(ColourDenoiseDevice, StripsGiveTheWholeImage)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 1200;
    const Image src = colourgroup::RampWithNoise(w, h, 77u, 1500);
    for (const char* key : kKeys) {
        for (bool geometry : {false, true}) {
            SCOPED_TRACE(std::string(key) + (geometry ? ", geometry over the lower half" : ""));
            // Radius 0.3: the strips' border (150 rows) leaves each strip smaller than the whole image, so a
            // mode-2 limit between the two cuts the run into strips.
            MP_Params base = *CompletedRecord(key, w, h, 0.3f, 0.5f);
            if (geometry) {
                base = withLowerHalfGeometry(base);
                MP_completeKernelParams(key, w, h, &base, nullptr);
            }
            MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
            Image whole = src;
            std::string out = opkit::EntryRun(cl, key, whole, w, h, base);
            EXPECT_NE(out.find(std::string(key) + "/OCL_CPU/komplett"), std::string::npos) << out;
            MP_UI_SetMaxMemAllocSize(2, 700000.0);
            Image strips = src;
            out = opkit::EntryRun(cl, key, strips, w, h, base);
            EXPECT_NE(out.find(std::string(key) + "/OCL_CPU/zerlegt"), std::string::npos) << out;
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
}

// Where the kernels would divide by zero: no sampled neighbour (1 x 1 with the entries' large radius), an
// all-black image, and luminance weights all 0 (the colour-cloud restore has no luminance to divide by).
TEST_F(ColourDenoiseDevice, NoDivisionByZero)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    struct Case { const char* what; int w, h; opkit::Rgb value; bool zeroWeights; };
    const Case cases[] = {
        {"1 x 1", 1, 1, {12000, 30000, 50000}, false},
        {"all black", 9, 7, {0, 0, 0}, false},
        {"weights all 0", 9, 7, {12000, 30000, 50000}, true},
    };
    for (const char* key : kKeys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.what);
            auto p = CompletedRecord(key, c.w, c.h, 0.5f, 0.5f);
            if (c.zeroWeights) p->lumr = p->lumg = p->lumb = 0.0f;
            const Image src = opkit::Uniform(c.w, c.h, c.value);
            if (c.zeroWeights && key == kBanding) {
                // Nothing to divide by in the banding form: the uniform image comes back.
                EXPECT_LE(colourgroup::MaxDifference(opkit::ProgramRun(cl, key, src, c.w, c.h, *p), src), 2);
                continue;
            }
            EXPECT_EQ(opkit::ProgramRun(cl, key, src, c.w, c.h, *p), src);
        }
    }
}

}   // namespace
