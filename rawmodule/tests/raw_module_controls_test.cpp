// The controls panel of the RAW adjustment window, built inside a real dialog over a small series: its frame
// and groups, the controls along the group lists, which of them the image offers, how user changes reach the
// values and how values come back into the controls, the group marks, selection and resets, and the colour
// picker, rotate picker and grid control with their picking relays.

#include "raw_module_test_support.h"

#include "rawmodule/dialog/raw_custom_controls.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_value_controls.h"
#include "rawmodule/values/raw_content.h"
#include "rawmodule/values/raw_group_data.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/tests/test_doubles.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/helper/colours.h"
#include "resources/icon_theme.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using V = SRawModuleData;

// Linear scan of the panel's slider list in creation order; returns the first slider whose
// descriptor names the item, or nullptr when none does. When two sliders share an item, as in the
// test that adds a second exposure slider, only the earlier one is found.
CRawModuleSlider* SliderOf(const CRawModuleControls* c, int item)
{
    for (CRawModuleSlider* s : c->m_Sliders)
        if (s->m_Desc.iItem == item) return s;
    return nullptr;
}

// Same first-match scan over the spin boxes; nullptr when no spin box carries the item.
CRawModuleSpinBox* SpinBoxOf(const CRawModuleControls* c, int item)
{
    for (CRawModuleSpinBox* s : c->m_SpinBoxes)
        if (s->m_Desc.iItem == item) return s;
    return nullptr;
}

// Same first-match scan over the check boxes; nullptr when no check box carries the item.
CRawModuleCheckBox* CheckBoxOf(const CRawModuleControls* c, int item)
{
    for (CRawModuleCheckBox* s : c->m_CheckBoxes)
        if (s->m_Desc.iItem == item) return s;
    return nullptr;
}

// Picks a custom control by its class rather than its item: the first entry that qobject_cast
// accepts as T, or nullptr when the panel holds none of that type.
template <typename T>
T* CustomOf(const CRawModuleControls* c)
{
    for (CRawModuleCustomControl* s : c->m_CustomControls)
        if (T* t = qobject_cast<T*>(s)) return t;
    return nullptr;
}

// Counts the id's entries in the list, so a result of 1 shows an item or value was registered
// exactly once and not once per descriptor or per rebuild.
int Occurrences(const RawContent::IdList& list, int id) { return int(list.Items().count(id)); }

// The flags of every SigUpdate a spy recorded.
QList<quint32> Flags(const QSignalSpy& spy)
{
    // Each recorded emission's first argument, taken as unsigned, in emission order; an empty spy
    // gives an empty list, which is what the "no update" expectations compare against.
    QList<quint32> flags;
    for (const QList<QVariant>& args : spy) flags << args.at(0).toUInt();
    return flags;
}

// Each test gets a fresh fixture, so the dialog, the panel pointer and the series are never shared
// between tests.
class RawModuleControlsTest : public ::testing::Test
{
protected:
    // The dialog with its panels over the series; beforePanels may change the tables the panel is built from.
    void Build(const std::function<void(CRawModule&)>& beforePanels = {})
    {
        Resources::selectIconTheme();   // the program's icons, as at start-up
        // The dialog has no parent; the unique_ptr alone decides when it and its panels are
        // destroyed.
        dialog = std::make_unique<CRawModule>(nullptr);
        // The hook runs before EnsurePanels, so changed descriptor tables or group lists are what
        // the panels are built from; run afterwards, it would leave the built controls untouched.
        if (beforePanels) beforePanels(*dialog);
        // The neutral values are in place before the panels exist, so the controls start from them
        // rather than from whatever the dialog held.
        dialog->CurrentValues() = NeutralValues();
        dialog->EnsurePanels();
        controls = dialog->Controls();
        // A fatal assertion inside a helper only returns from Build; the calling test goes on, so
        // tests that follow Build with a null panel fail in their own checks.
        ASSERT_NE(controls, nullptr);
    }
    // Shown and loaded as after an opening: every control shows the dialog's values.
    void Show()
    {
        dialog->show();
        // Flag 4 is the same value the panel's own redraw-only updates carry in the tests below.
        dialog->OnUpdate(4);
    }
    // Writes straight into the dialog's value block and bypasses the controls, so the panel only
    // sees such a change at its next OnUpdate, UpdateControls or reset.
    float& Value(V::EValueFloat e) { return *dialog->CurrentValues().GetValue(e); }

    RecordingRawMainWindow window;
    // 64 x 48: too small for the controls that need a shorter side of 50 pixels or more.
    std::unique_ptr<CExposureSeries> series = MakeRawSeries(1, 64, 48, 32, 24);
    // Declared after series, so it is destroyed before the series it was built over; members go in
    // reverse order of declaration.
    std::unique_ptr<CRawModule> dialog;
    // Borrowed from the dialog and left dangling once dialog is reset, so tests that reset the
    // dialog call Build again before using it.
    CRawModuleControls* controls = nullptr;
};

// ---- Construction ----

