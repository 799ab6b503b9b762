/*
 * Three in-place soft glow drivers (contour, RGB contrast, border light) share runSoftGlow. It
 * reads the slider rows into the shared neighbourhood context, gets a half-scale guide plane
 * (three planes for RGB contrast), fills the mask curve, computes and blurs the guide, and then
 * runs a final band pass that rewrites dst pixel by pixel. The contour guide marks whether each
 * pixel is brighter or darker than its 7 x 7 neighbourhood, the RGB guide is the halved image per
 * channel, and the border guide is flat mid-grey with set values on the four edges. The mask curve
 * and the guide must both be complete before the final pass, which reads them through the context.
 */
#include "soft_glow.h"

#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_workers.h"
#include "soft_contrast.h"
#include "soft_gain.h"
#include "soft_guide.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr float kInv32767 = 3.0518509e-05f;   // 1/32767: the guides are half-scale

enum class Op { Contour, RGBContrast, Borderlight };

// Context fields of this group (MP_NeighbourhoodContext's free operation values): strength s and its
// magnitude k; the border light's four border samples in opInt.
enum { kS = 0, kK = 1 };
// The slice writes opInt[kLeft + k] for k = 0..3, so params rows 2, 3, 4 and 5 feed left, right,
// top and bottom in this order.
enum { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// Every worker's context pointer is the shared MP_NeighbourhoodContext that runSoftGlow fills
// before building the task block.
const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

inline float guideValue(const unsigned short* plane, std::size_t i)
{
    // Samples are read as signed and scaled, so the stored range 0..32767 maps to 0..1, and 16384
    // maps to about 0.50002.
    return float(reinterpret_cast<const short*>(plane)[i]) * kInv32767;
}

// The gain of a value x in 0..1 against the blurred guide m: a guide of 0.5 leaves x (nearly) as it is,
// a brighter guide lifts it, a darker one lowers it, by the strength k. Never negative.
inline float softGain(float x, float m, float k)
{
    // With k = 0 the gain is exactly 1. With k = 1 it is the overlay result divided by x. The
    // 0.001 keeps x = 0 finite.
    return std::max(0.0f, MP_SoftOverlay(x, m) / (x + 0.001f) * k + (1.0f - k));
}

// ---- Per-pixel colours (normalised) ------------------------------------------------------------------

inline MP_Color3f contourPixel(const MP_NeighbourhoodContext& c, float m, MP_Color3f x)
{
    // Green counts twice here, as in the contour guide's level, so the gain and the guide measure
    // the same luminance.
    const float lum = (x.r + 2.0f * x.g + x.b) * 0.25f;
    const float f = softGain(lum, m, c.opValue[kK]);
    const float w = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float nw = 1.0f - w;
    // Only the gained share is clamped to 1. The unmasked share nw keeps the channel as it is, so
    // w = 0 returns x unchanged.
    auto channel = [&](float ch) { return w * std::min(f * ch, 1.0f) + nw * ch; };
    return {channel(x.r), channel(x.g), channel(x.b)};
}

inline MP_Color3f rgbPixel(const MP_NeighbourhoodContext& c, const float m[3], MP_Color3f x)
{
    // Unlike the other two rules, each channel gets its own gain against its own guide plane. Only
    // the mask weight uses the plain mean.
    const float k = c.opValue[kK];
    const float lum = (x.r + x.g + x.b) * 0.3333f;
    const float w = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float nw = 1.0f - w;
    auto channel = [&](float ch, float mc) { return w * std::min(softGain(ch, mc, k) * ch, 1.0f) + nw * ch; };
    return {channel(x.r, m[0]), channel(x.g, m[1]), channel(x.b, m[2])};
}

inline MP_Color3f borderPixel(const MP_NeighbourhoodContext& c, float m, MP_Color3f x)
{
    const float lum = (x.r + x.g + x.b) * 0.33333f;
    const float f = softGain(lum, m, c.opValue[kK]);
    const float w = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float nw = 1.0f - w;
    auto channel = [&](float ch) { return w * std::min(f * ch, 1.0f) + nw * ch; };
    return {channel(x.r), channel(x.g), channel(x.b)};
}

// The final pass of a normalised pixel rule: plain (the round trip of the rule's colour) or through the
// frame's output rule. Each pixel reads only itself and its guide samples, so rows may be written in place.
template <bool Blend, class Pixel>
void finalRows(TaskFuncParams t, int geometryRow, Pixel&& pixel)
{
    // Rows [t.start, t.end) of the shared image are rewritten in place. The guide index i is the
    // pixel's index in a width x height plane.
    const MP_NeighbourhoodContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            unsigned short* px = c.imagePixels + 3 * i;
            if constexpr (Blend) {
                // The pixel is both source and destination of the output rule, which receives the
                // rule's normalised colour.
                MP_FrameBlendPixel(c, t.params, geometryRow, x, y, px, px,
                                   [&](MP_Color3f c0) { return pixel(c, i, c0); });
            } else {
                const MP_Color3f c0{MP_UShortToFloat(px[0]), MP_UShortToFloat(px[1]), MP_UShortToFloat(px[2])};
                const MP_Color3f o = pixel(c, i, c0);
                px[0] = MP_FloatToUShort(o.r);
                px[1] = MP_FloatToUShort(o.g);
                px[2] = MP_FloatToUShort(o.b);
            }
        }
    }
}

