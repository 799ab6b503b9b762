#include "cm_effects.h"

#include "colour_space_selects.h"
#include "log.h"
#include "mp_math.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "vector_level.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

float MP_CM_FalloffTable[MP_CM_FALLOFF_ENTRIES];
unsigned short MP_CM_RGBTable[MP_CM_HSV_TABLE_CELLS];

void MP_CMEffectParams::Clear()
{
    const int keptUsage = usage;
    *this = MP_CMEffectParams{};
    usage = keptUsage;
}

bool MP_CMEffectParams::operator==(const MP_CMEffectParams& o) const
{
    if (width != o.width || height != o.height || src != o.src || dst != o.dst)
        return false;
    for (int i = 0; i < kLayers; ++i) {
        if (active[i] != o.active[i] || hueFrom[i] != o.hueFrom[i] || hueTo[i] != o.hueTo[i] ||
            satFrom[i] != o.satFrom[i] || satTo[i] != o.satTo[i] || value[i] != o.value[i] ||
            softness[i] != o.softness[i] || invert[i] != o.invert[i] || dstHue[i] != o.dstHue[i] ||
            dstSat[i] != o.dstSat[i] || dstVal[i] != o.dstVal[i] || dstSatContrast[i] != o.dstSatContrast[i] ||
            dstValContrast[i] != o.dstValContrast[i])
            return false;
    }
    return true;
}

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;
constexpr float kTwoPi = 6.2831855f;   // single precision, as the soft hue edge is defined with it

// A weight or channel 0..1 as a 16-bit value, truncated. NaN (a NaN or infinite record value reaching a weight)
// becomes 0 and everything is held to 0..65535 first, because converting such a float to an integer is undefined.
// Written as two selects, so that the layer pass's blend loop runs in vector registers.
inline __attribute__((always_inline)) unsigned short ToUnsigned16(float w)
{
    float x = w * 65535.0f;
    x = x > 0.0f ? x : 0.0f;   // NaN fails the comparison
    x = x < 65535.0f ? x : 65535.0f;
    return static_cast<unsigned short>(static_cast<int>(x));   // truncate, never round
}

inline std::size_t CellOf(const unsigned short* px)
{
    return (std::size_t(px[0] >> 9) << 14) + (std::size_t(px[1] >> 9) << 7) + std::size_t(px[2] >> 9);
}

// What the whole RGB table selects as it stands: a table of one value lets the layer pass skip the lookups.
enum class TableSelects { Nothing, Everything, Some };

// What the slice workers read; filled by each step before its tasks start and only read by them.
struct ColourModuleContext : MP_WorkContext {
    // falloff table
    float value;
    // RGB table, after the hue normalisation
    float hueFrom, hueTo, satFrom, satTo, sS, sH, hueOffset;
    int invert;
    // pixel passes
    const unsigned short* src;
    unsigned short* dst;
    MP_CMLayerMoves moves;
    bool firstLayer;
    TableSelects selects;
    float satMin, satMax, valMin, valMax;
};

ColourModuleContext g_cmCtx{};

// End of the last successful MP_UI_CalcCMEffects; 0 is the clock's origin.
double g_lastCalcEnd = 0.0;

// The weight of a colour on the soft edge: each axis' partial weight is 0 inside its range; the smaller of two
// positive ones wins, squared.
inline float SoftEdgeWeight(float h, float s, float hueFrom, float hueTo, float satFrom, float satTo, float sS,
                            float sH)
{
    float ws = 0.0f;
    if (s < satFrom)
        ws = 1.0f - (satFrom - s) / sS;
    else if (s > satTo)
        ws = 1.0f - (s - satTo) / sS;
    float wh = 0.0f;
    if (h < hueFrom)
        wh = 1.0f - (hueFrom - h) / sH;
    else if (h > hueTo)
        wh = 1.0f - (h - hueTo) / sH;
    float w;
    if (wh <= 0.0f)
        w = ws;
    else if (ws > 0.0f && ws <= wh)
        w = ws;
    else
        w = wh;
    return w * w;
}

