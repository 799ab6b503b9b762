/*
 * Tests importing and removing add-ons against a temporary folder, with fakes for the user dialogs
 * and the statistics counter. The fixture sends ImportAddon and RemoveAddon through one context
 * built from its folder, table and fake UI, and keeps their stdout in m_Log. restart() plays the
 * next program start by cleaning the folder and reloading the table; the tests expect the table's
 * active flags to change only there, never during the call itself. Import tests check the written
 * file list (p.ini: Amount plus name, size, remove and checksize per index), the boxes shown and
 * the counter. Removal tests start from an imported, restarted add-on and check what goes at once
 * and what waits for the next start.
 */
#include "addon_import.h"
#include "addon_fixture.h"

#include "common/program_version.h"
#include "common/statistics_services.h"
#include "common/tests/test_doubles.h"

#include <QHash>
#include <QSettings>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One recorded call to show, kept in call order so a test can check kind, title and text of each
// box.
struct SShownBox
{
    IAddonInteraction::Box kind;
    QString title;
    QString text;
};

// Records every box and every package dialog so tests can inspect them afterwards, and answers as
// a user would.
class FakeInteraction : public IAddonInteraction
{
public:
    bool show(Box kind, const QString& title, const QString& text) override
    {
        boxes.push_back({kind, title, text});
        // Only a Question box can return true, and only while answerYes holds; Information and
        // Warning boxes always return false.
        return kind == Box::Question && answerYes;
    }
    QString choosePackage(const QString& title, const QString& folder, const QString& filter) override
    {
        // Title, folder and filter are joined with '|' into one string, so a single comparison
        // checks all three arguments.
        dialogs.push_back(title + QLatin1Char('|') + folder + QLatin1Char('|') + filter);
        // An empty chosen stands for a cancelled dialog; the removal tests clear it to get that
        // case.
        return chosen;
    }

    std::vector<SShownBox> boxes;
    QStringList dialogs;
    QString chosen;
    // Defaults to yes, so a confirmation goes ahead unless a test sets it to false.
    bool answerYes = true;
};

// Sums every value added under a name. QHash::value gives 0 for a name never added, and contains()
// tells whether any call came at all.
class FakeStatistics : public StatisticsServices
{
public:
    void Add(const QString& name, qint64 value) override { counts[name] += value; }
    QHash<QString, qint64> counts;
};

// Compared character for character with the information box after a successful import, including
// every CRLF run.
const QString kImportedText = QStringLiteral(
    "Das Addon wurde erfolgtreich importiert.\r\n\r\n\r\nNEUSTART erforderlich:\r\n\r\n"
    "Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.");
// Compared character for character with the information box after a successful removal.
const QString kRemovedText = QStringLiteral(
    "Das Addon wurde erfolgtreich entfernt.\r\n\r\n\r\nNEUSTART erforderlich:\r\n\r\n"
    "Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.");

class AddonImport : public ::testing::Test
{
protected:
    // Makes the fake the global statistics instance for the fixture's lifetime. The destructor
    // clears it, so no later code can write through a pointer to the destroyed member.
    AddonImport() { StatisticsServices::setInstance(&m_Statistics); }
    ~AddonImport() override { StatisticsServices::setInstance(nullptr); }

