/*
 * Label geometry is computed from contentsRect(): the margin is clamped to zero or more, the image
 * area is the contents inset by it, and positions are divided by the contents size. Colours come
 * from ResolveStyleColor markers.
 */
#include "gui/image_labels.h"

#include "gui/style_sheet.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <algorithm>

namespace GUI {

namespace {

// A marker the style cannot resolve gives opaque black, so the background getters always return a
// colour.
QColor MarkerColorOrBlack(const char* marker)
{
    return ResolveStyleColor(QString::fromLatin1(marker)).value_or(QColor(0, 0, 0));
}

}  // namespace

CBaseLabel::CBaseLabel(QWidget* parent) : QLabel(parent) {}

void CBaseLabel::SetMargin(float margin) { m_fMargin = margin > 0.0f ? margin : 0.0f; }

QRectF CBaseLabel::GetContentsRectF() const { return QRectF(contentsRect()); }

QRectF CBaseLabel::GetImageArea() const
{
    const QRectF c = GetContentsRectF();
    // The comparison is strict, so a margin of exactly half a side leaves nothing. For example,
    // 100×40 contents with margin 5 give (x+5, y+5, 90, 30), while a margin of 20 gives zeros.
    if (2.0 * m_fMargin < c.width() && 2.0 * m_fMargin < c.height())
        return QRectF(c.x() + m_fMargin, c.y() + m_fMargin, c.width() - 2.0 * m_fMargin, c.height() - 2.0 * m_fMargin);
    return QRectF(0, 0, 0, 0);
}

QRectF CBaseLabel::GetPixmapRectF() const
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return QRectF(0, 0, 0, 0);
    return QRectF(0, 0, pm.width(), pm.height());
}

QPointF CBaseLabel::MapToImage(const QPointF& p) const
{
    const QRectF c = GetContentsRectF();
    const qreal w = c.width(), h = c.height();
    if (w <= 0 || h <= 0)
        return QPointF(0, 0);
    // The origin is not subtracted. For example, with a width of 200, x 50 maps to 0.25 and x 250
    // is clamped to 1.
    return QPointF(std::clamp(p.x() / w, 0.0, 1.0), std::clamp(p.y() / h, 0.0, 1.0));
}

QPointF CBaseLabel::MapToImage(const QPoint& p) const { return MapToImage(QPointF(p)); }

void CBaseLabel::DrawBorder(QPainter* painter) const
{
    if (!painter)
        return;
    painter->save();
    const QRect c = contentsRect();
    if (c.isValid()) {
        // The pen change stays inside save/restore. With no usable border colour, nothing is
        // drawn.
        if (const std::optional<QColor> colour = ResolveStyleColor(QStringLiteral("STYLE_BORDERCOLOR"))) {
            painter->setPen(QPen(*colour, 1, Qt::SolidLine));
            painter->drawLine(c.bottomLeft(), c.bottomRight());
            painter->drawLine(c.topRight(), c.bottomRight());
            painter->drawLine(c.topLeft(), c.topRight());
            painter->drawLine(c.topLeft(), c.bottomLeft());
        }
    }
    painter->restore();
}

QColor CBaseLabel::GetBackgroundColor() const { return MarkerColorOrBlack("STYLE_BACKGROUND"); }

QColor CBaseLabel::GetBackgroundColor2() const { return MarkerColorOrBlack("STYLE_BACKGROUND+2"); }

iCBaseLabel::iCBaseLabel(QWidget* parent) : QLabel(parent) {}

void iCBaseLabel::SetMargin(int margin) { m_iMargin = margin > 0 ? margin : 0; }

QRect iCBaseLabel::GetContentsRect() const { return contentsRect(); }

QRect iCBaseLabel::GetImageArea() const
{
    const QRect c = GetContentsRect();
    // The corners are inclusive. For example, contents spanning 0..99 with margin 5 give 5..94,
    // which is 90 pixels wide.
    if (c.isValid() && 2 * m_iMargin < c.width() && 2 * m_iMargin < c.height())
        return QRect(QPoint(c.left() + m_iMargin, c.top() + m_iMargin), QPoint(c.right() - m_iMargin, c.bottom() - m_iMargin));
    return QRect();
}

QRect iCBaseLabel::GetPixmapRect() const
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return QRect();
    return QRect(QPoint(0, 0), QPoint(pm.width() - 1, pm.height() - 1));
}

QPointF iCBaseLabel::MapToImage(const QPoint& p) const
{
    const QRect c = GetContentsRect();
    if (!c.isValid() || c.isEmpty())
        return QPointF(0, 0);
    // right − left + 1 is the inclusive width. For example, with 100 pixels, x 99 maps to 0.99, so
    // only points past the edge reach 1.
    const float w = float(c.right() - c.left() + 1);
    const float h = float(c.bottom() - c.top() + 1);
    return QPointF(std::clamp(float(p.x()) / w, 0.0f, 1.0f), std::clamp(float(p.y()) / h, 0.0f, 1.0f));
}

QColor iCBaseLabel::GetBackgroundColor() const { return MarkerColorOrBlack("STYLE_BACKGROUND"); }

}  // namespace GUI
