/*
 * Tests what happens when an event handler throws while the application's own event loop runs. A
 * widget throws on a custom event, and a hook records the message box instead of showing it. A
 * fake project records each path it is asked to save to. The fixture installs that fake as the
 * service instance before building the main window and removes it after the window is destroyed.
 * Each case runs the loop through DeliverThrowingEvent, then checks the box text, its null parent,
 * sendEvent's false result and exit code 0.
 */
#include "hdr_application.h"
#include "hdr_main_window.h"

#include "common/message_answer_hook.h"
#include "common/program_version.h"
#include "common/project_services.h"

#include "common/user_paths.h"

#include <QDir>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

// QEvent::User is the first user-defined event type, so Qt itself never sends it to the widget.
constexpr QEvent::Type kThrowEvent = QEvent::User;

class ThrowingWidget : public QWidget
{
public:
    std::function<void()> thrower;
    // The thrower runs before the base handling, so its exception leaves event() and reaches Qt's
    // delivery code.
    bool event(QEvent* e) override
    {
        if (e->type() == kThrowEvent)
            thrower();
        return QWidget::event(e);
    }
};

class FakeProject : public ProjectServices
{
public:
    enum class Answer { Saved, NotSaved, Throws };
    Answer answer = Answer::Saved;
    QStringList savedTo;
    // The path is recorded before the answer is applied, so a save that throws still appears in
    // savedTo.
    bool saveProjectTo(const QString& path) override
    {
        savedTo << path;
        if (answer == Answer::Throws)
            throw std::runtime_error("save failed too");
        return answer == Answer::Saved;
    }
};

struct Outcome
{
    // These start at values the tests reject: true, -1 and a non-null parent only change if
    // sendEvent ran, exec() returned and the hook saw a box.
    bool notifyResult = true;
    int loopResult = -1;
    QStringList boxTexts;
    QWidget* boxParent = reinterpret_cast<QWidget*>(1);
};

// Sends the throwing event from inside the running event loop, the way a handler of the running program
// throws. The application's own loop is the one the barrier ends (its end also clears the quit state for
// the next loop of this process).
Outcome DeliverThrowingEvent(ThrowingWidget& widget)
{
    Outcome outcome;
    // Answers every box with Ok and keeps the text and parent of each, so a test can also see a
    // second box.
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
        outcome.boxTexts << request.text;
        outcome.boxParent = request.parent;
        return QMessageBox::Ok;
    });
    // A zero-delay timer sends the event only once exec() has started, so the throw happens inside
    // the running loop.
    QTimer::singleShot(0, &widget, [&] {
        QEvent e(kThrowEvent);
        outcome.notifyResult = QCoreApplication::sendEvent(&widget, &e);
    });
    QTimer safety;   // ends the loop only when the barrier failed to
    safety.setSingleShot(true);
    // Exit code 99 tells a timeout apart from the expected 0.
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(10000);
    outcome.loopResult = QCoreApplication::exec();
    return outcome;
}

QString VersionAndSystem()
{
    // Every expected box starts with this block: the version, the fixed "(64-Bit)", the OS name
    // and CRLF line ends.
    return QStringLiteral("Client Version: ") + ProgramVersionText() + QStringLiteral(" (64-Bit)") +
           QStringLiteral("\r\nBetriebssystem: ") + QSysInfo::prettyProductName() + QStringLiteral("\r\n\r\n");
}

const QString kOtherHeadline = QStringLiteral("Ein schwerwiegender Fehler ist aufgetreten\r\n\r\n");
const QString kSavedNotice = QStringLiteral(
    "Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart "
    "automatisch geladen.\r\n\r\n");

class FatalErrorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // m_Project is a member, so it outlives the window, which is reset first in TearDown.
        ProjectServices::setInstance(&m_Project);
        m_Window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        m_Project.savedTo.clear();   // the constructor interpreted its empty arguments only
    }
    void TearDown() override
    {
        m_Window.reset();
        ProjectServices::setInstance(nullptr);
    }
    FakeProject m_Project;
    std::unique_ptr<HDRMainWindow> m_Window;
};

}  // namespace

