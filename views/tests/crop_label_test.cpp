/*
 * Checks the crop preview label in two parts. PaintSubtitle draws into a black offscreen QImage,
 * and whitePixels measures where the white text landed; the tests compare that with the margins,
 * the chosen edge, the size index and the box. The CropLabelTest fixture then gives a real
 * CCropLabel a fixed size, a grey 400 x 300 pixmap and a full-image fit, and sends it synthetic
 * mouse events. After each event it refreshes the selection's handle rectangles so the next hover
 * can hit them.
 */
#include "crop_label.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>

#include <vector>

namespace {

constexpr int kUnit = 4;

// Ranges are set first to the rectangle's own extent, so SetValues, which clamps to the ranges,
// keeps the four values as given.
Helper::CRangedRect<int> rectOf(int left, int top, int right, int bottom)
{
    Helper::CRangedRect<int> r;
    r.SetRanges(left, right, top, bottom);
    r.SetValues(left, top, right, bottom);
    return r;
}

struct WhitePixels {
    int count = 0, minY = -1, maxY = -1;
    double meanX = 0;
};

WhitePixels whitePixels(const QImage& image)
{
    WhitePixels w;
    double sumX = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off, so only the colour decides whether a pixel counts as white.
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) continue;
            if (w.count == 0) w.minY = y;
            w.maxY = y;
            ++w.count;
            sumX += x;
        }
    }
    // Skipped when nothing was found, which leaves meanX at 0 instead of dividing by zero.
    if (w.count) w.meanX = sumX / w.count;
    return w;
}

QImage paintSubtitle(QSize size, const Helper::CRangedRect<int>& rect, const SCropData& record, bool box)
{
    // A black ARGB32 background keeps the white text and the grey box apart from it in the pixel
    // checks.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    CCropLabel::PaintSubtitle(&painter, rect, record, box);
    painter.end();
    return image;
}

TEST(CropSubtitleTest, TextSitsInsideTheMarginsAtTheChosenEdge)
{
    SCropData record;
    record.strText = QStringLiteral("Test");
    struct Case {
        bool bottom;
    };
    for (const bool bottom : {true, false}) {
        record.bTextBottom = bottom;
        const QImage image = paintSubtitle(QSize(3000, 2000), rectOf(0, 0, 3000, 2000), record, true);
        const WhitePixels w = whitePixels(image);
        ASSERT_GT(w.count, 0) << bottom;
        // Margin 2000 / 20 = 100: the text rectangle runs from row 100 to row 1899.
        EXPECT_GE(w.minY, 100) << bottom;
        EXPECT_LE(w.maxY, 1899) << bottom;
        if (bottom) {
            // With the text at the bottom, the last white row lies within 40 pixels above the text
            // rectangle's lower end; the top case mirrors this at row 100.
            EXPECT_GE(w.maxY, 1899 - 40);
        } else {
            EXPECT_LE(w.minY, 100 + 40);
        }
        // The text is centred across the image: the mean white column lies within 75 pixels of the
        // middle, 1500.
        EXPECT_NEAR(1500.0, w.meanX, 75.0) << bottom;
    }
}

