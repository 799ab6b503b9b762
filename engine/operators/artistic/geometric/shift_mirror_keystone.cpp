/*
 * Six drivers each write their parameters into the shared MP_GeometricCtx and then call
 * MP_GeometricRun with a plain and a full worker, so the context has to be filled before the run
 * starts. Four of them use a mapping type with the generic geometric workers. Each mapping is
 * built from the context, its row(y) is called for a row, and then at(x) gives each pixel's source
 * position and whether it lies inside. The two mirrors use their own workers, which mix each whole
 * source pixel with its mirror partner. The last function registers all six keys.
 */
#include "shift_mirror_keystone.h"

#include "dispatch.h"
#include "geometric.h"
#include "geometric_frame.h"

#include <cmath>
#include <cstddef>

namespace {

// Combo and geometry row numbers for each operator, handed to MP_GeometricRun.
constexpr int kOffsetCombo = 2, kOffsetGeometry = 3;
constexpr int kMirrorCombo = 2, kMirrorGeometry = 3;
constexpr int kTrapezCombo = 4, kTrapezGeometry = 5;
constexpr int kPerspectiveCombo = 4, kPerspectiveGeometry = 5;
constexpr int kFrameCombo = 2, kFrameGeometry = 3;

// ---- Mappings -----------------------------------------------------------------------------------------------

struct OffsetMap {
    // rowY caches y + addY, so at only has to add the column shift.
    float addX, addY, rowY = 0.0f;
    explicit OffsetMap(const MP_GeometricContext& c)
        : addX(float(c.width) * c.shift[0]), addY(float(c.height) * c.shift[1])
    {
    }
    // Always true: every row gets sampled, and wrapping takes care of positions past the edges.
    bool row(int y)
    {
        rowY = float(y) + addY;
        return true;
    }
    // No inside test: both samplers wrap.
    bool at(int x, float& sx, float& sy) const
    {
        sx = float(x) + addX;
        sy = rowY;
        return true;
    }
};

// Maps an output pixel back to the source in four steps: the vertical keystone k[0], then the
// horizontal keystone k[1] on the already bent coordinates, then the stretches k[2] (y) and k[3]
// (x). When all four values are 0, the mapping is the identity, sx = x and sy = y.
struct TrapezMap {
    // v and w are 1/H and 1/W, so v * t and w * u are positions given as fractions of the picture.
    float W, H, v, w, k[4];
    explicit TrapezMap(const MP_GeometricContext& c)
        : W(float(c.width)), H(float(c.height)), v(1.0f / float(c.height)), w(1.0f / float(c.width)),
          k{c.keystone[0], c.keystone[1], c.keystone[2], c.keystone[3]}
    {
    }
    int y = 0;
    bool row(int yy)
    {
        y = yy;
        return true;
    }
    // Every stored intermediate is a float, in the order the steps give them.
    bool at(int x, float& sx, float& sy) const
    {
        float t = float(y), u = float(x), q;
        // Both branches keep the top and bottom rows fixed. For k[0] < 0 at y = 0, 2/(2 - 0) - 1 =
        // 0 gives t = 0, and at y = H, 2/1 - 1 = 1 gives t = H. The inset q narrows the row from
        // [0, W] to [q, W - q]. With k[0] < 0, q is A * W/4 at the top and 0 at the bottom. With
        // k[0] > 0, the inset grows from the top towards the bottom instead.
        if (k[0] < 0.0f) {
            const float A = -k[0];
            t = H * A * (2.0f / (2.0f - v * t) - 1.0f) + t * (1.0f - A);
            q = A * (W * 0.25f) * (1.0f - v * t);
            u = q + w * u * (W - 2.0f * q);
        } else if (k[0] > 0.0f) {
            t = H * k[0] * (1.0f - (2.0f / (v * t + 1.0f) - 1.0f)) + t * (1.0f - k[0]);
            q = k[0] * (W * 0.25f) * (v * t);
            u = q + w * u * (W - 2.0f * q);
        }
        float D = u, F = t;
        // The same construction works across the columns: D bends u with the left and right
        // columns kept fixed, and F narrows t by an inset that depends on D.
        if (k[1] < 0.0f) {
            const float B = -k[1];
            D = W * B * (2.0f / (2.0f - w * u) - 1.0f) + u * (1.0f - B);
            q = (1.0f - w * D) * (B * (H * 0.25f));
            F = q + v * t * (H - 2.0f * q);
        } else if (k[1] > 0.0f) {
            D = W * k[1] * (1.0f - (2.0f / (w * u + 1.0f) - 1.0f)) + u * (1.0f - k[1]);
            q = k[1] * (H * 0.25f) * (w * D);
            F = q + v * t * (H - 2.0f * q);
        }
        // A negative k keeps the far edge fixed and scales towards it, a positive one scales
        // towards 0. For example, k[2] = -1 maps F = 0 to H/2, and k[2] = 1 maps F = H to H/2.
        if (k[2] < 0.0f) F = H - (1.0f - std::fabs(k[2]) * 0.5f) * (H - F);
        else if (k[2] > 0.0f) F = F * (1.0f - k[2] * 0.5f);
        if (k[3] < 0.0f) D = W - (1.0f - std::fabs(k[3]) * 0.5f) * (W - D);
        else if (k[3] > 0.0f) D = D * (1.0f - k[3] * 0.5f);
        sx = D;
        sy = F;
        return MP_GeometricInside(sx, sy, int(W), int(H));
    }
};

// Scales distances from the centre by iz, then bends each row vertically by its own log factor o
// and each pixel by a log factor k along its line to the centre. With iz = 1 and V = Z = 0, both
// factors are 0 and sx = x, sy = y.
struct PerspectiveMap {
    int width, height;
    float cx, cy, V, Z, iz, o = 0.0f, rr = 0.0f;
    explicit PerspectiveMap(const MP_GeometricContext& c)
        : width(c.width), height(c.height), cx(c.mapCentre[0]), cy(c.mapCentre[1]), V(c.perspective[0]),
          Z(c.perspective[1]), iz(c.perspective[2])
    {
    }
    bool row(int y)
    {
        const float m = cy + iz * (float(y) - cy);
        // o is 0 when V = 0 or when the zoomed row lies on cy. It grows with the row's distance
        // from the centre, measured as a fraction of the height.
        o = std::log((1.0f / float(height) * V) * (m - cy) + 1.0f);
        rr = m - o * (m - cy);
        return true;
    }
    bool at(int x, float& sx, float& sy) const
    {
        float u = cx + iz * (float(x) - cx);
        // The row's own factor o also pulls u towards cx, so rows far from the centre narrow more.
        u = u - (u - cx) * o;
        const float k = std::log((1.0f / float(width) * Z) * (u - cx) + 1.0f);
        sx = u - k * (u - cx);
        sy = rr - k * (rr - cy);
        return MP_GeometricInside(sx, sy, width, height);
    }
};

// Scales about the centre by h = mapZoom. row(y) returns false when the row's source y lies
// outside the picture, and at(x) returns false when the column's source x does.
struct FrameMap {
    int width, height;
    float cx, cy, h, sy = 0.0f;
    explicit FrameMap(const MP_GeometricContext& c)
        : width(c.width), height(c.height), cx(c.mapCentre[0]), cy(c.mapCentre[1]), h(c.mapZoom)
    {
    }
    bool row(int y)
    {
        // Example: Zoom 0.8 gives z = 0.9 and h = 0.9995 / 0.9 ≈ 1.1106. With cy = 500, y = 0 maps
        // to sy ≈ -55.3, which is outside the picture and becomes part of the frame.
        sy = cy + h * (float(y) - cy);
        return sy >= 0.0f && sy < float(height);
    }
    bool at(int x, float& outX, float& outY) const
    {
        outX = cx + h * (float(x) - cx);
        outY = sy;
        return outX >= 0.0f && outX < float(width);
    }
};

// ---- Mirrors --------------------------------------------------------------------------------------------------

// The mirror pixel of (x, y), or null when the pixel keeps its own value.
template <bool Horizontal>
inline const unsigned short* mirrorOf(const MP_GeometricContext& c, int x, int y)
{
    const float r = c.mirrorDirection;
    const int m = c.mirrorAt;
    const int own = Horizontal ? x : y, size = Horizontal ? c.width : c.height;
    const int other = 2 * m - own;
    // The partner is other = 2m - own. For r < 0, only pixels before m take their partner; for r >
    // 0, only pixels after it do. In both cases the partner must lie inside the picture. For
    // example, with m = 400 and x = 100, the partner is 700. Pixel m itself, and every pixel when
    // r = 0, keeps its own value.
    const bool mirrored = (r < 0.0f && own < m && other < size) || (r > 0.0f && own > m && other >= 0);
    if (!mirrored) return nullptr;
    const int mx = Horizontal ? other : x, my = Horizontal ? y : other;
    // Source pixels are packed as three unsigned shorts, RGB, per pixel.
    return c.sourcePixels + (std::size_t(my) * std::size_t(c.width) + std::size_t(mx)) * 3;
}

template <bool Horizontal>
inline MP_Color3f mirrorColour(const MP_GeometricContext& c, MP_Color3f own, int x, int y)
{
    const unsigned short* p = mirrorOf<Horizontal>(c, x, y);
    if (!p) return own;
    // The share of the mirror pixel is |r|. r = ±1 replaces the pixel outright, and r = -0.5 mixes
    // the two half and half.
    const float a = std::fabs(c.mirrorDirection), na = 1.0f - a;
    return {own.r * na + MP_UShortToFloat(p[0]) * a, own.g * na + MP_UShortToFloat(p[1]) * a,
            own.b * na + MP_UShortToFloat(p[2]) * a};
}

// Converts each pixel to floats and back, even when it is not mirrored.
template <bool Horizontal>
void mirrorPlain(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x) {
            const MP_Color3f own{MP_UShortToFloat(s[3 * x]), MP_UShortToFloat(s[3 * x + 1]),
                                 MP_UShortToFloat(s[3 * x + 2])};
            const MP_Color3f out = mirrorColour<Horizontal>(c, own, x, y);
            d[3 * x] = MP_FloatToUShort(out.r);
            d[3 * x + 1] = MP_FloatToUShort(out.g);
            d[3 * x + 2] = MP_FloatToUShort(out.b);
        }
    }
}