inline float FalloffOf(float v, float value)
{
    const float e = v < value ? (value - v) / MP_fmax(value, 0.001f) : 0.0f;
    return 1.0f - (e * e) * (e * e);
}

void FalloffSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const ColourModuleContext*>(t.context);
    for (int a = t.start; a < t.end; ++a)
        MP_CM_FalloffTable[a] = FalloffOf(float(a) * kInv65535, c.value);
}

// Red slices [start, end) of the RGB selection table.
void RGBTableSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const ColourModuleContext*>(t.context);
    const float hueLow = c.hueFrom - c.sH, hueHigh = c.hueTo + c.sH;
    const float satLow = c.satFrom - c.sS, satHigh = c.satTo + c.sS;
    const std::size_t first = std::size_t(t.start) * 16384, last = std::size_t(t.end) * 16384;
    for (std::size_t cell = first; cell < last; ++cell) {
        const unsigned short* hsv = MP_CM_HSVTable + 3 * cell;
        float h = float(hsv[0]) * kInv65535 + c.hueOffset;
        if (h >= 1.0f)
            h -= 1.0f;
        const float s = float(hsv[1]) * kInv65535;
        float w = 0.0f;
        if (hueLow <= h && h <= hueHigh && satLow <= s && s <= satHigh) {
            if (c.hueFrom <= h && h <= c.hueTo && c.satFrom <= s && s <= c.satTo)
                w = 1.0f;
            else   // unreachable with softness 0: the outer bounds are then the core's
                w = SoftEdgeWeight(h, s, c.hueFrom, c.hueTo, c.satFrom, c.satTo, c.sS, c.sH);
            w = w * MP_CM_FalloffTable[hsv[2]];
        }
        if (c.invert)
            w = 1.0f - w;
        MP_CM_RGBTable[cell] = ToUnsigned16(w);
    }
}

