/*
 * Builds and tears down the program's main window. The constructor runs a fixed sequence of steps,
 * most of them timed and logged by timedStep. It reads the link and add-on data, installs the
 * usage statistics and loads the style. It then creates the actions, menus, docks and hidden
 * sub-windows, restores the window layout, offers an auto-saved recovery project, interprets the
 * start arguments and starts the version and statistics downloads. g_pMainWindow and
 * MainWindowServices point to the window from early in construction until the destructor clears
 * them. Download answers are only taken within 2000 ms of m_fInitDoneTime.
 */
#include "hdr_main_window.h"

#include "file_downloader.h"
#include "hdr_about_window.h"
#include "hdr_tmstyle_window.h"
#include "main_window_loading.h"
#include "hdr_welcome_window.h"
#include "outside_link_browser.h"
#include "startup_steps.h"
#include "transfer_server.h"

#include "project_controller.h"
#include "remove_dir.h"

#include "batch/hdr_batch_window.h"
#include "batch/benchmark/hdr_benchmark_window.h"
#include "common/log.h"
#include "common/message_answer_hook.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "foundation/dialogs/hdr_gradient_window.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "foundation/gui/cursors.h"
#include "hdrui/hdr_exposure_dock.h"
#include "hdrui/hdr_operator_dock.h"
#include "hdrui/hdr_rawformat_window.h"
#include "hdrui/raw_development_window.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure_series.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"
#include "options/hdr_statistic_window.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_preset_combine_window.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "rawmodule/dialog/raw_module.h"
#include "common/program_version.h"
#include "common/project_services.h"
#include "engine/core/mp_state.h"
#include "engine/core/opencl_manager.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/runtime/runtime_state.h"
#include "resources/icon_theme.h"
#include "views/render/radar.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QAction>
#include <QMenu>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

// The process-wide main window pointer. It is set at the start of construction and cleared by the
// destructor only while it still points to that window.
HDRMainWindow* g_pMainWindow = nullptr;
// The info dock of the current main window. createInfoDocks sets it, and the destructor clears it
// only when it still points to this window's dock.
HDRInfoDockWidget* g_pInfoDockWidget = nullptr;

namespace {
// A replaceable time source held in a function-local static, so it is created on first use. It
// stays empty until setStartClock installs a function.
std::function<quint32()>& startClock()
{
    static std::function<quint32()> clock;
    return clock;
}

// Returns seconds since the epoch, taken from the installed clock when one is set and from the
// system clock otherwise. Both m_uStartTime and the start-time bookkeeping read it.
quint32 currentUtcSeconds()
{
    return startClock() ? startClock()() : quint32(QDateTime::currentSecsSinceEpoch());
}
} // namespace

void HDRMainWindow::setStartClock(std::function<quint32()> clock) { startClock() = std::move(clock); }

