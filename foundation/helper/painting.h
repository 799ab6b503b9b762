#pragma once

// Painter primitives for overlays and two procedural image fills.
//
// Every primitive takes the painter first and draws with the painter's current pen unless it names a
// colour. The shadowed variants save the painter state, draw the primitive one pixel right and one pixel
// down with a copy of the current pen in the shadow colour 0x2E2E2E (and with penWidth when it is above 0;
// otherwise the current width), put the previous pen back, draw the primitive itself and restore the state,
// so the painter leaves them as it came in.

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRect>

class QImage;
class QPainter;

namespace Helper {

// The outline covering exactly r's pixels with a 1-pixel pen of the colour; nothing for an invalid r.
void DrawRectOutline(QPainter& painter, const QRect& r, const QColor& color);
// Right and bottom edges in dark, then top and left in light (so (left, top) is light and (right, bottom)
// dark); nothing for an invalid r.
void DrawBevelRect(QPainter& painter, const QRect& r, const QColor& light, const QColor& dark);
// Only when both radii are above 0.
void DrawEllipse(QPainter& painter, const QPointF& c, float rx, float ry);
// Only when r > 0: the ellipse in the rectangle with corners c − (r, r) and c + (r, r).
void DrawCircle(QPainter& painter, const QPoint& c, int r);
void DrawCircle(QPainter& painter, const QPointF& c, float r);
// Angles in degrees (Qt's convention: 0 at three o'clock, counter-clockwise); only when r > 0.
void DrawArc(QPainter& painter, const QPoint& c, int r, int startDeg, int spanDeg);
// As above in the square of side 2r around c; angles × 16 rounded half away from zero.
void DrawArc(QPainter& painter, const QPointF& c, float r, float startDeg, float spanDeg);
// Odd-even fill; nothing for count <= 0.
void DrawPolygon(QPainter& painter, const QPoint* points, int count);
// An "×" of half size size / 2 around c rounded to whole pixels.
void DrawDiagonalCross(QPainter& painter, const QPointF& c, float size);
// A "+" of half size size / 2 around c rounded to whole pixels.
void DrawCross(QPainter& painter, const QPointF& c, float size);

void DrawShadowedLine(QPainter& painter, const QLine& line, int penWidth);
void DrawShadowedArc(QPainter& painter, const QPoint& c, int r, int startDeg, int spanDeg, int penWidth);
void DrawShadowedArc(QPainter& painter, const QRect& rect, int startDeg, int spanDeg, int penWidth);
void DrawShadowedCircle(QPainter& painter, const QPoint& c, int r, int penWidth);
void DrawShadowedDiagonalCross(QPainter& painter, const QPointF& c, float size, int penWidth);
void DrawShadowedCross(QPainter& painter, const QPointF& c, float size, int penWidth);

// Fills image with background and draws every other cell in cell, the top-left cell being background. n is
// the number of cells along the longer side; a cell is max(longer side / n, 16) pixels, the cells of the
// last column and row one pixel larger. False for a null image, n < 1, an invalid colour or an image a
// painter cannot draw on.
bool DrawCheckerboard(QImage* image, int n, const QColor& background, const QColor& cell);

// A hue/saturation wheel centred in a 32-bit image: red at the top, hue growing clockwise, saturation
// running from innerSaturation at innerRadius to outerSaturation at the outer radius (half the smaller
// side, rounded, minus margin). Pixels outside the ring are left alone; with clear the image is first
// filled with black (opaque with opaqueClear, else transparent). False for a null or non-32-bit image, an
// outer radius of 0 or less, or innerRadius beyond it.
bool DrawColorWheel(QImage* image, float margin, float innerRadius, float outerSaturation, float innerSaturation,
                    float value, bool clear, bool opaqueClear);

}  // namespace Helper