TEST_F(RawModuleControlsTest, RawModuleControlsFrameGroupsAndEscape)
{
    Build();
    // Minimum and maximum both 340 pin the width; with the horizontal bar switched off, the groups
    // must fit their 310-pixel maximum inside it.
    EXPECT_EQ(controls->minimumWidth(), 340);
    EXPECT_EQ(controls->maximumWidth(), 340);
    EXPECT_EQ(controls->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(controls->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(controls->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);

    ASSERT_EQ(controls->m_Groups.size(), 10);
    ASSERT_EQ(controls->m_GroupSeparators.size(), 10);
    ASSERT_EQ(controls->m_GroupDefaultButtons.size(), 10);
    // No gap above the first group, 6 pixels between groups and 16 above the last; widths are 0,
    // so separators only ever add height.
    const int separatorHeights[10] = {0, 6, 6, 6, 6, 6, 6, 6, 6, 16};
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        CRawModuleGroup* group = controls->m_Groups[g];
        EXPECT_EQ(group->m_iGroup, g);
        EXPECT_EQ(group->TitleLabel()->text(), CRawModuleGroupData::GetGroupName(g));
        EXPECT_EQ(group->maximumWidth(), 310);
        EXPECT_EQ(controls->m_GroupSeparators[g]->maximumSize(), QSize(0, separatorHeights[g]));
        // Separator and group alternate in the content column.
        QLayout* column = controls->widget()->layout();
        // Each separator sits directly in front of its own group: index of separator plus one is
        // the group's index.
        EXPECT_EQ(column->indexOf(controls->m_GroupSeparators[g]) + 1, column->indexOf(group));
        // A fresh opening shows every group closed.
        EXPECT_FALSE(group->IsExpanded());
        GUI::CPushButton* button = controls->m_GroupDefaultButtons[g];
        EXPECT_EQ(button->size(), QSize(26, 26));
        EXPECT_EQ(button->icon().name(), QStringLiteral("RAWToDefault"));
        EXPECT_TRUE(button->isFlat());
    }
    ASSERT_NE(controls->m_pAbortShortcut, nullptr);
    EXPECT_EQ(controls->m_pAbortShortcut->key(), QKeySequence(Qt::Key_Escape));
    // Escape belongs to the dialog until a pick starts; the picker tests show it enabled by a pick
    // and disabled again when the pick ends.
    EXPECT_FALSE(controls->m_pAbortShortcut->isEnabled());
}

TEST_F(RawModuleControlsTest, RawModuleControlsGroupsHoldTheirItemsInListOrder)
{
    Build();
    const CRawModuleValueContainer& descs = dialog->ValueContainer();
    // Classifies an item by the table that describes it, with the three picker items checked first
    // because they have no value descriptor of their own.
    const auto kindOf = [&](int item) -> QString {
        if (item == kRawItemColorPicker || item == kRawItemGridControl || item == kRawItemRotatePicker)
            return QStringLiteral("custom");
        if (descs.m_SliderDescs.FindItem(item)) return QStringLiteral("slider");
        if (descs.m_SpinBoxDescs.FindItem(item)) return QStringLiteral("spin");
        if (descs.m_CheckBoxDescs.FindItem(item)) return QStringLiteral("check");
        return QString();
    };
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        // Expected from the group list: a spacer in front of the first control after a marker.
        QStringList expected;
        // Height of a spacer marker still waiting for a control; -1 means none is pending. A
        // marker is written out only when a real control follows it, so a trailing marker or one
        // of height 0 or below yields nothing, and a later marker replaces an earlier one.
        int pending = -1;
        for (const SRawModuleGroupEntry& entry : *dialog->GroupData().m_GroupItems[g]) {
            if (entry.first == kRawItemSpacer) {
                pending = entry.second;
                continue;
            }
            const QString kind = kindOf(entry.first);
            // An entry no table describes neither uses up the pending spacer nor shows in the
            // expected list: marker 15, an unknown item, then slider 7 gives "spacer 15", "slider
            // 7".
            if (kind.isEmpty()) continue;
            if (pending > 0) expected << QStringLiteral("spacer %1").arg(pending);
            pending = -1;
            expected << QStringLiteral("%1 %2").arg(kind).arg(entry.first);
        }
        QStringList found;
        CRawModuleGroup* group = controls->m_Groups[g];
        QLayout* layout = group->MainLayout();
        // Tracks the last widget of the group's layout, skipping layout items that are not
        // widgets, to check the closing gap below.
        QWidget* last = nullptr;
        for (int i = 0; i < layout->count(); ++i) {
            QWidget* w = layout->itemAt(i)->widget();
            if (!w) continue;
            last = w;
            if (auto* s = dynamic_cast<CRawModuleSlider*>(w)) found << QStringLiteral("slider %1").arg(s->m_Desc.iItem);
            else if (auto* b = dynamic_cast<CRawModuleSpinBox*>(w)) found << QStringLiteral("spin %1").arg(b->m_Desc.iItem);
            else if (auto* c = dynamic_cast<CRawModuleCheckBox*>(w)) found << QStringLiteral("check %1").arg(c->m_Desc.iItem);
            else if (auto* u = dynamic_cast<CRawModuleCustomControl*>(w)) found << QStringLiteral("custom %1").arg(u->m_Desc.iItem);
            else if (auto* p = dynamic_cast<CRawModuleControlSpacer*>(w)) {
                // A spacer's maximum height is its pixel height, which is how it is matched
                // against the marker's number.
                found << QStringLiteral("spacer %1").arg(p->maximumHeight());
                EXPECT_EQ(p->m_iGroup, g);
            }
        }
        EXPECT_EQ(found, expected);
        // The group closes with a 20-pixel gap and the row of its defaults button.
        ASSERT_NE(last, nullptr);
        // The 20-pixel closing gap is the last widget, so the defaults button row sits inside the
        // group but outside its main layout.
        EXPECT_EQ(last->maximumSize(), QSize(0, 20));
        EXPECT_EQ(controls->m_GroupDefaultButtons[g]->parentWidget(), group);
    }
    // The colour components and the rotation live inside their pickers.
    auto* colour = CustomOf<CRawModuleColorPicker>(controls);
    auto* rotate = CustomOf<CRawModuleRotatePicker>(controls);
    ASSERT_TRUE(colour && rotate);
    // The three colour spin boxes and the rotation slider are children of their pickers, not
    // direct members of a group's column.
    for (int item : {1, 2, 3}) EXPECT_EQ(SpinBoxOf(controls, item)->parentWidget(), colour) << item;
    EXPECT_EQ(SliderOf(controls, 67)->parentWidget(), rotate);
    // Every default slider descriptor gets exactly one slider; the duplicate and orphan rules are
    // shown in the test that adds such rows.
    EXPECT_EQ(controls->m_Sliders.size(), descs.m_SliderDescs.Count());
    EXPECT_EQ(controls->m_SpinBoxes.size(), 3);
    EXPECT_EQ(controls->m_CheckBoxes.size(), 2);
    EXPECT_EQ(controls->m_CustomControls.size(), 3);
}

TEST_F(RawModuleControlsTest, RawModuleControlsValueControlsAreConfiguredFromTheirDescriptors)
{
    Build();
    // Control indexes come from a counter that keeps rising, so every control built during Build
    // has an index below the value read afterwards.
    const int indexBefore = CRawModuleControlBase::NextIndex();

    // Slider of the colour temperature: 1000..14500 K, default 5700.
    const SRawModuleSliderDesc& sd = *dialog->ValueContainer().m_SliderDescs.FindItem(0);
    CRawModuleSlider* slider = SliderOf(controls, 0);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetMinimum(), 1000);
    EXPECT_EQ(slider->GetMaximum(), 14500);
    EXPECT_EQ(slider->GetSpinBox()->maximumWidth(), 40);
    // Two numbers per slider: the default is where a reset puts the handle (the minimum, factor 0,
    // here), while the mark at 5700 is what the panel compares against to call the value changed.
    EXPECT_EQ(slider->GetSlider()->GetDefault(), 1000);   // reset position at factor 0
    EXPECT_EQ(slider->GetSlider()->GetMark(), 5700);      // the mark that decides "changed"
    EXPECT_TRUE(slider->GetSlider()->IsHighlightMark());
    // The tooltip wraps the descriptor text in an H4 paragraph followed by an empty paragraph.
    EXPECT_EQ(slider->toolTip(), "<H4><p>" + sd.strToolTip + "</p></H4><p></p>");
    EXPECT_EQ(slider->m_iGroup, 0);
    EXPECT_LT(slider->m_iIndex, indexBefore);
    // Building registers the item and its float value once each in the available lists, whatever
    // the image offers.
    EXPECT_EQ(Occurrences(RawContent::lists().availableItems, 0), 1);
    EXPECT_EQ(Occurrences(RawContent::lists().availableFloatValues, V::eWHITEBALANCE_TEMPERATURE), 1);

    // The red spin box: 0..255, default 255, no arrows whatever the descriptor's style.
    const SRawModuleSpinBoxDesc& bd = *dialog->ValueContainer().m_SpinBoxDescs.FindItem(1);
    CRawModuleSpinBox* spin = SpinBoxOf(controls, 1);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->maximumWidth(), 34);
    // The mark 255 is the maximum of 0..255, the spin box's "unchanged" position.
    EXPECT_EQ(spin->GetMark(), 255);
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    // Styles are applied to shown controls.
    Show();
    controls->m_Groups[0]->SetExpanded(true);
    EXPECT_TRUE(slider->GetSlider()->styleSheet().contains(sd.strGradient));
    const QString arrows = "QSpinBox::up-button { width: 0px; height: 0px; } "
                           "QSpinBox::down-button { width: 0px; height: 0px; }";
    // The descriptor's own style is followed directly by rules that shrink both arrow buttons to
    // zero size.
    EXPECT_TRUE(spin->styleSheet().contains(bd.strStyleSheet + arrows)) << spin->styleSheet().toStdString();
    EXPECT_EQ(spin->toolTip(), "<H4><p>" + bd.strToolTip + "</p></H4><p></p>");

    // The automatic-fit check box: its caption, highlighting against its default.
    const SRawModuleCheckBoxDesc& cd = *dialog->ValueContainer().m_CheckBoxDescs.FindItem(79);
    CRawModuleCheckBox* check = CheckBoxOf(controls, 79);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), cd.strCaption);
    // The default state is judged against the descriptor's bDefault in both directions, whichever
    // value it holds.
    check->SetChecked(cd.bDefault, true);
    EXPECT_TRUE(check->IsDefaultState());
    check->SetChecked(!cd.bDefault, true);
    EXPECT_FALSE(check->IsDefaultState());
    EXPECT_EQ(Occurrences(RawContent::lists().availableBoolValues, V::eDISTORTION_AUTOFIT), 1);
}

