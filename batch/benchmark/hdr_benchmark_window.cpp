/*
 * Runs the benchmark in a dialog. Each show resets the run clock, statistics and pan, then a 1 ms
 * QTimer calls calcView again and again. A frame copies a 512 x 512 grey window of the prepared
 * test picture at the current pan and runs the phase's operators through the replaceable kernel
 * runner under temporarily forced engine settings. It then renders the work image into the view
 * label, moves the pan, adds its computing time to its phase slot and, when BenchmarkReportDue
 * says so, rebuilds the report. The first result build of a run sends the finished usage ids; Exit
 * before that sends the cancelled one.
 */
#include "hdr_benchmark_window.h"

#include "benchmark_label.h"
#include "benchmark_phases.h"
#include "common/main_window_services.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/style_sheet.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "views/render/scaled_views.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace {

// A process-wide switch read by the constructor: a window built while it is true allocates neither
// its work image nor its view frame.
bool& failAllocation()
{
    static bool fail = false;
    return fail;
}

// Empty means the built-in resource. It is read only by a show that finds the window's prepared
// picture still empty.
QString& testPicturePath()
{
    static QString path;
    return path;
}

// 512 x 512 = 262144 pixels; the work image holds three words per pixel.
constexpr std::size_t kPixels = std::size_t(kBenchmarkSize) * kBenchmarkSize;

// The engine settings a frame forces; put back exactly as they were at the frame's end, so other windows
// (and the engine's timing output) never see the benchmark's values.
class CFrameEngineSettings
{
public:
    // All five values are captured before any is set, so the destructor can put back exactly the
    // state the frame found.
    CFrameEngineSettings()
        : m_fUnit(MP_UI_GetUnitKernelMultiplier()), m_fLoopstep(MP_UI_GetLoopstepMultiplier()),
          m_fExponent(MP_UI_GetKernelExponent()), m_iLog(MP_UI_GetLogOutput()), m_iVariants(MP_UI_GetVariantOptions())
    {
        // The kernel exponent forced here is also what calcView reads back into params, because
        // the object is built before params are filled.
        MP_UI_SetUnitKernelMultiplier(0.25f);
        MP_UI_SetLoopstepMultiplier(0.45f);
        MP_UI_SetKernelExponent(3.5f);
        MP_UI_SetLogOutput(0);
        MP_UI_SetVariantOptions(0);
    }
    // Runs when calcView returns, after rendering and any report rebuild, so those steps also run
    // under the forced values.
    ~CFrameEngineSettings()
    {
        MP_UI_SetLogOutput(m_iLog);
        MP_UI_SetLoopstepMultiplier(m_fLoopstep);
        MP_UI_SetKernelExponent(m_fExponent);
        MP_UI_SetUnitKernelMultiplier(m_fUnit);
        MP_UI_SetVariantOptions(m_iVariants);
    }
    // Copying is deleted so that the restore runs exactly once per frame.
    CFrameEngineSettings(const CFrameEngineSettings&) = delete;
    CFrameEngineSettings& operator=(const CFrameEngineSettings&) = delete;

private:
    float m_fUnit, m_fLoopstep, m_fExponent;
    int m_iLog, m_iVariants;
};

// Does nothing when no main window services instance exists.
void SendUsage(const char* id)
{
    if (MainWindowServices* window = MainWindowServices::instance()) window->SendUsageId(QLatin1String(id));
}

} // namespace

void HDRBenchmarkWindow::setFailAllocationForTests(bool fail) { failAllocation() = fail; }
void HDRBenchmarkWindow::setTestPicturePathForTests(const QString& path) { testPicturePath() = path; }

