// The RAW adjustment window: its size and frame, the panels built at the first opening, a run from the
// refresh to the hand-over of the values, the update pass, the resets, the shortcuts and the busy state.

#include "raw_module_test_support.h"

#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_exposure_series.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_lower_controls.h"
#include "rawmodule/dialog/raw_module_options.h"
#include "rawmodule/dialog/raw_module_profile_controls.h"
#include "rawmodule/dialog/raw_module_selector.h"
#include "rawmodule/dialog/raw_module_top_controls.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/shortcuts/shortcut_manager.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>

namespace {

using V = SRawModuleData;

// The panel calls the dialog logs (lines that name a call and no detail), in order.
QStringList PanelCalls(const std::string& log)
{
    // Splits the captured log on newlines and keeps a line only if it starts with "CRawModule" and
    // ends with "()", so "CRawModuleImage::Reset()" is kept and a line with text after the
    // parentheses is dropped; an empty log yields an empty list.
    QStringList calls;
    for (const QString& line : QString::fromStdString(log).split('\n'))
        if (line.startsWith("CRawModule") && line.endsWith("()")) calls << line;
    return calls;
}

// A value of the exposure that differs from its default.
float Changed()
{
    // Moves the default exposure by 0.1 toward the middle, for example a default of 0 gives 0.1
    // and a default of 1 gives 0.9, so the result always differs from the default and the tests
    // can tell an edited value from a reset one.
    const float original = *NeutralValues().GetValue(V::eEXPOSE_EV);
    return original < 0.5f ? original + 0.1f : original - 0.1f;
}

// Each test gets a fresh RecordingRawMainWindow; the tests read its developed list to see which
// value sets the dialog handed over.
class RawModuleDialogTest : public ::testing::Test
{
protected:
    RecordingRawMainWindow window;
};

TEST(RawModuleDialogSizeRule, EachSideTimesTheSinglePrecisionFactorTruncated)
{
    // Each case pairs a screen size with the expected window size; the zero screen checks that
    // nothing goes negative or rounds up, and SCOPED_TRACE names the failing case by its width.
    const struct
    {
        QSize screen, expected;
    } cases[] = {
        {{1920, 1080}, {1727, 971}},   // 1727.99995... and 971.99997...: truncated, not rounded
        {{2560, 1440}, {2303, 1295}},
        {{1000, 1000}, {899, 899}},
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width());
        EXPECT_EQ(RawModuleDialogSize(c.screen), c.expected);
    }
}

