/*
 * Tests the image view widget CSePa_Image on the painter fixture: fitting and zoom steps, zoom
 * factor and 1:1, panning, and how mouse gestures open and close painter blocks in each mode.
 * Other tests cover the SigUpdate, SigSetZoomAera and SigSetPerspective signals, brush repaint
 * regions, the choice between work image and source, overlay blending, the perspective guide and
 * grid, cursors and shortcuts. The fixture shows an 800 x 600 view on 400 x 200 images. Tests
 * drive it with synthetic events delivered at once or with direct slot calls. Results are read
 * through the view's accessors, QSignalSpy and the captured log text.
 */
#include "selective_painter_test_support.h"

#include "sepa_image.h"

#include "gui/cursors.h"
#include "shortcuts/shortcut_manager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sepa_test;

namespace {

// Records the region of every paint event of the watched widget.
class PaintRegionFilter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events are recorded; the base filter's result is returned so every event
        // still reaches the widget.
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return QObject::eventFilter(watched, event);
    }
    std::vector<QRegion> regions;
};

// A move delivered at once (the test pointer's first move may arrive late or merged).
void Move(QWidget* widget, const QPoint& p, Qt::MouseButtons buttons = Qt::NoButton)
{
    // sendEvent delivers the move synchronously, so the view's state can be checked on the very
    // next line.
    QMouseEvent move(QEvent::MouseMove, QPointF(p), widget->mapToGlobal(QPointF(p)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

std::vector<quint32> Flags(const QSignalSpy& spy)
{
    std::vector<quint32> flags;
    // Each emission is reduced to its first argument, the flags, in the order the signals were
    // emitted.
    for (const QList<QVariant>& args : spy) flags.push_back(args.at(0).toUInt());
    return flags;
}

// A shown 800 x 600 view on the painter fixture's 400 x 200 images: drawn at (0, 100, 800, 400), scale 2.
class SePaImageTest : public SePaPainterFixture
{
protected:
    void SetUp() override
    {
        SePaPainterFixture::SetUp();
        SetImages(400, 200);
        Ready();
        host.painter = &painter;
        host.maskContainer = &masks;
        view = std::make_unique<CSePa_Image>(&host);
        host.imageView = view.get();
        view->resize(800, 600);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The first refresh with the view already shown and sized computes the fitted layout;
        // processing events lets the resulting paint finish.
        view->Refresh(1);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The view is destroyed first and then every override cursor left on the stack is popped,
        // so no cursor set by a test leaks into the next one.
        view.reset();
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    void SetMode(int mode)
    {
        StdoutCapture quiet;
        // Mode 0, no tool, is activated with -1 as the second argument; every other mode uses 0.
        painter.SetActive(mode, mode == 0 ? -1 : 0);
    }

    std::unique_ptr<CSePa_Image> view;
};

}  // namespace

TEST_F(SePaImageTest, StartsFittedAndCentred)
{
    // Fitting 400 x 200 into 800 x 600 gives the scale min(800 / 400, 600 / 200) = 2, hence an 800
    // x 400 picture centred with (600 - 400) / 2 = 100 pixel bands above and below.
    EXPECT_EQ(view->DrawnRect(), QRect(0, 100, 800, 400));
    EXPECT_FLOAT_EQ(view->DisplayScale(), 2.0f);
    EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
    EXPECT_EQ(view->Centre(), QPointF(0.5, 0.5));
    EXPECT_EQ(view->CursorPos(), QPoint(-1, -1));
    EXPECT_FALSE(view->IsDragging());
    // Two wheel steps up the maximum is 10 x max(400 / 800, 200 / 600) = 5.
    EXPECT_FLOAT_EQ(view->GetMaxZoom(), 5.0f);
}

TEST_F(SePaImageTest, WheelAndButtonsStepTheZoom)
{
    // A wheel delta of 120 is one notch; each notch multiplies the zoom by 1.1.
    QWheelEvent up(QPointF(400, 300), view->mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &up);
    QApplication::sendEvent(view.get(), &up);
    EXPECT_FLOAT_EQ(view->Zoom(), 1.1f * 1.1f);
    view->OnZoomOut();
    EXPECT_FLOAT_EQ(view->Zoom(), 1.1f * 1.1f * float(1.0 / 1.1));
    view->OnZoomIn();
    EXPECT_FLOAT_EQ(view->Zoom(), 1.1f * 1.1f * float(1.0 / 1.1) * 1.1f);

    // With a perspective pick mode set, neither the wheel nor the zoom-in slot changes the zoom.
    host.pickMode = 1;
    const float before = view->Zoom();
    view->OnWheel(120);
    view->OnZoomIn();
    EXPECT_FLOAT_EQ(view->Zoom(), before);
    host.pickMode = 0;

    // A hidden view ignores the wheel as well, but OnZoomMin still resets it to the fitted zoom of
    // 1.
    view->hide();
    view->OnWheel(120);
    EXPECT_FLOAT_EQ(view->Zoom(), before);
    view->OnZoomMin();
    EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
}

TEST_F(SePaImageTest, SliderFactorReachesBothEnds)
{
    // A factor of 1 reaches the maximum zoom of 5 and reads back as 1; a factor of 0 gives the
    // fitted zoom.
    view->SetZoomFromFactor(1.0f);
    EXPECT_NEAR(view->Zoom(), 5.0f, 1e-4);
    EXPECT_NEAR(view->GetZoomFactor(), 1.0f, 1e-5);
    view->SetZoomFromFactor(0.0f);
    EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
}

TEST_F(SePaImageTest, SetZoomAnnouncesTheAreaThenTheModesUpdate)
{
    for (const auto& [mode, flags] : {std::pair{0, 0u}, {1, 4u}, {5, 4u}, {6, 8u}, {8, 0u}}) {
        SetMode(mode);
        std::vector<QString> order;
        Helper::CRectF area;
        // The start value 99 is not among the expected flags, so a missing update emission cannot
        // pass.
        quint32 seen = 99;
        const auto a = QObject::connect(view.get(), &CSePa_Image::SigSetZoomAera, [&](Helper::CRectF r) {
            order.push_back("area");
            area = r;
        });
        const auto u = QObject::connect(view.get(), &CSePa_Image::SigUpdate, [&](quint32 f) {
            order.push_back("update");
            seen = f;
        });
        // At zoom 2 the picture would be 1600 x 800 in the 800 x 600 view, so half its width and
        // 600 / 800 = 0.75 of its height are visible. Centred at y 0.5, that puts the area's top
        // at 0.5 - 0.375 = 0.125.
        view->SetZoom(QPointF(0.1, 0.5), 2.0f);
        QObject::disconnect(a);
        QObject::disconnect(u);
        // The area signal must come before the update for every mode, so a receiver of the update
        // already knows the new visible area.
        EXPECT_EQ(order, (std::vector<QString>{"area", "update"})) << mode;
        EXPECT_EQ(seen, flags) << mode;
        EXPECT_NEAR(area.y, 0.125, 1e-9);
        EXPECT_NEAR(area.width, 0.5, 1e-9);
    }
    // A queued connection carries the area.
    QSignalSpy spy(view.get(), &CSePa_Image::SigSetZoomAera);
    // After the loop the zoom is 2; returning to the fitted zoom reports an area spanning the full
    // width.
    view->OnZoomMin();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_NEAR(spy.at(0).at(0).value<Helper::CRectF>().width, 1.0, 1e-9);
}

TEST_F(SePaImageTest, DoubleClickTogglesBetweenFitAndOneToOne)
{
    // A double click at the fitted zoom with an image smaller than the view keeps zoom 1, because
    // the 1:1 zoom is clamped up to 1.
    view->OnDoubleClick(QPointF(1.0, 0.5));
    EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
    view->OnDoubleClick(QPointF(0.25, 0.5));
    // 1:1 is max(400 / 800, 200 / 600) below 1, so at least 1: a larger image shows the centring.
    EXPECT_FLOAT_EQ(view->Zoom(), view->GetZoom1To1(1.0f));

    // For 2400 x 1200 in 800 x 600 the fitted scale is min(800 / 2400, 600 / 1200) = 1/3, so 1:1
    // is zoom 3. The double click centres the view on the clicked point, x 0.25.
    SetImages(2400, 1200);
    Ready();
    view->Refresh(1);
    view->OnDoubleClick(QPointF(0.25, 0.5));
    EXPECT_FLOAT_EQ(view->Zoom(), 3.0f);
    EXPECT_NEAR(view->Centre().x(), 0.25, 1e-6);
    // A double click while at 1:1 returns to the fitted zoom.
    view->OnDoubleClick(QPointF(0.75, 0.5));
    EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);

    // In add mode a left double click paints, only the right one zooms.
    SetMode(1);
    // In add mode the left double click goes to the painter and leaves the zoom unchanged; only
    // the right button toggles to 1:1.
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
    QTest::mouseDClick(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 300));
    EXPECT_FLOAT_EQ(view->Zoom(), 3.0f);
}

TEST_F(SePaImageTest, OneToOneKeepsAValidCentre)
{
    SetImages(2400, 1200);
    Ready();
    view->Refresh(1);
    view->OnZoom1To1();
    EXPECT_FLOAT_EQ(view->Zoom(), 3.0f);
    EXPECT_EQ(view->Centre(), QPointF(0.5, 0.5));
    // Once the view is hidden, OnZoom1To1 after OnZoomMin leaves the zoom at 1.
    view->hide();
    view->OnZoomMin();
    view->OnZoom1To1();
    EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
}

TEST_F(SePaImageTest, GesturesBecomePainterBlocks)
{
    const QPoint inside(200, 300);
    QSignalSpy updates(view.get(), &CSePa_Image::SigUpdate);

    // Add: press opens a stroke, moves ask for the brush, release closes it with a new image.
    SetMode(1);
    {
        StdoutCapture log;
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, inside);
        EXPECT_EQ(painter.BlockState(), CSePa_Painter::kStrokeBlock);
        Move(view.get(), inside + QPoint(5, 0));
        // The refresh stands in for the update that would follow a brush move; the spy then
        // expects exactly the press update 0, this 36, and the release update 1.
        view->Refresh(36);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, inside + QPoint(5, 0));
        EXPECT_NE(log.text().find("BeginDrawBlock"), std::string::npos);
    }
    EXPECT_EQ(painter.BlockState(), CSePa_Painter::kNoBlock);
    EXPECT_EQ(Flags(updates), (std::vector<quint32>{0, 36, 1}));
    updates.clear();

    // Pick: two presses at one position open one block; moves ask for the preview; release picks.
    SetMode(6);
    {
        StdoutCapture log;
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, inside);
        // A second press at the same position must not open a second pick block; the log is
        // searched for every occurrence of the begin message and exactly one is expected.
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, inside);
        const std::string text = log.text();
        std::size_t count = 0;
        for (std::size_t at = text.find("BeginPickBlock"); at != std::string::npos; at = text.find("BeginPickBlock", at + 1)) ++count;
        EXPECT_EQ(count, 1u);
    }
    EXPECT_EQ(painter.BlockState(), CSePa_Painter::kPickBlock);
    Move(view.get(), inside + QPoint(1, 1));
    {
        StdoutCapture quiet;
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, inside + QPoint(1, 1));
    }
    EXPECT_EQ(painter.BlockState(), CSePa_Painter::kNoBlock);
    const std::vector<quint32> pick = Flags(updates);
    // The pick gesture emits four updates, and the last two must be 8 from the preview move and 1
    // from the pick at release.
    ASSERT_EQ(pick.size(), 4u);
    EXPECT_EQ(pick[2], 8u);
    EXPECT_EQ(pick[3], 1u);
    updates.clear();

    // Fill: press opens the block, release fills, moves ask for nothing but a repaint.
    SetMode(8);
    {
        StdoutCapture quiet;
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, inside);
        EXPECT_EQ(painter.BlockState(), CSePa_Painter::kFillBlock);
        Move(view.get(), inside + QPoint(2, 2));
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, inside + QPoint(2, 2));
    }
    EXPECT_EQ(painter.BlockState(), CSePa_Painter::kNoBlock);
    const std::vector<quint32> fill = Flags(updates);
    // The fill gesture emits three updates: the move asks only for a repaint with 0, and the
    // release ends with 1.
    ASSERT_EQ(fill.size(), 3u);
    EXPECT_EQ(fill[1], 0u);
    EXPECT_EQ(fill[2], 1u);
    updates.clear();

    // No tool: the left button pans and opens no block.
    SetMode(0);
    // With no tool the left button starts a pan, opens no block and emits only 0 and 4.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_TRUE(view->IsDragging());
    EXPECT_EQ(painter.BlockState(), CSePa_Painter::kNoBlock);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(Flags(updates), (std::vector<quint32>{0, 4}));
}

