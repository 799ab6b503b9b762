#pragma once

// The batch window: lists the images of a source folder as series (one series widget per accepted image),
// loads them one at a time on load threads and then computes their previews at idle priority, so the GUI
// stays responsive while a large folder fills the list. A series can be removed or opened as a project.
//
// Everything here runs on the GUI thread; the threads report through queued signals only. The recursive
// mutex is taken on the GUI thread only, because the slots that hold it call one another. Each scan has a
// generation (raised by every StopLoading) that its load threads carry in their finished() connection, so
// a late signal of a thread from an earlier scan never counts for the current one, even when a new thread
// was made at the old one's address.

#include "batch_run.h"
#include "exposure_series.h"
#include "common/tool_window_interfaces.h"
#include "foundation/dialogs/hdr_info_dialog.h"

#include <QRecursiveMutex>
#include <QVarLengthArray>

#include <atomic>
#include <vector>

class CExposureBatch;
class HDRBatchExposureWidget;
class HDRBatchLoadThread;
class HDRBatchPreviewsThread;
class HDRBatchProcessThread;
class HDRInfoDockWidget;
class HDRPostProcessingDockWidget;
class HDRPresetsDockWidget;
class HDRProgressThread;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace GUI {
class CComboBox;
class CLineEdit;
}  // namespace GUI

class HDRBatchWindow : public HDRInfoDialog, public IBatchWindow
{
    Q_OBJECT
public:
    // Up to this many series get a computed preview; a larger list only gets its thumbnails.
    static constexpr int PreviewLimit = 250;

    // The docks and the RAW loading options window are the main window's; any of them may be null (tests),
    // and the window then skips what it would do with it.
    HDRBatchWindow(QWidget* parent, HDRPresetsDockWidget* presetsDock,
                   HDRPostProcessingDockWidget* postProcessingDock = nullptr, HDRInfoDockWidget* infoDock = nullptr,
                   QDialog* rawOptionsWindow = nullptr);
    ~HDRBatchWindow() override;

    // ---- Modes, settings, show and leave (hdr_batch_window_modes.cpp)
    QDialog* dialog() override { return this; }
    // The image browser (true) or the batch processing window.
    void SetBrowserMode(bool browser) override;
    // Fusion results (true) or post-processed results.
    void SetFusionMode(bool fusion) override;
    VecSExp handedBackSeries() const override { return ChosenSeries(); }
    QStringList handedBackFiles() const override { return {}; }
    int BrowserMode() const { return m_iBrowserMode; }
    int FusionMode() const { return m_iFusionMode; }
    void FillFormatComboBox();
    // The stored index of the mode, or the mode's default when it names no entry of the list.
    int LoadFormatIndex() const;
    void SaveFormatIndex(int index) const;
    void DoShowBatchWindowActions();
    void DoLeaveBatchWindowActions();

    // Stored for the next show, which puts it into the source field.
    void SetSourcePath(const QString& path) override { m_strHandedInSourcePath = path; }
    // The series the user opened as a project (one record per image, no bitmap, unknown exposure value);
    // empty otherwise.
    VecSExp ChosenSeries() const { return m_ChosenSeries; }

    // ---- The list
    void ScanSourceFolder();
    HDRBatchExposureWidget* AddSeriesWidget(CExposureBatch* exposure);
    void ClearSeries();
    int VisibleSeriesCount() const;
    // Height of the list area from the main window's height: in the batch modes 120 when compact, else
    // the main window less 490 (at least 120); in the browser the main window less 370 (at least 265).
    void UpdateSeriesAreaHeight(bool compact);

    // ---- The threads
    bool StartLoadThreads();
    void StopLoading();
    void StartPreviews(bool withFusion);
    void StopPreviews();
    // Returns once the previews thread computes no preview (GUI thread): before a change to what a preview
    // reads, the engine's settings or a series.
    void WaitForPreviewJob();
    // The plain form of the previews: each one computed on the GUI thread when its request comes. The same
    // pixels as the default form, which computes them on the previews thread; kept as its reference.
    void SetPreviewsOnGuiThread(bool on) { m_bPreviewsOnGuiThread = on; }

