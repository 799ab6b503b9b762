// The camera list window offscreen: how it is built, the list text on showing and on a maker choice, the
// modal run through the answer hook, and the rawformat.html export into a per-test user folder with a
// recording desktop opener. No translator is installed, so the translation keys show as they stand.
#include "hdr_rawformat_window.h"

#include "camera_list.h"

#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "common/user_paths.h"
#include "foundation/gui/combo_box.h"
#include "foundation/shortcuts/shortcut_list.h"
#include "test_doubles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {

QString ToolTip(const char* key) { return "<H4><p>" + QString::fromUtf8(key) + "</p></H4><p></p>"; }

int MakerIndex(const HDRRawformatWindow& window, const char* maker)
{
    return int(window.Makers().indexOf(QLatin1String(maker))) + 2;
}

// A fresh data folder for the test (so the user folder is empty or missing), a recording desktop opener, and
// a message hook that fails the test when any box would be shown.
class HDRRawformatWindowExport : public testing::Test
{
protected:
    HDRRawformatWindowExport()
        : m_OldDataHome(qgetenv("XDG_DATA_HOME")),
          m_Opener([this](const QUrl& url) {
              opened.push_back(url);
              return openerAnswer;
          }),
          m_NoBox([](const MessageBoxRequest& request) {
              ADD_FAILURE() << "message box: " << request.text.toStdString();
              return QMessageBox::NoButton;
          })
    {
        qputenv("XDG_DATA_HOME", m_Data.path().toLocal8Bit());
    }
    ~HDRRawformatWindowExport() override { qputenv("XDG_DATA_HOME", m_OldDataHome); }

    QString folder() const { return m_Data.path() + "/tessaro"; }
    QString file() const { return folder() + "/rawformat.html"; }
    QByteArray contents() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeEarlier(const QByteArray& bytes) const
    {
        QDir().mkpath(folder());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Page(const QString& listText) { return ("<font face=Arial,Verdana>" + listText + "\n").toUtf8(); }

    std::vector<QUrl> opened;
    bool openerAnswer = true;

private:
    QTemporaryDir m_Data;
    QByteArray m_OldDataHome;
    DesktopServices::ScopedUrlOpener m_Opener;
    MessageAnswerHook::Scoped m_NoBox;
};

TEST(HDRRawformatWindow, BuiltWithItsMakerBoxBrowserAndButtons)
{
    HDRRawformatWindow window;
    EXPECT_EQ(window.windowTitle(), "Rawformat Window Title");
    EXPECT_EQ(window.Cameras(), CameraList());
    EXPECT_EQ(window.Makers(), CameraMakers(CameraList()));

    QLabel* label = window.MakerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Hersteller:");
    EXPECT_EQ(label->parentWidget(), &window);

    GUI::CComboBox* box = window.MakerComboBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &window);
    ASSERT_EQ(box->count(), 73);
    EXPECT_EQ(box->itemText(0), "alle Hersteller");
    EXPECT_EQ(box->itemData(1, Qt::AccessibleDescriptionRole).toString(), "separator");
    for (int i = 0; i < 71; ++i) {
        EXPECT_EQ(box->itemText(i + 2), window.Makers()[i]);
        EXPECT_FALSE(box->itemData(i + 2).isValid());
        EXPECT_TRUE(box->itemIcon(i + 2).isNull());
    }
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->width(), 200);
    EXPECT_EQ(box->minimumWidth(), 200);
    EXPECT_EQ(box->maximumWidth(), 200);
    EXPECT_EQ(box->maxVisibleItems(), 30);
    EXPECT_EQ(box->toolTip(), ToolTip("Tooltip Hersteller wählen"));

    // Filling the box built no text: the browser stays empty until the window shows.
    QTextBrowser* browser = window.ListBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->parentWidget(), &window);
    EXPECT_TRUE(window.ListText().isEmpty());
    EXPECT_TRUE(browser->toPlainText().isEmpty());
    EXPECT_TRUE(browser->isReadOnly());
    const QSize expected = ShortcutBrowserSize(QGuiApplication::primaryScreen()->geometry().size());
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(browser->minimumSize(), expected);
    EXPECT_EQ(browser->maximumSize(), expected);
    for (QWidget* w : {static_cast<QWidget*>(browser), static_cast<QWidget*>(browser->horizontalScrollBar()),
                       static_cast<QWidget*>(browser->verticalScrollBar())})
        EXPECT_EQ(w->contextMenuPolicy(), Qt::NoContextMenu) << w->metaObject()->className();

    struct Case
    {
        QPushButton* button;
        const char* text;
        const char* toolTip;
    };
    const Case cases[] = {
        {window.BrowserButton(), "im Browser öffnen", "Tooltip Rawformat im Browser öffnen"},
        {window.CloseButton(), "Schließen", "Rawformat Window verlassen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->parentWidget(), &window);
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.button->toolTip(), ToolTip(c.toolTip));
        EXPECT_EQ(c.button->minimumSize(), QSize(126, 34));
        EXPECT_EQ(c.button->maximumSize(), QSize(126, 34));
    }

    // Laid out: the maker row centred above the browser, the buttons below it at its left and right ends.
    window.adjustSize();
    EXPECT_EQ(window.size(), window.sizeHint());   // the fixed-size layout of the base
    const QRect b = browser->geometry();
    EXPECT_LT(box->geometry().bottom(), b.top());
    EXPECT_LT(label->geometry().right(), box->geometry().left());
    EXPECT_NEAR((label->geometry().left() + box->geometry().right()) / 2.0, b.center().x(), 2.0);
    EXPECT_GT(window.BrowserButton()->y(), b.bottom());
    EXPECT_GT(window.CloseButton()->y(), b.bottom());
    EXPECT_LE(window.BrowserButton()->x(), b.left() + 2);
    EXPECT_GE(window.CloseButton()->geometry().right(), b.right() - 2);
}

