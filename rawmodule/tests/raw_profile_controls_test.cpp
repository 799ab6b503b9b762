// The profile row of the RAW adjustment window with its files: loading and checking the profile folders,
// the automatic camera profile, the list, the buttons, the list menu, renaming, deleting and adding.

#include "raw_module_test_support.h"

#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_profile_controls.h"
#include "rawmodule/values/raw_content.h"

#include "common/message_answer_hook.h"
#include "common/user_paths.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/push_buttons.h"
#include "resources/icon_theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

using V = SRawModuleData;
using Desc = CRawModuleProfile::SDesc;

// Both helpers join a profile folder with a file name.
QString CameraPath(const QString& file) { return CRawModuleProfile::CameraFolder() + QLatin1Char('/') + file; }
QString UserPath(const QString& file) { return CRawModuleProfile::UserFolder() + QLatin1Char('/') + file; }

// A profile file written by hand, as ini text (quicker than the settings class, which makes the 250-file
// case slow): the header keys as given (none when header is false) and the values. Plain names only.
void WriteProfile(const QString& path, const QString& name, const QString& hash, int type, int major = 1,
                  const std::map<QString, double>& params = {}, bool header = true)
{
    // Creates the folder first, since a test may write before the dialog has created any profile
    // folder.
    QDir().mkpath(QFileInfo(path).path());
    QString text;
    // QString::arg fills the lowest remaining marker each time: major fills %1, name and hash fill
    // %2 and %3, type fills %4. For example major 1, name "Old" and type 0 give "iVersionMajor=1",
    // "strName=Old" and "iType=0".
    if (header)
        text += QStringLiteral("[Header]\niVersionMajor=%1\niVersionMinor=0\nstrName=%2\nstrHash=%3\niType=%4\n")
                    .arg(major)
                    .arg(name, hash)
                    .arg(type);
    // Without parameters the file has only the header, and loading takes every value from the
    // defaults.
    if (!params.empty()) text += QStringLiteral("\n[Param]\n");
    // Keys are written as given, with values through QString::number, so 0.25 becomes "0.25".
    for (const auto& [key, value] : params) text += key + QLatin1Char('=') + QString::number(value) + QLatin1Char('\n');
    QFile file(path);
    // An ASSERT in a void helper only ends this helper; the calling test continues.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// A valid profile of its folder, bound to its file name.
void WriteValid(const QString& folder, const QString& file, const QString& name, int type,
                const std::map<QString, double>& params = {})
{
    // The hash is computed from the file name, which binds the profile to it: the same content
    // under another name fails the hash check.
    WriteProfile(folder + QLatin1Char('/') + file, name, CRawModuleProfile::CalcHash(file), type, 1, params);
}

SRawModuleData ReadProfile(const QString& path)
{
    QSettings s(path, QSettings::IniFormat);
    SRawModuleData data;
    // Restore takes the neutral values for every key the file lacks, so a file missing values
    // still compares with defaults filled in.
    data.Restore(&s, NeutralValues());
    return data;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A missing file gives an empty array, which never equals the bytes of a written file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A value of the exposure that differs from its default, and a second one.
float Changed(float by = 0.1f)
{
    const float original = *NeutralValues().GetValue(V::eEXPOSE_EV);
    // Moves the exposure away from its default toward the middle: a default of 0 gives 0.1, a
    // default of 1 gives 0.9; two different `by` values give two distinct values.
    return original < 0.5f ? original + by : original - by;
}

// What a hook was asked, "title|text", and the answer it gives.
struct Questions
{
    // While an instance lives, every message box is recorded instead of shown and gets the fixed
    // answer.
    explicit Questions(QMessageBox::StandardButton answer = QMessageBox::Yes)
        : scoped([this, answer](const MessageBoxRequest& r) {
              asked << r.title + QLatin1Char('|') + r.text;
              // Accept and reject texts joined by "|": "|Ok" means an empty accept text and "Ok"
              // for reject.
              buttons << r.acceptText + QLatin1Char('|') + r.rejectText;
              return answer;
          })
    {
    }
    QStringList asked, buttons;
    MessageAnswerHook::Scoped scoped;
};

// The text prompt: records how it was set up and answers with text (or cancels).
struct Prompt
{
    Prompt(QString text, bool accept = true)
        : scoped([this, text, accept](QDialog* d) {
              auto* input = qobject_cast<QInputDialog*>(d);
              EXPECT_NE(input, nullptr);
              // Any modal dialog other than a text prompt fails the test and is rejected.
              if (!input) return int(QDialog::Rejected);
              ++runs;
              title = input->windowTitle();
              label = input->labelText().trimmed();
              initial = input->textValue();
              ok = input->okButtonText();
              cancel = input->cancelButtonText();
              styleSheet = input->styleSheet();
              // The text is set before returning, so the code under test reads it from the dialog
              // as a typed answer.
              input->setTextValue(text);
              return int(accept ? QDialog::Accepted : QDialog::Rejected);
          })
    {
    }
    int runs = 0;
    QString title, label, initial, ok, cancel, styleSheet;
    MessageAnswerHook::ScopedModal scoped;
};

class RawModuleProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with no profile files on disk; the dialog is created only afterwards.
        QDir(UserPaths::familyFolder()).removeRecursively();
        // The icon theme is selected before the dialog is built, so the buttons' icons are not
        // null (checked in the row test).
        Resources::selectIconTheme();   // the program's icons, as at start-up
        dialog = std::make_unique<CRawModule>(nullptr);
        dialog->EnsurePanels();
        controls = dialog->ProfileControls();
        list = controls->m_pProfileList;
    }
    void TearDown() override
    {
        // The menu hook is static; clearing it keeps a test's fake menu from reaching the next
        // test.
        CRawModuleProfileControls::SetMenuExec({});
        // The dialog goes before the folder is removed, so nothing this test leaves behind reaches
        // the next one.
        dialog.reset();
        QDir(UserPaths::familyFolder()).removeRecursively();
    }

    // The current series' camera: maker, model, ISO (-1: none).
    void SetCamera(const char* make, const char* model, int iso)
    {
        // The created camera profile's file name follows these fields of the master exposure, as
        // the identification test shows.
        CExposure* e = series->GetExposure(0);
        e->m_strMake = QString::fromUtf8(make);
        e->m_strModel = QString::fromUtf8(model);
        e->m_iISO = iso;
        e->m_bMaster = true;
    }

    // The list's texts, "---" for the separator.
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << (list->itemData(i).isValid() ? list->itemText(i) : QStringLiteral("---"));
        return items;
    }
    int Item(const QString& text) const { return list->findText(text); }
    SRawModuleData& Values() { return dialog->CurrentValues(); }
    // The base name of the entry an item stands for.
    QString EntryOf(int item) const
    {
        // Maps an item to its profile through the item's Desc; an item with no matching entry
        // gives an empty name.
        const int entry = controls->FindProfile(list->itemData(item).value<Desc>());
        return entry < 0 ? QString() : controls->m_Profiles[entry].BaseName();
    }

    RecordingRawMainWindow window;
    std::unique_ptr<CExposureSeries> series = MakeRawSeries(1);
    std::unique_ptr<CRawModule> dialog;
    CRawModuleProfileControls* controls = nullptr;
    GUI::CComboBox* list = nullptr;
};

