// The tool-window commands of the main window: the modal windows with their counters and the paused tile
// previews, the news button, the interface-off mode, the options, the calculation reset, the RAW
// adjustment window and the batch and browser windows.

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"
#include "preset_preview_pause.h"
#include "common/tool_window_interfaces.h"
#include "work_dock_interfaces.h"

#include "batch/benchmark/benchmark_label.h"
#include "batch/hdr_batch_window.h"
#include <QFileInfo>
#include <QTest>
#include <QImage>
#include <QTemporaryDir>
#include "foundation/gui/line_edit.h"
#include "batch/hdr_batch_exposure_widget.h"
#include "batch/benchmark/hdr_benchmark_window.h"
#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "project/project_controller.h"
#include "views/compare/compare_dock.h"
#include "views/preview/image_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QTranslator>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// An exposure dock that records what the window hands it.
class RecordingExposureDock : public HDRDockWidget, public IExposureDock
{
public:
    // The dock title is given so the help text, which returns the title, has something to show.
    RecordingExposureDock(QWidget* parent) : HDRDockWidget(QStringLiteral("Belichtungsreihe"), parent) {}
    void GetHelpText(QString& text) override { text = Title(); }
    // Only the refreshOnly flag of each call is kept; the series pointer is ignored.
    void SetExposureSeries(CExposureSeries*, bool refreshOnly) override { calls.push_back(refreshOnly); }
    void resetLabelHighlights() override {}
    void ResetPresetToIndex(int) override {}
    void ResetDisplayToggle(CExposureSeries*) override {}
    void ScrollToTop() override {}
    std::vector<bool> calls;   // refreshOnly of each SetExposureSeries
};

// A dock with nothing but a title, enough to stand in as a work dock.
class PlainDock : public HDRDockWidget
{
public:
    PlainDock(const QString& title, QWidget* parent) : HDRDockWidget(title, parent) {}
    void GetHelpText(QString& text) override { text = Title(); }
};

// Every query answers false; only ResetToDefaults has an effect, counted in resets, and dialog()
// returns the member dialog so a modal hook can recognise it by address.
class TestRawLoadOptions : public IRawLoadOptionsWindow
{
public:
    QDialog window;
    int resets = 0;
    QDialog* dialog() override { return &window; }
    bool isShowAgainChecked() const override { return false; }
    bool isConfirmed() const override { return false; }
    bool isAlignmentGroupChecked() const override { return false; }
    bool isAnyAlignmentBoxChecked() const override { return false; }
    bool isOptimizeGroupChecked() const override { return false; }
    bool isDeGhostGroupChecked() const override { return false; }
    void ResetToDefaults() override { ++resets; }
};

// Keeps the browser and fusion modes the window sets, and hands back whatever series and files a
// test puts in the public members.
class TestBatchWindow : public IBatchWindow
{
public:
    QDialog window;
    std::vector<std::pair<bool, bool>> modes;   // (browser, fusion) at each run
    VecSExp series;
    QStringList files;
    QDialog* dialog() override { return &window; }
    void SetBrowserMode(bool browser) override { m_bBrowser = browser; }
    void SetFusionMode(bool fusion) override { m_bFusion = fusion; }
    VecSExp handedBackSeries() const override { return series; }
    QStringList handedBackFiles() const override { return files; }
    // Called from a modal hook to record the modes as they stand when the window is run.
    void ran() { modes.emplace_back(m_bBrowser, m_bFusion); }

private:
    bool m_bBrowser = false;
    bool m_bFusion = false;
};

// One 16 x 12 exposure with a file path, inside a new series; the allocation's result is not
// checked.
CExposureSeries* MakeSeries()
{
    auto* series = new CExposureSeries();
    auto* exposure = new CExposure();
    exposure->m_iWidth = exposure->m_iPreviewWidth = 16;
    exposure->m_iHeight = exposure->m_iPreviewHeight = 12;
    exposure->AllocateBuffers();
    exposure->SetFilePath(QStringLiteral("/data/a.tif"));
    series->AddBatchExposure(exposure);
    return series;
}

// Reads a named counter from the window's statistic and gives 0 when there is none, so
// before-and-after comparisons then see no change.
int Count(HDRMainWindow& window, const char* counter)
{
    return window.statistic() ? window.statistic()->Counter(QString::fromLatin1(counter)) : 0;
}

class MainWindowToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureProgramEngineInitialised();
        ProjectServices::setInstance(&m_Project);
        // Every test starts outside preview mode.
        RuntimeState::SetPreviewMode(false);
    }
    void TearDown() override { ProjectServices::setInstance(nullptr); }
    SilentProject m_Project;
    // Every box answered, and recorded, so that no test waits on one.
    std::vector<MessageBoxRequest> m_Asked;
    // m_Asked is declared before this hook, so it is built first and destroyed last, and the
    // lambda never writes to a vector that is not alive.
    MessageAnswerHook::Scoped m_Answers{[this](const MessageBoxRequest& r) {
        m_Asked.push_back(r);
        return QMessageBox::NoButton;
    }};
};

