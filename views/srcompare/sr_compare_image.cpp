/*
 * Shows a super-resolution comparison in a label, with a pannable view, a radar thumbnail with a
 * marker of the visible part, and a magnifying lens that follows the mouse. Update(flags) is the
 * single entry point: it derives the layout from the widget rectangle, then rebuilds only the
 * pieces its flags name, and repaints when something was produced. The view and lens are drawn by
 * filling the window's shared SSRCompareData with an output buffer and a normalised source
 * rectangle, then calling the renderer. Mouse handlers keep a drag mode (0 none, 1 panning the
 * view, 2 steering from the radar) that decides whether a move pans or shows the lens. Each
 * rendered QImage wraps one of the label's growing buffers, so a buffer must outlive its image.
 */
#include "sr_compare_image.h"

#include "sr_compare_render.h"
#include "sr_compare_window.h"

#include "display_conversion.h"
#include "helper/maths.h"
#include "log.h"
#include "mp_state.h"
#include "resampling.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <vector>

namespace {

// Indices into m_Buffers, one buffer per wrapped image.
enum EBuffer { eAREA_BOARD = 0, eRADAR_BOARD = 1, eVIEW_IMAGE = 2, eRADAR_IMAGE = 3, eLENS_IMAGE = 4 };

// Keeps the low 24 bits as RGB and forces full alpha.
QColor Rgb(int colour) { return QColor::fromRgb(QRgb(0xFF000000u | (unsigned(colour) & 0xFFFFFFu))); }

// The QImage shares the buffer's memory without copying, with a stride of four bytes per pixel. It
// becomes invalid once the buffer is recreated or destroyed.
QImage Wrap(Helper::CGrowingBuffer<uint>& buffer, const QSize& size)
{
    return QImage(reinterpret_cast<uchar*>(buffer.Data()), size.width(), size.height(), size.width() * 4,
                  QImage::Format_ARGB32);
}

}  // namespace

CSuRe_Image::CSuRe_Image(CSRCompareWindow* window) : GUI::CBaseLabel(window), m_pWindow(window)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

int CSuRe_Image::Mode() const
{
    // Without top controls, mode 1 is used, which the radar placement and SideBySide treat as a
    // non-left-radar mode.
    return m_pWindow->TopControls() ? m_pWindow->TopControls()->DisplayMode() : 1;
}

int CSuRe_Image::ImageWidth() const { return m_pWindow->Data().iProcessedWidth; }

bool CSuRe_Image::IsRadarShown() const
{
    return m_bZoomedIn && m_pWindow->TopControls() && m_pWindow->TopControls()->IsRadarEnabled();
}

// Centres the view inside the image area and adds the border, giving the view's top-left in widget
// coordinates.
QPoint CSuRe_Image::ViewOrigin() const
{
    return QPoint((m_ImageArea.width() - m_View.width()) / 2 + kBorder,
                  (m_ImageArea.height() - m_View.height()) / 2 + kBorder);
}

void CSuRe_Image::ResetView()
{
    m_Background = m_ImageArea = m_Canvas = m_View = m_VisibleCanvas = m_Shown = QRect();
    m_Offset = QPoint();
    m_fCentreX = m_fCentreY = 0.0;
    m_VisibleRegion = QRectF();
    m_RadarBox = m_Radar = m_RadarFrame = m_RadarMarker = QRect();
    m_bZoomedIn = false;
    m_Lens = m_LensInner = m_LensRegion = QRect();
    m_bLensShown = false;
    m_iLensDivider = 0;
    // Side 1 places the lens right of and below the mouse; see UpdateLens.
    m_iLensSideX = m_iLensSideY = 1;
    m_iDividerColumn = 0;
    m_iDragMode = 0;
    m_LastMouse = m_DragStart = QPoint();
}

