/*
 * The large preview of the RAW adjustment window and the plain numbers behind it. The RawPreview
 * functions are free of widget state: where the zoomed picture sits in the area, the zoom limits
 * and their log slider scale, the horizon angle, the brightness curve and the grid spacing.
 * CRawModuleImage keeps zoom and view centre, recomputes the displayed rectangle before every
 * paint and mouse event, and switches between idle, panning, colour picking and horizon picking in
 * m_eMode. Entering a pick claims the dialog's busy state and leaving it releases that state;
 * results leave only through the pick signals. Painting goes into an off-screen canvas that is
 * then copied to the widget.
 */
#include "raw_module_image.h"

#include "raw_custom_controls.h"
#include "raw_module.h"
#include "raw_module_controls.h"
#include "raw_module_histogramm.h"
#include "raw_module_options.h"
#include "raw_module_top_controls.h"
#include "raw_value_controls.h"

#include "common/log.h"
#include "foundation/gui/cursors.h"
#include "foundation/gui/slider.h"
#include "foundation/helper/colours.h"
#include "foundation/helper/maths.h"
#include "foundation/helper/painting.h"
#include "foundation/helper/system.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The rotation slider of the controls panel.
constexpr int kRotationSliderItem = 67;
// Drawn one pixel offset or wider beneath the white lines of the grid, rotation circle and
// horizon, as their outline.
const QColor kShadowColor(46, 46, 46);

// Also true for NaN or negative sides, because the comparisons fail for them.
bool IsEmpty(const QSizeF& size) { return !(size.width() > 0.0 && size.height() > 0.0); }

// The controls panel of the open dialog; null while no dialog exists.
CRawModuleControls* RawPanel()
{
    CRawModule* dialog = CRawModule::Instance();
    return dialog ? dialog->Controls() : nullptr;
}

// The panel's custom control of type T for item; null without a panel or without such a control.
template <typename T>
T* CustomControl(const CRawModuleControls* panel, int item)
{
    if (!panel) return nullptr;
    // Stops at the first control with the item even when it is of another type, giving null
    // instead of searching on.
    for (CRawModuleCustomControl* c : panel->m_CustomControls)
        if (c->m_Desc.iItem == item) return qobject_cast<T*>(c);
    return nullptr;
}

CRawModuleSlider* SliderControl(const CRawModuleControls* panel, int item)
{
    if (!panel) return nullptr;
    for (CRawModuleSlider* s : panel->m_Sliders)
        if (s->m_Desc.iItem == item) return s;
    return nullptr;
}

}  // namespace

// ---- The numbers ----

