/*
 * Tests the sequence player in three parts. It checks SSequenceSettings' speed ranges, modes and
 * default test. It checks how SSequencePosition turns a 0..1 position into an image pair and a
 * fraction. It drives CSequencePlayer over FakeSeries. Open captures standard output and stops the
 * player's timer, so only explicit Tick calls, in milliseconds, move the playhead. Log reads what
 * was printed and restarts the capture, and TearDown ends whichever capture is still open. Widgets
 * are reached through the player's accessors and driven either by direct calls or by Qt events
 * sent to them.
 */
#include "sequence_player.h"

#include "engine_test_support.h"
#include "gui/hdr_slider.h"
#include "gui/slider.h"
#include "kernel_widths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A series of n uniform grey images made in code, with full weight planes and neutral de-ghosting maps.
class FakeSeries : public ISequenceSource
{
public:
    explicit FakeSeries(int n, int w = 64, int h = 32) : m_Size(w, h)
    {
        for (int i = 0; i < n; ++i) {
            // Values are spread evenly from 0x1000 in steps of 0xC000 / (n - 1), so 3 images get
            // 0x1000, 0x7000 and 0xD000. A single image gets 0x8000, which avoids dividing by
            // zero.
            const unsigned short v = static_cast<unsigned short>(n > 1 ? 0x1000 + i * (0xC000 / (n - 1)) : 0x8000);
            m_Images.emplace_back(size_t(w) * h * 3, v);
        }
        // Every image shares this one weight plane and this one map.
        m_Plane.assign(size_t(w) * h, 65535);
        m_Map.assign(size_t(w) * h, 0);
    }
    int Count() const override { return int(m_Images.size()); }
    // An index outside 0..Count-1 returns null instead of indexing the vectors. FileName returns a
    // name for any index.
    const unsigned short* Image(int i) const override { return Valid(i) ? m_Images[size_t(i)].data() : nullptr; }
    const unsigned short* WeightPlane(int i) const override { return Valid(i) ? m_Plane.data() : nullptr; }
    const short* DeGhostMap(int i) const override { return Valid(i) ? m_Map.data() : nullptr; }
    QString FileName(int i) const override { return QStringLiteral("image%1.tif").arg(i); }
    QSize ImageSize() const override { return m_Size; }

private:
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    QSize m_Size;
    std::vector<std::vector<unsigned short>> m_Images;
    std::vector<unsigned short> m_Plane;
    std::vector<short> m_Map;
};