HDRBenchmarkWindow::HDRBenchmarkWindow(QWidget* parent)
    : HDRInfoDialog(parent), m_pClock(std::make_unique<CEngineBenchmarkClock>())
{
    m_sReportText = QString();
    m_dRunStart = m_pClock->now();
    // Work is passed as both source and destination, so operators change it in place. calcView
    // ignores the returned int.
    m_KernelRunner = [](const char* key, unsigned short* work, MP_Params* params) {
        return OpenCLManager::getInstance()->runKernel(key, kBenchmarkSize, kBenchmarkSize, work, work, 6, 6, params,
                                                       -1, 0.0f, 0.0f, true, true);
    };
    m_DateSource = [] { return QDateTime::currentDateTime(); };

    setWindowTitle(tr("Benchmark Window Title"));
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mainLayout()->addLayout(column);

    auto* selectorRow = new QHBoxLayout();
    m_pTextSizeComboBox = new GUI::CComboBox(this, false);
    m_pTextSizeComboBox->setFixedSize(450, 24);
    m_pTextSizeComboBox->setToolTip(GUI::ToolTipText(tr("tooltip BenchnarkWindow TextSize Combobox")));
    m_pTextSizeComboBox->addItem(QIcon(), tr("textgröße: klein"));
    m_pTextSizeComboBox->addItem(QIcon(), tr("textgröße: normal"));
    m_pTextSizeComboBox->addItem(QIcon(), tr("textgröße: groß"));
    m_pTextSizeComboBox->addItem(QIcon(), tr("textgröße: sehr groß"));
    // Set before the connect below, so choosing the default does not call UpdateReport during
    // construction.
    m_pTextSizeComboBox->setCurrentIndex(1);
    connect(m_pTextSizeComboBox, &QComboBox::currentIndexChanged, this, &HDRBenchmarkWindow::textSizeComboBoxChanged);
    selectorRow->addWidget(m_pTextSizeComboBox, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(selectorRow);

    auto* viewRow = new QHBoxLayout();
    m_pViewLabel = new benchmarkQLabel(this);
    m_pViewLabel->setScaledContents(true);
    m_pViewLabel->setFixedSize(kBenchmarkSize, kBenchmarkSize);
    m_pReportBrowser = new QTextBrowser(this);
    m_pReportBrowser->setReadOnly(true);
    m_pReportBrowser->setFixedSize(450, 512);
    m_pReportBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pReportBrowser->setOpenExternalLinks(true);
    viewRow->addWidget(m_pViewLabel);
    viewRow->addWidget(m_pReportBrowser);
    column->addLayout(viewRow);

    auto* exitRow = new QHBoxLayout();
    m_pExitButton = new QPushButton(tr("Benchmark Exit"), this);
    m_pExitButton->setFixedSize(76, 34);
    m_pExitButton->setToolTip(GUI::ToolTipText(tr("tooltip BenchnarkWindow verlassen")));
    exitRow->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(exitRow);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRBenchmarkWindow::exitClicked);

    // With the test switch set, both stay unallocated, and showEvent shows the out-of-memory text
    // instead of running frames.
    if (!failAllocation()) {
        // The nothrow form gives a null pointer instead of throwing, and showEvent, calcView and
        // UpdateReport all check for that.
        m_pWork.reset(new (std::nothrow) unsigned short[kPixels * 3]);
        m_bViewReady = m_pViewLabel->allocateFrame(kBenchmarkSize, kBenchmarkSize);
    }
    // Zeroed so that work pixels the grey copy never reaches, beyond a narrow picture or a far
    // pan, show black.
    if (m_pWork) std::fill_n(m_pWork.get(), kPixels * 3, static_cast<unsigned short>(0));
}

HDRBenchmarkWindow::~HDRBenchmarkWindow() = default;

void HDRBenchmarkWindow::setKernelRunner(KernelRunner runner) { m_KernelRunner = std::move(runner); }

void HDRBenchmarkWindow::setClock(std::unique_ptr<IBenchmarkClock> clock)
{
    // A null clock is ignored, and the current one stays.
    if (clock) m_pClock = std::move(clock);
}

void HDRBenchmarkWindow::setDateSource(std::function<QDateTime()> source) { m_DateSource = std::move(source); }

