// The HDR operator dock's part of a project file: the keys it writes, a project coming back as it was saved,
// the defaults of missing keys and the handling of damaged values.

#include "hdr_operator_dock_test_support.h"

#include "model/project_participant.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Pointers to the dock's controls, found by their visible texts. A field stays null when no child
// matches, so a test must check it before using it.
struct Controls
{
    HDRSlider* sigmoid = nullptr;
    HDRSlider* smooth = nullptr;
    HDRSlider* erode = nullptr;
    HDRSlider* blend = nullptr;
    HDRSlider* sharpness = nullptr;
    QPushButton* invert = nullptr;
    QGroupBox* deGhost = nullptr;
    QCheckBox* local = nullptr;
    QCheckBox* panorama = nullptr;
    GUI::CComboBox* method = nullptr;
    GUI::CComboBox* fusion = nullptr;
};

// Scans every child of each widget type and matches on the slider caption, button text, group
// title, check box text or a tooltip substring. When two children match, the later one wins
// because each match overwrites the field. Renaming a caption or tooltip in the dock leaves the
// field null rather than failing here.
Controls Find(const HDROperatorDockWidget& dock)
{
    Controls c;
    for (HDRSlider* slider : dock.findChildren<HDRSlider*>()) {
        const QString caption = slider->CaptionLabel()->text();
        if (caption == QStringLiteral("Kompression")) c.sigmoid = slider;
        if (caption == QStringLiteral("Depthmap Glättung")) c.smooth = slider;
        if (caption == QStringLiteral("Depthmap Erode")) c.erode = slider;
        if (caption == QStringLiteral("Intensität")) c.blend = slider;
        if (caption == QStringLiteral("Schärfe")) c.sharpness = slider;
    }
    for (QPushButton* button : dock.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("  Tiefenkarte invertieren")) c.invert = button;
    for (QGroupBox* group : dock.findChildren<QGroupBox*>())
        if (group->title() == QStringLiteral("Geisterbildkorrektur")) c.deGhost = group;
    for (QCheckBox* box : dock.findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("use local MTB")) c.local = box;
        if (box->text() == QStringLiteral("panorama checkbox")) c.panorama = box;
    }
    for (GUI::CComboBox* combo : dock.findChildren<GUI::CComboBox*>()) {
        if (combo->toolTip().contains(QStringLiteral("LocalMTB Method"))) c.method = combo;
        if (combo->toolTip().contains(QStringLiteral("tooltip HDRFusion Combobox"))) c.fusion = combo;
    }
    return c;
}

// Each test gets its own temporary folder, so no project file carries over between tests. The one
// INI file inside it is what every helper and check reads and writes.
class HDROperatorDockProject : public ::testing::Test
{
protected:
    QString ProjectPath() const { return m_Folder.filePath(QStringLiteral("p.tessaroProject")); }
    // A project file with the given keys (no key: an empty project).
    std::unique_ptr<QSettings> Project(const QList<QPair<QString, QVariant>>& values = {})
    {
        // clear() drops keys an earlier call wrote to the same path, since the case loops reuse
        // it. sync() puts the keys on disk so another QSettings on that path sees them. The caller
        // owns the returned settings and keeps them alive while the dock loads.
        auto settings = std::make_unique<QSettings>(ProjectPath(), QSettings::IniFormat);
        settings->clear();
        for (const auto& [key, value] : values)
            settings->setValue(key, value);
        settings->sync();
        return settings;
    }
    QTemporaryDir m_Folder;
};

