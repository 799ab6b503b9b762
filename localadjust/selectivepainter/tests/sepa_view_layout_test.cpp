/*
 * Checks the SePaView layout functions against hand-worked numbers, mostly in an 800 x 600 widget
 * area at the origin: zoom limits and clamping, the drawn rectangle, scales, visible part and
 * clamped centre from ComputeLayout, the logarithmic slider, mapping widget points back to the
 * image, the brush rectangle and the helper guides with their edge fade. Every test calls the free
 * functions directly, so no widget is needed.
 */
#include "sepa_view_layout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace SePaView;

namespace {

const QRect kArea(0, 0, 800, 600);

// Compares a relative rectangle field by field within 1e-9, since its values come from divisions.
void ExpectArea(const Helper::CRectF& a, double x, double y, double w, double h)
{
    EXPECT_NEAR(a.x, x, 1e-9);
    EXPECT_NEAR(a.y, y, 1e-9);
    EXPECT_NEAR(a.width, w, 1e-9);
    EXPECT_NEAR(a.height, h, 1e-9);
}

}  // namespace

TEST(SePaViewLayout, ZoomLimitsOfALargeImage)
{
    // The expected values equal 10 x 4000 / 800 = 50 for the limit and 4000 / 800 = 5 for
    // GetZoom1To1 at scale 1.
    EXPECT_FLOAT_EQ(GetMaxZoom(kArea.size(), QSize(4000, 3000)), 50.0f);
    EXPECT_FLOAT_EQ(GetZoom1To1(kArea.size(), QSize(4000, 3000), 1.0f), 5.0f);
    // At zoom 5 half a view of image stays on each side of the centre: [0.1, 0.9].
    for (const auto& [wanted, kept] : {std::pair{0.0, 0.1}, {1.0, 0.9}, {0.3, 0.3}}) {
        // At zoom 5 the image is drawn 4000 wide, so 400 / 4000 = 0.1 is the lowest allowed
        // centre; 0.3 lies inside the range and is kept.
        const SSePa_ViewLayout l = ComputeLayout(kArea, QSize(4000, 3000), 5.0f, QPointF(wanted, wanted));
        EXPECT_NEAR(l.centre.x(), kept, 1e-6) << wanted;
        EXPECT_NEAR(l.centre.y(), kept, 1e-6) << wanted;
    }
}

TEST(SePaViewLayout, FittedWideImageHasBandsAboveAndBelow)
{
    // 400 x 200 fits as 800 x 400 with 100-pixel bands; display scale 800 / 400 = 2, vertical pan
    // scale 600 / 400 = 1.5, and since nothing overflows the whole image shows and the asked
    // centre becomes (0.5, 0.5).
    const SSePa_ViewLayout l = ComputeLayout(kArea, QSize(400, 200), 1.0f, QPointF(0.1, 0.9));
    EXPECT_EQ(l.drawnRect, QRect(0, 100, 800, 400));
    EXPECT_FLOAT_EQ(l.displayScale, 2.0f);
    EXPECT_DOUBLE_EQ(l.panScale.x(), 1.0);
    EXPECT_DOUBLE_EQ(l.panScale.y(), 1.5);
    ExpectArea(l.zoomArea, 0, 0, 1, 1);
    EXPECT_EQ(l.centre, QPointF(0.5, 0.5));
}

TEST(SePaViewLayout, ZoomTwoClampsTheCentreAndShowsAPart)
{
    // Zoom 2 draws 1600 x 800: the lowest x centre is 400 / 1600 = 0.25, so 0.1 is raised to it; y
    // keeps 0.5 and the top lands at 300 - 400 = -100; the visible part starts at 100 / 800 =
    // 0.125 and spans 0.5 by 600 / 800 = 0.75.
    const SSePa_ViewLayout l = ComputeLayout(kArea, QSize(400, 200), 2.0f, QPointF(0.1, 0.5));
    EXPECT_NEAR(l.centre.x(), 0.25, 1e-7);
    EXPECT_NEAR(l.centre.y(), 0.5, 1e-7);
    EXPECT_EQ(l.drawnRect, QRect(0, -100, 1600, 800));
    EXPECT_FLOAT_EQ(l.displayScale, 4.0f);
    ExpectArea(l.zoomArea, 0, 0.125, 0.5, 0.75);
}

TEST(SePaViewLayout, AnAreaAwayFromTheOriginMovesTheDrawnImage)
{
    const SSePa_ViewLayout l = ComputeLayout(QRect(10, 20, 800, 600), QSize(400, 200), 1.0f, QPointF(0.5, 0.5));
    EXPECT_EQ(l.drawnRect, QRect(10, 120, 800, 400));
}

