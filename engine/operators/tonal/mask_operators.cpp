/*
 * Implements the mask operators of the tonal family. Every public entry passes its MaskKind to
 * runMaskOperator, which reads the kind's slider rows, checks that both grey work buffers exist at
 * the image size, and builds a luminance plane, weighted by a colour map when the option bits ask
 * for one. The own mask then comes from the detail helper or from OwnMaskSlice bands fed through
 * the shared MP_TonalCtx. It is normalised, blurred, normalised and optionally inverted, then
 * narrows the accumulated buffer by a per-pixel minimum before that buffer is overlaid on dst.
 * Gradation first fills the process-wide MP_CurveTable, so runs must not overlap.
 */
#include "mask_operators.h"

#include "colour_map.h"
#include "dispatch.h"
#include "mask_helpers.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "slice_workers.h"
#include "sp_erode.h"
#include "tonal.h"
#include "tonal_context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Only consulted together with options > 0; a positive option word with none of these bits leaves
// the second map unallocated.
constexpr int kColourMapPowerBits = 0xF00;   // option-word bits that make the colour map write weights


// What the own mask is made of, before the response curve.
enum class MaskKind {
    // The value travels to OwnMaskSlice as an int in maskFlag and back. Detail and NonDetail never
    // reach that worker, and Luminance falls to its default branch.
    Detail, NonDetail, Luminance, Saturation, Color, Highlights, Midtones, Shadows,
    ChannelR, ChannelG, ChannelB, MinMax, Gradation
};

// Deleter that hands blocks back to MP_Free, so the luminance plane and the colour map are
// released on every return path, the blur's out-of-memory return included.
struct FreeBlock {
    void operator()(void* p) const { MP_Free(p); }
};
using SampleBlock = std::unique_ptr<unsigned short[], FreeBlock>;

// A 16-bit sample as a float through MP_UShortToFloat; callers pass values already in 0..65535.
inline float unit(int v) { return MP_UShortToFloat(static_cast<unsigned short>(v)); }

// floor(v) limited to lo..hi; NaN gives lo. Slider values reach here from preset files unchecked.
inline int floorClamped(float v, int lo, int hi)
{
    // Written as negated comparisons so NaN fails the first test and yields lo. Example: the
    // invert slider at 0.6 gives floor(1.0) = 1, at 0.59 it gives floor(0.99) = 0.
    if (!(v > float(lo)))
        return lo;
    if (!(v < float(hi)))
        return hi;
    return int(std::floor(v));
}

// "Luminanz addieren": brightens the highlights (a > 0) or the shadows (a < 0) by the luminance value v.
inline float amountTerm(float a, int v)
{
    // Example: a = 0.5 and v = 49152 give floor(0.5 x 2 x 16384) = 16384; at or below mid-grey the
    // term is 0.
    if (a > 0.0f)
        return std::floor(a * 2.0f * float(std::max(0, v - 32768)));
    // The factor 2 min(32767, v) - 65534 is at most 0, so a negative a gives a non-negative term:
    // a = -1 adds 65534 at v = 0 and nothing from v = 32767 up.
    if (a < 0.0f)
        return std::floor(a * float(2 * std::min(32767, v) - 65534));
    return 0.0f;
}

// A value of the own mask: the sum limited to 65535 (a NaN from a broken curve gives 0).
inline unsigned short storeMask(double v)
{
    if (!(v > 0.0))
        return 0;
    return v < 65535.0 ? static_cast<unsigned short>(v) : 65535;
}

// floor(f * 65535) with the product formed exactly, as an integer (NaN 0, limited to 65535).
inline double scaled(float f)
{
    // Both factors fit in a double's mantissa (24 + 16 bits), so the product is exact before
    // floor; f = 0.5 gives floor(32767.5) = 32767.
    const double v = std::floor(double(f) * 65535.0);
    // NaN is the only value unequal to itself.
    return v == v ? v : 0.0;
}

