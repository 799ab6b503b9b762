/*
 * Exercises the central page stack of the selective painter, the colour wheel page it hosts and
 * the scroll area that keeps its position while disabled. SePaCentralControlsTest builds the stack
 * over the painter fixture's host, painter and mask container, with a FakeSelectorPage on page 1
 * and the wheel on page 2. It drives the stack through its slots and checks the emitted signals,
 * the current page, the pick mode and the window-wide Escape shortcut. SePaColorWheelTest puts the
 * wheel in an 800 x 600 holder so label size, radius and pixel colours can be checked against
 * worked numbers, with the SePaWheel free functions as the plain reference rule. Many checks read
 * the components' stdout through StdoutCapture to tell which branch ran.
 */
#include "selective_painter_test_support.h"

#include "sepa_central_controls.h"
#include "sepa_color_wheel.h"
#include "sepa_color_wheel_label.h"
#include "sepa_image.h"
#include "sepa_paint_controls.h"
#include "sepa_scroll_area.h"

#include "gui/cursors.h"
#include "helper/exceptions.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <set>

using namespace sepa_test;

namespace {

// Slot 0 of mask type 2, id 200; the perspective tests select it with Ready and read its
// parameters back.
const CSePa_MaskDescription kTexture0 = CSePa_MaskDescription::FromId(2, 200);

// The centre with a recording selector page over the painter fixture, in a window of its own.
class SePaCentralControlsTest : public SePaPainterFixture
{
protected:
    void SetUp() override
    {
        // The host's painter and mask container are filled in before the centre is created with
        // the host.
        SePaPainterFixture::SetUp();
        host.painter = &painter;
        host.maskContainer = &masks;
        window.resize(800, 600);
        // The selector starts without a parent; once the centre puts it on its page stack it lives
        // in the window's widget tree like the centre.
        selector = new FakeSelectorPage;
        centre = new CSePa_CentralControls(&host, selector, &window);
        // The layout makes the centre fill the window, so key clicks sent to the window reach the
        // centre's window-context shortcut.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(centre);
    }

    QWidget window;
    FakeSelectorPage* selector = nullptr;
    CSePa_CentralControls* centre = nullptr;
};

}  // namespace

TEST_F(SePaCentralControlsTest, PagesAndEscapeAtStart)
{
    // Page 0 holds the image view somewhere inside it, while pages 1 and 2 are the selector and
    // the wheel themselves.
    ASSERT_EQ(centre->Pages()->count(), 3);
    EXPECT_NE(centre->ImageView(), nullptr);
    EXPECT_TRUE(centre->Pages()->widget(0)->isAncestorOf(centre->ImageView()));
    EXPECT_EQ(centre->Pages()->widget(1), selector);
    EXPECT_EQ(centre->Pages()->widget(2), centre->ColorWheel());
    EXPECT_EQ(centre->CurrentPage(), 0);
    EXPECT_EQ(centre->PickMode(), 0);
    EXPECT_FALSE(centre->EscapeShortcut()->isEnabled());
    EXPECT_EQ(centre->EscapeShortcut()->context(), Qt::WindowShortcut);
    EXPECT_EQ(centre->EscapeShortcut()->key(), QKeySequence(Qt::Key_Escape));
    // A missing selector page is rejected with CExceptionInvalidParameter.
    EXPECT_THROW(CSePa_CentralControls(&host, nullptr, nullptr), Helper::CExceptionInvalidParameter);

    // Both close signals lead back to the image page.
    centre->OnOpenSelector(801);
    emit selector->SigClose();
    EXPECT_EQ(centre->CurrentPage(), 0);
    centre->OnOpenColorWheel(1, Qt::red);
    emit centre->ColorWheel()->SigClose();
    EXPECT_EQ(centre->CurrentPage(), 0);
    EXPECT_FALSE(centre->EscapeShortcut()->isEnabled());
}