// ---- Loading ----

TEST_F(RawModuleProfileTest, FirstOpeningCreatesTheCameraProfileAndTheSecondKeepsIt)
{
    // Nothing exists before the first load, so everything found afterwards was created by it.
    ASSERT_FALSE(QFileInfo::exists(UserPaths::familyFolder()));
    StdoutCapture capture;
    controls->LoadProfiles();
    const QString path = CameraPath("Unknown.prf");
    // The store log names the created file's path, which shows the file was written by this load.
    EXPECT_NE(capture.text().find(("SRawModuleData::Store() -> File: " + path).toStdString()), std::string::npos);
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QDir(CRawModuleProfile::CameraFolder()).entryList(QDir::Files), QStringList{"Unknown.prf"});

    QSettings file(path, QSettings::IniFormat);
    EXPECT_EQ(file.value("Header/iVersionMajor").toInt(), 1);
    EXPECT_EQ(file.value("Header/iVersionMinor").toInt(), 0);
    EXPECT_EQ(file.value("Header/strName").toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(file.value("Header/strHash").toString(), QStringLiteral("4dbc5decc1b539d7f7faff537bc06a74"));
    EXPECT_EQ(file.value("Header/iType").toInt(), 0);
    file.beginGroup("Param");
    const QStringList keys = file.childKeys();
    file.endGroup();
    int active = 0;
    // Counts the active float and bool values; the Param key count must equal that count, so no
    // inactive value is written, and each float holds its default.
    for (int i = 0; i < V::kFloatCount; ++i) {
        const auto e = V::EValueFloat(i);
        if (!RawContent::lists().activeFloatValues.Contains(e)) continue;
        ++active;
        SCOPED_TRACE(V::GetValueName(e).toStdString());
        ASSERT_TRUE(keys.contains(V::GetValueName(e)));
        EXPECT_FLOAT_EQ(file.value("Param/" + V::GetValueName(e)).toFloat(), *NeutralValues().GetValue(e));
    }
    for (int i = 0; i < V::kBoolCount; ++i)
        if (RawContent::lists().activeBoolValues.Contains(V::EValueBool(i))) ++active;
    EXPECT_EQ(keys.size(), active);

    ASSERT_EQ(controls->m_Profiles.size(), 1);
    EXPECT_EQ(controls->m_Profiles[0].BaseName(), QStringLiteral("Unknown"));
    EXPECT_EQ(Items(), QStringList{"Unknown"});
    EXPECT_EQ(controls->m_iAutomaticIndex, 0);
    // The automatic profile is known (index 0), but loading selects no item.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(controls->m_pLabel->text(), QStringLiteral("Profile (1):"));

    // The second opening finds the file: nothing is written again.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        // Moves the file's time three days back, so a rewrite would show as a new modification
        // time.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray bytes = FileBytes(path);
    StdoutCapture again;
    controls->LoadProfiles();
    // The second load logs no store and leaves the time and bytes unchanged.
    EXPECT_EQ(again.text().find("SRawModuleData::Store()"), std::string::npos);
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(controls->m_Profiles.size(), 1);
}

TEST_F(RawModuleProfileTest, TheCameraIdentificationNamesTheFileAndStaysInTheFolder)
{
    const struct
    {
        const char *make, *model;
        int iso;
        const char *file, *key;
    } cases[] = {
        {"Canon", "Canon EOS 5D", 100, "Canon EOS 5D - ISO 100.prf", "Canon_EOS_5D_-_ISO_100"},
        {"", "", -1, "Unknown.prf", "Unknown"},
        // Separators and dots of the camera data never reach the file name as such.
        {"", "../x", -1, "___x.prf", "___x"},
        {"", "a/../../b", -1, "a_______b.prf", "a_______b"},
    };
    // The folder is cleared for each case, so the only file is the one this case's camera created.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The automatic profile of the fixture's first load is removed here too; LoadProfiles
        // creates this case's profile.
        QDir(UserPaths::familyFolder()).removeRecursively();
        SetCamera(c.make, c.model, c.iso);
        controls->LoadProfiles();
        EXPECT_EQ(QDir(CRawModuleProfile::CameraFolder()).entryList(QDir::Files), QStringList{c.file});
        // The family folder's top level has no files, so no separator in the camera data moved the
        // file out of the camera folder.
        EXPECT_EQ(QDir(UserPaths::familyFolder()).entryList(QDir::Files), QStringList());
        ASSERT_EQ(controls->m_Profiles.size(), 1);
        // In the key, blanks are replaced by underscores: "Canon EOS 5D - ISO 100" becomes
        // "Canon_EOS_5D_-_ISO_100". In the file name each '.' and '/' is replaced: "a/../../b" has
        // seven such characters between a and b, giving seven underscores.
        EXPECT_EQ(controls->m_Profiles[0].GetDesc().strKey, QString(c.key));
        EXPECT_EQ(controls->m_iAutomaticIndex, 0);
        const SRawModuleData stored = ReadProfile(CameraPath(c.file));
        EXPECT_EQ(stored.strHash, CRawModuleProfile::CalcHash(c.file));
        // The stored name is the file name without ".prf".
        EXPECT_EQ(stored.strName, QString(c.file).chopped(4));
    }
}

