// The batch window's modes, its remembered output formats, what it changes while shown and restores when
// left, and the run over the active series with its names, messages, cancel and end.
#include "batch_format_settings.h"
#include "batch_run_text.h"
#include "batch_shared_state.h"
#include "batch_test_support.h"
#include "batch_threads.h"
#include "engine_test_support.h"
#include "exposure_series.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_batch_window.h"
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "mp_math.h"
#include "mp_state.h"
#include "presets_test_support.h"
#include "progress.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/user_paths.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/line_edit.h"
#include "project/dialog_memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// Handed to the text helpers as their string function, so each expected text below is the helper's
// own source string decoded as UTF-8, which keeps the umlauts in "geschätze" and "gültigen"
// intact.
QString Identity(const char* source) { return QString::fromUtf8(source); }

// Registers itself as the main-window service for its lifetime and counts texture frees and idle
// post-processing calls, so each test can check that a show or a leave triggers them exactly once.
class RunMainWindow : public MainWindowServices
{
public:
    // Registration in the constructor and clearing in the destructor tie the service to the
    // fixture member, which is built before and destroyed after every window created in a test
    // body.
    RunMainWindow() { setInstance(this); }
    ~RunMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return ResolveTestStyleMarkers(sheet); }
    // The fixed height of 1000 feeds the browser mode's scroll-area cap, checked below as 1000 -
    // 370 = 630.
    QRect geometry() const override { return QRect(0, 0, 1600, 1000); }
    void FreeAllTextures() override { ++freed; }
    void postProcessingIfIdle() override { ++idleCalls; }
    // Read when the RAW options close over the window; the test sets it opposite to the window's
    // button so that following it is visible.
    bool isInfoActionChecked() const override { return infoChecked; }
    int freed = 0;
    int idleCalls = 0;
    bool infoChecked = false;
};

// Registers itself as the options service and serves folder and loading options from plain fields
// that each test case sets before it creates its window.
class RunOptions : public OptionsWindowServices
{
public:
    RunOptions() { setInstance(this); }
    ~RunOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    QString GetFolderSetting1() const override { return folder1; }
    QString GetFolderSetting2() const override { return folder2; }
    QString GetFolderSetting3() const override { return folder3; }
    bool batchRecursive() const override { return recursive; }
    bool batchAutoLoad() const override { return autoLoad; }
    QString folder1, folder2, folder3;
    bool recursive = false;
    bool autoLoad = false;
};

// A series entry whose full-size work is scripted: it records the animation counter it ran with and
// returns a small buffer or bitmap, or nothing.
class FakeSeriesWidget : public HDRBatchExposureWidget
{
public:
    // Width × height × three values, 4 × 3 × 3 = 36, matching the 4 × 3 FullSize, all set to
    // 30000.
    FakeSeriesWidget() : HDRBatchExposureWidget(0) { m_Buffer.assign(4 * 3 * 3, 30000); }
    // Both scripted entry points record the run first, so a failing entry still counts as
    // processed in AnimCounts.
    unsigned short* ProcessFullSize() override
    {
        Ran();
        return fail ? nullptr : m_Buffer.data();
    }
    FIBITMAP* CreateHDRBitmap() override
    {
        Ran();
        if (fail) return nullptr;
        // FIT_RGBF with 96 bits per pixel is three 32-bit floats, and the 4 × 3 size matches
        // FullSize.
        FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGBF, 4, 3, 96);
        for (unsigned y = 0; y < 3; ++y) {
            // Rows are read as FIRGBF because the bitmap type is FIT_RGBF; every pixel gets the
            // same colour.
            auto* row = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(bitmap, int(y)));
            for (unsigned x = 0; x < 4; ++x) row[x] = FIRGBF{0.5f, 0.25f, 0.125f};
        }
        return bitmap;
    }
    QSize FullSize() const override { return QSize(4, 3); }
    QString MasterFilePath() const override { return QString(); }

    bool fail = false;
    // Called from inside Ran on the thread that processes the entry; tests use it to remove the
    // target folder or request a cancel in the middle of a run.
    std::function<void()> onRun;
    // A function-local static shared by all fakes, so one list holds every entry's counter in
    // processing order; SetUp clears it before each test.
    static std::vector<float>& AnimCounts()
    {
        static std::vector<float> counts;
        return counts;
    }

private:
    // The counter is recorded before onRun, so it shows the state the entry was processed with,
    // not any change the hook makes.
    void Ran()
    {
        AnimCounts().push_back(MP_UI_GetAnimCount());
        if (onRun) onRun();
    }
    std::vector<unsigned short> m_Buffer;
};

