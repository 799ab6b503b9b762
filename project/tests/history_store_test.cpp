/*
 * Exercises the history store on the real history folder: entries are written by WriteHistoryEntry
 * from what a fake main window and a test exposure series provide, then read back as INI keys,
 * thumbnails and file lists. The fixture removes the folder before and after each test and
 * restores the batch, project and log flags, so every test starts with an empty folder and entry
 * number 1. Helpers write INI files directly to build valid, invalid or corrupt entries. Stdout is
 * captured wherever the store prints its upkeep counts, and the cleanup cases expect the
 * lowest-numbered valid entry to be removed first.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "export_test_support.h"
#include "history_store.h"
#include "history_view.h"
#include "mp_state.h"
#include "progress.h"
#include "common/user_paths.h"

#include <FreeImage.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <string>

namespace {

// Plain and hidden files only, sorted by name, so comparisons against fixed name lists are stable
// and "." and ".." never appear.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void WriteKeys(const QString& path, const std::vector<std::pair<QString, QVariant>>& keys)
{
    // QSettings merges into a file that already exists, so calling this on an existing entry only
    // adds or replaces the given keys and keeps all others.
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [key, value] : keys) settings.setValue(key, value);
    // Flushes to disk before the store reads the file in the same process.
    settings.sync();
}

class HistoryStoreTest : public ::testing::Test
{
protected:
    // The folder is removed first so the index starts from zero and no entry from an earlier test
    // is counted. Batch mode off and the project flag on is the state in which WriteHistoryEntry
    // writes at all. The 640 by 480 display image gives entries a thumbnail by default.
    void SetUp() override
    {
        EnsureEngineInitialised();
        QDir(CHistoryStore::GetHistoryFolder()).removeRecursively();
        ASSERT_TRUE(m_Files.isValid());
        MP_UI_SetBatchMode(0);
        MP_UI_SetIsProject(1);
        // The current log flag is kept in m_Log so TearDown can restore it after tests that turn
        // it on.
        m_Log = MP_UI_GetLogOutput();
        MP_UI_SetLogOutput(0);
        m_Window.display = TestImage(640, 480, 30000);
    }
    void TearDown() override
    {
        // Restores the same flags as SetUp so later tests in the process see the defaults, then
        // removes the folder again.
        MP_UI_SetBatchMode(0);
        MP_UI_SetIsProject(1);
        MP_UI_SetLogOutput(m_Log);
        QDir(CHistoryStore::GetHistoryFolder()).removeRecursively();
    }

    // A file that exists, for entries that must stay valid.
    QString Existing(const QString& name)
    {
        // One byte is written; only the file's existence matters to the validity checks. Asking
        // twice for the same name returns the same path.
        const QString path = m_Files.path() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return path;
    }

    // A series of the given existing files, current until the returned pointer goes.
    std::unique_ptr<CExposureSeries> SeriesOf(const QStringList& names)
    {
        std::vector<TestExposure> exposures;
        // Each exposure has false in its second field, unlike the exposure the first test flags
        // true and expects to be left out.
        for (const QString& name : names) exposures.push_back({Existing(name), false, 0.5f});
        return MakeTestSeries(exposures, 640, 480);
    }

    // Writes an entry quietly (the upkeep prints its counts).
    void Write(bool isProject)
    {
        // Output is captured and discarded; a test that needs the printed lines captures stdout
        // itself.
        testing::internal::CaptureStdout();
        CHistoryStore::WriteHistoryEntry(isProject);
        testing::internal::GetCapturedStdout();
    }

    // The "hist_" filter keeps entry INI files and drops thumbnails and index.ini.
    QStringList Entries() const { return FilesIn(CHistoryStore::GetHistoryFolder()).filter("hist_"); }

    // Fake main window from which the writer takes its project path and displayed result; tests
    // set projectPath and display before calling Write.
    ExportFakeWindow m_Window;
    QTemporaryDir m_Files;
    int m_Log = 0;
};

}  // namespace

// The first entry ever, its keys, its thumbnail; clearing starts the numbering again.
TEST_F(HistoryStoreTest, WritesNumberedEntryWithKeysAndThumbnail)
{
    // The series must exist before Write, which records only the exposures of the current series.
    auto series = MakeTestSeries({{"/p/a.jpg", false, 0.2f}, {"/p/s.jpg", true, 0.5f}, {"/p/c.jpg", false, 0.8f}},
                                 640, 480);
    ASSERT_NE(series->GetMaster(), nullptr);
    Write(false);

    const QString folder = CHistoryStore::GetHistoryFolder();
    // The folder path ends in a slash, which every concatenation below relies on.
    EXPECT_EQ(folder, UserPaths::userFolder() + "History/");
    EXPECT_EQ(CHistoryStore::GetHistoryIndex(), 1);
    // index.ini keeps the last entry number under the key Index.
    EXPECT_EQ(QSettings(folder + "index.ini", QSettings::IniFormat).value("Index").toInt(), 1);
    // Entry files are "hist_" plus a nine-digit zero-padded number.
    const QString entry = folder + "hist_000000001.ini";
    ASSERT_TRUE(QFileInfo::exists(entry));
    const QSettings keys(entry, QSettings::IniFormat);
    // Every key sits at the top level; the file has no INI groups.
    EXPECT_EQ(keys.childGroups(), QStringList());
    EXPECT_FALSE(keys.value("IsProject").toBool());
    EXPECT_FALSE(keys.contains("ProjectPath"));
    EXPECT_EQ(keys.value("Date").toString(), QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    EXPECT_FALSE(keys.value("Time").toString().isEmpty());
    EXPECT_EQ(keys.value("NumberOfDay").toLongLong(), QDate::currentDate().toJulianDay());
    EXPECT_EQ(keys.value("ProductFamily").toInt(), 2);
    EXPECT_EQ(keys.value("ImagePath_00000").toString(), "/p/a.jpg");
    EXPECT_EQ(keys.value("ImagePath_00001").toString(), "/p/c.jpg");   // the synthetic one is left out, no gap
    EXPECT_FALSE(keys.contains("ImagePath_00002"));
    // Images counts the paths written, 2 here, not the 3 exposures of the series.
    EXPECT_EQ(keys.value("Images").toInt(), 2);
    EXPECT_EQ(keys.value("CameraData").toString(), "Testkamera TK-1 - ISO 100");
    EXPECT_EQ(keys.value("Width").toInt(), 640);
    EXPECT_EQ(keys.value("Height").toInt(), 480);

    const QString thumbnail = folder + "image_000000001.png";
    ASSERT_TRUE(QFileInfo::exists(thumbnail));
    FIBITMAP* png = FreeImage_Load(FIF_PNG, thumbnail.toLocal8Bit().constData(), 0);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(png), FIT_BITMAP);
    EXPECT_EQ(FreeImage_GetBPP(png), 24u);
    // The thumbnail is a 24-bit standard bitmap whose size is ThumbnailSize of the 640 by 480
    // display image.
    EXPECT_EQ(QSize(int(FreeImage_GetWidth(png)), int(FreeImage_GetHeight(png))), CHistoryStore::ThumbnailSize(640, 480));
    FreeImage_Unload(png);
    // No file with the .pn8 suffix remains in the folder after writing.
    EXPECT_TRUE(FilesIn(folder).filter(".pn8").isEmpty());

    // Clearing also removes index.ini and resets the index to 0, so the next write is number 1
    // again and the folder holds exactly three files.
    CHistoryStore::ClearHistory();
    EXPECT_TRUE(FilesIn(folder).isEmpty());
    EXPECT_EQ(CHistoryStore::GetHistoryIndex(), 0);
    Write(false);
    EXPECT_TRUE(QFileInfo::exists(folder + "hist_000000001.ini"));
    EXPECT_EQ(FilesIn(folder), QStringList({"hist_000000001.ini", "image_000000001.png", "index.ini"}));
}

TEST_F(HistoryStoreTest, ProjectEntryCarriesTheProjectPathOfTheMainWindow)
{
    // The project file must exist, since validity checks ProjectPath on disk.
    m_Window.projectPath = Existing("mein.proj");
    auto series = SeriesOf({"a.jpg"});
    Write(true);
    const QString entry = CHistoryStore::EntryPath(1);
    // IsHistoryProject and IsValidHistoryEntry take an entry number; GetHistoryProjectPath takes a
    // file path.
    EXPECT_TRUE(CHistoryStore::IsHistoryProject(1));
    EXPECT_EQ(CHistoryStore::GetHistoryProjectPath(entry), m_Window.projectPath);
    EXPECT_TRUE(CHistoryStore::IsValidHistoryEntry(1));
}

// Without a series only the common keys; without a displayed result no thumbnail, but the entry stays.
TEST_F(HistoryStoreTest, EntryWithoutSeriesOrDisplayImage)
{
    // This path need not exist: only the written keys are checked here, not validity.
    m_Window.projectPath = "/p/x.proj";
    m_Window.display = TestImage();
    Write(true);
    const QSettings keys(CHistoryStore::EntryPath(1), QSettings::IniFormat);
    QStringList names = keys.allKeys();
    names.sort();
    // Without a series none of Images, ImagePath_*, CameraData, Width or Height is written.
    EXPECT_EQ(names, QStringList({"Date", "IsProject", "NumberOfDay", "ProductFamily", "ProjectPath", "Time"}));
    EXPECT_FALSE(QFileInfo::exists(CHistoryStore::GetHistoryFolder() + "image_000000001.png"));

    // A display image of no pixels gives no thumbnail either (and no division by zero).
    m_Window.display = TestImage(0, 0);
    // Three samples but zero width and height: the buffer is not empty, yet no thumbnail may come
    // of it.
    m_Window.display.samples.assign(3, 0);
    Write(false);
    EXPECT_TRUE(QFileInfo::exists(CHistoryStore::EntryPath(2)));
    EXPECT_FALSE(QFileInfo::exists(CHistoryStore::GetHistoryFolder() + "image_000000002.png"));
}

TEST_F(HistoryStoreTest, BatchModeOrHistoryLoadWritesNothing)
{
    auto series = SeriesOf({"a.jpg"});
    Write(false);
    ASSERT_EQ(CHistoryStore::GetHistoryIndex(), 1);
    // Batch mode on skips the write; so does MP_UI_SetIsProject(0) below. The index stays at 1 and
    // only the first entry exists.
    MP_UI_SetBatchMode(1);
    Write(false);
    MP_UI_SetBatchMode(0);
    MP_UI_SetIsProject(0);
    Write(false);
    EXPECT_EQ(CHistoryStore::GetHistoryIndex(), 1);
    EXPECT_EQ(Entries(), QStringList({"hist_000000001.ini"}));
}

TEST_F(HistoryStoreTest, ThumbnailSizeKeepsAboutFiftyThousandPixels)
{
    const struct
    {
        int w, h;
        QSize expected;
    } cases[] = {{6000, 4000, {273, 182}}, {1920, 1080, {298, 167}}, {200, 100, {316, 158}},
                 {0, 100, QSize()},        {100, 0, QSize()},         {60000, 40000, {273, 182}}};
    for (const auto& c : cases)
        EXPECT_EQ(CHistoryStore::ThumbnailSize(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST_F(HistoryStoreTest, ValidityOfEntryFiles)
{
    // IsValidHistoryFile takes any path, so these files live in the temporary folder, not the
    // history folder.
    const QString folder = m_Files.path() + "/";
    const QString a = Existing("a.jpg");
    const QString b = Existing("b.jpg");
    const QString project = Existing("p.proj");
    const struct
    {
        const char* name;
        std::vector<std::pair<QString, QVariant>> keys;
        bool valid;
    } cases[] = {
        {"no IsProject", {{"ProductFamily", 2}, {"Images", 0}}, false},
        {"no family", {{"IsProject", false}, {"Images", 0}}, false},
        {"family 3", {{"IsProject", false}, {"ProductFamily", 3}, {"Images", 0}}, false},
        {"project present", {{"IsProject", true}, {"ProductFamily", 2}, {"ProjectPath", project}}, true},
        {"project missing", {{"IsProject", true}, {"ProductFamily", 2}, {"ProjectPath", folder + "weg.proj"}}, false},
        {"two images", {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 2}, {"ImagePath_00000", a},
                        {"ImagePath_00001", b}}, true},
        {"one image gone", {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 2}, {"ImagePath_00000", a},
                            {"ImagePath_00001", folder + "weg.jpg"}}, false},
        {"no images", {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 0}}, true},
        {"no image count", {{"IsProject", false}, {"ProductFamily", 2}}, false},
        {"huge count", {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 2147483647}, {"ImagePath_00000", a}},
         false},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets its own file so no keys carry over through the QSettings merge.
        const QString entry = folder + QString::asprintf("hist_%09d.ini", ++i);
        WriteKeys(entry, c.keys);
        EXPECT_EQ(CHistoryStore::IsValidHistoryFile(entry), c.valid) << c.name;
    }
    // A file that does not exist is invalid.
    EXPECT_FALSE(CHistoryStore::IsValidHistoryFile(folder + "nicht_da.ini"));
}

TEST_F(HistoryStoreTest, ReadersAnswerTheirDefaults)
{
    const QString empty = m_Files.path() + "/hist_000000001.ini";
    WriteKeys(empty, {{"IsProject", false}});
    // Missing keys give fixed defaults: the day number 134217727, -1 for width and height, an
    // image count of 1 although the path list is empty, and ", " for date and time, also when the
    // file is missing.
    EXPECT_EQ(CHistoryStore::GetHistoryDayNumber(empty), 134217727);
    EXPECT_EQ(CHistoryStore::GetHistoryWidth(empty), -1);
    EXPECT_EQ(CHistoryStore::GetHistoryHeight(empty), -1);
    EXPECT_EQ(CHistoryStore::GetHistoryImageCount(empty), 1);
    EXPECT_EQ(CHistoryStore::GetHistoryImagePaths(empty), QStringList());
    EXPECT_EQ(CHistoryStore::GetHistoryDateTime(empty), ", ");
    EXPECT_EQ(CHistoryStore::GetHistoryCameraData(empty), QString());
    EXPECT_EQ(CHistoryStore::GetHistoryProjectPath(empty), QString());
    EXPECT_EQ(CHistoryStore::GetHistoryDateTime(m_Files.path() + "/weg.ini"), ", ");

    const QString gap = m_Files.path() + "/hist_000000002.ini";
    WriteKeys(gap, {{"Images", 3}, {"ImagePath_00000", "/a"}, {"ImagePath_00002", "/c"}});
    // Unwritten positions below the count become empty strings, so each path keeps its position.
    EXPECT_EQ(CHistoryStore::GetHistoryImagePaths(gap), QStringList({"/a", "", "/c"}));

    // A corrupt count walks only as far as the keys the file holds.
    const QString corrupt = m_Files.path() + "/hist_000000003.ini";
    WriteKeys(corrupt, {{"Images", 2147483647}, {"ImagePath_00000", "/a"}, {"ImagePath_00001", "/b"}});
    EXPECT_EQ(CHistoryStore::GetHistoryImagePaths(corrupt), QStringList({"/a", "/b"}));
    // The merge keeps both paths and only lowers Images to 1, which now limits the list to "/a".
    WriteKeys(corrupt, {{"Images", 1}});
    EXPECT_EQ(CHistoryStore::GetHistoryImagePaths(corrupt), QStringList({"/a"}));

    // A far key with a huge count: the list stops at 4096 positions instead of walking to the key.
    const QString far = m_Files.path() + "/hist_000000004.ini";
    WriteKeys(far, {{"Images", 2147483647}, {"ImagePath_00000", "/a"}, {"ImagePath_30000000", "/x"}});
    const QStringList farPaths = CHistoryStore::GetHistoryImagePaths(far);
    // Position 0 holds "/a" and positions 1 to 4095 are empty.
    ASSERT_EQ(farPaths.size(), 4096);
    EXPECT_EQ(farPaths.first(), QStringLiteral("/a"));
    EXPECT_EQ(farPaths.last(), QString());
}

TEST_F(HistoryStoreTest, SupersededEntriesGoWithTheirThumbnails)
{
    const QString folder = CHistoryStore::GetHistoryFolder();
    {
        auto series = SeriesOf({"a.jpg"});
        Write(false);
        Write(false);   // the same file again: only the newer entry stays
    }
    // The older entry goes together with its thumbnail image_000000001.png.
    EXPECT_EQ(Entries(), QStringList({"hist_000000002.ini"}));
    EXPECT_FALSE(QFileInfo::exists(folder + "image_000000001.png"));
    EXPECT_TRUE(QFileInfo::exists(folder + "image_000000002.png"));
    {
        auto series = SeriesOf({"a.jpg", "b.jpg"});   // together with another: a new entry, the old stays
        Write(false);
    }
    EXPECT_EQ(Entries(), QStringList({"hist_000000002.ini", "hist_000000003.ini"}));

    m_Window.projectPath = Existing("p.proj");
    {
        auto series = SeriesOf({"a.jpg"});
        Write(true);
        Write(true);   // saved twice with the same images: one project entry
    }
    // Entry 4, the first project write, is replaced by 5; numbers are not reused, so gaps appear.
    EXPECT_EQ(Entries(), QStringList({"hist_000000002.ini", "hist_000000003.ini", "hist_000000005.ini"}));
    {
        auto series = SeriesOf({"c.jpg"});   // the same project with other images keeps both
        Write(true);
    }
    // The same project with a different image set adds entry 6 beside 5, giving four entries.
    EXPECT_EQ(Entries().size(), 4);
    EXPECT_FALSE(QFileInfo::exists(folder + "image_000000004.png"));
}

// An index lower than the entries present never makes the writer overwrite one; a huge one stops it.
TEST_F(HistoryStoreTest, EditedIndexNeitherOverwritesNorWalksForever)
{
    auto series = SeriesOf({"a.jpg"});
    const QString folder = CHistoryStore::GetHistoryFolder();
    QDir().mkpath(folder);
    // Entry 7 is written directly, above the index about to be set to 2.
    WriteKeys(CHistoryStore::EntryPath(7), {{"IsProject", true}, {"ProductFamily", 2}, {"ProjectPath", "x"}});
    CHistoryStore::SetHistoryIndex(2);
    Write(false);
    // The new entry took number 8, one above the highest entry present, not 3.
    EXPECT_EQ(CHistoryStore::GetHistoryIndex(), 8);
    // Entry 7 keeps its keys.
    EXPECT_EQ(CHistoryStore::GetHistoryProjectPath(CHistoryStore::EntryPath(7)), "x");

    // At 999999999 the next number would need ten digits: the writer prints "no entry number
    // left", creates no ten-digit file and leaves the index as it is.
    CHistoryStore::SetHistoryIndex(999999999);
    testing::internal::CaptureStdout();
    CHistoryStore::WriteHistoryEntry(false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(CHistoryStore::GetHistoryIndex(), 999999999);
    EXPECT_FALSE(QFileInfo::exists(folder + "hist_1000000000.ini"));
    EXPECT_NE(out.find("no entry number left"), std::string::npos) << out;

    // The lists and the duplicate walk visit only the files present.
    QStringList projects;
    QStringList images;
    CHistoryStore::CreateHistoryLists(&projects, &images, true, true, false);
    // Entry 7 is absent because its ProjectPath "x" does not exist, which makes it invalid.
    EXPECT_EQ(images, QStringList({CHistoryStore::EntryPath(8)}));
    CHistoryStore::RemoveHistoryDuplicates(8);
    // Removing duplicates of entry 8 leaves entry 8 itself in place.
    EXPECT_TRUE(QFileInfo::exists(CHistoryStore::EntryPath(8)));
}

// Limits: 100 valid projects and 250 valid image sets; an invalid old entry is neither counted nor deleted.
TEST_F(HistoryStoreTest, CleanupKeepsTheNewestWithinTheLimits)
{
    const QString folder = CHistoryStore::GetHistoryFolder();
    QDir().mkpath(folder);
    const QString project = Existing("p.proj");
    // Entry 1 is an invalid project whose file is missing.
    WriteKeys(CHistoryStore::EntryPath(1),
              {{"IsProject", true}, {"ProductFamily", 2}, {"ProjectPath", m_Files.path() + "/weg.proj"}});
    // Projects 2 to 102 are valid, 101 in all, each with an empty thumbnail.
    for (int n = 2; n <= 102; ++n) {
        WriteKeys(CHistoryStore::EntryPath(n), {{"IsProject", true}, {"ProductFamily", 2}, {"ProjectPath", project}});
        QFile thumbnail(folder + QString::asprintf("image_%09d.png", n));
        thumbnail.open(QIODevice::WriteOnly);
    }
    CHistoryStore::SetHistoryIndex(102);

    MP_UI_SetLogOutput(0);
    testing::internal::CaptureStdout();
    CHistoryStore::CleanupHistoryEntries();
    std::string out = testing::internal::GetCapturedStdout();
    const std::string removedEntry = "Remove: " + CHistoryStore::EntryPath(2).toStdString() + "\n";
    const std::string removedThumb = "Remove: " + (folder + "image_000000002.png").toStdString() + "\n";
    // Exactly one project over the limit: the lowest-numbered valid entry 2 goes, with its
    // thumbnail, one "Remove: " line each. Invalid entry 1 is skipped, not deleted. With the log
    // flag off nothing else is printed.
    EXPECT_EQ(out, "Project entries found: 101 - 100 allowed\nImage entries found: 0 - 250 allowed\n" + removedEntry +
                       removedThumb);
    EXPECT_FALSE(QFileInfo::exists(CHistoryStore::EntryPath(2)));
    EXPECT_FALSE(QFileInfo::exists(folder + "image_000000002.png"));
    EXPECT_TRUE(QFileInfo::exists(CHistoryStore::EntryPath(1)));
    EXPECT_TRUE(QFileInfo::exists(CHistoryStore::EntryPath(3)));

    // Image entries: 250 stay, the 251st removes the oldest. With the log flag the frame lines appear.
    const QString image = Existing("i.jpg");
    // Entries 200 to 449 make 250 image sets; the project count is already at 100, so nothing else
    // is removed.
    for (int n = 200; n < 450; ++n)
        WriteKeys(CHistoryStore::EntryPath(n),
                  {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 1}, {"ImagePath_00000", image}});
    CHistoryStore::SetHistoryIndex(449);
    testing::internal::CaptureStdout();
    CHistoryStore::CleanupHistoryEntries();
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Image entries found: 250 - 250 allowed\n"), std::string::npos);
    EXPECT_EQ(out.find("Remove: "), std::string::npos);
    WriteKeys(CHistoryStore::EntryPath(450),
              {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 1}, {"ImagePath_00000", image}});
    CHistoryStore::SetHistoryIndex(450);
    // With the log flag on the output starts and ends with a rule of 63 dashes, the function name
    // after the first.
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    CHistoryStore::CleanupHistoryEntries();
    out = testing::internal::GetCapturedStdout();
    const std::string rule(63, '-');
    EXPECT_EQ(out.rfind(rule + "\nCleanupHistoryEntries\n", 0), 0u) << out;
    // The 251st entry makes the oldest, 200, go; 201 stays.
    EXPECT_NE(out.find("Image entries found: 251 - 250 allowed\nRemove: " + CHistoryStore::EntryPath(200).toStdString()),
              std::string::npos)
        << out;
    EXPECT_EQ(out.substr(out.size() - rule.size() - 1), rule + "\n");
    EXPECT_FALSE(QFileInfo::exists(CHistoryStore::EntryPath(200)));
    EXPECT_TRUE(QFileInfo::exists(CHistoryStore::EntryPath(201)));
}

TEST_F(HistoryStoreTest, ListsAreSortedByKindAndOnlyAppend)
{
    const QString image = Existing("i.jpg");
    const QString project = Existing("p.proj");
    QDir().mkpath(CHistoryStore::GetHistoryFolder());
    const QVariant kinds[] = {true, false, false, true, false};
    for (int n = 1; n <= 5; ++n) {
        // Entry 3 lists a missing image and so appears in neither list.
        if (kinds[n - 1].toBool())
            WriteKeys(CHistoryStore::EntryPath(n), {{"IsProject", true}, {"ProductFamily", 2}, {"ProjectPath", project}});
        else
            WriteKeys(CHistoryStore::EntryPath(n), {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 1},
                                                     {"ImagePath_00000", n == 3 ? QString("/weg.jpg") : image}});
    }
    CHistoryStore::SetHistoryIndex(5);
    // The lists are appended to: "vorher" stays first and the entries follow in ascending order.
    QStringList projects({"vorher"});
    QStringList images;
    CHistoryStore::CreateHistoryLists(&projects, &images, true, true, false);
    EXPECT_EQ(projects, QStringList({"vorher", CHistoryStore::EntryPath(1), CHistoryStore::EntryPath(4)}));
    EXPECT_EQ(images, QStringList({CHistoryStore::EntryPath(2), CHistoryStore::EntryPath(5)}));

    QStringList onlyImages;
    // A null project pointer is allowed; the image list is still filled.
    CHistoryStore::CreateHistoryLists(nullptr, &onlyImages, false, true, false);
    EXPECT_EQ(onlyImages.size(), 2);
    QStringList none;
    // With the first flag false no projects are collected even though a list is given.
    CHistoryStore::CreateHistoryLists(&none, nullptr, false, true, false);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(HistoryStoreTest, ListsReportProgressAndTime)
{
    const QString image = Existing("i.jpg");
    QDir().mkpath(CHistoryStore::GetHistoryFolder());
    // 130 image entries, enough for two progress reports during the walk.
    for (int n = 1; n <= 130; ++n)
        WriteKeys(CHistoryStore::EntryPath(n),
                  {{"IsProject", false}, {"ProductFamily", 2}, {"Images", 1}, {"ImagePath_00000", image}});
    CHistoryStore::SetHistoryIndex(130);
    HDRProgressTestSink sink;
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    QStringList images;
    // With the last flag set the walk reports progress and, with the log flag on, its time.
    CHistoryStore::CreateHistoryLists(nullptr, &images, true, true, true);
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<float> progress;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.message.step == 27) progress.push_back(r.message.progress);
    // Reports come after 64 and 128 entries, as fractions of 130, then 1.0 twice at the end.
    EXPECT_EQ(progress, (std::vector<float>{64.0f / 130.0f, 128.0f / 130.0f, 1.0f, 1.0f}));
    const std::size_t line = out.find("CreateHistoryLists: ");
    ASSERT_NE(line, std::string::npos) << out;
    // The timing line is "CreateHistoryLists: " followed by a value ending in " ms".
    EXPECT_NE(out.find(" ms\n", line), std::string::npos) << out;
    EXPECT_EQ(images.size(), 130);
}

TEST_F(HistoryStoreTest, NewEntryMarksTheBrowserStrip)
{
    auto series = SeriesOf({"a.jpg"});
    HDRHistoryView view(nullptr);
    // Constructing the view registers it as the current one, through which the writer reaches it.
    ASSERT_EQ(HDRHistoryView::current(), &view);
    Write(false);
    view.filterEntryLists();   // settles the marked strip, as an opening does
    view.setShownPosition(0.0f);
    Write(false);
    // Writing an image entry sets the image strip's shown position to -1; a project write does the
    // same for the project strip.
    EXPECT_EQ(view.imageShownPosition(), -1.0f);
    m_Window.projectPath = Existing("p.proj");
    Write(true);
    EXPECT_EQ(view.projectShownPosition(), -1.0f);
}

TEST_F(HistoryStoreTest, ThumbnailPathOfAnEntry)
{
    // ThumbnailPath swaps "hist_" for "image_" and ".ini" for ".png" in the same folder;
    // EntryNumber only accepts the nine-digit form and answers -1 otherwise.
    EXPECT_EQ(CHistoryStore::ThumbnailPath("/h/hist_dir/hist_000000042.ini"), "/h/hist_dir/image_000000042.png");
    EXPECT_EQ(CHistoryStore::EntryPath(42), CHistoryStore::GetHistoryFolder() + "hist_000000042.ini");
    EXPECT_EQ(CHistoryStore::EntryNumber("/x/hist_000000042.ini"), 42);
    EXPECT_EQ(CHistoryStore::EntryNumber("/x/hist_42.ini"), -1);
}
