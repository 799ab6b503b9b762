/*
 * Tests the geometry painter dialog with gtest. A fake main window supplies a fixed screen and a
 * uniform 400x300 display image, and the fixture registers it as the services instance around each
 * test. Most tests run Show through a modal hook that shows the dialog, gives the label a fixed
 * size, runs checks and then accepts. They then inspect what reached the position picker, counting
 * "OnUpdateGeometry" lines captured from stdout and valueUpdated signals. Other tests cover the
 * size formulas, construction defaults, icons, the bottom bar's enable rules, the strength menu,
 * shortcuts loaded from an ini file and the timer phase.
 */
#include "geometry_painter.h"

#include "icon_theme.h"

#include "engine_test_support.h"
#include "gui/hdr_slider.h"
#include "main_window_services.h"
#include "message_answer_hook.h"
#include "position_picker.h"
#include "shortcuts/shortcut_manager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the painter fixed answers to its main-window queries: style sheets come back unchanged,
// the screen is 1920x1080, and the display image is 400x300.
class FakeWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    // Writes the image size through the out-parameters and returns a pointer into pixels, so the
    // data lives as long as this window object.
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        *width = 400;
        *height = 300;
        return pixels.data();
    }
    // Holds three values per pixel, 400 * 300 * 3 = 360000 in all, each 0x9090, so every pixel is
    // the same.
    std::vector<unsigned short> pixels = std::vector<unsigned short>(400 * 300 * 3, 0x9090);
};

// Counts non-overlapping matches: each search resumes just past the previous match, so "aaaa" with
// needle "aa" gives 2.
int CountOf(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

// window is declared before painter and picker, so it exists before they are built and is
// destroyed after them.
class GeometryPainterTest : public testing::Test
{
public:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Must run before any Show call so the painter reads the fake window. TearDown clears the
        // pointer so a later test never reaches a destroyed window.
        MainWindowServices::setInstance(&window);
    }
    void TearDown() override { MainWindowServices::setInstance(nullptr); }

    // Runs Show with a hook that shows the dialog, gives the label a known size, calls act and accepts.
    bool RunShown(const std::function<void()>& act)
    {
        // The hook runs inside the modal call. Resizing the label to 411x311 and then refreshing
        // makes the pixel positions checked by later tests independent of the platform's default
        // sizes.
        MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
            dialog->show();
            painter.Label()->resize(411, 311);
            painter.Refresh();
            act();
            dialog->accept();
            return int(QDialog::Accepted);
        });
        // Returns Show's result. The title passed here is the text later checked on TitleLabel.
        return painter.Show(&picker, QStringLiteral("Lokaler Kontrast"));
    }

    FakeWindow window;
    CGeometryPainter painter{nullptr};
    HDRPositionPicker picker{HDRPositionPicker::GeometryStore, QStringLiteral("Geometrie"), nullptr, 0};
};

TEST(GeometryPainterSizes, FollowTheScreen)
{
    EXPECT_EQ(CGeometryPainter::DialogSizeForScreen(QSize(1920, 1080)), QSize(1536, 864));
    EXPECT_EQ(CGeometryPainter::DialogSizeForScreen(QSize(1366, 768)), QSize(1092, 614));
    const int spacing[][2] = {{1536, 40}, {788, 20}, {789, 21}, {100, 20}};
    for (const auto& s : spacing)
        EXPECT_EQ(CGeometryPainter::SliderSpacing(s[0]), s[1]) << s[0];
}

TEST_F(GeometryPainterTest, Construction)
{
    // The painter registers itself as the instance when it is constructed.
    EXPECT_EQ(CGeometryPainter::Instance(), &painter);
    EXPECT_EQ(painter.windowTitle(), QStringLiteral("Geometry Painter"));
    EXPECT_EQ(painter.windowModality(), Qt::WindowModal);
    painter.TitleLabel()->ensurePolished();   // the title's font comes from its style sheet rule
    EXPECT_TRUE(painter.TitleLabel()->font().underline());
    // The title font is 1.5 times the dialog's own point size.
    EXPECT_DOUBLE_EQ(painter.TitleLabel()->font().pointSizeF(), painter.font().pointSizeF() * 1.5);
    HDRSlider* sliders[3] = {painter.TopControls()->RoundnessSlider(), painter.TopControls()->SharpnessSlider(),
                             painter.TopControls()->IntensitySlider()};
    // Each slider starts at the middle of its 0..100 range, its default is also the middle, and
    // its width is fixed at 200.
    for (HDRSlider* s : sliders) {
        EXPECT_FLOAT_EQ(s->GetValueRel(), 0.5f);
        EXPECT_FLOAT_EQ(s->GetDefaultValueRel(), 0.5f);
        EXPECT_EQ(s->width(), 200);
        EXPECT_EQ(s->maximum(), 100);
    }
    // Display mode 0 matches the checked "show none" button.
    EXPECT_EQ(painter.DisplayMode(), 0);
    EXPECT_TRUE(painter.BottomControls()->ButtonAt(CGePaBottomControls::eSHOW_NONE)->isChecked());
    EXPECT_FLOAT_EQ(painter.OverlayStrength(), 0.5f);
    // The timer stays idle until Show starts it.
    EXPECT_FALSE(painter.Timer()->isActive());
}

