#pragma once

// The inverse-mapping frame of the geometric module: for every destination pixel (x, y) a mapping gives the
// source position (sx, sy) whose colour the pixel receives, in single precision, with integer pixel
// coordinates (no half-pixel offset). The workers write the scratch block (the context's imagePixels); the
// driver copies it into the destination after the last pass, so source and destination may be one image.
//
// A mapping is a small class the worker pair is instantiated over:
//   explicit Mapping(const MP_GeometricContext& c);      // once per task
//   bool row(int y);                                     // prepares row y; false: the whole row is black
//   bool at(int x, float& sx, float& sy) const;          // false: the pixel is black (outside the source)
// The standard inside test is MP_GeometricInside; a mapping that wraps has none.
//
// The plain worker stores the sampler's 16-bit values unchanged (black where the mapping leaves the source);
// the full worker takes the float sample (or black) as the effect colour through the frame's blend sequence
// with the source pixel as base.
//
// This header is the worker template of the module's sources: the reference build of a source includes it
// inside its own namespace (so the full worker blends on the reference paths there). It includes nothing
// the reference prelude does not include first and declares nothing that is defined elsewhere; the driver
// runner lives in geometric.h.

#include "artistic_modules.h"
#include "blend_rows.h"
#include "mp_sample.h"
#include "sampling.h"

#include <cstddef>
#include <cstring>

// The samplers of a worker pair: plain, full.
enum class MP_GeometricSampler {
    Clamp,      // MP_tex2D16intBilinearRGBShort, MP_tex2D16intBilinear
    ClampInt,   // MP_tex2D16intBilinearRGB (ints stored as 16-bit values), MP_tex2D16intBilinear
    Wrap,       // MP_tex2D16intBilinearSeemlessRGB (ints stored as 16-bit values), MP_tex2D16intBilinearSeemless
};

// The standard inside test: 0 <= sx < W and 0 <= sy < H, compared as floats (sx = W fails; NaN fails).
inline bool MP_GeometricInside(float sx, float sy, int width, int height)
{
    return sx >= 0.0f && sx < float(width) && sy >= 0.0f && sy < float(height);
}

template <MP_GeometricSampler S>
inline void MP_GeometricSamplePlain(float sx, float sy, int width, int height, const unsigned short* src,
                                    unsigned short* d)
{
    if constexpr (S == MP_GeometricSampler::Clamp) {
        MP_tex2D16intBilinearRGBShort(sx, sy, width, height, src, d, d + 1, d + 2);
    } else {
        int r = 0, g = 0, b = 0;
        if constexpr (S == MP_GeometricSampler::Wrap)
            MP_tex2D16intBilinearSeemlessRGB(sx, sy, width, height, src, &r, &g, &b);
        else
            MP_tex2D16intBilinearRGB(sx, sy, width, height, src, &r, &g, &b);
        d[0] = static_cast<unsigned short>(r);
        d[1] = static_cast<unsigned short>(g);
        d[2] = static_cast<unsigned short>(b);
    }
}

template <MP_GeometricSampler S>
inline MP_Color3f MP_GeometricSampleFull(float sx, float sy, int width, int height, const unsigned short* src)
{
    if constexpr (S == MP_GeometricSampler::Wrap)
        return MP_tex2D16intBilinearSeemless(sx, sy, width, height, src);
    else
        return MP_tex2D16intBilinear(sx, sy, width, height, src);
}

template <class Mapping, MP_GeometricSampler S>
void MP_GeometricPlainWorker(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    Mapping map(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* d = c.imagePixels + std::size_t(y) * rowSamples;
        if (!map.row(y)) {
            std::memset(d, 0, rowSamples * sizeof(unsigned short));
            continue;
        }
        for (int x = 0; x < c.width; ++x, d += 3) {
            float sx = 0.0f, sy = 0.0f;
            if (map.at(x, sx, sy)) {
                MP_GeometricSamplePlain<S>(sx, sy, c.width, c.height, c.sourcePixels, d);
            } else {
                d[0] = d[1] = d[2] = 0;
            }
        }
    }
}

template <class Mapping, MP_GeometricSampler S>
void MP_GeometricFullWorker(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    Mapping map(c);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * rowSamples;
        const bool rowInside = map.row(y);
        // The workers write the scratch block, never the source they sample: the row form fits.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f, int x) {
                        float sx = 0.0f, sy = 0.0f;
                        if (!rowInside || !map.at(x, sx, sy)) return MP_Color3f{0.0f, 0.0f, 0.0f};
                        return MP_GeometricSampleFull<S>(sx, sy, c.width, c.height, c.sourcePixels);
                    });
    }
}
