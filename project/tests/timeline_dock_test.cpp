/*
 * Tests the dock that lists undo points. It checks how entries are built, titled and tooltipped,
 * how many old entries must go for a count or free-space limit, how removal renumbers the undo
 * folders on disk, and what the note, delete and load buttons do. The fixture links the dock and a
 * CProjectController to each other and swaps the disk-space query for a lambda that reads m_free.
 * It also empties undo folders 0 to 13 before and after each test. AddSizedEntry gives each entry
 * a folder whose size is set exactly, so the sizes the dock sums are known.
 */
#include "project_test_support.h"
#include "remove_dir.h"
#include "timeline/hdr_timeline_dock_widget.h"

#include "engine/core/mp_alloc.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_input_dialog.h"
#include "hdrui/hdr_exposure_label.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The title tests suggest the dock divides byte totals by this value: GiB / 4 shows as "0.25 GB".
constexpr qint64 GiB = qint64(1) << 30;

class TimelineDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts each test with an empty log, so checks such as contains("syncTimelineAction") see
        // only this test's calls.
        CallLog().clear();
        UserPaths::ensureUserFolder();
        // Fourteen folders cover every folder number these tests create; the most is 12 entries,
        // numbered 0 to 11.
        for (int n = 0; n < 14; ++n) removeDir(UserUndoFolder(n));
        // Reports a total of 500 and whatever m_free holds at query time, so a case sets m_free
        // before the dock asks. Negative values stand for unknown free space.
        HDRTimelineDockWidget::SetDiskSpaceFunctionForTest([this](double* total, double* free) {
            *total = 500.0;
            *free = m_free;
        });
        // The link is made both ways before any test body runs, since removal and loading go
        // through the controller.
        controller.setTimelineDock(&dock);
        dock.setController(&controller);
    }
    void TearDown() override
    {
        // An empty function restores the normal query for later tests.
        HDRTimelineDockWidget::SetDiskSpaceFunctionForTest({});
        for (int n = 0; n < 14; ++n) removeDir(UserUndoFolder(n));
    }
    // Entry n with an undo folder whose one sparse file has the given size.
    void AddSizedEntry(int n, qint64 bytes, const QString& note = "note")
    {
        QDir().mkpath(UserUndoFolder(n));
        QFile file(UserUndoFolder(n) + "/undo.tessaroProject");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing sets the file to exactly bytes without writing data, so the folder size equals
        // the requested count.
        ASSERT_TRUE(file.resize(bytes));
        // A 160 x 120 three-channel thumbnail filled with 0x1000 * (n + 1), so each entry's image
        // differs; n = 13 gives 0xE000, which still fits in 16 bits.
        std::vector<unsigned short> thumb(160 * 120 * 3, quint16(0x1000 * (n + 1)));
        dock.AddEntry(thumb.data(), 160, 120, n, note, true);
    }

    // The guards are declared before dock and controller, so they are built before them and
    // destroyed after them.
    EngineFlagsGuard flags;
    UnexpectedDialogGuard noDialogs;
    double m_free = 120.5;
    RecordingMainWindow window;
    RecordingOptions options;
    // This title is the base text that every title case below starts with.
    HDRTimelineDockWidget dock{"Timeline Window"};
    CProjectController controller;
};

