/*
 * Runs three tone operators (luminance contrast, soft contrast and soft detail) in place on dst,
 * each steered by a blurred luminance guide held at half scale. runSoft turns the slider rows into
 * the shared context's operation values and gets a guide plane and a scratch plane, either
 * allocated here or handed in by the precalculated forms. It may fill the scratch with colour-map
 * weights, then builds the lookup tables, writes the guide from the image, blurs it and runs a
 * final band pass that rescales each pixel by its luminance against the guide. The order matters:
 * the final pass overwrites the very pixels the guide was read from, so the guide and its blur
 * must be complete first. Each entry point ignores its src argument.
 */
#include "soft_contrast.h"

#include "colour_map.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "soft_gain.h"
#include "soft_guide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
constexpr float kInv32767 = 3.0518509e-05f;   // 1/32767: the guide is half-scale
constexpr int kPowerBits = 0xF00;             // option-word bits that make the colour map write weights

// Picks the slider mapping, the tables, the guide worker, the row numbers and the final worker in
// runSoft.
enum class Op { LuminanceContrast, SoftContrast, SoftDetail };

// Context fields of this group (MP_NeighbourhoodContext's free operation values).
enum { kS = 0, kK = 1, kA = 2, kD = 3 };

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// Maps a guide sample in 0..32767 back to 0..1, so 32767 reads as 1.0.
inline float guideAt(const MP_NeighbourhoodContext& c, std::size_t i)
{
    return float(reinterpret_cast<const short*>(c.maskBuffer)[i]) * kInv32767;
}

// Writes the guide for rows [start, end) from the current pixels. With mayInvert, a negative kS
// stores 32767 minus the value, which turns the guide into a dark-for-bright plane.
void guideRows(TaskFuncParams t, bool mayInvert)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    // Fixed-point weights: for example, lumr 0.299 gives trunc(4898.8) = 4898. Shifting the
    // weighted sum right by 15 then yields half the luminance, so white with weights summing to 1
    // lands at 32767.
    const long long wr = int(p->lumr * 16384.0f), wg = int(p->lumg * 16384.0f), wb = int(p->lumb * 16384.0f);
    const bool invert = mayInvert && c.opValue[kS] < 0.0f;
    short* guide = reinterpret_cast<short*>(c.maskBuffer);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            const unsigned short* px = c.imagePixels + 3 * i;
            long long l15;
            if (c.secondImage) {
                const unsigned short* m = c.secondImage + 3 * i;
                // The colour map's per-channel weights replace the record's weights here. Halving
                // each product and then shifting by 15 gives px x m / 65536 per channel, so a map
                // weight of 32768 x lumr matches the record path.
                l15 = ((static_cast<long long>(px[0]) * m[0]) >> 1) + ((static_cast<long long>(px[1]) * m[1]) >> 1) +
                      ((static_cast<long long>(px[2]) * m[2]) >> 1);
                l15 >>= 15;
            } else {
                l15 = (wr * px[0] + wg * px[1] + wb * px[2]) >> 15;
            }
            // The signed plane holds 0..32767; larger weights would wrap into negative samples.
            l15 = std::clamp(l15, 0LL, 32767LL);
            guide[i] = static_cast<short>(invert ? 32767 - l15 : l15);
        }
    }
}

// ---- Per-pixel colours (normalised) ------------------------------------------------------------------

inline MP_Color3f luminanceContrastPixel(const MP_NeighbourhoodContext& c, const MP_Params* p, float m, MP_Color3f x)
{
    const float k = c.opValue[kK], a = c.opValue[kA];
    const float lum = p->lumr * x.r + p->lumg * x.g + p->lumb * x.b;
    const float o = MP_SoftOverlay(lum, m);
    // When k is 0, f is 1 and the channel passes through the clamp and the power table alone. The
    // +0.001 keeps black from dividing by zero.
    const float f = std::max(0.0f, o / (lum + 0.001f) * k + (1.0f - k));
    const float w = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float na = 1.0f - a, nw = 1.0f - w;
    auto channel = [&](float ch) {
        const float c1 = std::clamp(f * ch, 0.0f, 1.0f);
        const float c2 = MP_PowTable[MP_FrameTableIndex(c1 * 65535.0f)];
        const float c3 = w * c2 + nw * ch;
        // a mixes the source channel with a screen of c3 over it, so a = 0 returns ch unchanged.
        return na * ch + a * (1.0f - (1.0f - c3) * (1.0f - ch));
    };
    return {channel(x.r), channel(x.g), channel(x.b)};
}

