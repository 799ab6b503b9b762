#include "stencil_engine.h"

#include "blur_family.h"
#include "bw_point.h"
#include "driver_frame.h"
#include "log.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "mp_tasks.h"
#include "resampling.h"
#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxSlices = 32;

// Pixel column (or row) of a relative position: trunc(extent * x) in extended precision. False for a position
// that is not a finite number or lands so far outside that no pixel of any circle around it can be inside.
bool pixelOf(int extent, float relative, long& pixel)
{
    if (!std::isfinite(relative)) return false;
    const long double p = static_cast<long double>(extent) * static_cast<long double>(relative);
    constexpr long double kFar = 1.0e9L;
    if (p <= -kFar || p >= kFar) return false;
    pixel = static_cast<long>(p);   // truncation toward zero
    return true;
}

// ---- Soft copy ----------------------------------------------------------------------------------------------

int softCopy(float dstx, float dsty, float radius, float srcx, float srcy, int width, int height,
             unsigned short* target, const unsigned short* source)
{
    if (!target || !source) return MP_ZEROPOINTER;
    if (width < 1 || height < 1 || !std::isfinite(radius)) return MP_SUCCESS;
    long tx = 0, ty = 0, sx = 0, sy = 0;
    if (!pixelOf(width, dstx, tx) || !pixelOf(height, dsty, ty) || !pixelOf(width, srcx, sx) ||
        !pixelOf(height, srcy, sy))
        return MP_SUCCESS;

    float r = radius * static_cast<float>(std::min(width, height));
    // Offsets beyond the longer side leave the image on one side or the other, so the reach stops there; this
    // also keeps a huge radius from looping for days.
    const long longer = std::max(width, height);
    long reach;
    if (r >= static_cast<float>(longer))
        reach = longer;
    else if (r <= -1.0f)
        return MP_SUCCESS;   // trunc(R) below 0: no offset at all
    else
        reach = static_cast<long>(r);
    // A circle of no size still copies its centre pixel: only d2 = 0 lies below 0.001^2.
    if (!(r > 0.0f)) r = 0.001f;
    const float r2 = r * r;
    const float inv = 1.0f / r;
    const float q = inv * inv;

    const std::size_t stride = std::size_t(width) * 3;
    for (long i = -reach; i <= reach; ++i) {
        const long tyi = ty + i, syi = sy + i;
        if (tyi < 0 || tyi >= height || syi < 0 || syi >= height) continue;
        // Columns whose target and source pixels both lie inside the image.
        const long jFrom = std::max({-reach, -tx, -sx});
        const long jTo = std::min({reach, long(width) - 1 - tx, long(width) - 1 - sx});
        unsigned short* trow = target + std::size_t(tyi) * stride;
        const unsigned short* srow = source + std::size_t(syi) * stride;
        for (long j = jFrom; j <= jTo; ++j) {
            const float d2 = static_cast<float>(i * i + j * j);
            if (!(d2 < r2)) continue;
            float u = d2 * q;
            u = u * u;
            const std::uint32_t f = static_cast<std::uint32_t>((1.0f - u) * 4096.0f);   // truncation
            unsigned short* t = trow + std::size_t(tx + j) * 3;
            const unsigned short* s = srow + std::size_t(sx + j) * 3;
            for (int k = 0; k < 3; ++k)
                t[k] = static_cast<unsigned short>((f * s[k] + (4096u - f) * t[k]) >> 12);
        }
    }
    return MP_SUCCESS;
}

bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }   // false for NaN

// ---- Disc mask ----------------------------------------------------------------------------------------------

int markDisc(float x, float y, float radius, int width, int height, unsigned char* mask)
{
    if (!mask) return MP_ZEROPOINTER;
    if (width < 1 || height < 1 || !std::isfinite(radius)) return MP_SUCCESS;
    long cx = 0, cy = 0;
    if (!pixelOf(width, x, cx) || !pixelOf(height, y, cy)) return MP_SUCCESS;
    const float r = radius * static_cast<float>(std::min(width, height));
    if (!(r > 0.0f)) return MP_SUCCESS;
    const float r2 = r * r;
    // |offset| < R means |offset| <= trunc(R); beyond the mask nothing is visited.
    const long reach = r >= static_cast<float>(width + height) ? long(width) + height : static_cast<long>(r);
    const long y0 = std::max(0L, cy - reach), y1 = std::min(long(height) - 1, cy + reach);
    const long x0 = std::max(0L, cx - reach), x1 = std::min(long(width) - 1, cx + reach);
    for (long py = y0; py <= y1; ++py) {
        const long dy = py - cy;
        unsigned char* row = mask + std::size_t(py) * std::size_t(width);
        for (long px = x0; px <= x1; ++px) {
            const long dx = px - cx;
            if (static_cast<float>(dx * dx + dy * dy) < r2) row[px] = 1;
        }
    }
    return MP_SUCCESS;
}

