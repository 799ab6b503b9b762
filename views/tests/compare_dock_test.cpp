/*
 * Tests the compare dock widget against fake main-window and options services that hand it
 * solid-colour images, then reads pixels back from the compare label's pixmap. The fixture
 * registers the fakes as the service instances in SetUp and clears them in TearDown, restoring the
 * global view gamma that some tests change. Tests drive the dock through its buttons, slots and
 * synthetic mouse events. They count the fake's getResultImage calls to tell whether an update
 * really rendered. A last test, outside the fixture, loads a German translation before building a
 * dock and checks its title and tooltips.
 */
#include "compare_dock.h"

#include "compare_label.h"
#include "icon_theme.h"
#include "luminance_label.h"

#include "engine_test_support.h"
#include "main_window_services.h"
#include "mp_state.h"
#include "options_window_services.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds an interleaved RGB buffer of w·h pixels, three 16-bit channels each, all of one colour;
// 600 x 400 gives 720000 values.
std::vector<unsigned short> Uniform(int w, int h, unsigned short r, unsigned short g, unsigned short b)
{
    // The size_t cast comes before the multiplication, so w * h * 3 is computed in size_t rather
    // than int.
    std::vector<unsigned short> v(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < v.size(); i += 3) {
        v[i] = r;
        v[i + 1] = g;
        v[i + 2] = b;
    }
    return v;
}

// Result red, preview blue, the series' second image green, all 600 x 400.
class FakeWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    // Only the post-processing action can report checked, and only while postProcessing is set.
    // Tests flip that field to choose which pair of images the dock compares.
    bool isActionChecked(const QString& memberName) const override
    {
        return memberName == QLatin1String("postProcessingAct") && postProcessing;
    }
    // Counts fetches of the result image; tests compare the count before and after a call to see
    // whether the dock rendered.
    unsigned short* getResultImage(int* w, int* h) override { ++resultCalls; return Hand(result, resultSize, w, h); }
    unsigned short* getPreviewImage(int* w, int* h) override { return Hand(preview, previewSize, w, h); }
    unsigned short* getResultImageSecond(int* w, int* h) override { return Hand(second, secondSize, w, h); }

    // An empty vector stands for a missing image: null comes back and w and h are not written. The
    // reported size is the separate QSize field, so tests that swap in a buffer of another shape
    // set the matching size as well.
    static unsigned short* Hand(std::vector<unsigned short>& v, QSize size, int* w, int* h)
    {
        if (v.empty())
            return nullptr;
        *w = size.width();
        *h = size.height();
        return v.data();
    }

    bool postProcessing = true;
    int resultCalls = 0;
    // Sizes reported to the dock, kept apart from the buffers so a test can make the result and
    // preview disagree.
    QSize resultSize{600, 400}, previewSize{600, 400}, secondSize{600, 400};
    std::vector<unsigned short> result = Uniform(600, 400, 65535, 0, 0);
    std::vector<unsigned short> preview = Uniform(600, 400, 0, 0, 65535);
    std::vector<unsigned short> second = Uniform(600, 400, 0, 65535, 0);
};

class FakeOptions : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 3; }
    // Toggled per case in the view-gamma test to switch the gamma on or off.
    bool viewGammaOption() const override { return viewGamma; }
    bool viewGamma = false;
};

class CompareDockTest : public testing::Test
{
public:
    // The dock member is built together with the fixture, so it is constructed before these
    // instances are registered.
    void SetUp() override
    {
        EnsureEngineInitialised();
        MainWindowServices::setInstance(&window);
        OptionsWindowServices::setInstance(&options);
        // Saved because the view-gamma test sets the global gamma to 2.2; TearDown puts it back so
        // later tests see the old value.
        m_fSavedGamma = MP_UI_GetGamma();
        // A label of known size: 282 x 200 holds the 600 x 400 images as 282 x 188 with 6 rows above.
        dock.CompareLabel()->resize(282, 200);
        // A 300-pixel-wide scale gives the W = 299 that the marker test's pixel mapping is based
        // on.
        dock.LuminanceLabel()->resize(300, 25);
    }
    // The registered instances point at members of this fixture, which die with it, so they are
    // reset to null before the next test.
    void TearDown() override
    {
        MP_UI_SetGamma(m_fSavedGamma);
        OptionsWindowServices::setInstance(nullptr);
        MainWindowServices::setInstance(nullptr);
    }

