/*
 * Tests HDRImagePreview and its preview label inside a real main window shown offscreen. The
 * fixture builds a RecordingWindow with a tool bar and installs FakeMainWindow as the services
 * singleton, so the view's service calls show up as counters and stored style sheets, and its
 * by-name connections show up as lines in the window's call list. Tests drive the view through its
 * public methods and through synthetic Qt events sent to the scroll area's viewport or to the
 * label. They then check zoom, scroll bars, tool bar layout, status labels and process-wide UI
 * state. The text, band and grey helpers are also tested on their own, without a view.
 */
#include "image_preview.h"

#include "common/main_window_services.h"
#include "engine_test_support.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/runtime/runtime_state.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "mp_state.h"
#include "preview_label.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

#include <memory>

// A main window with recording slots of the names the view reaches by name.
class RecordingWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Each slot appends one line, so tests can compare both which slots ran and in what order.
    QStringList calls;
public slots:
    // These slots must keep exactly the names the view connects to, because the view finds them by
    // name; MissingSlotsAreSkipped shows what happens on a parent that lacks them.
    void previewModeToggled(bool on) { calls << QString("window previewModeToggled %1").arg(on); }
    void realTimeModeToggled(bool on) { calls << QString("window realTimeModeToggled %1").arg(on); }
    void refreshClicked() { calls << "refreshClicked"; }
    void OnImageCrop() { calls << "OnImageCrop"; }
    void Mirror() { calls << "Mirror"; }
    void Flip() { calls << "Flip"; }
    void RotateLeft() { calls << "RotateLeft"; }
    void RotateRight() { calls << "RotateRight"; }
};

namespace {

// Each style sheet request is recorded and returned unchanged, so tests can compare the raw
// template text, placeholders included; the other overrides only count calls or return fields the
// test sets.
class FakeMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override
    {
        sheets << styleSheet;
        return styleSheet;
    }
    QRect geometry() const override { return QRect(); }
    void enableSaveProjectAction() override { ++saveEnabled; }
    // The count is pre-incremented, so from 0 the first call returns 1; RefreshProtocol sets it to
    // 2 so that the next call returns 3.
    int countRecalculation() override { return ++count; }
    void timelineDeselectAll() override { ++deselected; }
    void updateWindowTitle() override { ++titles; }
    QPixmap getSwapPixmapResult() override { return swapResult; }
    QPixmap getSwapPixmapSource() override { return swapSource; }
    bool isGreyPreview() const override { return grey; }

    QStringList sheets;
    int saveEnabled = 0, count = 0, deselected = 0, titles = 0;
    QPixmap swapResult, swapSource;
    bool grey = false;
};

class ImagePreview : public testing::Test
{
protected:
    // The services instance is installed before the window and view exist, and TearDown clears it
    // only after the window is gone.
    void SetUp() override
    {
        EnsureEngineInitialised();
        MainWindowServices::setInstance(&fake);
        window = std::make_unique<RecordingWindow>();
        toolBar = new QToolBar(window.get());
        window->addToolBar(toolBar);
        view = new HDRImagePreview(window.get(), toolBar);
        window->setCentralWidget(view);
        // Shown (offscreen), so the scroll bars follow the label's size at once.
        window->resize(1400, 900);
        window->show();
        // Lets the show and layout events run, so the scroll area has its real size before any
        // test measures it.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Destroying the window also deletes its child view and tool bar while the fake is still
        // installed.
        window.reset();
        MainWindowServices::setInstance(nullptr);
    }
    // An image of w x h in a scroll area of aw x ah, at the given zoom.
    void showImage(int w, int h, int aw = 400, int ah = 300)
    {
        // Only the scroll area is resized, not the window, so each test picks its own viewport
        // size.
        view->scrollArea()->resize(aw, ah);
        QPixmap pixmap(w, h);
        pixmap.fill(Qt::gray);
        view->setImage(pixmap);
    }

    FakeMainWindow fake;
    std::unique_ptr<RecordingWindow> window;
    QToolBar* toolBar = nullptr;
    HDRImagePreview* view = nullptr;
};

