// What the pipeline and the assistant steps share: the dock values of a run, the engine record of every kernel
// call, the kernel runner and the way back to the GUI thread.

#include "post_processing.h"

#include "exposure.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"

#include "common/gui_thread_call.h"

#include <QCoreApplication>
#include <QThread>

#include <cstring>

bool CPostProcessing::IsGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void CPostProcessing::OnGuiThread(const std::function<void()>& fn, bool wait)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || IsGuiThread()) {
        fn();
        return;
    }
    CallOnGuiThread(fn, wait);
}

void CPostProcessing::SetDockValuesSnapshot(const SPostProcessingDockValues& values)
{
    m_DockSnapshot = values;
    m_bHasDockSnapshot = true;
}

void CPostProcessing::ClearDockValuesSnapshot()
{
    m_bHasDockSnapshot = false;
    m_DockSnapshot = SPostProcessingDockValues();
}

SPostProcessingDockValues CPostProcessing::TakeDockValues() const
{
    // The dock's widgets may only be read on the GUI thread; elsewhere the snapshot its starter stored.
    if (IsGuiThread()) {
        if (PostProcessingDockServices* dock = PostProcessingDockServices::instance()) return dock->Values();
    }
    if (m_bHasDockSnapshot) return m_DockSnapshot;
    return SPostProcessingDockValues();
}

SPostProcessingDockValues CPostProcessing::StepValues() const
{
    return m_bInRun ? m_RunValues : TakeDockValues();
}

std::unique_ptr<MP_Params> CPostProcessing::NewRecord(int sourceWidth, int sourceHeight, int w, int h)
{
    // The record is about 14 KB: on the heap, never on a worker's stack.
    auto params = std::make_unique<MP_Params>();
    std::memset(params.get(), 0, sizeof(MP_Params));
    params->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&params->lumr, &params->lumg, &params->lumb);
    params->kernel_exponent = MP_UI_GetKernelExponent();
    params->previewscalingfactor = MP_CalcFitScale(sourceWidth, sourceHeight, w, h);
    return params;
}

int CPostProcessing::RunKernel(const char* key, int w, int h, unsigned short* source, unsigned short* destination,
                               MP_Params* params, int progressStep, float progressStart, float progressSpan,
                               bool upload, bool download)
{
    if (m_bUploadNext) upload = true;
    const int result = RunKernelThroughRunner(key, w, h, source, destination, 6, 6, params, progressStep,
                                              progressStart, progressSpan, upload, download);
    if (result < 0 && m_iStepResult == 0) m_iStepResult = result;
    // A kernel that could have run on the device may still have ended on the CPU (device limits, an OpenCL
    // error): then the device's copy is older than memory and the next kernel must upload.
    m_bUploadNext = (MP_UI_GetCalcMode() == MP_CALCMODE_CPU);
    return result;
}
