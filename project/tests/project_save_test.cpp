/*
 * Checks project saving and the folder helpers that saving uses. The save tests drive the
 * controller's save entry points and check the written INI keys, the participants' files in the
 * data folder, the undo copies and their timeline file, and the progress messages. They also check
 * what a failed save leaves behind. The path tests check how a project path splits into folder,
 * base name and data folder. A static fault hook lets a test fail one named save step or rename
 * target. Message and file-dialog hooks record each request and give a fixed answer.
 */
#include "folder_helpers.h"
#include "project_test_support.h"
#include "remove_dir.h"

#include "engine/core/progress.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ProjectSaveTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectFixture::SetUp());
        // The save action shows whether a save cleared the unsaved state. The save-as action must
        // be enabled for saveProjectTo to write.
        window.enabled["saveProjectAct"] = true;
        window.enabled["saveProjectAsAct"] = true;
        // Undo saving is off unless a test turns it on.
        MP_UI_SetUndoSave(0);
    }
    void TearDown() override
    {
        // The fault hook is process-wide, so it is cleared after every test.
        CProjectController::SetSaveFaultHookForTest({});
        ProjectFixture::TearDown();
    }

    ParticipantA a;
    ParticipantB b;
    CProjectController controller;
};

TEST(ProjectNamesTest, FolderBaseAndDataFolder)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* base;
        const char* data;
    };
    // The base name is everything before the project ending, dots included. The data folder is
    // folder + base + data ending, and the older ending gives the older data ending.
    const Case cases[] = {
        {"/w/My.Shot.v2.tessaroProject", "/w", "My.Shot.v2", "/w/My.Shot.v2.tessarodata"},
        {"/w/x.tessaroProject", "/w", "x", "/w/x.tessarodata"},
        {"/w/o.zalmoProject", "/w", "o", "/w/o.zalmodata"},
        // A folder that merely carries the older ending is no older project.
        {"/w/x.zalmoProject/p.tessaroProject", "/w/x.zalmoProject", "p", "/w/x.zalmoProject/p.tessarodata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ProjectNames names = DeriveProjectNames(c.path);
        EXPECT_EQ(names.folder, QString(c.folder));
        EXPECT_EQ(names.baseName, QString(c.base));
        EXPECT_EQ(names.dataFolder, QString(c.data));
    }
}

// A relative path lies in the current folder: its data folder is beside the project file there, never in the
// file system's root.
TEST(ProjectNamesTest, RelativePathsBelongToTheCurrentFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString kept = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    // Read back after setCurrent, so the expected values use the path in the form the process
    // reports.
    const QString here = QDir::currentPath();
    struct Case {
        const char* path;
        QString folder;
        QString data;
    };
    // Relative paths, with or without ./ or a subfolder, resolve against the current folder; an
    // absolute path is used as it stands.
    const Case cases[] = {
        {"rel.tessaroProject", here, here + "/rel.tessarodata"},
        {"./rel.tessaroProject", here, here + "/rel.tessarodata"},
        {"dir/rel.tessaroProject", here + "/dir", here + "/dir/rel.tessarodata"},
        {"old.zalmoProject", here, here + "/old.zalmodata"},
        {"/abs/rel.tessaroProject", "/abs", "/abs/rel.tessarodata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ProjectNames names = DeriveProjectNames(c.path);
        EXPECT_EQ(names.folder, c.folder);
        EXPECT_EQ(names.dataFolder, c.data);
    }
    // An empty path must not resolve to a data folder in the current folder.
    EXPECT_TRUE(DeriveProjectNames("").dataFolder.isEmpty());
    // The current folder is process-wide and is restored for the tests that follow.
    QDir::setCurrent(kept);
}

// Saved under a bare name, a project and its data folder land in the current folder and open from there.
TEST_F(ProjectSaveTest, ABareNameSavesAndOpensInTheCurrentFolder)
{
    const QString kept = QDir::currentPath();
    const QString folder = Path("here");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir::setCurrent(folder));
    ASSERT_NO_FATAL_FAILURE(OpenImage("bare.tif"));
    a.value = "bare";
    controller.setProjectPath("bare.tessaroProject");
    const bool saved = controller.SaveProjectFile();
    // Listed right after the save and before the reopen, so only what the save wrote shows; Hidden
    // also catches staging leftovers.
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.sort();
    MP_UI_SetSavePrompt(0);
    controller.resetProject();
    controller.openProject("bare.tessaroProject");
    // Restored before the checks, because the ASSERT below can return early and would leave the
    // process in the test folder.
    QDir::setCurrent(kept);
    EXPECT_TRUE(saved);
    EXPECT_EQ(entries, (QStringList{"bare.tessaroProject", "bare.tessarodata"}));
    EXPECT_EQ(ReadBytes(folder + "/bare.tessarodata/a.dat"), QByteArray("bare"));
    // Nothing was written at the file system's root.
    EXPECT_FALSE(QFileInfo::exists("/bare.tessarodata"));
    // The participant receives the absolute, resolved data folder, not the bare relative name.
    EXPECT_EQ(a.loadedFolder, QDir(folder).canonicalPath() + "/bare.tessarodata");
    ASSERT_NE(CExposureSeries::GetCurrent(), nullptr);
    EXPECT_EQ(CExposureSeries::GetCurrent()->Count(), 1);
}