void CSuRe_Image::ReleaseImages()
{
    m_AreaBoard = m_RadarBoard = m_ViewImage = m_RadarImage = m_LensImage = QImage();
    for (Helper::CGrowingBuffer<uint>& b : m_Buffers) b.Destroy();
}

QImage CSuRe_Image::MakeCheckerboard(const QSize& size, int percent, Helper::CGrowingBuffer<uint>& buffer)
{
    if (size.width() <= 0 || size.height() <= 0) return QImage();
    // The 10-pixel squares alternate on the parity of x / 10 + y / 10. The dark shade is 10
    // percent below the light one. An empty size returns a null image and leaves the buffer
    // untouched.
    buffer.tCreate(quint32(size.width()) * quint32(size.height()));
    const uint dark = 0xFF000000u | uint(MP_UI_GetScaledBackgroundColor(percent - 10));
    const uint light = 0xFF000000u | uint(MP_UI_GetScaledBackgroundColor(percent));
    uint* p = buffer.Data();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            *p++ = ((x / 10 + y / 10) & 1) ? light : dark;
    return Wrap(buffer, size);
}

void CSuRe_Image::FitCanvas(double x, double y)
{
    const SSRCompareData& d = m_pWindow->Data();
    // With no processed image or no area, the canvas and view stay empty. SetViewCentre and the
    // view block in Update then do nothing.
    if (d.iProcessedWidth <= 0 || d.iProcessedHeight <= 0 || m_ImageArea.isEmpty()) {
        m_Canvas = m_View = QRect();
        return;
    }
    // Side by side, the canvas holds both images next to each other, so it is twice the processed
    // width.
    m_Canvas = QRect(0, 0, SideBySide() ? 2 * d.iProcessedWidth : d.iProcessedWidth, d.iProcessedHeight);
    // Twice the processed width in every mode: a small image in an overlay mode can so be panned until its
    // edge reaches the divider in the middle.
    m_View = QRect(0, 0, std::min(2 * d.iProcessedWidth, m_ImageArea.width()),
                   std::min(d.iProcessedHeight, m_ImageArea.height()));
    SetViewCentre(x, y);
}

void CSuRe_Image::SetViewCentre(double x, double y)
{
    if (m_Canvas.isEmpty() || m_View.isEmpty()) return;
    // w is one image's width, even when the canvas is double width side by side.
    const int w = ImageWidth(), h = m_Canvas.height();
    const int vw = m_View.width(), vh = m_View.height(), cw = m_Canvas.width();
    // The reference is the view point that should show (x, y). Side by side it is the middle of
    // the left half, otherwise the view's middle.
    const QPoint reference(SideBySide() ? vw / 4 : vw / 2, vh / 2);
    const QPoint p(Helper::Clamp(Helper::RoundToInt(float(w * x)), 0, w - 1),
                   Helper::Clamp(Helper::RoundToInt(float(h * y)), 0, h - 1));
    // Example, overlay mode: w=1000, h=800, view 1200x700, x=y=0.5 gives reference (600,350) and p
    // (500,400), so the offset is (100,-50). The x range is [-400,600], so the x offset stays 100,
    // and the y range is [-100,0], so the y offset stays -50.
    QPoint offset = reference - p;
    if (SideBySide())
        offset.setX(Helper::Clamp(offset.x(), vw / 2 - cw / 2, 0));
    else
        offset.setX(Helper::Clamp(offset.x(), vw / 2 - cw, vw / 2));
    // Vertically the canvas may not leave a gap above or below the view.
    offset.setY(Helper::Clamp(offset.y(), vh - h, 0));
    m_Offset = offset;
    // The centre is recomputed from the clamped offset. Later pan steps therefore start from where
    // the view really is, not from a point beyond an edge.
    m_fCentreX = double(reference.x() - offset.x()) / double(w);
    m_fCentreY = double(reference.y() - offset.y()) / double(h);
}

