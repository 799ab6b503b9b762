/*
 * Tests the main window's construction, teardown, stylesheets and the small stores it keeps in the
 * user folder. Each test installs a RecordingProject as the process-wide ProjectServices through
 * ProjectScope. The startup message the window hands to the project is recorded, and can
 * optionally install a small series. Message-box answers come through AnswerScope, and ClockScope
 * fixes the start clock. The checks read the construction log from captured stdout and the files
 * the window writes under the user folder.
 */
#include "hdr_main_window.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/gui/cursors.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "options/hdr_statistic.h"

#include "common/user_paths.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Each store these tests inspect, such as starttime.ini, stylecode.ini and collapsibles.ini, lives
// in this folder.
QString dataFolder() { return UserPaths::userFolder(); }

// Records each startup message with its flag. With loadSeries set, it also installs a one-exposure
// 4 x 4 series on the global main window, so a test sees the window as after a successful load.
class RecordingProject : public ProjectServices
{
public:
    QList<std::pair<QString, bool>> interpreted;
    bool loadSeries = false;
    void interpretReceivedMessage(const QString& text, bool startUp) override
    {
        interpreted << std::make_pair(text, startUp);
        // The series is only installed while the global main window pointer is set. Otherwise the
        // message is just recorded.
        if (loadSeries && g_pMainWindow) {
            auto* series = new CExposureSeries();
            auto* exposure = new CExposure();
            exposure->m_iWidth = exposure->m_iHeight = 4;
            series->AddBatchExposure(exposure);
            g_pMainWindow->setExposureSeries(series);
        }
    }
};

class ProjectScope
{
public:
    explicit ProjectScope(ProjectServices* project) { ProjectServices::setInstance(project); }
    // The instance is reset to null on scope exit, so no later test reaches this destroyed
    // project.
    ~ProjectScope() { ProjectServices::setInstance(nullptr); }
};

class AnswerScope
{
public:
    explicit AnswerScope(MessageAnswerHook::Hook hook) { MessageAnswerHook::set(std::move(hook)); }
    // An empty hook removes the answer hook, so later dialogs are no longer answered by this
    // test's lambda.
    ~AnswerScope() { MessageAnswerHook::set({}); }
};

class ClockScope
{
public:
    // Every start-clock read returns the fixed now, making the start-time lines predictable; the
    // empty function on exit uninstalls it.
    explicit ClockScope(quint32 now) { HDRMainWindow::setStartClock([now] { return now; }); }
    ~ClockScope() { HDRMainWindow::setStartClock({}); }
};

// The step names of the logged lines "<ms> ms - <name>", in their order.
QStringList loggedSteps(const std::string& output)
{
    QStringList steps;
    for (const QString& line : QString::fromStdString(output).split('\n')) {
        const int at = line.indexOf(QStringLiteral(" ms - "));
        bool number = false;
        // at > 0 requires something before the marker; the mid below skips the six characters of "
        // ms - ".
        if (at > 0) line.left(at).toInt(&number);
        if (number) steps << line.mid(at + 6);
    }
    return steps;
}

