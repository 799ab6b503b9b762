/*
 * Shows the colour module's image and draws its helpers. CImage displays the result buffer, the
 * untouched preview or a generated colour wheel, zoomed and panned inside its image area, with an
 * optional tinted mask on top. Update(flags) does all the work in order: wheel, layer calculation
 * through the module, conversion to an ARGB display image, overlay, then pick cursor, magnifier
 * and the colour under the mouse. Mouse, wheel and resize events only store state and emit
 * SigUpdate, so their effect comes back through the dialog's OnUpdate. CRadarImage draws a scaled
 * preview framing the visible area, CHistogrammImage the result's graph, and CMagnifier a grid of
 * pixels around the mouse.
 */
#include "cm_image.h"

#include "cm_color_controls.h"
#include "cm_color_module.h"
#include "cm_side_panels.h"
#include "cm_update_flags.h"

#include "cm_effects.h"
#include "display_conversion.h"
#include "exposure_views.h"
#include "resampling.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "helper/maths.h"
#include "helper/painting.h"
#include "helper/system.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace ColorModule {

namespace {

// Each wheel notch and each zoom shortcut changes the zoom by this factor; the zoom slider works
// on its logarithm.
constexpr float kZoomStep = 1.1f;
// Magnifier and cursor follow the pick only while an image pixel is at most this many screen pixels wide.
constexpr float kMagnifierMaxScale = 5.0f;

// The QImage shares the buffer's memory without copying, which is why each image is wrapped again
// right after its buffer is created again.
QImage WrapBuffer(Helper::CARGB32Buffer& buffer)
{
    return QImage(reinterpret_cast<uchar*>(buffer.Data()), buffer.Width(), buffer.Height(), buffer.Width() * 4,
                  QImage::Format_ARGB32);
}

QCursor PipetteCursor()
{
    if (MainWindowServices* services = MainWindowServices::instance()) return services->pickCursor(4);
    return QCursor(Qt::CrossCursor);
}

}   // namespace

// ---- Helpers ---------------------------------------------------------------------------------------------------

float LerpClamped(double a, double b, float t)
{
    // The result is held between a and b whatever t is: a = 10, b = 20, t = 1.5 gives 25, clamped
    // to 20; a greater than b works the same way.
    const double v = a + double(t) * (b - a);
    return float(std::clamp(v, std::min(a, b), std::max(a, b)));
}

QPointF GetPixelCoordinate(const QImage& image, const QPointF& point)
{
    if (image.isNull()) return QPointF(0, 0);
    // Normalised coordinates are truncated to pixel indices and clamped, so the edge value 1.0
    // still lands on the last pixel: width 100 and x = 1.0 give 100, clamped to 99.
    const int x = std::clamp(int(point.x() * image.width()), 0, image.width() - 1);
    const int y = std::clamp(int(point.y() * image.height()), 0, image.height() - 1);
    return QPointF(x, y);
}

bool GetPixelColor(QColor& colour, const QImage& image, bool withAlpha, const QPointF& point)
{
    // The colour is black whenever the call fails, so callers can use it without checking.
    colour = QColor(0, 0, 0);
    if (image.isNull() || !(point.x() >= 0.0 && point.x() <= 1.0 && point.y() >= 0.0 && point.y() <= 1.0))
        return false;
    const QPointF p = GetPixelCoordinate(image, point);
    const QRgb pixel = image.pixel(int(p.x()), int(p.y()));
    // Without alpha the pixel is made opaque, so a transparent display pixel still gives its
    // colour channels.
    colour = withAlpha ? QColor::fromRgba(pixel) : QColor::fromRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
    return true;
}

// ---- CImage: construction and sources ------------------------------------------------------------------------

CImage::CImage(QWidget* parent, CColorModule* module) : GUI::CBaseLabel(parent), m_pModule(module), m_bHasModule(module != nullptr)
{
    // Mouse tracking reports moves without a button held, which the pick cursor, the magnifier and
    // the colour readout need.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The magnifier is a window of its own with no Qt parent, so the destructor deletes it.
    m_pMagnifier = new CMagnifier(this);
}