TEST_F(MainWindowToolsTest, ToolWindowsCountAndPauseTheTilePreviewsOnlyInPostProcessing)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QDialog benchmarkWindow;
    // A plain dialog replaces the benchmark window so the hook can recognise it by address.
    window.setBenchmarkWindow(&benchmarkWindow);
    HDRPresetsDockWidget* presets = window.presetsDock();
    ASSERT_NE(presets, nullptr);
    QAction* postProcessing = window.action(QStringLiteral("postProcessingAct"));
    ASSERT_NE(postProcessing, nullptr);

    struct Case
    {
        const char* slot;
        const char* counter;
        QDialog* expectedWindow;
    };
    // The window accessors' results are cast only so they can be compared with the dialog the hook
    // receives.
    const Case cases[] = {
        {"benchmark", "m_iBenchmarkOpened", &benchmarkWindow},
        {"sequencePlayer", "m_iSequencePlayerOpened", reinterpret_cast<QDialog*>(window.sequencePlayerWindow())},
        {"panoramaView", "m_iPanoramaViewerOpened", reinterpret_cast<QDialog*>(window.panoramaWindow())},
    };
    for (const Case& c : cases) {
        for (const bool checked : {true, false}) {
            // Each command is run once with post-processing on and once with it off.
            postProcessing->setChecked(checked);
            // Running before with the action checked, stopped before without it: either change shows.
            if (checked)
                presets->ResumePreviewTimer();
            else
                presets->StopPreviewCalculation();
            std::vector<QDialog*> shown;
            bool timerDuringRun = true;
            MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
                shown.push_back(d);
                // Records whether the tile preview timer runs while the window is open: it must be
                // paused in both modes.
                timerDuringRun = presets->PreviewTimer().isActive();
                return 0;
            });
            const int before = Count(window, c.counter);
            testing::internal::CaptureStdout();
            // The slot is invoked by name, synchronously, so its modal run and the counter update
            // are complete when the call returns.
            ASSERT_TRUE(QMetaObject::invokeMethod(&window, c.slot, Qt::DirectConnection)) << c.slot;
            const std::string out = testing::internal::GetCapturedStdout();

            ASSERT_EQ(shown.size(), 1u) << c.slot;
            if (c.expectedWindow) {
                EXPECT_EQ(shown[0], c.expectedWindow) << c.slot;
            }
            EXPECT_EQ(Count(window, c.counter), before + 1) << c.slot;
            EXPECT_FALSE(timerDuringRun) << c.slot << " " << checked;
            // After the run the timer runs again only in post-processing; otherwise it stays
            // stopped.
            EXPECT_EQ(presets->PreviewTimer().isActive(), checked) << c.slot << " " << checked;
            if (std::string(c.slot) == "benchmark") {
                // The benchmark command prints whether post-processing mode was active, and the
                // captured output must show the value matching the action.
                EXPECT_NE(out.find(checked ? "IsPostProcessingModeActive(): 1" : "IsPostProcessingModeActive(): 0"),
                          std::string::npos)
                    << out;
            }
        }
    }
    // Leaves the preview timer stopped for the following tests.
    presets->StopPreviewCalculation();
}

TEST_F(MainWindowToolsTest, InformationWindowsRunModallyFromTheirActions)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QDialog rawformatWindow;
    window.setRawformatWindow(&rawformatWindow);
    TestRawLoadOptions rawOptions;
    window.setRawLoadOptionsWindow(&rawOptions);
    HDRPresetsDockWidget* presets = window.presetsDock();

    struct Case
    {
        const char* slot;
        QWidget* expected;
        const char* counter;   // null: none
    };
    const Case cases[] = {
        {"about", reinterpret_cast<QWidget*>(window.aboutWindow()), "m_iAboutOpened"},
        {"statistic", reinterpret_cast<QWidget*>(window.statisticWindow()), nullptr},
        {"shortcut", reinterpret_cast<QWidget*>(window.shortcutWindow()), nullptr},
        {"rawformat", &rawformatWindow, nullptr},
        {"presetCombineClicked", reinterpret_cast<QWidget*>(window.presetCombineWindow()), nullptr},
        {"rawDevelopmentActionClicked", rawOptions.dialog(), nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.expected, nullptr) << c.slot;
        // The timer is started before each command so a pause during the run can be observed.
        presets->ResumePreviewTimer();
        std::vector<QWidget*> shown;
        unsigned pauseDepth = 0;
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            shown.push_back(d);
            // Records how many preview pauses are held while the window runs.
            pauseDepth = CPresetPreviewPause::depth();
            return 0;
        });
        // Commands without a counter skip the counter check; before stays 0 for them.
        const int before = c.counter ? Count(window, c.counter) : 0;
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, c.slot, Qt::DirectConnection)) << c.slot;
        EXPECT_EQ(shown, std::vector<QWidget*>{c.expected}) << c.slot;
        if (c.counter) {
            EXPECT_EQ(Count(window, c.counter), before + 1) << c.slot;
        }
        if (std::string(c.slot) == "presetCombineClicked") {
            // Paused while the combiner runs, started again with the tile interval afterwards.
            EXPECT_EQ(pauseDepth, 1u);
            EXPECT_TRUE(presets->PreviewTimer().isActive());
            EXPECT_EQ(presets->PreviewTimer().interval(), 20);
        }
    }
    presets->StopPreviewCalculation();

    // The statistic action reaches its window although the slot shares the counters' accessor's name.
    std::vector<QDialog*> shown;
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) { shown.push_back(d); return 0; });
    // Triggering the action goes through its signal connection, not a slot invoked by name.
    window.action(QStringLiteral("statisticAct"))->trigger();
    EXPECT_EQ(shown, std::vector<QDialog*>{reinterpret_cast<QDialog*>(window.statisticWindow())});

    // The update check from the menu says that the version is current when there is no update text.
    m_Asked.clear();
    // No update text has been set, so exactly one box is expected, saying the version is current.
    window.updateCheckOnMenu();
    ASSERT_EQ(m_Asked.size(), 1u);
    EXPECT_NE(m_Asked[0].text.indexOf(QStringLiteral("Sie benutze die aktuelle Version")), -1);
}

