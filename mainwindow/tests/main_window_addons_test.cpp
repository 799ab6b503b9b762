// The add-on table as the main window fills it at start-up, the docks read it and the information box
// shows it.

#include "hdr_main_window.h"
#include "silent_project.h"

#include "addons/tests/addon_fixture.h"
#include "common/message_answer_hook.h"
#include "common/tests/test_doubles.h"
#include "options/hdr_statistic.h"

#include <QAction>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Points XDG_DATA_HOME at the add-on folder's root so the window finds its add-ons there, and
// answers every message box and file dialog through hooks that record each request.
class MainWindowAddons : public SilentProjectTest
{
protected:
    // The old value is read in the member initializer, before the body changes it, and the
    // destructor puts it back.
    MainWindowAddons() : m_OldDataHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir::cleanPath(m_Folder.root())));
    }
    ~MainWindowAddons() override { qputenv("XDG_DATA_HOME", m_OldDataHome); }

    // Installs add-on "a" ("A") with a size-checked operator list the post-processing dock can read.
    void InstallA(int buildOffset = 0)
    {
        // A minimal operator list with one operator; the dock logs whether it parsed it, which the
        // first test looks for in stdout.
        const QByteArray xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE operators [\n<!ELEMENT operators (operator*)>\n]>\n"
            "<operators>\n<operator visible=\"1\" version=\"0\" name=\"C\" kernel=\"MP_calcPixelLocalContrast\" "
            "type=\"enhance\"><combo/><geometry/></operator>\n</operators>\n";
        // buildOffset 1 makes the add-on ask for the next build, which the window rejects at
        // start-up.
        m_Folder.descriptor(QStringLiteral("a"), QStringLiteral("A"), "ppxml=a.xml\npresets=A_\n", 2, buildOffset);
        m_Folder.write(QStringLiteral("Addons/xml/a.xml"), xml);
        // Listing the operator list in the add-on's file list claims it, so start-up cleaning
        // keeps it while unclaimed files in the add-on folder are removed.
        m_Folder.fileList(QStringLiteral("a"), {{QStringLiteral("Addons/xml/a.xml"), xml.size(), true}});
    }

    // A package "<root>/pkg/winter.onaddon" made for this program, with its operator list.
    QString WinterPackage() const
    {
        return m_Folder.package(QStringLiteral("winter"), {}, {QStringLiteral("w.dat")});
    }
    // Counts come from the window's statistic; without one the count is 0, so a missing statistic
    // fails the later before + 1 check instead of crashing.
    int Count(HDRMainWindow& window, const char* counter) const
    {
        return window.statistic() ? window.statistic()->Counter(QString::fromLatin1(counter)) : 0;
    }

    std::vector<MessageBoxRequest> m_Asked;
    QMessageBox::StandardButton m_Answer = QMessageBox::No;
    // Each message box is recorded and answered with m_Answer, which stays No unless a test sets
    // Yes.
    MessageAnswerHook::Scoped m_Answers{[this](const MessageBoxRequest& r) {
        m_Asked.push_back(r);
        return m_Answer;
    }};
    std::vector<FileDialogRequest> m_Dialogs;
    QString m_Chosen;
    // An empty m_Chosen makes the dialog return no file, as a cancelled dialog would.
    MessageAnswerHook::ScopedFileHook m_Files{[this](const FileDialogRequest& r) {
        m_Dialogs.push_back(r);
        return m_Chosen.isEmpty() ? QStringList() : QStringList{m_Chosen};
    }};
    AddonFolder m_Folder;

private:
    QByteArray m_OldDataHome;
};

