// The colour module's image view, overview, histogram, magnifier and pixel helpers.

#include "cm_module_test_support.h"

#include "cm_update_flags.h"

#include "cm_effects.h"
#include "display_conversion.h"
#include "exposure_views.h"
#include "resampling.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <cstring>

using namespace ColorModule;

namespace {

// Sends a move with no buttons straight to the widget. sendEvent is synchronous, so the view's
// reaction, such as a cursor change or an emitted signal, is in place when this returns.
void MoveMouse(QWidget* widget, const QPointF& p)
{
    QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A left press only, with no release; the tests read the pick right after the press.
void PressMouse(QWidget* widget, const QPointF& p)
{
    QMouseEvent press(QEvent::MouseButtonPress, p, widget->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The widget point of a normalised image point.
QPointF At(const CImage* view, double x, double y)
{
    // Normalised image coordinates run from 0 to 1 across the current image rectangle. With a
    // rectangle of (10, 0, 80, 60), x = 0.5 gives 10 + 40 = 50.
    const QRectF r = view->GetImageRect();
    return QPointF(r.left() + x * r.width(), r.top() + y * r.height());
}

// Compares each of the four fields within 1e-3, as the zoom arithmetic leaves float rounding.
void ExpectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-3);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-3);
}

}   // namespace

// A view of its own, 80 x 60, showing the dialog's result.
class ColourModuleView : public ColourModuleDialog
{
protected:
    // Makes a second view bound to the dialog, replacing any earlier one. Its display image is
    // built after the show so it uses the final size, and the text printed meanwhile is captured
    // and dropped.
    CImage& SmallView(int w = 80, int h = 60)
    {
        m_view = std::make_unique<CImage>(nullptr, m_dialog.get());
        m_view->resize(w, h);
        testing::internal::CaptureStdout();
        m_view->show();
        QApplication::processEvents();
        m_view->Update(eUPDATE_IMAGE);
        testing::internal::GetCapturedStdout();
        return *m_view;
    }
    // The view, made with the dialog, is released before the base teardown runs.
    void TearDown() override
    {
        m_view.reset();
        ColourModuleDialog::TearDown();
    }
    std::unique_ptr<CImage> m_view;
};

