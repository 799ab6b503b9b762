#pragma once

// What the windowed neighbourhood drivers share around their walks: the column split into border and
// interior columns, the panorama state and buffers of a run and the in-place blur of a one-channel plane. All
// inline: the reference builds compile the drivers inside a namespace of their own.

#include "blur_family.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <algorithm>
#include <cstddef>

// Visits columns [first, end) of a row in order as fn(x, interior); interior marks the columns whose whole window
// lies inside the image (MP_FrameInteriorColumns), which may take the walk without clipping or wrap.
template <class Fn>
inline void MP_FrameForColumns(const MP_FrameContext& c, const MP_Params* params, int first, int end, Fn&& fn)
{
    int a = 0, b = 0;
    MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(params), &a, &b);
    const int left = std::clamp(a, first, end);
    const int right = std::clamp(std::max(b, a), left, end);
    for (int x = first; x < left; ++x) fn(x, false);
    for (int x = left; x < right; ++x) fn(x, true);
    for (int x = right; x < end; ++x) fn(x, false);
}

// The band's rows, columns [first, end) of each as MP_FrameForColumns visits them: pixel(i, x, y, interior) with
// i = y x width + x, the pixel's index in a plane.
template <class Pixel>
inline void MP_FrameForSliceColumns(const MP_FrameContext& c, const TaskFuncParams& t, int first, int end,
                                    Pixel&& pixel)
{
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        MP_FrameForColumns(c, t.params, first, end,
                           [&](int x, bool interior) { pixel(row + std::size_t(x), x, y, interior); });
    }
}

// A windowed run's panorama state: the mode read once when the run starts, and the wrap table, built by
// prepare() where the mode is on. prepare() answers false, the failure logged, where the table could not be made.
struct MP_FramePanorama {
    bool on = MP_UI_GetPanoramaMode() != 0;
    MP_FrameWrapTable wrap;
    bool prepare(const char* key, int width) { return !on || MP_FrameBuildWrap(wrap, key, width); }
};

// Blurs a one-channel 16-bit plane in place with radius r (truncated to whole pixels off the seam) and `passes`
// box passes: across the seam in panorama mode, clipped at the borders otherwise. The blur's result code.
inline int MP_FrameBlurPlane(short* plane, int width, int height, float r, int passes)
{
    if (MP_UI_GetPanoramaMode() != 0) {
        MP_Params blurRecord{};
        blurRecord.p[0][0] = r;
        blurRecord.p[1][0] = float(passes);
        return MP_BlurShortBufferWrapped(width, height, plane, plane, 2, 2, &blurRecord);
    }
    return MP_MT_BlurShortBufferKernelSize(int(r), passes, width, height, plane, plane, 2, 2);
}

// The buffers of a windowed run that computes into scratch: the grey plane it owns, the engine's scratch block that receives the RGB48
// result (imageBytes long) and the panorama state. allocate() answers false, the failure logged, where any of
// them is missing.
struct MP_WindowRunBuffers {
    unsigned short* grey = nullptr;
    unsigned short* scratch = nullptr;
    std::size_t imageBytes = 0;
    MP_FramePanorama panorama;

    MP_WindowRunBuffers() = default;
    MP_WindowRunBuffers(const MP_WindowRunBuffers&) = delete;
    MP_WindowRunBuffers& operator=(const MP_WindowRunBuffers&) = delete;
    ~MP_WindowRunBuffers() { MP_Free(grey); }

    bool allocate(const char* key, int width, int height)
    {
        grey = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
        if (!grey) {
            MP_FrameLogFailure(key, "grey plane not allocated", MP_OUTOFMEMORY);
            return false;
        }
        imageBytes = MP_FrameImageBytes(width, height, 6);
        scratch = MP_GetBuffer(imageBytes);
        if (!scratch) {
            MP_FrameLogFailure(key, "scratch block not allocated", MP_OUTOFMEMORY);
            return false;
        }
        return panorama.prepare(key, width);
    }
};
