#pragma once

// The large preview of the RAW adjustment window: shows the developed preview of the selected image (or the
// undeveloped source while the right button is held), zooms and pans, applies a display brightness, reports
// the colour under the mouse, draws the grid and runs the module's two picking modes (a neutral colour for
// the white balance, a horizon line for the rotation). Its calculation cycle comes from CRawModuleLabel.

#include "raw_module_label.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>

class QPainter;

// The numbers behind the preview, free of widgets so they can be checked as tables. Sizes are the image
// area A and the picture P; an empty one of either makes every rule answer its neutral value.
namespace RawPreview {

// Zoom steps: the out step is the single-precision value just below 1 / 1.1, so in and out do not cancel
// exactly (SetZoom clamps the rest away at 1).
constexpr float kZoomInStep = 1.1f;
constexpr float kZoomOutStep = 0.90909088f;

struct SGeometry
{
    QRectF rDisplayed;        // the zoomed picture in widget coordinates; empty when nothing can be shown
    QSizeF zoomed;            // Z: the fitted size times the zoom
    double dFitX = 1.0;       // A.width / F.width
    double dFitY = 1.0;       // A.height / F.height
    double dCentreX = 0.5;    // the view centre after clamping
    double dCentreY = 0.5;
};

// Places the picture: fitted into the area, zoomed, the view centre clamped so a picture larger than the area
// always covers it and a smaller one is centred. An empty area or picture, a zero fitted size or a zoom that
// is not positive give an empty rectangle and leave fit ratios and centre as they were given.
SGeometry ComputeGeometry(const QRectF& area, const QSizeF& picture, float zoom, double centreX, double centreY,
                          double fitX = 1.0, double fitY = 1.0);
// Ten times the zoom that shows one picture pixel per screen pixel, at least 1; 0 for an empty area or picture.
float MaxZoom(const QSizeF& area, const QSizeF& picture);
// False when the fit already enlarges the picture 7.5 times or more, or for an empty area or picture.
bool CanZoom(const QSizeF& area, const QSizeF& picture);
// The zoom that shows one picture pixel per screen pixel; 0 for an empty area or picture.
float OneToOneZoom(const QSizeF& area, const QSizeF& picture);
// The zoom slider's position 0..1 for a zoom, on a logarithmic scale up to maxZoom.
float ZoomFactor(float zoom, float maxZoom);
// The zoom for a slider position: 1.1 to the power of factor · L clamped to [0, L], L = log₁.₁(maxZoom).
float ZoomFromFactor(float factor, float maxZoom);

struct SHorizon
{
    int iPicked = 0;        // the rotation the line asks for, in slider units (1/60 degree)
    int iOrientation = 0;   // 0..3: the axis the line is closest to, counting the current rotation
};
// The rotation that makes a line of angle `angle` (degrees, 0 <= angle < 360, counter-clockwise as Qt
// measures it) straight, starting from the slider's current position.
SHorizon HorizonRotation(double angle, int currentRotation);

// The 8-bit display brightness: v = trunc(255 · (i/255)^(1/brightness)) in single precision, 255 for any
// value outside 0..255.
void BuildBrightnessTable(float brightness, int table[256]);
// Maps red, green and blue of every pixel of an ARGB32 or RGB32 image through the table; alpha stays.
void ApplyBrightnessTable(QImage& image, const int table[256]);

// The distance between grid lines for the contents size and the grid control's cell size factor 0..1.
int GridSpacing(const QSize& contents, float sizeFactor);

// Position of a widget point on the displayed picture (0..1 across it): the point is first limited to the
// contents rectangle; (-1, -1) when the area is empty or the displayed rectangle has no size.
QPointF PositionOnImage(const QPointF& point, const QRectF& contents, const QRectF& area, const QRectF& displayed);
// Strictly inside the contents rectangle and on the picture (both coordinates of position in [0, 1)).
bool IsOverImage(const QPointF& point, const QRectF& contents, const QPointF& position);

}  // namespace RawPreview

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT
public:
    explicit CRawModuleImage(QObject* owner, QWidget* parent = nullptr);

    // Back to the state of a fresh opening (without touching a running calculation): the whole picture,
    // brightness 1, no pick.
    void Reset();
    // Drops every picture the preview holds.
    void ClearImages();
    // The dialog's update entry: recalculates or refreshes the preview of the series image exposureIndex,
    // sets the pick cursor and reports the colour under the mouse.
    void RequestUpdate(bool recalculate, int exposureIndex, const SRawModuleData& values);

    Helper::CGrowingBuffer<ushort>* GetResultBuffer() override;
    void OnImageShown(const Helper::SImageView& view) override;

    // Zoom, for the view options and the shortcuts. Each does nothing while the area or the picture is empty.
    float GetMaxZoom() const;
    bool CanZoom() const;
    void SetZoom(float zoom);
    void ZoomBy(float factor);
    // Zoom `factor` times the one-to-one zoom, centred on the picture point (x, y).
    void ZoomToPoint(double x, double y, float factor);
    float GetZoomFactor() const;
    void SetZoomFromFactor(float factor);
    float GetZoom() const { return m_fZoom; }
    float GetBrightness() const { return m_fBrightness; }
    void SetBrightness(float brightness) { m_fBrightness = brightness; }
    QPointF GetViewCentre() const { return QPointF(m_dCentreX, m_dCentreY); }
    void SetViewCentre(double x, double y);
    QRectF GetDisplayedRect() const { return m_rDisplayed; }
    bool IsMouseOverImage() const { return m_bMouseOverImage; }
    int HorizonState() const { return m_iHorizonState; }
    int PickedRotation() const { return m_iPickedRotation; }
    int RotationLimit() const { return m_iRotationLimit; }
    bool IsInBounds() const { return m_bInBounds; }
    QLineF HorizonLine() const { return m_HorizonLine; }

    // Whether the last paint drew the grid overlay; the controls panel compares it with what it wants shown.
    bool GridDrawn() const { return m_bGridDrawn; }
    // 0 idle, 1 panning, 2 colour picking, 3 horizon picking.
    int Mode() const { return m_eMode; }

    int m_eMode = 0;
    bool m_bGridDrawn = false;