// ---- Search -------------------------------------------------------------------------------------------------

// One sample of the target's ring: where the candidate's sample lies relative to the candidate's first channel,
// and the target pixel's channels and chroma components.
struct RingSample {
    long offset;
    int r, g, b;
    int cr, cg, cb;
};

struct SearchContext : MP_WorkContext {
    const unsigned short* work;   // the working copy, width x height
    const unsigned char* mask;    // 1 where a candidate centre would let its circle touch a target circle
    int ri;                       // circle radius in whole pixels
    float threshold;              // initial error bound m * 5 * 3 * 65535
    int angles;                   // angles that contribute: all five target samples inside the image
    const RingSample* ring;       // angles x 5 samples, angle by angle
};

SearchContext g_searchCtx{};

// Per-slice results; a slice writes only its own entries.
int g_sliceFound[kMaxSlices];
int g_sliceX[kMaxSlices];
int g_sliceY[kMaxSlices];
float g_sliceError[kMaxSlices];

inline int chromaOf(int r, int g, int b) { return MP_DirectionColorTable[(r >> 11) * 1024 + (g >> 11) * 32 + (b >> 11)]; }

// Slice t.index of t.count scans columns index, index + count, ...; rows ascending, columns ascending within a
// row. A candidate replaces the best only with a strictly smaller error sum, so ties keep the earlier one.
void SearchSlice(TaskFuncParams t)
{
    const SearchContext& c = *static_cast<const SearchContext*>(t.context);
    const int w = c.width, h = c.height, ri = c.ri, step = t.count;
    int firstX = t.index;
    if (firstX < ri) firstX += ((ri - firstX + step - 1) / step) * step;
    float best = c.threshold;
    int bestX = -1, bestY = -1;
    for (int y = ri; y + ri < h; ++y) {
        const unsigned char* maskRow = c.mask + std::size_t(y) * std::size_t(w);
        for (int x = firstX; x + ri < w; x += step) {
            if (maskRow[x]) continue;
            const unsigned short* centre = c.work + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
            float f = 0.0f;
            bool stopped = false;
            const RingSample* s = c.ring;
            for (int a = 0; a < c.angles; ++a) {
                int e = 0;
                for (int j = 0; j < 5; ++j, ++s) {
                    const unsigned short* p = centre + s->offset;
                    const int pr = p[0], pg = p[1], pb = p[2];
                    const int chroma = chromaOf(pr, pg, pb);
                    e += 256 * (std::abs(s->cr - ((chroma >> 16) & 0xff)) + std::abs(s->cg - ((chroma >> 8) & 0xff)) +
                                std::abs(s->cb - (chroma & 0xff))) +
                         std::abs(s->r - pr) + std::abs(s->g - pg) + std::abs(s->b - pb);
                }
                f = f + static_cast<float>(e);   // single precision, angle by angle
                if (f >= best) {
                    stopped = true;
                    break;
                }
            }
            if (!stopped && f < best) {
                best = f;
                bestX = x;
                bestY = y;
            }
        }
    }
    const int slice = t.index;
    g_sliceFound[slice] = bestX >= 0;
    g_sliceX[slice] = bestX;
    g_sliceY[slice] = bestY;
    // Mean error per channel sample, 0..1; with no contributing angle nothing was compared.
    g_sliceError[slice] = c.angles > 0 ? best / 65535.0f / 3.0f / static_cast<float>(5 * c.angles) : 0.0f;
}

struct FreeBlock {
    void operator()(void* p) const { MP_Free(p); }
};

struct SearchOutcome {
    int result;
    float meanError;   // -1 when no position was chosen
};

