/*
 * Tests how the main window is wired to its central image preview, crop window and post-processing
 * dock. Most checks go through the MainWindowServices interface, which the window itself
 * implements. Each test builds a full window under the SilentProjectTest fixture, drives service
 * calls or actions, and compares the effect on the view's widgets, the dock's radar or the crop
 * window. Construction is checked through captured stdout step lines. The writer test saves a
 * cropped result with a subtitle and inspects brightness bands in the written file.
 */
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "project/result_writer.h"
#include "views/crop/crop_window.h"
#include "views/preview/image_preview.h"
#include "views/preview/preview_label.h"
#include "views/render/radar.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using MainWindowViewsTest = SilentProjectTest;

// A solid pixmap of the given size, used where the image's size matters more than its content.
QPixmap Filled(int w, int h, QColor colour)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

TEST_F(MainWindowViewsTest, ConstructionMakesTheHiddenCentralViewAndTheCropWindow)
{
    testing::internal::CaptureStdout();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find(" ms - createImagePreview"), std::string::npos);
    EXPECT_NE(output.find(" ms - createCropWindow"), std::string::npos);
    EXPECT_NE(output.find("CCropWindow::Reset() - Window mode: 0 - Reset data: 1 - Creation: 1"), std::string::npos);

    // Shown first, so that isVisible below reflects the widgets' own hidden state and not a hidden
    // parent.
    window.show();
    HDRImagePreview* view = window.imagePreview();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window.centralWidget(), view);
    // The view also registers itself and its label in these two globals, and they must be the
    // window's own.
    EXPECT_EQ(g_ImagePreview, view);
    EXPECT_EQ(g_PreviewLabel, view->label());
    EXPECT_FALSE(view->isVisible());
    ASSERT_NE(window.imageToolBar(), nullptr);
    EXPECT_EQ(window.imageToolBar()->objectName(), QStringLiteral("toolBarImage"));
    EXPECT_FALSE(window.imageToolBar()->isVisible());
    // The view put its buttons into the window's image tool bar.
    EXPECT_GE(window.imageToolBar()->actions().size(), 20);

    // findChildren searches recursively, so a count of one rules out a second crop window anywhere
    // below the window.
    const QList<CCropWindow*> crops = window.findChildren<CCropWindow*>();
    ASSERT_EQ(crops.size(), 1);
    EXPECT_EQ(crops.front(), window.cropWindow());
    EXPECT_EQ(crops.front()->objectName(), QStringLiteral("crop_window"));
    EXPECT_EQ(crops.front()->parentWidget(), &window);
    EXPECT_FALSE(crops.front()->isVisible());
}

TEST_F(MainWindowViewsTest, FrameColourActionReachesTheView)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRImagePreview* view = window.imagePreview();
    ASSERT_NE(view, nullptr);
    // The static border colour is shared by every test, so it is saved here and copied back at the
    // end.
    const unsigned char saved[3] = {IExposure::s_PreviewBorderColor[0], IExposure::s_PreviewBorderColor[1],
                                    IExposure::s_PreviewBorderColor[2]};
    IExposure::s_PreviewBorderColor[0] = 200;
    IExposure::s_PreviewBorderColor[1] = 30;
    IExposure::s_PreviewBorderColor[2] = 30;
    view->setImage(Filled(40, 30, Qt::gray));   // takes the border colour

    QAction* frame = window.frameColorAction();
    ASSERT_NE(frame, nullptr);
    // Unchecked first, so the test starts from a known state whatever the action's initial check
    // was.
    frame->setChecked(false);
    EXPECT_FALSE(view->scrollArea()->styleSheet().contains(QStringLiteral("rgb(200, 30, 30)")));
    EXPECT_FALSE(view->scrollArea()->styleSheet().contains(QStringLiteral("#STYLE_")));   // resolved by the window
    frame->setChecked(true);
    // Checking the action puts the colour set above into the scroll area's style sheet as its
    // background, and unchecking removes it again.
    EXPECT_TRUE(view->scrollArea()->styleSheet().contains(QStringLiteral("background-color: rgb(200, 30, 30)")));
    frame->setChecked(false);
    EXPECT_FALSE(view->scrollArea()->styleSheet().contains(QStringLiteral("rgb(200, 30, 30)")));
    std::copy(saved, saved + 3, IExposure::s_PreviewBorderColor);
}