inline MP_Color3f softContrastPixel(const MP_NeighbourhoodContext& c, const MP_Params* p, float m, MP_Color3f x)
{
    const float k = c.opValue[kK];
    const float lum = p->lumr * x.r + p->lumg * x.g + p->lumb * x.b;
    const float o = MP_SoftOverlay(lum, m);
    // When kS is 0 (slider row 1 at 0.5), k is 0, f is 1, and every channel comes back as it was.
    const float f = std::max(0.0f, o * k / (lum + 0.001f) + (1.0f - k));
    const float w = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float nw = 1.0f - w;
    auto channel = [&](float ch) { return w * std::min(f * ch, 1.0f) + nw * ch; };
    return {channel(x.r), channel(x.g), channel(x.b)};
}

inline MP_Color3f softDetailPixel(const MP_NeighbourhoodContext& c, const MP_Params* p, float m, MP_Color3f x)
{
    const float d = c.opValue[kD];
    const float lum = p->lumr * x.r + p->lumg * x.g + p->lumb * x.b;
    // Worked example: with lum 0.4 and guide 0.1, ratio = sqrt(0.4 / 0.101) ≈ 1.99, so d = 0.5
    // gives f ≈ 1.5. A pixel brighter than its blurred surroundings is lifted when d > 0 and
    // pulled down when d < 0.
    const float ratio = std::sqrt(lum / (m + 0.001f));
    const float f = (1.0f - d) + ratio * d;
    const float w = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float nw = 1.0f - w;
    auto channel = [&](float ch) { return w * std::clamp(f * ch, 0.0f, 1.0f) + nw * ch; };
    return {channel(x.r), channel(x.g), channel(x.b)};
}

// Band loop shared by the blending workers. Each pixel is read and written in place through the
// frame's blend, and pixel() receives the guide value m together with the normalised colour.
template <class Pixel>
void blendRows(TaskFuncParams t, int geometryRow, Pixel&& pixel)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            unsigned short* px = c.imagePixels + 3 * i;
            const float m = guideAt(c, i);
            MP_FrameBlendPixel(c, t.params, geometryRow, x, y, px, px,
                               [&](MP_Color3f c0) { return pixel(c, t.params, m, c0); });
        }
    }
}

// ---- Driver ------------------------------------------------------------------------------------------

struct SoftRun {
    Op op;
    // When true, the guide, scratch and blur work planes come from the caller, and runSoft
    // allocates nothing.
    bool precalc;
    int width, height;
    unsigned short* dst;
    int srcBpp, dstBpp;
    MP_Params* params;
    unsigned short* guide;      // caller's in the precalculated forms
    unsigned short* scratch;    // caller's in the precalculated forms
    unsigned short* blurTemp;   // caller's in the precalculated forms
};

// Frees the planes runSoft allocated on every return path. The scratch is requested only after the
// guide exists.
struct OwnedBuffers {
    unsigned short* guide = nullptr;
    unsigned short* scratch = nullptr;
    ~OwnedBuffers()
    {
        MP_Free(guide);
        MP_Free(scratch);
    }
};

const char* keyOf(Op op)
{
    switch (op) {
    case Op::LuminanceContrast: return "MP_calcPixelLuminanceContrast";
    case Op::SoftContrast: return "MP_calcPixelSoftContrast";
    case Op::SoftDetail: return "MP_calcPixelSoftDetail";
    }
    return "";
}

