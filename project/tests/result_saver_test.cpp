// Saving the result and the send-to targets, through recording fakes of the main window, the options, the
// presets dock and the statistics; files are really written and read back with FreeImage.
#include <gtest/gtest.h>

#include "dialog_memory.h"
#include "exif_jpeg_writer.h"
#include "export_clock.h"
#include "family_products.h"
#include "mp_state.h"
#include "progress.h"
#include "result_saver.h"
#include "saver_test_support.h"
#include "test_doubles.h"
#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "common/user_paths.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {

// Builds the QString from UTF-8 bytes explicitly, so the expected German texts with umlauts
// compare exactly as they are written here.
QString U(const char* text) { return QString::fromUtf8(text); }

// The ini file that holds the remembered save format and dialog folder. Tests write the keys
// "lastSavedFormat" and "lastDialogPath" into it directly to set up a case, and read them back to
// check what a save stored.
QString FormatFile() { return UserPaths::userFolder() + "lastsaveformat.ini"; }

// Reads a written 16-bit file back: width, height and the first pixel's red sample.
struct ReadBack
{
    // Width and height stay 0 when the file could not be read, so a size check fails instead of
    // passing by accident.
    int width = 0;
    int height = 0;
    // Filled only for FIT_RGB16 images. An 8-bit file such as a JPEG or an 8-bit TIF keeps 0 here,
    // so only 16-bit outputs can be checked by pixel value.
    unsigned short firstRed = 0;
    // Set only after a successful load. Callers assert on it before they trust the other fields.
    bool ok = false;
};

// Finds the format from the file's content rather than its name, so a file is read correctly
// whatever ending the saver gave it. An unknown type or a failed load returns the default ReadBack
// with ok false.
ReadBack Read(const QString& path)
{
    ReadBack r;
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.toLocal8Bit().constData(), 0);
    // FIF_UNKNOWN also covers a path that does not exist, so a missing output ends up here rather
    // than crashing in FreeImage_Load.
    if (fif == FIF_UNKNOWN) return r;
    FIBITMAP* b = FreeImage_Load(fif, path.toLocal8Bit().constData(), 0);
    if (!b) return r;
    r.ok = true;
    r.width = int(FreeImage_GetWidth(b));
    r.height = int(FreeImage_GetHeight(b));
    if (FreeImage_GetImageType(b) == FIT_RGB16) {
        // FreeImage rows run bottom-up: the top row is the last scan line.
        const auto* top = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(b, r.height - 1));
        // top[0] is the top-left pixel. The tests compare it with the fake window's buffers, for
        // example 1000 from the series buffer against 3000 from the chain buffer.
        r.firstRed = top[0].red;
    }
    // Frees the bitmap on the success path. The early returns above had nothing loaded to free.
    FreeImage_Unload(b);
    return r;
}

// Fixture that wires the saver's collaborators to recording fakes sharing one CallLog, so tests
// can check both which calls happened and in what order. It also saves and restores the
// process-wide preview mode, scaling factor and save prompt that the cases change.
class ResultSaverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every output path is built under this temporary folder. If it could not be created, the
        // test stops here instead of writing elsewhere.
        ASSERT_TRUE(dir.isValid());
        // Both ini files are removed so a remembered format, folder or program from an earlier
        // test or run cannot change which filter, folder or target a case sees.
        QFile::remove(FormatFile());
        QFile::remove(UserPaths::userFolder() + "selectedexternal.ini");
        // The three globals are recorded before they are changed, so TearDown can put them back
        // and later tests in the same process are not affected.
        previewFlag = RuntimeState::IsPreviewMode();
        factor = MP_UI_GetPreviewScalingFactor();
        savePrompt = MP_UI_GetSavePrompt();
        // Each test starts outside preview mode at factor 1, so no recalculation question comes up
        // unless a test turns preview mode on itself.
        RuntimeState::SetPreviewMode(false);
        MP_UI_SetPreviewScalingFactor(1.0f);
        // Gives the fake window a 48 x 32 buffer and a 24 x 16 one. The tests read back width 48
        // for a full-size write and 24 when the smaller buffer is written.
        window.fillBuffers(48, 32, 24, 16);
    }
    // Runs even after a failed assertion. The save prompt is restored here although SetUp never
    // changes it, because the hand-back tests set it.
    void TearDown() override
    {
        RuntimeState::SetPreviewMode(previewFlag);
        MP_UI_SetPreviewScalingFactor(factor);
        MP_UI_SetSavePrompt(savePrompt);
    }

    // A file dialog hook answering with answer and keeping the requests.
    std::unique_ptr<MessageAnswerHook::ScopedFileHook> AnswerFiles(const QString& answer)
    {
        // The hook records every dialog request and logs "fileDialog". An empty answer returns an
        // empty list, which the saver treats as a cancel (saveResultImage then returns false). The
        // hook captures this, so it must not outlive the fixture; the returned pointer ends it at
        // scope exit.
        return std::make_unique<MessageAnswerHook::ScopedFileHook>([this, answer](const FileDialogRequest& r) {
            fileRequests.push_back(r);
            log.calls << "fileDialog";
            return answer.isEmpty() ? QStringList() : QStringList{answer};
        });
    }

    // Removed with everything in it when the fixture is destroyed, so each test starts with an
    // empty folder.
    QTemporaryDir dir;
    // Declared before the fakes on purpose: members are built in declaration order, and the
    // window, options and presets fakes each keep a reference to this log.
    CallLog log;
    SaverFakeWindow window{log};
    SaverFakeOptions options{log};
    SaverFakePresets presets{log};
    // Keeps its own counters by name, such as "m_iImagesSaved" and "m_iImagesExported", instead of
    // writing to the call log.
    SaverFakeStatistics statistics;
    // Filled by AnswerFiles. Tests clear it before each case when they count dialog requests.
    std::vector<FileDialogRequest> fileRequests;
    // These start values are placeholders; SetUp overwrites all three with the live globals before
    // anything changes them.
    bool previewFlag = true;
    float factor = 1.0f;
    int savePrompt = 0;
};

// ---- Format and folder memory ----

