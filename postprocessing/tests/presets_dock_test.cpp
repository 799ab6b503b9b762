// The preset browser dock: discovery of the preset files, the panel, filters, counts and search, the
// tile layout, applying a preset, and the background previews.
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "pipeline_test_support.h"
#include "post_processing.h"
#include "presets_test_support.h"

#include "common/message_answer_hook.h"
#include "common/tests/test_doubles.h"
#include "common/user_paths.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/line_edit.h"
#include "hdr_exposure_label.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString Tip(const QString& text)
{
    // Every tooltip in the dock has this wrapping, so the tests compare whole tooltip strings
    // built through this helper.
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// A dock under a fake parent with the main window's two slots; the parent owns the dock.
struct DockUnderTest
{
    // The constructor runs the whole discovery. Preset files and add-on entries must therefore be
    // in place before a DockUnderTest is built. The raw dock pointer is deleted only through its
    // parent.
    DockUnderTest() : parent(std::make_unique<FakeDockParent>())
    {
        dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), parent.get());
    }
    // GetPresetBox returns nullptr for an index outside the tile list, so tile does too.
    HDRPresetGroupBox* tile(int i) const { return dock->GetPresetBox(i); }
    std::vector<int> visibleTiles() const
    {
        std::vector<int> out;
        for (int i = 0; i < dock->GetPresetCount(); ++i)
            if (tile(i)->m_bVisible)
                out.push_back(i);
        return out;
    }
    std::vector<int> highlightedTiles() const
    {
        std::vector<int> out;
        for (int i = 0; i < dock->GetPresetCount(); ++i)
            if (tile(i)->IsHighlighted())
                out.push_back(i);
        return out;
    }
    int indexOf(const HDRPresetGroupBox* t) const
    {
        for (int i = 0; i < dock->GetPresetCount(); ++i)
            if (tile(i) == t)
                return i;
        return -1;
    }
    _QPushButton* button(int i) const { return dock->FilterButtons()[i]; }
    // This invokes the preview slot directly and synchronously by name. Tests can then step the
    // background previews one tick at a time without waiting for the timer.
    void tick() const { QMetaObject::invokeMethod(dock, "createOnePreview", Qt::DirectConnection); }
    std::vector<int> previewed() const
    {
        std::vector<int> out;
        for (int i = 0; i < dock->GetPresetCount(); ++i)
            if (tile(i)->m_bPreviewCalculated)
                out.push_back(i);
        return out;
    }

    std::unique_ptr<FakeDockParent> parent;
    HDRPresetsDockWidget* dock = nullptr;
};

class PresetsDockTest : public testing::Test
{
protected:
    // The log output level is global. It is saved here and restored in TearDown because some tests
    // switch it to 0 or 1.
    void SetUp() override
    {
        Resources::selectIconTheme();
        m_LogOutput = MP_UI_GetLogOutput();
    }
    void TearDown() override { MP_UI_SetLogOutput(m_LogOutput); }

    ProgramFolder program;
    FakePresetsMainWindow main;
    FakePresetsOptions options;
    FakePresetsStatistics statistics;
    int m_LogOutput = 0;
};

// The twelve shipped presets, a user preset tagged "Kühl-Töne" and a user-folder file of category "natural"
// that names an unknown kernel. Tile order: the twelve (0..11), the user preset (12), the failed file (13).
class ShippedDockTest : public PresetsDockTest
{
protected:
    // Construction must yield 14 tiles: the twelve shipped presets, the user preset and the user
    // file whose kernel is unknown. That unknown-kernel file still gets a tile, marked as failed.
    void SetUp() override
    {
        PresetsDockTest::SetUp();
        program.AddShippedPresets();
        ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", PresetText("Mine", "user", "Kühl-Töne"));
        ProgramFolder::AddUserPreset("zalmopp_vu_000001.ini",
                                     PresetText("Kaputt", "natural", "", "MP_calcPixelNoSuchKernel"));
        d = std::make_unique<DockUnderTest>();
        ASSERT_EQ(d->dock->GetPresetCount(), 14);
    }
    void TearDown() override
    {
        // The dock is destroyed before the base TearDown restores the log level and before the
        // fixture's fakes go away.
        d.reset();
        PresetsDockTest::TearDown();
    }
    std::unique_ptr<DockUnderTest> d;
};

// The values equal the tile indices in the order set out in ShippedDockTest, so kMine is 12 and
// kKaputt is 13.
enum Tile { kNeutral, kAusgewogen, kFernsicht, kLinien, kHaut, kGrafik, kSepia, kSelen, kDramatisch, kLichter,
            kHarter, kVerkehrt, kMine, kKaputt };

}  // namespace

