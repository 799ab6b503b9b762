// The presets dock's user preset files: new, copied and deleted presets, export, import with its report,
// and the dock's part of project files.

#include "preset_files_test_support.h"
#include "presets_test_support.h"

#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "post_processing.h"
#include "preset_files.h"

#include "common/message_answer_hook.h"
#include "common/user_paths.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using PresetFiles::FileOperations;

class DialogMainWindow : public FakePresetsMainWindow
{
public:
    QString lastDialogPath() const override { return lastFolder; }
    QString lastFolder;
};

class FolderOptions : public FakePresetsOptions
{
public:
    QString getPresetsPath() const override { return presets; }
    QString GetFolderSetting3() const override { return folder3; }
    QString presets, folder3;
};

// Fixture for the dock's file tests. Each test builds its dock through MakeDock, and a sandbox
// holds the user folder, an outside folder and the shipped presets.
class PresetsDockFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Resources::selectIconTheme();
        // Installs every shipped preset before any dock is built, so tiles such as the sepia
        // preset exist when a test looks them up by file name.
        sandbox.installAllShipped();
        options.safety = false;
    }
    // Destroys the dock, then resets the file-operation hooks with an empty set so that a failing
    // operation installed by one test does not carry into the next.
    void TearDown() override
    {
        dock.reset();
        PresetFiles::SetFileOperationsForTest({});
    }

    // Replaces any dock built earlier, so a loop over cases can call this once per case. The fixed
    // size and the explicit layout give the tiles and the scroll area real geometry before
    // anything is checked.
    HDRPresetsDockWidget& MakeDock()
    {
        dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Voreinstellungen"), &parent);
        dock->resize(282, 700);
        dock->LayoutPresetGroupBoxes();
        return *dock;
    }
    // Linear search over the tiles by the file name of each preset's path. It returns the first
    // match, or -1 when no tile has that name.
    int IndexOf(const QString& fileName) const
    {
        for (int i = 0; i < dock->GetPresetCount(); ++i)
            if (QFileInfo(dock->GetPresetBox(i)->m_pPostProcessing->GetFilePath()).fileName() == fileName)
                return i;
        return -1;
    }
    HDRPresetGroupBox* Tile(const QString& fileName) const { return dock->GetPresetBox(IndexOf(fileName)); }
    // The cases below use filter button 0 as all, 1 as user, 2 as natural and 12 as favourites.
    _QPushButton* Button(int i) const { return dock->FilterButtons()[i]; }
    // Returns the index of the single checked filter button, -1 when none is checked and -2 when
    // several are. For example, with buttons 0 and 3 checked, the loop sets 0 and then -2.
    int CheckedButton() const
    {
        int checked = -1;
        for (int i = 0; i < int(dock->FilterButtons().size()); ++i)
            if (Button(i)->isChecked())
                checked = checked == -1 ? i : -2;   // -2: more than one
        return checked;
    }
    // Delivers pending deferred deletions, so tiles released with deleteLater are gone before
    // counts and lookups are checked.
    void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The two-argument applications the parent received.
    std::vector<HDRPresetGroupBox*> Applied() const
    {
        // Calls with preview set to -1 are the two-argument applications. Preview calls are
        // ignored, so a test counts only real applications.
        std::vector<HDRPresetGroupBox*> tiles;
        for (const FakeDockParent::Call& c : parent.calls)
            if (c.preview == -1)
                tiles.push_back(c.tile);
        return tiles;
    }

    PresetFilesSandbox sandbox;
    DialogMainWindow main;
    FolderOptions options;
    FakePresetsStatistics statistics;
    FakeDockParent parent;
    // Declared after parent, so it is destroyed before the parent it was built with, even if
    // TearDown does not run.
    std::unique_ptr<HDRPresetsDockWidget> dock;
};