TEST(CropSubtitleTest, SizeScalesTheTextAndUnknownSizesPaintNothing)
{
    SCropData record;
    record.strText = QStringLiteral("Test");
    std::vector<int> heights;
    for (int size : {0, 1, 2}) {
        record.iTextSize = size;
        const WhitePixels w = whitePixels(paintSubtitle(QSize(600, 400), rectOf(0, 0, 600, 400), record, false));
        ASSERT_GT(w.count, 0) << size;
        heights.push_back(w.maxY - w.minY);
    }
    EXPECT_LT(heights[0], heights[1]);   // divisors 40, 30, 20
    EXPECT_LT(heights[1], heights[2]);

    struct Case {
        const char* name;
        int size;
        Helper::CRangedRect<int> rect;
        QString text;
    };
    // Sizes outside 0 to 2, a rectangle with no width (left and right both 100) and empty text
    // each leave the image black, even with the background and the box allowed.
    const Case nothing[] = {
        {"size 3", 3, rectOf(0, 0, 600, 400), "Test"},
        {"size -1", -1, rectOf(0, 0, 600, 400), "Test"},
        {"empty rect", 1, rectOf(100, 100, 100, 300), "Test"},
        {"empty text", 1, rectOf(0, 0, 600, 400), ""},
    };
    for (const Case& c : nothing) {
        record.iTextSize = c.size;
        record.strText = c.text;
        record.bTextBackground = true;
        const QImage image = paintSubtitle(QSize(600, 400), c.rect, record, true);
        QImage black(image.size(), image.format());
        black.fill(Qt::black);
        EXPECT_EQ(black, image) << c.name;
    }
}

TEST(CropSubtitleTest, BoxOnlyWhenAllowedAndLimitedToTheRectangle)
{
    SCropData record;
    record.strText = QString(80, QChar('W'));   // far wider than the rectangle
    record.bTextBackground = true;
    const auto rect = rectOf(200, 0, 300, 400);   // narrow
    const QImage withBox = paintSubtitle(QSize(600, 400), rect, record, true);
    // Find a row of the box: (64, 64, 64) at alpha 128 over black gives a dark grey.
    int boxRow = -1;
    // Searches upward from the bottom in column 250, the middle of the rectangle, for a grey pixel
    // with equal red and green.
    for (int y = 399; y >= 0 && boxRow < 0; --y) {
        const QRgb p = withBox.pixel(250, y);
        if (qRed(p) > 0 && qRed(p) < 64 && qRed(p) == qGreen(p)) boxRow = y;
    }
    ASSERT_GE(boxRow, 0);
    int left = -1, right = -1;
    for (int x = 0; x < 600; ++x) {
        const QRgb p = withBox.pixel(x, boxRow);
        if ((p & 0xFFFFFF) != 0) {
            if (left < 0) left = x;
            right = x;
        }
    }
    // The box stops at the rectangle's ends, 200 and 300, although the 80 letters are far wider.
    EXPECT_EQ(200, left);
    EXPECT_EQ(300, right);

    const QImage noBox = paintSubtitle(QSize(600, 400), rect, record, false);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 600; ++x) {
            const QRgb p = noBox.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << "only white text without the box, at " << x << "," << y;
        }
    }
}

// ---- The label's events ------------------------------------------------------------------------------

class CropLabelTest : public ::testing::Test {
protected:
    // Declared before the label so that it exists when its address is handed to the label's
    // constructor.
    SCropData record;
    CCropLabel label{kUnit, &record, nullptr};

    void SetUp() override
    {
        label.setFixedSize(416, 316);   // preview 400 x 300 at (8, 8)
        QPixmap pm(400, 300);
        pm.fill(Qt::gray);
        label.setPixmap(pm);
        Helper::CRangedRect<float> fit;
        fit.SetRanges(0, 1, 0, 1);
        fit.SetValues(0, 0, 1, 1);
        label.SetImageArea(fit);
        label.Selection()->UpdateHandleRects();
    }
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The local position and its global mapping both go with the event. sendEvent delivers it
        // synchronously, so its effect is visible right after.
        QMouseEvent e(type, QPointF(p), label.mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &e);
        label.Selection()->UpdateHandleRects();
    }
};

TEST_F(CropLabelTest, ImageAreaMapsTheFitIntoThePreview)
{
    EXPECT_EQ(8, label.ImageRect().Left());
    EXPECT_EQ(408, label.ImageRect().Right());
    const CCropSelection* s = label.Selection();
    // The label's area ends at 8 + 400 = 408, while the selection keeps its last pixel, 407, and
    // likewise bottom 307.
    EXPECT_EQ(8, s->m_ImageRect.Left());
    EXPECT_EQ(407, s->m_ImageRect.Right());
    EXPECT_EQ(307, s->m_ImageRect.Bottom());
}