TEST_F(PresetsDockTest, DiscoveryFindsSystemAddonAndUserPresetsInOrder)
{
    const QString a = program.AddSystemPreset("zalmopp_v3_00_a.ini", PresetText("A", "natural", ""));
    const QString c = program.AddSystemPreset("zalmopp_v3_02_c.ini", PresetText("C", "tone", ""));
    // The system files are added out of order (a, c, b) but come out as a, b, c. The v2 file gets
    // no tile at all.
    const QString b = program.AddSystemPreset("zalmopp_v3_01_b.ini", PresetText("B", "fx", ""));
    program.AddSystemPreset("zalmopp_v2_00_old.ini", PresetText("Old", "natural", ""));
    const QString user0 = ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", PresetText("U0", "user", ""));
    const QString user1 = ProgramFolder::AddUserPreset("zalmopp_vu_000001.ini", PresetText("U1", "user", ""));
    const QString x1 = ProgramFolder::AddAddonPreset("zalmopp_va_x1.ini", PresetText("X1", "fx", ""));
    main.addons[3] = {true, "Drei", "zalmopp_va_x"};
    main.addons[7] = {true, "Sieben", "zalmopp_va_"};
    // Entries 3 and 7 are enabled and entry 5 is not. The log below shows the enabled ones visited
    // in slot order. x1 matches both enabled prefixes, yet the expected list holds it only once.
    main.addons[5] = {false, "Fuenf", "zalmopp_va_"};

    MP_UI_SetLogOutput(0);
    StdoutCapture capture;
    auto d = std::make_unique<DockUnderTest>();
    const QString out = QString::fromStdString(capture.text());

    const QStringList expected = {a, b, c, x1, user0, user1};
    ASSERT_EQ(d->dock->GetPresetCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d->tile(i)->m_pPostProcessing->GetFilePath(), expected[i]);
        // Only the add-on and user presets (index 3 and up) are editable. The system presets are
        // not.
        EXPECT_EQ(d->tile(i)->m_bEditable, i >= 3);
        EXPECT_EQ(d->tile(i)->toolTip(), Tip("tooltip Preset Groupbox"));
        EXPECT_EQ(d->tile(i)->size(), d->tile(0)->size());
    }
    // Index 6 is one past the last tile, and -1 is below the first; both give nullptr.
    EXPECT_EQ(d->dock->GetPresetBox(6), nullptr);
    EXPECT_EQ(d->dock->GetPresetBox(-1), nullptr);

    const char* const steps[] = {"System getPresetsFromFolder", "System CreatePresetGroupBoxes",
                                 "Addon Drei CreatePresetGroupBoxes", "Addon Sieben CreatePresetGroupBoxes",
                                 "User getPresetsFromFolder", "User CreatePresetGroupBoxes", "Connect",
                                 "FillFilterTagComboBoxFromPresets", "resetLabelHighlights", "EnableFilterButtons",
                                 "ActivateFirstPresetInCategory"};
    QStringList found;
    // Only log lines of the form " <number> ms - <step>" are collected, so the comparison checks
    // the order of the startup steps and ignores their timings.
    const QRegularExpression line(QStringLiteral("^ \\d+ ms - (.*)$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();)
        found << it.next().captured(1);
    EXPECT_EQ(found, QStringList(std::begin(steps), std::end(steps)));
    EXPECT_FALSE(out.contains("Create Preset Category"));   // the log switch is off

    // Both the global pointer and the services instance are set while the dock lives and cleared
    // by its destructor. The destructor also prints its total time.
    EXPECT_EQ(g_pPresetsDock, d->dock);
    EXPECT_EQ(PresetsDockServices::instance(), d->dock);
    StdoutCapture end;
    d.reset();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("~HDRPresetsDockWidget: \\d+ ms\n"))
                    .match(QString::fromStdString(end.text())).hasMatch());
    EXPECT_EQ(g_pPresetsDock, nullptr);
    EXPECT_EQ(PresetsDockServices::instance(), nullptr);
}

TEST_F(PresetsDockTest, DiscoveryMatchesTheLetterCaseOfTheNamesExactly)
{
    const QString a = program.AddSystemPreset("zalmopp_v3_00_a.ini", PresetText("A", "natural", ""));
    const QString x1 = ProgramFolder::AddAddonPreset("zalmopp_va_x1.ini", PresetText("X1", "fx", ""));
    const QString user0 = ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", PresetText("U0", "user", ""));
    main.addons[2] = {true, "Zwei", "zalmopp_va_"};
    // Each of these differs from a preset name only in letter case somewhere.
    program.AddSystemPreset("zalmopp_v3_01_upper.INI", PresetText("Upper", "natural", ""));
    program.AddSystemPreset("ZALMOPP_V3_02_b.ini", PresetText("B", "natural", ""));
    ProgramFolder::AddAddonPreset("zalmopp_va_x2.Ini", PresetText("X2", "fx", ""));
    ProgramFolder::AddAddonPreset("ZALMOPP_VA_x3.ini", PresetText("X3", "fx", ""));
    ProgramFolder::AddUserPreset("ZALMOPP_VU_000009.INI", PresetText("U9", "user", ""));
    ProgramFolder::AddUserPreset("zalmopp_vu_000001.INI", PresetText("U1", "user", ""));

    StdoutCapture quiet;
    DockUnderTest d;
    QStringList found;
    for (int i = 0; i < d.dock->GetPresetCount(); ++i)
        found << d.tile(i)->m_pPostProcessing->GetFilePath();
    EXPECT_EQ(found, QStringList({a, x1, user0}));
}

TEST_F(PresetsDockTest, MissingFoldersGiveNoTilesAndTheLogSwitchNamesTheCategories)
{
    program.AddSystemPreset("zalmopp_v3_00_a.ini", PresetText("A", "natural", ""));
    // Slot 0 is enabled, but its add-on folder does not exist. Discovery must go on and still
    // yield the one system tile.
    main.addons[0] = {true, "Null", "zalmopp_va_"};   // no add-on folder exists
    MP_UI_SetLogOutput(1);
    StdoutCapture capture;
    DockUnderTest d;
    const QString out = QString::fromStdString(capture.text());
    EXPECT_EQ(d.dock->GetPresetCount(), 1);
    const char* const labels[] = {"Alle", "Benutzer", "Natürlich", "Surreal", "Landschaft", "Architektur", "Portrait",
                                  "Künstlerisch", "Tonung", "FX", "Lichteffekt", "Street-Fotografie", "Favouriten"};
    int from = 0;
    for (const char* label : labels) {
        // Each label is searched from the previous match, so a label that is missing or out of
        // order gives -1 or an earlier position and fails the check.
        const int at = out.indexOf(QStringLiteral(" Create Preset Category: ") + QString::fromUtf8(label) + "\n", from);
        EXPECT_GE(at, from) << label;
        from = std::max(from, at);
    }
}

