/*
 * Tests the engine's task runner in two parts. The first part is the plan functions, which cut
 * rows, columns or table entries into passes of numbered bands; they are checked against worked
 * plans and by sweeps proving every row or pixel lies in exactly one band. The second part is the
 * dispatchers, which start one worker per band on Qt's global thread pool and wait between passes.
 * Their checks cover abort, the task groups and their counts, and progress reports at the chosen
 * cadence. The workers reach per-row or per-pixel counters through a context derived from
 * MP_WorkContext, passed in TaskFuncParams.context, so a run shows every row written once with the
 * band index from the plan.
 */
#include "mp_state.h"
#include "mp_tasks.h"
#include "progress.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using Plan = std::vector<std::vector<MP_Band>>;

// Bands of one pass from their ends alone: each starts where the previous ended, indices count from 0.
std::vector<MP_Band> bandsEndingAt(int start, const std::vector<int>& ends)
{
    std::vector<MP_Band> bands;
    for (int i = 0; i < int(ends.size()); ++i) {
        bands.push_back(MP_Band{start, ends[i], i});
        // Each band begins where the last one ended, so the bands of a pass are contiguous by
        // construction.
        start = ends[i];
    }
    return bands;
}

// Passes that each hold a full set of bands, given as band ends per pass.
Plan passesEndingAt(const std::vector<std::vector<int>>& ends)
{
    Plan plan;
    int start = 0;
    for (const std::vector<int>& pass : ends) {
        plan.push_back(bandsEndingAt(start, pass));
        // The next pass continues from the last end of this one, matching the way a row plan runs
        // on down the image.
        start = pass.back();
    }
    return plan;
}

// Renders a plan as "{ [start,end)#index ... }" per pass, for failure messages.
std::string describe(const Plan& plan)
{
    std::string s;
    for (const auto& pass : plan) {
        s += "{";
        for (const MP_Band& b : pass)
            s += " [" + std::to_string(b.start) + "," + std::to_string(b.end) + ")#" + std::to_string(b.index);
        s += " }";
    }
    return s;
}

// Gives the pool enough threads that bands really run side by side, and restores it afterwards.
class PoolSize {
public:
    // The previous pool size is saved before it is changed, and the destructor puts it back, so
    // the change lasts only for the object's scope.
    explicit PoolSize(int threads) : m_saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~PoolSize() { QThreadPool::globalInstance()->setMaxThreadCount(m_saved); }

private:
    int m_saved;
};

// Every test leaves the abort flag, the log flag and the progress value as it found them.
class TaskRunner : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Abort is cleared so the tests can start tasks at all; a set abort makes the start calls
        // do nothing.
        m_savedAbort = MP_UI_GetAbort();
        m_savedLog = MP_UI_GetLogOutput();
        MP_UI_SetAbort(0);
    }
    void TearDown() override
    {
        // Any tasks a failed test left behind are waited for first, so none still runs when the
        // flags and progress are restored.
        MP_MT_WaitForTasks();
        MP_UI_SetAbort(m_savedAbort);
        MP_UI_SetLogOutput(m_savedLog);
        MP_ResetProgress();
    }

private:
    int m_savedAbort = 0;
    int m_savedLog = 0;
};

