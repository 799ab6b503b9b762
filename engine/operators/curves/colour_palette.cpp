/*
 * Two drivers, colour palette and colour spectrum, share one band walk. The driver fills
 * MP_NeighbourhoodCtx with eight signed amounts, the image pointers and the layer settings, then
 * runs either the plain or the blending band worker. Each worker builds a Spectrum from those
 * amounts. For every pixel it weights eight unit reference colours by how close the pixel's colour
 * direction lies to them, converts the pixel to HSV, moves the saturation by the summed amount
 * (for the spectrum also the value), and converts back. Only the template flag ChangeValue
 * separates the two keys.
 */
#include "colour_palette.h"

#include "dispatch.h"
#include "mp_math.h"
#include "mp_state.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr int kComboRow = 8;
constexpr int kGeometryRow = 9;

// Reference colours before normalising, and how narrow each catchment is (the exponent of its weight).
constexpr float kReference[8][3] = {
    {1.0f, 0.01f, 0.01f}, {1.0f, 0.5f, 0.01f},  {1.0f, 1.0f, 0.01f}, {0.01f, 1.0f, 0.01f},
    {0.01f, 1.0f, 1.0f},  {0.01f, 0.01f, 1.0f}, {1.0f, 0.01f, 1.0f}, {1.0f, 0.05f, 0.5f},
};

// Weights of the eight references and the pixel change, with every intermediate rounded to a float.
struct Spectrum {
    // Unit-length references, normalised once per Spectrum.
    float ref[8][3];
    // Signed amounts from -1 to 1, one per reference.
    float amount[8];

    explicit Spectrum(const float* amounts)
    {
        for (int k = 0; k < 8; ++k) {
            const MP_Vector3f n = MP_NormalizeVector(kReference[k][0], kReference[k][1], kReference[k][2]);
            ref[k][0] = n.x;
            ref[k][1] = n.y;
            ref[k][2] = n.z;
            amount[k] = amounts[k];
        }
    }

    // Powers by repeated multiplication, as the exponents 4, 12, 12, 3, 7, 2, 12, 12 of the references.
    static float power(float w, int k)
    {
        // Example of narrowness: a weight of 0.9 stays 0.81 at exponent 2 but falls to about 0.28
        // at exponent 12.
        const float w2 = w * w;
        switch (k) {
        case 0: return w2 * w2;
        case 3: return w2 * w;
        case 4: return w2 * w2 * w2 * w;
        case 5: return w2;
        default: {
            const float w6 = w2 * w2 * w2;
            return w6 * w6;
        }
        }
    }

    float amountFor(MP_Color3f c) const
    {
        const float ur = c.r + 0.001f, ug = c.g + 0.001f, ub = c.b + 0.001f;   // black keeps a direction
        const float len = std::sqrt(ur * ur + ug * ug + ub * ub);
        const float nr = ur / len, ng = ug / len, nb = ub / len;
        float a = 0.0f;
        for (int k = 0; k < 8; ++k) {
            // The distance is the L1 distance between unit vectors. The same direction gives
            // weight 1; pure red against the green reference gives about 2, so the weight is near
            // 0.33 before the power.
            const float d = std::fabs(nr - ref[k][0]) + std::fabs(ng - ref[k][1]) + std::fabs(nb - ref[k][2]);
            const float w = 1.0f - 0.3333f * d;
            a = a + power(w, k) * amount[k];
        }
        return a;
    }

    static float clampStep(float v)
    {
        // The negated test also maps NaN to 0.001; results always lie in 0.001..1.
        if (!(v > 0.001f))
            return 0.001f;
        return v > 1.0f ? 1.0f : v;
    }

    // The pixel with its saturation (and, for the spectrum, its value) moved by the amount.
    MP_Color3f apply(MP_Color3f c, bool changeValue) const
    {
        const float a = amountFor(c);
        float mx = c.r, mn = c.r;
        if (c.g > mx) mx = c.g;
        if (c.b > mx) mx = c.b;
        if (c.g < mn) mn = c.g;
        if (c.b < mn) mn = c.b;
        float delta = mx - mn;
        // A grey pixel has max equal to red, so it takes hue 0 with saturation 0.001 / max, not 0,
        // and therefore changes even at neutral amounts.
        if (delta <= 0.0f)
            delta = 0.001f;
        float h = 0.0f, s = 0.0f, v = 0.0f;
        if (mx > 0.0f) {
            s = delta / mx;
            if (mx == c.r)
                h = 60.0f * ((c.g - c.b) / delta);
            else if (mx == c.g)
                h = 60.0f * ((c.b - c.r) / delta + 2.0f);
            else
                h = 60.0f * ((c.r - c.g) / delta + 4.0f);
            if (h < 0.0f)
                h = h + 360.0f;
            v = mx;
        }
        // Example: s = 0.25 with a = 0.5 gives 0.25 + 0.5·0.5 = 0.5. For the spectrum the value
        // drops by 0.25.
        const float s2 = clampStep(s + std::sqrt(s) * a);
        const float v2 = changeValue ? clampStep(v - 0.5f * a) : v;

        const float sector = std::floor(h / 60.0f);
        const float f = h / 60.0f - sector;
        const float p = v2 * (1.0f - s2);
        const float q = v2 * (1.0f - f * s2);
        const float t = v2 * (1.0f - (1.0f - f) * s2);
        switch (static_cast<int>(sector)) {
        case 0: return {v2, t, p};
        case 1: return {q, v2, p};
        case 2: return {p, v2, t};
        case 3: return {p, q, v2};
        case 4: return {t, p, v2};
        case 5: return {v2, p, q};
        default: return c;   // a hue wrapped up to 360 keeps the pixel
        }
    }
};