TEST_F(PresetsDockTest, WithoutSystemPresetsTheProgramEnds)
{
    program.AddSystemPreset("zalmopp_v2_00_old.ini", PresetText("Old", "natural", ""));
    std::vector<MessageBoxRequest> boxes;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return QMessageBox::Ok;
    });
    std::vector<int> exits;
    // The exit function is replaced so the test process survives and records the code. It is reset
    // to nullptr afterwards so later tests use the default again.
    HDRPresetsDockWidget::SetExitFunction([&](int code) { exits.push_back(code); });
    {
        DockUnderTest d;
        EXPECT_EQ(d.dock->GetPresetCount(), 0);
    }
    HDRPresetsDockWidget::SetExitFunction(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, nullptr);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Critical error"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("No post-processing presets found! Please reinstall..."));
    EXPECT_EQ(boxes[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(exits, std::vector<int>{-1});
}

TEST_F(PresetsDockTest, WithoutSystemPresetsTheProcessExitsWith255)
{
    // The "threadsafe" style re-executes the test binary for the child process. With the default
    // exit function, the code -1 reaches the parent as exit status 255.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MessageAnswerHook::Scoped hook([](const MessageBoxRequest&) { return QMessageBox::Ok; });
            DockUnderTest d;
        },
        testing::ExitedWithCode(255), "");
}

TEST_F(PresetsDockTest, PanelControls)
{
    program.AddSystemPreset("zalmopp_v3_00_a.ini", PresetText("A", "natural", ""));
    DockUnderTest d;
    // A height of 0 means the height is not fixed: the test then expects the default maximum,
    // QWIDGETSIZE_MAX.
    struct Button { const char* key; const char* label; int height; };   // height 0: left to the style
    const Button buttons[] = {{"", "Alle", 20}, {"user", "Benutzer", 20}, {"natural", "Natürlich", 0},
                              {"surreal", "Surreal", 0}, {"landscape", "Landschaft", 0},
                              {"architecture", "Architektur", 0}, {"portrait", "Portrait", 0},
                              {"artistic", "Künstlerisch", 0}, {"tone", "Tonung", 0}, {"fx", "FX", 0},
                              {"lightfx", "Lichteffekt", 0}, {"street", "Street-Fotografie", 0},
                              {"favourites", "Favouriten", 18}};
    ASSERT_EQ(d.dock->FilterButtons().size(), 13);
    EXPECT_EQ(d.dock->FavouritesButtonIndex(), 12);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        _QPushButton* b = d.button(i);
        EXPECT_EQ(b->m_sKey, QString::fromLatin1(buttons[i].key));
        EXPECT_EQ(b->m_sLabel, QString::fromUtf8(buttons[i].label));
        EXPECT_EQ(d.dock->FilterLabels()[i], QString::fromUtf8(buttons[i].label));
        EXPECT_TRUE(b->isCheckable());
        EXPECT_EQ(b->isChecked(), i == 0);
        // Every filter button has a fixed width, 126, except button 12 (favourites), which is
        // fixed at 254.
        const int width = i == 12 ? 254 : 126;
        EXPECT_EQ(b->minimumWidth(), width);
        EXPECT_EQ(b->maximumWidth(), width);
        if (buttons[i].height > 0) {
            EXPECT_EQ(b->minimumHeight(), buttons[i].height);
            EXPECT_EQ(b->maximumHeight(), buttons[i].height);
        } else {
            EXPECT_EQ(b->maximumHeight(), QWIDGETSIZE_MAX);
        }
    }
    EXPECT_EQ(d.button(12)->icon().name(), QStringLiteral("PresetFavourite"));

    struct Tool { QPushButton* button; const char* icon; const char* text; const char* tip; QSize size; };
    const Tool tools[] = {
        {d.dock->GalleryButton(), "Gallery", nullptr, "tooltip Galerie erstellen", {109, 26}},
        // Its icon "HDRBrowser" comes with the preset browser window.
        {d.dock->PresetBrowserButton(), nullptr, nullptr, "tooltip PresetBrowser erstellen", {32, 26}},
        {d.dock->CombineButton(), "PresetCombiner", nullptr, "tooltip Votreinstellungen kombinieren", {109, 26}},
        {d.dock->ImportButton(), nullptr, "Preset Import", "Tooltip Preset Import", {109, 28}},
        {d.dock->ShopButton(), "ShopPage", nullptr, "Tooltip Shop", {32, 32}},
        {d.dock->ExportButton(), nullptr, "Preset Export", "Tooltip Preset Export", {109, 28}},
    };
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.tip);
        ASSERT_NE(t.button, nullptr);
        EXPECT_EQ(t.button->minimumSize(), t.size);
        EXPECT_EQ(t.button->maximumSize(), t.size);
        EXPECT_EQ(t.button->toolTip(), Tip(QString::fromLatin1(t.tip)));
        if (t.icon) {
            EXPECT_EQ(t.button->icon().name(), QString::fromLatin1(t.icon));
        }
        if (t.text) {
            EXPECT_EQ(t.button->text(), QString::fromLatin1(t.text));
        }
    }

    GUI::CLineEdit* search = d.dock->SearchLineEdit();
    EXPECT_EQ(search->minimumSize(), QSize(126, 24));
    EXPECT_EQ(search->maximumSize(), QSize(126, 24));
    EXPECT_EQ(search->maxLength(), 100);
    EXPECT_EQ(search->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(search->toolTip(), Tip("Tooltip PP Preset Suchfilter"));
    GUI::CComboBox* tags = d.dock->SearchTagComboBox();
    EXPECT_EQ(tags->minimumSize(), QSize(126, 24));
    EXPECT_EQ(tags->maximumSize(), QSize(126, 24));
    EXPECT_EQ(tags->maxVisibleItems(), 20);
    // The tag combo starts on index 1, one of the two fixed entries that carry no tag (see
    // SearchTagList).
    EXPECT_EQ(tags->currentIndex(), 1);
    EXPECT_EQ(tags->toolTip(), Tip("Tooltip PP Preset SearchTag Combobox"));

    EXPECT_EQ(d.dock->minimumHeight(), 300);
    EXPECT_EQ(d.dock->ScrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d.dock->ScrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d.dock->ScrollArea()->styleSheet(),
              QStringLiteral("QScrollArea { background-color: transparent; border: 0px solid #STYLE_MAINCOLOR-2; }"));
    EXPECT_EQ(d.dock->PresetScrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d.dock->PresetScrollArea()->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(d.dock->PresetGridLayout()->spacing(), 5);
    EXPECT_EQ(d.dock->PresetGridLayout()->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(d.dock->ContentLayout()->contentsMargins(), QMargins(5, 11, 5, 11));
    // The preview timer repeats, so background previews keep ticking until it is stopped or
    // paused.
    EXPECT_FALSE(d.dock->PreviewTimer().isSingleShot());

    QString help;
    d.dock->GetHelpText(help);
    EXPECT_EQ(help, QStringLiteral("HDRPresetsDockWidget zalmoHDRPresetsDockWidget PresetCombiner"
                                   "HDRPresetsDockWidget PresetImportExport</br>"));
}

TEST_F(PresetsDockTest, EveryIconOfTheDockAndTheTilesResolves)
{
    for (const char* name : {"PresetFavourite", "PresetFavouriteUnselected", "PresetCopy", "PresetToDefault",
                             "PresetSave", "PresetEdit", "PresetDelete", "PresetSearchTag", "Gallery",
                             "PresetCombiner", "ShopPage", "AddonItem", "AddonItemPart", "LineeditSearch"}) {
        SCOPED_TRACE(name);
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
        EXPECT_FALSE(icon.isNull());
        EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    }
}

TEST_F(ShippedDockTest, CountsAndEnabledButtons)
{
    const char* const counts[] = {"Alle: 13", "Benutzer: 1", "Natürlich: 2", "Surreal: 1", "Landschaft: 1",
                                  "Architektur: 1", "Portrait: 1", "Künstlerisch: 1", "Tonung: 2", "FX: 1",
                                  "Lichteffekt: 1", "Street-Fotografie: 1", "Favouriten"};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d->button(i)->text(), QString::fromUtf8(counts[i]));
        EXPECT_EQ(d->button(i)->isEnabled(), i != 12);
    }
    EXPECT_TRUE(d->tile(kKaputt)->m_bLoadFailed);

    d->tile(kSepia)->FavouriteButton()->click();
    EXPECT_EQ(d->button(12)->text(), QStringLiteral("Favouriten: 1"));
    EXPECT_TRUE(d->button(12)->isEnabled());
    // A failed preset is never counted as a favourite.
    d->tile(kKaputt)->FavouriteButton()->click();
    EXPECT_EQ(d->button(12)->text(), QStringLiteral("Favouriten: 1"));

    // The failed tile stays hidden whatever is checked.
    for (int i : {0, 2, 12}) {
        d->button(i)->click();
        EXPECT_FALSE(d->tile(kKaputt)->m_bVisible) << i;
    }
}

