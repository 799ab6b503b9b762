#pragma once

// The colour module's pictures: the zoomable image view (the layers' result, the unchanged preview or a colour
// wheel to pick target colours from, with an overlay of the unpickable pixels or of the open layer's mask), the
// overview with the visible part framed, the histogram strip and the magnifier that follows the mouse while a
// source colour is picked. The dialog owns the image buffers and runs the engine; these widgets ask it for both.
// GUI thread only.

#include "gui/image_labels.h"
#include "helper/image_buffer.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class CColorModule;

namespace ColorModule {

class CMagnifier;

// a + t (b - a), held to the range between a and b (in either order).
float LerpClamped(double a, double b, float t);
// Pixel indices of a normalised point: trunc(x w) held to 0..w-1, likewise y; (0, 0) for a null image.
QPointF GetPixelCoordinate(const QImage& image, const QPointF& point);
// The pixel at a normalised point (opaque unless withAlpha). False, colour black, for a null image or a point
// outside 0..1.
bool GetPixelColor(QColor& colour, const QImage& image, bool withAlpha, const QPointF& point);

class CImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    // module: the dialog whose images are shown; null shows nothing.
    CImage(QWidget* parent, CColorModule* module);
    ~CImage() override;

    void Update(uint flags);

    float GetMaxZoom() const;
    float GetZoomFor1To1(float factor) const;
    float GetZoomSliderPos() const;
    void SetZoomFromSlider(float position);
    void SetZoom(const QPointF& centre, float zoom);

    bool CreateColorWheelImage();
    bool GeneratePickableMask();
    bool CreateModifiedMask();

    // A widget point in normalised coordinates of the displayed image; (-1, -1) without a picture.
    QPointF MapToDisplayImage(const QPointF& widgetPoint) const;
    bool IsPickable(const QPointF& point) const;

    void SetShowColorWheel(bool show) { m_bShowColorWheel = show; }
    bool IsShowColorWheel() const { return m_bShowColorWheel; }
    void SetShowOriginal(bool show) { m_bShowOriginal = show; }
    bool IsShowOriginal() const { return m_bShowOriginal; }

    float GetZoom() const { return m_fZoom; }
    QPointF GetZoomCenter() const { return m_ZoomCenter; }
    QRectF GetImageRect() const { return m_ImageRect; }
    QRectF GetZoomArea() const { return m_ZoomArea; }
    float GetScreenScale() const { return m_fScreenScale; }
    bool IsMouseInside() const { return m_bMouseInside; }
    const QImage& GetDisplayImage() const { return m_DisplayImage; }
    const QImage& GetOverlayImage() const { return m_OverlayImage; }
    const QImage& GetWheelImage() const { return m_WheelImage; }
    const Helper::CMono16Buffer& GetMaskBuffer() const { return m_MaskBuffer; }
    CMagnifier* GetMagnifier() const { return m_pMagnifier; }

signals:
    void SigUpdate(uint flags);
    void SigSetZoomArea(QRectF area);
    void SigSetSrcColor(QColor colour, QPointF point);
    void SigSetDstColor(QColor colour, QPointF point);
    void SigMouseColor(bool inside, QColor colour);

public slots:
    void OnSetZoomCenter(QPointF centre);
    void OnDoubleClick(QPointF point);
    void OnWheel(int delta);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoom1To1();
    void OnSaveModifiedMask();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The images the view reads; invalid views without a dialog.
    Helper::SImageView ResultView() const;
    Helper::SImageView MaskSourceView() const;
    int SrcPickLayer() const;
    int DstPickLayer() const;
    // The zoom factor of the image against the area along the tighter side; 0 when either is empty.
    float AreaRatio() const;
    void UpdateGeometry();
    void Recalculate();
    bool UpdateDisplayImage();
    bool UpdateMaskOverlay();
    void UpdateCursor();
    void UpdateMagnifier();
    void RemoveCursor();

    CColorModule* m_pModule = nullptr;
    bool m_bHasModule = false;

    float m_fZoom = 1.0f;
    float m_fSavedZoom = -1.0f;
    QPointF m_ZoomCenter{0.5, 0.5};
    QRectF m_ImageRect;
    QRectF m_ZoomArea;
    float m_fScreenScale = 1.0f;
    QPointF m_MousePos;
    bool m_bMouseInside = false;
    bool m_bShowOriginal = false;
    bool m_bShowColorWheel = false;
    bool m_bCursorSet = false;   // the view set the application's override cursor

    Helper::CARGB32Buffer m_DisplayBuffer;
    QImage m_DisplayImage;
    Helper::CMono16Buffer m_MaskBuffer;
    Helper::CARGB32Buffer m_OverlayBuffer;
    QImage m_OverlayImage;
    Helper::CARGB32Buffer m_WheelBuffer;
    QImage m_WheelImage;
    CMagnifier* m_pMagnifier = nullptr;
};

class CRadarImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    CRadarImage(QWidget* parent, CColorModule* module);

    bool UpdateImage();
    QRectF GetRadarImageRect() const { return m_RadarImageRect; }
    QRectF GetZoomArea() const { return m_ZoomArea; }
    const QImage& GetImage() const { return m_Image; }

signals:
    void SigUpdate(uint flags);
    void SigWheel(int delta);
    void SigSetZoomCenter(QPointF centre);

public slots:
    void OnSetZoomArea(QRectF area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void EmitCentre(const QPointF& widgetPoint);

    CColorModule* m_pModule = nullptr;
    Helper::CRGB48Buffer m_ScaledBuffer;
    Helper::CARGB32Buffer m_Buffer;
    QImage m_Image;
    QRectF m_RadarImageRect;
    QRectF m_ZoomArea;
};

class CHistogrammImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    CHistogrammImage(QWidget* parent, CColorModule* module);

    bool UpdateImage();
    const QImage& GetImage() const { return m_Image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CColorModule* m_pModule = nullptr;
    Helper::CARGB32Buffer m_Buffer;
    QImage m_Image;
};

// A frameless tool window beside the mouse: the 7 x 7 screen positions around it, ten pixels a cell.
class CMagnifier : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCells = 7;
    static constexpr int kCellSize = 10;

    explicit CMagnifier(CImage* view);

    QImage& Image() { return m_Image; }
    const QImage& Image() const { return m_Image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CImage* m_pView = nullptr;
    QImage m_Image;
};

}   // namespace ColorModule