// Hands the image to the context, starts T tasks over interleaved rows (task n: rows n, n + T, ...), leaving out
// a task without a row, and waits.
void RunInterleavedRows(MP_SliceWorker worker, const unsigned short* src, unsigned short* dst, int width, int height)
{
    g_cmCtx.width = width;
    g_cmCtx.height = height;
    g_cmCtx.src = src;
    g_cmCtx.dst = dst;
    const int threads = std::max(1, MP_UI_GetIdealThreadCount());
    TaskFuncParams block{};
    block.context = &g_cmCtx;
    block.count = threads;
    for (int n = 0; n < threads && n < height; ++n) {
        block.index = n;
        block.start = n;
        block.end = height;
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}

// Pixels per block of the layer pass: a block's channels, weights and results stay in the first-level cache.
constexpr int kLayerBlock = 64;

#define MP_CM_INLINE inline __attribute__((always_inline))

MP_CM_INLINE float MaxOf(float a, float b) { return a < b ? b : a; }   // std::max
MP_CM_INLINE float MinOf(float a, float b) { return b < a ? b : a; }   // std::min, MP_fmin

// One block of a layer in channel planes: every pixel of the block is converted to HSV, moved, converted back and
// blended by its weight; the pixels of weight 0 keep their input. Per pixel these are the operations of
// MP_RGBtoHSV, the moves, MP_HSVtoRGB (in their forms as selects, colour_space_selects.h) and the
// blend, in their order and with their roundings, so the loops vectorise without changing a bit; a lane whose
// pixel has weight 0 or lies past the block's end computes a value that is not stored.
struct LayerBlock {
    float w[kLayerBlock];
    float mr[kLayerBlock], mg[kLayerBlock], mb[kLayerBlock];   // moved, before the contrast
    unsigned short in[3][kLayerBlock], out[3][kLayerBlock];
};

MP_CM_INLINE float Unit(unsigned short c) { return float(c) * kInv65535; }

// A channel held to 0..1 and stored: the store's own bounds are that clamp already (above 1 the product
// rounds to 65535 or more, below 0 and NaN fail its first comparison), so the clamp is left to them.
MP_CM_INLINE unsigned short ClampedToUnsigned16(float o) { return ToUnsigned16(o); }

// The value contrast, held to 0..1, as a 16-bit value.
MP_CM_INLINE unsigned short Contrasted(float moved, float valContrast)
{
    return ClampedToUnsigned16(valContrast * (moved - 0.5f) + 0.5f);
}

// The value contrast and the blend by the weight, one channel of a block.
// A pixel of weight 0 keeps its input.
MP_CM_INLINE void BlendChannel(const float* moved, const float* weight, float valContrast, const unsigned short* in,
                               unsigned short* out)
{
    for (int i = 0; i < kLayerBlock; ++i) {
        const float w = weight[i];
        const float contrasted = valContrast * (moved[i] - 0.5f) + 0.5f;
        const float o = Unit(in[i]) * (1.0f - w) + contrasted * w;
        const int blended = ClampedToUnsigned16(o), kept = in[i];
        out[i] = static_cast<unsigned short>(w > 0.0f ? blended : kept);
    }
}

// kAll: every pixel of the block has weight 1 (a table that selects everything). The blend
// own * (1 - 1) + moved * 1 is then the moved value itself (own is finite, so own * 0 is +0, and +0 + x is x
// but for the sign of a zero, which the clamp and the store turn into 0 alike), and no pixel keeps its input:
// the moved channels go straight to the store.
static_assert(float(65535) * kInv65535 == 1.0f, "a full table entry must be the weight 1");
template <bool kAll>
MP_CM_INLINE void MoveBlock(LayerBlock& k, const MP_CMLayerMoves& m)
{
    const float hueShift = m.hueShift, satShift = m.satShift, valShift = m.valShift, satContrast = m.satContrast;
    const float valContrast = m.valContrast;
    for (int i = 0; i < kLayerBlock; ++i) {
        const float r = Unit(k.in[0][i]), g = Unit(k.in[1][i]), b = Unit(k.in[2][i]);
        float hue, sat, val;
        MP_RGBtoHSVSelects(r, g, b, hue, sat, val);
        // The moves.
        float h = hue + hueShift;
        const float hUp = h + 1.0f;
        h = h < 0.0f ? hUp : h;
        const float hDown = h - 1.0f;
        h = h > 1.0f ? hDown : h;
        // The conversion back refuses a hue of exactly 1; on the circle it is hue 0.
        h = h == 1.0f ? 0.0f : h;
        float s = satContrast * ((sat + satShift) - 0.5f) + 0.5f;
        s = MinOf(MaxOf(s, 0.0f), 1.0f);
        float v = val + valShift;
        v = MinOf(MaxOf(v, 0.0f), 1.0f);
        // A hue the conversion back refuses (NaN from the record) leaves the pixel's own colour.
        float mr, mg, mb;
        MP_HSVtoRGBSelects(h, s, v, r, g, b, mr, mg, mb);
        if constexpr (kAll) {
            k.out[0][i] = Contrasted(mr, valContrast);
            k.out[1][i] = Contrasted(mg, valContrast);
            k.out[2][i] = Contrasted(mb, valContrast);
        } else {
            k.mr[i] = mr;
            k.mg[i] = mg;
            k.mb[i] = mb;
        }
    }
    if constexpr (!kAll) {
        BlendChannel(k.mr, k.w, valContrast, k.in[0], k.out[0]);
        BlendChannel(k.mg, k.w, valContrast, k.in[1], k.out[1]);
        BlendChannel(k.mb, k.w, valContrast, k.in[2], k.out[2]);
    }
}

// Reads the block's pixels (n of them) into the planes, moves them and writes the selected ones; `to` may be
// `from`. A whole block is copied with a loop of fixed length, which vectorises without a remainder.
template <bool kAll>
MP_CM_INLINE void LayerBlockRun(const unsigned short* from, unsigned short* to, int n, LayerBlock& k,
                                const MP_CMLayerMoves& m)
{
    if (n == kLayerBlock) {
        for (int i = 0; i < kLayerBlock; ++i) {
            k.in[0][i] = from[3 * i];
            k.in[1][i] = from[3 * i + 1];
            k.in[2][i] = from[3 * i + 2];
        }
    } else {
        for (int i = 0; i < n; ++i) {
            k.in[0][i] = from[3 * i];
            k.in[1][i] = from[3 * i + 1];
            k.in[2][i] = from[3 * i + 2];
        }
    }
    MoveBlock<kAll>(k, m);
    if (n == kLayerBlock) {
        for (int i = 0; i < kLayerBlock; ++i) {
            to[3 * i] = k.out[0][i];
            to[3 * i + 1] = k.out[1][i];
            to[3 * i + 2] = k.out[2][i];
        }
    } else {
        for (int i = 0; i < n; ++i) {
            to[3 * i] = k.out[0][i];
            to[3 * i + 1] = k.out[1][i];
            to[3 * i + 2] = k.out[2][i];
        }
    }
}

using LayerBlockFn = void (*)(const unsigned short*, unsigned short*, int, LayerBlock&, const MP_CMLayerMoves&);

template <bool kAll>
void LayerBlockBase(const unsigned short* from, unsigned short* to, int n, LayerBlock& k, const MP_CMLayerMoves& m)
{
    LayerBlockRun<kAll>(from, to, n, k, m);
}
template <bool kAll>
__attribute__((target("avx2"))) void LayerBlockAvx2(const unsigned short* from, unsigned short* to, int n,
                                                    LayerBlock& k, const MP_CMLayerMoves& m)
{
    LayerBlockRun<kAll>(from, to, n, k, m);
}
template <bool kAll>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void LayerBlockAvx512(const unsigned short* from,
                                                                           unsigned short* to, int n,
                                                                           LayerBlock& k, const MP_CMLayerMoves& m)
{
    LayerBlockRun<kAll>(from, to, n, k, m);
}

template <bool kAll>
LayerBlockFn LayerBlockForLevel()
{
    const MP_VectorLevel level = MP_GetVectorLevel();
    return level >= MP_VectorAvx512 ? LayerBlockAvx512<kAll>
           : level >= MP_VectorAvx2 ? LayerBlockAvx2<kAll>
                                    : LayerBlockBase<kAll>;
}

TableSelects ScanRGBTable()
{
    const unsigned short first = MP_CM_RGBTable[0];
    if (first != 0 && first != 65535)
        return TableSelects::Some;
    constexpr int kChunk = 4096;
    for (int start = 0; start < MP_CM_HSV_TABLE_CELLS; start += kChunk) {
        unsigned differs = 0;
        for (int i = start; i < start + kChunk; ++i) differs |= unsigned(MP_CM_RGBTable[i] ^ first);
        if (differs)
            return TableSelects::Some;
    }
    return first == 0 ? TableSelects::Nothing : TableSelects::Everything;
}

void LayerSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const ColourModuleContext*>(t.context);
    const int width = c.width;
    const MP_CMLayerMoves& m = c.moves;
    // The first layer reads the source, every later one the result of the layers before it.
    const unsigned short* in = c.firstLayer ? c.src : c.dst;
    // A table of 65535 everywhere gives every pixel the weight 65535 / 65535, which is exactly 1.
    const LayerBlockFn run =
        c.selects == TableSelects::Everything ? LayerBlockForLevel<true>() : LayerBlockForLevel<false>();
    // Zeroed once: the lanes past a short last block compute on zeros.
    LayerBlock k{};
    for (int y = t.start; y < t.end; y += t.count) {
        const std::size_t rowStart = std::size_t(y) * std::size_t(width) * 3;
        const unsigned short* from = in + rowStart;
        unsigned short* to = c.dst + rowStart;
        if (c.selects == TableSelects::Nothing) {
            if (from != to)
                std::memcpy(to, from, std::size_t(width) * 3 * sizeof(unsigned short));
            continue;
        }
        for (int x0 = 0; x0 < width; x0 += kLayerBlock) {
            const int n = std::min(width - x0, kLayerBlock);
            const unsigned short* px = from + 3 * std::size_t(x0);
            unsigned short* out = to + 3 * std::size_t(x0);
            if (c.selects == TableSelects::Some) {
                unsigned any = 0;
                for (int i = 0; i < n; ++i) {
                    const unsigned short weight = MP_CM_RGBTable[CellOf(px + 3 * i)];
                    k.w[i] = float(weight) * kInv65535;
                    any |= weight;
                }
                if (any == 0) {
                    if (px != out)
                        std::memcpy(out, px, std::size_t(n) * 3 * sizeof(unsigned short));
                    continue;
                }
            }
            run(px, out, n, k, m);
        }
    }
}

void SelectionMaskSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const ColourModuleContext*>(t.context);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; y += t.count) {
        const unsigned short* from = c.src + std::size_t(y) * width * 3;
        unsigned short* to = c.dst + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x, from += 3)
            to[x] = MP_CM_RGBTable[CellOf(from)];
    }
}

void PickabilitySlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const ColourModuleContext*>(t.context);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; y += t.count) {
        const unsigned short* from = c.src + std::size_t(y) * width * 3;
        unsigned short* to = c.dst + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x, from += 3) {
            float s, v;
            MP_RGBtoSaturationValue(float(from[0]) * kInv65535, float(from[1]) * kInv65535,
                                    float(from[2]) * kInv65535, &s, &v);
            const bool pickable = c.satMin <= s && s <= c.satMax && c.valMin <= v && v <= c.valMax;
            to[x] = pickable ? 0 : 65535;
        }
    }
}

// Pointers first, then the size: a null buffer is the more telling fault.
int CheckImage(const void* src, const void* dst, int width, int height)
{
    if (!src || !dst)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_NORESOLUTION;
    return MP_SUCCESS;
}

}   // namespace

void MP_CM_CreateFalloffTable(float value)
{
    g_cmCtx.value = value;
    TaskFuncParams block{};
    block.context = &g_cmCtx;
    MP_MT_RunTablePass(FalloffSlice, block, MP_CM_FALLOFF_ENTRIES);
}

