/*
 * Renders the colour wheel into two ARGB32 buffers sized to the label's smaller side, one smooth
 * and one grated, and serves picking and cursor changes from whichever image is shown. Resize and
 * show events re-render through CreateImageIfPossible. Each rendering ends with
 * SetCurrentColorPos, which places the marker by searching the shown image for the page's colour.
 * The SePaWheel functions give the same pixel rule one pixel at a time, while the render loop
 * inlines it with the cached NormalisedMix and the integer MixChannel. The label pushes at most
 * one override cursor at a time.
 */
#include "sepa_color_wheel_label.h"

#include "sepa_color_wheel.h"

#include "common/log.h"
#include "gui/cursors.h"
#include "helper/colours.h"
#include "helper/exceptions.h"
#include "helper/maths.h"
#include "helper/painting.h"
#include "helper/system.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

const QColor kRed(255, 0, 0, 255);
const QColor kGreen(0, 255, 0, 255);
const QColor kBlue(0, 0, 255, 255);
const QColor kWhite(255, 255, 255, 255);

// The hue pair and its mixing factor at angle (degrees, 0..360).
void HuePair(float angle, const QColor** first, const QColor** second, float* factor)
{
    // Each third of the circle mixes one pair. For example, angle 60 gives red and blue at factor
    // 0.5, and 360 (which the grating can yield) gives green and red at factor 1, so red again.
    const float h = angle / 120.0f;
    if (h < 1.0f) {
        *first = &kRed, *second = &kBlue, *factor = h;
    } else if (h < 2.0f) {
        *first = &kBlue, *second = &kGreen, *factor = h - 1.0f;
    } else {
        *first = &kGreen, *second = &kRed, *factor = h - 2.0f;
    }
}

// Helper::Interpolate for the values of one image channel, where the rounding can neither meet a value that
// is not a number nor leave the int range: the same formula, inlined for the per-pixel loops.
inline int MixChannel(int a, int b, float t)
{
    const float value = float(a) + float(b - a) * t;
    // Rounds half away from zero, then clamps into the range of a and b. For example, a = 255, b =
    // 0, t = 0.5 gives 127.5, which rounds to 128.
    const int rounded = int(value >= 0.0f ? value + 0.5f : value - 0.5f);
    return std::clamp(rounded, std::min(a, b), std::max(a, b));
}

// Maps 0..1 onto the six steps 0, 0.2 .. 1.0, with 1.0 from w = 10/11 upwards. For example, w =
// 0.9 gives trunc(4.95) = 4, so 0.8.
float GratingWhiteness(float w) { return std::trunc(w * 5.5f) / 5.0f; }
// Rounds the whole degrees to a multiple of 12. For example, 17.9 gives 17 / 12 ≈ 1.42, so 12; 359
// gives about 29.9, so 360.
float GratingAngle(float a) { return float(Helper::RoundToInt(std::trunc(a) / 12.0f) * 12); }

// NormalizeColorBrightness of an opaque mix of two primaries. A hue pair mixes two channels whose values add
// up to 255 or 256 (rounding), so a few hundred mixes cover the whole wheel: they are worked out once each,
// which keeps a full rendering clear of several hundred thousand colour conversions.
QRgb NormalisedMix(int red, int green, int blue)
{
    // Index: which channel is zero, the larger-index remaining channel's value, and the sum's excess over 254.
    static std::array<QRgb, 3 * 256 * 3> cache{};
    const auto direct = [&] { return Helper::NormalizeColorBrightness(QColor(red, green, blue, 255)).rgba(); };
    // The first zero channel found names the pair. For example, pure red (255, 0, 0) counts as
    // blue-zero, with first 255, second 0 and excess 1.
    int zero = -1, first = 0, second = 0;
    if (blue == 0) zero = 2, first = red, second = green;
    else if (green == 0) zero = 1, first = red, second = blue;
    else if (red == 0) zero = 0, first = green, second = blue;
    const int excess = first + second - 254;
    // Colours with no zero channel, or with a pair sum outside 254..256, are converted directly
    // and never cached.
    if (zero < 0 || excess < 0 || excess > 2) return direct();
    QRgb& slot = cache[std::size_t((zero * 256 + second) * 3 + excess)];
    // Every normalised colour is opaque, so 0 marks a slot not yet worked out.
    if (slot == 0) slot = direct();
    return slot;
}

}  // namespace