TEST_F(SePaCentralControlsTest, PageSwitching)
{
    {
        // When a page opens, SigStopPainting must come before SigUpdate; the lambdas log both into
        // one vector to prove that order.
        QSignalSpy stop(centre, &CSePa_CentralControls::SigStopPainting);
        QSignalSpy update(centre, &CSePa_CentralControls::SigUpdate);
        std::vector<std::string> order;
        // Destroying the recorder at the end of the block drops the lambdas, which capture order
        // by reference, before order goes out of scope.
        QObject recorder;   // ends the recording connections with this block
        QObject::connect(centre, &CSePa_CentralControls::SigStopPainting, &recorder, [&] { order.push_back("stop"); });
        QObject::connect(centre, &CSePa_CentralControls::SigUpdate, &recorder, [&] { order.push_back("update"); });
        centre->OnOpenSelector(805);
        EXPECT_EQ(selector->current, 805);
        EXPECT_EQ(selector->refreshes, 1);
        EXPECT_TRUE(centre->EscapeShortcut()->isEnabled());
        EXPECT_EQ(centre->CurrentPage(), 1);
        EXPECT_EQ(order, (std::vector<std::string>{"stop", "update"}));
        // Opening a page sends 0 as the quint32 argument of SigUpdate.
        EXPECT_EQ(update.at(0).at(0).value<quint32>(), 0u);

        order.clear();
        centre->OnOpenColorWheel(3, QColor(255, 0, 0));
        EXPECT_EQ(centre->ColorWheel()->ColorId(), 3);
        EXPECT_EQ(centre->ColorWheel()->CurrentColor(), QColor(255, 0, 0));
        EXPECT_TRUE(centre->EscapeShortcut()->isEnabled());
        EXPECT_EQ(centre->CurrentPage(), 2);
        EXPECT_EQ(order, (std::vector<std::string>{"stop", "update"}));

        order.clear();
        // Closing from pick mode 2 also clears the pick mode, not only the page.
        centre->OnPickPerspective(2);
        centre->OnCloseCentralControls();
        EXPECT_FALSE(centre->EscapeShortcut()->isEnabled());
        EXPECT_EQ(centre->CurrentPage(), 0);
        EXPECT_EQ(centre->PickMode(), 0);
        EXPECT_EQ(order.back(), "update");
        EXPECT_EQ(update.last().at(0).value<quint32>(), 0u);
    }

    // Escape on the selector page returns to the image and leaves the texture as it was.
    window.show();
    // A window-context shortcut only fires in an exposed, active window, hence the show, the wait
    // and the activation before the key click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    centre->OnOpenSelector(805);
    QSignalSpy update(centre, &CSePa_CentralControls::SigUpdate);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(centre->CurrentPage(), 0);
    ASSERT_EQ(update.count(), 1);
    EXPECT_EQ(update.at(0).at(0).value<quint32>(), 0u);
    // Escape only switches the page back; the selector keeps 805 as its current texture.
    EXPECT_EQ(selector->current, 805);

    StdoutCapture log;
    // OnResetSelector logs its own name and hides the selector page exactly once.
    centre->OnResetSelector();
    EXPECT_NE(log.text().find("CSePa_CentralControls::OnResetSelector()"), std::string::npos);
    EXPECT_EQ(selector->hides, 1);
}

// Picking the mode already set emits nothing again, and dropping back to 0 emits neither signal;
// it only disables Escape.
TEST_F(SePaCentralControlsTest, PickPerspectiveEmitsOncePerMode)
{
    QSignalSpy stop(centre, &CSePa_CentralControls::SigStopPainting);
    QSignalSpy zoom(centre, &CSePa_CentralControls::SigZoomMin);
    centre->OnPickPerspective(1);
    EXPECT_EQ(centre->PickMode(), 1);
    EXPECT_TRUE(centre->EscapeShortcut()->isEnabled());
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(zoom.count(), 1);
    centre->OnPickPerspective(1);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(zoom.count(), 1);
    centre->OnPickPerspective(0);
    EXPECT_EQ(centre->PickMode(), 0);
    EXPECT_FALSE(centre->EscapeShortcut()->isEnabled());
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(zoom.count(), 1);
}

