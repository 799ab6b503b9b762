// The RAW loading options window offscreen: what it builds and its start state, the getters and the button
// groups, showing, confirming and closing, the copy of the de-ghost settings to and from the HDR operator dock,
// and the value the loaders take. No translator is installed, so the texts show their source strings.
#include "raw_development_test_support.h"

#include "common/raw_load_options.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "model/image_input.h"
#include "model/image_loader.h"

#include "engine_test_support.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <FreeImage.h>

#include <algorithm>
#include <functional>
#include <mutex>

namespace {

using HDRRawDevelopmentWindowStart = RawDevelopmentTest;
using HDRRawDevelopmentWindowButtons = RawDevelopmentTest;
using HDRRawDevelopmentWindowClosing = RawDevelopmentTest;
using HDRRawDevelopmentWindowDeGhost = RawDevelopmentTest;
using HDRRawDevelopmentWindowSnapshot = RawDevelopmentTest;

// Builds the tooltip markup the window gives each control: the key as a heading and an empty
// paragraph after it. For example, "RAW Bestätigen" becomes "<H4><p>RAW
// Bestätigen</p></H4><p></p>". With no translator installed, the key itself is the text.
QString ToolTip(const char* key) { return "<H4><p>" + QString::fromUtf8(key) + "</p></H4><p></p>"; }

TEST_F(HDRRawDevelopmentWindowStart, ShowsFourGroupsAndKeepsFiveHidden)
{
    // Must exist before the window: the window's constructor hands its Continue button to the main
    // window, which `main.green` records.
    FakeMainWindow main;
    HDRRAWDevelopmentWindow window;
    // The untranslated source string, since this fixture installs no translator.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("RAW-Entwicklung zalmo"));
    EXPECT_FALSE(window.windowIcon().isNull());
    // Constructing a window makes it both the window class's process-wide instance and the
    // provider the loaders ask for RAW options.
    EXPECT_EQ(HDRRAWDevelopmentWindow::Instance(), &window);
    EXPECT_EQ(RawLoadOptionsProvider::instance(), &window);

    struct Group
    {
        const char* name;
        const char* title;
        bool visible, checkable;
        const char* toolTip;
    };
    // Eight groups: the first four are shown and the last four are built hidden. Only scale and
    // RAW options cannot be checked, and every group has the same fixed width of 300.
    const Group groups[] = {
        {"m_pScaleGroupBox", "Skalierung", true, false, "RAW Skalierung Groupbox"},
        {"m_pColorspaceGroupBox", "Farbraum", true, true, "RAW Farbraum Groupbox"},
        {"m_pWhiteBalanceGroupBox", "Weißabgleich", true, true, "RAW WhiteBalance Groupbox"},
        {"m_pRAWOptionsGroupBox", "RAW-Optionen", true, false, "RAW Optionen Groupbox"},
        {"m_pDenoiseGroupBox", "Entrauschen", false, true, "RAW DeNoise Groupbox"},
        {"m_pOptimizeGroupBox", "Optimierung der Belichtung", false, true, "RAW Optimize Groupbox"},
        {"m_pAlignmentGroupBox", "Ausrichtung", false, true, "RAW Alignment Groupbox"},
        {"m_pDeGhostGroupBox", "Geisterbildkorrektur", false, true, "RAW DeGhost Groupbox"},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        QGroupBox* box = Find<QGroupBox>(window, g.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), QString::fromUtf8(g.title));
        // Uses `isVisibleTo` because the window is never shown here. The check only tests whether
        // the group would be visible once its window is.
        EXPECT_EQ(box->isVisibleTo(&window), g.visible);
        EXPECT_EQ(box->isCheckable(), g.checkable);
        EXPECT_EQ(box->width(), 300);
        EXPECT_EQ(box->toolTip(), ToolTip(g.toolTip));
    }
    QGroupBox* types = Find<QGroupBox>(window, "m_pImageTypeGroupBox");
    ASSERT_NE(types, nullptr);
    EXPECT_FALSE(types->isVisibleTo(&window));
    // The nine image type buttons sit in the hidden type group. Buttons 3, 7 and 8 are also hidden
    // on their own, so showing the group would still leave those three out.
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        QPushButton* button = Find<QPushButton>(window, QStringLiteral("Typ%1Button").arg(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isHidden(), i == 3 || i == 7 || i == 8);   // hidden one by one, not only with the group
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->size(), QSize(44, 34));
        EXPECT_FALSE(button->icon().isNull());
    }

    // The hidden groups hold every control with its connections, even those outside any layout.
    for (const char* name : {"m_pDenoiseQualityButton3", "m_pAlignmentQualityButton5", "m_pAlignmentMTBsizeComboBox",
                             "m_pAlignmentReduceArtifactsComboBox", "m_pAlignmentSearchRadiusSlider",
                             "m_pDeGhostPanoramaCheckBox"})
        EXPECT_NE(window.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    QPushButton* proceed = Find<QPushButton>(window, "m_pContinueButton");
    ASSERT_NE(proceed, nullptr);
    // Continue has focus right after construction, without the window ever being shown.
    EXPECT_EQ(window.focusWidget(), proceed);
    EXPECT_EQ(main.green, std::vector<QPushButton*>{proceed});
    EXPECT_EQ(proceed->size(), QSize(34, 34));
    EXPECT_FALSE(proceed->icon().isNull());
    EXPECT_EQ(proceed->toolTip(), ToolTip("RAW Bestätigen"));
    EXPECT_FALSE(Find<QPushButton>(window, "m_pDefaultButton")->icon().isNull());

    // Texts and tooltips as given, trailing blanks of two tooltip keys included; the four RAW options in their
    // order in the group.
    QGroupBox* raw = Find<QGroupBox>(window, "m_pRAWOptionsGroupBox");
    // `findChildren` returns the children in creation order, so this list also checks the order in
    // which the four options are built.
    QStringList order;
    for (QCheckBox* box : raw->findChildren<QCheckBox*>()) order << box->text();
    EXPECT_EQ(order, QStringList({"automatische Farb-Normalisierung", "Kameradislay Anpassung",
                                  "automatische Optimieren", "automatische Drehung"}));
    EXPECT_EQ(Find<QCheckBox>(window, "m_pRAWNormalizeCheckBox")->toolTip(), ToolTip("tooltip RAW auto-Normalize "));
    EXPECT_EQ(Find<QCheckBox>(window, "m_pRAWOptimizeCheckBox")->toolTip(), ToolTip("tooltip RAW auto-Optimize "));

    QComboBox* spaces = Find<QComboBox>(window, "m_pColorspaceComboBox");
    // Asserted first, so the fixed indices 0, 14 and 23 read below are valid entries.
    ASSERT_EQ(spaces->count(), 24);
    EXPECT_EQ(spaces->itemText(0), "Colorspace sRGB");
    EXPECT_EQ(spaces->itemText(14), "Colorspace Ekta Space PS5");
    EXPECT_EQ(spaces->itemText(23), "Colorspace CIE RGB-E");
    QComboBox* filters = Find<QComboBox>(window, "m_pScaleComboBox");
    ASSERT_EQ(filters->count(), 6);
    EXPECT_EQ(filters->itemText(4), "O-Spline");
    // Scale runs from 10 % to 900 % in steps of 10, shown without decimals.
    QDoubleSpinBox* scale = Find<QDoubleSpinBox>(window, "m_pScaleSpinBox");
    EXPECT_EQ(scale->minimum(), 10.0);
    EXPECT_EQ(scale->maximum(), 900.0);
    EXPECT_EQ(scale->singleStep(), 10.0);
    EXPECT_EQ(scale->decimals(), 0);
    EXPECT_EQ(scale->suffix(), " %");
    EXPECT_EQ(scale->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(HDRRawDevelopmentWindowStart, WithoutAFileEveryControlHoldsItsDefault)
{
    // Set to 6 before construction. After construction the engine reads 4, which is the value the
    // alignment MTB combo's default index 1 stands for.
    MP_UI_SetAlignMTBSize(6);
    HDRRAWDevelopmentWindow window;
    struct Default
    {
        const char* name;
        QVariant value;
    };
    // Each control's expected value in the type `State` gives back: bool for buttons, check boxes
    // and groups, int for combo indexes and sliders, and double for the scale spin box. The last
    // two sliders have no entry in the settings file.
    const Default defaults[] = {
        {"Typ1Button", false}, {"Typ2Button", false}, {"Typ3Button", false}, {"Typ4Button", false},
        {"Typ5Button", false}, {"Typ6Button", false}, {"Typ7Button", false}, {"Typ8Button", false},
        {"Typ9Button", false}, {"m_pColorspaceGroupBox", false}, {"m_pColorspaceComboBox", 1},
        {"m_pOrientationCheckBox", false}, {"m_pRAWjpgprvlumCheckBox", true}, {"m_pRAWOptimizeCheckBox", true},
        {"m_pRAWNormalizeCheckBox", true}, {"m_pScaleSpinBox", 100.0}, {"m_pScaleComboBox", 4},
        {"m_pWhiteBalanceGroupBox", false}, {"m_pDenoiseGroupBox", false}, {"m_pDenoiseQualityButton1", true},
        {"m_pDenoiseQualityButton2", false}, {"m_pDenoiseQualityButton3", false}, {"m_pDenoiseSlider", 25},
        {"m_pDenoiseDarkCheckBox", true}, {"m_pDenoiseHotPixelCheckBox", false}, {"m_pOptimizeGroupBox", false},
        {"m_pOptimizeExposureCheckBox", true}, {"m_pOptimizeDarkGreyCheckBox", false},
        {"m_pOptimizeLightsCheckBox", false}, {"m_pOptimizeUseSensorDataCheckBox", true},
        {"m_pAlignmentGroupBox", false}, {"m_pAlignmentQualityButton1", false}, {"m_pAlignmentQualityButton2", true},
        {"m_pAlignmentQualityButton3", false}, {"m_pAlignmentQualityButton4", false},
        {"m_pAlignmentQualityButton5", false}, {"m_pAlignmentMTBsizeComboBox", 1},
        {"m_pAlignmentAutoCropCheckBox", false}, {"m_pAlignmentReduceArtifactsComboBox", 0},
        {"m_pAlignmentDisplacementCheckBox", false}, {"m_pAlignmentRotateCheckBox", false},
        {"m_pAlignmentZoomCheckBox", false}, {"m_pAlignmentDetailCheckBox", false},
        {"m_pAlignmentMicroDetailsCheckBox", false}, {"m_pAlignmentAlignGeneticCheckBox", false},
        {"m_pDeGhostGroupBox", false}, {"m_pDeGhostLocalCheckBox", true}, {"m_pDeGhostLocalComboBox", 2},
        {"m_pDeGhostBlendSlider", 100}, {"m_pDeGhostSlider", 50}, {"m_pDeGhostPanoramaCheckBox", false},
        {"m_pShowAgainCheckBox", false},
        // Not in the file.
        {"m_pAlignmentAccuracySlider", 50}, {"m_pAlignmentSearchRadiusSlider", 50},
    };
    for (const Default& d : defaults) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(State(window, QLatin1String(d.name)), d.value);
    }
    // The de-ghost method combo starts disabled because the de-ghost group is off, even though the
    // local check box is on.
    EXPECT_FALSE(Find<QComboBox>(window, "m_pDeGhostLocalComboBox")->isEnabled());
    // -1 is the temperature reported when no RAW file has supplied one.
    EXPECT_EQ(window.WhiteBalanceTemperature(), -1.0f);
    EXPECT_EQ(Find<QListWidget>(window, "m_pWhiteBalanceListWidget")->currentRow(), 0);
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 4);
    // With every control at its default, the snapshot the loaders take equals a
    // default-constructed RawLoadOptions.
    EXPECT_TRUE(RawLoadOptions::current() == RawLoadOptions());
    EXPECT_FALSE(QFile::exists(file()));   // written on the first close, not before
}

