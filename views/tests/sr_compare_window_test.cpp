/*
 * Drives CSRCompareWindow and its parts (top controls, info area and the CSuRe_Image view) through
 * the steps Show takes, then checks geometry, painting, mouse input and shortcuts. The fixture
 * keeps the grey source buffers alive for the window. Prepared runs Prepare, sizes the image
 * widget and calls OnUpdate, which the geometry tests need before reading the view, canvas, radar
 * or lens. Display-mode changes go through the top controls' slot, whose signals reach the info
 * area and the image, so tests change mode that way. Console output of the slots is captured with
 * gtest's stdout capture and either checked or discarded.
 */
#include "sr_compare_window.h"

#include "sr_compare_image.h"

#include "engine_test_support.h"
#include "message_answer_hook.h"
#include "mp_state.h"
#include "shortcuts/shortcut_manager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Uniform images: these tests look at geometry and state, not at which pixel is drawn.
std::vector<unsigned short> Grey(int w, int h, unsigned short v) { return std::vector<unsigned short>(size_t(w) * h * 3, v); }

class SRCompareWindowTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }

    // A request with images of the given sizes (kept by the fixture) and the start centre (0.5, 0.5).
    SSRCompareData Request(int ow, int oh, int pw, int ph)
    {
        // Stored in the fixture so the pointers in the request stay valid while the window uses
        // them.
        original = Grey(ow, oh, 0x4000);
        processed = Grey(pw, ph, 0xC000);
        SSRCompareData d;
        d.pOriginal = original.data();
        d.iOriginalWidth = ow;
        d.iOriginalHeight = oh;
        d.pProcessed = processed.data();
        d.iProcessedWidth = pw;
        d.iProcessedHeight = ph;
        d.fStartCentreX = 0.5f;
        d.fStartCentreY = 0.5f;
        return d;
    }
    // The window prepared as Show prepares it, its view sized so the image area is areaW x areaH, fitted.
    CSuRe_Image* Prepared(const SSRCompareData& d, int areaW, int areaH)
    {
        // Prepare writes to stdout; the capture is read and dropped so it does not reach the test
        // output.
        testing::internal::CaptureStdout();
        window.Prepare(d);
        testing::internal::GetCapturedStdout();
        CSuRe_Image* image = window.Image();
        // The widget is 12 pixels larger than its image area in each direction, as the ImageArea
        // check for 512 x 256 below confirms.
        image->resize(areaW + 12, areaH + 12);
        // Runs the window's update after the resize, before any test reads the geometry.
        window.OnUpdate(0x3E);
        return image;
    }
    static void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held = Qt::LeftButton)
    {
        // Move events carry no changed button; presses, releases and double clicks report the left
        // one, while held gives the buttons down during the event.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    std::vector<unsigned short> original, processed;
    // No parent widget; the window lives as long as the fixture.
    CSRCompareWindow window{nullptr};
};

TEST_F(SRCompareWindowTest, WindowSizeIsEightyFivePercentOfTheScreen)
{
    // Both sides are 85% truncated: 1366 * 0.85 = 1161.1 gives 1161 and 768 * 0.85 = 652.8 gives
    // 652.
    EXPECT_EQ(CSRCompareWindow::WindowSize(QSize(1920, 1080)), QSize(1632, 918));
    EXPECT_EQ(CSRCompareWindow::WindowSize(QSize(1366, 768)), QSize(1161, 652));
}