TEST_F(PresetsDockFilesTest, NewPresetFileBecomesTheLastTileAndIsApplied)
{
    struct Case { const char* what; int checkedBefore; int checkedAfter; };
    // With natural checked, the new user preset would be hidden, so the dock switches to the user
    // button (1). With all checked, the new tile is already visible and nothing switches.
    const Case cases[] = {{"natural checked: the user category is shown", 2, 1}, {"all checked: stays", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDRPresetsDockWidget& d = MakeDock();
        d.show();
        // The filter is clicked before the calls are cleared, so any application that the click
        // itself triggers does not count toward the one expected below.
        Button(c.checkedBefore)->click();
        parent.calls.clear();
        const QString path = d.createNewPresetFilePath();
        // The file must exist with content before createNewPresetFromFilePath reads it. The path
        // only names a free slot in the user folder.
        sandbox.write(path, PresetText("Mine", "user", "Eigen").toUtf8());
        const int before = d.GetPresetCount();
        d.createNewPresetFromFilePath(path);

        ASSERT_EQ(d.GetPresetCount(), before + 1);
        // Taking index before expects the new tile to be appended at the end, not sorted in among
        // the others.
        HDRPresetGroupBox* tile = d.GetPresetBox(before);
        EXPECT_EQ(tile->m_pPostProcessing->GetFilePath(), path);
        EXPECT_EQ(CheckedButton(), c.checkedAfter);
        // Only the new preset is applied (the category switch applies nothing), and it ends highlighted.
        ASSERT_EQ(Applied().size(), 1u);
        EXPECT_EQ(Applied()[0], tile);
        EXPECT_TRUE(tile->IsHighlighted());
        EXPECT_EQ(d.GetSelectedPresetBox(), tile);
        const QScrollBar* vertical = d.PresetScrollArea()->verticalScrollBar();
        // The dock scrolls to the bottom so the appended tile is in view.
        EXPECT_EQ(vertical->value(), vertical->maximum());
        d.hide();
        dock.reset();
        // Removes the file so the next case starts with the same user folder.
        QFile::remove(path);
        parent.calls.clear();
    }
}

TEST_F(PresetsDockFilesTest, CopyOfASystemPresetIsANewAppliedUserPreset)
{
    HDRPresetsDockWidget& d = MakeDock();
    HDRPresetGroupBox* sepia = Tile("zalmopp_v3_06_sepia.ini");
    ASSERT_NE(sepia, nullptr);
    const QByteArray shipped = PresetFilesSandbox::read(sepia->m_pPostProcessing->GetFilePath());
    const int before = d.GetPresetCount();
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    d.copyPresetClicked(sepia, "Mein Sepia");

    // With the user folder empty, the first copy takes the lowest user name,
    // zalmopp_vu_000000.ini.
    const QString target = sandbox.userFolder() + "zalmopp_vu_000000.ini";
    ASSERT_TRUE(QFileInfo::exists(target));
    QSettings copy(target, QSettings::IniFormat);
    EXPECT_EQ(copy.value("DisplayName").toString(), QString("Mein Sepia"));
    EXPECT_EQ(copy.value("Category").toString(), QString("user"));
    // The copy takes the new display name and the user category but keeps the sepia preset's
    // search tag. Its timestamp is the time of the copy, bounded here by the seconds before and
    // after the call.
    EXPECT_EQ(copy.value("SearchTag").toString(), QString("Tonung"));
    EXPECT_GE(copy.value("TimeStamp").toLongLong(), start);
    EXPECT_LE(copy.value("TimeStamp").toLongLong(), QDateTime::currentSecsSinceEpoch());
    // The shipped file and the in-memory stamp of the source tile stay unchanged. No temp.ini is
    // left behind in the user folder.
    EXPECT_EQ(PresetFilesSandbox::read(sepia->m_pPostProcessing->GetFilePath()), shipped);
    EXPECT_EQ(sepia->m_pPostProcessing->GetTimeStamp(), 1765000006);
    EXPECT_FALSE(QFileInfo::exists(sandbox.userFolder() + "temp.ini"));

    ASSERT_EQ(d.GetPresetCount(), before + 1);
    HDRPresetGroupBox* tile = d.GetPresetBox(before);
    EXPECT_TRUE(tile->m_bUserPreset);
    EXPECT_EQ(tile->m_pPostProcessing->GetRawDisplayName(), QString("Mein Sepia"));
    EXPECT_EQ(tile->m_pPostProcessing->GetOperatorCount(), sepia->m_pPostProcessing->GetOperatorCount());
    ASSERT_EQ(Applied().size(), 1u);
    EXPECT_EQ(Applied()[0], tile);
    EXPECT_TRUE(tile->IsHighlighted());
}

TEST_F(PresetsDockFilesTest, FailedCopyMakesNoTileAndAppliesNothing)
{
    HDRPresetsDockWidget& d = MakeDock();
    const int before = d.GetPresetCount();
    // Only the first of the three file operations is replaced, the one this copy goes through. It
    // reports failure, so no file, no tile and no call to the parent may result.
    PresetFiles::SetFileOperationsForTest({[](const QString&, const QString&) { return false; }, {}, {}});
    d.copyPresetClicked(Tile("zalmopp_v3_06_sepia.ini"), "Mein Sepia");
    EXPECT_EQ(d.GetPresetCount(), before);
    EXPECT_TRUE(PresetFilesSandbox::names(sandbox.userFolder(), "*.ini").isEmpty());
    EXPECT_TRUE(parent.calls.empty());
}

TEST_F(PresetsDockFilesTest, DeletingAUserPreset)
{
    struct Case {
        const char* what;
        int users;            // user presets present
        bool highlighted;     // the deleted one (the last user preset) is highlighted
        int checked;          // filter button checked before
        bool favourite;       // the deleted one was the only favourite (its tile took it off the list)
        bool removeFails;
        int checkedAfter;
        bool appliesFirst;
    };
    // Each row gives the user preset count, whether the victim is highlighted, the filter checked
    // before, whether it was the only favourite, whether removal fails, the filter checked after,
    // and whether the first tile gets applied. Row one: deleting the only, highlighted user preset
    // under the user filter falls back to all (0) and applies tile 0. Row four: when removal
    // fails, the file, the tile and the tag all stay, and the user filter stays checked.
    const Case cases[] = {
        {"the last user preset, highlighted, user checked", 1, true, 1, false, false, 0, true},
        {"a user preset, not highlighted, all checked", 2, false, 0, false, false, 0, false},
        {"the last favourite, favourites checked", 2, false, 12, true, false, 0, true},
        {"the file cannot be removed", 1, true, 1, false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList paths;
        // Names run zalmopp_vu_000000, 000001 and so on, with tags Nur0, Nur1 and so on. The
        // victim is the last one, so its tag Nur<users-1> belongs to no other preset.
        for (int u = 0; u < c.users; ++u)
            paths << ProgramFolder::AddUserPreset(QString::asprintf("zalmopp_vu_%06d.ini", u),
                                                   PresetText(QString("U%1").arg(u), "user", QString("Nur%1").arg(u)));
        const QString victimPath = paths.last();
        // Marked as a favourite before the dock is built, so the dock starts with this preset on
        // the favourites list.
        if (c.favourite)
            HDRPresetGroupBox::SetFavourite(true, victimPath);
        HDRPresetsDockWidget& d = MakeDock();
        Button(c.checked)->click();
        HDRPresetGroupBox* victim = Tile(QFileInfo(victimPath).fileName());
        ASSERT_NE(victim, nullptr);
        // Clears every highlight first, so that in the highlighted rows only the victim is
        // highlighted.
        d.resetLabelHighlights();
        if (c.highlighted)
            victim->SetHighlighted(true);
        if (c.favourite)
            HDRPresetGroupBox::SetFavourite(false, victimPath);   // the tile's delete button does this first
        if (c.removeFails)
            PresetFiles::SetFileOperationsForTest({{}, [](const QString&) { return false; }, {}});
        parent.calls.clear();
        const int before = d.GetPresetCount();
        const QString tag = QString("Nur%1").arg(c.users - 1);
        // Precondition: the victim's tag is listed before deletion, so its absence afterwards
        // shows the deletion removed it.
        ASSERT_TRUE(d.SearchTags().contains(tag));

        d.deletePresetClicked(victim);
        // The deleted tile goes through deferred deletion, so the events are flushed before its
        // absence is checked.
        Flush();

        EXPECT_EQ(QFileInfo::exists(victimPath), c.removeFails);
        EXPECT_EQ(d.GetPresetCount(), c.removeFails ? before : before - 1);
        EXPECT_EQ(IndexOf(QFileInfo(victimPath).fileName()) >= 0, c.removeFails);
        EXPECT_EQ(CheckedButton(), c.checkedAfter);
        EXPECT_EQ(d.SearchTags().contains(tag), c.removeFails);
        if (c.appliesFirst) {
            ASSERT_EQ(Applied().size(), 1u);
            EXPECT_EQ(Applied()[0], d.GetPresetBox(0));
        } else {
            EXPECT_TRUE(Applied().empty());
        }
        // Once the last user preset is gone, the user filter button is disabled.
        if (!c.removeFails && c.users == 1) {
            EXPECT_FALSE(Button(1)->isEnabled());
        }

        PresetFiles::SetFileOperationsForTest({});
        dock.reset();
        for (const QString& p : paths) QFile::remove(p);
        // Clears the favourites file so the next case starts with no favourites.
        QFile::remove(HDRPresetGroupBox::FavouritesFilePath());
    }
}

TEST_F(PresetsDockFilesTest, ExportWritesTheHighlightedPresetAsAUserPreset)
{
    HDRPresetsDockWidget& d = MakeDock();
    std::vector<FileDialogRequest> requests;
    QString answer;
    // Records every file dialog. An empty answer acts as a cancelled dialog, and any other answer
    // is returned as the chosen file.
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    });
    d.resetLabelHighlights();
    d.exportButtonClicked();
    // With nothing highlighted, the export returns before any dialog opens.
    EXPECT_TRUE(requests.empty()) << "no highlighted tile: no dialog";

    main.lastFolder = sandbox.outsideFolder() + "/last";
    HDRPresetGroupBox* sepia = Tile("zalmopp_v3_06_sepia.ini");
    const QByteArray own = PresetFilesSandbox::read(sepia->m_pPostProcessing->GetFilePath());
    sepia->SetHighlighted(true);
    d.exportButtonClicked();   // cancelled
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::SaveFileName);
    EXPECT_EQ(requests[0].parent, &d);
    EXPECT_EQ(requests[0].caption, QString("Preset exportieren"));
    // The suggested name is the preset's category, a space and its display name: category tone and
    // name Sepia give "tone Sepia". It is appended to the main window's last folder while the
    // presets path option is empty.
    EXPECT_EQ(requests[0].startPath, main.lastFolder + "/tone Sepia");
    EXPECT_EQ(requests[0].filter, QString("ini (*.ini)"));
    EXPECT_EQ(requests[0].selectedFilter, QString("ini (*.ini)"));
    // A cancelled export writes nothing and counts nothing.
    EXPECT_EQ(statistics.count("m_iPresetsExported"), 0);

    options.folder3 = sandbox.outsideFolder();
    options.presets = sandbox.outsideFolder() + "/presets";
    answer = sandbox.outsideFolder() + "/exported.ini";
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    d.exportButtonClicked();
    ASSERT_EQ(requests.size(), 2u);
    // Once the presets path option is set, the dialog starts there instead of the main window's
    // last folder.
    EXPECT_EQ(requests[1].startPath, options.presets + "/tone Sepia");
    QSettings exported(answer, QSettings::IniFormat);
    // Exporting a shipped preset writes it as a user preset with a fresh timestamp and the same
    // display name. The shipped source file stays as it was.
    EXPECT_EQ(exported.value("Category").toString(), QString("user"));
    EXPECT_EQ(exported.value("DisplayName").toString(), QString("Sepia"));
    EXPECT_GE(exported.value("TimeStamp").toLongLong(), start);
    EXPECT_EQ(statistics.count("m_iPresetsExported"), 1);
    EXPECT_TRUE(main.usage.contains("0604_PresetExport"));
    EXPECT_EQ(PresetFilesSandbox::read(sepia->m_pPostProcessing->GetFilePath()), own);

    // A user preset keeps its stamp.
    const QString user = sandbox.userFolder() + "zalmopp_vu_000000.ini";
    sandbox.write(user, PresetText("Mine", "user", "").toUtf8());
    d.createNewPresetFromFilePath(user);
    HDRPresetGroupBox* mine = Tile("zalmopp_vu_000000.ini");
    // The stamp is set only in memory. The exported file carrying 1700000000 shows that the export
    // writes the preset's own stamp and does not take the current time for a user preset.
    mine->m_pPostProcessing->SetTimeStamp(1700000000);
    d.resetLabelHighlights();
    mine->SetHighlighted(true);
    answer = sandbox.outsideFolder() + "/exported_user.ini";
    d.exportButtonClicked();
    EXPECT_EQ(QSettings(answer, QSettings::IniFormat).value("TimeStamp").toLongLong(), 1700000000);
}