TEST_F(HDRRawDevelopmentWindowStart, TheWindowLeavesTheProcessWidePointersWhenItGoes)
{
    {
        HDRRAWDevelopmentWindow window;
        ASSERT_EQ(HDRRAWDevelopmentWindow::Instance(), &window);
    }
    // Destroying the window clears both process-wide pointers, so nothing is left pointing at a
    // dead window.
    EXPECT_EQ(HDRRAWDevelopmentWindow::Instance(), nullptr);
    EXPECT_EQ(RawLoadOptionsProvider::instance(), nullptr);
    // Without the window the loaders take the defaults, and the dock's copy has nowhere to go.
    EXPECT_TRUE(RawLoadOptions::current() == RawLoadOptions());
    DockUnderTest dock;
    // A dock copy with no window must neither update nor force anything. The sum is 0 only if both
    // counters stayed untouched.
    dock->SyncDeGhostControls();
    EXPECT_EQ(dock.updated + dock.forced, 0);
}

TEST_F(HDRRawDevelopmentWindowButtons, GettersResolveAnyCombinationOfButtons)
{
    HDRRAWDevelopmentWindow window;
    struct Case
    {
        std::vector<int> checked;   // button numbers, 1-based
        int quality;
    };
    // Each case gives the checked buttons and the resulting quality. None checked gives the
    // default 1, a single button n gives n - 1, and several give the highest one's value: {1,3}
    // gives 2 and {2,4} gives 3.
    const Case denoise[] = {{{}, 1}, {{1}, 0}, {{2}, 1}, {{3}, 2}, {{1, 3}, 2}};
    for (const Case& c : denoise) {
        SCOPED_TRACE(::testing::PrintToString(c.checked));
        // `SetState` sets each button directly, bypassing the one-checked rule a click would keep.
        // This is how the empty and double combinations are reached.
        for (int i = 1; i <= 3; ++i)
            SetState(window, QStringLiteral("m_pDenoiseQualityButton%1").arg(i),
                     std::find(c.checked.begin(), c.checked.end(), i) != c.checked.end());
        EXPECT_EQ(window.GetDenoiseQuality(), c.quality);
        // The snapshot must agree with the getter for every combination, not just for the ones a
        // user can click.
        EXPECT_EQ(window.snapshot().denoiseQuality, c.quality);
    }
    const Case align[] = {{{}, 1}, {{1}, 0}, {{5}, 4}, {{2, 4}, 3}};
    for (const Case& c : align) {
        SCOPED_TRACE(::testing::PrintToString(c.checked));
        for (int i = 1; i <= 5; ++i)
            SetState(window, QStringLiteral("m_pAlignmentQualityButton%1").arg(i),
                     std::find(c.checked.begin(), c.checked.end(), i) != c.checked.end());
        EXPECT_EQ(window.GetAlignQuality(), c.quality);
        EXPECT_EQ(window.snapshot().alignQuality, c.quality);
    }
}

