/*
 * Blurs along a line drawn by the user, or sharpens away from the average along it, then lets a
 * mask curve over source luminance decide per pixel how much of the result replaces the source.
 * The four drivers share runLineBlur, which converts the line to pixels, takes a scratch block,
 * fills MP_NeighbourhoodCtx, runs a table pass that writes the mask curve into MP_PowTable (and
 * MP_CurveTable for sharpening), and then runs band passes. The directional workers average
 * samples along a motion path computed once per task; the axis workers read a box-blurred image
 * instead. Both feed glowAndMask, except sharpening, which mixes its own way.
 */
#include "motion_blur.h"

#include "blur_family.h"
#include "common/log.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_math.h"
#include "mp_state.h"
#include "slice_workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;
// Scaled by the preview scale in motionPath, so previews take proportionally fewer samples.
constexpr int kMaxPathLength = 500;   // samples at preview scale 1
// Positions from lines far outside the image stay inside the int range before they are truncated.
constexpr float kPositionLimit = 1.0e9f;

// A finite float, or 0.
float finite(float v)
{
    // Keeps NaN or infinite line coordinates from reaching the path arithmetic.
    return std::isfinite(v) ? v : 0.0f;
}

inline int truncPosition(float v)
{
    // NaN fails the self-comparison; clamping before the cast avoids converting an out-of-range
    // float to int.
    if (!(v == v))
        return 0;
    return int(std::clamp(v, -kPositionLimit, kPositionLimit));
}

// The mask curve's index: the luminance on the 16-bit scale, clamped to the table (NaN reads entry 0).
inline int maskIndex(float lum)
{
    // Example: luminance 0.5 gives 32767.5, index 32767; a NaN fails both comparisons and reads
    // entry 0.
    const float v = lum * 65535.0f;
    return v > 0.0f ? (v < 65535.0f ? int(v) : 65535) : 0;
}

inline float luminance(const MP_Params* p, MP_Color3f c)
{
    return p->lumr * c.r + p->lumg * c.g + p->lumb * c.b;
}

// The motion path of the drawn line, the same for every pixel of the run.
struct MotionPath {
    float startX, startY;   // offset of the first sample from the pixel: -dX/8, -dY/8
    float incX, incY;
    int n;
    float factor;           // (step / len) x 1/65535, taken once as a float
};

// Example: a horizontal line of 800 pixels gives qx = 200, len 200, step 1, 200 samples one pixel
// apart from x - 100 on. A line of 8000 gives len0 2000, step trunc(1000^0.125) = 2, len cut to
// 500 at scale 1, 250 samples eight pixels apart covering 2000 pixels.
MotionPath motionPath(const MP_NeighbourhoodContext& c, const MP_Params* params)
{
    const float dx = finite(c.blurLine[2] - c.blurLine[0]), dy = finite(c.blurLine[3] - c.blurLine[1]);
    const float qx = dx / 4.0f, qy = dy / 4.0f;
    const float root = std::sqrt(qx * qx + qy * qy);
    // A line beyond any image is still a bounded path: its length only ever meets the limit below.
    const double len0 = root < 2.0e9f ? std::trunc(double(root)) : 2.0e9;
    // step is taken from the uncapped len0, so long lines spread their limited samples farther
    // apart.
    const int step = std::max(1, int(std::pow(double(MP_fmax(float(len0 - 1000.0), 0.0f)), 0.125)));
    const int maxLen = int(float(kMaxPathLength) * MP_FrameBoundedPreviewScale(params));
    // At least 1, so add stays finite for a zero-length line.
    const int len = std::max(1, int(std::min(len0, double(maxLen))));
    // Rounds up, so a step not dividing len adds one sample and the average can exceed 1.
    const int n = (len + step - 1) / step;
    const float add = float(step) / float(len);
    return {-dx / 8.0f, -dy / 8.0f, add * qx, add * qy, n, add * kInv65535};
}

