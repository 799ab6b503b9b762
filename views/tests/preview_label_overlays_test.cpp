/*
 * Tests the overlays the preview label paints over an image: the radius marker, the navigator
 * shown while a large image is dragged, the film strip during slider dragging, and the magnifier
 * used while picking positions. The pure geometry helpers are checked with tables of cases. The
 * fixture builds a real main window with a tool bar and an HDRImagePreview, shows it, turns
 * preview mode off, and then checks painted pixels in grabs of the label. Engine flags a test sets
 * are reset in TearDown, and the fake main window reports the dock visibility the radius marker
 * depends on.
 */
#include "image_preview.h"
#include "preview_label.h"

#include "common/main_window_services.h"
#include "engine_test_support.h"
#include "foundation/gui/global_state.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "resources/icon_theme.h"

#include <QApplication>
#include <QEnterEvent>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Tests switch dockVisible off to hide the radius marker.
class DockVisibleMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    bool IsPostProcessingDockVisible() const override { return dockVisible; }
    bool dockVisible = true;
};

class PreviewLabelOverlays : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        MainWindowServices::setInstance(&fake);
        window = std::make_unique<QMainWindow>();
        auto* toolBar = new QToolBar(window.get());
        window->addToolBar(toolBar);
        view = new HDRImagePreview(window.get(), toolBar);
        window->setCentralWidget(view);
        window->resize(1000, 800);
        window->show();
        // Lets the window lay out and show before the tests read any sizes.
        QApplication::processEvents();
        // With preview mode off, the painted tests see the marker at full scale, since the scale
        // factor applies only in preview mode.
        view->previewModeButton()->setChecked(false);
    }
    void TearDown() override
    {
        MP_UI_SetRadiusDisplay(0);
        MP_UI_SetSliderHighlight(0.0f);
        MP_UI_SetSliderDragging(0);
        g_PositionPickerMode = 0;
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        // The window owns the tool bar and the view, so resetting it deletes both.
        window.reset();
        MainWindowServices::setInstance(nullptr);
    }
    void showImage(const QPixmap& pixmap)
    {
        view->setImage(pixmap);
        QApplication::processEvents();
    }
    static QPixmap Filled(int w, int h, QColor colour)
    {
        QPixmap pixmap(w, h);
        pixmap.fill(colour);
        return pixmap;
    }
    // The grab includes the paint overlays; converting to ARGB32 makes pixel() return comparable
    // 0xAARRGGBB values.
    QImage grabLabel() { return view->label()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    DockVisibleMainWindow fake;
    std::unique_ptr<QMainWindow> window;
    HDRImagePreview* view = nullptr;
};