TEST_F(PresetsDockTest, ACategoryWhosePresetsAllFailedIsDisabled)
{
    program.AddSystemPreset("zalmopp_v3_00_a.ini", PresetText("A", "natural", "", "MP_calcPixelNoSuchKernel"));
    program.AddSystemPreset("zalmopp_v3_01_b.ini", PresetText("B", "tone", ""));
    DockUnderTest d;
    // Its only natural preset failed, so button 2 is disabled and its label has no count. "Alle"
    // counts just the one loaded tile.
    EXPECT_FALSE(d.button(2)->isEnabled());
    EXPECT_EQ(d.button(2)->text(), QStringLiteral("Natürlich"));
    EXPECT_TRUE(d.button(8)->isEnabled());
    EXPECT_EQ(d.button(0)->text(), QStringLiteral("Alle: 1"));
}

TEST_F(PresetsDockTest, AUserPresetOfBinaryJunkIsAFailedTileNotAnEmptyPreset)
{
    program.AddSystemPreset("zalmopp_v3_00_a.ini", PresetText("A", "natural", ""));
    QByteArray junk;
    // The bytes come from a fixed formula, so every run writes the same unreadable file.
    for (int i = 0; i < 256; ++i)
        junk.append(char((i * 37 + 11) & 0xFF));
    const QString path = UserPaths::userFolder() + "zalmopp_vu_000000.ini";
    ASSERT_TRUE(WriteBytes(path, junk));
    StdoutCapture capture;
    DockUnderTest d;
    ASSERT_EQ(d.dock->GetPresetCount(), 2);
    EXPECT_TRUE(d.tile(1)->m_bLoadFailed);
    EXPECT_FALSE(d.tile(1)->m_bVisible);
    EXPECT_FALSE(d.button(1)->isEnabled());   // no user preset to show
    EXPECT_EQ(d.button(0)->text(), QStringLiteral("Alle: 1"));
    EXPECT_TRUE(QString::fromStdString(capture.text()).contains(path + " - die Datei ist keine lesbare Voreinstellung"));
}

