/*
 * Bokeh blur and light bokeh share one driver, runBokeh, which checks its inputs and turns the
 * shape texture by the angle row. It then builds the aperture mask with per-row spans, shrinks the
 * source and fills MP_NeighbourhoodCtx, through which all workers read their buffers and sizes.
 * The passes run in a fixed order: the table pass, the weight image into the four-float scratch,
 * the convolution over the reduced image, then the composite onto the full image. Each pass
 * depends on the buffers the one before it filled. Blocks from MP_Malloc are freed on every
 * return, while the MP_GetBuffer scratch is not freed here.
 */
#include "bokeh.h"

#include "common/log.h"
#include "dispatch.h"
#include "gamma_tables.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "resampling.h"
#include "sampling.h"
#include "spline_warp.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The scratch holds colours in 16-bit units (0..65535), so dividing a weighted mean by 65535
// brings it to 0..1 for MP_FloatToUShort.
constexpr float kInv65535 = 1.0f / 65535.0f;
constexpr int kTextureBytesPerPixel = 6;   // the turn reads RGB48
constexpr float kMaxKernelScale = 5.0f;    // twice the largest ks of the slider range at preview scale 1

// Deleter for the Block type, so that each early return in runBokeh hands its blocks back to
// MP_Free.
struct FreeBlock {
    void operator()(void* block) const { MP_Free(block); }
};
template <class T>
using Block = std::unique_ptr<T[], FreeBlock>;

template <class T>
Block<T> allocate(std::size_t count)
{
    // A null pointer on failure, which runBokeh checks before any pass.
    return Block<T>(static_cast<T*>(MP_Malloc(count * sizeof(T))));
}

// Sums of one aperture window: S and the three weighted channels.
struct ApertureSums {
    float s = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
};

// The aperture of size K (>= 1) around reduced pixel (x, y): the window clipped to the reduced image, each
// kernel row's mask row and span, the columns narrowed to the span with 15-bit reciprocals, the mask walked
// in 16.16 fixed point. A position that the rounding would carry past the mask's last column ends the row.
ApertureSums apertureSums(const MP_NeighbourhoodContext& c, int x, int y, std::int64_t k, std::int64_t half)
{
    // Worked numbers: with tw = 64 and k = 16, sx = 4 texels per kernel column, step16 = 262144
    // and inv = 2^31 / 262144 = 8192, which is 0.25 in 15-bit fixed point.
    ApertureSums sums;
    const int tw = c.bokehTexWidth, th = c.bokehTexHeight;
    const std::int64_t sW = c.bokehReducedWidth, sH = c.bokehReducedHeight;
    const std::int64_t x0 = x - half, y0 = y - half;
    const float sx = float(tw) * (1.0f / float(k));
    const float sy = float(th) * (1.0f / float(k));
    // i0..i1 and j0..j1 are the kernel columns and rows that fall inside the reduced image; e.g. x
    // = 3, half = 8 gives x0 = -5 and i0 = 5.
    const std::int64_t i0 = x0 < 0 ? -x0 : 0;
    const std::int64_t i1 = x0 + k > sW ? sW - x0 : k;
    const std::int64_t j0 = y0 < 0 ? -y0 : 0;
    const std::int64_t j1 = y0 + k > sH ? sH - y0 : k;
    const std::int64_t u0 = std::int64_t(float(i0) * sx);
    const std::int64_t u1 = std::int64_t(float(i1) * sx);
    // At least 1, so the division for inv and the column limit below never divide by zero.
    const std::int64_t step16 = std::max<std::int64_t>(1, std::int64_t(sx * 65536.0f));
    const std::int64_t inv = (std::int64_t(1) << 31) / step16;   // 1 / sx in 15-bit fixed point
    const std::int64_t maskEnd = std::int64_t(tw) << 16;
    for (std::int64_t j = j0; j < j1; ++j) {
        // Kernel row j maps to texture row v, clamped to the last row.
        const int v = std::min(th - 1, int(float(j) * sy));
        const int first = c.bokehSpanFirst[v];
        // A mask row with no value above 8 is skipped whole, even if it holds small nonzero
        // values.
        if (first >= tw)
            continue;
        const int last = c.bokehSpanLast[v];
        std::int64_t k0 = i0, pos = u0;
        if (u0 < first) {
            // Skips the kernel columns left of the span. For example, first = 10 and u0 = 0 with
            // inv = 8192 give (10 * 8192) >> 15 = 2, so k0 = 2 and pos = 8.
            k0 = i0 + (((first - u0) * inv) >> 15);
            pos = std::int64_t(float(k0) * sx);
        }
        std::int64_t k1 = i1;
        if (u1 > last)
            k1 = i1 - (((u1 - last) * inv) >> 15);
        std::int64_t fixed = pos << 16;
        if (fixed >= maskEnd)
            continue;
        // Caps the count so that the last read, fixed + (k1 - k0 - 1) step16, stays at or below
        // maskEnd - 1, keeping fixed >> 16 inside the row.
        k1 = std::min(k1, k0 + (maskEnd - 1 - fixed) / step16 + 1);
        if (k1 <= k0)
            continue;
        const unsigned char* maskRow = c.bokehMask + std::size_t(v) * std::size_t(tw);
        // Four floats per reduced pixel (R, G, B, weight); x0 + k0 is never negative because k0
        // starts at i0.
        const float* q = c.bokehScratch + (std::size_t(y0 + j) * std::size_t(sW) + std::size_t(x0 + k0)) * 4;
        for (std::int64_t kk = k0; kk < k1; ++kk, q += 4, fixed += step16) {
            // The mask byte times the pixel's glow weight from the weight pass; colours are summed
            // with this weight and later divided by sums.s.
            const float wgt = float(maskRow[fixed >> 16]) * q[3];
            sums.s += wgt;
            sums.r += wgt * q[0];
            sums.g += wgt * q[1];
            sums.b += wgt * q[2];
        }
    }
    return sums;
}

