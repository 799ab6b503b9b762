/*
 * Tests the panorama viewer dialog against a fake main window that hands out a 256 by 128 image
 * and counts the requests, so a test can tell whether a tick of calcView rendered a frame. The
 * fixture's members are built in declaration order: cursors loaded, the fake window registered as
 * the instance, then the view. The settings file is deleted before and after each test. Most tests
 * drive the view through its slots (resetClicked, wheelZoom, cursorDrag, autoClicked) and call
 * calcView by hand instead of waiting for the timer.
 */
#include "panorama_view.h"

#include "engine_test_support.h"
#include "gui/cursors.h"
#include "main_window_services.h"
#include "user_paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A main window whose display image is a small panorama; counts how often the viewer asks for it.
class PanoramaMainWindow : public MainWindowServices
{
public:
    // RGB triples matching the 256 x 128 that getDisplayImage reports; the tests check whether a
    // frame was drawn, not its colours.
    std::vector<unsigned short> pixels = std::vector<unsigned short>(size_t(256) * 128 * 3, 0x8000);
    // Counts every getDisplayImage call, including those that return null; tests read it as the
    // number of frames the view tried to render.
    int requests = 0;
    // When cleared, getDisplayImage returns null without writing the width or height.
    bool hasImage = true;

    // The view reaches this object through the registered instance; the destructor clears the
    // registration so nothing points at the destroyed fake.
    PanoramaMainWindow() { setInstance(this); }
    ~PanoramaMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return sheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    unsigned short* getDisplayImage(int* w, int* h) override
    {
        ++requests;
        if (!hasImage) return nullptr;
        *w = 256;
        *h = 128;
        return pixels.data();
    }
};

// ViewSize is static and depends on the screen size alone, so it is checked without building a
// view.
TEST(PanoramaViewSize, PureFunctionOfTheScreen)
{
    struct Case { QSize screen, view; };
    const Case cases[] = {{{1920, 1080}, {1696, 832}}, {{2560, 1080}, {2144, 1056}}, {{1280, 1024}, {1120, 544}},
                          {{800, 600}, {704, 352}}};
    for (const Case& c : cases) EXPECT_EQ(HDRPanoramaView::ViewSize(c.screen), c.view) << c.screen.width();
}

class PanoramaViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        QDir().mkpath(UserPaths::userFolder());
        QFile::remove(HDRPanoramaView::SettingsPath());
        // The tests that call show expect the view to replace this interval with one derived from
        // the measured render time.
        view.SetTimerInterval(30.0f);
    }
    void TearDown() override { QFile::remove(HDRPanoramaView::SettingsPath()); }
    // Used inside lambdas and loops to confirm that wheelZoom has turned automatic mode off.
    void automaticOff() { EXPECT_FALSE(view.IsAutomatic()); }

    // The main window draws the cursors before it builds any tool window.
    struct Cursors { Cursors() { LoadCursors(); } } cursors;
    PanoramaMainWindow main;
    HDRPanoramaView view{nullptr};
};

// Built before the main window loads the cursors (each test runs in a process of its own, so none are
// loaded here): the view takes the cursor as it stands, the standard arrow, and does not crash.
TEST(PanoramaViewEarlyTest, BuiltBeforeTheCursorsAreLoaded)
{
    EnsureEngineInitialised();
    HDRPanoramaView view(nullptr);
    ASSERT_NE(view.ScrollArea(), nullptr);
    EXPECT_EQ(view.ScrollArea()->cursor().shape(), g_CursorDragDirection->shape());
}

TEST_F(PanoramaViewTest, ConstructionState)
{
    EXPECT_FLOAT_EQ(view.Yaw(), -1.57f);
    EXPECT_FLOAT_EQ(view.Zoom(), 1.3f);
    EXPECT_TRUE(view.IsRedraw());
    EXPECT_EQ(view.Label()->size(), view.ViewSizePx());
    EXPECT_EQ(view.ScrollArea()->size(), view.ViewSizePx());
    EXPECT_EQ(view.ScrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.windowTitle(), "Panorama Viewer");
    // The timer exists only between show and done, as the timer test below checks.
    EXPECT_EQ(view.Timer(), nullptr);
}