// Saving a fresh dock into an empty project must give exactly this key set under OperatorDock.
// Because the keys are compared as a sorted list, any added or dropped key fails the test.
TEST_F(HDROperatorDockProject, SaveWritesTheKeysOfEverySliderAsPlainNumbers)
{
    DockUnderTest d;
    {
        // The inner scope destroys the writing QSettings before a separate reader opens the file.
        auto settings = Project();
        d->SaveProject(settings.get(), QString());
        settings->sync();
    }
    QSettings read(ProjectPath(), QSettings::IniFormat);
    read.beginGroup(QStringLiteral("OperatorDock"));
    // Kept in sorted order to match keys after sort(). QSettings reports keys of a subgroup with a
    // slash, as in Operator0000/Parameter0002.
    const QStringList expectedKeys = {
        "DepthErode", "DepthInverted", "DepthSmooth", "Operator", "Operator0000/Parameter0002",
        "Operator0001/Parameter0002", "Operator0001/Parameter0003", "Operator0001/Parameter0004", "Preset", "Sigmoid",
        "m_pDeGhostBlendSlider", "m_pDeGhostGroupBox", "m_pDeGhostLocalCheckBox", "m_pDeGhostLocalComboBox",
        "m_pDeGhostPanoramaCheckBox", "m_pDeGhostSlider"};
    QStringList keys = read.allKeys();
    keys.sort();
    EXPECT_EQ(keys, expectedKeys);
    // These pin the fresh dock's values. Sigmoid 0.5, DepthSmooth 0.5, DepthErode 0, the local
    // switch on and method 2 are also what MissingKeysTakeTheirDefaults expects after an empty
    // project.
    EXPECT_EQ(read.value(QStringLiteral("Preset")).toInt(), 0);
    EXPECT_EQ(read.value(QStringLiteral("Operator")).toInt(), 0);
    EXPECT_EQ(read.value(QStringLiteral("Operator0000/Parameter0002")).toFloat(), 0.2f);
    EXPECT_EQ(read.value(QStringLiteral("Operator0001/Parameter0002")).toFloat(), 0.0f);
    EXPECT_EQ(read.value(QStringLiteral("Operator0001/Parameter0003")).toFloat(), 0.5f);
    EXPECT_EQ(read.value(QStringLiteral("Operator0001/Parameter0004")).toFloat(), 0.5f);
    EXPECT_EQ(read.value(QStringLiteral("Sigmoid")).toFloat(), 0.5f);
    EXPECT_EQ(read.value(QStringLiteral("DepthSmooth")).toFloat(), 0.5f);
    EXPECT_EQ(read.value(QStringLiteral("DepthErode")).toFloat(), 0.0f);
    EXPECT_FALSE(read.value(QStringLiteral("DepthInverted")).toBool());
    EXPECT_FALSE(read.value(QStringLiteral("m_pDeGhostGroupBox")).toBool());
    EXPECT_TRUE(read.value(QStringLiteral("m_pDeGhostLocalCheckBox")).toBool());
    EXPECT_EQ(read.value(QStringLiteral("m_pDeGhostLocalComboBox")).toInt(), 2);

    // Reads the raw file text. Numbers must be stored as plain text, not in QSettings'
    // @Variant(...) form. On disk the subgroup separator is a backslash, hence the escaped "\\" in
    // the expected line.
    QFile file(ProjectPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("@Variant")) << text.constData();
    EXPECT_TRUE(text.contains("Operator0000\\Parameter0002=0.2")) << text.constData();
}

