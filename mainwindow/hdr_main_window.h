#pragma once

// The program's one main window: the hub every other window reaches through g_pMainWindow.
//
// This is its first stage: the members every later part relies on (the per-user and home folders, the
// system name, the OpenCL version text, the start time, the hand-over start mode), the hand-over of the
// command line and of a second start's message to the project half, and the project save the fatal-error
// barrier uses. GUI thread only.

#include "common/animation_export.h"
#include "addons/addon_table.h"
#include "addons/texture_loader.h"
#include "common/main_window_services.h"
#include "foundation/style/style_service.h"
#include "project/family_products.h"
#include "project/result_saver.h"
// Complete types for the slots that take them (the meta-object system needs them).
#include "model/exposure.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/presets/hdr_preset_group_box.h"

#include <QHash>
#include <QMutex>
#include <QPixmap>
#include <QWaitCondition>

#include <atomic>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CCropWindow;
class HDRAlgorithmBrowser;
class CExposureSeries;
struct SRawModuleData;
struct UserTextureContext;
class CExposure;
class CTextureSelector;
class ISelectivePainterOps;
class IRawModule;
class IBatchWindow;
class QDialog;
class HDRImagePreview;
class CProjectController;
class HDRTimelineDockWidget;
class QCloseEvent;
class CPostProcessing;
class FileDownloader;
class HDRExifDockwidget;
class HDRGradientWindow;
class HDRHistoryView;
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
class QDockWidget;
class QToolBar;
class QPushButton;
class CExposure;
class CShortcutManager;
class HDRDockWidget;
class HDRImagePreview;
class QMenu;
class QShortcut;
class QToolBar;
class QWidgetAction;
namespace GUI { class CComboBox; }
class HDRAboutWindow;
class CreatePixmapThreadSafe;
class HDRPresetGroupBox;
class HDRProgressThread;
class HDRStyleSelectWindow;
class IExposureDock;
class IHdrOperatorDock;
class IRawLoadOptionsWindow;
class HDRTMStyleWindow;
class HDRWelcomeWindow;
// The geometry painter and the compare dock.
class CCompareDockWidget;
class CGeometryPainter;
class CStencilPainter;
class HDRPositionPicker;
class HDRPanoramaView;
class CSequencePlayer;
class CSRCompareWindow;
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
    QString startMode() const override;
    QString sourceApplication() const override;
    void EnableResultAction() override;
    void enableSaveProjectAction() override;
    bool IsPostProcessingDockVisible() const override;
    int GetSaveMode() const override;
    void setRedButtonStyle(QPushButton* button) override;
    void setGreenButtonStyle(QPushButton* button) override;
    void AddUsage(const QString& id) override;
    // The add-on table, filled at start-up; empty and false outside 0..127.
    bool isAddonActive(int index) const override { return m_addons.isActive(index); }
    QString getAddonOperatorList(int index) const override { return m_addons.operatorList(index); }
    QString getAddonPresetPrefix(int index) const override { return m_addons.presetPrefix(index); }
    // Resets info and fills it from the add-on descriptor at path.
    static void readAddonInfo(const QString& path, SAddonInfo& info) { ::readAddonInfo(path, info); }
    // Start-up: deletes add-on files no installed add-on claims, then reads the installed add-ons.
    void cleanupAddonFiles(CAddonFileLists* lists) { CleanupAddonFiles(m_sDataFolder, lists); }
    void loadAddons(CAddonFileLists* lists) { m_addons.load(m_sDataFolder, lists); }
    const CAddonTable& addonTable() const { return m_addons; }
    // Imports the add-on package at path (a dropped ".onaddon" file comes here too); empty: nothing.
    void importAddon(const QString& path) override;
    bool hasCollapsibleState(const QString& key) const override;
    bool loadCollapsibleState(const QString& key) const override;
    void saveCollapsibleState(const QString& key, bool collapsed) override;
    QCursor pickCursor(int kind) const override;
    int execGradientWindow() override;

    // --- Commands, menus, tool bars, window state, dock modes, histogram display and shortcuts
    //     (main_window_actions.cpp, main_window_layout.cpp).
    // The action of a member name ("saveProjectAct"); null for a name no action has.
    QAction* action(const QString& memberName) const { return m_Actions.value(memberName); }
    // The member names of the actions in the order they were created.
    QStringList actionNames() const { return m_ActionNames; }
    // The window slot an action (or "logoButton", "selectedOndrelComboBox") is wired to, normalised; it is
    // connected once the slot exists.
    QByteArray actionSlot(const QString& memberName) const { return m_ActionSlots.value(memberName); }
    QPushButton* logoButtonWidget() const { return logoButton; }
    GUI::CComboBox* familyComboBox() const { return selectedOndrelComboBox; }
    QMenu* sendToMenu() const { return sendResultImageToMenu; }
    QMenu* styleMenuWidget() const { return styleMenu; }
    QMenu* fontMenuWidget() const { return fontMenu; }
    QToolBar* mainToolBar() const { return toolBar; }
    QToolBar* imageToolBar() const { return toolBarImage; }
    // The installed family products: names as the combo box shows them, and their programs.
    QStringList familyProductNames() const { return m_FamilyProducts.names(); }
    void setFamilyProducts(const QStringList& names, const QStringList& programs);
    // Refills the family combo box from the family product list and restores the stored choice.
    void fillFamilyComboBox();
    void fillMainToolBar(bool projectOpen);
    // Title, icon and check marks of the style and font-size menus for the current style.
    void updateStyleMenu();
    void updateFontSizeMenu();
    // The send-to entries take the external program names of the options window.
    void updateSendToActionTexts();
    void updateEditorLabels() override { updateSendToActionTexts(); }
    // The logo button's picture: with news when the version file brought a news text.
    void updateLogoButtonIcon();
    bool isInfoActionChecked() const override;
    bool isInfoActionEnabled() const override;
    void setInfoActionChecked(bool checked) override;
    bool isPostProcessingWorkspace() const override;
    void highlightPostProcessingDockWidget() override;
    QCursor openHandCursor() const override;

    // The default layout's arithmetic: 80 % of the screen, truncated; the frame centred on the available
    // area; the floating docks placed from the window's position (frame corner) and width.
    static QSize DefaultWindowSize(const QSize& screen);
    static QPoint DefaultWindowPosition(const QSize& window, const QMargins& frame, const QRect& available);
    static QPoint DefaultExifDockPosition(const QPoint& window, int windowWidth, int dockWidth);
    static QPoint DefaultHistogramDockPosition(const QPoint& window, int windowWidth, int dockWidth, int exifHeight);
    static QPoint DefaultCompareDockPosition(const QPoint& window);
    // Writes (true) or reads (false) window.ini in the per-user folder.
    void readWriteWindowSettings(bool write);
    void hideAllSubWindows();
    // Shows the docks of one step of the work: 1, 2 series and HDR docks; 3 presets; 4 post-processing;
    // anything else none.
    void updateDockWidgets(int mode);
    // Histogram of exposure (or of the chain's result) at width x height into the histogram dock (toDock)
    // or the central preview, and as the tool bar's live icon.
    void renderHistogram(CExposure* exposure, bool postProcessingResult, int width, int height, bool toDock);
    void loadShortcuts();
    void applyShortcut(QAction* action, const QString& name);
    QShortcut* zoomInShortcutObject() const { return zoomInShortcut; }
    QShortcut* magnifierLockShortcutObject() const { return magnifierLockShortcut; }
    QList<QShortcut*> otherShortcuts() const;
    // The series and HDR operator docks; until their own kinds exist, tests hand in stand-ins.
    void setWorkDocks(HDRDockWidget* exposureSeries, HDRDockWidget* hdrOperator);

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
    QString projectPath() const;
    int undoLevel() const;
    int undoMaxLevel() const;
    bool isFitPending() const { return m_bFitPending; }
    bool isGreyPreview() const { return m_bGreyPreview; }
    bool texturesLoaded() const { return m_bTexturesLoaded; }
    // The folders the texture loader searches: the user's add-on and texture folders and the program's.
    TextureFolders textureFolders() const;
    // The user texture folder and this window as the dialogs' parent.
    UserTextureContext userTextureContext() const;
    // Tests only: the program's own texture folder (QDir::currentPath() + "/textures/" by default) for every
    // window from now on; an empty text goes back to the default.
    static void setProgramTextureFolderForTesting(const QString& folder);
    // Loads the system texture set and the user slots behind a progress window.
    void loadSystemTextures();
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

    // The per-user folder with its trailing "/" (UserPaths::userFolder(), below the XDG data folder).
    QString GetDataFolder() const { return m_sDataFolder; }
    QString GetHomeFolder() const { return m_sHomeFolder; }
    QString GetOSName() const override { return m_sSystemName; }
    // The OpenCL device's name as the OpenCL manager had it when the window was built; empty without one.
    QString GetOpenCLDeviceName() const override { return m_sOpenCLDeviceName; }
    QString GetOpenCLVersion() const { return m_sOpenCLVersion; }
    void setOpenCLVersion(const QString& version) { m_sOpenCLVersion = version; }
    // UTC seconds since 1970 when the window was constructed.
    quint32 GetStartTime() const { return m_uStartTime; }
    // True when the program was started by the host filter plug-in (hand-over type "FILTER").
    bool IsFilterMode() const;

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

    // --- Central image view and crop window (views area, main_window_views.cpp).
    HDRImagePreview* imagePreview() const { return m_pImagePreview; }
    CCropWindow* cropWindow() const { return m_pCropWindow; }
    QAction* frameColorAction() const { return frameColorAct; }
    // Each reaches the central view and does nothing (or answers the default) while there is none.
    void setPreviewRefreshEnabled(bool enabled) override;
    void setPreviewRefreshLock(bool lock) override;
    QSize previewViewingArea() const override;
    void setSliderText(const QString& text) override;
    QLabel* previewDisplayLabel() const override;
    void togglePreviewModeButton() override;
    void setPlaybackText(const QString& text) override;
    void repaintImagePreview() override;
    void scrollToPoint(float x, float y) override;
    bool isMouseOverPreviewLabel() const override;
    void saveZoomState() override;
    void restoreZoomState() override;
    bool isRealtimeButtonChecked() const override;
    void toggleRealtimeButton() override;
    void updateRadar(float rx, float ry) override;
    // The crop window's subtitle painting, its crop arithmetic on the full-size image and its two calls.
    void paintCropResult(QPainter* painter, const SCropData& cropData) override;
    void calcCropRectForImage(const SCropData& cropData, int* width, int* height) override;
    bool showCropWindow(int mode, SCropResult* result) override;
    void cropWindowReset(bool resetData, bool creation) override;