TEST_F(MainWindowToolsTest, ExitClosesTheWindow)
{
    for (const bool throughServices : {false, true}) {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        window.show();
        ASSERT_TRUE(window.isVisible());
        testing::internal::CaptureStdout();
        if (throughServices)
            static_cast<MainWindowServices&>(window).exitApplication();
        else
            window.exit();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("HDRMainWindow::exit()"), std::string::npos) << out;
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(MainWindowToolsTest, NewsButtonShowsTheNewsAsPlainTextOrOpensTheHomepage)
{
    PageTranslator translator;
    // The homepage host and a URL pattern with a placeholder come from translations; the URL
    // opened later shows the host put in place of the placeholder.
    translator.texts[QStringLiteral("HomepageURL ZALMO PRO")] = QStringLiteral("example.org");
    translator.texts[QStringLiteral("Homepage URL")] = QStringLiteral("https://CODE_HOMEPAGEURL/start");
    QCoreApplication::installTranslator(&translator);
    {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        std::vector<QUrl> opened;
        // Records each URL the window would open and reports success, so no browser starts.
        DesktopServices::ScopedUrlOpener opener([&](const QUrl& url) { opened.push_back(url); return true; });

        // No news: the homepage, and no box.
        m_Asked.clear();
        window.veltrixLogo();
        EXPECT_EQ(opened, std::vector<QUrl>{QUrl(QStringLiteral("https://example.org/start"))});
        EXPECT_TRUE(m_Asked.empty());

        // News from the server: one box, its markup shown as characters.
        opened.clear();
        window.setNewsText(QStringLiteral("Neu <b>x</b>"));
        std::vector<Qt::TextFormat> formats;
        // This hook replaces the fixture's while in scope but still records into m_Asked; it notes
        // the text format of each message box that is a child of the window at the moment of the
        // question.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            m_Asked.push_back(r);
            for (QMessageBox* box : window.findChildren<QMessageBox*>()) formats.push_back(box->textFormat());
            return QMessageBox::No;
        });
        window.veltrixLogo();
        ASSERT_EQ(m_Asked.size(), 1u);
        EXPECT_TRUE(opened.empty());
        const MessageBoxRequest& box = m_Asked[0];
        EXPECT_EQ(box.icon, QMessageBox::Information);
        EXPECT_EQ(box.title, QStringLiteral("Neuigkeiten"));
        EXPECT_EQ(box.text, QStringLiteral("Neu <b>x</b>"));
        EXPECT_EQ(box.rejectText, QStringLiteral("Ok"));
        EXPECT_TRUE(box.acceptText.isEmpty());
        EXPECT_EQ(box.styleSheet,
                  QStringLiteral("QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}"));
        // Plain text means the markup in the news appears as characters instead of being rendered.
        EXPECT_EQ(formats, std::vector<Qt::TextFormat>{Qt::PlainText});
    }
    // The translator is removed only after the inner block has destroyed the window.
    QCoreApplication::removeTranslator(&translator);
}

// Records key presses that reach it.
class KeyTarget : public QWidget
{
public:
    using QWidget::QWidget;
    // Counts every key press delivered to the widget.
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

TEST_F(MainWindowToolsTest, InterfaceOffHidesTheToolsAndEscapeBringsBackExactlyWhatWasShown)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    PlainDock exposure(QStringLiteral("Belichtungsreihe"), &window);
    PlainDock hdr(QStringLiteral("HDR"), &window);
    // Plain docks stand in as the two work docks so their visibility can be set and checked.
    window.setWorkDocks(&exposure, &hdr);
    window.show();
    // Geometry before the mode is switched on, compared after it is switched off.
    const QRect geometryBefore = window.geometry();

