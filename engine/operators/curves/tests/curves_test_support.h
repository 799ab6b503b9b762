#pragma once

// Curves tests run with the curves family's drivers registered and the engine initialised, once per process.
// Beside that: a record with the usual defaults, small images made in code and a runner that checks a
// point operator the same way each time (1 thread against several, in place against out of place).

#include "mp_params.h"
#include "mp_tasks.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

void EnsureCurvesEngine();

using Rgb = std::array<unsigned short, 3>;
using Image = std::vector<unsigned short>;   // interleaved RGB48

// Zeroed record: loopstep 1, luminance weights 0.3333/0.3334/0.3333, preview scale 1, loop-step multiplier
// 11.375, unit kernel multiplier 0.5; the combo row at method 0, opacity 100. Heap-allocated (13 KiB).
std::unique_ptr<MP_Params> CurvesRecord(int comboRow);
// Six points at x = 0, 0.2, ... 1.0 with the given y values into row `row`.
void SetCurve(MP_Params& p, int row, const std::array<float, 6>& y);
void SetLinearCurve(MP_Params& p, int row);   // y = x
void SetFlatCurve(MP_Params& p, int row, float y);

Image Uniform(int width, int height, Rgb value);
// Seeded, fixed noise over the whole 16-bit range (neighbouring pixels differ).
Image Noise(int width, int height, unsigned seed);
Rgb PixelAt(const Image& img, int width, int x, int y);

// Runs driver on src out of place (fresh copy of params each call) and returns dst, which starts filled
// with 0x5A5A so an unwritten pixel shows. *result receives the driver's result when given.
Image RunOutOfPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height,
                    int* result = nullptr);
Image RunInPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height);
// Runs driver with the frame pinned to 1 thread and to 7, in and out of place, and expects all four results
// to be equal; returns the result of the 1-thread run out of place.
Image RunChecked(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height);

// Restores the engine settings a curves test may change (variant options, panorama mode, thread override,
// allocation hook) when it goes out of scope.
class CurvesSettingsGuard {
public:
    CurvesSettingsGuard();
    ~CurvesSettingsGuard();
    CurvesSettingsGuard(const CurvesSettingsGuard&) = delete;
    CurvesSettingsGuard& operator=(const CurvesSettingsGuard&) = delete;

private:
    int m_iVariantOptions;
    int m_iPanorama;
};
