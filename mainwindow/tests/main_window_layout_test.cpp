// The main window's layout: default arrangement, window.ini, interface reset, dock modes, histogram display
// and shortcuts.

#include "hdr_main_window.h"
#include "work_dock_interfaces.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "views/compare/compare_dock.h"

#include "common/user_paths.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// The user's data folder: the statistic and window.ini are read from and written to it.
QString dataFolder() { return UserPaths::userFolder(); }
// The file name is appended straight onto the folder string, with no separator added.
QString windowIni() { return dataFolder() + QStringLiteral("window.ini"); }

// Project services that ignore every received message; installed so the window has a services
// instance to talk to.
class NoProject : public ProjectServices
{
public:
    void interpretReceivedMessage(const QString&, bool) override {}
};

class MainWindowLayout : public testing::Test
{
protected:
    MainWindowLayout()
    {
        // Installed and window.ini removed before any window exists, so each test starts from the
        // default layout.
        ProjectServices::setInstance(&m_Project);
        QFile::remove(windowIni());
    }
    ~MainWindowLayout() override
    {
        // Cleared in the destructor body, before m_Project is destroyed as a member, so the static
        // never points at a dead object.
        ProjectServices::setInstance(nullptr);
        QFile::remove(windowIni());
    }
    NoProject m_Project;
};

// Stands in for the series and HDR operator docks until their own kinds exist.
class StandInDock : public HDRDockWidget
{
public:
    // A plain HDR dock that the tests hand to the window as the series or the HDR dock.
    StandInDock(const QString& title, QWidget* parent) : HDRDockWidget(title, parent) {}
    // The help text is just the dock's title.
    void GetHelpText(QString& text) override { text = Title(); }
};

// Also implements IHdrOperatorDock with empty members; it only counts how often the window asks
// for the dynamics label to be updated.
class StandInOperatorDock : public StandInDock, public IHdrOperatorDock
{
public:
    explicit StandInOperatorDock(QWidget* parent) : StandInDock(QStringLiteral("HDR"), parent) {}
    QString CurrentOperatorKernel() const override { return QString(); }
    float CurrentParameter(int, int) const override { return 0.0f; }
    void SyncDeGhostControls() override {}
    // A plain member, not a slot: the window must reach it through the interface.
    void UpdateDynamicsLabel() override { ++dynamicsLabelUpdates; }
    void ApplyToolTipStyle() override {}
    void ApplyButtonStyles() override {}
    void ResetSmoothing() override {}
    void ResetDepthMap() override {}
    void SetImportApplication(const QString&, const QString&) override {}
    int dynamicsLabelUpdates = 0;
};

TEST(MainWindowDefaultLayout, Arithmetic)
{
    struct Case
    {
        QSize screen;
        QRect available;
        QMargins frame;
        QSize window;
        QPoint position;
    };
    // Size is 80% of the screen on each side, truncated: 1920 x 1080 gives 1536 x 864. Position
    // centres the framed window in the available area: (1920 − 1536) / 2 = 192. In the second case
    // (1366 − 1092 − 2) / 2 = 136 and (728 − 614 − 31) / 2 = 41.5, which truncates to 41. The
    // third screen starts at x 1920, so 1920 + 192 = 2112.
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}, {}, {1536, 864}, {192, 108}},
        // Each side truncated toward zero; a frame and a task bar move the centre.
        {{1366, 768}, {0, 0, 1366, 728}, {1, 30, 1, 1}, {1092, 614}, {136, 41}},
        {{1920, 1080}, {1920, 0, 1920, 1080}, {}, {1536, 864}, {2112, 108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        EXPECT_EQ(HDRMainWindow::DefaultWindowSize(c.screen), c.window);
        EXPECT_EQ(HDRMainWindow::DefaultWindowPosition(c.window, c.frame, c.available), c.position);
    }
    // The floating docks of the 1920 x 1080 example.
    const QPoint window(192, 108);
    // In this example 1388 = 192 + 1536 − 300 − 40 and 228 = 108 + 120.
    EXPECT_EQ(HDRMainWindow::DefaultExifDockPosition(window, 1536, 300), QPoint(1388, 228));
    // The histogram dock takes the same x; its y is the window top plus the exif dock's height
    // plus 170.
    EXPECT_EQ(HDRMainWindow::DefaultHistogramDockPosition(window, 1536, 300, 250), QPoint(1388, 108 + 250 + 170));
    // In this example 232 = 192 + 40 and 228 = 108 + 120.
    EXPECT_EQ(HDRMainWindow::DefaultCompareDockPosition(window), QPoint(232, 228));
}

