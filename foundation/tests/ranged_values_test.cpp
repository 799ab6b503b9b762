/*
 * Exercises CRangedValue, CRangedPoint and CRangedRect, where a value is held inside its Min..Max
 * range, a point pairs an X and a Y value, and a rectangle pairs a top-left and a bottom-right
 * point. The tests show that constructors, value setters and range setters all clamp at once, and
 * that reversed range ends still clamp between the two ends. Float ranges default to 0..1 and
 * integer ones to 0..0. FromNormalized scales a 0..1 float rectangle into a pixel rectangle and
 * keeps the pixel rectangle's ranges.
 */
#include "helper/ranged_values.h"

#include <gtest/gtest.h>

using namespace Helper;

namespace {

// Compares all four edges so that a single call reports every wrong edge.
void ExpectEdges(const CRangedRect<int>& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.Left(), left);
    EXPECT_EQ(r.Top(), top);
    EXPECT_EQ(r.Right(), right);
    EXPECT_EQ(r.Bottom(), bottom);
}

// Walks the value, Min and Max of all four coordinates, which is the state of a default integer
// rectangle and of any rectangle after Init.
template <typename T>
void ExpectAllZero(const CRangedRect<T>& r)
{
    for (const CRangedPoint<T>* p : {&r.TopLeft(), &r.BottomRight()})
        for (const CRangedValue<T>* v : {&p->X(), &p->Y()}) {
            EXPECT_EQ(v->Value(), T(0));
            EXPECT_EQ(v->Min(), T(0));
            EXPECT_EQ(v->Max(), T(0));
        }
}

}  // namespace

TEST(HelperRanged, ValuesClampIntoTheirRange)
{
    // 1.5 lies above the default float range 0..1 and is clamped to 1 by the constructor.
    CRangedValue<float> v(1.5f);
    EXPECT_EQ(v.Value(), 1.0f);
    // SetValue returns the clamped value it stored, not its argument.
    EXPECT_EQ(v.SetValue(-3.0f), 0.0f);
    EXPECT_EQ(v.Value(), 0.0f);
    const CRangedValue<float> def;
    EXPECT_EQ(def.Min(), 0.0f);
    EXPECT_EQ(def.Max(), 1.0f);
    EXPECT_EQ(def.Value(), 0.0f);

    CRangedValue<int> i;
    EXPECT_EQ(i.SetValue(5), 0);   // default integer range (0, 0)
    i.SetRange(10, 0);             // reversed ends
    EXPECT_EQ(i.SetValue(5), 5);
    EXPECT_EQ(i.SetValue(20), 10);
    EXPECT_EQ(i.SetValue(-4), 0);

    CRangedRect<int> rect;
    // The horizontal range governs left too, so 5 passes and 20 clamps to the upper end 10.
    rect.SetHorizontalRange(10, 0);
    rect.SetLeft(5);
    EXPECT_EQ(rect.Left(), 5);
    rect.SetLeft(20);
    EXPECT_EQ(rect.Left(), 10);
}

TEST(HelperRanged, FloatRectangles)
{
    CRangedRect<float> r;
    r.Reset();
    r.SetValues(0.1f, 0.2f, 0.8f, 0.9f);
    r.SetHorizontalRange(0.0f, 0.5f);   // right is pulled in at once
    EXPECT_EQ(r.Right(), 0.5f);
    EXPECT_EQ(r.Left(), 0.1f);
    EXPECT_EQ(r.Bottom(), 0.9f);
    // Each edge clamps on its own: left −1 becomes 0, top 2 becomes 1, and bottom −0.5 becomes 0,
    // which leaves top above bottom because edges are not checked against each other.
    r.SetValues(-1.0f, 2.0f, 0.25f, -0.5f);
    EXPECT_EQ(r.Left(), 0.0f);
    EXPECT_EQ(r.Top(), 1.0f);
    EXPECT_EQ(r.Right(), 0.25f);
    EXPECT_EQ(r.Bottom(), 0.0f);

    CRangedRect<float> copy(r);   // copies values and ranges
    EXPECT_EQ(copy.Right(), 0.25f);
    EXPECT_EQ(copy.TopLeft().X().Max(), 0.5f);
    EXPECT_EQ(copy.TopLeft().Y().Max(), 1.0f);
    // The copy keeps the 0..0.5 horizontal range set on r, so 0.9 clamps to 0.5.
    copy.SetRight(0.9f);
    EXPECT_EQ(copy.Right(), 0.5f);

    // Init clears both the values and the range ends, while Reset brings back the 0..1 float
    // range.
    r.Init();
    ExpectAllZero(r);
    r.Reset();
    for (const CRangedPoint<float>* p : {&r.TopLeft(), &r.BottomRight()})
        for (const CRangedValue<float>* v : {&p->X(), &p->Y()}) {
            EXPECT_EQ(v->Value(), 0.0f);
            EXPECT_EQ(v->Min(), 0.0f);
            EXPECT_EQ(v->Max(), 1.0f);
        }
}