TEST(RawModuleControlsFactorRule, AnEmptyOrReversedRangeGivesFactorZero)
{
    // Equal or reversed limits always give 0. Otherwise the position is placed linearly in the
    // range and clamped: 128 on 0..255 gives 128/255, about 0.502; 1500 on -1200..1200 clamps to
    // 1, and -1500 clamps to 0.
    const struct { int min, max, position; float factor; } cases[] = {
        {5, 5, 4, 0.0f}, {5, 5, 5, 0.0f}, {5, 5, 6, 0.0f}, {10, 0, 5, 0.0f},
        {0, 255, 128, 128.0f / 255.0f}, {-1200, 1200, 1500, 1.0f}, {-1200, 1200, -1500, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " @" << c.position);
        EXPECT_FLOAT_EQ(GUI::CSlider::ValueToFactor(c.min, c.max, c.position), c.factor);
    }
}

TEST_F(RawModuleControlsTest, RawModuleControlsOnlyTheFirstDescriptorOfAnItemGetsAControl)
{
    Build([](CRawModule& d) {
        CRawModuleValueContainer& descs = d.ValueContainer();
        // A second temperature row with another range, and a slider of an item that no group lists.
        SRawModuleSliderDesc twin = *descs.m_SliderDescs.FindItem(0);
        twin.iMin = 0;
        twin.iMax = 10;
        // Appended after the original row, so the original is the first descriptor of item 0.
        descs.m_SliderDescs.Add(twin);
        SRawModuleSliderDesc orphan = twin;
        // Item 91 is in no group list, so this descriptor has nowhere to be placed.
        orphan.iItem = 91;
        descs.m_SliderDescs.Add(orphan);
    });
    int temperatureSliders = 0;
    for (CRawModuleSlider* s : controls->m_Sliders) temperatureSliders += s->m_Desc.iItem == 0;
    EXPECT_EQ(temperatureSliders, 1);
    // 14500 is the original row's maximum; the twin's 0..10 was never used.
    EXPECT_EQ(SliderOf(controls, 0)->GetMaximum(), 14500);
    EXPECT_EQ(controls->FindControl(91), nullptr);

    // Groups and items the panel has no custom control for are ignored.
    const int customs = int(controls->m_CustomControls.size());
    // Group 10 is past the last of groups 0..9, -1 is below the first, and item 5 has no custom
    // control; all three calls leave the list unchanged.
    controls->CreateCustomControl(kRawItemColorPicker, 10);
    controls->CreateCustomControl(kRawItemGridControl, -1);
    controls->CreateCustomControl(5, 0);
    EXPECT_EQ(controls->m_CustomControls.size(), customs);
}

TEST_F(RawModuleControlsTest, RawModuleControlsFindControlAnswersThePreviewsItems)
{
    Build();
    // FindControl answers an item with its control of any kind, so the preview reaches custom
    // controls and sliders through one call.
    EXPECT_EQ(controls->FindControl(64), static_cast<CRawModuleControlBase*>(CustomOf<CRawModuleGridControl>(controls)));
    EXPECT_EQ(controls->FindControl(67), static_cast<CRawModuleControlBase*>(SliderOf(controls, 67)));
    EXPECT_EQ(controls->FindControl(68), static_cast<CRawModuleControlBase*>(CustomOf<CRawModuleRotatePicker>(controls)));
    EXPECT_EQ(controls->FindControl(91), nullptr);   // the unused item
    EXPECT_EQ(controls->FindControl(92), nullptr);   // spacers are not searched
    // Indexes are unique and found again.
    for (CRawModuleSlider* s : controls->m_Sliders)
        EXPECT_EQ(controls->FindControlByIndex(s->m_iIndex), static_cast<CRawModuleControlBase*>(s));
    EXPECT_EQ(controls->FindControlByIndex(-1), nullptr);
}

// ---- Content and visibility ----

TEST_F(RawModuleControlsTest, RawModuleControlsTooSmallImageHidesItsControlsAndGroups)
{
    // Captures stdout for the whole construction, so the log lines written while the panels are
    // built can be checked.
    StdoutCapture capture;
    Build();
    const std::string built = capture.text();
    EXPECT_NE(built.find("CRawModuleContentManagement() -> Active items: "), std::string::npos);
    EXPECT_NE(built.find("CRawModuleControls::EnableControls() -> Number of control spacers: " +
                         std::to_string(controls->m_Spacers.size()) + "\n"),
              std::string::npos);

    // Banding needs 500 pixels, quality 10: on 48 pixels only quality is offered.
    CRawModuleSlider* banding = SliderOf(controls, 9);
    CRawModuleSlider* quality = SliderOf(controls, 5);
    EXPECT_FALSE(banding->m_bActive);
    EXPECT_TRUE(quality->m_bActive);
    const RawContent::Lists& lists = RawContent::lists();
    // The active lists follow the same decision as each control's m_bActive, by item and by float
    // value.
    EXPECT_FALSE(lists.activeFloatValues.Contains(V::eDENOISE_BANDING));
    EXPECT_TRUE(lists.activeFloatValues.Contains(V::eDENOISE_QUALITY));
    EXPECT_FALSE(lists.activeItems.Contains(9));

    Show();
    CRawModuleGroup* noise = controls->m_Groups[1];
    const std::string hideLine =
        "CRawModuleControl::setVisible() -> Hide control " + std::to_string(banding->m_iIndex) + " since it's not active.\n";
    // Closed and reopened twice: each opening must log the hide of the inactive control exactly
    // once, not once per earlier opening.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        noise->SetExpanded(false);
        StdoutCapture expand;
        noise->SetExpanded(true);
        const std::string log = expand.text();
        size_t count = 0;
        // Counts non-overlapping occurrences by searching again one character past each hit.
        for (size_t at = log.find(hideLine); at != std::string::npos; at = log.find(hideLine, at + 1)) ++count;
        EXPECT_EQ(count, 1u);
        EXPECT_FALSE(banding->isVisible());
        EXPECT_TRUE(quality->isVisible());
    }

    // Detail needs 50 pixels or more for every control: the group is not offered, hidden with its separator.
    EXPECT_FALSE(lists.activeGroups.Contains(4));
    EXPECT_TRUE(lists.activeGroups.Contains(1));
    EXPECT_FALSE(controls->m_Groups[4]->isVisible());
    EXPECT_FALSE(controls->m_GroupSeparators[4]->isVisible());
    EXPECT_TRUE(controls->m_Groups[1]->isVisible());
    EXPECT_TRUE(controls->m_GroupSeparators[1]->isVisible());
}

