#pragma once

// The before/after window's view: the processed image at one image pixel per screen pixel on a canvas the
// user pans, the original sampled at the same place, a radar thumbnail to move around in and a lens that
// magnifies three times. Everything is in widget pixels unless a name says normalised.

#include "gui/image_labels.h"
#include "helper/image_buffer.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>

class CSRCompareWindow;

class CSuRe_Image : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    // Update flags, applied in this order: checkerboards, fit (with the record's start centre), lens reset,
    // radar image, view, lens, repaint.
    enum EUpdate : quint32 {
        eREPAINT = 0x01, eFIT = 0x02, eSTART_CENTRE = 0x04, eCHECKERBOARDS = 0x08,
        eVIEW = 0x10, eRADAR = 0x20, eLENS_RESET = 0x40, eLENS = 0x80,
    };
    static constexpr int kBorder = 6;            // image area inside the widget
    static constexpr float kLensFactor = 3.0f;
    static constexpr int kLensOffset = 20;       // beside the mouse in placement 1
    static constexpr int kLensSideMargin = 62;   // added to the radar box before the lens changes sides

    explicit CSuRe_Image(CSRCompareWindow* window);

    void Update(quint32 flags);
    // All rectangles empty, offset and centre 0, lens sides +1, no drag.
    void ResetView();
    void ReleaseImages();
    void FitCanvas(double x, double y);
    void SetViewCentre(double x, double y);
    // A checkerboard of 10 x 10 squares: the background colour scaled to percent - 10 and to percent.
    static QImage MakeCheckerboard(const QSize& size, int percent, Helper::CGrowingBuffer<uint>& buffer);

    const QRect& Background() const { return m_Background; }
    const QRect& ImageArea() const { return m_ImageArea; }
    const QRect& Canvas() const { return m_Canvas; }
    QPoint CanvasOffset() const { return m_Offset; }
    const QRect& View() const { return m_View; }
    const QRect& VisibleCanvas() const { return m_VisibleCanvas; }
    const QRect& Shown() const { return m_Shown; }
    double CentreX() const { return m_fCentreX; }
    double CentreY() const { return m_fCentreY; }
    const QRectF& VisibleRegion() const { return m_VisibleRegion; }
    const QRect& RadarBox() const { return m_RadarBox; }
    const QRect& Radar() const { return m_Radar; }
    const QRect& RadarFrame() const { return m_RadarFrame; }
    const QRect& RadarMarker() const { return m_RadarMarker; }
    bool IsZoomedIn() const { return m_bZoomedIn; }
    bool IsRadarShown() const;
    const QRect& Lens() const { return m_Lens; }
    const QRect& LensInner() const { return m_LensInner; }
    const QRect& LensRegion() const { return m_LensRegion; }
    bool IsLensShown() const { return m_bLensShown; }
    int LensSideX() const { return m_iLensSideX; }
    int LensSideY() const { return m_iLensSideY; }
    int DragMode() const { return m_iDragMode; }
    int DividerColumn() const { return m_iDividerColumn; }
    // Where the view's top left lies in the widget: centred in the image area.
    QPoint ViewOrigin() const;
    const QImage& ViewImage() const { return m_ViewImage; }
    const QImage& RadarImage() const { return m_RadarImage; }
    const QImage& LensImage() const { return m_LensImage; }
    const QImage& AreaBoard() const { return m_AreaBoard; }
    const QImage& RadarBoard() const { return m_RadarBoard; }
    // The five buffers, in the order area board, radar board, view, radar, lens.
    const Helper::CGrowingBuffer<uint>& Buffer(int i) const { return m_Buffers[i]; }

    // Places the lens for the mouse at p; true when a lens was placed.
    bool UpdateLens(const QPoint& p);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Mode() const;
    bool SideBySide() const { const int m = Mode(); return m == 2 || m == 3; }
    // Canvas width of one image (half the canvas side by side) and the canvas height.
    int ImageWidth() const;
    void UpdateVisible();
    void UpdateZoomedIn();
    bool RenderView();
    bool RenderRadar();
    bool RenderLens();
    void CentreFromRadar(const QPoint& p);
    // The image pixel under the view position, the same in both halves side by side.
    QPoint ImagePointAt(const QPoint& viewPos) const;
    void PaintBevel(QPainter& painter, const QRect& r) const;
    void PaintDivider(QPainter& painter, int x, int top, int bottom) const;

    CSRCompareWindow* m_pWindow;
    QRect m_Background, m_ImageArea, m_Canvas, m_View, m_VisibleCanvas, m_Shown;
    QPoint m_Offset;
    double m_fCentreX = 0.0, m_fCentreY = 0.0;
    QRectF m_VisibleRegion;
    QRect m_RadarBox, m_Radar, m_RadarFrame, m_RadarMarker;
    bool m_bZoomedIn = false;
    QRect m_Lens, m_LensInner, m_LensRegion;
    bool m_bLensShown = false;
    int m_iLensDivider = 0;
    int m_iLensSideX = 1, m_iLensSideY = 1;
    int m_iDividerColumn = 0;
    int m_iDragMode = 0;
    QPoint m_LastMouse, m_DragStart;
    QImage m_AreaBoard, m_RadarBoard, m_ViewImage, m_RadarImage, m_LensImage;
    Helper::CGrowingBuffer<uint> m_Buffers[5];
};
