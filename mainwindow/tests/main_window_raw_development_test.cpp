// The RAW loading options window in the real main window: built at start, hidden, its command enabled and
// running it modally through the answer hook, and a new exposure series waiting for its Continue when the
// engine asks for the window on every import.
#include "hdr_main_window.h"
#include "silent_project.h"

#include "common/message_answer_hook.h"
#include "engine/core/mp_state.h"
#include "hdrui/raw_development_window.h"
#include "model/exposure_series.h"
#include "test_doubles.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

class MainWindowRawDevelopment : public SilentProjectTest
{
protected:
    MainWindowRawDevelopment() : m_OldDataHome(qgetenv("XDG_DATA_HOME")), m_OldOnImport(MP_UI_GetRawDevOnImport())
    {
        qputenv("XDG_DATA_HOME", m_Data.path().toLocal8Bit());   // no rawdev.ini of another test
    }
    ~MainWindowRawDevelopment() override
    {
        MP_UI_SetRawDevOnImport(m_OldOnImport);
        qputenv("XDG_DATA_HOME", m_OldDataHome);
    }

    // Runs of the window through the modal hook; each run leaves it with Continue or with its close box.
    MessageAnswerHook::ScopedModal answering(int* runs, const bool* proceed)
    {
        return MessageAnswerHook::ScopedModal([runs, proceed](QDialog* dialog) {
            ++*runs;
            dialog->show();
            if (*proceed)
                dialog->findChild<QPushButton*>(QStringLiteral("m_pContinueButton"))->click();
            else
                dialog->close();
            return dialog->result();
        });
    }

    // No box may be shown on the way.
    MessageAnswerHook::Scoped m_NoBox{[](const MessageBoxRequest& request) {
        ADD_FAILURE() << "message box: " << request.text.toStdString();
        return QMessageBox::NoButton;
    }};

private:
    QTemporaryDir m_Data;
    QByteArray m_OldDataHome;
    int m_OldOnImport;
};

TEST_F(MainWindowRawDevelopment, BuiltAtStartAndRunFromItsCommand)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    auto* dialog = window.findChild<QDialog*>(QStringLiteral("raw_development_window"));
    ASSERT_NE(dialog, nullptr);
    auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(dialog);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->parentWidget(), &window);
    EXPECT_FALSE(raw->isVisible());
    EXPECT_EQ(HDRRAWDevelopmentWindow::Instance(), raw);
    EXPECT_EQ(RawLoadOptionsProvider::instance(), raw);

    QAction* command = window.action(QStringLiteral("rawDevelopmentAct"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());

    int runs = 0;
    bool proceed = true;
    const auto modal = answering(&runs, &proceed);
    const int log = MP_UI_GetLogOutput();
    MP_UI_SetLogOutput(1);
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        proceed = answer;
        StdoutCapture capture;
        command->trigger();
        const std::string out = capture.text();
        EXPECT_EQ(raw->isConfirmed(), answer);
        EXPECT_FALSE(raw->isVisible());
        EXPECT_NE(out.find(answer ? "rawDevelopment: 1\n" : "rawDevelopment: 0\n"), std::string::npos) << out;
    }
    MP_UI_SetLogOutput(log);
    EXPECT_EQ(runs, 2);

    // The command keeps its own state: it is no longer one that waits for its window.
    window.setRawLoadOptionsWindow(nullptr);
    EXPECT_TRUE(command->isEnabled());
    window.setRawLoadOptionsWindow(raw);
    EXPECT_TRUE(command->isEnabled());
}

TEST_F(MainWindowRawDevelopment, ANewSeriesWaitsForContinueWhenTheWindowIsAskedFor)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    auto* raw = window.findChild<HDRRAWDevelopmentWindow*>(QStringLiteral("raw_development_window"));
    ASSERT_NE(raw, nullptr);
    int runs = 0;
    bool proceed = true;
    const auto modal = answering(&runs, &proceed);
    struct Case
    {
        int onImport;
        bool showAgain, proceed;
        int runs;
        bool result;
    };
    const Case cases[] = {
        {1, true, true, 1, true},     // left with Continue: the load goes on
        {1, true, false, 1, false},   // closed: the caller abandons the load
        {1, false, false, 0, true},   // the user switched the window off
        {0, true, false, 0, true},    // the engine does not ask for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.onImport << c.showAgain << c.proceed);
        delete window.exposureSeries();
        window.setExposureSeries(nullptr);
        MP_UI_SetRawDevOnImport(c.onImport);
        raw->findChild<QCheckBox*>(QStringLiteral("m_pShowAgainCheckBox"))->setChecked(c.showAgain);
        proceed = c.proceed;
        runs = 0;
        EXPECT_EQ(window.prepareSeriesFromOperatorDock(), c.result);
        EXPECT_EQ(runs, c.runs);
        EXPECT_NE(window.exposureSeries(), nullptr);
    }
}

}  // namespace