TEST_F(MainWindowLayout, DefaultLayoutPlacesEveryDock)
{
    // Read from the data folder before the window exists, so the comparison holds whatever earlier
    // runs stored.
    HDRStatistic before(dataFolder());
    const int resetsBefore = before.Counter(QStringLiteral("m_iWindowsResetted"));
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The construction's own default layout is not counted.
    EXPECT_EQ(window.statistic()->Counter(QStringLiteral("m_iWindowsResetted")), resetsBefore);

    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The size comes from the whole screen, the position from the available area, with no frame
    // margins.
    const QSize size = HDRMainWindow::DefaultWindowSize(screen->geometry().size());
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.pos(), HDRMainWindow::DefaultWindowPosition(size, QMargins(), screen->availableGeometry()));

    StandInDock series(QStringLiteral("Belichtungsreihe"), &window);
    StandInDock hdr(QStringLiteral("HDR"), &window);
    window.setWorkDocks(&series, &hdr);
    QAction* frameColour = window.action(QStringLiteral("frameColorAct"));
    // Checked before the spy exists, so the spy records only the toggle caused by the reset.
    frameColour->setChecked(true);
    QSignalSpy toggled(frameColour, &QAction::toggled);
    // Shown first: isVisible on the docks means nothing while the window itself is hidden.
    window.show();
    window.restoreDefaultWindowState();

    EXPECT_EQ(window.statistic()->Counter(QStringLiteral("m_iWindowsResetted")), resetsBefore + 1);
    for (QDockWidget* left : std::initializer_list<QDockWidget*>{&hdr, &series, window.presetsDock()}) {
        EXPECT_EQ(window.dockWidgetArea(left), Qt::LeftDockWidgetArea);
        EXPECT_FALSE(left->isFloating());
    }
    EXPECT_EQ(window.dockWidgetArea(window.postProcessingDock()), Qt::RightDockWidgetArea);
    QDockWidget* exif = window.exifDock();
    QDockWidget* histogram = window.histogramDock();
    EXPECT_TRUE(exif->isFloating());
    EXPECT_TRUE(histogram->isFloating());
    EXPECT_FALSE(exif->isVisible());   // their actions are unchecked
    EXPECT_FALSE(histogram->isVisible());
    EXPECT_EQ(exif->pos(), HDRMainWindow::DefaultExifDockPosition(window.pos(), window.width(), exif->width()));
    EXPECT_EQ(histogram->pos(), HDRMainWindow::DefaultHistogramDockPosition(window.pos(), window.width(),
                                                                            histogram->width(), exif->height()));
    EXPECT_EQ(window.dockWidgetArea(window.infoDock()), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(window.infoDock()->isVisible());
    EXPECT_FALSE(window.action(QStringLiteral("showInfoAct"))->isChecked());
    EXPECT_EQ(window.dockWidgetArea(window.infoDockStart()), Qt::TopDockWidgetArea);
    EXPECT_TRUE(window.infoDockStart()->isVisible());   // no project: the information action is disabled
    // The compare dock floats near the window's top left corner, hidden while its action is unchecked.
    QDockWidget* compare = window.compareDock();
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isFloating());
    EXPECT_FALSE(compare->isVisible());
    EXPECT_EQ(compare->pos(), HDRMainWindow::DefaultCompareDockPosition(window.pos()));
    // The frame colour was toggled, so its slots ran with false.
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_FALSE(toggled.at(0).at(0).toBool());
    EXPECT_FALSE(frameColour->isChecked());
}