TEST_F(ResultSaverTest, SavedEndingDecidesTheStoredFormat)
{
    // expected is the number LastSavedFormat reports after the save; written says whether a file
    // should exist.
    struct Case
    {
        const char* name;
        unsigned expected;
        bool written;
    };
    // "a.bmp": no format of the writer, so it takes the preselected filter's ending.
    const Case cases[] = {{"a.TIFF", 2, true}, {"a.tif", 0, true},  {"a.tif32", 5, true}, {"a.hdr", 3, true},
                          {"a.png", 7, true},  {"a.jp2", 8, true}, {"a.ppm", 9, true},   {"a.bmp.jpg", 1, true}};
    // The cases run one after another in the same folder with fresh savers. Only the memory file
    // is reset between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a stored format of 1, so the preselected filter, and with it the
        // ending added to a name without a known ending, is the same every time.
        QFile::remove(FormatFile());
        {
            QSettings s(FormatFile(), QSettings::IniFormat);
            s.setValue("lastSavedFormat", 1);
        }
        const QString path = dir.path() + "/" + c.name;
        // Only the "a.bmp.jpg" case changes here. The dialog answers "a.bmp", an ending the writer
        // does not handle, so the saver appends ".jpg" from the preselected filter, writes
        // "a.bmp.jpg" and stores 1. "a.TIFF" storing 2, like ".tiff", shows that the ending match
        // ignores case.
        const auto hook = AnswerFiles(QString(path).remove(QRegularExpression("\\.jpg$")));
        CResultSaver saver;
        EXPECT_EQ(saver.saveResultImage(), c.written);
        // LastSavedFormat is static, so it reads the memory the save just left, not state held by
        // this saver.
        EXPECT_EQ(CResultSaver::LastSavedFormat(), c.expected);
        // A ".tif32" answer is written without its last two characters ("a.tif32" becomes
        // "a.tif"), while the format stored is still 5.
        const QString onDisk = QString(path).endsWith(".tif32") ? path.chopped(2) : path;
        EXPECT_EQ(QFileInfo::exists(onDisk), c.written);
    }
}