TEST_F(HDROperatorDockProject, AProjectComesBackWithItsOperatorValuesAndPreset)
{
    // Runs with preset 3 and with preset 0. In both runs the saved preset index must come back
    // unchanged, and the preset must not reapply its own values over the saved sliders when the
    // operator key is present.
    for (const int preset : {3, 0}) {
        SCOPED_TRACE(preset);
        {
            DockUnderTest saved;
            saved->ResetPreset();                                 // "Entropie weich": the entropy current
            saved->ParameterSlider(1, 4)->SetValueRel(0.3f);      // then its smoothing moved
            saved->ParameterSlider(1, 3)->SetValueRel(0.8f);
            {
                // Blocking the combo's signals changes only the index, so the preset does not
                // overwrite the sliders moved above. The blocker ends before the sigmoid slider is
                // moved.
                const QSignalBlocker quiet(saved->PresetComboBox());
                saved->PresetComboBox()->setCurrentIndex(preset);
            }
            Find(saved.dock()).sigmoid->SetValueRel(0.25f);
            auto settings = Project();
            saved->SaveProject(settings.get(), QString());
            settings->sync();
        }
        DockUnderTest loaded;   // starts on the average with its preset
        QSettings settings(ProjectPath(), QSettings::IniFormat);
        loaded->LoadProject(&settings, QString());
        EXPECT_EQ(loaded->OperatorList()->currentRow(), 1);
        EXPECT_EQ(loaded->ParameterStack()->currentIndex(), 1);
        EXPECT_EQ(loaded->PresetComboBox()->currentIndex(), preset);
        EXPECT_EQ(loaded->CurrentOperatorKernel(), QStringLiteral("MP_calcPixelFastHDRentropy"));
        EXPECT_EQ(loaded->ParameterSlider(1, 4)->GetValueRel(), 0.3f);
        EXPECT_EQ(loaded->ParameterSlider(1, 3)->GetValueRel(), 0.8f);
        // Row 0 slot 2 was never touched, so it returns as the 0.2 that a fresh dock saves.
        EXPECT_EQ(loaded->ParameterSlider(0, 2)->GetValueRel(), 0.2f);
        EXPECT_EQ(loaded->ParameterGroupBox()->title(), QStringLiteral("Entropie"));
        EXPECT_EQ(loaded->SmoothingGroupBox()->title(), QStringLiteral("Entropie Glättung"));
        EXPECT_EQ(loaded->SmoothingComboBox()->count(), 5);
        EXPECT_EQ(loaded->SmoothingComboBox()->currentIndex(), 0);   // 0.3 is no level
        EXPECT_EQ(loaded->CompressionValueRel(), 0.25f);
        // Loading must leave both DockUnderTest counters at zero.
        EXPECT_EQ(loaded.updated + loaded.forced, 0);
    }
}

// With no Operator key, the file's preset 3 decides. It selects row 1 and sets slot 4 to 0.2, so
// the 0.9 stored in the file is overridden.
TEST_F(HDROperatorDockProject, AProjectWithoutTheOperatorKeyLetsThePresetDecide)
{
    DockUnderTest d;
    auto settings = Project({{QStringLiteral("OperatorDock/Preset"), 3},
                             {QStringLiteral("OperatorDock/Operator0001/Parameter0004"), 0.9}});
    d->LoadProject(settings.get(), QString());
    EXPECT_EQ(d->PresetComboBox()->currentIndex(), 3);
    EXPECT_EQ(d->OperatorList()->currentRow(), 1);
    EXPECT_EQ(d->ParameterSlider(1, 4)->GetValueRel(), 0.2f);   // the preset's value over the loaded one
    EXPECT_EQ(d.updated + d.forced, 0);
}

