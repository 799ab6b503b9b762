#pragma once

// What the rest of the program uses of the one main window, long before the main window exists.
//
// The main window implements this interface and installs itself with setInstance(this) in its
// constructor (setInstance(nullptr) in its destructor); tests install fakes. Callers go through
// instance() and skip the call when it returns null (start-up, tests, after the window is gone).
// Later areas add their members here.

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

struct SAnimationExport;
struct SPainterMaskSetView;
struct SCropData;
struct SCropResult;
struct SRawModuleData;
struct SSRCompareData;
struct SStencilBlock;
struct SStencilParam;
class CExposureSeries;
class HDRPositionPicker;
class HDRSlider;
class QLabel;
class QPainter;
class QPushButton;
class QWidget;

class MainWindowServices
{
public:
    virtual ~MainWindowServices();

    // The main window's own reach: null while no instance is installed.
    static MainWindowServices* instance();
    // Installs (or with nullptr removes) the process-wide instance. Not owned.
    static void setInstance(MainWindowServices* services);

    // A copy of styleSheet with every style marker (STYLE_BACKGROUND, STYLE_BORDERCOLOR, STYLE_BORDERRADIUS,
    // STYLE_MAINCOLOR, STYLE_TEXTCOLOR, STYLE_PROBARTEXTCOL, each also with a +n or -n suffix) replaced by
    // the value of the interface style in force. Does not fail. GUI thread.
    virtual QString getStyleSheet(const QString& styleSheet) = 0;

    // The main window's geometry (the widget's geometry()). A QWidget-derived implementation defines it as
    // `QRect geometry() const override { return QWidget::geometry(); }` (or its base class's), which also
    // settles which geometry() a call on the main window means. GUI thread.
    virtual QRect geometry() const = 0;

    // The start mode text: "FILTER" when the program was started from the host filter plug-in. Empty
    // by default. Read on the GUI thread and by loaders, so an implementation returns a stored copy.
    virtual QString startMode() const { return QString(); }
    // The name of the application that handed images over (empty by default).
    virtual QString sourceApplication() const { return QString(); }

    // What the exposure series asks of the main window around a new result image. GUI thread. The
    // defaults do nothing, so windows and fakes that do not care need not implement them.
    virtual void EnableResultAction() {}
    virtual void CountHdrRun() {}
    virtual void updateWindowTitle() {}
    virtual void fitPreviewOnce() {}
    virtual bool IsPostProcessingDockVisible() const { return false; }
    virtual void refreshCompareDock() {}
    // The exposure series dock's weight-preset index; -1 when there is no such dock (the default).
    virtual int weightPresetIndex() const { return -1; }
    // The central preview's viewing-area size; an invalid size when there is no preview (the default).
    virtual QSize previewViewingArea() const { return QSize(); }

    // What a main run of the post-processing chain asks of the main window. GUI thread (the chain queues
    // the calls there when it runs elsewhere). The defaults do nothing.
    virtual void enableSaveProjectAction() {}
    // Adds one to the recalculation counter and returns the new count.
    virtual int countRecalculation() { return 0; }
    virtual void timelineDeselectAll() {}
    virtual void setPreviewRefreshEnabled(bool) {}
    virtual void setPreviewRefreshLock(bool) {}
    // The current result image (RGB48) with its size; null (sizes untouched) when there is none.
    virtual unsigned short* getResultImage(int* width, int* height) { (void)width; (void)height; return nullptr; }
    // The stencil painter's table; null without a stencil painter.
    virtual const SStencilBlock* FillStencilParams() { return nullptr; }
    // Runs the selective painter on buffer (width x height) in place, with original as the original image.
    virtual void runSelectivePainter(unsigned short* buffer, int width, int height, const unsigned short* original,
                                     int originalWidth, int originalHeight)
    {
        (void)buffer; (void)width; (void)height; (void)original; (void)originalWidth; (void)originalHeight;
    }
    // Wraps image as a pixmap on the GUI thread, also when a worker asks (the worker waits). The default
    // hands the image over with CreatePixmapOnGuiThread (common/gui_pixmap.h).
    virtual QPixmap CreatePixmapThreadSafe(const QImage& image);