// The enlarged, saturation-mixed bokeh colour at full-size pixel x of a row whose reduced row is ry.
MP_Color3f enlarged(const MP_NeighbourhoodContext& c, int x, float rx, float ry)
{
    // Bilinear sample of the convolved reduced image at the full-size pixel's place. Then a =
    // bokehSaturationMix, which runs from -1 to 1, mixes towards the channel mean: a = 1 gives
    // grey, and a = -1 gives 2 s - grey, pushing colours away from grey.
    const MP_Color3f s = MP_tex2D16intBilinear(float(x) * rx, ry, c.bokehReducedWidth, c.bokehReducedHeight,
                                               c.bokehReduced);
    const float a = c.bokehSaturationMix, keep = 1.0f - a;
    const float grey = (s.r + s.g + s.b) * 0.3333f;
    return {s.r * keep + a * grey, s.g * keep + a * grey, s.b * keep + a * grey};
}

float geometryOpacity(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y)
{
    // Without geometry every pixel has full opacity.
    return c.geometryNeeded != 0 ? MP_geometryWeightAt(x, y, params) : 1.0f;
}

}   // namespace

void MP_BokehApertureMask(const unsigned short* turned, unsigned char* mask, int* first, int* last, int tw, int th)
{
    const std::size_t w = std::size_t(tw), h = std::size_t(th);
    // Each texel has three shorts and green is the second; >> 8 keeps its high byte. Writing to
    // (h-1-v, w-1-u) reverses both axes.
    for (std::size_t v = 0; v < h; ++v)
        for (std::size_t u = 0; u < w; ++u)
            mask[(h - 1 - v) * w + (w - 1 - u)] = static_cast<unsigned char>(turned[(v * w + u) * 3 + 1] >> 8);
    for (int v = 0; v < th; ++v) {
        const unsigned char* row = mask + std::size_t(v) * w;
        // a = tw marks "none found yet". Example: row values 0, 12, 5, 20, 0 with tw = 5 give a =
        // 1 and b = 3, and the 5 at column 2 lies inside the span.
        int a = tw, b = 0;
        for (int u = 0; u < tw; ++u) {
            if (row[u] > 8) {
                if (a == tw) a = u;
                b = u;
            }
        }
        first[v] = a;
        last[v] = b;
    }
}

