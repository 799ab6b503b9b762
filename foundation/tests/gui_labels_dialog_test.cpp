/*
 * Checks the image-label base classes and the dialog base on widgets that are built but not placed
 * in any window. The label tests first pass each label through Prepare, which makes its contents
 * rectangle equal its fixed size. They then check the image area left inside the margin, how
 * widget points map to normalised image coordinates, the pixmap rectangles, the colours fetched
 * through the resolver and the one-pixel border that DrawBorder paints. The dialog tests replace
 * the modal loop with a MessageAnswerHook::ScopedModal callback that shows the dialog, runs an
 * action and returns its result, while StdoutCapture records what Show and CloseControlled print.
 * The last test runs the real modal loop, ended by timers.
 */
#include "gui/dialog.h"
#include "gui/image_labels.h"
#include "gui_test_support.h"
#include "message_answer_hook.h"
#include "test_doubles.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// ---- Image label bases ---------------------------------------------------------------------------------

namespace {

// Removes the frame and the contents margins before fixing the size, so a w by h label reports
// exactly that rectangle and every image area below follows from the margin alone.
template <class L>
void Prepare(L& label, int w, int h)
{
    label.setFrameShape(QFrame::NoFrame);
    label.setContentsMargins(0, 0, 0, 0);
    label.setFixedSize(w, h);
}

}  // namespace

TEST(ImageLabels, AreasAndMapping)
{
    GUI::CBaseLabel label(nullptr);
    Prepare(label, 100, 50);
    label.SetMargin(10.0f);
    EXPECT_EQ(label.GetContentsRectF(), QRectF(0, 0, 100, 50));
    // With a 100x50 label and a margin of 10, the image area is 100 - 2*10 by 50 - 2*10, that is
    // 80x30 at (10,10).
    EXPECT_EQ(label.GetImageArea(), QRectF(10, 10, 80, 30));
    label.SetMargin(25.0f);
    // The height left by a margin of 25 is 50 - 2*25 = 0, so the whole area becomes the empty
    // rectangle rather than one with a negative size.
    EXPECT_EQ(label.GetImageArea(), QRectF(0, 0, 0, 0)) << "2 x 25 is not smaller than 50";
    // A negative margin is stored as 0, which leaves the full 100x50 as image area for the mapping
    // cases below.
    label.SetMargin(-3.0f);
    EXPECT_EQ(label.GetMargin(), 0.0f);

    struct MapCase { QPointF in; QPointF out; };
    // These cases use the full 100x50 area: (50,25) maps to (0.5,0.5) and (25,40) to (25/100,
    // 40/50) = (0.25,0.8), while (150,-5) lies outside and is clamped to (1,0).
    const MapCase maps[] = {{{150, -5}, {1, 0}}, {{50, 25}, {0.5, 0.5}}, {{25, 40}, {0.25, 0.8}}};
    for (const MapCase& c : maps) {
        SCOPED_TRACE(testing::Message() << c.in.x() << "," << c.in.y());
        EXPECT_EQ(label.MapToImage(c.in), c.out);
        // The integer overload must agree with the float one; every input here is a whole number,
        // so toPoint loses nothing.
        EXPECT_EQ(label.MapToImage(c.in.toPoint()), c.out);
    }
    GUI::CBaseLabel empty(nullptr);
    Prepare(empty, 0, 0);
    // A label of size zero has no area to divide by, and the mapping is expected to return the
    // origin instead.
    EXPECT_EQ(empty.MapToImage(QPointF(3, 4)), QPointF(0, 0));

    GUI::iCBaseLabel ilabel(nullptr);
    Prepare(ilabel, 100, 50);
    ilabel.SetMargin(10);
    // The integer variant works with QRect, whose right and bottom edges are inclusive, so 100x50
    // ends at (99,49) and the area inside a margin of 10 ends at (89,39).
    EXPECT_EQ(ilabel.GetContentsRect(), QRect(QPoint(0, 0), QPoint(99, 49)));
    EXPECT_EQ(ilabel.GetImageArea(), QRect(QPoint(10, 10), QPoint(89, 39)));
    ilabel.SetMargin(25);
    EXPECT_TRUE(ilabel.GetImageArea().isNull());
    ilabel.SetMargin(-3);
    EXPECT_EQ(ilabel.GetMargin(), 0);
    // The margin of -3 again becomes 0, so (50,25) is the centre of 100x50 and (200,-1) is clamped
    // to (1,0).
    EXPECT_EQ(ilabel.MapToImage(QPoint(50, 25)), QPointF(0.5, 0.5));
    EXPECT_EQ(ilabel.MapToImage(QPoint(200, -1)), QPointF(1, 0));
    GUI::iCBaseLabel iempty(nullptr);
    Prepare(iempty, 0, 0);
    EXPECT_EQ(iempty.MapToImage(QPoint(3, 4)), QPointF(0, 0));
}

