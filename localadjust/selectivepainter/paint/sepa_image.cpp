/*
 * Shows the painter's work image, or the main window's preview while the right button is held,
 * scaled into the widget with zoom and pan. It draws the mask overlay, the pick preview, the brush
 * and the perspective-pick guides on top. SePaView turns image area, image size, zoom and centre
 * into the drawn rectangle, display scale, pan scale and zoom area. UpdateLayout stores these, and
 * every mapping reads them, so it must run after any change to zoom, centre, widget size or
 * display image. Mouse presses begin the painter's draw, pick and fill blocks and releases end
 * them. Each event emits SigUpdate with the same flag bits Refresh reads. An override cursor is
 * pushed at most once and popped through m_bOwnCursor.
 */
#include "sepa_image.h"

#include "../sepa_host.h"
#include "sepa_mask_container.h"
#include "sepa_painter.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "display_conversion.h"
#include "gui/cursors.h"
#include "helper/system.h"
#include "shortcuts/shortcut_manager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <array>

namespace {

// Refresh flags: kFlagImage rebuilds the display image, kFlagBrush updates and applies the brush,
// kFlagPick picks at the cursor, and kFlagBrushRects limits the repaint to the brush region.
constexpr quint32 kFlagImage = 1;
constexpr quint32 kFlagBrush = 4;
constexpr quint32 kFlagPick = 8;
constexpr quint32 kFlagBrushRects = 32;

// Queued connections and signal spies need the zoom area's type by its full and its short name.
void RegisterZoomAreaType()
{
    // The static's initialiser runs once per process, however many images are built.
    static const bool registered = [] {
        qRegisterMetaType<Helper::CRectF>();
        qRegisterMetaType<Helper::CRectF>("CRectF");
        return true;
    }();
    (void)registered;
}

// Without a main window the view stays empty, and UpdateDisplayImage then keeps its previous
// image.
Helper::SImageView PreviewImage()
{
    Helper::SImageView view;
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return view;
    int width = 0, height = 0;
    unsigned short* data = window->getPreviewImage(&width, &height);
    view.Set(data, QSize(width, height));
    return view;
}

}  // namespace

CSePa_Image::CSePa_Image(ISePa_Host* host, QWidget* parent) : GUI::iCBaseLabel(parent), m_pHost(host)
{
    // Registered before any connection can queue a zoom area.
    RegisterZoomAreaType();
    SetMargin(0);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

CSePa_Image::~CSePa_Image()
{
    // Pops the override cursor this widget pushed, so it does not outlive the widget.
    RestoreOwnCursor();
    // The QImage wraps m_DisplayBuffer's memory without copying it, so it is released before the
    // buffer is destroyed.
    m_DisplayImage = QImage();
    m_DisplayBuffer.Destroy();
}

// Resets the view: zoom 1, centre at the middle (0.5, 0.5) and invalid cursor and hover positions
// of (-1, -1).
void CSePa_Image::Init()
{
    m_bDragging = false;
    m_bDragMoved = false;
    m_bShowSource = false;
    m_fZoom = 1.0f;
    m_fDisplayScale = 1.0f;
    m_CursorPos = QPoint(-1, -1);
    m_PressPos = QPoint(0, 0);
    m_DragAnchor = QPointF(0.0, 0.0);
    m_Centre = QPointF(0.5, 0.5);
    m_PanScale = QPointF(1.0, 1.0);
    m_HoverPos = QPoint(-1, -1);
    m_LastPressPos = QPoint(-1, -1);
    m_DrawnRect = QRect();
    m_ZoomArea = Helper::CRectF();
    ResetBrushRects();
}

void CSePa_Image::ClearImage()
{
    m_DisplayImage = QImage();
    m_DisplayBuffer.Destroy();
}

void CSePa_Image::InitShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    manager->SetCategory(QStringLiteral("SelectivePainter"));
    // Each action name is tied to its slot; a shortcut the manager does not create is skipped.
    const std::array<std::pair<const char*, void (CSePa_Image::*)()>, 3> keys{{
        {"zoomIn", &CSePa_Image::OnZoomIn}, {"zoomOut", &CSePa_Image::OnZoomOut}, {"zoom1To1", &CSePa_Image::OnZoom1To1}}};
    for (const auto& [key, slot] : keys) {
        if (QShortcut* shortcut = manager->CreateShortcut(this, QString::fromLatin1(key)))
            connect(shortcut, &QShortcut::activated, this, slot);
    }
}

