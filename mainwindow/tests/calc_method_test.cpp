/*
 * Tests the start-up choice between CPU and OpenCL calculation, the kernel-settings step, the
 * test-program runner and the smaller start-up steps of the main window. ChooseCalculationMethod
 * and PrepareKernelSettings reach the outside only through an SCalcMethodProbes filled by
 * FakeProbes. Its lambdas append each probe's name to one shared list, so a test can compare the
 * exact call sequence. Console text is caught with StdoutCapture and checked line by line with
 * ExpectLinesInOrder. The engine's calculation mode, force mode and per-mode memory limits belong
 * to the whole process, so each case runs inside a CalcStateScope that hands them back unchanged.
 */
#include "pending_operator_keys.h"
#include "calc_method.h"
#include "mainwindow_test_support.h"
#include "startup_steps.h"

#include "engine/core/dispatch.h"
#include "engine/core/mp_state.h"
#include "postprocessing/dock/operator_definitions.h"
#include "test_doubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSet>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the engine's calculation settings of the process as they were around a test.
class CalcStateScope
{
public:
    // Reads the current mode, the force mode and the limits of modes 0 to 3 at construction. The
    // destructor writes them all back, so one case's choice never leaks into the next case or
    // test.
    CalcStateScope()
        : m_iMode(MP_UI_GetCalcMode()), m_iForce(MP_UI_GetCalcForceMode())
    {
        for (int mode = 0; mode < 4; ++mode) m_Limits[mode] = MP_UI_GetMaxMemAllocSize(mode);
    }
    ~CalcStateScope()
    {
        for (int mode = 0; mode < 4; ++mode) MP_UI_SetMaxMemAllocSize(mode, m_Limits[mode]);
        MP_TestRestoreCalcMode(m_iMode);
        MP_UI_SetCalcForceMode(m_iForce);
    }

private:
    int m_iMode, m_iForce;
    // One saved limit per mode index 0 to 3, the same range both loops walk.
    double m_Limits[4];
};

// Fake outside effects that record which ones were used, in order.
struct FakeProbes
{
    // The answers the probes give. Each case overwrites the ones it varies before calling
    // Probes().
    bool is32On64 = false;
    int testProgramCode = 1;
    bool libraryLoads = false;
    int limitResult = 0;
    double gpuLimit = 2147483648.0;   // what the fake device reports into the engine
    int initResult = 0;
    bool kernelSettingsStored = false;
    // Probe names in call order, with the mode appended for the two probes that take one, e.g.
    // "init(3)".
    std::vector<std::string> calls;

    // The lambdas capture this, so the returned probes must not outlive the FakeProbes. Each test
    // keeps both within the same scope.
    SCalcMethodProbes Probes()
    {
        SCalcMethodProbes p;
        p.is32BitOn64BitSystem = [this] { calls.push_back("is32On64"); return is32On64; };
        p.runTestProgram = [this] { calls.push_back("Velkorn"); return testProgramCode; };
        p.loadLibrary = [this] { calls.push_back("loadLibrary"); return libraryLoads; };
        p.setMaxMemAllocSize = [this](int mode) {
            calls.push_back("setMaxMemAllocSize(" + std::to_string(mode) + ")");
            // Only a successful device query writes gpuLimit into the engine, so a failed query
            // leaves the GPU limit as it was.
            if (limitResult == 0)
                MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, gpuLimit);
            return limitResult;
        };
        p.init = [this](int mode) {
            calls.push_back("init(" + std::to_string(mode) + ")");
            return initResult;
        };
        p.loadKernelSettings = [this] { calls.push_back("loadKernelSettings"); return kernelSettingsStored; };
        p.checkKernelSpeeds = [this] { calls.push_back("checkKernelSpeeds"); };
        p.saveKernelSettings = [this] { calls.push_back("saveKernelSettings"); };
        p.calcPixelPerKernelPack = [this] { calls.push_back("calcPixelPerKernelPack"); };
        return p;
    }
};

// The lines of text in order; a missing one or one out of order is named in the failure.
void ExpectLinesInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    // Each search starts just past the previous match, so the lines must appear in the given
    // order. A line counts only when a newline follows it.
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = text.find(line + "\n", at);
        // ASSERT_NE leaves only this helper at the first miss, so later lines of that case go
        // unreported while the test itself carries on.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: \"" << line << "\" in\n" << text;
        at = found + line.size() + 1;
    }
}