TEST(GeometryPainterIcons, EveryBarButtonFindsItsIcon)
{
    // The theme must be selected before the painter is built so the bar buttons can find their
    // icons. The loop covers every button from eADD_POSITIVE up to, but not including,
    // eBUTTON_COUNT.
    Resources::selectIconTheme();
    CGeometryPainter painter(nullptr);
    for (int b = CGePaBottomControls::eADD_POSITIVE; b < CGePaBottomControls::eBUTTON_COUNT; ++b)
        EXPECT_FALSE(painter.BottomControls()->ButtonAt(CGePaBottomControls::Button(b))->icon().isNull()) << b;
}

TEST_F(GeometryPainterTest, ShowWithoutPickerAndControlledClose)
{
    testing::internal::CaptureStdout();
    // A null picker makes Show fail at once and log a return value of 0.
    EXPECT_FALSE(painter.Show(nullptr, QStringLiteral("x")));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("CGeometryPainter::Show() -> Return value: 0"),
              std::string::npos);

    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        dialog->show();
        // Closing the dialog through CloseControlled from inside the modal run also makes Show
        // return false.
        painter.CloseControlled();
        return int(QDialog::Rejected);
    });
    testing::internal::CaptureStdout();
    EXPECT_FALSE(painter.Show(&picker, QStringLiteral("x")));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("CGeometryPainter::Show() -> Return value: 0"),
              std::string::npos);
}

TEST_F(GeometryPainterTest, ShowLoadsRunsAndWritesBack)
{
    // Starts the picker with one used geometry, as the UsedCount check inside the run confirms.
    picker.SetPoints(2.0f, 0.1f, 0.1f, 0.5f, 0.5f, 1.0f, 0.3f, 0.3f, 0);
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    bool timerRan = false;
    testing::internal::CaptureStdout();
    const bool result = RunShown([&] {
        EXPECT_EQ(painter.TitleLabel()->text(), QStringLiteral("Lokaler Kontrast"));
        EXPECT_EQ(painter.Label()->UsedCount(), 1);
        // The timer is checked while the dialog is open because closing stops it. The tick
        // interval is 100 ms.
        timerRan = painter.Timer()->isActive() && painter.Timer()->interval() == 100;
        painter.BottomControls()->OnAddPos();
    });
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(painter.isVisible());
    EXPECT_FALSE(painter.Timer()->isActive());
    EXPECT_NE(log.find("CGeometryPainter::Show() -> Return value: 1"), std::string::npos);
    // Adding one positive geometry gives exactly one write-back: one log line, one valueUpdated
    // signal, and the stored table then reads 2.0, 1.0 and 0.25 at indices 0, 8 and 9.
    EXPECT_EQ(CountOf(log, "CGeometryPainter::OnUpdateGeometry"), 1);
    EXPECT_EQ(updates.count(), 1);
    const float* table = picker.currentTable();
    EXPECT_FLOAT_EQ(table[0], 2.0f);
    EXPECT_FLOAT_EQ(table[8], 1.0f);
    EXPECT_FLOAT_EQ(table[9], 0.25f);
}

