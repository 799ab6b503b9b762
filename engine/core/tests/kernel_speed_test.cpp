// Kernel speed comparison: the decision rule, kernel.ini's twenty-start cycle, and a measurement run
// end to end on PoCL's CPU device.

#include "opencl_test_env.h"

#include "common/user_paths.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "opencl_manager.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Each name's force-CPU flag is stored in kernel.ini under "forceCPU_" plus the name; tests clear
// all fourteen before setting the few they check, so flags left by earlier tests cannot leak into
// the expectations.
const char* const kFlagKernelKeys[14] = {
    "MP_calcPixelReExposePicture",  "MP_calcPixelSyntheticExposePicture", "MP_calcPixelColorIntensity",
    "MP_calcPixelDeNoiseMedian",    "MP_calcPixelSharpen",                "MP_calcPixelColorSpaceConversion",
    "MP_calcPixelDeNoiseLumHD",     "MP_calcPixelHDLumSharpen",           "MP_calcPixelHDRlumentropy",
    "MP_calcPixelHDRlumrgb",        "MP_calcPixelHDRlinear",              "MP_calcPixelHDRloglinear",
    "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig",
};

// Saves and restores the 14 flags and removes kernel.ini around each test.
class KernelSettings : public ::testing::Test {
protected:
    // The engine is initialised before the flags are read, and the flags are captured before the
    // file is removed, so TearDown can put back whatever state earlier tests left. Removing
    // kernel.ini gives every test the no-file starting point.
    void SetUp() override
    {
        EnsureEngineInitialised();
        for (int i = 0; i < 14; ++i)
            m_flags[i] = MP_GetKernelForceCPU(kFlagKernelKeys[i]);
        QFile::remove(path());
    }
    // Restoring the flags and deleting the file keeps settings written here out of later tests and
    // out of the user folder.
    void TearDown() override
    {
        for (int i = 0; i < 14; ++i)
            MP_SetKernelForceCPU(kFlagKernelKeys[i], m_flags[i]);
        QFile::remove(path());
    }
    static QString path() { return UserPaths::userFolder() + QStringLiteral("kernel.ini"); }
    // The user folder is created first so the open does not fail on a fresh folder tree.
    // ASSERT_TRUE inside this void helper returns only from the helper: the failure is recorded,
    // but the calling test keeps running.
    static void writeFile(const QByteArray& text)
    {
        QDir().mkpath(UserPaths::userFolder());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A missing file yields an empty array, so the unchanged-file comparison and the startsWith
    // check fail cleanly instead of erroring.
    static QByteArray readFile()
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }
    // The key=value lines of the file's [General] section.
    static std::set<std::string> generalLines()
    {
        // A set ignores line order and folds duplicates. Lines are trimmed and blank ones skipped.
        // Any header line switches the section, so "[General]\na=1\n[Other]\nb=2" yields only
        // "a=1".
        std::set<std::string> lines;
        bool inGeneral = false;
        for (const QByteArray& raw : readFile().split('\n')) {
            const std::string line = raw.trimmed().toStdString();
            if (line.empty())
                continue;
            if (line.front() == '[') {
                inGeneral = line == "[General]";
                continue;
            }
            if (inGeneral)
                lines.insert(line);
        }
        return lines;
    }

    int m_flags[14] = {};
};

}   // namespace

// The cases bracket the rule: CPU wins when (cpu + copy) / gpu is about 0.98 or less, with a
// negative copy time counted as 0. So 97 and 92 + 5 win, 99 and 94 + 5 lose, 99 - 5 still reads
// 0.99 and loses, and 90 - 50 reads 0.90 and wins.
TEST(KernelSpeed, CpuIsFasterDecision)
{
    struct Case {
        double cpu, gpu, copy;
        bool cpuWins;
    };
    const Case cases[] = {
        {97, 100, 0, true},
        {99, 100, 0, false},
        {98, 100, 0, true},    // 0.98 as a float lies slightly above 0.98
        {94, 100, 5, false},   // (94 + 5) / 100 = 0.99
        {92, 100, 5, true},
        {99, 100, -5, false},  // a negative copy time counts as 0
        {90, 100, -50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cpu) + " " + std::to_string(c.gpu) + " " + std::to_string(c.copy));
        EXPECT_EQ(OpenCLManager::cpuIsFaster(c.cpu, c.gpu, c.copy), c.cpuWins);
    }
}

// SetUp removed the file. Loading must report false, which means measure, and must not write a
// file as a side effect.
TEST_F(KernelSettings, NoFileMeansMeasureAndCreatesNothing)
{
    EXPECT_FALSE(OpenCLManager::getInstance()->loadKernelSettings());
    EXPECT_FALSE(QFile::exists(path()));
}