TEST_F(ProjectSaveTest, WritesTheGeneralKeysAndTheParticipantsFiles)
{
    struct Case {
        bool exposureDockShown;
        bool postProcessing;
    };
    // The two saves differ only in whether the exposure dock is shown; PostProcessing is written
    // as its opposite.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.exposureDockShown);
        window.exposureDockShown = c.exposureDockShown;
        window.enabled["saveProjectAct"] = true;
        const QString path = Path(QString("p%1.tessaroProject").arg(c.exposureDockShown));
        controller.setProjectPath(path);
        ASSERT_TRUE(controller.SaveProjectFile());
        QSettings ini(path, QSettings::IniFormat);
        // Version 300 and the lossless mode are written on every save.
        EXPECT_EQ(ini.value("Version").toInt(), 300);
        EXPECT_EQ(ini.value("PostProcessing").toBool(), c.postProcessing);
        EXPECT_EQ(ini.value("SaveMode").toInt(), CProjectController::LosslessSaveMode);
        EXPECT_EQ(ini.value("IsActualProjectUndo").toString(), QString("false"));
        EXPECT_EQ(ini.value("A/Value").toString(), QString("alpha"));
        const QString data = DeriveProjectNames(path).dataFolder;
        EXPECT_EQ(ReadBytes(data + "/a.dat"), QByteArray("alpha"));
        EXPECT_EQ(ReadBytes(data + "/B/b.dat"), QByteArray("beta"));
        // A successful save disables the save action.
        EXPECT_FALSE(window.enabled["saveProjectAct"]);
        // Nothing of the staging is left beside the project.
        for (const QString& name : QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(name.contains("saving") || name.contains("replaced")) << name.toStdString();
    }
    EXPECT_EQ(controller.saveMode(), CProjectController::LosslessSaveMode);
}