// The rule of 61 underscores printed before and after the calculation-method block.
const std::string kRule(61, '_');

}  // namespace

// One case per exit point of the choice: the 32-bit check gives -2, every later failure gives -1,
// and only a complete OpenCL start gives 0.
TEST(CalculationMethod, EveryBranchSetsItsModeLimitsAndLines)
{
    EnsureProgramEngineInitialised();
    struct Case
    {
        const char* what;
        bool is32On64;
        int testProgramCode;
        bool libraryLoads;
        int limitResult;
        int initResult;
        int expectedFlag;
        std::vector<std::string> expectedCalls;
        std::vector<std::string> expectedLines;   // after the CPU line, in order
        // Texts that must appear nowhere in the log, showing that the choice stopped before that
        // step.
        std::vector<std::string> absentLines;
    };
    // The four lines of the GPU branch, shared by the two cases that reach init. The 178.957 is
    // twice the CPU line's 89.4785 because the fake GPU limit 2147483648 is twice the CPU limit
    // 1073741824 checked below.
    const std::string gpuCalls[] = {"call MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU)",
                                    "OpenCL GPU -> possible maximum picture size: 178.957 Megapixel",
                                    "call MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU,0.0)",
                                    "call g_OpenCLManager.init(MP_CALCMODE_OPENCL_GPU)"};
    // Row fields are what, is32On64, test-program code, library loads, limit result, init result,
    // flag, probe calls, lines and absent lines. For example, the "no device limit" row gets -1
    // from setMaxMemAllocSize, so init is never probed and the GPU mode line is absent.
    const std::vector<Case> cases = {
        {"32-bit program on a 64-bit system", true, 0, true, 0, 0, -2, {"is32On64"},
         {"Running 32-Bit Version on 64-bit System", "siErrorFlag: -2", "OpenCL init failed",
          "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)"},
         {"Velkorn = 0"}},
        {"test program fails", false, 1, true, 0, 0, -1, {"is32On64", "Velkorn"},
         {"Velkorn = 1", "siErrorFlag: -1", "OpenCL init failed", "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)"},
         {}},
        {"test program not started or timed out", false, -1, true, 0, 0, -1, {"is32On64", "Velkorn"},
         {"Velkorn = -1", "siErrorFlag: -1", "OpenCL init failed"}, {}},
        {"library does not load", false, 0, false, 0, 0, -1, {"is32On64", "Velkorn", "loadLibrary"},
         {"Velkorn = 0", "siErrorFlag: -1", "OpenCL init failed"}, {"g_OpenCLManager.setMaxMemAllocSize"}},
        {"no device limit", false, 0, true, -1, 0, -1,
         {"is32On64", "Velkorn", "loadLibrary", "setMaxMemAllocSize(3)"},
         {"Velkorn = 0", "g_OpenCLManager.setMaxMemAllocSize finished, error: -1", "siErrorFlag: -1",
          "OpenCL init failed"},
         {"call MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU)"}},
        {"initialisation fails", false, 0, true, 0, 5, -1,
         {"is32On64", "Velkorn", "loadLibrary", "setMaxMemAllocSize(3)", "init(3)"},
         {"Velkorn = 0", "g_OpenCLManager.setMaxMemAllocSize finished, error: 0", gpuCalls[0], gpuCalls[1],
          gpuCalls[2], gpuCalls[3], "siErrorFlag: -1", "OpenCL init failed",
          "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)"},
         {}},
        {"GPU ready", false, 0, true, 0, 0, 0,
         {"is32On64", "Velkorn", "loadLibrary", "setMaxMemAllocSize(3)", "init(3)"},
         {"Velkorn = 0", gpuCalls[0], gpuCalls[1], gpuCalls[2], gpuCalls[3], "siErrorFlag: 0",
          "OpenCL init successful", "call MP_UI_SetCalcForceMode(MP_CALCMODE_NONE)"},
         {"OpenCL init failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case restores the engine state at the end of its own
        // iteration.
        CalcStateScope keep;
        // Start from a state the choice must overwrite.
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 5e8);
        // The GPU limit starts at 0, so a value of 2147483648 afterwards can only come from the
        // fake's setMaxMemAllocSize.
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        // The force mode starts opposite to the expected result: CPU where success must clear it
        // to NONE, and NONE where failure must set it to CPU.
        MP_UI_SetCalcForceMode(c.expectedFlag == 0 ? MP_CALCMODE_CPU : MP_CALCMODE_NONE);

        FakeProbes fake;
        fake.is32On64 = c.is32On64;
        fake.testProgramCode = c.testProgramCode;
        fake.libraryLoads = c.libraryLoads;
        fake.limitResult = c.limitResult;
        fake.initResult = c.initResult;
        // 99 is no flag the choice returns, so an unassigned result fails the comparison.
        int flag = 99;
        std::string log;
        {
            // The capture ends right after its text is taken, so the test's own output is not
            // caught.
            StdoutCapture capture;
            flag = ChooseCalculationMethod(fake.Probes());
            log = capture.text();
        }
        EXPECT_EQ(flag, c.expectedFlag);
        EXPECT_EQ(fake.calls, c.expectedCalls);
        // Every branch starts with the rule, the heading and the CPU line, and ends with the rule
        // and the closing line.
        std::vector<std::string> lines = {kRule, "Checking availability of calculation methods",
                                          "CPU -> possible maximum picture size: 89.4785 Megapixel"};
        lines.insert(lines.end(), c.expectedLines.begin(), c.expectedLines.end());
        lines.push_back(kRule);
        lines.push_back("OpenCL initialisation finished");
        ExpectLinesInOrder(log, lines);
        for (const std::string& absent : c.absentLines)
            EXPECT_EQ(log.find(absent), std::string::npos) << absent;

        // The CPU limit of 1073741824 and the OpenCL CPU limit of 0 hold on every branch,
        // replacing the 5e8 set above.
        EXPECT_EQ(MP_UI_GetMaxMemAllocSize(MP_CALCMODE_CPU), 1073741824.0);
        EXPECT_EQ(MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU), 0.0);
        if (c.expectedFlag == 0) {
            EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_NONE);
            EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_GPU);
            // Exactly the value the fake reported, so success keeps the device's limit.
            EXPECT_EQ(MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU), 2147483648.0);
        } else {
            EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_CPU);   // whatever mode was set, the CPU runs
            // The "initialisation fails" row did get 2147483648 written by the fake, so this also
            // proves that a late failure sets the GPU limit back to 0.
            EXPECT_EQ(MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU), 0.0);
        }
    }
}