void CSuRe_Image::UpdateVisible()
{
    // The visible part of the canvas, in view coordinates. Everything drawn in the view is limited
    // to it.
    m_VisibleCanvas = m_Canvas.translated(m_Offset) & m_View;
    m_Shown = m_VisibleCanvas;
}

void CSuRe_Image::UpdateZoomedIn()
{
    const int vw = m_View.width(), vh = m_View.height(), cw = m_Canvas.width(), ch = m_Canvas.height();
    // These are the two ends of the horizontal pan range allowed by SetViewCentre.
    const int xLow = SideBySide() ? vw / 2 - cw / 2 : vw / 2 - cw, xHigh = SideBySide() ? 0 : vw / 2;
    bool zoomed = false;
    for (const QPoint& end : {QPoint(xLow, vh - ch), QPoint(xHigh, 0)}) {
        const QRect visible = m_Canvas.translated(end) & m_View;
        // The view counts as zoomed in when, at either end of the pan range, under 95 % of the
        // canvas is visible in either dimension. Only then is the radar shown.
        if (visible.width() < 0.95 * cw || visible.height() < 0.95 * ch) zoomed = true;
    }
    m_bZoomedIn = zoomed;
}

void CSuRe_Image::Update(quint32 flags)
{
    m_Background = rect();
    m_ImageArea = m_Background.adjusted(kBorder, kBorder, -kBorder, -kBorder);
    // The radar box is a fifth of the image area in each dimension. It also sets the lens and the
    // radar checkerboard sizes.
    m_RadarBox = QRect(0, 0, Helper::RoundToInt(0.2f * float(m_ImageArea.width())),
                       Helper::RoundToInt(0.2f * float(m_ImageArea.height())));
    bool produced = false;

    if (flags & eCHECKERBOARDS) {
        m_AreaBoard = MakeCheckerboard(m_ImageArea.size(), 60, m_Buffers[eAREA_BOARD]);
        m_RadarBoard = MakeCheckerboard(m_RadarBox.size(), 45, m_Buffers[eRADAR_BOARD]);
    }
    if (flags & eFIT) {
        const SSRCompareData& d = m_pWindow->Data();
        if (flags & eSTART_CENTRE)
            FitCanvas(d.fStartCentreX, d.fStartCentreY);
        else
            FitCanvas(0.5, 0.5);
    }
    if (flags & eLENS_RESET) {
        m_bLensShown = false;
        m_Lens = m_LensInner = m_LensRegion = QRect();
        m_iLensSideX = m_iLensSideY = 1;
        m_iLensDivider = 0;
    }
    if (m_ImageArea.isValid()) {
        const SSRCompareData& d = m_pWindow->Data();
        // The radar keeps the processed image's aspect ratio within a quarter of the image area.
        // Modes 0 and 2 put it at the right, the other modes at the left.
        const QSize quarter(Helper::RoundToInt(m_ImageArea.width() / 4.0f), Helper::RoundToInt(m_ImageArea.height() / 4.0f));
        const QSize size = Helper::FitToAspect(quarter, QSize(d.iProcessedWidth, d.iProcessedHeight));
        const int areaWidth = m_ImageArea.right() - m_ImageArea.left(), areaHeight = m_ImageArea.bottom() - m_ImageArea.top();
        const int mode = Mode();
        const int left = (mode == 0 || mode == 2) ? areaWidth - size.width() - 29 : 42;
        m_Radar = QRect(QPoint(left, areaHeight - size.height() - 29), size);
        m_RadarFrame = m_Radar.adjusted(-6, -6, 6, 6);
        // The radar is laid out on every update, but re-rendered only when eRADAR is set.
        if (flags & eRADAR) produced |= RenderRadar();
    }
    if (m_Canvas.isValid() && m_View.isValid()) {
        // The visible part must be current before RenderView and UpdateZoomedIn read it.
        UpdateVisible();
        if (flags & eVIEW) produced |= RenderView();
        UpdateZoomedIn();
    }
    if (flags & eLENS) {
        const bool wasShown = m_bLensShown;
        if (UpdateLens(m_LastMouse))
            produced |= RenderLens();
        // A lens that was shown counts as produced even if it is now hidden, so its disappearance
        // is repainted.
        produced |= wasShown;
    }
    if ((flags & eREPAINT) || produced) update();
}