SearchOutcome findBestMatch(float quality, int count, int index, const float* dstx, const float* dsty,
                            const float* radius, int width, int height, const unsigned short* image, float* outX,
                            float* outY)
{
    if (!dstx || !dsty || !radius || !outX || !outY || !image) return {MP_ZEROPOINTER, -1.0f};
    const auto noPosition = [&](int result) {
        *outX = -1.0f;
        *outY = -1.0f;
        return SearchOutcome{result, -1.0f};
    };
    // Inputs that would read beyond the arrays or leave no candidate fail before any table is sized.
    if (count < 1 || index < 0 || index >= count || width < 1 || height < 1) return noPosition(MP_STENCIL_NO_POSITION);
    const float rad = radius[index];
    if (!inUnitRange(dstx[index]) || !inUnitRange(dsty[index]) || !std::isfinite(rad) || !(rad > 0.0f))
        return noPosition(MP_STENCIL_NO_POSITION);

    // Working size: below quality 1 the image shrinks by 1 % per axis until its area is at most the share asked.
    float wf = static_cast<float>(width), hf = static_cast<float>(height);
    const float q = std::max(quality, 0.0f);   // a negative quality would never let the loop end
    if (q < 1.0f) {
        const float area = static_cast<float>(double(width) * double(height) * (0.75 * double(q) + 0.25));
        while (wf * hf > area) {
            wf = static_cast<float>(double(wf) * 0.99);
            hf = static_cast<float>(double(hf) * 0.99);
        }
    }
    const int ww = static_cast<int>(wf), wh = static_cast<int>(hf);
    const int shorter = std::min(ww, wh);
    const float l = rad * static_cast<float>(shorter);
    if (!(l <= static_cast<float>(shorter))) return noPosition(MP_STENCIL_NO_POSITION);
    const int ri = static_cast<int>(l);
    if (2 * ri > ww - 1 || 2 * ri > wh - 1) return noPosition(MP_STENCIL_NO_POSITION);

    const std::size_t pixels = std::size_t(ww) * std::size_t(wh);
    std::unique_ptr<unsigned short, FreeBlock> work(static_cast<unsigned short*>(MP_Malloc(pixels * 6)));
    if (!work) return noPosition(MP_OUTOFMEMORY);
    std::unique_ptr<unsigned char, FreeBlock> mask(static_cast<unsigned char*>(MP_Malloc(pixels)));
    if (!mask) return noPosition(MP_OUTOFMEMORY);

    if (q < 1.0f) {
        // The buffers hold trunc(wf) x trunc(hf) pixels; the image is resampled onto exactly those.
        if (MP_MT_ScaleRGB48(float(ww), float(wh), float(ww), float(width), float(height), 0.0f, 0.0f, float(width),
                             float(height), image, work.get()) != MP_SUCCESS)
            return noPosition(MP_OUTOFMEMORY);
    } else {
        std::memcpy(work.get(), image, pixels * 6);
    }

    // A candidate centre on a marked byte would let its circle touch some target circle (its own included).
    std::memset(mask.get(), 0, pixels);
    const float pixel = 1.0f / static_cast<float>(std::min(width, height));
    for (int i = 0; i < count; ++i) MP_StencilMarkDisc(dstx[i], dsty[i], radius[i] + rad + pixel, ww, wh, mask.get());

    // The ring: N angles of five samples over the outer quarter of the radius.
    const float a = static_cast<float>(0.75 * double(l));
    const float m = std::max(1.0f, static_cast<float>(kPi / 2.0 * double(rad) * double(shorter)));
    const int n = static_cast<int>(m);
    float sampleRadius[5];
    for (int j = 0; j < 5; ++j) sampleRadius[j] = static_cast<float>(0.25 * ((4 - j) * double(l) + j * double(a)));
    const int cx = static_cast<int>(static_cast<float>(ww) * dstx[index]);
    const int cy = static_cast<int>(static_cast<float>(wh) * dsty[index]);
    std::unique_ptr<RingSample, FreeBlock> ring(
        static_cast<RingSample*>(MP_Malloc(std::size_t(n) * 5 * sizeof(RingSample))));
    if (!ring) return noPosition(MP_OUTOFMEMORY);
    int angles = 0;
    for (int k = 0; k < n; ++k) {
        const float theta = static_cast<float>(2.0 * kPi * double(k) / double(m));
        const float sn = std::sin(theta), cs = std::cos(theta);
        RingSample* s = ring.get() + std::size_t(angles) * 5;
        bool inside = true;
        for (int j = 0; j < 5 && inside; ++j) {
            const int dx = static_cast<int>(sampleRadius[j] * sn), dy = static_cast<int>(sampleRadius[j] * cs);
            const int px = cx + dx, py = cy + dy;
            inside = px >= 0 && px < ww && py >= 0 && py < wh;
            if (!inside) break;
            const unsigned short* p = work.get() + (std::size_t(py) * std::size_t(ww) + std::size_t(px)) * 3;
            const int chroma = chromaOf(p[0], p[1], p[2]);
            s[j] = {(long(dy) * ww + dx) * 3, p[0], p[1], p[2], (chroma >> 16) & 0xff, (chroma >> 8) & 0xff,
                    chroma & 0xff};
        }
        if (inside) ++angles;   // only angles whose five target samples all lie inside count
    }

    g_searchCtx.width = ww;
    g_searchCtx.height = wh;
    g_searchCtx.work = work.get();
    g_searchCtx.mask = mask.get();
    g_searchCtx.ri = ri;
    g_searchCtx.threshold = static_cast<float>(double(m) * 5.0 * 3.0 * 65535.0);
    g_searchCtx.angles = angles;
    g_searchCtx.ring = ring.get();

    const int slices = std::clamp(MP_FrameThreadCount(), 1, kMaxSlices);
    TaskFuncParams block{};
    block.context = &g_searchCtx;
    block.count = slices;
    for (int s = 0; s < slices; ++s) {
        g_sliceFound[s] = 0;
        block.index = s;
        MP_MT_StartTask(SearchSlice, block);
    }
    MP_MT_WaitForTasks();

    int chosen = -1;
    for (int s = 0; s < slices; ++s)
        if (g_sliceFound[s] && (chosen < 0 || g_sliceError[s] < g_sliceError[chosen])) chosen = s;   // ties: lower slice
    if (chosen < 0) return noPosition(MP_STENCIL_NO_POSITION);
    *outX = static_cast<float>(g_sliceX[chosen]) / static_cast<float>(ww);
    *outY = static_cast<float>(g_sliceY[chosen]) / static_cast<float>(wh);
    return {MP_SUCCESS, g_sliceError[chosen]};
}