CImage::~CImage()
{
    // A pick cursor still set when the view dies would stay over the whole application.
    RemoveCursor();
    delete m_pMagnifier;
}

Helper::SImageView CImage::ResultView() const
{
    if (!m_pModule) return {};
    Helper::CRGB48Buffer& b = m_pModule->GetResultBuffer();
    return Helper::SImageView(b.Data(), b.Size());
}

Helper::SImageView CImage::MaskSourceView() const
{
    if (!m_pModule) return {};
    Helper::CRGB48Buffer& b = m_pModule->GetMaskBuffer();
    return Helper::SImageView(b.Data(), b.Size());
}

int CImage::SrcPickLayer() const { return m_pModule ? m_pModule->GetColorControls()->GetSrcPickLayer() : -1; }

int CImage::DstPickLayer() const { return m_pModule ? m_pModule->GetColorControls()->GetDstPickLayer() : -1; }

// ---- Zoom ------------------------------------------------------------------------------------------------------

float CImage::AreaRatio() const
{
    // Display pixels per screen pixel at zoom 1, on the tighter axis: a 4000 x 3000 image in an
    // 800 x 600 area gives 5; no image or an empty area gives 0.
    const QRectF area = GetImageArea();
    if (m_DisplayImage.isNull() || area.width() <= 0 || area.height() <= 0) return 0.0f;
    return float(std::max(m_DisplayImage.width() / area.width(), m_DisplayImage.height() / area.height()));
}

// The largest zoom shows ten screen pixels per image pixel, 50 in the example above, and is never
// below fit.
float CImage::GetMaxZoom() const { return std::max(1.0f, 10.0f * AreaRatio()); }

// Zoom factor x ratio puts factor screen pixels on each image pixel: factor 1 with ratio 5 gives
// zoom 5, one to one.
float CImage::GetZoomFor1To1(float factor) const { return std::max(1.0f, factor * AreaRatio()); }

float CImage::GetZoomSliderPos() const
{
    // The slider position is log zoom over log maximum zoom: maximum 50 spans about 41 steps of
    // 1.1, and zoom 5 is about 16.9 of them, position about 0.41; with maximum 1 the range is 0
    // and the position 0.
    const float range = Helper::LogBase(kZoomStep, GetMaxZoom());
    if (range <= 0.0f) return 0.0f;
    return Helper::Clamp(Helper::LogBase(kZoomStep, m_fZoom) / range, 0.0f, 1.0f);
}

void CImage::SetZoomFromSlider(float position)
{
    const float range = Helper::LogBase(kZoomStep, GetMaxZoom());
    const float exponent = Helper::Clamp(position * range, 0.0f, range);
    SetZoom(m_ZoomCenter, std::pow(kZoomStep, exponent));
    emit SigUpdate(0);
}

void CImage::SetZoom(const QPointF& centre, float zoom)
{
    m_ZoomCenter = centre;
    // Zoom 1 fits the image into the area, so the view never shrinks it below fit.
    m_fZoom = Helper::Clamp(zoom, 1.0f, GetMaxZoom());
    UpdateGeometry();
    emit SigSetZoomArea(m_ZoomArea);
    update();
}

