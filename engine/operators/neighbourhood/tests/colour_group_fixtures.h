#pragma once

// Fixtures of the chroma-contour and colour-denoise tests: records completed for their key as the kernel
// runner completes them (so the walk has its real half-widths), and two 5 x 5 images with one odd centre.

#include "operator_test_kit.h"
#include "record_completion.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <memory>

namespace colourgroup {

constexpr int kComboRow = 3;
constexpr int kGeometryRow = 4;

// Default luminance weights, radius row `radius`, row 1 at `strength`, flat curve at 1, combo (0, 100),
// geometry rows zero; completed for `key` on a width x height image.
inline std::unique_ptr<MP_Params> CompletedRecord(const char* key, int width, int height, float radius,
                                                  float strength)
{
    auto p = opkit::Record(kComboRow);
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    opkit::SetFlatCurve(*p, 2, 1.0f);
    MP_completeKernelParams(key, width, height, p.get(), nullptr);
    return p;
}

// 5 x 5 of `ground` with the centre (2, 2) at `centre`.
inline opkit::Image FivePlusCentre(opkit::Rgb ground, opkit::Rgb centre)
{
    opkit::Image img = opkit::Uniform(5, 5, ground);
    const std::size_t i = (2 * 5 + 2) * 3;
    img[i] = centre[0];
    img[i + 1] = centre[1];
    img[i + 2] = centre[2];
    return img;
}

// Fixture F: grey 20000 with a grey 30000 centre. Fixture G: a red ground with a grey centre.
inline opkit::Image FixtureF() { return FivePlusCentre({20000, 20000, 20000}, {30000, 30000, 30000}); }
inline opkit::Image FixtureG() { return FivePlusCentre({30000, 21000, 21000}, {24000, 24000, 24000}); }

// A subtractive geometry set far outside the image: geometry is active, its weight is 1 at every pixel, so
// the blending worker runs with the full effect.
inline void SetNeutralGeometry(MP_Params& p)
{
    const float set[8] = {2.0f, 0.01f, 0.01f, 0.5f, 0.5f, 1.0f, 5.0f, 5.0f};
    for (int i = 0; i < 8; ++i) p.p[kGeometryRow][i] = set[i];
}

// An additive geometry set covering only the top-left quarter with a hard edge: weight 0 at the bottom right.
inline void SetTopLeftGeometry(MP_Params& p)
{
    const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i) p.p[kGeometryRow][i] = set[i];
}

// A smooth colour ramp (red across, green down, blue against red) with seeded noise of +-amplitude per
// sample: flat enough for the denoise operators to smooth, noisy enough for them to have work.
inline opkit::Image RampWithNoise(int width, int height, unsigned seed, int amplitude = 300)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> noise(-amplitude, amplitude);
    opkit::Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = width > 1 ? double(x) / (width - 1) : 0.0;
            const double v = height > 1 ? double(y) / (height - 1) : 0.0;
            const int base[3] = {int(20000 + 9000 * u), int(24000 + 7000 * v), int(31000 - 8000 * u)};
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            for (int k = 0; k < 3; ++k)
                img[i + std::size_t(k)] = static_cast<unsigned short>(std::clamp(base[k] + noise(gen), 0, 65535));
        }
    return img;
}

inline int MaxDifference(const opkit::Image& a, const opkit::Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

}   // namespace colourgroup
