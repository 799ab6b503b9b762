/*
 * Derives kernel radius, loop step and walk bounds from a record, builds the panorama column wrap
 * table, and starts slice workers over row, chunk, column, table and luminance plans with waits
 * and progress reports between passes. Every runner plans with MP_FrameThreadCount, so the thread
 * override set here changes all of them at once. A driver fills a context, binds it and the record
 * into a task block with MP_FrameBlock, and only then calls a runner. The shared table workers
 * fill MP_PowTable and MP_CurveTable, and the power pass then marks the cached power tables stale.
 */
#include "driver_frame.h"

#include "chromatic_aberration.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "common/log.h"
#include "mp_state.h"
#include "progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// The neighbourhood module's static pair, handed to the runners as arguments and shared by the
// neighbourhood and curve drivers.
MP_NeighbourhoodContext MP_NeighbourhoodCtx;
TaskFuncParams MP_NeighbourhoodBlock{};

namespace {

// 0 means no override. Any positive value replaces the engine's thread count in every plan.
int g_threadOverride = 0;

}   // namespace

int MP_FrameKernelRadius(const MP_Params* params, float slider, int* step, float* weightScale)
{
    return MP_FrameKernelRadius(params, slider, 500.0f, step, weightScale);
}

int MP_FrameKernelRadius(const MP_Params* params, float slider, float factor, int* step, float* weightScale)
{
    // A null record keeps these: radius 1, step 1.
    int r = 1;
    int s = 1;
    if (params) {
        // The product in single precision as the operators form it; preset files can hold any slider value.
        const float product = slider * factor * params->previewscalingfactor * params->unit_kernel_multiplier;
        if (!std::isfinite(product))
            r = 1;
        else if (product >= float(MP_FRAME_MAX_RADIUS))
            r = MP_FRAME_MAX_RADIUS;   // beyond 500 the walk would leave lx and the kernel table
        else
            r = product > 0.0f ? int(product) : 0;
        // std::max keeps the step at 1 or more, so the modulo below never divides by zero.
        // Example: product 37.9 gives r 37; with step 4, r becomes 36. With r 3 and step 4, r
        // drops to 0 and is raised to 1.
        s = std::max(1, MP_calcLoopstep(params->loopstep, r, const_cast<MP_Params*>(params)));
        r -= r % s;
        if (r < 1)
            r = 1;
    }
    if (step)
        *step = s;
    if (weightScale)
        *weightScale = 65535.0f / float(2 * r * r);
    return r;
}

void MP_FrameWalkRows(int y, int r, int step, int height, int panorama, int* y1, int* y2)
{
    // A step below 1 would never advance the callers' ky and kx loops.
    step = std::max(step, 1);
    int a = -r;
    // Example with r 5 and step 2 at y 2: without panorama a goes -5, -3, -1 (first row 1, on the
    // grid); with panorama a = -2 (row 0).
    if (panorama && y - r < 0) {
        a = -y;   // the walk starts on row 0, off the step grid
    } else {
        while (y + a < 0) a += step;
    }
    int b = r;
    // Example: height 10, y 8, r 5 gives b = 1, the last row.
    if (y + r >= height - 1)
        b = height - 1 - y;
    *y1 = a;
    *y2 = b;
}

void MP_FrameWalkColumns(int x, int lx, int step, int width, int panorama, int* x1, int* x2)
{
    step = std::max(step, 1);
    // Panorama columns stay unclipped because the reader maps each one through wrapColumns.
    if (panorama) {
        *x1 = -lx;
        *x2 = lx;
        return;
    }
    int a = -lx;
    while (x + a < 0) a += step;
    int b = lx;
    if (x + lx >= width - 1)
        b = width - 1 - x;
    *x1 = a;
    *x2 = b;
}

int MP_FrameMaxHalfWidth(const MP_Params* params)
{
    const int m = params->lx_max;
    return m < 0 ? 0 : m > MP_FRAME_MAX_RADIUS ? MP_FRAME_MAX_RADIUS : m;
}

void MP_FrameInteriorColumns(int width, int lxMax, int* interiorStart, int* interiorEnd)
{
    // Example: width 100, lxMax 10 gives [10, 89). Width 15 gives left 10 and right max(10, 4) =
    // 10, an empty interior.
    const int left = std::min(std::max(lxMax, 0), std::max(width, 0));
    const int right = std::max(left, width - (lxMax + 1));
    *interiorStart = left;
    *interiorEnd = right;
}

MP_FrameWrapTable::~MP_FrameWrapTable()
{
    MP_Free(m_storage);
}

