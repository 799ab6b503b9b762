// Progress service: scopes, step arithmetic, filtering, the display option, the window and its placement.
// Widgets run under the offscreen platform with a fake main window (geometry 100,100 1000x800, a style
// resolver that records what it is given) and a fake options window. No test blocks: the continue button
// is clicked by a timer while the scope waits for it.
#include "progress.h"

#include "icon_theme.h"
#include "main_window_services.h"
#include "message_answer_hook.h"
#include "mp_state.h"
#include "options_window_services.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMetaType>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The exact text the window is expected to pass to the main window's style resolver for its own
// sheet. StyleSheetsAreResolvedByTheMainWindow looks for it among the recorded inputs, so an edit
// to the window's sheet must be made here too.
const QString kWindowSheet = QStringLiteral("QWidget { background-color: #STYLE_BACKGROUND; }");
// Copied character for character (double blanks included) from the window's design.
const QString kBarSheet = QStringLiteral(
    "QProgressBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND, stop: 0.50 "
    "#STYLE_BACKGROUND+1, stop: 1.0 #STYLE_BACKGROUND); border: 1px solid #STYLE_BORDERCOLOR; border-radius: "
    "STYLE_BORDERRADIUS; color: #STYLE_PROBARTEXTCOL; font: bold 11px; text-align: center; } QProgressBar::chunk { "
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-1, stop: 0.50 "
    "#STYLE_MAINCOLOR+3, stop: 1.0 #STYLE_MAINCOLOR-2);  border-radius: STYLE_BORDERRADIUS-2; margin:  2px;  color: "
    "#STYLE_PROBARTEXTCOL; }");

// Stands in for the main window service. It gives a fixed geometry for placement and resolves
// style markers itself. It keeps every sheet it was asked to resolve, so tests can check what the
// window passed in before resolution.
class FakeMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override
    {
        // Recorded before resolving, so tests see the window's input with its markers still in
        // place.
        received.append(styleSheet);
        return Resolve(styleSheet);
    }
    // Placement tests work out their expected centres from this rectangle. QRect's right and
    // bottom are 1099 and 899, so its centre is ((100 + 1099) / 2, (100 + 899) / 2) = (599, 499).
    QRect geometry() const override { return QRect(100, 100, 1000, 800); }

    // Radii become sizes, every other marker a colour, so Qt can parse the result.
    static QString Resolve(QString sheet)
    {
        // Radii are replaced first because the general pattern below also matches
        // STYLE_BORDERRADIUS. In the other order, "STYLE_BORDERRADIUS-2" would become 405060
        // instead of a length Qt accepts for border-radius.
        sheet.replace(QRegularExpression(QStringLiteral("STYLE_BORDERRADIUS([+-]\\d+)?")), QStringLiteral("3px"));
        // Every remaining marker and its optional offset becomes 405060. The "#" written before
        // colour markers stays in the text, so "#STYLE_MAINCOLOR+3" turns into "#405060".
        sheet.replace(QRegularExpression(QStringLiteral("STYLE_[A-Z]+([+-]\\d+)?")), QStringLiteral("405060"));
        return sheet;
    }

    // Every sheet passed to getStyleSheet, in call order. It stays empty when the window is built
    // with no main window instance installed.
    QStringList received;
};

// Options service whose display index the tests set. Per the tests, 0 acts as never, 1 and 2 force
// half a second and one second, and 3 or any other value keeps the caller's delay.
class FakeOptionsWindow : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return index.load(); }
    // Starts at 3, so a scope shows its window after the caller's own delay unless a test changes
    // the index.
    std::atomic<int> index{3};   // read by the scope's thread too
};

// A queued call posted to the GUI thread's event queue: it runs only when events are processed.
struct QueuedMarker
{
    // Shared with the queued lambda, so the flag stays alive even if the marker is gone before the
    // queued call runs.
    std::shared_ptr<bool> ran = std::make_shared<bool>(false);
    void Post()
    {
        *ran = false;
        std::shared_ptr<bool> flag = ran;
        // The queued call runs only when the GUI thread processes events. So if Ran is true right
        // after a report, that report processed pending events; if it is false, the report did
        // not.
        QMetaObject::invokeMethod(qApp, [flag] { *flag = true; }, Qt::QueuedConnection);
    }
    bool Ran() const { return *ran; }
};

// One paragraph of the log, with the foreground colour of its first fragment.
struct LogLine
{
    QString text;
    QColor colour;
};

std::vector<LogLine> LogLines(const QTextEdit* log)
{
    std::vector<LogLine> lines;
    // An empty QTextDocument still has one empty block. Without this check, an empty log would
    // read back as one blank line.
    if (log->document()->isEmpty()) return lines;
    for (QTextBlock b = log->document()->begin(); b.isValid(); b = b.next()) {
        QColor colour;
        // A block with no fragments keeps a default, invalid QColor.
        if (b.begin() != b.end()) colour = b.begin().fragment().charFormat().foreground().color();
        lines.push_back({b.text(), colour});
    }
    return lines;
}

