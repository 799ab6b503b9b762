#pragma once

// The effect blend workers: operators that build their effect in an image of their own (the context's
// effectImage) finish with a row pass of one of these. Per pixel the frame's blend sequence with colore =
// the effect pixel through MP_UShortToFloat: geometry weight (a pixel of weight 0 keeps the source through
// the float round trip), layer method, opacity, clamp, geometry mix, trunc(x 65535). The members differ only
// in the geometry row their operators prepare (MP_calcGeometrySets with MP_EffectBlendGeometryRow).
//
// They read only fields of the frame's common header (width, height, sourcePixels, imagePixels, layerMethod,
// opacity, geometryNeeded, effectImage), so every module context drives them. Each task writes only its own
// rows of imagePixels; the effect is read at the pixel being written only, so imagePixels may be the source.

#include "driver_frame.h"
#include "mp_tasks.h"

#include <cstddef>

void MP_Worker_BlendEffect(TaskFuncParams t);        // geometry row 6 (also the soap bubbles' blend)
void MP_Worker_BlendEffectRow9(TaskFuncParams t);    // geometry row 9
void MP_Worker_BlendEffectRow5(TaskFuncParams t);    // geometry row 5
void MP_Worker_BlendEffectRow4(TaskFuncParams t);    // geometry row 4
void MP_Worker_TileHelper(TaskFuncParams t);         // geometry row 4 (mosaics, halftone, snow)
void MP_Worker_BlendEffectRow3(TaskFuncParams t);    // geometry row 3 (pointilize)

// The geometry row of a member; -1 for a worker that is not one.
int MP_EffectBlendGeometryRow(MP_SliceWorker worker);

// The finishing step of an effect-image operator, after MP_FrameSetLayerBlend: the band passes of `worker`
// (every eighth pass reports) when the frame's worker choice falls on the blending side, otherwise the copy
// of `effect` (bytes bytes) into dst through MP_FrameCopyResult. Nothing is copied while the abort flag is
// set. The block's context must hold effectImage = effect and imagePixels = dst.
void MP_ArtisticFinishEffect(MP_SliceWorker worker, TaskFuncParams block, unsigned short* dst,
                             const unsigned short* effect, std::size_t bytes);
