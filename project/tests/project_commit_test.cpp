// Saves that never lose work: stored images come back bit for bit, a save that fails at any write or
// rename leaves the previous project exactly as it was, a save whose process ends at any step leaves the
// previous or the new project, and hostile project folders end in one message or a harmless open.

#include "drop_routing.h"
#include "image_loading.h"
#include "message_interpreter.h"
#include "project_test_support.h"

#include "engine/core/progress.h"
#include "engine/hdr/exposure_codec.h"
#include "model/exposure.h"
#include "model/alignment_thread.h"
#include "model/buffer_files.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Pixels = std::vector<unsigned short>;

enum class Pattern { Random, Flat, Gradient };

Pixels MakePixels(Pattern pattern, int width, int height, unsigned seed)
{
    Pixels pixels(std::size_t(width) * height * 3);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned short& v = pixels[(std::size_t(y) * width + x) * 3 + c];
                if (pattern == Pattern::Random)
                    v = static_cast<unsigned short>(random() & 0xFFFF);
                else if (pattern == Pattern::Flat)
                    v = static_cast<unsigned short>(seed * 977 + c * 13);
                else
                    v = static_cast<unsigned short>((x * 1021 + y * 331 + c * 7000 + seed) % 65536);
            }
    return pixels;
}

// What a project holds that the tests compare: the image, a participant's key and file.
struct State
{
    Pixels pixels;
    QString a, b;
    bool operator==(const State& other) const = default;
};

class ProjectCommitTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectFixture::SetUp());
        window.enabled["saveProjectAct"] = true;
        window.enabled["saveProjectAsAct"] = true;
        MP_UI_SetUndoSave(0);
        MP_UI_SetSavePrompt(0);
        MP_UI_SetCompressionEnabled(1);   // the program's default: the image goes through the save mode
        controller.setTimelineDock(&timeline);
        // One piece per buffer file keeps the number of files, writes and saves small (the series' own tests
        // cover the pieces).
        options.multithread = false;
    }
    void TearDown() override
    {
        CProjectController::SetSaveFaultHookForTest({});
        CProjectController::SetCommitStepHookForTest({});
        SetBufferWriteHookForTest(nullptr);
        ProjectFixture::TearDown();
    }

    // A fresh series holding exactly these pixels, and the participants' values. Made directly, not loaded
    // from a file: the loader scales small images up, and the sizes here are the point.
    void Show(const State& state, int width, int height)
    {
        if (CExposureSeries::GetCurrent()) {
            ASSERT_TRUE(controller.resetProject());
        }
        auto* series = new CExposureSeries();
        window.setExposureSeries(series);
        auto* e = new CExposure;
        e->m_iWidth = width;
        e->m_iHeight = height;
        e->m_iPreviewWidth = std::max(1, width / 2);
        e->m_iPreviewHeight = std::max(1, height / 2);
        ASSERT_TRUE(e->AllocateBuffers());
        std::copy(state.pixels.begin(), state.pixels.end(), e->m_pImage);
        for (std::size_t i = 0; i < std::size_t(width) * height; ++i) e->m_pWeightMap[i] = short(i * 7 % 3000);
        e->m_bActive = true;
        e->m_bMaster = true;
        series->AddBatchExposure(e);
        ASSERT_EQ(series->Count(), 1);
        a.value = state.a;
        b.value = state.b;
    }
    void Save(const State& state, int width, int height, const QString& path)
    {
        Show(state, width, height);
        controller.setProjectPath(path);
        window.enabled["saveProjectAct"] = true;
        ASSERT_TRUE(controller.SaveProjectFile());
    }
    static Pixels CurrentPixels()
    {
        const CExposureSeries* series = CExposureSeries::GetCurrent();
        if (!series || series->Count() != 1) return {};
        const CExposure* e = series->GetExposure(0);
        const unsigned short* p = e->m_pImage;
        return Pixels(p, p + std::size_t(e->m_iWidth) * e->m_iHeight * 3);
    }
    State Open(const QString& path)
    {
        a.loadedValue.clear();
        b.loadedFile.clear();
        controller.openProject(path);
        return {CurrentPixels(), a.loadedValue, b.loadedFile};
    }
    static QStringList Entries(const QString& folder)
    {
        QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    }

    RecordingPresets presets;
    ParticipantA a;
    ParticipantB b;
    HDRTimelineDockWidget timeline{"Timeline Window"};
    CProjectController controller;
    FixedTimelineDiskSpace diskSpace;
};