    // Program name and version string end up in the refusal texts; the too-new warning shows this
    // exact "6.63.3376".
    SAddonContext context()
    {
        return {m_Folder.data(), &m_Table, &m_Ui, QStringLiteral("Prog Pro"), QStringLiteral("6.63.3376")};
    }
    // Captures stdout only for this call. m_Log is overwritten each time, so it always holds the
    // log of the latest import or removal.
    AddonImportResult import(const QString& path)
    {
        StdoutCapture capture;
        const AddonImportResult result = ImportAddon(path, context());
        m_Log = capture.text();
        return result;
    }
    AddonRemoveResult remove()
    {
        StdoutCapture capture;
        const AddonRemoveResult result = RemoveAddon(context());
        m_Log = capture.text();
        return result;
    }
    // The table as the next start fills it.
    void restart()
    {
        // Output is captured only to keep it off the console. Cleanup runs before load so the
        // table reads the folder as cleaned; after a removal this makes the leftover files, and
        // the Addons folder itself, disappear.
        StdoutCapture capture;
        CleanupAddonFiles(m_Folder.data());
        m_Table.load(m_Folder.data());
    }
    // Plain concatenation, so addons() must already end with a separator.
    QString installed(const QString& relative) const { return m_Folder.addons() + relative; }
    QByteArray read(const QString& path) const
    {
        QFile file(path);
        // A file that can't be opened reads as an empty array, so a missing file compares equal to
        // empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    AddonFolder m_Folder;
    CAddonTable m_Table;
    FakeInteraction m_Ui;
    FakeStatistics m_Statistics;
    std::string m_Log;
};

TEST_F(AddonImport, CopiesThePackageAndWritesItsFileList)
{
    // Two presets and three textures give seven list entries: descriptor, operator list, the two
    // presets, then the three textures.
    const QString package = m_Folder.package(QStringLiteral("p"), {QStringLiteral("P_a.ini"), QStringLiteral("P_b.ini")},
                                             {QStringLiteral("t1.dat"), QStringLiteral("t2.dat"), QStringLiteral("t3.dat")});
    // Files the patterns leave out.
    m_Folder.writeOutside(QStringLiteral("pkg/settings/readme.txt"), "x");
    m_Folder.writeOutside(QStringLiteral("pkg/textures/t1.jpg"), "x");
    // ASSERT stops the test here, because every check below depends on the files the import wrote.
    ASSERT_EQ(import(package), AddonImportResult::Imported);

    const QStringList expected = {installed(QStringLiteral("p.onaddon")),       installed(QStringLiteral("xml/p.xml")),
                                  installed(QStringLiteral("settings/P_a.ini")), installed(QStringLiteral("settings/P_b.ini")),
                                  installed(QStringLiteral("textures/t1.dat")),  installed(QStringLiteral("textures/t2.dat")),
                                  installed(QStringLiteral("textures/t3.dat"))};
    // The file list is read with QSettings, the same format the table reads it with on the next
    // start.
    const QSettings list(installed(QStringLiteral("p.ini")), QSettings::IniFormat);
    ASSERT_EQ(list.value(QStringLiteral("Amount")).toInt(), 7);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(list.value(QStringLiteral("name%1").arg(k)).toString(), expected[k]);
        EXPECT_EQ(list.value(QStringLiteral("size%1").arg(k)).toLongLong(), QFileInfo(expected[k]).size());
        // Each packaged file has content, so a size of 0 would mean the copy failed rather than an
        // empty source.
        EXPECT_GT(QFileInfo(expected[k]).size(), 0);
        // Only indices 0 and 1, the descriptor and the operator list, are marked for removal; the
        // removal test deletes exactly those two at once.
        EXPECT_EQ(list.value(QStringLiteral("remove%1").arg(k)).toBool(), k < 2);
        // Size checking is off only for the two preset files: k=2 is P_a.ini and k=3 is P_b.ini.
        // Every other entry is size-checked.
        EXPECT_EQ(list.value(QStringLiteral("checksize%1").arg(k)).toBool(), k != 2 && k != 3);
    }
    EXPECT_EQ(read(installed(QStringLiteral("p.onaddon"))), read(package));
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("settings/readme.txt"))));
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("textures/t1.jpg"))));

    ASSERT_EQ(m_Ui.boxes.size(), 1u);
    EXPECT_EQ(m_Ui.boxes[0].kind, IAddonInteraction::Box::Information);
    EXPECT_EQ(m_Ui.boxes[0].title, QStringLiteral("Addon importiert"));
    EXPECT_EQ(m_Ui.boxes[0].text, kImportedText);
    // Holds the package's file name without its folder.
    EXPECT_EQ(m_Table.importedThisRun(), QStringList{QStringLiteral("p.onaddon")});
    EXPECT_EQ(m_Statistics.counts.value(QStringLiteral("m_iAddonImported")), 1);
    // The running table is unchanged; the next start accepts the add-on with all its files.
    EXPECT_FALSE(m_Table.isActive(0));
    restart();
    EXPECT_TRUE(m_Table.isActive(0));
    // The operator list comes from the descriptor's ppxml key and is a bare name, not a path.
    EXPECT_EQ(m_Table.operatorList(0), QStringLiteral("p.xml"));
    for (const QString& path : expected) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(AddonImport, RefusesPackagesNotMadeForThisProgramOrLeadingOutOfTheFolder)
{
    const QString incompatible = QStringLiteral("Dieses Addon ist nicht kompatibel zu Prog Pro");
    // The required version comes from the ProgramVersion constants with one build added, while
    // "Ihre Programmversion" shows the version string passed in the context.
    const QString tooNew = QStringLiteral("Dieses Addon benötigt mindestens die Programmversion V%1.%2.%3\r\n\r\n"
                                          "Ihre Programmversion ist 6.63.3376")
                               .arg(ProgramVersion::Major)
                               .arg(ProgramVersion::Minor)
                               .arg(ProgramVersion::Build + 1);
    struct Case
    {
        const char* what;
        AddonKeys changes;
        int buildOffset;
        AddonImportResult result;
        QString text;
    };
    // An absolute path to the package's own, existing textures folder, so the refusal can't rest
    // on the folder being absent.
    const QByteArray outside = (m_Folder.root() + QStringLiteral("pkg/textures")).toUtf8();
    const Case cases[] = {
        {"no package mark", {{"hash", "<none>"}}, 0, AddonImportResult::Incompatible, incompatible},
        {"another mark", {{"hash", "1420122626"}}, 0, AddonImportResult::Incompatible, incompatible},
        {"another family", {{"family", "3"}}, 0, AddonImportResult::Incompatible, incompatible},
        {"one build too new", {}, 1, AddonImportResult::TooNew, tooNew},
        {"operator list up a folder", {{"ppxml", "../x.xml"}}, 0, AddonImportResult::Incompatible, incompatible},
        {"operator list in a subfolder", {{"ppxml", "sub/x.xml"}}, 0, AddonImportResult::Incompatible, incompatible},
        {"no operator list", {{"ppxml", "<none>"}}, 0, AddonImportResult::Incompatible, incompatible},
        {"textures as an absolute folder", {{"textures", outside}}, 0, AddonImportResult::Incompatible, incompatible},
        {"settings folder ..", {{"settings", ".."}}, 0, AddonImportResult::Incompatible, incompatible},
        {"xml folder with a backslash", {{"xml", "a\\\\b"}}, 0, AddonImportResult::Incompatible, incompatible},
        {"preset prefix up a folder", {{"presets", "../P_"}}, 0, AddonImportResult::Incompatible, incompatible},
    };
    // Boxes are cleared for each case but the counter is not, so the count after the loop equals
    // the number of cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake keeps every box, so without clearing the size check would see earlier cases'
        // warnings.
        m_Ui.boxes.clear();
        const QString package = m_Folder.package(QStringLiteral("p"), {QStringLiteral("P_a.ini")},
                                                 {QStringLiteral("t1.dat")}, c.changes, c.buildOffset);
        EXPECT_EQ(import(package), c.result);
        ASSERT_EQ(m_Ui.boxes.size(), 1u);
        EXPECT_EQ(m_Ui.boxes[0].kind, IAddonInteraction::Box::Warning);
        EXPECT_EQ(m_Ui.boxes[0].title, QStringLiteral("Warnung"));
        EXPECT_EQ(m_Ui.boxes[0].text, c.text);
        // Nothing written, neither in the data folder nor beside the package.
        EXPECT_FALSE(m_Folder.exists(QStringLiteral("Addons")));
        // A ppxml of "../x.xml" would land here, at the data folder root, if it were followed.
        EXPECT_FALSE(QFileInfo::exists(m_Folder.root() + QStringLiteral("x.xml")));
        EXPECT_TRUE(m_Table.importedThisRun().isEmpty());
    }
    // Each attempt counts, whatever its outcome.
    EXPECT_EQ(m_Statistics.counts.value(QStringLiteral("m_iAddonImported")), qint64(std::size(cases)));
}