TEST_F(RawModuleProfileTest, InvalidFilesAreSkippedWithTheirReasonAndLeftOnDisk)
{
    const QString userHash = CRawModuleProfile::CalcHash("UserProfile0.prf");
    const QString nikonHash = CRawModuleProfile::CalcHash("Nikon.prf");
    // The cases fail one check each: a hash belonging to another name, a user type in the camera
    // folder, an empty name, major version 0, and no header at all, where the name check fails
    // first.
    const struct
    {
        const char* what;
        const char* file;
        QString name, hash;
        int type, major;
        bool header;
        std::string reason;
    } cases[] = {
        {"a camera profile copied to another name", "Copy.prf", "Nikon", nikonHash, 0, 1, true,
         "strHash isn't valid: " + nikonHash.toStdString()},
        {"a user profile moved into the camera folder", "UserProfile0.prf", "Mein", userHash, 1, 1, true,
         "iType isn't valid: 1 - Expected: 0"},
        {"an empty name", "Empty.prf", "", CRawModuleProfile::CalcHash("Empty.prf"), 0, 1, true,
         "strName isn't valid: "},
        {"major version 0", "Old.prf", "Old", CRawModuleProfile::CalcHash("Old.prf"), 0, 0, true,
         "iVersionMajor isn't valid: 0"},
        {"no header at all", "Bare.prf", "", "", 0, 1, false, "strName isn't valid: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(UserPaths::familyFolder()).removeRecursively();
        const QString path = CameraPath(c.file);
        // A grain value makes each file a full profile, so only the header decides the refusal.
        WriteProfile(path, c.name, c.hash, c.type, c.major, {{"eFX_GRAIN", 0.5}}, c.header);
        const QByteArray bytes = FileBytes(path);
        StdoutCapture capture;
        controls->LoadProfiles();
        const std::string log = capture.text();
        // The log holds the reason line and then the refused file's name, each ending in a
        // newline.
        EXPECT_NE(log.find(c.reason + "\n"), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("Profile isn't valid: ") + c.file + "\n"), std::string::npos);
        // A refused file is left on disk byte for byte.
        EXPECT_EQ(FileBytes(path), bytes);
        // Only the automatic profile, created beside the refused file.
        EXPECT_EQ(Items(), QStringList{"Unknown"});
    }
}

TEST_F(RawModuleProfileTest, MissingValuesTakeTheDefaults)
{
    std::map<QString, double> half;
    int n = 0;
    // Takes every second active float, starting with the first (n++ % 2 == 0 at n = 0, 2, 4, ...),
    // so the file holds about half of them.
    for (int i = 0; i < V::kFloatCount; ++i)
        if (RawContent::lists().activeFloatValues.Contains(V::EValueFloat(i)) && n++ % 2 == 0)
            half[V::GetValueName(V::EValueFloat(i))] = 0.75;
    ASSERT_GT(half.size(), 1u);
    WriteValid(CRawModuleProfile::CameraFolder(), "Unknown.prf", "Half", 0, half);
    controls->LoadProfiles();
    ASSERT_EQ(controls->m_Profiles.size(), 1);
    const SRawModuleData& loaded = controls->m_Profiles[0].m_Data;
    EXPECT_EQ(loaded.strName, QStringLiteral("Half"));
    for (int i = 0; i < V::kFloatCount; ++i) {
        const auto e = V::EValueFloat(i);
        SCOPED_TRACE(V::GetValueName(e).toStdString());
        // Written values load as 0.75; every other value, active or not, falls back to its
        // default.
        const bool written = half.count(V::GetValueName(e)) > 0;
        EXPECT_FLOAT_EQ(*loaded.GetValue(e), written ? 0.75f : *NeutralValues().GetValue(e));
    }
}

TEST_F(RawModuleProfileTest, OrderUserFolderThenCameraFolderThenTheCreatedProfile)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Nikon D800.prf", "Nikon D800", 0);
    WriteValid(CRawModuleProfile::UserFolder(), "UserProfile0.prf", "Zebra", 1);
    WriteValid(CRawModuleProfile::UserFolder(), "UserProfile1.prf", "alpha", 1);
    controls->LoadProfiles();
    QStringList order;
    // Entries are labelled by type digit and base name, which shows the loading order: user folder
    // first, then camera folder, then the created automatic profile.
    for (const CRawModuleProfile& p : controls->m_Profiles) order << QString::number(p.m_Data.iType) + p.BaseName();
    ASSERT_EQ(order.size(), 4);
    EXPECT_TRUE(order[0].startsWith("1UserProfile") && order[1].startsWith("1UserProfile")) << order.join(',').toStdString();
    EXPECT_EQ(order[2], QStringLiteral("0Nikon D800"));
    EXPECT_EQ(order[3], QStringLiteral("0Unknown"));
    // The list: user profiles by lower-case name, a separator, the camera profiles.
    EXPECT_EQ(Items(), (QStringList{"alpha", "Zebra", "---", "Nikon D800", "Unknown"}));
    // The list index of Unknown: two user items, the separator at 2, Nikon D800 at 3, Unknown at
    // 4.
    EXPECT_EQ(controls->m_iAutomaticIndex, 4);
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(controls->m_pLabel->text(), QStringLiteral("Profile (4):"));
    // Index 2 is skipped: the separator carries no Desc.
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE(i);
        const Desc d = list->itemData(i).value<Desc>();
        EXPECT_EQ(d.iType, i < 2 ? 1 : 0);
        EXPECT_GE(controls->FindProfile(d), 0);
    }
    // UserProfile0 and UserProfile1 are taken, so 2 is the lowest free number.
    EXPECT_EQ(controls->m_strFreeUserProfileName, QStringLiteral("UserProfile2.prf"));
}

TEST_F(RawModuleProfileTest, CameraProfilesAloneHaveNoSeparatorAndAreSorted)
{
    for (const char* name : {"b Camera", "C Camera", "a Camera"})
        WriteValid(CRawModuleProfile::CameraFolder(), QString(name) + ".prf", name, 0);
    controls->LoadProfiles();
    // Sorting ignores case: "a", "b", "C". With no user profiles there is no separator.
    EXPECT_EQ(Items(), (QStringList{"a Camera", "b Camera", "C Camera", "Unknown"}));
    // With no user files at all, number 0 is free.
    EXPECT_EQ(controls->m_strFreeUserProfileName, QStringLiteral("UserProfile0.prf"));
}

TEST_F(RawModuleProfileTest, BlanksAndUnderscoresShareOneKey)
{
    // The camera's identification "A B" matches an existing file, so no profile is created.
    SetCamera("", "A B", -1);
    WriteValid(CRawModuleProfile::CameraFolder(), "A B.prf", "A B", 0, {{"eFX_GRAIN", 0.2}});
    WriteValid(CRawModuleProfile::CameraFolder(), "A_B.prf", "A_B", 0, {{"eFX_GRAIN", 0.4}});
    controls->LoadProfiles();
    // "A B.prf" and "A_B.prf" share the key "A_B", and both stay in the list.
    ASSERT_EQ(controls->m_Profiles.size(), 2);   // the camera's profile exists: nothing created
    EXPECT_EQ(Items(), (QStringList{"A B", "A_B"}));
    EXPECT_EQ(controls->m_pLabel->text(), QStringLiteral("Profile (2):"));
    const CRawModuleProfile& first = controls->m_Profiles[0];
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        // Selecting -1 first makes the next selection a real change, even when it repeats the
        // index.
        list->setCurrentIndex(-1);
        list->setCurrentIndex(item);
        // Both items resolve to the first entry with that key, so both load its grain of 0.2.
        EXPECT_EQ(controls->m_CurrentProfile.BaseName(), first.BaseName());
        EXPECT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), *first.m_Data.GetValue(V::eFX_GRAIN));
    }
}