// ---- Exact storage ----------------------------------------------------------------------------------

struct ImageCase
{
    const char* what;
    Pattern pattern;
    int width, height;
};
const ImageCase kImages[] = {
    {"random, odd size", Pattern::Random, 37, 23},
    {"random 1 x 1", Pattern::Random, 1, 1},
    {"flat 1 x 1", Pattern::Flat, 1, 1},
    {"flat, odd size", Pattern::Flat, 17, 9},
    {"gradient, whole blocks", Pattern::Gradient, 64, 48},
    {"gradient, one column short of a block", Pattern::Gradient, 7, 101},
};

TEST_F(ProjectCommitTest, SavedAndReopenedImagesAreBitForBit)
{
    int index = 0;
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(c.what);
        const State state{MakePixels(c.pattern, c.width, c.height, 11u + unsigned(index)), "alpha", "beta"};
        const QString path = Path(QString("exact%1.tessaroProject").arg(index++));
        ASSERT_NO_FATAL_FAILURE(Save(state, c.width, c.height, path));
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("SaveMode").toInt(), CProjectController::LosslessSaveMode);
        EXPECT_EQ(Open(path), state);
        // A second generation: saving what was opened must not move the image either.
        window.enabled["saveProjectAct"] = true;
        ASSERT_TRUE(controller.SaveProjectFile());
        EXPECT_EQ(Open(path), state);
    }
}

TEST_F(ProjectCommitTest, RestoredUndoPointsAreBitForBit)
{
    int index = 0;
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(c.what);
        const State kept{MakePixels(c.pattern, c.width, c.height, 50u + unsigned(index++)), "alpha", "beta"};
        ASSERT_NO_FATAL_FAILURE(Show(kept, c.width, c.height));
        controller.saveUndoPoint();
        ASSERT_EQ(controller.undoLevel(), 0);
        // The image changes after the undo point; restoring brings back the kept one exactly.
        std::fill_n(CExposureSeries::GetCurrent()->GetExposure(0)->m_pImage, kept.pixels.size(), 0x1234);
        controller.LoadUndo(0);
        EXPECT_EQ(CurrentPixels(), kept.pixels);
        controller.clearUndo();
        controller.setUndoLevel(-1);
    }
}

// Projects written with the lossy mode 8 by earlier builds open as before: the image that mode gives back.
TEST_F(ProjectCommitTest, ProjectsOfSaveModeEightStillOpen)
{
    const int width = 29, height = 19;
    const State state{MakePixels(Pattern::Gradient, width, height, 3), "alpha", "beta"};
    const QString path = Path("eight.tessaroProject");
    ASSERT_NO_FATAL_FAILURE(Save(state, width, height, path));
    // Rewritten as that build wrote it: the image in mode 8's form, the mode in the project file.
    Pixels stored = state.pixels;
    ASSERT_EQ(MP_EncodeExposureBuffer(stored.data(), width, height, 8), MP_SUCCESS);
    const QString image = DeriveProjectNames(path).dataFolder + "/CMap0000.dat";
    ASSERT_TRUE(RemoveBufferFiles(image));
    SBufferFileSettings settings;
    settings.multithread = false;
    ASSERT_EQ(SaveBufferToFiles(reinterpret_cast<const char*>(stored.data()), std::int64_t(stored.size()) * 2, image,
                                settings),
              0);
    QSettings(path, QSettings::IniFormat).setValue("SaveMode", 8);
    Pixels expected = stored;
    ASSERT_EQ(MP_DecodeExposureBuffer(expected.data(), width, height, 8), MP_SUCCESS);
    ASSERT_NE(expected, state.pixels) << "the fixture must show mode 8's loss";
    EXPECT_EQ(Open(path).pixels, expected);
    EXPECT_EQ(controller.saveMode(), 8);
}

