/*
 * Checks how HDRMainWindow starts up. Construction sets g_pMainWindow before it hands the command
 * line to the installed ProjectServices with startUp true, and destruction clears that pointer.
 * The tests also check the folder, OS, OpenCL and start-time getters, that receiveMessage prints a
 * log line and forwards the text with startUp false, and how loading and saving behave with and
 * without an installed project.
 */
#include "hdr_main_window.h"

#include "common/project_services.h"
#include "engine/core/opencl_manager.h"
#include "test_doubles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include "common/message_answer_hook.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Records every call it receives, along with the value of g_pMainWindow at that moment, so the
// tests can see when the global pointer is set.
class RecordingProject : public ProjectServices
{
public:
    QList<std::pair<QString, bool>> interpreted;
    QList<HDRMainWindow*> windowWhileInterpreting;
    void interpretReceivedMessage(const QString& text, bool startUp) override
    {
        interpreted << std::make_pair(text, startUp);
        windowWhileInterpreting << g_pMainWindow;
    }
};

// Installs a project only for one scope; the destructor sets the instance back to null, which the
// test that runs without a project asserts.
class ProjectScope
{
public:
    explicit ProjectScope(ProjectServices* project) { ProjectServices::setInstance(project); }
    ~ProjectScope() { ProjectServices::setInstance(nullptr); }
};

}  // namespace

TEST(MainWindowStart, FirstMembersAndTheCommandLine)
{
    struct Case
    {
        const char* what;
        QString arguments;
    };
    // Covers both a file argument and an empty command line; the handed-over text must equal the
    // argument exactly.
    for (const Case& c : {Case{"an image", QStringLiteral("a.jpg")}, Case{"no arguments", QString()}}) {
        SCOPED_TRACE(c.what);
        RecordingProject project;
        ProjectScope scope(&project);
        // These two readings bracket the constructor, so the recorded start time must fall between
        // them in whole seconds.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        HDRMainWindow window(0, c.arguments, QStringLiteral("Test OS"));
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        EXPECT_EQ(g_pMainWindow, &window);
        ASSERT_EQ(project.interpreted.size(), 1);
        EXPECT_EQ(project.interpreted.first(), std::make_pair(c.arguments, true));
        // The pointer is set before the constructor's last step already.
        EXPECT_EQ(project.windowWhileInterpreting.first(), &window);

        // The data folder is expected to be XDG_DATA_HOME with "/tessaro/" appended.
        EXPECT_EQ(window.GetDataFolder(), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/tessaro/"));
        EXPECT_EQ(window.GetHomeFolder(), QDir::homePath());
        EXPECT_EQ(window.GetOSName(), QStringLiteral("Test OS"));
        EXPECT_EQ(window.GetOpenCLVersion(), OpenCLManager::getInstance()->getOpenCLVersion());
        EXPECT_GE(qint64(window.GetStartTime()), before);
        EXPECT_LE(qint64(window.GetStartTime()), after);
        EXPECT_FALSE(window.IsFilterMode());
        EXPECT_FALSE(window.isVisible());
    }
    // Once every window in the loop has been destroyed, the global pointer must be null again.
    EXPECT_EQ(g_pMainWindow, nullptr);
}

TEST(MainWindowStart, OpenCLVersionIsTheManagersAndCanBeSet)
{
    // The window is expected to read its version from the manager at construction, so the version
    // is set before the window is built.
    OpenCLManager::getInstance()->setOpenCLVersion(QStringLiteral("OpenCL C 1.2 test"));
    HDRMainWindow window(-1, QString(), QStringLiteral("Test OS"));
    EXPECT_EQ(window.GetOpenCLVersion(), QStringLiteral("OpenCL C 1.2 test"));
    // Setting the version on the window changes what its getter returns afterwards.
    window.setOpenCLVersion(QStringLiteral("OpenCL C 3.0"));
    EXPECT_EQ(window.GetOpenCLVersion(), QStringLiteral("OpenCL C 3.0"));
    // Puts the manager's version back to empty so the value does not carry over into other tests.
    OpenCLManager::getInstance()->setOpenCLVersion(QString());
}

TEST(MainWindowStart, ReceivedMessageIsLoggedAndHandedOver)
{
    RecordingProject project;
    ProjectScope scope(&project);
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // Drops the call the constructor made, so that only receiveMessage calls are counted.
    project.interpreted.clear();
    struct Case
    {
        QString message;
        std::string line;
    };
    for (const Case& c : {Case{QStringLiteral("x y"), "Message received: x y\n"},
                          Case{QString(), "Message received: \n"},
                          Case{QStringLiteral("Bild ä.jpg"), "Message received: Bild \xc3\xa4.jpg\n"}}) {
        SCOPED_TRACE(c.line);
        project.interpreted.clear();
        StdoutCapture capture;
        window.receiveMessage(c.message);
        EXPECT_EQ(capture.text(), c.line);
        ASSERT_EQ(project.interpreted.size(), 1);
        EXPECT_EQ(project.interpreted.first(), std::make_pair(c.message, false));
    }
}

TEST(MainWindowStart, WithoutAProjectHalfNothingLoadsAndNothingIsSaved)
{
    // This test relies on no project being installed, which each ProjectScope guarantees on exit.
    ASSERT_EQ(ProjectServices::instance(), nullptr);
    QStringList boxes;
    // Answers every message box with Ok and keeps its text, so no dialog blocks the test and the
    // not-found message can be checked.
    MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
        boxes << request.text;
        return QMessageBox::Ok;
    });
    HDRMainWindow window(0, QStringLiteral("a.jpg"), QStringLiteral("Test OS"));
    window.InterpretReceivedMessage(QStringLiteral("b.jpg"), false);
    EXPECT_TRUE(boxes.contains(QStringLiteral("Die Datei wurde nicht gefunden:\nb.jpg"))) << boxes.join('|').toStdString();
    // With no project installed, saving must fail and must not create the file.
    EXPECT_FALSE(window.saveProjectTo(window.GetDataFolder() + QStringLiteral("Recover.tessaroProject")));
    EXPECT_FALSE(QFileInfo::exists(window.GetDataFolder() + QStringLiteral("Recover.tessaroProject")));

    // Once a project is installed, the window is expected to pass the path straight through and
    // return the project's result.
    class SavingProject : public ProjectServices
    {
    public:
        QString path;
        bool saveProjectTo(const QString& p) override
        {
            path = p;
            return true;
        }
    } saving;
    ProjectScope scope(&saving);
    EXPECT_TRUE(window.saveProjectTo(QStringLiteral("/tmp/x.tessaroProject")));
    EXPECT_EQ(saving.path, QStringLiteral("/tmp/x.tessaroProject"));
}
