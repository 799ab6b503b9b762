// The variant browser: its arithmetic, its window, the frames it draws, and mouse and keyboard input.
// Offscreen the screen is 800 x 600, so the view is 720 x 360. Frames are made by calling calcView()
// directly; the view label's pixmap is the frame.

#include "algorithm_browser_rules.h"
#include "algorithm_view.h"
#include "hdr_algorithm_browser.h"

#include "common/main_window_services.h"
#include "common/tests/test_doubles.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "foundation/shortcuts/shortcut_manager.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace AlgorithmBrowserRules;

namespace {

// ---- Pure rules -------------------------------------------------------------------------------------

TEST(AlgorithmBrowserRules, GridHoldsTheLaidOutVariants)
{
    // Pairs a count of laid-out variants and the image orientation with the expected columns x
    // rows.
    struct Case
    {
        int visible;
        bool landscape;
        QSize grid;
    };
    // Landscape grids always hold at least the count: 31 gives 7 x 5 = 35 cells, and 451 already
    // gives 32 x 16 = 512, the same grid as 512. Portrait images get wider grids (5 gives 4 x 2).
    // A count of 0 still yields one cell.
    const Case cases[] = {
        {0, true, {1, 1}},     {2, true, {2, 1}},     {5, true, {3, 2}},     {30, true, {6, 5}},
        {31, true, {7, 5}},    {171, true, {19, 9}},  {172, true, {20, 9}},  {450, true, {30, 15}},
        {451, true, {32, 16}}, {512, true, {32, 16}}, {4, false, {4, 1}},    {5, false, {4, 2}},
        {15, false, {7, 3}},   {480, false, {40, 12}}, {481, false, {42, 13}}, {0, false, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << (c.landscape ? " landscape" : " portrait"));
        EXPECT_EQ(Grid(c.visible, c.landscape), c.grid);
    }
}

TEST(AlgorithmBrowserRules, ViewIsTwiceAsWideAsHigh)
{
    // In both cases the view's width is 0.9 of the screen width and its height half of that width.
    EXPECT_EQ(ViewSize(QSize(1920, 1080)), QSize(1728, 864));
    EXPECT_EQ(ViewSize(QSize(800, 600)), QSize(720, 360));
    // A very wide, low screen steps the share down until the view fits below the screen height.
    const QSize low = ViewSize(QSize(2000, 700));
    EXPECT_LT(low.height(), 700);
    EXPECT_GT(low.height(), 600);
    EXPECT_NEAR(low.width(), 2 * low.height(), 1);
}

TEST(AlgorithmBrowserRules, FrameTimeIsRaisedToADisplayRate)
{
    struct Case
    {
        float scaledMean;
        float frameTime;
        int interval;
    };
    // The cases sit on both sides of each class boundary (16, 32, 49 and 65 ms). The timer
    // interval is the class truncated to an int, for example 33.33 to 33.
    const Case cases[] = {{10.0f, 16.66f, 16}, {16.0f, 33.33f, 33}, {31.9f, 33.33f, 33}, {32.0f, 50.0f, 50},
                          {48.9f, 50.0f, 50},  {49.0f, 66.66f, 66}, {64.9f, 66.66f, 66}, {65.0f, 100.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaledMean);
        EXPECT_FLOAT_EQ(FrameTimeClass(c.scaledMean), c.frameTime);
        EXPECT_EQ(static_cast<int>(FrameTimeClass(c.scaledMean)), c.interval);
    }
}

TEST(AlgorithmBrowserRules, PresenceStep)
{
    struct Case
    {
        float before;
        float after;
    };
    // Values just under 100 and just under 25 shrink, while exactly 25 and 100 stay. 24.999 and
    // 0.6 each lose a tenth (22.4991, 0.54).
    const Case cases[] = {{99.999f, 92.4991f}, {25.0f, 25.0f}, {24.999f, 22.4991f}, {0.6f, 0.54f}, {100.0f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_NEAR(PresenceStep(c.before), c.after, 1e-4f);
    }
}

TEST(AlgorithmBrowserRules, ViewSteps)
{
    // 1.0 + 16.66 x 120 x 0.0001 = 1.19992: the step grows with both the frame time and the wheel
    // delta, as in WheelZoomsUpToTheLastFramesMaximum.
    EXPECT_NEAR(WheelZoomTarget(1.0f, 16.66f, 120, 2.2f), 1.19992f, 1e-5f);
    EXPECT_FLOAT_EQ(WheelZoomTarget(2.1f, 16.66f, 120, 2.2f), 2.2f);    // never above the maximum
    EXPECT_FLOAT_EQ(WheelZoomTarget(1.1f, 16.66f, -120, 2.2f), 1.0f);   // never below 1
    EXPECT_FLOAT_EQ(WheelZoomTarget(1.0f, 16.66f, 120, 0.7f), 1.0f);    // images smaller than cells: no zoom

    // A value of 72 over a 720-pixel view moves the centre by 0.1 at zoom 1 (0.5 to 0.4), but only
    // by 0.05 at zoom 2. Large values clamp to the margin 0.5 / 6 on either side.
    EXPECT_NEAR(DragCenterTarget(0.5f, 72, 720, 1.0f, 0.5f / 6), 0.4f, 1e-6f);
    EXPECT_NEAR(DragCenterTarget(0.5f, 72, 720, 2.0f, 0.5f / 6), 0.45f, 1e-6f);    // the content follows the mouse
    EXPECT_FLOAT_EQ(DragCenterTarget(0.5f, 700, 720, 1.0f, 0.5f / 6), 0.5f / 6);    // clamped at the margin
    EXPECT_FLOAT_EQ(DragCenterTarget(0.5f, -700, 720, 1.0f, 0.5f / 6), 1.0f - 0.5f / 6);

    // With a maximum of 2.2 the step is half of (2.2 - 1) = 0.6 for up to 150 variants, and a
    // quarter, 0.3, from 151 on.
    EXPECT_FLOAT_EQ(KeyZoomStep(2.2f, 150), 0.6f);
    EXPECT_FLOAT_EQ(KeyZoomStep(2.2f, 151), 0.3f);
}

// ---- Window fixtures ----------------------------------------------------------------------------------

QColor VariantColor(int i) { return QColor((i * 8) % 256, 255 - (i * 8) % 256, 60 + (i % 4) * 40); }

// One uniform-colour RGB8 image per variant, so a pixel names its variant.
struct VariantImages
{
    // The browser keeps the raw pointer it is given (SetVariantIgnoresBadSlots checks the pointer
    // itself). These buffers must therefore live as long as the browser draws them. Growing the
    // outer vector moves the inner vectors without moving their pixel buffers, so the pointers
    // stay valid.
    std::vector<std::vector<unsigned char>> images;
    VariantImages(int count, int width, int height)
    {
        for (int i = 0; i < count; ++i) {
            const QColor c = VariantColor(i);
            std::vector<unsigned char> pixels(std::size_t(width) * height * 3);
            for (std::size_t p = 0; p < pixels.size(); p += 3) {
                pixels[p] = static_cast<unsigned char>(c.red());
                pixels[p + 1] = static_cast<unsigned char>(c.green());
                pixels[p + 2] = static_cast<unsigned char>(c.blue());
            }
            images.push_back(std::move(pixels));
        }
    }
};

// Registers itself as the MainWindowServices instance for its lifetime. It answers the two style
// keys with fixed colours, reports an 800 x 600 geometry and counts the pixmaps made. It returns a
// SizeAll cursor, so a test can tell the main window's cursor from the browser's own open hand.
class StyledMainWindow : public MainWindowServices
{
public:
    StyledMainWindow() { setInstance(this); }
    ~StyledMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override
    {
        if (sheet == "STYLE_BACKGROUND+1") return "3a3b3c";
        if (sheet == "STYLE_BORDERCOLOR") return "a0a1a2";
        // Any other key comes back as the key itself, i.e. unresolved.
        return sheet;
    }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }
    QPixmap CreatePixmapThreadSafe(const QImage& image) override
    {
        ++pixmapsMade;
        return MainWindowServices::CreatePixmapThreadSafe(image);
    }
    QCursor openHandCursor() const override { return QCursor(Qt::SizeAllCursor); }
    int pixmapsMade = 0;
};

// QColor::rgb() carries alpha 255, which matches pixel() of a Format_RGB32 frame, so whole values
// can be compared.
QRgb Rgb(const QColor& c) { return c.rgb(); }

// A browser with its variants; tables make one per row.
class BrowserHarness
{
public:
    // count landscape 64 x 48 variants named "V<i>", all present, current 0, shown, grown in at 16.66 ms.
    void Fill(int count, int width = 64, int height = 48)
    {
        // Replacing images frees the buffers of an earlier Fill. The SetVariant calls below
        // overwrite only the first count slots, so later slots may still point into freed buffers.
        images = std::make_unique<VariantImages>(count, width, height);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            browser.SetVariant(images->images[i].data(), i, width, height);
            names << QStringLiteral("V%1").arg(i);
        }
        browser.SetVariantCount(count);
        browser.SetNames(names);
    }
    // show() measures its own frame time, so it is overwritten afterwards. That makes every frame
    // advance the animations by the same 16.66 ms on any machine.
    void ShowAndGrow(int frames = 100)
    {
        browser.show();
        browser.m_fFrameTime = 16.66f;
        Frames(frames);
    }
    void Frames(int frames)
    {
        for (int i = 0; i < frames; ++i) browser.calcView();
    }
    // Converted so that pixel() gives plain opaque RGB values to compare with Rgb() and qRgb().
    QImage Frame() const { return browser.m_pViewLabel->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    // Centre of cell (c, r) of a 6 x 5 grid in the 720 x 360 view.
    static QPoint Cell(int c, int r) { return QPoint(120 * c + 60, 72 * r + 36); }
    static QPoint CellOf(int k) { return Cell(k % 6, k / 6); }
    void MoveMouse(const QPoint& p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent is synchronous, so the browser's hover state has changed when this returns;
        // the frame still needs a calcView() to show it.
        QApplication::sendEvent(browser.m_pScrollArea->viewport(), &move);
    }
    void Mouse(QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(p), QPointF(p), button, held, Qt::NoModifier);
        QApplication::sendEvent(browser.m_pScrollArea->viewport(), &e);
    }
    void Wheel(int delta)
    {
        // A vertical wheel step of delta angle units at a fixed spot, with no button held.
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(browser.m_pScrollArea->viewport(), &e);
    }

