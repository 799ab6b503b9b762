// The preset combiner: its window, the lists and the three previews, the files it keeps while open, and
// what confirming and closing leave behind.

#include "pipeline_test_support.h"
#include "preset_files_test_support.h"
#include "presets_test_support.h"

#include "hdr_preset_combine_window.h"
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "post_processing.h"

#include "common/message_answer_hook.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "hdrui/hdr_exposure_label.h"
#include "resources/icon_theme.h"
#include "test_doubles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// The resolver swaps the "#STYLE_BACKGROUND+1" placeholder for a concrete colour, so the addition
// page's style sheet can be compared as plain text in Construction.
class StyledMainWindow : public FakePresetsMainWindow
{
public:
    StyledMainWindow()
    {
        resolver = [](const QString& sheet) { return QString(sheet).replace("#STYLE_BACKGROUND+1", "#3c3c3c"); };
    }
    // The main window records which buttons get the green or red style; Construction expects
    // exactly Confirm as green and Cancel as red.
    void setGreenButtonStyle(QPushButton* button) override { green.push_back(button); }
    void setRedButtonStyle(QPushButton* button) override { red.push_back(button); }
    std::vector<QPushButton*> green, red;
};

class PresetCombineWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Resources::selectIconTheme();
        EnsurePipelineEngine();
        HDRInfoDockWidget::SetInstance(&info);
        // "vorher" is the baseline text that closing the combiner must restore in the info dock.
        info.setText("vorher");
        // Tiles 0, 1, 2 (names an operator nobody knows) and 3.
        sandbox.installShipped("zalmopp_v3_00_neutral.ini");
        sandbox.installShipped("zalmopp_v3_01_ausgewogen.ini");
        // This preset names a kernel the engine does not know, so the dock marks tile 2 as failed
        // to load, and the combiner's lists skip it.
        PresetFilesSandbox::write(sandbox.settingsFolder() + "/zalmopp_v3_02_kaputt.ini",
                                  PresetText("Kaputt", "fx", "", "MP_calcPixelUnknown").toUtf8());
        sandbox.installShipped("zalmopp_v3_06_sepia.ini");
    }
    // The combiner was built on the dock, so it is reset first, and the info instance is cleared
    // before the member it points to is destroyed.
    void TearDown() override
    {
        combiner.reset();
        dock.reset();
        HDRInfoDockWidget::SetInstance(nullptr);
    }
    // The dock reads the preset folders when it is constructed, so every preset must be installed
    // before Make is called.
    void Make()
    {
        dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Voreinstellungen"), &parent);
        combiner = std::make_unique<HDRPresetCombineWindow>(nullptr, dock.get());
    }
    // Loads the file from disk into a fresh chain and lists its kernels in order, which checks
    // what was actually written rather than any in-memory state.
    static QStringList Kernels(const QString& path)
    {
        CPostProcessing chain;
        chain.SetFilePath(path);
        chain.Load();
        QStringList keys;
        for (const SPPOperator& op : chain.Operators()) keys << op.sKernel;
        return keys;
    }
    // Reads the kernels of a tile's chain already in memory, in order, for comparison with a
    // written file.
    static QStringList KernelsOf(const HDRPresetGroupBox* tile)
    {
        QStringList keys;
        for (const SPPOperator& op : tile->m_pPostProcessing->Operators()) keys << op.sKernel;
        return keys;
    }
    QStringList UserFiles() const { return PresetFilesSandbox::names(sandbox.userFolder(), "*.ini"); }

    PresetFilesSandbox sandbox;
    StyledMainWindow main;
    FakePresetsStatistics statistics;
    FakeDockParent parent;
    HDRInfoDockWidget info{QStringLiteral("Information")};
    PhotoSeries photo;
    std::unique_ptr<HDRPresetsDockWidget> dock;
    std::unique_ptr<HDRPresetCombineWindow> combiner;
};