// Lets tests add scripted series entries through the window's own factory and start processing
// without the start button.
class RunWindow : public HDRBatchWindow
{
public:
    explicit RunWindow(HDRPresetsDockWidget* presets = nullptr, HDRInfoDockWidget* info = nullptr)
        : HDRBatchWindow(nullptr, presets, nullptr, info)
    {
    }
    // With fakes on, the next series entries are scripted ones.
    bool fakes = false;
    // fakes must be set before AddSeriesWidget, because the factory override decides the type
    // there; that is what makes the static_cast to FakeSeriesWidget valid. The path under
    // /nowhere/ names no existing file.
    FakeSeriesWidget* AddFake(const QString& title, bool active = true)
    {
        fakes = true;
        auto* exposure = new CExposureBatch;
        exposure->SetFilePath(QStringLiteral("/nowhere/") + title + QStringLiteral(".jpg"));
        auto* widget = static_cast<FakeSeriesWidget*>(AddSeriesWidget(exposure));
        widget->setTitle(title);
        widget->setChecked(active);
        return widget;
    }
    // Calls StartProcessing directly, so no folder dialogs or preview wait come first; the tests
    // type the target in beforehand.
    void RunNow() { StartProcessing(); }

protected:
    HDRBatchExposureWidget* CreateSeriesWidget() override
    {
        // Once fakes is set, every later entry is a fake, including any the window creates on its
        // own.
        return fakes ? new FakeSeriesWidget : HDRBatchWindow::CreateSeriesWidget();
    }
};

// The smallest images the series model takes without refusing them.
void WriteImage(const QString& path, int width = 600, int height = 500)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(x * 3, y * 4, 128));
    // An ASSERT inside a void helper returns only from the helper, so a failed save does not stop
    // the calling test by itself.
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The step-11 messages as "type|text".
QStringList RunMessages(const HDRProgressTestSink& sink)
{
    // Only posted messages of the batch step count, and each is joined as type and text, for
    // example "1|3/3 abgeschlossen", so one string comparison checks both.
    QStringList lines;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.call == HDRProgressTestSink::PostMessageCall && r.message.step == 11)
            lines << QStringLiteral("%1|%2").arg(r.message.type).arg(r.message.text);
    return lines;
}

// Sorted by name and limited to files, so comparisons do not depend on the order the run wrote
// them.
QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Turns Qt's complaints about objects used from the wrong thread into a record the test checks.
class ThreadWarnings
{
public:
    // The previous handler is restored on destruction, but while this one is installed, messages
    // are not passed on to it.
    ThreadWarnings() { m_Previous = qInstallMessageHandler(&ThreadWarnings::Handle); }
    ~ThreadWarnings() { qInstallMessageHandler(m_Previous); }
    // Static because the handler is a plain function pointer with no object to record into; tests
    // clear it before the part they check.
    static QStringList& Seen()
    {
        static QStringList seen;
        return seen;
    }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        // The lock is needed because worker threads can log at the same time as the GUI thread.
        static std::mutex mutex;
        const std::lock_guard<std::mutex> lock(mutex);
        if (text.contains(QLatin1String("thread"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("outside the GUI"), Qt::CaseInsensitive))
            Seen().append(text);
    }
    QtMessageHandler m_Previous = nullptr;
};

class BatchRunTest : public testing::Test
{
protected:
    // Removing the format file makes every test start from the default formats, and batch mode 0
    // lets the tests see a show switch it to 1.
    void SetUp() override
    {
        EnsureEngineInitialised();
        RuntimeState::SetPreviewMode(true);
        ASSERT_TRUE(dir.isValid());
        QFile::remove(BatchFormatSettingsPath());
        FakeSeriesWidget::AnimCounts().clear();
        MP_UI_SetBatchMode(0);
    }
    // Objects released with deleteLater are destroyed here, so none outlive the test into the next
    // one.
    void TearDown() override
    {
        QFile::remove(BatchFormatSettingsPath());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString Folder(const char* name)
    {
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name);
    }
    // A run counts as over only when all three hold: a requested start may still be waiting for
    // previews before any thread or progress scope exists. The wait is capped at 30 seconds.
    static void WaitForRunEnd(RunWindow& window)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&window] { return !window.ProcessThread() && !window.ProgressScope() && !window.IsStartRequested(); },
            30000));
    }

    // Declared before the temporary folder and the answer hook; every window lives in the test
    // body, so both services outlive it.
    RunMainWindow main;
    RunOptions options;
    QTemporaryDir dir;
    // Error prompts and writer questions are answered, never waited for.
    MessageAnswerHook::Scoped answers{[](const MessageBoxRequest&) { return QMessageBox::Ok; }};
};

// ---- Pure texts -----------------------------------------------------------------------------------------

