// Development profile entries without the window: base names, keys, folders, the name-bound hash, and
// writing and removing a profile file.

#include "raw_module_test_support.h"

#include "rawmodule/values/raw_content.h"
#include "rawmodule/values/raw_profile.h"

#include "common/user_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Fixture that starts and ends every test with the family folder deleted and restores the shared
// content lists afterwards, so files written or values activated in one test cannot reach the
// next.
class RawModuleProfileFileTest : public ::testing::Test
{
protected:
    // The values a profile holds are those the open image offers: here, the exposure and the grain.
    void SetUp() override
    {
        // Deleting before the test, not only after, keeps a folder left behind by an earlier run
        // from breaking the check that Save has to create the user folder itself.
        QDir(UserPaths::familyFolder()).removeRecursively();
        // The content lists are global; the copy is taken before the two Add calls, so TearDown
        // puts back exactly what was there before the fixture changed anything.
        m_SavedLists = RawContent::lists();
        RawContent::lists().activeFloatValues.Add(SRawModuleData::eEXPOSE_EV);
        RawContent::lists().activeFloatValues.Add(SRawModuleData::eFX_GRAIN);
    }
    void TearDown() override
    {
        // The lists are restored first, then the files on disk are deleted.
        RawContent::lists() = m_SavedLists;
        QDir(UserPaths::familyFolder()).removeRecursively();
    }
    // Copy of the global lists made in SetUp; TearDown writes it back.
    RawContent::Lists m_SavedLists;
};

// Each row first sets the name "old", so a match also shows that a second SetBaseName replaces the
// earlier name. Only a trailing ".prf" is cut: "a.b.prf" keeps its inner dot, and ".prf" alone
// leaves an empty base name.
TEST(RawModuleProfileNames, BaseNameKeyAndFolder)
{
    const struct
    {
        const char* fileName;
        const char* baseName;
    } names[] = {
        {"A.prf", "A"}, {"A", "A"}, {".prf", ""}, {"a.b.prf", "a.b"}, {"", ""},
        {"Canon EOS 5D - ISO 100.prf", "Canon EOS 5D - ISO 100"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.fileName);
        CRawModuleProfile profile;
        profile.SetBaseName(QStringLiteral("old"));
        profile.SetBaseName(QString::fromUtf8(n.fileName));
        EXPECT_EQ(profile.BaseName(), QString::fromUtf8(n.baseName));
    }

    CRawModuleProfile camera;
    camera.SetBaseName(QStringLiteral("Canon EOS 5D - ISO 100"));
    // The key is the base name with every blank turned into an underscore, and a new profile has
    // type 0.
    EXPECT_EQ(camera.GetDesc().strKey, QStringLiteral("Canon_EOS_5D_-_ISO_100"));
    EXPECT_EQ(camera.GetDesc().iType, 0);
    // Blanks and underscores meet in one key: the two are the same profile.
    EXPECT_EQ(CRawModuleProfile::MakeKey("A B"), CRawModuleProfile::MakeKey("A_B"));
    // SDesc equality compares both the key and the type, and the key comparison is case-sensitive.
    EXPECT_TRUE((CRawModuleProfile::SDesc{"A_B", 0} == CRawModuleProfile::SDesc{"A_B", 0}));
    EXPECT_FALSE((CRawModuleProfile::SDesc{"A_B", 0} == CRawModuleProfile::SDesc{"A_B", 1}));
    EXPECT_FALSE((CRawModuleProfile::SDesc{"a_b", 0} == CRawModuleProfile::SDesc{"A_B", 0}));

    const QString family = UserPaths::familyFolder();
    // Type 1 selects the user folder, while 0 and every other tested value, here 7, select the
    // camera folder. The expected path is the family folder followed directly by the folder name,
    // with no separator added between them.
    for (const auto& [type, folder] : {std::pair{1, "User Camera Profiles"}, std::pair{0, "Camera Profiles"},
                                       std::pair{7, "Camera Profiles"}}) {
        SCOPED_TRACE(type);
        CRawModuleProfile p;
        p.m_Data.iType = type;
        p.SetBaseName(QStringLiteral("X.prf"));
        EXPECT_EQ(p.GetFolder(), family + QLatin1String(folder));
        // FilePath adds "/" and the base name plus ".prf", so the extension that SetBaseName cut
        // off comes back in the path.
        EXPECT_EQ(p.FilePath(), family + QLatin1String(folder) + QStringLiteral("/X.prf"));
    }
}