private:
    void createImagePreview();
    void createCropWindow();
    HDRImagePreview* m_pImagePreview = nullptr;
    CCropWindow* m_pCropWindow = nullptr;
public:
    // --- Saving the result, send-to targets, family products and the exports (main_window_result.cpp).
    void exportWebAnimation(const SAnimationExport& request) override;
    void exportToImportApplication() override;
    bool isExampleProject() const override;
    unsigned short* getSeriesResultBuffer(int* width, int* height) override;
    unsigned short* getChainResultBuffer() override;
    // Reads the family registrations into m_FamilyProducts; the constructor calls it once.
    void findInstalledFamilyProducts();
    // The family combo box's entry to open on: the stored choice, -1 for the first entry.
    int loadSelectedExternal() const;
    void saveSelectedExternal(const QString& name);
    const CFamilyProducts& familyProducts() const { return m_FamilyProducts; }
    bool saveResultImage(QString FilePath, bool bSendTo = false);
    bool saveResultImageAndSendTo(QString ExternalEditor, bool useOriginalPath, QString format);
    void openInExternalEditor(QString program, QStringList arguments);
    void sendResultImageToImportApplication();
    void exportExposureSeries(QString FilePath);
    void createExposureSeries(QString FilePath);
    // What the saver and the exports ask of the docks, the family combo box and the hand-over
    // (main_window_result_services.cpp).
    bool isExposureDockVisible() const override;
    void SaveOptimizerTrends() override;
    void DisablePointOfInterest(bool recalculate) override;
    void EnablePointOfInterest(bool recalculate) override;
    bool isPointOfInterestChecked() const override;
    bool isPoiOnSaveRemoveChecked() const override;
    float hdrDynamicsValueRel() const override;
    void setHdrDynamicsValueRel(float value) override;
    int familyComboCurrentIndex() const override;
    int familyComboCount() const override;
    QString familyComboItemText(int index) const override;
    QString exportPath() const override;
    QString exportImage() const override;
    // Runs the history browser modally and answers the entry chosen in it (main_window_result_services.cpp).
    QString execHistoryView() override;

    // --- History, clipboard and print, movie, exposure layers, depth map and mask (main_window_exports.cpp).
    HDRHistoryView* historyView() const { return m_pHistoryView; }
    bool isActionEnabled(const QString& memberName) const override;
    QWidget* dialogParent() const override { return const_cast<HDRMainWindow*>(this); }
    QString GetHistoryFolder() const;
    int GetHistoryIndex() const;
    void SetHistoryIndex(int n);
    bool IsHistoryProject(int n) const;
    bool IsValidHistoryFile(const QString& entryPath) const;
    bool IsValidHistoryEntry(int n) const;
    QString GetHistoryDateTime(const QString& entryPath) const;
    int GetHistoryImageCount(const QString& entryPath) const;
    int GetHistoryDayNumber(const QString& entryPath) const;
    QString GetHistoryCameraData(const QString& entryPath) const;
    int GetHistoryWidth(const QString& entryPath) const;
    int GetHistoryHeight(const QString& entryPath) const;
    QString GetHistoryProjectPath(const QString& entryPath) const;
    QStringList GetHistoryImagePaths(const QString& entryPath) const;
    void RemoveHistoryDuplicates(int n);
    void CleanupHistoryEntries();
    void CreateHistoryLists(QStringList* projectList, QStringList* imageList, bool includeProjectEntries,
                            bool includeImageEntries, bool showProgress);
    void ClearHistory();
    void writeExposureImage(QString path, const quint16* rgb48, const quint16* weight, const qint16* weightOffset,
                            int width, int height, int index, QString masterPath);
    void SaveMaskImage(int width, int height, const quint16* mask);