// Band worker for every kind but Detail and NonDetail. For rows t.start..t.end it reads the
// luminance plane maskIn and the interleaved RGB of maskFirst at the same pixel index, three
// samples per pixel, and writes one own-mask value per pixel to maskOut. All parameters come from
// MP_TonalCtx, which runMaskOperator fills before it starts the bands.
void OwnMaskSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const auto kind = static_cast<MaskKind>(c.maskFlag);
    const float g = c.maskCurveG, e = c.maskCurveE, a = c.maskAmount;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t p0 = std::size_t(y) * std::size_t(c.width);
        const unsigned short* lum = c.maskIn + p0;
        const unsigned short* px = c.maskFirst + p0 * 3;
        unsigned short* out = c.maskOut + p0;
        for (int x = 0; x < c.width; ++x) {
            const int v = lum[x];
            const int R = px[3 * x], G = px[3 * x + 1], B = px[3 * x + 2];
            double value;
            // MinMax skips the curve: 65535 inside the black..white window, both ends included,
            // and 0 outside, before the amount term is added.
            if (kind == MaskKind::MinMax) {
                const float L = unit(v);
                value = (L >= c.maskArg[0] && L <= c.maskArg[1]) ? 65535.0 : 0.0;
            } else if (kind == MaskKind::Gradation) {
                // Gradation looks its value up in MP_CurveTable by the raw luminance;
                // MP_calcSplineTable fills that table just before the bands start.
                value = scaled(MP_CurveTable[v]);
            } else {
                float xv = 0.0f;
                const float L = unit(v);
                switch (kind) {
                case MaskKind::Saturation: {
                    const float r = unit(R), gg = unit(G), b = unit(B);
                    const float mx = std::max(r, std::max(gg, b)), mn = std::min(r, std::min(gg, b));
                    float d = mx - mn;
                    // A grey pixel (d = 0) gets d = 0.001, so grey 0.5 yields 0.002 rather than 0;
                    // black (mx = 0) yields 0.
                    if (!(d > 0.0f))
                        d = 0.001f;
                    xv = mx > 0.0f ? std::clamp(d / mx, 0.0f, 1.0f) : 0.0f;
                    break;
                }
                case MaskKind::Color: {
                    const float dr = 1.0f - std::fabs(c.maskArg[0] - unit(R));
                    const float dg = 1.0f - std::fabs(c.maskArg[1] - unit(G));
                    const float db = 1.0f - std::fabs(c.maskArg[2] - unit(B));
                    // k is the mean squared closeness to the target colour, and the fourth power
                    // narrows the selection: an exact match gives 1, every channel off by 0.5
                    // gives 0.25^4, about 0.0039.
                    const float k = (dr * dr + dg * dg + db * db) / 3.0f;
                    xv = (k * k) * (k * k);
                    break;
                }
                // Example: L = 0.75 gives 0.5, and every L at or below 0.5 gives 0. Shadows
                // mirrors this; Midtones peaks at 1 for L = 0.5 and falls to 0 at both ends.
                case MaskKind::Highlights: xv = std::max(0.0f, 2.0f * L - 1.0f); break;
                case MaskKind::Midtones: xv = 1.0f - 2.0f * std::fabs(0.5f - L); break;
                case MaskKind::Shadows: xv = std::max(0.0f, 1.0f - 2.0f * L); break;
                case MaskKind::ChannelR:
                case MaskKind::ChannelG:
                case MaskKind::ChannelB: {
                    const int ch = kind == MaskKind::ChannelR ? R : kind == MaskKind::ChannelG ? G : B;
                    // The channel's share of R + G + B, with 1 added so black does not divide by
                    // zero. Pure red (65535, 0, 0) gives about 1; a neutral grey gives 1/3, which
                    // is 1/9 after squaring.
                    const float f = float(ch) / float(R + G + B + 1);
                    xv = f * f;
                    break;
                }
                default: xv = L; break;   // luminance
                }
                // maskCurveG is a tiny floor of at most 0.0001 that keeps the base above 0 so pow
                // stays defined, and maskCurveE bends the curve. runMaskOperator sets both from
                // the main slider.
                const float base = g + (1.0f - g) * xv;
                value = scaled(static_cast<float>(std::pow(double(base), double(e))));
            }
            // amountTerm is never negative, so the amount can only brighten; the sum is then
            // clamped to 65535.
            out[x] = storeMask(value + double(amountTerm(a, v)));
        }
    }
}

// Slider rows of one operator; -1 where it has none.
struct Rows {
    // Indices into params->p. main is -1 only for Gradation and is read only when it is 0 or
    // above.
    int main, smooth, amount, invert, display;
};

// MinMax moves the shared rows down by one, because its rows 0 and 1 hold the black and white
// point.
Rows rowsOf(MaskKind kind)
{
    switch (kind) {
    case MaskKind::MinMax: return {0, 2, 3, 4, 5};
    case MaskKind::Gradation: return {-1, 0, 1, 2, 3};
    default: return {0, 1, 2, 3, 4};
    }
}

