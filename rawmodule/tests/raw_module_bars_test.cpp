// The bars around the controls panel of the RAW adjustment window: the group selector, the top controls with
// the colour under the mouse, the apply and close buttons and the view options with their zoom and brightness.

#include "raw_module_test_support.h"

#include "common/message_answer_hook.h"
#include "common/tests/test_doubles.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/color_element.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/gui/slider.h"
#include "foundation/gui/spin_box_ext.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_histogramm.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_lower_controls.h"
#include "rawmodule/dialog/raw_module_options.h"
#include "rawmodule/dialog/raw_module_selector.h"
#include "rawmodule/dialog/raw_module_top_controls.h"
#include "rawmodule/values/raw_content.h"
#include "rawmodule/values/raw_group_data.h"
#include "resources/icon_theme.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Wraps text in the markup the bars' tooltips carry, so an expected tooltip can be compared with
// toolTip() as a whole.
QString Tip(const QString& text) { return "<H4><p>" + text + "</p></H4><p></p>"; }

// The first argument of every recorded SigUpdate, read as unsigned, in the order the signals were
// sent.
QList<quint32> UpdateFlags(const QSignalSpy& spy)
{
    QList<quint32> flags;
    for (const QList<QVariant>& args : spy) flags << args.at(0).toUInt();
    return flags;
}

// The group number of every recorded SigGroupSelected, in the order the signals were sent.
QList<int> Groups(const QSignalSpy& spy)
{
    QList<int> groups;
    for (const QList<QVariant>& args : spy) groups << args.at(0).toInt();
    return groups;
}

class RawModuleBarsTest : public ::testing::Test
{
protected:
    RawModuleBarsTest()
    {
        Resources::selectIconTheme();   // the program's icons, as at start-up
        dialog = std::make_unique<CRawModule>(nullptr);
        dialog->CurrentValues() = NeutralValues();
        // EnsurePanels builds the selector, top controls, lower controls and options that each
        // test reaches through the dialog.
        dialog->EnsurePanels();
    }
    ~RawModuleBarsTest() override
    {
        // The dialog is destroyed first, then the lists are put back. savedLists is copied when
        // the fixture's members are initialised, before the constructor body creates the dialog.
        dialog.reset();
        RawContent::lists() = savedLists;   // the content lists are the process's; leave them as found
    }

    // Records the buttons the dialog paints green, checked in the apply test, and provides the
    // select colour.
    RecordingRawMainWindow window;
    RawContent::Lists savedLists = RawContent::lists();
    std::unique_ptr<CRawModule> dialog;
};

// ---- Selector ----

TEST_F(RawModuleBarsTest, RawModuleBarsSelectorOneButtonPerAvailableGroupInTableOrder)
{
    CRawModuleSelector* selector = dialog->Selector();
    EXPECT_EQ(selector->width(), 340);
    // Eleven buttons: the all-groups button first, then one per available group, so button k
    // stands for group k - 1.
    ASSERT_EQ(selector->m_Buttons.size(), 11);
    // The mixed background colour comes as 0xRRGGBB in an int, and the shifts split it into its
    // parts; for example, 0x102030 gives (16, 32, 48).
    const int mixed = MP_UI_GetMixedBackgroundColor();
    const QColor highlight((mixed >> 16) & 0xFF, (mixed >> 8) & 0xFF, mixed & 0xFF);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        CRawModuleGroupButton* button = selector->m_Buttons[k];
        EXPECT_EQ(button->m_iGroup, k - 1);
        EXPECT_EQ(button->icon().name(), QString::fromLatin1(CRawModuleSelector::kRows[k].pIcon));
        EXPECT_EQ(button->size(), QSize(22, 22));
        EXPECT_TRUE(button->isCheckable());
        const QString expected = k == 0 ? QStringLiteral("tooltip Raw Adjust Window Category Selector All")
                                        : "tooltip Raw Adjust Window Category Selector " +
                                              CRawModuleGroupData::GetGroupName(k - 1);
        EXPECT_EQ(button->toolTip(), Tip(expected));
        // The highlight border shows the mixed accent colour.
        button->SetHighlighted(true);
        // The highlight style must name that colour; it is switched off again so the next button
        // starts unmarked.
        EXPECT_TRUE(button->styleSheet().contains(highlight.name())) << button->styleSheet().toStdString();
        button->SetHighlighted(false);
    }
    // The icons of the last two groups are numbered the other way round.
    EXPECT_EQ(selector->m_Buttons[9]->icon().name(), QStringLiteral("Raw_Cat10_FX"));
    EXPECT_EQ(selector->m_Buttons[9]->m_iGroup, 8);
    EXPECT_EQ(selector->m_Buttons[10]->icon().name(), QStringLiteral("Raw_Cat09_General"));
    EXPECT_EQ(selector->m_Buttons[10]->m_iGroup, 9);

    // A group no control was made for gets no button; the all-groups button is always there.
    RawContent::lists().availableGroups.Clear();
    for (int g : {0, 3, 9}) RawContent::lists().availableGroups.Add(g);
    // A selector built after the change reads the reduced list, so only groups 0, 3 and 9 get a
    // button, after -1.
    CRawModuleSelector reduced(dialog.get());
    QList<int> groups;
    for (const CRawModuleGroupButton* b : reduced.m_Buttons) groups << b->m_iGroup;
    EXPECT_EQ(groups, (QList<int>{-1, 0, 3, 9}));
}