auto contourAt = [](const MP_NeighbourhoodContext& c, std::size_t i, MP_Color3f c0) {
    return contourPixel(c, guideValue(c.maskBuffer, i), c0);
};

auto rgbAt = [](const MP_NeighbourhoodContext& c, std::size_t i, MP_Color3f c0) {
    // The three guide planes lie back to back (R, G, B), each width x height samples, as the RGB
    // guide slice writes them.
    const std::size_t plane = std::size_t(c.width) * std::size_t(c.height);
    const float m[3] = {guideValue(c.maskBuffer, i), guideValue(c.maskBuffer, plane + i),
                        guideValue(c.maskBuffer, 2 * plane + i)};
    return rgbPixel(c, m, c0);
};

auto borderAt = [](const MP_NeighbourhoodContext& c, std::size_t i, MP_Color3f c0) {
    return borderPixel(c, guideValue(c.maskBuffer, i), c0);
};

// ---- Driver ------------------------------------------------------------------------------------------

const char* keyOf(Op op)
{
    // The key is the registered driver name. It is used for failure logs and geometry preparation.
    // The empty string is reached only for a value outside the three enumerators.
    switch (op) {
    case Op::Contour: return "MP_calcPixelSoftContour";
    case Op::RGBContrast: return "MP_calcPixelSoftRGBContrast";
    case Op::Borderlight: return "MP_calcPixelSoftBorderlight";
    }
    return "";
}

// Frees the malloc'd guide on every return path of runSoftGlow. The border light's plane comes
// from MP_GetBuffer and is never stored here.
struct OwnedGuide {
    unsigned short* plane = nullptr;
    ~OwnedGuide() { MP_Free(plane); }
};