TEST_F(ShippedDockTest, SearchTagList)
{
    const QStringList expected = {"SearchTag Benutzer", "SearchTag leer", "Basis", "Klassisch", "Kontrast", "Weich",
                                  "Grafisch", "Tonung", "Drama", "Licht", "Kühl-Töne", "Kühl", "Töne"};
    GUI::CComboBox* combo = d->dock->SearchTagComboBox();
    ASSERT_EQ(combo->count(), expected.size());
    for (int i = 0; i < combo->count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo->itemText(i), expected[i]);
        // The first two entries are fixed labels with no tag behind them, which is why their
        // SearchTags entry is empty. Of the real tags, each word part of a multi-word tag follows
        // that tag with its own icon, e.g. "Kühl" and "Töne" after "Kühl-Töne".
        EXPECT_EQ(d->dock->SearchTags()[i], i < 2 ? QString() : expected[i]);
        const QString icon = i < 2 ? QString() : i >= 11 ? QStringLiteral("AddonItemPart") : QStringLiteral("AddonItem");
        EXPECT_EQ(combo->itemIcon(i).name(), icon);
    }
    EXPECT_EQ(combo->currentIndex(), 1);

    // A tag set on a tile rebuilds the list at once; its word parts follow it.
    {
        // The hook answers the modal input dialog by filling in the text and accepting it
        // (returning 1), so clicking the button needs no user.
        MessageAnswerHook::ScopedModal answer([](QDialog* dialog) {
            qobject_cast<QInputDialog*>(dialog)->setTextValue(QStringLiteral("Wald und Wiese"));
            return 1;
        });
        d->tile(kMine)->SearchTagButton()->click();
    }
    // Mine's old tag "Kühl-Töne" and its parts are gone. The new tag and its three word parts are
    // appended from index 10, so the list grows from 13 to 14 entries.
    EXPECT_EQ(d->dock->SearchTags().mid(10), QStringList({"Wald und Wiese", "Wald", "und", "Wiese"}));
    EXPECT_EQ(combo->count(), 14);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(ShippedDockTest, SearchAndFilterBehaviour)
{
    GUI::CLineEdit* search = d->dock->SearchLineEdit();
    GUI::CComboBox* combo = d->dock->SearchTagComboBox();

    // Clicking a category button applies its first visible preset: the parent slot receives one
    // call, for sepia.
    d->button(8)->click();   // "Tonung": applies its first preset
    ASSERT_EQ(d->parent->calls.size(), 1u);
    EXPECT_EQ(d->parent->calls[0].tile, d->tile(kSepia));
    EXPECT_EQ(d->visibleTiles(), (std::vector<int>{kSepia, kSelen}));
    d->dock->resetLabelHighlights();
    d->parent->calls.clear();

    // Typing a search switches the filter back to "Alle" and applies nothing. The combo goes to
    // index 0 because "sepia" is not a tag.
    search->setText("sepia");
    EXPECT_TRUE(d->button(0)->isChecked());
    EXPECT_FALSE(d->button(8)->isChecked());
    EXPECT_EQ(search->text(), QStringLiteral("sepia"));
    EXPECT_TRUE(d->parent->calls.empty());
    EXPECT_EQ(d->visibleTiles(), std::vector<int>{kSepia});
    EXPECT_EQ(combo->currentIndex(), 0);

    // When the text equals a tag, the combo selects that tag. An empty text puts the combo back on
    // index 1 and shows every loaded tile.
    search->setText("Kontrast");
    EXPECT_EQ(combo->currentIndex(), d->dock->SearchTags().indexOf("Kontrast"));
    EXPECT_EQ(d->visibleTiles(), (std::vector<int>{kFernsicht, kLinien, kHarter}));

    search->clear();
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(d->visibleTiles().size(), 13u);

    // Choosing a tag in the combo copies it into the search field, which then filters as typed
    // text does.
    combo->setCurrentIndex(d->dock->SearchTags().indexOf("Tonung"));
    EXPECT_EQ(search->text(), QStringLiteral("Tonung"));
    EXPECT_EQ(combo->currentIndex(), d->dock->SearchTags().indexOf("Tonung"));
    EXPECT_EQ(d->visibleTiles(), (std::vector<int>{kSepia, kSelen}));

    // A category click clears the search and the combo. It then applies the category's first tile
    // with preview -1 and highlights only that tile.
    d->button(5)->click();   // "Architektur" with a search text
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(d->visibleTiles(), std::vector<int>{kLinien});
    ASSERT_EQ(d->parent->calls.size(), 1u);
    EXPECT_EQ(d->parent->calls[0].tile, d->tile(kLinien));
    EXPECT_EQ(d->parent->calls[0].chain, d->tile(kLinien)->m_pPostProcessing);
    EXPECT_EQ(d->parent->calls[0].preview, -1);
    EXPECT_EQ(d->highlightedTiles(), std::vector<int>{kLinien});

    // The highlighted tile stays visible under "Alle": nothing is applied.
    d->button(0)->click();
    EXPECT_EQ(d->parent->calls.size(), 1u);
    EXPECT_EQ(d->dock->GetFilterCategoryName(), QStringLiteral("Alle"));

    d->tile(kGrafik)->FavouriteButton()->click();
    d->tile(kMine)->FavouriteButton()->click();
    d->button(12)->click();
    EXPECT_EQ(d->visibleTiles(), (std::vector<int>{kGrafik, kMine}));

    // A direct call only refilters.
    d->parent->calls.clear();
    d->button(12)->setChecked(false);
    d->button(9)->setChecked(true);
    // A direct call refilters from the checked states alone and applies nothing. The category name
    // follows the single checked button, and is empty when none is checked.
    d->dock->filterButtonClicked();
    EXPECT_EQ(d->visibleTiles(), std::vector<int>{kDramatisch});
    EXPECT_TRUE(d->parent->calls.empty());
    EXPECT_EQ(d->dock->GetFilterCategoryName(), QStringLiteral("FX"));
    d->button(9)->setChecked(false);
    EXPECT_EQ(d->dock->GetFilterCategoryName(), QString());
}

TEST_F(ShippedDockTest, ResetSearchFilterDoesNotRefilter)
{
    d->dock->SearchLineEdit()->setText("sepia");
    ASSERT_EQ(d->visibleTiles(), std::vector<int>{kSepia});
    // Only the search field and the combo are reset. The tiles stay filtered as they were until
    // the next refilter.
    d->dock->ResetSearchFilter();
    EXPECT_TRUE(d->dock->SearchLineEdit()->text().isEmpty());
    EXPECT_EQ(d->dock->SearchTagComboBox()->currentIndex(), 1);
    EXPECT_EQ(d->visibleTiles(), std::vector<int>{kSepia});
}

TEST_F(ShippedDockTest, FavouritesViewFollowsTheFavouriteButtons)
{
    d->tile(kSepia)->FavouriteButton()->click();
    d->button(12)->click();
    EXPECT_EQ(d->visibleTiles(), std::vector<int>{kSepia});
    // Marked while the view is checked: refiltered at once.
    d->tile(kHaut)->FavouriteButton()->click();
    EXPECT_TRUE(d->button(12)->isChecked());
    EXPECT_EQ(d->visibleTiles(), (std::vector<int>{kHaut, kSepia}));
    EXPECT_EQ(d->button(12)->text(), QStringLiteral("Favouriten: 2"));
    // The view becomes empty: the button is disabled and "Alle" takes over.
    d->tile(kHaut)->FavouriteButton()->click();
    d->tile(kSepia)->FavouriteButton()->click();
    EXPECT_FALSE(d->button(12)->isEnabled());
    EXPECT_FALSE(d->button(12)->isChecked());
    EXPECT_TRUE(d->button(0)->isChecked());
    EXPECT_EQ(d->button(12)->text(), QStringLiteral("Favouriten"));
    EXPECT_EQ(d->visibleTiles().size(), 13u);
}

