/*
 * Runs three relief-lighting drivers (light tuner, soft relief, photo reflector) through one
 * shared setup in runRelief. runRelief writes the operator's rows into the global
 * MP_NeighbourhoodCtx, fills a float height plane from the luminance (for the soft relief through
 * a 15-bit grey plane smoothed in place), fills the slope weight tables and, except for the
 * reflector, the power table behind lightGain, and only then runs the band passes. Each band
 * worker walks its rows through forRow, which estimates every pixel's slope (scalar at the
 * borders, four or eight lanes in the interior) and passes it to a per-operator step that lights
 * the pixel. The context's plane and wrap pointers are cleared at the end, because those buffers
 * do not outlive the run.
 */
#include "relief_lighting.h"

#include "blur_family.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "float_lanes.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "spline_warp.h"
#include "vector_level.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>


namespace {

// Only used to normalise the Gaussian slope weights in runRelief.
constexpr float kPi = 3.1415927f;

// Every band worker here is run with a block built over &MP_NeighbourhoodCtx, so the cast holds
// for them.
const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// The tables are offset by MP_SLOPE_TABLE_ORIGIN so that negative offsets index them; runRelief
// fills k in -reach..reach before any band pass.
inline float slopeWeight(int k) { return MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN]; }
inline float slopeWeightAbs(int k) { return MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN]; }

// ---- Slope estimate -------------------------------------------------------------------------------------

struct Slope {
    // The estimated height gradient of one pixel, already multiplied by the worker's scale.
    float dx, dy;
};

// dx = scale Sx / Ax and dy = scale Sy / Ay; without weights (a one-pixel-wide image has only the column of
// weight 0) the sum itself, 0.
inline Slope finishSlope(float sx, float ax, float sy, float ay, float scale)
{
    return {ax > 0.0f ? scale * sx / ax : sx, ay > 0.0f ? scale * sy / ay : sy};
}

// Per row: Sx += w(kx) d, Ax += |w(kx)|, D += d over its n columns; after it Sy += w(ky) D, Ay += n |w(ky)|.
// The interior form walks -lx..lx without clipping or wrapping and visits the same samples.
template <bool Interior>
inline Slope slopeAt(const MP_NeighbourhoodContext& c, const MP_Params* p, int x, int y, float l0, float scale)
{
    float sx = 0.0f, ax = 0.0f, sy = 0.0f, ay = 0.0f;
    const bool panorama = c.wrapColumns != nullptr;
    int y1, y2;
    // Gives the row offsets y1..y2 relative to y, limited to rows inside the image.
    MP_FrameWalkRows(y, c.kernelRadius, 1, c.height, panorama ? 1 : 0, &y1, &y2);
    for (int ky = y1; ky <= y2; ++ky) {
        // Each row offset has its own half width from the record, so the neighbourhood need not be
        // a square.
        const int lx = MP_FrameRowHalfWidth(p, ky);
        // ky is an offset, so the row read is y + ky.
        const float* row = c.floatPlane + std::size_t(y + ky) * std::size_t(c.width);
        float dsum = 0.0f;
        int x1 = -lx, x2 = lx;
        if (Interior) {
            for (int kx = x1; kx <= x2; ++kx) {
                // A neighbour lower than the pixel gives a positive difference.
                const float d = l0 - row[x + kx];
                sx += slopeWeight(kx) * d;
                ax += slopeWeightAbs(kx);
                dsum += d;
            }
        } else {
            // Limits x1..x2 to columns inside the image, or in panorama mode lets them run over
            // the edge, which wrapColumns then maps back into the image.
            MP_FrameWalkColumns(x, lx, 1, c.width, panorama ? 1 : 0, &x1, &x2);
            for (int kx = x1; kx <= x2; ++kx) {
                const float d = l0 - row[panorama ? c.wrapColumns[x + kx] : x + kx];
                sx += slopeWeight(kx) * d;
                ax += slopeWeightAbs(kx);
                dsum += d;
            }
        }
        // The number of columns this row visited; 0 when limiting left none, so the row adds
        // nothing to Ay.
        const int n = x2 >= x1 ? x2 - x1 + 1 : 0;
        sy += slopeWeight(ky) * dsum;
        // Ay grows by the row's |w(ky)| once per visited column: three columns with |w| 0.2 add
        // 0.6.
        ay += float(n) * slopeWeightAbs(ky);
    }
    return finishSlope(sx, ax, sy, ay, scale);
}

