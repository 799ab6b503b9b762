// The preview calculation: one worker thread in the process, the views a calculation develops, a pending
// request that waits for its chance, the result on the label and the progress animation.

#include "raw_module_test_support.h"

#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_label.h"
#include "rawmodule/dialog/raw_module_options.h"

#include "engine/core/mp_state.h"
#include "foundation/helper/maths.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A label with its own result buffer and a fixed series index, as a thumbnail has.
class TestLabel : public CRawModuleLabel
{
public:
    // No parent and the small flag go to the base label; the 200 x 200 size puts the widget's
    // centre at (100, 100), which the paint test uses as the centre of the dots and the ring.
    TestLabel(bool small, int index) : CRawModuleLabel(nullptr, small), m_iIndex(index) { resize(200, 200); }
    // Process-wide, as the real labels' buffers are: a label may go while its calculation still writes.
    Helper::CGrowingBuffer<ushort>* GetResultBuffer() override
    {
        // A function-local static shared by every TestLabel, so in the thumbnail test the expected
        // source pointer is this one buffer's Data(), whichever label asks.
        static Helper::CGrowingBuffer<ushort> buffer;
        return &buffer;
    }
    // Counts the images the base label reports as shown: the tests expect exactly one per finished
    // calculation and none for an empty view.
    void OnImageShown(const Helper::SImageView&) override { ++shown; }
    // Writes the base label's view fields directly, so a test that calls StartThread itself can
    // make the label's views match its params without a request choosing them.
    void SetViews(const Helper::SImageView& source, const Helper::SImageView& destination)
    {
        m_SourceView = source;
        m_DestinationView = destination;
    }
    // Sets the progress state directly, so the paint test can render dots and ring with no
    // calculation running.
    void SetProgress(bool visible, int step, bool running)
    {
        m_bProgressVisible = visible;
        m_iProgressStep = step;
        m_bRunning = running;
    }
    // Pending otherwise changes only through a request; the animation test flips it to drive
    // OnProgressTimeout down both branches.
    void SetPending(bool pending) { m_bPending = pending; }

    int shown = 0;

protected:
    // The fixed index is what a request records: the second label in the one-at-a-time test
    // reports ExposureIndex 1 because of it.
    int ExposureIndexOfOwner() const override { return m_iIndex; }

private:
    int m_iIndex;
};

// The label's pixmap as 32-bit pixels.
std::vector<quint32> PixmapPixels(const QLabel& label)
{
    // Converting to ARGB32 makes pixel() return 0xAARRGGBB values in row-major order, the same
    // form DisplayPixels builds.
    const QImage image = label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<quint32> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y));
    return pixels;
}

// The display form of an RGB48 image: opaque, the high byte of each sample.
std::vector<quint32> DisplayPixels(const unsigned short* rgb, int width, int height)
{
    std::vector<quint32> pixels;
    // Three consecutive samples make one pixel: for example 0x1234, 0xABCD, 0x00FF give
    // 0xFF12AB00.
    for (int i = 0; i < width * height; ++i)
        pixels.push_back(0xFF000000u | quint32(rgb[3 * i] >> 8) << 16 | quint32(rgb[3 * i + 1] >> 8) << 8 |
                         quint32(rgb[3 * i + 2] >> 8));
    return pixels;
}

void WaitForIdle(const CRawModuleLabel& label)
{
    // Both conditions are needed because RunningThread() is process-wide: this label can stop
    // running while another label's calculation still holds the thread. The event loop runs while
    // waiting, for at most 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(!label.IsRunning() && CRawModuleLabel::RunningThread() == nullptr, 20000);
}

class RawModulePreviewTest : public ::testing::Test
{
protected:
    // Constructing the recording window registers it as the main-window service instance for the
    // whole test, and its destructor clears that again.
    RecordingRawMainWindow window;
};

