#include "bench_support.h"

#include "mp_state.h"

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

}  // namespace tessaro_bench