// The slopes of four (SSE2) or eight (AVX2) neighbouring interior pixels from x on in row y, side by side in
// vector lanes: each lane forms the same differences, products and sums as slopeAt<true> does for its pixel, in the
// same order and each rounded alone (no fused multiply-add), so the slopes are bit for bit the scalar ones.
// The weight sums Ax and Ay are the same for every interior pixel and are formed once, as the scalar walk does.

template <int N>
inline __attribute__((always_inline)) void interiorSlopes(const MP_NeighbourhoodContext& c, const MP_Params* p, int x,
                                                          int y, const float* l0, float scale, Slope* out)
{
    using V = typename FloatLanesOf<N>::type;
    // One lane per pixel; Ax and Ay stay scalars because they do not depend on the pixel.
    V sx = {}, sy = {};
    float ax = 0.0f, ay = 0.0f;
    V own;
    // Loads the N own heights L0 of pixels x..x+N-1.
    std::memcpy(&own, l0, sizeof own);
    int y1, y2;
    // Panorama flag 0: interior pixels never reach over a column edge.
    MP_FrameWalkRows(y, c.kernelRadius, 1, c.height, 0, &y1, &y2);
    for (int ky = y1; ky <= y2; ++ky) {
        const int lx = MP_FrameRowHalfWidth(p, ky);
        // The row pointer starts at column x, so lane l reads column x + l + kx.
        const float* row = c.floatPlane + std::size_t(y + ky) * std::size_t(c.width) + std::size_t(x);
        V dsum = {};
        for (int kx = -lx; kx <= lx; ++kx) {
            V neighbour, weight;
            // memcpy loads N neighbours without any alignment requirement.
            std::memcpy(&neighbour, row + kx, sizeof neighbour);
            // The same column weight goes into every lane.
            for (int l = 0; l < N; ++l) weight[l] = slopeWeight(kx);
            const V d = own - neighbour;
            sx = sx + weight * d;
            ax += slopeWeightAbs(kx);
            dsum = dsum + d;
        }
        V rowWeight;
        for (int l = 0; l < N; ++l) rowWeight[l] = slopeWeight(ky);
        sy = sy + rowWeight * dsum;
        // 2 lx + 1 is the column count the scalar walk finds, since an interior pixel is never
        // limited.
        ay += float(2 * lx + 1) * slopeWeightAbs(ky);
    }
    for (int l = 0; l < N; ++l) out[l] = finishSlope(sx[l], ax, sy[l], ay, scale);
}

// The four-lane form needs nothing beyond the baseline instruction set.
void interiorSlopes4(const MP_NeighbourhoodContext& c, const MP_Params* p, int x, int y, const float* l0,
                     float scale, Slope* out)
{
    interiorSlopes<4>(c, p, x, y, l0, scale, out);
}

// Only this function is compiled for AVX2, so callers must check the vector level first, as forRow
// does.
__attribute__((target("avx2"))) void interiorSlopes8(const MP_NeighbourhoodContext& c, const MP_Params* p, int x,
                                                     int y, const float* l0, float scale, Slope* out)
{
    interiorSlopes<8>(c, p, x, y, l0, scale, out);
}

// Runs finish(x, slope) over row y, with ownHeight(x) the pixel's own height L0: the border zones through the
// general walk, the interior without tests, in groups of pixels side by side where the processor allows.
template <class Own, class Finish>
inline void forRow(const MP_NeighbourhoodContext& c, const MP_Params* p, int y, float scale, Own&& ownHeight,
                   Finish&& finish)
{
    int interiorStart = 0, interiorEnd = 0;
    // interiorStart..interiorEnd are the columns whose widest row half-width stays inside the
    // image, so the interior walk needs no limiting.
    MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(p), &interiorStart, &interiorEnd);
    // On an image narrower than the border zone the left loop stops at the last column.
    const int leftEnd = std::min(interiorStart, c.width);
    for (int x = 0; x < leftEnd; ++x) finish(x, slopeAt<false>(c, p, x, y, ownHeight(x), scale));
    int x = interiorStart;
    const bool wide = MP_GetVectorLevel() >= MP_VectorAvx2;   // chosen per row, never per sample
    const int lanes = wide ? 8 : 4;
    // Sized for the widest group of eight lanes.
    float own[8];
    Slope slopes[8];
    // Only whole groups of lanes; the columns left over fall through to the scalar interior loop
    // below.
    for (; x + lanes <= interiorEnd; x += lanes) {
        for (int l = 0; l < lanes; ++l) own[l] = ownHeight(x + l);
        if (wide)
            interiorSlopes8(c, p, x, y, own, scale, slopes);
        else
            interiorSlopes4(c, p, x, y, own, scale, slopes);
        for (int l = 0; l < lanes; ++l) finish(x + l, slopes[l]);
    }
    // Interior columns left over after the groups, walked one by one without tests.
    for (; x < interiorEnd; ++x) finish(x, slopeAt<true>(c, p, x, y, ownHeight(x), scale));
    // Starting at the larger bound keeps a column already finished by the left loop from being
    // finished again.
    for (x = std::max(interiorEnd, leftEnd); x < c.width; ++x)
        finish(x, slopeAt<false>(c, p, x, y, ownHeight(x), scale));
}