// The path average of pixel (x, y). kChecked false: the caller knows every sample lies inside the image.
template <bool kChecked>
MP_Color3f pathAverage(const MP_NeighbourhoodContext& c, const MotionPath& m, int x, int y)
{
    const unsigned short* src = c.sourcePixels;
    const int w = c.width, h = c.height;
    float xs = float(x) + m.startX, ys = float(y) + m.startY;
    // Integer sums of 16-bit samples; factor turns the sum into a 0..1 average in one multiply.
    std::int32_t r = 0, g = 0, b = 0;
    for (int i = 0; i < m.n; ++i) {
        int col = truncPosition(xs), row = truncPosition(ys);
        if (kChecked) {
            if (c.panorama) {
                col %= w;   // a true modulo: a sample may lie several widths beyond the side
                if (col < 0) col += w;
            } else {
                col = std::clamp(col, 0, w - 1);
            }
            row = std::clamp(row, 0, h - 1);
        }
        // Row-major, three channels per pixel.
        const unsigned short* px = src + (std::size_t(row) * std::size_t(w) + std::size_t(col)) * 3;
        r += px[0];
        g += px[1];
        b += px[2];
        xs += m.incX;
        ys += m.incY;
    }
    return {float(r) * m.factor, float(g) * m.factor, float(b) * m.factor};
}

// Both path ends inside columns 2..w - 3 and rows 2..h - 3: every sample lies inside the image.
bool pathInside(const MP_NeighbourhoodContext& c, const MotionPath& m, int x, int y)
{
    // The two ends lie at plus and minus the start offset from the pixel, with a two-pixel margin
    // on each side.
    const float x0 = float(x) + m.startX, y0 = float(y) + m.startY;
    const float x1 = float(x) - m.startX, y1 = float(y) - m.startY;
    const auto inside = [](float v, int size) {
        const int t = truncPosition(v);
        return t >= 2 && t <= size - 3;
    };
    return inside(x0, c.width) && inside(x1, c.width) && inside(y0, c.height) && inside(y1, c.height);
}

MP_Color3f pathAverageAt(const MP_NeighbourhoodContext& c, const MotionPath& m, int x, int y)
{
    // Panorama always takes the checked path, since only it wraps columns.
    return !c.panorama && pathInside(c, m, x, y) ? pathAverage<false>(c, m, x, y) : pathAverage<true>(c, m, x, y);
}

// Glow and mask of the three blurs: cg = min(1, 0.707 (c0^2 + ca^2)), ca' = g cg + (1 - g) ca, then the
// mask value v of the source's luminance mixes ca' into c0.
MP_Color3f glowAndMask(const MP_Params* params, float glow, MP_Color3f c0, MP_Color3f ca)
{
    // The mask is read at the source colour's luminance. Example with glow 0.5, c0 0.4, ca 0.6 and
    // mask 1: cg 0.368, lit 0.484, result 0.484; mask 0 returns c0.
    const float v = MP_PowTable[maskIndex(luminance(params, c0))];
    const float keep = 1.0f - glow, nv = 1.0f - v;
    const auto channel = [&](float base, float avg) {
        const float cg = std::min(1.0f, 0.707f * (base * base + avg * avg));
        const float lit = glow * cg + keep * avg;
        return base * nv + v * lit;
    };
    return {channel(c0.r, ca.r), channel(c0.g, ca.g), channel(c0.b, ca.b)};
}

inline MP_Color3f normalised(const unsigned short* px)
{
    return {MP_UShortToFloat(px[0]), MP_UShortToFloat(px[1]), MP_UShortToFloat(px[2])};
}

// An average above 1 (a step that does not divide the length) ends at full scale: the store clamps.
inline void storePlain(unsigned short* out, MP_Color3f v)
{
    out[0] = MP_FloatToUShort(v.r);
    out[1] = MP_FloatToUShort(v.g);
    out[2] = MP_FloatToUShort(v.b);
}

void splineRow2(TaskFuncParams t, float* table)
{
    const float* r = t.params->p[2];
    // Passes the even-indexed entries of row 2 first, then the odd-indexed ones, with the slice
    // range [start, end).
    MP_calcSplineTable(t.start, t.end, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9],
                       r[11]);
}

}   // namespace

