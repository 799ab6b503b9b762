/*
 * Checks the texture page's thumbnails from the bottom up: the free layout functions for overlay
 * side, corner offsets, grid side, fade steps and grid corners; CSePa_Thumbnail, which renders an
 * image view, an engine texture slot or its checkerboard into its icon; CSePa_ThumbnailButton, a
 * drawn hover button with three states, an optional show delay and a bevel; and
 * CSePa_TextureThumbnail, which lays five such buttons over its icon and routes the mouse to them.
 * Picture checks read the rendered icon through IconImage and fill slots with ColourSlot. The
 * widget fixtures set up a FakeTextureWindow behind a MainWindowGuard before any thumbnail exists.
 * Show delays are never waited out: the tests call OnShowTimer directly.
 */
#include "sepa_texture_test_support.h"

#include "sepa_texture_thumbnail.h"
#include "sepa_thumbnail.h"
#include "sepa_thumbnail_button.h"
#include "sepa_thumbnail_layout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <memory>

using namespace sepa_test;

namespace {

// ---- The page's arithmetic ---------------------------------------------------------------------------

TEST(SePaThumbnailLayout, OverlaySideFollowsTheIcon)
{
    // The expected sides fit a third of the icon's smaller side, rounded down, lowered to an even
    // number and kept within 10..24: 64 / 3 = 21 gives 20, and 100 / 3 = 33 is capped at 24.
    struct Case { QSize icon; int side; };
    const Case cases[] = {
        {{45, 45}, 14},    // a third, 15, made even
        {{100, 100}, 24},  // 33 capped at 24
        {{20, 20}, 10},    // 6 raised to 10
        {{64, 64}, 20},
        {{64, 33}, 10},    // the smaller side counts: 11, made even
        {{51, 80}, 16},    // 17 made even
    };
    // SCOPED_TRACE labels each failure with the icon size, since one case table feeds a single
    // assertion.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.icon.width()).arg(c.icon.height()).toStdString());
        EXPECT_EQ(SePa::OverlaySide(c.icon), c.side);
    }
}