TEST_F(ProjectSaveTest, ASecondSaveReplacesFilesAndKeepsForeignFolders)
{
    const QString path = Path("twice.tessaroProject");
    controller.setProjectPath(path);
    ASSERT_TRUE(controller.SaveProjectFile());
    const QString data = DeriveProjectNames(path).dataFolder;
    // Plants a loose file, a foreign folder and an extra file inside participant B's folder before
    // the second save.
    WriteText(data + "/old.dat", "stale");
    WriteText(data + "/Keep/k.dat", "keep");
    WriteText(data + "/B/gone.dat", "only in the old B");
    a.value = "second";
    b.value = "second b";
    ASSERT_TRUE(controller.SaveProjectFile());
    // Loose top-level files are replaced as a set. Folders that no participant writes are kept. A
    // participant's folder is replaced whole, so a file found only in the old B is gone.
    EXPECT_EQ(ReadBytes(data + "/a.dat"), QByteArray("second"));
    EXPECT_FALSE(QFileInfo::exists(data + "/old.dat"));
    EXPECT_EQ(ReadBytes(data + "/Keep/k.dat"), QByteArray("keep"));
    EXPECT_EQ(ReadBytes(data + "/B/b.dat"), QByteArray("second b"));
    EXPECT_FALSE(QFileInfo::exists(data + "/B/gone.dat"));
}

// The save mode the file holds is always the lossless one, also when a project of an older mode was open
// before.
TEST_F(ProjectSaveTest, SaveModeIsLosslessAfterAnOlderProject)
{
    const QString old = Path("old.tessaroProject");
    WriteText(old, "[General]\nVersion=300\nSaveMode=3\n");
    QDir().mkpath(Path("old.tessarodata"));
    controller.setProjectPath(old);
    MessageAnswerHook::Scoped answer([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    controller.LoadProjectFile();   // no image in it: the project closes again, but the mode was read
    controller.setProjectPath(Path("new.tessaroProject"));
    // Mode 3 was read from the older project, yet the new file holds the lossless mode.
    ASSERT_TRUE(controller.SaveProjectFile());
    EXPECT_EQ(QSettings(Path("new.tessaroProject"), QSettings::IniFormat).value("SaveMode").toInt(),
              CProjectController::LosslessSaveMode);
    EXPECT_EQ(controller.saveMode(), CProjectController::LosslessSaveMode);
}

TEST_F(ProjectSaveTest, SaveAsAsksForAPathAndRemembersTheFolder)
{
    struct Case {
        const char* what;
        QString remembered;
        QString projects;
        QString chosen;
        QString expectedStart;
        QString expectedPath;
        bool rememberedAfter;
    };
    const QString r = Path("r"), p = Path("p");
    QDir().mkpath(r);
    QDir().mkpath(p);
    // A remembered folder is the dialog's start unless a projects folder is set, which wins. A
    // chosen name gets the ending appended; the match is case-sensitive, so y.TESSAROPROJECT gets
    // a second ending. The chosen folder is remembered only when no projects folder is set and the
    // dialog was not cancelled.
    const Case cases[] = {
        {"remembered folder", r, "", Path("x"), r + "/MyProject", Path("x.tessaroProject"), true},
        {"projects folder wins", r, p, Path("y.TESSAROPROJECT"), p + "/MyProject",
         Path("y.TESSAROPROJECT.tessaroProject"), false},
        {"cancelled", r, "", "", r + "/MyProject", "", false},
    };
    RecordingStatistics statistics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallLog().clear();
        // The remembered folder lives in lastsaveformat.ini in the user folder and is rewritten
        // from scratch for each case.
        QFile::remove(UserPaths::userFolder() + "lastsaveformat.ini");
        QSettings memory(UserPaths::userFolder() + "lastsaveformat.ini", QSettings::IniFormat);
        memory.setValue("lastDialogPath", c.remembered);
        memory.sync();
        options.projects = c.projects;
        controller.setProjectPath("");
        statistics.counts.clear();
        FileDialogRequest seen;
        MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& request) {
            seen = request;
            return c.chosen.isEmpty() ? QStringList() : QStringList{c.chosen};
        });
        const bool written = controller.saveProjectAs();
        EXPECT_EQ(seen.kind, FileDialogRequest::SaveFileName);
        EXPECT_EQ(seen.caption, QString("Projekt speichern"));
        EXPECT_EQ(seen.startPath, c.expectedStart);
        EXPECT_EQ(seen.filter, QString("Zalmo-Ondrel Projektdatei(*.tessaroProject)"));
        EXPECT_EQ(written, !c.expectedPath.isEmpty());
        EXPECT_EQ(controller.projectPath(), c.expectedPath);
        // A fresh QSettings reads the file as saveProjectAs left it.
        QSettings after(UserPaths::userFolder() + "lastsaveformat.ini", QSettings::IniFormat);
        EXPECT_EQ(after.value("lastDialogPath").toString() == m_temp.path(), c.rememberedAfter);
        if (written) {
            EXPECT_TRUE(QFileInfo::exists(c.expectedPath));
            EXPECT_EQ(statistics.counts.value("m_iProjectsSaved"), 1);
            // The history entry is written once, with argument 1.
            EXPECT_EQ(CallLog().filter("WriteHistoryEntry").value(0), QString("WriteHistoryEntry 1"));
            // The history entry follows the written file.
            EXPECT_LT(CallLog().indexOf("updateWindowTitle"), CallLog().indexOf("WriteHistoryEntry 1"));
        } else {
            // A cancelled dialog counts nothing and records no history.
            EXPECT_TRUE(statistics.counts.isEmpty());
            EXPECT_TRUE(CallLog().filter("WriteHistoryEntry").isEmpty());
        }
    }
}

