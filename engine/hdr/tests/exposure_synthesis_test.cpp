// Synthetic exposure and re-exposure: the drivers' worked values, their tables, the limits on values from
// files, and the kernels of the same keys on the PoCL CPU device.

#include "exposure_synthesis.h"
#include "hdr_context.h"
#include "hdr_test_support.h"

#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_test_env.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using opkit::Image;

constexpr const char* kSynthetic = "MP_calcPixelSyntheticExposePicture";
constexpr const char* kReExpose = "MP_calcPixelReExposePicture";

MP_Params SyntheticRecord(float v)
{
    auto p = opkit::Record(1);
    p->p[1][1] = 0.0f;   // neither key has a blend row
    p->p[0][0] = v;
    return *p;
}

MP_Params ReExposeRecord(float from, float to)
{
    MP_Params p = SyntheticRecord(from);
    p.p[1][0] = to;
    return p;
}

// One pixel per grey value given (all three channels alike).
Image Greys(std::initializer_list<unsigned short> values)
{
    Image img;
    for (unsigned short v : values)
        img.insert(img.end(), {v, v, v});
    return img;
}

Image AllGreys()
{
    Image img(65536 * 3);
    for (int i = 0; i < 65536; ++i)
        img[3 * i] = img[3 * i + 1] = img[3 * i + 2] = static_cast<unsigned short>(i);
    return img;
}

// Every grey value, then as many random colour pixels: the kernels' fixture.
Image GreysAndColours()
{
    Image img = AllGreys();
    std::mt19937 rng(20261215u);
    for (int i = 0; i < 65536 * 3; ++i)
        img.push_back(static_cast<unsigned short>(rng() & 0xFFFF));
    return img;
}

Image RunRow(MP_DriverFn driver, const MP_Params& p, const Image& src)
{
    return opkit::RunOutOfPlace(driver, p, src, int(src.size() / 3), 1);
}

class ExposureSynthesis : public ::testing::Test {
protected:
    void SetUp() override { EnsureHdrEngine(); }
    opkit::SettingsGuard m_settings;
};

TEST_F(ExposureSynthesis, BothKeysRunTheirDrivers)
{
    EXPECT_EQ(MP_GetDriver(kSynthetic), &MP_MT_calcPixelSyntheticExposePicture);
    EXPECT_EQ(MP_GetDriver(kReExpose), &MP_MT_calcPixelReExposePicture);
    Image img = Greys({32768}), out(3, 0);
    MP_Params p = ReExposeRecord(0.5f, 1.0f);
    ASSERT_EQ(MP_UI_CalcKernelCPU(kReExpose, 1, 1, img.data(), out.data(), 6, 6, &p, -1, 0.0f, 1.0f), 0);
    EXPECT_NEAR(out[0], 49456, 1);
    p = SyntheticRecord(1.0f);
    ASSERT_EQ(MP_UI_CalcKernelCPU(kSynthetic, 1, 1, img.data(), out.data(), 6, 6, &p, -1, 0.0f, 1.0f), 0);
    EXPECT_EQ(out[0], 65535);
}