TEST_F(RawModulePreviewTest, TheLargePreviewDevelopsThePreviewOrTheFullImage)
{
    // MakeRawSeries defaults give a 64 x 48 image with a 32 x 24 preview, which are the two sizes
    // the cases expect.
    auto series = MakeRawSeries(1);
    CExposure* e = series->GetExposure(0);
    CRawModule dialog(nullptr);
    dialog.EnsurePanels();
    CRawModuleImage* image = dialog.Image();
    const struct
    {
        bool previewMode;
        const unsigned short* source;
        int width, height;
    } cases[] = {{true, e->m_pPreview, 32, 24}, {false, e->m_pImage, 64, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previewMode);
        // Clears what the previous case left on the label, so the second request is judged on its
        // own.
        image->Reset();
        dialog.Options()->m_bPreviewMode = c.previewMode;
        // The spy is created inside each case, so the count of 1 refers to this case's calculation
        // only.
        QSignalSpy updates(image, &CRawModuleLabel::SigUpdate);
        image->RequestUpdate(true, 0, NeutralValues());
        // RequestUpdate starts the thread before it returns: the thread exists right after the
        // call, is parented to the image, and the views are already chosen.
        ASSERT_NE(CRawModuleLabel::RunningThread(), nullptr);
        EXPECT_EQ(CRawModuleLabel::RunningThread()->parent(), image);
        EXPECT_TRUE(dialog.IsBusy());
        // Busy without a receiver: the calculation itself keeps the dialog busy, unlike a pick,
        // which enters the busy state with a receiver.
        EXPECT_EQ(dialog.BusyReceiver(), nullptr);
        EXPECT_EQ(image->SourceView().m_pData, c.source);
        EXPECT_EQ(image->SourceView().m_iWidth, c.width);
        EXPECT_EQ(image->SourceView().m_iHeight, c.height);
        EXPECT_EQ(image->DestinationView().m_pData, RawModuleLargeResultBuffer().Data());
        EXPECT_EQ(image->DestinationView().m_iWidth, c.width);
        EXPECT_EQ(image->DestinationView().m_iHeight, c.height);
        WaitForIdle(*image);

        EXPECT_FALSE(image->IsPending());
        EXPECT_FALSE(image->IsProgressVisible());
        EXPECT_EQ(image->ShownImage(), 2);
        EXPECT_EQ(image->ExposureIndex(), 0);
        EXPECT_FALSE(dialog.IsBusy());
        // One SigUpdate per finished calculation, carrying 4; the adding test expects the same
        // value from the profile controls.
        EXPECT_EQ(updates.count(), 1);
        EXPECT_EQ(updates.at(0).at(0).toUInt(), 4u);
        // Neutral values copy the source through the chain.
        EXPECT_EQ(image->pixmap().size(), QSize(c.width, c.height));
        EXPECT_EQ(PixmapPixels(*image), DisplayPixels(c.source, c.width, c.height));
    }
}

TEST_F(RawModulePreviewTest, ThumbnailsAreDevelopedInPlaceAtMost160By120)
{
    const struct
    {
        int previewWidth, previewHeight, width, height;
    } cases[] = {{64, 48, 64, 48}, {400, 300, 160, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previewWidth);
        // The image is the same size as the preview, so the preview size alone decides whether the
        // thumbnail is scaled.
        auto series = MakeRawSeries(1, c.previewWidth, c.previewHeight, c.previewWidth, c.previewHeight);
        TestLabel label(true, 0);
        label.show();
        label.RequestUpdate(true, NeutralValues());
        // Source and destination are the label's own result buffer, so the thumbnail is developed
        // in place. A 400 x 300 preview comes out as 160 x 120, a factor of 2.5 on both sides.
        EXPECT_EQ(label.SourceView().m_pData, label.GetResultBuffer()->Data());
        EXPECT_EQ(label.DestinationView().m_pData, label.SourceView().m_pData);
        EXPECT_EQ(label.SourceView().m_iWidth, c.width);
        EXPECT_EQ(label.SourceView().m_iHeight, c.height);
        WaitForIdle(label);
        EXPECT_EQ(label.shown, 1);
        EXPECT_EQ(label.pixmap().size(), QSize(c.width, c.height));
        // Pixels are compared only when nothing was scaled, because only then is the expected
        // result a plain copy of the preview.
        if (c.width == c.previewWidth)
            EXPECT_EQ(PixmapPixels(label), DisplayPixels(series->GetExposure(0)->m_pPreview, c.width, c.height));
    }
}