TEST_F(TimelineDockTest, Construction)
{
    EXPECT_EQ(dock.allowedAreas(), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(dock.features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_TRUE(dock.features().testFlag(QDockWidget::DockWidgetMovable));
    EXPECT_TRUE(dock.features().testFlag(QDockWidget::DockWidgetFloatable));
    EXPECT_EQ(dock.minimumWidth(), 640);
    EXPECT_EQ(dock.minimumHeight(), 188);
    EXPECT_EQ(dock.maximumHeight(), 188);
    EXPECT_EQ(dock.scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dock.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(dock.windowTitle(), QString("Timeline Window"));
    EXPECT_EQ(dock.lastLevel(), -1);

    // Fitting the size only acts on a floating dock.
    QMainWindow main;
    auto* docked = new HDRTimelineDockWidget("Timeline Window", &main);
    main.addDockWidget(Qt::BottomDockWidgetArea, docked);
    main.resize(1600, 900);
    main.show();
    ASSERT_FALSE(docked->isFloating());
    const int dockedWidth = docked->width();
    // The dock is still docked, so its width must stay the same.
    docked->AdjustFloatingSize(true);
    EXPECT_EQ(docked->width(), dockedWidth);
    docked->setFloating(true);
    docked->resize(1500, 188);
    // With false, the floating size is left at 1500.
    docked->AdjustFloatingSize(false);
    EXPECT_EQ(docked->width(), 1500);
    docked->AdjustFloatingSize(true);
    EXPECT_EQ(docked->width(), 640) << "the contents of an empty strip need no more than the minimum";
}

TEST_F(TimelineDockTest, AddEntryBuildsTheEntry)
{
    // A 25-character note is shown whole; a 26-character note is cut to 22 characters plus "...",
    // which is again 25.
    const QString whole = QString(25, 'a');
    const QString longer = QString("b").repeated(26);
    AddSizedEntry(0, 1000, whole);
    AddSizedEntry(1, 1000, longer);
    EXPECT_EQ(dock.frame(0)->title(), whole);
    EXPECT_EQ(dock.frame(1)->title(), QString(22, 'b') + "...");
    // Only the frame title is cut; the stored note keeps all 26 characters.
    EXPECT_EQ(dock.note(1), longer);
    HDRExposureLabel* label = dock.label(1);
    EXPECT_EQ(label->size(), QSize(160, 120));
    EXPECT_TRUE(label->m_bClickLocked);
    EXPECT_TRUE(label->m_bKeepHighlight);
    EXPECT_FALSE(label->pixmap().isNull());
    // Only the newest entry keeps the highlight; adding entry 1 clears it from entry 0.
    EXPECT_TRUE(label->m_bHighlighted);
    EXPECT_FALSE(dock.label(0)->m_bHighlighted);
    EXPECT_EQ(dock.lastLevel(), 1);
    struct ButtonCase {
        QPushButton* button;
        const char* tip;
    };
    for (const ButtonCase& c : {ButtonCase{dock.loadButton(1), "tooltip Timeline-Punkt einladen"},
                                ButtonCase{dock.noteButton(1), "tooltip Timeline-Notiz editieren"},
                                ButtonCase{dock.deleteButton(1), "tooltip Timeline-Punkt löschen"}}) {
        EXPECT_EQ(c.button->size(), QSize(26, 26));
        EXPECT_FALSE(c.button->isCheckable());
        EXPECT_EQ(c.button->toolTip(), "<H4><p>" + QString::fromUtf8(c.tip) + "</p></H4><p></p>");
    }
    QScrollBar* bar = dock.scrollArea()->horizontalScrollBar();
    // After an add, the strip is scrolled fully right so the newest entry is in view.
    EXPECT_EQ(bar->value(), bar->maximum());

    // Without memory for the display copy the label stays empty, without tooltip.
    MP_TestFailAllocations(1, 0);
    std::vector<unsigned short> thumb(160 * 120 * 3, 0);
    dock.AddEntry(thumb.data(), 160, 120, 2, "n", true);
    // The zero-argument call ends the injected failures, so only the AddEntry above is affected.
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(dock.label(2)->pixmap().isNull());
    EXPECT_TRUE(dock.toolTipText(2).isEmpty());
    // With no display copy, the label is also left clickable, unlike the successful entries.
    EXPECT_FALSE(dock.label(2)->m_bClickLocked);
}

TEST_F(TimelineDockTest, ToolTipNamesThePreviewAndEscapesText)
{
    QDir().mkpath(UserUndoFolder(0));
    // With no undo.png in the folder, the tooltip points at undo.jpg.
    EXPECT_EQ(dock.BuildToolTip(0, "Mittag"),
              "<H3>Mittag<br/></H3><img src = '" + UserUndoFolder(0) + "/undo.jpg'>");
    // Once undo.png exists it is preferred, and the note text is HTML-escaped.
    WriteText(UserUndoFolder(0) + "/undo.png", "png");
    EXPECT_EQ(dock.BuildToolTip(0, "a < b & c"),
              "<H3>a &lt; b &amp; c<br/></H3><img src = '" + UserUndoFolder(0) + "/undo.png'>");
}

TEST_F(TimelineDockTest, TitleTellsCountSizeAndFreeSpace)
{
    struct Case {
        const char* what;
        int entries;
        qint64 bytesEach;
        double free;
        QString expected;
    };
    // GiB / 4 + 1 bytes still shows "0.25 GB" at two decimals. A negative free value drops the
    // parenthesis but keeps the trailing space. Zero bytes drops the size part, and the
    // parenthesis follows the count with no space. One entry uses the singular word, three the
    // plural.
    const Case cases[] = {
        {"empty", 0, 0, 120.5, "Timeline Window"},
        {"one entry", 1, GiB / 4 + 1, 120.5, "Timeline Window - 1 Undo-Eintrag - 0.25 GB (120.50 GB verfügbar)"},
        {"three entries", 3, GiB / 4, 120.5, "Timeline Window - 3 Undo-Einträge - 0.75 GB (120.50 GB verfügbar)"},
        {"free space unknown", 1, GiB / 4 + 1, -1.0, "Timeline Window - 1 Undo-Eintrag - 0.25 GB "},
        {"empty undo folders", 1, 0, 2.0, "Timeline Window - 1 Undo-Eintrag(2.00 GB verfügbar)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dock.Clear();
        // Folders 0 to 3 cover the largest case here, three entries.
        for (int n = 0; n < 4; ++n) removeDir(UserUndoFolder(n));
        m_free = c.free;
        for (int n = 0; n < c.entries; ++n) AddSizedEntry(n, c.bytesEach);
        dock.UpdateTitle();
        EXPECT_EQ(dock.windowTitle(), c.expected);
    }
}

TEST_F(TimelineDockTest, EntriesToRemove)
{
    struct Case {
        const char* what;
        int maxCount;
        double minFree;
        int entries;
        qint64 totalBytes;
        double free;
        int expected;
    };
    // "over the maximum": 12 entries against a limit of 10 gives 2. "short of space": 8 entries of
    // 0.25 GB and 2.0 free against a minimum of 3.0 leaves 1.0 GB short, so 4 go. With 1.9 free,
    // 1.1 / 0.25 = 4.4 is cut to 4. A single entry, or unknown free space even when over the
    // maximum, gives -1.
    const Case cases[] = {
        {"one entry", 10, 1.0, 1, 2 * GiB, 100.0, -1},
        {"over the maximum", 10, 1.0, 12, 2 * GiB, 100.0, 2},
        {"short of space", 100, 3.0, 8, 2 * GiB, 2.0, 4},
        {"rounded toward zero", 100, 3.0, 8, 2 * GiB, 1.9, 4},
        {"free space unknown", 10, 1.0, 12, 2 * GiB, -1.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dock.Clear();
        for (int n = 0; n < 14; ++n) removeDir(UserUndoFolder(n));
        m_free = c.free;
        // The total is split evenly: 2 GiB over 8 entries is GiB / 4 each.
        for (int n = 0; n < c.entries; ++n) AddSizedEntry(n, c.totalBytes / c.entries);
        EXPECT_EQ(dock.GetEntriesToRemove(c.maxCount, c.minFree), c.expected);
    }
}

TEST_F(TimelineDockTest, RemoveEntryRenumbersTheFolders)
{
    for (int n = 0; n < 4; ++n) {
        AddSizedEntry(n, 100, QString("n%1").arg(n));
        // Each folder's undo.png holds its own number, so its content shows which folder was
        // renamed into which slot.
        WriteText(UserUndoFolder(n) + "/undo.png", QByteArray::number(n));
    }
    controller.setUndoLevel(3);
    CallLog().clear();
    // The widget pointer is kept so the test can show that entry 2's widgets move down to slot 1
    // rather than being rebuilt.
    QPushButton* third = dock.loadButton(2);
    dock.RemoveEntry(1);
    EXPECT_EQ(ReadBytes(UserUndoFolder(1) + "/undo.png"), QByteArray("2"));
    EXPECT_EQ(ReadBytes(UserUndoFolder(2) + "/undo.png"), QByteArray("3"));
    // Every folder above the removed one moves down by one, leaving no folder 3.
    EXPECT_FALSE(QFileInfo::exists(UserUndoFolder(3)));
    EXPECT_EQ(dock.GetCount(), 3);
    EXPECT_EQ(dock.loadButton(1), third);
    EXPECT_EQ(dock.note(1), QString("n2"));
    EXPECT_TRUE(dock.toolTipText(1).contains(UserUndoFolder(1) + "/undo.png"));
    EXPECT_TRUE(dock.toolTipText(2).contains(UserUndoFolder(2) + "/undo.png"));
    // The undo level follows the shift: 3 becomes 2.
    EXPECT_EQ(controller.undoLevel(), 2);
    EXPECT_EQ(dock.lastLevel(), 2);
    EXPECT_TRUE(CallLog().contains("syncTimelineAction"));
}

// A folder that cannot be renamed: the entries from its number on no longer match and go.
TEST_F(TimelineDockTest, AFailedRenameDropsTheEntriesThatNoLongerMatch)
{
    for (int n = 0; n < 4; ++n) AddSizedEntry(n, 100, QString("n%1").arg(n));
    controller.setUndoLevel(3);
    // Folder 3 has gone behind the dock's back: its rename to 2 fails.
    removeDir(UserUndoFolder(3));
    dock.RemoveEntry(1);   // renames 2 -> 1, then 3 -> 2 fails
    // Entry 0 and the former entry 2, now 1, remain; the former entry 3 is dropped with its
    // folder.
    EXPECT_EQ(dock.GetCount(), 2);
    EXPECT_EQ(dock.note(1), QString("n2"));
    EXPECT_EQ(controller.undoLevel(), 1);
    EXPECT_EQ(dock.lastLevel(), 1);
}

TEST_F(TimelineDockTest, RemoveOldestEntriesKeepsTheLastOne)
{
    // Three entries of 0.25 GB each; entry 2 is the current level.
    for (int n = 0; n < 3; ++n) AddSizedEntry(n, GiB / 4);
    controller.setUndoLevel(2);
    m_free = 0.5;   // far below the minimum: everything but the last would go
    HDRProgressTestSink sink;
    dock.RemoveOldestEntries(100, 50.0, 4);
    EXPECT_EQ(dock.GetCount(), 1);
    std::vector<float> progress;
    // Collects, in order, the progress values reported with step 17.
    for (const HDRProgressTestSink::Record& record : sink.records())
        if (record.message.step == 17) progress.push_back(record.message.progress);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 1.0f}));

    // With 0 as the last argument, the single remaining entry still stays.
    dock.RemoveOldestEntries(100, 50.0, 0);
    EXPECT_EQ(dock.GetCount(), 1);
}

TEST_F(TimelineDockTest, NoteButton)
{
    AddSizedEntry(0, 100, "alt");
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        QString title, label, text;
        MessageAnswerHook::ScopedModal hook([&](QDialog* dialog) {
            auto* input = dynamic_cast<HDRInputDialog*>(dialog);
            // Any dialog that is not the input dialog is refused without touching the captured
            // texts.
            if (!input) return int(QDialog::Rejected);
            title = input->windowTitle();
            label = input->labelText();
            text = input->textValue();
            // The new text contains angle brackets to show the title keeps them raw while the
            // tooltip escapes them.
            input->setTextValue("Neue <Notiz>");
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        dock.noteButton(0)->click();
        EXPECT_EQ(title, QString("Notiz eintragen"));
        EXPECT_EQ(label.trimmed(), QString("Geben Sie eine Notiz ein:"));
        EXPECT_EQ(text, QString("alt"));
        QSettings date(UserUndoFolder(0) + "/datetime.ini", QSettings::IniFormat);
        // A refused dialog writes nothing, so the key reads empty; an accepted one stores the note
        // under "datetime".
        EXPECT_EQ(date.value("datetime").toString(), accept ? QString("Neue <Notiz>") : QString());
        EXPECT_EQ(dock.frame(0)->title(), accept ? QString("Neue <Notiz>") : QString("alt"));
        if (accept) {
            EXPECT_TRUE(dock.toolTipText(0).contains("Neue &lt;Notiz&gt;"));
            text.clear();
        }
    }
}

TEST_F(TimelineDockTest, DeleteButton)
{
    struct Case {
        const char* what;
        bool queries;
        QMessageBox::StandardButton answer;
        bool asked;
        bool deleted;
    };
    // "Nein" keeps both entries, "Ja" deletes entry 0, and with queries off no box appears and the
    // entry is deleted at once.
    const Case cases[] = {{"Nein", true, QMessageBox::No, true, false},
                          {"Ja", true, QMessageBox::Yes, true, true},
                          {"queries off", false, QMessageBox::No, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from two fresh entries with level 1.
        dock.Clear();
        AddSizedEntry(0, 100);
        AddSizedEntry(1, 100);
        controller.setUndoLevel(1);
        options.queries = c.queries;
        std::vector<MessageBoxRequest> boxes;
        // The hook records every box shown and gives the case's answer to each.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return c.answer;
        });
        dock.deleteButton(0)->click();
        EXPECT_EQ(!boxes.empty(), c.asked);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].title, QString("Löschen eines Undo-Punktes"));
            EXPECT_EQ(boxes[0].text, QString("Soll dieser Undo-Punkt wirklich gelöscht werden?"));
            EXPECT_EQ(boxes[0].acceptText, QString("Ja"));
            EXPECT_EQ(boxes[0].rejectText, QString("Nein"));
        }
        EXPECT_EQ(dock.GetCount(), c.deleted ? 1 : 2);
    }
}

