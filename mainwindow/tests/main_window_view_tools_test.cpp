/*
 * Checks that building the main window creates its panorama, sequence-player and before/after
 * compare windows once each, as hidden direct children found by object name. It also checks that
 * the loaded shortcuts reach the compare window's top controls and the history view. A second test
 * sends a compare request both straight to the window and through MainWindowServices. A modal hook
 * answers for the dialog there, so the window's data and title can be read at show time and the
 * answer chosen. QuietProject and ProjectScope install a project service that ignores messages,
 * for the length of each test.
 */
#include "hdr_main_window.h"

#include "project/history/history_view.h"
#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "project/history/history_view.h"
#include "views/panorama/panorama_view.h"
#include "views/sequence/sequence_player.h"
#include "views/srcompare/sr_compare_window.h"

#include <QShortcut>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class QuietProject : public ProjectServices
{
public:
    // Empty override, so messages received while the window is built are dropped.
    void interpretReceivedMessage(const QString&, bool) override {}
};

// Installs the given project as the global service instance and clears it again on destruction, so
// the global pointer never outlives the stack object it points to.
class ProjectScope
{
public:
    explicit ProjectScope(ProjectServices* project) { ProjectServices::setInstance(project); }
    ~ProjectScope() { ProjectServices::setInstance(nullptr); }
};

// Counts occurrences of part in text, overlapping ones included, since each search restarts one
// character past the last hit; e.g. "aa" in "aaa" gives 2.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(MainWindowViewTools, BuiltOnceNamedAndHidden)
{
    QuietProject project;
    ProjectScope scope(&project);
    // Captures stdout so the step lines the constructor prints, of the form "<time> ms - <step>"
    // plus newline, can be counted.
    testing::internal::CaptureStdout();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(log, " ms - createPanoramaWindow\n"), 1);
    EXPECT_EQ(Count(log, " ms - createSequencePlayerWindow\n"), 1);
    EXPECT_EQ(Count(log, "CompareWindow\n"), 0);   // the before/after window has no step line of its own

    const std::pair<QWidget*, const char*> windows[] = {
        {window.panoramaWindow(), "panorama_window"},
        {window.sequencePlayerWindow(), "sequence_player_window"},
        {window.srCompareWindow(), "super_resolution_compare_window"},
    };
    for (const auto& [member, name] : windows) {
        SCOPED_TRACE(name);
        ASSERT_NE(member, nullptr);
        // Direct children only, so a same-named widget deeper down does not count, and a size of
        // one shows the window owns exactly one.
        const QList<QWidget*> found = window.findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0], member);
        EXPECT_FALSE(member->isVisible());
    }
    // The shipped shortcut file binds the lens toggle of the before/after window.
    const QList<QShortcut*> shortcuts = window.srCompareWindow()->TopControls()->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence(Qt::Key_Z));
    // The history browser gets its six page and entry keys from the same loading.
    ASSERT_NE(window.historyView(), nullptr);
    QList<QKeySequence> historyKeys;
    for (const QShortcut* shortcut : window.historyView()->findChildren<QShortcut*>()) historyKeys << shortcut->key();
    for (const QKeySequence& key : {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_PageDown),
                                    QKeySequence(Qt::Key_Home), QKeySequence(Qt::Key_End), QKeySequence(Qt::Key_Left),
                                    QKeySequence(Qt::Key_Right)})
        EXPECT_TRUE(historyKeys.contains(key)) << key.toString().toStdString();
}

TEST(MainWindowViewTools, CompareRequestReachesTheWindow)
{
    QuietProject project;
    ProjectScope scope(&project);
    testing::internal::CaptureStdout();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // Two 16-bit RGB buffers with different sizes and fill values, so any width or pointer swapped
    // between original and processed would fail a check below.
    std::vector<unsigned short> original(size_t(40) * 30 * 3, 0x1000), processed(size_t(80) * 60 * 3, 0xE000);
    SSRCompareData request;
    request.pTitle = u"Vergleichsansicht";
    request.pOriginal = original.data();
    request.iOriginalWidth = 40;
    request.iOriginalHeight = 30;
    request.pProcessed = processed.data();
    request.iProcessedWidth = 80;
    request.iProcessedHeight = 60;
    request.fStartCentreX = 0.5f;
    request.fStartCentreY = 0.5f;

    SSRCompareData seen;
    QString title;
    {
        // While this scope lives, the hook receives the dialog being shown modally. It records
        // what the compare window holds at that moment and answers Accepted.
        MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
            EXPECT_EQ(dialog, window.srCompareWindow());
            seen = window.srCompareWindow()->Data();
            title = dialog->windowTitle();
            return int(QDialog::Accepted);
        });
        // The hook's QDialog::Accepted is expected to come back as the GUI::CDialog accepted code.
        EXPECT_EQ(window.execCompareWindow(request), int(GUI::CDialog::eACCEPTED));
    }
    EXPECT_EQ(title, "Vergleichsansicht");
    EXPECT_EQ(seen.pOriginal, original.data());
    EXPECT_EQ(seen.iOriginalWidth, 40);
    EXPECT_EQ(seen.pProcessed, processed.data());
    EXPECT_EQ(seen.iProcessedHeight, 60);
    // The request never set a caption, and the window's copy must keep it null.
    EXPECT_EQ(seen.pOriginalCaption, nullptr);
    EXPECT_FLOAT_EQ(seen.fStartCentreX, 0.5f);

    // Reached through the services, as the post-processing dock calls it.
    MessageAnswerHook::ScopedModal rejected([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_EQ(MainWindowServices::instance()->execCompareWindow(request), int(GUI::CDialog::eREJECTED));
    // Ends the capture begun before construction; its text is not checked in this test.
    testing::internal::GetCapturedStdout();
}

}  // namespace
