#include "mp_tasks.h"

#include "common/log.h"
#include "common/thread_handover.h"
#include "mp_state.h"
#include "progress.h"

#include <QFuture>
#include <QFutureInterface>
#include <QRunnable>
#include <QThreadPool>
#include <QVarLengthArray>

#include <exception>

#include <algorithm>
#include <cmath>
#include <cstdint>

MP_DriverProgress MP_DriverProgressContext{};

namespace {

// The futures started since each group's last wait. Only the thread that runs the engine operation
// starts and waits, so the lists need no lock; the 256 inline slots cover a pass of any driver
// without touching the heap.
using TaskGroup = QVarLengthArray<QFuture<void>, 256>;
TaskGroup g_taskGroups[MP_TASK_GROUPS];

bool isGroupIndex(int group)
{
    return group >= 0 && group < MP_TASK_GROUPS;
}

// One band on the global pool, run and waited for as a QtConcurrent task would be (a waiter that finds it
// not yet started runs it itself). Written out here so the two hand-overs that happen inside the pool and the
// future, which the thread sanitizer cannot see, are told to it: the block and the rows the starter wrote
// reach the band, and the rows the band wrote reach the thread that waited for its group.
class SliceTask final : public QRunnable
{
public:
    SliceTask(MP_SliceWorker worker, TaskFuncParams params, const void* groupKey)
        : m_worker(worker), m_params(params), m_groupKey(groupKey)
    {
    }

    QFuture<void> start(QThreadPool* pool)
    {
        m_promise.setThreadPool(pool);
        m_promise.setRunnable(this);
        m_promise.reportStarted();
        QFuture<void> future = m_promise.future();
        HandOverRelease(this);
        pool->start(this);   // the pool deletes the task after its run
        return future;
    }

    void run() override
    {
        HandOverAcquire(this);
        try {
            m_worker(m_params);
        } catch (...) {
            // As QtConcurrent does: the waiter gets the exception instead of the pool thread ending the program.
            m_promise.reportException(std::current_exception());
        }
        HandOverRelease(m_groupKey);
        m_promise.reportFinished();
    }

private:
    MP_SliceWorker m_worker;
    TaskFuncParams m_params;
    const void* m_groupKey;
    QFutureInterface<void> m_promise;
};

// Walks the row-pass plan band by band, without allocating, so the plan function and the helper
// drivers use cannot drift apart. onBand(band) gets every non-empty band; onPassEnd(p, end, hadBand)
// follows each pass with the end of its last band.
template <typename OnBand, typename OnPassEnd>
void forEachRowPassBand(int height, int threads, int passes, OnBand&& onBand, OnPassEnd&& onPassEnd)
{
    if (height <= 0)
        return;
    threads = std::max(threads, 1);
    passes = std::max(passes, 1);
    const int64_t bands = int64_t(MP_TasksPerThread) * threads;
    const double bandsInAll = double(int64_t(passes) * bands);

    int start = 0;
    for (int p = 0; p < passes; ++p) {
        bool hadBand = false;
        for (int64_t j = 1; j <= bands; ++j) {
            // Keep this order of operations: (2 * 1000) / 12 + (1 / 3) * 1000 is exactly 500.0 in
            // double, other orders give 499.999... and move a band edge by one row.
            const double e = std::trunc(double(j) * height / bandsInAll + (double(p) / passes) * height);
            int end = e >= double(height) ? height : int(e);
            if (p == passes - 1 && j == bands)
                end = height;   // the very last band always closes the image
            if (end > start) {
                onBand(MP_Band{start, end, int(j - 1)});
                start = end;
                hadBand = true;
            }
        }
        onPassEnd(p, start, hadBand);
    }
}

// One pass of `threads` bands over `size` rows or entries: band j ends at trunc(j * size / threads).
std::vector<MP_Band> onePassPlan(int size, int threads)
{
    std::vector<MP_Band> plan;
    if (size <= 0)
        return plan;
    threads = std::max(threads, 1);
    int start = 0;
    for (int j = 1; j <= threads; ++j) {
        const int end = int(std::min<int64_t>(int64_t(j) * size / threads, size));
        if (end > start) {
            plan.push_back(MP_Band{start, end, j - 1});
            start = end;
        }
    }
    return plan;
}

} // namespace

bool MP_ProgressDue(MP_ProgressCadence cadence, int pass)
{
    switch (cadence) {
    case MP_ProgressCadence::None:
        return false;
    case MP_ProgressCadence::EveryPass:
        return true;
    case MP_ProgressCadence::EveryFourthPass:
        return pass % 4 == 0;
    case MP_ProgressCadence::EveryEighthPass:
        return pass % 8 == 0;
    }
    return false;
}

