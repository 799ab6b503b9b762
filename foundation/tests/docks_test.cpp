/*
 * Tests the dock base HDRDockWidget and the information dock HDRInfoDockWidget. HelpDock supplies
 * a fixed help text, so the tests can check that highlighting a dock copies it into the
 * information dock provided by InfoMainWindowFake. The information dock tests cover its text
 * browser, its instance registration (which ends when the dock is destroyed), size locking by dock
 * area and floating state, and how a resize divides space between the content widget and the
 * browser.
 */
#include "foundation/dialogs/hdr_dock_widget.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"

#include "info_main_window_fake.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class HelpDock : public HDRDockWidget
{
public:
    explicit HelpDock(QWidget* parent = nullptr) : HDRDockWidget("T", parent) {}
    // SetHighlighted asks for the help on an empty string and shows what this writes into it.
    void GetHelpText(QString& text) override
    {
        EXPECT_TRUE(text.isEmpty());   // asked on an empty string
        text = "Hilfe T";
    }
};

}  // namespace

TEST(HDRDockWidgetTest, FrameOfEveryDock)
{
    QMainWindow window;
    HelpDock dock(&window);
    EXPECT_EQ(int(dock.allowedAreas()), 3);
    EXPECT_EQ(dock.allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_EQ(int(dock.features()), 6);
    EXPECT_FALSE(dock.features() & QDockWidget::DockWidgetClosable);
    // Minimum and maximum width are equal, so the dock's width is fixed.
    EXPECT_EQ(dock.minimumWidth(), 282);
    EXPECT_EQ(dock.maximumWidth(), 282);
    EXPECT_EQ(dock.widget(), dock.ScrollArea());
    EXPECT_EQ(dock.ScrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(dock.ScrollArea()->horizontalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(dock.ScrollArea()->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(dock.ScrollArea()->widget(), dock.ContentWidget());
    EXPECT_EQ(dock.ContentWidget()->maximumWidth(), 272);
    EXPECT_EQ(dock.ContentWidget()->layout(), dock.ContentLayout());
    EXPECT_EQ(dock.SpareLayout()->contentsMargins(), QMargins(4, 5, 4, 5));
    EXPECT_EQ(dock.windowTitle(), QString("T"));
}

TEST(HDRDockWidgetTest, HighlightShowsTheHelpInTheInformationDock)
{
    {
        SCOPED_TRACE("without an information dock");
        // Without an information dock, highlighting only adds and removes the ">> <<" marks in the
        // title.
        HelpDock dock;
        dock.SetHighlighted(true);
        EXPECT_EQ(dock.windowTitle(), QString(">> T <<"));
        dock.SetHighlighted(false);
        EXPECT_EQ(dock.windowTitle(), QString("T"));
    }
    // Built after the first scope, so from here on an information dock exists for the highlight to
    // write into.
    InfoMainWindowFake main;
    HelpDock dock;
    dock.SetHighlighted(true);
    EXPECT_EQ(dock.windowTitle(), QString(">> T <<"));
    EXPECT_EQ(main.dock->text(), QString("Hilfe T"));
    main.dock->setText("anders");
    dock.SetHighlighted(false);
    EXPECT_EQ(dock.windowTitle(), QString("T"));
    EXPECT_EQ(main.dock->text(), QString("anders"));   // unmarking leaves the information dock alone
}

TEST(HDRInfoDockWidgetTest, TextFeaturesAndRegistration)
{
    {
        HDRInfoDockWidget dock("Informationen");
        EXPECT_EQ(dock.allowedAreas(), Qt::AllDockWidgetAreas);
        EXPECT_EQ(int(dock.features()), 7);
        // A 1 by 1 size hint leaves the dock's size to the window or to setSizeLocked.
        EXPECT_EQ(dock.sizeHint(), QSize(1, 1));
        EXPECT_TRUE(dock.textBrowser()->isReadOnly());
        EXPECT_TRUE(dock.textBrowser()->openExternalLinks());
        EXPECT_EQ(dock.textBrowser()->contextMenuPolicy(), Qt::NoContextMenu);
        dock.setText("<p>Hilfe</p>");
        EXPECT_EQ(dock.text(), QString("<p>Hilfe</p>"));
        EXPECT_EQ(dock.getHtml(), dock.textBrowser()->toHtml());
        EXPECT_TRUE(dock.textBrowser()->toPlainText().contains("Hilfe"));
        QString unchanged = "bleibt";
        // The information dock has no help of its own, so GetHelpText leaves the string as it was.
        dock.GetHelpText(unchanged);
        EXPECT_EQ(unchanged, QString("bleibt"));
        dock.m_sSavedText = "geparkt";
        // setText leaves m_sSavedText untouched.
        dock.setText("neu");
        EXPECT_EQ(dock.m_sSavedText, QString("geparkt"));

        HDRInfoDockWidget::SetInstance(&dock);
        EXPECT_EQ(HDRInfoDockWidget::Instance(), &dock);
        dock.show();
        // Closing the dock emits closeClicked exactly once.
        QSignalSpy closed(&dock, &HDRInfoDockWidget::closeClicked);
        dock.close();
        EXPECT_EQ(closed.count(), 1);
    }
    EXPECT_EQ(HDRInfoDockWidget::Instance(), nullptr);   // the destroyed dock unregistered itself
}

// Locking fixes the dimension that the position constrains. A bottom dock gets a fixed height of
// 188 and a free width. A left dock gets a fixed width of 282 with a minimum height of 200. A
// floating dock gets only the minimum 282 by 200. Unlocking always resets to 1 by 1 up to
// QWIDGETSIZE_MAX.
TEST(HDRInfoDockWidgetTest, SizeLock)
{
    struct Case { const char* what; Qt::DockWidgetArea area; bool floating; QSize minimum, maximum; };
    const int big = QWIDGETSIZE_MAX;
    const Case cases[] = {
        {"floating", Qt::LeftDockWidgetArea, true, QSize(282, 200), QSize(big, big)},
        {"docked at the bottom", Qt::BottomDockWidgetArea, false, QSize(1, 188), QSize(big, 188)},
        {"docked left", Qt::LeftDockWidgetArea, false, QSize(282, 200), QSize(282, big)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMainWindow window;
        window.setCentralWidget(new QWidget());
        window.resize(900, 700);
        auto* dock = new HDRInfoDockWidget("Informationen", &window);
        window.addDockWidget(c.area, dock);
        dock->setFloating(c.floating);
        window.show();
        dock->show();
        // The window must be exposed so that the dock's area and floating state are settled before
        // locking.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        dock->setSizeLocked(true);
        EXPECT_EQ(dock->minimumSize(), c.minimum);
        EXPECT_EQ(dock->maximumSize(), c.maximum);
        dock->setSizeLocked(false);
        EXPECT_EQ(dock->minimumSize(), QSize(1, 1));
        EXPECT_EQ(dock->maximumSize(), QSize(big, big));
    }
}

// Normal mode makes content 10 narrower and 30 lower than the dock, and the browser 10 narrower
// than the content. Start mode makes content 10 smaller both ways and the browser content-wide and
// 2 taller. For example, a 400 by 300 dock gives content 390 by 270 and browser 380 by 270 in
// normal mode, or content 390 by 290 and browser 390 by 292 in start mode.
TEST(HDRInfoDockWidgetTest, ResizeFitsContentAndBrowser)
{
    for (const bool start : {false, true}) {
        SCOPED_TRACE(start ? "start mode" : "normal mode");
        HDRInfoDockWidget dock("Informationen");
        dock.setSizeLocked(false);
        dock.setStartMode(start);
        QString longText;
        for (int i = 0; i < 200; ++i) longText += "<p>Zeile mit etwas breiterem Text ohne Umbruch_" + QString::number(i) + "</p>";
        // A 2000-wide table with 200 lines makes the text larger than the browser both ways, so
        // both scroll bars have ranges to centre in.
        dock.setText("<table width=2000><tr><td>" + longText + "</td></tr></table>");
        dock.show();
        for (const QSize size : {QSize(400, 300), QSize(350, 500)}) {
            dock.resize(size);
            // Processes pending events so the dock's resize handling has laid out the content
            // before the checks.
            QTest::qWait(0);
            ASSERT_EQ(dock.size(), size);
            const int contentW = size.width() - 10;
            EXPECT_EQ(dock.ContentWidget()->width(), contentW);
            const int contentH = size.height() - (start ? 10 : 30);
            EXPECT_EQ(dock.ContentWidget()->height(), contentH);
            const QSize browser = start ? QSize(contentW, contentH + 2) : QSize(contentW - 10, contentH);
            EXPECT_EQ(dock.textBrowser()->size(), browser);
            QScrollBar* v = dock.textBrowser()->verticalScrollBar();
            QScrollBar* h = dock.textBrowser()->horizontalScrollBar();
            if (start) {
                // Centred, not left at the origin. The browser lays its text out again after the resize, so
                // the ranges (and with them the exact middle) may have moved since.
                EXPECT_TRUE(v->isHidden());
                EXPECT_TRUE(h->isHidden());
                EXPECT_GT(v->value(), 0);
                EXPECT_GT(h->value(), 0);
            }
        }
    }
}