void CImage::UpdateGeometry()
{
    // These resets leave an empty image rect, an empty zoom area and scale 1 when there is nothing
    // to lay out.
    m_fScreenScale = 1.0f;
    m_ImageRect = QRectF();
    m_ZoomArea = QRectF();
    const QRectF area = GetImageArea();
    if (m_fZoom <= 0.0f || area.width() <= 0 || area.height() <= 0 || m_DisplayImage.isNull()) return;

    const QSizeF imageSize(m_DisplayImage.width(), m_DisplayImage.height());
    // zoomed is the image's screen size: the size fitted into the area, times the zoom.
    const QSizeF zoomed = Helper::FitToAspect(area.size(), imageSize) * m_fZoom;
    // On a larger axis the centre keeps the visible window inside the image; otherwise the image is centred.
    auto centreOn = [](double centre, double visible, double full) {
        if (full <= visible) return 0.5;
        const double a = 0.5 * visible / full;
        // The centre stays at least half the visible share from each edge: 800 visible of 4000
        // gives a = 0.1 and a centre between 0.1 and 0.9.
        return std::clamp(centre, a, 1.0 - a);
    };
    m_ZoomCenter = QPointF(centreOn(m_ZoomCenter.x(), area.width(), zoomed.width()),
                           centreOn(m_ZoomCenter.y(), area.height(), zoomed.height()));
    const QPointF middle = area.center();
    // The image rect is placed so the normalised centre lands on the middle of the area.
    m_ImageRect = QRectF(middle.x() - m_ZoomCenter.x() * zoomed.width(),
                         middle.y() - m_ZoomCenter.y() * zoomed.height(), zoomed.width(), zoomed.height());
    const QRectF visible = m_ImageRect.intersected(area);
    // The zoom area is the visible part in normalised image coordinates, which the overview draws
    // as its frame.
    m_ZoomArea = QRectF((visible.left() - m_ImageRect.left()) / zoomed.width(),
                        (visible.top() - m_ImageRect.top()) / zoomed.height(), visible.width() / zoomed.width(),
                        visible.height() / zoomed.height());
    // Screen pixels per image pixel, the mean of both axes, which the magnifier compares with
    // kMagnifierMaxScale.
    m_fScreenScale = float(0.5 * (zoomed.width() / imageSize.width() + zoomed.height() / imageSize.height()));
}

void CImage::OnSetZoomCenter(QPointF centre)
{
    // A hidden view ignores centres from the overview, so it keeps the geometry it last laid out.
    if (isVisible()) SetZoom(centre, m_fZoom);
}

void CImage::OnDoubleClick(QPointF point)
{
    // A double click toggles between fit and one to one, zooming in around the clicked point.
    if (!isVisible() || !GetContentsRectF().contains(point) || !m_ImageRect.contains(point)) return;
    if (Helper::FloatEqual(m_fZoom, 1.0f)) {
        const QPointF p = MapToDisplayImage(point);
        SetZoom(p, GetZoomFor1To1(1.0f));
    } else {
        SetZoom(m_ZoomCenter, 1.0f);
    }
    emit SigUpdate(0);
}

void CImage::OnWheel(int delta)
{
    if (!isVisible()) return;
    // Only the sign of delta counts: each event is one step of 1.1, however far the wheel turned.
    SetZoom(m_ZoomCenter, m_fZoom * (delta < 0 ? 1.0f / kZoomStep : kZoomStep));
    emit SigUpdate(0);
}

void CImage::OnZoomIn()
{
    if (!isVisible()) return;
    SetZoom(m_ZoomCenter, m_fZoom * kZoomStep);
    emit SigUpdate(0);
}

void CImage::OnZoomOut()
{
    if (!isVisible()) return;
    SetZoom(m_ZoomCenter, m_fZoom / kZoomStep);
    emit SigUpdate(0);
}

void CImage::OnZoom1To1()
{
    if (!isVisible()) return;
    SetZoom(m_ZoomCenter, GetZoomFor1To1(1.0f));
    emit SigUpdate(0);
}

// ---- Mapping and picking -------------------------------------------------------------------------------------

QPointF CImage::MapToDisplayImage(const QPointF& widgetPoint) const
{
    const QRectF c = GetContentsRectF();
    // (-1, -1) lies outside 0..1, so every pick and colour lookup rejects it.
    if (m_ImageRect.isEmpty() || c.isEmpty()) return QPointF(-1, -1);
    const double nx = std::clamp((widgetPoint.x() - c.left()) / c.width(), 0.0, 1.0);
    const double ny = std::clamp((widgetPoint.y() - c.top()) / c.height(), 0.0, 1.0);
    const double x = c.left() + nx * c.width();
    const double y = c.top() + ny * c.height();
    // The point is first clamped into the contents rect and then normalised against the image
    // rect, so beside a letterboxed image the result falls outside 0..1 and is rejected later.
    return QPointF((x - m_ImageRect.left()) / m_ImageRect.width(), (y - m_ImageRect.top()) / m_ImageRect.height());
}

