// The before/after window, the panorama viewer and the sequence player on a real (virtual) 1920 x 1080
// display, each grabbed and checked by simple properties of the picture.

#include "panorama_view.h"
#include "sequence_player.h"
#include "sr_compare_image.h"
#include "sr_compare_window.h"

#include "engine_test_support.h"
#include "gui/cursors.h"
#include "main_window_services.h"
#include "message_answer_hook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace {

std::vector<unsigned short> Filled(int w, int h, unsigned short r, unsigned short g, unsigned short b)
{
    std::vector<unsigned short> v(size_t(w) * h * 3);
    for (size_t i = 0; i < v.size(); i += 3) {
        v[i] = r;
        v[i + 1] = g;
        v[i + 2] = b;
    }
    return v;
}

void Settle()
{
    // Ten passes of the event loop let shows, layouts and queued repaints run before anything is
    // measured; the count is fixed, so work that needs more passes than that is not waited for.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

void Save(const QImage& shot, const char* name)
{
    // mkpath also creates missing parent directories and succeeds if the directory already exists;
    // a failed save is not reported, so only the checks below decide the test.
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/" + name);
}

// On construction it registers itself through setInstance and clears that on destruction, so it
// serves as the services instance for exactly the lifetime of each test's local object. It reports
// a 1920 x 1080 geometry whatever the real screen is, and getDisplayImage hands out a pointer into
// its own buffer, which is valid only while the object lives.
class ScreenshotMainWindow : public MainWindowServices
{
public:
    static constexpr int kW = 2048, kH = 1024;
    // Interleaved RGB, three values per pixel in row-major order, so pixel (x, y) starts at (y *
    // kW + x) * 3.
    std::vector<unsigned short> panorama = std::vector<unsigned short>(size_t(kW) * kH * 3);
    ScreenshotMainWindow()
    {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned short* p = &panorama[(size_t(y) * kW + size_t(x)) * 3];
                // Columns 0 to 1023 get 0x2000 and columns 1024 to 2047 get 0xE000, with equal
                // channels, so the panorama is grey: dark on the left half and bright on the
                // right.
                p[0] = p[1] = p[2] = x < kW / 2 ? 0x2000 : 0xE000;
            }
        setInstance(this);
    }
    ~ScreenshotMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return sheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    unsigned short* getDisplayImage(int* w, int* h) override
    {
        *w = kW;
        *h = kH;
        return panorama.data();
    }
};

// Two 320 x 200 frames, index 0 dark and index 1 bright; any other index yields nullptr. Both
// frames share one weight plane filled with 65535 and one de-ghost map filled with zero.
class TwoImages : public ISequenceSource
{
public:
    std::vector<unsigned short> dark = Filled(320, 200, 0x1000, 0x1000, 0x1000);
    std::vector<unsigned short> bright = Filled(320, 200, 0xE000, 0xE000, 0xE000);
    std::vector<unsigned short> plane = std::vector<unsigned short>(size_t(320) * 200, 65535);
    std::vector<short> map = std::vector<short>(size_t(320) * 200, 0);
    int Count() const override { return 2; }
    const unsigned short* Image(int i) const override { return i == 0 ? dark.data() : i == 1 ? bright.data() : nullptr; }
    const unsigned short* WeightPlane(int i) const override { return i == 0 || i == 1 ? plane.data() : nullptr; }
    const short* DeGhostMap(int i) const override { return i == 0 || i == 1 ? map.data() : nullptr; }
    QString FileName(int i) const override { return QStringLiteral("exposure%1.tif").arg(i); }
    QSize ImageSize() const override { return QSize(320, 200); }
};

// Each check needs a margin of more than 60 over both other channels on the 0 to 255 scale.
bool RedDominant(QRgb c) { return qRed(c) > qBlue(c) + 60 && qRed(c) > qGreen(c) + 60; }
bool BlueDominant(QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60; }