TEST_F(SePaCentralControlsTest, SetPerspectiveOnTheSelectedTexture)
{
    // Mode 1 writes the mapped position to the horizontal value and 0.5 to the vertical one, mode
    // 2 the reverse. Example: mode 1 at 0.25 gives H 0.1875 from MapPickedPerspective, and V goes
    // from 0.3 to 0.5.
    struct SCase
    {
        int mode;
        float pos;
        float h, v;
    };
    for (const SCase c : {SCase{1, 0.25f, 0.1875f, 0.5f}, SCase{1, 0.75f, 0.8125f, 0.5f},
                          SCase{2, 0.25f, 0.5f, 0.1875f}}) {
        Ready(kTexture0);
        SSePa_TypeParam* param = masks.GetParam(kTexture0);
        // Both axes start at 0.3 in every case, so a 0.5 on the other axis shows that it was
        // written and not left alone.
        param->fTXT_PerspectiveHRel = 0.3f;
        param->fTXT_PerspectiveVRel = 0.3f;
        centre->OnPickPerspective(c.mode);
        // Poisoning just before the set lets the corner checks show that the set recalculated the
        // full work image.
        PoisonWorkImage();
        centre->OnSetPerspective(c.pos);
        EXPECT_FLOAT_EQ(param->fTXT_PerspectiveHRel, c.h) << c.mode << " " << c.pos;
        EXPECT_FLOAT_EQ(param->fTXT_PerspectiveVRel, c.v) << c.mode << " " << c.pos;
        // A set ends the pick, so the mode returns to 0 and Escape is disabled again.
        EXPECT_EQ(centre->PickMode(), 0);
        EXPECT_FALSE(centre->EscapeShortcut()->isEnabled());
        // The whole image was recalculated: no poisoned pixel is left, corners included.
        EXPECT_NE(PixelAt(painter.WorkImage(), 0, 0)[0], 4321);
        EXPECT_NE(PixelAt(painter.WorkImage(), 63, 47)[0], 4321);
    }

    // Without a pick nothing changes and nothing is calculated.
    SSePa_TypeParam* param = masks.GetParam(kTexture0);
    param->fTXT_PerspectiveHRel = 0.3f;
    PoisonWorkImage();
    // The loop's last set ended the pick, so this call runs with mode 0.
    centre->OnSetPerspective(0.25f);
    EXPECT_FLOAT_EQ(param->fTXT_PerspectiveHRel, 0.3f);
    EXPECT_EQ(PixelAt(painter.WorkImage(), 0, 0)[0], 4321);

    // Without a valid selection no mask changes.
    std::vector<float> before;
    // The horizontal values of all 16 texture slots, ids 200 to 215, are recorded to show that an
    // empty selection changes none of them.
    for (int id = 200; id < 216; ++id) before.push_back(masks.GetParam(CSePa_MaskDescription::FromId(2, id))->fTXT_PerspectiveHRel);
    masks.OnSelectMask(CSePa_MaskDescription());
    centre->OnPickPerspective(1);
    centre->OnSetPerspective(0.1f);
    for (int id = 200; id < 216; ++id)
        EXPECT_EQ(masks.GetParam(CSePa_MaskDescription::FromId(2, id))->fTXT_PerspectiveHRel, before[std::size_t(id - 200)]);
    // The pick ends even though nothing was written.
    EXPECT_EQ(centre->PickMode(), 0);
}

TEST(SePaMapPickedPerspective, Table)
{
    struct SCase
    {
        float x, expected;
    };
    // The rows fit a falling line of slope -0.25 on each half. Inputs in [0, 0.5) map from 0.25
    // toward 0.125 (0.4999 gives 0.25 - 0.4999/4 = 0.125025), and inputs in [0.5, 1] map from
    // 0.875 down to 0.75. Inputs outside 0 to 1 clamp to the end values 0.25 and 0.75.
    for (const SCase c : {SCase{0.0f, 0.25f}, SCase{0.25f, 0.1875f}, SCase{0.5f, 0.875f}, SCase{0.75f, 0.8125f},
                          SCase{1.0f, 0.75f}, SCase{-0.2f, 0.25f}, SCase{1.2f, 0.75f}, SCase{0.4999f, 0.125025f}})
        EXPECT_NEAR(CSePa_CentralControls::MapPickedPerspective(c.x), c.expected, 1e-6) << c.x;
}