TEST_F(TimelineDockTest, LoadButtonSavesTheCurrentStateFirstOnlyWhenItDiffers)
{
    // a.value is what each undo point saves; loading entry 0 must bring back "first" in
    // loadedValue.
    ParticipantA a;
    QTemporaryDir temp;
    const QString image = WriteGradientTiff16(temp.path() + "/img.tif", 40, 30);
    auto* series = new CExposureSeries();
    window.setExposureSeries(series);
    VecSExp list(1);
    list[0].m_strFileName = image;
    series->LoadImages(list);
    // A 40 x 30 display image lets saveUndoPoint produce a thumbnail.
    window.display.assign(std::size_t(40) * 30 * 3, 0x6000);
    window.displayWidth = 40;
    window.displayHeight = 30;
    // A fixed screen width is set for the saves and reset to 0 at the end of the test.
    CProjectController::SetScreenWidthForTest(1920);
    a.value = "first";
    controller.saveUndoPoint();
    a.value = "second";
    controller.saveUndoPoint();
    ASSERT_EQ(dock.GetCount(), 2);

    struct Case {
        int changes;
        int countAfter;
    };
    // With 3 changes the count stays at 2. With 4, the current state is saved first, so the count
    // rises to 3 before entry 0 loads.
    for (const Case c : {Case{3, 2}, Case{4, 3}}) {
        SCOPED_TRACE(c.changes);
        controller.setUndoChangeCount(c.changes);
        dock.loadButton(0)->click();
        EXPECT_EQ(dock.GetCount(), c.countAfter) << "the entries survive the reset inside the load";
        EXPECT_EQ(a.loadedValue, QString("first"));
        EXPECT_TRUE(dock.label(0)->m_bHighlighted);
        EXPECT_FALSE(dock.isLoadingUndo());
    }
    CProjectController::SetScreenWidthForTest(0);
}

TEST_F(TimelineDockTest, ClearKeepsTheEntriesWhileAnUndoPointLoads)
{
    AddSizedEntry(0, 100);
    // While an undo point is loading, Clear keeps the entries but resets the level to -1 and ends
    // the loading state.
    dock.setLoadingUndo(true);
    dock.Clear();
    EXPECT_EQ(dock.GetCount(), 1);
    EXPECT_EQ(dock.lastLevel(), -1);
    EXPECT_FALSE(dock.isLoadingUndo());
    // The loading flag is now off, so this Clear removes the entry and puts back the base title.
    dock.Clear();
    EXPECT_EQ(dock.GetCount(), 0);
    EXPECT_EQ(dock.windowTitle(), QString("Timeline Window"));
}

}  // namespace