TEST_F(PresetCombineWindowTest, Construction)
{
    Make();
    HDRPresetCombineWindow& w = *combiner;
    EXPECT_EQ(w.windowTitle(), QString("Voreinstellungen kombinieren"));
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_EQ(w.AdditionPage()->objectName(), QString("combine_addition"));
    EXPECT_EQ(w.AdditionPage()->styleSheet(), QString(".QWidget { background: #3c3c3c; }"));
    EXPECT_EQ(w.TabWidget()->objectName(), QString("combine_presets_tab"));
    ASSERT_EQ(w.TabWidget()->count(), 1);
    EXPECT_EQ(w.TabWidget()->tabText(0), QString("Addieren"));
    EXPECT_EQ(w.TabWidget()->widget(0), w.AdditionPage());

    struct ListCase { GUI::CComboBox* list; const char* tip; };
    for (const ListCase& c : {ListCase{w.PresetComboA(), "PostProcessing Preset A"},
                              ListCase{w.PresetComboB(), "PostProcessing Preset B"}}) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(c.list->maxVisibleItems(), 15);
        EXPECT_EQ(c.list->toolTip(), "<H4><p>" + QString(c.tip) + "</p></H4><p></p>");
    }
    struct TileCase { HDRPresetGroupBox* tile; QSize label; const char* tip; };
    for (const TileCase& c : {TileCase{w.TileA(), QSize(210, 160), "tooltip Preset Groupbox A"},
                              TileCase{w.TileB(), QSize(210, 160), "tooltip Preset Groupbox B"},
                              TileCase{w.TileResult(), QSize(504, 320), "tooltip Preset Groupbox Result"}}) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(c.tile->ImageLabel()->size(), c.label);
        EXPECT_FALSE(c.tile->ImageLabel()->m_bHighlightable);
        EXPECT_EQ(c.tile->toolTip(), "<H4><p>" + QString(c.tip) + "</p></H4><p></p>");
        // The tiles in the combiner show only images, so every button they contain must be hidden.
        for (QPushButton* b : c.tile->findChildren<QPushButton*>()) EXPECT_TRUE(b->isHidden());
    }
    struct ButtonCase { QPushButton* button; const char* text; const char* tip; };
    for (const ButtonCase& c : {ButtonCase{w.ConfirmButton(), "Kombinieren", "Kombinieren ausführen"},
                                ButtonCase{w.CancelButton(), "Abbrechen", "Kombinieren abbrechen"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.button->text(), QString(c.text));
        EXPECT_EQ(c.button->size(), QSize(76, 34));
        EXPECT_EQ(c.button->toolTip(), "<H4><p>" + QString::fromUtf8(c.tip) + "</p></H4><p></p>");
    }
    EXPECT_EQ(main.green, std::vector<QPushButton*>{w.ConfirmButton()});
    EXPECT_EQ(main.red, std::vector<QPushButton*>{w.CancelButton()});
    EXPECT_EQ(w.focusWidget(), w.ConfirmButton());
    EXPECT_FALSE(w.AddIconLabel()->pixmap().isNull());
    EXPECT_TRUE(w.hasInfoArea());
    // The icon sits between the two columns.
    w.show();
    EXPECT_LT(w.TileA()->x(), w.AddIconLabel()->x());
    EXPECT_LT(w.AddIconLabel()->x(), w.TileB()->x());
    EXPECT_GT(w.TileResult()->y(), w.TileA()->y());
    w.done(0);
}