// Installs the fakes as the global services and resets global progress state at both ends. This
// way no test inherits another's remembered window position, active scope or engine progress.
class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainWindowServices::setInstance(&m_mainWindow);
        OptionsWindowServices::setInstance(&m_options);
        // Remembered window rectangles outlive scopes. Clearing them lets placement tests start
        // from the centred position.
        HDRProgressWindow::ResetRememberedRectsForTest();
        Resources::selectIconTheme();
        // The log flag is saved and set to 0, then restored in TearDown. Only
        // EndOfActiveScopeLogsTheHideTimeOnlyWithTheLogFlag turns it on, to capture the timing
        // line.
        m_savedLogOutput = MP_UI_GetLogOutput();
        MP_UI_SetLogOutput(0);
        MP_ResetProgress();
    }
    void TearDown() override
    {
        // The services are cleared before the fake members are destroyed, so the global instances
        // do not point at dead objects after the test.
        MainWindowServices::setInstance(nullptr);
        OptionsWindowServices::setInstance(nullptr);
        HDRProgressWindow::ResetRememberedRectsForTest();
        MP_UI_SetLogOutput(m_savedLogOutput);
        MP_ResetProgress();
        QCoreApplication::processEvents();   // let queued markers of the test run while it still exists
    }

    FakeMainWindow m_mainWindow;
    FakeOptionsWindow m_options;
    int m_savedLogOutput = 0;
};

// Clicks the continue button when the timer fires, i.e. inside the scope's wait for continue.
struct ContinueClicker
{
    QTimer timer;
    bool clicked = false;
    // The single-shot timer fires only while an event loop runs, so its click can arrive only
    // inside a blocking wait that processes events. If clicked is still false after a call, that
    // call did not wait until the interval ran out.
    ContinueClicker(QPushButton* button, int ms)
    {
        timer.setSingleShot(true);
        timer.setInterval(ms);
        // The lambda captures this and the button. The timer is a member and dies with the
        // clicker, but the button can be destroyed first, which is why the hook test stops the
        // timer by hand.
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            clicked = true;
            button->click();
        });
        timer.start();
    }
};

// Creating a scope registers SMessage and f32 under those names. Queued signals that carry these
// types need them known to Qt's meta-type system.
TEST_F(ProgressTest, MetaTypesAreRegisteredByName)
{
    HDRProgressThread scope(1, 0);
    ASSERT_NE(scope.progressWindow(), nullptr);
    EXPECT_EQ(QMetaType::fromName("SMessage"), QMetaType::fromType<SMessage>());
    EXPECT_EQ(QMetaType::fromName("f32"), QMetaType::fromType<float>());
}

TEST_F(ProgressTest, StepWeights)
{
    // Steps 3, 12 and 32 weigh 0.5, step 33 weighs 1.5, step 34 weighs 4, and steps 35 and 36
    // weigh 0.25. Neighbours such as 2, 31, 37, 38 and -1 weigh 1, so the table pins exactly which
    // ids are special.
    const struct { int step; float weight; } cases[] = {
        {3, 0.5f}, {12, 0.5f}, {32, 0.5f}, {33, 1.5f}, {34, 4.0f}, {35, 0.25f}, {36, 0.25f},
        {0, 1.0f}, {1, 1.0f}, {38, 1.0f}, {39, 1.0f}, {-1, 1.0f}, {2, 1.0f}, {31, 1.0f}, {37, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(HDRProgressThread::StepWeight(c.step), c.weight);
    }
}

TEST_F(ProgressTest, DelayZeroShowsTheWindowBeforeTheConstructorReturns)
{
    // With delay 0 the window is visible and titled as soon as the constructor returns, with no
    // event processing in between.
    HDRProgressThread scope(1, 0);
    ASSERT_NE(scope.progressWindow(), nullptr);
    EXPECT_TRUE(scope.progressWindow()->isVisible());
    EXPECT_EQ(scope.progressWindow()->windowTitle(), "Fortschritt");
}

TEST_F(ProgressTest, ScopeEndedBeforeItsDelayNeverShowsButStillDispatches)
{
    // The 60 s delay cannot run out during the test, so the window stays hidden while reports
    // still fill the bar and log. The scope is allocated on the heap so the test decides when it
    // ends.
    auto* scope = new HDRProgressThread(1, 60000);
    HDRProgressWindow* window = scope->progressWindow();
    ASSERT_NE(window, nullptr);
    std::atomic<int> showRequests{0};
    QObject::connect(scope, &HDRProgressThread::showWindow, [&showRequests] { ++showRequests; });

    HDRProgressThread::RegisterStep(1, false);
    QueuedMarker marker;
    marker.Post();
    HDRProgressThread::PostMessageWithProgress(1, "geladen", 0, 0.5f);
    // A dispatched report for a registered step processes pending events, so the marker posted
    // just before has run.
    EXPECT_TRUE(marker.Ran());   // the report processed the pending events
    // Half of step 1, with one expected step, gives 0.5 of the whole: 50.
    EXPECT_EQ(window->progressBar()->value(), 50);
    ASSERT_EQ(LogLines(window->logEdit()).size(), 1u);
    EXPECT_FALSE(window->isVisible());

    delete scope;
    // Even after the queue is processed, no showWindow is emitted: ending the scope cancelled the
    // pending show.
    QCoreApplication::processEvents();
    EXPECT_EQ(showRequests.load(), 0);
}

TEST_F(ProgressTest, SecondScopeIsInertAndReportsReachTheFirst)
{
    // Only the first live scope owns a window. A scope opened inside it gets none, its reports
    // land in the first window, and the first stays active after the inner one ends.
    HDRProgressThread first(1, 0);
    HDRProgressWindow* window = first.progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(1, false);
    {
        HDRProgressThread second(1, 0);
        EXPECT_EQ(second.progressWindow(), nullptr);
        HDRProgressThread::PostMessage(1, "waehrend", 0);
        EXPECT_EQ(LogLines(window->logEdit()).size(), 1u);
    }
    HDRProgressThread::PostMessage(1, "danach", 0);
    const std::vector<LogLine> lines = LogLines(window->logEdit());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "danach");
    EXPECT_TRUE(window->isVisible());
}