// ---- Owner state -----------------------------------------------------------------------------------------

CSePa_Painter* CSePa_Image::Painter() const { return m_pHost ? m_pHost->Painter() : nullptr; }

int CSePa_Image::Mode() const
{
    const CSePa_Painter* painter = Painter();
    // Without a host or painter, the view behaves as if no tool were chosen.
    return painter ? painter->Mode() : CSePa_Painter::kNone;
}

int CSePa_Image::BlockState() const
{
    const CSePa_Painter* painter = Painter();
    return painter ? painter->BlockState() : CSePa_Painter::kNoBlock;
}

bool CSePa_Image::IsPaintMode() const
{
    const CSePa_Painter* painter = Painter();
    return painter && painter->IsBrushMode();
}

// 0 means no perspective pick; as used below, 1 picks along x and 2 along y.
int CSePa_Image::PickMode() const { return m_pHost ? m_pHost->PerspectivePickMode() : 0; }

// ---- Zoom and layout ---------------------------------------------------------------------------------------

float CSePa_Image::GetMaxZoom() const { return SePaView::GetMaxZoom(GetImageArea().size(), m_DisplayImage.size()); }

float CSePa_Image::GetZoom1To1(float factor) const
{
    return SePaView::GetZoom1To1(GetImageArea().size(), m_DisplayImage.size(), factor);
}

float CSePa_Image::GetZoomFactor() const { return SePaView::GetZoomFactor(m_fZoom, GetMaxZoom()); }

void CSePa_Image::UpdateLayout()
{
    const SSePa_ViewLayout layout = SePaView::ComputeLayout(GetImageArea(), m_DisplayImage.size(), m_fZoom, m_Centre);
    m_DrawnRect = layout.drawnRect;
    m_fDisplayScale = layout.displayScale;
    m_PanScale = layout.panScale;
    m_ZoomArea = layout.zoomArea;
    m_Centre = layout.centre;
}

void CSePa_Image::SetZoom(const QPointF& centre, float zoom)
{
    m_Centre = centre;
    // The zoom is clamped to the maximum allowed for the current area and image.
    m_fZoom = SePaView::ClampZoom(zoom, GetMaxZoom());
    UpdateLayout();
    // Emitted after the layout, which may have moved the centre.
    emit SigSetZoomAera(m_ZoomArea);
    const int mode = Mode();
    // In brush mode the brush follows the new mapping, in pick mode the pick preview does,
    // otherwise the widget only repaints.
    emit SigUpdate(IsPaintMode() ? kFlagBrush : mode == CSePa_Painter::kPick ? kFlagPick : 0);
}

void CSePa_Image::SetZoomFromFactor(float factor) { SetZoom(m_Centre, SePaView::ZoomFromFactor(factor, GetMaxZoom())); }

void CSePa_Image::StepZoom(float factor)
{
    // Step zooms are ignored while hidden or during a perspective pick.
    if (!isVisible() || PickMode() != 0) return;
    SetZoom(m_Centre, m_fZoom * factor);
}

void CSePa_Image::OnSetZoomCenter(QPointF centre)
{
    if (isVisible()) SetZoom(centre, m_fZoom);
}

void CSePa_Image::OnDoubleClick(QPointF rel)
{
    if (!isVisible()) return;
    // A double click toggles: any zoom other than 1 returns to 1 and keeps the centre. At zoom 1,
    // a click inside the image zooms to 1:1 centred on the click.
    if (!Helper::FloatEqual(m_fZoom, 1.0f)) SetZoom(m_Centre, 1.0f);
    else if (SePaView::IsRelativeInside(rel)) SetZoom(rel, GetZoom1To1(1.0f));
}

// A delta of 0 counts as zooming in; two notches up give 1.1 × 1.1 = 1.21, and one down divides by
// 1.1.
void CSePa_Image::OnWheel(int delta) { StepZoom(delta >= 0 ? 1.1f : float(1.0 / 1.1)); }
void CSePa_Image::OnZoomIn() { StepZoom(1.1f); }
void CSePa_Image::OnZoomOut() { StepZoom(float(1.0 / 1.1)); }

void CSePa_Image::OnZoom1To1()
{
    if (!isVisible()) return;
    // A centre outside 0..1 falls back to the middle.
    const QPointF centre = SePaView::IsRelativeInside(m_Centre) ? m_Centre : QPointF(0.5, 0.5);
    SetZoom(centre, GetZoom1To1(1.0f));
}