    // What the result writer asks of the main window's tools. GUI thread.
    // The crop window paints the subtitle of cropData into painter (white text on black). The default
    // paints nothing.
    virtual void paintCropResult(QPainter* painter, const SCropData& cropData) { (void)painter; (void)cropData; }
    // The size in pixels of the full-size image that the normalised crop of cropData covers; 0 x 0 without
    // a main window.
    virtual void calcCropRectForImage(const SCropData& cropData, int* width, int* height)
    {
        (void)cropData;
        if (width) *width = 0;
        if (height) *height = 0;
    }
    // The relative position 0..1 of the HDR operator dock's "Kompression" slider; 0.5 without that dock.
    virtual float compressionSliderPosition() const { return 0.5f; }

    // The storage-encoding mode of series images in projects (a bit set the codec of the exposure series
    // reads): 8 at start and after every project save, restored from the project key "SaveMode" (3 when
    // the key is absent) by the project reader. 8 without a main window. GUI thread.
    virtual int GetSaveMode() const { return 8; }

    // The information action (the checkable action that switches the context help on) and its dock, as
    // the tool windows with a help column keep in step with them. GUI thread.
    // The action's checked and enabled states; false, false without a main window.
    virtual bool isInfoActionChecked() const { return false; }
    virtual bool isInfoActionEnabled() const { return false; }
    // Sets the action's checked state with the action's signals blocked, then shows the information dock
    // when the action is enabled and checked and hides it otherwise.
    virtual void setInfoActionChecked(bool checked) { (void)checked; }
    // Sets the action's checked state with a normal set, so that the action's own connections act.
    virtual void showInfoClickedExternal(bool show) { (void)show; }
    // Hands the caption of the slider whose radius the central preview marks to that preview.
    virtual void setSliderText(const QString& text) { (void)text; }

    // The main window's reddish and greenish button looks (cancel and apply buttons of dialogs); nothing for
    // a null button. The defaults leave the button unstyled. GUI thread.
    virtual void setRedButtonStyle(QPushButton* button) { (void)button; }
    virtual void setGreenButtonStyle(QPushButton* button) { (void)button; }
    // Gives the twelve external-editor names of the options to the send-to entries. Nothing by default.
    virtual void updateEditorLabels() {}

    // What the post-processing dock asks of the main window. GUI thread. Without a main window: no
    // highlight, no usage, no add-ons, no stored states.
    // Marks the post-processing dock as the active workspace.
    virtual void highlightPostProcessingDockWidget() {}
    // Usage hook: one use of the function named by id (discarded by default).
    virtual void AddUsage(const QString& id) { (void)id; }
    // The add-on table, index 0..127: the add-on's definition file name ("Addon/ppxml") and its active
    // flag; empty and false outside that range.
    virtual QString getAddonOperatorList(int index) const { (void)index; return QString(); }
    virtual bool isAddonActive(int index) const { (void)index; return false; }
    // The add-on's preset file prefix ("Addon/presets"); empty outside 0..127.
    virtual QString getAddonPresetPrefix(int index) const { (void)index; return QString(); }
    // Opens the maker's shop page in the system browser. Nothing without a main window.
    virtual void OpenHomepage() {}
    // Ends the central preview's reset look once a preset is applied after a project reset. Nothing by default.
    virtual void clearProjectResetFlag() {}
    // The stored collapsed states of the program's collapsible groups, by key.
    virtual bool hasCollapsibleState(const QString& key) const { (void)key; return false; }
    virtual bool loadCollapsibleState(const QString& key) const { (void)key; return false; }
    virtual void saveCollapsibleState(const QString& key, bool collapsed) { (void)key; (void)collapsed; }
    // True while the main window shows the post-processing workspace (its "Tonemapping/Post-Processing"
    // action is checked); false without a main window.
    virtual bool isPostProcessingWorkspace() const { return false; }

    // What the post-processing dock's magnifier, point of interest and export buttons ask of the main window.
    // GUI thread. Without a main window: no images, nothing opened, nothing exported.
    // The chain's processed image (RGB48) with its size; null (sizes untouched) without a series or chain.
    virtual unsigned short* getPreviewImage(int* width, int* height) { (void)width; (void)height; return nullptr; }
    // Opens the modal before/after compare window on request; its dialog result, 0 without a main window.
    virtual int execCompareWindow(const SSRCompareData& request) { (void)request; return 0; }
    // Scrolls the central preview so that the relative point (x, y) is centred.
    virtual void scrollToPoint(float x, float y) { (void)x; (void)y; }
    // Whether the mouse is over the central preview's image label.
    virtual bool isMouseOverPreviewLabel() const { return false; }
    // Asks for a folder and writes the animated web page of the current result.
    virtual void exportWebAnimation(const SAnimationExport& request) { (void)request; }
    // Sends the result back to the application that handed the image over (acts only for a known one).
    virtual void exportToImportApplication() {}
    // Quits the program.
    virtual void exitApplication() {}