namespace RawPreview {

// Example: zoomed width 1600 in an 800 wide area gives margin 800/3200 = 0.25, so the centre is
// held in [0.25, 0.75]; at 0.25 the left edge is area.left + 400 - 400, at 0.75 the right edge is
// area.left + 800, so no background shows beside a zoomed picture. A side no larger than the area
// is always centred at 0.5.
SGeometry ComputeGeometry(const QRectF& area, const QSizeF& picture, float zoom, double centreX, double centreY,
                          double fitX, double fitY)
{
    SGeometry g;
    g.dCentreX = centreX;
    g.dCentreY = centreY;
    g.dFitX = fitX;
    g.dFitY = fitY;
    // On empty input the given centre and fit come back unchanged, with an empty zoomed size and
    // displayed rectangle.
    if (IsEmpty(area.size()) || IsEmpty(picture) || !(zoom > 0.0f)) return g;
    const QSizeF fitted = Helper::FitToAspect(area.size(), picture);
    // A one-pixel-high picture in a wide area can fit to nothing: there is nothing to place then.
    if (IsEmpty(fitted)) return g;
    // Area units per fitted unit in each direction; the mouse panning multiplies by these to turn
    // picture movement into centre movement.
    g.dFitX = area.width() / fitted.width();
    g.dFitY = area.height() / fitted.height();
    g.zoomed = fitted * double(zoom);
    auto centre = [](double c, double zoomedSide, double areaSide) {
        if (zoomedSide <= areaSide) return 0.5;
        const double margin = areaSide / (2.0 * zoomedSide);
        return std::clamp(c, margin, 1.0 - margin);
    };
    g.dCentreX = centre(centreX, g.zoomed.width(), area.width());
    g.dCentreY = centre(centreY, g.zoomed.height(), area.height());
    g.rDisplayed = QRectF(area.left() + area.width() / 2.0 - g.zoomed.width() * g.dCentreX,
                          area.top() + area.height() / 2.0 - g.zoomed.height() * g.dCentreY, g.zoomed.width(),
                          g.zoomed.height());
    return g;
}

// The larger of the picture-to-area ratios, e.g. a 4000x3000 picture in an 800x600 area gives 5.
float OneToOneZoom(const QSizeF& area, const QSizeF& picture)
{
    if (IsEmpty(area) || IsEmpty(picture)) return 0.0f;
    return float(std::max(picture.width() / area.width(), picture.height() / area.height()));
}

float MaxZoom(const QSizeF& area, const QSizeF& picture)
{
    if (IsEmpty(area) || IsEmpty(picture)) return 0.0f;
    // Ten times the one-to-one zoom but never below 1: 5 gives 50, a 400x300 picture in that area
    // gives 0.5 and so a limit of 5.
    return std::max(1.0f, 10.0f * OneToOneZoom(area, picture));
}

bool CanZoom(const QSizeF& area, const QSizeF& picture)
{
    if (IsEmpty(area) || IsEmpty(picture)) return false;
    // False only when the picture fits at least 7.5 times into the area both ways: 100x100 in
    // 800x600 gives min(8, 6) = 6, so zooming is offered.
    return std::min(area.width() / picture.width(), area.height() / picture.height()) < 7.5;
}

// The zoom's position on a base-1.1 logarithmic scale from 1 (factor 0) to maxZoom (factor 1):
// with maxZoom 1.21 the range is 2 and zoom 1.1 gives 0.5.
float ZoomFactor(float zoom, float maxZoom)
{
    const float range = Helper::LogBase(1.1f, maxZoom);
    return Helper::InverseLerp(0.0f, range, Helper::LogBase(1.1f, zoom));
}

// Inverse of ZoomFactor; the clamp keeps the result in [1, maxZoom] for any slider factor.
float ZoomFromFactor(float factor, float maxZoom)
{
    const float range = Helper::LogBase(1.1f, maxZoom);
    return std::pow(1.1f, std::clamp(factor * range, 0.0f, range));
}

// The angle is snapped to the nearest axis and the deviation converted to rotation units of 1/60
// degree, the scale the division by 60 here and in the circle's start angle uses. Example: a line
// at 3 degrees has axis 0, d = -3, so picked = current + 180; one at 350 degrees has axis 360, d =
// 10, so picked = current - 600.
SHorizon HorizonRotation(double angle, int currentRotation)
{
    double axis = 0.0;
    if (angle >= 315.0)
        axis = 360.0;
    else if (angle >= 225.0)
        axis = 270.0;
    else if (angle >= 135.0)
        axis = 180.0;
    else if (angle >= 45.0)
        axis = 90.0;
    const double d = axis - angle;
    SHorizon h;
    h.iPicked = currentRotation - Helper::RoundToInt(float(d * 60.0));
    // The line's angle with the current rotation added, sorted into quadrants 0 to 3, with 315 and
    // above wrapping back to 0.
    const double b = angle + double(currentRotation) / 60.0;
    if (b < 45.0)
        h.iOrientation = 0;
    else if (b < 135.0)
        h.iOrientation = 1;
    else if (b < 225.0)
        h.iOrientation = 2;
    else if (b < 315.0)
        h.iOrientation = 3;
    else
        h.iOrientation = 0;
    return h;
}

// A power curve: brightness 2 gives exponent 0.5, and i = 64 gives 255 * sqrt(0.251) = 127.75,
// stored as 127. A non-positive brightness can push values out of range, which then become 255.
void BuildBrightnessTable(float brightness, int table[256])
{
    const float exponent = 1.0f / brightness;
    for (int i = 0; i < 256; ++i) {
        const float v = 255.0f * std::pow(float(i) / 255.0f, exponent);
        // Truncated, as the display always did; anything the power cannot give (NaN, beyond 255) is white.
        table[i] = (v >= 0.0f && v <= 255.0f) ? int(v) : 255;
    }
}

void ApplyBrightnessTable(QImage& image, const int table[256])
{
    // Only 32-bit images; alpha is kept and each colour channel goes through the same map.
    if (image.isNull() || image.depth() != 32) return;
    quint8 map[256];
    for (int i = 0; i < 256; ++i) map[i] = quint8(std::clamp(table[i], 0, 255));
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            line[x] = (p & 0xFF000000u) | QRgb(map[(p >> 16) & 0xFF]) << 16 | QRgb(map[(p >> 8) & 0xFF]) << 8 |
                      QRgb(map[p & 0xFF]);
        }
    }
}

