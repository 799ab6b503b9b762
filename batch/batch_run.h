#pragma once

// The batch run's picture of the window, taken on the GUI thread before the process thread starts. The
// thread reads only this copy and the series widgets' full-size computations, never a control: the
// progress window is modal during the run, so none of these values could change anyway.

#include "batch_fusion_settings.h"

#include <QString>

#include <vector>

class HDRBatchExposureWidget;

struct SBatchRunItem
{
    HDRBatchExposureWidget* widget = nullptr;
    bool active = false;   // the series' check box
    QString title;
};

struct SBatchRunSnapshot
{
    std::vector<SBatchRunItem> items;   // in list order; the run goes from the last to the first
    QString extension;                  // the format selector's current data, with its dot
    QString target;                     // the target field's text
    bool fusion = false;
    float luminance[3] = {0.0f, 0.0f, 0.0f};   // the engine's weights after the options applied theirs
    SBatchFusionSettings fusionSettings;

    int ActiveCount() const;
};
