#pragma once

// Artistic tests run with every operator family registered before the process's one engine initialisation
// (so init renders its fractal sample image), with the shared operator test kit.

#include "operator_test_kit.h"

#include <QDomElement>

#include <memory>
#include <vector>

void EnsureArtisticEngine();

// The record the dock fills from a definition's defaults (sliders, positions, colours, flat curves, combo at
// method 0 and opacity 100, geometry empty); comboRow receives the combo's row (-1 without one).
std::unique_ptr<MP_Params> ArtisticListRecord(const QDomElement& op, int* comboRow = nullptr);

// Progress values the driver reported through the dispatcher on a 1-thread frame (step 3, span offset/scale).
std::vector<float> ReportedProgress(const char* key, MP_Params& params, int width, int height, float offset = 0.0f,
                                    float scale = 1.0f);

// Slot 3 holding the cube sprites exactly as the texture generator draws "2d_cubes.dat" (512 x 512 RGB48).
void InstallCubeTexture();
// InstallCubeTexture unless slot 3 already holds a sheet every cube size can read (another test's may stay).
void EnsureCubeTexture();

using opkit::Image;
using opkit::Noise;
using opkit::PixelAt;
using opkit::Rgb;
using opkit::RunChecked;
using opkit::RunInPlace;
using opkit::RunOutOfPlace;
using opkit::SetCurve;
using opkit::SetFlatCurve;
using opkit::SetPixel;
using opkit::Uniform;
using opkit::storeOf;