struct Light {
    // x, y, z are the light direction runRelief stored; length is its norm, formed once per band.
    float x, y, z, length;
};

inline Light lightOf(const MP_NeighbourhoodContext& c)
{
    const float lx = c.reliefLight[0], ly = c.reliefLight[1], lz = c.reliefLight[2];
    return {lx, ly, lz, std::sqrt(lx * lx + ly * ly + lz * lz)};
}

// The cosine between (dx, dy, 1) and the light, and its gain from the scaled power table.
inline float lightGain(const Slope& s, const Light& l)
{
    // The normal (dx, dy, 1) dotted with the light over both lengths: a flat pixel under the light
    // (0, 0, 0.1) gives cosine 1, the top entry 65535.
    const float cosine = (s.dx * l.x + s.dy * l.y + l.z) / (std::sqrt(s.dx * s.dx + s.dy * s.dy + 1.0f) * l.length);
    // The absolute value gives a surface tilted away from the light the same gain as one tilted
    // toward it.
    const float at = std::fabs(cosine) * 65535.0f;
    // Limited to the table; a NaN (a light of length 0) reads entry 0.
    const int index = at >= 65535.0f ? 65535 : at > 0.0f ? int(at) : 0;
    // Filled by the scaled power pass in runRelief; the reflector never calls this and never
    // builds the table.
    return MP_OperatorLUT[index];
}

