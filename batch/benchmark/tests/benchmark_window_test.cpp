// The benchmark window with a hand-moved clock and a recording kernel runner: frames, phases, engine
// settings, statistics, the report's result and usage ids, exit and re-show, a failed allocation, a
// missing test picture, and the speedometer label.

#include "benchmark/benchmark_label.h"
#include "benchmark/benchmark_phases.h"
#include "benchmark/hdr_benchmark_window.h"
#include "common/main_window_services.h"
#include "foundation/gui/combo_box.h"
#include "mp_state.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Milliseconds, moved by the test and by the kernel runner (a run "takes" its cost).
class CHandClock : public IBenchmarkClock
{
public:
    explicit CHandClock(double* ms) : m_pMs(ms) {}
    double now() override { return *m_pMs; }
    double elapsedMs(double since) override { return *m_pMs - since; }

private:
    double* m_pMs;
};

// Registers itself as the process-wide services instance for as long as it lives. Usage ids the
// window sends therefore land in the usage list, and the report sees the fixed OS name.
class CRecordingMainWindow : public MainWindowServices
{
public:
    CRecordingMainWindow() { MainWindowServices::setInstance(this); }
    // Clearing the instance on destruction means the global pointer never outlives this object.
    ~CRecordingMainWindow() override { MainWindowServices::setInstance(nullptr); }
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    // Ids are appended in send order, so tests can compare whole lists, such as finished followed
    // by the points bucket.
    void SendUsageId(const QString& id) override { usage << id; }
    QString GetOSName() const override { return QStringLiteral("Test OS"); }
    QStringList usage;
};

// One recorded kernel call holds the operator key, the five engine settings as they were when the
// call ran, and row 1, column 0 of the params record. That last value lets a test check that each
// operator is given its own parameter rows.
struct SRun
{
    std::string key;
    float unitMultiplier, loopstepMultiplier, exponent;
    int log, variants;
    float row1;
};

// A snapshot of the five global engine settings. The defaulted equality compares every member, so
// a test can check that a frame left them exactly as they were.
struct SEngineSettings
{
    float unit, loopstep, exponent;
    int log, variants;
    bool operator==(const SEngineSettings&) const = default;
};

SEngineSettings ReadEngine()
{
    // Values are read in the same order as the struct's fields, so the brace initialisation lines
    // up member for member.
    return {MP_UI_GetUnitKernelMultiplier(), MP_UI_GetLoopstepMultiplier(), MP_UI_GetKernelExponent(),
            MP_UI_GetLogOutput(), MP_UI_GetVariantOptions()};
}

void SetEngine(const SEngineSettings& s)
{
    MP_UI_SetUnitKernelMultiplier(s.unit);
    MP_UI_SetLoopstepMultiplier(s.loopstep);
    MP_UI_SetKernelExponent(s.exponent);
    MP_UI_SetLogOutput(s.log);
    MP_UI_SetVariantOptions(s.variants);
}

class BenchmarkWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine settings are saved before the window is built, so TearDown can put back
        // whatever the test or the window changed.
        m_SavedEngine = ReadEngine();
        m_pWindow = std::make_unique<HDRBenchmarkWindow>(nullptr);
        Attach(*m_pWindow);
    }
    void TearDown() override
    {
        // The window goes first, and then the globals are reset. The two test hooks are static, so
        // without this reset a missing picture or a failed allocation would carry into the next
        // test.
        m_pWindow.reset();
        SetEngine(m_SavedEngine);
        HDRBenchmarkWindow::setTestPicturePathForTests(QString());
        HDRBenchmarkWindow::setFailAllocationForTests(false);
    }
    // Replaces the window's clock, kernel runner and date source. It serves both the fixture's
    // window and the separately built window in the allocation test.
    void Attach(HDRBenchmarkWindow& window)
    {
        window.setClock(std::make_unique<CHandClock>(&m_dNow));
        window.setKernelRunner([this](const char* key, unsigned short*, MP_Params* params) {
            // Settings are read inside the call, so they show what the window forced for the
            // operator rather than what was set before the frame.
            m_Runs.push_back({key, MP_UI_GetUnitKernelMultiplier(), MP_UI_GetLoopstepMultiplier(),
                              MP_UI_GetKernelExponent(), MP_UI_GetLogOutput(), MP_UI_GetVariantOptions(),
                              params->p[1][0]});
            // Advancing the shared clock makes the window see each kernel run as taking m_dRunCost
            // milliseconds. A frame with two operators therefore advances it twice.
            m_dNow += m_dRunCost;
            return 0;
        });
        // A fixed timestamp keeps the report text independent of when the test runs.
        window.setDateSource([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
    }
    // One frame at elapsed time t (the run started at 0).
    void FrameAt(double t, double cost = 0.0)
    {
        // Show set the start to 0, so setting the clock to t before calcView makes the window's
        // elapsed time exactly t.
        m_dNow = t;
        m_dRunCost = cost;
        m_pWindow->calcView();
    }
    void Show()
    {
        // The clock must read 0 when show starts the run, so later FrameAt times are elapsed
        // times.
        m_dNow = 0.0;
        m_pWindow->show();
        // Kernel calls made by show's first frame are dropped, so tests see only the frames they
        // drive.
        m_Runs.clear();
    }

    // Declared before the window, so it is built before it and destroyed after it. The services
    // instance is therefore registered whenever the window exists.
    CRecordingMainWindow m_MainWindow;
    double m_dNow = 0.0;
    double m_dRunCost = 0.0;
    std::vector<SRun> m_Runs;
    std::unique_ptr<HDRBenchmarkWindow> m_pWindow;
    SEngineSettings m_SavedEngine{};
};

} // namespace

TEST_F(BenchmarkWindowTest, Construction)
{
    HDRBenchmarkWindow& w = *m_pWindow;
    EXPECT_EQ(w.windowTitle(), "Benchmark Window Title");
    EXPECT_EQ(w.textSizeComboBox()->size(), QSize(450, 24));
    EXPECT_EQ(w.textSizeComboBox()->count(), 4);
    EXPECT_EQ(w.textSizeComboBox()->currentIndex(), 1);
    EXPECT_EQ(w.textSizeComboBox()->itemText(3), QString::fromUtf8("textgröße: sehr groß"));
    EXPECT_EQ(w.viewLabel()->size(), QSize(512, 512));
    EXPECT_TRUE(w.viewLabel()->hasScaledContents());
    EXPECT_EQ(w.reportBrowser()->size(), QSize(450, 512));
    EXPECT_TRUE(w.reportBrowser()->isReadOnly());
    EXPECT_EQ(w.reportBrowser()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(w.reportBrowser()->openExternalLinks());
    EXPECT_EQ(w.exitButton()->size(), QSize(76, 34));
    EXPECT_EQ(w.exitButton()->toolTip(), "<H4><p>tooltip BenchnarkWindow verlassen</p></H4><p></p>");
    // Before show there is no frame timer. The label starts at 1000 ms per frame with the needle
    // at -120 degrees, its rest position.
    EXPECT_EQ(w.frameTimer(), nullptr);
    EXPECT_EQ(w.viewLabel()->frameTime(), 1000.0f);
    EXPECT_EQ(w.viewLabel()->needleAngle(), -120.0f);
}

TEST_F(BenchmarkWindowTest, ShowStartsTheRunWithOneFrameAndAOneMillisecondTimer)
{
    Show();
    ASSERT_NE(m_pWindow->frameTimer(), nullptr);
    EXPECT_TRUE(m_pWindow->frameTimer()->isActive());
    EXPECT_EQ(m_pWindow->frameTimer()->interval(), 1);
    // The first frame is drawn into the label's own frame: each pixel the high bytes of the work image.
    const QImage& frame = m_pWindow->viewLabel()->frame();
    ASSERT_EQ(frame.size(), QSize(512, 512));
    const unsigned short* work = m_pWindow->workImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(511, 0), QPoint(200, 300), QPoint(0, 511), QPoint(511, 511)}) {
        // The work image is 512 by 512 interleaved RGB of 16-bit values, so pixel (x, y) starts at
        // (y*512 + x)*3. For (200, 300) that is 153800*3 = 461400.
        const unsigned short* w = work + (std::size_t(p.y()) * 512 + std::size_t(p.x())) * 3;
        // Shifting right by 8 keeps the high byte, which maps 0..65535 onto 0..255.
        EXPECT_EQ(frame.pixel(p), qRgb(w[0] >> 8, w[1] >> 8, w[2] >> 8)) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(m_pWindow->reportText().contains("Test OS")) << m_pWindow->reportText().toStdString();
    // Closing the dialog is expected to stop the timer and release it.
    m_pWindow->done(0);
    EXPECT_EQ(m_pWindow->frameTimer(), nullptr);
}