TEST(HelperRanged, Points)
{
    // 7 is clamped to the default float maximum 1.
    CRangedPoint<float> p(0.4f, 7.0f);
    EXPECT_EQ(p.X().Value(), 0.4f);
    EXPECT_EQ(p.Y().Value(), 1.0f);
    p.X().SetRange(0.2f, 0.6f);
    p.Y().SetRange(-1.0f, 1.0f);
    p.ResetValues();
    EXPECT_EQ(p.X().Value(), 0.2f);   // 0 lies outside: the nearer end
    EXPECT_EQ(p.Y().Value(), 0.0f);
    const CRangedPoint<float> copy(p);
    EXPECT_EQ(copy.X().Min(), 0.2f);
    EXPECT_EQ(copy.X().Max(), 0.6f);
    EXPECT_EQ(copy.Y().Min(), -1.0f);
    // Clear zeroes both the ranges and the values, unlike ResetValues, which keeps the ranges.
    p.Clear();
    for (const CRangedValue<float>* v : {&p.X(), &p.Y()}) {
        EXPECT_EQ(v->Value(), 0.0f);
        EXPECT_EQ(v->Min(), 0.0f);
        EXPECT_EQ(v->Max(), 0.0f);
    }

    CRangedPoint<int> ip;
    ip.X().SetRange(0, 100);
    ip.Y().SetRange(50, -50);
    // With Y's range reversed, −70 clamps to −50, and 150 clamps to X's upper end 100.
    ip.SetValues(150, -70);
    EXPECT_EQ(ip.ToPoint(), QPoint(100, -50));
}

TEST(HelperRanged, PixelRectangles)
{
    CRangedRect<int> def;
    ExpectAllZero(def);

    CRangedRect<int> r;
    // The arguments are horizontal from/to, then vertical from/to; Maximize then moves every edge
    // to an end of its range.
    r.SetRanges(0, 639, 0, 479);
    r.Maximize();
    EXPECT_EQ(r.ToRect(), QRect(QPoint(0, 0), QPoint(639, 479)));

    CRangedRect<int> reversed;
    reversed.SetRanges(639, 0, 479, 0);
    reversed.Maximize();   // first ends to left/top, second ends to right/bottom
    ExpectEdges(reversed, 639, 479, 0, 0);

    CRangedRect<int> v;
    v.SetRanges(0, 1000, 0, 1000);
    v.SetValues(10, 20, 30, 40);
    // Afterwards both X ranges are left..right (10..30) and both Y ranges are top..bottom
    // (20..40), so SetLeft(0) clamps to 10.
    v.RangesFromValues();
    ExpectEdges(v, 10, 20, 30, 40);
    EXPECT_EQ(v.TopLeft().X().Min(), 10);
    EXPECT_EQ(v.TopLeft().X().Max(), 30);
    EXPECT_EQ(v.BottomRight().X().Min(), 10);
    EXPECT_EQ(v.BottomRight().X().Max(), 30);
    EXPECT_EQ(v.TopLeft().Y().Min(), 20);
    EXPECT_EQ(v.TopLeft().Y().Max(), 40);
    EXPECT_EQ(v.BottomRight().Y().Max(), 40);
    v.SetLeft(0);
    EXPECT_EQ(v.Left(), 10);

    const CRangedRect<int> copy(v);
    ExpectEdges(copy, 10, 20, 30, 40);
    // The copy carries the ranges built by RangesFromValues along with the values.
    EXPECT_EQ(copy.BottomRight().Y().Min(), 20);
}

TEST(HelperRanged, FromNormalized)
{
    CRangedRect<float> n;
    n.Reset();
    n.SetValues(0.25f, 0.25f, 0.75f, 0.75f);

    struct Row
    {
        const char* what;
        int hFrom, hTo, vFrom, vTo;
        int left, top, right, bottom;   // the pixel rectangle's values
        int wantL, wantT, wantR, wantB;
    };
    // Each edge is the pixel rectangle's left or top plus the normalized fraction of its width or
    // height; for the offset row, top = 2 + 0.25 × 50 = 14.5, which rounds to 15, and bottom = 2 +
    // 0.75 × 50 = 39.5, which rounds to 40.
    const Row rows[] = {
        // 12.5 rounds to 13 and 37.5 to 38.
        {"worked example", 0, 100, 0, 50, 0, 0, 100, 50, 25, 13, 75, 38},
        {"offset area", 2, 102, 2, 52, 2, 2, 102, 52, 27, 15, 77, 40},
        {"values inside wider ranges", 0, 1000, 0, 1000, 100, 100, 200, 150, 125, 113, 175, 138},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CRangedRect<int> p;
        p.SetRanges(r.hFrom, r.hTo, r.vFrom, r.vTo);
        p.SetValues(r.left, r.top, r.right, r.bottom);
        const CRangedRect<int> out = CRangedRect<int>::FromNormalized(p, n);
        ExpectEdges(out, r.wantL, r.wantT, r.wantR, r.wantB);
        // The result takes its ranges from the pixel rectangle, not from the normalized one.
        EXPECT_EQ(out.TopLeft().X().Min(), r.hFrom);
        EXPECT_EQ(out.BottomRight().X().Max(), r.hTo);
        EXPECT_EQ(out.TopLeft().Y().Min(), r.vFrom);
        EXPECT_EQ(out.BottomRight().Y().Max(), r.vTo);
    }

    // The same values with the default ranges (0, 0): every edge is clamped to 0.
    CRangedRect<int> zero;
    zero.SetValues(0, 0, 100, 50);
    ExpectEdges(CRangedRect<int>::FromNormalized(zero, n), 0, 0, 0, 0);

    // A result beyond the range is clamped: the ranges come from the pixel rectangle's left and top.
    CRangedRect<int> narrow;
    narrow.SetRanges(0, 100, 0, 50);
    narrow.SetValues(0, 0, 100, 50);
    narrow.BottomRight().X().SetRange(0, 1000);   // right's own range is not used
    narrow.SetRight(400);
    CRangedRect<float> wide;
    wide.Reset();
    wide.SetValues(0.0f, 0.0f, 1.0f, 1.0f);
    // Right is 0 + 1.0 × 400 = 400, which is then clamped by the left's range 0..100 to 100.
    ExpectEdges(CRangedRect<int>::FromNormalized(narrow, wide), 0, 0, 100, 50);
}
