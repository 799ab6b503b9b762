/*
 * Tests the hooks that stand in for message boxes, modal dialog runs and file dialogs. Each Scoped
 * wrapper installs an answer function and puts the outer one back when it leaves scope. Without a
 * hook the real Qt widget runs, found and pressed by zero-interval timers that fire inside
 * exec()'s event loop. Save answers are also checked for the file ending added to them and for the
 * extra replace question.
 */
#include "message_answer_hook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

TEST(MessageAnswerHook, HookReceivesTheRequestAndAnswersWithoutABox)
{
    std::vector<MessageBoxRequest> seen;
    {
        MessageAnswerHook::Scoped scoped([&seen](const MessageBoxRequest& r) {
            seen.push_back(r);
            // The hook's answer is returned as it is, even though No is not the request's default
            // button.
            return QMessageBox::No;
        });
        ASSERT_TRUE(MessageAnswerHook::isSet());
        MessageBoxRequest request;
        request.icon = QMessageBox::Question;
        request.title = QString::fromUtf8("Frage");
        request.text = QString::fromUtf8("Möchten Sie speichern?");
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::Yes;
        EXPECT_EQ(MessageAnswerHook::ask(request), QMessageBox::No);
        // No box widget was created; the hook answers without building one.
        EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
    }
    EXPECT_FALSE(MessageAnswerHook::isSet());
    ASSERT_EQ(seen.size(), 1u);
    // The request's parent was never set, so the hook receives it as null.
    EXPECT_EQ(seen[0].parent, nullptr);
    EXPECT_EQ(seen[0].icon, QMessageBox::Question);
    EXPECT_EQ(seen[0].title, QString::fromUtf8("Frage"));
    EXPECT_EQ(seen[0].text, QString::fromUtf8("Möchten Sie speichern?"));
    EXPECT_EQ(seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen[0].defaultButton, QMessageBox::Yes);
}

TEST(MessageAnswerHook, ScopedRestoresTheOuterHook)
{
    MessageAnswerHook::Scoped outer([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    {
        MessageAnswerHook::Scoped inner([](const MessageBoxRequest&) { return QMessageBox::Cancel; });
        // Each ask goes to the innermost live hook; once inner leaves scope, outer answers again.
        EXPECT_EQ(MessageAnswerHook::ask(MessageBoxRequest{}), QMessageBox::Cancel);
    }
    EXPECT_EQ(MessageAnswerHook::ask(MessageBoxRequest{}), QMessageBox::Ok);
}

// Without a hook the real box runs. A zero-interval timer finds the shown box, checks it and presses its
// button; the timer only fires while exec() spins its event loop, so the test cannot wait forever on it.
TEST(MessageAnswerHook, WithoutHookTheRealBoxRunsAndReturnsThePressedButton)
{
    ASSERT_FALSE(MessageAnswerHook::isSet());
    QString shownTitle, shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Other top-level widgets, or a box not yet shown, are skipped until the next tick.
            if (!box || !box->isVisible()) continue;
            // Stopped before the click, so the timer does not fire again while the box closes.
            poll.stop();
            shownTitle = box->windowTitle();
            shownText = box->text();
            shownIcon = box->icon();
            buttonCount = box->buttons().size();
            // Retry is one of the two requested buttons, so button() finds it; the click ends
            // exec(), and ask() answers Retry.
            box->button(QMessageBox::Retry)->click();
            return;
        }
    });
    poll.start();
    MessageBoxRequest request;
    request.icon = QMessageBox::Warning;
    request.title = QString::fromUtf8("Achtung");
    request.text = QString::fromUtf8("Datei fehlt");
    request.buttons = QMessageBox::Retry | QMessageBox::Cancel;
    EXPECT_EQ(MessageAnswerHook::ask(request), QMessageBox::Retry);
    EXPECT_EQ(shownTitle, QString::fromUtf8("Achtung"));
    EXPECT_EQ(shownText, QString::fromUtf8("Datei fehlt"));
    EXPECT_EQ(shownIcon, QMessageBox::Warning);
    // Two buttons, because only Retry and Cancel were requested.
    EXPECT_EQ(buttonCount, 2);
}

// ---- Modal runs ---------------------------------------------------------------------------------------