TEST_F(SePaImageTest, RightButtonPansAndShowsTheSourceInEveryMode)
{
    for (const int mode : {0, 1, 6, 8}) {
        SetMode(mode);
        QSignalSpy updates(view.get(), &CSePa_Image::SigUpdate);
        // In every mode the right button switches the display to the source and starts a pan
        // without opening a painter block.
        QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 300));
        EXPECT_TRUE(view->IsShowingSource()) << mode;
        EXPECT_TRUE(view->IsDragging()) << mode;
        EXPECT_EQ(painter.BlockState(), CSePa_Painter::kNoBlock) << mode;
        QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 300));
        EXPECT_FALSE(view->IsShowingSource());
        const std::vector<quint32> flags = Flags(updates);
        ASSERT_EQ(flags.size(), 2u);
        // Press and release emit exactly two updates; the first is exactly 1 and the second must
        // include bit 1, because the display changes back at release.
        EXPECT_EQ(flags[0], 1u) << mode;
        EXPECT_TRUE(flags[1] & 1u) << mode;
    }
}

TEST_F(SePaImageTest, PanMovesTheCentreWithThePointer)
{
    view->SetZoom(QPointF(0.5, 0.5), 2.0f);
    // The press is at the view centre, and the pointer then moves 100 pixels to the left.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    Move(view.get(), QPoint(300, 300));
    // 100 / 800 x panScale 1 / zoom 2.
    EXPECT_NEAR(view->Centre().x(), 0.5 + 0.0625, 1e-6);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));

    SetMode(1);
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
    // A 2-pixel move from the press does not yet count as a drag move, while 3 pixels do; the
    // release resets the flag.
    Move(view.get(), QPoint(402, 300));
    EXPECT_FALSE(view->IsDragMoved());
    Move(view.get(), QPoint(403, 300));
    EXPECT_TRUE(view->IsDragMoved());
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(403, 300));
    EXPECT_FALSE(view->IsDragMoved());
}