TEST_F(AddonImport, APackageWithoutPresetsListsOnlyItsOtherFiles)
{
    // The same five entries must come out whether the settings key is left out or the package
    // simply has no presets.
    for (const bool keyLeftOut : {true, false}) {
        SCOPED_TRACE(keyLeftOut);
        // A fresh folder for each pass, so the second pass can't find files the first pass wrote.
        AddonFolder folder;
        const QString package =
            folder.package(QStringLiteral("p"), {}, {QStringLiteral("t1.dat"), QStringLiteral("t2.dat"), QStringLiteral("t3.dat")},
                           keyLeftOut ? AddonKeys{{"settings", "<none>"}} : AddonKeys{});
        StdoutCapture capture;
        // Empty program name and version in the context; the successful import here does not
        // depend on them.
        ASSERT_EQ(ImportAddon(package, {folder.data(), &m_Table, &m_Ui, QString(), QString()}),
                  AddonImportResult::Imported);
        const QSettings list(folder.addons() + QStringLiteral("p.ini"), QSettings::IniFormat);
        ASSERT_EQ(list.value(QStringLiteral("Amount")).toInt(), 5);
        // With no presets, index 1 is the operator list and index 2 the first texture; the
        // textures move up by two against the seven-entry case.
        EXPECT_EQ(list.value(QStringLiteral("name1")).toString(), folder.addons() + QStringLiteral("xml/p.xml"));
        EXPECT_EQ(list.value(QStringLiteral("name2")).toString(), folder.addons() + QStringLiteral("textures/t1.dat"));
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(list.value(QStringLiteral("remove%1").arg(k)).toBool(), k < 2) << k;
            // With no presets there are no entries that skip the size check, so all five are
            // checked.
            EXPECT_TRUE(list.value(QStringLiteral("checksize%1").arg(k)).toBool()) << k;
        }
        EXPECT_FALSE(folder.exists(QStringLiteral("Addons/settings")));
    }
}