// The bar shows finished weight over total weight, cut to a whole number. For example, step 1 full
// out of three expected steps gives 1/3, shown as 33. Step 5 full plus step 12 (weight 0.5) at 0
// gives 1/1.5, shown as 66. Step 34 half done (0.5 x 4 = 2) plus step 1 full gives 3/5, shown as
// 60.
TEST_F(ProgressTest, OverallProgressOnTheBar)
{
    struct Report { int step; float progress; };
    const struct {
        const char* what;
        int expectedSteps;
        std::vector<int> steps;
        int barBefore;   // -1: leave the new window's 0
        std::vector<Report> reports;
        int bar;
    } cases[] = {
        {"one of three expected steps done", 3, {1}, -1, {{1, 1.0f}}, 33},
        {"steps 5 and 12 (weight 0.5)", 1, {5, 12}, -1, {{5, 1.0f}, {12, 0.0f}}, 66},
        {"step 34 weighs 4", 2, {34, 1}, -1, {{34, 0.5f}, {1, 1.0f}}, 60},
        {"progress never goes down", 1, {5}, -1, {{5, 0.8f}, {5, 0.6f}}, 80},
        {"negative progress leaves the step", 1, {5}, -1, {{5, 0.3f}, {5, -0.5f}}, 30},
        {"a report of 0 leaves the bar", 1, {5}, 42, {{5, 0.0f}}, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own scope and ends it at the end of the iteration, so the next
        // case's scope becomes the active one and gets a fresh window.
        HDRProgressThread scope(c.expectedSteps, 0);
        ASSERT_NE(scope.progressWindow(), nullptr);
        for (int step : c.steps) HDRProgressThread::RegisterStep(step, false);
        QProgressBar* bar = scope.progressWindow()->progressBar();
        // The bar is set by hand first, to show that a report of 0 leaves the bar alone rather
        // than writing 0 to it.
        if (c.barBefore >= 0) bar->setValue(c.barBefore);
        // Reports never lower a step: 0.8 then 0.6 stays at 80. A negative report is ignored: 0.3
        // then -0.5 stays at 30.
        for (const Report& r : c.reports) HDRProgressThread::SetStepProgress(r.step, r.progress);
        EXPECT_EQ(bar->value(), c.bar);
    }
}

TEST_F(ProgressTest, ReportsForUnregisteredStepsAreDropped)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(1, false);

    QueuedMarker marker;
    marker.Post();
    // Step 2 was never registered, so the whole report is dropped. No events are processed, no
    // line is logged, the bar does not move, and its error type does not count towards
    // worstMessageType.
    HDRProgressThread::PostMessageWithProgress(2, "fremd", 2, 1.0f);
    EXPECT_FALSE(marker.Ran());
    EXPECT_TRUE(LogLines(window->logEdit()).empty());
    EXPECT_EQ(window->progressBar()->value(), 0);
    EXPECT_EQ(window->worstMessageType(), 0u);
}