template <bool Horizontal>
void mirrorFull(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    // The blend settings are read once per task, not once per row.
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f own, int x) { return mirrorColour<Horizontal>(c, own, x, y); });
    }
}

// ---- Driver helpers -------------------------------------------------------------------------------------------


// trunc(v) for a mirror position; a position far outside the picture stays far outside without overflow.
inline int mirrorIndex(float v)
{
    // Example: position 0.5 with W = 1000 gives m = 500.
    return v > 1.0e6f ? 1000000 : v < -1.0e6f ? -1000000 : static_cast<int>(v);
}

}   // namespace

// ---- Drivers --------------------------------------------------------------------------------------------------

int MP_MT_calcPixelOffset(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // A slider value of 0.5 gives no shift. For example, 0.25 with W = 800 gives addX = 0.25 * 800
    // = 200.
    c.shift[0] = 0.5f - MP_ArtisticRowValue(params, 0, 0.5f);
    c.shift[1] = 0.5f - MP_ArtisticRowValue(params, 1, 0.5f);
    return MP_GeometricRun(width, height, src, dst, params, kOffsetCombo, kOffsetGeometry, nullptr,
                           MP_GeometricPlainWorker<OffsetMap, MP_GeometricSampler::Wrap>,
                           MP_GeometricFullWorker<OffsetMap, MP_GeometricSampler::Wrap>);
}

