/*
 * Test doubles for the post-processing pipeline, each installed as a process-wide hook or service
 * instance by its constructor and removed by its destructor, so a test scopes them by object
 * lifetime. RecordingRunner takes over the model kernel runner, logs every call with its
 * parameters and the UI calculation modes, and can forward it to the OpenCL engine and then to a
 * custom action. RefusingRunner forwards every kernel to the engine but makes allocations fail
 * while one chosen key runs. The fakes record what the pipeline asks of the main window.
 */
#include "pipeline_test_support.h"

#include "engine_test_support.h"
#include "exposure.h"
#include "operator_families.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"

#include <QCoreApplication>

#include <cstring>

namespace {
// The static Run has no object, so it reaches the live recorder through this pointer; a second
// recorder replaces the first, and destroying either one clears it.
RecordingRunner* g_recorder = nullptr;

// Returns false when no QCoreApplication exists, so calls made without an application count as off
// the GUI thread.
bool OnGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
}  // namespace

void EnsurePipelineEngine()
{
    // Operator family registrars are added before the engine is initialised.
    MP_AddOperatorFamilyRegistrars();
    EnsureEngineInitialised();
}

RecordingRunner::RecordingRunner()
{
    g_recorder = this;
    // The hook takes a plain function pointer, which is why Run is static and relies on
    // g_recorder.
    SetModelKernelRunnerForTest(&RecordingRunner::Run);
}

RecordingRunner::~RecordingRunner()
{
    // The runner is unhooked before the pointer is cleared, so no call reaches a recorder that is
    // being destroyed.
    SetModelKernelRunnerForTest(nullptr);
    g_recorder = nullptr;
}

std::vector<QString> RecordingRunner::keys() const
{
    std::vector<QString> out;
    for (const KernelCall& c : m_Calls) out.push_back(c.key);
    return out;
}

std::vector<KernelCall> RecordingRunner::callsOf(const QString& key) const
{
    std::vector<KernelCall> out;
    for (const KernelCall& c : m_Calls)
        if (c.key == key) out.push_back(c);
    return out;
}

void RecordingRunner::Invert(const KernelCall& call, const unsigned short* source, unsigned short* destination)
{
    // Assumes three 16-bit channels per pixel whatever the bytes-per-pixel fields say: a 2x2 call
    // inverts 12 values, turning 0 into 65535.
    const std::size_t n = std::size_t(call.width) * std::size_t(call.height) * 3;
    for (std::size_t i = 0; i < n; ++i) destination[i] = static_cast<unsigned short>(65535 - source[i]);
}

int RecordingRunner::Run(const char* key, int width, int height, unsigned short* source,
                         unsigned short* destination, int sourceBytesPerPixel, int destinationBytesPerPixel,
                         MP_Params* params, int progressStep, float progressStart, float progressSpan, bool upload,
                         bool download)
{
    RecordingRunner* self = g_recorder;
    // With no live recorder the call is neither recorded nor run, and reports 0.
    if (!self) return 0;
    KernelCall call;
    // A null key is recorded as an empty string.
    call.key = QString::fromUtf8(key ? key : "");
    call.width = width;
    call.height = height;
    call.source = source;
    call.destination = destination;
    call.sourceBytesPerPixel = sourceBytesPerPixel;
    call.destinationBytesPerPixel = destinationBytesPerPixel;
    if (params) {
        // The 11 by 256 parameter rows are copied by value, but the source, destination and depth
        // map are kept as pointers, and only the first depth value is captured.
        for (int r = 0; r < 11; ++r)
            for (int i = 0; i < 256; ++i) call.rows[size_t(r)][size_t(i)] = params->p[r][i];
        call.lummin = params->lummin;
        call.lummax = params->lummax;
        call.previewscalingfactor = params->previewscalingfactor;
        call.loopstep = params->loopstep;
        call.depthmapwidth = params->depthmapwidth;
        call.depthmapheight = params->depthmapheight;
        call.depthmap = params->depthmap;
        // The first depth value is read only when the map exists and both dimensions are positive.
        if (params->depthmap && params->depthmapwidth > 0 && params->depthmapheight > 0)
            call.depthmapFirst = params->depthmap[0];
    }
    call.progressStep = progressStep;
    call.progressStart = progressStart;
    call.progressSpan = progressSpan;
    call.upload = upload;
    call.download = download;
    // UI modes are sampled at the moment of the call.
    call.forceMode = MP_UI_GetCalcForceMode();
    call.calcMode = MP_UI_GetCalcMode();
    call.panoramaMode = MP_UI_GetPanoramaMode();
    call.variantOptions = MP_UI_GetVariantOptions();
    call.onGuiThread = OnGuiThread();
    self->m_Calls.push_back(call);
    int result = 0;
    // The engine runs first, so an action sees the engine's output in destination and its return
    // value replaces the engine's.
    if (self->m_RunEngine)
        result = OpenCLManager::getInstance()->runKernel(key, width, height, source, destination,
                                                         sourceBytesPerPixel, destinationBytesPerPixel, params,
                                                         progressStep, progressStart, progressSpan, upload,
                                                         download);
    if (self->m_Action) result = self->m_Action(self->m_Calls.back(), source, destination);
    return result;
}