void CSePa_Image::OnZoomMin() { SetZoom(m_Centre, 1.0f); }

void CSePa_Image::OnHideOnMaskControls() { LogPrintf("CSePa_Image::SetOnMaskControlsVisible(): 0\n"); }
void CSePa_Image::OnShowOnMaskControls() { LogPrintf("CSePa_Image::SetOnMaskControlsVisible(): 1\n"); }

// ---- Mapping and cursor ------------------------------------------------------------------------------------

QRect CSePa_Image::GetVisibleImageRect() const
{
    const QRect area = GetImageArea();
    // Parts of the drawn image scrolled out of the area are not counted as visible.
    if (m_DrawnRect.isEmpty() || area.isEmpty()) return QRect();
    return m_DrawnRect.intersected(area);
}

QPointF CSePa_Image::MapToImageRel(const QPoint& p) const
{
    return SePaView::MapToImageRel(p, GetContentsRect().size(), m_DrawnRect);
}

QPoint CSePa_Image::MapToImagePixel(const QPoint& p) const
{
    return SePaView::MapToImagePixel(p, GetContentsRect().size(), m_DrawnRect, m_DisplayImage.size());
}

bool CSePa_Image::IsInsideVisible(const QPoint& p) const
{
    const QRect visible = GetVisibleImageRect();
    return visible.isValid() && visible.contains(p);
}

void CSePa_Image::UpdateCursorPos(const QPoint& p)
{
    // Both positions are reset first, so a pointer off the image leaves (-1, -1). Clearing the
    // last press point also lets the next pick or fill press start a block.
    m_CursorPos = QPoint(-1, -1);
    m_LastPressPos = QPoint(-1, -1);
    const QRect visible = GetVisibleImageRect();
    if (!visible.isValid()) return;
    // During a stroke a pointer outside the image is clamped to its edge, so the brush follows
    // along it. For example, visible (10,10)-(209,209) and p (250,50) give (209,50).
    if (!visible.contains(p) && BlockState() != CSePa_Painter::kStrokeBlock) return;
    m_CursorPos = Helper::ClampPoint(p, visible.topLeft(), visible.bottomRight());
}

void CSePa_Image::RestoreOwnCursor()
{
    if (!m_bOwnCursor) return;
    m_bOwnCursor = false;
    QGuiApplication::restoreOverrideCursor();
}

void CSePa_Image::UpdateCursor()
{
    const int mode = Mode();
    // Only pick, mask pick and fill use a cursor of their own.
    const bool toolCursor = mode == CSePa_Painter::kPick || mode == CSePa_Painter::kPickMask || mode == CSePa_Painter::kFill;
    if (!toolCursor || !IsInsideVisible(mapFromGlobal(QCursor::pos()))) {
        RestoreOwnCursor();
        return;
    }
    const QCursor& cursor = mode == CSePa_Painter::kFill ? g_CursorFill.get() : g_CursorPipette.get();
    // When already pushed, the top cursor is replaced instead of pushed again, so a single restore
    // removes it.
    if (m_bOwnCursor) {
        Helper::SetOverrideCursor(cursor);
    } else {
        // Pushed, not changed: an override cursor another window set stays beneath ours.
        QGuiApplication::setOverrideCursor(cursor);
        m_bOwnCursor = true;
    }
}

void CSePa_Image::ResetBrushRects()
{
    m_PreviousBrushRect = QRect();
    m_BrushRect = QRect();
}

void CSePa_Image::UpdateBrushRects()
{
    const CSePa_Painter* painter = Painter();
    if (!painter || !painter->IsBrushMode()) {
        ResetBrushRects();
        return;
    }
    const SSePa_BrushArea brush = painter->GetBrushArea();
    if (!brush.IsUsable()) {
        ResetBrushRects();
        return;
    }
    m_PreviousBrushRect = m_BrushRect;
    // The previous rectangle is kept so that the partial repaint erases the old position as well
    // as drawing the new one.
    m_BrushRect = SePaView::BrushRect(brush.widgetPos, brush.sizePx, m_fDisplayScale);
}

QRegion CSePa_Image::GetBrushRegion() const
{
    QRegion region;
    for (const QRect& r : {m_PreviousBrushRect, m_BrushRect})
        if (!r.isEmpty()) region += r.adjusted(-2, -2, 2, 2);
    return region;
}

