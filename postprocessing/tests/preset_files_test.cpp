// User preset files without the dock: numbering, the import check and its report, the copy of a preset
// into a new user preset, and the preset files of a project's data folder.

#include "preset_files_test_support.h"

#include "post_processing.h"
#include "preset_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace PresetFiles;

// The shipped sepia preset as text, with keys of its first section removed or replaced.
QByteArray SepiaVariant(const QStringList& removed, const QList<QPair<QString, QString>>& replaced)
{
    // Works on the raw text line by line, not through QSettings. Keys keep their order, and lines
    // it does not touch (other sections included) come out as they were read, each followed by a
    // newline.
    const QList<QByteArray> lines = PresetFilesSandbox::read(PresetFilesSandbox::shippedPath("zalmopp_v3_06_sepia.ini")).split('\n');
    QByteArray out;
    bool general = false;
    QStringList written;
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw);
        // A section header ends the previous section. If that section was [General], each replaced
        // key it did not contain is appended there. The new header is then copied by the
        // fall-through below, so added keys end up just before it and need a section after
        // [General] to be written at all.
        if (line.startsWith('[')) {
            if (general)
                for (const auto& r : replaced)
                    if (!written.contains(r.first)) out += (r.first + "=" + r.second + "\n").toUtf8();
            general = line == "[General]";
        } else if (general && line.contains('=')) {
            // The key is everything before the first '=', so Category=user matches Category.
            const QString key = line.section('=', 0, 0);
            // A removed key's line is dropped. NewPreset strips removed keys from its
            // replacements, so they are not added back at the end of the section either.
            if (removed.contains(key)) continue;
            bool done = false;
            // A replaced key is written in place with its new value and noted in written, so it is
            // not appended a second time when the section ends.
            for (const auto& r : replaced)
                if (r.first == key) {
                    out += (key + "=" + r.second + "\n").toUtf8();
                    written << key;
                    done = true;
                }
            if (done) continue;
        }
        // Headers, lines outside [General] and keys left alone are copied unchanged.
        out += raw + "\n";
    }
    return out;
}

// A new preset: the sepia preset with a stamp and a name of its own.
QByteArray NewPreset(const QStringList& removed = {}, QList<QPair<QString, QString>> replaced = {})
{
    // Every new preset gets this stamp and name unless replaced overrides them. NewPreset({},
    // {{"DisplayName", "Mine"}}) keeps the stamp and turns Neu into Mine, while any other key is
    // appended to the list.
    QList<QPair<QString, QString>> all = {{"TimeStamp", "1766000000"}, {"DisplayName", "Neu"}};
    for (const auto& r : replaced) {
        bool found = false;
        for (auto& a : all)
            if (a.first == r.first) {
                a.second = r.second;
                found = true;
            }
        if (!found) all << r;
    }
    // Drops the defaults of removed keys. NewPreset({"TimeStamp"}) passes only DisplayName=Neu on,
    // so SepiaVariant deletes the stamp line and does not add it back.
    all.removeIf([&removed](const QPair<QString, QString>& r) { return removed.contains(r.first); });
    return SepiaVariant(removed, all);
}