// Only flag 0 reaches the kernel steps. Stored settings skip the speed check and the save, but the
// pixels per kernel pack are worked out either way.
TEST(CalculationMethod, KernelSettingsAreLoadedOrMeasuredOnlyWithTheGpu)
{
    struct Case
    {
        const char* what;
        int flag;
        bool stored;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"GPU, nothing stored", 0, false,
         {"loadKernelSettings", "checkKernelSpeeds", "saveKernelSettings", "calcPixelPerKernelPack"}},
        {"GPU, settings stored", 0, true, {"loadKernelSettings", "calcPixelPerKernelPack"}},
        {"OpenCL failed", -1, false, {}},
        {"32-bit on 64-bit", -2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProbes fake;
        fake.kernelSettingsStored = c.stored;
        PrepareKernelSettings(c.flag, fake.Probes());
        EXPECT_EQ(fake.calls, c.calls);
    }
}

TEST(CalculationMethod, ThisBuildIsNeverA32BitProgramOnA64BitSystem)
{
    // This is the real probe rather than the fake, and the test build must report false.
    EXPECT_FALSE(Is32BitProgramOn64BitSystem());
}

// RunTestProgram returns the exit code when the program ends normally, and -1 when it cannot
// start, dies from a signal or outlives the timeout.
TEST(TestProgramRunner, ExitCodeOrMinusOne)
{
    QTemporaryDir folder;
    // Writes a /bin/sh script with the given body and makes it readable, writable and executable
    // by its owner only, then returns its path.
    auto script = [&](const char* name, const QByteArray& body) {
        const QString path = folder.path() + QLatin1Char('/') + QLatin1String(name);
        WriteTextFile(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    struct Case
    {
        const char* what;
        QString program;
        int timeoutMs;
        int expected;
    };
    // The "args" script exits with its argument count, so 0 shows that no arguments are passed.
    // "plain" exists but lacks the execute bit. "hang" uses exec, so the waited-for process is
    // sleep itself, and its 300 ms timeout lies far below the 60 s sleep.
    const Case cases[] = {
        {"ends with 0", script("ok", "exit 0\n"), 30000, 0},
        {"ends with 4", script("four", "exit 4\n"), 30000, 4},
        {"arguments are none", script("args", "exit $#\n"), 30000, 0},
        {"missing program", folder.path() + QStringLiteral("/absent"), 30000, -1},
        {"not executable", [&] { const QString p = folder.path() + QStringLiteral("/plain"); WriteTextFile(p, "x"); return p; }(), 30000, -1},
        {"crashes", script("crash", "kill -SEGV $$\n"), 30000, -1},
        {"does not end in time", script("hang", "exec sleep 60\n"), 300, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunTestProgram(c.program, c.timeoutMs), c.expected);
    }
}

TEST(EngineStartup, FamiliesRegisteredBeforeInitAndTextureSlotsMarkedAfter)
{
    EnsureProgramEngineInitialised();
    const std::vector<int>& flags = TextureFlagsAfterStartup();
    ASSERT_EQ(flags.size(), 5u);
    EXPECT_EQ(flags[0], 1);   // the fixture's definition was admitted
    EXPECT_EQ(flags[1], 1);   // slot 5
    EXPECT_EQ(flags[2], 1);   // slot 6
    EXPECT_EQ(flags[3], 1);   // slot 7
    EXPECT_EQ(flags[4], 0);   // slot 8

    // Operators whose family has not landed yet run as "no driver" until their family registers.
    const QSet<QString>& pending = kPendingDriverKeys;
    // Each catalogue key is looked up by its Latin-1 bytes, and a key without a driver fails
    // unless it is listed as pending.
    const QStringList keys = CurrentOperatorCatalogue()->KernelKeys();
    ASSERT_FALSE(keys.isEmpty());
    int withDriver = 0;
    for (const QString& key : keys) {
        if (MP_GetDriver(key.toLatin1().constData())) {
            ++withDriver;
        } else {
            EXPECT_TRUE(pending.contains(key)) << key.toStdString() << " has no driver after start-up";
        }
    }
    // Only pending keys may lack a driver, so the drivers found must reach at least the key count
    // minus the pending count.
    EXPECT_GE(withDriver, keys.size() - pending.size());
}

TEST(EngineStartup, TexturesFolderKeepsNonAsciiLetters)
{
    EnsureProgramEngineInitialised();
    // The Ü makes the path non-ASCII, so a lossy conversion would change what the engine stores.
    const QString folder = QStringLiteral("/opt/Bildbearbeitung/Tessaro Über");
    // Re-initialising is allowed; the path is handed over in the local 8-bit encoding.
    {
        StdoutCapture quiet;
        Startup::InitialiseEngine(folder);
    }
    // QFile::decodeName turns the engine's 8-bit path back into a QString, and "/textures/" is
    // expected after the folder.
    EXPECT_EQ(QFile::decodeName(MP_UI_GetTexturesPath()), folder + QStringLiteral("/textures/"));
    {
        StdoutCapture quiet;
        // Initialising again with the program's own folder restores the textures path for later
        // tests.
        Startup::InitialiseEngine(QCoreApplication::applicationDirPath());
    }
}

// Each message is framed by a leading newline and a closing " ***" line. A known format adds its
// name and " Format" on a line of its own, while FIF_UNKNOWN puts the text straight after "*** ".
TEST(StartupSteps, FreeImageMessagesAndTheThreadCountLine)
{
    struct Case
    {
        FREE_IMAGE_FORMAT format;
        const char* message;
        std::string expected;
    };
    const Case cases[] = {
        {FIF_JPEG, "bad data", "\n*** JPEG Format\nbad data\n ***\n"},
        {FIF_UNKNOWN, "bad data", "\n*** bad data\n ***\n"},
        {FIF_PNG, "%s %n", "\n*** PNG Format\n%s %n\n ***\n"},   // a message is text, never a format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The capture lives for one iteration, so each case's text is compared on its own.
        StdoutCapture capture;
        Startup::FreeImageMessage(c.format, c.message);
        EXPECT_EQ(capture.text(), c.expected);
    }
}

// Relative paths name files below the caller's working folder (here "/home/u/Reise"), not below the
// program's own folder, which becomes current later; a running instance gets them absolute.
TEST(StartupSteps, ArgumentsAreJoinedWithSingleBlanksUnquotedAndMadeAbsolute)
{
    struct Case
    {
        std::vector<const char*> argv;
        QString joined;
    };
    // argv[0] is dropped and the rest are joined by single blanks. A lone program name gives a
    // null QString. Relative paths are resolved against the given folder and cleaned of "." and
    // "..". Absolute paths keep inner blanks unquoted. "-rawdevelopment " stays as given, so its
    // own trailing blank plus the joining one make two.
    const Case cases[] = {
        {{"tessaro"}, QString()},
        {{"tessaro", "a.jpg", "b.jpg"}, QStringLiteral("/home/u/Reise/a.jpg /home/u/Reise/b.jpg")},
        {{"tessaro", "/Bilder/mein Bild.jpg"}, QStringLiteral("/Bilder/mein Bild.jpg")},
        {{"tessaro", "-rawdevelopment ", "x.cr2"}, QStringLiteral("-rawdevelopment  /home/u/Reise/x.cr2")},
        {{"tessaro", "Reise.tessaroProject"}, QStringLiteral("/home/u/Reise/Reise.tessaroProject")},
        {{"tessaro", "../Tag 2/foto.jpg"}, QStringLiteral("/home/u/Tag 2/foto.jpg")},
        {{"tessaro", "./sub/./foto.tif"}, QStringLiteral("/home/u/Reise/sub/foto.tif")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined.toStdString());
        std::vector<char*> argv;
        // The literals are only passed along, and the cast just meets the char** signature.
        for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(Startup::JoinArguments(int(argv.size()), argv.data(), QStringLiteral("/home/u/Reise")), c.joined);
    }
}

// While the log is open, output from both printf and fwrite goes to the file instead of stdout,
// and the file's earlier content is gone. After Close the output reaches stdout again.
TEST(StartupSteps, StartupLogTakesEveryLineWhileOpenAndThenLetsGo)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/startup.log");
    WriteTextFile(path, "old content of an earlier start\n");
    std::string outside;
    {
        StdoutCapture capture;
        Startup::CStartupLog log;
        ASSERT_TRUE(log.Open(path));
        std::printf("from printf\n");
        // 12 is the byte length of "from fwrite\n".
        std::fwrite("from fwrite\n", 1, 12, stdout);
        log.Close();
        std::printf("after\n");
        outside = capture.text();
    }
    EXPECT_EQ(ReadTextFile(path), QByteArray("from printf\nfrom fwrite\n"));
    EXPECT_EQ(outside, "after\n");

    Startup::CStartupLog unusable;
    // Open returns false when the log file's folder does not exist.
    EXPECT_FALSE(unusable.Open(folder.path() + QStringLiteral("/no/such/folder/startup.log")));
}

TEST(StartupSteps, SplashWithoutItsPictureIsEmptyAndStartUpGoesOn)
{
    struct Case
    {
        const char* what;
        QString folder;
        bool picture;
    };
    QTemporaryDir empty;
    // The program's folder holds the shipped splash picture, while an empty temporary folder has
    // none.
    for (const Case& c : {Case{"shipped picture", QCoreApplication::applicationDirPath(), true},
                          Case{"no picture", empty.path(), false}}) {
        SCOPED_TRACE(c.what);
        Startup::SSplash splash = Startup::ShowSplash(c.folder);
        // Even without a picture both objects are made, the pixmap then being null, so start-up
        // can go on.
        ASSERT_NE(splash.pSplash, nullptr);
        ASSERT_NE(splash.pPixmap, nullptr);
        EXPECT_EQ(!splash.pPixmap->isNull(), c.picture);
        EXPECT_TRUE(splash.pSplash->isVisible());
        EXPECT_EQ(splash.pSplash->message(), QStringLiteral("Initialisiere System\r\n"));
        // The caller owns both objects and deletes the splash before its pixmap.
        delete splash.pSplash;
        delete splash.pPixmap;
    }
}