TEST_F(MainWindowLayout, WindowIniIsWrittenInItsOrder)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // Checked so that one stored flag reads back true.
    window.action(QStringLiteral("showHistogramAct"))->setChecked(true);
    window.readWriteWindowSettings(true);
    const QSettings stored(windowIni(), QSettings::IniFormat);
    // Every key of the layout, the central view's extra buttons among them.
    QStringList keys = stored.allKeys();
    // Sorted, because allKeys gives no fixed order.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"comparewindowact/checked", "exifact/checked", "framecoloract/checked",
                                 "histogramact/checked", "imagepreview/additional/checked", "infoact/checked",
                                 "infodock/height", "infodock/width",
                                 "presetsdock/height", "presetsdock/width", "timelinewindowact/checked",
                                 "window/geometry", "window/state"}));
    EXPECT_TRUE(stored.value(QStringLiteral("histogramact/checked")).toBool());
    EXPECT_FALSE(stored.value(QStringLiteral("exifact/checked")).toBool());
    EXPECT_FALSE(stored.value(QStringLiteral("window/state")).toByteArray().isEmpty());
    // Each dock's stored size is its current size.
    EXPECT_EQ(stored.value(QStringLiteral("presetsdock/width")).toUInt(), uint(window.presetsDock()->width()));
    EXPECT_EQ(stored.value(QStringLiteral("infodock/height")).toUInt(), uint(window.infoDock()->height()));
}

TEST_F(MainWindowLayout, WindowIniIsReadBackKeyByKey)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> values;
        bool presetsResized;
        bool histogram;
        bool frameColour;
        int toggles;   // toggled signals of the frame colour during construction
    };
    // A damaged or incomplete size pair leaves the default size. Only a stored true frame colour
    // adds a second toggle during construction.
    const Case cases[] = {
        {"no file", {}, false, false, false, 1},
        {"only the width", {{"presetsdock/width", 333}}, false, false, false, 1},
        {"a size pair", {{"presetsdock/width", 333}, {"presetsdock/height", 444}}, true, false, false, 1},
        // A damaged pair keeps the default layout's size.
        {"a size that is no number", {{"presetsdock/width", "abc"}, {"presetsdock/height", 444}}, false, false, false, 1},
        {"a zero size", {{"presetsdock/width", 0}, {"presetsdock/height", 444}}, false, false, false, 1},
        {"histogram shown", {{"histogramact/checked", true}}, false, true, false, 1},
        {"frame colour off", {{"framecoloract/checked", false}}, false, false, false, 1},
        {"frame colour on", {{"framecoloract/checked", true}}, false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts either with no file or with only its own keys.
        QFile::remove(windowIni());
        if (!c.values.empty()) {
            // The settings object is closed at the end of its scope, which writes the file before
            // the window reads it.
            QSettings store(windowIni(), QSettings::IniFormat);
            for (const auto& [key, value] : c.values) store.setValue(QString::fromLatin1(key), value);
        }
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        QDockWidget* presets = window.presetsDock();
        // The dock's width is fixed; its height shows whether the stored pair was taken.
        EXPECT_EQ(presets->height() == 444, c.presetsResized);
        EXPECT_EQ(window.action(QStringLiteral("showHistogramAct"))->isChecked(), c.histogram);
        EXPECT_EQ(window.action(QStringLiteral("showHistogramMenuAct"))->isChecked(), c.histogram);
        EXPECT_EQ(window.action(QStringLiteral("frameColorAct"))->isChecked(), c.frameColour);

        // Reading again counts the toggles: the stored value against the state the default layout left.
        QAction* frameColour = window.action(QStringLiteral("frameColorAct"));
        // The default layout unchecks the frame colour again, as in DefaultLayoutPlacesEveryDock.
        // The spy starts only after that, so it counts just the re-read: one toggle when true is
        // stored, none otherwise.
        frameColour->setChecked(true);
        window.restoreDefaultWindowState();
        QSignalSpy toggled(frameColour, &QAction::toggled);
        window.readWriteWindowSettings(false);
        EXPECT_EQ(toggled.size(), c.toggles - 1);
        EXPECT_EQ(frameColour->isChecked(), c.frameColour);

        // The information docks take turns by the information action.
        QAction* info = window.action(QStringLiteral("showInfoAct"));
        // Without a project the information action is disabled, so the start dock is shown and the
        // information dock stays hidden.
        EXPECT_EQ(window.infoDock()->isVisibleTo(&window), info->isEnabled() && info->isChecked());
        EXPECT_EQ(window.infoDockStart()->isVisibleTo(&window), !info->isEnabled());
    }

    // With a project shown the information action is enabled: the stored check decides.
    QFile::remove(windowIni());
    {
        QSettings store(windowIni(), QSettings::IniFormat);
        store.setValue(QStringLiteral("infoact/checked"), true);
    }
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // Enabling the action stands for a shown project, so the stored check alone decides which dock
    // is shown.
    window.action(QStringLiteral("showInfoAct"))->setEnabled(true);
    window.readWriteWindowSettings(false);
    EXPECT_TRUE(window.action(QStringLiteral("showInfoAct"))->isChecked());
    EXPECT_TRUE(window.infoDock()->isVisibleTo(&window));
    EXPECT_FALSE(window.infoDockStart()->isVisibleTo(&window));
}

