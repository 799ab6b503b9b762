/*
 * Tests the button, check-box, opacity and section-frame widgets by building them without a
 * parent, driving them with setters or synthetic Qt events, and checking rendered images, style
 * sheets and signal counts. The opacity tests compare grabbed images pixel for pixel against an
 * empty or plain Qt widget of the same size. The check-box and push-button tests use QSignalSpy to
 * count emissions and compare exact style-sheet strings, so any change to a sheet's wording breaks
 * them. The section-frame tests expect a border sheet only inside a ScopedResolver and none when
 * no main window services instance exists.
 */
#include "gui/check_box.h"
#include "gui/opacity_widgets.h"
#include "gui/push_buttons.h"
#include "gui/section_frames.h"
#include "gui_test_support.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Renders the widget off-screen and converts it to a QImage, so two grabs can be compared with ==
// including size and every pixel.
QImage Grab(QWidget* w) { return w->grab().toImage(); }

// Treats an image as uniform when each pixel equals the one at (0, 0). An image with zero width or
// height passes, because neither loop runs.
bool IsUniform(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

}  // namespace

// ---- Opacity widgets -----------------------------------------------------------------------------------

TEST(OpacityLabel, DrawsOnlyItsTextWithItsOpacity)
{
    // Both labels get the same fixed 60x20 size so their grabs are comparable; the empty label's
    // grab is the background every later grab is compared with.
    GUI::COpacityLabel label(QStringLiteral("Hg Hg"), nullptr);
    GUI::COpacityLabel empty(QString(), nullptr);
    for (QWidget* w : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&empty)})
        w->setFixedSize(60, 20);
    const QImage blank = Grab(&empty);
    EXPECT_NE(Grab(&label), blank) << "the text is drawn at full opacity";
    // At opacity 0 the text label must become indistinguishable from the empty one.
    label.SetOpacity(0.0f);
    EXPECT_EQ(Grab(&label), blank) << "nothing is drawn at opacity 0";

    // A pixmap set on the label is not drawn.
    QPixmap red(60, 20);
    // Setting a pixmap on the reference label must leave its grab unchanged, which shows the label
    // paints only its text.
    red.fill(Qt::red);
    empty.setPixmap(red);
    EXPECT_EQ(Grab(&empty), blank);
}

// At full opacity each opacity widget must render exactly like its plain Qt counterpart; at 0 it
// must leave only a single colour.
TEST(OpacityWidgets, GroupBoxAndPushButtonFadeOutCompletelyAndLookPlainAtFullOpacity)
{
    GUI::COpacityGroupBox box(nullptr);
    QGroupBox plainBox;
    GUI::COpacityPushButton button(nullptr);
    QPushButton plainButton;
    for (QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&plainBox), static_cast<QWidget*>(&button),
                       static_cast<QWidget*>(&plainButton)})
        w->setFixedSize(80, 40);
    EXPECT_EQ(Grab(&box), Grab(&plainBox));
    EXPECT_EQ(Grab(&button), Grab(&plainButton));
    // These guards make the later uniformity checks meaningful: if the plain widgets drew nothing
    // visible, a faded widget would pass trivially.
    ASSERT_FALSE(IsUniform(Grab(&plainBox))) << "the fixture needs a visible frame";
    ASSERT_FALSE(IsUniform(Grab(&plainButton)));
    box.SetOpacity(0.0f);
    button.SetOpacity(0.0f);
    EXPECT_TRUE(IsUniform(Grab(&box)));
    EXPECT_TRUE(IsUniform(Grab(&button)));
}

// A stored sheet is copied into styleSheet() only at show, and a label without a stored sheet
// keeps the sheet set on it directly.
TEST(OpacityLabel, StoredSheetIsAppliedOnShowOnlyWhenNotEmpty)
{
    QWidget window;
    auto* stored = new GUI::COpacityLabel(QStringLiteral("a"), &window);
    stored->setStoredStyleSheet(QStringLiteral("font: 9px;"));
    auto* ownerStyled = new GUI::COpacityLabel(QStringLiteral("b"), &window);
    ownerStyled->setStyleSheet(QStringLiteral("color: #123456;"));
    EXPECT_EQ(stored->styleSheet(), QString()) << "nothing before the show";
    window.show();
    EXPECT_EQ(stored->styleSheet(), QStringLiteral("font: 9px;"));
    EXPECT_EQ(ownerStyled->styleSheet(), QStringLiteral("color: #123456;"));
}

