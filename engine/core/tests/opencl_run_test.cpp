// Kernel run entry: device and run choice, strip and pack arithmetic, launch sizes (pure), and runs on
// PoCL's CPU device with test kernels: whole image, strips, CPU fallback, residency between runs.
//
// The test keys are in no trait table: active, not whole-image, allowed on a device, border 500. The
// CPU dispatcher runs nothing for them, so a run that ended on the CPU leaves the image unchanged.

#include "opencl_test_env.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// MP_calcPixelTestAdd adds 1000 to red. MP_calcPixelTestRows writes red = the source red, green = the
// row it believes it is at (y + y_offset of the record, int 84 = byte 336) and blue = the source red 100
// rows further down, clamped to the rows it was given.
const bool kSourceAdded = MP_TestAddKernelSource(R"CL(
__kernel void MP_calcPixelTestAdd(const uint sizex, const uint sizey, __global unsigned short* source,
                                  __global unsigned short* dest, __global const int* params)
{
    const uint x = get_global_id(0), y = get_global_id(1);
    if (x >= sizex || y >= sizey) return;
    const size_t i = ((size_t)y * sizex + x) * 3;
    dest[i] = (unsigned short)min((uint)source[i] + 1000u, 65535u);
    dest[i + 1] = source[i + 1];
    dest[i + 2] = source[i + 2];
}

__kernel void MP_calcPixelTestRows(const uint sizex, const uint sizey, __global unsigned short* source,
                                   __global unsigned short* dest, __global const int* params)
{
    const uint x = get_global_id(0), y = get_global_id(1);
    if (x >= sizex || y >= sizey) return;
    const size_t i = ((size_t)y * sizex + x) * 3;
    const uint below = min(y + 100u, sizey - 1u);
    dest[i] = source[i];
    dest[i + 1] = (unsigned short)(y + params[84]);
    dest[i + 2] = source[((size_t)below * sizex + x) * 3];
}
)CL");

// An image whose pixel i has red 3i mod 60000 (+ row-independent), green 7, blue 9.
std::vector<unsigned short> makeImage(int width, int height)
{
    // Red is 3p mod 60000, so it stays below 60000. Adding 1000 or 2000 then stays below 65535,
    // and the add kernel's clamp never changes an expected value.
    std::vector<unsigned short> image(std::size_t(width) * height * 3);
    for (std::size_t p = 0; p < std::size_t(width) * height; ++p) {
        image[p * 3] = static_cast<unsigned short>((p * 3) % 60000);
        image[p * 3 + 1] = 7;
        image[p * 3 + 2] = 9;
    }
    return image;
}

// Red of every pixel = the original red + add; green and blue unchanged.
::testing::AssertionResult redRaisedBy(const std::vector<unsigned short>& image, int width, int height, int add)
{
    // The expected image is rebuilt from makeImage, so this check is only meaningful for images
    // that makeImage made. An add of 0 means unchanged. The sum is computed in int, so it cannot
    // wrap, and the first pixel that differs is reported.
    const std::vector<unsigned short> original = makeImage(width, height);
    for (std::size_t p = 0; p < std::size_t(width) * height; ++p) {
        if (image[p * 3] != original[p * 3] + add || image[p * 3 + 1] != 7 || image[p * 3 + 2] != 9)
            return ::testing::AssertionFailure() << "pixel " << p << ": " << image[p * 3] << " expected "
                                                 << original[p * 3] + add;
    }
    return ::testing::AssertionSuccess();
}

// Captures the key, where the run happened (CPU or OCL_CPU), the run kind (komplett or zerlegt), a
// signed number and the error code. regex_match needs the whole output to be this one line.
const std::regex kRunLine(R"(^ *[0-9]+\.[0-9]{4} ms ([A-Za-z_]+)/([A-Za-z_]+)/([a-z]+)\((-?[0-9]+),500\),Err:(-?[0-9]+)\n$)");

