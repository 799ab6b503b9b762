// The installed family products: which registrations are listed in which order, which program a send
// starts, and the remembered choice of the combo box.
#include <gtest/gtest.h>

#include "family_products.h"
#include "saver_test_support.h"
#include "test_doubles.h"
#include "common/user_paths.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

class FamilyProductsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(UserPaths::familyFolder()).removeRecursively();
        QFile::remove(UserPaths::userFolder() + "selectedexternal.ini");
    }
    void TearDown() override { QDir(UserPaths::familyFolder()).removeRecursively(); }

    // A registration file; with program the named file is created in the product's folder.
    static QString Register(const QString& file, const QString& name, int family, int version, bool program = true,
                            bool executable = true, bool withVersions = true)
    {
        const QString folder = UserPaths::familyFolder() + "programs/" + name;
        QDir().mkpath(folder);
        if (program) {
            QFile f(folder + "/" + name);
            f.open(QIODevice::WriteOnly);
            f.setPermissions(executable ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : QFileDevice::ReadOwner);
        }
        QSettings s(UserPaths::familyFolder() + file, QSettings::IniFormat);
        s.setValue("Application", "/usr/bin/some-other-program");
        s.setValue("Path", folder);
        s.setValue("Display_Name", name);
        if (withVersions) {
            s.setValue("Version_Family", family);
            s.setValue("Version_Version", version);
        }
        return folder + "/" + name;
    }
};

TEST_F(FamilyProductsTest, ListsLowerFamiliesFirstAndHigherVersionsFirstSkippingItsOwnPair)
{
    Register("A.ini", "A", 2, 3);
    const QString b = Register("B.ini", "B", 2, 1);
    const QString c = Register("C.ini", "C", 1, 2);
    const QString d = Register("D.ini", "D", 2, 4);
    Register("E.ini", "E", 1, 5);                                 // version outside 0..4: never
    Register("F.ini", "F", 3, 0, false);                         // no program file: skipped
    Register("G.ini", "G", 3, 1, true, false);                  // not executable: skipped
    const QString z = Register("Z.ini", "Z", 0, 0, true, true, false);   // no version keys: family 0, version 0

    StdoutCapture capture;
    CFamilyProducts products;
    products.findInstalledFamilyProducts();
    const std::string out = capture.text();

    EXPECT_EQ(products.names(), (QStringList{"Z", "C", "D", "B"}));
    // The program that a send starts is the checked file, never the registration's "Application".
    EXPECT_EQ(products.programPaths(), (QStringList{z, c, d, b}));
    EXPECT_EQ(products.programPath(4), QString());
    EXPECT_EQ(products.programPath(-1), QString());
    const std::string rule(61, '_');
    EXPECT_EQ(out, rule + "\nLooking for installed Ondrel products\nZ\nC\nD\nB\n" + rule + "\n");
}

TEST_F(FamilyProductsTest, NoFolderGivesAnEmptyListAndTheFrameOfTheLog)
{
    StdoutCapture capture;
    CFamilyProducts products;
    products.findInstalledFamilyProducts();
    const std::string rule(61, '_');
    EXPECT_EQ(capture.text(), rule + "\nLooking for installed Ondrel products\n" + rule + "\n");
    EXPECT_TRUE(products.names().isEmpty());
    EXPECT_TRUE(products.programPaths().isEmpty());
}

TEST_F(FamilyProductsTest, StoredChoiceSelectsTheLastEqualItem)
{
    const QStringList items{"C", "D", "B", "D"};
    EXPECT_EQ(CFamilyProducts::loadSelectedExternal(items), -1);   // no file
    {
        QSettings s(UserPaths::userFolder() + "selectedexternal.ini", QSettings::IniFormat);
        s.setValue("Other", "x");
    }
    EXPECT_EQ(CFamilyProducts::loadSelectedExternal(items), -1);   // no key
    CFamilyProducts::saveSelectedExternal("D");
    EXPECT_EQ(CFamilyProducts::loadSelectedExternal(items), 3);
    EXPECT_EQ(CFamilyProducts::loadSelectedExternal({"C", "D", "B"}), 1);
    CFamilyProducts::saveSelectedExternal("gone");
    EXPECT_EQ(CFamilyProducts::loadSelectedExternal(items), -1);
}

TEST_F(FamilyProductsTest, ChoosingAnEntryStoresItsName)
{
    Register("C.ini", "C", 1, 2);
    Register("D.ini", "D", 1, 1);
    CallLog log;
    SaverFakeWindow window(log);
    CFamilyProducts products;

    // No products yet: nothing is stored.
    window.comboItems = {"C", "D"};
    window.comboIndex = 1;
    products.SelectedOndrelComboBoxChanged(0);
    EXPECT_FALSE(QFile::exists(UserPaths::userFolder() + "selectedexternal.ini"));

    products.findInstalledFamilyProducts();
    window.comboItems = products.names();
    products.SelectedOndrelComboBoxChanged(0);   // the argument is not used: the current entry counts
    QSettings s(UserPaths::userFolder() + "selectedexternal.ini", QSettings::IniFormat);
    EXPECT_EQ(s.value("Selected").toString(), QString("D"));
    // The next start opens on it.
    EXPECT_EQ(CFamilyProducts::loadSelectedExternal(products.names()), 1);
}

}  // namespace