// Step order matters. The docks exist before the batch and preset-combine windows, which receive
// the dock pointers. The RAW development window is created before the batch window asks
// m_pRAWDevelopmentWindow for its dialog, and that dialog is null when the member is unset.
// siErrorFlag is only stored, and arguments reach offerRecoveryAndInterpret at the end.
HDRMainWindow::HDRMainWindow(int siErrorFlag, QString arguments, QString systemName)
    : QMainWindow(nullptr, Qt::WindowFlags()), m_iErrorFlag(siErrorFlag)
{
    m_sSystemName = systemName;
    m_sOpenCLVersion = OpenCLManager::getInstance()->getOpenCLVersion();
    m_sOpenCLDeviceName = OpenCLManager::getInstance()->getDeviceName();
    m_uStartTime = currentUtcSeconds();
    // Construction time is measured from here and logged as "MainWindow Init" near the end.
    const double constructionStart = MP_GetTimestamp();
    // Set before any dock or window exists, so their constructors can already reach the main window.
    g_pMainWindow = this;
    MainWindowServices::setInstance(this);

    // The folders and the server address are read once. The statistics, the settings files and
    // every download below use these copies.
    m_sDataFolder = UserPaths::userFolder();
    m_sHomeFolder = UserPaths::homeFolder();
    m_sTransferServer = TransferServer::Address();

    // timedStep runs its lambda at once and logs how long it took under the given name. The names
    // are log labels only and do not always match the function called.
    timedStep("LoadAllOndrelSeriesIniInformation", [this] { findInstalledFamilyProducts(); });
    timedStep("LoadAllLinkIniInformation", [this] { LoadAllLinkIniInformation(); });
    timedStep("AddonLoadAllInformation", [this] {
        // The lists the clean-up reads serve the loading too.
        CAddonFileLists lists;
        // The clean-up fills the lists before loading reads them, so the add-on folders are
        // scanned only once.
        cleanupAddonFiles(&lists);
        loadAddons(&lists);
    });
    LoadCursors();
    timedStep("Create m_pHDRStatistic", [this] { createStatistic(); });
    // Needs m_sDataFolder, set above, because starttime.ini is stored in that folder.
    startTimeBookkeeping();
    // The style settings are loaded before the sheet is resolved, because setStyleSheetFromCSS
    // passes the sheet through m_Style.
    timedStep("setStyleSheetFromCSS", [this] {
        m_Style.LoadStyleSettings();
        setStyleSheetFromCSS();
        Resources::selectIconTheme();
    });
    timedStep("createOptionsWindow", [this] { createOptionsWindow(); });
    // The actions come first because the menus and tool bars are built from them.
    timedStep("createToolBars", [this] {
        createActions();
        createMenus();
        createToolBars();
        setContextMenuPolicy(Qt::NoContextMenu);
    });
    InstallDockRenderers();   // the post-processing dock draws its radar and curve preview with them
    createDocks();
    createInfoDocks();

    timedStep("createRAWDevelopmentWindow", [this] {
        // Each sub-window below is a child of the main window, gets an object name and stays
        // hidden until it is asked for.
        auto* raw = new HDRRAWDevelopmentWindow(this);
        raw->setObjectName(QStringLiteral("raw_development_window"));
        raw->hide();
        setRawLoadOptionsWindow(raw);
    });
    timedStep("createAboutWindow", [this] {
        m_pAboutWindow = new HDRAboutWindow(this);
        m_pAboutWindow->setObjectName(QStringLiteral("about_window"));
        m_pAboutWindow->hide();
    });
    timedStep("createShortcutWindow", [this] {
        m_pShortcutWindow = new HDRShortcutWindow(this);
        m_pShortcutWindow->setObjectName(QStringLiteral("shortcut_window"));
        m_pShortcutWindow->hide();
    });
    timedStep("createRawformatWindow", [this] {
        auto* rawformat = new HDRRawformatWindow(this);
        rawformat->setObjectName(QStringLiteral("Rawformat window"));
        rawformat->hide();
        setRawformatWindow(rawformat);
    });
    timedStep("createTMStyleWindow", [this] {
        m_pTMStyleWindow = new HDRTMStyleWindow(this);
        m_pTMStyleWindow->setObjectName(QStringLiteral("tmstyle_window"));
        m_pTMStyleWindow->hide();
    });
    timedStep("createGradientWindow", [this] {
        m_pGradientWindow = new HDRGradientWindow(this);
        m_pGradientWindow->setObjectName(QStringLiteral("gradient_window"));
        m_pGradientWindow->hide();
    });
    timedStep("createStyleSelectWindow", [this] { createStyleSelectWindow(); });
    timedStep("createPanoramaWindow", [this] { createPanoramaWindow(); });
    timedStep("createHistoryWindow", [this] { createHistoryWindow(); });
    timedStep("createAlgorithmBrowserWindow", [this] { createAlgorithmBrowserWindow(); });
    timedStep("createGeometyPainterWindow", [this] { createGeometryPainterWindow(); });
    timedStep("createStencilPainterWindow", [this] { createStencilPainterWindow(); });
    timedStep("createSequencePlayerWindow", [this] { createSequencePlayerWindow(); });
    timedStep("createCompareDock", [this] { createCompareDock(); });
    timedStep("createTimelineDock", [this] { createTimelineDock(); });
    timedStep("createRAWModule", [this] {
        // The dialog's data only: its columns and panels are built when it is first opened.
        auto* module = new CRawModule(this);
        module->setObjectName(QStringLiteral("raw_adjust_window"));
        module->hide();
        m_pRawModule = module;
    });
    timedStep("createSelectivePainter", [this] { createSelectivePainter(); });
    createSRCompareWindow();   // no log line of its own
    timedStep("createTextureSelector", [this] { createTextureSelector(); });
    timedStep("createStatisticWindow", [this] {
        m_pStatisticWindow = new HDRStatisticWindow(this);
        m_pStatisticWindow->setObjectName(QStringLiteral("statistic_window"));
        m_pStatisticWindow->hide();
    });
    timedStep("createBenchmarkWindow", [this] {
        auto* benchmark = new HDRBenchmarkWindow(this);
        benchmark->setObjectName(QStringLiteral("benchmark_window"));
        benchmark->hide();
        setBenchmarkWindow(benchmark);
    });
    timedStep("createCropWindow", [this] { createCropWindow(); });
    timedStep("createBatchWindow", [this] {
        // Uses the RAW development window created earlier in the constructor; without it, the
        // batch window is built with a null options dialog.
        QDialog* rawOptions = m_pRAWDevelopmentWindow ? m_pRAWDevelopmentWindow->dialog() : nullptr;
        auto* batch = new HDRBatchWindow(this, m_pPresetsDockWidget, m_pPostProcessingDockWidget, m_pInfoDockWidget,
                                         rawOptions);
        batch->hide();
        // The RAW loading options window's interface is the main window's: the batch window knows its dialog only.
        if (rawOptions) connect(rawOptions, SIGNAL(closed()), batch, SLOT(rawDevelopmentClosed()));
        setBatchWindow(batch);
    });
    timedStep("createPresetCombineWindow", [this] {
        m_pPresetCombineWindow = new HDRPresetCombineWindow(this, m_pPresetsDockWidget);
        m_pPresetCombineWindow->setObjectName(QStringLiteral("preset_combine_window"));
        m_pPresetCombineWindow->hide();
    });
    timedStep("createImagePreview", [this] { createImagePreview(); });
    timedStep("createShortCuts", [this] { loadShortcuts(); });
    applyRadarToolTip();
    createImageLoading();

    buildFileFilters();
    updateWindowTitle();
    setAcceptDrops(true);

    // The default layout is applied before readWriteWindowSettings runs.
    restoreDefaultWindowState();
    // The default layout counts a reset of the user's; this one is not.
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iWindowsResetted"), -1);
    readWriteWindowSettings(false);
    // Every sub-window is hidden again after the settings are read.
    hideAllSubWindows();
    // Both info docks start with the background page that buildStartPageHtml built.
    if (m_pInfoDockWidget) m_pInfoDockWidget->setText(m_sBackgroundPage);
    if (m_pInfoDockWidgetStart) m_pInfoDockWidgetStart->setText(m_sBackgroundPage);

    updateCommandsWithoutWindow();
    LogPrintf("%d ms - MainWindow Init\n", int(MP_GetElapsedMs(constructionStart)));
    // The time reference of the download slots: construction is done.
    m_fInitDoneTime = MP_GetTimestamp();

    // Runs after m_fInitDoneTime is set. A slow answer to the recovery question, or a slow project
    // load, therefore uses up the 2000 ms in which download answers are accepted.
    offerRecoveryAndInterpret(arguments);

    // Cleared before the downloads start, so the version text stays empty until an answer is
    // handled.
    m_sVersionText.clear();
    startVersionAndStatDownloads();

    // From here on the window filters every event of the application, until the destructor removes
    // the filter.
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

HDRMainWindow::~HDRMainWindow()
{
    // Nothing may reach a window that is being destroyed: the docks destroyed below with the children
    // find the pointer and the services empty.
    if (g_pMainWindow == this) g_pMainWindow = nullptr;
    if (MainWindowServices::instance() == this) MainWindowServices::setInstance(nullptr);
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);

    // The window owns the exposure series and deletes it explicitly. The pointer is nulled so that
    // code running later in the teardown finds no series.
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    // The send-to menu has no parent, so that it takes no style sheet from the window.
    if (sendResultImageToAct) sendResultImageToAct->setMenu(static_cast<QMenu*>(nullptr));
    // The menu was detached from its action first, so the action keeps no pointer to the freed
    // menu.
    delete sendResultImageToMenu;
    // Only cleared here, not deleted.
    m_pPostProcessing = nullptr;

    // The statistics stay installed for the rest of the process' work; the process owns them.
    if (g_pInfoDockWidget == m_pInfoDockWidget) g_pInfoDockWidget = nullptr;
}

