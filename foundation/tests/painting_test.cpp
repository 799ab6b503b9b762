/*
 * Checks the Helper drawing routines by painting into small white RGB32 images and reading back
 * single pixels, bounding boxes or counts of changed pixels. Canvas begins a painter on its image,
 * and its readers end that painter before reading so that what was drawn is flushed into the
 * image. Because of that, every drawing call on a canvas must come before its first read. The
 * later cases cover DrawCheckerboard and DrawColorWheel, which take a QImage pointer and report
 * refused input through their bool result.
 */
#include "helper/painting.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Helper;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
// The colour the shadowed routines give their shadow, observed one pixel right of and below the
// red stroke.
const QRgb kShadow = qRgb(0x2E, 0x2E, 0x2E);

// A white 32 × 32 image and a painter with an aliased red pen of width 1.
struct Canvas
{
    // The readers OR 0xFF000000 into every pixel so that comparisons with the qRgb constants,
    // which carry alpha 255, never depend on the stored alpha byte.
    QImage image{32, 32, QImage::Format_RGB32};
    // Declared after image, so it is destroyed first and never outlives the device it paints on.
    QPainter painter;

    Canvas()
    {
        image.fill(kWhite);
        painter.begin(&image);
        // Without antialiasing every stroked pixel is pure red or pure shadow, so the tests can
        // compare exact colours instead of blends.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(255, 0, 0), 1));
    }
    QRgb at(int x, int y)
    {
        // Ending the painter flushes the drawing into the image; from then on the painter is
        // inactive and further drawing on this canvas no longer reaches the image.
        if (painter.isActive()) painter.end();
        return image.pixel(x, y) | 0xFF000000u;
    }
    int nonWhite()
    {
        if (painter.isActive()) painter.end();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xFF000000u) != kWhite;
        return n;
    }
};

struct Px
{
    int x, y;
    QRgb want;
};

// EXPECT rather than ASSERT, so every wrong pixel in the list is reported with its coordinates
// instead of stopping at the first.
void ExpectPixels(Canvas& canvas, std::initializer_list<Px> pixels)
{
    for (const Px& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(canvas.at(p.x, p.y), p.want);
    }
}

}  // namespace

TEST(HelperPainting, ShadowedLineLeavesThePainterAsItCame)
{
    Canvas c;
    // A non-default brush lets the comparison below notice a brush that DrawShadowedLine changed
    // and left behind.
    c.painter.setBrush(QColor(0, 0, 255));
    const QPen penBefore = c.painter.pen();
    const QBrush brushBefore = c.painter.brush();
    const QTransform transformBefore = c.painter.transform();
    DrawShadowedLine(c.painter, QLine(5, 5, 5, 15), 1);
    EXPECT_EQ(c.painter.pen(), penBefore);
    EXPECT_EQ(c.painter.brush(), brushBefore);
    EXPECT_EQ(c.painter.transform(), transformBefore);
    // The line covers x = 5, y = 5..15, and its shadow is moved by (+1, +1), so (6, 16) is shadow
    // while (5, 16), one row past the line's end, stays white.
    ExpectPixels(c, {{5, 10, kRed}, {6, 11, kShadow}, {6, 16, kShadow}, {5, 16, kWhite}, {4, 10, kWhite}});

    // Under a translation the shadow keeps its offset and the transform survives.
    Canvas moved;
    moved.painter.translate(2, 3);
    const QTransform translated = moved.painter.transform();
    DrawShadowedLine(moved.painter, QLine(5, 5, 5, 15), 1);
    EXPECT_EQ(moved.painter.transform(), translated);
    // Translating by (2, 3) puts the line at x = 7, y = 8..18, so (7, 13) is red and (8, 14) is
    // its shadow, while (5, 10), where the untranslated line would be, stays white.
    ExpectPixels(moved, {{7, 13, kRed}, {8, 14, kShadow}, {5, 10, kWhite}});
}