TEST_F(ProgressTest, FreezeStopsLaterRegistrations)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    // Passing true freezes the set of steps. Step 1, registered afterwards, is ignored, and its
    // report is dropped. Step 11 alone makes up the total, so half of it shows 50.
    HDRProgressThread::RegisterStep(11, true);
    HDRProgressThread::RegisterStep(1, false);

    HDRProgressThread::PostMessageWithProgress(1, "verschachtelt", 0, 1.0f);
    EXPECT_TRUE(LogLines(window->logEdit()).empty());
    EXPECT_EQ(window->progressBar()->value(), 0);
    HDRProgressThread::PostMessageWithProgress(11, "stapel", 0, 0.5f);
    EXPECT_EQ(LogLines(window->logEdit()).size(), 1u);
    EXPECT_EQ(window->progressBar()->value(), 50);   // step 1 never counted
}

TEST_F(ProgressTest, UpdateProgressWithNegativeStepOnlySetsTheEngineValue)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(-1, false);   // even a registered negative id is not dispatched

    QueuedMarker marker;
    marker.Post();
    // With a negative step, UpdateProgress only stores the engine value. There is no dispatch and
    // no event processing, even though -1 was registered.
    HDRProgressThread::UpdateProgress(-1, 0.7f);
    EXPECT_EQ(MP_UI_GetProgress(), 0.7f);
    EXPECT_FALSE(marker.Ran());
    EXPECT_EQ(window->progressBar()->value(), 0);

    // The same step through SetStepProgress does reach the bar.
    HDRProgressThread::SetStepProgress(-1, 0.7f);
    // SetStepProgress treats -1 as an ordinary registered step of weight 1, so 0.7 of the single
    // expected step shows 70.
    EXPECT_EQ(window->progressBar()->value(), 70);
}

TEST_F(ProgressTest, UpdateProgressSetsEngineValueAndStep)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(5, false);
    // With a registered step, UpdateProgress sets both the engine value and that step's progress
    // (0.25, shown as 25). It adds no log line.
    HDRProgressThread::UpdateProgress(5, 0.25f);
    EXPECT_EQ(MP_UI_GetProgress(), 0.25f);
    EXPECT_EQ(window->progressBar()->value(), 25);
    EXPECT_TRUE(LogLines(window->logEdit()).empty());
}

TEST_F(ProgressTest, ProgressOnlyReportsAddNoLogLines)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::SetStepProgress(1, 0.5f);
    // Empty text makes a report progress-only. This PostMessage adds nothing, and the following
    // report moves the bar from 50 to 60 without a log line.
    HDRProgressThread::PostMessage(1, "", 1);
    HDRProgressThread::PostMessageWithProgress(1, "", 0, 0.6f);
    EXPECT_TRUE(LogLines(window->logEdit()).empty());
    EXPECT_EQ(window->progressBar()->value(), 60);
}

TEST_F(ProgressTest, DisplayOptionSetsTheShowDelay)
{
    const struct {
        const char* what;
        bool optionsWindow;
        int index;
        int callerDelay;
        int delay;
    } cases[] = {
        {"after 1/2 second", true, 1, 0, 500},
        {"after 1/2 second, caller asks 250", true, 1, 250, 500},
        {"after 1 second", true, 2, 0, 1000},
        {"always keeps the caller's delay", true, 3, 0, 0},
        {"always keeps the caller's delay (250)", true, 3, 250, 250},
        {"damaged index 7 behaves as always", true, 7, 0, 0},
        {"damaged index -1 behaves as always", true, -1, 250, 250},
        {"no options window keeps the caller's delay", false, 3, 0, 0},
    };
    // Index 1 forces 500 ms and index 2 forces 1000 ms, even over a caller asking for 250. Index
    // 3, out-of-range indexes and a missing options window keep the caller's delay. The window is
    // visible when the constructor returns only if the resulting delay is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_options.index = c.index;
        // Each case installs or removes the options service. The fake is installed again after the
        // loop for the rest of the fixture.
        OptionsWindowServices::setInstance(c.optionsWindow ? &m_options : nullptr);
        {
            HDRProgressThread scope(1, c.callerDelay);
            ASSERT_NE(scope.progressWindow(), nullptr);
            EXPECT_EQ(scope.showDelay(), c.delay);
            EXPECT_EQ(scope.progressWindow()->isVisible(), c.delay == 0);
        }
    }
    OptionsWindowServices::setInstance(&m_options);
}

