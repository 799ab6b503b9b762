/*
 * Computes the selective painter view's geometry as pure functions. ComputeLayout fits the image
 * into the view area and scales it by the zoom. Per axis, LayoutAxis clamps the wanted centre and
 * places the zoomed image, and ComputeLayout then derives the visible part in relative image
 * coordinates. The zoom helpers convert between a zoom and a 0..1 slider position on a base-1.1
 * logarithmic scale whose top is GetMaxZoom. The mapping helpers carry widget points through the
 * drawn rectangle into relative or pixel image positions, and the guide helpers place perspective
 * lines and lower their fade near an edge.
 */
#include "sepa_view_layout.h"

#include "helper/colours.h"

#include <algorithm>
#include <cmath>

namespace SePaView {

namespace {

// The result for one axis: where the zoomed image starts and the centre after clamping.
struct SAxis
{
    int offset = 0;   // of the zoomed image from the area's edge
    float centre = 0.5f;
};

// One axis of the layout: the centre is kept where at least half a view of image lies on each side of it;
// a zoomed image not larger than the view is centred.
SAxis LayoutAxis(int viewSide, int zoomedSide, float centre)
{
    // d < 0 means the zoomed image is larger than the view; a and h are the offsets for centre 1
    // and centre 0. Example: view 100 and zoomed 300 give d -200, a -250 and h 50, so lo is
    // 50/300, which puts the image's left edge at 0, and hi is 250/300, which puts its right edge
    // at 100; centre 0.5 gives offset -100.
    const int d = viewSide - zoomedSide;
    const int a = Helper::RoundToInt(float(-viewSide) * 0.5f) + d;
    const int h = Helper::RoundToInt(float(viewSide) * 0.5f);
    float lo = 0.5f, hi = 0.5f;
    // An image that fits keeps lo = hi = 0.5. Example: view 100 and zoomed 60 give a -10 and h 50,
    // so the offset is 20, leaving equal bands of 20.
    if (d < 0) {
        lo = Helper::InverseLerp(float(a), float(h), float(d));
        hi = Helper::InverseLerp(float(a), float(h), 0.0f);
    }
    SAxis axis;
    axis.centre = Helper::Clamp(centre, lo, hi);
    axis.offset = Helper::Interpolate(a, h, 1.0f - axis.centre);
    return axis;
}

}  // namespace

SSePa_ViewLayout ComputeLayout(const QRect& area, const QSize& image, float zoom, const QPointF& centre)
{
    SSePa_ViewLayout layout;
    layout.drawnRect = QRect();
    layout.centre = centre;
    // Zoom must be positive, and the negated test also refuses NaN. Every early return leaves
    // drawnRect empty and the centre unclamped.
    if (area.isEmpty() || !(zoom > 0.0f) || image.isEmpty()) return layout;

    const QSize fitted = Helper::FitToAspect(area.size(), image);
    if (fitted.isEmpty()) return layout;
    // The view over the fitted image per axis, e.g. 2 on an axis where the fitted image fills half
    // the view.
    layout.panScale = QPointF(double(area.width()) / fitted.width(), double(area.height()) / fitted.height());

    const QSize zoomed(Helper::RoundToInt(float(fitted.width()) * zoom), Helper::RoundToInt(float(fitted.height()) * zoom));
    const SAxis x = LayoutAxis(area.width(), zoomed.width(), float(centre.x()));
    const SAxis y = LayoutAxis(area.height(), zoomed.height(), float(centre.y()));
    layout.centre = QPointF(x.centre, y.centre);
    const QRect drawn(area.left() + x.offset, area.top() + y.offset, zoomed.width(), zoomed.height());
    // A zoomed side that rounds to 0 leaves the layout without a drawn rectangle.
    if (drawn.isEmpty()) return layout;

    // The visible part: an axis where the image lies inside the view loses its bands on both sides.
    double relX = 0.0, relY = 0.0;
    int visibleWidth = area.width(), visibleHeight = area.height();
    const int lx = drawn.left() - area.left();
    const int ly = drawn.top() - area.top();
    // When the image lies inside the view, both bands are lx wide because LayoutAxis centres such
    // an image. When it does not, relX is the hidden share: drawn 300 wide at -100 gives relX 1/3
    // and a visible width of 100/300.
    if (lx >= 0) visibleWidth -= 2 * lx;
    else relX = double(-lx) / drawn.width();
    if (ly >= 0) visibleHeight -= 2 * ly;
    else relY = double(-ly) / drawn.height();

    layout.drawnRect = drawn;
    layout.displayScale = DisplayScale(drawn.size(), image);
    layout.zoomArea = Helper::CRectF{relX, relY, double(visibleWidth) / drawn.width(), double(visibleHeight) / drawn.height()};
    return layout;
}

float DisplayScale(const QSize& size, const QSize& image)
{
    if (size.width() <= 0 || size.height() <= 0 || image.width() <= 0 || image.height() <= 0) return 1.0f;
    // Example: a drawn 2000x1500 for a 4000x3000 image gives 0.5.
    return (float(size.height()) / float(image.height()) + float(size.width()) / float(image.width())) * 0.5f;
}

namespace {
float LargerRatio(const QSize& area, const QSize& image)
{
    // The axis that limits the fit; a 4000x3000 image in a 1000x1000 area gives 4.
    return std::max(float(image.width()) / float(area.width()), float(image.height()) / float(area.height()));
}
}  // namespace

float GetMaxZoom(const QSize& area, const QSize& image)
{
    if (area.isEmpty() || image.isEmpty()) return 0.0f;
    // With that example the maximum is 40; a small image still allows a zoom of 1.
    return std::max(1.0f, 10.0f * LargerRatio(area, image));
}

float GetZoom1To1(const QSize& area, const QSize& image, float factor)
{
    if (area.isEmpty() || image.isEmpty()) return 1.0f;
    return std::max(1.0f, factor * LargerRatio(area, image));
}

float GetZoomFactor(float zoom, float maxZoom)
{
    // Zoom 1 maps to 0 and maxZoom to 1, so equal slider steps change the zoom by equal factors.
    return Helper::InverseLerp(0.0f, Helper::LogBase(1.1f, maxZoom), Helper::LogBase(1.1f, zoom));
}

float ZoomFromFactor(float factor, float maxZoom)
{
    const float a = Helper::LogBase(1.1f, maxZoom);
    // The clamp keeps the result in 1..maxZoom for any factor, including one outside 0..1.
    return std::pow(1.1f, Helper::Clamp(a * factor, 0.0f, a));
}

float ClampZoom(float zoom, float maxZoom)
{
    if (!(maxZoom > 0.0f)) return 1.0f;
    return Helper::Clamp(zoom, 1.0f, maxZoom);
}

QPointF MapToImageRel(const QPoint& p, const QSize& contents, const QRect& drawnRect)
{
    if (p.x() < 0 || p.y() < 0 || drawnRect.isEmpty() || contents.isEmpty()) return QPointF(-1.0, -1.0);
    // Normalised in double precision, as the label's own mapping does, so wide views keep their last pixel.
    const double nx = std::clamp(double(p.x()) / contents.width(), 0.0, 1.0);
    const double ny = std::clamp(double(p.y()) / contents.height(), 0.0, 1.0);
    // Widget column 0 maps to -drawnRect.left() and the last column to
    // contents.width()-1-drawnRect.left(), which is the column's offset inside the drawn image.
    const int x = Helper::Interpolate(-drawnRect.left(), contents.width() - 1 - drawnRect.left(), float(nx));
    const int y = Helper::Interpolate(-drawnRect.top(), contents.height() - 1 - drawnRect.top(), float(ny));
    return QPointF(double(x) / drawnRect.width(), double(y) / drawnRect.height());
}

QPoint MapToImagePixel(const QPoint& p, const QSize& contents, const QRect& drawnRect, const QSize& image)
{
    if (p.x() < 0 || p.y() < 0 || image.isEmpty() || drawnRect.isEmpty() || contents.isEmpty()) return QPoint(-1, -1);
    const QPointF rel = MapToImageRel(p, contents, drawnRect);
    // A relative position outside 0..1 lands on the edge column or row through the clamp below.
    const int x = Helper::RoundToInt(float(image.width() * rel.x()));
    const int y = Helper::RoundToInt(float(image.height() * rel.y()));
    return QPoint(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

bool IsRelativeInside(const QPointF& p) { return p.x() >= 0.0 && p.x() < 1.0 && p.y() >= 0.0 && p.y() < 1.0; }

QRect BrushRect(const QPoint& widgetPos, int sizePx, float displayScale)
{
    // Adds 40 image pixels of margin around the brush and scales to widget pixels: size 20 at
    // scale 0.5 gives a 30-pixel square starting 15 left and up of the cursor.
    const float size = float(sizePx + 40) * displayScale;
    const int e = Helper::RoundToInt(size);
    const int f = Helper::RoundToInt(size * 0.5f);
    return QRect(widgetPos.x() - f, widgetPos.y() - f, e, e);
}

float FadeOpacity(int distance)
{
    // 75 pixels gives 0.5; 50 and below give 0.
    if (distance >= 100) return 1.0f;
    return float(std::max(0, distance - 50)) / 50.0f;
}

namespace {
// Along: measured from the mouse towards one edge; across: spanning the image around its integer centre.
int MapHelper(int low, int high, int mouse, float& fade, float v, bool farEdge, bool along)
{
    float limit = 1.0f;
    int result;
    if (along) {
        // The distance to the chosen edge, never negative. v 0 stays at the mouse and v 1 reaches
        // the edge, and the guide fades as the mouse nears that edge.
        const int d = std::max(0, farEdge ? high - mouse : mouse - low);
        result = Helper::RoundToInt(float(mouse) + v * float(d));
        limit = FadeOpacity(d);
    } else {
        // The integer centre plus v times the half span: low 0 and high 99 give centre 49 and half
        // span 50, so v -1 gives -1 and v 1 gives 99.
        result = Helper::RoundToInt(v * (float(high - low + 1) * 0.5f) + float((low + high) / 2));
    }
    fade = std::min(fade, limit);
    return result;
}
}  // namespace

int MapHelperX(const QRect& drawnRect, const QPoint& hoverPos, float& fade, float v, bool farEdge, bool fromMouse)
{
    // Without a valid drawn rectangle the guide sits at 0, and fade changes only if it was above
    // 1.
    if (!drawnRect.isValid()) {
        fade = std::min(fade, 1.0f);
        return 0;
    }
    return MapHelper(drawnRect.left(), drawnRect.right(), hoverPos.x(), fade, v, farEdge, fromMouse);
}

int MapHelperY(const QRect& drawnRect, const QPoint& hoverPos, float& fade, float v, bool farEdge, bool fromMouse)
{
    if (!drawnRect.isValid()) {
        fade = std::min(fade, 1.0f);
        return 0;
    }
    // The flag's sense is reversed on this axis: set spans the image, clear follows the mouse.
    return MapHelper(drawnRect.top(), drawnRect.bottom(), hoverPos.y(), fade, v, farEdge, !fromMouse);
}

}  // namespace SePaView