TEST(HelperPainting, ShadowPenWidth)
{
    // A 3-pixel red line at x = 10 covers x = 9..11. The shadow at x = 11 shows at x = 12 only when it keeps
    // the painter's width 3 (penWidth <= 0); with penWidth 1 it hides under the red line.
    struct Row
    {
        int penWidth;
        QRgb at12;
    };
    // Both zero and a negative width keep the painter's own width; only a positive width replaces
    // it for the shadow.
    for (const Row& r : {Row{0, kShadow}, Row{-2, kShadow}, Row{1, kWhite}}) {
        SCOPED_TRACE(r.penWidth);
        Canvas c;
        c.painter.setPen(QPen(QColor(255, 0, 0), 3));
        DrawShadowedLine(c.painter, QLine(10, 5, 10, 25), r.penWidth);
        // The painter's width of 3 comes back after the call, whatever width the shadow used.
        EXPECT_EQ(c.painter.pen().width(), 3);
        ExpectPixels(c, {{9, 15, kRed}, {11, 15, kRed}, {12, 15, r.at12}, {13, 15, kWhite}});
    }
}

TEST(HelperPainting, RectOutlineCoversExactlyTheRectangle)
{
    Canvas c;
    c.painter.setBrush(QColor(0, 255, 0));   // an outline ignores the painter's brush
    DrawRectOutline(c.painter, QRect(2, 2, 10, 10), QColor(255, 0, 0));
    ExpectPixels(c, {{2, 5, kRed}, {11, 5, kRed}, {12, 5, kWhite}, {5, 2, kRed}, {5, 11, kRed}, {5, 12, kWhite},
                     {1, 5, kWhite}, {5, 5, kWhite}});
    // With the rectangle at (2, 2) and size 10, the edges lie on x = 2 and x = 11 and on y = 2 and
    // y = 11, with nothing drawn at 12.
    EXPECT_EQ(c.nonWhite(), 36);   // 4 × 10 − 4 corners counted twice

    Canvas invalid;
    // Corners from (8, 8) to (4, 4) give a width and height of −3, an invalid QRect, and nothing
    // may be drawn for it.
    DrawRectOutline(invalid.painter, QRect(QPoint(8, 8), QPoint(4, 4)), QColor(255, 0, 0));
    EXPECT_EQ(invalid.nonWhite(), 0);
}

TEST(HelperPainting, BevelRectLightTopLeftDarkBottomRight)
{
    const QRgb light = qRgb(0, 200, 0), dark = qRgb(0, 0, 200);
    Canvas c;
    DrawBevelRect(c.painter, QRect(4, 4, 10, 10), QColor(light), QColor(dark));
    // Top and left edges take the light colour, right and bottom the dark one; the corners (13, 4)
    // and (4, 13), where a light and a dark edge meet, come out light, and x = 14 stays white.
    ExpectPixels(c, {{4, 4, light}, {13, 13, dark}, {13, 8, dark}, {8, 13, dark}, {8, 4, light}, {4, 8, light},
                     {13, 4, light}, {4, 13, light}, {8, 8, kWhite}, {14, 8, kWhite}});
    // Canvas::at has already ended the painter, so this result follows from the reads above.
    EXPECT_EQ(c.painter.isActive(), false);

    Canvas invalid;
    DrawBevelRect(invalid.painter, QRect(QPoint(8, 8), QPoint(4, 4)), QColor(light), QColor(dark));
    EXPECT_EQ(invalid.nonWhite(), 0);
}

