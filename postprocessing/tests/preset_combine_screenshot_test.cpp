// Window check under a virtual X server: the preset combiner on a photograph with two different shipped
// presets, grabbed to a PNG in the build folder and checked by simple properties (never pixel by pixel).

#include "pipeline_test_support.h"
#include "preset_files_test_support.h"
#include "presets_test_support.h"

#include "hdr_preset_combine_window.h"
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"

#include "foundation/gui/combo_box.h"
#include "hdrui/hdr_exposure_label.h"
#include "resources/icon_theme.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The part of a window grab that shows widget w.
QImage Area(const QImage& shot, QWidget* window, QWidget* w)
{
    const qreal dpr = shot.devicePixelRatio();
    const QRect r(w->mapTo(window, QPoint(0, 0)) * dpr, w->size() * dpr);
    return shot.copy(r);
}

bool SameImage(const QImage& a, const QImage& b)
{
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST(PresetCombineLook, ThreePreviewsOfTwoDifferentPresets)
{
    Resources::selectIconTheme();
    EnsurePipelineEngine();
    PresetFilesSandbox sandbox;
    sandbox.installShipped("zalmopp_v3_02_klare_fernsicht.ini");
    sandbox.installShipped("zalmopp_v3_06_sepia.ini");
    FakePresetsMainWindow main;
    FakeDockParent parent;
    PhotoSeries photo;
    HDRPresetsDockWidget dock(QStringLiteral("Voreinstellungen"), &parent);
    dock.resetLabelHighlights();
    dock.GetPresetBox(1)->SetHighlighted(true);   // A: sepia, B: the first preset

    HDRPresetCombineWindow window(nullptr, &dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QImage shot = window.grab().toImage();
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/preset_combine_window.png"));

    EXPECT_NE(window.PresetComboA()->currentData(), window.PresetComboB()->currentData());
    const QImage a = Area(shot, &window, window.TileA()->ImageLabel());
    const QImage b = Area(shot, &window, window.TileB()->ImageLabel());
    const QImage result = Area(shot, &window, window.TileResult()->ImageLabel());
    EXPECT_EQ(window.TileResult()->ImageLabel()->size(), QSize(504, 320));
    for (const QImage* area : {&a, &b, &result}) EXPECT_GT(LuminanceSpread(*area), 20);
    EXPECT_FALSE(SameImage(result.scaled(a.size()), a));
    EXPECT_FALSE(SameImage(result.scaled(b.size()), b));
    EXPECT_FALSE(SameImage(a, b));
    // The shown previews are the window's own: A left of B, the result below both.
    EXPECT_LT(window.TileA()->ImageLabel()->mapTo(&window, QPoint(0, 0)).x(),
              window.TileB()->ImageLabel()->mapTo(&window, QPoint(0, 0)).x());
    EXPECT_GT(window.TileResult()->mapTo(&window, QPoint(0, 0)).y(),
              window.TileA()->mapTo(&window, QPoint(0, 0)).y() + window.TileA()->height() - 1);
    window.done(0);
}

}  // namespace
