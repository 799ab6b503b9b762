/*
 * Tests the application object's filter, which holds back user input while the engine is busy, and
 * its handling of file-open events. Each case sets the engine's slider-dragging and thumbnail-mode
 * flags through BusyScope. BusyScope also clears the escape flag, and restores all three on
 * leaving, so no case carries busy state into the next. Events are built fresh by the EventCase
 * factories and sent to a RecordingWidget, whose record shows whether the filter let them through.
 * The tests need the program's HDRApplication as qApp, which the first test checks.
 */
#include "hdr_application.h"

#include "engine/core/mp_state.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileOpenEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Records the kinds of event that reach it and handles them itself.
class RecordingWidget : public QWidget
{
public:
    RecordingWidget() { setAcceptDrops(true); }   // drops are delivered only to widgets that take them
    std::vector<QEvent::Type> received;
    // Every event is recorded and reported handled, so no default widget handling runs and the
    // record is the only trace of what reached the widget.
    bool event(QEvent* e) override
    {
        received.push_back(e->type());
        return true;
    }
};

// Makes the engine busy the one way or the other for a scope, and clears the escape flag around it.
class BusyScope
{
public:
    // Escape is cleared first, so a flag left over from an earlier case cannot count as set by
    // this one.
    BusyScope(int sliderDragging, int thumbnailMode)
    {
        MP_UI_SetEscapePressed(0);
        MP_UI_SetSliderDragging(sliderDragging);
        MP_UI_SetThumbnailMode(thumbnailMode);
    }
    // This also runs when a failed ASSERT leaves the scope early, so later tests start idle.
    ~BusyScope()
    {
        MP_UI_SetSliderDragging(0);
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetEscapePressed(0);
    }
};

struct EventCase
{
    const char* what;
    // A factory instead of an event, so each send gets a new event that no earlier send has
    // touched.
    std::function<std::unique_ptr<QEvent>()> make;
};

const QPointF kAt(5, 5);

// Input the filter must hold back while busy. Key release is swallowed, while a key press of A is
// listed with the window events, because the filter lets it pass.
std::vector<EventCase> UserInputEvents()
{
    return {
        {"mouse press", [] { return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, kAt, kAt, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier); }},
        {"mouse release", [] { return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, kAt, kAt, Qt::LeftButton, Qt::NoButton, Qt::NoModifier); }},
        {"double click", [] { return std::make_unique<QMouseEvent>(QEvent::MouseButtonDblClick, kAt, kAt, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier); }},
        {"wheel", [] { return std::make_unique<QWheelEvent>(kAt, kAt, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false); }},
        {"key release", [] { return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier); }},
        {"context menu", [] { return std::make_unique<QContextMenuEvent>(QContextMenuEvent::Mouse, QPoint(5, 5)); }},
    };
}

// Events that must reach the widget even while the engine is busy.
std::vector<EventCase> WindowSystemEvents()
{
    return {
        {"paint", [] { return std::make_unique<QPaintEvent>(QRect(0, 0, 4, 4)); }},
        {"resize", [] { return std::make_unique<QResizeEvent>(QSize(20, 20), QSize(10, 10)); }},
        {"move", [] { return std::make_unique<QMoveEvent>(QPoint(3, 3), QPoint(1, 1)); }},
        {"leave", [] { return std::make_unique<QEvent>(QEvent::Leave); }},
        {"close", [] { return std::make_unique<QCloseEvent>(); }},
        {"update request", [] { return std::make_unique<QEvent>(QEvent::UpdateRequest); }},
        {"hover leave", [] { return std::make_unique<QHoverEvent>(QEvent::HoverLeave, kAt, kAt, kAt); }},
        {"key press of A", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier); }},
    };
}

// The record is cleared first, so true means that this one event reached the widget's event().
bool Reaches(RecordingWidget& widget, const EventCase& c)
{
    widget.received.clear();
    std::unique_ptr<QEvent> e = c.make();
    QCoreApplication::sendEvent(&widget, e.get());
    return !widget.received.empty();
}

struct BusyWay
{
    const char* what;
    int sliderDragging;
    int thumbnailMode;
};
// The two flags that each make the engine busy on their own.
const BusyWay kBusyWays[] = {{"slider dragged", 1, 0}, {"previews rendered", 0, 1}};

}  // namespace

TEST(BusyInputFilter, TheApplicationObjectIsTheProgramsOwn)
{
    ASSERT_NE(qobject_cast<HDRApplication*>(qApp), nullptr);
}

TEST(BusyInputFilter, EngineBusyState)
{
    struct Case
    {
        int sliderDragging, thumbnailMode;
        bool busy;
    };
    // In these cases, busy means slider dragging of exactly 1 or a positive thumbnail mode:
    // dragging 2 and thumbnail mode -1 both count as idle.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {0, 1, true}, {0, 3, true}, {0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dragging " << c.sliderDragging << ", thumbnails " << c.thumbnailMode);
        BusyScope scope(c.sliderDragging, c.thumbnailMode);
        EXPECT_EQ(HDRApplication::IsEngineBusy(), c.busy);
    }
}

