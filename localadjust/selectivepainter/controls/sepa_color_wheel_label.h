#pragma once

// The colour wheel itself: a square label rendering a disc of hues (red straight above the centre, blue
// counter-clockwise at 120 degrees, green at 240) that fade into white towards the centre, once smooth and
// once as a grating of 30 hue fields by 6 whiteness steps. The current colour of its page is marked with a
// cross, and a click on the disc picks the colour under the pointer.

#include "gui/image_labels.h"
#include "helper/image_buffer.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRgb>

#include <array>

class CSePa_ColorWheel;
class QCursor;

// The wheel's pixel rule, free of widgets.
namespace SePaWheel {

// 1 - d / radius at distance d from the centre; the grating keeps the steps 0, 0.2, ... 1.0. Negative
// outside the disc.
float Whiteness(float distance, int radius, bool grating);
// The hue angle of pixel about centre: 0 straight above, growing counter-clockwise, in [0, 360); the grating
// keeps multiples of 12 degrees (up to 360).
float HueAngle(const QPoint& centre, const QPoint& pixel, bool grating);
// The fully saturated hue at the angle (brightest channel at 255), the hue pair mixed by angle / 120.
QColor Hue(float angle);
// The colour of pixel for a wheel of that radius about centre; transparent (0) outside the disc.
QRgb PixelColor(const QPoint& centre, int radius, const QPoint& pixel, bool grating);

}  // namespace SePaWheel

class CSePa_ColorWheelLabel : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    enum EImage { kSmooth = 0, kGrating = 1 };
    // The margin between the disc and the label's edge.
    static constexpr int kRim = 16;

    explicit CSePa_ColorWheelLabel(CSePa_ColorWheel* wheel);
    ~CSePa_ColorWheelLabel() override;

    // Renders both images at the label's current size and marks the wheel's colour. Throws
    // Helper::CExceptionInvalidParameter for a label without area; the label's own events never call it then.
    void CreateImage();
    // The marker at the mean position of the shown image's pixels nearest to the wheel's colour; none for
    // black (or no colour at all) or without an image.
    void SetCurrentColorPos();
    // The shown image's pixel at position; transparent black outside it.
    QColor ColorAt(const QPoint& position) const;

    // CreateImage for a label with area; a label squeezed to nothing has no wheel: the images are emptied
    // and the marker cleared instead, since a throw out of an event handler would end the program.
    void CreateImageIfPossible();
    void SetShownImage(int image) { m_iShownImage = image; }
    int ShownImage() const { return m_iShownImage; }
    const QImage& Image(int image) const { return m_Images[std::size_t(image)]; }
    // (0, 0) when there is none.
    QPoint Marker() const { return m_Marker; }
    int Radius() const { return m_iRadius; }
    QPoint Centre() const { return m_Centre; }
    bool IsOverColor() const { return m_bOverColor; }

signals:
    void SigColorSelect(QColor colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ClearImages();
    // Writes the colour of a + (b - a) x factor, brightened to full and mixed with white by whiteness, as the
    // pixel's ARGB32 word (what a one-pixel point drawn with the Source mode leaves).
    static void DrawWheelPixel(quint32* pixel, const QColor& a, const QColor& b, const QColor& white, float factor,
                               float whiteness);
    void UpdateCursor(const QCursor& cursor);
    void RestoreCursor();

    CSePa_ColorWheel* m_pWheel = nullptr;
    QPoint m_Marker;
    int m_iRadius = 0;
    int m_iShownImage = kSmooth;
    bool m_bOverColor = false;
    // The override cursor the label set, so it restores only its own.
    bool m_bOwnCursor = false;
    std::array<Helper::CARGB32Buffer, 2> m_Buffers;
    std::array<QImage, 2> m_Images;
    QPoint m_Centre;
};