TEST_F(ProjectSaveTest, SuggestedNameComesFromTheSeries)
{
    // An 8 × 6 image named Sunset, so the series has a file name to suggest.
    const QString image = WriteGradientTiff16(Path("Sunset.tif"), 8, 6);
    ASSERT_FALSE(image.isEmpty());
    auto* series = new CExposureSeries();
    window.setExposureSeries(series);
    VecSExp list(1);
    list[0].m_strFileName = image;
    series->LoadImages(list);
    ASSERT_EQ(series->Count(), 1);
    FileDialogRequest seen;
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& request) {
        seen = request;
        return QStringList();
    });
    controller.saveProjectAs();
    // The dialog starts on the series' export name, as GetExportFileName(30) builds it.
    EXPECT_TRUE(seen.startPath.endsWith("/" + series->GetExportFileName(30))) << seen.startPath.toStdString();
    // This guards the check above: an empty name would let it pass on any path ending in a slash.
    EXPECT_FALSE(series->GetExportFileName(30).isEmpty());
}

TEST_F(ProjectSaveTest, ExampleProjectsAreNotOverwritten)
{
    RecordingStatistics statistics;
    const QString path = Path("example.tessaroProject");
    controller.setProjectPath(path);
    // Marking the project as an example makes saveProject refuse.
    controller.setExampleProject(true);
    std::vector<MessageBoxRequest> boxes;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::No;
    });
    // Refused with one information box that has only a reject button.
    EXPECT_FALSE(controller.saveProject());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[0].title, QString("Projekt überschreiben nicht nöglich"));
    EXPECT_EQ(boxes[0].text, QString("Beispielprojekte können nicht überschrieben werden."));
    EXPECT_EQ(boxes[0].rejectText, QString("Ok"));
    EXPECT_TRUE(boxes[0].acceptText.isEmpty());
    EXPECT_EQ(boxes[0].styleSheet, QString("QPushButton {min-width:60px; min-height: 25px}"));
    // Nothing is written, counted or recorded in the history.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(statistics.counts.isEmpty());
    EXPECT_TRUE(CallLog().filter("WriteHistoryEntry").isEmpty());

    // The recovery save refuses as well, and says so.
    EXPECT_FALSE(controller.saveProjectTo(Path("recovery.tessaroProject")));
    EXPECT_FALSE(QFileInfo::exists(Path("recovery.tessaroProject")));

    // The undo save has no guard and records no history.
    boxes.clear();
    EXPECT_TRUE(controller.saveProjectUndo());
    EXPECT_TRUE(boxes.empty());
    // After the undo save, the file at the recovery path exists.
    EXPECT_TRUE(QFileInfo::exists(Path("recovery.tessaroProject")));
    EXPECT_TRUE(CallLog().filter("WriteHistoryEntry").isEmpty());
}