TEST(SePaViewLayout, SmallImagesCannotBeZoomed)
{
    // 10 x 70 / 800 = 0.875 is below 1, so the limit is 1 and larger zooms are clamped to it.
    EXPECT_FLOAT_EQ(GetMaxZoom(kArea.size(), QSize(70, 50)), 1.0f);
    EXPECT_FLOAT_EQ(ClampZoom(5.0f, GetMaxZoom(kArea.size(), QSize(70, 50))), 1.0f);
}

TEST(SePaViewLayout, EmptyAreasAndImagesGiveNeutralAnswers)
{
    // An empty area, a zero-width area, an empty image and a zero-width image must each give max
    // zoom 0, factor 0, a null drawn rectangle, an empty visible area and display scale 1.
    struct Case { QRect area; QSize image; };
    for (const Case& c : {Case{QRect(), QSize(400, 200)}, Case{QRect(0, 0, 0, 600), QSize(400, 200)},
                          Case{kArea, QSize()}, Case{kArea, QSize(0, 10)}}) {
        EXPECT_FLOAT_EQ(GetMaxZoom(c.area.size(), c.image), 0.0f);
        EXPECT_FLOAT_EQ(GetZoom1To1(c.area.size(), c.image, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(GetZoomFactor(1.0f, GetMaxZoom(c.area.size(), c.image)), 0.0f);
        const SSePa_ViewLayout l = ComputeLayout(c.area, c.image, 1.0f, QPointF(0.5, 0.5));
        EXPECT_TRUE(l.drawnRect.isNull());
        ExpectArea(l.zoomArea, 0, 0, 0, 0);
        EXPECT_FLOAT_EQ(l.displayScale, 1.0f);
    }
    // A zoom of 0 stops the layout as well.
    EXPECT_TRUE(ComputeLayout(kArea, QSize(400, 200), 0.0f, QPointF(0.5, 0.5)).drawnRect.isNull());
}

TEST(SePaViewLayout, AFittedSideRoundingToZeroDrawsNothingAndMapsNothing)
{
    // Fitting 3000 x 1 into 800 wide leaves about 0.27 pixels of height, which rounds to 0, so the
    // layout counts as empty and every point maps to (-1, -1).
    const SSePa_ViewLayout l = ComputeLayout(kArea, QSize(3000, 1), 1.0f, QPointF(0.5, 0.5));
    EXPECT_TRUE(l.drawnRect.isNull());
    ExpectArea(l.zoomArea, 0, 0, 0, 0);
    for (const QPoint p : {QPoint(0, 0), QPoint(400, 300), QPoint(799, 599)}) {
        EXPECT_EQ(MapToImageRel(p, kArea.size(), l.drawnRect), QPointF(-1, -1));
        EXPECT_EQ(MapToImagePixel(p, kArea.size(), l.drawnRect, QSize(3000, 1)), QPoint(-1, -1));
    }
}

TEST(SePaViewLayout, ZoomIsClampedIntoItsRange)
{
    // The range runs from 1 up to the maximum; with a maximum of 0 the lower bound wins and 3
    // becomes 1.
    const float max = GetMaxZoom(kArea.size(), QSize(4000, 3000));
    EXPECT_FLOAT_EQ(ClampZoom(0.3f, max), 1.0f);
    EXPECT_FLOAT_EQ(ClampZoom(1000.0f, max), max);
    EXPECT_FLOAT_EQ(ClampZoom(3.0f, max), 3.0f);
    EXPECT_FLOAT_EQ(ClampZoom(3.0f, 0.0f), 1.0f);
}

TEST(SePaViewLayout, SliderFactorIsLogarithmic)
{
    // The factor is log(zoom) / log(max) and ZoomFromFactor raises the maximum to it, so factor 1
    // gives 50 and a round trip returns 7; a maximum of 0 or 1 gives zoom 1 for every factor.
    EXPECT_NEAR(GetZoomFactor(2.0f, 5.0f), std::log(2.0) / std::log(5.0), 1e-6);
    EXPECT_FLOAT_EQ(GetZoomFactor(1.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(ZoomFromFactor(0.0f, 50.0f), 1.0f);
    EXPECT_NEAR(ZoomFromFactor(1.0f, 50.0f), 50.0f, 1e-4 * 50.0f);
    EXPECT_NEAR(ZoomFromFactor(GetZoomFactor(7.0f, 50.0f), 50.0f), 7.0f, 1e-3);
    for (const float max : {0.0f, 1.0f}) {
        EXPECT_FLOAT_EQ(ZoomFromFactor(0.0f, max), 1.0f) << max;
        EXPECT_FLOAT_EQ(ZoomFromFactor(1.0f, max), 1.0f) << max;
    }
}

TEST(SePaViewLayout, WidgetPointsMapToRelativeAndPixelPositions)
{
    // The zoom-two rectangle: (400, 300) lies at 400 / 1600 = 0.25 and (300 + 100) / 800 = 0.5,
    // which on 400 x 200 is pixel (100, 100); points left of or above the widget give (-1, -1).
    const QRect zoomed(0, -100, 1600, 800);
    const QPointF rel = MapToImageRel(QPoint(400, 300), kArea.size(), zoomed);
    EXPECT_DOUBLE_EQ(rel.x(), 0.25);
    EXPECT_DOUBLE_EQ(rel.y(), 0.5);
    EXPECT_EQ(MapToImagePixel(QPoint(400, 300), kArea.size(), zoomed, QSize(400, 200)), QPoint(100, 100));
    EXPECT_EQ(MapToImageRel(QPoint(-1, 10), kArea.size(), zoomed), QPointF(-1, -1));
    EXPECT_EQ(MapToImagePixel(QPoint(10, -3), kArea.size(), zoomed, QSize(400, 200)), QPoint(-1, -1));
    // The far corner stays inside the image.
    EXPECT_EQ(MapToImagePixel(QPoint(799, 599), kArea.size(), QRect(0, 100, 800, 400), QSize(400, 200)),
              QPoint(399, 199));
    // Beside a tall image the column is the image's first, not a negative one.
    const SSePa_ViewLayout tall = ComputeLayout(kArea, QSize(200, 400), 1.0f, QPointF(0.5, 0.5));
    // 200 x 400 fits as 300 x 600, leaving 250-pixel bands on both sides.
    ASSERT_EQ(tall.drawnRect, QRect(250, 0, 300, 600));
    EXPECT_EQ(MapToImagePixel(QPoint(100, 300), kArea.size(), tall.drawnRect, QSize(200, 400)).x(), 0);
}

TEST(SePaViewLayout, BrushRectangleGrowsByAMarginAroundTheBrush)
{
    // (60 + 40) x 0.5 = 50 wide, centred on the brush.
    EXPECT_EQ(BrushRect(QPoint(100, 80), 60, 0.5f), QRect(75, 55, 50, 50));
    // A one-pixel brush still gets the whole margin: (1 + 40) x 1 = 41 wide, starting 21 left of
    // and above the brush.
    EXPECT_EQ(BrushRect(QPoint(10, 10), 1, 1.0f), QRect(10 - 21, 10 - 21, 41, 41));
}

TEST(SePaViewLayout, HelperMappingAlongAndAcross)
{
    const QRect drawn(0, 100, 800, 400);
    const QPoint hover(300, 250);
    float fade = 1.0f;
    EXPECT_EQ(MapHelperX(drawn, hover, fade, 0.5f, true, true), 550);
    EXPECT_FLOAT_EQ(fade, 1.0f);
    EXPECT_EQ(MapHelperX(drawn, hover, fade, 0.5f, false, true), 450);
    // 499 is the last row of the drawn rectangle, 100 + 400 - 1.
    EXPECT_EQ(MapHelperY(drawn, hover, fade, -1.0f, false, true), 99);
    EXPECT_EQ(MapHelperY(drawn, hover, fade, 1.0f, false, true), 499);
    // Measured from the mouse on the vertical axis when the flag is clear.
    EXPECT_EQ(MapHelperY(drawn, hover, fade, 1.0f, true, false), 499);
    EXPECT_EQ(MapHelperY(drawn, hover, fade, -1.0f, false, false), 100);
    EXPECT_FLOAT_EQ(fade, 1.0f);
    // Close to an edge the guide fades: 75 pixels from the right edge gives half.
    float near = 1.0f;
    MapHelperX(drawn, QPoint(724, 250), near, 1.0f, true, true);
    EXPECT_FLOAT_EQ(near, 0.5f);
    float none = 1.0f;
    // With an empty drawn rectangle the result is 0 and the fade is left as passed in.
    EXPECT_EQ(MapHelperX(QRect(), hover, none, 1.0f, true, true), 0);
    EXPECT_FLOAT_EQ(none, 1.0f);
}

TEST(SePaViewLayout, FadeOpacityTable)
{
    // Distances of 100 or more give full opacity, 50 or less (negative included) none, and 75
    // half.
    for (const auto& [d, f] : {std::pair{100, 1.0f}, {250, 1.0f}, {75, 0.5f}, {50, 0.0f}, {30, 0.0f}, {-5, 0.0f}})
        EXPECT_FLOAT_EQ(FadeOpacity(d), f) << d;
}

TEST(SePaViewLayout, DisplayScaleIsTheMeanOfBothAxes)
{
    // Width ratio 2 and height ratio 300 / 200 = 1.5 average to 1.75; an empty size on either side
    // gives 1.
    EXPECT_FLOAT_EQ(DisplayScale(QSize(800, 300), QSize(400, 200)), 1.75f);
    EXPECT_FLOAT_EQ(DisplayScale(QSize(0, 300), QSize(400, 200)), 1.0f);
    EXPECT_FLOAT_EQ(DisplayScale(QSize(800, 300), QSize()), 1.0f);
}