// The marker shows only with the display flag set, the dock visible, a pixmap present and a
// highlight of at least 1 that is a number. Its diameter is the highlight scaled by label width
// over pixmap width, and by the factor only in preview mode. For example, 40 with a label twice
// the pixmap's width gives 80, and 100 at factor 0.5 gives 50. The text is the unscaled highlight.
TEST(PreviewLabelGeometry, RadiusMarker)
{
    struct Case { const char* what; int display; float highlight; bool dock; int pw, lw; bool preview; float factor;
                  bool visible; float diameter; int diagonal; const char* text; };
    const Case cases[] = {
        {"below one pixel", 1, 0.5f, true, 100, 100, false, 1.0f, false, 0, 0, ""},
        {"one pixel", 1, 1.0f, true, 100, 100, false, 1.0f, true, 1.0f, 0, "1"},
        {"display flag off", 0, 100.0f, true, 100, 100, false, 1.0f, false, 0, 0, ""},
        {"dock hidden", 1, 100.0f, false, 100, 100, false, 1.0f, false, 0, 0, ""},
        {"preview mode at half scale", 1, 100.0f, true, 100, 100, true, 0.5f, true, 50.0f, 17, "100"},
        {"scale ignored without preview mode", 1, 100.0f, true, 100, 100, false, 0.5f, true, 100.0f, 35, "100"},
        {"label twice as wide as the pixmap", 1, 40.0f, true, 100, 200, false, 1.0f, true, 80.0f, 28, "40"},
        {"not a number", 1, std::nanf(""), true, 100, 100, false, 1.0f, false, 0, 0, ""},
        {"no pixmap", 1, 40.0f, true, 0, 200, false, 1.0f, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PreviewRadiusMarker m = PreviewRadiusMarkerGeometry(c.display, c.highlight, c.dock, c.pw, c.lw, c.preview, c.factor);
        EXPECT_EQ(m.visible, c.visible);
        if (!c.visible) continue;
        EXPECT_FLOAT_EQ(m.diameter, c.diameter);
        // For example, 100 / 2.02 / 1.414 gives 35, 50 gives 17 and 80 gives 28.
        EXPECT_EQ(m.diagonal, c.diagonal);   // trunc(r / 2.02 / sqrt 2)
        EXPECT_EQ(m.text, QString::fromLatin1(c.text));
    }
}

// Wanted only while pressed and while the label is wider or taller than the area. A left press
// shows it at once; a right press needs a drag of 25 pixels. Once shown, it stays wanted while
// pressed.
TEST(PreviewLabelGeometry, NavigatorConditionsSizeAndPlace)
{
    const QSize area(400, 300), large(800, 600), small(300, 200);
    struct Case { const char* what; bool pressed; QSize label; bool shown, left; int distance; bool wanted; };
    const Case cases[] = {
        {"not pressed", false, large, false, true, 100, false},
        {"label fits into the area", true, small, false, true, 100, false},
        {"left press over a large label", true, large, false, true, 0, true},
        {"right press, dragged 24", true, large, false, false, 24, false},
        {"right press, dragged 25", true, large, false, false, 25, true},
        {"already shown", true, large, true, false, 0, true},
        {"only taller than the area", true, QSize(300, 301), false, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreviewNavigatorWanted(c.pressed, area, c.label, c.shown, c.left, c.distance), c.wanted);
    }

    // 0.3 of the area, shrunk to the pixmap's ratio; never larger than the pixmap.
    EXPECT_EQ(PreviewNavigatorSize(QSize(1000, 700), QSize(4000, 3000)), QSize(280, 210));
    // A portrait pixmap keeps the height limit 210 (0.3 x 700), and the width follows the 3:4
    // ratio, 157.5, truncated to 157.
    EXPECT_EQ(PreviewNavigatorSize(QSize(1000, 700), QSize(3000, 4000)), QSize(157, 210));
    // 100 x 50 already fits in 300 x 210, so it keeps its own size.
    EXPECT_EQ(PreviewNavigatorSize(QSize(1000, 700), QSize(100, 50)), QSize(100, 50));

    // Placed 25 pixels from the area's lower left corner, kept inside the label.
    EXPECT_EQ(PreviewNavigatorPosition(QPoint(30, 100), 600, QSize(280, 210)), QPoint(30, 100));
    // A position left of the label is moved to x = 25.
    EXPECT_EQ(PreviewNavigatorPosition(QPoint(-10, 100), 600, QSize(280, 210)), QPoint(25, 100));
    EXPECT_EQ(PreviewNavigatorPosition(QPoint(30, 369), 600, QSize(280, 210)), QPoint(30, 365));
    EXPECT_EQ(PreviewNavigatorPosition(QPoint(30, 368), 600, QSize(280, 210)), QPoint(30, 368));
}

// Strip pictures repeat every 74 pixels. Positions start at minus the offset and step by 74 up to
// the width, and an offset of 84 acts like 10 because the offset wraps at 74. A zero width still
// yields the start position.
TEST(PreviewLabelGeometry, StripPositionsAndMagnifierBlock)
{
    EXPECT_EQ(PreviewStripPositions(148, 0), (QList<int>{0, 74, 148}));
    EXPECT_EQ(PreviewStripPositions(148, 10), (QList<int>{-10, 64, 138}));
    EXPECT_EQ(PreviewStripPositions(148, 84), PreviewStripPositions(148, 10));
    EXPECT_EQ(PreviewStripPositions(0, 0), (QList<int>{0}));

    // The centre is clamped 3 pixels inside each edge so the block around it stays in the pixmap:
    // (0,0) becomes (3,3), and 19 on a 20-wide pixmap becomes 16. On a 5-wide pixmap both clamps
    // conflict, and the lower one, 3, wins.
    const QSize pixmap(20, 20);
    EXPECT_EQ(PreviewMagnifierCentre(QPoint(0, 0), pixmap), QPoint(3, 3));
    EXPECT_EQ(PreviewMagnifierCentre(QPoint(19, 19), pixmap), QPoint(16, 16));
    EXPECT_EQ(PreviewMagnifierCentre(QPoint(10, 5), pixmap), QPoint(10, 5));
    EXPECT_EQ(PreviewMagnifierCentre(QPoint(2, 17), pixmap), QPoint(3, 16));
    EXPECT_EQ(PreviewMagnifierCentre(QPoint(4, 4), QSize(5, 5)), QPoint(3, 3));   // narrower than the block
}

TEST_F(PreviewLabelOverlays, RadiusMarkerIsPaintedAroundTheAreaCentre)
{
    showImage(Filled(400, 300, Qt::black));
    ASSERT_EQ(view->label()->size(), QSize(400, 300));
    MP_UI_SetRadiusDisplay(1);
    view->setSliderText(QStringLiteral("Radius"));
    // The light circle of diameter 100 passes 50 pixels left of the centre.
    const QWidget* viewport = view->label()->parentWidget();
    // The centre of the visible scroll area, mapped into label coordinates; the marker is drawn
    // around it.
    const QPoint c = view->label()->mapFromParent(QPoint(view->scrollArea()->width() / 2, view->scrollArea()->height() / 2));
    ASSERT_TRUE(viewport);
    for (float highlight : {100.0f, 0.5f}) {
        SCOPED_TRACE(highlight);
        MP_UI_SetSliderHighlight(highlight);
        const QImage picture = grabLabel();
        int light = 0;
        // Counts pixels that are light in both red and blue in a 7 x 7 square on the circle's left
        // edge. A highlight of 100 must light some, and 0.5 none.
        for (int y = c.y() - 3; y <= c.y() + 3; ++y)
            for (int x = c.x() - 53; x <= c.x() - 47; ++x)
                if (qRed(picture.pixel(x, y)) > 150 && qBlue(picture.pixel(x, y)) > 150) ++light;
        EXPECT_EQ(light > 0, highlight >= 1.0f);
    }
    // Hiding the dock removes the circle, leaving the black image at that point.
    fake.dockVisible = false;
    MP_UI_SetSliderHighlight(100.0f);
    const QImage hidden = grabLabel();
    EXPECT_EQ(qRed(hidden.pixel(c.x() - 50, c.y())), 0);
}

TEST_F(PreviewLabelOverlays, NavigatorShowsWhileALargeImageIsDragged)
{
    showImage(Filled(3000, 2000, Qt::gray));
    QWidget* viewport = view->scrollArea()->viewport();
    const QColor frame(224, 224, 255);
    // Counts pixels in the navigator's frame colour over the whole grab to tell whether the
    // navigator is painted.
    auto framePixels = [&] {
        const QImage picture = grabLabel();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == frame.rgb()) ++count;
        return count;
    };
    EXPECT_EQ(framePixels(), 0);
    EXPECT_FALSE(view->label()->isNavigatorShown());

    // A left press over a 3000 x 2000 image, larger than the area, shows the navigator at once;
    // the release hides it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_GT(framePixels(), 0);
    EXPECT_TRUE(view->label()->isNavigatorShown());

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    EXPECT_EQ(framePixels(), 0);
    EXPECT_FALSE(view->label()->isNavigatorShown());

    // An image that fits shows none, whatever the press.
    showImage(Filled(300, 200, Qt::gray));
    QApplication::sendEvent(viewport, &press);
    EXPECT_EQ(framePixels(), 0);
    QApplication::sendEvent(viewport, &release);
}