// The hash depends on the exact file name: letter case and the ".prf" extension both change it.
// Every input, including an empty and a non-ASCII name, gives 32 lowercase hex digits.
TEST(RawModuleProfileHash, BoundToTheExactFileName)
{
    // Pinned: a change of the program's fixed text would make every profile users have saved invalid.
    EXPECT_EQ(CRawModuleProfile::CalcHash("Unknown.prf"), QStringLiteral("4dbc5decc1b539d7f7faff537bc06a74"));
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    for (const char* name : {"a.prf", "A.prf", "UserProfile0.prf", "Ünïcode Kamera.prf", ""}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(hex.match(CRawModuleProfile::CalcHash(QString::fromUtf8(name))).hasMatch());
    }
    EXPECT_NE(CRawModuleProfile::CalcHash("a.prf"), CRawModuleProfile::CalcHash("A.prf"));
    EXPECT_NE(CRawModuleProfile::CalcHash("Unknown.prf"), CRawModuleProfile::CalcHash("Unknown"));
}

TEST(RawModuleProfileHash, SDescTravelsInAVariant)
{
    // Registration has to come before the lookup by name; after it, an SDesc keeps its key and
    // type through a round trip in a QVariant.
    CRawModuleProfile::RegisterMetaType();
    EXPECT_TRUE(QMetaType::fromName("CRawModuleProfile::SDesc").isValid());
    const QVariant v = QVariant::fromValue(CRawModuleProfile::SDesc{QStringLiteral("Nikon_D800"), 1});
    EXPECT_TRUE((v.value<CRawModuleProfile::SDesc>() == CRawModuleProfile::SDesc{"Nikon_D800", 1}));
}

TEST_F(RawModuleProfileFileTest, SaveCreatesTheFolderAndWritesHeaderAndValues)
{
    CRawModuleProfile profile;
    profile.SetBaseName(QStringLiteral("UserProfile0.prf"));
    profile.m_Data = NeutralValues();
    profile.m_Data.strName = QStringLiteral("Mein Profil");
    profile.m_Data.strHash = CRawModuleProfile::CalcHash("UserProfile0.prf");
    profile.m_Data.iType = 1;
    *profile.m_Data.GetValue(SRawModuleData::eFX_GRAIN) = 0.25f;
    // The fixture removed the family folder, so this holds only if Save creates the user folder
    // itself.
    ASSERT_FALSE(QFileInfo::exists(CRawModuleProfile::UserFolder()));
    // Collects what Save prints to stdout; the check below looks for the store message that names
    // the full file path.
    StdoutCapture capture;
    EXPECT_TRUE(profile.Save());
    const QString path = CRawModuleProfile::UserFolder() + QStringLiteral("/UserProfile0.prf");
    EXPECT_NE(capture.text().find(("SRawModuleData::Store() -> File: " + path).toStdString()), std::string::npos);

    // The profile is an INI file: header fields sit under [Header] with version 1.0, and values
    // sit under [Param], keyed by their enum names.
    QSettings file(path, QSettings::IniFormat);
    EXPECT_EQ(file.value("Header/iVersionMajor").toInt(), 1);
    EXPECT_EQ(file.value("Header/iVersionMinor").toInt(), 0);
    EXPECT_EQ(file.value("Header/strName").toString(), QStringLiteral("Mein Profil"));
    EXPECT_EQ(file.value("Header/strHash").toString(), profile.m_Data.strHash);
    EXPECT_EQ(file.value("Header/iType").toInt(), 1);
    EXPECT_FLOAT_EQ(file.value("Param/eFX_GRAIN").toFloat(), 0.25f);

    // Saving again keeps keys the program does not write.
    {
        // The inner scope ends this QSettings object, which writes the extra key to disk before
        // Save reads and rewrites the file.
        QSettings extra(path, QSettings::IniFormat);
        extra.setValue("Param/eOLD_VALUE", 0.5);
    }
    profile.m_Data.strName = QStringLiteral("Neu");
    EXPECT_TRUE(profile.Save());
    QSettings again(path, QSettings::IniFormat);
    EXPECT_EQ(again.value("Header/strName").toString(), QStringLiteral("Neu"));
    EXPECT_EQ(again.value("Param/eOLD_VALUE").toDouble(), 0.5);

    // Remove reports true only when it deleted a file; a second call, with the file already gone,
    // reports false.
    EXPECT_TRUE(profile.Remove());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(profile.Remove());
}