// Runs the step synchronously. An exception from the step passes through and skips the log line.
void HDRMainWindow::timedStep(const char* name, const std::function<void()>& step)
{
    const double start = MP_GetTimestamp();
    step();
    LogPrintf("%d ms - %s\n", int(MP_GetElapsedMs(start)), name);
}

namespace {
// The usage counters stay installed for the rest of the process' work, beyond the window that made them:
// the process owns them, so none is lost when a later window installs its own.
std::vector<std::unique_ptr<HDRStatistic>>& processStatistics()
{
    // Each createStatistic call appends one object and none is removed, so the pointers handed to
    // StatisticsServices stay valid until the process ends.
    static std::vector<std::unique_ptr<HDRStatistic>> kept;
    return kept;
}
}  // namespace

// Each main window adds its own statistics object for the data folder, makes it the global
// instance and counts one program start. Two windows in one process therefore give two objects and
// two start counts.
void HDRMainWindow::createStatistic()
{
    processStatistics().push_back(std::make_unique<HDRStatistic>(m_sDataFolder));
    m_pHDRStatistic = processStatistics().back().get();
    StatisticsServices::setInstance(m_pHDRStatistic);
    m_pHDRStatistic->Add(QStringLiteral("m_iProgramStarted"), 1);
}

// Logs the current start time, the previous start time and the gap between them, then stores the
// current time for the next start. Example: last 1000 and now 1600 gives 600. Last 1600 and now
// 1000 gives 0, and so does a missing key. The current time is stored in every case.
void HDRMainWindow::startTimeBookkeeping()
{
    const quint32 now = currentUtcSeconds();
    QSettings store(m_sDataFolder + QStringLiteral("starttime.ini"), QSettings::IniFormat);
    const bool known = store.contains(QStringLiteral("StartTime"));
    // A stored value that is not a number reads as 0 while known stays true, so the whole of now
    // is logged as the difference.
    const quint32 last = known ? store.value(QStringLiteral("StartTime")).toUInt() : 0u;
    // A first start has no difference; a clock turned back neither.
    const quint32 difference = known && last < now ? now - last : 0u;
    LogPrintf("Start at Current Time: %u\n", now);
    LogPrintf("Start at Last Time   : %u\n", last);
    LogPrintf("Start at Difference  : %u\n", difference);
    store.setValue(QStringLiteral("StartTime"), now);
}

void HDRMainWindow::createOptionsWindow()
{
    m_pOptionsWindow = new HDROptionsWindow(this);
    m_pOptionsWindow->setObjectName(QStringLiteral("options_window"));
    m_pOptionsWindow->hide();
}