TEST_F(ResultSaverTest, StoredFormatPreselectsTheDialogFilterAndTheProposalStartsWhereItShould)
{
    struct Case
    {
        // -1 leaves the memory file absent; 12 stands for a stored number that matches no filter,
        // which preselects none (empty string).
        int stored;   // -1: no file
        const char* filter;
    };
    const Case cases[] = {{-1, "Jpeg 8-Bit (*.jpg)"},
                          {0, "TIF 8-Bit (*.tif)"},
                          {7, "PNG 16-Bit (*.png)"},
                          {5, "TIFF 32-Bit (*.tif32 *.tif)"},
                          {12, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QFile::remove(FormatFile());
        if (c.stored >= 0) {
            QSettings s(FormatFile(), QSettings::IniFormat);
            s.setValue("lastSavedFormat", c.stored);
        }
        fileRequests.clear();
        // An empty answer cancels the save, so only the dialog request itself is checked and
        // nothing is written.
        const auto hook = AnswerFiles(QString());
        CResultSaver saver;
        EXPECT_FALSE(saver.saveResultImage());
        ASSERT_EQ(fileRequests.size(), 1u);
        EXPECT_EQ(fileRequests[0].selectedFilter, U(c.filter));
        EXPECT_EQ(fileRequests[0].kind, FileDialogRequest::SaveFileName);
        EXPECT_EQ(fileRequests[0].caption, U("Ergebnisbild speichern"));
        // The offered list has six filters and no 32-bit entry, although a stored 5 still
        // preselects the 32-bit filter's name.
        EXPECT_EQ(fileRequests[0].filter, U("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit "
                                            "(*.png);;PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)"));
        // The "/MyImage" proposal is checked only when there is no memory file at all, the state
        // of a first save.
        if (c.stored < 0) {
            EXPECT_EQ(fileRequests[0].startPath, U("/MyImage"));
        }
    }
    // The 32-bit filter is preselected by name but not offered: the dialog then starts on its first filter.
    EXPECT_FALSE(CResultSaver::SaveImageFilter().contains(CResultSaver::PreselectedFilter(5)));
}

// The dialog's start folder depends on whether the options name a results folder. Only an
// interactive save without one updates the stored folder.
TEST_F(ResultSaverTest, FolderMemoryFollowsTheResultsFolderAndIsNeverTouchedBySends)
{
    // One exposure named "holiday" under "/pics". The proposed name "holiday_0" in the expected
    // start paths comes from this series.
    SmallSeries series(1, 48, 32, 24, 16, "/pics", "holiday");
    struct Case
    {
        const char* name;
        QString resultsFolder;
        bool sendTo;
        QString expectedStart;
        QString storedAfter;
    };
    // The chosen file lies in a real subfolder so the save succeeds and the stored folder can be
    // compared with "/sub".
    const QString chosen = dir.path() + "/sub/x.tiff";
    QDir().mkpath(dir.path() + "/sub");
    const Case cases[] = {
        {"no results folder", QString(), false, "/stored/folder/holiday_0", dir.path()},
        {"results folder", "/out", false, "/out/holiday_0", "/stored/folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(FormatFile());
        // Stores a file path. The expected start "/stored/folder/holiday_0" shows that the saver
        // keeps the folder, drops the stored file name and adds the series' proposed name.
        SaveLastDialogPath("/stored/folder/file.tif", "lastDialogPath", true);
        options.resultsFolder = c.resultsFolder;
        fileRequests.clear();
        const auto hook = AnswerFiles(chosen);
        CResultSaver saver;
        saver.saveResultImage();
        ASSERT_EQ(fileRequests.size(), 1u);
        EXPECT_EQ(fileRequests[0].startPath, c.expectedStart);
        QSettings s(FormatFile(), QSettings::IniFormat);
        // Without a results folder the memory becomes the chosen file's folder ("/sub"). With one,
        // the dialog starts in "/out" and the stored "/stored/folder" is left as it was.
        EXPECT_EQ(s.value("lastDialogPath").toString(), c.resultsFolder.isEmpty() ? dir.path() + "/sub"
                                                                                      : c.storedAfter);
    }

    // A send with a ready path: neither format nor folder is stored.
    QFile::remove(FormatFile());
    CResultSaver saver;
    // A given path with the send flag skips the dialog. The memory file is not even created, so
    // neither format nor folder is written.
    EXPECT_TRUE(saver.saveResultImage(dir.path() + "/sent.tif", true));
    EXPECT_FALSE(QFileInfo::exists(FormatFile()));
}

// ---- Crop window ----

TEST_F(ResultSaverTest, CropWindowIsOfferedOnInteractiveSavesOnlyAndItsAnswerDecides)
{
    // Sets up the conditions under which the saver offers the crop window: the post-processing
    // dock is shown, the window has a crop window, and the post-processing action is checked.
    window.postDockVisible = true;
    window.hasCropWindow = true;
    window.checkedActions << "postProcessingAct";

    // Cancelled: nothing written, the presets recalculate, the trends were saved first.
    window.cropAnswer.bCancelled = true;
    {
        const auto hook = AnswerFiles(dir.path() + "/never.tiff");
        CResultSaver saver;
        EXPECT_FALSE(saver.saveResultImage());
    }
    // The exact order: preview calculation stopped, optimizer trends saved, crop window shown,
    // presets recalculated. The recalculation runs even on cancel, and the crop window comes
    // before any file dialog.
    EXPECT_EQ(log.calls, (QStringList{"StopPreviewCalculation", "SaveOptimizerTrends", "showCropWindow(0)",
                                      "RecalculatePresets(1)"}));
    EXPECT_TRUE(fileRequests.empty());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/never.tiff"));

    // Accepted with a crop: the written image has the crop's size.
    window.cropAnswer.bCancelled = false;
    // Reset first so no leftover values from the cancelled case count; then only the crop flag and
    // the rectangle are set.
    window.cropAnswer.cropData.Reset();
    window.cropAnswer.cropData.bCropUsed = true;
    window.cropAnswer.cropData.rectCrop.SetValues(0.0f, 0.0f, 0.5f, 0.5f);
    {
        const auto hook = AnswerFiles(dir.path() + "/cropped.tiff");
        CResultSaver saver;
        EXPECT_TRUE(saver.saveResultImage());
    }
    const ReadBack cropped = Read(dir.path() + "/cropped.tiff");
    ASSERT_TRUE(cropped.ok);
    // Only "narrower than 48" is required, so the check does not depend on how the rectangle's
    // values map to pixels.
    EXPECT_LT(cropped.width, 48);

    // Accepted without crop or caption: no record reaches the writer, the full image is written.
    window.cropAnswer.cropData.Reset();
    {
        const auto hook = AnswerFiles(dir.path() + "/plain.tiff");
        CResultSaver saver;
        EXPECT_TRUE(saver.saveResultImage());
    }
    EXPECT_EQ(Read(dir.path() + "/plain.tiff").width, 48);

    // A caller's path: no crop window, whatever the option.
    log.calls.clear();
    CResultSaver saver;
    EXPECT_TRUE(saver.saveResultImage(dir.path() + "/given.tiff"));
    EXPECT_EQ(log.count("showCropWindow(0)"), 0);
    EXPECT_EQ(Read(dir.path() + "/given.tiff").width, 48);
}

// ---- Preview mode and point of interest ----

TEST_F(ResultSaverTest, PreviewModeAsksOrRecalculatesAtFullSize)
{
    // factor is the preview scaling factor, optionChecked the option to recalculate without
    // asking, answer the reply to the question, and expectedWidth 48 for a full-size recalculation
    // or 24 for the preview buffer.
    struct Case
    {
        const char* name;
        float factor;
        bool optionChecked;
        bool sendTo;
        QMessageBox::StandardButton answer;
        bool asked;
        int expectedWidth;
    };
    // Factor 1 never asks and writes the 24-wide buffer. Factor 0.5 asks: No keeps 24, Yes
    // recalculates to 48, and a send asks with its own text. With the option checked the saver
    // recalculates without asking, even though the hook would answer No.
    const Case cases[] = {
        {"factor 1", 1.0f, false, false, QMessageBox::Yes, false, 24},
        {"asked, no", 0.5f, false, false, QMessageBox::No, true, 24},
        {"asked, yes", 0.5f, false, false, QMessageBox::Yes, true, 48},
        {"asked for a send", 0.5f, false, true, QMessageBox::Yes, true, 48},
        {"option checked", 0.5f, true, false, QMessageBox::No, false, 48},
    };
    // With the exposure dock visible, the image comes from the series buffer, which is why the
    // order check looks for "getSeriesResultBuffer(full)".
    window.exposureDockVisible = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeState::SetPreviewMode(true);
        MP_UI_SetPreviewScalingFactor(c.factor);
        options.recalculateWithoutAsking = c.optionChecked;
        log.calls.clear();
        std::vector<MessageBoxRequest> asked;
        // Every message box goes through this hook, which records the request and returns the
        // case's answer. The hook ends with the loop body.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            asked.push_back(r);
            return c.answer;
        });
        // &c - cases is the case's position, 0 to 4, so each case writes its own file and a
        // leftover from an earlier case cannot pass the width check.
        const QString path = dir.path() + "/preview_" + QString::number(&c - cases) + ".tiff";
        CResultSaver saver;
        EXPECT_TRUE(saver.saveResultImage(path, c.sendTo));
        EXPECT_EQ(Read(path).width, c.expectedWidth);
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked[0].title, U("Warnung"));
            EXPECT_EQ(asked[0].text, c.sendTo ? U("Preview-Modus! Neu berechnen für SendTo?")
                                              : U("Preview-Modus! Neu berechnen?"));
            EXPECT_EQ(asked[0].acceptText, U("Ja"));
            EXPECT_EQ(asked[0].rejectText, U("Nein"));
            EXPECT_TRUE(asked[0].acceptIsDefault);
            EXPECT_EQ(asked[0].icon, QMessageBox::Question);
        }
        // A full-size run switches to full before the buffer is taken and back to preview
        // afterwards, once each. Without one, neither switch is logged.
        const bool toggles = c.expectedWidth == 48;
        EXPECT_EQ(log.count("togglePreviewModeButton->full"), toggles ? 1 : 0);
        EXPECT_EQ(log.count("togglePreviewModeButton->preview"), toggles ? 1 : 0);
        if (toggles) {
            EXPECT_LT(log.indexOf("togglePreviewModeButton->full"), log.indexOf("getSeriesResultBuffer(full)"));
        }
        // Preview mode is on again after every case, whether or not the save recalculated.
        EXPECT_TRUE(RuntimeState::IsPreviewMode());
    }
}

// The point of interest is disabled before the image is taken and enabled again after the chain
// buffer is read. Whether the dock recalculates for this depends on whether a full-size run
// follows.
TEST_F(ResultSaverTest, PointOfInterestIsLeftOutOfTheSavedImageAndComesBack)
{
    window.postDockVisible = true;
    window.poiChecked = true;
    window.poiOnSaveRemove = true;
    // Factor 0.5 in preview mode makes this first save run at full size, as the toggle in the log
    // shows.
    RuntimeState::SetPreviewMode(true);
    MP_UI_SetPreviewScalingFactor(0.5f);

    // With the full-size recalculation the toggle's own run leaves it out.
    CResultSaver saver;
    EXPECT_TRUE(saver.saveResultImage(dir.path() + "/poi1.tiff"));
    // The argument 0 means no recalculation by the dock itself: the full-size run started by the
    // toggle, logged later, already leaves the point out.
    EXPECT_EQ(log.count("DisablePointOfInterest(0)"), 1);
    EXPECT_EQ(log.count("DisablePointOfInterest(1)"), 0);
    EXPECT_LT(log.indexOf("DisablePointOfInterest(0)"), log.indexOf("togglePreviewModeButton->full"));
    // The exposure dock is not shown here, so the image comes from getChainResultBuffer, and the
    // point comes back only after that read.
    EXPECT_GT(log.indexOf("EnablePointOfInterest(1)"), log.indexOf("getChainResultBuffer"));

    // Without it the dock recalculates without the point before the write.
    log.calls.clear();
    // At factor 1 no full-size run happens, so the dock must recalculate itself:
    // DisablePointOfInterest(1) comes before the buffer is read.
    MP_UI_SetPreviewScalingFactor(1.0f);
    // The same saver is used for both saves, which shows that it carries no state from the first
    // save that blocks the second.
    EXPECT_TRUE(saver.saveResultImage(dir.path() + "/poi2.tiff"));
    EXPECT_EQ(log.count("DisablePointOfInterest(0)"), 0);
    EXPECT_LT(log.indexOf("DisablePointOfInterest(1)"), log.indexOf("getChainResultBuffer"));
    EXPECT_GT(log.indexOf("EnablePointOfInterest(1)"), log.indexOf("getChainResultBuffer"));
}