inline MP_Color3f sourceColour(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

inline void storeClamped(unsigned short* d, MP_Color3f o)
{
    d[0] = MP_FloatToUShort(o.r);   // limited to 0..1, truncated
    d[1] = MP_FloatToUShort(o.g);
    d[2] = MP_FloatToUShort(o.b);
}

// ---- Soft relief tint -----------------------------------------------------------------------------------

inline float lum(const MP_Params* p, MP_Color3f v)
{
    // The luminance weights come from the record, not from constants.
    return p->lumr * v.r + p->lumg * v.g + p->lumb * v.b;
}

inline MP_Color3f unitOf(MP_Color3f t)
{
    const float q = t.r * t.r + t.g * t.g + t.b * t.b;
    // A zero or NaN sum gives the equal-channel unit vector instead of a division by zero.
    if (!(q > 0.0f))
        return {0.57735f, 0.57735f, 0.57735f};
    const float inv = 1.0f / std::sqrt(q);
    return {t.r * inv, t.g * inv, t.b * inv};
}

// Two steps that pull the hue of the shaded colour s toward T while holding its luminance; m = 0 keeps s.
inline MP_Color3f tinted(const MP_Params* p, MP_Color3f s, MP_Color3f T, float m)
{
    const float keep = 1.0f - m;
    const MP_Color3f n1 = unitOf({T.r + s.r, T.g + s.g, T.b + s.b});
    // k1 scales the unit direction so that it carries m times the luminance of s; the 0.001 keeps
    // the divisor from being zero for a direction without luminance.
    const float k1 = m * lum(p, s) / (lum(p, n1) + 0.001f);
    const MP_Color3f u{keep * s.r + k1 * n1.r, keep * s.g + k1 * n1.g, keep * s.b + k1 * n1.b};
    // The second step aims again from T plus the first result u and scales by u's luminance, not
    // by that of s.
    const MP_Color3f n2 = unitOf({T.r + u.r, T.g + u.g, T.b + u.b});
    const float k2 = m * lum(p, u) / (lum(p, n2) + 0.001f);
    // With m = 0, keep is 1 and k2 is 0, so s comes back unchanged; with m = 1 only the tinted
    // direction remains.
    return {keep * s.r + k2 * n2.r, keep * s.g + k2 * n2.g, keep * s.b + k2 * n2.b};
}

inline MP_Color3f clamp01(MP_Color3f v)
{
    // A NaN fails both tests and becomes 0.
    auto c = [](float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; };
    return {c(v.r), c(v.g), c(v.b)};
}

inline MP_Color3f softReliefColour(const MP_NeighbourhoodContext& c, const MP_Params* p, const Light& l,
                                   const Slope& slope, MP_Color3f c0)
{
    // The gain from the power table darkens or lightens the source colour before the tint.
    const float g = lightGain(slope, l);
    const MP_Color3f s{c0.r * g, c0.g * g, c0.b * g};
    const MP_Color3f T{c.reliefColour[0], c.reliefColour[1], c.reliefColour[2]};
    // Limited to 0..1 only after tinting, so the tint works on the unlimited shaded colour.
    return clamp01(tinted(p, s, T, c.reliefTintAmount));
}

// ---- Photo reflector --------------------------------------------------------------------------------------

constexpr float kReflectorExponent = 4.001f;

// Scaled so the reflection has the hue of the chosen colour at full strength: (0.5, 0.25, 0) gives
// h = 1 / 0.501, about (0.998, 0.499, 0).
inline MP_Color3f reflectorColour(const MP_NeighbourhoodContext& c)
{
    const float cr = c.reliefColour[0], cg = c.reliefColour[1], cb = c.reliefColour[2];
    // Scaled so that its largest channel is about 1.
    const float h = 1.0f / (MP_fmax(MP_fmax(cr, cg), cb) + 0.001f);
    return {cr * h, cg * h, cb * h};
}

inline MP_Color3f reflected(const Light& l, const MP_Color3f& N, const Slope& s, float l0, MP_Color3f c0)
{
    // The angle between (dx, dy, 0.125) and the light.
    const float cosine =
        (s.dx * l.x + s.dy * l.y + 0.125f * l.z) / (std::sqrt(s.dx * s.dx + s.dy * s.dy + 0.015625f) * l.length);
    // k = |l| (1 + e / 2) |cos|^e 0.95 L0, with e = 4.001 making 1 + e / 2 = 3.0005; L0 is the
    // pixel's height, so dark pixels take less of the reflection. The sum is not limited here.
    const float k = l.length * (1.0f + kReflectorExponent * 0.5f) * std::pow(std::fabs(cosine), kReflectorExponent) *
                    0.95f * l0;
    return {c0.r + k * N.r, c0.g + k * N.g, c0.b + k * N.b};
}

// ---- Drivers --------------------------------------------------------------------------------------------

enum class Relief { LightTuner, SoftRelief, AddReflector };

// Owns the soft relief's grey plane, so every return of runRelief, early ones included, releases
// it.
struct GreyPlane {
    unsigned short* plane = nullptr;
    ~GreyPlane() { MP_Free(plane); }
};

int runRelief(Relief op, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    // The key names the operator in failure logs, the wrap table and the geometry preparation.
    const char* key = op == Relief::LightTuner   ? "MP_calcPixelLightTuner"
                      : op == Relief::SoftRelief ? "MP_calcPixelSoftRelief"
                                                 : "MP_calcPixelAddReflector";
    // When the guard refuses the call, rc holds the result to return: MP_ZEROPOINTER for a null
    // image or record, MP_SUCCESS for an empty size.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Rows.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // The defaults are the reflector's rows; the other two operators overwrite them.
    int r = 1, comboRow = 2, geometryRow = 3;
    float e = kReflectorExponent;
    switch (op) {
    case Relief::LightTuner:
        r = MP_SlopeRadius(params, params->p[0][0], 50.0f);
        // A slider at 0.5 gives e = 1.001; the 0.001 keeps e above 0 at slider 0.
        e = 2.0f * params->p[1][0] + 0.001f;
        // A position slider at 0.5 puts the light over the centre: (0, 0, 0.1) lights straight
        // down.
        c.reliefLight[0] = (params->p[2][0] - 0.5f) * 0.5f;
        c.reliefLight[1] = (params->p[2][1] - 0.5f) * 0.5f;
        c.reliefLight[2] = 0.1f;
        comboRow = 3;
        geometryRow = 4;
        break;
    case Relief::SoftRelief:
        r = MP_SlopeRadius(params, params->p[0][0], 50.0f);
        e = 1.5f * params->p[1][0] + 0.001f;
        c.reliefTintAmount = params->p[3][0];
        c.reliefLight[0] = (params->p[4][0] - 0.5f) * 0.95f;
        c.reliefLight[1] = (params->p[4][1] - 0.5f) * 0.95f;
        c.reliefLight[2] = 0.1f;
        // The colour row keeps its three channels in p[5][2..4].
        for (int k = 0; k < 3; ++k) c.reliefColour[k] = params->p[5][2 + k];
        comboRow = 6;
        geometryRow = 7;
        break;
    case Relief::AddReflector:
        // Radius and strength are fixed for the reflector: the radius comes from value 1 scaled by
        // 25.
        r = MP_SlopeRadius(params, 1.0f, 25.0f);
        c.reliefLight[0] = (params->p[0][0] - 0.5f) * 0.5f;
        c.reliefLight[1] = (params->p[0][1] - 0.5f) * 0.5f;
        c.reliefLight[2] = 0.15f;
        for (int k = 0; k < 3; ++k) c.reliefColour[k] = params->p[1][2 + k];
        break;
    }
    // Row 2 means something else to the other operators, so this value is only used in the soft
    // relief branch; slider 0.5 gives 0.026.
    const float smoothing = 0.05f * params->p[2][0] + 0.001f;   // SoftRelief only

    // Planes: the float plane in the scratch buffer, SoftRelief's grey plane of its own.
    float* plane = reinterpret_cast<float*>(MP_GetBuffer(MP_FrameImageBytes(width, height, 4)));
    GreyPlane grey;
    // The grey plane is only asked for once the float plane exists.
    if (plane && op == Relief::SoftRelief)
        grey.plane = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    // Either plane missing stops the run before anything is written to dst.
    if (!plane || (op == Relief::SoftRelief && !grey.plane)) {
        MP_FrameLogFailure(key, "planes not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    // The wrap table is only built in panorama mode; its failure also returns before dst is
    // touched.
    if (panorama && !MP_FrameBuildWrap(wrap, key, width))
        return MP_OUTOFMEMORY;
    if (!MP_FramePrepareGeometry(key, width, height, geometryRow, params))
        return MP_OUTOFMEMORY;

    // 2. The height field.
    c.width = width;
    c.height = height;
    c.kernelRadius = r;
    c.loopStep = 1;   // the slope walk takes every neighbour whatever the record's loop step
    c.powExponent = e;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.floatPlane = plane;
    // Null except for the soft relief.
    c.maskBuffer = grey.plane;
    c.secondImage = nullptr;
    // Wrapping stays off while the height planes are made; it is switched on only for the band
    // passes.
    c.panorama = 0;
    c.wrapColumns = nullptr;
    // This block carries the context and record for the height passes.
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    if (op != Relief::SoftRelief) {
        // Both choices name the same worker: the header defines MP_MT_LuminanceFloatSlice as
        // MP_Worker_LuminanceToFloatFixed.
        MP_FrameRunLuminancePass(op == Relief::LightTuner ? MP_MT_LuminanceFloatSlice : MP_Worker_LuminanceToFloatFixed,
                                 block, height);
    } else {
        MP_FrameRunLuminancePass(MP_MT_ReliefGreySlice, block, height);
        // Two box passes of radius trunc(b / 2), wrapped around all four borders; below 1 nothing to smooth.
        const int b = 2 * int(MP_fmax(float(width), float(height)) * smoothing * 0.5f);
        if (b / 2 >= 1) {
            // The blur reads only p[0][0] (kernel) and p[1][0] (passes) of its record.
            std::unique_ptr<MP_Params> rec(new (std::nothrow) MP_Params{});
            int blurred = MP_OUTOFMEMORY;
            if (rec) {
                rec->p[0][0] = float(b);
                rec->p[1][0] = 2.0f;
                // Blurs the grey plane in place as two-byte signed values, which holds because the
                // grey pass keeps every value within 0..32767.
                blurred = MP_BlurShortBufferWrapped(width, height, reinterpret_cast<const short*>(grey.plane),
                                                    reinterpret_cast<short*>(grey.plane), 2, 2, rec.get());
            }
            if (blurred != MP_SUCCESS) {
                // An unsmoothed plane would give another picture than the one asked for.
                MP_FrameLogFailure(key, "smoothing blur failed", blurred);
                // The blur's own code is logged, but the driver reports MP_OUTOFMEMORY with dst
                // still untouched.
                return MP_OUTOFMEMORY;
            }
        }
        // Only now does the float plane hold the smoothed heights the slope walk reads.
        MP_FrameRunLuminancePass(MP_MT_ReliefGreyToFloatSlice, block, height);
    }

    // Slope weights on this thread, over every column the walk reaches.
    const int reach = MP_SlopeTableReach(params, r);
    const float r2 = float(r) * float(r);
    for (int k = -reach; k <= reach; ++k) {
        const float sign = MP_sign(float(k));
        // Soft relief: sign(k) r / (|k| + 1), so r = 10, k = -3 gives -2.5. Others: a signed
        // Gaussian, so r = 2, k = 1 gives exp(-0.25) / (4 pi), about 0.062.
        const float w = op == Relief::SoftRelief ? sign * float(r) / float(std::abs(k) + 1)
                                                 : sign * MP_exp(-(float(k * k) / r2)) / (kPi * r2);
        MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN] = w;
        MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN] = MP_fabs(w);
    }
    // Builds the table lightGain reads from c.powExponent; the reflector computes its own power.
    if (op != Relief::AddReflector)
        MP_FrameRunTablePass(MP_Worker_BuildScaledPowerTable, block);

    // 3. Band passes.
    c.panorama = panorama ? 1 : 0;
    c.wrapColumns = panorama ? wrap.columns() : nullptr;
    // Reads the layer method and opacity from this operator's combo row.
    MP_FrameSetLayerBlend(&c, params, comboRow);
    MP_SliceWorker plain = MP_MT_LightTunerSlice, blending = MP_MT_LightTunerBlendSlice;
    if (op == Relief::SoftRelief)
        plain = MP_MT_SoftReliefSlice, blending = MP_MT_SoftReliefBlendSlice;
    else if (op == Relief::AddReflector)
        plain = MP_MT_AddReflectorSlice, blending = MP_MT_AddReflectorBlendSlice;
    // Built again so the band passes see the panorama and blend settings set above.
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The context decides between the plain and the blending worker.
    MP_FrameRunBandPasses(MP_FrameChooseWorker(c, plain, blending), block, height, MP_ProgressCadence::EveryPass);

    c.wrapColumns = nullptr;   // the table and the grey plane die with this run
    c.maskBuffer = nullptr;
    c.floatPlane = nullptr;
    return MP_SUCCESS;
}

}   // namespace