TEST_F(RawModuleBarsTest, RawModuleBarsSelectorPressesReportTheGroupAndSelectAllReportsAll)
{
    CRawModuleSelector* selector = dialog->Selector();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QSignalSpy spy(selector, &CRawModuleSelector::SigGroupSelected);

    // Button 4 stands for group 3, the button index minus one.
    QTest::mousePress(selector->m_Buttons[4], Qt::LeftButton);
    QTest::mouseRelease(selector->m_Buttons[4], Qt::LeftButton);
    EXPECT_TRUE(selector->m_Buttons[4]->isChecked());
    EXPECT_EQ(dialog->Controls()->m_iSelectedGroup, 3);   // the panel follows the selector
    // The all-groups button reports -1, not the number the button group gave it.
    QTest::mousePress(selector->m_Buttons[0], Qt::LeftButton);
    QTest::mouseRelease(selector->m_Buttons[0], Qt::LeftButton);
    EXPECT_EQ(Groups(spy), (QList<int>{3, -1}));
    EXPECT_EQ(dialog->Controls()->m_iSelectedGroup, -1);

    QTest::mouseClick(selector->m_Buttons[7], Qt::LeftButton);
    spy.clear();
    // SelectAll sends -1 exactly once and checks the all-groups button. The button clicked just
    // before it, button 7, ends up unchecked.
    selector->SelectAll();
    EXPECT_EQ(Groups(spy), QList<int>{-1});
    EXPECT_TRUE(selector->m_Buttons[0]->isChecked());
    EXPECT_FALSE(selector->m_Buttons[7]->isChecked());
    EXPECT_EQ(dialog->Controls()->m_iSelectedGroup, -1);
}

TEST_F(RawModuleBarsTest, RawModuleBarsSelectorShowsOnlyTheButtonsOfActiveGroups)
{
    CRawModuleSelector* selector = dialog->Selector();
    RawContent::IdList& active = RawContent::lists().activeGroups;
    active.Clear();
    for (int g : {0, 2, 9}) active.Add(g);
    // SelectAll logs through EnableSelectors, and the capture collects that log to compare the
    // disabled groups.
    StdoutCapture capture;
    selector->SelectAll();
    const std::string log = capture.text();
    QStringList disabled;
    for (const QString& line : QString::fromStdString(log).split('\n'))
        if (line.startsWith("CRawModuleSelector::EnableSelectors()")) disabled << line;
    QStringList expected;
    // The groups missing from the active list are 1 and 3 to 8, each logged once in ascending
    // order.
    for (int g : {1, 3, 4, 5, 6, 7, 8})
        expected << QStringLiteral("CRawModuleSelector::EnableSelectors() -> Disable selector: %1").arg(g);
    EXPECT_EQ(disabled, expected);
    for (const CRawModuleGroupButton* b : selector->m_Buttons) {
        SCOPED_TRACE(b->m_iGroup);
        // Only the all-groups button and the buttons of the active groups 0, 2 and 9 stay shown.
        EXPECT_EQ(b->isHidden(), !(b->m_iGroup == -1 || b->m_iGroup == 0 || b->m_iGroup == 2 || b->m_iGroup == 9));
    }

    // A later opening with more groups on offer shows their buttons again.
    active.Add(4);
    // EnableSelectors alone, without SelectAll, shows button 5 (group 4) again.
    selector->EnableSelectors();
    EXPECT_FALSE(selector->m_Buttons[5]->isHidden());
    // Without any active group only the all-groups button remains.
    active.Clear();
    selector->EnableSelectors();
    for (const CRawModuleGroupButton* b : selector->m_Buttons) EXPECT_EQ(b->isHidden(), b->m_iGroup != -1);
}

