/*
 * Exercises the HDRSlider control: a caption row with a number field above an inner QSlider, kept
 * in step with each other and with a stored default. Number tests build unshown controls and check
 * rounding, clamping and relative (0 to 1) conversions. Signal tests show a 200-pixel-wide control
 * and drive it with real mouse, key and wheel events through the Qt test helpers. A fake clock
 * installed through GUI::SliderClock decides whether two presses form a double press and whether a
 * repeated key is let through, so signal tests step it a full second before any press that must
 * not count as a repeat. Layout tests read the built layouts item by item, and radius tests change
 * the engine's kernel multiplier and repaint to see the range follow it.
 */
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/slider_clock.h"

#include "info_main_window_fake.h"
#include "test_doubles.h"

#include "engine/core/mp_state.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <functional>
#include <memory>

namespace {

// Style sheet that shrinks the number field's up and down buttons to nothing; the layout tests
// expect the field to carry exactly this text when enabled, and as its prefix when disabled.
const char* const kNoButtons =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

// Builds a parentless control with fixed caption, end texts and the px unit; the " " gradient
// leaves the groove unstyled, as the gradient test confirms.
std::unique_ptr<HDRSlider> MakeSlider(int minimum, int maximum, int step = 5, int granularity = 1,
                                      bool report = false)
{
    return std::make_unique<HDRSlider>(nullptr, "Radius", "weich", "hart", "px", minimum, maximum, step, granularity,
                                       report, " ", false);
}

// The three signals of one control, counted.
struct Spies {
    // Each spy counts from its construction, so a test that builds Spies after its setup calls
    // sees only the signals of what follows.
    explicit Spies(HDRSlider* s)
        : updated(s, &HDRSlider::valueUpdated), dragging(s, &HDRSlider::controlUpdated),
          finished(s, &HDRSlider::controlFinished)
    {
    }
    QSignalSpy updated, dragging, finished;
};

// A stepped clock in place of the engine timer; it starts far from 0, as a real counter does.
class SliderClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures this, so the clock reads m_now live and each Step is seen at once.
        GUI::SliderClock::SetSource([this] { return m_now; });
    }
    // Clearing the source on teardown keeps later tests from calling a lambda whose fixture is
    // gone.
    void TearDown() override { GUI::SliderClock::SetSource({}); }
    // Converts milliseconds into clock units at 1e6 per millisecond, so Step(200) advances the
    // clock by 2e8.
    void Step(double ms) { m_now += ms * 1e6; }

    double m_now = 5e12;
};

// Centre of the inner slider's handle when it stands at value, from the style's own geometry.
QPoint HandleCentre(QSlider* slider, int value)
{
    // The option mirrors the slider's own range, ticks, steps and direction, with position and
    // value both set to the requested value, so the style places the handle exactly there;
    // pressing on the handle, not the groove, is what starts a drag.
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.subControls = QStyle::SC_All;
    opt.orientation = slider->orientation();
    opt.maximum = slider->maximum();
    opt.minimum = slider->minimum();
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    opt.upsideDown = false;
    opt.direction = slider->layoutDirection();
    opt.sliderPosition = value;
    opt.sliderValue = value;
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider).center();
}

}  // namespace

TEST(HDRSliderNumbers, AutomaticSingleStepFollowsTheRange)
{
    // The table pins the single step chosen for each range when the step passed is 5; another step
    // such as 7 stays as given, and in every case the page step of both the control and the inner
    // slider is 0.
    struct Case { int minimum, maximum, step, expected; };
    const Case cases[] = {
        {0, 100, 5, 5},  {0, 200, 5, 10}, {1, 500, 5, 25}, {0, 20, 5, 1},  {1, 200, 5, 10},
        {0, 360, 5, 25}, {5, 1000, 5, 50}, {0, 39, 5, 2},  {0, 100, 7, 7},  // a step other than 5 is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " step " << c.step);
        auto s = MakeSlider(c.minimum, c.maximum, c.step);
        EXPECT_EQ(s->singleStep(), c.expected);
        EXPECT_EQ(s->InnerSlider()->singleStep(), c.expected);
        EXPECT_EQ(s->pageStep(), 0);
        EXPECT_EQ(s->InnerSlider()->pageStep(), 0);
    }
}

TEST(HDRSliderNumbers, RelativeValuesRoundAsStored)
{
    auto s = MakeSlider(0, 100);
    s->SetValueRel(1.0f);
    EXPECT_EQ(s->GetValue(), 100);
    s->SetValueRel(0.999f);
    EXPECT_EQ(s->GetValue(), 100);   // trunc(101 x 0.999)
    // Every integer from 0 to 100 must survive a trip through the relative value and back, so the
    // conversion may not lose a step anywhere in the range.
    for (int v = 0; v <= 100; ++v) {
        s->SetValueSilent(v);
        s->SetValueRel(s->GetValueRel());
        ASSERT_EQ(s->GetValue(), v) << "round trip of " << v;
    }

    auto ten = MakeSlider(0, 10);
    // Default relative setters scale by the range width, 10 here, whereas the 0.999 case above
    // scales the value by 101 for 0..100; the truncating form lands on 6, which reads back as 6 /
    // 10.
    ten->SetDefaultValueRel(0.7f);
    EXPECT_EQ(ten->GetDefaultValue(), 6);   // 0.7f x 10 lies just under 7
    EXPECT_FLOAT_EQ(ten->GetDefaultValueRel(), 0.6f);
    // The rounding form turns the same product into 7.
    ten->SetDefaultValueRelRounded(0.7f);
    EXPECT_EQ(ten->GetDefaultValue(), 7);
    ten->SetValueRelRounded(0.25f);
    EXPECT_EQ(ten->GetValue(), 3);   // 2.5 rounds away from zero
}