// The size factor is squared after lifting it to at least 0.15: contents 1200x900 give fine 15 and
// coarse 180, so factor 0 gives t = 0.0225 and a spacing near 19, factor 1 gives 180. The floor of
// 3 keeps spacing / 2 above zero, so the DrawGrid loops always step on.
int GridSpacing(const QSize& contents, float sizeFactor)
{
    float t = std::clamp(0.85f * sizeFactor + 0.15f, 0.15f, 1.0f);
    t = t * t;
    const int m = std::min(contents.width(), contents.height());
    int fine = m / 60, coarse = m / 5;
    if (fine <= 3) fine = 3;
    if (coarse <= 3) coarse = 3;
    return Helper::Interpolate(fine, coarse, t);
}

// The point is first held inside the contents; the result is a fraction of the displayed picture
// and lies outside 0..1 over the background beside it, or is (-1, -1) when nothing is displayed.
QPointF PositionOnImage(const QPointF& point, const QRectF& contents, const QRectF& area, const QRectF& displayed)
{
    if (IsEmpty(area.size()) || IsEmpty(displayed.size())) return QPointF(-1.0, -1.0);
    const QPointF p(std::clamp(point.x(), contents.left(), contents.right()),
                    std::clamp(point.y(), contents.top(), contents.bottom()));
    return QPointF((p.x() - displayed.left()) / displayed.width(), (p.y() - displayed.top()) / displayed.height());
}

bool IsOverImage(const QPointF& point, const QRectF& contents, const QPointF& position)
{
    const bool inside = point.x() > contents.left() && point.x() < contents.right() && point.y() > contents.top() &&
                        point.y() < contents.bottom();
    // Strictly inside the contents and on the picture, the right and bottom edge excluded.
    return inside && position.x() >= 0.0 && position.x() < 1.0 && position.y() >= 0.0 && position.y() < 1.0;
}

}  // namespace RawPreview

// ---- Construction and state ----

CRawModuleImage::CRawModuleImage(QObject* owner, QWidget* parent) : CRawModuleLabel(owner, false, parent)
{
    // Move events without a pressed button are needed for the colour readout and the horizon line.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    SetMargin(3.0f);
    ResetState();
}

void CRawModuleImage::Reset()
{
    LogPrintf("CRawModuleImage::Reset()\n");
    ResetState();
}

// The table brightness of 0 differs from any usual brightness, so the first brightness other than
// 1 builds the table.
void CRawModuleImage::ResetState()
{
    ClearImages();
    ResetCalculationState();
    m_fZoom = 1.0f;
    m_fBrightness = 1.0f;
    m_eMode = 0;
    m_dCentreX = m_dCentreY = 0.5;
    m_dFitX = m_dFitY = 1.0;
    m_bMouseOverImage = false;
    m_bZoomResetPending = false;
    m_bGridDrawn = false;
    // 1 waits for the first horizon point, 2 follows the mouse with the second, 0 has finished.
    m_iHorizonState = 1;
    m_iCurrentRotation = m_iPickedRotation = m_iRotationLimit = m_iLineOrientation = 0;
    m_bInBounds = false;
    m_HorizonLine = QLineF();
    m_dLastPanX = m_dLastPanY = 0.0;
    m_rDisplayed = QRectF();
    std::fill(std::begin(m_BrightnessTable), std::end(m_BrightnessTable), 0);
    m_fTableBrightness = 0.0f;
}

void CRawModuleImage::ClearImages()
{
    m_Canvas = QImage();
    m_Layer = QImage();
    ClearLabelPixmap(this);
}

// All large previews share this one result buffer.
Helper::CGrowingBuffer<ushort>* CRawModuleImage::GetResultBuffer() { return &RawModuleLargeResultBuffer(); }

void CRawModuleImage::OnImageShown(const Helper::SImageView& view)
{
    // The histogram shows the picture on screen, whether source or result.
    if (CRawModule* dialog = CRawModule::Instance())
        if (CRawModuleTopControls* top = dialog->TopControls())
            if (top->m_pHistogram) top->m_pHistogram->Update(view);
    // The zoom reset waits for a shown picture because without a pixmap the maximum zoom is 0 and
    // SetZoom would do nothing.
    if (!m_bZoomResetPending) return;
    CRawModule* dialog = CRawModule::Instance();
    const bool previewMode = dialog && dialog->Options() && dialog->Options()->m_bPreviewMode;
    if (previewMode)
        SetZoom(1.0f);
    else
        ZoomToPoint(0.5, 0.5, 1.0f);
    m_bZoomResetPending = false;
}