TEST(ImageLabels, PixmapRectangles)
{
    GUI::CBaseLabel label(nullptr);
    GUI::iCBaseLabel ilabel(nullptr);
    // Before any pixmap is set, both rectangles are empty.
    EXPECT_EQ(label.GetPixmapRectF(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(ilabel.GetPixmapRect().isNull());
    QPixmap pm(40, 30);
    pm.fill(Qt::gray);
    label.setPixmap(pm);
    ilabel.setPixmap(pm);
    EXPECT_EQ(label.GetPixmapRectF(), QRectF(0, 0, 40, 30));
    // The same 40x30 pixmap gives inclusive corners (0,0) and (39,29) in the integer variant.
    EXPECT_EQ(ilabel.GetPixmapRect(), QRect(QPoint(0, 0), QPoint(39, 29)));
}

TEST(ImageLabels, InterfaceColours)
{
    GUI::CBaseLabel label(nullptr);
    GUI::iCBaseLabel ilabel(nullptr);
    // Outside a ScopedResolver there is nothing to look the colour up in, and the getter falls
    // back to black.
    EXPECT_EQ(label.GetBackgroundColor(), QColor(0, 0, 0)) << "no main window";
    {
        // ScopedResolver installs a test resolver for the lifetime of this block; the expected
        // colours are the answers it gives.
        ScopedResolver scoped;
        EXPECT_EQ(label.GetBackgroundColor(), QColor(0x28, 0x28, 0x28));
        EXPECT_EQ(label.GetBackgroundColor2(), QColor(0x32, 0x32, 0x32));
        EXPECT_EQ(ilabel.GetBackgroundColor(), QColor(0x28, 0x28, 0x28));
        // The second background colour is requested under the key STYLE_BACKGROUND+2, and the
        // resolver keeps every key it is asked for.
        EXPECT_TRUE(scoped.resolver.received.contains(QStringLiteral("STYLE_BACKGROUND+2")));
        // Once every lookup returns a text that is not a colour, all three getters fall back to
        // black.
        scoped.resolver.fixedAnswer = QStringLiteral("xyz");
        EXPECT_EQ(label.GetBackgroundColor(), QColor(0, 0, 0));
        EXPECT_EQ(label.GetBackgroundColor2(), QColor(0, 0, 0));
        EXPECT_EQ(ilabel.GetBackgroundColor(), QColor(0, 0, 0));
    }
}

TEST(ImageLabels, DrawBorderPaintsTheOutermostPixelsAndRestoresThePainter)
{
    GUI::CBaseLabel label(nullptr);
    Prepare(label, 20, 10);
    // The loop runs once with the resolver's border colour and once with an answer that does not
    // parse; in the second run the edge pixels must keep the white fill.
    for (bool usable : {true, false}) {
        SCOPED_TRACE(usable ? "usable border colour" : "no usable colour");
        ScopedResolver scoped;
        if (!usable)
            scoped.resolver.fixedAnswer = QStringLiteral("not a colour");
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QPen pen(Qt::blue, 3);
        const QBrush brush(Qt::green);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.translate(0.0, 0.0);
        // The transform is captured after pen, brush and translation are set, so the three
        // comparisons after DrawBorder show that it restores every painter state it changes.
        const QTransform transform = painter.transform();
        label.DrawBorder(&painter);
        EXPECT_EQ(painter.pen(), pen);
        EXPECT_EQ(painter.brush(), brush);
        EXPECT_EQ(painter.transform(), transform);
        painter.end();
        const QColor edge = usable ? QColor(0x19, 0x19, 0x19) : QColor(Qt::white);
        // These are the corners and edge midpoints of the 20x10 image, so the border must cover
        // the outermost ring of pixels.
        for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9), QPoint(10, 0), QPoint(10, 9),
                         QPoint(0, 5), QPoint(19, 5)}) {
            SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
            EXPECT_EQ(image.pixelColor(p), edge);
        }
        // Pixels one step inside the edge and at the centre stay white, which shows the border is
        // one pixel wide and not filled.
        for (QPoint p : {QPoint(1, 1), QPoint(10, 5), QPoint(18, 8)})
            EXPECT_EQ(image.pixelColor(p), QColor(Qt::white));
    }
}

// ---- Dialog base ---------------------------------------------------------------------------------------

namespace {

// Counts calls to reject while still running the base version, so a test can see whether a
// controlled close goes through the virtual reject of a derived class.
class RecordingDialog : public GUI::CDialog
{
public:
    using GUI::CDialog::CDialog;
    int rejects = 0;
    void reject() override
    {
        ++rejects;
        GUI::CDialog::reject();
    }
};

}  // namespace