public slots:
    void WriteHistoryEntry(bool isProject);
    void clipboardResultImage();
    void printResultImage();
    void exportVideo(SAnimationExport request);
    void SaveDepthMapImage();
public:
    void saveDepthMapImage() override { SaveDepthMapImage(); }
    // --- Project: save and load, undo points, the project reset and the close (main_window_project.cpp).
    CProjectController* projectController() const { return m_pProjectController; }
    HDRTimelineDockWidget* timelineDock() const { return m_pTimelineDock; }
    void setActionEnabled(const QString& memberName, bool enabled) override;
    void triggerAction(const QString& memberName) override;
    void setActionThemeIcon(const QString& memberName, const QString& iconName) override;
    QString currentProjectPath() const override;
    QString sourcePath() const override;
    int countRecalculation() override;
    void timelineDeselectAll() override;
    void setFitPending() override;
    void setGreyPreview(bool grey) override;
    void deleteExposureSeries() override;
    void closeToolWindowsForReset() override;
    void deleteToneMappingStyleWindow() override;
    void exifDockResetSections() override;
    void saveUndoPoint();
    void LoadUndo(int level);
    void setUndoLevel(int level);
    int checkUndoSpace(bool ask);
    int askSaveProject();
    void showFilterPluginModeInfo(int notice);
    void setImportApplication(QString application, QString pluginType);

public slots:
    bool newProject();
    bool newProjectFromAction();
    bool resetProject();
    void openProject();
    void openProject(QString path);
    void openProjectFromAction();
    void openProjectFromAction(QString path);
    void exampleProject();
    void saveProject();
    void saveProjectAs();
    void saveProjectUndo();
    void setUndo() override;
    void getUndo();
    void clearUndo();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createTimelineDock();
    QAction* actionByMemberName(const QString& memberName) const;
    CProjectController* m_pProjectController = nullptr;
    HDRTimelineDockWidget* m_pTimelineDock = nullptr;

    // Series checks of the exposure dock (main_window_series.cpp).