// ---- Variation view -----------------------------------------------------------------------------------------

struct VariationContext : MP_WorkContext {
    const unsigned short* source;
    unsigned short* target;
    short* grey;            // 0..32767
    float exponent;         // 2k of the gamma table
    std::uint32_t blend;    // d: weight of the contrast map in 256ths
};

VariationContext g_variationCtx{};
float g_variationGamma[65536];

void VariationGreySlice(TaskFuncParams t)
{
    const VariationContext& c = *static_cast<const VariationContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* p = c.source + std::size_t(y) * std::size_t(c.width) * 3;
        short* g = c.grey + std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x, p += 3) g[x] = static_cast<short>((p[0] + 2 * p[1] + p[2]) >> 3);
    }
}

void VariationGammaSlice(TaskFuncParams t)
{
    const VariationContext& c = *static_cast<const VariationContext*>(t.context);
    for (int i = t.start; i < t.end; ++i) {
        const float v = static_cast<float>(std::pow(double(i) / 65535.0, double(c.exponent)));
        g_variationGamma[i] = v * 65535.0f;
    }
}

void VariationBlendSlice(TaskFuncParams t)
{
    const VariationContext& c = *static_cast<const VariationContext*>(t.context);
    const int w = c.width, h = c.height;
    const std::uint32_t d = c.blend, keep = 256u - c.blend;
    for (int y = t.start; y < t.end; ++y) {
        const short* rows[3] = {c.grey + std::size_t(std::max(y - 1, 0)) * w, c.grey + std::size_t(y) * w,
                                c.grey + std::size_t(std::min(y + 1, h - 1)) * w};
        const unsigned short* src = c.source + std::size_t(y) * std::size_t(w) * 3;
        unsigned short* dst = c.target + std::size_t(y) * std::size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            const int xl = std::max(x - 1, 0), xr = std::min(x + 1, w - 1);
            const int centre = rows[1][x];
            // Above-left, above, above-right, left, right, below-left, below, below-right.
            const int neighbours[8] = {rows[0][xl], rows[0][x], rows[0][xr], rows[1][xl],
                                       rows[1][xr], rows[2][xl], rows[2][x], rows[2][xr]};
            float v = 0.0f;
            for (int n : neighbours) v = v + static_cast<float>((centre - n) * (centre - n));
            // 16385 / 2^47 is about 1 / (8 * 32767^2): the largest contrast maps to the end of the table.
            const float scaled = static_cast<float>(double(v) * 16385.0 * 0x1p-47);
            const float idxF = 65535.0f * std::sqrt(scaled);
            const int idx = std::clamp(static_cast<int>(idxF), 0, 65535);   // rounding must not pass the end
            const std::uint32_t tone = static_cast<std::uint32_t>(g_variationGamma[idx]);
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t channel = src[3 * x + k];   // read before the write: source may be target
                dst[3 * x + k] = static_cast<unsigned short>((channel * keep + tone * d) >> 8);
            }
        }
    }
}

} // namespace

int MP_StencilSoftCopy(float dstx, float dsty, float radius, float srcx, float srcy, int width, int height,
                       unsigned short* target, const unsigned short* source)
{
    return softCopy(dstx, dsty, radius, srcx, srcy, width, height, target, source);
}

