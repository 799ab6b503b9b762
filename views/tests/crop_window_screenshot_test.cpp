// The crop window on a real (virtual) display: a 3000 x 2000 image (left half mid grey, right half a colour
// ramp) with a square crop, golden-section lines, the centre mark and a boxed subtitle.

#include "crop_window.h"

#include "crop_label.h"
#include "crop_selection.h"
#include "gui/line_edit.h"
#include "gui/push_buttons.h"
#include "main_window_services.h"
#include "message_answer_hook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>

#include <cstdlib>
#include <vector>

namespace {

class ScreenshotMainWindow : public MainWindowServices
{
public:
    static constexpr int kW = 3000, kH = 2000;
    std::vector<unsigned short> pixels;

    // Left half is flat grey 0x8080. In the right half t runs from 0 to 254 across the columns:
    // red rises with t, green falls, and blue grows with the row.
    ScreenshotMainWindow() : pixels(std::size_t(kW) * kH * 3)
    {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned short* p = &pixels[(std::size_t(y) * kW + x) * 3];
                if (x < kW / 2) {
                    p[0] = p[1] = p[2] = 0x8080;
                } else {
                    // For example, the last column x = 2999 gives t = 1499 × 255 / 1500 = 254.
                    const int t = (x - kW / 2) * 255 / (kW / 2);
                    p[0] = static_cast<unsigned short>(t << 8);
                    p[1] = static_cast<unsigned short>((255 - t) << 8);
                    p[2] = static_cast<unsigned short>((y * 255 / kH) << 8);
                }
            }
        // Registers this object as the service instance the crop window reads its image from. The
        // destructor clears it again, so no pointer outlives the object.
        setInstance(this);
    }
    ~ScreenshotMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return sheet; }
    // A 1920 × 1080 screen, which makes the window 1536 × 864.
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    unsigned short* getDisplayImage(int* w, int* h) override
    {
        *w = kW;
        *h = kH;
        return pixels.data();
    }
};

// True when red, green and blue each lie within tolerance of the next channel.
bool greyish(QRgb c, int tolerance)
{
    return std::abs(qRed(c) - qGreen(c)) <= tolerance && std::abs(qGreen(c) - qBlue(c)) <= tolerance;
}

TEST(CropWindowScreenshot, SquareCropWithHelpersAndSubtitle)
{
    ScreenshotMainWindow main;
    CCropWindow window(nullptr);
    QImage shot;
    QRect imageRect, selection;   // window coordinates
    int unit = window.Unit();

    // The hook replaces the modal run: it shows the dialog, sets a square aspect, one helper, the
    // centre mark and a boxed subtitle, then captures geometry and a screenshot before closing.
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        d->show();
        window.SetAspect(static_cast<int>(CAspectRatio::eMEDIUM_CLASSIC));
        window.TopControls()->HelperButton(1)->click();
        window.TopControls()->CenterMarkButton()->click();
        window.SubtitleControls()->TextField()->setText("Test");
        window.SubtitleControls()->BackgroundButton()->click();
        // Several event passes let layout and repaint settle before measuring and grabbing.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        CCropLabel* label = window.Label();
        // The label's rectangles are in label coordinates; the offset moves them into window
        // coordinates so they match the grabbed image.
        const QPoint offset = label->mapTo(&window, QPoint(0, 0));
        imageRect = label->ImageRect().ToRect().translated(offset);
        selection = label->Selection()->m_Selection.ToRect().translated(offset);
        shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Closing with Rejected ends Show(0) after the capture.
        return int(QDialog::Rejected);
    });
    window.Show(0);

    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/crop_window.png");

    ASSERT_EQ(QSize(1536, 864), shot.size());
    ASSERT_FALSE(selection.isEmpty());
    ASSERT_LT(imageRect.left(), selection.left());

    // Inside the selection, left half of the image, away from the helper lines: the image's own grey.
    const int golden = selection.left() + (selection.width() * 382) / 1000;
    const int goldenY = selection.top() + (selection.height() * 382) / 1000;
    long sum = 0, n = 0;
    for (int y = selection.top() + 16; y < goldenY - 6; ++y)
        for (int x = selection.left() + 16; x < golden - 6; ++x) {
            sum += qRed(shot.pixel(x, y));
            ++n;
        }
    ASSERT_GT(n, 0);
    // The source grey 0x8080 has the high byte 0x80, so the undimmed average red must be near it.
    EXPECT_NEAR(0x80, double(sum) / n, 8.0);

    // Outside the selection but inside the image: dimmed grey.
    for (int y = imageRect.top() + 4; y < imageRect.bottom() - 4; y += 7)
        for (int x = imageRect.left() + 3; x < selection.left() - 3; x += 3) {
            const QRgb c = shot.pixel(x, y);
            ASSERT_TRUE(greyish(c, 1)) << x << "," << y;
            ASSERT_LT(qRed(c), 0x80) << x << "," << y;
        }

    // Beyond the fitted image (the letterbox band of the preview): the interface background.
    const QPoint beyond = imageRect.left() > 2 * unit + 4 ? QPoint(imageRect.left() - 3, imageRect.center().y())
                                                           : QPoint(imageRect.center().x(), imageRect.top() - 3);
    const QRgb bg = shot.pixel(beyond);
    EXPECT_NEAR(0x2E, qRed(bg), 2);
    EXPECT_NEAR(0x2E, qGreen(bg), 2);
    EXPECT_NEAR(0x2E, qBlue(bg), 2);

    // The subtitle in the selection's bottom band.
    int white = 0;
    for (int y = selection.bottom() - selection.height() / 5; y < selection.bottom(); ++y)
        for (int x = selection.left() + 1; x < selection.right(); ++x)
            white += (shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white, 20);
}

}  // namespace
