/*
 * Tests the texture selector page, an 8 x 8 grid of thumbnail cells where cell i stands for
 * texture slot 800 + i. It covers the grid's construction and sizing, the marking of filled and
 * selected cells, and the handlers that call the main window's texture functions. Those functions
 * are answered by a fake window that records each call, and message boxes are recorded with a
 * preset answer. It also covers the fading of cells while the create button is hovered, the set
 * controls and the close button. The fixture turns the page's selection and close signals into
 * strings, so each test compares the emitted sequence.
 */
#include "sepa_texture_test_support.h"

#include "sepa_selector.h"
#include "sepa_texture_database_controls.h"
#include "sepa_texture_general_controls.h"
#include "sepa_texture_thumbnail.h"
#include "sepa_thumbnail_layout.h"

#include "gui/hide_capsule.h"
#include "gui/push_buttons.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace sepa_test;

namespace {

// Counts the style changes of the widgets it watches: setting a style sheet, even the same one, sends one.
class StyleChangeCounter : public QObject
{
public:
    // Events are passed on to the base filter and never consumed, so the watched cells behave as
    // usual while their style changes are counted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange) ++changes;
        return QObject::eventFilter(watched, event);
    }
    int changes = 0;
};

class SePaSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngine();
        // The fake confirmation options are installed before the selector is built and removed
        // only after it is destroyed in TearDown.
        OptionsWindowServices::setInstance(&options);
        StdoutCapture quiet;
        selector = std::make_unique<CSePa_Selector>();
        // Each selection becomes "select(slot)" and each close becomes "close", so tests compare
        // whole signal sequences in order.
        QObject::connect(selector.get(), &CSePa_Selector::SigTextureSelect,
                         [this](int slot) { signals_ << QStringLiteral("select(%1)").arg(slot); });
        QObject::connect(selector.get(), &CSePa_Selector::SigClose, [this] { signals_ << QStringLiteral("close"); });
    }
    void TearDown() override
    {
        selector.reset();
        OptionsWindowServices::setInstance(nullptr);
    }
    void Refresh()
    {
        StdoutCapture quiet;
        // A refresh prints log lines, so its stdout is captured and discarded.
        selector->UpdateThumbnails();
    }
    CSePa_TextureThumbnail* Cell(int i) const { return selector->Thumbnail(i); }
    CSePa_TextureDatabaseControls* Set() const { return selector->DatabaseControls(); }

    FakeTextureWindow window;
    MainWindowGuard guard{&window};
    FakeConfirmOptions options;
    std::unique_ptr<CSePa_Selector> selector;
    QStringList signals_;
};

TEST_F(SePaSelectorTest, ConstructionBuildsTheGrid)
{
    ASSERT_EQ(selector->ThumbnailCount(), 64);
    EXPECT_EQ(selector->Rows(), 8);
    EXPECT_EQ(selector->Columns(), 8);
    auto* grid = qobject_cast<QGridLayout*>(selector->GridWidget()->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->spacing(), 5);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            QLayoutItem* item = grid->itemAtPosition(r, c);
            ASSERT_NE(item, nullptr);
            // Cells are laid out row by row, so the cell at row r and column c is thumbnail r * 8
            // + c.
            EXPECT_EQ(item->widget(), Cell(r * 8 + c)) << r << "," << c;
            EXPECT_EQ(Cell(r * 8 + c)->parentWidget(), selector->GridWidget());
        }
    // Indexes outside 0..63 give no thumbnail instead of failing.
    EXPECT_EQ(selector->Thumbnail(64), nullptr);
    EXPECT_EQ(selector->Thumbnail(-1), nullptr);
    // A new page has no current texture (-1) and full opacity. Its dim timer is single-shot with a
    // 25 ms interval and is not running.
    EXPECT_EQ(selector->CurrentTexture(), -1);
    EXPECT_EQ(selector->CurrentOpacity(), 1.0f);
    EXPECT_EQ(selector->TargetOpacity(), 1.0f);
    EXPECT_TRUE(selector->DimTimer().isSingleShot());
    EXPECT_EQ(selector->DimTimer().interval(), 25);
    EXPECT_FALSE(selector->DimTimer().isActive());
    EXPECT_EQ(selector->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
}