TEST_F(RawModuleControlsTest, RawModuleControlsWithoutASeriesOnlyUnconditionalControlsQualify)
{
    Build();
    series.reset();
    // Reset re-evaluates the controls against the current series; with none, only controls without
    // a minimum image side stay active.
    controls->Reset();
    for (CRawModuleSlider* s : controls->m_Sliders) {
        SCOPED_TRACE(s->m_Desc.iItem);
        EXPECT_EQ(s->m_bActive, s->m_Desc.iMinImageSide <= 0);
    }
    // The grid control is offered even without an image.
    EXPECT_TRUE(RawContent::lists().activeItems.Contains(kRawItemGridControl));

    // A large image offers them all again.
    series = MakeRawSeries(1, 600, 500, 30, 25);
    controls->Reset();
    for (CRawModuleSlider* s : controls->m_Sliders) EXPECT_TRUE(s->m_bActive) << s->m_Desc.iItem;
}

TEST_F(RawModuleControlsTest, RawModuleControlsSpacersShowOnlyInFrontOfActiveControls)
{
    // Noise group: a 15-pixel spacer in front of colour noise, clouds, banding, smoothing and hot pixels.
    const struct
    {
        int width, height;
        bool spacerActive;
    } cases[] = {{600, 600, true}, {64, 48, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        series = MakeRawSeries(1, c.width, c.height, 30, 25);
        StdoutCapture capture;
        Build();
        const std::string log = capture.text();
        // The spacer is found by its first registered control, the colour noise slider; the five
        // registrations are the controls listed in its group after the marker.
        const int colourNoise = SliderOf(controls, 7)->m_iIndex;
        CRawModuleControlSpacer* spacer = nullptr;
        for (CRawModuleControlSpacer* s : controls->m_Spacers)
            if (!s->m_ControlIndexes.isEmpty() && s->m_ControlIndexes.front() == colourNoise) spacer = s;
        ASSERT_NE(spacer, nullptr);
        EXPECT_EQ(spacer->m_ControlIndexes.size(), 5);
        // A spacer is active while at least one of its controls is: on 600 pixels they all are, on
        // 48 none of the five qualifies.
        EXPECT_EQ(spacer->m_bActive, c.spacerActive);
        const std::string line =
            "CRawModuleControlSpacer::SetActive -> Spacer " + std::to_string(spacer->m_iIndex) + " is not needed.\n";
        EXPECT_EQ(log.find(line) != std::string::npos, !c.spacerActive);
        Show();
        controls->m_Groups[1]->SetExpanded(true);
        EXPECT_EQ(spacer->isVisible(), c.spacerActive);
        // The dialog is destroyed here, before the next pass replaces the series it was built
        // over.
        dialog.reset();
    }

    // A spacer no control registered with stays active; an index the panel does not know is skipped.
    Build();
    // Built directly on the panel with height -1, so it is checked apart from any group list.
    CRawModuleControlSpacer lone(controls, 0, SRawModuleSpacerDesc(kRawItemSpacer, -1));
    lone.SetActive();
    EXPECT_TRUE(lone.m_bActive);
    lone.m_ControlIndexes.append(-5);
    lone.SetActive();
    EXPECT_TRUE(lone.m_bActive);
}

// ---- Values ----

TEST_F(RawModuleControlsTest, RawModuleControlsUserChangesReachTheValues)
{
    Build([](CRawModule& d) {
        // Two exposure sliders in one group, to see which one a pass takes.
        d.GroupData().m_GroupItems[3]->append({24, -1});
    });
    Show();
    // The spy starts after Show, so the load done when opening is not counted.
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    CRawModuleSlider* exposure[2] = {nullptr, nullptr};
    for (CRawModuleSlider* s : controls->m_Sliders)
        if (s->m_Desc.iItem == 24) exposure[exposure[0] ? 1 : 0] = s;
    ASSERT_TRUE(exposure[0] && exposure[1]);

    const struct
    {
        const char* what;
        std::function<void()> act;
        std::function<void()> expect;
        int updates;
    } cases[] = {
        {"slider moved by the user",
         [&] { SliderOf(controls, 25)->SetValue(50, false); },   // fine exposure -100..100
         [&] { EXPECT_FLOAT_EQ(Value(V::eEXPOSE_EV_FINE), 0.75f); }, 1},
        {"slider left where it is",
         [&] {
             // The nudge of 1e-7 is far below one slider step (2/200 = 0.01 of the range), so the
             // slider's position still matches and its value is not written back.
             Value(V::eEXPOSE_EV_FINE) = 0.75f + 1.0e-7f;
             controls->OnControlUpdated();
         },
         [&] { EXPECT_FLOAT_EQ(Value(V::eEXPOSE_EV_FINE), 0.75f + 1.0e-7f); }, 0},
        {"spin box at 128",
         [&] { SpinBoxOf(controls, 1)->SetValue(128, false); },
         [&] { EXPECT_FLOAT_EQ(Value(V::eWHITEBALANCE_RED), 128.0f / 255.0f); }, 1},
        {"check box toggled",
         [&] { CheckBoxOf(controls, 90)->click(); },
         [&] { EXPECT_EQ(*dialog->CurrentValues().GetFlag(V::ePANORAMA_MODE), 1); }, 1},
        {"two controls of one item: the first wins",
         [&] {
             // On -10..10, position 5 gives (5 + 10) / 20 = 0.75, while -5 would give 0.25; the
             // result shows which slider's position was taken.
             exposure[0]->SetValue(5, true);
             exposure[1]->SetValue(-5, true);
             controls->OnControlUpdated();
         },
         [&] { EXPECT_FLOAT_EQ(Value(V::eEXPOSE_EV), 0.75f); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        updates.clear();
        StdoutCapture capture;
        c.act();
        EXPECT_NE(capture.text().find("CRawModuleControls::OnControlUpdated\n"), std::string::npos);
        c.expect();
        // n copies of 7: one update per case that changed a value, an empty list for the case that
        // changed none.
        EXPECT_EQ(Flags(updates), QList<quint32>(c.updates, 7u));
    }
}

TEST_F(RawModuleControlsTest, RawModuleControlsReloadSilentlyOnlyWhileShown)
{
    Build();
    // Factor 0.25 on -10..10 gives -10 + 0.25 * 20 = -5.
    Value(V::eEXPOSE_EV) = 0.25f;            // -5 on -10..10
    Value(V::eWHITEBALANCE_RED) = 0.5f;      // 128 on 0..255 (127.5 rounded away from zero)
    *dialog->CurrentValues().GetFlag(V::ePANORAMA_MODE) = 1;
    // Not a number must still land inside the range; the expectation below shows it goes to the
    // minimum.
    Value(V::eEXPOSE_EV_FINE) = std::numeric_limits<float>::quiet_NaN();
    Value(V::eEXPOSE_CONTRAST) = 1.5f;       // above the range: the maximum

    // Hidden: nothing moves and the pending selection waits.
    controls->UpdateControls(true);
    EXPECT_EQ(SliderOf(controls, 24)->GetValue(), -10);
    EXPECT_TRUE(controls->m_bSelectionChanged);

    dialog->show();
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    QSignalSpy sliderChanged(SliderOf(controls, 24), &GUI::CSlider::SigValueChanged);
    QSignalSpy spinChanged(SpinBoxOf(controls, 1), &GUI::CSpinBoxExt::SigValueChanged);
    QSignalSpy checkChanged(CheckBoxOf(controls, 90), &GUI::CCheckBox::SigValueChanged);
    // Shown but called with false, the controls are not reloaded either; only the call with true
    // moves them.
    controls->UpdateControls(false);
    EXPECT_EQ(SliderOf(controls, 24)->GetValue(), -10);
    controls->UpdateControls(true);
    EXPECT_EQ(SliderOf(controls, 24)->GetValue(), -5);
    EXPECT_EQ(SpinBoxOf(controls, 1)->value(), 128);
    EXPECT_TRUE(CheckBoxOf(controls, 90)->isChecked());
    EXPECT_EQ(SliderOf(controls, 25)->GetValue(), -100);   // not a number: the minimum
    EXPECT_EQ(SliderOf(controls, 29)->GetValue(), 100);
    // The reload is silent: neither the panel nor any control emits while the values come back.
    EXPECT_EQ(updates.count() + sliderChanged.count() + spinChanged.count() + checkChanged.count(), 0);
    EXPECT_FALSE(controls->m_bSelectionChanged);
}

TEST_F(RawModuleControlsTest, RawModuleControlsChangedGroupsAreMarkedOpenedAndResettable)
{
    Build();
    Show();
    for (CRawModuleGroup* g : controls->m_Groups) EXPECT_FALSE(g->ChangedMarker()) << g->m_iGroup;

    // Exposure (group 3) and banding (group 1, not offered for this image) away from their defaults.
    Value(V::eEXPOSE_EV) = 0.75f;
    // Banding is changed although its control is not offered on this image; its group is still
    // marked.
    Value(V::eDENOISE_BANDING) = 0.5f;
    // A one-shot request: the next update opens changed groups and then clears the flag, as
    // checked after the loop.
    controls->m_bOpenModifiedGroups = true;
    dialog->OnUpdate(4);
    const RawContent::IdList& active = RawContent::lists().activeGroups;
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        const bool changed = g == 1 || g == 3;
        EXPECT_EQ(controls->m_Groups[g]->ChangedMarker(), changed);
        // Only offered groups are checked for opening; group 1 is marked but its expansion is not
        // part of the rule here.
        if (active.Contains(g)) {
            EXPECT_EQ(controls->m_Groups[g]->IsExpanded(), changed);
        }
        // Each group's defaults button is enabled exactly when the group is marked changed.
        EXPECT_EQ(controls->m_GroupDefaultButtons[g]->isEnabled(), changed);
    }
    EXPECT_FALSE(controls->m_bOpenModifiedGroups);

    // Without the flag the opening stays as the user left it.
    controls->m_Groups[5]->SetExpanded(true);
    // With the flag cleared, an update neither opens nor closes groups, so the opening the user
    // chose survives.
    dialog->OnUpdate(4);
    EXPECT_TRUE(controls->m_Groups[5]->IsExpanded());
}

TEST_F(RawModuleControlsTest, RawModuleControlsGroupSelectionShowsOneGroupOrAll)
{
    Build();
    Show();
    Value(V::eEXPOSE_EV) = 0.75f;   // group 3 changed
    dialog->OnUpdate(4);
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);

    // Selecting one group shows only it, hides every separator and disables collapsing, so the
    // selected group cannot be closed.
    controls->OnGroupSelected(5);
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(controls->m_Groups[g]->isVisible(), g == 5);
        EXPECT_FALSE(controls->m_GroupSeparators[g]->isVisible());
        EXPECT_FALSE(controls->m_Groups[g]->IsCollapsingEnabled());
    }
    // A collapse click on the only shown group leaves it open.
    controls->m_Groups[5]->collapseClicked();
    EXPECT_TRUE(controls->m_Groups[5]->IsExpanded());
    // An inactive group selected alone stays hidden.
    controls->OnGroupSelected(4);
    EXPECT_FALSE(controls->m_Groups[4]->isVisible());

    // -1 brings back every offered group, with separators and collapsing, and reopens only the
    // changed group 3.
    controls->OnGroupSelected(-1);
    const RawContent::IdList& active = RawContent::lists().activeGroups;
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(controls->m_Groups[g]->isVisible(), active.Contains(g));
        EXPECT_EQ(controls->m_GroupSeparators[g]->isVisible(), active.Contains(g));
        EXPECT_EQ(controls->m_Groups[g]->IsCollapsingEnabled(), active.Contains(g));
        if (active.Contains(g)) {
            EXPECT_EQ(controls->m_Groups[g]->IsExpanded(), g == 3);
        }
    }
    // One update per selection call, three calls in all, each with the flag value 4.
    EXPECT_EQ(Flags(updates), QList<quint32>({4u, 4u, 4u}));
}

