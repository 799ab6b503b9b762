/*
 * Tests CGlobalState, an application-wide capture that offers input events to an
 * IGlobalStateReceiver. Create installs a capture and calls EnterState. Mouse button and key
 * events are then offered to FilterEvent: false consumes the event, and true ends the capture with
 * LeaveState and lets that event through. Resize, paint, wheel, hover and mouse move events are
 * not offered. A second Create replaces the running capture without LeaveState, and Destroy
 * removes it; the fixture calls Destroy after each test so no capture carries into the next.
 */
#include "foundation/gui/global_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>
#include <QWindow>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A receiver that records what it is asked and answers with a fixed choice.
struct RecordingReceiver : IGlobalStateReceiver
{
    void EnterState() override { ++entered; }
    void LeaveState() override { ++left; }
    // Records the event type and the object it was offered for. The returned endCapture chooses
    // between consuming the event and ending the capture.
    bool FilterEvent(QObject* watched, QEvent* event) override
    {
        seen.push_back(event->type());
        asked.push_back(watched);
        return endCapture;
    }
    int entered = 0;
    int left = 0;
    bool endCapture = false;
    std::vector<QEvent::Type> seen;
    std::vector<QObject*> asked;
};

// A widget that counts the input events it receives.
class CountingWidget : public QWidget
{
public:
    int presses = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        QWidget::keyPressEvent(event);
    }
};

class GlobalStateTest : public ::testing::Test
{
protected:
    // Ensures a capture left running by a test cannot swallow input in the following test.
    void TearDown() override { CGlobalState::Destroy(); }
};

TEST_F(GlobalStateTest, ConsumedKeyPressReachesNoWidget)
{
    CountingWidget widget;
    RecordingReceiver receiver;
    CGlobalState::Create(&receiver);
    EXPECT_EQ(receiver.entered, 1);
    // keyClick sends a press and a release. Both are offered and both are consumed, so the widget
    // counts no key.
    QTest::keyClick(&widget, Qt::Key_A);
    EXPECT_EQ(widget.keys, 0);
    ASSERT_EQ(receiver.seen.size(), 2u);
    EXPECT_EQ(receiver.seen[0], QEvent::KeyPress);
    EXPECT_EQ(receiver.seen[1], QEvent::KeyRelease);
    EXPECT_EQ(receiver.left, 0);
}

TEST_F(GlobalStateTest, EndingClickReachesWidgetAndNextClickIsNotSeen)
{
    CountingWidget widget;
    RecordingReceiver receiver;
    receiver.endCapture = true;
    CGlobalState::Create(&receiver);
    // The receiver ends the capture on this first press, so the press still reaches the widget.
    // The following release and press are neither offered nor blocked.
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(receiver.left, 1);
    EXPECT_EQ(widget.presses, 1);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(widget.presses, 2);
    // The ended capture stays allocated until the next Create or Destroy.
    EXPECT_NE(CGlobalState::instance(), nullptr);
}

TEST_F(GlobalStateTest, InputThroughTheWindowIsJudgedAtItsWidget)
{
    // A person's click and key reach the top-level window first, then the widget under the mouse or with the
    // focus: the receiver is asked once, about the widget.
    for (const bool end : {false, true}) {
        SCOPED_TRACE(end ? "the receiver ends the capture" : "the receiver consumes");
        QWidget top;
        top.resize(120, 80);
        auto* child = new CountingWidget;
        child->setParent(&top);
        child->setGeometry(40, 20, 50, 40);
        child->setFocusPolicy(Qt::StrongFocus);
        top.show();
        top.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
        QWindow* window = top.windowHandle();
        ASSERT_NE(window, nullptr);
        RecordingReceiver receiver;
        receiver.endCapture = end;
        CGlobalState::Create(&receiver);
        // Sent to the QWindow at 60,30, which lies inside the child's rectangle from 40,20 to
        // 89,59.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(60, 30));
        ASSERT_EQ(receiver.seen, std::vector<QEvent::Type>{QEvent::MouseButtonPress});
        EXPECT_EQ(receiver.asked, std::vector<QObject*>{child});
        EXPECT_EQ(receiver.left, end ? 1 : 0);
        EXPECT_EQ(child->presses, end ? 1 : 0);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(60, 30));
        if (!end) {
            // Gives the child the focus so the window passes the key events on to it.
            child->setFocus();
            QTest::keyClick(window, Qt::Key_A);
            EXPECT_EQ(receiver.seen, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                                 QEvent::KeyPress, QEvent::KeyRelease}));
            for (QObject* asked : receiver.asked)
                EXPECT_EQ(asked, child);
            EXPECT_EQ(child->keys, 0);
        }
        // Destroyed inside the loop so the second pass starts without a capture.
        CGlobalState::Destroy();
    }
}

TEST_F(GlobalStateTest, OtherEventKindsPassUntold)
{
    CountingWidget widget;
    widget.resize(20, 20);
    RecordingReceiver receiver;
    CGlobalState::Create(&receiver);
    // Events of other kinds are sent straight to the widget. None of them may be offered to the
    // receiver.
    QResizeEvent resize(QSize(30, 30), QSize(20, 20));
    QCoreApplication::sendEvent(&widget, &resize);
    QPaintEvent paint(QRect(0, 0, 5, 5));
    QCoreApplication::sendEvent(&widget, &paint);
    QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &wheel);
    QHoverEvent hover(QEvent::HoverMove, QPointF(2, 2), QPointF(2, 2), QPointF(1, 1));
    QCoreApplication::sendEvent(&widget, &hover);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    EXPECT_TRUE(receiver.seen.empty());
}

TEST_F(GlobalStateTest, NewCaptureReplacesRunningOneSilently)
{
    CountingWidget widget;
    RecordingReceiver first;
    RecordingReceiver second;
    CGlobalState::Create(&first);
    // The first receiver gets no LeaveState and sees nothing afterwards. Only the second one is
    // asked.
    CGlobalState::Create(&second);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(second.entered, 1);
    EXPECT_NE(CGlobalState::instance(), nullptr);
    QTest::keyClick(&widget, Qt::Key_B);
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen.size(), 2u);
    EXPECT_EQ(widget.keys, 0);
}

TEST_F(GlobalStateTest, DestroyEmptiesInstanceAndStopsCapture)
{
    CountingWidget widget;
    RecordingReceiver receiver;
    CGlobalState::Create(&receiver);
    CGlobalState::Destroy();
    EXPECT_EQ(CGlobalState::instance(), nullptr);
    // Without a capture the key reaches the widget normally.
    QTest::keyClick(&widget, Qt::Key_C);
    EXPECT_EQ(widget.keys, 1);
    EXPECT_TRUE(receiver.seen.empty());
    CGlobalState::Destroy();   // a second call finds nothing to delete
    EXPECT_EQ(CGlobalState::instance(), nullptr);
}

}  // namespace
