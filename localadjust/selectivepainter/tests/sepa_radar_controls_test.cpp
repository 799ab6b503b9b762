/*
 * Tests the radar overview widget and the main controls panel that holds it. The radar fixture
 * shows a fixed-size radar over a uniform grey 2:1 overview. Its tests check the mapping between
 * relative and widget coordinates, the frame or cross drawn for the zoom area, the signals sent
 * for mouse and wheel input, and that storing a zoom area does not repaint. The controls fixture
 * builds an image view over 2400 x 1200 images and registers it with the host before the controls
 * are constructed. Its tests check sizes, the link to the view's zoom, enabling by host state, and
 * restoring the collapsible radar.
 */
#include "selective_painter_test_support.h"

#include "sepa_image.h"
#include "sepa_main_controls.h"
#include "sepa_radar.h"

#include "gui/hdr_collapsible.h"
#include "gui/slider.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace sepa_test;

namespace {

// A 270 x 202 radar with margin 3 over a 400 x 200 overview: the overview lies at (3, 35, 264, 132).
class SePaRadarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The inner area is 264 x 196. A 2:1 overview fitted to 264 wide is 132 high, and centring
        // it gives top 3 + (196 - 132) / 2 = 35, which is the rectangle the tests expect.
        radar.setFixedSize(270, 202);
        QImage overview(400, 200, QImage::Format_RGB32);
        overview.fill(QColor(0x80, 0x80, 0x80));
        radar.setPixmap(QPixmap::fromImage(overview));
        radar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&radar));
    }
    CSePa_Radar radar;
};

}  // namespace

TEST_F(SePaRadarTest, OverviewIsCentredAndMapped)
{
    EXPECT_EQ(radar.RadarImageRect(), QRect(3, 35, 264, 132));
    (void)radar.grab();   // the paint stores the rectangle the mappings use
    EXPECT_EQ(radar.RelativeToRadar(QPointF(0, 0)), QPoint(3, 35));
    // (1, 1) maps to the inclusive bottom-right pixel: 3 + 264 - 1 = 266 and 35 + 132 - 1 = 166.
    EXPECT_EQ(radar.RelativeToRadar(QPointF(1, 1)), QPoint(266, 166));
    // x = 1 lies left of the overview's left edge at 3, so the relative x comes out negative
    // rather than clamped to 0.
    EXPECT_LT(radar.RadarToRelative(QPoint(1, 100)).x(), 0.0);
    // 135 = 3 + 132 and 101 = 35 + 66 are the overview's middle, so they map back to about (0.5,
    // 0.5).
    const QPointF centre = radar.RadarToRelative(QPoint(135, 101));
    EXPECT_NEAR(centre.x(), 0.5, 0.01);
    EXPECT_NEAR(centre.y(), 0.5, 0.01);
}

