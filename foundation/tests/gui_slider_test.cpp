/*
 * Tests the slider composite, its inner opacity slider and the extended spin box, using simulated
 * input, signal spies and captured log output. CSlider combines a title and range labels, the
 * inner COpacitySlider and, in the constructor with a range, a CSpinBoxExt. The tests check the
 * step it derives from the range width, which setters and drags emit SigValueChanged and
 * SigControlFinished, how factors map to values, and how opacity, enabling and the lock act on the
 * parts. The COpacitySlider tests get the style's handle and groove rectangles through SliderProbe
 * and compute from them where a click should move the value. The last groups cover wheel handling
 * by focus, highlighting through style sheets and the spin box's default and mark.
 */
#include "gui/opacity_slider.h"
#include "gui/slider.h"
#include "gui/spin_box_ext.h"
#include "gui_test_support.h"
#include "helper/maths.h"
#include "test_doubles.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// Substring search, because the captured output can hold other log lines around the one being
// checked.
bool Contains(const std::string& text, const char* line) { return text.find(line) != std::string::npos; }

// Exposes the style geometry the slider itself uses, so expected positions come from the running style.
class SliderProbe : public GUI::COpacitySlider
{
public:
    using GUI::COpacitySlider::COpacitySlider;
    // Fills the style option from the slider's current state, so the rectangles follow its present
    // size and value.
    QRect SubControl(QStyle::SubControl sc) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, sc, this);
    }
};

// A drag of the handle through the given positions, as the base slider reports one.
void Drag(GUI::COpacitySlider* slider, std::initializer_list<int> positions, const std::function<void()>& beforeRelease = {})
{
    // setSliderDown(true) puts QAbstractSlider into its dragging state, so each setSliderPosition
    // counts as a drag step; with tracking off, the value follows only on the release below.
    slider->setSliderDown(true);
    for (int p : positions)
        slider->setSliderPosition(p);
    // Lets a test check the signal counts while the handle is still held.
    if (beforeRelease)
        beforeRelease();
    slider->setSliderDown(false);
}

// The caller owns the result; the tests wrap it in unique_ptr or hand it to a parent widget.
GUI::CSlider* NewSlider(int min, int max, QWidget* parent = nullptr)
{
    return new GUI::CSlider(parent, QStringLiteral("Titel"), QString(), QString(), QStringLiteral("%"), min, max, 0);
}

// The event starts out unaccepted, so the result is true only when some handler took it and left
// it accepted; a key the widget ignores gives false.
bool SendKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    press.setAccepted(false);
    const bool handled = QApplication::sendEvent(w, &press);
    return handled && press.isAccepted();
}

}  // namespace

// ---- CSlider: steps, values, factors -------------------------------------------------------------------

