#pragma once

// The left column of the RAW adjustment window: one developed thumbnail per usable image of the series.
// It is shown only when the series holds more than one usable image.

#include "rawmodule/values/raw_module_data.h"

#include <QWidget>

class CRawModuleExposureSeries : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleExposureSeries(QWidget* parent);

    // Builds the thumbnails from the current series.
    void Fill();
    // Removes every thumbnail.
    void Clear();
    // Strip position of the selected thumbnail; -1 when none is selected.
    int GetSelectedIndex() const;
    // Passes the request to every thumbnail, only while the strip is visible.
    void UpdateThumbnails(bool recalculate, const SRawModuleData& values);
    // Series index of the selected thumbnail's image; -1 when no thumbnail is selected.
    int SelectedExposureIndex() const;

signals:
    void SigUpdate(quint32 uiUpdateFlags);
};