// ---- Failing saves ----------------------------------------------------------------------------------

// Every write of the image files and every settings write or rename of the save fails once, k = 1, 2, ...
// until a save gets through: each failure leaves the folder byte for byte as it was, tells the user and
// keeps the project unsaved; the save that gets through opens as the new project.
TEST_F(ProjectCommitTest, FailingTheKthWriteOrRenameLeavesThePreviousProject)
{
    const int width = 33, height = 21;
    const State before{MakePixels(Pattern::Random, width, height, 1), "first", "first b"};
    const State after{MakePixels(Pattern::Random, width, height, 2), "second", "second b"};
    const QString folder = Path("fail");
    const QString path = folder + "/p.tessaroProject";
    ASSERT_NO_FATAL_FAILURE(Save(before, width, height, path));
    const QMap<QString, QByteArray> previous = TreeSnapshot(folder);
    ASSERT_NO_FATAL_FAILURE(Show(after, width, height));

    std::atomic<int> calls{0};
    int k = 1;
    bool saved = false;
    for (; k < 200 && !saved; ++k) {
        SCOPED_TRACE(k);
        calls = 0;
        SetBufferWriteHookForTest([&calls, k](const QString&, std::int64_t requested) -> std::int64_t {
            return ++calls == k ? -1 : requested;
        });
        CProjectController::SetSaveFaultHookForTest(
            [&calls, k](CProjectController::SaveStep, const QString&) { return ++calls == k; });
        QStringList boxes;
        MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        controller.setProjectPath(path);
        window.enabled["saveProjectAct"] = true;
        saved = controller.SaveProjectFile();
        if (saved) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_FALSE(window.enabled["saveProjectAct"]);
        } else {
            EXPECT_EQ(TreeSnapshot(folder), previous);
            EXPECT_TRUE(window.enabled["saveProjectAct"]);
            EXPECT_EQ(boxes, QStringList{"Dateifehler: " + path + " konnte nicht erstellt werden"});
        }
    }
    CProjectController::SetSaveFaultHookForTest({});
    SetBufferWriteHookForTest(nullptr);
    ASSERT_TRUE(saved);
    // Image pieces, settings, the switch's renames: a save has a good many places to fail.
    EXPECT_GT(k, 6);
    EXPECT_EQ(Entries(folder), (QStringList{"p.tessaroProject", "p.tessarodata"}));
    EXPECT_EQ(Open(path), after);
}

// A failed save says why, as the system said it: the cause of the first failed write, at whichever step it
// came (an image piece written on a worker, the project file, a rename of the switch). A cause a user cannot
// act on, or none, leaves the message as it was; a cause never outlives its save.
TEST_F(ProjectCommitTest, AFailedSaveNamesTheCauseTheSystemGave)
{
    enum class Where { ImagePiece, SettingsWrite, Rename };
    struct Cause
    {
        int error;
        const char* told;   // appended to the message
    };
    const Cause causes[] = {
        {ENOSPC, " (kein freier Speicherplatz auf dem Datenträger)"},
        {EDQUOT, " (kein freier Speicherplatz auf dem Datenträger)"},
        {EACCES, " (keine Schreibberechtigung)"},
        {EPERM, " (keine Schreibberechtigung)"},
        {EROFS, " (der Datenträger ist schreibgeschützt)"},
        {EIO, ""},
        {0, ""},
    };
    const int width = 7, height = 5;
    const State state{MakePixels(Pattern::Random, width, height, 6), "first", "first b"};
    const QString folder = Path("cause");
    const QString path = folder + "/p.tessaroProject";
    ASSERT_NO_FATAL_FAILURE(Save(state, width, height, path));
    const QMap<QString, QByteArray> previous = TreeSnapshot(folder);
    for (const Where where : {Where::ImagePiece, Where::SettingsWrite, Where::Rename}) {
        for (const Cause& c : causes) {
            SCOPED_TRACE(testing::Message() << "step " << int(where) << ", errno " << c.error);
            const int error = c.error;
            if (where == Where::ImagePiece)
                SetBufferWriteHookForTest([error](const QString&, std::int64_t) -> std::int64_t {
                    errno = error;
                    return -1;
                });
            else
                CProjectController::SetSaveFaultHookForTest(
                    [where, error](CProjectController::SaveStep step, const QString&) {
                        const bool fails = (step == CProjectController::SaveStep::SettingsWrite) ==
                                           (where == Where::SettingsWrite);
                        if (fails) errno = error;
                        return fails;
                    });
            QStringList boxes;
            MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
                boxes << request.text;
                return QMessageBox::Ok;
            });
            HDRProgressTestSink sink;
            controller.setProjectPath(path);
            window.enabled["saveProjectAct"] = true;
            EXPECT_FALSE(controller.SaveProjectFile());
            SetBufferWriteHookForTest(nullptr);
            CProjectController::SetSaveFaultHookForTest({});
            const QString told =
                "Dateifehler: " + path + " konnte nicht erstellt werden" + QString::fromUtf8(c.told);
            EXPECT_EQ(boxes, QStringList{told});
            QStringList lines;
            for (const HDRProgressTestSink::Record& record : sink.records())
                if (record.message.step == 9 && record.message.type == 2) lines << record.message.text;
            EXPECT_TRUE(lines.contains(told)) << lines.join(" | ").toStdString();
            EXPECT_EQ(TreeSnapshot(folder), previous);
        }
    }
}