TEST_F(ShippedDockTest, LayoutDockedAndFloating)
{
    // Construction puts no tile into the grid; the first resize lays them out.
    EXPECT_EQ(d->dock->PresetGridLayout()->count(), 0);
    // The post-processing dock asks the seam whether the dock is shown.
    const PresetsDockServices* seam = d->dock;
    EXPECT_FALSE(seam->isDockVisible());
    d->parent->resize(1000, 900);
    d->parent->show();
    d->dock->show();
    EXPECT_TRUE(seam->isDockVisible());
    d->dock->resize(282, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->dock->minimumWidth(), 282);
    EXPECT_EQ(d->dock->maximumWidth(), 282);
    QGridLayout* grid = d->dock->PresetGridLayout();
    // The failed tile is left out of the grid, so only 13 of the 14 tiles are placed, one per row,
    // while docked.
    ASSERT_EQ(grid->count(), 13);
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(row, i);
    }
    EXPECT_TRUE(d->tile(kKaputt)->isHidden());
    // The width margin is 12 in both states. The height margin below the filter panel is 55 when
    // docked and 30 when floating.
    EXPECT_EQ(d->dock->PresetScrollArea()->width(), d->dock->width() - 12);
    EXPECT_EQ(d->dock->PresetScrollArea()->height(), d->dock->height() - d->dock->FilterPanel()->height() - 55);

    d->dock->setFloating(true);
    d->dock->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d->dock->minimumWidth(), 282);
    // Floating lifts the maximum width to QWIDGETSIZE_MAX while keeping the 282 minimum.
    EXPECT_EQ(d->dock->maximumWidth(), 16777215);
    d->dock->resize(600, 900);
    QCoreApplication::processEvents();
    ASSERT_EQ(d->dock->width(), 600);
    // A cell is the tile width plus 8. For example, a 250-pixel tile gives 600 / 258 = 2 columns,
    // and tile i lands in row i / 2, column i % 2.
    const int columns = 600 / (d->tile(0)->width() + 8);
    ASSERT_GE(columns, 2);
    ASSERT_EQ(grid->count(), 13);
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, i / columns);
        EXPECT_EQ(column, i % columns);
    }
    EXPECT_EQ(d->dock->PresetScrollArea()->width(), 588);
    EXPECT_EQ(d->dock->PresetScrollArea()->height(), d->dock->height() - d->dock->FilterPanel()->height() - 30);

    // Narrower than one cell: still one column.
    d->dock->setMinimumWidth(0);
    // At 150 pixels the division gives 0 columns, yet the tiles are still laid out in a single
    // column.
    d->dock->resize(150, 900);
    d->dock->LayoutPresetGroupBoxes();
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(row, i);
    }
}

TEST_F(ShippedDockTest, ClickingATileAppliesItAndSelectsOnlyIt)
{
    d->tile(kHaut)->SetHighlighted(true);
    std::vector<int> highlightedDuringCall;
    // The hook records the highlights at the moment the parent's slot is called. It shows that the
    // old highlight is still in place then, and that the clicked tile is highlighted only after
    // the apply call.
    d->parent->onCall = [&] { highlightedDuringCall = d->highlightedTiles(); };
    QTest::mouseClick(d->tile(kSepia)->ImageLabel(), Qt::LeftButton);
    ASSERT_EQ(d->parent->calls.size(), 1u);
    EXPECT_EQ(d->parent->calls[0].tile, d->tile(kSepia));
    EXPECT_EQ(d->parent->calls[0].chain, d->tile(kSepia)->m_pPostProcessing);
    EXPECT_EQ(d->parent->calls[0].preview, -1);
    EXPECT_EQ(highlightedDuringCall, std::vector<int>{kHaut});
    EXPECT_EQ(d->highlightedTiles(), std::vector<int>{kSepia});

    // Clicked again: still the selected tile.
    QTest::mouseClick(d->tile(kSepia)->ImageLabel(), Qt::LeftButton);
    EXPECT_EQ(d->parent->calls.size(), 2u);
    EXPECT_EQ(d->highlightedTiles(), std::vector<int>{kSepia});
    EXPECT_EQ(d->dock->GetSelectedPresetBox(), d->tile(kSepia));

    // A direct labelClicked call takes the same path as a mouse click and also applies with
    // preview -1.
    d->dock->labelClicked(d->tile(kNeutral));
    ASSERT_EQ(d->parent->calls.size(), 3u);
    EXPECT_EQ(d->parent->calls[2].tile, d->tile(kNeutral));
    EXPECT_EQ(d->parent->calls[2].preview, -1);
}