bool CSuRe_Image::RenderRadar()
{
    const SSRCompareData& d = m_pWindow->Data();
    if (m_Radar.isEmpty() || !d.pProcessed || d.iProcessedWidth <= 0 || d.iProcessedHeight <= 0) {
        m_RadarImage = QImage();
        return false;
    }
    const int w = m_Radar.width(), h = m_Radar.height();
    // Scales the whole processed image into a temporary RGB48 buffer at radar size. It is then
    // converted into the radar buffer, and any failure drops the radar image.
    std::vector<unsigned short> scaled(size_t(w) * size_t(h) * 3);
    if (MP_MT_ScaleRGB48(float(w), float(h), float(w), float(d.iProcessedWidth), float(d.iProcessedHeight), 0.0f,
                         0.0f, float(d.iProcessedWidth), float(d.iProcessedHeight), d.pProcessed, scaled.data()) !=
        MP_SUCCESS) {
        m_RadarImage = QImage();
        return false;
    }
    m_Buffers[eRADAR_IMAGE].tCreate(quint32(w) * quint32(h));
    MP_MT_ConvertRGB48toARGB8888(w, h, scaled.data(), m_Buffers[eRADAR_IMAGE].Data());
    m_RadarImage = Wrap(m_Buffers[eRADAR_IMAGE], m_Radar.size());
    return true;
}

bool CSuRe_Image::RenderView()
{
    if (m_View.isEmpty() || m_Shown.isEmpty() || m_Canvas.isEmpty()) return false;
    const int cw = m_Canvas.width(), ch = m_Canvas.height();
    // The divider sits at the middle of the view, as a column of the shown output, clamped into
    // the canvas.
    m_iDividerColumn = Helper::Clamp((m_View.left() + m_View.right()) / 2 - m_Shown.left(), 0, cw - 1);
    const auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // The fractions are of the whole canvas. Side by side, f=2 turns them into fractions of one
    // image: a visible left edge at canvas column 200 of 2000 gives rx=0.1 and fViewLeft=0.2.
    const double rx = unit(double(m_VisibleCanvas.left() - m_Offset.x()) / cw);
    const double ry = unit(double(m_VisibleCanvas.top() - m_Offset.y()) / ch);
    const double rw = unit(double(m_VisibleCanvas.width()) / cw), rh = unit(double(m_VisibleCanvas.height()) / ch);
    m_VisibleRegion = QRectF(rx, ry, rw, rh);
    const float f = SideBySide() ? 2.0f : 1.0f;

    // This writes into the window's shared data. pOutput then points into this label's view buffer
    // until the next render or ReleaseImages.
    SSRCompareData& d = m_pWindow->Data();
    m_Buffers[eVIEW_IMAGE].tCreate(quint32(m_Shown.width()) * quint32(m_Shown.height()));
    d.pOutput = m_Buffers[eVIEW_IMAGE].Data();
    d.iOutputWidth = m_Shown.width();
    d.iOutputHeight = m_Shown.height();
    d.fViewTop = float(ry);
    d.fViewLeft = f * float(rx);
    d.fViewBottom = float(ry + rh);
    d.fViewRight = f * float(rx + rw);
    d.iDisplayMode = Mode();
    d.iSampling = 0;
    d.iDividerColumn = m_iDividerColumn;

    if (!m_Radar.isEmpty()) {
        // The marker maps the visible fractions onto the radar and is clipped to it.
        const QRect marker(m_Radar.left() + Helper::RoundToInt(float(f * rx * m_Radar.width())),
                           m_Radar.top() + Helper::RoundToInt(float(ry * m_Radar.height())),
                           Helper::RoundToInt(float(rw * m_Radar.width())), Helper::RoundToInt(float(rh * m_Radar.height())));
        m_RadarMarker = marker & m_Radar;
    }
    if (MP_UI_RenderSuperResolutionView(&d) != 0) {
        m_ViewImage = QImage();
        return false;
    }
    m_ViewImage = Wrap(m_Buffers[eVIEW_IMAGE], m_Shown.size());
    return true;
}

