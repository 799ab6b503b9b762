/*
 * Drives the colour wheel CColorImage of a small list through synthetic mouse events and direct
 * setter calls. It checks the geometry helpers, which element is hovered and dragged, how each
 * drag keeps the hue and saturation ranges within their limits, the update flags sent and the
 * pixels painted. The default wheel is 322 x 322, with centre (161, 161) and outer radius 155;
 * saturation 0.1 lies at radius 50 and 1.0 at 155. A fresh layer's source range, hue 0.95..0.05
 * and saturation 0.8..1.0, sits at the top of the wheel. The last tests follow the pictures shared
 * between wheels: their count, their rebuild for a new size, and their release with the last
 * wheel.
 */
#include "cm_widget_test_support.h"

#include "cm_color_image.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace {

using ColorModule::CColorControls;
using ColorModule::CColorImage;
using ColorModule::CColorLayer;
using ColorModule::SLayerSettings;

// Tolerance for exact helper values; the drag checks use looser ones because pointer positions
// land on pixels.
constexpr float kTol = 1e-4f;
const QPointF kCentre(161, 161);
constexpr float kOuter = 155.0f;

// Move and release events carry no pressed buttons, while press and double-click events carry the
// button itself.
void SendMouse(QWidget* w, QEvent::Type type, const QPointF& pos, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton
                                                                                                    : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void Move(QWidget* w, const QPointF& pos) { SendMouse(w, QEvent::MouseMove, pos); }

// The point at hue h and radius r of the 322 x 322 wheel.
QPointF At(float hue, float r)
{
    // The angle in degrees is converted to radians. y is subtracted because screen y grows
    // downwards, so angle 90 (hue 0) lies straight above the centre.
    const double a = ColorModule::HueToAngle(hue) * M_PI / 180.0;
    return QPointF(kCentre.x() + r * std::cos(a), kCentre.y() - r * std::sin(a));
}

// Holds the list so that the layer and wheel pointers taken from it stay valid for the whole test.
struct Wheel {
    std::unique_ptr<CColorControls> list;
    CColorLayer* layer = nullptr;
    CColorImage* wheel = nullptr;
    SLayerSettings& S() { return layer->GetData().Settings; }
};

class ColourWheel : public ColourWidgets
{
protected:
    Wheel Make(FakeColorModule* module = nullptr)
    {
        Wheel w;
        w.list = MakeList(1, module, true);
        w.layer = w.list->GetLayer(0);
        w.layer->GetData().bActive = true;
        // 0x10 (COLORWHEEL) builds the wheel's pictures before the first event arrives.
        w.list->UpdateColorWheels(0x10);
        w.wheel = w.layer->Widgets().wheel;
        return w;
    }
};

TEST(ColourWheelGeometry, AnglesAndRadii)
{
    EXPECT_EQ(ColorModule::WheelSide(QSize(322, 322)), 322);
    EXPECT_EQ(ColorModule::WheelCentre(QSize(322, 322)), kCentre);
    EXPECT_EQ(ColorModule::WheelOuterRadius(322), kOuter);
    EXPECT_EQ(ColorModule::WheelOuterRadius(101), 45.0f);   // 50.5 rounds away from zero

    const float hues[] = {0.0f, 0.25f, 0.5f, 0.75f};
    // Hue runs clockwise from the top: 0 at 90 degrees, 0.25 at 0, 0.5 at 270 and 0.75 at 180.
    const float angles[] = {90.0f, 0.0f, 270.0f, 180.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(hues[i]);
        EXPECT_NEAR(ColorModule::HueToAngle(hues[i]), angles[i], kTol);
        EXPECT_NEAR(ColorModule::AngleToHue(angles[i]), hues[i], kTol);
    }
    const float sats[] = {0.05f, 0.1f, 0.55f, 1.0f};
    // Saturation maps linearly from 0.1 at radius 50 to 1.0 at the rim, e.g. 0.55 gives 50 + 0.45
    // / 0.9 x 105 = 102.5. Values below 0.1 also give 50, radius 20 reads back as 0.1 and radius
    // 200 reads back as 1.0.
    const float radii[] = {50.0f, 50.0f, 102.5f, 155.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ColorModule::SatToRadius(sats[i], kOuter), radii[i], kTol);
    EXPECT_NEAR(ColorModule::RadiusToSat(20.0f, kOuter), 0.1f, kTol);
    EXPECT_NEAR(ColorModule::RadiusToSat(102.5f, kOuter), 0.55f, kTol);
    EXPECT_NEAR(ColorModule::RadiusToSat(200.0f, kOuter), 1.0f, kTol);

    // A range through red covers hue 0 and nothing at the bottom.
    EXPECT_TRUE(ColorModule::InHueSector(At(0.0f, 100), kCentre, 0.95f, 0.05f));
    EXPECT_FALSE(ColorModule::InHueSector(At(0.5f, 100), kCentre, 0.95f, 0.05f));
    // 0.4 lies inside the plain, non-wrapping range 0.25..0.5.
    EXPECT_TRUE(ColorModule::InHueSector(At(0.4f, 100), kCentre, 0.25f, 0.5f));
}

TEST_F(ColourWheel, HoverFindsTheElements)
{
    Wheel w = Make();
    struct HoverCase {
        QPointF pos;
        int element;
    };
    const HoverCase cases[] = {
        {{130.1, 65.9}, 1}, {{191.9, 65.9}, 2}, {{161, 29.3}, 3}, {{161, 8}, 4},
        {{161, 18}, 5},     {{161, 261}, 0},    {{161, 135}, 0},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(QString("%1, %2").arg(c.pos.x()).arg(c.pos.y()).toStdString());
        Move(w.wheel, c.pos);
        EXPECT_EQ(w.wheel->GetHovered(), c.element);
    }
    // After the pointer leaves, the hover reads 0 once the list refreshes the wheels.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.wheel, &leave);
    w.list->UpdateColorWheels(0);
    EXPECT_EQ(w.wheel->GetHovered(), 0);
}

TEST_F(ColourWheel, DraggingTheBarsArcsAndRegion)
{
    Wheel w = Make();
    // Grabs the hue-from bar (element 1) so the moves below drag it.
    Move(w.wheel, QPointF(130.1, 65.9));
    SendMouse(w.wheel, QEvent::MouseButtonPress, QPointF(130.1, 65.9), Qt::LeftButton);
    ASSERT_EQ(w.wheel->GetDragged(), 1);
    Move(w.wheel, At(0.9f, 100));
    EXPECT_NEAR(w.S().fSrcHueFrom, 0.9f, 1e-3f);
    Move(w.wheel, At(0.1f, 100));   // past the hue-to bar: 0.05 wide just before it
    EXPECT_NEAR(w.S().fSrcHueFrom, 0.0f, 1e-3f);
    Move(w.wheel, At(0.5f, 100));   // more than half the circle: 0.5 wide
    EXPECT_NEAR(w.S().fSrcHueFrom, 0.55f, 1e-3f);
    Move(w.wheel, QPointF(161, 150));   // inside the hole
    EXPECT_NEAR(w.S().fSrcHueFrom, 0.55f, 1e-3f);
    SendMouse(w.wheel, QEvent::MouseButtonRelease, QPointF(161, 150), Qt::LeftButton);
    EXPECT_EQ(w.wheel->GetDragged(), 0);

    Wheel sat = Make();
    // 161 - 131.6667 is radius 131.67, the saturation-0.8 arc, which is element 3.
    Move(sat.wheel, QPointF(161, 161 - 131.6667));
    SendMouse(sat.wheel, QEvent::MouseButtonPress, QPointF(161, 161 - 131.6667), Qt::LeftButton);
    ASSERT_EQ(sat.wheel->GetDragged(), 3);
    Move(sat.wheel, At(0.0f, 60));
    // Radius 60 gives 0.1 + 10 / 105 x 0.9 ≈ 0.1857.
    EXPECT_NEAR(sat.S().fSrcSatFrom, 0.185714f, 1e-3f);
    Move(sat.wheel, At(0.0f, 150));   // stops 0.2 below the saturation-to arc
    EXPECT_NEAR(sat.S().fSrcSatFrom, 0.8f, 1e-4f);
    Move(sat.wheel, At(60.0f / 360.0f, 70));   // 60 degrees off the sector's centre
    EXPECT_NEAR(sat.S().fSrcSatFrom, 0.8f, 1e-4f);
    SendMouse(sat.wheel, QEvent::MouseButtonRelease, QPointF(), Qt::LeftButton);

    Wheel region = Make();
    Move(region.wheel, QPointF(161, 18));
    SendMouse(region.wheel, QEvent::MouseButtonPress, QPointF(161, 18), Qt::LeftButton);
    ASSERT_EQ(region.wheel->GetDragged(), 5);
    // The region is dragged to the same radius at the bottom. The hue centre swings from 0 to 0.5
    // and keeps its width of 0.1, while saturation stays 0.8..1.0 because the radius does not
    // change.
    Move(region.wheel, QPointF(161, 161 + 143));
    EXPECT_NEAR(region.S().fSrcHueFrom, 0.45f, 1e-3f);
    EXPECT_NEAR(region.S().fSrcHueTo, 0.55f, 1e-3f);
    EXPECT_NEAR(region.S().fSrcSatFrom, 0.8f, 1e-3f);
    EXPECT_NEAR(region.S().fSrcSatTo, 1.0f, 1e-4f);
    const SLayerSettings before = region.S();
    Move(region.wheel, QPointF(170, 165));   // inside the hole
    EXPECT_TRUE(region.S() == before);
}

TEST_F(ColourWheel, RangeSettersKeepTheLimits)
{
    Wheel w = Make();
    CColorImage* c = w.wheel;
    // start is the bound that is not being set.
    struct Case {
        const char* what;
        float start;     // the other bound
        float x;
        float result;
    };
    // For hue-from with hue-to at 0.05: an inside value stays as it is (0.9). Crossing hue-to, or
    // leaving less than 0.05 width, stops at 0.0. A range wider than 0.5 stops at 0.55.
    const Case hueFrom[] = {{"inside", 0.05f, 0.9f, 0.9f}, {"across", 0.05f, 0.1f, 0.0f},
                            {"too wide", 0.05f, 0.5f, 0.55f}, {"too narrow", 0.05f, 0.03f, 0.0f}};
    for (const Case& k : hueFrom) {
        SCOPED_TRACE(k.what);
        w.S().fSrcHueFrom = 0.95f;
        w.S().fSrcHueTo = k.start;
        EXPECT_TRUE(c->SetHueFrom(k.x));
        EXPECT_NEAR(w.S().fSrcHueFrom, k.result, kTol);
    }
    // Setting the current value again returns false, because nothing changed.
    EXPECT_FALSE(c->SetHueFrom(w.S().fSrcHueFrom));
    // The same limits for hue-to with hue-from at 0.95: crossing stops at 0.0, and too wide stops
    // at 0.45.
    const Case hueTo[] = {{"inside", 0.95f, 0.1f, 0.1f}, {"across", 0.95f, 0.9f, 0.0f}, {"too wide", 0.95f, 0.5f, 0.45f}};
    for (const Case& k : hueTo) {
        SCOPED_TRACE(k.what);
        w.S().fSrcHueFrom = k.start;
        w.S().fSrcHueTo = 0.05f;
        EXPECT_TRUE(c->SetHueTo(k.x));
        EXPECT_NEAR(w.S().fSrcHueTo, k.result, kTol);
    }
    w.S().fSrcSatFrom = 0.5f;
    w.S().fSrcSatTo = 1.0f;
    // A saturation span stays at least 0.2 wide and never goes below 0.1: 0.95 gives 0.8 with the
    // top at 1.0, and 0.05 gives 0.1.
    EXPECT_TRUE(c->SetSatFrom(0.95f));
    EXPECT_NEAR(w.S().fSrcSatFrom, 0.8f, kTol);
    EXPECT_TRUE(c->SetSatFrom(0.05f));
    EXPECT_NEAR(w.S().fSrcSatFrom, 0.1f, kTol);
    w.S().fSrcSatFrom = 0.3f;
    // 0.4 becomes 0.5, keeping 0.2 above 0.3. 1.2 clamps to 1.0, and the centre becomes (0.3 +
    // 1.0) / 2 = 0.65.
    EXPECT_TRUE(c->SetSatTo(0.4f));
    EXPECT_NEAR(w.S().fSrcSatTo, 0.5f, kTol);
    EXPECT_TRUE(c->SetSatTo(1.2f));
    EXPECT_EQ(w.S().fSrcSatTo, 1.0f);
    EXPECT_NEAR(w.S().fSrcSat, 0.65f, kTol);   // centres follow

    w.S().fSrcHueFrom = 0.95f;
    w.S().fSrcHueTo = 0.05f;
    w.S().fSrcSatFrom = 0.3f;
    w.S().fSrcSatTo = 0.7f;
    // MoveRange keeps both widths. The hue range, 0.1 wide around 0.5, becomes 0.45..0.55. The
    // saturation range, 0.4 wide around 0.95, would reach 1.15, so it is shifted down to 0.6..1.0.
    c->MoveRange(0.5f, 0.95f);
    EXPECT_NEAR(w.S().fSrcHueFrom, 0.45f, kTol);
    EXPECT_NEAR(w.S().fSrcHueTo, 0.55f, kTol);
    EXPECT_NEAR(w.S().fSrcSatFrom, 0.6f, kTol);
    EXPECT_NEAR(w.S().fSrcSatTo, 1.0f, kTol);
    EXPECT_NEAR(w.S().fSrcHue, 0.5f, kTol);
}

TEST_F(ColourWheel, DoubleClickWidensTheSaturation)
{
    Wheel w = Make();
    w.S().fSrcSatFrom = 0.5f;
    w.S().fSrcSatTo = 0.7f;
    w.layer->GetData().UpdateCentres();
    w.list->UpdateColorWheels(0);
    // The radius of saturation 0.6 lies inside the 0.5..0.7 band at hue 0, so the pointer is in
    // the region (element 5).
    const QPointF inside = At(0.0f, ColorModule::SatToRadius(0.6f, kOuter));
    Move(w.wheel, inside);
    ASSERT_EQ(w.wheel->GetHovered(), 5);
    FlagRecorder flags(w.wheel);
    // A double-click on the region widens saturation to 0.1..1.0, leaves the hue range alone and
    // emits one 115.
    SendMouse(w.wheel, QEvent::MouseButtonDblClick, inside, Qt::LeftButton);
    EXPECT_NEAR(w.S().fSrcSatFrom, 0.1f, kTol);
    EXPECT_EQ(w.S().fSrcSatTo, 1.0f);
    EXPECT_NEAR(w.S().fSrcHueFrom, 0.95f, kTol);
    EXPECT_EQ(flags.flags, QVector<uint>{115});

    Wheel fresh = Make();
    // A double-click on element 4 near the rim changes nothing and emits nothing.
    Move(fresh.wheel, QPointF(161, 8));
    ASSERT_EQ(fresh.wheel->GetHovered(), 4);
    FlagRecorder none(fresh.wheel);
    const SLayerSettings before = fresh.S();
    SendMouse(fresh.wheel, QEvent::MouseButtonDblClick, QPointF(161, 8), Qt::LeftButton);
    EXPECT_TRUE(fresh.S() == before);
    EXPECT_TRUE(none.flags.isEmpty());
}

TEST_F(ColourWheel, MouseFlagsFollowTheRealtimeSwitch)
{
    struct Case {
        const char* what;
        bool module;
        bool realtime;
        uint dragFlags;
    };
    // Only the drag move depends on the switch: 16 (COLORWHEEL) without a dialog or with real time
    // off, and 115 with real time on.
    for (const Case& c : {Case{"without a dialog", false, false, 16}, Case{"real-time off", true, false, 16},
                          Case{"real-time on", true, true, 115}}) {
        SCOPED_TRACE(c.what);
        FakeColorModule module;
        module.realtime = c.realtime;
        Wheel w = Make(c.module ? &module : nullptr);
        FlagRecorder flags(w.wheel);
        Move(w.wheel, QPointF(161, 18));
        SendMouse(w.wheel, QEvent::MouseButtonPress, QPointF(161, 18), Qt::LeftButton);
        Move(w.wheel, QPointF(161, 20));
        SendMouse(w.wheel, QEvent::MouseButtonRelease, QPointF(161, 20), Qt::LeftButton);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.wheel, &leave);
        // The order is hover move 0, press 0, drag move, release 115, leave 0, so the release
        // always asks for the full recalculation.
        EXPECT_EQ(flags.flags, (QVector<uint>{0, 0, c.dragFlags, 115, 0}));
    }
}