bool MP_FrameWrapTable::build(int width)
{
    if (width < 1)
        return false;
    // A rebuild frees the old storage first. If the allocation fails, m_storage is null and
    // columns() answers null.
    MP_Free(m_storage);
    // width + 1000 entries, so columns(), offset by 500, accepts any x + dx with |dx| <= 500.
    const std::size_t entries = std::size_t(width) + 2 * std::size_t(MP_FRAME_MAX_RADIUS);
    m_storage = static_cast<int*>(MP_Malloc(entries * sizeof(int)));
    if (!m_storage)
        return false;
    for (std::size_t i = 0; i < entries; ++i) {
        const long long column = static_cast<long long>(i) - MP_FRAME_MAX_RADIUS;
        // Example: width 3, i 0 gives column -500; -500 % 3 is -2, then +3 and % 3 gives 1.
        m_storage[i] = static_cast<int>(((column % width) + width) % width);   // a true modulo, any width
    }
    return true;
}

int MP_FrameThreadCount()
{
    return g_threadOverride > 0 ? g_threadOverride : std::max(1, MP_UI_GetIdealThreadCount());
}

void MP_FrameSetThreadCount(int threads)
{
    // A negative request clears the override like 0.
    g_threadOverride = std::max(threads, 0);
}

TaskFuncParams MP_FrameBlock(TaskFuncParams* block, MP_FrameContext* context, MP_Params* params)
{
    // The static block is updated in place and a copy is returned, so each runner receives its own
    // value.
    block->params = params;
    block->context = context;
    return *block;
}

void MP_FrameRunBandPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence)
{
    MP_MT_RunRowPasses(worker, block, height, cadence, MP_FrameThreadCount());
}

void MP_FrameRunBandPassesN(MP_SliceWorker worker, TaskFuncParams block, int height, int passes,
                            MP_ProgressCadence cadence)
{
    MP_MT_RunRowPassesN(worker, block, height, passes, cadence, MP_FrameThreadCount());
}

void MP_FrameRunBlockPasses(MP_SliceWorker worker, TaskFuncParams block, int width, int height,
                            MP_ProgressCadence cadence)
{
    MP_MT_RunBlockPasses(worker, block, width, height, cadence, MP_FrameThreadCount());
}

void MP_FrameRunSplitBandPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence,
                                 int minimumRows)
{
    const int threads = MP_FrameThreadCount();
    const std::vector<std::vector<MP_Band>> plan = MP_RowPassPlan(height, threads);
    minimumRows = std::max(minimumRows, 1);
    for (std::size_t p = 0; p < plan.size(); ++p) {
        // end keeps the pass's last band end for the progress fraction.
        int end = 0;
        for (const MP_Band& band : plan[p]) {
            // One thread gains nothing from chunks; otherwise as many as keep minimumRows rows each, at most
            // kMaxChunks, so a band whose rows hold most of the work is shared out.
            constexpr int kMaxChunks = 16;
            const int rows = band.end - band.start;
            const int chunks = threads <= 1 ? 1 : std::clamp(rows / minimumRows, 1, kMaxChunks);
            for (int k = 0; k < chunks; ++k) {
                // Example: 100 rows, minimumRows 30, 4 threads gives 3 chunks: [0, 33), [33, 66),
                // [66, 100). The 64-bit product keeps rows x k from overflowing.
                block.start = band.start + int(std::int64_t(rows) * k / chunks);
                block.end = band.start + int(std::int64_t(rows) * (k + 1) / chunks);
                block.index = band.index;
                // A band without rows still forms one chunk, which is not started.
                if (block.end > block.start)
                    MP_MT_StartTask(worker, block);
            }
            end = band.end;
        }
        MP_MT_WaitForTasks();
        // Example: EveryFourthPass reports after passes 0, 4, 8 and so on.
        const bool due = cadence == MP_ProgressCadence::EveryPass ||
                         (cadence == MP_ProgressCadence::EveryFourthPass && p % 4 == 0) ||
                         (cadence == MP_ProgressCadence::EveryEighthPass && p % 8 == 0);
        if (due) {
            const MP_DriverProgress& span = MP_DriverProgressContext;
            HDRProgressThread::UpdateProgress(span.step, span.offset + span.scale * end / height);
        }
    }
}

void MP_FrameRunColumnSplitPasses(MP_SliceWorker worker, TaskFuncParams block, int width, int height,
                                  MP_ProgressCadence cadence)
{
    // The passes' rows are the block plan's; within a pass task j of C takes the columns j, j + C, ...
    const int threads = MP_FrameThreadCount();
    // block.count stays at tasks even when fewer are started, so each started task strides by the
    // full count. On a narrow image the unstarted tasks would own no column.
    const int tasks = std::max(1, threads * MP_TasksPerThread);
    const int started = std::min(tasks, width);
    for (const MP_BlockPass& pass : MP_BlockPassPlan(width, height, threads)) {
        block.start = pass.start;
        block.end = pass.end;
        block.count = tasks;
        for (int j = 0; j < started; ++j) {
            block.index = j;
            MP_MT_StartTask(worker, block);
        }
        MP_MT_WaitForTasks();
        if (MP_ProgressDue(cadence, pass.index))
            MP_FrameReport(float(pass.end) / float(height));
    }
}