TEST(MainWindowConstruction, StepsAreLoggedInTheirOrder)
{
    RecordingProject project;
    ProjectScope scope(&project);
    // The window is built and destroyed inside the capture, so the log holds its whole
    // construction.
    testing::internal::CaptureStdout();
    { HDRMainWindow window(0, QString(), QStringLiteral("Test OS")); }
    const std::string output = testing::internal::GetCapturedStdout();
    const QStringList expected = {
        "LoadAllOndrelSeriesIniInformation", "LoadAllLinkIniInformation", "AddonLoadAllInformation",
        "Create m_pHDRStatistic", "setStyleSheetFromCSS", "createOptionsWindow", "createToolBars",
        "createExposureDock", "createHDROperatorDock", "createExifDock", "createHistogramDock",
        "createPostProcessingDock", "createPresetDock", "createStartScreen", "createInfoDock",
        "createInfoDockStart", "createRAWDevelopmentWindow", "createAboutWindow", "createShortcutWindow",
        "createRawformatWindow", "createTMStyleWindow", "createGradientWindow", "createStyleSelectWindow",
        "createPanoramaWindow", "createHistoryWindow", "createAlgorithmBrowserWindow",
        "createGeometyPainterWindow", "createStencilPainterWindow", "createSequencePlayerWindow",
        "createCompareDock", "createTimelineDock", "createRAWModule", "createSelectivePainter",
        "createTextureSelector", "createStatisticWindow", "createBenchmarkWindow", "createCropWindow",
        "createBatchWindow", "createPresetCombineWindow", "createImagePreview", "createShortCuts",
        "MainWindow Init"};
    // Docks log construction steps of their own in the same form; the window's steps keep their order.
    QStringList windowSteps;
    // Only the window's own step names are kept, so extra lines from the docks do not break the
    // order comparison.
    for (const QString& step : loggedSteps(output))
        if (expected.contains(step)) windowSteps << step;
    EXPECT_EQ(windowSteps, expected);

    // The start-time lines come right after the statistics step.
    const QString text = QString::fromStdString(output);
    // These are character positions in the log. The checks below require the statistics step, then
    // the current-time line, then the stylesheet step.
    const int statistic = text.indexOf(QStringLiteral(" ms - Create m_pHDRStatistic"));
    const int current = text.indexOf(QStringLiteral("Start at Current Time: "));
    const int style = text.indexOf(QStringLiteral(" ms - setStyleSheetFromCSS"));
    EXPECT_LT(statistic, current);
    EXPECT_LT(current, style);
}

TEST(MainWindowConstruction, DocksAndWindowsAreNamedOwnedAndHidden)
{
    RecordingProject project;
    ProjectScope scope(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The window is shown so visibility is meaningful. Its docks and windows must stay hidden
    // while the start info dock shows.
    window.show();
    const std::pair<QWidget*, const char*> members[] = {
        {reinterpret_cast<QWidget*>(window.optionsWindow()), "options_window"},
        {reinterpret_cast<QWidget*>(window.exifDock()), "m_pExifDock"},
        {reinterpret_cast<QWidget*>(window.histogramDock()), "m_pHistogramDock"},
        {reinterpret_cast<QWidget*>(window.postProcessingDock()), "m_pPostProcessingDockWidget"},
        {reinterpret_cast<QWidget*>(window.presetsDock()), "m_pPresetsDockWidget"},
        {reinterpret_cast<QWidget*>(window.welcomeWindow()), "m_pWelcomeWindow"},
        {window.infoDock(), "m_pInfoDockWidget"},
        {reinterpret_cast<QWidget*>(window.aboutWindow()), "about_window"},
        {reinterpret_cast<QWidget*>(window.shortcutWindow()), "shortcut_window"},
        {reinterpret_cast<QWidget*>(window.tmStyleWindow()), "tmstyle_window"},
        {reinterpret_cast<QWidget*>(window.gradientWindow()), "gradient_window"},
        {reinterpret_cast<QWidget*>(window.statisticWindow()), "statistic_window"},
        {reinterpret_cast<QWidget*>(window.presetCombineWindow()), "preset_combine_window"},
    };
    // The member pointer is only tested for null; the lookup itself goes by object name.
    for (const auto& [member, name] : members) {
        SCOPED_TRACE(name);
        // Found by its object name among the window's children: named, owned by the window.
        QWidget* found = window.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->parentWidget(), &window);
        EXPECT_FALSE(found->isVisible());
        if (member) {
            EXPECT_EQ(found->objectName(), QString::fromLatin1(name));
        }
    }
    HDRInfoDockWidget* start = window.infoDockStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->objectName(), QStringLiteral("m_pInfoDockWidgetStart"));
    EXPECT_TRUE(start->isVisible());
    ASSERT_NE(start->titleBarWidget(), nullptr);
    // The process-wide info dock pointer must be the window's info dock, not the start one.
    EXPECT_EQ(g_pInfoDockWidget, window.infoDock());
}