TEST_F(HDRRawDevelopmentWindowButtons, ImageTypesAreChosenOneAtATimeOrNone)
{
    HDRRAWDevelopmentWindow window;
    QPushButton* four = Find<QPushButton>(window, "Typ4Button");
    QPushButton* six = Find<QPushButton>(window, "Typ6Button");
    // A second click on the chosen type unchecks it and the getter returns 0. Clicking another
    // type unchecks the first, so at most one of the nine is ever checked.
    four->click();
    EXPECT_EQ(window.GetImageType(), 4);
    four->click();
    EXPECT_EQ(window.GetImageType(), 0);
    four->click();
    six->click();
    EXPECT_EQ(window.GetImageType(), 6);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(State(window, QStringLiteral("Typ%1Button").arg(i)).toBool(), i == 6) << i;
}

TEST_F(HDRRawDevelopmentWindowButtons, QualityButtonsKeepExactlyOneChecked)
{
    HDRRAWDevelopmentWindow window;
    // Seen as a user would see them: inside checked groups (an unchecked group disables its buttons).
    SetState(window, "m_pDenoiseGroupBox", true);
    SetState(window, "m_pAlignmentGroupBox", true);
    struct Case
    {
        const char* prefix;
        int count, clicked;
    };
    // Cases come in pairs so that the second click hits an already checked button. The last case
    // moves alignment from button 4 back to 1.
    for (const Case& c : {Case{"m_pDenoiseQualityButton", 3, 2}, Case{"m_pDenoiseQualityButton", 3, 2},
                          Case{"m_pAlignmentQualityButton", 5, 4}, Case{"m_pAlignmentQualityButton", 5, 4},
                          Case{"m_pAlignmentQualityButton", 5, 1}}) {
        SCOPED_TRACE(std::string(c.prefix) + std::to_string(c.clicked));
        // The second click of each pair hits the button that is already checked: it stays checked.
        Find<QPushButton>(window, QString::fromLatin1(c.prefix) + QString::number(c.clicked))->click();
        for (int i = 1; i <= c.count; ++i)
            EXPECT_EQ(State(window, QString::fromLatin1(c.prefix) + QString::number(i)).toBool(), i == c.clicked) << i;
    }
    // `asked` collects the message boxes the window requested. No warning comes from these clicks,
    // including button 4.
    EXPECT_TRUE(asked.empty());
}

