/*
 * Removes block artefacts and dithers interleaved RGB48 images with error diffusion. Artefact
 * removal runs in two stages. First, MP_RemoveArtifactsClean fills the shared MP_NeighbourhoodCtx
 * and runs MP_MT_RemoveArtifactsSlice over row bands; each pixel becomes a multi-scale
 * neighbourhood mean, and a map of local flatness is written alongside. Second, diffuseErrors
 * quantises that cleaned image in raster order into dst, scaling each passed-on error by the map.
 * DitherFS skips the first stage and diffuses a copy of dst, scaling the error by the input values
 * themselves. Geometry sets must be prepared before either diffusion blends a pixel.
 */
#include "dither.h"

#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void logFailure(const char* key, const char* what, int code) { MP_FrameLogFailure(key, what, code); }

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// Quantisation levels (1 - v^0.001) x span + floor: pow in double, the levels a float.
inline float quantisationLevels(float v, double span, double floor)
{
    // Example: a slider at 0 gives pow(0, 0.001) = 0, so levels = span + floor = 65535 for both
    // callers. A slider at 1 gives only `floor` levels, 14 or 32.
    return float((1.0 - std::pow(double(MP_FrameSlider01(v)), 0.001)) * span + floor);
}

constexpr float kChannelSumScale = 5.085832071927143e-06f;   // (r + g + b) to about the channel mean, 0..1

// Error diffusion in raster order on the caller's thread. `work` holds the values being quantised and
// receives the diffused errors ahead of the current pixel; dst holds the input until the pixel is written.
// Each target channel takes (F x weight x e) >> 11, F its factor: the artefact map at the target (`map`) or,
// without a map, the target's own input value in dst.
void diffuseErrors(int width, int height, unsigned short* dst, unsigned short* work, const unsigned short* map,
                   float levels, int errorScale, int geometryRow, const MP_FrameContext& c, const MP_Params* params)
{
    const float step = 1.0f / levels;
    const float scale = float(errorScale);
    const std::size_t w = std::size_t(width);
    // Because q rounds down, every e is zero or positive, so a target can only grow and needs only
    // the upper clamp. The weights 7, 3, 5 and 1 sum to 16; the shift divides by 2048.
    auto add = [&](std::size_t target, int weight, const int* e) {
        for (int ch = 0; ch < 3; ++ch) {
            if (e[ch] == 0)
                continue;
            // The map has one value per pixel. dst still holds the input at the target, because
            // targets lie ahead of the current pixel in raster order.
            const std::int64_t F = map ? map[target] : dst[3 * target + std::size_t(ch)];
            unsigned short& v = work[3 * target + std::size_t(ch)];
            const std::int64_t sum = std::int64_t(v) + ((F * weight * e[ch]) >> 11);
            v = static_cast<unsigned short>(std::min<std::int64_t>(sum, 65535));
        }
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * w + std::size_t(x);
            unsigned short* d = dst + 3 * i;
            // d is both the blend's input and its output. The lambda ignores its argument and
            // quantises the working value instead.
            MP_FrameBlendPixel(c, params, geometryRow, x, y, d, d, [&](MP_Color3f) {
                const unsigned short* wk = work + 3 * i;
                float q[3];
                int e[3];
                for (int ch = 0; ch < 3; ++ch) {
                    const float v = MP_UShortToFloat(wk[ch]);
                    // Example: with 32 levels and v = 0.51, int(16.32) = 16, so q = 0.5 and, at
                    // scale 512, e = int(0.01 x 512) = 5.
                    q[ch] = float(int(v * levels)) * step;
                    e[ch] = int((v - q[ch]) * scale);   // truncated: an error below 1 / scale is not passed on
                }
                if (e[0] != 0 || e[1] != 0 || e[2] != 0) {
                    // At the right edge, the right and below-right shares are dropped; at the left
                    // edge, the below-left share is dropped. Dropped shares are lost, not passed
                    // to another neighbour.
                    const bool right = x < width - 1, below = y < height - 1;
                    if (right)
                        add(i + 1, 7, e);
                    if (below && x >= 1)
                        add(i + w - 1, 3, e);
                    if (below)
                        add(i + w, 5, e);
                    if (right && below)
                        add(i + w + 1, 1, e);
                }
                return MP_Color3f{q[0], q[1], q[2]};
            });
        }
        // Rows map to 70..100 %, continuing after stage 1's 0..70 %.
        if (y % 1024 == 0)
            MP_FrameReport(float(y) / float(height) * 0.3f + 0.7f);
    }
}

// Frees its block on every return path. Copying is deleted, so two owners never free one block.
struct OwnedBlock {
    void* block = nullptr;
    OwnedBlock() = default;
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;
    ~OwnedBlock() { MP_Free(block); }
};

}   // namespace