    // Centre of grid cell k in the last frame's grid.
    QPoint Centre(int k) const
    {
        // Follows the last frame's grid and view size, unlike the fixed 6 x 5 of CellOf. For 7 in
        // a 6 x 5 grid of 720 x 360 it gives (720 x 3 / 12, 360 x 3 / 10) = (180, 108), the same
        // as CellOf(7).
        const int cols = browser.m_iColumns, rows = browser.m_iRows;
        return QPoint(browser.m_iViewWidth * (2 * (k % cols) + 1) / (2 * cols),
                      browser.m_iViewHeight * (2 * (k / cols) + 1) / (2 * rows));
    }

    HDRAlgorithmBrowser browser;
    std::unique_ptr<VariantImages> images;
};

class BrowserTest : public testing::Test, public BrowserHarness
{
};

// ---- Construction, filling, showing ------------------------------------------------------------------

TEST_F(BrowserTest, Construction)
{
    // Constructing the fixture's browser registers it as the instance.
    EXPECT_EQ(HDRAlgorithmBrowser::Instance(), &browser);
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Varianten-Browser"));
    EXPECT_EQ(browser.m_iViewWidth, 720);
    EXPECT_EQ(browser.m_iViewHeight, 360);
    EXPECT_EQ(browser.m_pScrollArea->size(), QSize(720, 360));
    EXPECT_EQ(browser.m_pScrollArea->minimumSize(), browser.m_pScrollArea->maximumSize());
    EXPECT_EQ(browser.m_pViewLabel->minimumSize(), QSize(720, 360));
    EXPECT_EQ(browser.m_pViewLabel->maximumSize(), QSize(720, 360));
    EXPECT_EQ(browser.m_pScrollArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(browser.m_pScrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(browser.m_pScrollArea->hasMouseTracking());
    EXPECT_TRUE(browser.m_pViewLabel->hasMouseTracking());
    EXPECT_EQ(browser.m_pScrollArea->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(browser.m_pScrollArea->widget(), browser.m_pViewLabel);

    bool hint = false;
    // The hint is one of the browser's labels, so it is found by its text among all child labels.
    for (QLabel* l : browser.findChildren<QLabel*>()) hint = hint || l->text() == "Taste [Entf] zum Entfernen einer Variante";
    EXPECT_TRUE(hint);
    struct ButtonCase
    {
        QPushButton* button;
        const char* text;
        const char* tip;
    };
    const ButtonCase buttons[] = {
        {browser.m_pCompressButton, "Komprimieren", "tooltip VariantenBrowser komprimieren"},
        {browser.m_pResetViewButton, "Zurücksetzen", "tooltip VariantenBrowser zurücksetzen"},
        {browser.m_pCloseButton, "Browser schließen", "tooltip VariantenBrowser schließen"},
    };
    for (const ButtonCase& b : buttons) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.text));
        // The tooltip is the text wrapped in a heading paragraph and followed by an empty
        // paragraph.
        EXPECT_EQ(b.button->toolTip(), "<H4><p>" + QString::fromUtf8(b.tip) + "</p></H4><p></p>");
        EXPECT_EQ(b.button->size(), QSize(106, 34));
    }
    EXPECT_EQ(browser.m_iCurrentVariant, 0);
    EXPECT_FLOAT_EQ(browser.m_fFrameTime, 1.0f);
    EXPECT_FLOAT_EQ(browser.m_fMaxZoom, 2.2f);
    EXPECT_FLOAT_EQ(browser.m_fMarginX, 0.1f);
    EXPECT_FLOAT_EQ(browser.m_fMarginY, 0.1f);
}

