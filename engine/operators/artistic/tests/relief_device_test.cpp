// The foil kernel MP_calcPixelPlastics on PoCL's CPU device against the CPU driver on the same record.

#include "relief.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "opencl_test_env.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// This one key drives the CPU driver, the device kernel and the path labels searched for in the
// captured output.
constexpr const char* kKey = "MP_calcPixelPlastics";

class FoilDevice : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

MP_Params completedRecord(int width, int height, float transparency)
{
    // The record starts from the current UI settings, then gets its rows. MP_completeKernelParams
    // then fills the rest for this image size.
    MP_Params r{};
    r.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&r.lumr, &r.lumg, &r.lumb);
    r.previewscalingfactor = 1.0f;
    r.kernel_exponent = MP_UI_GetKernelExponent();
    r.p[0][0] = 0.2f;   // "Details": r = 5 at the unit multiplier 0.5
    r.p[1][0] = transparency;
    r.p[2][0] = 0.75f;
    r.p[2][1] = 0.25f;
    r.p[3][1] = 100.0f;
    MP_completeKernelParams(kKey, width, height, &r, nullptr);
    return r;
}

Image cpuResult(const Image& src, int w, int h, MP_Params record)
{
    // The input is copied, so the caller's source stays untouched for the device run.
    Image in = src, out(src.size());
    EXPECT_EQ(MP_UI_CalcKernelCPU(kKey, w, h, in.data(), out.data(), 6, 6, &record, -1, 0.0f, 1.0f), MP_SUCCESS);
    return out;
}

std::string deviceRun(OpenCLManager* cl, Image& img, int w, int h, MP_Params& record)
{
    // The device run prints its path label. Capturing stdout lets the tests check for "komplett"
    // (whole image) or "zerlegt" (strips). The image is both input and output, so the kernel works
    // in place.
    testing::internal::CaptureStdout();
    EXPECT_EQ(cl->runKernel(kKey, w, h, img.data(), img.data(), 6, 6, &record, -1, 0.0f, 1.0f, true, true), 0);
    return testing::internal::GetCapturedStdout();
}

int maxDifference(const Image& a, const Image& b, int w, std::string* where)
{
    int m = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        if (d > m) {
            // i / 3 is the pixel index, so i / 3 % w is its column and i / 3 / w its row. *where
            // changes only on a new maximum, so it is never written when the images match.
            m = d;
            *where = std::to_string(i / 3 % w) + "," + std::to_string(i / 3 / w);
        }
    }
    return m;
}

// A dark-to-bright ramp with a bright block in it: slopes both ways, flat parts and edges.
Image rampFixture(int w, int h)
{
    // The block covers columns w/4 to w/2 and rows h/3 to h/2, and sits in the ramp's middle.
    Image img = opkit::Ramp(w, h, 2000, 60000);
    for (int y = h / 3; y < h / 2; ++y)
        for (int x = w / 4; x < w / 2; ++x) SetPixel(img, w, x, y, {50000, 20000, 8000});
    return img;
}

// The CPU reads f from the table at trunc(|q| x 65535), the kernel evaluates the power at q: they differ by up
// to f'(q) / 65535 of full scale, about 2 levels at "Transparenz" 0.6 (e = 1.201) and 4 at 1.0 (e = 2.001),
// plus the truncation of the store.
struct Tolerance {
    float transparency;
    int levels;
};
// Each budget is the table error of about 2 or 4 levels, plus one level for truncation.
constexpr Tolerance kTolerances[] = {{0.6f, 3}, {1.0f, 5}};

TEST_F(FoilDevice, WholeImageMatchesTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    struct Fixture {
        const char* what;
        int w, h;
        Image (*make)(int, int);
    };
    const Fixture fixtures[] = {
        {"flat", 64, 48, [](int w, int h) { return Uniform(w, h, {12000, 30000, 52000}); }},
        {"ramp", 64, 48, rampFixture},
        {"random", 64, 48, [](int w, int h) { return Noise(w, h, 61u); }},
        {"ramp, odd size", 67, 45, rampFixture},
        {"random, odd size", 67, 45, [](int w, int h) { return Noise(w, h, 62u); }},
    };
    for (const Fixture& f : fixtures)
        for (const Tolerance& t : kTolerances)
            for (int panorama : {0, 1}) {
                SCOPED_TRACE(std::string(f.what) + ", Transparenz " + std::to_string(t.transparency) +
                             (panorama ? ", panorama" : ""));
                // Each fixture and transparency runs with panorama mode off and on. The mode is
                // set before the record is built and before both drivers run.
                MP_UI_SetPanoramaMode(panorama);
                const Image src = f.make(f.w, f.h);
                MP_Params record = completedRecord(f.w, f.h, t.transparency);
                // cpuResult takes its own copy of the record, so the device run starts from the
                // same completed record.
                const Image cpu = cpuResult(src, f.w, f.h, record);
                Image device = src;
                const std::string out = deviceRun(cl, device, f.w, f.h, record);
                EXPECT_NE(out.find("MP_calcPixelPlastics/OCL_CPU/komplett"), std::string::npos) << out;
                EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
                std::string where;
                EXPECT_LE(maxDifference(device, cpu, f.w, &where), t.levels) << "pixel " << where;
                // The CPU result must differ from the source, so matching it means the kernel did
                // real work.
                EXPECT_NE(cpu, src);
            }
}

TEST_F(FoilDevice, StripsMatchTheCpuDriverAndTheWholeImage)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    // 1200 rows make the picture big enough to split, with strip boundaries at rows 500 and 1000.
    const int w = 64, h = 1200;
    const Image src = rampFixture(w, h);
    for (const Tolerance& t : kTolerances) {
        SCOPED_TRACE(t.transparency);
        const MP_Params base = completedRecord(w, h, t.transparency);
        const Image cpu = cpuResult(src, w, h, base);

        // The test limit lets the whole image run at once, as the "komplett" label confirms. The
        // 600000 limit below forces the "zerlegt" strip path.
        MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
        MP_Params wholeRecord = base;
        Image whole = src;
        std::string out = deviceRun(cl, whole, w, h, wholeRecord);
        EXPECT_NE(out.find("MP_calcPixelPlastics/OCL_CPU/komplett"), std::string::npos) << out;

        MP_UI_SetMaxMemAllocSize(2, 600000.0);
        MP_Params stripRecord = base;
        Image strips = src;
        out = deviceRun(cl, strips, w, h, stripRecord);
        EXPECT_NE(out.find("MP_calcPixelPlastics/OCL_CPU/zerlegt"), std::string::npos) << out;

        // Strips must match the whole-image device run exactly, not just within tolerance.
        EXPECT_EQ(strips, whole) << "a seam between strips";
        std::string where;
        EXPECT_LE(maxDifference(strips, cpu, w, &where), t.levels) << "pixel " << where;
        // Rows either side of the strip boundaries at 500 and 1000 hold what the CPU gives there.
        for (int row : {499, 500, 999, 1000})
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(PixelAt(strips, w, x, row)[ch], PixelAt(cpu, w, x, row)[ch], t.levels) << x << "," << row;
    }
}

}   // namespace