TEST(SePaThumbnailLayout, OverlaysSitInTheIconCorners)
{
    // Open and close share one corner, so only one of the two can be on screen at a time; the
    // right and bottom positions are the icon side less the overlay side, e.g. 90 - 12 = 78 and 40
    // - 12 = 28.
    struct Case { int overlay; QSize icon; int side; QPoint at; };
    const Case cases[] = {
        {SePa::eOverlayOpen, {64, 64}, 20, {44, 10}},   {SePa::eOverlayClose, {64, 64}, 20, {44, 10}},
        {SePa::eOverlayLoad, {64, 64}, 20, {10, 10}},   {SePa::eOverlaySave, {64, 64}, 20, {10, 44}},
        {SePa::eOverlayDelete, {64, 64}, 20, {44, 44}}, {SePa::eOverlayDelete, {90, 40}, 12, {78, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        EXPECT_EQ(SePa::OverlayOffset(c.overlay, c.icon, c.side), c.at);
    }
}

// With 8 x 8 cells, the expected sides fit this reading: 68 pixels of height are held back (700 -
// 632), each cell takes the smaller of width / columns and remaining height / rows, a quotient
// under 6 gives 0, and 5 is taken off otherwise.
TEST(SePaThumbnailLayout, GridSideFromTheArea)
{
    struct Case { QSize contents; int side; };
    const Case cases[] = {
        {{700, 700}, 74},   // min(700 / 8, 632 / 8) - 5
        {{400, 900}, 45},   // the width limits: 50 - 5
        {{700, 115}, 0},    // 47 / 8 = 5: too small, the thumbnails keep their size
        {{700, 116}, 1},    // 48 / 8 = 6: the smallest side that still applies
        {{700, 68}, 0},     // nothing left above the bottom row
        {{0, 700}, 0},
        {{47, 700}, 0},     // 47 / 8 = 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.contents.width()).arg(c.contents.height()).toStdString());
        // Arguments are the contents size followed by the row and column counts, 8 and 8 as on the
        // page.
        EXPECT_EQ(SePa::GridThumbnailSide(c.contents, 8, 8), c.side);
    }
}

TEST(SePaThumbnailLayout, FadingStepsAndCorners)
{
    // Each step moves 0.2 toward the target and stops on it: 0.1 to 1.0 gives 0.3, 0.15 gives
    // 0.35, and 0.2 toward 0.1 lands on 0.1 rather than 0.0.
    struct Step { float current, target, next; };
    const Step steps[] = {{1.0f, 0.1f, 0.8f}, {0.2f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f},
                          {0.1f, 1.0f, 0.3f}, {0.9f, 1.0f, 1.0f}, {0.15f, 1.0f, 0.35f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.current);
        EXPECT_NEAR(SePa::OpacityStep(s.current, s.target), s.next, 1e-6);
    }
    // Never past the target, so the fading ends on it exactly.
    EXPECT_EQ(SePa::OpacityStep(0.2f, 0.1f), 0.1f);
    // EXPECT_EQ on floats here is deliberate: the clamp has to return the target itself, not a
    // nearby value.
    EXPECT_EQ(SePa::OpacityStep(0.9f, 1.0f), 1.0f);

    // On an 8 x 8 grid only the indices 0, 7, 56 and 63 are corners; every other cell must answer
    // false.
    for (int i = 0; i < 64; ++i) {
        const bool corner = i == 0 || i == 7 || i == 56 || i == 63;
        EXPECT_EQ(SePa::IsGridCorner(i, 8, 8), corner) << i;
    }
    // Three columns in two rows give corners 0, 2, 3 and 5, so the middle of each row is excluded.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(SePa::IsGridCorner(i, 2, 3), i != 1 && i != 4) << i;   // 2 rows, 3 columns
}

// ---- The picture button ------------------------------------------------------------------------------

class SePaThumbnailTest : public ::testing::Test
{
protected:
    // Engine setup comes first, since the thumbnails draw from engine slots.
    void SetUp() override
    {
        EnsureEngine();
        // The selection frame takes its colour from this style key, which is why the
        // selected-texture icon expects 0xFF8000 on its outer ring.
        window.styles.insert(QStringLiteral("STYLE_SELECTCOLOR"), QStringLiteral("ff8000"));
    }
    // Declared ahead of the guard, so the guard is built after the fake and destroyed before it.
    FakeTextureWindow window;
    MainWindowGuard guard{&window};
    StdoutCapture quiet;   // the scratch buffers log every allocation
};

TEST_F(SePaThumbnailTest, SizeAndIconSize)
{
    // The first argument picks whether an empty thumbnail shows the checkerboard or no icon at
    // all.
    CSePa_Thumbnail thumbnail(true, nullptr);
    // Even before any size is set, a thumbnail is 20 x 20 and its icon is 10 pixels smaller in
    // each direction.
    EXPECT_EQ(thumbnail.minimumSize(), QSize(20, 20));
    EXPECT_EQ(thumbnail.maximumSize(), QSize(20, 20));
    EXPECT_EQ(thumbnail.iconSize(), QSize(10, 10));

    thumbnail.SetImage(SSePa_TextureRef());   // the checkerboard, so there is an icon to watch
    ASSERT_FALSE(thumbnail.icon().isNull());
    // A width under 20 is raised to 20 while the height is taken as given; the icon stays the size
    // less 10, here 10 x 30.
    thumbnail.SetSize(QSize(15, 40));
    EXPECT_EQ(thumbnail.maximumSize(), QSize(20, 40));
    EXPECT_EQ(thumbnail.iconSize(), QSize(10, 30));
    // The icon's cache key identifies the rendered pixmap, so an unchanged key proves nothing was
    // rendered again.
    const qint64 rendered = thumbnail.icon().cacheKey();
    thumbnail.SetSize(QSize(15, 40));
    EXPECT_EQ(thumbnail.icon().cacheKey(), rendered) << "the same size rendered again";
    // A zero width and a negative height are both ignored: the maximum size and the icon stay
    // unchanged.
    thumbnail.SetSize(QSize(0, 10));
    thumbnail.SetSize(QSize(30, -1));
    EXPECT_EQ(thumbnail.maximumSize(), QSize(20, 40));
    EXPECT_EQ(thumbnail.icon().cacheKey(), rendered);
    // Going empty again renders nothing: the empty icon is already the rendered one.
    thumbnail.SetImage(SSePa_TextureRef());
    EXPECT_EQ(thumbnail.icon().cacheKey(), rendered);
}

TEST_F(SePaThumbnailTest, ImageIconKeepsTheImageAspectAndItsHighBytes)
{
    // A 400 x 100 picture, three 16-bit channels a pixel; only the high bytes C8, 10 and 20 are
    // meant to reach the 8-bit icon.
    std::vector<quint16> image(std::size_t(400) * 100 * 3);
    for (std::size_t i = 0; i < image.size(); i += 3) {
        image[i] = 0xC8FF;
        image[i + 1] = 0x10AA;
        image[i + 2] = 0x2001;
    }
    CSePa_Thumbnail thumbnail(false, nullptr);
    thumbnail.SetSize(QSize(100, 100));
    thumbnail.SetImage(SSePa_TextureRef::FromImageView(Helper::SImageView(image.data(), QSize(400, 100))));
    EXPECT_EQ(thumbnail.WantedMode(), CSePa_Thumbnail::eImage);
    const QImage icon = IconImage(thumbnail);
    // 100 less 10 gives a 90-pixel side; the 4:1 picture is fitted into it, 90 x 22.5, with the
    // height rounded to 23.
    ASSERT_EQ(icon.size(), QSize(90, 23));   // 90 / 4 = 22.5, rounded
    for (const QPoint p : {QPoint(0, 0), QPoint(45, 11), QPoint(89, 22)})
        EXPECT_EQ(icon.pixel(p) & 0xFFFFFF, 0xC81020u) << p.x() << "," << p.y();

    // An invalid view empties the thumbnail: the checkerboard or no icon.
    for (const bool checker : {true, false}) {
        // A zero width makes the view invalid; the thumbnail falls back to its empty state and
        // forgets any slot, hence index -1.
        CSePa_Thumbnail empty(checker, nullptr);
        empty.SetImage(SSePa_TextureRef::FromImageView(Helper::SImageView(image.data(), QSize(0, 100))));
        EXPECT_EQ(empty.icon().isNull(), !checker) << checker;
        EXPECT_EQ(empty.TextureIndex(), -1);
    }
}

TEST_F(SePaThumbnailTest, TextureIconWithAndWithoutTheSelectionFrame)
{
    // Slot 810 holds a solid red 512 x 512 picture while this object lives.
    ColourSlot red(810, QColor(255, 0, 0));
    CSePa_Thumbnail thumbnail(false, nullptr);
    thumbnail.SetSize(QSize(74, 74));

    // Selected and filled: the icon carries a frame of two pixels in the selection colour, one
    // dark pixel inside that, and the red picture from the fourth pixel in.
    thumbnail.SetTexture(SSePa_TextureRef::FromTexture(810, true, true));
    QImage icon = IconImage(thumbnail);
    ASSERT_EQ(icon.size(), QSize(64, 64));
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(63, 63), QPoint(62, 30), QPoint(30, 0)})
        EXPECT_EQ(icon.pixel(p) & 0xFFFFFF, 0xFF8000u) << "selection ring at " << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(2, 2), QPoint(2, 30), QPoint(61, 40), QPoint(30, 61)})
        EXPECT_EQ(icon.pixel(p) & 0xFFFFFF, 0x2E2E2Eu) << "dark ring at " << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(3, 3), QPoint(32, 32), QPoint(60, 60)})
        EXPECT_EQ(icon.pixel(p) & 0xFFFFFF, 0xFF0000u) << "inside at " << p.x() << "," << p.y();

    // Unselected, the frame is gone and even the outermost pixels are red.
    thumbnail.SetTexture(SSePa_TextureRef::FromTexture(810, false, true));
    icon = IconImage(thumbnail);
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 2), QPoint(63, 63), QPoint(32, 32)})
        EXPECT_EQ(icon.pixel(p) & 0xFFFFFF, 0xFF0000u) << "unselected at " << p.x() << "," << p.y();

    // A slot without a picture cannot be drawn: the previous icon stays.
    const qint64 before = thumbnail.icon().cacheKey();
    // No picture was allocated in slot 850, so nothing can be drawn; the index is still recorded.
    thumbnail.SetTexture(SSePa_TextureRef::FromTexture(850, false, false));
    EXPECT_EQ(thumbnail.icon().cacheKey(), before);
    EXPECT_EQ(thumbnail.TextureIndex(), 850);
    // A negative index empties it: no icon without the checkerboard.
    thumbnail.SetTexture(SSePa_TextureRef::FromTexture(-1, true, true));
    EXPECT_TRUE(thumbnail.icon().isNull());
    EXPECT_FALSE(thumbnail.IsSelected());
    EXPECT_FALSE(thumbnail.IsFilled());
}

