/*
 * Three radial remaps follow one pattern: each driver writes strength, size, zoom and centre into
 * MP_GeometricCtx and calls MP_GeometricRun. Magnet and Airbag supply map types for the generic
 * MP_GeometricPlainWorker and MP_GeometricFullWorker templates. Each map's row stores a per-row
 * value, and its at returns the source point and whether it lies inside. Lens correction has its
 * own workers because its horizontal offset is accumulated pixel by pixel along each row. Airbag
 * alone needs a table pass: MP_Worker_BuildAirbagTable fills MP_OperatorLUT from the context
 * before AirbagMap reads it.
 */
#include "radial_distortions.h"

#include "artistic_modules.h"
#include "dispatch.h"
#include "geometric.h"
#include "geometric_frame.h"
#include "mp_math.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Record rows of each operator's combo and geometry settings, passed to MP_GeometricRun.
constexpr int kMagnetCombo = 4, kMagnetGeometry = 5;
constexpr int kAirbagCombo = 3, kAirbagGeometry = 4;
constexpr int kLensCombo = 2, kLensGeometry = 3;

// A row's value, or the fallback, passed through MP_FrameSlider01.
float sliderRow(const MP_Params* params, int row, float fallback)
{
    return MP_FrameSlider01(MP_ArtisticRowValue(params, row, fallback));
}

// ---- Magnet ----------------------------------------------------------------------------------------------------

struct MagnetMap {
    int width, height;
    // R is the disc radius in pixels and S the strength. iz is the inverse zoom, from 0.5 to 1,
    // and fy is the current row, set by row.
    float cx, cy, R, S, iz, fy = 0.0f;
    explicit MagnetMap(const MP_GeometricContext& c)
        : width(c.width), height(c.height), cx(c.mapCentre[0]), cy(c.mapCentre[1]),
          R(MP_fmin(float(c.width), float(c.height)) * c.radialSize), S(c.radialStrength), iz(1.0f / c.radialZoom)
    {
    }
    bool row(int y)
    {
        fy = float(y);
        return true;
    }
    bool at(int x, float& sx, float& sy) const
    {
        const float fx = float(x);
        // (dx, dy) points from the pixel towards the centre, so a positive N samples nearer the
        // centre and a negative one farther out.
        const float dx = cx - fx, dy = cy - fy;
        const float d2 = dx * dx + dy * dy;
        float D = fx, F = fy;
        // A disc of radius 0 holds no pixel (its factor I / R would be 0 x infinity at the centre).
        if (R > 0.0f && R * R >= d2) {
            const float I = std::sqrt(d2);
            // J is 1 at the centre and at the rim and 0 at half the radius, so 1 - J^8 leaves both
            // ends unmoved and peaks midway. Example: R = 100, d = 50 and S = -0.025 give N = -2.5
            // pixels.
            const float J = std::fabs((I * (1.0f / R) - 0.5f) * 2.0f);
            const float J2 = J * J, J4 = J2 * J2, J8 = J4 * J4;
            const float N = (1.0f - J8) * (R * S);
            float ux = dx, uy = dy;
            // At the centre itself the direction stays (dx, dy) = (0, 0), so there is no division
            // by zero.
            if (I > 0.0f) {
                ux = dx * (1.0f / I);
                uy = dy * (1.0f / I);
            }
            D = fx + N * ux;
            F = fy + N * uy;
        }
        // Zooms about the centre: iz = 0.5 halves the distance to the centre, which magnifies
        // twice.
        sx = cx + (D - cx) * iz;
        sy = cy + (F - cy) * iz;
        return MP_GeometricInside(sx, sy, width, height);
    }
};

// ---- Airbag ----------------------------------------------------------------------------------------------------

struct AirbagMap {
    int width, height;
    // cx and cy are the optical centre in pixels, and l is the row's vertical offset from it in
    // picture heights.
    float W, H, cx, cy, l = 0.0f;
    explicit AirbagMap(const MP_GeometricContext& c)
        : width(c.width), height(c.height), W(float(c.width)), H(float(c.height)),
          cx(float(c.width) * c.opticalCentre[0]), cy(float(c.height) * c.opticalCentre[1])
    {
    }
    bool row(int y)
    {
        l = 1.0f / H * (float(y) - cy);
        return true;
    }
    bool at(int x, float& sx, float& sy) const
    {
        // Offsets are normalised by width and height separately, so a centred picture's side edges
        // lie at o = ±0.5.
        const float o = 1.0f / W * (float(x) - cx);
        const float r = std::sqrt(o * o + l * l);
        // The index wraps as the mask intends; a radius far outside the table (a centre from a file) or not a
        // number must not overflow the conversion.
        const float scaled = r * 32767.0f;
        // r x 32767 maps r = 1 to entry 32767, where 2i / 65535 ≈ 1. Since r is a square root,
        // only NaN or a huge value fails the test and reads entry 0.
        const int n = scaled < 9.2233715e18f ? static_cast<int>(static_cast<long long>(scaled) & 0xFFFF) : 0;
        // In effect f = r^(e-1) / z, because the table gives r^e / z and this divides by r. The
        // 0.0001 keeps the centre defined, where entry 0 is 0 and f = 0. Example: e = 1.125, z = 1
        // and r = 0.5 give f ≈ 0.917, sampling nearer the centre.
        const float f = MP_OperatorLUT[n] / (r + 0.0001f);
        sx = cx + W * (o * f);
        // x is tested first, so sy is not computed for a column already outside; sy still gets a
        // value.
        sy = 0.0f;
        if (!(sx >= 0.0f && sx < W)) return false;
        sy = cy + H * (l * f);
        return sy >= 0.0f && sy < H;
    }
};