TEST_F(HDRRawDevelopmentWindowButtons, UltraPlusWarnsOnlyWhenItsOwnClickSwitchesItOn)
{
    HDRRAWDevelopmentWindow window;
    // The group is checked so that button 5 is enabled and the click reaches it.
    SetState(window, "m_pAlignmentGroupBox", true);
    QPushButton* ultraPlus = Find<QPushButton>(window, "m_pAlignmentQualityButton5");
    ultraPlus->click();
    // The box is recorded rather than shown, so exactly one request is expected from this first
    // click.
    ASSERT_EQ(asked.size(), 1u);
    const MessageBoxRequest& box = asked[0];
    EXPECT_EQ(box.parent, &window);
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.title, QStringLiteral("Achtung: Lange Berechnungszeit"));
    EXPECT_EQ(box.text, QString::fromUtf8("Alignmentmodus ultra führt zu sehr langen Berechnnungszeiten."));
    // The box offers only a reject button, labelled "Ok".
    EXPECT_TRUE(box.acceptText.isEmpty());
    EXPECT_EQ(box.rejectText, QStringLiteral("Ok"));
    EXPECT_EQ(box.styleSheet, QStringLiteral("QPushButton{min-width:80px; min-height: 20px}"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(State(window, QStringLiteral("m_pAlignmentQualityButton%1").arg(i)).toBool(), i == 5) << i;

    // Clicked while chosen, or chosen by the file: no box.
    ultraPlus->click();
    EXPECT_TRUE(ultraPlus->isChecked());
    // Writes the settings file the next window loads: button 5 on and the default button 2 off.
    // The new window resolves this to quality 4 without any further warning.
    WriteFile("m_pAlignmentQualityButton5=true\nm_pAlignmentQualityButton2=false\n");
    HDRRAWDevelopmentWindow fromFile;
    EXPECT_EQ(fromFile.GetAlignQuality(), 4);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(HDRRawDevelopmentWindowButtons, GeneticSearchFollowsTheCorrectionsOnlyOnceOneToggles)
{
    HDRRAWDevelopmentWindow window;
    // Seen as a user sees it: inside a checked alignment group.
    Find<QGroupBox>(window, "m_pAlignmentGroupBox")->setChecked(true);
    QCheckBox* genetic = Find<QCheckBox>(window, "m_pAlignmentAlignGeneticCheckBox");
    // Before any correction toggles, the genetic box is enabled even with all corrections off.
    // After the first toggle it follows `isAnyAlignmentBoxChecked`.
    EXPECT_TRUE(genetic->isEnabled());   // all corrections off, but none has toggled yet
    for (const char* name : {"m_pAlignmentDisplacementCheckBox", "m_pAlignmentRotateCheckBox", "m_pAlignmentZoomCheckBox",
                             "m_pAlignmentDetailCheckBox", "m_pAlignmentMicroDetailsCheckBox"}) {
        SCOPED_TRACE(name);
        QCheckBox* correction = Find<QCheckBox>(window, QLatin1String(name));
        // Each correction is switched on alone and then off alone. This proves that any single
        // correction enables the genetic search and that losing the last one disables it.
        correction->setChecked(true);
        EXPECT_TRUE(genetic->isEnabled());
        EXPECT_TRUE(window.isAnyAlignmentBoxChecked());
        correction->setChecked(false);
        EXPECT_FALSE(genetic->isEnabled());
        EXPECT_FALSE(window.isAnyAlignmentBoxChecked());
    }
}

TEST_F(HDRRawDevelopmentWindowButtons, TheDeGhostMethodNeedsBothSwitchesOn)
{
    HDRRAWDevelopmentWindow window;
    // Collects the window's six de-ghost controls. `complete()` confirms every one was found
    // before they are used.
    const SDeGhostControls c = WindowDeGhost(window);
    ASSERT_TRUE(c.complete());
    struct Case
    {
        bool group, local, enabled;
    };
    for (const Case& k : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true},
                          Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << k.group << k.local);
        // The user's clicks: the group's own and the check box's both run the rule.
        c.group->setChecked(k.group);
        // `setChecked` does not emit `clicked`, so it is emitted by hand to run the window's rule.
        // For example, with the group off and local on, the method stays disabled.
        emit c.group->clicked(k.group);
        EXPECT_EQ(c.method->isEnabled(), k.group && c.local->isChecked());
        // `click()` both toggles the box and emits `clicked`, so the rule runs again. For example,
        // group on and local switched off gives a disabled method.
        if (c.local->isChecked() != k.local) c.local->click();
        EXPECT_EQ(c.method->isEnabled(), k.enabled);
    }
}