    // Converts the label's current pixmap to a QImage on each call and returns the pixel as ARGB.
    QRgb LabelPixel(int x, int y) const { return dock.CompareLabel()->pixmap().toImage().pixel(x, y); }

    FakeWindow window;
    FakeOptions options;
    // Declared after window and options, so it is destroyed before the fakes it reads from.
    CCompareDockWidget dock{nullptr};
    float m_fSavedGamma = 1.0f;
};

// The event carries a widget-local point and its mapped global position. button is the one that
// changed and buttons is the set held after the event. sendEvent delivers it at once, so the test
// can check state on the next line.
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Checks the start settings, then changes every one of them and checks that Reset brings them all
// back.
TEST_F(CompareDockTest, ConstructionAndResetGiveTheStartSettings)
{
    auto expectStart = [&] {
        EXPECT_EQ(dock.windowTitle(), QStringLiteral("Compare Window"));
        EXPECT_EQ(dock.minimumSize(), QSize(282, 282));
        EXPECT_EQ(dock.maximumSize(), QSize(282, 282));
        EXPECT_TRUE(dock.OrientationButton(0)->isChecked());
        EXPECT_EQ(dock.CompareLabel()->Split()->Orientation(), CCompareSplit::eVERTICAL);
        EXPECT_FLOAT_EQ(dock.CompareLabel()->Split()->Position(), 0.5f);
        EXPECT_FALSE(dock.IsFlipped());
        EXPECT_FALSE(dock.IsGrey());
        EXPECT_FALSE(dock.IsLuminanceOn());
        EXPECT_FALSE(dock.IsUpdateLocked());
        EXPECT_EQ(dock.ModeIndex(), 0);
        // The markers start at 1/22 and 21/22 of the scale.
        EXPECT_FLOAT_EQ(dock.LuminanceLabel()->MarkerPosition(0), 0.045454547f);
        EXPECT_FLOAT_EQ(dock.LuminanceLabel()->MarkerPosition(1), 0.95454544f);
        for (QPushButton* b : {dock.FlipButton(), dock.GreyButton(), dock.LuminanceButton(), dock.ModeButton()})
            EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(dock.OrientationIconName(0), QStringLiteral("CompareVertikal"));
        EXPECT_EQ(dock.OrientationIconName(3), QStringLiteral("CompareDiagonal2"));
        EXPECT_EQ(dock.ModeIconName(), QStringLiteral("CompareLuminanceSelect1"));
    };
    expectStart();
    EXPECT_TRUE(dock.allowedAreas() == (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea));

    // Each setting is moved away from its start value so that Reset has something to undo.
    dock.OrientationButton(2)->click();
    dock.FlipButton()->click();
    dock.GreyButton()->click();
    dock.LuminanceButton()->click();
    dock.OnLuminanceMode();
    dock.LuminanceLabel()->SetMarker(0, 0.5f);
    dock.CompareLabel()->Split()->SetPosition(0.8f);
    dock.SetUpdateLocked(true, false);
    ASSERT_TRUE(dock.IsFlipped());
    // Once flipped, the orientation icons switch to their Flipped variants.
    ASSERT_EQ(dock.OrientationIconName(1), QStringLiteral("CompareHorizontalFlipped"));
    dock.Reset();
    expectStart();
    // Reset must also uncheck the button chosen before, not only check button 0.
    EXPECT_FALSE(dock.OrientationButton(2)->isChecked());
}

