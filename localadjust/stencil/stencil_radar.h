#pragma once

// The stencil painter's overview: the whole picture (without stencils) fitted into a small label, with the
// part the view shows outlined. A click or drag moves the view's centre there; a wheel turn zooms the view.

#include "gui/image_labels.h"

#include <QPointF>
#include <QRectF>

class CStencilPainter;

class CStencilPainterRadarLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    // Room kept free around the fitted picture on each side.
    static constexpr double kInset = 3.0;
    // Below this many pixels on a side the outline becomes a cross.
    static constexpr double kMinOutline = 5.0;

    CStencilPainterRadarLabel(CStencilPainter* painter, QWidget* parent);
    ~CStencilPainterRadarLabel() override;

    void UpdateLayout();
    // A relative rectangle of the picture in radar widget coordinates.
    QRectF MapRect(const QRectF& r) const;
    // A widget position as a relative picture position (slightly outside 0..1 in the margins); (-1, -1)
    // without a layout.
    QPointF MapToRelative(const QPoint& position) const;
    QRectF TargetRect() const { return m_TargetRect; }
    bool IsPressed() const { return m_bPressed; }

signals:
    void SigUpdate();
    void SigSetZoomCenter(QPointF center);
    void SigWheel(int delta, QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CStencilPainter* m_pPainter;
    bool m_bPressed = false;
    QRectF m_Contents;
    QRectF m_SourceRect;
    QRectF m_TargetRect;
};