TEST(BatchRunTextTest, RemainingTimeLine)
{
    // Worked cases: 61500 ms is 61 s, giving "1 Minute 1 Sekunde"; 120400 ms is 120 s, giving "2
    // Minuten " with a trailing space and no seconds part; anything under one second, 900 or 0,
    // gives an empty text; 59999 ms rounds down to 59 seconds.
    struct Case
    {
        double ms;
        const char* text;
    };
    for (const Case& c : {Case{61500, " - geschätze Restzeit: 1 Minute 1 Sekunde"},
                          Case{130000, " - geschätze Restzeit: 2 Minuten 10 Sekunden"},
                          Case{120400, " - geschätze Restzeit: 2 Minuten "}, Case{900, ""}, Case{0, ""},
                          Case{1000, " - geschätze Restzeit: 1 Sekunde"}, Case{59999, " - geschätze Restzeit: 59 Sekunden"},
                          Case{60000, " - geschätze Restzeit: 1 Minute "}}) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(BatchRemainingTimeText(c.ms, Identity), QString::fromUtf8(c.text));
    }
    // The line is the count "done/total abgeschlossen" followed by the time text, so a remaining
    // time of 0 leaves the bare count.
    EXPECT_EQ(BatchProgressLine(1, 3, 61500, Identity),
              QString::fromUtf8("1/3 abgeschlossen - geschätze Restzeit: 1 Minute 1 Sekunde"));
    EXPECT_EQ(BatchProgressLine(3, 3, 0, Identity), QStringLiteral("3/3 abgeschlossen"));
}

// The plain name is taken when free; otherwise suffixes count up from _0, so the third IMG_1
// becomes IMG_1_1.
TEST(BatchRunTextTest, OutputNamesCountPastExistingFiles)
{
    QStringList existing;
    const auto exists = [&existing](const QString& path) { return existing.contains(path); };
    EXPECT_EQ(BatchUniqueOutputName("/t", "IMG_1", ".jpg", exists), "IMG_1.jpg");
    existing << "/t/IMG_1.jpg";
    EXPECT_EQ(BatchUniqueOutputName("/t", "IMG_1", ".jpg", exists), "IMG_1_0.jpg");
    existing << "/t/IMG_1_0.jpg";
    EXPECT_EQ(BatchUniqueOutputName("/t", "IMG_1", ".jpg", exists), "IMG_1_1.jpg");
    // Only the exact paths count: another extension is free.
    EXPECT_EQ(BatchUniqueOutputName("/t", "IMG_1", ".tif", exists), "IMG_1.tif");
    EXPECT_EQ(BatchOutputPath("/t", "IMG_1.jpg"), "/t/IMG_1.jpg");
}

// ---- Modes and formats ----------------------------------------------------------------------------------