TEST_F(ImagePreview, Construction)
{
    // The constructor makes itself and its label reachable through these globals.
    EXPECT_EQ(g_ImagePreview, view);
    EXPECT_EQ(g_PreviewLabel, view->label());
    const QList<QAction*> actions = toolBar->actions();
    // The indices used below depend on this exact count of 22 actions; adding or reordering tool
    // bar items shifts every one of them.
    ASSERT_EQ(actions.size(), 22);
    // Items with a button: position in the tool bar, icon name, tool tip text.
    struct Item { int index; const char* icon; const char* tip; };
    const Item items[] = {
        {1, "PreviewMode", "Vorschaumodus an/aus"},   {2, "RealtimeMode", "Echtzeitberechnung an/aus"},
        {3, "RealtimeModeRefresh", "neu berechnen"}, {5, "DisplayQuality", "Tooltip DisplayQuality"},
        {7, "BorderPixel", "Grenzpixel anzeigen"},    {9, "Zoom1to1", "Originalgröße"},
        {11, "ZoomFit2Screen", "passende Größe"},    {13, "Geometrie", "Zusatzfunktionen ein-/ausblenden"},
        {15, "ImageCrop", "Belichtungsreihe zuschneiden"}, {17, "Mirror", "horizontal spiegeln COLOR ZALMO"},
        {18, "Flip", "vertikal spiegeln COLOR ZALMO"}, {19, "RotateLeft", "90 Grad nach links drehen COLOR ZALMO"},
        {20, "RotateRight", "90 Grad nach rechts drehen COLOR ZALMO"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.icon);
        auto* button = qobject_cast<QPushButton*>(toolBar->widgetForAction(actions[item.index]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), item.icon);
        // Every tool tip is wrapped in the same H4 paragraph with an empty trailing paragraph.
        EXPECT_EQ(button->toolTip(), "<H4><p>" + QString::fromUtf8(item.tip) + "</p></H4><p></p>");
        EXPECT_EQ(button->size(), QSize(40, 40));
    }
    for (int separator : {4, 6, 8, 12, 16}) EXPECT_TRUE(actions[separator]->isSeparator()) << separator;
    EXPECT_EQ(toolBar->widgetForAction(actions[10]), view->zoomControl());
    // Slot 14 is a 200-pixel placeholder, visible only while the extra buttons at 15 and 17–20 are
    // hidden; checking the additional button swaps the two, as the end of this test shows.
    EXPECT_EQ(toolBar->widgetForAction(actions[14])->width(), 200);
    EXPECT_EQ(view->zoom(), 100);
    EXPECT_FALSE(view->fitButton()->isChecked());
    EXPECT_FALSE(view->additionalButton()->isChecked());
    for (int extra : {15, 17, 18, 19, 20}) EXPECT_FALSE(actions[extra]->isVisible()) << extra;
    EXPECT_TRUE(actions[14]->isVisible()) << "the placeholder";
    EXPECT_FALSE(view->showLimitsAction()->isVisible());
    EXPECT_TRUE(view->displayQualityButton()->isChecked());
    EXPECT_EQ(MP_UI_GetDisplayQuality(), 1);
    EXPECT_EQ(view->previewModeButton()->isChecked(), bool(CRuntimeState::GetInstance()->m_bPreviewMode));
    EXPECT_EQ(view->realTimeButton()->isChecked(), bool(CRuntimeState::GetInstance()->m_bRealTimeMode));
    EXPECT_EQ(view->layout()->contentsMargins(), QMargins(2, 4, 2, 2));
    EXPECT_EQ(view->layout()->spacing(), 4);

    view->additionalButton()->setChecked(true);
    for (int extra : {15, 17, 18, 19, 20}) EXPECT_TRUE(actions[extra]->isVisible()) << extra;
    EXPECT_FALSE(actions[14]->isVisible());
}