// After all flags are cleared only the two set here may read 1. The expected counter line is 0, so
// saving writes the counter back as 0. Key order is not checked, only that the section header
// comes first.
TEST_F(KernelSettings, SaveWritesTheCounterAndFourteenFlags)
{
    for (const char* key : kFlagKernelKeys)
        MP_SetKernelForceCPU(key, 0);
    MP_SetKernelForceCPU("MP_calcPixelSyntheticExposePicture", 1);
    MP_SetKernelForceCPU("MP_calcPixelHDLumSharpen", 1);
    OpenCLManager::getInstance()->saveKernelSettings();
    const std::set<std::string> expected = {
        "forceCPU_MP_loaded=0",
        "forceCPU_MP_calcPixelReExposePicture=0",
        "forceCPU_MP_calcPixelSyntheticExposePicture=1",
        "forceCPU_MP_calcPixelColorIntensity=0",
        "forceCPU_MP_calcPixelDeNoiseMedian=0",
        "forceCPU_MP_calcPixelSharpen=0",
        "forceCPU_MP_calcPixelColorSpaceConversion=0",
        "forceCPU_MP_calcPixelDeNoiseLumHD=0",
        "forceCPU_MP_calcPixelHDLumSharpen=1",
        "forceCPU_MP_calcPixelHDRlumentropy=0",
        "forceCPU_MP_calcPixelHDRlumrgb=0",
        "forceCPU_MP_calcPixelHDRlinear=0",
        "forceCPU_MP_calcPixelHDRloglinear=0",
        "forceCPU_MP_calcPixelHDRquadriclinear=0",
        "forceCPU_MP_calcPixelHDRsatlig=0",
    };
    EXPECT_EQ(generalLines(), expected);
    EXPECT_TRUE(readFile().startsWith("[General]"));
}

// Each load raises the stored counter by one and uses the stored flags until it reaches 19. At 19
// the load returns false, the counter reads 0 and the file is left byte for byte, leaving a new
// measurement due. An unreadable or absent counter counts as 0 and becomes 1.
TEST_F(KernelSettings, TwentyStartCycle)
{
    struct Case {
        const char* name;
        QByteArray file;
        bool taken;
        unsigned counter;
        const char* storedCounterLine;   // null: the file must be unchanged
    };
    const Case cases[] = {
        {"counter 18 -> 19, flags used", "[General]\nforceCPU_MP_loaded=18\nforceCPU_MP_calcPixelDeNoiseMedian=1\n",
         true, 19, "forceCPU_MP_loaded=19"},
        {"counter 19 -> measure again", "[General]\nforceCPU_MP_loaded=19\nforceCPU_MP_calcPixelDeNoiseMedian=1\n",
         false, 0, nullptr},
        {"unreadable counter counts as 0", "[General]\nforceCPU_MP_loaded=abc\n", true, 1, "forceCPU_MP_loaded=1"},
        {"absent counter counts as 0", "[General]\nforceCPU_MP_calcPixelSharpen=1\n", true, 1,
         "forceCPU_MP_loaded=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : kFlagKernelKeys)
            MP_SetKernelForceCPU(key, 0);
        writeFile(c.file);
        OpenCLManager* cl = OpenCLManager::getInstance();
        EXPECT_EQ(cl->loadKernelSettings(), c.taken);
        EXPECT_EQ(cl->kernelSettingsCounter(), c.counter);
        // Only the counter line is checked here, not the rest of the rewritten file.
        if (c.storedCounterLine) {
            EXPECT_EQ(generalLines().count(c.storedCounterLine), 1u);
        } else {
            EXPECT_EQ(readFile(), c.file);
        }
    }
}

// A stored 1 for an HDR key still reads back as 0, while DeNoiseMedian's flag also shows through
// MP_isCPUOnlyKernel.
TEST_F(KernelSettings, StoredFlagsReachTheTraits)
{
    for (const char* key : kFlagKernelKeys)
        MP_SetKernelForceCPU(key, 0);
    writeFile("[General]\nforceCPU_MP_loaded=3\nforceCPU_MP_calcPixelDeNoiseMedian=1\n"
              "forceCPU_MP_calcPixelHDLumSharpen=1\nforceCPU_MP_calcPixelHDRlinear=1\n");
    ASSERT_TRUE(OpenCLManager::getInstance()->loadKernelSettings());
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelDeNoiseMedian"), 1u);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelHDLumSharpen"), 1);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelHDRlinear"), 0);   // the HDR keys are never read back
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelReExposePicture"), 0);

    // A damaged file's values are read as 0 or 1, as the traits promise their callers.
    struct Case {
        const char* stored;
        int flag;
    };
    // Any integer other than 0, including -1 and 4294967295, reads as 1; text that is not a number
    // reads as 0.
    const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 1}, {"-1", 1}, {"4294967295", 1}, {"abc", 0}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The settings reader keeps a file it has read as long as its size and time stamp look unchanged;
        // a filler key of another length each round makes every rewrite visible, however fast it comes.
        ++round;
        writeFile(QByteArray("[General]\nforceCPU_MP_loaded=3\nforceCPU_MP_calcPixelDeNoiseMedian=") + c.stored +
                  "\nfiller=" + QByteArray(20 * round, 'x') + "\n");
        // The file is rewritten with counter 3 each round, well below 19, so every load takes the
        // stored flags rather than asking for a measurement.
        ASSERT_TRUE(OpenCLManager::getInstance()->loadKernelSettings());
        EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelDeNoiseMedian"), c.flag);
        EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelDeNoiseMedian"), unsigned(c.flag));
    }
}