int MP_MT_calcPixelHorMirror(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // The slider range 0..1 becomes r = -1..1. The default 0 here gives r = -1, which fully
    // mirrors the left side onto the right.
    c.mirrorDirection = 2.0f * MP_ArtisticRowValue(params, 0, 0.0f) - 1.0f;
    c.mirrorAt = mirrorIndex(MP_ArtisticRowValue(params, 1, 0.5f) * float(width));
    return MP_GeometricRun(width, height, src, dst, params, kMirrorCombo, kMirrorGeometry, nullptr, mirrorPlain<true>,
                           mirrorFull<true>);
}

int MP_MT_calcPixelVerMirror(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    c.mirrorDirection = 2.0f * MP_ArtisticRowValue(params, 0, 1.0f) - 1.0f;
    // Element 1 of row 1, and a default direction of 1, so r = 1.
    c.mirrorAt = mirrorIndex(MP_ArtisticRowValue(params, 1, 0.5f, 1) * float(height));
    return MP_GeometricRun(width, height, src, dst, params, kMirrorCombo, kMirrorGeometry, nullptr,
                           mirrorPlain<false>, mirrorFull<false>);
}

int MP_MT_calcPixelTrapez(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // Each k ranges from -1 to 1. A slider at 0.5 gives 0, which skips that step in TrapezMap.
    for (int k = 0; k < 4; ++k) c.keystone[k] = 2.0f * (MP_ArtisticRowValue(params, k, 0.5f) - 0.5f);
    return MP_GeometricRun(width, height, src, dst, params, kTrapezCombo, kTrapezGeometry, nullptr,
                           MP_GeometricPlainWorker<TrapezMap, MP_GeometricSampler::Clamp>,
                           MP_GeometricFullWorker<TrapezMap, MP_GeometricSampler::Clamp>);
}