TEST_F(SePaImageTest, PerspectivePickReportsTheRelativePosition)
{
    // Pick mode 1 reports the relative x of the pointer and mode 2 the relative y.
    for (const int pick : {1, 2}) {
        host.pickMode = pick;
        QSignalSpy values(view.get(), &CSePa_Image::SigSetPerspective);
        QSignalSpy updates(view.get(), &CSePa_Image::SigUpdate);
        StdoutCapture log;
        // The pointer is moved first so that the view knows its position before the press.
        Move(view.get(), QPoint(200, 250));
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 250));
        // A pick press starts no pan.
        EXPECT_FALSE(view->IsDragging());
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 250));
        const std::string text = log.text();
        EXPECT_NE(text.find("CSePa_Image::mousePressEvent() -> Begin pick perspective."), std::string::npos);
        EXPECT_NE(text.find("CSePa_Image::mouseReleaseEvent() -> End pick perspective."), std::string::npos);
        ASSERT_EQ(values.count(), 1);
        // (200, 250) on (0, 100, 800, 400): x 0.25, y 0.375.
        EXPECT_NEAR(values.at(0).at(0).toFloat(), pick == 1 ? 0.25f : 0.375f, 1e-6);
        EXPECT_EQ(updates.last().at(0).toUInt(), 1u);
    }
    // Released over the band: no value.
    QSignalSpy values(view.get(), &CSePa_Image::SigSetPerspective);
    // y 50 lies in the band above the drawn rectangle, which starts at y 100, so the release
    // reports no value.
    Move(view.get(), QPoint(200, 50));
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    EXPECT_EQ(values.count(), 0);
}