TEST(HelperPainting, CrossesAroundTheRoundedCentre)
{
    Canvas plus;
    DrawCross(plus.painter, QPointF(10.4, 10.6), 6.0f);   // centre (10, 11), half size 3
    // Half size 3 puts the arm ends at x = 7 and 13 on row 11 and at y = 8 and 14 on column 10,
    // while the diagonal points (8, 9) and (12, 13) stay white.
    ExpectPixels(plus, {{10, 11, kRed}, {7, 11, kRed}, {13, 11, kRed}, {10, 8, kRed}, {10, 14, kRed},
                        {8, 9, kWhite}, {12, 13, kWhite}, {14, 11, kWhite}});

    Canvas times;
    DrawDiagonalCross(times.painter, QPointF(10.4, 10.6), 6.0f);
    // The diagonal cross reaches the four corners of the same 6 × 6 square around (10, 11) and
    // leaves the plus's arm ends white.
    ExpectPixels(times, {{10, 11, kRed}, {7, 8, kRed}, {13, 14, kRed}, {13, 8, kRed}, {7, 14, kRed},
                         {7, 11, kWhite}, {10, 8, kWhite}});

    Canvas shadowedPlus;
    DrawShadowedCross(shadowedPlus.painter, QPointF(10.4, 10.6), 6.0f, 1);
    // Each shadow sits at (+1, +1) from the stroke: (14, 12) follows the right arm end (13, 11)
    // and (11, 15) the bottom end (10, 14).
    ExpectPixels(shadowedPlus, {{10, 11, kRed}, {14, 12, kShadow}, {11, 15, kShadow}, {13, 11, kRed}});

    Canvas shadowedTimes;
    DrawShadowedDiagonalCross(shadowedTimes.painter, QPointF(10.4, 10.6), 6.0f, 1);
    // (14, 15) is the shadow of the corner (13, 14), and (8, 15) that of (7, 14).
    ExpectPixels(shadowedTimes, {{10, 11, kRed}, {14, 15, kShadow}, {8, 15, kShadow}, {7, 8, kRed}});
}

// The rectangle enclosing every pixel of the colour (every non-white pixel when colour is 0).
QRect Bounds(Canvas& c, QRgb colour = 0)
{
    // A null QRect united with a 1 × 1 rectangle yields that rectangle, so r grows from the first
    // match; with no match it stays null.
    QRect r;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = c.at(x, y);
            // A colour of 0 selects every non-white pixel, and no pixel returned by at() can equal
            // 0 because at() forces the alpha byte on.
            if (colour ? p == colour : p != kWhite) r |= QRect(x, y, 1, 1);
        }
    return r;
}

