#pragma once

// Row bands of the selective painter's mask and brush passes: the simple plan over `rows` rows with the frame's
// thread count, shifted so the first band starts at `first`; start, end and index are set per band, then the
// pass waits for all of them.

#include "driver_frame.h"
#include "mp_tasks.h"

inline void MP_SPRunBands(MP_SliceWorker worker, TaskFuncParams block, int first, int rows)
{
    for (const MP_Band& band : MP_SimpleBandPlan(rows, MP_FrameThreadCount())) {
        if (band.end <= band.start)
            continue;
        block.start = first + band.start;
        block.end = first + band.end;
        block.index = band.index;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}