TEST_F(ProgressTest, DisplayNeverMakesEverythingANoOpButTheEngineValue)
{
    // While the index is 0, every call below does nothing except UpdateProgress storing the engine
    // value (0.4). That includes registering, logging, the bar, the title and finishing, none of
    // which process events. A new scope also stays inert.
    auto* active = new HDRProgressThread(1, 0);
    HDRProgressWindow* window = active->progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(1, false);

    m_options.index = 0;
    QueuedMarker marker;
    marker.Post();
    HDRProgressThread::RegisterStep(2, false);
    HDRProgressThread::PostMessage(1, "aus", 2);
    HDRProgressThread::PostMessageWithProgress(1, "aus", 0, 0.5f);
    HDRProgressThread::SetStepProgress(1, 0.5f);
    HDRProgressThread::UpdateProgress(1, 0.4f);
    HDRProgressThread::SetTitle("aus");
    HDRProgressThread::FinishActive();
    {
        HDRProgressThread inert(1, 0);
        EXPECT_EQ(inert.progressWindow(), nullptr);
    }
    EXPECT_FALSE(marker.Ran());
    EXPECT_EQ(MP_UI_GetProgress(), 0.4f);

    m_options.index = 3;
    // Processing events after switching back shows that nothing was queued while the index was 0
    // either.
    QCoreApplication::processEvents();
    EXPECT_TRUE(LogLines(window->logEdit()).empty());
    EXPECT_EQ(window->progressBar()->value(), 0);
    EXPECT_EQ(window->windowTitle(), "Fortschritt");
    EXPECT_EQ(window->worstMessageType(), 0u);
    // Step 2 was registered only while the index was 0, which had no effect, so this message is
    // dropped.
    HDRProgressThread::PostMessage(2, "zwei", 0);   // step 2 was never registered
    EXPECT_TRUE(LogLines(window->logEdit()).empty());
    delete active;

    // A scope opened under "never" does not become the active one.
    m_options.index = 0;
    // Allocated on the heap so it can stay alive while the next scope is opened and checked.
    auto* off = new HDRProgressThread(1, 0);
    EXPECT_EQ(off->progressWindow(), nullptr);
    m_options.index = 3;
    {
        HDRProgressThread next(1, 0);
        EXPECT_NE(next.progressWindow(), nullptr);
    }
    delete off;

    // Switched to "never" after an error: the end neither waits for continue nor leaves its thread running.
    auto* failed = new HDRProgressThread(1, 0);
    ASSERT_NE(failed->progressWindow(), nullptr);
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::PostMessage(1, "kaputt", 2);
    m_options.index = 0;
    // A 3000 ms fallback. If ending the errored scope waited for continue, only this click would
    // release it, and clicked would be true.
    ContinueClicker fallback(failed->progressWindow()->continueButton(), 3000);
    delete failed;
    EXPECT_FALSE(fallback.clicked);
    m_options.index = 3;
    HDRProgressThread after(1, 0);
    EXPECT_NE(after.progressWindow(), nullptr);   // the ended scope is no longer the active one
}

TEST_F(ProgressTest, TitleAndLogColours)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Fortschritt");
    HDRProgressThread::SetTitle("Projekt laden");
    // SetTitle goes through the event queue, so events are processed before the check. The result
    // is "Fortschritt", a space, and the given text.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Fortschritt Projekt laden");

    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::PostMessage(1, "Information", 0);
    HDRProgressThread::PostMessage(1, "Warnung", 1);
    HDRProgressThread::PostMessage(1, "Fehler", 2);
    const std::vector<LogLine> lines = LogLines(window->logEdit());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Information");
    // Message types map to colours: 0 to (128,255,128), 1 to (255,255,128) and 2 to (255,128,128).
    // While the scope runs, the log stays hidden and worstMessageType holds the highest type seen,
    // here 2.
    EXPECT_EQ(lines[0].colour, QColor(128, 255, 128));
    EXPECT_EQ(lines[1].text, "Warnung");
    EXPECT_EQ(lines[1].colour, QColor(255, 255, 128));
    EXPECT_EQ(lines[2].text, "Fehler");
    EXPECT_EQ(lines[2].colour, QColor(255, 128, 128));
    EXPECT_TRUE(window->logEdit()->isHidden());
    EXPECT_EQ(window->worstMessageType(), 2u);

    // The error makes the scope's end wait for continue.
    ContinueClicker clicker(window->continueButton(), 50);
    // Blocks until the clicker presses continue at 50 ms.
    HDRProgressThread::FinishActive();
    EXPECT_TRUE(clicker.clicked);
}

