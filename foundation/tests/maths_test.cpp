/*
 * Checks the numeric, geometric and size helpers with tables of worked examples. Each row carries
 * a label, the computed result and the expected one, and a loop compares them under SCOPED_TRACE
 * so a failing check names its row. Floats are compared exactly with EXPECT_EQ, so each expected
 * value must be hit to the bit. Boolean results sit in IntRow columns as 1 or 0. The size tests
 * end with thumbnail fitting and a CRectF carried in a QVariant.
 */
#include "helper/maths.h"

#include <QPixmap>
#include <QVariant>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace Helper;

namespace {

// One float example: its label, the result and the expected value.
struct FloatRow
{
    const char* what;
    float got;
    float want;
};

// Holds int results and bools converted to 0 or 1; long long leaves room for INT_MIN and INT_MAX.
struct IntRow
{
    const char* what;
    long long got;
    long long want;
};

}  // namespace

TEST(HelperNumbers, WorkedExamples)
{
    const float x = 3.14159f;
    // Rounding goes half away from zero: 1.25 → 1.3, −1.25 → −1.3, 2.5 → 3, and decimals of 9 or
    // −1 return the input unchanged. Clamp accepts its bounds in either order. WrapToRange wraps
    // by the period upper − lower, for example −730 + 3 × 360 = 350; its flag decides whether 360
    // folds to 0 or stays, and a zero or negative period only clamps to the lower bound.
    const FloatRow floats[] = {
        {"RoundToDecimals(1.25, 1)", RoundToDecimals(1.25f, 1), 1.3f},
        {"RoundToDecimals(-1.25, 1)", RoundToDecimals(-1.25f, 1), -1.3f},
        {"RoundToDecimals(x, 9)", RoundToDecimals(x, 9), x},
        {"RoundToDecimals(x, -1)", RoundToDecimals(x, -1), x},
        {"RoundToDecimals(2.5, 0)", RoundToDecimals(2.5f, 0), 3.0f},
        {"RoundToDecimals(x, 2)", RoundToDecimals(x, 2), 3.14f},
        {"LogBase(2, 8)", LogBase(2.0f, 8.0f), 3.0f},
        {"LogBase(1, 8)", LogBase(1.0f, 8.0f), 0.0f},
        {"LogBase(2, 0.5)", LogBase(2.0f, 0.5f), 0.0f},
        {"Clamp(5, 10, 0)", Clamp(5.0f, 10.0f, 0.0f), 5.0f},
        {"Clamp(15, 10, 0)", Clamp(15.0f, 10.0f, 0.0f), 10.0f},
        {"Clamp(-1, 0, 10)", Clamp(-1.0f, 0.0f, 10.0f), 0.0f},
        {"WrapToRange(370, 0, 360, true)", WrapToRange(370.0f, 0.0f, 360.0f, true), 10.0f},
        {"WrapToRange(360, 0, 360, true)", WrapToRange(360.0f, 0.0f, 360.0f, true), 0.0f},
        {"WrapToRange(360, 0, 360, false)", WrapToRange(360.0f, 0.0f, 360.0f, false), 360.0f},
        {"WrapToRange(-10, 0, 360, true)", WrapToRange(-10.0f, 0.0f, 360.0f, true), 350.0f},
        {"WrapToRange(720, 0, 360, true)", WrapToRange(720.0f, 0.0f, 360.0f, true), 0.0f},
        {"WrapToRange(-730, 0, 360, true)", WrapToRange(-730.0f, 0.0f, 360.0f, true), 350.0f},
        {"WrapToRange(7, 5, 5, true): zero period only clamps", WrapToRange(7.0f, 5.0f, 5.0f, true), 5.0f},
        {"WrapToRange(7, 5, 3, false): negative period only clamps", WrapToRange(7.0f, 5.0f, 3.0f, false), 5.0f},
        {"WrapDegrees(-90)", WrapDegrees(-90.0f), 270.0f},
        {"InverseLerp(0, 10, 5)", InverseLerp(0.0f, 10.0f, 5.0f), 0.5f},
        {"InverseLerp(10, 10, 5)", InverseLerp(10.0f, 10.0f, 5.0f), 0.0f},
        {"InverseLerp(0, 10, 15)", InverseLerp(0.0f, 10.0f, 15.0f), 1.0f},
        {"InverseLerp(0, 10, -5)", InverseLerp(0.0f, 10.0f, -5.0f), 0.0f},
        {"InverseLerp(0.0, 10.0, 5.0) double", InverseLerp(0.0, 10.0, 5.0), 0.5f},
        {"InverseLerp(10.0, 10.0, 5.0) double", InverseLerp(10.0, 10.0, 5.0), 0.0f},
        {"InverseLerp(0.0, 10.0, 15.0) double", InverseLerp(0.0, 10.0, 15.0), 1.0f},
        {"CyclicFraction(5, 2, 0)", CyclicFraction(5.0f, 2.0f, 0.0f), 1.0f},
        {"CyclicFraction(5, 2, 0.25)", CyclicFraction(5.0f, 2.0f, 0.25f), 0.75f},
        {"CyclicFraction(0, 2, 0)", CyclicFraction(0.0f, 2.0f, 0.0f), 0.0f},
        {"CyclicFraction(1, 4, 0)", CyclicFraction(1.0f, 4.0f, 0.0f), 0.25f},
        {"Abs(-2)", Abs(-2.0f), 2.0f},
        {"Max(-1, 3)", Max(-1.0f, 3.0f), 3.0f},
    };
    for (const FloatRow& r : floats) {
        SCOPED_TRACE(r.what);
        // Exact comparison, not a tolerance: a result one float step off fails.
        EXPECT_EQ(r.got, r.want);
    }

    // RoundToInt also rounds half away from zero, maps NaN to 0 and saturates at INT_MAX and
    // INT_MIN. WrapToRangeInt includes both ends, so 0..9 has a period of 10: −1 → 9, 10 → 0, −25
    // + 30 = 5. With reversed bounds it only clamps. The INT_MIN row stores whether the result
    // lands in 0..9, not the value itself.
    const IntRow ints[] = {
        {"RoundToInt(2.5)", RoundToInt(2.5f), 3},
        {"RoundToInt(-2.5)", RoundToInt(-2.5f), -3},
        {"RoundToInt(-0.4)", RoundToInt(-0.4f), 0},
        {"RoundToInt(1.49)", RoundToInt(1.49f), 1},
        {"RoundToInt(NaN)", RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0},
        {"RoundToInt(1e20)", RoundToInt(1e20f), INT_MAX},
        {"RoundToInt(-1e20)", RoundToInt(-1e20f), INT_MIN},
        {"RoundToInt(+inf)", RoundToInt(std::numeric_limits<float>::infinity()), INT_MAX},
        {"WrapToRangeInt(-1, 0, 9)", WrapToRangeInt(-1, 0, 9), 9},
        {"WrapToRangeInt(10, 0, 9)", WrapToRangeInt(10, 0, 9), 0},
        {"WrapToRangeInt(25, 0, 9)", WrapToRangeInt(25, 0, 9), 5},
        {"WrapToRangeInt(-25, 0, 9)", WrapToRangeInt(-25, 0, 9), 5},
        {"WrapToRangeInt(12, 9, 0): no shift, clamped", WrapToRangeInt(12, 9, 0), 9},
        {"WrapToRangeInt(INT_MIN, 0, 9)", WrapToRangeInt(INT_MIN, 0, 9) >= 0 && WrapToRangeInt(INT_MIN, 0, 9) <= 9, 1},
        {"Clamp(int 15, 10, 0)", Clamp(15, 10, 0), 10},
        {"FloatEqual(1, 1 + 1e-6)", FloatEqual(1.0f, 1.0f + 1e-6f), 1},
        {"FloatEqual(1, 1 + 2e-6)", FloatEqual(1.0f, 1.0f + 2e-6f), 0},
        {"IsInRange(5, 0, 10)", IsInRange(5, 0, 10), 1},
        {"IsInRange(5, 10, 0)", IsInRange(5, 10, 0), 0},
        {"IsInRange(10, 0, 10)", IsInRange(10, 0, 10), 1},
        {"IsValidIndex(2, 3)", IsValidIndex(2, 3), 1},
        {"IsValidIndex(3, 3)", IsValidIndex(3, 3), 0},
        {"IsValidIndex(0, 0)", IsValidIndex(0, 0), 0},
        {"IsValidIndex(-1, 3)", IsValidIndex(-1, 3), 0},
        {"PassThrough(17)", PassThrough(17), 17},
    };
    // Beyond the wrapping, FloatEqual's tolerance lies between 1e-6 and 2e-6, IsInRange includes
    // both ends but fails on reversed bounds, and IsValidIndex accepts 0 ≤ index < count, so a
    // count of 0 accepts nothing.
    for (const IntRow& r : ints) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.want);
    }
}