TEST_F(ExposureSynthesis, SyntheticExposureWorkedValues)
{
    struct Case {
        float v;
        unsigned short in;
        unsigned short out;
        int tolerance;
    };
    const Case cases[] = {
        // 0.5: under-exposure of strength 0 with a table of ones, only the 16-bit round trip shows.
        {0.5f, 1, 0, 0},         {0.5f, 100, 99, 0},    {0.5f, 32768, 32767, 0}, {0.5f, 65535, 65535, 0},
        {0.5f, 0, 0, 0},
        // 1.0: sigma 1, e 1/3, +0.5; black reads entry 65 (f about 100.5) and gets 0.5 added.
        {1.0f, 0, 32767, 0},     {1.0f, 32768, 65535, 0}, {1.0f, 65535, 65535, 0},
        // 0.0: sigma 1, e 3, -0.125; white's luminance 1.001 reads the last entry (f = 1).
        {0.0f, 65535, 57343, 0}, {0.0f, 32768, 32, 1},   {0.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Image out = RunRow(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(c.v), Greys({c.in}));
        EXPECT_NEAR(out[0], c.out, c.tolerance) << "v " << c.v << ", grey " << c.in;
        EXPECT_TRUE(out[0] == out[1] && out[1] == out[2]);
    }

    // At 0.5 exactly the values whose double-precision store truncates come back one lower, none higher.
    const Image ramp = AllGreys();
    const Image out = RunRow(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(0.5f), ramp);
    int lower = 0;
    for (std::size_t i = 0; i < ramp.size(); i += 3) {
        ASSERT_LE(out[i], ramp[i]);
        ASSERT_GE(int(out[i]), int(ramp[i]) - 1);
        lower += out[i] < ramp[i];
    }
    EXPECT_EQ(lower, 33407);
}

TEST_F(ExposureSynthesis, SyntheticTableEntries)
{
    const Image grey = Greys({1000});
    RunRow(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(1.0f), grey);
    EXPECT_NEAR(MP_SyntheticExposeTable[65], 100.54f, 0.01f);
    RunRow(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(0.0f), grey);
    EXPECT_NEAR(MP_SyntheticExposeTable[32833], 0.2510f, 1e-4f);
    EXPECT_EQ(MP_SyntheticExposeTable[65535], 1.0f);
}

TEST_F(ExposureSynthesis, ReExposureWorkedValues)
{
    struct Case {
        float from, to;
        double k;
        unsigned short grey;   // 32768 becomes
        int tolerance;
        int direction;         // +1 brighter, -1 darker everywhere but 0 and 65535, 0 neither
    };
    const Case cases[] = {
        {0.5f, 0.5f, 1.0, 32767, 0, 0},
        {0.5f, 1.0f, 0.406126, 49456, 1, +1},
        {0.5f, 0.0f, 1.694020, 20255, 1, -1},
        {0.3f, 0.7f, 0.590312, 43528, 1, +1},
        {0.0f, 1.0f, 0.239741, 55501, 1, +1},
        {1.0f, 0.0f, 4.171167, 3637, 1, -1},
    };
    const Image ramp = AllGreys();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        const Image out = RunRow(MP_MT_calcPixelReExposePicture, ReExposeRecord(c.from, c.to), ramp);
        EXPECT_NEAR(double(MP_HdrCtx.reInverseOld) * MP_HdrCtx.reNew, c.k, 1e-5);
        EXPECT_NEAR(out[3 * 32768], c.grey, c.tolerance);
        EXPECT_EQ(out[0], 0);
        EXPECT_EQ(out[3 * 65535], 65535);
        int wrongWay = 0, unchanged = 0, firstUnchanged = -1;
        for (int i = 1; i < 65535; ++i) {
            const int d = int(out[3 * i]) * c.direction - i * c.direction;
            if (d < 0) ++wrongWay;
            if (d == 0 && ++unchanged == 1) firstUnchanged = i;
        }
        if (c.direction != 0) EXPECT_EQ(wrongWay, 0);
        // Only the truncating store right under white can leave a value where it was (65533, 65534).
        if (c.direction != 0) EXPECT_TRUE(unchanged == 0 || firstUnchanged >= 65533) << "first at " << firstUnchanged;
    }
    // Neutral: the table's own store loses a level on about half the values.
    const Image same = RunRow(MP_MT_calcPixelReExposePicture, ReExposeRecord(0.5f, 0.5f), ramp);
    int lower = 0;
    for (int i = 0; i < 65536; ++i) lower += same[3 * i] < i;
    EXPECT_EQ(lower, 32895);
    EXPECT_EQ(same[3], 0);
}

