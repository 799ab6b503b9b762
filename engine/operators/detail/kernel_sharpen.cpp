/*
 * Sharpens adaptively: each pixel is pushed away from an average of source samples taken along two
 * perpendicular short lines, whose length and direction follow the gradient of a very broadly
 * smoothed luminance plane. The driver fills the shared global context in a fixed order: it
 * derives R, L and S from the rows, allocates Y and B, prepares the geometry sets, and runs a
 * luminance pass that writes Y. It then copies Y into B and blurs B, sets the sharpening fields
 * and the layer blend, runs the band passes into the scratch block, and copies the result into
 * dst. The workers read only the source and the two planes, so bands never depend on one another's
 * output.
 */
#include "kernel_sharpen.h"

#include "driver_frame.h"
#include "shake_reduction.h"

#include "blur_family.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "sampling.h"
#include "shared_workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

// The one context every driver of the module fills before its passes; worker blocks point at it.
MP_KernelSharpenContext MP_KernelSharpenCtx;
TaskFuncParams MP_KernelSharpenBlock{};

namespace {

constexpr int kGradientGeometryRow = 7;
constexpr int kGradientComboRow = 6;
constexpr int kGradientMaxRadius = 25;   // the window's radius at full size and slider 1
// Converts 16-bit channel sums to the 0..1 range.
constexpr float kInv65535 = 1.0f / 65535.0f;

// Valid only for blocks built on an MP_KernelSharpenContext, as every block in this file is.
const MP_KernelSharpenContext& ctx(const TaskFuncParams& t)
{
    return *static_cast<const MP_KernelSharpenContext*>(t.context);
}

// lumr r + lumg g + lumb b of the record, in single precision.
inline float luminance(const MP_Params* p, const MP_Color3f& c)
{
    return p->lumr * c.r + p->lumg * c.g + p->lumb * c.b;
}

inline MP_Color3f mixed(const MP_Color3f& a, const MP_Color3f& b, float w)   // w a + (1 - w) b
{
    const float k = 1.0f - w;
    return {w * a.r + k * b.r, w * a.g + k * b.g, w * a.b + k * b.b};
}

// The mean absolute luminance difference of the clipped 5 x 5 window around (x, y), on 0..1.
float flatness(const MP_KernelSharpenContext& c, int x, int y, int y0)
{
    // The window is clipped to the image, so a corner pixel has a 3 x 3 window of 9 pixels and an
    // inner one has 25.
    const int xa = std::max(0, x - 2), xb = std::min(c.width - 1, x + 2);
    const int ya = std::max(0, y - 2), yb = std::min(c.height - 1, y + 2);
    long long sum = 0;
    for (int yy = ya; yy <= yb; ++yy) {
        const unsigned short* row = c.maskBuffer + std::size_t(yy) * std::size_t(c.width);
        // y0 is the centre pixel's Y value, so each term is that pixel's distance in luminance
        // from its neighbours.
        for (int xx = xa; xx <= xb; ++xx) sum += std::abs(y0 - int(row[xx]));
    }
    // Dividing by the clipped count keeps edge windows from reading as flatter than they are.
    const int count = (xb - xa + 1) * (yb - ya + 1);
    // A window of equal values gives 0; the largest possible mean difference, 65535 per pixel,
    // gives 1.
    return float(sum) / 65535.0f / float(count);
}

}   // namespace

MP_GradientSharpenValues MP_GradientSharpenDerive(const MP_Params* params, int width)
{
    MP_GradientSharpenValues v{};
    const float psf = MP_FrameBoundedPreviewScale(params);
    // Slider 0.5 at preview scale 1 gives 1 + trunc(12) = 13; slider 1 gives 25, and a larger
    // preview scale is capped at 25.
    v.radius = std::min(kGradientMaxRadius, 1 + int(24.0f * MP_FrameSliderRow(params, 0) * psf));
    // Slider 0.25 gives 4 x 0.5 = 2.
    v.strength = 4.0f * std::sqrt(MP_FrameSliderRow(params, 1));
    const int intensity = int(100.0f * MP_FrameSliderRow(params, 2));
    // Width 1000 at slider 0.5 (I = 50) gives trunc(0.75 x 1000 x 50 / 100) = 375; slider 0 gives
    // the floor of 3.
    v.smoothing = std::max(3, int(0.75 * double(width) * double(intensity) / 100.0));
    return v;
}