TEST_F(SePaThumbnailTest, SlotsOfOtherShapesAndFormatsAreFittedAsTheyAre)
{
    const int slot = 811;
    {
        // A wide slot: fitted and centred, the bands above and below in the interface background.
        ColourSlot wide(slot, QColor(0, 0, 255), 512, 256);
        CSePa_Thumbnail thumbnail(false, nullptr);
        thumbnail.SetSize(QSize(74, 74));
        thumbnail.SetTexture(SSePa_TextureRef::FromTexture(slot, false, true));
        const QImage icon = IconImage(thumbnail);
        ASSERT_EQ(icon.size(), QSize(64, 64));
        EXPECT_EQ(icon.pixel(32, 32) & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(icon.pixel(32, 2) & 0xFFFFFF, QRgb(MP_UI_GetBackgroundColor()) & 0xFFFFFF);
    }
    // Sixteen bits a channel: drawn, not refused.
    MP_AllocTexture(unsigned(slot), 40, 20, 6, 1);
    ASSERT_NE(MP_GetTextureData(unsigned(slot)), nullptr);
    std::fill_n(static_cast<quint16*>(MP_GetTextureData(unsigned(slot))), 40 * 20 * 3, quint16(0x8000));
    CSePa_Thumbnail thumbnail(false, nullptr);
    thumbnail.SetSize(QSize(50, 50));
    thumbnail.SetTexture(SSePa_TextureRef::FromTexture(slot, false, true));
    EXPECT_FALSE(thumbnail.icon().isNull());
    // No ColourSlot owns this slot, so the test frees it by hand.
    MP_FreeTexture(slot);
}

TEST_F(SePaThumbnailTest, CheckerboardCells)
{
    // No slot is given, so the checkerboard is what gets drawn.
    CSePa_Thumbnail thumbnail(true, nullptr);
    thumbnail.SetSize(QSize(74, 74));
    thumbnail.SetTexture(SSePa_TextureRef());
    QImage icon = IconImage(thumbnail);
    ASSERT_EQ(icon.size(), QSize(64, 64));
    // At a 64-pixel icon, cells are 16 pixels and the top left cell is the dark grey.
    EXPECT_EQ(icon.pixel(0, 0) & 0xFFFFFF, 0x585858u);
    EXPECT_EQ(icon.pixel(15, 0) & 0xFFFFFF, 0x585858u);
    EXPECT_EQ(icon.pixel(16, 0) & 0xFFFFFF, 0xA8A8A8u);
    EXPECT_EQ(icon.pixel(16, 16) & 0xFFFFFF, 0x585858u);
    EXPECT_EQ(icon.pixel(0, 16) & 0xFFFFFF, 0xA8A8A8u);

    // A 266 x 202 size gives a 256 x 192 icon, and its cells are 32 pixels.
    thumbnail.SetSize(QSize(266, 202));
    icon = IconImage(thumbnail);
    ASSERT_EQ(icon.size(), QSize(256, 192));
    EXPECT_EQ(icon.pixel(31, 0) & 0xFFFFFF, 0x585858u);
    EXPECT_EQ(icon.pixel(32, 0) & 0xFFFFFF, 0xA8A8A8u);
    EXPECT_EQ(icon.pixel(32, 32) & 0xFFFFFF, 0x585858u);

    // Too small an icon: nothing drawn, the height still answered.
    const qint64 before = thumbnail.icon().cacheKey();
    // setIconSize from QAbstractButton sets the size directly and does not go through SetSize's
    // checks.
    thumbnail.setIconSize(QSize(8, 16));
    // The return value is the icon height, given even when nothing is painted.
    EXPECT_EQ(thumbnail.RenderDefaultIcon(), 16);
    EXPECT_EQ(thumbnail.icon().cacheKey(), before);
}

TEST_F(SePaThumbnailTest, TheSharedScratchIsFreedWithEveryThumbnail)
{
    ColourSlot green(812, QColor(0, 255, 0));
    // Held in a unique_ptr so that it can be destroyed part way through the test.
    auto first = std::make_unique<CSePa_Thumbnail>(false, nullptr);
    first->SetSize(QSize(60, 60));
    first->SetTexture(SSePa_TextureRef::FromTexture(812, false, true));
    // A texture render fills a scratch buffer that all thumbnails share through static accessors.
    EXPECT_NE(CSePa_Thumbnail::ScratchARGB32().Data(), nullptr);
    // Once this, the only thumbnail, is destroyed, both the 32-bit and the 48-bit scratch buffer
    // are released.
    first.reset();
    EXPECT_EQ(CSePa_Thumbnail::ScratchARGB32().Data(), nullptr);
    EXPECT_EQ(CSePa_Thumbnail::ScratchRGB48().Data(), nullptr);

    // A new thumbnail must allocate the scratch again and render correctly: 40 less 10 gives a
    // 30-pixel icon, green at its centre.
    CSePa_Thumbnail second(false, nullptr);
    second.SetSize(QSize(40, 40));
    second.SetTexture(SSePa_TextureRef::FromTexture(812, false, true));
    const QImage icon = IconImage(second);
    ASSERT_EQ(icon.size(), QSize(30, 30));
    EXPECT_EQ(icon.pixel(15, 15) & 0xFFFFFF, 0x00FF00u);
}

// ---- The drawn hover button --------------------------------------------------------------------------

class SePaThumbnailButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngine();
        // The button covers 10..29 on both axes of a 60 x 60 host.
        host.resize(60, 60);
        button.SetSize(20);
        button.MoveTo(QPoint(10, 10));
    }
    // While a button is still down, the left button is reported as held; a release reports nothing
    // held.
    QMouseEvent Event(QEvent::Type type, QPoint p)
    {
        return QMouseEvent(type, QPointF(p), host.mapToGlobal(QPointF(p)), Qt::LeftButton,
                           type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    }
    QWidget host;
    // The second argument is the delayed flag: false shows the button at once.
    CSePa_ThumbnailButton button{&host, false};
};