// With recalculate a new request is begun; without it a pending request still starts its
// calculation, and otherwise only a repaint is asked for. The pick cursor is set only when no
// calculation is started.
void CRawModuleImage::RequestUpdate(bool recalculate, int exposureIndex, const SRawModuleData& values)
{
    if (recalculate) {
        BeginPendingRequest();
    } else if (m_bPending) {
        StartCalculation(exposureIndex, values);
        ReportMouseColor();
        return;
    } else {
        update();
    }
    if (m_bPending)
        StartCalculation(exposureIndex, values);
    else
        ApplyPickCursor();
    ReportMouseColor();
}

// ---- Geometry and zoom ----

void CRawModuleImage::UpdateGeometry()
{
    // Writes the clamped centre back, so dragging past an edge does not pile up an offset that
    // must be undone first.
    const RawPreview::SGeometry g = RawPreview::ComputeGeometry(GetImageArea(), GetPixmapRectF().size(), m_fZoom,
                                                                m_dCentreX, m_dCentreY, m_dFitX, m_dFitY);
    m_rDisplayed = g.rDisplayed;
    m_dFitX = g.dFitX;
    m_dFitY = g.dFitY;
    m_dCentreX = g.dCentreX;
    m_dCentreY = g.dCentreY;
}

float CRawModuleImage::GetMaxZoom() const { return RawPreview::MaxZoom(GetImageArea().size(), GetPixmapRectF().size()); }

bool CRawModuleImage::CanZoom() const { return RawPreview::CanZoom(GetImageArea().size(), GetPixmapRectF().size()); }

void CRawModuleImage::SetZoom(float zoom)
{
    const float maxZoom = GetMaxZoom();
    // Without a picture nothing changes; otherwise the zoom stays within [1, max].
    if (maxZoom <= 0.0f) return;
    m_fZoom = std::clamp(zoom, 1.0f, maxZoom);
}

void CRawModuleImage::ZoomBy(float factor)
{
    if (GetMaxZoom() <= 0.0f) return;
    SetZoom(m_fZoom * factor);
}

// The factor is a multiple of OneToOneZoom; the centre is stored unclamped and held in range by
// the next UpdateGeometry.
void CRawModuleImage::ZoomToPoint(double x, double y, float factor)
{
    const float oneToOne = RawPreview::OneToOneZoom(GetImageArea().size(), GetPixmapRectF().size());
    if (oneToOne <= 0.0f) return;
    SetZoom(oneToOne * factor);
    m_dCentreX = x;
    m_dCentreY = y;
}

float CRawModuleImage::GetZoomFactor() const { return RawPreview::ZoomFactor(m_fZoom, GetMaxZoom()); }

void CRawModuleImage::SetZoomFromFactor(float factor) { SetZoom(RawPreview::ZoomFromFactor(factor, GetMaxZoom())); }

void CRawModuleImage::SetViewCentre(double x, double y)
{
    m_dCentreX = x;
    m_dCentreY = y;
}

void CRawModuleImage::OnWheel(int iDelta)
{
    // Zooming by wheel is ignored while panning or picking.
    if (m_eMode != 0) return;
    ZoomBy(iDelta >= 0 ? RawPreview::kZoomInStep : RawPreview::kZoomOutStep);
    emit SigUpdate(4);
}

void CRawModuleImage::OnZoomIn()
{
    LogPrintf("CRawModuleImage::OnZoomIn()\n");
    if (m_eMode != 0) return;
    ZoomBy(RawPreview::kZoomInStep);
    emit SigUpdate(4);
}

void CRawModuleImage::OnZoomOut()
{
    LogPrintf("CRawModuleImage::OnZoomOut()\n");
    if (m_eMode != 0) return;
    ZoomBy(RawPreview::kZoomOutStep);
    emit SigUpdate(4);
}

// Carried out by OnImageShown once the next picture is on screen.
void CRawModuleImage::OnResetZoom() { m_bZoomResetPending = true; }

// ---- Positions ----

QPointF CRawModuleImage::PositionOf(const QPointF& point) const
{
    return RawPreview::PositionOnImage(point, GetContentsRectF(), GetImageArea(), m_rDisplayed);
}

bool CRawModuleImage::OverImage(const QPointF& point) const
{
    return RawPreview::IsOverImage(point, GetContentsRectF(), PositionOf(point));
}

bool CRawModuleImage::ColorAt(const QPointF& position, QColor* color) const
{
    const QPixmap pm = pixmap();
    if (pm.isNull() || pm.width() <= 0 || pm.height() <= 0) return false;
    // The fraction becomes a pixmap pixel, clamped: 0.5 on a 4000 wide pixmap gives 2000, 1.0
    // gives 4000 and is held at 3999.
    const int x = std::clamp(int(position.x() * pm.width()), 0, pm.width() - 1);
    const int y = std::clamp(int(position.y() * pm.height()), 0, pm.height() - 1);
    // One pixel, not the whole pixmap: the colour is that of the developed picture before the brightness.
    const QImage pixel = pm.copy(x, y, 1, 1).toImage();
    if (pixel.isNull()) return false;
    *color = QColor(pixel.pixel(0, 0));
    color->setAlpha(255);
    return true;
}

