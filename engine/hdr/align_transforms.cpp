#include "align_transforms.h"

#include "mp_state.h"
#include "mp_tasks.h"
#include "sampling.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Each task group has its own context and argument block, so transforms in different groups never share
// one; the caller of a group fills them before starting its bands.
struct MP_AlignGroupContext : MP_WorkContext {
    unsigned short* dst;
    const unsigned short* src;
    int dx, dy;               // shift
    int mode;                 // rotation and zoom
    float corners[8];         // x00, y00, xw0, yw0, x0h, y0h, xwh, ywh
    const int* columnTable;   // zoom, may be null
};

MP_AlignGroupContext MP_AlignGroupCtx[MP_TASK_GROUPS];
TaskFuncParams MP_AlignGroupBlock[MP_TASK_GROUPS];

namespace {

constexpr std::size_t kChannels = 3;

bool isGroup(int group)
{
    return group >= 0 && group < MP_TASK_GROUPS;
}

std::size_t rowOffset(int y, int width)
{
    return std::size_t(y) * std::size_t(width) * kChannels;
}

// Starts `bands` bands of the group over `height` rows (band t ends at min(h, trunc(t h / n)), computed in
// floating point) and waits for them.
template <class Fill>
void runBands(int group, MP_SliceWorker worker, int height, int bands, Fill&& fill)
{
    MP_AlignGroupContext& ctx = MP_AlignGroupCtx[group];
    fill(ctx);
    TaskFuncParams& block = MP_AlignGroupBlock[group];
    block = TaskFuncParams{};
    block.context = &ctx;
    const int n = std::max(1, bands);
    int start = 0;
    for (int t = 1; t <= n; ++t) {
        const int end = std::min(height, static_cast<int>(double(t) * double(height) / double(n)));
        if (end > start) {
            TaskFuncParams band = block;
            band.start = start;
            band.end = end;
            band.index = t - 1;
            MP_MT_StartTaskInGroup(worker, band, group);
        }
        start = std::max(start, end);
    }
    MP_MT_WaitForTaskGroup(group);
}

const MP_AlignGroupContext& contextOf(const TaskFuncParams& params)
{
    return *static_cast<const MP_AlignGroupContext*>(params.context);
}

// A float position truncated, or `outside` when it cannot be an index of 0..size - 1 (also for NaN and
// values too large for an int).
inline int truncIndex(float v, int size, int outside)
{
    if (!(v > -1.0f && v < static_cast<float>(size)))
        return outside;
    return static_cast<int>(v);
}

// row(y, v) for the rows [startRow, endRow) that lie in the image, v = y / height the row's place between the
// quad's top and bottom edge; nothing for an empty image.
template <class Row>
inline void forQuadRows(int width, int height, int startRow, int endRow, Row&& row)
{
    if (width <= 0 || height <= 0)
        return;
    startRow = std::max(0, startRow);
    endRow = std::min(height, endRow);
    const float h = static_cast<float>(height);
    for (int y = startRow; y < endRow; ++y) row(y, static_cast<float>(y) / h);
}

} // namespace

void MP_MT_CopyImage(int bands, int group, int width, int height, const unsigned short* src, unsigned short* dst)
{
    if (!src || !dst || width <= 0 || height <= 0)
        return;
    if (!isGroup(group)) {
        std::memcpy(dst, src, rowOffset(height, width) * sizeof(unsigned short));
        return;
    }
    runBands(group, MP_Worker_CopyImage, height, bands, [&](MP_AlignGroupContext& ctx) {
        ctx.width = width;
        ctx.height = height;
        ctx.dst = dst;
        ctx.src = src;
    });
}

void MP_Worker_CopyImage(TaskFuncParams params)
{
    const MP_AlignGroupContext& ctx = contextOf(params);
    const std::size_t from = rowOffset(params.start, ctx.width);
    const std::size_t to = rowOffset(params.end, ctx.width);
    std::memcpy(ctx.dst + from, ctx.src + from, (to - from) * sizeof(unsigned short));
}

