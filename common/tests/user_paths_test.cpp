#include "user_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

TEST(UserPaths, PrivateTempFolderIsOwnerOnlyAndBelowTheHomeCache)
{
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    const QString folder = UserPaths::privateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(home)) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith("/tmp/")) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A folder left open by someone else is closed again.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    EXPECT_EQ(UserPaths::privateTempFolder(), folder);
    const QFileDevice::Permissions permissions = QFileInfo(folder.chopped(1)).permissions();
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
    EXPECT_FALSE(permissions & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    EXPECT_TRUE(permissions & QFileDevice::WriteOwner);
}

TEST(UserPaths, PrivateTempFolderRefusesALinkInItsPlace)
{
    const QString folder = UserPaths::privateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    QDir(folder).removeRecursively();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder.chopped(1)));
    EXPECT_EQ(UserPaths::privateTempFolder(), QString());
    QFile::remove(folder.chopped(1));
    EXPECT_EQ(UserPaths::privateTempFolder(), folder);
}