TEST_F(BenchmarkWindowTest, FramesRunThePhaseOperatorsAndPan)
{
    Show();
    const struct
    {
        double t;
        std::vector<std::string> keys;
        float panTarget;
    } cases[] = {
        {1, {"MP_calcPixelPlastics"}, 0.0f},
        {5000, {}, 0.0f},   // an edge: the grey copy shown unchanged, the target kept
        {7500, {"MP_calcPixelRotate"}, 512.0f},
        {12000, {"MP_calcPixelLocalContrast"}, 1024.0f},
        {17000, {"MP_calcPixelWarp"}, 1536.0f},
        {24999, {"MP_calcPixelPencilPaint"}, 2048.0f},
    };
    // Each case clears the runs before its frame, so only that frame's keys are compared. The pan
    // target is expected to step by 512 per phase from phase 2 on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        m_Runs.clear();
        FrameAt(c.t);
        std::vector<std::string> keys;
        for (const SRun& run : m_Runs) keys.push_back(run.key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(m_pWindow->panTarget(), c.panTarget);
        EXPECT_EQ(m_pWindow->elapsedMs(), c.t);
    }
    m_Runs.clear();
    FrameAt(30000);
    // At 30000 ms the run is over, yet two operators run in the same frame, rotate then warp.
    ASSERT_EQ(m_Runs.size(), 2u);
    EXPECT_EQ(m_Runs[0].key, "MP_calcPixelRotate");
    EXPECT_EQ(m_Runs[1].key, "MP_calcPixelWarp");
    // Rotate's row 1 follows a sine of the elapsed time, while warp's is fixed at 0.9. The two
    // values differ, which shows the rows are not shared.
    EXPECT_EQ(m_Runs[0].row1, 0.5f + 0.05f * std::sin(0.00031f * 30000.0f));   // each run sees its own rows
    EXPECT_EQ(m_Runs[1].row1, 0.9f);
    // The test expects the cosine's argument to be 5000 ms at t = 30000, giving 2047*(0.5 +
    // 0.5*cos(0.285)).
    const float sweep = 2047.0f * (0.5f + 0.5f * std::cos(0.000057f * 5000.0f));
    EXPECT_EQ(m_pWindow->panTarget(), sweep);
    // The pan is expected to equal the target with a frame cost of 0, so after the run the pan is
    // not eased toward it.
    EXPECT_EQ(m_pWindow->pan(), sweep);
}

TEST_F(BenchmarkWindowTest, ThePanFollowsTheFrameTime)
{
    Show();
    FrameAt(7500, 10.0);   // phase 2: target 512, a frame of 10 ms moves 10 x 512 x 0.005 columns
    EXPECT_FLOAT_EQ(m_pWindow->lastFrameTime(), 10.0f);
    // The pan was 0 after Show, so 25.6 is the whole move of this one frame.
    EXPECT_FLOAT_EQ(m_pWindow->pan(), 25.6f);
    EXPECT_FLOAT_EQ(m_pWindow->viewLabel()->frameTime(), 10.0f);
}