namespace SePaWheel {

float Whiteness(float distance, int radius, bool grating)
{
    const float w = 1.0f - distance / float(radius);
    // The grating steps only w >= 0, so pixels outside the disc stay negative instead of
    // truncating up to step 0. For example, distance 50 at radius 100 gives 0.5, and with the
    // grating trunc(2.75) / 5 = 0.4.
    return grating && w >= 0.0f ? GratingWhiteness(w) : w;
}

float HueAngle(const QPoint& centre, const QPoint& pixel, bool grating)
{
    const float a = Helper::WrapDegrees(Helper::AngleBetween(QPointF(centre), QPointF(pixel)) - 90.0f);
    return grating ? GratingAngle(a) : a;
}

QColor Hue(float angle)
{
    const QColor* first = nullptr;
    const QColor* second = nullptr;
    float factor = 0.0f;
    HuePair(angle, &first, &second, &factor);
    // Brightness is normalised after the mix, so the hue has full brightness wherever it lies
    // between the pair.
    return Helper::NormalizeColorBrightness(Helper::InterpolateColor(*first, *second, factor));
}

QRgb PixelColor(const QPoint& centre, int radius, const QPoint& pixel, bool grating)
{
    if (radius <= 0) return 0;
    const float w = Whiteness(Helper::Distance(QPointF(centre), QPointF(pixel)), radius, grating);
    if (w < 0.0f) return 0;
    // w = 1 at the centre gives white; w = 0 at the rim gives the pure hue.
    return Helper::InterpolateColor(Hue(HueAngle(centre, pixel, grating)), kWhite, w).rgba();
}

}  // namespace SePaWheel

CSePa_ColorWheelLabel::CSePa_ColorWheelLabel(CSePa_ColorWheel* wheel) : GUI::iCBaseLabel(wheel), m_pWheel(wheel)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
}

CSePa_ColorWheelLabel::~CSePa_ColorWheelLabel()
{
    // Pops the override cursor if this label still holds it, so the pipette does not outlive the
    // wheel.
    RestoreCursor();
    for (std::size_t k = 0; k < m_Images.size(); ++k) {
        // The images only wrap the buffers' memory, so they are dropped before the buffers are
        // destroyed.
        m_Images[k] = QImage();
        m_Buffers[k].Destroy();
    }
}

void CSePa_ColorWheelLabel::DrawWheelPixel(quint32* pixel, const QColor& a, const QColor& b, const QColor& white,
                                           float factor, float whiteness)
{
    // The hue pair is mixed first, through the cache, then the result is mixed with white channel
    // by channel; alpha mixes between two opaque values.
    const QRgb mix = NormalisedMix(MixChannel(a.red(), b.red(), factor), MixChannel(a.green(), b.green(), factor),
                                   MixChannel(a.blue(), b.blue(), factor));
    *pixel = qRgba(MixChannel(qRed(mix), white.red(), whiteness), MixChannel(qGreen(mix), white.green(), whiteness),
                   MixChannel(qBlue(mix), white.blue(), whiteness), MixChannel(qAlpha(mix), white.alpha(), whiteness));
}