void MP_MT_ReliefGreySlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_Params* p = t.params;
    // The luminance weights in 14-bit fixed point; with weights summing to 1, white 65535 gives
    // about 16384 x 65535, which the shift by 15 brings to 32767.
    const int wr = int(p->lumr * 16384.0f), wg = int(p->lumg * 16384.0f), wb = int(p->lumb * 16384.0f);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            // Three 16-bit channels per pixel.
            const unsigned short* v = c.sourcePixels + 3 * (rowBase + std::size_t(x));
            // Weights that do not sum to 1 must not leave the signed range the blur works in.
            c.maskBuffer[rowBase + std::size_t(x)] =
                static_cast<unsigned short>(std::clamp((wr * int(v[0]) + wg * int(v[1]) + wb * int(v[2])) >> 15, 0, 32767));
        }
    }
}

void MP_MT_ReliefGreyToFloatSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x)
            c.floatPlane[rowBase + std::size_t(x)] = float(c.maskBuffer[rowBase + std::size_t(x)]) * (1.0f / 32768.0f);
    }
}

void MP_MT_LightTunerSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    // Formed once per band, not per pixel.
    const Light l = lightOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        const float* heights = c.floatPlane + rowBase;
        // Scale 1, and the pixel's own height comes from the same plane as its neighbours.
        forRow(c, p, y, 1.0f, [&](int x) { return heights[x]; }, [&](int x, const Slope& s) {
            const float g = lightGain(s, l);
            const std::size_t i = 3 * (rowBase + std::size_t(x));
            const unsigned short* v = c.sourcePixels + i;
            unsigned short* d = c.imagePixels + i;
            // The raw 16-bit value is scaled by the gain, without going through floats in 0..1.
            for (int k = 0; k < 3; ++k) d[k] = MP_FrameStore16(float(v[k]) * g);   // at most 65535
        });
    }
}

