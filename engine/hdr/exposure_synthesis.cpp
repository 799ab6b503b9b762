/*
 * Runs two 16-bit RGB exposure drivers as two parallel passes over the shared MP_HdrCtx: a table
 * pass fills 65,536 entries, then a row pass maps every pixel through them. The synthetic exposure
 * keeps float factors in the global MP_SyntheticExposeTable. They are indexed by the pixel's
 * weighted luminance and shared by all three channels, and an offset is then added or subtracted.
 * The re-exposure fills an allocated 16-bit table indexed by each channel value itself. Each
 * driver writes the size and curve values into the context before the table pass, and the image
 * pointers before the row pass.
 */
#include "exposure_synthesis.h"

#include "dispatch.h"
#include "driver_frame.h"
#include "hdr_context.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <cmath>
#include <cstddef>

// The row workers here read it at luminanceIndex's result, which lies in 65..65535.
float MP_SyntheticExposeTable[MP_SYNTHETIC_EXPOSE_TABLE_SIZE];

namespace {

constexpr int kTableSize = MP_SYNTHETIC_EXPOSE_TABLE_SIZE;

// Values come from project files and the stacking code: a value that is no number means "unchanged".
float finiteOrNeutral(float v) { return std::isfinite(v) ? v : 0.5f; }

// Base of the re-exposure powers, (1 - p) + 0.5, with p limited to 0..1 so the base stays 0.5..1.5: above
// 1.5 the power of a negative base would be NaN and the table's integer conversion undefined.
float exposureBase(float p)
{
    const float v = finiteOrNeutral(p);
    const float limited = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // Examples: p = 0.2 gives 1.3, p = 1 gives 0.5, and p = -3 is limited to 0 and gives 1.5.
    return (1.0f - limited) + 0.5f;
}

// The table index of a pixel: n = min(trunc(l x 65535), 65535) with l = G lumg + R lumr + B lumb + 0.001
// in single precision, in that order. Weights that do not sum to 1 may push l below 0.001 (or make it NaN):
// it is held at 0.001, so n >= 65 as the table's first entries (powers of 0) are never meant to be read.
inline int luminanceIndex(float r, float g, float b, const MP_Params& p)
{
    float l = g * p.lumg;
    l = l + r * p.lumr;
    l = l + b * p.lumb;
    l = l + 0.001f;
    if (!(l >= 0.001f))
        l = 0.001f;
    const float scaled = l * 65535.0f;
    // Example: l = 0.5 gives 32767.5 and index 32767; l = 1.001 passes 65535 and is held at the
    // last entry.
    return scaled >= 65535.0f ? 65535 : static_cast<int>(scaled);
}

template <bool Over>
void syntheticRows(const TaskFuncParams& t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    const MP_Params& p = *t.params;
    const std::size_t w = static_cast<std::size_t>(c.width);
    // Example: p[0][0] = 0.75 gives sigma 0.5, so an over run adds 0.25 after the factor, while an
    // under run with the same sigma subtracts 0.0625; sigma 0 makes the offset 0.
    const float offset = Over ? c.synSigma * 0.5f : c.synSigma * 0.125f;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.sourcePixels + static_cast<std::size_t>(y) * w * 3;
        unsigned short* d = c.imagePixels + static_cast<std::size_t>(y) * w * 3;
        for (std::size_t x = 0; x < w; ++x, s += 3, d += 3) {
            const float r = MP_UShortToFloat(s[0]);
            const float g = MP_UShortToFloat(s[1]);
            const float b = MP_UShortToFloat(s[2]);
            // One factor per pixel scales all three channels alike; all three source values are
            // read before d is written, so d may be s.
            const float f = MP_SyntheticExposeTable[luminanceIndex(r, g, b, p)];
            const float ch[3] = {r, g, b};
            for (int k = 0; k < 3; ++k) {
                float v = ch[k] * f;
                if (Over) {
                    v = v + offset;
                    if (v > 1.0f) v = 1.0f;
                } else {
                    v = v - offset;
                    if (v < 0.0f) v = 0.0f;
                }
                d[k] = MP_FloatToUShort(v);
            }
        }
    }
}

} // namespace

void MP_MT_SyntheticExposeTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    // e - 1 in double, so entry i is l^(e - 1) and l times it is l^e. Example: e = 0.5 (over,
    // sigma 0.5) gives l^-0.5 and brightens dark pixels most, while e = 3 (under, sigma 1) gives
    // l^2. e = 1 makes every entry 1, entry 0 included, as pow(0, 0) is 1.
    const double exponent = static_cast<double>(c.synExponent - 1.0f);
    // The bound on kTableSize keeps a band that runs past the table from writing outside it.
    for (int i = t.start; i < t.end && i < kTableSize; ++i)
        MP_SyntheticExposeTable[i] = static_cast<float>(std::pow(static_cast<double>(i) / 65535.0, exponent));
}