void MP_MT_BokehWeightImageSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    // Luminance weights in 14-bit fixed point (16384 = 1.0), e.g. lumr 0.299 becomes 4898.
    const int wr = int(t.params->lumr * 16384.0f), wg = int(t.params->lumg * 16384.0f),
              wb = int(t.params->lumb * 16384.0f);
    // The scratch is written here and read by the convolution passes, so this pass must finish
    // before them.
    float* scratch = const_cast<float*>(c.bokehScratch);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.bokehReducedWidth);
        for (int x = 0; x < c.bokehReducedWidth; ++x) {
            const unsigned short* px = c.bokehReducedSource + (row + std::size_t(x)) * 3;
            // Weights from a preset need not sum to 1: the index stays inside the table.
            const std::int64_t lum =
                (std::int64_t(wr) * px[0] + std::int64_t(wg) * px[1] + std::int64_t(wb) * px[2]) >> 14;
            float* q = scratch + (row + std::size_t(x)) * 4;
            q[0] = float(px[0]);
            q[1] = float(px[1]);
            q[2] = float(px[2]);
            // The glow weight comes from MP_PowTable, so the table pass in runBokeh must come
            // first.
            q[3] = MP_PowTable[lum < 0 ? 0 : lum > 65535 ? 65535 : lum];
        }
    }
}

void MP_MT_BokehConvolveBlendSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const int sW = c.bokehReducedWidth;
    // Column split: each task takes columns index, index + count, and so on; a count of 0 is
    // treated as 1.
    const int stride = std::max(1, t.count);
    for (int y = t.start; y < t.end; ++y) {
        for (int x = t.index; x < sW; x += stride) {
            const std::size_t i = (std::size_t(y) * std::size_t(sW) + std::size_t(x)) * 3;
            const unsigned short* in = c.bokehReducedSource + i;
            unsigned short* out = c.bokehReduced + i;
            const MP_Color3f base{MP_UShortToFloat(in[0]), MP_UShortToFloat(in[1]), MP_UShortToFloat(in[2])};
            const float g = c.geometryNeeded != 0 ? MP_geometryWeightAt(x, y, t.params) : 1.0f;
            // The depth map: the aperture shrinks with the square of the mask's opacity; always even.
            const float size = c.bokehKernelScale * (g * g) * float(c.bokehTexWidth);
            // Example with ks = 2 and tw = 32: g = 0.5 gives size 16 and k = 16, while g = 0.3
            // gives 5.76, truncated to 5 and made even to 4. Any k below 2 leaves the source pixel
            // as it is.
            const std::int64_t k = std::int64_t(size) & ~std::int64_t(1);
            MP_Color3f e = base;
            if (k >= 2) {
                const ApertureSums s = apertureSums(c, x, y, k, k / 2);
                if (s.s > 0.0f) {
                    // An all-zero window (sum 0) keeps the source colour.
                    const float f = kInv65535 / s.s;
                    e = {s.r * f, s.g * f, s.b * f};
                }
                // The geometry opacity acts twice here, shrinking the aperture and also mixing the
                // result back towards the source.
                if (g < 1.0f) {
                    const float ng = 1.0f - g;
                    e = {g * e.r + ng * base.r, g * e.g + ng * base.g, g * e.b + ng * base.b};
                }
            }
            out[0] = MP_FloatToUShort(e.r);
            out[1] = MP_FloatToUShort(e.g);
            out[2] = MP_FloatToUShort(e.b);
        }
    }
}