// The driver frame every mask operator shares.
int runMaskOperator(MaskKind kind, int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                    int dbpp, MP_Params* params)
{
    // These returns all come before anything is written.
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    const Rows rows = rowsOf(kind);
    // Blur radius in pixels of the processed image: slider 0.5 at scaling factor 1 gives 25, and 0
    // leaves the mask unblurred.
    const float radius = params->p[rows.smooth][0] * 50.0f * params->previewscalingfactor;
    const float av = params->p[rows.amount][0] - 0.5f;
    // Signed square of the doubled distance from the middle: slider 0.75 gives +0.25, 0.25 gives
    // -0.25, 0 gives -1 and 1 gives +1.
    const float amount = (av > 0.0f ? 1.0f : av < 0.0f ? -1.0f : 0.0f) * ((av * 2.0f) * (av * 2.0f));
    // Inversion turns on from slider 0.6 upward, since 0.6 + 0.4 = 1.
    const int invert = floorClamped(params->p[rows.invert][0] + 0.4f, 0, 1 << 20);
    // Overlay weight 0..16384. The overlay does nothing at 2 or below, so a slider under 3/16384
    // shows no display.
    const int display = floorClamped(params->p[rows.display][0] * 16384.0f, 0, 16384);

    // Buffers left over from an image of another size would be read and written past their end.
    unsigned short* own = MP_GetWorkBufferGrey2();
    unsigned short* acc = MP_GetWorkBufferGrey1();
    if (!own || !acc || MP_GetWorkBufferWidth() != width || MP_GetWorkBufferHeight() != height)
        return MP_ZEROPOINTER;

    // Reads entries 0..11 of row 4, passing the even entries first and then the odd ones.
    if (kind == MaskKind::Gradation) {
        const float* pt = params->p[4];
        MP_calcSplineTable(0, MP_CURVE_TABLE_SIZE, MP_CurveTable, pt[0], pt[2], pt[4], pt[6], pt[8], pt[10], pt[1],
                           pt[3], pt[5], pt[7], pt[9], pt[11]);
    }

    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // One 16-bit luminance value per pixel.
    SampleBlock lum(static_cast<unsigned short*>(MP_Malloc(pixels * 2)));
    if (!lum)
        return MP_OUTOFMEMORY;
    SampleBlock second;
    // The colour map writes weights only when a power bit asks for them; without one (or without the block)
    // the record's weights hold, as in every other operator that can weigh by the map.
    const int options = MP_UI_GetVariantOptions();
    if (options > 0 && (options & kColourMapPowerBits) != 0)
        second.reset(static_cast<unsigned short*>(MP_Malloc(pixels * 6)));
    if (second)
        MP_TMcalcColmap(0.25f, src, second.get(), width, height, sbpp, dbpp);
    MP_MT_CalcLuminanceMask(src, second.get(), lum.get(), width, height, params);

    if (kind == MaskKind::Detail || kind == MaskKind::NonDetail) {
        const float s = params->p[rows.main][0];
        // NonDetail builds the detail mask from 1 - s. invertSign 1 keeps it uncomplemented, and
        // buildTable true rebuilds the shared power table on every run.
        MP_MT_CalcDetailMask(kind == MaskKind::Detail ? s : 1.0f - s, amount, 1.0f, true, MP_MaskBandCount(), width,
                             height, lum.get(), own, params);
    } else {
        // Every field the bands read is set here, before MP_MaskRunBands starts them, in the
        // process-wide context.
        auto& c = MP_TonalCtx;
        c.width = width;
        c.height = height;
        c.maskFirst = src;
        c.maskIn = lum.get();
        c.maskOut = own;
        c.maskFlag = static_cast<int>(kind);
        c.maskAmount = amount;
        if (rows.main >= 0) {
            const float s = params->p[rows.main][0];
            // Example: s = 0.5 gives g of about 0.0000505 and d = 0, so e = 1 and the value
            // follows xv almost linearly. s = 1 gives e of about 0.001, nearly all white; s = 0
            // gives e of about 5.0, where only values near 1 stay bright.
            c.maskCurveG = ((1.0f - s) * 0.99f + 0.01f) * 0.0001f;
            const float d = (s >= 0.5f ? s - 0.5f : 0.5f - s) * 1.999f;
            c.maskCurveE = s >= 0.5f ? 1.0f - d * d : d * d * 4.0f + 1.0f;
        }
        if (kind == MaskKind::Color) {
            // Target colour from entries 2..4 of row 5.
            c.maskArg[0] = params->p[5][2];
            c.maskArg[1] = params->p[5][3];
            c.maskArg[2] = params->p[5][4];
        } else if (kind == MaskKind::MinMax) {
            const float black = params->p[0][0] * 0.999f;
            float white = params->p[1][0] * 0.999f + 0.001f;
            // The window keeps a width of at least 0.001: a white point of 0.1 under a black point
            // of 0.3 gives black 0.2997 and white 0.3007.
            if (!(white > black))
                white = black + 0.001f;
            c.maskArg[0] = black;
            c.maskArg[1] = white;
        }
        MP_MaskRunBands(OwnMaskSlice, height, MP_MaskBandCount(), &MP_TonalCtx);
    }

    // The order matters: the own mask is refined on its own before it narrows the accumulated one.
    MP_MT_NormalizeMask(own, width, height, params);
    // Unblurred, the own mask would narrow the accumulated one differently: nothing changes instead.
    if (MP_BlurMask(own, width, height, radius) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // A second normalisation, because the blur can only narrow the mask's range.
    MP_MT_NormalizeMask(own, width, height, params);
    MP_MT_InvertMask(own, width, height, invert, params);
    // Per-pixel minimum: before the renormalisation below, an operator can only narrow the
    // accumulated mask, never widen it.
    MP_MT_MaskMin(acc, own, width, height, params);
    MP_MT_NormalizeMask(acc, width, height, params);
    // NonDetail erodes and then inverts the accumulated mask itself, not its own mask.
    if (kind == MaskKind::NonDetail) {
        MP_MT_CalcSPGrey16Erode(1, width, height, acc);   // its result does not matter: unchanged on failure
        MP_MT_InvertMask(acc, width, height, 1, params);
    }
    // dst changes only through this overlay, and not at all for weights of 2 or below.
    MP_MT_OverlayMaskOnImage(dst, acc, width, height, display, params);
    return MP_SUCCESS;
}

} // namespace

