/*
 * Tests the shared dialog parts: the tool window base HDRInfoDialog with its help column, the
 * two-button HDRMessageBox, the HDRInputDialog prompt and the GUI query helpers. Modal runs go
 * through MessageAnswerHook. A ScopedModal lambda takes the place of the dialog's loop and returns
 * its result, and a Scoped lambda answers message box requests with a fixed button, so no person
 * is needed. InfoMainWindowFake provides a main window with an information action and dock, and
 * records the action's sets and the dock's external shows. Two tests run the real loop instead,
 * closed from a queued timer under a ten second watchdog.
 */
#include "foundation/dialogs/hdr_info_dialog.h"
#include "foundation/dialogs/hdr_input_dialog.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/dialogs/user_queries.h"

#include "info_main_window_fake.h"
#include "test_doubles.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A tool window with some content and the help column, as derived windows build it.
class ToolWindow : public HDRInfoDialog
{
public:
    // Content goes into mainLayout before createInfoArea, because the layout test expects the
    // order content, separator, help column.
    explicit ToolWindow(QWidget* parent = nullptr) : HDRInfoDialog(parent)
    {
        auto* content = new QLabel("Inhalt", this);
        content->setFixedSize(200, 150);
        mainLayout()->addWidget(content);
        createInfoArea();
    }
};

// Runs the dialog modally through the modal-run hook; act is what the "user" does while it is open.
template <class Act>
int RunThroughHook(QDialog& dialog, Act act)
{
    // Shows the dialog so that visibility and geometry checks mean something. It lets act accept
    // or reject it and hands back the result the dialog holds afterwards.
    MessageAnswerHook::ScopedModal scoped([&](QDialog* d) {
        d->show();
        act(d);
        const int r = d->result();
        return r;
    });
    // The hook object lives until this return, so the replaced loop applies only to this one exec.
    return MessageAnswerHook::exec(&dialog);
}

// Records every message box request and answers with a fixed button.
struct RecordingBoxes {
    // The members answer and requests are declared before scoped. They are therefore built before
    // the hook that captures this exists, and destroyed only after it.
    explicit RecordingBoxes(QMessageBox::StandardButton a)
        : answer(a), scoped([this](const MessageBoxRequest& r) {
              requests.push_back(r);
              return answer;
          })
    {
    }
    QMessageBox::StandardButton answer;
    std::vector<MessageBoxRequest> requests;
    MessageAnswerHook::Scoped scoped;
};

// Registers itself as the options window for its lifetime. securityQueriesEnabled reports the
// switch given to the constructor.
class FakeOptions : public OptionsWindowServices
{
public:
    explicit FakeOptions(bool on) : queries(on) { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    bool securityQueriesEnabled() const override { return queries; }
    bool queries;
};

}  // namespace

// ---- Tool window base -----------------------------------------------------------------------------------

