/*
 * Blurs a guide plane in place, choosing a wrapped blur in panorama mode, or else a clamped blur
 * that uses the caller's work plane when one is given.
 */
#include "soft_guide.h"

#include "blur_family.h"
#include "mp_params.h"
#include "mp_state.h"

#include <cstring>

int MP_SoftGuideBlur(int width, int height, short* guide, int R, int passes, bool allowWrap, short* temp)
{
    if (passes < 1 || R / passes == 0)
        return MP_SUCCESS;   // each pass would have radius 0: nothing to blur, no work buffer needed
    if (allowWrap && MP_UI_GetPanoramaMode() != 0) {
        MP_Params record;
        // The wrapped blur gets a zeroed record that carries only the radius in row 0 and the pass
        // count in row 1.
        std::memset(&record, 0, sizeof record);
        record.p[0][0] = float(R);
        record.p[1][0] = float(passes);
        return MP_BlurShortBufferWrapped(width, height, guide, guide, 2, 2, &record);
    }
    if (temp)
        return MP_MT_BlurShortBufferKernelSizeTmp(R, passes, width, height, guide, guide, 2, 2, temp);
    return MP_MT_BlurShortBufferKernelSize(R, passes, width, height, guide, guide, 2, 2);
}
