/*
 * Opens saved projects through the project controller and checks what comes back: the
 * participants' data, the exposure series with its pixels, the undo points with their timeline
 * entries, and the progress messages. Most tests first save a project with the same controller,
 * reset it and open the file again, so saving and loading are checked as a pair. Refusals are
 * driven through message-box and file-dialog hooks that record each request and give a fixed
 * answer. The call log and the progress sink show the order of window calls and the reported
 * steps.
 */
#include "project_test_support.h"
#include "remove_dir.h"
#include "timeline/hdr_timeline_dock_widget.h"
#include "hdrui/hdr_exposure_label.h"

#include "engine/core/progress.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

namespace {

// Adds a controller wired to a timeline dock, plus presets and two participants whose recorded
// calls and loaded values the tests inspect.
class ProjectLoadTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectFixture::SetUp());
        // Undo saving is off, so a save writes no undo copies unless a test turns it on.
        MP_UI_SetUndoSave(0);
        // In the save tests, saveProjectTo refuses while this action is disabled, so it stays
        // enabled here.
        window.enabled["saveProjectAsAct"] = true;
        // Undo points restored on load become entries in this dock, which the undo test counts and
        // reads.
        controller.setTimelineDock(&timeline);
    }
    void TearDown() override
    {
        // The application folder is set through a static call, so it outlives the fixture and is
        // cleared here before the next test.
        CProjectController::SetApplicationFolderForTest(QString());
        ProjectFixture::TearDown();
    }

    // A saved project with a real series that holds one image, and the two participants.
    QString SaveProjectWithImage(const QString& name)
    {
        // Writes a 60 × 50 image and opens it, which gives the save a series to store.
        OpenImage(name + ".tif", 60, 50);
        const QString path = Path(name + ".tessaroProject");
        controller.setProjectPath(path);
        // A helper that returns a value cannot use ASSERT, so a failed save is an EXPECT here and
        // still fails the test.
        EXPECT_TRUE(controller.SaveProjectFile());
        return path;
    }

    // Its calls appear in the call log as "presets ..." lines, whose order the undo test checks.
    RecordingPresets presets;
    // The participants write their own data on save and keep what they read on load; the tests
    // compare these fields with the "alpha" and "beta" they wrote.
    ParticipantA a;
    ParticipantB b;
    HDRTimelineDockWidget timeline{"Timeline Window"};
    CProjectController controller;
    FixedTimelineDiskSpace diskSpace;
};

TEST_F(ProjectLoadTest, RoundTripThroughResetAndOpen)
{
    const QString path = SaveProjectWithImage("round");
    // Save prompt off, so the reset does not stop to ask about unsaved changes.
    MP_UI_SetSavePrompt(0);
    ASSERT_TRUE(controller.resetProject());
    // The reset must leave no current series, or the checks below could pass on the old one.
    ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    CallLog().clear();
    // Set to true so the check below shows that loading disables it again.
    window.enabled["saveProjectAct"] = true;
    HDRProgressTestSink sink;
    controller.openProject(path);
    // loadedValue comes from the project file's settings and loadedFile from the data folder; both
    // hold what participant A wrote.
    EXPECT_EQ(a.loadedValue, QString("alpha"));
    EXPECT_EQ(a.loadedFile, QString("alpha"));
    EXPECT_EQ(b.loadedFile, QString("beta"));
    EXPECT_EQ(controller.projectPath(), path);
    EXPECT_FALSE(window.enabled["saveProjectAct"]);
    EXPECT_TRUE(CallLog().contains("showLoadedState 1 1"));
    CExposureSeries* series = CExposureSeries::GetCurrent();
    ASSERT_NE(series, nullptr);
    // Kernel text and parameters are stored with the series and must come back unchanged.
    EXPECT_EQ(series->GetText(), QString("fusion_kernel"));
    EXPECT_EQ(series->GetParameter(0, 3), 3.0f);
    // Traced: (10 * 256 + 255) % 7 = 2815 % 7 = 1.
    EXPECT_EQ(series->GetParameter(10, 255), float((10 * 256 + 255) % 7));
    EXPECT_NE(series->m_pImage, nullptr) << "the result was computed";
    bool loadStep = false;
    for (const HDRProgressTestSink::Record& record : sink.records())
        if (record.message.step == 10 && record.message.progress == 0.001f) loadStep = true;
    EXPECT_TRUE(loadStep);
}

