// The large preview of the RAW adjustment window and its histogram: the placing, zoom, horizon, brightness
// and grid rules as tables, then the widget inside a real dialog over a small series: panning, the before/after
// view, double click and wheel, the colour under the mouse, both picking modes, painting and the histogram.

#include "raw_module_test_support.h"

#include "rawmodule/dialog/raw_custom_controls.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_histogramm.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_options.h"
#include "rawmodule/dialog/raw_module_top_controls.h"
#include "rawmodule/dialog/raw_value_controls.h"

#include "common/tests/test_doubles.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/helper/maths.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- The rules ----

TEST(RawModuleImageRules, GeometryPlacesTheZoomedPicture)
{
    // The 800 x 600 area sits inside the fixture's 806 x 606 widget less a 3-pixel margin, the
    // same area the widget tests below use.
    const QRectF area(3, 3, 800, 600);
    // fitX and fitY are the area's size divided by the fitted picture's size along each axis. For
    // example, 400 x 200 fits 800 x 400, so fitX = 800 / 800 = 1 and fitY = 600 / 400 = 1.5.
    const struct
    {
        const char* what;
        QRectF area;
        QSizeF picture;
        float zoom;
        double cx, cy;
        QRectF displayed;
        double fitX, fitY, centreX, centreY;
    } cases[] = {
        {"fitted to the width, centred", area, {400, 200}, 1.0f, 0.5, 0.5, {3, 103, 800, 400}, 1.0, 1.5, 0.5, 0.5},
        // Z = 1600 x 800: x is clamped to 800 / 3200, y stays inside [0.375, 0.625].
        {"zoomed, centre clamped", area, {400, 200}, 2.0f, 0.1, 0.5, {3 + 400 - 1600 * 0.25, 3 + 300 - 400, 1600, 800},
         1.0, 1.5, 0.25, 0.5},
        {"smaller than the area: centred whatever the centre", area, {400, 200}, 1.0f, 0.9, 0.1, {3, 103, 800, 400},
         1.0, 1.5, 0.5, 0.5},
        {"one pixel", area, {1, 1}, 1.0f, 0.5, 0.5, {103, 3, 600, 600}, 800.0 / 600.0, 1.0, 0.5, 0.5},
        {"3000 x 1", area, {3000, 1}, 1.0f, 0.5, 0.5, {3, 303 - 400.0 / 3000.0, 800, 800.0 / 3000.0}, 1.0,
         600.0 / (800.0 / 3000.0), 0.5, 0.5},
        {"empty area", QRectF(), {400, 200}, 1.0f, 0.2, 0.3, QRectF(), 1.0, 1.0, 0.2, 0.3},
        {"no picture", area, {0, 0}, 1.0f, 0.2, 0.3, QRectF(), 1.0, 1.0, 0.2, 0.3},
        {"zoom 0", area, {400, 200}, 0.0f, 0.2, 0.3, QRectF(), 1.0, 1.0, 0.2, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All five values are computed from the area, the picture size, the zoom and the requested
        // centre alone, with no widget involved.
        const RawPreview::SGeometry g = RawPreview::ComputeGeometry(c.area, c.picture, c.zoom, c.cx, c.cy);
        EXPECT_NEAR(g.rDisplayed.x(), c.displayed.x(), 1e-3);
        EXPECT_NEAR(g.rDisplayed.y(), c.displayed.y(), 1e-3);
        EXPECT_NEAR(g.rDisplayed.width(), c.displayed.width(), 1e-3);
        EXPECT_NEAR(g.rDisplayed.height(), c.displayed.height(), 1e-3);
        EXPECT_NEAR(g.dFitX, c.fitX, 1e-3);
        EXPECT_NEAR(g.dFitY, c.fitY, 1e-3);
        // The centres are compared exactly, because each expected centre is either passed through
        // untouched or clamped to an exact half-area ratio.
        EXPECT_DOUBLE_EQ(g.dCentreX, c.centreX);
        EXPECT_DOUBLE_EQ(g.dCentreY, c.centreY);
    }
}

// The largest zoom is 10 divided by the fit scale, so at that zoom one picture pixel covers 10
// screen pixels. For example, 1600 x 1200 in 800 x 600 fits at 0.5, giving 20. If the fit scale is
// above 10, the result is 1 instead.
TEST(RawModuleImageRules, ZoomLimitsAndSliderPosition)
{
    const struct
    {
        const char* what;
        QSizeF area, picture;
        float maxZoom;
        bool canZoom;
    } cases[] = {
        {"picture as large as the area", {800, 600}, {800, 600}, 10.0f, true},
        {"twice the area", {800, 600}, {1600, 1200}, 20.0f, true},
        {"100 x 100 in 800 x 800: fit enlarges 8 times", {800, 800}, {100, 100}, 1.25f, false},
        {"enlarged just under 7.5 times", {749, 749}, {100, 100}, 1000.0f / 749.0f, true},
        {"3000 x 1", {800, 600}, {3000, 1}, 37.5f, true},
        {"1 x 1", {800, 600}, {1, 1}, 1.0f, false},
        {"empty area", {0, 0}, {400, 200}, 0.0f, false},
        {"no picture", {800, 600}, {0, 0}, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(RawPreview::MaxZoom(c.area, c.picture), c.maxZoom);
        EXPECT_EQ(RawPreview::CanZoom(c.area, c.picture), c.canZoom);
    }

    // The slider runs logarithmically from zoom 1 (0) to the largest zoom (1).
    EXPECT_FLOAT_EQ(RawPreview::ZoomFactor(1.0f, 10.0f), 0.0f);
    // A zoom equal to the largest zoom maps to the slider's far end.
    EXPECT_FLOAT_EQ(RawPreview::ZoomFactor(10.0f, 10.0f), 1.0f);
    // The range is the number of 1.1 steps from zoom 1 to the largest zoom 10. Halfway along it,
    // the zoom is 1.1^(range / 2) = sqrt(10), about 3.16.
    const float range = Helper::LogBase(1.1f, 10.0f);
    EXPECT_FLOAT_EQ(RawPreview::ZoomFromFactor(0.5f, 10.0f), std::pow(1.1f, 0.5f * range));
    // Factors above 1 are clamped to the largest zoom, and factors below 0 are clamped to zoom 1.
    EXPECT_FLOAT_EQ(RawPreview::ZoomFromFactor(2.0f, 10.0f), std::pow(1.1f, range));
    EXPECT_FLOAT_EQ(RawPreview::ZoomFromFactor(-1.0f, 10.0f), 1.0f);
    // A largest zoom of 0, as with no picture, gives factor 0 rather than a division by the log of
    // 0.
    EXPECT_FLOAT_EQ(RawPreview::ZoomFactor(1.0f, 0.0f), 0.0f);
}

// The picked value is the current rotation plus 60 units per degree of the line's angle, with the
// angle reduced to within 45 degrees of a quarter turn. iOrientation is the number of that quarter
// turn.
TEST(RawModuleImageRules, RotationOfAHorizonLine)
{
    const struct
    {
        double angle;
        int current, picked, orientation;
    } cases[] = {
        {3.0, 0, 180, 0},    {3.0, 600, 780, 0},  {93.0, 0, 180, 1},   {44.0, 0, 2640, 0}, {315.0, 0, -2700, 0},
        {45.0, 0, -2700, 1}, {180.0, 0, 0, 2},    {200.0, 0, 1200, 2}, {270.5, 0, 30, 3}, {359.0, 0, -60, 0},
        {0.0, -600, -600, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees from " << c.current);
        const RawPreview::SHorizon h = RawPreview::HorizonRotation(c.angle, c.current);
        EXPECT_EQ(h.iPicked, c.picked);
        EXPECT_EQ(h.iOrientation, c.orientation);
    }
    // 44 degrees needs 2640 units, beyond the slider's 1200.
    EXPECT_GT(std::abs(RawPreview::HorizonRotation(44.0, 0).iPicked), 1200);
}

// Each entry is int(255 * (i / 255)^(1 / brightness)), truncated. At brightness 2, entry 64 is 255
// * sqrt(64 / 255) = 127.7, which becomes 127.
TEST(RawModuleImageRules, BrightnessTable)
{
    int table[256];
    const struct
    {
        float brightness;
        int in, out;
    } cases[] = {
        {1.0f, 64, 64},   {1.0f, 255, 255}, {2.0f, 64, 127}, {2.0f, 0, 0}, {2.0f, 255, 255},
        {0.36f, 128, int(255.0f * std::pow(128.0f / 255.0f, 1.0f / 0.36f))}, {3.8416f, 1, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brightness << ": " << c.in);
        RawPreview::BuildBrightnessTable(c.brightness, table);
        EXPECT_EQ(table[c.in], c.out);
    }
    // This pins the 0.36 case to a concrete number, so the table is checked against 37 and not
    // only against the same formula.
    EXPECT_EQ(int(255.0f * std::pow(128.0f / 255.0f, 1.0f / 0.36f)), 37);

    // Red, green and blue go through the table, alpha stays.
    RawPreview::BuildBrightnessTable(2.0f, table);
    // Format_ARGB32 is not premultiplied, so a pixel with alpha 0 still keeps its RGB values and
    // can show that they are mapped.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(64, 0, 255, 128));
    image.setPixel(1, 0, qRgba(255, 64, 0, 0));
    RawPreview::ApplyBrightnessTable(image, table);
    EXPECT_EQ(image.pixel(0, 0), qRgba(127, 0, 255, 128));
    // The table is applied even where alpha is 0: green 64 still becomes 127 while alpha stays 0.
    EXPECT_EQ(image.pixel(1, 0), qRgba(255, 127, 0, 0));
}

// The spacing runs from a fine end to a coarse end as 10 + 110 * t for a 600-pixel shorter side,
// with t = (0.15 + 0.85 * size)^2, truncated. Both ends are raised to at least 3.
TEST(RawModuleImageRules, GridSpacing)
{
    const struct
    {
        const char* what;
        QSize contents;
        float size;
        int spacing;
    } cases[] = {
        {"600 x 600, half size: fine 10, coarse 120, t = 0.575 squared", {600, 600}, 0.5f, 46},
        {"size 0: t = 0.15 squared, 10 + 110 t", {600, 600}, 0.0f, 12},
        {"size 1: the coarse end", {600, 600}, 1.0f, 120},
        {"120 x 120: the fine end raised to 3", {120, 120}, 0.0f, 3},
        {"the shorter side counts", {1200, 600}, 1.0f, 120},
        {"tiny contents: both ends 3", {10, 10}, 0.7f, 3},
        {"empty", {0, 0}, 0.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RawPreview::GridSpacing(c.contents, c.size), c.spacing);
    }
}

// The displayed rectangle is the 400 x 200 picture fitted into the area, as in the first geometry
// case. A position is (point - displayed corner) / displayed size.
TEST(RawModuleImageRules, PositionsOnThePicture)
{
    const QRectF contents(0, 0, 806, 606), area(3, 3, 800, 600), displayed(3, 103, 800, 400);
    const struct
    {
        const char* what;
        QPointF point, position;
        bool over;
    } cases[] = {
        {"the picture's corner", {3, 103}, {0, 0}, true},
        {"the middle", {403, 303}, {0.5, 0.5}, true},
        {"above the picture", {403, 50}, {0.5, (50 - 103) / 400.0}, false},
        {"the picture's far edge", {803, 303}, {1.0, 0.5}, false},
        {"outside the widget: limited to the contents", {2000, 303}, {803 / 800.0, 0.5}, false},
        {"on the contents edge", {0, 303}, {-3 / 800.0, 0.5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointF p = RawPreview::PositionOnImage(c.point, contents, area, displayed);
        EXPECT_NEAR(p.x(), c.position.x(), 1e-9);
        EXPECT_NEAR(p.y(), c.position.y(), 1e-9);
        // IsOverImage is true only for a point inside the contents whose position lies in [0, 1)
        // on both axes.
        EXPECT_EQ(RawPreview::IsOverImage(c.point, contents, p), c.over);
    }
    // An empty area or an empty displayed rectangle gives (-1, -1) as a position that can never be
    // over the picture.
    EXPECT_EQ(RawPreview::PositionOnImage({10, 10}, contents, QRectF(), displayed), QPointF(-1, -1));
    EXPECT_EQ(RawPreview::PositionOnImage({10, 10}, contents, area, QRectF()), QPointF(-1, -1));
}

}  // namespace

namespace {

// ---- The widget ----

using Pixel = std::function<QRgb(int x, int y)>;

// A 16-bit picture whose display form (the high byte of each sample) is the given 8-bit colour.
std::vector<unsigned short> Picture(int width, int height, const Pixel& pixel)
{
    // Samples are interleaved, three per pixel, and the index is taken in size_t so large pictures
    // do not overflow int.
    std::vector<unsigned short> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixel(x, y);
            unsigned short* s = &rgb[(std::size_t(y) * width + x) * 3];
            // Multiplying by 257 gives a 16-bit sample whose high byte is the 8-bit value. For
            // example, 200 * 257 = 51400, and 51400 >> 8 = 200.
            s[0] = static_cast<unsigned short>(qRed(p) * 257);
            s[1] = static_cast<unsigned short>(qGreen(p) * 257);
            s[2] = static_cast<unsigned short>(qBlue(p) * 257);
        }
    return rgb;
}

// The result holds the first argument of each recorded emission, in order, such as the flag
// carried by each SigUpdate.
QList<quint32> Flags(const QSignalSpy& spy)
{
    QList<quint32> flags;
    for (const QList<QVariant>& args : spy) flags << args.at(0).toUInt();
    return flags;
}

void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, const QPointF& pos)
{
    // A release reports no buttons held. Moves are sent with no button held either, so the pan and
    // horizon tests depend on the widget remembering the press itself.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, type == QEvent::MouseMove ? buttons : buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void Press(QWidget* w, const QPointF& p, Qt::MouseButton b = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, b, p);
}
void Release(QWidget* w, const QPointF& p, Qt::MouseButton b = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonRelease, b, p);
}
void Move(QWidget* w, const QPointF& p) { SendMouse(w, QEvent::MouseMove, Qt::NoButton, p); }

// Both the right and bottom edges of the rectangle are included, so a 1 x 280 rectangle counts 280
// pixels.
int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(image.pixel(x, y))) ++n;
    return n;
}