QPoint CSuRe_Image::ImagePointAt(const QPoint& viewPos) const
{
    int x = viewPos.x() - m_Offset.x();
    // Side by side, a point right of the divider is moved back by the divider column, so the right
    // half maps to image columns of its own.
    if (SideBySide() && viewPos.x() >= m_Shown.left() + m_iDividerColumn) x -= m_iDividerColumn;
    return QPoint(x, viewPos.y() - m_Offset.y());
}

bool CSuRe_Image::UpdateLens(const QPoint& p)
{
    m_bLensShown = false;
    const QRect shown = m_Shown.translated(ViewOrigin());
    // The lens is shown only over the rendered view and never over a visible radar.
    if (m_Shown.isEmpty() || !shown.contains(p)) return false;
    if (IsRadarShown() && m_Radar.contains(p)) return false;
    const SSRCompareData& d = m_pWindow->Data();
    const QPoint point = ImagePointAt(p - ViewOrigin());
    // The region is the radar box shrunk by kLensFactor, centred on the image point under the
    // mouse, then clipped to the image.
    const QSize regionSize(Helper::RoundToInt(m_RadarBox.width() / kLensFactor),
                           Helper::RoundToInt(m_RadarBox.height() / kLensFactor));
    QRect region(point.x() - regionSize.width() / 2, point.y() - regionSize.height() / 2, regionSize.width(),
                 regionSize.height());
    // The parts cut off at the left and top are recorded before clipping. The inner image is then
    // shifted right and down in proportion, instead of being stretched.
    const int cutLeft = std::max(0, -region.left()), cutTop = std::max(0, -region.top());
    region &= QRect(0, 0, d.iProcessedWidth, d.iProcessedHeight);
    if (region.isEmpty()) return false;

    // The lens is the radar box plus a 6-pixel frame on each side; the inner image starts at that
    // 6-pixel inset.
    const QSize lensSize = m_RadarBox.size() + QSize(12, 12);
    QPoint topLeft;
    if (m_pWindow->TopControls()->ZoomMode() == 0) {
        topLeft = p - QPoint(lensSize.width() / 2, lensSize.height() / 2);
    } else {
        // Beside the mouse, switching sides near the far edge and back near the near edge.
        const int marginX = m_RadarBox.width() + kLensSideMargin, marginY = m_RadarBox.height() + kLensSideMargin;
        // Hysteresis: once the lens flips left near the right edge, it only flips back when the
        // mouse comes within the margin of the left edge. This keeps it from flickering at one
        // threshold.
        if (m_iLensSideX > 0 && width() - p.x() < marginX) m_iLensSideX = -1;
        else if (m_iLensSideX < 0 && p.x() < marginX) m_iLensSideX = 1;
        if (m_iLensSideY > 0 && height() - p.y() < marginY) m_iLensSideY = -1;
        else if (m_iLensSideY < 0 && p.y() < marginY) m_iLensSideY = 1;
        topLeft.setX(m_iLensSideX > 0 ? p.x() + kLensOffset : p.x() - kLensOffset - lensSize.width());
        topLeft.setY(m_iLensSideY > 0 ? p.y() + kLensOffset : p.y() - kLensOffset - lensSize.height());
    }
    m_Lens = QRect(topLeft, lensSize);
    const QSize innerSize(Helper::RoundToInt(region.width() * kLensFactor),
                          Helper::RoundToInt(region.height() * kLensFactor));
    m_LensInner = QRect(m_Lens.topLeft() + QPoint(6 + 3 * cutLeft, 6 + 3 * cutTop), innerSize);
    // Side by side, the divider splits the inner image in half. Otherwise it is the lens's middle
    // column, measured from the inner image's left edge.
    m_iLensDivider = SideBySide() ? innerSize.width() / 2 : (m_Lens.left() + m_Lens.right()) / 2 - m_LensInner.left();
    m_LensRegion = region;
    return true;
}