// ---- Check box -----------------------------------------------------------------------------------------

namespace {

// Expected sheet with the default highlight colour, which these tests show is #ff0000; both the
// checked and the unchecked indicator get the same background.
const QString kRedIndicators = QStringLiteral(
    "QCheckBox::indicator:checked { background: #ff0000; }QCheckBox::indicator:unchecked { background: #ff0000; }");

// Clicks 6 pixels in from the left, at half the height, where the indicator sits. The assertion
// only returns from this helper on failure, but it records the failure so a missed click cannot
// pass unnoticed.
void UserClick(GUI::CCheckBox& box)
{
    const bool before = box.isChecked();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box.height() / 2));
    ASSERT_NE(box.isChecked(), before) << "the click must hit the box";
}

}  // namespace

// Each case starts from default state false. One click checks the box, which differs from the
// default, so with highlighting on the red sheet appears and one signal is sent. A second click
// returns to the default, clears the sheet, and makes two signals in total. With highlighting off
// the sheet stays empty.
TEST(CheckBox, HighlightFollowsTheDifferenceFromTheDefaultState)
{
    struct Case { const char* what; bool highlight; bool clickTwice; QString sheet; int emitted; };
    const Case cases[] = {
        {"highlight on, checked away from default false", true, false, kRedIndicators, 1},
        {"highlight on, clicked back to the default", true, true, QString(), 2},
        {"highlight off", false, false, QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUI::CCheckBox box(nullptr);
        box.setText(QStringLiteral("Option"));
        // adjustSize gives the box a real height, so UserClick's y of height / 2 lands on the
        // indicator row.
        box.adjustSize();
        box.SetHighlightEnabled(c.highlight);
        box.SetDefaultState(false);
        QSignalSpy spy(&box, &GUI::CCheckBox::SigValueChanged);
        UserClick(box);
        if (c.clickTwice)
            UserClick(box);
        EXPECT_EQ(spy.count(), c.emitted);
        EXPECT_EQ(box.styleSheet(), c.sheet);
        // IsDefaultState is expected true only when highlighting is on and the box is back at
        // false.
        EXPECT_EQ(box.IsDefaultState(), c.highlight && box.isChecked() == false);
    }
}

// SetChecked's second argument selects the silent path. It must block both SigValueChanged and
// QCheckBox::toggled while still recording the new state.
TEST(CheckBox, SilentSetUpdatesTheLastStateSoTheNextClickReports)
{
    GUI::CCheckBox box(nullptr);
    box.setText(QStringLiteral("Option"));
    box.adjustSize();
    QSignalSpy spy(&box, &GUI::CCheckBox::SigValueChanged);
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    box.SetChecked(true, true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(toggled.count(), 0) << "the box's own signals are blocked";
    // The click goes from the silently set true to false, so it counts as a change and is reported
    // once.
    UserClick(box);
    EXPECT_EQ(spy.count(), 1);
    // The box is unchecked at this point, so setting true loudly is a real change and emits a
    // second time.
    box.SetChecked(true, false);
    EXPECT_EQ(spy.count(), 2) << "a loud set reports a change";
}

TEST(CheckBox, SetCheckedWithTheSameStateEmitsNothingButReappliesTheStyle)
{
    GUI::CCheckBox box(nullptr);
    QSignalSpy spy(&box, &GUI::CCheckBox::SigValueChanged);
    // Flags take effect at the next set: the style shows the difference from default true only then.
    box.SetHighlightEnabled(true);
    box.SetDefaultState(true);
    EXPECT_EQ(box.styleSheet(), QString());
    // The state is already false, so no signal is sent, but the style is recomputed: false differs
    // from the new default true, giving the red sheet.
    box.SetChecked(false, false);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(box.styleSheet(), kRedIndicators);
    EXPECT_FALSE(box.IsDefaultState());
}

TEST(CheckBox, HighlightColourNamesTheRules)
{
    GUI::CCheckBox box(nullptr);
    box.SetHighlightColor(QColor(0, 128, 255));
    box.SetHighlightEnabled(true);
    box.SetChecked(true, true);
    // The colour (0, 128, 255) is written as hex per channel, 00 80 ff, into both indicator rules.
    EXPECT_EQ(box.styleSheet(), QStringLiteral("QCheckBox::indicator:checked { background: #0080ff; }"
                                               "QCheckBox::indicator:unchecked { background: #0080ff; }"));
}

// ---- Push buttons --------------------------------------------------------------------------------------

namespace {

// Counts calls to wheelEvent and ignores each event. CallEvent exposes the protected event() so
// the test can read its return value directly.
class RecordingButton : public GUI::CPushButton
{
public:
    using GUI::CPushButton::CPushButton;
    int wheelCalls = 0;
    bool CallEvent(QEvent* e) { return event(e); }

protected:
    void wheelEvent(QWheelEvent* e) override
    {
        ++wheelCalls;
        e->ignore();
    }
};

// Each call makes a new pixmap, so cacheKey tells apart the icon a button currently shows.
QIcon FilledIcon(const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(colour);
    return QIcon(pm);
}

}  // namespace

// A plain QPushButton inside a QDialog is auto-default, as the assertion checks. Both CPushButton
// constructors, with either flag value, must turn auto-default and default off.
TEST(PushButton, NeverDefaultNorAutoDefaultInADialog)
{
    QDialog dialog;
    auto* a = new GUI::CPushButton(&dialog, false);
    auto* b = new GUI::CPushButton(QStringLiteral("OK"), &dialog, true);
    QPushButton plain(&dialog);
    ASSERT_TRUE(plain.autoDefault()) << "a plain button in a dialog is auto-default";
    for (GUI::CPushButton* button : {a, b}) {
        EXPECT_FALSE(button->autoDefault());
        EXPECT_FALSE(button->isDefault());
    }
    EXPECT_EQ(b->text(), QStringLiteral("OK"));
}

// Three set-ups: an enabled icon alone stays shown when disabled; both icons swap with the enabled
// state; an icon set with setIcon survives when no enabled icon is given.
TEST(PushButton, IconFollowsTheEnabledState)
{
    const QIcon enabledIcon = FilledIcon(Qt::green), disabledIcon = FilledIcon(Qt::gray), own = FilledIcon(Qt::blue);
    {
        SCOPED_TRACE("only an enabled icon");
        GUI::CPushButton button(nullptr, false);
        button.SetIcons(enabledIcon, QIcon());
        button.setEnabled(false);
        EXPECT_EQ(button.icon().cacheKey(), enabledIcon.cacheKey());
    }
    {
        SCOPED_TRACE("both icons");
        GUI::CPushButton button(nullptr, false);
        button.SetIcons(enabledIcon, disabledIcon);
        button.setEnabled(false);
        EXPECT_EQ(button.icon().cacheKey(), disabledIcon.cacheKey());
        button.setEnabled(true);
        EXPECT_EQ(button.icon().cacheKey(), enabledIcon.cacheKey());
    }
    {
        SCOPED_TRACE("no enabled icon");
        GUI::CPushButton button(nullptr, false);
        button.setIcon(own);
        button.SetIcons(QIcon(), disabledIcon);
        button.setEnabled(false);
        button.show();
        EXPECT_EQ(button.icon().cacheKey(), own.cacheKey());
    }
}

// Hover events are sent straight to the button. After disabling, the second enter and leave pair
// must not raise either count above 1.
TEST(PushButton, HoverIsReportedOnlyWhileEnabled)
{
    GUI::CPushButton button(nullptr, false);
    QSignalSpy enter(&button, &GUI::CPushButton::SigEnter), leave(&button, &GUI::CPushButton::SigLeave);
    const QPointF inside(5, 5), outside(-1, -1);
    QHoverEvent in1(QEvent::HoverEnter, inside, button.mapToGlobal(inside), outside);
    QHoverEvent out1(QEvent::HoverLeave, outside, button.mapToGlobal(outside), inside);
    QApplication::sendEvent(&button, &in1);
    QApplication::sendEvent(&button, &out1);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(leave.count(), 1);
    button.setEnabled(false);
    QHoverEvent in2(QEvent::HoverEnter, inside, button.mapToGlobal(inside), outside);
    QHoverEvent out2(QEvent::HoverLeave, outside, button.mapToGlobal(outside), inside);
    QApplication::sendEvent(&button, &in2);
    QApplication::sendEvent(&button, &out2);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(leave.count(), 1);
}

TEST(PushButton, ToolTipsCanBeSwitchedOff)
{
    GUI::CPushButton button(QStringLiteral("B"), nullptr, false);
    button.setToolTip(QStringLiteral("Hilfe"));
    button.resize(60, 24);
    button.show();
    const QPoint pos(5, 5);
    button.SetToolTipsEnabled(false);
    QHelpEvent off(QEvent::ToolTip, pos, button.mapToGlobal(pos));
    // QEvent starts accepted, so ignoring it first means isAccepted afterwards shows that the
    // button itself accepted the tooltip request while tooltips were off.
    off.ignore();
    EXPECT_TRUE(QApplication::sendEvent(&button, &off));
    EXPECT_TRUE(off.isAccepted());
    EXPECT_FALSE(QToolTip::isVisible());

    button.SetToolTipsEnabled(true);
    QHelpEvent on(QEvent::ToolTip, pos, button.mapToGlobal(pos));
    QApplication::sendEvent(&button, &on);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Hilfe"));
    // Hides the tooltip so it does not stay visible into later tests.
    QToolTip::hideText();
}

// With the constructor flag on, a wheel event on a disabled button reaches wheelEvent and event()
// returns true. With the flag off, neither happens. The angle delta of 120 is one standard wheel
// step.
TEST(PushButton, WheelWhileDisabledReachesTheButtonsOwnHandler)
{
    for (bool wheelWhileDisabled : {true, false}) {
        SCOPED_TRACE(wheelWhileDisabled ? "with wheel while disabled" : "without");
        RecordingButton button(nullptr, wheelWhileDisabled);
        button.setEnabled(false);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        const bool handled = button.CallEvent(&wheel);
        EXPECT_EQ(button.wheelCalls, wheelWhileDisabled ? 1 : 0);
        EXPECT_EQ(handled, wheelWhileDisabled);
    }
}

TEST(PushButton, HighlightBorderInTheHighlightColour)
{
    GUI::CPushButton button(nullptr, false);
    button.SetHighlighted(true);
    EXPECT_EQ(button.styleSheet(), QStringLiteral("QPushButton { border: 2px solid #ff0000; }"));
    // The new colour is checked only after SetHighlighted(true) is called again, giving #0080ff
    // from (0, 128, 255).
    button.SetHighlightColor(QColor(0, 128, 255));
    button.SetHighlighted(true);
    EXPECT_EQ(button.styleSheet(), QStringLiteral("QPushButton { border: 2px solid #0080ff; }"));
    button.SetHighlighted(false);
    EXPECT_EQ(button.styleSheet(), QString());
}

// A right click is reported only when the button is enabled, its id is not -1, and it is either
// checked or not restricted to checked. The signal carries the id and the global position (103,
// 204), not the local one.
TEST(ContextMenuPushButton, ReportsRightClicksWithItsIdentifier)
{
    struct Case { const char* what; int id; bool onlyWhenChecked; bool checked; bool enabled; bool emits; };
    const Case cases[] = {
        {"enabled with an id", 4, false, false, true, true},
        {"no id, unchecked", -1, false, false, true, false},
        {"no id, checked", -1, false, true, true, false},
        {"only when checked, unchecked", 4, true, false, true, false},
        {"only when checked, checked", 4, true, true, true, true},
        {"disabled", 4, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUI::CContextMenuPushButton button(nullptr);
        button.setCheckable(true);
        button.setChecked(c.checked);
        button.setEnabled(c.enabled);
        // SetId returns the id it was given, -1 included.
        EXPECT_EQ(button.SetId(c.id), c.id);
        button.SetContextMenuOnlyWhenChecked(c.onlyWhenChecked);
        QSignalSpy spy(&button, &GUI::CContextMenuPushButton::SigContextMenu);
        const QPoint pos(3, 4), global(103, 204);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, global);
        QApplication::sendEvent(&button, &event);
        ASSERT_EQ(spy.count(), c.emits ? 1 : 0);
        if (c.emits) {
            EXPECT_EQ(spy.at(0).at(0).toInt(), 4);
            EXPECT_EQ(spy.at(0).at(1).toPoint(), global);
        }
    }
    // SetId also returns its argument on a fresh button that has no check or enable set-up.
    GUI::CContextMenuPushButton button(nullptr);
    EXPECT_EQ(button.SetId(7), 7);
}

// SetCheckedSilently(button, checked, silent) is tested on a plain QPushButton, so it works with
// any checkable Qt button.
TEST(SetCheckedSilently, ChecksWithoutToggledAndAlwaysUnblocksAfterwards)
{
    QPushButton button;
    button.setCheckable(true);
    QSignalSpy toggled(&button, &QPushButton::toggled);
    button.blockSignals(true);   // the caller's own block is lifted too: callers rely on it
    GUI::SetCheckedSilently(&button, true, true);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(button.signalsBlocked());

    GUI::SetCheckedSilently(&button, false, false);
    EXPECT_FALSE(button.isChecked());
    // Without the silent flag the change from true to false is reported, so toggled now counts 1.
    EXPECT_EQ(toggled.count(), 1) << "without blocking the button reports the change";
    GUI::SetCheckedSilently(nullptr, true, true);   // a null button is ignored
}

// ---- Containers ----------------------------------------------------------------------------------------

TEST(SectionFrames, BordersComeFromTheInterfaceStyle)
{
    // Inside the ScopedResolver the border colour resolves to #191919. Its resolver records
    // requests in received, which the plain-area case clears and then checks stays empty.
    ScopedResolver scoped;
    {
        GUI::CScrollArea bordered(nullptr, true);
        bordered.show();
        EXPECT_EQ(bordered.styleSheet(), QStringLiteral("QScrollArea { border: 1px solid; border-color: #191919; }"));
        // Set again at every show.
        bordered.hide();
        bordered.setStyleSheet(QString());
        bordered.show();
        EXPECT_EQ(bordered.styleSheet(), QStringLiteral("QScrollArea { border: 1px solid; border-color: #191919; }"));
    }
    {
        scoped.resolver.received.clear();
        GUI::CScrollArea plain(nullptr, false);
        plain.show();
        EXPECT_EQ(plain.styleSheet(), QString());
        EXPECT_TRUE(scoped.resolver.received.isEmpty());
    }
    {
        GUI::CLocalSectionFrame local(nullptr);
        // The object name doubles as the selector of the border sheet checked below.
        EXPECT_EQ(local.objectName(), QStringLiteral("LocalFrame"));
        EXPECT_EQ(local.frameShape(), QFrame::StyledPanel);
        EXPECT_EQ(local.frameShadow(), QFrame::Sunken);
        local.show();
        EXPECT_EQ(local.styleSheet(), QStringLiteral("#LocalFrame { border: 1px solid; border-color: #191919; }"));
        local.resize(120, 70);
        // After a resize the frame rectangle must cover the whole widget.
        EXPECT_EQ(local.frameRect(), local.rect());
    }
    GUI::CGlobalSectionFrame global(nullptr);
    EXPECT_EQ(global.objectName(), QStringLiteral("GlobalFrame"));
}

// With no main window services instance, showing the bordered widgets must leave their sheets
// empty rather than fail.
TEST(SectionFrames, WithoutAMainWindowNoSheetIsApplied)
{
    ASSERT_EQ(MainWindowServices::instance(), nullptr);
    GUI::CScrollArea bordered(nullptr, true);
    GUI::CLocalSectionFrame local(nullptr);
    bordered.show();
    local.show();
    EXPECT_EQ(bordered.styleSheet(), QString());
    EXPECT_EQ(local.styleSheet(), QString());
}