void MP_MT_RunPlan(MP_SliceWorker worker, TaskFuncParams block, const std::vector<MP_Band>& plan)
{
    for (const MP_Band& band : plan) {
        block.start = band.start;
        block.end = band.end;
        block.index = band.index;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}

void MP_MT_StartTask(MP_SliceWorker worker, TaskFuncParams params)
{
    MP_MT_StartTaskInGroup(worker, params, 0);
}

void MP_MT_StartTaskInGroup(MP_SliceWorker worker, TaskFuncParams params, int group)
{
    if (MP_UI_GetAbort())
        return;
    if (!isGroupIndex(group)) {
        // There is no list to keep the future in, and dropping the task would leave its rows
        // unwritten: do the work here, before returning, as a wait on the group would have.
        if (MP_UI_GetLogOutput())
            LogPrintf("MP_MT_StartTaskInGroup: group %d is outside 0..%d, task run on the calling thread\n",
                      group, MP_TASK_GROUPS - 1);
        worker(params);
        return;
    }
    g_taskGroups[group].append((new SliceTask(worker, params, &g_taskGroups[group]))->start(QThreadPool::globalInstance()));
}

void MP_MT_WaitForTasks()
{
    MP_MT_WaitForTaskGroup(0);
}

void MP_MT_WaitForTaskGroup(int group)
{
    if (!isGroupIndex(group))
        return;
    TaskGroup& futures = g_taskGroups[group];
    for (QFuture<void>& future : futures)
        future.waitForFinished();
    HandOverAcquire(&futures);
    futures.clear();   // keeps the capacity a long pass made it grow to
}

int MP_MT_GetTaskGroupSize(int group)
{
    return isGroupIndex(group) ? int(g_taskGroups[group].size()) : 0;
}

// About 64 rows per thread and pass; the quotient is formed in floating point, then truncated.
static int defaultRowPasses(int height, int threads)
{
    return std::max(1, int(std::trunc(double(height) / (double(std::max(threads, 1)) * 64.0))));
}

std::vector<std::vector<MP_Band>> MP_RowPassPlan(int height, int threads)
{
    return MP_RowPassPlanN(height, threads, defaultRowPasses(height, threads));
}

std::vector<std::vector<MP_Band>> MP_RowPassPlanN(int extent, int threads, int passes)
{
    std::vector<std::vector<MP_Band>> plan;
    std::vector<MP_Band> pass;
    forEachRowPassBand(
        extent, threads, passes, [&](const MP_Band& band) { pass.push_back(band); },
        [&](int, int, bool hadBand) {
            if (hadBand)
                plan.push_back(std::move(pass));
            pass.clear();
        });
    return plan;
}

std::vector<MP_BlockPass> MP_BlockPassPlan(int width, int height, int threads)
{
    std::vector<MP_BlockPass> plan;
    if (width <= 0 || height <= 0)
        return plan;
    threads = std::max(threads, 1);
    const int passes = defaultRowPasses(height, threads);
    const int blocks = threads * MP_TasksPerThread;
    // The edges are defined in single precision with the quotient first, trunc(extent x (k / parts)); keep that
    // order, another one can move an edge by a row or column.
    auto edge = [](int extent, int k, int parts) {
        const float e = std::trunc(float(extent) * (float(k) / float(parts)));
        return e <= 0.0f ? 0 : e >= float(extent) ? extent : int(e);
    };
    for (int i = 0; i < passes; ++i) {
        MP_BlockPass pass{edge(height, i, passes), edge(height, i + 1, passes), i, {}};
        if (pass.end <= pass.start)
            continue;
        for (int j = 0; j < blocks; ++j) {
            const int x0 = edge(width, j, blocks), x1 = edge(width, j + 1, blocks);
            if (x0 < x1)
                pass.columns.push_back(MP_Band{x0, x1, j});
        }
        plan.push_back(std::move(pass));
    }
    return plan;
}

std::vector<MP_Band> MP_TableBandPlan(int entries, int threads)
{
    return onePassPlan(entries, threads);
}

std::vector<MP_Band> MP_SimpleBandPlan(int height, int threads)
{
    return onePassPlan(height, threads);
}

void MP_MT_RunRowPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence)
{
    MP_MT_RunRowPasses(worker, block, height, cadence, MP_UI_GetIdealThreadCount());
}

void MP_MT_RunRowPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence,
                        int threads)
{
    MP_MT_RunRowPassesN(worker, block, height, defaultRowPasses(height, threads), cadence, threads);
}

void MP_MT_RunRowPassesN(MP_SliceWorker worker, TaskFuncParams block, int height, int passes,
                         MP_ProgressCadence cadence, int threads)
{
    forEachRowPassBand(
        height, threads, passes,
        [&](const MP_Band& band) {
            block.start = band.start;
            block.end = band.end;
            block.index = band.index;
            MP_MT_StartTask(worker, block);
        },
        [&](int pass, int end, bool) {
            MP_MT_WaitForTasks();
            if (MP_ProgressDue(cadence, pass)) {
                // Between passes only, on the driver's thread: workers never report.
                const MP_DriverProgress& span = MP_DriverProgressContext;
                HDRProgressThread::UpdateProgress(span.step, span.offset + span.scale * end / height);
            }
        });
}

void MP_MT_RunBlockPasses(MP_SliceWorker worker, TaskFuncParams block, int width, int height,
                          MP_ProgressCadence cadence, int threads)
{
    for (const MP_BlockPass& pass : MP_BlockPassPlan(width, height, threads)) {
        for (const MP_Band& columns : pass.columns) {
            block.spare1 = columns.start;
            block.spare2 = columns.end;
            block.start = pass.start;
            block.end = pass.end;
            block.index = columns.index;
            MP_MT_StartTask(worker, block);
        }
        MP_MT_WaitForTasks();
        if (MP_ProgressDue(cadence, pass.index)) {
            const MP_DriverProgress& span = MP_DriverProgressContext;
            HDRProgressThread::UpdateProgress(span.step, float(pass.end) / float(height) * span.scale + span.offset);
        }
    }
}

void MP_MT_RunTablePass(MP_SliceWorker worker, TaskFuncParams block, int entries)
{
    MP_MT_RunPlan(worker, block, MP_TableBandPlan(entries, MP_UI_GetIdealThreadCount()));
}

void MP_MT_RunSimplePass(MP_SliceWorker worker, TaskFuncParams block, int height)
{
    MP_MT_RunPlan(worker, block, MP_SimpleBandPlan(height, MP_UI_GetIdealThreadCount()));
}
