#include "user_paths.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(UserPaths, AllFoldersLieInsideTheTemporaryHome)
{
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    ASSERT_TRUE(home.startsWith("/tmp/tessaro-test-")) << home.toStdString();
    EXPECT_EQ(UserPaths::userFolder(), home + "/Tessaro Ondrel/");
    EXPECT_EQ(UserPaths::familyFolder(), home + "/Ondrel Series/");
    EXPECT_TRUE(UserPaths::appDataFolder().startsWith(home)) << UserPaths::appDataFolder().toStdString();
}

TEST(UserPaths, EnsureUserFolderCreatesItOnce)
{
    QDir(UserPaths::userFolder()).removeRecursively();
    ASSERT_FALSE(QFileInfo::exists(UserPaths::userFolder()));
    EXPECT_TRUE(UserPaths::ensureUserFolder());
    EXPECT_TRUE(QFileInfo(UserPaths::userFolder()).isDir());
    EXPECT_TRUE(UserPaths::ensureUserFolder());   // already there: still true
}