// ---- Mouse ----

void CRawModuleImage::mousePressEvent(QMouseEvent* event)
{
    UpdateGeometry();   // the size or zoom may have changed since the last paint
    const QPointF point = event->position();
    // Left press: idle starts panning from this point, colour picking takes the colour and ends,
    // horizon picking sets or commits a point. Right press: idle shows the source until release,
    // horizon picking is cancelled.
    if (event->button() == Qt::LeftButton) {
        if (OverImage(point)) {
            if (m_eMode == 0) {
                m_eMode = 1;
                const QPointF fraction = MapToImage(point);
                m_dLastPanX = fraction.x();
                m_dLastPanY = fraction.y();
            } else if (m_eMode == 2) {
                QColor color;
                if (ColorAt(PositionOf(point), &color)) {
                    emit SigPickColor(false);
                    emit SigSetColor(color);
                }
            } else if (m_eMode == 3) {
                PickRotate(point);
            }
        }
    } else if (event->button() == Qt::RightButton) {
        if (m_eMode == 0) {
            ShowView(m_SourceView);
            m_iShownImage = 1;
        } else if (m_eMode == 3) {
            emit SigPickRotate(false);
        }
    }
    emit SigUpdate(4);
    // The base handler runs after the mode changes above.
    CRawModuleLabel::mousePressEvent(event);
}

void CRawModuleImage::mouseReleaseEvent(QMouseEvent* event)
{
    UpdateGeometry();
    const QPointF point = event->position();
    if (event->button() == Qt::LeftButton) {
        if (m_eMode == 1) {
            m_eMode = 0;
        } else if (m_eMode == 3) {
            if (OverImage(point))
                PickRotate(point);
            else
                emit SigPickRotate(false);
        }
    } else if (event->button() == Qt::RightButton) {
        // The result view comes back only when no calculation is pending or running; otherwise the
        // source stays shown.
        if (m_eMode == 0 && !m_bPending && !m_bRunning) {
            ShowView(m_DestinationView);
            m_iShownImage = 2;
        }
    }
    emit SigUpdate(4);
    CRawModuleLabel::mouseReleaseEvent(event);
}

void CRawModuleImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    UpdateGeometry();
    if (event->button() == Qt::LeftButton) {
        const QPointF point = event->position();
        // Toggles: any zoom goes back to 1, and at zoom 1 a double click over the picture zooms to
        // one-to-one centred on that point.
        if (!Helper::FloatEqual(m_fZoom, 1.0f)) {
            SetZoom(1.0f);
        } else if (OverImage(point)) {
            const QPointF position = PositionOf(point);
            ZoomToPoint(position.x(), position.y(), 1.0f);
        }
        emit SigUpdate(4);
    }
    // Not handed on: the base would take the double click for a second press and start panning.
    event->accept();
}

void CRawModuleImage::mouseMoveEvent(QMouseEvent* event)
{
    UpdateGeometry();
    const QPointF point = event->position();
    m_MousePos = point;
    m_bMouseOverImage = OverImage(point);
    // The centre moves against the mouse by the change between successive MapToImage points,
    // scaled by fit over zoom. The last point is updated even off the picture, so coming back does
    // not jump.
    if (m_eMode == 1 && m_fZoom > 0.0f) {
        const QPointF fraction = MapToImage(point);
        const double dx = fraction.x() - m_dLastPanX, dy = fraction.y() - m_dLastPanY;
        m_dLastPanX = fraction.x();
        m_dLastPanY = fraction.y();
        if (m_bMouseOverImage) {
            m_dCentreX -= dx * m_dFitX / double(m_fZoom);
            m_dCentreY -= dy * m_dFitY / double(m_fZoom);
        }
    } else if (m_eMode == 3 && m_iHorizonState == 2) {
        m_HorizonLine.setP2(point);
        const RawPreview::SHorizon h = RawPreview::HorizonRotation(m_HorizonLine.angle(), m_iCurrentRotation);
        m_iPickedRotation = h.iPicked;
        m_iLineOrientation = h.iOrientation;
        m_bInBounds = std::abs(m_iPickedRotation) <= m_iRotationLimit;
    }
    emit SigUpdate(0);
    CRawModuleLabel::mouseMoveEvent(event);
}