bool CSuRe_Image::RenderLens()
{
    if (m_LensInner.isEmpty() || m_LensRegion.isEmpty()) return false;
    const SSRCompareData& base = m_pWindow->Data();
    // A copy, so the lens render leaves the window's view output fields untouched.
    SSRCompareData d = base;
    const float w = float(base.iProcessedWidth), h = float(base.iProcessedHeight);
    m_Buffers[eLENS_IMAGE].tCreate(quint32(m_LensInner.width()) * quint32(m_LensInner.height()));
    d.pOutput = m_Buffers[eLENS_IMAGE].Data();
    d.iOutputWidth = m_LensInner.width();
    d.iOutputHeight = m_LensInner.height();
    d.iDividerColumn = m_iLensDivider;
    d.iDisplayMode = Mode();
    // The region is normalised by the processed image size, as the renderer expects.
    d.fViewTop = float(m_LensRegion.top()) / h;
    d.fViewBottom = float(m_LensRegion.top() + m_LensRegion.height()) / h;
    // Side by side each half of the lens shows the middle half of the region, at the same magnification.
    const float left = SideBySide() ? float(m_LensRegion.left()) + m_LensRegion.width() / 4.0f : float(m_LensRegion.left());
    d.fViewLeft = left / w;
    d.fViewRight = (left + float(m_LensRegion.width())) / w;
    if (MP_UI_RenderSuperResolutionView(&d) != 0) {
        m_LensImage = QImage();
        return false;
    }
    m_LensImage = Wrap(m_Buffers[eLENS_IMAGE], m_LensInner.size());
    m_bLensShown = true;
    return true;
}

void CSuRe_Image::CentreFromRadar(const QPoint& p)
{
    if (m_Radar.isEmpty()) return;
    // The point's fraction across the radar becomes the view centre; SetViewCentre clamps it.
    SetViewCentre(double(p.x() - m_Radar.left()) / m_Radar.width(), double(p.y() - m_Radar.top()) / m_Radar.height());
}

void CSuRe_Image::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_LastMouse = p;
    if (!m_ImageArea.contains(p)) return;
    // A click on the radar's frame border but outside the radar itself starts no drag.
    if (IsRadarShown() && m_RadarFrame.contains(p)) {
        if (m_Radar.contains(p)) {
            CentreFromRadar(p);
            Update(eVIEW);
            m_iDragMode = 2;
        }
    } else if (m_Shown.translated(ViewOrigin()).contains(p)) {
        m_DragStart = p;
        m_iDragMode = 1;
    }
}

void CSuRe_Image::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const QPoint previous = m_LastMouse;
    m_LastMouse = p;
    quint32 flags = 0;
    if (m_iDragMode == 1) {
        // One image pixel per mouse pixel: the image follows the mouse, also side by side.
        const QPoint step = previous - p;
        SetViewCentre(m_fCentreX + double(step.x()) / ImageWidth(), m_fCentreY + double(step.y()) / m_Canvas.height());
        flags |= eVIEW;
    } else if (m_iDragMode == 2) {
        CentreFromRadar(p);
        flags |= eVIEW;
    }
    // The lens follows the mouse only while no drag is running.
    if (m_pWindow->TopControls()->IsZoomEnabled() && m_iDragMode == 0) flags |= eLENS;
    if (flags) Update(flags);
}