TEST(BusyInputFilter, UserInputIsSwallowedWhileBusyAndWindowEventsPass)
{
    RecordingWidget widget;
    for (const BusyWay& way : kBusyWays) {
        SCOPED_TRACE(way.what);
        BusyScope scope(way.sliderDragging, way.thumbnailMode);
        for (const EventCase& c : UserInputEvents()) {
            SCOPED_TRACE(c.what);
            EXPECT_FALSE(Reaches(widget, c));
        }
        for (const EventCase& c : WindowSystemEvents()) {
            SCOPED_TRACE(c.what);
            EXPECT_TRUE(Reaches(widget, c));
        }
    }
}

TEST(BusyInputFilter, EscapeSetsTheEscapeFlagAndIsSwallowedWhileBusy)
{
    RecordingWidget widget;
    for (const BusyWay& way : kBusyWays) {
        SCOPED_TRACE(way.what);
        BusyScope scope(way.sliderDragging, way.thumbnailMode);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        widget.received.clear();
        QCoreApplication::sendEvent(&widget, &escape);
        EXPECT_TRUE(widget.received.empty());
        // While busy, Escape is swallowed but sets the engine's escape flag to 1, which BusyScope
        // clears again before the next way.
        EXPECT_EQ(MP_UI_GetEscapePressed(), 1);
    }
    // Not busy: Escape reaches the widget and sets nothing.
    BusyScope idle(0, 0);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    widget.received.clear();
    QCoreApplication::sendEvent(&widget, &escape);
    // The record is searched instead of compared whole, so other events recorded next to the key
    // press do not fail the test.
    EXPECT_NE(std::find(widget.received.begin(), widget.received.end(), QEvent::KeyPress), widget.received.end());
    EXPECT_EQ(MP_UI_GetEscapePressed(), 0);
}

TEST(BusyInputFilter, TimersQueuedCallsAndDeferredDeletesGoOnWhileBusy)
{
    for (const BusyWay& way : kBusyWays) {
        SCOPED_TRACE(way.what);
        BusyScope scope(way.sliderDragging, way.thumbnailMode);
        bool timerFired = false, queuedRan = false;
        QObject target;
        QTimer timer;   // a real timer event, not the queued call a zero single-shot becomes
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] { timerFired = true; });
        timer.start(0);
        // A queued functor call arrives as a posted event, not as input, and must still run while
        // busy.
        QMetaObject::invokeMethod(&target, [&] { queuedRan = true; }, Qt::QueuedConnection);
        // Bounded: a swallowed event must fail the test, not hang it.
        for (int i = 0; i < 200 && !(timerFired && queuedRan); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(timerFired);
        EXPECT_TRUE(queuedRan);

        QPointer<QObject> doomed = new QObject;
        doomed->deleteLater();
        // Only the DeferredDelete posted for doomed is delivered, at once, so the QPointer shows
        // whether the filter let it through.
        QCoreApplication::sendPostedEvents(doomed, QEvent::DeferredDelete);
        EXPECT_TRUE(doomed.isNull());
    }
}

TEST(BusyInputFilter, EveryEventPassesWhileNotBusy)
{
    RecordingWidget widget;
    // Slider dragging of 2 does not make the engine busy, so all input passes just as when idle.
    for (const BusyWay& way : {BusyWay{"idle", 0, 0}, BusyWay{"slider played back (2)", 2, 0}}) {
        SCOPED_TRACE(way.what);
        BusyScope scope(way.sliderDragging, way.thumbnailMode);
        for (const EventCase& c : UserInputEvents()) {
            SCOPED_TRACE(c.what);
            EXPECT_TRUE(Reaches(widget, c));
        }
    }
}

// Qt delivers drag and drop events only along a real drag, so the filter's answer is asked directly.
TEST(BusyInputFilter, DragAndDropIsSwallowedOnlyWhileBusy)
{
    auto* app = qobject_cast<HDRApplication*>(qApp);
    ASSERT_NE(app, nullptr);
    QWidget widget;
    QMimeData mime;
    QDropEvent drop(kAt, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QDragMoveEvent move(kAt.toPoint(), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    struct Case
    {
        const char* what;
        int sliderDragging, thumbnailMode;
        bool swallowed;
    };
    for (const Case& c : {Case{"idle", 0, 0, false}, Case{"slider dragged", 1, 0, true}, Case{"previews", 0, 1, true}}) {
        SCOPED_TRACE(c.what);
        BusyScope scope(c.sliderDragging, c.thumbnailMode);
        // eventFilter's result says whether the event is swallowed: true for both ways of being
        // busy, false when idle.
        EXPECT_EQ(app->eventFilter(&widget, &drop), c.swallowed);
        EXPECT_EQ(app->eventFilter(&widget, &move), c.swallowed);
    }
}

TEST(ApplicationEvents, FileOpenStoresThePathAndCountsAsHandled)
{
    auto* app = qobject_cast<HDRApplication*>(qApp);
    ASSERT_NE(app, nullptr);
    // A path with a blank, to show that it is stored unchanged.
    QFileOpenEvent open(QStringLiteral("/tmp/Bilder/a b.jpg"));
    EXPECT_EQ(open.type(), QEvent::Type(116));
    // sendEvent returns the application's answer, so true means that the file open counts as
    // handled.
    EXPECT_TRUE(QCoreApplication::sendEvent(app, &open));
    EXPECT_EQ(app->FileOpenPath(), QStringLiteral("/tmp/Bilder/a b.jpg"));
}