void MP_CM_CreateRGBTable(float hueFrom, float hueTo, float satFrom, float satTo, float value, float softness,
                          int invert)
{
    (void)value;   // reaches the table through the falloff table built for it
    const float sS = softness * 0.5f;
    const float sH = sS / kTwoPi;
    // Shift the hue axis so that the range with its soft margins does not pass through hue 0: the cell loop then
    // compares plain intervals.
    float offset = 0.0f;
    if (hueTo < hueFrom || hueTo + sH >= 1.0f) {
        offset = sH + 1.0f - hueFrom;
        hueTo = hueTo + offset;
        if (hueTo >= 1.0f)
            hueTo -= 1.0f;
        hueFrom = sH;
    } else if (hueFrom - sH < 0.0f) {
        offset = sH - hueFrom;
        hueTo = hueTo + offset;
        if (hueTo >= 1.0f)
            hueTo -= 1.0f;
        hueFrom = sH;
    }
    g_cmCtx.hueFrom = hueFrom;
    g_cmCtx.hueTo = hueTo;
    g_cmCtx.satFrom = satFrom;
    g_cmCtx.satTo = satTo;
    g_cmCtx.sS = sS;
    g_cmCtx.sH = sH;
    g_cmCtx.hueOffset = offset;
    g_cmCtx.invert = invert;
    // Bounds that no hue or no saturation lies within (a crossed range, or NaN) select no cell: every weight is 0,
    // or 1 inverted, as the cell loop would find.
    if (!(hueFrom - sH <= hueTo + sH) || !(satFrom - sS <= satTo + sS)) {
        std::fill(MP_CM_RGBTable, MP_CM_RGBTable + MP_CM_HSV_TABLE_CELLS, ToUnsigned16(invert ? 1.0f - 0.0f : 0.0f));
        return;
    }
    TaskFuncParams block{};
    block.context = &g_cmCtx;
    MP_MT_RunTablePass(RGBTableSlice, block, 128);
}

