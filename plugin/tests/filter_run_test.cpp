// Filter runs of the built plug-in library through the test host, and the in-process checks that need
// a seam of the plug-in's core (a failing close, the message sink, the piece arithmetic, the wait).
#include <gtest/gtest.h>

#include <unistd.h>

#include "filter_host.h"
#include "launcher.h"
#include "plugin_globals.h"
#include "plugin_scenarios.h"
#include "plugin_test_env.h"
#include "ui_sink.h"

// Declared here so the in-process fixture can hand the linked-in core's entry point straight to
// the host instead of loading a library.
extern "C" void PluginMain(int16_t selector, void* parameterBlock, intptr_t* data, int16_t* result);

namespace {

namespace fs = std::filesystem;
using plugin_scenarios::Scenario;

// Each parameter is one scenario from the shared list, the same list the 32-bit driver walks.
class FilterRunTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(FilterRunTest, Passes)
{
    // The last field is false because this suite runs the 64-bit library, which changes the
    // expected About text and property-list key.
    const plugin_scenarios::Context context {TESSARO_FILTER_LIBRARY, FAKE_TESSARO_PATH, false};
    const plugin_scenarios::Outcome outcome = GetParam().run(context);
    EXPECT_TRUE(outcome.passed) << outcome.message;
}

// Test names come from each scenario's own name, so a failure names the scenario directly.
INSTANTIATE_TEST_SUITE_P(Library64, FilterRunTest, ::testing::ValuesIn(plugin_scenarios::All()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

class InProcessRunTest : public plugin_test::PluginEnvTest {
protected:
    InProcessRunTest() { m_host.Use(PluginMain); }
    // Puts the default close back so the replaced close cannot reach later tests in this process.
    ~InProcessRunTest() override { SetCloseFunction(nullptr); }

    filter_host::FilterHost m_host;
};

// Really closes the descriptor so nothing stays open, then reports failure as a failed close
// would.
int FailingClose(int fd)
{
    ::close(fd);
    return -1;
}

TEST_F(InProcessRunTest, FirstErrorWinsOverAFailingClose)
{
    // A program that would leave a marker if it were started.
    const fs::path program = Root() / "program";
    fs::create_directories(program);
    fs::copy_file(FAKE_TESSARO_PATH, program / "tessaro");
    fs::create_directories(Data() / "tessaro");
    WriteFile(Data() / "tessaro" / "plugin.ini", "[General]\nApplicationPath=" + program.string() + "\n");
    plugin_test::ScopedEnv marker("FAKE_TESSARO_MARKER", (Root() / "marker").c_str());

    // First run: the export fails at its first piece with -42, and the later close failure must
    // not replace that code; second run: only the close fails.
    SetCloseFunction(FailingClose);
    m_host.SetImage(2, 4, 3);
    m_host.advanceFailCall = 1;
    m_host.advanceFailCode = -42;
    EXPECT_EQ(m_host.Call(kSelectorStart), -42);   // the export's code, not the close's -50

    m_host.advanceFailCall = 0;
    EXPECT_EQ(m_host.Call(kSelectorStart), kResultParamError);   // the close alone fails the run
    // The hand-over file is on disk, yet the failed close stops the run before the program could
    // leave its marker.
    EXPECT_TRUE(fs::exists(Exchange() / "Data.lif"));
    EXPECT_FALSE(fs::exists(Root() / "marker"));   // and the program is not started
    std::string why;
    EXPECT_TRUE(m_host.LocksBalanced(why)) << why;
}

// Global so the captureless lambda given to SetUiSink can record into it.
std::vector<std::pair<UiMessage, std::string>> g_messages;

TEST_F(InProcessRunTest, MessagesGoToTheSink)
{
    g_messages.clear();
    SetUiSink([](UiMessage kind, const char* text) { g_messages.emplace_back(kind, text); });
    EXPECT_EQ(m_host.About(true), kResultNoError);
    m_host.SetImage(1, 4, 3);
    m_host.noAdvanceState = true;
    // Without advanceState the run fails, and its warning must reach the sink rather than standard
    // error, as the last check confirms.
    EXPECT_EQ(m_host.Call(kSelectorStart), kResultParamError);
    SetUiSink(nullptr);
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[0].first, UiMessage::About);
    EXPECT_EQ(g_messages[0].second, AboutText());
    EXPECT_EQ(g_messages[1].first, UiMessage::Warning);
    EXPECT_EQ(g_messages[1].second, "This plug-in requires Adobe Photoshop\u00ae 3.0 or later functionality.");
    EXPECT_TRUE(m_host.errorOutput.empty());
}

TEST(PieceRectTest, LayoutAndLimits)
{
    struct Case {
        int64_t row, k, p, width, n;
        VRect rect;
        int16_t hi;
        uint32_t width_;
    };
    // Traced: row 2 with 2 and 1000 starts at column 2000 and ends at the width 2500, 500 wide;
    // 3000 past a width of 2500 gives 0 wide; the fifth case saturates every edge at 2147483647
    // and the high plane at 32767; a plane count of 0 gives a high plane of 0.
    const Case cases[] = {
        {0, 0, 1000, 2500, 3, {0, 0, 1, 1000}, 2, 1000},
        {2, 2, 1000, 2500, 3, {2, 2000, 3, 2500}, 2, 500},
        {1, 1, 1000, 1001, 1, {1, 1000, 2, 1001}, 0, 1},
        {0, 3, 1000, 2500, 3, {0, 3000, 1, 2500}, 2, 0},   // past the end: empty
        {2147483647, 2147484, 1000, 4000000000, 40000, {2147483647, 2147483647, 2147483647, 2147483647}, 32767, 0},
        {0, 0, 1000, 10, 0, {0, 0, 1, 10}, 0, 10},                                             // planes never below 0
    };
    for (const Case& c : cases) {
        const SPieceRect piece = SPieceRect::Of(c.row, c.k, c.p, c.width, c.n);
        EXPECT_EQ(piece.rect.top, c.rect.top);
        EXPECT_EQ(piece.rect.left, c.rect.left);
        EXPECT_EQ(piece.rect.bottom, c.rect.bottom);
        EXPECT_EQ(piece.rect.right, c.rect.right);
        EXPECT_EQ(piece.loPlane, 0);
        EXPECT_EQ(piece.hiPlane, c.hi);
        EXPECT_EQ(piece.Width(), c.width_) << c.row << " " << c.k;
    }
}

TEST_F(InProcessRunTest, LaunchNeedsAHandOverAndAProgram)
{
    // The launcher refuses both without plugin.ini and with an empty hand-over path; with a path
    // and /bin/true as the program both Run forms succeed, even though the path names no file.
    EXPECT_EQ(CProgramLauncher("").Run(true), kResultCannotLaunch);   // no plugin.ini yet
    const fs::path program = Root() / "program";
    fs::create_directories(program);
    fs::copy_file("/bin/true", program / "tessaro");
    fs::create_directories(Data() / "tessaro");
    WriteFile(Data() / "tessaro" / "plugin.ini", "[General]\nApplicationPath=" + program.string() + "\n");
    EXPECT_EQ(CProgramLauncher("").Run(true), kResultCannotLaunch);   // no hand-over, nothing started
    EXPECT_EQ(CProgramLauncher("/nonexistent/Data.lif").Run(true), kResultNoError);
    EXPECT_EQ(CProgramLauncher("/nonexistent/Data.lif").Run(false), kResultNoError);
}

}   // namespace