int runSoftGlow(Op op, int width, int height, unsigned short* dst, MP_Params* params)
{
    if (!dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const char* key = keyOf(op);
    const bool border = op == Op::Borderlight;
    // Border light has four extra border rows (2..5), so its mask curve, layer and geometry rows
    // are 6, 7 and 8 instead of 2, 3 and 4.
    const int comboRow = border ? 7 : 3;
    const int geometryRow = border ? 8 : 4;

    // 1. Rows.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // v0 sets the blur size and v1 the strength. For v in 0..1, contour gives rho 0.05..0.10 and s
    // -3..3, RGB contrast gives rho 0.005..0.03 and s 0..2, and border light gives rho 0.05..0.30
    // and s -4..4.
    const float v0 = MP_FrameSlider01(params->p[0][0]), v1 = MP_FrameSlider01(params->p[1][0]);
    float rho = 0.0f, s = 0.0f;
    switch (op) {
    case Op::Contour:
        rho = v0 * 0.05f + 0.05f;
        s = v1 * 6.0f - 3.0f;
        break;
    case Op::RGBContrast:
        rho = v0 * 0.025f + 0.005f;
        s = 2.0f * v1;
        break;
    case Op::Borderlight:
        rho = v0 * 0.25f + 0.05f;
        s = v1 * 8.0f - 4.0f;
        for (int k = 0; k < 4; ++k) {
            // s is already set, so a negative strength mirrors each border value. For example, v =
            // 0.25 gives int(24575.25) = 24575, or 32767 - 24575 = 8192 when s < 0.
            const int value = int((1.0f - MP_FrameSlider01(params->p[2 + k][0])) * 32767.0f);
            c.opInt[kLeft + k] = s < 0.0f ? 32767 - value : value;
        }
        break;
    }
    // The guide slices read the sign from kS to invert the guide. softGain takes the magnitude
    // from kK.
    c.opValue[kS] = s;
    c.opValue[kK] = std::fabs(s);

    // 2. The guide plane(s): malloc for contour and glow, the engine's scratch block for border light.
    const int planes = op == Op::RGBContrast ? 3 : 1;
    OwnedGuide owned;
    unsigned short* guide = nullptr;
    if (border) {
        guide = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    } else {
        // Two bytes per sample times the plane count, so RGB contrast gets three consecutive
        // planes.
        owned.plane = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2 * planes)));
        guide = owned.plane;
    }
    if (!guide) {
        MP_FrameLogFailure(key, "guide plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3. Geometry.
    if (!MP_FramePrepareGeometry(key, width, height, geometryRow, params))
        return MP_OUTOFMEMORY;

    c.width = width;
    c.height = height;
    c.loopStep = 1;
    // Source and image are both dst: the guide slices read dst, and the final pass overwrites it.
    c.sourcePixels = dst;
    c.imagePixels = dst;
    c.maskBuffer = guide;
    c.secondImage = nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);

    // 4. The mask curve.
    MP_FrameRunTablePass(border ? MP_MT_SplineTableSliceRow6 : MP_MT_SplineTableSliceRow2, block);

    // 5. The guide, no progress; the border guide in one task over all rows.
    switch (op) {
    case Op::Contour:
        MP_FrameRunBandPasses(MP_MT_SoftContourGuideSlice, block, height, MP_ProgressCadence::None);
        break;
    case Op::RGBContrast:
        MP_FrameRunBandPasses(MP_MT_SoftRGBGuideSlice, block, height, MP_ProgressCadence::None);
        break;
    case Op::Borderlight: {
        // The border guide runs as one task over all rows and is awaited before the blur reads the
        // plane.
        TaskFuncParams all = block;
        all.start = 0;
        all.end = height;
        all.index = 0;
        MP_MT_StartTask(MP_MT_BorderGuideSlice, all);
        MP_MT_WaitForTasks();
        break;
    }
    }
    if (MP_UI_GetAbort()) {
        // The pointer is cleared because the owned guide is freed when this function returns.
        c.maskBuffer = nullptr;
        return MP_SUCCESS;   // cancelled before dst was written
    }

    // 6. Blur each guide plane in place; an unblurred guide must not become the image.
    const int R = MP_SoftGuideBlurRadius(width, height, rho);
    const std::size_t planeSamples = std::size_t(width) * std::size_t(height);
    for (int k = 0; k < planes; ++k) {
        short* plane = reinterpret_cast<short*>(guide) + std::size_t(k) * planeSamples;
        // Each plane is blurred separately in place. Any failure returns MP_OUTOFMEMORY, whatever
        // code the blur gave, and that code is logged.
        const int blurred = MP_SoftGuideBlur(width, height, plane, R, 2, !border, nullptr);
        if (blurred != MP_SUCCESS) {
            c.maskBuffer = nullptr;
            MP_FrameLogFailure(key, "guide blur failed", blurred);
            return MP_OUTOFMEMORY;
        }
    }

    // 7. Final pass into dst, progress after every eighth pass.
    const bool blended = MP_FrameSetLayerBlend(&c, params, comboRow);
    MP_SliceWorker worker = nullptr;
    switch (op) {
    case Op::Contour: worker = blended ? MP_MT_SoftContourBlendSlice : MP_MT_SoftContourSlice; break;
    case Op::RGBContrast: worker = blended ? MP_MT_SoftRGBContrastBlendSlice : MP_MT_SoftRGBContrastSlice; break;
    case Op::Borderlight: worker = blended ? MP_MT_SoftBorderlightBlendSlice : MP_MT_SoftBorderlightSlice; break;
    }
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryEighthPass);
    // The guide must not stay reachable through the shared context after it is freed.
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

}   // namespace