TEST_F(SePaCentralControlsTest, OnlyOneEscapeIsEverEnabled)
{
    CSePa_PaintControls bar(&host, &params, &window);
    // Through this connection, opening anything in the centre stops painting in the bar. That
    // disables the bar's Escape and leaves the painter in kNone, so one Escape key press reaches
    // only the centre's shortcut.
    QObject::connect(centre, &CSePa_CentralControls::SigStopPainting, &bar, &CSePa_PaintControls::OnStopPainting);
    window.layout()->addWidget(&bar);
    Ready();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    const std::function<void()> opens[] = {[&] { centre->OnOpenSelector(800); },
                                           [&] { centre->OnOpenColorWheel(0, Qt::blue); },
                                           [&] { centre->OnPickPerspective(1); }};
    for (std::size_t i = 0; i < std::size(opens); ++i) {
        // Tool button 0 starts painting and enables the bar's Escape before each opener runs.
        bar.ToolButton(0)->click();
        ASSERT_TRUE(bar.EscapeShortcut()->isEnabled());
        opens[i]();
        EXPECT_FALSE(bar.EscapeShortcut()->isEnabled()) << i;
        EXPECT_TRUE(centre->EscapeShortcut()->isEnabled()) << i;
        EXPECT_EQ(painter.Mode(), CSePa_Painter::kNone) << i;
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(centre->CurrentPage(), 0) << i;
        EXPECT_EQ(centre->PickMode(), 0) << i;
        EXPECT_FALSE(centre->EscapeShortcut()->isEnabled()) << i;
    }
    // The bar is taken out of the layout and off the window before its stack lifetime ends.
    window.layout()->removeWidget(&bar);
    bar.setParent(nullptr);
}

// ---- colour wheel ----

namespace {

// A wheel page of 800 x 600: its label is 450 x 450, the radius 209, the centre (225, 225). The page sits in
// a holder without layout, as in the page stack: a top-level page would take the fixed label's size as its
// minimum and refuse to shrink.
class SePaColorWheelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        holder.resize(800, 600);
        // The holder has no layout, so the wheel's geometry is set directly to the page size.
        wheel.setGeometry(0, 0, 800, 600);
        // SetColor logs its search; quiet swallows that before the window is shown.
        StdoutCapture quiet;
        wheel.SetColor(3, QColor(255, 0, 0));
        holder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    }
    void TearDown() override
    {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
    CSePa_ColorWheelLabel* label() { return wheel.Label(); }

    QWidget holder;
    // The holder owns the wheel as its Qt child, so the reference is never freed by hand.
    CSePa_ColorWheel& wheel = *new CSePa_ColorWheel(&holder);
};

// Splits a pixel into red, green, blue and alpha so that whole colours can be compared per
// channel.
std::array<int, 4> Rgba(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
}

}  // namespace

TEST_F(SePaColorWheelTest, LabelSizeFollowsThePage)
{
    // Both label sizes equal three quarters of the page height (600 gives 450, 300 gives 225). A
    // radius of 209 puts the top rim at y 16, straight above the centre at 225.
    EXPECT_EQ(label()->size(), QSize(450, 450));
    EXPECT_EQ(label()->Radius(), 209);
    EXPECT_EQ(label()->Centre(), QPoint(225, 225));
    wheel.resize(400, 300);
    EXPECT_EQ(label()->size(), QSize(225, 225));
    // Both images, smooth and grating, are rebuilt at every new label size.
    for (int k : {0, 1}) EXPECT_EQ(label()->Image(k).size(), QSize(225, 225));
    wheel.resize(800, 600);
    for (int k : {0, 1}) EXPECT_EQ(label()->Image(k).size(), QSize(450, 450));

    EXPECT_TRUE(wheel.GratingButton()->isCheckable());
    EXPECT_FALSE(wheel.GratingButton()->isChecked());
    EXPECT_EQ(wheel.GratingButton()->size(), QSize(34, 34));
    EXPECT_EQ(wheel.CloseButton()->size(), QSize(152, 34));
    EXPECT_EQ(wheel.CloseButton()->text(), QStringLiteral("Schließen"));
}

