/*
 * Stateless number and small-geometry helpers on Qt value types. RoundToInt, ToSize, FitSizeInto
 * and FitThumbnailSize convert floats to int through TruncToInt, so NaN gives 0 and out-of-range
 * values give the int limits. Wrapping, inverse interpolation and point clamping build on the
 * two-sided Clamp overloads or ClampDouble, which accept their bounds in either order.
 * AngleBetween finishes through WrapDegrees. The sizing helpers guard against zero, negative or
 * NaN sides before dividing.
 */
#include "helper/maths.h"

#include <QPixmap>

#include <climits>
#include <cmath>
#include <cstdint>

namespace Helper {

namespace {

// Truncation toward zero that saturates instead of being undefined: NaN gives 0.
int TruncToInt(float v)
{
    // NaN fails every comparison below, so it has to be caught first or it would reach the cast.
    if (std::isnan(v)) return 0;
    // 2147483648 is 2^31, exactly representable in float and one above INT_MAX; converting it or
    // anything larger to int is undefined in C++, so those saturate instead.
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

double ClampDouble(double value, double bound1, double bound2)
{
    // This is the same two-sided clamp as the float and int Clamp overloads, in double for
    // ClampPointF and the double InverseLerp.
    const double lo = bound1 < bound2 ? bound1 : bound2;
    const double hi = bound1 < bound2 ? bound2 : bound1;
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace

// ---- Numbers ---------------------------------------------------------------------------------------

int RoundToInt(float x) { return TruncToInt(x >= 0.0f ? x + 0.5f : x - 0.5f); }

float RoundToDecimals(float x, int n)
{
    // An n outside 0..8 returns x unrounded. Worked example: x = −1.25, n = 1 gives scale 10, then
    // −12.5, which RoundToInt takes away from zero to −13, giving −1.3.
    if (n > 8 || n < 0) return x;
    if (n == 0) return static_cast<float>(RoundToInt(x));
    float scale = 1.0f;
    for (int i = 0; i < n; ++i) scale *= 10.0f;   // exact up to 10^8
    return static_cast<float>(RoundToInt(x * scale)) / scale;
}

float LogBase(float base, float x)
{
    // base > 1 keeps log(base) positive and nonzero, and x >= 1 keeps the result at 0 or above;
    // LogBase(2, 8) is about 3. Every other input, NaN included, gives 0.
    if (base > 1.0f && x >= 1.0f) return std::log(x) / std::log(base);
    return 0.0f;
}

float Abs(float x) { return std::fabs(x); }

float Max(float a, float b) { return a > b ? a : b; }

float Clamp(float value, float bound1, float bound2)
{
    const float lo = bound1 < bound2 ? bound1 : bound2;
    const float hi = bound1 < bound2 ? bound2 : bound1;
    return value < lo ? lo : (value > hi ? hi : value);
}

int Clamp(int value, int bound1, int bound2)
{
    const int lo = bound1 < bound2 ? bound1 : bound2;
    const int hi = bound1 < bound2 ? bound2 : bound1;
    return value < lo ? lo : (value > hi ? hi : value);
}

float WrapToRange(float value, float min, float max, bool exclusiveMax)
{
    // Worked example with 0..360: −30 needs ceil(30 / 360) = 1 period and becomes 330; 720 gets
    // floor(−360 / 360) = −1 period and becomes 360.
    const float period = max - min;
    if (period > 0.0f) {   // a zero period would make the shift count infinite and the result NaN
        if (value < min)
            value += std::ceil((min - value) / period) * period;
        else if (value > max)
            value += std::floor((max - value) / period) * period;   // a negative count
    }
    // This check comes after the shift so a value such as 720 that lands exactly on max still
    // becomes min. The final clamp bounds whatever float rounding or a non-positive period leaves
    // outside.
    if (exclusiveMax && value == max) value = min;
    return Clamp(value, min, max);
}

float WrapDegrees(float angle) { return WrapToRange(angle, 0.0f, 360.0f, true); }

int WrapToRangeInt(int value, int min, int max)
{
    std::int64_t v = value;   // 64 bits: min − value and the shifts cannot overflow
    if (max >= min) {
        // The period counts both ends, so 0..9 has period 10. Then 23 gets floor(−14 / 10) = −2
        // periods and becomes 3, and −5 gets ceil(5 / 10) = 1 period and becomes 5.
        const std::int64_t period = std::int64_t(max) - min + 1;
        if (v < min)
            v += std::int64_t(std::ceil(float(min - v) / float(period))) * period;
        else if (v > max)
            v += std::int64_t(std::floor(float(max - v) / float(period))) * period;
    }
    // When max < min nothing was shifted, and the value is only clamped between the two bounds.
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

bool FloatEqual(float a, float b) { return std::fabs(a - b) < 1.1920929e-6f; }

float InverseLerp(float min, float max, float x)
{
    const float range = max - min;
    // A zero or reversed range gives 0 rather than dividing by zero or inverting the mapping.
    if (range <= 0.0f) return 0.0f;
    return Clamp((x - min) / range, 0.0f, 1.0f);
}

float InverseLerp(double min, double max, double x)
{
    const double range = max - min;
    // The double overload behaves the same way; the result is narrowed to float only after
    // clamping.
    if (range <= 0.0) return 0.0f;
    return static_cast<float>(ClampDouble((x - min) / range, 0.0, 1.0));
}

float CyclicFraction(float a, float b, float offset)
{
    // Worked example: a = 3, b = 2 gives 1.5, which is clamped to 1. With offset 0.25 the sum 1.75
    // keeps only its fraction, 0.75. An offset of 0 or less skips the fractional step.
    if (a <= 0.0f || b <= 0.0f) return 0.0f;
    float r = a / b;
    if (offset > 0.0f) {
        const float shifted = a / b + offset;
        r = shifted - std::floor(shifted);
    }
    return Clamp(r, 0.0f, 1.0f);
}

bool IsInRange(int value, int min, int max) { return min <= value && value <= max; }

// The comparison is done in 64 bits so count − 1 cannot overflow at INT_MIN. A count of 0 gives
// −1, so every index fails.
bool IsValidIndex(int index, int count) { return index >= 0 && std::int64_t(index) <= std::int64_t(count) - 1; }

int PassThrough(int value) { return value; }

// ---- Geometry --------------------------------------------------------------------------------------

float Distance(const QPointF& a, const QPointF& b) { return std::sqrt(DistanceSquared(a, b)); }

float DistanceSquared(const QPointF& a, const QPointF& b)
{
    const float dx = static_cast<float>(b.x() - a.x());
    const float dy = static_cast<float>(b.y() - a.y());
    return dx * dx + dy * dy;
}

float AngleBetween(const QPointF& a, const QPointF& b)
{
    // Coincident points would otherwise reach atan2(0, 0); they return 0 directly.
    if (std::fabs(a.x() - b.x()) < 1e-12 && std::fabs(a.y() - b.y()) < 1e-12) return 0.0f;
    const float dx = static_cast<float>(b.x() - a.x());
    const float dy = static_cast<float>(b.y() - a.y());
    const float degrees = std::atan2(-dy, dx) * 57.29578f;   // screen y points down; ours points up
    // Worked example: a = (0, 0), b = (0, −1), above on screen, gives atan2(1, 0) = 90. b = (0, 1)
    // gives −90, which is wrapped to 270.
    return WrapDegrees(degrees);
}

QSizeF FitToAspect(const QSizeF& size, const QSizeF& aspect)
{
    // The negated test also rejects NaN sides.
    if (!(size.width() > 0 && size.height() > 0 && aspect.width() > 0 && aspect.height() > 0)) return size;
    const float ra = static_cast<float>(aspect.width()) / static_cast<float>(aspect.height());
    const float rs = static_cast<float>(size.width()) / static_cast<float>(size.height());
    QSizeF result = size;
    // Worked example: size 200×100, aspect 4×3 gives ra ≈ 1.33 < rs = 2, so the width becomes
    // 133.3 and the result is 133.3×100. Equal ratios leave size unchanged.
    if (ra < rs)
        result.setWidth(ra * static_cast<float>(size.height()));
    else if (ra > rs)
        result.setHeight(static_cast<float>(size.width()) / ra);
    return result;
}

QSize FitToAspect(const QSize& size, const QSize& aspect) { return FitToAspect(QSizeF(size), QSizeF(aspect)).toSize(); }

QSize ToSize(const QSizeF& size, bool round)
{
    const float w = static_cast<float>(size.width());
    const float h = static_cast<float>(size.height());
    if (round) return QSize(RoundToInt(w), RoundToInt(h));
    return QSize(TruncToInt(w), TruncToInt(h));
}

QSize MinSize(const QSize& a, const QSize& b)
{
    return QSize(a.width() < b.width() ? a.width() : b.width(), a.height() < b.height() ? a.height() : b.height());
}

QPoint MaxPoint(const QRect& r, const QPoint& p)
{
    return QPoint(p.x() > r.left() ? p.x() : r.left(), p.y() > r.top() ? p.y() : r.top());
}

QSize MaxPoint(const QSize& a, const QSize& b)
{
    return QSize(a.width() > b.width() ? a.width() : b.width(), a.height() > b.height() ? a.height() : b.height());
}

QPoint MaxPoint(const QPoint& a, const QPoint& b)
{
    return QPoint(a.x() > b.x() ? a.x() : b.x(), a.y() > b.y() ? a.y() : b.y());
}

QPoint ClampPoint(const QPoint& p, const QPoint& c1, const QPoint& c2)
{
    return QPoint(Clamp(p.x(), c1.x(), c2.x()), Clamp(p.y(), c1.y(), c2.y()));
}

QPointF ClampPointF(const QPointF& p, const QPointF& c1, const QPointF& c2)
{
    return QPointF(ClampDouble(p.x(), c1.x(), c2.x()), ClampDouble(p.y(), c1.y(), c2.y()));
}

void ClampRectToRect(QRect& r, const QRect& bounds)
{
    r.setLeft(Clamp(r.left(), bounds.left(), bounds.right()));
    r.setRight(Clamp(r.right(), bounds.left(), bounds.right()));
    r.setTop(Clamp(r.top(), bounds.top(), bounds.bottom()));
    r.setBottom(Clamp(r.bottom(), bounds.top(), bounds.bottom()));
}

bool IsInsideRect(const QRect& r, const QPoint& p)
{
    return r.right() >= r.left() && r.bottom() >= r.top() && p.x() < r.width() && p.y() < r.height();
}

bool RectCoversSize(const QRect& r, const QSize& s)
{
    return r.right() >= r.left() && r.bottom() >= r.top() && r.width() >= s.width() && r.height() >= s.height();
}

bool IsInsideSize(const QPoint& p, const QSize& s)
{
    return p.x() >= 0 && p.x() <= s.width() - 1 && p.y() >= 0 && p.y() <= s.height() - 1;
}

QSize ScaleSize(const QSize& size, float factor)
{
    // A NaN factor also fails this test. Worked example: 100×50 with factor 2 gives 50×25.
    if (!(factor > 0.0f)) return size;
    return QSize(RoundToInt(static_cast<float>(size.width()) / factor),
                 RoundToInt(static_cast<float>(size.height()) / factor));
}

bool FitSizeInto(int* width, int* height, int maxWidth, int maxHeight)
{
    if (!width || !height) return false;
    // This is computed before either output is overwritten, so the return value reflects the
    // caller's request.
    const bool requested = *width > 0 || *height > 0;
    if (*width > 0 && *height > 0 && *width <= maxWidth && *height <= maxHeight) {
        // Both maxima are at least 1 here, so no division by zero.
        const float w = static_cast<float>(*width), h = static_cast<float>(*height);
        const float mw = static_cast<float>(maxWidth), mh = static_cast<float>(maxHeight);
        // Worked example: request 100×100 into maximum 400×200. Since 1 < 2, the height becomes
        // trunc(200 × 100 / 400) = 50, giving 100×50.
        if (w / h >= mw / mh)
            *width = TruncToInt(mw * (h / mh));
        else
            *height = TruncToInt(mh * (w / mw));
    } else {
        *width = maxWidth;
        *height = maxHeight;
    }
    return requested;
}

void FitThumbnailSize(unsigned width, unsigned height, int* outWidth, int* outHeight)
{
    // Sizes that are not shrunk are still narrowed to int, saturating above INT_MAX.
    int resultW = width > unsigned(INT_MAX) ? INT_MAX : int(width);
    int resultH = height > unsigned(INT_MAX) ? INT_MAX : int(height);
    if (width > 160 && height > 120) {
        float w = static_cast<float>(width), h = static_cast<float>(height);
        float lastW = w, lastH = h;
        // The step cap bounds the loop. lastW and lastH keep the size from before the shrink that
        // ended it, so the result still exceeds 160×120.
        for (int step = 0; step < 1000000 && w > 160.0f && h > 120.0f; ++step) {
            lastW = w;
            lastH = h;
            w *= 0.999f;
            h *= 0.999f;
        }
        resultW = TruncToInt(lastW);   // the step that went too far is undone
        resultH = TruncToInt(lastH);
    }
    if (outWidth) *outWidth = resultW;
    if (outHeight) *outHeight = resultH;
}

// ---- Predicates ------------------------------------------------------------------------------------

bool IsLeftButton(Qt::MouseButton button) { return button == Qt::LeftButton; }

bool IsRightButton(Qt::MouseButton button) { return button == Qt::RightButton; }

bool HasLeftButton(Qt::MouseButtons buttons) { return buttons.testFlag(Qt::LeftButton); }

bool IsValidPixmap(const QPixmap* pixmap) { return pixmap && !pixmap->isNull(); }

}  // namespace Helper