TEST(HelperPainting, CirclesAndArcs)
{
    // Integer rectangles are stroked one pixel beyond their right and bottom (Qt's rule); the float forms
    // cover exactly centre ± radius.
    struct Row
    {
        const char* what;
        void (*draw)(QPainter&);
        QRect bounds;
    };
    // For the integer circle of radius 5 at 16 the box runs from 16 − 5 = 11 to 16 + 5 + 1 = 22;
    // the float circle ends at 21, and the ellipse spans 16 ± 8 by 16 ± 3.
    const Row rows[] = {
        {"DrawCircle(QPoint(16,16), 5)", [](QPainter& p) { DrawCircle(p, QPoint(16, 16), 5); },
         QRect(QPoint(11, 11), QPoint(22, 22))},
        {"DrawCircle(QPointF(16,16), 5)", [](QPainter& p) { DrawCircle(p, QPointF(16, 16), 5.0f); },
         QRect(QPoint(11, 11), QPoint(21, 21))},
        {"DrawEllipse(QPointF(16,16), 8, 3)", [](QPainter& p) { DrawEllipse(p, QPointF(16, 16), 8.0f, 3.0f); },
         QRect(QPoint(8, 13), QPoint(24, 19))},
        // 0° is three o'clock and angles run counter-clockwise.
        {"DrawArc(QPoint(16,16), 5, 0, 90): top right", [](QPainter& p) { DrawArc(p, QPoint(16, 16), 5, 0, 90); },
         QRect(QPoint(16, 11), QPoint(21, 16))},
        {"DrawArc(QPointF(16,16), 5, 180, 90): bottom left",
         [](QPainter& p) { DrawArc(p, QPointF(16, 16), 5.0f, 180.0f, 90.0f); }, QRect(QPoint(11, 16), QPoint(16, 21))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Canvas c;
        r.draw(c.painter);
        // Bounds without a colour counts every non-white pixel, so each plain routine must draw
        // the red stroke and no shadow.
        EXPECT_EQ(Bounds(c), r.bounds);
    }

    struct Shadowed
    {
        const char* what;
        void (*draw)(QPainter&);
        QRect bounds;
    };
    const Shadowed shadowed[] = {
        {"DrawShadowedCircle", [](QPainter& p) { DrawShadowedCircle(p, QPoint(16, 16), 5, 1); },
         QRect(QPoint(11, 11), QPoint(22, 22))},
        // Qt rasterises a full arc without the extra right and bottom pixel of an ellipse.
        {"DrawShadowedArc(point)", [](QPainter& p) { DrawShadowedArc(p, QPoint(16, 16), 5, 0, 360, 1); },
         QRect(QPoint(11, 11), QPoint(21, 21))},
        {"DrawShadowedArc(rect)", [](QPainter& p) { DrawShadowedArc(p, QRect(11, 11, 11, 11), 0, 360, 1); },
         QRect(QPoint(11, 11), QPoint(21, 21))},
    };
    for (const Shadowed& r : shadowed) {
        SCOPED_TRACE(r.what);
        Canvas c;
        r.draw(c.painter);
        EXPECT_EQ(Bounds(c, kRed), r.bounds);
        // The shadow's box equals the red box moved by (1, 1), the same offset the line and cross
        // shadows use.
        EXPECT_EQ(Bounds(c, kShadow), r.bounds.translated(1, 1));
    }
}

TEST(HelperPainting, NonPositiveRadiiDrawNothing)
{
    for (int r : {0, -3}) {
        SCOPED_TRACE(r);
        Canvas c;
        DrawCircle(c.painter, QPoint(16, 16), r);
        DrawCircle(c.painter, QPointF(16, 16), float(r));
        DrawArc(c.painter, QPoint(16, 16), r, 0, 360);
        DrawArc(c.painter, QPointF(16, 16), float(r), 0.0f, 360.0f);
        DrawEllipse(c.painter, QPointF(16, 16), float(r), 5.0f);
        DrawEllipse(c.painter, QPointF(16, 16), 5.0f, float(r));
        DrawShadowedCircle(c.painter, QPoint(16, 16), r, 1);
        DrawShadowedArc(c.painter, QPoint(16, 16), r, 0, 360, 1);
        // One count covers all eight calls of this radius, since any stray pixel from any of them
        // makes it non-zero.
        EXPECT_EQ(c.nonWhite(), 0);
    }
}

TEST(HelperPainting, PolygonOddEven)
{
    Canvas c;
    c.painter.setBrush(QColor(0, 0, 255));
    const QPoint star[] = {QPoint(2, 2), QPoint(28, 2), QPoint(28, 28), QPoint(2, 28)};
    DrawPolygon(c.painter, star, 4);
    // The point (15, 15) comes out in the painter's blue brush, so DrawPolygon fills with the
    // current brush.
    EXPECT_EQ(c.at(15, 15), qRgb(0, 0, 255));
    Canvas none;
    // A point count of 0 leaves the canvas white.
    DrawPolygon(none.painter, star, 0);
    EXPECT_EQ(none.nonWhite(), 0);
}

TEST(HelperPainting, Checkerboard)
{
    const QColor background(0x58, 0x58, 0x58), cell(0xA8, 0xA8, 0xA8);
    const QRgb bg = background.rgb(), ce = cell.rgb();
    QImage image(100, 100, QImage::Format_RGB32);
    // The image is never filled first, so every pixel checked below must have been written by
    // DrawCheckerboard.
    ASSERT_TRUE(DrawCheckerboard(&image, 24, background, cell));
    // 16-pixel cells (100 / 24 is below 16); row 1 draws columns 0, 2, 4 and 6, the last one reaching x = 99.
    const Px pixels[] = {{0, 0, bg},  {15, 15, bg}, {16, 0, ce}, {31, 15, ce}, {99, 0, bg},
                         {99, 16, ce}, {0, 16, ce}, {16, 16, bg}, {99, 99, bg}, {96, 96, bg}};
    // Cells alternate by column plus row: an even sum keeps the background and an odd one takes
    // the cell colour, so (16, 0) in column 1, row 0 is cell-coloured, while (99, 99) in column 6,
    // row 6 is background.
    for (const Px& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(image.pixel(p.x, p.y), p.want);
    }

    // A huge cell count ends as soon as the cells leave the image, with the same picture.
    QImage huge(100, 100, QImage::Format_RGB32);
    ASSERT_TRUE(DrawCheckerboard(&huge, INT_MAX, background, cell));
    // QImage comparison is pixel by pixel, so the huge count must produce exactly the same
    // picture.
    EXPECT_EQ(huge, image);

    QImage null;
    // Each refusal returns false: a null pointer, a null image, a count of 0, or an invalid QColor
    // for either colour.
    EXPECT_FALSE(DrawCheckerboard(nullptr, 24, background, cell));
    EXPECT_FALSE(DrawCheckerboard(&null, 24, background, cell));
    QImage untouched(8, 8, QImage::Format_RGB32);
    untouched.fill(kWhite);
    EXPECT_FALSE(DrawCheckerboard(&untouched, 0, background, cell));
    EXPECT_FALSE(DrawCheckerboard(&untouched, 24, QColor(), cell));
    EXPECT_FALSE(DrawCheckerboard(&untouched, 24, background, QColor()));
    // The three refused calls on an initialised image leave (0, 0) white, so they do not paint
    // there.
    EXPECT_EQ(untouched.pixel(0, 0), kWhite);
}

TEST(HelperPainting, ColorWheel)
{
    QImage wheel(100, 100, QImage::Format_ARGB32);
    // The near-transparent pre-fill shows which pixels the call rewrites: with the sixth argument
    // true, the corners (0, 0) and (99, 99) come back opaque black.
    wheel.fill(qRgba(1, 2, 3, 4));
    ASSERT_TRUE(DrawColorWheel(&wheel, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, true, true));
    // Red at the top, hue growing clockwise: right 0.25, bottom 0.5, left 0.75.
    const Px pixels[] = {{50, 10, 0xFFFF0000u},          {90, 50, qRgba(128, 255, 0, 255)},
                         {50, 90, qRgba(0, 255, 255, 255)}, {10, 50, qRgba(128, 0, 255, 255)},
                         {0, 0, 0xFF000000u},           {99, 99, 0xFF000000u}};
    for (const Px& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(wheel.pixel(p.x, p.y), p.want);
    }

    QImage keep(100, 100, QImage::Format_ARGB32);
    keep.fill(qRgba(1, 2, 3, 4));
    // With the sixth argument false, the corners keep the pre-fill while the wheel pixel (50, 10)
    // is still drawn red.
    ASSERT_TRUE(DrawColorWheel(&keep, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, false, true));
    EXPECT_EQ(keep.pixel(0, 0), qRgba(1, 2, 3, 4));
    EXPECT_EQ(keep.pixel(99, 0), qRgba(1, 2, 3, 4));
    EXPECT_EQ(keep.pixel(50, 10), 0xFFFF0000u);

    // A ring with a transparent clear: the hole and the margin stay transparent.
    QImage ring(100, 100, QImage::Format_ARGB32);
    ASSERT_TRUE(DrawColorWheel(&ring, 6.0f, 30.0f, 1.0f, 0.1f, 1.0f, true, false));
    // The centre lies inside the ring's hole and stays fully transparent, because the last
    // argument is false.
    EXPECT_EQ(ring.pixel(50, 50), 0x00000000u);
    EXPECT_EQ(ring.pixel(50, 5), 0x00000000u);   // d = 45 beyond the outer radius 44
    EXPECT_EQ(qAlpha(ring.pixel(50, 7)), 255);   // d = 43

    QImage small(10, 10, QImage::Format_ARGB32);
    EXPECT_FALSE(DrawColorWheel(&small, 6.0f, 0.0f, 1.0f, 1.0f, 1.0f, true, true));
    QImage big(100, 100, QImage::Format_ARGB32);
    EXPECT_FALSE(DrawColorWheel(&big, 0.0f, 60.0f, 1.0f, 1.0f, 1.0f, true, true));
    EXPECT_FALSE(DrawColorWheel(nullptr, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, true, true));
    QImage grey(100, 100, QImage::Format_Grayscale8);
    // A Grayscale8 image is refused even though its size matches the accepted ARGB32 one.
    EXPECT_FALSE(DrawColorWheel(&grey, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, true, true));
}
