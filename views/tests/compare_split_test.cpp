#include "compare_split.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 200 x 100 image rectangle from (10, 10): the fitted image is handed over with exclusive ends.
CCompareSplit Split(int orientation, float position)
{
    CCompareSplit split;
    split.SetImageRect(10, 10, 211, 111);
    split.SetOrientation(orientation);
    split.SetPosition(position);
    return split;
}

TEST(CompareSplit, ImageRectangleNeedsTenPixels)
{
    CCompareSplit split;
    split.SetImageRect(10, 10, 211, 111);
    EXPECT_TRUE(split.HasImageRect());
    EXPECT_EQ(split.ImageRect().ToRect(), QRect(QPoint(10, 10), QPoint(210, 110)));
    split.SetImageRect(0, 0, 9, 50);
    EXPECT_FALSE(split.HasImageRect());
    split.SetImageRect(0, 0, 50, 9);
    EXPECT_FALSE(split.HasImageRect());
}

TEST(CompareSplit, LinePlacement)
{
    struct Case {
        const char* name;
        int orientation;
        float position;
        QLine line;
    };
    const Case cases[] = {
        {"vertical middle", 1, 0.5f, QLine(110, 10, 110, 110)},
        {"vertical near the left stops at the margin", 1, 0.01f, QLine(20, 10, 20, 110)},
        {"vertical near the right stops at the margin", 1, 1.0f, QLine(200, 10, 200, 110)},
        {"horizontal from the bottom", 2, 0.25f, QLine(10, 85, 210, 85)},
        {"diagonal middle", 4, 0.5f, QLine(10, 10, 210, 110)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Split(c.orientation, c.position).CurrentLine(), c.line);
    }
    // A rectangle of 20 pixels or less keeps the line in the middle.
    CCompareSplit narrow;
    narrow.SetImageRect(0, 0, 21, 50);
    narrow.SetOrientation(1);
    narrow.SetPosition(0.9f);
    EXPECT_EQ(narrow.CurrentLine().x1(), 10);
}

TEST(CompareSplit, TravelLength)
{
    EXPECT_FLOAT_EQ(Split(1, 0.5f).TravelLength(), 200.0f);
    EXPECT_FLOAT_EQ(Split(2, 0.5f).TravelLength(), 100.0f);
    EXPECT_NEAR(Split(3, 0.5f).TravelLength(), 2.0f * 200.0f * 100.0f / std::sqrt(50000.0f), 1e-3);
    EXPECT_NEAR(Split(4, 0.5f).TravelLength(), 178.885f, 1e-3);
    EXPECT_FLOAT_EQ(Split(0, 0.5f).TravelLength(), 0.0f);
    // Position 0 of the diagonals lies towards the top-left (3) and bottom-left (4) corners.
    const QLine towardsTopLeft = Split(3, 0.0f).CurrentLine();
    EXPECT_LT(towardsTopLeft.x1() + towardsTopLeft.x2(), 220);
    EXPECT_LT(towardsTopLeft.y1() + towardsTopLeft.y2(), 120);
    const QLine towardsBottomLeft = Split(4, 0.0f).CurrentLine();
    EXPECT_LT(towardsBottomLeft.x1() + towardsBottomLeft.x2(), 220);
    EXPECT_GT(towardsBottomLeft.y1() + towardsBottomLeft.y2(), 120);
}

TEST(CompareSplit, HoverDistance)
{
    struct Case {
        QPoint p;
        bool hovered;
    };
    const Case cases[] = {{{122, 50}, true}, {{123, 50}, false}, {{98, 50}, true}, {{97, 50}, false},
                          {{110, 5}, false}};   // above the image rectangle
    for (const Case& c : cases) {
        CCompareSplit split = Split(1, 0.5f);
        split.MouseMove(c.p, false);
        EXPECT_EQ(split.IsHovered(), c.hovered) << c.p.x() << "," << c.p.y();
    }
    // With a button held the hover is left as it was.
    CCompareSplit split = Split(1, 0.5f);
    split.MouseMove(QPoint(111, 50), true);
    EXPECT_FALSE(split.IsHovered());
    // No line: no hover, and no conversion of the huge distance.
    CCompareSplit none = Split(0, 0.5f);
    none.MouseMove(QPoint(110, 50), false);
    EXPECT_FALSE(none.IsHovered());
}

TEST(CompareSplit, PressJumpsAndDragMoves)
{
    CCompareSplit split = Split(1, 0.5f);
    split.MousePress(QPoint(160, 50), true);
    EXPECT_TRUE(split.IsDragging());
    EXPECT_FLOAT_EQ(split.Position(), 0.75f);
    EXPECT_EQ(split.CurrentLine().x1(), 160);
    split.MouseMove(QPoint(170, 50), true);
    EXPECT_FLOAT_EQ(split.Position(), 0.8f);
    split.MouseMove(QPoint(400, 50), true);
    EXPECT_FLOAT_EQ(split.Position(), 1.0f);   // clamped
    split.MouseRelease(QPoint(400, 50), true);
    EXPECT_FALSE(split.IsDragging());

    // Grabbing the hovered line keeps its place; the drag follows the pointer from there.
    CCompareSplit grab = Split(1, 0.5f);
    grab.MouseMove(QPoint(115, 50), false);
    ASSERT_TRUE(grab.IsHovered());
    grab.MousePress(QPoint(115, 50), true);
    EXPECT_FLOAT_EQ(grab.Position(), 0.5f);
    grab.MouseMove(QPoint(135, 50), true);
    EXPECT_FLOAT_EQ(grab.Position(), 0.6f);

    // Outside the image rectangle, with another button, or without a line nothing starts.
    CCompareSplit outside = Split(1, 0.5f);
    outside.MousePress(QPoint(300, 50), true);
    outside.MousePress(QPoint(160, 50), false);
    EXPECT_FALSE(outside.IsDragging());
    EXPECT_FLOAT_EQ(outside.Position(), 0.5f);
    CCompareSplit none = Split(0, 0.5f);
    none.MousePress(QPoint(160, 50), true);
    EXPECT_FALSE(none.IsDragging());
    EXPECT_FLOAT_EQ(none.Position(), 0.5f);
}

TEST(CompareSplit, RelativeEndpoints)
{
    float x1, y1, x2, y2;
    Split(1, 0.25f).RelativeEndpoints(&x1, &y1, &x2, &y2);
    EXPECT_FLOAT_EQ(x1, 0.25f);
    EXPECT_FLOAT_EQ(y1, 0.0f);
    EXPECT_FLOAT_EQ(x2, 0.25f);
    EXPECT_FLOAT_EQ(y2, 1.0f);
}

}  // namespace