QRgb PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y); }

void ExpectGrey(QRgb px, int level, int tolerance)
{
    EXPECT_NEAR(qRed(px), level, tolerance);
    EXPECT_NEAR(qGreen(px), level, tolerance);
    EXPECT_NEAR(qBlue(px), level, tolerance);
}

TEST_F(ColourWheel, PaintingBarsBackgroundAndGreyState)
{
    Wheel w = Make();
    w.S().fSrcHueFrom = 0.25f;
    w.S().fSrcHueTo = 0.5f;
    w.S().fSrcSatFrom = 0.3f;
    w.S().fSrcSatTo = 0.7f;
    w.layer->GetData().UpdateCentres();
    w.list->UpdateColorWheels(0x10);

    QImage grab = w.wheel->grab().toImage();
    ASSERT_EQ(grab.size(), QSize(322, 322));
    // x 261 lies on the hue-from bar at hue 0.25, radius 100; it is grey until hovered and white
    // afterwards.
    ExpectGrey(PixelAt(grab, 261, 161), 159, 8);
    ExpectGrey(PixelAt(grab, 301, 161), 111, 8);
    ExpectGrey(PixelAt(grab, 2, 2), 0x32, 2);       // the panel colour in the corner
    ExpectGrey(PixelAt(grab, 276, 46), 23, 2);      // the dark ring behind the rim
    ExpectGrey(PixelAt(grab, 161, 161), 0x32, 3);   // the light centre

    Move(w.wheel, QPointF(261, 161));
    ASSERT_EQ(w.wheel->GetHovered(), 1);
    grab = w.wheel->grab().toImage();
    ExpectGrey(PixelAt(grab, 261, 161), 255, 8);

    // An inactive layer makes paintEvent draw the whole wheel in grey and log it, so every pixel
    // must have equal channels.
    w.layer->GetData().bActive = false;
    w.list->UpdateColorWheels(0x10);
    testing::internal::CaptureStdout();
    grab = w.wheel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ColorModule::CColorImage::paintEvent(): Greyscale image generated."), std::string::npos);
    int coloured = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            const QRgb px = grab.pixel(x, y);
            if (qRed(px) != qGreen(px) || qGreen(px) != qBlue(px)) ++coloured;
        }
    EXPECT_EQ(coloured, 0);
}