// ---- Workers -----------------------------------------------------------------------------------------

void MP_MT_SoftContourGuideSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const int width = c.width, height = c.height;
    // A negative strength mirrors the guide, so brighter-than-neighbours pixels get the dark
    // value.
    const bool invert = c.opValue[kS] < 0.0f;
    short* guide = reinterpret_cast<short*>(c.maskBuffer);
    auto level = [&](int x, int y) {
        const unsigned short* px = c.imagePixels + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
        // Luminance weighted 1:2:1, as in contourPixel, as an integer 0..65535.
        return (long long)((int(px[0]) + 2 * int(px[1]) + int(px[2])) >> 2);
    };
    // Column sums of the window's rows, then the window sums along the row: exact integer sums, the same as
    // adding the 7 x 7 values one by one.
    std::vector<long long> columns(std::size_t(width), 0);
    for (int y = t.start; y < t.end; ++y) {
        // The window is clipped to the image, so edge pixels average fewer neighbours. The rows
        // read may lie outside this slice, which is safe because dst is not written in this pass.
        const int y0 = std::max(0, y - 3), y1 = std::min(height - 1, y + 3);
        for (int x = 0; x < width; ++x) {
            long long sum = 0;
            for (int v = y0; v <= y1; ++v) sum += level(x, v);
            columns[std::size_t(x)] = sum;
        }
        const long long rows = y1 - y0 + 1;
        long long window = 0;
        int x0 = 0, x1 = -1;   // columns [x0, x1] in the running window
        for (int x = 0; x < width; ++x) {
            const int want0 = std::max(0, x - 3), want1 = std::min(width - 1, x + 3);
            while (x1 < want1) window += columns[std::size_t(++x1)];
            while (x0 < want0) window -= columns[std::size_t(x0++)];
            const long long cc = level(x, y);
            // The number of neighbours, with the centre pixel excluded.
            const long long count = rows * (x1 - x0 + 1) - 1;
            // The mean difference to the neighbours, toward zero; a pixel without neighbours has none.
            const long long tmean = count > 0 ? (count * cc - (window - cc)) / count : 0;
            // Only the sign is kept. Unmasked, this stores 1, 16384 or 32767; inverted, it stores
            // 32766, 16383 or 0.
            const int v = tmean < 0 ? -16383 : tmean > 0 ? 16383 : 0;
            guide[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                static_cast<short>(invert ? 16383 - v : v + 16384);
        }
    }
}

void MP_MT_SoftContourSlice(TaskFuncParams t)
{
    finalRows<false>(t, 4, contourAt);
}

void MP_MT_SoftContourBlendSlice(TaskFuncParams t)
{
    finalRows<true>(t, 4, contourAt);
}