bool CImage::IsPickable(const QPointF& point) const
{
    QColor colour;
    // For a source pick a pixel counts when it is on the image and the pickable mask there is less
    // than half opaque.
    if (SrcPickLayer() >= 0) {
        if (!GetPixelColor(colour, m_DisplayImage, false, point)) return false;
        // Without an overlay nothing is marked unpickable.
        if (!GetPixelColor(colour, m_OverlayImage, true, point)) return true;
        return colour.alphaF() < 0.5f;
    }
    // For a target pick any pixel of the shown image with value above 0 counts; black ones don't.
    if (DstPickLayer() >= 0) return GetPixelColor(colour, m_DisplayImage, false, point) && colour.valueF() > 0.0f;
    return false;
}

void CImage::RemoveCursor()
{
    // Qt keeps override cursors on a stack, so this view restores one only if it set one.
    if (!m_bCursorSet) return;
    QApplication::restoreOverrideCursor();
    m_bCursorSet = false;
}

void CImage::UpdateCursor()
{
    if (m_bMouseInside && (SrcPickLayer() >= 0 || DstPickLayer() >= 0)) {
        const bool pickable = IsPickable(MapToDisplayImage(m_MousePos));
        Helper::SetOverrideCursor(pickable ? PipetteCursor() : QCursor(Qt::ForbiddenCursor));
        m_bCursorSet = true;
    } else {
        RemoveCursor();
    }
}

void CImage::UpdateMagnifier()
{
    // The magnifier shows only during a source pick and while an image pixel is at most five
    // screen pixels wide; zoomed in further, the pixels are big enough to see.
    if (!m_bMouseInside || m_fScreenScale > kMagnifierMaxScale || SrcPickLayer() < 0) {
        m_pMagnifier->hide();
        return;
    }
    // QCursor::pos is global, which places the magnifier, a window of its own, 10 pixels right of
    // and below the pointer.
    m_pMagnifier->move(QCursor::pos() + QPoint(10, 10));
    QImage& cells = m_pMagnifier->Image();
    cells.fill(QColor(0, 0, 0));
    const QRectF contents = GetContentsRectF();
    for (int j = 0; j < CMagnifier::kCells; ++j) {
        for (int i = 0; i < CMagnifier::kCells; ++i) {
            // Cells step by screen pixels around the mouse, offsets -3 to +3 with cell 3 at the
            // pointer; zoomed out, neighbouring cells skip image pixels, zoomed in they can repeat
            // one.
            const QPointF p = m_MousePos + QPointF(i - 3, j - 3);
            if (!contents.contains(p) || !m_ImageRect.contains(p)) continue;
            const QPointF n = MapToDisplayImage(p);
            QColor colour;
            // Cells outside the image or on unpickable pixels stay black.
            if (IsPickable(n) && GetPixelColor(colour, m_DisplayImage, false, n)) cells.setPixel(i, j, colour.rgb());
        }
    }
    m_pMagnifier->show();
    m_pMagnifier->update();
}

// ---- Update ----------------------------------------------------------------------------------------------------

void CImage::Update(uint flags)
{
    // The wheel is built before the display image, which may be the wheel, and the layers are
    // calculated before the result is converted for display.
    if (flags & eUPDATE_WHEELIMAGE) CreateColorWheelImage();
    if (flags & eUPDATE_CALC) Recalculate();
    bool repaint = false;
    // Only a changed display image or overlay, or an explicit repaint flag, triggers a repaint.
    if ((flags & eUPDATE_IMAGE) && UpdateDisplayImage()) repaint = true;
    if ((flags & eUPDATE_MASK) && UpdateMaskOverlay()) repaint = true;
    if (flags & eUPDATE_REPAINT) repaint = true;
    UpdateCursor();
    UpdateMagnifier();
    if (repaint) update();

    // The colour under the mouse is sent on every update, black with false while the mouse is
    // outside the image.
    QColor colour(0, 0, 0);
    bool inside = false;
    if (m_bMouseInside) inside = GetPixelColor(colour, m_DisplayImage, false, MapToDisplayImage(m_MousePos));
    emit SigMouseColor(inside, colour);
}