TEST_F(CropLabelTest, DragThroughEventsReportsTheFlags)
{
    QSignalSpy spy(&label, &CCropLabel::SigUpdate);
    // Hover first: the right edge handle sits at x 407 and mid-height (8 + 307) / 2 = 157, where
    // the press then grabs it.
    send(QEvent::MouseMove, {407, 157}, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {407, 157}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {300, 157}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {300, 157}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(300, label.Selection()->m_Selection.Right());
    EXPECT_TRUE(label.IsCropUsed());
    std::vector<quint32> flags;
    for (const auto& args : spy) flags.push_back(args.at(0).value<quint32>());
    EXPECT_EQ((std::vector<quint32>{0, 3, 0, 3}), flags);

    // The point 200, 150 lies inside the new selection, which now ends at 300.
    send(QEvent::MouseButtonDblClick, {200, 150}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(label.Selection()->IsImageRectEmpty()) << "double-click inside a used crop starts over";
}

TEST_F(CropLabelTest, WithoutPixmapEventsAndKeysDoNothing)
{
    // With an empty pixmap the label ignores the mouse events and key move 9, so the right edge
    // stays at 407 and no SigUpdate is emitted.
    label.setPixmap(QPixmap());
    QSignalSpy spy(&label, &CCropLabel::SigUpdate);
    send(QEvent::MouseMove, {407, 157}, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {407, 157}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {300, 157}, Qt::NoButton, Qt::LeftButton);
    label.OnMoveSelection(9);
    EXPECT_EQ(407, label.Selection()->m_Selection.Right());
    EXPECT_EQ(0, spy.count());
}

TEST_F(CropLabelTest, KeyMovesUseOneFiveAndTenPixels)
{
    Helper::CRangedRect<float> n;
    n.SetRanges(0, 1, 0, 1);
    n.SetValues(0.25f, 0.25f, 0.75f, 0.75f);
    label.Selection()->SetNormalizedSelection(n);
    const QPoint start(label.Selection()->m_Selection.Left(), label.Selection()->m_Selection.Top());
    struct Case {
        int id;
        QPoint d;
    };
    // The sampled cases show ids in groups of four (left, right, up, down) with steps of 1, 5 and
    // 10; 12 and -1 do nothing.
    const Case cases[] = {{0, {-1, 0}}, {1, {1, 0}}, {2, {0, -1}}, {3, {0, 1}},  {4, {-5, 0}},  {7, {0, 5}},
                          {8, {-10, 0}}, {11, {0, 10}}, {12, {0, 0}}, {-1, {0, 0}}};
    for (const Case& c : cases) {
        // Restored before each case so moves do not add up. At 0.25 to 0.75 the frame is far
        // enough from the borders for a full ten-pixel step.
        label.Selection()->SetNormalizedSelection(n);
        label.OnMoveSelection(c.id);
        EXPECT_EQ(start + c.d, QPoint(label.Selection()->m_Selection.Left(), label.Selection()->m_Selection.Top()))
            << c.id;
    }
}

TEST_F(CropLabelTest, PaintDrawsThePreviewAndTheFrame)
{
    record.strText = QStringLiteral("Test");
    label.Selection()->m_Selection.SetValues(100, 100, 300, 250);
    label.Selection()->UpdateHandleRects();
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    label.render(&image);
    // Point 50, 50 is inside the preview but outside the selection, and it shows the pixmap's
    // plain grey.
    EXPECT_EQ(QColor(Qt::gray).rgb(), image.pixel(50, 50));
    bool whiteInSelection = false;
    // Searches the lower band of the selection, rows 200 to 249, for white subtitle pixels.
    for (int y = 200; y < 250 && !whiteInSelection; ++y)
        for (int x = 101; x < 300; ++x) whiteInSelection |= (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(whiteInSelection) << "the subtitle preview sits in the selection's bottom band";
}

}  // namespace
