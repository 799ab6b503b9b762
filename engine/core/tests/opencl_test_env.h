#pragma once

// Shared OpenCL set-up of the engine core tests: the kernel program is built once per test process
// (program builds on PoCL are slow), from the kernel source plus the test kernels every test file adds.
//
//   // at namespace scope in a test file, so it is in place before the first build:
//   static const bool kSourceAdded = MP_TestAddKernelSource(R"CL( __kernel void MP_calcPixelTestX(...) {...} )CL");
//
//   TEST(Suite, Name) {
//       OpenCLManager* cl = nullptr;
//       MP_REQUIRE_OPENCL_PROGRAM(cl);      // fails under CI=true without a runtime, skips otherwise
//       OpenCLTestSettings settings;        // mode-2 limit measured, mode 3 at 0, forced mode 0; restored
//       ...
//   }
//
// A test that builds another program (other source or resource) or releases the manager must call
// OpenCLManager::releaseInstance() before it ends; the next MP_TestOpenCLProgram() then rebuilds.

#include "engine_test_support.h"
#include "mp_state.h"
#include "opencl_manager.h"

#include <QFile>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

inline bool MP_TestQueryDevice(cl_device_type type, cl_device_info property, void* value, size_t size,
                               size_t* sizeReturned = nullptr);

inline QStringList& MP_TestKernelSources()
{
    static QStringList sources;
    return sources;
}

inline bool MP_TestAddKernelSource(const char* text)
{
    MP_TestKernelSources().append(QString::fromLatin1(text));
    return true;
}

// OpenCL tests are required where CI=true: there a missing runtime is a failure, not a skip.
inline bool MP_TestOpenCLRequired()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// The kernel source resource when it is compiled in; else the file in the source tree.
inline QString MP_TestKernelResourcePath()
{
    if (QFile::exists(QStringLiteral(":/kernels/MP_calc.cl")))
        return QString();
    return QStringLiteral(TESSARO_TEST_DATA_DIR "/../../../../resources/kernels/MP_calc.cl");
}

// The allocation limit of mode 2 measured on the device (0 before MP_TestOpenCLProgram succeeded).
inline double& MP_TestOpenCLLimit()
{
    static double limit = 0.0;
    return limit;
}

// What the last build of the shared program printed (library loading, limit, init).
inline std::string& MP_TestOpenCLInitOutput()
{
    static std::string output;
    return output;
}

// The manager with mode 2's program built from the kernel source and every added test source, or null
// (then *why says why). Leaves the engine's limits as it found them.
inline OpenCLManager* MP_TestOpenCLProgram(std::string* why = nullptr)
{
    EnsureEngineInitialised();
    OpenCLManager* cl = OpenCLManager::getInstance();
    if (cl->program(2))
        return cl;
    static bool failedBefore = false;
    static std::string reason;
    if (failedBefore) {
        if (why)
            *why = reason;
        return nullptr;
    }
    const double savedLimit = MP_UI_GetMaxMemAllocSize(2);
    testing::internal::CaptureStdout();   // the set-up's log lines are not any test's output
    bool ok = cl->loadLibrary();
    if (!ok)
        reason = "the OpenCL runtime libOpenCL.so.1 could not be loaded";
    if (ok && cl->setMaxMemAllocSize(2) != 0) {
        ok = false;
        reason = "no usable OpenCL CPU device (setMaxMemAllocSize(2) failed)";
    }
    if (ok) {
        MP_TestOpenCLLimit() = MP_UI_GetMaxMemAllocSize(2);
        if (MP_TestOpenCLLimit() <= 0) {
            ok = false;
            reason = "the OpenCL CPU device has no compiler or is unavailable";
        }
    }
    if (ok) {
        OpenCLManager::setTestResourcePath(MP_TestKernelResourcePath());
        OpenCLManager::setTestExtraSource(MP_TestKernelSources().join(QStringLiteral("\n")));
        if (cl->init(2) != 0) {
            ok = false;
            reason = "building the kernel program for the OpenCL CPU device failed";
        }
        OpenCLManager::setTestResourcePath(QString());
        OpenCLManager::setTestExtraSource(QString());
    }
    const std::string output = testing::internal::GetCapturedStdout();
    MP_UI_SetMaxMemAllocSize(2, savedLimit);
    MP_TestOpenCLInitOutput() = output;
    if (!ok) {
        failedBefore = true;
        reason += "\n" + output;
        if (why)
            *why = reason;
        return nullptr;
    }
    return cl;
}

