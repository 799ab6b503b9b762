/*
 * Two pattern-driven operators share one flow. A driver checks its inputs, writes its settings
 * into the shared module context MP_GeometricCtx and passes MP_GeometricRun a plain worker, a
 * blending worker and, for the wave only, a table worker. Each worker casts its task context back
 * to MP_GeometricContext, builds a GlassPixel or WavePixel from it once, and evaluates every pixel
 * of its row range. Plain workers store the effect directly, while full workers pass it through
 * MP_blendRow with the frame's layer blend. WavePixel reads the sine, cosine and curve tables that
 * MP_Worker_BuildWaveTables fills, and MP_WaveDistortPosition reuses the context of the last wave
 * run.
 */
#include "glass_wave.h"

#include "artistic_modules.h"
#include "dispatch.h"
#include "gamma_tables.h"
#include "geometric.h"
#include "geometric_frame.h"
#include "mp_state.h"
#include "slice_workers.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Rows 3 and 4 of the record hold the glass pane's combo and geometry settings and are passed to
// MP_GeometricRun; rows 0 to 2 are the effect's own.
constexpr int kGlassCombo = 3, kGlassGeometry = 4;
// For the wave, rows 6 and 7 hold combo and geometry, and row 5 holds the twelve numbers of the
// reflection curve that MP_Worker_BuildWaveTables turns into MP_OperatorLUT.
constexpr int kWaveCombo = 6, kWaveGeometry = 7, kWaveCurveRow = 5;
// Registry slot whose RGB48 texture supplies the glass pane's slopes.
constexpr unsigned kGlassTextureSlot = 2;

// A row's value, or the fallback, passed through MP_FrameSlider01 so the effect sees a slider
// position.
float sliderRow(const MP_Params* params, int row, float fallback)
{
    return MP_FrameSlider01(MP_ArtisticRowValue(params, row, fallback));
}

// ---- Glass pane --------------------------------------------------------------------------------------------------

struct GlassPixel {
    // tw and th are the texture's size in texels, and texture points to the slot's data for the
    // run.
    int width, height, tw, th;
    const unsigned short* texture;
    // kx and ky give the shift in pixels per unit of slope offset. wx and wy give texels per
    // pixel, and ox and oy are the texel offset that puts texel 0 on the picture's centre. G is
    // the squared length of the light vector (lx, ly, 1), and r2, the refraction squared, sets the
    // shading strength.
    float r2, kx, ky, wx, wy, ox, oy, G, lx, ly;
    explicit GlassPixel(const MP_GeometricContext& c)
        : width(c.width), height(c.height), tw(c.glassTextureWidth), th(c.glassTextureHeight),
          texture(c.glassTexture), lx(c.glassLight[0]), ly(c.glassLight[1])
    {
        const float rf = c.glassRefraction, s = c.glassScale;
        const float W = float(width), H = float(height);
        r2 = rf * rf;
        // Example: rf = 0.5 and W = 1000 give kx = 25, so red running from 0 to 1 shifts the
        // sample by -12.5 to +12.5 pixels.
        kx = rf * (W * 0.05f);
        ky = rf * (H * 0.05f);
        // Example: s = 0.6, W = 1000 and tw = 512 give wx = 0.3072 and ox = 153.6, so x = 500
        // lands on texel 0.
        wx = s * (1.0f / W) * float(tw);
        wy = s * (1.0f / H) * float(th);
        ox = W * 0.5f * wx;
        oy = H * 0.5f * wy;
        G = lx * lx + ly * ly + 1.0f;
    }
    // The refracted, shaded colour of pixel (x, y), not yet clamped.
    MP_Color3f at(int x, int y, const unsigned short* src) const
    {
        const float tx = float(x) * wx - ox, ty = float(y) * wy - oy;
        const MP_Color3f t = MP_tex2D16intBilinearSeemless(tx, ty, tw, th, texture);
        // The slopes come from red and blue: 0.5 gives 0, 0 gives 2 and 1 gives -2. Green is not
        // read.
        const float U = 2.0f - 4.0f * t.r, S = 2.0f - 4.0f * t.b;
        // V is the dot product of the unnormalised normal (U, S, 1) with the light (lx, ly, 1).
        const float V = S * ly + U * lx + 1.0f;
        // Dividing by the root of the product of both squared lengths makes Y the cosine. A
        // surface facing away (V not above 0) gets 0.
        const float Y = V > 0.0f ? V / std::sqrt((1.0f + (U * U + S * S)) * G) : 0.0f;
        // No inside test: the shift is at most 2.5 % of the picture and the sampler clamps.
        const MP_Color3f colour =
            MP_tex2D16intBilinear((t.r - 0.5f) * kx + float(x), (t.b - 0.5f) * ky + float(y), width, height, src);
        // Shading factor: Y = 0.5 leaves the colour as it is. With rf = 1, Y = 1 gives 1.5 and Y =
        // 0 gives 0.5, and rf = 0 gives 1 for every pixel.
        const float k = (Y - 0.5f) * r2 + 1.0f;
        return {colour.r * k, colour.g * k, colour.b * k};
    }
};