TEST(ViewToolsScreenshot, CompareWindowOverlayWithLens)
{
    EnsureEngineInitialised();
    ScreenshotMainWindow main;
    std::vector<unsigned short> original = Filled(800, 600, 0xFFFF, 0, 0);
    // The processed image is twice the original in each dimension, so the window has to show
    // differently sized images over the same view.
    std::vector<unsigned short> processed = Filled(1600, 1200, 0, 0, 0xFFFF);
    SSRCompareData request;
    request.pOriginal = original.data();
    request.iOriginalWidth = 800;
    request.iOriginalHeight = 600;
    request.pProcessed = processed.data();
    request.iProcessedWidth = 1600;
    request.iProcessedHeight = 1200;
    request.fStartCentreX = 0.5f;
    request.fStartCentreY = 0.5f;

    CSRCompareWindow window(nullptr);
    QImage shot;
    QPoint imageAt;
    QRect view, radar;
    // The lambda runs while the dialog is up and stores everything it finds in outer variables,
    // because they are only checked after Show returns; the value it returns is used as the
    // dialog's result.
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        d->show();
        Settle();
        CSuRe_Image* image = window.Image();
        // The zoom button is clicked before the mouse is moved, and the lens is expected to show
        // once the mouse is over the centre of the view.
        window.TopControls()->ZoomButton()->click();
        const QPoint centre = image->ViewOrigin() + QPoint(image->View().width() / 2, image->View().height() / 2);
        // The move carries no buttons, so it is a plain hover; sendEvent delivers it at once
        // rather than queuing it.
        QMouseEvent move(QEvent::MouseMove, QPointF(centre), image->mapToGlobal(QPointF(centre)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        Settle();
        // The grab covers the whole window, so the view and radar rectangles are shifted from
        // image coordinates into window coordinates to index shot.
        imageAt = image->mapTo(&window, QPoint(0, 0));
        view = QRect(image->ViewOrigin(), image->View().size()).translated(imageAt);
        radar = image->IsRadarShown() ? image->Radar().translated(imageAt) : QRect();
        EXPECT_TRUE(image->IsLensShown());
        shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return int(QDialog::Rejected);
    });
    // Whatever Show prints to stdout is captured and thrown away.
    testing::internal::CaptureStdout();
    window.Show(request);
    testing::internal::GetCapturedStdout();
    Save(shot, "compare_window.png");

    ASSERT_EQ(shot.size(), QSize(1632, 918));
    ASSERT_TRUE(view.isValid());
    // Above the lens: left of the divider the original (red), right of it the processed image (blue).
    const int y = view.top() + 12;
    EXPECT_TRUE(RedDominant(shot.pixel(view.left() + view.width() / 4, y)));
    EXPECT_TRUE(BlueDominant(shot.pixel(view.left() + 3 * view.width() / 4, y)));
    // The radar in the lower left, 42 pixels from the left: the blue thumbnail.
    ASSERT_TRUE(radar.isValid());
    EXPECT_EQ(radar.left() - imageAt.x(), 42);
    // The radar's top must lie in the lower half of the image widget.
    EXPECT_GT(radar.top() - imageAt.y(), window.Image()->height() / 2);
    // The sample is taken 3 pixels inside the radar's left edge, at its vertical centre; the blue
    // margin here is looser, at 30.
    const QRgb inRadar = shot.pixel(radar.left() + 3, radar.center().y());
    EXPECT_GT(qBlue(inRadar), qRed(inRadar) + 30);
}

TEST(ViewToolsScreenshot, PanoramaViewerLooksAtTheMiddle)
{
    EnsureEngineInitialised();
    LoadCursors();
    ScreenshotMainWindow main;
    HDRPanoramaView viewer(nullptr);
    viewer.SetMotion(-1.5707963f, 0.0f, 0.0f, 0.0f);
    QImage frame;
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        d->show();
        Settle();
        frame = viewer.Label()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        d->done(0);
        return 0;
    });
    MessageAnswerHook::exec(&viewer);
    Save(frame, "panorama_viewer.png");

    ASSERT_EQ(frame.size(), QSize(1696, 832));
    // Every 16th pixel in both directions is sampled. Each right-half sample sits at the same
    // offset from the middle as its left-half partner, so both sums have the same number of
    // samples. For example, with a width of 1696, each side sums 53 columns over 52 rows.
    long left = 0, right = 0;
    for (int y = 0; y < frame.height(); y += 16)
        for (int x = 0; x < frame.width() / 2; x += 16) {
            left += qGray(frame.pixel(x, y));
            right += qGray(frame.pixel(frame.width() / 2 + x, y));
        }
    // The right half of the frame must come out more than twice as bright as the left.
    EXPECT_LT(left * 2, right);
}

TEST(ViewToolsScreenshot, SequencePlayerFrameAndFilmStrip)
{
    EnsureEngineInitialised();
    ScreenshotMainWindow main;
    TwoImages images;
    CSequencePlayer player(nullptr);
    player.SetSource(&images);
    QImage frameShot, stripShot;
    QRect frameRect, stripRect;
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        d->show();
        Settle();
        // The timer is stopped before grabbing, so the frame stays on the first image while both
        // labels are read.
        player.Timer()->stop();
        // PixmapRect is in label coordinates, which are also the coordinates of that label's grab.
        frameRect = player.ImageLabel()->PixmapRect().toRect();
        stripRect = player.TimelineLabel()->PixmapRect().toRect();
        frameShot = player.ImageLabel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        stripShot = player.TimelineLabel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return int(QDialog::Rejected);
    });
    testing::internal::CaptureStdout();
    player.Show();
    testing::internal::GetCapturedStdout();
    Save(frameShot, "sequence_frame.png");
    Save(stripShot, "sequence_strip.png");

    ASSERT_FALSE(frameRect.isEmpty());
    EXPECT_LT(qGray(frameShot.pixel(frameRect.center())), 0x30);   // fraction 0: the dark image

    ASSERT_FALSE(stripRect.isEmpty());
    // Within the first thumbnail (the gaps between thumbnails are frame colour throughout); the playhead
    // sits on the strip's first column.
    const int x0 = stripRect.left(), thumbnail = stripRect.height() * 320 / 200;
    for (int row = 0; row < 7; ++row)
        for (int x = x0 + 1; x < x0 + thumbnail; ++x) {
            const QRgb c = stripShot.pixel(x, stripRect.top() + row);
            // In the top seven rows, rows 3 to 5 at offsets whose remainder mod 8 is 2 to 5 must
            // differ from the frame colour, and every other pixel must match it. For example,
            // offset 10 gives 2, so it is a hole. The 0xFFFFFF mask drops the alpha byte, and the
            // first mismatch stops the test and reports its coordinates.
            const bool hole = row >= 3 && row <= 5 && (x - x0) % 8 >= 2 && (x - x0) % 8 <= 5;
            if (hole) ASSERT_NE(c & 0xFFFFFF, 0x2E2E2Eu) << x << "," << row;
            else ASSERT_EQ(c & 0xFFFFFF, 0x2E2E2Eu) << x << "," << row;
        }
}

}  // namespace