void MP_MT_BlurMaskTableSlice(TaskFuncParams t)
{
    splineRow2(t, MP_PowTable);
}

void MP_MT_DirSharpenTablesSlice(TaskFuncParams t)
{
    // The task range may reach past MP_CurveTable, so writes stop at its size. Example: i = 32768
    // stores about 0.5^0.65 = 0.637.
    const int end = std::min(t.end, MP_CURVE_TABLE_SIZE);
    for (int i = t.start; i < end; ++i)
        MP_CurveTable[i] = static_cast<float>(std::pow(double(float(i) * kInv65535), 0.65));
    splineRow2(t, MP_PowTable);
}

// Reads sourcePixels and writes imagePixels, the scratch block, so samples never see results.
void MP_MT_DirBlurSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const MotionPath m = motionPath(c, t.params);
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
            const MP_Color3f c0 = normalised(c.sourcePixels + i);
            storePlain(c.imagePixels + i, glowAndMask(t.params, c.blurGlow, c0, pathAverageAt(c, m, x, y)));
        }
    }
}

void MP_MT_DirBlurBlendSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const MotionPath m = motionPath(c, t.params);
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
            MP_FrameBlendPixel(c, t.params, 4, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f b) {
                return glowAndMask(t.params, c.blurGlow, b, pathAverageAt(c, m, x, y));
            });
        }
    }
}

void MP_MT_AxisBlurSlice(TaskFuncParams t)
{
    // blurredImage is either the source (radius 0) or the box-blurred scratch block; the result
    // goes straight into dst.
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
            const MP_Color3f c0 = normalised(c.sourcePixels + i);
            storePlain(c.imagePixels + i, glowAndMask(t.params, c.blurGlow, c0, normalised(c.blurredImage + i)));
        }
    }
}

void MP_MT_AxisBlurBlendSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
            const unsigned short* blurred = c.blurredImage + i;
            MP_FrameBlendPixel(c, t.params, 4, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f b) {
                return glowAndMask(t.params, c.blurGlow, b, normalised(blurred));
            });
        }
    }
}

void MP_MT_DirSharpenSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const MotionPath m = motionPath(c, t.params);
    const float k = c.blurGlow, keep = 1.0f - k;
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
            MP_FrameBlendPixel(c, t.params, 4, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f c0) {
                const MP_Color3f ca = pathAverage<true>(c, m, x, y);
                const float v = MP_PowTable[maskIndex(luminance(t.params, c0))], nv = 1.0f - v;
                const auto channel = [&](float base, float avg) {
                    const float d = std::fabs(avg - base);
                    const float scaled = 65535.0f * d;   // at most 65535: an average above 1 cannot pass the table
                    const float l = MP_CurveTable[scaled < 65535.0f ? int(scaled) : 65535];
                    const float sharp = avg < base ? base + l : base - l;
                    const float pushed = base * keep + sharp * k;
                    return base * nv + v * pushed;
                };
                return MP_Color3f{channel(c0.r, ca.r), channel(c0.g, ca.g), channel(c0.b, ca.b)};
            });
        }
    }
}