TEST_F(ProjectSaveTest, SaveProjectToNeedsAnOpenImageAndTellsTheTruth)
{
    const QString path = Path("recovery.tessaroProject");
    // With the save-as action off, saveProjectTo refuses and leaves the path untouched.
    window.enabled["saveProjectAsAct"] = false;
    EXPECT_FALSE(controller.saveProjectTo(path));
    EXPECT_TRUE(controller.projectPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));

    window.enabled["saveProjectAsAct"] = true;
    // A successful saveProjectTo takes over the path it wrote.
    EXPECT_TRUE(controller.saveProjectTo(path));
    EXPECT_EQ(controller.projectPath(), path);
    EXPECT_TRUE(QFileInfo::exists(path));

    // A save that fails is no recovery project.
    CProjectController::SetSaveFaultHookForTest(
        [](CProjectController::SaveStep step, const QString&) { return step == CProjectController::SaveStep::SettingsWrite; });
    QStringList boxes;
    MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
        boxes << request.text;
        return QMessageBox::Ok;
    });
    // The failed save leaves no file and reports the file error in a box.
    EXPECT_FALSE(controller.saveProjectTo(Path("third.tessaroProject")));
    EXPECT_FALSE(QFileInfo::exists(Path("third.tessaroProject")));
    EXPECT_EQ(boxes, QStringList{"Dateifehler: " + Path("third.tessaroProject") + " konnte nicht erstellt werden"});
}

TEST_F(ProjectSaveTest, UndoCopiesFollowTheUndoLevel)
{
    struct Case {
        const char* what;
        int level;
        QStringList before;   // temp folders the data folder held from an earlier save
        QStringList after;
        QStringList removedLogged;
    };
    // Copies temp0 to temp<level> are written fresh. Stale tempN above the level are removed
    // upward from level + 1, and removal stops at the first missing number. With temp5 alone, the
    // gap at 3 keeps it. With temp3 and temp5, temp3 goes and the gap at 4 keeps temp5. At level
    // -1, temp0 and temp1 go and the gap at 2 keeps temp3.
    const Case cases[] = {
        {"gap at 3 keeps 5", 2, {"temp5"}, {"temp0", "temp1", "temp2", "temp5"}, {}},
        {"3 goes, gap at 4 keeps 5", 2, {"temp3", "temp5"}, {"temp0", "temp1", "temp2", "temp5"}, {"temp3"}},
        {"no undo points", -1, {"temp0", "temp1", "temp3"}, {"temp3"}, {"temp0", "temp1"}},
    };
    // Three per-user undo folders, enough for level 2.
    for (int n = 0; n < 3; ++n) MakeUndoFolder(UserUndoFolder(n), QString("note %1").arg(n), 0x1000 * (n + 1));
    MP_UI_SetUndoSave(1);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QString("undo%1.tessaroProject").arg(index++));
        const QString data = DeriveProjectNames(path).dataFolder;
        // An old.dat inside tempN shows whether a copy replaced the folder or merged into it.
        for (const QString& name : c.before) WriteText(data + "/" + name + "/old.dat", "old");
        controller.setUndoLevel(c.level);
        controller.setProjectPath(path);
        StdoutCapture out;
        ASSERT_TRUE(controller.SaveProjectFile());
        const std::string text = out.text();
        QStringList temps = QDir(data).entryList({"temp*"}, QDir::Dirs);
        temps.sort();
        EXPECT_EQ(temps, c.after);
        // Each copy from 0 to the level is whole, has no old.dat, and is logged on stdout as a
        // copyDir line.
        for (int n = 0; n <= c.level; ++n) {
            EXPECT_EQ(ReadBytes(data + QString("/temp%1/undo.tessarodata/x.dat").arg(n)), QByteArray("x"));
            EXPECT_FALSE(QFileInfo::exists(data + QString("/temp%1/old.dat").arg(n)));
            const std::string line = ("copyDir: " + UserUndoFolder(n) + " -> " + data + QString("/temp%1").arg(n)).toStdString();
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
        // Each removal of a stale temp folder is logged as a removeDir line.
        for (const QString& name : c.removedLogged)
            EXPECT_NE(text.find(("removeDir: " + data + "/" + name).toStdString()), std::string::npos);
        // timeline.ini stores the level, -1 included.
        EXPECT_EQ(QSettings(data + "/timeline.ini", QSettings::IniFormat).value("undolevel").toInt(), c.level);
    }
}

