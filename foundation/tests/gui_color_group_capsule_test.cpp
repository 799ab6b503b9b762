/*
 * Tests the colour element, the button group and the hide capsules. The colour element comes in
 * three kinds: red/green/blue spin boxes, hue/saturation/lightness spin boxes, or a swatch only.
 * It shows colours without signalling, reports user edits, and paints a black swatch while
 * disabled. The button-group tests build three checkable buttons with ids 0 to 2 and check
 * exclusive clicking, silent SetChecked, and the refusal of invalid additions. The hide capsules
 * keep a placeholder at stack index 0 with objects after it, so page n is stack index n + 1 and
 * only that object is enabled. Several tests capture stdout and compare the diagnostic lines
 * exactly.
 */
#include "gui/button_group.h"
#include "gui/color_element.h"
#include "gui/hide_capsule.h"
#include "gui/slider.h"
#include "gui/spin_box_ext.h"
#include "gui_test_support.h"
#include "test_doubles.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

// Substring search, used where the captured output may hold more than the one expected line.
bool Contains(const std::string& text, const char* line) { return text.find(line) != std::string::npos; }

// Samples the pixel at (0, 0) of the swatch's pixmap, which these tests take as the displayed
// colour.
QColor SwatchColour(const GUI::CColorElement& element)
{
    return element.GetSwatch()->pixmap().toImage().pixelColor(0, 0);
}

// Prefix shared by every component spin box sheet: it hides the up and down buttons by giving them
// zero size and draws a 2px solid border. The per-component border-colour rule is appended after
// it.
const QString kComponentBase = QStringLiteral("QSpinBox::up-button { width: 0px; height: 0px; }"
                                              "QSpinBox::down-button { width: 0px; height: 0px; }"
                                              "QSpinBox { border-style: solid; border-width: 2px; }");

}  // namespace

// ---- Colour element ------------------------------------------------------------------------------------