public slots:
    void analyseExposureSeries() override;
    void RemoveUnusedImages();
private:
    QString seriesCheckStyleSheet(bool methodQuestion);
    void recalculateSeriesAfterCheck();
    int seriesCheckProgressDelay();
    double seriesImageValue(CExposure* exposure, bool contentBased, bool* outOfMemory);

    // Texture selector of the texture sliders (main_window_texture.cpp).
public:
    int execTextureSelector(HDRSlider* slider) override;
    CTextureSelector* textureSelector() const { return m_pTextureSelector; }
private:
    void createTextureSelector();
    CTextureSelector* m_pTextureSelector = nullptr;

    // Application event filter, help document and web pages (main_window_help.cpp).
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OpenHomepage() override;
    // <current folder>/help/zalmohelp3_<locale>.pdf
    static QString helpDocumentPath();
    QString homepageAddress() const;
    QString orderpageAddress() const;
    // Enables the homepage and order actions only when their translated address is a web address.
    void updateWebPageActions();
public slots:
    void help();
    void homepage();
    void orderpage();
private:
    bool openWebPage(const QString& address);

    // Series transforms and crop (main_window_transforms.cpp).
public slots:
    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    void OnImageCrop();
public:
    // The crop selection as a pixel rectangle of the current series, widened to at least 500 x 500 where the
    // image allows: 0, -9 when it had to be widened, -2 without crop data or series (then 0..500 x 0..500).
    static int CalcCropRectCoordsFromCropData(SCropData* crop, qint32* x1, qint32* x2, qint32* y1, qint32* y2);
    // Crops the current series to the selection; true when the series was cropped.
    bool CropExposureSeriesFromCropData(SCropData* crop);
    // The selective painter's geometry operations; none until the painter window exists.
    void setSelectivePainter(ISelectivePainterOps* painter) { m_pSelectivePainter = painter; }
    // The painter's mask set for the RAW development; false without a painter.
    bool painterMaskSet(SPainterMaskSetView* out) override;
private:
    void runSeriesTransform(int kind);
    ISelectivePainterOps* m_pSelectivePainter = nullptr;

    // Tool windows and pages, the news button, the interface-off mode, the options and the calculation
    // reset, the RAW adjustment window and the batch and browser windows (main_window_tools.cpp).
public:
    void exitApplication() override;
    // The later-wave windows; none until their kinds exist (tests hand in stand-ins).
    void setRawModule(IRawModule* module)
    {
        m_pRawModule = module;
        updateCommandsWithoutWindow();
    }
    void setBatchWindow(IBatchWindow* window)
    {
        m_pBatchWindow = window;
        updateCommandsWithoutWindow();
    }
    void setBenchmarkWindow(QDialog* window)
    {
        m_pBenchmarkWindow = window;
        updateCommandsWithoutWindow();
    }
    void setRawformatWindow(QDialog* window)
    {
        m_pRawformatWindow = window;
        updateCommandsWithoutWindow();
    }
    bool isInterfaceOff() const { return m_bInterfaceOff; }
    // The news of the version file (tests set it without a download).
    void setNewsText(const QString& text) { m_sNewsText = text; }
public slots:
    void benchmark();
    void sequencePlayer();
    void panoramaView();
    void about();
    void shortcut();
    void rawformat();
    void presetCombineClicked();
    void rawDevelopmentActionClicked();
    void updateCheckOnMenu();
    void exit();
    void veltrixLogo();
    void infoAddonClicked();
    void importAddonClicked();
    void removeAddonClicked();
    void showFullscreenClicked();
    void properties();
    void resetGfxCalcSettings();
    void rawModule();
    void batchProcessing();
    void batchProcessingHDR32();
    void exposureSeriesBrowse();
private:
    // The slot statistic() shares its name with the accessor of the usage counters, so the meta-object
    // reaches it through this small forwarder instead of a member function of its own.
    class CStatisticSlot
    {
    public:
        explicit CStatisticSlot(HDRMainWindow* window) : m_pWindow(window) {}
        void statistic();
    private:
        HDRMainWindow* m_pWindow;
    };
    CStatisticSlot m_StatisticSlot{this};
    CStatisticSlot* statisticSlot() { return &m_StatisticSlot; }
    Q_PRIVATE_SLOT(statisticSlot(), void statistic())
    void showStatisticWindow();
    // The widgets the interface-off mode hides, in a fixed order; null entries for those not built.
    std::array<QWidget*, 10> interfaceOffWidgets() const;
    void runToolWindowModally(const char* counter, const std::function<void()>& run);
    void runBatchWindow(bool browser, bool fusion);
    IRawModule* m_pRawModule = nullptr;
    IBatchWindow* m_pBatchWindow = nullptr;
    QDialog* m_pBenchmarkWindow = nullptr;
    QDialog* m_pRawformatWindow = nullptr;
    QRect m_NormalGeometry;
    bool m_bNormalMaximized = false;
    bool m_bInterfaceOff = false;
    std::array<bool, 10> m_InterfaceVisible{};