MP_CMLayerMoves MP_CM_LayerMoves(const MP_CMEffectParams& p, int i)
{
    MP_CMLayerMoves m{};
    const float centre = p.hueTo[i] < p.hueFrom[i] ? std::fmod((p.hueTo[i] + 1.0f + p.hueFrom[i]) * 0.5f, 1.0f)
                                                   : (p.hueFrom[i] + p.hueTo[i]) * 0.5f;
    m.hueShift = p.dstHue[i] - centre;
    m.satShift = (p.dstSat[i] - (p.satFrom[i] + p.satTo[i]) * 0.5f) * ((p.satTo[i] - p.satFrom[i]) * 0.5f + 1.0f);
    m.valShift = p.dstVal[i] - p.value[i];
    // Square roots below 1 make the low half of each contrast control as wide as the high half.
    m.satContrast = 2.0f * p.dstSatContrast[i];
    if (m.satContrast < 1.0f)
        m.satContrast = std::sqrt(m.satContrast);
    m.valContrast = p.dstValContrast[i] * 1.9f + 0.05f;
    if (m.valContrast < 1.0f)
        m.valContrast = std::sqrt(m.valContrast);
    return m;
}

int MP_CM_CalcCMLayer(const unsigned short* src, unsigned short* dst, int width, int height,
                      const MP_CMLayerMoves& moves, bool firstLayer)
{
    if (const int check = CheckImage(src, dst, width, height); check != MP_SUCCESS)
        return check;
    g_cmCtx.moves = moves;
    g_cmCtx.firstLayer = firstLayer;
    g_cmCtx.selects = ScanRGBTable();
    RunInterleavedRows(LayerSlice, src, dst, width, height);
    return MP_SUCCESS;
}

int MP_UI_CalcCMEffects(const MP_CMEffectParams* p)
{
    const bool log = MP_UI_GetLogOutput() != 0;
    if (log) {
        LogPrintf("---------------------------------------------------\r\n");
        LogPrintf("%6.2f ms - Time since last MP_UI_CalcCMEffects\r\n", MP_GetElapsedMs(g_lastCalcEnd));
    }
    if (!p)
        return MP_ZEROPOINTER;
    if (const int check = CheckImage(p->src, p->dst, p->width, p->height); check != MP_SUCCESS)
        return check;
    const double started = MP_GetTimestamp();
    bool first = true;
    for (int i = 0; i < MP_CMEffectParams::kLayers; ++i) {
        if (!p->active[i])
            continue;
        MP_CM_CreateFalloffTable(p->value[i]);
        const double tableStarted = MP_GetTimestamp();
        MP_CM_CreateRGBTable(p->hueFrom[i], p->hueTo[i], p->satFrom[i], p->satTo[i], p->value[i], p->softness[i],
                             p->invert[i]);
        if (log)
            LogPrintf(" Layer % 2d: %6.2f ms - MP_CM_CreateRGBTable \r\n", i, MP_GetElapsedMs(tableStarted));
        const double layerStarted = MP_GetTimestamp();
        MP_CM_CalcCMLayer(p->src, p->dst, p->width, p->height, MP_CM_LayerMoves(*p, i), first);
        first = false;
        if (log)
            LogPrintf(" Layer % 2d: %6.2f ms - MP_CM_CalcCMLayer \r\n", i, MP_GetElapsedMs(layerStarted));
    }
    if (first && p->src != p->dst)
        std::memcpy(p->dst, p->src, std::size_t(p->width) * std::size_t(p->height) * 6);
    if (log)
        LogPrintf("%6.2f ms - MP_UI_CalcCMEffects Full \r\n", MP_GetElapsedMs(started));
    g_lastCalcEnd = MP_GetTimestamp();
    return MP_SUCCESS;
}