TEST_F(MainWindowLayout, InterfaceResetAsksWhenTheOptionsSaySo)
{
    struct Case
    {
        const char* what;
        bool ask;
        QMessageBox::StandardButton answer;
        bool resets;
    };
    // NoButton stands for the question box being closed without an answer; like a No, it resets
    // nothing.
    const Case cases[] = {
        {"confirmed", true, QMessageBox::Yes, true},
        {"declined", true, QMessageBox::No, false},
        {"closed", true, QMessageBox::NoButton, false},
        {"no question", false, QMessageBox::No, true},
    };
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QCheckBox* safety = nullptr;
    // The option is found by its visible text.
    for (QCheckBox* box : window.optionsWindow()->findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Sicherheitsabfragen immer anzeigen")) safety = box;
    ASSERT_NE(safety, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        safety->setChecked(c.ask);
        QList<MessageBoxRequest> questions;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            questions << request;
            return c.answer;
        });
        QStringList triggered;
        QList<QMetaObject::Connection> recorders;
        // Records which of the three actions the reset triggers, and in what order.
        for (const char* name : {"styleSheet3Act", "fontSize2Act", "restoreDefaultWindowStateAct"})
            recorders << QObject::connect(window.action(QString::fromLatin1(name)), &QAction::triggered,
                                          [&triggered, name] { triggered << QString::fromLatin1(name); });
        // Reached through its action, as the menu does.
        window.action(QStringLiteral("resetInterfaceSettingsAct"))->trigger();
        // Disconnected each round: the lambdas refer to this round's list, which is gone in the
        // next round.
        for (const auto& recorder : recorders) QObject::disconnect(recorder);

        ASSERT_EQ(questions.size(), c.ask ? 1 : 0);
        if (c.ask) {
            const MessageBoxRequest& question = questions.first();
            EXPECT_EQ(question.icon, QMessageBox::Question);
            EXPECT_EQ(question.title, QStringLiteral("Interface zurücksetzen"));
            EXPECT_EQ(question.text,
                      QStringLiteral("Sollen alle Interfaceeinstellungen auf Standardwerte zurückgesetzt werden?"));
            EXPECT_EQ(question.acceptText, QStringLiteral("Ja"));
            EXPECT_EQ(question.rejectText, QStringLiteral("Nein"));
            // The question's default button is the reject button.
            EXPECT_FALSE(question.acceptIsDefault);
        }
        // A reset triggers style sheet, font size and window layout, in that order.
        EXPECT_EQ(triggered, c.resets ? QStringList({"styleSheet3Act", "fontSize2Act", "restoreDefaultWindowStateAct"})
                                      : QStringList());
    }
}

TEST_F(MainWindowLayout, HideAllSubWindowsHidesWhatBelongsToAProject)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    StandInDock series(QStringLiteral("Belichtungsreihe"), &window);
    StandInDock hdr(QStringLiteral("HDR"), &window);
    window.setWorkDocks(&series, &hdr);
    window.show();
    // Everything here belongs to a project and is shown first, so the hide below is what makes it
    // invisible.
    QList<QWidget*> shown{&series, &hdr, window.presetsDock(), window.postProcessingDock(), window.compareDock(),
                          window.exifDock(), window.histogramDock(),
                          window.imageToolBar()};
    for (QWidget* widget : shown) widget->show();
    window.hideAllSubWindows();
    for (QWidget* widget : shown) EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
    // Hiding also leaves the window with no post-processing chain.
    EXPECT_EQ(window.postProcessingChain(), nullptr);
    // The main tool bar is not part of a project and stays visible.
    EXPECT_TRUE(window.mainToolBar()->isVisible());
}