TEST_F(SePaImageTest, EnterAndLeave)
{
    QSignalSpy entered(view.get(), &CSePa_Image::SigImageEntered);
    QSignalSpy updates(view.get(), &CSePa_Image::SigUpdate);
    StdoutCapture log;
    // The enter point (10, 150) is inside the drawn rectangle, so SigImageEntered fires exactly
    // once.
    QEnterEvent enter(QPointF(10, 150), QPointF(10, 150), view->mapToGlobal(QPointF(10, 150)));
    QApplication::sendEvent(view.get(), &enter);
    EXPECT_EQ(entered.count(), 1);
    Move(view.get(), QPoint(200, 300));
    EXPECT_EQ(view->CursorPos(), QPoint(200, 300));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    const std::string text = log.text();
    // The log shows the on-mask controls switched on at enter and off at leave.
    EXPECT_NE(text.find("CSePa_Image::SetOnMaskControlsVisible(): 1"), std::string::npos);
    EXPECT_NE(text.find("CSePa_Image::SetOnMaskControlsVisible(): 0"), std::string::npos);
    // Leaving resets the hover and cursor positions to (-1, -1) and ends with update 4.
    EXPECT_EQ(view->HoverPos(), QPoint(-1, -1));
    EXPECT_EQ(view->CursorPos(), QPoint(-1, -1));
    EXPECT_EQ(updates.last().at(0).toUInt(), 4u);

    // During a stroke the cursor stays where the last brush was.
    SetMode(1);
    {
        StdoutCapture quiet;
        Move(view.get(), QPoint(200, 300));
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
        // A leave during an open stroke keeps the cursor at the last brush position and ends with
        // update 0 instead of 4.
        QApplication::sendEvent(view.get(), &leave);
        EXPECT_EQ(view->CursorPos(), QPoint(200, 300));
        EXPECT_EQ(updates.last().at(0).toUInt(), 0u);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    }
}