TEST_F(ProjectLoadTest, EndToEndTheSeriesComesBackWithItsPixels)
{
    // A 600 × 500 16-bit gradient, so a lossless round trip can be checked value by value.
    const QString image = WriteGradientTiff16(Path("e2e.tif"), 600, 500);
    auto* series = new CExposureSeries();
    window.setExposureSeries(series);
    VecSExp list(1);
    list[0].m_strFileName = image;
    series->LoadImages(list);
    ASSERT_EQ(series->Count(), 1);
    // Three channels per pixel: 600 * 500 * 3 = 900000 values.
    const std::size_t n = std::size_t(600) * 500 * 3;
    const std::vector<unsigned short> before(series->GetExposureBuffer(0), series->GetExposureBuffer(0) + n);
    // Compression is off for this save; the comparison below still needs every value back
    // unchanged.
    MP_UI_SetCompressionEnabled(0);
    const QString path = Path("e2e.tessaroProject");
    controller.setProjectPath(path);
    ASSERT_TRUE(controller.SaveProjectFile());
    MP_UI_SetSavePrompt(0);
    ASSERT_TRUE(controller.resetProject());
    controller.openProject(path);
    CExposureSeries* loaded = CExposureSeries::GetCurrent();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Count(), 1);
    EXPECT_EQ(loaded->GetExposure(0)->m_iWidth, 600);
    EXPECT_EQ(loaded->GetExposure(0)->m_iHeight, 500);
    EXPECT_EQ(std::vector<unsigned short>(loaded->GetExposureBuffer(0), loaded->GetExposureBuffer(0) + n), before);
    // The name stays the image's own, and the path points back to where the image was first read.
    EXPECT_EQ(loaded->GetExposure(0)->GetFileName(), QString("e2e.tif"));
    EXPECT_EQ(loaded->GetExposure(0)->GetFilePath(), image);
}

TEST_F(ProjectLoadTest, RefusedAndOlderProjects)
{
    // Incomplete and TooNew refuse with a warning. Loads opens without any box. ClosesAgain reads
    // the file, then closes because it holds no exposures.
    enum class Expect { Incomplete, TooNew, Loads, ClosesAgain };
    struct Case {
        const char* what;
        QString file;
        QByteArray ini;
        QString dataFolder;   // empty: none
        bool withImage;
        Expect expect;
        QString pathAfter;
    };
    // A real saved project; its bytes and data folder are reused by the cases marked withImage.
    const QString reference = SaveProjectWithImage("ref");
    const QByteArray saved = ReadBytes(reference);
    const QString refData = DeriveProjectNames(reference).dataFolder;
    MP_UI_SetSavePrompt(0);
    controller.resetProject();
    // Version 301 is one above the 300 that a save writes, so it is refused as too new. An
    // older-ending project loads only with the older data folder beside it, and its path then
    // takes the current ending. With only a current-style data folder it counts as incomplete.
    const Case cases[] = {
        {"no data folder", "nodata.tessaroProject", saved, "", true, Expect::Incomplete, ""},
        {"version 301", "new.tessaroProject", "[General]\nVersion=301\n", "new.tessarodata", false, Expect::TooNew, ""},
        {"older kind with its folder", "old.zalmoProject", saved, "old.zalmodata", true, Expect::Loads,
         Path("old.tessaroProject")},
        {"older kind with only a new folder", "old2.zalmoProject", saved, "old2.tessarodata", true,
         Expect::Incomplete, ""},
        {"no image", "empty.tessaroProject", "[General]\nVersion=300\n", "empty.tessarodata", false,
         Expect::ClosesAgain, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallLog().clear();
        // Each case writes its own project file, so no case sees another's file.
        WriteText(Path(c.file), c.ini);
        if (!c.dataFolder.isEmpty()) {
            QDir().mkpath(Path(c.dataFolder));
            if (c.withImage) copyDirForTest(refData, Path(c.dataFolder));
        }
        std::vector<MessageBoxRequest> boxes;
        // Every box is recorded and answered with Cancel; the hook lasts for this iteration only.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return QMessageBox::Cancel;
        });
        controller.openProject(Path(c.file));
        // Only a successful load keeps a path; each refusal leaves it empty.
        EXPECT_EQ(controller.projectPath(), c.pathAfter);
        switch (c.expect) {
        case Expect::Incomplete:
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
            EXPECT_EQ(boxes[0].title, QString("Warnung"));
            EXPECT_EQ(boxes[0].text, QString("Projektdateien unvollständig."));
            EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Cancel));
            // The window title is refreshed even when the open is refused.
            EXPECT_TRUE(CallLog().contains("updateWindowTitle"));
            EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
            break;
        case Expect::TooNew:
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, QString("Warnung"));
            EXPECT_EQ(boxes[0].text, QString("Projektdateien sind nicht kompatibel."));
            EXPECT_EQ(boxes[0].rejectText, QString("Ok"));
            EXPECT_EQ(boxes[0].styleSheet, QString("QPushButton{min-width:50px; min-height: 20px}"));
            // A too-new project is refused before any series is handed to the window.
            EXPECT_FALSE(CallLog().contains("setExposureSeries"));
            EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
            break;
        case Expect::Loads:
            EXPECT_TRUE(boxes.empty());
            ASSERT_NE(CExposureSeries::GetCurrent(), nullptr);
            EXPECT_EQ(CExposureSeries::GetCurrent()->Count(), 1);
            break;
        case Expect::ClosesAgain:
            // Told by name: a project without its series is missing its whole point.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Die Projektdatei " + Path(c.file) + QString::fromUtf8(" ist unvollständig: keine Belichtungen."));
            EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
            break;
        }
        // Reset between cases, so each starts with no current series.
        controller.resetProject();
    }
}