// ---- Lens correction ---------------------------------------------------------------------------------------------

struct LensPixel {
    int width, height;
    // mn is the shorter side and L the distance of the lens plane, from 0.5 to 10. px and py are
    // the optical centre as fractions, and step is the change in U per pixel.
    float t, sg, mn, L, px, py, halfW, halfH, step;
    explicit LensPixel(const MP_GeometricContext& c)
        : width(c.width), height(c.height), mn(MP_fmin(float(c.width), float(c.height))), L(10.0f - c.lensSpread),
          px(c.opticalCentre[0]), py(c.opticalCentre[1]), halfW(float(c.width) * 0.5f),
          halfH(float(c.height) * 0.5f), step(1.0f / mn)
    {
        const float p = c.radialStrength;
        // a runs from 0 to 1 as p leaves 0.5, and o runs from 1 down to 1 / 1.4. So t lies between
        // 0.714 and 1 below 0.5 and between 1 and 1.4 above it, and p = 0.5 gives t = 1.
        const float a = 2.0f * std::fabs(p - 0.5f);
        const float o = 1.0f / (std::pow(a, 4.0f) * 0.4f + 1.0f);
        t = p > 0.5f ? 1.0f / o : o;
        sg = MP_sign(p - 0.5f);
    }
    // V is the vertical offset from the optical centre in units of the shorter side. uStart is U
    // at column 0: W = 1000, H = 500 and px = 0.5 give -1, and steps of 1/500 reach 1 at x = 1000.
    float vOf(int y) const { return float(height) / mn * (1.0f / float(height) * float(y) - py); }
    float uStart() const { return float(width) / mn * (1.0f / float(width) * 0.0f - px); }
    bool at(int x, int y, float U, float V, float& sx, float& sy) const
    {
        const float X = std::sqrt(U * U + V * V + L * L);
        // Above 0.5, Y = L / X shrinks with distance; below it, X / L grows. A zero sign leaves Y
        // = 1.
        const float Y = sg > 0.0f ? L / X : (sg < 0.0f ? X / L : 1.0f);
        const float Z = Y * t;
        // The scale is applied about the picture's centre, while the distance that sets it is
        // measured from the optical centre.
        sx = halfW + (float(x) - halfW) * Z;
        sy = halfH + (float(y) - halfH) * Z;
        // The standard test: the inline interpolation limits its neighbours to the last column and row, so
        // those are sampled too (at "Stärke" 0.5 the picture comes back whole, without a black frame).
        return MP_GeometricInside(sx, sy, width, height);
    }
};

// U advances by 1 / mn from pixel to pixel, accumulated in single precision as the row runs; pixels the full
// worker skips (geometry weight 0) still advance it.
struct LensRowU {
    float U, step;
    int next = 0;
    float at(int x)
    {
        // Adds step once per column up to x, so calls must come in ascending x; a smaller x
        // returns U unchanged.
        for (; next < x; ++next) U += step;
        return U;
    }
};

// Points outside the source give black; inside, the clamped sampler writes the three samples.
void lensPlain(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const LensPixel lens(c);
    for (int y = t.start; y < t.end; ++y) {
        const float V = lens.vOf(y);
        LensRowU u{lens.uStart(), lens.step};
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x, d += 3) {
            float sx, sy;
            if (lens.at(x, y, u.at(x), V, sx, sy))
                MP_GeometricSamplePlain<MP_GeometricSampler::Clamp>(sx, sy, c.width, c.height, c.sourcePixels, d);
            else
                d[0] = d[1] = d[2] = 0;
        }
    }
}