TEST_F(HDROperatorDockProject, MissingKeysTakeTheirDefaults)
{
    DockUnderTest d;
    Controls c = Find(d.dock());
    // Stops the test before any null control from Find is dereferenced.
    ASSERT_TRUE(c.sigmoid && c.smooth && c.erode && c.blend && c.sharpness && c.invert && c.deGhost && c.local &&
                c.panorama && c.method && c.fusion);
    // Move everything away from its default first. The operator and preset stay: without an operator key a
    // project lets its preset decide, and a preset change would apply values of its own.
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 11; ++slot)
            if (HDRSlider* slider = d->ParameterSlider(row, slot))
                slider->SetValueRel(0.7f);
    c.sigmoid->SetValueRel(0.9f);
    c.smooth->SetValueRel(0.9f);
    c.erode->SetValueRel(0.9f);
    c.blend->SetValueRel(0.9f);
    c.sharpness->SetValueRel(0.9f);
    c.invert->setChecked(true);
    c.deGhost->setChecked(true);
    c.local->setChecked(false);
    c.method->setCurrentIndex(0);
    c.panorama->setChecked(true);
    c.fusion->setCurrentIndex(1);
    // Zeroes the counters after the setup changes, so the final check covers only the load.
    d.ResetCounts();

    auto settings = Project();
    d->LoadProject(settings.get(), QString());
    // A missing parameter key gives 0 for every slot of both rows. This is not the value a fresh
    // dock holds, since a fresh dock saves 0.2 and 0.5 for some of them.
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 11; ++slot)
            if (HDRSlider* slider = d->ParameterSlider(row, slot)) {
                EXPECT_EQ(slider->GetValueRel(), 0.0f) << row << "/" << slot;
            }
    EXPECT_EQ(d->OperatorList()->currentRow(), 0);
    EXPECT_EQ(d->PresetComboBox()->currentIndex(), 0);
    EXPECT_EQ(c.sigmoid->GetValueRel(), 0.5f);
    // The dock's compression value must agree with the sigmoid slider after the load, not only the
    // slider itself.
    EXPECT_EQ(d->CompressionValueRel(), 0.5f);
    EXPECT_EQ(c.smooth->GetValueRel(), 0.5f);
    EXPECT_EQ(c.erode->GetValueRel(), 0.0f);
    EXPECT_FALSE(c.invert->isChecked());
    EXPECT_FALSE(c.deGhost->isChecked());
    EXPECT_TRUE(c.local->isChecked());
    EXPECT_EQ(c.method->currentIndex(), 2);
    // Disabled because the group box is off, even though the local switch is on.
    EXPECT_FALSE(c.method->isEnabled());
    // Blend and sharpness are compared with their own defaults rather than with fixed numbers.
    EXPECT_EQ(c.blend->GetValue(), c.blend->GetDefaultValue());
    EXPECT_EQ(c.sharpness->GetValue(), c.sharpness->GetDefaultValue());
    EXPECT_TRUE(c.panorama->isChecked());   // a missing panorama key leaves it alone
    EXPECT_EQ(c.fusion->currentIndex(), 0);
    EXPECT_EQ(d.updated + d.forced, 0);
}

// Each case loads a fresh dock from its own file. A value of 7 for Sigmoid ends at 1.0 and -2 ends
// at 0.0. Text such as "abc" ends as 0 rather than being skipped. NaN and infinity count as
// missing, so Sigmoid takes its 0.5 default and slot 3 its 0 default. Out-of-range or negative
// indices fall back to row 0, preset 0 and method 2, while a valid 0.75 in the same file still
// loads.
TEST_F(HDROperatorDockProject, DamagedValuesAreClampedOrTakenAsMissing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        QList<QPair<QString, QVariant>> values;
        float sigmoid;
        float entropyNightDay;   // slot 3 of row 1
        int row;
        int preset;
        int method;
    };
    const Case cases[] = {
        {"outside 0..1: clamped by the sliders",
         {{"OperatorDock/Operator", 1}, {"OperatorDock/Sigmoid", 7}, {"OperatorDock/Operator0001/Parameter0003", -2}},
         1.0f, 0.0f, 1, 0, 2},
        {"not a number: 0",
         {{"OperatorDock/Operator", 1}, {"OperatorDock/Sigmoid", "abc"}, {"OperatorDock/Operator0001/Parameter0003", "x"}},
         0.0f, 0.0f, 1, 0, 2},
        {"not finite: missing",
         {{"OperatorDock/Operator", 1}, {"OperatorDock/Sigmoid", nan}, {"OperatorDock/Operator0001/Parameter0003", inf}},
         0.5f, 0.0f, 1, 0, 2},
        {"indices outside their lists: missing",
         {{"OperatorDock/Operator", 5}, {"OperatorDock/Preset", 99}, {"OperatorDock/m_pDeGhostLocalComboBox", 9},
          {"OperatorDock/Operator0001/Parameter0003", 0.75}},
         0.5f, 0.75f, 0, 0, 2},
        {"negative indices: missing",
         {{"OperatorDock/Operator", -1}, {"OperatorDock/Preset", -3}, {"OperatorDock/m_pDeGhostLocalComboBox", -1}},
         0.5f, 0.0f, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockUnderTest d;
        auto settings = Project(c.values);
        d->LoadProject(settings.get(), QString());
        // Find runs after the load, on the dock of this case.
        const Controls controls = Find(d.dock());
        EXPECT_EQ(controls.sigmoid->GetValueRel(), c.sigmoid);
        EXPECT_EQ(d->CompressionValueRel(), c.sigmoid);
        EXPECT_EQ(d->ParameterSlider(1, 3)->GetValueRel(), c.entropyNightDay);
        EXPECT_EQ(d->OperatorList()->currentRow(), c.row);
        EXPECT_EQ(d->PresetComboBox()->currentIndex(), c.preset);
        EXPECT_EQ(controls.method->currentIndex(), c.method);
        // Whatever the input, no slider of row 1 may end up NaN or infinite.
        for (int slot = 0; slot < 11; ++slot)
            if (HDRSlider* slider = d->ParameterSlider(1, slot)) {
                EXPECT_TRUE(std::isfinite(slider->GetValueRel()));
            }
    }
}