// Steps 1 to 9 run strictly in order. Every failure returns before the final pass, so dst is only
// written when the run gets that far.
int runSoft(const SoftRun& run)
{
    const char* key = keyOf(run.op);
    MP_Params* params = run.params;
    const int width = run.width, height = run.height;
    const bool lc = run.op == Op::LuminanceContrast;

    // 1. Rows.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    float rho = 0.0f;
    int passes = 2;
    if (lc) {
        const float v = params->p[0][0];
        // kS = -2v, which is negative for any positive strength, so the luminance contrast guide
        // is inverted. For example, v = 0.5 gives kS = -1, kK = 1 and kA ≈ 0.707.
        c.opValue[kS] = (1.0f - v) * 2.0f - 2.0f;
        c.opValue[kK] = 2.0f * v;
        c.opValue[kA] = std::sqrt(v);
        rho = (params->p[1][0] + 0.001f) * 0.25f;
        const float b = 2.0f * (1.0f - params->p[2][0]);
        // The exponent is continuous at b = 1, where both branches give 1. Row 2 at 0 gives b = 2
        // and an exponent of 8; row 2 at 1 gives 0.1.
        c.powExponent = b <= 1.0f ? 0.9f * b + 0.1f : b * b * b;
        passes = 3;
    } else if (run.op == Op::SoftContrast) {
        rho = params->p[0][0] * 0.25f;
        // kS spans -4..4 and its size is the strength kK. A value of row 1 below 0.5 makes kS
        // negative and inverts the guide.
        c.opValue[kS] = params->p[1][0] * 8.0f - 4.0f;
        c.opValue[kK] = std::fabs(c.opValue[kS]);
    } else {
        rho = params->p[0][0] * 0.25f + 0.01f;
        // kD spans -1..1, with 0 (row 1 at 0.5) leaving the image unchanged. kS stays 0, and the
        // detail guide pass ignores inversion anyway.
        c.opValue[kD] = 2.0f * params->p[1][0] - 1.0f;
        c.opValue[kS] = 0.0f;
    }
    const int comboRow = lc ? 4 : 3;
    const int geometryRow = lc ? 5 : 4;

    // 2. Buffers.
    OwnedBuffers own;
    unsigned short* guide = run.guide;
    unsigned short* scratch = run.scratch;
    if (!run.precalc) {
        own.guide = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
        own.scratch = own.guide ? static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 6)))
                                : nullptr;
        guide = own.guide;
        scratch = own.scratch;
        if (!guide || !scratch) {
            MP_FrameLogFailure(key, "guide or scratch not allocated", MP_OUTOFMEMORY);
            return MP_OUTOFMEMORY;
        }
    }

    // 3. Geometry. 4. Colour map: only a power bit makes it write weights; without one the record's
    // weights stand (the scratch would otherwise be read uninitialised).
    MP_calcGeometrySets(width, height, geometryRow, params);
    const int options = MP_UI_GetVariantOptions();
    // The map is used only for a positive option word with a bit in 0xF00 set; secondImage stays
    // null otherwise.
    const bool useMap = options > 0 && (options & kPowerBits) != 0;
    if (useMap)
        MP_TMcalcColmap(params->p[0][0], run.dst, scratch, width, height, run.srcBpp, run.dstBpp);

    c.width = width;
    c.height = height;
    // Source and image are both dst, so the whole operator works in place.
    c.sourcePixels = run.dst;
    c.imagePixels = run.dst;
    c.maskBuffer = guide;
    c.secondImage = useMap ? scratch : nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);

    // 5. Tables.
    if (lc) {
        // The luminance contrast pixel reads MP_PowTable, which this pass builds with the
        // powExponent set in step 1.
        MP_FrameRunPowTablePass(block);   // also marks the cached power table stale
        MP_FrameRunTablePass(MP_MT_GradationTableSlice, block);
    } else {
        MP_FrameRunTablePass(MP_MT_SplineTableSliceRow2, block);
    }

    // 6. Guide.
    MP_FrameRunBandPasses(run.op == Op::SoftDetail ? MP_MT_SoftDetailGuideSlice : MP_MT_SoftGuideSlice, block,
                          height, MP_ProgressCadence::None);

    // 7. Blur the guide in place. The precalculated forms never allocate a work plane of their own: without
    // the caller's, a guide that needs the clamped blur cannot be blurred.
    const int R = MP_SoftGuideBlurRadius(width, height, rho);
    short* g = reinterpret_cast<short*>(guide);
    short* temp = run.precalc ? reinterpret_cast<short*>(run.blurTemp) : nullptr;
    int blurResult = MP_SUCCESS;
    // R / passes is the radius of each blur round, and a result of 0 leaves nothing to blur. In
    // panorama mode the call is handed to MP_SoftGuideBlur even without a work plane.
    if (run.precalc && !temp && R / passes != 0 && MP_UI_GetPanoramaMode() == 0)
        blurResult = MP_OUTOFMEMORY;
    else
        blurResult = MP_SoftGuideBlur(width, height, g, R, passes, true, temp);
    // An unblurred guide gives a plainly wrong image; dst has not been written yet.
    if (blurResult != MP_SUCCESS) {
        MP_FrameLogFailure(key, "guide blur failed", blurResult);
        return MP_OUTOFMEMORY;
    }

    // 8. Final pass.
    const bool blended = MP_FrameSetLayerBlend(&c, params, comboRow);
    MP_SliceWorker worker = nullptr;
    switch (run.op) {
    case Op::LuminanceContrast:
        worker = blended ? MP_MT_LuminanceContrastBlendSlice : MP_MT_LuminanceContrastSlice;
        break;
    case Op::SoftContrast: worker = blended ? MP_MT_SoftContrastBlendSlice : MP_MT_SoftContrastSlice; break;
    case Op::SoftDetail: worker = blended ? MP_MT_SoftDetailBlendSlice : MP_MT_SoftDetailSlice; break;
    }
    // The precalculated detail form reports progress once per call itself, so its band passes stay
    // silent.
    const bool detailPrecalc = run.precalc && run.op == Op::SoftDetail;
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(worker, block, height,
                          detailPrecalc ? MP_ProgressCadence::None : MP_ProgressCadence::EveryEighthPass);
    c.maskBuffer = nullptr;
    c.secondImage = nullptr;
    // 9. Owned buffers are freed by OwnedBuffers.
    return MP_SUCCESS;
}