TEST_F(AddonImport, ImportingAgainReplacesTheFilesAndMovesTheNameToTheEnd)
{
    // The first import of p; q and then p again follow, to show that a repeated import replaces
    // rather than adds.
    const QString p = m_Folder.package(QStringLiteral("p"), {}, {QStringLiteral("t1.dat")});
    ASSERT_EQ(import(p), AddonImportResult::Imported);
    // A package from another folder, then p again with a changed texture and one texture fewer in the list.
    const QString q = m_Folder.writeOutside(QStringLiteral("other/q.onaddon"), read(p));
    ASSERT_EQ(import(q), AddonImportResult::Imported);
    m_Folder.writeOutside(QStringLiteral("pkg/textures/t1.dat"), "a newer texture");
    ASSERT_EQ(import(p), AddonImportResult::Imported);
    EXPECT_EQ(read(installed(QStringLiteral("textures/t1.dat"))), "a newer texture");
    // p appears once, after q: the repeated import removes the earlier name and appends it again.
    EXPECT_EQ(m_Table.importedThisRun(), QStringList({QStringLiteral("q.onaddon"), QStringLiteral("p.onaddon")}));
    const QSettings list(installed(QStringLiteral("p.ini")), QSettings::IniFormat);
    // Three entries: descriptor, operator list and the one texture.
    EXPECT_EQ(list.value(QStringLiteral("Amount")).toInt(), 3);
    // Index 2 is t1.dat. Its size is 15, the byte length of "a newer texture", so the size is
    // taken from the file copied in the latest import.
    EXPECT_EQ(list.value(QStringLiteral("size2")).toLongLong(), 15);
}