TEST(Slider, SingleStepGrowsWithTheWidthOfTheRange)
{
    // Expected steps per range: 0..100 gives 5 and 0..1000 gives 50; 0..20 and 0..29 give 1 but
    // 0..30 gives 2; the inverted 100..0 gives 1, and -100..100, 200 wide, gives 10. The spin box
    // steps by 1 in every case.
    struct Case { int min, max, step; };
    const Case cases[] = {{0, 100, 5}, {0, 1000, 50}, {0, 20, 1},  {0, 15000, 1000}, {0, 7499, 250},
                          {0, 29, 1},  {0, 30, 2},    {100, 0, 1}, {-100, 100, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::unique_ptr<GUI::CSlider> slider(NewSlider(c.min, c.max));
        EXPECT_EQ(slider->GetSlider()->singleStep(), c.step);
        EXPECT_EQ(slider->GetSpinBox()->singleStep(), 1);
    }
    // The constructor without a range creates no spin box.
    GUI::CSlider plain(nullptr, QStringLiteral("T"), QString(), QString());
    EXPECT_EQ(plain.GetSlider()->singleStep(), 5) << "the plain control spans 0..100";
    EXPECT_EQ(plain.GetSpinBox(), nullptr);
}

TEST(Slider, SignalProtocolOfSettersAndDrags)
{
    struct Case
    {
        const char* what;
        int min, max;
        std::function<void(GUI::CSlider&)> prepare;   // not counted
        std::function<void(GUI::CSlider&)> act;
        // The expected final value, and how often each signal fires during act alone.
        int value, valueChanged, controlFinished;
    };
    const auto setValue150 = [](GUI::CSlider& s) { s.SetValue(150, false); };
    // 150 clamps to 100, and a second identical call emits nothing. Factor 0.75 on -100..100 is
    // -100 + 0.75*200 = 50. A drag passing 60 and 40 but ending at that silently set 50 emits
    // nothing.
    const Case cases[] = {
        {"value clamped to the range", 0, 100, {}, setValue150, 100, 1, 1},
        {"the same call again", 0, 100, setValue150, setValue150, 100, 0, 0},
        {"silent factor", -100, 100, {}, [](GUI::CSlider& s) { s.SetFactor(0.75f, true); }, 50, 0, 0},
        {"drag ending at the silently set value", -100, 100, [](GUI::CSlider& s) { s.SetFactor(0.75f, true); },
         [](GUI::CSlider& s) { Drag(s.GetSlider(), {60, 40, 50}); }, 50, 0, 0},
        {"drag without tracking", 0, 100, [](GUI::CSlider& s) { s.SetValue(10, true); },
         [](GUI::CSlider& s) { Drag(s.GetSlider(), {15, 20, 25, 30}); }, 30, 1, 1},
        {"drag with tracking", 0, 100,
         [](GUI::CSlider& s) {
             s.SetValue(10, true);
             s.SetTracking(true);
         },
         [](GUI::CSlider& s) { Drag(s.GetSlider(), {15, 20, 25, 30}); }, 30, 4, 1},
        {"loud factor", -100, 100, {}, [](GUI::CSlider& s) { s.SetFactor(0.75f, false); }, 50, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GUI::CSlider> slider(NewSlider(c.min, c.max));
        if (c.prepare)
            c.prepare(*slider);
        // The spies attach after prepare, so signals from the preparation are not counted.
        QSignalSpy changed(slider.get(), &GUI::CSlider::SigValueChanged);
        QSignalSpy finished(slider.get(), &GUI::CSlider::SigControlFinished);
        c.act(*slider);
        EXPECT_EQ(slider->GetValue(), c.value);
        EXPECT_EQ(slider->GetSlider()->value(), c.value);
        // The composite, the inner slider and the spin box must agree after every action.
        EXPECT_EQ(slider->GetSpinBox()->value(), c.value);
        EXPECT_EQ(changed.count(), c.valueChanged);
        EXPECT_EQ(finished.count(), c.controlFinished);
    }
}

TEST(Slider, ADragReportsOnlyOnReleaseWithoutTracking)
{
    for (bool tracking : {false, true}) {
        SCOPED_TRACE(tracking ? "tracking" : "no tracking");
        std::unique_ptr<GUI::CSlider> slider(NewSlider(0, 100));
        slider->SetValue(10, true);
        slider->SetTracking(tracking);
        QSignalSpy changed(slider.get(), &GUI::CSlider::SigValueChanged);
        QSignalSpy finished(slider.get(), &GUI::CSlider::SigControlFinished);
        Drag(slider->GetSlider(), {20, 30}, [&] {
            // With tracking, each step of the drag emits (20 and 30 make 2); without it, nothing
            // is emitted while the handle is held.
            EXPECT_EQ(changed.count(), tracking ? 2 : 0) << "while the handle is held";
            EXPECT_EQ(finished.count(), 0);
        });
        // Without tracking, the release adds one SigValueChanged; with tracking it adds none,
        // since the value already sits at 30. SigControlFinished fires once on release either way.
        EXPECT_EQ(changed.count(), tracking ? 2 : 1);
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST(Slider, TypingIntoTheSpinBoxMovesTheSliderSilently)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    GUI::CSlider* slider = NewSlider(0, 100, &window);
    layout->addWidget(slider);
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy changed(slider, &GUI::CSlider::SigValueChanged);
    QSignalSpy finished(slider, &GUI::CSlider::SigControlFinished);
    QSignalSpy sliderOwn(slider->GetSlider(), &GUI::COpacitySlider::SigValueChanged);
    GUI::CSpinBoxExt* spin = slider->GetSpinBox();
    spin->setFocus();
    ASSERT_TRUE(spin->hasFocus());
    // selectAll makes the typed digits replace the current text instead of being added to it.
    spin->selectAll();
    StdoutCapture capture;
    QTest::keyClicks(spin, QStringLiteral("42"));
    EXPECT_EQ(changed.count(), 0) << "no keyboard tracking: nothing until Return";
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(slider->GetValue(), 42);
    EXPECT_EQ(slider->GetSlider()->value(), 42);
    // The inner slider takes the new value without emitting its own SigValueChanged, while the
    // composite reports it once.
    EXPECT_EQ(sliderOwn.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(finished.count(), 1);
    // Return confirmed the number and handed the focus to the slider.
    EXPECT_TRUE(Contains(capture.text(), "GUI::CSlider::event() -> Focus of spinbox removed.\n"));
    EXPECT_TRUE(slider->GetSlider()->hasFocus());
}

TEST(Slider, ReturnAndEnterAreConsumedOtherKeysTravelOn)
{
    std::unique_ptr<GUI::CSlider> slider(NewSlider(0, 100));
    StdoutCapture capture;
    // The composite consumes Return and Enter even when the spin box has no focus, while an
    // ordinary key stays unaccepted.
    EXPECT_TRUE(SendKey(slider.get(), Qt::Key_Return));
    EXPECT_TRUE(SendKey(slider.get(), Qt::Key_Enter));
    EXPECT_FALSE(SendKey(slider.get(), Qt::Key_A));
    EXPECT_FALSE(Contains(capture.text(), "Focus of spinbox removed")) << "the spin box had no focus";
}

TEST(Slider, FactorsOfPositions)
{
    struct Case { int min, max, position; float factor; };
    // The empty range 0..0 gives 0; positions outside the range are clamped (15 on 0..10 gives 1,
    // -3 gives 0); the inverted 10..0 gives 0; 1 on 0..4 gives 0.25 and 50 on -100..100 gives
    // (50+100)/200 = 0.75.
    const Case cases[] = {{0, 0, 5, 0.0f}, {0, 10, 15, 1.0f}, {-100, 100, 50, 0.75f}, {0, 10, -3, 0.0f},
                          {10, 0, 5, 0.0f}, {0, 4, 1, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.position);
        EXPECT_FLOAT_EQ(GUI::CSlider::ValueToFactor(c.min, c.max, c.position), c.factor);
    }
    std::unique_ptr<GUI::CSlider> slider(NewSlider(-100, 100));
    slider->SetValue(50, true);
    EXPECT_FLOAT_EQ(slider->GetFactor(), 0.75f);
}

TEST(Slider, DefaultAndMarkFromFactors)
{
    std::unique_ptr<GUI::CSlider> slider(NewSlider(0, 9));
    slider->SetDefaultFromFactor(0.5f);
    EXPECT_EQ(slider->GetSlider()->GetDefault(), 5) << "4.5 rounds half away from zero";
    slider->SetMarkFromFactor(1.0f);
    EXPECT_EQ(slider->GetSlider()->GetMark(), 9);
    // A default of 20 clamps to the maximum 9.
    slider->SetDefault(20);
    EXPECT_EQ(slider->GetSlider()->GetDefault(), 9);
    EXPECT_EQ(slider->GetSlider()->GetMark(), 9) << "default and mark are kept apart";

    // Factors read from files may be anything: the value stays inside the range.
    slider->SetFactor(0.5f, false);
    // The previous SetFactor(0.5) moved the value to 5, so returning to 0 here is a real change
    // and not the starting value.
    slider->SetFactor(std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_EQ(slider->GetValue(), 0) << "a NaN factor counts as the range's start";
    // Infinity clamps to the end of the range, 9.
    slider->SetFactor(std::numeric_limits<float>::infinity(), false);
    EXPECT_EQ(slider->GetValue(), 9);
}

TEST(Slider, Construction)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    GUI::CSlider* withSpin = NewSlider(-100, 100, &window);
    auto* plain = new GUI::CSlider(&window, QStringLiteral("Stärke"), QStringLiteral("weich"), QString());
    layout->addWidget(withSpin);
    layout->addWidget(plain);
    window.show();
    const auto labelWithText = [](QWidget* parent, const QString& text) -> GUI::COpacityLabel* {
        for (auto* label : parent->findChildren<GUI::COpacityLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    };
    struct LabelCase { QWidget* owner; const char* text; const char* sheet; };
    // The range labels use a 9px font, and the title and the unit use 10px; the slider without a
    // spin box shows its text weich and the upper bound 100 at 9px.
    const LabelCase labels[] = {{withSpin, "-100", "font: 9px;"}, {withSpin, "100", "font: 9px;"},
                                {withSpin, "Titel", "font: 10px;"}, {withSpin, "%", "font: 10px;"},
                                {plain, "weich", "font: 9px;"},     {plain, "100", "font: 9px;"}};
    for (const LabelCase& c : labels) {
        SCOPED_TRACE(c.text);
        GUI::COpacityLabel* label = labelWithText(c.owner, QString::fromUtf8(c.text));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->styleSheet(), QString::fromUtf8(c.sheet));
    }
    EXPECT_EQ(withSpin->GetValue(), 0);
    EXPECT_EQ(withSpin->GetSpinBox()->value(), 0);

    // SetOpacity fades only the slider without a spin box: every label and the slider of withSpin
    // stay at 1.0, while the plain slider takes 0.3 throughout.
    withSpin->SetOpacity(0.3f);
    plain->SetOpacity(0.3f);
    for (auto* label : withSpin->findChildren<GUI::COpacityLabel*>())
        EXPECT_FLOAT_EQ(label->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(withSpin->GetSlider()->GetOpacity(), 1.0f);
    for (auto* label : plain->findChildren<GUI::COpacityLabel*>())
        EXPECT_FLOAT_EQ(label->GetOpacity(), 0.3f);
    EXPECT_FLOAT_EQ(plain->GetSlider()->GetOpacity(), 0.3f);
}

TEST(Slider, MarkEnabledAndLock)
{
    std::unique_ptr<GUI::CSlider> slider(NewSlider(0, 100));
    slider->SetMarkFromFactor(0.5f);
    // IsAtMark stays false while highlighting is off; with highlighting on it follows the value,
    // and moving to 60 leaves the mark at 50.
    EXPECT_FALSE(slider->IsAtMark()) << "highlighting of the mark is off";
    slider->SetHighlightMark(true);
    EXPECT_TRUE(slider->IsAtMark());
    slider->SetValue(60, true);
    EXPECT_FALSE(slider->IsAtMark());

    slider->SetEnabled(false);
    EXPECT_FALSE(slider->GetSlider()->isEnabled());
    EXPECT_FALSE(slider->GetSpinBox()->isEnabled());
    EXPECT_FALSE(slider->IsEnabled());
    slider->GetSpinBox()->setEnabled(true);
    EXPECT_TRUE(slider->IsEnabled()) << "either child enabled counts";
    slider->SetEnabled(true);

    slider->SetLocked(true);
    EXPECT_TRUE(slider->IsLocked());
    QSignalSpy changed(slider.get(), &GUI::CSlider::SigValueChanged);
    slider->SetValue(70, false);
    EXPECT_EQ(slider->GetValue(), 70);
    EXPECT_EQ(changed.count(), 1) << "the lock changes nothing in the control";
    slider->SetLocked(false);
    EXPECT_FALSE(slider->IsLocked());
}

// ---- COpacitySlider ------------------------------------------------------------------------------------

TEST(OpacitySlider, SetValueReportsOnlyRealChanges)
{
    GUI::COpacitySlider slider(0, 100, nullptr);
    QSignalSpy changed(&slider, &GUI::COpacitySlider::SigValueChanged);
    QSignalSpy baseChanged(&slider, &QSlider::valueChanged);
    // A new COpacitySlider starts in the middle of its range, 50 on 0..100.
    EXPECT_EQ(slider.value(), 50);
    // SetValue returns whether the value really changed: 50 again is no change, while 150 clamps
    // to 100 and is one.
    EXPECT_FALSE(slider.SetValue(50, false));
    EXPECT_TRUE(slider.SetValue(150, false));
    EXPECT_EQ(slider.value(), 100);
    EXPECT_FALSE(slider.SetValue(200, false)) << "clamps to the value it already has";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(baseChanged.count(), 0) << "the base signal is blocked";
    // A silent change to 0 returns true but emits nothing, leaving the count at 1.
    EXPECT_TRUE(slider.SetValue(0, true));
    EXPECT_EQ(changed.count(), 1);
}

TEST(OpacitySlider, StepsQuantiseFromAnOffGridMinimum)
{
    struct Case { int min, start, expected; bool logged; };
    // Minimum 0 at 0: the plain step gives 5 with no quantising. Minimum 3 at 3: a plain step
    // would give 8, but the result is 5 and the quantising line is logged. Minimum 3 at 8: the
    // plain step gives 13.
    const Case cases[] = {{0, 0, 5, false}, {3, 3, 5, true}, {3, 8, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.min << "..100 at " << c.start);
        GUI::COpacitySlider slider(c.min, 100, nullptr);
        slider.setSingleStep(5);
        slider.SetQuantizeFromMinimum(true);
        slider.SetValue(c.start, true);
        StdoutCapture capture;
        slider.SingleStepPlus();
        EXPECT_EQ(slider.value(), c.expected);
        EXPECT_EQ(Contains(capture.text(), "GUI::COpacitySlider::SingleStepPlus() -> New value has been quantised.\n"),
                  c.logged);
    }
    // A disabled slider ignores both step calls and stays at 50.
    GUI::COpacitySlider disabled(0, 100, nullptr);
    disabled.setEnabled(false);
    disabled.SingleStepPlus();
    disabled.SingleStepMinus();
    EXPECT_EQ(disabled.value(), 50);
}

TEST(OpacitySlider, ClickOnTheGrooveJumpsToThePosition)
{
    QWidget window;
    auto* slider = new SliderProbe(0, 200, &window);
    slider->setGeometry(0, 0, 300, 24);
    window.resize(300, 24);
    window.show();
    QSignalSpy changed(slider, &GUI::COpacitySlider::SigValueChanged);
    const QRect handle = slider->SubControl(QStyle::SC_SliderHandle);
    const QRect groove = slider->SubControl(QStyle::SC_SliderGroove);
    // The span is how far the handle's left edge can travel: the groove width less the handle
    // width, and never below 0.
    const int span = std::max(0, (groove.right() - handle.width()) - groove.left());
    ASSERT_GT(span, 0);
    // Three points beside the handle: near the right end, near the left end and a quarter of the
    // span in.
    for (int x : {groove.right() - 3, groove.left() + 2, groove.left() + span / 4}) {
        SCOPED_TRACE(x);
        const QPoint at(x, handle.center().y());
        ASSERT_FALSE(slider->SubControl(QStyle::SC_SliderHandle).contains(at)) << "the fixture clicks beside the handle";
        // The handle is centred on the click by subtracting half its width, then clamped to the
        // groove's travel and scaled from 0..span onto 0..200 and rounded; with a span of 180 and
        // an offset of 45, the value is 200*45/180 = 50.
        const int pos = Helper::Clamp(x - handle.width() / 2, groove.left(), groove.left() + span);
        const int expected = Helper::RoundToInt(200.0f * float(pos - groove.left()) / float(span));
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(slider->value(), expected);
    }
    // Each of the three jumps emitted SigValueChanged once.
    EXPECT_EQ(changed.count(), 3);

    // A press and release on the handle leaves the value alone.
    const int before = slider->value();
    // A click on the handle itself leaves the value unchanged.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, slider->SubControl(QStyle::SC_SliderHandle).center());
    EXPECT_EQ(slider->value(), before);
}

TEST(OpacitySlider, DoubleClickOnTheHandleRestoresTheDefaultWithoutAJump)
{
    QWidget window;
    auto* slider = new SliderProbe(0, 200, &window);
    slider->setGeometry(0, 0, 300, 24);
    window.resize(300, 24);
    window.show();
    slider->SetDefault(20);
    slider->SetMark(150);   // a mark elsewhere: the double click restores the default, never the mark
    slider->SetValue(120, true);
    QSignalSpy changed(slider, &GUI::COpacitySlider::SigValueChanged);
    const QPoint onHandle = slider->SubControl(QStyle::SC_SliderHandle).center();
    // A real double click: press, release, double click, release. The last release, now beside the moved
    // handle, must not jump.
    QTest::mouseDClick(slider, Qt::LeftButton, Qt::NoModifier, onHandle);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, onHandle);
    // The value is back at the default 20, with a single change signal for the whole double click.
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(changed.count(), 1);
    // The next plain click beside the handle jumps again.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, onHandle);
    EXPECT_NE(slider->value(), 20);
}

TEST(OpacitySlider, ASliderWithoutSpanIgnoresClicks)
{
    QWidget window;
    auto* slider = new SliderProbe(0, 100, &window);
    window.show();
    const int handleWidth = slider->SubControl(QStyle::SC_SliderHandle).width();
    // A slider exactly one handle wide gives the handle no travel, so there is no span to map a
    // click onto.
    slider->setGeometry(0, 0, handleWidth, 24);
    const QRect handle = slider->SubControl(QStyle::SC_SliderHandle);
    const QRect groove = slider->SubControl(QStyle::SC_SliderGroove);
    ASSERT_LE((groove.right() - handle.width()) - groove.left(), 0) << "the fixture has no usable span";
    slider->SetValue(30, true);
    // Clicks at the left edge, at the right edge and beyond it all leave the value at 30.
    for (int x : {0, handleWidth - 1, handleWidth + 5}) {
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 2));
        EXPECT_EQ(slider->value(), 30);
    }
}

TEST(OpacitySlider, ArrowKeysStepAndHeldKeysAreThrottled)
{
    GUI::COpacitySlider slider(0, 100, nullptr);
    slider.setSingleStep(5);
    // Right steps up by 5 to 55, and two Left steps go back to 45, each key accepted.
    EXPECT_TRUE(SendKey(&slider, Qt::Key_Right));
    EXPECT_EQ(slider.value(), 55);
    EXPECT_TRUE(SendKey(&slider, Qt::Key_Left));
    EXPECT_TRUE(SendKey(&slider, Qt::Key_Left));
    EXPECT_EQ(slider.value(), 45);

    // The key timer has a 100 ms interval and is idle after the Left and Right keys.
    ASSERT_FALSE(slider.KeyTimer()->isActive());
    EXPECT_EQ(slider.KeyTimer()->interval(), 100);
    // The first Up steps to 50 and starts the timer; a second Up while the timer runs is dropped.
    SendKey(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.value(), 50);
    ASSERT_TRUE(slider.KeyTimer()->isActive());
    SendKey(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.value(), 50) << "dropped while the key timer runs";
    // Waits up to 5 s for the timer to stop, after which Up steps again to 55.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slider.KeyTimer()->isActive(); }, 5000));
    SendKey(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.value(), 55);
}

TEST(ValueControls, WheelActsOnlyWithFocus)
{
    for (bool spinBox : {false, true}) {
        SCOPED_TRACE(spinBox ? "spin box" : "slider");
        QScrollArea area;
        area.resize(200, 100);
        auto* content = new QWidget;
        content->setFixedSize(180, 1000);
        // The same checks run on both controls, reading the value through the value property that
        // QSlider and QSpinBox both have.
        QWidget* control = spinBox ? static_cast<QWidget*>(new GUI::CSpinBoxExt(content, 0, 100))
                                   : static_cast<QWidget*>(new GUI::COpacitySlider(0, 100, content));
        control->setGeometry(10, 10, 150, 24);
        auto* other = new QWidget(content);
        other->setFocusPolicy(Qt::StrongFocus);
        area.setWidget(content);
        ASSERT_TRUE(ShowActive(&area));
        const auto value = [&] { return control->property("value").toInt(); };
        other->setFocus();
        ASSERT_FALSE(control->hasFocus());
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
        // Without focus the wheel is passed on and scrolls the area, and the value stays at 50.
        EXPECT_NE(SendWheel(control, -120), control);
        EXPECT_EQ(value(), 50);
        EXPECT_GT(area.verticalScrollBar()->value(), 0);

        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        // Gaining focus switches the policy to Qt::WheelFocus, and losing it switches back to
        // Qt::StrongFocus.
        EXPECT_EQ(control->focusPolicy(), Qt::WheelFocus);
        // A delta of 120 is one notch, which moves one single step to 51.
        EXPECT_EQ(SendWheel(control, 120), control);
        EXPECT_EQ(value(), 51) << "one notch, one single step";
        // Two deltas of -60 add up to one notch down, back to 50.
        EXPECT_EQ(SendWheel(control, -60), control);
        EXPECT_EQ(SendWheel(control, -60), control);
        EXPECT_EQ(value(), 50) << "two half notches make one";
        other->setFocus();
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
    }
}

TEST(OpacitySlider, HandleTakesTheHighlightColourAwayFromTheMark)
{
    GUI::COpacitySlider slider(0, 100, nullptr);
    // The gradient stops are wrapped into a horizontal qlineargradient rule for the groove.
    slider.SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    const QString groove = QStringLiteral(
        "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3f3f3f, stop:1 #bfbfbf); }");
    slider.show();
    EXPECT_EQ(slider.styleSheet(), groove);
    slider.SetHighlightMark(true);
    slider.SetMark(50);
    slider.SetValue(70, true);
    // Away from the mark with highlighting on, a handle rule is appended: red, and red lightened
    // by QColor::lighter(130) on hover.
    const QString red = QStringLiteral("QSlider::handle:horizontal { background: #ff0000; }"
                                       "QSlider::handle:horizontal:hover { background: ") +
                        QColor(Qt::red).lighter(130).name() + QStringLiteral("; }");
    EXPECT_EQ(slider.styleSheet(), groove + red);
    slider.SetValue(50, true);
    EXPECT_EQ(slider.styleSheet(), groove);
    // An empty gradient removes the groove rule; with the value on the mark at 50, the sheet is
    // empty.
    slider.SetGrooveGradient(QString());
    EXPECT_EQ(slider.styleSheet(), QString());
    // SetColor replaces red as the handle colour: at 10, away from the mark at 50, the handle rule
    // uses #0080ff.
    slider.SetColor(QColor(0, 128, 255));
    slider.SetValue(10, false);
    EXPECT_EQ(slider.styleSheet(), QStringLiteral("QSlider::handle:horizontal { background: #0080ff; }"
                                                  "QSlider::handle:horizontal:hover { background: ") +
                                       QColor(0, 128, 255).lighter(130).name() + QStringLiteral("; }"));
}

// ---- CSpinBoxExt ---------------------------------------------------------------------------------------

TEST(SpinBoxExt, StartsInTheMiddleWithoutButtonsOrMenu)
{
    GUI::CSpinBoxExt spin(nullptr, 0, 9);
    // The range 0..9 starts at 4, the integer middle (0+9)/2, and the default and the mark start
    // there too.
    EXPECT_EQ(spin.value(), 4);
    EXPECT_EQ(spin.GetDefault(), 4);
    EXPECT_EQ(spin.GetMark(), 4);
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(spin.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(spin.keyboardTracking());
    EXPECT_EQ(spin.correctionMode(), QAbstractSpinBox::CorrectToPreviousValue);
    EXPECT_EQ(spin.focusPolicy(), Qt::StrongFocus);
    spin.show();
    // The sheet shrinks both arrow buttons to zero size.
    EXPECT_EQ(spin.styleSheet(), QStringLiteral("QSpinBox::up-button { width: 0px; height: 0px; } "
                                                "QSpinBox::down-button { width: 0px; height: 0px; }"));
}

TEST(SpinBoxExt, DefaultMarkAndHighlight)
{
    GUI::CSpinBoxExt spin(nullptr, 0, 100);
    QSignalSpy changed(&spin, &GUI::CSpinBoxExt::SigValueChanged);
    // The default and the mark are clamped into the range: 150 becomes 100 and -5 becomes 0.
    spin.SetDefault(150);
    EXPECT_EQ(spin.GetDefault(), 100);
    spin.SetMark(-5);
    EXPECT_EQ(spin.GetMark(), 0);
    spin.SetDefault(50);
    EXPECT_TRUE(spin.IsAtDefault());
    // ResetToDefault emits nothing when the value is already at the default; after moving to 70 it
    // returns to 50 with one signal.
    spin.ResetToDefault(false);
    EXPECT_EQ(changed.count(), 0) << "already at the default";
    spin.SetValue(70, false);
    EXPECT_EQ(changed.count(), 1);
    spin.ResetToDefault(false);
    EXPECT_EQ(spin.value(), 50);
    EXPECT_EQ(changed.count(), 2);

    spin.SetMark(50);
    EXPECT_FALSE(spin.IsAtMark()) << "highlighting is off";
    spin.SetHighlightEnabled(true);
    EXPECT_TRUE(spin.IsAtMark());
    spin.show();
    // At 60, away from the mark with highlighting on, a red text rule is appended to the base
    // sheet; back at 50, only the base sheet remains.
    spin.SetValue(60, true);
    const QString base = QStringLiteral(
        "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }");
    EXPECT_EQ(spin.styleSheet(), base + QStringLiteral("QSpinBox { color: #ff0000; }"));
    spin.SetValue(50, true);
    EXPECT_EQ(spin.styleSheet(), base);
}
