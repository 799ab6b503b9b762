/*
 * Exercises the stencil painter's zoomable picture view and its radar overview through the
 * PainterTest fixture. Each test opens the painter with Shown, drives View() or Radar() with
 * synthetic mouse and wheel events, and checks zoom, coordinate mapping, hit-testing, pens and
 * grabbed pixels. Zoom runs from 1 (picture fitted) to GetMaxZoom, and the relative scale is zoom
 * = maxZoom^rel. The tests show editing turning off once the zoom drops below GetEditZoom.
 * Stencils are placed with SetStencil and Record in relative picture coordinates, and the radar
 * maps the view's visible area into its own fitted rectangle.
 */
#include "painter_fixture.h"

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>

namespace {

using stencilpaint::kInitialZoom;
using stencilpaint::PainterTest;
using stencilpaint::Record;

// Gives the view tests their own suite name; all setup comes from PainterTest.
class StencilView : public PainterTest {};

// With maxZoom 20 the relative zoom is log(zoom)/log(20), so kInitialZoom 1.8333 gives 0.2023, rel
// 0.5 gives sqrt(20) ≈ 4.47 and rel 1 gives 20. ToPixels scales a relative length by the fitted
// height times the zoom: 0.009 is 3.6 px at zoom 1 (a 400 px tall fit) and 6.6 px at 1.8333.
TEST_F(StencilView, ZoomFollowsThePictureAndTheArea)
{
    Shown([&] {
        CStencilLabel* v = View();
        EXPECT_FLOAT_EQ(v->GetMaxZoom(), 20.0f);
        // Editing is possible at the initial zoom 1.8333, which is above this value, and not at
        // zoom 1.
        EXPECT_FLOAT_EQ(v->GetEditZoom(), 1.6666667f);
        EXPECT_FLOAT_EQ(v->GetZoom(), kInitialZoom);   // the show event's initial zoom
        EXPECT_NEAR(v->ToPixels(0.009f), 6.6f, 1e-4);
        EXPECT_TRUE(v->IsEditingPossible());
        EXPECT_NEAR(v->GetZoomRel(), 0.2023f, 1e-4);

        v->SetZoomRel(0.0f);
        EXPECT_FLOAT_EQ(v->GetZoom(), 1.0f);
        EXPECT_NEAR(v->ToPixels(0.009f), 3.6f, 1e-4);
        EXPECT_FALSE(v->IsEditingPossible());
        v->SetZoomRel(0.5f);
        EXPECT_NEAR(v->GetZoom(), std::sqrt(20.0f), 1e-4);
        v->SetZoomRel(1.0f);
        EXPECT_NEAR(v->GetZoom(), 20.0f, 1e-4);
    });
}

// A 50x30 picture gets maxZoom 1, so a wheel notch cannot change the zoom, the slider stays at 0
// and editing is never possible.
TEST_F(StencilView, ASmallPictureCannotBeZoomed)
{
    const opkit::Image small = opkit::Noise(50, 30, 7);
    Shown(
        [&] {
            EXPECT_FLOAT_EQ(View()->GetMaxZoom(), 1.0f);
            Wheel(View(), QPointF(300, 200), 120);
            EXPECT_FLOAT_EQ(View()->GetZoom(), 1.0f);
            EXPECT_EQ(painter->ZoomSlider()->GetValue(), 0);
            EXPECT_FALSE(View()->IsEditingPossible());
        },
        QDialog::Accepted, small.data(), 50, 30);
}

// The target rect is the 600x400 fitted picture times kInitialZoom, giving 1100x733.333, centred
// and shifted by 3 px: left = 3 - (1100-600)/2 = -247 and top = 3 - (733.333-400)/2.
TEST_F(StencilView, LayoutCentreRangeAndVisibleArea)
{
    Shown([&] {
        CStencilLabel* v = View();
        const QRectF t = v->TargetRect();
        EXPECT_NEAR(t.width(), 1100.0, 1e-3);
        EXPECT_NEAR(t.height(), 733.333, 1e-3);
        EXPECT_NEAR(t.left(), 3.0 - 250.0, 1e-3);
        EXPECT_NEAR(t.top(), 3.0 - 166.667, 1e-3);

        // The centre is clamped so the visible area stays inside the picture. The visible width is
        // 1/1.8333 = 0.5455, so x and y are kept within [0.2727, 0.7273].
        v->OnSetZoomCenter(QPointF(0.1, 0.9));
        EXPECT_NEAR(v->GetZoomCenter().x(), 0.2727, 1e-4);
        EXPECT_NEAR(v->GetZoomCenter().y(), 0.7273, 1e-4);
        v->OnSetZoomCenter(QPointF(0.5, 0.5));
        // At centre 0.5 the visible area starts at 0.5 - 0.2727 = 0.2273.
        const QRectF visible = v->GetVisibleArea();
        EXPECT_NEAR(visible.x(), 0.2273, 1e-4);
        EXPECT_NEAR(visible.y(), 0.2273, 1e-4);
        EXPECT_NEAR(visible.width(), 0.5455, 1e-4);
        EXPECT_NEAR(visible.height(), 0.5455, 1e-4);

        v->SetZoomRel(0.0f);
        // At zoom 1 the whole picture is visible, exactly the unit rect.
        EXPECT_EQ(v->GetVisibleArea(), QRectF(0, 0, 1, 1));
    });
}

// Each +120 notch multiplies the zoom by 1.1 and each -120 notch by 1/1.1, whatever the mouse
// position. The zoom centre stays put, and 80 notches either way saturate at 20 and 1.
TEST_F(StencilView, WheelZoomsAboutTheCentreWithinItsLimits)
{
    Shown([&] {
        CStencilLabel* v = View();
        v->OnSetZoomCenter(QPointF(0.4, 0.6));
        Wheel(v, QPointF(100, 100), 120);
        EXPECT_FLOAT_EQ(v->GetZoom(), kInitialZoom * 1.1f);
        EXPECT_NEAR(v->GetZoom(), 2.0166667f, 1e-5);
        EXPECT_NEAR(v->GetZoomCenter().x(), 0.4, 1e-9);
        EXPECT_NEAR(v->GetZoomCenter().y(), 0.6, 1e-9);
        Wheel(v, QPointF(100, 100), -120);
        EXPECT_FLOAT_EQ(v->GetZoom(), kInitialZoom * 1.1f * 0.9090909f);
        for (int i = 0; i < 80; ++i) Wheel(v, QPointF(100, 100), 120);
        EXPECT_FLOAT_EQ(v->GetZoom(), 20.0f);
        for (int i = 0; i < 80; ++i) Wheel(v, QPointF(100, 100), -120);
        EXPECT_FLOAT_EQ(v->GetZoom(), 1.0f);
    });
}

// From 1.8333, one notch up gives 2.0167 and three down give about 1.8333, 1.6667 and 1.515. The
// last is below the edit zoom, so editing ends, SigSetNewStencil(false) is emitted and the button
// unchecks.
TEST_F(StencilView, AWheelTurnThatEndsEditingLeavesNewStencilMode)
{
    Shown([&] {
        QSignalSpy spy(View(), &CStencilLabel::SigSetNewStencil);
        painter->NewStencilButton()->click();
        ASSERT_TRUE(painter->IsNewStencilMode());
        Wheel(View(), QPointF(300, 200), 120);   // still editing: nothing said
        EXPECT_EQ(spy.count(), 0);
        Wheel(View(), QPointF(300, 200), -120);
        Wheel(View(), QPointF(300, 200), -120);
        Wheel(View(), QPointF(300, 200), -120);
        EXPECT_FALSE(View()->IsEditingPossible());
        ASSERT_GE(spy.count(), 1);
        EXPECT_FALSE(spy.last().at(0).toBool());
        EXPECT_FALSE(painter->IsNewStencilMode());
        EXPECT_FALSE(painter->NewStencilButton()->isChecked());
    });
}

// Before Shown there is no picture, so the mappings return the sentinels (-1,-1) and (0,0) and
// ToPixels returns 0. Inside Shown, points taken at fractions of the visible area must map to the
// widget and back within one widget pixel, which is 1/target height in relative units, because
// toPoint rounds.
TEST_F(StencilView, MappingRoundTripsAndIsNeutralWithoutAPicture)
{
    EXPECT_EQ(View()->MapToRelative(QPoint(10, 10)), QPointF(-1, -1));
    EXPECT_EQ(View()->MapToWidget(QPointF(0.3, 0.3)), QPointF(0, 0));
    EXPECT_EQ(View()->ToPixels(0.05f), 0.0f);
    Shown([&] {
        for (float zoomRel : {0.0f, 0.2023f, 0.7f}) {
            View()->SetZoomRel(zoomRel);
            const QRectF visible = View()->GetVisibleArea();
            for (const QPointF& f : {QPointF(0.5, 0.5), QPointF(0.1, 0.2), QPointF(0.9, 0.75)}) {
                const QPointF p(visible.x() + f.x() * visible.width(), visible.y() + f.y() * visible.height());
                const QPointF back = View()->MapToRelative(View()->MapToWidget(p).toPoint());
                const double pixel = 1.0 / View()->TargetRect().height();
                EXPECT_NEAR(back.x(), p.x(), pixel) << zoomRel;
                EXPECT_NEAR(back.y(), p.y(), pixel) << zoomRel;
            }
        }
    });
}

// A left press in new-stencil mode adds exactly one stencil under the mouse with its target
// selected. It also leaves the mode, emitting a single SigSetNewStencil(false) and unchecking the
// button.
TEST_F(StencilView, NewStencilModeCreatesOneStencilThatCanBeDraggedAtOnce)
{
    Shown([&] {
        CStencilLabel* v = View();
        QSignalSpy newSpy(v, &CStencilLabel::SigSetNewStencil);
        QSignalSpy pixmapSpy(v, &CStencilLabel::SigCreatePixmap);
        painter->NewStencilButton()->click();
        const QPointF at = v->MapToWidget(QPointF(0.4, 0.6));
        Mouse(v, QEvent::MouseMove, at);
        Mouse(v, QEvent::MouseButtonPress, at);
        ASSERT_EQ(v->GetStencilCount(), 1u);
        const double pixel = 1.0 / v->TargetRect().height();
        const int slot = v->GetSelected();
        ASSERT_GE(slot, 0);
        EXPECT_TRUE(Set()->StencilAt(slot)->TargetHandle().IsSelected());
        EXPECT_NEAR(v->GetStencil(slot)->dstx, 0.4, pixel);
        EXPECT_NEAR(v->GetStencil(slot)->dsty, 0.6, pixel);
        ASSERT_EQ(newSpy.count(), 1);
        EXPECT_FALSE(newSpy.at(0).at(0).toBool());
        EXPECT_FALSE(painter->NewStencilButton()->isChecked());

        // The same press keeps dragging the new target: 22 px over the 1100 px wide target rect is
        // 0.02 in relative units.
        Mouse(v, QEvent::MouseMove, at + QPointF(22, 11), Qt::NoButton, Qt::LeftButton);
        EXPECT_NEAR(v->GetStencil(slot)->dstx, 0.4 + 22.0 / 1100.0, pixel);
        EXPECT_NEAR(v->GetStencil(slot)->dsty, 0.6 + 11.0 / 733.333, pixel);
        pixmapSpy.clear();
        Mouse(v, QEvent::MouseButtonRelease, at + QPointF(22, 11));
        // Releasing asks for a new pixmap and marks it stale.
        EXPECT_GE(pixmapSpy.count(), 1);
        EXPECT_TRUE(painter->IsPixmapStale());
        // The search placed the source away from the target.
        const SStencilParam* p = v->GetStencil(slot);
        EXPECT_GT(std::hypot(p->srcx - p->dstx, p->srcy - p->dsty), 0.02);

        // A right press in new-stencil mode creates nothing.
        painter->NewStencilButton()->click();
        // A right press creates no stencil but still ends new-stencil mode.
        Mouse(v, QEvent::MouseButtonPress, v->MapToWidget(QPointF(0.6, 0.4)), Qt::RightButton);
        Mouse(v, QEvent::MouseButtonRelease, v->MapToWidget(QPointF(0.6, 0.4)), Qt::RightButton);
        EXPECT_EQ(v->GetStencilCount(), 1u);
        EXPECT_FALSE(painter->IsNewStencilMode());
    });
}

// A press that hits no stencil starts panning: moving 60 px right shifts the centre left by 60/606
// divided by the zoom, and the release ends panning.
TEST_F(StencilView, DraggingTheEmptyPicturePans)
{
    Shown([&] {
        CStencilLabel* v = View();
        const QPointF start(300, 200);
        Mouse(v, QEvent::MouseButtonPress, start);
        EXPECT_TRUE(v->IsPanning());
        Mouse(v, QEvent::MouseMove, start + QPointF(60, 0), Qt::NoButton, Qt::LeftButton);
        EXPECT_NEAR(v->GetZoomCenter().x(), 0.5 - 60.0 / 606.0 * 1.0 / kInitialZoom, 1e-6);
        EXPECT_NEAR(v->GetZoomCenter().y(), 0.5, 1e-9);
        Mouse(v, QEvent::MouseButtonRelease, start + QPointF(60, 0));
        EXPECT_FALSE(v->IsPanning());

        // Outside the picture a press only clears the selection.
        v->SetStencil(0, Record(0.5, 0.5, 0.03f, false, 0.7, 0.5));
        Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        v->SetZoomRel(0.0f);   // the picture fits: the margin lies outside it
        // At zoom 1, (1,1) lies in the margin, so this press neither pans nor keeps the selection.
        Mouse(v, QEvent::MouseButtonPress, QPointF(1, 1));
        EXPECT_FALSE(v->IsPanning());
        EXPECT_EQ(v->GetSelected(), -1);
        Mouse(v, QEvent::MouseButtonRelease, QPointF(1, 1));
    });
}

// Both slot 0 (radius 0.05) and slot 1 (radius 0.02) contain (0.3,0.3); the hover goes to the
// smaller, slot 1.
TEST_F(StencilView, HoverPrefersTargetsAndTheSmallerStencil)
{
    Shown([&] {
        CStencilLabel* v = View();
        // Slot 0 is the larger stencil (drawn first); slot 1 the smaller one on top of it.
        v->SetStencil(0, Record(0.3, 0.3, 0.05f, false, 0.8, 0.8));
        v->SetStencil(1, Record(0.3, 0.3, 0.02f, false, 0.8, 0.2));
        // Slot 2: target and source overlap under the mouse.
        v->SetStencil(2, Record(0.6, 0.6, 0.03f, false, 0.62, 0.6));
        // Shows the source handles that the later hover and press checks rely on.
        painter->ShowSourcesButton()->click();

        Mouse(v, QEvent::MouseMove, v->MapToWidget(QPointF(0.3, 0.3)));
        EXPECT_EQ(v->GetHovered(), 1);

        // 0.61 lies 0.01 from target 0.6 and from source 0.62, both within radius 0.03; hover and
        // press go to the target.
        const QPointF both = v->MapToWidget(QPointF(0.61, 0.6));
        Mouse(v, QEvent::MouseMove, both);
        EXPECT_EQ(v->GetHovered(), 2);
        Mouse(v, QEvent::MouseButtonPress, both);
        EXPECT_TRUE(Set()->StencilAt(2)->TargetHandle().IsSelected());
        EXPECT_FALSE(Set()->StencilAt(2)->SourceHandle().IsSelected());
        Mouse(v, QEvent::MouseButtonRelease, both);
    });
}

// Moving a selected source sets findbestmatch to 0 at once, and the release keeps the dragged
// position: srcx becomes 0.6 - 33/1100 ≈ 0.57 and dstx stays 0.4.
TEST_F(StencilView, DraggingASourceMakesItManual)
{
    Shown([&] {
        CStencilLabel* v = View();
        v->SetStencil(0, Record(0.4, 0.4, 0.03f, true, 0.6, 0.6));
        painter->ShowSourcesButton()->click();
        const QPointF source = v->MapToWidget(QPointF(0.6, 0.6));
        Mouse(v, QEvent::MouseMove, source);
        Mouse(v, QEvent::MouseButtonPress, source);
        ASSERT_TRUE(Set()->StencilAt(0)->SourceHandle().IsSelected());
        Mouse(v, QEvent::MouseMove, source + QPointF(-33, 0), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(v->GetStencil(0)->findbestmatch, 0);
        EXPECT_NEAR(v->GetStencil(0)->srcx, 0.6 - 33.0 / 1100.0, 1.0 / 733.0);
        Mouse(v, QEvent::MouseButtonRelease, source + QPointF(-33, 0));
        // A manual source is not searched on release.
        EXPECT_NEAR(v->GetStencil(0)->srcx, 0.6 - 33.0 / 1100.0, 1.0 / 733.0);
        EXPECT_NEAR(v->GetStencil(0)->dstx, 0.4, 1e-12);
    });
}

// A double click on a hovered source emits SigToggleBestMatch once and leaves the zoom alone. At
// (0.5,0.6), 0.1 from both handles of radius 0.03, nothing is hit, so the double click fits the
// picture at zoom 1 without toggling.
TEST_F(StencilView, DoubleClickTogglesASourceOrFitsThePicture)
{
    Shown([&] {
        CStencilLabel* v = View();
        v->SetStencil(0, Record(0.4, 0.4, 0.03f, false, 0.6, 0.6));
        painter->ShowSourcesButton()->click();
        QSignalSpy toggle(v, &CStencilLabel::SigToggleBestMatch);
        const QPointF source = v->MapToWidget(QPointF(0.6, 0.6));
        Mouse(v, QEvent::MouseMove, source);
        Mouse(v, QEvent::MouseButtonDblClick, source);
        EXPECT_EQ(toggle.count(), 1);
        EXPECT_FLOAT_EQ(v->GetZoom(), kInitialZoom);

        const QPointF empty = v->MapToWidget(QPointF(0.5, 0.6));
        Mouse(v, QEvent::MouseMove, empty);
        Mouse(v, QEvent::MouseButtonDblClick, empty);
        EXPECT_EQ(toggle.count(), 1);
        EXPECT_FLOAT_EQ(v->GetZoom(), 1.0f);
    });
}

// While editing is possible, a plain stencil is 0xA0A0A0, a hovered one 0xE0E064, and a selected
// one 0xFFFFFF even when also hovered. At zoom 1 every case falls back to 0xA0A0A0. Hovering the
// source handle and selecting the target handle both change the stencil pen; the target handle's
// pen matches it, and the width is 2 in every case.
TEST_F(StencilView, PensFollowHoverSelectionAndEditing)
{
    Shown([&] {
        CStencilLabel* v = View();
        v->SetStencil(0, Record(0.4, 0.4, 0.03f, false, 0.6, 0.6));
        CStencil* s = Set()->StencilAt(0);
        struct Case {
            bool hovered, selected, editing;
            QRgb colour;
        };
        for (const Case& c : {Case{false, false, true, 0xA0A0A0}, Case{true, false, true, 0xE0E064},
                              Case{false, true, true, 0xFFFFFF}, Case{true, true, true, 0xFFFFFF},
                              Case{true, false, false, 0xA0A0A0}, Case{false, true, false, 0xA0A0A0}}) {
            if (c.editing)
                v->SetInitialZoom();
            else
                v->SetZoomRel(0.0f);
            ASSERT_EQ(v->IsEditingPossible(), c.editing);
            s->SourceHandle().SetHovered(c.hovered);
            s->TargetHandle().SetSelected(c.selected);
            // Alpha is masked off so only RGB is compared.
            EXPECT_EQ(s->GetPen(*v).color().rgb() & 0xFFFFFF, c.colour) << c.hovered << c.selected << c.editing;
            EXPECT_EQ(s->TargetHandle().GetPen(*v).color(), s->GetPen(*v).color());
            EXPECT_EQ(s->GetPen(*v).width(), 2);
        }
    });
}

// True when a pixel within `reach` of p has exactly the colour.
bool ColourNear(const QImage& img, QPoint p, QRgb colour, int reach = 1)
{
    // Scans the (2*reach+1)-pixel square around p, skipping pixels off the image; reach 0 tests p
    // alone.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (img.rect().contains(q) && (img.pixel(q) & 0xFFFFFF) == colour) return true;
        }
    return false;
}

// A uniform grey picture keeps outline colours from matching picture pixels. No outline is drawn
// until EnterWindow. After it, the selected target shows a white ring of radius r = ToPixels(0.03)
// and the unselected source a grey mark 0.75 r along each axis.
TEST_F(StencilView, PaintsOutlinesOnlyWhileTheMouseIsOverTheWindow)
{
    picture = opkit::Uniform(stencilpaint::kWidth, stencilpaint::kHeight, {20000, 20000, 20000});
    Shown([&] {
        CStencilLabel* v = View();
        v->SetStencil(0, Record(0.4, 0.5, 0.03f, false, 0.6, 0.5));   // selected target
        v->SetStencil(1, Record(0.5, 0.25, 0.03f, false, 0.3, 0.25));  // manual source
        Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        painter->ShowSourcesButton()->click();
        const int r = int(v->ToPixels(0.03f));
        const QPoint target0 = v->MapToWidget(QPointF(0.4, 0.5)).toPoint();
        const QPoint source1 = v->MapToWidget(QPointF(0.3, 0.25)).toPoint();
        const QPoint tick = source1 + QPoint(int(0.75 * r), int(0.75 * r));

        const QImage outside = v->grab().toImage();
        EXPECT_FALSE(ColourNear(outside, target0 + QPoint(r, 0), 0xFFFFFF));
        EXPECT_FALSE(ColourNear(outside, tick, 0xA0A0A0));

        EnterWindow();
        // Repaints before grabbing so the image reflects the entered state.
        painter->UpdateAll();
        const QImage inside = v->grab().toImage();
        EXPECT_TRUE(ColourNear(inside, target0 + QPoint(r, 0), 0xFFFFFF));
        EXPECT_TRUE(ColourNear(inside, target0 + QPoint(0, -r), 0xFFFFFF));
        EXPECT_TRUE(ColourNear(inside, tick, 0xA0A0A0));
        EXPECT_FALSE(ColourNear(inside, target0, 0xFFFFFF, 3));   // a ring, not a disc

        // At zoom 1 each stencil is a small cross.
        v->SetZoomRel(0.0f);
        painter->UpdateAll();
        const QImage fitted = v->grab().toImage();
        const QPoint cross = v->MapToWidget(QPointF(0.5, 0.25)).toPoint();
        // At zoom 1 the pen is grey for every state; the mark at (3,3) and the gap at (0,3) show
        // the cross runs diagonally.
        EXPECT_TRUE(ColourNear(fitted, cross, 0xA0A0A0));
        EXPECT_TRUE(ColourNear(fitted, cross + QPoint(3, 3), 0xA0A0A0));
        EXPECT_FALSE(ColourNear(fitted, cross + QPoint(0, 3), 0xA0A0A0, 0));
    });
}

// Gives the radar tests their own suite name on the same fixture.
class StencilRadar : public PainterTest {};

// The radar fits the picture into 201x134 at (23.5,3) and maps linearly: visible x 0.2273 becomes
// 23.5 + 0.2273*201 = 69.18, and width 0.5455*201 = 109.64. (124,70) is the centre, at 23.5 +
// 100.5 and 3 + 67.
TEST_F(StencilRadar, FitsThePictureAndMapsTheVisibleArea)
{
    Shown([&] {
        CStencilPainterRadarLabel* radar = painter->Radar();
        EXPECT_EQ(radar->TargetRect(), QRectF(23.5, 3, 201, 134));
        const QRectF outline = radar->MapRect(View()->GetVisibleArea());
        EXPECT_NEAR(outline.x(), 69.18, 0.01);
        EXPECT_NEAR(outline.y(), 33.45, 0.01);
        EXPECT_NEAR(outline.width(), 109.64, 0.01);
        EXPECT_NEAR(outline.height(), 73.09, 0.01);
        EXPECT_EQ(radar->MapToRelative(QPoint(124, 70)), QPointF(0.5, 0.5));
    });
    // Outside Shown the radar maps to the sentinel (-1,-1).
    EXPECT_EQ(painter->Radar()->MapToRelative(QPoint(124, 70)), QPointF(-1, -1));
}

// A radar press emits SigSetZoomCenter with the clicked point and the view follows. Dragging left
// of the picture emits x < 0, which the view clamps to 300/1100 ≈ 0.2727, half of the 600 px
// visible width. Moves after release emit nothing, and the wheel over the radar zooms the view by
// 1.1 per notch.
TEST_F(StencilRadar, ClicksMoveTheViewAndTheWheelZoomsIt)
{
    Shown([&] {
        CStencilPainterRadarLabel* radar = painter->Radar();
        QSignalSpy centre(radar, &CStencilPainterRadarLabel::SigSetZoomCenter);
        View()->OnSetZoomCenter(QPointF(0.3, 0.3));
        Mouse(radar, QEvent::MouseButtonPress, QPointF(124, 70));
        ASSERT_EQ(centre.count(), 1);
        EXPECT_EQ(centre.at(0).at(0).toPointF(), QPointF(0.5, 0.5));
        EXPECT_EQ(View()->GetZoomCenter(), QPointF(0.5, 0.5));
        Mouse(radar, QEvent::MouseMove, QPointF(2, 70), Qt::NoButton, Qt::LeftButton);
        ASSERT_EQ(centre.count(), 2);
        EXPECT_LT(centre.at(1).at(0).toPointF().x(), 0.0);
        EXPECT_NEAR(View()->GetZoomCenter().x(), 300.0 / 1100.0, 1e-6);
        Mouse(radar, QEvent::MouseButtonRelease, QPointF(2, 70));
        Mouse(radar, QEvent::MouseMove, QPointF(124, 70));
        EXPECT_EQ(centre.count(), 2);   // no longer pressed

        Wheel(radar, QPointF(124, 70), 120);
        EXPECT_FLOAT_EQ(View()->GetZoom(), kInitialZoom * 1.1f);
    });
}

TEST_F(StencilRadar, OutlineIsARectangleOrASmallCross)
{
    picture = opkit::Uniform(stencilpaint::kWidth, stencilpaint::kHeight, {20000, 20000, 20000});
    Shown([&] {
        const QRectF outline = painter->Radar()->MapRect(View()->GetVisibleArea());
        const QImage img = painter->Radar()->grab().toImage();
        // With the default picture the outline is a white rectangle: its corner is white and its
        // centre matches the background at (30,10).
        EXPECT_EQ(img.pixel(outline.topLeft().toPoint()) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(img.pixel(outline.center().toPoint()) & 0xFFFFFF, img.pixel(QPoint(30, 10)) & 0xFFFFFF);
    });
    // At the highest zoom of a large picture the visible part is under 5 radar pixels wide.
    const opkit::Image large = opkit::Uniform(2400, 1600, {20000, 20000, 20000});
    Shown(
        [&] {
            View()->SetZoomRel(1.0f);
            painter->UpdateAll();
            const QRectF outline = painter->Radar()->MapRect(View()->GetVisibleArea());
            ASSERT_LT(outline.width() - 1.0, 5.0);
            const QImage img = painter->Radar()->grab().toImage();
            const QPoint c = QPointF(outline.x() + (outline.width() - 1.0) / 2.0,
                                     outline.y() + (outline.height() - 1.0) / 2.0)
                                 .toPoint();
            // At maxZoom of a 2400x1600 picture the outline is under 5 px wide and is drawn as a
            // white diagonal cross: the centre and (3,3) are white, (0,3) is not.
            EXPECT_TRUE(ColourNear(img, c, 0xFFFFFF));
            EXPECT_TRUE(ColourNear(img, c + QPoint(3, 3), 0xFFFFFF));
            EXPECT_NE(img.pixel(c + QPoint(0, 3)) & 0xFFFFFF, 0xFFFFFFu);
        },
        QDialog::Accepted, large.data(), 2400, 1600);
}

}   // namespace