void CImage::Recalculate()
{
    if (!m_pModule) return;
    CColorControls* layers = m_pModule->GetColorControls();
    // Picking a source shows the image as it enters the picking layer; an open layer shows the result up to it.
    int count = layers->GetSrcPickLayer();
    // Picking on layer 2 calculates layers 0 and 1; with layer 2 open and no pick, layers 0 to 2;
    // with neither, count -1 calculates all layers.
    if (count < 0) {
        const int open = layers->GetOpenLayer();
        count = open >= 0 ? open + 1 : -1;
    }
    // A slot may not let an exception out: the buffer keeps its last picture.
    try {
        m_pModule->CalcImage(m_pModule->PrepareBaseData(count, false));
    } catch (const std::exception& e) {
        LogPrintf("ColorModule::CImage::Update() -> %s\n", e.what());
    }
}

bool CImage::UpdateDisplayImage()
{
    if (!m_bShowColorWheel) {
        // Leaving the wheel restores the photograph's parked zoom, and -1 marks that nothing is
        // parked.
        if (m_fSavedZoom > 0.0f) {
            m_fZoom = m_fSavedZoom;
            m_fSavedZoom = -1.0f;
        }
        Helper::SImageView source = ResultView();
        // Show original converts the preview itself, so the layers' result stays untouched.
        if (m_bShowOriginal && m_pModule) source = m_pModule->GetPreviewView();
        if (!source.IsValid()) return false;
        m_DisplayBuffer.Create(QSize(source.m_iWidth, source.m_iHeight));
        MP_MT_ConvertRGB48toARGB8888(source.m_iWidth, source.m_iHeight, source.m_pData, m_DisplayBuffer.Data());
        m_DisplayImage = WrapBuffer(m_DisplayBuffer);
        // The new picture may differ in size, so the layout and zoom area are recomputed.
        UpdateGeometry();
        return true;
    }
    if (m_WheelImage.isNull()) return false;
    // The photograph's zoom is parked once: later updates while the wheel shows would park the wheel's 1.
    if (m_fSavedZoom <= 0.0f) m_fSavedZoom = m_fZoom;
    // The wheel is always shown fitted to the area.
    m_fZoom = 1.0f;
    m_DisplayImage = m_WheelImage;
    UpdateGeometry();
    return true;
}

bool CImage::CreateColorWheelImage()
{
    const QRectF area = GetImageArea();
    // The wheel is a square as large as the shorter side of the area: 900 x 600 gives 600.
    const int side = int(std::min(area.width(), area.height()));
    LogPrintf("ColorModule::CImage::CreateColorWheelImage() -> Size: %d\n", side);
    if (side <= 0) return false;
    m_WheelBuffer.Create(QSize(side, side));
    // The buffer is zeroed before drawing, so whatever the wheel doesn't cover is transparent
    // black.
    std::memset(m_WheelBuffer.Data(), 0, sizeof(quint32) * size_t(side) * size_t(side));
    m_WheelImage = WrapBuffer(m_WheelBuffer);
    return Helper::DrawColorWheel(&m_WheelImage, 10.0f, 0.0f, 1.0f, 0.0f, 1.0f, true, true);
}

bool CImage::GeneratePickableMask()
{
    LogPrintf("ColorModule::CImage::GeneratePickableMask()\n");
    const Helper::SImageView result = ResultView();
    if (!result.IsValid()) return false;
    m_MaskBuffer.Create(QSize(result.m_iWidth, result.m_iHeight));
    std::memset(m_MaskBuffer.Data(), 0, sizeof(quint16) * size_t(result.m_iWidth) * size_t(result.m_iHeight));
    // The result only succeeds when the engine returns 0.
    return MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, result.m_pData, m_MaskBuffer.Data(),
                                               result.m_iWidth, result.m_iHeight) == 0;
}