TEST_F(GeometryPainterTest, EveryBarActionWritesBackOnce)
{
    // Each case names a bar action and the number of write-backs it must cause. Selecting,
    // changing the display mode and dragging a slider live cause none. Edits and releasing a
    // slider cause exactly one.
    struct Case {
        const char* name;
        void (*act)(CGeometryPainter&);
        int writes;
    };
    const Case cases[] = {
        {"add negative", [](CGeometryPainter& p) { p.BottomControls()->OnAddNeg(); }, 1},
        {"invert selected", [](CGeometryPainter& p) { p.BottomControls()->OnInvertSelected(); }, 1},
        {"duplicate", [](CGeometryPainter& p) { p.BottomControls()->OnDuplicateSelected(); }, 1},
        {"delete", [](CGeometryPainter& p) { p.BottomControls()->OnDeleteSelected(); }, 1},
        {"invert all", [](CGeometryPainter& p) { p.BottomControls()->OnInvertAll(); }, 1},
        {"select next", [](CGeometryPainter& p) { p.BottomControls()->OnSelectOther(1); }, 0},
        {"display all", [](CGeometryPainter& p) { p.BottomControls()->OnDisplayGeometriesChanged(2); }, 0},
        {"move key without selection", [](CGeometryPainter& p) {
             // With nothing selected, a move key still writes back once.
             p.Label()->DeselectAll();
             p.OnMoveGeometry(1);
         }, 1},
        {"slider live change", [](CGeometryPainter& p) { emit p.TopControls()->RoundnessSlider()->controlUpdated(); }, 0},
        {"slider release", [](CGeometryPainter& p) { emit p.TopControls()->RoundnessSlider()->controlFinished(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading the same points for every case makes each action start from one identical
        // geometry.
        picker.SetPoints(1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0);
        QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
        std::string log;
        RunShown([&] {
            // Selects geometry 0 before stdout capture starts, so only the action's own output is
            // counted.
            painter.Label()->Geometry(0)->state = CGeometry::Selected;
            testing::internal::CaptureStdout();
            c.act(painter);
            log = testing::internal::GetCapturedStdout();
        });
        EXPECT_EQ(CountOf(log, "CGeometryPainter::OnUpdateGeometry"), c.writes);
        EXPECT_EQ(updates.count(), c.writes);
    }
}

// Per the test name, move id 9 is the Ctrl+Right variant, and it moves the selected geometry 10
// pixels.
TEST_F(GeometryPainterTest, CtrlMoveRightMovesTenPixels)
{
    picker.SetPoints(1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0);
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    RunShown([&] {
        CGeometry* g = painter.Label()->Geometry(0);
        g->state = CGeometry::Selected;
        // With the label at 411x311 and the points centred at 0.5, the centre sits at (205, 155).
        ASSERT_EQ(g->GetCentre(), QPoint(205, 155));
        painter.OnMoveGeometry(9);
        EXPECT_EQ(g->GetCentre(), QPoint(215, 155));
    });
    EXPECT_EQ(updates.count(), 1);
    // After the move the stored value at index 6 must be exactly 209/398.
    EXPECT_FLOAT_EQ(picker.currentTable()[6], 209.0f / 398.0f);
}

TEST_F(GeometryPainterTest, SlidersFollowTheSelection)
{
    picker.SetPoints(1.0f, 0.25f, 0.25f, 0.2f, 0.8f, 0.6f, 0.5f, 0.5f, 0);
    RunShown([&] {
        CGePaTopControls* top = painter.TopControls();
        // Sliders stay disabled while nothing is selected.
        EXPECT_FALSE(top->RoundnessSlider()->isEnabled());
        QSignalSpy finished(top, &CGePaTopControls::SigUpdateGeometry);
        // Selecting the only geometry loads its values into the sliders: the SetPoints arguments
        // 0.2, 0.8 and 0.6 appear as sharpness, roundness and intensity.
        painter.Label()->SelectOther(true);
        painter.Refresh();
        EXPECT_TRUE(top->RoundnessSlider()->isEnabled());
        EXPECT_FLOAT_EQ(top->RoundnessSlider()->GetValueRel(), 0.8f);
        EXPECT_FLOAT_EQ(top->SharpnessSlider()->GetValueRel(), 0.2f);
        EXPECT_FLOAT_EQ(top->IntensitySlider()->GetValueRel(), 0.6f);
        // Loading the sliders from a selection must not emit SigUpdateGeometry.
        EXPECT_EQ(finished.count(), 0);
        // Moving one slider stores all three.
        top->SharpnessSlider()->SetValueRel(0.9f);
        // Storing reads all three sliders, so the untouched roundness and intensity keep their
        // loaded values.
        top->OnSliderControlUpdated();
        const SGeometryData& d = painter.Label()->Geometry(0)->data;
        EXPECT_FLOAT_EQ(d.Get(SGeometryData::Sharpness), 0.9f);
        EXPECT_FLOAT_EQ(d.Get(SGeometryData::Roundness), 0.8f);
        EXPECT_FLOAT_EQ(d.Get(SGeometryData::Intensity), 0.6f);
    });
}

TEST_F(GeometryPainterTest, ResetAsksAndRestoresTheDefaults)
{
    struct Case {
        QMessageBox::StandardButton answer;
        int usedAfter;
        int asked;
    };
    // Yes clears every geometry, so UsedCount becomes 0 and index 0 of the table becomes 0. No
    // keeps the one geometry. Either answer is asked exactly once.
    const Case cases[] = {{QMessageBox::Yes, 0, 1}, {QMessageBox::No, 1, 1}};
    for (const Case& c : cases) {
        picker.SetPoints(1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0);
        int asked = 0;
        // Answers the confirmation box in place of the user and checks its German title, text and
        // button labels.
        MessageAnswerHook::Scoped answers([&](const MessageBoxRequest& r) {
            ++asked;
            EXPECT_EQ(r.title, QStringLiteral("Alle Geometrien löschen"));
            EXPECT_EQ(r.text, QStringLiteral("Sollen alle Geometrien wirklich gelöscht werden?"));
            EXPECT_EQ(r.acceptText, QStringLiteral("Ja"));
            EXPECT_EQ(r.rejectText, QStringLiteral("Nein"));
            return c.answer;
        });
        RunShown([&] { painter.OnReset(); });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(painter.Label()->UsedCount(), c.usedAfter);
        EXPECT_FLOAT_EQ(picker.currentTable()[0], c.usedAfter ? 1.0f : 0.0f);
    }
}

TEST_F(GeometryPainterTest, BottomBarEnableRules)
{
    struct Case {
        int used;
        bool selected;
        bool reset, invertAll, select, add, duplicate, selection;
    };
    // The rows show the rules: reset and invert-all need at least one geometry, previous and next
    // need two, add and duplicate stop at 32 geometries, duplicate also needs a selection, and
    // invert and delete need a selection.
    const Case cases[] = {
        {0, false, false, false, false, true, false, false},
        {1, false, true, true, false, true, false, false},
        {2, true, true, true, true, true, true, true},
        {32, true, true, true, true, false, false, true},
    };
    RunShown([&] {
        CGePaBottomControls* bar = painter.BottomControls();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.used);
            // All 32 slots are rewritten in every case, with the first used slots set to defaults
            // and the rest reset, so the cases do not carry over geometries.
            for (int i = 0; i < 32; ++i) {
                if (i < c.used)
                    painter.Label()->Geometry(i)->SetDefaults(true);
                else
                    painter.Label()->Geometry(i)->Reset();
            }
            if (c.selected)
                painter.Label()->Geometry(0)->state = CGeometry::Selected;
            // Enable states are recomputed only on this call, so it must follow the changes to the
            // geometries.
            bar->UpdateEnabled();
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eRESET)->isEnabled(), c.reset);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eINVERT_ALL)->isEnabled(), c.invertAll);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eSELECT_NEXT)->isEnabled(), c.select);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eSELECT_PREVIOUS)->isEnabled(), c.select);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eADD_POSITIVE)->isEnabled(), c.add);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eADD_NEGATIVE)->isEnabled(), c.add);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eDUPLICATE)->isEnabled(), c.duplicate);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eINVERT)->isEnabled(), c.selection);
            EXPECT_EQ(bar->ButtonAt(CGePaBottomControls::eDELETE)->isEnabled(), c.selection);
        }
    });
}