// A recording CPU driver put into a key's slot for one test; the previous driver comes back afterwards.
struct RecordedCall {
    int calls = 0;
    int lxMax = 0;
    float unit = 0.0f;
};
// A single global record, because the driver is a plain function pointer and cannot carry its own
// state.
RecordedCall g_recorded;
int recordingDriver(int, int, unsigned short*, unsigned short*, int, int, MP_Params* params)
{
    ++g_recorded.calls;
    g_recorded.lxMax = params->lx_max;
    g_recorded.unit = params->unit_kernel_multiplier;
    // Seven is a value no successful run returns, so tests can see the driver's result in
    // runKernel's return value and in the log's Err field.
    return 7;
}

// Registers recordingDriver for a key and clears the record; the destructor puts the previous
// driver back. As a local at the start of a test, it restores the driver even when an ASSERT
// leaves the test early.
class DriverSlot {
public:
    explicit DriverSlot(const char* key) : m_key(key), m_previous(MP_GetDriver(key))
    {
        g_recorded = RecordedCall{};
        EXPECT_TRUE(MP_RegisterDriver(key, recordingDriver));
    }
    ~DriverSlot() { MP_RegisterDriver(m_key, m_previous); }

private:
    const char* m_key;
    MP_DriverFn m_previous;
};

class OpenCLRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_REQUIRE_OPENCL_PROGRAM(cl);
        settings = std::make_unique<OpenCLTestSettings>();
    }
    void TearDown() override
    {
        // An injected failure that was never triggered is dropped so it cannot hit a later test.
        OpenCLManager::setTestFailOnce(nullptr);
        if (cl) {
            // TearDown checks cl before using it, so it copes with SetUp leaving cl null.
            EXPECT_FALSE(cl->hasResidentImage());   // every test ends its chains with a download
        }
        settings.reset();
    }
    // The run is in place: source and destination are the same buffer. The captured text is always
    // taken back before returning, even when the caller does not want it.
    int run(const char* key, std::vector<unsigned short>& image, int width, int height, MP_Params* record,
            bool upload, bool download, std::string* out = nullptr)
    {
        testing::internal::CaptureStdout();
        const int result = cl->runKernel(key, width, height, image.data(), image.data(), 6, 6, record, -1, 0.0f,
                                         0.0f, upload, download);
        const std::string text = testing::internal::GetCapturedStdout();
        if (out)
            *out = text;
        return result;
    }

    OpenCLManager* cl = nullptr;
    std::unique_ptr<OpenCLTestSettings> settings;
};

}   // namespace

// ---- Pure planning ------------------------------------------------------------------------------------------