TEST_F(RawModuleProfileFileTest, SaveOverAFileWithAnUnparsableLineWritesAndSaysSo)
{
    // The profile row accepts such a file (its header reads), so saving into it must not report a failure
    // while the file is in fact rewritten.
    const QString path = CRawModuleProfile::UserFolder() + QStringLiteral("/UserProfile0.prf");
    // The fixture deleted the family folder, so the user folder has to exist before the file can
    // be placed in it.
    QDir().mkpath(CRawModuleProfile::UserFolder());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The last line has no '=', which QSettings reports as a format error when it reads the
        // file.
        file.write("[Header]\niVersionMajor=1\nstrName=Alt\n[Param]\neFX_GRAIN=0.5\na line without an equals sign\n");
    }
    CRawModuleProfile profile;
    profile.SetBaseName(QStringLiteral("UserProfile0.prf"));
    profile.m_Data = NeutralValues();
    profile.m_Data.strName = QStringLiteral("Neu");
    profile.m_Data.strHash = CRawModuleProfile::CalcHash("UserProfile0.prf");
    profile.m_Data.iType = 1;
    *profile.m_Data.GetValue(SRawModuleData::eFX_GRAIN) = 0.25f;
    EXPECT_TRUE(profile.Save());

    const QSettings file(path, QSettings::IniFormat);
    // A NoError status after saving shows that the line QSettings could not parse is gone from the
    // rewritten file.
    EXPECT_EQ(file.status(), QSettings::NoError);
    EXPECT_EQ(file.value("Header/strName").toString(), QStringLiteral("Neu"));
    EXPECT_FLOAT_EQ(file.value("Param/eFX_GRAIN").toFloat(), 0.25f);
}

TEST_F(RawModuleProfileFileTest, SaveReportsWhatItCouldNotWrite)
{
    // Without a base name, Save fails and must not even create the camera folder that a type-0
    // profile would use.
    CRawModuleProfile unnamed;
    unnamed.m_Data = NeutralValues();
    EXPECT_FALSE(unnamed.Save());
    EXPECT_FALSE(QFileInfo::exists(CRawModuleProfile::CameraFolder()));

    // A file where the folder should be: nothing can be written below it (this binds root as well).
    QDir().mkpath(UserPaths::familyFolder());
    {
        // Opening for writing leaves an empty file at the user-folder path, so no folder can be
        // made there and nothing can be written below it.
        QFile blocker(CRawModuleProfile::UserFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    CRawModuleProfile user;
    user.m_Data = NeutralValues();
    user.m_Data.iType = 1;
    user.SetBaseName(QStringLiteral("UserProfile0.prf"));
    StdoutCapture capture;
    EXPECT_FALSE(user.Save());
    // On failure Save prints the full path it could not write.
    EXPECT_NE(capture.text().find(("CRawModuleProfile::Save() -> Failed: " + user.FilePath()).toStdString()),
              std::string::npos);

    // A separator in a base name would write beside the folder: refused, nothing written anywhere.
    CRawModuleProfile escaping;
    escaping.m_Data = NeutralValues();
    escaping.SetBaseName(QStringLiteral("../x.prf"));
    // SetBaseName keeps the "../" part, so the refusal has to come from Save. A type-0 profile
    // lives in the camera folder, and "../" from there would reach the family folder, which is
    // where the check looks for x.prf.
    ASSERT_EQ(escaping.BaseName(), QStringLiteral("../x"));
    EXPECT_FALSE(escaping.Save());
    EXPECT_FALSE(QFileInfo::exists(UserPaths::familyFolder() + QStringLiteral("x.prf")));
}

}  // namespace