    // The HDR step with the histogram, the information dock, the tool bar and the timeline shown; the
    // other docks hidden.
    std::vector<std::pair<QWidget*, bool>> widgets = {
        {&exposure, true},
        {&hdr, true},
        {reinterpret_cast<QWidget*>(window.presetsDock()), false},
        {reinterpret_cast<QWidget*>(window.postProcessingDock()), false},
        {reinterpret_cast<QWidget*>(window.histogramDock()), true},
        {reinterpret_cast<QWidget*>(window.exifDock()), false},
        {reinterpret_cast<QWidget*>(window.infoDock()), true},
        {window.mainToolBar(), true},
        {reinterpret_cast<QWidget*>(window.compareDock()), false},
        {reinterpret_cast<QWidget*>(window.timelineDock()), true},
    };
    // Sets the mixed visibility that the mode must hide and later restore exactly.
    for (auto& [widget, visible] : widgets) {
        ASSERT_NE(widget, nullptr);
        widget->setVisible(visible);
    }
    for (std::size_t i = 0; i < widgets.size(); ++i)
        ASSERT_EQ(widgets[i].first->isVisible(), widgets[i].second) << "widget " << i;
    const QStringList disabledWhileOff = {QStringLiteral("postProcessingAct"), QStringLiteral("showInfoAct"),
                                          QStringLiteral("showExifAct"), QStringLiteral("showHistogramAct"),
                                          QStringLiteral("showHistogramMenuAct"),
                                          QStringLiteral("restoreDefaultWindowStateAct")};
    // These actions are enabled first so that the mode's disabling of them is observable.
    for (const QString& name : disabledWhileOff) window.action(name)->setEnabled(true);

    // This action switches the interface-off mode; it is enabled so triggering it takes effect.
    QAction* off = window.action(QStringLiteral("showFullscreenAct"));
    off->setEnabled(true);
    off->trigger();
    ASSERT_TRUE(off->isChecked());
    EXPECT_TRUE(window.isInterfaceOff());
    EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(window.imagePreview()->fitButton()->isChecked());
    for (auto& [widget, visible] : widgets) EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
    for (const QString& name : disabledWhileOff) EXPECT_FALSE(window.action(name)->isEnabled()) << name.toStdString();

    // Escape anywhere switches it back on and reaches no widget.
    KeyTarget target(&window);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent straight to a child widget; the mode must end and the key must not reach the
    // widget.
    QApplication::sendEvent(&target, &escape);
    EXPECT_EQ(target.presses, 0);
    EXPECT_FALSE(off->isChecked());
    EXPECT_FALSE(window.isInterfaceOff());
    EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(window.geometry(), geometryBefore);
    EXPECT_FALSE(window.imagePreview()->fitButton()->isChecked());
    // Each widget returns to the visibility it had before, hidden ones included.
    for (std::size_t i = 0; i < widgets.size(); ++i)
        EXPECT_EQ(widgets[i].first->isVisible(), widgets[i].second) << "widget " << i;
    for (const QString& name : disabledWhileOff) EXPECT_TRUE(window.action(name)->isEnabled()) << name.toStdString();

    // Outside the mode Escape is an ordinary key.
    QApplication::sendEvent(&target, &escape);
    // With the mode off, the same Escape now reaches the widget.
    EXPECT_EQ(target.presses, 1);
}

TEST_F(MainWindowToolsTest, OptionsRecalculateOnlyAfterChangedCalculationSettings)
{
    struct Case
    {
        const char* what;
        bool series;
        bool applied;
        bool hdrStep;
        std::vector<bool> dockCalls;   // refreshOnly of the exposure dock's refills
        bool refreshDisabled;
    };
    // Only an apply with a series and the exposure dock visible refills the dock, with refreshOnly
    // false; with the dock hidden, the post-processing case, the preview's refresh button is
    // disabled instead.
    const Case cases[] = {
        {"no series", false, true, true, {}, false},
        {"unchanged", true, false, true, {}, false},
        {"changed in the HDR step", true, true, true, {false}, false},
        {"changed in post-processing", true, true, false, {}, true},
    };
    for (const Case& c : cases) {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        RecordingExposureDock dock(&window);
        PlainDock hdr(QStringLiteral("HDR"), &window);
        window.setWorkDocks(&dock, &hdr);
        window.show();
        // The exposure dock's visibility decides which step the window counts as current.
        dock.setVisible(c.hdrStep);
        if (c.series) window.setExposureSeries(MakeSeries());
        // The refresh button starts enabled so a disabling by the options run shows.
        window.imagePreview()->setRefreshEnabled(true);
        int runs = 0;
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            EXPECT_EQ(d, reinterpret_cast<QDialog*>(window.optionsWindow()));
            ++runs;
            // Showing clears the flag as the real run does; only an apply in this run sets it again.
            d->show();
            if (c.applied) window.optionsWindow()->applyClicked();
            d->hide();
            return 0;
        });
        const int before = Count(window, "m_iOptionsOpened");
        dock.calls.clear();
        window.properties();
        EXPECT_EQ(runs, 1) << c.what;
        EXPECT_EQ(Count(window, "m_iOptionsOpened"), before + 1) << c.what;
        EXPECT_EQ(dock.calls, c.dockCalls) << c.what;
        // refreshDisabled is compared with the negated state of the refresh button.
        EXPECT_EQ(!window.imagePreview()->isRefreshButtonEnabled(), c.refreshDisabled) << c.what;
    }
}