// A dialog that notes whether its own modal loop was entered.
class LoopWatchingDialog : public QDialog
{
public:
    // Set only by exec(); a hook that ends the dialog itself leaves it false.
    bool loopEntered = false;
    int exec() override
    {
        loopEntered = true;
        return QDialog::exec();
    }
};

TEST(MessageAnswerHook, ModalHookRunsTheDialogAndItsValueIsTheResult)
{
    LoopWatchingDialog dialog;
    QDialog* received = nullptr;
    {
        // The hook shows and ends the dialog itself, then returns result 7 plus 1, so the test can
        // tell the hook's value from the dialog's own result.
        MessageAnswerHook::ScopedModal scoped([&received](QDialog* d) {
            received = d;
            d->show();
            d->done(7);
            return d->result() + 1;
        });
        ASSERT_TRUE(MessageAnswerHook::isModalSet());
        EXPECT_EQ(MessageAnswerHook::exec(&dialog), 8);
    }
    EXPECT_FALSE(MessageAnswerHook::isModalSet());
    EXPECT_EQ(received, &dialog);
    // The dialog's own exec() was never called, because the hook replaced the modal loop.
    EXPECT_FALSE(dialog.loopEntered);
    // done() hid the dialog the hook had shown.
    EXPECT_FALSE(dialog.isVisible());
}

TEST(MessageAnswerHook, ScopedModalRestoresTheOuterHookAlsoAfterAHookReplacedItself)
{
    QDialog dialog;
    MessageAnswerHook::ScopedModal outer([](QDialog*) { return 1; });
    {
        MessageAnswerHook::ScopedModal inner([](QDialog*) {
            // Replacing the hook while it runs must neither crash nor leak past the scope.
            MessageAnswerHook::setModal([](QDialog*) { return 3; });
            return 2;
        });
        // The first call runs inner, which answers 2 and installs the hook answering 3; the second
        // call reaches that replacement.
        EXPECT_EQ(MessageAnswerHook::exec(&dialog), 2);
        EXPECT_EQ(MessageAnswerHook::exec(&dialog), 3);
    }
    // Leaving the inner scope restores outer, not the replacement installed inside it.
    EXPECT_EQ(MessageAnswerHook::exec(&dialog), 1);
    // Removes the hook by hand; the empty function counts as no hook, as the next check shows.
    MessageAnswerHook::setModal({});
    EXPECT_FALSE(MessageAnswerHook::isModalSet());
}

// Without a modal hook the dialog's own exec() runs. A queued timer ends it once the loop spins; a
// watchdog rejects the dialog should the first timer ever miss it, so the test cannot hang.
TEST(MessageAnswerHook, WithoutModalHookTheRealModalLoopRuns)
{
    ASSERT_FALSE(MessageAnswerHook::isModalSet());
    LoopWatchingDialog dialog;
    bool wasVisible = false;
    // Queued with the dialog as context, so it runs only once the event loop spins inside exec().
    QTimer::singleShot(0, &dialog, [&dialog, &wasVisible] {
        wasVisible = dialog.isVisible();
        dialog.done(5);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // -100 matches no expected result, so an end by the watchdog shows as a failed comparison
    // instead of a hang.
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-100); });
    watchdog.start(10000);
    EXPECT_EQ(MessageAnswerHook::exec(&dialog), 5);
    // Both checks prove the real loop ran: the exec() override was entered, and the dialog was
    // visible when the timer fired.
    EXPECT_TRUE(dialog.loopEntered);
    EXPECT_TRUE(wasVisible);
}

