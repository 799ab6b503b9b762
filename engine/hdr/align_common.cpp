/*
 * Steps every alignment search shares: a workspace that splits one block of 8 bytes per pixel into
 * bitmap, scratch and RGB48 work image; the exposure's blurred threshold bitmap; the measurement
 * of the transformed work image; and its acceptance, which copies it over the exposure. A search
 * calls buildExposureBitmap first, then calls measureWorkImage and acceptWorkImage once its
 * transform has filled ws.image.
 */
#include "align_common.h"

#include "align_global.h"
#include "align_transforms.h"
#include "threshold_bitmaps.h"

#include "align_settings.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace mp_align {

bool isGroup(int group)
{
    return group >= 0 && group < MP_TASK_GROUPS;
}

bool cancelled(int group)
{
    // Abort requests count only for a valid group, so an ungrouped call runs to its end.
    return isGroup(group) && MP_UI_GetAbort() != 0;
}

Workspace::~Workspace()
{
    MP_Free(m_pOwned);
}

bool Workspace::acquire(unsigned char* work, int width, int height)
{
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (pixels > std::numeric_limits<std::size_t>::max() / 8)
        return false;
    unsigned char* block = work;
    if (!block) {
        m_pOwned = static_cast<unsigned char*>(MP_Malloc(8 * pixels));
        if (!m_pOwned)
            return false;
        block = m_pOwned;
    }
    // The bitmap sits at 0, the scratch bitmap at pixels, and the image at 2 x pixels with 6 x
    // pixels bytes. For example, 100 x 50 gives a 40000-byte block, with scratch at 5000 and image
    // at 10000, so a caller's work block needs that size.
    bitmap = block;
    scratch = block + pixels;
    // 2 x pixels bytes in: an even offset, so the 16-bit samples stay aligned.
    image = reinterpret_cast<unsigned short*>(block + 2 * pixels);
    return true;
}

int buildExposureBitmap(int group, const unsigned short* image, int width, int height, bool shiftSearch,
                        Workspace& ws)
{
    float lo = 0.0f, mid = 0.0f, hi = 0.0f;
    const int built = MP_CreateMTB(group, image, ws.bitmap, width, height, &lo, &mid, &hi);
    if (built != MP_SUCCESS)
        return built;
    // A top threshold near 0 (a black frame) or a bottom one near 1 (a white frame) leaves nothing
    // to align.
    if (hi < 0.001f || lo > 0.999f)
        return MP_ALIGN_NOINFO;
    if (shiftSearch && std::fabs(lo - mid) < 0.0001f && std::fabs(hi - mid) < 0.0001f)
        return MP_ALIGN_NOINFO;
    MP_BlurMTB(group, 2, width, height, ws.bitmap, ws.scratch);
    if (cancelled(group))
        return MP_ALIGN_NOGAIN;
    return MP_SUCCESS;
}

float measureWorkImage(int group, const unsigned char* reference, int width, int height, Workspace& ws)
{
    // This reuses ws.bitmap, so the exposure's own bitmap is gone after this call.
    if (MP_CreateMTB(group, ws.image, ws.bitmap, width, height, nullptr, nullptr, nullptr) != MP_SUCCESS)
        return -1.0f;
    MP_BlurMTB(group, 2, width, height, ws.bitmap, ws.scratch);
    return MP_CompareMTBSampled(reference, ws.bitmap, width, height);
}

int acceptWorkImage(int group, unsigned short* image, int width, int height, float e0, float after,
                    const Workspace& ws)
{
    if (!(after > e0 + MP_align_minimum_improvement && after >= MP_def_pic_min_equality))
        return MP_ALIGN_NOGAIN;
    // A cancel after the measurement: the copy would be cut short and leave a mix of both images.
    if (cancelled(group))
        return MP_ALIGN_NOGAIN;
    MP_MT_CopyImage(MP_UI_GetIdealThreadCount(), group, width, height, ws.image, image);
    return MP_SUCCESS;
}

float clampUnit(float v)
{
    if (!(v > 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

}   // namespace mp_align