TEST_F(BenchmarkWindowTest, EngineSettingsAreForcedForTheOperatorsAndRestoredAfter)
{
    Show();
    // The two starting sets differ in every member, one with the log on, so the forced values
    // cannot be leftovers.
    for (const SEngineSettings before : {SEngineSettings{0.6f, 0.7f, 2.0f, 1, 5}, SEngineSettings{1.0f, 1.0f, 2.5f, 0, 0}}) {
        SCOPED_TRACE(before.log);
        SetEngine(before);
        m_Runs.clear();
        FrameAt(100);
        ASSERT_EQ(m_Runs.size(), 1u);
        // Each operator call is expected to see 0.25, 0.45 and 3.5 with the log and the variants
        // off, whatever was set before the frame.
        EXPECT_EQ(m_Runs[0].unitMultiplier, 0.25f);
        EXPECT_EQ(m_Runs[0].loopstepMultiplier, 0.45f);
        EXPECT_EQ(m_Runs[0].exponent, 3.5f);
        EXPECT_EQ(m_Runs[0].log, 0);
        EXPECT_EQ(m_Runs[0].variants, 0);
        EXPECT_TRUE(ReadEngine() == before);   // the timing log too: a frame does not switch it on
    }
}

TEST_F(BenchmarkWindowTest, StatisticsCountOnlyFramesInsideAPhase)
{
    Show();
    FrameAt(1, 10);
    FrameAt(2, 20);
    FrameAt(3, 30);
    FrameAt(5000, 40);    // an edge: no operator, not counted
    FrameAt(26000, 50);   // after the run: not counted
    const SBenchmarkStatistics& s = m_pWindow->statistics();
    // Only the three phase-1 frames count, so the sum is 10 + 20 + 30 = 60 ms. The frames at the
    // 5000 ms edge and after the run leave all five slots alone.
    EXPECT_EQ(s.count[0], 3.0f);
    EXPECT_EQ(s.sum[0], 60.0f);
    for (int k = 1; k < 5; ++k) EXPECT_EQ(s.count[k], 0.0f) << k;
}

TEST_F(BenchmarkWindowTest, TheGreyCopyOfTheTestPicture)
{
    QTemporaryDir folder;
    QImage picture(2560, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 2560; ++x) picture.setPixel(x, y, qRgb(255, (x + 2 * y) & 255, 0));
    const QString path = folder.filePath("picture.png");
    ASSERT_TRUE(picture.save(path));
    HDRBenchmarkWindow::setTestPicturePathForTests(path);
    Show();
    FrameAt(5000);   // no operator: the work image is the copy
    const unsigned short* work = m_pWindow->workImage();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {300, 7}, {511, 511}}) {
        // The expected grey is the green channel shifted into the high byte, the same in all three
        // channels. For (300, 7): (300 + 14) & 255 = 58, giving 14848.
        const unsigned short expected = static_cast<unsigned short>(((x + 2 * y) & 255) << 8);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(work[(size_t(y) * 512 + x) * 3 + c], expected) << x << "," << y;
    }
}

TEST_F(BenchmarkWindowTest, AMissingTestPictureLeavesTheWorkImageAsItWas)
{
    HDRBenchmarkWindow::setTestPicturePathForTests("/nonexistent/Benchmark1.png");
    Show();
    FrameAt(5000);
    const unsigned short* work = m_pWindow->workImage();
    // All 512*512*3 values are expected to stay at the work image's initial zero.
    EXPECT_TRUE(std::all_of(work, work + 512 * 512 * 3, [](unsigned short v) { return v == 0; }));
    EXPECT_NE(m_pWindow->frameTimer(), nullptr);   // the run goes on
}

