#pragma once

// Curves tests run with the curves family's drivers registered and the engine initialised, once per process.
// The record, the small images and the checked runner come from the operators' shared test kit; the names the
// curves tests use stay available here.

#include "operator_test_kit.h"

void EnsureCurvesEngine();

using opkit::Image;
using opkit::PixelAt;
using opkit::Noise;
using opkit::Rgb;
using opkit::RunChecked;
using opkit::RunInPlace;
using opkit::RunOutOfPlace;
using opkit::SetCurve;
using opkit::SetFlatCurve;
using opkit::SetLinearCurve;
using opkit::Uniform;
using CurvesSettingsGuard = opkit::SettingsGuard;

inline std::unique_ptr<MP_Params> CurvesRecord(int comboRow)
{
    return opkit::Record(comboRow);
}