// ---- Interrupted saves ------------------------------------------------------------------------------

// The process ends after each step of a save. What is left, settled at the next start with one log line,
// opens as the previous project up to the commit and as the new one from there on.
TEST_F(ProjectCommitTest, ASaveEndedAfterAnyStepLeavesAWholeProject)
{
    using Step = CProjectController::CommitStep;
    const int width = 25, height = 13;
    const State before{MakePixels(Pattern::Random, width, height, 7), "first", "first b"};
    const State after{MakePixels(Pattern::Gradient, width, height, 8), "second", "second b"};
    for (int k = int(Step::DataWritten); k <= int(Step::PreviousRemoved); ++k) {
        SCOPED_TRACE(k);
        const QString folder = Path(QString("ended%1").arg(k));
        const QString path = folder + "/p.tessaroProject";
        ASSERT_NO_FATAL_FAILURE(Save(before, width, height, path));
        ASSERT_NO_FATAL_FAILURE(Show(after, width, height));
        controller.setProjectPath(path);
        EXPECT_EXIT(
            {
                CProjectController::SetCommitStepHookForTest([k](Step step) {
                    if (int(step) == k) ::_exit(3);
                });
                controller.SaveProjectFile();
                ::_exit(0);
            },
            ::testing::ExitedWithCode(3), "");

        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(CProjectController::RecoverInterruptedSaves());
        const std::string log = ::testing::internal::GetCapturedStdout();
        const int lines = int(QString::fromStdString(log).count("Interrupted save of"));
        // After the last step only the note in the per-user folder is left, and nothing to restore.
        EXPECT_EQ(lines, k == int(Step::PreviousRemoved) ? 0 : 1) << log;
        // The line names the project that stays, also when only the previous data folder was left to remove.
        if (lines == 1) {
            const std::string kept = k >= int(Step::Committed) ? "kept the new project" : "kept the previous project";
            EXPECT_NE(log.find("Interrupted save of " + path.toStdString() + ": " + kept), std::string::npos) << log;
        }
        EXPECT_EQ(Entries(folder), (QStringList{"p.tessaroProject", "p.tessarodata"}));
        EXPECT_FALSE(QFileInfo::exists(UserPaths::userFolder() + "project_saving.ini"));
        EXPECT_EQ(Open(path), k >= int(Step::Committed) ? after : before);
    }
}