TEST_F(BenchmarkWindowTest, TheResultIsReportedOnceAfterTheRun)
{
    Show();
    FrameAt(100, 10);
    FrameAt(25000);
    // At exactly 25000 ms the run is not yet finished and nothing is sent. The end is only seen
    // strictly after 25000.
    EXPECT_FALSE(m_pWindow->isFinished());
    EXPECT_TRUE(m_MainWindow.usage.isEmpty());
    FrameAt(25001);
    EXPECT_TRUE(m_pWindow->isFinished());
    // The result and both usage ids appear together, in the first frame after the end.
    EXPECT_TRUE(m_pWindow->reportText().contains("Ihr Ergebnis"));
    // 10 ms in phase 1 only: 67.1 MP/s, 930.5 points
    EXPECT_EQ(m_MainWindow.usage, QStringList({"0581_BenchmarkFinished", "0584_Benchmark_to01000pts"}));
    FrameAt(25100);
    m_pWindow->textSizeComboBox()->setCurrentIndex(3);
    // Later frames, a text-size rebuild and exit add no ids, because the result is reported once.
    EXPECT_EQ(m_MainWindow.usage.size(), 2);
    m_pWindow->exitClicked();
    EXPECT_EQ(m_MainWindow.usage.size(), 2);   // no cancellation after the result
}

TEST_F(BenchmarkWindowTest, FramesRefreshTheReportAFewTimesASecondAndAtEveryPhaseEdge)
{
    Show();
    FrameAt(100, 10);   // 67.10 MP/s in phase 1, not shown before the interval has passed
    EXPECT_FALSE(m_pWindow->reportText().contains("Strukturbeleuchtung"));
    FrameAt(250, 10);
    // The rate scales inversely with the mean frame time: 67.10 at 10 ms, 50.33 at (10 + 10 +
    // 20)/3 = 13.33 ms, and 33.55 at 20 ms.
    EXPECT_TRUE(m_pWindow->reportText().contains(" 67.10 Megapixel/Sekunde")) << m_pWindow->reportText().toStdString();
    FrameAt(300, 20);   // the average is 13.33 ms now (50.33 MP/s), shown a quarter second later
    EXPECT_FALSE(m_pWindow->reportText().contains(" 50.33 Megapixel/Sekunde"));
    FrameAt(5001, 20);   // phase 2 begins: phase 1's final figure is shown at once, with phase 2's first
    EXPECT_TRUE(m_pWindow->reportText().contains(" 50.33 Megapixel/Sekunde")) << m_pWindow->reportText().toStdString();
    EXPECT_TRUE(m_pWindow->reportText().contains(" 33.55 Megapixel/Sekunde")) << m_pWindow->reportText().toStdString();
    // Changing the text size rebuilds at once, whatever the interval.
    FrameAt(5002, 20);
    m_pWindow->textSizeComboBox()->setCurrentIndex(3);
    // Index 3 is expected to set headings in font size 6.
    EXPECT_TRUE(m_pWindow->reportText().contains("<font size=\"6\"><b>Geometrie")) << m_pWindow->reportText().toStdString();
}

TEST_F(BenchmarkWindowTest, SlowFramesMissTheReportUntilTheTextSizeChanges)
{
    Show();
    FrameAt(24000, 10);
    FrameAt(25300);   // past the report's cut-off: the report is not rebuilt
    EXPECT_FALSE(m_pWindow->isFinished());
    EXPECT_FALSE(m_pWindow->reportText().contains("Ihr Ergebnis"));
    EXPECT_TRUE(m_MainWindow.usage.isEmpty());
    // A text-size change rebuilds the report regardless of the cut-off. That rebuild detects the
    // finished run, shows the result and sends both ids.
    m_pWindow->textSizeComboBox()->setCurrentIndex(0);
    EXPECT_TRUE(m_pWindow->isFinished());
    EXPECT_TRUE(m_pWindow->reportText().contains("Ihr Ergebnis"));
    EXPECT_TRUE(m_pWindow->reportText().contains("<font size=\"4\"><b>Ihr Ergebnis"));   // large at index 0
    EXPECT_EQ(m_MainWindow.usage.size(), 2);
}

