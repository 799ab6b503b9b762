// The camera list window in the real main window: built once with the window, its command enabled from the
// start, and the command running it modally through the answer hook.
#include "hdr_main_window.h"
#include "silent_project.h"

#include "common/message_answer_hook.h"
#include "hdrui/hdr_rawformat_window.h"

#include <QAction>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <vector>

namespace {

class MainWindowRawformat : public SilentProjectTest
{
protected:
    // No box may be shown on the way.
    MessageAnswerHook::Scoped m_NoBox{[](const MessageBoxRequest& request) {
        ADD_FAILURE() << "message box: " << request.text.toStdString();
        return QMessageBox::NoButton;
    }};
};

TEST_F(MainWindowRawformat, BuiltWithTheWindowAndRunFromItsCommand)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const auto found = window.findChildren<HDRRawformatWindow*>();
    ASSERT_EQ(found.size(), 1);
    HDRRawformatWindow* rawformat = found[0];
    EXPECT_EQ(rawformat->objectName(), "Rawformat window");
    EXPECT_EQ(rawformat->parentWidget(), &window);
    EXPECT_FALSE(rawformat->isVisible());
    EXPECT_TRUE(rawformat->ListText().isEmpty());   // built on showing, not at start

    QAction* command = window.action(QStringLiteral("rawformatAct"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());

    std::vector<QDialog*> runs;
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        runs.push_back(dialog);
        dialog->show();
        EXPECT_TRUE(rawformat->ListBrowser()->toPlainText().contains("Rawformat Title (1053)"));
        dialog->close();
        return dialog->result();
    });
    command->trigger();
    EXPECT_EQ(runs, std::vector<QDialog*>{rawformat});
    EXPECT_FALSE(rawformat->isVisible());

    // The command keeps its own state whatever window the main window holds: it is no longer one of those
    // disabled for want of their window.
    window.setRawformatWindow(nullptr);
    EXPECT_TRUE(command->isEnabled());
    command->trigger();
    EXPECT_EQ(runs.size(), 1u);
    window.setRawformatWindow(rawformat);
    EXPECT_TRUE(command->isEnabled());
}

}  // namespace