TEST_F(ProgressTest, ErrorMakesTheEndWaitForContinueOnce)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::PostMessageWithProgress(1, "gelesen", 0, 0.5f);
    HDRProgressThread::PostMessage(1, "kaputt", 2);
    // Before the end, only the wait label is shown. The log and continue button appear only once
    // the end waits.
    EXPECT_TRUE(window->logEdit()->isHidden());
    EXPECT_TRUE(window->continueButton()->isHidden());
    EXPECT_FALSE(window->waitLabel()->isHidden());

    {
        ContinueClicker clicker(window->continueButton(), 100);
        HDRProgressThread::FinishActive();
        EXPECT_TRUE(clicker.clicked);   // it returned only after continue
    }
    // After the wait, the log and continue button are shown and the wait label is hidden. The bar
    // keeps its 50, and the end has appended a closing line in the error colour.
    EXPECT_FALSE(window->logEdit()->isHidden());
    EXPECT_TRUE(window->waitLabel()->isHidden());
    EXPECT_FALSE(window->continueButton()->isHidden());
    EXPECT_EQ(window->progressBar()->value(), 50);
    const std::vector<LogLine> lines = LogLines(window->logEdit());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "gelesen");
    EXPECT_EQ(lines[1].text, "kaputt");
    EXPECT_EQ(lines[2].text, "Es ist ein Fehler aufgetreten, Protokoll oder fortfahren");
    EXPECT_EQ(lines[2].colour, QColor(255, 128, 128));
    // The window grew to hold the log.
    EXPECT_GE(window->height(), 200 + 5 + 5);

    // A second finish does not wait again: if it did, only this fallback click would release it.
    ContinueClicker fallback(window->continueButton(), 3000);
    HDRProgressThread::FinishActive();
    EXPECT_FALSE(fallback.clicked);
}

TEST_F(ProgressTest, DestructorReturnsOnlyAfterContinue)
{
    auto* scope = new HDRProgressThread(1, 0);
    ASSERT_NE(scope->progressWindow(), nullptr);
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::PostMessage(1, "kaputt", 2);
    ContinueClicker clicker(scope->progressWindow()->continueButton(), 100);
    // Deleting the scope blocks the same way FinishActive does after an error, and returns only
    // after the click.
    delete scope;
    EXPECT_TRUE(clicker.clicked);
}

TEST_F(ProgressTest, ErrorPromptGoesToTheQuestionHookWhileOneIsInstalled)
{
    std::vector<MessageBoxRequest> asked;
    // While a hook is installed, the end of an errored scope asks the hook instead of waiting for
    // a click. Answering NoButton is enough to let it return. The request has a warning icon, the
    // closing text and only an Ok button.
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
        asked.push_back(request);
        return QMessageBox::NoButton;
    });
    auto* scope = new HDRProgressThread(1, 0);
    HDRProgressWindow* window = scope->progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::PostMessage(1, "kaputt", 2);
    // Nobody clicks: the end returns because the hook answered the prompt.
    ContinueClicker fallback(window->continueButton(), 5000);
    delete scope;
    fallback.timer.stop();   // its button went with the window
    EXPECT_FALSE(fallback.clicked);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].icon, QMessageBox::Warning);
    EXPECT_EQ(asked[0].text, QStringLiteral("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"));
    EXPECT_EQ(asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // Without an error there is nothing to ask.
    asked.clear();
    {
        // This scope ends at the closing brace with no error, so the hook is not consulted.
        HDRProgressThread quiet(1, 0);
        HDRProgressThread::RegisterStep(1, false);
        HDRProgressThread::PostMessage(1, "gelesen", 0);
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(ProgressTest, ErrorBeforeTheDelayShowsTheWindowForContinue)
{
    // With the 60 s delay the window is still hidden when the error arrives. The end must show it
    // before waiting, or nobody could press continue.
    auto* scope = new HDRProgressThread(1, 60000);
    HDRProgressWindow* window = scope->progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::PostMessage(1, "kaputt", 2);
    EXPECT_FALSE(window->isVisible());
    bool visibleWhenClicked = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Read at click time, 300 ms in, while the deletion below is already waiting.
        visibleWhenClicked = window->isVisible();
        window->continueButton()->click();
    });
    timer.start(300);
    delete scope;
    EXPECT_TRUE(visibleWhenClicked);
}