void MP_ShiftRGB48Rows(int dx, int dy, int width, int height, int startRow, int endRow, unsigned short* dst,
                       const unsigned short* src)
{
    if (width <= 0 || height <= 0)
        return;
    startRow = std::max(0, startRow);
    endRow = std::min(height, endRow);
    // Pixels that come from inside the row and the count of repeated edge pixels on either side.
    const int lead = std::clamp(-dx, 0, width);                 // dx < 0: first pixel repeated
    const int trail = std::clamp(dx, 0, width);                 // dx > 0: last pixel repeated
    const int inner = width - lead - trail;                     // copied from source column max(0, dx)
    for (int y = startRow; y < endRow; ++y) {
        const int sy = std::clamp(y + dy, 0, height - 1);
        const unsigned short* s = src + rowOffset(sy, width);
        unsigned short* d = dst + rowOffset(y, width);
        for (int x = 0; x < lead; ++x)
            std::memcpy(d + std::size_t(x) * kChannels, s, kChannels * sizeof(unsigned short));
        if (inner > 0)
            std::memcpy(d + std::size_t(lead) * kChannels, s + std::size_t(std::max(0, dx)) * kChannels,
                        std::size_t(inner) * kChannels * sizeof(unsigned short));
        const unsigned short* last = s + std::size_t(width - 1) * kChannels;
        for (int x = lead + std::max(0, inner); x < width; ++x)
            std::memcpy(d + std::size_t(x) * kChannels, last, kChannels * sizeof(unsigned short));
    }
}

void MP_RotateRGB48Rows(int mode, int width, int height, int startRow, int endRow, float x00, float y00, float xw0,
                        float yw0, float x0h, float y0h, float xwh, float ywh, unsigned short* dst,
                        const unsigned short* src)
{
    const float w = static_cast<float>(width);
    forQuadRows(width, height, startRow, endRow, [&](int y, float v) {
        const float lx = (1.0f - v) * x00 + v * x0h;
        const float ly = (1.0f - v) * y00 + v * y0h;
        const float rx = (1.0f - v) * xw0 + v * xwh;
        const float ry = (1.0f - v) * yw0 + v * ywh;
        const float stepX = (rx - lx) / w;
        const float stepY = (ry - ly) / w;
        unsigned short* d = dst + rowOffset(y, width);
        float px = lx, py = ly;
        const bool rowInside = truncIndex(ly, height, -1) >= 0 && truncIndex(ly + w * stepY, height, -1) >= 0;
        for (int x = 0; x < width; ++x, px += stepX, py += stepY) {
            int ix, iy;
            if (rowInside) {
                if (!(px > -1.0f))
                    continue;
                if (!(px < w))
                    break;
                ix = static_cast<int>(px);
                // Both ends of the row lie inside; the accumulated position between them can only leave
                // by a rounding step, which the clamp absorbs.
                iy = std::clamp(truncIndex(py, height, py < 0.0f ? 0 : height - 1), 0, height - 1);
            } else {
                ix = truncIndex(px, width, -1);
                iy = truncIndex(py, height, -1);
                if (ix < 0 || iy < 0)
                    continue;
            }
            unsigned short* out = d + std::size_t(x) * kChannels;
            if (mode <= 0)
                std::memcpy(out, src + (std::size_t(iy) * std::size_t(width) + std::size_t(ix)) * kChannels,
                            kChannels * sizeof(unsigned short));
            else
                MP_tex2D16intBilinearTable(px, py, width, height, src, out);
        }
    });
}

void MP_ZoomRGB48Rows(int mode, int width, int height, int startRow, int endRow, float x00, float y00, float xw0,
                      float /*yw0*/, float x0h, float y0h, float xwh, float /*ywh*/, unsigned short* dst,
                      const unsigned short* src, const int* columnTable)
{
    const float w = static_cast<float>(width);
    forQuadRows(width, height, startRow, endRow, [&](int y, float v) {
        const float fy = (1.0f - v) * y00 + v * y0h;
        const int sy = truncIndex(fy, height, -1);
        if (sy < 0)
            return;
        const float lx = (1.0f - v) * x00 + v * x0h;
        const float step = ((1.0f - v) * xw0 + v * xwh - lx) / w;
        const float endX = lx + step * w;
        const bool inside = truncIndex(lx, width, -1) >= 0 && endX < w;
        unsigned short* d = dst + rowOffset(y, width);
        if (mode <= 0) {
            const unsigned short* s = src + rowOffset(sy, width);
            for (int x = 0; x < width; ++x) {
                int c = truncIndex(lx + static_cast<float>(x) * step, width, -1);
                if (c < 0) {
                    if (inside)   // only by a rounding step between two inside ends
                        c = lx + static_cast<float>(x) * step < 0.0f ? 0 : width - 1;
                    else
                        continue;
                }
                std::memcpy(d + std::size_t(x) * kChannels, s + std::size_t(c) * kChannels,
                            kChannels * sizeof(unsigned short));
            }
        } else if (columnTable) {
            // The table accumulates its columns by additions, the condition multiplies: should rounding put
            // an end column outside, that entry holds no index, and only the masked sampler may read it.
            const bool tableInside = columnTable[3] == 1 && columnTable[std::size_t(width - 1) * 4 + 3] == 1;
            if (inside && tableInside)
                MP_tex2D16RowPrecalc(lx, step, fy, width, height, src, d, columnTable);
            else
                MP_tex2D16RowPrecalcMasked(lx, step, fy, width, height, src, d, columnTable);
        } else {
            if (inside)
                MP_tex2D16RowBilinear(lx, step, fy, width, height, src, d);
            else
                MP_tex2D16RowBilinearCount(lx, step, fy, width, height, src, d);
        }
    });
}