TEST_F(SRCompareWindowTest, ShowDefaultsAndResults)
{
    // Each case ends the dialog differently; the checks after Show are the same for all three, so
    // the defaults and the cleanup hold whatever the result.
    struct Case { const char* what; std::function<void(CSRCompareWindow&)> end; int result; };
    const Case cases[] = {
        {"accept button", [](CSRCompareWindow& w) { w.PageControls()->AcceptButton()->click(); }, GUI::CDialog::eACCEPTED},
        {"closed otherwise", [](CSRCompareWindow& w) { w.reject(); }, GUI::CDialog::eREJECTED},
        {"closed by the program", [](CSRCompareWindow& w) { w.CloseControlled(); }, GUI::CDialog::eCONTROLLED_CLOSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SSRCompareData d = Request(512, 256, 1024, 512);
        QString title, left, right;
        int mode = -1, zoomMode = -1;
        bool radar = false, lens = true, hadBuffers = false;
        // The hook runs when the modal dialog opens, so state is read while Show is still running;
        // it then ends the dialog the case's way and returns the dialog's result.
        MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
            dialog->show();
            title = window.windowTitle();
            left = window.InfoArea()->LeftCaption()->text();
            right = window.InfoArea()->RightCaption()->text();
            mode = window.TopControls()->DisplayMode();
            zoomMode = window.TopControls()->ZoomMode();
            radar = window.TopControls()->IsRadarEnabled();
            lens = window.TopControls()->IsZoomEnabled();
            // Buffers 2 and 3 exist while the window is open; after Show returns, all five buffers
            // and both images are released.
            hadBuffers = window.Image()->Buffer(2).Data() && window.Image()->Buffer(3).Data();
            c.end(window);
            return dialog->result();
        });
        testing::internal::CaptureStdout();
        const int result = window.Show(d);
        // Show logs the original and processed sizes, and the test looks for that line in the
        // capture.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(title, "Compare view");
        EXPECT_EQ(left, "Compare Window Original Image FAMILY_ZALMO");     // mode 1: original left
        EXPECT_EQ(right, "Compare Window Processed Image FAMILY_ZALMO");
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(zoomMode, 0);
        EXPECT_TRUE(radar);
        EXPECT_FALSE(lens);
        EXPECT_NE(log.find("CSRCompareWindow::Show()-> Original: 512 / 256    Zoomed: 1024 / 512\n"), std::string::npos);
        EXPECT_TRUE(hadBuffers);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(window.Image()->Buffer(i).Data(), nullptr) << i;
        EXPECT_TRUE(window.Image()->ViewImage().isNull());
        EXPECT_TRUE(window.Image()->RadarImage().isNull());
    }
}