TEST_F(MainWindowToolsTest, CalculationResetAsksFirstAndResetsEverySetting)
{
    struct Case
    {
        const char* what;
        bool safetyQuestions;
        QMessageBox::StandardButton answer;
        bool reset;
    };
    // Closing the question without a button counts as declining; with safety questions off the
    // reset happens without asking.
    const Case cases[] = {
        {"declined", true, QMessageBox::No, false},
        {"closed without a button", true, QMessageBox::NoButton, false},
        {"confirmed", true, QMessageBox::Yes, true},
        {"without questions", false, QMessageBox::NoButton, true},
    };
    for (const Case& c : cases) {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        TestRawLoadOptions rawOptions;
        window.setRawLoadOptionsWindow(&rawOptions);
        HDROptionsWindow* options = window.optionsWindow();
        ASSERT_NE(options, nullptr);
        // The safety checkbox decides whether the reset asks first.
        options->m_pAutoSafeBoxCheckBox->setChecked(c.safetyQuestions);
        // Index 0 is set so that a reset, which selects index 1, can be told apart from no reset.
        options->m_pLuminancePresetsComboBox->setCurrentIndex(0);
        std::vector<MessageBoxRequest> asked;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            asked.push_back(r);
            return c.answer;
        });
        window.resetGfxCalcSettings();
        if (c.safetyQuestions) {
            ASSERT_EQ(asked.size(), 1u) << c.what;
            EXPECT_EQ(asked[0].icon, QMessageBox::Question);
            EXPECT_EQ(asked[0].title, QStringLiteral("Berechnungseinstellungen zurücksetzen"));
            EXPECT_EQ(asked[0].text,
                      QStringLiteral("Sollen alle Berechnungseinstellungen auf Standardwerte zurückgesetzt werden?"));
            EXPECT_EQ(asked[0].acceptText, QStringLiteral("Ja"));
            EXPECT_EQ(asked[0].rejectText, QStringLiteral("Nein"));
            EXPECT_EQ(asked[0].styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        } else {
            EXPECT_TRUE(asked.empty()) << c.what;
        }
        // The raw load options are reset once only when the settings were reset.
        EXPECT_EQ(rawOptions.resets, c.reset ? 1 : 0) << c.what;
        EXPECT_EQ(options->m_pLuminancePresetsComboBox->currentIndex(), c.reset ? 1 : 0) << c.what;
    }
}

TEST_F(MainWindowToolsTest, CalculationResetRecalculatesTheSeriesOrOnlyTheSelectedTile)
{
    for (const bool postProcessingStep : {false, true}) {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        RecordingExposureDock dock(&window);
        PlainDock hdr(QStringLiteral("HDR"), &window);
        window.setWorkDocks(&dock, &hdr);
        // With safety questions off the reset runs without a box.
        window.optionsWindow()->m_pAutoSafeBoxCheckBox->setChecked(false);
        window.setExposureSeries(MakeSeries());
        window.action(QStringLiteral("postProcessingAct"))->setChecked(postProcessingStep);
        HDRPresetsDockWidget* presets = window.presetsDock();
        // The timer is stopped first so that only a restart by the reset can make it active.
        presets->StopPreviewCalculation();
        dock.calls.clear();
        window.resetGfxCalcSettings();
        // In post-processing only the selected tile is recalculated; otherwise the series and its thumbnails.
        EXPECT_EQ(dock.calls, postProcessingStep ? std::vector<bool>{} : std::vector<bool>{false}) << postProcessingStep;
        EXPECT_EQ(presets->PreviewTimer().isActive(), postProcessingStep);
        presets->StopPreviewCalculation();
        window.action(QStringLiteral("postProcessingAct"))->setChecked(false);
    }
}

class RecordingRawModule : public IRawModule
{
public:
    std::vector<bool> previewModeAtRun;
    // Records the preview mode in effect when the module runs.
    void Run() override { previewModeAtRun.push_back(RuntimeState::IsPreviewMode()); }
    void InitShortcuts(CShortcutManager*) override {}
    void OnClose() override {}
};