TEST(SequenceSettings, SpeedRangePerImageCount)
{
    struct Case { int n; float min, max, def; };
    // In every case the default is 0.4 per image, and a speed that was never set starts at the
    // default.
    const Case cases[] = {{2, 0.2f, 5.0f, 0.8f}, {3, 0.24f, 6.0f, 1.2f}, {5, 0.4f, 10.0f, 2.0f}, {100, 1.0f, 200.0f, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SSequenceSettings s;
        s.ConfigureForCount(c.n);
        EXPECT_FLOAT_EQ(s.fMinSpeed, c.min);
        EXPECT_FLOAT_EQ(s.fMaxSpeed, c.max);
        EXPECT_FLOAT_EQ(s.fDefaultSpeed, c.def);
        EXPECT_FLOAT_EQ(s.fSpeed, c.def);   // never chosen: the default
    }
    // A speed chosen earlier is kept, clamped into the new range.
    SSequenceSettings s;
    // 3 lies inside 0.2..5 and is kept. 7 is clamped down to 5, and 0.3 is raised to 1, the
    // 100-image minimum.
    s.fSpeed = 3.0f;
    s.ConfigureForCount(2);
    EXPECT_FLOAT_EQ(s.fSpeed, 3.0f);
    s.fSpeed = 7.0f;
    s.ConfigureForCount(2);
    EXPECT_FLOAT_EQ(s.fSpeed, 5.0f);
    s.fSpeed = 0.3f;
    s.ConfigureForCount(100);
    EXPECT_FLOAT_EQ(s.fSpeed, 1.0f);
    EXPECT_NEAR(SSequenceSettings().SpeedToRel(0.0f), 0.0f, 1e-6);
    s.ConfigureForCount(5);
    // 2 lies at (2 - 0.4) / 9.6 = 0.1667 of the 0.4..10 range. A relative value of 2, past the
    // end, gives the maximum 10.
    EXPECT_NEAR(s.SpeedToRel(s.fDefaultSpeed), 0.1667f, 1e-4);
    EXPECT_FLOAT_EQ(s.SpeedFromRel(2.0f), 10.0f);
}

TEST(SequenceSettings, ModesAndDefaults)
{
    struct Case { int mode; float before, after; };
    // Mode 1 forces direction +1 and mode 2 forces -1. Mode 0 keeps a nonzero direction as it is
    // and turns 0 into +1.
    const Case cases[] = {{1, -1.0f, 1.0f}, {2, 1.0f, -1.0f}, {0, -1.0f, -1.0f}, {0, 1.0f, 1.0f}, {0, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SSequenceSettings s;
        s.fDirection = c.before;
        s.SetMode(c.mode);
        EXPECT_EQ(s.iMode, c.mode);
        EXPECT_FLOAT_EQ(s.fDirection, c.after) << c.mode << " from " << c.before;
    }
    SSequenceSettings s;
    s.ConfigureForCount(5);   // range 0.4..10: 1 % is 0.096
    EXPECT_TRUE(s.IsDefault());
    // The default speed for 5 images is 2. 2.09 is 0.09 away, inside the 0.096 tolerance, while
    // 2.1 is 0.1 away and falls outside it.
    s.fSpeed = 2.09f;
    EXPECT_TRUE(s.IsDefault());
    s.fSpeed = 2.1f;
    EXPECT_FALSE(s.IsDefault());
    s.fSpeed = 2.0f;
    s.fWeighting = 0.765f;
    EXPECT_FALSE(s.IsDefault());
    s.fWeighting = 0.755f;
    s.bBlend = false;
    EXPECT_FALSE(s.IsDefault());
    s.bBlend = true;
    s.iMode = 1;
    EXPECT_FALSE(s.IsDefault());
}

TEST(SequencePosition, PositionToPair)
{
    struct Case { int n; float position; unsigned first, second; float fraction; };
    const Case cases[] = {
        {2, 0.995f, 0, 1, 254.0f / 256.0f}, {2, 255.0f / 256.0f, 0, 1, 1.0f}, {2, 1.0f, 0, 1, 1.0f},
        {3, 0.5f, 1, 2, 0.0f},              {3, 1.0f, 1, 2, 1.0f},            {5, 0.25f, 1, 2, 0.0f},
        {2, 0.0f, 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " images at " << c.position);
        SSequencePosition p;
        // 255 steps per gap plus one, so 3 images give 511 steps.
        p.uStepCount = 255u * unsigned(c.n - 1) + 1u;
        p.SetPosition(c.position, c.n);
        EXPECT_EQ(p.uFirst, c.first);
        EXPECT_EQ(p.uSecond, c.second);
        EXPECT_FLOAT_EQ(p.fFraction, c.fraction);
    }
    SSequencePosition p;
    p.uFirst = 7;
    p.uStepCount = 256;
    p.SetPosition(0.5f, 1);   // one image
    // With one image, or with zero steps, SetPosition leaves the pair alone, so the 7 set
    // beforehand is still there.
    EXPECT_EQ(p.uFirst, 7u);
    p.uStepCount = 0;
    p.SetPosition(0.5f, 3);   // no steps
    EXPECT_EQ(p.uFirst, 7u);
}

class SequencePlayerTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }
    // Ends the capture that Open or the last Log started.
    void TearDown() override { testing::internal::GetCapturedStdout(); }

    // Shown without a modal loop; the real timer stopped so only the test's ticks move the player.
    void Open(ISequenceSource* source)
    {
        testing::internal::CaptureStdout();
        player.SetSource(source);
        player.show();
        // Stopped after show, because showing the player starts the timer, as
        // ShowingResetsThePlayheadAndKeepsTheChoices checks.
        player.Timer()->stop();
    }
    std::string Log()
    {
        // Returns what was printed since the previous capture began and starts a new one, so each
        // find sees only the output of the actions in between.
        std::string s = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return s;
    }

    CSequencePlayer player{nullptr};
};