TEST_F(BenchmarkWindowTest, ExitBeforeTheResultCancelsAndASecondShowStartsAfresh)
{
    Show();
    FrameAt(7000, 10);
    FrameAt(7001, 10);
    m_pWindow->viewLabel()->grab();   // a paint moves the needle
    EXPECT_GT(m_pWindow->viewLabel()->needleAngle(), -120.0f);
    // Exiting before the result sends only the cancellation id. It then hides the window, drops
    // the timer and puts the needle and its target back at rest.
    m_pWindow->exitClicked();
    EXPECT_EQ(m_MainWindow.usage, QStringList({"0582_BenchmarkCancelled"}));
    EXPECT_FALSE(m_pWindow->isVisible());
    EXPECT_EQ(m_pWindow->frameTimer(), nullptr);
    EXPECT_EQ(m_pWindow->viewLabel()->needleAngle(), -120.0f);
    EXPECT_EQ(m_pWindow->viewLabel()->needleTarget(), -120.0f);

    m_dNow = 40000.0;   // the clock has run on; the new run starts from zero
    m_pWindow->show();
    // A second show resets the elapsed time, the statistics, the pan and its target, and the
    // finished flag, and it starts a new timer.
    EXPECT_EQ(m_pWindow->elapsedMs(), 0.0);
    EXPECT_EQ(m_pWindow->statistics().count[1], 0.0f);
    EXPECT_EQ(m_pWindow->pan(), 0.0f);
    EXPECT_EQ(m_pWindow->panTarget(), 0.0f);
    EXPECT_FALSE(m_pWindow->isFinished());
    EXPECT_NE(m_pWindow->frameTimer(), nullptr);
}

TEST_F(BenchmarkWindowTest, AFailedAllocationIsReportedAndRunsNoFrame)
{
    // The hook applies to the window built next. TearDown clears it.
    HDRBenchmarkWindow::setFailAllocationForTests(true);
    HDRBenchmarkWindow window(nullptr);
    Attach(window);
    m_Runs.clear();
    m_dNow = 0.0;
    window.show();
    // Show puts the out-of-memory text in the report and starts no timer.
    EXPECT_EQ(window.reportText(), QString::fromUtf8("Benchmark: nicht genügend Arbeitsspeicher"));
    EXPECT_EQ(window.frameTimer(), nullptr);
    m_dNow = 26000.0;
    // A frame past the end and a text-size change both do nothing. There are no kernel calls, the
    // frame time stays at 1000 ms, no ids are sent and the text is unchanged.
    window.calcView();
    window.textSizeComboBox()->setCurrentIndex(2);
    EXPECT_TRUE(m_Runs.empty());
    EXPECT_EQ(window.viewLabel()->frameTime(), 1000.0f);
    EXPECT_TRUE(m_MainWindow.usage.isEmpty());
    EXPECT_EQ(window.reportText(), QString::fromUtf8("Benchmark: nicht genügend Arbeitsspeicher"));
}