TEST_F(RawModuleDialogTest, ConstructionBuildsTheWindowButNoPanel)
{
    // Made on the heap so the test can delete it and check that Instance() falls back to nullptr
    // once the only dialog is gone.
    auto* dialog = new CRawModule(nullptr);
    EXPECT_EQ(CRawModule::Instance(), dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Raw Adjust Window"));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Size, minimum and maximum all equal the rule applied to the primary screen, so the window
    // has one fixed size and cannot be resized.
    const QSize expected = RawModuleDialogSize(QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(dialog->size(), expected);
    EXPECT_EQ(dialog->minimumSize(), expected);
    EXPECT_EQ(dialog->maximumSize(), expected);

    // Before EnsurePanels or Run nothing is built: every panel getter is null, there are no child
    // widgets and no layout.
    EXPECT_EQ(dialog->Controls(), nullptr);
    EXPECT_EQ(dialog->Image(), nullptr);
    EXPECT_EQ(dialog->Options(), nullptr);
    EXPECT_EQ(dialog->TopControls(), nullptr);
    EXPECT_EQ(dialog->ProfileControls(), nullptr);
    EXPECT_EQ(dialog->ExposureStrip(), nullptr);
    EXPECT_TRUE(dialog->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(dialog->layout(), nullptr);
    // Without panels an update pass and a close do nothing and ask nothing.
    MessageAnswerHook::Scoped noQuestion([](const MessageBoxRequest& r) {
        // Any message box fails the test with its title, and answering No makes sure nothing would
        // proceed if one did appear.
        ADD_FAILURE() << r.title.toStdString();
        return QMessageBox::No;
    });
    // Flags 7 is the same value a reset uses to ask for a recalculation; with no panels even this
    // full update must return quietly.
    dialog->OnUpdate(7);
    dialog->OnResetToDefaults();
    dialog->OnClose();

    delete dialog;
    EXPECT_EQ(CRawModule::Instance(), nullptr);
}

TEST_F(RawModuleDialogTest, RunWithoutImagesShowsNothingAndBuildsNothing)
{
    CRawModule dialog(nullptr);
    int shown = 0;
    // Stands in for the modal show, counts each call and accepts; a count of zero afterwards
    // proves Run returned before showing anything.
    MessageAnswerHook::ScopedModal modal([&](QDialog*) {
        ++shown;
        return int(QDialog::Accepted);
    });
    dialog.Run();   // no series
    {
        // Run is called while an empty series object exists and must behave as if there were none;
        // the object is destroyed at the end of the block.
        CExposureSeries empty;
        dialog.Run();
    }
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(window.developed.empty());
    EXPECT_EQ(dialog.Controls(), nullptr);
}

TEST_F(RawModuleDialogTest, PanelsAreBuiltOnceInTheirColumns)
{
    CRawModule dialog(nullptr);
    // The second call must keep the same controls object and the same number of children, which
    // shows the panels are made only once.
    dialog.EnsurePanels();
    CRawModuleControls* controls = dialog.Controls();
    ASSERT_NE(controls, nullptr);
    const int children = dialog.findChildren<QWidget*>().size();
    dialog.EnsurePanels();
    EXPECT_EQ(dialog.Controls(), controls);
    EXPECT_EQ(dialog.findChildren<QWidget*>().size(), children);
    // The controls panel takes the neutral values as its defaults.
    EXPECT_EQ(controls->m_DefaultData, NeutralValues());
    // Nothing to apply before an update pass compared the values.
    EXPECT_FALSE(dialog.LowerControls()->m_pApplyButton->isEnabled());

    // Showing the dialog and processing events lets the layout assign geometries before any
    // centers are compared.
    dialog.show();
    // The strip is shown on its own so that it also gets a geometry to compare.
    dialog.ExposureStrip()->show();
    QApplication::processEvents();
    // Widget centers are compared instead of edges, so margins and different widths do not affect
    // the ordering checks.
    auto x = [](QWidget* w) { return w->geometry().center().x(); };
    auto y = [](QWidget* w) { return w->geometry().center().y(); };
    QWidget* strip = dialog.ExposureStrip();
    QWidget* profiles = dialog.ProfileControls();
    QWidget* image = dialog.Image();
    // Column 1, then column 2 (profiles over the preview), then column 3 top to bottom.
    EXPECT_LT(x(strip), x(image));
    EXPECT_EQ(x(profiles), x(image));
    EXPECT_LT(y(profiles), y(image));
    const QList<QWidget*> column3 = {dialog.Options(), dialog.TopControls(), dialog.Selector(), controls,
                                     dialog.LowerControls()};
    // Each panel in column 3 must sit right of the preview and below the panel listed before it,
    // so the list order is the expected top-to-bottom order.
    for (int i = 0; i < column3.size(); ++i) {
        EXPECT_GT(x(column3[i]), x(image)) << i;
        if (i > 0) EXPECT_LT(y(column3[i - 1]), y(column3[i])) << i;
    }
}

TEST_F(RawModuleDialogTest, RunRefreshesThePanelsInOrderAndClearsAfterwards)
{
    // One image in the series, held for the whole test so Run has something to show.
    auto series = MakeRawSeries(1);
    CRawModule dialog(nullptr);
    bool builtBeforeShow = false, flagsSet = false;
    // Runs in place of the modal loop: it records the state just before the show, shows the
    // dialog, gives the preview a pixmap so clearing it later can be seen, waits for the preview
    // work and closes under control.
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        builtBeforeShow = dialog.Controls() != nullptr;
        flagsSet = dialog.Options()->m_bPreviewMode && dialog.Options()->m_bSmoothTransform;
        d->show();
        dialog.Image()->setPixmap(QPixmap(4, 4));
        EXPECT_TRUE(WaitUntilIdle(dialog));   // the series' first preview is calculated at the show
        static_cast<GUI::CDialog*>(d)->CloseControlled();
        return d->result();
    });
    // The panels log their calls to stdout, and the capture collects them for PanelCalls.
    StdoutCapture capture;
    dialog.Run();
    const QStringList calls = PanelCalls(capture.text());
    EXPECT_TRUE(builtBeforeShow);
    EXPECT_TRUE(flagsSet);
    // The panels are built at this first opening: the controls panel resets once as it is made.
    const QStringList expected = {
        "CRawModuleControls::Reset()",
        "CRawModuleControls::Reset()",       "CRawModuleSelector::SelectAll()",
        "CRawModuleImage::Reset()",          "CRawModuleExposureSeries::Fill()",
        "CRawModuleHistogramm::Clear()",     "CRawModuleProfileControls::LoadProfiles()",
        "CRawModuleProfileControls::AskSaveProfile()", "CRawModuleExposureSeries::Clear()",
    };
    EXPECT_EQ(calls, expected);
    // The pixmap set inside the hook is gone, so the preview is cleared after the run; a
    // controlled close hands nothing over.
    EXPECT_TRUE(dialog.Image()->pixmap().isNull());
    EXPECT_TRUE(window.developed.empty());
}

TEST_F(RawModuleDialogTest, OnlyAnAcceptedRunHandsItsValuesOver)
{
    auto series = MakeRawSeries(1);
    CRawModule dialog(nullptr);
    // The edits differ from the camera profile selected at the show: closing asks to save them, and no.
    QStringList asked;
    // Records every message box title and answers No, so the profile is never saved and each run
    // asks exactly once.
    MessageAnswerHook::Scoped keepProfile([&](const MessageBoxRequest& r) {
        asked << r.title;
        return QMessageBox::No;
    });
    // Four ways to end a run; only the apply button accepts, so it is the only case expected to
    // hand over one value set.
    const struct
    {
        const char* what;
        std::function<void(CRawModule*)> end;
        size_t developments;
    } cases[] = {
        {"apply", [](CRawModule* d) { d->LowerControls()->m_pApplyButton->click(); }, 1},
        {"close button", [](CRawModule* d) { d->LowerControls()->m_pCloseButton->click(); }, 0},
        {"escape", [](CRawModule* d) { QTest::keyClick(d, Qt::Key_Escape); }, 0},
        {"closed under control", [](CRawModule* d) { d->CloseControlled(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that the count refers to this run only.
        window.developed.clear();
        SRawModuleData atAcceptance;
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            d->show();
            // The values are set after the show, because showing selects a profile; OnUpdate then
            // compares them with the defaults, which enables apply.
            dialog.CurrentValues() = NeutralValues();
            dialog.CurrentValues().strName = QStringLiteral("Mine");
            *dialog.CurrentValues().GetValue(V::eEXPOSE_EV) = Changed();
            dialog.OnUpdate(4);
            EXPECT_TRUE(dialog.LowerControls()->m_pApplyButton->isEnabled());
            // Snapshot of what was current at acceptance, taken before waiting, and later compared
            // with the handed-over block words.
            atAcceptance = dialog.CurrentValues();
            EXPECT_TRUE(WaitUntilIdle(dialog));
            c.end(&dialog);
            return d->result();
        });
        StdoutCapture capture;
        dialog.Run();
        ASSERT_EQ(window.developed.size(), c.developments);
        if (c.developments) {
            EXPECT_EQ(window.developed[0].BlockWords(), atAcceptance.BlockWords());
            EXPECT_FLOAT_EQ(*window.developed[0].GetValue(V::eEXPOSE_EV), Changed());
        }
        // Whatever the ending, the dialog is hidden, the preview is empty and the series is
        // cleared.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Image()->pixmap().isNull());
        EXPECT_TRUE(PanelCalls(capture.text()).contains("CRawModuleExposureSeries::Clear()"));
        EXPECT_EQ(asked, QStringList{"Profil speichern"});
        asked.clear();
    }
}

TEST_F(RawModuleDialogTest, ApplyIsEnabledExactlyWhileTheValuesDifferFromTheDefaults)
{
    CRawModule dialog(nullptr);
    dialog.EnsurePanels();
    QPushButton* apply = dialog.LowerControls()->m_pApplyButton;
    const float original = *NeutralValues().GetValue(V::eEXPOSE_EV);
    const float changed = Changed();
    // Going from the default to a changed value and back shows that apply follows each comparison
    // and does not stay on once enabled.
    const struct
    {
        float value;
        bool enabled;
    } cases[] = {{original, false}, {changed, true}, {original, false}};
    dialog.CurrentValues() = NeutralValues();
    for (const auto& c : cases) {
        *dialog.CurrentValues().GetValue(V::eEXPOSE_EV) = c.value;
        // Flags 0 still runs the comparison that sets apply.
        dialog.OnUpdate(0);
        EXPECT_EQ(apply->isEnabled(), c.enabled) << c.value;
    }
}

TEST_F(RawModuleDialogTest, ResetToDefaultsAsksAndKeepsTheHeader)
{
    const struct
    {
        // Answering No keeps the edits, Yes resets them, and with confirmations switched off the
        // values are reset without any question.
        const char* what;
        bool confirmationsOn;
        QMessageBox::StandardButton answer;
        bool reset;
    } cases[] = {
        {"answered no", true, QMessageBox::No, false},
        {"answered yes", true, QMessageBox::Yes, true},
        {"confirmations off", false, QMessageBox::No, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // QuietOptions exists only in the third case; it is declared before the dialog, so it
        // outlives it.
        std::unique_ptr<QuietOptions> options;
        if (!c.confirmationsOn) options = std::make_unique<QuietOptions>();
        CRawModule dialog(nullptr);
        dialog.EnsurePanels();
        // Besides the exposure, the name, hash and type are set so the test can check that a reset
        // leaves these header fields alone.
        SRawModuleData edited = NeutralValues();
        *edited.GetValue(V::eEXPOSE_EV) = 0.9f;
        edited.strName = QStringLiteral("Mine");
        edited.strHash = QStringLiteral("0123456789abcdef0123456789abcdef");
        edited.iType = 1;
        dialog.CurrentValues() = edited;
        QStringList asked;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            asked << r.title + "|" + r.text;
            return c.answer;
        });
        dialog.OnResetToDefaults();
        EXPECT_EQ(asked.size(), c.confirmationsOn ? 1 : 0);
        if (!asked.isEmpty())
            EXPECT_EQ(asked[0], QString::fromUtf8("Einstellungen zurücksetzen|Sollen alle Einstellungen auf "
                                                  "Standardwerte zurückgesetzt werden?"));
        const SRawModuleData& now = dialog.CurrentValues();
        // Only the block words go back to neutral; the header fields stay as edited in every case.
        EXPECT_EQ(now.BlockWords(), (c.reset ? NeutralValues() : edited).BlockWords());
        EXPECT_EQ(now.strName, edited.strName);
        EXPECT_EQ(now.strHash, edited.strHash);
        EXPECT_EQ(now.iType, edited.iType);
        // A reset asks the controls to open the groups that differ from the defaults; a refused
        // reset does not.
        EXPECT_EQ(dialog.Controls()->m_bOpenModifiedGroups, c.reset);
        // Flags 7: the preview is asked to recalculate.
        EXPECT_EQ(dialog.Image()->IsPending(), c.reset);
        // After a reset the values equal the defaults, so apply must be off; in the other cases
        // this check always passes.
        EXPECT_FALSE(dialog.LowerControls()->m_pApplyButton->isEnabled() && c.reset);
    }
}

TEST_F(RawModuleDialogTest, AProfileValueSetReplacesTheValuesWithTheirHeader)
{
    const struct
    {
        // The two flags are passed together, once both on and once both off.
        bool open, recalculate;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recalculate);
        CRawModule dialog(nullptr);
        dialog.EnsurePanels();
        SRawModuleData profile = NeutralValues();
        profile.strName = QStringLiteral("Camera");
        profile.iType = 0;
        *profile.GetValue(V::eFX_GRAIN) = 0.25f;
        dialog.ProfileControls()->m_CurrentProfile.m_Data = profile;
        // Starts from the opposite of the wanted flag, so the test can only pass if
        // OnProfileDataSet sets it.
        dialog.Controls()->m_bOpenModifiedGroups = !c.open;
        dialog.OnProfileDataSet(c.open, c.recalculate);
        EXPECT_EQ(dialog.CurrentValues().BlockWords(), profile.BlockWords());
        EXPECT_EQ(dialog.CurrentValues().strName, profile.strName);
        EXPECT_EQ(dialog.Controls()->m_bOpenModifiedGroups, c.open);
        EXPECT_EQ(dialog.Image()->IsPending(), c.recalculate);
        // Setting profile data must leave no label thread running.
        EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    }
}

