/*
 * Copies the HDR dock's kernel and parameter block into a value on the GUI thread, and later
 * writes that value into an exposure series.
 */
#include "batch_fusion_settings.h"

#include "exposure_series.h"

#include "common/main_window_services.h"

SBatchFusionSettings SBatchFusionSettings::FromMainWindow()
{
    SBatchFusionSettings settings;
    if (const MainWindowServices* window = MainWindowServices::instance()) {
        settings.kernel = window->hdrDockCurrentOperatorKernel();
        // Fills the flat array directly, row by row: MP_MAX_PARAMETER rows of MP_MAX_PARAMETERSETS
        // floats each.
        window->hdrDockCurrentParameters(settings.parameters.data());
    }
    return settings;
}

void SBatchFusionSettings::ApplyTo(CExposureSeries& series) const
{
    if (kernel.isEmpty()) return;
    series.SetText(kernel);
    for (int row = 0; row < MP_MAX_PARAMETER; ++row)
        for (int index = 0; index < MP_MAX_PARAMETERSETS; ++index)
            series.SetParameter(row, index, parameters[std::size_t(row) * MP_MAX_PARAMETERSETS + index]);
}