// Opening settles a save that ended half way by itself, also without the start-up recovery: here the
// previous data folder is aside and the new one not yet in place.
TEST_F(ProjectCommitTest, OpeningSettlesAnEndedSave)
{
    using Step = CProjectController::CommitStep;
    const int width = 9, height = 5;
    const State before{MakePixels(Pattern::Flat, width, height, 1), "first", "first b"};
    const State after{MakePixels(Pattern::Random, width, height, 2), "second", "second b"};
    const QString path = Path("open/p.tessaroProject");
    ASSERT_NO_FATAL_FAILURE(Save(before, width, height, path));
    ASSERT_NO_FATAL_FAILURE(Show(after, width, height));
    controller.setProjectPath(path);
    EXPECT_EXIT(
        {
            CProjectController::SetCommitStepHookForTest([](Step step) {
                if (step == Step::PreviousAside) ::_exit(3);
            });
            controller.SaveProjectFile();
            ::_exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    ASSERT_FALSE(QFileInfo::exists(DeriveProjectNames(path).dataFolder));
    ASSERT_TRUE(controller.resetProject());
    EXPECT_EQ(Open(path), after);
}

// An earlier build replaced the entries of the data folder one by one, moving the previous ones into an aside
// folder, and wrote its new project file beside the project. Ended half way, what it left opens as the
// previous project.
TEST_F(ProjectCommitTest, WhatAnEarlierBuildsEndedSaveLeftOpensAsThePreviousProject)
{
    const int width = 8, height = 6;
    const State before{MakePixels(Pattern::Random, width, height, 3), "first", "first b"};
    const QString path = Path("older/p.tessaroProject");
    ASSERT_NO_FATAL_FAILURE(Save(before, width, height, path));
    const QString data = DeriveProjectNames(path).dataFolder;
    const QString aside = data + ".replaced";
    // Its first pair of renames: the previous "a.dat" aside, the new one in its place.
    ASSERT_TRUE(QDir().mkpath(aside));
    ASSERT_TRUE(QFile::rename(data + "/a.dat", aside + "/a.dat"));
    WriteText(data + "/a.dat", "second");
    WriteText(Path("older/.p.tessaroProject.saving"), "[General]\nVersion=300\n");
    ASSERT_TRUE(controller.resetProject());

    EXPECT_EQ(Open(path), before);
    EXPECT_EQ(Entries(Path("older")), (QStringList{"p.tessaroProject", "p.tessarodata"}));
}

// ---- Hostile project folders ------------------------------------------------------------------------

TEST_F(ProjectCommitTest, BrokenProjectsEndInOneMessageNamingTheFile)
{
    enum class Damage {
        Garbage, Empty, NoExposures, NoExposureGroup, NoExposureGroupOfThree, NoImageFile, MissingPiece,
        ImageFileIsALink, HugeSize
    };
    struct Case
    {
        const char* what;
        Damage damage;
        const char* message;   // %1: the project file
    };
    const Case cases[] = {
        {"garbage", Damage::Garbage, "Die Datei %1 ist keine Projektdatei."},
        {"empty file", Damage::Empty, "Die Datei %1 ist keine Projektdatei."},
        {"no exposure group", Damage::NoExposures, "Die Projektdatei %1 ist unvollständig: keine Belichtungen."},
        // The series counts an exposure whose keys are gone: read from defaults it would be a black picture.
        {"the exposure's group removed", Damage::NoExposureGroup,
         "Die Projektdatei %1 ist unvollständig: Belichtung 1 von 1 fehlt."},
        {"the exposure's group removed, three counted", Damage::NoExposureGroupOfThree,
         "Die Projektdatei %1 ist unvollständig: Belichtung 1 von 3 fehlt."},
        {"image file missing", Damage::NoImageFile, "Die Bilddaten des Projekts %1 konnten nicht gelesen werden."},
        {"an exposure group refers to a piece that is missing", Damage::MissingPiece,
         "Die Bilddaten des Projekts %1 konnten nicht gelesen werden."},
        {"image file is a link", Damage::ImageFileIsALink,
         "Die Bilddaten des Projekts %1 konnten nicht gelesen werden."},
        {"huge size", Damage::HugeSize, "Die Bilddaten des Projekts %1 konnten nicht gelesen werden."},
    };
    const int width = 12, height = 8;
    const State state{MakePixels(Pattern::Random, width, height, 4), "alpha", "beta"};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QString("broken%1.tessaroProject").arg(index++));
        const QString image = DeriveProjectNames(path).dataFolder + "/CMap0000.dat";
        ASSERT_NO_FATAL_FAILURE(Save(state, width, height, path));
        ASSERT_TRUE(controller.resetProject());
        switch (c.damage) {
        case Damage::Garbage: {
            QByteArray bytes(300, '\0');
            for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 37 + 11) & 0xFF);
            WriteText(path, bytes);
            break;
        }
        case Damage::Empty: WriteText(path, QByteArray()); break;
        case Damage::NoExposures: WriteText(path, "[General]\nVersion=300\nSaveMode=1\n"); break;
        case Damage::NoExposureGroup: QSettings(path, QSettings::IniFormat).remove("Exposure0000"); break;
        case Damage::NoExposureGroupOfThree: {
            QSettings settings(path, QSettings::IniFormat);
            settings.remove("Exposure0000");
            settings.setValue("ExposureSeries/Size", 3);
            break;
        }
        case Damage::NoImageFile: ASSERT_TRUE(RemoveBufferFiles(image)); break;
        case Damage::MissingPiece: {
            // The image stored again in three pieces, as a save on several cores writes it; the middle one goes.
            const std::int64_t bytes = std::int64_t(width) * height * 6;
            std::vector<char> stored(std::size_t(bytes), 0);
            ASSERT_TRUE(ReadBufferFile(stored.data(), bytes, image, true));
            ASSERT_TRUE(RemoveBufferFiles(image));
            SBufferFileSettings pieces;
            pieces.multithread = true;
            pieces.threads = 3;
            ASSERT_EQ(SaveBufferToFiles(stored.data(), bytes, image, pieces), 0);
            ASSERT_TRUE(QFileInfo::exists(BufferPieceName(image, 2)));
            ASSERT_TRUE(QFile::remove(BufferPieceName(image, 1)));
            break;
        }
        case Damage::ImageFileIsALink: {
            // The same bytes outside the project: a link is not followed even to a file that would read well.
            for (int piece = 0; QFileInfo::exists(BufferPieceName(image, piece)); ++piece) {
                const QString outside = Path(QString("outside%1_%2.dat").arg(index).arg(piece));
                ASSERT_TRUE(QFile::rename(BufferPieceName(image, piece), outside));
                ASSERT_TRUE(QFile::link(outside, BufferPieceName(image, piece)));
            }
            break;
        }
        case Damage::HugeSize: QSettings(path, QSettings::IniFormat).setValue("ExposureSeries/Width", 2000000000); break;
        }
        QStringList boxes;
        MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        HDRProgressTestSink sink;
        controller.openProject(path);
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.message).arg(path)});
        EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
        EXPECT_TRUE(controller.projectPath().isEmpty());
    }
}