TEST(AlgorithmBrowserInstance, ClearedWhenDestroyed)
{
    // A heap browser, so its destruction can be triggered on demand with reset().
    auto first = std::make_unique<HDRAlgorithmBrowser>();
    EXPECT_EQ(HDRAlgorithmBrowser::Instance(), first.get());
    first.reset();
    EXPECT_EQ(HDRAlgorithmBrowser::Instance(), nullptr);
}

TEST(AlgorithmBrowserCursor, MainWindowsOpenHandCursor)
{
    StyledMainWindow main;
    HDRAlgorithmBrowser browser;
    // With a main window present, its cursor replaces the open hand checked in Construction.
    EXPECT_EQ(browser.m_pScrollArea->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(BrowserTest, SetVariantIgnoresBadSlots)
{
    const unsigned char pixels[64 * 48 * 3] = {};
    struct Case
    {
        const char* what;
        const unsigned char* image;
        int index, width, height;
    };
    const Case ignored[] = {{"null image", nullptr, 1, 64, 48}, {"negative index", pixels, -1, 64, 48},
                            {"index 512", pixels, 512, 64, 48}, {"zero width", pixels, 1, 0, 48},
                            {"negative height", pixels, 1, 64, -3}};
    // None of the bad calls may touch slot 1, neither its image nor its width.
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.what);
        browser.SetVariant(c.image, c.index, c.width, c.height);
        EXPECT_EQ(browser.m_pVariantImage[1], nullptr);
        EXPECT_EQ(browser.m_iVariantWidth[1], 0);
    }
    // Set to a nonzero value first, so the check below proves that SetVariant restarts the growth
    // at 0.05. 511 is the last accepted index, since 512 is refused above.
    browser.m_fVariantGrowth[511] = 0.7f;
    browser.SetVariant(pixels, 511, 64, 48);
    EXPECT_EQ(browser.m_pVariantImage[511], pixels);
    EXPECT_EQ(browser.m_iVariantWidth[511], 64);
    EXPECT_EQ(browser.m_iVariantHeight[511], 48);
    EXPECT_FLOAT_EQ(browser.m_fVariantGrowth[511], 0.05f);
}

TEST_F(BrowserTest, SetVariantCountClampsAndForgetsLaterImages)
{
    Fill(6);
    struct Case
    {
        int asked, kept;
    };
    // 600 is clamped to 512, the number of slots. The last kept slot is present at 100, and the
    // slot just past the count drops to 0.5.
    for (const Case c : {Case{600, 512}, Case{4, 4}}) {
        SCOPED_TRACE(c.asked);
        browser.SetVariantCount(c.asked);
        EXPECT_EQ(browser.m_iVariantCount, c.kept);
        if (c.kept > 0) {
            EXPECT_FLOAT_EQ(browser.m_fVariantPresence[c.kept - 1], 100.0f);
        }
        if (c.kept < 512) {
            EXPECT_FLOAT_EQ(browser.m_fVariantPresence[c.kept], 0.5f);
        }
    }
    // The images at 4 and 5 belonged to the earlier, longer run: a later, longer count must not bring them back.
    EXPECT_NE(browser.m_pVariantImage[3], nullptr);
    EXPECT_EQ(browser.m_pVariantImage[4], nullptr);
    EXPECT_EQ(browser.m_pVariantImage[5], nullptr);
    browser.SetVariantCount(6);
    EXPECT_EQ(browser.m_pVariantImage[5], nullptr);
    // A negative count becomes 0 and drops slot 0 as well.
    browser.SetVariantCount(-3);
    EXPECT_EQ(browser.m_iVariantCount, 0);
    EXPECT_FLOAT_EQ(browser.m_fVariantPresence[0], 0.5f);
    EXPECT_EQ(browser.m_pVariantImage[0], nullptr);
}