signals:
    void SigPickColor(bool bState);
    void SigSetColor(QColor color);
    void SigPickRotate(bool bState);
    void SigSetRotate(int iAngle);
    void SigMouseColor(bool bValid, QColor color);

public slots:
    void OnWheel(int iDelta);
    void OnZoomIn();
    void OnZoomOut();
    void OnPickColor(bool bState);
    void OnPickRotate(bool bState);
    void OnResetZoom();
    void OnAbort();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Reset() without its log line, for the construction.
    void ResetState();
    void StartPickingRotate();
    void PickRotate(const QPointF& point);
    // Places the picture for the current size, zoom and centre (the geometry every paint starts with).
    void UpdateGeometry();
    QPointF PositionOf(const QPointF& point) const;
    bool OverImage(const QPointF& point) const;
    // The pixmap's colour at a position on the displayed picture; false without a pixmap.
    bool ColorAt(const QPointF& position, QColor* color) const;
    // The override cursor of the current pick mode.
    void ApplyPickCursor();
    // Reports the colour under the mouse to the top controls.
    void ReportMouseColor();
    void RepaintWidgetUnderCursor();
    void DrawPictureLayer(QPainter& painter, const QRectF& area);
    bool DrawGrid(QPainter& painter);
    void DrawRotationCircle(QPainter& painter);
    void DrawHorizonLine(QPainter& painter);

    bool m_bMouseOverImage = false;
    bool m_bZoomResetPending = false;
    float m_fZoom = 1.0f;
    float m_fBrightness = 1.0f;
    double m_dCentreX = 0.5;
    double m_dCentreY = 0.5;
    double m_dFitX = 1.0;
    double m_dFitY = 1.0;
    double m_dLastPanX = 0.0;
    double m_dLastPanY = 0.0;
    QRectF m_rDisplayed;
    QImage m_Canvas;
    QImage m_Layer;
    int m_iHorizonState = 1;
    int m_iCurrentRotation = 0;
    int m_iPickedRotation = 0;
    int m_iRotationLimit = 0;
    int m_iLineOrientation = 0;
    bool m_bInBounds = false;
    QLineF m_HorizonLine;
    float m_fTableBrightness = 0.0f;
    int m_BrightnessTable[256] = {};
    // Pointer position of the last move, for the colour under the mouse between moves.
    QPointF m_MousePos;
};
