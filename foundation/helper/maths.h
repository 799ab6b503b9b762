#pragma once

// Numbers, small geometry on Qt value types and mouse-button predicates.
//
// Arithmetic is 32-bit float unless an overload names double. Rounding to an integer is always half away
// from zero (RoundToInt); NaN rounds to 0 and values beyond the int range saturate, so no conversion here
// is undefined. Every function is stateless and safe on any thread.

#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <Qt>

class QPixmap;

namespace Helper {

// ---- Numbers ---------------------------------------------------------------------------------------

int RoundToInt(float x);
// n > 8 or n < 0: x; n = 0: RoundToInt(x); else int(x·10ⁿ ± 0.5) / 10ⁿ.
float RoundToDecimals(float x, int n);
// log(x) / log(base) when base > 1 and x >= 1, else 0.
float LogBase(float base, float x);
float Abs(float x);
float Max(float a, float b);
// value limited to the interval between the bounds, given in either order.
float Clamp(float value, float bound1, float bound2);
int Clamp(int value, int bound1, int bound2);
// value moved by whole periods (max − min) into [min, max]; with exclusiveMax a value equal to max becomes
// min; finally clamped. A period of 0 or less shifts nothing (only the clamp applies).
float WrapToRange(float value, float min, float max, bool exclusiveMax);
// WrapToRange(angle, 0, 360, true): [0, 360).
float WrapDegrees(float angle);
// Period max − min + 1 (only when max >= min, else no shift), quotients in float, then clamped.
int WrapToRangeInt(int value, int min, int max);
// |a − b| < 1.1920929e-6
bool FloatEqual(float a, float b);
// 0 when max − min <= 0, else (x − min) / (max − min) clamped to [0, 1].
float InverseLerp(float min, float max, float x);
float InverseLerp(double min, double max, double x);
// 0 when a <= 0 or b <= 0; else a / b, or with offset > 0 the fractional part of a / b + offset; in [0, 1].
float CyclicFraction(float a, float b, float offset);
// min <= value <= max (false whenever max < min).
bool IsInRange(int value, int min, int max);
// 0 <= index <= count − 1
bool IsValidIndex(int index, int count);
// Returns its argument: fixed pixel sizes of layouts pass through it.
int PassThrough(int value);

// ---- Geometry --------------------------------------------------------------------------------------

float Distance(const QPointF& a, const QPointF& b);
float DistanceSquared(const QPointF& a, const QPointF& b);
// Degrees in [0, 360) from a to b with the y axis pointing up (a point above a on screen is 90);
// 0 for points equal within 1e-12 on both axes.
float AngleBetween(const QPointF& a, const QPointF& b);
// size shrunk to aspect's ratio; unchanged unless all four sides are above 0.
QSizeF FitToAspect(const QSizeF& size, const QSizeF& aspect);
QSize FitToAspect(const QSize& size, const QSize& aspect);
// round: RoundToInt of each side; else truncation.
QSize ToSize(const QSizeF& size, bool round);
QSize MinSize(const QSize& a, const QSize& b);
// (max(p.x, r.left), max(p.y, r.top))
QPoint MaxPoint(const QRect& r, const QPoint& p);
// Component-wise maxima.
QSize MaxPoint(const QSize& a, const QSize& b);
QPoint MaxPoint(const QPoint& a, const QPoint& b);
// Each coordinate of p clamped between those of c1 and c2 (either order).
QPoint ClampPoint(const QPoint& p, const QPoint& c1, const QPoint& c2);
QPointF ClampPointF(const QPointF& p, const QPointF& c1, const QPointF& c2);
// Left and right clamped between bounds.left and bounds.right, top and bottom likewise.
void ClampRectToRect(QRect& r, const QRect& bounds);
// r valid and p.x < r.width and p.y < r.height; callers rely on no lower bound being checked.
bool IsInsideRect(const QRect& r, const QPoint& p);
bool RectCoversSize(const QRect& r, const QSize& s);
// 0 <= p.x <= s.width − 1 and 0 <= p.y <= s.height − 1
bool IsInsideSize(const QPoint& p, const QSize& s);
// size divided by factor, each side RoundToInt(side / factor); a factor of 0 or less returns size.
QSize ScaleSize(const QSize& size, float factor);

// Fits the image's aspect ratio (maxWidth × maxHeight) into the requested box *width × *height. True when
// at least one requested side is above 0. When both are above 0 and neither exceeds its maximum, the side
// that is too long for the ratio is shortened (single precision, truncated); in every other case the box
// becomes maxWidth × maxHeight.
bool FitSizeInto(int* width, int* height, int maxWidth, int maxHeight);
// The last size reached by steps of × 0.999 that still exceeds 160 × 120 on both sides, truncated; a size
// not exceeding 160 × 120 on both sides comes back unchanged. Null outputs are skipped.
void FitThumbnailSize(unsigned width, unsigned height, int* outWidth, int* outHeight);

// ---- Predicates ------------------------------------------------------------------------------------

bool IsLeftButton(Qt::MouseButton button);
bool IsRightButton(Qt::MouseButton button);
bool HasLeftButton(Qt::MouseButtons buttons);
bool IsValidPixmap(const QPixmap* pixmap);

// ---- Plain values ----------------------------------------------------------------------------------

// A rectangle of four doubles, for example the visible part of an image in relative coordinates; travels
// through queued signals (its registration by name is done by the code that sends it).
struct CRectF
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

}  // namespace Helper

Q_DECLARE_METATYPE(Helper::CRectF)