TEST_F(PresetCombineWindowTest, ShowingFillsTheListsAndWritesTheCombination)
{
    Make();
    ASSERT_EQ(dock->GetPresetCount(), 4);
    ASSERT_TRUE(dock->GetPresetBox(2)->m_bLoadFailed);
    dock->resetLabelHighlights();
    dock->GetPresetBox(3)->SetHighlighted(true);
    combiner->show();

    // Both lists skip the broken tile 2, and their item data holds dock indices, giving 0, 1 and 3
    // for list rows 0, 1 and 2.
    for (GUI::CComboBox* list : {combiner->PresetComboA(), combiner->PresetComboB()}) {
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemData(0).toInt(), 0);
        EXPECT_EQ(list->itemData(1).toInt(), 1);
        EXPECT_EQ(list->itemData(2).toInt(), 3);
        EXPECT_EQ(list->itemText(2), dock->GetPresetBox(3)->title());
    }
    // A starts on the highlighted tile 3, which is row 2 of the list, and B starts on the first
    // row.
    EXPECT_EQ(combiner->PresetComboA()->currentIndex(), 2);
    EXPECT_EQ(combiner->PresetComboB()->currentIndex(), 0);
    // The first free number in the empty user folder is 000000, so the result is reserved as
    // zalmopp_vu_000000.ini.
    EXPECT_EQ(combiner->ResultPath(), sandbox.userFolder() + "zalmopp_vu_000000.ini");
    // While the window is open, the user folder holds the temporary copies of A and B next to the
    // reserved result.
    EXPECT_EQ(UserFiles(), QStringList({"_tempA.ini", "_tempB.ini", "zalmopp_vu_000000.ini"}));

    const QString result = combiner->ResultPath();
    // The combination is A's operators followed by B's, here Sepia then Neutral.
    EXPECT_EQ(Kernels(result), KernelsOf(dock->GetPresetBox(3)) + KernelsOf(dock->GetPresetBox(0)));
    {
        QSettings file(result, QSettings::IniFormat);
        // The name is "A + B"; the timestamp stays 0 until the combination is confirmed.
        EXPECT_EQ(file.value("DisplayName").toString(), QString("Sepia + Neutral"));
        EXPECT_EQ(file.value("Category").toString(), QString("user"));
        EXPECT_EQ(file.value("TimeStamp").toInt(), 0);
        EXPECT_EQ(file.value("SearchTag").toString(), QString());
    }
    for (HDRPresetGroupBox* tile : {combiner->TileA(), combiner->TileB()}) {
        // A 192 by 160 pixmap sits inside the 210 by 160 label, so the picture is scaled to the
        // label's height.
        EXPECT_EQ(tile->ImageLabel()->pixmap().size(), QSize(192, 160));
        EXPECT_GT(LuminanceSpread(tile->ImageLabel()->pixmap().toImage()), 20);
    }
    EXPECT_EQ(combiner->TileResult()->ImageLabel()->pixmap().size(), QSize(384, 320));   // 600 x 500 in 504 x 320
    EXPECT_GT(LuminanceSpread(combiner->TileResult()->ImageLabel()->pixmap().toImage()), 20);

    // The same preset twice: every operator twice, "X + X"; another B rewrites its copy and the result.
    combiner->PresetComboB()->setCurrentIndex(2);
    EXPECT_EQ(Kernels(result), KernelsOf(dock->GetPresetBox(3)) + KernelsOf(dock->GetPresetBox(3)));
    EXPECT_EQ(QSettings(result, QSettings::IniFormat).value("DisplayName").toString(), QString("Sepia + Sepia"));
    EXPECT_EQ(Kernels(HDRPresetCombineWindow::TempPathB()), KernelsOf(dock->GetPresetBox(3)));
    combiner->PresetComboB()->setCurrentIndex(1);
    EXPECT_EQ(Kernels(HDRPresetCombineWindow::TempPathB()), KernelsOf(dock->GetPresetBox(1)));
    EXPECT_EQ(combiner->TileResult()->m_pPostProcessing->GetRawDisplayName(), QString("Sepia + Ausgewogen"));
    combiner->done(0);
}