// While slider dragging is on, each paint advances the strip offset by one, so the first grab
// gives 1 and the second 2. Turning dragging off resets the offset to 0 and the strip is no longer
// painted.
TEST_F(PreviewLabelOverlays, FilmStripRunsAlongBothEdgesDuringPlayback)
{
    showImage(Filled(300, 200, QColor(128, 128, 128)));
    MP_UI_SetSliderDragging(1);
    const QImage first = grabLabel();
    EXPECT_EQ(view->label()->stripOffset(), 1);
    // The strip's dark band covers the top and bottom rows; the middle keeps the image.
    EXPECT_LT(qRed(first.pixel(1, 0)), 60);
    EXPECT_LT(qRed(first.pixel(1, 199)), 60);
    EXPECT_EQ(qRed(first.pixel(150, 100)), 128);
    grabLabel();
    EXPECT_EQ(view->label()->stripOffset(), 2);

    MP_UI_SetSliderDragging(0);
    const QImage after = grabLabel();
    EXPECT_EQ(view->label()->stripOffset(), 0);
    EXPECT_EQ(qRed(after.pixel(1, 0)), 128);
}

TEST_F(PreviewLabelOverlays, MagnifierFollowsTheCursorWhilePickingColours)
{
    // Red is 10 x column and green is 10 x row, so the magnified block can be traced back to
    // source pixels.
    QImage source(20, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) source.setPixel(x, y, qRgb(10 * x, 10 * y, 77));
    showImage(QPixmap::fromImage(source));
    _QPreviewLabel* label = view->label();
    ASSERT_EQ(label->size(), QSize(20, 20));
    QLabel* magnifier = label->magnifier();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_EQ(magnifier->size(), QSize(105, 105));
    EXPECT_FALSE(magnifier->isVisible());

    auto enter = [&] {
        QEnterEvent event(QPointF(0, 0), QPointF(0, 0), QPointF(0, 0));
        QApplication::sendEvent(label, &event);
    };
    auto move = [&](QPoint at, QPoint global) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    };

    // Not picking: the window stays hidden.
    g_PositionPickerMode = 4;
    enter();
    EXPECT_FALSE(magnifier->isVisible());
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    g_PositionPickerMode = 3;
    enter();
    EXPECT_FALSE(magnifier->isVisible());

    // Only picker mode 4 together with an override cursor shows the window on enter; either one
    // alone keeps it hidden.
    g_PositionPickerMode = 4;
    enter();
    EXPECT_TRUE(magnifier->isVisible());
    move(QPoint(0, 0), QPoint(500, 400));
    // The window sits 10 pixels right of and below the global cursor position.
    EXPECT_EQ(magnifier->pos(), QPoint(510, 410));
    // At the image corner the block 0..6 shows, framed white around pixel (3, 3).
    const QImage shown = magnifier->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // Each source pixel fills a 15-pixel square of the 105-pixel window, 7 pixels across. Square 3
    // spans 45 to 59, so its edge at 45 carries the white frame and 46 shows the source colour.
    ASSERT_EQ(shown.size(), QSize(105, 105));
    EXPECT_EQ(shown.pixel(1, 1), source.pixel(0, 0));
    EXPECT_EQ(shown.pixel(46, 46), source.pixel(3, 3));
    EXPECT_EQ(shown.pixel(45, 50), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(15, 1), 0xFF2E2E2Eu);

    // Without memory nothing is rendered, but the window still moves.
    const qint64 before = magnifier->pixmap().cacheKey();
    // While allocations fail, the move still repositions the window but keeps the old pixmap. The
    // next move, with allocations back, renders the block around (10, 10).
    MP_TestFailAllocations(1);
    move(QPoint(10, 10), QPoint(600, 300));
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(magnifier->pos(), QPoint(610, 310));
    EXPECT_EQ(magnifier->pixmap().cacheKey(), before);
    move(QPoint(10, 10), QPoint(600, 300));
    EXPECT_EQ(magnifier->pixmap().toImage().convertToFormat(QImage::Format_ARGB32).pixel(46, 46), source.pixel(10, 10));

    // Leaving the label hides the window.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(magnifier->isVisible());
}

}   // namespace