// Worded buttons: without a hook a real box with the two texts runs; a queued timer checks it and presses
// the case's button (or Return, or Escape). A watchdog closes any box left open so no case can hang.
TEST(MessageAnswerHook, WordedButtonsRunARealBoxAndNameThePressedButton)
{
    ASSERT_FALSE(MessageAnswerHook::isSet());
    // How the poll ends the box: click a worded button, or send Return or Escape to it.
    enum class Press { Accept, Reject, Return, Escape };
    // Each case gives the accept text, whether it is the default, what is pressed, the expected
    // answer, the expected button count and the default button's text.
    struct Case {
        const char* what;
        QString accept;
        bool acceptIsDefault;
        Press press;
        QMessageBox::StandardButton expected;
        int buttons;
        QString defaultText;
    };
    // Yes and No stand for the accept and reject buttons. With an empty accept text only Nein is
    // shown and becomes the default, so Return answers No.
    const Case cases[] = {
        {"accept button", "Ja", false, Press::Accept, QMessageBox::Yes, 2, "Nein"},
        {"reject button", "Ja", false, Press::Reject, QMessageBox::No, 2, "Nein"},
        {"Return takes the reject default", "Ja", false, Press::Return, QMessageBox::No, 2, "Nein"},
        {"Return takes the accept default", "Ja", true, Press::Return, QMessageBox::Yes, 2, "Ja"},
        {"one button", "", true, Press::Return, QMessageBox::No, 1, "Nein"},
        {"Escape is no acceptance", "Ja", false, Press::Escape, QMessageBox::No, 2, "Nein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int buttonCount = -1;
        QString defaultText, shownTitle;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // activeModalWidget finds the box that exec() is running; the poll repeats each tick
            // until that box is shown.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            buttonCount = int(box->buttons().size());
            shownTitle = box->windowTitle();
            if (box->defaultButton()) defaultText = box->defaultButton()->text();
            QPushButton* accept = nullptr;
            QPushButton* reject = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                // With an empty accept text no button matches, leaving accept null; that case
                // presses Return, never Accept.
                if (b->text() == c.accept) accept = qobject_cast<QPushButton*>(b);
                if (b->text() == QString("Nein")) reject = qobject_cast<QPushButton*>(b);
            }
            switch (c.press) {
            case Press::Accept: accept->click(); break;
            case Press::Reject: reject->click(); break;
            // Return presses the default button, so the answer follows acceptIsDefault.
            case Press::Return: QTest::keyClick(box, Qt::Key_Return); break;
            // Escape closes the box without any click, and the expected answer is still No.
            case Press::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            }
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            // Closing whatever modal widget is open ends the exec() that would otherwise wait
            // forever, so a stuck case fails instead of hanging.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        poll.start();
        watchdog.start(10000);
        MessageBoxRequest request;
        request.icon = QMessageBox::Question;
        request.title = "T";
        request.text = "Wirklich?";
        request.acceptText = c.accept;
        // The reject text is fixed as Nein, the text the poll looks up.
        request.rejectText = "Nein";
        request.acceptIsDefault = c.acceptIsDefault;
        EXPECT_EQ(MessageAnswerHook::ask(request), c.expected);
        EXPECT_EQ(buttonCount, c.buttons);
        EXPECT_EQ(defaultText, c.defaultText);
        EXPECT_EQ(shownTitle, QString("T"));
    }
}

// The file hook answers every kind; single-path kinds get at most one entry and a cancelled dialog nothing.
TEST(MessageAnswerHook, FileHookAnswersEveryKind)
{
    // answer is what the hook returns; expected is what askFiles passes on after trimming to the
    // dialog kind.
    struct Case { FileDialogRequest::Kind kind; QStringList answer; QStringList expected; };
    // OpenFileName keeps only the first of two answers, and a single empty string counts as a
    // cancel, giving an empty list.
    const Case cases[] = {
        {FileDialogRequest::ExistingDirectory, {"/tmp/a"}, {"/tmp/a"}},
        {FileDialogRequest::OpenFileName, {"/tmp/a", "/tmp/b"}, {"/tmp/a"}},
        {FileDialogRequest::OpenFileNames, {"/tmp/a", "/tmp/b"}, {"/tmp/a", "/tmp/b"}},
        {FileDialogRequest::SaveFileName, {}, {}},
        {FileDialogRequest::OpenFileName, {""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<FileDialogRequest> seen;
        {
            MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
                seen.push_back(r);
                return c.answer;
            });
            ASSERT_TRUE(MessageAnswerHook::isFileHookSet());
            FileDialogRequest request;
            request.kind = c.kind;
            request.caption = "Pfad";
            request.startPath = "/start";
            request.filter = "Bilder (*.png)";
            EXPECT_EQ(MessageAnswerHook::askFiles(request), c.expected);
        }
        EXPECT_FALSE(MessageAnswerHook::isFileHookSet());
        // The hook is asked exactly once per call and receives the request's fields unchanged.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].kind, c.kind);
        EXPECT_EQ(seen[0].caption, QString("Pfad"));
        EXPECT_EQ(seen[0].startPath, QString("/start"));
        EXPECT_EQ(seen[0].filter, QString("Bilder (*.png)"));
    }
}