void MP_StencilApplyAll(int count, const float* dstx, const float* dsty, const float* radius, const float* srcx,
                        const float* srcy, int width, int height, unsigned short* target,
                        const unsigned short* source)
{
    if (!dstx || !dsty || !radius || !srcx || !srcy) return;
    for (int i = 0; i < count; ++i) {
        if (inUnitRange(dstx[i]) && inUnitRange(dsty[i]) && inUnitRange(srcx[i]) && inUnitRange(srcy[i]))
            softCopy(dstx[i], dsty[i], radius[i], srcx[i], srcy[i], width, height, target, source);
    }
}

int MP_StencilMarkDisc(float x, float y, float radius, int width, int height, unsigned char* mask)
{
    return markDisc(x, y, radius, width, height, mask);
}

int MP_StencilFindBestMatch(float quality, int count, int index, const float* dstx, const float* dsty,
                            const float* radius, int width, int height, const unsigned short* image,
                            float* outSrcX, float* outSrcY)
{
    const double started = MP_GetTimestamp();
    const SearchOutcome outcome =
        findBestMatch(quality, count, index, dstx, dsty, radius, width, height, image, outSrcX, outSrcY);
    const float shown = (radius && index >= 0 && index < count) ? radius[index] : 0.0f;
    // Printed on every return, whatever the log flag: the painter's users read the search's quality here.
    LogPrintf("%6.2f ms - MP_StencilFindBestMatch - r=%4.2f - ME: %8.6f\n", MP_GetElapsedMs(started), double(shown),
              double(outcome.meanError));
    return outcome.result;
}

void MP_StencilRenderVariation(float intensity, int width, int height, const unsigned short* source,
                               unsigned short* target)
{
    if (!source || !target || width < 1 || height < 1) return;
    // The slider's range: beyond it the blend weight leaves 0..256 and the table's exponent loses its meaning.
    intensity = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
    const float k = static_cast<float>(0.8 - 0.5 * double(intensity));
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    std::unique_ptr<short, FreeBlock> grey(static_cast<short*>(MP_Malloc(pixels * sizeof(short))));
    if (!grey) return;

    g_variationCtx.width = width;
    g_variationCtx.height = height;
    g_variationCtx.source = source;
    g_variationCtx.target = target;
    g_variationCtx.grey = grey.get();
    g_variationCtx.exponent = 2.0f * k;
    g_variationCtx.blend =
        static_cast<std::uint32_t>(static_cast<float>(0.96 + 0.04 * double(intensity)) * 256.0f);
    // Rows and table entries in the frame's bands (T of them), each step waiting before the next.
    TaskFuncParams block{};
    block.context = &g_variationCtx;
    MP_FrameRunLuminancePass(VariationGreySlice, block, height);
    // Two box passes of radius 3, edges repeated.
    auto blur = std::make_unique<MP_Params>();
    blur->p[0][0] = 6.0f;
    blur->p[1][0] = 2.0f;
    if (MP_BlurShortBuffer(width, height, grey.get(), grey.get(), 2, 2, blur.get()) != MP_SUCCESS) return;
    MP_FrameRunTablePass(VariationGammaSlice, block);
    MP_FrameRunLuminancePass(VariationBlendSlice, block, height);
    grey.reset();

    // Stretch: the darkest luminance becomes black, the brightest white.
    auto stretch = std::make_unique<MP_Params>();
    stretch->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&stretch->lumr, &stretch->lumg, &stretch->lumb);
    stretch->kernel_exponent = MP_UI_GetKernelExponent();
    stretch->previewscalingfactor = 1.0f;
    MP_GetLuminanceMinMax(float(width), float(height), target, &stretch->lummin, &stretch->lummax);
    stretch->p[0][0] = 0.0f;     // layer method: none
    stretch->p[0][1] = 100.0f;   // opacity %
    MP_MT_calcPixelautomaticbwpoint(width, height, target, target, 6, 6, stretch.get());
}

void MP_StencilApplyBlock(const SStencilBlock* block, unsigned short* target, const unsigned short* source,
                          int width, int height)
{
    if (!block) return;
    const int count = static_cast<int>(std::min<std::uint32_t>(block->count, SP_MAX_STENCILS));
    MP_StencilApplyAll(count, block->dstx, block->dsty, block->radius, block->srcx, block->srcy, width, height,
                       target, source);
}

void MP_RegisterStencilEngine() { MP_RegisterStencilApplyAll(MP_StencilApplyBlock); }