public slots:
    // Weight maps are not edited in this program: both do nothing.
    void editWeightMapsAction() {}
    void editWeightMapsAction(bool) {}

    // Window layout commands.
    void restoreDefaultWindowState();
    void resetInterfaceSettings();

    // A second start's command line: logs it and interprets it.
    void receiveMessage(QString message);

    void getDownloadedWelcomeText();
    void getDownloadedVersionText();
    void getDownloadedStatText();

    // --- Saving the result and sending it (main_window_result.cpp).
    void saveResultImage();
    void sendResultImageTo();
    void sendResultImageToAction();
    void sendResultImageToNo1();
    void sendResultImageToNo2();
    void sendResultImageToNo3();
    void sendResultImageToNo4();
    void sendResultImageToNo5();
    void sendResultImageToNo6();
    void sendResultImageToNo7();
    void sendResultImageToNo8();
    void sendResultImageToNo9();
    void sendResultImageToNo10();
    void sendResultImageToNo11();
    void sendResultImageToNo12();
    void sendResultImageToNo1Action();
    void sendResultImageToNo2Action();
    void sendResultImageToNo3Action();
    void sendResultImageToNo4Action();
    void sendResultImageToNo5Action();
    void sendResultImageToNo6Action();
    void sendResultImageToNo7Action();
    void sendResultImageToNo8Action();
    void sendResultImageToNo9Action();
    void sendResultImageToNo10Action();
    void sendResultImageToNo11Action();
    void sendResultImageToNo12Action();
    void sendResultImageToOndrel();
    void SelectedOndrelComboBoxChanged(int index);
    void exportExposureSeries();
    void createExposureSeries();
    // --- Opening images, hand-over files, drops and history entries (main_window_loading.cpp).
public:
    void setWelcomeShown() override { m_bWelcomeShown = true; }
    bool welcomeShown() const { return m_bWelcomeShown; }
    QString loadCurveFileDialog() override { return LoadCurveFileDialog(); }
    QString saveCurveFileDialog() override { return SaveCurveFileDialog(); }
    int LoadImageWithProgress(QString path, int width, int height, quint16* rgb48, int* pWidth, int* pHeight,
                              bool bShowProgress);
    int LoadGreyImageWithProgress(QString path, int width, int height, quint16* grey);
    QString getOpenImageFileName() override;
    int loadGreyImage(const QString& path, int width, int height, quint16* grey) override
    {
        return LoadGreyImageWithProgress(path, width, height, grey);
    }
    int loadRgbImage(const QString& path, int width, int height, quint16* rgb48, int* fileWidth, int* fileHeight,
                     bool showProgress) override
    {
        return LoadImageWithProgress(path, width, height, rgb48, fileWidth, fileHeight, showProgress);
    }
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


    // --- Commands, menus, tool bars and shortcuts (main_window_actions.cpp, main_window_layout.cpp).
    struct SActionRow;
    QAction* makeAction(QAction*& member, const char* memberName, const char* icon, const QString& text,
                        const char* slot, int flags);
    void wire(const QString& memberName, QObject* sender, const char* signal, const char* slot);
    // The commands of windows not built into the program yet (batch and image-data browser, benchmark, RAW
    // format list, RAW adjustment) are disabled while their window is missing, so no click
    // reaches a command that would do nothing, or only reset the project; each keeps its tool tip. The RAW
    // adjustment also needs a loaded series: it is only ever disabled here, the series enables it.
    void updateCommandsWithoutWindow();
    // Slots of windows built later (add-ons, alignment): while the window lacks one, its commands are
    // disabled and nothing is logged; any other missing slot is logged.
    static bool isSlotOfLaterWindow(const QByteArray& normalisedSlot);
    void createMenus();
    void createToolBars();
    QDockWidget* findDock(const char* objectName) const;
    // The post-processing dock's magnifier tooltip names the magnifier lock's keys.
    void applyRadarToolTip();

    QHash<QString, QAction*> m_Actions;
    QHash<QString, QByteArray> m_ActionSlots;
    QStringList m_ActionNames;
    QPushButton* logoButton = nullptr;
    GUI::CComboBox* selectedOndrelComboBox = nullptr;
    QMenu* sendResultImageToMenu = nullptr;
    // The tool bar entries of the logo button and the combo box; they own their widgets.
    QWidgetAction* m_pLogoButtonAction = nullptr;
    QWidgetAction* m_pFamilyComboAction = nullptr;
    QAction *newProjectAct = nullptr, *openProjectAct = nullptr, *example1Act = nullptr, *example2Act = nullptr,
            *example3Act = nullptr, *saveProjectAsAct = nullptr, *loadImageAct = nullptr,
            *exposureSeriesBrowseAct = nullptr, *historyShowAct = nullptr, *printResultImageAct = nullptr,
            *clipboardResultImageAct = nullptr, *sendResultImageToOndrelAct = nullptr,
            *sendResultImageToAct = nullptr, *createExposureSeriesAct = nullptr, *setUndoAct = nullptr,
            *getUndoAct = nullptr, *timelineWindowAct = nullptr, *sequencePlayerAct = nullptr,
            *panoramaViewAct = nullptr, *compareWindowAct = nullptr, *exitAct = nullptr, *rawModuleAct = nullptr,
            *postProcessingAct = nullptr, *rawDevelopmentAct = nullptr, *restoreDefaultWindowStateAct = nullptr,
            *propertiesAct = nullptr, *resetInterfaceSettingsAct = nullptr, *resetGfxCalcSettingsAct = nullptr,
            *batchProcessingAct = nullptr, *homepageAct = nullptr, *orderpageAct = nullptr,
            *statisticAct = nullptr, *benchmarkAct = nullptr, *updateCheckAct = nullptr, *aboutAct = nullptr,
            *shortcutAct = nullptr, *rawformatAct = nullptr, *showInfoAct = nullptr, *showExifAct = nullptr,
            *showHistogramAct = nullptr, *showFullscreenAct = nullptr, *showHistogramMenuAct = nullptr,
            *styleSheetFreeAct = nullptr, *frameColorAct = nullptr, *importAddonAct = nullptr,
            *removeAddonAct = nullptr, *infoAddonAct = nullptr;
    QAction* sendResultImageToNoAct[12] = {};
    QAction *styleSheet1Act = nullptr, *styleSheet2Act = nullptr, *styleSheet3Act = nullptr,
            *styleSheet4Act = nullptr, *styleSheet5Act = nullptr, *styleSheet6Act = nullptr,
            *styleSheet7Act = nullptr;
    QAction *fontSize1Act = nullptr, *fontSize2Act = nullptr, *fontSize3Act = nullptr;
    QMenu *fileMenu = nullptr, *projectMenu = nullptr, *editMenu = nullptr, *viewMenu = nullptr,
          *styleMenu = nullptr, *fontMenu = nullptr, *extrasMenu = nullptr, *globalResetMenu = nullptr,
          *informationMenu = nullptr, *addonMenu = nullptr;
    QToolBar* toolBar = nullptr;
    QToolBar* toolBarImage = nullptr;
    CShortcutManager* m_pShortcutManager = nullptr;
    QShortcut *zoomInShortcut = nullptr, *zoomOutShortcut = nullptr, *zoomFitToScreenShortcut = nullptr,
              *zoomActualSizeShortcut = nullptr, *realtimeModeShortcut = nullptr, *magnifierLockShortcut = nullptr;
    HDRDockWidget* m_pExposureSeriesDock = nullptr;
    HDRDockWidget* m_pHDROperatorDock = nullptr;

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
    QString m_sOpenCLDeviceName;
    quint32 m_uStartTime = 0;
    QString m_sDataFolder;
    CAddonTable m_addons;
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

    // Saving the result, send-to targets and family products (main_window_result.cpp).
    CResultSaver m_ResultSaver;
    CFamilyProducts m_FamilyProducts;

    HDRWelcomeWindow* m_pWelcomeWindow = nullptr;
    HDRAboutWindow* m_pAboutWindow = nullptr;
    HDRTMStyleWindow* m_pTMStyleWindow = nullptr;
    FileDownloader* m_pWelcomeDownloader = nullptr;
    FileDownloader* m_pVersionDownloader = nullptr;
    FileDownloader* m_pStatDownloader = nullptr;

    // --- The geometry painter and the compare dock (main_window_compare.cpp).