TEST(HelperGeometry, WorkedExamples)
{
    // AngleBetween measures counterclockwise in degrees with screen y pointing down, so a point
    // above gives 90 and one below gives 270; coincident points give 0.
    const FloatRow floats[] = {
        {"Distance((0,0),(3,4))", Distance(QPointF(0, 0), QPointF(3, 4)), 5.0f},
        {"DistanceSquared((0,0),(3,4))", DistanceSquared(QPointF(0, 0), QPointF(3, 4)), 25.0f},
        {"AngleBetween((0,0),(0,-10)): above on screen", AngleBetween(QPointF(0, 0), QPointF(0, -10)), 90.0f},
        {"AngleBetween((0,0),(10,0))", AngleBetween(QPointF(0, 0), QPointF(10, 0)), 0.0f},
        {"AngleBetween((0,0),(-10,0))", AngleBetween(QPointF(0, 0), QPointF(-10, 0)), 180.0f},
        {"AngleBetween((0,0),(0,10)): below on screen", AngleBetween(QPointF(0, 0), QPointF(0, 10)), 270.0f},
        {"AngleBetween(p, p)", AngleBetween(QPointF(4.5, -2), QPointF(4.5, -2)), 0.0f},
    };
    for (const FloatRow& r : floats) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.want);
    }

    struct SizeRow
    {
        const char* what;
        QSize got, want;
    };
    // FitToAspect gives the largest size of the ratio inside the given one: 400 × 300 at 16:9
    // keeps width 400 and takes height 400 × 9 / 16 = 225. ScaleSize divides by its factor and
    // rounds, 100 / 3 → 33 and 50 / 3 → 17, and leaves the size unchanged for a factor of 0 or
    // below.
    const SizeRow sizes[] = {
        {"FitToAspect(QSize(400,300), 1:1)", FitToAspect(QSize(400, 300), QSize(1, 1)), QSize(300, 300)},
        {"FitToAspect(QSize(400,300), 16:9)", FitToAspect(QSize(400, 300), QSize(16, 9)), QSize(400, 225)},
        {"FitToAspect(QSize(300,400), 1:1)", FitToAspect(QSize(300, 400), QSize(1, 1)), QSize(300, 300)},
        {"ToSize(2.5 x 3.5, round)", ToSize(QSizeF(2.5, 3.5), true), QSize(3, 4)},
        {"ToSize(2.5 x 3.5, truncate)", ToSize(QSizeF(2.5, 3.5), false), QSize(2, 3)},
        {"MinSize(3x9, 5x2)", MinSize(QSize(3, 9), QSize(5, 2)), QSize(3, 2)},
        {"MaxPoint(QSize(12,40), QSize(20,20))", MaxPoint(QSize(12, 40), QSize(20, 20)), QSize(20, 40)},
        {"ScaleSize(100x50, 3)", ScaleSize(QSize(100, 50), 3.0f), QSize(33, 17)},
        {"ScaleSize(100x50, 0)", ScaleSize(QSize(100, 50), 0.0f), QSize(100, 50)},
        {"ScaleSize(100x50, -2)", ScaleSize(QSize(100, 50), -2.0f), QSize(100, 50)},
        {"ScaleSize(100x50, 0.5)", ScaleSize(QSize(100, 50), 0.5f), QSize(200, 100)},
    };
    for (const SizeRow& r : sizes) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.want);
    }

    // QSizeF results: the float ratio 16/9 leaves the height within one float step of 225.
    EXPECT_EQ(FitToAspect(QSizeF(400, 300), QSizeF(1, 1)), QSizeF(300, 300));
    const QSizeF wide = FitToAspect(QSizeF(400, 300), QSizeF(16, 9));
    EXPECT_EQ(wide.width(), 400.0);
    EXPECT_NEAR(wide.height(), 225.0, 1e-4);
    // A zero side in the size or in the ratio returns the input size unchanged.
    EXPECT_EQ(FitToAspect(QSizeF(0, 300), QSizeF(1, 1)), QSizeF(0, 300));
    EXPECT_EQ(FitToAspect(QSizeF(400, 300), QSizeF(0, 1)), QSizeF(400, 300));

    struct PointRow
    {
        const char* what;
        QPoint got, want;
    };
    // ClampPoint takes its bounds as corners in any order: (10,0) and (0,20) bound x to 0..10 and
    // y to 0..20, so (−5,50) goes to (0,20).
    const PointRow points[] = {
        {"MaxPoint(QRect(10,20,5,5), (3,30))", MaxPoint(QRect(10, 20, 5, 5), QPoint(3, 30)), QPoint(10, 30)},
        {"MaxPoint((1,9), (4,2))", MaxPoint(QPoint(1, 9), QPoint(4, 2)), QPoint(4, 9)},
        {"ClampPoint((-5,50), (10,0), (0,20))", ClampPoint(QPoint(-5, 50), QPoint(10, 0), QPoint(0, 20)),
         QPoint(0, 20)},
        {"ClampPoint((5,5), (10,0), (0,20))", ClampPoint(QPoint(5, 5), QPoint(10, 0), QPoint(0, 20)), QPoint(5, 5)},
    };
    for (const PointRow& r : points) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.want);
    }
    EXPECT_EQ(ClampPointF(QPointF(-0.25, 2.5), QPointF(1.0, 0.0), QPointF(0.0, 2.0)), QPointF(0.0, 2.0));

    QRect r(QPoint(-5, -5), QPoint(200, 50));
    // The right edge becomes 99 because QRect's right() is left + width − 1 for the 100-wide
    // bound; the bottom at 50 is already inside.
    ClampRectToRect(r, QRect(0, 0, 100, 100));
    EXPECT_EQ(r, QRect(QPoint(0, 0), QPoint(99, 50)));

    // IsInsideRect is expected to accept a point left of the rectangle, to exclude x = 10 (the
    // first column past a 10-wide rectangle) and to refuse an invalid rectangle. IsInsideSize
    // accepts 0 ≤ x < width and 0 ≤ y < height.
    const IntRow predicates[] = {
        {"IsInsideRect(0,0,10,10 / (-3,4)): no lower bound", IsInsideRect(QRect(0, 0, 10, 10), QPoint(-3, 4)), 1},
        {"IsInsideRect(0,0,10,10 / (10,0))", IsInsideRect(QRect(0, 0, 10, 10), QPoint(10, 0)), 0},
        {"IsInsideRect(invalid)", IsInsideRect(QRect(QPoint(5, 5), QPoint(2, 8)), QPoint(0, 0)), 0},
        {"RectCoversSize(10x10, 10x10)", RectCoversSize(QRect(0, 0, 10, 10), QSize(10, 10)), 1},
        {"RectCoversSize(10x10, 11x1)", RectCoversSize(QRect(0, 0, 10, 10), QSize(11, 1)), 0},
        {"IsInsideSize((9,9), 10x10)", IsInsideSize(QPoint(9, 9), QSize(10, 10)), 1},
        {"IsInsideSize((-1,0), 10x10)", IsInsideSize(QPoint(-1, 0), QSize(10, 10)), 0},
        {"IsInsideSize((0,10), 10x10)", IsInsideSize(QPoint(0, 10), QSize(10, 10)), 0},
        {"IsLeftButton(Left)", IsLeftButton(Qt::LeftButton), 1},
        {"IsLeftButton(Right)", IsLeftButton(Qt::RightButton), 0},
        {"IsRightButton(Right)", IsRightButton(Qt::RightButton), 1},
        {"HasLeftButton(Left | Right)", HasLeftButton(Qt::LeftButton | Qt::RightButton), 1},
        {"HasLeftButton(Right | Middle)", HasLeftButton(Qt::RightButton | Qt::MiddleButton), 0},
        {"IsValidPixmap(nullptr)", IsValidPixmap(nullptr), 0},
    };
    for (const IntRow& p : predicates) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.got, p.want);
    }
    // IsValidPixmap refuses null pointers and null pixmaps alike; only a pixmap with content
    // passes.
    const QPixmap empty;
    QPixmap filled(2, 2);
    filled.fill(Qt::red);
    EXPECT_FALSE(IsValidPixmap(&empty));
    EXPECT_TRUE(IsValidPixmap(&filled));
}