TEST_F(ProjectLoadTest, VersionAndSaveModeDefaults)
{
    struct Case {
        const char* what;
        QByteArray general;
        int mode;
    };
    // Without SaveMode the load falls back to mode 3. An explicit mode is kept even under an older
    // version.
    const Case cases[] = {{"no version, no mode", "[General]\nPostProcessing=true\n", 3},
                          {"version 300, mode 8", "[General]\nVersion=300\nSaveMode=8\n", 8},
                          {"lower version, mode 5", "[General]\nVersion=120\nSaveMode=5\n", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QString("mode%1.tessaroProject").arg(c.mode));
        WriteText(path, c.general);
        // The data folder must exist, or the load would stop as incomplete before the mode is
        // read.
        QDir().mkpath(DeriveProjectNames(path).dataFolder);
        controller.setProjectPath(path);
        // None holds an image: each closes again with its message.
        MessageAnswerHook::Scoped answer([](const MessageBoxRequest&) { return QMessageBox::Ok; });
        // The mode that was read is printed to standard output, captured here.
        StdoutCapture out;
        controller.LoadProjectFile();
        EXPECT_NE(out.text().find("Loading with Mode: " + std::to_string(c.mode) + "\n"), std::string::npos);
        EXPECT_EQ(controller.saveMode(), c.mode);
        // The participant received the data folder, which shows the file was read and not refused.
        EXPECT_EQ(a.loadedFolder, DeriveProjectNames(path).dataFolder) << "read, not refused";
    }
}

