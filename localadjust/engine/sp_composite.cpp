// Composite masks: the brightness-curve table and the two band workers (plain and layer method).

#include "sp_composite.h"

#include "sp_effects.h"
#include "sp_tables.h"

#include "driver_frame.h"
#include "layer_methods.h"
#include "sampling.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

struct CompositeTableContext : MP_WorkContext {
    float exponent;
    int* table;
};

struct CompositeContext : MP_WorkContext {
    const MP_SPEffectParams* params;
    int k;
    int X0, X1;
    const int* columns;
    const int* rows;
    const int* table;
    std::uint32_t S;   // 14-bit intensity
};

CompositeTableContext g_tableCtx{};
CompositeContext g_compositeCtx{};

// Where composite k is read for output pixel (x, y), in composite pixels.
struct Geometry {
    float sx, sy, hx, hy;
    float invW, H, Wm, Hm;

    Geometry(const MP_SPEffectParams& p, int k)
    {
        const float z = std::pow(p.fComZoom[k], 5.0f);
        const float q = 1.0f / z;
        const float a = MP_SPCompositeAspect(&p, k);
        sx = q * a;
        sy = q / a;
        hx = 0.5f * sx * p.fComScrollH[k];
        hy = 0.5f * sy * p.fComScrollV[k];
        invW = 1.0f / static_cast<float>(p.iWidth);
        H = static_cast<float>(p.iHeight);
        Wm = static_cast<float>(p.iMaskWidth);
        Hm = static_cast<float>(p.iMaskHeight);
    }
    float row(int y) const { return Hm * (0.5f + sy * (static_cast<float>(y) / H - 0.5f) - hy); }
    float column(int x) const { return Wm * (0.5f + sx * (static_cast<float>(x) * invW - 0.5f) - hx); }
    // Written so that a position that is not a number also counts as outside.
    bool rowInside(float fy) const { return fy >= 0.0f && fy <= Hm - 1.0f; }
    bool columnInside(float fx) const { return fx >= 0.0f && fx <= Wm - 1.0f; }
};

// Runs `blend(pixel, curved composite channels, w)` for every painted pixel of the band whose composite
// position exists (always with tiling, inside the composite without).
template <class Blend>
void compositeRows(TaskFuncParams t, Blend blend)
{
    const auto& c = *static_cast<const CompositeContext*>(t.context);
    const MP_SPEffectParams& p = *c.params;
    const Geometry g(p, c.k);
    const bool tiling = p.bComTiling[c.k] != 0;
    const unsigned short* mask = p.pComMask[c.k];
    const unsigned short* image = p.pComImage[c.k];
    const std::size_t maskStride = std::size_t(p.iMaskWidth);
    for (int y = t.start; y < t.end; ++y) {
        const float fy = g.row(y);
        const bool rowInside = g.rowInside(fy);
        if (!tiling && !rowInside)
            continue;
        const unsigned short* maskRow = mask + std::size_t(c.rows[y]) * maskStride;
        unsigned short* row = p.pDest + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = c.X0; x < c.X1; ++x) {
            const std::uint32_t m = maskRow[c.columns[x]];
            if (m == 0)
                continue;
            const float fx = g.column(x);
            int fetched[3];
            if (tiling) {
                MP_tex2D16intBilinearSeemlessRGB(fx, fy, p.iMaskWidth, p.iMaskHeight, image, &fetched[0],
                                                 &fetched[1], &fetched[2]);
            } else {
                if (!g.columnInside(fx))
                    continue;
                MP_tex2D16intBilinearRGB(fx, fy, p.iMaskWidth, p.iMaskHeight, image, &fetched[0], &fetched[1],
                                         &fetched[2]);
            }
            std::uint32_t curved[3];
            for (int ch = 0; ch < 3; ++ch)
                curved[ch] = std::uint32_t(c.table[fetched[ch] & 0xFFFF]);
            blend(row + std::size_t(x) * 3, curved, (m * c.S) >> 16);
        }
    }
}

}   // namespace

float MP_SPCompositeAspect(const MP_SPEffectParams* params, int k)
{
    const MP_SPEffectParams& p = *params;
    if (p.bComAutoAspect[k] == 1) {
        const auto atLeastOne = [](int v) { return static_cast<float>(v < 1 ? 1 : v); };
        const float mask = atLeastOne(p.iMaskWidth) / atLeastOne(p.iMaskHeight);
        const float loaded = atLeastOne(p.iComOriginalWidth[k]) / atLeastOne(p.iComOriginalHeight[k]);
        return std::sqrt(mask / loaded);
    }
    const float a = p.fComAspect[k];
    if (a > 1.0f)
        return a * a;
    if (a < 1.0f)
        return std::sqrt(a);
    return a;
}