TEST_F(PanoramaViewTest, ResetMotionDecaysAndZoomEases)
{
    view.resetClicked();
    view.calcView();
    EXPECT_FLOAT_EQ(view.Yaw(), -1.57f + 0.003f);
    EXPECT_FLOAT_EQ(view.YawSpeed(), 0.003f * 0.95f);   // 0.00285
    EXPECT_FLOAT_EQ(view.Zoom(), 1.27f);
    // The redraw pending since construction is used up by this first tick, which makes the only
    // request so far.
    EXPECT_FALSE(view.IsRedraw());
    EXPECT_EQ(main.requests, 1);
    EXPECT_FALSE(view.Label()->pixmap().isNull());
    view.calcView();
    EXPECT_FLOAT_EQ(view.Yaw(), -1.57f + 0.003f + 0.00285f);
    EXPECT_NEAR(view.Zoom(), 1.27f - 0.027f, 1e-6);
    for (int i = 0; i < 200; ++i) view.calcView();
    EXPECT_NEAR(view.Zoom(), 1.0f, 0.011f);
}

TEST_F(PanoramaViewTest, IdleTicksRenderNothing)
{
    // Arguments are yaw, pitch, yaw speed and pitch speed, as the pole test below shows.
    view.SetMotion(0.0f, 0.0f, 0.0f, 0.00005f);
    view.calcView();          // the redraw after construction
    ASSERT_EQ(main.requests, 1);
    view.wheelZoom(0);        // zoom target = zoom, the pitch speed below the threshold, redraw off
    automaticOff();
    const float resting = view.PitchSpeed();
    view.calcView();
    EXPECT_EQ(main.requests, 1);
    EXPECT_FLOAT_EQ(view.PitchSpeed(), resting);   // an idle tick does not even decay the speeds

    // Each case starts from a quiet view, with zero speeds, the zoom target equal to the zoom and
    // automatic off. One tick must then request nothing, and after the wake action the next tick
    // must request exactly one frame.
    struct Case { const char* what; std::function<void()> wake; };
    const Case cases[] = {
        {"yaw speed", [&] { view.SetMotion(0.0f, 0.0f, 0.00011f, 0.0f); }},
        {"zoom away from its target", [&] { view.wheelZoom(10); automaticOff(); }},
        {"automatic", [&] { view.AutomaticButton()->click(); }},
        {"reset", [&] { view.resetClicked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.SetMotion(0.0f, 0.0f, 0.0f, 0.0f);
        view.wheelZoom(0);
        // setChecked does not emit clicked, so autoClicked is called by hand to apply the
        // unchecked state.
        view.AutomaticButton()->setChecked(false);
        view.autoClicked();
        const int before = main.requests;
        view.calcView();
        ASSERT_EQ(main.requests, before);   // idle
        c.wake();
        view.calcView();
        EXPECT_EQ(main.requests, before + 1);
    }
}

TEST_F(PanoramaViewTest, WheelDragAndAutomatic)
{
    view.AutomaticButton()->click();
    ASSERT_TRUE(view.IsAutomatic());
    const float zoom = view.Zoom();
    // A wheel step of 120 sets the target to 1.48 times the current zoom and -120 to 0.52 times.
    // Either step also turns automatic off and unchecks its button.
    view.wheelZoom(120);
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 1.48f * zoom);
    EXPECT_FALSE(view.IsAutomatic());
    EXPECT_FALSE(view.AutomaticButton()->isChecked());
    view.wheelZoom(-120);
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 0.52f * zoom);
    // The target is clamped: far above 5 it stops at 5, and below 0.5 it stops at 0.5.
    view.wheelZoom(120 * 50);
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 5.0f);
    view.wheelZoom(-240);
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 0.5f);

    // A drag (dx, dy) sets yaw speed dx / 15000 and pitch speed dy / 7500, both divided by the
    // square root of the zoom. At zoom 1, a drag of 150, 75 gives 0.01 each. By default pitch runs
    // against dy; the vertical switch flips pitch and the horizontal switch flips yaw.
    struct Case { bool vertical, horizontal; float yawSign, pitchSign; };
    for (const Case c : {Case{false, false, 1, -1}, Case{true, false, 1, 1}, Case{false, true, -1, -1}}) {
        if (view.VerticalInvertButton()->isChecked() != c.vertical) view.VerticalInvertButton()->click();
        if (view.HorizontalInvertButton()->isChecked() != c.horizontal) view.HorizontalInvertButton()->click();
        // Each iteration turns automatic on first, so that the drag can be seen to turn it off
        // again.
        view.AutomaticButton()->click();
        view.cursorDrag(150, 75);
        const float s = std::sqrt(view.Zoom());
        EXPECT_FLOAT_EQ(view.YawSpeed(), c.yawSign * 150.0f / 15000.0f / s);
        EXPECT_FLOAT_EQ(view.PitchSpeed(), c.pitchSign * 75.0f / 7500.0f / s);
        EXPECT_FALSE(view.AutomaticButton()->isChecked());
    }

    // Automatic on stops manual motion, eases the zoom to 1 and moves along its own curves.
    view.AutomaticButton()->click();
    EXPECT_FLOAT_EQ(view.YawSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(view.PitchSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 1.0f);
    const int counter = view.AutomaticCounter();
    // In automatic mode, a tick advances the counter by 2 and sets yaw and pitch directly from
    // sine and cosine curves of the counter, not from the speeds.
    view.calcView();
    const float c = float(counter + 2);
    EXPECT_EQ(view.AutomaticCounter(), counter + 2);
    EXPECT_FLOAT_EQ(view.Yaw(), float(M_PI) * (0.7721f * std::cos(1.3f * c * 0.000179f) + std::sin(1.3f * c * 0.000473f)));
    EXPECT_FLOAT_EQ(view.Pitch(), 0.12f * (std::sin(1.2f * c * 0.0017f) + std::cos(1.2f * c * 0.0037f)));
    view.resetClicked();
    EXPECT_EQ(view.AutomaticCounter(), counter + 2);   // the counter runs on across resets
    EXPECT_FALSE(view.AutomaticButton()->isChecked());
}