TEST_F(FatalErrorTest, OtherExceptionsSaveTheRecoveryProjectAndEndTheLoop)
{
    struct Case
    {
        const char* what;
        FakeProject::Answer answer;
        std::function<void()> thrower;
        QString expectedText;
    };
    // Only the Saved case adds the saved notice. A plain false from the save, a throwing save and
    // a non-standard exception (int 42) all expect the bare headline.
    const Case cases[] = {
        {"saved", FakeProject::Answer::Saved, [] { throw std::runtime_error("boom"); },
         VersionAndSystem() + kOtherHeadline + kSavedNotice},
        {"nothing to save", FakeProject::Answer::NotSaved, [] { throw std::runtime_error("boom"); },
         VersionAndSystem() + kOtherHeadline},
        {"the save throws too", FakeProject::Answer::Throws, [] { throw std::runtime_error("boom"); },
         VersionAndSystem() + kOtherHeadline},
        {"not a standard exception", FakeProject::Answer::NotSaved, [] { throw 42; },
         VersionAndSystem() + kOtherHeadline},
    };
    // userFolder() and the file name are joined with no separator, so this matches only if
    // userFolder() already ends with one.
    const QString recoverPath = UserPaths::userFolder() + QStringLiteral("Recover.tessaroProject");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Project.answer = c.answer;
        m_Project.savedTo.clear();
        ThrowingWidget widget;
        widget.thrower = c.thrower;
        const Outcome outcome = DeliverThrowingEvent(widget);
        EXPECT_EQ(m_Project.savedTo, QStringList{recoverPath});
        ASSERT_EQ(outcome.boxTexts.size(), 1);
        EXPECT_EQ(outcome.boxTexts.first(), c.expectedText);
        EXPECT_EQ(outcome.boxParent, nullptr);
        EXPECT_FALSE(outcome.notifyResult);
        EXPECT_EQ(outcome.loopResult, 0);
    }
}

TEST_F(FatalErrorTest, OutOfMemoryBeforeTheMainWindowNamesEventAndReceiver)
{
    // With no main window, the error path takes its pre-window route.
    HDRMainWindow* const window = g_pMainWindow;
    g_pMainWindow = nullptr;
    struct Case
    {
        const char* what;
        QString objectName;
    };
    for (const Case& c : {Case{"named receiver", QStringLiteral("thrower")}, Case{"unnamed receiver", QString()}}) {
        SCOPED_TRACE(c.what);
        ThrowingWidget widget;
        widget.setObjectName(c.objectName);
        widget.thrower = [] { throw std::bad_alloc(); };
        const Outcome outcome = DeliverThrowingEvent(widget);
        // An out-of-memory error never attempts the recovery save.
        EXPECT_TRUE(m_Project.savedTo.isEmpty());
        ASSERT_EQ(outcome.boxTexts.size(), 1);
        const QString text = outcome.boxTexts.first();
        const QString head = VersionAndSystem() +
                             QStringLiteral("Ein schwerwiegender Speicherfehler ist aufgetreten\r\n\r\n") +
                             QStringLiteral("Error std::bad_alloc sending event ");
        ASSERT_TRUE(text.startsWith(head)) << text.toStdString();
        // "<event type> to object <name> (<receiver type>)", both type names non-empty.
        const QString rest = text.mid(head.size());
        // For the named case the marker is " to object thrower (". For the unnamed case it is " to
        // object  (", with two spaces.
        const QString marker = QStringLiteral(" to object ") + c.objectName + QStringLiteral(" (");
        const qsizetype at = rest.indexOf(marker);
        // Requiring at > 0 means some event-type text must come before the marker.
        ASSERT_GT(at, 0) << rest.toStdString();
        EXPECT_TRUE(rest.left(at).contains(QStringLiteral("QEvent"))) << rest.toStdString();
        ASSERT_TRUE(rest.endsWith(QLatin1Char(')')));
        // chopped(1) drops the closing ')', leaving only the receiver's type name.
        const QString receiverType = rest.mid(at + marker.size()).chopped(1);
        EXPECT_TRUE(receiverType.contains(QStringLiteral("ThrowingWidget"))) << receiverType.toStdString();
        EXPECT_FALSE(outcome.notifyResult);
        EXPECT_EQ(outcome.loopResult, 0);
    }
    g_pMainWindow = window;
}

TEST_F(FatalErrorTest, EventsThatDoNotThrowAreDeliveredAsUsual)
{
    ThrowingWidget widget;
    bool delivered = false;
    widget.thrower = [&] { delivered = true; };
    QEvent e(kThrowEvent);
    // This is sent directly without exec(), since nothing throws and no loop has to end.
    QCoreApplication::sendEvent(&widget, &e);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(m_Project.savedTo.isEmpty());
}