void MP_FrameRunTablePass(MP_SliceWorker worker, TaskFuncParams block)
{
    MP_MT_RunPlan(worker, block, MP_TableBandPlan(MP_FRAME_TABLE_ENTRIES, MP_FrameThreadCount()));
}

void MP_FrameRunLuminancePass(MP_SliceWorker worker, TaskFuncParams block, int height)
{
    MP_MT_RunPlan(worker, block, MP_SimpleBandPlan(height, MP_FrameThreadCount() * MP_TasksPerThread));
}

void MP_FrameRunKernelTablePass(MP_FrameContext* context, const MP_Params* params, int r, float weightScale)
{
    // The walk's columns reach lx[500 + ky], prepared for the radius before the step rounding, so they can
    // pass r: the pass covers the larger of the two, with the weights of r.
    const int reach = std::min(MP_FRAME_MAX_RADIUS, std::max(r, MP_FrameMaxHalfWidth(params)));
    MP_MT_RunKernelTablePass(context, reach, weightScale);
    // Set after the pass, so later workers read r and its weight scale, not the reach.
    context->kernelRadius = r;
    context->kernelTableFactor = weightScale;
}

bool MP_FrameSetLayerBlend(MP_FrameContext* context, const MP_Params* params, int comboRow)
{
    const MP_LayerBlend blend = MP_getLayerBlend(*params, comboRow);
    // Stored so MP_FrameChooseWorker and MP_FrameBlendPixel can later decide from the context
    // alone.
    context->layerMethod = blend.method;
    context->opacity = blend.opacity;
    context->geometryNeeded = blend.geometryNeeded;
    return MP_needsBlendedPath(blend);
}

bool MP_FramePrepareGeometry(const char* key, int width, int height, int row, MP_Params* params)
{
    const int prepared = MP_calcGeometrySets(width, height, row, params);
    if (prepared == MP_SUCCESS)
        return true;
    MP_FrameLogFailure(key, "geometry sets not prepared", prepared);
    return false;
}

bool MP_FrameBuildWrap(MP_FrameWrapTable& wrap, const char* key, int width)
{
    if (wrap.build(width))
        return true;
    MP_FrameLogFailure(key, "no wrap table", MP_OUTOFMEMORY);
    return false;
}

void MP_FrameRunWindowBandPasses(MP_NeighbourhoodContext& c, MP_Params* params, int step, bool panorama,
                                 const MP_FrameWrapTable& wrap, int comboRow, MP_SliceWorker plain,
                                 MP_SliceWorker blending, int height, MP_ProgressCadence cadence)
{
    // Set before the block copy is made, so every task of the passes sees them.
    c.loopStep = step;
    c.panorama = panorama;
    c.wrapColumns = wrap.columns();
    MP_FrameSetLayerBlend(&c, params, comboRow);
    const TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(MP_FrameChooseWorker(c, plain, blending), block, height, cadence);
    // Cleared because the wrap table belongs to the caller and is freed after the run, which would
    // leave a dangling pointer in the static context.
    c.wrapColumns = nullptr;
}

void MP_FrameLogFailure(const char* key, const char* what, int code)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("%s: %s (%d)\n", key, what, code);
}

void MP_FrameReport(float fraction)
{
    const MP_DriverProgress& span = MP_DriverProgressContext;
    HDRProgressThread::UpdateProgress(span.step, span.scale * fraction + span.offset);
}

void MP_FrameCopyResult(unsigned short* dst, const unsigned short* scratch, std::size_t bytes)
{
    // memmove below tolerates overlap; identical pointers need no copy at all.
    if (MP_UI_GetAbort() || !dst || !scratch || dst == scratch)
        return;   // a cancelled run leaves dst as it was rather than copying half-written scratch
    std::memmove(dst, scratch, bytes);
}

std::size_t MP_FrameImageBytes(int width, int height, int bytesPerPixel)
{
    if (width < 1 || height < 1 || bytesPerPixel < 1)
        return 0;
    // Example of why size_t matters: 40000 x 40000 x 6 bytes is 9.6e9, far past the int range.
    return std::size_t(width) * std::size_t(height) * std::size_t(bytesPerPixel);
}

void MP_MT_PowTableSlice(TaskFuncParams t)
{
    const float e = static_cast<const MP_FrameContext*>(t.context)->powExponent;
    // Table plans run to 65536, so end is clamped to the table's size.
    const int end = std::min(t.end, MP_POW_TABLE_SIZE);
    for (int i = t.start; i < end; ++i)
        MP_PowTable[i] = static_cast<float>(std::pow(float(i) * 1.5259022e-05f, e));
}

void MP_MT_SplineTableSliceRow2(TaskFuncParams t)
{
    const float* r = t.params->p[2];
    // Row 2's even entries feed the first six curve arguments and its odd entries the last six.
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

void MP_FrameRunPowTablePass(TaskFuncParams block)
{
    MP_FrameRunTablePass(MP_MT_PowTableSlice, block);
    // Invalidated after the pass, so the cached builder rebuilds rather than serving this curve as
    // its own.
    MP_invalidatePowTables();
}