// Checks inputs before any state is touched: a null dst or record gives MP_ZEROPOINTER, and an
// empty image returns MP_SUCCESS with nothing written.
int softEntry(const SoftRun& run)
{
    if (!run.dst || !run.params)
        return MP_ZEROPOINTER;
    if (run.width < 1 || run.height < 1)
        return MP_SUCCESS;
    return runSoft(run);
}

}   // namespace

// ---- Workers -----------------------------------------------------------------------------------------

void MP_MT_SoftGuideSlice(TaskFuncParams t)
{
    guideRows(t, true);
}

void MP_MT_SoftDetailGuideSlice(TaskFuncParams t)
{
    guideRows(t, false);
}

void MP_MT_LuminanceContrastSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    MP_FrameInPlaceRows(c, t, [&](std::size_t i, unsigned short* px) {
        const MP_Color3f c0{MP_UShortToFloat(px[0]), MP_UShortToFloat(px[1]), MP_UShortToFloat(px[2])};
        const MP_Color3f o = luminanceContrastPixel(c, t.params, guideAt(c, i), c0);
        px[0] = MP_FloatToUShort(o.r);
        px[1] = MP_FloatToUShort(o.g);
        px[2] = MP_FloatToUShort(o.b);
    });
}

void MP_MT_LuminanceContrastBlendSlice(TaskFuncParams t)
{
    blendRows(t, 5, luminanceContrastPixel);
}

void MP_MT_SoftContrastSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const float k = c.opValue[kK];
    MP_FrameInPlaceRows(c, t, [&](std::size_t i, unsigned short* px) {
        const float R = px[0], G = px[1], B = px[2];
        // Luminance is normalised here, while R, G and B stay in 16-bit units for
        // MP_SoftApplyGain.
        const float lum = (p->lumr * R + p->lumg * G + p->lumb * B) / 65535.0f;
        const float o = MP_SoftOverlay(lum, guideAt(c, i));
        const float f = std::max(0.0f, o * k / (lum + 0.001f) + (1.0f - k));
        MP_SoftApplyGain(px, R, G, B, lum, f);
    });
}

void MP_MT_SoftContrastBlendSlice(TaskFuncParams t)
{
    blendRows(t, 4, softContrastPixel);
}

