/*
 * Implements three per-pixel drivers on the shared MP_ArtisticCtx: a faded border frame, a
 * black/white threshold against a local luminance percentile, and a solarize that folds brightness
 * while keeping colour direction. Each driver passes MP_FrameGuard and stores its slider-derived
 * values in the context. It then calls MP_ArtisticPrepare, which reports whether geometry blending
 * is needed. Band passes follow, using either a plain worker that stores the converted pixel
 * directly or a full worker that routes each pixel through MP_blendRow. Border fills
 * MP_OperatorLUT first. Threshold first builds an 8-bit luminance plane in maskBuffer, which every
 * pixel's histogram walk reads.
 */
#include "border_threshold_solarize.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"
#include "slice_workers.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Row indices handed to MP_ArtisticPrepare: the layer-method/opacity row and the geometry-set row
// of each operator, matching the row layout listed in the header.
constexpr int kBorderCombo = 3;
constexpr int kBorderGeometry = 4;
constexpr int kThresholdCombo = 3;
constexpr int kThresholdGeometry = 4;
constexpr int kSolarizeCombo = 1;
constexpr int kSolarizeGeometry = 2;

// Workers receive the context as an untyped pointer; each driver's MP_FrameBlock call stores
// &MP_ArtisticCtx there, and this cast relies on that.
const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

// ---- Border -------------------------------------------------------------------------------------------------

// The distances of the border, per row and per column: 0.5 - |(N - 1 - i) x (1/N) - 0.5| - band.
struct BorderGeometry {
    // tr and tc are the band widths in each axis's own normalised units, so rowDistance and
    // columnDistance work in 0..1 coordinates.
    float invW, invH, W, H, tr, tc;

    // Scaling by side / min(W, H) gives both bands the same pixel width, borderWidth times the
    // larger side. For 2000 x 1000 and borderWidth 0.05, tr = 0.1 (100 of 1000 rows) and tc = 0.05
    // (100 of 2000 columns).
    explicit BorderGeometry(const MP_ArtisticContext& c)
        : invW(1.0f / float(c.width)), invH(1.0f / float(c.height)), W(float(c.width)), H(float(c.height))
    {
        const float m = std::min(W, H);
        tr = c.borderWidth * W / m;
        tc = c.borderWidth * H / m;
    }
    // Distance to the nearer edge, about 0 at the edge and 0.5 at the centre, less the band. For H
    // = 1000 and tr = 0.1, y = 0 gives 0.001 - 0.1 = -0.099 (inside the band) and y = 500 gives
    // 0.499 - 0.1 = 0.399.
    float rowDistance(int y) const { return 0.5f - std::fabs((H - 1.0f - float(y)) * invH - 0.5f) - tr; }
    float columnDistance(int x) const { return 0.5f - std::fabs((W - 1.0f - float(x)) * invW - 0.5f) - tc; }
};

// True for a pixel drawn in plain frame colour: a negative distance lies in the band, and d != d
// catches NaN. Only distances inside 0..1 get the fade.
inline bool outsideFade(float d) { return d < 0.0f || d > 1.0f || d != d; }

// a = u^8 for the pixel at column distance dx, u = LUT[trunc(dx x 65535)] + my clamped to 0..1.
inline float borderWeight(float dx, float my)
{
    // The row's power my is added to the column's tabulated power. A pixel near only one edge
    // still gets a large u from the other axis, while one near a corner has both terms small and
    // stays closer to the frame colour.
    float u = MP_OperatorLUT[MP_ArtisticTableIndex(dx)] + my;
    u = u < 0.0f ? 0.0f : u > 1.0f ? 1.0f : u;
    // Three squarings give u^8 without pow; at u = 0.5 the source keeps a weight of 1/256.
    float a = u * u;
    a = a * a;
    return a * a;
}

// Computed in double once per row by the workers; the column term comes from the table instead.
inline float rowPower(float dy, float e) { return float(std::pow(double(dy), double(e))); }

// ---- Threshold ----------------------------------------------------------------------------------------------

constexpr int kBins = 256;