TEST(OpenCLRunPlan, ChooseCalcModeByLimitsKeyAndForcedMode)
{
    EnsureEngineInitialised();
    OpenCLTestSettings settings;
    // Strip need of a 1000-pixel-wide image with raw border 100: 12 x (200 + 500) x 1000 = 8,400,000 bytes.
    struct Case {
        const char* name;
        const char* key;
        int width, height;
        double limit2, limit3;
        int force;
        int mode;
    };
    // The strip need is 8,400,000 bytes. A limit of exactly that falls back to 1, so the limit
    // must exceed it. A GPU limit above the need wins over the CPU device. 30000 x 30000 is
    // 900,000,000 pixels, above the pixel bound.
    const Case cases[] = {
        {"limit above the need", "MP_calcPixelTestAdd", 1000, 800, 8400001.0, 0.0, 0, 2},
        {"limit equal to the need", "MP_calcPixelTestAdd", 1000, 800, 8400000.0, 0.0, 0, 1},
        {"GPU limit above the need", "MP_calcPixelTestAdd", 1000, 800, 8400001.0, 8400001.0, 0, 3},
        {"CPU-only key", "MP_calcPixelGreyscale", 1000, 800, 1e12, 1e12, 0, 1},
        {"CPU forced", "MP_calcPixelTestAdd", 1000, 800, 1e12, 0.0, 1, 1},
        {"more than 715,827,881 pixels", "MP_calcPixelTestAdd", 30000, 30000, 1e15, 0.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MP_UI_SetMaxMemAllocSize(2, c.limit2);
        MP_UI_SetMaxMemAllocSize(3, c.limit3);
        MP_UI_SetCalcForceMode(c.force);
        EXPECT_EQ(OpenCLManager::chooseCalcMode(c.key, c.width, c.height, 6, 6, 100), c.mode);
        // chooseCalcMode also stores its choice as the current calc mode.
        EXPECT_EQ(MP_UI_GetCalcMode(), c.mode);
    }
}

TEST(OpenCLRunPlan, WholeImageOrStrips)
{
    EnsureEngineInitialised();
    OpenCLTestSettings settings;
    // 100 x 1000 pixels, 12 bytes each: 1,200,000 bytes; 0.9 x limit must exceed it.
    struct Case {
        const char* name;
        const char* key;
        int height;
        int border;
        double limit;
        bool whole;
    };
    // 0.9 x 1,333,334 = 1,200,000.6, which is above the 1,200,000 bytes, so the image runs whole.
    // 0.9 x 1,333,333 = 1,199,999.7 falls short, so it runs in strips. Heights below border + 500
    // and the whole-image key run whole even with a 1,000-byte limit.
    const Case cases[] = {
        {"height below border + 500", "MP_calcPixelTestAdd", 599, 100, 1.0e3, true},
        {"height at border + 500", "MP_calcPixelTestAdd", 600, 100, 1.0e3, false},
        {"whole-image key", "MP_calcPixelWarp", 1000, 100, 1.0e3, true},
        {"fits 0.9 of the limit", "MP_calcPixelTestAdd", 1000, 100, 1333334.0, true},
        {"just misses 0.9 of the limit", "MP_calcPixelTestAdd", 1000, 100, 1333333.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MP_UI_SetMaxMemAllocSize(2, c.limit);
        // The decision is made for mode 2, the device whose limit was just set; the assert shows
        // the mode was taken.
        MP_UI_SetCalcMode(2);
        ASSERT_EQ(MP_UI_GetCalcMode(), 2);
        EXPECT_EQ(OpenCLManager::isWholeImageRun(c.key, 100, c.height, 6, 6, c.border), c.whole);
    }
}

TEST(OpenCLRunPlan, StripArithmetic)
{
    struct Expected {
        int s, u, n, k, m;
    };
    struct Case {
        int height, border;
        std::vector<Expected> strips;
    };
    // Strips start every 500 rows. Uploads start border rows earlier and include up to border rows
    // below, clipped at the image edges. For 1200 rows with border 10, the third strip starts at
    // 1000, uploads from 990 to the end (210 rows), keeps device row 10 as its first computed row
    // and computes the remaining 200.
    const Case cases[] = {
        {1000, 100, {{0, 0, 600, 0, 500}, {500, 400, 600, 100, 500}}},
        {1200, 10, {{0, 0, 510, 0, 500}, {500, 490, 520, 10, 500}, {1000, 990, 210, 10, 200}}},
        {2000, 100, {{0, 0, 600, 0, 500}, {500, 400, 700, 100, 500}, {1000, 900, 700, 100, 500},
                     {1500, 1400, 600, 100, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height) + " border " + std::to_string(c.border));
        const std::vector<OpenCLManager::Strip> strips = OpenCLManager::stripPlan(c.height, c.border);
        ASSERT_EQ(strips.size(), c.strips.size());
        for (std::size_t i = 0; i < strips.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(strips[i].start, c.strips[i].s);
            EXPECT_EQ(strips[i].firstUploadRow, c.strips[i].u);
            EXPECT_EQ(strips[i].uploadRows, c.strips[i].n);
            EXPECT_EQ(strips[i].firstDeviceRow, c.strips[i].k);
            EXPECT_EQ(strips[i].computedRows, c.strips[i].m);
        }
    }
}

TEST(OpenCLRunPlan, PackGeometry)
{
    struct Case {
        int width, rows, launchSize;
        std::size_t itemSize0, groupSize;
        int lx, g, p, rightWidth, rightRows;
    };
    // Traced from the first case: the group is capped at 256, and fullWidth is the largest
    // multiple of it within the width (3 x 256 = 768). rows = min(500, 1048576 / 768 = 1365). The
    // right band is 232 wide with 1048576 / 232 = 4519 rows, again capped at the image rows.
    // Launch 100 gives 0 rows, raised to 1.
    const Case cases[] = {
        {1000, 500, 1048576, 1024, 256, 256, 768, 500, 232, 500},
        {1000, 500, 1048576, 1024, 4096, 256, 768, 500, 232, 500},   // group size above 256 counts as 256
        {1000, 5000, 1048576, 1024, 256, 256, 768, 1365, 232, 4519},
        {64, 48, 1048576, 4096, 4096, 64, 64, 48, 0, 0},
        {20000, 500, 16384, 4096, 4096, 256, 19968, 1, 32, 500},     // a pack is never empty
        {1000, 500, 100, 1024, 256, 256, 768, 1, 232, 1},
        {300, 10, 1048576, 1024, 1, 1, 300, 10, 0, 0},               // CPU device without a readable group size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + " launch " + std::to_string(c.launchSize));
        const OpenCLManager::PackPlan plan = OpenCLManager::packPlan(c.width, c.rows, c.launchSize, c.itemSize0,
                                                                     c.groupSize);
        EXPECT_EQ(plan.localX, c.lx);
        EXPECT_EQ(plan.fullWidth, c.g);
        EXPECT_EQ(plan.rows, c.p);
        EXPECT_EQ(plan.rightWidth, c.rightWidth);
        EXPECT_EQ(plan.rightRows, c.rightRows);
    }
}

TEST(OpenCLRunPlan, LaunchSizes)
{
    EnsureEngineInitialised();
    OpenCLTestSettings settings;
    // The pack cap is fixed, so the expected sizes do not depend on earlier tests' settings.
    MP_UI_SetMaxPixelPerKernelPack(8192);
    struct Case {
        const char* name;
        const char* key;
        float p00, p10, unit;
        int expected;
    };
    const Case cases[] = {
        // border 12, radius 6: trunc(5 x 0.5 x 112) = 280, clamped to 256
        {"chromatic aberration", "MP_calcPixelChromaticAberration", 0.4f, 0.0f, 0.5f, 2097152},
        {"radius 0", "MP_calcPixelGreyscale", 0.0f, 0.0f, 0.5f, 1048576},
        // border 500: radius 250 -> 48 -> 120; radius 500 -> 32 -> 80
        {"untabled key", "MP_calcPixelTestAdd", 0.0f, 0.0f, 0.5f, 983040},
        {"untabled key, multiplier 1", "MP_calcPixelTestAdd", 0.0f, 0.0f, 1.0f, 655360},
        {"HD pass count", "MP_calcPixelHDLumSharpen", 0.0f, 0.21f, 0.5f, 524288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record starts zeroed; only the scaling factor, exponent, multiplier and the two
        // parameters differ between cases.
        MP_Params record{};
        record.previewscalingfactor = 1.0f;
        record.kernel_exponent = 4.0f;
        record.unit_kernel_multiplier = c.unit;
        record.p[0][0] = c.p00;
        record.p[1][0] = c.p10;
        EXPECT_EQ(MP_getKernelLaunchSize(c.key, &record), c.expected);
    }
}

// ---- Runs on the device -------------------------------------------------------------------------------------

TEST_F(OpenCLRun, InactiveOperatorAbortAndMissingArgumentsReturnAtOnce)
{
    // None of these runs may write, log, choose a device or leave an image on it.
    MP_Params inactive{};
    // These two small values make the sharpen key inactive, so its run must return 0 without doing
    // anything.
    inactive.p[0][0] = 0.001f;
    inactive.p[2][0] = 0.001f;
    MP_Params active{};
    struct Case {
        const char* what;
        const char* key;
        bool abort;
        bool nullSource, nullDestination, nullRecord;
        int result;
    };
    const Case cases[] = {
        {"inactive operator", "MP_calcPixelSharpen", false, false, false, false, 0},
        {"abort flag set", "MP_calcPixelTestAdd", true, false, false, false, 0},
        {"null record", "MP_calcPixelGreyscale", false, false, false, true, MP_ZEROPOINTER},
        {"null record on a device key", "MP_calcPixelTestAdd", false, false, false, true, MP_ZEROPOINTER},
        {"null source", "MP_calcPixelTestAdd", false, true, false, false, MP_ZEROPOINTER},
        {"null destination", "MP_calcPixelTestAdd", false, false, true, false, MP_ZEROPOINTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned short> source = makeImage(16, 8);
        std::vector<unsigned short> destination(16 * 8 * 3, 4242);
        MP_Params* record = c.nullRecord ? nullptr : (std::string(c.key) == "MP_calcPixelSharpen" ? &inactive : &active);
        // The mode is set to the CPU beforehand, so a device choice made by any of these runs
        // would show at the mode check below.
        MP_UI_SetCalcMode(MP_CALCMODE_CPU);   // a device choice would move it to the OpenCL CPU device
        MP_UI_SetAbort(c.abort ? 1 : 0);
        testing::internal::CaptureStdout();
        const int result = cl->runKernel(c.key, 16, 8, c.nullSource ? nullptr : source.data(),
                                         c.nullDestination ? nullptr : destination.data(), 6, 6, record, -1, 0.0f,
                                         0.0f, true, true);
        // Cleared at once, so later cases and tests do not start with the abort flag set.
        MP_UI_SetAbort(0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
        // Neither buffer may be touched: the source equals a fresh image, and every destination
        // value is still 4242.
        EXPECT_EQ(source, makeImage(16, 8));
        for (unsigned short v : destination)
            ASSERT_EQ(v, 4242);
    }
    for (const char* key : {"MP_calcPixelGreyscale", "MP_calcPixelTestAdd"}) {
        SCOPED_TRACE(key);
        std::vector<unsigned short> image = makeImage(16, 8);
        // The complete-image and program entries also reject a null record, with the same code and
        // with the image left unchanged.
        EXPECT_EQ(cl->runKernelComplete(key, 16, 8, image.data(), image.data(), 6, 6, nullptr, -1, 0.0f, 0.0f,
                                        true, true),
                  MP_ZEROPOINTER);
        EXPECT_EQ(cl->runProgramKernel(key, 16, 8, image.data(), image.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(image, makeImage(16, 8));
    }
}

TEST_F(OpenCLRun, WholeImageRunOnTheDevice)
{
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    std::string out;
    // The mode starts at the CPU; the run's own device choice must move it to 2.
    MP_UI_SetCalcMode(1);
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, true, &out), 0);
    EXPECT_TRUE(redRaisedBy(image, 64, 48, 1000));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, kRunLine)) << out;
    EXPECT_EQ(m[1], "MP_calcPixelTestAdd");
    EXPECT_EQ(m[2], "OCL_CPU");
    EXPECT_EQ(m[3], "komplett");
    // 250 is the test key's border 500 scaled by the multiplier 0.5 that
    // KernelMissingFromTheProgramFallsBackWithWidthsRedone records; StripsEndToEnd gets 100 from
    // 0.2.
    EXPECT_EQ(m[4], "250");
    EXPECT_EQ(m[5], "0");
    EXPECT_EQ(MP_UI_GetCalcMode(), 2);
    EXPECT_FALSE(cl->hasResidentImage());
}

TEST_F(OpenCLRun, ForcedCpuRunsOnTheCpu)
{
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    MP_UI_SetCalcForceMode(1);
    std::string out;
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, true, &out), 0);
    // A forced CPU run uses the CPU dispatcher, which has nothing for the test key, so red is
    // unchanged.
    EXPECT_TRUE(redRaisedBy(image, 64, 48, 0));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, kRunLine)) << out;
    EXPECT_EQ(m[2], "CPU");
    EXPECT_EQ(m[3], "komplett");
    EXPECT_EQ(m[4], "250");
}