TEST_F(MainWindowViewsTest, ServicesReachTheView)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRImagePreview* view = window.imagePreview();
    ASSERT_NE(view, nullptr);
    window.resize(900, 700);
    window.show();
    // Both shown, and events processed, so the scroll area has a laid-out size for
    // previewViewingArea to report.
    view->show();
    QApplication::processEvents();
    MainWindowServices* services = MainWindowServices::instance();
    // The window registered itself as the services instance, so every call below reaches the same
    // object as window.
    ASSERT_EQ(services, static_cast<MainWindowServices*>(&window));

    EXPECT_EQ(services->previewViewingArea(), view->scrollArea()->size());
    EXPECT_TRUE(services->previewViewingArea().isValid());
    EXPECT_EQ(services->previewDisplayLabel(), view->label());

    services->setSliderText(QStringLiteral("Radius"));
    EXPECT_EQ(view->sliderText(), QStringLiteral("Radius"));
    services->setPlaybackText(QStringLiteral("Belichtung 3"));
    EXPECT_EQ(view->playbackText(), QStringLiteral("Belichtung 3"));

    const bool previewMode = view->previewModeButton()->isChecked();
    services->togglePreviewModeButton();
    EXPECT_NE(view->previewModeButton()->isChecked(), previewMode);

    const bool realTime = view->realTimeButton()->isChecked();
    EXPECT_EQ(services->isRealtimeButtonChecked(), realTime);
    services->toggleRealtimeButton();
    EXPECT_NE(view->realTimeButton()->isChecked(), realTime);
    EXPECT_EQ(services->isRealtimeButtonChecked(), !realTime);

    // The refresh protocol: a lock keeps the button's state for one call.
    services->setPreviewRefreshEnabled(false);
    EXPECT_FALSE(view->isRefreshButtonEnabled());
    services->setPreviewRefreshLock(true);
    services->setPreviewRefreshEnabled(true);
    EXPECT_FALSE(view->isRefreshButtonEnabled());
    services->setPreviewRefreshEnabled(true);
    EXPECT_TRUE(view->isRefreshButtonEnabled());

    // An image larger than the viewing area, so both bars can move.
    view->setImage(Filled(3000, 2000, Qt::darkGray));
    QApplication::processEvents();
    QScrollBar* h = view->scrollArea()->horizontalScrollBar();
    QScrollBar* v = view->scrollArea()->verticalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    ASSERT_GT(v->maximum(), 0);
    // scrollToPoint takes fractions of the scroll range: 1.0 moves each bar to its maximum and 0.0
    // moves it to zero.
    services->scrollToPoint(1.0f, 1.0f);
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(v->value(), v->maximum());
    services->scrollToPoint(0.0f, 0.0f);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);

    // One zoom-in step goes from 100 to 125, and restoreZoomState brings back the 100 that
    // saveZoomState stored.
    EXPECT_EQ(view->zoom(), 100);
    services->saveZoomState();
    view->zoomInClicked();
    EXPECT_EQ(view->zoom(), 125);
    services->restoreZoomState();
    EXPECT_EQ(view->zoom(), 100);

    // The radar position reaches the post-processing dock.
    ASSERT_NE(window.postProcessingDock(), nullptr);
    // The x and y values differ, so a swapped pair would fail.
    services->updateRadar(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(window.postProcessingDock()->RadarLastX(), 0.25f);
    EXPECT_FLOAT_EQ(window.postProcessingDock()->RadarLastY(), 0.75f);

    EXPECT_FALSE(services->isMouseOverPreviewLabel());
    // Enter and Leave events sent straight to the label toggle the hover flag the services report,
    // without moving a real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(view->label(), &enter);
    EXPECT_TRUE(services->isMouseOverPreviewLabel());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->label(), &leave);
    EXPECT_FALSE(services->isMouseOverPreviewLabel());
}

TEST_F(MainWindowViewsTest, DockBuiltByTheWindowDrawsTheRealRadar)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRPostProcessingDockWidget* dock = window.postProcessingDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(dock->RadarLabel(), nullptr);
    // Reset to the empty radar before the label's pixmap is read, so the picture can be compared
    // against a cleared display.
    dock->ResetRadarDisplay();
    const QImage picture = dock->RadarLabel()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    // The empty radar of the view renderers (background with the blended centre line in the window's colours),
    // not the dock's uniform stand-in.
    std::vector<unsigned int> expected(std::size_t(picture.width()) * picture.height(), 0);
    // The engine's routine renders the empty radar into a buffer of the picture's size. The test
    // treats a return of 0 as success and then requires every pixel to match.
    ASSERT_EQ(MP_UI_ClearRadarDisplay(expected.data(), picture.width(), picture.height(), picture.width()), 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), expected[std::size_t(y) * picture.width() + x]) << x << ", " << y;
    // The left edge must differ from the top centre, so a uniformly filled picture cannot pass the
    // pixel comparison above.
    EXPECT_NE(picture.pixel(0, 0), picture.pixel(picture.width() / 2, 0));
}