TEST_F(BatchRunTest, BrowserAndFusionModesShowTheirControls)
{
    // Browser mode hides every control that starts or cancels a run and keeps only the exit
    // button, the status label and the extension filter.
    RunWindow window;
    window.SetBrowserMode(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Bilddaten-Browser");
    EXPECT_EQ(window.SourceLineEdit()->width(), 627);
    EXPECT_FALSE(window.TargetLineEdit()->isVisible());
    EXPECT_FALSE(window.RawButton()->isVisible());
    EXPECT_FALSE(window.StartButton()->isVisible());
    EXPECT_FALSE(window.CancelButton()->isVisible());
    EXPECT_FALSE(window.DefaultButton()->isVisible());
    EXPECT_TRUE(window.ExitButton()->isVisible());
    EXPECT_TRUE(window.StatusLabel()->isVisible());
    EXPECT_TRUE(window.ExtensionComboBox()->isVisible());
    EXPECT_TRUE(window.SeriesScrollArea()->isVisible());
    // The cap is the main window's height of 1000 minus 370.
    EXPECT_EQ(window.SeriesScrollArea()->maximumHeight(), 1000 - 370);
    window.close();

    // Browser mode is switched off before fusion is switched on, so the second show sees fusion
    // alone.
    window.SetBrowserMode(false);
    window.SetFusionMode(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Stapelverarbeitung");
    EXPECT_EQ(window.SourceLineEdit()->width(), 200);
    EXPECT_TRUE(window.RawButton()->isVisible());
    EXPECT_FALSE(window.PresetComboBox()->isVisible());
    EXPECT_FALSE(window.PanoramaCheckBox()->isVisible());
    EXPECT_FALSE(window.OptimizerCheckBox()->isVisible());
    EXPECT_TRUE(window.StartButton()->isVisible());
    EXPECT_FALSE(window.ExitButton()->isVisible());
    // The item data holds the extension; fusion offers four float formats in this order.
    QStringList extensions;
    for (int i = 0; i < window.FormatComboBox()->count(); ++i)
        extensions << window.FormatComboBox()->itemData(i).toString();
    EXPECT_EQ(extensions, QStringList({".hdr", ".exr", ".tif32", ".pfm"}));
    window.close();
}

TEST_F(BatchRunTest, FormatIsRememberedPerModeInTheUserFolder)
{
    RunWindow window;
    // The format is read after the window is exposed, so it reflects what the show loaded for that
    // mode.
    const auto showIn = [&window](bool fusion) {
        window.SetFusionMode(fusion);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QString chosen = window.FormatComboBox()->currentData().toString();
        return chosen;
    };
    EXPECT_EQ(showIn(false), ".jpg");
    window.close();
    EXPECT_EQ(showIn(true), ".hdr");

    // Changing the index prints "index: N" to stdout; the second capture shows this print also
    // appears with the engine's log output off.
    testing::internal::CaptureStdout();
    window.FormatComboBox()->setCurrentIndex(1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("index: 1\n"), std::string::npos);
    window.close();
    EXPECT_EQ(showIn(true), ".exr");
    window.close();
    EXPECT_EQ(showIn(false), ".jpg");

    // The file: in the per-user folder, both keys at the top level.
    EXPECT_EQ(BatchFormatSettingsPath(), UserPaths::userFolder() + "batchsaveformat.ini");
    MP_UI_SetLogOutput(0);
    testing::internal::CaptureStdout();
    window.FormatComboBox()->setCurrentIndex(2);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("index: 2\n"), std::string::npos);
    window.close();
    // The stored values are list indices, not extensions, and they have been written by the time
    // close returns.
    const QSettings stored(BatchFormatSettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("saveformat_pp").toInt(), 2);
    EXPECT_EQ(stored.value("saveformat_fusion").toInt(), 1);
}

TEST_F(BatchRunTest, StoredIndexOutsideTheListFallsBackToTheDefault)
{
    // One index past the end and one negative; both must fall back to each mode's default format.
    for (int stored : {9, -3}) {
        SCOPED_TRACE(stored);
        {
            QSettings settings(BatchFormatSettingsPath(), QSettings::IniFormat);
            settings.setValue("saveformat_pp", stored);
            settings.setValue("saveformat_fusion", stored);
        }
        RunWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.FormatComboBox()->currentData().toString(), ".jpg");
        window.close();
        window.SetFusionMode(true);
        window.show();
        EXPECT_EQ(window.FormatComboBox()->currentData().toString(), ".hdr");
        window.close();
    }
}

// ---- Show and leave -------------------------------------------------------------------------------------

TEST_F(BatchRunTest, ShowSwitchesTheEngineAndEveryWayOutRestoresItOnce)
{
    using Leave = std::function<void(RunWindow&)>;
    // Four ways of leaving, each of which must undo the show exactly once.
    const std::vector<std::pair<const char*, Leave>> ways = {
        {"Abbrechen", [](RunWindow& w) { w.CancelButton()->click(); }},
        {"Esc", [](RunWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"title bar", [](RunWindow& w) { w.close(); }},
        {"Beenden", [](RunWindow& w) {
             // The exit button belongs to browser mode, so that mode is switched on before the
             // click.
             w.SetBrowserMode(true);
             w.ExitButton()->click();
         }},
    };
    for (const auto& [what, leave] : ways) {
        SCOPED_TRACE(what);
        RunWindow window;
        // Non-default engine values are set before the show, so the test can see the show clear
        // them and the leave bring them back.
        MP_UI_SetLogOutput(1);
        MP_UI_SetPanoramaMode(1);
        MP_UI_SetTonemappingMultipleMode(1);
        MP_UI_SetAnimCount(5.0f);
        main.freed = 0;
        main.idleCalls = 0;

        testing::internal::CaptureStdout();
        window.show();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The show prints a line of 62 dashes followed by the action's name.
        EXPECT_NE(out.find(std::string(62, '-') + "\nHDRBatchWindow::DoShowBatchWindowActions()\n"), std::string::npos);
        EXPECT_EQ(MP_UI_GetBatchMode(), 1);
        EXPECT_EQ(MP_UI_GetLogOutput(), 0);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
        // A show asks for idle post-processing once and reads the start texts back.
        EXPECT_EQ(main.idleCalls, 1);
        EXPECT_EQ(window.StartButton()->text(), "Starten");
        EXPECT_EQ(window.StatusLabel()->text(), QString::fromUtf8("Bitte gültigen Quell & Zielordner wählen..."));

        // The box switches the engine while shown; leaving puts the value of before the show back.
        window.PanoramaCheckBox()->click();
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
        window.PanoramaCheckBox()->click();
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);

        leave(window);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 5000));
        EXPECT_EQ(MP_UI_GetBatchMode(), 0);
        EXPECT_EQ(MP_UI_GetLogOutput(), 1);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 1);
        // The animation counter is not restored: it was 5 before the show and is 0 after any way
        // out.
        EXPECT_EQ(MP_UI_GetAnimCount(), 0.0f);
        EXPECT_EQ(main.freed, 1);
    }
    // The engine flags are global, so they are reset to keep later tests unaffected.
    MP_UI_SetLogOutput(0);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetTonemappingMultipleMode(0);
}

