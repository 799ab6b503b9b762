#pragma once

// The numbers behind the selective painter's image view, as pure functions so they can be checked without a
// widget: where the zoomed image lies in the view, the zoom limits and the slider's logarithmic scale, the
// widget-to-image mappings, the brush-cursor rectangle and the perspective guides' mappings. Every function
// answers a neutral value for an empty area, an empty image or an image whose fitted side rounds to 0.

#include "helper/maths.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

struct SSePa_ViewLayout
{
    QRect drawnRect;                  // the whole zoomed image in widget coordinates (may exceed the view)
    float displayScale = 1.0f;        // widget pixels per image pixel
    QPointF panScale{1.0, 1.0};       // view size over fitted size per axis
    Helper::CRectF zoomArea;          // the visible part in relative image coordinates
    QPointF centre{0.5, 0.5};         // the centre clamped into its allowed range
};

namespace SePaView {

// area: the view's image area; centre: the wanted relative centre (returned clamped).
SSePa_ViewLayout ComputeLayout(const QRect& area, const QSize& image, float zoom, const QPointF& centre);
// Mean of the two axes' widget-per-image-pixel ratios; 1 when a side is not positive.
float DisplayScale(const QSize& size, const QSize& image);

// max(1, 10 x the larger image/area ratio); 0 for an empty area or image.
float GetMaxZoom(const QSize& area, const QSize& image);
// max(1, factor x the larger image/area ratio); 1 for an empty area or image.
float GetZoom1To1(const QSize& area, const QSize& image, float factor);
// The slider position 0..1 of zoom on the 1.1-logarithmic scale up to maxZoom.
float GetZoomFactor(float zoom, float maxZoom);
// The inverse: 1.1 ^ clamp(a x factor, 0, a) with a = log1.1(maxZoom).
float ZoomFromFactor(float factor, float maxZoom);
// zoom limited to 1..maxZoom; 1 when there is no maximum (empty image).
float ClampZoom(float zoom, float maxZoom);

// Relative image position of a widget point; (-1, -1) for a negative point or an empty rectangle.
QPointF MapToImageRel(const QPoint& p, const QSize& contents, const QRect& drawnRect);
// The image pixel under a widget point, rounded and clamped into the image (a point beside the image gives
// its edge column or row); (-1, -1) for a negative point or anything empty.
QPoint MapToImagePixel(const QPoint& p, const QSize& contents, const QRect& drawnRect, const QSize& image);
bool IsRelativeInside(const QPointF& p);

// The square around the brush that must be repainted when it moves.
QRect BrushRect(const QPoint& widgetPos, int sizePx, float displayScale);

// Perspective guides. v in -1..1; farEdge: measure towards the right or bottom edge. fade is lowered to the
// guide's fade when that is smaller.
int MapHelperX(const QRect& drawnRect, const QPoint& hoverPos, float& fade, float v, bool farEdge, bool fromMouse);
int MapHelperY(const QRect& drawnRect, const QPoint& hoverPos, float& fade, float v, bool farEdge, bool fromMouse);
// 1 from 100 pixels off the edge, falling linearly to 0 at 50.
float FadeOpacity(int distance);

}  // namespace SePaView