TEST_F(RawModulePreviewTest, OneCalculationAtATimeAndOnePerPendingRequest)
{
    auto series = MakeRawSeries(2);
    TestLabel first(true, 0), second(true, 1);
    first.show();
    second.show();
    // The update pass that follows a finished calculation gives the other label its turn.
    bool secondWaited = false;
    // This runs when the first label's calculation has finished. It records whether the second
    // label was still waiting at that moment, then sends the follow-up request (false) that lets
    // the second label start.
    QObject::connect(&first, &CRawModuleLabel::SigUpdate, [&] {
        secondWaited = second.IsPending() && !second.IsRunning();
        second.RequestUpdate(false, NeutralValues());
    });
    first.RequestUpdate(true, NeutralValues());
    second.RequestUpdate(true, NeutralValues());
    // A repeated request while pending still ends in a single calculation, as second.shown == 1
    // below shows.
    second.RequestUpdate(true, NeutralValues());
    ASSERT_NE(CRawModuleLabel::RunningThread(), nullptr);
    EXPECT_EQ(CRawModuleLabel::RunningThread()->parent(), &first);
    EXPECT_TRUE(second.IsPending());
    EXPECT_FALSE(second.IsRunning());
    // The waiting label's delay timer is already running, so its progress dots can appear while it
    // waits.
    EXPECT_TRUE(second.DelayTimer()->isActive());
    // Waits until the second label leaves pending, then until its calculation has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!second.IsPending(), 20000);
    WaitForIdle(second);
    EXPECT_TRUE(secondWaited);
    EXPECT_EQ(first.shown, 1);
    EXPECT_EQ(second.shown, 1);
    EXPECT_EQ(second.ExposureIndex(), 1);
}

TEST_F(RawModulePreviewTest, AHiddenThumbnailStaysPendingUntilShown)
{
    auto series = MakeRawSeries(1);
    TestLabel label(true, 0);
    // The label was never shown, so neither request starts a thread; both only leave it pending.
    label.RequestUpdate(true, NeutralValues());
    label.RequestUpdate(true, NeutralValues());
    EXPECT_TRUE(label.IsPending());
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    label.show();
    // Once the label is visible, a follow-up request (false) picks up the pending one.
    label.RequestUpdate(false, NeutralValues());
    WaitForIdle(label);
    EXPECT_FALSE(label.IsPending());
    EXPECT_EQ(label.shown, 1);
}