MP_GradientAverage MP_GradientSharpenAverage(const unsigned short* src, const unsigned short* smoothed, int width,
                                             int height, int x, int y, int radius, float strength)
{
    // Radius 1 still gives a half size of 1, and radius 25 gives 12, so the window is 25 x 25 at
    // most.
    const int q = std::max(1, radius / 2);
    // At x = 0, dx0 is 0 and no left columns are read; at the right edge dx1 shrinks the same way.
    const int dx0 = std::max(-q, -x), dx1 = std::min(q, width - 1 - x);
    const int dy0 = std::max(-q, -y), dy1 = std::min(q, height - 1 - y);
    const int nc = dx1 - dx0 + 1, nr = dy1 - dy0 + 1;
    // b0 is the smoothed centre value that every difference in the window is taken against.
    const int b0 = smoothed[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    // Differences per row as integers, rows added in single precision.
    float gx = 0.0f, above = 0.0f, below = 0.0f;
    for (int dy = dy0; dy <= dy1; ++dy) {
        const unsigned short* row = smoothed + std::size_t(y + dy) * std::size_t(width) + std::size_t(x);
        int left = 0, right = 0;
        for (int dx = dx0; dx < 0; ++dx) left += b0 - int(row[dx]);
        for (int dx = 1; dx <= dx1; ++dx) right += b0 - int(row[dx]);
        // With as many columns on each side, the b0 terms cancel and gx is the sum of B on the
        // right minus the sum on the left.
        gx += float(left - right);
        // total includes the centre column; the centre row goes into neither above nor below, so
        // gy compares only the rows above and below the pixel.
        const int total = left + (b0 - int(row[0])) + right;
        if (dy < 0)
            above += float(total);
        else if (dy > 0)
            below += float(total);
    }
    const float gy = above - below;
    // Dividing by nc x nr makes gx and gy window means, so a clipped edge window does not shrink
    // the push.
    const float s = (200.0f / 65535.0f) / float(nc * nr) * (float(radius) * strength);
    MP_GradientAverage g{};
    g.u = s * gx;
    g.v = s * gy;
    const float tu = 2.0f * g.u, tv = 2.0f * g.v;
    // n grows with the fourth root of the line length: a length of 16 gives n = 2, and any length
    // below 16 gives n = 1.
    g.n = std::max(1, int(std::sqrt(std::sqrt(tu * tu + tv * tv))));
    // After n steps the first line has gone from (x - u, y - v) to (x + u, y + v), and the second
    // from (x - v, y + u) to (x + v, y - u), both centred on the pixel.
    const float stepX = tu / float(g.n), stepY = tv / float(g.n);
    float px = float(x) - g.u, py = float(y) - g.v;
    float qx = float(x) - g.v, qy = float(y) + g.u;
    // j runs to n inclusive, so each line gives n + 1 samples, 2n + 2 in all, added into sum,
    // which starts at zero.
    for (int j = 0; j <= g.n; ++j) {
        MP_tex2D16intBilinearAddRGB(px, py, width, height, src, &g.sum[0], &g.sum[1], &g.sum[2]);
        MP_tex2D16intBilinearAddRGB(qx, qy, width, height, src, &g.sum[0], &g.sum[1], &g.sum[2]);
        px += stepX;
        py += stepY;
        qx += stepY;
        qy -= stepX;
    }
    return g;
}

namespace {

// The sharpened colour of pixel (x, y): the push away from the directional average, damped in flat areas,
// limited where the luminance would move much, and drawn toward the pixel's own hue.
MP_Color3f sharpened(const MP_KernelSharpenContext& c, const MP_Params* params, int x, int y, const MP_Color3f& col)
{
    const MP_GradientAverage g =
        MP_GradientSharpenAverage(c.sourcePixels, c.valueBuffer, c.width, c.height, x, y, c.kernelRadius, c.gsStrength);
    // Divides by the 2n + 2 samples, which makes the average a mean on 0..1.
    const float scale = kInv65535 / float(2 * g.n + 2);
    const MP_Color3f a{float(g.sum[0]) * scale, float(g.sum[1]) * scale, float(g.sum[2]) * scale};
    const float l = c.gsStrength;
    // c1 = col + L (col - a): with L = 2, col 0.5 and a 0.4, the channel becomes 0.7.
    const MP_Color3f c1{col.r - l * (a.r - col.r), col.g - l * (a.g - col.g), col.b - l * (a.b - col.b)};

    const int y0 = c.maskBuffer[std::size_t(y) * std::size_t(c.width) + std::size_t(x)];
    // N = 0 gives v = 1 and keeps c1 whole; N = 1 on a window of flatness 0.25 gives v = 0.5, and
    // a flat window gives v = 0, which leaves the pixel unchanged.
    const float v = 1.0f + c.gsNoise * (std::sqrt(flatness(c, x, y, y0)) - 1.0f);
    const MP_Color3f c2 = mixed(c1, col, v);

    const float t = 1.0f - std::fabs(luminance(params, c2) - float(y0) / 65535.0f);
    // A = 0 keeps c2; A = 1 with a luminance shift of 0.5 gives t = 0.5 and w = 0.125.
    const float w = c.gsArtefacts * (t * t * t) + (1.0f - c.gsArtefacts);
    const MP_Color3f c3 = mixed(c2, col, w);

    MP_Color3f e{0.57735f, 0.57735f, 0.57735f};   // black has no hue: grey
    const float m2 = col.r * col.r + col.g * col.g + col.b * col.b;
    // The squared length is zero only for black.
    if (m2 > 0.0f) {
        const float m = std::sqrt(m2);
        e = {col.r / m, col.g / m, col.b / m};
    }
    float le = luminance(params, e);
    // The negated test also catches a NaN, which would otherwise spread into every channel.
    if (!(le > 0.0f))
        le = 0.001f;
    const float f = c.gsColour;
    // With F = 1, the result's luminance before clamping equals c3's, carried on the unit vector
    // of the pixel's own colour; with F = 0 the result is c3.
    const float k = luminance(params, c3) / le * f;
    auto clamp01 = [](float z) { return z > 0.0f ? (z < 1.0f ? z : 1.0f) : 0.0f; };
    return {clamp01(k * e.r + (1.0f - f) * c3.r), clamp01(k * e.g + (1.0f - f) * c3.g),
            clamp01(k * e.b + (1.0f - f) * c3.b)};
}

}   // namespace

// Writes each pixel of its rows straight from the sharpened colour; only the output image is
// written, so neighbouring bands never see each other's results.
void MP_MT_GradientSharpenFastSlice(TaskFuncParams t)
{
    const MP_KernelSharpenContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* s = c.sourcePixels + 3 * (row + std::size_t(x));
            unsigned short* d = c.imagePixels + 3 * (row + std::size_t(x));
            const MP_Color3f col{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
            const MP_Color3f r = sharpened(c, t.params, x, y, col);
            d[0] = MP_FloatToUShort(r.r);
            d[1] = MP_FloatToUShort(r.g);
            d[2] = MP_FloatToUShort(r.b);
        }
    }
}