void MP_MT_BokehConvolveSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const int sW = c.bokehReducedWidth;
    const int stride = std::max(1, t.count);
    // One aperture size for every pixel, with no geometry depth and no forced evenness; the half
    // is k >> 1.
    const std::int64_t k = std::int64_t(c.bokehKernelScale * float(c.bokehTexWidth));
    for (int y = t.start; y < t.end; ++y) {
        for (int x = t.index; x < sW; x += stride) {
            const std::size_t i = (std::size_t(y) * std::size_t(sW) + std::size_t(x)) * 3;
            const unsigned short* in = c.bokehReducedSource + i;
            unsigned short* out = c.bokehReduced + i;
            ApertureSums s;
            if (k > 0)
                s = apertureSums(c, x, y, k, k >> 1);
            if (s.s > 0.0f) {
                // The weighted mean stays in 16-bit units and is stored through MP_FrameStore16.
                // When no window weight exists, the reduced source is copied.
                const float f = 1.0f / s.s;
                out[0] = MP_FrameStore16(s.r * f);
                out[1] = MP_FrameStore16(s.g * f);
                out[2] = MP_FrameStore16(s.b * f);
            } else {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
    }
}

namespace {

// The composite walk: the task's rows, of each its columns index, index + count, ...; pixel(x, y, i, rx, ry)
// with i the pixel's first sample, rx the reduced image's width over the full one and ry row y's place in it.
template <class Pixel>
void forCompositePixels(const TaskFuncParams& t, Pixel&& pixel)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const int stride = std::max(1, t.count);
    // rx is constant for the pass, while ry is row y's place in the reduced image, computed once
    // per row.
    const float rx = float(c.bokehReducedWidth) / float(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const float ry = float(y) * float(c.bokehReducedHeight) / float(c.height);
        for (int x = t.index; x < c.width; x += stride)
            pixel(x, y, (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3, rx, ry);
    }
}

// The light on the darkened source: f = e + e t + (1 - e) L, then o f + (1 - o) L.
inline float lightOnDark(float e, float t, float l, float o)
{
    // Example: e = 0.5, t = 0.2, L = 0.4 give f = 0.8; with o = 0.5 the result is 0.4 + 0.2 = 0.6.
    const float f = e + e * t + (1.0f - e) * l;
    return o * f + (1.0f - o) * l;
}

}   // namespace

void MP_MT_BokehBlurCompositeSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    forCompositePixels(t, [&](int x, int y, std::size_t i, float rx, float ry) {
        // The geometry opacity enters twice: here, mixing the bokeh into the source, and again in the frame's
        // geometry mix after the layer method.
        MP_FrameBlendPixel(c, t.params, 7, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f b) {
            const MP_Color3f e = enlarged(c, x, rx, ry);
            const float g = geometryOpacity(c, t.params, x, y), ng = 1.0f - g;
            return MP_Color3f{b.r * ng + g * e.r, b.g * ng + g * e.g, b.b * ng + g * e.b};
        });
    });
}

void MP_MT_BokehLightCompositeSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const float o = c.bokehGlowAmount;
    forCompositePixels(t, [&](int x, int, std::size_t i, float rx, float ry) {
        const unsigned short* in = c.sourcePixels + i;
        unsigned short* out = c.imagePixels + i;
        const MP_Color3f e = enlarged(c, x, rx, ry);
        // Both tables are indexed by the source channel's raw 16-bit value; o is the "Leuchten"
        // value.
        const float r = lightOnDark(e.r, MP_CurveTable[in[0]], MP_AuxTable[in[0]], o);
        const float g = lightOnDark(e.g, MP_CurveTable[in[1]], MP_AuxTable[in[1]], o);
        const float b = lightOnDark(e.b, MP_CurveTable[in[2]], MP_AuxTable[in[2]], o);
        out[0] = MP_FloatToUShort(r);
        out[1] = MP_FloatToUShort(g);
        out[2] = MP_FloatToUShort(b);
    });
}

void MP_MT_BokehLightCompositeBlendSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const float o = c.bokehGlowAmount;
    forCompositePixels(t, [&](int x, int y, std::size_t i, float rx, float ry) {
        MP_FrameBlendPixel(c, t.params, 7, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f b) {
            const MP_Color3f e = enlarged(c, x, rx, ry);
            const float g = geometryOpacity(c, t.params, x, y), ng = 1.0f - g;
            const auto channel = [&](float base, float bokeh) {
                // The blended base comes as 0..1 and is turned back into a table index.
                const int v = int(base * 65535.0f);   // base is 0..1: the index stays in the table
                const float l = MP_AuxTable[v & 0xFFFF];
                const float lit = g * bokeh + ng * l;
                const float r = lightOnDark(lit, MP_CurveTable[v & 0xFFFF], l, o);
                // The result is capped at 1.
                return r < 1.0f ? r : 1.0f;
            };
            return MP_Color3f{channel(b.r, e.r), channel(b.g, e.g), channel(b.b, e.b)};
        });
    });
}

