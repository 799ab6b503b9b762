// The presets dock in project files: selection, scroll positions, filter buttons and changed presets.

#include "preset_files_test_support.h"
#include "presets_test_support.h"

#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "post_processing.h"

#include "model/project_participant.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Fixture for the project tests: every shipped preset is installed into the sandbox, and a data
// folder is created beside it. The dock itself is only built when a test calls MakeDock, so a test
// can first place user or add-on preset files that discovery must find.
class PresetsDockProjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Resources::selectIconTheme();
        sandbox.installAllShipped();
        // mkpath creates the folder before any test runs, because SaveProject and LoadProject
        // receive this path and some tests write leftover preset files into it before saving.
        data = sandbox.outsideFolder() + "/project.tessarodata";
        QDir().mkpath(data);
    }
    // MakeDock shows the parent before the dock, then lays out the tiles explicitly and processes
    // events. This gives the scroll bars real maxima before a test reads or sets them. The
    // 282-pixel width is the docked width that LayoutDockedAndFloating expects.
    HDRPresetsDockWidget& MakeDock()
    {
        dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Voreinstellungen"), &parent);
        parent.resize(300, 720);
        parent.show();   // a child of a hidden parent is never laid out
        dock->resize(282, 700);
        dock->show();
        // Construction puts no tile into the grid, so without this call the preset scroll area
        // would have nothing to scroll.
        dock->LayoutPresetGroupBoxes();
        QCoreApplication::processEvents();
        return *dock;
    }
    // Tile matches on the bare file name, so it finds a tile whether its preset came from the
    // shipped, user or add-on folder. It returns nullptr when no tile has that name.
    HDRPresetGroupBox* Tile(const QString& fileName) const
    {
        for (HDRPresetGroupBox* tile : dock->PresetGroupBoxes())
            if (QFileInfo(tile->m_pPostProcessing->GetFilePath()).fileName() == fileName)
                return tile;
        return nullptr;
    }
    QString NewProjectFile()
    {
        // Each call returns a new file, p1, p2 and so on, because the counter starts at 0 and is
        // pre-incremented. Keys from one save or load therefore never leak into the next.
        return sandbox.outsideFolder() + QString("/p%1.tessaroProject").arg(++projects);
    }
    // Indices follow the panel order checked in PanelControls: 0 is "Alle", 8 "Tonung" and 12
    // "Favouriten".
    std::vector<int> CheckedButtons() const
    {
        std::vector<int> checked;
        for (int i = 0; i < int(dock->FilterButtons().size()); ++i)
            if (dock->FilterButtons()[i]->isChecked())
                checked.push_back(i);
        return checked;
    }
    // m_bApplied is what a load restores from "PresetsDock/Selected". The highlight frame is a
    // separate state that only RecalculatePresets sets again.
    std::vector<int> AppliedTiles() const
    {
        std::vector<int> applied;
        for (int i = 0; i < dock->GetPresetCount(); ++i)
            if (dock->GetPresetBox(i)->m_bApplied)
                applied.push_back(i);
        return applied;
    }
    std::vector<int> HighlightedTiles() const
    {
        std::vector<int> highlighted;
        for (int i = 0; i < dock->GetPresetCount(); ++i)
            if (dock->GetPresetBox(i)->IsHighlighted())
                highlighted.push_back(i);
        return highlighted;
    }

    PresetFilesSandbox sandbox;
    FakePresetsMainWindow main;
    FakePresetsOptions options;
    FakeDockParent parent;
    // The dock is declared after parent, so it is destroyed first. The parent would otherwise
    // delete its Qt child, and the unique_ptr would then delete the dock a second time.
    std::unique_ptr<HDRPresetsDockWidget> dock;
    QString data;
    int projects = 0;
};

