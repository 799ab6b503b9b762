/*
 * Checks CCropSelection, the whole-pixel crop frame kept inside an image rectangle, and the free
 * CropGeometry functions behind the guides and handles. The fixture pairs a SCropData with a
 * selection that reads it. useRatio sets the preset and fAspect, start hands over the image area
 * and lays out the handles, and drag replays hover, press, moves and release, refreshing the
 * handles after each event. Every drag here hovers and refreshes before pressing, so the handle
 * under the pointer is laid out when the press arrives. The geometry tests call pure functions on
 * fixed rectangles and compare the numbers they return.
 */
#include "crop_selection.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr int kUnit = 4;   // m = 52

// Corner points carry CRangedRect's inclusive right and bottom over as QRect's right() and
// bottom().
QRect rectOf(const Helper::CRangedRect<int>& r)
{
    return QRect(QPoint(r.Left(), r.Top()), QPoint(r.Right(), r.Bottom()));
}

// The label's image area for the image rect (10, 10)-(409, 309).
Helper::CRangedRect<int> passedArea()
{
    Helper::CRangedRect<int> r;
    r.SetRanges(0, 1000, 0, 1000);
    // Right 410 and bottom 310 are passed here, and SetImageRect keeps 409 and 309 as the last
    // pixels.
    r.SetValues(10, 10, 410, 310);
    return r;
}

class CropSelectionTest : public ::testing::Test {
protected:
    SCropData record;
    CCropSelection sel{kUnit, &record};

    void useRatio(CAspectRatio::ERatios ratio, float originalW = 1.5f, float originalH = 1.0f)
    {
        record.aspectRatio.fOriginalWidth = originalW;
        record.aspectRatio.fOriginalHeight = originalH;
        record.aspectRatio.SetRatio(ratio);
        // fAspect is width over height: 1.5 for the default own ratio of 1.5 : 1, or -1 for free.
        record.fAspect = ratio == CAspectRatio::eFREE ? -1.0f : record.aspectRatio.fWidth / record.aspectRatio.fHeight;
    }
    void start()
    {
        sel.SetImageRect(passedArea());
        sel.UpdateHandleRects();
    }
    // A drag as the label forwards it; the window refreshes the handles after every event.
    void drag(QPoint from, std::initializer_list<QPoint> moves, bool release = true)
    {
        sel.MouseMove(from, Qt::NoButton);
        sel.UpdateHandleRects();
        sel.MousePress(from, Qt::LeftButton);
        sel.UpdateHandleRects();
        for (const QPoint& p : moves) {
            sel.MouseMove(p, Qt::LeftButton);
            sel.UpdateHandleRects();
        }
        if (release) {
            // The release happens at the last move, so moves must not be empty when release is
            // true.
            sel.MouseRelease(*(moves.end() - 1), Qt::LeftButton, Qt::NoButton);
            sel.UpdateHandleRects();
        }
    }
};

TEST_F(CropSelectionTest, ImageRectIsSetOnceWithItsOwnRangesAndAspectLimits)
{
    start();
    EXPECT_EQ(QRect(QPoint(10, 10), QPoint(409, 309)), rectOf(sel.m_ImageRect));
    // The image rectangle's ranges equal its own extent, so it cannot be moved or grown.
    EXPECT_EQ(10, sel.m_ImageRect.TopLeft().X().Min());
    EXPECT_EQ(409, sel.m_ImageRect.TopLeft().X().Max());
    EXPECT_EQ(10, sel.m_ImageRect.BottomRight().Y().Min());
    EXPECT_EQ(309, sel.m_ImageRect.BottomRight().Y().Max());
    // With m = 52 and a 400 x 300 image, the narrowest frame is 52 wide by 300 high and the
    // flattest is 400 wide by 52 high.
    EXPECT_FLOAT_EQ(52.0f / 300.0f, sel.m_fMinAspect);
    EXPECT_FLOAT_EQ(400.0f / 52.0f, sel.m_fMaxAspect);

    Helper::CRangedRect<int> other;
    other.SetRanges(0, 1000, 0, 1000);
    other.SetValues(50, 50, 200, 200);
    // The image rectangle can be set again only after Reset, as the reset test shows.
    sel.SetImageRect(other);
    EXPECT_EQ(QRect(QPoint(10, 10), QPoint(409, 309)), rectOf(sel.m_ImageRect)) << "a second rect is ignored";
}