TEST_F(ProgressTest, WindowConstruction)
{
    // The resources of the static library are there without any call.
    EXPECT_TRUE(QFile::exists(":/icons/silk/index.theme"));
    for (const char* name : {"ProgressWait", "ProgressContinue", "ProgressStop"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/silk/16x16/%1.png").arg(name)));
        EXPECT_FALSE(QIcon::fromTheme(name).isNull());
    }

    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowFlags(),
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->parentWidget(), nullptr);
    // close() returns false: the window refuses to close while its scope runs, and stays visible.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->layout(), nullptr);
    // The top and bottom margins of 5 plus the fixed log height of 200 give the 210 that the
    // height checks elsewhere use.
    EXPECT_EQ(window->layout()->contentsMargins(), QMargins(10, 5, 10, 5));

    QTextEdit* log = window->logEdit();
    EXPECT_TRUE(log->isReadOnly());
    EXPECT_EQ(log->minimumHeight(), 200);
    EXPECT_EQ(log->maximumHeight(), 200);
    EXPECT_TRUE(log->isHidden());

    QProgressBar* bar = window->progressBar();
    EXPECT_EQ(bar->minimumWidth(), 400);
    EXPECT_EQ(bar->maximumWidth(), 400);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(bar->isTextVisible());

    // The wait label, continue button and cancel button are each fixed at 34x34. At first only the
    // wait label is shown, and cancel is also disabled.
    const QWidget* fixed[] = {window->waitLabel(), window->continueButton(), window->cancelButton()};
    for (const QWidget* w : fixed) {
        EXPECT_EQ(w->minimumSize(), QSize(34, 34));
        EXPECT_EQ(w->maximumSize(), QSize(34, 34));
    }
    EXPECT_FALSE(window->waitLabel()->isHidden());
    EXPECT_TRUE(window->continueButton()->isHidden());
    EXPECT_TRUE(window->cancelButton()->isHidden());
    EXPECT_FALSE(window->cancelButton()->isEnabled());
    EXPECT_EQ(window->continueButton()->toolTip(), "<H4><p>Fortfahren</p></H4><p></p>");
    EXPECT_EQ(window->cancelButton()->toolTip(), "<H4><p>Abbrechen</p></H4><p></p>");
    EXPECT_FALSE(window->waitLabel()->pixmap().isNull());
    EXPECT_EQ(window->waitLabel()->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(window->continueButton()->icon().isNull());
    EXPECT_FALSE(window->cancelButton()->icon().isNull());
    // The user cannot resize it.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(ProgressTest, StyleSheetsAreResolvedByTheMainWindow)
{
    // The window passes each sheet to the main window with its markers and applies the returned
    // text unchanged, as the equalities with Resolve show.
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(m_mainWindow.received.contains(kWindowSheet));
    EXPECT_TRUE(m_mainWindow.received.contains(kBarSheet));
    EXPECT_EQ(window->styleSheet(), FakeMainWindow::Resolve(kWindowSheet));
    EXPECT_EQ(window->progressBar()->styleSheet(), FakeMainWindow::Resolve(kBarSheet));
    // Log and buttons: sheets written with the markers, handed over resolved.
    const QWidget* others[] = {window->logEdit(), window->continueButton(), window->cancelButton()};
    for (const QWidget* w : others) {
        EXPECT_FALSE(w->styleSheet().isEmpty());
        EXPECT_FALSE(w->styleSheet().contains("STYLE_"));
        // The log and button sheets are not pinned word for word. It is enough that one recorded
        // input resolves exactly to the sheet applied.
        EXPECT_TRUE(std::any_of(m_mainWindow.received.begin(), m_mainWindow.received.end(),
                                [&](const QString& s) { return FakeMainWindow::Resolve(s) == w->styleSheet(); }));
    }
    EXPECT_TRUE(window->logEdit()->styleSheet().startsWith("QTextEdit {"));
    EXPECT_TRUE(window->continueButton()->styleSheet().startsWith("QPushButton {"));
}

TEST_F(ProgressTest, WithoutMainWindowNoStyleAndCentredOnThePrimaryScreen)
{
    // With no main window there are no style sheets, and the window is centred on the primary
    // screen's available area. The fixture's fake is never asked.
    MainWindowServices::setInstance(nullptr);
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->styleSheet().isEmpty());
    EXPECT_TRUE(window->progressBar()->styleSheet().isEmpty());
    EXPECT_TRUE(window->logEdit()->styleSheet().isEmpty());
    EXPECT_TRUE(window->continueButton()->styleSheet().isEmpty());
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(window->frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_TRUE(m_mainWindow.received.isEmpty());
}

TEST_F(ProgressTest, FirstWindowIsCentredAndAMovedWindowIsRemembered)
{
    {
        HDRProgressThread scope(1, 0);
        HDRProgressWindow* window = scope.progressWindow();
        ASSERT_NE(window, nullptr);
        // The first window is centred on the fake main window at (599, 499).
        EXPECT_EQ(window->frameGeometry().center(), QPoint(599, 499));
        window->move(40, 30);
        // The move is processed while the scope is alive, so the window's new place is remembered
        // when the scope ends and the next window opens at (40, 30).
        QCoreApplication::processEvents();
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 30));
    }
    {
        HDRProgressThread scope(1, 0);
        HDRProgressWindow* window = scope.progressWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 30));
    }
}

TEST_F(ProgressTest, WindowLeftWhereItWasPlacedIsNotRemembered)
{
    {
        HDRProgressThread scope(1, 0);
        ASSERT_NE(scope.progressWindow(), nullptr);
        QCoreApplication::processEvents();
    }
    // A different main window geometry: the next window follows it, as nothing was remembered.
    struct OtherMainWindow : FakeMainWindow
    {
        // QRect(0, 0, 600, 400) has right 599 and bottom 399, so the expected centre is (299,
        // 199). That holds only if the unmoved first window left nothing remembered.
        QRect geometry() const override { return QRect(0, 0, 600, 400); }
    } other;
    MainWindowServices::setInstance(&other);
    HDRProgressThread scope(1, 0);
    ASSERT_NE(scope.progressWindow(), nullptr);
    EXPECT_EQ(scope.progressWindow()->frameGeometry().center(), QPoint(299, 199));
    // Points the service back at the fixture's fake while the local other still exists.
    MainWindowServices::setInstance(&m_mainWindow);
}