// An undo copy in a project's data folder that is a link to a folder elsewhere is neither followed nor
// copied into the per-user folder; the project itself opens.
TEST_F(ProjectCommitTest, LinkedUndoCopiesAreNotFollowed)
{
    const int width = 6, height = 4;
    const State state{MakePixels(Pattern::Gradient, width, height, 9), "alpha", "beta"};
    const QString path = Path("linked.tessaroProject");
    ASSERT_NO_FATAL_FAILURE(Save(state, width, height, path));
    const QString data = DeriveProjectNames(path).dataFolder;
    const QString outside = Path("private");
    MakeUndoFolder(outside, "not ours");
    WriteText(outside + "/secret.dat", "secret");
    ASSERT_TRUE(QFile::link(outside, data + "/temp0"));
    QSettings(data + "/timeline.ini", QSettings::IniFormat).setValue("undolevel", 0);
    const QMap<QString, QByteArray> outsideBefore = TreeSnapshot(outside);
    ASSERT_TRUE(controller.resetProject());

    EXPECT_EQ(Open(path), state);
    EXPECT_EQ(controller.undoLevel(), -1);
    EXPECT_FALSE(QFileInfo::exists(UserUndoFolder(0)));
    EXPECT_EQ(timeline.GetCount(), 0);
    EXPECT_EQ(TreeSnapshot(outside), outsideBefore);

    // Saved again with undo saving on, the link is not carried into the new data folder either.
    MP_UI_SetUndoSave(1);
    window.enabled["saveProjectAct"] = true;
    ASSERT_TRUE(controller.SaveProjectFile());
    EXPECT_FALSE(QFileInfo(data + "/temp0").isSymLink());
    EXPECT_EQ(TreeSnapshot(outside), outsideBefore);
}