void CSePa_ColorWheelLabel::CreateImage()
{
    LogPrintf("CSePa_ColorWheelLabel::CreateImage()\n");
    const int b = std::min(width(), height());
    if (b <= 0) throw Helper::CExceptionInvalidParameter();
    // A label of 225 gives radius 112 - 16 = 96 about (112, 112). At 32 pixels or less the radius
    // is zero or negative, and the images stay fully transparent.
    m_iRadius = b / 2 - kRim;
    m_Centre = QPoint(width() / 2, height() / 2);
    std::array<quint32*, 2> data{};
    for (std::size_t k = 0; k < m_Buffers.size(); ++k) {
        Helper::CARGB32Buffer& buffer = m_Buffers[k];
        buffer.Create(QSize(b, b));
        data[k] = buffer.Data();
        // Zeroed buffers are transparent black, and alpha 0 is what ColorAt, the mouse handlers
        // and the marker search treat as off the disc.
        std::fill_n(data[k], std::size_t(b) * std::size_t(b), 0u);
        // The stride is 4 bytes per ARGB32 pixel; the image draws on the buffer's memory directly.
        m_Images[k] = QImage(reinterpret_cast<uchar*>(data[k]), b, b, 4 * b, QImage::Format_ARGB32);
    }
    if (m_iRadius > 0) {
        // Both images share each pixel's distance and angle; the grating steps them.
        const QPointF centre(m_Centre);
        for (int y = 0; y < b; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(b);
            for (int x = 0; x < b; ++x) {
                const QPointF p(x, y);
                const float w = 1.0f - Helper::Distance(centre, p) / float(m_iRadius);
                if (w < 0.0f) continue;
                const float a = Helper::WrapDegrees(Helper::AngleBetween(centre, p) - 90.0f);
                const QColor* first = nullptr;
                const QColor* second = nullptr;
                float factor = 0.0f;
                HuePair(a, &first, &second, &factor);
                DrawWheelPixel(data[kSmooth] + row + std::size_t(x), *first, *second, kWhite, factor, w);
                // The grating re-derives the pair from the stepped angle and uses the stepped
                // whiteness.
                HuePair(GratingAngle(a), &first, &second, &factor);
                DrawWheelPixel(data[kGrating] + row + std::size_t(x), *first, *second, kWhite, factor,
                               GratingWhiteness(w));
            }
        }
    }
    // New images make the old marker position meaningless, so the search runs again.
    SetCurrentColorPos();
}

void CSePa_ColorWheelLabel::CreateImageIfPossible()
{
    if (width() > 0 && height() > 0) {
        CreateImage();
        return;
    }
    ClearImages();
}

void CSePa_ColorWheelLabel::ClearImages()
{
    // Only the image views are dropped; the buffers are left as they are.
    for (QImage& image : m_Images) image = QImage();
    m_Marker = QPoint(0, 0);
    m_iRadius = 0;
}

void CSePa_ColorWheelLabel::SetCurrentColorPos()
{
    m_Marker = QPoint(0, 0);
    const QImage& image = m_Images[std::size_t(m_iShownImage)];
    QColor target = m_pWheel ? m_pWheel->CurrentColor() : QColor();
    if (image.isNull() || !target.isValid() || (target.red() <= 0 && target.green() <= 0 && target.blue() <= 0))
        return;
    // The grating holds only full-brightness hues mixed with white.
    if (m_iShownImage == kGrating) target = Helper::NormalizeColorBrightness(target);

    // An exhaustive scan: a smaller distance restarts the sums and an equal one joins them, so
    // ties are averaged. For example, best pixels at (100, 50) and (102, 50) put the marker at
    // (101, 50). Since the disc starts kRim pixels in, the mean cannot land on the (0, 0) that
    // means no marker.
    int best = INT_MAX;
    qint64 sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            const int distance = Helper::ColorDistance(QColor::fromRgba(line[x]), target);
            if (distance < best) {
                best = distance;
                sumX = sumY = count = 0;
            }
            if (distance == best) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    // Reached when the image has no opaque pixel, as for a label too small for a disc.
    if (count == 0) return;
    m_Marker = QPoint(Helper::RoundToInt(float(double(sumX) / double(count))),
                      Helper::RoundToInt(float(double(sumY) / double(count))));
    LogPrintf("CSePa_ColorWheelLabel::SetCurrentColorPos() -> Found color with distance of: %d\n", best);
}