// ---- Source, writer call and progress ----

TEST_F(ResultSaverTest, SourceFollowsTheExposureDockAndTheWriterGetsTheSeriesMaster)
{
    // The series' first file is named from "master" in the test folder; the writer takes its
    // metadata from that file, as the next test shows.
    SmallSeries series(1, 48, 32, 24, 16, dir.path(), "master");
    window.checkedActions << "postProcessingAct";
    struct Case
    {
        bool exposureDock;
        unsigned short firstRed;
    };
    // The fake buffers differ in their first red sample: 1000 in the series buffer read with the
    // exposure dock, 3000 in the chain buffer read without it.
    for (const Case c : {Case{true, 1000}, Case{false, 3000}}) {
        SCOPED_TRACE(c.exposureDock);
        window.exposureDockVisible = c.exposureDock;
        log.calls.clear();
        // The counters are cleared per case, so the check below sees exactly one save counted for
        // each write.
        statistics.counts.clear();
        // Collects the progress messages sent while it exists, so only this case's save is in its
        // records.
        HDRProgressTestSink sink;
        const QString path = dir.path() + QString("/source_%1.ppm").arg(c.exposureDock);
        CResultSaver saver;
        EXPECT_TRUE(saver.saveResultImage(path));
        const ReadBack r = Read(path);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.width, 48);
        EXPECT_EQ(r.firstRed, c.firstRed);
        EXPECT_EQ(log.count("getChainResultBuffer"), c.exposureDock ? 0 : 1);
        EXPECT_EQ(statistics.counts.value("m_iImagesSaved"), 1);
        // Presets stopped at the start and before the write, recalculated at the end.
        EXPECT_EQ(log.calls.first(), "StopPreviewCalculation");
        // Two stops: one at the very start and one before the write. The last call is the
        // recalculation, so nothing runs after the presets restart.
        EXPECT_EQ(log.count("StopPreviewCalculation"), 2);
        EXPECT_EQ(log.calls.last(), "RecalculatePresets(1)");
        bool prepared = false;
        // Looks for the "preparing to save" message at step 4 with type 0 among all recorded
        // progress messages; other messages may come before or after it.
        for (const auto& rec : sink.records())
            if (rec.message.step == 4 && rec.message.text == U("Speichern wird vorbereitet.") && rec.message.type == 0)
                prepared = true;
        EXPECT_TRUE(prepared);
    }
}

// The first exposure's file is the master whose metadata the written image carries.
TEST_F(ResultSaverTest, WrittenImageCarriesTheMastersMetadata)
{
    SmallSeries series(1, 48, 32, 24, 16, dir.path(), "master");
    // An 8 x 8 bitmap is enough, because only the metadata of the master file matters here.
    FIBITMAP* source = FreeImage_Allocate(8, 8, 24);
    ExifBlock exif;
    exif.ifd0.push_back(ExifAscii(0x010F, "TestCam"));   // Make
    // Replaces the series' first exposure file with a JPEG carrying the Make tag, making it the
    // master whose metadata the result should copy.
    ASSERT_TRUE(WriteJpegWithExif(source, series.series.GetExposure(0)->GetFilePath(), exif));
    FreeImage_Unload(source);

    const QString path = dir.path() + "/with_master.jpg";
    CResultSaver saver;
    ASSERT_TRUE(saver.saveResultImage(path));
    FIBITMAP* written = FreeImage_Load(FIF_JPEG, path.toLocal8Bit().constData(), 0);
    ASSERT_NE(written, nullptr);
    FITAG* make = nullptr;
    // The tag stays null if the written JPEG has no main EXIF block or no Make entry; the ASSERT
    // then stops before the value is read.
    FreeImage_GetMetadata(FIMD_EXIF_MAIN, written, "Make", &make);
    ASSERT_NE(make, nullptr);
    EXPECT_STREQ(static_cast<const char*>(FreeImage_GetTagValue(make)), "TestCam");
    FreeImage_Unload(written);
}