// Reads no argument and always reports success; it only releases the shared work buffers the other
// mask operators check for.
int MP_MT_calcPixelMaskRemove(int, int, unsigned short*, unsigned short*, int, int, MP_Params*)
{
    MP_FreeWorkBuffers();
    return MP_SUCCESS;
}

// Each entry has the common driver signature and only fixes the MaskKind.
int MP_MT_calcPixelMaskDetail(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Detail, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskNonDetail(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::NonDetail, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Luminance, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskSaturation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Saturation, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskColor(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Color, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskHighlights(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Highlights, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskMidtones(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Midtones, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskShadows(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Shadows, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskChannelR(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::ChannelR, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskChannelG(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::ChannelG, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskChannelB(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::ChannelB, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskMinMax(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::MinMax, width, height, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskGradation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                          MP_Params* params)
{
    return runMaskOperator(MaskKind::Gradation, width, height, src, dst, sbpp, dbpp, params);
}

// Called from MP_RegisterTonalFamily. Also hands the colour map its mask helpers: the engine core sits
// below this family and cannot call them itself.
bool MP_RegisterMaskDrivers()
{
    // The helpers are handed over before any driver is registered, whatever the registrations
    // return.
    MP_SetColourMapMaskHelpers({MP_MT_CalcLuminanceMask, MP_MT_CalcDetailMask, MP_MT_NormalizeMask, MP_BlurMaskTmp});
    bool ok = MP_RegisterDriver("MP_calcPixelMaskRemove", MP_MT_calcPixelMaskRemove);
    // The registration call stands before && ok, so every driver is still registered after an
    // earlier one failed; ok ends false if any failed.
    ok = MP_RegisterDriver("MP_calcPixelMaskDetail", MP_MT_calcPixelMaskDetail) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskNonDetail", MP_MT_calcPixelMaskNonDetail) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskLuminance", MP_MT_calcPixelMaskLuminance) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskSaturation", MP_MT_calcPixelMaskSaturation) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskColor", MP_MT_calcPixelMaskColor) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskHighlights", MP_MT_calcPixelMaskHighlights) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskMidtones", MP_MT_calcPixelMaskMidtones) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskShadows", MP_MT_calcPixelMaskShadows) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskChannelR", MP_MT_calcPixelMaskChannelR) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskChannelG", MP_MT_calcPixelMaskChannelG) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskChannelB", MP_MT_calcPixelMaskChannelB) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskMinMax", MP_MT_calcPixelMaskMinMax) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskGradation", MP_MT_calcPixelMaskGradation) && ok;
    return ok;
}