TEST_F(SePaSelectorTest, ThumbnailSizeFollowsThePage)
{
    std::string text;
    {
        StdoutCapture log;
        selector->resize(700, 700);
        selector->show();
        QApplication::processEvents();
        text = log.text();
    }
    EXPECT_NE(text.find("CSePa_Selector::showEvent()\n"), std::string::npos);
    EXPECT_NE(text.find("CSePa_Selector::resizeEvent()\n"), std::string::npos);
    ASSERT_EQ(selector->contentsRect().size(), QSize(700, 700));
    // On a 700 x 700 page every cell's maximum size is 74 x 74.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(Cell(i)->maximumSize(), QSize(74, 74)) << i;
    // A page too low for the grid leaves the thumbnails as they are. (A shown top-level page cannot get
    // lower than its layout allows, so the hidden page is resized.)
    selector->hide();
    selector->setMinimumSize(0, 0);
    selector->resize(700, 115);
    {
        StdoutCapture quiet;
        selector->UpdateThumbnailSize();
    }
    ASSERT_EQ(selector->contentsRect().size(), QSize(700, 115));
    // On a page 115 high, too low for the grid, the cells keep their previous 74 x 74.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(Cell(i)->maximumSize(), QSize(74, 74)) << i;
    selector->resize(400, 900);
    {
        StdoutCapture quiet;
        selector->UpdateThumbnailSize();
    }
    // A 400 x 900 page shrinks the cells to 45 x 45.
    EXPECT_EQ(Cell(0)->maximumSize(), QSize(45, 45));
}

TEST_F(SePaSelectorTest, RefreshMarksFilledAndSelectedCells)
{
    // The global highlight colour is saved here and restored at the end, so later tests see the
    // original value.
    const int savedHighlight = MP_UI_GetHighlightColor(1);
    // 0x0A141E becomes rgb(10, 20, 30) in the border sheet that filled cells receive.
    MP_UI_SetHighlightColor(0x0A141E);
    window.files = {800, 810, 863};
    selector->SetCurrentTexture(810);
    // The opacity and enabled state of cells 5 and 7 are disturbed on purpose: the refresh must
    // set every cell back to opacity 1 and enabled.
    Cell(5)->SetOpacity(0.4f);
    Cell(7)->setEnabled(false);
    {
        StdoutCapture quiet;
        selector->show();   // a shown cell is polished: only then does a sheet set again show as a style change
    }
    Refresh();
    const QString border = QStringLiteral("QWidget { border-color: rgb( 10, 20, 30 ); }");
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        // The files 800, 810 and 863 fill cells 0, 10 and 63. Only cell 10 is selected, since slot
        // 810 is the current texture.
        const bool filled = i == 0 || i == 10 || i == 63;
        EXPECT_EQ(Cell(i)->styleSheet(), filled ? border : QString());
        EXPECT_EQ(Cell(i)->IsFilled(), filled);
        EXPECT_EQ(Cell(i)->IsSelected(), i == 10);
        EXPECT_EQ(Cell(i)->TextureIndex(), 800 + i);
        EXPECT_TRUE(Cell(i)->isEnabled());
        EXPECT_EQ(Cell(i)->GetOpacity(), 1.0f);
    }
    EXPECT_TRUE(selector->AnyFilled());
    EXPECT_TRUE(Set()->SaveButton()->isEnabled());

    // A second refresh of the same files sets no sheet again.
    StyleChangeCounter counter;
    for (int i = 0; i < 64; ++i) Cell(i)->installEventFilter(&counter);
    Refresh();
    // The refresh compares before setting, so equal sheets cause no style change event.
    EXPECT_EQ(counter.changes, 0);
    // Emptied files lose their border, and the set buttons that need a filled slot go.
    window.files.clear();
    Refresh();
    EXPECT_EQ(Cell(10)->styleSheet(), QString());
    EXPECT_FALSE(selector->AnyFilled());
    // With no slot filled, the set's save button is disabled.
    EXPECT_FALSE(Set()->SaveButton()->isEnabled());
    for (int i = 0; i < 64; ++i) Cell(i)->removeEventFilter(&counter);
    MP_UI_SetHighlightColor(savedHighlight);
}

