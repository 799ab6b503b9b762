// OpenCL runtime: singleton, library loading, allocation limits, pixels per pack, logging helpers. The
// scripted fake runtime stands in where a device answer must be chosen; PoCL's CPU device otherwise.

#include "opencl_test_env.h"

#include "mp_state.h"
#include "opencl_manager.h"

#include <QLibrary>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each test gets the shared OpenCLManager singleton or a fresh one by calling releaseInstance
// first, and checks its stdout log by capturing it around one call. The FakeRuntime fixture points
// the manager at a fake library whose answers the fakecl_configure entry point sets, and it saves
// and restores all four allocation limits so no test leaks them. Tests that need a real device
// skip through the MP_REQUIRE macros. The names below are in the order loadLibrary logs them, so
// lines[i + 1] must match kEntryPoints[i].
const char* const kEntryPoints[23] = {
    "clGetPlatformIDs",     "clGetPlatformInfo",   "clGetDeviceIDs",         "clGetDeviceInfo",
    "clCreateContext",      "clReleaseContext",    "clCreateProgramWithSource", "clBuildProgram",
    "clGetProgramBuildInfo", "clReleaseProgram",   "clCreateCommandQueue",   "clReleaseCommandQueue",
    "clEnqueueWriteBuffer", "clEnqueueReadBuffer", "clCreateBuffer",         "clReleaseMemObject",
    "clCreateKernel",       "clSetKernelArg",      "clEnqueueNDRangeKernel", "clReleaseKernel",
    "clFlush",              "clFinish",            "clReleaseEvent",
};

// A manager of its own on the fake runtime; the shared one is released first and after.
class FakeRuntime : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Drops any manager left by an earlier test, so loadedManager builds a new one that loads
        // the fake library set below.
        OpenCLManager::releaseInstance();
        // Four modes are saved here because the tests overwrite MP_UI limits, which TearDown
        // writes back.
        for (int m = 0; m < 4; ++m)
            m_limits[m] = MP_UI_GetMaxMemAllocSize(m);
        m_control.setFileName(QStringLiteral(TESSARO_FAKE_OPENCL));
        ASSERT_TRUE(m_control.load()) << m_control.errorString().toStdString();
        configure = reinterpret_cast<void (*)(const char*, int, unsigned long long, int)>(
            m_control.resolve("fakecl_configure"));
        ASSERT_NE(configure, nullptr);
        // Default answer for tests that just need a loadable device: version 1.2 with a compiler
        // and 268435456 bytes, giving a limit of 268304384.
        configure("OpenCL 1.2 fake", 1, 268435456ull, 0);
        // Must be set before any manager calls loadLibrary, or the real runtime would be opened
        // instead of the fake.
        OpenCLManager::setTestLibraryFileName(QStringLiteral(TESSARO_FAKE_OPENCL));
    }
    void TearDown() override
    {
        // Released before the file name is cleared, so the next test never reuses a manager bound
        // to the fake library.
        OpenCLManager::releaseInstance();
        OpenCLManager::setTestLibraryFileName(QString());
        // Clears a one-shot failure that may not have fired, so it cannot hit a later test.
        OpenCLManager::setTestFailOnce(nullptr);
        for (int m = 0; m < 4; ++m)
            MP_UI_SetMaxMemAllocSize(m, m_limits[m]);
    }
    // Loads the fake library and discards the 24 loading lines, so captured output in the test
    // holds only what it checks.
    OpenCLManager* loadedManager()
    {
        OpenCLManager* cl = OpenCLManager::getInstance();
        testing::internal::CaptureStdout();
        const bool loaded = cl->loadLibrary();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(loaded);
        return cl;
    }

    QLibrary m_control;
    void (*configure)(const char*, int, unsigned long long, int) = nullptr;
    double m_limits[4] = {};
};

}   // namespace

