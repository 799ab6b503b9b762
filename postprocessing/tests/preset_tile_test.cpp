// The preset tile: its buttons, its binding to a preset file, the favourites list, the button slots with
// their questions, and its preview.
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "pipeline_test_support.h"
#include "post_processing.h"
#include "presets_test_support.h"

#include "common/message_answer_hook.h"
#include "common/tests/test_doubles.h"
#include "common/user_paths.h"
#include "hdr_exposure_label.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The markup every tile button's tooltip is expected to wrap around its text.
QString Tip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

class PresetTileTest : public testing::Test
{
protected:
    // Selected before each test, because the checks below expect named icons that are not null.
    void SetUp() override { Resources::selectIconTheme(); }

    // The tile has no parent and is owned by the returned pointer; the preset is loaded before the
    // test touches it.
    std::unique_ptr<HDRPresetGroupBox> Tile(const QString& path, bool editable = true)
    {
        auto tile = std::make_unique<HDRPresetGroupBox>(nullptr, editable);
        tile->LoadPreset(path);
        return tile;
    }

    // Fresh for each test. The tests read what the tile reported from main.usage and statistics,
    // and steer the safety question through options.safety.
    ProgramFolder program;
    FakePresetsMainWindow main;
    FakePresetsOptions options;
    FakePresetsStatistics statistics;
};

// What the modal hook saw of one input dialog.
struct DialogSeen
{
    // label is stored trimmed, so the expected texts carry no surrounding whitespace.
    QString title, label, text, ok, cancel, sheet;
    QWidget* parent = nullptr;
};

// Answers every input dialog: accepts with answer, or rejects when answer is null.
class InputAnswer
{
public:
    explicit InputAnswer(const char* answer)
        : m_Scoped([this, answer](QDialog* dialog) {
              auto* input = qobject_cast<QInputDialog*>(dialog);
              if (!input)
                  return 0;
              seen.push_back({input->windowTitle(), input->labelText().trimmed(), input->textValue(),
                              input->okButtonText(), input->cancelButtonText(), input->styleSheet(),
                              input->parentWidget()});
              // A null answer rejects the dialog after recording it, as Cancel would. Otherwise
              // the text is set and the dialog accepted; 0 and 1 are the values of
              // QDialog::Rejected and QDialog::Accepted.
              if (!answer)
                  return 0;
              input->setTextValue(QString::fromUtf8(answer));
              return 1;
          })
    {
    }
    // Declared before m_Scoped, so it is built before the hook that writes to it and destroyed
    // after it.
    std::vector<DialogSeen> seen;

private:
    MessageAnswerHook::ScopedModal m_Scoped;
};

// Answers every question box with one button and records it.
class QuestionAnswer
{
public:
    explicit QuestionAnswer(QMessageBox::StandardButton answer)
        : m_Scoped([this, answer](const MessageBoxRequest& r) {
              seen.push_back(r);
              return answer;
          })
    {
    }
    std::vector<MessageBoxRequest> seen;

private:
    MessageAnswerHook::Scoped m_Scoped;
};

}  // namespace