// Scales run at U = 2^l - 1 (0, 1, 3, 7, ...) while U <= 2^d and U < width. The sample spacing
// doubles while U >= 4 x spacing, up to 256. Example: U = 7 gives spacing 2, so offsets -7, -5,
// ..., 7 make 8 a side, matching (2 x 7) / 2 + 1.
void MP_MT_RemoveArtifactsSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const int width = c.width, height = c.height, d = c.artefactLevel;
    const std::size_t w = std::size_t(width);
    const unsigned short* src = c.sourcePixels;
    // Because U < width, x + kx stays within (-width, 2 width), inside the table.
    const int* columns = c.artefactColumns + 2 * width;   // read at x + kx, -2 width <= x + kx < 3 width
    const int reach = 1 << d;
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * w + std::size_t(x);
            const unsigned short* s = src + 3 * i;
            const float m0 = float(int(s[0]) + int(s[1]) + int(s[2])) * kChannelSumScale;
            float P = 0.0f, Ir = 0.0f, Ig = 0.0f, Ib = 0.0f, Wt = 0.0f;
            int O = 0;
            int U = 0;
            for (int l = 0; U <= reach && U < width; U += 1 << l, ++l) {
                int step = 1;
                while (step < 256 && U >= 4 * step) step *= 2;
                std::int64_t Sr = 0, Sg = 0, Sb = 0;
                for (int ky = -U; ky <= U; ky += step) {
                    const int row = std::clamp(y + ky, 0, height - 1);   // rows clamp, never wrap
                    const unsigned short* r = src + 3 * std::size_t(row) * w;
                    for (int kx = -U; kx <= U; kx += step) {
                        const unsigned short* p = r + columns[x + kx];
                        Sr += p[0];
                        Sg += p[1];
                        Sb += p[2];
                        const float dm = float(int(p[0]) + int(p[1]) + int(p[2])) * kChannelSumScale - m0;
                        // P collects squared deviations from the centre over every sample of every
                        // scale; O counts those samples, so var is their mean.
                        P += dm * dm;
                    }
                }
                const int side = (2 * U) / step + 1;
                const int n = side * side;
                O += n;
                // Scale l = 0 always runs with weight pow(1, e) = 1, so Wt >= 1 and the division
                // below is defined.
                const float a = c.artefactWeights[l] / float(n);
                Ir += float(Sr) * a;
                Ig += float(Sg) * a;
                Ib += float(Sb) * a;
                Wt += c.artefactWeights[l];
            }
            const float inv = 1.0f / Wt;
            const float mean[3] = {Ir * inv, Ig * inv, Ib * inv};
            const float var = P / float(O);
            // A flat neighbourhood gives var near 0: its map value nears 65535 and the pixel takes
            // the mean. Example: var = 0.04 gives keep = 1.5 x 0.2 = 0.3.
            c.artefactMap[i] = MP_FrameStore16((1.0f - var) * 65535.0f);
            const float keep = std::min(1.0f, 1.5f * std::sqrt(var));
            unsigned short* out = c.imagePixels + 3 * i;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = MP_FrameStore16(keep * float(s[ch]) + (1.0f - keep) * mean[ch]);
        }
    }
}

