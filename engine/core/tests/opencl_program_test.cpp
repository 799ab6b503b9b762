// Kernel program: the define lines in front of the kernel source, the build on the fake runtime and on
// PoCL's CPU device, the effect of the define lines on what the program holds, and build failures.

#include "opencl_test_env.h"

#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

// Kernels that show which define lines reach the compiler: one behind a disable line of the build,
// one behind a switch nobody defines, one behind a feature line.
const bool kSourceAdded = MP_TestAddKernelSource(R"CL(
#ifndef CL_DISABLE_PixelSharpen
__kernel void MP_calcPixelTestGuardedBySharpen(const uint sizex, const uint sizey, __global unsigned short* source,
                                               __global unsigned short* dest, __global const int* params) { }
#endif
#ifndef CL_DISABLE_PixelTestNeverDisabled
__kernel void MP_calcPixelTestUnguarded(const uint sizex, const uint sizey, __global unsigned short* source,
                                        __global unsigned short* dest, __global const int* params)
{
    const uint x = get_global_id(0), y = get_global_id(1);
    if (x < sizex && y < sizey) {
        const size_t i = ((size_t)y * sizex + x) * 3;
        dest[i] = 7; dest[i + 1] = 8; dest[i + 2] = 9;
    }
}
#endif
#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL
__kernel void MP_calcPixelTestFeatureHSL(const uint sizex, const uint sizey, __global unsigned short* source,
                                         __global unsigned short* dest, __global const int* params) { }
#endif
)CL");

// Returns at most count leading lines of text, each with its "\r\n" kept, and stops early when no
// further terminator is found. For example, "a\r\nb\r\nc" with count 3 gives {"a\r\n", "b\r\n"}. A
// caller therefore sees a short result as a short define block. Because each line keeps its
// terminator, the sizes summed give the offset where the remaining text starts.
std::vector<std::string> splitCRLF(const std::string& text, size_t count)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            break;
        // end - at + 2 takes the line together with its two-byte terminator; at then moves past
        // that terminator to the next line.
        lines.push_back(text.substr(at, end - at + 2));
        at = end + 2;
    }
    return lines;
}