TEST_F(GeometryPainterTest, StrengthMenu)
{
    CGePaBottomControls* bar = painter.BottomControls();
    // Index -1 opens no menu.
    bar->OnContextmenu(-1, QPoint(100, 500));
    EXPECT_EQ(bar->LastMenu(), nullptr);
    bar->OnContextmenu(0, QPoint(100, 500));
    QMenu* menu = bar->LastMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Darstellung stark"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Darstellung normal"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Darstellung schwach"));
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_TRUE(actions[1]->isChecked());
    // The menu opens above the click point. QRect's bottom() is one less than top plus height, so
    // adding 1 gives the edge at y 500.
    EXPECT_EQ(menu->geometry().bottom() + 1, 500);
    QSignalSpy updates(bar, &CGePaBottomControls::SigUpdate);
    // Choosing "strong" sets the strength to 0.7 and asks for one repaint.
    actions[0]->trigger();
    EXPECT_FLOAT_EQ(painter.OverlayStrength(), 0.7f);
    EXPECT_EQ(updates.count(), 1);
    // Each menu is hidden before the next one is opened, and the last one is hidden at the end.
    menu->hide();
    bar->OnContextmenu(0, QPoint(100, 500));
    // The new menu marks the stored strength, not the default.
    EXPECT_TRUE(bar->LastMenu()->actions()[0]->isChecked());
    bar->LastMenu()->hide();
}

