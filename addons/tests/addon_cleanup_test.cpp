/*
 * Checks CleanupAddonFiles on a fresh data folder per test. Files under Addons that no package
 * list names are deleted, listed files keep their same-stem twins, and emptied folders are
 * removed. Paths or links leading out of the folder are neither deleted nor followed. Each test
 * captures standard output, and some check the log's headings, removal lines, their order and a
 * closing separator of exactly 61 underscores.
 */
#include "addon_table.h"
#include "addon_fixture.h"

#include "common/tests/test_doubles.h"

#include <gtest/gtest.h>

// t.jpg and t.tif survive only through the listed t.dat, which shares their stem; u.jpg shares no
// stem with a listed file and goes, and the unlisted Q_two.ini goes like any texture.
TEST(AddonCleanup, KeepsListedFilesAndTheirTwinsAndDeletesTheRest)
{
    AddonFolder folder;
    for (const char* name : {"t.dat", "t.jpg", "t.tif", "u.jpg", "v.dat", "k.dat"})
        folder.write(QStringLiteral("Addons/textures/") + QLatin1String(name), "x");
    folder.write(QStringLiteral("Addons/settings/P_one.ini"), "x");
    folder.write(QStringLiteral("Addons/settings/Q_two.ini"), "x");
    folder.fileList(QStringLiteral("a"), {{QStringLiteral("Addons/textures/t.dat")},
                                          {QStringLiteral("Addons/settings/P_one.ini")},
                                          // A name compared case-sensitively keeps nothing of v.dat.
                                          {QStringLiteral("Addons/textures/V.dat")},
                                          // A detour through the folder still names k.dat.
                                          {QStringLiteral("Addons/textures/../textures/k.dat")}});
    StdoutCapture capture;
    CleanupAddonFiles(folder.data());
    const std::string log = capture.text();

    for (const char* kept : {"textures/t.dat", "textures/t.jpg", "textures/t.tif", "textures/k.dat", "settings/P_one.ini"})
        EXPECT_TRUE(folder.exists(QStringLiteral("Addons/") + QLatin1String(kept))) << kept;
    for (const char* gone : {"textures/u.jpg", "textures/v.dat", "settings/Q_two.ini"})
        EXPECT_FALSE(folder.exists(QStringLiteral("Addons/") + QLatin1String(gone))) << gone;

    // Each removal is logged as a space, Removing: and the absolute path; the u.jpg line must end
    // right after the path.
    const std::string removing = " Removing: " + (folder.addons() + QStringLiteral("textures/u.jpg")).toStdString();
    const size_t files = log.find("Removing unused Addon files...\n");
    const size_t first = log.find(removing + "\n");
    const size_t settings = log.find(" Removing: " + (folder.addons() + QStringLiteral("settings/Q_two.ini")).toStdString());
    const size_t dirs = log.find("Removing unused Addon directories...\n");
    const size_t separator = log.find(std::string(61, '_') + "\n");
    ASSERT_NE(files, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(settings, std::string::npos);
    ASSERT_NE(dirs, std::string::npos);
    ASSERT_NE(separator, std::string::npos);
    // Files are logged before folders, all textures before any settings file, and the separator
    // comes last.
    EXPECT_LT(files, first);
    EXPECT_LT(first, settings);   // textures before settings
    EXPECT_LT(settings, dirs);
    EXPECT_LT(dirs, separator);
    // Searching for 62 underscores makes sure the separator is not longer than 61.
    EXPECT_EQ(log.find(std::string(62, '_')), std::string::npos);
}

TEST(AddonCleanup, RemovesFoldersLeftWithoutFiles)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> folders;
        std::vector<const char*> remaining;
        std::vector<const char*> removed;
    };
    // With every subfolder empty, Addons itself goes too; a folder inside textures keeps textures
    // and Addons, while the empty settings and xml still go.
    const Case cases[] = {
        {"all empty", {"Addons/textures", "Addons/settings", "Addons/xml"}, {},
         {"Addons/textures", "Addons/settings", "Addons/xml", "Addons"}},
        {"a subfolder in textures",
         {"Addons/textures/inner", "Addons/settings", "Addons/xml"},
         {"Addons/textures/inner", "Addons"},
         {"Addons/settings", "Addons/xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddonFolder folder;
        for (const char* sub : c.folders)
            QDir().mkpath(folder.data() + QLatin1String(sub));
        StdoutCapture capture;
        CleanupAddonFiles(folder.data());
        // The log is read but not checked; only the folders are.
        capture.text();
        for (const char* sub : c.remaining)
            EXPECT_TRUE(folder.exists(QLatin1String(sub))) << sub;
        for (const char* sub : c.removed)
            EXPECT_FALSE(folder.exists(QLatin1String(sub))) << sub;
    }
}

TEST(AddonCleanup, NothingOutsideTheAddonFolderIsDeletedOrFollowed)
{
    AddonFolder folder;
    // Files beside the data folder that hostile names and links point at.
    const QString outside = folder.root() + QStringLiteral("outside/");
    QDir().mkpath(outside);
    for (const char* name : {"victim.dat", "victim.jpg", "x", "unnamed.txt"}) {
        QFile file(outside + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    folder.write(QStringLiteral("Addons/textures/own.dat"), "x");
    // The link lies inside the add-on folder and points at an outside file; the test requires only
    // that the target survives, not what becomes of the link.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("victim.dat"), folder.addons() + QStringLiteral("textures/link.dat")));
    // A linked settings folder: its files lie elsewhere and are no candidates.
    ASSERT_TRUE(QFile::link(outside, folder.addons() + QStringLiteral("settings")));
    // The list gives three ways out of the folder: an absolute system path, an absolute path
    // beside the data folder, and a relative path climbing out through Addons/../..; none of their
    // targets may be deleted.
    folder.fileList(QStringLiteral("evil"), {{QStringLiteral("/etc/passwd")},
                                             {outside + QStringLiteral("victim.dat")},
                                             {QStringLiteral("Addons/../../outside/x")}});
    StdoutCapture capture;
    CleanupAddonFiles(folder.data());
    capture.text();

    for (const char* name : {"victim.dat", "victim.jpg", "x", "unnamed.txt"})
        EXPECT_TRUE(QFileInfo::exists(outside + QLatin1String(name))) << name;
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/etc/passwd")));
    EXPECT_FALSE(folder.exists(QStringLiteral("Addons/textures/own.dat")));   // unlisted, inside: deleted
    // The linked settings folder is left as a link rather than removed or emptied through it.
    EXPECT_TRUE(QFileInfo(folder.addons() + QStringLiteral("settings")).isSymLink());
}

TEST(AddonCleanup, HostileAmountEndsQuickly)
{
    AddonFolder folder;
    folder.write(QStringLiteral("Addons/textures/t.dat"), "x");
    // A hand-written list claims far more entries than it holds; cleanup must still return and
    // keep t.dat through name0.
    folder.write(QStringLiteral("Addons/a.ini"),
                 "Amount=2147483647\nname0=" + (folder.addons() + QStringLiteral("textures/t.dat")).toUtf8() + "\n");
    StdoutCapture capture;
    CleanupAddonFiles(folder.data());
    capture.text();
    EXPECT_TRUE(folder.exists(QStringLiteral("Addons/textures/t.dat")));
}

TEST(AddonCleanup, WithoutAnAddonFolderOnlyLogs)
{
    AddonFolder folder;
    StdoutCapture capture;
    CleanupAddonFiles(folder.data());
    // Without an Addons folder the log is just the two headings and the separator, and the data
    // folder stays.
    EXPECT_EQ(capture.text(), "Removing unused Addon files...\nRemoving unused Addon directories...\n" +
                                  std::string(61, '_') + "\n");
    EXPECT_TRUE(QFileInfo(folder.data()).isDir());
}