// A runtime of the fake library with its control functions; the shared manager is released around it.
class FakeProgram : public ::testing::Test {
protected:
    // Order matters: the engine is initialised, and the shared manager is released so this test's
    // getInstance builds a new one on the fake library. The four limits are saved before any test
    // changes them, and the fake is configured before the manager is pointed at it.
    void SetUp() override
    {
        EnsureEngineInitialised();
        OpenCLManager::releaseInstance();
        // Saved so TearDown can put them back: initFake measures a mode's limit anew, and
        // InitNeedsAPositiveLimit sets mode 2's limit to zero.
        for (int m = 0; m < 4; ++m)
            m_limits[m] = MP_UI_GetMaxMemAllocSize(m);
        m_control.setFileName(QStringLiteral(TESSARO_FAKE_OPENCL));
        ASSERT_TRUE(m_control.load());
        configure = reinterpret_cast<void (*)(const char*, int, unsigned long long, int)>(
            m_control.resolve("fakecl_configure"));
        lastSource = reinterpret_cast<const char* (*)(size_t*, size_t*)>(m_control.resolve("fakecl_lastSource"));
        lastOptions = reinterpret_cast<const char* (*)()>(m_control.resolve("fakecl_lastOptions"));
        queueCreations = reinterpret_cast<int (*)()>(m_control.resolve("fakecl_queueCreations"));
        releases = reinterpret_cast<int (*)()>(m_control.resolve("fakecl_releases"));
        // A symbol that does not resolve fails SetUp here, before any null pointer could be
        // called.
        ASSERT_TRUE(configure && lastSource && lastOptions && queueCreations && releases);
        // The last argument is 0 here and 1 in RefusedQueuePropertiesAreRetriedWithout, where two
        // queue creations are expected.
        configure("OpenCL 1.2 fake", 1, 268435456ull, 0);
        // The manager's loadLibrary is directed at the same library whose control functions were
        // just resolved, so configure and the counters speak about the runtime the manager uses.
        OpenCLManager::setTestLibraryFileName(QStringLiteral(TESSARO_FAKE_OPENCL));
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        // The instance is released before the test overrides are cleared, and the limits are
        // restored, so the next test's manager starts from default paths, no extra source and the
        // saved limits.
        OpenCLManager::releaseInstance();
        OpenCLManager::setTestLibraryFileName(QString());
        OpenCLManager::setTestResourcePath(QString());
        OpenCLManager::setTestExtraSource(QString());
        for (int m = 0; m < 4; ++m)
            MP_UI_SetMaxMemAllocSize(m, m_limits[m]);
    }
    // Each call writes the same kernels.cl in the temporary directory, so a later call replaces
    // the earlier text. EXPECT is used because ASSERT cannot return a value; the path is returned
    // even when the open failed.
    QString writeResource(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("kernels.cl"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Loads the fake, measures mode `mode` and runs init; returns init's result and output.
    int initFake(int mode, std::string* out)
    {
        OpenCLManager* cl = OpenCLManager::getInstance();
        testing::internal::CaptureStdout();
        cl->loadLibrary();
        cl->setMaxMemAllocSize(mode);
        const int result = cl->init(mode);
        *out = testing::internal::GetCapturedStdout();
        return result;
    }

    QLibrary m_control;
    QTemporaryDir m_dir;
    double m_limits[4] = {};
    void (*configure)(const char*, int, unsigned long long, int) = nullptr;
    const char* (*lastSource)(size_t*, size_t*) = nullptr;
    const char* (*lastOptions)() = nullptr;
    int (*queueCreations)() = nullptr;
    int (*releases)() = nullptr;
};

}   // namespace

TEST(OpenCLProgram, ComposedSourceHasTheFortySevenDefineLinesFirst)
{
    // The disable lines in the reverse of the build's list, then the feature lines likewise.
    const char* const expectedNames[47] = {
        "CL_DISABLE_PixelEnhance", "CL_DISABLE_PixelColorEnhance", "CL_DISABLE_PixelArtworkEnhance",
        "CL_DISABLE_PixelOilpaint", "CL_DISABLE_PixelDeNoiseHD", "CL_DISABLE_PixelDeNoiseLumIterHD",
        "CL_DISABLE_PixelDeNoiseVariance", "CL_DISABLE_PixelLocalWhitebalance", "CL_DISABLE_PixelColorIntensity",
        "CL_DISABLE_PixelColorPencilPaint", "CL_DISABLE_PixelVeilingGlare", "CL_DISABLE_PixelLocalContrast",
        "CL_DISABLE_PixelBalanceChroma", "CL_DISABLE_PixelLocalContour", "CL_DISABLE_PixelColorContrast",
        "CL_DISABLE_PixelDeNoiseColor", "CL_DISABLE_PixelDeNoiseFlatten", "CL_DISABLE_PixelColorSmooth",
        "CL_DISABLE_PixelSkySmooth", "CL_DISABLE_PixelSharpen", "CL_DISABLE_PixelHDSharpen",
        "CL_DISABLE_PixelU2HDLumSharpen", "CL_DISABLE_PixelUHDLumSharpen", "CL_DISABLE_PixelFocus",
        "CL_DISABLE_PixelTiltShift", "CL_DISABLE_PixelLightTuner", "CL_DISABLE_PixelWaxPaint",
        "CL_DISABLE_PixelAddReflector", "CL_DISABLE_PixelRotate", "CL_DISABLE_PixelDirBlur",
        "CL_DISABLE_PixelDirSharpen", "CL_DISABLE_PixelRadialBlur", "CL_DISABLE_PixelTMlummeangrad",
        "CL_DISABLE_PixelTMconstgradlum", "CL_DISABLE_PixelTMgradlum", "CL_DISABLE_PixelTMmeanlin",
        "CL_DISABLE_PixelTMmeandiff", "CL_DISABLE_PixelTMsigmoid", "CL_DISABLE_PixelTMmeanexp",
        "CL_DISABLE_PixelTMmeanlog", "CL_DISABLE_PixelTMfattal", "FEATURE_FILTERLIST_GEOMETRY",
        "FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL", "FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSV",
        "FEATURE_FILTERLIST_LAYEREFFECT_EXT2", "FEATURE_FILTERLIST_LAYEREFFECT_EXT", "FEATURE_FILTERLIST_LAYEREFFECT",
    };
    // One non-empty resource and one empty QString: the define block must be identical for both,
    // and the resource must follow it verbatim.
    for (const QString& resource : {QStringLiteral("// kernels\n__kernel void k() {}\n"), QString()}) {
        SCOPED_TRACE(resource.toStdString());
        const std::string text = OpenCLManager::composeProgramSource(resource).toStdString();
        // Forty-seven lines are asked for. A result of fewer lines means the text has fewer
        // CRLF-terminated lines at its start.
        const std::vector<std::string> lines = splitCRLF(text, 47);
        ASSERT_EQ(lines.size(), 47u);
        size_t length = 0;
        for (int i = 0; i < 47; ++i) {
            // Each line is "#define", the name and a space before the CRLF, with no value.
            EXPECT_EQ(lines[size_t(i)], std::string("#define ") + expectedNames[i] + " \r\n") << "line " << i;
            length += lines[size_t(i)].size();
        }
        // length, the sum of the 47 line sizes, is the offset of the first byte after the define
        // block.
        EXPECT_EQ(text.substr(length), resource.toStdString());   // the resource text right after the last line
    }
}

TEST_F(FakeProgram, InitHandsTheWholeTextWithItsZeroByteAndBuildsWithMadEnable)
{
    // Comments of the resource may hold 8-bit characters (an a-umlaut in Latin-1 here): they stay one byte.
    const QByteArray resource("// Gr\xe4" "ber\n__kernel void k() {}\n");
    OpenCLManager::setTestResourcePath(writeResource(resource));
    OpenCLManager::setTestExtraSource(QStringLiteral("// extra"));
    std::string out;
    EXPECT_EQ(initFake(2, &out), 0);
    size_t bytes = 0, length = 0;
    // The fake reports the buffer it was handed (bytes long) and the length value passed with it.
    const char* data = lastSource(&bytes, &length);
    const std::string handed(data, bytes);
    const std::string defines = OpenCLManager::composeProgramSource(QString()).toStdString();
    // The extra source is joined after a newline and ends with one; the resource's bytes go in
    // unchanged.
    const std::string expectedText = defines + resource.toStdString() + "\n// extra\n";
    // The length passed to the runtime counts the terminating zero byte, one more than the text.
    EXPECT_EQ(length, expectedText.size() + 1);
    ASSERT_EQ(handed.size(), expectedText.size() + 1);
    EXPECT_EQ(handed.substr(0, expectedText.size()), expectedText);
    EXPECT_EQ(handed.back(), '\0');
    EXPECT_STREQ(lastOptions(), "-cl-mad-enable");
    EXPECT_EQ(OpenCLManager::getInstance()->getOpenCLVersion(), QStringLiteral("OpenCL C 1.2 fake"));
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    // Mode 2 builds for the CPU context, so the GPU build line must not appear;
    // RefusedQueuePropertiesAreRetriedWithout shows it for mode 3.
    EXPECT_EQ(out.find("call clBuildProgram(gpu_program"), std::string::npos);   // announced for the GPU only
}

TEST_F(FakeProgram, RefusedQueuePropertiesAreRetriedWithout)
{
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // Each pass starts from a released manager and a freshly configured fake, so the two queue
        // creations expected below belong to this pass's init alone.
        OpenCLManager::releaseInstance();
        configure("OpenCL 1.2 fake", 1, 268435456ull, 1);
        OpenCLManager::setTestResourcePath(writeResource("__kernel void k() {}\n"));
        std::string out;
        EXPECT_EQ(initFake(mode, &out), 0);
        EXPECT_EQ(queueCreations(), 2);
        OpenCLManager* cl = OpenCLManager::getInstance();
        EXPECT_NE(cl->queue(mode), nullptr);
        // The retried creation is logged with the context of the mode: cpu_context for 2,
        // gpu_context for 3.
        const std::string retry = mode == 2
            ? "call clCreateCommandQueue(cpu_context, devices[0], command_queue_properties, &err)\n"
            : "call clCreateCommandQueue(gpu_context, devices[0], command_queue_properties, &err)\n";
        EXPECT_NE(out.find(retry), std::string::npos) << out;
        EXPECT_EQ(out.find("ERROR checkErr: clCreateCommandQueue"), std::string::npos);
        EXPECT_EQ(out.find("call clBuildProgram(gpu_program, 1, devices, -cl-mad-enable, NULL, NULL )\n")
                      != std::string::npos,
                  mode == 3);
    }
}

