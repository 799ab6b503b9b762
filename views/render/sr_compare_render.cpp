#include "sr_compare_render.h"

#include "compare_data.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <vector>

namespace {

// The record of the running render and its column table: the tasks read them, the caller waits for them
// before returning.
SSRCompareData g_SuperResolution;
struct SColumn {
    int original;   // 1: the original's column, 0: the processed image's
    int offset;     // sample offset of the column in its image's row
};
std::vector<SColumn> g_Columns;

inline int Index(float t, int size) { return std::clamp(int(t * float(size)), 0, size - 1); }

}  // namespace

void MP_MT_RenderSuperResolutionSlice(TaskFuncParams params)
{
    const SSRCompareData& d = g_SuperResolution;
    const int W = d.iOutputWidth, H = d.iOutputHeight;
    const float spanY = d.fViewBottom - d.fViewTop;
    const SColumn* columns = g_Columns.data();
    for (int row = params.start; row < params.end; ++row) {
        const float y = d.fViewTop + float(row) * spanY / float(H);
        const unsigned short* lines[2] = {
            d.pProcessed + size_t(Index(y, d.iProcessedHeight)) * size_t(d.iProcessedWidth) * 3,
            d.pOriginal + size_t(Index(y, d.iOriginalHeight)) * size_t(d.iOriginalWidth) * 3};
        unsigned int* out = d.pOutput + size_t(row) * size_t(W);
        for (int i = 0; i < W; ++i) {
            const unsigned short* p = lines[columns[i].original] + columns[i].offset;
            out[i] = 0xFF000000u | (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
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
    // Which image and which column every output column shows depends on the column alone.
    const SSRCompareData& d = *data;
    const int W = d.iOutputWidth;
    const bool sideBySide = d.iDisplayMode == 2 || d.iDisplayMode == 3;
    const bool originalLeft = d.iDisplayMode == 1 || d.iDisplayMode == 3;
    const float spanX = d.fViewRight - d.fViewLeft;
    g_Columns.resize(size_t(W));
    for (int i = 0; i < W; ++i) {
        const bool right = i >= d.iDividerColumn;
        const int column = sideBySide && right ? i - d.iDividerColumn : i;
        const float x = d.fViewLeft + float(column) * spanX / float(W);
        const bool original = right != originalLeft;
        g_Columns[size_t(i)] = {original ? 1 : 0,
                                3 * (original ? Index(x, d.iOriginalWidth) : Index(x, d.iProcessedWidth))};
    }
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
