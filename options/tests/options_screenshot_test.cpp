// Window check under a virtual X server: the five pages of the options window and the statistics window are
// grabbed to PNGs in the build folder and checked by simple properties (never pixel by pixel).

#include "common/tests/screenshot_support.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"
#include "options/hdr_statistic_window.h"
#include "options_test_support.h"

#include "foundation/style/style_service.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The wheel's centre pixel sits half a pixel off the exact centre of an odd-sized picture: nearly white.
bool NearWhite(QRgb p) { return qRed(p) >= 240 && qGreen(p) >= 240 && qBlue(p) >= 240; }

// True only for an exact grey whose three channels are equal and lie strictly between 20 and 80.
// The quality preview's corners must pass this test.
bool DarkGrey(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 20 && qRed(p) < 80; }

TEST(OptionsLook, FivePagesAndTheStatisticsWindow)
{
    OptionsSandbox sandbox;
    CStyleService style;
    // Style-sheet lookups from the sandbox go to a real style service, so each page is grabbed
    // with its actual sheets applied.
    sandbox.main.resolver = [&style](const QString& sheet) { return style.getStyleSheet(sheet); };
    HDROptionsWindow window(nullptr);
    window.show();
    // The grabs below need a shown window. The test stops here if the virtual server never exposes
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The names follow the tab order, 0 to 4, and each one becomes the PNG file name for that
    // page.
    const char* names[] = {"options_programm", "options_export", "options_berechnung", "options_speicherformate",
                           "options_automatiken"};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(names[page]);
        // Each tab is selected before its grab, so every shot shows a different page.
        window.m_pTabWidget->setCurrentIndex(page);
        const QImage shot = SaveGrab(&window, names[page]);
        // A picture of one single colour would mean the page painted nothing.
        EXPECT_FALSE(IsUniform(shot));

        if (page == 1) {
            int inside = 0;
            // A button counts only if it is visible and lies wholly inside the window. The grab's
            // size is divided by its device pixel ratio to match the logical coordinates from
            // mapTo. For example, a 1600×1200 shot at ratio 2 gives an 800×600 rectangle.
            for (QPushButton* b : window.m_pEditorSelectButton) {
                const QRect r(b->mapTo(&window, QPoint(0, 0)), b->size());
                if (b->isVisible() && QRect(QPoint(0, 0), shot.size() / shot.devicePixelRatio()).contains(r)) ++inside;
            }
            // All twelve editor select buttons must fit on the export page, with none clipped or
            // hidden.
            EXPECT_EQ(inside, 12);
        }
        if (page == 2) {
            const QImage quality = SaveGrab(window.m_pQualityLabel, "options_quality_preview");
            // 0xFFFFFFFF is opaque white.
            EXPECT_EQ(quality.pixel(quality.width() / 2, quality.height() / 2), 0xFFFFFFFFu);
            // The corners are taken 4 pixels in from each edge.
            for (const QPoint corner : {QPoint(4, 4), QPoint(quality.width() - 5, quality.height() - 5)})
                EXPECT_TRUE(DarkGrey(quality.pixel(corner))) << std::hex << quality.pixel(corner);

            const QImage wheel = SaveGrab(window.m_pLuminanceColorLabel, "options_colour_wheel");
            EXPECT_TRUE(NearWhite(wheel.pixel(wheel.width() / 2, wheel.height() / 2)));
            // The corner outside the wheel must be opaque black.
            EXPECT_EQ(wheel.pixel(5, 5), 0xFF000000u);
            EXPECT_FALSE(IsUniform(wheel));

            const QImage grey = SaveGrab(window.m_pLuminanceGrayLabel, "options_grey_wheel");
            bool allGrey = true;
            // A 4-pixel border is skipped on every side. Inside it, every pixel must have equal
            // red, green and blue.
            for (int y = 4; y < grey.height() - 4; ++y)
                for (int x = 4; x < grey.width() - 4; ++x) {
                    const QRgb p = grey.pixel(x, y);
                    allGrey = allGrey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
                }
            EXPECT_TRUE(allGrey);
            EXPECT_FALSE(IsUniform(grey));
        }
    }
    window.close();

    QTemporaryDir folder;
    // The statistic lives in a temporary folder, which QTemporaryDir deletes when the test ends.
    HDRStatistic statistic(folder.path() + "/");
    // The window finds the statistic through this registration. The registration is cleared at the
    // end, before the statistic goes out of scope.
    StatisticsServices::setInstance(&statistic);
    // One counter is set so the window has a value to show.
    statistic.Add("m_iProgramStarted", 1);
    HDRStatisticWindow statistics;
    statistics.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&statistics));
    EXPECT_FALSE(IsUniform(SaveGrab(&statistics, "statistics_window")));
    statistics.close();
    StatisticsServices::setInstance(nullptr);
}

}  // namespace
