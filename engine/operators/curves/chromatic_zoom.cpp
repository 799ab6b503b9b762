/*
 * Chromatic zoom: each colour channel is resampled from the source along the ray from a centre,
 * with its own scale that grows with the distance, so the channels part into coloured fringes. The
 * driver stores the per-channel coefficients, a common scale and the centre in
 * MP_NeighbourhoodCtx. It runs band passes with the plain or the blended worker into the scratch
 * block and then copies that block to dst. Each slice builds its own Zoom from the context.
 */
#include "chromatic_zoom.h"

#include "common/log.h"
#include "dispatch.h"
#include "mp_math.h"
#include "mp_state.h"
#include "sampling.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr int kComboRow = 5;
constexpr int kGeometryRow = 6;

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

using Sampler = float (*)(float, float, int, int, const unsigned short*);
// Red, green, blue: the channel order of zoomCoeff.
constexpr Sampler kSamplers[3] = {MP_tex2D16intBilinearChannel0, MP_tex2D16intBilinearChannel1,
                                  MP_tex2D16intBilinearChannel2};

// z holds the red, green and blue coefficients; invS is the reciprocal of the common scale, and
// diagonal normalises the distance to the centre.
struct Zoom {
    const unsigned short* src;
    int width, height;
    float fw, fh, cx, cy, invS, diagonal;
    float z[3];

    explicit Zoom(const MP_NeighbourhoodContext& c)
        : src(c.sourcePixels), width(c.width), height(c.height), fw(float(c.width)), fh(float(c.height)),
          cx(c.zoomCentre[0]), cy(c.zoomCentre[1]), invS(1.0f / c.zoomScale),
          diagonal(std::sqrt(fw * fw + fh * fh)), z{c.zoomCoeff[0], c.zoomCoeff[1], c.zoomCoeff[2]}
    {
    }

    MP_Color3f at(int x, int y) const
    {
        const float dx = float(x) - cx, dy = float(y) - cy;
        const float t = std::sqrt(dx * dx + dy * dy) / diagonal;
        float out[3];
        for (int k = 0; k < 3; ++k) {
            // z = 0 samples the pixel itself; stated apart so a centre too far away for t to stay finite
            // cannot turn t x 0 into NaN.
            const float f = z[k] != 0.0f ? t * z[k] + 1.0f : 1.0f;
            // Example: a 300 x 400 image has diagonal 500, so at distance 250 t = 0.5. A slider of
            // 1 gives z = 0.025, f = 1.0125, and with scale 1.015 the sample lies at about 0.9975
            // dx from the centre.
            const float sx = cx + invS * f * dx;
            const float sy = cy + invS * dy * f;
            // Written so that NaN falls outside as well.
            const bool inside = sx >= 0.0f && sx < fw && sy >= 0.0f && sy < fh;
            // A sample position outside the picture gives black for that channel.
            out[k] = inside ? kSamplers[k](sx, sy, width, height, src) : 0.0f;
        }
        return {out[0], out[1], out[2]};
    }
};

}   // namespace

float MP_ChromaticZoomCoefficient(float slider)
{
    const float d = slider - 0.5f;
    // Example: slider 1 gives d = 0.5 and 0.25 · 2 · 0.05 = 0.025; slider 0 gives -0.025; slider
    // 0.5 gives 0.
    return MP_sign(d) * MP_pow(std::fabs(d), 2.0f) * 2.0f * 0.05f;
}

void MP_MT_ChromaticZoomSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const Zoom zoom(c);
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        // The plain worker writes only the zoomed colour, with no layer mixing or geometry.
        for (int x = 0; x < c.width; ++x, d += 3) {
            const MP_Color3f o = zoom.at(x, y);
            d[0] = MP_FloatToUShort(o.r);
            d[1] = MP_FloatToUShort(o.g);
            d[2] = MP_FloatToUShort(o.b);
        }
    }
}

void MP_MT_ChromaticZoomBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const Zoom zoom(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + 3 * std::size_t(x);
            // Geometry row 6 and the layer method of row 5 mix the zoomed colour with the source.
            MP_FrameBlendPixel(c, t.params, kGeometryRow, x, y, c.sourcePixels + i, c.imagePixels + i,
                               [&](MP_Color3f) { return zoom.at(x, y); });
        }
    }
}

int MP_MT_calcPixelChromaticZoom(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Coefficients (rows 0, 1, 2 are green, blue, red), the common scale and the centre in pixels.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // Channel k (red, green, blue) reads rows 2, 0, 1 in turn.
    const int rowOf[3] = {2, 0, 1};
    float largest = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float v = params->p[rowOf[k]][0];
        c.zoomCoeff[k] = MP_ChromaticZoomCoefficient(v);
        // Only sliders above 0.5 enlarge the common scale. Example: slider 1 gives largest = 1 and
        // a scale of 1.015.
        if (v > 0.5f)
            largest = MP_fmax(largest, MP_pow(2.0f * std::fabs(v - 0.5f), 2.0f));
    }
    c.zoomScale = 1.0f + 0.015f * largest;
    // Row 4 holds the centre as fractions of width and height.
    c.zoomCentre[0] = params->p[4][0] * float(width);
    c.zoomCentre[1] = params->p[4][1] * float(height);

    // 2. Scratch block.
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(imageBytes);
    if (!scratch) {
        if (MP_UI_GetLogOutput())
            LogPrintf("MP_calcPixelChromaticZoom: scratch block not allocated (%d)\n", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3. Geometry (a failed preparation leaves every weight at 0: the image comes back unchanged) and worker.
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    // The result goes to scratch and is copied to dst after the last pass, so an in-place run
    // still reads the unchanged source.
    c.imagePixels = scratch;
    c.secondImage = nullptr;
    c.maskBuffer = nullptr;
    c.geometryRow = kGeometryRow;
    // Row 5 decides whether the blended worker is used.
    const bool blended = MP_FrameSetLayerBlend(&c, params, kComboRow);

    // 4. Band passes, then the copy.
    MP_FrameRunBandPasses(blended ? MP_MT_ChromaticZoomBlendSlice : MP_MT_ChromaticZoomSlice,
                          MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params), height,
                          MP_ProgressCadence::EveryEighthPass);
    // The copy comes after all band passes.
    MP_FrameCopyResult(dst, scratch, imageBytes);
    return MP_SUCCESS;
}

bool MP_RegisterChromaticZoomDrivers()
{
    return MP_RegisterDriver("MP_calcPixelChromaticZoom", MP_MT_calcPixelChromaticZoom);
}