TEST(MessageAnswerHook, SaveAnswersTakeTheChosenFiltersEnding)
{
    // Four filters: the third offers two endings, and the fourth matches any file.
    const QString filters = "TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 32-Bit (*.tif32 *.tif);;Alle (*)";
    struct Case {
        const char* what;
        QString answer, chosenByUser, selected;
        QStringList known;
        QString expected;
    };
    // The expected names follow one order. An ending the caller knows, or any offered ending in
    // any letter case, is kept. Otherwise the first ending of the user's chosen filter is
    // appended, else that of the preselected filter, else that of the first filter. A dot in a
    // folder name does not count as an ending.
    const Case cases[] = {
        {"no ending: the chosen filter's", "/d/hills_bw", "Jpeg 8-Bit (*.jpg)", "", {}, "/d/hills_bw.jpg"},
        {"an offered ending stays", "/d/a.tif", "Jpeg 8-Bit (*.jpg)", "", {}, "/d/a.tif"},
        {"in any letter case", "/d/a.JPG", "TIF 8-Bit (*.tif)", "", {}, "/d/a.JPG"},
        {"an ending no filter offers gets one", "/d/my.photo", "TIF 8-Bit (*.tif)", "", {}, "/d/my.photo.tif"},
        {"unless the caller knows it", "/d/a.hdr", "TIF 8-Bit (*.tif)", "", {".hdr"}, "/d/a.hdr"},
        {"the first ending of a filter with two", "/d/x", "TIFF 32-Bit (*.tif32 *.tif)", "", {}, "/d/x.tif32"},
        {"all files adds nothing", "/d/x", "Alle (*)", "", {}, "/d/x"},
        {"no choice reported: the preselected", "/d/x", "", "Jpeg 8-Bit (*.jpg)", {}, "/d/x.jpg"},
        {"nothing at all: the first filter", "/d/x", "", "", {}, "/d/x.tif"},
        {"a dot in the folder is no ending", "/d.tif/x", "Jpeg 8-Bit (*.jpg)", "", {}, "/d.tif/x.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
            // chosenFilter is where a real dialog reports the user's filter; the hook leaves it
            // untouched in the cases that test the fallbacks.
            if (r.chosenFilter && !c.chosenByUser.isEmpty()) *r.chosenFilter = c.chosenByUser;
            return QStringList{c.answer};
        });
        FileDialogRequest request;
        request.kind = FileDialogRequest::SaveFileName;
        request.filter = filters;
        request.selectedFilter = c.selected;
        request.knownEndings = c.known;
        EXPECT_EQ(MessageAnswerHook::askFiles(request), QStringList{c.expected});
    }
    // Only save dialogs are named: an opened file is taken as it is.
    MessageAnswerHook::ScopedFileHook hook([](const FileDialogRequest&) { return QStringList{"/d/x"}; });
    FileDialogRequest open;
    open.kind = FileDialogRequest::OpenFileName;
    open.filter = filters;
    EXPECT_EQ(MessageAnswerHook::askFiles(open), QStringList{"/d/x"});
}

// The dialog itself asks before replacing the name as typed; when the ending is added afterwards and a file
// of the completed name exists, the user is asked once more, and only Yes keeps the name.
TEST(MessageAnswerHook, ReplacingAFileUnderTheCompletedNameIsAsked)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An existing file carrying the ending that the first filter would add.
    const QString existing = folder.filePath("hills_bw.jpg");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old picture");
    }
    struct Case {
        const char* what;
        QString typed;
        QMessageBox::StandardButton answer;   // NoButton: no question expected
        QStringList expected;
    };
    // A name typed with its ending was already asked about by the dialog, so no second question
    // comes. A bare name that completes to the existing file brings up the box, and only Yes keeps
    // the answer; Escape counts like No.
    const Case cases[] = {
        {"completed name exists, the user replaces it", folder.filePath("hills_bw"), QMessageBox::Yes, {existing}},
        {"completed name exists, the user keeps it", folder.filePath("hills_bw"), QMessageBox::No, {}},
        {"box closed without a button", folder.filePath("hills_bw"), QMessageBox::Escape, {}},
        {"typed with its ending: the dialog already asked", existing, QMessageBox::NoButton, {existing}},
        {"completed name is new", folder.filePath("valley"), QMessageBox::NoButton, {folder.filePath("valley.jpg")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file hook plays the dialog returning the typed name, and the box hook answers the
        // replace question.
        MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest&) { return QStringList{c.typed}; });
        std::vector<MessageBoxRequest> asked;
        MessageAnswerHook::Scoped boxes([&](const MessageBoxRequest& r) {
            asked.push_back(r);
            return c.answer;
        });
        FileDialogRequest request;
        request.kind = FileDialogRequest::SaveFileName;
        request.caption = "Ergebnis speichern";
        request.filter = "Jpeg 8-Bit (*.jpg);;TIF 8-Bit (*.tif)";
        EXPECT_EQ(MessageAnswerHook::askFiles(request), c.expected);
        if (c.answer == QMessageBox::NoButton) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_TRUE(asked[0].text.contains("hills_bw.jpg")) << asked[0].text.toStdString();
            // No is the default, so pressing Return keeps the old file.
            EXPECT_EQ(asked[0].defaultButton, QMessageBox::No);
        }
    }
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // askFiles only asks and names, and never writes, so the existing file keeps its bytes
    // whatever was answered.
    EXPECT_EQ(file.readAll(), QByteArray("old picture"));
}