void MP_Worker_ShiftRGB48(TaskFuncParams params)
{
    const MP_AlignGroupContext& c = contextOf(params);
    MP_ShiftRGB48Rows(c.dx, c.dy, c.width, c.height, params.start, params.end, c.dst, c.src);
}

void MP_Worker_RotateRGB48(TaskFuncParams params)
{
    const MP_AlignGroupContext& c = contextOf(params);
    const float* k = c.corners;
    MP_RotateRGB48Rows(c.mode, c.width, c.height, params.start, params.end, k[0], k[1], k[2], k[3], k[4], k[5], k[6],
                       k[7], c.dst, c.src);
}

void MP_Worker_ZoomRGB48(TaskFuncParams params)
{
    const MP_AlignGroupContext& c = contextOf(params);
    const float* k = c.corners;
    MP_ZoomRGB48Rows(c.mode, c.width, c.height, params.start, params.end, k[0], k[1], k[2], k[3], k[4], k[5], k[6],
                     k[7], c.dst, c.src, c.columnTable);
}

void MP_MT_ShiftRGB48(int group, int dx, int dy, int width, int height, unsigned short* dst,
                      const unsigned short* src)
{
    if (!src || !dst || width <= 0 || height <= 0)
        return;
    if (!isGroup(group)) {
        MP_ShiftRGB48Rows(dx, dy, width, height, 0, height, dst, src);
        return;
    }
    runBands(group, MP_Worker_ShiftRGB48, height, MP_UI_GetIdealThreadCount(), [&](MP_AlignGroupContext& ctx) {
        ctx.width = width;
        ctx.height = height;
        ctx.dst = dst;
        ctx.src = src;
        ctx.dx = dx;
        ctx.dy = dy;
    });
}

namespace {

// The band context of a quad transform: size, images, sampling mode and the eight corner coordinates.
void setQuadContext(MP_AlignGroupContext& ctx, int mode, int width, int height, const float* corners,
                    unsigned short* dst, const unsigned short* src)
{
    ctx.width = width;
    ctx.height = height;
    ctx.dst = dst;
    ctx.src = src;
    ctx.mode = mode;
    std::copy(corners, corners + 8, ctx.corners);
}

} // namespace

void MP_MT_RotateRGB48(int group, int mode, int width, int height, const float corners[8], unsigned short* dst,
                       const unsigned short* src)
{
    if (!src || !dst || !corners || width <= 0 || height <= 0)
        return;
    const float* k = corners;
    if (!isGroup(group)) {
        MP_RotateRGB48Rows(mode, width, height, 0, height, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], dst, src);
        return;
    }
    runBands(group, MP_Worker_RotateRGB48, height, MP_UI_GetIdealThreadCount(), [&](MP_AlignGroupContext& ctx) {
        setQuadContext(ctx, mode, width, height, k, dst, src);
    });
}

void MP_MT_ZoomRGB48(int group, int mode, int width, int height, const float corners[8], unsigned short* dst,
                     const unsigned short* src, const int* columnTable)
{
    if (!src || !dst || !corners || width <= 0 || height <= 0)
        return;
    const float* k = corners;
    if (!isGroup(group)) {
        MP_ZoomRGB48Rows(mode, width, height, 0, height, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], dst, src,
                         columnTable);
        return;
    }
    runBands(group, MP_Worker_ZoomRGB48, height, MP_UI_GetIdealThreadCount(), [&](MP_AlignGroupContext& ctx) {
        setQuadContext(ctx, mode, width, height, k, dst, src);
        ctx.columnTable = columnTable;
    });
}
