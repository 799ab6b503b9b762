// Window check under a virtual X server: the history browser with five entries, grabbed to a PNG in the build
// folder and checked by simple properties of the picture.
#include "common/tests/screenshot_support.h"

#include "engine_test_support.h"
#include "export_test_support.h"
#include "history_store.h"
#include "history_view.h"

#include "gui/line_edit.h"

#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QRect In(QWidget* w, QWidget* top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

int Brightness(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p); }

int BrightestIn(const QImage& image, const QRect& region)
{
    int best = 0;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) best = std::max(best, Brightness(image.pixel(x, y)));
    return best;
}

}  // namespace

TEST(HistoryBrowserLook, CarouselOfFiveEntries)
{
    EnsureEngineInitialised();
    ExportFakeWindow window;   // STYLE_BACKGROUND 0x202020, STYLE_BACKGROUND+6 0x808080
    QDir(CHistoryStore::GetHistoryFolder()).removeRecursively();
    QDir().mkpath(CHistoryStore::GetHistoryFolder());
    QTemporaryDir files;
    for (int n = 1; n <= 5; ++n) {
        const QString image = files.path() + QString("/bild%1.jpg").arg(n);
        QFile(image).open(QIODevice::WriteOnly);
        QSettings entry(CHistoryStore::EntryPath(n), QSettings::IniFormat);
        entry.setValue("IsProject", false);
        entry.setValue("ProductFamily", 2);
        entry.setValue("Images", 1);
        entry.setValue("ImagePath_00000", image);
        entry.setValue("NumberOfDay", QDate::currentDate().toJulianDay());
        entry.sync();
        QImage thumbnail(273, 182, QImage::Format_RGB32);
        thumbnail.fill(qRgb(235, 235, 235));
        thumbnail.save(CHistoryStore::GetHistoryFolder() + QString::asprintf("image_%09d.png", n));
    }
    CHistoryStore::SetHistoryIndex(5);

    // The display's pointer away from the window, so nothing is hovered and no detail line is drawn.
    QCursor::setPos(0, 0);
    HDRHistoryView view(nullptr);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(100);
    view.setTarget(2.0f);
    view.setShownPosition(2.0f);
    view.viewArea()->setMousePosition(-100, -100);   // nothing hovered: no detail lines
    view.calcView();
    const QImage shot = SaveGrab(&view, "history_browser", 200);

    const QRect area = In(view.viewArea(), &view);
    EXPECT_EQ(area.size(), QSize(1727, 863));
    EXPECT_LT(In(view.searchField(), &view).bottom(), area.top());
    EXPECT_GT(In(view.exitButton(), &view).top(), area.bottom());

    const QImage frame = shot.copy(area);
    const int W = frame.width();
    const int H = frame.height();
    // Above the thumbnails the frame is the plain background colour.
    EXPECT_FALSE(HasDetail(frame, QRect(0, 0, W, int(H * 0.3))));
    EXPECT_EQ(frame.pixel(W / 2, 10), qRgb(0x20, 0x20, 0x20));
    // Below the middle, the left edge (no thumbnail there) grows towards STYLE_BACKGROUND+6.
    const int upper = Brightness(frame.pixel(1, H / 2 + 5));
    const int lower = Brightness(frame.pixel(1, int(H * 0.9)));
    EXPECT_GT(lower, upper + 30);
    EXPECT_LE(qRed(frame.pixel(1, int(H * 0.9))), 0x80);
    // The middle thumbnail is clearly brighter than anything in the outer sixths.
    const int middle = BrightestIn(frame, QRect(W / 3, 0, W / 3, H * 9 / 10));
    const int outer = std::max(BrightestIn(frame, QRect(0, 0, W / 6, H * 9 / 10)),
                               BrightestIn(frame, QRect(W - W / 6, 0, W / 6, H * 9 / 10)));
    // (The neighbours at 0.67 opacity reach a little into the outer sixths.)
    EXPECT_GT(middle, outer + 30);
    EXPECT_GT(middle, Brightness(frame.pixel(1, H / 2)) + 300);

    // The position bar in the bottom 4 %: a row brighter than the rows around it.
    const int barRow = int(float(H) * 0.98f);
    EXPECT_GT(Brightness(frame.pixel(W / 4, barRow)), Brightness(frame.pixel(W / 4, barRow - 3)) + 30);
    EXPECT_GE(barRow, H * 96 / 100);

    view.close();
    QDir(CHistoryStore::GetHistoryFolder()).removeRecursively();
}