// The threshold t = i / 256 of the walk around (x, y): i bins added from 0 until the running count exceeds
// trunc(n w) (all 256 when it never does).
float localThreshold(const MP_ArtisticContext& c, const MP_Params* params, int x, int y)
{
    // A fresh 256-bin histogram is built per pixel over the walk around (x, y); n counts every
    // sample the walk visits.
    int histogram[kBins] = {};
    long long n = 0;
    const unsigned short* plane = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    MP_FrameWalk(c, params, x, y, [&](int, int, int column, int row) {
        // The & 0xFF keeps the index inside the 256 bins whatever the plane holds.
        ++histogram[plane[std::size_t(row) * width + std::size_t(column)] & 0xFF];
        ++n;
    });
    // w outside 0..1 (a record from a file): the limit is kept between -1 and n, which gives what the formula
    // gives there without an overflowing product.
    const double limit = std::floor(double(n) * double(c.thresholdWhite));
    // For n = 100 and w = 0.5, L = 50: bins are added until the count passes 50, say at bin 127,
    // giving t = 128 / 256 = 0.5. w = -0.01 gives L = -1 and t = 1/256; w >= 1 gives L = n, which
    // is never passed, so t = 1. An empty walk (n = 0) also gives t = 1.
    const long long L = limit < -1.0 ? -1 : limit > double(n) ? n : static_cast<long long>(limit);
    long long sum = 0;
    int i = 0;
    while (i < kBins) {
        sum += histogram[i];
        ++i;
        if (sum > L) break;
    }
    return float(i) / 256.0f;
}

// q x b + (1 - q) x c for the pixel of colour `base` and local threshold t.
inline MP_Color3f thresholdColour(MP_Color3f base, float t, const MP_Params* params)
{
    // Luminance uses the record's weights; b is the hard black-or-white decision against the local
    // threshold.
    const float l = params->lumr * base.r + params->lumg * base.g + params->lumb * base.b;
    const float b = l >= t ? 1.0f : 0.0f;
    // q, the curve table's mask weight at this luminance, sets how much of the black/white result
    // replaces the source. l = 0.6, t = 0.5 and q = 0.25 give 0.25 + 0.75 x each source channel.
    const float q = MP_CurveTable[MP_ArtisticTableIndex(l)];
    const float nq = 1.0f - q;
    return {q * b + nq * base.r, q * b + nq * base.g, q * b + nq * base.b};
}

inline MP_Color3f sourceColour(const unsigned short* s)
{
    // Reads one interleaved 16-bit RGB triplet as floats.
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

// ---- Solarize -----------------------------------------------------------------------------------------------

MP_Color3f solarize(MP_Color3f c, float k, const MP_Params* params)
{
    // The luminance is scaled by k and folded, then the colour's direction is rescaled so that its
    // largest channel equals the folded value.
    const float l = params->lumr * c.r + params->lumg * c.g + params->lumb * c.b;
    const float v = MP_SolarizeFold(k * l);
    // A zero or negative folded value, black input or NaN leaves the pixel as it is.
    if (v <= 0.0f || l <= 0.0f || v != v) return c;
    // The 0.001 keeps the norm finite for black; the unit vector's largest component M then sets
    // the scale.
    const float n = 1.0f / std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + 0.001f);
    const MP_Color3f u{c.r * n, c.g * n, c.b * n};
    const float M = std::max(u.r, std::max(u.g, u.b));
    // Triangle wave: values above 1 fold back as 2 - v. With k = 1.999 and a grey of 0.8 (weights
    // summing to 1), k l = 1.599 folds to 0.401, and each channel comes out at about 0.401.
    const float a = (v > 1.0f ? 2.0f - v : v) / M;
    return {u.r * a, u.g * a, u.b * a};
}

}   // namespace

// ---- Workers --------------------------------------------------------------------------------------------------