TEST_F(BatchRunTest, InformationTextFollowsTheModeAndComesBack)
{
    HDRInfoDockWidget dock(QStringLiteral("Info"));
    dock.setText(QStringLiteral("vorher"));
    RunWindow window(nullptr, &dock);
    for (bool browser : {false, true}) {
        SCOPED_TRACE(browser);
        window.SetBrowserMode(browser);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // While shown, the dock shows the mode's text and keeps the previous one in m_sSavedText;
        // closing puts it back.
        EXPECT_EQ(dock.text(), browser ? "HDRBatchWindowBrowser Infotext zalmo" : "HDRBatchWindow Infotext zalmo");
        EXPECT_EQ(dock.m_sSavedText, "vorher");
        window.close();
        EXPECT_EQ(dock.text(), "vorher");
    }

    // Closing the RAW options over the window: the saved text it had is put back and the dock hidden, and
    // the help column follows the main window's action.
    window.SetBrowserMode(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.prepare();
    dock.m_sSavedText = QStringLiteral("changed by the options window");
    dock.show();
    // Set opposite to the window's current button state, so the button and the help column
    // changing afterwards proves they follow the main window.
    main.infoChecked = !window.infoButton()->isChecked();
    window.rawDevelopmentClosed();
    EXPECT_EQ(dock.m_sSavedText, "vorher");
    EXPECT_FALSE(dock.isVisible());
    EXPECT_EQ(window.infoButton()->isChecked(), main.infoChecked);
    EXPECT_EQ(window.infoText()->isVisible(), main.infoChecked);
    window.close();
    // Not shown: nothing happens.
    dock.m_sSavedText = QStringLiteral("x");
    // With the window hidden, the saved text the options window left is kept.
    window.rawDevelopmentClosed();
    EXPECT_EQ(dock.m_sSavedText, "x");
}

TEST_F(BatchRunTest, StartFolderFollowsTheOptionsAndAHandedInFolderWins)
{
    const QString last = Folder("last");
    const QString single = Folder("single");
    const QString dropped = Folder("dropped");
    WriteImage(dropped + "/a.jpg");
    SaveLastDialogPath(last, "lastDialogPath", false);
    struct Case
    {
        const char* what;
        bool browser, autoLoad;
        QString folder1, handed, expected;
    };
    // Cases: with loading off there is no start folder; batch mode loads none even with loading
    // on; in browser mode an empty first folder falls back to the last dialog folder, and a set
    // first folder selects the second folder's value; a handed-in folder wins even with loading
    // off.
    for (const Case& c : {Case{"option off", true, false, QString(), QString(), QString()},
                          Case{"batch mode", false, true, QString(), QString(), QString()},
                          Case{"last folder", true, true, QString(), QString(), last},
                          Case{"single-images folder", true, true, QStringLiteral("/series"), QString(), single},
                          Case{"dropped folder", true, false, QString(), dropped, dropped}}) {
        SCOPED_TRACE(c.what);
        options.autoLoad = c.autoLoad;
        options.folder1 = c.folder1;
        // Always the same folder, so the "single-images folder" case can only pass through the
        // second folder setting.
        options.folder2 = single;
        RunWindow window;
        window.SetBrowserMode(c.browser);
        if (!c.handed.isEmpty()) window.SetSourcePath(c.handed);
        window.show();
        EXPECT_EQ(window.SourceLineEdit()->text(), c.expected);
        EXPECT_EQ(window.CurrentSourcePath(), c.expected);
        if (!c.handed.isEmpty()) {
            // The folder was scanned; the handed-in path is used once.
            ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsLoading() && window.PreviewsDone(); }, 20000));
            EXPECT_EQ(window.SeriesWidgets().size(), 1);
            window.close();
            // The handed-in path is used once, and loading is off in this case, so the next show
            // starts empty.
            window.show();
            EXPECT_EQ(window.SourceLineEdit()->text(), QString());
        }
        window.close();
    }
}

