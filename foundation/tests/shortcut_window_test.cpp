// The shortcut reference window offscreen: how it is built, filling it from a register, the export button
// and its plain dialog behaviour next to a main window.
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "foundation/shortcuts/shortcut_list.h"
#include "foundation/shortcuts/shortcut_manager.h"

#include "info_main_window_fake.h"
#include "shortcut_test_support.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// A register holding Ctrl+O for Menu/openProjectAct and the three variants of CropWindow/moveLeft.
class FilledManager
{
public:
    // file is declared before manager, so it is constructed first and its path exists when the
    // manager reads it. The lookups register Ctrl+O for Menu/openProjectAct and the plain, Shift
    // and Ctrl variants of Left for CropWindow/moveLeft.
    FilledManager() : file("[Menu]\nopenProjectAct=Ctrl+O\n[CropWindow]\nmoveLeft=Qt::Key_Left\n"), manager(file.path())
    {
        manager.SetCategory("Menu");
        manager.GetKeySequence("openProjectAct");
        manager.SetCategory("CropWindow");
        for (int modifier : {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL})
            manager.GetKeySequence("moveLeft", modifier);
    }
    ShortcutFile file;
    CShortcutManager manager;
};

// A fresh window has a fixed-size, read-only, empty browser sized from the screen. The browser and
// both scroll bars refuse context menus, and the two buttons have fixed sizes, texts and tool
// tips.
TEST(ShortcutWindow, BuiltWithItsBrowserButtonsAndTexts)
{
    HDRShortcutWindow window;
    EXPECT_EQ(window.windowTitle(), QString("Shortcut Window Title"));

    QTextBrowser* browser = window.TextBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->parent(), &window);
    // An empty expected size would make the three size checks below pass for an unsized browser.
    const QSize expected = ShortcutBrowserSize(QGuiApplication::primaryScreen()->geometry().size());
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(browser->size(), expected);
    EXPECT_EQ(browser->minimumSize(), expected);
    EXPECT_EQ(browser->maximumSize(), expected);
    EXPECT_TRUE(browser->isReadOnly());
    EXPECT_TRUE(browser->toPlainText().isEmpty());
    EXPECT_TRUE(window.ListText().isEmpty());
    // Each pointer is cast to QWidget* so the braced list has one element type.
    for (QWidget* w : {static_cast<QWidget*>(browser), static_cast<QWidget*>(browser->verticalScrollBar()),
                       static_cast<QWidget*>(browser->horizontalScrollBar())})
        EXPECT_EQ(w->contextMenuPolicy(), Qt::NoContextMenu) << w->metaObject()->className();

    struct Case
    {
        QPushButton* button;
        const char* text;
        const char* toolTip;
    };
    const Case cases[] = {
        {window.BrowserButton(), "im Browser öffnen", "<H4><p>Tooltip im Browser öffnen</p></H4><p></p>"},
        {window.CloseButton(), "Schließen", "<H4><p>Shortcut Window verlassen</p></H4><p></p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->parent(), &window);
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.toolTip));
        EXPECT_EQ(c.button->size(), QSize(126, 34));
        EXPECT_EQ(c.button->minimumSize(), QSize(126, 34));
        EXPECT_EQ(c.button->maximumSize(), QSize(126, 34));
    }

    // Laid out: the browser above the button row, browser button at the left, close button at the right.
    window.adjustSize();
    EXPECT_GE(window.width(), expected.width());
    // The window holds the browser plus at least the 34-pixel button row below it.
    EXPECT_GE(window.height(), expected.height() + 34);
    EXPECT_LT(window.BrowserButton()->x(), window.CloseButton()->x());
    EXPECT_GE(window.BrowserButton()->y(), browser->geometry().bottom());
    // The close button sits at the right, its right edge at most 20 pixels short of the browser's
    // right edge.
    EXPECT_GE(window.CloseButton()->geometry().right(), browser->geometry().right() - 20);
}

TEST(ShortcutWindow, NoContextMenuOnTheBrowser)
{
    HDRShortcutWindow window;
    window.show();
    QWidget* viewport = window.TextBrowser()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &event);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, nullptr);
    // Closes a popup if one did open, so it does not linger into later tests.
    if (popup) popup->close();
}

// InitShortcuts sets the list text to what ShortcutListText builds from the manager and shows it
// in the browser.
TEST(ShortcutWindow, FilledFromTheRegisterOnce)
{
    FilledManager filled;
    HDRShortcutWindow window;
    window.InitShortcuts(&filled.manager);
    EXPECT_EQ(window.ListText(), ShortcutListText(&filled.manager));
    const QString shown = window.TextBrowser()->toPlainText();
    EXPECT_TRUE(shown.contains("Shortcut Title"));
    EXPECT_TRUE(shown.contains("Category [GeometryPainter]"));
    EXPECT_TRUE(shown.contains("[Menu]openProjectAct"));
    EXPECT_TRUE(shown.contains("KEY_Ctrl O"));
    EXPECT_TRUE(shown.contains("KEY_Left, KEY_Shift KEY_Left, KEY_Ctrl KEY_Left"));
    // The browser shows the list as rendered text, so the font tags of the list text do not appear
    // in its plain text.
    EXPECT_FALSE(shown.contains("<font")) << "the list is shown as formatted text";

    // Without a manager the list text empties, while the browser keeps showing the earlier list.
    window.InitShortcuts(nullptr);
    EXPECT_TRUE(window.ListText().isEmpty());
    EXPECT_EQ(window.TextBrowser()->toPlainText(), shown);
}