// The theme is selected first, so a second dock is built afterwards: the fixture's dock was
// constructed before selection.
TEST_F(CompareDockTest, EveryIconIsInTheTheme)
{
    Resources::selectIconTheme();
    const char* names[] = {"CompareVertikal", "CompareHorizontal", "CompareDiagonal1", "CompareDiagonal2",
                           "CompareVertikalFlipped", "CompareHorizontalFlipped", "CompareDiagonal1Flipped",
                           "CompareDiagonal2Flipped", "CompareBufferFlip", "CompareGreyToggle",
                           "CompareLuminanceSelectOnOff", "CompareLuminanceSelect1", "CompareLuminanceSelect2",
                           "CompareLuminanceSelect3"};
    for (const char* name : names)
        EXPECT_FALSE(QIcon::fromTheme(QString::fromLatin1(name)).isNull()) << name;
    CCompareDockWidget themed(nullptr);
    for (int id = 0; id < 4; ++id)
        EXPECT_FALSE(themed.OrientationButton(id)->icon().isNull()) << id;
    for (QPushButton* b : {themed.FlipButton(), themed.GreyButton(), themed.LuminanceButton(), themed.ModeButton()})
        EXPECT_FALSE(b->icon().isNull());
}

TEST_F(CompareDockTest, SidesFollowThePostProcessingAction)
{
    struct Case {
        const char* name;
        bool postProcessing;
        bool flip;
        QRgb left, right;
    };
    // The fake's result is red, its preview blue and its second image green. With post-processing
    // on the result is left and the preview right, otherwise the second image is left and the
    // result right, and flipping swaps the sides.
    const Case cases[] = {
        {"post-processing: result | preview", true, false, 0xFFFF0000, 0xFF0000FF},
        {"elsewhere: second image | result", false, false, 0xFF00FF00, 0xFFFF0000},
        {"post-processing, flipped", true, true, 0xFF0000FF, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.postProcessing = c.postProcessing;
        // The cases share one dock and the flip button toggles, so it is clicked only when the
        // state has to change.
        if (dock.IsFlipped() != c.flip)
            dock.FlipButton()->click();
        dock.Update();
        // Columns 20 and 260 lie well inside the 282-pixel image on either side of the middle line
        // near 140.
        EXPECT_EQ(LabelPixel(20, 100), c.left);
        EXPECT_EQ(LabelPixel(260, 100), c.right);
    }
    // The 600 x 400 images fitted into 282 x 200: background above and below, the rectangle inside.
    EXPECT_EQ(dock.CompareLabel()->Split()->ImageRect().ToRect(), QRect(QPoint(0, 6), QPoint(281, 193)));
    // Row 3 falls in the 6-row band above the fitted image, so it shows the background colour with
    // opaque alpha.
    EXPECT_EQ(LabelPixel(100, 3), 0xFF000000u | quint32(MP_UI_GetBackgroundColor()));
}

// When the result is missing or its size differs from the preview's, Update leaves the old pixmap
// and image rectangle in place.
TEST_F(CompareDockTest, MissingOrMismatchedImagesKeepTheLastPicture)
{
    dock.Update();
    // An equal cacheKey after Update means the pixmap was not replaced.
    const qint64 before = dock.CompareLabel()->pixmap().cacheKey();
    const QRect rect = dock.CompareLabel()->Split()->ImageRect().ToRect();
    ASSERT_FALSE(rect.isEmpty());

    // A 300 x 300 result against the 600 x 400 preview makes the sizes disagree.
    window.result = Uniform(300, 300, 0, 0, 0);
    window.resultSize = QSize(300, 300);
    dock.Update();
    EXPECT_EQ(dock.CompareLabel()->pixmap().cacheKey(), before);
    EXPECT_EQ(dock.CompareLabel()->Split()->ImageRect().ToRect(), rect);

    // An empty buffer makes the fake return null for the result.
    window.result.clear();
    dock.Update();
    EXPECT_EQ(dock.CompareLabel()->pixmap().cacheKey(), before);
    EXPECT_EQ(dock.CompareLabel()->Split()->ImageRect().ToRect(), rect);
}

TEST_F(CompareDockTest, ViewGammaNeverReachesTheProcessedPreview)
{
    // 32768 is half of full scale; shifted right by 8 it gives 128.
    const unsigned short mid = 32768;
    window.result = Uniform(600, 400, mid, mid, mid);
    window.preview = window.result;
    window.second = window.result;
    MP_UI_SetGamma(2.2f);
    struct Case {
        const char* name;
        bool viewGamma, postProcessing, flip;
        int left, right;
    };
    // (32768 / 65535)^2.2 · 65535 >> 8 = 55; without the gamma 128.
    const Case cases[] = {
        {"gamma off", false, true, false, 128, 128},
        {"post-processing: only the result side", true, true, false, 55, 128},
        {"post-processing, flipped: the gamma moves with the result", true, true, true, 128, 55},
        {"elsewhere: both sides", true, false, false, 55, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With post-processing on, the gamma reaches only the result's side and follows it when
        // flipped; elsewhere both sides get it.
        options.viewGamma = c.viewGamma;
        window.postProcessing = c.postProcessing;
        if (dock.IsFlipped() != c.flip)
            dock.FlipButton()->click();
        dock.Update();
        EXPECT_EQ(qRed(LabelPixel(20, 100)), c.left);
        EXPECT_EQ(qRed(LabelPixel(260, 100)), c.right);
    }
}

TEST_F(CompareDockTest, GreyAndLuminanceDisplayReachTheView)
{
    dock.GreyButton()->click();
    // 65535 / 3 per channel gives 0x55, hence 0xFF555555.
    EXPECT_EQ(LabelPixel(20, 100), 0xFF555555u);   // red (255, 0, 0) as the mean of its channels
    // A second click turns grey off again before the luminance part starts.
    dock.GreyButton()->click();

    // Grey 4000 lies in the band around the lower marker: hatched (inverted) where x - y is a multiple of 4.
    window.result = Uniform(600, 400, 4000, 4000, 4000);
    window.preview = window.result;
    dock.Update();
    // With the luminance display off, grey 4000 shows unmarked as 4000 >> 8 = 15.
    EXPECT_EQ(qRed(LabelPixel(100, 100)), 15);
    // The mode button and the scale stay disabled until the luminance display is switched on.
    EXPECT_FALSE(dock.ModeButton()->isEnabled());
    EXPECT_FALSE(dock.LuminanceLabel()->isEnabled());
    dock.LuminanceButton()->click();
    // Once on, (100, 100) falls on the hatch and is inverted to 255 - 15 = 240, while its
    // neighbour (101, 100) stays 15.
    EXPECT_EQ(qRed(LabelPixel(100, 100)), 240);
    EXPECT_EQ(qRed(LabelPixel(101, 100)), 15);
    EXPECT_TRUE(dock.ModeButton()->isEnabled());
    EXPECT_TRUE(dock.LuminanceLabel()->isEnabled());
}

TEST_F(CompareDockTest, SlotsChangeTheirSettingAndUpdate)
{
    CCompareSplit* split = dock.CompareLabel()->Split();
    // Button ids 0 to 3 map to split orientations 1 to 4. Each change resets the position to 0.5
    // and renders.
    for (int id = 0; id < 4; ++id) {
        split->SetPosition(0.2f);
        const int calls = window.resultCalls;
        dock.OnOrientationChanged(id);
        EXPECT_EQ(split->Orientation(), id + 1);
        EXPECT_FLOAT_EQ(split->Position(), 0.5f);
        EXPECT_GT(window.resultCalls, calls);
    }
    split->SetPosition(0.2f);
    // Ids 4 and -1 are out of range and are ignored: orientation 4 and position 0.2 from the last
    // valid step remain.
    dock.OnOrientationChanged(4);
    dock.OnOrientationChanged(-1);
    EXPECT_EQ(split->Orientation(), 4);
    EXPECT_FLOAT_EQ(split->Position(), 0.2f);

    // Each call advances the mode cyclically 0, 1, 2, 0, with the icon Select1 to Select3
    // following the mode index plus one.
    const int modes[] = {1, 2, 0, 1};
    const char* icons[] = {"CompareLuminanceSelect2", "CompareLuminanceSelect3", "CompareLuminanceSelect1",
                           "CompareLuminanceSelect2"};
    for (int i = 0; i < 4; ++i) {
        const int calls = window.resultCalls;
        dock.OnLuminanceMode();
        EXPECT_EQ(dock.ModeIndex(), modes[i]);
        EXPECT_EQ(dock.ModeIconName(), QString::fromLatin1(icons[i]));
        EXPECT_GT(window.resultCalls, calls);
    }
    // Pointer-to-member loop: each bool slot called with true turns its setting on and triggers a
    // render.
    for (auto slot : {&CCompareDockWidget::OnGreyEnable, &CCompareDockWidget::OnLuminanceEnable,
                      &CCompareDockWidget::OnFlipSide}) {
        const int calls = window.resultCalls;
        (dock.*slot)(true);
        EXPECT_GT(window.resultCalls, calls);
    }
    EXPECT_TRUE(dock.IsGrey() && dock.IsLuminanceOn() && dock.IsFlipped());
}

TEST_F(CompareDockTest, OrientationButtonsNeedAnImageOfTenPixels)
{
    dock.Update();
    EXPECT_TRUE(dock.OrientationButton(0)->isEnabled());
    EXPECT_TRUE(dock.FlipButton()->isEnabled());
    // 600 x 4 in 282 x 200 is one row high.
    window.result = Uniform(600, 4, 0, 0, 0);
    window.preview = window.result;
    window.resultSize = window.previewSize = QSize(600, 4);
    dock.Update();
    EXPECT_FALSE(dock.CompareLabel()->Split()->HasImageRect());
    for (int id = 0; id < 4; ++id)
        EXPECT_FALSE(dock.OrientationButton(id)->isEnabled());
    EXPECT_FALSE(dock.FlipButton()->isEnabled());
}

TEST_F(CompareDockTest, PressAwayFromTheLineJumpsAndDrags)
{
    dock.Update();
    CCompareLabel* label = dock.CompareLabel();
    CCompareSplit* split = label->Split();
    QSignalSpy updates(label, &CCompareLabel::SigUpdate);
    const int lineX = split->CurrentLine().x1();
    // The vertical line sits in the middle of the 282-pixel-wide image.
    ASSERT_NEAR(lineX, 140, 1);

    // The hover band reaches 12 pixels from the line: 12 is hovered, 13 is not.
    SendMouse(label, QEvent::MouseMove, QPoint(lineX + 12, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(split->IsHovered());
    SendMouse(label, QEvent::MouseMove, QPoint(lineX + 13, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(split->IsHovered());

    // A press away from the line jumps the line to the pointer and starts a drag at once.
    SendMouse(label, QEvent::MouseButtonPress, QPoint(60, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(split->IsDragging());
    EXPECT_NEAR(split->CurrentLine().x1(), 60, 1);
    SendMouse(label, QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(split->CurrentLine().x1(), 200, 1);
    SendMouse(label, QEvent::MouseButtonRelease, QPoint(200, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(split->IsDragging());
    // After release the pointer is still on the line, so it stays hovered until the Leave event.
    EXPECT_TRUE(split->IsHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(split->IsHovered());
    // One SigUpdate for each of the six events sent above.
    EXPECT_EQ(updates.count(), 6);
    // The view follows the line: red now reaches past the old middle.
    EXPECT_EQ(LabelPixel(180, 100), 0xFFFF0000u);
}

TEST_F(CompareDockTest, MarkersMapDragAndReturn)
{
    CLuminanceLabel* scale = dock.LuminanceLabel();
    // W = 299: X(v) = round(292 v + 4), clamped to 4..295.
    const std::pair<float, int> xs[] = {{0.0f, 4}, {0.5f, 150}, {1.0f, 295}, {1.0f / 22.0f, 17}};
    for (const auto& [v, x] : xs)
        EXPECT_EQ(scale->PosToX(v), x) << v;
    // The inverse is (x - 4) / 292. Beyond the right edge x clamps to 295, which gives 291/292
    // rather than 1.
    EXPECT_FLOAT_EQ(scale->XToPos(150), 0.5f);
    EXPECT_FLOAT_EQ(scale->XToPos(-20), 0.0f);
    EXPECT_FLOAT_EQ(scale->XToPos(400), 291.0f / 292.0f);

    // The scale takes the mouse only while the luminance display is on (else it is disabled).
    dock.LuminanceButton()->click();
    ASSERT_TRUE(scale->isEnabled());
    ASSERT_TRUE(scale->HasValidPixmap());
    QSignalSpy updates(scale, &CLuminanceLabel::SigUpdate);
    // x0 is 17, the pixel of the lower marker at 1/22.
    const int x0 = scale->PosToX(scale->MarkerPosition(0));
    // A marker is hovered within 8 pixels: x0 + 9 misses, x0 + 8 hits.
    SendMouse(scale, QEvent::MouseMove, QPoint(x0 + 9, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(scale->Marker(0).hovered);
    SendMouse(scale, QEvent::MouseMove, QPoint(x0 + 8, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(scale->Marker(0).hovered);
    SendMouse(scale, QEvent::MouseButtonPress, QPoint(x0 + 8, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(scale->Marker(0).dragging);
    // The press stores the pointer's distance from the marker so the marker does not jump to the
    // pointer.
    EXPECT_EQ(scale->Marker(0).dragOffset, -8);

    // Dragged to 0.93 the lower marker pushes the upper one to 0.98.
    SendMouse(scale, QEvent::MouseMove, QPoint(scale->PosToX(0.93f) + 8, 10), Qt::NoButton, Qt::LeftButton);
    // The tolerance covers rounding to whole pixels, about 1/292 per pixel.
    EXPECT_NEAR(scale->MarkerPosition(0), 0.93f, 0.002f);
    EXPECT_NEAR(scale->MarkerPosition(1), scale->MarkerPosition(0) + 0.05f, 1e-6f);
    // It stops at 0.95.
    SendMouse(scale, QEvent::MouseMove, QPoint(296, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(scale->MarkerPosition(0), 0.95f);
    EXPECT_FLOAT_EQ(scale->MarkerPosition(1), 1.0f);
    SendMouse(scale, QEvent::MouseButtonRelease, QPoint(296, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(scale->Marker(0).dragging);
    EXPECT_EQ(scale->Marker(0).dragOffset, 0);
    // Six events sent since the spy was created, one update each.
    EXPECT_EQ(updates.count(), 6);

    // A double click on the hovered upper marker returns it to 21/22 and pushes the lower one down.
    SendMouse(scale, QEvent::MouseMove, QPoint(295, 10), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(scale->Marker(1).hovered);
    SendMouse(scale, QEvent::MouseButtonDblClick, QPoint(295, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(scale->MarkerPosition(1), 21.0f / 22.0f);
    EXPECT_FLOAT_EQ(scale->MarkerPosition(0), 21.0f / 22.0f - 0.05f);
    // The move and the double click add one update each.
    EXPECT_EQ(updates.count(), 8);
    // Nothing hovered: a double click changes nothing and signals nothing.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(scale, &leave);
    SendMouse(scale, QEvent::MouseButtonDblClick, QPoint(150, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(updates.count(), 9);
}

TEST_F(CompareDockTest, MarkersKeepTheirDistance)
{
    CLuminanceLabel* scale = dock.LuminanceLabel();
    struct Case {
        int marker;
        float value;
        float m0, m1;
    };
    const Case cases[] = {
        {0, 0.93f, 0.93f, 0.98f}, {1, 0.02f, 0.0f, 0.02f}, {0, 0.3f, 0.3f, 0.35f}, {1, 0.9f, 0.3f, 0.9f},
        {0, 1.4f, 1.0f, 1.0f},    {1, -1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // SetMarker clamps to 0..1 and keeps the upper marker at least 0.05 above the lower one by
        // pushing the other marker. At the ends the gap collapses: 1.4 puts both at 1 and -1 puts
        // both at 0.
        scale->SetMarker(c.marker, c.value);
        EXPECT_NEAR(scale->MarkerPosition(0), c.m0, 1e-6f) << c.marker << " " << c.value;
        EXPECT_NEAR(scale->MarkerPosition(1), c.m1, 1e-6f) << c.marker << " " << c.value;
    }
}

TEST_F(CompareDockTest, UpdateLockAndVisibility)
{
    const int start = window.resultCalls;
    testing::internal::CaptureStdout();
    // Locking an already locked dock prints nothing a second time.
    dock.SetUpdateLocked(true, false);
    dock.SetUpdateLocked(true, true);
    dock.Update();
    EXPECT_EQ(window.resultCalls, start);
    // The second argument asks for an update on unlocking; the dock is hidden here, so no render
    // happens.
    dock.SetUpdateLocked(false, true);   // hidden: unlocking does not render
    EXPECT_EQ(window.resultCalls, start);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("CCompareDockWidget::SetUpdateLocked(): 1"), std::string::npos);
    EXPECT_NE(log.find("CCompareDockWidget::SetUpdateLocked(): 0"), std::string::npos);
    // find equal to rfind means the lock message appears exactly once.
    EXPECT_EQ(log.find("SetUpdateLocked(): 1"), log.rfind("SetUpdateLocked(): 1"));   // the repeat said nothing

    // While hidden it reports false and does not render; after show it reports true and renders.
    EXPECT_FALSE(dock.IsVisibleAndUpdate());
    EXPECT_EQ(window.resultCalls, start);
    dock.show();
    int calls = window.resultCalls;
    EXPECT_TRUE(dock.IsVisibleAndUpdate());
    EXPECT_GT(window.resultCalls, calls);

    dock.SetUpdateLocked(true, false);
    dock.SetUpdateLocked(false, false);
    calls = window.resultCalls;
    // Unlocking with true while visible renders, unlike the hidden case above.
    dock.SetUpdateLocked(true, false);
    dock.SetUpdateLocked(false, true);
    EXPECT_GT(window.resultCalls, calls);
}

TEST_F(CompareDockTest, DefaultSizeAndClosing)
{
    QMainWindow host;
    // Owned by host through the parent, so it is not deleted here.
    auto* docked = new CCompareDockWidget(&host);
    host.addDockWidget(Qt::LeftDockWidgetArea, docked);
    docked->setMinimumSize(10, 10);
    docked->SetDefaultSize(false);
    EXPECT_EQ(docked->minimumSize(), QSize(282, 282));
    EXPECT_EQ(docked->maximumSize(), QSize(282, 282));
    docked->setFloating(true);
    // Floating, the minimum stays at 282 but the maximum is lifted to Qt's widget size limit.
    docked->SetDefaultSize(false);
    EXPECT_EQ(docked->minimumSize(), QSize(282, 282));
    EXPECT_EQ(docked->maximumSize(), QSize(16777215, 16777215));
    docked->resize(400, 400);
    EXPECT_EQ(docked->size(), QSize(400, 400));
    docked->SetDefaultSize(true);   // adjusted to its contents, never below the default size
    EXPECT_GE(docked->width(), 282);
    EXPECT_GE(docked->height(), 282);

    docked->show();
    bool visibleAtSignal = false;
    // Connected before close, so it records whether the dock was still visible when SigClosed
    // fired.
    QObject::connect(docked, &CCompareDockWidget::SigClosed, [&] { visibleAtSignal = docked->isVisible(); });
    QSignalSpy closed(docked, &CCompareDockWidget::SigClosed);
    docked->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(visibleAtSignal);
    EXPECT_FALSE(docked->isVisible());
}

TEST(CompareDockTranslation, TitleAndTooltipsReadAsGermanText)
{
    QTranslator german;
    // The path is relative, so the test has to run from a directory that holds the translations
    // folder.
    ASSERT_TRUE(german.load("translations/hdrondrel_de_DE.qm"));
    // The translator is installed only while the dock is built; the German title after removal
    // shows the texts are set during construction.
    QCoreApplication::installTranslator(&german);
    CCompareDockWidget dock(nullptr);
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Vergleichsfenster"));
    const QString tip = dock.FlipButton()->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("<H4><p>")) && tip.endsWith(QStringLiteral("</p></H4><p></p>")));
    for (QWidget* w : {static_cast<QWidget*>(dock.OrientationButton(0)), static_cast<QWidget*>(dock.ModeButton()),
                       static_cast<QWidget*>(dock.LuminanceLabel())})
        EXPECT_FALSE(w->toolTip().contains(QStringLiteral("tooltip"))) << w->toolTip().toStdString();
}

}  // namespace
