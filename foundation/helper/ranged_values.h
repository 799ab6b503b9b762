#pragma once

// Values that stay inside a range: a single value, a point and a rectangle. The float forms hold selections
// normalised to an image (ranges [0, 1] by default); the integer forms hold the same selections in pixels,
// with right and bottom inclusive. Every setter clamps and nothing fails. The two ends of a range may be
// given in either order: with max < min the value is kept within [max, min]. All are plain values: a copy
// copies every value and range member.

#include "helper/maths.h"

#include <QPoint>
#include <QRect>

#include <type_traits>

namespace Helper {

template <typename T>
class CRangedValue
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int>, "float or int");

public:
    // The default range: [0, 1] for float, [0, 0] for int.
    static constexpr T kDefaultMax = std::is_same_v<T, float> ? T(1) : T(0);

    CRangedValue() = default;
    explicit CRangedValue(T value) { SetValue(value); }

    // Stores value clamped into the range and returns what was stored.
    T SetValue(T value)
    {
        m_tValue = Clamp(value, m_tMin, m_tMax);
        return m_tValue;
    }
    // New range ends (either order); the value is clamped again.
    void SetRange(T from, T to)
    {
        m_tMin = from;
        m_tMax = to;
        SetValue(m_tValue);
    }
    // Every value and range end 0.
    void Clear()
    {
        m_tValue = T(0);
        m_tMin = T(0);
        m_tMax = T(0);
    }

    T Value() const { return m_tValue; }
    T Min() const { return m_tMin; }
    T Max() const { return m_tMax; }

private:
    T m_tValue = T(0);
    T m_tMin = T(0);
    T m_tMax = kDefaultMax;
};

template <typename T>
class CRangedPoint
{
public:
    CRangedPoint() = default;
    CRangedPoint(T x, T y) { SetValues(x, y); }

    void SetValues(T x, T y)
    {
        m_X.SetValue(x);
        m_Y.SetValue(y);
    }
    // Each value becomes 0 clamped into its range: 0, or the nearer end when the range excludes 0.
    void ResetValues() { SetValues(T(0), T(0)); }
    void Clear()
    {
        m_X.Clear();
        m_Y.Clear();
    }
    QPoint ToPoint() const
    {
        static_assert(std::is_same_v<T, int>, "pixel points only");
        return QPoint(m_X.Value(), m_Y.Value());
    }

    CRangedValue<T>& X() { return m_X; }
    CRangedValue<T>& Y() { return m_Y; }
    const CRangedValue<T>& X() const { return m_X; }
    const CRangedValue<T>& Y() const { return m_Y; }

private:
    CRangedValue<T> m_X;
    CRangedValue<T> m_Y;
};

template <typename T>
class CRangedRect
{
public:
    CRangedRect() = default;

    // Both corners cleared: every value and range end 0.
    void Init()
    {
        m_TopLeft.Clear();
        m_BottomRight.Clear();
    }
    // Init, then ranges [0, 1] and all four values 0.
    void Reset()
    {
        Init();
        SetHorizontalRange(T(0), T(1));
        SetVerticalRange(T(0), T(1));
        SetValues(T(0), T(0), T(0), T(0));
    }

    void SetLeft(T v) { m_TopLeft.X().SetValue(v); }
    void SetTop(T v) { m_TopLeft.Y().SetValue(v); }
    void SetRight(T v) { m_BottomRight.X().SetValue(v); }
    void SetBottom(T v) { m_BottomRight.Y().SetValue(v); }
    void SetValues(T left, T top, T right, T bottom)
    {
        SetLeft(left);
        SetTop(top);
        SetRight(right);
        SetBottom(bottom);
    }

    // The range of left and right (horizontal) or of top and bottom (vertical); both values re-clamped.
    void SetHorizontalRange(T from, T to)
    {
        m_TopLeft.X().SetRange(from, to);
        m_BottomRight.X().SetRange(from, to);
    }
    void SetVerticalRange(T from, T to)
    {
        m_TopLeft.Y().SetRange(from, to);
        m_BottomRight.Y().SetRange(from, to);
    }
    void SetRanges(T horizontalFrom, T horizontalTo, T verticalFrom, T verticalTo)
    {
        SetHorizontalRange(horizontalFrom, horizontalTo);
        SetVerticalRange(verticalFrom, verticalTo);
    }
    // The current left and right become the horizontal range, top and bottom the vertical one.
    void RangesFromValues() { SetRanges(Left(), Right(), Top(), Bottom()); }
    // Left and top to their range's first end, right and bottom to their range's second end.
    void Maximize()
    {
        SetValues(m_TopLeft.X().Min(), m_TopLeft.Y().Min(), m_BottomRight.X().Max(), m_BottomRight.Y().Max());
    }

    T Left() const { return m_TopLeft.X().Value(); }
    T Top() const { return m_TopLeft.Y().Value(); }
    T Right() const { return m_BottomRight.X().Value(); }
    T Bottom() const { return m_BottomRight.Y().Value(); }

    CRangedPoint<T>& TopLeft() { return m_TopLeft; }
    CRangedPoint<T>& BottomRight() { return m_BottomRight; }
    const CRangedPoint<T>& TopLeft() const { return m_TopLeft; }
    const CRangedPoint<T>& BottomRight() const { return m_BottomRight; }

    // Left, top, right, bottom as x1, y1, x2, y2 (inclusive).
    QRect ToRect() const
    {
        static_assert(std::is_same_v<T, int>, "pixel rectangles only");
        return QRect(QPoint(Left(), Top()), QPoint(Right(), Bottom()));
    }

    // The normalised rectangle mapped onto the pixel rectangle: ranges from pixel's left and top ranges,
    // each edge pixel.left (or top) + RoundToInt(extent × normalised edge) in float, clamped.
    static CRangedRect<int> FromNormalized(const CRangedRect<int>& pixel, const CRangedRect<float>& normalised);

private:
    CRangedPoint<T> m_TopLeft;
    CRangedPoint<T> m_BottomRight;
};

template <>
CRangedRect<int> CRangedRect<int>::FromNormalized(const CRangedRect<int>& pixel, const CRangedRect<float>& normalised);

}  // namespace Helper