TEST_F(HDRRawDevelopmentWindowButtons, GroupStatesAreSavedUncheckedAndRestored)
{
    HDRRAWDevelopmentWindow window;
    const char* const groups[] = {"m_pColorspaceGroupBox", "m_pWhiteBalanceGroupBox", "m_pDenoiseGroupBox",
                                  "m_pOptimizeGroupBox", "m_pAlignmentGroupBox", "m_pDeGhostGroupBox"};
    // A mixed pattern, so restoring must bring back each group's own state rather than checking
    // them all.
    const bool saved[] = {true, false, true, true, false, true};
    for (size_t i = 0; i < std::size(groups); ++i) SetState(window, QLatin1String(groups[i]), saved[i]);

    window.SaveGroupStates();
    window.UncheckGroups();
    for (const char* name : groups) EXPECT_FALSE(State(window, QLatin1String(name)).toBool()) << name;
    // The snapshot reads the live controls, so unchecked groups show up in it at once.
    EXPECT_FALSE(window.snapshot().deGhostGroup);
    window.RestoreGroupStates();
    for (size_t i = 0; i < std::size(groups); ++i)
        EXPECT_EQ(State(window, QLatin1String(groups[i])).toBool(), saved[i]) << groups[i];

    // The RAW options group has no checked state: it stays as it is through all three.
    QGroupBox* raw = Find<QGroupBox>(window, "m_pRAWOptionsGroupBox");
    // The RAW options group cannot be checked, so `isChecked` reports false. Its children stay
    // enabled through save, uncheck and restore.
    EXPECT_FALSE(raw->isChecked());
    EXPECT_TRUE(raw->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(window, "m_pRAWNormalizeCheckBox")->isEnabled());
}

TEST_F(HDRRawDevelopmentWindowButtons, DefaultsComeBackButThePanoramaBoxStays)
{
    HDRRAWDevelopmentWindow window;
    const QStringList keys = StoredKeys();
    // Everything away from its default first.
    for (const QString& key : keys) {
        const QVariant now = State(window, key);
        // Every stored boolean is flipped. The numeric controls are moved by hand below, because a
        // flip only makes sense for booleans.
        if (now.typeId() == QMetaType::Bool) SetState(window, key, !now.toBool());
    }
    SetState(window, "m_pScaleSpinBox", 250.0);
    SetState(window, "m_pDenoiseSlider", 80);
    SetState(window, "m_pDeGhostBlendSlider", 10);
    SetState(window, "m_pAlignmentAccuracySlider", 3);
    SetState(window, "m_pDeGhostLocalComboBox", 0);
    const bool panorama = State(window, "m_pDeGhostPanoramaCheckBox").toBool();
    // The panorama box starts unchecked, so the flip must have checked it. The reset is then shown
    // to leave it checked.
    ASSERT_TRUE(panorama);

    Find<QPushButton>(window, "m_pDefaultButton")->click();
    // The reset is compared with a freshly built window instead of a table, so a changed default
    // needs no edit here.
    HDRRAWDevelopmentWindow fresh;   // a second window shows the defaults as built
    // The two alignment sliders that are not stored in the file are added so that the reset is
    // checked for them too.
    for (const QString& key : keys + QStringList{"m_pAlignmentAccuracySlider", "m_pAlignmentSearchRadiusSlider"}) {
        SCOPED_TRACE(key.toStdString());
        if (key == QStringLiteral("m_pDeGhostPanoramaCheckBox"))
            EXPECT_EQ(State(window, key).toBool(), panorama);
        else
            EXPECT_EQ(State(window, key), State(fresh, key));
    }
}