TEST_F(OpenCLRun, CpuOnlyKeyIgnoresLimitsAndForcedMode)
{
    DriverSlot slot("MP_calcPixelGreyscale");
    // A large GPU limit and a forced mode of 2 would both pick a device for another key; a
    // CPU-only key must ignore both.
    MP_UI_SetMaxMemAllocSize(3, 1e12);
    MP_UI_SetCalcForceMode(2);   // only a key a device may take follows the forced mode
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    std::string out;
    EXPECT_EQ(run("MP_calcPixelGreyscale", image, 64, 48, &record, true, true, &out), 7);
    EXPECT_EQ(g_recorded.calls, 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, kRunLine)) << out;
    EXPECT_EQ(m[2], "CPU");
    EXPECT_EQ(m[5], "7");
    EXPECT_EQ(MP_UI_GetCalcMode(), 1);
}

TEST_F(OpenCLRun, KernelMissingFromTheProgramFallsBackWithWidthsRedone)
{
    DriverSlot slot("MP_calcPixelHDRfocusstacklin");
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    record.p[0][0] = 0.5f;
    record.previewscalingfactor = 1.0f;
    std::string out;
    // The key has no kernel in the program. The run must fall back to the CPU driver, and its
    // result 7 must reach both the return value and the log.
    EXPECT_EQ(run("MP_calcPixelHDRfocusstacklin", image, 64, 48, &record, true, true, &out), 7);
    EXPECT_EQ(g_recorded.calls, 1);
    EXPECT_EQ(g_recorded.lxMax, 13);   // widths for b = trunc(25 x 0.5) = 12
    EXPECT_EQ(g_recorded.unit, 0.5f);
    const std::string first = "ERROR checkErr: clCreateKernel (-46)\n";
    ASSERT_EQ(out.rfind(first, 0), 0u) << out;
    std::smatch m;
    const std::string rest = out.substr(first.size());
    ASSERT_TRUE(std::regex_match(rest, m, kRunLine)) << out;
    EXPECT_EQ(m[2], "CPU");
    EXPECT_EQ(m[3], "komplett");
    // The log's b of 12 is the same b that the fallback's widths were computed from.
    EXPECT_EQ(m[4], "12");
    EXPECT_EQ(m[5], "7");
}