void MP_MT_SyntheticExposeOverSlice(TaskFuncParams t) { syntheticRows<true>(t); }
void MP_MT_SyntheticExposeUnderSlice(TaskFuncParams t) { syntheticRows<false>(t); }

void MP_MT_ReExposeTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    // Example: old 0.5 and new 0.5 give a = b = 1 and k = 1. New 0.25 gives b = 1.25^1.3, about
    // 1.34, so k > 1 and values below 65535 darken. k stays positive because both bases lie in
    // 0.5..1.5, so entry 0 is 0^k = 0.
    const float k = c.reInverseOld * c.reNew;
    for (int i = t.start; i < t.end && i < kTableSize; ++i)
        c.reTable[i] = MP_FloatToUShort(MP_pow(static_cast<float>(i) / 65535.0f, k));
}

void MP_MT_ReExposeSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    const std::size_t w = static_cast<std::size_t>(c.width);
    const unsigned short* table = c.reTable;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.sourcePixels + static_cast<std::size_t>(y) * w * 3;
        unsigned short* d = c.imagePixels + static_cast<std::size_t>(y) * w * 3;
        // Any 16-bit value is a valid index into the 65,536 entries, and each element is read
        // before its own slot is written, so destination may be source.
        for (std::size_t i = 0; i < w * 3; ++i)
            d[i] = table[s[i]];
    }
}

int MP_MT_calcPixelSyntheticExposePicture(int width, int height, unsigned short* source, unsigned short* destination,
                                          int /*sourceBytesPerPixel*/, int /*destinationBytesPerPixel*/,
                                          MP_Params* params)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const float v = finiteOrNeutral(params->p[0][0]);
    const bool over = v > 0.5f;
    // Example: 0.9 gives an over run with sigma 0.8; 0.5 falls to the under branch with sigma 0,
    // which leaves only the float round trip.
    const float sigma = over ? (v - 0.5f) * 2.0f : (0.5f - v) * 2.0f;
    MP_HdrContext& c = MP_HdrCtx;
    c.width = width;
    c.height = height;
    c.synSigma = sigma;
    // Over: e = 1 / (2 sigma + 1), so 0.9 gives 1 / 2.6. Under: v = 0 gives e = 3.
    c.synExponent = over ? 1.0f / (2.0f * sigma + 1.0f) : 2.0f * sigma + 1.0f;
    const TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &c, params);
    // The table pass reads only synExponent, so it can run before the pixel pointers are set; the
    // row pass needs the full table and so follows it.
    MP_FrameRunTablePass(MP_MT_SyntheticExposeTableSlice, block);
    c.sourcePixels = source;
    c.imagePixels = destination;
    MP_FrameRunLuminancePass(over ? MP_MT_SyntheticExposeOverSlice : MP_MT_SyntheticExposeUnderSlice, block, height);
    return MP_SUCCESS;
}

int MP_MT_calcPixelReExposePicture(int width, int height, unsigned short* source, unsigned short* destination,
                                   int /*sourceBytesPerPixel*/, int /*destinationBytesPerPixel*/, MP_Params* params)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // Allocated before the context is touched, so a failure leaves destination and MP_HdrCtx as
    // they were.
    auto* table = static_cast<unsigned short*>(MP_Malloc(kTableSize * sizeof(unsigned short)));
    if (!table)
        return MP_OUTOFMEMORY;
    const float a = MP_pow(exposureBase(params->p[0][0]), 1.3f);
    const float b = MP_pow(exposureBase(params->p[1][0]), 1.3f);
    MP_HdrContext& c = MP_HdrCtx;
    c.width = width;
    c.height = height;
    c.reInverseOld = 1.0f / a;
    c.reNew = b;
    c.reTable = table;
    const TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_ReExposeTableSlice, block);
    c.sourcePixels = source;
    c.imagePixels = destination;
    MP_FrameRunLuminancePass(MP_MT_ReExposeSlice, block, height);
    // Cleared before the free so the context holds no pointer to the released table.
    c.reTable = nullptr;
    MP_Free(table);
    return MP_SUCCESS;
}

bool MP_RegisterExposureSynthesisDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelSyntheticExposePicture", MP_MT_calcPixelSyntheticExposePicture);
    // The call comes before && ok, so the second key is registered even when the first failed.
    ok = MP_RegisterDriver("MP_calcPixelReExposePicture", MP_MT_calcPixelReExposePicture) && ok;
    return ok;
}