TEST_F(ColourWheel, ColouredWheelDimsWhatIsNotSelected)
{
    Wheel w = Make();
    const QImage& base = CColorImage::SharedBaseWheel();
    ASSERT_FALSE(base.isNull());
    // Each channel must equal the base picture's channel times f, within 1, and the pixel must be
    // opaque.
    auto expectScaled = [](QRgb px, QRgb ref, float f) {
        EXPECT_NEAR(qRed(px), qRed(ref) * f, 1.0);
        EXPECT_NEAR(qGreen(px), qGreen(ref) * f, 1.0);
        EXPECT_NEAR(qBlue(px), qBlue(ref) * f, 1.0);
        EXPECT_EQ(qAlpha(px), 255);
    };
    const QPoint red = At(0.0f, 150).toPoint();
    const QPoint cyan = At(0.5f, 150).toPoint();
    // At value 1 the selected red keeps full brightness and the unselected cyan is halved; at
    // value 0.2 they drop to 0.4 and 0.2.
    expectScaled(w.wheel->GetImage().pixel(red), base.pixel(red), 1.0f);
    expectScaled(w.wheel->GetImage().pixel(cyan), base.pixel(cyan), 0.5f);

    w.S().fSrcVal = 0.2f;
    w.list->UpdateColorWheels(0x10);
    expectScaled(w.wheel->GetImage().pixel(red), base.pixel(red), 0.4f);
    expectScaled(w.wheel->GetImage().pixel(cyan), base.pixel(cyan), 0.2f);

    const QImage& image = w.wheel->GetImage();
    // Alpha is either 0 or 255: 0 in the hole and beyond the rim, 255 on the ring.
    int wrongAlpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            if (a != 0 && a != 255) ++wrongAlpha;
        }
    EXPECT_EQ(wrongAlpha, 0);
    EXPECT_EQ(qAlpha(image.pixel(161, 161)), 0);   // the inner hole
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);       // beyond the rim
    EXPECT_EQ(qAlpha(image.pixel(161, 161 - 120)), 255);
}