TEST_F(SePaThumbnailButtonTest, SizeAndIconMargin)
{
    // The margin is (size - 20) / 2 rounded down and never below 0: 24 gives 2, 31 gives 5 with a
    // 21-pixel icon, 16 gives 0.
    struct Case { int size, margin; QRect icon; };
    const Case cases[] = {{16, 0, QRect(0, 0, 16, 16)}, {24, 2, QRect(2, 2, 20, 20)}, {20, 0, QRect(0, 0, 20, 20)},
                          {31, 5, QRect(5, 5, 21, 21)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CSePa_ThumbnailButton b(&host, false);
        b.SetSize(c.size);
        EXPECT_EQ(b.ButtonRect(), QRect(0, 0, c.size, c.size));
        EXPECT_EQ(b.IconMargin(), c.margin);
        EXPECT_EQ(b.IconRect(), c.icon);
    }
}

TEST_F(SePaThumbnailButtonTest, HoverOnlyStrictlyInside)
{
    // Hover both sets the state and shows or hides the tool tip.
    button.Hover(QPoint(20, 20));
    EXPECT_EQ(button.State(), CSePa_ThumbnailButton::eHovered);
    EXPECT_TRUE(button.IsToolTipShown());
    button.Hover(QPoint(5, 5));
    EXPECT_EQ(button.State(), CSePa_ThumbnailButton::eNormal);
    EXPECT_FALSE(button.IsToolTipShown());
    button.Hover(QPoint(10, 20));   // the button's edge is not inside
    EXPECT_EQ(button.State(), CSePa_ThumbnailButton::eNormal);

    // A pressed button ignores hover, inside or outside, until a release ends the press.
    button.SetState(CSePa_ThumbnailButton::ePressed);
    button.Hover(QPoint(5, 5));
    EXPECT_EQ(button.State(), CSePa_ThumbnailButton::ePressed);
    button.Hover(QPoint(20, 20));
    EXPECT_EQ(button.State(), CSePa_ThumbnailButton::ePressed);
}

TEST_F(SePaThumbnailButtonTest, ReleaseEndsThePress)
{
    // A release inside emits SigPressed and leaves the button hovered, a release outside only
    // resets it, and a button that is disabled or hidden stays pressed.
    struct Case { const char* what; bool enabled, shown; QPoint at; int pressed, state; };
    const Case cases[] = {
        {"inside", true, true, {20, 20}, 1, CSePa_ThumbnailButton::eHovered},
        {"outside", true, true, {40, 40}, 0, CSePa_ThumbnailButton::eNormal},
        {"not enabled", false, true, {20, 20}, 0, CSePa_ThumbnailButton::ePressed},
        {"not shown", true, false, {20, 20}, 0, CSePa_ThumbnailButton::ePressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSePa_ThumbnailButton b(&host, false);
        b.SetSize(20);
        b.MoveTo(QPoint(10, 10));
        // Every case builds its own button so that no enable or show state carries over between
        // cases.
        b.SetEnabled(c.enabled);
        if (c.shown) b.Show();
        b.SetState(CSePa_ThumbnailButton::ePressed);
        QSignalSpy pressed(&b, &CSePa_ThumbnailButton::SigPressed);
        QMouseEvent release = Event(QEvent::MouseButtonRelease, c.at);
        b.MouseRelease(&release);
        EXPECT_EQ(pressed.count(), c.pressed);
        EXPECT_EQ(b.State(), c.state);
    }
}

TEST_F(SePaThumbnailButtonTest, DelayedShowWaitsForItsTimer)
{
    CSePa_ThumbnailButton delayed(&host, true);
    delayed.SetEnabled(true);
    delayed.Show();
    // The delay is a single-shot 500 ms timer; OnShowTimer stands in for its timeout.
    EXPECT_TRUE(delayed.ShowTimer().isActive());
    EXPECT_TRUE(delayed.ShowTimer().isSingleShot());
    EXPECT_EQ(delayed.ShowTimer().interval(), 500);
    EXPECT_FALSE(delayed.IsShown());
    delayed.OnShowTimer();
    EXPECT_TRUE(delayed.IsShown());

    // Leaving before the delay: the timer stops and nothing appears.
    CSePa_ThumbnailButton early(&host, true);
    early.SetEnabled(true);
    early.Show();
    // Hiding before the timeout stops the timer, so no late show can follow.
    early.Hide();
    EXPECT_FALSE(early.ShowTimer().isActive());
    EXPECT_FALSE(early.IsShown());
    // A button the host has not enabled does not appear when its timer fires.
    CSePa_ThumbnailButton disabled(&host, true);
    // Never enabled, so the timeout alone does not show it.
    disabled.OnShowTimer();
    EXPECT_FALSE(disabled.IsShown());
    // An immediate button needs no timer.
    button.Show();
    EXPECT_TRUE(button.IsShown());
    EXPECT_FALSE(button.ShowTimer().isActive());
}

TEST_F(SePaThumbnailButtonTest, PaintFillsAndBevelsByState)
{
    // The fill colours are engine-wide, so they are saved here and restored at the end for later
    // tests.
    const int savedButton = MP_UI_GetButtonColor(), savedActive = MP_UI_GetButtonActiveColor();
    MP_UI_SetButtonColor(0x336699);
    MP_UI_SetButtonActiveColor(0x996633);
    // The bevel colours: light is dark grey, dark is that grey darkened by half.
    const QRgb light = QColor(Qt::darkGray).rgb(), dark = QColor(Qt::darkGray).darker(200).rgb();
    struct Case { int state; QRgb fill; bool sunken; };
    // State 0 fills in the button colour and states 1 and 2 in the active colour; only state 2
    // turns the bevel over, dark on top and left.
    const Case cases[] = {{0, 0xFF336699u, false}, {1, 0xFF996633u, false}, {2, 0xFF996633u, true}};
    button.SetEnabled(true);
    button.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        button.SetState(c.state);
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            button.Paint(painter);
        }
        EXPECT_EQ(image.pixel(20, 20), c.fill);
        EXPECT_EQ(image.pixel(29, 20), c.sunken ? light : dark) << "right edge";
        EXPECT_EQ(image.pixel(20, 29), c.sunken ? light : dark) << "bottom edge";
        EXPECT_EQ(image.pixel(20, 10), c.sunken ? dark : light) << "top edge";
        EXPECT_EQ(image.pixel(10, 20), c.sunken ? dark : light) << "left edge";
        // Column 30 lies just past the button's 10..29 span and has to stay white.
        EXPECT_EQ(image.pixel(30, 20), 0xFFFFFFFFu) << "nothing outside";
    }
    // Painting needs a button that is both enabled and shown: the first case is shown but
    // disabled, the second enabled but never shown.
    for (const bool enabled : {false, true}) {
        CSePa_ThumbnailButton hidden(&host, false);
        hidden.SetSize(20);
        hidden.SetEnabled(enabled);
        if (!enabled) hidden.Show();
        QImage image(30, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            hidden.Paint(painter);
        }
        EXPECT_EQ(image.pixel(5, 5), 0xFFFFFFFFu) << (enabled ? "not shown" : "not enabled");
    }
    MP_UI_SetButtonColor(savedButton);
    MP_UI_SetButtonActiveColor(savedActive);
}

