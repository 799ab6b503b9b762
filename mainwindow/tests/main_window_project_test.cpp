/*
 * Drives a real HDRMainWindow to check that its project state lives in the project controller. The
 * window builds the controller and the bottom timeline dock, and its own getters for path, undo
 * level, hand-over mode, source application and change count are checked against values set on
 * that controller, so they must forward to it. The example command is checked by the project path
 * it leaves behind. The close event is run over a table of dragging, unsaved and answer cases.
 * Each test answers message boxes through a scoped MessageAnswerHook, and the close cases set
 * global engine flags before the event and restore them afterwards.
 */
#include "hdr_main_window.h"

#include "project_controller.h"
#include "remove_dir.h"
#include "timeline/hdr_timeline_dock_widget.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "common/user_paths.h"
#include "engine/core/mp_state.h"
#include "test_doubles.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(MainWindowProject, OwnsTheControllerAndTheTimelineDock)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    CProjectController* controller = window.projectController();
    ASSERT_NE(controller, nullptr);
    // The window installs its own controller as the process-wide project service, so code that
    // asks ProjectServices reaches the same object the window reads.
    EXPECT_EQ(ProjectServices::instance(), controller);
    HDRTimelineDockWidget* dock = window.timelineDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), QStringLiteral("timeline_window"));
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Timeline Window"));
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    EXPECT_EQ(controller->timelineDock(), dock);

    // The window's own answers come from the controller.
    controller->setProjectPath(QStringLiteral("/p/x.tessaroProject"));
    EXPECT_EQ(window.projectPath(), QStringLiteral("/p/x.tessaroProject"));
    EXPECT_EQ(window.currentProjectPath(), QStringLiteral("/p/x.tessaroProject"));
    window.setUndoLevel(3);
    EXPECT_EQ(window.undoLevel(), 3);
    // The second argument becomes the start mode; "FILTER" puts the window into filter mode, and
    // the refusal of a new project at the end of this test depends on it.
    controller->setHandOver(QStringLiteral("/src"), QStringLiteral("FILTER"), QString(), QString(), QString());
    EXPECT_TRUE(window.IsFilterMode());
    EXPECT_EQ(window.startMode(), QStringLiteral("FILTER"));
    EXPECT_EQ(window.sourcePath(), QStringLiteral("/src"));
    window.setImportApplication(QStringLiteral("Lightroom"), QStringLiteral("EXPORT"));
    EXPECT_EQ(window.sourceApplication(), QStringLiteral("Lightroom"));

    // The change mark: counted by the controller, actions by member name.
    controller->setUndoChangeCount(1);
    // One change counted by the controller reads back as 2 here, so countRecalculation is not a
    // plain copy of the undo change count.
    EXPECT_EQ(window.countRecalculation(), 2);
    // Actions are found by their object name; an unknown name such as noSuchAct reads as disabled
    // instead of failing.
    window.setActionEnabled(QStringLiteral("saveProjectAct"), true);
    EXPECT_TRUE(window.saveProjectAction()->isEnabled());
    EXPECT_TRUE(window.isActionEnabled(QStringLiteral("saveProjectAct")));
    EXPECT_FALSE(window.isActionEnabled(QStringLiteral("noSuchAct")));

    // The filter-mode refusal reaches the box through the window's slot.
    std::vector<MessageBoxRequest> boxes;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Ok;
    });
    // Still in filter mode, the new-project action is refused, with exactly one box whose parent
    // is the window itself.
    EXPECT_FALSE(window.newProjectFromAction());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, &window);
}

TEST(MainWindowProject, ExampleCommandsOpenTheirOwnExample)
{
    // The commands carry no object names: the window tells them apart by the members that hold them.
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // Every box is answered Ok so the example load cannot block, and StdoutCapture swallows its
    // log.
    MessageAnswerHook::Scoped hook([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    StdoutCapture out;
    window.action(QStringLiteral("example2Act"))->trigger();
    EXPECT_TRUE(window.currentProjectPath().contains(QStringLiteral("/examples/zalmo/2")))
        << window.currentProjectPath().toStdString();
}

TEST(MainWindowProject, CloseHandler)
{
    // The save prompt is a global engine setting; it is saved here and restored after the loop so
    // later tests see the original value.
    const int prompt = MP_UI_GetSavePrompt();
    struct Case {
        const char* what;
        bool dragging;
        bool unsaved;
        int answer;   // custom button index: 1 "Nein", 2 "Abbrechen"
        bool accepted;
    };
    // A dragged slider refuses the close even with nothing unsaved, and "Abbrechen" refuses it; in
    // the other two cases the close is accepted without saving.
    const Case cases[] = {{"slider dragged", true, false, 1, false},
                          {"cancelled", false, true, 2, false},
                          {"nothing unsaved", false, false, 1, true},
                          {"not saved", false, true, 1, true}};
    UserPaths::ensureUserFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        // The temp0 folder in the user folder stands for the undo data: it must survive a refused
        // close and be gone after an accepted one.
        const QString undo = UserPaths::userFolder() + QStringLiteral("temp0");
        QDir().mkpath(undo);
        MP_UI_SetSliderDragging(c.dragging ? 1 : 0);
        MP_UI_SetSavePrompt(1);
        window.saveProjectAction()->setEnabled(c.unsaved);
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest&) { return MessageAnswerHook::customAnswer(c.answer); });
        QCloseEvent event;
        StdoutCapture out;
        QCoreApplication::sendEvent(&window, &event);
        const std::string text = out.text();
        // Cleared straight after the event, before any check can fail, so the next case's window
        // starts without a drag.
        MP_UI_SetSliderDragging(0);
        EXPECT_EQ(event.isAccepted(), c.accepted);
        EXPECT_EQ(QFileInfo::exists(undo), !c.accepted);
        // Only the non-dragging cases are required to log the start and difference times of the
        // close.
        if (!c.dragging) {
            EXPECT_NE(text.find("Starting Time: "), std::string::npos);
            EXPECT_NE(text.find("Difference   : "), std::string::npos);
        }
        removeDir(undo);
    }
    MP_UI_SetSavePrompt(prompt);
}

}  // namespace