TEST_F(HDRRawDevelopmentWindowClosing, ContinueConfirmsWritesSynchronisesAndRestoresTheHelp)
{
    DockUnderTest dock;
    HDRInfoDockWidget info(QStringLiteral("Info"));
    // The info dock is registered so that showing the window can save the dock's text and put the
    // window's help in its place.
    HDRInfoDockWidget::SetInstance(&info);
    info.setText(QStringLiteral("<p>before</p>"));
    HDRRAWDevelopmentWindow window;
    int closed = 0;
    QObject::connect(&window, &HDRRAWDevelopmentWindow::closed, [&] { ++closed; });
    // Set before showing: `show` reads the engine's panorama flag into the window's panorama box.
    MP_UI_SetPanoramaSource(1);

    window.show();
    EXPECT_FALSE(window.isConfirmed());
    EXPECT_EQ(info.m_sSavedText, QStringLiteral("<p>before</p>"));
    EXPECT_EQ(info.text(), QStringLiteral("HDRRAWDevelopmentWindow zalmo TopicHDRRAWDevelopmentWindow zalmo"
                                          "HDRRAWDevelopmentWindow AllowScalingHDRRAWDevelopmentWindow Exif-Orientation"));
    const SDeGhostControls mine = WindowDeGhost(window);
    EXPECT_TRUE(mine.panorama->isChecked());   // from the engine's flag
    // Cleared after showing, so the 1 read after Continue can only come from the window's checked
    // panorama box.
    MP_UI_SetPanoramaSource(0);
    mine.group->setChecked(true);
    emit mine.group->clicked(true);   // as the user's click on the group's box
    // `SetValueSilent` moves the slider without emitting its update. The dock therefore only
    // receives the value through Continue's copy.
    mine.sharpness->SetValueSilent(80);
    SetState(window, "m_pRAWjpgprvlumCheckBox", false);

    // Continue marks the window confirmed and hides it. It emits `closed` once, puts back the
    // dock's earlier text, writes the settings file, copies de-ghost to the operator dock without
    // updating or forcing it, and hands the panorama flag back to the engine.
    Find<QPushButton>(window, "m_pContinueButton")->click();
    EXPECT_EQ(MP_UI_GetPanoramaSource(), 1);
    EXPECT_TRUE(window.isConfirmed());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(info.text(), QStringLiteral("<p>before</p>"));
    EXPECT_TRUE(QSettings(file(), QSettings::IniFormat).contains("m_pRAWjpgprvlumCheckBox"));
    EXPECT_FALSE(QSettings(file(), QSettings::IniFormat).value("m_pRAWjpgprvlumCheckBox").toBool());
    ExpectSameDeGhost(mine, DockDeGhost(dock.dock()));
    EXPECT_EQ(dock.updated + dock.forced, 0);

    // Shown again: not confirmed until Continue, the panorama box again from the engine.
    MP_UI_SetPanoramaSource(0);
    // Showing again clears the confirmation and rereads the panorama box from the engine, which is
    // now 0.
    window.show();
    EXPECT_FALSE(window.isConfirmed());
    EXPECT_FALSE(mine.panorama->isChecked());
    window.close();
    // Unregistered so that no process-wide pointer outlives the info dock on the stack.
    HDRInfoDockWidget::SetInstance(nullptr);
}

TEST_F(HDRRawDevelopmentWindowClosing, EscapeAndTheCloseBoxStillWriteAndSynchronise)
{
    DockUnderTest dock;
    HDRRAWDevelopmentWindow window;
    int closed = 0;
    QObject::connect(&window, &HDRRAWDevelopmentWindow::closed, [&] { ++closed; });
    const SDeGhostControls mine = WindowDeGhost(window);
    // Escape and the close box are both tried. Either way the window is hidden and not confirmed,
    // yet it still writes its file and synchronises the dock.
    const std::function<void()> ways[] = {[&] { QTest::keyClick(&window, Qt::Key_Escape); }, [&] { window.close(); }};
    int blend = 20;
    for (const auto& leave : ways) {
        // The file is removed before each pass, so its presence afterwards proves that this very
        // close wrote it.
        QFile::remove(file());
        window.show();
        // The blend takes 50 in the first pass and 80 in the second. Each pass then checks that
        // the dock received the new value.
        mine.blend->SetValueSilent(blend += 30);
        leave();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.isConfirmed());
        EXPECT_TRUE(QFile::exists(file()));
        EXPECT_EQ(DockDeGhost(dock.dock()).blend->GetValue(), blend);
    }
    EXPECT_EQ(closed, 2);
    // Neither way of leaving hands the panorama flag to the engine.
    EXPECT_EQ(MP_UI_GetPanoramaSource(), 0);   // only Continue hands the flag on
}

TEST_F(HDRRawDevelopmentWindowDeGhost, TheDockIsCopiedIntoTheWindow)
{
    DockUnderTest dock;
    HDRRAWDevelopmentWindow window;
    const SDeGhostControls theirs = DockDeGhost(dock.dock());
    ASSERT_TRUE(theirs.complete());
    theirs.group->setChecked(true);
    theirs.local->setChecked(false);
    theirs.method->setCurrentIndex(1);
    // Relative positions on the dock: blend 0.25 becomes 50 in the window and sharpness 0.8
    // becomes 81.
    theirs.blend->SetValueRel(0.25f);
    theirs.sharpness->SetValueRel(0.8f);
    theirs.panorama->setChecked(true);
    // Applies the dock's own enable rule after the direct `setChecked` calls, which emitted no
    // clicks.
    dock->UpdateDeGhostLocalState();

    window.SyncDeGhostOptions();
    const SDeGhostControls mine = WindowDeGhost(window);
    ExpectSameDeGhost(mine, theirs);
    EXPECT_EQ(mine.blend->GetValue(), 50);
    EXPECT_EQ(mine.sharpness->GetValue(), 81);   // 1 + trunc(100 x 0.8)
    EXPECT_FALSE(mine.method->isEnabled());   // group on, local off
    // The snapshot's `useLocalMTB` follows the window's local check box, which the copy switched
    // off.
    EXPECT_FALSE(window.snapshot().useLocalMTB);
}