#define MP_REQUIRE_OPENCL_PROGRAM(var)                                                                    \
    do {                                                                                                  \
        std::string mpWhy_;                                                                               \
        (var) = MP_TestOpenCLProgram(&mpWhy_);                                                            \
        if (!(var)) {                                                                                     \
            if (MP_TestOpenCLRequired()) {                                                                \
                FAIL() << "OpenCL is required (CI=true): " << mpWhy_;                                     \
            } else {                                                                                      \
                GTEST_SKIP() << "no OpenCL: " << mpWhy_;                                                  \
            }                                                                                             \
        }                                                                                                 \
    } while (0)

// For tests that need the runtime and a CPU device but not the shared program.
#define MP_REQUIRE_OPENCL_RUNTIME()                                                                       \
    do {                                                                                                  \
        cl_uint mpUnits_ = 0;                                                                             \
        if (!MP_TestQueryDevice(CL_DEVICE_TYPE_CPU, CL_DEVICE_MAX_COMPUTE_UNITS, &mpUnits_, sizeof(mpUnits_))) { \
            if (MP_TestOpenCLRequired()) {                                                                \
                FAIL() << "OpenCL is required (CI=true): no runtime with a CPU device";                   \
            } else {                                                                                      \
                GTEST_SKIP() << "no OpenCL runtime with a CPU device";                                    \
            }                                                                                             \
        }                                                                                                 \
    } while (0)

// Engine settings an OpenCL run test depends on, set for the test and restored afterwards: mode 2 at the
// measured limit, mode 3 at 0, forced mode 0, log output on, abort off, calculation mode 2.
class OpenCLTestSettings {
public:
    OpenCLTestSettings()
    {
        for (int m = 0; m < 4; ++m)
            m_limits[m] = MP_UI_GetMaxMemAllocSize(m);
        m_mode = MP_UI_GetCalcMode();
        m_force = MP_UI_GetCalcForceMode();
        m_log = MP_UI_GetLogOutput();
        m_abort = MP_UI_GetAbort();
        m_unit = MP_UI_GetUnitKernelMultiplier();
        m_exponent = MP_UI_GetKernelExponent();
        m_pack = MP_UI_GetMaxPixelPerKernelPack();
        MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
        MP_UI_SetMaxMemAllocSize(3, 0.0);
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        MP_UI_SetLogOutput(1);
        MP_UI_SetAbort(0);
        MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
    }
    ~OpenCLTestSettings()
    {
        for (int m = 0; m < 4; ++m)
            MP_UI_SetMaxMemAllocSize(m, m_limits[m]);
        MP_UI_SetCalcForceMode(m_force);
        MP_UI_SetLogOutput(m_log);
        MP_UI_SetAbort(m_abort);
        MP_UI_SetUnitKernelMultiplier(m_unit);
        MP_UI_SetKernelExponent(m_exponent);
        MP_UI_SetMaxPixelPerKernelPack(m_pack);
        MP_TestRestoreCalcMode(m_mode);
    }
    OpenCLTestSettings(const OpenCLTestSettings&) = delete;
    OpenCLTestSettings& operator=(const OpenCLTestSettings&) = delete;

private:
    double m_limits[4];
    int m_mode, m_force, m_log, m_abort, m_pack;
    float m_unit, m_exponent;
};

// Asks the runtime directly (not through the manager) for a property of the first device of `type` on
// the first platform: the tests' independent view of the device. False when there is no such device.
inline bool MP_TestQueryDevice(cl_device_type type, cl_device_info property, void* value, size_t size,
                               size_t* sizeReturned)
{
    static QLibrary library(QStringLiteral("OpenCL"), 1);
    if (!library.isLoaded() && !library.load())
        return false;
    auto getPlatforms = reinterpret_cast<decltype(&::clGetPlatformIDs)>(library.resolve("clGetPlatformIDs"));
    auto getDevices = reinterpret_cast<decltype(&::clGetDeviceIDs)>(library.resolve("clGetDeviceIDs"));
    auto getInfo = reinterpret_cast<decltype(&::clGetDeviceInfo)>(library.resolve("clGetDeviceInfo"));
    if (!getPlatforms || !getDevices || !getInfo)
        return false;
    cl_platform_id platform = nullptr;
    cl_uint count = 0;
    if (getPlatforms(1, &platform, &count) != CL_SUCCESS || count == 0)
        return false;
    cl_device_id device = nullptr;
    if (getDevices(platform, type, 1, &device, &count) != CL_SUCCESS || count == 0)
        return false;
    return getInfo(device, property, size, value, sizeReturned) == CL_SUCCESS;
}

// The lines of a captured output, without their line ends.
inline std::vector<std::string> MP_TestLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