// Each dock is created hidden and wired to main-window slots through connectByName, which skips
// and logs slots this class lacks. The post-processing dock's visibility signal is connected after
// all the steps, outside any timing.
void HDRMainWindow::createDocks()
{
    timedStep("createExposureDock", [this] {
        m_pExposureSeriesDock = new HDRExposureDockWidget(tr("Belichtungsreihe"), this);
        m_pExposureSeriesDock->setObjectName(QStringLiteral("m_pExposureSeriesDock"));
        m_pExposureSeriesDock->hide();
        connectByName(m_pExposureSeriesDock, SIGNAL(visibilityChanged(bool)), "dockVisibilityChanged(bool)");
    });
    timedStep("createHDROperatorDock", [this] {
        auto* dock = new HDROperatorDockWidget(tr("HDR Algorithmen"), this);
        dock->setObjectName(QStringLiteral("m_pHDROperatorDock"));
        dock->hide();
        m_pHDROperatorDock = dock;
        // Nothing can be emitted between the dock's construction and these connections.
        connectByName(dock, SIGNAL(operatorUpdated()), "operatorUpdated()");
        connectByName(dock, SIGNAL(operatorUpdatedForced()), "operatorUpdatedForced()");
    });
    timedStep("createExifDock", [this] {
        m_pExifDock = new HDRExifDockwidget(tr("Exif-Informationen"), this);
        m_pExifDock->setObjectName(QStringLiteral("m_pExifDock"));
        m_pExifDock->hide();
        connectByName(m_pExifDock, SIGNAL(closeClicked()), "exifDockClosed()");
    });
    timedStep("createHistogramDock", [this] {
        m_pHistogramDock = new HDRHistogramDockWidget(tr("HDR-Histogramm"), this);
        m_pHistogramDock->setObjectName(QStringLiteral("m_pHistogramDock"));
        m_pHistogramDock->hide();
        connectByName(m_pHistogramDock, SIGNAL(updateHistogram()), "updateHistogram()");
        connectByName(m_pHistogramDock, SIGNAL(showHistogram()), "showHistogram()");
        connectByName(m_pHistogramDock, SIGNAL(closeClicked()), "histogramDockClosed()");
    });
    timedStep("createPostProcessingDock", [this] {
        m_pPostProcessingDockWidget = new HDRPostProcessingDockWidget(tr("Expertenmodus"), this);
        m_pPostProcessingDockWidget->setObjectName(QStringLiteral("m_pPostProcessingDockWidget"));
        m_pPostProcessingDockWidget->hide();
        // The user folder is given to the dock before its collapsible states are restored.
        m_pPostProcessingDockWidget->SetUserFolder(m_sDataFolder);
        m_pPostProcessingDockWidget->RestoreCollapsibleStates();
    });
    timedStep("createPresetDock", [this] {
        m_pPresetsDockWidget = new HDRPresetsDockWidget(tr("Voreinstellungen"), this);
        m_pPresetsDockWidget->setObjectName(QStringLiteral("m_pPresetsDockWidget"));
        m_pPresetsDockWidget->hide();
        connectByName(m_pPresetsDockWidget, SIGNAL(visibilityChanged(bool)), "dockVisibilityChanged(bool)");
        connectByName(m_pPresetsDockWidget, SIGNAL(combineClicked()), "presetCombineClicked()");
    });
    connectByName(m_pPostProcessingDockWidget, SIGNAL(visibilityChanged(bool)), "dockVisibilityChanged(bool)");
}

// Looks up the normalised slot name in this class's meta-object before connecting, so a missing
// slot returns false instead of reaching connect. Example: "updateHistogram( )" is looked up as
// "updateHistogram()". A missing slot is logged unless isSlotOfLaterWindow accepts its name. A
// null sender returns false without any lookup.
bool HDRMainWindow::connectByName(QObject* sender, const char* signal, const char* slot, Qt::ConnectionType type)
{
    if (!sender) return false;
    const QByteArray normalised = QMetaObject::normalizedSignature(slot);
    if (metaObject()->indexOfSlot(normalised.constData()) < 0) {
        if (!isSlotOfLaterWindow(normalised)) LogPrintf("slot not available: %s\n", slot);
        return false;
    }
    // The slot is named in the "1" form the string-based connect expects for a slot.
    return bool(connect(sender, signal, this, (QByteArray("1") + slot).constData(), type));
}

// The start screen and its HTML page are built first. The main info dock becomes global through
// g_pInfoDockWidget. The start dock is docked at the top and shown at once.
void HDRMainWindow::createInfoDocks()
{
    timedStep("createStartScreen", [this] {
        createStartScreen();
        buildStartPageHtml();
    });
    timedStep("createInfoDock", [this] {
        m_pInfoDockWidget = new HDRInfoDockWidget(tr("Informationen"), this);
        m_pInfoDockWidget->setObjectName(QStringLiteral("m_pInfoDockWidget"));
        m_pInfoDockWidget->hide();
        g_pInfoDockWidget = m_pInfoDockWidget;
    });
    timedStep("createInfoDockStart", [this] {
        m_pInfoDockWidgetStart = new HDRInfoDockWidget(QString(), this);
        m_pInfoDockWidgetStart->setObjectName(QStringLiteral("m_pInfoDockWidgetStart"));
        addDockWidget(Qt::TopDockWidgetArea, m_pInfoDockWidgetStart);
        m_pInfoDockWidgetStart->show();
        m_pInfoDockWidgetStart->setStartMode(true);
        // An empty widget replaces the dock's default title bar, so no title or dock buttons are
        // drawn.
        m_pInfoDockWidgetStart->setTitleBarWidget(new QWidget());
        m_pInfoDockWidgetStart->setSizeLocked(false);
    });
}

void HDRMainWindow::buildFileFilters()
{
    // The open and save filters for ordinary images come from helpers; the 32-bit save filter and
    // both project filters are fixed here.
    m_sOpenImageFilter = openImageFilterText();
    m_sSaveImageFilter = saveImageFilterText();
    m_sSaveImageFilter32 = QStringLiteral("Radiance RGBE (*.hdr);;Open EXR (*.exr);;TIFF 32-Bit (*.tif32 *.tif);;"
                                          "Portable Floatmap 32-Bit (*.pfm)");
    m_sProjectFilter = tr("Zalmo-Ondrel Projektdatei") + QStringLiteral("(*.tessaroProject)");
    // Saving offers only the first project extension, while opening accepts both.
    m_sOpenProjectFilter = m_sProjectFilter + QStringLiteral(";;") + tr("Zalmo-Ondrel Projektdatei") +
                           QStringLiteral("(*.zalmoProject)");
}

