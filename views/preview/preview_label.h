#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QList>
#include <QSize>
#include <QStringList>

class QImage;
class QPainter;
class _QScrollArea;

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

// The radius marker of a highlighted slider: whether it is drawn, its diameter in label pixels, the length d
// of its 45-degree radius line and the number written at its right end.
struct PreviewRadiusMarker
{
    bool visible = false;
    float diameter = 0.0f;
    int diagonal = 0;
    QString text;
};
// The marker for the engine's radius-display flag and slider highlight (image pixels), with the post-processing
// dock visible or not, a pixmap pixmapWidth wide shown labelWidth wide, and the preview scaling factor that
// applies while the preview mode is on.
PreviewRadiusMarker PreviewRadiusMarkerGeometry(int radiusDisplay, float highlight, bool dockVisible, int pixmapWidth,
                                                int labelWidth, bool previewMode, float scalingFactor);

// Whether the navigator shows while the scroll area is dragged: pressed over a label larger than the area,
// and already shown, pressed with the left button or dragged by a squared distance above 24.
bool PreviewNavigatorWanted(bool pressed, QSize area, QSize label, bool shown, bool leftPress, int dragDistanceSquared);
// The navigator's thumbnail size: 0.3 of the area limited to the pixmap, shrunk to the pixmap's ratio.
QSize PreviewNavigatorSize(QSize area, QSize pixmap);
// The navigator's top-left corner from the area point (25, area height - box height - 25) mapped into the
// label, kept inside a label labelHeight high.
QPoint PreviewNavigatorPosition(QPoint mapped, int labelHeight, QSize box);
// The x positions of the film strip copies (74 pixels each) along a label labelWidth wide, moved left by
// the strip offset.
QList<int> PreviewStripPositions(int labelWidth, int offset);
// The centre of the 7 x 7 block the magnifier shows for an image point: kept 3 pixels inside the pixmap.
QPoint PreviewMagnifierCentre(QPoint imagePoint, QSize pixmap);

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
    // Whether the last paint drew the navigator.
    bool isNavigatorShown() const { return m_bNavigatorShown; }
    // The colour picker's magnifier: a small top-level window next to the cursor.
    QLabel* magnifier() const { return m_pMagnifier; }
    ~_QPreviewLabel() override;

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

    void paintRadiusMarker(QPainter& painter, QSize area, int pixmapWidth);
    void paintNavigator(QPainter& painter, const QPixmap& pixmap);
    void paintStrip(QPainter& painter);
    void updateMagnifier(QPoint imagePoint, QPoint globalPosition);
    // The scroll area the label sits in (through its viewport); null while the label is elsewhere.
    _QScrollArea* scrollArea() const;
    // The size of the visible area: the scroll area's, else the parent's.
    QSize areaSize() const;

    QLabel* m_pMagnifier = nullptr;
    QImage m_filmStrip;
    bool m_bNavigatorShown = false;
    bool m_bMouseInside = false;
    int m_iStripOffset = 0;
    qint64 m_iGreyKey = 0;   // cache key of the pixmap the grey image was made from
    QImage m_greyImage;
};

// The process-wide preview label (null while no view exists).
extern _QPreviewLabel* g_PreviewLabel;