TEST(HDRSliderNumbers, GranularityRoundsEveryPart)
{
    struct Case { int minimum, maximum, granularity, in, out; };
    // Each value snaps to the nearest multiple of the granularity, halves going up: with 90, 44
    // gives 0, 45 gives 90 and 359 gives 360. The field and the inner slider must show the snapped
    // value too, not the one passed in.
    const Case cases[] = {
        {0, 360, 90, 44, 0}, {0, 360, 90, 45, 90}, {0, 360, 90, 359, 360}, {-50, 50, 1, -7, -7},
        {0, 100, 0, 37, 37},   // granularity 0 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "granularity " << c.granularity << " value " << c.in);
        auto s = MakeSlider(c.minimum, c.maximum, 5, c.granularity);
        s->SetValueSilent(c.in);
        EXPECT_EQ(s->GetValue(), c.out);
        EXPECT_EQ(s->SpinBox()->value(), c.out);
        EXPECT_EQ(s->InnerSlider()->value(), c.out);
    }
}

TEST(HDRSliderNumbers, DefaultsAndFreshState)
{
    auto s = MakeSlider(0, 100);
    // A fresh 0..100 control has its default at the middle and its value at the minimum;
    // SetDefaultValue clamps out-of-range numbers to the nearer end.
    EXPECT_EQ(s->GetDefaultValue(), 50);
    EXPECT_EQ(s->GetValue(), 0);
    s->SetDefaultValue(500);
    EXPECT_EQ(s->GetDefaultValue(), 100);
    s->SetDefaultValue(-3);
    EXPECT_EQ(s->GetDefaultValue(), 0);

    auto offset = MakeSlider(5, 1000);
    EXPECT_EQ(offset->GetValue(), 5);                        // the base's 0, clamped into the range
    // 995 / 2 is 497 in integer division, giving 502.
    EXPECT_EQ(offset->GetDefaultValue(), 5 + 995 / 2);       // the middle, truncated
    // Fresh controls reset on a double press, report only on release and are not in radius mode.
    EXPECT_TRUE(offset->DoublePressReset());
    EXPECT_FALSE(offset->ReportWhileDragging());
    EXPECT_FALSE(offset->m_bIsRadius);
}