TEST_F(FakeProgram, ReleaseInstanceReleasesProgramQueueAndContextOfEachMode)
{
    OpenCLManager::setTestResourcePath(writeResource("__kernel void k() {}\n"));
    std::string out;
    ASSERT_EQ(initFake(2, &out), 0);
    // Both modes are initialised on the same instance, so a release must cover two sets of
    // objects.
    ASSERT_EQ(initFake(3, &out), 0);
    EXPECT_EQ(releases(), 0);
    testing::internal::CaptureStdout();
    OpenCLManager::releaseInstance();
    const std::string released = testing::internal::GetCapturedStdout();
    // Six releases: program, queue and context for each of the two modes. The release must also
    // print nothing.
    EXPECT_EQ(releases(), 6);
    EXPECT_EQ(released, "");
}

TEST_F(FakeProgram, InitNeedsAPositiveLimit)
{
    OpenCLManager::setTestResourcePath(writeResource("__kernel void k() {}\n"));
    OpenCLManager* cl = OpenCLManager::getInstance();
    testing::internal::CaptureStdout();
    cl->loadLibrary();
    // The limit is set to zero after loadLibrary and without a new measurement, so init sees
    // exactly zero.
    MP_UI_SetMaxMemAllocSize(2, 0.0);
    const int result = cl->init(2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(cl->program(2), nullptr);
    // The regex is anchored at the end: even a refused init prints its timing line, and that line
    // comes last.
    EXPECT_TRUE(std::regex_search(out, std::regex("\n[0-9]+ ms - OpenCL Init\n$"))) << out;
}

TEST(OpenCLProgram, PoclBuildLogsTheDeviceAndTheTimes)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    const std::string& out = MP_TestOpenCLInitOutput();
    char cVersion[512] = {};
    // The manager's version string must equal what the runtime reports for the CPU device's OpenCL
    // C version.
    ASSERT_TRUE(MP_TestQueryDevice(CL_DEVICE_TYPE_CPU, CL_DEVICE_OPENCL_C_VERSION, cVersion, sizeof(cVersion)));
    EXPECT_EQ(cl->getOpenCLVersion().toStdString(), std::string(cVersion));
    EXPECT_EQ(cl->getOpenCLVersion().left(8), QStringLiteral("OpenCL C"));

    cl_uint dims = 0;
    ASSERT_TRUE(MP_TestQueryDevice(CL_DEVICE_TYPE_CPU, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, &dims, sizeof(dims)));
    std::vector<size_t> sizes(dims);
    ASSERT_TRUE(MP_TestQueryDevice(CL_DEVICE_TYPE_CPU, CL_DEVICE_MAX_WORK_ITEM_SIZES, sizes.data(),
                                   sizes.size() * sizeof(size_t)));
    std::string joined;
    for (size_t i = 0; i < sizes.size(); ++i)
        joined += (i ? "/" : "") + std::to_string(sizes[i]);

    const std::vector<std::string> lines = MP_TestLines(out);
    const std::vector<std::string> expectedInOrder = {
        "OpenCLManager::init",
        "Initializing OpenCL: CPU",
        "Compute units: ",
        "Max. workitem dimensions: " + std::to_string(dims),
        "Max. workitem sizes: " + joined,
        "Max. workgroup size: ",
        "Max. memory allocsize: ",
        "Device: ",
        std::string(cVersion),
        "Creating program from source",
        "call clCreateProgramWithSource(cpu_context, 1, strings, lengths, &err)",
    };
    // Each prefix is looked for only after the line of the previous match, so the lines must
    // appear in this order; other lines may come between them. rfind(start, 0) == 0 tests whether
    // a line begins with start.
    size_t at = 0;
    for (const std::string& start : expectedInOrder) {
        SCOPED_TRACE(start);
        const auto found = std::find_if(lines.begin() + long(at), lines.end(),
                                        [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        ASSERT_NE(found, lines.end()) << out;
        at = size_t(found - lines.begin()) + 1;
    }
    EXPECT_TRUE(std::regex_search(out, std::regex("\nMax. memory allocsize: [0-9.e+]+ MB\n")));
    EXPECT_TRUE(std::regex_search(out, std::regex("\n[0-9]+ ms - clCreateProgramWithSource\n")));
    EXPECT_TRUE(std::regex_search(out, std::regex("\n[0-9]+ ms - OpenCL Init\n")));
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    // As with the fake runtime, the recorded length counts one zero byte beyond the source text.
    EXPECT_EQ(cl->lastProgramSourceLength(), size_t(cl->lastProgramSource().size()) + 1);
}

TEST(OpenCLProgram, DefineLinesDecideWhichKernelsTheProgramHolds)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    struct Case {
        const char* key;
        bool inProgram;
    };
    // A kernel is in the program when its guard lets it through. The build defines
    // CL_DISABLE_PixelSharpen and FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL, so the first guard drops
    // its kernel and the second keeps its kernel.
    const Case cases[] = {
        {"MP_calcPixelTestUnguarded", true},
        {"MP_calcPixelTestFeatureHSL", true},
        {"MP_calcPixelTestGuardedBySharpen", false},
        {"MP_calcPixelSharpen", false},     // left out by its disable line
        {"MP_calcPixelTMfattal", false},    // stands in the uncompiled tone-mapping block
    };
    MP_Params record{};
    unsigned short source[4 * 2 * 3] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        unsigned short destination[4 * 2 * 3] = {};
        testing::internal::CaptureStdout();
        const int result = cl->runProgramKernel(c.key, 4, 2, source, destination, 6, 6, &record);
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.inProgram) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(out, "");
        } else {
            // A missing kernel makes runProgramKernel return -6 and log one line with the
            // runtime's -46, CL_INVALID_KERNEL_NAME.
            EXPECT_EQ(result, -6);
            EXPECT_EQ(out, "ERROR checkErr: clCreateKernel (-46)\n");
        }
    }
    // The image is 4 by 2, so 8 pixels; the unguarded kernel writes 7, 8, 9 into each, and red and
    // blue are checked.
    unsigned short destination[4 * 2 * 3] = {};
    ASSERT_EQ(cl->runProgramKernel("MP_calcPixelTestUnguarded", 4, 2, source, destination, 6, 6, &record), 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(destination[i * 3], 7);
        EXPECT_EQ(destination[i * 3 + 2], 9);
    }
}