TEST(MessageAnswerHook, ScopedFileHookRestoresTheOuterHook)
{
    MessageAnswerHook::ScopedFileHook outer([](const FileDialogRequest&) { return QStringList{"outer"}; });
    {
        MessageAnswerHook::ScopedFileHook inner([](const FileDialogRequest&) { return QStringList{"inner"}; });
        EXPECT_EQ(MessageAnswerHook::askFiles(FileDialogRequest{}), QStringList{"inner"});
    }
    EXPECT_EQ(MessageAnswerHook::askFiles(FileDialogRequest{}), QStringList{"outer"});
}

// A box with several worded buttons: the answer names the pressed button by its index, and the informative
// text and the buttons reach the real box. (Such a box has no escape button, so Qt never closes it without one.)
TEST(MessageAnswerHook, CustomButtonsNameThePressedButtonByIndex)
{
    ASSERT_FALSE(MessageAnswerHook::isSet());
    // customAnswer and customIndex round-trip an index, and no standard button, NoButton included,
    // maps to an index.
    EXPECT_EQ(MessageAnswerHook::customIndex(MessageAnswerHook::customAnswer(0)), 0);
    EXPECT_EQ(MessageAnswerHook::customIndex(MessageAnswerHook::customAnswer(2)), 2);
    for (QMessageBox::StandardButton standard : {QMessageBox::NoButton, QMessageBox::Yes, QMessageBox::No,
                                                 QMessageBox::Cancel, QMessageBox::RestoreDefaults})
        EXPECT_EQ(MessageAnswerHook::customIndex(standard), -1) << int(standard);

    struct Case {
        const char* what;
        int press;   // index of the button to click
        int expectedIndex;
    };
    // Each case clicks one of the three buttons by its text and expects that button's index back.
    const Case cases[] = {{"first", 0, 0}, {"second", 1, 1}, {"third", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList texts;
        QString informative, defaultText;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            informative = box->informativeText();
            if (box->defaultButton()) defaultText = box->defaultButton()->text();
            QAbstractButton* target = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                texts << b->text();
                // The list holds the request's button texts in order, so c.press picks the
                // matching button.
                if (c.press >= 0 && b->text() == QStringList({"Ja", "Nein", "Abbrechen"})[c.press]) target = b;
            }
            if (target) target->click();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        poll.start();
        watchdog.start(10000);
        MessageBoxRequest request;
        request.icon = QMessageBox::Question;
        request.text = "Warnung";
        request.informativeText = "Speichern?";
        request.customButtons = {{"Ja", QMessageBox::ActionRole, false},
                                 {"Nein", QMessageBox::ActionRole, false},
                                 {"Abbrechen", QMessageBox::ActionRole, true}};
        // Index 1 makes Nein the default, which the poll reads off the box.
        request.defaultCustomButton = 1;
        const QMessageBox::StandardButton answer = MessageAnswerHook::ask(request);
        // The answer is a coded StandardButton; customIndex turns it back into the index of the
        // pressed button.
        EXPECT_EQ(MessageAnswerHook::customIndex(answer), c.expectedIndex);
        EXPECT_EQ(informative, QString("Speichern?"));
        EXPECT_EQ(defaultText, QString("Nein"));
        EXPECT_EQ(texts.size(), 3);
        EXPECT_TRUE(texts.contains("Abbrechen"));
    }
}