TEST_F(OpenCLRun, FailedLaunchFallsBackOnceThenTheDeviceAgain)
{
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    // Only the next launch fails, with CL_OUT_OF_RESOURCES (-5 in the log).
    OpenCLManager::setTestFailOnce("clEnqueueNDRangeKernel", CL_OUT_OF_RESOURCES);
    std::string out;
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, true, &out), 0);
    EXPECT_TRUE(redRaisedBy(image, 64, 48, 0));
    EXPECT_EQ(out.rfind("ERROR checkErr: clEnqueueNDRangeKernel (-5)\n", 0), 0u) << out;
    EXPECT_NE(out.find("/CPU/komplett(250,500),Err:0"), std::string::npos) << out;
    // The first run left the image unchanged, so the second run's raise of 1000 is measured from
    // the original image and shows that the device is used again.
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, true, &out), 0);
    EXPECT_TRUE(redRaisedBy(image, 64, 48, 1000));
    EXPECT_NE(out.find("/OCL_CPU/komplett"), std::string::npos) << out;
}

TEST_F(OpenCLRun, RunProgramKernelSkipsTraitsAndDeviceChoice)
{
    // Width 33 is not a multiple of common group sizes, so the right band of the pack plan is
    // exercised.
    std::vector<unsigned short> source = makeImage(33, 17);   // a width with a right band on most devices
    std::vector<unsigned short> destination(source.size(), 0);
    MP_Params record{};
    MP_UI_SetCalcForceMode(1);   // ignored: no device choice
    MP_UI_SetCalcMode(2);
    // A separate destination buffer: the source is only read, and all 33 x 17 result pixels must
    // arrive in the destination.
    ASSERT_EQ(cl->runProgramKernel("MP_calcPixelTestAdd", 33, 17, source.data(), destination.data(), 6, 6, &record), 0);
    EXPECT_TRUE(redRaisedBy(destination, 33, 17, 1000));
}