// The helper grid is drawn only when the drawn image exceeds 300 × 300 widget pixels.
bool CSePa_Image::IsLargeEnoughForHelper() const { return m_DrawnRect.width() > 300 && m_DrawnRect.height() > 300; }

int CSePa_Image::MapHelperX(float& fade, float v, bool mirror, bool horizontal) const
{
    return SePaView::MapHelperX(m_DrawnRect, m_HoverPos, fade, v, mirror, horizontal);
}

int CSePa_Image::MapHelperY(float& fade, float v, bool mirror, bool horizontal) const
{
    return SePaView::MapHelperY(m_DrawnRect, m_HoverPos, fade, v, mirror, horizontal);
}

// ---- Updates -----------------------------------------------------------------------------------------------

void CSePa_Image::Refresh(quint32 flags)
{
    CSePa_Painter* painter = Painter();
    // The brush gets both the widget position and the image pixel under it.
    if (painter && painter->IsBrushMode() && (flags & kFlagBrush)) {
        painter->UpdateBrush(m_CursorPos, MapToImagePixel(m_CursorPos));
        painter->ApplyBrush();
    }
    if (painter && painter->Mode() == CSePa_Painter::kPick && (flags & kFlagPick))
        painter->Pick(MapToImagePixel(m_CursorPos), true);
    // The display image is rebuilt first because cursor and brush rectangles depend on the layout
    // it updates.
    if (flags & kFlagImage) UpdateDisplayImage();
    UpdateCursor();
    UpdateBrushRects();
    // A partial repaint happens only when the image is unchanged and the brush region is not
    // empty; otherwise the whole widget repaints.
    if ((flags & kFlagBrushRects) && !(flags & kFlagImage)) {
        const QRegion region = GetBrushRegion();
        if (!region.isEmpty()) {
            update(region);
            return;
        }
    }
    update();
}

void CSePa_Image::UpdateDisplayImage()
{
    Helper::SImageView source;
    // While the right button holds the source view, the main window's preview is shown instead of
    // the work image.
    if (m_bShowSource) {
        source = PreviewImage();
    } else if (CSePa_Painter* painter = Painter()) {
        Helper::CRGB48Buffer& work = painter->WorkImage();
        source.Set(work.Data(), work.Size());
    }
    // An invalid source keeps the previous display image.
    if (!source.IsValid()) return;
    const QSize size(source.m_iWidth, source.m_iHeight);
    m_DisplayBuffer.Create(size);
    // The 48-bit RGB source is converted into the 32-bit buffer the QImage wraps. The stride is
    // computed as qsizetype so that width × 4 cannot overflow int.
    MP_MT_ConvertRGB48toARGB8888(size.width(), size.height(), source.m_pData, m_DisplayBuffer.Data());
    m_DisplayImage = QImage(reinterpret_cast<const uchar*>(m_DisplayBuffer.Data()), size.width(), size.height(),
                            qsizetype(size.width()) * 4, QImage::Format_RGB32);
    // The layout follows because a new image size changes the drawn rectangle.
    UpdateLayout();
}

// ---- Mouse and wheel ---------------------------------------------------------------------------------------

void CSePa_Image::StartPan(const QPoint& p)
{
    m_PressPos = p;
    // Each move shifts the centre by how far MapToImage of the pointer moved from this anchor.
    m_DragAnchor = MapToImage(p);
    m_bDragging = true;
}

void CSePa_Image::mousePressEvent(QMouseEvent* event)
{
    // A press during a drag starts nothing new; only the base class sees it.
    if (!m_bDragging) {
        const QPoint p = event->position().toPoint();
        quint32 flags = 0;
        if (IsInsideVisible(p)) {
            CSePa_Painter* painter = Painter();
            if (event->button() == Qt::LeftButton) {
                const int mode = Mode();
                if (painter && painter->IsBrushMode()) {
                    painter->BeginDrawBlock();
                    painter->ApplyBrush();
                } else if (painter && mode == CSePa_Painter::kPick) {
                    // A press on the same point as the last one starts no new block; any move or
                    // wheel event resets m_LastPressPos first.
                    if (p != m_LastPressPos) painter->BeginPickBlock();
                } else if (painter && mode == CSePa_Painter::kFill) {
                    if (p != m_LastPressPos) painter->BeginFillBlock();
                } else if (PickMode() != 0) {
                    LogPrintf("CSePa_Image::mousePressEvent() -> Begin pick perspective.\n");
                } else {
                    StartPan(p);
                }
            } else if (event->button() == Qt::RightButton) {
                // The right button shows the source while it is held and pans; kFlagImage makes
                // the refresh rebuild the display image from the preview.
                m_bShowSource = true;
                StartPan(p);
                flags = kFlagImage;
            }
        }
        // The press point is recorded even outside the image.
        m_LastPressPos = p;
        emit SigUpdate(flags);
    }
    GUI::iCBaseLabel::mousePressEvent(event);
}