TEST(MainWindowConstruction, StartStateAndServices)
{
    RecordingProject project;
    ProjectScope scope(&project);
    int startedBefore = 0;
    {
        // A separate statistic reads the stored counter and is destroyed before the window builds
        // its own. The window's construction must then raise the counter by exactly one.
        HDRStatistic before(dataFolder());
        startedBefore = before.Counter(QStringLiteral("m_iProgramStarted"));
    }
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    EXPECT_EQ(MainWindowServices::instance(), static_cast<MainWindowServices*>(&window));
    EXPECT_EQ(window.exposureSeries(), nullptr);
    EXPECT_EQ(window.postProcessingChain(), nullptr);
    EXPECT_TRUE(window.projectPath().isEmpty());
    EXPECT_EQ(window.undoLevel(), -1);
    EXPECT_EQ(window.undoMaxLevel(), -1);
    EXPECT_EQ(window.GetSaveMode(), 8);
    EXPECT_TRUE(window.isFitPending());
    EXPECT_TRUE(window.isGreyPreview());
    EXPECT_FALSE(window.texturesLoaded());
    EXPECT_TRUE(window.acceptDrops());
    EXPECT_EQ(window.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(window.isEditWeightMaps());
    ASSERT_NE(window.statistic(), nullptr);
    EXPECT_EQ(window.statistic()->Counter(QStringLiteral("m_iProgramStarted")), startedBefore + 1);

    // The seam's members that the window serves.
    EXPECT_EQ(window.geometry(), static_cast<QMainWindow&>(window).geometry());
    EXPECT_FALSE(window.saveResultImageAction()->isEnabled());
    window.EnableResultAction();
    EXPECT_TRUE(window.saveResultImageAction()->isEnabled());
    EXPECT_FALSE(window.saveProjectAction()->isEnabled());
    window.enableSaveProjectAction();
    EXPECT_TRUE(window.saveProjectAction()->isEnabled());
    EXPECT_FALSE(window.IsPostProcessingDockVisible());
    // Cursors are loaded before pickCursor is asked for them; the hot spots compared are those of
    // cursors 4 and 0.
    LoadCursors();
    EXPECT_EQ(window.pickCursor(4).hotSpot(), QPoint(0, 29));
    EXPECT_EQ(window.pickCursor(0).hotSpot(), QPoint(16, 15));

    const int uses = window.statistic()->Counter(QStringLiteral("m_iSCPZoom100"));
    // AddUsage goes to the window's statistic and raises the named counter by one.
    window.AddUsage(QStringLiteral("m_iSCPZoom100"));
    EXPECT_EQ(window.statistic()->Counter(QStringLiteral("m_iSCPZoom100")), uses + 1);
}

TEST(MainWindowConstruction, StartTimeBookkeeping)
{
    struct Case
    {
        const char* what;
        bool stored;
        quint32 last;
        quint32 expectedLast;
        quint32 difference;
    };
    const quint32 now = 1700000000u;
    // The difference is now minus the stored time only when that is positive, otherwise 0. An
    // earlier start 1000 seconds back gives 1000, while a stored time 500 seconds ahead gives 0,
    // not a wrapped value. The last time printed is the stored one, or 0 when nothing was stored.
    const Case cases[] = {
        {"first start", false, 0, 0, 0},
        {"an earlier start", true, 1699999000u, 1699999000u, 1000},
        {"clock turned back", true, 1700000500u, 1700000500u, 0},
        {"same second", true, 1700000000u, 1700000000u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dataFolder() + QStringLiteral("starttime.ini");
        // The file is removed first, so the first-start case really has no stored time.
        QFile::remove(file);
        if (c.stored) {
            QSettings store(file, QSettings::IniFormat);
            store.setValue(QStringLiteral("StartTime"), c.last);
        }
        RecordingProject project;
        ProjectScope scope(&project);
        ClockScope clock(now);
        testing::internal::CaptureStdout();
        { HDRMainWindow window(0, QString(), QStringLiteral("Test OS")); }
        const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(output.contains(QStringLiteral("Start at Current Time: 1700000000\n")));
        EXPECT_TRUE(output.contains(QStringLiteral("Start at Last Time   : %1\n").arg(c.expectedLast)));
        EXPECT_TRUE(output.contains(QStringLiteral("Start at Difference  : %1\n").arg(c.difference)));
        // The file is read after the window is gone; every case expects it rewritten with the
        // current time.
        const QSettings after(file, QSettings::IniFormat);
        EXPECT_EQ(after.value(QStringLiteral("StartTime")).toUInt(), now);
    }
}

TEST(MainWindowConstruction, FileDialogFilters)
{
    RecordingProject project;
    ProjectScope scope(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    EXPECT_EQ(window.saveImageFilter(), QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit "
                                                       "(*.tiff);;PNG 16-Bit (*.png);;PPM 16-Bit (*.ppm);;Jpeg "
                                                       "16-Bit (*.jp2)"));
    EXPECT_EQ(window.saveImageFilter32(), QStringLiteral("Radiance RGBE (*.hdr);;Open EXR (*.exr);;TIFF 32-Bit "
                                                         "(*.tif32 *.tif);;Portable Floatmap 32-Bit (*.pfm)"));
    EXPECT_EQ(window.projectFilter(), QStringLiteral("Zalmo-Ondrel Projektdatei(*.tessaroProject)"));
    EXPECT_EQ(window.openProjectFilter(), QStringLiteral("Zalmo-Ondrel Projektdatei(*.tessaroProject);;Zalmo-Ondrel "
                                                         "Projektdatei(*.zalmoProject)"));
    const QString open = window.openImageFilter();
    EXPECT_TRUE(open.startsWith(QStringLiteral(
        "Alle Dateien (*.*);;JPEG (*.jpeg *.jpg *.jp2 *.jif);;TIFF (*.tif *.tiff *.tif32)")));
    EXPECT_TRUE(open.endsWith(
        QStringLiteral(";;Portable Pixmap (*.ppm);;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)")));
    // The open filter is checked only at its ends, plus its entry count: 30 entries separated by
    // ";;".
    EXPECT_EQ(open.split(QStringLiteral(";;")).size(), 30);
}

TEST(MainWindowConstruction, RecoveryOffer)
{
    struct Case
    {
        const char* what;
        QString arguments;
        bool present;
        QMessageBox::StandardButton answer;
        bool loads;
        bool asked;
        bool recoveryInterpreted;
        bool kept;
    };
    // The question comes only with no arguments and a recovery project present. On Yes the project
    // receives the recovery file's path; otherwise it receives the arguments. The recovery files
    // survive only when the load leaves no series, or when an argument skips the offer. Declining,
    // closing the box or a successful load removes them.
    const Case cases[] = {
        {"accepted and loaded", QString(), true, QMessageBox::Yes, true, true, true, false},
        {"accepted, load failed", QString(), true, QMessageBox::Yes, false, true, true, true},
        {"declined", QString(), true, QMessageBox::No, false, true, false, false},
        {"closed without a button", QString(), true, QMessageBox::NoButton, false, true, false, false},
        {"an argument", QStringLiteral("a.jpg"), true, QMessageBox::Yes, false, false, false, true},
        {"nothing to recover", QString(), false, QMessageBox::Yes, false, false, false, false},
    };
    const QString file = dataFolder() + QStringLiteral("Recover.tessaroProject");
    const QString data = dataFolder() + QStringLiteral("Recover.tessarodata");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        QDir(data).removeRecursively();
        // The project file holds just a section header, and the image inside the data folder is
        // left empty; presence is what the offer checks.
        if (c.present) {
            QDir().mkpath(data + QStringLiteral("/images"));
            QFile project(file);
            ASSERT_TRUE(project.open(QIODevice::WriteOnly));
            project.write("[Project]\n");
            QFile image(data + QStringLiteral("/images/0.png"));
            ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        }
        QList<MessageBoxRequest> questions;
        AnswerScope answers([&](const MessageBoxRequest& request) {
            questions << request;
            return c.answer;
        });
        RecordingProject project;
        project.loadSeries = c.loads;
        ProjectScope scope(&project);
        HDRMainWindow window(0, c.arguments, QStringLiteral("Test OS"));

        ASSERT_EQ(questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            const MessageBoxRequest& q = questions.first();
            EXPECT_EQ(q.icon, QMessageBox::Question);
            EXPECT_EQ(q.title, QStringLiteral("Automatisch gespeichertes Projekt"));
            EXPECT_EQ(q.text, QStringLiteral("Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie "
                                             "dieses einladen?"));
            EXPECT_EQ(q.acceptText, QStringLiteral("Ja"));
            EXPECT_EQ(q.rejectText, QStringLiteral("Nein"));
            EXPECT_TRUE(q.acceptIsDefault);
            EXPECT_EQ(q.styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        }
        // Every case hands exactly one startup message to the project, with the startup flag set.
        ASSERT_EQ(project.interpreted.size(), 1);
        EXPECT_EQ(project.interpreted.first(),
                  std::make_pair(c.recoveryInterpreted ? file : c.arguments, true));
        EXPECT_EQ(QFile::exists(file), c.present && c.kept);
        EXPECT_EQ(QFileInfo::exists(data), c.present && c.kept);
        // A recovered project counts as unsaved: it has no path, and saving the project is
        // enabled.
        if (c.loads) {
            EXPECT_TRUE(window.projectPath().isEmpty());
            EXPECT_TRUE(window.saveProjectAction()->isEnabled());
        }
    }
    QFile::remove(file);
    QDir(data).removeRecursively();
}

// A dock that records, while it is destroyed, what it can still reach of the main window.
class RecordingDock : public QDockWidget
{
public:
    // It is parented to the window, so Qt deletes it among the window's children, after the main
    // window's own destructor body has run.
    RecordingDock(QWidget* parent, std::function<void()> onDestroy) : QDockWidget(parent), m_onDestroy(std::move(onDestroy)) {}
    ~RecordingDock() override { m_onDestroy(); }

private:
    std::function<void()> m_onDestroy;
};

TEST(MainWindowTeardown, SeriesGoesFirstAndNothingReachesTheWindow)
{
    for (const bool withSeries : {false, true}) {
        SCOPED_TRACE(withSeries ? "with a series" : "without a series");
        RecordingProject project;
        project.loadSeries = withSeries;
        ProjectScope scope(&project);
        // The window is made on the heap so the test controls when it dies. The argument "a.jpg"
        // skips the recovery offer, and RecordingProject loads a series when asked.
        auto* window = new HDRMainWindow(0, QStringLiteral("a.jpg"), QStringLiteral("Test OS"));
        EXPECT_EQ(window->exposureSeries() != nullptr, withSeries);
        EXPECT_EQ(CExposureSeries::GetCurrent(), window->exposureSeries());
        bool ran = false;
        new RecordingDock(window, [&] {
            ran = true;
            // The window is half destroyed here: what is left of it is asked through the process-wide pointers.
            EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
            EXPECT_EQ(g_pMainWindow, nullptr);
            EXPECT_EQ(MainWindowServices::instance(), nullptr);
        });
        // File names and modification times are taken before deleting, so any file created or
        // rewritten by the destructor shows up.
        const QStringList before = QDir(dataFolder()).entryList(QDir::Files);
        QList<QDateTime> times;
        for (const QString& name : before) times << QFileInfo(dataFolder() + name).lastModified();
        delete window;
        EXPECT_TRUE(ran);
        // The destructor writes no file.
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), before);
        for (int i = 0; i < before.size(); ++i)
            EXPECT_EQ(QFileInfo(dataFolder() + before[i]).lastModified(), times[i]) << before[i].toStdString();
    }
}