// Pitch ±1.5 plus speed ±0.2 would pass ±pi/2, so the tick clamps the pitch to the pole and zeroes
// the pitch speed.
TEST_F(PanoramaViewTest, PitchStopsAtThePoles)
{
    for (float sign : {1.0f, -1.0f}) {
        view.SetMotion(0.0f, sign * 1.5f, 0.0f, sign * 0.2f);
        view.calcView();
        EXPECT_FLOAT_EQ(view.Pitch(), sign * 1.5707963f);
        EXPECT_FLOAT_EQ(view.PitchSpeed(), 0.0f);
    }
}

TEST_F(PanoramaViewTest, ShowingStartsTheTimerFromTheFirstFrameAndDoneDeletesIt)
{
    view.SetMotion(1.0f, 0.2f, 0.0f, 0.0f);
    view.show();
    ASSERT_NE(view.Timer(), nullptr);
    EXPECT_EQ(main.requests, 1);   // one frame at once
    // After the first frame, the interval becomes the label's render time times 1.5 plus 1, and
    // the QTimer gets its integer part.
    const float interval = view.Label()->RenderTime() * 1.5f + 1.0f;
    EXPECT_FLOAT_EQ(view.TimerInterval(), interval);
    EXPECT_EQ(view.Timer()->interval(), int(interval));
    EXPECT_TRUE(view.Timer()->isActive());
    // done deletes the timer but keeps the angles, so the next show renders at once from the same
    // yaw.
    view.done(0);
    EXPECT_EQ(view.Timer(), nullptr);
    const float yaw = view.Yaw();
    view.show();                   // reopening renders at once from where it was
    EXPECT_EQ(main.requests, 2);
    EXPECT_NEAR(view.Yaw(), yaw, 1e-6);
    view.done(0);

    // Without an image nothing is drawn and the label keeps its frame.
    const qint64 frame = view.Label()->pixmap().cacheKey();
    // With no image, the tick leaves the label's pixmap alone, so its cache key stays the same.
    main.hasImage = false;
    view.resetClicked();
    view.calcView();
    EXPECT_EQ(view.Label()->pixmap().cacheKey(), frame);
}