TEST_F(ShippedDockTest, SmallOperations)
{
    QSignalSpy combine(d->dock, &HDRPresetsDockWidget::combineClicked);
    d->dock->CombineButton()->click();
    EXPECT_EQ(combine.count(), 1);
    EXPECT_EQ(statistics.count("m_iPresetCombinerOpened"), 1);
    EXPECT_TRUE(main.usage.contains("0405_PresetCombiner"));

    d->dock->ShopButton()->click();
    EXPECT_EQ(main.homepageOpened, 1);

    std::vector<int> operatorCounts;
    for (int i = 0; i < d->dock->GetPresetCount(); ++i)
        operatorCounts.push_back(d->tile(i)->m_pPostProcessing->GetOperatorCount());
    ASSERT_GT(operatorCounts[kSepia], 0);
    ASSERT_GT(operatorCounts[kMine], 0);
    // The operators are emptied and reset is enabled on three tiles. DisableAllPresets must then
    // restore every tile's operator count from its file and clear reset on all of them.
    for (int i : {kNeutral, kSepia, kMine}) {
        d->tile(i)->m_pPostProcessing->Operators().clear();
        d->tile(i)->SetResetEnabled(true);
    }
    d->dock->DisableAllPresets();
    for (int i = 0; i < d->dock->GetPresetCount(); ++i) {
        EXPECT_EQ(d->tile(i)->m_pPostProcessing->GetOperatorCount(), operatorCounts[size_t(i)]) << i;
        EXPECT_FALSE(d->tile(i)->IsResetEnabled()) << i;
    }

    d->tile(kHaut)->m_bApplied = true;
    d->dock->resetCalculatedStates();
    EXPECT_FALSE(d->tile(kHaut)->m_bApplied);

    d->parent->resize(600, 500);
    d->parent->show();
    d->dock->show();
    d->dock->resize(282, 500);
    QCoreApplication::processEvents();
    QScrollBar* vertical = d->dock->PresetScrollArea()->verticalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);
    // ScrollToEnd moves both scroll bars to their maxima.
    d->dock->ScrollToEnd();
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_EQ(d->dock->PresetScrollArea()->horizontalScrollBar()->value(),
              d->dock->PresetScrollArea()->horizontalScrollBar()->maximum());

    // The selected tile is brought into view.
    QWidget* viewport = d->dock->PresetScrollArea()->viewport();
    // This gives the number of pixel rows of tile i that lie inside the viewport; 0 means the tile
    // is scrolled fully out of view.
    auto shownRows = [&](int i) {
        const QRect onViewport(d->tile(i)->mapTo(viewport, QPoint(0, 0)), d->tile(i)->size());
        return onViewport.intersected(viewport->rect()).height();
    };
    // After ScrollToEnd, sepia is out of view. That precondition is what lets
    // EnsureSelectedVisible prove it scrolls.
    ASSERT_EQ(shownRows(kSepia), 0);
    d->tile(kSepia)->SetHighlighted(true);
    d->dock->EnsureSelectedVisible();
    EXPECT_GT(shownRows(kSepia), 0);

    d->dock->PausePreviewTimer();
    EXPECT_FALSE(d->dock->PreviewTimer().isActive());
    d->dock->ResumePreviewTimer();
    EXPECT_TRUE(d->dock->PreviewTimer().isActive());
    EXPECT_EQ(d->dock->PreviewTimer().interval(), 20);
}

TEST_F(ShippedDockTest, PreviewTicks)
{
    RecordingRunner runner;
    PhotoSeries photo;
    d->parent->show();
    d->dock->show();

    struct Case { const char* what; int button; std::vector<std::vector<int>> perTick; };
    // Traces: under "Alle" each tick adds the next two tiles in tile order. Under "Tonung" a tick
    // takes the next tone tile and the next of all tiles. The third tick finds no tone tile left
    // and adds only kFernsicht. Under "Favouriten" the expected sets grow by one tile per tick.
    const Case cases[] = {
        {"Alle: the next two in tile order", 0, {{0, 1}, {0, 1, 2, 3}}},
        {"Tonung: the first tone tile, then the first of any", 8,
         {{kNeutral, kSepia}, {kNeutral, kAusgewogen, kSepia, kSelen}, {kNeutral, kAusgewogen, kFernsicht, kSepia, kSelen}}},
        {"Favouriten: one per tick", 12, {{0}, {0, 1}}},
    };
    d->tile(kHaut)->FavouriteButton()->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < d->dock->GetPresetCount(); ++i)
            d->tile(i)->m_bPreviewCalculated = false;
        for (_QPushButton* b : d->dock->FilterButtons())
            b->setChecked(false);
        d->button(c.button)->setChecked(true);
        // Pausing keeps the timer from adding ticks. Each manual tick then restarts it at 20 ms
        // and leaves nothing busy.
        d->dock->PausePreviewTimer();
        for (const std::vector<int>& expected : c.perTick) {
            d->tick();
            EXPECT_EQ(d->previewed(), expected);
            EXPECT_TRUE(d->dock->PreviewTimer().isActive());
            EXPECT_EQ(d->dock->PreviewTimer().interval(), 20);
            EXPECT_EQ(d->dock->PreviewBusy(), 0);
        }
    }

    // A preview renders the chain on the photograph into the tile.
    EXPECT_FALSE(d->tile(kNeutral)->ImageLabel()->pixmap().isNull());
    EXPECT_FALSE(runner.calls().empty());

    // Hidden and failed tiles are computed too; once all are done a tick computes nothing.
    for (int t = 0; t < 20; ++t)
        d->tick();
    EXPECT_EQ(d->previewed().size(), 14u);
    runner.clear();
    d->tick();
    EXPECT_TRUE(runner.calls().empty());

    // A hidden dock computes nothing and keeps the timer running.
    for (int i = 0; i < d->dock->GetPresetCount(); ++i)
        d->tile(i)->m_bPreviewCalculated = false;
    d->dock->ResumePreviewTimer();
    d->dock->hide();
    // While the dock is hidden, a tick computes no preview but leaves the timer running.
    d->tick();
    EXPECT_TRUE(d->previewed().empty());
    EXPECT_EQ(d->dock->PreviewBusy(), 0);
    EXPECT_TRUE(d->dock->PreviewTimer().isActive());
}