TEST_F(SePaRadarTest, FrameAroundTheVisiblePart)
{
    // With the whole image as zoom area, the frame runs along the overview's own edges: x 3 and
    // 266, y 35 and 166.
    radar.OnSetZoomAera(Helper::CRectF{0, 0, 1, 1});
    const QImage whole = radar.grab().toImage();
    for (const QPoint p : {QPoint(3, 100), QPoint(266, 100), QPoint(100, 35), QPoint(100, 166)})
        EXPECT_EQ(whole.pixel(p) & 0xFFFFFF, 0xFFFFFFu) << p.x() << "," << p.y();
    EXPECT_EQ(whole.pixel(100, 100) & 0xFFFFFF, 0x808080u);
    const QRgb background = radar.GetBackgroundColor().rgb() & 0xFFFFFF;
    // y = 10 lies above the overview's top at 35, so only the widget background shows there.
    EXPECT_EQ(whole.pixel(100, 10) & 0xFFFFFF, background);

    // A part under 5 x 5 radar pixels gets a cross at its centre instead of a frame.
    radar.OnSetZoomAera(Helper::CRectF{0.5, 0.5, 0.01, 0.01});
    const QImage small = radar.grab().toImage();
    // The cross is searched for in a 7 x 7 square around the zoom rectangle's centre, and at least
    // 5 white pixels must be found.
    const QRect zoom = radar.ZoomRectInRadar();
    const QPoint c((zoom.left() + zoom.right()) / 2, (zoom.top() + zoom.bottom()) / 2);
    int white = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) white += (small.pixel(c + QPoint(dx, dy)) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_GE(white, 5);
    // The left edge that carried the frame before is no longer white, so the earlier frame is not
    // left behind.
    EXPECT_NE(small.pixel(3, 100) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(SePaRadarTest, ClicksDragsAndWheel)
{
    QSignalSpy centres(&radar, &CSePa_Radar::SigSetZoomCenter);
    QSignalSpy wheels(&radar, &CSePa_Radar::SigWheel);
    // A press emits a centre, a move while pressed emits another, and moves after the release emit
    // nothing.
    QTest::mousePress(&radar, Qt::LeftButton, Qt::NoModifier, QPoint(135, 101));
    EXPECT_EQ(centres.count(), 1);
    QTest::mouseMove(&radar, QPoint(140, 101));
    EXPECT_EQ(centres.count(), 2);
    QTest::mouseRelease(&radar, Qt::LeftButton, Qt::NoModifier, QPoint(140, 101));
    QTest::mouseMove(&radar, QPoint(150, 101));
    EXPECT_EQ(centres.count(), 2);
    QWheelEvent wheel(QPointF(100, 100), radar.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&radar, &wheel);
    ASSERT_EQ(wheels.count(), 1);
    // The wheel's vertical angle delta of -120 is passed on unchanged as the signal's first
    // argument.
    EXPECT_EQ(wheels.at(0).at(0).toInt(), -120);

    // Before any overview a click asks for (-1, -1).
    radar.clear();
    // Before this point the radar's pixmap has been cleared, and the spy is emptied so that only
    // the next click is counted.
    centres.clear();
    QTest::mousePress(&radar, Qt::LeftButton, Qt::NoModifier, QPoint(135, 101));
    ASSERT_EQ(centres.count(), 1);
    EXPECT_EQ(centres.at(0).at(0).toPointF(), QPointF(-1, -1));
}

TEST_F(SePaRadarTest, StoringTheAreaDoesNotRepaint)
{
    // Paints left over from show() are processed first, so the counter only sees paints caused by
    // OnSetZoomAera.
    QCoreApplication::processEvents();
    int paints = 0;
    struct Counter : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override { if (e->type() == QEvent::Paint) ++*n; return false; }
    } counter;
    counter.n = &paints;
    radar.installEventFilter(&counter);
    radar.OnSetZoomAera(Helper::CRectF{0.1, 0.1, 0.5, 0.5});
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 0);
    EXPECT_NEAR(radar.ZoomArea().width, 0.5, 1e-12);
    radar.removeEventFilter(&counter);
}

namespace {

class SePaMainControlsTest : public SePaPainterFixture
{
protected:
    void SetUp() override
    {
        SePaPainterFixture::SetUp();
        SetImages(2400, 1200);
        Ready();
        // The painter and the view are registered on the host before the controls are built,
        // because the controls reach them through the host.
        host.painter = &painter;
        view = std::make_unique<CSePa_Image>(&host);
        host.imageView = view.get();
        view->resize(800, 600);
        view->show();
        view->Refresh(1);
        controls = std::make_unique<CSePa_MainControls>(&host, nullptr);
        controls->show();
    }
    void TearDown() override
    {
        // The controls are destroyed before the view, the reverse of construction order.
        controls.reset();
        view.reset();
    }
    std::unique_ptr<CSePa_Image> view;
    std::unique_ptr<CSePa_MainControls> controls;
};

}  // namespace

