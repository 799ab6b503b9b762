// The RAW adjustment window in the real main window: made at start, its command, its shortcuts, the
// opening and the project reset.

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"

#include "common/message_answer_hook.h"
#include "model/exposure_series.h"
#include "rawmodule/dialog/raw_module.h"

#include <QAction>
#include <QShortcut>
#include <gtest/gtest.h>

#include <string>

namespace {

// Stands in for the RAW module behind IRawModule and only counts how often the window runs and
// closes it.
class CountingRawModule : public IRawModule
{
public:
    void Run() override { ++runs; }
    void InitShortcuts(CShortcutManager*) override {}
    void OnClose() override { ++closes; }
    int runs = 0, closes = 0;
};

TEST(MainWindowRawModule, TheDialogIsMadeHiddenAtStartWithItsShortcutsButNoPanels)
{
    testing::internal::CaptureStdout();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const std::string log = testing::internal::GetCapturedStdout();
    // The start-up log names each construction step with its timing; the createRAWModule entry
    // shows the dialog is built while the window is constructed.
    EXPECT_NE(log.find(" ms - createRAWModule"), std::string::npos);

    auto* dialog = window.findChild<CRawModule*>(QStringLiteral("raw_adjust_window"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("raw_adjust_window")), dialog);
    EXPECT_EQ(CRawModule::Instance(), dialog);
    EXPECT_EQ(dialog->parentWidget(), &window);
    window.show();
    EXPECT_FALSE(dialog->isVisible());
    // No control panels exist yet: Controls() stays null while the dialog has never been opened.
    EXPECT_EQ(dialog->Controls(), nullptr);

    // The shipped file binds the standard zoom keys; they act while the dialog is the active window.
    const QList<QShortcut*> shortcuts = dialog->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
    // Exactly two shortcuts are direct children, in ZoomIn then ZoomOut order, each limited to the
    // dialog's own window.
    ASSERT_EQ(shortcuts.size(), 2);
    for (QShortcut* s : shortcuts) EXPECT_EQ(s->context(), Qt::WindowShortcut);
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence(QKeySequence::ZoomIn));
    EXPECT_EQ(shortcuts[1]->key(), QKeySequence(QKeySequence::ZoomOut));
}

TEST(MainWindowRawModule, TheCommandFollowsTheSeriesAndOpensTheRealDialog)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    QAction* command = window.action(QStringLiteral("rawModuleAct"));
    ASSERT_NE(command, nullptr);
    // Without a series the command starts disabled; it turns on once a series with an exposure is
    // set and the thumbnails are updated.
    EXPECT_FALSE(command->isEnabled());

    auto* series = new CExposureSeries;
    series->AddBatchExposure(MakeColourExposure());
    series->UpdateMaster();
    window.setExposureSeries(series);
    window.updateExposureThumbnails(false, true, false);
    EXPECT_TRUE(command->isEnabled());
    // Clearing an unrelated window through its setter must not touch this command's enabled state.
    window.setBenchmarkWindow(nullptr);   // the table of commands without a window leaves it alone
    EXPECT_TRUE(command->isEnabled());

    QDialog* shown = nullptr;
    // The hook takes the place of the dialog's modal run: it records which dialog was shown and
    // answers Rejected without showing it.
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        shown = d;
        return int(QDialog::Rejected);
    });
    command->trigger();
    EXPECT_EQ(shown, window.findChild<QDialog*>(QStringLiteral("raw_adjust_window")));
}

TEST(MainWindowRawModule, TheProjectResetClosesTheDialogFirst)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    CountingRawModule module;
    window.setRawModule(&module);
    // A reset must call OnClose on the installed module exactly once and never Run it.
    window.closeToolWindowsForReset();
    EXPECT_EQ(module.closes, 1);
    EXPECT_EQ(module.runs, 0);
}

}  // namespace