TEST_F(SePaImageTest, BrushMovesRepaintOnlyTheBrushRectangles)
{
    SetMode(1);
    // Two positions 60 pixels apart each get a refresh, so the view holds both a current and a
    // previous brush rectangle.
    Move(view.get(), QPoint(200, 300));
    view->Refresh(4);
    Move(view.get(), QPoint(260, 300));
    {
        StdoutCapture quiet;
        view->Refresh(4);
    }
    const SSePa_BrushArea brush = painter.GetBrushArea();
    ASSERT_TRUE(brush.IsUsable());
    // Both rectangles follow from the pointer position, the brush size in pixels and the display
    // scale of 2.
    EXPECT_EQ(view->BrushRect(), SePaView::BrushRect(QPoint(260, 300), brush.sizePx, 2.0f));
    EXPECT_EQ(view->PreviousBrushRect(), SePaView::BrushRect(QPoint(200, 300), brush.sizePx, 2.0f));
    QRegion expected;
    // The expected brush region is the union of the previous and the current rectangle, each grown
    // by 2 pixels on every side.
    expected += view->PreviousBrushRect().adjusted(-2, -2, 2, 2);
    expected += view->BrushRect().adjusted(-2, -2, 2, 2);
    EXPECT_EQ(view->GetBrushRegion(), expected);
    ASSERT_FALSE(view->GetBrushRegion().isEmpty());
    QCoreApplication::processEvents();

    PaintRegionFilter filter;
    view->installEventFilter(&filter);
    // After this refresh the paint event covers only the brush region clipped to the widget, not
    // the whole widget.
    view->Refresh(36);
    QCoreApplication::processEvents();
    ASSERT_FALSE(filter.regions.empty());
    // The paint event's region is the brush region within the widget.
    EXPECT_EQ(filter.regions.back(), view->GetBrushRegion() & view->rect());
    EXPECT_NE(filter.regions.back(), QRegion(view->rect()));
    filter.regions.clear();
    // A refresh with 33 repaints the whole widget.
    view->Refresh(33);
    QCoreApplication::processEvents();
    ASSERT_FALSE(filter.regions.empty());
    EXPECT_EQ(filter.regions.back(), QRegion(view->rect()));
    view->removeEventFilter(&filter);

    // Outside the brush modes there is no rectangle.
    SetMode(0);
    view->Refresh(4);
    EXPECT_TRUE(view->BrushRect().isNull());
    EXPECT_TRUE(view->GetBrushRegion().isEmpty());
}