// Adds an import driver that feeds a fixed file selection and records every message box.
class ImportTest : public PresetsDockFilesTest
{
protected:
    // Runs the import with these chosen paths; returns what the message hook saw.
    std::vector<MessageBoxRequest> Import(const QStringList& chosen)
    {
        std::vector<MessageBoxRequest> boxes;
        MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest& r) {
            fileRequests.push_back(r);
            // Every file dialog during the call returns the same chosen list. An empty list stands
            // for a cancelled dialog.
            return chosen;
        });
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            boxes.push_back(r);
            // Every message box is recorded and answered No.
            return QMessageBox::No;
        });
        dock->importButtonClicked();
        return boxes;
    }
    // Reads the bytes of a shipped preset from the sandbox, so test files can be built from it by
    // editing lines.
    QByteArray Shipped(const char* name) { return PresetFilesSandbox::read(PresetFilesSandbox::shippedPath(name)); }
    std::vector<FileDialogRequest> fileRequests;
};

TEST_F(ImportTest, EachFileIsCheckedAndReported)
{
    HDRPresetsDockWidget& d = MakeDock();
    const QString dir = sandbox.outsideFolder() + "/chosen/";
    // Five files, one for each outcome of the report. This one gets a stamp that no installed
    // preset uses, so it counts as new.
    QByteArray neu = PresetText("Neu", "user", "Frisch").toUtf8();
    neu.replace("TimeStamp=1765000100", "TimeStamp=1766000000");
    sandbox.write(dir + "neu.ini", neu);
    // Byte-identical to the installed sepia preset, so it is reported as already present.
    sandbox.write(dir + "doppelt.ini", Shipped("zalmopp_v3_06_sepia.ini"));
    QByteArray newer = Shipped("zalmopp_v3_06_sepia.ini");
    // Raising the build number by one (3376 to 3377) and giving a fresh stamp puts this file under
    // the incompatible heading.
    newer.replace("VersionBuild=3376", "VersionBuild=3377");
    newer.replace("TimeStamp=1765000006", "TimeStamp=1766000001");
    sandbox.write(dir + "neuer.ini", newer);
    QByteArray broken = Shipped("zalmopp_v3_06_sepia.ini");
    // Without its timestamp and category lines, the file is reported as faulty.
    broken.replace("TimeStamp=1765000006\n", "");
    broken.replace("Category=tone\n", "");
    sandbox.write(dir + "kaputt.ini", broken);
    QByteArray addon = Shipped("zalmopp_v3_06_sepia.ini");
    addon.replace("TimeStamp=1765000006", "TimeStamp=1766000002");
    // The zalmopp_va_ file name prefix puts the file under the add-on heading, even though its
    // content differs from sepia only in the stamp.
    sandbox.write(dir + "zalmopp_va_extra.ini", addon);
    const int before = d.GetPresetCount();

    const std::vector<MessageBoxRequest> boxes = Import({dir + "neu.ini", dir + "doppelt.ini", dir + "neuer.ini",
                                                         dir + "kaputt.ini", dir + "zalmopp_va_extra.ini"});
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].kind, FileDialogRequest::OpenFileNames);
    EXPECT_EQ(fileRequests[0].caption, QString("Presets importieren"));
    EXPECT_EQ(fileRequests[0].filter, QString("ini (*.ini)"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[0].title, QString("Preset Import Messagetitle"));
    EXPECT_TRUE(boxes[0].acceptText.isEmpty());
    EXPECT_EQ(boxes[0].rejectText, QString("Ok"));
    EXPECT_EQ(boxes[0].parent, &d);
    // One information box lists the sections in a fixed order: imported, already present,
    // incompatible, faulty, add-on. Each section is its own coloured font block, imported in green
    // and the rest in red, and sections are joined by two line breaks.
    EXPECT_EQ(boxes[0].text,
              QString::fromUtf8("<font color=\"#5fbf5f\">Importierte Presets:<br/> - neu.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - doppelt.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Inkompatible Presets:<br/> -  neuer.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - kaputt.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Zu Addons gehörende Presets:<br/> - zalmopp_va_extra.ini</font>"));

    const QString imported = sandbox.userFolder() + "zalmopp_vu_000000.ini";
    // The accepted file is copied byte for byte under the first free user name. It is the only
    // user file created.
    EXPECT_EQ(PresetFilesSandbox::read(imported), neu);
    EXPECT_EQ(PresetFilesSandbox::names(sandbox.userFolder(), "zalmopp_vu_*.ini"), QStringList{"zalmopp_vu_000000.ini"});
    ASSERT_EQ(d.GetPresetCount(), before + 1);
    EXPECT_EQ(d.GetPresetBox(before)->m_pPostProcessing->GetFilePath(), imported);
    // Only the accepted file gets a tile and is applied. The statistic, the usage entry and the
    // search tag each reflect that one import.
    ASSERT_EQ(Applied().size(), 1u);
    EXPECT_EQ(Applied()[0], d.GetPresetBox(before));
    EXPECT_EQ(statistics.count("m_iPresetsImported"), 1);
    EXPECT_EQ(main.usage.count("0603_PresetImport"), 1);
    EXPECT_TRUE(d.SearchTags().contains("Frisch"));
}