TEST(ColorElement, ConstructionByKind)
{
    // One row per element kind: swatch size, whether spin boxes exist, their maxima, and the
    // border rule each one appends.
    struct Case
    {
        const char* what;
        int kind;
        QSize swatch;
        bool spinBoxes;
        std::array<int, 3> maxima;
        std::array<const char*, 3> borders;
    };
    const Case cases[] = {
        {"red, green, blue with swatch", 0, QSize(20, 20), true, {255, 255, 255},
         {"QSpinBox:enabled { border-color: #bf2f2f; }", "QSpinBox:enabled { border-color: #1f6f1f; }",
          "QSpinBox:enabled { border-color: #3f3fdf; }"}},
        {"hue, saturation, lightness", 1, QSize(20, 20), true, {359, 255, 255},
         {"QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.5, x2: 0.5, y2: 1.0, stop: 0.00 #2f2faf, "
          "stop: 0.50 #2faf2f, stop: 1.00 #af2f2f); }",
          "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.0, x2: 0.0, y2: 1.0, stop: 0.00 #3f3f3f, "
          "stop: 0.33 #3f3f7f, stop: 0.66 #3f7f3f, stop:1.00 #7f1f1f); }",
          "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.5, x2: 0.5, y2: 1.0, stop: 0.00 #3f3f3f, "
          "stop: 1.00 #bfbfbf); }"}},
        {"swatch only, no swatch size", 2, QSize(0, 0), false, {}, {}},
        {"swatch only", 2, QSize(30, 12), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUI::CColorElement element(c.kind, c.swatch, nullptr);
        element.show();
        // Every kind may shrink horizontally but keeps a fixed height.
        EXPECT_EQ(element.sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        EXPECT_EQ(element.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(element.findChildren<GUI::CSpinBoxExt*>().size(), c.spinBoxes ? 3 : 0);
        for (int i = 0; i < 3 && c.spinBoxes; ++i) {
            SCOPED_TRACE(i);
            GUI::CSpinBoxExt* spin = element.GetComponentSpinBox(i);
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->minimum(), 0);
            EXPECT_EQ(spin->maximum(), c.maxima[i]);
            EXPECT_EQ(spin->width(), 34);
            EXPECT_TRUE(spin->alignment() & Qt::AlignRight);
            EXPECT_EQ(spin->styleSheet(), kComponentBase + QString::fromLatin1(c.borders[i]));
            // A new element shows black, so each component starts at 0.
            EXPECT_EQ(spin->value(), 0) << "black shows as zeros";
        }
        // QSize(0, 0) is empty, so that case must create no swatch at all.
        const bool withSwatch = !c.swatch.isEmpty();
        ASSERT_EQ(element.GetSwatch() != nullptr, withSwatch);
        if (withSwatch) {
            EXPECT_EQ(element.GetSwatch()->size(), c.swatch);
            EXPECT_TRUE(element.GetSwatch()->hasScaledContents());
        }
        if (c.spinBoxes) {
            // 5 pixels between the last spin box and the swatch.
            EXPECT_EQ(element.GetSwatch()->x() - (element.GetComponentSpinBox(2)->geometry().right() + 1), 5);
        }
    }
    // The bool constructor overload with true gives the default 20x20 swatch; false gives none.
    GUI::CColorElement defaultSwatch(0, true, nullptr);
    ASSERT_NE(defaultSwatch.GetSwatch(), nullptr);
    EXPECT_EQ(defaultSwatch.GetSwatch()->size(), QSize(20, 20));
    GUI::CColorElement noSwatch(0, false, nullptr);
    EXPECT_EQ(noSwatch.GetSwatch(), nullptr);
}

TEST(ColorElement, SwatchBorderFromTheInterfaceStyle)
{
    {
        ScopedResolver scoped;
        GUI::CColorElement element(0, true, nullptr);
        element.show();
        // Inside the resolver the swatch gets a 2px border coloured #2d2d2d; outside it the sheet
        // stays empty.
        EXPECT_EQ(element.GetSwatch()->styleSheet(), QStringLiteral("border: 2px solid; border-color: #2d2d2d;"));
    }
    GUI::CColorElement element(0, true, nullptr);
    element.show();
    EXPECT_EQ(element.GetSwatch()->styleSheet(), QString()) << "nothing without a main window";
}

TEST(ColorElement, SetColorShowsTheComponentsSilently)
{
    GUI::CColorElement element(0, true, nullptr);
    QSignalSpy changed(&element, &GUI::CColorElement::SigValueChanged);
    element.SetColor(QColor(10, 20, 30));
    EXPECT_EQ(element.GetComponentSpinBox(0)->value(), 10);
    EXPECT_EQ(element.GetComponentSpinBox(1)->value(), 20);
    EXPECT_EQ(element.GetComponentSpinBox(2)->value(), 30);
    EXPECT_EQ(SwatchColour(element), QColor(10, 20, 30));
    // Setting the same colour again, like the first set, must not emit SigValueChanged.
    element.SetColor(QColor(10, 20, 30));
    EXPECT_EQ(changed.count(), 0);

    GUI::CColorElement hsl(1, true, nullptr);
    hsl.SetColor(QColor(200, 40, 40));
    // Hue and saturation are compared with QColor's HSV values, while the third box uses HSL
    // lightness.
    EXPECT_EQ(hsl.GetComponentSpinBox(0)->value(), QColor(200, 40, 40).hsvHue());
    EXPECT_EQ(hsl.GetComponentSpinBox(1)->value(), QColor(200, 40, 40).hsvSaturation());
    EXPECT_EQ(hsl.GetComponentSpinBox(2)->value(), QColor(200, 40, 40).lightness());
    hsl.SetColor(QColor(128, 128, 128));
    // QColor reports hue -1 for grey, yet the hue box must show 0.
    EXPECT_EQ(hsl.GetComponentSpinBox(0)->value(), 0) << "an achromatic colour has no hue";
    EXPECT_EQ(hsl.GetComponentSpinBox(1)->value(), 0);
    EXPECT_EQ(hsl.GetComponentSpinBox(2)->value(), 128);
}

TEST(ColorElement, DisabledSwatchIsBlackAndFollowsEveryChange)
{
    QWidget window;
    auto* element = new GUI::CColorElement(0, true, &window);
    element->SetColor(QColor(255, 255, 0));
    EXPECT_EQ(SwatchColour(*element), QColor(255, 255, 0));
    // The parent's enabled change reaches the swatch as well, so it turns black even though the
    // element itself was never disabled.
    window.setEnabled(false);   // an enabled-state change from the parent counts too
    EXPECT_EQ(SwatchColour(*element), QColor(0, 0, 0));
    element->SetColor(QColor(0, 0, 255));
    EXPECT_EQ(SwatchColour(*element), QColor(0, 0, 0)) << "whatever the colour";
    window.setEnabled(true);
    // The colour set while disabled is kept and shown once the element is enabled again.
    EXPECT_EQ(SwatchColour(*element), QColor(0, 0, 255));
    element->setEnabled(false);
    EXPECT_EQ(SwatchColour(*element), QColor(0, 0, 0));
}

TEST(ColorElement, EditingAComponentChangesTheColour)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* element = new GUI::CColorElement(0, true, &window);
    layout->addWidget(element);
    element->SetColor(QColor(10, 20, 30, 100));
    // Keystrokes need a shown, active window; the test stops if ShowActive reports failure.
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy changed(element, &GUI::CColorElement::SigValueChanged);
    GUI::CSpinBoxExt* green = element->GetComponentSpinBox(1);
    green->setFocus();
    green->selectAll();
    StdoutCapture capture;
    // selectAll makes the typed "99" replace the green value 20, and Return commits it.
    QTest::keyClicks(green, QStringLiteral("99"));
    QTest::keyClick(green, Qt::Key_Return);
    EXPECT_TRUE(Contains(capture.text(), "GUI::CColorElement::OnComponentChanged()\n"));
    // The edit rebuilds the colour from the components, so the alpha of 100 set earlier comes back
    // as 255.
    EXPECT_EQ(element->GetColor(), QColor(10, 99, 30, 255));
    EXPECT_EQ(SwatchColour(*element), QColor(10, 99, 30));
    EXPECT_EQ(changed.count(), 1);
}

TEST(ColorElement, HueSaturationLightnessEditsKeepTheColour)
{
    GUI::CColorElement element(1, true, nullptr);
    element.SetColor(QColor(200, 40, 40));
    QSignalSpy changed(&element, &GUI::CColorElement::SigValueChanged);
    // A loud change of the lightness box is reported once, yet GetColor still returns the original
    // colour.
    element.GetComponentSpinBox(2)->SetValue(10, false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(element.GetColor(), QColor(200, 40, 40));
}

TEST(ColorElement, ReadOnlyOnlyWithSpinBoxes)
{
    for (int kind : {0, 1}) {
        GUI::CColorElement element(kind, true, nullptr);
        element.SetReadOnly(true);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(element.GetComponentSpinBox(i)->isReadOnly());
        element.SetReadOnly(false);
        EXPECT_FALSE(element.GetComponentSpinBox(0)->isReadOnly());
    }
    // A swatch-only element has no spin boxes, so SetReadOnly has nothing to change and
    // GetComponentSpinBox returns null.
    GUI::CColorElement swatchOnly(2, true, nullptr);
    swatchOnly.SetReadOnly(true);   // nothing to make read-only
    EXPECT_EQ(swatchOnly.GetComponentSpinBox(0), nullptr);
}

// ---- Button group --------------------------------------------------------------------------------------

namespace {

// Three checkable buttons with ids 0 to 2 in a shown window. The group has no parent and is owned
// by the unique_ptr. Toggle spies are created only when WatchToggles is called, so set-up changes
// are not counted, and Toggles sums only the spies that exist.
struct GroupFixture
{
    QWidget window;
    std::array<QPushButton*, 3> buttons{};
    std::unique_ptr<GUI::CButtonGroup> group;
    std::array<std::unique_ptr<QSignalSpy>, 3> toggled;

    explicit GroupFixture(bool allowNone)
    {
        auto* layout = new QHBoxLayout(&window);
        group = std::make_unique<GUI::CButtonGroup>(allowNone, nullptr);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QPushButton(QString::number(i), &window);
            buttons[i]->setCheckable(true);
            layout->addWidget(buttons[i]);
            group->AddButton(buttons[i], i);
        }
        window.show();
    }
    void WatchToggles()
    {
        for (int i = 0; i < 3; ++i)
            toggled[i] = std::make_unique<QSignalSpy>(buttons[i], &QPushButton::toggled);
    }
    int Toggles() const
    {
        int n = 0;
        for (const auto& spy : toggled)
            n += spy ? int(spy->count()) : 0;
        return n;
    }
    std::array<bool, 3> Checked() const
    {
        return {buttons[0]->isChecked(), buttons[1]->isChecked(), buttons[2]->isChecked()};
    }
};

}  // namespace

TEST(ButtonGroup, Clicks)
{
    struct Case
    {
        const char* what;
        bool allowNone;
        int checkedBefore;
        int clicked;
        std::array<bool, 3> checkedAfter;
        // Any value other than -2 is the id the single SigButtonPressed emission must carry.
        int emittedId;   // -2: nothing emitted
        const char* log;
    };
    // In an exclusive group, clicking the only checked button logs -1 plus a refusal, keeps the
    // button checked, and emits nothing. Clicking another button moves the check and emits its id.
    // With allow-none, clicking the checked button unchecks all and emits -1.
    const Case cases[] = {
        {"the only checked button stays checked", false, 0, 0, {true, false, false}, -2,
         "CButtonGroup::OnButtonClicked(): -1\nCButtonGroup::OnButtonClicked(): -> Button cannot be disabled.\n"},
        {"another button takes over", false, 0, 1, {false, true, false}, 1, "CButtonGroup::OnButtonClicked(): 1\n"},
        {"allow none: the checked button unchecks", true, 1, 1, {false, false, false}, -1,
         "CButtonGroup::OnButtonClicked(): -1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupFixture f(c.allowNone);
        f.group->SetChecked(c.checkedBefore, true);
        QSignalSpy pressed(f.group.get(), &GUI::CButtonGroup::SigButtonPressed);
        StdoutCapture capture;
        QTest::mouseClick(f.buttons[c.clicked], Qt::LeftButton);
        // The whole captured output must equal the expected log exactly, not merely contain it.
        EXPECT_EQ(capture.text(), c.log);
        EXPECT_EQ(f.Checked(), c.checkedAfter);
        if (c.emittedId == -2) {
            EXPECT_EQ(pressed.count(), 0);
        } else {
            ASSERT_EQ(pressed.count(), 1);
            EXPECT_EQ(pressed.at(0).at(0).toInt(), c.emittedId);
        }
    }
}

TEST(ButtonGroup, SetCheckedIsSilentForTheButtons)
{
    for (bool allowNone : {false, true}) {
        SCOPED_TRACE(allowNone);
        GroupFixture f(allowNone);
        f.group->SetChecked(0, true);
        f.WatchToggles();
        QSignalSpy pressed(f.group.get(), &GUI::CButtonGroup::SigButtonPressed);
        // A loud SetChecked emits the group's own signal with id 2. The silent SetChecked(-1) that
        // follows clears every button and emits nothing. In neither case does any button's toggled
        // fire.
        f.group->SetChecked(2, false);
        EXPECT_EQ(f.Checked(), (std::array<bool, 3>{false, false, true}));
        ASSERT_EQ(pressed.count(), 1);
        EXPECT_EQ(pressed.at(0).at(0).toInt(), 2);
        f.group->SetChecked(-1, true);
        EXPECT_EQ(f.Checked(), (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(f.Toggles(), 0) << "no button's own toggled fires";
    }
}

TEST(ButtonGroup, InvalidAdditionsAreIgnored)
{
    GroupFixture f(false);
    auto* usedId = new QPushButton(&f.window);
    auto* negative = new QPushButton(&f.window);
    for (QPushButton* b : {usedId, negative}) {
        b->setCheckable(true);
        b->show();
    }
    // Four refused additions: an id already in use, a negative id, a null button, and a button
    // already in the group.
    f.group->AddButton(usedId, 1);
    f.group->AddButton(negative, -3);
    f.group->AddButton(nullptr, 7);
    f.group->AddButton(f.buttons[0], 9);   // already in the group under id 0
    f.group->SetChecked(2, true);
    QSignalSpy pressed(f.group.get(), &GUI::CButtonGroup::SigButtonPressed);
    QTest::mouseClick(usedId, Qt::LeftButton);
    QTest::mouseClick(negative, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(f.buttons[2]->isChecked()) << "the ignored buttons do not take part";
    // Clicking button 0 moves the check from 2, so exactly one signal with id 0 is expected.
    QTest::mouseClick(f.buttons[0], Qt::LeftButton);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 0) << "the button keeps its first id";
    // SetEnabled reaches only the three members; the refused button stays enabled.
    f.group->SetEnabled(false);
    for (QPushButton* b : f.buttons)
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(usedId->isEnabled());
}

// ---- Hide capsules -------------------------------------------------------------------------------------

TEST(HideCapsule, ObjectsSitBehindAPlaceholder)
{
    GUI::CPushButtonHideCapsule capsule(nullptr);
    auto* first = new QPushButton(QStringLiteral("a"));
    first->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    first->setMinimumSize(40, 20);
    first->setMaximumSize(80, 30);
    auto* second = new QPushButton(QStringLiteral("b"));
    // A null object is refused with -1 and adds no page.
    EXPECT_EQ(capsule.AddObject(nullptr), -1);
    EXPECT_EQ(capsule.count(), 0);
    EXPECT_EQ(capsule.AddObject(first), 0);
    EXPECT_EQ(capsule.AddObject(second), 1);
    EXPECT_EQ(capsule.AddObject(first), 0) << "added twice keeps its place";
    // The count is the placeholder plus two objects; the duplicate add adds no page.
    EXPECT_EQ(capsule.count(), 3);
    EXPECT_EQ(capsule.ObjectCount(), 2);

    QWidget* placeholder = capsule.widget(0);
    EXPECT_EQ(capsule.widget(1), first);
    EXPECT_EQ(capsule.widget(2), second);
    EXPECT_EQ(first->parentWidget(), &capsule);
    // The capsule and its placeholder are transparent and take on the size policy and size limits
    // of the first object, 40x20 to 80x30.
    for (QWidget* w : {static_cast<QWidget*>(&capsule), placeholder}) {
        EXPECT_TRUE(w->testAttribute(Qt::WA_NoSystemBackground));
        EXPECT_TRUE(w->testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_EQ(w->sizePolicy(), first->sizePolicy());
        EXPECT_EQ(w->minimumSize(), QSize(40, 20));
        EXPECT_EQ(w->maximumSize(), QSize(80, 30));
    }
    EXPECT_EQ(capsule.GetObject(1), second);
    StdoutCapture capture;
    // An out-of-range index returns null and prints one diagnostic line.
    EXPECT_EQ(capsule.GetObject(5), nullptr);
    EXPECT_EQ(capture.text(), "GUI::CHideCapsuleBase::GetObject() -> Index out of range!\n");
}

TEST(HideCapsule, CurrentPageEnablesOneObjectAndShowsIt)
{
    GUI::CSliderHideCapsule capsule(nullptr);
    std::array<GUI::CSlider*, 3> sliders{};
    for (int i = 0; i < 3; ++i) {
        sliders[i] = new GUI::CSlider(nullptr, QStringLiteral("S%1").arg(i), QString(), QString(), QString(), 0, 10, 0);
        ASSERT_EQ(capsule.AddObject(sliders[i]), i);
    }
    // Page 1 is stack index 2 because of the placeholder. Only slider 1 is enabled, and disabling
    // goes through the slider's own SetEnabled, so its spin box is disabled too.
    capsule.SetCurrentPage(1);
    EXPECT_EQ(capsule.currentIndex(), 2);
    EXPECT_FALSE(sliders[0]->IsEnabled());
    EXPECT_TRUE(sliders[1]->IsEnabled());
    EXPECT_FALSE(sliders[2]->IsEnabled());
    EXPECT_FALSE(sliders[0]->GetSpinBox()->isEnabled()) << "through the slider's own SetEnabled";
    EXPECT_TRUE(capsule.IsCapsuleEnabled(1));

    // Page -1 shows the placeholder and disables every slider; page 3 is past the objects and also
    // lands on index 0.
    capsule.SetCurrentPage(-1);
    EXPECT_EQ(capsule.currentIndex(), 0);
    for (GUI::CSlider* s : sliders)
        EXPECT_FALSE(s->IsEnabled());
    capsule.SetCurrentPage(3);
    EXPECT_EQ(capsule.currentIndex(), 0);

    GUI::CPushButtonHideCapsule buttons(nullptr);
    auto* button = new QPushButton;
    buttons.AddObject(button);
    // Disabling a button by index is undone by making its page current, which also moves the stack
    // to index 1.
    buttons.SetCapsuleEnabled(0, false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(buttons.IsCapsuleEnabled(0));
    buttons.SetCurrentPage(0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(buttons.currentIndex(), 1);
}

TEST(HideCapsule, IndicesOutsideTheObjectsAreRefused)
{
    GUI::CSliderHideCapsule sliders(nullptr);
    auto* slider = new GUI::CSlider(nullptr, QStringLiteral("S"), QString(), QString());
    sliders.AddObject(slider);
    GUI::CPushButtonHideCapsule buttons(nullptr);
    buttons.AddObject(new QPushButton);
    // Each refused index prints a line naming the concrete capsule class, IsCapsuleEnabled returns
    // false, and the slider's state is left as it was.
    StdoutCapture capture;
    sliders.SetCapsuleEnabled(4, false);
    EXPECT_FALSE(sliders.IsCapsuleEnabled(-1));
    buttons.SetCapsuleEnabled(1, false);
    EXPECT_FALSE(buttons.IsCapsuleEnabled(7));
    EXPECT_EQ(capture.text(), "GUI::CSliderHideCapsule::SetCapsuleEnabled() -> Index out of range!\n"
                              "GUI::CSliderHideCapsule::IsCapsuleEnabled() -> Index out of range!\n"
                              "GUI::CPushButtonHideCapsule::SetCapsuleEnabled() -> Index out of range!\n"
                              "GUI::CPushButtonHideCapsule::IsCapsuleEnabled() -> Index out of range!\n");
    EXPECT_TRUE(slider->IsEnabled());
}