public:
    CGeometryPainter* geometryPainter() const { return m_pGeometryPainter; }
    CCompareDockWidget* compareDock() const { return m_pCompareDock; }
    int execGeometryPainter(HDRPositionPicker* holder, const QString& title) override;
    void refreshCompareDock() override;
    bool isActionChecked(const QString& memberName) const override;
private:
    void createGeometryPainterWindow();
    void createCompareDock();
    CGeometryPainter* m_pGeometryPainter = nullptr;
    CCompareDockWidget* m_pCompareDock = nullptr;
    // --- The stencil painter (main_window_stencils.cpp).
public:
    CStencilPainter* stencilPainter() const { return m_pStencilPainter; }
    const SStencilBlock* FillStencilParams() override;
    int stencilCount() const override;
    void getStencil(int index, SStencilParam* record) const override;
    void setStencil(int index, const SStencilParam& record) override;
    void resetStencilPainter() override;
    bool showStencilPainter(const unsigned short* image, int width, int height) override;
    void stencilPainterReset() override;
private:
    void createStencilPainterWindow();
    CStencilPainter* m_pStencilPainter = nullptr;
    // --- The selective painter (main_window_painters.cpp): the one dialog of the program, reached through
    // the painter interface so tests can install a recording one.
public:
    ISelectivePainterOps* selectivePainter() const { return m_pSelectivePainter; }
    void runSelectivePainter(unsigned short* buffer, int width, int height, const unsigned short* original,
                             int originalWidth, int originalHeight) override;
    void clearSelectivePainter() override;
    bool showSelectivePainter() override;
private:
    void createSelectivePainter();
    // History browser and the hand-over source folder (main_window_exports.cpp).
    void createHistoryWindow();
    HDRHistoryView* m_pHistoryView = nullptr;
    QString m_sSourcePath;
    // --- Image tool windows: the panorama viewer, the sequence player and the before/after window
    // (main_window_view_tools.cpp).
public:
    HDRPanoramaView* panoramaWindow() const { return m_pPanoramaView; }
    CSequencePlayer* sequencePlayerWindow() const { return m_pSequencePlayer; }
    CSRCompareWindow* srCompareWindow() const { return m_pSRCompareWindow; }
    // Runs the before/after window on the request; its result (GUI::CDialog::EResult), 0 without the window.
    int execCompareWindow(const SSRCompareData& request) override;