TEST(OpenCLRuntime, GetInstanceIsOneManagerUntilReleased)
{
    // Starts from no manager, since earlier tests may have left one with state set.
    OpenCLManager::releaseInstance();
    OpenCLManager* first = OpenCLManager::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OpenCLManager::getInstance(), first);
    first->setOpenCLVersion(QStringLiteral("OpenCL C 9.9 marker"));
    EXPECT_EQ(first->getOpenCLVersion(), QStringLiteral("OpenCL C 9.9 marker"));
    OpenCLManager::releaseInstance();
    OpenCLManager* fresh = OpenCLManager::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->getOpenCLVersion().isEmpty());   // a new manager, not the old one
    EXPECT_FALSE(fresh->isLibraryLoaded());
    EXPECT_EQ(fresh->program(2), nullptr);
    OpenCLManager::releaseInstance();
}

TEST(OpenCLRuntime, LoadLibraryResolvesTheEntryPointsInOrder)
{
    MP_REQUIRE_OPENCL_RUNTIME();
    OpenCLManager::releaseInstance();
    OpenCLManager* cl = OpenCLManager::getInstance();
    testing::internal::CaptureStdout();
    const bool loaded = cl->loadLibrary();
    const std::vector<std::string> lines = MP_TestLines(testing::internal::GetCapturedStdout());
    OpenCLManager::releaseInstance();
    EXPECT_TRUE(loaded);
    // One "loaded" line plus one SUCCESS line per entry point: 1 + 23 = 24.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "libOpenCL.so.1 loaded");
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(kEntryPoints[i]);
        // The pointer value after "0x" differs on each run, so only the prefix is compared.
        const std::string prefix = std::string("SUCCESS checkFuncPtr: ") + kEntryPoints[i] + " 0x";
        EXPECT_EQ(lines[i + 1].compare(0, prefix.size(), prefix), 0) << lines[i + 1];
    }
}

TEST(OpenCLRuntime, MissingLibraryIsReported)
{
    OpenCLManager::releaseInstance();
    // The path points nowhere, so loading must fail; the log still names libOpenCL.so.1, not this
    // path.
    OpenCLManager::setTestLibraryFileName(QStringLiteral("/nonexistent/folder/libOpenCL.so.1"));
    OpenCLManager* cl = OpenCLManager::getInstance();
    testing::internal::CaptureStdout();
    const bool loaded = cl->loadLibrary();
    const std::string out = testing::internal::GetCapturedStdout();
    // Reset right away so later tests in this process load the default library again.
    OpenCLManager::setTestLibraryFileName(QString());
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(cl->isLibraryLoaded());
    EXPECT_EQ(out, "libOpenCL.so.1 could not be loaded\n");
    OpenCLManager::releaseInstance();
}

TEST_F(FakeRuntime, MissingClFinishStopsAfterTwentyOneEntryPoints)
{
    OpenCLManager::setTestLibraryFileName(QStringLiteral(TESSARO_FAKE_OPENCL_NOFINISH));
    OpenCLManager* cl = OpenCLManager::getInstance();
    testing::internal::CaptureStdout();
    const bool loaded = cl->loadLibrary();
    const std::vector<std::string> lines = MP_TestLines(testing::internal::GetCapturedStdout());
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(cl->isLibraryLoaded());
    // clFinish is index 21 in kEntryPoints, so the 21 names before it resolve and loading stops at
    // it: 1 + 21 + 1 = 23.
    ASSERT_EQ(lines.size(), 23u);   // loaded line, 21 successes, the failure; nothing after it
    EXPECT_EQ(lines[0], "libOpenCL.so.1 loaded");
    const auto successes = std::count_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.rfind("SUCCESS ", 0) == 0; });
    EXPECT_EQ(successes, 21);
    EXPECT_EQ(lines[22].rfind("ERROR checkFuncPtr: clFinish ", 0), 0u) << lines[22];
}