// One row of the slot table: the fake's answers, the slot run, what the fake saw, what the page emitted,
// which boxes came up, whether the page was refreshed.
struct SlotCase
{
    // The label is shown by SCOPED_TRACE when a row fails.
    const char* what;
    // The arrange step prepares the fresh fake window and the options before the run.
    std::function<void(FakeTextureWindow&, FakeConfirmOptions&)> arrange;
    std::function<void(CSePa_Selector&)> run;
    // This answer is given to every message box the run brings up.
    QMessageBox::StandardButton answer;
    // These are the fake window's calls in order, written in the form "Function(arguments)".
    QStringList calls;
    QStringList emitted;
    // Each box is recorded as title|text|buttons, with an empty field where a button is absent.
    QStringList boxes;
    // A refresh is recognised by at least 64 existence queries, one for each slot.
    bool refreshed;
    // Each of these lines only has to appear somewhere in the captured stdout.
    std::vector<std::string> logLines;
};

// The expected questions in the exact recorded form title|text|yes|no.
const QString kLoadQuestion = QStringLiteral(
    "Texturdatenbank laden|Soll die aktuelle Texturdatenbank wirklich ersetzt werden?|Ja|Nein");
const QString kResetQuestion = QStringLiteral(
    "Texturdatenbank zurücksetzen|Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?|Ja|Nein");
const QString kCreateQuestion = QStringLiteral(
    "Texturdatenbank erzeugen|Soll die Texturdatenbank wirklich erzeugt werden?|Ja|Nein");