TEST_F(HDRRawDevelopmentWindowDeGhost, TheWindowIsCopiedIntoTheDockQuietly)
{
    DockUnderTest dock;
    HDRRAWDevelopmentWindow window;
    const SDeGhostControls theirs = DockDeGhost(dock.dock());
    // What the dock's de-ghost slots listen to.
    QSignalSpy groupClicks(theirs.group, &QGroupBox::clicked);
    QSignalSpy localClicks(theirs.local, &QCheckBox::clicked);
    QSignalSpy methodChanges(theirs.method, &QComboBox::currentIndexChanged);
    QSignalSpy blendChanges(theirs.blend, &HDRSlider::valueUpdated);
    QSignalSpy sharpnessChanges(theirs.sharpness, &HDRSlider::valueUpdated);
    QSignalSpy panoramaClicks(theirs.panorama, &QCheckBox::clicked);

    const SDeGhostControls mine = WindowDeGhost(window);
    struct Case
    {
        bool group, local;
        int method, blend, sharpness;
        bool panorama;
    };
    // The cases reach the sliders' ends: blend 200 and 0, sharpness 1 and 100. The method takes
    // indexes 0, 1 and 3.
    for (const Case& c : {Case{true, false, 1, 50, 80, true}, Case{true, true, 3, 200, 1, false},
                          Case{false, true, 0, 0, 100, true}}) {
        SCOPED_TRACE(c.method);
        mine.group->setChecked(c.group);
        mine.local->setChecked(c.local);
        mine.method->setCurrentIndex(c.method);
        mine.blend->SetValueSilent(c.blend);
        mine.sharpness->SetValueSilent(c.sharpness);
        mine.panorama->setChecked(c.panorama);
        // The local box's click runs the window's rule after the direct `setChecked` calls.
        emit mine.local->clicked(c.local);   // the window's own rule, as after the user's clicks
        dock->SyncDeGhostControls();
        ExpectSameDeGhost(theirs, mine);
        // The dock's method combo ends enabled only when both its group and local box are on. This
        // shows that the dock applied its own rule silently.
        EXPECT_EQ(theirs.method->isEnabled(), c.group && c.local);   // the dock's own rule applied
    }
    for (const QSignalSpy* spy : {&groupClicks, &localClicks, &methodChanges, &blendChanges, &sharpnessChanges,
                                  &panoramaClicks})
        EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(dock.updated + dock.forced, 0);
}

TEST_F(HDRRawDevelopmentWindowDeGhost, ResetAndAProjectLoadKeepBothSidesEqual)
{
    DockUnderTest dock;
    HDRRAWDevelopmentWindow window;
    const SDeGhostControls mine = WindowDeGhost(window);
    const SDeGhostControls theirs = DockDeGhost(dock.dock());

    mine.group->setChecked(true);
    mine.blend->SetValueSilent(7);
    // Resets the window to its defaults, copies them to the dock and writes the settings file. The
    // blend of 7 therefore returns to 100 on both sides.
    window.ResetToDefaults();
    ExpectSameDeGhost(mine, theirs);
    EXPECT_FALSE(theirs.group->isChecked());
    EXPECT_EQ(theirs.blend->GetValue(), 100);
    EXPECT_TRUE(QFile::exists(file()));

    // A project's de-ghost settings reach the window through the dock's load.
    QTemporaryDir projectFolder;
    QSettings project(projectFolder.filePath("project.ini"), QSettings::IniFormat);
    // The project's slider values are relative: blend 0.75 must appear as 150 in the window, and
    // sharpness is 0.1.
    project.setValue("OperatorDock/m_pDeGhostGroupBox", true);
    project.setValue("OperatorDock/m_pDeGhostLocalCheckBox", true);
    project.setValue("OperatorDock/m_pDeGhostLocalComboBox", 3);
    project.setValue("OperatorDock/m_pDeGhostBlendSlider", 0.75);
    project.setValue("OperatorDock/m_pDeGhostSlider", 0.1);
    project.setValue("OperatorDock/m_pDeGhostPanoramaCheckBox", true);
    // Loading the project sets the dock's controls and passes them on to the window. The dock is
    // neither updated nor forced.
    dock->LoadProject(&project, projectFolder.path());
    ExpectSameDeGhost(mine, theirs);
    EXPECT_EQ(mine.method->currentIndex(), 3);
    // Group and local are both on in the project, so the method combo ends enabled.
    EXPECT_TRUE(mine.method->isEnabled());
    EXPECT_EQ(mine.blend->GetValue(), 150);
    EXPECT_EQ(dock.updated + dock.forced, 0);
}

