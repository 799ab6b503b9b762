#pragma once

// The program's one main window: the hub every other window reaches through g_pMainWindow.
//
// This is its first stage: the members every later part relies on (the per-user and home folders, the
// system name, the OpenCL version text, the start time, the hand-over start mode), the hand-over of the
// command line and of a second start's message to the project half, and the project save the fatal-error
// barrier uses. GUI thread only.

#include "common/main_window_services.h"
#include "foundation/style/style_service.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CExposureSeries;
class CPostProcessing;
class FileDownloader;
class HDRExifDockwidget;
class HDRGradientWindow;
class HDRHistogramDockWidget;
class HDRInfoDockWidget;
class HDROptionsWindow;
class HDRPostProcessingDockWidget;
class HDRPresetCombineWindow;
class HDRPresetsDockWidget;
class HDRShortcutWindow;
class HDRStatistic;
class HDRStatisticWindow;
class QAction;
class QPushButton;
class HDRAboutWindow;
class HDRTMStyleWindow;
class HDRWelcomeWindow;
class CDropRouting;
class CImageLoading;
class CMessageInterpreter;
class MainWindowProjectBridge;
class QDragEnterEvent;
class QDropEvent;
struct SExp;
using VecSExp = std::vector<SExp>;

class HDRMainWindow : public QMainWindow, public MainWindowServices
{
    Q_OBJECT

public:
    // siErrorFlag: the OpenCL start-up state (0 on the GPU, -1 or -2 without), kept, not used here.
    // arguments: the program's arguments joined with single blanks, interpreted at the end of construction.
    // systemName: the operating system's name as start-up determined it.
    HDRMainWindow(int siErrorFlag, QString arguments, QString systemName);
    ~HDRMainWindow() override;

    // The clock the start-time bookkeeping reads (UTC seconds since 1970); tests set a fixed one before
    // constructing a window. An empty function restores the system clock.
    static void setStartClock(std::function<quint32()> clock);

    // --- The main-window services every other window calls.
    QString getStyleSheet(const QString& styleSheet) override { return m_Style.getStyleSheet(styleSheet); }
    QRect geometry() const override { return QMainWindow::geometry(); }
    QString startMode() const override { return m_sPluginType; }
    QString sourceApplication() const override { return m_sImportApplication; }
    void EnableResultAction() override;
    void enableSaveProjectAction() override;
    bool IsPostProcessingDockVisible() const override;
    int GetSaveMode() const override { return m_iSaveMode; }
    void setRedButtonStyle(QPushButton* button) override;
    void setGreenButtonStyle(QPushButton* button) override;
    void AddUsage(const QString& id) override;
    bool hasCollapsibleState(const QString& key) const override;
    bool loadCollapsibleState(const QString& key) const override;
    void saveCollapsibleState(const QString& key, bool collapsed) override;
    QCursor pickCursor(int kind) const override;
    int execGradientWindow() override;

    // --- Styles and the start screen.
    // Sets the window's style sheet from the compiled-in sheet with every marker resolved; keeps the old
    // sheet when the resource cannot be read.
    void setStyleSheetFromCSS();
    // Writes stylecode.ini in the per-user folder and takes the four values.
    void saveStyleCode(int code, int colour, bool border, int fontSize);
    // The background page of the information docks for the engine's background colour.
    void buildStartPageHtml();
    static QString StartPageHtml(int backgroundColour);
    QString backgroundPage() const { return m_sBackgroundPage; }
    const CStyleService& styleService() const { return m_Style; }
    // The red (cancel) and green (apply) button sheets before their markers are resolved.
    static QString ButtonStyleText(bool red);