TEST_F(SRCompareWindowTest, TitleAndCaptionsFromTheRequestFollowTheMode)
{
    SSRCompareData d = Request(64, 64, 128, 128);
    d.pTitle = u"Vergleich";
    d.pOriginalCaption = u"Vorher";
    d.pProcessedCaption = u"Nachher";
    // The capture stays open across the loop because every mode change logs a line.
    testing::internal::CaptureStdout();
    window.Prepare(d);
    struct Case { int mode; const char* left; const char* right; };
    // Modes 0 and 2 put the processed caption on the left, 1 and 3 the original; an unknown mode
    // such as 7 shows the empty placeholder on both sides.
    const Case cases[] = {{0, "Nachher", "Vorher"}, {1, "Vorher", "Nachher"}, {2, "Nachher", "Vorher"},
                          {3, "Vorher", "Nachher"}, {7, "___EMPTY___", "___EMPTY___"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        window.TopControls()->OnDisplayModeChanged(c.mode);   // tells the info area through its signal
        EXPECT_EQ(window.InfoArea()->LeftCaption()->text(), c.left);
        EXPECT_EQ(window.InfoArea()->RightCaption()->text(), c.right);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(window.windowTitle(), "Vergleich");
}

TEST_F(SRCompareWindowTest, ViewGeometryOfAnOverlayMode)
{
    CSuRe_Image* image = Prepared(Request(512, 256, 1024, 512), 512, 256);
    // The 1024 x 512 processed image fitted to a 512 x 256 area keeps its 2:1 ratio, so the view
    // fills the whole area.
    EXPECT_EQ(image->ImageArea().size(), QSize(512, 256));
    EXPECT_EQ(image->View().size(), QSize(512, 256));

    image->SetViewCentre(0.5, 0.5);
    image->Update(CSuRe_Image::eVIEW);
    // The offset is the view's half size minus the centre times the canvas size: 256 - 0.5 * 1024
    // = -256 and 128 - 0.5 * 512 = -128.
    EXPECT_EQ(image->CanvasOffset(), QPoint(-256, -128));
    EXPECT_EQ(image->VisibleRegion(), QRectF(0.25, 0.25, 0.5, 0.5));
    EXPECT_EQ(image->DividerColumn(), 255);
    // The view bounds and divider also reach the render record the window keeps.
    EXPECT_FLOAT_EQ(window.Data().fViewLeft, 0.25f);
    EXPECT_FLOAT_EQ(window.Data().fViewRight, 0.75f);
    EXPECT_EQ(window.Data().iDividerColumn, 255);

    // The canvas's left edge can reach the middle divider; the top stays at the view's top.
    image->SetViewCentre(0.0, 0.0);
    // Horizontally the centre may reach 0, giving 256 - 0 * 1024 = 256; vertically it is clamped
    // to 0.25 so the canvas still covers the view, giving 128 - 0.25 * 512 = 0.
    EXPECT_EQ(image->CanvasOffset(), QPoint(256, 0));
    EXPECT_DOUBLE_EQ(image->CentreX(), 0.0);
    EXPECT_DOUBLE_EQ(image->CentreY(), 0.25);
    image->SetViewCentre(1.0, 1.0);
    // At centre 1 the horizontal offset puts the canvas's last column, 1023, at the divider; y is
    // clamped to 0.75, giving 128 - 0.75 * 512 = -256.
    EXPECT_EQ(image->CanvasOffset(), QPoint(256 - 1023, -256));
}

TEST_F(SRCompareWindowTest, SideBySideOffsetRange)
{
    CSuRe_Image* image = Prepared(Request(512, 256, 1024, 512), 512, 256);
    testing::internal::CaptureStdout();
    window.TopControls()->OnDisplayModeChanged(2);
    testing::internal::GetCapturedStdout();
    // Side by side, the canvas holds two processed-size halves, 2 * 1024 wide.
    EXPECT_EQ(image->Canvas().width(), 2048);
    image->SetViewCentre(0.0, 0.5);
    EXPECT_EQ(image->CanvasOffset().x(), 0);                   // upper end
    image->SetViewCentre(1.0, 0.5);
    // That is 256 - 1024 = -768.
    EXPECT_EQ(image->CanvasOffset().x(), 512 / 2 - 2048 / 2);  // view width / 2 - canvas width / 2
}

TEST_F(SRCompareWindowTest, SmallProcessedImagePansToTheDividerAndIsNotZoomedIn)
{
    CSuRe_Image* image = Prepared(Request(150, 100, 300, 200), 800, 600);
    EXPECT_EQ(image->View().size(), QSize(600, 200));   // twice the processed width
    image->SetViewCentre(0.0, 0.5);
    EXPECT_EQ(image->CanvasOffset().x(), 300);          // the canvas's left edge at the middle divider
    image->Update(CSuRe_Image::eVIEW);
    // A processed image that fits inside the area counts as not zoomed in, and the radar button
    // follows that state.
    EXPECT_FALSE(image->IsZoomedIn());
    EXPECT_FALSE(window.TopControls()->RadarButton()->isEnabled());

    // A 4000 x 3000 processed image exceeds the 800 x 600 area, which turns zoom-in and the radar
    // button on.
    image = Prepared(Request(2000, 1500, 4000, 3000), 800, 600);
    EXPECT_TRUE(image->IsZoomedIn());
    EXPECT_TRUE(window.TopControls()->RadarButton()->isEnabled());
}

TEST_F(SRCompareWindowTest, TopControlSlotsLogAndAskForUpdates)
{
    CSuRe_Image* image = Prepared(Request(512, 256, 1024, 512), 512, 256);
    image->SetViewCentre(0.2, 0.3);
    // Kept to check that the first mode change leaves the pan position alone.
    const QPoint kept = image->CanvasOffset();
    CSuRe_TopControls* top = window.TopControls();
    // The spies record each SigUpdate flags argument and count the mode-change signals.
    QSignalSpy updates(top, &CSuRe_TopControls::SigUpdate);
    QSignalSpy modes(top, &CSuRe_TopControls::SigDisplayModeChanged);

    struct Case { const char* what; std::function<void()> act; const char* log; int flags; };
    // Changes between overlay and side-by-side modes send 0x12 and changes within one kind send
    // 0x10; placement changes log but send no update, marked -1 here.
    const Case cases[] = {
        {"overlay to overlay", [&] { top->OnDisplayModeChanged(0); }, "CSuRe_TopControls::OnDisplayModeChanged() -> 0\n", 0x10},
        {"overlay to side by side", [&] { top->OnDisplayModeChanged(2); }, "CSuRe_TopControls::OnDisplayModeChanged() -> 2\n", 0x12},
        {"side by side to side by side", [&] { top->OnDisplayModeChanged(3); }, "CSuRe_TopControls::OnDisplayModeChanged() -> 3\n", 0x10},
        {"radar off", [&] { top->OnRadarEnabled(false); }, "CSuRe_TopControls::OnRadarEnabled() -> 0\n", 0x10},
        {"lens on", [&] { top->OnZoomEnabled(true); }, "CSuRe_TopControls::OnZoomEnabled() -> 1\n", 0xC0},
        {"lens off", [&] { top->OnZoomEnabled(false); }, "CSuRe_TopControls::OnZoomEnabled() -> 0\n", 0x01},
        {"placement 1", [&] { top->OnZoomModeChanged(1); }, "CSuRe_TopControls::OnZoomModeChanged() -> 1\n", -1},
        {"placement 5", [&] { top->OnZoomModeChanged(5); }, "CSuRe_TopControls::OnZoomModeChanged() -> 5\n", -1},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updates.clear();
        testing::internal::CaptureStdout();
        c.act();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        if (c.flags < 0) {
            EXPECT_EQ(updates.count(), 0);
        } else {
            ASSERT_EQ(updates.count(), 1);
            EXPECT_EQ(updates.at(0).at(0).toUInt(), quint32(c.flags));
        }
        if (first) { EXPECT_EQ(image->CanvasOffset(), kept); }   // 1 -> 0 keeps the view where it was
        first = false;
    }
    // Only the three display-mode calls emit SigDisplayModeChanged.
    EXPECT_EQ(modes.count(), 3);
    EXPECT_EQ(top->ZoomMode(), 1);   // id 5 left it alone
    EXPECT_FALSE(top->IsRadarEnabled());
}

TEST_F(SRCompareWindowTest, CheckerboardsAndRadarPlacement)
{
    CSuRe_Image* image = Prepared(Request(1500, 1000, 3000, 2000), 1500, 1000);
    // Expected board colours: the engine's scaled background at a percentage, made opaque.
    const auto colour = [](int percent) { return QRgb(0xFF000000u | unsigned(MP_UI_GetScaledBackgroundColor(percent))); };
    // The area board alternates 50% and 60% in 10-pixel squares, so (10, 0) and (0, 10) change
    // colour and (19, 19) is back to the first.
    EXPECT_EQ(image->AreaBoard().pixel(0, 0), colour(50));
    EXPECT_EQ(image->AreaBoard().pixel(10, 0), colour(60));
    EXPECT_EQ(image->AreaBoard().pixel(0, 10), colour(60));
    EXPECT_EQ(image->AreaBoard().pixel(19, 19), colour(50));
    // The radar board uses the same squares at 35% and 45%.
    EXPECT_EQ(image->RadarBoard().pixel(0, 0), colour(35));
    EXPECT_EQ(image->RadarBoard().pixel(10, 0), colour(45));
    EXPECT_EQ(image->RadarBox().size(), QSize(300, 200));

    // A quarter of the area fitted to 3:2: 375 x 250; 42 from the left in mode 1, 29 off the far edge.
    EXPECT_EQ(image->Radar(), QRect(42, 999 - 250 - 29, 375, 250));
    EXPECT_EQ(image->RadarFrame(), image->Radar().adjusted(-6, -6, 6, 6));
    EXPECT_TRUE(image->IsRadarShown());
    testing::internal::CaptureStdout();
    window.TopControls()->OnDisplayModeChanged(0);
    testing::internal::GetCapturedStdout();
    // In mode 0 the radar moves to the right side, 29 from the far edge: 1499 - 375 - 29 = 1095.
    EXPECT_EQ(image->Radar().left(), 1499 - 375 - 29);
    EXPECT_TRUE(image->RadarMarker().isValid());
    // The marker shows the visible part of the image inside the radar.
    EXPECT_TRUE(image->Radar().contains(image->RadarMarker()));
    EXPECT_FALSE(image->RadarImage().isNull());

    // Painted: the radar's part outside the marker at half the brightness of the part inside it.
    const QImage painted = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect marker = image->RadarMarker();
    const QRgb inside = painted.pixel(marker.center());
    // The outside sample lies 2 pixels inside the radar on whichever side has more than 4 pixels
    // of room beside the marker.
    const QPoint out = marker.left() - image->Radar().left() > 4 ? QPoint(image->Radar().left() + 2, marker.center().y())
                                                                 : QPoint(image->Radar().right() - 2, marker.center().y());
    const QRgb outside = painted.pixel(out);
    // Allows 2 levels for rounding in the halving.
    EXPECT_NEAR(qRed(outside), qRed(inside) / 2, 2);
}

TEST_F(SRCompareWindowTest, MissingImagesShowOnlyTheBackground)
{
    SSRCompareData d = Request(64, 64, 128, 128);
    d.pOriginal = nullptr;
    CSuRe_Image* image = Prepared(d, 400, 300);
    // With a null source buffer no view image is made, so only the background shows.
    EXPECT_TRUE(image->ViewImage().isNull());
    d = Request(64, 64, 0, 0);   // no processed size: no canvas at all
    image = Prepared(d, 400, 300);
    EXPECT_TRUE(image->Canvas().isEmpty());
    EXPECT_TRUE(image->ViewImage().isNull());
    // Without a canvas nothing counts as zoomed in.
    EXPECT_FALSE(image->IsZoomedIn());
}

TEST_F(SRCompareWindowTest, LensSizeCutAndPlacement)
{
    CSuRe_Image* image = Prepared(Request(1500, 1000, 3000, 2000), 1500, 1000);
    testing::internal::CaptureStdout();
    window.TopControls()->OnZoomEnabled(true);
    const QPoint origin = image->ViewOrigin();
    const QPoint inside = origin + QPoint(700, 300);   // in the canvas, above the radar

    ASSERT_TRUE(image->UpdateLens(inside));
    // The region is the canvas part under the lens, 100 x 67 here; the inner image shows it at
    // three times the size, 300 x 201.
    EXPECT_EQ(image->LensRegion().size(), QSize(100, 67));
    EXPECT_EQ(image->LensInner().size(), QSize(300, 201));
    // The lens adds a frame: 12 wider and 11 taller than the inner image.
    EXPECT_EQ(image->Lens().size(), QSize(312, 212));
    // The offset is half the lens size, 312 / 2 and 212 / 2, so the mouse sits at the lens centre.
    EXPECT_EQ(image->Lens().topLeft(), inside - QPoint(156, 106));   // placement 0: centred on the mouse

    // At the canvas's left edge the region is cut and the image inside the lens moves right by 3 x the cut.
    image->SetViewCentre(0.0, 0.5);
    image->Update(CSuRe_Image::eVIEW);
    // Ten pixels right of the canvas's left edge, so a 100-wide region centred there would start
    // 40 pixels before the canvas.
    const QPoint nearEdge = image->ViewOrigin() + QPoint(image->CanvasOffset().x() + 10, 300);
    ASSERT_TRUE(image->UpdateLens(nearEdge));
    // The region keeps its 60 pixels inside the canvas; the 40 cut pixels become 3 * 40 = 120
    // empty lens pixels after the 6-pixel frame, and the inner width is 3 * 60 = 180.
    EXPECT_EQ(image->LensRegion().left(), 0);
    EXPECT_EQ(image->LensRegion().width(), 60);
    EXPECT_EQ(image->LensInner().left() - image->Lens().left(), 6 + 3 * 40);
    EXPECT_EQ(image->LensInner().width(), 180);

    // Placement 1: beside the mouse; near the right edge it changes sides and stays there until the mouse
    // comes within the radar box width + 62 of the left edge.
    image->SetViewCentre(0.5, 0.5);
    image->Update(CSuRe_Image::eVIEW);
    window.TopControls()->OnZoomModeChanged(1);
    const int y = origin.y() + 300;
    struct Step { int x; int side; };
    const int w = image->width();
    // The steps walk right past the switch point w - 361, back to the middle, then left past 361;
    // the side changes only at those points, so the middle gives +1 going right and -1 coming
    // back.
    const Step steps[] = {{w / 2, 1}, {w - 362, 1}, {w - 361, -1}, {w / 2, -1}, {362, -1}, {361, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        ASSERT_TRUE(image->UpdateLens(QPoint(s.x, y)));
        EXPECT_EQ(image->LensSideX(), s.side);
        // On the right side the lens starts 20 past the mouse; on the left its last column is 21
        // before it, so the gap is 20 pixels either way.
        if (s.side > 0) EXPECT_EQ(image->Lens().left(), s.x + 20);
        else EXPECT_EQ(image->Lens().right(), s.x - 20 - 1);
        // In placement 1 the lens top sits 20 below the mouse on both sides.
        EXPECT_EQ(image->Lens().top(), y + 20);
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(SRCompareWindowTest, LeavingHidesTheLens)
{
    CSuRe_Image* image = Prepared(Request(1500, 1000, 3000, 2000), 1500, 1000);
    testing::internal::CaptureStdout();
    window.TopControls()->OnZoomEnabled(true);
    // A move with no button held shows the lens once it is enabled.
    Send(image, QEvent::MouseMove, image->ViewOrigin() + QPoint(700, 300), Qt::NoButton);
    EXPECT_TRUE(image->IsLensShown());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(image, &leave);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(image->IsLensShown());
    EXPECT_NE(log.find("CSuRe_Image::leaveEvent()\n"), std::string::npos);
}

TEST_F(SRCompareWindowTest, MousePansJumpsAndRecentres)
{
    CSuRe_Image* image = Prepared(Request(1500, 1000, 3000, 2000), 1500, 1000);
    const QPoint onCanvas = image->ViewOrigin() + QPoint(700, 300);

    // Panning: the image follows the mouse, one image pixel per mouse pixel.
    image->SetViewCentre(0.5, 0.5);
    const double x0 = image->CentreX(), y0 = image->CentreY();
    // A press on the canvas starts drag mode 1, panning.
    Send(image, QEvent::MouseButtonPress, onCanvas);
    EXPECT_EQ(image->DragMode(), 1);
    Send(image, QEvent::MouseMove, onCanvas + QPoint(-30, 20));
    // Dragging 30 left and 20 down moves the centre 30 processed pixels right and 20 up, as 30 /
    // 3000 and 20 / 2000 of the image, so the image stays under the mouse.
    EXPECT_NEAR(image->CentreX(), x0 + 30.0 / 3000, 1e-9);
    EXPECT_NEAR(image->CentreY(), y0 - 20.0 / 2000, 1e-9);
    Send(image, QEvent::MouseButtonRelease, onCanvas + QPoint(-30, 20), Qt::NoButton);
    EXPECT_EQ(image->DragMode(), 0);

    // Side by side the same step, although the canvas is twice as wide.
    testing::internal::CaptureStdout();
    window.TopControls()->OnDisplayModeChanged(3);
    testing::internal::GetCapturedStdout();
    const QPoint onLeftHalf = image->ViewOrigin() + QPoint(300, 300);
    const double x1 = image->CentreX();
    Send(image, QEvent::MouseButtonPress, onLeftHalf);
    Send(image, QEvent::MouseMove, onLeftHalf + QPoint(-30, 0));
    Send(image, QEvent::MouseButtonRelease, onLeftHalf + QPoint(-30, 0), Qt::NoButton);
    // The step is still divided by the processed width 3000, not by the 6000-wide canvas.
    EXPECT_NEAR(image->CentreX(), x1 + 30.0 / 3000, 1e-9);
    window.TopControls()->OnDisplayModeChanged(1);

    // A press in the radar jumps there and drags in the radar; a double click there does not re-centre.
    ASSERT_TRUE(image->IsRadarShown());
    const QRect radar = image->Radar();
    const QPoint quarter(radar.left() + radar.width() / 4, radar.top() + radar.height() / 4);
    // A point a quarter of the way into the radar maps to centre (0.25, 0.25) within a hundredth,
    // and the drag continues in radar coordinates as mode 2.
    Send(image, QEvent::MouseButtonPress, quarter);
    EXPECT_EQ(image->DragMode(), 2);
    EXPECT_NEAR(image->CentreX(), 0.25, 0.01);
    EXPECT_NEAR(image->CentreY(), 0.25, 0.01);
    Send(image, QEvent::MouseButtonRelease, quarter, Qt::NoButton);
    Send(image, QEvent::MouseButtonDblClick, quarter);
    EXPECT_NEAR(image->CentreX(), 0.25, 0.01);

    // A double click on the canvas resets the centre to exactly (0.5, 0.5).
    Send(image, QEvent::MouseButtonDblClick, onCanvas);
    EXPECT_DOUBLE_EQ(image->CentreX(), 0.5);
    EXPECT_DOUBLE_EQ(image->CentreY(), 0.5);
}

TEST_F(SRCompareWindowTest, ShortcutClicksTheLensToggle)
{
    // Without a manager no shortcut object is made.
    window.InitShortcuts(nullptr);
    EXPECT_TRUE(window.TopControls()->findChildren<QShortcut*>().isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("shortcuts.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One line in the window's section binds toggleZoom to Z.
    file.write("[SRCompareWindow]\ntoggleZoom=Z\n");
    file.close();
    CShortcutManager manager(path);
    window.InitShortcuts(&manager);
    const QList<QShortcut*> shortcuts = window.TopControls()->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence(Qt::Key_Z));
    testing::internal::CaptureStdout();
    // Firing the shortcut clicks the lens toggle, which turns the lens on and logs through the top
    // controls.
    emit shortcuts[0]->activated();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(window.TopControls()->IsZoomEnabled());
}

}  // namespace