TEST_F(HDRRawDevelopmentWindowSnapshot, TheLoadersTakeTheControlsAsAValue)
{
    HDRRAWDevelopmentWindow window;
    struct Change
    {
        const char* name;
        QVariant value;
    };
    const Change changes[] = {
        {"m_pRAWjpgprvlumCheckBox", false}, {"m_pRAWNormalizeCheckBox", false}, {"m_pRAWOptimizeCheckBox", false},
        {"m_pOrientationCheckBox", true}, {"m_pScaleSpinBox", 350.0}, {"m_pScaleComboBox", 5},
        {"m_pDenoiseGroupBox", true}, {"m_pDenoiseSlider", 100}, {"m_pDenoiseDarkCheckBox", false},
        {"m_pDenoiseHotPixelCheckBox", true}, {"m_pOptimizeGroupBox", true}, {"m_pOptimizeExposureCheckBox", false},
        {"m_pOptimizeDarkGreyCheckBox", true}, {"m_pWhiteBalanceGroupBox", true}, {"m_pColorspaceGroupBox", true},
        {"m_pColorspaceComboBox", 23}, {"m_pAlignmentGroupBox", true}, {"m_pAlignmentDisplacementCheckBox", true},
        {"m_pAlignmentRotateCheckBox", true}, {"m_pAlignmentZoomCheckBox", true}, {"m_pAlignmentDetailCheckBox", true},
        {"m_pAlignmentMicroDetailsCheckBox", true}, {"m_pAlignmentAlignGeneticCheckBox", true},
        {"m_pAlignmentAutoCropCheckBox", true}, {"m_pAlignmentReduceArtifactsComboBox", 6},
        {"m_pAlignmentSearchRadiusSlider", 25}, {"m_pAlignmentAccuracySlider", 100}, {"m_pDeGhostGroupBox", true},
        {"m_pDeGhostLocalCheckBox", false}, {"m_pDeGhostBlendSlider", 50}, {"m_pDeGhostSlider", 1},
    };
    for (const Change& c : changes) SetState(window, QLatin1String(c.name), c.value);

    // The expected value shows the scaling the snapshot applies. Denoise 100 becomes 1.0, search
    // radius 25 becomes 0.25 and accuracy 100 becomes 1.0. Blend 50 becomes 0.25, since blend runs
    // to 200, and sharpness 1 becomes 0.0.
    RawLoadOptions expected;
    expected.jpgPreviewLuminance = expected.normalize = expected.optimize = false;
    expected.orientation = true;
    expected.scalePercent = 350.0f;
    expected.scaleFilterIndex = 5;
    expected.denoiseGroup = true;
    expected.denoiseSlider = 1.0f;
    expected.denoiseDark = false;
    expected.denoiseHotPixel = true;
    expected.optimizeGroup = true;
    expected.optimizeExposure = false;
    expected.optimizeDarkGrey = true;
    expected.whiteBalanceGroup = true;
    expected.colorspaceGroup = true;
    expected.colorspaceIndex = 23;
    expected.alignmentGroup = expected.alignmentDisplacement = expected.alignmentRotate = expected.alignmentZoom = true;
    expected.alignmentDetail = expected.alignmentMicroDetails = expected.alignmentGenetic = true;
    expected.automaticCrop = true;
    expected.interpolationIndex = 6;
    expected.alignSearchRadius = 0.25f;
    expected.alignAccuracy = 1.0f;
    expected.deGhostGroup = true;
    expected.useLocalMTB = false;
    expected.deGhostIntensity = 0.25f;
    expected.deGhostSharpness = 0.0f;
    EXPECT_TRUE(RawLoadOptions::current() == expected);
    // With the alignment group and its corrections on, the options report that alignment is
    // wanted.
    EXPECT_TRUE(expected.alignmentWanted());
}

// The load threads read only the value taken on this thread: with "Kameradislay Anpassung" off, a RAW file's
// embedded preview is neither loaded nor measured.
TEST_F(HDRRawDevelopmentWindowSnapshot, TheLoaderSkipsThePreviewLuminanceWhenTheWindowSaysSo)
{
    EnsureEngineInitialised();
    QTemporaryDir folder;
    const QString raw = folder.filePath("shot.nef");
    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file's bytes are never decoded: the hook installed below answers every load the loader
    // makes.
    f.write(QByteArray(64, 'z'));
    f.close();
    std::mutex mutex;
    std::vector<int> flags;
    // The hook records every requested flag under a mutex, since loads may run on other threads.
    // Non-RAW formats get null. The RAW preview flag gets a 20×10 24-bit bitmap and any other RAW
    // load gets a 30×20 16-bit RGB image.
    SetImageLoadHookForTest([&](FREE_IMAGE_FORMAT fif, const QString&, int flag) -> FIBITMAP* {
        std::lock_guard<std::mutex> lock(mutex);
        flags.push_back(flag);
        if (fif != FIF_RAW) return nullptr;
        return flag == RAW_PREVIEW ? FreeImage_Allocate(20, 10, 24) : FreeImage_AllocateT(FIT_RGB16, 30, 20, 48);
    });

    HDRRAWDevelopmentWindow window;
    for (bool measured : {true, false}) {
        SCOPED_TRACE(measured);
        // The preview check box is set before the loader is built, because the loader captures the
        // window's options when it is constructed.
        SetState(window, "m_pRAWjpgprvlumCheckBox", measured);
        flags.clear();
        CImageLoader loader;   // takes the window's snapshot here, on this thread
        loader.AddFile(raw, 1);
        loader.Run();
        ASSERT_EQ(loader.m_Results.size(), 1u);
        ASSERT_NE(loader.m_Results[0], nullptr);
        // The loaded bitmap is freed here, since the loader's result is handed back to the test.
        FreeImage_Unload(loader.m_Results[0]);
        // The preview is requested only when the box is on. The measured luminance is -1 exactly
        // when it is skipped.
        EXPECT_EQ(std::find(flags.begin(), flags.end(), RAW_PREVIEW) != flags.end(), measured);
        EXPECT_EQ(loader.m_PreviewLuminances[0] != -1.0f, measured);
    }
    // The hook is cleared so later tests load through the normal path.
    SetImageLoadHookForTest(nullptr);
}

}  // namespace