    // --- File-dialog filters and project state.
    QString openImageFilter() const { return m_sOpenImageFilter; }
    QString saveImageFilter() const { return m_sSaveImageFilter; }
    QString saveImageFilter32() const { return m_sSaveImageFilter32; }
    QString projectFilter() const { return m_sProjectFilter; }
    QString openProjectFilter() const { return m_sOpenProjectFilter; }
    QString projectPath() const { return m_sProjectPath; }
    int undoLevel() const { return m_iUndoLevel; }
    int undoMaxLevel() const { return m_iUndoMaxLevel; }
    bool isFitPending() const { return m_bFitPending; }
    bool isGreyPreview() const { return m_bGreyPreview; }
    bool texturesLoaded() const { return m_bTexturesLoaded; }
    CExposureSeries* exposureSeries() const { return m_pExposureSeries; }
    // Hands the window a series it owns from now on (the loaders' and tests' way in).
    void setExposureSeries(CExposureSeries* series) { m_pExposureSeries = series; }
    CPostProcessing* postProcessingChain() const { return m_pPostProcessing; }
    // Removes a folder with its contents, never following links; true when it is gone.
    bool removeDir(const QString& path);
    // The mode query of the weight-map editing, which this program does not have.
    bool isEditWeightMaps() const { return false; }

    // --- Docks and windows; null until their kind exists.
    HDROptionsWindow* optionsWindow() const { return m_pOptionsWindow; }
    HDRStatistic* statistic() const { return m_pHDRStatistic; }
    HDRExifDockwidget* exifDock() const { return m_pExifDock; }
    HDRHistogramDockWidget* histogramDock() const { return m_pHistogramDock; }
    HDRPostProcessingDockWidget* postProcessingDock() const { return m_pPostProcessingDockWidget; }
    HDRPresetsDockWidget* presetsDock() const { return m_pPresetsDockWidget; }
    HDRInfoDockWidget* infoDock() const { return m_pInfoDockWidget; }
    HDRInfoDockWidget* infoDockStart() const { return m_pInfoDockWidgetStart; }
    HDRShortcutWindow* shortcutWindow() const { return m_pShortcutWindow; }
    HDRGradientWindow* gradientWindow() const { return m_pGradientWindow; }
    HDRStatisticWindow* statisticWindow() const { return m_pStatisticWindow; }
    HDRPresetCombineWindow* presetCombineWindow() const { return m_pPresetCombineWindow; }
    QAction* saveProjectAction() const { return saveProjectAct; }
    QAction* saveResultImageAction() const { return saveResultImageAct; }

    // The per-user folder with its trailing "/": <home>/Tessaro Ondrel/.
    QString GetDataFolder() const { return m_sDataFolder; }
    QString GetHomeFolder() const { return m_sHomeFolder; }
    QString GetOSName() const { return m_sSystemName; }
    QString GetOpenCLVersion() const { return m_sOpenCLVersion; }
    void setOpenCLVersion(const QString& version) { m_sOpenCLVersion = version; }
    // UTC seconds since 1970 when the window was constructed.
    quint32 GetStartTime() const { return m_uStartTime; }
    // True when the program was started by the host filter plug-in (hand-over type "FILTER").
    bool IsFilterMode() const { return m_sPluginType == QLatin1String("FILTER"); }

    // Interprets text as a command line (startUp) or a second start's message, through the project half.
    void InterpretReceivedMessage(const QString& message, bool startUp);
    // Saves the open project to path through the project half; false when none is open.
    bool saveProjectTo(const QString& path);

    // The homepage text (the translation of "HomepageURL ZALMO PRO"): shown by the about window and
    // written under images by the web export.
    QString GetCaptionText() const { return m_sHomepageCode; }

    // Reads settings/link_zalmo.ini of the current folder (order link, caption) and sets the homepage and
    // order page codes.
    void LoadAllLinkIniInformation();

    // Shows the update text in a box when there is one; without one, shows the "current version" box when
    // showCurrent is set and nothing otherwise.
    void showUpdateInformation(bool showCurrent);

    // The product key of the version file and the statistics request: product name, blank, edition.
    static QString ProductKey();