TEST(HelperSizes, FitSizeIntoAndThumbnails)
{
    struct Row
    {
        int w, h;
        int wantW, wantH;
        bool wantResult;
    };
    // The 1000 × 500 box has a 2:1 ratio, and the expected outputs are the largest 2:1 size inside
    // the input: 400 × 400 gives 400 × 200 and 400 × 100 gives 200 × 100. An input of 0 × 0 takes
    // the box itself and returns false.
    const Row rows[] = {{400, 400, 400, 200, true},   {400, 100, 200, 100, true},   {0, 0, 1000, 500, false},
                        {2000, 100, 1000, 500, true}, {0, 300, 1000, 500, true},     {1000, 500, 1000, 500, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        int w = r.w, h = r.h;
        EXPECT_EQ(FitSizeInto(&w, &h, 1000, 500), r.wantResult);
        EXPECT_EQ(w, r.wantW);
        EXPECT_EQ(h, r.wantH);
    }

    struct Thumb
    {
        unsigned w, h;
        int wantW, wantH;
    };
    // The result is the last step still above 160 × 120 on both sides, truncated: 161 × 121 ends near
    // 160.04 × 120.3, and 4000 × 1000 stops when its height reaches 120 (width about 480).
    const Thumb thumbs[] = {{1600, 1200, 160, 120}, {150, 1000, 150, 1000}, {160, 121, 160, 121},
                            {161, 121, 160, 120},   {4000, 1000, 480, 120}};
    for (const Thumb& t : thumbs) {
        SCOPED_TRACE(std::to_string(t.w) + " x " + std::to_string(t.h));
        // Starting at −1 shows that every row writes both outputs, even when nothing shrinks.
        int w = -1, h = -1;
        FitThumbnailSize(t.w, t.h, &w, &h);
        EXPECT_EQ(w, t.wantW);
        EXPECT_EQ(h, t.wantH);
    }
    FitThumbnailSize(1600, 1200, nullptr, nullptr);   // null outputs are skipped
    int onlyW = 0;
    // A single non-null output is still written.
    FitThumbnailSize(1600, 1200, &onlyW, nullptr);
    EXPECT_EQ(onlyW, 160);
}

TEST(HelperSizes, RectFIsAPlainValueForSignals)
{
    // Default construction zeros all four fields.
    const CRectF empty;
    EXPECT_EQ(empty.x, 0.0);
    EXPECT_EQ(empty.y, 0.0);
    EXPECT_EQ(empty.width, 0.0);
    EXPECT_EQ(empty.height, 0.0);
    const CRectF area{0.125, 0.25, 0.5, 0.75};
    // The four fractions must come back bit for bit after the QVariant round trip.
    const QVariant v = QVariant::fromValue(area);
    ASSERT_TRUE(v.canConvert<CRectF>());
    const CRectF back = v.value<CRectF>();
    EXPECT_EQ(back.x, 0.125);
    EXPECT_EQ(back.y, 0.25);
    EXPECT_EQ(back.width, 0.5);
    EXPECT_EQ(back.height, 0.75);
}