TEST_F(BrowserTest, ShowingResetsTheViewAndStartsTheFrameTimer)
{
    Fill(30);
    // Every piece of view state starts away from its reset value, so the checks after show() prove
    // that each one is reset.
    browser.m_iHoverVariant = 3;
    browser.m_iSelectedVariant = 5;
    browser.m_pScrollArea->m_bRightDown = true;
    browser.m_fZoomTarget = browser.m_fZoom = 1.7f;
    browser.m_fCenterX = browser.m_fCenterXTarget = browser.m_fCenterY = browser.m_fCenterYTarget = 0.2f;
    browser.m_fMaxZoom = 5.0f;
    // The log switch is on and stdout is captured, so the single "Synctime" line written by show()
    // can be matched.
    MP_UI_SetLogOutput(1);
    StdoutCapture out;
    browser.show();
    const std::string log = out.text();
    MP_UI_SetLogOutput(0);

    EXPECT_EQ(browser.m_iHoverVariant, -1);   // the mouse position 0, 0 lies on no image
    EXPECT_EQ(browser.m_iSelectedVariant, -1);
    EXPECT_FALSE(browser.m_pScrollArea->m_bRightDown);
    EXPECT_FLOAT_EQ(browser.m_fZoomTarget, 1.0f);
    EXPECT_FLOAT_EQ(browser.m_fZoom, 1.0f);
    for (float centre : {browser.m_fCenterX, browser.m_fCenterY, browser.m_fCenterXTarget, browser.m_fCenterYTarget})
        EXPECT_FLOAT_EQ(centre, 0.5f);
    ASSERT_NE(browser.m_pSyncTimer, nullptr);
    EXPECT_EQ(browser.m_pSyncTimer->parent(), &browser);
    EXPECT_TRUE(browser.m_pSyncTimer->isActive());
    const QList<float> classes = {16.66f, 33.33f, 50.0f, 66.66f, 100.0f};
    // The measured frame time depends on the machine, so only its membership in the five classes
    // is checked.
    EXPECT_TRUE(classes.contains(browser.m_fFrameTime)) << browser.m_fFrameTime;
    EXPECT_EQ(browser.m_pSyncTimer->interval(), static_cast<int>(browser.m_fFrameTime));
    const QRegularExpression line("^Synctime [0-9.e+-]+ to (16\\.66|33\\.33|50|66\\.66|100)\n$");
    EXPECT_TRUE(line.match(QString::fromStdString(log)).hasMatch()) << log;

    // Closing through the button deletes the frame timer and leaves no choice.
    browser.m_pCloseButton->click();
    EXPECT_EQ(browser.m_pSyncTimer, nullptr);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.m_iSelectedVariant, -1);
}

TEST_F(BrowserTest, NoLogLineWithoutTheLogSwitch)
{
    Fill(3);
    MP_UI_SetLogOutput(0);
    StdoutCapture out;
    browser.show();
    EXPECT_EQ(out.text(), "");
}

// ---- Frames ---------------------------------------------------------------------------------------------

// True when some pixel of region has exactly colour.
bool HasColour(const QImage& image, const QRect& region, QRgb colour)
{
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    return false;
}

// The length of the run of the centre pixel's colour through centre, across (horizontal) or down.
int RunLength(const QImage& image, const QPoint& centre, bool horizontal)
{
    const QRgb colour = image.pixel(centre);
    int length = 1;
    for (int sign : {-1, 1}) {
        QPoint p = centre + (horizontal ? QPoint(sign, 0) : QPoint(0, sign));
        while (image.rect().contains(p) && image.pixel(p) == colour) {
            ++length;
            p += horizontal ? QPoint(sign, 0) : QPoint(0, sign);
        }
    }
    return length;
}

// True when some pixel of region is a blend of the current-variant green over a grey or variant background:
// green clearly above both red and blue.
bool HasGreenish(const QImage& image, const QRect& region)
{
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) return true;
        }
    return false;
}