TEST_F(CropSelectionTest, InitialSelectionFollowsTheRatio)
{
    struct Case {
        const char* name;
        CAspectRatio::ERatios ratio;
        QRect initial;
        bool cropUsed;
        float nl, nt, nr, nb;
    };
    // Square: a 300-pixel frame centred in 400 columns starts (400 - 300) / 2 = 50 in, at 60. Own
    // 1.5: 400 / 1.5 = 266.7 gives 267 rows, which leaves 33 to split. Normalised values divide by
    // the span of 399, and a frame not yet counted as a crop normalises to the full unit square
    // even when it is smaller.
    const Case cases[] = {
        {"free", CAspectRatio::eFREE, QRect(QPoint(10, 10), QPoint(409, 309)), false, 0, 0, 1, 1},
        {"square", CAspectRatio::eMEDIUM_CLASSIC, QRect(QPoint(60, 10), QPoint(359, 309)), true, 50 / 399.0f, 0,
         349 / 399.0f, 1},
        // 16.5 rounded half away from zero.
        {"own 1.5", CAspectRatio::eORIGINAL, QRect(QPoint(10, 27), QPoint(409, 293)), false, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCropData rec;
        CCropSelection s(kUnit, &rec);
        // Only the width is set; the height keeps the constructor's 1, which gives 1.5 : 1.
        rec.aspectRatio.fOriginalWidth = 1.5f;
        rec.aspectRatio.SetRatio(c.ratio);
        rec.fAspect = c.ratio == CAspectRatio::eFREE ? -1.0f : rec.aspectRatio.fWidth / rec.aspectRatio.fHeight;
        s.SetImageRect(passedArea());
        EXPECT_EQ(c.initial, rectOf(s.m_InitialRect)) << c.name;
        EXPECT_EQ(c.initial, rectOf(s.m_Selection)) << c.name;
        EXPECT_EQ(c.cropUsed, s.IsCropUsed()) << c.name;
        const auto n = s.GetNormalizedSelection();
        EXPECT_FLOAT_EQ(c.nl, n.Left()) << c.name;
        EXPECT_FLOAT_EQ(c.nt, n.Top()) << c.name;
        EXPECT_FLOAT_EQ(c.nr, n.Right()) << c.name;
        EXPECT_FLOAT_EQ(c.nb, n.Bottom()) << c.name;
    }
}

TEST_F(CropSelectionTest, OwnRatioCountsAsCropOnlyOnceMoved)
{
    useRatio(CAspectRatio::eORIGINAL);
    start();
    sel.MoveSelection(QPoint(-1, 0));   // already at the left border
    EXPECT_EQ(QRect(QPoint(10, 27), QPoint(409, 293)), rectOf(sel.m_Selection));
    EXPECT_FALSE(sel.IsCropUsed());
    // One pixel up moves the frame off its initial place, and that makes it count as a crop.
    sel.MoveSelection(QPoint(0, -1));
    EXPECT_EQ(QRect(QPoint(10, 26), QPoint(409, 292)), rectOf(sel.m_Selection));
    EXPECT_TRUE(sel.IsCropUsed());
}

TEST_F(CropSelectionTest, KeyMovesStopAtTheBorderWithoutShrinking)
{
    start();
    Helper::CRangedRect<float> n;
    n.SetRanges(0, 1, 0, 1);
    n.SetValues(0.25f, 0.25f, 0.75f, 0.75f);
    sel.SetNormalizedSelection(n);
    // 0.25 and 0.75 scale by the spans 399 and 299 plus the offset 10. That gives 109.75, 309.25,
    // 84.75 and 234.25, which round to 110, 309, 85 and 234.
    EXPECT_EQ(QRect(QPoint(110, 85), QPoint(309, 234)), rectOf(sel.m_Selection));

    struct Case {
        QPoint d;
        QRect expected;
    };
    // Moves add up from case to case. A move past a border stops at it and keeps the 200 x 150
    // size, so -500 in x lands the left edge on 10.
    const Case cases[] = {
        {QPoint(-10, 0), QRect(QPoint(100, 85), QPoint(299, 234))},
        {QPoint(0, 5), QRect(QPoint(100, 90), QPoint(299, 239))},
        {QPoint(-500, 0), QRect(QPoint(10, 90), QPoint(209, 239))},
        {QPoint(0, -500), QRect(QPoint(10, 10), QPoint(209, 159))},
        {QPoint(500, 500), QRect(QPoint(210, 160), QPoint(409, 309))},
        {QPoint(0, 0), QRect(QPoint(210, 160), QPoint(409, 309))},
    };
    for (const Case& c : cases) {
        sel.MoveSelection(c.d);
        EXPECT_EQ(c.expected, rectOf(sel.m_Selection)) << c.d.x() << "," << c.d.y();
    }
}

TEST_F(CropSelectionTest, ResetEmptiesEverything)
{
    useRatio(CAspectRatio::eGOLDEN);
    start();
    // Set by hand to show that Reset returns the spiral orientation to undecided, -1.
    sel.m_iSpiralOrientation = 1;
    sel.Reset();
    EXPECT_TRUE(sel.IsImageRectEmpty());
    EXPECT_EQ(QRect(QPoint(0, 0), QPoint(0, 0)), rectOf(sel.m_Selection));
    EXPECT_EQ(QRect(QPoint(0, 0), QPoint(0, 0)), rectOf(sel.m_InitialRect));
    EXPECT_EQ(-1, sel.m_iSpiralOrientation);
    EXPECT_EQ(1.0f, sel.m_fMinAspect);
    EXPECT_EQ(1.0f, sel.m_fMaxAspect);
    for (const CCropHandle* h : sel.m_Handles) EXPECT_FALSE(h->m_bEnabled);

    start();   // starts over
    EXPECT_EQ(rectOf(sel.m_InitialRect), rectOf(sel.m_Selection));
    EXPECT_FALSE(sel.IsImageRectEmpty());
}

TEST_F(CropSelectionTest, WithoutImageRectNothingMoves)
{
    // No image rectangle was set, so refreshing handles, mouse events and key moves all leave the
    // selection at 0, 0, 0, 0 and start no drag.
    sel.UpdateHandleRects();
    sel.MouseMove(QPoint(5, 5), Qt::NoButton);
    sel.MousePress(QPoint(5, 5), Qt::LeftButton);
    sel.MouseMove(QPoint(50, 50), Qt::LeftButton);
    sel.MoveSelection(QPoint(3, 3));
    EXPECT_EQ(QRect(QPoint(0, 0), QPoint(0, 0)), rectOf(sel.m_Selection));
    EXPECT_FALSE(sel.IsDragging());
    EXPECT_FALSE(sel.IsCropUsed());
    const auto n = sel.GetNormalizedSelection();
    // Without an image, the normalised selection is the whole unit square.
    EXPECT_EQ(QRectF(QPointF(0, 0), QPointF(1, 1)), QRectF(QPointF(n.Left(), n.Top()), QPointF(n.Right(), n.Bottom())));
}

TEST_F(CropSelectionTest, HandlesSitOnTheSelectionAndNeedRoom)
{
    start();
    Helper::CRangedRect<float> n;
    n.SetRanges(0, 1, 0, 1);
    n.SetValues(0.25f, 0.25f, 0.75f, 0.75f);
    sel.SetNormalizedSelection(n);   // (110, 85)-(309, 234)
    sel.UpdateHandleRects();
    // Handles are ordered as the four corners clockwise from top-left, then top, bottom, left,
    // right and the move handle in the middle. Middles use integer halves: (110 + 309) / 2 = 209
    // and (85 + 234) / 2 = 159.
    const QPoint expected[] = {{110, 85}, {309, 85}, {309, 234}, {110, 234}, {209, 85},
                               {209, 234}, {110, 159}, {309, 159}, {209, 159}};
    for (int i = 0; i < CCropSelection::kHandleCount; ++i) {
        EXPECT_EQ(expected[i], QPoint(sel.m_Handles[i]->m_iX, sel.m_Handles[i]->m_iY)) << i;
        EXPECT_TRUE(sel.m_Handles[i]->m_bEnabled) << i;
    }
    // Hit radius 3u = 12.
    EXPECT_TRUE(sel.m_Handles[CCropSelection::eRIGHT]->HitTest(QPoint(309 + 12, 159)));
    // An offset of 9, 9 misses even though each axis stays within 12.
    EXPECT_FALSE(sel.m_Handles[CCropSelection::eRIGHT]->HitTest(QPoint(309 + 9, 159 + 9)));

    struct Case {
        const char* name;
        float aspect;
        QRect selection;
        bool corners, leftRight, topBottom;
    };
    // Corners need right - left and bottom - top of at least m = 52 and are off under a fixed
    // ratio. A width of 51 switches off the left and right handles, a height of 51 the top and
    // bottom ones, and the move handle stays on in every case.
    const Case cases[] = {
        {"free, room", -1.0f, QRect(QPoint(100, 100), QPoint(152, 152)), true, true, true},
        {"fixed ratio", 1.0f, QRect(QPoint(100, 100), QPoint(152, 152)), false, true, true},
        {"narrow", -1.0f, QRect(QPoint(100, 100), QPoint(151, 200)), false, false, true},
        {"low", -1.0f, QRect(QPoint(100, 100), QPoint(200, 151)), false, true, false},
    };
    for (const Case& c : cases) {
        record.fAspect = c.aspect;
        sel.m_Selection.SetValues(c.selection.left(), c.selection.top(), c.selection.right(), c.selection.bottom());
        sel.UpdateHandleRects();
        for (int i : {0, 1, 2, 3}) EXPECT_EQ(c.corners, sel.m_Handles[i]->m_bEnabled) << c.name << i;
        EXPECT_EQ(c.topBottom, sel.m_Handles[CCropSelection::eTOP]->m_bEnabled) << c.name;
        EXPECT_EQ(c.topBottom, sel.m_Handles[CCropSelection::eBOTTOM]->m_bEnabled) << c.name;
        EXPECT_EQ(c.leftRight, sel.m_Handles[CCropSelection::eLEFT]->m_bEnabled) << c.name;
        EXPECT_EQ(c.leftRight, sel.m_Handles[CCropSelection::eRIGHT]->m_bEnabled) << c.name;
        EXPECT_TRUE(sel.m_Handles[CCropSelection::eMOVE]->m_bEnabled) << c.name;
        EXPECT_FALSE(sel.m_Handles[0]->HitTest(QPoint(-1000, -1000)));
        if (!c.corners) {
            // A disabled handle does not hit, even at its own position.
            EXPECT_FALSE(sel.m_Handles[0]->HitTest(c.selection.topLeft())) << c.name;
        }
    }
}

TEST_F(CropSelectionTest, DragsMoveEdgesWithinTheirRanges)
{
    struct Case {
        const char* name;
        float aspect;
        bool centreCrop;
        QRect before;   // empty: the initial selection
        QPoint from;
        std::vector<QPoint> moves;
        QRect after;
    };
    const QRect full(QPoint(10, 10), QPoint(409, 309));
    // The frame keeps at least 52 columns, so the right edge halts at 10 + 52 = 62. In the centre
    // crop drag to 600, the left edge would pass 10, so it halts there and the right edge mirrors
    // to 2 x 209 - 10 = 408.
    const Case cases[] = {
        {"right edge in", -1, false, {}, {409, 159}, {{300, 159}}, QRect(QPoint(10, 10), QPoint(300, 309))},
        {"corner", -1, false, {}, {409, 309}, {{200, 150}}, QRect(QPoint(10, 10), QPoint(200, 150))},
        {"right edge stops at m", -1, false, {}, {409, 159}, {{30, 159}}, QRect(QPoint(10, 10), QPoint(62, 309))},
        // Mirrored about the integer centre 209. The bottom's range ends at 2 x 159 - 10 = 308 in this mode,
        // so the untouched bottom edge settles one pixel up.
        {"centre crop mirrors", -1, true, {}, {409, 159}, {{389, 159}}, QRect(QPoint(29, 10), QPoint(389, 308))},
        {"centre crop stays inside", -1, true, QRect(QPoint(110, 85), QPoint(309, 234)), {309, 159},
         {{600, 159}}, QRect(QPoint(10, 85), QPoint(408, 234))},
        // A fixed ratio: the dragged edge stays where it went, the other edges follow in the same event.
        {"square, left edge, one event", 1, false, {}, {60, 159}, {{100, 159}},
         QRect(QPoint(100, 30), QPoint(359, 289))},
        {"square, left edge, the same event again", 1, false, {}, {60, 159}, {{100, 159}, {100, 159}},
         QRect(QPoint(100, 30), QPoint(359, 289))},
        {"3:2, top edge down", 1.5f, false, {}, {209, 27}, {{209, 100}}, QRect(QPoint(64, 100), QPoint(354, 293))},
        {"3:2, bottom edge up", 1.5f, false, {}, {209, 293}, {{209, 200}}, QRect(QPoint(79, 27), QPoint(339, 200))},
        {"3:2, top edge up with no room left for the width: the top gives way", 1.5f, false, {}, {209, 27},
         {{209, 10}}, QRect(QPoint(10, 28), QPoint(408, 293))},
        {"3:2, right edge in", 1.5f, false, {}, {409, 160}, {{300, 160}}, QRect(QPoint(10, 63), QPoint(301, 257))},
        {"move stops at the border", -1, false, QRect(QPoint(110, 85), QPoint(309, 234)), {209, 159},
         {{709, 159}}, QRect(QPoint(210, 85), QPoint(409, 234))},
        {"move of an untouched selection does nothing", -1, false, {}, {209, 159}, {{300, 200}}, full},
    };
    for (const Case& c : cases) {
        SCropData rec;
        rec.fAspect = c.aspect;
        // The initial frame and the drags follow fAspect: the 3:2 cases start from rows 27 to 293
        // of a 1.5 frame although the square preset is set here.
        if (c.aspect > 0) rec.aspectRatio.SetRatio(CAspectRatio::eMEDIUM_CLASSIC);
        rec.bCenterCrop = c.centreCrop;
        CCropSelection s(kUnit, &rec);
        s.SetImageRect(passedArea());
        // A default QRect is null, which keeps the initial frame.
        if (!c.before.isNull())
            s.m_Selection.SetValues(c.before.left(), c.before.top(), c.before.right(), c.before.bottom());
        s.UpdateHandleRects();
        s.MouseMove(c.from, Qt::NoButton);
        s.UpdateHandleRects();
        s.MousePress(c.from, Qt::LeftButton);
        for (const QPoint& p : c.moves) {
            s.MouseMove(p, Qt::LeftButton);
            s.UpdateHandleRects();
        }
        // In the square case the left edge goes to 100, leaving 359 - 100 = 259 columns. The rows
        // shrink to 259 around the old middle, 30 to 289, and repeating the event gives the same
        // frame.
        EXPECT_EQ(c.after, rectOf(s.m_Selection)) << c.name;
        if (c.aspect > 0) {
            // The frame has the ratio, so the cut (the ratio fitted into the frame) is the frame itself.
            const QRect r = rectOf(s.m_Selection);
            EXPECT_NEAR(float(r.right() - r.left()), c.aspect * float(r.bottom() - r.top()), 1.0f) << c.name;
        }
        s.MouseRelease(c.moves.back(), Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(s.IsDragging()) << c.name;
    }
}

TEST_F(CropSelectionTest, FirstHandleInPriorityOrderWins)
{
    start();
    // Two handles are flagged as dragging at once; only the bottom one is applied, so the right
    // edge stays at 409.
    sel.m_Handles[CCropSelection::eRIGHT]->m_bDragging = true;
    sel.m_Handles[CCropSelection::eBOTTOM]->m_bDragging = true;
    sel.MouseMove(QPoint(300, 200), Qt::LeftButton);
    EXPECT_EQ(QRect(QPoint(10, 10), QPoint(409, 200)), rectOf(sel.m_Selection)) << "bottom comes before right";
}

TEST_F(CropSelectionTest, DoubleClickResetsOnlyAUsedCrop)
{
    start();
    // An untouched frame is not a crop, so a double-click changes nothing.
    EXPECT_FALSE(sel.DoubleClick(QPoint(200, 150)));
    EXPECT_FALSE(sel.IsImageRectEmpty());

    drag({409, 159}, {{300, 159}});
    ASSERT_TRUE(sel.IsCropUsed());
    // x 350 lies to the right of the dragged edge at 300.
    EXPECT_FALSE(sel.DoubleClick(QPoint(350, 150))) << "outside the selection";
    EXPECT_TRUE(sel.DoubleClick(QPoint(200, 150)));
    EXPECT_TRUE(sel.IsImageRectEmpty());
    start();
    EXPECT_EQ(QRect(QPoint(10, 10), QPoint(409, 309)), rectOf(sel.m_Selection));
}

TEST_F(CropSelectionTest, LeaveEndsADrag)
{
    start();
    drag({409, 159}, {{300, 159}}, false);
    ASSERT_TRUE(sel.IsDragging());
    // Leave ends the drag, so the later move with the button still held is ignored and the right
    // edge stays at 300.
    sel.Leave();
    EXPECT_FALSE(sel.IsDragging());
    sel.MouseMove(QPoint(250, 159), Qt::LeftButton);
    EXPECT_EQ(300, sel.m_Selection.Right());
}

// ---- Helper geometry ---------------------------------------------------------------------------------

TEST(CropGeometryTest, SectionLines)
{
    // The value is the fraction of the span measured from each side. 0.382 x 400 = 152.8 rounds to
    // 153, giving 253 and 347, and 0.382 x 300 = 114.6 gives 165 and 235. Thirds give 133 and 100.
    // Zero or a negative value gives no lines.
    const QRect s(QPoint(100, 50), QPoint(500, 350));
    struct Case {
        float value;
        std::vector<int> xs, ys;
    };
    const Case cases[] = {
        {0.38196602f, {253, 347}, {165, 235}},
        {0.33333334f, {233, 367}, {150, 250}},
        {0.0f, {}, {}},
        {-1.0f, {}, {}},
    };
    for (const Case& c : cases) {
        const auto lines = CropGeometry::SectionLines(s, c.value);
        EXPECT_EQ(c.xs, lines.xs) << c.value;
        EXPECT_EQ(c.ys, lines.ys) << c.value;
    }
}

TEST(CropGeometryTest, CenterMark)
{
    struct Case {
        QRect s;
        int helperType;
        bool circle;
        size_t diagonals;
    };
    // Below 120 there are no diagonals. With helper type 1 the circle is dropped as well, type 0
    // keeps it, and the 120-wide case with type 2 has both.
    const Case cases[] = {
        {QRect(QPoint(0, 0), QPoint(119, 300)), 1, false, 0},   // helper on, smaller than 120
        {QRect(QPoint(0, 0), QPoint(119, 300)), 0, true, 0},
        {QRect(QPoint(0, 0), QPoint(120, 300)), 2, true, 4},
    };
    for (const Case& c : cases) {
        const auto m = CropGeometry::CenterMark(c.s, c.helperType);
        EXPECT_EQ(c.circle, m.bCircle);
        EXPECT_EQ(c.diagonals, m.diagonals.size());
    }
    const auto m = CropGeometry::CenterMark(QRect(QPoint(0, 0), QPoint(241, 141)), 0);
    EXPECT_EQ(QPoint(121, 71), m.center);   // qRound of 120.5 and 70.5
    ASSERT_EQ(4u, m.diagonals.size());
    const QLineF& d = m.diagonals[0];   // toward the top-left corner
    const double full = std::hypot(121.0, 71.0);
    // Each diagonal is cut back by 18 at both ends, 36 in all, so it leaves a gap around the
    // centre and stops short of the corner.
    EXPECT_NEAR(full - 36.0, d.length(), 1e-6);
    EXPECT_NEAR(18.0, QLineF(QPointF(121, 71), d.p1()).length(), 1e-6);
    EXPECT_NEAR(18.0, QLineF(QPointF(0, 0), d.p2()).length(), 1e-6);
}

TEST(CropGeometryTest, SpiralOrientationHasHysteresis)
{
    struct Case {
        int previous;
        float ratio;
        int expected;
    };
    // An undecided orientation picks portrait below 1 and landscape at 1. Once set, it holds from
    // 0.97 to 1.03 and flips only at 0.949 toward portrait or at 1.051 toward landscape.
    const Case cases[] = {
        {-1, 0.99f, 1}, {-1, 1.0f, 0},                                   // undecided
        {0, 0.97f, 0},  {0, 1.03f, 0}, {0, 0.949f, 1},                   // from landscape
        {1, 0.97f, 1},  {1, 1.03f, 1}, {1, 1.051f, 0},                   // from portrait
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CropGeometry::SpiralOrientation(c.previous, c.ratio)) << c.previous << " " << c.ratio;
}

TEST(CropGeometryTest, SpiralQuadrantWithFlips)
{
    // Rows: kinds 0..3; columns: no flip, flip X, flip Y, both.
    const int expected[4][4] = {{0, 1, 3, 2}, {1, 0, 2, 3}, {2, 3, 1, 0}, {3, 2, 0, 1}};
    // Flip X swaps kinds 0 and 1 and kinds 2 and 3, flip Y maps 0 to 3 and 1 to 2, and both flips
    // together combine the two.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(expected[kind][0], CropGeometry::SpiralQuadrant(kind, false, false)) << kind;
        EXPECT_EQ(expected[kind][1], CropGeometry::SpiralQuadrant(kind, true, false)) << kind;
        EXPECT_EQ(expected[kind][2], CropGeometry::SpiralQuadrant(kind, false, true)) << kind;
        EXPECT_EQ(expected[kind][3], CropGeometry::SpiralQuadrant(kind, true, true)) << kind;
    }
}

TEST(CropGeometryTest, SpiralFirstStepAndLineUniqueness)
{
    const QRect s(QPoint(0, 0), QPoint(1000, 618));
    const auto spiral = CropGeometry::Spiral(s, 0, 0.38196602f, false, false);
    ASSERT_FALSE(spiral.arcs.empty());
    // Landscape: the square is the left part up to x = R(1000 x 0.618034) = 618; its arc is centred on the
    // square's bottom-right corner.
    const auto& first = spiral.arcs[0];
    // The square spans columns 0 to 618, which is 619 pixels. The arc's box is twice that less
    // one, 1237, centred on the corner 618, 618, and it covers 90 degrees starting from 90.
    EXPECT_EQ(QRect(0, 0, 2 * 619 - 1, 2 * 619 - 1), first.rect);
    EXPECT_EQ(90, first.startDeg);
    EXPECT_EQ(90, first.spanDeg);
    EXPECT_LE(spiral.arcs.size(), 32u);

    std::set<int> xs, ys;
    // A line with equal x and differing y counts as vertical and any other as horizontal. No x or
    // y may repeat, so no guide line is drawn twice.
    for (const QLine& l : spiral.lines) {
        if (l.x1() == l.x2() && l.y1() != l.y2()) EXPECT_TRUE(xs.insert(l.x1()).second) << "x " << l.x1();
        else EXPECT_TRUE(ys.insert(l.y1()).second) << "y " << l.y1();
    }
    EXPECT_TRUE(xs.count(618));
    EXPECT_TRUE(CropGeometry::Spiral(s, 0, -1.0f, false, false).arcs.empty());
    EXPECT_TRUE(CropGeometry::Spiral(QRect(QPoint(0, 0), QPoint(3, 100)), 0, 0.38196602f, false, false).arcs.empty())
        << "too small to split";

    const auto flipped = CropGeometry::Spiral(s, 0, 0.38196602f, true, false);
    ASSERT_FALSE(flipped.arcs.empty());
    // Flipped: the square is the right part from x = R(1000 x 0.381966) = 382, arc quadrant 1.
    EXPECT_EQ(QRect(382 - 619, 0, 2 * 619 - 1, 2 * 619 - 1), flipped.arcs[0].rect);
    EXPECT_EQ(0, flipped.arcs[0].startDeg);
}

TEST(CropGeometryTest, HandleShapes)
{
    // With unit 4 the corner handle is an L of 11 points. Its arms reach 3 units (12) past the
    // corner point, are 2 units thick and have bevelled ends.
    const QPolygon corner = CropGeometry::CornerHandle(4, false, false);
    const QPolygon expected{QPoint(-2, -4), QPoint(10, -4), QPoint(12, -2), QPoint(12, 2), QPoint(10, 4),
                            QPoint(4, 4),   QPoint(4, 10),  QPoint(2, 12),  QPoint(-2, 12), QPoint(-4, 10),
                            QPoint(-4, -2)};
    EXPECT_EQ(expected, corner);
    const QPolygon mirrored = CropGeometry::CornerHandle(4, true, true);
    ASSERT_EQ(11, mirrored.size());
    for (int i = 0; i < 11; ++i) EXPECT_EQ(-expected[i], mirrored[i]);

    const QRect vertical = CropGeometry::EdgeHandle(4, true).boundingRect();
    // An edge handle is 2 units across and 6 long, spanning ±4 by ±12.
    EXPECT_EQ(QRect(QPoint(-4, -12), QPoint(4, 12)), vertical);
    const QRect horizontal = CropGeometry::EdgeHandle(4, false).boundingRect();
    EXPECT_EQ(QRect(QPoint(-12, -4), QPoint(12, 4)), horizontal);
    EXPECT_FALSE(CropGeometry::EdgeHandle(4, true).containsPoint(QPoint(4, 12), Qt::OddEvenFill)) << "bevelled";
}

}  // namespace