void CSePa_Image::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The hover position is (-1, -1) off the image, which hides the perspective guides.
    m_HoverPos = IsInsideVisible(p) ? p : QPoint(-1, -1);
    UpdateCursorPos(p);
    if (!m_bDragging) {
        const int mode = Mode();
        // In brush mode a move updates the brush and repaints only the region around the old and
        // new brush.
        if (IsPaintMode()) emit SigUpdate(kFlagBrush | kFlagBrushRects);
        else if (mode == CSePa_Painter::kPick) emit SigUpdate(kFlagPick);
        else if (mode == CSePa_Painter::kFill) emit SigUpdate(0);
        else if (PickMode() != 0) emit SigUpdate(0);
    } else if (m_fZoom > 0.0f) {
        if (IsPaintMode() && !m_bDragMoved) {
            const int dx = p.x() - m_PressPos.x(), dy = p.y() - m_PressPos.y();
            // A drag counts as moved from 3 px on: (2,2) gives 8 and does not count, (3,0) gives 9
            // and does. Once moved, paintEvent stops drawing the brush.
            if (dx * dx + dy * dy >= 9) m_bDragMoved = true;
        }
        const QPointF n = MapToImage(p);
        // The centre moves against the pointer, and the shift is divided by the zoom. For example,
        // an anchor shift of 0.1 with pan scale 1 at zoom 2 moves the centre by 0.05.
        m_Centre.rx() -= (n.x() - m_DragAnchor.x()) * m_PanScale.x() / m_fZoom;
        m_Centre.ry() -= (n.y() - m_DragAnchor.y()) * m_PanScale.y() / m_fZoom;
        m_DragAnchor = n;
        // SetZoom clamps, lays out again and signals the new zoom area.
        SetZoom(m_Centre, m_fZoom);
    }
    GUI::iCBaseLabel::mouseMoveEvent(event);
}

void CSePa_Image::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    quint32 flags = 0;
    CSePa_Painter* painter = Painter();
    const int mode = Mode();
    const int block = BlockState();
    if (m_bDragging) {
        m_bDragging = false;
        m_bDragMoved = false;
        // Ending a drag refreshes the brush at the current cursor.
        flags = kFlagBrush;
    } else if (painter && painter->IsBrushMode()) {
        // EndDrawBlock returns true when the image has to be rebuilt.
        if (block == CSePa_Painter::kStrokeBlock) flags = painter->EndDrawBlock() ? kFlagImage : 0;
    } else if (painter && mode == CSePa_Painter::kPick) {
        if (block == CSePa_Painter::kPickBlock) {
            // A release off the image ends the block without picking.
            if (IsInsideVisible(p)) painter->Pick(MapToImagePixel(p), false);
            if (painter->EndPickBlock()) flags = kFlagImage;
        }
    } else if (painter && mode == CSePa_Painter::kFill) {
        if (block == CSePa_Painter::kFillBlock) {
            if (IsInsideVisible(p)) painter->Fill(MapToImagePixel(p));
            if (painter->EndFillBlock()) flags = kFlagImage;
        }
    } else {
        const int pick = PickMode();
        // The hover position is used rather than the release point, so the pick lands where the
        // guide line was last drawn.
        if (pick != 0 && IsInsideVisible(m_HoverPos)) {
            LogPrintf("CSePa_Image::mouseReleaseEvent() -> End pick perspective.\n");
            const QPointF rel = MapToImageRel(m_HoverPos);
            // Mode 1 sends the relative x, mode 2 the relative y.
            emit SigSetPerspective(float(pick == 1 ? rel.x() : rel.y()));
            flags = kFlagImage;
        }
    }
    // Leaving the source view always rebuilds the display image, whatever the branch above set.
    if (m_bShowSource) {
        m_bShowSource = false;
        flags |= kFlagImage;
    }
    emit SigUpdate(flags);
    GUI::iCBaseLabel::mouseReleaseEvent(event);
}

