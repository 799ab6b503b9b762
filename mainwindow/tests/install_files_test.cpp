/*
 * Tests the start-up file writers against temporary folders: the family registration ini,
 * plugin.ini, language.ini, the plug-in copy into the modules folder and the once-only browser
 * page. Each test builds its inputs with WriteTextFile, calls one writer and reads keys back with
 * IniValue or raw bytes with ReadTextFile, so the checks cover both the values and the [General]
 * layout the family's other products read. The plugin.ini reader test points HOME and
 * XDG_DATA_HOME into the temporary root so that UserPaths::userFolder and the plug-in's
 * ReadProgramFolder both resolve there. The browser-page tests swap the URL opener through a
 * scoped DesktopServices hook, so no real browser starts.
 */
#include "install_files.h"
#include "mainwindow_test_support.h"
#include "startup_steps.h"

#include "common/desktop_services.h"
#include "common/user_paths.h"
#include "plugin_globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace InstallFiles;

// Both cases write into the same registration file, so the second run overwrites the first and
// Path and Application must follow the moved program rather than keep the old folder.
TEST(FamilyRegistration, NamesTheRunningProgramAndFollowsItsFolder)
{
    QTemporaryDir home;
    // The registration file name is chosen by the writer and not derived from the program file:
    // both cases expect this one path under the series folder.
    const QString file = home.path() + QStringLiteral("/ondrel-series/Tessaro Ondrel.ini");
    // The program folder also holds the test program and other programs: only the running one counts.
    const QString folder = home.path() + QStringLiteral("/Programme/Tessaro Ondrel");
    // The other files sort on both sides of the program name, so the expected Display_Name can
    // only come from the program file passed in, not from scanning the folder.
    for (const char* other : {"Velkorn", "mainwindow_tests", "unins000", "zzz_last"})
        WriteTextFile(folder + QLatin1Char('/') + QLatin1String(other), "x");

    struct Case
    {
        const char* what;
        QString programFile;
    };
    // The program file of the second case is never created, so every expected value there comes
    // from the path string alone.
    const Case cases[] = {
        {"first start", folder + QStringLiteral("/tessaro")},
        {"program moved", home.path() + QStringLiteral("/elsewhere/tessaro")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The series folder is passed with its trailing slash; the writer appends the file name
        // itself.
        WriteFamilyRegistration(home.path() + QStringLiteral("/ondrel-series/"), c.programFile);
        const QFileInfo program(c.programFile);
        // absolutePath is the folder holding the program: <home>/Programme/Tessaro Ondrel in the
        // first case, <home>/elsewhere in the second, while Application keeps the full program
        // path.
        EXPECT_EQ(IniValue(file, QStringLiteral("Path")).toString(), program.absolutePath());
        // Display_Name is the bare file name, without its folder, and so the same in both cases.
        EXPECT_EQ(IniValue(file, QStringLiteral("Display_Name")).toString(), QStringLiteral("tessaro"));
        EXPECT_EQ(IniValue(file, QStringLiteral("Application")).toString(), c.programFile);
        // The five version keys are read as integers; they are fixed by the writer and identical
        // in both cases.
        EXPECT_EQ(IniValue(file, QStringLiteral("Version_Family")).toInt(), 2);
        EXPECT_EQ(IniValue(file, QStringLiteral("Version_Version")).toInt(), 3);
        EXPECT_EQ(IniValue(file, QStringLiteral("Version_Major")).toInt(), 6);
        EXPECT_EQ(IniValue(file, QStringLiteral("Version_Minor")).toInt(), 63);
        EXPECT_EQ(IniValue(file, QStringLiteral("Version_Build")).toInt(), 3376);
    }
    // Everything in [General], as the family's other products read it.
    EXPECT_TRUE(ReadTextFile(file).startsWith("[General]\n"));
}

// The user folder is not created beforehand, so the writer has to make it before writing
// plugin.ini.
TEST(PluginIni, HoldsTheProgramFolderAndOneImage)
{
    QTemporaryDir home;
    const QString user = home.path() + QStringLiteral("/Tessaro Ondrel/");
    WritePluginIni(user, QStringLiteral("/opt/Tessaro Ondrel"));
    const QString file = user + QStringLiteral("plugin.ini");
    EXPECT_EQ(IniValue(file, QStringLiteral("ApplicationPath")).toString(), QStringLiteral("/opt/Tessaro Ondrel"));
    // MaxImages is written as the number 1 and read back as an int.
    EXPECT_EQ(IniValue(file, QStringLiteral("MaxImages")).toInt(), 1);
    // The raw check proves the keys sit in the [General] section and that this section is the
    // first line of the file.
    EXPECT_TRUE(ReadTextFile(file).startsWith("[General]\n"));
}

// A directory named plugin.ini blocks the write; the test expects the writer to leave it and its
// content alone rather than remove it.
TEST(PluginIni, AFileThatCannotBeWrittenStaysAsItWas)
{
    QTemporaryDir home;
    const QString user = home.path() + QStringLiteral("/Tessaro Ondrel/");
    // A folder where the file should be: no settings file can be written there.
    ASSERT_TRUE(QDir().mkpath(user + QStringLiteral("plugin.ini")));
    // A file inside the blocking folder shows the folder is not removed, not even recursively.
    WriteTextFile(user + QStringLiteral("plugin.ini/keep"), "keep");
    // Any result of the call is ignored here; only the file system afterwards is checked.
    WritePluginIni(user, QStringLiteral("/opt/x"));
    EXPECT_TRUE(QFileInfo(user + QStringLiteral("plugin.ini")).isDir());
    EXPECT_EQ(ReadTextFile(user + QStringLiteral("plugin.ini/keep")), QByteArray("keep"));
    // What comes next in start-up still works.
    EXPECT_TRUE(WriteLanguageIni(user, QStringLiteral("-Lang_FR")));
}

// The plug-in finds plugin.ini by the program's own user-folder rule, in the new and in the old folder.
TEST(PluginIni, ThePluginReadsTheFolderTheProgramWrote)
{
    QTemporaryDir root;
    // The old values are kept so the environment can be put back after the loop; QTemporaryDir
    // only deletes files.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QString home = root.path() + QStringLiteral("/home");
    const QString data = root.path() + QStringLiteral("/data");
    // With both variables inside the root, userFolder chooses between <data>/tessaro and
    // <home>/Tessaro Ondrel depending on which one exists.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    struct Case
    {
        const char* what;
        QString folder;   // the only user folder that exists
        QString program;
    };
    // The second program path holds a comma and a space, which an ini writer may quote; the reader
    // must still return the path unchanged.
    const Case cases[] = {
        {"new folder", data + QStringLiteral("/tessaro"), QStringLiteral("/opt/tessaro")},
        {"old folder", home + QStringLiteral("/Tessaro Ondrel"), QStringLiteral("/opt/a,b c")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both candidate folders are removed at the start of every case, so only c.folder exists
        // when userFolder is asked.
        QDir(data + QStringLiteral("/tessaro")).removeRecursively();
        QDir(home + QStringLiteral("/Tessaro Ondrel")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.folder));
        // This guards the case's premise: if the folder rule picked the other folder, the reader
        // check below would not test what the case names.
        ASSERT_EQ(QDir(UserPaths::userFolder()).absolutePath(), c.folder);
        WritePluginIni(UserPaths::userFolder(), c.program);
        std::string folder;
        // The plug-in side is not given the file path; it finds plugin.ini by the same user-folder
        // rule and fills the string on success.
        ASSERT_TRUE(CPluginGlobals::ReadProgramFolder(folder));
        // The reader returns the folder with a trailing slash: /opt/tessaro comes back as
        // /opt/tessaro/.
        EXPECT_EQ(QString::fromStdString(folder), c.program + QLatin1Char('/'));
    }
    qputenv("HOME", oldHome);
    qputenv("XDG_DATA_HOME", oldData);
}

TEST(LanguageIni, OnlyTheThreeExactSwitchesWriteALocale)
{
    struct Case
    {
        const char* languageSwitch;
        const char* locale;   // null: language.ini untouched
    };
    // Matching is exact and case-sensitive: a lowercase switch, an unknown code, an empty switch
    // and a trailing space all write nothing.
    const Case cases[] = {{"-Lang_DE", "de_DE"}, {"-Lang_EN", "en_GB"}, {"-Lang_FR", "fr_FR"}, {"-lang_de", nullptr},
                          {"-Lang_XX", nullptr}, {"", nullptr},         {"-Lang_DE ", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageSwitch);
        // Each case gets a fresh temporary folder, so a file written by one case cannot satisfy
        // the checks of the next.
        QTemporaryDir home;
        const QString user = home.path() + QStringLiteral("/Tessaro Ondrel/");
        const QString file = user + QStringLiteral("language.ini");
        // The return value tells whether a locale was written, so it must be true exactly for the
        // cases that have one.
        EXPECT_EQ(WriteLanguageIni(user, QString::fromLatin1(c.languageSwitch)), c.locale != nullptr);
        if (c.locale) {
            EXPECT_EQ(IniValue(file, QStringLiteral("locale")).toString(), QLatin1String(c.locale));
        } else {
            EXPECT_FALSE(QFileInfo::exists(file));
            // An existing choice stays as it was.
            WriteTextFile(file, "[General]\nlocale=fr_FR\n");
            WriteLanguageIni(user, QString::fromLatin1(c.languageSwitch));
            EXPECT_EQ(ReadTextFile(file), QByteArray("[General]\nlocale=fr_FR\n"));
        }
    }
}

TEST(LightroomPlugin, CopiedIntoTheModulesFolderOnlyWhenBothFoldersExist)
{
    struct Case
    {
        const char* what;
        bool catalogueFolder;    // <app data>/Adobe/Lightroom exists
        bool pluginFolder;       // <program>/LightroomPlugin exists
        bool modulesExists;      // Modules exists beforehand with an old file
        bool copied;
    };
    // The copy needs both the catalogue folder and the program's plug-in folder; an existing
    // Modules folder with an old Info.lua is overwritten, not skipped.
    const Case cases[] = {
        {"both folders, no Modules yet", true, true, false, true},
        {"both folders, Modules with an old file", true, true, true, true},
        {"no catalogue folder", false, true, false, false},
        {"no plug-in folder", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString program = root.path() + QStringLiteral("/program");
        const QString appData = root.path() + QStringLiteral("/data");
        QDir().mkpath(program);
        QDir().mkpath(appData);
        if (c.pluginFolder) {
            // The source holds a hidden file and a subfolder, so the checks cover hidden entries
            // and the recursive copy.
            WriteTextFile(program + QStringLiteral("/LightroomPlugin/Info.lua"), "new info");
            WriteTextFile(program + QStringLiteral("/LightroomPlugin/.hidden"), "hidden");
            WriteTextFile(program + QStringLiteral("/LightroomPlugin/Resources/icon.png"), "png");
        }
        const QString modules = appData + QStringLiteral("/Adobe/Lightroom/Modules");
        if (c.catalogueFolder)
            QDir().mkpath(appData + QStringLiteral("/Adobe/Lightroom"));
        if (c.modulesExists)
            WriteTextFile(modules + QStringLiteral("/Info.lua"), "old info");

        // The function gets only the program folder and the application-data root; the subfolders
        // below each are appended by it.
        EXPECT_EQ(CopyLightroomPlugin(program, appData), c.copied);
        if (c.copied) {
            EXPECT_EQ(ReadTextFile(modules + QStringLiteral("/Info.lua")), QByteArray("new info"));
            EXPECT_EQ(ReadTextFile(modules + QStringLiteral("/.hidden")), QByteArray("hidden"));
            EXPECT_EQ(ReadTextFile(modules + QStringLiteral("/Resources/icon.png")), QByteArray("png"));
        } else if (!c.catalogueFolder) {
            // Nothing is created under the application-data folder.
            EXPECT_TRUE(QDir(appData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        } else {
            // With the catalogue folder present but no source, Modules must not be created, not
            // even empty.
            EXPECT_FALSE(QFileInfo::exists(modules));
        }
    }
}

TEST(BrowserPage, OpensAtTheFirstTwoStartsThatSeeTheLinksFile)
{
    struct Case
    {
        const char* what;
        const char* linksFile;   // null: no links file
        const char* oemBefore;   // null: no oem.ini
        bool opened;
        const char* loadedAfter;   // null: oem.ini not created
    };
    // A links file as the function expects it: openbrowserpage holds the address, the other two
    // keys are present and empty.
    const char* const withPage = "[General]\nopenbrowserpage=https://example.org/welcome\norderlink3=\ncaptiontext=\n";
    // The loaded counter in oem.ini rises on every start that sees a page, the third included; the
    // page opens only while the stored count is below 2. Missing or empty pages never create
    // oem.ini.
    const Case cases[] = {
        {"first start", withPage, nullptr, true, "1"},
        {"second start", withPage, "[General]\nloaded=1\n", true, "2"},
        {"third start", withPage, "[General]\nloaded=2\n", false, "3"},
        {"empty page", "[General]\nopenbrowserpage=\n", nullptr, false, nullptr},
        {"key missing", "[General]\norderlink3=x\n", nullptr, false, nullptr},
        {"no links file", nullptr, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        // The settings folder is only created when a case writes a links file, while the user
        // folder always exists.
        const QString links = root.path() + QStringLiteral("/settings/link_zalmo.ini");
        const QString oem = root.path() + QStringLiteral("/user/oem.ini");
        QDir().mkpath(root.path() + QStringLiteral("/user"));
        if (c.linksFile)
            WriteTextFile(links, c.linksFile);
        if (c.oemBefore)
            WriteTextFile(oem, c.oemBefore);
        QList<QUrl> opened;
        // The scoped opener records each URL instead of launching a browser, reports success and
        // is undone at the end of the loop body.
        DesktopServices::ScopedUrlOpener opener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        EXPECT_EQ(Startup::OpenBrowserPageOnce(links, oem), c.opened);
        // One call opens at most one URL.
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://example.org/welcome")));
        }
        if (c.loadedAfter) {
            EXPECT_EQ(IniValue(oem, QStringLiteral("loaded")).toString(), QLatin1String(c.loadedAfter));
        } else {
            // When nothing opens because the page is empty or missing, oem.ini is not even
            // created, so a later start still counts from zero.
            EXPECT_FALSE(QFileInfo::exists(oem));
        }
    }
}

TEST(BrowserPage, TheShippedLinksFileOpensNothing)
{
    // This is the links file shipped next to the test executable, not a temporary copy.
    const QString links = QCoreApplication::applicationDirPath() + QStringLiteral("/settings/link_zalmo.ini");
    ASSERT_TRUE(QFileInfo::exists(links));
    for (const char* key : {"openbrowserpage", "orderlink3", "captiontext"}) {
        SCOPED_TRACE(key);
        const QVariant value = IniValue(links, QLatin1String(key));
        // isValid separates a present but empty key from a missing one, so each key must exist and
        // be empty.
        EXPECT_TRUE(value.isValid());
        EXPECT_TRUE(value.toString().isEmpty());
    }
    QTemporaryDir root;
    DesktopServices::ScopedUrlOpener opener([](const QUrl&) { return true; });
    // With an empty page the function returns false even on a first start without oem.ini.
    EXPECT_FALSE(Startup::OpenBrowserPageOnce(links, root.path() + QStringLiteral("/oem.ini")));
}