// The thresholds let antialiased or shadowed edge pixels count as white or red, where an exact
// comparison would miss them.
bool IsWhite(QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240; }
bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

class RawModuleImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog is built without a parent and owned by the fixture. EnsurePanels must run
        // before Controls() and Image() return the panels the tests use.
        dialog = std::make_unique<CRawModule>(nullptr);
        dialog->CurrentValues() = NeutralValues();
        dialog->EnsurePanels();
        controls = dialog->Controls();
        image = dialog->Image();
        // Out of the dialog's layout, so each test sets the widget's size itself; the connections stay.
        image->setParent(nullptr);
        // With the 3-pixel margin, 806 x 606 leaves the 800 x 600 area the rule tables above are
        // worked in.
        image->resize(806, 606);
        dialog->Options()->m_bPreviewMode = true;
        dialog->Options()->m_bSmoothTransform = false;
    }
    // A pick puts the dialog into its busy state, so the busy state is left here even when a test
    // stops in the middle of a pick.
    void TearDown() override { dialog->LeaveBusyState(); }

    // Shows a picture on the preview as a finished calculation does.
    void ShowPicture(int width, int height, const Pixel& pixel)
    {
        // The buffer stays in a member until the next call or the end of the test, so the view's
        // pointer into it stays valid.
        pixels = Picture(width, height, pixel);
        image->ShowView(Helper::SImageView(pixels.data(), QSize(width, height)));
    }
    QImage Render()
    {
        // The image is filled black first, so anything the widget leaves unpainted reads as black.
        QImage out(image->size(), QImage::Format_ARGB32);
        out.fill(Qt::black);
        image->render(&out);
        return out;
    }
    // Returns the first custom control in the panel that casts to T, or nullptr if there is none.
    template <typename T>
    T* Custom()
    {
        for (CRawModuleCustomControl* c : controls->m_CustomControls)
            if (T* t = qobject_cast<T*>(c)) return t;
        return nullptr;
    }
    // A picked colour or angle makes the dialog recalculate; the next pick waits for it.
    void WaitForIdle()
    {
        // Both the dialog's busy flag and the label's running thread must clear. The check gives
        // up after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->IsBusy() && CRawModuleLabel::RunningThread() == nullptr, 20000);
    }
    // The slider whose descriptor item is 67 is the one the horizon tests treat as the rotation
    // slider.
    CRawModuleSlider* RotationSlider()
    {
        for (CRawModuleSlider* s : controls->m_Sliders)
            if (s->m_Desc.iItem == 67) return s;
        return nullptr;
    }

    RecordingRawMainWindow window;
    // One exposure, whose preview the right-button test indexes as 32 pixels wide.
    std::unique_ptr<CExposureSeries> series = MakeRawSeries(1, 64, 48, 32, 24);
    std::unique_ptr<CRawModule> dialog;
    CRawModuleControls* controls = nullptr;
    CRawModuleImage* image = nullptr;
    std::vector<unsigned short> pixels;
};

