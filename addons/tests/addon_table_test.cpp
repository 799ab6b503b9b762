/*
 * Checks how CAddonTable loads the add-on descriptors of a data folder built by AddonFolder: which
 * entries become active, the status each one gets and the lines it prints. InstallA lays out one
 * add-on whose operator list is size-checked and whose preset is not. Each case then damages or
 * replaces one piece before Load runs the table with stdout captured. In the cases here, status 1
 * marks a descriptor refused for its build, family or contents, and status 2 a size-checked file
 * that changed or lies outside the data folder. Status 0 goes with acceptance and also with a
 * missing list or one claiming no entries. The last test gives the table lists parsed earlier by
 * CleanupAddonFiles and compares it with a table that loads on its own.
 */
#include "addon_table.h"
#include "addon_fixture.h"

#include "common/tests/test_doubles.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Installs add-on "a" with a size-checked operator list and an unchecked preset.
void InstallA(const AddonFolder& folder, int family = 2, int buildOffset = 0)
{
    // Both written files are six bytes long, matching the sizes the list records, so the untouched
    // add-on passes; family and buildOffset let a case move the descriptor off this program's
    // family or build.
    folder.descriptor(QStringLiteral("a"), QStringLiteral("A"), "ppxml=a.xml\npresets=A_\n", family, buildOffset);
    folder.write(QStringLiteral("Addons/xml/a.xml"), "<ops/>");
    folder.write(QStringLiteral("Addons/settings/A_one.ini"), "preset");
    folder.fileList(QStringLiteral("a"), {{QStringLiteral("Addons/xml/a.xml"), 6, true},
                                          {QStringLiteral("Addons/settings/A_one.ini"), 6, false}});
}

// Holds a loaded table together with everything it printed while loading.
struct Loaded
{
    CAddonTable table;
    std::string log;
};

Loaded Load(const AddonFolder& folder)
{
    Loaded loaded;
    // The capture must exist before load runs so every log line lands in its text; the text is
    // read before the capture goes out of scope.
    StdoutCapture capture;
    loaded.table.load(folder.data());
    loaded.log = capture.text();
    return loaded;
}

}  // namespace

TEST(AddonTable, AcceptsAnAddonForThisProgramWithUnchangedFiles)
{
    AddonFolder folder;
    InstallA(folder);
    const Loaded loaded = Load(folder);
    EXPECT_TRUE(loaded.table.isActive(0));
    EXPECT_EQ(loaded.table.entries()[0].status, 0);
    EXPECT_EQ(loaded.table.operatorList(0), QStringLiteral("a.xml"));
    EXPECT_EQ(loaded.table.presetPrefix(0), QStringLiteral("A_"));
    // The log is the header line, one verdict per add-on and a rule of 61 underscores.
    EXPECT_EQ(loaded.log, "Loading Addons...\n Addon 'A' accepted\n" + std::string(61, '_') + "\n");
}