TEST_F(SePaMainControlsTest, Construction)
{
    EXPECT_EQ(controls->width(), 300);
    EXPECT_EQ(controls->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(controls->Radar()->size(), QSize(270, 202));
    EXPECT_EQ(controls->ZoomOneToOneButton()->size(), QSize(26, 26));
    EXPECT_FALSE(controls->ZoomOneToOneButton()->icon().isNull());
    EXPECT_EQ(controls->ZoomSlider()->width(), 228);
    EXPECT_EQ(controls->Owner(), &host);

    // The button reaches the view's 1:1 zoom, the slider's end its maximum.
    emit controls->ZoomOneToOneButton()->pressed();
    // The test expects zoom 3.0 for this 2400 x 1200 image in the 800 x 600 view.
    EXPECT_FLOAT_EQ(view->Zoom(), 3.0f);
    // Setting the slider to its end without the second flag still moves the view, to its maximum
    // zoom.
    controls->ZoomSlider()->SetFactor(1.0f, false);
    EXPECT_NEAR(view->Zoom(), view->GetMaxZoom(), 1e-3);
}

TEST_F(SePaMainControlsTest, UpdateFollowsTheView)
{
    controls->Update(2);
    const QPixmap overview = controls->Radar()->pixmap();
    ASSERT_FALSE(overview.isNull());
    // The label's 270 x 202 contents fitted to 2:1.
    EXPECT_EQ(overview.size(), QSize(270, 135));

    QSignalSpy moved(controls->ZoomSlider(), &GUI::CSlider::SigValueChanged);
    view->SetZoom(QPointF(0.5, 0.5), 2.0f);
    controls->Update(0);
    EXPECT_NEAR(controls->ZoomSlider()->GetFactor(), view->GetZoomFactor(), 0.01);
    // Update moves the slider to the view's zoom factor without emitting SigValueChanged.
    EXPECT_EQ(moved.count(), 0);
    EXPECT_TRUE(controls->ZoomOneToOneButton()->isEnabled());
    view->OnZoom1To1();
    controls->Update(0);
    // The 1:1 button is disabled only while the view already is at 1:1.
    EXPECT_FALSE(controls->ZoomOneToOneButton()->isEnabled());

    EXPECT_TRUE(controls->isEnabled());
    host.centralPage = 1;
    controls->Update(0);
    // A central page other than 0, or a pick mode other than 0, disables the whole panel, and
    // resetting both enables it again.
    EXPECT_FALSE(controls->isEnabled());
    host.centralPage = 0;
    host.pickMode = 2;
    controls->Update(0);
    EXPECT_FALSE(controls->isEnabled());
    host.pickMode = 0;
    controls->Update(0);
    EXPECT_TRUE(controls->isEnabled());

    // Without a preview the overview stays.
    window.preview.clear();
    controls->Update(2);
    EXPECT_EQ(controls->Radar()->pixmap().size(), QSize(270, 135));
}

TEST_F(SePaMainControlsTest, RestoreRadarState)
{
    controls->Update(2);
    controls->Radar()->OnSetZoomAera(Helper::CRectF{0.2, 0.2, 0.1, 0.1});
    struct Case { bool stored; bool collapsed; bool open; };
    for (const Case& c : {Case{false, false, true}, Case{true, true, false}, Case{true, false, true}}) {
        window.collapsibles.clear();
        if (c.stored) window.collapsibles.insert("SelectivePainter/Radar", c.collapsed);
        // The collapsible is first set opposite to the expected result, so a restore that changed
        // nothing would fail.
        controls->Collapsible()->SetExpanded(!c.open);
        controls->RestoreRadarState();
        EXPECT_EQ(controls->Collapsible()->IsExpanded(), c.open) << c.stored << c.collapsed;
    }
    // Restoring also drops the overview pixmap, resets the zoom area to the full width 1.0 and
    // ends any drag.
    EXPECT_TRUE(controls->Radar()->pixmap().isNull());
    EXPECT_NEAR(controls->Radar()->ZoomArea().width, 1.0, 1e-12);
    EXPECT_FALSE(controls->Radar()->IsDragging());
}
