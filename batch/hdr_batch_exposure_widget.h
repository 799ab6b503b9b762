#pragma once

// One entry of the batch window's series list: a group box that owns the series of one listed image,
// shows its thumbnails and a preview of the image as the chosen preset makes it, includes or excludes it
// from the run through its check box, and offers a context menu (open as project, deactivate, remove).
//
// Created, changed and deleted on the GUI thread. ProcessFullSize and CreateHDRBitmap are the exception:
// the batch run's thread calls them. They clear the process-wide preview flag for their duration and set
// it again on every way out, so they may only run while nothing else starts engine work: the batch window
// stops its preview thread and starts no preview during a run (it is modal, so the main window starts no
// recalculation either).

#include "batch_fusion_settings.h"
#include "dock_values.h"
#include "exposure_series.h"

#include <FreeImage.h>
#include <QGroupBox>
#include <QVarLengthArray>

#include <functional>
#include <optional>

class CExposureBatch;
class CPostProcessing;
class HDRBatchThumbnailLabel;
class HDRPreviewLabel;
class QAction;
class QMenu;

// The title of a series named by its first image: the base name (before the last "."), with the option
// "_" and the extension (after it) appended; a name without "." is both base name and extension.
QString BatchSeriesTitle(const QString& fileName, bool withExtension);
// The exposure whose image the batch fusion takes as its reference: the active master, else the last
// active exposure; null when none is active.
const CExposure* BatchFusionReference(const CExposureSeries& series);

class HDRBatchExposureWidget : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int ThumbnailCount = 15;

    // browserMode 0: the batch window (checkable entries); otherwise the image browser.
    explicit HDRBatchExposureWidget(int browserMode);
    ~HDRBatchExposureWidget() override;

    // Hands the exposure to the series; true when the series took it (the labels show it then). False
    // when the series is full: the caller still owns the exposure.
    bool AddExposure(CExposureBatch* exposure);
    // Computes and shows the preview; withFusion first fuses the series with the HDR operator dock's
    // settings. Nothing without a series or exposure, or while the widget is hidden. BeginPreview,
    // ComputePreview and FinishPreview in a row.
    void UpdatePreview(bool withFusion);
    // The preview in three steps, so the heavy middle one can run on another thread while the GUI thread
    // stays free. BeginPreview (GUI thread) takes what the computation needs of the GUI: the fusion settings,
    // the luminance weights, the batch preset's chain and the dock's values; false when there is nothing to
    // compute. ComputePreview fuses and post-processes the series, on any thread, while no other engine work
    // runs and the series stays. FinishPreview (GUI thread) shows the result.
    bool BeginPreview(bool withFusion);
    void ComputePreview();
    void FinishPreview();
    // Calls of UpdatePreview in the process, for tests that check which lists get no previews.
    static int UpdatePreviewCallsForTest();
    // Batch run thread: loads the file list into a new full-size series, post-processes it with the batch
    // preset and returns the chain's full-size buffer (owned by the chain, valid until its next run); null
    // when nothing loaded.
    virtual unsigned short* ProcessFullSize();
    // Batch run thread: loads the file list into a new full-size series and returns its fusion as a new
    // float RGB bitmap (the caller saves and unloads it); null when nothing loaded or no memory.
    virtual FIBITMAP* CreateHDRBitmap();
    // Batch run thread, after one of the two: the full size of the series just built and the file path of its
    // master image (the source of the result's metadata); empty without a series.
    virtual QSize FullSize() const;
    virtual QString MasterFilePath() const;
    // The fusion settings the two full-size computations use, taken on the GUI thread by the run.
    void SetRunFusionSettings(const SBatchFusionSettings& settings) { m_RunFusion = settings; }
    // The title as the run's messages name the series, taken on the GUI thread with the settings.
    void SetRunTitle(const QString& title) { m_strRunTitle = title; }

    void BuildFileList();
    VecSExp GetSeriesList() const { return m_FileList; }
    void DeleteSeries();
    CExposureSeries* Series() const { return m_pSeries; }

    HDRBatchThumbnailLabel* ThumbnailLabel(int index) const { return m_Labels.value(index); }
    HDRPreviewLabel* PreviewLabel() const { return m_pPreviewLabel; }
    QAction* OpenAsProjectAction() const { return m_pOpenAction; }
    QAction* DeactivateAction() const { return m_pDeactivateAction; }
    QAction* RemoveSeriesAction() const { return m_pRemoveAction; }

    // Runs the built context menu at a global position. Tests install one to look at or trigger the menu
    // without a modal loop; an empty function restores the menu's own exec.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;
    static void SetMenuRunnerForTest(MenuRunner runner);

    // Set by the batch window once loading has finished: the project action, the double click and the
    // hover preview only act while it is set.
    bool m_bInteractive = false;

signals:
    void openSeriesAsProject();
    void removeSeries();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void contextMenuClicked();
    void labelEntered();
    void labelLeft();
    void OnPreviewDoubleClicked();

private:
    void RefreshLabels();
    void UpdateTitle();
    // Runs the batch preset over the series at the size of the preview flag; false without a preset.
    bool PostProcessSeries();
    bool PostProcessSeries(CPostProcessing* chain);
    // The batch preset's chain in the presets dock; null without one.
    static CPostProcessing* BatchChain();
    // The first steps of both full-size computations: a new series with the run's fusion settings, the
    // file list loaded. False (warning posted) when nothing loaded.
    bool LoadFullSizeSeries();
    // The sending label when it is one of the first Count() thumbnails or the preview; else null.
    HDRBatchThumbnailLabel* SendingLabel() const;

    QVarLengthArray<HDRBatchThumbnailLabel*, 256> m_Labels;
    HDRPreviewLabel* m_pPreviewLabel = nullptr;
    CExposureSeries* m_pSeries = nullptr;
    VecSExp m_FileList;
    QAction* m_pOpenAction = nullptr;
    QAction* m_pDeactivateAction = nullptr;
    QAction* m_pRemoveAction = nullptr;
    int m_iBrowserMode = 0;
    SBatchFusionSettings m_RunFusion;
    // What BeginPreview took for the computation, and whether ComputePreview left a result to show.
    struct SPendingPreview
    {
        bool fusion = false;
        CPostProcessing* chain = nullptr;
        std::optional<SPostProcessingDockValues> dockValues;
        bool computed = false;
        bool thumbnail = false;
    };
    SPendingPreview m_Preview;
    QString m_strRunTitle;
    // The title the run's messages use: the one handed over by the run, else the widget's own.
    QString RunTitle() const;
};