int MP_MT_calcPixelPerspective(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    c.perspective[0] = 0.5f - MP_ArtisticRowValue(params, 0, 0.5f);
    c.perspective[1] = 0.5f - MP_ArtisticRowValue(params, 1, 0.5f);
    // iz = 1/(1 + Zoom): Zoom 1 halves source distances from the centre, which shows the picture
    // twice as large.
    c.perspective[2] = 1.0f / (1.0f + MP_ArtisticRowValue(params, 2, 0.0f));
    c.mapCentre[0] = MP_ArtisticRowValue(params, 3, 0.5f) * float(width);
    c.mapCentre[1] = MP_ArtisticRowValue(params, 3, 0.5f, 1) * float(height);
    return MP_GeometricRun(width, height, src, dst, params, kPerspectiveCombo, kPerspectiveGeometry, nullptr,
                           MP_GeometricPlainWorker<PerspectiveMap, MP_GeometricSampler::Clamp>,
                           MP_GeometricFullWorker<PerspectiveMap, MP_GeometricSampler::Clamp>);
}

int MP_MT_calcPixelAddFrame(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // Zoom 0..1 gives z = 0.5..1. The default 0.9 gives z = 0.95.
    const float z = 0.5f + 0.5f * MP_ArtisticRowValue(params, 0, 0.9f);
    // When mapZoom is above 1, the source positions spread wider than the output. The outer output
    // pixels then read outside the source, which forms the frame.
    c.mapZoom = 1.0f / z * 0.9995f;
    c.mapCentre[0] = MP_ArtisticRowValue(params, 1, 0.5f) * float(width);
    c.mapCentre[1] = MP_ArtisticRowValue(params, 1, 0.5f, 1) * float(height);
    return MP_GeometricRun(width, height, src, dst, params, kFrameCombo, kFrameGeometry, nullptr,
                           MP_GeometricPlainWorker<FrameMap, MP_GeometricSampler::ClampInt>,
                           MP_GeometricFullWorker<FrameMap, MP_GeometricSampler::ClampInt>);
}

bool MP_RegisterShiftMirrorKeystoneDrivers()
{
    // Each registration runs before the && with ok, so one failing key does not stop the later
    // ones from being registered.
    bool ok = MP_RegisterDriver("MP_calcPixelOffset", MP_MT_calcPixelOffset);
    ok = MP_RegisterDriver("MP_calcPixelHorMirror", MP_MT_calcPixelHorMirror) && ok;
    ok = MP_RegisterDriver("MP_calcPixelVerMirror", MP_MT_calcPixelVerMirror) && ok;
    ok = MP_RegisterDriver("MP_calcPixelTrapez", MP_MT_calcPixelTrapez) && ok;
    ok = MP_RegisterDriver("MP_calcPixelPerspective", MP_MT_calcPixelPerspective) && ok;
    ok = MP_RegisterDriver("MP_calcPixelAddFrame", MP_MT_calcPixelAddFrame) && ok;
    return ok;
}