void MP_MT_CalcSPCompositeTableSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const CompositeTableContext*>(t.context);
    for (int a = t.start; a < t.end; ++a) {
        const float v = std::pow(static_cast<float>(a) / 65535.0f, c.exponent) * 65535.0f;
        // Comparisons that send a NaN to 0 and keep infinities from the conversion.
        c.table[a] = v >= 65535.0f ? 65535 : (v > 0.0f ? static_cast<int>(v) : 0);
    }
}

void MP_CalcSPCompositeTable(const MP_SPEffectParams* params, int k)
{
    if (!params || k < 0 || k >= MP_SP_COMPOSITE_COUNT)
        return;
    const float b = 2.0f - params->fComLuminance[k];
    g_tableCtx.exponent = b > 1.0f ? b * b : (b - 1.0f) * 0.75f + 1.0f;
    g_tableCtx.table = MP_SPSharedTable();
    TaskFuncParams block{};
    block.context = &g_tableCtx;
    for (const MP_Band& band : MP_TableBandPlan(MP_SP_TABLE_ENTRIES, MP_FrameThreadCount())) {
        if (band.end <= band.start)
            continue;
        block.start = band.start;
        block.end = band.end;
        block.index = band.index;
        MP_MT_StartTask(MP_MT_CalcSPCompositeTableSlice, block);
    }
    MP_MT_WaitForTasks();
}

void MP_MT_CalcSPCompositeSlice(TaskFuncParams t)
{
    compositeRows(t, [](unsigned short* px, const std::uint32_t* curved, std::uint32_t w) {
        for (int ch = 0; ch < 3; ++ch)
            px[ch] = static_cast<unsigned short>((curved[ch] * w + (16383u - w) * px[ch]) >> 14);
    });
}

void MP_MT_CalcSPCompositeLayerSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const CompositeContext*>(t.context);
    const int method = c.params->iComLayerFX[c.k];
    compositeRows(t, [method](unsigned short* px, const std::uint32_t* curved, std::uint32_t w) {
        const MP_Color3f base{px[0] / 65535.0f, px[1] / 65535.0f, px[2] / 65535.0f};
        const MP_Color3f blend{curved[0] / 65535.0f, curved[1] / 65535.0f, curved[2] / 65535.0f};
        const MP_Color3f res = MP_calcLayerMethod(base, blend, method);
        const float resChannels[3] = {res.r, res.g, res.b};
        const float baseChannels[3] = {base.r, base.g, base.b};
        for (int ch = 0; ch < 3; ++ch) {
            const float r = resChannels[ch];
            const float clamped = r > 0.0f ? (r < 1.0f ? r : 1.0f) : 0.0f;   // NaN counts as 0
            const auto top = std::uint32_t(static_cast<int>(clamped * 65535.0f));
            const auto under = std::uint32_t(static_cast<int>(baseChannels[ch] * 65535.0f));
            px[ch] = static_cast<unsigned short>((top * w + under * (16383u - w)) >> 14);
        }
    });
}

void MP_CalcSPComposite(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1, const int* columns,
                        const int* rows)
{
    if (!params || k < 0 || k >= MP_SP_COMPOSITE_COUNT || !params->pDest || !params->pComMask[k] ||
        !params->pComImage[k] || !columns || !rows || X1 <= X0 || Y1 <= Y0)
        return;
    const float intensity = MP_SPEffectiveIntensity(params->fComIntensity[k]);
    if (!(intensity > 0.0f))
        return;
    g_compositeCtx.width = params->iWidth;
    g_compositeCtx.height = params->iHeight;
    g_compositeCtx.params = params;
    g_compositeCtx.k = k;
    g_compositeCtx.X0 = X0;
    g_compositeCtx.X1 = X1;
    g_compositeCtx.columns = columns;
    g_compositeCtx.rows = rows;
    g_compositeCtx.table = MP_SPSharedTable();
    g_compositeCtx.S = static_cast<std::uint32_t>(static_cast<int>(intensity * 16384.0f));
    const MP_SliceWorker worker =
        params->iComLayerFX[k] <= 0 ? MP_MT_CalcSPCompositeSlice : MP_MT_CalcSPCompositeLayerSlice;

    TaskFuncParams block{};
    block.context = &g_compositeCtx;
    for (const MP_Band& band : MP_SimpleBandPlan(Y1 - Y0, MP_FrameThreadCount())) {
        if (band.end <= band.start)
            continue;
        block.start = Y0 + band.start;
        block.end = Y0 + band.end;
        block.index = band.index;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}