TEST_F(RawModuleProfileTest, TheFreeUserNameIsTheLowestUnusedNumber)
{
    // Numbers 0, 2 and 3 are taken; the gap at 1 is found.
    for (int k : {0, 2, 3}) WriteValid(CRawModuleProfile::UserFolder(), QString("UserProfile%1.prf").arg(k), "U", 1);
    controls->LoadProfiles();
    EXPECT_EQ(controls->m_strFreeUserProfileName, QStringLiteral("UserProfile1.prf"));

    Prompt prompt("Noch eins");
    list->setCurrentIndex(0);
    controls->UpdateButtons();
    // Adding takes UserProfile1, so 0 to 3 are now all taken and 4 is next.
    controls->m_pAddButton->click();
    EXPECT_TRUE(QFileInfo(UserPath("UserProfile1.prf")).isFile());
    EXPECT_EQ(controls->m_strFreeUserProfileName, QStringLiteral("UserProfile4.prf"));
}

TEST_F(RawModuleProfileTest, TwoHundredFiftyUserProfilesLeaveNoRoom)
{
    // Header-only files: the values come from the defaults, which keeps the 250 files small.
    for (int k = 0; k < 250; ++k) WriteValid(CRawModuleProfile::UserFolder(), QString("UserProfile%1.prf").arg(k), "U", 1);
    // 250 user profiles (0 to 249) and the created Unknown make 251 entries.
    controls->LoadProfiles();
    EXPECT_EQ(controls->m_Profiles.size(), 251);
    // With no free number the name stays empty, and adding is refused.
    EXPECT_TRUE(controls->m_strFreeUserProfileName.isEmpty());
    EXPECT_EQ(controls->m_pLabel->text(), QStringLiteral("Profile (251):"));

    Questions questions;
    Prompt prompt("Mein Profil");
    StdoutCapture capture;
    // The click still logs the add slot, but only the information box appears: the prompt never
    // runs and no file is written.
    controls->m_pAddButton->click();
    EXPECT_NE(capture.text().find("CRawModuleProfileControls::OnAddUserProfile()\n"), std::string::npos);
    EXPECT_EQ(questions.asked,
              QStringList{QString::fromUtf8("Information|Es können keine weiteren User Profile hinzugefügt werden.")});
    // An information box with an empty accept text and only "Ok".
    EXPECT_EQ(questions.buttons, QStringList{"|Ok"});
    EXPECT_EQ(prompt.runs, 0);
    EXPECT_EQ(QDir(CRawModuleProfile::UserFolder()).entryList(QDir::Files).size(), 250);
    EXPECT_EQ(controls->m_Profiles.size(), 251);
}

// ---- The row ----

TEST_F(RawModuleProfileTest, TheRowHoldsItsWidgetsLeftToRight)
{
    controls->LoadProfiles();
    dialog->show();
    QApplication::processEvents();
    const QList<QWidget*> row = {controls->m_pAddButton,  controls->m_pLabel,
                                 controls->m_pResetButton, controls->m_pResetToProfileButton,
                                 list,                     controls->m_pSaveButton,
                                 controls->m_pAutoProfileButton};
    // Each widget's right edge lies left of the next widget's left edge, so the row runs in this
    // order.
    for (int i = 1; i < row.size(); ++i) EXPECT_LT(row[i - 1]->geometry().right(), row[i]->geometry().left()) << i;
    // The row itself, item by item: spacers and spacings as sizes, widgets by name.
    auto* outer = qobject_cast<QVBoxLayout*>(controls->layout());
    ASSERT_NE(outer, nullptr);
    auto* layout = qobject_cast<QHBoxLayout*>(outer->itemAt(0)->layout());
    ASSERT_NE(layout, nullptr);
    QStringList items;
    // Widgets are named by object name (the label by role), spacers by their size hint as width x
    // height.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget())
            items << (w == controls->m_pLabel ? QStringLiteral("label") : w->objectName());
        else if (QSpacerItem* spacer = item->spacerItem())
            items << QStringLiteral("%1x%2").arg(spacer->sizeHint().width()).arg(spacer->sizeHint().height());
    }
    EXPECT_EQ(items, (QStringList{"10x36", "raw_profile_add", "52x0", "label", "13x0", "raw_profile_reset_defaults",
                                  "raw_profile_reset_profile", "raw_profile_list", "raw_profile_save", "52x0",
                                  "raw_profile_auto", "10x36"}));

    const struct
    {
        GUI::CPushButton* button;
        const char *icon, *tip;
    } buttons[] = {
        {controls->m_pAddButton, "RawProfileNew", "tooltip Raw Adjust Window Add User Profile"},
        {controls->m_pResetButton, "RAWunbearbeitet", "tooltip Raw Adjust Window Reset To Defaults"},
        {controls->m_pResetToProfileButton, "RAWreset", "tooltip Raw Adjust Window Reset To Profile"},
        {controls->m_pSaveButton, "RAWsave", "tooltip Raw Adjust Window Save Profile"},
        {controls->m_pAutoProfileButton, "AutoProfile", "tooltip Raw Adjust Window Set Auto Profile"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.icon);
        // Minimum, maximum and current size are all 26 x 26, so the buttons cannot grow with the
        // row.
        EXPECT_EQ(b.button->size(), QSize(26, 26));
        EXPECT_EQ(b.button->minimumSize(), QSize(26, 26));
        EXPECT_EQ(b.button->maximumSize(), QSize(26, 26));
        EXPECT_EQ(b.button->icon().name(), QString(b.icon));
        EXPECT_FALSE(b.button->icon().isNull());
        // Every tooltip is the text wrapped in the same H4 paragraph markup with an empty
        // paragraph after it.
        EXPECT_EQ(b.button->toolTip(), QStringLiteral("<H4><p>%1</p></H4><p></p>").arg(b.tip));
    }
    EXPECT_EQ(list->maxVisibleItems(), 30);
    EXPECT_EQ(list->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    EXPECT_EQ(list->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(controls->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST_F(RawModuleProfileTest, ShowingTheDialogSelectsTheAutomaticProfile)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Unknown.prf", "Unknown", 0, {{"eFX_GRAIN", 0.25}});
    WriteValid(CRawModuleProfile::CameraFolder(), "Other.prf", "Other", 0);
    controls->LoadProfiles();
    // Sorted, "Other" comes first, so Unknown is at index 1.
    ASSERT_EQ(controls->m_iAutomaticIndex, 1);
    QSignalSpy selected(controls, &CRawModuleProfileControls::SigProfileDataSet);
    dialog->show();
    // Showing the dialog selects the automatic item and loads its values, including the grain of
    // 0.25 and its name.
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(controls->m_CurrentProfile.BaseName(), QStringLiteral("Unknown"));
    EXPECT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), 0.25f);
    EXPECT_EQ(Values().strName, QStringLiteral("Unknown"));
    // Loading the profile also leaves a new preview calculation pending.
    EXPECT_TRUE(dialog->Image()->IsPending());   // flags 7: recalculated
    ASSERT_EQ(selected.size(), 1);
    // One SigProfileDataSet with both arguments true, as for any selection.
    EXPECT_EQ(selected[0], (QList<QVariant>{true, true}));
}