TEST(HDRRawformatWindow, ShowingAndChoosingAMakerBuildTheList)
{
    HDRRawformatWindow window;
    window.show();
    const QString all = CameraListText(window.Cameras(), window.Makers(), 0);
    EXPECT_EQ(window.ListText(), all);
    // Shown as formatted text, not as markup.
    QString shown = window.ListBrowser()->toPlainText();
    EXPECT_TRUE(shown.contains("Rawformat Title (1053)"));
    EXPECT_TRUE(shown.contains("Canon (140)"));
    EXPECT_TRUE(shown.contains("Xiaoyi (1)"));
    EXPECT_FALSE(shown.contains("<font"));

    const int canon = MakerIndex(window, "Canon");
    window.MakerComboBox()->setCurrentIndex(canon);
    EXPECT_EQ(window.ListText(), CameraListText(window.Cameras(), window.Makers(), canon));
    shown = window.ListBrowser()->toPlainText();
    EXPECT_TRUE(shown.contains("Rawformat Title (1053)"));
    EXPECT_TRUE(shown.contains("Suchfilter: Canon"));
    EXPECT_TRUE(shown.contains("Canon (140)"));
    EXPECT_FALSE(shown.contains("Nikon"));

    // The slot reads the box, whatever number it is handed.
    window.producerSelected(0);
    EXPECT_EQ(window.ListText(), CameraListText(window.Cameras(), window.Makers(), canon));

    window.MakerComboBox()->setCurrentIndex(0);
    EXPECT_EQ(window.ListText(), all);
    EXPECT_TRUE(window.ListBrowser()->toPlainText().contains("Nikon (92)"));
}

TEST(HDRRawformatWindow, ModalRunEndsByEitherCloseAndKeepsTheMakerChosen)
{
    // The window's files would go to the test's home: nothing may appear there.
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    const QString data = UserPaths::userFolder();
    auto files = [&] {
        QStringList found;
        for (const QString& root : {config, data}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) found << it.next();
        }
        found.sort();
        return found;
    };
    const QStringList before = files();

    HDRRawformatWindow window;
    const int sony = MakerIndex(window, "Sony");
    struct Case
    {
        const char* what;
        std::function<void(QDialog*)> close;
    };
    const Case cases[] = {
        {"close button", [&](QDialog*) { QTest::mouseClick(window.CloseButton(), Qt::LeftButton); }},
        {"title bar", [](QDialog* d) {
             QCloseEvent event;
             QApplication::sendEvent(d, &event);
         }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
            ++runs;
            dialog->show();
            EXPECT_TRUE(dialog->isVisible());
            if (first) {
                window.MakerComboBox()->setCurrentIndex(sony);
            } else {
                // Reopened: the maker chosen before is still chosen, and its group is what shows.
                EXPECT_EQ(window.MakerComboBox()->currentIndex(), sony);
                EXPECT_TRUE(window.ListBrowser()->toPlainText().contains("Suchfilter: Sony"));
            }
            c.close(dialog);
            EXPECT_FALSE(dialog->isVisible());
            return dialog->result();
        });
        window.ListBrowser()->clear();   // so the reopening must build the text again
        EXPECT_EQ(MessageAnswerHook::exec(&window), int(QDialog::Rejected));
        EXPECT_EQ(runs, 1);
        first = false;
    }
    EXPECT_EQ(window.ListText(), CameraListText(window.Cameras(), window.Makers(), sony));
    EXPECT_EQ(files(), before);
}

