#pragma once

// The calculation cycle shared by the large preview and the thumbnails of the RAW development window: a
// label keeps its own pending request, one worker thread in the whole process develops one preview at a
// time, and the label draws a progress animation until its result is shown.

#include "foundation/gui/image_labels.h"
#include "foundation/helper/image_buffer.h"
#include "rawmodule/values/raw_module_data.h"

#include <QThread>

class CExposureSeries;
class QTimer;

struct SRawModuleCalcParams
{
    Helper::SImageView sSource;
    Helper::SImageView sDestination;
    SRawModuleData sValues;
    // Taken on the GUI thread when the calculation starts, so the worker never reads the process-wide
    // current series itself.
    CExposureSeries* pSeries = nullptr;
};

class CRawModuleCalcThread : public QThread
{
    Q_OBJECT
public:
    CRawModuleCalcThread(QObject* parent, const SRawModuleCalcParams& params);
    ~CRawModuleCalcThread() override;

protected:
    void run() override;

private:
    SRawModuleCalcParams m_Params;
};

class CRawModuleLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    CRawModuleLabel(QObject* owner, bool small, QWidget* parent = nullptr);
    // Waits for a calculation this label started, so no running thread is destroyed with it.
    ~CRawModuleLabel() override;

    // The 16-bit buffer that receives this label's results.
    virtual Helper::CGrowingBuffer<ushort>* GetResultBuffer() = 0;
    // Called after a new pixmap was set from view.
    virtual void OnImageShown(const Helper::SImageView& view) = 0;

    // Thumbnail entry: the exposure index is the owner's (see ExposureIndexOfOwner).
    void RequestUpdate(bool recalculate, const SRawModuleData& values);
    void StartCalculation(int exposureIndex, const SRawModuleData& values);
    void StartThread(const SRawModuleCalcParams& params);
    void ShowView(const Helper::SImageView& view);

    static void ClearLabelPixmap(QLabel* label);
    // The calculation that runs in the process; null when none runs. GUI thread only.
    static CRawModuleCalcThread* RunningThread() { return s_pRunningThread; }

    bool IsSmall() const { return m_bSmall; }
    bool IsPending() const { return m_bPending; }
    bool IsRunning() const { return m_bRunning; }
    bool IsProgressVisible() const { return m_bProgressVisible; }
    int ProgressStep() const { return m_iProgressStep; }
    int ExposureIndex() const { return m_iExposureIndex; }
    int ShownImage() const { return m_iShownImage; }
    const Helper::SImageView& SourceView() const { return m_SourceView; }
    const Helper::SImageView& DestinationView() const { return m_DestinationView; }
    QTimer* DelayTimer() const { return m_pDelayTimer; }
    QTimer* AnimationTimer() const { return m_pAnimationTimer; }
    QObject* Owner() const { return m_pOwner; }

signals:
    void SigUpdate(quint32 uiUpdateFlags);

public slots:
    void OnProgressTimeout();
    void OnCalcFinished();

protected:
    // The series index a thumbnail develops; the large preview is given its index by the dialog.
    virtual int ExposureIndexOfOwner() const { return -1; }
    // Clears the calculation state without touching a running thread.
    void ResetCalculationState();
    // Marks the label pending and restarts the animation's timers.
    void BeginPendingRequest();
    void DrawProgress(QPainter* painter);
    void paintEvent(QPaintEvent* event) override;

    bool m_bSmall = false;
    bool m_bPending = false;
    bool m_bRunning = false;
    bool m_bProgressVisible = false;
    int m_iProgressStep = 0;
    int m_iExposureIndex = -1;
    int m_iShownImage = 0;
    Helper::SImageView m_SourceView;
    Helper::SImageView m_DestinationView;
    QTimer* m_pDelayTimer = nullptr;
    QTimer* m_pAnimationTimer = nullptr;
    QObject* m_pOwner = nullptr;

private:
    // The thread this label started, so its destructor knows whether it must wait.
    CRawModuleCalcThread* m_pOwnThread = nullptr;
    static CRawModuleCalcThread* s_pRunningThread;
};

// The process-wide result buffers: the large preview's, the one all thumbnails share, and the display
// conversion's. They only grow.
Helper::CGrowingBuffer<quint16>& RawModuleLargeResultBuffer();
Helper::CGrowingBuffer<quint16>& RawModuleThumbnailResultBuffer();
Helper::CGrowingBuffer<quint32>& RawModuleDisplayBuffer();