void HDRBenchmarkWindow::showEvent(QShowEvent* event)
{
    // The picture is prepared on the first show and reused by later ones.
    if (m_TestPicture.green.empty()) {
        const QString path = testPicturePath().isEmpty() ? QStringLiteral(":/images/Benchmark1.png") : testPicturePath();
        // Reduced once here to its green bytes, which every frame spreads into the work rows.
        m_TestPicture = BenchmarkGreyPicture(QImage(path));
    }
    // Each show starts a fresh run. m_dReportBuiltAt is not reset here: UpdateReport below sets
    // it, and BenchmarkReportDue also treats a run time below the last build as due.
    m_bFinished = false;
    m_dRunStart = m_pClock->now();
    m_dElapsed = 0.0;
    m_Statistics = SBenchmarkStatistics();
    m_fPan = m_fPanTarget = 0.0f;

    // Deleted so that a second show does not leave two timers calling calcView.
    if (m_pFrameTimer) {
        delete m_pFrameTimer;
        m_pFrameTimer = nullptr;
    }
    if (!m_pWork || !m_bViewReady) {
        // Without its work images the window can measure nothing: it says so and runs no frame.
        m_sReportText = tr("Benchmark: nicht genügend Arbeitsspeicher");
        m_pReportBrowser->setHtml(m_sReportText);
        QDialog::showEvent(event);
        return;
    }
    // One frame and one report before the timer starts, so the window shows a picture and text at
    // once.
    calcView();
    UpdateReport();

    m_fFrameInterval = 1.0f;
    m_pFrameTimer = new QTimer(this);
    connect(m_pFrameTimer, &QTimer::timeout, this, &HDRBenchmarkWindow::calcView);
    // 1 ms as an int, so the next frame follows as soon as the event loop is free again.
    m_pFrameTimer->start(static_cast<int>(m_fFrameInterval));
    // The plain dialog show: this window has no help column to keep in step.
    QDialog::showEvent(event);
}

void HDRBenchmarkWindow::done(int result)
{
    // Stops frames when the dialog closes. Deleting a null pointer does nothing, and the next show
    // creates a new timer.
    delete m_pFrameTimer;
    m_pFrameTimer = nullptr;
    QDialog::done(result);
}

void HDRBenchmarkWindow::textSizeComboBoxChanged(int) { UpdateReport(); }

void HDRBenchmarkWindow::exitClicked()
{
    // The cancelled id goes out only while no result has been reported in this run.
    if (!m_bFinished) SendUsage("0582_BenchmarkCancelled");
    m_pViewLabel->resetNeedle();
    close();
}

void HDRBenchmarkWindow::SetGeometryToParams(MP_Params* params, qint32 row, float a, float b, float c, float d,
                                             float e, float f, float g, float h)
{
    // The row must lie in 0..MP_MAX_PARAMETER-1. Only columns 0..7 are written; later columns keep
    // their values.
    if (!params || row < 0 || row >= MP_MAX_PARAMETER) return;
    const float values[8] = {a, b, c, d, e, f, g, h};
    std::copy(values, values + 8, params->p[row]);
}