void CSePa_Image::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int mode = Mode();
    // A left double click in a tool is two clicks of that tool, never a zoom.
    const bool toolMode = IsPaintMode() || mode == CSePa_Painter::kPick;
    // A right double click always zooms; a left one zooms only outside brush and pick modes.
    const bool zooms = event->button() == Qt::RightButton || (!toolMode && event->button() == Qt::LeftButton);
    if (zooms) OnDoubleClick(MapToImageRel(event->position().toPoint()));
    GUI::iCBaseLabel::mouseDoubleClickEvent(event);
}

void CSePa_Image::wheelEvent(QWheelEvent* event)
{
    // The cursor position is updated before the zoom, so the brush refresh uses it.
    UpdateCursorPos(event->position().toPoint());
    OnWheel(event->angleDelta().y());
    GUI::iCBaseLabel::wheelEvent(event);
}

void CSePa_Image::enterEvent(QEnterEvent* event)
{
    OnShowOnMaskControls();
    emit SigImageEntered();
    GUI::iCBaseLabel::enterEvent(event);
}

void CSePa_Image::leaveEvent(QEvent* event)
{
    m_HoverPos = QPoint(-1, -1);
    OnHideOnMaskControls();
    // In pick mode the pick overlay is cleared when the pointer leaves.
    if (Mode() == CSePa_Painter::kPick && m_pHost)
        if (CSePa_MaskContainer* masks = m_pHost->MaskContainer()) masks->ClearOverlayMask();
    quint32 flags = 0;
    // During a stroke the cursor position is kept so that the stroke can continue along the edge.
    if (BlockState() != CSePa_Painter::kStrokeBlock) {
        m_CursorPos = QPoint(-1, -1);
        flags = kFlagBrush;
    }
    emit SigUpdate(flags);
    RestoreOwnCursor();
    GUI::iCBaseLabel::leaveEvent(event);
}

void CSePa_Image::hideEvent(QHideEvent* event)
{
    RestoreOwnCursor();
    GUI::iCBaseLabel::hideEvent(event);
}

void CSePa_Image::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so the image area reflects the new size.
    GUI::iCBaseLabel::resizeEvent(event);
    UpdateLayout();
}

// ---- Painting ----------------------------------------------------------------------------------------------

void CSePa_Image::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (!GetContentsRect().isValid()) return;
    QPainter painter(this);
    DrawLayers(painter);
    if (IsPaintMode()) {
        // The brush is hidden while a pan drag has moved.
        if (!m_bDragMoved) DrawBrush(painter);
    } else if (PickMode() != 0 && IsInsideVisible(m_HoverPos)) {
        if (IsLargeEnoughForHelper()) DrawPerspectiveHelper(painter);
        DrawPerspectiveLine(painter);
    }
}

void CSePa_Image::DrawLayers(QPainter& painter)
{
    const QRect area = GetImageArea();
    if (!m_DrawnRect.isValid() || !area.isValid()) return;
    painter.save();
    painter.setClipRect(area);
    if (!m_DisplayImage.isNull()) {
        // Source mode copies the image pixels without blending them with what is beneath.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setOpacity(1.0);
        painter.drawImage(m_DrawnRect, m_DisplayImage);
    }
    CSePa_MaskContainer* masks = m_pHost ? m_pHost->MaskContainer() : nullptr;
    if (masks) {
        const QImage* overlay = masks->GetOverlayImage();
        // Overlay and preview are drawn only at the display image's size, since all three are
        // stretched to the same drawn rectangle.
        if (overlay && !overlay->isNull() && overlay->size() == m_DisplayImage.size()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setOpacity(m_pHost->MaskOverlayOpacity());
            painter.drawImage(m_DrawnRect, *overlay);
        }
        const QImage* preview = Mode() == CSePa_Painter::kPick ? masks->GetPickPreviewImage() : nullptr;
        if (preview && !preview->isNull() && preview->size() == m_DisplayImage.size()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setOpacity(1.0);
            painter.drawImage(m_DrawnRect, *preview);
        }
    }
    painter.restore();
}