TEST(AddonTable, RefusesAddonsForAnotherProgramOrWithoutFiles)
{
    struct Case
    {
        const char* what;
        std::function<void(const AddonFolder&)> install;
        bool active;
        qint32 status;
    };
    // Builds a case that installs A and then replaces its file list with a bare Amount line, so
    // the list names no files at all.
    const auto withList = [](const char* amount) {
        return [amount](const AddonFolder& f) {
            InstallA(f);
            f.write(QStringLiteral("Addons/a.ini"), QByteArray("Amount=") + amount + "\n");
        };
    };
    // A build one ahead or another family is refused with status 1, while one build back is still
    // accepted; a missing list or a count of 0 or -1 leaves status 0 yet inactive; a size-checked
    // file that changed or vanished gives status 2, and a changed unchecked preset does not
    // matter.
    const Case cases[] = {
        {"one build too new", [](const AddonFolder& f) { InstallA(f, 2, 1); }, false, 1},
        {"one build older", [](const AddonFolder& f) { InstallA(f, 2, -1); }, true, 0},
        {"another family", [](const AddonFolder& f) { InstallA(f, 3); }, false, 1},
        {"garbage descriptor",
         [](const AddonFolder& f) {
             InstallA(f);
             f.write(QStringLiteral("Addons/a.onaddon"), QByteArray("\x01\xfe\x00garbage", 10));
         },
         false, 1},
        {"no file list",
         [](const AddonFolder& f) {
             InstallA(f);
             QFile::remove(f.addons() + QStringLiteral("a.ini"));
         },
         false, 0},
        {"amount 0", withList("0"), false, 0},
        {"amount -1", withList("-1"), false, 0},
        {"operator list edited",
         [](const AddonFolder& f) {
             InstallA(f);
             f.write(QStringLiteral("Addons/xml/a.xml"), "<ops>changed</ops>");
         },
         false, 2},
        {"operator list deleted",
         [](const AddonFolder& f) {
             InstallA(f);
             QFile::remove(f.addons() + QStringLiteral("xml/a.xml"));
         },
         false, 2},
        {"unchecked preset edited",
         [](const AddonFolder& f) {
             InstallA(f);
             f.write(QStringLiteral("Addons/settings/A_one.ini"), "a much longer preset");
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddonFolder folder;
        c.install(folder);
        const Loaded loaded = Load(folder);
        EXPECT_EQ(loaded.table.isActive(0), c.active);
        EXPECT_EQ(loaded.table.entries()[0].status, c.status);
        // Exactly the inactive entries must print a rejection line, including those whose status
        // stays 0.
        const bool rejected = loaded.log.find("' rejected\n") != std::string::npos;
        EXPECT_EQ(rejected, !c.active);
    }
}

TEST(AddonTable, LogsTheFirstChangedFileWithBothSizes)
{
    AddonFolder folder;
    InstallA(folder);
    folder.write(QStringLiteral("Addons/xml/a.xml"), "<ops>changed</ops>");
    const Loaded loaded = Load(folder);
    const std::string path = (folder.addons() + QStringLiteral("xml/a.xml")).toStdString();
    // The list records 6 bytes for a.xml; the rewritten "<ops>changed</ops>" is 18, so the message
    // reads 6/18, the recorded size first.
    EXPECT_NE(loaded.log.find(" Addon File " + path + " -> wrong size: 6/18\n"), std::string::npos) << loaded.log;
    EXPECT_NE(loaded.log.find(" Addon 'A' rejected\n"), std::string::npos);
}

TEST(AddonTable, ASizeCheckedFileOutsideTheDataFolderCountsAsChanged)
{
    AddonFolder folder;
    InstallA(folder);
    // The list claims a file elsewhere with its true size: it must not pass the check.
    const QString outside = folder.root() + QStringLiteral("elsewhere.txt");
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    // A symbolic link inside the add-on's xml folder that points at the outside file.
    ASSERT_TRUE(QFile::link(outside, folder.addons() + QStringLiteral("xml/link.xml")));
    // Three ways to reach a file outside the data folder: its absolute path, the link, and a
    // relative path climbing out with ".."; each is listed at its true size of 5, yet each must
    // give status 2.
    for (const QString& name : {outside, folder.addons() + QStringLiteral("xml/link.xml"),
                                folder.data() + QStringLiteral("../elsewhere.txt")}) {
        SCOPED_TRACE(name.toStdString());
        folder.fileList(QStringLiteral("a"), {{QStringLiteral("Addons/xml/a.xml"), 6, true}, {name, 5, true}});
        const Loaded loaded = Load(folder);
        EXPECT_FALSE(loaded.table.isActive(0));
        EXPECT_EQ(loaded.table.entries()[0].status, 2);
    }
}

TEST(AddonTable, TakesTheFirst128DescriptorsInNameOrder)
{
    AddonFolder folder;
    // Written in reverse so the order comes from the names, not from the file system.
    for (int i = 129; i >= 0; --i) {
        // Zero-padded to three digits, e.g. 7 becomes a007, so name order matches number order
        // from a000 to a129.
        const QString package = QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0'));
        folder.descriptor(package, package, "presets=" + package.toUtf8() + "\n");
    }
    // A directory named like a descriptor must be skipped rather than take a slot.
    QDir().mkpath(folder.addons() + QStringLiteral("a0005.onaddon"));   // a folder is no descriptor
    const Loaded loaded = Load(folder);
    // Entries 0 to kSize - 1 hold a000 upward; a128 and a129 fall beyond the table and are never
    // reported.
    for (int i = 0; i < CAddonTable::kSize; ++i)
        EXPECT_EQ(loaded.table.entries()[size_t(i)].name, QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(loaded.log.find("'a128'"), std::string::npos);
}

TEST(AddonTable, AccessorsOutsideTheTableAreEmpty)
{
    AddonFolder folder;
    InstallA(folder);
    const Loaded loaded = Load(folder);
    for (int index : {-1, 128, 1000}) {
        EXPECT_FALSE(loaded.table.isActive(index)) << index;
        EXPECT_TRUE(loaded.table.operatorList(index).isEmpty()) << index;
        EXPECT_TRUE(loaded.table.presetPrefix(index).isEmpty()) << index;
    }
}

TEST(AddonTable, LoadingAgainStartsFromAFreshTable)
{
    AddonFolder folder;
    InstallA(folder);
    // Family 3 gets B's descriptor refused, so entry 1 carries status 1 after the first load.
    folder.descriptor(QStringLiteral("b"), QStringLiteral("B"), "ppxml=b.xml\n", 3);
    CAddonTable table;
    {
        StdoutCapture capture;
        table.load(folder.data());
    }
    ASSERT_EQ(table.entries()[1].status, 1);
    QFile::remove(folder.addons() + QStringLiteral("a.onaddon"));
    QFile::remove(folder.addons() + QStringLiteral("b.onaddon"));
    StdoutCapture capture;
    table.load(folder.data());
    // After both descriptors are removed, a second load on the same table must clear the earlier
    // status, name and operator list rather than keep them.
    for (int i : {0, 1}) {
        EXPECT_FALSE(table.isActive(i));
        EXPECT_EQ(table.entries()[size_t(i)].status, 0);
        EXPECT_TRUE(table.entries()[size_t(i)].name.isEmpty());
        EXPECT_TRUE(table.operatorList(i).isEmpty());
    }
}

TEST(AddonTable, HostileAmountEndsQuickly)
{
    AddonFolder folder;
    InstallA(folder);
    const QString list = folder.addons() + QStringLiteral("a.ini");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Assumes the list InstallA wrote holds the text Amount=2 for its two entries; the claimed
    // count becomes the largest 32-bit int while only two entries exist, and loading must still
    // finish and accept the add-on.
    text.replace("Amount=2", "Amount=2147483647");
    folder.write(QStringLiteral("Addons/a.ini"), text);
    const Loaded loaded = Load(folder);
    EXPECT_TRUE(loaded.table.isActive(0));
}

// The start-up hands the lists the clean-up parsed to the loading. A list rewritten in between, even to the
// same length within the same clock tick, must be read as it now stands.
TEST(AddonTable, ListsSharedWithTheCleanupAreReadAgainWhenTheyChange)
{
    struct Case
    {
        const char* what;
        std::function<void(const AddonFolder&)> change;
        bool active;
    };
    const Case cases[] = {
        {"unchanged", [](const AddonFolder&) {}, true},
        {"same length, other size",
         [](const AddonFolder& f) {
             // Changing the recorded size from 6 to 7 keeps the list's byte length, so only its
             // contents show the change.
             f.fileList(QStringLiteral("a"), {{QStringLiteral("Addons/xml/a.xml"), 7, true},
                                              {QStringLiteral("Addons/settings/A_one.ini"), 6, false}});
         },
         false},
        {"list removed", [](const AddonFolder& f) { QFile::remove(f.addons() + QStringLiteral("a.ini")); }, false},
        {"list grown past its limit",
         [](const AddonFolder& f) {
             QFile list(f.addons() + QStringLiteral("a.ini"));
             ASSERT_TRUE(list.open(QIODevice::ReadWrite));
             // Resizing pads the list with zero bytes to one byte over kMaxAddonFileListBytes.
             ASSERT_TRUE(list.resize(kMaxAddonFileListBytes + 1));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddonFolder folder;
        InstallA(folder);
        CAddonFileLists lists;
        CAddonTable table;
        {
            StdoutCapture capture;
            // The clean-up parses the lists into lists before the change; load then receives those
            // same lists.
            CleanupAddonFiles(folder.data(), &lists);
            c.change(folder);
            table.load(folder.data(), &lists);
        }
        EXPECT_EQ(table.isActive(0), c.active);
        // The shared lists give what a loading of its own gives.
        CAddonTable own;
        {
            StdoutCapture capture;
            own.load(folder.data());
        }
        EXPECT_EQ(own.isActive(0), c.active);
        // Both tables must agree on the status as well, not only on whether the add-on is active.
        EXPECT_EQ(table.entries()[0].status, own.entries()[0].status);
        // Reading through the shared lists, the clean-up still keeps the preset the list named.
        EXPECT_TRUE(QFileInfo::exists(folder.addons() + QStringLiteral("settings/A_one.ini")));
    }
}