TEST_F(RawModuleBarsTest, RawModuleBarsSelectorMarksExactlyTheChangedGroups)
{
    CRawModuleSelector* selector = dialog->Selector();
    CRawModuleControls* controls = dialog->Controls();
    // A button counts as marked when its style sheet is not empty, because unmarked buttons carry
    // no style sheet.
    auto highlighted = [&] {
        QList<int> groups;
        for (const CRawModuleGroupButton* b : selector->m_Buttons)
            if (!b->styleSheet().isEmpty()) groups << b->m_iGroup;
        return groups;
    };
    const struct
    {
        QList<int> changed;
        QList<int> expected;
    } cases[] = {
        {{}, {}},
        {{2, 5}, {2, 5}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{8}, {8}},   // a mark that went away is taken off again
    };
    for (const auto& c : cases) {
        // The changed markers are set on the groups directly, and UpdateMarks copies them to the
        // buttons.
        for (CRawModuleGroup* g : controls->m_Groups) g->SetChangedMarker(c.changed.contains(g->m_iGroup));
        selector->UpdateMarks();
        EXPECT_EQ(highlighted(), c.expected);
    }

    // Through the update pass: a changed exposure marks its group's button, the all-groups button never.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    float& ev = *dialog->CurrentValues().GetValue(SRawModuleData::eEXPOSE_EV);
    // Moves the exposure by 0.1 toward the middle, so it changes whatever its neutral value is;
    // for example, 0.0 becomes 0.1 and 1.0 becomes 0.9.
    ev = ev < 0.5f ? ev + 0.1f : ev - 0.1f;
    // The update pass sets the groups' changed markers from the current values and then marks the
    // selector.
    dialog->OnUpdate(4);
    QList<int> marked;
    for (const CRawModuleGroup* g : controls->m_Groups)
        if (g->ChangedMarker()) marked << g->m_iGroup;
    EXPECT_FALSE(marked.isEmpty());
    // The buttons must mirror exactly the groups the pass marked, in button order, with no extra
    // button marked.
    EXPECT_EQ(highlighted(), marked);
    EXPECT_TRUE(selector->m_Buttons[0]->styleSheet().isEmpty());
    EXPECT_TRUE(WaitUntilIdle(*dialog));
}

// ---- Top controls ----