    // ---- What tests and the run read
    const QVarLengthArray<HDRBatchExposureWidget*, 256>& SeriesWidgets() const { return m_SeriesWidgets; }
    const std::vector<HDRBatchLoadThread*>& LoadThreads() const { return m_LoadThreads; }
    bool IsLoading() const { return m_bLoadingActive; }
    bool PreviewsDone() const { return m_bPreviewsDone; }
    quint64 ScanGeneration() const { return m_uiScanGeneration; }
    QString CurrentSourcePath() const { return m_strCurrentSourcePath; }
    GUI::CLineEdit* SourceLineEdit() const { return m_pSourceLineEdit; }
    GUI::CLineEdit* TargetLineEdit() const { return m_pTargetLineEdit; }
    GUI::CLineEdit* TextFilterLineEdit() const { return m_pTextFilterLineEdit; }
    GUI::CComboBox* ExtensionComboBox() const { return m_pExtensionComboBox; }
    GUI::CComboBox* FormatComboBox() const { return m_pFormatComboBox; }
    GUI::CComboBox* PresetComboBox() const { return m_pPresetComboBox; }
    QCheckBox* RecursiveCheckBox() const { return m_pRecursiveCheckBox; }
    QCheckBox* PanoramaCheckBox() const { return m_pPanoramaCheckBox; }
    QCheckBox* OptimizerCheckBox() const { return m_pOptimizerCheckBox; }
    QPushButton* SourceButton() const { return m_pSourceButton; }
    QPushButton* TargetButton() const { return m_pTargetButton; }
    QPushButton* RawButton() const { return m_pRawButton; }
    QPushButton* DefaultButton() const { return m_pDefaultButton; }
    QPushButton* CancelButton() const { return m_pCancelButton; }
    QPushButton* StartButton() const { return m_pStartButton; }
    QPushButton* ExitButton() const { return m_pExitButton; }
    QGroupBox* SeriesGroupBox() const { return m_pSeriesGroupBox; }
    QScrollArea* SeriesScrollArea() const { return m_pScrollArea; }
    QVBoxLayout* SeriesLayout() const { return m_pSeriesLayout; }
    QLabel* StatusLabel() const { return m_pStatusLabel; }
    QProgressBar* ProgressBar() const { return m_pProgressBar; }

    // Times the mutex was taken off the GUI thread (must stay 0; debug builds also assert).
    static int OffThreadLocksForTest();

public slots:
    void defaultClicked();
    void formatComboBoxIndexChanged(int index);
    void presetSelected(int index);
    void panoramaModeClicked();
    void optimizerModeClicked();
    void prepare();
    void rawDevelopmentClosed();
    void cancelClicked();
    void done(int r) override;
    // ---- The run (batch_run.cpp)
    void startClicked();
    void selectTarget();
    void progressCancelRequested();
    void batchProcessFinished();