TEST_F(ImagePreview, ZoomSteps)
{
    showImage(400, 300);
    struct Case { const char* what; int from; int to; };
    auto run = [&](const char* name, const std::function<void()>& op, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.what);
            // Each case starts silently at its value with fit checked, so it also shows that every
            // zoom step unchecks fit.
            view->zoomControl()->SetValueSilent(c.from);
            view->fitButton()->setChecked(true);
            op();
            EXPECT_EQ(view->zoom(), c.to);
            EXPECT_FALSE(view->fitButton()->isChecked());
        }
    };
    // Zoom in moves up to the next step (100→125, 5→25) and clamps at 1000 (990→1000); zoom out
    // moves down (110→100, 30→25) and goes from 25 to 5.
    run("zoom in", [&] { view->zoomInClicked(); }, {{"100", 100, 125}, {"990", 990, 1000}, {"1000", 1000, 1000}, {"5", 5, 25}});
    run("zoom out", [&] { view->zoomOutClicked(); }, {{"30", 30, 25}, {"25", 25, 5}, {"100", 100, 75}, {"110", 110, 100}});
    run("actual size", [&] { view->actualSizeClicked(); }, {{"300", 300, 100}, {"5", 5, 100}});

    struct Wheel { int delta, from, to; };
    // One wheel notch (120) changes 100 by 10 and 30 by 5; an up notch leaves 25 and 5 unchanged,
    // a down notch takes 25 to 20 and stops at 20; deltas of 0 or 60 change nothing.
    const Wheel wheels[] = {
        {120, 100, 110}, {120, 30, 35}, {120, 25, 25}, {120, 5, 5},
        {-120, 100, 90}, {-120, 30, 25}, {-120, 25, 20}, {-120, 20, 20},
        {0, 100, 100}, {60, 100, 100},
    };
    for (const Wheel& w : wheels) {
        view->zoomControl()->SetValueSilent(w.from);
        view->wheelZoom(w.delta, QPoint(1, 1));
        EXPECT_EQ(view->zoom(), w.to) << w.delta << " from " << w.from;
    }
}

TEST_F(ImagePreview, ZoomKeepsTheRelativeScrollPosition)
{
    showImage(2000, 1000, 400, 300);
    QScrollBar* h = view->scrollArea()->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    // The bar is put at 30% of its range; zooming from 100 to 125 grows the label from 2000x1000
    // to 2500x1250, and the relative position stays within 1%.
    h->setValue(int(h->maximum() * 0.3f));
    view->zoomInClicked();
    EXPECT_NEAR(float(h->value()) / float(h->maximum()), 0.3f, 0.01f);
    EXPECT_EQ(view->label()->size(), QSize(2500, 1250));
}

TEST_F(ImagePreview, FitAndDoubleClick)
{
    showImage(4000, 3000, 1000, 700);
    // A 4000x3000 image in a 1000x700 area fits at 25%, which gives a 1000x750 label.
    view->fitToScreenClicked();
    EXPECT_EQ(view->zoom(), 25);
    EXPECT_EQ(view->label()->size(), QSize(1000, 750));
    EXPECT_FALSE(view->fitButton()->isChecked()) << "the fit leaves the button as it is";

    view->fitButton()->setChecked(true);
    // A double click alternates: from fit it goes to 100% and unchecks fit, and from there it goes
    // back to fit and checks the button.
    view->doubleClick();
    EXPECT_EQ(view->zoom(), 100);
    EXPECT_FALSE(view->fitButton()->isChecked());
    view->doubleClick();
    EXPECT_EQ(view->zoom(), 25);
    EXPECT_TRUE(view->fitButton()->isChecked());
}

TEST_F(ImagePreview, FitWithoutImageDoesNothing)
{
    // The zoom must survive a fit both before any image is set and after a null pixmap is set.
    view->zoomControl()->SetValueSilent(300);
    view->fitToScreenClicked();   // no image yet
    EXPECT_EQ(view->zoom(), 300);
    view->setImage(QPixmap());
    view->fitToScreenClicked();
    EXPECT_EQ(view->zoom(), 300);
}

TEST_F(ImagePreview, SetImageClearImageAndZoomState)
{
    showImage(2000, 1600, 400, 300);
    QScrollBar* h = view->scrollArea()->horizontalScrollBar();
    QScrollBar* v = view->scrollArea()->verticalScrollBar();
    // Setting an image of a new size centres the bars; setting one of the same size keeps the
    // positions the user chose.
    EXPECT_EQ(h->value(), h->maximum() / 2) << "a new size is centred";
    h->setValue(100);
    v->setValue(50);
    QPixmap same(2000, 1600);
    same.fill(Qt::red);
    view->setImage(same);
    EXPECT_EQ(h->value(), 100);
    EXPECT_EQ(v->value(), 50);

    // Round-trips every zoom from 5 to 1000 in steps of 5; the value in between is 600 only when z
    // is 500, so the restore always has a different value to undo.
    for (int z = 5; z <= 1000; z += 5) {
        view->zoomControl()->SetValueSilent(z);
        view->resizeLabel(true);
        view->saveZoomState();
        view->zoomControl()->SetValueSilent(z == 500 ? 600 : 500);
        view->restoreZoomState();
        ASSERT_EQ(view->zoom(), z);
    }

    view->zoomControl()->SetValueSilent(300);
    view->fitButton()->setChecked(true);
    view->clearImage();
    EXPECT_EQ(view->zoom(), 100);
    EXPECT_FALSE(view->fitButton()->isChecked());
    EXPECT_TRUE(view->label()->pixmap().isNull());
}