TEST_F(ColourWheel, SharedPicturesLiveWithTheWheels)
{
    // A list whose only wheel is removed at once finds no shared pictures to free.
    testing::internal::CaptureStdout();
    {
        auto list = MakeList(1);
        ASSERT_TRUE(list->RemoveLayer(0));
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ColorModule::CColorImage::CleanUp() -> Didn't find any shared resources."), std::string::npos);

    testing::internal::CaptureStdout();
    // Each new wheel raises the shared count, so two wheels log counts 1 and 2.
    auto list = MakeList(2);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ColorModule::CColorImage::CColorImage() - Init count: 1\n"), std::string::npos);
    EXPECT_NE(out.find("ColorModule::CColorImage::CColorImage() - Init count: 2\n"), std::string::npos);

    list->GetLayer(0)->Open();
    list->UpdateColorWheels(0x10);
    ASSERT_FALSE(CColorImage::SharedBaseWheel().isNull());
    testing::internal::CaptureStdout();
    // Removing one of two wheels lowers the count to 1 and keeps the shared base picture.
    ASSERT_TRUE(list->RemoveLayer(1));
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ColorModule::CColorImage::~CColorImage() - Init count: 1\n"), std::string::npos);
    EXPECT_EQ(out.find("Shared resources destroyed"), std::string::npos);
    EXPECT_FALSE(CColorImage::SharedBaseWheel().isNull());

    // A wheel of another side needs its own base picture.
    CColorImage* wheel = list->GetLayer(0)->Widgets().wheel;
    // Resizing to 200 x 200 makes UpdateImages rebuild the shared base picture at the new size.
    wheel->setFixedSize(200, 200);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(wheel->UpdateImages());
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ColorModule::CColorImage(): Base color circle image generated."), std::string::npos);
    EXPECT_EQ(CColorImage::SharedBaseWheel().size(), QSize(200, 200));

    testing::internal::CaptureStdout();
    // Removing the last wheel frees the shared pictures and leaves the base picture null.
    ASSERT_TRUE(list->RemoveLayer(0));
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ColorModule::CColorImage::CleanUp() -> Shared resources destroyed."), std::string::npos);
    EXPECT_TRUE(CColorImage::SharedBaseWheel().isNull());
}

TEST_F(ColourWheel, AWheelDrawsNoPictureItNoLongerHas)
{
    auto list = MakeList(2, nullptr, true);
    CColorLayer* open = list->GetLayer(1);
    open->GetData().bActive = true;
    list->UpdateColorWheels(0x10);
    const QPoint red = At(0.0f, 150).toPoint();
    QRgb px = open->Widgets().wheel->grab().toImage().pixel(red);
    // A red channel well above green shows that the wheel is drawn in colour at hue 0.
    EXPECT_GT(qRed(px), qGreen(px) + 100);

    // A larger wheel takes the shared pixel buffer over; the first wheel must not draw from the old one.
    CColorImage* other = list->GetLayer(0)->Widgets().wheel;
    other->setFixedSize(400, 400);
    ASSERT_TRUE(other->UpdateImages());
    px = open->Widgets().wheel->grab().toImage().pixel(red);
    EXPECT_EQ(qRed(px), qGreen(px));
    EXPECT_EQ(qGreen(px), qBlue(px));

    // The next refresh colours it again.
    list->UpdateColorWheels(0x10);
    px = open->Widgets().wheel->grab().toImage().pixel(red);
    EXPECT_GT(qRed(px), qGreen(px) + 100);
}

TEST_F(ColourWheel, AnEmptyWheelNeitherThrowsNorDraws)
{
    Wheel w = Make();
    // A 0 x 0 wheel is shown, repainted and grabbed, and both update calls return false.
    w.wheel->setFixedSize(0, 0);
    w.list->resize(420, 600);
    w.list->show();
    QApplication::processEvents();
    w.wheel->repaint();
    (void)w.wheel->grab();
    w.list->UpdateColorWheels(0x10);
    EXPECT_FALSE(w.wheel->UpdateImages());
    EXPECT_FALSE(w.wheel->UpdateBackground());
}

}   // namespace