TEST(TaskRunnerPlan, WorkedPlans)
{
    struct Case {
        const char* what;
        int height, threads;
        Plan expected;
    };
    // For 1000 rows and 4 threads: 1000 / 256 = 3 passes, so 12 bands. Each band ends at a
    // truncated twelfth, for example trunc(1000 / 12) = 83. For 5 rows and 16 threads, band b
    // covers [trunc(5b/16), trunc(5(b+1)/16)), so band 3 is [0, 1) and bands 0 to 2 are empty.
    const Case cases[] = {
        {"1000 rows, 4 threads: 3 passes of 4 bands", 1000, 4,
         passesEndingAt({{83, 166, 250, 333}, {416, 500, 583, 666}, {750, 833, 916, 1000}})},
        {"450 rows, 1 thread: 7 passes of one band", 450, 1,
         passesEndingAt({{64}, {128}, {192}, {257}, {321}, {385}, {450}})},
        {"100 rows, 8 threads: the pass count is raised to 1", 100, 8,
         passesEndingAt({{12, 25, 37, 50, 62, 75, 87, 100}})},
        {"5 rows, 16 threads: empty bands are skipped, indices keep their band number", 5, 16,
         Plan{{{0, 1, 3}, {1, 2, 6}, {2, 3, 9}, {3, 4, 12}, {4, 5, 15}}}},
        {"no rows: no band", 0, 4, Plan{}},
        // 715 / 11 + (6 / 11) * 715 = 65 + 389.99999999999994 in double: the seventh band ends at 454,
        // one row before the exact quotient 455, and the plan keeps that rounding.
        {"715 rows, 1 thread: the shares are formed in double, in the written order", 715, 1,
         passesEndingAt({{65}, {130}, {195}, {260}, {325}, {390}, {454}, {520}, {585}, {650}, {715}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Plan plan = MP_RowPassPlan(c.height, c.threads);
        EXPECT_EQ(plan, c.expected) << describe(plan);
    }

    // 65536 / 3 = 21845.33 and 2 × 65536 / 3 = 43690.67, which truncate to the first two band
    // ends. For 7 entries, the ends are trunc(7/3) = 2 and trunc(14/3) = 4.
    EXPECT_EQ(MP_TableBandPlan(65536, 3),
              (std::vector<MP_Band>{{0, 21845, 0}, {21845, 43690, 1}, {43690, 65536, 2}}));
    EXPECT_EQ(MP_SimpleBandPlan(7, 3), (std::vector<MP_Band>{{0, 2, 0}, {2, 4, 1}, {4, 7, 2}}));
    // More bands than entries: ends 0, 1, 1, 2, so bands 1 and 3 are empty and not started.
    EXPECT_EQ(MP_TableBandPlan(2, 4), (std::vector<MP_Band>{{0, 1, 1}, {1, 2, 3}}));
    // With no entries, there is no band at all, not three empty ones.
    EXPECT_EQ(MP_SimpleBandPlan(0, 3), std::vector<MP_Band>{});
}

TEST(TaskRunnerPlan, RowPassesCoverEveryRowOnceInOrder)
{
    for (int threads = 1; threads <= 33; ++threads) {
        for (int height = 0; height <= 2000; ++height) {
            // The plan is checked for its pass count, non-empty passes of at most `threads` bands,
            // and contiguous non-empty bands from row 0 to height. Band indices must rise strictly
            // within each pass and stay below the thread count.
            const Plan plan = MP_RowPassPlan(height, threads);
            // About 64 rows per thread and pass, at least one pass: plain integer division.
            const size_t passes = height == 0 ? 0 : size_t(std::max(1, height / (threads * 64)));
            int next = 0;
            bool ok = plan.size() == passes;
            for (const auto& pass : plan) {
                ok = ok && !pass.empty() && int(pass.size()) <= threads;
                int lastIndex = -1;
                for (const MP_Band& band : pass) {
                    ok = ok && band.start == next && band.end > band.start && band.index > lastIndex &&
                         band.index < threads;
                    next = band.end;
                    lastIndex = band.index;
                }
            }
            ok = ok && next == height;
            // The first failure ends the whole sweep, so one bad formula yields one message
            // instead of thousands.
            if (!ok) {
                ADD_FAILURE() << "height " << height << ", threads " << threads << ": " << describe(plan);
                return;
            }
        }
    }
}

// The pass-count form is the one formula: with the frame's pass count it is the usual plan, and with the
// 16-rows-per-thread count of the morphology drivers every row still lies in exactly one band.
TEST(TaskRunnerPlan, RowPassPlanWithPassCountMatchesAndCovers)
{
    for (int threads = 1; threads <= 9; ++threads) {
        for (int height = 0; height <= 2000; ++height) {
            // This double-precision form equals the integer division of the other sweep for
            // non-negative heights, so passing it must reproduce the usual plan exactly.
            const int frame = std::max(1, int(std::trunc(double(height) / (64.0 * threads))));
            if (MP_RowPassPlanN(height, threads, frame) != MP_RowPassPlan(height, threads)) {
                ADD_FAILURE() << "height " << height << ", threads " << threads << " differs from the frame plan";
                return;
            }
            const int shortBands = std::max(1, int(std::trunc(double(height) / (16.0 * threads))));
            const Plan plan = MP_RowPassPlanN(height, threads, shortBands);
            int next = 0;
            // A height of 0 must give an empty plan, even though the pass count it was handed is
            // 1.
            bool ok = height == 0 ? plan.empty() : int(plan.size()) == shortBands;
            for (const auto& pass : plan)
                for (const MP_Band& band : pass) {
                    ok = ok && band.start == next && band.end > band.start && band.index < threads;
                    next = band.end;
                }
            if (!ok || next != height) {
                ADD_FAILURE() << "height " << height << ", threads " << threads << ": " << describe(plan);
                return;
            }
        }
    }
    // A pass count below 1 is one pass.
    EXPECT_EQ(MP_RowPassPlanN(10, 2, 0), MP_RowPassPlanN(10, 2, 1));
}

// ---- Block passes ----------------------------------------------------------------------------------

using BlockPlan = std::vector<MP_BlockPass>;

TEST(TaskRunnerPlan, BlockPassWorkedPlans)
{
    // 67 columns in three blocks: trunc(67 x (1/3)) = 22, trunc(67 x (2/3)) = 44; 45 rows make one pass.
    EXPECT_EQ(MP_BlockPassPlan(67, 45, 3), (BlockPlan{{0, 45, 0, {{0, 22, 0}, {22, 44, 1}, {44, 67, 2}}}}));
    // Three columns in eight blocks: only blocks 2, 5 and 7 hold a column. 200 rows at one thread: three
    // passes, edges trunc(200 x 0.33333334) = 66 and trunc(200 x 0.6666667) = 133.
    EXPECT_EQ(MP_BlockPassPlan(3, 200, 8), (BlockPlan{{0, 200, 0, {{0, 1, 2}, {1, 2, 5}, {2, 3, 7}}}}));
    EXPECT_EQ(MP_BlockPassPlan(3, 200, 1),
              (BlockPlan{{0, 66, 0, {{0, 3, 0}}}, {66, 133, 1, {{0, 3, 0}}}, {133, 200, 2, {{0, 3, 0}}}}));
    // A zero width or a zero height each give no pass.
    EXPECT_EQ(MP_BlockPassPlan(0, 10, 2), BlockPlan{});
    EXPECT_EQ(MP_BlockPassPlan(10, 0, 2), BlockPlan{});
    // Zero threads is planned as one thread.
    EXPECT_EQ(MP_BlockPassPlan(5, 7, 0), MP_BlockPassPlan(5, 7, 1));
}

TEST(TaskRunnerPlan, BlockPassesCoverEveryPixelOnce)
{
    // Each pass must cover its rows contiguously from row 0. Within every pass, the column blocks
    // must cover the full width with indices below the thread count.
    for (int threads : {1, 3, 8}) {
        for (int width : {1, 2, 3, 7, 67, 200}) {
            for (int height = 0; height <= 1300; ++height) {
                const BlockPlan plan = MP_BlockPassPlan(width, height, threads);
                const int passes = std::max(1, int(std::trunc(double(height) / (64.0 * threads))));
                bool ok = height == 0 ? plan.empty() : int(plan.size()) == passes;
                int nextRow = 0, lastPass = -1;
                for (const MP_BlockPass& pass : plan) {
                    ok = ok && pass.start == nextRow && pass.end > pass.start && pass.index > lastPass;
                    nextRow = pass.end;
                    lastPass = pass.index;
                    int nextColumn = 0, lastBlock = -1;
                    for (const MP_Band& block : pass.columns) {
                        ok = ok && block.start == nextColumn && block.end > block.start && block.index > lastBlock &&
                             block.index < threads;
                        nextColumn = block.end;
                        lastBlock = block.index;
                    }
                    ok = ok && nextColumn == width;
                }
                if (!ok || nextRow != height) {
                    ADD_FAILURE() << width << " x " << height << ", threads " << threads;
                    return;
                }
            }
        }
    }
}

// ---- Recording worker ------------------------------------------------------------------------------

constexpr int kWidth = 64;
constexpr int kHeight = 1000;

// Points into a RecordingRun's vectors; the runner passes only this context's address on to every
// band.
struct RecordingContext : MP_WorkContext {
    unsigned short* image;                 // kWidth x kHeight RGB48
    std::atomic<int>* writes;              // per row: how often a worker wrote it
    std::atomic<int>* done;                // per row: 1 once written
    int* indexOfRow;                       // per row: the band index the worker was given
    const int* passStartOfRow;             // per row: first row of the pass it belongs to (from the plan)
    std::atomic<int>* faults;              // a pass that began before earlier passes had finished, or a lost word
};

// An arbitrary value placed in the block's count field. Each worker checks it, so a block that
// reached the worker altered counts as a fault.
constexpr int kCountWord = 77;

// Checks its block, checks that every row before its own pass is done, then fills each of its rows
// with row + 1. It also records the band index and the write count, and sets done last.
void RecordingSlice(TaskFuncParams t)
{
    auto* ctx = static_cast<RecordingContext*>(t.context);
    if (t.count != kCountWord || t.params != nullptr)
        ctx->faults->fetch_add(1);
    // Every row of the earlier passes must be finished before any band of this pass begins.
    const int passStart = ctx->passStartOfRow[t.start];
    for (int row = 0; row < passStart; ++row)
        if (ctx->done[row].load() != 1)
            ctx->faults->fetch_add(1);
    // Bands that linger make a missing wait between passes show up as a fault above.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int row = t.start; row < t.end; ++row) {
        for (int i = 0; i < kWidth * 3; ++i)
            ctx->image[size_t(row) * kWidth * 3 + i] = static_cast<unsigned short>(row + 1);
        ctx->indexOfRow[row] = t.index;
        ctx->writes[row].fetch_add(1);
        // done is set only after the row's samples, index and write count, so a worker that sees
        // done at 1 finds the row complete.
        ctx->done[row].store(1);
    }
}

// Owns all per-row storage for one run of a plan. expectedIndex starts at -2 and indexOfRow at -1,
// so a row that no band covers can never match by accident.
struct RecordingRun {
    std::vector<unsigned short> image = std::vector<unsigned short>(size_t(kWidth) * kHeight * 3, 0);
    std::vector<std::atomic<int>> writes = std::vector<std::atomic<int>>(kHeight);
    std::vector<std::atomic<int>> done = std::vector<std::atomic<int>>(kHeight);
    std::vector<int> indexOfRow = std::vector<int>(kHeight, -1);
    std::vector<int> passStartOfRow = std::vector<int>(kHeight, 0);
    std::vector<int> expectedIndex = std::vector<int>(kHeight, -2);
    std::atomic<int> faults{0};
    RecordingContext ctx{};
    TaskFuncParams block{};

    explicit RecordingRun(const Plan& plan)
    {
        for (const auto& pass : plan)
            for (const MP_Band& band : pass)
                for (int row = band.start; row < band.end; ++row) {
                    // Since bands are contiguous, the first band's start is the first row of the
                    // whole pass.
                    passStartOfRow[row] = pass.front().start;
                    expectedIndex[row] = band.index;
                }
        ctx.width = kWidth;
        ctx.height = kHeight;
        ctx.image = image.data();
        ctx.writes = writes.data();
        ctx.done = done.data();
        ctx.indexOfRow = indexOfRow.data();
        ctx.passStartOfRow = passStartOfRow.data();
        ctx.faults = &faults;
        block.count = kCountWord;
        block.context = &ctx;
    }

    // ASSERT failures leave this function at the first bad row, so one broken run reports one row.
    void expectEveryRowOnce() const
    {
        EXPECT_EQ(faults.load(), 0);
        for (int row = 0; row < kHeight; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            ASSERT_EQ(writes[row].load(), 1);
            ASSERT_EQ(indexOfRow[row], expectedIndex[row]);
            const unsigned short* r = image.data() + size_t(row) * kWidth * 3;
            ASSERT_TRUE(std::all_of(r, r + kWidth * 3, [&](unsigned short v) { return v == row + 1; }));
        }
    }
};

TEST_F(TaskRunner, StartAndWaitWriteEveryRowOncePassByPass)
{
    // With 8 pool threads, all four bands of a pass can run at once, so any missing wait between
    // passes would show as a fault.
    PoolSize pool(8);
    const Plan plan = MP_RowPassPlan(kHeight, 4);
    // 1000 / (4 × 64) = 3.9, which truncates to 3 passes.
    ASSERT_EQ(plan.size(), 3u);
    RecordingRun run(plan);
    for (const auto& pass : plan) {
        for (const MP_Band& band : pass) {
            TaskFuncParams t = run.block;
            t.start = band.start;
            t.end = band.end;
            t.index = band.index;
            MP_MT_StartTask(RecordingSlice, t);
        }
        MP_MT_WaitForTasks();
        // The wait is complete: every row of this pass is written when it returns.
        for (int row = pass.front().start; row < pass.back().end; ++row)
            ASSERT_EQ(run.done[row].load(), 1) << "row " << row;
    }
    run.expectEveryRowOnce();
}

TEST_F(TaskRunner, RowPassHelperWritesEveryRowOncePassByPass)
{
    PoolSize pool(8);
    // 13 threads gives 1000 / 832 = 1 pass of 13 bands. One thread gives 15 passes of a single
    // band.
    for (int threads : {1, 3, 4, 8, 13}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        RecordingRun run(MP_RowPassPlan(kHeight, threads));
        // The helper plans internally, so the run is checked against MP_RowPassPlan for the same
        // height and thread count.
        MP_MT_RunRowPasses(RecordingSlice, run.block, kHeight, MP_ProgressCadence::None, threads);
        run.expectEveryRowOnce();
        // After the helper returns, group 0 is empty: it waited for all of its own tasks.
        EXPECT_EQ(MP_MT_GetTaskGroupSize(0), 0);
    }
}

// ---- Table and simple passes -------------------------------------------------------------------------

struct CountingContext : MP_WorkContext {
    std::atomic<int>* hits;   // per entry
    int* indexOf;             // per entry: band index given
};

// Counts each entry of its range and records the band index it was given.
void CountingSlice(TaskFuncParams t)
{
    auto* ctx = static_cast<CountingContext*>(t.context);
    for (int i = t.start; i < t.end; ++i) {
        ctx->hits[i].fetch_add(1);
        ctx->indexOf[i] = t.index;
    }
}

// The table and simple passes take no thread count. They split by the engine's ideal thread count,
// so the plan is rebuilt with that count to predict each entry's band index.
TEST_F(TaskRunner, TableAndSimplePassesUseTheEngineThreadCount)
{
    const int threads = MP_UI_GetIdealThreadCount();
    struct Case {
        const char* what;
        void (*run)(MP_SliceWorker, TaskFuncParams, int);
        std::vector<MP_Band> (*plan)(int, int);
        int size;
    };
    const Case cases[] = {{"table of 65536 entries", MP_MT_RunTablePass, MP_TableBandPlan, 65536},
                          {"67 rows of a simple service", MP_MT_RunSimplePass, MP_SimpleBandPlan, 67},
                          {"3 rows, fewer than threads", MP_MT_RunSimplePass, MP_SimpleBandPlan, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::atomic<int>> hits(c.size);
        std::vector<int> indexOf(c.size, -1);
        CountingContext ctx{};
        ctx.hits = hits.data();
        ctx.indexOf = indexOf.data();
        TaskFuncParams block{};
        block.context = &ctx;
        c.run(CountingSlice, block, c.size);
        EXPECT_EQ(MP_MT_GetTaskGroupSize(0), 0);
        // This checks only the planned bands; the all_of below also catches entries that no band
        // covered.
        for (const MP_Band& band : c.plan(c.size, threads))
            for (int i = band.start; i < band.end; ++i) {
                ASSERT_EQ(hits[i].load(), 1) << "entry " << i;
                ASSERT_EQ(indexOf[i], band.index) << "entry " << i;
            }
        EXPECT_TRUE(std::all_of(hits.begin(), hits.end(), [](const std::atomic<int>& h) { return h.load() == 1; }));
    }
}

// ---- Abort, groups ---------------------------------------------------------------------------------

std::atomic<int> g_runs{0};

// Counts how many times a worker ran at all.
void CountRunSlice(TaskFuncParams)
{
    g_runs.fetch_add(1);
}

TEST_F(TaskRunner, AbortStartsNothingAndWaitsReturnAtOnce)
{
    g_runs = 0;
    // With abort set, the start calls below neither queue nor run the worker.
    MP_UI_SetAbort(1);
    TaskFuncParams block{};
    MP_MT_StartTask(CountRunSlice, block);
    MP_MT_StartTaskInGroup(CountRunSlice, block, 5);
    MP_MT_StartTaskInGroup(CountRunSlice, block, 40);   // not even run on the calling thread
    EXPECT_EQ(MP_MT_GetTaskGroupSize(0), 0);
    EXPECT_EQ(MP_MT_GetTaskGroupSize(5), 0);
    MP_MT_WaitForTasks();
    MP_MT_WaitForTaskGroup(5);
    EXPECT_EQ(g_runs.load(), 0);

    // A driver cut short returns normally and leaves the rows of its unstarted bands alone.
    RecordingRun run(MP_RowPassPlan(kHeight, 4));
    // The abort is still set here, so the driver starts no band and reports no fault.
    MP_MT_RunRowPasses(RecordingSlice, run.block, kHeight, MP_ProgressCadence::EveryPass, 4);
    EXPECT_TRUE(std::all_of(run.image.begin(), run.image.end(), [](unsigned short v) { return v == 0; }));
    EXPECT_EQ(run.faults.load(), 0);
}

// More tasks than the 256 held inline, so the wait has to cover the overflow too.
constexpr int kManyTasks = 300;
std::atomic<int> g_finished{0};

void SlowCountSlice(TaskFuncParams t)
{
    // The tasks beyond the 256 held inline are the last to start and take longest: a wait that
    // skipped them would return while they still run.
    std::this_thread::sleep_for(std::chrono::milliseconds(t.index >= 256 ? 20 : 1));
    g_finished.fetch_add(1);
}

TEST_F(TaskRunner, WaitCoversMoreTasksThanHeldInline)
{
    PoolSize pool(8);
    g_finished = 0;
    TaskFuncParams block{};
    for (int i = 0; i < kManyTasks; ++i) {
        block.index = i;
        MP_MT_StartTask(SlowCountSlice, block);
    }
    // All 300 count in group 0 before the wait and none after it, so the size drops only when the
    // wait is done.
    EXPECT_EQ(MP_MT_GetTaskGroupSize(0), kManyTasks);
    MP_MT_WaitForTasks();
    EXPECT_EQ(g_finished.load(), kManyTasks);
    EXPECT_EQ(MP_MT_GetTaskGroupSize(0), 0);
}

// Set by the group test to let the held workers finish.
std::atomic<bool> g_release{false};

void HeldSlice(TaskFuncParams)
{
    // Held until the test releases it; the time limit turns a wait on the wrong group into a failed
    // check instead of a hung test.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!g_release.load() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    g_finished.fetch_add(1);
}

// Four workers held in group 5 must leave group 0 empty and survive a wait on group 0. Only the
// wait on group 5 may see them finish.
TEST_F(TaskRunner, GroupFiveIsWaitedForOnlyByItsOwnWait)
{
    PoolSize pool(8);
    constexpr int kHeld = 4;
    g_finished = 0;
    g_release = false;
    TaskFuncParams block{};
    for (int i = 0; i < kHeld; ++i)
        MP_MT_StartTaskInGroup(HeldSlice, block, 5);
    EXPECT_EQ(MP_MT_GetTaskGroupSize(5), kHeld);
    EXPECT_EQ(MP_MT_GetTaskGroupSize(0), 0);

    MP_MT_WaitForTasks();
    // Workers are held for up to five seconds, so a wait on group 0 that also covered group 5
    // would return with all four finished.
    EXPECT_EQ(g_finished.load(), 0) << "the wait on group 0 waited for group 5";

    g_release = true;
    MP_MT_WaitForTaskGroup(5);
    EXPECT_EQ(g_finished.load(), kHeld);
    EXPECT_EQ(MP_MT_GetTaskGroupSize(5), 0);
}

std::atomic<int> g_callerRuns{0};
std::thread::id g_caller;

// Counts only the runs made on the thread that started the test.
void CallerThreadSlice(TaskFuncParams)
{
    if (std::this_thread::get_id() == g_caller)
        g_callerRuns.fetch_add(1);
}

TEST_F(TaskRunner, GroupOutsideTheTableRunsOnTheCallingThread)
{
    g_caller = std::this_thread::get_id();
    struct Case {
        int group, log;
        const char* line;
    };
    // These lines end in a bare "\n", unlike the engine's "\r\n" lines. With the log flag at 0,
    // the group-1000 case prints nothing.
    const Case cases[] = {
        {32, 1, "MP_MT_StartTaskInGroup: group 32 is outside 0..31, task run on the calling thread\n"},
        {-1, 1, "MP_MT_StartTaskInGroup: group -1 is outside 0..31, task run on the calling thread\n"},
        {1000, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        g_callerRuns = 0;
        MP_UI_SetLogOutput(c.log);
        testing::internal::CaptureStdout();
        MP_MT_StartTaskInGroup(CallerThreadSlice, TaskFuncParams{}, c.group);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(g_callerRuns.load(), 1) << "the worker did not run before the call returned";
        EXPECT_EQ(out, c.line);
        MP_MT_WaitForTaskGroup(c.group);   // ignored
        // No task was queued for the out-of-range group, so its size reads 0.
        EXPECT_EQ(MP_MT_GetTaskGroupSize(c.group), 0);
    }
}

// ---- Progress from the row-pass helper ---------------------------------------------------------------

void NothingSlice(TaskFuncParams) {}

TEST_F(TaskRunner, RowPassHelperReportsProgressOnTheNamedPasses)
{
    // One thread and 450 rows: 7 passes ending at 64, 128, 192, 257, 321, 385 and 450.
    struct Case {
        const char* what;
        MP_ProgressCadence cadence;
        MP_DriverProgress span;
        std::vector<float> reports;   // values handed to UpdateProgress, in order
        float engineProgress;
    };
    // Seven passes with EveryFourthPass report after passes 0 and 4, at rows 64 and 321.
    // EveryEighthPass reports after pass 0 only. EveryPass ends with the last pass at 450 / 450 =
    // 1.
    const Case cases[] = {
        {"every fourth pass: after passes 0 and 4", MP_ProgressCadence::EveryFourthPass, {-1, 0.0f, 1.0f},
         {64.0f / 450.0f, 321.0f / 450.0f}, 321.0f / 450.0f},
        {"every pass", MP_ProgressCadence::EveryPass, {-1, 0.0f, 1.0f},
         {64.0f / 450.0f, 128.0f / 450.0f, 192.0f / 450.0f, 257.0f / 450.0f, 321.0f / 450.0f, 385.0f / 450.0f,
          1.0f},
         1.0f},
        {"every eighth pass: after pass 0 only", MP_ProgressCadence::EveryEighthPass, {-1, 0.0f, 1.0f},
         {64.0f / 450.0f}, 64.0f / 450.0f},
        {"no progress", MP_ProgressCadence::None, {-1, 0.0f, 1.0f}, {}, 0.0f},
        // offset + scale * e / height in single precision with the span the dispatcher stored:
        // 0.5 * 64 = 32 and 0.5 * 321 = 160.5 are exact.
        {"span of a chained driver", MP_ProgressCadence::EveryFourthPass, {3, 0.25f, 0.5f},
         {0.25f + 32.0f / 450.0f, 0.25f + 160.5f / 450.0f}, 0.25f + 160.5f / 450.0f},
    };
    // The driver progress span is global, so it is saved here and put back after all cases.
    const MP_DriverProgress saved = MP_DriverProgressContext;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Progress is reset per case, so the engine value checked at the end comes from this run
        // alone.
        MP_ResetProgress();
        MP_DriverProgressContext = c.span;
        HDRProgressTestSink sink;
        MP_MT_RunRowPasses(NothingSlice, TaskFuncParams{}, 450, c.cadence, 1);
        const QList<HDRProgressTestSink::Record> records = sink.records();
        ASSERT_EQ(size_t(records.size()), c.reports.size());
        for (size_t i = 0; i < c.reports.size(); ++i) {
            EXPECT_EQ(records[i].call, HDRProgressTestSink::UpdateProgressCall);
            EXPECT_EQ(records[i].message.step, c.span.step);
            // Exact float equality is intended: the expected values are formed in the same
            // single-precision order as the reports.
            EXPECT_EQ(records[i].message.progress, c.reports[i]) << "report " << i;
        }
        // The engine's stored progress equals the last value reported, or 0 when nothing was
        // reported.
        EXPECT_EQ(MP_UI_GetProgress(), c.engineProgress);
    }
    MP_DriverProgressContext = saved;
}

struct BlockCountingContext : MP_WorkContext {
    std::atomic<int>* hits;   // per pixel
    std::atomic<int>* faults;
};

// Rows arrive in start and end, and the column block in spare1 and spare2. An empty or
// out-of-width block, or an altered count word, counts as a fault.
void BlockCountingSlice(TaskFuncParams t)
{
    auto* ctx = static_cast<BlockCountingContext*>(t.context);
    if (t.spare1 < 0 || t.spare2 > ctx->width || t.spare1 >= t.spare2 || t.count != kCountWord)
        ctx->faults->fetch_add(1);
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.spare1; x < t.spare2; ++x) ctx->hits[size_t(y) * size_t(ctx->width) + size_t(x)].fetch_add(1);
}

TEST_F(TaskRunner, BlockPassHelperWritesEveryPixelOnceAndReportsEveryFourthPass)
{
    PoolSize pool(8);
    // For 600 rows, 1 thread gives 9 passes, 3 threads give trunc(600 / 192) = 3, and 8 threads
    // give 1.
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        const int width = 67, height = 600;
        std::vector<std::atomic<int>> hits(size_t(width) * height);
        std::atomic<int> faults{0};
        BlockCountingContext ctx{};
        ctx.width = width;
        ctx.height = height;
        ctx.hits = hits.data();
        ctx.faults = &faults;
        TaskFuncParams block{};
        block.count = kCountWord;
        block.context = &ctx;
        const MP_DriverProgress saved = MP_DriverProgressContext;
        // Offset 0 and scale 1 make each report the plain fraction of rows done.
        MP_DriverProgressContext = {-1, 0.0f, 1.0f};
        HDRProgressTestSink sink;
        MP_MT_RunBlockPasses(BlockCountingSlice, block, width, height, MP_ProgressCadence::EveryFourthPass, threads);
        MP_DriverProgressContext = saved;
        EXPECT_EQ(faults.load(), 0);
        // Every pixel of the 67 × 600 image must be hit exactly once across all passes and blocks.
        for (size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i].load(), 1) << "pixel " << i;
        EXPECT_EQ(MP_MT_GetTaskGroupSize(0), 0);
        const QList<HDRProgressTestSink::Record> records = sink.records();
        if (threads == 1) {
            // Nine passes: reports after passes 0, 4 and 8, at trunc(600 x (1/9)) = 66, trunc(600 x (5/9)) = 333
            // and 600 rows.
            ASSERT_EQ(records.size(), 3);
            EXPECT_EQ(records[0].message.progress, 66.0f / 600.0f);
            EXPECT_EQ(records[1].message.progress, 333.0f / 600.0f);
            EXPECT_EQ(records[2].message.progress, 1.0f);
        } else {
            ASSERT_EQ(records.size(), 1);   // fewer than five passes: after pass 0 only
        }
    }
}

// A height of 0 yields an empty plan, so no worker starts, no report is made and the reset
// progress stays at 0.
TEST_F(TaskRunner, EmptyImageStartsNothingAndReportsNothing)
{
    MP_ResetProgress();
    HDRProgressTestSink sink;
    RecordingRun run(Plan{});
    MP_MT_RunRowPasses(RecordingSlice, run.block, 0, MP_ProgressCadence::EveryPass, 4);
    EXPECT_TRUE(sink.records().isEmpty());
    EXPECT_TRUE(std::all_of(run.image.begin(), run.image.end(), [](unsigned short v) { return v == 0; }));
    EXPECT_EQ(MP_UI_GetProgress(), 0.0f);
}

} // namespace