void MP_MT_SoftRGBGuideSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const bool invert = c.opValue[kS] < 0.0f;
    const std::size_t plane = std::size_t(c.width) * std::size_t(c.height);
    short* guide = reinterpret_cast<short*>(c.maskBuffer);
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width);
    const std::size_t last = std::size_t(t.end) * std::size_t(c.width);
    for (std::size_t i = first; i < last; ++i) {
        const unsigned short* px = c.imagePixels + 3 * i;
        for (int k = 0; k < 3; ++k) {
            // Halving fits the 16-bit sample into 0..32767, the positive range of a signed short.
            const int half = px[k] >> 1;
            guide[std::size_t(k) * plane + i] = static_cast<short>(invert ? 32767 - half : half);
        }
    }
}

void MP_MT_SoftRGBContrastSlice(TaskFuncParams t)
{
    finalRows<false>(t, 4, rgbAt);
}

void MP_MT_SoftRGBContrastBlendSlice(TaskFuncParams t)
{
    finalRows<true>(t, 4, rgbAt);
}

void MP_MT_BorderGuideSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const std::size_t width = std::size_t(c.width);
    short* guide = reinterpret_cast<short*>(c.maskBuffer);
    auto fillRow = [&](int y, int value) { std::fill_n(guide + std::size_t(y) * width, width, short(value)); };
    // The bottom row first and the top row last: an image one row high is all top row. The corners belong
    // to the top and bottom rows.
    if (t.end >= c.height)
        fillRow(c.height - 1, c.opInt[kBottom]);
    // The interior rows are 1..height-2. The right edge is written before the left, so a
    // one-column image takes the left value.
    for (int y = std::max(t.start, 1); y < std::min(t.end, c.height - 1); ++y) {
        short* row = guide + std::size_t(y) * width;
        std::fill_n(row, width, short(16384));
        row[width - 1] = short(c.opInt[kRight]);
        row[0] = short(c.opInt[kLeft]);
    }
    if (t.start <= 0)
        fillRow(0, c.opInt[kTop]);
}

void MP_MT_SoftBorderlightSlice(TaskFuncParams t)
{
    // In 16-bit units: each channel scaled by one gain and truncated.
    const MP_NeighbourhoodContext& c = ctx(t);
    const float k = c.opValue[kK];
    // Works on raw 16-bit samples in place. The mask weight is mixed into the gain before the
    // clamp to 65535.
    MP_FrameInPlaceRows(c, t, [&](std::size_t i, unsigned short* px) {
        const float R = px[0], G = px[1], B = px[2];
        const float lum = (R + G + B) * 0.33333f / 65535.0f;
        const float f = softGain(lum, guideValue(c.maskBuffer, i), k);
        MP_SoftApplyGain(px, R, G, B, lum, f);
    });
}

void MP_MT_SoftBorderlightBlendSlice(TaskFuncParams t)
{
    finalRows<true>(t, 8, borderAt);
}

// ---- Entry points ------------------------------------------------------------------------------------

int MP_MT_calcPixelSoftContour(int width, int height, unsigned short*, unsigned short* dst, int, int,
                               MP_Params* params)
{
    // src and both bytes-per-pixel arguments are unnamed and unused. The image is read from dst
    // and written back to it.
    return runSoftGlow(Op::Contour, width, height, dst, params);
}

int MP_MT_calcPixelSoftRGBContrast(int width, int height, unsigned short*, unsigned short* dst, int, int,
                                   MP_Params* params)
{
    return runSoftGlow(Op::RGBContrast, width, height, dst, params);
}

int MP_MT_calcPixelSoftBorderlight(int width, int height, unsigned short*, unsigned short* dst, int, int,
                                   MP_Params* params)
{
    return runSoftGlow(Op::Borderlight, width, height, dst, params);
}

bool MP_RegisterSoftGlowDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelSoftContour", MP_MT_calcPixelSoftContour);
    // The registration call comes before && ok, so every driver is registered even after an
    // earlier one fails. The result is false if any of them fails.
    ok = MP_RegisterDriver("MP_calcPixelSoftRGBContrast", MP_MT_calcPixelSoftRGBContrast) && ok;
    ok = MP_RegisterDriver("MP_calcPixelSoftBorderlight", MP_MT_calcPixelSoftBorderlight) && ok;
    return ok;
}
