#pragma once

// Task runner: engine work that scales with the image runs as row bands (or table ranges) on Qt's
// global thread pool, pass by pass. A driver fills its module's static block and context, starts one
// task per band, waits, reports progress between passes and returns; no task outlives its driver.

#include "mp_params.h"

#include <vector>

// Common head of every module's work context. A module's context derives from it, so the radial
// kernel table task can read width, height, radius and table factor from any module's context.
struct MP_WorkContext {
    int width;
    int height;
    int kernelRadius;
    float kernelTableFactor;
};

// The argument of one task: ten words, passed by value.
struct TaskFuncParams {
    int spare1;
    int spare2;
    int start;            // first row (or table entry) of the band, inclusive
    int end;              // end of the band, exclusive
    int index;            // band number from 0, for per-band partial results
    int count;            // free for the worker
    float* fptr1;         // free for the worker
    float* fptr2;         // free for the worker
    MP_Params* params;    // read-only for workers
    MP_WorkContext* context;
};

using MP_SliceWorker = void (*)(TaskFuncParams);

// Operator driver as the CPU dispatcher calls it.
using MP_DriverFn = int (*)(int width, int height, unsigned short* src, unsigned short* dst,
                            int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

constexpr int MP_TasksPerThread = 1;
constexpr int MP_TASK_GROUPS = 32;

// Start a task with a copy of the block (nothing when the abort flag is set). Group 0 / group 0..31.
// A group outside 0..31 has no list to hold the future: the worker then runs on the calling thread
// before the call returns (no row is lost) and one line is logged while the log flag is set.
void MP_MT_StartTask(MP_SliceWorker worker, TaskFuncParams params);
void MP_MT_StartTaskInGroup(MP_SliceWorker worker, TaskFuncParams params, int group);
// Wait for every task of the group in start order, then empty it.
void MP_MT_WaitForTasks();
void MP_MT_WaitForTaskGroup(int group);
// Futures a group holds (started since its last wait); 0 for an index outside 0..31. For tests.
int MP_MT_GetTaskGroupSize(int group);

// A band as a driver starts it: rows [start, end), index = band number (j - 1 in the plan).
struct MP_Band {
    int start;
    int end;
    int index;
    bool operator==(const MP_Band&) const = default;
};

// The plans treat a thread count below 1 as 1; a size of 0 or less gives no band.
// Row passes of nearly every driver: about 64 rows per thread per pass; only non-empty bands, and only
// passes that hold a band.
std::vector<std::vector<MP_Band>> MP_RowPassPlan(int height, int threads);
// The same plan with a given pass count (below 1 counts as 1): MP_RowPassPlan(h, t) is
// MP_RowPassPlanN(h, t, max(1, trunc(h / (64 t)))). For drivers that want shorter bands than 64 rows.
std::vector<std::vector<MP_Band>> MP_RowPassPlanN(int extent, int threads, int passes);
// Block passes: the rows of pass i are [y0, y1) with y0 = trunc(height x (i / n)) and y1 = trunc(height x
// ((i + 1) / n)) in single precision, n = max(1, trunc(height / (64 threads))) as in the row-pass plan; each
// pass is cut into C = threads x tasks per thread column blocks, block j covering [x0, x1) with
// x0 = trunc(width x (j / C)), x1 = trunc(width x ((j + 1) / C)). Empty blocks are left out (a block is an
// MP_Band over columns whose index is j), and so is a pass without rows; `index` keeps the pass number i.
struct MP_BlockPass {
    int start;                      // first row, inclusive
    int end;                        // end row, exclusive
    int index;                      // pass number i
    std::vector<MP_Band> columns;   // the non-empty column blocks, left to right
    bool operator==(const MP_BlockPass&) const = default;
};
std::vector<MP_BlockPass> MP_BlockPassPlan(int width, int height, int threads);
// One pass over a lookup table of `entries` entries: band j ends at trunc(j * entries / threads).
std::vector<MP_Band> MP_TableBandPlan(int entries, int threads);
// One pass of the simple services: band j ends at trunc(j * height / threads).
std::vector<MP_Band> MP_SimpleBandPlan(int height, int threads);

// Where the CPU dispatcher stores the progress span of the driver it calls.
struct MP_DriverProgress {
    int step;
    float offset;
    float scale;
};
extern MP_DriverProgress MP_DriverProgressContext;

// Progress cadence of the row-pass helper.
enum class MP_ProgressCadence { None, EveryPass, EveryFourthPass, EveryEighthPass };

// The row-pass helper every driver uses: runs `worker` over the row-pass plan of `height` with the
// engine's thread count, copying `block` and setting its start, end and index per band, waiting after
// each pass and reporting progress on the passes the cadence names from MP_DriverProgressContext.
void MP_MT_RunRowPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence);
// The same with an explicit thread count for the plan (tests and benchmarks pin it; drivers use the
// form above). A height of 0 or less starts nothing and reports nothing.
void MP_MT_RunRowPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence,
                        int threads);
// MP_MT_RunRowPasses over MP_RowPassPlanN's plan with `passes` passes.
void MP_MT_RunRowPassesN(MP_SliceWorker worker, TaskFuncParams block, int height, int passes,
                         MP_ProgressCadence cadence, int threads);
// Runs `worker` over MP_BlockPassPlan: per block a copy of `block` with spare1 / spare2 the first and end
// column, start / end the rows and index the column block; a wait after each pass, progress on the passes
// the cadence names (pass numbers i of the plan) with y1 / height. An empty image starts nothing.
void MP_MT_RunBlockPasses(MP_SliceWorker worker, TaskFuncParams block, int width, int height,
                          MP_ProgressCadence cadence, int threads);
// True when the cadence reports progress after pass number `pass` (0, 4, 8 ... for EveryFourthPass).
bool MP_ProgressDue(MP_ProgressCadence cadence, int pass);
// One pass: `worker` over the bands of `plan` (start, end and index copied into `block`), then wait.
void MP_MT_RunPlan(MP_SliceWorker worker, TaskFuncParams block, const std::vector<MP_Band>& plan);
// One table pass over `entries` entries with the engine's thread count, then wait.
void MP_MT_RunTablePass(MP_SliceWorker worker, TaskFuncParams block, int entries);
// One pass of simple-service bands over `height` rows with the engine's thread count, then wait.
void MP_MT_RunSimplePass(MP_SliceWorker worker, TaskFuncParams block, int height);
