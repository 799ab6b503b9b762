#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QStringList>

class QImage;

// The three text lines shown while preset thumbnails (mode 1) or a gallery (mode 2) are made, from the
// progress 0..1 and the elapsed milliseconds; the third line (remaining time) is empty unless both are
// positive. Translated in the context _QPreviewLabel.
QStringList PreviewThumbnailTexts(int mode, float progress, float elapsedMs);
// The de-ghosting line for a positive optimisation state: the text for state 1, empty otherwise.
QString PreviewDeGhostText(int state);
// The viewport rectangle a text line of the given depth (0, 42, 84) and offset is centred in, for a scroll
// area of areaWidth x areaHeight over a label labelHeight high.
QRect PreviewTextBand(int areaWidth, int areaHeight, int labelHeight, int depth, QPoint offset);
// Every pixel of image (ARGB32) made grey (11 R + 16 G + 5 B) div 32 with alpha 255.
QImage PreviewGreyImage(const QImage& image);
// The same into target, reusing its pixels when its size already fits.
void PreviewGreyInto(const QImage& image, QImage* target);

// The image label of the central view: paints the pixmap scaled to its size (grey while the main window
// shows the grey preview) and reports the image point and colour under the mouse and wheel turns.
class _QPreviewLabel : public QLabel
{
    Q_OBJECT

public:
    explicit _QPreviewLabel(QWidget* parent = nullptr);

    // Whether the mouse is over the label (entered and not yet left).
    bool isMouseInside() const { return m_bMouseInside; }
    // Grows by one with every paint during a slider playback, 0 after it.
    int stripOffset() const { return m_iStripOffset; }

signals:
    void moveSignal(QPoint point, QRgb colour);
    void leaveSignal();
    void wheelZoom(qint32 delta, QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The image point under a label position; false without a pixmap.
    bool imagePoint(QPointF position, QPoint* point) const;

    bool m_bMouseInside = false;
    int m_iStripOffset = 0;
    qint64 m_iGreyKey = 0;   // cache key of the pixmap the grey image was made from
    QImage m_greyImage;
};

// The process-wide preview label (null while no view exists).
extern _QPreviewLabel* g_PreviewLabel;