    void selectSource();
    void pathChanged(const QString& text);
    void recursiveClicked();
    void filterTextChanged();
    void extensionSelected(int index);
    void disableBatchExposure(quint32 index);
    void contextMenuRemoveSeries();
    void contextMenuOpenSeriesAsProject();
    void calculatePreview(quint32 uiPreviewIdx);
    void previewsThreadFinished();

private slots:
    // The finished() of the load thread at index of the scan generation; anything else is stale.
    void loadThreadFinished(quint64 generation, int index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Every series widget of the list is made here; tests hand in their own kinds.
    virtual HDRBatchExposureWidget* CreateSeriesWidget();
    // The picture of the window that the process thread works from (GUI thread).
    SBatchRunSnapshot TakeRunSnapshot() const;
    // The run over the active series, started once the previews are done when a start was requested.
    void StartProcessing();

    int m_iBrowserMode = 0;
    int m_iFusionMode = 0;
    bool m_bStartRequested = false;

public:
    // What the process thread reads: the run's snapshot and the cancel flag.
    const SBatchRunSnapshot& RunSnapshot() const { return m_RunSnapshot; }
    bool IsCancelRequested() const { return m_bCancel.load(); }
    HDRProgressThread* ProgressScope() const { return m_pProgressThread; }
    HDRBatchProcessThread* ProcessThread() const { return m_pProcessThread; }
    bool IsStartRequested() const { return m_bStartRequested; }

private:
    class MutexLocker;

    void ConnectModeControls();
    // The folder dialog of the source and the target: starts at the field's text, else at the last folder or
    // the options' folder setting; the chosen folder is remembered unless a folder setting rules.
    void ChooseFolder(GUI::CLineEdit* field, const QString& folderSetting, const QString& caption);
    // Shows the group "Verarbeitung" unless the window is the image browser.
    void ShowProcessingGroup();
    HDRInfoDockWidget* InfoDock() const;
    void BuildControls();
    // Label, folder field (reporting to pathChanged) and "..." button of the source or the target.
    QHBoxLayout* FolderRow(const QString& label, const char* buttonTip, QWidget* group, GUI::CLineEdit** field,
                           QPushButton** button);
    void Rescan();
    void SetTitleCount(int count);
    // The previews thread's request index: the entry's GUI step; the entry when it has a preview to compute,
    // else null with the progress shown. FinishPreview shows the computed preview and the progress.
    HDRBatchExposureWidget* BeginPreview(quint32 index);
    void FinishPreview(quint32 index);
    void ShowPreviewProgress(quint32 index, qsizetype size);
    void SetProgress(int value);

    // Saved engine and dock state while the window is shown.
    int m_iPanoramaMode = 0;
    int m_iLogOutput = 0;
    int m_iStructureType = 0;
    int m_iTonemappingMultipleMode = 0;

    QString m_strSeriesTitle;
    QGroupBox* m_pSeriesGroupBox = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pSeriesContent = nullptr;
    QVBoxLayout* m_pSeriesLayout = nullptr;
    QVarLengthArray<HDRBatchExposureWidget*, 256> m_SeriesWidgets;

    QLabel* m_pStatusLabel = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    HDRProgressThread* m_pProgressThread = nullptr;
    std::atomic<bool> m_bCancel{false};
    SBatchRunSnapshot m_RunSnapshot;
    QString m_strHandedInSourcePath;
    bool m_bLoadingActive = false;
    QString m_strCurrentSourcePath;
    std::vector<HDRBatchLoadThread*> m_LoadThreads;
    int m_iLoadedCount = 0;
    int m_iRunningLoadThreads = 0;
    quint64 m_uiScanGeneration = 0;
    HDRBatchPreviewsThread* m_pPreviewsThread = nullptr;
    quint64 m_uiPreviewsGeneration = 0;
    bool m_bPreviewsDone = false;
    bool m_bPreviewsOnGuiThread = false;
    HDRBatchProcessThread* m_pProcessThread = nullptr;
    QRecursiveMutex m_Mutex;
    QString m_strLastTextFilter;
    VecSExp m_ChosenSeries;
    bool m_bPreviewWithFusion = true;

    HDRPresetsDockWidget* m_pPresetsDock = nullptr;
    HDRPostProcessingDockWidget* m_pPostProcessingDock = nullptr;
    HDRInfoDockWidget* m_pInfoDock = nullptr;
    QDialog* m_pRawOptionsWindow = nullptr;
    // The information dock's saved text while the RAW loading options window is open over this one.
    QString m_strSavedInfoText;

    // Controls, in the order they are built.
    QGroupBox* m_pSourceGroup = nullptr;
    GUI::CLineEdit* m_pSourceLineEdit = nullptr;
    QPushButton* m_pSourceButton = nullptr;
    QCheckBox* m_pRecursiveCheckBox = nullptr;
    QGroupBox* m_pOutputGroup = nullptr;
    GUI::CLineEdit* m_pTargetLineEdit = nullptr;
    QPushButton* m_pTargetButton = nullptr;
    GUI::CComboBox* m_pFormatComboBox = nullptr;
    QGroupBox* m_pFilterGroup = nullptr;
    GUI::CComboBox* m_pExtensionComboBox = nullptr;
    GUI::CLineEdit* m_pTextFilterLineEdit = nullptr;
    QGroupBox* m_pProcessingGroup = nullptr;
    QPushButton* m_pRawButton = nullptr;
    QCheckBox* m_pPanoramaCheckBox = nullptr;
    QLabel* m_pPresetLabel = nullptr;
    GUI::CComboBox* m_pPresetComboBox = nullptr;
    QCheckBox* m_pOptimizerCheckBox = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pStartButton = nullptr;
    QPushButton* m_pExitButton = nullptr;
};