// A uniform grey, so any pixel that is not 100, 100, 100 was painted over the picture.
const Pixel kGrey = [](int, int) { return qRgb(100, 100, 100); };

TEST_F(RawModuleImageTest, RawModuleImageResetReturnsTheWholePicture)
{
    ShowPicture(1600, 1200, kGrey);
    image->SetZoom(3.0f);
    image->SetBrightness(2.0f);
    image->SetViewCentre(0.2, 0.7);
    image->OnPickRotate(true);
    // Reset drops the shown pixmap and the zoom, brightness, centre and pick state set just
    // before. The size policy, mouse tracking and 3-pixel margin checked below stay as they were.
    image->Reset();
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(image->GetBrightness(), 1.0f);
    EXPECT_EQ(image->GetViewCentre(), QPointF(0.5, 0.5));
    EXPECT_EQ(image->HorizonState(), 1);
    EXPECT_EQ(image->Mode(), 0);
    EXPECT_TRUE(image->pixmap().isNull());
    EXPECT_EQ(image->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(image->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_TRUE(image->hasMouseTracking());
    EXPECT_FLOAT_EQ(image->GetMargin(), 3.0f);
}

TEST_F(RawModuleImageTest, RawModuleImageZoomMembers)
{
    // Without a picture nothing zooms.
    image->SetZoom(3.0f);
    // With no picture, the largest zoom is 0, so SetZoom keeps 1.
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(image->GetMaxZoom(), 0.0f);
    EXPECT_FALSE(image->CanZoom());

    ShowPicture(800, 600, kGrey);   // as large as the area
    // An 800 x 600 picture fits the area at scale 1, so its largest zoom is 10, as in the first
    // rule case.
    EXPECT_FLOAT_EQ(image->GetMaxZoom(), 10.0f);
    EXPECT_TRUE(image->CanZoom());
    EXPECT_FLOAT_EQ(image->GetZoomFactor(), 0.0f);
    image->SetZoom(10.0f);
    EXPECT_FLOAT_EQ(image->GetZoomFactor(), 1.0f);
    // Requests above the largest zoom are clamped to it.
    image->SetZoom(50.0f);
    EXPECT_FLOAT_EQ(image->GetZoom(), 10.0f);
    image->SetZoomFromFactor(0.5f);
    EXPECT_FLOAT_EQ(image->GetZoom(), std::pow(1.1f, 0.5f * Helper::LogBase(1.1f, 10.0f)));

    // In then out from 1 is clamped back to 1.
    image->SetZoom(1.0f);
    image->OnZoomIn();
    // Zooming in multiplies the zoom by 1.1.
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.1f);
    image->OnZoomOut();
    EXPECT_EQ(image->GetZoom(), 1.0f);
    image->OnZoomOut();
    EXPECT_EQ(image->GetZoom(), 1.0f);

    // ZoomToPoint with 1: one picture pixel per screen pixel around the point.
    image->ZoomToPoint(0.3, 0.6, 1.0f);
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.0f);
    ShowPicture(1600, 1200, kGrey);
    // The 1600 x 1200 picture fits at 0.5, so one picture pixel per screen pixel needs zoom 2. The
    // same call gave 1 for the 800 x 600 picture above.
    image->ZoomToPoint(0.3, 0.6, 1.0f);
    EXPECT_FLOAT_EQ(image->GetZoom(), 2.0f);
    EXPECT_EQ(image->GetViewCentre(), QPointF(0.3, 0.6));

    // The 100 x 100 picture in an 800 x 800 area cannot be zoomed.
    image->resize(806, 806);
    ShowPicture(100, 100, kGrey);
    EXPECT_FALSE(image->CanZoom());
}

