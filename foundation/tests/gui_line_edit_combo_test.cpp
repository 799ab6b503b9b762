/*
 * Exercises the line edit and combo box wrappers with real widgets, simulated key, mouse and wheel
 * events, and QSignalSpy. The line edit tests build the edit from a flag and an icon name, then
 * check the layout, the icon label, the clear button and the style sheet it creates. They also
 * check when the clear button appears, and that Return, Enter and Tab finish editing once without
 * Return reaching a dialog around the edit. The combo tests cover wheel handling by focus, the
 * list-closed and context-menu signals, the event filter on the list viewport, silent selection by
 * index and by data, disabling entries and the colouring of the current entry. Log lines are
 * captured from stdout and matched as substrings.
 */
#include "gui/combo_box.h"
#include "gui/line_edit.h"
#include "gui_test_support.h"
#include "icon_theme.h"
#include "test_doubles.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>

namespace {

// Substring search, because the captured output can hold other log lines around the one being
// checked.
bool Contains(const std::string& text, const char* line) { return text.find(line) != std::string::npos; }

// Takes the first QToolButton child, which in these tests is the clear button; null means the edit
// created no clear button.
QToolButton* ClearButton(GUI::CLineEdit& edit) { return edit.findChild<QToolButton*>(); }

}  // namespace

// ---- Line edit -----------------------------------------------------------------------------------------

TEST(LineEdit, WithoutDecorationsThereIsNoLayoutAndNoSheet)
{
    // Flag 0 and an empty icon name ask for neither decoration; the resize after show also runs
    // resizeEvent with nothing to lay out.
    GUI::CLineEdit edit(0, QString(), nullptr);
    edit.resize(200, 24);
    edit.show();
    edit.resize(150, 30);
    EXPECT_EQ(edit.layout(), nullptr);
    EXPECT_EQ(edit.styleSheet(), QString());
    EXPECT_EQ(ClearButton(edit), nullptr);
}