    // What the position and colour picker asks of the main window. GUI thread.
    // The central preview's display label (the widget a picking click must hit); null without a preview.
    virtual QLabel* previewDisplayLabel() const { return nullptr; }
    // A cursor of the main window's cursor table: kind 0 the cross cursor, kind 4 the pipette cursor. The
    // default builds them from ":/cursor/Cursor_Cross.png" (hot spot 16, 15) and
    // ":/cursor/Cursor_Pipette.png" (hot spot 0, 29), or Qt's cross cursor while an image is missing.
    virtual QCursor pickCursor(int kind) const;
    // The curve-file dialogs: the chosen path, empty when cancelled (the default).
    virtual QString loadCurveFileDialog() { return QString(); }
    virtual QString saveCurveFileDialog() { return QString(); }

    // What the post-processing dock's parameter panels and stack ask of the main window. GUI thread.
    // Recalculates the current image through the applied chain; the main window runs it only for a chain
    // marked changed. Nothing without a main window.
    virtual void updateCurrentPostProcessing() {}
    // Toggles the central preview's preview-mode button (which switches the preview mode and recalculates).
    virtual void togglePreviewModeButton() {}
    // The text the central preview shows during a real-time playback; and a repaint of that preview.
    virtual void setPlaybackText(const QString& text) { (void)text; }
    virtual void repaintImagePreview() {}
    // Runs the gradient window modally: the chosen gradient 0..55, or -1 when it was closed otherwise.
    virtual int execGradientWindow() { return -1; }
    // Runs the geometry painter on the geometry sets of holder, titled title: 1 accepted, 0 otherwise.
    virtual int execGeometryPainter(HDRPositionPicker* holder, const QString& title)
    {
        (void)holder; (void)title;
        return 0;
    }
    // Runs the texture selector next to slider: the chosen texture index, or the slider's own value when
    // nothing was chosen. -1 without a selector; the dock then keeps the slider's value.
    virtual int execTextureSelector(HDRSlider* slider) { (void)slider; return -1; }
    // The folder last used by the program's file dialogs: the value "lastDialogPath" of the dialog memory
    // "lastsaveformat.ini" in the per-user folder. Empty by default (no dialog memory). GUI thread.
    virtual QString lastDialogPath() const { return QString(); }
    // What the variant browser and the presets dock's preset browser and gallery ask of the main window. GUI
    // thread.
    // The result the main window shows (RGB48; preview size while the preview mode is on, else full size)
    // with its size; null (sizes untouched) when there is none.
    virtual unsigned short* getDisplayImage(int* width, int* height) { (void)width; (void)height; return nullptr; }
    // The current series' unprocessed reference image (RGB48) at the size of the preview mode, with the
    // series' size; null (sizes untouched) without a series.
    virtual unsigned short* getResultImageSecond(int* width, int* height)
    {
        (void)width; (void)height;
        return nullptr;
    }
    // The central preview remembers its zoom and position, and goes back to them. Nothing without a preview.
    virtual void saveZoomState() {}
    virtual void restoreZoomState() {}
    // Writes buffer (RGB48, width x height) to path with the result writer in the format of the name's
    // extension and the options' quality; true when written. False without a main window.
    virtual bool writeResultImage(const QString& path, const unsigned short* buffer, int width, int height)
    {
        (void)path; (void)buffer; (void)width; (void)height;
        return false;
    }
    // The maker's web address (for page footers); empty by default.
    virtual QString homepageUrl() const { return QString(); }
    // The main window's open-hand cursor; Qt's open-hand cursor by default.
    virtual QCursor openHandCursor() const { return QCursor(Qt::OpenHandCursor); }