void MP_Worker_BorderPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const BorderGeometry g(c);
    const float e = c.powExponent;
    // frame holds the border colour already converted for direct stores; C keeps it as floats for
    // the fade mix.
    const unsigned short frame[3] = {MP_FloatToUShort(c.borderColour[0]), MP_FloatToUShort(c.borderColour[1]),
                                     MP_FloatToUShort(c.borderColour[2])};
    const float C[3] = {c.borderColour[0], c.borderColour[1], c.borderColour[2]};
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        const float dy = g.rowDistance(y);
        // A row that lies wholly in the band, or outside the fade, is filled with the frame colour
        // without reading the table.
        if (outsideFade(dy)) {
            for (int x = 0; x < c.width; ++x)
                for (int ch = 0; ch < 3; ++ch) d[3 * x + ch] = frame[ch];
            continue;
        }
        // dy^e is computed once per row; each pixel adds the table's dx^e to it.
        const float my = rowPower(dy, e);
        for (int x = 0; x < c.width; ++x) {
            const float dx = g.columnDistance(x);
            if (outsideFade(dx)) {
                for (int ch = 0; ch < 3; ++ch) d[3 * x + ch] = frame[ch];
                continue;
            }
            const float a = borderWeight(dx, my);
            const float na = 1.0f - a;
            for (int ch = 0; ch < 3; ++ch)
                d[3 * x + ch] = MP_FrameStore16(a * float(s[3 * x + ch]) + na * C[ch] * 65535.0f);
        }
    }
}

void MP_Worker_BorderFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const BorderGeometry g(c);
    const float e = c.powExponent;
    const MP_Color3f C{c.borderColour[0], c.borderColour[1], c.borderColour[2]};
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const float dy = g.rowDistance(y);
        // Decided once per row; my is not used for a frame row, hence 0.
        const bool frameRow = outsideFade(dy);
        const float my = frameRow ? 0.0f : rowPower(dy, e);
        // The lambda returns the effect colour of column x from the base colour. MP_blendRow
        // receives the layer blend and the record for combining it.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int x) {
                        const float dx = g.columnDistance(x);
                        // Frame pixels take the plain border colour; others mix the base with it
                        // by the same weight the plain worker uses.
                        if (frameRow || outsideFade(dx)) return C;
                        const float a = borderWeight(dx, my);
                        const float na = 1.0f - a;
                        return MP_Color3f{a * base.r + na * C.r, a * base.g + na * C.g, a * base.b + na * C.b};
                    });
    }
}

void MP_Worker_ThresholdLuminance8(TaskFuncParams t)
{
    // Weights are 14-bit fixed point, so a 16-bit channel times a weight needs about 30 bits and
    // the shift by 22 leaves 8. Grey 32768 with weights summing to 16384 gives 2^29 >> 22 = 128.
    const auto row = [](const unsigned short* s, unsigned short* plane, int width, const MP_ArtisticWeights14& w) {
        for (int x = 0; x < width; ++x) {
            const std::int64_t sum = s[3 * x] * w.r + s[3 * x + 1] * w.g + s[3 * x + 2] * w.b;
            plane[x] = static_cast<unsigned short>((sum >> 22) & 255);
        }
    };
    MP_ArtisticPlaneRows(t, row);
}

void MP_Worker_ThresholdPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x) {
            // Every pixel builds its own histogram, so the cost grows with the walk's size times
            // the pixel count.
            const MP_Color3f r = thresholdColour(sourceColour(s + 3 * x), localThreshold(c, t.params, x, y), t.params);
            d[3 * x] = MP_FloatToUShort(r.r);
            d[3 * x + 1] = MP_FloatToUShort(r.g);
            d[3 * x + 2] = MP_FloatToUShort(r.b);
        }
    }
}

void MP_Worker_ThresholdFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        // The row form skips the effect of a pixel of geometry weight 0: its histogram is never built.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int x) {
                        return thresholdColour(base, localThreshold(c, t.params, x, y), t.params);
                    });
    }
}

float MP_SolarizeFold(float v)
{
    // For any v under 6 the result lies in 0..2; negative v passes through unchanged.
    if (v >= 2.0f) v -= 2.0f;
    if (v >= 2.0f) v -= 2.0f;
    return v;
}

void MP_Worker_ColorSolarizePlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const float k = c.solarizeStrength;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x) {
            const MP_Color3f r = solarize(sourceColour(s + 3 * x), k, t.params);
            d[3 * x] = MP_FloatToUShort(r.r);
            d[3 * x + 1] = MP_FloatToUShort(r.g);
            d[3 * x + 2] = MP_FloatToUShort(r.b);
        }
    }
}

void MP_Worker_ColorSolarizeFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const float k = c.solarizeStrength;
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int) { return solarize(base, k, t.params); });
    }
}

// ---- Drivers --------------------------------------------------------------------------------------------------

