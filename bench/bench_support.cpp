#include "bench_support.h"

#include "mp_state.h"
#include "opencl_manager.h"

#include <QThread>
#include <QThreadPool>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

namespace tessaro_bench {

int threadsFor(int64_t arg) { return arg == 0 ? QThread::idealThreadCount() : int(arg); }

void useThreads(int threads)
{
    static int current = -1;
    if (threads != current) {
        MP_UI_Init(".", threads);
        current = threads;
    }
    MP_UI_SetLogOutput(0);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
#endif
}

OpenCLManager* poclProgram()
{
    static OpenCLManager* cl = nullptr;
    static bool tried = false;
    static double measured = 0.0;
    if (!tried) {
        tried = true;
        MP_UI_Init(".", QThread::idealThreadCount());
        OpenCLManager* candidate = OpenCLManager::getInstance();
        if (candidate->loadLibrary() && candidate->setMaxMemAllocSize(2) == 0) {
            measured = MP_UI_GetMaxMemAllocSize(2);
            if (measured > 0.0 && candidate->init(2) == 0)
                cl = candidate;
        }
    }
    MP_UI_SetLogOutput(0);
    MP_UI_SetMaxMemAllocSize(2, measured);
    MP_UI_SetMaxMemAllocSize(3, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
    return cl;
}

}  // namespace tessaro_bench
