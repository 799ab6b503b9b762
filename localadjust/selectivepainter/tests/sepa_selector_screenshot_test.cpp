// The selective painter's texture page alone on a virtual display, 700 x 760: slots 800, 810, 820 and 863
// hold coloured pictures (in the registry and as fake files), the current texture is 810.

#include "sepa_texture_test_support.h"

#include "sepa_selector.h"
#include "sepa_texture_database_controls.h"
#include "sepa_texture_thumbnail.h"
#include "sepa_thumbnail_layout.h"

#include "gui/push_buttons.h"
#include "icon_theme.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>

#include <memory>
#include <vector>

using namespace sepa_test;

namespace {

class SePaSelectorScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Resources::selectIconTheme();
        EnsureEngine();   // before the slots are filled: starting the engine empties the registry
        pictures.push_back(std::make_unique<ColourSlot>(800, QColor(220, 30, 30)));
        pictures.push_back(std::make_unique<ColourSlot>(810, QColor(30, 200, 60)));
        pictures.push_back(std::make_unique<ColourSlot>(820, QColor(40, 60, 220)));
        pictures.push_back(std::make_unique<ColourSlot>(863, QColor(230, 210, 40)));
        window.styles.insert(QStringLiteral("STYLE_SELECTCOLOR"), QStringLiteral("ff8000"));
        window.files = {800, 810, 820, 863};
        StdoutCapture quiet;
        selector = std::make_unique<CSePa_Selector>();
        selector->setWindowTitle(QStringLiteral("Texture page"));
        // The program's styles are dark: a dimmed cell shows the dark page through it.
        QPalette dark = selector->palette();
        dark.setColor(QPalette::Window, QColor(48, 48, 48));
        selector->setPalette(dark);
        selector->setAutoFillBackground(true);
        selector->resize(700, 760);
        selector->SetCurrentTexture(810);
        selector->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(selector.get()));
        selector->UpdateThumbnails();
        quiet.text();
    }
    void TearDown() override
    {
        StdoutCapture quiet;
        selector.reset();
    }
    QImage Grab(const QString& name)
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QImage shot = selector->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(TESSARO_SCREENSHOT_DIR);
        EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/" + name));
        return shot;
    }
    // The centre of a cell's icon, and a point on its icon's outer ring, in the page.
    QPoint Centre(int i) const { return selector->Thumbnail(i)->mapTo(selector.get(), selector->Thumbnail(i)->rect().center()); }
    QPoint IconCorner(int i) const { return selector->Thumbnail(i)->mapTo(selector.get(), QPoint(5, 5)); }
    void Move(int cell, QPoint p)
    {
        CSePa_TextureThumbnail* t = selector->Thumbnail(cell);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), t->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(t, &move);
    }

    FakeTextureWindow window;
    MainWindowGuard guard{&window};
    std::vector<std::unique_ptr<ColourSlot>> pictures;
    std::unique_ptr<CSePa_Selector> selector;
};

}  // namespace

TEST_F(SePaSelectorScreens, GridHoverSetButtonsAndFading)
{
    // The grid: four coloured cells, the current one framed in the selection colour.
    const QImage grid = Grab("selective_painter_texture_grid.png");
    const struct { int cell; QRgb colour; } filled[] = {{0, 0xDC1E1E}, {10, 0x1EC83C}, {20, 0x283CDC}, {63, 0xE6D228}};
    for (const auto& f : filled) {
        const QColor seen = grid.pixelColor(Centre(f.cell));
        const QColor want = QColor::fromRgb(f.colour);
        EXPECT_NEAR(seen.red(), want.red(), 8) << f.cell;
        EXPECT_NEAR(seen.green(), want.green(), 8) << f.cell;
        EXPECT_NEAR(seen.blue(), want.blue(), 8) << f.cell;
    }
    EXPECT_EQ(grid.pixel(IconCorner(10)) & 0xFFFFFF, 0xFF8000u) << "the selection frame";
    EXPECT_NE(grid.pixel(IconCorner(20)) & 0xFFFFFF, 0xFF8000u) << "an unselected filled cell has none";
    const int emptyGrey = qGray(grid.pixel(Centre(33)));

    // Hovering a cell: after the delay its "additional" button; pressing it opens the four.
    CSePa_TextureThumbnail* cell = selector->Thumbnail(20);
    const QRect open = cell->Button(SePa::eOverlayOpen)->ButtonRect();
    Move(20, open.center());
    cell->Button(SePa::eOverlayOpen)->OnShowTimer();
    Move(20, open.center());
    const QImage hovered = Grab("selective_painter_texture_hover.png");
    const QPoint openAt = cell->mapTo(selector.get(), open.center() + QPoint(open.width() / 2, 0));
    EXPECT_NE(hovered.pixel(openAt), grid.pixel(openAt)) << "the button's frame drawn over the picture";
    {
        StdoutCapture quiet;
        cell->OnOpenPresssed();
    }
    cell->Button(SePa::eOverlayClose)->OnShowTimer();
    const QImage opened = Grab("selective_painter_texture_buttons.png");
    for (const int i : {SePa::eOverlayLoad, SePa::eOverlaySave, SePa::eOverlayDelete}) {
        const QRect r = cell->Button(i)->ButtonRect();
        const QPoint edge = cell->mapTo(selector.get(), QPoint(r.right(), r.center().y()));
        EXPECT_EQ(opened.pixel(edge) & 0xFFFFFF, QColor(Qt::darkGray).darker(200).rgb() & 0xFFFFFF) << i;
    }

    // The set buttons.
    selector->DatabaseControls()->OnShowSetControls();
    const QImage set = Grab("selective_painter_texture_set.png");
    EXPECT_TRUE(selector->DatabaseControls()->CreateButton()->isVisible());
    EXPECT_TRUE(selector->DatabaseControls()->CreateButton()->isEnabled());
    (void)set;

    // Five fade ticks with the create button hovered: the cells generation fills are dimmed.
    {
        StdoutCapture quiet;
        selector->OnEnterCreateSetButton();
        for (int i = 0; i < 5; ++i) selector->OnDimTimeot();
    }
    const QImage faded = Grab("selective_painter_texture_fading.png");
    EXPECT_LT(qGray(faded.pixel(Centre(33))) + 10, emptyGrey) << "a dimmed empty cell is darker";
    const QColor source = faded.pixelColor(Centre(20));
    EXPECT_NEAR(source.blue(), 220, 8) << "a source cell keeps its colour";
}