TEST_F(FakeRuntime, AllocationLimitFollowsTheDeviceAnswers)
{
    struct Case {
        const char* version;
        int compiler;
        unsigned long long maxAlloc;
        int result;
        double limit;
    };
    // The limit is the device maximum less 131072: 268435456 - 131072 = 268304384, and 2^34 =
    // 17179869184 gives 17179738112. Version 1.0 returns -1 with limit 0, while a missing compiler
    // returns 0 yet still leaves the limit 0.
    const Case cases[] = {
        {"OpenCL 1.2 fake", 1, 268435456ull, 0, 268304384.0},
        {"OpenCL 3.0 fake", 1, 1ull << 34, 0, 17179738112.0},
        {"OpenCL 1.0 fake", 1, 268435456ull, -1, 0.0},   // too old: refused
        {"OpenCL 1.1 fake", 0, 268435456ull, 0, 0.0},    // no compiler: usable never, but no failure
    };
    OpenCLManager* cl = loadedManager();
    for (const Case& c : cases) {
        // Mode 2 asks for CL_DEVICE_TYPE_CPU (2) and mode 3 for CL_DEVICE_TYPE_GPU (4), which the
        // "Device Type" line shows.
        for (int mode : {2, 3}) {
            SCOPED_TRACE(std::string(c.version) + " compiler " + std::to_string(c.compiler) + " mode "
                         + std::to_string(mode));
            // Reconfigured before each measurement, so one loaded manager sees a new device answer
            // each time without reloading.
            configure(c.version, c.compiler, c.maxAlloc, 0);
            MP_UI_SetMaxMemAllocSize(mode, 12345.0);   // must be reset by the measurement
            testing::internal::CaptureStdout();
            // The limit is 12345 before this call, so any other result shows that
            // setMaxMemAllocSize wrote it.
            const int result = cl->setMaxMemAllocSize(mode);
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(MP_UI_GetMaxMemAllocSize(mode), c.limit);
            EXPECT_NE(out.find(mode == 2 ? "Device Type: 2\n" : "Device Type: 4\n"), std::string::npos);
        }
    }
}

TEST_F(FakeRuntime, FailedQueryGivesMinusOneAndLimitZero)
{
    struct Case {
        const char* entryPoint;
        const char* logged;
    };
    // The one-shot failure hits the first call of that entry point in the measurement.
    const Case cases[] = {
        {"clGetPlatformIDs", "ERROR checkErr: clGetPlatformIDs (-5)\n"},
        {"clGetDeviceInfo", "ERROR checkErr: clGetDeviceInfo:CL_DEVICE_AVAILABLE (-5)\n"},
    };
    OpenCLManager* cl = loadedManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryPoint);
        MP_UI_SetMaxMemAllocSize(2, 12345.0);
        // CL_OUT_OF_RESOURCES is -5 in the OpenCL headers, which is why the expected log lines end
        // in "(-5)".
        OpenCLManager::setTestFailOnce(c.entryPoint, CL_OUT_OF_RESOURCES);
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->setMaxMemAllocSize(2), -1);
        const std::string out = testing::internal::GetCapturedStdout();
        // A failed query clears the limit to 0 rather than keeping the earlier 12345.
        EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), 0.0);
        EXPECT_NE(out.find(c.logged), std::string::npos) << out;
    }
}