TEST_F(AddonImport, AMissingPackageFileIsListedWithSizeZero)
{
    const QString package = m_Folder.package(QStringLiteral("p"), {}, {QStringLiteral("t1.dat")});
    ASSERT_EQ(import(package), AddonImportResult::Imported);
    // The operator list goes missing in the package: the older copy is replaced by nothing.
    QFile::remove(m_Folder.root() + QStringLiteral("pkg/xml/p.xml"));
    m_Ui.boxes.clear();
    // Still reported as imported, with the normal information box, even though one listed file is
    // missing.
    ASSERT_EQ(import(package), AddonImportResult::Imported);
    ASSERT_EQ(m_Ui.boxes.size(), 1u);
    EXPECT_EQ(m_Ui.boxes[0].title, QStringLiteral("Addon importiert"));
    // The installed copy from the first import is gone too.
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("xml/p.xml"))));
    const QSettings list(installed(QStringLiteral("p.ini")), QSettings::IniFormat);
    EXPECT_EQ(list.value(QStringLiteral("name1")).toString(), installed(QStringLiteral("xml/p.xml")));
    // The entry keeps its name but gets size 0.
    EXPECT_EQ(list.value(QStringLiteral("size1")).toLongLong(), 0);
    // The next start compares that size with the missing file's, 0 with 0; the dock skips a missing list.
    restart();
    EXPECT_TRUE(m_Table.isActive(0));
    // Once the file turns up with other contents, the add-on counts as changed.
    m_Folder.write(QStringLiteral("Addons/xml/p.xml"), "<operators/>");
    restart();
    EXPECT_FALSE(m_Table.isActive(0));
    // The entry stays in the table, inactive, with its status giving the reason.
    EXPECT_EQ(m_Table.entries()[0].status, AddonStatus::ChangedFiles);
}

TEST_F(AddonImport, APackageInTheAddonFolderItselfKeepsItsFiles)
{
    // The first import places the descriptor and its files in the Addons folder.
    ASSERT_EQ(import(m_Folder.package(QStringLiteral("p"), {}, {QStringLiteral("t1.dat")})), AddonImportResult::Imported);
    const QByteArray descriptor = read(installed(QStringLiteral("p.onaddon")));
    // Its operator list lies where the descriptor names it from the add-on folder: "xml/p.xml".
    ASSERT_EQ(import(installed(QStringLiteral("p.onaddon"))), AddonImportResult::Imported);
    EXPECT_EQ(read(installed(QStringLiteral("p.onaddon"))), descriptor);
    EXPECT_EQ(read(installed(QStringLiteral("xml/p.xml"))), "<operators/>");
    // The descriptor, operator list and texture keep their contents; none of them is truncated or
    // deleted by the copy onto itself.
    EXPECT_EQ(read(installed(QStringLiteral("textures/t1.dat"))), "texture");
}

// An empty path is not an attempt: unlike a refused package, it shows no box, adds nothing to the
// counter and creates no folder.
TEST_F(AddonImport, AnEmptyPathDoesNothing)
{
    EXPECT_EQ(import(QString()), AddonImportResult::Nothing);
    EXPECT_TRUE(m_Ui.boxes.empty());
    EXPECT_FALSE(m_Statistics.counts.contains(QStringLiteral("m_iAddonImported")));
    EXPECT_FALSE(m_Folder.exists(QStringLiteral("Addons")));
}

TEST_F(AddonImport, LinksNeitherLeadCopiesOutNorBringFilesIn)
{
    // A package texture that is a link to a private file, and an add-on folder whose textures folder is a
    // link to a folder elsewhere.
    const QString secret = m_Folder.writeOutside(QStringLiteral("private/secret.txt"), "secret");
    const QString package = m_Folder.package(QStringLiteral("p"), {}, {QStringLiteral("t1.dat")});
    // The link sits beside the real texture and its name matches the texture pattern, so only its
    // being a link keeps it out.
    ASSERT_TRUE(QFile::link(secret, m_Folder.root() + QStringLiteral("pkg/textures/linked.dat")));
    ASSERT_EQ(import(package), AddonImportResult::Imported);
    // The import still succeeds; only the link is skipped.
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("textures/linked.dat"))));

    AddonFolder other;
    const QString elsewhere = other.root() + QStringLiteral("elsewhere");
    QDir().mkpath(elsewhere);
    QDir().mkpath(other.addons());
    // This add-on folder's textures folder is a link leading out of the folder.
    ASSERT_TRUE(QFile::link(elsewhere, other.addons() + QStringLiteral("textures")));
    m_Ui.boxes.clear();
    StdoutCapture capture;
    // The whole import is refused with FolderRefused instead of writing through the link.
    EXPECT_EQ(ImportAddon(package, {other.data(), &m_Table, &m_Ui, QString(), QString()}),
              AddonImportResult::FolderRefused);
    ASSERT_EQ(m_Ui.boxes.size(), 1u);
    EXPECT_EQ(m_Ui.boxes[0].text, QStringLiteral("Das Addon konnte nicht im Addon-Ordner installiert werden."));
    // Nothing reached the linked folder, and neither the descriptor nor the file list was written.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_FALSE(other.exists(QStringLiteral("Addons/p.onaddon")));
    EXPECT_FALSE(other.exists(QStringLiteral("Addons/p.ini")));
}

