/*
 * Draws overlay primitives with a QPainter and fills QImages with two procedural patterns. Every
 * shadowed variant passes a lambda to DrawShadowed, which calls it twice with an offset: first at
 * (1, 1) in the shadow colour, then in place with the caller's pen. CircleRect and RoundedCentre
 * turn centres into Qt rectangles and whole-pixel points for the circle, arc and cross primitives.
 * DrawCheckerboard paints through a QPainter, while DrawColorWheel writes 32-bit pixels directly
 * via scanLine.
 */
#include "helper/painting.h"

#include "helper/maths.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRectF>

#include <cmath>

namespace Helper {

namespace {

const QColor kShadowColor(0x2E, 0x2E, 0x2E);

// draw(offset) paints the primitive moved by offset: once at (1, 1) in the shadow pen, once in place.
template <typename Draw>
void DrawShadowed(QPainter& painter, int penWidth, Draw draw)
{
    // The state is saved before the pen is copied, and restore undoes every change. The shadow is
    // drawn first so the primitive paints over it.
    painter.save();
    const QPen previous = painter.pen();
    QPen shadow = previous;
    shadow.setColor(kShadowColor);
    if (penWidth > 0) shadow.setWidth(penWidth);
    painter.setPen(shadow);
    draw(QPoint(1, 1));
    painter.setPen(previous);
    draw(QPoint(0, 0));
    painter.restore();
}

// QRect from two corners includes both, so c = (10, 10), r = 3 gives (7, 7)–(13, 13), 7 pixels
// wide.
QRect CircleRect(const QPoint& c, int r) { return QRect(QPoint(c.x() - r, c.y() - r), QPoint(c.x() + r, c.y() + r)); }

// The centre is snapped half away from zero, for example (2.5, −0.5) becomes (3, −1). The half
// size added later is not rounded.
QPointF RoundedCentre(const QPointF& c)
{
    return QPointF(RoundToInt(static_cast<float>(c.x())), RoundToInt(static_cast<float>(c.y())));
}

}  // namespace

void DrawRectOutline(QPainter& painter, const QRect& r, const QColor& color)
{
    if (!r.isValid()) return;
    painter.save();
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // Qt strokes a rectangle one pixel wider and taller than its size: pull right and bottom in by one.
    painter.drawRect(QRect(r.topLeft(), QPoint(r.right() - 1, r.bottom() - 1)));
    painter.restore();
}

void DrawBevelRect(QPainter& painter, const QRect& r, const QColor& light, const QColor& dark)
{
    if (!r.isValid()) return;
    painter.save();
    QPen pen = painter.pen();
    pen.setColor(dark);
    painter.setPen(pen);
    // Dark goes first so the light lines, drawn after, win at the shared corners: the top-right
    // and bottom-left corner pixels end up light.
    painter.drawLine(r.bottomRight(), r.topRight());
    painter.drawLine(r.bottomRight(), r.bottomLeft());
    pen.setColor(light);
    painter.setPen(pen);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.restore();
}

void DrawEllipse(QPainter& painter, const QPointF& c, float rx, float ry)
{
    // The negated test also skips NaN radii.
    if (!(rx > 0.0f && ry > 0.0f)) return;
    painter.drawEllipse(QRectF(QPointF(c.x() - rx, c.y() - ry), QPointF(c.x() + rx, c.y() + ry)));
}

void DrawCircle(QPainter& painter, const QPoint& c, int r)
{
    if (r <= 0) return;
    painter.drawEllipse(CircleRect(c, r));
}

void DrawCircle(QPainter& painter, const QPointF& c, float r) { DrawEllipse(painter, c, r, r); }

void DrawArc(QPainter& painter, const QPoint& c, int r, int startDeg, int spanDeg)
{
    if (r <= 0) return;
    // QPainter arc angles are in sixteenths of a degree, so 90 becomes 1440.
    painter.drawArc(CircleRect(c, r), startDeg * 16, spanDeg * 16);
}

void DrawArc(QPainter& painter, const QPointF& c, float r, float startDeg, float spanDeg)
{
    if (!(r > 0.0f)) return;
    // Worked example: 22.53° × 16 = 360.48, which rounds to 360.
    painter.drawArc(QRectF(c.x() - r, c.y() - r, 2.0f * r, 2.0f * r), RoundToInt(startDeg * 16.0f),
                    RoundToInt(spanDeg * 16.0f));
}

void DrawPolygon(QPainter& painter, const QPoint* points, int count)
{
    // A null array or a non-positive count draws nothing and leaves the painter untouched.
    if (!points || count <= 0) return;
    painter.save();
    painter.drawPolygon(points, count, Qt::OddEvenFill);
    painter.restore();
}

void DrawDiagonalCross(QPainter& painter, const QPointF& c, float size)
{
    const float h = size / 2.0f;
    const QPointF m = RoundedCentre(c);
    painter.drawLine(QLineF(m.x() - h, m.y() - h, m.x() + h, m.y() + h));
    painter.drawLine(QLineF(m.x() + h, m.y() - h, m.x() - h, m.y() + h));
}

void DrawCross(QPainter& painter, const QPointF& c, float size)
{
    const float h = size / 2.0f;
    const QPointF m = RoundedCentre(c);
    painter.drawLine(QLineF(m.x() - h, m.y(), m.x() + h, m.y()));
    painter.drawLine(QLineF(m.x(), m.y() - h, m.x(), m.y() + h));
}

void DrawShadowedLine(QPainter& painter, const QLine& line, int penWidth)
{
    // The lambda captures by reference and runs twice, once per offset.
    DrawShadowed(painter, penWidth, [&](const QPoint& o) { painter.drawLine(line.translated(o)); });
}

void DrawShadowedArc(QPainter& painter, const QPoint& c, int r, int startDeg, int spanDeg, int penWidth)
{
    DrawShadowed(painter, penWidth, [&](const QPoint& o) { DrawArc(painter, c + o, r, startDeg, spanDeg); });
}

void DrawShadowedArc(QPainter& painter, const QRect& rect, int startDeg, int spanDeg, int penWidth)
{
    DrawShadowed(painter, penWidth,
                 [&](const QPoint& o) { painter.drawArc(rect.translated(o), startDeg * 16, spanDeg * 16); });
}

void DrawShadowedCircle(QPainter& painter, const QPoint& c, int r, int penWidth)
{
    // Returning here skips the save, pen swap and restore entirely.
    if (r <= 0) return;
    DrawShadowed(painter, penWidth, [&](const QPoint& o) { DrawCircle(painter, c + o, r); });
}

void DrawShadowedDiagonalCross(QPainter& painter, const QPointF& c, float size, int penWidth)
{
    DrawShadowed(painter, penWidth, [&](const QPoint& o) { DrawDiagonalCross(painter, c + QPointF(o), size); });
}

void DrawShadowedCross(QPainter& painter, const QPointF& c, float size, int penWidth)
{
    DrawShadowed(painter, penWidth, [&](const QPoint& o) { DrawCross(painter, c + QPointF(o), size); });
}

bool DrawCheckerboard(QImage* image, int n, const QColor& background, const QColor& cell)
{
    if (!image || image->isNull() || n < 1 || !background.isValid() || !cell.isValid()) return false;
    QPainter painter(image);
    if (!painter.isActive()) return false;
    // Source mode replaces pixels, alpha included, instead of blending the background with the old
    // contents.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image->rect(), background);

    const int width = image->width(), height = image->height();
    // Worked example: 800×600 with n = 10 gives s = 80; with n = 100 the 8 pixels are raised to
    // 16.
    const float s = Max(static_cast<float>(width > height ? width : height) / static_cast<float>(n), 16.0f);
    // Cells beyond the image are skipped by leaving the loops: a huge n then costs nothing.
    for (int i = 0; i < n; ++i) {
        const float y = static_cast<float>(i) * s;
        if (y >= static_cast<float>(height)) break;
        // Only the last row and column grow by one pixel, to cover the edge left by float steps.
        const float f = i == n - 1 ? 1.0f : 0.0f;
        // Even rows start at column 1 and odd rows at 0, so cell (0, 0) stays background.
        for (int j = (i % 2 == 0) ? 1 : 0; j < n; j += 2) {
            const float x = static_cast<float>(j) * s;
            if (x >= static_cast<float>(width)) break;
            const float e = j == n - 1 ? 1.0f : 0.0f;
            painter.fillRect(QRectF(x, y, s + e, s + f), cell);
        }
    }
    return true;
}

bool DrawColorWheel(QImage* image, float margin, float innerRadius, float outerSaturation, float innerSaturation,
                    float value, bool clear, bool opaqueClear)
{
    outerSaturation = Clamp(outerSaturation, 0.0f, 1.0f);
    innerSaturation = Clamp(innerSaturation, 0.0f, 1.0f);
    if (margin <= 0.0f) margin = 0.0f;
    if (innerRadius <= 0.0f) innerRadius = 0.0f;
    // Negative margin and radius are zeroed before validation. Depth 32 is required because each
    // scan line is written as QRgb values.
    if (!image || image->isNull() || image->depth() != 32) return false;

    const int width = image->width(), height = image->height();
    // Worked example: 201×100 gives the smaller side 100, so the outer radius is 50 − margin and
    // the centre is (101, 50).
    const float outerRadius =
        static_cast<float>(RoundToInt(static_cast<float>(width < height ? width : height) * 0.5f)) - margin;
    if (outerRadius <= 0.0f || innerRadius > outerRadius) return false;
    const int cx = RoundToInt(static_cast<float>(width) * 0.5f);
    const int cy = RoundToInt(static_cast<float>(height) * 0.5f);

    if (clear) image->fill(opaqueClear ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));