// Writes rows [t.start, t.end) directly, three samples per pixel, with no blending against the
// source.
void glassPlain(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const GlassPixel glass(c);
    for (int y = t.start; y < t.end; ++y) {
        // The offset is formed in size_t so that y x width x 3 cannot overflow int on large
        // pictures.
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x, d += 3) {
            const MP_Color3f v = glass.at(x, y, c.sourcePixels);
            d[0] = MP_FloatToUShort(v.r);   // limited to 0..1, truncated
            d[1] = MP_FloatToUShort(v.g);
            d[2] = MP_FloatToUShort(v.b);
        }
    }
}

// Computes the same pixels as glassPlain, but MP_blendRow mixes each one with the source row under
// the frame's layer blend and the record's settings. The lambda ignores the colour it is passed
// and samples the source itself.
void glassFull(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const GlassPixel glass(c);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * rowSamples;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f, int x) { return glass.at(x, y, c.sourcePixels); });
    }
}

// ---- Wave distortion -----------------------------------------------------------------------------------------------

// Table index of trunc(v) & 0xFFFF, formed in 64 bits so a large animation counter wraps as the mask intends
// instead of overflowing the conversion; a value that is not finite (or beyond 64 bits) reads entry 0.
inline int waveIndex(float v)
{
    // The bounds lie just inside ±2^63, and NaN fails both tests. Example: 70000.7 truncates to
    // 70000, which masks to 4464.
    if (!(v > -9.2233715e18f && v < 9.2233715e18f)) return 0;
    return static_cast<int>(static_cast<long long>(v) & 0xFFFF);
}

struct WavePixel {
    int width, height;
    // f and g are the reciprocals of width and height, and t and b are the amplitudes in pixels.
    // kx and ky are the angular frequency per pixel. The q fields are table steps per unit of
    // argument for the base, triple, 2.1x and 1.7x frequencies. a is the animation counter, iz the
    // zoom factor, and lr, lg, lb the luminance weights.
    float W, H, f, g, a, iz, t, b, kx, ky, qx, qy, q3x, q3y, q21y, q17x, lr, lg, lb;
    explicit WavePixel(const MP_GeometricContext& c)
        : width(c.width), height(c.height), W(float(c.width)), H(float(c.height)), a(c.waveAnimation),
          iz(c.waveZoom), lr(c.waveLuminance[0]), lg(c.waveLuminance[1]), lb(c.waveLuminance[2])
    {
        const float twoPi = 6.2831855f;
        f = 1.0f / W;
        g = 1.0f / H;
        // Example: a frequency of 6π x 0.3 on a width of 1000 gives kx ≈ 0.00565 radians per
        // pixel, and an amplitude of 0.03 gives t = 30 pixels.
        kx = c.waveFrequency[0] * f;
        ky = c.waveFrequency[1] * g;
        t = W * c.waveAmplitude[0];
        b = H * c.waveAmplitude[1];
        // An angle times 65535 / 2π is its index in the 65,536-entry tables, so q turns a rate in
        // radians into table steps; kx ≈ 0.00565 gives qx ≈ 59.
        auto q = [twoPi](float k) { return k / twoPi * 65535.0f; };
        qx = q(kx);
        qy = q(ky);
        q3x = q(3.0f * kx);
        q3y = q(3.0f * ky);
        q21y = q(2.1f * ky);
        q17x = q(1.7f * kx);
    }
    // SIN and COS scale their argument by q before indexing, so callers pass pixel coordinates
    // plus animation terms rather than radians.
    static float SIN(float v, float q) { return MP_CurveTable[waveIndex(v * q)]; }
    static float COS(float v, float q) { return MP_AuxTable[waveIndex(v * q)]; }

