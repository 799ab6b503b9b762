/*
 * Tests how the texture selector lays out texture thumbnails in a grid and returns the one
 * clicked. TextureAreaExtent turns a screen extent into the area the grid may use.
 * BuildTextureLayouts fills a table of candidate grids for that area, and ChooseTextureLayout
 * picks the entry for a number of textures. CTextureSelector::Exec takes an HDRSlider, shows a
 * tile for each slot from its minimum to its maximum, and returns the clicked slot, or the
 * slider's value when no tile is clicked. MessageAnswerHook::ScopedModal hands the shown dialog to
 * a callback whose return value stands as its result, and the engine's texture registry supplies
 * the pictures.
 */
#include "texture_selector.h"
#include "mainwindow_test_support.h"

#include "common/message_answer_hook.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_slider.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace {

TEST(TextureSelectorLayout, SmallestGridThatHoldsTheRange)
{
    // Worked values: a 1920 by 1080 screen gives an area of 1343 by 755.
    EXPECT_EQ(TextureAreaExtent(1920), 1343);
    EXPECT_EQ(TextureAreaExtent(1080), 755);
    const TextureGridLayouts layouts = BuildTextureLayouts(1343, 755);
    // Each case is textures, layout index, columns, rows and icon size. The expected icons equal
    // the smaller cell side minus twice the 5-pixel margin: for 7 x 3, min(1343/7 = 191, 755/3 =
    // 251) - 10 = 181. 12 textures fit 4 x 3 exactly. 51 textures still get 10 x 5, the last
    // layout, although it has only 50 cells.
    const struct { int count, layout, columns, rows, icon; } cases[] = {
        {20, 8, 7, 3, 181}, {3, 0, 3, 1, 437}, {4, 1, 4, 1, 325}, {7, 3, 4, 2, 325}, {51, 16, 10, 5, 124},
        {1, 0, 3, 1, 437}, {50, 16, 10, 5, 124}, {12, 5, 4, 3, 241},
    };
    for (const auto& c : cases) {
        const int chosen = ChooseTextureLayout(layouts, c.count);
        EXPECT_EQ(chosen, c.layout) << c.count;
        const TextureGridLayout& l = layouts[std::size_t(chosen)];
        EXPECT_EQ(l.columns, c.columns) << c.count;
        EXPECT_EQ(l.rows, c.rows) << c.count;
        EXPECT_EQ(l.iconSize, c.icon) << c.count;
        EXPECT_EQ(l.margin, 5);
    }
    // Too small an area: the layouts whose cells would be 10 pixels or less are empty.
    const TextureGridLayouts tiny = BuildTextureLayouts(60, 40);
    // Layout 0 has 3 columns, so cells are 20 x 40 and the icon is 20 - 10 = 10.
    EXPECT_EQ(tiny[0].columns, 3);           // 20 x 40
    EXPECT_EQ(tiny[0].iconSize, 10);
    EXPECT_EQ(tiny[2].columns, 0);           // 60 / 6 = 10, not above 10
    EXPECT_EQ(tiny[16].iconSize, 0);
}

// Fills registry slots with a 16 x 16 green texture and empties them again afterwards.
void FillGreenTexture(int slot)
{
    MP_AllocTexture(unsigned(slot), 16, 16, 6, 1);
    auto* data = static_cast<unsigned short*>(MP_GetTextureData(unsigned(slot)));
    ASSERT_NE(data, nullptr);
    // Each pixel takes three 16-bit values, so 256 pixels use 768. Only the middle value is set to
    // full.
    for (int i = 0; i < 16 * 16; ++i) {
        data[i * 3] = 0;
        data[i * 3 + 1] = 65535;
        data[i * 3 + 2] = 0;
    }
}

struct FreeSlotsAfterwards
{
    ~FreeSlotsAfterwards()
    {
        // Frees the same slots 4 to 10 that the test fills, also when an assertion ends the test
        // early.
        for (int slot = 4; slot <= 10; ++slot) MP_FreeTexture(slot);
    }
};

TEST(TextureSelector, InvalidRangesReturnTheValueWithoutShowing)
{
    CTextureSelector selector(nullptr);
    int shown = 0;
    MessageAnswerHook::ScopedModal modal([&](QDialog*) { ++shown; return 0; });
    // With a negative minimum, Exec returns the value 3 without showing anything. The valid range
    // 4 to 10 is shown once; the hook returns 0 without a click, so 6 comes back and shown ends at
    // 1.
    HDRSlider negative(nullptr, QString(), QString(), QString(), QString(), -1, 5, false);
    negative.SetValueSilent(3);
    EXPECT_EQ(selector.Exec(&negative), 3);
    HDRSlider valid(nullptr, QString(), QString(), QString(), QString(), 4, 10, false);
    valid.SetValueSilent(6);
    EXPECT_EQ(selector.Exec(&valid), 6);   // closed without a click
    EXPECT_EQ(shown, 1);
}