// Hands the sharpening to MP_FrameBlendPixel, which applies geometry row 7 together with the layer
// method and opacity set from row 6.
void MP_MT_GradientSharpenSlice(TaskFuncParams t)
{
    const MP_KernelSharpenContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            MP_FrameBlendPixel(c, t.params, kGradientGeometryRow, x, y, c.sourcePixels + i, c.imagePixels + i,
                               [&](MP_Color3f col) { return sharpened(c, t.params, x, y, col); });
        }
    }
}

// The driver comes after the workers it starts, so a build of this file inside another namespace starts its
// own workers.
namespace {

// The planes a run owns, freed on every way out. The scratch block belongs to the engine.
struct OwnedPlanes {
    unsigned short* luminance = nullptr;
    unsigned short* smoothed = nullptr;
    // Runs on every return of the driver, the failure returns after step 2 included.
    ~OwnedPlanes()
    {
        MP_Free(smoothed);
        MP_Free(luminance);
    }
};

}   // namespace

int MP_MT_calcPixelGradientSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                   int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    const char* key = "MP_calcPixelGradientSharpen";
    // A null image or record is refused before anything is allocated.
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;

    // 1. Values of the rows.
    const MP_GradientSharpenValues values = MP_GradientSharpenDerive(params, width);

    // 2. Y, B and the output image (the scratch block).
    const std::size_t planeBytes = MP_FrameImageBytes(width, height, 2);
    // The planes take 2 bytes per pixel (one 16-bit value) and the output takes 6 (three 16-bit
    // channels).
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    OwnedPlanes planes;
    planes.luminance = static_cast<unsigned short*>(MP_Malloc(planeBytes));
    // Each allocation is tried only if the one before it succeeded, so one null test below covers
    // all three.
    planes.smoothed = planes.luminance ? static_cast<unsigned short*>(MP_Malloc(planeBytes)) : nullptr;
    unsigned short* output = planes.smoothed ? MP_GetBuffer(imageBytes) : nullptr;
    // Nothing has been written to dst yet, and the destructor frees whichever planes were
    // allocated.
    if (!output) {
        MP_FrameLogFailure(key, "planes or scratch block not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3. Geometry sets.
    if (!MP_FramePrepareGeometry(key, width, height, kGradientGeometryRow, params))
        return MP_OUTOFMEMORY;

    // 4. Luminance plane Y.
    MP_KernelSharpenContext& c = MP_KernelSharpenCtx;
    c.width = width;
    c.height = height;
    c.kernelRadius = values.radius;
    // The fields from loopStep onward are reset because the shared context may still hold values
    // from another driver of the module.
    c.loopStep = 1;
    c.sourcePixels = src;
    c.imagePixels = output;
    c.maskBuffer = planes.luminance;
    c.valueBuffer = planes.smoothed;
    c.secondImage = nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_KernelSharpenBlock, &c, params);
    // Fills maskBuffer, plane Y, which both flatness and the smoothing read.
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);

    // 5. B: Y smoothed very broadly (three box passes of together radius S). Without its work buffer the blur
    // leaves B unsmoothed, and the gradients would silently come out differently.
    std::memcpy(planes.smoothed, planes.luminance, planeBytes);
    // Blurs B in place, with kernel size S and 3 as the pass count.
    const int blurred = MP_MT_BlurUnsignedShortBufferKernelSize(values.smoothing, 3, width, height, planes.smoothed,
                                                                planes.smoothed, 2, 2);
    // Whatever the blur's code, the driver reports MP_OUTOFMEMORY.
    if (blurred != MP_SUCCESS) {
        MP_FrameLogFailure(key, "smoothing blur failed", blurred);
        return MP_OUTOFMEMORY;
    }

    // 6. Context and worker.
    c.gsStrength = values.strength;
    c.gsNoise = params->p[4][0];
    c.gsArtefacts = params->p[3][0];
    c.gsColour = params->p[5][0];
    MP_FrameSetLayerBlend(&c, params, kGradientComboRow);
    // The plain worker is chosen when MP_DetailUseBlend says the layer blend can be skipped.
    const MP_SliceWorker worker = MP_DetailUseBlend(c) ? MP_MT_GradientSharpenSlice : MP_MT_GradientSharpenFastSlice;

    // 7. Band passes, progress after every pass; 8. the result into dst (skipped after a cancel).
    block = MP_FrameBlock(&MP_KernelSharpenBlock, &c, params);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryPass);
    MP_FrameCopyResult(dst, output, imageBytes);
    // The planes are freed when the driver returns, so the shared context must not keep pointers
    // to them.
    c.maskBuffer = nullptr;
    c.valueBuffer = nullptr;
    return MP_SUCCESS;
}

bool MP_RegisterKernelSharpenDrivers()
{
    // Each registration is attempted even after a failure, because the call comes before && ok;
    // the result is true only if all three succeed.
    bool ok = MP_RegisterDriver("MP_calcPixelGradientSharpen", MP_MT_calcPixelGradientSharpen);
    ok = MP_RegisterDriver("MP_calcPixelKernelSharpen", MP_MT_calcPixelKernelSharpen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelKernelRGBSharpen", MP_MT_calcPixelKernelRGBSharpen) && ok;
    return ok;
}