TEST_F(RawModuleImageTest, RawModuleImageWheelAndShortcutsZoomOnlyWhenIdle)
{
    ShowPicture(1600, 1200, kGrey);
    QSignalSpy updates(image, &CRawModuleLabel::SigUpdate);
    // An angle delta of 120 upward is one wheel notch and zooms in by one 1.1 step.
    QWheelEvent up(QPointF(400, 300), image->mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &up);
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.1f);
    QWheelEvent down(QPointF(400, 300), image->mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &down);
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.0f);
    image->OnWheel(0);   // a delta of 0 zooms in
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.1f);
    // The dialog's shortcuts reach the preview.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog.get(), "OnZoomInShortcut"));
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.1f * 1.1f);
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog.get(), "OnZoomOutShortcut"));
    // Zooming out multiplies by 0.90909088f, so the expected value follows the same float product.
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.1f * 1.1f * 0.90909088f);
    // Each of the five zoom changes emits one SigUpdate with flag 4.
    EXPECT_EQ(Flags(updates), QList<quint32>({4u, 4u, 4u, 4u, 4u}));

    // During a pick neither wheel nor shortcuts change the view.
    const float before = image->GetZoom();
    // Mode 2 is the colour pick. While it lasts, OnWheel, OnZoomIn and OnZoomOut leave both the
    // zoom and SigUpdate alone.
    image->OnPickColor(true);
    ASSERT_EQ(image->Mode(), 2);
    updates.clear();
    image->OnWheel(120);
    image->OnZoomIn();
    image->OnZoomOut();
    EXPECT_FLOAT_EQ(image->GetZoom(), before);
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(RawModuleImageTest, RawModuleImagePansWhileOverThePicture)
{
    ShowPicture(1600, 1200, kGrey);
    // At zoom 4 the 1600 x 1200 picture is larger than the area, so it can be panned.
    image->SetZoom(4.0f);
    QSignalSpy updates(image, &CRawModuleLabel::SigUpdate);

    // Mode 0 press outside the contents does not pan.
    Press(image, QPointF(0, 0));
    EXPECT_EQ(image->Mode(), 0);
    Release(image, QPointF(0, 0));

    // A left press over the picture enters mode 1, panning, and the release below returns to mode
    // 0.
    Press(image, QPointF(403, 303));
    EXPECT_EQ(image->Mode(), 1);
    Move(image, QPointF(483, 343));
    // Fit ratios are 1 (same aspect): the centre moves by the fraction of the contents size / zoom.
    EXPECT_NEAR(image->GetViewCentre().x(), 0.5 - (80.0 / 806.0) / 4.0, 1e-9);
    EXPECT_NEAR(image->GetViewCentre().y(), 0.5 - (40.0 / 606.0) / 4.0, 1e-9);
    // Outside the contents the centre stays, but the pan position follows.
    const QPointF centre = image->GetViewCentre();
    // x = 900 is beyond the 806-pixel contents, so the centre does not move, and the recorded pan
    // position is held at the contents' edge.
    Move(image, QPointF(900, 343));
    EXPECT_EQ(image->GetViewCentre(), centre);
    Move(image, QPointF(800, 343));
    // The expected step of 800 - 806 shows that the previous pan position was 806, not 900. Moving
    // left by 6 therefore moves the centre right by (6 / 806) / 4.
    EXPECT_NEAR(image->GetViewCentre().x(), centre.x() - ((800.0 - 806.0) / 806.0) / 4.0, 1e-9);
    Release(image, QPointF(800, 343));
    EXPECT_EQ(image->Mode(), 0);
    EXPECT_EQ(Flags(updates), QList<quint32>({4u, 4u, 4u, 0u, 0u, 0u, 4u}));
}