// Removal.

class AddonRemoval : public AddonImport
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before its body runs if the import fails.
        ASSERT_EQ(import(m_Folder.package(QStringLiteral("p"), {QStringLiteral("P_a.ini")}, {QStringLiteral("t1.dat")})),
                  AddonImportResult::Imported);
        // A restart first, so the add-on is active and removal starts from an installed state.
        restart();
        ASSERT_TRUE(m_Table.isActive(0));
        // Drops the import's information box, so tests count only the removal's boxes.
        m_Ui.boxes.clear();
        // The package dialog will answer with the installed descriptor.
        m_Ui.chosen = installed(QStringLiteral("p.onaddon"));
    }
};

TEST_F(AddonRemoval, DeletesDescriptorOperatorListAndFileListAndLeavesTheRestToTheNextStart)
{
    ASSERT_EQ(remove(), AddonRemoveResult::Removed);
    ASSERT_EQ(m_Ui.dialogs.size(), 1);
    // The dialog opens in the add-on folder and filters for .onaddon files.
    EXPECT_EQ(m_Ui.dialogs[0], QStringLiteral("Addon entfernen|") + m_Folder.addons() +
                                   QStringLiteral("|ondrel Addon (*.onaddon)"));
    ASSERT_EQ(m_Ui.boxes.size(), 2u);
    EXPECT_EQ(m_Ui.boxes[0].kind, IAddonInteraction::Box::Question);
    EXPECT_EQ(m_Ui.boxes[0].title, QStringLiteral("Addon entfernen"));
    // The question names the chosen file without its folder.
    EXPECT_EQ(m_Ui.boxes[0].text, QStringLiteral("p.onaddon\r\n\r\nWollen Sie das Addon wirklich entfernen?"));
    EXPECT_EQ(m_Ui.boxes[1].kind, IAddonInteraction::Box::Information);
    EXPECT_EQ(m_Ui.boxes[1].title, QStringLiteral("Addon entfernt"));
    EXPECT_EQ(m_Ui.boxes[1].text, kRemovedText);
    // Files marked for removal in the list go at once.
    for (const char* gone : {"p.onaddon", "xml/p.xml", "p.ini"})
        EXPECT_FALSE(QFileInfo::exists(installed(QLatin1String(gone)))) << gone;
    // Textures and presets stay until the next start cleans them up.
    for (const char* kept : {"textures/t1.dat", "settings/P_a.ini"})
        EXPECT_TRUE(QFileInfo::exists(installed(QLatin1String(kept)))) << kept;
    EXPECT_EQ(m_Table.removedThisRun(), QStringList{QStringLiteral("p.onaddon")});
    EXPECT_TRUE(m_Table.isActive(0));   // until the next start
    EXPECT_EQ(m_Statistics.counts.value(QStringLiteral("m_iAddonDeleted")), 1);

    restart();
    EXPECT_FALSE(m_Table.isActive(0));
    // After the restart nothing of the add-on remains, not even the Addons folder.
    EXPECT_FALSE(m_Folder.exists(QStringLiteral("Addons")));
}

TEST_F(AddonRemoval, NoOrACancelledDialogDeletesNothing)
{
    m_Ui.answerYes = false;
    // Refusing the question counts in the statistics, yet deletes nothing.
    EXPECT_EQ(remove(), AddonRemoveResult::Cancelled);
    // The count stays 1 through the empty choice that follows, so a chosen file counts whatever
    // the answer, while a cancelled dialog does not count.
    EXPECT_EQ(m_Statistics.counts.value(QStringLiteral("m_iAddonDeleted")), 1);
    m_Ui.chosen.clear();
    // Clearing chosen plays a cancelled dialog, which also returns Cancelled.
    EXPECT_EQ(remove(), AddonRemoveResult::Cancelled);
    EXPECT_EQ(m_Statistics.counts.value(QStringLiteral("m_iAddonDeleted")), 1);
    for (const char* kept : {"p.onaddon", "xml/p.xml", "p.ini"})
        EXPECT_TRUE(QFileInfo::exists(installed(QLatin1String(kept)))) << kept;
    EXPECT_TRUE(m_Table.removedThisRun().isEmpty());
}

