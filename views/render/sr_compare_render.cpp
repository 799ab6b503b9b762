#include "sr_compare_render.h"

#include "compare_data.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>

namespace {

// The record of the running render: the tasks read it, the caller waits for them before returning.
SSRCompareData g_SuperResolution;

inline unsigned int Sample(const unsigned short* image, int width, int height, float x, float y)
{
    const int column = std::clamp(int(x * float(width)), 0, width - 1);
    const int row = std::clamp(int(y * float(height)), 0, height - 1);
    const unsigned short* p = image + (size_t(row) * size_t(width) + size_t(column)) * 3;
    return 0xFF000000u | (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
}

}  // namespace

void MP_MT_RenderSuperResolutionSlice(TaskFuncParams params)
{
    const SSRCompareData& d = g_SuperResolution;
    const int W = d.iOutputWidth, H = d.iOutputHeight;
    const bool sideBySide = d.iDisplayMode == 2 || d.iDisplayMode == 3;
    const bool originalLeft = d.iDisplayMode == 1 || d.iDisplayMode == 3;
    const float spanX = d.fViewRight - d.fViewLeft, spanY = d.fViewBottom - d.fViewTop;
    for (int row = params.start; row < params.end; ++row) {
        const float y = d.fViewTop + float(row) * spanY / float(H);
        unsigned int* line = d.pOutput + size_t(row) * size_t(W);
        for (int i = 0; i < W; ++i) {
            const bool right = i >= d.iDividerColumn;
            const int column = sideBySide && right ? i - d.iDividerColumn : i;
            const float x = d.fViewLeft + float(column) * spanX / float(W);
            line[i] = right != originalLeft
                          ? Sample(d.pOriginal, d.iOriginalWidth, d.iOriginalHeight, x, y)
                          : Sample(d.pProcessed, d.iProcessedWidth, d.iProcessedHeight, x, y);
        }
    }
}

int MP_UI_RenderSuperResolutionView(const SSRCompareData* data)
{
    if (!data || !data->pOutput || !data->pOriginal || !data->pProcessed)
        return -2;
    // Every index below divides by these sizes: an empty image or target has nothing to show.
    if (data->iOutputWidth < 1 || data->iOutputHeight < 1 || data->iOriginalWidth < 1 || data->iOriginalHeight < 1 ||
        data->iProcessedWidth < 1 || data->iProcessedHeight < 1)
        return -2;

    g_SuperResolution = *data;
    const int height = data->iOutputHeight;
    const int count = std::max(1, MP_UI_GetIdealThreadCount());
    int start = 0;
    for (int k = 1; k <= count; ++k) {
        const int end = std::min(height, int(double(k) * height / count));
        if (end > start) {
            TaskFuncParams task{};
            task.start = start;
            task.end = end;
            task.index = k - 1;
            MP_MT_StartTask(MP_MT_RenderSuperResolutionSlice, task);
        }
        start = std::max(start, end);
    }
    MP_MT_WaitForTasks();
    return 0;
}