TEST_F(ShippedDockTest, StopPreviewCalculation)
{
    RecordingRunner runner;
    PhotoSeries photo;
    d->parent->show();
    d->dock->show();

    // No tick running: the timer stops and the call returns.
    d->dock->ResumePreviewTimer();
    d->dock->StopPreviewCalculation();
    EXPECT_FALSE(d->dock->PreviewTimer().isActive());

    // From inside a tick: the tick leaves the timer stopped and computes nothing more.
    int stops = 0;
    // The first kernel call stops the calculation from inside the tick. The tick finishes only
    // tile 0, leaves the timer stopped and sets the busy count back to 0.
    runner.setAction([&](const KernelCall&, unsigned short*, unsigned short*) {
        if (stops++ == 0)
            d->dock->StopPreviewCalculation();
        return 0;
    });
    d->tick();
    EXPECT_EQ(stops > 0, true);
    EXPECT_FALSE(d->dock->PreviewTimer().isActive());
    EXPECT_EQ(d->previewed(), std::vector<int>{0});
    EXPECT_EQ(d->dock->PreviewBusy(), 0);

    // The next tick runs normally again.
    runner.setAction(nullptr);
    // The next tick computes two tiles again (1 and 2) and restarts the timer.
    d->tick();
    EXPECT_EQ(d->previewed(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(d->dock->PreviewTimer().isActive());
}

TEST_F(ShippedDockTest, RecalculatePresetsSelectsAppliesAndRestarts)
{
    struct Case
    {
        const char* what;
        std::function<void()> before;
        std::vector<int> highlighted;
        int selected;
        bool argument;
    };
    const Case cases[] = {
        {"tile 4 applied, an older highlight stays",
         [&] { d->tile(kHaut)->m_bApplied = true; d->tile(kAusgewogen)->SetHighlighted(true); },
         {kAusgewogen, kHaut}, kHaut, true},
        {"none applied, tile 2 the first visible",
         [&] { d->tile(0)->m_bVisible = false; d->tile(1)->m_bVisible = false; }, {kFernsicht}, kFernsicht, true},
        {"none applied, none visible",
         [&] { for (int i = 0; i < d->dock->GetPresetCount(); ++i) d->tile(i)->m_bVisible = false; }, {}, kNeutral, true},
        {"false behaves as true", [&] { d->tile(kSepia)->m_bApplied = true; }, {kSepia}, kSepia, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->dock->resetLabelHighlights();
        d->dock->resetCalculatedStates();
        d->dock->setAllVisibleStates();
        for (int i = 0; i < d->dock->GetPresetCount(); ++i)
            d->tile(i)->m_bPreviewCalculated = true;
        c.before();
        d->parent->calls.clear();
        main.resetFlagCleared = 0;
        // Non-negative positions are stored so the test can see the recalculation reset both to
        // -1.
        d->dock->SetRestoreScrollPositions(0, 0);
        d->dock->RecalculatePresets(c.argument);

        EXPECT_EQ(d->highlightedTiles(), c.highlighted);
        ASSERT_EQ(d->parent->calls.size(), 2u);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(d->parent->calls[size_t(k)].tile, d->tile(c.selected));
            EXPECT_EQ(d->parent->calls[size_t(k)].chain, d->tile(c.selected)->m_pPostProcessing);
        }
        // The selected tile goes to the parent twice: first with preview 1, then with preview 0.
        EXPECT_EQ(d->parent->calls[0].preview, 1);
        EXPECT_EQ(d->parent->calls[1].preview, 0);
        EXPECT_EQ(d->previewed(), std::vector<int>{c.selected});
        EXPECT_TRUE(d->dock->PreviewTimer().isActive());
        EXPECT_EQ(d->dock->PreviewTimer().interval(), 20);
        EXPECT_EQ(d->dock->RestoreScrollVertical(), -1);
        EXPECT_EQ(d->dock->RestoreScrollHorizontal(), -1);
        EXPECT_EQ(main.resetFlagCleared, 1);
    }
}

TEST_F(ShippedDockTest, RecalculatePresetsRestoresTheScrollPositions)
{
    d->parent->resize(600, 500);
    d->parent->show();
    d->dock->show();
    d->dock->resize(282, 500);
    QCoreApplication::processEvents();
    QScrollBar* vertical = d->dock->PresetScrollArea()->verticalScrollBar();
    ASSERT_GT(vertical->maximum(), 40);
    // Vertical 40 is applied once. Horizontal -1 leaves that bar alone. A second recalculation no
    // longer moves the vertical bar.
    d->dock->SetRestoreScrollPositions(40, -1);
    d->dock->RecalculatePresets(true);
    EXPECT_EQ(vertical->value(), 40);
    vertical->setValue(0);
    d->dock->RecalculatePresets(true);   // forgotten after one use
    EXPECT_EQ(vertical->value(), 0);
}

TEST_F(ShippedDockTest, ClearPreviewsAndTheSetAllOperations)
{
    RecordingRunner runner;
    QPixmap marker(8, 8);
    marker.fill(Qt::green);
    for (int i = 0; i < d->dock->GetPresetCount(); ++i)
        d->tile(i)->ImageLabel()->setPixmap(marker);
    d->dock->ResumePreviewTimer();
    // ClearPreviews stops the timer and empties every tile's picture.
    d->dock->ClearPreviews();
    EXPECT_FALSE(d->dock->PreviewTimer().isActive());
    for (int i = 0; i < d->dock->GetPresetCount(); ++i)
        EXPECT_TRUE(d->tile(i)->ImageLabel()->pixmap().isNull()) << i;

    d->button(8)->click();   // most tiles hidden now
    // The set-all operations reach every tile, including the hidden ones, and mark each tile's
    // preview as not calculated. They run no kernel, as the empty runner record shows.
    d->dock->SetAllPresetsGreyScale(0.3f, 0.7f);
    d->dock->SetAllPresetsFilmType(8);
    d->dock->SetAllPresetsStructure(2, 0.5f, 0.1f, 0.2f, 0.3f, 0.4f, true, 11, 12, 13, 14);
    for (int i = 0; i < d->dock->GetPresetCount(); ++i) {
        SCOPED_TRACE(i);
        const CPostProcessing* chain = d->tile(i)->m_pPostProcessing;
        EXPECT_EQ(chain->GetFactorA(), 0.3f);
        EXPECT_EQ(chain->GetFactorB(), 0.7f);
        EXPECT_EQ(chain->GetFlags(), 8);
        EXPECT_EQ(chain->GetStructureType(), 2);
        EXPECT_EQ(chain->GetStructureSmoothing(), 0.5f);
        EXPECT_EQ(chain->GetCategoryStrength(0), 0.1f);
        EXPECT_EQ(chain->GetCategoryStrength(3), 0.4f);
        EXPECT_TRUE(chain->GetShowStructure());
        EXPECT_EQ(chain->GetDetectionColour(0), 11);
        EXPECT_EQ(chain->GetDetectionColour(3), 14);
        EXPECT_FALSE(d->tile(i)->m_bPreviewCalculated);
    }
    EXPECT_TRUE(runner.calls().empty());
}
