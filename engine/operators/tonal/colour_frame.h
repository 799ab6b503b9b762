#pragma once

// The driver frame of the per-pixel colour operators (colour_ops.cpp, colour_ops2.cpp, tint_redeye.cpp):
// guards, layer-effect row and geometry sets, table and pixel passes on the tonal task block, and the
// masked-path sequence for operators whose base colour is not the source pixel.

#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "tonal_context.h"

namespace colour_frame {

constexpr int kBadSize = -99;   // a width or height that is not positive
constexpr int kTableSize = 65536;

// Checks the arguments, prepares the geometry sets of row comboRow + 1 and fills the shared fields and the
// layer fields of MP_TonalCtx. MP_SUCCESS, or the code to return before anything was written.
inline int beginRun(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
                    int comboRow)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return kBadSize;
    const int rc = MP_calcGeometrySets(width, height, comboRow + 1, params);
    if (rc != MP_SUCCESS)
        return rc;   // the tables could not grow: nothing is written
    const MP_LayerBlend blend = MP_getLayerBlend(*params, comboRow);
    MP_TonalContext& c = MP_TonalCtx;
    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    c.colLayerMethod = blend.method;
    c.colOpacity = blend.opacity;
    c.colGeometryNeeded = blend.geometryNeeded;
    c.colGeometryRow = comboRow + 1;
    return MP_SUCCESS;
}

inline MP_LayerBlend layerBlend(const MP_TonalContext& c)
{
    return {c.colLayerMethod, c.colOpacity, c.colGeometryNeeded};
}

inline TaskFuncParams taskBlock()
{
    TaskFuncParams block = MP_TonalBlock;
    block.params = MP_TonalCtx.params;
    block.context = &MP_TonalCtx;
    return block;
}

// One table pass over the 65,536 entries with the engine's thread count, then wait.
inline void runTable(MP_SliceWorker worker, TaskFuncParams block)
{
    MP_MT_RunTablePass(worker, block, kTableSize);
}

// The row passes: the masked worker when a layer method, an opacity below 1 or a geometry set asks for it.
inline void runPixels(MP_SliceWorker plain, MP_SliceWorker masked, MP_ProgressCadence cadence)
{
    const MP_TonalContext& c = MP_TonalCtx;
    MP_MT_RunRowPasses(MP_needsBlendedPath(layerBlend(c)) ? masked : plain, taskBlock(), c.height, cadence);
}

// Entry of a 65,536-entry table for a value on the 0..1 scale: trunc(x * 65535) with the product formed
// exactly, limited to 0..65535. A luminance above 1 (weights summing above 1) keeps the bright end, a
// negative one or NaN the dark end.
inline int tableIndex(float x)
{
    const double v = double(x) * 65535.0;
    if (!(v > 0.0))
        return 0;
    return v >= 65535.0 ? 65535 : int(v);
}

// The same for an integer luminance on the 16-bit scale.
inline int tableIndex(long long v)
{
    return v < 0 ? 0 : v > 65535 ? 65535 : int(v);
}

// The same for a float luminance already on the 16-bit scale: trunc(v), limited to 0..65535, NaN 0.
inline int rawTableIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : int(v);
}

// A single-precision value on the 16-bit scale, clamped and truncated; NaN gives 0.
inline unsigned short storeRaw(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : static_cast<unsigned short>(v);
}

// The masked-path sequence of MP_blendPixel for a base colour that is not the 16-bit source pixel (the
// intensity and vibrance start from the offset colour c'): geometry weight, effect, layer method and
// opacity, geometry mix, 16-bit store.
template <class Effect>
inline void blendFromBase(MP_Color3f base, unsigned short* dst, int x, int y, const MP_TonalContext& c,
                          Effect&& effect)
{
    float a = 1.0f;
    if (c.colGeometryNeeded != 0) {
        a = MP_geometryWeightAt(x, y, c.params);
        if (a <= 0.0f) {
            dst[0] = MP_FloatToUShort(base.r);
            dst[1] = MP_FloatToUShort(base.g);
            dst[2] = MP_FloatToUShort(base.b);
            return;
        }
    }
    MP_Color3f e = effect(base);
    e = MP_applyLayerMethodOpacity(base, e, c.colLayerMethod, c.colOpacity);
    if (c.colGeometryNeeded != 0)
        e = MP_calcGeometryMethodBlend(base, e, a);
    dst[0] = MP_FloatToUShort(e.r);
    dst[1] = MP_FloatToUShort(e.g);
    dst[2] = MP_FloatToUShort(e.b);
}

}   // namespace colour_frame