TEST_F(ImagePreview, DragAndScrollToPoint)
{
    showImage(2000, 1600, 400, 300);
    QScrollBar* h = view->scrollArea()->horizontalScrollBar();
    QScrollBar* v = view->scrollArea()->verticalScrollBar();
    // From the initial positions 200 and 100, a drag of (40, 30) gives 240 and 130.
    view->cursorDrag(40, 30, 200, 100);
    EXPECT_EQ(h->value(), 240);
    EXPECT_EQ(v->value(), 130);

    // The arguments are fractions of the scroll range: 0 gives the start, 1 gives the maximum, and
    // 0.5 gives half.
    view->scrollToPoint(0, 0);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    view->scrollToPoint(1, 1);
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(v->value(), v->maximum());
    view->scrollToPoint(0.5f, 0.5f);
    EXPECT_EQ(h->value(), h->maximum() / 2);

    // The drag through the scroll area's own events.
    QSignalSpy drags(view->scrollArea(), &_QScrollArea::cursorDrag);
    QWidget* viewport = view->scrollArea()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->scrollArea()->viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 70), viewport->mapToGlobal(QPointF(60, 70)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->scrollArea()->viewport(), &move);
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(drags[0][0].toInt(), 40);
    EXPECT_EQ(drags[0][1].toInt(), 30);
    EXPECT_EQ(view->scrollArea()->dragDistanceSquared(), 2500);

    // While an application override cursor is set, moves produce no drag signal.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    QApplication::sendEvent(view->scrollArea()->viewport(), &move);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(drags.size(), 1) << "no drag while an override cursor is set";
}

TEST_F(ImagePreview, RightButtonSwapsTheImage)
{
    // The two pixmaps have different sizes, so the label's size shows which one is on display.
    fake.swapResult = QPixmap(30, 20);
    fake.swapSource = QPixmap(40, 10);
    QSignalSpy swaps(view->scrollArea(), &_QScrollArea::SigSwapImage);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->scrollArea()->viewport(), &press);
    EXPECT_EQ(view->label()->pixmap().size(), QSize(40, 10)) << "held: the original";
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->scrollArea()->viewport(), &release);
    EXPECT_EQ(view->label()->pixmap().size(), QSize(30, 20)) << "released: the result";
    ASSERT_EQ(swaps.size(), 2);
    EXPECT_TRUE(swaps[0][0].toBool());
    EXPECT_FALSE(swaps[1][0].toBool());
}

TEST_F(ImagePreview, ButtonsReachTheWindowByName)
{
    // The real-time state is saved here and restored at the end, because the steps below toggle
    // it.
    const bool realTime = view->realTimeButton()->isChecked();
    view->realTimeButton()->setChecked(false);
    view->previewModeButton()->setChecked(false);
    window->calls.clear();
    // Checking preview mode calls the window's slot first and then switches real time on, which
    // reaches the window's real-time slot; the refresh button is disabled while real time is on.
    view->previewModeButton()->setChecked(true);
    ASSERT_FALSE(window->calls.isEmpty());
    EXPECT_EQ(window->calls.first(), "window previewModeToggled 1") << "the window's slot runs first";
    EXPECT_TRUE(view->realTimeButton()->isChecked()) << "preview mode turns real time on";
    EXPECT_TRUE(window->calls.contains("window realTimeModeToggled 1"));
    EXPECT_EQ(view->previewModeButton()->property("iconName").toString(), "PreviewMode");
    EXPECT_FALSE(view->refreshButton()->isEnabled());

    view->realTimeModeClicked();
    EXPECT_FALSE(view->realTimeButton()->isChecked());
    // The icon name gets an "_off" suffix when the mode is off.
    EXPECT_EQ(view->realTimeButton()->property("iconName").toString(), "RealtimeMode_off");

    window->calls.clear();
    view->refreshButton()->setEnabled(true);
    view->refreshButton()->click();
    view->updateMirror();
    view->updateFlip();
    view->updateRotateLeft();
    view->updateRotateRight();
    view->additionalButton()->setChecked(true);
    // Action 15 is the crop button, which is visible only once the additional button is checked;
    // its click is expected to be the last entry in the list.
    qobject_cast<QPushButton*>(toolBar->widgetForAction(toolBar->actions()[15]))->click();
    EXPECT_EQ(window->calls, (QStringList{"refreshClicked", "Mirror", "Flip", "RotateLeft", "RotateRight", "OnImageCrop"}));
    view->realTimeButton()->setChecked(realTime);
}

