#pragma once

// The effects family's tests: every operator family registered before the process's one engine
// initialisation, records from the compiled-in operator list in the family's row order, and the shared
// operator test kit.

#include "operator_test_kit.h"

#include <memory>
#include <vector>

void EnsureEffectsEngine();

// The record the dock fills from the defaults of `key`'s definition, rows ordered by element kind (sliders,
// position or line, splines, colour, combo, geometry); the combo at method 0 and opacity 100, geometry empty.
// comboRow and geometryRow receive those rows (-1 without one).
std::unique_ptr<MP_Params> EffectsListRecord(const char* key, int* comboRow = nullptr, int* geometryRow = nullptr);

// Progress values a driver reports through the dispatcher on a 1-thread frame (step 5, span offset/scale).
std::vector<float> EffectsProgress(const char* key, MP_Params& params, int width, int height, float offset = 0.0f,
                                   float scale = 1.0f);

using opkit::Image;
using opkit::PixelAt;
using opkit::Rgb;
using opkit::SetPixel;
using opkit::Uniform;
using opkit::storeOf;