// Mixes each pixel with the source through MP_blendRow. A new LensRowU for each row restarts U at
// column 0.
void lensFull(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const LensPixel lens(c);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const float V = lens.vOf(y);
        LensRowU u{lens.uStart(), lens.step};
        const std::size_t row = std::size_t(y) * rowSamples;
        // The row form calls the effect in ascending x, which the accumulation of U needs.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f, int x) {
                        float sx, sy;
                        if (!lens.at(x, y, u.at(x), V, sx, sy)) return MP_Color3f{0.0f, 0.0f, 0.0f};
                        return MP_GeometricSampleFull<MP_GeometricSampler::Clamp>(sx, sy, c.width, c.height,
                                                                                   c.sourcePixels);
                    });
    }
}

}   // namespace

void MP_Worker_BuildAirbagTable(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    // Reads the exponent and zoom the driver stored before the run. Example: e = 1.125 and z = 1
    // give entry 32767 ≈ 1.0 and entry 16384 ≈ 0.5^1.125 ≈ 0.459.
    const double e = double(c.airbagExponent);
    const float iz = 1.0f / c.radialZoom;
    for (int i = std::max(t.start, 0); i < std::min(t.end, MP_OPERATOR_LUT_SIZE); ++i)
        MP_OperatorLUT[i] = static_cast<float>(std::pow(2.0 * double(i) / 65535.0, e)) * iz;
}

int MP_MT_calcPixelMagnet(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // The strength runs from -0.05 to 0.05; the default slider of 0.25 gives -0.025.
    c.radialStrength = 0.05f * (2.0f * sliderRow(params, 0, 0.25f) - 1.0f);
    c.radialSize = sliderRow(params, 1, 0.5f);
    c.radialZoom = 1.0f + sliderRow(params, 2, 0.0f);
    // The centre row is not limited to 0..1 and is stored in pixels. Airbag keeps fractions
    // instead, and AirbagMap scales them.
    c.mapCentre[0] = MP_ArtisticRowValue(params, 3, 0.5f) * float(width);
    c.mapCentre[1] = MP_ArtisticRowValue(params, 3, 0.5f, 1) * float(height);
    return MP_GeometricRun(width, height, src, dst, params, kMagnetCombo, kMagnetGeometry, nullptr,
                           MP_GeometricPlainWorker<MagnetMap, MP_GeometricSampler::Clamp>,
                           MP_GeometricFullWorker<MagnetMap, MP_GeometricSampler::Clamp>);
}

int MP_MT_calcPixelAirbag(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // The exponent runs from 1 to 1.5, with a default of 1.125, and the zoom from 1 to 2.
    c.airbagExponent = 1.0f + 0.5f * sliderRow(params, 0, 0.25f);
    c.radialZoom = 1.0f + sliderRow(params, 1, 0.0f);
    c.opticalCentre[0] = MP_ArtisticRowValue(params, 2, 0.5f);
    c.opticalCentre[1] = MP_ArtisticRowValue(params, 2, 0.5f, 1);
    return MP_GeometricRun(width, height, src, dst, params, kAirbagCombo, kAirbagGeometry, MP_Worker_BuildAirbagTable,
                           MP_GeometricPlainWorker<AirbagMap, MP_GeometricSampler::Clamp>,
                           MP_GeometricFullWorker<AirbagMap, MP_GeometricSampler::Clamp>);
}

int MP_MT_calcPixelLensCorrection(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    const float p = sliderRow(params, 0, 0.5f);
    // Through q and s, spread = 9.5 (2|p - 0.5|)^(1/8). L therefore runs from 10 at p = 0.5 down
    // to 0.5 at p = 0 or 1, and p = 0.75 gives a spread of about 8.71 and L ≈ 1.29.
    const float q = std::pow(2.0f * std::fabs(p - 0.5f), 0.5f);
    const float s = 0.5f + 0.5f * MP_sign(p - 0.5f) * q;
    c.radialStrength = p;
    c.lensSpread = 9.5f * std::pow(2.0f * std::fabs(s - 0.5f), 0.25f);
    c.opticalCentre[0] = MP_ArtisticRowValue(params, 1, 0.5f);
    c.opticalCentre[1] = MP_ArtisticRowValue(params, 1, 0.5f, 1);
    // No table pass is needed, and the lens workers take the place of the generic ones.
    return MP_GeometricRun(width, height, src, dst, params, kLensCombo, kLensGeometry, nullptr, lensPlain, lensFull);
}

bool MP_RegisterRadialDistortionDrivers()
{
    // Every key is tried even after a failure, because the call stands to the left of &&.
    bool ok = MP_RegisterDriver("MP_calcPixelMagnet", MP_MT_calcPixelMagnet);
    ok = MP_RegisterDriver("MP_calcPixelAirbag", MP_MT_calcPixelAirbag) && ok;
    ok = MP_RegisterDriver("MP_calcPixelLensCorrection", MP_MT_calcPixelLensCorrection) && ok;
    return ok;
}