TEST_F(PresetTileTest, ConstructionBuildsTheButtonColumn)
{
    struct Expected { const char* icon; const char* tip; };
    // The column's content from top to bottom, where a null icon marks a spacer. Every tile has
    // favourite, spacer, copy and reset; an editable tile adds save, rename, delete, a second
    // spacer and the search tag button, nine items in all.
    const Expected fixed[] = {{"PresetFavouriteUnselected", "Favourit"}, {nullptr, nullptr},
                              {"PresetCopy", "Duplizieren"}, {"PresetToDefault", "Zurücksetzen"}};
    const Expected editableOnly[] = {{"PresetSave", "Einstellungen speichern"}, {"PresetEdit", "Umbenennen"},
                                     {"PresetDelete", "Löschen"}, {nullptr, nullptr},
                                     {"PresetSearchTag", "Suchfilter setzen"}};
    for (bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "not editable");
        HDRPresetGroupBox tile(nullptr, editable);
        std::vector<Expected> expected(std::begin(fixed), std::end(fixed));
        if (editable)
            expected.insert(expected.end(), std::begin(editableOnly), std::end(editableOnly));

        // The tile's own layout is a row of exactly two items: the image label and the button
        // column.
        auto* row = qobject_cast<QHBoxLayout*>(tile.layout());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->sizeConstraint(), QLayout::SetFixedSize);
        ASSERT_EQ(row->count(), 2);
        EXPECT_EQ(row->itemAt(0)->widget(), tile.ImageLabel());
        auto* column = qobject_cast<QVBoxLayout*>(row->itemAt(1)->layout());
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->spacing(), 3);
        EXPECT_EQ(column->alignment(), Qt::AlignTop);
        ASSERT_EQ(column->count(), int(expected.size()));
        for (int i = 0; i < column->count(); ++i) {
            SCOPED_TRACE(i);
            QLayoutItem* item = column->itemAt(i);
            if (!expected[size_t(i)].icon) {
                ASSERT_NE(item->spacerItem(), nullptr);
                // Spacers are 1 by 8 pixels and stretch sideways only.
                EXPECT_EQ(item->sizeHint(), QSize(1, 8));
                EXPECT_EQ(item->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
                EXPECT_EQ(item->spacerItem()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
                continue;
            }
            auto* button = qobject_cast<QPushButton*>(item->widget());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->maximumSize(), QSize(18, 18));
            EXPECT_EQ(button->icon().name(), QString::fromLatin1(expected[size_t(i)].icon));
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_EQ(button->toolTip(), Tip(QString::fromUtf8(expected[size_t(i)].tip)));
        }
        EXPECT_TRUE(tile.FavouriteButton()->isCheckable());
        EXPECT_EQ(column->itemAt(0)->widget(), tile.FavouriteButton());
        // A tile that is not editable never makes the four edit buttons, so their getters return
        // null.
        EXPECT_EQ(tile.SaveButton() != nullptr, editable);
        EXPECT_EQ(tile.RenameButton() != nullptr, editable);
        EXPECT_EQ(tile.DeleteButton() != nullptr, editable);
        EXPECT_EQ(tile.SearchTagButton() != nullptr, editable);

        EXPECT_EQ(tile.ImageLabel()->size(), QSize(210, 160));
        EXPECT_EQ(tile.GetImageSize(), QSize(210, 160));
        EXPECT_TRUE(tile.ImageLabel()->m_bKeepHighlight);
        EXPECT_EQ(tile.ImageLabel()->m_iBorderWidth, 3);
        // A fresh tile has no preset: no title, an empty chain, and every state flag off except
        // visible.
        EXPECT_TRUE(tile.title().isEmpty());
        EXPECT_TRUE(tile.m_bVisible);
        EXPECT_FALSE(tile.m_bApplied || tile.m_bPreviewCalculated || tile.m_bLoadFailed || tile.m_bUserPreset);
        EXPECT_EQ(tile.m_bEditable, editable);
        ASSERT_NE(tile.m_pPostProcessing, nullptr);
        EXPECT_EQ(tile.m_pPostProcessing->GetOperatorCount(), 0);

        // Hiding skips missing buttons and gives the label its plain look.
        tile.HideButtons();
        // findChildren returns only buttons that exist, so this also covers a tile without edit
        // buttons.
        for (QPushButton* b : tile.findChildren<QPushButton*>())
            EXPECT_TRUE(b->isHidden());
        EXPECT_TRUE(tile.ImageLabel()->styleSheet().contains(QStringLiteral("border-width: 1px")));
    }
}