void CRawModuleImage::wheelEvent(QWheelEvent* event)
{
    if (m_eMode == 0) {
        ZoomBy(event->angleDelta().y() >= 0 ? RawPreview::kZoomInStep : RawPreview::kZoomOutStep);
        emit SigUpdate(4);
    }
    CRawModuleLabel::wheelEvent(event);
}

void CRawModuleImage::leaveEvent(QEvent* event)
{
    m_bMouseOverImage = false;
    emit SigUpdate(0);
    CRawModuleLabel::leaveEvent(event);
}

// ---- Colour under the mouse and cursor ----

void CRawModuleImage::ReportMouseColor()
{
    // Reported only while idle or colour picking over the picture; otherwise black, marked not
    // visible.
    const bool visible = (m_eMode == 0 || m_eMode == 2) && m_bMouseOverImage;
    QColor color(0, 0, 0);
    if (visible) {
        QColor picked;
        if (ColorAt(PositionOf(m_MousePos), &picked)) color = picked;
    }
    emit SigMouseColor(visible, color);
}

void CRawModuleImage::ApplyPickCursor()
{
    // The forbidden cursor shows while the mouse is off the picture.
    if (m_eMode == 2)
        Helper::SetOverrideCursor(m_bMouseOverImage ? g_CursorPipette.get() : QCursor(Qt::ForbiddenCursor));
    else if (m_eMode == 3)
        Helper::SetOverrideCursor(m_bMouseOverImage ? g_CursorCross.get() : QCursor(Qt::ForbiddenCursor));
}

void CRawModuleImage::RepaintWidgetUnderCursor()
{
    if (QWidget* widget = QApplication::widgetAt(QCursor::pos())) widget->update();
}

// ---- Picking ----

void CRawModuleImage::OnPickColor(bool bState)
{
    LogPrintf("CRawModuleImage::OnPickColor: %d\n", bState ? 1 : 0);
    CRawModule* dialog = CRawModule::Instance();
    // Picking colour begins only from idle and ends only from colour picking, so EnterBusyState
    // and LeaveBusyState come in pairs.
    if (bState) {
        if (m_eMode != 0) return;
        // Only the image receives presses from here on; when something else holds the dialog, stay idle.
        if (dialog && !dialog->EnterBusyState(this)) return;
        m_eMode = 2;
    } else {
        if (m_eMode != 2) return;
        m_eMode = 0;
        if (dialog) dialog->LeaveBusyState();
        RepaintWidgetUnderCursor();
    }
}

void CRawModuleImage::OnPickRotate(bool bState)
{
    LogPrintf("CRawModuleImage::OnPickRotate: %d\n", bState ? 1 : 0);
    if (bState) {
        // A start request outside idle is ignored; a stop also clears the horizon state to
        // finished.
        if (m_eMode == 0) StartPickingRotate();
        return;
    }
    if (m_eMode != 3) return;
    m_iHorizonState = 0;
    m_eMode = 0;
    if (CRawModule* dialog = CRawModule::Instance()) dialog->LeaveBusyState();
    RepaintWidgetUnderCursor();
}

void CRawModuleImage::StartPickingRotate()
{
    CRawModule* dialog = CRawModule::Instance();
    // When the dialog refuses the busy state the mode stays idle and no picking begins.
    if (dialog && !dialog->EnterBusyState(this)) return;
    m_HorizonLine = QLineF();
    m_iHorizonState = 1;
    m_iCurrentRotation = m_iPickedRotation = m_iRotationLimit = m_iLineOrientation = 0;
    m_bInBounds = false;
    m_eMode = 3;
    CRawModuleControls* panel = RawPanel();
    // Without the rotation slider the limit stays 0: only a pick that changes nothing is in bounds.
    if (CRawModuleSlider* slider = SliderControl(panel, kRotationSliderItem)) {
        m_iCurrentRotation = slider->GetValue();
        // The smaller slider bound, so a pick is in bounds on either side: bounds -2700 and 3000
        // give a limit of 2700.
        m_iRotationLimit = std::min(std::abs(slider->GetMinimum()), std::abs(slider->GetMaximum()));
        LogPrintf("CRawModuleImage::StartPickingRotate() -> Max rotate: +-%d\n", m_iRotationLimit);
    }
}

