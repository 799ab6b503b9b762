#pragma once

// The selective painter's central image view. It shows the painter's work image (or, while the right button
// is held, the unprocessed preview image) fitted to the view at zoom 1 and zoomable up to ten screen pixels
// per image pixel, with the selected mask as a coloured overlay, the pick preview, the brush at the cursor
// and the texture-perspective guides; it turns presses, moves and releases into the painter's blocks.
//
// Update flags (SigUpdate, shared by the painter's panels): 1 the work image changed, 2 the radar image,
// 4 the brush at the cursor, 8 the pick preview at the cursor, 16 the selected mask type, 32 only the brush
// rectangles need repainting.
//
// The owner may answer null for the painter and the container: the view then acts as with no tool and draws
// only the image. GUI thread only.

#include "sepa_view_layout.h"

#include "gui/image_labels.h"
#include "helper/image_buffer.h"
#include "helper/maths.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>

class CShortcutManager;
class CSePa_Painter;
class ISePa_Host;
class QPainter;

class CSePa_Image : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    CSePa_Image(ISePa_Host* host, QWidget* parent = nullptr);
    ~CSePa_Image() override;

    // Start values: zoom 1, centred, no positions, not dragging.
    void Init();
    void ClearImage();
    void InitShortcuts(CShortcutManager* manager);

    // Runs the painter's follow-up work for the flags, rebuilds the display image on bit 1 and repaints (only
    // the brush rectangles on bit 32 without bit 1).
    void Refresh(quint32 flags);
    void UpdateDisplayImage();
    void SetZoom(const QPointF& centre, float zoom);
    void SetZoomFromFactor(float factor);
    void UpdateLayout();

    float GetMaxZoom() const;
    float GetZoom1To1(float factor) const;
    float GetZoomFactor() const;
    float Zoom() const { return m_fZoom; }
    QPointF Centre() const { return m_Centre; }
    float DisplayScale() const { return m_fDisplayScale; }
    QPointF PanScale() const { return m_PanScale; }
    QRect DrawnRect() const { return m_DrawnRect; }
    Helper::CRectF ZoomArea() const { return m_ZoomArea; }
    QPoint CursorPos() const { return m_CursorPos; }
    QPoint HoverPos() const { return m_HoverPos; }
    bool IsDragging() const { return m_bDragging; }
    bool IsDragMoved() const { return m_bDragMoved; }
    bool IsShowingSource() const { return m_bShowSource; }
    const QImage& DisplayImage() const { return m_DisplayImage; }

    QRect GetVisibleImageRect() const;
    QPointF MapToImageRel(const QPoint& p) const;
    QPoint MapToImagePixel(const QPoint& p) const;
    void UpdateCursorPos(const QPoint& p);
    void UpdateCursor();
    void UpdateBrushRects();
    void ResetBrushRects();
    QRect BrushRect() const { return m_BrushRect; }
    QRect PreviousBrushRect() const { return m_PreviousBrushRect; }
    QRegion GetBrushRegion() const;
    bool IsLargeEnoughForHelper() const;
    int MapHelperX(float& fade, float v, bool mirror, bool horizontal) const;
    int MapHelperY(float& fade, float v, bool mirror, bool horizontal) const;
    static float FadeOpacity(int distance) { return SePaView::FadeOpacity(distance); }

signals:
    void SigImageEntered();
    void SigUpdate(quint32 flags);
    void SigSetZoomAera(Helper::CRectF area);
    // Declared for the central controls' connection; the view does not emit it.
    void SigPickPerspective(int mode);
    void SigSetPerspective(float value);

public slots:
    void OnSetZoomCenter(QPointF centre);
    void OnDoubleClick(QPointF rel);
    void OnWheel(int delta);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoom1To1();
    void OnZoomMin();
    void OnHideOnMaskControls();
    void OnShowOnMaskControls();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CSePa_Painter* Painter() const;
    int Mode() const;
    int BlockState() const;
    bool IsPaintMode() const;
    int PickMode() const;
    bool IsInsideVisible(const QPoint& p) const;
    void StartPan(const QPoint& p);
    void StepZoom(float factor);
    void RestoreOwnCursor();

    void DrawLayers(QPainter& painter);
    void DrawBrush(QPainter& painter);
    void DrawPerspectiveHelper(QPainter& painter);
    void DrawPerspectiveLines(QPainter& painter, int mirror, bool horizontal);
    void DrawPerspectiveLine(QPainter& painter);

    ISePa_Host* m_pHost = nullptr;
    bool m_bDragging = false;
    bool m_bDragMoved = false;
    bool m_bShowSource = false;
    float m_fZoom = 1.0f;
    float m_fDisplayScale = 1.0f;
    QPoint m_CursorPos{-1, -1};
    QPoint m_PressPos;
    QPointF m_DragAnchor;
    QPointF m_Centre{0.5, 0.5};
    QPointF m_PanScale{1.0, 1.0};
    QPoint m_HoverPos{-1, -1};
    QPoint m_LastPressPos{-1, -1};
    QRect m_DrawnRect;
    Helper::CRectF m_ZoomArea;
    QRect m_PreviousBrushRect;
    QRect m_BrushRect;
    QImage m_DisplayImage;
    Helper::CARGB32Buffer m_DisplayBuffer;
    // Set while the override cursor on the stack is the one this view pushed.
    bool m_bOwnCursor = false;
};