    // What the post-processing dock's modes, corrections, local adjustments and copy to original ask of the
    // main window. GUI thread; nothing without a main window.
    // Stores an undo point of the current state.
    virtual void setUndo() {}
    // Recalculates the series from its exposures; withResult also recalculates the result.
    virtual void reorderExposures(bool withResult) { (void)withResult; }
    // The central preview's real-time button.
    virtual bool isRealtimeButtonChecked() const { return false; }
    virtual void toggleRealtimeButton() {}
    // The stencil painter: the number of slots in use; the record of slot index (the painter's fallback
    // record for a free slot; by default the caller's record, made with SStencilParam::Init, stays as it
    // is); stores a record in a slot and marks it used (ignored above 199); removes every stencil and
    // resets the painter's settings; runs the painter modally on image (RGB48, width x height): true when
    // it was shown and not closed in a controlled way.
    virtual int stencilCount() const { return 0; }
    virtual void getStencil(int index, SStencilParam* record) const { (void)index; (void)record; }
    virtual void setStencil(int index, const SStencilParam& record) { (void)index; (void)record; }
    virtual void resetStencilPainter() {}
    virtual bool showStencilPainter(const unsigned short* image, int width, int height)
    {
        (void)image; (void)width; (void)height;
        return false;
    }
    // The selective painter: removes every local adjustment; runs the painter modally (true as above).
    virtual void clearSelectivePainter() {}
    virtual bool showSelectivePainter() { return false; }
    // Fills *out with the selective painter's mask set (common/painter_mask_set.h) for a change in place;
    // false, and *out untouched, without a painter (the default).
    virtual bool painterMaskSet(SPainterMaskSetView* out) { (void)out; return false; }
    // The file dialog for one image to open: the chosen path, empty when cancelled (and by default).
    virtual QString getOpenImageFileName() { return QString(); }
    // Loads the image at path as a width x height grey mask into grey (width * height samples) with the
    // main window's progress; an engine result code (0 success, -1 by default: nothing was written).
    virtual int loadGreyImage(const QString& path, int width, int height, quint16* grey)
    {
        (void)path; (void)width; (void)height; (void)grey;
        return -1;
    }
    // Loads the image at path into rgb48 (width x height RGB48 pixels), rescaled to exactly that size, with
    // the main window's progress shown when asked; the file's own size goes to *fileWidth and *fileHeight.
    // An engine result code: 0 success, -1 unreadable (and by default: nothing was written), -2 no target,
    // -7 a size below 1, -8 an empty path.
    virtual int loadRgbImage(const QString& path, int width, int height, quint16* rgb48, int* fileWidth,
                             int* fileHeight, bool showProgress)
    {
        (void)path; (void)width; (void)height; (void)rgb48; (void)fileWidth; (void)fileHeight; (void)showProgress;
        return -1;
    }
    // The pixmaps the central view shows while the right mouse button is held (result) and released
    // (source). Null pixmaps by default: the swap then shows nothing new.
    virtual QPixmap getSwapPixmapResult() { return QPixmap(); }
    virtual QPixmap getSwapPixmapSource() { return QPixmap(); }
    // Whether the central view paints its image grey (before the first preset run). False by default.
    virtual bool isGreyPreview() const { return false; }
    // Redraws the post-processing dock's radar at the relative position (rx, ry). Nothing by default.
    virtual void updateRadar(float rx, float ry) { (void)rx; (void)ry; }

    // The main window's actions by the name of the window's member that holds them (for example
    // "postProcessingAct"): whether that action is checked. False for an unknown name and without a main
    // window. GUI thread.
    virtual bool isActionChecked(const QString& memberName) const { (void)memberName; return false; }
    // The crop window, for result saving and the project reset. GUI thread.
    // Shows the crop window in mode (0 before a result is saved, 1 to crop the series) and fills *result with
    // its answer: true. Without a crop window false, and *result is left as the caller made it.
    virtual bool showCropWindow(int mode, SCropResult* result) { (void)mode; (void)result; return false; }
    // Actions by their member names ("postProcessingAct", "saveProjectAct", ...): checked and enabled states;
    // a missing action is unchecked and disabled. GUI thread.