    // Steps 1 and 2: the rippled, zoomed source position; false when it lies outside the picture.
    bool position(int x, int y, float& sx, float& sy) const
    {
        // u is the horizontal ripple in pixels along the x + y diagonal. v is the vertical source
        // row, already including its ripple along y - x.
        const float u = SIN(float(x + y) + 5.0f * a, qx) * t;
        const float v = COS(float(y - x) - 6.7f * a, qy) * b + float(y);
        // Zooms about the centre in normalised coordinates. iz = 1 keeps x + u, while iz = 0.5
        // with x = 0, u = 0 and W = 1000 gives sx = 250.
        sx = (0.5f + iz * ((u + float(x)) * f - 0.5f)) * W;
        sy = (0.5f + iz * (v * g - 0.5f)) * H;
        return MP_GeometricInside(sx, sy, width, height);
    }

    // The channels of pixel (x, y), 0..1: the rippled sample brightened by the reflection.
    MP_Color3f at(int x, int y, const unsigned short* src) const
    {
        float sx, sy;
        // A source point outside the picture gives black.
        if (!position(x, y, sx, sy)) return {0.0f, 0.0f, 0.0f};
        const MP_Color3f s = MP_tex2D16intBilinear(sx, sy, width, height, src);
        // Luminance of the sample under the record's weights. It indexes the reflection curve and
        // pushes the second ripple.
        const float lum = s.g * lg + s.r * lr + s.b * lb;
        // e1 and e2 move the point by up to a tenth of the height and width per unit of luminance,
        // so bright areas ripple differently from dark ones.
        const float e1 = float(y) - H * lum * 0.1f;
        const float e2 = W * lum * 0.1f + float(x);
        // A second ripple at triple frequency and 1.5 times the amplitude, moved by the animation
        // at other rates.
        const float h1 = t * SIN(e1 + e2 + 2.1f * a, q3x) * 1.5f;
        const float h2 = b * COS(e1 - e2 - 2.5f * a, q3y) * 1.5f;
        const float ry = H * (iz * (g * (e1 + h2) - 0.5f) + 0.5f);
        const float rx = W * (iz * (f * (e2 + h1) - 0.5f) + 0.5f);
        // w2 combines a sine and a cosine of different arguments, so it lies between 0 and 2, and
        // z between 0 and 1.
        const float w1 = COS(ry - rx + 1.9f * a, q21y);
        const float w2 = std::fabs(SIN(ry + rx - 1.3f * a, q17x) + w1);
        const float z = (1.0f - 0.5f * w2) * (1.0f - 0.5f * w2);
        // gain = 1.001 + 0.5 z^2, which is 1.001 where w2 = 2 and 1.501 where w2 = 0.
        const float gain = 0.5f * (z * z) + 0.001f + 1.0f;
        // Weights summing above 1 would index past the curve: the index is kept within the table.
        const float r = MP_OperatorLUT[MP_ArtisticTableIndex(lum)];
        // r mixes the gained value with the plain one, and the result is capped at 1. Example: v =
        // 0.8, r = 0.5 and gain = 1.5 give 0.6 + 0.4 = 1.0.
        auto reflect = [&](float v) { return std::min(1.0f, r * (gain * v) + (1.0f - r) * v); };
        return {reflect(s.r), reflect(s.g), reflect(s.b)};
    }
};

// Writes rows [t.start, t.end) straight to the destination.
void wavePlain(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const WavePixel wave(c);
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x, d += 3) {
            const MP_Color3f v = wave.at(x, y, c.sourcePixels);
            d[0] = MP_FloatToUShort(v.r);
            d[1] = MP_FloatToUShort(v.g);
            d[2] = MP_FloatToUShort(v.b);
        }
    }
}

// Mixes each pixel's wave colour with the source through MP_blendRow; the incoming colour is not
// used.
void waveFull(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const WavePixel wave(c);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * rowSamples;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f, int x) { return wave.at(x, y, c.sourcePixels); });
    }
}

}   // namespace

void MP_Worker_BuildWaveTables(TaskFuncParams t)
{
    // Clamped to the table, so a range below 0 or past MP_OPERATOR_LUT_SIZE writes only valid
    // entries, and an empty range does nothing.
    const int start = std::max(t.start, 0), end = std::min(t.end, MP_OPERATOR_LUT_SIZE);
    if (end <= start) return;
    // Row 5 holds twelve numbers: the six even-indexed ones go to MP_calcSplineTable first and the
    // six odd-indexed ones after.
    const float* r = t.params->p[kWaveCurveRow];
    MP_calcSplineTable(start, end, MP_OperatorLUT, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9],
                       r[11]);
    // Entry 65535 is the angle 2π, the same as entry 0, so one full turn spans the table; entry
    // 16384, for example, lies just past π/2.
    const long double step = 1.0L / 65535.0L;
    const long double pi = 3.141592653589793238462643383279502884L;
    for (int i = start; i < end; ++i) {
        const long double angle = static_cast<long double>(i) * step * pi * 2.0L;
        MP_CurveTable[i] = static_cast<float>(std::sin(angle));
        MP_AuxTable[i] = static_cast<float>(std::cos(angle));
    }
}

