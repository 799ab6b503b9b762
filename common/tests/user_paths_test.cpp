/*
 * Checks where UserPaths puts the user, family, old and application data folders based on HOME and
 * XDG_DATA_HOME. It also checks how moveOldFolders carries the old folders over, and how
 * privateTempFolder keeps its folder owner-only and refuses a link. HomeSandbox gives a test its
 * own home and data paths inside a QTemporaryDir, and it restores both variables and the rename
 * hook when it goes out of scope. WriteFile and ReadFile prepare and inspect the file contents.
 * RefuseRename makes every rename fail, so the copy path runs.
 */
#include "user_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points HOME and XDG_DATA_HOME at a folder of its own for one test, and back afterwards.
class HomeSandbox
{
public:
    // The old values are read before the variables are overwritten, so the destructor can put them
    // back.
    HomeSandbox() : m_OldHome(qgetenv("HOME")), m_OldData(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("HOME", QFile::encodeName(Home()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Data()));
    }
    ~HomeSandbox()
    {
        qputenv("HOME", m_OldHome);
        qputenv("XDG_DATA_HOME", m_OldData);
        // Clears any rename hook, so the next case starts with the normal rename.
        UserPaths::setFolderRenameForTest(nullptr);
    }
    QString Home() const { return m_Root.path() + "/home"; }
    QString Data() const { return m_Root.path() + "/data"; }

private:
    QTemporaryDir m_Root;
    QByteArray m_OldHome, m_OldData;
};

// Creates the parent folders first. Returns true only when the file opened and every byte was
// written.
bool WriteFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing file reads as "<missing>", so it never compares equal to an expected content, not
    // even an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool RefuseRename(const QString&, const QString&) { return false; }

}  // namespace

// The shared test main points HOME into a fresh folder under /tmp, so these paths are derived from
// that folder and not from the real user's.
TEST(UserPaths, FoldersLieBelowTheXdgDataFolder)
{
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    ASSERT_TRUE(home.startsWith("/tmp/tessaro-test-")) << home.toStdString();
    const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(UserPaths::userFolder(), data + "/tessaro/");
    EXPECT_EQ(UserPaths::familyFolder(), data + "/ondrel-series/");
    // Unlike the other folders, the application data folder has no trailing slash.
    EXPECT_EQ(UserPaths::appDataFolder(), data);
    EXPECT_EQ(UserPaths::oldUserFolder(), home + "/Tessaro Ondrel/");
    EXPECT_EQ(UserPaths::oldFamilyFolder(), home + "/Ondrel Series/");

    // Without XDG_DATA_HOME the standard place below the home folder.
    HomeSandbox sandbox;
    // Unset after the sandbox is built, so the sandbox destructor still restores the variable.
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserPaths::userFolder(), sandbox.Home() + "/.local/share/tessaro/");
    EXPECT_EQ(UserPaths::familyFolder(), sandbox.Home() + "/.local/share/ondrel-series/");
}