TEST_F(RawModuleImageTest, RawModuleImageRightButtonShowsTheSourcePicture)
{
    // A full calculation is started with neutral values, and the test waits until it is neither
    // pending nor running. ShownImage 2 is the developed picture and 1 the source, as the
    // right-button checks show.
    image->RequestUpdate(true, 0, NeutralValues());
    QTRY_VERIFY_WITH_TIMEOUT(!image->IsPending() && CRawModuleLabel::RunningThread() == nullptr, 20000);
    ASSERT_EQ(image->ShownImage(), 2);
    CRawModuleHistogramm* histogram = dialog->TopControls()->m_pHistogram;
    // A fresh histogram of the same 316 x 126 size draws the expected graph for a given view, for
    // comparison with the dialog's own histogram.
    auto histogramOf = [](const Helper::SImageView& view) {
        CRawModuleHistogramm h(QSize(316, 126), nullptr);
        h.Update(view);
        return h.pixmap().toImage();
    };
    const QImage developed = image->pixmap().toImage();
    EXPECT_EQ(histogram->pixmap().toImage(), histogramOf(image->DestinationView()));

    image->resize(206, 156);
    Press(image, QPointF(100, 80), Qt::RightButton);
    EXPECT_EQ(image->ShownImage(), 1);
    EXPECT_EQ(image->Mode(), 0);
    // While the right button is held, the pixmap is the source preview, whose pixel (5, 5) is the
    // high byte of each 16-bit sample of preview pixel 5 * 32 + 5.
    EXPECT_EQ(image->pixmap().toImage().pixel(5, 5),
              qRgb(series->GetExposure(0)->m_pPreview[(5 * 32 + 5) * 3] >> 8,
                   series->GetExposure(0)->m_pPreview[(5 * 32 + 5) * 3 + 1] >> 8,
                   series->GetExposure(0)->m_pPreview[(5 * 32 + 5) * 3 + 2] >> 8));
    // The dialog's histogram follows whichever picture is shown.
    EXPECT_EQ(histogram->pixmap().toImage(), histogramOf(image->SourceView()));
    Release(image, QPointF(100, 80), Qt::RightButton);
    EXPECT_EQ(image->ShownImage(), 2);
    // The release restores the developed pixmap unchanged.
    EXPECT_EQ(image->pixmap().toImage(), developed);

    // While a calculation is pending the release leaves the source on screen.
    Press(image, QPointF(100, 80), Qt::RightButton);
    image->RequestUpdate(true, -1, NeutralValues());   // pending, nothing to start
    Release(image, QPointF(100, 80), Qt::RightButton);
    EXPECT_EQ(image->ShownImage(), 1);
}

TEST_F(RawModuleImageTest, RawModuleImageDoubleClickSwitchesWholeAndOneToOne)
{
    ShowPicture(1600, 1200, kGrey);
    QSignalSpy updates(image, &CRawModuleLabel::SigUpdate);
    // (203, 153) is a quarter across and down the picture at zoom 1.
    SendMouse(image, QEvent::MouseButtonDblClick, Qt::LeftButton, QPointF(203, 153));
    EXPECT_FLOAT_EQ(image->GetZoom(), 2.0f);
    EXPECT_EQ(image->GetViewCentre(), QPointF(0.25, 0.25));
    // A second double click returns to the whole picture.
    SendMouse(image, QEvent::MouseButtonDblClick, Qt::LeftButton, QPointF(203, 153));
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.0f);
    // Outside the picture at zoom 1: nothing but the update.
    image->resize(806, 906);
    SendMouse(image, QEvent::MouseButtonDblClick, Qt::LeftButton, QPointF(403, 20));
    EXPECT_FLOAT_EQ(image->GetZoom(), 1.0f);
    // Each of the three double clicks emits one update with flag 4, including the one outside the
    // picture.
    EXPECT_EQ(Flags(updates), QList<quint32>({4u, 4u, 4u}));
}