void MP_WaveDistortPosition(int width, int height, int x, int y, float* sx, float* sy)
{
    // Copies the shared context so the requested width and height do not change it. The copy still
    // carries the zoom, frequencies, amplitudes and animation of the last wave run.
    MP_GeometricContext c = MP_GeometricCtx;
    c.width = width;
    c.height = height;
    // The inside test's result is dropped, so sx and sy are written for every pixel, inside the
    // picture or not.
    WavePixel(c).position(x, y, *sx, *sy);
}

int MP_MT_calcPixelGlasStruct(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    // Null inputs return MP_ZEROPOINTER, and a picture with no pixels succeeds with nothing
    // written.
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    // Read as RGB48: a slot holding other texels (an 8-bit picture) would be read past its end.
    const int tw = MP_GetTextureWidth(kGlassTextureSlot), th = MP_GetTextureHeight(kGlassTextureSlot);
    const auto* texture = static_cast<const unsigned short*>(MP_GetTextureData(kGlassTextureSlot));
    // These checks come before any context field is set, so a failed call leaves the shared
    // context as it was.
    if (!texture || tw < 1 || th < 1 || MP_GetTextureBytesPerPixel(kGlassTextureSlot) != 6)
        return MP_OUTOFMEMORY;
    MP_GeometricContext& c = MP_GeometricCtx;
    // The scale runs from 0.1 to 2.6; the default slider of 0.2 gives 0.6.
    c.glassScale = sliderRow(params, 0, 0.2f) * 2.5f + 0.1f;
    c.glassRefraction = sliderRow(params, 1, 0.5f);
    // The light's two components come from row 2, centred on 0, so the defaults give (0.4, -0.4).
    c.glassLight[0] = MP_ArtisticRowValue(params, 2, 0.9f) - 0.5f;
    c.glassLight[1] = MP_ArtisticRowValue(params, 2, 0.1f, 1) - 0.5f;
    c.glassTexture = texture;
    c.glassTextureWidth = tw;
    c.glassTextureHeight = th;
    // Glass needs no table pass, so its table worker is nullptr.
    return MP_GeometricRun(width, height, src, dst, params, kGlassCombo, kGlassGeometry, nullptr, glassPlain,
                           glassFull, MP_ProgressCadence::EveryFourthPass);
}

int MP_MT_calcPixelWaveDistort(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // Allows up to 6π radians across the picture's width or height, that is, three full waves. The
    // amplitude is at most a tenth of the size.
    const float pi6 = 6.0f * 3.1415927f;
    c.waveFrequency[0] = pi6 * sliderRow(params, 0, 0.3f);
    c.waveFrequency[1] = pi6 * sliderRow(params, 1, 0.3f);
    c.waveAmplitude[0] = 0.1f * sliderRow(params, 2, 0.3f);
    c.waveAmplitude[1] = 0.1f * sliderRow(params, 3, 0.3f);
    // A zoom slider of 0 gives iz = 1, and a slider of 1 gives 0.5, which magnifies twice.
    c.waveZoom = 1.0f / (1.0f + sliderRow(params, 4, 0.0f));
    c.waveLuminance[0] = params->lumr;
    c.waveLuminance[1] = params->lumg;
    c.waveLuminance[2] = params->lumb;
    // A non-finite counter becomes 0 so the wave indices stay defined.
    c.waveAnimation = MP_ArtisticFinite(params->anim_count, 0.0f);
    return MP_GeometricRun(width, height, src, dst, params, kWaveCombo, kWaveGeometry, MP_Worker_BuildWaveTables,
                           wavePlain, waveFull, MP_ProgressCadence::EveryFourthPass);
}

bool MP_RegisterGlassWaveDrivers()
{
    // Each key is registered even if an earlier one failed, because the call stands to the left of
    // &&.
    bool ok = MP_RegisterDriver("MP_calcPixelGlasStruct", MP_MT_calcPixelGlasStruct);
    ok = MP_RegisterDriver("MP_calcPixelWaveDistort", MP_MT_calcPixelWaveDistort) && ok;
    return ok;
}