// ---- The texture cell with its hover buttons ---------------------------------------------------------

class SePaTextureThumbnailTest : public SePaThumbnailTest
{
protected:
    void SetUp() override
    {
        // The base setup goes first so that the window fake and the selection style exist before
        // the thumbnail is sized.
        SePaThumbnailTest::SetUp();
        // 74 gives a 64-pixel icon and 20-pixel buttons, the same as the layout cases.
        thumbnail.SetSize(QSize(74, 74));
    }
    void Send(QEvent::Type type, QPoint p)
    {
        // Moves carry no button, a press holds the left button, and a release reports the left
        // button with nothing held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(p), thumbnail.mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&thumbnail, &event);
    }
    // The move first hovers whatever lies under the point, so the press lands on a button that is
    // already hovered.
    void Click(QPoint p)
    {
        Send(QEvent::MouseMove, p);
        Send(QEvent::MouseButtonPress, p);
        Send(QEvent::MouseButtonRelease, p);
    }
    void Leave()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&thumbnail, &leave);
    }
    bool Shown(int i) const { return thumbnail.Button(i)->IsShown(); }
    bool Waiting(int i) const { return thumbnail.Button(i)->ShowTimer().isActive(); }

    CSePa_TextureThumbnail thumbnail;
};

TEST_F(SePaTextureThumbnailTest, ButtonsInTheIconCorners)
{
    thumbnail.LayoutButtons();
    // Positions follow the overlay order open, close, load, save, delete, and agree with the
    // OverlayOffset cases.
    const QPoint at[] = {{44, 10}, {44, 10}, {10, 10}, {10, 44}, {44, 44}};
    for (int i = 0; i < SePa::eOverlayCount; ++i)
        EXPECT_EQ(thumbnail.Button(i)->ButtonRect(), QRect(at[i], QSize(20, 20))) << i;
    // The tool tips are rich text around the translated key.
    EXPECT_EQ(thumbnail.Button(SePa::eOverlayLoad)->ToolTip(),
              QStringLiteral("<H4><p>tooltip Selective Painter Window Texture Load</p></H4><p></p>"));
    // Only open and close wait out a delay; load, save and delete appear at once.
    EXPECT_TRUE(thumbnail.Button(0)->IsDelayed() && thumbnail.Button(1)->IsDelayed());
    EXPECT_FALSE(thumbnail.Button(2)->IsDelayed() || thumbnail.Button(3)->IsDelayed() || thumbnail.Button(4)->IsDelayed());
}

