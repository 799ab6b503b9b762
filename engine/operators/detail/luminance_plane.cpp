#include "luminance_plane.h"

namespace {

// The detail family's context until its drivers land; only the shared-worker fields are used.
MP_SharedWorkerContext s_detailCtx{};

}   // namespace

void MP_MT_LuminancePlaneSlice(TaskFuncParams t)
{
    // Same arithmetic as the core luminance worker without a colour-map image; the copy drops any
    // colour map a caller's context carries.
    MP_SharedWorkerContext plain = *static_cast<const MP_SharedWorkerContext*>(t.context);
    plain.secondImage = nullptr;
    t.context = &plain;
    MP_MT_LuminanceBlendSlice(t);
}

void MP_MT_calcLuminancePlane(int width, int height, const unsigned short* src, unsigned short* plane,
                              MP_Params* params)
{
    if (!src || !plane || !params || width < 1 || height < 1)
        return;
    s_detailCtx = MP_SharedWorkerContext{};
    s_detailCtx.width = width;
    s_detailCtx.height = height;
    s_detailCtx.sourcePixels = src;
    s_detailCtx.maskBuffer = plane;
    TaskFuncParams block{};
    block.params = params;
    block.context = &s_detailCtx;
    MP_MT_RunSimplePass(MP_MT_LuminancePlaneSlice, block, height);
}