// Log output is switched off before the run and expected to be on afterwards, and the calc force
// mode must end at 0. HDLumSharpen starts at 1 so that copying the DeNoiseLumHD result can be
// seen.
TEST_F(KernelSettings, PoclMeasurementRunsEndToEnd)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    MP_UI_SetLogOutput(0);
    for (const char* key : kFlagKernelKeys)
        MP_SetKernelForceCPU(key, 0);
    MP_SetKernelForceCPU("MP_calcPixelHDLumSharpen", 1);   // must end equal to the DeNoiseLumHD result
    testing::internal::CaptureStdout();
    cl->checkKernelSpeeds();
    const std::vector<std::string> lines = MP_TestLines(testing::internal::GetCapturedStdout());
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
    EXPECT_EQ(MP_UI_GetLogOutput(), 1);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelHDLumSharpen"), MP_GetKernelForceCPU("MP_calcPixelDeNoiseLumHD"));

    const std::vector<std::string> headings = {
        std::string(61, '_'), "Checking kernel specific execution speeds", "Calulating GPU buffer copy time ...",
        "Time with Buffercopy: ", "Time without Buffercopy: ", "Time Buffercopy: ",
    };
    // Each heading is searched from just after the previous match, so the headings must appear in
    // this order, but other lines may sit between them.
    size_t at = 0;
    for (const std::string& start : headings) {
        SCOPED_TRACE(start);
        const auto found = std::find_if(lines.begin() + long(at), lines.end(),
                                        [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        ASSERT_NE(found, lines.end());
        at = size_t(found - lines.begin()) + 1;
    }
    const char* const compared[7] = {
        "MP_calcPixelReExposePicture", "MP_calcPixelSyntheticExposePicture", "MP_calcPixelColorIntensity",
        "MP_calcPixelDeNoiseMedian",   "MP_calcPixelSharpen",                "MP_calcPixelColorSpaceConversion",
        "MP_calcPixelDeNoiseLumHD",
    };
    // Lines containing " --> " are the result lines: exactly seven, in the order listed. Each
    // starts with the winning device, names the other after " vs ", and the kernel's flag is 1
    // exactly when CPU won.
    std::vector<std::string> results;
    for (const std::string& l : lines)
        if (l.find(" --> ") != std::string::npos)
            results.push_back(l);
    ASSERT_EQ(results.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(compared[i]);
        const std::string cpu = std::string(compared[i]) + " --> CPU: ";
        const std::string gpu = std::string(compared[i]) + " --> GPU: ";
        const bool cpuLine = results[size_t(i)].rfind(cpu, 0) == 0;
        EXPECT_TRUE(cpuLine || results[size_t(i)].rfind(gpu, 0) == 0) << results[size_t(i)];
        EXPECT_NE(results[size_t(i)].find(cpuLine ? " vs GPU: " : " vs CPU: "), std::string::npos);
        EXPECT_EQ(MP_GetKernelForceCPU(compared[i]), cpuLine ? 1 : 0);
    }
    // The run must end with its total-time line, which starts "compareKernelSpeeds: " and ends in
    // " ms".
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("compareKernelSpeeds: ", 0), 0u);
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), " ms");
    // The last comparisons kept their image on the device: end that chain.
    std::vector<unsigned short> image(500 * 500 * 3, 0);
    MP_Params neutral{};
    neutral.p[0][0] = 0.001f;
    neutral.p[2][0] = 0.001f;
    testing::internal::CaptureStdout();
    cl->runKernel("MP_calcPixelSharpen", 500, 500, image.data(), image.data(), 6, 6, &neutral, -1, 0.0f, 0.0f, false,
                  true);
    // The captured output is discarded; capturing only keeps this extra run's log out of the test
    // output.
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(cl->hasResidentImage());
}

// Failing every allocation prevents the test images from being made. No comparison lines and no
// copy-time heading then appear, yet the total-time line is still printed, and the flags keep
// their prior values: Sharpen stays 1 and DeNoiseLumHD 0.
TEST_F(KernelSettings, MeasurementWithoutTestImagesComparesNothing)
{
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const char* key : kFlagKernelKeys)
        MP_SetKernelForceCPU(key, 0);
    MP_SetKernelForceCPU("MP_calcPixelSharpen", 1);
    MP_TestFailAllocations(1);
    testing::internal::CaptureStdout();
    cl->checkKernelSpeeds();
    const std::string out = testing::internal::GetCapturedStdout();
    // Allocation failures are switched off again before any assertion runs.
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(out.find(" --> "), std::string::npos) << out;
    EXPECT_EQ(out.find("Calulating"), std::string::npos);
    EXPECT_NE(out.find("\ncompareKernelSpeeds: "), std::string::npos);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelSharpen"), 1);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelDeNoiseLumHD"), 0);
}