TEST_F(SePaTextureThumbnailTest, PointerOpensUsesAndClosesTheButtons)
{
    // No picture is allocated in slot 810 here; it only has to be marked filled so that delete can
    // be enabled.
    thumbnail.SetTexture(SSePa_TextureRef::FromTexture(810, false, true));
    (void)thumbnail.grab();   // a paint enables the buttons
    QSignalSpy released(&thumbnail, &QAbstractButton::released);
    QSignalSpy loads(&thumbnail, &CSePa_TextureThumbnail::SigLoad);
    QSignalSpy saves(&thumbnail, &CSePa_TextureThumbnail::SigSave);
    QSignalSpy deletes(&thumbnail, &CSePa_TextureThumbnail::SigDelete);
    // The centre of each button: its corner offset plus half of 20.
    const QPoint open(54, 20), load(20, 20), save(20, 54), remove(54, 54);

    // Hovering over the open button's place only starts its timer.
    Send(QEvent::MouseMove, open);
    EXPECT_TRUE(Waiting(0));
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1) || Waiting(1));
    thumbnail.Button(0)->OnShowTimer();
    EXPECT_TRUE(Shown(0));

    Send(QEvent::MouseMove, open);
    EXPECT_EQ(thumbnail.Button(0)->State(), CSePa_ThumbnailButton::eHovered);
    Send(QEvent::MouseButtonPress, open);
    EXPECT_EQ(thumbnail.Button(0)->State(), CSePa_ThumbnailButton::ePressed);
    StdoutCapture log;
    // The release runs the open handler, which is checked through its log line (spelled as it
    // stands).
    Send(QEvent::MouseButtonRelease, open);
    EXPECT_NE(log.text().find("CSePa_TextureThumbnail::OnOpenPresssed()\n"), std::string::npos);
    EXPECT_EQ(released.count(), 0) << "a press on a button is not the cell's click";
    // Opening hides open, shows load, save and delete at once, and starts close's delay in open's
    // place.
    EXPECT_FALSE(Shown(0) || Waiting(0));
    EXPECT_TRUE(Shown(2) && Shown(3) && Shown(4));
    EXPECT_TRUE(Waiting(1));

    // A leave does not close an open set of buttons.
    Leave();   // open buttons stay
    EXPECT_TRUE(Shown(2) && Shown(3) && Shown(4) && Waiting(1));
    thumbnail.Button(1)->OnShowTimer();

    StdoutCapture actions;
    // Each click runs the same move, press, release path and raises exactly one of the three
    // signals.
    Click(load);
    Click(save);
    Click(remove);
    const std::string lines = actions.text();
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(deletes.count(), 1);
    for (const char* line : {"CSePa_TextureThumbnail::OnLoadPresssed()\n", "CSePa_TextureThumbnail::OnSavePressed()\n",
                             "CSePa_TextureThumbnail::OnDeletePresssed()\n"})
        EXPECT_NE(lines.find(line), std::string::npos) << line;
    // None of these presses reached the cell, so QAbstractButton::released never fired.
    EXPECT_EQ(released.count(), 0);

    // The close button, now shown by its timer, takes the click, hides the other four, and sets
    // the open delay going again.
    Click(open);   // the close button sits where the open button was
    EXPECT_TRUE(Waiting(0));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(Shown(i) || Waiting(i)) << i;

    thumbnail.Button(0)->OnShowTimer();
    Send(QEvent::MouseMove, open);
    ASSERT_TRUE(thumbnail.Button(0)->IsToolTipShown());
    // Once closed, a leave hides every button, stops each timer, drops the tool tip and resets
    // each state to normal.
    Leave();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Shown(i) || Waiting(i)) << i;
        EXPECT_FALSE(thumbnail.Button(i)->IsToolTipShown()) << i;
        EXPECT_EQ(thumbnail.Button(i)->State(), CSePa_ThumbnailButton::eNormal) << i;
    }
}