// A row is appended only when the manager is given and its register holds the pair. Its registered
// sequences are joined by ", " in registration order: plain, Shift, then Ctrl for moveLeft.
TEST(ShortcutWindow, AddShortcutEntryAppendsOnlyRegisteredRows)
{
    FilledManager filled;
    HDRShortcutWindow window;
    window.AddShortcutEntry("Menu", "openProjectAct", "Öffnen", &filled.manager);
    const QString row =
        "<center><p><font size=5>Öffnen</font><br><font size=4><b>KEY_Ctrl O</b></font></p></center>";
    EXPECT_EQ(window.ListText(), row);
    window.AddShortcutEntry("Menu", "exitAct", "Beenden", &filled.manager);        // never handed out
    window.AddShortcutEntry("CropWindow", "openProjectAct", "x", &filled.manager);  // other category
    window.AddShortcutEntry("Menu", "openProjectAct", "x", nullptr);
    EXPECT_EQ(window.ListText(), row);
    window.AddShortcutEntry("CropWindow", "moveLeft", "Links", &filled.manager);
    EXPECT_EQ(window.ListText(),
              row + "<center><p><font size=5>Links</font><br><font size=4><b>KEY_Left, KEY_Shift KEY_Left, "
                    "KEY_Ctrl KEY_Left</b></font></p></center>");
}

// The file starts longer than the export, so an export that did not truncate it would leave a tail
// behind. The export is the list text behind an Arial,Verdana font tag and a newline, in UTF-8,
// and the recording opener receives the file's local URL once.
TEST(ShortcutWindow, BrowserButtonExportsTheListAndOpensIt)
{
    ExportSandbox sandbox;
    sandbox.write("an earlier export, longer than the new one would need to be, so a leftover tail would show");
    FilledManager filled;
    HDRShortcutWindow window;
    window.InitShortcuts(&filled.manager);

    QTest::mouseClick(window.BrowserButton(), Qt::LeftButton);
    EXPECT_EQ(sandbox.contents(), ("<font face=Arial,Verdana>" + window.ListText() + "\n").toUtf8());
    ASSERT_EQ(sandbox.opened.size(), 1u);
    EXPECT_EQ(sandbox.opened[0], QUrl::fromLocalFile(sandbox.file()));

    // Each press writes the same list again over whatever is there.
    sandbox.write("changed meanwhile");
    window.browserClicked();
    EXPECT_EQ(sandbox.contents(), ("<font face=Arial,Verdana>" + window.ListText() + "\n").toUtf8());
    EXPECT_EQ(sandbox.opened.size(), 2u);
}

// With the per-user folder gone, pressing the button neither creates the file nor opens anything.
TEST(ShortcutWindow, ExportWithoutTheUserFolderOpensNothing)
{
    ExportSandbox sandbox;
    ASSERT_TRUE(QDir(sandbox.folder()).removeRecursively());
    FilledManager filled;
    HDRShortcutWindow window;
    window.InitShortcuts(&filled.manager);
    window.browserClicked();
    EXPECT_TRUE(sandbox.opened.empty());
    EXPECT_FALSE(QFile::exists(sandbox.file()));
}

// Closing and confirming hide the window; done(QDialog::Accepted) sets that result, while the
// close button leaves it Rejected. The main window's information action is never set, its check
// state and its dock keep their state, and the window keeps the position it was moved to.
TEST(ShortcutWindow, ShowsAndClosesAsAPlainDialog)
{
    // A main window with its information switch on and its dock showing. The tool windows' own handling
    // centres a window on the main window when it shows; this one stays where it was put and leaves the
    // switch and the dock alone.
    InfoMainWindowFake main;
    main.action.setChecked(true);
    main.dock->show();

    HDRShortcutWindow window;
    window.move(10, 20);
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(10, 20));   // stays where it was put
    EXPECT_TRUE(main.dock->isVisible());

    QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), int(QDialog::Rejected));
    EXPECT_TRUE(main.infoActionSets.empty());
    EXPECT_TRUE(main.action.isChecked());
    EXPECT_TRUE(main.dock->isVisible());

    window.show();
    window.confirmClicked();
    EXPECT_FALSE(window.isVisible());
    window.show();
    window.done(QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_TRUE(main.infoActionSets.empty());
}

}  // namespace