TEST_F(MainWindowToolsTest, RawModuleRunsInPreviewModeAndCountsItsOpenings)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    window.show();
    // The automatic undo option for RAW is unchecked before the module is run.
    window.optionsWindow()->m_pAutoUndoRAWCheckBox->setChecked(false);
    RecordingRawModule module;
    window.setRawModule(&module);
    QAction* postProcessing = window.action(QStringLiteral("postProcessingAct"));
    // Post-processing is on, so the tile preview timer is expected to run again after the module.
    postProcessing->setChecked(true);
    HDRPresetsDockWidget* presets = window.presetsDock();
    presets->StopPreviewCalculation();
    // Whatever the preview mode was, the module must run in preview mode and leave the preview
    // mode button checked.
    for (const bool previewBefore : {false, true}) {
        RuntimeState::SetPreviewMode(previewBefore);
        window.imagePreview()->previewModeButton()->setChecked(previewBefore);
        const int before = Count(window, "m_iRawWindowOpened");
        module.previewModeAtRun.clear();
        window.rawModule();
        EXPECT_EQ(module.previewModeAtRun, std::vector<bool>{true}) << previewBefore;
        EXPECT_TRUE(window.imagePreview()->previewModeButton()->isChecked());
        EXPECT_EQ(Count(window, "m_iRawWindowOpened"), before + 1);
        EXPECT_TRUE(presets->PreviewTimer().isActive());
        presets->StopPreviewCalculation();
    }
    postProcessing->setChecked(false);
    // Restores the action and the preview mode for later tests.
    RuntimeState::SetPreviewMode(false);
}

TEST_F(MainWindowToolsTest, BatchAndBrowserWindowsLoadWhatTheyHandBack)
{
    struct Case
    {
        const char* what;
        const char* slot;
        bool filterMode;
        bool seriesBefore;
        bool refuseNewProject;
        QStringList files;
        int seriesHandedBack;       // number of entries with exposure values handed back
        int notice;                 // filter-mode notice expected, -1: none
        bool runs;
        std::pair<bool, bool> modes;
        const char* counter;
    };
    // In filter mode no window runs and a notice is shown, number 2 for batch processing and 3 for
    // the browser; the modes pair is (browser, fusion) at the run.
    const Case cases[] = {
        {"batch in filter mode", "batchProcessing", true, false, false, {}, 0, 2, false, {}, "m_iBatchProcessingOpened"},
        {"browser in filter mode", "exposureSeriesBrowse", true, false, false, {}, 0, 3, false, {}, "m_iImageBrowserOpened"},
        {"batch, new project refused", "batchProcessing", false, true, true, {}, 0, -1, false, {}, "m_iBatchProcessingOpened"},
        {"batch handing back files", "batchProcessing", false, false, false, {QStringLiteral("/nowhere/a.tif")}, 0, -1,
         true, {false, false}, "m_iBatchProcessingOpened"},
        {"fusion handing back series", "batchProcessingHDR32", false, false, false, {}, 1, -1, true, {false, true},
         "m_iBatchProcessingOpened"},
        {"browser handing back nothing", "exposureSeriesBrowse", false, true, false, {}, 0, -1, true, {true, false},
         "m_iImageBrowserOpened"},
    };
    for (const Case& c : cases) {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        TestBatchWindow batch;
        batch.files = c.files;
        // Each handed-back entry is an exposure-value entry naming a file.
        for (int i = 0; i < c.seriesHandedBack; ++i) {
            SExp entry;
            entry.m_strFileName = QStringLiteral("/nowhere/b.tif");
            batch.series.push_back(entry);
        }
        window.setBatchWindow(&batch);
        if (c.filterMode)
            window.projectController()->setHandOver(QString(), QStringLiteral("FILTER"), QString(), QString(), QString());
        if (c.seriesBefore) window.setExposureSeries(MakeSeries());
        // The save prompt setting is global, so it is kept and restored after the command.
        const int savePrompt = MP_UI_GetSavePrompt();
        // Save prompt, safety checkbox and save action all enabled make the command ask to save
        // before starting a new project.
        if (c.refuseNewProject) {
            MP_UI_SetSavePrompt(1);
            window.optionsWindow()->m_pAutoSafeBoxCheckBox->setChecked(true);
            window.action(QStringLiteral("saveProjectAct"))->setEnabled(true);
        }
        std::vector<MessageBoxRequest> asked;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            asked.push_back(r);
            // The save question's third button cancels the new project; everything else is dismissed.
            return r.customButtons.size() == 3 ? MessageAnswerHook::customAnswer(2) : QMessageBox::NoButton;
        });
        // Any run must be of the test batch window; the modes are snapshotted at that moment.
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            EXPECT_EQ(d, &batch.window);
            batch.ran();
            return 0;
        });
        const int before = Count(window, c.counter);
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, c.slot, Qt::DirectConnection)) << c.slot;
        MP_UI_SetSavePrompt(savePrompt);

        EXPECT_EQ(batch.modes.size(), c.runs ? 1u : 0u) << c.what;
        EXPECT_EQ(Count(window, c.counter), before + (c.runs ? 1 : 0)) << c.what;
        if (c.runs) {
            EXPECT_EQ(batch.modes[0], c.modes) << c.what;
        }
        if (c.notice >= 0) {
            ASSERT_EQ(asked.size(), 1u) << c.what;
            // A nested hook captures the notice the window shows for the expected number, so the
            // texts are compared without spelling them out.
            std::vector<MessageBoxRequest> reference;
            MessageAnswerHook::Scoped refHook([&](const MessageBoxRequest& r) {
                reference.push_back(r);
                return QMessageBox::NoButton;
            });
            window.showFilterPluginModeInfo(c.notice);
            ASSERT_EQ(reference.size(), 1u);
            EXPECT_EQ(asked[0].text, reference[0].text) << c.what;
        }
        if (c.refuseNewProject) {
            // Refusing the new project leaves the loaded series in place.
            EXPECT_NE(window.exposureSeries(), nullptr) << c.what;
        }
        if (std::string(c.what) == "browser handing back nothing") {
            EXPECT_FALSE(window.action(QStringLiteral("saveProjectAct"))->isEnabled());
            EXPECT_EQ(window.exposureSeries(), nullptr) << c.what;
            // The browser returning nothing leaves a new empty project: no series and saving
            // disabled.
            EXPECT_FALSE(window.compareDock()->IsUpdateLocked());   // locked only around the reset
        }
    }
}

