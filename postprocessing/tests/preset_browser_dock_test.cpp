// The presets dock's preset-browser and gallery buttons on a real dock: tiles are applied through the dock's
// updatePostProcessing signal, whose receiver (the main window's slot) makes the display image of the tile.

#include "hdr_algorithm_browser.h"
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "post_processing.h"
#include "preset_gallery_page.h"
#include "presets_test_support.h"

#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "resources/icon_theme.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The display is 40 by 30 pixels with three samples per pixel, so the buffer holds 3600 samples.
constexpr int kWidth = 40;
constexpr int kHeight = 30;

// The main window: its display image names the last applied tile in every sample's high byte.
class DisplayMainWindow : public FakePresetsMainWindow
{
public:
    // Reports the fixed size and hands out the buffer that Show last filled, so whatever the dock
    // renders from the display image carries the index of the last applied tile.
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        *width = kWidth;
        *height = kHeight;
        return display.data();
    }
    // The second result image is the same buffer, so any reader of it also sees the last applied
    // tile.
    unsigned short* getResultImageSecond(int* width, int* height) override { return getDisplayImage(width, height); }
    // Only records the path and reports success without writing a file; the gallery test compares
    // these paths in order.
    bool writeResultImage(const QString& path, const unsigned short*, int, int) override
    {
        written << path;
        return true;
    }
    // Every sample becomes tile << 8, so the tile index sits in the high byte: tile 2 gives 0x0200
    // in every sample, while tile 0 gives 0, the same as the untouched buffer.
    void Show(int tile) { display.assign(std::size_t(kWidth) * kHeight * 3, static_cast<unsigned short>(tile << 8)); }

    // Starts all zero, so before any tile is applied the display reads as tile 0.
    std::vector<unsigned short> display = std::vector<unsigned short>(std::size_t(kWidth) * kHeight * 3, 0);
    QStringList written;
};

class PresetDockButtonsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Resources::selectIconTheme();
        RuntimeState::SetPreviewMode(true);
        // The three system presets become dock tiles 0, 1 and 2 when the dock below is built,
        // which is why the count is asserted as 3 at the end of SetUp.
        program.AddSystemPreset("zalmopp_v3_00_a.ini", PresetText("Hell", "natural", ""));
        program.AddSystemPreset("zalmopp_v3_01_b.ini", PresetText("Dunkel", "tone", ""));
        program.AddSystemPreset("zalmopp_v3_02_c.ini", PresetText("Weich", "fx", ""));
        parent = std::make_unique<FakeDockParent>();
        dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), parent.get());
        // Runs after each call the dock makes on its parent; only calls with preview == -1 count
        // as applying a tile, and the matching tile index is logged and shown, so the display
        // image follows every applied tile.
        parent->onCall = [this] {
            const FakeDockParent::Call& call = parent->calls.back();
            for (int i = 0; i < dock->GetPresetCount(); ++i)
                if (dock->GetPresetBox(i) == call.tile && call.preview == -1) {
                    applied << i;
                    main.Show(i);
                }
        };
        ASSERT_EQ(dock->GetPresetCount(), 3);
    }
    // Puts preview mode back to on, as SetUp set it, so every test starts from the same state.
    void TearDown() override { RuntimeState::SetPreviewMode(true); }

    ProgramFolder program;
    DisplayMainWindow main;
    FakePresetsOptions options;
    FakePresetsStatistics statistics;
    PhotoSeries photo{8, 6};
    HDRAlgorithmBrowser browser;
    std::unique_ptr<FakeDockParent> parent;
    HDRPresetsDockWidget* dock = nullptr;
    QList<int> applied;
};

TEST_F(PresetDockButtonsTest, PresetBrowserButtonRendersEveryShownTileAndAppliesTheChoice)
{
    // Hiding tile 1 leaves tiles 0 and 2 for the browser, and highlighting tile 2 makes it the
    // second shown variant, which is why current is expected to be 1.
    dock->GetPresetBox(1)->m_bVisible = false;
    dock->resetLabelHighlights();
    dock->GetPresetBox(2)->SetHighlighted(true);
    QStringList names;
    QList<int> firstBytes;
    int current = -2;
    // Runs when the browser opens as a modal: it copies the names, the current variant and the
    // first sample of each variant image before returning, and it picks variant 0 as the choice.
    MessageAnswerHook::ScopedModal modal([&](QDialog*) {
        names = browser.m_Names;
        current = browser.m_iCurrentVariant;
        for (int i = 0; i < browser.m_iVariantCount; ++i) firstBytes << browser.m_pVariantImage[i][0];
        browser.m_iSelectedVariant = 0;
        return 0;
    });
    dock->PresetBrowserButton()->click();
    EXPECT_EQ(names, (QStringList{dock->GetPresetBox(0)->m_pPostProcessing->GetCategoryAndName(),
                                  dock->GetPresetBox(2)->m_pPostProcessing->GetCategoryAndName()}));
    EXPECT_EQ(firstBytes, (QList<int>{0, 2}));   // each variant is the display image of its own tile
    EXPECT_EQ(current, 1);                       // the highlighted tile is the second shown one
    // Tiles 0 and 2 are applied in turn to render the two variants, and then the chosen tile 0 is
    // applied once more.
    EXPECT_EQ(applied, (QList<int>{0, 2, 0}));
    EXPECT_TRUE(dock->GetPresetBox(0)->IsHighlighted());
    EXPECT_FALSE(dock->GetPresetBox(2)->IsHighlighted());
    EXPECT_EQ(main.usage.count("0609_PresetBrowser"), 1);
}

TEST_F(PresetDockButtonsTest, GalleryButtonWritesEveryShownTileAndOpensThePage)
{
    QTemporaryDir folder;
    // A fixed clock makes the timestamp in the gallery folder name predictable; it is cleared
    // right after the click so later tests use the real clock.
    PresetActionClock::set([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 15, 0)); });
    // The folder request is answered with the temporary folder, so the gallery is written there.
    MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest&) { return QStringList{folder.path()}; });
    QList<QUrl> opened;
    // Opened URLs are recorded instead of launched; returning true reports success.
    DesktopServices::ScopedUrlOpener opener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    dock->GalleryButton()->click();
    PresetActionClock::set(nullptr);

    const QString gallery = folder.path() + "/VERSION_NAME ZALMO Gallery 20261214_101500";
    const QString checked = dock->GetFilterCategoryName();
    // A filter name shorter than two characters falls back to "gallery" for both the image
    // subfolder and the page name.
    const QString category = checked.size() < 2 ? QStringLiteral("gallery") : checked;
    // The original photo is written first as 000, then every shown tile in dock order as 001, 002
    // and 003 with its category and name.
    QStringList expected{gallery + "/images/" + category + "/000_Originalbild.jpg"};
    for (int i = 0; i < 3; ++i)
        expected << gallery + "/images/" + category + QStringLiteral("/%1_").arg(i + 1, 3, 10, QChar('0')) +
                        dock->GetPresetBox(i)->m_pPostProcessing->GetCategoryAndName() + ".jpg";
    EXPECT_EQ(main.written, expected);
    // Only the first three applications are checked: one per tile, in dock order, while the
    // gallery images are rendered.
    EXPECT_EQ(applied.mid(0, 3), (QList<int>{0, 1, 2}));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(gallery + "/" + category + ".html"));
    EXPECT_TRUE(QFileInfo::exists(gallery + "/" + category + ".html"));
    EXPECT_EQ(statistics.count("m_iPresetGalleryCreated"), 1);
}

}  // namespace