// Press anchors the line and moves the second end; the release over the picture comes here again
// in state 2 and commits the rotation if it is in bounds. Without a picture, or in any other
// state, picking just ends.
void CRawModuleImage::PickRotate(const QPointF& point)
{
    const QPixmap pm = pixmap();
    if (pm.isNull() || pm.width() <= 0 || pm.height() <= 0) {
        emit SigPickRotate(false);
        return;
    }
    if (m_iHorizonState == 1) {
        m_iHorizonState = 2;
        m_HorizonLine = QLineF(point, point);
    } else if (m_iHorizonState == 2) {
        m_iHorizonState = 0;
        if (m_bInBounds)
            emit SigSetRotate(m_iPickedRotation);
        else
            LogPrintf("CRawModuleImage::PickRotate -> Skipping rotate since angle is out of bounds.\n");
        emit SigPickRotate(false);
    } else {
        emit SigPickRotate(false);
    }
}

// Ends the active pick by emitting the same stop signal a finished pick emits.
void CRawModuleImage::OnAbort()
{
    LogPrintf("CRawModuleImage::OnAbort - m_eMode: %d\n", m_eMode);
    if (m_eMode == 2)
        emit SigPickColor(false);
    else if (m_eMode == 3)
        emit SigPickRotate(false);
}

// ---- Painting ----

void CRawModuleImage::paintEvent(QPaintEvent*)
{
    UpdateGeometry();
    const QRect contents = contentsRect();
    const QRectF area = GetImageArea();
    const QColor background = GetBackgroundColor();
    // The canvas matches the contents rectangle and the layer the rounded image area; each is
    // rebuilt only when its size changes.
    if (m_Canvas.isNull() || m_Canvas.size() != contents.size()) {
        m_Canvas = QImage(contents.size(), QImage::Format_RGB32);
        m_Canvas.fill(background);
        LogPrintf("CRawModuleImage::paintEvent -> Image created ( %d x %d )\n", contents.width(), contents.height());
    }
    const QSize layerSize(Helper::RoundToInt(float(area.width())), Helper::RoundToInt(float(area.height())));
    if (m_Layer.isNull() || m_Layer.size() != layerSize) {
        m_Layer = QImage(layerSize, QImage::Format_ARGB32);
        m_Layer.fill(background);
        LogPrintf("CRawModuleImage::paintEvent -> Overlay image created ( %d x %d )\n", layerSize.width(),
                  layerSize.height());
    }

    m_bGridDrawn = false;
    if (!m_Canvas.isNull()) {
        QPainter canvas(&m_Canvas);
        // The canvas holds the contents rectangle: widget coordinates shifted by its corner.
        canvas.translate(-contents.topLeft());
        // Source composition makes fills and pictures replace the canvas pixels instead of
        // blending with the last frame.
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        // While a calculation is pending the last frame is kept and only the horizon overlay is
        // drawn onto it.
        if (!m_bPending) {
            canvas.fillRect(contents, background);
            DrawBorder(&canvas);
            DrawPictureLayer(canvas, area);
            m_bGridDrawn = DrawGrid(canvas);
        }
        if (m_eMode == 3) {
            // The horizon overlay is clipped to the displayed picture.
            canvas.setClipRect(m_rDisplayed);
            if (m_iHorizonState == 2 && m_bMouseOverImage && m_HorizonLine.length() > 0.0) {
                canvas.setRenderHint(QPainter::Antialiasing, true);
                DrawRotationCircle(canvas);
                DrawHorizonLine(canvas);
            }
        }
    }

    QPainter painter(this);
    painter.drawImage(contents.topLeft(), m_Canvas);
    DrawProgress(&painter);
}

// The layer uses image-area coordinates, so the displayed rectangle is shifted by the area's
// corner. Brightness changes only the layer, never the pixmap, so ColorAt reads the unbrightened
// picture.
void CRawModuleImage::DrawPictureLayer(QPainter& painter, const QRectF& area)
{
    const QPixmap pm = pixmap();
    if (IsEmpty(area.size()) || pm.isNull() || m_Layer.isNull() || m_rDisplayed.isEmpty()) return;
    m_Layer.fill(Qt::transparent);
    {
        QPainter layer(&m_Layer);
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        CRawModule* dialog = CRawModule::Instance();
        const bool smooth = dialog && dialog->Options() && dialog->Options()->m_bSmoothTransform;
        layer.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        layer.drawPixmap(QRectF(m_rDisplayed.left() - area.left(), m_rDisplayed.top() - area.top(),
                                m_rDisplayed.width(), m_rDisplayed.height()),
                         pm, QRectF(pm.rect()));
    }
    if (!Helper::FloatEqual(m_fBrightness, 1.0f)) {
        // The table is rebuilt only when the brightness has changed since it was built.
        if (m_fTableBrightness != m_fBrightness) {
            RawPreview::BuildBrightnessTable(m_fBrightness, m_BrightnessTable);
            m_fTableBrightness = m_fBrightness;
        }
        RawPreview::ApplyBrightnessTable(m_Layer, m_BrightnessTable);
    }
    painter.save();
    // The canvas is opaque, so SourceAtop blends the layer over it: its transparent parts leave
    // the background.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.drawImage(area.topLeft(), m_Layer);
    painter.restore();
}