// Clicking one switch writes both as section-less keys to the ini file at SettingsPath. A second
// view, once shown, has both buttons checked from that file.
TEST_F(PanoramaViewTest, InversionSwitchesAreKeptInTheIniFile)
{
    // No file: the switches stay as they are.
    view.LoadSettings();
    EXPECT_FALSE(view.IsVerticalInverted());
    view.VerticalInvertButton()->click();
    ASSERT_TRUE(QFile::exists(HDRPanoramaView::SettingsPath()));
    {
        QSettings ini(HDRPanoramaView::SettingsPath(), QSettings::IniFormat);
        EXPECT_EQ(ini.childGroups(), QStringList());   // keys without a section
        EXPECT_EQ(ini.value("mousevertikalinvert").toString(), "true");
        EXPECT_EQ(ini.value("mousehorizontalinvert").toString(), "false");
    }
    {
        QSettings ini(HDRPanoramaView::SettingsPath(), QSettings::IniFormat);
        // Written straight to the file, so the second view can only learn it by loading.
        ini.setValue("mousehorizontalinvert", true);
    }
    HDRPanoramaView other(nullptr);
    other.show();
    EXPECT_TRUE(other.VerticalInvertButton()->isChecked());
    EXPECT_TRUE(other.HorizontalInvertButton()->isChecked());
    EXPECT_TRUE(other.IsHorizontalInverted());
    other.done(0);
}

// The scroll area emits cursorDrag with the press point minus the cursor position. Press at
// 100,100 and move to 90,120: 10, -20. Then move to 95,100: 5, 0, which is measured from the
// press, not from the previous move. Wheel turns become wheelZoom with the vertical angle delta.
TEST_F(PanoramaViewTest, ScrollAreaReportsDragAndWheel)
{
    panoviewQScrollArea* area = view.ScrollArea();
    QSignalSpy drags(area, &panoviewQScrollArea::cursorDrag);
    QSignalSpy wheels(area, &panoviewQScrollArea::wheelZoom);
    QWidget* port = area->viewport();
    const auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), port->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(90, 120), Qt::NoButton, Qt::LeftButton);
    // This move still reports an offset even though no button is held in its state.
    mouse(QEvent::MouseMove, QPoint(95, 100), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(drags.count(), 2);
    EXPECT_EQ(drags.at(0).at(0).toInt(), 10);
    EXPECT_EQ(drags.at(0).at(1).toInt(), -20);
    EXPECT_EQ(drags.at(1).at(0).toInt(), 5);
    EXPECT_EQ(drags.at(1).at(1).toInt(), 0);

    const auto wheel = [&](Qt::MouseButtons held) {
        QWheelEvent e(QPointF(50, 50), port->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), held,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &e);
    };
    // A wheel turn while the left button is held emits nothing.
    wheel(Qt::LeftButton);
    EXPECT_EQ(wheels.count(), 0);
    wheel(Qt::NoButton);
    ASSERT_EQ(wheels.count(), 1);
    EXPECT_EQ(wheels.at(0).at(0).toInt(), 120);
}

}  // namespace