namespace {

// key names the driver in log messages; light selects the light-bokeh slot, tables and workers.
struct BokehRun {
    const char* key;
    bool light;
};

int runBokeh(const BokehRun& run, int width, int height, unsigned short* src, unsigned short* dst,
             MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    const float type = MP_FrameSliderRow(params, 0), blur = MP_FrameSliderRow(params, 1);
    const float angle = MP_FrameSliderRow(params, 2), glow = MP_FrameSliderRow(params, 3);
    const float saturation = MP_FrameSliderRow(params, 4), precision = MP_FrameSliderRow(params, 5);
    // Example: type 0.5 gives slot 68 + 15 = 83 for blur and 660 + 8 = 668 for light; type 1 gives
    // 99 and 677.
    const int slot = run.light ? int(type * 17.0f + 0.05f) + 660 : int(type * 31.0f + 0.05f) + 68;
    // Example: precision 0.5 gives w = 0.4, so a 1000-pixel side reduces to 400.
    const float w = MP_fclamp(precision * 0.2f + 0.3f, 0.01f, 1.0f);
    const int sW = std::max(1, int(float(width) * w));
    const int sH = std::max(1, int(float(height) * w));
    // Example: w 0.4, blur 1 and preview scale 1 give ks = 2.0.
    float ks = w * blur * params->previewscalingfactor * 5.0f;
    ks = ks > 0.0f ? (ks < kMaxKernelScale ? ks : kMaxKernelScale) : 0.0f;   // a preset's scale: K stays bounded

    const unsigned short* texture = static_cast<const unsigned short*>(MP_GetTextureData(unsigned(slot)));
    const int tw = MP_GetTextureWidth(unsigned(slot)), th = MP_GetTextureHeight(unsigned(slot));
    // Every failure before the passes returns MP_OUTOFMEMORY with dst unwritten.
    if (!texture || tw < 1 || th < 1 || MP_GetTextureBytesPerPixel(unsigned(slot)) != kTextureBytesPerPixel) {
        LogPrintf("%s: no RGB48 shape texture in slot %d (%d)\n", run.key, slot, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    const std::size_t texels = std::size_t(tw) * std::size_t(th);
    // Zeroed: an aborted turn leaves it unwritten, and the mask is still read from it.
    Block<unsigned short> turned(static_cast<unsigned short*>(MP_Calloc(texels * 3, sizeof(unsigned short))));
    Block<unsigned char> mask = allocate<unsigned char>(texels);
    Block<int> first = allocate<int>(std::size_t(th));
    Block<int> last = allocate<int>(std::size_t(th));
    const std::size_t reducedBytes = MP_FrameImageBytes(sW, sH, 6);
    Block<unsigned short> reducedSource = allocate<unsigned short>(reducedBytes / 2);
    Block<unsigned short> reduced = allocate<unsigned short>(reducedBytes / 2);
    // 16 bytes per reduced pixel, four floats, the layout apertureSums and the weight pass index
    // by.
    float* scratch = reinterpret_cast<float*>(MP_GetBuffer(std::uint64_t(sW) * std::uint64_t(sH) * 16u));
    if (!turned || !mask || !first || !last || !reducedSource || !reduced || !scratch) {
        LogPrintf("%s: out of memory (%d)\n", run.key, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    // The turn's result is checked, since the mask is read from turned.
    if (MP_MT_SineWarp(tw, th, texture, turned.get(), 1.0f - angle - 0.0166f, 0.0f, 0.0f, 0.5f, 0.5f, 0) !=
        MP_SUCCESS) {
        LogPrintf("%s: the shape texture could not be turned (%d)\n", run.key, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    MP_BokehApertureMask(turned.get(), mask.get(), first.get(), last.get(), tw, th);
    // Shrinks the whole source to sW x sH as RGB48.
    if (MP_MT_ScaleRGB48(float(sW), float(sH), float(sW), float(width), float(height), 0.0f, 0.0f, float(width),
                         float(height), src, reducedSource.get()) != MP_SUCCESS) {
        LogPrintf("%s: the source could not be reduced (%d)\n", run.key, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }

    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // The first block serves the table pass only; it is rebuilt once the context fields below are
    // set.
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // After the turn, which rebuilt the engine's sine table: the glow table pass comes second.
    float exponents[3];
    if (run.light) {
        exponents[0] = 8.0f * glow;
        exponents[1] = 9.0f * glow + 1.0f;
        exponents[2] = 1.5f * glow + 1.0f;
        // The three exponents reach MP_MT_GammaTablesSlice through fptr1.
        block.fptr1 = exponents;
        MP_FrameRunTablePass(MP_MT_GammaTablesSlice, block);
        MP_invalidatePowTables();
    } else {
        c.powExponent = 2.0f * glow;
        MP_FrameRunPowTablePass(block);
    }

    // The geometry for the reduced image first; the row is put back before the full-size preparation.
    float row7[MP_MAX_PARAMETERSETS];
    std::memcpy(row7, params->p[7], sizeof row7);
    MP_calcGeometrySets(sW, sH, 7, params);

    c.width = sW;
    c.height = sH;
    c.geometryRow = 7;
    c.bokehMask = mask.get();
    c.bokehSpanFirst = first.get();
    c.bokehSpanLast = last.get();
    c.bokehScratch = scratch;
    c.bokehReducedSource = reducedSource.get();
    c.bokehReduced = reduced.get();
    c.bokehTexWidth = tw;
    c.bokehTexHeight = th;
    c.bokehReducedWidth = sW;
    c.bokehReducedHeight = sH;
    c.bokehKernelScale = ks;
    c.bokehSaturationMix = 2.0f * (1.0f - saturation) - 1.0f;
    c.bokehGlowAmount = glow;
    // Rebuilt so that the workers see the reduced sizes and buffers set above.
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_BokehWeightImageSlice, block, sH);

    // Blur always uses the blended convolution; light uses it only when row 6 asks for blending on
    // the reduced image.
    const bool reducedBlend = MP_FrameSetLayerBlend(&c, params, 6);
    MP_SliceWorker convolve =
        !run.light || reducedBlend ? MP_MT_BokehConvolveBlendSlice : MP_MT_BokehConvolveSlice;
    MP_FrameRunColumnSplitPasses(convolve, block, sW, sH, MP_ProgressCadence::EveryPass);

    // Row 7 goes back before the full-size geometry is prepared, so that the full image's sets
    // start from the record's own values.
    std::memcpy(params->p[7], row7, sizeof row7);
    MP_calcGeometrySets(width, height, 7, params);
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    const bool fullBlend = MP_FrameSetLayerBlend(&c, params, 6);
    // Blur composites through the frame blend; light picks the blended or plain composite by row 6
    // at full size.
    MP_SliceWorker composite = !run.light  ? MP_MT_BokehBlurCompositeSlice
                               : fullBlend ? MP_MT_BokehLightCompositeBlendSlice
                                           : MP_MT_BokehLightCompositeSlice;
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunColumnSplitPasses(composite, block, width, height, MP_ProgressCadence::EveryPass);
    // The passes report no result, so after the checks above the driver returns MP_SUCCESS.
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelBokehBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    (void)dstBytesPerPixel;
    // Both drivers go through runBokeh; the key is used in log messages.
    return runBokeh({"MP_calcPixelBokehBlur", false}, width, height, src, dst, params);
}

int MP_MT_calcPixelBokehLight(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    (void)dstBytesPerPixel;
    return runBokeh({"MP_calcPixelBokehLight", true}, width, height, src, dst, params);
}

bool MP_RegisterBokehDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelBokehBlur", MP_MT_calcPixelBokehBlur);
    // The second registration runs even when the first fails, because ok stands after the &&.
    ok = MP_RegisterDriver("MP_calcPixelBokehLight", MP_MT_calcPixelBokehLight) && ok;
    return ok;
}
