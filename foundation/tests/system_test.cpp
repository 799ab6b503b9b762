/*
 * Checks the system helpers: the application data path, recursive copying with CopyDirectory, and
 * SetOverrideCursor. Each file test works inside its own QTemporaryDir, using WriteFile and
 * ReadFile. Judging by the calls here, CopyDirectory's third argument lets it overwrite existing
 * targets and its fourth lets it create missing parent folders. The cursor test empties Qt's
 * override-cursor stack before and after, so it starts and ends with no cursor.
 */
#include "helper/system.h"

#include "common/user_paths.h"

#include <QBitmap>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Helper;

namespace {

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // Returns "<missing>" when the file cannot be opened, so a missing target fails the content
    // comparison instead of matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Pops every override cursor this test set, so tests do not leak cursors into each other.
int PopAllOverrideCursors()
{
    int n = 0;
    // Qt stacks override cursors and each restore pops one, so the returned count is the depth of
    // the stack.
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++n;
    }
    return n;
}

}  // namespace

TEST(HelperSystem, AppDataPathIsTheUserPathsFolderAndIsNotCreated)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString folder = base.path() + "/not-yet";
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
    const QString path = GetAppDataPath();
    // Restored right after the call, before any expectation runs, so later checks and tests see
    // the original data home.
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(path, folder);
    // The folder is only reported, not created.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(GetAppDataPath(), UserPaths::appDataFolder());
}

TEST(HelperSystem, CopyDirectoryCopiesAWholeTree)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString src = tmp.path() + "/src";
    ASSERT_TRUE(QDir().mkpath(src + "/sub/deeper"));
    ASSERT_TRUE(QDir().mkpath(src + "/empty"));
    WriteFile(src + "/.hidden", "h");
    WriteFile(src + "/plain.txt", "p");
    WriteFile(src + "/sub/deeper/leaf.bin", "leaf");
    ASSERT_TRUE(QFile::link(src + "/plain.txt", src + "/file-link"));

    const QString dst = tmp.path() + "/a/b/dst";
    // With parent creation off, a/b cannot be made, so the copy fails and leaves no partial
    // target.
    EXPECT_FALSE(CopyDirectory(src, dst, false, false));   // the parents are missing
    EXPECT_FALSE(QFileInfo::exists(dst));
    ASSERT_TRUE(CopyDirectory(src, dst, false, true));
    EXPECT_EQ(ReadFile(dst + "/.hidden"), "h");
    EXPECT_EQ(ReadFile(dst + "/plain.txt"), "p");
    EXPECT_EQ(ReadFile(dst + "/sub/deeper/leaf.bin"), "leaf");
    EXPECT_TRUE(QFileInfo(dst + "/empty").isDir());
    // The link to a file arrives as a regular file holding the linked content "p".
    EXPECT_FALSE(QFileInfo(dst + "/file-link").isSymLink());   // a link to a file is copied as a file
    EXPECT_EQ(ReadFile(dst + "/file-link"), "p");

    // Copying again onto the existing tree: without overwrite the targets stay, with overwrite they follow.
    WriteFile(src + "/plain.txt", "changed");
    // Copying onto existing targets still succeeds without overwrite; the existing files are
    // simply kept.
    EXPECT_TRUE(CopyDirectory(src, dst, false, false));
    EXPECT_EQ(ReadFile(dst + "/plain.txt"), "p");
    EXPECT_TRUE(CopyDirectory(src, dst, true, false));
    EXPECT_EQ(ReadFile(dst + "/plain.txt"), "changed");
}

TEST(HelperSystem, CopyDirectoryFilesAndErrors)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString file = tmp.path() + "/in.txt", target = tmp.path() + "/out.txt";
    WriteFile(file, "new");
    WriteFile(target, "old");
    // A file source is copied as a single file onto the target path, with the same overwrite rule.
    EXPECT_TRUE(CopyDirectory(file, target, false, false));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_TRUE(CopyDirectory(file, target, true, false));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_TRUE(CopyDirectory(file, tmp.path() + "/fresh.txt", false, false));
    EXPECT_EQ(ReadFile(tmp.path() + "/fresh.txt"), "new");

    struct Bad
    {
        const char* what;
        QString source, target;
    };
    const Bad bad[] = {{"empty source", "", target},
                       {"empty target", file, ""},
                       {"missing source", tmp.path() + "/missing", tmp.path() + "/x"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // Fails even with overwrite and parent creation allowed, and creates nothing.
        EXPECT_FALSE(CopyDirectory(b.source, b.target, true, true));
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/x"));

    // A folder onto an existing file cannot create its target folder.
    QDir().mkpath(tmp.path() + "/folder");
    // Fails because the target path already exists as a file.
    EXPECT_FALSE(CopyDirectory(tmp.path() + "/folder", target, true, true));
}

TEST(HelperSystem, CopyDirectoryDoesNotFollowFolderLinks)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString src = tmp.path() + "/tree";
    ASSERT_TRUE(QDir().mkpath(src + "/sub"));
    WriteFile(src + "/sub/f.txt", "f");
    // A link back to the tree's own root: following it would copy forever.
    ASSERT_TRUE(QFile::link("..", src + "/sub/loop"));
    const QString dst = tmp.path() + "/copy";
    ASSERT_TRUE(CopyDirectory(src, dst, false, false));
    EXPECT_EQ(ReadFile(dst + "/sub/f.txt"), "f");
    const QFileInfo link(dst + "/sub/loop");
    EXPECT_TRUE(link.isSymLink());
    // The link keeps its relative target "..", so inside the copy it resolves to the copy's own
    // root, not to the source tree.
    EXPECT_EQ(QFileInfo(link.symLinkTarget()).canonicalFilePath(), QFileInfo(dst).canonicalFilePath());
    // Nothing was copied through the link: the copy holds exactly the tree's three entries.
    QStringList entries;
    QDirIterator it(dst, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);   // does not follow links
    while (it.hasNext()) entries << QDir(dst).relativeFilePath(it.next());
    entries.sort();
    EXPECT_EQ(entries, QStringList({"sub", "sub/f.txt", "sub/loop"}));
}

TEST(HelperSystem, OverrideCursorNeverStacks)
{
    // Clears any cursor left by earlier tests, so the final count covers only this test.
    PopAllOverrideCursors();
    SetOverrideCursor(QCursor(Qt::WaitCursor));
    // The second identical call replaces the cursor rather than pushing another, as the final
    // count of 1 confirms.
    SetOverrideCursor(QCursor(Qt::WaitCursor));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetOverrideCursor(QCursor(Qt::CrossCursor));   // changes the current one
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    const QCursor custom(pixmap, 3, 4);
    SetOverrideCursor(custom);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(3, 4));
    // The same pixmap with another hot spot still replaces the current cursor in place.
    SetOverrideCursor(QCursor(pixmap, 5, 5));   // same image, other hot spot
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(5, 5));
    EXPECT_EQ(PopAllOverrideCursors(), 1);
}