TEST(HDRRawformatWindow, DoneIsPlainDialogHandling)
{
    HDRRawformatWindow window;
    window.move(10, 20);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(10, 20));   // not centred over a main window
    window.done(QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    window.show();
    window.confirmClicked();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), int(QDialog::Rejected));
}

TEST_F(HDRRawformatWindowExport, ButtonWritesWhatTheBrowserShowsAndOpensIt)
{
    HDRRawformatWindow window;
    window.show();
    QTest::mouseClick(window.BrowserButton(), Qt::LeftButton);
    EXPECT_EQ(contents(), Page(window.ListText()));
    EXPECT_EQ(contents().count("\n"), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(file()));

    // A maker chosen: the shorter page replaces the longer one whole, no tail of it left behind.
    window.MakerComboBox()->setCurrentIndex(MakerIndex(window, "Canon"));
    window.browserClicked();
    EXPECT_EQ(contents(), Page(CameraListText(window.Cameras(), window.Makers(), MakerIndex(window, "Canon"))));
    EXPECT_EQ(opened.size(), 2u);
}

// A user folder that does not exist yet (a first run) is created; a desktop that will not open the page
// changes nothing else: no log line, the page stays written, the window stays open.
TEST_F(HDRRawformatWindowExport, MissingFolderIsCreatedAndARefusingOpenerChangesNothing)
{
    struct Case
    {
        const char* what;
        bool folderThere;
        bool openerAccepts;
    };
    const Case cases[] = {{"user folder missing", false, true}, {"opener refuses", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folderThere)
            QDir().mkpath(folder());
        else
            QDir(folder()).removeRecursively();
        openerAnswer = c.openerAccepts;
        opened.clear();
        HDRRawformatWindow window;
        window.show();
        StdoutCapture log;
        window.browserClicked();
        EXPECT_EQ(log.text(), "");
        EXPECT_EQ(contents(), Page(window.ListText()));
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_TRUE(window.isVisible());
    }
}

// Ways a write can fail; each keeps the earlier page, opens nothing, shows no box and logs one line.
TEST_F(HDRRawformatWindowExport, FailedWriteKeepsTheEarlierPage)
{
    struct Case
    {
        const char* what;
        std::function<bool()> arrange;   // false: the case cannot be arranged for this user
        std::function<void()> undo;
    };
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previousHandler)(int) = SIG_DFL;
    const Case cases[] = {
        {"read-only user folder",
         [&] {
             QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
             // The superuser writes anyway: this way of failing is not open to it.
             return access(folder().toLocal8Bit().constData(), W_OK) != 0;
         },
         [&] { QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }},
        // A file-size limit fails the write for any user, root included; its signal is ignored so the write
        // just reports the error. The limit leaves room for the log line in the capture file.
        {"file size limit",
         [&] {
             previousHandler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit limited = saved;
             limited.rlim_cur = 4096;
             return setrlimit(RLIMIT_FSIZE, &limited) == 0;
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, previousHandler);
         }},
    };
    HDRRawformatWindow window;
    window.show();
    ASSERT_GT(Page(window.ListText()).size(), 4096);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeEarlier("an earlier export");
        opened.clear();
        if (!c.arrange()) {
            c.undo();
            continue;
        }
        StdoutCapture log;
        window.browserClicked();
        const std::string line = log.text();
        c.undo();
        EXPECT_EQ(contents(), QByteArray("an earlier export"));
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(line, ("rawformat.html could not be written: " + file() + "\n").toStdString());
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"rawformat.html"});   // no leftovers
    }
}

}  // namespace
