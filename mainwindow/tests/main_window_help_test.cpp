/*
 * Checks the main window's help-side behaviour: it takes the focus back after a modal window
 * closes, its event filter drops tool tips and combo-box wheel events, it opens the local help
 * document, and it opens homepage and order addresses. Each test builds its own HDRMainWindow on
 * the SilentProjectTest fixture and lets it go at the end of its scope. The help test changes the
 * current folder, the locale and the log output and puts all three back afterwards. The address
 * test installs one translator per case before the window is built and removes it only after that
 * window is destroyed.
 */
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/runtime/runtime_state.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>

namespace {

using MainWindowHelpTest = SilentProjectTest;

// Without a window manager nothing hands the focus back when a modal window closes; the window takes it
// back itself, so its shortcuts work at once.
TEST_F(MainWindowHelpTest, FocusReturnsToTheWindowWhenAModalWindowCloses)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    window.show();
    window.activateWindow();
    // Waits for the window system to activate the window; without this the later check could pass
    // or fail for reasons unrelated to the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A modal window of its own, not a child: as the program's boxes with another parent are.
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Only hiding, with no explicit activate call on the window: the wait below then shows whether
    // the window reactivates itself.
    dialog.hide();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

TEST_F(MainWindowHelpTest, EventFilterSwallowsToolTipsWhenSwitchedOffAndWheelsOnPlainComboBoxes)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    ASSERT_NE(window.optionsWindow(), nullptr);
    QCheckBox* toolTips = window.optionsWindow()->m_pToolTipsCheckBox;
    ASSERT_NE(toolTips, nullptr);
    QWidget target;
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // Only a fully checked box lets tool tips through; a partially checked box counts as switched
    // off.
    const struct { Qt::CheckState state; bool swallowed; } tipCases[] = {
        {Qt::Unchecked, true}, {Qt::PartiallyChecked, true}, {Qt::Checked, false}};
    // Tristate is switched on so that the partially checked case is a real state of the box.
    toolTips->setTristate(true);
    for (const auto& c : tipCases) {
        toolTips->setCheckState(c.state);
        // eventFilter is called directly: true means the event was swallowed, false means it goes
        // on to the target.
        EXPECT_EQ(window.eventFilter(&target, &tip), c.swallowed) << int(c.state);
    }

    QComboBox plain;
    GUI::CComboBox own(nullptr, false);
    // An angle delta of 120 is one wheel notch upwards.
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Standard output is captured because the filter prints a line for each wheel event it
    // catches.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(window.eventFilter(&plain, &wheel));
    EXPECT_FALSE(window.eventFilter(&own, &wheel));
    EXPECT_FALSE(window.eventFilter(&target, &wheel));
    const std::string out = testing::internal::GetCapturedStdout();
    // Exactly one line: only the plain QComboBox is caught and reported, not the program's own box
    // or the widget that is no combo box.
    EXPECT_EQ(out, "HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught.\n");

    // Through the application: the plain box keeps its item, the program's own box moves.
    for (QComboBox* box : {static_cast<QComboBox*>(&plain), static_cast<QComboBox*>(&own)}) {
        box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        box->setCurrentIndex(1);
    }
    testing::internal::CaptureStdout();
    // A delta of -120 is one notch down; if delivered it would move the plain box to index 2.
    QWheelEvent down(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // sendEvent runs the event through the installed event filters before the box sees it, so the
    // index staying at 1 shows that the window's filter took it.
    QApplication::sendEvent(&plain, &down);
    // The captured text is discarded; capturing only keeps the filter's line out of the test log.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(plain.currentIndex(), 1);

    // Escape passes while the interface is on; other keys always pass.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // False means the Escape key reaches its target.
    EXPECT_FALSE(window.eventFilter(&target, &escape));
}

TEST_F(MainWindowHelpTest, HelpOpensTheLocalDocumentOrSaysItIsMissing)
{
    // The empty temporary folder becomes the current folder, so at first no help document exists;
    // it is removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previousFolder = QDir::currentPath();
    // Locale, current folder and log output are saved here and restored at the end, so other tests
    // do not see the changes.
    const QString previousLocale = CRuntimeState::GetInstance()->m_Locale;
    // The locale de_DE chooses the suffix of the document's file name, as the expected path below
    // shows.
    CRuntimeState::GetInstance()->m_Locale = QStringLiteral("de_DE");
    const int previousLog = MP_UI_GetLogOutput();
    // Log output is switched on so that help prints its "Öffne:" line, which the test checks.
    MP_UI_SetLogOutput(1);

    {
        // The window starts in the program's folder, which holds its runtime data; the help document is
        // looked for in whatever folder is current when help is asked for.
        std::vector<MessageBoxRequest> asked;
        // Every message box is recorded and answered with Ok, so none of them waits for a user.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) { asked.push_back(r); return QMessageBox::Ok; });
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        // Boxes raised while the window was built are dropped, so the counts below hold only those
        // that help raises.
        asked.clear();
        // The folder changes after construction: the path is worked out from whatever folder is
        // current at the call.
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        const QString expected = QDir::currentPath() + QStringLiteral("/help/zalmohelp3_de_DE.pdf");
        EXPECT_EQ(HDRMainWindow::helpDocumentPath(), expected);

        std::vector<QUrl> opened;
        // The URL opener is replaced for this scope, so nothing is launched; it only records the
        // addresses.
        DesktopServices::ScopedUrlOpener opener([&](const QUrl& url) { opened.push_back(url); return true; });
        // The counter's starting value is read first, because the statistic may already hold
        // counts from earlier runs.
        const int before = window.statistic() ? window.statistic()->Counter(QStringLiteral("m_iHelpOpened")) : 0;

        testing::internal::CaptureStdout();
        window.help();   // not there yet
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(opened.empty());
        // One warning box, and it names the missing path.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(asked[0].text.contains(expected));

        // The relative path is created inside the temporary folder, which is the current folder
        // now.
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("help")));
        QFile document(expected);
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        // A short PDF header is written; the test then only checks that the file's URL reaches the
        // opener.
        document.write("%PDF-1.4\n");
        document.close();
        testing::internal::CaptureStdout();
        window.help();
        out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(expected));
        // Still a single box: the successful call raised no new one.
        EXPECT_EQ(asked.size(), 1u);
        // The log line is compared in the local 8-bit encoding that standard output received.
        EXPECT_NE(out.find(QStringLiteral("Öffne: %1").arg(expected).toLocal8Bit().toStdString()), std::string::npos)
            << out;
        ASSERT_NE(window.statistic(), nullptr);
        // Both calls are counted, the one that found no document as well.
        EXPECT_EQ(window.statistic()->Counter(QStringLiteral("m_iHelpOpened")), before + 2);
    }

    MP_UI_SetLogOutput(previousLog);
    CRuntimeState::GetInstance()->m_Locale = previousLocale;
    QDir::setCurrent(previousFolder);
}

