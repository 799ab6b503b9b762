#include "bench_support.h"

#include "mp_state.h"
#include "mp_tasks.h"
#include "opencl_manager.h"

#include <QThread>
#include <QThreadPool>

#include <cstddef>
#include <cstring>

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

namespace {

struct CopyContext : MP_WorkContext {
    const unsigned short* src;
    unsigned short* dst;
    std::size_t rowSamples;
};
CopyContext g_copy;

void copyRows(TaskFuncParams t)
{
    const CopyContext& c = *static_cast<const CopyContext*>(t.context);
    for (int y = t.start; y < t.end; ++y)
        std::memcpy(c.dst + std::size_t(y) * c.rowSamples, c.src + std::size_t(y) * c.rowSamples,
                    c.rowSamples * sizeof(unsigned short));
}

}  // namespace

double rowPassCopyMs(const unsigned short* src, unsigned short* dst, int width, int height, int threads)
{
    g_copy.src = src;
    g_copy.dst = dst;
    g_copy.rowSamples = std::size_t(width) * 3;
    TaskFuncParams block{};
    block.context = &g_copy;
    return bestOfThreeMs([&] { MP_MT_RunRowPasses(copyRows, block, height, MP_ProgressCadence::None, threads); });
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