int MP_MT_calcPixelBorder(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    // MP_FrameGuard sets rc and returns false for a null image or record and for an empty size,
    // with the codes listed in the header.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    // Sliders 0..1 map e to 0.1..0.35 and the width to 0.001..0.321; a non-finite slider takes the
    // given default.
    c.powExponent = 0.25f * MP_ArtisticFinite(params->p[0][0], 0.4f) + 0.1f;
    c.borderWidth = 0.32f * MP_ArtisticFinite(params->p[1][0], 0.05f) + 0.001f;
    // The border colour comes from elements 2..4 of row 2, white by default.
    for (int ch = 0; ch < 3; ++ch) c.borderColour[ch] = MP_ArtisticFinite(params->p[2][2 + ch], 1.0f);
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kBorderCombo, kBorderGeometry, &blended))
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    // The power table must be filled before the band passes, whose workers read MP_OperatorLUT.
    MP_FrameRunTablePass(MP_Worker_BuildBorderPowerTable, block);
    MP_FrameRunBandPasses(blended ? MP_Worker_BorderFull : MP_Worker_BorderPlain, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelBlackWhite(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    // The radius product in double, then the frame's rules: at most 500, a product that is not finite gives 1.
    const double product = double(MP_ArtisticFinite(params->p[0][0], 0.5f)) * 500.0 *
                           double(params->previewscalingfactor) * double(params->unit_kernel_multiplier);
    int r = 1;
    if (std::isfinite(product))
        r = product >= double(MP_FRAME_MAX_RADIUS) ? MP_FRAME_MAX_RADIUS
                                                   : static_cast<int>(std::max(product, -1.0));
    const int s = std::max(1, MP_calcLoopstep(params->loopstep, r, params));
    // R is r rounded down to a multiple of the step: r = 250 and s = 3 give 249; an r below s
    // gives 0, which is raised to 1.
    int R = r - r % s;
    if (R <= 0) R = 1;
    c.thresholdWhite = MP_ArtisticFinite(params->p[1][0], 0.5f);

    // Scratch for the 8-bit luminance plane that the workers histogram.
    unsigned short* plane = MP_GetBuffer(std::uint64_t(width) * std::uint64_t(height) * 4);
    if (!plane)
        return MP_OUTOFMEMORY;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kThresholdCombo, kThresholdGeometry, &blended))
        return MP_OUTOFMEMORY;
    MP_FrameWrapTable wrap;
    const int panorama = MP_UI_GetPanoramaMode() != 0 ? 1 : 0;
    // The wrap table is built only in panorama mode; its columns reach the walk through the
    // context.
    if (panorama && !wrap.build(width))
        return MP_OUTOFMEMORY;
    c.maskBuffer = plane;
    c.kernelRadius = R;
    c.loopStep = s;
    c.panorama = panorama;
    c.wrapColumns = panorama ? wrap.columns() : nullptr;

    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    // The plane must be complete before any band's histogram walk reads it, and the spline table
    // pass also precedes the band passes.
    MP_FrameRunLuminancePass(MP_Worker_ThresholdLuminance8, block, height);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow2, block);
    MP_FrameRunBandPasses(blended ? MP_Worker_ThresholdFull : MP_Worker_ThresholdPlain, block, height,
                          MP_ProgressCadence::EveryFourthPass);
    c.wrapColumns = nullptr;   // the table dies with this call
    return MP_SUCCESS;
}

int MP_MT_calcPixelColorSolarize(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    // Slider 0..1 gives k from 0.999 to 5.999.
    c.solarizeStrength = 5.0f * MP_ArtisticFinite(params->p[0][0], 0.2f) + 0.999f;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kSolarizeCombo, kSolarizeGeometry, &blended))
        return MP_OUTOFMEMORY;
    MP_FrameRunBandPasses(blended ? MP_Worker_ColorSolarizeFull : MP_Worker_ColorSolarizePlain,
                          MP_FrameBlock(&MP_ArtisticBlock, &c, params), height, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterBorderThresholdSolarizeDrivers()
{
    // Each later call comes before && ok, so every key is attempted even after an earlier failure.
    bool ok = MP_RegisterDriver("MP_calcPixelBorder", MP_MT_calcPixelBorder);
    ok = MP_RegisterDriver("MP_calcPixelTessaro", MP_MT_calcPixelBlackWhite) && ok;
    ok = MP_RegisterDriver("MP_calcPixelColorSolarize", MP_MT_calcPixelColorSolarize) && ok;
    return ok;
}