TEST_F(GeometryPainterTest, ShortcutsFromTheShortcutFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // moveDown has no Ctrl variant and displayAll no key at all: both are skipped.
    file.write("[GeometryPainter]\n"
               "moveLeft=Left\nmoveRight=Right\nmoveUp=Up\nmoveDown=Down\n"
               "moveLeft_Shift=Shift+Left\nmoveRight_Shift=Shift+Right\nmoveUp_Shift=Shift+Up\n"
               "moveDown_Shift=Shift+Down\n"
               "moveLeft_Ctrl=Ctrl+Left\nmoveRight_Ctrl=Ctrl+Right\nmoveUp_Ctrl=Ctrl+Up\n"
               "deleteSelected=Del\nselectPrevious=P\nselectNext=N\ndisplayNone=1\ndisplaySelected=2\n");
    file.close();
    CShortcutManager manager(path);
    painter.CreateShortcuts(&manager);
    int made = 0;
    // Missing variants leave null slots, which are skipped. Every shortcut that was created
    // repeats without auto-repeat and starts with its signals blocked.
    for (int id = 0; id < CGeometryPainter::kMoveShortcutCount; ++id) {
        QShortcut* s = painter.MoveShortcut(id);
        if (!s)
            continue;
        ++made;
        EXPECT_FALSE(s->autoRepeat());
        EXPECT_TRUE(s->signalsBlocked());
    }
    // How many exist depends on how the manager names the variants; at least the plain keys are there.
    for (int id = 0; id < 4; ++id)
        ASSERT_NE(painter.MoveShortcut(id), nullptr) << id;
    EXPECT_EQ(painter.MoveShortcut(0)->key(), QKeySequence(Qt::Key_Left));
    EXPECT_NE(painter.BottomControls()->ShortcutAt(0), nullptr);
    // Bar shortcut 0 exists, and slot 5 has none.
    EXPECT_EQ(painter.BottomControls()->ShortcutAt(5), nullptr);
    EXPECT_TRUE(painter.BottomControls()->ShortcutAt(0)->signalsBlocked());
    EXPECT_GE(made, 4);

    // Entering unblocks, activating the plain right key moves and writes back.
    picker.SetPoints(1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0);
    QSignalSpy updates(&picker, &HDRPositionPicker::valueUpdated);
    RunShown([&] {
        // Entering the dialog with the mouse unblocks the move shortcuts and the bar shortcuts.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&painter, &enter);
        EXPECT_TRUE(painter.IsMouseInside());
        EXPECT_FALSE(painter.MoveShortcut(1)->signalsBlocked());
        EXPECT_FALSE(painter.BottomControls()->ShortcutAt(0)->signalsBlocked());
        painter.Label()->Geometry(0)->state = CGeometry::Selected;
        // Move id 1 is the plain Right key, which moves one pixel, from 205 to 206.
        emit painter.MoveShortcut(1)->activated();
        EXPECT_EQ(painter.Label()->Geometry(0)->GetCentre(), QPoint(206, 155));
    });
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(GeometryPainterTest, TimerTickAdvancesThePhase)
{
    picker.SetPoints(1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0);
    RunShown([&] {
        // The phase wraps: 1500 plus 700 elapsed lands at 200.
        painter.Label()->SetPhase(1500.0f);
        painter.SetElapsedOverride(700.0);
        painter.OnTimer();
        EXPECT_FLOAT_EQ(painter.Label()->Phase(), 200.0f);
        // Refresh reports true while the dialog is shown and false once it is hidden.
        EXPECT_TRUE(painter.Refresh());
    });
    EXPECT_FALSE(painter.Refresh());
    // After the dialog closes a tick leaves the phase unchanged.
    painter.OnTimer();   // hidden: nothing moves
    EXPECT_FLOAT_EQ(painter.Label()->Phase(), 200.0f);
}

}  // namespace
