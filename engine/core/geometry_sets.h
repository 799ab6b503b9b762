#pragma once

// Geometry sets: soft-edged shapes (diamond through ellipse to near-rectangle) that confine an operator
// to parts of the image. Row g of the record holds MP_MAX_GEOMETRYSETS sets of 8 floats, set i at
// p[g][8i..8i+7]: mode (0 off, 1 additive, 2 subtractive; any other non-zero mode counts as used but
// joins neither list), radius x, radius y (fractions of width and height), hardness (1 hard), shape
// (0 diamond, 0.5 ellipse, 1 near-rectangle), opacity, centre x, centre y (fractions).
//
// The CPU path turns the sets into integer tables once per run (MP_calcGeometrySets), so the weight of a
// pixel costs a few table reads (MP_calcGeometryMethodOpacity). The tables are process-wide: one operator
// run uses them at a time, and the weight always answers for the most recent preparation. Additive sets
// combine by their maximum, subtractive sets by theirs, and the subtractive maximum is taken off.
//
// OpenCL twin: MP_calcGeometryMethodOpacity(x, y, width, height, row, params) of the kernel source reads
// the row as the interface stored it and evaluates the closed form per pixel; it loops over sets
// 0 .. geometry_needed - 1 as the kernel launcher sets that count.

#include "layer_methods.h"
#include "mp_params.h"
#include "mp_sample.h"

#include <cstddef>
#include <cstdint>

inline constexpr float MP_GEOMETRY_SHARPNESS_EXP = 0.08f;
inline constexpr float MP_GEOMETRY_LOW_CLIPPING = 0.0025f;

// Prepares the sets of row `row` for a width x height image: the per-set column and row weight tables
// (28-bit fixed point), the falloff tables (rebuilt only when a set's hardness, shape or opacity changed)
// and the per-row lists of sets that reach each row. Writes geometry_needed (number of sets with a
// non-zero mode, a NaN mode included), geometry_addidx/addam and geometry_subidx/subam into the record.
// The row itself is left as stored: the derived radii, exponents and centres live in the engine, so
// preparing one record twice (compound operators do) gives the same weights as preparing it once.
// Returns MP_SUCCESS; MP_OUTOFMEMORY when the tables cannot grow (the bookkeeping fields are still
// written, and every weight answers 0 until the next successful preparation, so the operator changes no
// pixel); MP_ZEROPOINTER for a null record. A width or height below 1 prepares no table and answers 0.
// `row` must be a geometry row, 0 .. MP_MAX_PARAMETER - 1.
int MP_calcGeometrySets(int width, int height, int row, MP_Params* params);

// Weight 0..1 of pixel (x, y), 0 <= x < width, 0 <= y < height of the latest preparation. Reads only the
// engine tables and params->geometry_addam (width, height and row are part of the twin's signature).
// Read-only: called from many slice tasks at once. Weights below MP_GEOMETRY_LOW_CLIPPING are 0.
float MP_calcGeometryMethodOpacity(int x, int y, int width, int height, int row, const MP_Params* params);

// a * effect + (1 - a) * base per channel, unclamped.
inline MP_Color3f MP_calcGeometryMethodBlend(MP_Color3f base, MP_Color3f effect, float a)
{
    const float na = 1.0f - a;
    return {a * effect.r + na * base.r, a * effect.g + na * base.g, a * effect.b + na * base.b};
}

// Frees the weight tables and row lists (their capacities become 0); the falloff tables and the
// parameters they were built from stay. Called by engine start and engine release.
void MP_freeGeometryBuffers();

// Number of falloff-table rebuilds since the process started (tests check that unchanged sets skip it).
long MP_TestGeometryFalloffBuilds();

// The prepared tables as the inline weight below reads them; written only by MP_calcGeometrySets and
// MP_freeGeometryBuffers (ready false while they are being rebuilt, after a failure and after the free).
struct MP_GeometryLookup {
    const std::int32_t* weights[MP_MAX_GEOMETRYSETS];   // per set: [2x] column x, [2y + 1] row y (28-bit)
    const float* falloff[MP_MAX_GEOMETRYSETS];          // per set: 16,384 entries
    const unsigned char* rowLists;                      // per row: additive sets, then subtractive sets
    const int* rowCounts;                               // per row: additive count, subtractive count
    bool ready;
};
extern MP_GeometryLookup MP_GeometryTables;

namespace mp_geometry_detail {

constexpr std::int32_t kBelowOne = (1 << 28) - 1;

// The largest falloff value among the listed sets that cover (x, y); -1 when none does.
inline float strongestCover(const MP_GeometryLookup& t, const unsigned char* list, int count, std::size_t x,
                            std::size_t y)
{
    float best = -1.0f;
    for (int k = 0; k < count; ++k) {
        const int i = list[k];
        const std::int32_t* w = t.weights[i];
        std::int32_t sum = w[2 * x];
        if (sum > kBelowOne) continue;
        sum += w[2 * y + 1];   // both terms below 2^28: no overflow
        if (sum > kBelowOne) continue;
        const float v = t.falloff[i][sum >> 14];
        if (v > best) best = v;
    }
    return best;
}

}   // namespace mp_geometry_detail