TEST_F(ImportTest, RepeatsNamesAndFailedCopies)
{
    HDRPresetsDockWidget& d = MakeDock();
    const QString dir = sandbox.outsideFolder() + "/chosen/";
    QByteArray a = PresetText("A", "user", "").toUtf8();
    a.replace("TimeStamp=1765000100", "TimeStamp=1766000010");
    QByteArray b = PresetText("B", "natural", "").toUtf8();
    b.replace("TimeStamp=1765000100", "TimeStamp=1766000011");
    sandbox.write(dir + "a.ini", a);
    // This name contains < and &, which the HTML report must show escaped as &lt; and &amp;.
    sandbox.write(dir + "a<b&c.ini", b);
    QByteArray d2 = PresetText("D", "user", "").toUtf8();
    d2.replace("TimeStamp=1765000100", "TimeStamp=1766000013");
    sandbox.write(dir + "x\\d.ini", d2);   // a backslash is part of the file name here
    main.lastFolder = dir;

    // The same new file twice: the second is already there. Several accepted files: the last is applied.
    auto boxes = Import({dir + "a.ini", dir + "a.ini", dir + "x\\d.ini", dir + "a<b&c.ini"});
    ASSERT_EQ(fileRequests.size(), 1u);
    // The main window's last folder becomes the start folder of the open dialog.
    EXPECT_EQ(fileRequests[0].startPath, dir);
    ASSERT_EQ(boxes.size(), 1u);
    // The report shows d.ini for the file named x\d.ini, so only the part after the last backslash
    // is shown. The repeated a.ini is listed once as imported and once as already present.
    EXPECT_EQ(boxes[0].text, QString("<font color=\"#5fbf5f\">Importierte Presets:<br/> - a.ini<br/> - d.ini"
                                     "<br/> - a&lt;b&amp;c.ini</font><br/><br/><font color=\"#bf5f5f\">"
                                     "Bereits vorhandene Presets:<br/> - a.ini</font>"));
    EXPECT_EQ(PresetFilesSandbox::names(sandbox.userFolder(), "zalmopp_vu_*.ini"),
              QStringList({"zalmopp_vu_000000.ini", "zalmopp_vu_000001.ini", "zalmopp_vu_000002.ini"}));
    EXPECT_EQ(PresetFilesSandbox::read(sandbox.userFolder() + "zalmopp_vu_000001.ini"), d2);
    ASSERT_FALSE(Applied().empty());
    EXPECT_EQ(Applied().back(), d.GetPresetBox(d.GetPresetCount() - 1));
    EXPECT_EQ(statistics.count("m_iPresetsImported"), 3);

    // A copy that fails is listed as faulty, makes no tile and counts nothing.
    QByteArray c = PresetText("C", "user", "").toUtf8();
    c.replace("TimeStamp=1765000100", "TimeStamp=1766000012");
    sandbox.write(dir + "c.ini", c);
    // Only the third operation, the copy that import uses, fails. The preset copy and removal stay
    // untouched.
    PresetFiles::SetFileOperationsForTest({{}, {}, [](const QString&, const QString&) { return false; }});
    const int tiles = d.GetPresetCount();
    boxes = Import({dir + "c.ini"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString("<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - c.ini</font>"));
    EXPECT_EQ(d.GetPresetCount(), tiles);
    EXPECT_EQ(statistics.count("m_iPresetsImported"), 3);

    // Cancelled: nothing at all.
    boxes = Import({});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ImportTest, AnExportedShippedPresetComesBackAsANewUserPreset)
{
    MakeDock();   // the tiles the export reads from
    const QString exported = sandbox.outsideFolder() + "/sepia_export.ini";
    // Writes the shipped sepia preset to a file outside the program folders, using the dock's
    // loaded tile as the source.
    ASSERT_TRUE(Tile("zalmopp_v3_06_sepia.ini")->m_pPostProcessing->SaveAs(exported, true));
    const auto boxes = Import({exported});
    ASSERT_EQ(boxes.size(), 1u);
    // The report opens with the imported section, and the preset lands under the first user name.
    EXPECT_TRUE(boxes[0].text.startsWith("<font color=\"#5fbf5f\">Importierte Presets:"));
    EXPECT_TRUE(QFileInfo::exists(sandbox.userFolder() + "zalmopp_vu_000000.ini"));
}

}  // namespace