int MP_CM_CreateGrey16MaskBySelection(float hueFrom, float hueTo, float satFrom, float satTo, float value,
                                      float softness, int invert, const unsigned short* src, unsigned short* dst,
                                      int width, int height)
{
    if (const int check = CheckImage(src, dst, width, height); check != MP_SUCCESS)
        return check;
    const double started = MP_GetTimestamp();
    MP_CM_CreateFalloffTable(value);
    MP_CM_CreateRGBTable(hueFrom, hueTo, satFrom, satTo, value, softness, invert);
    RunInterleavedRows(SelectionMaskSlice, src, dst, width, height);
    if (MP_UI_GetLogOutput())
        LogPrintf("%6.2f ms - MP_CM_CreateGrey16MaskBySelection \r\n", MP_GetElapsedMs(started));
    return MP_SUCCESS;
}

int MP_CM_CreateGrey16MaskByPickablilty(float satMin, float satMax, float valMin, float valMax,
                                        const unsigned short* src, unsigned short* dst, int width, int height)
{
    if (const int check = CheckImage(src, dst, width, height); check != MP_SUCCESS)
        return check;
    const double started = MP_GetTimestamp();
    g_cmCtx.satMin = satMin;
    g_cmCtx.satMax = satMax;
    g_cmCtx.valMin = valMin;
    g_cmCtx.valMax = valMax;
    RunInterleavedRows(PickabilitySlice, src, dst, width, height);
    if (MP_UI_GetLogOutput())
        LogPrintf(" %6.2f ms - MP_CM_CreateGrey16MaskByPickablilty \r\n", MP_GetElapsedMs(started));
    return MP_SUCCESS;
}

float MP_CM_CalcColorImage(float r, float g, float b, float hueFrom, float hueTo, float satFrom, float satTo,
                           float value, float softness, int invert, int debug)
{
    float h, s, v;
    MP_RGBtoHSV(r, g, b, &h, &s, &v);
    if (debug) {
        LogPrintf("-------------------------------------------------------------------- \r\n");
        LogPrintf("In -> h:(%f,%f), s:(%f,%f), v:%f - sm:%f \r\n", hueFrom, hueTo, satFrom, satTo, v, softness);
        LogPrintf("   -> rgb(%f,%f,%f) -> hsv(%f,%f,%f) \r\n", r, g, b, h, s, v);
    }
    // A range through red is turned so that it starts at 0.
    if (hueTo < hueFrom) {
        hueTo += 1.0f - hueFrom;
        h += 1.0f - hueFrom;
        if (h >= 1.0f)
            h -= 1.0f;
        hueFrom = 0.0f;
    }
    float w;
    if (hueFrom <= h && h <= hueTo && satFrom <= s && s <= satTo) {
        w = 1.0f;
    } else if (softness <= 0.0f) {
        w = 0.0f;
    } else {
        const float sS = softness / 2.0f;
        const float sH = sS / kTwoPi;
        // The soft margin below hueFrom may lie across hue 0.
        if (h > hueTo + sH)
            h -= 1.0f;
        if (h < hueFrom - sH)
            h += 1.0f;
        if (hueFrom - sH < h && h < hueTo + sH && satFrom - sS < s && s < satTo + sS)
            w = SoftEdgeWeight(h, s, hueFrom, hueTo, satFrom, satTo, sS, sH);
        else
            w = 0.0f;
    }
    if (w > 0.0f)
        w = w * FalloffOf(v, value);
    return invert ? 1.0f - w : w;
}