TEST_F(RawModuleProfileTest, SelectingLoadsTheEntryOrTheDefaults)
{
    WriteValid(CRawModuleProfile::UserFolder(), "UserProfile0.prf", "Mein", 1, {{"eFX_GRAIN", 0.25}});
    controls->LoadProfiles();
    ASSERT_EQ(Items(), (QStringList{"Mein", "---", "Unknown"}));
    QSignalSpy spy(controls, &CRawModuleProfileControls::SigProfileDataSet);
    // Index 1 is the separator and -1 is no item: both load the defaults and leave no current
    // profile, but still send the signal.
    const struct
    {
        int index;
        const char *baseName, *log;
        float grain;
    } cases[] = {
        {0, "UserProfile0", "GCRawModuleProfileControls::OnProfileSelected() -> Index: 0\n", 0.25f},
        {1, "", "GCRawModuleProfileControls::OnProfileSelected() -> Index: 1\n", *NeutralValues().GetValue(V::eFX_GRAIN)},
        {2, "Unknown", "GCRawModuleProfileControls::OnProfileSelected() -> Index: 2\n", *NeutralValues().GetValue(V::eFX_GRAIN)},
        {-1, "", "GCRawModuleProfileControls::OnProfileSelected() -> Index: -1\n", *NeutralValues().GetValue(V::eFX_GRAIN)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        spy.clear();
        StdoutCapture capture;
        list->setCurrentIndex(c.index);
        EXPECT_NE(capture.text().find(c.log), std::string::npos);
        EXPECT_EQ(controls->m_CurrentProfile.BaseName(), QString(c.baseName));
        EXPECT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), c.grain);
        // For those two cases the whole record equals the defaults, not only the grain.
        if (*c.baseName == 0) EXPECT_EQ(Values(), NeutralValues());
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0], (QList<QVariant>{true, true}));
    }
}

TEST_F(RawModuleProfileTest, ButtonsFollowTheSelectionAndTheValues)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Other.prf", "Other", 0);
    controls->LoadProfiles();
    ASSERT_EQ(Items(), (QStringList{"Other", "Unknown"}));
    // Auto is on only when a profile other than the automatic one is current. Reset to defaults,
    // reset to profile and save are on only when a profile is current and its values were edited.
    // Add is always on.
    const struct
    {
        const char* what;
        int current;
        bool changed;
        bool autoOn, defaultsOn, profileOn, saveOn;
    } cases[] = {
        {"no current item", -1, false, false, false, false, false},
        {"no current item, changed values", -1, true, false, false, false, false},
        {"the automatic profile, unchanged", 1, false, false, false, false, false},
        {"the automatic profile, changed", 1, true, false, true, true, true},
        {"another profile, unchanged", 0, false, true, false, false, false},
        {"another profile, changed", 0, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Selecting an item loads its profile and wipes the previous case's edit; the two -1 cases
        // have no profile current either way.
        list->setCurrentIndex(c.current);
        if (c.changed) *Values().GetValue(V::eEXPOSE_EV) = Changed();
        controls->UpdateButtons();
        EXPECT_EQ(controls->m_pAutoProfileButton->isEnabled(), c.autoOn);
        EXPECT_EQ(controls->m_pResetButton->isEnabled(), c.defaultsOn);
        EXPECT_EQ(controls->m_pResetToProfileButton->isEnabled(), c.profileOn);
        EXPECT_EQ(controls->m_pSaveButton->isEnabled(), c.saveOn);
        EXPECT_TRUE(controls->m_pAddButton->isEnabled());
    }
    // The automatic-profile button brings the camera's profile back.
    list->setCurrentIndex(0);
    controls->UpdateButtons();
    // With "Other" current the auto button is enabled, and clicking it selects the automatic item
    // at index 1.
    controls->m_pAutoProfileButton->click();
    EXPECT_EQ(list->currentIndex(), 1);
}

TEST_F(RawModuleProfileTest, ResetToProfileAsksAndRestoresTheStoredValues)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Unknown.prf", "Unknown", 0, {{"eFX_GRAIN", 0.25}});
    controls->LoadProfiles();
    list->setCurrentIndex(0);
    QSignalSpy spy(controls, &CRawModuleProfileControls::SigProfileDataSet);
    // The grain is edited to 0.5 each round. "No" keeps it and sends nothing; "Yes" restores the
    // stored 0.25 and sends one signal.
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer);
        spy.clear();
        *Values().GetValue(V::eFX_GRAIN) = 0.5f;
        controls->UpdateButtons();
        Questions questions(answer);
        controls->m_pResetToProfileButton->click();
        EXPECT_EQ(questions.asked, QStringList{QString::fromUtf8(
                                       "Einstellungen zurücksetzen|Sollen die Einstellungen auf die gespeicherten "
                                       "Werte zurückgesetzt werden?")});
        EXPECT_EQ(questions.buttons, QStringList{"Ja|Nein"});
        EXPECT_EQ(spy.size(), answer == QMessageBox::Yes ? 1 : 0);
        EXPECT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), answer == QMessageBox::Yes ? 0.25f : 0.5f);
    }
    // The spy is cleared each round, so this entry comes from the "Yes" round.
    EXPECT_EQ(spy[0], (QList<QVariant>{true, true}));
}