TEST_F(RawModuleDialogTest, CloseIsIgnoredWhileBusy)
{
    CRawModule dialog(nullptr);
    dialog.EnsurePanels();
    dialog.show();
    // Busy with no receiver, so only the blocking of the close is under test.
    ASSERT_TRUE(dialog.EnterBusyState(nullptr));
    {
        StdoutCapture capture;
        // Both the reject path and OnClose are ignored: the dialog stays visible and no panel is
        // called.
        dialog.reject();
        dialog.OnClose();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(PanelCalls(capture.text()).isEmpty());
    }
    dialog.LeaveBusyState();
    StdoutCapture capture;
    // Once the busy state is over, closing asks about saving the profile and nothing else.
    dialog.OnClose();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(PanelCalls(capture.text()), QStringList{"CRawModuleProfileControls::AskSaveProfile()"});
}

TEST_F(RawModuleDialogTest, ZoomShortcutsAreMadeBeforeThePanelsAndReachThePreview)
{
    QTemporaryDir dir;
    // Writes the given text to an ini file in the temporary directory and opens a shortcut manager
    // on it; the file name includes the text length, so the two managers use different files.
    const auto manager = [&](const QByteArray& text) {
        const QString path = dir.filePath(QStringLiteral("shortcuts%1.ini").arg(text.size()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        return std::make_unique<CShortcutManager>(path);
    };
    {
        CRawModule dialog(nullptr);
        auto bound = manager("[RawModule]\nzoomIn=Ctrl++\nzoomOut=Ctrl+-\n");
        dialog.InitShortcuts(bound.get());
        bound.reset();   // the main window deletes its manager after loading
        const QList<QShortcut*> shortcuts = dialog.findChildren<QShortcut*>();
        // One shortcut per key in the section, each parented to the dialog and active in its
        // window, in the order of the file.
        ASSERT_EQ(shortcuts.size(), 2);
        for (QShortcut* s : shortcuts) {
            EXPECT_EQ(s->parent(), &dialog);
            EXPECT_EQ(s->context(), Qt::WindowShortcut);
        }
        EXPECT_EQ(shortcuts[0]->key(), QKeySequence(QStringLiteral("Ctrl++")));
        EXPECT_EQ(shortcuts[1]->key(), QKeySequence(QStringLiteral("Ctrl+-")));
        {
            StdoutCapture capture;
            emit shortcuts[0]->activated();   // no preview yet: nothing happens
            EXPECT_TRUE(PanelCalls(capture.text()).isEmpty());
        }
        // Once the preview exists, the same shortcuts reach its zoom slots.
        dialog.EnsurePanels();
        StdoutCapture capture;
        emit shortcuts[0]->activated();
        emit shortcuts[1]->activated();
        EXPECT_EQ(PanelCalls(capture.text()),
                  (QStringList{"CRawModuleImage::OnZoomIn()", "CRawModuleImage::OnZoomOut()"}));
    }
    {
        CRawModule dialog(nullptr);
        // A section without keys, and then a null manager, must create no shortcut and print
        // nothing containing "rror", which matches both "Error" and "error".
        auto empty = manager("[RawModule]\n");
        StdoutCapture capture;
        dialog.InitShortcuts(empty.get());
        dialog.InitShortcuts(nullptr);
        EXPECT_TRUE(dialog.findChildren<QShortcut*>().isEmpty());
        EXPECT_EQ(capture.text().find("rror"), std::string::npos);
    }
}

TEST_F(RawModuleDialogTest, ShowingSelectsTheAutomaticProfileAndTakesTheFocus)
{
    // Covers a real automatic index and -1, meaning no automatic profile.
    for (int automatic : {0, -1}) {
        SCOPED_TRACE(automatic);
        CRawModule dialog(nullptr);
        dialog.EnsurePanels();
        GUI::CComboBox* list = dialog.ProfileControls()->m_pProfileList;
        list->addItem(QStringLiteral("Camera"));
        // Cleared beforehand, so an index of 0 after the show proves that showing the dialog
        // selected it.
        list->setCurrentIndex(-1);
        dialog.ProfileControls()->m_iAutomaticIndex = automatic;
        dialog.show();
        EXPECT_EQ(list->currentIndex(), automatic);
        EXPECT_EQ(dialog.focusWidget(), &dialog);
    }
}

// Counts every event that reaches it; OnAbort counts the aborts.
class EventRecorder : public QWidget
{
    Q_OBJECT
public:
    // Counted in event() before the base handling, so only events that actually reach the widget
    // are counted.
    std::map<QEvent::Type, int> received;
    int aborts = 0;

public slots:
    void OnAbort() { ++aborts; }

protected:
    bool event(QEvent* e) override
    {
        ++received[e->type()];
        return QWidget::event(e);
    }
};

TEST_F(RawModuleDialogTest, TheBusyStateSwallowsInputButLetsPaintingAndTimersThrough)
{
    CRawModule dialog(nullptr);
    // receiver is registered with the busy state and other is not; the two plain widgets stand for
    // the rest of the application.
    EventRecorder receiver, other;
    QLineEdit edit;
    QPushButton button;
    edit.show();
    button.show();
    ASSERT_TRUE(dialog.EnterBusyState(&receiver));
    // A second request while busy is refused and the first receiver stays registered.
    EXPECT_FALSE(dialog.EnterBusyState(&other));
    EXPECT_EQ(dialog.BusyReceiver(), &receiver);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);

    const QPointF p(2, 2);
    using Make = std::function<QEvent*()>;
    // Builds a factory for a left-button mouse event of the given type at p.
    auto mouse = [p](QEvent::Type t) {
        return Make([=] { return new QMouseEvent(t, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier); });
    };
    const struct
    {
        const char* what;
        QEvent::Type type;
        Make make;
        bool toReceiver, toOther;
    } cases[] = {
        {"press", QEvent::MouseButtonPress, mouse(QEvent::MouseButtonPress), true, false},
        {"release", QEvent::MouseButtonRelease, mouse(QEvent::MouseButtonRelease), true, false},
        {"move", QEvent::MouseMove, mouse(QEvent::MouseMove), true, false},
        {"double click", QEvent::MouseButtonDblClick, mouse(QEvent::MouseButtonDblClick), false, false},
        {"key", QEvent::KeyPress, [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); },
         false, false},
        {"wheel", QEvent::Wheel,
         [p] {
             return new QWheelEvent(p, p, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                    false);
         },
         false, false},
        {"tool tip", QEvent::ToolTip, [] { return new QHelpEvent(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2)); },
         false, false},
        {"paint", QEvent::Paint, [] { return new QPaintEvent(QRect(0, 0, 4, 4)); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (EventRecorder* target : {&receiver, &other}) {
            const int before = target->received[c.type];
            // Each target gets its own event, owned here, because sendEvent does not take
            // ownership of it.
            std::unique_ptr<QEvent> e(c.make());
            QApplication::sendEvent(target, e.get());
            // The count for this type must rise by exactly one if the event gets through and stay
            // the same if it is swallowed.
            EXPECT_EQ(target->received[c.type] - before, (target == &receiver ? c.toReceiver : c.toOther) ? 1 : 0);
        }
    }
    // Real widgets elsewhere: typing changes no text, a click emits nothing.
    QTest::keyClicks(&edit, "abc");
    EXPECT_EQ(edit.text(), QString());
    QSignalSpy clicks(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    // Timers keep running.
    bool fired = false;
    // QTRY_VERIFY runs the event loop until the flag is set or it times out, so a single-shot
    // timer that fires proves timers still run.
    QTimer::singleShot(1, [&] { fired = true; });
    QTRY_VERIFY(fired);
    // The abort reaches the receiver only while it is registered.
    emit dialog.SigAbort();
    EXPECT_EQ(receiver.aborts, 1);

    // Leaving the busy state removes the override cursor and the receiver; after that, further
    // aborts are not counted and typing and clicking work again.
    dialog.LeaveBusyState();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialog.BusyReceiver(), nullptr);
    emit dialog.SigAbort();
    EXPECT_EQ(receiver.aborts, 1);
    QTest::keyClicks(&edit, "abc");
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace

#include "raw_module_dialog_test.moc"