TEST(UserPaths, OldFoldersAreMovedOnceAndAFailedMoveKeepsTheOldOneInUse)
{
    // Each case names how the move goes and whether the user folder is expected to end up at the
    // new place.
    enum class Way { Rename, Copy, CopyFails, NewExists };
    struct Case { const char* what; Way way; bool moved; };
    const Case cases[] = {
        {"rename", Way::Rename, true},
        {"across file systems: copy, then remove", Way::Copy, true},
        {"the new place cannot take the copy", Way::CopyFails, false},
        {"the new folder exists already", Way::NewExists, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeSandbox sandbox;
        const QString oldUser = sandbox.Home() + "/Tessaro Ondrel/";
        const QString oldFamily = sandbox.Home() + "/Ondrel Series/";
        const QString newUser = sandbox.Data() + "/tessaro/";
        const QString newFamily = sandbox.Data() + "/ondrel-series/";
        ASSERT_TRUE(WriteFile(oldUser + "options.ini", "[gamma]\nvalue=2.2\n"));
        ASSERT_TRUE(WriteFile(oldUser + "presets/ZALMOPP_VU_000001.INI", "preset"));
        ASSERT_TRUE(WriteFile(oldFamily + "Tessaro Ondrel.ini", "family"));
        // Every case except Rename refuses the rename, so moveOldFolders has to copy.
        if (c.way != Way::Rename) UserPaths::setFolderRenameForTest(RefuseRename);
        // A file where the copy would be made: no folder can be created there (whatever the user's rights).
        if (c.way == Way::CopyFails) ASSERT_TRUE(WriteFile(sandbox.Data() + "/tessaro.moving", "in the way"));
        // The new user folder already holds its own options.ini.
        if (c.way == Way::NewExists) ASSERT_TRUE(WriteFile(newUser + "options.ini", "new"));
        // Before the move the old folders are the ones in use.
        if (c.way != Way::NewExists) {
            // This check is skipped for NewExists, because there the existing new folder is
            // already the one in use.
            EXPECT_EQ(UserPaths::userFolder(), oldUser);
        }
        EXPECT_EQ(UserPaths::familyFolder(), oldFamily);

        // Returns one message per folder it acted on.
        const QStringList lines = UserPaths::moveOldFolders();

        if (c.moved) {
            ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
            // chopped(1) drops the trailing slash, so the message only has to name the folders.
            EXPECT_TRUE(lines[0].contains(oldUser.chopped(1)) && lines[0].contains(newUser.chopped(1)));
            EXPECT_EQ(UserPaths::userFolder(), newUser);
            EXPECT_EQ(UserPaths::familyFolder(), newFamily);
            EXPECT_EQ(ReadFile(newUser + "options.ini"), "[gamma]\nvalue=2.2\n");
            EXPECT_EQ(ReadFile(newUser + "presets/ZALMOPP_VU_000001.INI"), "preset");
            EXPECT_EQ(ReadFile(newFamily + "Tessaro Ondrel.ini"), "family");
            EXPECT_FALSE(QFileInfo::exists(oldUser));
            EXPECT_FALSE(QFileInfo::exists(oldFamily));
        } else if (c.way == Way::CopyFails) {
            // The user folder stays where it was, whole; the family folder could still be moved.
            ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
            EXPECT_TRUE(lines[0].contains("could not")) << lines[0].toStdString();
            EXPECT_EQ(UserPaths::userFolder(), oldUser);
            // A failed copy leaves nothing behind at the new place.
            EXPECT_FALSE(QFileInfo::exists(newUser));
            EXPECT_EQ(ReadFile(oldUser + "options.ini"), "[gamma]\nvalue=2.2\n");
            EXPECT_EQ(ReadFile(oldUser + "presets/ZALMOPP_VU_000001.INI"), "preset");
            // The user folder's failure does not stop the family folder's move.
            EXPECT_EQ(UserPaths::familyFolder(), newFamily);
        } else {
            // Only the family folder had nowhere to go yet.
            EXPECT_EQ(lines.size(), 1) << lines.join('|').toStdString();
            // The existing new folder wins. Neither copy of options.ini is overwritten or merged.
            EXPECT_EQ(UserPaths::userFolder(), newUser);
            EXPECT_EQ(ReadFile(newUser + "options.ini"), "new");
            EXPECT_EQ(ReadFile(oldUser + "options.ini"), "[gamma]\nvalue=2.2\n");
        }
        if (c.way != Way::CopyFails) {
            // No "*.moving" leftovers should remain. CopyFails is skipped because the test placed
            // such a file there itself.
            EXPECT_TRUE(QDir(sandbox.Data()).entryList({"*.moving"}, QDir::AllEntries | QDir::Hidden).isEmpty());
        }
        // A second call must report nothing. The exception is CopyFails, where the old user folder
        // is still waiting to be moved.
        EXPECT_TRUE(UserPaths::moveOldFolders().isEmpty() || c.way == Way::CopyFails) << "a second start moves nothing";
    }
}

TEST(UserPaths, EnsureUserFolderCreatesItOnce)
{
    // The folder is removed first, so ensureUserFolder has to create it.
    QDir(UserPaths::userFolder()).removeRecursively();
    ASSERT_FALSE(QFileInfo::exists(UserPaths::userFolder()));
    EXPECT_TRUE(UserPaths::ensureUserFolder());
    EXPECT_TRUE(QFileInfo(UserPaths::userFolder()).isDir());
    EXPECT_TRUE(UserPaths::ensureUserFolder());   // already there: still true
}

TEST(UserPaths, PrivateTempFolderIsOwnerOnlyAndBelowTheHomeCache)
{
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    // Expected to be a "tmp/" folder below HOME.
    const QString folder = UserPaths::privateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(home)) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith("/tmp/")) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A folder left open by someone else is closed again.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    EXPECT_EQ(UserPaths::privateTempFolder(), folder);
    // chopped(1) removes the trailing slash, so the permissions are read from the folder itself.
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
    // With a link at its path, an empty string is returned instead of a path through the link.
    EXPECT_EQ(UserPaths::privateTempFolder(), QString());
    QFile::remove(folder.chopped(1));
    // Once the link is gone, the folder is made again at the same path.
    EXPECT_EQ(UserPaths::privateTempFolder(), folder);
}