TEST_F(ProjectSaveTest, WithoutUndoSavingNoCopiesAndNoTimeline)
{
    MakeUndoFolder(UserUndoFolder(0), "n");
    const QString path = Path("plain.tessaroProject");
    const QString data = DeriveProjectNames(path).dataFolder;
    // A stale timeline file and a temp folder left from an earlier save.
    WriteText(data + "/timeline.ini", "[General]\nundolevel=4\n");
    WriteText(data + "/temp7/x.dat", "keep");
    controller.setUndoLevel(0);
    controller.setProjectPath(path);
    MP_UI_SetUndoSave(0);
    StdoutCapture out;
    ASSERT_TRUE(controller.SaveProjectFile());
    const std::string text = out.text();
    // Without undo saving, the timeline file is removed, no copy is made, and existing temp
    // folders are left alone.
    EXPECT_FALSE(QFileInfo::exists(data + "/timeline.ini"));
    EXPECT_FALSE(QFileInfo::exists(data + "/temp0"));
    EXPECT_TRUE(QFileInfo::exists(data + "/temp7/x.dat"));
    EXPECT_EQ(text.find("copyDir:"), std::string::npos);
}

TEST_F(ProjectSaveTest, ProgressOfTheSave)
{
    for (int n = 0; n < 2; ++n) MakeUndoFolder(UserUndoFolder(n), "n");
    MP_UI_SetUndoSave(1);
    // Level 1 means copies 0 and 1, from the two per-user folders made above.
    controller.setUndoLevel(1);
    controller.setProjectPath(Path("progress.tessaroProject"));
    HDRProgressTestSink sink;
    ASSERT_TRUE(controller.SaveProjectFile());
    std::vector<float> values;
    for (const HDRProgressTestSink::Record& record : sink.records())
        if (record.message.step == 9) values.push_back(record.message.progress);
    // Step 9 reports four values: 0.001 at the start, then 0.75 + 0.25 * 1 / 2 = 0.875, then 1.0
    // twice.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 0.001f);
    EXPECT_FLOAT_EQ(values[1], 0.75f + 0.25f * 1 / 2);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
    EXPECT_FLOAT_EQ(values[3], 1.0f);
}