TEST_F(RawModuleImageTest, RawModuleImageReportsTheColourUnderTheMouse)
{
    QSignalSpy colours(image, &CRawModuleImage::SigMouseColor);
    // Reads the last SigMouseColor: whether the mouse is over the picture, and the colour there.
    auto last = [&] {
        return std::make_pair(colours.last().at(0).toBool(), colours.last().at(1).value<QColor>());
    };
    // No picture: black.
    Move(image, QPointF(403, 303));
    // Each reading is taken right after a RequestUpdate(false, ...), and the checks rely on that
    // call emitting SigMouseColor for the last mouse position.
    image->RequestUpdate(false, 0, NeutralValues());
    EXPECT_EQ(last(), std::make_pair(false, QColor(Qt::black)));

    // Left half red, right half blue; the brightness does not change the reading.
    ShowPicture(400, 300, [](int x, int) { return x < 200 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
    // Brightness 0.5 would darken the display, but the reading still returns the full 255, so the
    // colour comes from the picture and not from the brightened canvas.
    image->SetBrightness(0.5f);
    Move(image, QPointF(100, 303));
    image->RequestUpdate(false, 0, NeutralValues());
    EXPECT_EQ(last(), std::make_pair(true, QColor(255, 0, 0)));
    Move(image, QPointF(700, 303));
    image->RequestUpdate(false, 0, NeutralValues());
    EXPECT_EQ(last(), std::make_pair(true, QColor(0, 0, 255)));

    QEvent leave(QEvent::Leave);
    // Leaving the widget resets the reading to black and not over the picture.
    QApplication::sendEvent(image, &leave);
    image->RequestUpdate(false, 0, NeutralValues());
    EXPECT_EQ(last(), std::make_pair(false, QColor(Qt::black)));

    // A horizon pick hides the reading.
    Move(image, QPointF(100, 303));
    image->OnPickRotate(true);
    image->RequestUpdate(false, 0, NeutralValues());
    EXPECT_EQ(last(), std::make_pair(false, QColor(Qt::black)));
}

TEST_F(RawModuleImageTest, RawModuleImageColourPick)
{
    ShowPicture(400, 300, [](int x, int) { return x < 200 ? qRgb(200, 50, 10) : qRgb(0, 0, 255); });
    QStringList order;
    // The recorder shows the order of the pick-state signal and the picked colour.
    QObject::connect(image, &CRawModuleImage::SigPickColor, [&](bool b) { order << QStringLiteral("pick %1").arg(b); });
    QObject::connect(image, &CRawModuleImage::SigSetColor, [&](QColor c) { order << c.name(); });

    // From the panel, as the pipette button does.
    controls->OnPickColor(true);
    EXPECT_EQ(image->Mode(), 2);
    EXPECT_TRUE(dialog->IsBusy());
    EXPECT_EQ(dialog->BusyReceiver(), image);

    // A press elsewhere in the dialog does nothing.
    auto* grid = Custom<CRawModuleGridControl>();
    ASSERT_NE(grid, nullptr);
    const bool gridOn = grid->m_bGrid;
    QTest::mouseClick(grid->m_pGridButton, Qt::LeftButton);
    EXPECT_EQ(grid->m_bGrid, gridOn);
    EXPECT_EQ(image->Mode(), 2);

    // A horizon pick cannot start on top of it.
    image->OnPickRotate(true);
    EXPECT_EQ(image->Mode(), 2);

    Press(image, QPointF(100, 303));
    // SigPickColor(false) comes before the colour, whose name is that of qRgb(200, 50, 10).
    EXPECT_EQ(order, QStringList({"pick 0", "#c8320a"}));
    EXPECT_EQ(image->Mode(), 0);
    EXPECT_NE(dialog->BusyReceiver(), image);
    WaitForIdle();

    // Escape through the panel ends a pick without a colour; so does the dialog's abort.
    controls->OnPickColor(true);
    ASSERT_EQ(image->Mode(), 2);
    order.clear();
    // Aborting through the panel ends the pick without any signal from the image. SigAbort instead
    // makes the image report the pick's end.
    controls->OnAbort();
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(image->Mode(), 0);
    EXPECT_FALSE(dialog->IsBusy());
    controls->OnPickColor(true);
    emit dialog->SigAbort();
    EXPECT_EQ(order, QStringList({"pick 0"}));
    EXPECT_EQ(image->Mode(), 0);
    EXPECT_FALSE(dialog->IsBusy());

    // Without a picture a press ends nothing.
    controls->OnPickColor(true);
    // With the images cleared, a press finds no colour and the pick stays open until the image's
    // own OnAbort.
    image->ClearImages();
    order.clear();
    Press(image, QPointF(100, 303));
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(image->Mode(), 2);
    image->OnAbort();
    EXPECT_EQ(image->Mode(), 0);
}

TEST_F(RawModuleImageTest, RawModuleImageHorizonPick)
{
    ShowPicture(800, 600, kGrey);
    CRawModuleSlider* slider = RotationSlider();
    ASSERT_NE(slider, nullptr);
    slider->SetValue(0, true);   // a straight picture, as the neutral values load it
    QStringList order;
    QObject::connect(image, &CRawModuleImage::SigPickRotate, [&](bool b) { order << QStringLiteral("pick %1").arg(b); });
    QObject::connect(image, &CRawModuleImage::SigSetRotate, [&](int r) { order << QString::number(r); });

    {
        StdoutCapture capture;
        // With the rotation slider present, starting the pick prints its limit of plus or minus
        // 1200 units.
        controls->OnPickRotate(true);
        EXPECT_NE(capture.text().find("CRawModuleImage::StartPickingRotate() -> Max rotate: +-1200\n"),
                  std::string::npos);
    }
    EXPECT_EQ(image->Mode(), 3);
    EXPECT_EQ(dialog->BusyReceiver(), image);
    // A line rising 3 degrees to the right: 400 across, 21 up.
    Press(image, QPointF(203, 303));
    EXPECT_EQ(image->HorizonState(), 2);
    // atan(21 / 400) is 3.005 degrees, and 3.005 * 60 = 180.3, which becomes 180 units.
    Move(image, QPointF(603, 282));
    EXPECT_TRUE(image->IsInBounds());
    Release(image, QPointF(603, 282));
    // SigSetRotate comes before SigPickRotate(false).
    EXPECT_EQ(order, QStringList({"180", "pick 0"}));
    EXPECT_EQ(image->Mode(), 0);
    EXPECT_NE(dialog->BusyReceiver(), image);
    EXPECT_EQ(slider->GetValue(), 180);   // the panel relayed the angle to the rotation slider
    WaitForIdle();

    // With the slider at 180 the same line asks for 360.
    order.clear();
    controls->OnPickRotate(true);
    Press(image, QPointF(203, 303));
    Move(image, QPointF(603, 282));
    // The picked value adds the line's 180 units to the slider's 180, as in the rule case going
    // from 600 to 780.
    EXPECT_EQ(image->PickedRotation(), 360);
    // A line that needs 25 degrees is out of bounds: drawn red, not applied.
    Move(image, QPointF(603, 303 - 187));
    EXPECT_FALSE(image->IsInBounds());
    const QImage red = Render();
    // The out-of-bounds line is drawn mostly red in the area between its ends.
    EXPECT_GT(CountPixels(red, QRect(250, 100, 350, 200), IsRed), 100);
    {
        StdoutCapture capture;
        Release(image, QPointF(603, 303 - 187));
        EXPECT_NE(capture.text().find("CRawModuleImage::PickRotate -> Skipping rotate since angle is out of bounds.\n"),
                  std::string::npos);
    }
    // An out-of-bounds release sends no angle, and the slider keeps 180.
    EXPECT_EQ(order, QStringList({"pick 0"}));
    EXPECT_EQ(slider->GetValue(), 180);

    // Each way of ending a horizon pick starts from a fresh pick. Each must leave mode 0, clear
    // the busy state and keep the slider at 180.
    const struct
    {
        const char* what;
        std::function<void()> act;
        QStringList order;
    } cancels[] = {
        {"press and release without a move",
         [&] {
             Press(image, QPointF(203, 303));
             Release(image, QPointF(203, 303));
         },
         {"pick 0"}},
        {"right press", [&] { Press(image, QPointF(203, 303), Qt::RightButton); }, {"pick 0"}},
        {"release outside the picture",
         [&] {
             Press(image, QPointF(203, 303));
             Move(image, QPointF(403, 303));
             Release(image, QPointF(1000, 303));
         },
         {"pick 0"}},
        {"the dialog's abort", [&] { emit dialog->SigAbort(); }, {"pick 0"}},
        // The panel ends the pick itself; the image has nothing to report back.
        {"Escape", [&] { controls->OnAbort(); }, {}},
    };
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.what);
        controls->OnPickRotate(true);
        ASSERT_EQ(image->Mode(), 3);
        order.clear();
        c.act();
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(image->Mode(), 0);
        EXPECT_FALSE(dialog->IsBusy());
        EXPECT_EQ(slider->GetValue(), 180);
    }
    // A colour pick cannot start on top of a horizon pick.
    controls->OnPickRotate(true);
    image->OnPickColor(true);
    EXPECT_EQ(image->Mode(), 3);
}