TEST(ImagePreviewParent, MissingSlotsAreSkipped)
{
    EnsureEngineInitialised();
    QWidget plain;
    testing::internal::CaptureStdout();
    // The plain parent has none of the named slots and no tool bar is given; each missing slot is
    // printed to stdout and skipped, and the buttons still work.
    auto* view = new HDRImagePreview(&plain, nullptr);
    view->updateMirror();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("slot not available: previewModeToggled(bool)"), std::string::npos) << log;
    EXPECT_NE(log.find("slot not available: Mirror()"), std::string::npos) << log;
    view->previewModeButton()->click();   // nothing breaks
}

TEST_F(ImagePreview, RefreshProtocol)
{
    // Each step gives: the value passed, whether the lock is set first, the expected button state
    // afterwards, and the expected deselect count afterwards.
    struct Step { bool enabled; bool lock; bool buttonAfter; int deselectedAfter; };
    // From a change count of 0: the third enabling call deselects the timeline.
    const Step steps[] = {
        {true, false, true, 0}, {false, false, false, 0}, {true, false, true, 0},
        {false, true, true, 0},   // locked: the button keeps its state, the lock is cleared
        {false, false, false, 0}, // the next call changes it again
        {true, false, true, 1},   // the third enabling call
        {true, false, true, 2},
    };
    view->refreshButton()->setEnabled(false);
    int calls = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(calls);
        // The lock is set only before a disabling call: that call leaves the button enabled, and
        // the following disabling call takes effect.
        if (s.lock) view->setRefreshLock(true);
        view->setRefreshEnabled(s.enabled);
        calls += s.enabled;
        EXPECT_EQ(view->isRefreshButtonEnabled(), s.buttonAfter);
        EXPECT_EQ(fake.deselected, s.deselectedAfter);
        // The save-project and window-title counters grow only with enabling calls, once each.
        EXPECT_EQ(fake.saveEnabled, calls);
        EXPECT_EQ(fake.titles, calls);
    }
    // Setting the fake's counter to 2 makes its next increment return 3, the same value it reached
    // on the table's third enabling call, and the timeline is deselected again.
    fake.count = 2;
    fake.deselected = 0;
    view->setRefreshEnabled(true);
    EXPECT_EQ(fake.deselected, 1) << "right after an undo point the first call deselects";
}