// The order is read from stdout: the unclaimed file is removed before loading starts, loading
// accepts A, and only then does the dock parse A's operator list.
TEST_F(MainWindowAddons, StartUpCleansThenLoadsBeforeTheDockReadsTheTable)
{
    InstallA();
    m_Folder.write(QStringLiteral("Addons/textures/unclaimed.jpg"), "x");
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const std::string log = capture.text();

    EXPECT_FALSE(m_Folder.exists(QStringLiteral("Addons/textures/unclaimed.jpg")));
    MainWindowServices* services = MainWindowServices::instance();
    // The constructed window is itself the services instance the docks use.
    ASSERT_EQ(services, &window);
    EXPECT_TRUE(services->isAddonActive(0));
    EXPECT_EQ(services->getAddonOperatorList(0), QStringLiteral("a.xml"));
    EXPECT_EQ(services->getAddonPresetPrefix(0), QStringLiteral("A_"));
    // An index with no add-on behind it gives an inactive add-on and an empty operator list.
    EXPECT_FALSE(services->isAddonActive(128));
    EXPECT_TRUE(services->getAddonOperatorList(128).isEmpty());

    const size_t removing = log.find(" Removing: " + (m_Folder.addons() + QStringLiteral("textures/unclaimed.jpg")).toStdString());
    const size_t loading = log.find("Loading Addons...\n");
    const size_t accepted = log.find(" Addon 'A' accepted\n");
    ASSERT_NE(removing, std::string::npos) << log;
    ASSERT_NE(loading, std::string::npos);
    ASSERT_NE(accepted, std::string::npos);
    EXPECT_LT(removing, loading);
    EXPECT_LT(loading, accepted);
    // The dock, made after the loading, reads the active add-on's operator list.
    const size_t dock = log.find("Addon XML " + (m_Folder.addons() + QStringLiteral("xml/a.xml")).toStdString() + " successful");
    EXPECT_NE(dock, std::string::npos) << log;
    EXPECT_LT(accepted, dock);
}

TEST_F(MainWindowAddons, ARefusedAddonGivesTheDockNothing)
{
    InstallA(1);   // needs the next build
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const std::string log = capture.text();
    EXPECT_FALSE(window.isAddonActive(0));
    EXPECT_NE(log.find(" Addon 'A' rejected\n"), std::string::npos);
    // A rejected add-on never reaches the dock, so no Addon XML line appears at all.
    EXPECT_EQ(log.find("Addon XML"), std::string::npos) << log;
}