TEST_F(BatchRunTest, PresetSelectorListsLoadedTilesAndSelectsTheAppliedOne)
{
    ProgramFolder folder;
    folder.AddSystemPreset("zalmopp_v3_a.ini", PresetText("Alpha", QString(), QString(), QString()));
    folder.AddSystemPreset("zalmopp_v3_b.ini", PresetText("Beta", QString(), QString(), QString()));
    folder.AddSystemPreset("zalmopp_v3_c.ini", PresetText("Gamma", QString(), QString(), QString()));
    FakeDockParent parent;
    auto* dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), &parent);
    ASSERT_EQ(dock->GetPresetCount(), 3);
    // Item data is the tile's index in the dock, so skipping tile 1 leaves dock indices 0 and 2 at
    // list positions 0 and 1.
    dock->GetPresetBox(1)->m_bLoadFailed = true;   // never listed
    dock->GetPresetBox(2)->m_bApplied = true;

    RunWindow window(dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.PresetComboBox()->count(), 2);
    EXPECT_EQ(window.PresetComboBox()->itemData(0).toInt(), 0);
    EXPECT_EQ(window.PresetComboBox()->itemData(1).toInt(), 2);
    EXPECT_EQ(window.PresetComboBox()->itemText(1), dock->GetPresetBox(2)->title());
    // The applied tile is selected, and the shared state stores its dock index 2, not its list
    // position 1.
    EXPECT_EQ(window.PresetComboBox()->currentIndex(), 1);
    EXPECT_EQ(BatchSharedState::BatchPresetIndex(), 2);

    window.PresetComboBox()->setCurrentIndex(0);
    EXPECT_EQ(BatchSharedState::BatchPresetIndex(), 0);
    // With no tile applied any more, the default button selects the first entry.
    dock->GetPresetBox(2)->m_bApplied = false;
    window.PresetComboBox()->setCurrentIndex(1);
    window.DefaultButton()->click();   // nothing applied: the first entry
    EXPECT_EQ(window.PresetComboBox()->currentIndex(), 0);
    EXPECT_EQ(BatchSharedState::BatchPresetIndex(), 0);
    window.close();
    delete dock;
}

// ---- The run --------------------------------------------------------------------------------------------

// A presets dock with one identity preset, the batch preset of the real runs.
class BatchRealRunTest : public BatchRunTest
{
protected:
    void SetUp() override
    {
        BatchRunTest::SetUp();
        // The only preset, so the batch preset index is 0.
        folder.AddSystemPreset("zalmopp_v3_identity.ini", PresetText("Identity", QString(), QString(), QString()));
        parent = std::make_unique<FakeDockParent>();
        dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), parent.get());
        ASSERT_EQ(dock->GetPresetCount(), 1);
    }
    ProgramFolder folder;
    std::unique_ptr<FakeDockParent> parent;
    HDRPresetsDockWidget* dock = nullptr;
};

TEST_F(BatchRealRunTest, ThreeSeriesAreSavedInNameOrderWithProgressLines)
{
    const QString source = Folder("source");
    const QString target = Folder("target");
    // Written out of name order; the saved files and messages below come out in name order, a, b,
    // c, with the default .jpg format.
    for (const char* name : {"c.png", "a.png", "b.png"}) WriteImage(source + "/" + name);
    RunWindow window(dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.SourceLineEdit()->setText(source);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsLoading() && window.PreviewsDone(); }, 20000));
    window.TargetLineEdit()->setText(target);
    ASSERT_EQ(window.SeriesWidgets().size(), 3);

    HDRProgressTestSink sink;
    // Installed and cleared just before the start, so only warnings raised by the run count.
    ThreadWarnings warnings;
    ThreadWarnings::Seen().clear();
    window.StartButton()->click();
    WaitForRunEnd(window);

    EXPECT_EQ(FilesIn(target), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    QStringList lines;
    for (const QString& line : RunMessages(sink))
        if (line.contains("Speichere") || line.contains("abgeschlossen") || line.contains("Stapelverarbeitung"))
            lines << line.section(" - ", 0, 0);
    EXPECT_EQ(lines, QStringList({"1|Progress Stapelverarbeitung starten", "0|Speichere a.jpg", "1|1/3 abgeschlossen",
                                  "0|Speichere b.jpg", "1|2/3 abgeschlossen", "0|Speichere c.jpg",
                                  "1|3/3 abgeschlossen"}));
    // The last line has no remaining-time part.
    EXPECT_TRUE(RunMessages(sink).contains("1|3/3 abgeschlossen"));
    EXPECT_TRUE(ThreadWarnings::Seen().isEmpty()) << ThreadWarnings::Seen().join('\n').toStdString();
    // Counts locks taken off the GUI thread during the run; none are expected.
    EXPECT_EQ(HDRBatchWindow::OffThreadLocksForTest(), 0);

    // Reset at the end: fields and list empty, the start button ready again.
    EXPECT_EQ(window.SourceLineEdit()->text(), QString());
    EXPECT_EQ(window.TargetLineEdit()->text(), QString());
    EXPECT_TRUE(window.SeriesWidgets().isEmpty());
    EXPECT_EQ(window.StartButton()->text(), "Starten");
    EXPECT_TRUE(window.StartButton()->isEnabled());
    window.close();
}

