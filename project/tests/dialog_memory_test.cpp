// The file dialogs' memory of the last folder and the last file filter.
#include "dialog_memory.h"

#include "common/user_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The folder memory has its own ini file in the per-user folder, and the filter memory has
// another, so the tests can open each file with QSettings and check what is on disk as well as
// what reads back.
QString FolderFile() { return UserPaths::userFolder() + "lastsaveformat.ini"; }
QString FilterFile() { return UserPaths::userFolder() + "lastfilefilter.ini"; }

// Every test starts with the per-user folder that start-up creates and neither memory file.
class DialogMemoryTest : public ::testing::Test
{
protected:
    // The user folder must exist before anything is saved, and both files are removed so that no
    // test sees a value left by an earlier one.
    void SetUp() override
    {
        ASSERT_TRUE(UserPaths::ensureUserFolder());
        QFile::remove(FolderFile());
        QFile::remove(FilterFile());
    }
    // Removing both files again leaves the user folder without them, whatever a test wrote.
    void TearDown() override
    {
        QFile::remove(FolderFile());
        QFile::remove(FilterFile());
    }
};

// Reading alone must not create either file, so existence is checked after both reads.
TEST_F(DialogMemoryTest, ReadingWithoutFilesGivesEmptyTextAndCreatesNothing)
{
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), QString());
    EXPECT_EQ(loadLastFileFilter(), QString());
    EXPECT_FALSE(QFileInfo::exists(FolderFile()));
    EXPECT_FALSE(QFileInfo::exists(FilterFile()));
}

TEST_F(DialogMemoryTest, StoredFolders)
{
    struct Case
    {
        const char* path;
        bool stripFileName;
        const char* stored;
    };
    // Each case gives the input path, whether the part after the last slash is cut, and the text
    // expected back: "/a/b/c.tif" with cutting stores "/a/b"; backslashes become forward slashes
    // even without cutting, so "C:\\x\\y" becomes "C:/x/y"; a trailing slash is cut only when
    // cutting is asked for.
    const Case cases[] = {
        {"/a/b/c.tif", true, "/a/b"},
        {"C:\\x\\y", false, "C:/x/y"},
        {"name.tif", true, "name.tif"},   // no slash: nothing to cut
        {"\\\\server\\x\\a.tif", true, "//server/x"},
        {"/a/b/", true, "/a/b"},
        {"/a/b/", false, "/a/b/"},
        // A comma must not turn the stored text into a list, nor may the umlauts get lost on the way.
        {"/Bilder äöü/Urlaub, Sommer/a.jpg", true, "/Bilder äöü/Urlaub, Sommer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SaveLastDialogPath(QString::fromUtf8(c.path), "lastDialogPath", c.stripFileName);
        EXPECT_EQ(GetLastDialogPath("lastDialogPath"), QString::fromUtf8(c.stored));
        // Written when the call returned, as a key of no group.
        QSettings file(FolderFile(), QSettings::IniFormat);
        // Exactly one top-level key and no group, so the stored layout is fixed and not just the
        // round trip.
        EXPECT_EQ(file.childGroups(), QStringList());
        EXPECT_EQ(file.childKeys(), QStringList{"lastDialogPath"});
        EXPECT_EQ(file.value("lastDialogPath").toString(), QString::fromUtf8(c.stored));
    }
}

// Several keys share the one folder file without overwriting each other, and a key that was never
// stored reads as empty text.
TEST_F(DialogMemoryTest, OtherKeysLiveBesideTheFolderKey)
{
    SaveLastDialogPath("/x/y/z.png", "lastDialogPath", true);
    SaveLastDialogPath("/m/n/o.png", "otherDialogPath", true);
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), "/x/y");
    EXPECT_EQ(GetLastDialogPath("otherDialogPath"), "/m/n");
    EXPECT_EQ(GetLastDialogPath("neverStored"), QString());
}

TEST_F(DialogMemoryTest, FileFilters)
{
    // Commas, parentheses and umlauts in a filter must come back unchanged, and each save leaves
    // only the single FileFilter key.
    const char* const filters[] = {"JPEG (*.jpg)", "Bilder (*.jpg, *.tif)", "Alle Dateien (*)"};
    for (const char* filter : filters) {
        SCOPED_TRACE(filter);
        saveLastFileFilter(QString::fromUtf8(filter));
        EXPECT_EQ(loadLastFileFilter(), QString::fromUtf8(filter));
        QSettings file(FilterFile(), QSettings::IniFormat);
        EXPECT_EQ(file.childKeys(), QStringList{"FileFilter"});
    }
}

// Saving one memory must not create the other file, and the filter key cannot be read back through
// the folder lookup either.
TEST_F(DialogMemoryTest, TheTwoFilesAreSeparate)
{
    SaveLastDialogPath("/a/b/c.tif", "lastDialogPath", true);
    EXPECT_EQ(loadLastFileFilter(), QString());
    EXPECT_FALSE(QFileInfo::exists(FilterFile()));

    QFile::remove(FolderFile());
    saveLastFileFilter("JPEG (*.jpg)");
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), QString());
    EXPECT_EQ(GetLastDialogPath("FileFilter"), QString());
    EXPECT_FALSE(QFileInfo::exists(FolderFile()));
}

}  // namespace