QColor CSePa_ColorWheelLabel::ColorAt(const QPoint& position) const
{
    const QImage& image = m_Images[std::size_t(m_iShownImage)];
    if (image.isNull() || !image.rect().contains(position)) return QColor(0, 0, 0, 0);
    return QColor::fromRgba(image.pixel(position));
}

void CSePa_ColorWheelLabel::UpdateCursor(const QCursor& cursor)
{
    // setOverrideCursor pushes onto Qt's cursor stack, so it is called once per ownership, and
    // RestoreCursor pops exactly that entry.
    if (!m_bOwnCursor) {
        QGuiApplication::setOverrideCursor(cursor);
        m_bOwnCursor = true;
        LogPrintf("CSePa_ColorWheelLabel::UpdateCursor() -> Cursor set.\n");
        return;
    }
    const QCursor* current = QGuiApplication::overrideCursor();
    // The same shape, and for bitmap cursors the same pixmap, means nothing to change, so ordinary
    // mouse moves leave the cursor alone.
    if (current && current->shape() == cursor.shape() &&
        (cursor.shape() != Qt::BitmapCursor || current->pixmap().cacheKey() == cursor.pixmap().cacheKey()))
        return;
    Helper::SetOverrideCursor(cursor);
    LogPrintf("CSePa_ColorWheelLabel::UpdateCursor() -> Cursor changed.\n");
}

void CSePa_ColorWheelLabel::RestoreCursor()
{
    if (!m_bOwnCursor) return;
    m_bOwnCursor = false;
    QGuiApplication::restoreOverrideCursor();
    LogPrintf("CSePa_ColorWheelLabel::UpdateCursor() -> Cursor restored.\n");
}

void CSePa_ColorWheelLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking, enabled in the constructor, delivers moves without a pressed button.
    m_bOverColor = ColorAt(event->position().toPoint()).alpha() > 0;
    if (m_bOverColor)
        UpdateCursor(g_CursorPipette.get());
    else
        RestoreCursor();
    GUI::iCBaseLabel::mouseMoveEvent(event);
}

void CSePa_ColorWheelLabel::leaveEvent(QEvent* event)
{
    LogPrintf("CSePa_ColorWheelLabel::leaveEvent()\n");
    m_bOverColor = false;
    RestoreCursor();
    GUI::iCBaseLabel::leaveEvent(event);
}

void CSePa_ColorWheelLabel::mousePressEvent(QMouseEvent* event)
{
    LogPrintf("CSePa_ColorWheelLabel::mousePressEvent()\n");
    // The over-disc flag comes from the last move; the colour is read again at the press point and
    // sent only when opaque.
    if (m_bOverColor) {
        const QColor colour = ColorAt(event->position().toPoint());
        if (colour.alpha() > 0) emit SigColorSelect(colour);
    }
    GUI::iCBaseLabel::mousePressEvent(event);
}

void CSePa_ColorWheelLabel::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const QImage& image = m_Images[std::size_t(m_iShownImage)];
    if (!image.isNull()) painter.drawImage(QPoint(0, 0), image);
    if (m_Marker == QPoint(0, 0)) return;
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    Helper::DrawShadowedDiagonalCross(painter, QPointF(m_Marker), 16.0f, 1);
}

void CSePa_ColorWheelLabel::resizeEvent(QResizeEvent* event)
{
    LogPrintf("CSePa_ColorWheelLabel::resizeEvent()\n");
    // Each resize renders both images anew, so the disc follows the size the page fixes.
    CreateImageIfPossible();
    GUI::iCBaseLabel::resizeEvent(event);
}

void CSePa_ColorWheelLabel::showEvent(QShowEvent* event)
{
    LogPrintf("CSePa_ColorWheelLabel::showEvent()\n");
    CreateImageIfPossible();
    GUI::iCBaseLabel::showEvent(event);
}