TEST_F(PresetsDockProjectTest, TheDockTakesPartInProjectsForItsLife)
{
    // The check scans every participant slot up to MaxParticipants and compares pointers. The
    // pointer is never dereferenced, so it stays usable for the check after the dock is gone.
    auto registered = [](const IProject* p) {
        for (int i = 0; i < IProject::MaxParticipants; ++i)
            if (IProject::Slot(i) == p)
                return true;
        return false;
    };
    const IProject* participant = &MakeDock();
    EXPECT_TRUE(registered(participant));
    dock.reset();
    EXPECT_FALSE(registered(participant));
}

TEST_F(PresetsDockProjectTest, SaveWritesSelectionScrollAndFilterButtons)
{
    HDRPresetsDockWidget& d = MakeDock();
    // Clicking a filter button applies its first preset and highlights it. resetLabelHighlights
    // clears that highlight, so only the two tiles set below are highlighted when the save runs.
    d.FilterButtons()[0]->click();
    d.resetLabelHighlights();
    d.GetPresetBox(1)->SetHighlighted(true);
    d.GetPresetBox(2)->SetHighlighted(true);   // the last highlighted one counts
    QScrollBar* vertical = d.PresetScrollArea()->verticalScrollBar();
    // setValue clamps to the maximum. Without this check, too short a list would silently save a
    // smaller position and the expectation on 120 would not test the save.
    ASSERT_GE(vertical->maximum(), 120);
    vertical->setValue(120);
    d.PresetScrollArea()->horizontalScrollBar()->setValue(0);
    // setChecked bypasses the click handler, so the saved filter state is exactly button 8 checked
    // and button 0 unchecked, and nothing is applied or refiltered.
    d.FilterButtons()[8]->setChecked(true);
    d.FilterButtons()[0]->setChecked(false);

    const QString file = NewProjectFile();
    {
        QSettings project(file, QSettings::IniFormat);
        // SaveAll reaches the dock through its participant slot. The scope closes this QSettings
        // so its contents are on disk before a second QSettings reads the file back.
        IProject::SaveAll(&project, data);
    }
    QSettings project(file, QSettings::IniFormat);
    EXPECT_EQ(project.value("PresetsDock/Selected").toInt(), 2);
    EXPECT_EQ(project.value("PresetsDock/ScrollVerPos").toInt(), 120);
    EXPECT_EQ(project.value("PresetsDock/ScrollHorPos").toInt(), 0);
    // All thirteen button keys (0 through 12) must be written, unchecked ones included. A load can
    // therefore tell "saved as unchecked" apart from "missing".
    for (int i = 0; i <= 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(project.contains(QString("Filter/Button%1").arg(i)));
        EXPECT_EQ(project.value(QString("Filter/Button%1").arg(i)).toBool(), i == 8);
    }

    d.resetLabelHighlights();
    const QString second = NewProjectFile();
    {
        QSettings p(second, QSettings::IniFormat);
        d.SaveProject(&p, data);
    }
    // With no tile highlighted, the saved selection is -1.
    EXPECT_EQ(QSettings(second, QSettings::IniFormat).value("PresetsDock/Selected").toInt(), -1);
}