// Only the enabled state depends on the two switches. Method index 1 and the slider value are
// restored in every case.
TEST_F(HDROperatorDockProject, TheDeGhostMethodIsEnabledOnlyWithBothSwitchesOnAfterALoad)
{
    struct Case
    {
        bool group, local, enabled;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        // std::to_string of a bool gives "1" or "0", so a trace reads, for example, "10".
        SCOPED_TRACE(std::to_string(c.group) + std::to_string(c.local));
        DockUnderTest d;
        auto settings = Project({{QStringLiteral("OperatorDock/m_pDeGhostGroupBox"), c.group},
                                 {QStringLiteral("OperatorDock/m_pDeGhostLocalCheckBox"), c.local},
                                 {QStringLiteral("OperatorDock/m_pDeGhostLocalComboBox"), 1},
                                 {QStringLiteral("OperatorDock/m_pDeGhostSlider"), 0.25}});
        d->LoadProject(settings.get(), QString());
        const Controls controls = Find(d.dock());
        EXPECT_EQ(controls.deGhost->isChecked(), c.group);
        EXPECT_EQ(controls.local->isChecked(), c.local);
        EXPECT_EQ(controls.method->currentIndex(), 1);
        EXPECT_EQ(controls.method->isEnabled(), c.enabled);
        // The m_pDeGhostSlider key drives the control found as sharpness. For example, 0.25 gives
        // 1 + 25 = 26.
        EXPECT_EQ(controls.sharpness->GetValue(), 1 + int(100 * 0.25));   // 1..100: 1 + trunc(100 x 0.25)
    }
}

TEST_F(HDROperatorDockProject, TheDockIsAProjectParticipant)
{
    DockUnderTest d;
    bool registered = false;
    // Looks for the dock in every registration slot up to MaxParticipants.
    for (int i = 0; i < IProject::MaxParticipants; ++i)
        registered = registered || IProject::Slot(i) == static_cast<IProject*>(&d.dock());
    EXPECT_TRUE(registered);

    // Saved and loaded with the other participants.
    d->ResetPreset();
    auto settings = Project();
    // SaveAll writes every registered participant into the one file. After ResetPreset it stores
    // row 1 and preset 3.
    ASSERT_TRUE(IProject::SaveAll(settings.get(), m_Folder.path()));
    DockUnderTest other;   // registers too; the first one loads the same values it saved
    // Both docks are registered at this point. The second dock starts on its defaults, so row 1
    // and preset 3 can only come from the file.
    IProject::LoadAll(settings.get(), m_Folder.path());
    EXPECT_EQ(other->OperatorList()->currentRow(), 1);
    EXPECT_EQ(other->PresetComboBox()->currentIndex(), 3);
}

}  // namespace