TEST_F(ImagePreview, LimitsQualityAndFrameColour)
{
    QSignalSpy limits(view, &HDRImagePreview::showLimitsClicked);
    // The limits action is hidden until showLimitsButton shows it; checking the button and
    // updating sets the global flag to 1 and emits one signal, and hiding resets the flag, the
    // check and the visibility.
    view->showLimitsButton();
    EXPECT_TRUE(view->showLimitsAction()->isVisible());
    view->showLimitsButtonWidget()->setChecked(true);
    view->updateShowLimits();
    EXPECT_EQ(MP_UI_GetShowLimits(), 1);
    EXPECT_EQ(limits.size(), 1);
    view->hideLimitsButton();
    EXPECT_EQ(MP_UI_GetShowLimits(), 0);
    EXPECT_FALSE(view->showLimitsButtonWidget()->isChecked());
    EXPECT_FALSE(view->showLimitsAction()->isVisible());

    view->displayQualityButton()->setChecked(false);
    view->updateDisplayQuality();
    EXPECT_EQ(MP_UI_GetDisplayQuality(), 0);
    view->displayQualityButton()->setChecked(true);
    view->updateDisplayQuality();
    EXPECT_EQ(MP_UI_GetDisplayQuality(), 1);

    // The border colour is a static shared by all tests, so it is saved here and copied back at
    // the end.
    const unsigned char keep[3] = {IExposure::s_PreviewBorderColor[0], IExposure::s_PreviewBorderColor[1],
                                   IExposure::s_PreviewBorderColor[2]};
    IExposure::s_PreviewBorderColor[0] = 200;
    IExposure::s_PreviewBorderColor[1] = 30;
    IExposure::s_PreviewBorderColor[2] = 30;
    showImage(10, 10);
    fake.sheets.clear();
    view->updateFrameColor(true);
    view->updateFrameColor(false);
    // The frame on uses rgb() built from the border colour, and the frame off uses the background
    // placeholder; placeholders stay unreplaced because the fake returns sheets unchanged.
    EXPECT_EQ(fake.sheets, (QStringList{
                               "QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: rgb(200, 30, 30); }",
                               "QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: #STYLE_BACKGROUND; }"}));
    std::copy(keep, keep + 3, IExposure::s_PreviewBorderColor);
}

TEST_F(ImagePreview, ResetControls)
{
    view->showLimitsButton();
    view->showLimitsButtonWidget()->setChecked(true);
    // Every control is put away from its default first, so each expectation below shows what
    // resetControls restores.
    MP_UI_SetShowLimits(1);
    view->displayQualityButton()->setChecked(false);
    MP_UI_SetDisplayQuality(0);
    view->fitButton()->setChecked(true);
    view->setPreviewModeButtonVisible(false);
    view->resetControls();
    CRuntimeState* runtime = CRuntimeState::GetInstance();
    EXPECT_TRUE(toolBar->actions()[1]->isVisible()) << "the preview-mode button is shown again";
    EXPECT_EQ(view->previewModeButton()->isChecked(), bool(runtime->m_bPreviewMode));
    EXPECT_EQ(view->realTimeButton()->isChecked(), bool(runtime->m_bRealTimeMode));
    EXPECT_EQ(view->refreshButton()->isEnabled(), !runtime->m_bRealTimeMode);
    EXPECT_FALSE(view->fitButton()->isChecked());
    EXPECT_TRUE(view->displayQualityButton()->isChecked());
    EXPECT_EQ(MP_UI_GetDisplayQuality(), 1);
    EXPECT_FALSE(view->showLimitsButtonWidget()->isChecked());
    EXPECT_EQ(MP_UI_GetShowLimits(), 0);
    EXPECT_FALSE(view->showLimitsAction()->isVisible());
}

TEST_F(ImagePreview, LabelReportsPointsColoursAndWheel)
{
    QPixmap pixmap(50, 40);
    pixmap.fill(QColor(10, 20, 30));
    view->setImage(pixmap);
    _QPreviewLabel* label = view->label();
    // The label is twice the pixmap's size, so (21,33) maps to (21/2, 33/2) = (10,16); 0x0A141E is
    // the fill colour (10,20,30) with alpha masked off.
    label->resize(100, 80);   // twice the pixmap
    QSignalSpy moves(label, &_QPreviewLabel::moveSignal);
    QSignalSpy wheels(label, &_QPreviewLabel::wheelZoom);
    QSignalSpy leaves(label, &_QPreviewLabel::leaveSignal);
    QMouseEvent move(QEvent::MouseMove, QPointF(21, 33), QPointF(21, 33), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toPoint(), QPoint(10, 16));
    EXPECT_EQ(moves[0][1].value<QRgb>() & 0xFFFFFFu, 0x0A141Eu);

    QWheelEvent wheel(QPointF(21, 33), QPointF(21, 33), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(label, &wheel);
    ASSERT_EQ(wheels.size(), 1);
    EXPECT_EQ(wheels[0][0].toInt(), 120);
    EXPECT_EQ(wheels[0][1].toPoint(), QPoint(10, 16));

    // Enter and leave toggle the inside flag, and only the leave emits a signal.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(label, &enter);
    EXPECT_TRUE(label->isMouseInside());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->isMouseInside());
    EXPECT_EQ(leaves.size(), 1);

    // Once cleared, the label has no pixmap, so moves and wheel events send nothing.
    view->clearImage();
    QApplication::sendEvent(label, &move);
    QApplication::sendEvent(label, &wheel);
    EXPECT_EQ(moves.size(), 1) << "no pixmap, no report";
    EXPECT_EQ(wheels.size(), 1);
}