TEST_F(SePaImageTest, DisplayImageFollowsTheWorkImageOrTheSource)
{
    // The work image is the preview; poison it to tell the two apart.
    PoisonWorkImage(0x1234);
    view->Refresh(1);
    EXPECT_EQ(view->DisplayImage().pixel(10, 10) & 0xFFFFFF, 0x121212u);
    // While the right button is held the display shows the source, each 16-bit preview channel
    // shifted down by 8.
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 300));
    view->Refresh(1);
    EXPECT_EQ(view->DisplayImage().pixel(10, 10) & 0xFFFFFF,
              quint32(kPreviewRgb[0] >> 8) << 16 | quint32(kPreviewRgb[1] >> 8) << 8 | quint32(kPreviewRgb[2] >> 8));
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 300));
    view->Refresh(1);
    EXPECT_EQ(view->DisplayImage().pixel(10, 10) & 0xFFFFFF, 0x121212u);

    // An invalid source leaves the display alone; ClearImage empties it.
    window.preview.clear();
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 300));
    view->Refresh(1);
    EXPECT_EQ(view->DisplayImage().pixel(10, 10) & 0xFFFFFF, 0x121212u);
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 300));
    view->ClearImage();
    EXPECT_TRUE(view->DisplayImage().isNull());
}

TEST_F(SePaImageTest, PaintingFillsTheDrawnRectangle)
{
    // 0x8080 shows as grey 0x80; with no mask container nothing is overlaid on it.
    PoisonWorkImage(0x8080);
    host.maskContainer = nullptr;
    view->Refresh(1);
    const QImage shot = view->grab().toImage();
    // (400, 300) and the bottom-right pixel (799, 499) lie in the drawn rectangle (0, 100, 800,
    // 400); (400, 50) lies in the band above it.
    EXPECT_EQ(shot.pixel(400, 300) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(shot.pixel(799, 499) & 0xFFFFFF, 0x808080u);
    EXPECT_NE(shot.pixel(400, 50) & 0xFFFFFF, 0x808080u);
}

TEST_F(SePaImageTest, PerspectiveGuideLineIsWhiteOverADarkerLine)
{
    PoisonWorkImage(0x8080);
    view->Refresh(1);
    host.pickMode = 1;
    Move(view.get(), QPoint(300, 250));
    const QImage shot = view->grab().toImage();
    // The guide is a one-pixel white column at the pointer's x, with darker pixels of a fixed
    // value on both sides.
    EXPECT_EQ(shot.pixel(300, 350) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(299, 350) & 0xFFFFFF, 0x2E2E2Eu);
    EXPECT_EQ(shot.pixel(301, 350) & 0xFFFFFF, 0x2E2E2Eu);
}

TEST_F(SePaImageTest, OverrideCursorOfAnotherWindowSurvives)
{
    // An override cursor set by another window is pushed before the view sets its own.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetMode(6);
    QCursor::setPos(view->mapToGlobal(QPoint(200, 300)));
    view->Refresh(0);
    // Offscreen the pointer may not move; the cursor is then the other window's either way.
    if (view->rect().contains(view->mapFromGlobal(QCursor::pos()))) {
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), g_CursorPipette->hotSpot());
        SetMode(8);
        view->Refresh(0);
        EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), g_CursorFill->hotSpot());
    }
    // Hiding the view removes only its own cursor: the wait cursor is back on top, and one more
    // restore empties the stack.
    view->hide();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SePaImageTest, ShortcutsReachTheZoomSlots)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shortcuts.ini");
    {
        QFile file(path);
        // The file defines three keys under the section the view reads from.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SelectivePainter]\nzoomIn=Ctrl+Shift+F1\nzoomOut=Ctrl+Shift+F2\nzoom1To1=Ctrl+Shift+F3\n");
    }
    SetImages(2400, 1200);
    Ready();
    view->Refresh(1);
    CShortcutManager manager(path);
    view->InitShortcuts(&manager);
    const QList<QShortcut*> shortcuts = view->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 3);
    for (QShortcut* s : shortcuts) {
        const float before = view->Zoom();
        // Emitting activated calls the connected slot directly. findChildren gives no fixed order,
        // so each shortcut is identified by its key suffix.
        emit s->activated();
        const QString keys = s->key().toString();
        // F1 zooms in by 1.1, F2 zooms out but not below 1, and F3 goes to 1:1, which is 3 for
        // 2400 x 1200 in 800 x 600.
        if (keys.endsWith("F1")) EXPECT_FLOAT_EQ(view->Zoom(), before * 1.1f);
        else if (keys.endsWith("F2")) EXPECT_FLOAT_EQ(view->Zoom(), std::max(1.0f, before * float(1.0 / 1.1)));
        else EXPECT_FLOAT_EQ(view->Zoom(), 3.0f);
    }

    // A manager built from a missing file and a null manager both leave the view without any
    // shortcut.
    CShortcutManager empty(dir.filePath("missing.ini"));
    CSePa_Image other(&host);
    other.InitShortcuts(&empty);
    other.InitShortcuts(nullptr);
    EXPECT_TRUE(other.findChildren<QShortcut*>().isEmpty());
}