// A project file named by a command line, a drop or the history that is not there is told by name, and
// the open project stays.
TEST_F(ProjectCommitTest, AMissingProjectFileIsToldByName)
{
    const int width = 5, height = 3;
    const State state{MakePixels(Pattern::Flat, width, height, 2), "alpha", "beta"};
    const QString path = Path("here.tessaroProject");
    ASSERT_NO_FATAL_FAILURE(Save(state, width, height, path));
    QStringList boxes;
    MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
        boxes << request.text;
        return QMessageBox::Ok;
    });
    const QString missing = Path("gone.tessaroProject");
    controller.openProject(missing);
    EXPECT_EQ(boxes, QStringList{"Die Datei wurde nicht gefunden:\n" + missing});
    EXPECT_EQ(CurrentPixels(), state.pixels);
    EXPECT_EQ(controller.projectPath(), path);
}

// An image named by a second start, the command line, a drop, the menu or the history that cannot be loaded
// is told by name before anything closes: the open project, unsaved changes and all, stays as it was.
TEST_F(ProjectCommitTest, AnImageThatCannotBeLoadedLeavesTheUnsavedProjectOpen)
{
    enum class Road { SecondStart, CommandLine, Drop, Menu, History };
    struct Case
    {
        const char* what;
        Road road;
        bool unreadable;   // a file that is there but may not be read, else no file at all
    };
    const Case cases[] = {
        {"a second start", Road::SecondStart, false},
        {"the start-up command line", Road::CommandLine, false},
        {"a drop", Road::Drop, false},
        {"the menu with a path", Road::Menu, false},
        {"the history", Road::History, false},
        {"a second start, unreadable", Road::SecondStart, true},
        {"the history, unreadable", Road::History, true},
    };
    const int width = 6, height = 4;
    const State state{MakePixels(Pattern::Gradient, width, height, 5), "alpha", "beta"};
    const QString path = Path("kept.tessaroProject");
    ASSERT_NO_FATAL_FAILURE(Save(state, width, height, path));
    CImageLoading loading;
    CMessageInterpreter interpreter(loading);
    CDropRouting routing(loading, interpreter);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.unreadable && ::geteuid() == 0) continue;   // the super-user reads every file
        const QString image = Path(QString("photo%1.jpg").arg(index++));
        if (c.unreadable) {
            WriteText(image, "not for us");
            ASSERT_EQ(::chmod(QFile::encodeName(image).constData(), 0), 0);
        }
        // Edited since the save: the work that must not be lost.
        CExposureSeries* series = CExposureSeries::GetCurrent();
        ASSERT_NE(series, nullptr);
        window.enabled["saveProjectAct"] = true;
        MP_UI_SetSavePrompt(1);
        QStringList boxes;
        MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        switch (c.road) {
        case Road::SecondStart: interpreter.InterpretReceivedMessage(image, false); break;
        case Road::CommandLine: interpreter.InterpretReceivedMessage(image, true); break;
        case Road::Drop: routing.openDroppedPath(image); break;
        case Road::Menu: loading.loadImageFromAction(image); break;
        case Road::History: {
            const QString entry = Path(QString("entry%1.ini").arg(index));
            {
                QSettings file(entry, QSettings::IniFormat);
                file.setValue("IsProject", false);
                file.setValue("Images", 1);
                file.setValue("ImagePath_00000", image);
            }
            routing.loadHistoryEntry(entry);
            break;
        }
        }
        const QString told = c.unreadable ? "Die Datei kann nicht gelesen werden:\n" : "Die Datei wurde nicht gefunden:\n";
        EXPECT_EQ(boxes, QStringList{told + image});
        EXPECT_EQ(CExposureSeries::GetCurrent(), series);
        EXPECT_EQ(CurrentPixels(), state.pixels);
        EXPECT_EQ(controller.projectPath(), path);
        EXPECT_TRUE(window.enabled["saveProjectAct"]) << "the changes are still unsaved";
        ::chmod(QFile::encodeName(image).constData(), 0644);
    }
}

}  // namespace