namespace {

// Each named icon must resolve through the selected theme. The off icon then counts
// non-transparent pixels whose channels differ by more than 2.
TEST(PreviewPictures, ButtonIconsAndFilmStripAreCompiledIn)
{
    Resources::selectIconTheme();
    for (const char* name : {"PreviewMode", "PreviewMode_off", "RealtimeMode", "RealtimeMode_off", "RealtimeModeRefresh",
                             "DisplayQuality", "BorderPixel", "Zoom1to1", "ZoomFit2Screen", "Geometrie", "ImageCrop",
                             "Mirror", "Flip", "RotateLeft", "RotateRight"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QIcon::fromTheme(QString::fromLatin1(name)).isNull());
    }
    // The greyed states are our own pictures: grey, where their originals are coloured.
    const QImage off = QIcon::fromTheme("RealtimeMode_off").pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int coloured = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x) {
            const QRgb p = off.pixel(x, y);
            if (qAlpha(p) > 0 && (std::abs(qRed(p) - qGreen(p)) > 2 || std::abs(qGreen(p) - qBlue(p)) > 2)) ++coloured;
        }
    EXPECT_EQ(coloured, 0);

    // The strip picture is 74 pixels wide, the same step PreviewStripPositions uses.
    const QImage strip(":/images/Filmstreifen.png");
    EXPECT_EQ(strip.size(), QSize(74, 30));
    EXPECT_TRUE(strip.hasAlphaChannel());
}

}   // namespace