    const float ring = outerRadius - innerRadius;
    const QPointF centre(cx, cy);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float dx = static_cast<float>(cx) - static_cast<float>(x);
            const float dy = static_cast<float>(cy) - static_cast<float>(y);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the ring keep their current value, whether cleared or original.
            if (d < innerRadius || d > outerRadius) continue;
            // A ring of width 0 (inner radius equal to the outer one) takes the inner saturation.
            const float t = ring > 0.0f ? Clamp((d - innerRadius) / ring, 0.0f, 1.0f) : 0.0f;
            // Clamp takes its bounds in either order, so outerSaturation below innerSaturation
            // also works.
            const float saturation = Clamp(innerSaturation + t * (outerSaturation - innerSaturation),
                                           innerSaturation, outerSaturation);
            // AngleBetween runs from pixel to centre. A pixel straight above the centre sees 270,
            // giving hue 0 (red); a pixel to the right sees 180, giving hue 0.25, so hue grows
            // clockwise.
            const float hue = Clamp(
                WrapToRange(270.0f - AngleBetween(QPointF(x, y), centre), 0.0f, 360.0f, true) / 360.0f, 0.0f, 1.0f);
            line[x] = QColor::fromHsvF(hue, saturation, value, 1.0f).rgba();
        }
    }
    return true;
}

}  // namespace Helper