bool CImage::CreateModifiedMask()
{
    if (!m_pModule) return false;
    CColorControls* layers = m_pModule->GetColorControls();
    const int open = layers->GetOpenLayer();
    if (open < 0) return false;
    // A copy of the layer, since the calculation below works on the list's data.
    const SLayerData layer = layers->GetLayerData(open);
    const Helper::SImageView source = MaskSourceView();
    if (!layer.bActive || !source.IsValid()) return false;
    // This grey mask buffer belongs to the view and is separate from the module's RGB mask buffer,
    // which receives the image that enters the open layer.
    m_MaskBuffer.Create(QSize(source.m_iWidth, source.m_iHeight));
    std::memset(m_MaskBuffer.Data(), 0, sizeof(quint16) * size_t(source.m_iWidth) * size_t(source.m_iHeight));
    try {
        // The image as it enters the open layer.
        if (!m_pModule->CalcImage(m_pModule->PrepareBaseData(open, true))) return false;
    } catch (const std::exception& e) {
        LogPrintf("ColorModule::CImage::Update() -> %s\n", e.what());
        return false;
    }
    const SLayerSettings& s = layer.Settings;
    return MP_CM_CreateGrey16MaskBySelection(s.fSrcHueFrom, s.fSrcHueTo, s.fSrcSatFrom, s.fSrcSatTo, s.fSrcVal,
                                             s.fSoftness, s.bInvert ? 1 : 0, source.m_pData, m_MaskBuffer.Data(),
                                             source.m_iWidth, source.m_iHeight) == 0;
}

bool CImage::UpdateMaskOverlay()
{
    // The overlay needs the result and the module's mask buffer, both of equal size.
    if (!m_pModule) return false;
    const Helper::SImageView result = ResultView();
    const Helper::SImageView maskSource = MaskSourceView();
    if (!result.IsValid() || !maskSource.IsValid() || result.m_iWidth != maskSource.m_iWidth ||
        result.m_iHeight != maskSource.m_iHeight)
        return false;

    CColorControls* layers = m_pModule->GetColorControls();
    CDisplayControls* display = m_pModule->GetDisplayControls();
    bool ok = false;
    QColor colour;
    // A running source pick shows the pickable mask even when the open layer's mask is switched
    // on.
    if (layers->GetSrcPickLayer() >= 0) {
        if (!GeneratePickableMask()) return false;
        colour = display->GetPickableMaskColor();
        ok = true;
    } else if (layers->GetOpenLayer() >= 0 && layers->GetLayerData(layers->GetOpenLayer()).bActive &&
               layers->IsOpenLayerMaskShown()) {
        if (!CreateModifiedMask()) return false;
        colour = display->GetModifiedMaskColor();
        ok = true;
    }
    if (!ok) {
        // No overlay belongs to this state: a stale one from an ended pick must not stay.
        const bool had = !m_OverlayImage.isNull();
        m_OverlayImage = QImage();
        // Reports a repaint only when an overlay was removed.
        return had;
    }
    const int w = m_MaskBuffer.Width(), h = m_MaskBuffer.Height();
    m_OverlayBuffer.Create(QSize(w, h));
    // The grey mask becomes an ARGB overlay tinted with the colour chosen in the display panel.
    MP_MT_ConvertGrey16toARGB8888(w, h, 0, 0, w, h, w, h, m_MaskBuffer.Data(), m_OverlayBuffer.Data(), 1, 1.0f,
                                  colour.red(), colour.green(), colour.blue());
    m_OverlayImage = WrapBuffer(m_OverlayBuffer);
    return true;
}

void CImage::OnSaveModifiedMask()
{
    // The mask is computed afresh for the open layer, so the saved file matches the current
    // settings whether or not the overlay shows.
    if (!CreateModifiedMask()) return;
    if (!m_MaskBuffer.Data() || m_MaskBuffer.Width() <= 0 || m_MaskBuffer.Height() <= 0) return;
    if (MainWindowServices* services = MainWindowServices::instance())
        services->saveMaskImage(m_MaskBuffer.Width(), m_MaskBuffer.Height(), m_MaskBuffer.Data());
}

// ---- Painting and mouse ----------------------------------------------------------------------------------------

void CImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(GetContentsRectF(), GetBackgroundColor());
    if (m_DisplayImage.isNull() || m_ImageRect.isEmpty()) return;
    // Clipping keeps a zoomed image rect from drawing beyond the image area.
    painter.setClipRect(GetImageArea());
    painter.drawImage(m_ImageRect, m_DisplayImage);
    // The overlay is drawn into the same rect, so it scales and pans with the picture.
    if (!m_OverlayImage.isNull()) painter.drawImage(m_ImageRect, m_OverlayImage);
}

void CImage::mouseMoveEvent(QMouseEvent* event)
{
    m_MousePos = event->position();
    m_bMouseInside = true;
    // Flags 0 change no image; the update only refreshes cursor, magnifier and the colour readout.
    emit SigUpdate(0);
}

void CImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_MousePos = event->position();
    const QPointF point = MapToDisplayImage(m_MousePos);
    // The click uses the same test as the cursor, so a place showing the forbidden cursor never
    // picks.
    if (!m_ImageRect.contains(m_MousePos) || !IsPickable(point)) return;
    QColor colour;
    if (!GetPixelColor(colour, m_DisplayImage, false, point)) return;
    // A source pick takes precedence over a target pick; the normalised point goes along with the
    // colour.
    if (SrcPickLayer() >= 0)
        emit SigSetSrcColor(colour, point);
    else if (DstPickLayer() >= 0)
        emit SigSetDstColor(colour, point);
}

void CImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) OnDoubleClick(event->position());
}

void CImage::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0) OnWheel(delta);
    // Accepting the event keeps the wheel turn from reaching the parent widgets.
    event->accept();
}

void CImage::enterEvent(QEnterEvent* event)
{
    m_MousePos = event->position();
    m_bMouseInside = true;
    emit SigUpdate(0);
}

void CImage::leaveEvent(QEvent*)
{
    m_bMouseInside = false;
    emit SigUpdate(0);
}

void CImage::resizeEvent(QResizeEvent* event)
{
    GUI::CBaseLabel::resizeEvent(event);
    // The layout follows the new size first, and the flags then rebuild the wheel at that size.
    UpdateGeometry();
    // The wheel picture follows the view's size.
    emit SigUpdate(eUPDATE_WHEELIMAGE | eUPDATE_IMAGE | eUPDATE_REPAINT);
}

void CImage::hideEvent(QHideEvent* event)
{
    // Closed while picking: the pipette must not stay over the rest of the program.
    RemoveCursor();
    // The magnifier is a window of its own and doesn't hide with this view.
    m_pMagnifier->hide();
    m_bMouseInside = false;
    GUI::CBaseLabel::hideEvent(event);
}

// ---- CRadarImage -------------------------------------------------------------------------------------------------

CRadarImage::CRadarImage(QWidget* parent, CColorModule* module) : GUI::CBaseLabel(parent), m_pModule(module)
{
    setFixedSize(200, 150);
}

bool CRadarImage::UpdateImage()
{
    if (!m_pModule) return false;
    const Helper::SImageView preview = m_pModule->GetPreviewView();
    if (!preview.IsValid()) return false;
    const QRectF area = GetImageArea();
    // The preview is fitted into the contents rect, so the overview keeps its aspect ratio.
    const QSizeF fitted = Helper::FitToAspect(GetContentsRectF().size(), QSizeF(preview.m_iWidth, preview.m_iHeight));
    const int w = int(fitted.width()), h = int(fitted.height());
    if (w <= 0 || h <= 0) return false;
    m_ScaledBuffer.Create(QSize(w, h));
    // The preview is scaled down to the fitted size into an RGB48 buffer, then converted for
    // display.
    if (MP_MT_ScaleRGB48(float(w), float(h), float(w), float(preview.m_iWidth), float(preview.m_iHeight), 0.0f, 0.0f,
                         float(preview.m_iWidth), float(preview.m_iHeight), preview.m_pData, m_ScaledBuffer.Data()) != 0)
        return false;
    m_Buffer.Create(QSize(w, h));
    MP_MT_ConvertRGB48toARGB8888(w, h, m_ScaledBuffer.Data(), m_Buffer.Data());
    m_Image = WrapBuffer(m_Buffer);
    // The picture sits centred in the image area; this rect maps clicks and the zoom frame.
    m_RadarImageRect = QRectF(area.center().x() - 0.5 * fitted.width(), area.center().y() - 0.5 * fitted.height(),
                              fitted.width(), fitted.height());
    update();
    return true;
}

