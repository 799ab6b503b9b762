#pragma once

// Test doubles around the post-processing pipeline: a kernel runner that records every call instead of (or
// before) running it, and fakes of the dock and the main window.

#include "dock_values.h"
#include "main_window_services.h"
#include "statistics_services.h"

#include <QString>
#include <QThread>

#include <array>
#include <functional>
#include <vector>

struct MP_Params;
struct SStencilBlock;

// Registers the driver families of every operator built so far and initialises the engine, once per process
// (registration runs at once when the engine was initialised before). Call it before any real engine run.
void EnsurePipelineEngine();

// One recorded kernel call, with a copy of the record's rows and of the engine settings at the time.
struct KernelCall
{
    QString key;
    int width = 0;
    int height = 0;
    unsigned short* source = nullptr;
    unsigned short* destination = nullptr;
    int sourceBytesPerPixel = 0;
    int destinationBytesPerPixel = 0;
    std::array<std::array<float, 256>, 11> rows{};
    float lummin = 0.0f;
    float lummax = 0.0f;
    float previewscalingfactor = 0.0f;
    int loopstep = 0;
    int depthmapwidth = 0;
    int depthmapheight = 0;
    unsigned short* depthmap = nullptr;
    unsigned short depthmapFirst = 0xFFFF;   // the first sample of the depth map, when there is one
    int progressStep = 0;
    float progressStart = 0.0f;
    float progressSpan = 0.0f;
    bool upload = false;
    bool download = false;
    int forceMode = 0;
    int calcMode = 0;
    int panoramaMode = 0;
    int variantOptions = 0;
    bool onGuiThread = false;

    float row(int r, int i = 0) const { return rows[size_t(r)][size_t(i)]; }
};

// Installs itself as the kernel runner of the model and the chain for its lifetime. By default it only
// records and returns 0; the engine's calculation mode is left as it was.
class RecordingRunner
{
public:
    using Action = std::function<int(const KernelCall& call, unsigned short* source, unsigned short* destination)>;

    RecordingRunner();
    ~RecordingRunner();
    RecordingRunner(const RecordingRunner&) = delete;
    RecordingRunner& operator=(const RecordingRunner&) = delete;

    // Called after recording, on every call; its return value is the call's result.
    void setAction(Action action) { m_Action = std::move(action); }
    // Runs the real engine (OpenCLManager::runKernel) after recording.
    void runEngine(bool on) { m_RunEngine = on; }

    const std::vector<KernelCall>& calls() const { return m_Calls; }
    std::vector<QString> keys() const;
    // The calls of one key, in order.
    std::vector<KernelCall> callsOf(const QString& key) const;
    void clear() { m_Calls.clear(); }

    // Common actions.
    // Writes 65535 - source into the destination (width x height RGB48).
    static void Invert(const KernelCall& call, const unsigned short* source, unsigned short* destination);

private:
    static int Run(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                   int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params, int progressStep,
                   float progressStart, float progressSpan, bool upload, bool download);

    std::vector<KernelCall> m_Calls;
    Action m_Action;
    bool m_RunEngine = false;
};

// Runs every kernel on the engine, refusing every allocation while the kernel of one key runs (none: refuses
// nothing). Installs itself as the kernel runner for its lifetime.
class RefusingRunner
{
public:
    explicit RefusingRunner(const char* key);
    ~RefusingRunner();
    RefusingRunner(const RefusingRunner&) = delete;
    RefusingRunner& operator=(const RefusingRunner&) = delete;
    void refuse(const char* key);

private:
    static int Run(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                   int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params, int progressStep,
                   float progressStart, float progressSpan, bool upload, bool download);
};

// A post-processing dock with plain values; records what the pipeline hands back. Installs itself.
class FakeDock : public PostProcessingDockServices
{
public:
    FakeDock();
    ~FakeDock() override;

    SPostProcessingDockValues Values() const override { ++valuesCalls; return values; }
    const SFilmTypeTable& FilmTypes() const override { return filmTypes; }
    void SetOptimizerDenoiseTrend(float v) override { denoiseTrends.push_back(v); }
    void SetOptimizerGammaTrend(float v) override { gammaTrends.push_back(v); }
    void SetOptimizerContrastTrend(float v) override { contrastTrends.push_back(v); }
    void SetOptimizerSharpenTrend(float v) override { sharpenTrends.push_back(v); }
    void UpdatePoiPreview() override { ++poiUpdates; }
    void ShowOperatorFailures(const CPostProcessing* chain) override { failureReports.push_back(chain); }

    SPostProcessingDockValues values;
    SFilmTypeTable filmTypes;
    mutable int valuesCalls = 0;
    std::vector<float> denoiseTrends, gammaTrends, contrastTrends, sharpenTrends;
    int poiUpdates = 0;
    std::vector<const CPostProcessing*> failureReports;
};

// A main window that records the pipeline's calls (name and whether it came on the GUI thread). Installs
// itself.
class FakePipelineMainWindow : public MainWindowServices
{
public:
    FakePipelineMainWindow();
    ~FakePipelineMainWindow() override;

    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }
    void fitPreviewOnce() override { note("fitPreviewOnce"); }
    void updateWindowTitle() override { note("updateWindowTitle"); }
    void enableSaveProjectAction() override { note("enableSaveProjectAction"); }
    int countRecalculation() override { note("countRecalculation"); return ++counter; }
    void timelineDeselectAll() override { note("timelineDeselectAll"); }
    void setPreviewRefreshEnabled(bool on) override { note(on ? "setRefreshEnabled(true)" : "setRefreshEnabled(false)"); }
    void setPreviewRefreshLock(bool on) override { note(on ? "setRefreshLock(true)" : "setRefreshLock(false)"); }
    unsigned short* getResultImage(int* width, int* height) override;
    const SStencilBlock* FillStencilParams() override { note("FillStencilParams"); return stencils; }
    void runSelectivePainter(unsigned short* buffer, int width, int height, const unsigned short* original,
                             int originalWidth, int originalHeight) override;

    void note(const QString& what);

    std::vector<QString> callNames;
    bool allOnGuiThread = true;
    int counter = 0;
    unsigned short* resultImage = nullptr;
    int resultWidth = 0;
    int resultHeight = 0;
    const SStencilBlock* stencils = nullptr;
    // Each selective-painter run: the buffer, size and original image it got.
    struct PainterRun { unsigned short* buffer; int width; int height; const unsigned short* original; };
    std::vector<PainterRun> painterRuns;
};

// Usage statistics that keep every value. Installs itself.
class FakePipelineStatistics : public StatisticsServices
{
public:
    FakePipelineStatistics();
    ~FakePipelineStatistics() override;
    void Add(const QString& name, qint64 value) override { added.push_back({name, value}); }
    std::vector<std::pair<QString, qint64>> added;
};