// A recovery project is offered only when the program starts without arguments. If it is accepted,
// its path replaces the arguments and is interpreted like a start argument. A declined project is
// deleted together with its data folder. An accepted project is deleted only when the exposure
// series has images afterwards, and is kept otherwise. When arguments are given, an existing
// recovery file is left untouched.
void HDRMainWindow::offerRecoveryAndInterpret(QString arguments)
{
    const QString recoveryFile = m_sDataFolder + QStringLiteral("Recover") + QStringLiteral(".tessaroProject");
    const QString recoveryData = m_sDataFolder + QStringLiteral("Recover") + QStringLiteral(".tessarodata");
    bool offered = false;
    bool accepted = false;
    if (arguments.isEmpty() && QFile::exists(recoveryFile)) {
        MessageBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.title = tr("Automatisch gespeichertes Projekt");
        request.text = tr("Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?");
        request.acceptText = tr("Ja");
        request.rejectText = tr("Nein");
        request.acceptIsDefault = true;
        request.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        offered = true;
        if (MessageAnswerHook::ask(request) == QMessageBox::Yes) {
            arguments = recoveryFile;
            accepted = true;
        }
    }

    // Called even with an empty argument string, which is the case when nothing was given and
    // recovery was declined or not offered.
    InterpretReceivedMessage(arguments, true);

    if (!offered || !QFile::exists(recoveryFile)) return;
    // The recovery project may be the only copy of crashed work: it goes only once it is declined or
    // loaded, so a load that failed offers it again at the next start.
    const bool loaded = accepted && m_pExposureSeries && m_pExposureSeries->Count() > 0;
    if (accepted && !loaded) return;
    QFile::remove(recoveryFile);
    removeDir(recoveryData);
    if (accepted) {
        // The recovery file is gone, so the project path is cleared; the title is refreshed and
        // saving is enabled so the work can be stored under a new path.
        if (m_pProjectController) m_pProjectController->setProjectPath(QString());
        updateWindowTitle();
        if (saveProjectAct) saveProjectAct->setEnabled(true);
    }
}

// Forwards to the free function of the same name.
bool HDRMainWindow::removeDir(const QString& path) { return ::removeDir(path); }

void HDRMainWindow::EnableResultAction()
{
    if (saveResultImageAct) saveResultImageAct->setEnabled(true);
}

void HDRMainWindow::enableSaveProjectAction()
{
    if (saveProjectAct) saveProjectAct->setEnabled(true);
}

bool HDRMainWindow::IsPostProcessingDockVisible() const
{
    return m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible();
}

void HDRMainWindow::AddUsage(const QString& id)
{
    if (m_pHDRStatistic) m_pHDRStatistic->Add(id, 1);
}

