/*
 * Draws thumbnails centred inside the label with their aspect ratio kept, and gives the preview
 * label a double-click signal.
 */
#include "batch_labels.h"

#include <QPainter>

HDRBatchThumbnailLabel::HDRBatchThumbnailLabel(QWidget* parent) : HDRExposureLabel(parent)
{
    setScaledContents(true);
}

void HDRBatchThumbnailLabel::paintEvent(QPaintEvent*)
{
    const QPixmap shown = pixmap();
    if (shown.isNull()) return;
    const QPixmap scaled =
        shown.scaled(width() - 2, height() - 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(this);
    // Example: a 100 x 60 label and a 400 x 200 pixmap scale to 98 x 49, which is drawn at (1, 5).
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

HDRPreviewLabel::HDRPreviewLabel(QWidget* parent) : HDRBatchThumbnailLabel(parent) {}

void HDRPreviewLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit SigDoubleClicked();
    HDRBatchThumbnailLabel::mouseDoubleClickEvent(event);
}