// A project reset closes a shown benchmark window through its exit: the needle goes back to rest and the
// frames stop. A hidden window is left alone.
TEST_F(MainWindowToolsTest, AProjectResetClosesTheShownBenchmarkWindow)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The benchmark window is found by object name among the window's children and must have the
    // main window as parent.
    auto* benchmark = window.findChild<HDRBenchmarkWindow*>(QStringLiteral("benchmark_window"));
    ASSERT_NE(benchmark, nullptr);
    EXPECT_EQ(benchmark->parentWidget(), &window);
    // A kernel runner that returns 0 at once, so the benchmark does no real work.
    benchmark->setKernelRunner([](const char*, unsigned short*, MP_Params*) { return 0; });
    const int savePrompt = MP_UI_GetSavePrompt();
    // No save prompt, so resetting the project asks nothing.
    MP_UI_SetSavePrompt(0);

    window.setExposureSeries(MakeSeries());   // a reset without a series ends before the windows' part
    // A reset with the benchmark window hidden succeeds and leaves it hidden.
    EXPECT_TRUE(window.resetProject());
    EXPECT_FALSE(benchmark->isVisible());

    window.setExposureSeries(MakeSeries());
    benchmark->show();
    benchmark->viewLabel()->grab();   // a paint moves the needle off its rest
    // A needle angle above -120 shows the paint moved it off its rest.
    ASSERT_GT(benchmark->viewLabel()->needleAngle(), -120.0f);
    ASSERT_NE(benchmark->frameTimer(), nullptr);
    EXPECT_TRUE(window.resetProject());
    EXPECT_FALSE(benchmark->isVisible());
    // The reset brings the needle back to -120 and removes the frame timer.
    EXPECT_EQ(benchmark->viewLabel()->needleAngle(), -120.0f);
    EXPECT_EQ(benchmark->frameTimer(), nullptr);
    MP_UI_SetSavePrompt(savePrompt);
}