TEST(OpenCLRuntime, PoclCpuDeviceLimitAndLog)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    cl_ulong deviceMax = 0;
    ASSERT_TRUE(MP_TestQueryDevice(CL_DEVICE_TYPE_CPU, CL_DEVICE_MAX_MEM_ALLOC_SIZE, &deviceMax, sizeof(deviceMax)));

    MP_UI_SetMaxMemAllocSize(2, 0.0);
    testing::internal::CaptureStdout();
    const int result = cl->setMaxMemAllocSize(2);
    const std::vector<std::string> lines = MP_TestLines(testing::internal::GetCapturedStdout());
    EXPECT_EQ(result, 0);
    // Same rule as on the fake runtime: whatever the real CPU device reports, 131072 bytes are
    // kept back.
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), double(deviceMax) - 131072.0);
    const std::vector<std::string> expected = {
        std::string(61, '_'),
        "OpenCLManager::setMaxMemAllocSize",
        "Device Type: 2",
        "call clGetPlatformIDs(0, NULL, &num_platforms)",
        "call clGetPlatformIDs(num_entries, platforms, &num_platforms)",
        "call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE , sizeof(available), &available, NULL)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE  , sizeof(compileravailable), "
        "&compileravailable, NULL)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(max_mem_alloc_size), "
        "&max_mem_alloc_size, NULL)",
        "call clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(device_version), device_version, "
        "&device_version_size_ret)",
    };
    // In this order, with the result lines in between.
    size_t at = 0;
    // Each search starts just past the last match, so the calls must appear in this order, yet any
    // result lines may sit between them.
    for (const std::string& line : expected) {
        SCOPED_TRACE(line);
        // The offset is cast to long because iterator arithmetic takes a signed difference type.
        const auto found = std::find(lines.begin() + long(at), lines.end(), line);
        ASSERT_NE(found, lines.end());
        at = size_t(found - lines.begin()) + 1;
    }
    // A real CPU device must answer every query, so no line may start with ERROR.
    EXPECT_EQ(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("ERROR", 0) == 0; }),
              lines.end());

    // Without a GPU the GPU measurement fails and leaves mode 3 unusable.
    cl_uint units = 0;
    // The block runs only when querying a GPU fails; on a machine with a GPU it is skipped.
    if (!MP_TestQueryDevice(CL_DEVICE_TYPE_GPU, CL_DEVICE_MAX_COMPUTE_UNITS, &units, sizeof(units))) {
        // Starting from 5 means a 0 afterwards proves the failed measurement reset the limit.
        MP_UI_SetMaxMemAllocSize(3, 5.0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->setMaxMemAllocSize(3), -1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(MP_UI_GetMaxMemAllocSize(3), 0.0);
        EXPECT_NE(out.find("Device Type: 4\n"), std::string::npos);
    }
}

TEST(OpenCLRuntime, PixelPerKernelPackIs8192)
{
    EnsureEngineInitialised();
    // The pack size is global engine state, so it is saved and written back for later tests.
    const int saved = MP_UI_GetMaxPixelPerKernelPack();
    MP_UI_SetMaxPixelPerKernelPack(100);
    testing::internal::CaptureStdout();
    // The result is 8192 whatever the previous value, here 100, so the old value is not used.
    OpenCLManager::getInstance()->calcPixelPerKernelPack();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(MP_UI_GetMaxPixelPerKernelPack(), 8192);
    MP_UI_SetMaxPixelPerKernelPack(saved);
    const std::string separator(61, '_');
    // Compared in full: the heading and the result line between two 61-character underscore
    // separators.
    EXPECT_EQ(out, separator + "\nCalculating PixelPerKernelPack\nMaxPixelPerKernelPack: 8192\n" + separator + "\n");
}

TEST(OpenCLRuntime, CheckErrLogsOnlyFailures)
{
    OpenCLManager* cl = OpenCLManager::getInstance();
    testing::internal::CaptureStdout();
    // Any nonzero code returns false and logs one ERROR line with the name and code; 0 returns
    // true and logs nothing.
    EXPECT_FALSE(cl->checkErr(-5, "clFinish"));
    EXPECT_TRUE(cl->checkErr(0, "clFinish"));
    // -46 is CL_INVALID_KERNEL_NAME in the OpenCL headers; the log prints the raw number, not the
    // name.
    EXPECT_FALSE(cl->checkErr(-46, "clCreateKernel"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "ERROR checkErr: clFinish (-5)\nERROR checkErr: clCreateKernel (-46)\n");
}

TEST(OpenCLRuntime, CheckFuncPtrNamesThePointer)
{
    OpenCLManager* cl = OpenCLManager::getInstance();
    int anything = 0;
    testing::internal::CaptureStdout();
    // Any non-null pointer counts as resolved; it need not be a function.
    EXPECT_TRUE(cl->checkFuncPtr(&anything, "clFlush"));
    EXPECT_FALSE(cl->checkFuncPtr(nullptr, "clFlush"));
    const std::vector<std::string> lines = MP_TestLines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 2u);
    // Only the prefix is checked, since the address printed after "0x" differs between runs.
    EXPECT_EQ(lines[0].rfind("SUCCESS checkFuncPtr: clFlush 0x", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("ERROR checkFuncPtr: clFlush ", 0), 0u) << lines[1];
}