// Three kinds of failure: a folder that does not exist, an ending the writer does not support, and
// an empty result buffer. Each returns false.
TEST_F(ResultSaverTest, ReturnsWhetherTheFileWasWritten)
{
    std::vector<MessageBoxRequest> boxes;
    // Every box is answered Ok and recorded, so the test can count the messages and read their
    // texts.
    MessageAnswerHook::Scoped answers([&](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return QMessageBox::Ok;
    });
    CResultSaver saver;
    EXPECT_FALSE(saver.saveResultImage(dir.path() + "/missing/folder/x.tiff"));
    EXPECT_FALSE(saver.saveResultImage(dir.path() + "/x.bmp"));
    // With the chain buffer emptied there is nothing to write, and no file may be created under
    // that name either.
    window.chainFull.clear();
    EXPECT_FALSE(saver.saveResultImage(dir.path() + "/nothing.tiff"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nothing.tiff"));
    // Each failure is told once, naming the file.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].text.contains(dir.path() + "/missing/folder/x.tiff")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains("x.bmp")) << boxes[1].text.toStdString();
    // No failure counts as a saved image.
    EXPECT_EQ(statistics.counts.value("m_iImagesSaved"), 0);
}

// The platform's save dialog hands back the name as typed: the chosen filter's ending is added, and the
// format follows it.
TEST_F(ResultSaverTest, NameWithoutEndingTakesTheChosenFiltersEndingAndFormat)
{
    // The format by the file's first bytes; the TIFFs also by their depth.
    struct Case { const char* filter; const char* ending; QByteArray magic; unsigned stored; int tiffBits; };
    // tiffBits is the TIFF's bits per pixel, 24 for three 8-bit samples and 48 for three 16-bit
    // ones. 0 skips the depth check for the non-TIFF formats.
    const Case cases[] = {
        {"TIF 8-Bit (*.tif)", ".tif", QByteArray("II*\0", 4), 0, 24},
        {"Jpeg 8-Bit (*.jpg)", ".jpg", QByteArray("\xFF\xD8\xFF"), 1, 0},
        {"TIFF 16-Bit (*.tiff)", ".tiff", QByteArray("II*\0", 4), 2, 48},
        {"PNG 16-Bit (*.png)", ".png", QByteArray("\x89PNG"), 7, 0},
        {"PPM 16-Bit (*.ppm)", ".ppm", QByteArray("P6"), 9, 0},
        {"Jpeg 16-Bit (*.jp2)", ".jp2", QByteArray("\0\0\0\x0CjP", 6), 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        ASSERT_TRUE(CResultSaver::SaveImageFilter().contains(c.filter));
        // The saver may pass a pointer for the chosen filter. When it does, the hook fills it in
        // and answers a name without an ending, the way the platform dialog does.
        MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
            if (r.chosenFilter) *r.chosenFilter = c.filter;
            return QStringList{dir.path() + "/hills_bw"};
        });
        // The counter grows over the cases in this test, so each case compares against its own
        // starting value.
        const qint64 savedBefore = statistics.counts.value("m_iImagesSaved");
        CResultSaver saver;
        EXPECT_TRUE(saver.saveResultImage());
        const QString written = dir.path() + "/hills_bw" + c.ending;
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compares the leading bytes with each format's signature, so the content, not just the
        // name, has to match the chosen filter.
        EXPECT_TRUE(file.read(c.magic.size()) == c.magic);
        file.close();
        if (c.tiffBits) {
            // The TIFF is opened again to check its depth, which separates the 8-bit filter (24
            // bits per pixel) from the 16-bit one (48).
            FIBITMAP* bitmap = FreeImage_Load(FIF_TIFF, QFile::encodeName(written).constData(), 0);
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(int(FreeImage_GetBPP(bitmap)), c.tiffBits);
            FreeImage_Unload(bitmap);
        }
        EXPECT_EQ(CResultSaver::LastSavedFormat(), c.stored);
        EXPECT_EQ(statistics.counts.value("m_iImagesSaved"), savedBefore + 1);
        // Only the name with the ending exists; no extra file is left under the bare name typed in
        // the dialog.
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/hills_bw"));
        // Removed after each case so the folder holds only the next case's output.
        QFile::remove(written);
    }
}

TEST_F(ResultSaverTest, FailedWriteShowsOneMessageAndLeavesNothing)
{
    // A "folder" that is a file: nothing can be written into it, whatever the user's rights.
    const QString folder = dir.path() + "/locked";
    {
        // Creates an empty file named "locked". Every later path inside it has a file as its
        // parent, so the write fails no matter what rights the user has.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    std::vector<MessageBoxRequest> boxes;
    MessageAnswerHook::Scoped answers([&](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return QMessageBox::Ok;
    });
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        // The chosen filter adds ".jpg" to the bare name, as in the successful case above.
        if (r.chosenFilter) *r.chosenFilter = "Jpeg 8-Bit (*.jpg)";
        return QStringList{folder + "/hills_bw"};
    });
    CResultSaver saver;
    EXPECT_FALSE(saver.saveResultImage());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    // The warning names the path with ".jpg" already added, so the ending is applied before the
    // write is tried.
    EXPECT_TRUE(boxes[0].text.contains(folder + "/hills_bw.jpg")) << boxes[0].text.toStdString();
    // Hidden entries are listed too, so a hidden temporary or partial file left by the failed
    // write would also fail this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"locked"});
    // The blocking file is still empty, so the saver did not write into it.
    EXPECT_EQ(QFileInfo(folder).size(), 0);
    EXPECT_EQ(statistics.counts.value("m_iImagesSaved"), 0);
    // A failed save leaves no "lastSavedFormat" key, whatever the memory file holds otherwise.
    EXPECT_FALSE(QSettings(FormatFile(), QSettings::IniFormat).contains("lastSavedFormat"))
        << "a failed save is no remembered format";
}

// ---- Send-to ----

class SendToTest : public ResultSaverTest
{
protected:
    // Adds one program in the first send-to slot plus a prefix and a suffix, which the names in
    // the next test show around the series' name.
    void SetUp() override
    {
        ResultSaverTest::SetUp();
        options.editors[0] = "/bin/editor";
        options.prefix = "pre";
        options.suffix = "suf";
    }
    // Each start is recorded as the program followed by its arguments, so [0] is the program and
    // [1] the single target path.
    std::vector<QStringList> starts;
    // Replaces starting a process. Every request is recorded and reported as started, so no real
    // program runs.
    DesktopServices::ScopedProcessStarter starter{[this](const QString& p, const QStringList& a) {
        starts.push_back(QStringList{p} + a);
        return true;
    }};
    // A fixed clock gives the time stamp added to names that already exist a known value, which
    // lets the expected file names be written out in full.
    ExportClock::Scoped clock{[] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); }};
};