namespace {

enum class LineBlur { Directional, Horizontal, Vertical, Sharpen };

struct LineRun {
    const char* key;
    LineBlur kind;
};

int truncRadius(float extent)
{
    const double r = double(extent) * 0.125;
    // Example: an extent of 400 pixels gives radius 50.
    return r > 0.0 ? (r < 1.0e9 ? int(r) : 1000000000) : 0;   // NaN counts as 0
}

int runLineBlur(const LineRun& run, int width, int height, unsigned short* src, unsigned short* dst,
                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const float* line = params->p[1];
    // Row 1 holds fractions of the image size; non-finite entries count as 0.
    const float x1 = finite(line[0]) * float(width), y1 = finite(line[1]) * float(height);
    const float x2 = finite(line[2]) * float(width), y2 = finite(line[3]) * float(height);

    // Six bytes per pixel: three 16-bit channels.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    // Checked before any pass, so a failure leaves dst untouched.
    if (!scratch) {
        LogPrintf("%s: no scratch buffer (%d)\n", run.key, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    MP_calcGeometrySets(width, height, 4, params);

    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.geometryRow = 4;
    c.blurGlow = MP_FrameSliderRow(params, 0);
    c.blurLine[0] = x1;
    c.blurLine[1] = y1;
    c.blurLine[2] = x2;
    c.blurLine[3] = y2;
    c.panorama = MP_UI_GetPanoramaMode() != 0 ? 1 : 0;
    c.wrapColumns = nullptr;
    const bool blended = MP_FrameSetLayerBlend(&c, params, 3);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // Must precede the band passes, which read MP_PowTable and, for sharpening, MP_CurveTable.
    MP_FrameRunTablePass(run.kind == LineBlur::Sharpen ? MP_MT_DirSharpenTablesSlice : MP_MT_BlurMaskTableSlice,
                         block);
    MP_invalidatePowTables();   // MP_PowTable holds the mask curve now

    MP_SliceWorker worker = nullptr;
    switch (run.kind) {
    case LineBlur::Directional:
    case LineBlur::Sharpen:
        c.imagePixels = scratch;
        // Sharpening ignores the blend flag because its worker blends each pixel itself.
        worker = run.kind == LineBlur::Sharpen ? MP_MT_DirSharpenSlice
                                               : MP_FrameChooseWorker(c, MP_MT_DirBlurSlice, MP_MT_DirBlurBlendSlice);
        break;
    case LineBlur::Horizontal:
    case LineBlur::Vertical: {
        const bool horizontal = run.kind == LineBlur::Horizontal;
        const int r = truncRadius(std::fabs(horizontal ? x2 - x1 : y2 - y1));
        // With radius 0 no blur runs and the source serves as the blurred image.
        c.blurredImage = src;
        if (r > 0) {
            const auto blur = horizontal ? MP_MT_BoxBlurHorizontal : MP_MT_BoxBlurVertical;
            const int rc = blur(r, width, height, src, scratch, srcBytesPerPixel, dstBytesPerPixel);
            // Only scratch has been written, so returning here leaves dst unchanged.
            if (rc != MP_SUCCESS) {
                LogPrintf("%s: box blur failed (%d)\n", run.key, rc);
                return rc;
            }
            c.blurredImage = scratch;
        }
        c.imagePixels = dst;
        worker = blended ? MP_MT_AxisBlurBlendSlice : MP_MT_AxisBlurSlice;
        break;
    }
    }
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryPass);
    // Only these kinds wrote into scratch; the axis kinds already wrote dst.
    if (run.kind == LineBlur::Directional || run.kind == LineBlur::Sharpen)
        MP_FrameCopyResult(dst, scratch, bytes);
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelDirBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params)
{
    return runLineBlur({"MP_calcPixelDirBlur", LineBlur::Directional}, width, height, src, dst, srcBytesPerPixel,
                       dstBytesPerPixel, params);
}

int MP_MT_calcPixelHorBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params)
{
    return runLineBlur({"MP_calcPixelHorBlur", LineBlur::Horizontal}, width, height, src, dst, srcBytesPerPixel,
                       dstBytesPerPixel, params);
}

int MP_MT_calcPixelVerBlur(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params)
{
    return runLineBlur({"MP_calcPixelVerBlur", LineBlur::Vertical}, width, height, src, dst, srcBytesPerPixel,
                       dstBytesPerPixel, params);
}

int MP_MT_calcPixelDirSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runLineBlur({"MP_calcPixelDirSharpen", LineBlur::Sharpen}, width, height, src, dst, srcBytesPerPixel,
                       dstBytesPerPixel, params);
}

bool MP_RegisterMotionBlurDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelDirBlur", MP_MT_calcPixelDirBlur);
    ok = MP_RegisterDriver("MP_calcPixelHorBlur", MP_MT_calcPixelHorBlur) && ok;
    ok = MP_RegisterDriver("MP_calcPixelVerBlur", MP_MT_calcPixelVerBlur) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDirSharpen", MP_MT_calcPixelDirSharpen) && ok;
    return ok;
}