    // What saving the result, the send-to targets and the exports ask of the main window. GUI thread.
    // Whether the exposure series dock is shown; false without it.
    virtual bool isExposureDockVisible() const { return false; }
    // The post-processing dock: updates its optimizer trends file; switches its point of interest off
    // (recalculating without it when recalculate is set) and on again; its check boxes "PointOfInterest"
    // and "POIOnSaveRemove" (unchecked without the dock).
    virtual void SaveOptimizerTrends() {}
    virtual void DisablePointOfInterest(bool recalculate) { (void)recalculate; }
    virtual void EnablePointOfInterest(bool recalculate) { (void)recalculate; }
    virtual bool isPointOfInterestChecked() const { return false; }
    virtual bool isPoiOnSaveRemoveChecked() const { return false; }
    // Runs the crop window in mode and fills *result with its answer: true when it ran. Without a crop
    // window false, and *result stays as constructed.
    // The series' result of the current resolution (preview or full size by the preview flag) with its size;
    // null (sizes untouched) without a series.
    virtual unsigned short* getSeriesResultBuffer(int* width, int* height)
    {
        (void)width; (void)height;
        return nullptr;
    }
    // The post-processing chain's result buffer, in the size of the series' current resolution; null without
    // a chain.
    virtual unsigned short* getChainResultBuffer() { return nullptr; }
    // The HDR dock's "HDR-Dynamik" slider by relative value 0..1, set without signals; without the dock the
    // read gives -1 and the set does nothing.
    virtual float hdrDynamicsValueRel() const { return -1.0f; }
    virtual void setHdrDynamicsValueRel(float value) { (void)value; }
    // The homepage text written under pages and images; empty by default.
    virtual QString GetCaptionText() const { return QString(); }
    // The family combo box: current index, item count and item texts; -1, 0 and empty without it.
    virtual int familyComboCurrentIndex() const { return -1; }
    virtual int familyComboCount() const { return 0; }
    virtual QString familyComboItemText(int index) const { (void)index; return QString(); }
    // The hand-over values of a host plug-in's file: the export folder and the export image name; empty
    // without a hand-over. (The original file's folder is sourcePath().)
    virtual QString exportPath() const { return QString(); }
    virtual QString exportImage() const { return QString(); }
    // Whether an example project is open; false by default.
    virtual bool isExampleProject() const { return false; }
    // Shows the filter-mode information with this number. Nothing by default.
    virtual void showFilterPluginModeInfo(int number) { (void)number; }

    // What the history store, the clipboard copy, the print, the movie and the depth-map and mask savers ask
    // of the main window. GUI thread.
    // The path of the current project file and the source folder handed over by a host plug-in; empty by
    // default.
    virtual QString currentProjectPath() const { return QString(); }
    virtual QString sourcePath() const { return QString(); }
    // Whether the action held by the named member is enabled; false for an unknown name and by default.
    virtual bool isActionEnabled(const QString& memberName) const { (void)memberName; return false; }
    // The pixmap the central preview's label shows now (preview size in preview mode); null by default.
    virtual QPixmap previewLabelPixmap() const { return QPixmap(); }
    // Whether the central preview's preview-mode button is checked; false by default.
    virtual bool isPreviewModeButtonChecked() const { return false; }
    // The window that message boxes and dialogs take as parent; null by default.
    virtual QWidget* dialogParent() const { return nullptr; }
    // Actions by their member names ("postProcessingAct", "saveProjectAct", ...): checked and enabled states;
    // a missing action is unchecked and disabled. GUI thread.
    // The current project path and the hand-over source path; empty by default.
    // The window as parent for message boxes; null by default.