TEST_F(SendToTest, TargetNamesBesideTheOriginalOrInThePrivateExportFolder)
{
    QDir().mkpath(dir.path() + "/pics");
    QDir().mkpath(dir.path() + "/src");
    // One exposure "img" under "pics". The target name is built from "img_0" with the options'
    // prefix and suffix.
    SmallSeries series(1, 48, 32, 24, 16, dir.path() + "/pics", "img");
    // GetExportFileName of a single file "img_0.jpg" is "img_0".
    const QString pics = dir.path() + "/pics/";
    CResultSaver saver;

    // Catches what the saver prints, so the "MasterPath" and "MasterName" lines can be checked
    // after the four sends.
    StdoutCapture capture;
    EXPECT_TRUE(saver.saveResultImageAndSendTo("/bin/editor", true, ".tiff"));
    // The same send again finds "pre_img_0_suf.tiff" already there and adds the clock's time stamp
    // instead of overwriting it (starts[1]).
    EXPECT_TRUE(saver.saveResultImageAndSendTo("/bin/editor", true, ".tiff"));
    // A hand-over source folder takes the place of the original's folder. Prefix and suffix still
    // apply, and the folder is new, so there is no time stamp.
    window.handOverSourcePath = dir.path() + "/src/";
    EXPECT_TRUE(saver.saveResultImageAndSendTo("/bin/editor", true, ".tiff"));
    options.prefix.clear();
    options.suffix.clear();
    window.handOverSourcePath.clear();
    // With prefix and suffix cleared the name is "img_0", and the ".tif" ending is new in that
    // folder, so no time stamp is added.
    EXPECT_TRUE(saver.saveResultImageAndSendTo("/bin/editor", true, ".tif"));
    const std::string out = capture.text();

    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0], (QStringList{"/bin/editor", pics + "pre_img_0_suf.tiff"}));
    EXPECT_EQ(starts[1], (QStringList{"/bin/editor", pics + "pre_img_0_suf_20260304_050607.tiff"}));
    EXPECT_EQ(starts[2], (QStringList{"/bin/editor", dir.path() + "/src/pre_img_0_suf.tiff"}));
    EXPECT_EQ(starts[3], (QStringList{"/bin/editor", pics + "img_0.tif"}));
    for (const QStringList& s : starts) EXPECT_TRUE(QFileInfo::exists(s[1]));
    // The printed master path is the hand-over folder from the third send, so the capture holds at
    // least that send's output.
    EXPECT_NE(out.find(("MasterPath: " + dir.path() + "/src/").toStdString()), std::string::npos);
    EXPECT_NE(out.find("MasterName: pre_img_0_suf"), std::string::npos);
    // Each of the four sends counts as one export.
    EXPECT_EQ(statistics.counts.value("m_iImagesExported"), 4);

    // Without the original folder: the private export folder, plain name, last send's files removed first.
    options.prefix = "pre";
    options.suffix = "suf";
    // The private export folder lies under the user's private temp folder, not in a shared folder
    // under the system temp path.
    const QString exportFolder = CResultSaver::TemporaryExportFolder();
    EXPECT_TRUE(exportFolder.startsWith(UserPaths::privateTempFolder()));
    EXPECT_FALSE(exportFolder.startsWith(QDir::tempPath() + "/ZALMO"));
    QDir().mkpath(exportFolder);
    // Leftovers from an earlier send. The expectations show the .tif and .jpg files removed, each
    // reported with a "Remove File" line, and the .png kept.
    for (const char* left : {"old.tif", "old.jpg", "keep.png"}) {
        QFile f(exportFolder + left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    StdoutCapture capture2;
    // The second argument false sends to the private export folder. There the name is the plain
    // "img_0.tiff", without the prefix and suffix set again above.
    EXPECT_TRUE(saver.saveResultImageAndSendTo("/bin/editor", false, ".tiff"));
    const std::string out2 = capture2.text();
    EXPECT_EQ(starts.back(), (QStringList{"/bin/editor", exportFolder + "img_0.tiff"}));
    EXPECT_FALSE(QFileInfo::exists(exportFolder + "old.tif"));
    EXPECT_FALSE(QFileInfo::exists(exportFolder + "old.jpg"));
    EXPECT_TRUE(QFileInfo::exists(exportFolder + "keep.png"));
    EXPECT_NE(out2.find(("Remove File: " + exportFolder + "old.tif").toStdString()), std::string::npos);
    EXPECT_NE(out2.find(("Remove File: " + exportFolder + "old.jpg").toStdString()), std::string::npos);
    // A second send there again gets the plain name: the first file is gone by then.
    EXPECT_TRUE(saver.saveResultImageAndSendTo("/bin/editor", false, ".tiff"));
    EXPECT_EQ(starts.back(), (QStringList{"/bin/editor", exportFolder + "img_0.tiff"}));
}

TEST_F(SendToTest, ThirtyTwoBitTiffIsLookedForAndOpenedUnderItsOnDiskName)
{
    // The series and its target both sit in the test folder, with prefix and suffix cleared, so
    // the plain "img_0" name applies.
    SmallSeries series(1, 48, 32, 24, 16, dir.path(), "img");
    options.prefix.clear();
    options.suffix.clear();
    {
        // An existing "img_0.tif" is what the ".tif32" send must find, because that is the name it
        // really writes to disk.
        QFile f(dir.path() + "/img_0.tif");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CResultSaver saver;
    EXPECT_TRUE(saver.saveResultImageAndSendTo("/bin/editor", true, ".tif32"));
    ASSERT_EQ(starts.size(), 1u);
    // The existing file is found under its on-disk ".tif" name, so the clock's time stamp is
    // added, and the program opens that ".tif" path, not a ".tif32" one.
    EXPECT_EQ(starts[0][1], dir.path() + "/img_0_20260304_050607.tif");
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/img_0_20260304_050607.tif"));
}

TEST_F(SendToTest, ExportFormatIndexGivesTheEnding)
{
    // Index 7 also gives ".tiff", so this numbering is not the one LastSavedFormat uses, where 7
    // stands for PNG.
    const std::pair<int, const char*> cases[] = {{0, ".tif"}, {1, ".jpg"}, {2, ".tiff"}, {7, ".tiff"}};
    for (const auto& c : cases) EXPECT_EQ(CResultSaver::ExportFormatEnding(c.first), U(c.second));
}

TEST_F(SendToTest, SendToTheCurrentEditor)
{
    // The saver is reused for every step below, so a refused or empty send must not block the
    // later ones.
    SmallSeries series(1, 48, 32, 24, 16, dir.path(), "img");
    CResultSaver saver;

    // An example project is refused with its box.
    window.exampleProject = true;
    std::vector<MessageBoxRequest> boxes;
    {
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            boxes.push_back(r);
            // The box's only button is the reject button, so No is the answer that closes it.
            return QMessageBox::No;
        });
        saver.sendResultImageTo();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, U("Export nicht möglich"));
    EXPECT_EQ(boxes[0].text, U("Beispielprojekte können nicht exportiert werden."));
    EXPECT_EQ(boxes[0].rejectText, U("Ok"));
    EXPECT_TRUE(boxes[0].acceptText.isEmpty());
    // The refusal box carries its own button size style, checked here as a literal string.
    EXPECT_EQ(boxes[0].styleSheet, U("QPushButton {min-width:60px; min-height: 25px}"));
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.tiff"}).isEmpty());
    window.exampleProject = false;

    // No editor: the program selection runs and the options are applied; still none: nothing happens.
    options.editors.clear();
    saver.sendResultImageTo();
    EXPECT_EQ(log.count("selectExternalClicked"), 1);
    EXPECT_GT(log.indexOf("applyClicked"), log.indexOf("selectExternalClicked"));
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(statistics.counts.value("m_iImagesExported"), 0);

    // Chosen in the selection: one start with the single target path.
    options.chosenProgram = "/bin/editor";
    saver.sendResultImageTo();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].size(), 2);
    EXPECT_EQ(starts[0][0], U("/bin/editor"));
    EXPECT_EQ(statistics.counts.value("m_iImagesExported"), 1);

    // The numbered entries select their entry first.
    options.editors[4] = "/bin/fifth";
    log.calls.clear();
    // The numbered entry is one-based: number 5 selects slot 4 before anything else is logged, and
    // the send goes to the program in that slot.
    saver.sendResultImageToNo(5);
    EXPECT_EQ(log.calls.first(), "SetSendToIndex(4)");
    EXPECT_EQ(starts.back()[0], U("/bin/fifth"));
    // The action form of the numbered send also reaches the fifth program, making three starts in
    // total.
    saver.sendResultImageToNoAction(5);
    EXPECT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts.back()[0], U("/bin/fifth"));
}