// An empty key gives false without opening the settings file.
bool HDRMainWindow::hasCollapsibleState(const QString& key) const
{
    if (key.isEmpty()) return false;
    const QSettings store(m_sDataFolder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    return store.contains(key);
}

// Opens collapsibles.ini on each call. An empty or unknown key gives true, and a stored key gives
// its value. Example: a key saved with false reads false, and a key never saved reads true.
bool HDRMainWindow::loadCollapsibleState(const QString& key) const
{
    const QSettings store(m_sDataFolder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    if (key.isEmpty() || !store.contains(key)) return true;
    return store.value(key).toBool();
}

void HDRMainWindow::saveCollapsibleState(const QString& key, bool collapsed)
{
    // An empty key is ignored, so nothing is ever stored under it.
    if (key.isEmpty()) return;
    QSettings store(m_sDataFolder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    store.setValue(key, collapsed);
}

// Kind 4 gives the pipette cursor; every other value gives the cross.
QCursor HDRMainWindow::pickCursor(int kind) const { return kind == 4 ? g_CursorPipette : g_CursorCross; }

int HDRMainWindow::execGradientWindow()
{
    if (!m_pGradientWindow) return -1;
    // Returns -1 when the window is missing or the dialog is rejected, and otherwise the index the
    // window reports.
    return m_pGradientWindow->exec() == QDialog::Accepted ? m_pGradientWindow->SelectedIndex() : -1;
}

// Reads the flat style sheet from the resources. If the resource cannot be opened, the current
// sheet stays unchanged. Otherwise the text goes through m_Style.getStyleSheet before it is
// applied.
void HDRMainWindow::setStyleSheetFromCSS()
{
    QFile file(QStringLiteral(":/styles/style_flat.css"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QString resolved = m_Style.getStyleSheet(text);
    // The round trip through Latin-1 keeps only characters that Latin-1 can encode.
    setStyleSheet(QString::fromLatin1(resolved.toLatin1()));
}

// Writes to stylecode.ini in a freshly read user folder, not m_sDataFolder, and mirrors the four
// values into m_Style. It does not apply the style sheet again.
void HDRMainWindow::saveStyleCode(int code, int colour, bool border, int fontSize)
{
    QSettings store(UserPaths::userFolder() + QStringLiteral("stylecode.ini"), QSettings::IniFormat);
    store.setValue(QStringLiteral("stylecode"), code);
    store.setValue(QStringLiteral("stylecolor"), colour);
    store.setValue(QStringLiteral("styleborder"), border);
    store.setValue(QStringLiteral("stylefontsize"), fontSize);
    m_Style.m_iStyleCode = code;
    m_Style.m_iStyleColor = colour;
    m_Style.m_bStyleBorder = border;
    m_Style.m_iStyleFontSize = fontSize;
}

// The colour is written in hexadecimal without zero padding. Example: 0x3f3f3f gives bgcolor
// "#3f3f3f", but 0xff gives "#ff". A negative value is converted to unsigned first and so gives
// eight hex digits.
QString HDRMainWindow::StartPageHtml(int backgroundColour)
{
    // The picture lies in the program's "images" folder; "/" is the folder separator here.
    return QStringLiteral("<html><body bgcolor=\"#") + QString::number(uint(backgroundColour), 16) +
           QStringLiteral("\"><center> <p><img src=\"images/zalmobackpro.png\" ></p></center>");
}

void HDRMainWindow::buildStartPageHtml() { m_sBackgroundPage = StartPageHtml(MP_UI_GetBackgroundColor()); }

// Builds six rules for the normal, disabled, hover, hover-checked, checked and pressed states. The
// red and green variants differ only in the normal rule's gradient: red runs from #8f6f6f to
// #7f5f5f. The STYLE_ placeholders are left in the text, and the callers below pass it through
// m_Style.getStyleSheet.
QString HDRMainWindow::ButtonStyleText(bool red)
{
    const QString gradient = QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %1, stop: 1 %2)");
    auto rule = [&](const QString& state, const QString& top, const QString& bottom, const QString& border,
                    const QString& text) {
        return QStringLiteral("QPushButton%1 { background-color: %2; border: 1px solid %3; border-radius: "
                              "STYLE_BORDERRADIUS-1; color: %4; }\n")
            .arg(state, gradient.arg(top, bottom), border, text);
    };
    // The borders are written as gradients, like the backgrounds.
    const QString darkBorder = gradient.arg(QStringLiteral("#1f1f1f"), QStringLiteral("#3f3f3f"));
    const QString greyBorder = gradient.arg(QStringLiteral("#STYLE_BORDERCOLOR+1"), QStringLiteral("#STYLE_BORDERCOLOR+3"));
    const QString text = QStringLiteral("#STYLE_TEXTCOLOR+1");
    return rule(QString(), red ? QStringLiteral("#8f6f6f") : QStringLiteral("#6f8f6f"),
                red ? QStringLiteral("#7f5f5f") : QStringLiteral("#5f7f5f"), darkBorder, text) +
           rule(QStringLiteral(":disabled"), QStringLiteral("#STYLE_BACKGROUND+4"), QStringLiteral("#STYLE_BACKGROUND+5"),
                greyBorder, QStringLiteral("#STYLE_TEXTCOLOR-4")) +
           rule(QStringLiteral(":hover"), QStringLiteral("#STYLE_MAINCOLOR"), QStringLiteral("#STYLE_MAINCOLOR+1"),
                QStringLiteral("#STYLE_MAINCOLOR+3"), text) +
           rule(QStringLiteral(":hover:checked"), QStringLiteral("#STYLE_MAINCOLOR+1"),
                QStringLiteral("#STYLE_MAINCOLOR+3"), QStringLiteral("#STYLE_MAINCOLOR+3"), text) +
           rule(QStringLiteral(":checked"), QStringLiteral("#STYLE_MAINCOLOR"), QStringLiteral("#STYLE_MAINCOLOR+1"),
                QStringLiteral("#STYLE_MAINCOLOR"), text) +
           rule(QStringLiteral(":pressed"), QStringLiteral("#STYLE_MAINCOLOR-2"), QStringLiteral("#STYLE_MAINCOLOR-1"),
                greyBorder, text);
}

void HDRMainWindow::setRedButtonStyle(QPushButton* button)
{
    if (button) button->setStyleSheet(m_Style.getStyleSheet(ButtonStyleText(true)));
}

void HDRMainWindow::setGreenButtonStyle(QPushButton* button)
{
    if (button) button->setStyleSheet(m_Style.getStyleSheet(ButtonStyleText(false)));
}

void HDRMainWindow::InterpretReceivedMessage(const QString& message, bool startUp)
{
    // Without a project service instance the message is dropped.
    if (ProjectServices* project = ProjectServices::instance())
        project->interpretReceivedMessage(message, startUp);
}

bool HDRMainWindow::saveProjectTo(const QString& path)
{
    ProjectServices* project = ProjectServices::instance();
    // Gives false when no project service instance exists.
    return project && project->saveProjectTo(path);
}

// Handles messages that a second instance passes on. They are interpreted as not coming from the
// start-up path.
void HDRMainWindow::receiveMessage(QString message)
{
    LogPrintf("Message received: %s\n", message.toUtf8().constData());
    InterpretReceivedMessage(message, false);
}

// Joins two translated texts with a blank. Qt returns the source text when no translation exists,
// so the key is never empty. The key is the prefix of the version file's entries and part of the
// statistics address.
QString HDRMainWindow::ProductKey()
{
    return QStringLiteral("%1 %2").arg(QCoreApplication::translate("Program", "VERSION_NAME ZALMO"),
                                       QCoreApplication::translate("Program", "ZALMO VERSION_PRO"));
}

void HDRMainWindow::LoadAllLinkIniInformation()
{
    m_sOrderLinkText.clear();
    m_sCaptionText.clear();
    // The caption is stored with a " - " prefix only when the link file gives a non-empty one.
    const Startup::SLinkFileTexts links = Startup::ReadLinkFile(QStringLiteral("settings/link_zalmo.ini"));
    m_sOrderLinkText = links.orderLink;
    if (!links.caption.isEmpty()) m_sCaptionText = QStringLiteral(" - ") + links.caption;
    m_sHomepageCode = tr("HomepageURL ZALMO PRO");
    // Without a translation the key itself comes back: it is no address, and must not appear as one in the
    // start page, the about window or the image caption.
    if (m_sHomepageCode == QLatin1String("HomepageURL ZALMO PRO")) m_sHomepageCode.clear();
    m_sOrderpageCode = QString();
}

// The start page is the translated text with the order link placed in front, the picture name
// swapped and the homepage code put in. The homepage code is empty when no translation gave an
// address. The welcome file name ends in the locale, so de_DE gives "_de_DE.html", and a missing
// runtime state leaves the locale empty. This download is not logged.
void HDRMainWindow::createStartScreen()
{
    QString page = tr("Zalmo Ondrel Start");
    page.prepend(m_sOrderLinkText);
    page.replace(QStringLiteral("startup.png"), QStringLiteral("zalmostartuppro.png"), Qt::CaseInsensitive);
    page.replace(QStringLiteral("CODE_HOMEPAGEURL"), m_sHomepageCode, Qt::CaseInsensitive);

    const CRuntimeState* runtime = CRuntimeState::GetInstance();
    const QString locale = runtime ? runtime->m_Locale : QString();
    // The downloader is null when no transfer server is configured, and then no connection is
    // made.
    m_pWelcomeDownloader = StartDownload(QStringLiteral("/ondrel/int/") + QStringLiteral("welcome_") +
                                             QStringLiteral("zalmo") + QStringLiteral("_") + locale +
                                             QStringLiteral(".html"),
                                         false);
    if (m_pWelcomeDownloader)
        connect(m_pWelcomeDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedWelcomeText);

    m_sStartPage = page;
    m_pWelcomeWindow = new HDRWelcomeWindow(m_sStartPage, m_sDataFolder, this);
    m_pWelcomeWindow->setObjectName(QStringLiteral("m_pWelcomeWindow"));
    m_pWelcomeWindow->hide();
}

void HDRMainWindow::startVersionAndStatDownloads()
{
    // Both downloads are logged and connected only when StartDownload returns a downloader.
    m_pVersionDownloader = StartDownload(QStringLiteral("/ondrel/int/versions") + QStringLiteral(".ini"), true);
    if (m_pVersionDownloader)
        connect(m_pVersionDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedVersionText);

    // The blanks of the product key stay in the address; the URL class encodes them.
    m_pStatDownloader = StartDownload(QStringLiteral("/ondrel/int/stat/") + ProductKey() + QStringLiteral("_Linux") +
                                          QStringLiteral(" 64-Bit") + QStringLiteral(".txt"),
                                      true);
    if (m_pStatDownloader)
        connect(m_pStatDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedStatText);
}

// Gives null when no server address is set. Otherwise the downloader is a child of the window and
// is deleted with it, and the caller connects its downloaded signal.
FileDownloader* HDRMainWindow::StartDownload(const QString& path, bool logged)
{
    // Without a configured server nothing leaves the machine.
    if (m_sTransferServer.isEmpty()) return nullptr;
    const QString address = m_sTransferServer + path;
    auto* downloader = new FileDownloader(QUrl(address), this);
    if (logged) LogPrintf("Starting Download: %s\n", address.toLatin1().constData());
    return downloader;
}

// True once more than 2000 ms have passed since the end of construction.
bool HDRMainWindow::InitTimeExceeded() const { return MP_GetElapsedMs(m_fInitDoneTime) > 2000.0; }

// When "show always" is off, a late answer is ignored. Otherwise the text's MD5 digest is compared
// with the one stored in welcome.ini. A changed text, or "show always", stores the new digest. The
// same text as last time only logs the skip, and an empty body is hashed like any other text.
void HDRMainWindow::getDownloadedWelcomeText()
{
    const bool showAlways = m_pWelcomeWindow && m_pWelcomeWindow->isShowAlwaysChecked();
    if (!showAlways && InitTimeExceeded()) {
        LogPrintf("Welcome Window skipped (2000ms elapsed)\n");
        return;
    }
    const QByteArray body = m_pWelcomeDownloader ? m_pWelcomeDownloader->downloadedData() : QByteArray();
    const QString text = QString::fromUtf8(body);
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());

    QSettings welcome(m_sDataFolder + QStringLiteral("welcome.ini"), QSettings::IniFormat);
    const QString stored = welcome.value(QStringLiteral("Hash")).toString();
    if (showAlways || digest != stored)
        welcome.setValue(QStringLiteral("Hash"), digest);
    else
        LogPrintf("Welcome Window skipped (hash identical)\n");
}

void HDRMainWindow::getDownloadedVersionText()
{
    const QString file = m_sDataFolder + QStringLiteral("versiondownload.ini");
    // Either branch ends in EvaluateVersionFile, so a late start still evaluates the file left by
    // an earlier start.
    if (InitTimeExceeded()) {
        // A late answer is not taken; the file of an earlier start is evaluated in its place.
        LogPrintf("VersionText skipped (2000ms elapsed)\n");
        m_sVersionText = QStringLiteral("VersionText skipped (10000ms elapsed)");
    } else {
        const QByteArray body = m_pVersionDownloader ? m_pVersionDownloader->downloadedData() : QByteArray();
        m_sVersionText = QString::fromLocal8Bit(body);
        const QByteArray path = file.toLocal8Bit();
        // The old file is removed before writing. If opening then fails, no file exists, every
        // value reads 0 and no update is reported.
        if (QFile::exists(file)) {
            if (MP_UI_GetLogOutput()) LogPrintf("Removing File: %s\n", path.constData());
            QFile::remove(file);
        }
        // Creates the data folder if it is missing, so the file can be opened for writing.
        QDir().mkpath(m_sDataFolder);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            if (MP_UI_GetLogOutput()) LogPrintf("Writing File: %s\n", path.constData());
            QTextStream stream(&out);
            stream << m_sVersionText << "\n";
        }
    }
    EvaluateVersionFile(file);
}

// Reads entries named by the product key plus a suffix. major, minor and build are combined into
// one number as major·10⁸ + minor·10⁵ + build, and the program's own version is combined the same
// way. A downloaded number above the program's own produces the update text. A missing file or
// missing entries give 0 and no update.
void HDRMainWindow::EvaluateVersionFile(const QString& file)
{
    const QString key = ProductKey();
    m_sUpdateText.clear();
    m_sNewsText.clear();

    const QSettings versions(file, QSettings::IniFormat);
    // The numbers come from the network: a negative one counts as 0, and the combined value is computed in
    // 64 bits from numbers no larger than an int, so no file can make it overflow.
    auto number = [&](const char* suffix) -> qint64 {
        bool ok = false;
        const qint64 value = versions.value(key + QLatin1String(suffix)).toLongLong(&ok);
        return ok ? std::clamp<qint64>(value, 0, INT_MAX) : 0;
    };
    const qint64 major = number("_major");
    const qint64 minor = number("_minor");
    const qint64 build = number("_build");
    const QString address = versions.value(key + QStringLiteral("_win_url")).toString();

    const CRuntimeState* runtime = CRuntimeState::GetInstance();
    const QString locale = runtime ? runtime->m_Locale : QString();
    // German and French locales get their own news entry; every other locale reads the British
    // English one.
    const QString newsSuffix = locale == QLatin1String("de_DE")   ? QStringLiteral("_de_DE")
                               : locale == QLatin1String("fr_FR") ? QStringLiteral("_fr_FR")
                                                                  : QStringLiteral("_en_GB");
    m_sNewsText = versions.value(key + newsSuffix).toString();

    // Example: 2, 5 and 123 give 200500123. An own version of 2.4.10 gives 200400010, which is
    // smaller, so the update text is built.
    const qint64 downloaded = major * 100000000 + minor * 100000 + build;
    const qint64 own = qint64(ProgramVersion::Major) * 100000000 + qint64(ProgramVersion::Minor) * 100000 +
                       ProgramVersion::Build;
    LogPrintf("|%s| act: %lld - dwn: %lld\n", key.toLocal8Bit().constData(), static_cast<long long>(own),
              static_cast<long long>(downloaded));

    if (downloaded > own) {
        // The address comes from the network: it is escaped wherever it appears and becomes a link only
        // when it is a web address, so a wrong server cannot put markup or another kind of link into the box.
        const QString shown = address.toHtmlEscaped();
        const QString link = OutsideLinkBrowser::IsWebAddress(QUrl(address, QUrl::StrictMode))
                                 ? QStringLiteral("<a href=\"") + shown + QStringLiteral("\">") + shown +
                                       QStringLiteral("</a>")
                                 : shown;
        m_sUpdateText = QStringLiteral("<center>") + QStringLiteral("<p>") +
                        QStringLiteral("<font size=\"5\" color=\"#001f00\">") + QStringLiteral("<b>") +
                        tr("Eine neue Version ist verfügbar") + QStringLiteral("</b>") + QStringLiteral("<br/>") + key +
                        QString::asprintf(" V%d.%02d.%05d", int(major), int(minor), int(build)) +
                        QStringLiteral("<br/><br/>") + tr("Zum Download bitte den Link anklicken") +
                        QStringLiteral("</font><br/>") + QStringLiteral("<font size=\"5\" color=\"#1f0000\">") + link +
                        QStringLiteral("</font><br/>") + QStringLiteral("</p>") + QStringLiteral("</center>");
    }
    // Called with false, so a message box appears only when an update text was built.
    showUpdateInformation(false);
    updateLogoButtonIcon();
}

// The statistics answer is only written to the log, and only when it arrives in time.
void HDRMainWindow::getDownloadedStatText()
{
    if (InitTimeExceeded()) {
        LogPrintf("StatText skipped (2000ms elapsed)\n");
        return;
    }
    const QByteArray body = m_pStatDownloader ? m_pStatDownloader->downloadedData() : QByteArray();
    LogPrintf("---------- downloaded stat/*.txt ------------\n");
    LogPrintf("%s\n", QString::fromLocal8Bit(body).toLocal8Bit().constData());
    LogPrintf("------ end downloaded stat/*.txt ------------\n");
}

// An update text is always shown. Without one, the message that the current version is in use
// appears only when showCurrent is true; otherwise nothing is shown.
void HDRMainWindow::showUpdateInformation(bool showCurrent)
{
    QString text;
    if (!m_sUpdateText.isEmpty())
        text = m_sUpdateText;
    else if (showCurrent)
        text = QStringLiteral("<center>") + QStringLiteral("<p>") + QStringLiteral("<font size=\"5\" color=\"#001f00\">") +
               tr("Sie benutze die aktuelle Version") + QStringLiteral("</font>") + QStringLiteral("</center>");
    else
        return;
    HDRMessageBox box(this, QMessageBox::Information, tr("Update-Information"), text, QString(), tr("Ok"));
    box.setStyleSheet(
        QStringLiteral("QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}"));
    box.exec();
}