TEST_F(AddonRemoval, WithoutInstalledAddonsOnlyWarns)
{
    // The check is shared by both cases: one warning and no dialog, so the user never gets to pick
    // a file.
    const auto expectWarning = [&] {
        ASSERT_EQ(m_Ui.boxes.size(), 1u);
        EXPECT_EQ(m_Ui.boxes[0].kind, IAddonInteraction::Box::Warning);
        EXPECT_EQ(m_Ui.boxes[0].title, QStringLiteral("Warnung"));
        EXPECT_EQ(m_Ui.boxes[0].text, QStringLiteral("Es konnten keine importierten Addons gefunden werden."));
        EXPECT_TRUE(m_Ui.dialogs.isEmpty());
    };
    // An empty table, though the descriptor is there (imported during this run).
    CAddonTable empty;
    StdoutCapture capture;
    // A separate empty table in the context, while the descriptor file stays on disk.
    EXPECT_EQ(RemoveAddon({m_Folder.data(), &empty, &m_Ui, QString(), QString()}), AddonRemoveResult::NoneInstalled);
    expectWarning();
    // A filled table, but no descriptor left.
    m_Ui.boxes.clear();
    QFile::remove(installed(QStringLiteral("p.onaddon")));
    EXPECT_EQ(RemoveAddon(context()), AddonRemoveResult::NoneInstalled);
    expectWarning();
    // The file list is left alone when nothing is removed.
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("p.ini"))));
}

TEST_F(AddonRemoval, AMissingFileListIsReportedAndNothingDeleted)
{
    // Without the file list, removal can't tell which files belong to the add-on.
    QFile::remove(installed(QStringLiteral("p.ini")));
    EXPECT_EQ(remove(), AddonRemoveResult::NoFileList);
    // The question still comes first; the warning follows once the list is found missing.
    ASSERT_EQ(m_Ui.boxes.size(), 2u);
    EXPECT_EQ(m_Ui.boxes[1].kind, IAddonInteraction::Box::Warning);
    EXPECT_EQ(m_Ui.boxes[1].title, QStringLiteral("Warnung"));
    EXPECT_EQ(m_Ui.boxes[1].text, QStringLiteral("Die Dateiliste des Addons wurde nicht gefunden."));
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("p.onaddon"))));
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("xml/p.xml"))));
    // Nothing is recorded as removed for the next start.
    EXPECT_TRUE(m_Table.removedThisRun().isEmpty());
}

TEST_F(AddonRemoval, AListNamingFilesElsewhereDeletesOnlyInsideTheAddonFolder)
{
    // A file outside the data folder; it must survive being named directly and being the target of
    // a link.
    const QString victim = m_Folder.writeOutside(QStringLiteral("private/victim.txt"), "keep");
    // A file beside the Addons folder, reached through "..".
    const QString beside = m_Folder.write(QStringLiteral("profile.ini"), "keep");
    QDir().mkpath(m_Folder.addons() + QStringLiteral("xml"));
    ASSERT_TRUE(QFile::link(victim, installed(QStringLiteral("xml/link.xml"))));
    // Rewrites p.ini with five names. Three lead outside the add-on folder: by absolute path, by
    // "..", or through a link.
    m_Folder.fileList(QStringLiteral("p"), {{QStringLiteral("Addons/p.onaddon")},
                                            {victim},
                                            {QStringLiteral("Addons/../profile.ini")},
                                            {QStringLiteral("Addons/xml/link.xml")},
                                            {QStringLiteral("Addons/xml/p.xml")}});
    // Removal still succeeds and deletes the entries that stay inside the folder.
    ASSERT_EQ(remove(), AddonRemoveResult::Removed);
    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_TRUE(QFileInfo::exists(beside));
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("p.onaddon"))));
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("xml/p.xml"))));
    // A refused entry is not silent: the log names it.
    EXPECT_NE(m_Log.find(victim.toStdString() + " lies outside the add-on folder, kept"), std::string::npos) << m_Log;
}

}  // namespace