TEST_F(PresetTileTest, LoadPresetShowsTheButtonsOfItsKind)
{
    const QString user = ProgramFolder::AddUserPreset("zalmopp_vu_000003.ini", PresetText("Mine", "user", "Wald"));
    const QString system = program.AddSystemPreset("zalmopp_v3_06_sepia.ini", PresetText("Sepia", "tone", "Tonung"));
    const QString addon = ProgramFolder::AddAddonPreset("zalmopp_va_x1.ini", PresetText("X1", "fx", "Drama"));
    // A system preset below a folder whose name looks like a user preset stays a system preset.
    QDir().mkpath(program.path() + "/my_vu_presets");
    const QString disguised = program.path() + "/my_vu_presets/zalmopp_v3_00_a.ini";
    WriteTextFile(disguised, PresetText("A", "natural", "Basis"));
    // The favourites list holds only the system preset, so only that tile shows a checked
    // favourite button.
    WriteTextFile(HDRPresetGroupBox::FavouritesFilePath(), system + "\n");

    struct Case { const char* what; QString path; bool editable; bool editButtonsShown; bool favourite; QString title; };
    // Edit buttons show only for a user preset on an editable tile. Titles are the category, a
    // space and the display name.
    const Case cases[] = {
        {"user preset, editable", user, true, true, false, "user Mine"},
        {"system preset, editable", system, true, false, true, "tone Sepia"},
        {"add-on preset, editable", addon, true, false, false, "fx X1"},
        {"system preset in a folder named like a user preset", disguised, true, false, false, "natural A"},
        {"user preset, not editable", user, false, false, false, "user Mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDRPresetGroupBox tile(nullptr, c.editable);
        // Both are switched on first, to show that loading a preset switches them off again.
        tile.SetResetEnabled(true);
        tile.SetSaveEnabled(true);
        tile.LoadPreset(c.path);
        // Buttons that a non-editable tile never made are null and skipped.
        for (QPushButton* b : {tile.SaveButton(), tile.RenameButton(), tile.DeleteButton(), tile.SearchTagButton()})
            if (b) {
                EXPECT_EQ(!b->isHidden(), c.editButtonsShown);
            }
        EXPECT_FALSE(tile.FavouriteButton()->isHidden());
        EXPECT_FALSE(tile.IsResetEnabled());
        EXPECT_FALSE(tile.IsSaveEnabled());
        EXPECT_EQ(tile.FavouriteButton()->isChecked(), c.favourite);
        EXPECT_EQ(tile.FavouriteButton()->icon().name(),
                  c.favourite ? QStringLiteral("PresetFavourite") : QStringLiteral("PresetFavouriteUnselected"));
        EXPECT_EQ(tile.title(), c.title);
        EXPECT_EQ(tile.m_pPostProcessing->GetFilePath(), c.path);
        EXPECT_FALSE(tile.m_bLoadFailed);
    }

    MapTranslator german;
    // The category is translated in the context PPPresetCategory, so tone turns into Tonung in the
    // title while the display name stays.
    german.entries[{"PPPresetCategory", "tone"}] = QStringLiteral("Tonung");
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(Tile(system)->title(), QStringLiteral("Tonung Sepia"));
    QCoreApplication::removeTranslator(&german);
}

TEST_F(PresetTileTest, AnUnknownKernelMarksTheLoadFailedAndAGoodLoadClearsIt)
{
    // A chain naming a kernel the catalogue does not know makes the load fail.
    const QString path = ProgramFolder::AddUserPreset("zalmopp_vu_000001.ini",
                                                      PresetText("Kaputt", "user", "", "MP_calcPixelNoSuchKernel"));
    auto tile = Tile(path);
    EXPECT_TRUE(tile->m_bLoadFailed);
    // The same path rewritten with a valid chain: reloading clears the flag and gives one
    // operator.
    WriteTextFile(path, PresetText("Heil", "user", ""));
    tile->LoadPreset(path);
    EXPECT_FALSE(tile->m_bLoadFailed);
    EXPECT_EQ(tile->m_pPostProcessing->GetOperatorCount(), 1);
}

TEST_F(PresetTileTest, FavouritesFile)
{
    const QString file = HDRPresetGroupBox::FavouritesFilePath();
    struct Case
    {
        const char* what;
        const char* before;   // null: no file
        bool add;
        const char* key;
        bool expectedIsFavourite;   // IsFavourite(key) before the change
        const char* after;          // the file's bytes afterwards
    };
    // Lookup ignores case but removal does not. /p/a/X.INI finds /P/A/x.ini, adding it writes no
    // second line, and removing it leaves the file as it was. Removal takes out every exact copy;
    // CR LF ends are rewritten as LF, empty lines stay, and a last line without a line end gets
    // one.
    const Case cases[] = {
        {"case-blind match", "/P/A/x.ini\n", true, "/p/a/X.INI", true, "/P/A/x.ini\n"},
        {"removal is exact", "/P/A/x.ini\n", false, "/p/a/X.INI", true, "/P/A/x.ini\n"},
        {"every exact line removed", "/P/A/x.ini\n/Q/y.ini\n/P/A/x.ini\n", false, "/P/A/x.ini", true, "/Q/y.ini\n"},
        {"missing file", nullptr, true, "/P/A/x.ini", false, "/P/A/x.ini\n"},
        {"CR LF line ends read right", "/P/A/x.ini\r\n/Q/y.ini\r\n", true, "/P/A/x.ini", true, "/P/A/x.ini\n/Q/y.ini\n"},
        {"empty lines kept in order", "/A.ini\n\n/B.ini\n", true, "/C.ini", false, "/A.ini\n\n/B.ini\n/C.ini\n"},
        {"last line without line end", "/A.ini", true, "/B.ini", false, "/A.ini\n/B.ini\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own file contents, or from no file at all.
        QFile::remove(file);
        if (c.before) {
            ASSERT_TRUE(WriteBytes(file, QByteArray(c.before)));
        }
        EXPECT_EQ(HDRPresetGroupBox::IsFavourite(QString::fromUtf8(c.key)), c.expectedIsFavourite);
        HDRPresetGroupBox::SetFavourite(c.add, QString::fromUtf8(c.key));
        EXPECT_EQ(ReadBytes(file), QByteArray(c.after));
    }

    // A path with an umlaut, toggled off and on: one line, the same UTF-8 bytes.
    const QString umlaut = QStringLiteral("/home/jürgen/zalmopp_vu_000001.ini");
    const QByteArray bytes = umlaut.toUtf8() + '\n';
    ASSERT_TRUE(WriteBytes(file, bytes));
    EXPECT_TRUE(HDRPresetGroupBox::IsFavourite(umlaut));
    HDRPresetGroupBox::SetFavourite(false, umlaut);
    // Removing the only line leaves an empty file, not a lone line end.
    EXPECT_EQ(ReadBytes(file), QByteArray());
    HDRPresetGroupBox::SetFavourite(true, umlaut);
    EXPECT_EQ(ReadBytes(file), bytes);

    // A list that cannot be written (here the name is taken by a folder) changes nothing and says nothing.
    QFile::remove(file);
    // A folder under the list's name makes every write fail and every read come back empty.
    ASSERT_TRUE(QDir().mkpath(file));
    // Answers any message box that might appear, so seen can show that none did.
    QuestionAnswer question(QMessageBox::Ok);
    HDRPresetGroupBox::SetFavourite(true, "/P/A/x.ini");
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_FALSE(HDRPresetGroupBox::IsFavourite("/P/A/x.ini"));
    EXPECT_TRUE(question.seen.empty());
    QDir(file).removeRecursively();
}

TEST_F(PresetTileTest, FavouriteButtonTogglesTheEntry)
{
    const QString path = program.AddSystemPreset("zalmopp_v3_06_sepia.ini", PresetText("Sepia", "tone", "Tonung"));
    // Not editable, yet the favourite button exists on every tile.
    auto tile = Tile(path, false);
    QSignalSpy spy(tile.get(), &HDRPresetGroupBox::favouritePresetClicked);
    // Two rounds of on and off, then one more click: five clicks in all, each emitting
    // favouritePresetClicked whether it adds or removes, and the file ends with the path once.
    for (int round = 0; round < 2; ++round) {
        tile->FavouriteButton()->click();
        EXPECT_TRUE(HDRPresetGroupBox::IsFavourite(path));
        EXPECT_EQ(tile->FavouriteButton()->icon().name(), QStringLiteral("PresetFavourite"));
        tile->FavouriteButton()->click();
        EXPECT_FALSE(HDRPresetGroupBox::IsFavourite(path));
        EXPECT_EQ(tile->FavouriteButton()->icon().name(), QStringLiteral("PresetFavouriteUnselected"));
    }
    tile->FavouriteButton()->click();
    EXPECT_EQ(ReadBytes(HDRPresetGroupBox::FavouritesFilePath()), path.toUtf8() + '\n');
    ASSERT_EQ(spy.count(), 5);
    // The signal carries the tile itself.
    EXPECT_EQ(spy.at(4).at(0).value<HDRPresetGroupBox*>(), tile.get());
}

TEST_F(PresetTileTest, CopyAsksForANameAndHandsItOn)
{
    const QString path = program.AddSystemPreset("zalmopp_v3_06_sepia.ini", PresetText("Sepia", "tone", "Tonung"));
    auto tile = Tile(path, false);
    QSignalSpy spy(tile.get(), &HDRPresetGroupBox::copyPresetClicked);
    {
        // Accepting the dialog emits copyPresetClicked with the tile and the typed name.
        InputAnswer answer("Meins");
        tile->CopyButton()->click();
        ASSERT_EQ(answer.seen.size(), 1u);
        const DialogSeen& d = answer.seen[0];
        EXPECT_EQ(d.title, QStringLiteral("Voreinstellung kopieren"));
        EXPECT_EQ(d.label, QStringLiteral("Vergeben sie einen Namen:"));
        // The proposal is the display name followed by the translated word in brackets.
        EXPECT_EQ(d.text, QStringLiteral("Sepia (Kopie)"));
        EXPECT_EQ(d.ok, QStringLiteral("OK"));
        EXPECT_EQ(d.cancel, QStringLiteral("Abbrechen"));
        EXPECT_EQ(d.sheet, QStringLiteral("QPushButton{min-width:80px; min-height: 25px}"));
        EXPECT_EQ(d.parent, tile.get());
    }
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<HDRPresetGroupBox*>(), tile.get());
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("Meins"));
    // An accepted copy counts once in the statistics and logs its usage key.
    EXPECT_EQ(statistics.count("m_iPresetCreated"), 1);
    EXPECT_TRUE(main.usage.contains("0605_PresetCreated"));

    {
        // Cancelling shows the dialog but emits nothing and counts nothing.
        InputAnswer cancel(nullptr);
        tile->CopyButton()->click();
        EXPECT_EQ(cancel.seen.size(), 1u);
    }
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(statistics.count("m_iPresetCreated"), 1);

    // The German translation proposes the copy's name with its own word.
    MapTranslator german;
    // The source text Kopie is looked up in the HDRPresetGroupBox context; the translator is
    // installed only around the one click.
    german.entries[{"HDRPresetGroupBox", "Kopie"}] = QStringLiteral("Duplikat");
    QCoreApplication::installTranslator(&german);
    InputAnswer answer(nullptr);
    tile->CopyButton()->click();
    QCoreApplication::removeTranslator(&german);
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].text, QStringLiteral("Sepia (Duplikat)"));
}

