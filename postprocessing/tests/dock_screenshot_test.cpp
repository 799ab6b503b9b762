// Window check under a virtual X server: the post-processing dock over the shipped operator definitions,
// grabbed to a PNG in the build folder and checked by simple properties (never pixel by pixel).

#include "catalogue_lists.h"
#include "post_processing_dock.h"
#include "foundation/gui/hdr_collapsible.h"

#include "resources/icon_theme.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The mean colour of a region of a picture.
QColor MeanColour(const QImage& picture, const QRect& region)
{
    double sum[3] = {};
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x, ++n) {
            const QColor c = picture.pixelColor(x, y);
            sum[0] += c.red();
            sum[1] += c.green();
            sum[2] += c.blue();
        }
    return n > 0 ? QColor(int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5)) : QColor();
}

TEST(DockLook, FilterListShowsTheTypeColoursAndEmptiesAfterNone)
{
    Resources::selectIconTheme();
    HDRPostProcessingDockWidget dock(QStringLiteral("Post"));   // the shipped definitions: mask operators first
    HDRPostProcessListWidget* list = dock.FilterList();
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    QTest::qWait(50);

    // The dock starts in the finishing mode: the assistants, no catalogue list. The list and the stack belong
    // to the expert mode; the dock keeps its width.
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    const QImage finishing = dock.grab().toImage();
    EXPECT_TRUE(finishing.save(QString(TESSARO_SCREENSHOT_DIR) + "/post_processing_dock_finishing.png"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(dock.StackGroup()->isVisible());
    dock.ExpertModeButton()->click();
    QTest::qWait(50);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(dock.StackGroup()->isVisible());
    EXPECT_GT(list->height(), 0);
    EXPECT_EQ(dock.grab().width(), finishing.width());

    const QImage dockPicture = dock.ContentWidget()->grab().toImage();
    EXPECT_TRUE(dockPicture.save(QString(TESSARO_SCREENSHOT_DIR) + "/post_processing_dock.png"));
    EXPECT_EQ(dockPicture.width(), dock.ContentWidget()->width());

    // The right end of each of the first rows holds no text: the mask colour blended over the list's background.
    const QColor base = list->viewport()->palette().color(QPalette::Base);
    const QColor& mask = OperatorTypeColours[eOpMask];
    const double a = mask.alphaF();
    const double expected[3] = {base.red() * (1 - a) + mask.red() * a, base.green() * (1 - a) + mask.green() * a,
                                base.blue() * (1 - a) + mask.blue() * a};
    const QImage picture = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(list->count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect row = list->visualItemRect(list->item(i));
        const QColor mean = MeanColour(picture, QRect(QPoint(row.right() - 20, row.top() + 2),
                                                      QPoint(row.right() - 4, row.bottom() - 2)));
        EXPECT_NEAR(mean.red(), expected[0], 6.0);
        EXPECT_NEAR(mean.green(), expected[1], 6.0);
        EXPECT_NEAR(mean.blue(), expected[2], 6.0);
    }

    // After "none" the list area is of one colour.
    emit list->contextFilterNone();
    QTest::qWait(50);
    const QImage empty = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb first = empty.pixel(0, 0);
    int differing = 0;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            differing += empty.pixel(x, y) != first ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
