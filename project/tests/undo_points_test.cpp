/*
 * Tests undo points end to end: the controller writes each point into a numbered user undo folder,
 * the timeline dock shows one entry per point, and free helpers build, place and store the
 * thumbnails. The fixture links controller and timeline both ways, fixes the screen width and
 * gives the window one grey display image, so every point has a known thumbnail box. Faults come
 * in through hooks: a message-box answer hook, refused allocations and a save-step fault hook.
 * Each test resets the allocation and save hooks right after the call under test, so later checks
 * and cases run unhindered.
 */
#include "project_test_support.h"
#include "remove_dir.h"
#include "timeline/hdr_timeline_dock_widget.h"
#include "hdrui/hdr_exposure_label.h"
#include "undo_thumbnail.h"

#include "engine/core/mp_alloc.h"
#include "engine/core/progress.h"
#include "test_doubles.h"

#include <QDataStream>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts with undo folders 0 to 7 removed, so points left from earlier runs are not
// counted and do not take a level.
class UndoPointsTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectFixture::SetUp());
        for (int n = 0; n < 8; ++n) removeDir(UserUndoFolder(n));
        // Linked both ways: the controller adds and highlights timeline entries, and the timeline
        // reaches back to the controller, as its load button does.
        controller.setTimelineDock(&timeline);
        timeline.setController(&controller);
        // A screen width of 1920 gives the 384 x 288 thumbnail box that BoxAndFit expects for that
        // width. TearDown sets it back to 0 so tests outside this fixture are not held to it.
        CProjectController::SetScreenWidthForTest(1920);
        // A display image of 300 x 200 in one grey.
        window.display.assign(std::size_t(300) * 200 * 3, 0x8000);
        window.displayWidth = 300;
        window.displayHeight = 200;
    }
    void TearDown() override
    {
        CProjectController::SetScreenWidthForTest(0);
        ProjectFixture::TearDown();
    }

    RecordingPresets presets;
    ParticipantA a;
    HDRTimelineDockWidget timeline{"Timeline Window"};
    CProjectController controller;
    FixedTimelineDiskSpace diskSpace;
};

