#pragma once

// The labels of a batch series entry: the thumbnails and the larger preview of the processed result.

#include "hdr_exposure_label.h"

// A thumbnail: paints its pixmap scaled into the label less a one-pixel margin, aspect kept, centred, with
// the fast transformation, and nothing else (thumbnails are many and small).
class HDRBatchThumbnailLabel : public HDRExposureLabel
{
public:
    explicit HDRBatchThumbnailLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The preview: a thumbnail that also reports double clicks as SigDoubleClicked() (before doubleClicked()).
class HDRPreviewLabel : public HDRBatchThumbnailLabel
{
    Q_OBJECT
public:
    explicit HDRPreviewLabel(QWidget* parent);

signals:
    void SigDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