void MP_MT_LightTunerBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const Light l = lightOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        const float* heights = c.floatPlane + rowBase;
        forRow(c, p, y, 1.0f, [&](int x) { return heights[x]; }, [&](int x, const Slope& s) {
            const std::size_t i = 3 * (rowBase + std::size_t(x));
            // The row number passed matches the geometry row runRelief prepared for the tuner (4).
            MP_FrameBlendPixel(c, p, 4, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f c0) {
                const float g = lightGain(s, l);
                return MP_Color3f{c0.r * g, c0.g * g, c0.b * g};   // not limited before the layer method
            });
        });
    }
}

void MP_MT_SoftReliefSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const Light l = lightOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* row = c.sourcePixels + 3 * std::size_t(y) * std::size_t(c.width);
        unsigned short* out = c.imagePixels + 3 * std::size_t(y) * std::size_t(c.width);
        // The height of the pixel itself, not of the smoothed plane.
        auto own = [&](int x) { return lum(p, sourceColour(row + 3 * std::size_t(x))); };
        // Scale 40 enlarges the slopes of the smoothed plane before the gain lookup.
        forRow(c, p, y, 40.0f, own, [&](int x, const Slope& s) {
            const std::size_t i = 3 * std::size_t(x);
            // softReliefColour has already limited the colour to 0..1 before storing.
            storeClamped(out + i, softReliefColour(c, p, l, s, sourceColour(row + i)));
        });
    }
}