TEST_F(BrowserTest, FramesOfThirtyLandscapeVariants)
{
    // The fallback background, used when no main window provides a style.
    const QRgb grey46 = qRgb(46, 46, 46);
    struct Case
    {
        const char* what;
        // Runs after Fill(30) and before ShowAndGrow, for state that must hold from the first
        // frame on.
        std::function<void(BrowserHarness&)> before;   // after filling, before showing
        // Runs after the variants have grown in and is followed by one extra frame, so the check
        // sees its effect.
        std::function<void(BrowserHarness&)> after;    // after the variants have grown in
        std::function<void(BrowserHarness&, const QImage&)> check;
    };
    const Case cases[] = {
        {"all present: cell (c, r) shows variant 6r + c; the background between cells is the fallback grey",
         nullptr, nullptr,
         [&](BrowserHarness& t, const QImage& f) {
             EXPECT_EQ(t.browser.m_iColumns, 6);
             EXPECT_EQ(t.browser.m_iRows, 5);
             for (int k = 0; k < 30; ++k) {
                 SCOPED_TRACE(k);
                 EXPECT_EQ(f.pixel(CellOf(k)), Rgb(VariantColor(k)));
             }
             // (120, 36) lies on the border between columns 0 and 1 of row 0. (360, 358) lies on
             // the border between columns 2 and 3 near the bottom of the last row.
             EXPECT_EQ(f.pixel(120, 36), grey46);
             EXPECT_EQ(f.pixel(120 * 3, 72 * 4 + 70), grey46);
             // 64 x 48 images in 120 x 72 cells: drawn at their own size, not enlarged.
             EXPECT_EQ(RunLength(f, CellOf(7), true), 64);
             EXPECT_EQ(RunLength(f, CellOf(7) - QPoint(25, 0), false), 48);   // beside the name
         }},
        {"variant 4 gone: variant 5 takes its cell, the last cell stays empty",
         [](BrowserHarness& t) { t.browser.m_fVariantPresence[4] = 0.5f; }, nullptr,
         [&](BrowserHarness&, const QImage& f) {
             EXPECT_EQ(f.pixel(CellOf(3)), Rgb(VariantColor(3)));
             EXPECT_EQ(f.pixel(CellOf(4)), Rgb(VariantColor(5)));
             EXPECT_EQ(f.pixel(CellOf(28)), Rgb(VariantColor(29)));
             EXPECT_EQ(f.pixel(CellOf(29)), grey46);
         }},
        {"slot 3 without an image: a darkened box outlined in the border colour",
         [](BrowserHarness& t) { t.browser.m_pVariantImage[3] = nullptr; }, nullptr,
         [&](BrowserHarness&, const QImage& f) {
             const QColor inside = f.pixelColor(CellOf(3));
             EXPECT_LT(inside.red(), 46);
             // Darker than grey 46 but not much: the placeholder darkens the background.
             EXPECT_GE(inside.red(), 40);
             // The box is the cell: its left outline lies on the border between cells 2 and 3.
             EXPECT_TRUE(HasColour(f, QRect(358, 36, 4, 1), qRgb(0, 0, 0))) << "without a style the border is black";
             EXPECT_NE(f.pixel(CellOf(3)), grey46);
             EXPECT_EQ(f.pixel(CellOf(4)), Rgb(VariantColor(4)));
         }},
        {"current variant 2: a dashed green frame just outside its image, none around variant 3",
         [](BrowserHarness& t) { t.browser.m_iCurrentVariant = 2; }, nullptr,
         [&](BrowserHarness&, const QImage& f) {
             // Variant 2's image spans x 268..331, y 12..59; the frame runs 4 pixels outside it.
             EXPECT_TRUE(HasGreenish(f, QRect(263, 8, 3, 56)));
             EXPECT_TRUE(HasGreenish(f, QRect(264, 62, 72, 3)));
             // The same spot relative to variant 3's image, one cell (120 pixels) to the right.
             EXPECT_FALSE(HasGreenish(f, QRect(383, 8, 3, 56)));
             EXPECT_EQ(f.pixel(CellOf(2)), Rgb(VariantColor(2)));
         }},
        {"mouse over cell 7: a white frame on its image; its name in grey 255, the others in grey 176",
         [](BrowserHarness& t) {
             t.browser.m_iCurrentVariant = -1;
             QStringList names;
             // Wide names, so the name text reaches into the 64-pixel regions checked below.
             for (int i = 0; i < 30; ++i) names << "WWWWWWWW";
             t.browser.SetNames(names);
         },
         [](BrowserHarness& t) { t.MoveMouse(CellOf(7)); },
         [&](BrowserHarness& t, const QImage& f) {
             EXPECT_EQ(t.browser.m_iHoverVariant, 7);
             // Cell 7's centre is (180, 108), and its 64-pixel image starts 32 pixels left of it.
             const QColor edge = f.pixelColor(148, 108);   // the left edge of variant 7's image
             EXPECT_GT(edge.red(), 180);
             EXPECT_GT(edge.blue(), 180);
             EXPECT_EQ(f.pixel(CellOf(7)), Rgb(VariantColor(7)));
             // x 148..211 along the image, y 72..101 around its top edge at 108 - 24 = 84, where
             // the name is drawn.
             const QRect name7(148, 72, 64, 30);
             EXPECT_TRUE(HasColour(f, name7, qRgb(255, 255, 255)));
             EXPECT_FALSE(HasColour(f, name7, qRgb(176, 176, 176)));
             const QRect name8(268, 72, 64, 30);
             EXPECT_TRUE(HasColour(f, name8, qRgb(176, 176, 176)));
             EXPECT_FALSE(HasColour(f, name8, qRgb(255, 255, 255)));
         }},
        {"right button held over cell 7 with current 2: cell 7 shows variant 2 and a green name",
         [](BrowserHarness& t) { t.browser.m_iCurrentVariant = 2; },
         [](BrowserHarness& t) {
             t.MoveMouse(CellOf(7));
             t.browser.calcView();
             // A frame is drawn before the press, so the hover on cell 7 is known when the right
             // button goes down.
             t.Mouse(QEvent::MouseButtonPress, CellOf(7), Qt::RightButton, Qt::RightButton);
         },
         [&](BrowserHarness& t, const QImage& f) {
             EXPECT_EQ(f.pixel(CellOf(7)), Rgb(VariantColor(2)));
             EXPECT_TRUE(HasColour(f, QRect(148, 72, 64, 30), qRgb(128, 255, 128)));
             EXPECT_EQ(f.pixel(CellOf(8)), Rgb(VariantColor(8)));
             // After the release and one frame, cell 7 shows its own variant again and its name
             // loses the green.
             t.Mouse(QEvent::MouseButtonRelease, CellOf(7), Qt::RightButton, Qt::NoButton);
             t.browser.calcView();
             const QImage released = t.Frame();
             EXPECT_EQ(released.pixel(CellOf(7)), Rgb(VariantColor(7)));
             EXPECT_FALSE(HasColour(released, QRect(148, 72, 64, 30), qRgb(128, 255, 128)));
         }},
        {"variant 9 marked: drawn faded; Komprimieren enabled",
         nullptr, [](BrowserHarness& t) { t.browser.m_fVariantPresence[9] = 99.999f; },
         [&](BrowserHarness& t, const QImage& f) {
             EXPECT_TRUE(t.browser.m_pCompressButton->isEnabled());
             const QColor c = f.pixelColor(CellOf(9));
             const QColor full = VariantColor(9);
             EXPECT_NE(c.rgb(), full.rgb());
             EXPECT_LT(c.green(), full.green());   // between the variant and the background
             EXPECT_GT(c.green(), 46);
         }},
        {"after Komprimieren and 45 frames: variant 9 gone, variant 10 in its cell, button disabled",
         nullptr,
         [](BrowserHarness& t) {
             t.browser.m_fVariantPresence[9] = 99.999f;
             // One frame first: the button follows the frames and would still be disabled without
             // it.
             t.browser.calcView();
             t.browser.m_pCompressButton->click();
             // These 44 frames plus the one the loop adds after this step make the 45 in the
             // case's name.
             t.Frames(44);
         },
         [&](BrowserHarness& t, const QImage& f) {
             EXPECT_FALSE(IsLaidOut(t.browser.m_fVariantPresence[9]));
             EXPECT_EQ(f.pixel(CellOf(9)), Rgb(VariantColor(10)));
             EXPECT_FALSE(t.browser.m_pCompressButton->isEnabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh harness per case, so no hover, presence or current variant carries over.
        auto t = std::make_unique<BrowserHarness>();
        t->Fill(30);
        if (c.before) c.before(*t);
        t->ShowAndGrow();
        if (c.after) {
            c.after(*t);
            t->browser.calcView();
        }
        c.check(*t, t->Frame());
    }
}

TEST_F(BrowserTest, BackgroundAndBorderFromTheStyle)
{
    StyledMainWindow main;
    Fill(30);
    browser.m_pVariantImage[3] = nullptr;
    ShowAndGrow();
    const QImage f = Frame();
    // "3a3b3c" from the style key is used as the background between cells.
    EXPECT_EQ(f.pixel(120, 36), qRgb(0x3a, 0x3b, 0x3c));
    EXPECT_TRUE(HasColour(f, QRect(358, 36, 4, 1), qRgb(0xa0, 0xa1, 0xa2)));   // the placeholder's outline
    EXPECT_GT(main.pixmapsMade, 100);                        // frames go through the main window's pixmaps
}

// Only the border colour decides whether the style resolved.
TEST_F(BrowserTest, UnresolvedBorderColourFallsBackToGrey)
{
    class HalfStyled : public StyledMainWindow
    {
    public:
        QString getStyleSheet(const QString& sheet) override
        {
            // "#zz" is not a colour, so the border is unresolved, and the background falls back to
            // grey 46 even though its own key resolves.
            return sheet == "STYLE_BACKGROUND+1" ? QStringLiteral("3a3b3c") : QStringLiteral("#zz");
        }
    } main;
    Fill(2);
    ShowAndGrow(5);
    // With 2 landscape variants in a 2 x 1 grid of 720 x 360, (360, 5) lies on the cell border
    // above both images.
    EXPECT_EQ(Frame().pixel(360, 5), qRgb(46, 46, 46));
}

TEST_F(BrowserTest, PortraitVariantsUseTheWideGrid)
{
    struct Case
    {
        int count;
        QSize grid;
    };
    for (const Case c : {Case{4, {4, 1}}, Case{5, {4, 2}}, Case{15, {7, 3}}}) {
        SCOPED_TRACE(c.count);
        auto t = std::make_unique<BrowserHarness>();
        // Portrait images, 48 wide and 64 high.
        t->Fill(c.count, 48, 64);
        t->browser.calcView();
        EXPECT_EQ(QSize(t->browser.m_iColumns, t->browser.m_iRows), c.grid);
        // The margins are half a cell of the grid, so the centre can reach the middle of the first
        // and last column and row.
        EXPECT_FLOAT_EQ(t->browser.m_fMarginX, 0.5f / c.grid.width());
        EXPECT_FLOAT_EQ(t->browser.m_fMarginY, 0.5f / c.grid.height());
    }
    // The first variant with an image decides, whatever its presence; a slot without image before it does not.
    Fill(5, 48, 64);
    browser.m_pVariantImage[0] = nullptr;
    browser.m_fVariantPresence[1] = 0.5f;
    browser.calcView();
    EXPECT_EQ(QSize(browser.m_iColumns, browser.m_iRows), QSize(4, 1));
}

TEST_F(BrowserTest, FrameWithoutCanvasDrawsNothingButAnimates)
{
    Fill(30);
    ShowAndGrow(10);
    const qint64 before = browser.m_pViewLabel->pixmap().cacheKey();
    browser.m_fZoomTarget = 2.0f;
    const float zoom = browser.m_fZoom;
    // The frame buffer is released, and with all allocations failing the next frames cannot get a
    // canvas.
    MP_ClearBuffer();
    MP_TestFailAllocations(1000);
    Frames(3);
    MP_TestFailAllocations(0, 0);
    // The label keeps the pixmap it had (same cache key), yet the zoom below still moves toward
    // its target.
    EXPECT_EQ(browser.m_pViewLabel->pixmap().cacheKey(), before);
    EXPECT_GT(browser.m_fZoom, zoom);
    // Allocations work again, so this frame replaces the pixmap.
    browser.calcView();
    EXPECT_NE(browser.m_pViewLabel->pixmap().cacheKey(), before);
}

TEST_F(BrowserTest, ZoomAndCentreApproachTheirTargets)
{
    Fill(30);
    ShowAndGrow(1);
    browser.m_fZoom = 1.0f;
    browser.m_fZoomTarget = 2.0f;
    browser.m_fCenterX = 0.5f;
    browser.m_fCenterXTarget = 0.4f;
    browser.calcView();
    EXPECT_NEAR(browser.m_fZoom, 1.0833f, 1e-4f);                    // (2 - 1) x 16.66 x 0.005
    // The centre moves by the difference x frame time x 0.008: 0.1 x 16.66 x 0.008 = 0.0133 toward
    // 0.4.
    EXPECT_NEAR(browser.m_fCenterX, 0.5f - 0.1f * 16.66f * 0.008f, 1e-5f);
}

TEST_F(BrowserTest, CurrentVariantOutsideTheRunCountsAsNone)
{
    Fill(30);
    browser.m_iCurrentVariant = 40;   // left from an earlier, longer run whose images are gone
    ShowAndGrow();
    MoveMouse(CellOf(7));
    browser.calcView();
    Mouse(QEvent::MouseButtonPress, CellOf(7), Qt::RightButton, Qt::RightButton);
    browser.calcView();
    // With no valid current variant, holding the right button shows the hovered variant itself.
    EXPECT_EQ(Frame().pixel(CellOf(7)), Rgb(VariantColor(7)));
}

// ---- Mouse ------------------------------------------------------------------------------------------------

TEST_F(BrowserTest, MouseInput)
{
    struct Case
    {
        const char* what;
        std::function<void(BrowserHarness&)> input;
        std::function<void(BrowserHarness&)> check;
    };
    // Cell 7's centre, (180, 108).
    const QPoint over7 = CellOf(7);
    const Case cases[] = {
        {"a left click 4 pixels wide over variant 7 makes it current",
         [&](BrowserHarness& t) {
             t.Mouse(QEvent::MouseButtonPress, over7, Qt::LeftButton, Qt::LeftButton);
             // A release 4 pixels off in each axis still counts as a click. The next case shows
             // that a 5-pixel move turns it into a drag.
             t.Mouse(QEvent::MouseButtonRelease, over7 + QPoint(4, -4), Qt::LeftButton, Qt::NoButton);
         },
         [](BrowserHarness& t) {
             EXPECT_EQ(t.browser.m_iCurrentVariant, 7);
             EXPECT_FLOAT_EQ(t.browser.m_fCenterXTarget, 0.5f);
         }},
        {"a drag of 5 pixels only pans",
         [&](BrowserHarness& t) {
             t.Mouse(QEvent::MouseButtonPress, over7, Qt::LeftButton, Qt::LeftButton);
             t.Mouse(QEvent::MouseMove, over7 + QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
             t.Mouse(QEvent::MouseButtonRelease, over7 + QPoint(5, 0), Qt::LeftButton, Qt::NoButton);
         },
         [](BrowserHarness& t) {
             EXPECT_EQ(t.browser.m_iCurrentVariant, 0);
             // Only the x target moves, by 5 of 720 pixels at zoom 1.
             EXPECT_NEAR(t.browser.m_fCenterXTarget, 0.5f + 5.0f / 720.0f, 1e-6f);
             EXPECT_FLOAT_EQ(t.browser.m_fCenterYTarget, 0.5f);
         }},
        {"a double click over variant 7 chooses it and closes",
         [&](BrowserHarness& t) { t.Mouse(QEvent::MouseButtonDblClick, over7, Qt::LeftButton, Qt::LeftButton); },
         [](BrowserHarness& t) {
             EXPECT_EQ(t.browser.m_iSelectedVariant, 7);
             EXPECT_FALSE(t.browser.isVisible());
         }},
        {"a double click between variants does nothing",
         [](BrowserHarness& t) {
             // (120, 36) lies between two cells, so nothing is hovered when the double click
             // comes.
             t.MoveMouse(QPoint(120, 36));
             t.browser.calcView();
             t.Mouse(QEvent::MouseButtonDblClick, QPoint(120, 36), Qt::LeftButton, Qt::LeftButton);
         },
         [](BrowserHarness& t) {
             EXPECT_EQ(t.browser.m_iSelectedVariant, -1);
             EXPECT_TRUE(t.browser.isVisible());
         }},
        {"the wheel does not zoom while the left button is held",
         [&](BrowserHarness& t) {
             t.browser.m_fMaxZoom = 2.2f;
             t.Mouse(QEvent::MouseButtonPress, over7, Qt::LeftButton, Qt::LeftButton);
             t.Wheel(120);
         },
         [](BrowserHarness& t) { EXPECT_FLOAT_EQ(t.browser.m_fZoomTarget, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = std::make_unique<BrowserHarness>();
        t->Fill(30);
        t->ShowAndGrow();
        // Every case starts with the mouse over variant 7 and one frame drawn, so that variant is
        // hovered.
        t->MoveMouse(over7);
        t->browser.calcView();
        c.input(*t);
        c.check(*t);
        // The view pans by redrawing, so the scroll bars never move away from 0.
        EXPECT_EQ(t->browser.m_pScrollArea->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(t->browser.m_pScrollArea->verticalScrollBar()->value(), 0);
    }
}

TEST_F(BrowserTest, WheelZoomsUpToTheLastFramesMaximum)
{
    Fill(2, 400, 300);   // 360 x 360 cells: fit 0.9, maximum zoom 1 / (0.95 x 0.9)
    ShowAndGrow(5);
    EXPECT_NEAR(browser.m_fMaxZoom, 1.0f / (0.95f * 0.9f), 1e-5f);
    Wheel(60);
    // 1 + 16.66 x 60 x 0.0001 = 1.09996.
    EXPECT_NEAR(browser.m_fZoomTarget, 1.0f + 16.66f * 60 * 0.0001f, 1e-5f);
    Wheel(120);
    // Another 0.19992 would reach 1.29988, above the maximum 1 / (0.95 x 0.9) = 1.1696, so the
    // target stops there.
    EXPECT_FLOAT_EQ(browser.m_fZoomTarget, browser.m_fMaxZoom);
    EXPECT_EQ(browser.m_pScrollArea->verticalScrollBar()->value(), 0);
}

// ---- Keys --------------------------------------------------------------------------------------------------

class BrowserKeysTest : public BrowserTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("shortcuts.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Twelve bindings in the browser's section, one per action; Del stays unmodified as the
        // hint label promises.
        file.write("[HDRAlgorithmBrowser]\nzoomIn=Ctrl+1\nzoomOut=Ctrl+2\nmoveLeft=Ctrl+3\nmoveRight=Ctrl+4\n"
                   "moveUp=Ctrl+5\nmoveDown=Ctrl+6\ntoStart=Ctrl+7\ntoCenter=Ctrl+8\nselect=Ctrl+9\n"
                   "delete=Del\ncompress=Ctrl+K\nreset=Ctrl+R\n");
        file.close();
        manager = std::make_unique<CShortcutManager>(path);
    }
    // Emits the matching shortcut's activated() directly, so no focus or key event is needed. A
    // missing sequence fails the test.
    void Press(const char* sequence)
    {
        for (QShortcut* s : browser.findChildren<QShortcut*>()) {
            if (s->key() == QKeySequence(QString::fromLatin1(sequence))) {
                emit s->activated();
                return;
            }
        }
        ADD_FAILURE() << "no shortcut " << sequence;
    }
    void Hover(int i)
    {
        // Uses Centre rather than CellOf, since the grid depends on the count and image size of
        // the test.
        MoveMouse(Centre(i));
        browser.calcView();
        ASSERT_EQ(browser.m_iHoverVariant, i);
    }

    QTemporaryDir dir;
    std::unique_ptr<CShortcutManager> manager;
};

TEST_F(BrowserKeysTest, TwelveShortcutsAndNoneWithoutAManager)
{
    // Without a manager no shortcuts are made.
    browser.SetupShortcuts(nullptr);
    EXPECT_TRUE(browser.findChildren<QShortcut*>().isEmpty());
    browser.SetupShortcuts(manager.get());
    EXPECT_EQ(browser.findChildren<QShortcut*>().size(), 12);
    // A second call must replace the twelve shortcuts, not add twelve more.
    browser.SetupShortcuts(manager.get());   // a reloaded file replaces them
    EXPECT_EQ(browser.findChildren<QShortcut*>().size(), 12);
}

TEST_F(BrowserKeysTest, DeleteCompressAndReset)
{
    browser.SetupShortcuts(manager.get());
    Fill(4, 200, 150);
    ShowAndGrow();
    browser.m_iCurrentVariant = 1;
    Hover(1);
    Press("Del");
    // Delete over an unmarked variant sets 99.999.
    EXPECT_FLOAT_EQ(browser.m_fVariantPresence[1], 99.999f);
    browser.m_fVariantPresence[2] = 50.0f;
    Hover(2);
    Press("Del");
    // Delete over a variant at 50 brings it back to 100. The next Delete over 2 then marks it.
    EXPECT_FLOAT_EQ(browser.m_fVariantPresence[2], 100.0f);   // any other presence comes back
    Press("Del");
    Hover(3);
    Press("Del");
    // Only variant 0 is unmarked now: Delete over it leaves it alone.
    Hover(0);
    Press("Del");
    EXPECT_FLOAT_EQ(browser.m_fVariantPresence[0], 100.0f);
    browser.calcView();
    // Marked variants enable the button only after a frame, and the shortcut obeys the enabled
    // state.
    ASSERT_TRUE(browser.m_pCompressButton->isEnabled());
    Press("Ctrl+K");
    // Compress moves every marked variant from 99.999 to 24.999.
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(browser.m_fVariantPresence[i], 24.999f) << i;
    EXPECT_EQ(browser.m_iCurrentVariant, 0);   // the current variant was marked: the first remaining one

    browser.m_fZoomTarget = 1.5f;
    browser.m_fCenterXTarget = browser.m_fCenterYTarget = 0.3f;
    Press("Ctrl+R");
    // Reset brings back every variant and the default zoom and centre targets.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(browser.m_fVariantPresence[i], 100.0f) << i;
    EXPECT_FLOAT_EQ(browser.m_fZoomTarget, 1.0f);
    EXPECT_FLOAT_EQ(browser.m_fCenterXTarget, 0.5f);
    EXPECT_FLOAT_EQ(browser.m_fCenterYTarget, 0.5f);
}

TEST_F(BrowserKeysTest, CompressDoesNothingWhileDisabledAndKeepsAnUnmarkedCurrent)
{
    browser.SetupShortcuts(manager.get());
    Fill(4, 200, 150);
    ShowAndGrow();
    browser.m_iCurrentVariant = 2;
    browser.m_fVariantPresence[1] = 99.999f;
    // The button follows the frames; before the next frame it is still disabled.
    Press("Ctrl+K");
    EXPECT_FLOAT_EQ(browser.m_fVariantPresence[1], 99.999f);
    browser.calcView();
    // After a frame the button is enabled and compress acts. Current variant 2 was not marked, so
    // it stays current.
    Press("Ctrl+K");
    EXPECT_FLOAT_EQ(browser.m_fVariantPresence[1], 24.999f);
    EXPECT_EQ(browser.m_iCurrentVariant, 2);
}

TEST_F(BrowserKeysTest, ViewKeys)
{
    browser.SetupShortcuts(manager.get());
    Fill(30, 400, 300);   // 120 x 72 cells: fit 0.24, maximum zoom 1 / (0.95 x 0.24)
    ShowAndGrow(2);
    const float maxZoom = browser.m_fMaxZoom;
    ASSERT_NEAR(maxZoom, 1.0f / (0.95f * 0.24f), 1e-4f);
    Press("Ctrl+1");
    // One step is half of maxZoom - 1 (about 4.386 - 1) for 30 variants.
    EXPECT_NEAR(browser.m_fZoomTarget, 1.0f + (maxZoom - 1.0f) * 0.5f, 1e-5f);
    Press("Ctrl+1");
    Press("Ctrl+1");
    // The third step would pass the maximum, so it is clamped.
    EXPECT_FLOAT_EQ(browser.m_fZoomTarget, maxZoom);
    Press("Ctrl+2");
    EXPECT_NEAR(browser.m_fZoomTarget, 1.0f + (maxZoom - 1.0f) * 0.5f, 1e-5f);
    Press("Ctrl+3");
    // One column of six: the x target grows by 1/6.
    EXPECT_NEAR(browser.m_fCenterXTarget, 0.5f + 1.0f / 6.0f, 1e-6f);
    Press("Ctrl+3");
    Press("Ctrl+3");
    EXPECT_FLOAT_EQ(browser.m_fCenterXTarget, 1.0f - 0.5f / 6.0f);   // clamped at the margin
    Press("Ctrl+4");
    EXPECT_NEAR(browser.m_fCenterXTarget, 1.0f - 0.5f / 6.0f - 1.0f / 6.0f, 1e-6f);
    Press("Ctrl+5");
    // One row of five is 0.2, so moving up gives 0.7.
    EXPECT_NEAR(browser.m_fCenterYTarget, 0.7f, 1e-6f);
    Press("Ctrl+6");
    Press("Ctrl+6");
    // Two rows down from 0.7 gives 0.3.
    EXPECT_NEAR(browser.m_fCenterYTarget, 0.3f, 1e-6f);
    Press("Ctrl+8");
    EXPECT_FLOAT_EQ(browser.m_fCenterXTarget, 0.5f);
    EXPECT_FLOAT_EQ(browser.m_fCenterYTarget, 0.5f);
    EXPECT_GT(browser.m_fZoomTarget, 1.0f);   // toCenter keeps the zoom
    Press("Ctrl+3");
    // toStart resets both the zoom and the centre, unlike toCenter.
    Press("Ctrl+7");
    EXPECT_FLOAT_EQ(browser.m_fZoomTarget, 1.0f);
    EXPECT_FLOAT_EQ(browser.m_fCenterXTarget, 0.5f);
}

TEST_F(BrowserKeysTest, ZoomStepIsSmallerAboveOneHundredFiftyVariants)
{
    browser.SetupShortcuts(manager.get());
    // 151 variants, one above the limit where the key zoom step halves.
    Fill(151, 200, 150);
    ShowAndGrow(2);
    Press("Ctrl+1");
    // Here the step is only a quarter of maxZoom - 1.
    EXPECT_NEAR(browser.m_fZoomTarget, 1.0f + (browser.m_fMaxZoom - 1.0f) * 0.25f, 1e-5f);
}

TEST_F(BrowserKeysTest, SelectActsAsADoubleClick)
{
    browser.SetupShortcuts(manager.get());
    Fill(30);
    ShowAndGrow();
    Hover(7);
    // select picks the hovered variant and closes, like a double click over it.
    Press("Ctrl+9");
    EXPECT_EQ(browser.m_iSelectedVariant, 7);
    EXPECT_FALSE(browser.isVisible());
}

// ---- Closing -----------------------------------------------------------------------------------------------

TEST_F(BrowserTest, ClosingLeavesNoChoiceAndCancelGivesMinusTwo)
{
    Fill(3);
    ShowAndGrow(2);
    // Closing leaves the choice at -1 and deletes the frame timer.
    browser.close();
    EXPECT_EQ(browser.m_iSelectedVariant, -1);
    EXPECT_EQ(browser.m_pSyncTimer, nullptr);

    ShowAndGrow(2);
    // Cancel gives -2 and rejects the dialog, which distinguishes it from a plain close.
    browser.Cancel();
    EXPECT_EQ(browser.m_iSelectedVariant, -2);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.result(), QDialog::Rejected);
}

}  // namespace