private:
    void createPanoramaWindow();
    void createSequencePlayerWindow();
    void createSRCompareWindow();
    HDRPanoramaView* m_pPanoramaView = nullptr;
    CSequencePlayer* m_pSequencePlayer = nullptr;
    CSRCompareWindow* m_pSRCompareWindow = nullptr;

    // --- Recalculation, result images and pixmaps, exposure slots, window slots, title, loaded state and
    //     styles (main_window_recalc.cpp, main_window_images.cpp, main_window_exposures.cpp,
    //     main_window_state.cpp).
public:
    // The RAW loading options window, once its kind exists (tests hand in a stand-in).
    void setRawLoadOptionsWindow(IRawLoadOptionsWindow* window)
    {
        m_pRAWDevelopmentWindow = window;
        updateCommandsWithoutWindow();
    }
    // 500 ms for a current image of at most the preview size threshold's megapixels, else 0; 0 without series.
    int getProgressDelay() const override;
    // The progress steps a chain run registers: 5, then 12 with the DeNoise correction, 13 with the optimiser.
    static QList<int> ChainRunSteps(bool denoiseCorrection, bool optimizerActive);
    bool prepareSeriesFromOperatorDock();
    void updateExposureThumbnails(bool keepExposure, bool showImage, bool refreshOnly);
    CExposure* currentExposure() const { return m_pCurrentExposure; }
    bool isShowingExposureColour() const { return m_bShowExposureColour; }
    // The current image of the series: the preview-size one in preview mode; null and 0 x 0 without series.
    unsigned short* currentSeriesImage(int* width, int* height) const;
    unsigned short* getResultImage(int* width, int* height) override;
    unsigned short* getResultImageSecond(int* width, int* height) override;
    unsigned short* getDisplayImage(int* width, int* height) override;
    unsigned short* getPreviewImage(int* width, int* height) override;
    QPixmap getSwapPixmapResult() override;
    QPixmap getSwapPixmapSource() override;
    void renderBufferPixmap(QPixmap& out, const unsigned short* buffer, int width, int height);
    // Any thread: the pixmap of image, made on the GUI thread (a worker waits for it).
    QPixmap CreatePixmapThreadSafe(const QImage& image) override;
    void requestPixmap(::CreatePixmapThreadSafe* request);
    void updateWindowTitle() override;
    void fitPreviewOnce() override;
    void showLoadedState(bool bProject, bool bPostProcessing);
    // Width: the screen width / 5; height: width * 3 / 4.
    static void GetThumbnailSize(int* width, int* height);
    static void ThumbnailSizeForScreen(int screenWidth, int* width, int* height);
    static void ActivateAndRaise(QWidget* widget);
    void ActivateAndRaise() override { ActivateAndRaise(this); }
    HDRStyleSelectWindow* styleSelectWindow() const { return m_pStyleSelectWindow; }
    bool isWelcomeShown() const { return m_bWelcomeShown; }
    void setCaptionText(const QString& text) { m_sCaptionText = text; }
    void setVersionText(const QString& text) { m_sVersionText = text; }
    void createStyleSelectWindow();
signals:
    void CreatePixmapThreadSafeSignal();
public slots:
    void CreatePixmapThreadSafeSlot();
    void updateCurrentPostProcessing() override;
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool bPreview);
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile);
    void postProcessing();
    void operatorUpdated();
    void operatorUpdatedForced();
    void previewModeToggled(bool bOn);
    void realTimeModeToggled(bool bOn);
    void refreshClicked();
    void recalcOperatorPreview(bool bRecalc) override;
    void applyOperatorChange(bool bRecalc) override;
    void operatorUpdatedIfLoaded() override;
    void reorderExposures(bool bRefreshView) override;
    void activateExposure(CExposure* exposure, bool bActive);
    void syntheticExposure(CExposure* exposure);
    void deleteExposure(CExposure* exposure);
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);
    void showHeatmapClicked();
    void weightSliderUpdated();
    void showResultImage();
    void editExposureLatitude();
    void editWeightMaps();
    void editWeightMaps(bool);
    void rawDevelopment();
    // Develops every real exposure of the series with the accepted RAW values under a progress window, then
    // recalculates as after a geometry change. Without a series nothing happens.
    void runRawDevelopment(const SRawModuleData& values) override;
    void showLimitsClicked();
    void geometryClicked();
    void updateHistogram();
    void showHistogram();
    void resetExposureDockToggle();
    void showInfoClicked();
    void showInfoClickedExternal(bool show) override;
    void infoDockClosed();
    void exifDockClosed();
    void showExifClicked();
    void showHistogramClicked();
    void histogramDockClosed();
    void OnCompareWindowAct();
    void OnCompareWindowClosed();
    void OnTimelineWindowAct();
    void OnTimelineWindowClosed();
    void syncTimelineAction();
    void frameColorClicked(bool bAmbient);
    void highlightPresetsDockWidget();
    void dockVisibilityChanged(bool visible);
    void resetWindowState();
    void showWelcomeWindow();
    void loadSystemTexturesOnce();
    void styleSheetActClicked();