TEST_F(SequencePlayerTest, TicksAdvanceWrapAndTurn)
{
    FakeSeries series(2);
    Open(&series);
    SSequenceSettings& s = player.Settings();
    // With 2 images the scale is 0.0005 per millisecond at speed 1, so 100 ms moves the position
    // 0.05, as in the first case.
    EXPECT_FLOAT_EQ(player.Position().fPositionScale, 0.0005f);
    s.fSpeed = 1.0f;
    player.OnPlay();
    ASSERT_TRUE(player.IsPlaying());

    struct Case { const char* what; int mode; float direction, from; double dt; float to, directionAfter; };
    // From 0.99, adding 0.05 passes 1: forward mode wraps to 0, and ping-pong turns around and
    // holds 1. From 0.01 going backward, the position wraps to 1 or, in ping-pong, turns at 0.
    const Case cases[] = {
        {"100 ms at speed 1", 1, 1.0f, 0.0f, 100, 0.05f, 1.0f},
        {"forward wraps to the start", 1, 1.0f, 0.99f, 100, 0.0f, 1.0f},
        {"backward wraps to the end", 2, -1.0f, 0.01f, 100, 1.0f, -1.0f},
        {"ping-pong turns at the end and holds 1", 0, 1.0f, 0.99f, 100, 1.0f, -1.0f},
        {"ping-pong turns at the start", 0, -1.0f, 0.01f, 100, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.iMode = c.mode;
        s.fDirection = c.direction;
        s.fPosition = c.from;
        player.Tick(c.dt);
        EXPECT_NEAR(s.fPosition, c.to, 1e-6);
        EXPECT_FLOAT_EQ(s.fDirection, c.directionAfter);
    }

    // While the timeline is dragged the position stays where the drag put it.
    CSequenceTimelineLabel* timeline = player.TimelineLabel();
    const QRectF strip = timeline->PixmapRect();
    ASSERT_FALSE(strip.isEmpty());
    // A press a quarter of the way along the strip sets the position to 0.25 at once, and a tick
    // during the drag does not move it.
    const QPointF quarter(strip.x() + strip.width() / 4, strip.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, quarter, timeline->mapToGlobal(quarter), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(timeline, &press);
    EXPECT_TRUE(timeline->IsDragging());
    EXPECT_NEAR(s.fPosition, 0.25f, 1e-6);
    player.Tick(100);
    EXPECT_NEAR(s.fPosition, 0.25f, 1e-6);
    QMouseEvent release(QEvent::MouseButtonRelease, quarter, timeline->mapToGlobal(quarter), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(timeline, &release);
    EXPECT_FALSE(timeline->IsDragging());

    // Hidden, a tick does nothing.
    player.hide();
    player.Tick(100);
    EXPECT_NEAR(s.fPosition, 0.25f, 1e-6);
}

TEST_F(SequencePlayerTest, FrameEveryFiftyMillisecondsStripEveryTick)
{
    FakeSeries series(3);
    Open(&series);
    player.OnPlay();
    // A pixmap's cacheKey changes when a new frame is set, so comparing keys shows which ticks
    // rendered. With 10 ms ticks, only the 5th and the 10th render, and the accumulator is back
    // near 0 after 100 ms.
    qint64 frame = player.ImageLabel()->pixmap().cacheKey();
    ASSERT_FALSE(player.ImageLabel()->pixmap().isNull());
    std::vector<bool> rendered;
    for (int i = 0; i < 10; ++i) {
        player.Tick(10);
        const qint64 now = player.ImageLabel()->pixmap().cacheKey();
        rendered.push_back(now != frame);
        frame = now;
    }
    const std::vector<bool> expected = {false, false, false, false, true, false, false, false, false, true};
    EXPECT_EQ(rendered, expected);
    EXPECT_NEAR(player.RenderAccumulator(), 0.0f, 1e-4);
    // The playhead follows every tick: 100 ms at the default speed 1.2 with scale 0.001 / 3.
    EXPECT_NEAR(player.Settings().fPosition, 100 * 1.2f * 0.001f / 3, 1e-5);
    const QRectF strip = player.TimelineLabel()->PixmapRect();
    const int x = player.TimelineLabel()->PlayheadX();
    // The playhead's x is the strip's left edge plus its width times the position, cut to an int.
    EXPECT_EQ(x, int(strip.x() + strip.width() * player.Settings().fPosition));
    // Painted as a white line over the strip from its top to its bottom.
    const QImage painted = player.TimelineLabel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y : {int(strip.top()) + 1, int(strip.center().y()), int(strip.bottom()) - 1})
        EXPECT_EQ(painted.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << y;
    // A pixel three columns to the right is not white, so the line is narrower than that.
    EXPECT_NE(painted.pixel(x + 3, int(strip.center().y())) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(SeriesSequenceSource, NothingWithoutASeries)
{
    SeriesSequenceSource source;
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(source.Image(0), nullptr);
    EXPECT_EQ(source.WeightPlane(0), nullptr);
    EXPECT_EQ(source.DeGhostMap(1), nullptr);
    EXPECT_TRUE(source.FileName(0).isEmpty());
    EXPECT_FALSE(source.ImageSize().isValid());
}

TEST_F(SequencePlayerTest, ShowingResetsThePlayheadAndKeepsTheChoices)
{
    FakeSeries series(5);
    Open(&series);
    // The speed slider's default sits at 0.1667, where speed 2 falls in the 5-image range of 0.4
    // to 10.
    EXPECT_NEAR(player.SpeedSlider()->GetDefaultValueRel(), 0.1667f, 0.01f);
    EXPECT_FALSE(player.TimelineLabel()->IsDirty());   // the strip was built
    EXPECT_FALSE(player.TimelineLabel()->pixmap().isNull());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.TopControls()->BlendButton()->isChecked());

    // These choices are made before OnFinish. After the next show, the playhead, the accumulator
    // and the play state are reset, while the mode, blend, weighting and speed are kept.
    player.OnModeChanged(1);
    player.TopControls()->BlendButton()->setChecked(false);
    player.TopControls()->WeightSlider()->SetFactor(0.3f, false);
    player.Settings().fSpeed = 6.0f;
    player.OnPlay();
    player.Tick(500);
    player.OnFinish();
    EXPECT_FALSE(player.isVisible());
    EXPECT_FALSE(player.Timer()->isActive());

    player.show();
    EXPECT_TRUE(player.Timer()->isActive());
    // Showing runs the timer at 10 ms intervals. The test stops it again so that no real ticks
    // interfere.
    EXPECT_EQ(player.Timer()->interval(), 10);
    player.Timer()->stop();
    EXPECT_FLOAT_EQ(player.Settings().fPosition, 0.0f);
    EXPECT_FLOAT_EQ(player.RenderAccumulator(), 0.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Settings().iMode, 1);
    EXPECT_FALSE(player.Settings().bBlend);
    EXPECT_NEAR(player.Settings().fWeighting, 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(player.Settings().fSpeed, 6.0f);
    EXPECT_TRUE(player.ModeButton(1)->isChecked());
}

TEST_F(SequencePlayerTest, ControlsLogAndDefaults)
{
    FakeSeries series(5);
    Open(&series);
    // Drains what Open printed, so the finds below see only the blend toggle's lines.
    Log();
    QPushButton* defaults = player.BottomControls()->DefaultButton();
    EXPECT_FALSE(defaults->isEnabled());

    player.TopControls()->BlendButton()->setChecked(false);
    std::string log = Log();
    // Unchecking blend logs the top controls' handler with 0, the player's update with 1 and the
    // timeline update. It also marks the strip to be rebuilt and enables the defaults button.
    EXPECT_NE(log.find("CSePlTopControls::OnEnableImageBlend:0\n"), std::string::npos);
    EXPECT_NE(log.find("CSequencePlayer::OnUpdate: 1\n"), std::string::npos);
    EXPECT_NE(log.find("CSequenceTimelineLabel::OnUpdateTimeline:\n"), std::string::npos);
    EXPECT_TRUE(player.TimelineLabel()->IsDirty());   // rebuilt with the next render
    EXPECT_TRUE(defaults->isEnabled());
    player.TopControls()->BlendButton()->setChecked(true);
    EXPECT_NE(Log().find("CSePlTopControls::OnEnableImageBlend:1\n"), std::string::npos);

    player.TopControls()->WeightSlider()->SetFactor(0.2f, false);
    EXPECT_NE(Log().find("CSePlTopControls::OnWeightBlendUpdated\n"), std::string::npos);
    EXPECT_NEAR(player.Settings().fWeighting, 0.2f, 0.01f);

    player.OnUpdate(true);
    // The OnUpdate line comes first in the output, and it is 29 characters including its newline.
    EXPECT_EQ(Log().substr(0, 29), "CSequencePlayer::OnUpdate: 1\n");

    player.OnModeChanged(2);
    EXPECT_FLOAT_EQ(player.Settings().fDirection, -1.0f);
    player.OnModeChanged(9);   // not a mode button: nothing changes
    EXPECT_EQ(player.Settings().iMode, 2);
    player.Settings().fSpeed = 9.0f;
    // OnDefault brings back mode 0, blend on, weighting 0.75 and the 5-image default speed 2. It
    // keeps the direction -1 left by mode 2 and disables the defaults button again.
    player.OnDefault();
    EXPECT_EQ(player.Settings().iMode, 0);
    EXPECT_TRUE(player.Settings().bBlend);
    EXPECT_FLOAT_EQ(player.Settings().fWeighting, 0.75f);
    EXPECT_FLOAT_EQ(player.Settings().fSpeed, 2.0f);
    EXPECT_FLOAT_EQ(player.Settings().fDirection, -1.0f);   // the sign is kept
    EXPECT_FALSE(defaults->isEnabled());
    EXPECT_TRUE(player.ModeButton(0)->isChecked());
}

TEST_F(SequencePlayerTest, FileNameFollowsTheFractionWhileOverTheTimeline)
{
    FakeSeries series(2);
    Open(&series);
    CSequenceImageLabel* image = player.ImageLabel();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // While the pointer is over the timeline, the image label shows the name of the image nearer
    // the position. With 2 images that is image0 below 0.5 and image1 above it.
    QApplication::sendEvent(player.TimelineLabel(), &enter);
    EXPECT_TRUE(image->IsShowingFileName());
    struct Case { float position; const char* name; };
    for (const Case c : {Case{0.0f, "image0.tif"}, Case{0.49f, "image0.tif"}, Case{0.51f, "image1.tif"}}) {
        player.Settings().fPosition = c.position;
        player.Position().SetPosition(c.position, 2);
        EXPECT_EQ(image->FileNameText(), c.name) << c.position;
    }
    // Drawn white over a 0x2E2E2E shadow at the bottom of the frame.
    player.Settings().fPosition = 0.0f;
    player.Refresh(true);
    const QImage painted = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int white = 0, shadow = 0;
    // Scans the band from 60 to 10 rows above the bottom edge. More than 10 white pixels and more
    // than 10 shadow pixels show that both the text and its shadow were drawn.
    for (int y = painted.height() - 60; y < painted.height() - 10; ++y)
        for (int x = 0; x < painted.width(); ++x) {
            white += (painted.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu;
            shadow += (painted.pixel(x, y) & 0xFFFFFF) == 0x2E2E2Eu;
        }
    EXPECT_GT(white, 10);
    EXPECT_GT(shadow, 10);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(player.TimelineLabel(), &leave);
    EXPECT_FALSE(image->IsShowingFileName());
}

TEST_F(SequencePlayerTest, FewerThanTwoImagesRenderNothingButControlsWork)
{
    FakeSeries series(1);
    Open(&series);
    EXPECT_TRUE(player.ImageLabel()->pixmap().isNull());
    EXPECT_TRUE(player.TimelineLabel()->pixmap().isNull());
    // With one image the range is never configured, so the speed maximum stays at 500, and mode
    // changes still apply.
    EXPECT_FLOAT_EQ(player.Settings().fMaxSpeed, 500.0f);   // the range stays as it was
    player.OnModeChanged(1);
    EXPECT_EQ(player.Settings().iMode, 1);
    player.OnSequencePosRel(0.5f);   // no valid pair: the position stays
    EXPECT_FLOAT_EQ(player.Settings().fPosition, 0.0f);
    player.OnPlay();
    player.Tick(100);
    EXPECT_TRUE(player.ImageLabel()->pixmap().isNull());
}

TEST_F(SequencePlayerTest, PlayheadWithoutStripIsMinusOne)
{
    FakeSeries series(2);
    // SetSource without show, so nothing has been rendered yet.
    player.SetSource(&series);
    // Captured so that TearDown has a capture to end, since this test skips Open.
    testing::internal::CaptureStdout();
    EXPECT_EQ(player.TimelineLabel()->PlayheadX(), -1);   // never rendered: no rectangle
}

TEST_F(SequencePlayerTest, ResetRestoresTheFirstSettings)
{
    FakeSeries series(5);
    Open(&series);
    player.OnModeChanged(2);
    player.OnPlay();
    player.Reset();
    EXPECT_EQ(player.Settings().iMode, 0);
    EXPECT_FLOAT_EQ(player.Settings().fMaxSpeed, 500.0f);
    // Reset brings back the unconfigured values: mode 0, maximum speed 500, speed 0, not playing
    // and a step count of 0.
    EXPECT_FLOAT_EQ(player.Settings().fSpeed, 0.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Position().uStepCount, 0u);
}

}  // namespace