TEST_F(ExposureSynthesis, ValuesFromFilesAreHeldToTheirRange)
{
    const Image src = opkit::Noise(23, 11, 5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Exposure values beyond 0..1 are the limit; values that are no number are neutral.
    struct Pair {
        float from, to, sameAsFrom, sameAsTo;
    };
    for (const Pair& c : {Pair{2.0f, 0.3f, 1.0f, 0.3f}, Pair{0.2f, -7.0f, 0.2f, 0.0f}, Pair{nan, 0.8f, 0.5f, 0.8f},
                          Pair{0.6f, inf, 0.6f, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        const Image got = opkit::RunOutOfPlace(MP_MT_calcPixelReExposePicture, ReExposeRecord(c.from, c.to), src, 23, 11);
        EXPECT_EQ(got, opkit::RunOutOfPlace(MP_MT_calcPixelReExposePicture, ReExposeRecord(c.sameAsFrom, c.sameAsTo),
                                            src, 23, 11));
    }
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(nan), src, 23, 11),
              opkit::RunOutOfPlace(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(0.5f), src, 23, 11));

    // Weights that sum to 0 would give a negative luminance and index: it is held at 0.001 (entry 65).
    MP_Params odd = SyntheticRecord(1.0f);
    odd.lumr = 1.0f;
    odd.lumg = -1.0f;
    odd.lumb = 0.0f;
    const Image darkGreen = {0, 40000, 0};
    const Image held = RunRow(MP_MT_calcPixelSyntheticExposePicture, odd, darkGreen);
    const float f = MP_SyntheticExposeTable[65];
    EXPECT_EQ(held[0], MP_FloatToUShort(0.0f * f + 0.5f));
    EXPECT_EQ(held[1], 65535);   // 0.61 x 100.5 + 0.5, limited to 1
}

TEST_F(ExposureSynthesis, ThreadsPlacesAndFailures)
{
    const Image src = opkit::Noise(67, 45, 91);
    for (float v : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f})
        opkit::RunChecked(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(v), src, 67, 45);
    opkit::RunChecked(MP_MT_calcPixelReExposePicture, ReExposeRecord(0.3f, 0.9f), src, 67, 45);

    // The re-exposure's table refused: -1 and the destination as it was.
    MP_TestFailAllocations(1, 0);
    int result = 0;
    const Image untouched = opkit::RunOutOfPlace(MP_MT_calcPixelReExposePicture, ReExposeRecord(0.3f, 0.9f), src, 67,
                                                 45, &result);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(result, MP_OUTOFMEMORY);
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](unsigned short v) { return v == 0x5A5A; }));

    // Nothing to do allocates nothing; a missing record or image is refused.
    MP_Params p = ReExposeRecord(0.3f, 0.9f);
    Image img = src;
    MP_TestResetAllocationCount();
    EXPECT_EQ(MP_MT_calcPixelReExposePicture(0, 45, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(MP_MT_calcPixelReExposePicture(67, -1, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(MP_MT_calcPixelSyntheticExposePicture(-3, 45, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(MP_TestAllocationCount(), 0);
    EXPECT_EQ(img, src);
    for (MP_DriverFn driver : {MP_MT_calcPixelReExposePicture, MP_MT_calcPixelSyntheticExposePicture}) {
        EXPECT_EQ(driver(67, 45, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(driver(67, 45, nullptr, img.data(), 6, 6, &p), MP_ZEROPOINTER);
    }
}

// ---- The kernels on the PoCL CPU device -----------------------------------------------------------------

int LargestDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class ExposureSynthesisDevice : public ExposureSynthesis {
protected:
    static Image ProgramRun(OpenCLManager* cl, const char* key, const Image& src, int w, int h, MP_Params p)
    {
        Image in = src, out(src.size(), 0x5A5A);
        EXPECT_EQ(cl->runProgramKernel(key, w, h, in.data(), out.data(), 6, 6, &p), 0);
        return out;
    }
    static std::string RunnerRun(OpenCLManager* cl, const char* key, Image& img, int w, int h, MP_Params p)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->runKernel(key, w, h, img.data(), img.data(), 6, 6, &p, -1, 0.0f, 1.0f, true, true), 0);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ExposureSynthesisDevice, ReExposureKernelFollowsTheDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const Image src = GreysAndColours();
    const int w = 512, h = int(src.size() / 3 / 512);
    const float pairs[][2] = {{0.5f, 0.5f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.3f, 0.7f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::to_string(pair[0]) + " -> " + std::to_string(pair[1]));
        const MP_Params p = ReExposeRecord(pair[0], pair[1]);
        // The kernel's store forms the product in single precision, the driver's in double.
        EXPECT_LE(LargestDifference(ProgramRun(cl, kReExpose, src, w, h, p),
                                    opkit::RunOutOfPlace(MP_MT_calcPixelReExposePicture, p, src, w, h)),
                  2);
    }
    // Both paths hold a value from a file to 0..1.
    EXPECT_LE(LargestDifference(ProgramRun(cl, kReExpose, src, w, h, ReExposeRecord(3.0f, 0.2f)),
                                opkit::RunOutOfPlace(MP_MT_calcPixelReExposePicture, ReExposeRecord(3.0f, 0.2f), src, w, h)),
              2);
}

TEST_F(ExposureSynthesisDevice, SyntheticKernelFollowsTheDriverBelowFullLuminance)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const Image src = GreysAndColours();
    const int w = 512, h = int(src.size() / 3 / 512);
    for (float v : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(v);
        const MP_Params p = SyntheticRecord(v);
        const Image device = ProgramRun(cl, kSynthetic, src, w, h, p);
        const Image cpu = opkit::RunOutOfPlace(MP_MT_calcPixelSyntheticExposePicture, p, src, w, h);
        // The driver reads the power from a table indexed by the luminance quantised to 16 bits, the kernel
        // raises the luminance itself: up to 16 levels or 0.5 % apart, most for dark pixels whose light sits
        // in one channel. From luminance + 0.001 = 1 on the table stops at its last entry and the two part.
        int largest = 0;
        for (std::size_t i = 0; i < src.size(); i += 3) {
            const float l = MP_UShortToFloat(src[i + 1]) * p.lumg + MP_UShortToFloat(src[i]) * p.lumr +
                            MP_UShortToFloat(src[i + 2]) * p.lumb + 0.001f;
            if (l >= 1.0f) continue;
            for (int k = 0; k < 3; ++k) {
                const int d = std::abs(int(device[i + k]) - int(cpu[i + k]));
                largest = std::max(largest, d);
                ASSERT_LE(d, std::max(16, int(cpu[i + k] * 0.005))) << "pixel " << i / 3 << " channel " << k;
            }
        }
        std::printf("[ synthetic exposure ] v %.2f: largest CPU/kernel difference %d levels\n", v, largest);
    }
    // White at v = 0: the driver's last entry gives 57343, the kernel's own luminance 1.001 a little more.
    const Image white = Greys({65535});
    const Image device = ProgramRun(cl, kSynthetic, white, 1, 1, SyntheticRecord(0.0f));
    EXPECT_EQ(RunRow(MP_MT_calcPixelSyntheticExposePicture, SyntheticRecord(0.0f), white)[0], 57343);
    EXPECT_NEAR(device[0], 57474, 2);
}

TEST_F(ExposureSynthesisDevice, RunEntryUsesTheDeviceUnlessForcedToTheCpu)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    MP_UI_SetLogOutput(1);
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 3);
    struct Key {
        const char* key;
        MP_Params p;
        MP_DriverFn driver;
    };
    for (const Key& k : {Key{kSynthetic, SyntheticRecord(0.7f), MP_MT_calcPixelSyntheticExposePicture},
                         Key{kReExpose, ReExposeRecord(0.5f, 0.8f), MP_MT_calcPixelReExposePicture}}) {
        SCOPED_TRACE(k.key);
        Image onDevice = src;
        std::string log = RunnerRun(cl, k.key, onDevice, w, h, k.p);
        EXPECT_NE(log.find(std::string(k.key) + "/OCL_CPU/"), std::string::npos) << log;
        EXPECT_EQ(log.find("clCreateKernel"), std::string::npos) << log;
        EXPECT_EQ(onDevice, ProgramRun(cl, k.key, src, w, h, k.p));

        MP_SetKernelForceCPU(k.key, 1);
        EXPECT_NE(MP_isCPUOnlyKernel(k.key), 0u);
        Image onCpu = src;
        log = RunnerRun(cl, k.key, onCpu, w, h, k.p);
        MP_SetKernelForceCPU(k.key, 0);
        EXPECT_NE(log.find(std::string(k.key) + "/CPU/"), std::string::npos) << log;
        EXPECT_EQ(onCpu, opkit::RunOutOfPlace(k.driver, k.p, src, w, h));
    }
}

TEST_F(ExposureSynthesisDevice, SpeedComparisonRunsBothKernelsOnTheDevice)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    MP_UI_SetLogOutput(0);
    // The comparison leaves its verdicts in the forced-CPU flags: the other tests of this process expect
    // the flags as they were.
    std::vector<int> flags;
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i) flags.push_back(MP_GetKernelForceCPU(MP_GetKernelKey(i)));
    testing::internal::CaptureStdout();
    cl->checkKernelSpeeds();
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i) MP_SetKernelForceCPU(MP_GetKernelKey(i), flags[std::size_t(i)]);
    const std::vector<std::string> lines = MP_TestLines(testing::internal::GetCapturedStdout());
    std::size_t firstComparison = lines.size();
    for (const char* key : {kReExpose, kSynthetic}) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(std::string(key) + " --> ", 0) == 0;
        });
        ASSERT_NE(found, lines.end()) << key;
        firstComparison = std::min(firstComparison, std::size_t(found - lines.begin()));
    }
    for (std::size_t i = 0; i < firstComparison; ++i)
        EXPECT_EQ(lines[i].find("clCreateKernel"), std::string::npos) << lines[i];
}

} // namespace
