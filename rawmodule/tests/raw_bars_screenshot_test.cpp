// The RAW adjustment window as it shows on a real (virtual) display with a series of three images: the bars
// of the right-hand column and the exposure strip with its developed thumbnails, the master framed.

#include "raw_module_test_support.h"

#include "common/tests/screenshot_support.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_exposure_series.h"
#include "rawmodule/dialog/raw_module_lower_controls.h"
#include "rawmodule/dialog/raw_module_options.h"
#include "rawmodule/dialog/raw_module_selector.h"
#include "rawmodule/dialog/raw_module_top_controls.h"
#include "resources/icon_theme.h"

#include "foundation/gui/color_element.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/gui/slider.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Gives the child's rectangle in the panel's coordinates, in logical pixels; callers multiply both
// corner and size by the grab's device pixel ratio before they read pixels from a grab.
QRect RectIn(QWidget* panel, QWidget* child) { return QRect(child->mapTo(panel, QPoint(0, 0)), child->size()); }

TEST(RawModuleBarsScreenshot, BarsAndStripOfAThreeImageSeries)
{
    // The icon theme is chosen before any widget is built, so the selector and option buttons have
    // icons to paint.
    Resources::selectIconTheme();
    // The recording window has to exist before the dialog is made. Its selectColour is the frame
    // colour the strip reads while painting, and the master's left edge is checked against it
    // below.
    RecordingRawMainWindow window;
    window.selectColour = QStringLiteral("57af57");
    // Three images. Each one gets a file name so that each thumbnail's title can be compared with
    // its name further down.
    auto series = MakeRawSeries(3, 600, 500, 60, 50);
    for (int i = 0; i < 3; ++i) series->GetExposure(i)->m_strFileName = QStringLiteral("IMG_000%1.CR2").arg(i + 1);
    CRawModule dialog(nullptr);
    dialog.CurrentValues() = NeutralValues();
    // The panels are built, all groups selected and the strip filled before show, so the first
    // layout already holds every bar and all three thumbnails.
    dialog.EnsurePanels();
    dialog.Selector()->SelectAll();
    CRawModuleExposureSeries* strip = dialog.ExposureStrip();
    strip->Fill();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // An update pass with flags 7 while the dialog is shown. The idle wait that follows lets the
    // developing finish before any grab; without it a thumbnail could still be empty in the shot.
    dialog.OnUpdate(7);
    ASSERT_TRUE(WaitUntilIdle(dialog));
    // Sets the mouse colour on the top bar directly, so the swatch has a known colour, (200, 120,
    // 40), to find in its grab.
    dialog.TopControls()->OnSetMouseColor(true, QColor(200, 120, 40));

    // The strip: three thumbnails, each developed, the master (the first) in the selection frame.
    ASSERT_TRUE(strip->isVisible());
    ASSERT_EQ(strip->m_Exposures.size(), 3);
    const QImage stripShot = SaveGrab(strip, QStringLiteral("raw_exposure_strip"));
    // Widget rectangles are in logical pixels and the grab is in device pixels. For example, a
    // label at (10, 5) is read at (20, 10) when dpr is 2.
    const qreal dpr = stripShot.devicePixelRatio();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        CRawModuleExposure* thumb = strip->m_Exposures[k];
        ASSERT_FALSE(thumb->m_pLabel->pixmap().isNull());
        const QRect label = RectIn(strip, thumb->m_pLabel);
        EXPECT_TRUE(HasDetail(stripShot, QRect(label.topLeft() * dpr, label.size() * dpr)));
        EXPECT_EQ(thumb->m_pMasterLabel->isVisible(), k == 0);
        EXPECT_EQ(thumb->title(), QStringLiteral("IMG_000%1.CR2").arg(k + 1));
        // Only the master is selected after Fill. One logical pixel inward is int(dpr) device
        // pixels, so the check looks at the outermost frame pixel and the pixel next to it.
        const QPoint leftMiddle = QPoint(label.left(), label.center().y()) * dpr;
        const QColor edge = stripShot.pixelColor(leftMiddle);
        const QColor inside = stripShot.pixelColor(leftMiddle + QPoint(int(dpr), 0));
        if (k == 0) {
            EXPECT_EQ(edge, QColor(46, 46, 46));
            EXPECT_EQ(inside, QColor(0x57, 0xaf, 0x57));
        } else {
            // The other thumbnails carry no frame, so the select colour must not appear one pixel
            // in from their edge.
            EXPECT_NE(inside, QColor(0x57, 0xaf, 0x57));
        }
    }

    // The bars: every visible selector button, both lower buttons and the sliders are painted; the swatch
    // shows the colour under the mouse.
    const QList<QWidget*> bars = {dialog.Options(), dialog.TopControls(), dialog.Selector(), dialog.LowerControls()};
    const QStringList names = {"raw_bar_options", "raw_bar_top", "raw_bar_selector", "raw_bar_lower"};
    QList<QImage> shots;
    for (int i = 0; i < bars.size(); ++i) {
        shots << SaveGrab(bars[i], names[i]);
        // Every bar is 340 logical pixels wide, so each grab is 340 times its ratio wide, for
        // example 680 at ratio 2.
        EXPECT_EQ(shots[i].width(), 340 * shots[i].devicePixelRatio()) << i;
    }
    // Scales the child's logical rectangle by that bar's own grab ratio, then asks whether that
    // area of the grab shows any detail.
    auto painted = [&](int bar, QWidget* child) {
        const qreal r = shots[bar].devicePixelRatio();
        const QRect rect = RectIn(bars[bar], child);
        return HasDetail(shots[bar], QRect(rect.topLeft() * r, rect.size() * r));
    };
    CRawModuleOptions* options = dialog.Options();
    EXPECT_TRUE(painted(0, options->m_pZoomSlider));
    EXPECT_TRUE(painted(0, options->m_pBrightnessSlider));
    EXPECT_TRUE(painted(0, options->m_pSmoothButton));
    CRawModuleTopControls* top = dialog.TopControls();
    EXPECT_TRUE(painted(1, top->m_pRgbElement));
    EXPECT_TRUE(painted(1, top->m_pHslElement));
    const QRect swatch = RectIn(top, top->m_pColorLabel);
    // The swatch's centre pixel, scaled to device pixels, must be exactly the colour set on the
    // top bar above.
    EXPECT_EQ(shots[1].pixelColor(swatch.center() * shots[1].devicePixelRatio()), QColor(200, 120, 40));
    QList<CRawModuleGroupButton*> shown;
    for (CRawModuleGroupButton* b : dialog.Selector()->m_Buttons) {
        // Buttons of inactive groups are hidden and have nothing to paint, so only the visible
        // ones are checked and collected in order.
        if (!b->isVisible()) continue;
        shown << b;
        EXPECT_TRUE(painted(2, b)) << b->m_iGroup;
    }
    ASSERT_GE(shown.size(), 2);
    // The all-groups button at the left, the group buttons gathered at the right.
    EXPECT_EQ(shown.first()->m_iGroup, -1);
    EXPECT_LT(shown.first()->x(), 20);
    // The last group button ends beyond 300 of the bar's 340 pixels. The first group button starts
    // more than 6 pixels past the all-groups button, which leaves a gap between the two.
    EXPECT_GT(shown.last()->geometry().right(), 300);
    EXPECT_GT(shown[1]->x(), shown.first()->geometry().right() + 6);
    EXPECT_TRUE(painted(3, dialog.LowerControls()->m_pApplyButton));
    EXPECT_TRUE(painted(3, dialog.LowerControls()->m_pCloseButton));
    // Waits again so that no calculation is still running when the dialog is destroyed at the end
    // of the scope.
    ASSERT_TRUE(WaitUntilIdle(dialog));
}

}  // namespace