TEST_F(SePaColorWheelTest, PixelsOfBothImages)
{
    struct SCase
    {
        QPoint p;
        std::array<int, 4> smooth, grating;
        int tolerance;   // on red
    };
    // The point (225, 121) lies 104 from the centre, about half the radius. The smooth whiteness
    // there is 0.5, giving 128 on green and blue, while the grating steps it down to 0.4, giving
    // 102 (0.4 x 255). The corner lies outside the disc and is fully transparent, and the centre
    // is white.
    const SCase cases[] = {
        {{225, 16}, {255, 0, 0, 255}, {255, 0, 0, 255}, 0},
        {{225, 121}, {255, 128, 128, 255}, {255, 102, 102, 255}, 0},
        // Left of the centre lies 90 degrees, right 270: the grating rounds them half away to 96 and 276.
        {{16, 225}, {85, 0, 255, 255}, {64, 0, 255, 255}, 1},
        {{434, 225}, {85, 255, 0, 255}, {108, 255, 0, 255}, 1},
        {{0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {{225, 225}, {255, 255, 255, 255}, {255, 255, 255, 255}, 0},
    };
    for (const SCase& c : cases) {
        for (int k : {0, 1}) {
            const std::array<int, 4> got = Rgba(label()->Image(k), c.p.x(), c.p.y());
            const std::array<int, 4>& want = k == 0 ? c.smooth : c.grating;
            EXPECT_NEAR(got[0], want[0], c.tolerance) << c.p.x() << "," << c.p.y() << " image " << k;
            for (int i = 1; i < 4; ++i) EXPECT_EQ(got[std::size_t(i)], want[std::size_t(i)]) << c.p.x() << "," << c.p.y() << " image " << k;
        }
    }
}

TEST(SePaWheelRule, AnglesWhitenessAndHues)
{
    const QPoint c(100, 100);
    struct SAngle
    {
        QPoint p;
        bool grating;
        float angle;
    };
    // Angles run from the top against the clock on screen: above is 0, left 90, below 180 and
    // right 270. With the grating, points just left and right of the top land on 0 and 360.
    for (const SAngle a : {SAngle{{100, 50}, false, 0.0f}, SAngle{{50, 100}, false, 90.0f},
                           SAngle{{100, 150}, false, 180.0f}, SAngle{{150, 100}, false, 270.0f},
                           SAngle{{99, 0}, true, 0.0f}, SAngle{{101, 0}, true, 360.0f}})
        EXPECT_NEAR(SePaWheel::HueAngle(c, a.p, a.grating), a.angle, 1e-3) << a.p.x() << "," << a.p.y();
    // The grating keeps multiples of 12 degrees.
    for (int x = 0; x < 200; x += 7) {
        const float g = SePaWheel::HueAngle(c, QPoint(x, 20), true);
        EXPECT_EQ(std::fmod(g, 12.0f), 0.0f) << x;
    }
    struct SWhite
    {
        float d;
        bool grating;
        float w;
    };
    // Smooth whiteness is 1 - d/r without clamping, so 50 of 100 gives 0.5 and 101 gives -0.01.
    // The grating steps it instead: 50 gives 0.4, 18.2 gives 0.8 and 1 gives 1.0.
    for (const SWhite w : {SWhite{0, false, 1.0f}, SWhite{50, false, 0.5f}, SWhite{50, true, 0.4f},
                           SWhite{100, true, 0.0f}, SWhite{1, true, 1.0f}, SWhite{18.2f, true, 0.8f},
                           SWhite{101, false, -0.01f}})
        EXPECT_NEAR(SePaWheel::Whiteness(w.d, 100, w.grating), w.w, 1e-4) << w.d << " " << w.grating;
    // The hue runs from red at 0 to blue at 120 and green at 240.
    EXPECT_EQ(SePaWheel::Hue(0.0f), QColor(255, 0, 0));
    EXPECT_EQ(SePaWheel::Hue(120.0f), QColor(0, 0, 255));
    EXPECT_EQ(SePaWheel::Hue(240.0f), QColor(0, 255, 0));
    // A zero radius and a point outside the disc both yield 0, a fully transparent word.
    EXPECT_EQ(SePaWheel::PixelColor(c, 0, c, false), 0u);
    EXPECT_EQ(SePaWheel::PixelColor(c, 50, QPoint(0, 0), false), 0u);
}

// The rendering takes short cuts (mixes worked out once, words written directly); the plain rule is the
// reference, pixel for pixel, on a label of odd size whose centre is not the image's middle.
TEST(SePaWheelRule, RenderingMatchesThePlainRule)
{
    CSePa_ColorWheel wheel(nullptr);
    CSePa_ColorWheelLabel* label = wheel.Label();
    // With 141 pixels the label is of odd size, and the radius comes out as 54.
    label->setFixedSize(141, 141);
    StdoutCapture quiet;
    label->CreateImage();
    ASSERT_EQ(label->Radius(), 54);
    for (int k : {0, 1}) {
        const QImage& image = label->Image(k);
        ASSERT_EQ(image.size(), QSize(141, 141));
        int mismatches = 0;
        for (int y = 0; y < 141; ++y)
            for (int x = 0; x < 141; ++x)
                mismatches += image.pixel(x, y) != SePaWheel::PixelColor(label->Centre(), 54, QPoint(x, y), k == 1);
        EXPECT_EQ(mismatches, 0) << "image " << k;
    }
}

TEST_F(SePaColorWheelTest, MarkerOfTheCurrentColour)
{
    {
        StdoutCapture log;
        // Pure red is found on the top rim with distance 0 logged.
        wheel.SetColor(3, QColor(255, 0, 0));
        EXPECT_NE(log.text().find("CSePa_ColorWheelLabel::SetCurrentColorPos() -> Found color with distance of: 0"),
                  std::string::npos);
        EXPECT_EQ(label()->Marker(), QPoint(225, 16));
    }
    {
        StdoutCapture log;
        // Black triggers no search at all, since no SetCurrentColorPos line is logged, and it
        // resets the marker to (0, 0).
        wheel.SetColor(3, QColor(0, 0, 0));
        EXPECT_EQ(log.text().find("SetCurrentColorPos"), std::string::npos);
        EXPECT_EQ(label()->Marker(), QPoint(0, 0));
    }
    StdoutCapture quiet;
    wheel.GratingButton()->click();
    ASSERT_EQ(label()->ShownImage(), 1);
    // On the grating, dark red and full red map to the same point, near the vertical through the
    // centre and above it.
    wheel.SetColor(3, QColor(128, 0, 0));
    const QPoint dark = label()->Marker();
    wheel.SetColor(3, QColor(255, 0, 0));
    EXPECT_EQ(label()->Marker(), dark);
    EXPECT_NEAR(dark.x(), 225, 1);
    EXPECT_LT(dark.y(), 225);
}

TEST_F(SePaColorWheelTest, PointerCursorAndPick)
{
    QSignalSpy labelPicks(label(), &CSePa_ColorWheelLabel::SigColorSelect);
    QSignalSpy wheelPicks(&wheel, &CSePa_ColorWheel::SigColorSelect);
    QSignalSpy closes(&wheel, &CSePa_ColorWheel::SigClose);
    {
        StdoutCapture log;
        // Moving over the disc pushes the pipette override cursor, and moving outside the disc
        // pops it again.
        QTest::mouseMove(label(), QPoint(225, 20));
        const std::string text = log.text();
        EXPECT_NE(text.find("CSePa_ColorWheelLabel::UpdateCursor() -> Cursor set."), std::string::npos) << text;
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), g_CursorPipette->shape());
    {
        StdoutCapture log;
        QTest::mouseMove(label(), QPoint(2, 2));
        const std::string text = log.text();
        EXPECT_NE(text.find("CSePa_ColorWheelLabel::UpdateCursor() -> Cursor restored."), std::string::npos) << text;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QTest::mouseMove(label(), QPoint(225, 20));
    QTest::mousePress(label(), Qt::LeftButton, Qt::NoModifier, QPoint(225, 20));
    // Four pixels inside the rim: red with a trace of white.
    const QColor picked = label()->Image(0).pixelColor(225, 20);
    EXPECT_EQ(picked, QColor(255, 5, 5));
    ASSERT_EQ(labelPicks.count(), 1);
    EXPECT_EQ(labelPicks.at(0).at(0).value<QColor>(), picked);
    ASSERT_EQ(wheelPicks.count(), 1);
    // The wheel relays the pick with its colour id, 3 from SetUp, and the page closes at once.
    EXPECT_EQ(wheelPicks.at(0).at(0).toInt(), 3);
    EXPECT_EQ(wheelPicks.at(0).at(1).value<QColor>(), picked);
    EXPECT_EQ(closes.count(), 1);
    QTest::mouseRelease(label(), Qt::LeftButton, Qt::NoModifier, QPoint(225, 20));

    // After leaving, a press picks nothing.
    QEvent leave(QEvent::Leave);
    // A Leave event clears the over-colour state, so a later press without a move picks nothing.
    QApplication::sendEvent(label(), &leave);
    EXPECT_FALSE(label()->IsOverColor());
    QTest::mousePress(label(), Qt::LeftButton, Qt::NoModifier, QPoint(225, 20));
    EXPECT_EQ(labelPicks.count(), 1);
    QTest::mouseRelease(label(), Qt::LeftButton, Qt::NoModifier, QPoint(225, 20));
    // Outside the disc nothing is picked either.
    QTest::mouseMove(label(), QPoint(1, 1));
    QTest::mousePress(label(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(labelPicks.count(), 1);
    QTest::mouseRelease(label(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));

    // Somebody else's override cursor stays.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QTest::mouseMove(label(), QPoint(225, 20));
    QTest::mouseMove(label(), QPoint(1, 1));
    QApplication::sendEvent(label(), &leave);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(SePaColorWheelTest, GratingSwitchesAndRebuilds)
{
    {
        StdoutCapture log;
        wheel.GratingButton()->click();
        const std::string text = log.text();
        EXPECT_EQ(label()->ShownImage(), 1);
        // One click builds the grating image exactly once, so CreateImage is counted in the log.
        std::size_t lines = 0;
        for (std::size_t at = text.find("CSePa_ColorWheelLabel::CreateImage()"); at != std::string::npos;
             at = text.find("CSePa_ColorWheelLabel::CreateImage()", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u);
    }
    StdoutCapture quiet;
    wheel.GratingButton()->click();
    EXPECT_EQ(label()->ShownImage(), 0);
    // The grating survives closing and reopening the page.
    wheel.GratingButton()->click();
    // Hiding and showing the page stands in for closing and reopening it.
    wheel.hide();
    wheel.show();
    EXPECT_EQ(label()->ShownImage(), 1);
    EXPECT_TRUE(wheel.GratingButton()->isChecked());
}

TEST_F(SePaColorWheelTest, PaintShowsImageAndMarker)
{
    // The grab is the painted label, so the image and the marker cross are checked together.
    const QImage shot = label()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(225, 225), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(225, 60).red(), 255);
    // The cross through (225, 16): white on its diagonals, the shadow one pixel right and below.
    const QPoint m = label()->Marker();
    ASSERT_EQ(m, QPoint(225, 16));
    int white = 0, shadow = 0;
    // The cross arms run along the diagonals from 2 to 6 pixels out, which gives 20 points. A
    // shadow pixel counts when both red and green are below 100.
    for (int d = 2; d <= 6; ++d) {
        for (const QPoint p : {m + QPoint(d, d), m + QPoint(-d, -d), m + QPoint(d, -d), m + QPoint(-d, d)}) {
            white += shot.pixelColor(p) == QColor(255, 255, 255);
            const QColor s = shot.pixelColor(p + QPoint(1, 1));
            shadow += s.red() < 100 && s.green() < 100;
        }
    }
    EXPECT_GE(white, 16);
    EXPECT_GE(shadow, 8);
}

TEST(SePaColorWheelLabel, ZeroSizeIsHarmless)
{
    CSePa_ColorWheel wheel(nullptr);
    CSePa_ColorWheelLabel* label = wheel.Label();
    // The colour is set while the label still has a size, and only then is the label squeezed to
    // zero.
    wheel.SetColor(1, QColor(255, 0, 0));
    StdoutCapture quiet;
    label->setFixedSize(0, 0);
    EXPECT_NO_THROW(label->show());
    QResizeEvent resize(QSize(0, 0), QSize(10, 10));
    EXPECT_NO_THROW(QApplication::sendEvent(label, &resize));
    QShowEvent show;
    EXPECT_NO_THROW(QApplication::sendEvent(label, &show));
    EXPECT_NO_THROW(wheel.GratingButton()->click());
    for (int k : {0, 1}) EXPECT_TRUE(label->Image(k).isNull());
    EXPECT_EQ(label->Marker(), QPoint(0, 0));
    // Only a direct CreateImage on a zero-size label throws; the resize and show events and the
    // grating click skip building.
    EXPECT_THROW(label->CreateImage(), Helper::CExceptionInvalidParameter);

    // Squeezed after it had a wheel: the old images go too.
    label->setFixedSize(100, 100);
    // The show event builds a 100 x 100 wheel, and the zero-size resize that follows drops it
    // again.
    QApplication::sendEvent(label, &show);
    ASSERT_FALSE(label->Image(0).isNull());
    label->setFixedSize(0, 0);
    QApplication::sendEvent(label, &resize);
    EXPECT_TRUE(label->Image(0).isNull());
    EXPECT_EQ(label->Marker(), QPoint(0, 0));
}

// ---- scroll area ----

TEST(SePaScrollArea, KeepsItsPositionWhileDisabled)
{
    CSePa_ScrollArea area(nullptr);
    auto* content = new QWidget;
    content->setFixedSize(200, 2000);
    area.setWidget(content);
    area.resize(220, 400);
    area.show();
    QApplication::processEvents();
    EXPECT_NE(area.frameShape(), QFrame::NoFrame);
    // -1 means that no vertical position is saved.
    EXPECT_EQ(area.SavedVerticalPosition(), -1);
    QScrollBar* bar = area.verticalScrollBar();
    bar->setValue(300);
    {
        StdoutCapture log;
        // Disabling the area saves the scroll value of 300 and logs the new state.
        area.setEnabled(false);
        EXPECT_NE(log.text().find("CSePa_ScrollArea::setEnabled(): 0"), std::string::npos);
    }
    EXPECT_EQ(area.SavedVerticalPosition(), 300);
    EXPECT_FALSE(area.isEnabled());
    {
        StdoutCapture log;
        area.setEnabled(false);   // no change: nothing at all
        EXPECT_EQ(log.text(), "");
    }
    // The value changes while the area is disabled, yet enabling restores the saved 300.
    bar->setValue(100);
    {
        StdoutCapture log;
        area.setEnabled(true);
        EXPECT_NE(log.text().find("CSePa_ScrollArea::RestoreVisibleRegion() -> Vertical scroll position restored."),
                  std::string::npos);
    }
    EXPECT_EQ(bar->value(), 300);

    // The content changed height while disabled: the old position means other content now.
    area.setEnabled(false);
    {
        StdoutCapture log;
        // A range change while the area is disabled logs VerticalRangeChanged and discards the
        // saved position, so enabling keeps 100 and logs no restore.
        content->setFixedSize(200, 3000);
        QApplication::processEvents();
        EXPECT_NE(log.text().find("CSePa_ScrollArea::VerticalRangeChanged()"), std::string::npos);
    }
    bar->setValue(100);
    StdoutCapture log;
    area.setEnabled(true);
    EXPECT_EQ(log.text().find("restored"), std::string::npos);
    EXPECT_EQ(bar->value(), 100);
}