TEST_F(PresetCombineWindowTest, ClosingWithoutConfirmingLeavesNothing)
{
    Make();
    // Three ways of closing without confirming: done(0), the Escape key and the cancel button.
    struct Case { const char* what; std::function<void(HDRPresetCombineWindow&)> close; };
    const Case cases[] = {
        {"done(0)", [](HDRPresetCombineWindow& w) { w.done(0); }},
        {"Escape", [](HDRPresetCombineWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Abbrechen", [](HDRPresetCombineWindow& w) { w.CancelButton()->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is reset on every pass because each showing must replace it with the addition
        // help and each close must bring back "vorher".
        info.setText("vorher");
        combiner->show();
        EXPECT_EQ(info.text(), QString("HDRPresetCombineWindow Addition"));
        // Each showing creates its three files again, and each close must delete all of them.
        ASSERT_EQ(UserFiles().size(), 3);
        c.close(*combiner);
        EXPECT_FALSE(combiner->isVisible());
        EXPECT_TRUE(UserFiles().isEmpty());
        EXPECT_EQ(info.text(), QString("vorher"));
    }
    // The dock keeps its 4 tiles, so closing without confirming adds no preset.
    EXPECT_EQ(dock->GetPresetCount(), 4);
}

TEST_F(PresetCombineWindowTest, ConfirmingMakesANewUserPreset)
{
    // The existing user preset takes number 000000, so this showing must reserve 000001 for the
    // result.
    QString mine = PresetText("Mine", "user", "");
    ProgramFolder::AddUserPreset("zalmopp_vu_000000.ini", mine);
    // Only "Ausgewogen" has a translation, so the suggested name becomes "Mine + Balanced" while
    // "Mine" stays as it is.
    MapTranslator english;
    english.entries[{"PPPreset", "Ausgewogen"}] = "Balanced";
    QCoreApplication::installTranslator(&english);
    Make();
    const int before = dock->GetPresetCount();
    dock->resetLabelHighlights();
    dock->GetPresetBox(before - 1)->SetHighlighted(true);   // "Mine", the user preset
    combiner->show();
    combiner->PresetComboB()->setCurrentIndex(1);            // "Ausgewogen"
    const QString result = combiner->ResultPath();
    EXPECT_EQ(QFileInfo(result).fileName(), QString("zalmopp_vu_000001.ini"));

    struct Seen { QString title, label, text, sheet; };
    std::vector<Seen> seen;
    const char* answer = nullptr;
    // Modal hook: dialogs that are not input dialogs are dismissed with 0; each input dialog is
    // recorded; with no answer set it is cancelled, otherwise the answer is entered and the dialog
    // is accepted with 1.
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        if (!input) return 0;
        seen.push_back({input->windowTitle(), input->labelText().trimmed(), input->textValue(), input->styleSheet()});
        if (!answer) return 0;
        input->setTextValue(QString::fromUtf8(answer));
        return 1;
    });

    // Cancelled: the window stays and nothing changes.
    combiner->ConfirmButton()->click();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QString("Voreinstellungen kombinieren"));
    EXPECT_EQ(seen[0].label, QString("Vergeben sie einen Namen:"));
    EXPECT_EQ(seen[0].text, QString("Mine + Balanced"));
    EXPECT_EQ(seen[0].sheet, QString("QPushButton{min-width:50px; min-height: 20px}"));
    EXPECT_TRUE(combiner->isVisible());
    EXPECT_EQ(dock->GetPresetCount(), before);
    EXPECT_EQ(statistics.count("m_iPresetCreated"), 0);

    answer = "Kombi";
    // The recorded calls are cleared so that back() below can only be a call made by the
    // confirmation.
    parent.calls.clear();
    // The time before the click is the lower bound for the timestamp written on confirmation.
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    combiner->ConfirmButton()->click();
    EXPECT_FALSE(combiner->isVisible());
    EXPECT_TRUE(combiner->IsConfirmed());
    {
        QSettings file(result, QSettings::IniFormat);
        EXPECT_EQ(file.value("DisplayName").toString(), QString("Kombi"));
        EXPECT_EQ(file.value("Category").toString(), QString("user"));
        EXPECT_GE(file.value("TimeStamp").toLongLong(), start);
        EXPECT_LE(file.value("TimeStamp").toLongLong(), QDateTime::currentSecsSinceEpoch());
    }
    // Confirming deletes the two temporary copies and keeps the earlier user preset next to the
    // new one.
    EXPECT_EQ(UserFiles(), QStringList({"zalmopp_vu_000000.ini", "zalmopp_vu_000001.ini"}));
    EXPECT_EQ(statistics.count("m_iPresetCreated"), 1);
    // The new preset is appended as the last tile, at index before; it is highlighted, and the
    // dock's last call on its parent names it.
    ASSERT_EQ(dock->GetPresetCount(), before + 1);
    HDRPresetGroupBox* tile = dock->GetPresetBox(before);
    EXPECT_EQ(tile->m_pPostProcessing->GetFilePath(), result);
    EXPECT_TRUE(tile->IsHighlighted());
    ASSERT_FALSE(parent.calls.empty());
    EXPECT_EQ(parent.calls.back().tile, tile);

    // A second showing reserves a fresh result path.
    combiner->show();
    EXPECT_EQ(QFileInfo(combiner->ResultPath()).fileName(), QString("zalmopp_vu_000002.ini"));
    EXPECT_FALSE(combiner->IsConfirmed());
    combiner->done(0);
    QCoreApplication::removeTranslator(&english);
}

TEST_F(PresetCombineWindowTest, TheAdditionTabShowsItsHelp)
{
    Make();
    info.setText("anders");
    // Switching to tab 0 writes the addition help into both the shared info dock and the window's
    // own info area.
    combiner->tabChanged(0);
    EXPECT_EQ(info.text(), QString("HDRPresetCombineWindow Addition"));
    EXPECT_EQ(combiner->infoText()->toPlainText(), QString("HDRPresetCombineWindow Addition"));
}

}  // namespace