TEST_F(BatchRealRunTest, StartOnAnEmptyWindowAsksBothFoldersWaitsForThePreviewsAndRuns)
{
    const QString source = Folder("source");
    const QString target = Folder("target");
    for (const char* name : {"a.png", "b.png"}) WriteImage(source + "/" + name);
    // The vanished file: listed by the scan, gone before its series is loaded at full size.
    WriteImage(source + "/gone.png");
    QStringList asked;
    // The first dialog is answered with the source folder and every later one with the target.
    MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest& request) {
        asked << request.caption;
        return QStringList{asked.size() == 1 ? source : target};
    });
    RunWindow window(dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HDRProgressTestSink sink;
    window.StartButton()->click();
    EXPECT_EQ(asked, QStringList({QString::fromUtf8("Quellpfad auswählen"), QString::fromUtf8("Zielpfad auswählen")}));
    // The source's images are still loading: the start waits for the previews.
    EXPECT_TRUE(window.IsStartRequested());
    EXPECT_FALSE(window.StartButton()->isEnabled());
    EXPECT_EQ(window.StartButton()->text(), "starte...");
    // Remove one file once its series is listed and before the run reaches it: its full-size load then fails
    // during the run. Removed earlier, the scan's own load would drop it and no series would be left to fail.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.SeriesWidgets().size() == 3; }, 20000));
    QFile::remove(source + "/gone.png");
    WaitForRunEnd(window);
    EXPECT_EQ(FilesIn(target), QStringList({"a.jpg", "b.jpg"}));
    // The series that failed to load still counts toward the total: 3/3, with two files written.
    EXPECT_TRUE(RunMessages(sink).contains("1|Belichtungsreihe konnte nicht geladen werden."));
    EXPECT_TRUE(RunMessages(sink).contains("1|3/3 abgeschlossen"));
    window.close();
}

TEST_F(BatchRunTest, RelativeOrMissingFoldersStartNothing)
{
    const QString source = Folder("source");
    WriteImage(source + "/a.png");
    struct Case
    {
        const char* what;
        QStringList answers;
    };
    // No source answer, a relative target and a target that does not exist each stop the start
    // before anything is requested.
    for (const Case& c : {Case{"no source", {}}, Case{"relative target", {source, "relative/dir"}},
                          Case{"missing target", {source, dir.filePath("missing")}}}) {
        SCOPED_TRACE(c.what);
        int call = 0;
        MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest&) {
            // The shared counter hands out one answer per dialog and an empty selection once the
            // answers run out.
            return call < c.answers.size() ? QStringList{c.answers[call++]} : QStringList{};
        });
        RunWindow window;
        window.show();
        window.StartButton()->click();
        EXPECT_FALSE(window.IsStartRequested());
        EXPECT_EQ(window.ProgressScope(), nullptr);
        EXPECT_TRUE(window.StartButton()->isEnabled());
        window.close();
    }
}

TEST_F(BatchRunTest, EqualTitlesGetDistinctNamesInBothModes)
{
    for (bool fusion : {false, true}) {
        SCOPED_TRACE(fusion);
        const QString target = Folder(fusion ? "fused" : "processed");
        RunWindow window;
        window.SetFusionMode(fusion);
        // The window is never shown here, so the list is filled explicitly before an index is
        // chosen.
        window.FillFormatComboBox();
        window.FormatComboBox()->setCurrentIndex(1);   // ".jpg" / ".exr"
        window.TargetLineEdit()->setText(target);
        // Three entries with the same title, which must come out as the plain name followed by _0
        // and _1.
        for (int i = 0; i < 3; ++i) window.AddFake("IMG_1");
        window.RunNow();
        WaitForRunEnd(window);
        EXPECT_EQ(FilesIn(target), fusion ? QStringList({"IMG_1.exr", "IMG_1_0.exr", "IMG_1_1.exr"})
                                          : QStringList({"IMG_1.jpg", "IMG_1_0.jpg", "IMG_1_1.jpg"}));
    }
}