void CSePa_Image::DrawBrush(QPainter& painter)
{
    const CSePa_Painter* owner = Painter();
    const QRect visible = GetVisibleImageRect();
    if (!owner || !m_DrawnRect.isValid() || !visible.isValid() || m_DisplayImage.isNull()) return;
    const SSePa_BrushArea brush = owner->GetBrushArea();
    if (!brush.IsUsable()) return;
    // The preview is drawn into a square of 1024 × display scale, centred on the brush: at scale
    // 0.5 the side is 512 and half is 256. The circle's radius is half the brush size in widget
    // pixels, so size 100 at 0.5 gives 25.
    const int side = Helper::RoundToInt(m_fDisplayScale * 1024.0f);
    const int half = Helper::RoundToInt(m_fDisplayScale * 1024.0f * 0.5f);
    const int radius = Helper::RoundToInt(float(brush.sizePx) * 0.5f * m_fDisplayScale);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(visible);
    painter.setPen(QColor(210, 210, 210));
    painter.setBrush(QColor(0x2E2E2E));
    painter.setOpacity(0.25);
    painter.drawEllipse(brush.widgetPos, radius, radius);
    painter.setOpacity(1.0);
    painter.drawImage(QRect(brush.widgetPos.x() - half, brush.widgetPos.y() - half, side, side), brush.preview);
    painter.restore();
}

void CSePa_Image::DrawPerspectiveHelper(QPainter& painter)
{
    const int pick = PickMode();
    const bool horizontal = pick == 1;
    // Nothing is drawn outside modes 1 and 2 or when the host's helper flag for that direction is
    // off.
    if ((pick != 1 && pick != 2) || !m_pHost || !m_pHost->PerspectiveHelperFlag(horizontal)) return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawPerspectiveLines(painter, 0, horizontal);
    DrawPerspectiveLines(painter, 1, horizontal);
    painter.restore();
}

void CSePa_Image::DrawPerspectiveLines(QPainter& painter, int mirror, bool horizontal)
{
    // A receding floor: two horizons and four rays, in units of the image's half extent.
    static constexpr std::array<std::array<float, 4>, 6> kSegments{{{-1.0f, 0.15f, 1.0f, 0.15f},
                                                                    {-1.0f, 0.5f, 1.0f, 0.5f},
                                                                    {-0.6f, 0.0f, -1.0f, 0.35f},
                                                                    {-0.2f, 0.0f, -0.6f, 1.0f},
                                                                    {0.2f, 0.0f, 0.6f, 1.0f},
                                                                    {0.6f, 0.0f, 1.0f, 0.35f}}};
    // Mirror 0 flips the y values, so the two calls draw both halves of the pattern; only mirror 1
    // maps to the far edge.
    const float s = mirror == 1 ? 1.0f : -1.0f;
    const bool farEdge = mirror == 1;
    painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    for (const auto& seg : kSegments) {
        float x0 = seg[0], y0 = seg[1] * s, x1 = seg[2], y1 = seg[3] * s;
        // For a horizontal pick each point's coordinates are swapped, which transposes the
        // pattern.
        if (horizontal) {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        // Fade starts at 1 and the mapping calls may change it. The opacity is min(1, fade) × 0.5
        // clamped to 0..0.5, so a fade of 0.6 gives 0.3.
        float fade = 1.0f;
        const QPoint a(MapHelperX(fade, x0, farEdge, horizontal), MapHelperY(fade, y0, farEdge, horizontal));
        const QPoint b(MapHelperX(fade, x1, farEdge, horizontal), MapHelperY(fade, y1, farEdge, horizontal));
        painter.setOpacity(Helper::Clamp(std::min(1.0f, fade) * 0.5f, 0.0f, 0.5f));
        painter.drawLine(a, b);
    }
}

void CSePa_Image::DrawPerspectiveLine(QPainter& painter)
{
    const int pick = PickMode();
    QLine line;
    // Mode 1 draws a vertical line through the hover x across the drawn image's height; mode 2 a
    // horizontal one through the hover y.
    if (pick == 1) line = QLine(m_HoverPos.x(), m_DrawnRect.top(), m_HoverPos.x(), m_DrawnRect.bottom());
    else if (pick == 2) line = QLine(m_DrawnRect.left(), m_HoverPos.y(), m_DrawnRect.right(), m_HoverPos.y());
    else return;
    if (line.p1() == QPoint(0, 0) || line.p2() == QPoint(0, 0)) return;
    painter.save();
    // A dark 3 px line under a white 1 px line keeps the guide visible on both light and dark
    // images.
    painter.setPen(QPen(QColor(0x2E2E2E), 3, Qt::SolidLine));
    painter.drawLine(line);
    painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    painter.drawLine(line);
    painter.restore();
}
