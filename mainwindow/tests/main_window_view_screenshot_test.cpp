// The main window's central image view on a real display: once shown with an image (as the window does when
// a result is on display), the image fills the middle of the window and the image tool bar holds its buttons.

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "common/project_services.h"
#include "views/preview/image_preview.h"
#include "views/preview/preview_label.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MainWindowViewScreenshot, ShownViewDisplaysTheImageInTheWindow)
{
    EnsureProgramEngineInitialised();
    SilentProject project;
    ProjectServices::setInstance(&project);
    {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        HDRImagePreview* view = window.imagePreview();
        ASSERT_NE(view, nullptr);
        window.addToolBar(Qt::TopToolBarArea, window.imageToolBar());
        window.resize(1400, 900);
        window.show();
        view->show();
        window.imageToolBar()->show();
        // Left half grey 0x80, right half pure blue, fitted into the view.
        QImage image(3000, 2000, QImage::Format_RGB32);
        image.fill(QColor(0x80, 0x80, 0x80));
        for (int y = 0; y < 2000; ++y)
            for (int x = 1500; x < 3000; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
        view->setImage(QPixmap::fromImage(image));
        view->fitToScreenAndCheck();
        QTest::qWait(300);

        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage()
                                .convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(TESSARO_SCREENSHOT_DIR);
        EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/main_window_view.png"));
        ASSERT_FALSE(shot.isNull());

        // The label's place in the window: the image's halves show there, grey left and blue right.
        const QRect label(view->label()->mapTo(&window, QPoint(0, 0)), view->label()->size());
        ASSERT_GT(label.width(), 100);
        ASSERT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(label));
        auto average = [&](int x0, int x1) {
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = label.top() + 10; y < label.bottom() - 10; y += 7)
                for (int x = x0; x < x1; x += 7) {
                    const QRgb p = shot.pixel(x, y);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++n;
                }
            return QColor(int(r / n), int(g / n), int(b / n));
        };
        const QColor left = average(label.left() + 10, label.center().x() - 10);
        const QColor right = average(label.center().x() + 10, label.right() - 10);
        EXPECT_NEAR(left.red(), 0x80, 8);
        EXPECT_NEAR(left.green(), 0x80, 8);
        EXPECT_NEAR(left.blue(), 0x80, 8);
        // Until the first preset run the window shows the grey preview: blue becomes (5 x 255) div 32 = 39.
        ASSERT_TRUE(window.isGreyPreview());
        EXPECT_NEAR(right.red(), 39, 4);
        EXPECT_NEAR(right.green(), 39, 4);
        EXPECT_NEAR(right.blue(), 39, 4);

        // The image tool bar carries the view's buttons: not a plain background strip.
        const QToolBar* bar = window.imageToolBar();
        const QRect strip(bar->mapTo(&window, QPoint(0, 0)), bar->size());
        ASSERT_GT(strip.width(), 0);
        QSet<QRgb> colours;
        for (int y = strip.top(); y <= strip.bottom(); y += 2)
            for (int x = strip.left(); x <= std::min(strip.right(), shot.width() - 1); x += 2) colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 10);
    }
    ProjectServices::setInstance(nullptr);
}

}   // namespace