TEST_F(SePaSelectorTest, SlotsCallTheTextureFunctions)
{
    const auto none = [](FakeTextureWindow&, FakeConfirmOptions&) {};
    const auto withFile = [](FakeTextureWindow& w, FakeConfirmOptions&) { w.files = {810}; };
    const QMessageBox::StandardButton yes = QMessageBox::Yes, no = QMessageBox::No;
    const std::vector<SlotCase> cases = {
        {"select 5", none, [](CSePa_Selector& s) { s.OnTextureSelect(5); }, yes, {}, {"select(805)", "close"}, {},
         false, {"CSePa_Selector::OnTextureSelect() -> 5\n"}},
        {"select 64", none, [](CSePa_Selector& s) { s.OnTextureSelect(64); }, yes, {}, {"close"}, {}, false, {}},
        {"select -1", none, [](CSePa_Selector& s) { s.OnTextureSelect(-1); }, yes, {}, {"close"}, {}, false, {}},
        {"load, dialog cancelled", none, [](CSePa_Selector& s) { s.OnTextureLoad(5); }, yes,
         {"getOpenImageFileName()"}, {}, {}, false, {}},
        {"load", [](FakeTextureWindow& w, FakeConfirmOptions&) { w.fileName = "/p/a.jpg"; },
         [](CSePa_Selector& s) { s.OnTextureLoad(5); }, yes,
         {"getOpenImageFileName()", "CreateSeamlessTexture(/p/a.jpg, 805)"}, {}, {}, true,
         {"CSePa_Selector::OnTextureLoad() -> 5\n", "CSePa_Selector::OnTextureLoad() -> Index: 805 / /p/a.jpg\n"}},
        {"load cancelled in the seamless maker",
         [](FakeTextureWindow& w, FakeConfirmOptions&) { w.fileName = "/p/a.jpg"; w.seamlessResult = -11; },
         [](CSePa_Selector& s) { s.OnTextureLoad(5); }, yes,
         {"getOpenImageFileName()", "CreateSeamlessTexture(/p/a.jpg, 805)"}, {}, {}, false, {}},
        {"load failing",
         [](FakeTextureWindow& w, FakeConfirmOptions&) { w.fileName = "/p/a.jpg"; w.seamlessResult = -1; },
         [](CSePa_Selector& s) { s.OnTextureLoad(5); }, yes,
         {"getOpenImageFileName()", "CreateSeamlessTexture(/p/a.jpg, 805)"}, {},
         {"Textur laden|Die Textur konnte nicht erzeugt werden.||OK"}, false, {}},
        {"load 64", none, [](CSePa_Selector& s) { s.OnTextureLoad(64); }, yes, {}, {}, {}, false, {}},
        {"load -1", none, [](CSePa_Selector& s) { s.OnTextureLoad(-1); }, yes, {}, {}, {}, false, {}},
        {"delete -1", none, [](CSePa_Selector& s) { s.OnTextureDelete(-1); }, yes, {}, {}, {}, false, {}},
        {"save texture -1", none, [](CSePa_Selector& s) { s.OnTextureSave(-1); }, yes, {}, {}, {}, false, {}},
        {"delete", withFile, [](CSePa_Selector& s) { s.OnTextureDelete(5); }, yes,
         {"DeleteTextureSlotFile(805)", "FreeAllTextureSlots()"}, {}, {}, true,
         {"CSePa_Selector::OnTextureDelete() -> 5\n", "CSePa_Selector::OnTextureDelete() -> Index: 805\n"}},
        {"delete failing", [](FakeTextureWindow& w, FakeConfirmOptions&) { w.deleteResult = -10; },
         [](CSePa_Selector& s) { s.OnTextureDelete(5); }, yes, {"DeleteTextureSlotFile(805)"}, {}, {}, false, {}},
        {"delete 64", none, [](CSePa_Selector& s) { s.OnTextureDelete(64); }, yes, {}, {}, {}, false,
         {"CSePa_Selector::OnTextureDelete() -> 64\n"}},
        {"load set, nothing filled", [](FakeTextureWindow& w, FakeConfirmOptions&) { w.loadName = "x.tdb"; },
         [](CSePa_Selector& s) { s.OnLoadSet(); }, no, {"LoadTextureDatabaseDialog()", "LoadTextureDatabase(x.tdb)"},
         {}, {}, true, {"CSePa_Selector::OnLoadSet()\n"}},
        {"load set declined",
         [](FakeTextureWindow& w, FakeConfirmOptions&) { w.files = {810}; w.loadName = "x.tdb"; },
         [](CSePa_Selector& s) { s.OnLoadSet(); }, no, {}, {}, {kLoadQuestion}, false, {}},
        {"load set failing",
         [](FakeTextureWindow& w, FakeConfirmOptions&) { w.files = {810}; w.loadName = "x.tdb"; w.loadResult = -1; },
         [](CSePa_Selector& s) { s.OnLoadSet(); }, yes, {"LoadTextureDatabaseDialog()", "LoadTextureDatabase(x.tdb)"},
         {}, {kLoadQuestion, "Texturdatenbank laden|Die Texturdatenbank konnte nicht eingeladen werden.||OK"}, false,
         {}},
        {"load set, dialog cancelled", withFile, [](CSePa_Selector& s) { s.OnLoadSet(); }, yes,
         {"LoadTextureDatabaseDialog()"}, {}, {kLoadQuestion}, false, {}},
        {"reset set", withFile, [](CSePa_Selector& s) { s.OnResetSet(); }, yes,
         {"DeleteAllTextureSlotFiles()", "FreeAllTextureSlots()"}, {}, {kResetQuestion}, true,
         {"CSePa_Selector::OnResetSet()\n"}},
        {"reset set declined", withFile, [](CSePa_Selector& s) { s.OnResetSet(); }, no, {}, {}, {kResetQuestion},
         false, {}},
        {"reset set without confirmations", [](FakeTextureWindow&, FakeConfirmOptions& o) { o.queries = false; },
         [](CSePa_Selector& s) { s.OnResetSet(); }, no, {"DeleteAllTextureSlotFiles()", "FreeAllTextureSlots()"}, {},
         {}, true, {}},
        {"create set", withFile, [](CSePa_Selector& s) { s.OnCreateSet(); }, yes,
         {"CreateTextures()", "FreeAllTextureSlots()"}, {}, {kCreateQuestion}, true, {"CSePa_Selector::OnCreateSet()\n"}},
        {"save set, dialog cancelled", none, [](CSePa_Selector& s) { s.OnSaveSet(); }, yes,
         {"SaveTextureDatabaseDialog()"}, {}, {}, false, {"CSePa_Selector::OnSaveSet()\n"}},
        {"save set", [](FakeTextureWindow& w, FakeConfirmOptions&) { w.saveName = "s"; },
         [](CSePa_Selector& s) { s.OnSaveSet(); }, yes, {"SaveTextureDatabaseDialog()", "SaveTextureDatabase(s)"}, {},
         {}, false, {}},
        {"save set failing", [](FakeTextureWindow& w, FakeConfirmOptions&) { w.saveName = "s"; w.saveResult = -1; },
         [](CSePa_Selector& s) { s.OnSaveSet(); }, yes, {"SaveTextureDatabaseDialog()", "SaveTextureDatabase(s)"}, {},
         {"Texturdatenbank speichern|Die Texturdatenbank konnte nicht gespeichert werden.||OK"}, false, {}},
        {"save texture", none, [](CSePa_Selector& s) { s.OnTextureSave(5); }, yes, {"SaveTextureImage(, 805)"}, {}, {},
         false, {"CSePa_Selector::OnTextureSave() -> 5\n", "CSePa_Selector::OnTextureSave() -> Index: 805\n"}},
        {"save texture 64", none, [](CSePa_Selector& s) { s.OnTextureSave(64); }, yes, {}, {}, {}, false, {}},
        {"close with a texture", none,
         [](CSePa_Selector& s) {
             // Setting a current texture before the close makes the close emit "select(805)" ahead
             // of "close".
             s.SetCurrentTexture(805);
             s.OnClose();
         },
         yes, {}, {"select(805)", "close"}, {}, false, {"CSePa_Selector::OnClose()\n"}},
        {"close without", none, [](CSePa_Selector& s) { s.OnClose(); }, yes, {}, {"close"}, {}, false, {}},
    };
    // Each row runs against a fresh fake window with confirmations on. The current texture is
    // cleared, the page refreshed and cell 3's buttons opened before the records are cleared, so
    // only the run's own effects are compared.
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTextureWindow fresh;
        MainWindowServices::setInstance(&fresh);
        options.queries = true;
        c.arrange(fresh, options);
        selector->SetCurrentTexture(-1);
        Refresh();
        selector->Thumbnail(3)->SetButtonsVisible(true);
        fresh.calls.clear();
        fresh.existsQueries = 0;
        signals_.clear();
        BoxRecorder boxes(c.answer);
        StdoutCapture log;
        c.run(*selector);
        const std::string text = log.text();
        EXPECT_EQ(fresh.calls, c.calls);
        EXPECT_EQ(signals_, c.emitted);
        EXPECT_EQ(boxes.boxes, c.boxes);
        // The refresh check uses at least 64 queries because the setup refresh's queries were
        // reset just before the run.
        EXPECT_EQ(fresh.existsQueries >= 64, c.refreshed);
        for (const std::string& line : c.logLines) EXPECT_NE(text.find(line), std::string::npos) << line;
        // Loading, emptying and generating a set close every cell's buttons.
        const bool setChanged = c.refreshed && (fresh.calls.contains("LoadTextureDatabase(x.tdb)")
                                                || fresh.calls.contains("FreeAllTextureSlots()")
                                                       && !fresh.calls.contains("DeleteTextureSlotFile(805)"));
        // After a set load, reset or create, cell 3's buttons are closed. After a single delete,
        // which also frees all slots, they stay open.
        EXPECT_EQ(selector->Thumbnail(3)->Button(SePa::eOverlayLoad)->IsShown(), !setChanged);
        selector->Thumbnail(3)->SetButtonsVisible(false);
        // The fixture's own window is reinstalled so the next row and TearDown see it.
        MainWindowServices::setInstance(&window);
    }
}