TEST(UserPresetNumbers, NextNameIsNewAndFollowsTheLastOne)
{
    struct Case { const char* what; QStringList present; const char* next; };
    // The next number follows the last file in name order rather than filling gaps, so 000002
    // missing still gives 000005. When the last name is not a number, counting starts at 1 and
    // moves past taken names: with 000001 present that gives 000002. With 999999 and 1000000,
    // 1000000 sorts first, so 999999 is last; 1000000 is then taken and 1000001 follows.
    const Case cases[] = {
        {"none", {}, "zalmopp_vu_000000.ini"},
        {"0 to 4", {"000000", "000001", "000002", "000003", "000004"}, "zalmopp_vu_000005.ini"},
        {"2 deleted", {"000000", "000001", "000003", "000004"}, "zalmopp_vu_000005.ini"},
        {"a last name that is no number restarts at 1, which is taken", {"000001", "abc"}, "zalmopp_vu_000002.ini"},
        {"beyond six digits name order is not numeric", {"999999", "1000000"}, "zalmopp_vu_1000001.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PresetFilesSandbox sandbox;
        for (const QString& n : c.present)
            PresetFilesSandbox::write(sandbox.userFolder() + "zalmopp_vu_" + n + ".ini", "[General]\n");
        // Other files of the folder play no part.
        PresetFilesSandbox::write(sandbox.userFolder() + "temp.ini", "[General]\n");
        // Comparing the listing before and after shows that the function only proposes a path and
        // creates no file.
        const QStringList before = PresetFilesSandbox::names(sandbox.userFolder());
        EXPECT_EQ(NextUserPresetFilePath(sandbox.userFolder()), sandbox.userFolder() + c.next);
        EXPECT_EQ(PresetFilesSandbox::names(sandbox.userFolder()), before);   // nothing created
    }
}

TEST(PresetImportCheck, CodesOfTheChosenFiles)
{
    PresetFilesSandbox sandbox;
    sandbox.installAllShipped();
    // A user preset already installed.
    PresetFilesSandbox::write(sandbox.userFolder() + "zalmopp_vu_000000.ini",
                              NewPreset({}, {{"TimeStamp", "1766000500"}, {"DisplayName", "Mine"}, {"Category", "user"}}));

    // Expected codes are 0 accepted, 1 no time stamp, 2 no display name, and 3 no category, an
    // empty or an unreadable file. Code 4 is a version this program does not take, 5 a preset
    // already installed, and 6 a complete file whose name marks an add-on.
    struct Case { const char* what; QByteArray text; const char* name; int code; };
    // Missing keys are judged before the name, so an incomplete add-on file gets 1, not 6, and
    // only the file name marks an add-on, not its folder. A file matching an installed shipped or
    // user preset in stamp, name and category gives 5, while changing only the category gives 0.
    // With VersionMinor missing the version goes unchecked, so even build 99999 passes.
    const Case cases[] = {
        {"complete, this version", NewPreset(), "a.ini", 0},
        {"a newer build", NewPreset({}, {{"VersionBuild", "3377"}}), "b.ini", 4},
        {"another family", NewPreset({}, {{"VersionFamily", "1"}}), "c.ini", 4},
        {"a newer minor version", NewPreset({}, {{"VersionMinor", "64"}, {"VersionBuild", "0"}}), "d.ini", 4},
        {"an older version with large parts",
         NewPreset({}, {{"VersionMajor", "5"}, {"VersionMinor", "99"}, {"VersionBuild", "99999"}}), "e.ini", 0},
        {"a major version that wraps in 32 bits", NewPreset({}, {{"VersionMajor", "300"}}), "f.ini", 4},
        {"one version key missing: not checked", NewPreset({"VersionMinor"}, {{"VersionBuild", "99999"}}), "g.ini", 0},
        {"no time stamp", NewPreset({"TimeStamp"}), "h.ini", 1},
        {"no display name", NewPreset({"DisplayName"}), "i.ini", 2},
        {"no time stamp and no category: the last missing decides", NewPreset({"TimeStamp", "Category"}), "j.ini", 3},
        {"an empty file", QByteArray(), "k.ini", 3},
        {"complete add-on preset", NewPreset(), "zalmopp_va_extra.ini", 6},
        {"incomplete add-on preset", NewPreset({"TimeStamp"}), "l/zalmopp_va_extra.ini", 1},
        {"complete, below an add-on-like folder", NewPreset(), "zalmopp_va_old/m.ini", 0},
        {"a copy of a shipped preset", SepiaVariant({}, {}), "n.ini", 5},
        {"a copy of a user preset",
         NewPreset({}, {{"TimeStamp", "1766000500"}, {"DisplayName", "Mine"}, {"Category", "user"}}), "o.ini", 5},
        {"same stamp and name as a shipped preset, other category", SepiaVariant({}, {{"Category", "fx"}}), "p.ini", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own name in the outside folder, which is passed as neither the
        // settings nor the user folder, so the files written here never count as installed.
        const QString path = PresetFilesSandbox::write(sandbox.outsideFolder() + "/" + c.name, c.text);
        EXPECT_EQ(ValidatePresetFile(path, sandbox.settingsFolder(), sandbox.userFolder()), c.code);
    }
    SCOPED_TRACE("a file that cannot be read");
    // A path with no file behind it gives the same code as an empty file.
    EXPECT_EQ(ValidatePresetFile(sandbox.outsideFolder() + "/missing.ini", sandbox.settingsFolder(),
                                 sandbox.userFolder()), 3);
}

TEST(PresetImportCheck, VersionNumberOfThisProgram)
{
    EXPECT_EQ(CurrentPresetVersionNumber(), 66303376);
}

TEST(PresetImportReport, SectionsInTheirOrderWithColoursAndHeadings)
{
    ImportReport report;
    // Filled in the order of the chosen files, shown in the order of the sections.
    report.AddByCode(eImportAccepted, "neu.ini");
    report.AddByCode(eImportExists, "doppelt.ini");
    report.AddByCode(eImportIncompatible, "neuer.ini");
    report.AddByCode(eImportNoCategory, "kaputt.ini");
    report.AddByCode(eImportAddon, "zalmopp_va_extra.ini");
    // The sections follow each other separated by two line breaks, and the last one has none;
    // accepted files are green and all other sections red.
    EXPECT_EQ(report.Text(),
              QString::fromUtf8("<font color=\"#5fbf5f\">Importierte Presets:<br/> - neu.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - doppelt.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Inkompatible Presets:<br/> -  neuer.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - kaputt.ini</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Zu Addons gehörende Presets:<br/> - zalmopp_va_extra.ini</font>"));

    struct Case { const char* what; std::vector<std::pair<int, const char*>> files; const char* text; };
    // Codes 1, 2 and 3 all land in the faulty section in the order they were added, so x, y and z
    // share one heading. Sections without files are left out, and an empty report gives an empty
    // text.
    const Case cases[] = {
        {"only accepted files: no separator after the section",
         {{0, "a.ini"}, {0, "b.ini"}},
         "<font color=\"#5fbf5f\">Importierte Presets:<br/> - a.ini<br/> - b.ini</font>"},
        {"every faulty code in one section, in file order",
         {{2, "x.ini"}, {5, "d.ini"}, {1, "y.ini"}, {3, "z.ini"}},
         "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - d.ini</font><br/><br/>"
         "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - x.ini<br/> - y.ini<br/> - z.ini</font>"},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportReport r;
        for (const auto& f : c.files) r.AddByCode(f.first, QString::fromLatin1(f.second));
        EXPECT_EQ(r.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(r.IsEmpty(), c.files.empty());
    }
}

TEST(PresetImportReport, ShownNames)
{
    struct Case { const char* path; const char* shown; };
    // ShownFileName keeps what follows the last slash or backslash, whichever kind, and escapes <
    // and & for the HTML report, so /home/u/a\b.ini shows as b.ini.
    const Case cases[] = {
        {"/home/u/presets/neu.ini", "neu.ini"},
        {"C:\\Users\\u\\neu.ini", "neu.ini"},
        {"/home/u/a\\b.ini", "b.ini"},
        {"/home/u/a<b&c.ini", "a&lt;b&amp;c.ini"},
        {"plain.ini", "plain.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ShownFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.shown));
    }
}

// Each test starts from the shipped sepia preset, installed in the sandbox and loaded into chain.
// shippedBytes keeps the file's bytes to prove afterwards that the source was not rewritten.
class PresetCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sepiaPath = sandbox.installShipped("zalmopp_v3_06_sepia.ini");
        shippedBytes = PresetFilesSandbox::read(sepiaPath);
        chain.SetFilePath(sepiaPath);
        ASSERT_TRUE(chain.Load());
        // The stamp of the shipped file, checked again after the copy to show that the source kept
        // it.
        ASSERT_EQ(chain.GetTimeStamp(), 1765000006);
    }
    // Restores the normal file operations even when a test stopped early, so a failing rename hook
    // cannot reach later tests.
    void TearDown() override { SetFileOperationsForTest({}); }

    PresetFilesSandbox sandbox;
    QString sepiaPath;
    QByteArray shippedBytes;
    CPostProcessing chain;
};

TEST_F(PresetCopyTest, CopyIsANewUserPresetAndTheSourceStaysAsItWas)
{
    // An unsaved change of the source goes into the copy.
    ASSERT_GE(chain.GetOperatorCount(), 2);
    // The chain has at least two operators, so one is left after the pop and the reread comparison
    // below still has a kernel to compare.
    chain.Operators().pop_back();
    // The user folder of a fresh sandbox is empty, so the first number is proposed.
    const QString target = NextUserPresetFilePath(sandbox.userFolder());
    ASSERT_EQ(QFileInfo(target).fileName(), QString("zalmopp_vu_000000.ini"));

    // The copy's stamp must fall between these two readings in whole seconds, which shows it is
    // taken at write time and not kept from the source.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(WritePresetCopy(chain, target, "Mein Sepia", sandbox.userFolder()));
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    {
        QSettings copy(target, QSettings::IniFormat);
        EXPECT_EQ(copy.value("DisplayName").toString(), QString("Mein Sepia"));
        EXPECT_EQ(copy.value("Category").toString(), QString("user"));
        // SearchTag is carried over from the source, while DisplayName and Category are set for
        // the copy.
        EXPECT_EQ(copy.value("SearchTag").toString(), QString("Tonung"));
        const qint64 stamp = copy.value("TimeStamp").toLongLong();
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
    }
    CPostProcessing reread;
    reread.SetFilePath(target);
    ASSERT_TRUE(reread.Load());
    ASSERT_EQ(reread.GetOperatorCount(), chain.GetOperatorCount());
    // Comparing the kernels one by one shows that the copy holds the chain as edited in memory,
    // not the file on disk.
    for (int i = 0; i < chain.GetOperatorCount(); ++i)
        EXPECT_EQ(reread.Operators()[size_t(i)].sKernel, chain.Operators()[size_t(i)].sKernel);

    // The source: its file, path and stamp are untouched; no scratch file is left.
    EXPECT_EQ(PresetFilesSandbox::read(sepiaPath), shippedBytes);
    EXPECT_EQ(chain.GetFilePath(), sepiaPath);
    EXPECT_EQ(chain.GetTimeStamp(), 1765000006);
    EXPECT_EQ(chain.GetCategory(), QString("tone"));
    EXPECT_FALSE(QFileInfo::exists(sandbox.userFolder() + "temp.ini"));
}

TEST_F(PresetCopyTest, FailedCopyLeavesNothingBehind)
{
    // folderIsAFile puts the target below a plain file, so no file can be made there. renameFails
    // lets the writing go through but makes the final rename report failure through the test hook.
    struct Case { const char* what; bool folderIsAFile; bool renameFails; };
    const Case cases[] = {
        {"the per-user folder cannot take files", true, false},
        {"the rename fails", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString folder = sandbox.userFolder();
        // Writes a file named notafolder and appends a slash, giving a folder path that cannot
        // hold files.
        if (c.folderIsAFile) folder = PresetFilesSandbox::write(sandbox.outsideFolder() + "/notafolder", "x") + "/";
        // The explicit std::function on one side gives both branches of the conditional one type.
        // Only the first entry, the rename as the case name says, is set here; the other two stay
        // empty.
        SetFileOperationsForTest({c.renameFails ? [](const QString&, const QString&) { return false; }
                                                : std::function<bool(const QString&, const QString&)>(),
                                  {}, {}});
        const QString target = NextUserPresetFilePath(folder);
        EXPECT_FALSE(WritePresetCopy(chain, target, "Mein Sepia", folder));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(QFileInfo::exists(sandbox.userFolder() + "temp.ini"));
        // Neither case may leave the target, the scratch file or anything else in the real user
        // folder, and chain keeps its source path and stamp.
        EXPECT_TRUE(PresetFilesSandbox::names(sandbox.userFolder()).isEmpty());
        EXPECT_EQ(chain.GetFilePath(), sepiaPath);
        EXPECT_EQ(chain.GetTimeStamp(), 1765000006);
        // Reset inside the loop so the rename hook of one case does not reach the next.
        SetFileOperationsForTest({});
    }
}

TEST(ProjectPresetFiles, WhatASaveRemovesAndALoadReads)
{
    PresetFilesSandbox sandbox;
    // The project's data folder; the first write below creates it.
    const QString data = sandbox.outsideFolder() + "/project.tessarodata";
    const QStringList names = {"zalmopp_v3_06_sepia.ini", "zalmopp_vu_000007.ini", "zalmopp_va_x1.ini",
                               "mine_va_y.ini",           "zalmopp_v2_old.ini",    "timeline.ini",
                               "other.ini",               "zalmopp_vu_va_both.ini"};
    for (const QString& n : names) PresetFilesSandbox::write(data + "/" + n, "[General]\n");

    // The list is sorted by name. mine_va_y.ini is read even without the zalmopp prefix, while
    // zalmopp_v2_old.ini, timeline.ini and other.ini are not.
    EXPECT_EQ(ProjectPresetFiles(data),
              QStringList({data + "/mine_va_y.ini", data + "/zalmopp_v3_06_sepia.ini", data + "/zalmopp_va_x1.ini",
                           data + "/zalmopp_vu_000007.ini", data + "/zalmopp_vu_va_both.ini"}));

    // A save removes one file more than a load reads: zalmopp_v2_old.ini goes too, and only
    // other.ini and timeline.ini stay.
    RemoveProjectPresetFiles(data);
    EXPECT_EQ(PresetFilesSandbox::names(data), QStringList({"other.ini", "timeline.ini"}));
    // A data folder that does not exist gives an empty list.
    EXPECT_TRUE(ProjectPresetFiles(sandbox.outsideFolder() + "/none").isEmpty());
}

}  // namespace