// The program's own batch window: each command opens it in its mode, leaving restores the engine, and a
// folder dropped on the main window opens the browser on it, whose series opened as a project is loaded.
TEST_F(MainWindowToolsTest, RealBatchWindowOpensInItsModeAndHandsBackTheOpenedSeries)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    auto* batchWindow = window.findChild<HDRBatchWindow*>(QStringLiteral("batch_window"));
    ASSERT_NE(batchWindow, nullptr);
    struct Case
    {
        const char* slot;
        const char* title;
        bool browser, fusion;
    };
    for (const Case& c : {Case{"batchProcessing", "Stapelverarbeitung", false, false},
                          Case{"batchProcessingHDR32", "Stapelverarbeitung", false, true},
                          Case{"exposureSeriesBrowse", "Bilddaten-Browser", true, false}}) {
        SCOPED_TRACE(c.slot);
        int ran = 0;
        // While the window runs it must be visible with the engine in batch mode 1, and title and
        // modes must match the command; closing it returns from the run.
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            ++ran;
            EXPECT_EQ(d, batchWindow);
            d->show();
            EXPECT_TRUE(window.isBatchWindowVisible());
            EXPECT_EQ(MP_UI_GetBatchMode(), 1);
            EXPECT_EQ(batchWindow->windowTitle(), QString::fromLatin1(c.title));
            EXPECT_EQ(batchWindow->BrowserMode(), c.browser ? 1 : 0);
            EXPECT_EQ(batchWindow->FusionMode(), c.fusion ? 1 : 0);
            d->close();
            return 0;
        });
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, c.slot, Qt::DirectConnection));
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(window.isBatchWindowVisible());
        // Leaving the window puts the engine's batch mode back to 0.
        EXPECT_EQ(MP_UI_GetBatchMode(), 0);
        EXPECT_EQ(window.exposureSeries(), nullptr);   // nothing handed back: a new empty project
    }

    // A temporary folder holding a single 600 x 500 JPEG gives the browser one series to find.
    QTemporaryDir dir;
    QImage image(600, 500, QImage::Format_RGB888);
    image.fill(QColor(120, 90, 60));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("photo.jpg"))));
    // The folder is set as the batch window's source, as a drop on the main window does.
    window.setBatchSourcePath(dir.path());
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        d->show();
        EXPECT_EQ(batchWindow->SourceLineEdit()->text(), dir.path());
        // Waits up to 20 seconds for loading to end and the previews to be done before the series
        // are counted.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !batchWindow->IsLoading() && batchWindow->PreviewsDone(); }, 20000));
        EXPECT_EQ(batchWindow->SeriesWidgets().size(), 1);
        // Opening the found series as a project must close the batch window within 5 seconds.
        if (batchWindow->SeriesWidgets().size() == 1) emit batchWindow->SeriesWidgets()[0]->openSeriesAsProject();
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 5000));
        return 0;
    });
    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "exposureSeriesBrowse", Qt::DirectConnection));
    // The series may be loaded after the slot returns, so the wait goes up to 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.exposureSeries() != nullptr; }, 20000));
    ASSERT_GE(window.exposureSeries()->Count(), 1);
    EXPECT_EQ(QFileInfo(window.exposureSeries()->GetExposure(0)->GetFilePath()).fileName(), QStringLiteral("photo.jpg"));
}

// Every tool window behind a command is built with the main window: the commands are enabled from the start
// and stay so when a test hands in no window. Reached without a window, a command leaves the loaded
// photograph alone: no reset, no save question, no count.
TEST_F(MainWindowToolsTest, CommandsAreEnabledAtStartAndWithoutAWindowLeaveTheProjectAlone)
{
    struct Case
    {
        const char* action;
        const char* slot;
        const char* counter;
    };
    const Case cases[] = {
        {"batchProcessingAct", "batchProcessing", "m_iBatchProcessingOpened"},
        {"exposureSeriesBrowseAct", "exposureSeriesBrowse", "m_iImageBrowserOpened"},
    };
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // These commands are enabled as soon as the window exists.
    for (const char* name : {"batchProcessingAct", "exposureSeriesBrowseAct", "benchmarkAct", "importAddonAct",
                             "removeAddonAct", "infoAddonAct"})
        EXPECT_TRUE(window.action(QLatin1String(name))->isEnabled()) << name;
    // The one batch window, made with the main window as its parent.
    auto* batchWindow = window.findChild<HDRBatchWindow*>(QStringLiteral("batch_window"));
    ASSERT_NE(batchWindow, nullptr);
    EXPECT_EQ(batchWindow->parentWidget(), &window);
    EXPECT_FALSE(batchWindow->isVisible());
    EXPECT_NE(window.findChild<QDialog*>(QStringLiteral("benchmark_window")), nullptr);

    // Removing the windows must not disable the commands behind them.
    window.setBatchWindow(nullptr);
    window.setBenchmarkWindow(nullptr);
    for (const Case& c : cases) EXPECT_TRUE(window.action(QLatin1String(c.action))->isEnabled()) << c.action;
    EXPECT_TRUE(window.action(QStringLiteral("benchmarkAct"))->isEnabled());

    CExposureSeries* series = MakeSeries();
    window.setExposureSeries(series);
    const int savePrompt = MP_UI_GetSavePrompt();
    // With the save prompt on, a project reset would ask, so an empty m_Asked shows none took
    // place.
    MP_UI_SetSavePrompt(1);
    // Any modal run here fails the test, since no window is set.
    MessageAnswerHook::ScopedModal modal([](QDialog*) {
        ADD_FAILURE() << "no window may run";
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        m_Asked.clear();
        const int before = Count(window, c.counter);
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, c.slot, Qt::DirectConnection));
        EXPECT_EQ(window.exposureSeries(), series);
        // The message is streamed only when the expectation fails, and then m_Asked is non-empty,
        // so front() is valid.
        EXPECT_TRUE(m_Asked.empty()) << m_Asked.front().text.toStdString();
        EXPECT_EQ(Count(window, c.counter), before);
    }
    MP_UI_SetSavePrompt(savePrompt);
}

}  // namespace