TEST_F(PresetTileTest, RenameAndSearchTagWriteTheFile)
{
    const QString path = ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", PresetText("Mine", "user", "Alt"));
    auto tile = Tile(path);
    tile->SetResetEnabled(true);
    tile->SetSaveEnabled(true);
    {
        // Rename proposes the current display name. An accepted name is written to the file at
        // once, the title follows, and reset and save are switched off.
        InputAnswer answer("Neu");
        tile->RenameButton()->click();
        ASSERT_EQ(answer.seen.size(), 1u);
        EXPECT_EQ(answer.seen[0].title, QStringLiteral("Voreinstellung umbenennen"));
        EXPECT_EQ(answer.seen[0].label, QStringLiteral("Vergeben sie einen neuen Namen:"));
        EXPECT_EQ(answer.seen[0].text, QStringLiteral("Mine"));
        EXPECT_EQ(answer.seen[0].sheet, QStringLiteral("QPushButton{min-width:80px; min-height: 25px}"));
    }
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("DisplayName").toString(), QStringLiteral("Neu"));
    EXPECT_EQ(tile->title(), QStringLiteral("user Neu"));
    EXPECT_FALSE(tile->IsResetEnabled());
    EXPECT_FALSE(tile->IsSaveEnabled());
    EXPECT_EQ(statistics.count("m_iPresetRenamed"), 1);
    EXPECT_TRUE(main.usage.contains("0607_PresetRenamed"));

    tile->SetResetEnabled(true);
    tile->SetSaveEnabled(true);
    {
        // The search tag dialog proposes the current tag; the accepted tag goes both to the file
        // and to the loaded chain.
        InputAnswer answer("Wald");
        tile->SearchTagButton()->click();
        ASSERT_EQ(answer.seen.size(), 1u);
        EXPECT_EQ(answer.seen[0].title, QStringLiteral("Suchfilter setzen"));
        EXPECT_EQ(answer.seen[0].label, QStringLiteral("Vergeben Sie einen Suchfilter für diese Voreinstellung."));
        EXPECT_EQ(answer.seen[0].text, QStringLiteral("Alt"));
    }
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("SearchTag").toString(), QStringLiteral("Wald"));
    EXPECT_EQ(tile->m_pPostProcessing->GetSearchTagText(), QStringLiteral("Wald"));
    EXPECT_FALSE(tile->IsResetEnabled());
    EXPECT_FALSE(tile->IsSaveEnabled());

    // An empty name is taken as it is.
    {
        // An empty answer is written as an empty display name and counts as a rename too.
        InputAnswer answer("");
        tile->RenameButton()->click();
    }
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("DisplayName").toString(), QString());

    // Cancelled: nothing changes, no counter.
    {
        InputAnswer cancel(nullptr);
        tile->RenameButton()->click();
        tile->SearchTagButton()->click();
    }
    // Two renames are counted, Neu and the empty name. The cancelled dialogs add nothing, and the
    // accepted search tag did not count as a rename.
    EXPECT_EQ(statistics.count("m_iPresetRenamed"), 2);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("SearchTag").toString(), QStringLiteral("Wald"));
}