TEST_F(OpenCLRun, StripsEndToEnd)
{
    MP_UI_SetUnitKernelMultiplier(0.2f);            // border 500 of a test key -> b 100
    // The limit is 1,280,000 bytes. The whole image needs 64 x 2000 x 12 = 1,536,000, above 0.9 of
    // the limit, while a strip needs 12 x (200 + 500) x 64 = 537,600, so the run goes to the
    // device in strips.
    MP_UI_SetMaxMemAllocSize(2, 20000.0 * 64.0);    // room for strips, not for the whole image
    const int width = 64, height = 2000;
    std::vector<unsigned short> image(std::size_t(width) * height * 3);
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(r) * width + x) * 3;
            image[i] = static_cast<unsigned short>(r);
            image[i + 1] = 0;
            image[i + 2] = 0;
        }
    MP_Params record{};
    std::string out;
    EXPECT_EQ(run("MP_calcPixelTestRows", image, width, height, &record, true, true, &out), 0);
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(r) * width + x) * 3;
            // Red is the row, so each check names the absolute row. Green must also equal the row,
            // which shows that each strip's y offset reached the kernel. Blue must be red from 100
            // rows lower, which shows that each strip's border rows came from the real image; only
            // the last 100 rows are clamped.
            ASSERT_EQ(image[i], r) << "row " << r;
            ASSERT_EQ(image[i + 1], r) << "row " << r;
            ASSERT_EQ(image[i + 2], std::min(r + 100, height - 1)) << "row " << r;
        }
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, kRunLine)) << out;
    EXPECT_EQ(m[2], "OCL_CPU");
    EXPECT_EQ(m[3], "zerlegt");
    EXPECT_EQ(m[4], "100");
}