TEST_F(PresetsDockProjectTest, ChangedPresetsGoIntoTheDataFolderUnderTheirOwnNames)
{
    const QString userPath = ProgramFolder::AddUserPreset("zalmopp_vu_000003.ini", PresetText("Mine", "user", ""));
    HDRPresetsDockWidget& d = MakeDock();
    HDRPresetGroupBox* sepia = Tile("zalmopp_v3_06_sepia.ini");
    HDRPresetGroupBox* mine = Tile("zalmopp_vu_000003.ini");
    const QString sepiaPath = sepia->m_pPostProcessing->GetFilePath();
    const QByteArray sepiaBytes = PresetFilesSandbox::read(sepiaPath);
    const QByteArray mineBytes = PresetFilesSandbox::read(userPath);
    // A tile counts as changed for the save when its reset is enabled. Here each changed tile also
    // gets a new display name, so the saved copy can be told apart from the original.
    sepia->m_pPostProcessing->SetDisplayName("Sepia geändert");
    sepia->SetResetEnabled(true);
    mine->m_pPostProcessing->SetDisplayName("Mine geändert");
    mine->SetResetEnabled(true);
    // Files a former save left, add-on presets included.
    PresetFilesSandbox::write(data + "/zalmopp_v3_00_neutral.ini", "[General]\n");
    PresetFilesSandbox::write(data + "/mine_va_old.ini", "[General]\n");
    PresetFilesSandbox::write(data + "/timeline.ini", "[General]\n");

    QSettings project(NewProjectFile(), QSettings::IniFormat);
    d.SaveProject(&project, data);
    // The save removed the two preset files a former save had left, the add-on one included. It
    // kept timeline.ini and wrote only the two changed presets, each under its own file name.
    EXPECT_EQ(PresetFilesSandbox::names(data),
              QStringList({"timeline.ini", "zalmopp_v3_06_sepia.ini", "zalmopp_vu_000003.ini"}));
    QSettings sepiaSaved(data + "/zalmopp_v3_06_sepia.ini", QSettings::IniFormat);
    EXPECT_EQ(sepiaSaved.value("DisplayName").toString(), QString("Sepia geändert"));
    // The copy keeps the source's other keys (category and time stamp) and replaces only the
    // display name.
    EXPECT_EQ(sepiaSaved.value("Category").toString(), QString("tone"));
    EXPECT_EQ(sepiaSaved.value("TimeStamp").toLongLong(), 1765000006);
    EXPECT_EQ(QSettings(data + "/zalmopp_vu_000003.ini", QSettings::IniFormat).value("DisplayName").toString(),
              QString("Mine geändert"));
    // Saving copies and never moves: the original files keep their bytes, and the tiles still
    // point at them.
    EXPECT_EQ(PresetFilesSandbox::read(sepiaPath), sepiaBytes);
    EXPECT_EQ(PresetFilesSandbox::read(userPath), mineBytes);
    EXPECT_EQ(sepia->m_pPostProcessing->GetFilePath(), sepiaPath);
    EXPECT_EQ(mine->m_pPostProcessing->GetFilePath(), userPath);

    // A second save into the same folder keeps only what is changed now.
    sepia->SetResetEnabled(false);
    QSettings again(NewProjectFile(), QSettings::IniFormat);
    d.SaveProject(&again, data);
    // Once sepia's reset is disabled, the next save deletes its copy from the data folder.
    EXPECT_EQ(PresetFilesSandbox::names(data), QStringList({"timeline.ini", "zalmopp_vu_000003.ini"}));
}

