#pragma once

// Row bands of the selective painter's passes: the bands of a plan (by default the simple plan over `rows` rows
// with the frame's thread count), shifted so the first band starts at `first`; start, end and index are set per
// band, then the pass waits for all of them.

#include "driver_frame.h"
#include "mp_tasks.h"

#include <vector>

inline void MP_SPRunBands(MP_SliceWorker worker, TaskFuncParams block, int first, const std::vector<MP_Band>& plan)
{
    for (const MP_Band& band : plan) {
        if (band.end <= band.start)
            continue;
        block.start = first + band.start;
        block.end = first + band.end;
        block.index = band.index;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}

inline void MP_SPRunBands(MP_SliceWorker worker, TaskFuncParams block, int first, int rows)
{
    MP_SPRunBands(worker, block, first, MP_SimpleBandPlan(rows, MP_FrameThreadCount()));
}