void CRadarImage::OnSetZoomArea(QRectF area)
{
    m_ZoomArea = area;
    update();
}

void CRadarImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(GetContentsRectF(), GetBackgroundColor());
    if (m_Image.isNull() || m_RadarImageRect.isEmpty()) return;
    painter.drawImage(m_RadarImageRect, m_Image);
    if (m_ZoomArea.isEmpty()) return;
    const QRectF r = m_RadarImageRect;
    // The zoom area is normalised, so it maps straight onto the overview's picture rect.
    const QRectF frame(r.left() + m_ZoomArea.left() * r.width(), r.top() + m_ZoomArea.top() * r.height(),
                       m_ZoomArea.width() * r.width(), m_ZoomArea.height() * r.height());
    // A wide black line under a thin white one keeps the frame visible on light and dark images.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
}

void CRadarImage::EmitCentre(const QPointF& widgetPoint)
{
    const QRectF r = m_RadarImageRect;
    if (r.isEmpty()) return;
    // Centres are clamped to 0..1; the view then keeps its visible window inside the image.
    emit SigSetZoomCenter(QPointF(std::clamp((widgetPoint.x() - r.left()) / r.width(), 0.0, 1.0),
                                  std::clamp((widgetPoint.y() - r.top()) / r.height(), 0.0, 1.0)));
}

void CRadarImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) EmitCentre(event->position());
}

void CRadarImage::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the left button pans the view continuously.
    if (event->buttons() & Qt::LeftButton) EmitCentre(event->position());
}

void CRadarImage::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0) emit SigWheel(delta);
    event->accept();
}

// ---- CHistogrammImage --------------------------------------------------------------------------------------------

CHistogrammImage::CHistogrammImage(QWidget* parent, CColorModule* module) : GUI::CBaseLabel(parent), m_pModule(module)
{
    setFixedSize(256, 100);
}

bool CHistogrammImage::UpdateImage()
{
    if (!m_pModule) return false;
    Helper::CRGB48Buffer& result = m_pModule->GetResultBuffer();
    if (!result.IsValid() || width() <= 0 || height() <= 0) return false;
    const int w = width(), h = height();
    m_Buffer.Create(QSize(w, h));
    // The picture is zeroed before the graph is drawn into it.
    std::memset(m_Buffer.Data(), 0, sizeof(quint32) * size_t(w) * size_t(h));
    const int rc = MP_UI_DrawGraph(result.Data(), m_Buffer.Data(), w, result.Width(), result.Height(), w, h, 1, 1, 1, 1,
                                   0, 1);
    // The picture is wrapped even when the engine fails; the return value alone reports the
    // failure.
    m_Image = WrapBuffer(m_Buffer);
    return rc == 0;
}

void CHistogrammImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetBackgroundColor());
    if (!m_Image.isNull()) painter.drawImage(QPointF(0, 0), m_Image);
}

// ---- CMagnifier --------------------------------------------------------------------------------------------------

CMagnifier::CMagnifier(CImage* view)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_pView(view),
      m_Image(kCells, kCells, QImage::Format_ARGB32)
{
    // The magnifier never takes focus, so keys keep reaching the dialog during a pick.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Clicks pass through the magnifier to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kCells * kCellSize, kCells * kCellSize);
    m_Image.fill(QColor(0, 0, 0));
}

void CMagnifier::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_Image);
    // The centre cell is the pixel a click takes.
    painter.setPen(Qt::white);
    // The frame is one pixel smaller than the cell, so its right and bottom lines stay inside cell
    // 3.
    painter.drawRect(3 * kCellSize, 3 * kCellSize, kCellSize - 1, kCellSize - 1);
}

}   // namespace ColorModule