TEST_F(RawModuleImageTest, RawModuleImageHorizonWithoutRotationSlider)
{
    // The slider's item removed from the panel: the limit stays 0 and only a level line is in bounds.
    CRawModuleSlider* slider = RotationSlider();
    ASSERT_NE(slider, nullptr);
    // A negative item makes the lookup miss the slider, so the limit stays 0 and no limit is
    // printed.
    slider->m_Desc.iItem = -67;
    ShowPicture(800, 600, kGrey);
    QSignalSpy set(image, &CRawModuleImage::SigSetRotate);
    StdoutCapture capture;
    image->OnPickRotate(true);
    EXPECT_EQ(capture.text().find("Max rotate"), std::string::npos);
    EXPECT_EQ(image->RotationLimit(), 0);
    Press(image, QPointF(203, 303));
    // The 3-degree line is beyond a limit of 0, but the level line below is exactly 0 and counts
    // as in bounds.
    Move(image, QPointF(603, 282));
    EXPECT_FALSE(image->IsInBounds());
    Move(image, QPointF(603, 303));
    EXPECT_TRUE(image->IsInBounds());
    Release(image, QPointF(603, 303));
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0).at(0).toInt(), 0);
    // Puts the descriptor back as it was before the test.
    slider->m_Desc.iItem = 67;
}

TEST_F(RawModuleImageTest, RawModuleImagePaintsGridAndCentreCross)
{
    image->resize(600, 600);   // contents 600 x 600: spacing 46 at half size, centre (299, 299)
    // A 594 x 594 picture fills the 594 x 594 area exactly at zoom 1.
    ShowPicture(594, 594, kGrey);
    auto* grid = Custom<CRawModuleGridControl>();
    ASSERT_NE(grid, nullptr);
    grid->m_pGridButton->setChecked(true);
    // The grid is drawn only once its group is selected and its button is checked.
    controls->OnGroupSelected(grid->m_iGroup);
    ASSERT_TRUE(controls->IsGridVisible());
    // At size 0.5 the spacing is 46, as in the rule table, and opacity 1 draws the lines fully
    // white.
    grid->m_fGridSize = 0.5f;
    grid->m_fGridOpacity = 1.0f;

    const QImage whole = Render();
    EXPECT_TRUE(image->GridDrawn());
    // White lines half a spacing either side of the centre and every spacing on; their shadows right below.
    for (int x : {299 + 23, 299 + 23 + 46, 299 - 23, 299 - 23 - 46}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(whole.pixel(x, 150), qRgb(255, 255, 255));
        // Each white line has a darker shadow one pixel to its right.
        EXPECT_EQ(whole.pixel(x + 1, 150), qRgb(46, 46, 46));
    }
    EXPECT_EQ(whole.pixel(150, 299 + 23), qRgb(255, 255, 255));
    EXPECT_EQ(whole.pixel(150, 299 - 23 - 46), qRgb(255, 255, 255));
    EXPECT_NE(whole.pixel(299 + 23 + 20, 150), qRgb(255, 255, 255));   // inside a cell
    // At zoom 1 a dotted cross marks the centre; zoomed in, a cell and not a line sits there.
    const QRect centreColumn(299, 10, 1, 280);
    // A dotted line, unlike a solid grid line, whitens only part of the 280 pixels in the column.
    EXPECT_GT(CountPixels(whole, centreColumn, IsWhite), 50);
    EXPECT_LT(CountPixels(whole, centreColumn, IsWhite), 250);
    image->SetZoom(2.0f);
    const QImage zoomed = Render();
    // Only the horizontal grid lines cross the centre column then, as they cross a column inside a cell.
    EXPECT_EQ(CountPixels(zoomed, centreColumn, IsWhite), CountPixels(zoomed, QRect(310, 10, 1, 280), IsWhite));
    // Horizontal lines at 299 - 23 - 46k fall on rows 276, 230, 184, 138, 92 and 46 within rows 10
    // to 289, which makes 6.
    EXPECT_EQ(CountPixels(zoomed, centreColumn, IsWhite), 6);

    // Grid off: not drawn, and the panel can tell.
    grid->m_pGridButton->setChecked(false);
    const QImage plain = Render();
    EXPECT_FALSE(image->GridDrawn());
    // With the grid off, the grey picture shows through where a line was.
    EXPECT_EQ(plain.pixel(299 + 23, 150), qRgb(100, 100, 100));
}