TEST_F(MainWindowViewsTest, CropServicesReachTheCropWindow)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    MainWindowServices* services = MainWindowServices::instance();
    ASSERT_NE(window.cropWindow(), nullptr);

    // The subtitle of a record: white text on the black drawing.
    SCropData record;
    // A one-letter text: only the presence of bright pixels is checked, not the glyph's shape.
    record.strText = QStringLiteral("X");
    QImage drawing(600, 400, QImage::Format_RGB32);
    drawing.fill(Qt::black);
    {
        QPainter painter(&drawing);
        services->paintCropResult(&painter, record);
    }
    int white = 0;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            if (qRed(drawing.pixel(x, y)) > 200) ++white;
    EXPECT_GT(white, 0);

    // The crop's size on the current series' full-size image; 0 x 0 without a series.
    SCropData crop;
    // The rectangle spans half the frame each way, from 0.25 to 0.75, so on 6000 x 4000 it should
    // give 3000 x 2000.
    crop.rectCrop.SetValues(0.25f, 0.25f, 0.75f, 0.75f);
    // The -1 starting values show that the call writes both outputs even when no series exists.
    int w = -1, h = -1;
    ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    services->calcCropRectForImage(crop, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // Both the exposure and the series are 6000 x 4000, and half of each gives the expected 3000 x
    // 2000.
    auto* series = new CExposureSeries();
    auto* exposure = new CExposure();
    exposure->m_iWidth = 6000;
    exposure->m_iHeight = 4000;
    series->AddBatchExposure(exposure);
    series->m_iWidth = 6000;
    series->m_iHeight = 4000;
    window.setExposureSeries(series);   // the newest series is the current one
    services->calcCropRectForImage(crop, &w, &h);
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 2000);

    // Show runs the window modally and hands its answer back.
    int shownMode = -1;
    {
        MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
            // Records the crop window's mode while it is shown, or -2 if some other dialog comes
            // up. The answer 0 is QDialog::Rejected's value.
            shownMode = dialog == window.cropWindow() ? window.cropWindow()->Mode() : -2;
            return 0;   // rejected
        });
        SCropResult result;
        // Starts false, so a true value afterwards can only come from the rejected answer.
        result.bCancelled = false;
        // The call itself returns true even though the dialog was rejected; the rejection shows
        // only in result.
        EXPECT_TRUE(services->showCropWindow(1, &result));
        EXPECT_TRUE(result.bCancelled);
        EXPECT_FALSE(result.cropData.bCropUsed);
    }
    EXPECT_EQ(shownMode, 1);

    testing::internal::CaptureStdout();
    // A later reset prints mode 1, data reset 1 and creation 0, against mode 0, data reset 1 and
    // creation 1 at construction.
    services->cropWindowReset(true, false);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("CCropWindow::Reset() - Window mode: 1 - Reset data: 1 - Creation: 0"), std::string::npos)
        << output;
}

TEST_F(MainWindowViewsTest, WriterBurnsTheCropWindowsSubtitleIntoTheFile)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Mid grey 800 x 500; the crop takes 600 x 400 of it.
    const int width = 800, height = 500;
    // 800 x 500 RGB samples at 0x8000, mid grey in 16 bits.
    std::vector<unsigned short> image(std::size_t(width) * height * 3, 0x8000);
    SCropData crop;
    // Left 0.125 to right 0.875 keeps 0.75 of 800, which is 600 columns; top 0.1 to bottom 0.9
    // keeps 0.8 of 500, which is 400 rows.
    crop.rectCrop.SetValues(0.125f, 0.1f, 0.875f, 0.9f);
    crop.bCropUsed = true;
    crop.strText = QStringLiteral("X");
    const QString path = folder.path() + QStringLiteral("/ergebnis.png");
    ASSERT_TRUE(CResultWriter::writeResultImage(path, image.data(), 0, false, nullptr, width, height, QString(), &crop));

    const QImage written = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(600, 400));
    int bright = 0, dark = 0, brightAbove = 0;
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x) {
            const int g = qGray(written.pixel(x, y));
            // Rows from 300 down are the bottom quarter of the 400-row crop. The bright and dark
            // counts come from there, and any bright pixel above it fails the test.
            if (y >= 300) {
                if (g > 200) ++bright;
                if (g < 110) ++dark;
            } else if (g > 200) {
                ++brightAbove;
            }
        }
    EXPECT_GT(bright, 0);        // the text, at the bottom by default
    EXPECT_GT(dark, 0);          // its shadow, darker than the grey
    EXPECT_EQ(brightAbove, 0);   // nothing written above the bottom band
}

}   // namespace