TEST_F(RawModuleControlsTest, RawModuleControlsGroupDefaultsAskThenReset)
{
    const struct
    {
        const char* what;
        bool confirmationsOn;
        QMessageBox::StandardButton answer;
        bool reset;
    } cases[] = {
        {"no", true, QMessageBox::No, false},
        {"yes", true, QMessageBox::Yes, true},
        {"confirmations off", false, QMessageBox::No, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QuietOptions> options;
        // Created before Build and destroyed only at the end of the pass, so confirmations stay
        // off for the whole case.
        if (!c.confirmationsOn) options = std::make_unique<QuietOptions>();
        Build();
        Show();
        // White balance: temperature and red changed; exposure (another group) changed too.
        Value(V::eWHITEBALANCE_TEMPERATURE) = 0.9f;
        Value(V::eWHITEBALANCE_RED) = 0.2f;
        Value(V::eEXPOSE_EV) = 0.75f;
        dialog->OnUpdate(4);
        ASSERT_TRUE(controls->m_GroupDefaultButtons[0]->isEnabled());
        // A full copy of the values, so the refused case can prove that nothing at all was
        // written.
        const SRawModuleData before = dialog->CurrentValues();
        QStringList asked;
        // Answers each message box without showing it and records its title and text; it is undone
        // when the scope ends.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            asked << r.title + "|" + r.text;
            return c.answer;
        });
        QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
        controls->m_GroupDefaultButtons[0]->click();
        ASSERT_EQ(asked.size(), c.confirmationsOn ? 1 : 0);
        if (c.confirmationsOn) {
            EXPECT_EQ(asked[0], QString::fromUtf8("Bereich zurücksetzen|Sollen die Einstellungen von diesem Bereich "
                                                  "auf Standardwerte zurückgesetzt werden?"));
        }
        const SRawModuleData& d = controls->m_DefaultData;
        if (c.reset) {
            // The group returns to the panel's default data, not to the descriptor marks; red goes
            // to 1.0, the stored form of 255.
            EXPECT_FLOAT_EQ(Value(V::eWHITEBALANCE_TEMPERATURE), *d.GetValue(V::eWHITEBALANCE_TEMPERATURE));
            EXPECT_FLOAT_EQ(Value(V::eWHITEBALANCE_RED), 1.0f);
            EXPECT_FLOAT_EQ(Value(V::eEXPOSE_EV), 0.75f);   // other groups keep their values
            EXPECT_EQ(SpinBoxOf(controls, 1)->GetDefault(), 255);
            // The reset also refreshes every control's reset position from the current values:
            // exposure at 0.75 of -10..10 gives 5.
            EXPECT_EQ(SliderOf(controls, 24)->GetSlider()->GetDefault(), 5);   // the current value: 0.75 of -10..10
            EXPECT_EQ(Flags(updates), QList<quint32>({7u}));
        } else {
            // Compared as raw block words, so even a change too small for a control to show would
            // be caught.
            EXPECT_EQ(dialog->CurrentValues().BlockWords(), before.BlockWords());
            EXPECT_TRUE(updates.isEmpty());
        }
        // Destroyed before the next pass builds a new dialog.
        dialog.reset();
    }

    // A group the panel does not have: the log line and nothing else.
    Build();
    // Any message box shown here fails the test, so the out-of-range group must not even ask.
    MessageAnswerHook::Scoped noQuestion([](const MessageBoxRequest& r) {
        ADD_FAILURE() << r.title.toStdString();
        return QMessageBox::Yes;
    });
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    StdoutCapture capture;
    // Group 10 is past the last group: the call only logs and emits nothing.
    controls->OnGroupDefaults(10);
    EXPECT_EQ(capture.text(), "CRawModuleControls::OnGroupDefaults: 10\n");
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(RawModuleControlsTest, RawModuleControlsGroupDefaultsResetTheFlagsOfTheGroup)
{
    // Confirmations are off, so the reset runs without a question.
    std::unique_ptr<QuietOptions> options = std::make_unique<QuietOptions>();
    Build();
    qint32& autofit = *dialog->CurrentValues().GetFlag(V::eDISTORTION_AUTOFIT);
    const qint32 def = *controls->m_DefaultData.GetFlag(V::eDISTORTION_AUTOFIT);
    // Forces the non-default state whichever value the default holds: a default of 0 gives 1, any
    // other default gives 0.
    autofit = def ? 0 : 1;
    // The group is taken from the check box itself, so the check works wherever the list places
    // item 79.
    controls->OnGroupDefaults(CheckBoxOf(controls, 79)->m_iGroup);
    EXPECT_EQ(autofit, def);
}

