#pragma once

// Label bases for widgets that show an image and let the user point into it: a margin around the image
// area, the rectangles the derived labels paint into, widget positions mapped to normalised image
// coordinates, and the interface colours they paint with. CBaseLabel works in floating point,
// iCBaseLabel is its integer twin.

#include <QColor>
#include <QLabel>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

class QPainter;

namespace GUI {

class CBaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CBaseLabel(QWidget* parent);

    // Negative margins count as 0.
    void SetMargin(float margin);
    float GetMargin() const { return m_fMargin; }
    QRectF GetContentsRectF() const;
    // The contents rectangle shrunk by the margin on every side; all zeros when the margin leaves nothing.
    QRectF GetImageArea() const;
    // (0, 0, pixmap width, pixmap height); all zeros without a pixmap.
    QRectF GetPixmapRectF() const;
    // p divided by the contents size, each coordinate clamped to [0, 1]; (0, 0) for an empty label. The
    // position is not moved by the rectangle's origin or the margin: callers pass positions relative to
    // the area they map.
    QPointF MapToImage(const QPointF& p) const;
    QPointF MapToImage(const QPoint& p) const;
    // The contents rectangle's outermost pixels in the interface border colour; nothing without a usable
    // colour. The painter's state is as it was afterwards.
    void DrawBorder(QPainter* painter) const;
    // The interface background colours; black when the style gives no usable colour.
    QColor GetBackgroundColor() const;
    QColor GetBackgroundColor2() const;

private:
    float m_fMargin = 0.0f;
};

class iCBaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit iCBaseLabel(QWidget* parent);

    void SetMargin(int margin);
    int GetMargin() const { return m_iMargin; }
    QRect GetContentsRect() const;
    // (left + margin, top + margin) to (right − margin, bottom − margin); a null rectangle when the margin
    // leaves nothing.
    QRect GetImageArea() const;
    // (0, 0) to (width − 1, height − 1); a null rectangle without a pixmap.
    QRect GetPixmapRect() const;
    // p divided by the inclusive contents size, clamped to [0, 1]; (0, 0) for an empty label.
    QPointF MapToImage(const QPoint& p) const;
    QColor GetBackgroundColor() const;

private:
    int m_iMargin = 0;
};

}  // namespace GUI