void HDRBenchmarkWindow::calcView()
{
    // Without the work image or view frame, timer-driven and direct calls do nothing.
    if (!m_pWork || !m_bViewReady) return;
    const CFrameEngineSettings settings;

    // The copy uses last frame's pan and runs before t0, so its cost is not part of the measured
    // frame time.
    BenchmarkCopyGreyWindow(m_TestPicture, m_fPan, m_pWork.get());
    m_dElapsed = m_pClock->elapsedMs(m_dRunStart);

    const double t0 = m_pClock->now();
    // A zeroed record is made every frame, so rows a phase does not write are zero, not left over
    // from an earlier frame.
    MP_Params params{};
    MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
    params.lummin = 0.1f;
    params.lummax = 0.9f;
    params.previewscalingfactor = 1.0f;
    params.kernel_exponent = MP_UI_GetKernelExponent();
    params.loopstep = MP_UI_GetLoopstep();
    // In phase 6, pan and target are set to the same sweep value, so BenchmarkNextPan below leaves
    // the pan there. In phases 1..5 only the target moves and the pan eases toward it. On an edge
    // (phase 0) both stay.
    const int phase = BenchmarkPhaseOf(m_dElapsed);
    if (phase == 6)
        m_fPan = m_fPanTarget = BenchmarkSweepPan(m_dElapsed);
    else if (phase > 0)
        m_fPanTarget = BenchmarkPanTarget(phase);
    // Phase 0 yields no keys, so an edge frame runs no operator; its time is not counted either,
    // since its slot is -1.
    const std::vector<const char*> kernels = BenchmarkKernelsOf(phase);
    for (std::size_t step = 0; step < kernels.size(); ++step) {
        BenchmarkSetPhaseRows(phase, int(step), m_dElapsed, params);
        // All steps share one record, so a later step sees any row an earlier step wrote and
        // BenchmarkSetPhaseRows does not overwrite.
        if (m_KernelRunner) m_KernelRunner(kernels[step], m_pWork.get(), &params);
    }
    // Covers only the parameter setup and the operators, not the grey copy or the rendering.
    const float frameTime = static_cast<float>(m_pClock->elapsedMs(t0));
    m_fLastFrameTime = frameTime;
    renderView();

    // The pan moves after rendering, so the next frame's copy starts from the new column.
    m_fPan = BenchmarkNextPan(m_fPan, m_fPanTarget, frameTime);
    // Edge frames and frames after the run give -1 and are not counted.
    const int slot = BenchmarkStatisticsSlot(m_dElapsed);
    if (slot >= 0) {
        m_Statistics.count[slot] += 1.0f;
        m_Statistics.sum[slot] += frameTime;
    }
    if (BenchmarkReportDue(m_dElapsed, m_dReportBuiltAt, m_bFinished)) UpdateReport();
    m_pViewLabel->setFrameTime(frameTime);
}

void HDRBenchmarkWindow::renderView()
{
    // Straight into the label's frame (rows of 512 words, as the view writes them), which the next paint
    // draws: no intermediate image and no pixmap copy per frame.
    MP_UI_CalcBenchmarkView(kBenchmarkSize, kBenchmarkSize, kBenchmarkSize, kBenchmarkSize, kBenchmarkSize, 0, 0,
                            kBenchmarkSize, kBenchmarkSize, m_pWork.get(),
                            reinterpret_cast<unsigned int*>(m_pViewLabel->frameBits()));
    m_pViewLabel->frameChanged();
}

void HDRBenchmarkWindow::UpdateReport()
{
    // Keeps the out-of-memory text that showEvent set.
    if (!m_pWork || !m_bViewReady) return;   // the out-of-memory text stays
    MainWindowServices* window = MainWindowServices::instance();
    SBenchmarkReportInput input;
    input.statistics = m_Statistics;
    input.elapsedMs = m_dElapsed;
    // currentIndex is -1 for an empty selector, so it is clamped to 0.
    input.textSizeIndex = m_pTextSizeComboBox ? std::max(0, m_pTextSizeComboBox->currentIndex()) : 0;
    input.osName = window ? window->GetOSName() : QString();
    input.deviceName = window ? window->GetOpenCLDeviceName() : QString();
    input.calcMode = MP_UI_GetCalcMode();
    input.threads = MP_UI_GetIdealThreadCount();
    input.now = m_DateSource ? m_DateSource() : QDateTime::currentDateTime();
    const SBenchmarkReport report = BuildBenchmarkReport(input, BenchmarkQtTranslator());
    // Records the run time of every build, including rebuilds from a text-size change, which
    // BenchmarkReportDue compares against.
    m_dReportBuiltAt = m_dElapsed;
    m_sReportText = report.html;
    m_pReportBrowser->setHtml(m_sReportText);
    // m_bFinished lets only the first result build of a run send the ids. Text-size changes after
    // that rebuild the HTML without sending them again.
    if (report.hasResult && !m_bFinished) {
        m_bFinished = true;
        SendUsage("0581_BenchmarkFinished");
        if (MainWindowServices* w = MainWindowServices::instance()) w->SendUsageId(BenchmarkBucketId(report.points));
    }
}