// MP_calcGeometryMethodOpacity inlined for the pixel loops: the same tables, the same steps, the same
// weight. Only the record's geometry_addam is read from `params`.
inline float MP_geometryWeightAt(int x, int y, const MP_Params* params)
{
    const MP_GeometryLookup& t = MP_GeometryTables;
    if (!t.ready) return 0.0f;
    const std::size_t ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
    const unsigned char* lists = t.rowLists + uy * 2 * MP_MAX_GEOMETRYSETS;
    const int* counts = t.rowCounts + 2 * uy;
    float a = mp_geometry_detail::strongestCover(t, lists, counts[0], ux, uy);
    const float s = mp_geometry_detail::strongestCover(t, lists + MP_MAX_GEOMETRYSETS, counts[1], ux, uy);
    if (a < 0.0f) a = params->geometry_addam > 0 ? 0.0f : 1.0f;
    if (s >= 0.0f) a -= s;
    if (a < MP_GEOMETRY_LOW_CLIPPING) return 0.0f;
    if (a > 1.0f) return 1.0f;
    return a;
}

namespace mp_geometry_detail {

// strongestCover for the pixels x0 .. x0 + n - 1 of row y, set by set: per pixel the sets are taken in the
// same order and kept by the same test, so each pixel ends with the value strongestCover finds. Written
// without branches (a rejected sum reads entry 0), so the pixel loop vectorises.
inline void strongestCoverRow(const MP_GeometryLookup& t, const unsigned char* list, int count, int x0, int n,
                              std::size_t y, float* best)
{
    for (int k = 0; k < n; ++k) best[k] = -1.0f;
    for (int j = 0; j < count; ++j) {
        const int i = list[j];
        const std::int32_t* w = t.weights[i] + 2 * static_cast<std::size_t>(x0);
        const std::int32_t wy = t.weights[i][2 * y + 1];
        const float* falloff = t.falloff[i];
        for (int k = 0; k < n; ++k) {
            const std::int32_t wx = w[2 * k];
            const bool inX = wx <= kBelowOne;
            const std::int32_t sum = (inX ? wx : 0) + wy;
            const bool in = inX & (sum <= kBelowOne);
            const float v = falloff[in ? (sum >> 14) : 0];
            best[k] = in & (v > best[k]) ? v : best[k];
        }
    }
}

// The weights from the strongest additive cover `a` (-1: none) and subtractive cover `sub` of n pixels, in
// place in `a`: where no additive set covers, 0 with additive sets in the record and 1 without.
inline void combineCovers(float* a, const float* sub, int n, const MP_Params* params)
{
    const float uncovered = params->geometry_addam > 0 ? 0.0f : 1.0f;
    for (int k = 0; k < n; ++k) {
        float v = a[k] < 0.0f ? uncovered : a[k];
        v = sub[k] >= 0.0f ? v - sub[k] : v;
        a[k] = v < MP_GEOMETRY_LOW_CLIPPING ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
}

}   // namespace mp_geometry_detail

// MP_geometryWeightAt for pixels x0 .. x0 + n - 1 of row y into a[0 .. n - 1] (n at most 256): the same steps
// per pixel, with what belongs to the row (its set lists, the weight where no additive set covers) looked
// up once and the sets walked row by row.
inline void MP_geometryWeightRow(int x0, int n, int y, const MP_Params* params, float* a)
{
    const MP_GeometryLookup& t = MP_GeometryTables;
    if (!t.ready) {
        for (int k = 0; k < n; ++k) a[k] = 0.0f;
        return;
    }
    const std::size_t uy = static_cast<std::size_t>(y);
    const unsigned char* lists = t.rowLists + uy * 2 * MP_MAX_GEOMETRYSETS;
    const int* counts = t.rowCounts + 2 * uy;
    float sub[256];
    mp_geometry_detail::strongestCoverRow(t, lists, counts[0], x0, n, uy, a);
    mp_geometry_detail::strongestCoverRow(t, lists + MP_MAX_GEOMETRYSETS, counts[1], x0, n, uy, sub);
    mp_geometry_detail::combineCovers(a, sub, n, params);
}

// The per-pixel sequence of every blending worker, written once:
//  1. with geometry, the weight a of the pixel; a <= 0 keeps the source (through the float round trip,
//     so a sample may come back one level lower) and computes nothing else;
//  2. e = effect(b), the operator's own computation on the base colour;
//  3. e = MP_calcLayerMethodOpacity(b, e, method, opacity);
//  4. with geometry, e = a * e + (1 - a) * b (without it a is 1 and the mix would return e unchanged);
//  5. each channel stored as MP_FloatToUShort (clamped, NaN to 0, truncated).
// `src` and `dst` point at the pixel's three samples and may be the same. `effect` takes and returns an
// MP_Color3f; it captures whatever else it needs (coordinates, tables).
// Everything but the effect and a layer method above 0 is inline: a blending worker calls this for every
// pixel, and the settings it branches on are the same for the whole run, so the branches predict.
template <class Effect>
inline void MP_blendPixel(const unsigned short* src, unsigned short* dst, int x, int y, int width, int height,
                          int geometryRow, const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    (void)width;
    (void)height;
    (void)geometryRow;
    const MP_Color3f base{MP_UShortToFloat(src[0]), MP_UShortToFloat(src[1]), MP_UShortToFloat(src[2])};
    float a = 1.0f;
    if (blend.geometryNeeded != 0) {
        a = MP_geometryWeightAt(x, y, params);
        if (a <= 0.0f) {
            dst[0] = MP_FloatToUShort(base.r);
            dst[1] = MP_FloatToUShort(base.g);
            dst[2] = MP_FloatToUShort(base.b);
            return;
        }
    }
    MP_Color3f e = effect(base);
    e = MP_applyLayerMethodOpacity(base, e, blend.method, blend.opacity);
    if (blend.geometryNeeded != 0) e = MP_calcGeometryMethodBlend(base, e, a);
    dst[0] = MP_FloatToUShort(e.r);
    dst[1] = MP_FloatToUShort(e.g);
    dst[2] = MP_FloatToUShort(e.b);
}