TEST_F(PresetsDockProjectTest, LoadRestoresSelectionFiltersAndScrollPositions)
{
    // Each case writes only the listed keys into a fresh project file, then loads it into a new
    // dock. A missing key is thus read as absent, not as a saved default.
    struct Case {
        const char* what;
        QList<QPair<QString, QVariant>> keys;
        bool favouriteExists;        // tile 5 is a favourite
        std::vector<int> applied;    // after the load
        std::vector<int> checked;    // after the load
        std::vector<int> highlightedAfterRecalculation;
    };
    const auto all = QPair<QString, QVariant>("Filter/Button0", true);
    // Traces: "selected 99" is out of range, so nothing is applied and the recalculation
    // highlights tile 0, the first visible one. "no keys at all" applies tile 0, which shows that
    // a missing selection is treated differently from -1. It also checks no button, so every tile
    // is hidden. When "Favouriten" or "Benutzer" would show no tile, "Alle" is checked instead.
    // The same happens when the applied tile is not a favourite.
    const Case cases[] = {
        {"selected 2", {{"PresetsDock/Selected", 2}, all}, false, {2}, {0}, {2}},
        {"selected -1", {{"PresetsDock/Selected", -1}, all}, false, {}, {0}, {0}},
        {"selected 99", {{"PresetsDock/Selected", 99}, all}, false, {}, {0}, {0}},
        {"no keys at all", {}, false, {0}, {}, {0}},
        {"tone checked", {{"PresetsDock/Selected", 6}, {"Filter/Button8", true}}, false, {6}, {8}, {6}},
        {"favourites checked, none left", {{"Filter/Button12", true}, {"Filter/Button1", true}}, false, {0}, {0}, {0}},
        {"favourites checked, the applied one is none", {{"PresetsDock/Selected", 3}, {"Filter/Button12", true}}, true,
         {3}, {0}, {3}},
        {"favourites checked, the applied one is one", {{"PresetsDock/Selected", 5}, {"Filter/Button12", true}}, true,
         {5}, {12}, {5}},
        {"user checked without user presets", {{"Filter/Button1", true}}, false, {0}, {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDRPresetsDockWidget& d = MakeDock();
        if (c.favouriteExists)
            HDRPresetGroupBox::SetFavourite(true, d.GetPresetBox(5)->m_pPostProcessing->GetFilePath());
        // This highlight is set before the load to prove that the load clears existing highlights.
        d.GetPresetBox(1)->SetHighlighted(true);
        const QString file = NewProjectFile();
        {
            QSettings write(file, QSettings::IniFormat);
            for (const auto& k : c.keys) write.setValue(k.first, k.second);
        }
        QSettings project(file, QSettings::IniFormat);
        parent.calls.clear();
        d.LoadProject(&project, data);

        EXPECT_TRUE(parent.calls.empty()) << "the load applies nothing";
        EXPECT_EQ(AppliedTiles(), c.applied);
        EXPECT_TRUE(HighlightedTiles().empty());
        EXPECT_EQ(CheckedButtons(), c.checked);
        if (c.checked.empty()) {
            for (const HDRPresetGroupBox* tile : d.PresetGroupBoxes()) EXPECT_FALSE(tile->m_bVisible);
        }
        if (c.checked == std::vector<int>{8}) {
            for (const HDRPresetGroupBox* tile : d.PresetGroupBoxes())
                EXPECT_EQ(tile->m_bVisible, tile->m_pPostProcessing->GetCategory() == "tone");
        }
        // The load leaves every tile unhighlighted. Only the recalculation highlights a tile: the
        // applied one, or else the first visible one.
        d.RecalculatePresets(true);
        EXPECT_EQ(HighlightedTiles(), c.highlightedAfterRecalculation);

        // The old dock is destroyed before the next case's MakeDock, so only one dock is ever a
        // project participant.
        dock.reset();
        QFile::remove(HDRPresetGroupBox::FavouritesFilePath());
    }
}

TEST_F(PresetsDockProjectTest, ScrollPositionsWaitForTheRecalculation)
{
    HDRPresetsDockWidget& d = MakeDock();
    const QString file = NewProjectFile();
    {
        QSettings write(file, QSettings::IniFormat);
        write.setValue("PresetsDock/ScrollVerPos", 120);
        write.setValue("PresetsDock/ScrollHorPos", 0);
        write.setValue("Filter/Button0", true);
    }
    QSettings project(file, QSettings::IniFormat);
    d.LoadProject(&project, data);
    // The load only stores the positions. They stay pending until a recalculation applies them and
    // resets both to -1.
    EXPECT_EQ(d.RestoreScrollVertical(), 120);
    EXPECT_EQ(d.RestoreScrollHorizontal(), 0);
    // The new layout and processed events give the scroll bar a maximum of at least 120. Otherwise
    // the restored value would be clamped.
    d.LayoutPresetGroupBoxes();
    QCoreApplication::processEvents();
    ASSERT_GE(d.PresetScrollArea()->verticalScrollBar()->maximum(), 120);
    d.RecalculatePresets(true);
    EXPECT_EQ(d.PresetScrollArea()->verticalScrollBar()->value(), 120);
    EXPECT_EQ(d.RestoreScrollVertical(), -1);
    EXPECT_EQ(d.RestoreScrollHorizontal(), -1);
}

TEST_F(PresetsDockProjectTest, ChangedPresetsFromTheDataFolderFindTheirTiles)
{
    QString user = PresetText("Mine", "user", "");
    // The time stamp in the user preset text is replaced so that this preset and the add-on preset
    // carry stamps of their own. The data-folder copies are matched by those stamps.
    user.replace("TimeStamp=1765000100", "TimeStamp=1766000500");
    const QString userPath = ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", user);
    QString addon = PresetText("Extra", "fx", "");
    addon.replace("TimeStamp=1765000100", "TimeStamp=1766000600");
    const QString addonPath = ProgramFolder::AddAddonPreset("zalmopp_va_x1.ini", addon);
    // The enabled add-on entry's third field is the file-name prefix that discovery matches, so
    // the add-on file gets a tile.
    main.addons[0] = {true, "Addon/ppxml", "zalmopp_va_"};
    HDRPresetsDockWidget& d = MakeDock();
    HDRPresetGroupBox* sepia = Tile("zalmopp_v3_06_sepia.ini");
    HDRPresetGroupBox* mine = Tile("zalmopp_vu_000000.ini");
    HDRPresetGroupBox* extra = Tile("zalmopp_va_x1.ini");
    ASSERT_TRUE(sepia && mine && extra);
    const QString sepiaPath = sepia->m_pPostProcessing->GetFilePath();
    const QByteArray sepiaBytes = PresetFilesSandbox::read(sepiaPath);

    QByteArray sepiaChanged = PresetFilesSandbox::read(sepiaPath);
    sepiaChanged.replace("DisplayName=Sepia", "DisplayName=Sepia Projekt");
    PresetFilesSandbox::write(data + "/zalmopp_v3_06_sepia.ini", sepiaChanged);
    QString mineChanged = user;
    mineChanged.replace("DisplayName=Mine", "DisplayName=Mine Projekt");
    // The user copy and the add-on copy are stored under file names different from their sources.
    // The only link to their tiles is the time stamp. The shipped copy keeps its file name.
    PresetFilesSandbox::write(data + "/zalmopp_vu_000007.ini", mineChanged.toUtf8());
    QString extraChanged = addon;
    extraChanged.replace("DisplayName=Extra", "DisplayName=Extra Projekt");
    PresetFilesSandbox::write(data + "/other_va_name.ini", extraChanged.toUtf8());
    // This preset has no tile to match, so the load must not add it as a new one.
    PresetFilesSandbox::write(data + "/zalmopp_v3_99_gone.ini", PresetText("Gone", "fx", "").toUtf8());

    QSettings project(NewProjectFile(), QSettings::IniFormat);
    d.LoadProject(&project, data);

    struct Case { const char* what; HDRPresetGroupBox* tile; QString name; QString path; bool save; };
    const Case cases[] = {
        {"a shipped preset by its file name", sepia, "Sepia Projekt", sepiaPath, false},
        {"a user preset by its stamp", mine, "Mine Projekt", userPath, true},
        {"an add-on preset by its stamp", extra, "Extra Projekt", addonPath, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.tile->m_pPostProcessing->GetRawDisplayName(), c.name);
        EXPECT_EQ(c.tile->m_pPostProcessing->GetFilePath(), c.path);
        EXPECT_TRUE(c.tile->IsResetEnabled());
        // Reset is enabled for every loaded change, but save only for the user and add-on tiles,
        // not for the shipped one.
        EXPECT_EQ(c.tile->IsSaveEnabled(), c.save);
    }
    EXPECT_EQ(PresetFilesSandbox::read(sepiaPath), sepiaBytes);
    for (const HDRPresetGroupBox* tile : d.PresetGroupBoxes())
        EXPECT_NE(tile->m_pPostProcessing->GetRawDisplayName(), QString("Gone"));

    // DisableAllPresets puts every tile back to the preset from its own file and clears reset
    // enabled.
    d.DisableAllPresets();
    EXPECT_EQ(sepia->m_pPostProcessing->GetRawDisplayName(), QString("Sepia"));
    EXPECT_EQ(mine->m_pPostProcessing->GetRawDisplayName(), QString("Mine"));
    EXPECT_EQ(extra->m_pPostProcessing->GetRawDisplayName(), QString("Extra"));
    EXPECT_FALSE(sepia->IsResetEnabled());
}

}  // namespace
