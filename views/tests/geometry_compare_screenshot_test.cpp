// The geometry painter and the compare dock on a real (virtual) display.
// The painter edits two sets (one positive, one negative) on a uniform 0x9090 image with every set shown at
// normal strength; the compare dock floats at 400 x 400 with a red and a blue version split vertically.

#include "compare_dock.h"
#include "compare_label.h"
#include "geometry_painter.h"
#include "icon_theme.h"

#include "engine_test_support.h"
#include "main_window_services.h"
#include "message_answer_hook.h"
#include "position_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPushButton>

#include <vector>

namespace {

std::vector<unsigned short> Uniform(int w, int h, unsigned short r, unsigned short g, unsigned short b)
{
    std::vector<unsigned short> v(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < v.size(); i += 3) {
        v[i] = r;
        v[i + 1] = g;
        v[i + 2] = b;
    }
    return v;
}

class ScreenshotMainWindow : public MainWindowServices
{
public:
    ScreenshotMainWindow() { setInstance(this); }
    ~ScreenshotMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return sheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    bool isActionChecked(const QString& name) const override { return name == QLatin1String("postProcessingAct"); }
    unsigned short* getDisplayImage(int* w, int* h) override
    {
        *w = 1200;
        *h = 800;
        return display.data();
    }
    unsigned short* getResultImage(int* w, int* h) override
    {
        *w = 600;
        *h = 400;
        return red.data();
    }
    unsigned short* getPreviewImage(int* w, int* h) override
    {
        *w = 600;
        *h = 400;
        return blue.data();
    }
    std::vector<unsigned short> display = Uniform(1200, 800, 0x9090, 0x9090, 0x9090);
    std::vector<unsigned short> red = Uniform(600, 400, 65535, 0, 0);
    std::vector<unsigned short> blue = Uniform(600, 400, 0, 0, 65535);
};

// Mean of one channel over a (2r + 1)² square.
double MeanRed(const QImage& image, QPoint c, int r)
{
    double sum = 0.0;
    int n = 0;
    for (int y = c.y() - r; y <= c.y() + r; ++y)
        for (int x = c.x() - r; x <= c.x() + r; ++x) {
            sum += qRed(image.pixel(x, y));
            ++n;
        }
    return sum / n;
}

TEST(GeometryPainterScreenshot, SetsUnderTheVeil)
{
    EnsureEngineInitialised();
    Resources::selectIconTheme();
    ScreenshotMainWindow main;
    HDRPositionPicker picker(HDRPositionPicker::GeometryStore, QStringLiteral("Geometrie"), nullptr, 0);
    // type, half width, half height, sharpness, roundness, intensity, centre x, centre y
    picker.SetPoints(1.0f, 0.12f, 0.15f, 0.5f, 0.5f, 1.0f, 0.3f, 0.5f, 0);
    picker.SetPoints(2.0f, 0.12f, 0.15f, 0.5f, 0.5f, 1.0f, 0.7f, 0.5f, 1);

    CGeometryPainter painter(nullptr);
    QImage shot;
    QPoint positiveCentre, corner;
    QRect selectedRect;
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        dialog->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        painter.BottomControls()->ButtonAt(CGePaBottomControls::eSHOW_ALL)->click();
        CGeometryLabel* label = painter.Label();
        label->SelectOther(false);   // nothing selected: the last used set, the negative one
        QCursor::setPos(dialog->frameGeometry().center());
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), dialog->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(dialog, &enter);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        painter.Refresh();
        QApplication::processEvents();
        const QPoint offset = label->mapTo(&painter, QPoint(0, 0));
        positiveCentre = label->Geometry(0)->GetCentre() + offset;
        selectedRect = label->Geometry(1)->GetRect().translated(offset);
        corner = label->ImageRect().ToRect().topLeft() + offset + QPoint(20, 20);
        shot = painter.grab().toImage().convertToFormat(QImage::Format_RGB32);
        dialog->accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(painter.Show(&picker, QStringLiteral("Lokaler Kontrast")));

    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/geometry_painter.png");

    ASSERT_EQ(shot.size(), QSize(1536, 864));
    // Far from both sets the veil darkens the picture at normal strength: (128 · 0x9090) >> 17 = 36.
    const QRgb far = shot.pixel(corner);
    EXPECT_NEAR(qRed(far), 0x24, 2);
    EXPECT_NEAR(qGreen(far), 0x24, 2);
    EXPECT_NEAR(qBlue(far), 0x24, 2);
    // Beside the positive set's centre marker the set lights the picture: (128 · 65535 + 128 · 0x9090) >> 17.
    EXPECT_NEAR(MeanRed(shot, positiveCentre + QPoint(14, 14), 2), 100.0, 6.0);
    // The selected set's outline: bright dashes along its top edge over the dark veil.
    ASSERT_FALSE(selectedRect.isEmpty());
    int bright = 0;
    for (int x = selectedRect.left(); x <= selectedRect.right(); ++x)
        for (int dy = -1; dy <= 1; ++dy)
            bright += qRed(shot.pixel(x, selectedRect.top() + dy)) > 150 ? 1 : 0;
    EXPECT_GT(bright, selectedRect.width() / 4);
}

TEST(CompareDockScreenshot, RedLeftBlueRightOfTheLine)
{
    EnsureEngineInitialised();
    Resources::selectIconTheme();
    ScreenshotMainWindow main;
    CCompareDockWidget dock(nullptr);
    dock.show();
    ASSERT_TRUE(dock.isFloating());
    dock.resize(400, 400);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    dock.Update();
    QApplication::processEvents();
    const QImage shot = dock.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/compare_dock.png");

    EXPECT_EQ(dock.size(), QSize(400, 400));
    CCompareLabel* label = dock.CompareLabel();
    // The view takes the room the button rows leave.
    EXPECT_GT(label->height(), 250);
    EXPECT_FALSE(dock.OrientationButton(0)->icon().isNull());
    const QRect image = label->Split()->ImageRect().ToRect().translated(label->mapTo(&dock, QPoint(0, 0)));
    const int lineX = label->Split()->CurrentLine().x1() + label->mapTo(&dock, QPoint(0, 0)).x();
    ASSERT_GT(image.width(), 100);
    int redLeft = 0, blueRight = 0, samples = 0;
    for (int y = image.top() + 5; y < image.bottom() - 5; y += 5) {
        for (int x = image.left() + 5; x < lineX - 5; x += 5)
            redLeft += qRed(shot.pixel(x, y)) > qBlue(shot.pixel(x, y)) + 100 ? 1 : 0;
        for (int x = lineX + 5; x < image.right() - 5; x += 5)
            blueRight += qBlue(shot.pixel(x, y)) > qRed(shot.pixel(x, y)) + 100 ? 1 : 0;
        ++samples;
    }
    ASSERT_GT(samples, 10);
    const int perSide = ((lineX - 5 - image.left() - 5) / 5) * samples;
    EXPECT_GT(redLeft, perSide * 9 / 10);
    EXPECT_GT(blueRight, perSide * 8 / 10);
}

}  // namespace
