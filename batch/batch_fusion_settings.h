#pragma once

// The HDR operator dock's fusion settings as a value: the kernel name and the 11 x 256 parameter block.
//
// The dock lives on the GUI thread; a batch run's thread works on a copy taken there before it starts. An
// empty kernel (no main window, no dock) means "keep the series' own kernel and parameters".

#include "mp_params.h"

#include <QString>

#include <array>

class CExposureSeries;

struct SBatchFusionSettings
{
    QString kernel;
    std::array<float, MP_MAX_PARAMETER * MP_MAX_PARAMETERSETS> parameters{};

    // Reads the dock through the main window's services. GUI thread.
    static SBatchFusionSettings FromMainWindow();
    // Copies kernel and parameters into the series; nothing for an empty kernel.
    void ApplyTo(CExposureSeries& series) const;
};