// For 800 x 600 in the 80 x 60 view, 1:1 is zoom 10 (800 / 80) and the limit is 100; 1:1 sits at
// slider 0.5, so slider 0.5 maps back to 10. For 8 x 6, smaller than the view, 1:1 and the limit
// are both 1 and the slider sits at 0. One zoom step and one wheel notch of 120 each multiply by
// 1.1, giving 1.21, clamped to 1 for the small image.
TEST_F(ColourModuleView, ZoomLimits)
{
    struct SCase {
        int w, h;
        float oneToOne, max, sliderAtOneToOne;
    };
    for (const SCase& c : {SCase{800, 600, 10.0f, 100.0f, 0.5f}, SCase{8, 6, 1.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.w);
        m_view.reset();
        m_window.SetBands(c.w, c.h);
        ShowDialog();
        CImage& view = SmallView();
        EXPECT_FLOAT_EQ(view.GetZoomFor1To1(1.0f), c.oneToOne);
        EXPECT_FLOAT_EQ(view.GetMaxZoom(), c.max);
        view.SetZoom(QPointF(0.5, 0.5), c.oneToOne);
        EXPECT_NEAR(view.GetZoomSliderPos(), c.sliderAtOneToOne, 1e-5);
        view.SetZoom(QPointF(0.5, 0.5), 1.0f);
        view.SetZoomFromSlider(0.5f);
        EXPECT_NEAR(view.GetZoom(), c.oneToOne, 1e-4);
        view.SetZoom(QPointF(0.5, 0.5), 1.0f);
        view.OnZoomIn();
        view.OnWheel(120);
        EXPECT_FLOAT_EQ(view.GetZoom(), c.w == 8 ? 1.0f : 1.21f);
    }
    // Nothing displayed: every value is 1.
    CImage empty(nullptr, nullptr);
    // A view with no dialog shows nothing, so every zoom value stays at 1 and the slider at 0.
    empty.resize(80, 60);
    empty.show();
    EXPECT_EQ(empty.GetMaxZoom(), 1.0f);
    EXPECT_EQ(empty.GetZoomFor1To1(1.0f), 1.0f);
    EXPECT_EQ(empty.GetZoomSliderPos(), 0.0f);
    empty.OnZoomIn();
    EXPECT_EQ(empty.GetZoom(), 1.0f);
}

// Steps multiply by 1.1: five steps in give 1.1^5 = 1.61051, five out return to 1, and a further
// step out is clamped there. Each of the 13 calls, the clamped one included, emits one flag value
// 0 (5 + 5 + 1 + 1 + 1).
TEST_F(ColourModuleView, ZoomSteps)
{
    m_window.SetBands(800, 600);
    ShowDialog();
    CImage& view = SmallView();
    FlagRecorder flags(&view);
    for (int i = 0; i < 5; ++i) view.OnZoomIn();
    EXPECT_NEAR(view.GetZoom(), 1.61051f, 1e-5);
    for (int i = 0; i < 5; ++i) view.OnZoomOut();
    EXPECT_NEAR(view.GetZoom(), 1.0f, 1e-5);
    view.OnZoomOut();
    EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
    view.OnWheel(120);
    EXPECT_NEAR(view.GetZoom(), 1.1f, 1e-5);
    view.OnWheel(-120);
    EXPECT_NEAR(view.GetZoom(), 1.0f, 1e-5);
    EXPECT_EQ(flags.flags, QVector<uint>(13, 0u));

    // Hidden, the slots do nothing.
    view.hide();
    // Hidden, the zoom slots change nothing and emit nothing.
    flags.Clear();
    view.OnZoomIn();
    view.OnWheel(120);
    view.OnZoom1To1();
    EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
    EXPECT_TRUE(flags.flags.isEmpty());
}

// Zoom 10 on 800 x 600 in the 80 x 60 view is 1:1, with screen scale 1. Anchored at (0, 0) the
// image starts at the origin, and the zoom area covers 80 / 800 = 0.1 of each side, centred at
// 0.05. Anchored at the middle, the rect moves by 40 - 0.5 * 800 = -360 and 30 - 0.5 * 600 = -270,
// and the area becomes 0.45 to 0.55. Each change emits SigSetZoomArea.
TEST_F(ColourModuleView, Geometry)
{
    m_window.SetBands(800, 600);
    ShowDialog();
    CImage& view = SmallView();
    QSignalSpy areas(&view, &CImage::SigSetZoomArea);
    view.SetZoom(QPointF(0, 0), 10.0f);
    ExpectRect(view.GetImageRect(), QRectF(0, 0, 800, 600));
    ExpectRect(view.GetZoomArea(), QRectF(0, 0, 0.1, 0.1));
    EXPECT_NEAR(view.GetZoomCenter().x(), 0.05, 1e-6);
    EXPECT_FLOAT_EQ(view.GetScreenScale(), 1.0f);
    view.SetZoom(QPointF(0.5, 0.5), 10.0f);
    ExpectRect(view.GetImageRect(), QRectF(-360, -270, 800, 600));
    ExpectRect(view.GetZoomArea(), QRectF(0.45, 0.45, 0.1, 0.1));
    ASSERT_EQ(areas.count(), 2);
    ExpectRect(areas.last().at(0).toRectF(), QRectF(0.45, 0.45, 0.1, 0.1));

    // At zoom 1 the whole image fits, so the centre stays at the middle whatever is asked, and the
    // screen scale is 80 / 800 = 0.1.
    view.SetZoom(QPointF(0.3, 0.3), 1.0f);
    view.OnSetZoomCenter(QPointF(0, 0));
    EXPECT_EQ(view.GetZoomCenter(), QPointF(0.5, 0.5));
    ExpectRect(view.GetImageRect(), QRectF(0, 0, 80, 60));
    EXPECT_FLOAT_EQ(view.GetScreenScale(), 0.1f);

    // Double click: in at the point, out keeping the centre.
    view.OnDoubleClick(QPointF(20, 15));
    // The click at (20, 15) is image point (0.25, 0.25), which is placed at the view centre: 40 -
    // 0.25 * 800 = -160 and 30 - 0.25 * 600 = -120.
    EXPECT_FLOAT_EQ(view.GetZoom(), 10.0f);
    ExpectRect(view.GetImageRect(), QRectF(-160, -120, 800, 600));
    view.OnDoubleClick(QPointF(20, 15));
    EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
}

// In a 100 x 60 view the image fits by height as 80 x 60, centred with 10 pixels on each side. A
// double click at x = 5 falls in that margin and leaves the zoom at 1.
TEST_F(ColourModuleView, DoubleClickOutsideTheImageDoesNothing)
{
    m_window.SetBands(800, 600);
    ShowDialog();
    CImage& view = SmallView(100, 60);
    ExpectRect(view.GetImageRect(), QRectF(10, 0, 80, 60));
    view.OnDoubleClick(QPointF(5, 30));
    EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
}

// Showing the wheel parks the view at zoom 1 and draws a square wheel on the shorter side, 60; its
// corner is opaque black and its centre bright. Hiding it restores the parked zoom of 3 and the
// 800 x 600 display image, whether 0 or 2 image updates came in between.
TEST_F(ColourModuleView, TheColourWheelParksTheZoom)
{
    m_window.SetBands(800, 600);
    ShowDialog();
    CImage& view = SmallView();
    view.SetZoom(QPointF(0.5, 0.5), 3.0f);
    for (int extra : {0, 2}) {
        SCOPED_TRACE(extra);
        testing::internal::CaptureStdout();
        view.SetShowColorWheel(true);
        view.Update(eUPDATE_WHEELIMAGE | eUPDATE_IMAGE);
        const std::string text = testing::internal::GetCapturedStdout();
        EXPECT_NE(text.find("ColorModule::CImage::CreateColorWheelImage() -> Size: 60"), std::string::npos);
        EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
        ASSERT_EQ(view.GetDisplayImage().size(), QSize(60, 60));
        EXPECT_EQ(view.GetDisplayImage().pixel(0, 0), 0xFF000000u);
        const QColor middle = QColor::fromRgb(view.GetDisplayImage().pixel(30, 30));
        EXPECT_GT(middle.valueF(), 0.9f);
        // Updates while the wheel shows (a wheel drag sends them) keep the parked zoom.
        for (int i = 0; i < extra; ++i) view.Update(eUPDATE_IMAGE);
        view.SetShowColorWheel(false);
        view.Update(eUPDATE_IMAGE);
        EXPECT_FLOAT_EQ(view.GetZoom(), 3.0f);
        EXPECT_EQ(view.GetDisplayImage().size(), QSize(800, 600));
    }
}

// The number of layers calculated for the view: all layers when none is open or picking, up to and
// including an open layer, and only the layers before a picking layer. Open layer 1 and picking
// layer 2 both give 2, and picking layer 0 gives 0.
TEST_F(ColourModuleView, RecalculationCountFollowsOpenAndPickingLayers)
{
    CColorModule& dialog = ShowDialog();
    List()->AddLayer();
    List()->AddLayer();
    MakeRedToGreen(0);
    struct SCase {
        const char* name;
        int open;
        int picking;
        const char* line;
    };
    const SCase cases[] = {
        {"none", -1, -1, "Using all layer."},
        {"open", 1, -1, "Using first 2 layer."},
        {"picking after the open", 1, 2, "Using first 2 layer."},
        {"picking the first", -1, 0, "Using first 0 layer."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        List()->StopPickingAll();
        List()->CloseAllLayers();
        if (c.open >= 0) List()->GetLayer(c.open)->Open();
        if (c.picking >= 0) List()->GetLayer(c.picking)->OnPickSrcColor(true);
        testing::internal::GetCapturedStdout();
        StdoutCapture out;
        View()->Update(eUPDATE_CALC);
        const std::string text = out.Stop();
        EXPECT_NE(text.find(std::string("PrepareBaseData() -> ") + c.line), std::string::npos) << text;
    }
    // Picking in the first layer shows the image as it enters it: the preview.
    EXPECT_EQ(std::memcmp(dialog.GetResultBuffer().Data(), m_window.preview.data(), m_window.preview.size() * 2), 0);
}

// With the layer's mask shown, the 64 x 48 overlay tints the red band's pixel at (5, 20) and
// leaves the blue and grey pixels transparent. Starting a source pick rebuilds the overlay as the
// pickable mask, where the grey pixel is opaque black and the others are transparent. With neither
// a pick nor a shown mask, the overlay is null.
TEST_F(ColourModuleView, OverlayFollowsThePickState)
{
    ShowDialog();
    MakeRedToGreen(0);
    List()->GetLayer(0)->GetData().bShowMask = true;
    testing::internal::CaptureStdout();
    View()->Update(eUPDATE_CALC | eUPDATE_MASK);
    testing::internal::GetCapturedStdout();
    const int y = 20;
    const int red = 5, blue = 30, grey = 55;
    ASSERT_EQ(View()->GetOverlayImage().size(), QSize(64, 48));
    EXPECT_EQ(View()->GetOverlayImage().pixel(red, y), 0xFFFE1F1Fu);
    EXPECT_EQ(View()->GetOverlayImage().pixel(blue, y), 0u);
    EXPECT_EQ(View()->GetOverlayImage().pixel(grey, y), 0u);

    StdoutCapture out;
    List()->GetLayer(0)->OnPickSrcColor(true);   // updates with the mask flag
    const std::string text = out.Stop();
    EXPECT_NE(text.find("ColorModule::CImage::GeneratePickableMask()\n"), std::string::npos);
    EXPECT_EQ(View()->GetOverlayImage().pixel(grey, y), 0xFF000000u);
    EXPECT_EQ(View()->GetOverlayImage().pixel(red, y), 0u);
    EXPECT_EQ(View()->GetOverlayImage().pixel(blue, y), 0u);

    // Neither a pick nor a shown mask: no overlay stays behind.
    testing::internal::CaptureStdout();
    List()->StopPickingAll();
    List()->GetLayer(0)->OnShowModifiedMask(false);
    View()->Update(eUPDATE_MASK);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(View()->GetOverlayImage().isNull());
}

// Saving uses the open active layer, 1 here, and stores one 64 x 48 mask. The expected mask
// repeats the chain: the engine runs layer 0 alone into a separate buffer, and the grey mask is
// selected on that buffer with layer 1's settings.
TEST_F(ColourModuleView, SavingTheModifiedMask)
{
    ShowDialog();
    List()->AddLayer();
    MakeRedToGreen(0);
    MakeRedToGreen(1);
    List()->GetLayer(1)->Open();
    testing::internal::CaptureStdout();
    View()->OnSaveModifiedMask();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(m_window.saved.size(), 1u);
    EXPECT_EQ(m_window.saved[0].width, 64);
    EXPECT_EQ(m_window.saved[0].height, 48);

    // The mask of layer 1 is built on the image as it enters it: the preview through layer 0.
    MP_CMEffectParams first = m_dialog->PrepareBaseData(1, false);
    std::vector<quint16> entering(m_window.preview.size());
    // The record's destination is redirected so the engine leaves the dialog's result alone.
    first.dst = entering.data();
    ASSERT_EQ(MP_UI_CalcCMEffects(&first), 0);
    const SLayerSettings& s = List()->GetLayer(1)->GetData().Settings;
    std::vector<quint16> expected(64 * 48);
    ASSERT_EQ(MP_CM_CreateGrey16MaskBySelection(s.fSrcHueFrom, s.fSrcHueTo, s.fSrcSatFrom, s.fSrcSatTo, s.fSrcVal,
                                                s.fSoftness, s.bInvert, entering.data(), expected.data(), 64, 48),
              0);
    EXPECT_EQ(m_window.saved[0].mask, expected);
    // Layer 0 moved the reds to green: layer 1 finds no reds left to select.
    EXPECT_EQ(m_window.saved[0].mask[20 * 64 + 5], 0);

    // No open active layer: nothing is saved, nothing asked.
    List()->GetLayer(1)->GetData().bActive = false;
    // An inactive open layer and an active layer that is not open both save nothing, so the count
    // stays at 1.
    testing::internal::CaptureStdout();
    m_dialog->SaveModifiedMask();
    List()->CloseAllLayers();
    MakeRedToGreen(1);
    m_dialog->SaveModifiedMask();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_window.saved.size(), 1u);
}

// Without a pick the mouse reports colours but sets no cursor. Normalised (0.1, 0.5) is display
// pixel (6, 24): 0.1 * 64 = 6.4 and 0.5 * 48 = 24, with the integer part taken.
TEST_F(ColourModuleView, PickingCursorClickAndMouseColour)
{
    CColorModule& dialog = ShowDialog();
    CImage* view = View();
    QSignalSpy colours(view, &CImage::SigMouseColor);
    testing::internal::CaptureStdout();
    MoveMouse(view, At(view, 0.1, 0.5));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(colours.isEmpty());
    EXPECT_TRUE(colours.last().at(0).toBool());
    const QColor redShown = QColor::fromRgb(view->GetDisplayImage().pixel(6, 24));
    EXPECT_EQ(colours.last().at(1).value<QColor>(), redShown);
    EXPECT_EQ(redShown.alpha(), 255);

    // Outside the image, beside it.
    const QRectF r = view->GetImageRect();
    // Picks a point in the margin: left of the image if the rect starts at least one pixel in,
    // otherwise above it.
    const QPointF beside = r.left() >= 1 ? QPointF(0.5, r.center().y()) : QPointF(r.center().x(), 0.5);
    MoveMouse(view, beside);
    EXPECT_FALSE(colours.last().at(0).toBool());
    EXPECT_EQ(colours.last().at(1).value<QColor>(), QColor(0, 0, 0));

    // During a source pick the cursor shows whether the point under it can be picked: forbidden at
    // 0.9, and a bitmap cursor on the red band.
    List()->OnSCPickSourceColor();
    MoveMouse(view, At(view, 0.9, 0.5));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    MoveMouse(view, At(view, 0.1, 0.5));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);

    QSignalSpy picked(view, &CImage::SigSetSrcColor);
    // The press emits one SigSetSrcColor carrying the shown colour and a normalised point within
    // 0.02 of (0.1, 0.5).
    PressMouse(view, At(view, 0.1, 0.5));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0].at(0).value<QColor>(), redShown);
    EXPECT_NEAR(picked[0].at(1).toPointF().x(), 0.1, 0.02);
    EXPECT_NEAR(picked[0].at(1).toPointF().y(), 0.5, 0.02);
    // The list took it: the layer is active and the pick is over, and so is the cursor.
    EXPECT_TRUE(List()->GetLayer(0)->GetData().bActive);
    EXPECT_EQ(List()->GetSrcPickLayer(), -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(dialog.IsPicking());

    // Target pick: the wheel shows; black around it cannot be picked.
    testing::internal::CaptureStdout();
    // In a target pick the wheel's black surround cannot be picked but its centre can; OnAbort
    // then removes the cursor.
    List()->OnSCPickDestinationColor();
    ASSERT_TRUE(view->IsShowColorWheel());
    MoveMouse(view, At(view, 0.01, 0.01));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(view->IsPickable(QPointF(0.01, 0.01)));
    EXPECT_TRUE(view->IsPickable(QPointF(0.5, 0.5)));
    dialog.OnAbort();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The magnifier shows only during a pick and while the screen scale is at most 5. Its centre pixel
// (3, 3) repeats the display colour under the mouse, read without alpha, and it is black at 0.9.
TEST_F(ColourModuleView, Magnifier)
{
    m_window.SetBands(640, 480);
    CColorModule& dialog = ShowDialog();
    CImage* view = View();
    ASSERT_LE(view->GetScreenScale(), 5.0f);
    testing::internal::CaptureStdout();
    MoveMouse(view, At(view, 0.1, 0.5));
    EXPECT_FALSE(view->GetMagnifier()->isVisible());
    List()->OnSCPickSourceColor();
    MoveMouse(view, At(view, 0.1, 0.5));
    ASSERT_TRUE(view->GetMagnifier()->isVisible());
    const QPointF n = view->MapToDisplayImage(At(view, 0.1, 0.5));
    QColor shown;
    ASSERT_TRUE(GetPixelColor(shown, view->GetDisplayImage(), false, n));
    EXPECT_EQ(view->GetMagnifier()->Image().pixel(3, 3), shown.rgb());
    EXPECT_NE(shown.rgb(), 0xFF000000u);
    MoveMouse(view, At(view, 0.9, 0.5));
    EXPECT_EQ(view->GetMagnifier()->Image().pixel(3, 3), 0xFF000000u);

    // Too far zoomed in: no magnifier.
    view->SetZoom(QPointF(0.5, 0.5), view->GetMaxZoom());
    // At the maximum zoom the screen scale passes 5, and the magnifier is hidden.
    MoveMouse(view, QPointF(view->width() / 2.0, view->height() / 2.0));
    EXPECT_GT(view->GetScreenScale(), 5.0f);
    EXPECT_FALSE(view->GetMagnifier()->isVisible());

    // Hidden while picking: neither the cursor nor the magnifier outlives the view.
    view->SetZoom(QPointF(0.5, 0.5), 1.0f);
    MoveMouse(view, At(view, 0.1, 0.5));
    ASSERT_TRUE(view->GetMagnifier()->isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    // Hiding the dialog mid-pick clears both the override cursor and the magnifier.
    dialog.hide();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(view->GetMagnifier()->isVisible());
}

// GetPixelCoordinate scales by the image size, takes the integer part and clamps. 0.999 * 10 =
// 9.99 gives 9, 1.0 * 5 = 5 is clamped to 4, -0.2 becomes 0, and 0.5 * 5 = 2.5 gives 2; a null
// image gives (0, 0).
TEST(ColourModuleHelpers, PixelCoordinatesColoursAndLerp)
{
    QImage image(10, 5, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 40));
    image.setPixel(9, 4, qRgba(200, 100, 50, 128));
    EXPECT_EQ(GetPixelCoordinate(image, QPointF(0.999, 1.0)), QPointF(9, 4));
    EXPECT_EQ(GetPixelCoordinate(image, QPointF(-0.2, 0.5)), QPointF(0, 2));
    EXPECT_EQ(GetPixelCoordinate(QImage(), QPointF(0.5, 0.5)), QPointF(0, 0));

    // GetPixelColor returns false outside 0 to 1, setting black, and also returns false on a null
    // image. (0.95, 0.9) hits pixel (9, 4), keeping its alpha of 128 when asked and forcing 255
    // otherwise.
    QColor c(1, 2, 3);
    EXPECT_FALSE(GetPixelColor(c, image, true, QPointF(1.2, 0.5)));
    EXPECT_EQ(c, QColor(0, 0, 0));
    EXPECT_FALSE(GetPixelColor(c, QImage(), true, QPointF(0.5, 0.5)));
    EXPECT_TRUE(GetPixelColor(c, image, true, QPointF(0.95, 0.9)));
    EXPECT_EQ(c, QColor(200, 100, 50, 128));
    EXPECT_TRUE(GetPixelColor(c, image, false, QPointF(0.95, 0.9)));
    EXPECT_EQ(c, QColor(200, 100, 50, 255));

    // LerpClamped clamps t to 0..1 before interpolating: t = 1.5 gives 4, 4 + (2 - 4) * 0.25 =
    // 3.5, and t = -1 gives 2.
    EXPECT_FLOAT_EQ(LerpClamped(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(LerpClamped(4, 2, 0.25f), 3.5f);
    EXPECT_FLOAT_EQ(LerpClamped(2, 4, -1.0f), 2.0f);
}

// The overview fits 400 x 300 into 200 x 200 by width, as 200 x 150 with 25 pixels above and
// below. Its picture equals the preview scaled with MP_MT_ScaleRGB48 and converted to ARGB, and
// the zoom area is stored as given.
TEST_F(ColourModuleView, OverviewAndHistogramPictures)
{
    m_window.SetBands(400, 300);
    CColorModule& dialog = ShowDialog();
    CRadarImage radar(nullptr, &dialog);
    radar.setFixedSize(200, 200);
    ASSERT_TRUE(radar.UpdateImage());
    ExpectRect(radar.GetRadarImageRect(), QRectF(0, 25, 200, 150));
    std::vector<quint16> scaled(200 * 150 * 3);
    ASSERT_EQ(MP_MT_ScaleRGB48(200, 150, 200, 400, 300, 0, 0, 400, 300, m_window.preview.data(), scaled.data()), 0);
    std::vector<quint32> argb(200 * 150);
    MP_MT_ConvertRGB48toARGB8888(200, 150, scaled.data(), argb.data());
    ASSERT_EQ(radar.GetImage().size(), QSize(200, 150));
    EXPECT_EQ(std::memcmp(radar.GetImage().constBits(), argb.data(), argb.size() * 4), 0);
    radar.OnSetZoomArea(QRectF(0.1, 0.2, 0.3, 0.4));
    EXPECT_EQ(radar.GetZoomArea(), QRectF(0.1, 0.2, 0.3, 0.4));

    // The histogram equals MP_UI_DrawGraph run on the result buffer at 256 x 100 with these
    // arguments; without a dialog, UpdateImage returns false.
    CHistogrammImage histogram(nullptr, &dialog);
    ASSERT_TRUE(histogram.UpdateImage());
    std::vector<quint32> graph(256 * 100, 0);
    ASSERT_EQ(MP_UI_DrawGraph(dialog.GetResultBuffer().Data(), graph.data(), 256, 400, 300, 256, 100, 1, 1, 1, 1, 0, 1), 0);
    ASSERT_EQ(histogram.GetImage().size(), QSize(256, 100));
    EXPECT_EQ(std::memcmp(histogram.GetImage().constBits(), graph.data(), graph.size() * 4), 0);

    CHistogrammImage alone(nullptr, nullptr);
    EXPECT_FALSE(alone.UpdateImage());
}