TEST_F(MainWindowLayout, DockModesShowThePairOfTheStep)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    window.show();
    StandInDock series(QStringLiteral("Belichtungsreihe"), &window);
    StandInOperatorDock hdr(&window);

    // The window builds its own exposure series and HDR operator docks: the series modes show those and
    // hide the post-processing pair, the post-processing modes the other way round.
    auto* ownSeries = window.findChild<QDockWidget*>(QStringLiteral("m_pExposureSeriesDock"));
    auto* ownOperator = window.findChild<QDockWidget*>(QStringLiteral("m_pHDROperatorDock"));
    ASSERT_NE(ownSeries, nullptr);
    ASSERT_NE(ownOperator, nullptr);
    struct Own
    {
        int mode;
        bool seriesShown;
        bool presetsShown;
    };
    // Modes 1 and 2 show the series pair, 3 and 4 the post-processing pair, and 0 shows neither.
    // Mode 3 marks the presets title.
    const Own own[] = {{1, true, false}, {2, true, false}, {3, false, true}, {4, false, true}, {0, false, false}};
    for (const Own& c : own) {
        SCOPED_TRACE(c.mode);
        window.updateDockWidgets(c.mode);
        EXPECT_EQ(ownSeries->isVisible(), c.seriesShown);
        EXPECT_EQ(ownOperator->isVisible(), c.seriesShown);
        EXPECT_EQ(window.presetsDock()->isVisible(), c.presetsShown);
        EXPECT_EQ(window.postProcessingDock()->isVisible(), c.presetsShown);
        EXPECT_EQ(window.presetsDock()->windowTitle(),
                  c.mode == 3 ? QStringLiteral(">> Voreinstellungen <<") : QStringLiteral("Voreinstellungen"));
        EXPECT_EQ(window.action(QStringLiteral("postProcessingAct"))->isChecked(), c.presetsShown);
    }

    window.setWorkDocks(&series, &hdr);
    HDRPresetsDockWidget* presets = window.presetsDock();
    HDRPostProcessingDockWidget* expert = window.postProcessingDock();
    struct Case
    {
        int mode;
        bool seriesDocks;
        bool presetDocks;
    };
    // Mode 7 has no pair of its own and hides all four docks, as mode 0 does.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, false},
                          {3, false, true},  {4, false, true}, {7, false, false}};
    QList<QDockWidget*> docks{&series, &hdr, presets, expert};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // A spy is attached to each dock's visibilityChanged before every mode switch.
        for (QDockWidget* dock : docks) spies.push_back(std::make_unique<QSignalSpy>(dock, &QDockWidget::visibilityChanged));
        window.updateDockWidgets(c.mode);
        EXPECT_EQ(series.isVisible(), c.seriesDocks);
        EXPECT_EQ(hdr.isVisible(), c.seriesDocks);
        EXPECT_EQ(presets->isVisible(), c.presetDocks);
        EXPECT_EQ(expert->isVisible(), c.presetDocks);
        EXPECT_EQ(presets->windowTitle(),
                  c.mode == 3 ? QStringLiteral(">> Voreinstellungen <<") : QStringLiteral("Voreinstellungen"));
        EXPECT_EQ(expert->windowTitle(),
                  c.mode == 4 ? QStringLiteral(">> Expertenmodus <<") : QStringLiteral("Expertenmodus"));
        EXPECT_EQ(window.action(QStringLiteral("postProcessingAct"))->isChecked(), c.presetDocks);
        EXPECT_EQ(window.isPostProcessingWorkspace(), c.presetDocks);
        // The mode switch makes none of the four docks emit visibilityChanged.
        for (const auto& spy : spies) EXPECT_EQ(spy->size(), 0);
    }
    // Every mode lets the HDR operator dock update its dynamics text, through its interface.
    EXPECT_EQ(hdr.dynamicsLabelUpdates, int(std::size(cases)));
}