TEST_F(BatchRunTest, InactiveSeriesAreSkippedButPassedAndCountersAdvance)
{
    const QString target = Folder("target");
    RunWindow window;
    window.FillFormatComboBox();
    window.TargetLineEdit()->setText(target);
    // List order is descending; the run starts at the last entry.
    window.AddFake("c");
    window.AddFake("b", false);
    window.AddFake("a");
    HDRProgressTestSink sink;
    window.RunNow();
    WaitForRunEnd(window);

    EXPECT_EQ(FilesIn(target), QStringList({"a.jpg", "c.jpg"}));
    // Only the two active entries run, and the counter has advanced to 1 and then 2 by the time
    // each is processed.
    EXPECT_EQ(FakeSeriesWidget::AnimCounts(), std::vector<float>({1.0f, 2.0f}));
    std::vector<float> progress;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == 11) progress.push_back(r.message.progress);
    // Step progress moves for all three entries, the skipped one included: 1/3, 2/3 and 1; the
    // finished lines count only the two active ones.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(progress[1], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    QStringList done;
    for (const QString& line : RunMessages(sink))
        if (line.contains("abgeschlossen")) done << line.section(" - ", 0, 0);
    EXPECT_EQ(done, QStringList({"1|1/2 abgeschlossen", "1|2/2 abgeschlossen"}));
    window.close();
}

TEST_F(BatchRunTest, RandomSeedStepsOncePerActiveSeries)
{
    const QString target = Folder("target");
    RunWindow window;
    window.FillFormatComboBox();
    window.TargetLineEdit()->setText(target);
    window.AddFake("b");
    window.AddFake("x", false);
    window.AddFake("a");
    // Two steps from 4711 is where two active entries should leave the seed; the inactive x must
    // not step it.
    MP_SetRandomSeed(4711);
    MP_RandomStep();
    MP_RandomStep();
    const int expected = MP_GetRandomSeed();
    MP_SetRandomSeed(4711);
    window.RunNow();
    WaitForRunEnd(window);
    EXPECT_EQ(MP_GetRandomSeed(), expected);
}

TEST_F(BatchRunTest, FailedFusionAndUnwritableTargetLetTheRunGoOn)
{
    const QString target = Folder("target");
    RunWindow window;
    window.SetFusionMode(true);
    window.FillFormatComboBox();
    window.TargetLineEdit()->setText(target);
    FakeSeriesWidget* c = window.AddFake("c");
    FakeSeriesWidget* b = window.AddFake("b");
    window.AddFake("a");
    // b fails to fuse: the run posts a type-2 memory message for it, skips its save message and
    // goes on.
    b->fail = true;
    // The target goes away before the last series is saved.
    c->onRun = [target] { QDir(target).removeRecursively(); };
    HDRProgressTestSink sink;
    window.RunNow();
    WaitForRunEnd(window);
    const QStringList messages = RunMessages(sink);
    EXPECT_TRUE(messages.contains("0|Speichere a.hdr"));
    EXPECT_TRUE(messages.contains("2|Zu wenig Arbeitsspeicher"));
    EXPECT_FALSE(messages.contains("0|Speichere b.hdr"));
    EXPECT_TRUE(messages.contains("0|Speichere c.hdr"));
    EXPECT_TRUE(messages.contains("1|3/3 abgeschlossen"));
    EXPECT_FALSE(QFileInfo::exists(target + "/c.hdr"));
    // All three entries, the failing one included, were processed.
    EXPECT_EQ(FakeSeriesWidget::AnimCounts().size(), 3u);
    window.close();
}

TEST_F(BatchRunTest, CancelTwicePostsOnceAndSavesTheSeriesInProgress)
{
    const QString target = Folder("target");
    RunWindow window;
    window.FillFormatComboBox();
    window.TargetLineEdit()->setText(target);
    window.AddFake("c");
    window.AddFake("b");
    FakeSeriesWidget* a = window.AddFake("a");
    // a runs first; the blocking queued call makes the worker wait while both cancel requests are
    // handled on the window's thread.
    a->onRun = [&window] {
        QMetaObject::invokeMethod(&window, [&window] {
            window.progressCancelRequested();
            window.progressCancelRequested();
        }, Qt::BlockingQueuedConnection);
    };
    HDRProgressTestSink sink;
    window.RunNow();
    WaitForRunEnd(window);
    // The series in progress is still saved, and b and c are never processed, so the log holds one
    // counter.
    EXPECT_EQ(FilesIn(target), QStringList({"a.jpg"}));
    EXPECT_EQ(RunMessages(sink).count("1|Wird abgebrochen"), 1);
    EXPECT_EQ(FakeSeriesWidget::AnimCounts().size(), 1u);
    EXPECT_TRUE(window.SeriesWidgets().isEmpty());   // reset after a cancel too
    window.close();
}

}  // namespace