TEST_F(RawModuleControlsTest, RawModuleControlsCurrentValuesBecomeTheResetPositions)
{
    Build();
    Value(V::eEXPOSE_EV) = 0.75f;
    Value(V::eWHITEBALANCE_GREEN) = 0.5f;
    Value(V::eDISTORTION_ZOOM) = std::numeric_limits<float>::quiet_NaN();
    // Copies the current values into the controls' reset positions without touching the marks.
    controls->SetControlDefaults();
    EXPECT_EQ(SliderOf(controls, 24)->GetSlider()->GetDefault(), 5);
    // Item 71's reset position after the zoom is set to not a number.
    EXPECT_EQ(SliderOf(controls, 71)->GetSlider()->GetDefault(), 500);
    // Green at 0.5 gives the interpolated point halfway between 0 and 255.
    EXPECT_EQ(SpinBoxOf(controls, 2)->GetDefault(), Helper::Interpolate(0, 255, 0.5f));
    // The descriptor marks that decide "changed" stay.
    EXPECT_EQ(SliderOf(controls, 24)->GetSlider()->GetMark(), 0);
    EXPECT_EQ(SpinBoxOf(controls, 2)->GetMark(), 255);
}

// ---- Pickers and grid ----

TEST_F(RawModuleControlsTest, RawModulePickersColourPickerLayout)
{
    Build();
    auto* picker = CustomOf<CRawModuleColorPicker>(controls);
    ASSERT_NE(picker, nullptr);
    QLayout* row = picker->layout();
    ASSERT_NE(row, nullptr);
    // The caption is the first widget of the picker's row.
    auto* caption = qobject_cast<QLabel*>(row->itemAt(0)->widget());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Farbe"));
    EXPECT_EQ(picker->m_pPipetteButton->size(), QSize(22, 22));
    EXPECT_TRUE(picker->m_pPipetteButton->isCheckable());
    EXPECT_FALSE(picker->m_pPipetteButton->isChecked());
    EXPECT_EQ(picker->m_pPipetteButton->icon().name(), QStringLiteral("Pipette"));
    EXPECT_EQ(picker->m_pResetButton->icon().name(), QStringLiteral("Reset"));
    QList<int> spinOrder;
    for (int i = 0; i < row->count(); ++i)
        if (auto* s = dynamic_cast<CRawModuleSpinBox*>(row->itemAt(i)->widget())) spinOrder << s->m_Desc.iItem;
    EXPECT_EQ(spinOrder, QList<int>({1, 2, 3}));
    EXPECT_EQ(picker->m_pColorLabel->size(), QSize(20, 20));
    // Black before any values are loaded, because nothing has been shown yet.
    EXPECT_EQ(picker->m_Color, QColor(0, 0, 0));
    EXPECT_EQ(picker->m_pColorLabel->pixmap().toImage().pixelColor(1, 1), QColor(0, 0, 0));
    // Tab goes from the reset button to the pipette.
    EXPECT_EQ(picker->m_pResetButton->nextInFocusChain(), picker->m_pPipetteButton);
}