TEST(OpenCLProgram, MissingResourceBuildsTheDefineLinesAloneAndRunsFallBack)
{
    OpenCLManager* shared = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(shared);
    OpenCLTestSettings settings;
    OpenCLManager::releaseInstance();
    OpenCLManager* cl = OpenCLManager::getInstance();
    // A resource path that does not exist: the test expects init to log the failed read and build
    // the define lines alone.
    OpenCLManager::setTestResourcePath(QStringLiteral(":/kernels/no_such_file.cl"));
    testing::internal::CaptureStdout();
    cl->loadLibrary();
    const int result = cl->init(2);
    const std::string out = testing::internal::GetCapturedStdout();
    OpenCLManager::setTestResourcePath(QString());
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("\nERROR checkErr: MP_calc.cl (-1)\n"), std::string::npos) << out;
    // The program source is then exactly the define block that composeProgramSource gives for an
    // empty resource.
    EXPECT_EQ(cl->lastProgramSource().toStdString(), OpenCLManager::composeProgramSource(QString()).toStdString());

    // Every run then computes on the CPU (the test key has no CPU driver: the image stays as it was).
    unsigned short image[8 * 4 * 3];
    for (int i = 0; i < 8 * 4 * 3; ++i)
        image[i] = static_cast<unsigned short>(i);
    MP_Params record{};
    testing::internal::CaptureStdout();
    const int run = cl->runKernel("MP_calcPixelTestAdd", 8, 4, image, image, 6, 6, &record, -1, 0.0f, 0.0f, true, true);
    const std::string runOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(run, 0);
    // The output begins with the kernel lookup failure, and the CPU run line follows. The test key
    // has no CPU driver, so the image keeps its values.
    EXPECT_EQ(runOut.rfind("ERROR checkErr: clCreateKernel (-46)\n", 0), 0u) << runOut;
    EXPECT_NE(runOut.find(" ms MP_calcPixelTestAdd/CPU/komplett(250,500),Err:0\n"), std::string::npos) << runOut;
    for (int i = 0; i < 8 * 4 * 3; ++i)
        ASSERT_EQ(image[i], i);
    OpenCLManager::releaseInstance();
}