TEST_F(SePaTextureThumbnailTest, APressBesideTheButtonsIsTheCellsClick)
{
    (void)thumbnail.grab();
    QSignalSpy released(&thumbnail, &QAbstractButton::released);
    // 37, 37 is the icon's middle, away from every corner button, so the cell sees the click
    // itself.
    Click(QPoint(37, 37));
    EXPECT_EQ(released.count(), 1);
    // Over a button that has not appeared yet, the press is the cell's too.
    Click(QPoint(54, 20));
    EXPECT_EQ(released.count(), 2);
}

TEST_F(SePaTextureThumbnailTest, TheDeleteButtonOnlyForAFilledSlot)
{
    const QRgb dark = QColor(Qt::darkGray).darker(200).rgb();
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        // Slot 805 is the same in both cases; only the filled flag differs.
        thumbnail.SetTexture(SSePa_TextureRef::FromTexture(805, false, filled));
        (void)thumbnail.grab();
        // Load is enabled for either slot, while delete is enabled only for a filled one.
        thumbnail.SetButtonsVisible(true);
        EXPECT_TRUE(thumbnail.Button(SePa::eOverlayLoad)->IsEnabled());
        EXPECT_EQ(thumbnail.Button(SePa::eOverlayDelete)->IsEnabled(), filled);
        const QImage shot = thumbnail.grab().toImage();
        // The right edge of the delete button (44..63, 44..63) in the frame's dark grey only when drawn.
        EXPECT_EQ(shot.pixel(63, 54) == dark, filled);
        // Column 29 is the right edge of the load button's 10..29 span, drawn in the raised
        // bevel's dark grey.
        EXPECT_EQ(shot.pixel(29, 20), dark) << "the load button is drawn either way";
        thumbnail.SetButtonsVisible(false);
    }
}

}  // namespace