TEST_F(RawModuleProfileTest, SaveWritesTheDialogValuesIntoTheSelectedProfile)
{
    WriteValid(CRawModuleProfile::UserFolder(), "UserProfile0.prf", "Mein", 1);
    controls->LoadProfiles();
    list->setCurrentIndex(0);
    *Values().GetValue(V::eEXPOSE_EV) = Changed();
    *Values().GetValue(V::eFX_GRAIN) = 0.375f;
    controls->UpdateButtons();
    QSignalSpy spy(controls, &CRawModuleProfileControls::SigProfileDataSet);
    {
        // The answer "No" writes nothing: the file still holds the default grain.
        Questions no(QMessageBox::No);
        controls->m_pSaveButton->click();
        EXPECT_EQ(no.asked,
                  QStringList{"Einstellungen speichern|Sollen die Einstellungen gespeichert werden?"});
        EXPECT_FLOAT_EQ(*ReadProfile(UserPath("UserProfile0.prf")).GetValue(V::eFX_GRAIN),
                        *NeutralValues().GetValue(V::eFX_GRAIN));
        EXPECT_EQ(spy.size(), 0);
    }
    Questions yes;
    controls->m_pSaveButton->click();
    const SRawModuleData stored = ReadProfile(UserPath("UserProfile0.prf"));
    // "Yes" writes the dialog values while keeping the profile's name, user type and the hash of
    // its file name.
    EXPECT_EQ(stored, Values());
    EXPECT_FLOAT_EQ(*stored.GetValue(V::eFX_GRAIN), 0.375f);
    EXPECT_EQ(stored.strName, QStringLiteral("Mein"));
    EXPECT_EQ(stored.iType, 1);
    EXPECT_EQ(stored.strHash, CRawModuleProfile::CalcHash("UserProfile0.prf"));
    EXPECT_EQ(controls->m_Profiles[0].m_Data, Values());
    EXPECT_EQ(controls->m_CurrentProfile.m_Data, Values());
    ASSERT_EQ(spy.size(), 1);
    // A save signals false, false, unlike a selection's true, true.
    EXPECT_EQ(spy[0], (QList<QVariant>{false, false}));
    controls->UpdateButtons();
    // After the save the values equal the stored profile, so the save button turns off.
    EXPECT_FALSE(controls->m_pSaveButton->isEnabled());

    // With no profile selected nothing is written, whatever the answer.
    list->setCurrentIndex(-1);
    *Values().GetValue(V::eFX_GRAIN) = 0.125f;
    const QByteArray bytes = FileBytes(UserPath("UserProfile0.prf"));
    // The slot is called directly because the button is off: with no profile selected it writes
    // nothing and creates no file.
    QMetaObject::invokeMethod(controls, "OnSaveProfile");
    EXPECT_EQ(FileBytes(UserPath("UserProfile0.prf")), bytes);
    EXPECT_EQ(QDir(CRawModuleProfile::CameraFolder()).entryList(QDir::Files), QStringList{"Unknown.prf"});
}

TEST_F(RawModuleProfileTest, ClosingAsksOnlyWhenTheProfileValuesChanged)
{
    controls->LoadProfiles();
    dialog->show();   // the automatic camera profile becomes current
    ASSERT_EQ(controls->m_CurrentProfile.BaseName(), QStringLiteral("Unknown"));
    {
        Questions none;
        // Unchanged values: closing asks nothing.
        controls->AskSaveProfile();
        EXPECT_TRUE(none.asked.isEmpty());
    }
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer);
        *Values().GetValue(V::eEXPOSE_EV) = Changed(answer == QMessageBox::Yes ? 0.2f : 0.1f);
        Questions questions(answer);
        controls->AskSaveProfile();
        EXPECT_EQ(questions.asked, QStringList{"Profil speichern|Soll das Profil gespeichert werden?"});
        // "No" leaves the file at the default exposure; "Yes" writes the edited value into the
        // camera profile.
        EXPECT_FLOAT_EQ(*ReadProfile(CameraPath("Unknown.prf")).GetValue(V::eEXPOSE_EV),
                        answer == QMessageBox::Yes ? Changed(0.2f) : *NeutralValues().GetValue(V::eEXPOSE_EV));
    }
}

TEST_F(RawModuleProfileTest, ResetToDefaultsThenClosingWritesTheDefaultsIntoTheProfile)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Unknown.prf", "Unknown", 0, {{"eFX_GRAIN", 0.25}});
    controls->LoadProfiles();
    dialog->show();
    ASSERT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), 0.25f);
    Questions questions;
    // The first recorded question is the reset's own; after it the values are the defaults, but
    // the profile's name is kept.
    controls->m_pResetButton->click();   // the dialog's own question, answered yes
    EXPECT_EQ(Values(), NeutralValues());
    EXPECT_EQ(Values().strName, QStringLiteral("Unknown"));
    // The reset starts a new preview calculation; while it runs the dialog would refuse to close.
    ASSERT_TRUE(WaitUntilIdle(*dialog));   // the reset recalculates the preview
    dialog->reject();
    // The second question comes from closing; answered yes, it writes the defaults over the stored
    // grain.
    ASSERT_EQ(questions.asked.size(), 2);
    EXPECT_EQ(questions.asked[1], QStringLiteral("Profil speichern|Soll das Profil gespeichert werden?"));
    const SRawModuleData stored = ReadProfile(CameraPath("Unknown.prf"));
    EXPECT_EQ(stored, NeutralValues());
    EXPECT_EQ(stored.strName, QStringLiteral("Unknown"));
    EXPECT_EQ(stored.strHash, CRawModuleProfile::CalcHash("Unknown.prf"));
}

// ---- The list menu ----

TEST_F(RawModuleProfileTest, TheMenuOffersWhatSuitsTheItemAndOpensAboveTheClick)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Other.prf", "Other", 0);
    controls->LoadProfiles();
    list->setCurrentIndex(1);   // Unknown
    struct Seen
    {
        QStringList texts, icons;
        QList<int> data;
        QList<bool> enabled;
        QPoint topLeft;
        int height = 0;
    };
    std::vector<Seen> seen;
    // The fake menu records what is offered and where, and returns null, as when nothing is
    // chosen.
    CRawModuleProfileControls::SetMenuExec([&](QMenu& menu, const QPoint& topLeft) -> QAction* {
        Seen s;
        for (QAction* a : menu.actions()) {
            s.texts << a->text();
            s.icons << a->icon().name();
            s.data << a->data().toInt();
            s.enabled << a->isEnabled();
        }
        s.topLeft = topLeft;
        s.height = menu.height();
        seen.push_back(s);
        return nullptr;
    });
    // Only two items exist, so the clicks on index 2 and -1 fall outside the list and open no
    // menu.
    emit list->SigContextMenu(1, QPoint(300, 400));
    emit list->SigContextMenu(0, QPoint(10, 20));
    emit list->SigContextMenu(2, QPoint(10, 20));
    emit list->SigContextMenu(-1, QPoint(10, 20));
    ASSERT_EQ(seen.size(), 2u);   // no menu outside the list
    const QStringList texts = {QString::fromUtf8("Auswählen"), "Umbennen", QString::fromUtf8("Löschen")};
    for (const Seen& s : seen) {
        EXPECT_EQ(s.texts, texts);
        EXPECT_EQ(s.icons, (QStringList{"RAWProfileActivate", "RAWProfileRename", "RAWProfileDelete"}));
        EXPECT_EQ(s.data, (QList<int>{0, 1, 2}));
        EXPECT_GT(s.height, 0);
    }
    // On the current item, Select and Delete are off; only Rename stays on.
    EXPECT_EQ(seen[0].enabled, (QList<bool>{false, true, false}));   // the current item
    EXPECT_EQ(seen[1].enabled, (QList<bool>{true, true, true}));
    // The menu opens above the click: its top is the click's y minus the menu's height.
    EXPECT_EQ(seen[0].topLeft, QPoint(300, 400 - seen[0].height));

    // "Select" makes the item current.
    CRawModuleProfileControls::SetMenuExec([](QMenu& menu, const QPoint&) { return menu.actions().at(0); });
    // Choosing the first action makes the clicked item current and loads its profile.
    emit list->SigContextMenu(0, QPoint(10, 20));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(controls->m_CurrentProfile.BaseName(), QStringLiteral("Other"));
}