TEST_F(RawModuleBarsTest, RawModuleBarsTopControlsShowTheColourUnderTheMouse)
{
    CRawModuleTopControls* top = dialog->TopControls();
    EXPECT_EQ(top->width(), 340);
    EXPECT_EQ(top->m_pHistogram->size(), QSize(316, 126));
    // The colour starts as black before any report from the preview arrives.
    EXPECT_EQ(top->m_Color, QColor(0, 0, 0));
    EXPECT_EQ(top->m_pColorLabel->size(), QSize(20, 20));
    EXPECT_EQ(top->m_pRgbElement->toolTip(), Tip("tooltip Raw Adjust Window Mouse Pos Color RGB"));
    EXPECT_EQ(top->m_pHslElement->toolTip(), Tip("tooltip Raw Adjust Window Mouse Pos Color HSL"));
    // Read-only readouts: typing into them changes no colour.
    EXPECT_TRUE(top->m_pRgbElement->GetComponentSpinBox(0)->isReadOnly());
    EXPECT_TRUE(top->m_pHslElement->GetComponentSpinBox(0)->isReadOnly());

    const struct
    {
        const char* what;
        bool visible;
        QColor reported, shown;
    } cases[] = {
        {"on the picture", true, QColor(10, 20, 30), QColor(10, 20, 30)},
        {"another colour", true, QColor(250, 128, 0), QColor(250, 128, 0)},
        {"off the picture", false, QColor(200, 200, 200), QColor(0, 0, 0)},
        {"back on the picture", true, QColor(10, 20, 30), QColor(10, 20, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The preview image's report reaches the bar.
        emit dialog->Image()->SigMouseColor(c.visible, c.reported);
        EXPECT_EQ(top->m_Color, c.shown);
        EXPECT_EQ(top->m_pColorLabel->isEnabled(), c.visible);
        EXPECT_EQ(top->m_pColorLabel->pixmap().toImage().pixelColor(1, 1), c.shown);
        EXPECT_EQ(top->m_pRgbElement->isEnabled(), c.visible);
        EXPECT_EQ(top->m_pHslElement->isEnabled(), c.visible);
        // Comparing rgb() ignores the colour spec, which an HSL element may report differently
        // even for the same colour.
        EXPECT_EQ(top->m_pRgbElement->GetColor().rgb(), c.shown.rgb());
        EXPECT_EQ(top->m_pHslElement->GetColor().rgb(), c.shown.rgb());
        EXPECT_EQ(top->m_pRgbElement->GetComponentSpinBox(0)->value(), c.shown.red());
        EXPECT_EQ(top->m_pRgbElement->GetComponentSpinBox(1)->value(), c.shown.green());
        EXPECT_EQ(top->m_pRgbElement->GetComponentSpinBox(2)->value(), c.shown.blue());
    }
}

// ---- Lower controls ----

TEST_F(RawModuleBarsTest, RawModuleBarsLowerControlsApplyAndClose)
{
    CRawModuleLowerControls* lower = dialog->LowerControls();
    EXPECT_EQ(lower->width(), 340);
    EXPECT_EQ(lower->m_pApplyButton->size(), QSize(152, 34));
    EXPECT_EQ(lower->m_pCloseButton->size(), QSize(152, 34));
    EXPECT_EQ(lower->m_pApplyButton->text(), QStringLiteral("Anwenden"));
    EXPECT_EQ(lower->m_pCloseButton->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(lower->m_pApplyButton->toolTip(), Tip("tooltip Raw Adjust Window Anwenden"));
    EXPECT_EQ(lower->m_pCloseButton->toolTip(), Tip("tooltip Raw Adjust Window Schließen"));
    // Only the apply button is green.
    EXPECT_EQ(window.green, std::vector<QPushButton*>{lower->m_pApplyButton});

    const struct
    {
        const char* what;
        QPushButton* button;
        int result;
    } cases[] = {
        {"apply", lower->m_pApplyButton, QDialog::Accepted},
        {"close", lower->m_pCloseButton, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        // The apply button is enabled before each click, because a disabled button ignores mouse
        // clicks.
        lower->m_pApplyButton->setEnabled(true);
        QTest::mouseClick(c.button, Qt::LeftButton);
        // The click must end the dialog exactly once, with Accepted for apply and Rejected for
        // close.
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished[0].at(0).toInt(), c.result);
    }
}

// ---- Options ----

TEST(RawModuleBarsBrightness, SliderPositionsMapToTheDisplayBrightnessAndBack)
{
    const struct
    {
        float factor, brightness;
    } cases[] = {
        {0.0f, 0.36f}, {0.5f, 1.0f}, {1.0f, 3.8416f}, {0.25f, 0.64f}, {0.75f, 1.2f * 1.2f * 1.2f * 1.2f},
    };
    // Each pair is checked both ways, so the two functions must be inverses over the slider range;
    // for example, 0.25 gives 0.64 and 0.64 gives 0.25 again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_NEAR(RawOptions::BrightnessFromFactor(c.factor), c.brightness, 1e-5f);
        EXPECT_NEAR(RawOptions::FactorFromBrightness(c.brightness), c.factor, 1e-5f);
    }
    // Positions beyond the ends give the ends; brightnesses beyond them give the slider's ends.
    EXPECT_NEAR(RawOptions::BrightnessFromFactor(-1.0f), 0.36f, 1e-6f);
    EXPECT_NEAR(RawOptions::BrightnessFromFactor(2.0f), 3.8416f, 1e-5f);
    EXPECT_EQ(RawOptions::FactorFromBrightness(0.1f), 0.0f);
    EXPECT_EQ(RawOptions::FactorFromBrightness(9.0f), 1.0f);
    EXPECT_EQ(RawOptions::FactorFromBrightness(0.0f), 0.0f);
    EXPECT_EQ(RawOptions::FactorFromBrightness(-1.0f), 0.0f);
    // A NaN brightness falls to the slider's lower end instead of passing through.
    EXPECT_EQ(RawOptions::FactorFromBrightness(std::nanf("")), 0.0f);
}

TEST_F(RawModuleBarsTest, RawModuleBarsOptionsBrightnessSliderDrivesThePreview)
{
    CRawModuleOptions* options = dialog->Options();
    CRawModuleImage* image = dialog->Image();
    EXPECT_EQ(options->width(), 340);
    // The brightness slider starts at factor 0.5, which is brightness 1.0.
    EXPECT_FLOAT_EQ(options->m_pBrightnessSlider->GetFactor(), 0.5f);
    EXPECT_EQ(options->m_pBrightnessSlider->toolTip(), Tip("tooltip Raw Adjust Window Brightness"));
    QSignalSpy updates(options, &CRawModuleOptions::SigUpdate);
    const struct
    {
        int position;
        float brightness;
    } cases[] = {{0, 0.36f}, {50, 1.0f}, {100, 3.8416f}, {30, 0.7056f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        updates.clear();
        // A slider position p is the factor p / 100; for example, 30 gives factor 0.3 and
        // brightness 0.7056. Each move asks for an update pass with flags 4.
        options->m_pBrightnessSlider->SetValue(c.position, false);
        EXPECT_NEAR(image->GetBrightness(), c.brightness, 1e-5f);
        EXPECT_EQ(UpdateFlags(updates), QList<quint32>{4});
        // The slider elsewhere, then refreshed from the preview: back at the same position.
        options->m_pBrightnessSlider->SetValue(c.position > 50 ? 0 : 100, true);
        // UpdateOptions reads the brightness back from the preview and must land the slider on the
        // same position it was set to.
        options->UpdateOptions();
        EXPECT_EQ(options->m_pBrightnessSlider->GetValue(), c.position);
    }
    // The refresh itself reports nothing.
    updates.clear();
    image->SetBrightness(2.0f);
    options->UpdateOptions();
    EXPECT_TRUE(updates.isEmpty());
    // SetBrightness(2.0) on the image, followed by a refresh, puts the slider at the rounded
    // position of 100 times the factor that 2.0 maps to, without sending SigUpdate.
    EXPECT_EQ(options->m_pBrightnessSlider->GetValue(),
              std::lround(100.0 * RawOptions::FactorFromBrightness(2.0f)));
}

TEST_F(RawModuleBarsTest, RawModuleBarsOptionsZoomSliderSpansOneToTheLargestZoom)
{
    CRawModuleOptions* options = dialog->Options();
    CRawModuleImage* image = dialog->Image();
    // Taken out of the layout so the resize sticks, and put back at the end.
    image->setParent(nullptr);   // a size of its own, outside the dialog's layout
    image->resize(400, 300);
    // An 800 by 600 picture in a 400 by 300 widget can be zoomed into; its largest zoom must
    // exceed 10.
    image->setPixmap(QPixmap(800, 600));
    ASSERT_TRUE(image->CanZoom());
    const float maxZoom = image->GetMaxZoom();
    ASSERT_GT(maxZoom, 10.0f);
    EXPECT_FLOAT_EQ(options->m_pZoomSlider->GetFactor(), 0.0f);
    EXPECT_EQ(options->m_pZoomSlider->toolTip(), Tip("tooltip Raw Adjust Window Zoom"));

    QSignalSpy updates(options, &CRawModuleOptions::SigUpdate);
    // Position p gives zoom maxZoom^(p / 100): 0 gives 1, 100 gives maxZoom, and 50 gives its
    // square root, for example 4 when maxZoom is 16.
    options->m_pZoomSlider->SetValue(100, false);
    EXPECT_NEAR(image->GetZoom(), maxZoom, maxZoom * 1e-5f);
    options->m_pZoomSlider->SetValue(0, false);
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.0f);
    options->m_pZoomSlider->SetValue(50, false);
    EXPECT_NEAR(image->GetZoom(), std::sqrt(maxZoom), 1e-3f);   // halfway on the logarithmic scale
    EXPECT_EQ(UpdateFlags(updates), (QList<quint32>{4, 4, 4}));

    // The slider follows zooms made elsewhere (wheel, shortcuts).
    image->SetZoom(maxZoom);
    options->UpdateOptions();
    EXPECT_EQ(options->m_pZoomSlider->GetValue(), 100);
    EXPECT_TRUE(options->m_pZoomSlider->IsEnabled());

    // A picture too small to zoom into disables the slider.
    image->setPixmap(QPixmap(20, 15));
    ASSERT_FALSE(image->CanZoom());
    options->UpdateOptions();
    EXPECT_FALSE(options->m_pZoomSlider->IsEnabled());
    // Put back under the dialog, which owns it again as a Qt child and deletes it along with
    // itself.
    image->setParent(dialog.get());
}

TEST_F(RawModuleBarsTest, RawModuleBarsOptionsSwitchesReportWhatTheyChange)
{
    CRawModuleOptions* options = dialog->Options();
    // The preview-mode button is hidden, yet it still reacts when it is checked from code.
    EXPECT_TRUE(options->m_pPreviewModeButton->isHidden());
    EXPECT_FALSE(options->m_pSmoothButton->isHidden());
    EXPECT_EQ(options->m_pSmoothButton->icon().name(), QStringLiteral("RAWDisplayQuality"));
    EXPECT_EQ(options->m_pSmoothButton->size(), QSize(26, 26));
    EXPECT_EQ(options->m_pSmoothButton->toolTip(), Tip("tooltip Raw Adjust Window Smooth Transform"));
    EXPECT_EQ(options->m_pPreviewModeButton->toolTip(), Tip("tooltip Raw Adjust Window Preview Mode"));

    QStringList events;
    QObject::connect(options, &CRawModuleOptions::SigResetZoom, [&] { events << "reset zoom"; });
    QObject::connect(options, &CRawModuleOptions::SigUpdate,
                     [&](quint32 flags) { events << QStringLiteral("update %1").arg(flags); });
    CRawModuleImage* image = dialog->Image();
    image->SetZoom(image->GetMaxZoom());

    options->m_pPreviewModeButton->setChecked(true);
    EXPECT_TRUE(options->m_bPreviewMode);
    // Switching preview mode resets the zoom first and then asks for flags 5.
    EXPECT_EQ(events, (QStringList{"reset zoom", "update 5"}));
    events.clear();
    // Each click toggles smoothing and asks for flags 4, in both directions.
    options->m_pSmoothButton->click();
    EXPECT_TRUE(options->m_bSmoothTransform);
    EXPECT_EQ(events, QStringList{"update 4"});
    events.clear();
    options->m_pSmoothButton->click();
    EXPECT_FALSE(options->m_bSmoothTransform);
    EXPECT_EQ(events, QStringList{"update 4"});

    // The refresh puts the switches to the flags without reporting, and names the preview mode's state.
    events.clear();
    const struct
    {
        bool previewMode, smooth;
        const char* icon;
    } cases[] = {{false, true, "RAWPreviewMode_off"}, {true, false, "RAWPreviewMode"}, {true, true, "RAWPreviewMode"}};
    for (const auto& c : cases) {
        options->m_bPreviewMode = c.previewMode;
        options->m_bSmoothTransform = c.smooth;
        // UpdateOptions sets both check states and the preview-mode icon from the flags. The icon
        // depends only on preview mode, and nothing is sent while this happens.
        options->UpdateOptions();
        EXPECT_EQ(options->m_pPreviewModeButton->isChecked(), c.previewMode);
        EXPECT_EQ(options->m_pSmoothButton->isChecked(), c.smooth);
        EXPECT_EQ(options->m_pPreviewModeButton->icon().name(), QString::fromLatin1(c.icon));
    }
    EXPECT_TRUE(events.isEmpty());
    // The refresh leaves the preview-mode button hidden.
    EXPECT_TRUE(options->m_pPreviewModeButton->isHidden());
}

TEST_F(RawModuleBarsTest, RawModuleBarsEveryOpeningTurnsBothViewFlagsOn)
{
    // A current series of one image gives Run something to open.
    auto series = MakeRawSeries(1);
    CRawModuleOptions* options = dialog->Options();
    // Both flags are turned off first, so the checks after Run show that the opening turned them
    // on.
    options->m_bPreviewMode = false;
    options->m_bSmoothTransform = false;
    bool checked = false;
    // Stands in for the modal run: it shows the dialog, runs an update pass, records whether both
    // switch buttons are checked, waits until idle and closes the dialog.
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        d->show();
        dialog->OnUpdate(4);
        checked = options->m_pPreviewModeButton->isChecked() && options->m_pSmoothButton->isChecked();
        EXPECT_TRUE(WaitUntilIdle(*dialog));
        static_cast<GUI::CDialog*>(d)->CloseControlled();
        return d->result();
    });
    // Any message box asked for during the run is answered No.
    MessageAnswerHook::Scoped keep([](const MessageBoxRequest&) { return QMessageBox::No; });
    dialog->Run();
    EXPECT_TRUE(options->m_bPreviewMode);
    EXPECT_TRUE(options->m_bSmoothTransform);
    // The buttons were already checked while the dialog ran, not only the flags after it closed.
    EXPECT_TRUE(checked);
}

}  // namespace