TEST_F(ProgressTest, ShowCancelButton)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    // Returns the cancel button, shown and enabled, in place of the hidden wait label and continue
    // button. Passing true also reveals the log, and the window is placed again tall enough for
    // the 200-pixel log plus margins of 5 and 5.
    QPushButton* cancel = window->ShowCancelButton(true);
    EXPECT_EQ(cancel, window->cancelButton());
    EXPECT_TRUE(window->waitLabel()->isHidden());
    EXPECT_TRUE(window->continueButton()->isHidden());
    EXPECT_FALSE(cancel->isHidden());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_FALSE(window->logEdit()->isHidden());
    EXPECT_GE(window->height(), 200 + 5 + 5);   // placed again with room for the log
}

TEST_F(ProgressTest, ShowCancelButtonWithoutLog)
{
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    // Passing false shows the cancel button but leaves the log hidden.
    QPushButton* cancel = window->ShowCancelButton(false);
    EXPECT_FALSE(cancel->isHidden());
    EXPECT_TRUE(window->logEdit()->isHidden());
}

TEST_F(ProgressTest, EndOfActiveScopeLogsTheHideTimeOnlyWithTheLogFlag)
{
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    {
        HDRProgressThread scope(1, 0);
        // Declared later, so it is destroyed first. An inert scope writes no timing line.
        HDRProgressThread inert(1, 0);   // ends first, writes nothing
    }
    const std::string withFlag = testing::internal::GetCapturedStdout();
    // regex_match requires the whole captured output to be that one line, so only the active
    // scope's end wrote anything.
    EXPECT_TRUE(std::regex_match(withFlag, std::regex("ProgressBar->hide\\(\\): [0-9.e+-]+ ms\n"))) << withFlag;

    MP_UI_SetLogOutput(0);
    testing::internal::CaptureStdout();
    {
        HDRProgressThread scope(1, 0);
    }
    // With the flag at 0, the end of the active scope writes nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ProgressTest, TestSinkRecordsEveryReportInOrder)
{
    // The sink records every report call in call order, including calls made with no scope and
    // from another thread. PostMessage is recorded with progress -1; UpdateProgress and
    // SetStepProgress are recorded with empty text and type 0.
    HDRProgressTestSink sink;
    using R = HDRProgressTestSink;

    // Without a scope, from another thread.
    std::thread worker([] {
        HDRProgressThread::UpdateProgress(3, 0.125f);
        HDRProgressThread::PostMessage(3, "Faden", 1);
    });
    worker.join();

    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    HDRProgressThread::RegisterStep(5, false);
    HDRProgressThread::UpdateProgress(5, 0.25f);
    HDRProgressThread::SetStepProgress(5, 0.5f);
    HDRProgressThread::PostMessage(5, "eins", 1);
    HDRProgressThread::PostMessageWithProgress(5, "zwei", 0, 0.75f);

    const QList<R::Record> records = sink.records();
    const struct { R::Call call; int step; const char* text; int type; float progress; } expected[] = {
        {R::UpdateProgressCall, 3, "", 0, 0.125f},
        {R::PostMessageCall, 3, "Faden", 1, -1.0f},
        {R::UpdateProgressCall, 5, "", 0, 0.25f},
        {R::SetStepProgressCall, 5, "", 0, 0.5f},
        {R::PostMessageCall, 5, "eins", 1, -1.0f},
        {R::PostMessageWithProgressCall, 5, "zwei", 0, 0.75f},
    };
    ASSERT_EQ(records.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].call, expected[i].call);
        EXPECT_EQ(records[i].message.step, expected[i].step);
        EXPECT_EQ(records[i].message.text, expected[i].text);
        EXPECT_EQ(records[i].message.type, expected[i].type);
        EXPECT_EQ(records[i].message.progress, expected[i].progress);
    }

    // What the sink saw is what the window received.
    const std::vector<LogLine> lines = LogLines(window->logEdit());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "eins");
    EXPECT_EQ(lines[1].text, "zwei");
    // The last report, 0.75, sets the bar to 75. worstMessageType is 1, from "eins"; "zwei" has
    // type 0.
    EXPECT_EQ(window->progressBar()->value(), 75);
    EXPECT_EQ(window->worstMessageType(), 1u);

    // Clearing empties the record list.
    sink.clear();
    EXPECT_TRUE(sink.records().isEmpty());
}

}  // namespace
