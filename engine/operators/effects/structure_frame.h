#pragma once

// What the structure overlays share: operators that lay a picture from the engine's texture registry over the
// photograph (tone, dust, light, double exposure, film frame, projection, vignette and the material
// overlays). They run on the effects family's module pair (MP_EffectsBlock / MP_EffectsCtx) and keep their
// picture and values in the context's structure share (MP_EffectsCtx.structure, structure_share.h).
//
// A typical overlay is a driver that calls MP_StructureRunOverlay with its rows, slot range and tasks, and
// two tasks written with MP_StructureBlendRows and MP_StructureDirectRows:
//
//     void MyOverlayTask(TaskFuncParams t)
//     {
//         MP_StructureDirectRows(t, [&](int y) { return [&, y](MP_Color3f s, int x) { return effect(s, x, y); }; });
//     }
//
// Results of every driver built on these steps: MP_SUCCESS (0), also for an empty image and a cancelled run
// (the destination then keeps what it held); MP_OUTOFMEMORY (-1) when the picture, the scratch buffer, a
// temporary or the geometry sets cannot be had, with the destination untouched and every temporary freed;
// MP_ZEROPOINTER (-2) for a null image or record. No overlay reads the panorama mode or the preview scale.

#include "effects_frame.h"
#include "mp_params.h"
#include "mp_sample.h"
#include "mp_tasks.h"

#include <cstddef>
#include <functional>

// ---- Colour shift -----------------------------------------------------------------------------------------

// Colour c (channels 0..1) turned to hue, saturation and value, the hue turned by hueShift (1 = a full turn)
// and the saturation raised by saturationShift, then back to RGB. The saturation is kept within 0.001..1, so a
// grey colour takes a faint tint of hue 0 (red); black stays black; the value is limited to 0..1.
MP_Color3f MP_StructureColorShift(MP_Color3f c, float hueShift, float saturationShift);

// ---- Output forms ------------------------------------------------------------------------------------------

// The overlay's context as its tasks read it.
inline const MP_EffectsContext& MP_StructureContextOf(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// Blended form over the rows [start, end) of the task's band: per pixel the family's blended output
// (MP_EffectsBlendRow: a geometry weight of 0 or below keeps the source pixel exactly and the effect is not
// computed; layer method, opacity, clamp, geometry mix, truncating store) from the context's sourcePixels to
// its imagePixels, with the geometry sets the driver prepared. rowEffect(y) is called once per row and returns
// the pixel effect e(s, x) -> E of that row, s the source colour in 0..1; E may exceed 1 where the operator
// allows it (the layer method's clamp follows).
template <class RowEffect>
inline void MP_StructureBlendRows(TaskFuncParams t, RowEffect&& rowEffect)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        MP_EffectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params, rowEffect(y));
    }
}

// Direct form over the rows [start, end): per pixel E = e(s, x) from rowEffect(y) as above, with the clamps
// the operator states already applied, written as trunc(E x 65535) per channel (MP_FloatToUShort: below 0 and
// NaN give 0, 1 and above 65535).
template <class RowEffect>
inline void MP_StructureDirectRows(TaskFuncParams t, RowEffect&& rowEffect)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        auto effect = rowEffect(y);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = std::size_t(x) * 3;
            const MP_Color3f e =
                effect(MP_Color3f{MP_UShortToFloat(s[i]), MP_UShortToFloat(s[i + 1]), MP_UShortToFloat(s[i + 2])}, x);
            d[i] = MP_FloatToUShort(e.r);
            d[i + 1] = MP_FloatToUShort(e.g);
            d[i + 2] = MP_FloatToUShort(e.b);
        }
    }
}

// The luminance of a colour in 0..1 with the record's weights.
inline float MP_StructureLuminance(const MP_Params* params, MP_Color3f c)
{
    return params->lumr * c.r + params->lumg * c.g + params->lumb * c.b;
}

// ---- Common driver steps ------------------------------------------------------------------------------------

// What an overlay hands to the common driver steps. Rows are rows of the record; tasks are the operator's.
struct MP_StructureOverlay {
    int slotBase = 0;                 // first slot of the range
    int slotSpan = 0;                 // N: slot = base + trunc(p[0][0] x N + 0.05) (MP_EffectTextureSlot)
    int pictureBytesPerPixel = 3;     // 3: 8-bit RGB (structure_share.picture8); 6: RGB48 (picture16)
    int minPictureWidth = 1;          // a smaller picture counts as an empty slot
    int minPictureHeight = 1;
    int comboRow = 0;                 // L = trunc(p[row][0]), o = p[row][1] x 0.01
    int geometryRow = 0;              // MP_calcGeometrySets' row
    MP_SliceWorker directTask = nullptr;
    MP_SliceWorker blendTask = nullptr;
    // true: the image pass writes the engine's scratch buffer (width x height x 6 bytes), which the final copy
    // (MP_FrameCopyResult, skipped after a cancel) hands to the destination, so src may be dst. false: the
    // pass writes the destination directly (an overlay that reads only the source pixel it writes).
    bool intoScratch = true;
    // Bytes per texel of a temporary of tw x th texels (MP_Malloc, in structure.temporary, freed on every
    // path); 0 for none.
    int temporaryBytesPerTexel = 0;
    // The operator's steps before the geometry (the picture and the context's structure share are set, the
    // geometry not yet): a result other than MP_SUCCESS ends the run with that result, destination untouched.
    std::function<int(MP_EffectsContext& c, MP_Params* params)> beforeGeometry;
    // The operator's values into the context, after the geometry and the blend decision and before the table
    // pass (a power table reads c.powExponent).
    std::function<void(MP_EffectsContext& c, const MP_Params* params)> values;
    // The table pass (MP_FrameRunTablePass over 0..65536, e.g. a mask curve worker), or none.
    MP_SliceWorker tableTask = nullptr;
    // true: the power table pass (MP_FrameRunPowTablePass: MP_PowTable[i] = (i / 65535)^c.powExponent).
    bool powerTable = false;
    // After the final copy, unless the run was cancelled: its result becomes the driver's.
    std::function<int(MP_EffectsContext& c, MP_Params* params)> afterCopy;
};

// The common driver steps of a structure overlay, in this order:
//  1. null image or record: MP_ZEROPOINTER; a size below 1: MP_SUCCESS, nothing written;
//  2. the slot (MP_EffectTextureSlot of p[0][0]) and its picture in the overlay's format (MP_EffectsTexture);
//  3. the scratch buffer (when intoScratch) and the temporary;
//  4. no picture (or one below the minimum size), no scratch buffer or no temporary: MP_OUTOFMEMORY, the
//     destination untouched, the temporary freed;
//  5. the structure share reset and filled with the picture and the temporary; beforeGeometry;
//  6. geometry sets of geometryRow and the combo row (MP_EffectsPrepare); a failure returns MP_OUTOFMEMORY;
//  7. values; the table pass or the power table pass;
//  8. the blend decision: blendTask when a geometry set, a layer method or an opacity below 1 asks for it;
//  9. the image pass into the scratch buffer (or the destination) with the frame's row-band plan, progress
//     after the sub-passes 0, 4, 8, ...;
// 10. the final copy to the destination, the temporary freed, afterCopy; MP_SUCCESS or afterCopy's result.
int MP_StructureRunOverlay(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
                           const MP_StructureOverlay& overlay);

// A picture of `slot` with at least minWidth x minHeight texels in the overlay's format, or an empty one.
MP_EffectTexture MP_StructurePicture(int slot, int bytesPerPixel, int minWidth, int minHeight);