TEST_F(OpenCLRun, ProgressReachesExactlyTheEndOfItsShare)
{
    MP_UI_SetUnitKernelMultiplier(0.2f);
    MP_UI_SetMaxMemAllocSize(2, 20000.0 * 64.0);
    struct Case {
        const char* name;
        int height;
        const char* runKind;
    };
    // 1800 rows: the last strip ends at 2000 > 1800, which must not push the progress past its share.
    const Case cases[] = {{"whole image", 300, "komplett"}, {"strips", 1800, "zerlegt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned short> image = makeImage(64, c.height);
        MP_Params record{};
        // Progress is reset before each case, so the final 0.7 (start 0.2 plus share 0.5) is
        // reached by this run alone.
        MP_ResetProgress();
        HDRProgressTestSink sink;
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->runKernel("MP_calcPixelTestAdd", 64, c.height, image.data(), image.data(), 6, 6, &record, 5,
                                0.2f, 0.5f, true, true),
                  0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.runKind), std::string::npos) << out;
        EXPECT_TRUE(redRaisedBy(image, 64, c.height, 1000));
        EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.7f);
        if (c.height == 1800) {
            // One step report per strip: 0.2 + 0.5 x (500, 1000, 1500, 1800) / 1800.
            const float expected[4] = {0.3388889f, 0.4777778f, 0.6166667f, 0.7f};
            const QList<HDRProgressTestSink::Record> records = sink.records();
            ASSERT_EQ(records.size(), 4);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(records[i].call, HDRProgressTestSink::SetStepProgressCall);
                EXPECT_EQ(records[i].message.step, 5);
                EXPECT_NEAR(records[i].message.progress, expected[i], 1e-6);
            }
        }
    }
    // Reset again, so the progress left by this test does not carry into later tests.
    MP_ResetProgress();
}

// ---- Residency: a chain's image kept on the device ------------------------------------------------------

TEST_F(OpenCLRun, ChainKeepsItsImageOnTheDevice)
{
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    // No download: the result stays on the device and the host buffer keeps its original values.
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, false), 0);
    EXPECT_TRUE(cl->hasResidentImage());
    EXPECT_TRUE(redRaisedBy(image, 64, 48, 0));   // not downloaded yet
    // No upload: the second step works on the resident image, so the two steps add 2000 in total.
    // The download then ends residency.
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, false, true), 0);
    EXPECT_TRUE(redRaisedBy(image, 64, 48, 2000));
    EXPECT_FALSE(cl->hasResidentImage());
}

TEST_F(OpenCLRun, ChainStepOnTheCpuContinuesFromTheDeviceImage)
{
    struct Case {
        const char* name;
        bool forceCpu;
        const char* failOnce;
    };
    const Case cases[] = {
        {"second run forced to the CPU", true, nullptr},
        {"second run's launch fails", false, "clEnqueueNDRangeKernel"},
        {"second run's argument fails", false, "clSetKernelArg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned short> image = makeImage(64, 48);
        MP_Params record{};
        MP_UI_SetCalcForceMode(0);
        // The first step always runs on a device and leaves its result resident.
        ASSERT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, false), 0);
        MP_UI_SetCalcForceMode(c.forceCpu ? 1 : 0);
        if (c.failOnce)
            OpenCLManager::setTestFailOnce(c.failOnce, CL_OUT_OF_RESOURCES);
        std::string out;
        EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, false, true, &out), 0);
        EXPECT_NE(out.find("/CPU/komplett"), std::string::npos) << out;
        // The CPU dispatcher adds nothing for the test key, so +1000 shows that the device result
        // was read back before the CPU step.
        EXPECT_TRUE(redRaisedBy(image, 64, 48, 1000));   // the first step's result, computed on by the CPU
        EXPECT_FALSE(cl->hasResidentImage());
    }
}