TEST(OpenCLProgram, FailedBuildOnTheCpuDeviceFailsInit)
{
    OpenCLManager* shared = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(shared);
    OpenCLTestSettings settings;
    OpenCLManager::releaseInstance();
    OpenCLManager* cl = OpenCLManager::getInstance();
    OpenCLManager::setTestResourcePath(QStringLiteral(":/kernels/no_such_file.cl"));
    // With no resource, this text is the only code after the define lines, so the build fails.
    OpenCLManager::setTestExtraSource(QStringLiteral("this is not OpenCL C at all;\n"));
    testing::internal::CaptureStdout();
    cl->loadLibrary();
    const int result = cl->init(2);
    const std::string out = testing::internal::GetCapturedStdout();
    OpenCLManager::setTestResourcePath(QString());
    OpenCLManager::setTestExtraSource(QString());
    EXPECT_EQ(result, -1);
    const std::vector<std::string> lines = MP_TestLines(out);
    // -11 is CL_BUILD_PROGRAM_FAILURE. Asserting another line after it shows that the build log is
    // printed below it.
    const auto failure = std::find(lines.begin(), lines.end(), "ERROR checkBuildErr: clBuildProgram (-11)");
    ASSERT_NE(failure, lines.end()) << out;
    ASSERT_NE(failure + 1, lines.end());
    EXPECT_NE(out.find("error"), std::string::npos) << out;   // the compiler's build log follows
    OpenCLManager::releaseInstance();
}

TEST(OpenCLProgram, PoclReleaseInstanceLogsNoError)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    // All three objects of mode 2 exist before the release, so the empty output covers releasing
    // each of them.
    ASSERT_NE(cl->program(2), nullptr);
    ASSERT_NE(cl->queue(2), nullptr);
    ASSERT_NE(cl->context(2), nullptr);
    testing::internal::CaptureStdout();
    OpenCLManager::releaseInstance();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