TEST(LineEdit, IconAndClearButtonTakeTheirSizeFromTheHeight)
{
    // The icon theme is selected before construction so that both the ProgressWait pixmap and the
    // clear icon can be found.
    Resources::selectIconTheme();
    StdoutCapture capture;
    GUI::CLineEdit edit(1, QStringLiteral("ProgressWait"), nullptr);
    edit.resize(200, 24);
    edit.show();
    // activate makes the layout place its children now, so the sizes and positions read below are
    // final.
    edit.layout()->activate();
    const std::string log = capture.text();
    EXPECT_TRUE(Contains(log, "GUI::CLineEdit::resizeEvent()\n"));
    EXPECT_TRUE(Contains(log, "GUI::CLineEdit::showEvent()\n"));

    ASSERT_NE(edit.layout(), nullptr);
    EXPECT_EQ(edit.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    auto* icon = edit.findChild<QLabel*>();
    QToolButton* clear = ClearButton(edit);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(clear, nullptr);
    // On an edit 24 pixels high, both the icon and the button come out 22 by 22.
    EXPECT_EQ(icon->size(), QSize(22, 22));
    EXPECT_EQ(clear->size(), QSize(22, 22));
    EXPECT_EQ(icon->x(), 4);
    EXPECT_FALSE(icon->pixmap().isNull());
    // The sheet pads the text on both sides so that typed text stays clear of the icon on the left
    // and the clear button on the right.
    EXPECT_EQ(edit.styleSheet(), QStringLiteral("QLineEdit {padding-left: 30px;padding-right: 26px;}"));

    EXPECT_EQ(clear->styleSheet(), QStringLiteral("QToolButton { border: none; }"));
    EXPECT_EQ(clear->icon().name(), QStringLiteral("LineeditClear"));
    EXPECT_FALSE(clear->icon().isNull()) << "the theme holds the icon";
    EXPECT_EQ(clear->cursor().shape(), Qt::ArrowCursor);
    // Untranslated, the tooltip is the source text wrapped in a heading, followed by an empty
    // paragraph.
    EXPECT_EQ(clear->toolTip(), QStringLiteral("<H4><p>tooltip LineEdit Clear Button</p></H4><p></p>"));
}

TEST(LineEdit, ClearButtonAloneAndTranslatedToolTip)
{
    // The translator holds a single entry, for the clear-button tooltip in the GUI::CLineEdit
    // context.
    MapTranslator translator;
    translator.entries[{QStringLiteral("GUI::CLineEdit"), QStringLiteral("tooltip LineEdit Clear Button")}] =
        QStringLiteral("Eingabe löschen");
    // The translator is installed only around the constructor; the translated tooltip read after
    // it is removed shows that the text is fetched while the edit is built.
    QCoreApplication::installTranslator(&translator);
    GUI::CLineEdit edit(1, QString(), nullptr);
    QCoreApplication::removeTranslator(&translator);
    edit.resize(200, 24);
    edit.show();
    // With no icon name, only the right padding for the button is set.
    EXPECT_EQ(edit.styleSheet(), QStringLiteral("QLineEdit {padding-right: 26px;}"));
    ASSERT_NE(ClearButton(edit), nullptr);
    EXPECT_EQ(ClearButton(edit)->toolTip(), QStringLiteral("<H4><p>Eingabe löschen</p></H4><p></p>"));
    // No QLabel child means no icon was created.
    EXPECT_EQ(edit.findChild<QLabel*>(), nullptr);
}

TEST(LineEdit, ClearButtonShowsOnlyWithText)
{
    // The edit sits inside a real window that ShowActive makes active, so keyboard focus and key
    // clicks reach it.
    QWidget window;
    auto* edit = new GUI::CLineEdit(1, QString(), &window);
    edit->resize(200, 24);
    ASSERT_TRUE(ShowActive(&window));
    edit->setFocus();
    QToolButton* clear = ClearButton(*edit);
    ASSERT_NE(clear, nullptr);
    // While the text is empty, the button is both hidden and disabled; one typed character shows
    // and enables it, and Backspace reverses both.
    EXPECT_TRUE(clear->isHidden());
    EXPECT_FALSE(clear->isEnabled());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_FALSE(clear->isHidden());
    EXPECT_TRUE(clear->isEnabled());
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(clear->isHidden());
    EXPECT_FALSE(clear->isEnabled());

    QTest::keyClicks(edit, QStringLiteral("abc"));
    ASSERT_FALSE(clear->isHidden());
    StdoutCapture capture;
    // The click runs OnClearBtn, which empties the text; the button hides again because the text
    // is now empty.
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(Contains(capture.text(), "GUI::CLineEdit::OnClearBtn()\n"));
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(clear->isHidden());
}

TEST(LineEdit, EditingFinishesOnceByKeyNeverByFocusLoss)
{
    // emitted is how often SigEditingFinished should fire after typing 12 and then either pressing
    // the key or clicking into the other edit.
    struct Case { const char* what; int key; bool clickElsewhere; int emitted; };
    const Case cases[] = {
        {"Return", Qt::Key_Return, false, 1},
        {"Enter", Qt::Key_Enter, false, 1},
        {"Tab", Qt::Key_Tab, false, 1},
        {"click into another widget", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new GUI::CLineEdit(0, QString(), &window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        ASSERT_TRUE(ShowActive(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        // The spy starts before typing, so an emission on ordinary keystrokes would also be
        // counted.
        QSignalSpy spy(edit, &GUI::CLineEdit::SigEditingFinished);
        QTest::keyClicks(edit, QStringLiteral("12"));
        if (c.clickElsewhere) {
            QTest::mouseClick(other, Qt::LeftButton);
            ASSERT_TRUE(other->hasFocus());
        } else {
            QTest::keyClick(edit, Qt::Key(c.key));
        }
        // Losing focus to a mouse click emits nothing, unlike editingFinished of a plain
        // QLineEdit, which also fires on focus loss.
        EXPECT_EQ(spy.count(), c.emitted);
    }
}

TEST(LineEdit, ReturnDoesNotReachTheDialogAround)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new GUI::CLineEdit(0, QString(), &dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // A default button accepts the dialog on Return unless the focused widget consumes the key.
    ok->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    ASSERT_TRUE(ShowActive(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    // The edit consumes both Return and Enter, so the default button never fires and the dialog
    // stays open.
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    // A plain line edit lets Return through: the fixture's default button does accept then.
    auto* plain = new QLineEdit(&dialog);
    layout->addWidget(plain);
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
}

// ---- Combo box -----------------------------------------------------------------------------------------

namespace {

// Makes the protected eventFilter callable, so the test can hand it events it builds itself and
// read the return value.
class FilterProbe : public GUI::CComboBox
{
public:
    using GUI::CComboBox::CComboBox;
    bool Filter(QObject* watched, QEvent* event) { return eventFilter(watched, event); }
};

// Entry i gets the text Entry i and the data string datai, for example Entry 2 with data2, which
// the SelectData checks look up.
void AddEntries(QComboBox& combo, int n)
{
    for (int i = 0; i < n; ++i)
        combo.addItem(QStringLiteral("Entry %1").arg(i), QStringLiteral("data%1").arg(i));
}

}  // namespace

TEST(ComboBox, WheelActsOnlyWithFocusOtherwiseScrollsTheArea)
{
    QScrollArea area;
    area.resize(200, 100);
    auto* content = new QWidget;
    content->setFixedSize(180, 1000);
    // The second constructor argument is false, so the current entry gets no colouring; the
    // MarkCurrent tests below pass true.
    auto* combo = new GUI::CComboBox(content, false);
    combo->setGeometry(10, 10, 120, 24);
    AddEntries(*combo, 4);
    combo->setCurrentIndex(1);
    area.setWidget(content);
    ASSERT_TRUE(ShowActive(&area));
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    // Focus goes to the scroll area, so the combo is unfocused when the first wheel event is sent.
    area.setFocus();
    ASSERT_FALSE(combo->hasFocus());
    {
        StdoutCapture capture;
        // Without focus, the combo must not be the widget that ends up with the wheel event, its
        // index must stay 1 and the area must scroll instead.
        EXPECT_NE(SendWheel(combo, -120), combo);
        EXPECT_TRUE(Contains(capture.text(), "GUI::CComboBox::wheelEvent -> Ignored.\n"));
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_GT(area.verticalScrollBar()->value(), 0) << "the wheel scrolled the area instead";
    }
    // The scroll offset is kept so that the focused case can show the area no longer moves.
    const int scrolled = area.verticalScrollBar()->value();
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    StdoutCapture capture;
    EXPECT_EQ(SendWheel(combo, -120), combo);
    EXPECT_TRUE(Contains(capture.text(), "GUI::CComboBox::wheelEvent -> Proceed.\n"));
    // With focus, a delta of -120, one notch down, moves the combo from entry 1 to entry 2.
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(area.verticalScrollBar()->value(), scrolled);
}

TEST(ComboBox, ListClosedIsReportedOnlyForAListItOpened)
{
    QWidget window;
    GUI::CComboBox combo(&window, false);
    AddEntries(combo, 3);
    combo.setCurrentIndex(1);
    window.show();
    QSignalSpy closed(&combo, &GUI::CComboBox::SigListClosed);
    QSignalSpy highlighted(&combo, &QComboBox::highlighted);
    // Hiding a list that was never opened must not emit SigListClosed.
    combo.hidePopup();
    EXPECT_EQ(closed.count(), 0);
    combo.showPopup();
    // Opening the popup highlights the current entry, index 1.
    ASSERT_GE(highlighted.count(), 1);
    EXPECT_EQ(highlighted.at(0).at(0).toInt(), 1);
    combo.hidePopup();
    EXPECT_EQ(closed.count(), 1);
    // A second hidePopup after the list has closed emits nothing, so the signal follows only a
    // list that was actually open.
    combo.hidePopup();
    EXPECT_EQ(closed.count(), 1);
}

TEST(ComboBox, RightReleaseOnTheListIsSwallowed)
{
    FilterProbe combo(nullptr, false);
    AddEntries(combo, 3);
    QWidget* viewport = combo.view()->viewport();
    const QPointF pos(5, 5);
    {
        StdoutCapture capture;
        // The event goes straight to eventFilter with the viewport as the watched object, as if
        // the list had received a right-button release.
        QMouseEvent right(QEvent::MouseButtonRelease, pos, viewport->mapToGlobal(pos), Qt::RightButton, Qt::NoButton,
                          Qt::NoModifier);
        // true means the filter consumed the right release, so the list view never sees it.
        EXPECT_TRUE(combo.Filter(viewport, &right));
        const std::string log = capture.text();
        EXPECT_TRUE(Contains(log, "GUI::CComboBox::eventFilter() -> MouseButtonRelease.\n"));
        EXPECT_TRUE(Contains(log, "GUI::CComboBox::eventFilter() -> RightButton.\n"));
    }
    StdoutCapture capture;
    QMouseEvent left(QEvent::MouseButtonRelease, pos, viewport->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    // A left release passes through with false, so the view can still pick the entry.
    EXPECT_FALSE(combo.Filter(viewport, &left));
    const std::string log = capture.text();
    EXPECT_TRUE(Contains(log, "GUI::CComboBox::eventFilter() -> LeftButton.\n"));
    EXPECT_FALSE(Contains(log, "RightButton"));
}

TEST(ComboBox, ContextMenuOnARowReportsItsIndex)
{
    QWidget window;
    GUI::CComboBox combo(&window, false);
    AddEntries(combo, 4);
    window.show();
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    // The list view is expected to use a custom context-menu policy; the combo reports such
    // requests as SigContextMenu.
    ASSERT_EQ(view->contextMenuPolicy(), Qt::CustomContextMenu);
    QSignalSpy spy(&combo, &GUI::CComboBox::SigContextMenu);
    // The centre of row 2's visual rectangle, in viewport coordinates, is a point that lies on
    // that row.
    const QPoint onRow = view->visualRect(view->model()->index(2, 0)).center();
    {
        StdoutCapture capture;
        QContextMenuEvent event(QContextMenuEvent::Mouse, onRow, view->viewport()->mapToGlobal(onRow));
        QApplication::sendEvent(view->viewport(), &event);
        EXPECT_TRUE(Contains(capture.text(), "GUI::CComboBox::OnContextMenu() -> Index: 2\n"));
    }
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    // The signal carries the row index and the point mapped to global coordinates.
    EXPECT_EQ(spy.at(0).at(1).toPoint(), view->mapToGlobal(onRow));
    // y 10000 lies below every row, so no row is found and nothing is emitted.
    const QPoint outside(5, 10000);
    QContextMenuEvent event(QContextMenuEvent::Mouse, outside, view->viewport()->mapToGlobal(outside));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_EQ(spy.count(), 1);
    combo.hidePopup();
}

TEST(ComboBox, SilentIndexAndSelectionByData)
{
    GUI::CComboBox combo(nullptr, false);
    AddEntries(combo, 3);
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    // true makes the change silent: the index moves without currentIndexChanged.
    combo.SetCurrentIndex(2, true);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    combo.SetCurrentIndex(0, false);
    EXPECT_EQ(changed.count(), 1);

    // SelectData finds the entry by its user data, here data1 at index 1, silently.
    combo.SelectData(QStringLiteral("data1"), true);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(changed.count(), 1);
    combo.SelectData(QStringLiteral("data2"), false);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 2);
    // The match is case-sensitive (DATA0 misses data0), and an unknown string or an invalid
    // QVariant matches nothing, so the index and the signal count stay as they were.
    for (const QVariant& missing : {QVariant(QStringLiteral("DATA0")), QVariant(QStringLiteral("nothing")), QVariant()}) {
        combo.SelectData(missing, false);
        EXPECT_EQ(combo.currentIndex(), 2);
        EXPECT_EQ(changed.count(), 2);
    }
}

TEST(ComboBox, EntriesCanBeMadeUnselectableInAStandardModelOnly)
{
    GUI::CComboBox combo(nullptr, false);
    AddEntries(combo, 3);
    EXPECT_EQ(combo.CountSelectable(), 3);
    // Disabling entry 1 clears its Qt::ItemIsSelectable flag, and CountSelectable stops counting
    // it.
    combo.SetItemEnabled(1, false);
    EXPECT_EQ(combo.CountSelectable(), 2);
    EXPECT_FALSE(combo.model()->flags(combo.model()->index(1, 0)) & Qt::ItemIsSelectable);
    // Indices outside 0..2 are ignored and change no count.
    for (int invalid : {-1, 3})
        combo.SetItemEnabled(invalid, false);
    EXPECT_EQ(combo.CountSelectable(), 2);
    combo.SetItemEnabled(1, true);
    EXPECT_EQ(combo.CountSelectable(), 3);

    GUI::CComboBox listCombo(nullptr, false);
    // This QStringListModel is not a QStandardItemModel, so SetItemEnabled must leave its flags as
    // they were.
    auto* model = new QStringListModel({QStringLiteral("a"), QStringLiteral("b")}, &listCombo);
    listCombo.setModel(model);
    const Qt::ItemFlags before = model->flags(model->index(0, 0));
    listCombo.SetItemEnabled(0, false);
    EXPECT_EQ(model->flags(model->index(0, 0)), before);
    // CountSelectable gives 0 for this model, so only entries of a standard model are counted.
    EXPECT_EQ(listCombo.CountSelectable(), 0);
}

TEST(ComboBox, MarkCurrentPaintsTheCurrentEntryInTheSelectionColour)
{
    // The resolver supplies the selection colour the assertions expect.
    ScopedResolver scoped;
    GUI::CComboBox combo(nullptr, true);
    AddEntries(combo, 3);
    combo.setCurrentIndex(1);
    // The index changes twice, so the test can show the colour moves: entry 1 loses it when entry
    // 2 becomes current.
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.itemData(2, Qt::ForegroundRole).value<QColor>(), QColor(0x57, 0xaf, 0x57));
    EXPECT_FALSE(combo.itemData(1, Qt::ForegroundRole).isValid()) << "the former current entry is reset";
    EXPECT_FALSE(combo.itemData(0, Qt::ForegroundRole).isValid());

    // A text that is not a hexadecimal number sets nothing.
    scoped.resolver.fixedAnswer = QStringLiteral("xyz");
    // With an unreadable colour, entry 0 gets no colour and entry 2 keeps the colour it already
    // had.
    combo.setCurrentIndex(0);
    EXPECT_FALSE(combo.itemData(0, Qt::ForegroundRole).isValid());
    EXPECT_TRUE(combo.itemData(2, Qt::ForegroundRole).isValid());

    // Without the flag the entries are left alone.
    scoped.resolver.fixedAnswer.reset();
    // Passing false turns off the marking of the current entry.
    GUI::CComboBox unmarked(nullptr, false);
    AddEntries(unmarked, 2);
    unmarked.setCurrentIndex(1);
    EXPECT_FALSE(unmarked.itemData(1, Qt::ForegroundRole).isValid());
}

TEST(ComboBox, MarkCurrentWithoutAMainWindowSetsNothing)
{
    // Guards the precondition that no main window is registered, which is the case this test is
    // about.
    ASSERT_EQ(MainWindowServices::instance(), nullptr);
    GUI::CComboBox combo(nullptr, true);
    AddEntries(combo, 3);
    combo.setCurrentIndex(2);
    EXPECT_FALSE(combo.itemData(2, Qt::ForegroundRole).isValid());
}