TEST_F(BenchmarkWindowTest, SetGeometryToParamsWritesOneRowWithinTheRecord)
{
    auto params = std::make_unique<MP_Params>();
    *params = MP_Params{};
    // Row 2 receives the eight values in columns 0..7. Column 8 and row 3 keep their zeros, so
    // nothing is written past the row's eight slots.
    m_pWindow->SetGeometryToParams(params.get(), 2, 1, 2, 3, 4, 5, 6, 7, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(params->p[2][i], float(i + 1));
    EXPECT_EQ(params->p[2][8], 0.0f);
    EXPECT_EQ(params->p[3][0], 0.0f);
    const auto before = std::make_unique<MP_Params>(*params);
    m_pWindow->SetGeometryToParams(params.get(), MP_MAX_PARAMETER, 9, 9, 9, 9, 9, 9, 9, 9);
    m_pWindow->SetGeometryToParams(params.get(), -1, 9, 9, 9, 9, 9, 9, 9, 9);
    m_pWindow->SetGeometryToParams(nullptr, 0, 9, 9, 9, 9, 9, 9, 9, 9);
    // A row of MP_MAX_PARAMETER, a row of -1 and a null record are all expected to leave the
    // record byte-for-byte as it was.
    EXPECT_EQ(std::memcmp(before.get(), params.get(), sizeof(MP_Params)), 0);
}

TEST(BenchmarkLabel, NeedleTargetAndColour)
{
    // 10 log_1.35(1000 / ms + 1) - 120, by hand
    EXPECT_NEAR(benchmarkQLabel::NeedleTargetFor(1000.0f), -96.9f, 0.05f);
    // 1000/10 + 1 = 101, and log_1.35(101) is about 15.38. So 153.8 - 120 gives 33.8.
    EXPECT_NEAR(benchmarkQLabel::NeedleTargetFor(10.0f), 33.8f, 0.05f);
    EXPECT_NEAR(benchmarkQLabel::NeedleTargetFor(1.0f), 110.2f, 0.05f);
    EXPECT_EQ(benchmarkQLabel::NeedleColour(-120.0f), QColor(255, 0, 0));
    // The colour runs from red at -120 through yellow at 0 to green at 120. At -60, halfway from
    // red to yellow, green is 127.
    EXPECT_EQ(benchmarkQLabel::NeedleColour(0.0f), QColor(255, 255, 0));
    EXPECT_EQ(benchmarkQLabel::NeedleColour(120.0f), QColor(0, 255, 0));
    EXPECT_EQ(benchmarkQLabel::NeedleColour(-500.0f), QColor(255, 0, 0));   // clamped
    EXPECT_EQ(benchmarkQLabel::NeedleColour(-60.0f), QColor(255, 127, 0));
}

TEST(BenchmarkLabel, AFrameOfNoMeasurableTimeKeepsTheNeedleOnTheDial)
{
    // A zero frame time is expected to map to 120 degrees, the dial's end, rather than to an
    // unbounded angle.
    EXPECT_EQ(benchmarkQLabel::NeedleTargetFor(0.0f), 120.0f);
    EXPECT_EQ(benchmarkQLabel::NeedleColour(std::nanf("")), QColor(255, 0, 0));
    benchmarkQLabel label(nullptr);
    label.resize(512, 512);
    label.setFrameTime(0.0f);
    for (int paint = 0; paint < 3; ++paint) label.grab();
    EXPECT_TRUE(std::isfinite(label.needleAngle()));
    // Each paint closes 7.5% of the gap to the target. After three paints from -120 the angle is
    // 120 - 240*0.925^3, about -69.95.
    EXPECT_NEAR(label.needleAngle(), 120.0f - 240.0f * std::pow(0.925f, 3.0f), 0.01f);
}

TEST(BenchmarkLabel, APaintEasesTheNeedleAndDrawsItAtTheDialCentre)
{
    benchmarkQLabel label(nullptr);
    label.resize(512, 512);
    QPixmap view(512, 512);
    view.fill(Qt::white);
    label.setPixmap(view);
    label.setFrameTime(1.0f);
    const QImage grab = label.grab().toImage();
    // One paint from -120 toward a target of about 110.2 moves 230.2*0.075, about 17.3 degrees,
    // which leaves -102.7.
    const float angle = -120.0f + (benchmarkQLabel::NeedleTargetFor(1.0f) + 120.0f) * 0.075f;
    EXPECT_FLOAT_EQ(label.needleAngle(), angle);
    EXPECT_NEAR(angle, -102.7f, 0.05f);

    // A point on the needle's axis, 14 px from where it turns: inside the polygon after rotation.
    const QPoint centre = label.needleCentre();
    EXPECT_EQ(centre, QPoint(48, 48));   // the 88-pixel dial at (4, 4)
    const double a = angle * M_PI / 180.0;
    // Angles are measured clockwise from straight up. Screen y grows downward, so x adds the sine
    // and y subtracts the cosine.
    const QPoint onNeedle(int(std::lround(centre.x() + 14.0 * std::sin(a))), int(std::lround(centre.y() - 14.0 * std::cos(a))));
    const QColor expected = benchmarkQLabel::NeedleColour(angle);
    const QColor seen = grab.pixelColor(onNeedle);
    // The tolerance of 3 allows for antialiasing at the sampled pixel.
    EXPECT_NEAR(seen.red(), expected.red(), 3);
    EXPECT_NEAR(seen.green(), expected.green(), 3);
    EXPECT_NEAR(seen.blue(), expected.blue(), 3);
    // The view is drawn away from the dial.
    EXPECT_EQ(grab.pixelColor(400, 400), QColor(Qt::white));
}
