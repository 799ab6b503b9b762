#pragma once

// The colour wheel of one colour layer: hue runs around the circle (red at the top, 0.25 on the right),
// saturation outward from the inner hole (0.1 and below) to the rim (1). The layer's hue range shows as two
// radial bars, its saturation range as two arcs between them; the user drags bars, arcs or the region between
// them, and a double click on an arc widens it to its limit. The wheel is darkened outside the selection and
// shown in grey while its layer is inactive.
//
// The large pictures (base wheel, background, grey canvas, the pixel buffer of the coloured wheel) are shared
// by every wheel of the process: the colour module shows at most six wheels of one size, and only the open one
// is recoloured, right before it is painted. They are built for a size on first need, rebuilt when the size
// changes and freed with the last wheel. GUI thread only.

#include "gui/image_labels.h"

#include <QImage>
#include <QPointF>
#include <QSize>

namespace ColorModule {

class CColorLayer;
struct SLayerData;
struct SLayerSettings;

// ---- Wheel geometry, for a contents area of size pixels ----------------------------------------------------

constexpr float kWheelInnerRadius = 50.0f;
constexpr float kWheelHitTolerance = 7.5f;

int WheelSide(const QSize& size);
// (w / 2, h / 2) in integer division.
QPointF WheelCentre(const QSize& size);
// Half the side rounded half away from zero, less a margin of 6.
float WheelOuterRadius(int side);
// Degrees in [0, 360), counter-clockwise from the positive x axis with y upward.
float HueToAngle(float hue);
float AngleToHue(float angleDeg);
// Saturation 0.1 and below on the inner circle, 1 on the rim.
float SatToRadius(float sat, float outerRadius);
float RadiusToSat(float radius, float outerRadius);
// The angle of p seen from the centre, y upward, in [0, 360).
float PointAngle(const QPointF& p, const QPointF& centre);
// p lies on the bar of hue: within the tolerance of the ray from the inner circle to the rim.
bool HitsHueBar(const QPointF& p, const QPointF& centre, float outerRadius, float hue);
// p's angle lies in the sector from the hue-to angle counter-clockwise to the hue-from angle (the hue range,
// also through red).
bool InHueSector(const QPointF& p, const QPointF& centre, float hueFrom, float hueTo);
// The element of the wheel under p: 1 hue-from bar, 2 hue-to bar, 3 saturation-from arc, 4 saturation-to arc,
// 5 the region between them, 0 none.
int WheelElementAt(const QPointF& p, const QPointF& centre, float outerRadius, float hueFrom, float hueTo,
                   float satFrom, float satTo);

class CColorImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    enum EElement { eNONE = 0, eHUE_FROM = 1, eHUE_TO = 2, eSAT_FROM = 3, eSAT_TO = 4, eREGION = 5 };

    explicit CColorImage(CColorLayer* layer);
    ~CColorImage() override;

    // The surround picture for the current size; false when it already fits or the widget is empty.
    bool UpdateBackground();
    // Builds the base wheel and the pixel buffer when needed and recolours this wheel; false when the widget
    // has no room for a wheel.
    bool UpdateImages();
    // True when the element under the mouse changed.
    bool UpdateHover();
    // True when a drag changed the layer's range.
    bool ApplyDrag();

    bool SetHueFrom(float hue);
    bool SetHueTo(float hue);
    bool SetSatFrom(float sat);
    bool SetSatTo(float sat);
    // Moves both ranges, widths kept, so the region's centre lies at hue and sat.
    void MoveRange(float hue, float sat);

    int GetHovered() const { return m_iHovered; }
    int GetDragged() const { return m_iDragged; }
    bool IsInitialised() const { return m_bInitialised; }
    // The next paint of an inactive wheel rebuilds its grey picture.
    void ClearGreyReady() { m_bGreyReady = false; }
    // The coloured wheel of the last UpdateImages; null before.
    const QImage& GetImage() const { return m_Image; }
    static const QImage& SharedBaseWheel();

signals:
    void SigUpdate(uint flags);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Init();
    void Release();
    void CleanUp();
    SLayerData* Data() const;
    bool LayerActive() const;
    QSize ContentsSize() const;
    bool ColourImage(int side);
    // Stores a range bound that differs from the stored one and recomputes the centres.
    bool StoreBound(float SLayerSettings::*bound, float value);
    bool ImageUsable(const QSize& square) const;
    void PaintWheel(QPainter& painter, const QPointF& centre, float outerRadius) const;

    CColorLayer* m_pLayer = nullptr;
    bool m_bInitialised = false;
    bool m_bMouseInside = false;
    bool m_bGreyReady = false;
    QPointF m_MousePos;
    int m_iHovered = eNONE;
    int m_iDragged = eNONE;
    float m_fDragAngle = 0.0f;
    float m_fDragLength = 0.0f;
    float m_fHalfHueDeg = 0.0f;
    float m_fHalfSatPx = 0.0f;
    QImage m_Image;
};

}   // namespace ColorModule