void MP_MT_SoftReliefBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const Light l = lightOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* row = c.sourcePixels + 3 * std::size_t(y) * std::size_t(c.width);
        unsigned short* out = c.imagePixels + 3 * std::size_t(y) * std::size_t(c.width);
        auto own = [&](int x) { return lum(p, sourceColour(row + 3 * std::size_t(x))); };
        forRow(c, p, y, 40.0f, own, [&](int x, const Slope& s) {
            const std::size_t i = 3 * std::size_t(x);
            // The row number passed matches the soft relief's geometry row (7).
            MP_FrameBlendPixel(c, p, 7, x, y, row + i, out + i,
                               [&](MP_Color3f c0) { return softReliefColour(c, p, l, s, c0); });
        });
    }
}

void MP_MT_AddReflectorSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const Light l = lightOf(c);
    // The scaled reflection colour is the same for every pixel, so it is formed once per band.
    const MP_Color3f N = reflectorColour(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        const float* heights = c.floatPlane + rowBase;
        forRow(c, p, y, 1.0f, [&](int x) { return heights[x]; }, [&](int x, const Slope& s) {
            const std::size_t i = 3 * (rowBase + std::size_t(x));
            // The pixel's height L0 comes from the float plane; storeClamped limits the sum to
            // 0..1.
            storeClamped(c.imagePixels + i, reflected(l, N, s, heights[x], sourceColour(c.sourcePixels + i)));
        });
    }
}

void MP_MT_AddReflectorBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const Light l = lightOf(c);
    const MP_Color3f N = reflectorColour(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        const float* heights = c.floatPlane + rowBase;
        forRow(c, p, y, 1.0f, [&](int x) { return heights[x]; }, [&](int x, const Slope& s) {
            const std::size_t i = 3 * (rowBase + std::size_t(x));
            // The row number passed matches the reflector's geometry row (3).
            MP_FrameBlendPixel(c, p, 3, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f c0) {
                return reflected(l, N, s, heights[x], c0);   // not limited before the layer method
            });
        });
    }
}

int MP_MT_calcPixelLightTuner(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    // The byte-per-pixel arguments are ignored; three 16-bit channels per pixel are assumed.
    return runRelief(Relief::LightTuner, width, height, src, dst, params);
}

int MP_MT_calcPixelSoftRelief(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    return runRelief(Relief::SoftRelief, width, height, src, dst, params);
}

int MP_MT_calcPixelAddReflector(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    return runRelief(Relief::AddReflector, width, height, src, dst, params);
}

bool MP_RegisterReliefLightingDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelLightTuner", MP_MT_calcPixelLightTuner);
    // The call comes before && so every key is still registered after an earlier one fails.
    ok = MP_RegisterDriver("MP_calcPixelSoftRelief", MP_MT_calcPixelSoftRelief) && ok;
    ok = MP_RegisterDriver("MP_calcPixelAddReflector", MP_MT_calcPixelAddReflector) && ok;
    return ok;
}