private:
    IHdrOperatorDock* hdrOperatorDock() const;
    IExposureDock* exposureDock() const;
    bool isExposureDockShown() const;
    bool exposureDockVisible() const override { return isExposureDockShown(); }
    // After a change of the exposures' display (limits, geometry): the result and the preset tiles are
    // calculated again, unless the exposure dock shows the exposures instead of the result.
    void recalculateAfterExposureDisplay();
    // Opens the progress scope of a chain run with its steps, message and title.
    std::unique_ptr<HDRProgressThread> announceChainRun();
    // PrepareSource and Process of chain on the current image at the given request; false when the work
    // buffer could not be allocated (nothing ran).
    bool runChain(CPostProcessing* chain, const unsigned short* image, int width, int height, QSize requested,
                  bool thumbnail);
    void showChainResult();
    void showSeriesResultPixmap();
    void renderSeriesHistogram(bool toDock);
    QSize histogramLabelSize() const;
    void runSourceStep(bool force, int delay, bool clearSnapshot);
    // After an exposure change: in real-time mode the series' source step, and the thumbnails when it changed
    // anything (keeping the shown exposure when asked); otherwise the preview's refresh button is offered.
    void recalcSeriesOrOfferRefresh(bool keepExposure);
    // Shows the exposure's colour preview (colour) or weight map, or the series' result when it is shown already.
    void displayExposure(CExposure* exposure, bool colour);
    CExposure* m_pCurrentExposure = nullptr;
    bool m_bShowExposureColour = false;
    IRawLoadOptionsWindow* m_pRAWDevelopmentWindow = nullptr;
    HDRStyleSelectWindow* m_pStyleSelectWindow = nullptr;
    ::CreatePixmapThreadSafe* m_pPixmapRequest = nullptr;
    std::atomic<bool> m_bPixmapReady{false};
    QMutex m_PixmapMutex;
    QMutex m_PixmapRequestMutex;   // one whole request at a time: the window keeps a single pending request
    QWaitCondition m_PixmapCondition;

    // --- What the presets dock, the project reset and the close ask of the window's docks and views
    //     (main_window_reset_services.cpp).
public:
    HDRAlgorithmBrowser* algorithmBrowser() const { return m_pAlgorithmBrowser; }
    // The remembered folder of the file dialogs ("lastDialogPath" of the dialog memory); empty before any.
    QString lastDialogPath() const override;
    // Writes through the result writer in the format of the path's ending, with the options' JPEG quality.
    bool writeResultImage(const QString& path, const unsigned short* buffer, int width, int height) override;
    // The homepage's web address for page footers; empty when the translations name none.
    QString homepageUrl() const override;
    // A preset ran after a project reset: the central view shows colours again.
    void clearProjectResetFlag() override;
    QPixmap previewLabelPixmap() const override;
    bool isPreviewModeButtonChecked() const override;
    bool isPreviewModeButtonVisible() const override;
    void imagePreviewResetControls() override;
    void resetInfoDocks() override;
    void FreeAllTextures() override;
    // The benchmark's usage ids are not collected: discarded.
    void SendUsageId(const QString& id) override;
    // A shown benchmark window is closed through its exit, which reports a cancelled run.
    void closeBenchmarkWindow() override;
    // The user textures (main_window_textures.cpp): thin forwarders to the texture slot, database and
    // generation functions with this window's data folder.
    bool TextureSlotFileExists(int slot) const override;
    int DeleteTextureSlotFile(int slot) override;
    int DeleteAllTextureSlotFiles() override;
    void FreeAllTextureSlots() override;
    QString SaveTextureDatabaseDialog() override;
    QString LoadTextureDatabaseDialog() override;
    int SaveTextureDatabase(const QString& name) override;
    int LoadTextureDatabase(const QString& name) override;
    int WriteTextureDatabase(const QString& name);
    int ReadTextureDatabase(const QString& name);
    void CreateTextures() override;
    int SaveTextureImage(const QString& fileName, int slot) override;
    void saveMaskImage(int width, int height, const quint16* mask) override;
    int CreateSeamlessTexture(const QString& fileName, int slot) override;
    void postProcessingIfIdle() override;
    bool isBatchWindowVisible() const override;
    void setBatchSourcePath(const QString& folder) override;
    int weightPresetIndex() const override;
    float compressionSliderPosition() const override;
    void panoramaResetClicked() override;
    void compareDockReset() override;
    void compareDockSetUpdateLocked(bool locked, bool refresh) override;
    void sequencePlayerReset() override;
    void exposureDockResetDisplayToggle() override;
    void exposureDockResetPresetToIndex(int index) override;
    void removeUnusedImages() override { RemoveUnusedImages(); }
    QString hdrDockCurrentOperatorKernel() const override;
    void hdrDockCurrentParameters(float* block) const override;
    void hdrDockSyncDeGhostControls() override;
    void hdrDockResetSmoothing() override;
    void hdrDockResetDepthMap() override;
    void hdrDockSetImportApplication(const QString& application, const QString& pluginType) override;
    void postProcessingResetGrain() override;
    void postProcessingResetColourTones() override;
    void postProcessingResetLightEffect() override;
    void postProcessingUpdateGrainControls() override;
    void postProcessingClickFinishMode() override;
    void postProcessingResetRadar() override;
    void postProcessingResetRadarDisplay() override;
    void postProcessingResetPointOfInterest() override;
    void postProcessingSaveCollapsibleStates() override;
    void postProcessingSetImportApplication(const QString& application, const QString& pluginType) override;

private:
    void createAlgorithmBrowserWindow();
    HDRAlgorithmBrowser* m_pAlgorithmBrowser = nullptr;
};

// The one main window; null until its construction begins and again from the start of its destruction.
extern HDRMainWindow* g_pMainWindow;
// The main window's information dock; null while there is none.
extern HDRInfoDockWidget* g_pInfoDockWidget;
