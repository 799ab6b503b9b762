#pragma once

// The benchmark window: rates the computer by running engine operators on a 512 x 512 window of a built-in
// test picture, frame after frame, for five timed phases of 5 s, and reports the megapixels per second of
// each phase, the points and one to five stars. While it is shown the view keeps animating; every show
// starts a fresh run. GUI thread only: frames run from a 1 ms timer, so a new one starts as soon as the
// previous one has returned to the event loop.

#include "benchmark_clock.h"
#include "benchmark_phases.h"
#include "benchmark_report.h"
#include "foundation/dialogs/hdr_info_dialog.h"
#include "mp_params.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class benchmarkQLabel;
class QPushButton;
class QTextBrowser;
class QTimer;
namespace GUI { class CComboBox; }

class HDRBenchmarkWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRBenchmarkWindow(QWidget* parent);
    ~HDRBenchmarkWindow() override;

    // Runs one operator on the work image in place; the result is not looked at. The default goes through
    // the engine's kernel runner, which picks the OpenCL device or the CPU driver.
    using KernelRunner = std::function<int(const char* key, unsigned short* work, MP_Params* params)>;
    void setKernelRunner(KernelRunner runner);
    // The clock of the run and of each frame's computing time (the engine's counter by default).
    void setClock(std::unique_ptr<IBenchmarkClock> clock);
    // The date and time the report names (now by default).
    void setDateSource(std::function<QDateTime()> source);
    // Test hooks: the next windows built fail to allocate their work images; the test picture's path (the
    // resource by default, empty to go back to it).
    static void setFailAllocationForTests(bool fail);
    static void setTestPicturePathForTests(const QString& path);

    // Builds the report from the statistics and shows it; the first build past the run reports the result.
    void UpdateReport();

    // What tests read.
    benchmarkQLabel* viewLabel() const { return m_pViewLabel; }
    GUI::CComboBox* textSizeComboBox() const { return m_pTextSizeComboBox; }
    QTextBrowser* reportBrowser() const { return m_pReportBrowser; }
    QPushButton* exitButton() const { return m_pExitButton; }
    QTimer* frameTimer() const { return m_pFrameTimer; }
    const unsigned short* workImage() const { return m_pWork.get(); }
    const SBenchmarkStatistics& statistics() const { return m_Statistics; }
    float pan() const { return m_fPan; }
    float panTarget() const { return m_fPanTarget; }
    double elapsedMs() const { return m_dElapsed; }
    bool isFinished() const { return m_bFinished; }
    QString reportText() const { return m_sReportText; }
    float lastFrameTime() const { return m_fLastFrameTime; }

public slots:
    void textSizeComboBoxChanged(int index);
    void exitClicked();
    void done(int result) override;
    // Writes eight floats into columns 0..7 of row `row` of params; nothing for a null record or a row
    // outside the record.
    void SetGeometryToParams(MP_Params* params, qint32 row, float a, float b, float c, float d, float e, float f,
                             float g, float h);
    // One frame.
    void calcView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void renderView();

    benchmarkQLabel* m_pViewLabel = nullptr;
    GUI::CComboBox* m_pTextSizeComboBox = nullptr;
    QTextBrowser* m_pReportBrowser = nullptr;
    QPushButton* m_pExitButton = nullptr;
    std::unique_ptr<unsigned short[]> m_pWork;   // RGB48, 512 x 512
    bool m_bViewReady = false;                   // the label's 512 x 512 frame is allocated
    double m_dRunStart = 0.0;
    double m_dElapsed = 0.0;
    QTimer* m_pFrameTimer = nullptr;
    float m_fFrameInterval = 1.0f;
    float m_fPan = 0.0f;
    float m_fPanTarget = 0.0f;
    SBenchmarkGreyPicture m_TestPicture;
    QString m_sReportText;
    double m_dReportBuiltAt = 0.0;   // the run time of the report's last build
    bool m_bFinished = false;
    SBenchmarkStatistics m_Statistics;
    float m_fLastFrameTime = 0.0f;

    std::unique_ptr<IBenchmarkClock> m_pClock;
    KernelRunner m_KernelRunner;
    std::function<QDateTime()> m_DateSource;
};