// Both slices' walk: pixel(c, spectrum, x, y, i) for every pixel of the band, i its first sample.
template <class Pixel>
void spectrumPixels(const TaskFuncParams& t, Pixel&& pixel)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const Spectrum spectrum(c.colAmount);
    for (int y = t.start; y < t.end; ++y) {
        // The row offset is formed in size_t, so y·width·3 is never computed in int.
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x)
            pixel(c, spectrum, x, y, row + std::size_t(x) * 3);
    }
}

template <bool ChangeValue>
void plainSlice(TaskFuncParams t)
{
    spectrumPixels(t, [](const MP_NeighbourhoodContext& c, const Spectrum& spectrum, int, int, std::size_t i) {
        // Reads the source and writes the same index of the destination, which is why dst may
        // equal src.
        const unsigned short* s = c.sourcePixels + i;
        unsigned short* d = c.imagePixels + i;
        const MP_Color3f out =
            spectrum.apply({MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])}, ChangeValue);
        d[0] = MP_FloatToUShort(out.r);
        d[1] = MP_FloatToUShort(out.g);
        d[2] = MP_FloatToUShort(out.b);
    });
}

template <bool ChangeValue>
void blendSlice(TaskFuncParams t)
{
    spectrumPixels(t, [&t](const MP_NeighbourhoodContext& c, const Spectrum& spectrum, int x, int y, std::size_t i) {
        // Blending goes through MP_FrameBlendPixel with geometry row 9, one pixel at a time.
        MP_FrameBlendPixel(c, t.params, kGeometryRow, x, y, c.sourcePixels + i, c.imagePixels + i,
                           [&](MP_Color3f v) { return spectrum.apply(v, ChangeValue); });
    });
}

int runSpectrum(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
                MP_SliceWorker plain, MP_SliceWorker blending)
{
    // When MP_FrameGuard refuses the input, the code it stored in rc is returned before any state
    // is touched.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // Example: slider 0 gives -1, slider 0.5 gives 0 and slider 1 gives 1.
    for (int k = 0; k < 8; ++k) c.colAmount[k] = 2.0f * params->p[k][0] - 1.0f;
    // The geometry sets are computed before the workers that read them run.
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.secondImage = nullptr;
    c.geometryRow = kGeometryRow;
    // The returned flag picks the blending worker over the plain one.
    const bool blended = MP_FrameSetLayerBlend(&c, params, kComboRow);
    MP_FrameRunBandPasses(blended ? blending : plain, MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params), height,
                          MP_ProgressCadence::EveryFourthPass);
    return MP_SUCCESS;
}

}   // namespace

void MP_MT_ColorPaletteSlice(TaskFuncParams t) { plainSlice<false>(t); }
void MP_MT_ColorPaletteBlendSlice(TaskFuncParams t) { blendSlice<false>(t); }
void MP_MT_ColorSpectrumSlice(TaskFuncParams t) { plainSlice<true>(t); }
void MP_MT_ColorSpectrumBlendSlice(TaskFuncParams t) { blendSlice<true>(t); }

int MP_MT_calcPixelColorPalette(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    return runSpectrum(width, height, src, dst, params, MP_MT_ColorPaletteSlice, MP_MT_ColorPaletteBlendSlice);
}

int MP_MT_calcPixelColorSpectrum(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    return runSpectrum(width, height, src, dst, params, MP_MT_ColorSpectrumSlice, MP_MT_ColorSpectrumBlendSlice);
}

bool MP_RegisterColourSpectrumDrivers()
{
    // Each call stands before && ok, so both keys are attempted even after a failure.
    bool ok = MP_RegisterDriver("MP_calcPixelColorPalette", MP_MT_calcPixelColorPalette);
    ok = MP_RegisterDriver("MP_calcPixelColorSpectrum", MP_MT_calcPixelColorSpectrum) && ok;
    return ok;
}