TEST_F(ImagePreview, StatusBar)
{
    // The dock is reported visible and each radar update is recorded, so the test can check the
    // position passed to it.
    struct Radar : FakeMainWindow {
        bool IsPostProcessingDockVisible() const override { return true; }
        void updateRadar(float rx, float ry) override { calls.push_back({rx, ry}); }
        std::vector<std::pair<float, float>> calls;
    } radar;
    MainWindowServices::setInstance(&radar);
    view->updateStatusBar(QPoint(10, 20), qRgb(255, 0, 128));
    EXPECT_TRUE(view->statusLabel(0)->text().isEmpty()) << "no series: nothing changes";

    CExposureSeries series;
    // The series owns the exposure once it is added, so it is not deleted here.
    auto* master = new CExposure;   // the series owns it
    master->m_iWidth = 6000;
    master->m_iHeight = 4000;
    master->m_iPreviewWidth = 3000;
    master->m_iPreviewHeight = 2000;
    master->m_strFilePath = "/data/bild.jpg";
    master->m_iISO = 200;
    master->m_strModel = "TK-1";
    master->m_fAvgLuminance = 0.5f;
    series.AddBatchExposure(master);
    series.UpdateMaster();
    ASSERT_EQ(series.GetMaster(), master);

    CRuntimeState* runtime = CRuntimeState::GetInstance();
    const bool preview = runtime->m_bPreviewMode;
    runtime->m_bPreviewMode = false;
    view->updateStatusBar(QPoint(10, 20), qRgb(255, 0, 128));
    // 6000 x 4000 = 24,000,000 pixels, which gives 24.00 megapixels; the radar gets the pixel
    // centre as a fraction: (10+0.5)/6000 and (20+0.5)/4000.
    EXPECT_EQ(view->statusLabel(0)->text(), QString::fromUtf8("/data/bild.jpg - 6000x4000 Pixel (24.00 Abkürzung Megapixel)"));
    EXPECT_EQ(view->statusLabel(1)->text(), " - ISO 200 - TK-1");
    EXPECT_EQ(view->statusLabel(2)->text(), "Position");
    EXPECT_EQ(view->statusLabel(3)->text(), "(10,20) -");
    EXPECT_EQ(view->statusLabel(4)->text(), "255");
    EXPECT_EQ(view->statusLabel(5)->text(), "0");
    EXPECT_EQ(view->statusLabel(6)->text(), "128");
    EXPECT_EQ(view->statusLabel(7)->styleSheet(),
              "QLabel { background: rgb(255, 0, 128); border: 1px solid; border-color: #6f6f7f; }");
    ASSERT_EQ(radar.calls.size(), 1u);
    EXPECT_FLOAT_EQ(radar.calls[0].first, 10.5f / 6000.0f);
    EXPECT_FLOAT_EQ(radar.calls[0].second, 20.5f / 4000.0f);

    runtime->m_bPreviewMode = true;
    view->updateStatusBar(QPoint(10, 20), qRgb(1, 2, 3));
    // In preview mode the 3000-wide preview is scaled to the 6000-wide image: (10+0.5)·2 = 21 and
    // (20+0.5)·2 = 41.
    EXPECT_EQ(view->statusLabel(3)->text(), "(21,41) -") << "preview pixels refer to the full image";

    struct Camera { int iso; const char* model; const char* text; };
    // An ISO of -1 and an empty model are both left out, while an ISO of 0 is still shown.
    const Camera cameras[] = {{-1, "", ""}, {0, "", " - ISO 0"}, {-1, "TK-1", " - TK-1"}};
    for (const Camera& c : cameras) {
        master->m_iISO = c.iso;
        master->m_strModel = c.model;
        view->updateStatusBar(QPoint(1, 1), 0);
        EXPECT_EQ(view->statusLabel(1)->text(), c.text);
    }

    // Clearing empties the seven text labels and the colour swatch's style sheet.
    view->clearStatusBar();
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(view->statusLabel(i)->text().isEmpty()) << i;
    EXPECT_TRUE(view->statusLabel(7)->styleSheet().isEmpty());
    runtime->m_bPreviewMode = preview;
    MainWindowServices::setInstance(&fake);
}