TEST_F(MainWindowLayout, HistogramFromAnExposureOrTheChainResult)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QAction* toolBarHistogram = window.action(QStringLiteral("showHistogramAct"));
    QAction* menuHistogram = window.action(QStringLiteral("showHistogramMenuAct"));
    HDRHistogramDockWidget* dock = window.histogramDock();
    // The cache key identifies the theme icon, so any replacement of the icon shows up as a new
    // key.
    const qint64 themeIcon = toolBarHistogram->icon().cacheKey();

    // Neither an exposure nor a result: nothing changes, not even the icon.
    CPostProcessing::FreeWorkBuffers();
    const qint64 pictureBefore = dock->Picture()->pixmap().cacheKey();
    window.renderHistogram(nullptr, false, 270, 160, true);
    window.renderHistogram(nullptr, true, 270, 160, true);   // no result exists either
    EXPECT_EQ(toolBarHistogram->icon().cacheKey(), themeIcon);
    EXPECT_EQ(dock->Picture()->pixmap().cacheKey(), pictureBefore);

    // An exposure with a small preview: the picture and the 32 x 28 icon.
    std::vector<unsigned short> pixels(300 * 200 * 3);
    // Varied channel values, so the histogram picture has something to show.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned short>((i * 97) % 65536);
    CExposure exposure;
    // The exposure borrows the vector's pixels; the pointer is cleared after the call, so the
    // exposure no longer refers to that memory.
    exposure.m_pPreview = pixels.data();
    exposure.m_iPreviewWidth = 300;
    exposure.m_iPreviewHeight = 200;
    window.renderHistogram(&exposure, false, 270, 160, true);
    exposure.m_pPreview = nullptr;
    const QPixmap picture = dock->Picture()->pixmap();
    EXPECT_EQ(picture.size(), QSize(270, 160));
    EXPECT_NE(picture.cacheKey(), pictureBefore);
    EXPECT_NE(toolBarHistogram->icon().cacheKey(), themeIcon);
    // The tool bar's icon becomes a 32 x 28 picture of the histogram.
    EXPECT_EQ(toolBarHistogram->icon().availableSizes().value(0), QSize(32, 28));
    // The menu action keeps its theme icon.
    EXPECT_EQ(menuHistogram->icon().name(), QStringLiteral("histogramm"));

    // The chain's result.
    ASSERT_TRUE(CPostProcessing::PrepareSource(pixels.data(), QSize(300, 200), QSize(300, 200), false));
    const qint64 exposureIcon = toolBarHistogram->icon().cacheKey();
    window.renderHistogram(nullptr, true, 200, 100, true);
    EXPECT_EQ(dock->Picture()->pixmap().size(), QSize(200, 100));
    EXPECT_NE(toolBarHistogram->icon().cacheKey(), exposureIcon);
    // Freed again, so later tests start without a result.
    CPostProcessing::FreeWorkBuffers();
}

TEST_F(MainWindowLayout, InformationActionThroughTheServices)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    window.show();
    MainWindowServices* services = MainWindowServices::instance();
    // The window itself is the services instance.
    ASSERT_EQ(services, static_cast<MainWindowServices*>(&window));
    QAction* info = window.action(QStringLiteral("showInfoAct"));
    QSignalSpy toggled(info, &QAction::toggled);
    struct Case
    {
        bool enabled;
        bool checked;
        bool dockShown;
    };
    // A checked but disabled action leaves the dock hidden; the dock is shown only when the action
    // is both enabled and checked.
    const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.checked);
        info->setEnabled(c.enabled);
        services->setInfoActionChecked(c.checked);
        EXPECT_EQ(services->isInfoActionChecked(), c.checked);
        EXPECT_EQ(services->isInfoActionEnabled(), c.enabled);
        EXPECT_EQ(window.infoDock()->isVisible(), c.dockShown);
    }
    // The check is set quietly: the action's own connections do not run.
    EXPECT_EQ(toggled.size(), 0);
}