TEST_F(RawModuleProfileTest, RenameKeepsTheFileAndReselectsTheCurrentItem)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Other.prf", "Other", 0);
    WriteValid(CRawModuleProfile::CameraFolder(), "Unknown.prf", "Unknown", 0, {{"eFX_GRAIN", 0.25}});
    controls->LoadProfiles();
    list->setCurrentIndex(Item("Unknown"));
    *Values().GetValue(V::eFX_GRAIN) = 0.5f;   // an unsaved edit: the reselection discards it
    // Every menu below answers with Rename.
    CRawModuleProfileControls::SetMenuExec([](QMenu& menu, const QPoint&) { return menu.actions().at(1); });
    {
        // A blank name is refused after the prompt runs once: the file, the list and the unsaved
        // edit all stay as they were.
        Prompt blank("   ");
        emit list->SigContextMenu(Item("Other"), QPoint(10, 20));
        EXPECT_EQ(blank.runs, 1);
        EXPECT_EQ(ReadProfile(CameraPath("Other.prf")).strName, QStringLiteral("Other"));
        EXPECT_EQ(Items(), (QStringList{"Other", "Unknown"}));
        EXPECT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), 0.5f);
    }
    {
        // A cancelled prompt changes nothing either.
        Prompt cancelled("Neu", false);
        emit list->SigContextMenu(Item("Other"), QPoint(10, 20));
        EXPECT_EQ(ReadProfile(CameraPath("Other.prf")).strName, QStringLiteral("Other"));
    }
    Prompt prompt("Neu");
    emit list->SigContextMenu(Item("Other"), QPoint(10, 20));
    EXPECT_EQ(prompt.title, QStringLiteral("Profil umbennen"));
    EXPECT_EQ(prompt.label, QStringLiteral("Vergeben sie einen Namen:"));
    EXPECT_EQ(prompt.initial, QStringLiteral("Other"));
    EXPECT_EQ(prompt.ok, QStringLiteral("OK"));
    EXPECT_EQ(prompt.cancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(prompt.styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));

    // A rename changes only strName inside the file: the file names stay the same, so the hash
    // still fits.
    EXPECT_EQ(QDir(CRawModuleProfile::CameraFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Other.prf", "Unknown.prf"}));
    const SRawModuleData renamed = ReadProfile(CameraPath("Other.prf"));
    EXPECT_EQ(renamed.strName, QStringLiteral("Neu"));
    EXPECT_EQ(renamed.strHash, CRawModuleProfile::CalcHash("Other.prf"));
    EXPECT_EQ(Items(), (QStringList{"Neu", "Unknown"}));
    // After the list is rebuilt the current item is selected again, which reloads the stored 0.25
    // over the unsaved 0.5.
    EXPECT_EQ(list->currentIndex(), Item("Unknown"));
    EXPECT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), 0.25f);
    // Still valid at the next opening, under its new name.
    controls->LoadProfiles();
    EXPECT_EQ(Items(), (QStringList{"Neu", "Unknown"}));
}

TEST_F(RawModuleProfileTest, DeleteRemovesTheFileAndTheCameraProfileComesBack)
{
    WriteValid(CRawModuleProfile::UserFolder(), "UserProfile0.prf", "Mein", 1, {{"eFX_GRAIN", 0.25}});
    controls->LoadProfiles();
    ASSERT_EQ(Items(), (QStringList{"Mein", "---", "Unknown"}));
    list->setCurrentIndex(0);
    // Every menu below answers with Delete; the click is on Unknown while the user profile is
    // current.
    CRawModuleProfileControls::SetMenuExec([](QMenu& menu, const QPoint&) { return menu.actions().at(2); });
    {
        Questions no(QMessageBox::No);
        emit list->SigContextMenu(2, QPoint(10, 20));
        EXPECT_EQ(no.asked, QStringList{QString::fromUtf8("Profil löschen|Soll das Profil wirklich gelöscht werden?")});
        EXPECT_TRUE(QFileInfo(CameraPath("Unknown.prf")).isFile());
    }
    Questions yes;
    emit list->SigContextMenu(2, QPoint(10, 20));
    // "Yes" removes the file and the entry; with the camera profile gone the automatic index
    // becomes -1, and the user profile stays current.
    EXPECT_FALSE(QFileInfo::exists(CameraPath("Unknown.prf")));
    EXPECT_EQ(Items(), QStringList{"Mein"});
    EXPECT_EQ(controls->m_Profiles.size(), 1);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(controls->m_CurrentProfile.BaseName(), QStringLiteral("UserProfile0"));
    EXPECT_EQ(controls->m_iAutomaticIndex, -1);
    EXPECT_EQ(controls->m_pLabel->text(), QStringLiteral("Profile (1):"));

    // The next load creates the camera profile again.
    controls->LoadProfiles();
    EXPECT_TRUE(QFileInfo(CameraPath("Unknown.prf")).isFile());
    EXPECT_EQ(Items(), (QStringList{"Mein", "---", "Unknown"}));
}

TEST_F(RawModuleProfileTest, AFileThatCannotBeRemovedKeepsItsEntry)
{
    WriteValid(CRawModuleProfile::CameraFolder(), "Other.prf", "Other", 0);
    controls->LoadProfiles();
    list->setCurrentIndex(Item("Unknown"));
    // A folder now stands where the file was, with something in it: no removal can take it (root included).
    ASSERT_TRUE(QFile::remove(CameraPath("Other.prf")));
    // A folder that is not empty now stands under the profile's file name, so removing it fails.
    ASSERT_TRUE(QDir().mkpath(CameraPath("Other.prf")));
    WriteValid(CameraPath("Other.prf"), "inner.prf", "inner", 0);
    CRawModuleProfileControls::SetMenuExec([](QMenu& menu, const QPoint&) { return menu.actions().at(2); });
    Questions yes;
    StdoutCapture capture;
    emit list->SigContextMenu(Item("Other"), QPoint(10, 20));
    // The failure is logged, and the entry, the list and the current item all stay.
    EXPECT_NE(capture.text().find("CRawModuleProfile::Remove() -> Failed: "), std::string::npos);
    EXPECT_EQ(Items(), (QStringList{"Other", "Unknown"}));
    EXPECT_EQ(controls->m_Profiles.size(), 2);
    EXPECT_EQ(list->currentIndex(), Item("Unknown"));
}