TEST_F(ProjectLoadTest, UndoPointsComeBackFromTheProject)
{
    struct Case {
        const char* what;
        const char* timeline;   // null: no timeline.ini
        int copies;
        int level;
        int entries;
        bool step16;
    };
    // The restored level is the file's level capped to the copies present: level 5 with three
    // copies gives 2, a huge level with none gives -1, and a missing key reads as 0. With no
    // timeline file nothing is restored, the marker 7 stays, and step 16 is never reported.
    const Case cases[] = {
        {"no timeline file", nullptr, 0, 7, 0, false},
        {"level -1", "[General]\nundolevel=-1\n", 0, -1, 0, true},
        {"no level key", "[General]\n", 1, 0, 1, true},
        {"level 2 with three copies", "[General]\nundolevel=2\n", 3, 2, 3, true},
        {"level 5 with three copies", "[General]\nundolevel=5\n", 3, 2, 3, true},
        {"huge level without copies", "[General]\nundolevel=2147483647\n", 0, -1, 0, true},
    };
    const QString reference = SaveProjectWithImage("undoref");
    const QString refData = DeriveProjectNames(reference).dataFolder;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetSavePrompt(0);
        controller.resetProject();
        // Per-user undo folders 0 to 5 are cleared, so leftovers of the last case cannot pass as
        // restored copies.
        for (int n = 0; n < 6; ++n) removeDir(UserUndoFolder(n));
        controller.setUndoLevel(7);   // a marker: untouched unless undo points are restored
        const QString path = Path(QString("undo%1.tessaroProject").arg(index++));
        const QString data = DeriveProjectNames(path).dataFolder;
        // Each case opens a fresh copy of the reference project and its data folder.
        QFile::copy(reference, path);
        copyDirForTest(refData, data);
        if (c.timeline) WriteText(data + "/timeline.ini", c.timeline);
        // Each copy becomes tempN in the data folder and carries its own note.
        for (int n = 0; n < c.copies; ++n)
            MakeUndoFolder(data + QString("/temp%1").arg(n), QString("note %1").arg(n), 0x2000 * (n + 1));
        // A stale undo folder in the per-user folder is replaced by the copy.
        WriteText(UserUndoFolder(0) + "/stale.dat", "stale");
        // The timeline window starts hidden, so restoring undo points must trigger its action to
        // show it.
        window.checked["postProcessingAct"] = true;
        window.checked["timelineWindowAct"] = false;
        CallLog().clear();
        HDRProgressTestSink sink;
        controller.openProject(path);
        EXPECT_EQ(controller.undoLevel(), c.level);
        EXPECT_EQ(timeline.GetCount(), c.entries);
        bool sawStep16 = false;
        std::vector<float> progress;
        for (const HDRProgressTestSink::Record& record : sink.records())
            if (record.message.step == 16) {
                sawStep16 = true;
                progress.push_back(record.message.progress);
            }
        EXPECT_EQ(sawStep16, c.step16);
        if (!c.step16) continue;
        // The preview calculation is stopped before the presets are recalculated.
        EXPECT_LT(CallLog().indexOf("presets StopPreviewCalculation"), CallLog().indexOf("presets RecalculatePresets 1"));
        for (int n = 0; n < c.entries; ++n) {
            EXPECT_EQ(timeline.note(n), QString("note %1").arg(n));
            // Only the newest entry is highlighted.
            EXPECT_EQ(timeline.label(n)->m_bHighlighted, n == c.entries - 1);
            // Each restored copy lands in the per-user undo folder with the same number.
            EXPECT_TRUE(QFileInfo::exists(UserUndoFolder(n) + "/undo.tessarodata/x.dat"));
        }
        if (c.copies > 0) {
            EXPECT_FALSE(QFileInfo::exists(UserUndoFolder(0) + "/stale.dat"));
            EXPECT_TRUE(CallLog().contains("trigger timelineWindowAct"));
            // The icon name depends on the restored level.
            EXPECT_EQ(window.icons["getUndoAct"], c.level == 2 ? QString("UndoLaden03") : QString("UndoLaden01"));
        }
        if (c.entries == 3) {
            // For three copies, step 16 reports 0, then 0.8/3 for each copy up to 0.8, then the
            // last 0.2 in thirds up to 1.0, and 1.0 once more: eight values.
            const std::vector<float> expected{0.0f, 0.8f / 3, 0.8f * 2 / 3, 0.8f, 0.8f + 0.2f / 3,
                                              0.8f + 0.2f * 2 / 3, 1.0f, 1.0f};
            ASSERT_EQ(progress.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6);
        }
    }
}

TEST_F(ProjectLoadTest, OpenProjectLocksTheCompareDockAndAsksForAFile)
{
    const QString path = SaveProjectWithImage("lock");
    CallLog().clear();
    RecordingStatistics statistics;
    MP_UI_SetSavePrompt(0);
    FileDialogRequest seen;
    // Records the dialog request and returns no file, as a cancelled dialog would.
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& request) {
        seen = request;
        return QStringList();
    });
    // An empty path makes the controller ask for a file.
    controller.openProject("");
    const QStringList log = CallLog();
    const int lock = int(log.indexOf("compareDockSetUpdateLocked 1 0"));
    const int reset = int(log.indexOf("deleteExposureSeries"));
    const int unlock = int(log.indexOf("compareDockSetUpdateLocked 0 0"));
    // The compare dock is locked before the series is deleted and unlocked after it.
    EXPECT_TRUE(lock >= 0 && lock < reset && reset < unlock);
    EXPECT_EQ(seen.kind, FileDialogRequest::OpenFileName);
    EXPECT_EQ(seen.caption, QString("Projekt laden"));
    EXPECT_EQ(seen.filter,
              QString("Zalmo-Ondrel Projektdatei(*.tessaroProject);;Zalmo-Ondrel Projektdatei(*.zalmoProject)"));
    EXPECT_EQ(statistics.counts.value("m_iProjectsLoaded"), 1) << "counted also when cancelled";
    EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
    (void)path;
}