TEST_F(PresetTileTest, AFailedWriteKeepsResetAndSaveAvailable)
{
    const QString path = ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", PresetText("Mine", "user", "Alt"));
    auto tile = Tile(path);
    // The preset's name is now taken by a folder: no write can succeed.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // Every action below tries to write the blocked path, and each failed write must leave reset
    // and save switched on.
    struct Case { const char* what; std::function<void()> action; };
    const Case cases[] = {
        {"save", [&] { tile->SaveButton()->click(); }},
        {"rename", [&] { InputAnswer a("Neu"); tile->RenameButton()->click(); }},
        {"search tag", [&] { InputAnswer a("Wald"); tile->SearchTagButton()->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tile->SetResetEnabled(true);
        tile->SetSaveEnabled(true);
        c.action();
        EXPECT_TRUE(tile->IsResetEnabled());
        EXPECT_TRUE(tile->IsSaveEnabled());
    }
    // Removes the blocking folder again.
    QDir(path).removeRecursively();
}

TEST_F(PresetTileTest, SaveWritesTheChain)
{
    const QString path = ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", PresetText("Mine", "user", "Alt"));
    auto tile = Tile(path);
    // A change in memory only; the save must write it out with the rest of the chain.
    tile->m_pPostProcessing->SetDisplayName("Geändert");
    tile->SetResetEnabled(true);
    tile->SetSaveEnabled(true);
    tile->SaveButton()->click();
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("DisplayName").toString(), QStringLiteral("Geändert"));
    EXPECT_FALSE(tile->IsResetEnabled());
    EXPECT_FALSE(tile->IsSaveEnabled());
}

TEST_F(PresetTileTest, ResetAsksWhileTheSafetySwitchIsOn)
{
    const QString path = program.AddSystemPreset("zalmopp_v3_06_sepia.ini", PresetText("Sepia", "tone", "Tonung"));
    struct Case
    {
        const char* what;
        bool safety;
        QMessageBox::StandardButton answer;
        bool viaButton;        // the reset button; else reloadClicked(true, false)
        bool questionAsked;
        bool reloaded;
    };
    // With the switch on, a question is asked: No and Escape leave the chain alone, Yes reloads
    // it. With the switch off it reloads without asking, and reloadClicked with these arguments
    // reloads without asking even with the switch on.
    const Case cases[] = {
        {"switch on, Nein", true, QMessageBox::No, true, true, false},
        {"switch on, Escape", true, QMessageBox::NoButton, true, true, false},
        {"switch on, Ja", true, QMessageBox::Yes, true, true, true},
        {"switch off", false, QMessageBox::No, true, false, true},
        {"no question asked by the caller", true, QMessageBox::No, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tile = Tile(path, false);
        options.safety = c.safety;
        tile->m_pPostProcessing->Operators().clear();   // an edit the reset must undo
        // Cleared so that only a reload can set it again.
        tile->m_pPostProcessing->SetForcedRecalculation(false);
        tile->SetResetEnabled(true);
        main.usage.clear();
        std::vector<bool> highlightedWhenClicked;
        // Records whether the tile was already highlighted when labelClicked fired.
        QObject::connect(tile.get(), qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked),
                         [&](HDRPresetGroupBox* t) { highlightedWhenClicked.push_back(t->IsHighlighted()); });
        QuestionAnswer question(c.answer);
        if (c.viaButton)
            tile->ResetButton()->click();
        else
            tile->reloadClicked(true, false);

        ASSERT_EQ(question.seen.size(), c.questionAsked ? 1u : 0u);
        if (c.questionAsked) {
            const MessageBoxRequest& r = question.seen[0];
            EXPECT_EQ(r.title, QStringLiteral("Voreinstellung zurücksetzen"));
            EXPECT_EQ(r.text, QStringLiteral("Soll die Voreinstellung \"Sepia\" wirklich zurückgesetzt werden?"));
            EXPECT_EQ(r.acceptText, QStringLiteral("Ja"));
            EXPECT_EQ(r.rejectText, QStringLiteral("Nein"));
            EXPECT_FALSE(r.acceptIsDefault);
            EXPECT_EQ(r.parent, tile.get());
        }
        // A reload restores the file's one operator, forces a recalculation and switches reset
        // off.
        EXPECT_EQ(tile->m_pPostProcessing->GetOperatorCount(), c.reloaded ? 1 : 0);
        EXPECT_EQ(tile->m_pPostProcessing->IsForcedRecalculation(), c.reloaded);
        EXPECT_EQ(tile->IsResetEnabled(), !c.reloaded);
        // The click goes out before the label is highlighted.
        EXPECT_EQ(highlightedWhenClicked, c.reloaded ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(tile->IsHighlighted(), c.reloaded);
        if (c.reloaded && c.viaButton) {
            // The usage key is checked only when the reset came through the button.
            EXPECT_TRUE(main.usage.contains("0608_PresetToDefault"));
        }
    }
}

TEST_F(PresetTileTest, DeleteAsksAndDropsTheFavourite)
{
    const QString path = ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", PresetText("Mine", "user", ""));
    struct Case { const char* what; bool safety; QMessageBox::StandardButton answer; bool deleted; };
    const Case cases[] = {
        {"Nein", true, QMessageBox::No, false},
        {"Escape", true, QMessageBox::NoButton, false},
        {"Ja", true, QMessageBox::Yes, true},
        {"switch off", false, QMessageBox::No, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Marked as favourite anew each round, because an accepted delete in an earlier round
        // drops the mark.
        HDRPresetGroupBox::SetFavourite(true, path);
        auto tile = Tile(path);
        options.safety = c.safety;
        const int before = statistics.count("m_iPresetDeleted");
        QSignalSpy spy(tile.get(), &HDRPresetGroupBox::deletePresetClicked);
        QuestionAnswer question(c.answer);
        tile->DeleteButton()->click();
        // The question is asked only while the safety switch is on.
        ASSERT_EQ(question.seen.size(), c.safety ? 1u : 0u);
        if (c.safety) {
            EXPECT_EQ(question.seen[0].title, QStringLiteral("Voreinstellung löschen"));
            EXPECT_EQ(question.seen[0].text, QStringLiteral("Soll die Voreinstellung \"Mine\" wirklich gelöscht werden?"));
        }
        EXPECT_EQ(spy.count(), c.deleted ? 1 : 0);
        // An accepted delete drops the favourite; a refused one keeps it.
        EXPECT_EQ(HDRPresetGroupBox::IsFavourite(path), !c.deleted);
        EXPECT_EQ(statistics.count("m_iPresetDeleted") - before, c.deleted ? 1 : 0);
        if (c.deleted) {
            EXPECT_TRUE(main.usage.contains("0606_PresetDeleted"));
        }
        EXPECT_TRUE(QFile::exists(path));   // the dock deletes the file, not the tile
    }
}

TEST_F(PresetTileTest, PreviewOfTheCurrentPhotograph)
{
    EnsurePipelineEngine();
    program.AddShippedPresets();
    // settings() already ends with a slash.
    const QString path = program.settings() + "zalmopp_v3_06_sepia.ini";
    auto tile = Tile(path, false);

    // Without a photograph nothing is computed and the label keeps what it shows.
    QPixmap marker(10, 10);
    // A red marker pixmap shows whether the label was touched.
    marker.fill(Qt::red);
    tile->ImageLabel()->setPixmap(marker);
    tile->CalculatePreview();
    EXPECT_EQ(tile->ImageLabel()->pixmap().size(), QSize(10, 10));

    // With this photo series in place the tile has a photograph to preview.
    PhotoSeries photo;
    tile->CalculatePreview();
    // The scale is the smaller of 210/600 = 0.35 and 160/500 = 0.32, so 600 x 500 becomes 192 x
    // 160.
    const QImage shown = tile->ImageLabel()->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(192, 160));   // 600 x 500 fitted into 210 x 160
    // A spread above 20 shows a real picture rather than a flat fill.
    EXPECT_GT(LuminanceSpread(shown), 20);

    // The same chain run by hand gives the same pixels.
    CPostProcessing chain;
    chain.SetFilePath(path);
    ASSERT_TRUE(chain.Load());
    chain.SetSourceSeries(&photo.series);
    // The same steps by hand: prepare the source at the preview size, run the chain on the 600 x
    // 500 source, then fetch the result.
    ASSERT_TRUE(CPostProcessing::PrepareSource(photo.pixels.data(), QSize(600, 500), QSize(210, 160), true));
    chain.Process(600, 500, true);
    const QImage expected = CPostProcessing::GetResultPixmap(false, true).toImage();
    // Both images are turned into RGB32, so a difference in format alone cannot fail the check.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));

    // A null result leaves the old image; clearing removes it.
    CPostProcessing::FreeWorkBuffers();
    // With the work buffers freed the result is null, and UpdatePreview keeps the 192 x 160 image.
    tile->UpdatePreview();
    EXPECT_EQ(tile->ImageLabel()->pixmap().size(), QSize(192, 160));
    tile->ClearPreview();
    EXPECT_TRUE(tile->ImageLabel()->pixmap().isNull());
}
