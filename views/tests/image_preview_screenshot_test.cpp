// The central view on a real display: the fitted image, the frame colour, the grey preview and the tool bar.

#include "image_preview.h"

#include "common/main_window_services.h"
#include "engine_test_support.h"
#include "model/exposure.h"
#include "preview_label.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Replaces the two colour placeholders so the view's style sheets render with real colours on
// screen; the grey field lets the test switch the grey preview from outside.
class StyledMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& sheet) override
    {
        QString s = sheet;
        // The parameter is const, so a copy is made first; QString::replace works in place and
        // returns the string, which lets the two replacements chain.
        return s.replace("#STYLE_BORDERCOLOR", "#505050").replace("#STYLE_BACKGROUND", "#2e2e2e");
    }
    QRect geometry() const override { return QRect(); }
    bool isGreyPreview() const override { return grey; }
    bool grey = false;
};

// 3000 x 2000: the left half grey 0x80, the right half a colour ramp.
QPixmap TestImage()
{
    // In the right half t runs from 0 to 254; for example, x = 2250 gives t = 127, so the pixel is
    // (127, 128, 381 & 0xFF = 125).
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    for (int x = 1500; x < 3000; ++x) {
        const int t = (x - 1500) * 255 / 1500;
        for (int y = 0; y < 2000; ++y) image.setPixel(x, y, qRgb(t, 255 - t, (t * 3) & 0xFF));
    }
    return QPixmap::fromImage(image);
}

QImage Shoot(QMainWindow* window, const QString& name)
{
    // The wait lets pending paints reach the screen before the grab, since grabWindow reads what
    // the platform window actually shows.
    QTest::qWait(150);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    // mkpath creates the folder if it is missing; a failed save is only an expectation, so the
    // pixel checks still run.
    EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/" + name + ".png"));
    return shot;
}

TEST(ImagePreviewScreenshot, FittedImageFrameColourAndGrey)
{
    EnsureEngineInitialised();
    StyledMainWindow services;
    MainWindowServices::setInstance(&services);
    QMainWindow window;
    auto* toolBar = new QToolBar(&window);
    window.addToolBar(toolBar);
    auto* view = new HDRImagePreview(&window, toolBar);
    window.setCentralWidget(view);
    window.resize(1400, 900);
    window.show();
    // Grabbing before the window is exposed would capture nothing useful, so the test stops here
    // if exposure fails.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The frame colour is a process-wide static, set before the image so that updateFrameColor
    // uses it below.
    IExposure::s_PreviewBorderColor[0] = 200;
    IExposure::s_PreviewBorderColor[1] = 30;
    IExposure::s_PreviewBorderColor[2] = 30;
    view->setImage(TestImage());
    view->fitToScreenAndCheck();
    QTest::qWait(50);

    const QRect labelRect(view->label()->mapTo(&window, QPoint(0, 0)), view->label()->size());
    const QRect areaRect(view->scrollArea()->mapTo(&window, QPoint(0, 0)), view->scrollArea()->size());
    // Only the part of the label that lies inside the scroll area is sampled, and it must be wide
    // enough to hold the sampling grid.
    const QRect image = labelRect.intersected(areaRect);
    ASSERT_GT(image.width(), 100);
    const qreal dpr = window.devicePixelRatioF();
    // Geometry is in logical pixels, while the screenshot is in device pixels; at a ratio of 2,
    // (10,20) reads pixel (20,40).
    auto at = [&](const QImage& shot, int x, int y) { return shot.pixel(int(x * dpr), int(y * dpr)); };

    // The left half of the image averages 0x80.
    QImage shot = Shoot(&window, "image_preview_fitted");
    double sum = 0;
    int n = 0;
    // Samples only the left half of the label, where the image is uniform 0x80; the 10-pixel inset
    // and the 8-level tolerance allow for blending from scaling at the edges.
    for (int y = image.top() + 10; y < image.bottom() - 10; y += 17)
        for (int x = image.left() + 10; x < image.left() + labelRect.width() / 2 - 10; x += 13) {
            const QRgb p = at(shot, x, y);
            sum += (qRed(p) + qGreen(p) + qBlue(p)) / 3.0;
            ++n;
        }
    ASSERT_GT(n, 0);
    EXPECT_NEAR(sum / n, 128.0, 8.0);

    // The tool bar holds its buttons: not one uniform colour.
    const QRect bar(toolBar->mapTo(&window, QPoint(0, 0)), toolBar->size());
    // The centre row of the bar is compared with a corner pixel; more than 10 differing samples at
    // a stride of 3 means the buttons were drawn.
    const QRgb first = at(shot, bar.left() + 2, bar.top() + 2);
    int different = 0;
    for (int x = bar.left(); x < bar.right(); x += 3)
        different += at(shot, x, bar.center().y()) != first;
    EXPECT_GT(different, 10);

    // The frame colour: the space beside the image takes the border colour.
    view->updateFrameColor(true);
    shot = Shoot(&window, "image_preview_frame_colour");
    // If more than 12 pixels of space lie left of the image, the sample is taken halfway into that
    // gap; otherwise it is taken halfway between the bottoms of the image and the area.
    const bool sideSpace = labelRect.left() - areaRect.left() > 12;
    const QPoint margin = sideSpace ? QPoint((areaRect.left() + labelRect.left()) / 2, areaRect.center().y())
                                    : QPoint(areaRect.center().x(), (areaRect.bottom() + labelRect.bottom()) / 2);
    const QRgb frame = at(shot, margin.x(), margin.y());
    EXPECT_NEAR(qRed(frame), 200, 2);
    EXPECT_NEAR(qGreen(frame), 30, 2);
    EXPECT_NEAR(qBlue(frame), 30, 2);

    // The grey preview: every sampled image pixel is grey.
    services.grey = true;
    // The grey flag takes effect at paint time, so a repaint is queued, and Shoot's wait lets it
    // finish; the colour ramp would fail the 1-level channel checks if it were still shown.
    view->label()->update();
    shot = Shoot(&window, "image_preview_grey");
    for (int y = image.top() + 5; y < image.bottom() - 5; y += 23)
        for (int x = image.left() + 5; x < image.right() - 5; x += 29) {
            const QRgb p = at(shot, x, y);
            ASSERT_LE(std::abs(qRed(p) - qGreen(p)), 1) << x << "," << y;
            ASSERT_LE(std::abs(qGreen(p) - qBlue(p)), 1) << x << "," << y;
        }
    // Clears the singleton before the stack-allocated services object goes out of scope.
    MainWindowServices::setInstance(nullptr);
}

}   // namespace
