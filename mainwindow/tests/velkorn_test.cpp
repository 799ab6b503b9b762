/*
 * Checks the Velkorn OpenCL probe in three ways. On the CPU device, through the usual runtime
 * soname, it must report eUsable. For a missing library, a path or no name, it must report
 * eNoLibrary with a message. The separate program's exit code and output line must match what the
 * probe itself finds for the GPU.
 */
#include "velkorn_probe.h"

#ifndef CL_TARGET_OPENCL_VERSION
// Selects the OpenCL 1.2 API in the headers unless the build has already chosen a version.
#define CL_TARGET_OPENCL_VERSION 120
#endif
#include <CL/cl.h>

#include <QProcess>
#include <gtest/gtest.h>

#include <string>

TEST(Velkorn, ProbeBuildsAndRunsItsKernelOnTheCpuDevice)
{
    std::string message;
    EXPECT_EQ(Velkorn::ProbeDevice(CL_DEVICE_TYPE_CPU, "libOpenCL.so.1", &message), Velkorn::eUsable) << message;
    EXPECT_EQ(message, "OpenCL device usable");
}

TEST(Velkorn, ProbeFailsWithoutTheRuntime)
{
    struct Case
    {
        const char* what;
        const char* library;
    };
    const Case cases[] = {
        {"library name that does not exist", "libOpenCL-does-not-exist.so.7"},
        {"a path instead of a soname", "./libOpenCL.so.1"},
        {"no name", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        EXPECT_EQ(Velkorn::ProbeDevice(CL_DEVICE_TYPE_CPU, c.library, &message), Velkorn::eNoLibrary);
        EXPECT_FALSE(message.empty());
    }
}

TEST(Velkorn, ProgramAnswersWhatItsProbeFindsForTheGpuAndDoesNotCrash)
{
    std::string expectedMessage;
    // The program is held to the probe's own result, so this passes whether or not a usable GPU is
    // present.
    const int expected = Velkorn::ProbeDevice(CL_DEVICE_TYPE_GPU, "libOpenCL.so.1", &expectedMessage);
    QProcess program;
    program.start(QStringLiteral(VELKORN_PROGRAM), QStringList());
    // A hung program fails here after 60 seconds instead of blocking the suite.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), expected);
    const QByteArray output = program.readAllStandardOutput();
    EXPECT_EQ(output, QByteArray("Velkorn: ") + QByteArray::fromStdString(expectedMessage) + "\n");
}