TEST(HDRInfoDialogTest, FlagsLayoutAndHelpColumn)
{
    // Built before the tool window so the dialog finds a main window, and destroyed after it.
    InfoMainWindowFake main;
    ToolWindow w;
    EXPECT_EQ(int(w.windowFlags()) & 0x0A001103, 0x0A001103);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.windowModality(), Qt::WindowModal);
    EXPECT_EQ(w.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(w.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(w.layout(), w.mainLayout());
    EXPECT_EQ(w.mainLayout()->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // SetFixedSize makes the window follow its layout's size hint. This is why showing the help
    // column widens it in the next test.
    EXPECT_EQ(w.mainLayout()->sizeConstraint(), QLayout::SetFixedSize);

    // content, separator, help column
    ASSERT_EQ(w.mainLayout()->count(), 3);
    // Item 1 must be a widget, the separator line. Item 2 is a layout, the help column, not a
    // widget.
    QWidget* separator = w.mainLayout()->itemAt(1)->widget();
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->maximumWidth(), 2);
    EXPECT_EQ(separator->styleSheet(), QString("border: 2px solid black;"));
    EXPECT_EQ(w.mainLayout()->itemAt(2)->layout(), w.infoColumn());
    EXPECT_EQ(w.infoColumn()->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(w.infoColumn()->itemAt(0)->widget(), w.infoButton());
    EXPECT_EQ(w.infoColumn()->itemAt(1)->widget(), w.infoText());

    QPushButton* button = w.infoButton();
    EXPECT_EQ(button->size(), QSize(34, 34));
    EXPECT_TRUE(button->isCheckable());
    EXPECT_FALSE(button->icon().isNull());
    // Icons are compared as rendered images, since QIcon has no equality. The expected picture is
    // the theme icon "help".
    EXPECT_EQ(button->icon().pixmap(16).toImage(), QIcon::fromTheme("help").pixmap(16).toImage());
    EXPECT_EQ(button->toolTip(), QString("<H4><p>Informationen</p></H4><p></p>"));
    EXPECT_EQ(w.infoText()->maximumWidth(), 300);
    EXPECT_TRUE(w.infoText()->openExternalLinks());
    EXPECT_EQ(w.infoText()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(w.infoText()->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
}

// The help column mirrors the main window's information action. While the dialog is open, the dock
// is hidden and its HTML is copied into the column. On closing, the button state is written back
// to the action.
TEST(HDRInfoDialogTest, HelpFollowsTheMainWindowsInformationSwitch)
{
    InfoMainWindowFake main;
    main.dock->setText("<p>Hilfe</p>");
    main.dock->show();

    {
        SCOPED_TRACE("shown while the action is unchecked");
        ToolWindow w;
        const int result = RunThroughHook(w, [&](QDialog*) {
            EXPECT_FALSE(w.infoButton()->isChecked());
            EXPECT_TRUE(w.infoText()->isHidden());
            EXPECT_FALSE(main.dock->isVisible());
            EXPECT_EQ(w.infoText()->toHtml(), main.dock->getHtml());
            EXPECT_TRUE(w.infoText()->toPlainText().contains("Hilfe"));

            const int narrow = w.width();
            // The click shows the column, reports one external show, checks the action and widens
            // the fixed-size window.
            QTest::mouseClick(w.infoButton(), Qt::LeftButton);
            EXPECT_FALSE(w.infoText()->isHidden());
            ASSERT_EQ(main.externalShows.size(), 1u);
            EXPECT_TRUE(main.externalShows[0]);
            EXPECT_TRUE(main.action.isChecked());
            EXPECT_GT(w.width(), narrow);
            w.accept();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // Exactly one set of the action on closing, carrying the button's checked state.
        ASSERT_EQ(main.infoActionSets.size(), 1u);
        EXPECT_TRUE(main.infoActionSets[0]);
        EXPECT_TRUE(main.dock->isVisible());   // the help goes back to the dock
    }
    {
        SCOPED_TRACE("shown while the action is checked");
        // The action is still checked from the first run, so the button starts checked and the
        // text is visible.
        ToolWindow w;
        RunThroughHook(w, [&](QDialog*) {
            EXPECT_TRUE(w.infoButton()->isChecked());
            EXPECT_FALSE(w.infoText()->isHidden());
            EXPECT_FALSE(main.dock->isVisible());
            w.reject();
        });
    }
    {
        SCOPED_TRACE("action disabled");
        // Clearing the record makes the count below refer to this run only. Even with the action
        // disabled, the button follows its checked state and the set on closing is still recorded,
        // yet the dock stays hidden.
        main.action.setEnabled(false);
        main.infoActionSets.clear();
        ToolWindow w;
        RunThroughHook(w, [&](QDialog*) {
            EXPECT_TRUE(w.infoButton()->isChecked());
            w.reject();
        });
        ASSERT_EQ(main.infoActionSets.size(), 1u);
        EXPECT_TRUE(main.infoActionSets[0]);
        EXPECT_FALSE(main.dock->isVisible());
    }
}

TEST(HDRInfoDialogTest, WithoutAMainWindow)
{
    // No InfoMainWindowFake is alive here, so neither registry holds anything.
    ASSERT_EQ(MainWindowServices::instance(), nullptr);
    ASSERT_EQ(HDRInfoDockWidget::Instance(), nullptr);
    ToolWindow w;
    RunThroughHook(w, [&](QDialog*) {
        EXPECT_FALSE(w.infoButton()->isChecked());
        EXPECT_TRUE(w.infoText()->isHidden());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Same integer halving as QRect::center, for example left 0 and right 1919 give 959, so
        // the frame centre can match exactly.
        const QPoint centre((screen.left() + screen.right()) / 2, (screen.top() + screen.bottom()) / 2);
        EXPECT_EQ(w.frameGeometry().center(), centre);
        w.reject();
    });
}

// A dialog that never calls createInfoArea neither sets the action nor hides the dock.
TEST(HDRInfoDialogTest, WindowWithoutHelpColumnSkipsTheSynchronisation)
{
    InfoMainWindowFake main;
    main.dock->show();
    HDRInfoDialog plain;
    plain.mainLayout()->addWidget(new QLabel("nur Inhalt", &plain));
    RunThroughHook(plain, [](QDialog* d) { d->accept(); });
    EXPECT_TRUE(main.infoActionSets.empty());
    EXPECT_TRUE(main.dock->isVisible());
}

TEST(HDRInfoDialogTest, CenterOnMainWindow)
{
    InfoMainWindowFake main;
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* big = new QLabel("x", &w);
    big->setFixedSize(321, 123);
    layout->addWidget(big);
    w.resize(10, 10);
    w.move(7, 9);
    // With false the widget is only resized to its size hint and keeps its position. With true it
    // is also moved so its frame centre lands on the fake main window's centre.
    HDRInfoDialog::CenterOnMainWindow(&w, false);
    EXPECT_EQ(w.size(), w.sizeHint());
    EXPECT_EQ(w.pos(), QPoint(7, 9));
    HDRInfoDialog::CenterOnMainWindow(&w, true);
    EXPECT_EQ(w.frameGeometry().center(), QPoint(599, 499));
}

// ---- Message boxes and prompts --------------------------------------------------------------------------

TEST(HDRMessageBoxTest, AnswersThroughTheHook)
{
    // buttons is the expected button count and defaultText the label of the default button. An
    // empty accept text leaves only the reject button.
    struct Case {
        const char* what;
        QString accept;
        bool selectDefault;
        QMessageBox::StandardButton answer;
        bool acceptClicked;
        int buttons;
        QString defaultText;
    };
    const Case cases[] = {
        {"accept button", "Ja", false, QMessageBox::Yes, true, 2, "Nein"},
        {"reject button", "Ja", false, QMessageBox::No, false, 2, "Nein"},
        {"closed without a button", "Ja", false, QMessageBox::NoButton, false, 2, "Nein"},
        {"one button", "", false, QMessageBox::No, false, 1, "Nein"},
        {"accept made the default", "Ja", true, QMessageBox::Yes, true, 2, "Ja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingBoxes boxes(c.answer);
        HDRMessageBox box(nullptr, QMessageBox::Warning, "Titel", "Text", c.accept, "Nein");
        if (c.selectDefault) box.selectDefaultButton();
        EXPECT_EQ(int(box.buttons().size()), c.buttons);
        // The reject button is the default unless selectDefaultButton is called.
        ASSERT_NE(box.defaultButton(), nullptr);
        EXPECT_EQ(box.defaultButton()->text(), c.defaultText);
        EXPECT_EQ(box.buttonRole(box.rejectButton()), QMessageBox::NoRole);
        if (box.acceptButton()) {
            EXPECT_EQ(box.buttonRole(box.acceptButton()), QMessageBox::YesRole);
        }
        // exec returns through RecordingBoxes without showing anything. isDefaultButtonClicked is
        // true only when the hook answered Yes, the accept button's role. No and NoButton both
        // give false.
        box.exec();
        EXPECT_EQ(box.isDefaultButtonClicked(), c.acceptClicked);
        ASSERT_EQ(boxes.requests.size(), 1u);
        const MessageBoxRequest& r = boxes.requests[0];
        EXPECT_EQ(r.icon, QMessageBox::Warning);
        EXPECT_EQ(r.title, QString("Titel"));
        EXPECT_EQ(r.text, QString("Text"));
        EXPECT_EQ(r.acceptText, c.accept);
        EXPECT_EQ(r.rejectText, QString("Nein"));
        EXPECT_EQ(r.acceptIsDefault, c.selectDefault);
        // The hook sees the box's own sheet, so a caller's sheet is not lost on the way.
        EXPECT_EQ(r.styleSheet, QString("QPushButton{min-width:50px; min-height: 20px}"));
    }
}

TEST(HDRMessageBoxTest, LookOfTheBox)
{
    HDRMessageBox box(nullptr, QMessageBox::Question, "Titel", "Text", "Ja", "Nein");
    EXPECT_EQ(int(box.windowFlags()) & 0x103, 0x103);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(box.styleSheet(), QString("QPushButton{min-width:50px; min-height: 20px}"));
    EXPECT_EQ(box.windowTitle(), QString("Titel"));
    EXPECT_EQ(box.text(), QString("Text"));
    EXPECT_EQ(box.icon(), QMessageBox::Question);
}

// With the hook unset the real box runs: Return from a queued timer presses the default button.
TEST(HDRMessageBoxTest, RealBoxGivesTheSameResult)
{
    ASSERT_FALSE(MessageAnswerHook::isSet());
    for (const bool selectDefault : {false, true}) {
        SCOPED_TRACE(selectDefault ? "accept is the default" : "reject is the default");
        HDRMessageBox box(nullptr, QMessageBox::Question, "Titel", "Text", "Ja", "Nein");
        if (selectDefault) box.selectDefaultButton();
        // A zero-delay single shot fires only once exec's loop is running. Return then presses
        // whichever button is the default.
        QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // If Return reaches no button, the watchdog ends the loop with -1 after ten seconds so the
        // run cannot hang.
        QObject::connect(&watchdog, &QTimer::timeout, &box, [&box] { box.done(-1); });
        watchdog.start(10000);
        box.exec();
        EXPECT_EQ(box.isDefaultButtonClicked(), selectDefault);
    }
}

TEST(HDRInputDialogTest, PromptThroughTheModalHook)
{
    // A rejected run keeps the starting text "alt" although "egal" was prepared. An accepted empty
    // entry must be stored as empty.
    struct Case { const char* what; QString entered; int result; QString text; };
    const Case cases[] = {
        {"accepted", "neu", QDialog::Accepted, "neu"},
        {"accepted empty", "", QDialog::Accepted, ""},
        {"rejected", "egal", QDialog::Rejected, "alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        HDRInputDialog prompt(&owner, "Titel", "Name", "alt", "OK", "Abbrechen");
        EXPECT_EQ(int(prompt.windowFlags()) & 0x103, 0x103);
        EXPECT_EQ(prompt.inputMode(), QInputDialog::TextInput);
        QString seenTitle, seenLabel, seenText, seenOk, seenCancel;
        MessageAnswerHook::ScopedModal scoped([&](QDialog* d) {
            auto* in = qobject_cast<QInputDialog*>(d);
            seenTitle = in->windowTitle();
            seenLabel = in->labelText();
            seenText = in->textValue();
            seenOk = in->okButtonText();
            seenCancel = in->cancelButtonText();
            // Only an accepted run changes the text, as a person typing before OK would.
            if (c.result == QDialog::Accepted) in->setTextValue(c.entered);
            return c.result;
        });
        EXPECT_EQ(prompt.exec(), c.result);
        EXPECT_EQ(seenTitle, QString("Titel"));
        // The prompt's label is the given text padded with 50 spaces.
        EXPECT_EQ(seenLabel, QString("Name") + QString(50, ' '));
        EXPECT_EQ(seenText, QString("alt"));
        EXPECT_EQ(seenOk, QString("OK"));
        EXPECT_EQ(seenCancel, QString("Abbrechen"));
        EXPECT_EQ(prompt.textValue(), c.text);
    }
}

// Without the modal hook the prompt's own loop runs (closed from a timer, under a watchdog).
TEST(HDRInputDialogTest, RealPromptRuns)
{
    ASSERT_FALSE(MessageAnswerHook::isModalSet());
    HDRInputDialog prompt(nullptr, "Titel", "Name", "alt", "OK", "Abbrechen");
    // Runs after exec has entered its loop. It sets the text and accepts, so exec returns Accepted
    // with the new value.
    QTimer::singleShot(0, &prompt, [&prompt] {
        prompt.setTextValue("neu");
        prompt.accept();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &prompt, [&prompt] { prompt.done(-1); });
    watchdog.start(10000);
    EXPECT_EQ(prompt.exec(), QDialog::Accepted);
    EXPECT_EQ(prompt.textValue(), QString("neu"));
}

// ---- User queries ---------------------------------------------------------------------------------------

TEST(UserQueriesTest, SecurityQuery)
{
    // An empty optional means no options window is registered for that case.
    const std::optional<bool> noOptions;
    struct Case {
        const char* what;
        bool enabled, suppressible;
        std::optional<bool> optionsSwitch;   // empty: no options window
        QMessageBox::StandardButton answer;
        bool result;
        bool asked;
        const char* log;
    };
    const Case cases[] = {
        {"not enabled", false, true, true, QMessageBox::No, true, false, ""},
        {"switch on, accepted", true, true, true, QMessageBox::Yes, true, true, ""},
        {"switch on, rejected", true, true, true, QMessageBox::No, false, true, ""},
        {"switch on, closed with Escape", true, true, true, QMessageBox::NoButton, false, true, ""},
        {"switch off, suppressed", true, true, false, QMessageBox::No, true, false,
         "GUI::SecurityQuery() -> Security query suppressed.\n"},
        {"switch off, not suppressible", true, false, false, QMessageBox::Yes, true, true, ""},
        {"switch off, not suppressible, rejected", true, false, false, QMessageBox::No, false, true, ""},
        {"no options window", true, true, noOptions, QMessageBox::Yes, true, true, ""},
    };
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<FakeOptions> options;
        // Constructing FakeOptions registers it. The optional destroys it at the end of each
        // iteration, which unregisters it before the next case.
        if (c.optionsSwitch) options.emplace(*c.optionsSwitch);
        RecordingBoxes boxes(c.answer);
        StdoutCapture out;
        // Traced cases: disabled returns true without asking. A switch that is off and
        // suppressible returns true, asks nothing and prints the log line. A query that is not
        // suppressible, or one without an options window, asks and returns whether Yes came back.
        const bool result = GUI::SecurityQuery(&parent, "T", "Wirklich?", "Ja", "Nein", c.enabled, c.suppressible);
        EXPECT_EQ(out.text(), std::string(c.log));
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(boxes.requests.size(), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        const MessageBoxRequest& r = boxes.requests[0];
        EXPECT_EQ(r.parent, &parent);
        EXPECT_EQ(r.icon, QMessageBox::Question);
        EXPECT_EQ(r.title, QString("T"));
        EXPECT_EQ(r.text, QString("Wirklich?"));
        EXPECT_EQ(r.acceptText, QString("Ja"));
        EXPECT_EQ(r.rejectText, QString("Nein"));
        EXPECT_FALSE(r.acceptIsDefault);   // "Nein" is the default
    }
}

// With true, a one-button information box is requested whose only button is the reject button
// carrying the text. With false nothing is requested. The hook's answer does not matter here.
TEST(UserQueriesTest, ShowMessage)
{
    {
        RecordingBoxes boxes(QMessageBox::No);
        GUI::ShowMessage(nullptr, "T", "Fertig", "Ok", true);
        ASSERT_EQ(boxes.requests.size(), 1u);
        const MessageBoxRequest& r = boxes.requests[0];
        EXPECT_EQ(r.icon, QMessageBox::Information);
        EXPECT_EQ(r.title, QString("T"));
        EXPECT_EQ(r.text, QString("Fertig"));
        EXPECT_EQ(r.acceptText, QString());
        EXPECT_EQ(r.rejectText, QString("Ok"));
    }
    {
        RecordingBoxes boxes(QMessageBox::No);
        GUI::ShowMessage(nullptr, "T", "Fertig", "Ok", false);
        EXPECT_TRUE(boxes.requests.empty());
    }
}