namespace {
// Compared by content with strcmp, so the caller's string must outlive its use here.
const char* g_refusedKey = nullptr;
}  // namespace

RefusingRunner::RefusingRunner(const char* key)
{
    g_refusedKey = key;
    SetModelKernelRunnerForTest(&RefusingRunner::Run);
}

RefusingRunner::~RefusingRunner()
{
    SetModelKernelRunnerForTest(nullptr);
    g_refusedKey = nullptr;
}

void RefusingRunner::refuse(const char* key) { g_refusedKey = key; }

int RefusingRunner::Run(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                        int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params, int progressStep,
                        float progressStart, float progressSpan, bool upload, bool download)
{
    const bool refused = g_refusedKey && key && std::strcmp(key, g_refusedKey) == 0;
    // Only the refused key's kernel runs between these two allocation settings; the second call
    // resets them for later kernels.
    if (refused) MP_TestFailAllocations(1 << 30, 0);
    const int result = OpenCLManager::getInstance()->runKernel(key, width, height, source, destination,
                                                               sourceBytesPerPixel, destinationBytesPerPixel, params,
                                                               progressStep, progressStart, progressSpan, upload,
                                                               download);
    if (refused) MP_TestFailAllocations(0, 0);
    return result;
}

// Each fake registers itself in its constructor and unregisters in its destructor.
FakeDock::FakeDock() { PostProcessingDockServices::setInstance(this); }
FakeDock::~FakeDock() { PostProcessingDockServices::setInstance(nullptr); }

FakePipelineMainWindow::FakePipelineMainWindow() { MainWindowServices::setInstance(this); }
FakePipelineMainWindow::~FakePipelineMainWindow() { MainWindowServices::setInstance(nullptr); }

void FakePipelineMainWindow::note(const QString& what)
{
    callNames.push_back(what);
    // Latches false once any call arrives off the GUI thread; nothing here sets it back.
    if (!OnGuiThread()) allOnGuiThread = false;
}

unsigned short* FakePipelineMainWindow::getResultImage(int* width, int* height)
{
    note("getResultImage");
    // With no result image, null is returned and width and height are left untouched.
    if (!resultImage) return nullptr;
    if (width) *width = resultWidth;
    if (height) *height = resultHeight;
    return resultImage;
}

void FakePipelineMainWindow::runSelectivePainter(unsigned short* buffer, int width, int height,
                                                 const unsigned short* original, int originalWidth,
                                                 int originalHeight)
{
    (void)originalWidth;
    (void)originalHeight;
    note("runSelectivePainter");
    // Buffer pointers are recorded rather than copied, and the original image sizes are dropped.
    painterRuns.push_back({buffer, width, height, original});
}

FakePipelineStatistics::FakePipelineStatistics() { StatisticsServices::setInstance(this); }
FakePipelineStatistics::~FakePipelineStatistics() { StatisticsServices::setInstance(nullptr); }