TEST_F(ImagePreview, GreyPaintAndPlaybackStrip)
{
    QPixmap pixmap(20, 10);
    pixmap.fill(QColor(200, 100, 50));
    view->setImage(pixmap);
    fake.grey = true;
    // Grabbing paints the label; 126 matches (200·11 + 100·16 + 50·5)/32 = 4050/32, truncated.
    QImage shot = view->label()->grab().toImage();
    EXPECT_EQ(shot.pixel(5, 5), qRgb(126, 126, 126));
    fake.grey = false;
    shot = view->label()->grab().toImage();
    EXPECT_EQ(shot.pixel(5, 5), qRgb(200, 100, 50));

    // While the slider is dragging, each paint advances the strip by one; once dragging stops, the
    // next paint returns it to 0.
    MP_UI_SetSliderDragging(1);
    view->label()->grab();
    view->label()->grab();
    EXPECT_EQ(view->label()->stripOffset(), 2) << "every paint during a playback moves the strip";
    MP_UI_SetSliderDragging(0);
    view->label()->grab();
    EXPECT_EQ(view->label()->stripOffset(), 0);

}

TEST(PreviewLabelTexts, ThumbnailLines)
{
    struct Case { int mode; float progress, elapsed; const char* first; const char* second; const char* third; };
    const Case cases[] = {
        {1, 0.5f, 10000, "Vorschaubilder werden erzeugt ...  50%", ". . . . . Bitte einen Moment Geduld . . . . .",
         "verbleibende Berechnungszeit: 12 Sekunden"},
        {2, 0.0f, 5000, "Galerie wird erstellt ...   0%", "ESC zum abbrechen", ""},
        {1, 0.5f, 60000, nullptr, nullptr, "verbleibende Berechnungszeit: 1 Minute 7 Sekunden"},
        {1, 0.5f, 120000, nullptr, nullptr, "verbleibende Berechnungszeit: 2 Minuten 13 Sekunden"},
        {3, 0.5f, 1000, "", "", "verbleibende Berechnungszeit: 2 Sekunden"},
    };
    for (const Case& c : cases) {
        // A null expectation skips checking that line; mode 2 leaves the third line empty, and
        // mode 3 empties the first two.
        const QStringList lines = PreviewThumbnailTexts(c.mode, c.progress, c.elapsed);
        ASSERT_EQ(lines.size(), 3);
        if (c.first) {
            EXPECT_EQ(lines[0], QString::fromUtf8(c.first));
        }
        if (c.second) {
            EXPECT_EQ(lines[1], QString::fromUtf8(c.second));
        }
        EXPECT_EQ(lines[2], QString::fromUtf8(c.third));
    }
    EXPECT_EQ(PreviewDeGhostText(1), QString::fromUtf8("Geisterbild Optimierung wird durchgeführt"));
    EXPECT_TRUE(PreviewDeGhostText(2).isEmpty());
}

TEST(PreviewLabelTexts, BandsAndGrey)
{
    // e = max(0, a_h - l_h) widens the band when the label is shorter than the area.
    EXPECT_EQ(PreviewTextBand(800, 600, 500, 42, QPoint(2, 2)), QRect(QPoint(2, 32), QPoint(802, 60 + 100 + 42 + 2)));
    // The label is taller than the area, so e = 0, and with the last argument 0 the band runs from
    // 28 to 58 at an offset of −2.
    EXPECT_EQ(PreviewTextBand(800, 600, 900, 0, QPoint(-2, -2)), QRect(QPoint(-2, 28), QPoint(798, 58)));

    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(200, 100, 50));
    image.setPixel(1, 0, qRgba(255, 255, 255, 10));
    const QImage grey = PreviewGreyImage(image);
    EXPECT_EQ(grey.pixel(0, 0), qRgb(126, 126, 126));
    // The grey image is fully opaque even where the source pixel had an alpha of 10.
    EXPECT_EQ(qAlpha(grey.pixel(1, 0)), 255);
}

}   // namespace

#include "image_preview_test.moc"