TEST(Dialog, ShowTellsHowTheWindowEnded)
{
    struct Case
    {
        const char* what;
        std::function<void(GUI::CDialog*)> action;
        GUI::CDialog::EResult result;
        const char* log;
    };
    // Each case pairs a way of ending the window with the result Show returns and the exact text
    // it logs. done(5) matches none of the enum values and is reported as eCONTROLLED_CLOSED. Only
    // CloseControlled prints a line of its own before Show's.
    const Case cases[] = {
        {"accepted", [](GUI::CDialog* d) { d->accept(); }, GUI::CDialog::eACCEPTED,
         "GUI::CDialog::Show() -> Return value: eACCEPTED\n"},
        {"Escape", [](GUI::CDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, GUI::CDialog::eREJECTED,
         "GUI::CDialog::Show() -> Return value: eREJECTED\n"},
        {"closed under control", [](GUI::CDialog* d) { d->CloseControlled(); }, GUI::CDialog::eCONTROLLED_CLOSED,
         "GUI::CDialog::CloseControlled() -> Window closed.\nGUI::CDialog::Show() -> Return value: eCONTROLLED_CLOSED\n"},
        {"another code", [](GUI::CDialog* d) { d->done(5); }, GUI::CDialog::eCONTROLLED_CLOSED,
         "GUI::CDialog::Show() -> Return value: eCONTROLLED_CLOSED\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUI::CDialog dialog(nullptr);
        // The hook stands in for the modal loop: it shows the dialog, runs the case's action and
        // returns QDialog::result(), which Show turns into its EResult.
        MessageAnswerHook::ScopedModal hook([&](QDialog* d) {
            d->show();
            c.action(static_cast<GUI::CDialog*>(d));
            return d->result();
        });
        // The capture starts after the hook is installed and before Show, so it holds only what
        // Show and the action print.
        StdoutCapture capture;
        EXPECT_EQ(dialog.Show(), c.result);
        EXPECT_EQ(capture.text(), c.log);
        // Every way of ending must leave the window hidden.
        EXPECT_FALSE(dialog.isVisible());
    }
    // These checks pin the integer values 0, 1 and 2, so reordering the enumerators fails here.
    EXPECT_EQ(int(GUI::CDialog::eACCEPTED), 0);
    EXPECT_EQ(int(GUI::CDialog::eREJECTED), 1);
    EXPECT_EQ(int(GUI::CDialog::eCONTROLLED_CLOSED), 2);
}

TEST(Dialog, ControlledCloseRunsTheDerivedReject)
{
    RecordingDialog dialog(nullptr);
    MessageAnswerHook::ScopedModal hook([](QDialog* d) {
        d->show();
        static_cast<GUI::CDialog*>(d)->CloseControlled();
        return d->result();
    });
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eCONTROLLED_CLOSED);
    // A controlled close must reach the overriding reject exactly once.
    EXPECT_EQ(dialog.rejects, 1);
}

TEST(Dialog, ControlledCloseOfAHiddenWindowDoesNothingAndTheFlagClearsAtShow)
{
    RecordingDialog dialog(nullptr);
    {
        StdoutCapture capture;
        // On a window that was never shown, CloseControlled prints nothing and does not call
        // reject.
        dialog.CloseControlled();
        EXPECT_EQ(capture.text(), "");
    }
    EXPECT_EQ(dialog.rejects, 0);
    // A window closed under control once starts its next run with the flag cleared.
    {
        MessageAnswerHook::ScopedModal hook([](QDialog* d) {
            d->show();
            static_cast<GUI::CDialog*>(d)->CloseControlled();
            return d->result();
        });
        // This is an ASSERT because the check below only means something if this run really set
        // the controlled-close flag.
        ASSERT_EQ(dialog.Show(), GUI::CDialog::eCONTROLLED_CLOSED);
    }
    MessageAnswerHook::ScopedModal hook([](QDialog* d) {
        d->show();
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    });
    // Escape now gives eREJECTED, so the flag from the earlier controlled close did not carry over
    // into this Show.
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eREJECTED);
}

// Without a modal hook the real modal loop runs; a queued timer ends it, a watchdog makes sure the test
// cannot hang should the first timer miss.
TEST(Dialog, WithoutAHookTheRealModalLoopRuns)
{
    // Asserting this first keeps a hook left over from another test from turning this into a
    // hooked run.
    ASSERT_FALSE(MessageAnswerHook::isModalSet());
    GUI::CDialog dialog(nullptr);
    bool wasVisible = false;
    // A zero-delay timer fires only once the event loop inside Show is running, so it finds the
    // dialog already shown and ends it with accept.
    QTimer::singleShot(0, &dialog, [&] {
        wasVisible = dialog.isVisible();
        dialog.accept();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The watchdog ends the loop with a code other than the one accept sets, so a run that gets
    // stuck fails after ten seconds instead of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&] { dialog.done(-100); });
    watchdog.start(10000);
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eACCEPTED);
    EXPECT_TRUE(wasVisible);
}