    QString versionText() const { return m_sVersionText; }
    QString updateText() const { return m_sUpdateText; }
    QString newsText() const { return m_sNewsText; }
    QString startPage() const { return m_sStartPage; }
    QString orderLinkText() const { return m_sOrderLinkText; }
    QString captionText() const { return m_sCaptionText; }
    QString homepageCode() const { return m_sHomepageCode; }
    QString orderpageCode() const { return m_sOrderpageCode; }
    // The transfer server's address as read at construction; empty: no download is made.
    QString transferServer() const { return m_sTransferServer; }

    HDRWelcomeWindow* welcomeWindow() const { return m_pWelcomeWindow; }
    HDRAboutWindow* aboutWindow() const { return m_pAboutWindow; }
    HDRTMStyleWindow* tmStyleWindow() const { return m_pTMStyleWindow; }
    FileDownloader* welcomeDownloader() const { return m_pWelcomeDownloader; }
    FileDownloader* versionDownloader() const { return m_pVersionDownloader; }
    FileDownloader* statDownloader() const { return m_pStatDownloader; }

    // The engine timestamp (MP_GetTimestamp) taken when the construction was done; the download slots
    // ignore answers that come more than 2000 ms after it. Tests move it back to play a late answer.
    double initDoneTime() const { return m_fInitDoneTime; }
    void setInitDoneTime(double timestamp) { m_fInitDoneTime = timestamp; }

public slots:
    // Weight maps are not edited in this program: both do nothing.
    void editWeightMapsAction() {}
    void editWeightMapsAction(bool) {}

    // A second start's command line: logs it and interprets it.
    void receiveMessage(QString message);

    void getDownloadedWelcomeText();
    void getDownloadedVersionText();
    void getDownloadedStatText();

    // --- Opening images, hand-over files, drops and history entries (main_window_loading.cpp).
public:
    void setWelcomeShown() override { m_bWelcomeShown = true; }
    bool welcomeShown() const { return m_bWelcomeShown; }
    QString loadCurveFileDialog() override { return LoadCurveFileDialog(); }
    QString saveCurveFileDialog() override { return SaveCurveFileDialog(); }
    int LoadImageWithProgress(QString path, int width, int height, quint16* rgb48, int* pWidth, int* pHeight,
                              bool bShowProgress);
    int LoadGreyImageWithProgress(QString path, int width, int height, quint16* grey);
    QString getOpenImageFileName();
    QString LoadCurveFileDialog();
    QString SaveCurveFileDialog();
    CImageLoading* imageLoading() const { return m_pImageLoading.get(); }
    // The batch window's hand-over of entries with exposure values.
    void loadExposureLatitudeVecSExp(VecSExp& vSExp, bool bForceNewProject = true);
public slots:
    void loadImage(QString FilePath = QString(), bool bForceNewProject = true);
    void loadImageFromAction(QString FilePath = QString(), bool bForceNewProject = true);
    void loadExposureLatitude(QStringList FilePaths = QStringList(), bool bForceNewProject = true);
    void loadExposureLatitudeFromAction(QStringList FilePaths = QStringList(), bool bForceNewProject = true);
    void historyShow();
    void loadHistoryEntry(QString path);
protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
private:
    friend class MainWindowProjectBridge;
    // Creates the loaders, the interpreter and the drop routing, and installs the interpreter.
    void createImageLoading();
    std::unique_ptr<CImageLoading> m_pImageLoading;
    std::unique_ptr<CMessageInterpreter> m_pMessageInterpreter;
    std::unique_ptr<CDropRouting> m_pDropRouting;
    std::unique_ptr<MainWindowProjectBridge> m_pProjectBridge;

private:
    // One timed construction step: runs step and logs "<ms> ms - <name>".
    void timedStep(const char* name, const std::function<void()>& step);
    void createStatistic();
    void startTimeBookkeeping();
    void createOptionsWindow();
    void createActions();
    void createDocks();
    void createInfoDocks();
    void buildFileFilters();
    // The recovery offer and the interpretation of the command line.
    void offerRecoveryAndInterpret(QString arguments);
    // Calls a slot that a later part of the window adds, by name; logs once when it is not there yet.
    void invokeLater(const char* slot);
    // Connects signal of sender to the window's slot named by its signature; a slot that a later part of the
    // window adds is skipped with one log line until it exists.
    bool connectByName(QObject* sender, const char* signal, const char* slot,
                       Qt::ConnectionType type = Qt::AutoConnection);