    // ---- What the project controller (save, load, undo points, reset and close) asks of the main window.
    // GUI thread. Without a main window every member does nothing and the queries answer as noted.
    // Actions by member name: set enabled, trigger, set the theme icon (an unknown name does nothing).
    virtual void setActionEnabled(const QString& memberName, bool enabled) { (void)memberName; (void)enabled; }
    virtual void triggerAction(const QString& memberName) { (void)memberName; }
    virtual void setActionThemeIcon(const QString& memberName, const QString& iconName)
    {
        (void)memberName; (void)iconName;
    }
    // The show delay of progress windows for recalculations (0 by default).
    virtual int getProgressDelay() const { return 0; }
    // Shows the docks for a loaded image (project false) or project, with the post-processing workspace.
    virtual void showLoadedState(bool project, bool postProcessing) { (void)project; (void)postProcessing; }
    virtual void editExposureLatitude() {}
    virtual void hideAllSubWindows() {}
    virtual void fillMainToolBar(bool filled) { (void)filled; }
    virtual void updateDockWidgets(int mode) { (void)mode; }
    // Checks the timeline action while the timeline has entries and unchecks it otherwise.
    virtual void syncTimelineAction() {}
    virtual void setFitPending() {}
    virtual void setGreyPreview(bool grey) { (void)grey; }
    // Empties the texture registry; the next need loads the system set again.
    virtual void FreeAllTextures() {}
    // Loads the system texture set unless it is already loaded (the batch window calls it when it opens).
    virtual void postProcessingIfIdle() {}
    virtual void readWriteWindowSettings(bool write) { (void)write; }
    // Both information docks back to the start text (the first hidden and unlocked, the second shown) and the
    // help action disabled.
    virtual void resetInfoDocks() {}
    // Closes the tool windows and dialogs a project reset must not leave open (rejected, closed or closed in
    // the controlled way) and brings the interface back when it is hidden.
    virtual void closeToolWindowsForReset() {}
    virtual void deleteToneMappingStyleWindow() {}
    // The window's series: handed over (owned by the window from then on) and deleted. Without a main window
    // the controller keeps and deletes the current series itself.
    virtual void setExposureSeries(CExposureSeries* series) { (void)series; }
    virtual void deleteExposureSeries() {}
    // UTC seconds since 1970 when the window was constructed; 0 by default.
    virtual quint32 GetStartTime() const { return 0; }
    // Records a history entry for the current project (isProject) or image. Nothing by default.
    virtual void WriteHistoryEntry(bool isProject) { (void)isProject; }
    // The post-processing dock.
    virtual void postProcessingResetGrain() {}
    virtual void postProcessingResetColourTones() {}
    virtual void postProcessingUpdateGrainControls() {}
    virtual void postProcessingClickFinishMode() {}
    virtual void postProcessingResetRadar() {}
    virtual void postProcessingResetRadarDisplay() {}
    virtual void postProcessingResetLightEffect() {}
    virtual void postProcessingResetPointOfInterest() {}
    virtual void postProcessingResetSlider() {}
    virtual void postProcessingSaveCollapsibleStates() {}
    virtual void postProcessingSetImportApplication(const QString& application, const QString& pluginType)
    {
        (void)application; (void)pluginType;
    }
    // The HDR operator dock: its operator kernel name (empty by default) and its 11 x 256 parameter block
    // (zeros by default).
    virtual QString hdrDockCurrentOperatorKernel() const { return QString(); }
    virtual void hdrDockCurrentParameters(float* block) const;
    virtual void hdrDockSyncDeGhostControls() {}
    virtual void hdrDockResetSmoothing() {}
    virtual void hdrDockResetDepthMap() {}
    virtual void hdrDockSetImportApplication(const QString& application, const QString& pluginType)
    {
        (void)application; (void)pluginType;
    }
    // What the HDR operator dock's de-ghost, depth-map and dynamics controls ask of the main window. GUI
    // thread; nothing without a main window. With a series: clears its masks, runs its de-ghosting and, when
    // recalc is set, recalculates the result; clears its masks and recalculates when recalc is set; only
    // recalculates.
    virtual void recalcOperatorPreview(bool recalc) { (void)recalc; }
    virtual void applyOperatorChange(bool recalc) { (void)recalc; }
    virtual void operatorUpdatedIfLoaded() {}
    // Asks for a file name and saves the series' depth map.
    virtual void saveDepthMapImage() {}
    // Whether the central preview shows its preview-mode button; false by default.
    virtual bool isPreviewModeButtonVisible() const { return false; }
    // The exposure series dock: shown (false by default), its display toggles and its preset.
    virtual bool exposureDockVisible() const { return false; }
    virtual void exposureDockResetDisplayToggle() {}
    virtual void exposureDockResetPresetToIndex(int index) { (void)index; }
    // What the exposure series dock asks of the main window: the significance check that removes unused
    // images, and the analysis of the series. Nothing by default.
    virtual void removeUnusedImages() {}
    virtual void analyseExposureSeries() {}
    // The other windows a reset puts back.
    virtual void exifDockResetSections() {}
    virtual void panoramaResetClicked() {}
    virtual void cropWindowReset(bool resetData, bool creation) { (void)resetData; (void)creation; }
    virtual void compareDockReset() {}
    virtual void compareDockSetUpdateLocked(bool locked, bool refresh) { (void)locked; (void)refresh; }
    virtual void stencilPainterReset() {}
    virtual void sequencePlayerReset() {}
    virtual void imagePreviewResetControls() {}