void MP_MT_SoftDetailSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const float d = c.opValue[kD];
    MP_FrameInPlaceRows(c, t, [&](std::size_t i, unsigned short* px) {
        const float R = px[0], G = px[1], B = px[2];
        const float lumU = p->lumr * R + p->lumg * G + p->lumb * B;
        // The curve table is indexed by the 16-bit luminance, whereas the blend form multiplies
        // its normalised luminance by 65535 to get the same index.
        const float w = MP_CurveTable[MP_FrameTableIndex(lumU)];
        const float ratio = std::sqrt((lumU / 65535.0f) / (guideAt(c, i) + 0.001f));
        const float f = ratio * d + (1.0f - d);
        // The curve weight w mixes the gain f with 1. For example, w = 0.5 and f = 1.5 give a gain
        // of 1.25, and MP_FrameStore16 guards the scaled value.
        const float gain = (1.0f - w) + f * w;
        px[0] = MP_FrameStore16(R * gain);
        px[1] = MP_FrameStore16(G * gain);
        px[2] = MP_FrameStore16(B * gain);
    });
}

void MP_MT_SoftDetailBlendSlice(TaskFuncParams t)
{
    blendRows(t, 4, softDetailPixel);
}

// ---- Entry points ------------------------------------------------------------------------------------

int MP_SoftGuideBlurRadius(int width, int height, float rho)
{
    if (width < 1 || height < 1)
        return 0;
    // The guide radius follows the longer side. For example, side 4000 and rho 0.25 give half =
    // 500 and return 1000; half is limited to the side, so the result is at most twice the side.
    const float side = float(std::max(width, height));
    const float half = side * rho * 0.5f;
    // A preset file may hold any position: the radius never needs to pass the image's side.
    if (!(half > 0.0f))
        return 0;
    return 2 * (half >= side ? int(side) : int(half));
}

int MP_MT_calcPixelLuminanceContrast(int width, int height, unsigned short*, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return softEntry({Op::LuminanceContrast, false, width, height, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                      nullptr, nullptr, nullptr});
}

int MP_MT_calcPixelSoftContrast(int width, int height, unsigned short*, unsigned short* dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, MP_Params* params)
{
    return softEntry({Op::SoftContrast, false, width, height, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                      nullptr, nullptr, nullptr});
}

int MP_MT_calcPixelSoftDetail(int width, int height, unsigned short*, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params)
{
    return softEntry({Op::SoftDetail, false, width, height, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                      nullptr, nullptr, nullptr});
}

int MP_MT_calcPixelSoftContrastPrecalc(int width, int height, unsigned short*, unsigned short* dst,
                                       int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                       unsigned short* guide, unsigned short* scratch, unsigned short* blurTemp)
{
    // A null blurTemp is accepted here, and runSoft decides later whether the blur can run without
    // it.
    if (!guide || !scratch)
        return MP_OUTOFMEMORY;
    return softEntry({Op::SoftContrast, true, width, height, dst, srcBytesPerPixel, dstBytesPerPixel, params, guide,
                      scratch, blurTemp});
}

int MP_MT_calcPixelSoftDetailPrecalc(int width, int height, unsigned short*, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                     unsigned short* guide, unsigned short* scratch, unsigned short* blurTemp)
{
    // Unlike the soft contrast form, this one requires all three caller planes.
    int result = MP_OUTOFMEMORY;
    if (guide && scratch && blurTemp)
        result = softEntry({Op::SoftDetail, true, width, height, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                            guide, scratch, blurTemp});
    // The tone-mapping loop counts on one report per call, whatever happened.
    MP_FrameReport(1.0f);
    return result;
}

bool MP_RegisterSoftContrastDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelLuminanceContrast", MP_MT_calcPixelLuminanceContrast);
    // The call stays on the left of && so that every driver is registered even after an earlier
    // failure.
    ok = MP_RegisterDriver("MP_calcPixelSoftContrast", MP_MT_calcPixelSoftContrast) && ok;
    ok = MP_RegisterDriver("MP_calcPixelSoftDetail", MP_MT_calcPixelSoftDetail) && ok;
    return ok;
}