TEST_F(SePaSelectorTest, ADeletedTextureLeavesItsCellEmpty)
{
    // The picture for slot 805 lives only as long as this object.
    auto red = std::make_unique<ColourSlot>(805, QColor(255, 0, 0));
    window.files = {805};
    // The cell is given a real size so that its icon is built from the picture.
    Cell(5)->SetSize(QSize(40, 40));
    Refresh();
    ASSERT_FALSE(Cell(5)->icon().isNull());
    // The reload finds no file for the slot and leaves it empty in the registry.
    window.onFreeAll = [&red] { red.reset(); };
    BoxRecorder boxes;
    StdoutCapture quiet;
    selector->OnTextureDelete(5);
    EXPECT_EQ(window.calls, QStringList({"DeleteTextureSlotFile(805)", "FreeAllTextureSlots()"}));
    EXPECT_TRUE(Cell(5)->icon().isNull()) << "the deleted texture still shows";
    EXPECT_FALSE(Cell(5)->IsFilled());
}

TEST_F(SePaSelectorTest, WithoutAMainWindowNothingHappensAfterTheQuestion)
{
    MainWindowServices::setInstance(nullptr);
    BoxRecorder boxes;
    StdoutCapture quiet;
    selector->UpdateThumbnails();
    EXPECT_FALSE(selector->AnyFilled());
    selector->OnTextureLoad(5);
    selector->OnTextureDelete(5);
    selector->OnTextureSave(5);
    selector->OnLoadSet();
    selector->OnSaveSet();
    selector->OnResetSet();
    selector->OnCreateSet();
    // Without a main window only reset and create ask their questions. The other handlers do
    // nothing, and load set asks nothing since no slot is filled.
    EXPECT_EQ(boxes.boxes, QStringList({kResetQuestion, kCreateQuestion}));
    MainWindowServices::setInstance(&window);
}

