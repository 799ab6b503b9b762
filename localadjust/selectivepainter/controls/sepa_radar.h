#pragma once

// The selective painter's overview: the whole image (the label's pixmap, set by the main controls) with a
// white frame around the part the image view shows. A click or drag moves that part, the wheel zooms.

#include "gui/image_labels.h"
#include "helper/maths.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

class CSePa_Radar : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    explicit CSePa_Radar(QWidget* parent = nullptr);

    // The overview centred in the image area, keeping the pixmap's aspect; null without either.
    QRect RadarImageRect() const;
    QPoint RelativeToRadar(const QPointF& p) const;
    QRect ZoomRectInRadar() const;
    // Relative image position of a widget point; a point beside the overview lies outside 0..1, and without
    // an overview the answer is (-1, -1).
    QPointF RadarToRelative(const QPoint& p) const;

    // Back to no overview rectangle, the whole image framed, not dragging.
    void Reset();
    Helper::CRectF ZoomArea() const { return m_ZoomArea; }
    bool IsDragging() const { return m_bDragging; }

signals:
    void SigUpdate(quint32 flags);
    void SigSetZoomCenter(QPointF centre);
    void SigWheel(int delta);

public slots:
    // Stored only: the owner repaints the radar on every update.
    void OnSetZoomAera(Helper::CRectF area);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_RadarImageRect;
    Helper::CRectF m_ZoomArea{0.0, 0.0, 1.0, 1.0};
    bool m_bDragging = false;
};