TEST_F(ProjectSaveTest, AFailedSaveLeavesThePreviousProjectAsItWas)
{
    enum class Fault { ReadOnlyFolder, FolderIsFile, FileForDataFolder, SettingsWrite, ProjectRename, FirstDataRename };
    struct Case {
        const char* what;
        Fault fault;
        bool reportsDataFolder;
    };
    // Each case breaks one point of the save. Only a plain file where the data folder goes is
    // reported by the data folder's name; every other failure names the project file.
    const Case cases[] = {
        {"folder not writable", Fault::ReadOnlyFolder, false},
        {"folder cannot be made", Fault::FolderIsFile, false},
        {"a file where the data folder goes", Fault::FileForDataFolder, true},
        {"settings write", Fault::SettingsWrite, false},
        {"rename of the project file", Fault::ProjectRename, false},
        {"new data folder into place", Fault::FirstDataRename, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault == Fault::ReadOnlyFolder && ::geteuid() == 0) continue;   // root writes everywhere
        const QString folder = Path(QString("case%1").arg(index++));
        QDir().mkpath(folder);
        // For FolderIsFile the project goes under plain, which is then written as a file, so its
        // folder cannot be made.
        const QString path =
            folder + (c.fault == Fault::FolderIsFile ? "/plain/keep.tessaroProject" : "/keep.tessaroProject");
        const QString data = DeriveProjectNames(path).dataFolder;
        controller.setProjectPath(path);
        a.value = "first";
        if (c.fault == Fault::FolderIsFile) {
            WriteText(folder + "/plain", "a plain file");
        } else if (c.fault == Fault::FileForDataFolder) {
            // A project file exists, and a plain file sits where its data folder belongs.
            WriteText(path, "[General]\nVersion=300\n");
            WriteText(data, "a plain file");
        } else {
            // The other cases start from a real save plus an extra file, so the snapshot covers a
            // full previous project.
            ASSERT_TRUE(controller.SaveProjectFile());
            WriteText(data + "/old.dat", "old");
        }
        // Holds the bytes of every file under the case folder; the failed save must leave it
        // equal.
        const QMap<QString, QByteArray> before = TreeSnapshot(folder);
        a.value = "second";
        window.enabled["saveProjectAct"] = true;
        // 0555 removes write permission from the case folder.
        if (c.fault == Fault::ReadOnlyFolder) ::chmod(QFile::encodeName(folder).constData(), 0555);
        if (c.fault == Fault::SettingsWrite)
            CProjectController::SetSaveFaultHookForTest(
                [](CProjectController::SaveStep step, const QString&) { return step == CProjectController::SaveStep::SettingsWrite; });
        if (c.fault == Fault::ProjectRename)
            CProjectController::SetSaveFaultHookForTest([path](CProjectController::SaveStep, const QString& target) {
                return target == path;
            });
        if (c.fault == Fault::FirstDataRename)
            CProjectController::SetSaveFaultHookForTest([data](CProjectController::SaveStep, const QString& target) {
                return target == data;
            });
        HDRProgressTestSink sink;
        QStringList boxes;
        MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        EXPECT_FALSE(controller.SaveProjectFile());
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        CProjectController::SetSaveFaultHookForTest({});
        EXPECT_EQ(TreeSnapshot(folder), before);
        // A failed save keeps the save action enabled, because the changes are still unsaved.
        EXPECT_TRUE(window.enabled["saveProjectAct"]);
        QString error;
        for (const HDRProgressTestSink::Record& record : sink.records())
            if (record.message.step == 9 && record.message.type == 2) error = record.message.text;
        const QString named = c.reportsDataFolder ? data : path;
        EXPECT_EQ(error, "Dateifehler: " + named + " konnte nicht erstellt werden");
        // Also told in a box: with the progress display "never" the line above is not shown.
        EXPECT_EQ(boxes, QStringList{error});
    }
}

// ---- Folder helpers ----------------------------------------------------------------------------------

TEST(FolderHelpersTest, CopyDirTable)
{
    QTemporaryDir temp;
    const QString root = temp.path();
    // A missing source copies nothing and creates nothing.
    EXPECT_FALSE(copyDir(root + "/missing", root + "/t1", true));
    EXPECT_FALSE(QFileInfo::exists(root + "/t1"));

    // Files only and a missing target: nothing to do.
    WriteText(root + "/flat/f.dat", "f");
    EXPECT_TRUE(copyDir(root + "/flat", root + "/t2", true));
    EXPECT_FALSE(QFileInfo::exists(root + "/t2"));

    // A subfolder makes the target; existing files are replaced with overwrite and kept without.
    WriteText(root + "/src/top.dat", "new top");
    WriteText(root + "/src/sub/inner.dat", "new inner");
    WriteText(root + "/over/top.dat", "old top");
    WriteText(root + "/keep/top.dat", "old top");
    // A fresh target gets both the top file and the subfolder.
    EXPECT_TRUE(copyDir(root + "/src", root + "/fresh", true));
    EXPECT_EQ(ReadBytes(root + "/fresh/top.dat"), QByteArray("new top"));
    EXPECT_EQ(ReadBytes(root + "/fresh/sub/inner.dat"), QByteArray("new inner"));
    EXPECT_TRUE(copyDir(root + "/src", root + "/over", true));
    EXPECT_EQ(ReadBytes(root + "/over/top.dat"), QByteArray("new top"));
    // Without overwrite the old top file stays, while files new to the target are still copied.
    EXPECT_TRUE(copyDir(root + "/src", root + "/keep", false));
    EXPECT_EQ(ReadBytes(root + "/keep/top.dat"), QByteArray("old top"));
    EXPECT_EQ(ReadBytes(root + "/keep/sub/inner.dat"), QByteArray("new inner"));
}

