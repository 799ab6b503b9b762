/*
 * Runs removeDir on throw-away folders. A nested tree with hidden files goes away while its parent
 * stays. A missing path counts as success. A symbolic link to an outside folder is removed as a
 * link. A write-protected subfolder makes the call return false and its file survives.
 */
#include "remove_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// ASSERT_TRUE here only returns from this helper, so a failed open is reported but the calling
// test keeps running.
void writeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(RemoveDirTest, RemovesTreeWithHiddenFileAndSubFolder)
{
    QTemporaryDir temp;
    const QString root = temp.path() + "/Recover.tessarodata";
    ASSERT_TRUE(QDir().mkpath(root + "/sub/deeper"));
    writeFile(root + "/.hidden");
    writeFile(root + "/sub/image.png");
    writeFile(root + "/sub/deeper/.also_hidden");

    EXPECT_TRUE(removeDir(root));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_TRUE(QFileInfo::exists(temp.path()));
}

TEST(RemoveDirTest, MissingFolderCountsAsRemovedAndTouchesNothing)
{
    QTemporaryDir temp;
    writeFile(temp.path() + "/keep.txt");
    EXPECT_TRUE(removeDir(temp.path() + "/missing"));
    EXPECT_TRUE(QFileInfo::exists(temp.path() + "/keep.txt"));
}

TEST(RemoveDirTest, LinkToOutsideFolderIsRemovedAsLink)
{
    QTemporaryDir temp;
    const QString outside = temp.path() + "/outside";
    const QString root = temp.path() + "/tree";
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(root));
    writeFile(outside + "/precious.txt");
    // The link sits inside the tree and points at a sibling folder; if removeDir followed it,
    // precious.txt would be deleted.
    ASSERT_TRUE(QFile::link(outside, root + "/link"));

    EXPECT_TRUE(removeDir(root));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_TRUE(QFileInfo::exists(outside + "/precious.txt"));
}

TEST(RemoveDirTest, EntryThatCannotBeRemovedStopsWithFalse)
{
    if (geteuid() == 0) GTEST_SKIP() << "the super-user may remove write-protected entries";
    QTemporaryDir temp;
    const QString root = temp.path() + "/tree";
    ASSERT_TRUE(QDir().mkpath(root + "/locked"));
    writeFile(root + "/locked/file.txt");
    // Mode 0500 leaves the folder readable and enterable but not writable, so its file cannot be
    // unlinked.
    ASSERT_EQ(chmod(QFile::encodeName(root + "/locked").constData(), 0500), 0);

    EXPECT_FALSE(removeDir(root));
    EXPECT_TRUE(QFileInfo::exists(root + "/locked/file.txt"));
    // Write access is given back so QTemporaryDir can delete the tree afterwards.
    chmod(QFile::encodeName(root + "/locked").constData(), 0700);
}

} // namespace