// Runs a test in a program folder whose settings hold the given shortcuts file (or none), with the shipped
// presets the presets dock needs.
class ShortcutFolder
{
public:
    // m_previous is declared before m_folder, so the old folder is read before the temporary
    // folder is created.
    explicit ShortcutFolder(const QByteArray* shortcuts) : m_previous(QDir::currentPath())
    {
        QDir().mkpath(m_folder.path() + QStringLiteral("/settings"));
        const QDir shipped(m_previous + QStringLiteral("/settings"));
        // Copies the shipped preset files next to the shortcuts, since the presets dock needs
        // them.
        for (const QString& name : shipped.entryList({QStringLiteral("zalmopp_v3_*.ini")}, QDir::Files))
            QFile::copy(shipped.filePath(name), m_folder.path() + QStringLiteral("/settings/") + name);
        if (shortcuts) {
            QFile file(m_folder.path() + QStringLiteral("/settings/shortcuts.ini"));
            // The file is closed when it leaves this scope, before the window reads it.
            if (file.open(QIODevice::WriteOnly)) file.write(*shortcuts);
        }
        // The window reads its settings relative to the current folder.
        QDir::setCurrent(m_folder.path());
    }
    // Returns to the old folder; m_folder is destroyed after this body, which removes the
    // temporary folder once the test has left it.
    ~ShortcutFolder() { QDir::setCurrent(m_previous); }
    // Reads from the current folder, so it must be called before a ShortcutFolder changes that
    // folder, as the test below does.
    static QByteArray shipped()
    {
        QFile file(QDir::currentPath() + QStringLiteral("/settings/shortcuts.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString m_previous;
    QTemporaryDir m_folder;
};

// The menu actions that the shipped shortcuts file is expected to bind.
const char* const kMenuKeys[] = {
    "newProjectAct", "openProjectAct", "saveProjectAct", "saveProjectAsAct", "loadImageAct", "saveResultImageAct",
    "sendResultImageToAct", "createExposureSeriesAct", "setUndoAct", "timelineWindowAct", "printResultImageAct",
    "clipboardResultImageAct", "exitAct", "rawModuleAct", "postProcessingAct", "rawDevelopmentAct",
    "restoreDefaultWindowStateAct", "propertiesAct", "batchProcessingAct", "homepageAct", "aboutAct", "showInfoAct",
    "showExifAct", "showHistogramMenuAct", "showFullscreenAct", "frameColorAct"};

TEST_F(MainWindowLayout, ShippedShortcutsAreBoundWithoutClashes)
{
    const QByteArray shipped = ShortcutFolder::shipped();
    ASSERT_FALSE(shipped.isEmpty());
    ShortcutFolder folder(&shipped);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QList<QKeySequence> used;
    for (const char* key : kMenuKeys) {
        SCOPED_TRACE(key);
        const QKeySequence sequence = window.action(QString::fromLatin1(key))->shortcut();
        EXPECT_FALSE(sequence.isEmpty());
        used << sequence;
    }
    // Actions outside the table get no shortcut.
    EXPECT_TRUE(window.action(QStringLiteral("example1Act"))->shortcut().isEmpty());
    EXPECT_EQ(window.action(QStringLiteral("exitAct"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(window.action(QStringLiteral("showFullscreenAct"))->shortcut(), QKeySequence(QStringLiteral("F11")));

    const QList<QShortcut*> others = window.otherShortcuts();
    // Six extra shortcuts, each owned by the window and active only while the window is active.
    ASSERT_EQ(others.size(), 6);
    for (QShortcut* shortcut : others) {
        EXPECT_EQ(shortcut->parent(), &window);
        EXPECT_EQ(shortcut->context(), Qt::WindowShortcut);
        used << shortcut->key();
    }
    // Every pair is compared, so each key sequence, whether from a menu action or an extra
    // shortcut, is used only once.
    for (int i = 0; i < used.size(); ++i)
        for (int j = i + 1; j < used.size(); ++j)
            EXPECT_NE(used[i], used[j]) << used[i].toString().toStdString();

    // The reference window lists what the manager handed out, the main window's keys among them.
    ASSERT_NE(window.shortcutWindow(), nullptr);
    EXPECT_TRUE(window.shortcutWindow()->ListText().contains(QStringLiteral("F11")));
    // The magnifier lock reaches the post-processing dock.
    EXPECT_TRUE(QObject::disconnect(window.magnifierLockShortcutObject(), &QShortcut::activated,
                                    window.postProcessingDock(), &HDRPostProcessingDockWidget::OnRadarLock));
}

TEST_F(MainWindowLayout, ShortcutsOnlyForWhatTheFileHolds)
{
    struct Case
    {
        const char* what;
        const char* file;   // null: no file
    };
    // A file that binds only the exit key, and no file at all.
    const Case cases[] = {{"only the exit key", "[Menu]\nexitAct=Ctrl+Q\n"}, {"no file", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = c.file ? QByteArray(c.file) : QByteArray();
        ShortcutFolder folder(c.file ? &text : nullptr);
        QList<MessageBoxRequest> boxes;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            boxes << request;
            // Every box is recorded and answered with NoButton; the test expects none to appear.
            return QMessageBox::NoButton;
        });
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        for (const QString& name : window.actionNames()) {
            QAction* action = window.action(name);
            // Names without an action are skipped.
            if (!action) continue;
            SCOPED_TRACE(name.toStdString());
            if (c.file && name == QLatin1String("exitAct"))
                EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
            else
                EXPECT_TRUE(action->shortcut().isEmpty());
        }
        // With no matching file entries, no extra shortcut is created and no message box is
        // raised.
        EXPECT_TRUE(window.otherShortcuts().isEmpty());
        EXPECT_TRUE(boxes.isEmpty());
    }
}

} // namespace