    // What opening images, hand-over files, drops and history entries ask of the main window. GUI thread.
    // Brings the window to the front (nothing by default).
    virtual void ActivateAndRaise() {}
    // Marks that something was loaded, so the welcome window is not shown any more (nothing by default).
    virtual void setWelcomeShown() {}
    // Creates the series when there is none (with the RAW loading options first when asked) and copies the
    // HDR operator settings into it; false when the user did not confirm the options. The default answers
    // true; the caller then creates a missing series itself.
    virtual bool prepareSeriesFromOperatorDock() { return true; }
    // Opens the batch window as image browser (nothing by default).
    virtual void exposureSeriesBrowse() {}
    // The file-dialog filter lists of image opening and result saving; by default the texts below, which the
    // main window builds the same way.
    virtual QString openImageFilter() const { return openImageFilterText(); }
    virtual QString saveImageFilter() const { return saveImageFilterText(); }
    static QString openImageFilterText();
    static QString saveImageFilterText();
    // Imports an add-on package; without the add-on import one log line says nothing was imported.
    virtual void importAddon(const QString& path);
    // The batch window: whether it is shown (false by default), and its source folder (nothing by default).
    virtual bool isBatchWindowVisible() const { return false; }
    virtual void setBatchSourcePath(const QString& folder) { (void)folder; }
    // Runs the history browser modally (through MessageAnswerHook::exec) and returns the path of the entry
    // the user chose; empty when none was chosen and without a browser (the default).
    virtual QString execHistoryView() { return QString(); }
    // Develops the series at full size with the values the RAW adjustment window accepted (nothing by
    // default). GUI thread.
    virtual void runRawDevelopment(const SRawModuleData& values) { (void)values; }
    // The user textures (slots 800..863) for the selective painter's texture selector. GUI thread. Without a
    // main window nothing happens: no slot holds a file, and the others return -8.
    // True when slot is a user slot whose file exists.
    virtual bool TextureSlotFileExists(int slot) const { (void)slot; return false; }
    // Deletes a user slot's file (0; -10 outside 800..863); the registry is left for FreeAllTextureSlots.
    virtual int DeleteTextureSlotFile(int slot) { (void)slot; return -8; }
    virtual int DeleteAllTextureSlotFiles() { return -8; }
    // Empties the user slots of the registry and loads them from their files again.
    virtual void FreeAllTextureSlots() {}
    // Saves or loads the user set as a texture database (".tdb"); an empty name asks a file dialog. 0 on
    // success, -8 without a name, -1 when the file could not be written or is no texture database.
    virtual int SaveTextureDatabase(const QString& name) { (void)name; return -8; }
    virtual int LoadTextureDatabase(const QString& name) { (void)name; return -8; }
    // Fills every user slot without a file with a blend of the others, then reloads the user slots.
    virtual void CreateTextures() {}
    // Writes a user slot's texture as an image file; an empty name asks a file dialog.
    virtual int SaveTextureImage(const QString& fileName, int slot) { (void)fileName; (void)slot; return -8; }
    // Asks for a file name and saves a Grey16 mask of width x height as an image (the colour module's and the
    // selective painter's mask export). Nothing by default. GUI thread.
    virtual void saveMaskImage(int width, int height, const quint16* mask)
    {
        (void)width; (void)height; (void)mask;
    }
    // Makes a seamless texture of an image file (an empty name asks the open dialog) for a user slot, after
    // asking how; 0 when the slot file was written and the user slots reloaded, -10 for a slot outside
    // 800..863, -8 without a file, -11 when the user cancelled, -1 for an unloadable image or a failed write.
    virtual int CreateSeamlessTexture(const QString& fileName, int slot) { (void)fileName; (void)slot; return -8; }

    // What the benchmark window asks of the main window. GUI thread.
    // Usage hook of the benchmark's results: the id of a finished or cancelled run (discarded by default).
    virtual void SendUsageId(const QString& id) { (void)id; }
    // The operating-system text handed over at start and the OpenCL device's name (empty without a device);
    // both empty by default.
    virtual QString GetOSName() const { return QString(); }
    virtual QString GetOpenCLDeviceName() const { return QString(); }
    // Closes the benchmark window when it is shown (a project reset). Nothing by default.
    virtual void closeBenchmarkWindow() {}

    // The file dialogs of the texture database for the selective painter's texture page: the name chosen
    // to save to or load from; empty when cancelled and without a main window (the default). GUI thread.
    virtual QString SaveTextureDatabaseDialog() { return QString(); }
    virtual QString LoadTextureDatabaseDialog() { return QString(); }
};