TEST_F(RawModuleControlsTest, RawModulePickersColourPickerRelaysWithoutEcho)
{
    Build();
    Show();
    auto* picker = CustomOf<CRawModuleColorPicker>(controls);
    QSignalSpy panelPicks(controls, &CRawModuleControls::SigPickColor);
    QSignalSpy pickerPicks(picker, &CRawModuleColorPicker::SigPickColor);

    // A click on the pipette starts the pick everywhere, once.
    picker->m_pPipetteButton->click();
    // The picker's own signal fires once and the panel passes it on once, with true for a starting
    // pick.
    EXPECT_EQ(pickerPicks.count(), 1);
    ASSERT_EQ(panelPicks.count(), 1);
    EXPECT_TRUE(panelPicks.at(0).at(0).toBool());
    EXPECT_TRUE(controls->m_pAbortShortcut->isEnabled());
    EXPECT_TRUE(picker->m_pPipetteButton->isChecked());

    // The preview ends it: the button follows, nothing comes back.
    controls->OnPickColor(false);
    EXPECT_FALSE(picker->m_pPipetteButton->isChecked());
    EXPECT_FALSE(controls->m_pAbortShortcut->isEnabled());
    EXPECT_EQ(pickerPicks.count(), 1);
    EXPECT_EQ(panelPicks.count(), 2);

    // A pick the preview started: the button shows it, the picker stays quiet.
    controls->OnPickColor(true);
    EXPECT_TRUE(picker->m_pPipetteButton->isChecked());
    EXPECT_EQ(pickerPicks.count(), 1);
    EXPECT_EQ(panelPicks.count(), 3);
}

TEST_F(RawModuleControlsTest, RawModulePickersPickedColourFillsTheSpinBoxes)
{
    Build();
    // Red starts at 0.2 of 0..255, about 51, so the first colour really changes it.
    Value(V::eWHITEBALANCE_RED) = 0.2f;
    Show();
    auto* picker = CustomOf<CRawModuleColorPicker>(controls);
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);

    // Each channel goes into its spin box and one update carries all three changes.
    controls->OnSetColor(QColor(255, 255, 255));
    for (int item : {1, 2, 3}) EXPECT_EQ(SpinBoxOf(controls, item)->value(), 255) << item;
    EXPECT_FLOAT_EQ(Value(V::eWHITEBALANCE_RED), 1.0f);
    EXPECT_EQ(Flags(updates), QList<quint32>({7u}));
    // The reset values are the defaults, so the reset button has nothing to do.
    EXPECT_FALSE(picker->m_pResetButton->isEnabled());
    EXPECT_EQ(picker->m_Color, QColor(255, 255, 255));

    updates.clear();
    // The same colour again changes no value, so no update is sent.
    controls->OnSetColor(QColor(255, 255, 255));
    EXPECT_TRUE(updates.isEmpty());

    controls->OnSetColor(QColor(10, 200, 30));
    EXPECT_EQ(Flags(updates), QList<quint32>({7u}));
    // 200 on 0..255 is stored as 200/255.
    EXPECT_FLOAT_EQ(Value(V::eWHITEBALANCE_GREEN), 200.0f / 255.0f);
    EXPECT_TRUE(picker->m_pResetButton->isEnabled());
    EXPECT_EQ(picker->m_Color, QColor(10, 200, 30));
    EXPECT_EQ(picker->m_pColorLabel->pixmap().toImage().pixelColor(0, 0), QColor(10, 200, 30));

    updates.clear();
    // Resetting puts all three spin boxes back to their reset positions with one update, then
    // disables the button again.
    picker->m_pResetButton->click();
    for (int item : {1, 2, 3}) EXPECT_EQ(SpinBoxOf(controls, item)->value(), 255) << item;
    EXPECT_FLOAT_EQ(Value(V::eWHITEBALANCE_BLUE), 1.0f);
    EXPECT_EQ(Flags(updates), QList<quint32>({7u}));
    EXPECT_FALSE(picker->m_pResetButton->isEnabled());
}

TEST_F(RawModuleControlsTest, RawModulePickersColourPickerWithoutGreen)
{
    Build([](CRawModule& d) {
        // The green row no longer names item 2, so the picker finds no spin box for it.
        const CRawModuleSpinBoxDescContainer& spins = d.ValueContainer().m_SpinBoxDescs;
        // The descriptor is renamed in place through const_cast before the panels exist, so the
        // picker is built without a green row.
        for (int i = 0; i < spins.Count(); ++i)
            if (spins.At(i).iItem == 2) const_cast<SRawModuleSpinBoxDesc&>(spins.At(i)).iItem = 91;
    });
    Show();
    QList<int> spinOrder;
    auto* picker = CustomOf<CRawModuleColorPicker>(controls);
    for (int i = 0; i < picker->layout()->count(); ++i)
        if (auto* s = dynamic_cast<CRawModuleSpinBox*>(picker->layout()->itemAt(i)->widget())) spinOrder << s->m_Desc.iItem;
    EXPECT_EQ(spinOrder, QList<int>({1, 3}));
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    controls->OnSetColor(QColor(10, 20, 30));
    EXPECT_EQ(SpinBoxOf(controls, 1)->value(), 10);
    EXPECT_EQ(SpinBoxOf(controls, 3)->value(), 30);
    EXPECT_EQ(Flags(updates), QList<quint32>({7u}));
    // The picker's colour is built from its own spin boxes, so the channel without one comes out
    // as 0.
    EXPECT_EQ(picker->m_Color, QColor(10, 0, 30));
}

TEST_F(RawModuleControlsTest, RawModulePickersRotatePicker)
{
    Build();
    Show();
    auto* picker = CustomOf<CRawModuleRotatePicker>(controls);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->m_pHorizonButton->icon().name(), QStringLiteral("RAWhorizon"));
    EXPECT_EQ(picker->m_pCircleButton->icon().name(), QStringLiteral("RAWShowAngle"));
    EXPECT_TRUE(picker->m_pCircleButton->isChecked());   // the circle is on after a reset
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);

    // A picked angle beyond the range is clamped by the slider.
    controls->OnSetRotate(1500);
    EXPECT_EQ(SliderOf(controls, 67)->GetValue(), 1200);
    EXPECT_FLOAT_EQ(Value(V::eDISTORTION_ROTATE), 1.0f);
    EXPECT_EQ(Flags(updates), QList<quint32>({7u}));

    updates.clear();
    StdoutCapture capture;
    // The circle button only switches the preview's helper circle: it logs the new state and asks
    // for flag 4 instead of the full 7.
    picker->m_pCircleButton->click();
    EXPECT_NE(capture.text().find("CRawModuleRotatePicker::OnRotateCircle: 0\n"), std::string::npos);
    EXPECT_FALSE(picker->m_bShowCircle);
    EXPECT_EQ(Flags(updates), QList<quint32>({4u}));
    // ResetState puts the circle back on.
    picker->ResetState();
    EXPECT_TRUE(picker->m_bShowCircle);

    // The horizon button relays like the pipette.
    QSignalSpy panelPicks(controls, &CRawModuleControls::SigPickRotate);
    QSignalSpy pickerPicks(picker, &CRawModuleRotatePicker::SigPickRotate);
    // The horizon button relays like the pipette: once from the picker, once from the panel, with
    // Escape taken over.
    picker->m_pHorizonButton->click();
    EXPECT_EQ(pickerPicks.count(), 1);
    EXPECT_EQ(panelPicks.count(), 1);
    EXPECT_TRUE(controls->m_pAbortShortcut->isEnabled());
    // Ended from the preview, the button is unchecked with no second emission from the picker.
    controls->OnPickRotate(false);
    EXPECT_FALSE(picker->m_pHorizonButton->isChecked());
    EXPECT_EQ(pickerPicks.count(), 1);
}