int MP_RemoveArtifactsClean(int width, int height, const unsigned short* image, unsigned short* cleaned,
                            unsigned short* map, MP_Params* params)
{
    if (!image || !cleaned || !map || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const float q = 1.0f - MP_FrameSlider01(params->p[0][0]);
    // A slider at 0 gives d = 1 and at 1 gives d = 9, so the reach 2^d spans 2 to 512 pixels.
    const int d = std::clamp(int(MP_FrameSlider01(params->p[1][0]) * 8.0f + 1.0f), 1, 9);

    // The column table once for the run, before any task: a task without it would leave its rows unwritten.
    OwnedBlock columns;
    columns.block = MP_Malloc(std::size_t(width) * 5 * sizeof(int));
    if (!columns.block)
        return MP_OUTOFMEMORY;
    int* cols = static_cast<int*>(columns.block);
    // Entries are byte offsets clamped to the edge columns. Example: for width 4, k = 8..11 give
    // 0, 3, 6, 9; lower k give 0 and higher k give 9.
    for (int k = 0; k < 5 * width; ++k) cols[k] = std::clamp(k - 2 * width, 0, width - 1) * 3;

    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.loopStep = 1;
    c.sourcePixels = image;
    c.imagePixels = cleaned;
    c.maskBuffer = nullptr;
    c.secondImage = nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    c.artefactMap = map;
    c.artefactColumns = cols;
    c.artefactLevel = d;
    const float exponent = 1.0f + 8.0f * q;
    // The base falls from 1 to 1 - d/(2d+1), which stays above 0.5; a larger exponent shrinks the
    // coarse scales. Example: d = 1, q = 1 gives (2/3)^9, about 0.026, for l = 1; q = 0 gives
    // 0.667.
    for (int l = 0; l <= d; ++l) {
        const float base = 1.0f - float(l) / float(2 * d + 1);
        c.artefactWeights[l] = float(std::pow(double(base), double(exponent)));
    }
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // Each band writes only its own rows of cleaned and map and reads only image. Waiting after
    // every pass lets progress be reported per pass.
    const std::vector<std::vector<MP_Band>> plan = MP_RowPassPlan(height, MP_FrameThreadCount());
    for (const std::vector<MP_Band>& pass : plan) {
        int end = 0;
        for (const MP_Band& band : pass) {
            block.start = band.start;
            block.end = band.end;
            block.index = band.index;
            MP_MT_StartTask(MP_MT_RemoveArtifactsSlice, block);
            end = band.end;
        }
        MP_MT_WaitForTasks();
        MP_FrameReport(float(end) / float(height) * 0.7f);
    }
    // Cleared before OwnedBlock frees the table, so the context does not point into freed memory.
    c.artefactColumns = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelRemoveArtifacts(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                   MP_Params* params)
{
    const char* key = "MP_calcPixelRemoveArtifacts";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    const float levels = quantisationLevels(params->p[2][0], 65521.0, 14.0);

    // 1. Cleaned image and artefact map.
    OwnedBlock cleaned, map;
    cleaned.block = MP_Malloc(MP_FrameImageBytes(width, height, 6));
    // The map is tried only after the cleaned block succeeds, so one check covers both
    // allocations.
    map.block = cleaned.block ? MP_Malloc(MP_FrameImageBytes(width, height, 2)) : nullptr;
    if (!map.block) {
        logFailure(key, "cleaned image or artefact map not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    unsigned short* clean = static_cast<unsigned short*>(cleaned.block);
    unsigned short* artefacts = static_cast<unsigned short*>(map.block);

    // 2. Geometry.
    const int prepared = MP_calcGeometrySets(width, height, 4, params);
    if (prepared != MP_SUCCESS) {
        logFailure(key, "geometry sets not prepared", prepared);
        return MP_OUTOFMEMORY;
    }

    // 3. Stage 1 in band passes, progress over the first 70 %.
    const int cleanedResult = MP_RemoveArtifactsClean(width, height, dst, clean, artefacts, params);
    if (cleanedResult != MP_SUCCESS) {
        logFailure(key, "column table not allocated", cleanedResult);
        return cleanedResult;
    }
    if (MP_UI_GetAbort())
        return MP_SUCCESS;   // cancelled before dst was written: a half-cleaned image must not be diffused

    // 4. Stage 2.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    MP_FrameSetLayerBlend(&c, params, 3);
    // The cleaned block becomes the working copy being quantised. The map scales each error, so
    // flat areas pass on more.
    diffuseErrors(width, height, dst, clean, artefacts, levels, 128, 4, c, params);
    // Both pointers refer to blocks that OwnedBlock frees on return.
    c.artefactMap = nullptr;
    c.imagePixels = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelDitherFS(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    const char* key = "MP_calcPixelDitherFS";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    // The diffusion runs on this thread without tasks, so the abort flag would not stop it: a run cancelled
    // before it starts writes nothing.
    if (MP_UI_GetAbort())
        return MP_SUCCESS;

    const float levels = quantisationLevels(params->p[0][0], 65503.0, 32.0);

    // The working copy: 6 bytes a pixel, whatever byte count the caller passed, so the copy fits the block.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    // The engine's scratch buffer, not freed here.
    unsigned short* work = MP_GetBuffer(bytes);
    if (!work) {
        logFailure(key, "scratch block not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    const int prepared = MP_calcGeometrySets(width, height, 2, params);
    if (prepared != MP_SUCCESS) {
        logFailure(key, "geometry sets not prepared", prepared);
        return MP_OUTOFMEMORY;
    }
    // dst keeps the input until each pixel is written, which add relies on when no map is given.
    std::memcpy(work, dst, bytes);

    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    MP_FrameSetLayerBlend(&c, params, 1);
    // Without a map, F is the target's input value, so brighter targets receive more error.
    diffuseErrors(width, height, dst, work, nullptr, levels, 512, 2, c, params);
    return MP_SUCCESS;
}

bool MP_RegisterDitherDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelRemoveArtifacts", MP_MT_calcPixelRemoveArtifacts);
    // The second registration runs even when the first fails, because the call comes before && ok.
    ok = MP_RegisterDriver("MP_calcPixelDitherFS", MP_MT_calcPixelDitherFS) && ok;
    return ok;
}