TEST_F(UndoPointsTest, UndoLevelAndItsIcon)
{
    struct Case {
        int level;
        int stored;
        bool enabled;
        const char* icon;
    };
    // Negative levels are stored as -1 and disable the undo action. Levels 0 to 9 pick the icon
    // numbered level + 1, with two digits, so 9 gives "UndoLaden10". From 10 up, every level
    // shares "UndoLaden10p".
    const Case cases[] = {{-5, -1, false, "UndoLaden"}, {0, 0, true, "UndoLaden01"}, {1, 1, true, "UndoLaden02"},
                          {9, 9, true, "UndoLaden10"},  {10, 10, true, "UndoLaden10p"}, {12, 12, true, "UndoLaden10p"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        controller.setUndoLevel(c.level);
        EXPECT_EQ(controller.undoLevel(), c.stored);
        EXPECT_EQ(window.enabled["getUndoAct"], c.enabled);
        EXPECT_EQ(window.icons["getUndoAct"], QString(c.icon));
    }
    // A fresh controller shows that undoMaxLevel keeps the highest level ever set: lowering the
    // level from 4 to 2 leaves it at 4.
    CProjectController fresh;
    fresh.setUndoLevel(4);
    fresh.setUndoLevel(2);
    EXPECT_EQ(fresh.undoMaxLevel(), 4);
}

// The pictures behind those names tell the levels apart: twelve different 16 x 16 pictures.
TEST(UndoLevelIcons, EachLevelHasAPictureOfItsOwn)
{
    QStringList names{"UndoLaden"};
    // arg(level, 2, 10, '0') pads to two digits, so 1 becomes "01". With the base name and "10p"
    // that makes twelve names.
    for (int level = 1; level <= 10; ++level) names << QString("UndoLaden%1").arg(level, 2, 10, QLatin1Char('0'));
    names << "UndoLaden10p";
    std::vector<QImage> pictures;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture(":/icons/silk/16x16/" + name + ".png");
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(16, 16));
        // Both sides are in ARGB32, so two files stored in different formats are compared by their
        // pixels only.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            EXPECT_NE(picture.convertToFormat(QImage::Format_ARGB32), pictures[i])
                << "the same picture as " << names[qsizetype(i)].toStdString();
        pictures.push_back(picture.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(UndoPointsTest, SetUndoWritesACompleteUndoPoint)
{
    RecordingStatistics statistics;
    // Undo save on, compression off and single-threaded compression. The checks after setUndo
    // expect these same three values, so setUndo must put back whatever it changes.
    MP_UI_SetUndoSave(1);
    MP_UI_SetCompressionEnabled(0);
    MP_UI_SetMultithreadCompression(0);
    window.enabled["saveProjectAct"] = true;
    controller.setProjectPath("/somewhere/mine.tessaroProject");
    MP_UI_SetSavePrompt(0);
    // The path and the save action are set again after the reset. The later checks then show
    // whether setUndo itself keeps them, whatever the reset does.
    controller.resetProject();
    controller.setProjectPath("/somewhere/mine.tessaroProject");
    window.enabled["saveProjectAct"] = true;
    // The timeline action starts unchecked. setUndo is expected to trigger it, so the strip is
    // shown for the new point.
    window.checked["timelineWindowAct"] = false;
    // Emptying the log leaves only the calls that setUndo makes.
    CallLog().clear();

    controller.setUndo();

    const QString folder = UserUndoFolder(0);
    QSettings project(folder + "/undo.tessaroProject", QSettings::IniFormat);
    EXPECT_EQ(project.value("IsActualProjectUndo").toString(), QString("true"));
    EXPECT_EQ(project.value("SaveMode").toInt(), CProjectController::LosslessSaveMode);
    EXPECT_TRUE(QFileInfo::exists(folder + "/undo.tessarodata/a.dat"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/undo.tessarodata/timeline.ini"));
    EXPECT_TRUE(QDir(folder + "/undo.tessarodata").entryList({"temp*"}, QDir::Dirs).isEmpty());
    const QImage png(folder + "/undo.png");
    EXPECT_FALSE(png.isNull());
    // The png keeps the full 384 x 288 box set by the fixture's screen width.
    EXPECT_EQ(png.size(), QSize(384, 288));
    EXPECT_FALSE(QFileInfo::exists(folder + "/undo.pn8"));
    // 160 * 120 * 3 samples at two bytes each is 115200 bytes, the size of the raw strip
    // thumbnail.
    EXPECT_EQ(QFileInfo(folder + "/undo.dat").size(), 115200);
    QSettings date(folder + "/datetime.ini", QSettings::IniFormat);
    EXPECT_EQ(date.allKeys(), QStringList{"datetime"});
    EXPECT_TRUE(date.value("datetime").toString().contains(" - "));

    ASSERT_EQ(timeline.GetCount(), 1);
    EXPECT_TRUE(timeline.note(0).contains(" - "));
    EXPECT_TRUE(timeline.label(0)->m_bHighlighted);
    // A first point leaves level 0 and the icon for level 0. It also leaves a change count of 2,
    // the count ChangeMark treats as matching the point.
    EXPECT_EQ(controller.undoChangeCount(), 2);
    EXPECT_EQ(controller.undoLevel(), 0);
    EXPECT_EQ(window.icons["getUndoAct"], QString("UndoLaden01"));
    EXPECT_EQ(statistics.counts.value("m_iUndoSaved"), 1);
    EXPECT_EQ(controller.projectPath(), QString("/somewhere/mine.tessaroProject"));
    EXPECT_EQ(MP_UI_GetUndoSave(), 1);
    EXPECT_EQ(MP_UI_GetCompressionEnabled(), 0);
    EXPECT_EQ(MP_UI_GetMultithreadCompression(), 0);
    EXPECT_TRUE(window.enabled["saveProjectAct"]);
    // The written project file says IsActualProjectUndo is true. The controller's own flag must
    // still read false once the point is written.
    EXPECT_FALSE(controller.isActualProjectUndo());
    EXPECT_TRUE(CallLog().contains("trigger timelineWindowAct"));
}

TEST_F(UndoPointsTest, AFailedOrImagelessUndoPointOffersNothing)
{
    struct Case {
        const char* what;
        bool failSave;
        bool noDisplay;
        bool failAllocation;
        bool folderKept;
    };
    const Case cases[] = {{"save fails", true, false, false, false},
                          {"no display image", false, true, false, true},
                          {"no memory for thumbnails", false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeDir(UserUndoFolder(0));
        // Each case starts with no level and an empty strip, and the save action off, so any
        // change comes from saveUndoPoint alone.
        controller.setUndoLevel(-1);
        timeline.Clear();
        window.enabled["saveProjectAct"] = false;
        // The display is copied before a case may empty it, and put back after the call so the
        // next case has its image.
        std::vector<unsigned short> kept = window.display;
        if (c.noDisplay) window.display.clear();
        // This hook fails only the SettingsWrite step of the save. Every other step goes through.
        if (c.failSave)
            CProjectController::SetSaveFaultHookForTest(
                [](CProjectController::SaveStep step, const QString&) { return step == CProjectController::SaveStep::SettingsWrite; });
        // Allocations are refused while saveUndoPoint runs. They are reset with (0, 0) straight
        // after it.
        if (c.failAllocation) MP_TestFailAllocations(1000, 0);
        QStringList boxes;
        // The scoped hook records each box's text and answers Ok. It is removed at the end of each
        // loop pass.
        MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        controller.saveUndoPoint();
        MP_TestFailAllocations(0, 0);
        CProjectController::SetSaveFaultHookForTest({});
        window.display = kept;
        EXPECT_EQ(timeline.GetCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(UserUndoFolder(0) + "/datetime.ini"));
        EXPECT_FALSE(QFileInfo::exists(UserUndoFolder(0) + "/undo.dat"));
        // Without a display image or without thumbnail memory, the project file stays in the
        // folder. The date file and undo.dat are still missing, so no entry is offered.
        EXPECT_EQ(QFileInfo::exists(UserUndoFolder(0) + "/undo.tessaroProject"), c.folderKept);
        // The level advances to 0 unless the save itself fails, and only that failure shows the
        // user a box.
        EXPECT_EQ(controller.undoLevel(), c.failSave ? -1 : 0);
        // The user learns that the point was not written.
        EXPECT_EQ(boxes.size(), c.failSave ? 1 : 0);
        EXPECT_FALSE(window.enabled["saveProjectAct"]);
        EXPECT_FALSE(controller.isActualProjectUndo());
    }
}

TEST(UndoThumbnailTest, BoxAndFit)
{
    struct BoxCase {
        int screen;
        int w, h;
    };
    // Both expected boxes keep 4:3, with the height three quarters of the width rounded down: 273
    // * 3 / 4 = 204.75 gives 204.
    for (const BoxCase c : {BoxCase{1920, 384, 288}, BoxCase{1366, 273, 204}}) {
        int w = 0, h = 0;
        GetThumbnailSize(c.screen, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    struct FitCase {
        int w, h;
        int fw, fh;
    };
    // 4000 x 3000 has the box's own ratio, so it fills 384 x 288. 6000 x 4000 is bound by width:
    // 384 * 4000 / 6000 = 256. 1920 x 1080 gives 216 the same way. 200 x 100 already fits and is
    // not enlarged.
    const FitCase fits[] = {{4000, 3000, 384, 288}, {6000, 4000, 384, 256}, {1920, 1080, 384, 216}, {200, 100, 200, 100}};
    for (const FitCase& c : fits) {
        SCOPED_TRACE(c.w);
        int fw = 0, fh = 0;
        FitIntoThumbnailBox(c.w, c.h, 384, 288, &fw, &fh);
        EXPECT_EQ(fw, c.fw);
        EXPECT_EQ(fh, c.fh);
    }
}

// Images reduced by less than half are interpolated, which needs the scaler's table: each allocation refused in
// turn gives no thumbnail rather than one with unwritten pixels.
TEST(UndoThumbnailTest, EveryRefusedAllocationGivesNoThumbnail)
{
    // 500 x 375 into 384 x 288 is a factor of 0.768, a reduction by less than half. It therefore
    // takes the interpolating path that needs the scaler's table.
    const std::vector<unsigned short> image(std::size_t(500) * 375 * 3, 0x8000);
    const std::vector<unsigned short> box(std::size_t(200) * 150 * 3, 0x8000);
    struct Case {
        const char* what;
        std::function<MpSampleBuffer()> make;
    };
    const Case cases[] = {
        {"box of 384 x 288", [&] { return MakeThumbnailBox(image.data(), 500, 375, 384, 288, 0x2E2E2E); }},
        {"strip thumbnail", [&] { return MakeStripThumbnail(box.data(), 200, 150); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A first, unhindered build counts the allocations a successful thumbnail needs. Each of
        // them is then refused in turn.
        MP_TestResetAllocationCount();
        ASSERT_TRUE(c.make());
        const long allocations = MP_TestAllocationCount();
        EXPECT_GE(allocations, 2) << "the thumbnail and the scaler's table";
        for (long k = 0; k < allocations; ++k) {
            SCOPED_TRACE(::testing::Message() << "allocation " << k << " refused");
            // Only allocation number k is refused. The reset comes before the check so no later
            // build is affected.
            MP_TestFailAllocations(1, int(k));
            const MpSampleBuffer made = c.make();
            MP_TestFailAllocations(0, 0);
            EXPECT_FALSE(made);
        }
    }
}

TEST(UndoThumbnailTest, PlacementBackgroundAndRawFile)
{
    // 6000 x 4000 lands at row 16; 200 x 100 stays as it is at (92, 94).
    struct Case {
        int w, h;
        int left, top, fw, fh;
    };
    // Images are centred in the box. 6000 x 4000 fits 384 x 256, so (288 - 256) / 2 = 16. 200 x
    // 100 gives (384 - 200) / 2 = 92 and (288 - 100) / 2 = 94.
    for (const Case c : {Case{6000, 4000, 0, 16, 384, 256}, Case{200, 100, 92, 94, 200, 100}}) {
        SCOPED_TRACE(c.w);
        // Mid grey: the area average of the large image may round by a step.
        std::vector<unsigned short> image(std::size_t(c.w) * c.h * 3, 0x8000);
        MpSampleBuffer box = MakeThumbnailBox(image.data(), c.w, c.h, 384, 288, 0x2E2E2E);
        ASSERT_TRUE(box);
        // The box is interleaved RGB, row by row, 384 pixels wide. k picks the channel.
        auto at = [&](int x, int y, int k) { return box[(std::size_t(y) * 384 + x) * 3 + k]; };
        EXPECT_NEAR(at(c.left, c.top, 0), 0x8000, 2);
        EXPECT_NEAR(at(c.left + c.fw - 1, c.top + c.fh - 1, 2), 0x8000, 2);
        // The pixel just outside the image, above it or to its left, must already be background.
        if (c.top > 0) { EXPECT_EQ(at(c.left, c.top - 1, 0), 0x2E00); }
        if (c.left > 0) { EXPECT_EQ(at(c.left - 1, c.top, 1), 0x2E00); }
        EXPECT_EQ(at(383, 287, 2), 0x2E00) << "both images leave the box's corner to the background";
    }

    // undo.dat: little-endian, rows top-down; the background reads 0x2E00 in every sample.
    QTemporaryDir temp;
    std::vector<unsigned short> thumb(160 * 120 * 3, 0x2E00);
    thumb[0] = 0x1234;                       // top-left red
    // (119 * 160 + 159) * 3 + 2 = 57599, the last sample. Its two bytes sit at 115198 and 115199.
    thumb[(119 * 160 + 159) * 3 + 2] = 0xABCD;   // bottom-right blue
    ASSERT_TRUE(WriteUndoDat(temp.path() + "/undo.dat", thumb.data()));
    const QByteArray bytes = ReadBytes(temp.path() + "/undo.dat");
    ASSERT_EQ(bytes.size(), 115200);
    // The low byte comes first: 0x1234 is stored as 0x34 then 0x12.
    EXPECT_EQ(quint8(bytes[0]), 0x34);
    EXPECT_EQ(quint8(bytes[1]), 0x12);
    EXPECT_EQ(quint8(bytes[115198]), 0xCD);
    EXPECT_EQ(quint8(bytes[115199]), 0xAB);
    EXPECT_EQ(quint8(bytes[2]), 0x00);
    EXPECT_EQ(quint8(bytes[3]), 0x2E);

    // A short or missing file reads black where it says nothing.
    WriteText(temp.path() + "/short.dat", QByteArray("\x01\x02", 2));
    // Two bytes fill only sample 0, read little-endian as 0x0201. Every later sample stays 0.
    MpSampleBuffer shortRead = ReadUndoDat(temp.path() + "/short.dat");
    ASSERT_TRUE(shortRead);
    EXPECT_EQ(shortRead[0], 0x0201);
    EXPECT_EQ(shortRead[1], 0);
    // A missing file still yields a full buffer. Its last sample, 57599, reads 0.
    MpSampleBuffer missing = ReadUndoDat(temp.path() + "/none.dat");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing[57599], 0);
}

TEST(UndoThumbnailTest, TooltipStandsOverTheMainWindow)
{
    // The expected point lies inside the given window rect, which starts at (100, 50) and is 1600
    // x 900.
    EXPECT_EQ(TimelineTooltipPosition(1920, QRect(100, 50, 1600, 900)), QPoint(698, 341));
}

TEST_F(UndoPointsTest, GetUndoWalksBackAndLoadUndoKeepsTheStack)
{
    OpenImage();
    MP_UI_SetSavePrompt(1);
    RecordingStatistics statistics;
    // Three points with different values, so the value that is loaded back shows which point was
    // restored.
    for (int i = 0; i < 3; ++i) {
        a.value = QString("state %1").arg(i);
        controller.saveUndoPoint();
    }
    ASSERT_EQ(controller.undoLevel(), 2);
    ASSERT_EQ(timeline.GetCount(), 3);
    // Path, hand-over, import application, save action and compression are all set after the
    // points were written. LoadUndo must keep these current values rather than take those stored
    // in the point.
    controller.setProjectPath("/mine/p.tessaroProject");
    controller.setHandOver("/src", "EXPORT", "img.tif", "/imp", "/exp");
    controller.setImportApplication("Lightroom", "EXPORT");
    window.enabled["saveProjectAct"] = true;
    MP_UI_SetCompressionEnabled(0);
    int asked = 0;
    // Counts every box and answers NoButton. Loading from the strip is expected to ask nothing.
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest&) {
        ++asked;
        return QMessageBox::NoButton;
    });

    timeline.setLoadingUndo(true);   // as the strip's own load button does
    controller.LoadUndo(0);
    EXPECT_EQ(a.loadedValue, QString("state 0"));
    // Loading point 0 keeps level 2 and all three entries. Loading picks a point without cutting
    // the stack.
    EXPECT_EQ(controller.undoLevel(), 2);
    EXPECT_EQ(timeline.GetCount(), 3) << "the strip survives the reset inside the restore";
    EXPECT_EQ(timeline.lastLevel(), 2);
    EXPECT_EQ(controller.projectPath(), QString("/mine/p.tessaroProject"));
    EXPECT_EQ(MP_UI_GetSavePrompt(), 1);
    EXPECT_EQ(MP_UI_GetCompressionEnabled(), 0);
    EXPECT_TRUE(window.enabled["saveProjectAct"]);
    EXPECT_EQ(controller.importApplication(), QString("Lightroom"));
    EXPECT_EQ(controller.sourcePath(), QString("/src"));
    EXPECT_EQ(controller.pluginType(), QString("EXPORT"));
    EXPECT_EQ(controller.exportImage(), QString("img.tif"));
    EXPECT_EQ(controller.importPath(), QString("/imp"));
    EXPECT_EQ(controller.exportPath(), QString("/exp"));
    EXPECT_EQ(statistics.counts.value("m_iUndoLoaded"), 1);
    EXPECT_EQ(asked, 0);

    // getUndo restores the newest point, level 2, and deletes its folder. The level drops to 1 and
    // the strip to two entries.
    controller.getUndo();
    EXPECT_EQ(a.loadedValue, QString("state 2"));
    EXPECT_FALSE(QFileInfo::exists(UserUndoFolder(2)));
    EXPECT_TRUE(QFileInfo::exists(UserUndoFolder(1)));
    EXPECT_TRUE(QFileInfo::exists(UserUndoFolder(0)));
    EXPECT_EQ(controller.undoLevel(), 1);
    EXPECT_EQ(timeline.GetCount(), 2);
}

// A missing undo point costs the open image nothing.
TEST_F(UndoPointsTest, LoadingAMissingUndoPointChangesNothing)
{
    OpenImage();
    CExposureSeries* open = CExposureSeries::GetCurrent();
    controller.setProjectPath("/mine/p.tessaroProject");
    std::vector<MessageBoxRequest> boxes;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Cancel;
    });
    // Point 4 was never written. Exactly one box with the incomplete-files text is expected; it is
    // answered with Cancel, and the open series and the path stay as they were.
    controller.LoadUndo(4);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString("Projektdateien unvollständig."));
    EXPECT_EQ(CExposureSeries::GetCurrent(), open);
    EXPECT_EQ(controller.projectPath(), QString("/mine/p.tessaroProject"));
}

TEST_F(UndoPointsTest, ClearUndoRemovesOnlyUndoFolders)
{
    const QString user = UserPaths::userFolder();
    // Only "temp" followed by digits alone counts as an undo folder. The undo folder made for
    // level 2 is checked as temp2, while templates, attempt1, bare temp, temp1a and the plain file
    // temp9.txt must survive.
    for (const char* name : {"temp0", "temp1", "temp12", "templates", "attempt1", "temp", "temp1a"})
        WriteText(user + name + "/f.dat", "x");
    WriteText(user + "temp9.txt", "a file");
    controller.setUndoLevel(3);
    MakeUndoFolder(UserUndoFolder(2), "n");
    std::vector<unsigned short> thumb(160 * 120 * 3, 0);
    timeline.AddEntry(thumb.data(), 160, 120, 0, "n", true);
    HDRProgressTestSink sink;
    controller.clearUndo();
    for (const char* gone : {"temp0", "temp1", "temp12", "temp2"}) EXPECT_FALSE(QFileInfo::exists(user + gone)) << gone;
    for (const char* kept : {"templates", "attempt1", "temp", "temp1a"})
        EXPECT_TRUE(QFileInfo::exists(user + kept + "/f.dat")) << kept;
    EXPECT_TRUE(QFileInfo::exists(user + "temp9.txt"));
    EXPECT_EQ(timeline.GetCount(), 0);
    // clearUndo empties the folders and the strip but leaves the undo level at 3.
    EXPECT_EQ(controller.undoLevel(), 3);
    std::vector<float> progress;
    // Only messages of progress step 17 are kept, and the last of them must report 1.0.
    for (const HDRProgressTestSink::Record& record : sink.records())
        if (record.message.step == 17) progress.push_back(record.message.progress);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Removes the folders that were meant to survive, so they do not reach later tests.
    for (const char* name : {"templates", "attempt1", "temp", "temp1a"}) removeDir(user + name);
}

TEST_F(UndoPointsTest, ChangeMark)
{
    std::vector<unsigned short> thumb(160 * 120 * 3, 0);
    timeline.AddEntry(thumb.data(), 160, 120, 0, "n", true);
    // The entry is added highlighted. Starting from 1, the first markChanged reaches 2, the count
    // SetUndo leaves after a point. The second call moves past it and clears the highlight.
    controller.setUndoChangeCount(1);
    window.enabled["saveProjectAct"] = false;
    CallLog().clear();
    controller.markChanged();
    EXPECT_TRUE(window.enabled["saveProjectAct"]);
    EXPECT_EQ(controller.undoChangeCount(), 2);
    EXPECT_TRUE(timeline.label(0)->m_bHighlighted) << "2 still matches the undo point";
    EXPECT_TRUE(CallLog().contains("updateWindowTitle"));
    controller.markChanged();
    EXPECT_EQ(controller.undoChangeCount(), 3);
    EXPECT_FALSE(timeline.label(0)->m_bHighlighted);
}

TEST_F(UndoPointsTest, UndoSpaceCheck)
{
    struct Case {
        const char* what;
        int entries;
        bool ask;
        bool queries;
        int answerIndex;   // 0 "Ja", 1 "Nein"
        int result;
        bool asked;
        bool removed;
    };
    // One entry is within undoAmount 3, so the result is -1 and nothing is asked or removed. With
    // four entries, one goes, and the question is shown only when ask and queries are both true.
    // Answering no then keeps all four, and the result is 0 either way.
    const Case cases[] = {
        {"nothing to remove", 1, true, true, 0, -1, false, false},
        {"asked, no", 4, true, true, 1, 0, true, false},
        {"asked, yes", 4, true, true, 0, 0, true, true},
        {"not asked", 4, false, true, 1, 0, false, true},
        {"queries off", 4, true, false, 1, 0, false, true},
    };
    options.undoAmount = 3;   // four points, maximum three: one goes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timeline.Clear();
        for (int n = 0; n < c.entries; ++n) {
            MakeUndoFolder(UserUndoFolder(n), QString("n%1").arg(n));
            std::vector<unsigned short> thumb(160 * 120 * 3, 0);
            timeline.AddEntry(thumb.data(), 160, 120, n, "n", true);
        }
        // The level sits on the newest entry. When a point is removed, it is expected one lower,
        // at entries - 2.
        controller.setUndoLevel(c.entries - 1);
        options.queries = c.queries;
        std::vector<MessageBoxRequest> boxes;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            // answerIndex 0 answers Yes and 1 answers No.
            return c.answerIndex == 0 ? QMessageBox::Yes : QMessageBox::No;
        });
        HDRProgressTestSink sink;
        EXPECT_EQ(controller.checkUndoSpace(c.ask), c.result);
        EXPECT_EQ(!boxes.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(boxes[0].title, QString("Undo-Speicherplatz"));
            EXPECT_EQ(boxes[0].text, QString("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur "
                                             "Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?"));
            EXPECT_EQ(boxes[0].acceptText, QString("Ja"));
            EXPECT_EQ(boxes[0].rejectText, QString("Nein"));
            EXPECT_TRUE(boxes[0].acceptIsDefault);
        }
        EXPECT_EQ(timeline.GetCount(), c.removed ? c.entries - 1 : c.entries);
        if (c.removed) { EXPECT_EQ(controller.undoLevel(), c.entries - 2); }
    }
}

