/*
 * Blurs each pixel along an arc around the image centre at the pixel's own radius, averaging
 * samples spaced by a fixed angle step. The driver sets the sample count from slider row 0 and the
 * angle from row 1 in MP_NeighbourhoodCtx, runs MP_Worker_BuildSineTable as a table pass, then
 * band passes that read MP_OperatorLUT and write into a scratch block, which is copied into dst at
 * the end.
 */
#include "radial_blur.h"

#include "common/log.h"
#include "dispatch.h"
#include "mp_math.h"
#include "mp_state.h"
#include "spline_warp.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPhasePerRadian = 2670136.0;   // 65535 x 256 / 2 pi, rounded: table steps of 1/256
constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.57079633f;
constexpr double kMaxSamplesPerUnit = 200.0;   // samples of "Länge" 1 at preview scale 1

// The phase step per sample: trunc(2670136 x a), a = (1 / scale) x 0.002 x alpha rounded to a float.
std::int32_t phaseStep(float alpha, float scale)
{
    if (!(scale > 0.0f))
        return 0;   // no samples either: n is 0
    const float a = float(double(1.0f / scale) * 0.002 * double(alpha));
    return std::int32_t(kPhasePerRadian * double(a));
}

}   // namespace

void MP_MT_RadialBlurSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const int w = c.width, h = c.height;
    const int n = c.radialSamples;
    // For images below 10 pixels on a side inner is negative, so every pixel takes the checked
    // branch.
    const int m = MP_imin(w - 10, h - 10);
    const float inner = float(m) * 0.5f;   // closer to the centre, the whole arc lies inside the image
    const float cx = 0.5f * float(w), cy = 0.5f * float(h);
    const std::uint32_t delta = std::uint32_t(phaseStep(c.radialAngle, MP_FrameBoundedPreviewScale(t.params)));
    const float* table = MP_OperatorLUT;
    const unsigned short* src = c.sourcePixels;
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
            MP_FrameBlendPixel(c, t.params, 3, x, y, src + i, c.imagePixels + i, [&](MP_Color3f c0) {
                const float dx = float(x) - cx, dy = float(y) - cy;
                const float rho = std::sqrt(dx * dx + dy * dy);
                const float theta = std::atan2(dy, dx);
                // The phase wraps modulo 2^32 (a turn is 2^24 phase units), so it is kept unsigned.
                std::uint32_t phase = std::uint32_t(std::int32_t(double(theta - kHalfPi) * kPhasePerRadian));
                const bool inside = rho < inner;
                std::int32_t r = 0, g = 0, b = 0, count = 0;
                for (int k = 0; k < n; ++k, phase += delta) {
                    // The arithmetic shift keeps table steps of 1/256 phase unit; adding 0x4000, a
                    // quarter of the table, reads the value a quarter turn on.
                    const std::int32_t at = std::int32_t(phase) >> 8;
                    const float s = table[at & 0xFFFF], co = table[(at + 0x4000) & 0xFFFF];
                    // Starting from theta - pi/2 puts the first sample back on (x, y) when the
                    // table is a sine over one turn.
                    const float fx = cx - s * rho, fy = cy + co * rho;
                    const int col = int(fx), row = int(fy);
                    if (!inside && (!(fx > -1.0f) || !(fy > -1.0f) || col >= w || row >= h))
                        continue;   // (-1, 0) truncates to column or row 0, inside the image
                    const unsigned short* px = src + (std::size_t(row) * std::size_t(w) + std::size_t(col)) * 3;
                    r += px[0];
                    g += px[1];
                    b += px[2];
                    ++count;
                }
                // n of 0, or every sample outside the image, leaves the source colour.
                if (count == 0)
                    return c0;
                const float f = float((1.0 / 65535.0) / double(count));
                return MP_Color3f{float(r) * f, float(g) * f, float(b) * f};
            });
        }
    }
}

int MP_MT_calcPixelRadialBlur(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    (void)srcBytesPerPixel;
    (void)dstBytesPerPixel;
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch) {
        LogPrintf("MP_calcPixelRadialBlur: no scratch buffer (%d)\n", int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    MP_calcGeometrySets(width, height, 3, params);

    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = scratch;
    c.geometryRow = 3;
    // Example: slider 0.5 at scale 1 gives 100 samples.
    c.radialSamples =
        int(double(MP_FrameSliderRow(params, 0)) * kMaxSamplesPerUnit * double(MP_FrameBoundedPreviewScale(params)));
    // Slider 0.5 gives no rotation, 0 gives pi and 1 gives -pi, so the two halves turn in opposite
    // directions.
    c.radialAngle = ((1.0f - MP_FrameSliderRow(params, 1)) - 0.5f) * 2.0f * kPi;
    MP_FrameSetLayerBlend(&c, params, 2);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_Worker_BuildSineTable, block);
    MP_FrameRunBandPasses(MP_MT_RadialBlurSlice, block, height, MP_ProgressCadence::EveryPass);
    // The slice read src and wrote scratch, so dst may equal src.
    MP_FrameCopyResult(dst, scratch, bytes);
    return MP_SUCCESS;
}

bool MP_RegisterRadialBlurDrivers()
{
    return MP_RegisterDriver("MP_calcPixelRadialBlur", MP_MT_calcPixelRadialBlur);
}
