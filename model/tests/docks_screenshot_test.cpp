// Window check under a virtual X server: the histogram dock with a real histogram and the metadata dock with
// a two-model file are grabbed to PNGs in the build folder and checked by simple properties.
#include "common/tests/screenshot_support.h"
#include "exif_dock/hdr_exif_dock_widget.h"

#include "exif_jpeg_writer.h"
#include "exposure.h"
#include "exposure_series.h"
#include "model_test_fixture.h"
#include "series_test_support.h"

#include "engine_test_support.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/gui/hdr_collapsible.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Grey level of a pixel whose three channels are (nearly) equal; -1 for a coloured pixel.
int Grey(QRgb p)
{
    // Two channels may differ by up to 4 and still count as grey, so a pixel of (100, 103, 106)
    // gives 103 while (100, 106, 100) gives -1.
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (std::abs(r - g) > 4 || std::abs(g - b) > 4) return -1;
    return g;
}

// Gives the widget's rectangle in the coordinates of `top`, so an image grabbed from `top` can be
// cropped to exactly that widget.
QRect In(QWidget* w, QWidget* top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

}  // namespace

TEST(DocksLook, HistogramDockShowsTheTwoLuminancePeaks)
{
    EnsureEngineInitialised();
    // The 600×400 RGB48 image has only two values. The left half is 16384, a quarter of 65535, and
    // the right half is 49152, three quarters of it, so the luminance histogram has just two
    // occupied values.
    std::vector<unsigned short> image(std::size_t(600) * 400 * 3);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            for (int c = 0; c < 3; ++c) image[(std::size_t(y) * 600 + x) * 3 + c] = x < 300 ? 16384 : 49152;
    QPixmap histogram;
    IExposure::RenderHistogramPixmap(&histogram, image.data(), 600, 400, 270, 160, true, false, false, false, false);
    ASSERT_EQ(histogram.size(), QSize(270, 160));

    HDRHistogramDockWidget dock("HDR-Histogramm");
    dock.setFloating(true);
    dock.SetPixmap(histogram);
    const QImage shot = ShowAndGrab(&dock, "histogram_dock", 100);
    const QImage picture = shot.copy(In(dock.Picture(), &dock));
    // The crop must match the 270×160 pixmap exactly, so the pixel positions below are histogram
    // positions with no scaling.
    ASSERT_EQ(picture.size(), QSize(270, 160));

    int background = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 270; ++x) {
            const QRgb p = picture.pixel(x, y);
            // Counts pixels within 4 of the background 0x202020. At least 80% must match, which is
            // 34560 of the 43200 pixels.
            if (std::abs(qRed(p) - 0x20) <= 4 && std::abs(qGreen(p) - 0x20) <= 4 && std::abs(qBlue(p) - 0x20) <= 4)
                ++background;
        }
    EXPECT_GE(background, 270 * 160 * 8 / 10);

    bool gridDot = false;
    // The mask drops alpha. The bottom row must hold at least one pixel of exactly 0x606060.
    for (int x = 0; x < 270; ++x) gridDot |= (picture.pixel(x, 159) & 0xFFFFFF) == 0x606060;
    EXPECT_TRUE(gridDot);

    const int middle = 80;
    bool light = false, dark = false;
    // Columns 195..207 bracket three quarters of the 270-pixel width (about 202), where the right
    // half's value lies. Columns 61..73 bracket one quarter (about 67).
    for (int x = 195; x <= 207; ++x) light |= Grey(picture.pixel(x, middle)) >= 0xA0;
    for (int x = 61; x <= 73; ++x) {
        const int g = Grey(picture.pixel(x, middle));
        dark |= g >= 0x30 && g <= 0x60;
    }
    EXPECT_TRUE(light);
    EXPECT_TRUE(dark);
    // Halfway across, no sample falls, so the middle row there is pure background.
    EXPECT_EQ(picture.pixel(135, middle) & 0xFFFFFF, 0x202020u);

    EXPECT_FALSE(IsUniform(shot.copy(In(dock.CumulativeBox(), &dock))));
}

TEST(DocksLook, ExifDockShowsTwoSectionsAndTheGpsButton)
{
    EnsureEngineInitialised();
    // The flat 8×8 bitmap only carries the metadata written next.
    FIBITMAP* b = MakeBitmap24(8, 8, [](int, int) { return 0x404040u; });
    ExifBlock block;
    // These are the standard Make and Model tags in IFD0, then ExposureTime 1/3 and ISO 100 in the
    // Exif IFD.
    block.ifd0 = {ExifAscii(0x010F, "NIKON CORPORATION"), ExifAscii(0x0110, "NIKON D800")};
    block.exif = {ExifRational(0x829A, 1, 3), ExifShort(0x8827, 100)};
    const QString path = NonAsciiDir() + "fixture.jpg";
    ASSERT_TRUE(WriteJpegWithExif(b, path, block));
    FreeImage_Unload(b);

    // The same file is shown twice: first with a GPS position on the master, then without one.
    for (bool gps : {true, false}) {
        SCOPED_TRACE(gps);
        CExposureSeries series;
        CExposure* master = MakeFlatExposure(60, 50, 6, 5, 20000);
        master->SetFilePath(path);
        series.AddBatchExposure(master);
        series.UpdateMaster();
        ASSERT_EQ(series.GetMaster(), master);
        // The position is set after the master is chosen, and only on the first pass.
        if (gps) master->SetGps("N", "E", "48:8:30.25", "8:8:30.25");

        HDRExifDockwidget dock("Exif-Informationen");
        dock.setFloating(true);
        dock.ShowExposure(master);
        dock.resize(620, 700);
        const QImage shot = ShowAndGrab(&dock, gps ? "exif_dock_gps" : "exif_dock_no_gps", 100);
        QWidget* content = dock.ContentWidget();
        // The content widget is grabbed separately, so rectangles from In(..., content) index this
        // image directly.
        const QImage whole = content->grab().toImage();
        EXPECT_FALSE(IsUniform(whole.copy(In(dock.Table(0), content))));
        if (!gps) {
            // Without a position the button is hidden, and the layout checks below are skipped.
            EXPECT_TRUE(dock.GpsButton()->isHidden());
            continue;
        }
        ASSERT_TRUE(dock.GpsButton()->isVisible());
        const QRect button = In(dock.GpsButton(), content);
        EXPECT_FALSE(IsUniform(whole.copy(button)));
        // Hidden sections leave no trace between the second section and the button.
        const QRect second = In(dock.Section(1), content);
        const QRect below(0, second.bottom() + 1, content->width(), button.top() - second.bottom() - 1);
        // A positive height guarantees the uniformity check has a strip of pixels to examine.
        ASSERT_GT(below.height(), 0);
        EXPECT_TRUE(IsUniform(whole.copy(below)));
        (void)shot;
    }
}