TEST_F(ProjectLoadTest, ACancelledSaveQuestionStopsTheOpen)
{
    const QString first = SaveProjectWithImage("first");
    const QString second = Path("second.tessaroProject");
    // The second project is a copy of the first, with its own copy of the data folder.
    QFile::copy(first, second);
    copyDirForTest(DeriveProjectNames(first).dataFolder, DeriveProjectNames(second).dataFolder);
    // Save prompt on and the save action enabled, so the open first asks about unsaved changes.
    MP_UI_SetSavePrompt(1);
    window.enabled["saveProjectAct"] = true;
    CExposureSeries* open = CExposureSeries::GetCurrent();
    // The test's name takes answer 2 as cancelling the question; the open must then change
    // nothing.
    MessageAnswerHook::Scoped hook([](const MessageBoxRequest&) { return MessageAnswerHook::customAnswer(2); });
    controller.openProject(second);
    EXPECT_EQ(CExposureSeries::GetCurrent(), open);
    EXPECT_EQ(controller.projectPath(), first);
}

TEST_F(ProjectLoadTest, ExamplesAndFilterMode)
{
    const QString reference = SaveProjectWithImage("exref");
    const QString app = Path("app");
    // exampleProject("example2Act") opens examples/zalmo/2.tessaroProject under the application
    // folder.
    const QString example = app + "/examples/zalmo/2.tessaroProject";
    QDir().mkpath(app + "/examples/zalmo");
    QFile::copy(reference, example);
    copyDirForTest(DeriveProjectNames(reference).dataFolder, app + "/examples/zalmo/2.tessarodata");
    CProjectController::SetApplicationFolderForTest(app);
    MP_UI_SetSavePrompt(0);

    // In filter mode neither the open action nor the examples open anything.
    controller.setHandOver("", "FILTER", "", "", "");
    std::vector<MessageBoxRequest> boxes;
    {
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return QMessageBox::Ok;
        });
        // Both attempts are refused with the same box.
        controller.openProjectFromAction(example);
        controller.exampleProject("example2Act");
    }
    ASSERT_EQ(boxes.size(), 2u);
    for (const MessageBoxRequest& box : boxes)
        EXPECT_EQ(box.text, QString("Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."));
    // The project that was open before stays open.
    EXPECT_EQ(controller.projectPath(), reference);
    // An empty hand-over leaves filter mode.
    controller.setHandOver("", "", "", "", "");

    // An action name that names no example opens nothing.
    controller.exampleProject("someOtherAct");
    EXPECT_EQ(controller.projectPath(), reference);
    EXPECT_FALSE(controller.isExampleProject());

    controller.exampleProject("example2Act");
    EXPECT_EQ(controller.projectPath(), example);
    EXPECT_TRUE(controller.isExampleProject());

    // A missing example leaves nothing marked.
    controller.resetProject();
    {
        MessageAnswerHook::Scoped hook([](const MessageBoxRequest&) { return QMessageBox::Cancel; });
        // No example 3 was copied under the application folder, so this open fails; its box is
        // answered with Cancel.
        controller.exampleProject("example3Act");
    }
    EXPECT_FALSE(controller.isExampleProject());
    EXPECT_TRUE(controller.projectPath().isEmpty());
}

}  // namespace

namespace {

// The three shipped examples open from the program's folder as examples and cannot be overwritten.
TEST_F(ProjectLoadTest, TheShippedExamplesOpen)
{
    // With an empty override the controller looks in the program's own folder, so the shipped
    // examples must be there.
    CProjectController::SetApplicationFolderForTest(QString());
    MP_UI_SetSavePrompt(0);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        controller.exampleProject(QString("example%1Act").arg(n));
        CExposureSeries* series = CExposureSeries::GetCurrent();
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->Count(), 1);
        // Each shipped example holds one 2000 × 1333 exposure.
        EXPECT_EQ(series->GetExposure(0)->m_iWidth, 2000);
        EXPECT_EQ(series->GetExposure(0)->m_iHeight, 1333);
        EXPECT_TRUE(controller.isExampleProject());
        EXPECT_TRUE(controller.projectPath().endsWith(QString("/examples/zalmo/%1.tessaroProject").arg(n)));
    }
}

}  // namespace