    // The start page from the translations and the links file, the welcome download and the welcome window.
    void createStartScreen();
    void startVersionAndStatDownloads();
    // A downloader for path on the transfer server, or null without a server.
    FileDownloader* StartDownload(const QString& path, bool logged);
    bool InitTimeExceeded() const;
    void EvaluateVersionFile(const QString& file);


    CStyleService m_Style;
    CExposureSeries* m_pExposureSeries = nullptr;
    CPostProcessing* m_pPostProcessing = nullptr;
    QString m_sImportApplication;
    QString m_sProjectPath;
    int m_iUndoLevel = -1;
    int m_iUndoMaxLevel = -1;
    int m_iUndoSaveState = 0;
    bool m_bActualProjectUndo = false;
    int m_iSaveMode = 8;
    bool m_bExampleProject = false;
    bool m_bWelcomeShown = false;
    bool m_bTexturesLoaded = false;
    bool m_bFitPending = true;
    bool m_bGreyPreview = true;
    QString m_sBackgroundPage;
    QString m_sOpenImageFilter;
    QString m_sSaveImageFilter;
    QString m_sSaveImageFilter32;
    QString m_sProjectFilter;
    QString m_sOpenProjectFilter;

    HDRStatistic* m_pHDRStatistic = nullptr;
    HDROptionsWindow* m_pOptionsWindow = nullptr;
    HDRExifDockwidget* m_pExifDock = nullptr;
    HDRHistogramDockWidget* m_pHistogramDock = nullptr;
    HDRPostProcessingDockWidget* m_pPostProcessingDockWidget = nullptr;
    HDRPresetsDockWidget* m_pPresetsDockWidget = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidget = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidgetStart = nullptr;
    HDRShortcutWindow* m_pShortcutWindow = nullptr;
    HDRGradientWindow* m_pGradientWindow = nullptr;
    HDRStatisticWindow* m_pStatisticWindow = nullptr;
    HDRPresetCombineWindow* m_pPresetCombineWindow = nullptr;
    QAction* saveProjectAct = nullptr;
    QAction* saveResultImageAct = nullptr;

    int m_iErrorFlag = 0;   // the OpenCL start-up state, kept for the window's later parts
    QString m_sSystemName;
    QString m_sOpenCLVersion;
    quint32 m_uStartTime = 0;
    QString m_sDataFolder;
    QString m_sHomeFolder;
    QString m_sPluginType;

    QString m_sTransferServer;
    QString m_sOrderLinkText;
    QString m_sCaptionText;
    QString m_sHomepageCode;
    QString m_sOrderpageCode;
    QString m_sStartPage;
    QString m_sVersionText;
    QString m_sUpdateText;
    QString m_sNewsText;
    double m_fInitDoneTime = 0.0;

    HDRWelcomeWindow* m_pWelcomeWindow = nullptr;
    HDRAboutWindow* m_pAboutWindow = nullptr;
    HDRTMStyleWindow* m_pTMStyleWindow = nullptr;
    FileDownloader* m_pWelcomeDownloader = nullptr;
    FileDownloader* m_pVersionDownloader = nullptr;
    FileDownloader* m_pStatDownloader = nullptr;
};

// The one main window; null until its construction begins and again from the start of its destruction.
extern HDRMainWindow* g_pMainWindow;
// The main window's information dock; null while there is none.
extern HDRInfoDockWidget* g_pInfoDockWidget;