void CSuRe_Image::mouseReleaseEvent(QMouseEvent* event)
{
    m_LastMouse = event->position().toPoint();
    const bool dragged = m_iDragMode != 0;
    m_iDragMode = 0;
    // After a drag, the view is rendered again, and the lens too when zoom is enabled, at the
    // release point.
    if (dragged) Update(eVIEW | (m_pWindow->TopControls()->IsZoomEnabled() ? eLENS : 0u));
}

void CSuRe_Image::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A double click outside the image area or on the radar is ignored. Anywhere else, it
    // recentres the view.
    if (!m_ImageArea.contains(p) || (IsRadarShown() && m_RadarFrame.contains(p))) return;
    SetViewCentre(0.5, 0.5);
    Update(eVIEW);
}

void CSuRe_Image::leaveEvent(QEvent* event)
{
    LogPrintf("CSuRe_Image::leaveEvent()\n");
    // Hides the lens when the mouse leaves, since no move event would clear it.
    if (m_pWindow->TopControls()->IsZoomEnabled() && m_bLensShown) {
        m_bLensShown = false;
        update();
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CSuRe_Image::PaintBevel(QPainter& painter, const QRect& r) const
{
    painter.setPen(QColor(Qt::gray));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(QColor(Qt::darkGray));
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void CSuRe_Image::PaintDivider(QPainter& painter, int x, int top, int bottom) const
{
    painter.fillRect(QRect(x - 1, top, 3, bottom - top + 1), Rgb(MP_UI_GetHighlightColor(1)));
    painter.fillRect(QRect(x, top, 1, bottom - top + 1), Rgb(MP_UI_GetHighlightColor(2)));
}

void CSuRe_Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source composition copies pixels, alpha included, instead of blending them onto what lies
    // beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor background = Rgb(MP_UI_GetBackgroundColor()).darker(300);
    painter.fillRect(m_Background, background);
    if (!m_AreaBoard.isNull()) painter.drawImage(m_ImageArea.topLeft(), m_AreaBoard);
    if (!m_ViewImage.isNull()) painter.drawImage(m_Shown.translated(ViewOrigin()).topLeft(), m_ViewImage);
    // The divider is drawn at the middle of the widget in every mode.
    PaintDivider(painter, (m_Background.left() + m_Background.right()) / 2, m_Background.top(), m_Background.bottom());
    PaintBevel(painter, m_Background);

    if (IsRadarShown() && !m_RadarImage.isNull()) {
        painter.fillRect(m_RadarFrame, background);
        painter.drawImage(m_Radar.topLeft(), m_RadarImage);
        painter.save();
        // The clip excludes the marker, so the multiply with mid-grey darkens only the radar
        // outside the visible part, to about half.
        painter.setClipRegion(QRegion(m_RadarFrame).subtracted(QRegion(m_RadarMarker)));
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(m_RadarFrame, QColor(128, 128, 128, 255));
        painter.restore();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(QColor(Qt::white));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_RadarMarker.adjusted(0, 0, -1, -1));
        PaintBevel(painter, m_RadarFrame);
    }

    if (m_bLensShown && m_pWindow->TopControls()->IsZoomEnabled() && m_iDragMode == 0 && !m_LensImage.isNull()) {
        painter.save();
        // The lens is clipped to the image area, so it never covers the border or the bevel.
        painter.setClipRect(m_ImageArea);
        painter.fillRect(m_Lens, background);
        if (!m_RadarBoard.isNull())
            painter.drawImage(QRect(m_Lens.topLeft() + QPoint(6, 6), m_RadarBoard.size()), m_RadarBoard);
        painter.drawImage(m_LensInner.topLeft(), m_LensImage);
        PaintDivider(painter, m_LensInner.left() + m_iLensDivider, m_Lens.top(), m_Lens.bottom());
        PaintBevel(painter, m_Lens);
        painter.restore();
    }
}