TEST_F(SendToTest, FilterModeRefusesEveryTargetButTheHandBack)
{
    // In filter mode only the hand-back to the host is allowed; each other target shows an info
    // box instead.
    window.pluginType = "FILTER";
    window.handOverExportPath = dir.path() + "/exch";
    window.handOverExportImage = "Tessaro_6_professional_Processed.ppm";
    // One entry in the family list is current, so the family target is refused by filter mode and
    // not by an empty list.
    window.comboItems = {"Other"};
    window.comboIndex = 0;
    CFamilyProducts products;
    CResultSaver saver;
    // The saver keeps this pointer. products is declared first, so it outlives the saver.
    saver.setFamilyProducts(&products);

    saver.sendResultImageToAction();
    for (int n = 1; n <= 12; ++n) saver.sendResultImageToNoAction(n);
    saver.sendResultImageToOndrel();
    // The general action, twelve numbered entries and the family target make 14 refusals, and the
    // log holds nothing else, so no target did any work first.
    EXPECT_EQ(log.count("showFilterPluginModeInfo(5)"), 14);
    EXPECT_EQ(log.calls.size(), 14);
    // A refused target does not even create the exchange folder.
    EXPECT_FALSE(QDir(dir.path() + "/exch").exists());
    EXPECT_TRUE(starts.empty());
}

TEST_F(SendToTest, FilterModeHandBackWritesIntoTheExchangeFolderAndEndsTheProgram)
{
    QDir().mkpath(dir.path() + "/exch");
    window.pluginType = "FILTER";
    window.handOverExportPath = dir.path() + "/exch";
    struct Case
    {
        const char* image;
        // The expected name in the exchange folder, checked here to be the same as the host's
        // name, dots inside it included.
        const char* expected;   // empty: refused
    };
    const Case cases[] = {{"Tessaro_6_professional_Processed.ppm", "Tessaro_6_professional_Processed.ppm"},
                          {"a.b.ppm", "a.b.ppm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        const QString target = dir.path() + "/exch/" + c.expected;
        {
            QFile old(target);   // an earlier result there is overwritten, without a time stamp
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        window.handOverExportImage = c.image;
        log.calls.clear();
        // Set before each hand-back; the expectation below shows the hand-back clears it to 0.
        MP_UI_SetSavePrompt(1);
        CResultSaver saver;
        saver.sendResultImageTo();
        const ReadBack r = Read(target);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.width, 48);
        EXPECT_EQ(MP_UI_GetSavePrompt(), 0);
        EXPECT_EQ(log.count("exitApplication"), 1);
        // The first case's file stays, so the folder holds one file after the first case and two
        // after the second.
        EXPECT_EQ(QDir(dir.path() + "/exch").entryList(QDir::Files).size(), &c == cases ? 1 : 2);
    }
    EXPECT_TRUE(starts.empty());
}

// Each case is an exchange folder or image name the hand-back refuses: none given, a folder that
// does not exist, names with a slash or backslash, and "." and "..".
TEST_F(SendToTest, FailedOrUnsafeHandBackKeepsTheProgramOpen)
{
    QDir().mkpath(dir.path() + "/exch");
    window.pluginType = "FILTER";
    const struct
    {
        const char* name;
        QString exportPath;
        QString image;
    } cases[] = {
        {"no export folder", QString(), "r.ppm"},
        {"folder does not exist", dir.path() + "/gone", "r.ppm"},
        {"name with a slash", dir.path() + "/exch", "../r.ppm"},
        {"name with a backslash", dir.path() + "/exch", "..\\r.ppm"},
        {"dot", dir.path() + "/exch", "."},
        {"dot dot", dir.path() + "/exch", ".."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.handOverExportPath = c.exportPath;
        window.handOverExportImage = c.image;
        log.calls.clear();
        MP_UI_SetSavePrompt(1);
        std::vector<MessageBoxRequest> boxes;
        // Answers No to every box. The checks below look only at the last box, since more than one
        // may be shown.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            boxes.push_back(r);
            return QMessageBox::No;
        });
        CResultSaver saver;
        saver.sendResultImageTo();
        EXPECT_EQ(log.count("exitApplication"), 0);
        // The save prompt stays at 1 and no exit is logged, so the program stays open with its
        // state intact.
        EXPECT_EQ(MP_UI_GetSavePrompt(), 1);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.back().title, U("Warnung"));
        EXPECT_EQ(boxes.back().text, U("Das Ergebnis konnte nicht an das Filter-Plugin übergeben werden."));
        EXPECT_EQ(boxes.back().rejectText, U("Ok"));
        // Nothing may land in the parent folder through "..", nor in the exchange folder itself.
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/r.ppm"));
        EXPECT_TRUE(QDir(dir.path() + "/exch").entryList(QDir::Files).isEmpty());
    }
}

TEST_F(SendToTest, ImportApplicationSelectsItsEntryAndLeavesThePreviewModeForTheSend)
{
    // Slots 1 to 3 are filled for the three host names that map to an entry.
    options.editors[1] = "/bin/one";
    options.editors[2] = "/bin/two";
    options.editors[3] = "/bin/three";
    const struct
    {
        const char* application;
        int index;   // -1: nothing
    } cases[] = {{"Lightroom", 2}, {"Photoshop", 1}, {"Photoshop Elements", 3}, {"photoshop", -1}, {"none", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application);
        window.importApplication = c.application;
        // Preset to 7 so a case that maps to nothing can be shown to leave the index untouched.
        options.sendToIndex = 7;
        RuntimeState::SetPreviewMode(true);
        log.calls.clear();
        starts.clear();
        CResultSaver saver;
        saver.sendResultImageToImportApplication();
        EXPECT_TRUE(RuntimeState::IsPreviewMode());
        if (c.index < 0) {
            // For an unknown host the call does nothing at all: nothing logged, nothing started.
            EXPECT_TRUE(log.calls.isEmpty());
            EXPECT_TRUE(starts.empty());
            EXPECT_EQ(options.sendToIndex, 7);
            continue;
        }
        EXPECT_EQ(options.sendToIndex, c.index);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0][0], options.editors[c.index]);
        // The zoom state is saved first and restored last. The send switches to full size before
        // reading the chain buffer and back to preview after it, and preview mode is on again at
        // the end.
        EXPECT_EQ(log.calls.first(), "saveZoomState");
        EXPECT_EQ(log.calls.last(), "restoreZoomState");
        EXPECT_LT(log.indexOf("togglePreviewModeButton->full"), log.indexOf("getChainResultBuffer"));
        EXPECT_GT(log.indexOf("togglePreviewModeButton->preview"), log.indexOf("getChainResultBuffer"));
    }
}

