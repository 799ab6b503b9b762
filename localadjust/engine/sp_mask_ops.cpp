/*
 * Applies whole-mask edits to a Grey16 mask: a box-blur smoothing whose radius grows with the
 * mask's longer side, and a paste that combines a source mask into a destination one value at a
 * time. The paste checks its inputs, fills one file-wide context and hands row bands to PasteSlice
 * through the band runner, so each band touches only its own packed rows. The context is
 * overwritten on every call, which relies on only one engine operation running at a time.
 */
#include "sp_mask_ops.h"
#include "sp_band_run.h"

#include "blur_family.h"
#include "log.h"
#include "mp_state.h"

#include <algorithm>
#include <cstddef>

namespace {

struct PasteContext : MP_WorkContext {
    const unsigned short* source;
    unsigned short* destination;
    // 0 copies, 1 takes the maximum, 2 the minimum, and any other value (only 3 gets this far)
    // takes the absolute difference.
    int mode;
};

PasteContext g_pasteCtx{};

void PasteSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const PasteContext*>(t.context);
    // Bands are whole rows, so row index times width gives the flat range [first, last): rows 2..4
    // of a 10-wide mask cover values 20..39.
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width);
    const std::size_t last = std::size_t(t.end) * std::size_t(c.width);
    const unsigned short* s = c.source;
    unsigned short* d = c.destination;
    switch (c.mode) {
    case 0:
        std::copy(s + first, s + last, d + first);
        break;
    case 1:
        for (std::size_t i = first; i < last; ++i) d[i] = std::max(d[i], s[i]);
        break;
    case 2:
        for (std::size_t i = first; i < last; ++i) d[i] = std::min(d[i], s[i]);
        break;
    default:
        for (std::size_t i = first; i < last; ++i)
            d[i] = static_cast<unsigned short>(std::max(d[i], s[i]) - std::min(d[i], s[i]));
        break;
    }
}

int paste(int mode, int width, int height, const unsigned short* source, unsigned short* destination)
{
    if (!source || !destination)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_NORESOLUTION;
    if (mode < 0 || mode > 3)
        return MP_SUCCESS;   // an unknown combination leaves the mask as it is
    g_pasteCtx.width = width;
    g_pasteCtx.height = height;
    g_pasteCtx.source = source;
    g_pasteCtx.destination = destination;
    g_pasteCtx.mode = mode;
    TaskFuncParams block{};
    block.context = &g_pasteCtx;
    MP_SPRunBands(PasteSlice, block, 0, height);
    return MP_SUCCESS;
}

} // namespace

int MP_BlurSelectedMask(int strong, int width, int height, unsigned short* mask)
{
    if (!mask)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_NORESOLUTION;
    const int m = std::max(width, height);
    // For a 6000 x 4000 mask, m = 6000: light gives radius max(6, 28) = 28 and strong gives
    // max(18, 85) = 85. Either setting keeps its minimum radius while the longer side is under
    // 1260 pixels.
    const int radius = strong ? std::max(18, m / 70) : std::max(6, m / 210);
    const int passes = strong ? 3 : 2;
    // The blur writes nothing when it cannot get its memory; say so rather than let the caller refresh a mask
    // that did not change.
    if (MP_MT_BlurUnsignedShortBufferKernelSize(radius, passes, width, height, mask, mask, 2, 2) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    return MP_SUCCESS;
}

int MP_MT_CalcSPGrey16PasteBoolean(int mode, int width, int height, const unsigned short* source,
                                   unsigned short* destination)
{
    // The timer spans the whole paste, so the log line also follows an early failure return.
    const double started = MP_GetTimestamp();
    const int result = paste(mode, width, height, source, destination);
    if (MP_UI_GetLogOutput())
        LogPrintf("%11.4f ms MP_MT_CalcSPGrey16PasteBoolean \r\n", MP_GetElapsedMs(started));
    return result;
}