TEST(MainWindowStyles, StartPageFromTheBackgroundColour)
{
    // The colour is written as lowercase hex without padding, so 0x00A0B0 gives "#a0b0", as the
    // next check shows.
    EXPECT_EQ(HDRMainWindow::StartPageHtml(0x2E2E2E),
              QStringLiteral("<html><body bgcolor=\"#2e2e2e\"><center> <p><img src=\"images/zalmobackpro.png\" "
                             "></p></center>"));
    EXPECT_TRUE(HDRMainWindow::StartPageHtml(0x00A0B0).startsWith(QStringLiteral("<html><body bgcolor=\"#a0b0\">")));

    RecordingProject project;
    ProjectScope scope(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The start page is derived from the current UI background colour.
    EXPECT_EQ(window.backgroundPage(), HDRMainWindow::StartPageHtml(MP_UI_GetBackgroundColor()));
}

TEST(MainWindowStyles, WindowSheetHasEveryMarkerResolvedAndItsImages)
{
    RecordingProject project;
    ProjectScope scope(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const QString sheet = window.styleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    // No unresolved STYLE_ marker may remain in the window's sheet.
    EXPECT_FALSE(sheet.contains(QStringLiteral("STYLE_")));
    // A step the style service does not know resolves only its base colour and leaves the step behind
    // ("#282828-1"), which Qt rejects as a colour.
    const QRegularExpression strayStep(QStringLiteral("#[0-9A-Fa-f]{6}[-+][0-9]"));
    EXPECT_FALSE(strayStep.match(sheet).hasMatch()) << strayStep.match(sheet).captured().toStdString();
    for (const char* selector :
         {"QWidget", "QScrollArea", "QLabel", "QMainWindow", "QGroupBox::title", "QGroupBox::indicator",
          "QProgressBar", "QCheckBox", "QListView", "QToolTip", "QDockWidget::title", "QToolBar::separator",
          "QToolButton", "QToolBar QPushButton", "QPushButton", "QMenu", "QMenuBar", "QSlider::groove:horizontal",
          "QTabBar", "QSpinBox", "QDoubleSpinBox", "QComboBox::drop-down", "QComboBox::down-arrow",
          "QScrollBar:vertical", "QScrollBar:horizontal", "QTextBrowser", "QTextEdit", "QLineEdit",
          "QFrame#GlobalFrame", "QWidget#properties_program", "QWidget#combine_addition", "QWidget#properties_calc",
          "QWidget#options_window", "QWidget#preset_combine_window", "QTabWidget::pane#options_programm_tab",
          "QTabWidget::pane#combine_presets_tab"})
        EXPECT_TRUE(sheet.contains(QLatin1String(selector))) << selector;
    EXPECT_TRUE(sheet.contains(QStringLiteral("font-family: \"Arial\"")));
    // Every image the sheet names as a resource path (":/...") must exist, and at least twelve are
    // expected.
    const QRegularExpression image(QStringLiteral("url\\((:/[^)]+)\\)"));
    int images = 0;
    for (auto it = image.globalMatch(sheet); it.hasNext(); ++images) {
        const QString path = it.next().captured(1);
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
    EXPECT_GE(images, 12);
}

TEST(MainWindowStyles, ButtonStylesAndTheStyleFile)
{
    RecordingProject project;
    ProjectScope scope(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    struct Case
    {
        bool red;
        const char* top;
        const char* bottom;
    };
    // Each style has a top and bottom gradient colour for its normal state.
    for (const Case& c : {Case{true, "#8f6f6f", "#7f5f5f"}, Case{false, "#6f8f6f", "#5f7f5f"}}) {
        SCOPED_TRACE(c.red ? "red" : "green");
        QPushButton button;
        if (c.red)
            window.setRedButtonStyle(&button);
        else
            window.setGreenButtonStyle(&button);
        const QString sheet = button.styleSheet();
        EXPECT_FALSE(sheet.contains(QStringLiteral("STYLE_")));
        // One rule per line, six in all, in the state order listed below.
        const QStringList rules = sheet.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(rules.size(), 6);
        const char* states[] = {"QPushButton {", "QPushButton:disabled {", "QPushButton:hover {",
                                "QPushButton:hover:checked {", "QPushButton:checked {", "QPushButton:pressed {"};
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(rules[i].startsWith(QLatin1String(states[i]))) << rules[i].toStdString();
        EXPECT_TRUE(rules[0].contains(QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %1, stop: 1 %2)")
                                          .arg(QLatin1String(c.top), QLatin1String(c.bottom))));
        EXPECT_TRUE(rules[0].contains(QStringLiteral(
            "border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #1f1f1f, stop: 1 #3f3f3f)")));
        // The radius marker resolved to the style's value for rounded corners less one.
        EXPECT_EQ(rules[1].count(QStringLiteral("border-radius:")), 1);
    }
    // Null buttons are passed to check that both setters return without a widget to style.
    window.setRedButtonStyle(nullptr);
    window.setGreenButtonStyle(nullptr);

    // One call writes the four keys, updates the window's style service and is visible to the
    // folder-settings readers; 0x123456 reads back as 1193046.
    window.saveStyleCode(99, 0x123456, true, 2);
    const QSettings file(dataFolder() + QStringLiteral("stylecode.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys().size(), 4);
    EXPECT_EQ(file.value(QStringLiteral("stylecode")).toInt(), 99);
    EXPECT_EQ(file.value(QStringLiteral("stylecolor")).toInt(), 1193046);
    EXPECT_EQ(file.value(QStringLiteral("styleborder")).toBool(), true);
    EXPECT_EQ(file.value(QStringLiteral("stylefontsize")).toInt(), 2);
    EXPECT_EQ(window.styleService().m_iStyleCode, 99);
    EXPECT_EQ(window.styleService().m_iStyleColor, 0x123456);
    EXPECT_TRUE(window.styleService().m_bStyleBorder);
    EXPECT_EQ(window.styleService().m_iStyleFontSize, 2);
    EXPECT_EQ(CStyleService::StyleCodeFromFolderSettings(), 99);
    EXPECT_EQ(CStyleService::StyleColorFromFolderSettings(), 0x123456);
    EXPECT_TRUE(CStyleService::StyleBorderFromFolderSettings());
    EXPECT_EQ(CStyleService::StyleFontSizeFromFolderSettings(), 2);
    QFile::remove(dataFolder() + QStringLiteral("stylecode.ini"));
}

TEST(MainWindowStore, CollapsibleStates)
{
    RecordingProject project;
    ProjectScope scope(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const QString file = dataFolder() + QStringLiteral("collapsibles.ini");
    QFile::remove(file);

    // An empty key is never stored: the file is not created, loading answers true, and no state is
    // reported.
    window.saveCollapsibleState(QString(), true);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(window.loadCollapsibleState(QString()));
    EXPECT_FALSE(window.hasCollapsibleState(QString()));

    // A key that was never saved also loads as true.
    EXPECT_TRUE(window.loadCollapsibleState(QStringLiteral("Missing/Key")));
    EXPECT_FALSE(window.hasCollapsibleState(QStringLiteral("Missing/Key")));

    // A key "Group/Name" is stored as the entry Name in group Group of collapsibles.ini.
    window.saveCollapsibleState(QStringLiteral("PostProcessingDock/Radar"), false);
    EXPECT_FALSE(window.loadCollapsibleState(QStringLiteral("PostProcessingDock/Radar")));
    EXPECT_TRUE(window.hasCollapsibleState(QStringLiteral("PostProcessingDock/Radar")));
    QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.childGroups(), QStringList{QStringLiteral("PostProcessingDock")});
    stored.beginGroup(QStringLiteral("PostProcessingDock"));
    EXPECT_EQ(stored.value(QStringLiteral("Radar")).toBool(), false);
    // Through the services, as the docks reach it.
    EXPECT_FALSE(MainWindowServices::instance()->loadCollapsibleState(QStringLiteral("PostProcessingDock/Radar")));
    QFile::remove(file);
}

} // namespace