// ---- Adding ----

TEST_F(RawModuleProfileTest, AddingCreatesAUserProfileWithTheDefaultsAndSelectsIt)
{
    controls->LoadProfiles();
    dialog->show();
    *Values().GetValue(V::eFX_GRAIN) = 0.5f;   // shown before: the new profile does not take it
    QSignalSpy update(controls, &CRawModuleProfileControls::SigUpdate);
    {
        // Both prompts are alive here: the cancelled one answers the first click, and the blank
        // one replaces the hook for the second.
        Prompt cancelled("Mein Profil", false);
        controls->m_pAddButton->click();
        Prompt blank("");
        controls->m_pAddButton->click();
        EXPECT_EQ(blank.runs, 1);
        // Neither attempt even creates the user folder, and neither sends SigUpdate.
        EXPECT_FALSE(QFileInfo::exists(CRawModuleProfile::UserFolder()));
        EXPECT_EQ(update.size(), 0);
        EXPECT_EQ(controls->m_Profiles.size(), 1);
    }
    Prompt prompt("Mein Profil");
    StdoutCapture capture;
    controls->m_pAddButton->click();
    EXPECT_NE(capture.text().find("CRawModuleProfileControls::OnAddUserProfile()\n"), std::string::npos);
    EXPECT_EQ(prompt.title, QString::fromUtf8("User Profil hinzufügen"));
    EXPECT_EQ(prompt.label, QStringLiteral("Vergeben sie einen Namen:"));
    EXPECT_EQ(prompt.initial, QStringLiteral("Mein Profil"));
    EXPECT_EQ(prompt.styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));

    const SRawModuleData stored = ReadProfile(UserPath("UserProfile0.prf"));
    EXPECT_EQ(stored.iType, 1);
    EXPECT_EQ(stored.strName, QStringLiteral("Mein Profil"));
    EXPECT_EQ(stored.strHash, CRawModuleProfile::CalcHash("UserProfile0.prf"));
    EXPECT_EQ(stored.iVersionMajor, 1);
    // The new profile holds the defaults, not the 0.5 grain edited before, and takes the lowest
    // free file name, UserProfile0.
    EXPECT_EQ(stored, NeutralValues());
    EXPECT_EQ(Items(), (QStringList{"Mein Profil", "---", "Unknown"}));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(controls->m_CurrentProfile.BaseName(), QStringLiteral("UserProfile0"));
    EXPECT_EQ(Values(), NeutralValues());
    EXPECT_EQ(Values().strName, QStringLiteral("Mein Profil"));
    ASSERT_EQ(update.size(), 1);
    // The new profile becomes current and sends one SigUpdate carrying 4.
    EXPECT_EQ(update[0][0].toUInt(), 4u);
    // Number 0 is now taken, so 1 is free.
    EXPECT_EQ(controls->m_strFreeUserProfileName, QStringLiteral("UserProfile1.prf"));
}

// ---- Writes that fail ----

TEST_F(RawModuleProfileTest, AFailedWriteIsReportedAndNotTakenAsSaved)
{
    WriteValid(CRawModuleProfile::UserFolder(), "UserProfile0.prf", "Mein", 1);
    controls->LoadProfiles();
    list->setCurrentIndex(0);
    // The user folder replaced by a plain file: every write below it fails, for root as well.
    const QString folder = CRawModuleProfile::UserFolder();
    // A plain file now stands where the user folder was, so every write below it fails.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const QString failed = QString::fromUtf8("Information|Das Profil konnte nicht gespeichert werden.");
    *Values().GetValue(V::eFX_GRAIN) = 0.5f;
    QSignalSpy spy(controls, &CRawModuleProfileControls::SigProfileDataSet);
    {
        Questions questions;
        controls->UpdateButtons();
        controls->m_pSaveButton->click();
        // The first question confirms the save, the second reports the failure.
        EXPECT_EQ(questions.asked.value(1), failed);
        EXPECT_EQ(questions.buttons.value(1), QStringLiteral("|Ok"));
        EXPECT_EQ(spy.size(), 0);
        // Neither the profile nor the dialog pretend the values were saved.
        EXPECT_FLOAT_EQ(*controls->m_Profiles[0].m_Data.GetValue(V::eFX_GRAIN), *NeutralValues().GetValue(V::eFX_GRAIN));
        EXPECT_FLOAT_EQ(*Values().GetValue(V::eFX_GRAIN), 0.5f);
        controls->UpdateButtons();
        // The profile keeps its old values, so the dialog's edit still differs from it and save
        // stays enabled.
        EXPECT_TRUE(controls->m_pSaveButton->isEnabled());
    }
    {
        Questions questions;
        controls->AskSaveProfile();
        // Asking on close meets the same failure as its second question.
        EXPECT_EQ(questions.asked.value(1), failed);
    }
    {
        Questions questions;
        Prompt prompt("Neu");
        CRawModuleProfileControls::SetMenuExec([](QMenu& menu, const QPoint&) { return menu.actions().at(1); });
        emit list->SigContextMenu(0, QPoint(10, 20));
        // For a rename the prompt gives the name, so the failure report is the only question, and
        // the list keeps "Mein".
        EXPECT_EQ(questions.asked, QStringList{failed});
        EXPECT_EQ(Items().value(0), QStringLiteral("Mein"));
    }
    {
        Questions questions;
        Prompt prompt("Zweites");
        StdoutCapture capture;
        controls->m_pAddButton->click();
        // Adding tries UserProfile1, the free name found at load time, logs the failed save and
        // reports it.
        EXPECT_NE(capture.text().find("CRawModuleProfile::Save() -> Failed: " + UserPath("UserProfile1.prf").toStdString()),
                  std::string::npos);
        EXPECT_EQ(questions.asked, QStringList{failed});
        // The failed add leaves the entry count at the 2 from loading and the list unchanged.
        EXPECT_EQ(controls->m_Profiles.size(), 2);
        EXPECT_EQ(Items(), (QStringList{"Mein", "---", "Unknown"}));
    }
}

}  // namespace