TEST(TextureSelector, ShowsTheRangeMarksTheValueAndReturnsTheClick)
{
    EnsureProgramEngineInitialised();   // the thumbnails are drawn on the engine's task runner
    FreeSlotsAfterwards cleanup;
    for (int slot = 4; slot <= 10; ++slot) FillGreenTexture(slot);
    ASSERT_NE(MP_GetTextureData(10), nullptr);
    CTextureSelector selector(nullptr);
    selector.setObjectName(QStringLiteral("texture_selector_window"));
    HDRSlider slider(nullptr, QString(), QString(), QString(), QString(), 4, 10, false);
    slider.SetValueSilent(6);

    int enabled = -1, disabled = -1, iconSize = 0;
    QImage marked, plain;
    QPoint topLeft;
    QSize size;
    // The hook shows the dialog so that visibility and positions are real. It counts visible
    // tiles, grabs the icon of the marked tile (0,2), which is slot 4 + 2 = 6, and of its
    // neighbour, then presses a tile.
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        dialog->show();
        enabled = disabled = 0;
        for (int r = 0; r < CTextureSelector::kRows; ++r)
            for (int c = 0; c < CTextureSelector::kColumns; ++c) {
                QPushButton* b = selector.button(r, c);
                if (!b->isVisible()) continue;
                (b->isEnabled() ? enabled : disabled)++;
            }
        iconSize = selector.button(0, 0)->iconSize().width();
        marked = selector.button(0, 2)->icon().pixmap(iconSize, iconSize).toImage();
        plain = selector.button(0, 1)->icon().pixmap(iconSize, iconSize).toImage();
        topLeft = dialog->pos();
        size = dialog->size();
        // The chosen layout for 7 textures has 4 columns, so row 1, column 0 is slot 4 + 4 = 8.
        QTest::mousePress(selector.button(1, 0), Qt::LeftButton);   // slot 8
        return dialog->result();
    });
    EXPECT_EQ(selector.Exec(&slider), 8);
    EXPECT_EQ(selector.chosenLayout(), ChooseTextureLayout(
        BuildTextureLayouts(TextureAreaExtent(QGuiApplication::primaryScreen()->geometry().width()),
                            TextureAreaExtent(QGuiApplication::primaryScreen()->geometry().height())), 7));
    // The 4 x 2 grid holds 8 cells: 7 enabled slots and one disabled cell.
    EXPECT_EQ(enabled, 7);
    EXPECT_EQ(disabled, 1);
    ASSERT_GT(iconSize, 4);
    ASSERT_EQ(marked.width(), iconSize);
    const QRgb red = qRgb(255, 0, 0);
    // Only the current value's tile carries a frame, which is red at pixels (0,0) and (1,1). Pixel
    // (2,2) is dark grey, and the bottom-right corner shows the green texture.
    EXPECT_EQ(marked.pixel(0, 0), red);
    EXPECT_EQ(marked.pixel(1, 1), red);
    EXPECT_EQ(marked.pixel(2, 2), qRgb(0x2E, 0x2E, 0x2E));
    EXPECT_EQ(marked.pixel(iconSize - 1, iconSize - 1), qRgb(0, 255, 0));
    EXPECT_EQ(plain.pixel(0, 0), qRgb(0, 255, 0));   // no other tile carries the frame
    // The window's middle on the primary screen's middle (integer halves of both sizes).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(size.isValid());
    // The window is centred on the primary screen using integer halves, for example 1920/2 -
    // width/2 across.
    EXPECT_EQ(topLeft, screen.topLeft() + QPoint(screen.width() / 2 - size.width() / 2,
                                                 screen.height() / 2 - size.height() / 2));
    EXPECT_EQ(selector.windowTitle(), QStringLiteral("Texture Selector"));
    EXPECT_EQ(selector.windowModality(), Qt::WindowModal);

    // A slot without a texture leaves its cell empty and disabled.
    MP_FreeTexture(9);
    MessageAnswerHook::ScopedModal again([&](QDialog* dialog) {
        dialog->show();
        enabled = 0;
        for (int c = 0; c < CTextureSelector::kColumns; ++c) {
            if (selector.button(0, c)->isEnabled()) ++enabled;
            if (selector.button(1, c)->isEnabled()) ++enabled;
        }
        EXPECT_FALSE(selector.button(1, 1)->isEnabled());   // slot 9
        EXPECT_TRUE(selector.button(1, 1)->icon().isNull());
        dialog->hide();
        return 0;
    });
    EXPECT_EQ(selector.Exec(&slider), 6);
    EXPECT_EQ(enabled, 6);
}

}  // namespace