bool CRawModuleImage::DrawGrid(QPainter& painter)
{
    CRawModuleControls* panel = RawPanel();
    // Returns whether a grid was drawn; the paint stores this in m_bGridDrawn.
    if (!panel || !panel->IsGridVisible()) return false;
    const auto* grid = CustomControl<const CRawModuleGridControl>(panel, kRawItemGridControl);
    const QRect contents = contentsRect();
    const int spacing = RawPreview::GridSpacing(contents.size(), grid ? grid->m_fGridSize : 0.0f);

    painter.save();
    painter.setClipRect(GetImageArea());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(grid ? grid->m_fGridOpacity : 0.0f);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPoint c = contents.center();
    // The dotted centre cross appears only at zoom 1.
    if (Helper::FloatEqual(m_fZoom, 1.0f)) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        Helper::DrawShadowedLine(painter, QLine(contents.left(), c.y(), contents.right(), c.y()), 1);
        Helper::DrawShadowedLine(painter, QLine(c.x(), contents.top(), c.x(), contents.bottom()), 1);
    }
    // Lines half a spacing off the centre, so a cell and not a line sits in the middle.
    QVector<QLine> lines;
    // Each loop starts half a spacing from the centre and steps outward until it leaves the
    // contents.
    for (int x = c.x() + spacing / 2; contents.contains(x, c.y()); x += spacing)
        lines << QLine(x, contents.top(), x, contents.bottom());
    for (int x = c.x() - spacing / 2; contents.contains(x, c.y()); x -= spacing)
        lines << QLine(x, contents.top(), x, contents.bottom());
    for (int y = c.y() + spacing / 2; contents.contains(c.x(), y); y += spacing)
        lines << QLine(contents.left(), y, contents.right(), y);
    for (int y = c.y() - spacing / 2; contents.contains(c.x(), y); y -= spacing)
        lines << QLine(contents.left(), y, contents.right(), y);
    painter.setPen(QPen(kShadowColor, 1));
    // The shadow pass is drawn one pixel down and right, then the white pass on top.
    painter.translate(1, 1);
    painter.drawLines(lines);
    painter.translate(-1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLines(lines);
    painter.restore();
    return true;
}

void CRawModuleImage::DrawRotationCircle(QPainter& painter)
{
    CRawModuleControls* panel = RawPanel();
    if (!panel) return;
    const auto* picker = CustomControl<const CRawModuleRotatePicker>(panel, kRawItemRotatePicker);
    // Without a picker control the circle is drawn; with one, its flag decides.
    if (picker && !picker->m_bShowCircle) return;
    const double length = m_HorizonLine.length();
    // Short lines get no circle; beyond 50 the radius grows at a fifth of the length, so a 300
    // long line gives radius 100.
    if (length < 50.0) return;
    const double r = 50.0 + 0.2 * (length - 50.0);
    const QPointF start = m_HorizonLine.p1();
    const QRectF square(start.x() - r, start.y() - r, 2.0 * r, 2.0 * r);
    // A 40 degree arc from 20 below the line's axis, turned back by the current rotation in
    // degrees. Qt takes arc angles in sixteenths of a degree, hence the factor 16.
    const int startAngle = m_iLineOrientation * 90 - 20 - Helper::RoundToInt(float(m_iCurrentRotation) / 60.0f);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kShadowColor, 3));
    painter.drawPie(square, startAngle * 16, 40 * 16);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPie(square, startAngle * 16, 40 * 16);
    painter.restore();
}

void CRawModuleImage::DrawHorizonLine(QPainter& painter)
{
    CRawModuleControls* panel = RawPanel();
    if (!panel) return;
    const auto* picker = CustomControl<const CRawModuleRotatePicker>(panel, kRawItemRotatePicker);
    // Line width from the picker, else 1; the shadow is two wider and the line turns red when the
    // pick is out of bounds.
    const int width = picker ? picker->m_iLineWidth : 1;
    painter.save();
    painter.setPen(QPen(kShadowColor, width + 2, Qt::SolidLine));
    painter.drawLine(m_HorizonLine);
    painter.setPen(QPen(m_bInBounds ? QColor(Qt::white) : QColor(Qt::red), width, Qt::SolidLine));
    painter.drawLine(m_HorizonLine);
    painter.restore();
}