TEST(SePaImageWithoutPainter, ActsWithoutAToolAndDrawsNothingElse)
{
    FakeHost host;
    CSePa_Image view(&host);
    view.resize(300, 200);
    view.show();
    // Without images the maximum zoom is 0, and gestures, double click and wheel all leave zoom 1
    // and an empty display.
    EXPECT_FLOAT_EQ(view.GetMaxZoom(), 0.0f);
    view.Refresh(0xFFFFFFFF);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(&view, QPoint(20, 20));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    view.OnWheel(120);
    EXPECT_FLOAT_EQ(view.Zoom(), 1.0f);
    EXPECT_TRUE(view.DisplayImage().isNull());
    // With nothing drawn, every widget point maps to the image pixel (-1, -1).
    EXPECT_EQ(view.MapToImagePixel(QPoint(20, 20)), QPoint(-1, -1));
    (void)view.grab();
    // A view with a null host must survive a full refresh and a leave event, and keep its cursor
    // at (-1, -1).
    CSePa_Image orphan(nullptr);
    orphan.Refresh(0xFFFFFFFF);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&orphan, &leave);
    EXPECT_EQ(orphan.CursorPos(), QPoint(-1, -1));
}

TEST_F(SePaImageTest, OverlayIsBlendedAtTheOwnersOpacity)
{
    // The white work image and a fully set mask make the blend easy to predict: halfway between
    // mask colour and white, e.g. red (200 + 255) / 2 = 227.
    PoisonWorkImage(0xFFFF);
    host.colour = QColor(200, 40, 100);
    FillUniform(Mask(CSePa_MaskDescription::FromId(0, 0)), 65535);
    masks.RefreshOverlay();
    view->Refresh(1);
    ASSERT_FALSE(masks.GetOverlayImage()->isNull());
    const QColor seen = view->grab().toImage().pixelColor(400, 300);
    EXPECT_NEAR(seen.red(), (200 + 255) / 2, 2);
    EXPECT_NEAR(seen.green(), (40 + 255) / 2, 2);
    EXPECT_NEAR(seen.blue(), (100 + 255) / 2, 2);

    // Without an owner opacity the image shows unchanged; an overlay of another size is never drawn.
    host.overlayOpacity = 0.0f;
    EXPECT_EQ(view->grab().toImage().pixel(400, 300) & 0xFFFFFF, 0xFFFFFFu);
    host.overlayOpacity = 0.5f;
    // The masks are made 200 x 100 while the images stay 400 x 200; an overlay of that size is not
    // drawn, so the pixel stays white.
    Ready(CSePa_MaskDescription::FromId(0, 0), 0.5f, QSize(200, 100));
    FillUniform(Mask(CSePa_MaskDescription::FromId(0, 0)), 65535);
    masks.RefreshOverlay();
    PoisonWorkImage(0xFFFF);
    view->Refresh(1);
    ASSERT_FALSE(masks.GetOverlayImage()->isNull());
    EXPECT_EQ(view->grab().toImage().pixel(400, 300) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(SePaImageTest, HelperGridOnlyOnLargeDrawnImages)
{
    PoisonWorkImage(0x8080);
    view->Refresh(1);
    host.pickMode = 1;
    // Bright pixels left of the guide line (the grid) on a grey image.
    const auto gridPixels = [&](const QPoint& guide) {
        Move(view.get(), guide);
        const QImage shot = view->grab().toImage();
        int n = 0;
        const QRect d = view->DrawnRect();
        for (int y = d.top(); y <= d.bottom(); ++y)
            for (int x = d.left(); x < guide.x() - 3; ++x) n += qGray(shot.pixel(x, y)) > 0x80 + 20;
        return n;
    };
    EXPECT_GT(gridPixels(QPoint(400, 300)), 100);
    // With the horizontal helper off, only the line is drawn and no pixel is brightened.
    host.horizontalHelper = false;
    EXPECT_EQ(gridPixels(QPoint(400, 300)), 0);
    host.horizontalHelper = true;

    // A drawn 300 x 400 image is too small for the grid: the line alone.
    SetImages(300, 400);
    Ready();
    PoisonWorkImage(0x8080);
    view->resize(300, 400);
    view->Refresh(1);
    ASSERT_EQ(view->DrawnRect().size(), QSize(300, 400));
    EXPECT_EQ(gridPixels(QPoint(200, 200)), 0);
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixel(200, 100) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(SePaImageTest, ARadarClickWithoutOverviewKeepsTheCentreInRange)
{
    // At the fitted zoom the whole picture is visible, so an out-of-range centre is pulled back to
    // (0.5, 0.5).
    view->OnSetZoomCenter(QPointF(-1, -1));
    EXPECT_EQ(view->Centre(), QPointF(0.5, 0.5));
    view->SetZoom(QPointF(0.5, 0.5), 2.0f);
    view->OnSetZoomCenter(QPointF(-1, -1));
    // At zoom 2 the image is 1600 x 800 in an 800 x 600 view: centres in [0.25, 0.75] x [0.375, 0.625].
    EXPECT_NEAR(view->Centre().x(), 0.25, 1e-6);
    EXPECT_NEAR(view->Centre().y(), 0.375, 1e-6);
}