// Each case makes the request impossible: an index of -1 or equal to the count of 1, a zero or
// negative preview size, or no preview buffer.
TEST_F(RawModulePreviewTest, NoCalculationWithoutAUsableImage)
{
    auto series = MakeRawSeries(1);
    CRawModule dialog(nullptr);
    dialog.EnsurePanels();
    CRawModuleImage* image = dialog.Image();
    dialog.Options()->m_bPreviewMode = true;
    CExposure* e = series->GetExposure(0);
    unsigned short* preview = e->m_pPreview;
    const struct
    {
        const char* what;
        int index;
        std::function<void()> spoil, mend;
    } cases[] = {
        {"index -1", -1, [] {}, [] {}},
        {"index = count", 1, [] {}, [] {}},
        {"no preview width", 0, [e] { e->m_iPreviewWidth = 0; }, [e] { e->m_iPreviewWidth = 32; }},
        {"negative preview height", 0, [e] { e->m_iPreviewHeight = -5; }, [e] { e->m_iPreviewHeight = 24; }},
        {"no preview buffer", 0, [e] { e->m_pPreview = nullptr; }, [e, preview] { e->m_pPreview = preview; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        image->Reset();
        // Spoils the exposure just before the request and mends it right after, so later cases and
        // the series destructor see sound values again.
        c.spoil();
        image->RequestUpdate(true, c.index, NeutralValues());
        c.mend();
        EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
        EXPECT_TRUE(image->IsPending());
        EXPECT_FALSE(image->IsRunning());
        // Even a refused request records the index it was asked for, including the out-of-range
        // ones.
        EXPECT_EQ(image->ExposureIndex(), c.index);
        EXPECT_FALSE(dialog.IsBusy());
    }
    image->Reset();
    // Destroying the series leaves no series at all, and a request for index 0 then stays pending
    // too.
    series.reset();
    image->RequestUpdate(true, 0, NeutralValues());
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    EXPECT_TRUE(image->IsPending());
    EXPECT_EQ(image->ExposureIndex(), 0);
}

TEST_F(RawModulePreviewTest, APickKeepsAPendingRequestWaiting)
{
    auto series = MakeRawSeries(1);
    CRawModule dialog(nullptr);
    dialog.EnsurePanels();
    CRawModuleImage* image = dialog.Image();
    QObject receiver;
    // Entering the busy state with a receiver stands for a pick in progress; while it lasts, a
    // request must wait.
    ASSERT_TRUE(dialog.EnterBusyState(&receiver));
    image->RequestUpdate(true, 0, NeutralValues());
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    EXPECT_TRUE(image->IsPending());
    EXPECT_FALSE(image->IsRunning());
    dialog.LeaveBusyState();
    // After the pick ends, a follow-up request starts the waiting calculation.
    image->RequestUpdate(false, 0, NeutralValues());
    EXPECT_NE(CRawModuleLabel::RunningThread(), nullptr);
    WaitForIdle(*image);
    EXPECT_EQ(image->ShownImage(), 2);
}

TEST_F(RawModulePreviewTest, MismatchingViewsDevelopNothingAndShowTheFreshBuffer)
{
    auto series = MakeRawSeries(1);
    TestLabel label(false, 0);
    Helper::CGrowingBuffer<quint16> destination;
    // 30 x 24 pixels of three samples each; with a 32 x 24 source the two views do not match.
    destination.tCreate(30 * 24 * 3);
    SRawModuleCalcParams params;
    params.sSource.Set(series->GetExposure(0)->m_pPreview, QSize(32, 24));
    params.sDestination.Set(destination.Data(), QSize(30, 24));
    params.sValues = NeutralValues();
    params.pSeries = series.get();
    label.SetViews(params.sSource, params.sDestination);
    // Starts the calculation directly, bypassing RequestUpdate and its choice of views.
    label.StartThread(params);
    WaitForIdle(label);
    EXPECT_EQ(label.pixmap().size(), QSize(30, 24));
    // Every pixel is opaque black: nothing was developed, and the shown destination samples have
    // high bytes of 0.
    for (quint32 p : PixmapPixels(label)) ASSERT_EQ(p, 0xFF000000u);

    // An empty view leaves the pixmap as it is.
    const qint64 key = label.pixmap().cacheKey();
    // A default view and a zero-width view are both empty; the unchanged cacheKey shows the pixmap
    // was not replaced.
    label.ShowView(Helper::SImageView());
    label.ShowView(Helper::SImageView(destination.Data(), QSize(0, 24)));
    EXPECT_EQ(label.pixmap().cacheKey(), key);
    EXPECT_EQ(label.shown, 1);
}

TEST_F(RawModulePreviewTest, DeletingALabelWaitsForItsCalculation)
{
    // A 1200 x 900 image keeps the calculation running long enough for the delete below to meet
    // it.
    auto series = MakeRawSeries(1, 1200, 900, 1200, 900);
    auto* label = new TestLabel(false, 0);
    label->show();
    label->RequestUpdate(true, NeutralValues());
    ASSERT_NE(CRawModuleLabel::RunningThread(), nullptr);
    delete label;
    // Right after the delete the global thread is already gone, so deleting the label waited for
    // its calculation to end.
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
}

TEST_F(RawModulePreviewTest, TheAnimationStartsAfterTheDelayAndStepsBack)
{
    TestLabel label(false, 0);
    label.SetPending(true);
    // Pending with the delay timer still running: the first timeout starts the animation timer but
    // shows no dots yet, and the step stays 0.
    label.DelayTimer()->start();
    label.OnProgressTimeout();
    EXPECT_FALSE(label.IsProgressVisible());
    EXPECT_EQ(label.ProgressStep(), 0);
    EXPECT_TRUE(label.AnimationTimer()->isActive());
    label.DelayTimer()->stop();
    // Once the delay is over, each timeout shows the dots and moves the step back from 0 to 15,
    // then to 14, matching the 16 dot positions 22.5 degrees apart in the paint test.
    for (int expected : {15, 14}) {
        label.OnProgressTimeout();
        EXPECT_TRUE(label.IsProgressVisible());
        EXPECT_EQ(label.ProgressStep(), expected);
    }
    label.AnimationTimer()->stop();
    label.SetPending(false);
    // No longer pending: the timeout stops the animation timer without stepping again, so the step
    // stays 14.
    label.OnProgressTimeout();
    EXPECT_FALSE(label.AnimationTimer()->isActive());
    EXPECT_EQ(label.ProgressStep(), 14);
}

QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A blue background marks every pixel the label leaves unpainted.
    image.fill(qRgb(0, 0, 200));
    // Empty render flags skip the window background and the children, so only the label's own
    // painting lands on the blue.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

TEST_F(RawModulePreviewTest, TheDotsAndTheRingArePainted)
{
    {
        // At 50 x 50 nothing is painted, even with progress visible and running.
        TestLabel small(false, 0);
        small.resize(50, 50);
        small.SetProgress(true, 0, true);
        const QImage image = Render(small);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 200)) << x << "," << y;
    }
    TestLabel large(false, 0);
    large.SetProgress(true, 3, false);
    const auto dot = [](int i) {
        // Dot i sits at i * 22.5 degrees on a radius of 40 around (100, 100), with y pointing
        // down; dot(3) rounds to (115, 63).
        const double a = i * 22.5 * M_PI / 180.0;
        return QPoint(int(std::lround(100 + 40 * std::cos(a))), int(std::lround(100 - 40 * std::sin(a))));
    };
    {
        const QImage image = Render(large);
        EXPECT_EQ(image.pixel(dot(3)), qRgb(255, 255, 255));   // 67.5 degrees
        for (int i : {0, 2, 4, 8, 12}) EXPECT_EQ(image.pixel(dot(i)), qRgb(0, 0, 0)) << i;
        // (128, 100) lies 28 px right of the centre, where the ring would be; it stays background
        // while not running.
        EXPECT_EQ(image.pixel(128, 100), qRgb(0, 0, 200));     // no ring while not running
    }
    // Progress 0.5 makes the sampled right-hand points of the ring white and the left one black;
    // 1/360 colours too little of the ring to reach any sampled point, so all three are black.
    const struct
    {
        float progress;
        QRgb right, left;
    } rings[] = {{0.5f, qRgb(255, 255, 255), qRgb(0, 0, 0)}, {1.0f / 360.0f, qRgb(0, 0, 0), qRgb(0, 0, 0)}};
    large.SetProgress(true, 3, true);
    for (const auto& r : rings) {
        SCOPED_TRACE(r.progress);
        // Resets first, so each case starts from the same progress state.
        MP_ResetProgress();
        MP_SetProgress(r.progress);
        const QImage image = Render(large);
        EXPECT_EQ(image.pixel(128, 100), r.right);
        EXPECT_EQ(image.pixel(120, 120), r.right);
        EXPECT_EQ(image.pixel(72, 100), r.left);
        EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 200));   // the ring's hole
    }
    // The progress functions are process-wide, so the value is reset before later tests run.
    MP_ResetProgress();
}

}  // namespace