TEST_F(MainWindowAddons, TheInformationCommandShowsTheTableInABox)
{
    InstallA();
    // B's name carries HTML tags so the box text can show that names are escaped.
    m_Folder.descriptor(QStringLiteral("b"), QStringLiteral("<b>B</b>"), {}, 3);
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The start-up output is read and dropped, so only the command's behaviour is checked below.
    capture.text();
    QAction* command = window.action(QStringLiteral("infoAddonAct"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();

    ASSERT_EQ(m_Asked.size(), 1u);
    const MessageBoxRequest& box = m_Asked[0];
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.title, QStringLiteral("Addon Information"));
    EXPECT_EQ(box.rejectText, QStringLiteral("Ok"));
    EXPECT_TRUE(box.acceptText.isEmpty());
    EXPECT_EQ(box.styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    // Each add-on becomes one coloured line followed by two breaks; the inactive one also names
    // the version it needs.
    EXPECT_EQ(box.text, QStringLiteral("<font color=\"#5fbf5f\">Addon -> A -  aktiv</font><br/><br/>"
                                       "<font color=\"#bf5f5f\">Addon -> &lt;b&gt;B&lt;/b&gt; -  deaktiviert - erfordert "
                                       "VERSION_NAME ZALMO ZALMO VERSION_PRO ") +
                            ProgramVersionText() + QStringLiteral("</font><br/><br/>"));
}

TEST_F(MainWindowAddons, WithoutAddonsTheBoxSaysSo)
{
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    capture.text();
    window.action(QStringLiteral("infoAddonAct"))->trigger();
    ASSERT_EQ(m_Asked.size(), 1u);
    EXPECT_EQ(m_Asked[0].text, QStringLiteral("Es konnten keine importierten Addons gefunden werden."));
}

// The import command asks for a package and imports it; a dropped package takes the same way.
TEST_F(MainWindowAddons, ImportCommandAndDropBothImportThePackage)
{
    const QString package = WinterPackage();
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    capture.text();
    const int before = Count(window, "m_iAddonImported");
    m_Chosen = package;
    window.action(QStringLiteral("importAddonAct"))->trigger();
    ASSERT_EQ(m_Dialogs.size(), 1u);
    EXPECT_EQ(m_Dialogs[0].kind, FileDialogRequest::OpenFileName);
    EXPECT_EQ(m_Dialogs[0].caption, QStringLiteral("Addon importieren"));
    EXPECT_EQ(m_Dialogs[0].filter, QStringLiteral("ondrel Addon (*.onaddon)"));
    ASSERT_EQ(m_Asked.size(), 1u);
    EXPECT_EQ(m_Asked[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_Asked[0].title, QStringLiteral("Addon importiert"));
    EXPECT_EQ(m_Asked[0].rejectText, QStringLiteral("Ok"));
    EXPECT_EQ(m_Asked[0].styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    for (const char* installed : {"winter.onaddon", "winter.ini", "xml/winter.xml", "textures/w.dat"})
        EXPECT_TRUE(m_Folder.exists(QStringLiteral("Addons/") + QLatin1String(installed))) << installed;
    // One import raises the imported counter by exactly one.
    EXPECT_EQ(Count(window, "m_iAddonImported"), before + 1);

    // A dropped package reaches the window through the services the drop routing calls: the same import,
    // the name once in the run list the information box shows.
    QFile::remove(m_Folder.addons() + QStringLiteral("winter.ini"));
    MainWindowServices::instance()->importAddon(package);
    // winter.ini was deleted before the second import, so finding it again proves the import
    // really ran.
    EXPECT_TRUE(m_Folder.exists(QStringLiteral("Addons/winter.ini")));
    EXPECT_EQ(Count(window, "m_iAddonImported"), before + 2);
    m_Asked.clear();
    window.action(QStringLiteral("infoAddonAct"))->trigger();
    ASSERT_EQ(m_Asked.size(), 1u);
    // After two imports the name still appears once, under the restart notice.
    EXPECT_EQ(m_Asked[0].text, QStringLiteral("<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
                                              "<font color=\"#5fbf5f\">winter.onaddon - Aktivierung</font><br/><br/>"));
}

TEST_F(MainWindowAddons, RemoveCommandAsksAndDeletes)
{
    InstallA();
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    capture.text();
    // The dialog returns the installed package file, and Yes confirms the question that follows.
    m_Chosen = m_Folder.addons() + QStringLiteral("a.onaddon");
    m_Answer = QMessageBox::Yes;
    window.action(QStringLiteral("removeAddonAct"))->trigger();
    ASSERT_EQ(m_Dialogs.size(), 1u);
    EXPECT_EQ(m_Dialogs[0].caption, QStringLiteral("Addon entfernen"));
    EXPECT_EQ(m_Dialogs[0].startPath, m_Folder.addons());
    // Two boxes: the question first, then the confirmation.
    ASSERT_EQ(m_Asked.size(), 2u);
    EXPECT_EQ(m_Asked[0].icon, QMessageBox::Question);
    EXPECT_EQ(m_Asked[0].acceptText, QStringLiteral("Ja"));
    EXPECT_EQ(m_Asked[0].rejectText, QStringLiteral("Nein"));
    EXPECT_TRUE(m_Asked[0].acceptIsDefault);
    EXPECT_EQ(m_Asked[1].title, QStringLiteral("Addon entfernt"));
    // The list names the operator list only.
    for (const char* gone : {"a.ini", "xml/a.xml"})
        EXPECT_FALSE(m_Folder.exists(QStringLiteral("Addons/") + QLatin1String(gone))) << gone;
    // The deleted counter starts at zero in this window, so one removal gives 1.
    EXPECT_EQ(Count(window, "m_iAddonDeleted"), 1);
}

}  // namespace