TEST(FolderHelpersTest, RemovalAndLinks)
{
    QTemporaryDir temp;
    const QString root = temp.path();
    // Missing folders count as removed.
    EXPECT_TRUE(removeDir(root + "/missing"));
    EXPECT_TRUE(removeAllFilesInDir(root + "/missing"));

    WriteText(root + "/tree/a.dat", "a");
    WriteText(root + "/tree/.hidden", "h");
    WriteText(root + "/tree/sub/b.dat", "b");
    // removeAllFilesInDir removes the folder's own files, hidden ones too, and leaves subfolders
    // alone.
    EXPECT_TRUE(removeAllFilesInDir(root + "/tree"));
    EXPECT_FALSE(QFileInfo::exists(root + "/tree/a.dat"));
    EXPECT_FALSE(QFileInfo::exists(root + "/tree/.hidden"));
    EXPECT_TRUE(QFileInfo::exists(root + "/tree/sub/b.dat"));
    // removeDir removes the whole tree, the folder included.
    EXPECT_TRUE(removeDir(root + "/tree"));
    EXPECT_FALSE(QFileInfo::exists(root + "/tree"));

    // Links to an outside folder or file are removed as links and never copied, neither as links nor what
    // they point at, also when the copy's root is one; the outside folder keeps its files.
    WriteText(root + "/outside/precious.dat", "p");
    WriteText(root + "/linked/sub/x.dat", "x");
    // Three links to outside: a folder link in a subfolder, a folder link at the top, and a file
    // link at the top.
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/linked/sub/link"));
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/linked/toplink"));
    ASSERT_TRUE(QFile::link(root + "/outside/precious.dat", root + "/linked/filelink"));
    EXPECT_TRUE(copyDir(root + "/linked", root + "/copy", true));
    EXPECT_EQ(ReadBytes(root + "/copy/sub/x.dat"), QByteArray("x"));
    // At each link's place the copy must hold neither a file nor a dangling link.
    EXPECT_FALSE(QFileInfo::exists(root + "/copy/sub/link") || QFileInfo(root + "/copy/sub/link").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root + "/copy/toplink") || QFileInfo(root + "/copy/toplink").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root + "/copy/filelink") || QFileInfo(root + "/copy/filelink").isSymLink());
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/rootlink"));
    // A link as the copy's root is refused: the call returns false and creates no target.
    EXPECT_FALSE(copyDir(root + "/rootlink", root + "/copy2", true));
    EXPECT_FALSE(QFileInfo::exists(root + "/copy2"));
    // removeAllFilesInDir removes the top-level link itself.
    EXPECT_TRUE(removeAllFilesInDir(root + "/linked"));
    EXPECT_FALSE(QFileInfo(root + "/linked/toplink").isSymLink());
    EXPECT_TRUE(removeDir(root + "/linked"));
    EXPECT_TRUE(removeDir(root + "/copy"));
    // The outside file survives every removal, so the links were removed as links and not
    // followed.
    EXPECT_EQ(ReadBytes(root + "/outside/precious.dat"), QByteArray("p"));
}

}  // namespace