TEST(HDRSliderNumbers, EmptyRangesAndUnusableRelativeValues)
{
    auto s = MakeSlider(0, 100);
    s->SetValueSilent(0);
    EXPECT_EQ(s->GetValueRelClamped(), 0.0f);
    s->setRange(5, 5);
    // No division by an empty range: every relative reading is 0.
    EXPECT_EQ(s->GetValueRelClamped(), 0.0f);
    EXPECT_EQ(s->GetValueRel(), 0.0f);
    EXPECT_EQ(s->GetDefaultValueRel(), 0.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each case starts at value 40 in 10..110, whose fresh default is 60 (10 + 100 / 2). NaN goes
    // to the minimum 10, numbers past either end clamp to 10 or 110, and whichever of value and
    // default the setter does not touch keeps 40 or 60.
    struct Case { const char* what; void (*apply)(HDRSlider&, float); float r; int value, def; };
    const Case cases[] = {
        {"SetValueRel NaN", [](HDRSlider& h, float r) { h.SetValueRel(r); }, nan, 10, 60},
        {"SetValueRel 2", [](HDRSlider& h, float r) { h.SetValueRel(r); }, 2.0f, 110, 60},
        {"SetValueRel -1", [](HDRSlider& h, float r) { h.SetValueRel(r); }, -1.0f, 10, 60},
        {"InitValueRel infinity", [](HDRSlider& h, float r) { h.InitValueRel(r); }, inf, 110, 60},
        {"SetValueRelRounded NaN", [](HDRSlider& h, float r) { h.SetValueRelRounded(r); }, nan, 10, 60},
        {"SetDefaultValueRel infinity", [](HDRSlider& h, float r) { h.SetDefaultValueRel(r); }, inf, 40, 110},
        {"SetDefaultValueRel NaN", [](HDRSlider& h, float r) { h.SetDefaultValueRel(r); }, nan, 40, 10},
        {"SetDefaultValueRelRounded -inf", [](HDRSlider& h, float r) { h.SetDefaultValueRelRounded(r); }, -inf, 40,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new control per case, so no case sees another's value or default.
        auto h = MakeSlider(10, 110);
        h->SetValueSilent(40);
        c.apply(*h, c.r);
        EXPECT_EQ(h->GetValue(), c.value);
        EXPECT_EQ(h->GetDefaultValue(), c.def);
    }
}

TEST(HDRSliderNumbers, SettersEmitNothing)
{
    auto s = MakeSlider(0, 100);
    Spies spies(s.get());
    s->SetValueSilent(33);
    s->SetValueRel(0.7f);
    s->InitValueRel(0.2f);
    s->SetValueRelRounded(0.4f);
    s->SetDefaultValue(10);
    s->SetDefaultValueRel(0.3f);
    s->SetDefaultValueRelRounded(0.6f);
    // The default ends at 60 from the last default setter, so ResetToDefault leaves 60 as the
    // final value; none of these calls, nor toggling enabled silently, may emit any of the three
    // signals.
    s->ResetToDefault();
    s->SetEnabledSilent(false);
    s->SetEnabledSilent(true);
    EXPECT_EQ(spies.updated.count(), 0);
    EXPECT_EQ(spies.dragging.count(), 0);
    EXPECT_EQ(spies.finished.count(), 0);
    EXPECT_EQ(s->GetValue(), 60);
}

// ---- Signals --------------------------------------------------------------------------------------------

class HDRSliderSignals : public SliderClockTest
{
protected:
    void SetUp() override
    {
        SliderClockTest::SetUp();
        slider = MakeSlider(0, 100);
        // A fixed 200-pixel inner slider makes the groove-click arithmetic below exact, and the
        // control is shown and exposed so mouse positions map onto real geometry.
        slider->InnerSlider()->setFixedWidth(200);
        slider->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(slider.get()));
    }
    // Press and release land on the handle's centre for the given value, which starts a drag
    // rather than a groove click.
    void Press(int atValue) { QTest::mousePress(inner(), Qt::LeftButton, {}, HandleCentre(inner(), atValue)); }
    void Release(int atValue) { QTest::mouseRelease(inner(), Qt::LeftButton, {}, HandleCentre(inner(), atValue)); }
    // Moving to a value's handle centre while pressed drags the handle there.
    void MoveTo(int value) { QTest::mouseMove(inner(), HandleCentre(inner(), value)); }
    QSlider* inner() { return slider->InnerSlider(); }

    std::unique_ptr<HDRSlider> slider;
};

TEST_F(HDRSliderSignals, DragReportsOnReleaseOrWhileDragging)
{
    // Both reporting modes run on the same control; InitValueRel and a fresh Spies reset the
    // starting point each round.
    for (const bool report : {false, true}) {
        SCOPED_TRACE(report ? "report while dragging" : "report on release");
        slider->SetReportWhileDragging(report);
        slider->InitValueRel(0.2f);
        ASSERT_EQ(slider->GetValue(), 20);
        Spies spies(slider.get());
        // Keeps this press more than the double-press gap after the previous round's, which would
        // otherwise snap the value to the default.
        Step(1000);
        Press(20);
        ASSERT_TRUE(inner()->isSliderDown());
        for (int v : {30, 40, 50, 60}) {
            MoveTo(v);
            EXPECT_EQ(slider->SpinBox()->value(), v);   // the number follows the handle in any case
        }
        // While dragging, reporting mode emits valueUpdated and controlUpdated once per move, four
        // here; release mode emits nothing until the button comes up.
        EXPECT_EQ(spies.updated.count(), report ? 4 : 0);
        EXPECT_EQ(spies.dragging.count(), report ? 4 : 0);
        EXPECT_EQ(spies.finished.count(), 0);
        Release(60);
        EXPECT_EQ(slider->GetValue(), 60);
        // On release, release mode announces 60 once; reporting mode adds nothing since 60 was
        // already announced, and both end with one controlFinished.
        EXPECT_EQ(spies.updated.count(), report ? 4 : 1);
        EXPECT_EQ(spies.dragging.count(), report ? 4 : 0);
        EXPECT_EQ(spies.finished.count(), 1);
    }
}

TEST_F(HDRSliderSignals, ReleaseWithoutMovingAnnouncesNothingNew)
{
    slider->InitValueRel(0.5f);
    EXPECT_EQ(slider->GetValue(), 50);
    Spies spies(slider.get());
    // No clock step is needed: this is the first press on the fixture's control.
    Press(50);
    Release(50);
    // The value never left the announced 50, so only controlFinished fires.
    EXPECT_EQ(spies.updated.count(), 0);
    EXPECT_EQ(spies.finished.count(), 1);
}

TEST_F(HDRSliderSignals, AValueSetFromCodeCountsAsAnnounced)
{
    // The colour filter's case: the user drags to 60, a button sets 40, the user drags back to 60.
    struct Case { const char* what; std::function<void(HDRSlider&)> set; };
    const Case cases[] = {
        {"SetValueSilent", [](HDRSlider& s) { s.SetValueSilent(40); }},
        {"SetValueRel", [](HDRSlider& s) { s.SetValueRel(0.4f); }},
        {"SetValueRelRounded", [](HDRSlider& s) { s.SetValueRelRounded(0.4f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slider->InitValueRel(0.2f);
        Spies spies(slider.get());
        // Presses here are a second apart so none counts as a double press, which would jump to
        // the default 50.
        Step(1000);
        Press(20);
        MoveTo(60);
        Release(60);
        ASSERT_EQ(spies.updated.count(), 1);
        c.set(*slider);
        ASSERT_EQ(slider->GetValue(), 40);
        // Setting from code emits nothing, but, as the next two steps show, the set value becomes
        // the one later releases compare against.
        EXPECT_EQ(spies.updated.count(), 1);
        // Pressing and releasing where the code put it is no change.
        Step(1000);
        Press(40);
        Release(40);
        EXPECT_EQ(spies.updated.count(), 1);
        // Back to the value announced before the code set its own: a change, announced.
        Step(1000);
        Press(40);
        MoveTo(60);
        Release(60);
        EXPECT_EQ(slider->GetValue(), 60);
        EXPECT_EQ(spies.updated.count(), 2);
    }
}

TEST_F(HDRSliderSignals, NumberFieldEdits)
{
    struct Case { const char* what; int granularity; const char* typed; int value, updated, finished; };
    // The field commits on Return only, after selectAll lets the typed text replace the old
    // number. The second case types the standing number, so the field reports no change and
    // neither signal fires; the third starts at 40 with granularity 10, and 43 snaps back to 40,
    // so nothing new is announced yet controlFinished still fires.
    const Case cases[] = {
        {"a new number", 1, "30", 30, 1, 1},
        {"the unchanged number", 1, "20", 20, 0, 0},          // the field reports no change
        {"rounded back to the last reported", 10, "43", 40, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakeSlider(0, 100, 5, c.granularity);
        s->InitValueRel(c.granularity == 10 ? 0.4f : 0.2f);
        Spies spies(s.get());
        QSpinBox* field = s->SpinBox();
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(s->GetValue(), c.value);
        EXPECT_EQ(field->value(), c.value);
        EXPECT_EQ(s->InnerSlider()->value(), c.value);
        EXPECT_EQ(spies.updated.count(), c.updated);
        EXPECT_EQ(spies.dragging.count(), 0);
        EXPECT_EQ(spies.finished.count(), c.finished);
    }
}

TEST_F(HDRSliderSignals, GrooveClickSetsTheClickedValue)
{
    // value = trunc(x / 200 x 102 + 0 - 1), clamped: the outermost pixels reach both ends.
    struct Case { int start, x, expected; };
    // Worked through the formula: x 100 gives 51 - 1 = 50; x 50 gives 25.5 - 1 = 24.5, truncated
    // to 24; x 0 gives -1, clamped to 0; x 199 gives about 100.5, truncated to 100. Each start
    // differs from the result, so every click announces one change and one finish.
    const Case cases[] = {{100, 0, 0}, {0, 199, 100}, {0, 100, 50}, {100, 50, 24}};
    ASSERT_EQ(inner()->width(), 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x);
        slider->InitValueRel(c.start / 100.0f);
        Spies spies(slider.get());
        Step(1000);
        QTest::mouseClick(inner(), Qt::LeftButton, {}, QPoint(c.x, inner()->height() / 2));
        EXPECT_EQ(slider->GetValue(), c.expected);
        EXPECT_EQ(slider->SpinBox()->value(), c.expected);
        EXPECT_EQ(spies.updated.count(), 1);
        EXPECT_EQ(spies.finished.count(), 1);
    }
}

TEST_F(HDRSliderSignals, DoublePressRestoresTheDefault)
{
    struct Case { const char* what; double gapMs; bool resetOn; bool restores; };
    // The second press restores the default only when it comes at most 200 ms after the first, the
    // limit included, and only while double-press reset is on; the first press and release at the
    // current value announce nothing new.
    const Case cases[] = {
        {"150 ms apart", 150, true, true},
        {"200 ms apart, the limit", 200, true, true},
        {"250 ms apart", 250, true, false},
        {"reset switched off", 150, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slider->SetDoublePressReset(c.resetOn);
        slider->SetDefaultValue(50);
        slider->InitValueRel(0.2f);
        Step(1000);
        Spies spies(slider.get());
        Press(20);
        Release(20);
        EXPECT_EQ(spies.updated.count(), 0);
        EXPECT_EQ(spies.finished.count(), 1);
        Step(c.gapMs);
        Press(20);
        EXPECT_EQ(slider->GetValue(), c.restores ? 50 : 20);
        // Releases where the handle now stands, so the release itself does not drag it elsewhere.
        Release(slider->GetValue());
        EXPECT_EQ(slider->GetValue(), c.restores ? 50 : 20);
        EXPECT_EQ(spies.updated.count(), c.restores ? 1 : 0);   // the default is announced on release
        EXPECT_EQ(spies.dragging.count(), 0);
        EXPECT_EQ(spies.finished.count(), 2);
    }
}

TEST_F(HDRSliderSignals, ResetToTheCurrentValueIsAnnouncedByTheNextRelease)
{
    slider->SetDefaultValue(50);
    slider->InitValueRel(0.5f);
    Spies spies(slider.get());
    // The value already equals the default, so ResetToDefault changes nothing and emits nothing,
    // yet the next plain press and release still announces 50 once.
    slider->ResetToDefault();
    EXPECT_EQ(spies.updated.count(), 0);
    Step(1000);
    Press(50);
    Release(50);
    EXPECT_EQ(spies.updated.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);
}

TEST_F(HDRSliderSignals, KeyRepeatIsThrottled)
{
    slider->InitValueRel(0.2f);
    Spies spies(slider.get());
    // A swallowed press must stay accepted: an ignored one would travel on to the control around the inner
    // slider, whose own base would then step its value.
    const auto pressUp = [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(inner(), &press);
        return press.isAccepted();
    };
    // The first key press steps by the single step 5 of a 0..100 control, from 20 to 25, and
    // reports like a click.
    EXPECT_TRUE(pressUp());
    EXPECT_EQ(slider->GetValue(), 25);   // one single step
    EXPECT_EQ(spies.updated.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);
    EXPECT_TRUE(pressUp());              // swallowed: accepted, but nothing moved
    EXPECT_EQ(slider->GetValue(), 25);
    EXPECT_EQ(slider->InnerSlider()->value(), 25);
    // The interval counts from the last press that moved the value, not from the swallowed ones: a
    // press 99 ms after it is swallowed and one at 100 ms passes, so the default 100 ms interval
    // is inclusive.
    Step(99);
    pressUp();
    EXPECT_EQ(slider->GetValue(), 25);
    Step(1);
    pressUp();
    EXPECT_EQ(slider->GetValue(), 30);
    EXPECT_EQ(spies.updated.count(), 2);
    EXPECT_EQ(spies.finished.count(), 2);

    // With a 400 ms interval, 150 ms after the last accepted press is too soon and 150 + 250 = 400
    // ms is just enough.
    slider->SetKeyRepeatInterval(400);
    Step(150);
    pressUp();
    EXPECT_EQ(slider->GetValue(), 30);
    Step(250);
    pressUp();
    EXPECT_EQ(slider->GetValue(), 35);
}

TEST_F(HDRSliderSignals, WheelActsOnlyOnAFocusedField)
{
    slider->hide();
    // The fixture's own control is hidden, leaving the scroll area as the window under test.
    QScrollArea area;
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    auto* elsewhere = new QPushButton("anderswo", page);   // holds the focus while the control has none
    column->addWidget(elsewhere);
    auto s = new HDRSlider(page, "Stärke", "", "", "%", 0, 100, false);
    column->addWidget(s);
    // A 2000-pixel gap below the control in a 200-pixel-high area gives the page room to scroll.
    column->addSpacing(2000);
    area.setWidget(page);
    area.resize(300, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // Focus sits on the button so the control starts with none of its parts focused.
    elsewhere->setFocus();
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
    s->InitValueRel(0.5f);
    Spies spies(s);

    // Spontaneous, as from the window system: only such wheel events travel on to the parents.
    const auto wheel = [](QWidget* target) {
        const QPointF pos(target->width() / 2.0, target->height() / 2.0);
        // An angle delta of (0, -120) is one wheel notch downwards, with no pixel delta.
        QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);   // sendEvent would clear the flag
    };
    // With no part of the control focused, a wheel over the control, its inner slider or its field
    // must scroll the page and leave the value at 50.
    for (QWidget* target : {static_cast<QWidget*>(s), static_cast<QWidget*>(s->InnerSlider()),
                            static_cast<QWidget*>(s->SpinBox())}) {
        SCOPED_TRACE(target->metaObject()->className());
        area.verticalScrollBar()->setValue(0);
        wheel(target);
        EXPECT_GT(area.verticalScrollBar()->value(), 0);   // the page scrolled instead
        EXPECT_EQ(s->GetValue(), 50);
    }
    // An unfocused field takes focus by click or tab but not by wheel.
    EXPECT_EQ(s->SpinBox()->focusPolicy(), Qt::StrongFocus);

    // Tab goes from the button into the number field, never to the control's own base, whose keys would
    // change a value that neither the field nor the slider shows.
    QTest::keyClick(elsewhere, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s->SpinBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s->InnerSlider());
    elsewhere->setFocus();

    area.verticalScrollBar()->setValue(0);
    // Once clicked and focused, the field switches to WheelFocus and takes the wheel itself: one
    // notch lowers 50 by the field's step 1 to 49 and the page stays put, announced as one change
    // and one finish.
    QTest::mouseClick(s->SpinBox(), Qt::LeftButton);
    ASSERT_TRUE(s->SpinBox()->hasFocus());
    EXPECT_EQ(s->SpinBox()->focusPolicy(), Qt::WheelFocus);
    wheel(s->SpinBox());
    EXPECT_EQ(s->GetValue(), 49);   // one step of the field, not of the slider
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    EXPECT_EQ(spies.updated.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);

    // Focusing the inner slider puts the field back to StrongFocus; the slider's step of 5 takes
    // 49 to 44.
    s->InnerSlider()->setFocus();
    EXPECT_EQ(s->SpinBox()->focusPolicy(), Qt::StrongFocus);
    wheel(s->InnerSlider());   // the focused inner slider moves by its single step and reports like a click
    EXPECT_EQ(s->GetValue(), 44);
    EXPECT_EQ(spies.updated.count(), 2);
    EXPECT_EQ(spies.finished.count(), 2);
}

// ---- Layout and look ------------------------------------------------------------------------------------

TEST(HDRSliderLayout, NormalRowHoldsItsPartsInOrder)
{
    // The final false selects the plain row; the compact test below passes true instead.
    HDRSlider s(nullptr, "Stärke", "wenig", "viel", "px", 0, 200, false);
    // The control stacks two rows in a tight outer column: the caption row with ends, caption,
    // field and unit, and below it the inner slider.
    auto* column = qobject_cast<QVBoxLayout*>(s.layout());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->spacing(), 0);
    EXPECT_EQ(column->contentsMargins(), QMargins(0, 0, 0, 0));
    auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(0)->layout());
    ASSERT_NE(row, nullptr);
    // Seven items from left to right: low end text, caption, a 2-pixel spacer, field, another
    // 2-pixel spacer, unit and high end text.
    ASSERT_EQ(row->count(), 7);
    EXPECT_EQ(row->itemAt(0)->widget(), s.LowLabel());
    EXPECT_EQ(row->itemAt(1)->widget(), s.CaptionLabel());
    EXPECT_EQ(row->itemAt(2)->spacerItem()->sizeHint().width(), 2);
    EXPECT_EQ(row->itemAt(3)->widget(), s.SpinBox());
    EXPECT_EQ(row->itemAt(4)->spacerItem()->sizeHint().width(), 2);
    EXPECT_EQ(row->itemAt(5)->widget(), s.UnitLabel());
    EXPECT_EQ(row->itemAt(6)->widget(), s.HighLabel());
    EXPECT_EQ(s.LowLabel()->alignment(), Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_EQ(s.HighLabel()->alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(s.CaptionLabel()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The field is pinned at 40 pixels wide, has no buttons or context menu, commits only on
    // Return, falls back to its previous value on bad input and takes its range from the control.
    EXPECT_EQ(s.CaptionLabel()->minimumWidth(), 90);
    EXPECT_EQ(s.SpinBox()->minimumWidth(), 40);
    EXPECT_EQ(s.SpinBox()->maximumWidth(), 40);
    EXPECT_EQ(s.SpinBox()->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(s.SpinBox()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(s.SpinBox()->keyboardTracking());
    EXPECT_EQ(s.SpinBox()->correctionMode(), QAbstractSpinBox::CorrectToPreviousValue);
    EXPECT_EQ(s.SpinBox()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(s.SpinBox()->minimum(), 0);
    EXPECT_EQ(s.SpinBox()->maximum(), 200);
    // Only the compact layout exposes a named spacer; the plain row's spacers are anonymous.
    EXPECT_EQ(s.SpacerBefore(), nullptr);

    auto* second = qobject_cast<QHBoxLayout*>(column->itemAt(1)->layout());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->itemAt(0)->widget(), s.InnerSlider());
    // The inner slider is fixed at 14 pixels high and tracks, so its value changes while dragged.
    EXPECT_EQ(s.InnerSlider()->height(), 14);
    EXPECT_EQ(s.InnerSlider()->maximumHeight(), 14);
    EXPECT_TRUE(s.InnerSlider()->hasTracking());
    EXPECT_EQ(s.InnerSlider()->orientation(), Qt::Horizontal);
}

TEST(HDRSliderLayout, CompactGroupAndHiddenField)
{
    HDRSlider s(nullptr, "Stärke", "wenig", "viel", "px", 0, 100, true);
    auto* row = qobject_cast<QHBoxLayout*>(s.layout()->itemAt(0)->layout());
    ASSERT_NE(row, nullptr);
    // The compact row has three items with the caption group in the middle; the group's first and
    // last items stretch by 8, holding caption, field and unit together between them.
    ASSERT_EQ(row->count(), 3);
    auto* group = qobject_cast<QHBoxLayout*>(row->itemAt(1)->layout());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->count(), 7);
    EXPECT_EQ(group->stretch(0), 8);
    EXPECT_EQ(group->stretch(6), 8);
    EXPECT_EQ(group->itemAt(1)->widget(), s.CaptionLabel());
    EXPECT_EQ(group->itemAt(2)->spacerItem(), s.SpacerBefore());
    EXPECT_EQ(group->itemAt(3)->widget(), s.SpinBox());
    EXPECT_EQ(group->itemAt(4)->spacerItem(), s.SpacerAfter());
    EXPECT_EQ(group->itemAt(5)->widget(), s.UnitLabel());
    // Spacers around the field are 4 pixels here and collapse to zero when field and unit are
    // hidden, so no gap remains beside the caption; showing the field brings them back.
    EXPECT_EQ(s.SpacerBefore()->sizeHint(), QSize(4, 0));
    EXPECT_EQ(s.SpacerAfter()->sizeHint(), QSize(4, 0));

    s.SetSpinBoxVisible(false);
    EXPECT_TRUE(s.SpinBox()->isHidden());
    EXPECT_TRUE(s.UnitLabel()->isHidden());
    EXPECT_EQ(s.SpacerBefore()->sizeHint(), QSize(0, 0));
    EXPECT_EQ(s.SpacerAfter()->sizeHint(), QSize(0, 0));
    s.SetSpinBoxVisible(true);
    EXPECT_FALSE(s.SpinBox()->isHidden());
    EXPECT_EQ(s.SpacerAfter()->sizeHint(), QSize(4, 0));
}

TEST(HDRSliderLayout, PercentAndEndTextOverloads)
{
    // The four-argument overload supplies the % unit and a 0..100 range.
    HDRSlider percent(nullptr, "Deckkraft", "0", "100", false);
    EXPECT_EQ(percent.UnitLabel()->text(), QString("%"));
    EXPECT_EQ(percent.minimum(), 0);
    EXPECT_EQ(percent.maximum(), 100);

    // With only end texts the control shows just its ends and the slider; caption, field and unit
    // are hidden and the caption text is UNDEFINED.
    HDRSlider ends(nullptr, "links", "rechts");
    EXPECT_EQ(ends.Text(), QString("UNDEFINED"));
    EXPECT_TRUE(ends.CaptionLabel()->isHidden());
    EXPECT_TRUE(ends.SpinBox()->isHidden());
    EXPECT_TRUE(ends.UnitLabel()->isHidden());
    EXPECT_FALSE(ends.LowLabel()->isHidden());
    EXPECT_FALSE(ends.HighLabel()->isHidden());
    EXPECT_FALSE(ends.InnerSlider()->isHidden());
    EXPECT_EQ(ends.LowLabel()->text(), QString("links"));
    EXPECT_EQ(ends.maximum(), 100);
}

TEST(HDRSliderLayout, FirstShowStylesOnceAndDisabledFieldHidesItsNumber)
{
    HDRSlider s(nullptr, "Stärke", "wenig", "viel", "px", 0, 100, false);
    // Font sizes and the button-hiding sheet are applied on the first show, not at construction,
    // and a later show does not reapply them, so a sheet set in between survives.
    EXPECT_EQ(s.CaptionLabel()->styleSheet(), QString());
    s.show();
    EXPECT_EQ(s.CaptionLabel()->styleSheet(), QString("font: 10px;"));
    EXPECT_EQ(s.UnitLabel()->styleSheet(), QString("font: 11px;"));
    EXPECT_EQ(s.LowLabel()->styleSheet(), QString("font: 9px;"));
    EXPECT_EQ(s.HighLabel()->styleSheet(), QString("font: 9px;"));
    EXPECT_EQ(s.SpinBox()->styleSheet(), QString(kNoButtons));
    s.CaptionLabel()->setStyleSheet("font: 20px;");
    s.hide();
    s.show();
    EXPECT_EQ(s.CaptionLabel()->styleSheet(), QString("font: 20px;"));   // not re-applied

    // Disabling paints the field's text in the field's own background colour, appended to the
    // button sheet, so the number cannot be read; enabling restores the plain sheet.
    s.SetEnabledSilent(false);
    EXPECT_FALSE(s.isEnabled());
    const QColor c = s.SpinBox()->palette().color(s.SpinBox()->backgroundRole());
    EXPECT_EQ(s.SpinBox()->styleSheet(),
              QString(kNoButtons) + " " +
                  QString("QSpinBox { color : rgba( %1, %2, %3, %4 ); }").arg(c.red()).arg(c.green()).arg(c.blue()).arg(
                      c.alpha()));
    s.SetEnabledSilent(true);
    EXPECT_EQ(s.SpinBox()->styleSheet(), QString(kNoButtons));
}

TEST(HDRSliderLayout, GradientAndCaption)
{
    auto s = MakeSlider(0, 100);
    EXPECT_EQ(s->InnerSlider()->styleSheet(), QString());   // the constructors' " " styles nothing
    s->SetGradient("stop:0 #3f3f3f, stop:1 #bfbfbf");
    const QString groove = "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                           "stop:0 #3f3f3f, stop:1 #bfbfbf); }";
    EXPECT_EQ(s->InnerSlider()->styleSheet(), groove);
    // A gradient of a single space is ignored and the previous groove stays.
    s->SetGradient(" ");
    EXPECT_EQ(s->InnerSlider()->styleSheet(), groove);
    s->SetText("Radius");
    EXPECT_EQ(s->Text(), QString("Radius"));
    EXPECT_EQ(s->CaptionLabel()->text(), QString("Radius"));
    // SetFixedTextWidth acts on the field's maximum width.
    s->SetFixedTextWidth(55);
    EXPECT_EQ(s->SpinBox()->maximumWidth(), 55);

    // A gradient passed to the constructor reaches the groove just as SetGradient does.
    HDRSlider built(nullptr, "Körnung", "", "", "", 0, 100, 5, 1, false, "stop:0 #000000, stop:1 #ffffff", false);
    EXPECT_TRUE(built.InnerSlider()->styleSheet().contains("stop:0 #000000, stop:1 #ffffff"));
}

// ---- Radius mode ----------------------------------------------------------------------------------------

class HDRSliderRadius : public ::testing::Test
{
protected:
    // Radius tests change the engine's global kernel multiplier; putting back 0.5, the value the
    // first step below expects as its start, keeps other tests from seeing another.
    void TearDown() override { MP_UI_SetUnitKernelMultiplier(0.5f); }
    // Records in sliderTexts each caption a radius slider reports.
    InfoMainWindowFake main;
};

TEST_F(HDRSliderRadius, MaximumFollowsTheKernelMultiplier)
{
    HDRSlider s(nullptr, "Radius", "", "", "px", 1, 500, false);
    // Radius mode is a plain public field, set before the first paint.
    s.m_bIsRadius = true;
    s.SetValueRel(0.5f);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    Spies spies(&s);
    struct Step { float multiplier; int maximum; int defaultValue; const char* line; };
    // Each step sets a multiplier and repaints, since the range is adjusted while painting: the
    // maximum is 500 at 0.5 and 1000 at 1.0, the default scales with it, and a line is printed
    // only when the maximum actually changes. The first default 250 is the fresh middle 1 + 499 /
    // 2.
    const Step steps[] = {
        {0.5f, 500, 250, ""},
        {1.0f, 1000, 499, "SliderMax from 500 to 1000\n"},   // trunc(249 x 1000 / 500 + 1 + 0.5)
        {1.0f, 1000, 499, ""},                               // unchanged: nothing more written
        {0.5f, 500, 250, "SliderMax from 1000 to 500\n"},    // trunc(498 x 500 / 1000 + 1 + 0.5)
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "multiplier " << step.multiplier);
        MP_UI_SetUnitKernelMultiplier(step.multiplier);
        // The relative position before the repaint must survive within one step of the new range.
        const float before = s.GetValueRel();
        // Captures what the repaint writes to standard output.
        StdoutCapture out;
        s.repaint();
        EXPECT_EQ(out.text(), std::string(step.line));
        EXPECT_EQ(s.minimum(), 1);
        EXPECT_EQ(s.maximum(), step.maximum);
        EXPECT_EQ(s.InnerSlider()->maximum(), step.maximum);
        EXPECT_EQ(s.SpinBox()->maximum(), step.maximum);
        EXPECT_EQ(s.InnerSlider()->value(), s.GetValue());
        EXPECT_EQ(s.SpinBox()->value(), s.GetValue());
        EXPECT_LE(std::fabs(s.GetValueRel() - before), 1.0f / (step.maximum - 1));
        EXPECT_EQ(s.GetDefaultValue(), step.defaultValue);
        // The engine's slider highlight is set to the value the relative position gives in the new
        // range: 1 + rel x (maximum - 1).
        EXPECT_EQ(MP_UI_GetSliderHighlight(), static_cast<float>(1 + s.GetValueRel() * (step.maximum - 1)));
        ASSERT_FALSE(main.sliderTexts.isEmpty());
        EXPECT_EQ(main.sliderTexts.last(), QString("Radius"));
    }
    // None of the repaint-driven range changes emits a signal.
    EXPECT_EQ(spies.updated.count(), 0);
    EXPECT_EQ(spies.dragging.count(), 0);
    EXPECT_EQ(spies.finished.count(), 0);
}

TEST_F(HDRSliderRadius, UnusableMultiplierKeepsTheRange)
{
    HDRSlider s(nullptr, "Radius", "", "", "px", 1, 500, false);
    s.m_bIsRadius = true;
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    // Zero, negative, NaN, infinite and oversized multipliers leave the maximum at 500 and print
    // nothing.
    for (float m : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    1e30f}) {
        SCOPED_TRACE(m);
        MP_UI_SetUnitKernelMultiplier(m);
        StdoutCapture out;
        s.repaint();
        EXPECT_EQ(out.text(), std::string());
        EXPECT_EQ(s.maximum(), 500);
    }
}

TEST_F(HDRSliderRadius, PlainSliderTellsNobody)
{
    HDRSlider s(nullptr, "Stärke", "", "", "px", 1, 500, false);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    // A highlight of -5 shows whether the repaint wrote one; a non-radius control must not, nor
    // report its caption or change its range.
    MP_UI_SetSliderHighlight(-5.0f);
    MP_UI_SetUnitKernelMultiplier(1.0f);
    s.repaint();
    EXPECT_TRUE(main.sliderTexts.isEmpty());
    EXPECT_EQ(MP_UI_GetSliderHighlight(), -5.0f);
    EXPECT_EQ(s.maximum(), 500);
}