TEST(RawModulePickersLineWidth, ThreeOnlyOnScreensLargerThanFullHd)
{
    const struct { QSize screen; int width; } cases[] = {
        {{2560, 1440}, 3}, {{1920, 1080}, 1}, {{1921, 1080}, 1}, {{1920, 1081}, 1}, {{1921, 1081}, 3}, {{0, 0}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(RawLineWidthFor(c.screen), c.width) << c.screen.width() << "x" << c.screen.height();
}

TEST_F(RawModuleControlsTest, RawModulePickersGridControl)
{
    Build();
    Show();
    auto* grid = CustomOf<CRawModuleGridControl>(controls);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->m_pGridButton->size(), QSize(26, 52));
    EXPECT_EQ(grid->m_pGridButton->icon().name(), QStringLiteral("RAWadjust_grid"));
    EXPECT_FALSE(grid->m_bGrid);
    EXPECT_FLOAT_EQ(grid->m_fGridSize, 0.5f);
    EXPECT_FLOAT_EQ(grid->m_fGridOpacity, 0.5f);
    // The size and opacity sliders stay disabled while the grid is off.
    EXPECT_FALSE(grid->m_pSizeSlider->IsEnabled());
    EXPECT_FALSE(grid->m_pOpacitySlider->IsEnabled());
    // The size slider's reset position is 50, matching the default size of 0.5.
    EXPECT_EQ(grid->m_pSizeSlider->GetSlider()->GetDefault(), 50);

    // Switching it on redraws without recalculating.
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    // Turning the grid on sends only the redraw flag 4 and leaves the image with nothing pending.
    grid->m_pGridButton->click();
    EXPECT_TRUE(grid->m_bGrid);
    EXPECT_EQ(Flags(updates), QList<quint32>({4u}));
    EXPECT_FALSE(dialog->Image()->IsPending());
    EXPECT_TRUE(grid->m_pSizeSlider->IsEnabled());

    updates.clear();
    // Each slider's factor becomes the grid's size or opacity directly: 0.8 and 0.3.
    grid->m_pSizeSlider->SetFactor(0.8f, false);
    EXPECT_FLOAT_EQ(grid->m_fGridSize, 0.8f);
    grid->m_pOpacitySlider->SetFactor(0.3f, false);
    EXPECT_FLOAT_EQ(grid->m_fGridOpacity, 0.3f);
    EXPECT_FALSE(updates.isEmpty());
    // Every update from the grid sliders carries flag 4; none asks for a recalculation.
    for (quint32 f : Flags(updates)) EXPECT_EQ(f, 4u);

    // ResetState turns the grid off and brings size and opacity back to 0.5.
    grid->ResetState();
    EXPECT_FALSE(grid->m_bGrid);
    EXPECT_FLOAT_EQ(grid->m_fGridSize, 0.5f);
    EXPECT_FLOAT_EQ(grid->m_fGridOpacity, 0.5f);
}

TEST_F(RawModuleControlsTest, RawModulePickersGridVisibilityFollowsGridAndGroup)
{
    Build();
    Show();
    auto* grid = CustomOf<CRawModuleGridControl>(controls);
    CRawModuleGroup* distortion = controls->m_Groups[grid->m_iGroup];
    ASSERT_EQ(grid->m_iGroup, 7);
    const struct
    {
        const char* what;
        bool gridOn;
        int selected;
        bool open;
        bool visible;
    } cases[] = {
        {"grid off", false, -1, true, false},
        {"all groups, distortion open", true, -1, true, true},
        {"all groups, distortion closed", true, -1, false, false},
        {"distortion selected", true, 7, false, true},
        {"another group selected", true, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first shows all groups again, so a selection from the case before does not
        // carry over.
        controls->OnGroupSelected(-1);
        grid->m_pGridButton->setChecked(c.gridOn);
        distortion->SetExpanded(c.open);
        if (c.selected >= 0) controls->OnGroupSelected(c.selected);
        // Drawn only with the grid on, and then only when the distortion group is either selected
        // alone (open or not) or open among all groups.
        EXPECT_EQ(controls->IsGridVisible(), c.visible);
    }

    // Closing the group that holds a drawn grid asks for a redraw without recalculation; nothing when the
    // drawing already matches.
    controls->OnGroupSelected(-1);
    grid->m_pGridButton->setChecked(true);
    distortion->SetExpanded(true);
    // The image is marked as already showing a grid, which is what makes closing the group worth a
    // redraw.
    dialog->Image()->m_bGridDrawn = true;
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    StdoutCapture capture;
    distortion->SetExpanded(false);
    EXPECT_NE(capture.text().find("CRawModuleControls::OnCollapseGroup -> Redraw grid.\n"), std::string::npos);
    // Closing sends a single update with flag 0.
    EXPECT_EQ(Flags(updates), QList<quint32>({0u}));
    dialog->Image()->m_bGridDrawn = false;
    updates.clear();
    // With no grid drawn, opening another group sends nothing.
    controls->m_Groups[3]->SetExpanded(true);
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(RawModuleControlsTest, RawModulePickersEscapeEndsThePickOfThePreview)
{
    Build();
    Show();
    QSignalSpy colour(controls, &CRawModuleControls::SigPickColor);
    QSignalSpy rotate(controls, &CRawModuleControls::SigPickRotate);
    const struct
    {
        int mode;
        int colourEnds, rotateEnds;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        colour.clear();
        rotate.clear();
        dialog->Image()->m_eMode = c.mode;
        controls->m_pAbortShortcut->setEnabled(true);
        // OnAbort ends only the pick the image's mode names, always with false.
        controls->OnAbort();
        ASSERT_EQ(colour.count(), c.colourEnds);
        ASSERT_EQ(rotate.count(), c.rotateEnds);
        if (c.colourEnds) {
            EXPECT_FALSE(colour.at(0).at(0).toBool());
        }
        if (c.rotateEnds) {
            EXPECT_FALSE(rotate.at(0).at(0).toBool());
        }
        // Ending a pick hands Escape back to the dialog.
        EXPECT_EQ(controls->m_pAbortShortcut->isEnabled(), c.colourEnds + c.rotateEnds == 0);
    }

    // Escape pressed during a pick reaches the panel; outside a pick it is the dialog's.
    dialog->Image()->m_eMode = 2;
    // The window must be active before key clicks can reach window shortcuts such as the Escape
    // shortcut.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    colour.clear();
    controls->OnPickColor(true);
    // Cleared again because starting the pick through OnPickColor itself emits on the panel.
    colour.clear();
    // While the pick runs, the shortcut takes Escape: the pick ends once and the dialog stays
    // open.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(colour.count(), 1);
    EXPECT_TRUE(dialog->isVisible());
    colour.clear();
    // The first Escape disabled the shortcut, so this press goes to the dialog and the panel emits
    // nothing.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(colour.count(), 0);
}

}  // namespace