TEST_F(UndoPointsTest, FilterModeNoticesAndImportApplication)
{
    const char* texts[] = {
        "Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.",
        "Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.",
        "Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.",
        "Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.",
        "Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den "
        "Stand-Alone-Modus.",
        "Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt werden.",
    };
    std::vector<MessageBoxRequest> boxes;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::No;
    });
    // The eight values from -1 to 6 must yield exactly six boxes, in the same order as texts.
    for (int notice = -1; notice <= 6; ++notice) controller.showFilterPluginModeInfo(notice);
    ASSERT_EQ(boxes.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i].text, QString::fromUtf8(texts[i]));
        EXPECT_EQ(boxes[i].title, QString("Info"));
        EXPECT_EQ(boxes[i].icon, QMessageBox::Information);
        EXPECT_EQ(boxes[i].rejectText, QString("Ok"));
        EXPECT_TRUE(boxes[i].acceptText.isEmpty());
        EXPECT_TRUE(boxes[i].stayOnTop);
        EXPECT_EQ(boxes[i].styleSheet, QString("QPushButton {min-width:50px; min-height: 20px}"));
    }

    CallLog().clear();
    StdoutCapture out;
    controller.setImportApplication("Lightroom", "EXPORT");
    EXPECT_EQ(controller.importApplication(), QString("Lightroom"));
    // The import application is passed on to the two docks in this order, and a line naming it is
    // printed to stdout.
    EXPECT_EQ(CallLog(), (QStringList{"hdrDockSetImportApplication Lightroom EXPORT",
                                      "postProcessingSetImportApplication Lightroom EXPORT"}));
    EXPECT_NE(out.text().find("Set ImportApplication: Lightroom\n"), std::string::npos);
    // Filter mode needs the plugin type "FILTER" exactly. The lower-case "filter" does not turn it
    // on.
    controller.setHandOver("", "FILTER", "", "", "");
    EXPECT_TRUE(controller.IsFilterMode());
    controller.setHandOver("", "filter", "", "", "");
    EXPECT_FALSE(controller.IsFilterMode());
}

}  // namespace