TEST_F(RawModuleImageTest, RawModuleImagePaintsBrightnessAndKeepsTheCanvasWhilePending)
{
    // The area is 200 x 100, so the 200 x 100 picture is shown one to one.
    image->resize(206, 106);
    ShowPicture(200, 100, [](int, int) { return qRgb(64, 128, 255); });
    std::string log;
    {
        StdoutCapture capture;
        // Two paints create the canvas (the widget's size) and the overlay (the picture's size)
        // only once, so both are kept between paints.
        Render();
        Render();
        log = capture.text();
    }
    auto count = [&](const std::string& s) {
        std::size_t n = 0;
        for (std::size_t at = log.find(s); at != std::string::npos; at = log.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("CRawModuleImage::paintEvent -> Image created ( 206 x 106 )\n"), 1u);
    EXPECT_EQ(count("CRawModuleImage::paintEvent -> Overlay image created ( 200 x 100 )\n"), 1u);

    EXPECT_EQ(Render().pixel(100, 50), qRgb(64, 128, 255));
    image->SetBrightness(2.0f);
    // The rendered pixel follows the brightness table at 2: 64 becomes 127, 128 becomes int(255 *
    // sqrt(128 / 255)), and 255 stays 255.
    EXPECT_EQ(Render().pixel(100, 50), qRgb(127, int(255.0f * std::sqrt(128.0f / 255.0f)), 255));
    image->SetBrightness(1.0f);
    EXPECT_EQ(Render().pixel(100, 50), qRgb(64, 128, 255));

    // While pending the previous picture stays on the canvas.
    image->RequestUpdate(true, -1, NeutralValues());
    ASSERT_TRUE(image->IsPending());
    ShowPicture(200, 100, [](int, int) { return qRgb(0, 255, 0); });
    EXPECT_EQ(Render().pixel(100, 50), qRgb(64, 128, 255));
    // After Reset the next picture reaches the canvas again.
    image->Reset();
    ShowPicture(200, 100, [](int, int) { return qRgb(0, 255, 0); });
    EXPECT_EQ(Render().pixel(100, 50), qRgb(0, 255, 0));
}

TEST_F(RawModuleImageTest, RawModuleImageRotationCircleNeedsALongLine)
{
    ShowPicture(800, 600, kGrey);
    auto* picker = Custom<CRawModuleRotatePicker>();
    ASSERT_NE(picker, nullptr);
    controls->OnPickRotate(true);
    // On pixel centres, so the antialiased line covers whole pixels.
    Press(image, QPointF(203.5, 303.5));
    // Renders with the circle shown and hidden at one line length, then turns it back on. A
    // difference means the circle is drawn at that length.
    auto circleMakesADifference = [&](double length) {
        Move(image, QPointF(203.5 + length, 303.5));
        picker->m_bShowCircle = true;
        const QImage with = Render();
        picker->m_bShowCircle = false;
        const QImage without = Render();
        picker->m_bShowCircle = true;
        return with != without;
    };
    // The circle appears somewhere between 40 and 100 pixels of line length.
    EXPECT_FALSE(circleMakesADifference(40));
    EXPECT_TRUE(circleMakesADifference(100));
    // The line itself is drawn white while in bounds.
    const QImage line = Render();
    // In rows 300 to 306, more than 70 of the 80 columns have a white pixel.
    EXPECT_GT(CountPixels(line, QRect(210, 300, 80, 7), IsWhite), 70);
    // Ends the pick so the dialog is no longer busy on the image's behalf.
    image->OnAbort();
}

TEST_F(RawModuleImageTest, RawModuleImageZoomResetWhenTheNextPictureIsShown)
{
    const struct
    {
        bool previewMode;
        float zoom;
    } cases[] = {{true, 1.0f}, {false, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previewMode);
        ShowPicture(1600, 1200, kGrey);
        image->SetZoom(5.0f);
        image->SetViewCentre(0.3, 0.3);
        dialog->Options()->m_bPreviewMode = c.previewMode;
        // OnResetZoom only marks the reset; the next ShowView applies it.
        image->OnResetZoom();
        EXPECT_FLOAT_EQ(image->GetZoom(), 5.0f);   // only when the picture comes
        ShowPicture(1600, 1200, kGrey);
        EXPECT_FLOAT_EQ(image->GetZoom(), c.zoom);
        if (!c.previewMode) {
            EXPECT_EQ(image->GetViewCentre(), QPointF(0.5, 0.5));
        }
        // Applied once.
        image->SetZoom(5.0f);
        ShowPicture(1600, 1200, kGrey);
        EXPECT_FLOAT_EQ(image->GetZoom(), 5.0f);
    }
}

TEST(RawModuleHistogramTest, RawModuleHistogramClearUpdateAndFailure)
{
    // Drawn at 316 x 126, the same size as the dialog's histogram.
    CRawModuleHistogramm histogram(QSize(316, 126), nullptr);
    histogram.Clear();
    const QImage empty = histogram.pixmap().toImage();
    ASSERT_EQ(empty.size(), QSize(316, 126));
    // Only background and the border grid: the inside is one colour.
    const QRgb inside = empty.pixel(158, 63);
    EXPECT_EQ(CountPixels(empty, QRect(20, 20, 276, 86), [&](QRgb p) { return p != inside; }), 0);

    // A red-only picture draws a red curve and no green or blue one.
    std::vector<unsigned short> red = Picture(32, 24, [](int x, int) { return qRgb(40 + 6 * x, 0, 0); });
    histogram.Update(Helper::SImageView(red.data(), QSize(32, 24)));
    const QImage graph = histogram.pixmap().toImage();
    EXPECT_NE(graph, empty);
    // The margin of 80 leaves out blended and grey pixels, so only clearly red pixels count.
    EXPECT_GT(CountPixels(graph, graph.rect(), [](QRgb p) { return qRed(p) > qGreen(p) + 80 && qRed(p) > qBlue(p) + 80; }),
              0);
    EXPECT_EQ(CountPixels(graph, graph.rect(),
                          [](QRgb p) { return qGreen(p) > qRed(p) + 80 || qBlue(p) > qRed(p) + 80; }),
              0);

    // A view that cannot be drawn keeps the graph.
    histogram.Update(Helper::SImageView());
    EXPECT_EQ(histogram.pixmap().toImage(), graph);
}

}  // namespace