TEST_F(OpenCLRun, ChainEndedByAnInactiveOperatorStillDelivers)
{
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    ASSERT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, false), 0);
    MP_Params neutral{};
    neutral.p[0][0] = 0.001f;
    neutral.p[2][0] = 0.001f;
    std::string out;
    // The inactive sharpen run does no work, yet with download set it must still deliver the
    // resident +1000 image, silently.
    EXPECT_EQ(run("MP_calcPixelSharpen", image, 64, 48, &neutral, false, true, &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(redRaisedBy(image, 64, 48, 1000));
    EXPECT_FALSE(cl->hasResidentImage());
}

TEST_F(OpenCLRun, FailedReadBackIsReportedNotComputedFromAStaleImage)
{
    std::vector<unsigned short> image = makeImage(64, 48);
    MP_Params record{};
    ASSERT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, true, false), 0);
    MP_UI_SetCalcForceMode(1);
    OpenCLManager::setTestFailOnce("clEnqueueReadBuffer", CL_OUT_OF_RESOURCES);
    std::string out;
    // A failed read-back gives -6 and drops residency; the forced CPU step does not run on the
    // host's old image.
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 64, 48, &record, false, true, &out), -6);
    EXPECT_NE(out.find("ERROR checkErr: clEnqueueReadBuffer (-5)\n"), std::string::npos) << out;
    EXPECT_FALSE(cl->hasResidentImage());
}

TEST_F(OpenCLRun, ResidentBuffersOfAnotherSizeAreNotUsed)
{
    std::vector<unsigned short> big = makeImage(700, 700);
    MP_Params record{};
    ASSERT_EQ(run("MP_calcPixelTestAdd", big, 700, 700, &record, true, false), 0);
    ASSERT_TRUE(cl->hasResidentImage());
    // A new image of another size with upload 0: its own image is uploaded and computed.
    std::vector<unsigned short> image = makeImage(640, 480);
    std::string out;
    // The resident 700 x 700 image is ignored: this image is uploaded and raised once, by 1000.
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, 640, 480, &record, false, true, &out), 0);
    EXPECT_NE(out.find("/OCL_CPU/komplett"), std::string::npos) << out;
    EXPECT_TRUE(redRaisedBy(image, 640, 480, 1000));
    // Upload 1 drops a remembered image: the next chain starts from what the caller brings.
    ASSERT_EQ(run("MP_calcPixelTestAdd", image, 640, 480, &record, true, false), 0);
    std::vector<unsigned short> fresh = makeImage(640, 480);
    // The previous run uploaded again and left a new resident image. This run uploads fresh data,
    // so the result is +1000 from fresh, not a continuation.
    ASSERT_EQ(run("MP_calcPixelTestAdd", fresh, 640, 480, &record, true, true), 0);
    EXPECT_TRUE(redRaisedBy(fresh, 640, 480, 1000));
}

TEST_F(OpenCLRun, StripRunAfterAChainStepReadsTheDeviceImageBack)
{
    MP_UI_SetUnitKernelMultiplier(0.2f);
    const int width = 64, height = 1800;
    std::vector<unsigned short> image = makeImage(width, height);
    MP_Params record{};
    // The first step fits whole under the default limit and leaves the image resident.
    ASSERT_EQ(run("MP_calcPixelTestAdd", image, width, height, &record, true, false), 0);   // whole image
    MP_UI_SetMaxMemAllocSize(2, 20000.0 * 64.0);   // the next run only fits in strips
    std::string out;
    EXPECT_EQ(run("MP_calcPixelTestAdd", image, width, height, &record, false, true, &out), 0);
    EXPECT_NE(out.find("zerlegt"), std::string::npos) << out;
    // +2000 shows that the strip run started from the device image read back, not from the host
    // buffer that was never downloaded.
    EXPECT_TRUE(redRaisedBy(image, width, height, 2000));
}