// The whole hand-back: a hand-over from the host in filter mode, the result written as a 16-bit PPM into
// the exchange folder with the result's pixels, and the program asked to close.
TEST_F(SendToTest, HandBackEndToEnd)
{
    QDir().mkpath(dir.path() + "/exch");
    window.pluginType = "FILTER";
    // A host name is set as well, but in filter mode the import-application target does the
    // hand-back instead of starting a program (starts stays empty).
    window.importApplication = "Photoshop";
    window.handOverExportPath = dir.path() + "/exch";
    window.handOverExportImage = "Tessaro_6_professional_Processed.ppm";
    CResultSaver saver;
    saver.sendResultImageToImportApplication();
    const QString target = dir.path() + "/exch/Tessaro_6_professional_Processed.ppm";
    FIBITMAP* b = FreeImage_Load(FIF_PPM, target.toLocal8Bit().constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(b), FIT_RGB16);
    ASSERT_EQ(FreeImage_GetWidth(b), 48u);
    ASSERT_EQ(FreeImage_GetHeight(b), 32u);
    bool same = true;
    for (int y = 0; y < 32; ++y) {
        const auto* row = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(b, 31 - y));
        for (int x = 0; x < 48; ++x) {
            // The fake buffer is top-down, three interleaved samples per pixel: pixel (x 1, y 0)
            // starts at index (0 * 48 + 1) * 3 = 3.
            const unsigned short* p = &window.chainFull[(std::size_t(y) * 48 + x) * 3];
            same = same && row[x].red == p[0] && row[x].green == p[1] && row[x].blue == p[2];
        }
    }
    FreeImage_Unload(b);
    EXPECT_TRUE(same);
    EXPECT_EQ(log.count("exitApplication"), 1);
    EXPECT_TRUE(starts.empty());
}

// A host's picture under the working minimum is enlarged at loading (60 x 40 works at 750 x 500), and the
// host's filter run takes back only its own size: that result goes back scaled to it. A result of another
// size (cropped since), a picture loaded at its own size and a series without a record go back as they are.
TEST_F(SendToTest, HandBackOfAnEnlargedPictureHasTheHostsSize)
{
    QDir().mkpath(dir.path() + "/exch");
    window.pluginType = "FILTER";
    window.importApplication = "Photoshop";
    window.handOverExportPath = dir.path() + "/exch";
    window.handOverExportImage = "r.ppm";
    const struct
    {
        const char* name;
        int width, height;   // the result
        QSize host;          // the picture in the host's file
        int expectedWidth, expectedHeight;
    } cases[] = {
        {"enlarged", 750, 500, QSize(60, 40), 60, 40},
        {"enlarged, upright", 500, 750, QSize(40, 60), 40, 60},
        {"cropped since", 700, 500, QSize(60, 40), 700, 500},
        {"loaded at its size", 800, 600, QSize(800, 600), 800, 600},
        {"no record", 750, 500, QSize(), 750, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The series is built at the result's size, and the host's size is recorded on it. An
        // empty QSize stands for a series without a record.
        SmallSeries series(1, c.width, c.height, 24, 16, dir.path(), "img");
        // The saver is expected to use the current series, so the recorded size must be on that
        // one.
        ASSERT_EQ(CExposureSeries::GetCurrent(), &series.series);
        series.series.SetLoadedSourceSize(c.host);
        window.fillBuffers(c.width, c.height, 24, 16);
        // One flat colour: scaled or not, every pixel keeps it.
        for (std::size_t i = 0; i < window.chainFull.size(); ++i)
            window.chainFull[i] = static_cast<unsigned short>(10000 + 5000 * (i % 3));
        log.calls.clear();
        CResultSaver saver;
        saver.sendResultImageToImportApplication();
        EXPECT_EQ(log.count("exitApplication"), 1);
        FIBITMAP* b = FreeImage_Load(FIF_PPM, (dir.path() + "/exch/r.ppm").toLocal8Bit().constData(), 0);
        ASSERT_NE(b, nullptr);
        // Only the exact enlarged size goes back scaled: 750 x 500 with a 60 x 40 record returns
        // 60 x 40. The cropped 700 x 500 result, the 800 x 600 one loaded at its own size and the
        // one without a record keep their size.
        EXPECT_EQ(int(FreeImage_GetWidth(b)), c.expectedWidth);
        EXPECT_EQ(int(FreeImage_GetHeight(b)), c.expectedHeight);
        bool flat = FreeImage_GetImageType(b) == FIT_RGB16;
        // Every row is checked, so the order of the rows does not matter for a flat colour.
        for (unsigned y = 0; flat && y < FreeImage_GetHeight(b); ++y) {
            const auto* row = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(b, y));
            for (unsigned x = 0; flat && x < FreeImage_GetWidth(b); ++x)
                flat = row[x].red == 10000 && row[x].green == 15000 && row[x].blue == 20000;
        }
        FreeImage_Unload(b);
        EXPECT_TRUE(flat);
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(SendToTest, FamilyTargetStartsTheProgramOfTheCurrentEntry)
{
    SmallSeries series(1, 48, 32, 24, 16, dir.path(), "img");
    // The family folder is a real user folder, not the temporary one, which is why the ini file is
    // removed at the end.
    const QString family = UserPaths::familyFolder();
    QDir().mkpath(family + "bin");
    // An executable file under the "bin" folder named in "Path". The send is expected to start it,
    // not the program named by the "Application" entry.
    const QString program = family + "bin/Other";
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    {
        QSettings s(family + "other.ini", QSettings::IniFormat);
        s.setValue("Application", "/bin/evil");
        s.setValue("Path", family + "bin");
        s.setValue("Display_Name", "Other");
        s.setValue("Version_Family", 1);
        s.setValue("Version_Version", 1);
    }
    CFamilyProducts products;
    // Reads the installed products from the ini files, so the names below come from "other.ini".
    products.findInstalledFamilyProducts();
    CResultSaver saver;
    saver.setFamilyProducts(&products);
    window.comboItems = products.names();

    // No current entry, or one beyond the program list: nothing.
    window.comboIndex = -1;
    saver.sendResultImageToOndrel();
    window.comboIndex = 3;
    saver.sendResultImageToOndrel();
    EXPECT_TRUE(starts.empty());

    window.comboIndex = 0;
    saver.sendResultImageToOndrel();
    ASSERT_EQ(starts.size(), 1u);
    // The start uses the file inside the "Path" folder; "/bin/evil" from "Application" is never
    // started.
    EXPECT_EQ(starts[0][0], program);
    QFile::remove(family + "other.ini");
}

}  // namespace