TEST_F(SePaSelectorTest, HoveringCreateFadesTheCellsGenerationFills)
{
    window.files = {810, 820};
    Refresh();
    StdoutCapture quiet;
    selector->OnEnterCreateSetButton();
    // Hovering create sets the target opacity to 0.1 and starts the dim timer.
    EXPECT_EQ(selector->TargetOpacity(), 0.1f);
    EXPECT_TRUE(selector->DimTimer().isActive());
    const auto expectCells = [&](float current) {
        for (int i = 0; i < 64; ++i) {
            // Cells 10 and 20 (the filled files) and the corner cells 0, 7, 56 and 63 stay at full
            // opacity. All other cells follow the current value.
            const bool source = i == 0 || i == 7 || i == 10 || i == 20 || i == 56 || i == 63;
            ASSERT_NEAR(Cell(i)->GetOpacity(), source ? 1.0f : current, 1e-6) << i;
        }
    };
    // Each tick moves 0.2 towards the target and stops at it: 1.0, 0.8, 0.6, 0.4, 0.2, then 0.1
    // rather than 0.0.
    for (const float expected : {0.8f, 0.6f, 0.4f, 0.2f, 0.1f}) {
        SCOPED_TRACE(expected);
        selector->OnDimTimeot();
        EXPECT_NEAR(selector->CurrentOpacity(), expected, 1e-6);
        EXPECT_TRUE(selector->DimTimer().isActive());
        expectCells(expected);
    }
    // Arrived: the next tick changes nothing and lets the timer rest.
    const_cast<QTimer&>(selector->DimTimer()).stop();
    selector->OnDimTimeot();
    EXPECT_EQ(selector->CurrentOpacity(), 0.1f);
    EXPECT_FALSE(selector->DimTimer().isActive());

    selector->OnLeaveCreateSetButton();
    EXPECT_TRUE(selector->DimTimer().isActive());
    // The way back also goes in 0.2 steps from 0.1 and stops at 1.0: 0.3, 0.5, 0.7, 0.9, 1.0.
    for (const float expected : {0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) {
        SCOPED_TRACE(expected);
        selector->OnDimTimeot();
        EXPECT_NEAR(selector->CurrentOpacity(), expected, 1e-6);
        expectCells(expected);
    }

    // Hiding stops the fading where it is; showing starts from full opacity.
    selector->show();
    selector->OnEnterCreateSetButton();
    selector->OnDimTimeot();
    selector->hide();
    // Hiding stops the timer but leaves the cells at their last value, 0.8 after one tick.
    EXPECT_FALSE(selector->DimTimer().isActive());
    EXPECT_NEAR(Cell(1)->GetOpacity(), 0.8f, 1e-6);
    selector->show();
    EXPECT_EQ(selector->CurrentOpacity(), 1.0f);
    EXPECT_EQ(selector->TargetOpacity(), 1.0f);
    EXPECT_EQ(Cell(1)->GetOpacity(), 1.0f);
}

TEST_F(SePaSelectorTest, SetControlsOpenCloseAndNeedAFilledSlot)
{
    StdoutCapture quiet;
    selector->resize(700, 760);
    selector->show();
    CSePa_TextureDatabaseControls* set = Set();
    EXPECT_FALSE(set->SetButtonsShown());
    EXPECT_TRUE(set->DatabaseButton()->isEnabled());
    EXPECT_EQ(set->DatabaseButton()->size(), QSize(152, 34));
    EXPECT_EQ(set->DatabaseButton()->text(), QStringLiteral("Texturdatenbank"));
    for (GUI::CPushButtonHideCapsule* capsule : {set->LoadCapsule(), set->SaveCapsule(), set->ResetCapsule(), set->CreateCapsule()})
        EXPECT_EQ(capsule->currentIndex(), 0) << "the placeholder";

    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        window.files = filled ? QSet<int>{820} : QSet<int>{};
        selector->UpdateThumbnails();
        set->OnShowSetControls();
        EXPECT_FALSE(set->DatabaseButton()->isEnabled());
        for (GUI::CPushButtonHideCapsule* capsule : {set->LoadCapsule(), set->SaveCapsule(), set->ResetCapsule(), set->CreateCapsule()})
            EXPECT_EQ(capsule->currentIndex(), 1);
        EXPECT_EQ(set->LoadButton()->size(), QSize(68, 34));
        EXPECT_TRUE(set->LoadButton()->isEnabled());
        // Load is always enabled once the set is open. Save, reset and create need at least one
        // filled slot.
        EXPECT_EQ(set->SaveButton()->isEnabled(), filled);
        EXPECT_EQ(set->ResetButton()->isEnabled(), filled);
        EXPECT_EQ(set->CreateButton()->isEnabled(), filled);
        set->OnHideSetControls();
        EXPECT_TRUE(set->DatabaseButton()->isEnabled());
        EXPECT_EQ(set->LoadCapsule()->currentIndex(), 0);
    }

    // Leaving the row starts the hide timer, coming back stops it.
    set->OnShowSetControls();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(set, &leave);
    // Leaving the row starts a 500 ms hide timer instead of closing at once, and entering again
    // stops it with the buttons still shown.
    EXPECT_TRUE(set->HideTimer().isActive());
    EXPECT_EQ(set->HideTimer().interval(), 500);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(set, &enter);
    EXPECT_FALSE(set->HideTimer().isActive());
    EXPECT_TRUE(set->SetButtonsShown());

    // The database button opens the set, the create button's hover drives the fading.
    set->OnHideSetControls();
    set->DatabaseButton()->click();
    EXPECT_TRUE(set->SetButtonsShown());
    // The create button's enter and leave signals drive the same fading as hovering it, with
    // target 0.1 and then back to 1.0.
    emit set->CreateButton()->SigEnter();
    EXPECT_EQ(selector->TargetOpacity(), 0.1f);
    EXPECT_TRUE(selector->DimTimer().isActive());
    emit set->CreateButton()->SigLeave();
    EXPECT_EQ(selector->TargetOpacity(), 1.0f);
    // Showing the page closes the set again.
    selector->hide();
    selector->show();
    // Hiding and showing the page closes the set buttons.
    EXPECT_FALSE(set->SetButtonsShown());
}

TEST_F(SePaSelectorTest, CloseButtonReturnsTheCurrentTexture)
{
    QPushButton* close = selector->GeneralControls()->CloseButton();
    EXPECT_EQ(close->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(close->size(), QSize(152, 34));
    EXPECT_EQ(close->toolTip(), QStringLiteral("<H4><p>tooltip Selective Painter Window Texture Close Selector</p></H4><p></p>"));
    selector->SetCurrentTexture(812);
    StdoutCapture quiet;
    close->click();
    // The close button sends the current texture first, then the close.
    EXPECT_EQ(signals_, QStringList({"select(812)", "close"}));
}

}  // namespace
