/*
 * The colour wheel of one colour layer: it paints a hue and saturation wheel, marks the layer's
 * source range on it with two hue bars and two saturation arcs, and lets the mouse drag the bars,
 * the arcs or the whole region. Hovering picks an element through WheelElementAt, a press stores
 * offsets against the range's centre, each move runs through ApplyDrag into the layer's record,
 * and SigUpdate tells the owner what to refresh. The base wheel, the shaded surround, the grey
 * canvas and the pixel buffer are shared by every wheel and freed when the last initialised wheel
 * releases. An inactive layer shows its wheel in grey.
 */
#include "cm_color_image.h"

#include "cm_color_layer.h"
#include "cm_layer_data.h"
#include "cm_module_interface.h"
#include "cm_update_flags.h"

#include "localadjust/engine/cm_effects.h"

#include "common/log.h"
#include "helper/colours.h"
#include "helper/image_buffer.h"
#include "helper/maths.h"
#include "helper/painting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <exception>

namespace ColorModule {

namespace {

// Sent after a release or a double-click that changed the range, and on every drag move when the
// module calculates in real time.
constexpr unsigned int kFullUpdate =
    eUPDATE_CALC | eUPDATE_IMAGE | eUPDATE_COLORWHEEL | eUPDATE_HISTOGRAM | eUPDATE_MASK;

const QColor kBarColour(159, 159, 159);
const QColor kHighlightColour(255, 255, 255);
const QColor kBarOuterColour(111, 111, 111);
const QColor kRingDark(31, 31, 31);
const QColor kRingLight(63, 63, 63);
const QColor kShadow(23, 23, 23);

// The pictures every wheel shares; only the GUI thread touches them.
QImage g_BaseWheel;
// g_Background is the shaded square behind the ring, g_GreyCanvas the picture of an inactive
// wheel, and g_PixelBuffer the memory that each wheel's m_Image wraps. g_iInitialised counts
// initialised wheels; CleanUp frees the shared pictures only when it has dropped to zero.
QImage g_Background;
QImage g_GreyCanvas;
Helper::CARGB32Buffer g_PixelBuffer;
int g_iInstances = 0;
int g_iInitialised = 0;

float RadiansOf(float deg) { return deg * 3.14159265358979f / 180.0f; }

// The point at angle deg (y upward) and radius r around c, in widget coordinates.
QPointF PolarPoint(const QPointF& c, float deg, float r)
{
    // The y offset is subtracted because widget y grows downward: deg 90 and r 10 give the point
    // 10 px straight above c.
    const float a = RadiansOf(deg);
    return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
}

// The wrap-aware centre of a hue range.
float HueCentre(float from, float to) { return Helper::WrapToRange(from + HueRangeWidth(from, to) * 0.5f, 0.0f, 1.0f, true); }

// A hue bound x for a range of the given width to the other bound, kept 0.05 to 0.5 wide: a bar dragged
// across the other one stops just before it, one dragged too far stops at half the circle. side is -1 for the
// start of the range, +1 for its end.
float LimitedHueBound(float x, float other, float width, float side)
{
    // The width is checked before the bounds are set: over 0.75 is a bar dragged across the other.
    // Example with other 0.3, side -1 and width 0.6: x becomes -0.2, which the wrap below turns
    // into 0.8.
    if (width > 0.75f)
        x = other + side * 0.05f;
    else if (width > 0.5f)
        x = other + side * 0.5f;
    else if (width < 0.05f)
        x = other + side * 0.05f;
    // The wrap brings results such as other + 0.5 back into 0..1; the clamp only guards the ends.
    return Helper::Clamp(Helper::WrapToRange(x, 0.0f, 1.0f, true), 0.0f, 1.0f);
}

// An angle difference folded into -90..90 degrees.
float FoldedDifference(float deg)
{
    // Example: 170 folds to -10 and -120 to 60. A direction opposite the given one therefore folds
    // to 0, the same as the direction itself.
    float d = Helper::WrapToRange(deg, -180.0f, 180.0f, true);
    if (d > 90.0f) d -= 180.0f;
    if (d < -90.0f) d += 180.0f;
    return d;
}

}   // namespace

// ---- Geometry ------------------------------------------------------------------------------------------------

int WheelSide(const QSize& size) { return qMin(size.width(), size.height()); }

// Integer halves, relative to the contents' origin: a 101 by 80 area has its centre at (50, 40).
QPointF WheelCentre(const QSize& size) { return QPointF(size.width() / 2, size.height() / 2); }

// A 6 px margin inside half the shorter side: side 200 gives an outer radius of 94.
float WheelOuterRadius(int side) { return static_cast<float>(Helper::RoundToInt(static_cast<float>(side) / 2.0f)) - 6.0f; }

// Hue 0 lies at 90 degrees (the top) and hue 0.25 at 0 degrees (the right), so hue grows
// clockwise. Angles use y upward, as in PolarPoint.
float HueToAngle(float hue) { return Helper::WrapDegrees(450.0f - 360.0f * hue); }

// The inverse of HueToAngle: 90 degrees gives hue 0 and 0 degrees gives 0.25.
float AngleToHue(float angleDeg) { return Helper::Clamp(Helper::WrapDegrees(450.0f - angleDeg) / 360.0f, 0.0f, 1.0f); }

float SatToRadius(float sat, float outerRadius)
{
    // Saturation up to 0.1 sits on the inner radius and 0.1..1 spreads linearly over the ring:
    // 0.55 lands halfway between the inner and outer radius.
    const float t = Helper::Clamp(qMax(Helper::Clamp(sat, 0.0f, 1.0f) - 0.1f, 0.0f) / 0.9f, 0.0f, 1.0f);
    return kWheelInnerRadius + t * (outerRadius - kWheelInnerRadius);
}

float RadiusToSat(float radius, float outerRadius)
{
    const float ring = outerRadius - kWheelInnerRadius;
    // With no ring there is nothing to divide by, and the lowest saturation is returned.
    if (ring <= 0.0f) return 0.1f;
    const float r = Helper::Clamp(radius, kWheelInnerRadius, outerRadius);
    // The inverse of SatToRadius; the result always stays in 0.1..1.
    return Helper::Clamp(0.1f + 0.9f * Helper::Clamp((r - kWheelInnerRadius) / ring, 0.0f, 1.0f), 0.1f, 1.0f);
}

float PointAngle(const QPointF& p, const QPointF& centre) { return Helper::AngleBetween(centre, p); }

bool HitsHueBar(const QPointF& p, const QPointF& centre, float outerRadius, float hue)
{
    // Turn the point back by the bar's angle: the bar then lies along the positive x axis.
    const float a = RadiansOf(HueToAngle(hue));
    // dy is flipped so up is positive, matching the angle convention of HueToAngle.
    const float dx = static_cast<float>(p.x() - centre.x());
    const float dy = static_cast<float>(centre.y() - p.y());
    const float x = dx * std::cos(a) + dy * std::sin(a);
    const float y = -dx * std::sin(a) + dy * std::cos(a);
    // A hit spans from the inner radius to a tolerance beyond the outer one, and within the
    // tolerance on either side of the bar.
    return x >= kWheelInnerRadius && x <= outerRadius + kWheelHitTolerance && std::fabs(y) <= kWheelHitTolerance;
}

bool InHueSector(const QPointF& p, const QPointF& centre, float hueFrom, float hueTo)
{
    // The sector runs counterclockwise from the To bar's angle to the From bar's. Example: hue
    // 0..0.25 gives a To angle of 0 and a span of 90, so a point at 45 degrees lies inside.
    const float toAngle = HueToAngle(hueTo);
    const float span = Helper::WrapDegrees(HueToAngle(hueFrom) - toAngle);
    return Helper::WrapDegrees(PointAngle(p, centre) - toAngle) <= span;
}

// Priority: a saturation circle inside the sector wins unless a bar is hit too, then the From bar,
// then the To bar, then the area between the two circles. Where a bar meets an arc, the bar wins.
int WheelElementAt(const QPointF& p, const QPointF& centre, float outerRadius, float hueFrom, float hueTo,
                   float satFrom, float satTo)
{
    const float r = Helper::Distance(p, centre);
    const bool onFromBar = HitsHueBar(p, centre, outerRadius, hueFrom);
    const bool onToBar = HitsHueBar(p, centre, outerRadius, hueTo);
    const bool inSector = InHueSector(p, centre, hueFrom, hueTo);
    const float rFrom = SatToRadius(satFrom, outerRadius);
    const float rTo = SatToRadius(satTo, outerRadius);
    if (inSector && !onFromBar && !onToBar) {
        if (std::fabs(r - rFrom) <= kWheelHitTolerance) return CColorImage::eSAT_FROM;
        if (std::fabs(r - rTo) <= kWheelHitTolerance) return CColorImage::eSAT_TO;
    }
    if (onFromBar) return CColorImage::eHUE_FROM;
    if (onToBar) return CColorImage::eHUE_TO;
    if (inSector && r >= rFrom && r <= rTo) return CColorImage::eREGION;
    return CColorImage::eNONE;
}

// ---- Life cycle ------------------------------------------------------------------------------------------------

CColorImage::CColorImage(CColorLayer* layer) : GUI::CBaseLabel(layer), m_pLayer(layer)
{
    ++g_iInstances;
    // Tracking delivers moves without a pressed button, so hover highlights follow the mouse.
    setMouseTracking(true);
    Init();
}

CColorImage::~CColorImage()
{
    g_iInstances = qMax(g_iInstances - 1, 0);
    Release();
}

void CColorImage::Init()
{
    // The shared count rises only once per object, however often Init runs; the rest resets the
    // mouse and drag state.
    if (!m_bInitialised) {
        ++g_iInitialised;
        LogPrintf("ColorModule::CColorImage::CColorImage() - Init count: %d\n", g_iInitialised);
    }
    m_bMouseInside = false;
    m_MousePos = QPointF();
    m_iHovered = m_iDragged = eNONE;
    m_fDragAngle = m_fDragLength = m_fHalfHueDeg = m_fHalfSatPx = 0.0f;
    m_bInitialised = true;
}

void CColorImage::Release()
{
    // Only an initialised wheel lowers the shared count, so a second Release leaves it untouched.
    if (!m_bInitialised) return;
    g_iInitialised = qMax(g_iInitialised - 1, 0);
    LogPrintf("ColorModule::CColorImage::~CColorImage() - Init count: %d\n", g_iInitialised);
    CleanUp();
    m_bInitialised = false;
}

void CColorImage::CleanUp()
{
    LogPrintf("ColorModule::CColorImage::CleanUp()\n");
    // The own image goes first because it wraps the shared buffer that may be destroyed just
    // below.
    m_Image = QImage();
    // While any other wheel is still initialised, the shared pictures stay.
    if (g_iInitialised > 0) return;
    if (!g_BaseWheel.isNull() || !g_Background.isNull() || !g_GreyCanvas.isNull() || g_PixelBuffer.Data()) {
        g_BaseWheel = QImage();
        g_Background = QImage();
        g_GreyCanvas = QImage();
        g_PixelBuffer.Destroy();
        LogPrintf("ColorModule::CColorImage::CleanUp() -> Shared resources destroyed.\n");
    } else {
        LogPrintf("ColorModule::CColorImage::CleanUp() -> Didn't find any shared resources.\n");
    }
}

// The picture changes whenever a wheel of another size rebuilds it.
const QImage& CColorImage::SharedBaseWheel() { return g_BaseWheel; }

// A pointer into the layer's own record; drags write through it.
SLayerData* CColorImage::Data() const { return m_pLayer ? &m_pLayer->GetData() : nullptr; }

bool CColorImage::LayerActive() const
{
    const SLayerData* d = Data();
    return d && d->bActive && isEnabled();
}

QSize CColorImage::ContentsSize() const { return GetContentsRectF().size().toSize(); }

// ---- Pictures --------------------------------------------------------------------------------------------------

bool CColorImage::UpdateBackground()
{
    // Returns true only when it built a new picture; the picture is shared and kept while the side
    // is unchanged.
    const QSize size = ContentsSize();
    const int side = WheelSide(size);
    if (side <= 0) return false;
    if (g_Background.size() == QSize(side, side)) return false;

    const QPointF c = WheelCentre(QSize(side, side));
    const float outer = WheelOuterRadius(side);
    const QColor background = GetBackgroundColor2();
    // The radius reaching the farther of the origin and the contents' far corner, so the outermost
    // fade circle covers the corners.
    const float d = qMax(Helper::Distance(c, QPointF(0, 0)), Helper::Distance(c, QPointF(size.width(), size.height())));

    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    auto circle = [&p, &c](const QColor& colour, float r) {
        p.setPen(QPen(colour, 1));
        p.setBrush(colour);
        Helper::DrawCircle(p, c, r);
    };
    // A surround fading from the panel's colour into the dark ring behind the wheel.
    for (int i = 0; i < 32; ++i) {
        // Each circle is smaller than the last and drawn over it. t squared makes the darkening
        // gather near the ring, which ends at outer + 10.
        const float t = static_cast<float>(i) / 32.0f;
        circle(Helper::InterpolateColor(background, kShadow, t * t),
               Helper::Clamp(d + (outer + 10.0f - d) * t, outer + 10.0f, d));
    }
    circle(kShadow, outer + 10.0f);
    // A soft lighter centre inside the inner hole.
    for (int i = 0; i < 32; ++i) {
        // 32 circles shrink from 40 px to near the centre while their colour goes from the shadow
        // to the panel colour.
        const float t = static_cast<float>(i) / 32.0f;
        circle(Helper::InterpolateColor(kShadow, background, t), Helper::Clamp(40.0f * (1.0f - t), 0.0f, 40.0f));
    }
    p.end();
    // A wheel of the same side reuses this picture, built with the panel colour of whichever wheel
    // built it.
    g_Background = image;
    return true;
}

bool CColorImage::UpdateImages()
{
    const int side = WheelSide(ContentsSize());
    const float outer = WheelOuterRadius(side);
    // No room for a ring: nothing to build, and a buffer of side 0 must never be asked for.
    if (side <= 0 || outer <= 0.0f || outer < kWheelInnerRadius || !Data()) return false;
    try {
        const QSize size(side, side);
        // The base wheel is shared and rebuilt only when the side changes; if drawing fails it is
        // cleared and nothing is coloured.
        if (g_BaseWheel.size() != size) {
            QImage base(size, QImage::Format_ARGB32);
            if (!Helper::DrawColorWheel(&base, 6.0f, kWheelInnerRadius, 1.0f, 0.1f, 1.0f, true, false)) {
                g_BaseWheel = QImage();
                return false;
            }
            g_BaseWheel = base;
            LogPrintf("ColorModule::CColorImage(): Base color circle image generated.\n");
        }
        // The image is re-wrapped when its size differs or when it no longer points at the buffer,
        // which another wheel may have re-created.
        if (m_Image.size() != size || m_Image.constBits() != reinterpret_cast<const uchar*>(g_PixelBuffer.Data())) {
            if (g_PixelBuffer.Size() != size || !g_PixelBuffer.Data()) {
                g_PixelBuffer.Create(size);
                LogPrintf("ColorModule::CColorImage(): Image buffer created.\n");
            }
            // 4 bytes per ARGB32 pixel per line. The image borrows the buffer without owning it.
            m_Image = QImage(reinterpret_cast<uchar*>(g_PixelBuffer.Data()), side, side, side * 4,
                             QImage::Format_ARGB32);
            m_Image.fill(Qt::transparent);
            LogPrintf("ColorModule::CColorImage(): image object created.\n");
        }
        // The grey picture of an inactive wheel shows the range; it has to follow the new colours.
        m_bGreyReady = false;
        return ColourImage(side);
    } catch (const std::exception& e) {
        // The image is dropped, so ImageUsable refuses it and painting shows only the background
        // and the marks.
        LogPrintf("ColorModule::CColorImage::UpdateImages() -> %s\n", e.what());
        m_Image = QImage();
        return false;
    }
}

// UpdateImages calls this only after it has checked the record and sized the base wheel to side.
bool CColorImage::ColourImage(int side)
{
    const SLayerSettings& s = Data()->Settings;
    const float outer = WheelOuterRadius(side);
    // The source value dims the whole wheel: 0 gives a quarter of the brightness and 1 keeps it
    // full.
    const float brightness = Helper::Clamp(0.75f * s.fSrcVal + 0.25f, 0.25f, 1.0f);
    const float maxD = (outer + 2.0f) * (outer + 2.0f);
    const int c = side / 2;
    for (int y = 0; y < side; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(g_BaseWheel.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(m_Image.scanLine(y));
        const int dy = y - c;
        for (int x = 0; x < side; ++x) {
            const QRgb px = in[x];
            // Pixels that are transparent in the base wheel are left as the buffer holds them.
            if (qAlpha(px) == 0) continue;
            const int dx = x - c;
            const int d = dx * dx + dy * dy;
            // Pixels near the centre or more than 2 px beyond the outer radius are copied
            // unchanged and opaque. The comparison uses squared distances, so no square root is
            // needed.
            if (d < 2304 || static_cast<float>(d) > maxD) {
                out[x] = px | 0xff000000u;
                continue;
            }
            const int r = qRed(px), g = qGreen(px), b = qBlue(px);
            // The largest channel serves as the pixel's value.
            const float value = static_cast<float>(qMax(r, qMax(g, b))) / 255.0f;
            const float w = MP_CM_CalcColorImage(r / 255.0f, g / 255.0f, b / 255.0f, s.fSrcHueFrom, s.fSrcHueTo,
                                                 s.fSrcSatFrom, s.fSrcSatTo, value, s.fSoftness,
                                                 s.bInvert ? 1 : 0, 0);
            // Whatever the calculation returns, f stays in 0.5..1: a weight of 0 or less halves
            // the pixel and 1 or more keeps it. Example: w 0 with a source value of 1 turns a
            // channel of 200 into 100.
            const float f = Helper::Clamp(0.5f + 0.5f * w, 0.5f, 1.0f);
            auto scaled = [f, brightness](int ch) { return static_cast<int>(static_cast<float>(ch) * f * brightness); };
            out[x] = qRgba(scaled(r), scaled(g), scaled(b), 255);
        }
    }
    return true;
}

// ---- Interaction -------------------------------------------------------------------------------------------------

bool CColorImage::UpdateHover()
{
    // Returns whether the hovered element changed.
    const int before = m_iHovered;
    const SLayerData* d = Data();
    if (m_iDragged != eNONE) {
        // During a drag the grabbed element stays highlighted even when the mouse leaves it.
        m_iHovered = m_iDragged;
    } else if (m_bMouseInside && d) {
        const QRectF contents = GetContentsRectF();
        const QSize size = contents.size().toSize();
        const SLayerSettings& s = d->Settings;
        // The mouse position is in widget coordinates, so the centre is offset by the contents'
        // origin.
        m_iHovered = WheelElementAt(m_MousePos, contents.topLeft() + WheelCentre(size),
                                    WheelOuterRadius(WheelSide(size)), s.fSrcHueFrom, s.fSrcHueTo, s.fSrcSatFrom,
                                    s.fSrcSatTo);
    } else {
        m_iHovered = eNONE;
    }
    return m_iHovered != before;
}

bool CColorImage::ApplyDrag()
{
    SLayerData* d = Data();
    if (m_iDragged == eNONE || !d) return false;
    const QRectF contents = GetContentsRectF();
    const QSize size = contents.size().toSize();
    const QPointF c = contents.topLeft() + WheelCentre(size);
    const float outer = WheelOuterRadius(WheelSide(size));
    const float length = Helper::Distance(m_MousePos, c);
    // At the exact centre the angle is undefined, so the drag is ignored.
    if (length == 0.0f) return false;
    const float angle = PointAngle(m_MousePos, c);
    const SLayerSettings& s = d->Settings;
    const float handleAngle = HueToAngle(HueCentre(s.fSrcHueFrom, s.fSrcHueTo));
    // Saturation drags apply only while the mouse is within half the hue width plus 20 degrees of
    // the range's centre direction, counted either way.
    const bool nearSector = std::fabs(FoldedDifference(angle - handleAngle)) < m_fHalfHueDeg + 20.0f;
    auto satAt = [outer](float r) { return RadiusToSat(Helper::Clamp(r, kWheelInnerRadius, outer), outer); };
    switch (m_iDragged) {
    case eHUE_FROM:
        // angle - m_fDragAngle is where the centre handle now lies. The From bar sits half the hue
        // width counterclockwise of it: for hue 0..0.25 the centre is at 45 degrees and the From
        // bar at 90. Positions inside the inner hole are ignored.
        return length > kWheelInnerRadius && SetHueFrom(AngleToHue(angle - m_fDragAngle + m_fHalfHueDeg));
    case eHUE_TO:
        return length > kWheelInnerRadius && SetHueTo(AngleToHue(angle - m_fDragAngle - m_fHalfHueDeg));
    case eSAT_FROM:
        // length - m_fDragLength is the handle's new radius; half the saturation span in pixels
        // below it is the From circle.
        return nearSector && SetSatFrom(satAt(length - m_fDragLength - m_fHalfSatPx));
    case eSAT_TO:
        return nearSector && SetSatTo(satAt(length - m_fDragLength + m_fHalfSatPx));
    case eREGION: {
        if (length <= kWheelInnerRadius) return false;
        const SLayerSettings before = s;
        MoveRange(AngleToHue(angle - m_fDragAngle), satAt(length - m_fDragLength));
        // MoveRange gives no result, so a change is found by comparing the settings before and
        // after.
        return !(before == d->Settings);
    }
    default:
        return false;
    }
}

// bound points at one field of the settings. An equal value returns false without touching the
// record; otherwise UpdateCentres runs after the store.
bool CColorImage::StoreBound(float SLayerSettings::*bound, float value)
{
    SLayerData* d = Data();
    if (!d || value == d->Settings.*bound) return false;
    d->Settings.*bound = value;
    d->UpdateCentres();
    return true;
}

bool CColorImage::SetHueFrom(float hue)
{
    const SLayerData* d = Data();
    if (!d) return false;
    const float other = d->Settings.fSrcHueTo;
    // The width is measured from the new hue to the To bound, so LimitedHueBound can tell whether
    // the bar crossed it.
    return StoreBound(&SLayerSettings::fSrcHueFrom, LimitedHueBound(hue, other, HueRangeWidth(hue, other), -1.0f));
}

bool CColorImage::SetHueTo(float hue)
{
    const SLayerData* d = Data();
    if (!d) return false;
    const float other = d->Settings.fSrcHueFrom;
    return StoreBound(&SLayerSettings::fSrcHueTo, LimitedHueBound(hue, other, HueRangeWidth(other, hue), 1.0f));
}

bool CColorImage::SetSatFrom(float sat)
{
    const SLayerData* d = Data();
    if (!d) return false;
    // The saturation range stays at least 0.2 wide.
    const float to = d->Settings.fSrcSatTo;
    // Example: with To at 0.5, From is held in 0.1..0.3.
    return StoreBound(&SLayerSettings::fSrcSatFrom,
                      Helper::Clamp(Helper::Clamp(sat, 0.1f, qMax(to - 0.2f, 0.0f)), 0.1f, 1.0f));
}

bool CColorImage::SetSatTo(float sat)
{
    const SLayerData* d = Data();
    if (!d) return false;
    const float from = d->Settings.fSrcSatFrom;
    // Example: with From at 0.4, To is held in 0.6..1.
    return StoreBound(&SLayerSettings::fSrcSatTo,
                      Helper::Clamp(Helper::Clamp(sat, qMin(from + 0.2f, 1.0f), 1.0f), 0.1f, 1.0f));
}

void CColorImage::MoveRange(float hue, float sat)
{
    SLayerData* d = Data();
    if (!d) return;
    SLayerSettings& s = d->Settings;
    // Both widths are kept. The saturation centre is clamped so the range stays in 0.1..1:
    // 0.2..0.6 dragged towards 0.95 stops at centre 0.8 and becomes 0.6..1.0.
    const float halfSat = Helper::Clamp(s.fSrcSatTo - s.fSrcSatFrom, 0.0f, 1.0f) / 2.0f;
    const float centre = Helper::Clamp(sat, halfSat + 0.1f, 1.0f - halfSat);
    s.fSrcSatFrom = Helper::Clamp(centre - halfSat, 0.1f, 1.0f);
    s.fSrcSatTo = Helper::Clamp(centre + halfSat, 0.1f, 1.0f);
    const float width = HueRangeWidth(s.fSrcHueFrom, s.fSrcHueTo);
    // The hue range is centred on the new hue, and each bound is wrapped separately so a range can
    // cross hue 0.
    s.fSrcHueFrom = Helper::Clamp(Helper::WrapToRange(hue - width / 2.0f, 0.0f, 1.0f, true), 0.0f, 1.0f);
    s.fSrcHueTo = Helper::Clamp(Helper::WrapToRange(hue + width / 2.0f, 0.0f, 1.0f, true), 0.0f, 1.0f);
    d->UpdateCentres();
}

void CColorImage::mousePressEvent(QMouseEvent* event)
{
    // The press grabs whatever the last hover found; on empty space this is eNONE and no drag
    // starts.
    m_iDragged = m_iHovered;
    SLayerData* d = Data();
    if (m_iDragged != eNONE && d) {
        const QRectF contents = GetContentsRectF();
        const QSize size = contents.size().toSize();
        const QPointF c = contents.topLeft() + WheelCentre(size);
        const float outer = WheelOuterRadius(WheelSide(size));
        const SLayerSettings& s = d->Settings;
        // Offsets against the region's centre handle, so the grabbed element does not jump to the mouse.
        const float hueCentre = HueCentre(s.fSrcHueFrom, s.fSrcHueTo);
        const float handleRadius = SatToRadius((s.fSrcSatFrom + s.fSrcSatTo) / 2.0f, outer);
        const QPointF pos = event->position();
        m_fDragAngle = PointAngle(pos, c) - HueToAngle(hueCentre);
        m_fDragLength = Helper::Distance(pos, c) - handleRadius;
        m_fHalfHueDeg = HueRangeWidth(s.fSrcHueFrom, s.fSrcHueTo) * 0.5f * 360.0f;
        // The saturation span is turned into pixels through the ring's 0.9 saturation span:
        // 0.2..0.6 gives 0.2 of the ring width divided by 0.9.
        m_fHalfSatPx = Helper::Clamp(s.fSrcSatTo - s.fSrcSatFrom, 0.0f, 1.0f) * 0.5f * (outer - kWheelInnerRadius) / 0.9f;
    }
    emit SigUpdate(0);
}

void CColorImage::mouseReleaseEvent(QMouseEvent*)
{
    m_iDragged = eNONE;
    // The full set also recalculates a drag that only moved the wheels.
    emit SigUpdate(kFullUpdate);
}

void CColorImage::mouseDoubleClickEvent(QMouseEvent*)
{
    bool changed = false;
    // Each setter is called before the or, so both run on the region. A double-click there widens
    // the range to 0.1..1.
    if (m_iHovered == eSAT_FROM || m_iHovered == eREGION) changed = SetSatFrom(0.1f) || changed;
    if (m_iHovered == eSAT_TO || m_iHovered == eREGION) changed = SetSatTo(1.0f) || changed;
    if (changed) emit SigUpdate(kFullUpdate);
}

void CColorImage::mouseMoveEvent(QMouseEvent* event)
{
    m_MousePos = event->position();
    m_bMouseInside = true;
    if (m_iDragged == eNONE) {
        emit SigUpdate(0);
        return;
    }
    const IColorModule* module = m_pLayer ? m_pLayer->Module() : nullptr;
    // Without real-time calculation only the wheels follow the drag; the release recalculates.
    emit SigUpdate(module && module->IsRealtime() ? kFullUpdate : eUPDATE_COLORWHEEL);
}

void CColorImage::leaveEvent(QEvent*)
{
    // Only the flag and the position are reset; UpdateHover then finds nothing under the mouse.
    m_MousePos = QPointF(0, 0);
    m_bMouseInside = false;
    emit SigUpdate(0);
}

void CColorImage::showEvent(QShowEvent* event)
{
    // The grey canvas is shared, so on show it is rebuilt for this wheel.
    m_bGreyReady = false;
    GUI::CBaseLabel::showEvent(event);
}

// ---- Painting ----------------------------------------------------------------------------------------------------

bool CColorImage::ImageUsable(const QSize& square) const
{
    // The image wraps the shared buffer without owning it: a wheel of another size may have replaced the buffer
    // since this one was coloured.
    return !m_Image.isNull() && m_Image.size() == square && g_PixelBuffer.Size() == square &&
           m_Image.constBits() == reinterpret_cast<const uchar*>(g_PixelBuffer.Data());
}

// c is relative to the painter's origin; both rings are drawn dark and 3 px wide, then light and 1
// px wide on top.
void CColorImage::PaintWheel(QPainter& p, const QPointF& c, float outer) const
{
    const SLayerData* d = Data();
    if (!d) return;
    const SLayerSettings& s = d->Settings;
    auto ring = [&p, &c, outer](const QPen& pen) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        Helper::DrawCircle(p, c, outer);
        Helper::DrawCircle(p, c, kWheelInnerRadius);
    };
    ring(QPen(kRingDark, 3));
    ring(QPen(kRingLight, 1));

    const float rFrom = SatToRadius(s.fSrcSatFrom, outer);
    const float rTo = SatToRadius(s.fSrcSatTo, outer);
    // The dotted saturation circles are drawn only when they lie far enough from the inner and
    // outer edges.
    p.setPen(QPen(QColor(255, 255, 255, 64), 1, Qt::DotLine));
    if (rFrom > 55.0f) Helper::DrawCircle(p, c, rFrom);
    if (rTo < outer - 5.0f) Helper::DrawCircle(p, c, rTo);

    const bool regionHovered = m_iHovered == eREGION;
    // A bar is drawn in its outer colour beyond the saturation range and in the inner colour
    // between rFrom and rTo; hovering the region lights every inner part.
    auto bar = [&](int element, float hue) {
        const float a = HueToAngle(hue);
        const bool hovered = m_iHovered == element;
        const QColor outerColour = hovered ? kHighlightColour : kBarOuterColour;
        const QColor innerColour = hovered || regionHovered ? kHighlightColour : kBarColour;
        p.setPen(QPen(outerColour, 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(PolarPoint(c, a, kWheelInnerRadius), PolarPoint(c, a, rFrom));
        p.drawLine(PolarPoint(c, a, rTo), PolarPoint(c, a, outer));
        p.setPen(QPen(innerColour, 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(PolarPoint(c, a, rFrom), PolarPoint(c, a, rTo));
    };
    auto arc = [&](int element, float radius) {
        // The arc starts at the To bar and spans to the From bar, the same sector InHueSector
        // tests.
        const float start = HueToAngle(s.fSrcHueTo);
        const float span = Helper::WrapDegrees(HueToAngle(s.fSrcHueFrom) - start);
        const bool hovered = m_iHovered == element || regionHovered;
        p.setPen(QPen(hovered ? kHighlightColour : kBarColour, 3, Qt::SolidLine, Qt::FlatCap));
        Helper::DrawArc(p, c, radius, start, span);
    };
    // The kind under the mouse is drawn last, so it lies on top where bars and arcs meet.
    if (m_iHovered == eHUE_FROM || m_iHovered == eHUE_TO) {
        arc(eSAT_FROM, rFrom);
        arc(eSAT_TO, rTo);
        bar(eHUE_FROM, s.fSrcHueFrom);
        bar(eHUE_TO, s.fSrcHueTo);
    } else if (m_iHovered == eSAT_FROM || m_iHovered == eSAT_TO) {
        bar(eHUE_FROM, s.fSrcHueFrom);
        bar(eHUE_TO, s.fSrcHueTo);
        arc(eSAT_FROM, rFrom);
        arc(eSAT_TO, rTo);
    } else {
        bar(eHUE_FROM, s.fSrcHueFrom);
        arc(eSAT_FROM, rFrom);
        bar(eHUE_TO, s.fSrcHueTo);
        arc(eSAT_TO, rTo);
    }
}

void CColorImage::paintEvent(QPaintEvent*)
{
    // An exception thrown through the event loop would end the program: the picture is skipped instead.
    try {
        const QRectF contents = GetContentsRectF();
        const QSize size = contents.size().toSize();
        // A zero-sized area paints nothing and keeps divisions by the side away.
        if (size.isEmpty()) return;
        const int side = WheelSide(size);
        const QSize square(side, side);
        const QPointF c = WheelCentre(size);
        const float outer = WheelOuterRadius(side);
        const bool active = LayerActive();

        QPainter widget(this);
        auto drawBase = [&widget, &contents, &square]() {
            // Source mode makes the black fill replace the pixels instead of blending over them.
            widget.setCompositionMode(QPainter::CompositionMode_Source);
            widget.fillRect(contents, Qt::black);
            if (!g_Background.isNull() && g_Background.size() == square) widget.drawImage(contents, g_Background);
            widget.setCompositionMode(QPainter::CompositionMode_SourceOver);
        };
        if (active) {
            drawBase();
            if (ImageUsable(square)) widget.drawImage(contents, m_Image);
            widget.setRenderHint(QPainter::Antialiasing, true);
            // c is relative to the contents, so the painter is shifted to match.
            widget.translate(contents.topLeft());
            PaintWheel(widget, c, outer);
            return;
        }

        // The grey canvas is the size of the whole contents, not the square; a new size forces a
        // rebuild.
        if (g_GreyCanvas.size() != size) {
            g_GreyCanvas = QImage(size, QImage::Format_ARGB32);
            m_bGreyReady = false;
        }
        if (!m_bGreyReady) {
            g_GreyCanvas.fill(Qt::transparent);
            QPainter canvas(&g_GreyCanvas);
            if (ImageUsable(square)) canvas.drawImage(QRectF(QPointF(0, 0), size), m_Image);
            canvas.setRenderHint(QPainter::Antialiasing, true);
            PaintWheel(canvas, c, outer);
            canvas.end();
            // The marks are painted before the conversion, so they turn grey along with the wheel.
            Helper::ConvertToGreyscale(&g_GreyCanvas);
            m_bGreyReady = true;
            LogPrintf("ColorModule::CColorImage::paintEvent(): Greyscale image generated.\n");
        }
        drawBase();
        widget.drawImage(contents.topLeft(), g_GreyCanvas);
    } catch (const std::exception& e) {
        LogPrintf("ColorModule::CColorImage::paintEvent() -> %s\n", e.what());
    }
}

}   // namespace ColorModule