TEST_F(MainWindowHelpTest, OnlyWebAddressesOpen)
{
    struct Case
    {
        // Label shown by SCOPED_TRACE when a case fails.
        const char* what;
        QString code;          // translation of "HomepageURL ZALMO PRO" (empty: none)
        QString homepage;      // translation of "Homepage URL" (empty: none)
        QString order;         // translation of "Orderpage URL"
        QString homeOpened;    // expected address, empty: nothing opened and the action disabled
        QString orderOpened;
    };
    const Case cases[] = {
        {"untranslated keys", QStringLiteral("example.org"), QString(), QString(), QString(), QString()},
        {"web addresses", QStringLiteral("example.org"), QStringLiteral("https://CODE_HOMEPAGEURL/start"),
         QStringLiteral("http://shop.example.org/CODE_ORDERPAGEURL"), QStringLiteral("https://example.org/start"),
         QStringLiteral("http://shop.example.org/")},
        {"other schemes", QStringLiteral("example.org"), QStringLiteral("file:///etc/CODE_HOMEPAGEURL"),
         QStringLiteral("javascript:alert(1)"), QString(), QString()},
        // The shipped translations name no homepage: the address template stays, the key is never filled in.
        {"no homepage named", QString(), QStringLiteral("https://CODE_HOMEPAGEURL/"),
         QStringLiteral("https://CODE_ORDERPAGEURL/"), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh translator, so no text leaks from one case into the next.
        PageTranslator translator;
        if (!c.code.isEmpty()) translator.texts[QStringLiteral("HomepageURL ZALMO PRO")] = c.code;
        if (!c.homepage.isEmpty()) translator.texts[QStringLiteral("Homepage URL")] = c.homepage;
        if (!c.order.isEmpty()) translator.texts[QStringLiteral("Orderpage URL")] = c.order;
        // Installed before the window is built, since the caption and the enabled state of the
        // actions are checked right after construction.
        QCoreApplication::installTranslator(&translator);
        {
            HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
            // The key text is never taken for the homepage: not in the caption, start page or about window.
            EXPECT_EQ(window.GetCaptionText(), c.code);
            EXPECT_EQ(window.action(QStringLiteral("homepageAct"))->isEnabled(), !c.homeOpened.isEmpty());
            EXPECT_EQ(window.action(QStringLiteral("orderpageAct"))->isEnabled(), !c.orderOpened.isEmpty());
            std::vector<QUrl> opened;
            DesktopServices::ScopedUrlOpener opener([&](const QUrl& url) { opened.push_back(url); return true; });
            const int before = window.statistic() ? window.statistic()->Counter(QStringLiteral("m_iHomepageOpened")) : 0;
            // homepage() and OpenHomepage() both open the home address, which is why the expected
            // list holds it twice.
            window.homepage();
            window.OpenHomepage();
            window.orderpage();
            std::vector<QUrl> expected;
            if (!c.homeOpened.isEmpty()) expected = {QUrl(c.homeOpened), QUrl(c.homeOpened)};
            if (!c.orderOpened.isEmpty()) expected.push_back(QUrl(c.orderOpened));
            EXPECT_EQ(opened, expected);
            ASSERT_NE(window.statistic(), nullptr);
            // The three calls raise the counter by two in every case, including the cases where
            // nothing opened.
            EXPECT_EQ(window.statistic()->Counter(QStringLiteral("m_iHomepageOpened")), before + 2);
        }
        // Removed only after the window's scope has closed, so the window never runs without its
        // translator.
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
