// Window check under a virtual X server: the preset browser dock with the shipped presets on a photograph,
// docked in a main window and then floating, grabbed to PNGs in the build folder and checked by simple
// properties (never pixel by pixel).

#include "common/tests/screenshot_support.h"
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "pipeline_test_support.h"
#include "presets_test_support.h"

#include "foundation/style/style_service.h"
#include "hdr_exposure_label.h"
#include "resources/icon_theme.h"

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dock is shown by the test itself (docked or floating) before it is grabbed.
QImage ExposedGrab(QWidget* w, const QString& name)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return SaveGrab(w, name, 100);
}

// The main window's part: the real style service, and the tile step of its preview slot.
class ShotMainWindow : public QMainWindow
{
    Q_OBJECT
public slots:
    void updatePostProcessing(CPostProcessing*, HDRPresetGroupBox*) {}
    void updatePostProcessing(CPostProcessing*, HDRPresetGroupBox* tile, bool bPreview)
    {
        if (bPreview && tile)
            tile->CalculatePreview();
    }
};

class StyledServices : public FakePresetsMainWindow
{
public:
    StyledServices() { resolver = [this](const QString& sheet) { return style.getStyleSheet(sheet); }; }
    CStyleService style;
};

// The part of the grab that shows widget w, or an empty rectangle when w is scrolled out of the dock's view.
QRect ShownRect(HDRPresetsDockWidget* dock, QWidget* w, const QImage& shot)
{
    QWidget* viewport = dock->PresetScrollArea()->viewport();
    const QRect inViewport(w->mapTo(viewport, QPoint(0, 0)), w->size());
    if (!viewport->rect().contains(inViewport))
        return QRect();
    const float dpr = float(shot.devicePixelRatio());
    const QRect inDock(w->mapTo(dock, QPoint(0, 0)), w->size());
    return QRect(inDock.topLeft() * dpr, inDock.size() * dpr);
}

void CheckTiles(HDRPresetsDockWidget* dock, const QImage& shot, int* shownCount, QSet<int>* columnsX)
{
    HDRPresetGroupBox* selected = dock->GetSelectedPresetBox();
    ASSERT_NE(selected, nullptr);
    *shownCount = 0;
    for (int i = 0; i < dock->GetPresetCount(); ++i) {
        HDRPresetGroupBox* tile = dock->GetPresetBox(i);
        SCOPED_TRACE(tile->title().toStdString());
        const QRect label = ShownRect(dock, tile->ImageLabel(), shot);
        if (label.isEmpty())
            continue;
        ++*shownCount;
        columnsX->insert(label.x());
        // The preview of the photograph, not a flat field.
        EXPECT_GT(LuminanceSpread(shot.copy(label.adjusted(6, 6, -6, -6))), 24);
        // The button column beside the image, each button drawn with its icon.
        for (QPushButton* b : tile->findChildren<QPushButton*>()) {
            if (b->isHidden())
                continue;
            const QRect r = ShownRect(dock, b, shot);
            EXPECT_FALSE(r.isEmpty());
            EXPECT_LE(r.width(), 18);
            EXPECT_GE(r.left(), label.right());
            EXPECT_TRUE(HasDetail(shot, r));
        }
    }
    // The selected tile's wide frame against a plain tile's thin one, in the middle of the left edges.
    for (int i = 0; i < dock->GetPresetCount(); ++i) {
        HDRPresetGroupBox* tile = dock->GetPresetBox(i);
        if (tile == selected)
            continue;
        const QRect plain = ShownRect(dock, tile->ImageLabel(), shot);
        const QRect wide = ShownRect(dock, selected->ImageLabel(), shot);
        if (plain.isEmpty() || wide.isEmpty())
            continue;
        const QColor thin = shot.pixelColor(plain.left(), plain.center().y());
        EXPECT_NE(shot.pixelColor(wide.left() + 2, wide.center().y()), thin);
        EXPECT_NE(shot.pixelColor(wide.left() + 4, wide.center().y()), thin);
        // Two pixels in, the plain tile already shows its picture (or background), not its frame.
        return;
    }
    ADD_FAILURE() << "no plain tile shown beside the selected one";
}

TEST(PresetsDockLook, DockedAndFloatingWithPreviews)
{
    Resources::selectIconTheme();
    EnsurePipelineEngine();
    ProgramFolder program;
    program.AddShippedPresets();
    StyledServices services;
    PhotoSeries photo;

    ShotMainWindow window;
    window.resize(1400, 1000);
    auto* dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(dock->GetPresetCount(), 12);

    // The second tile is the applied one; the cycle previews the rest tick by tick.
    dock->GetPresetBox(1)->m_bApplied = true;
    dock->RecalculatePresets(true);
    for (int t = 0; t < 12; ++t)
        QMetaObject::invokeMethod(dock, "createOnePreview", Qt::DirectConnection);
    for (int i = 0; i < dock->GetPresetCount(); ++i)
        ASSERT_TRUE(dock->GetPresetBox(i)->m_bPreviewCalculated) << i;
    dock->StopPreviewCalculation();
    EXPECT_EQ(dock->GetSelectedPresetBox(), dock->GetPresetBox(1));

    const QImage docked = ExposedGrab(dock, QStringLiteral("presets_dock_docked"));
    int shown = 0;
    QSet<int> columns;
    CheckTiles(dock, docked, &shown, &columns);
    EXPECT_GE(shown, 2);
    EXPECT_EQ(columns.size(), 1);
    EXPECT_EQ(dock->width(), 282);

    dock->setFloating(true);
    dock->show();
    dock->resize(600, 980);
    QTest::qWait(100);
    ASSERT_EQ(dock->width(), 600);
    const QImage floating = ExposedGrab(dock, QStringLiteral("presets_dock_floating"));
    columns.clear();
    CheckTiles(dock, floating, &shown, &columns);
    EXPECT_GE(shown, 4);
    EXPECT_EQ(columns.size(), 2);
}

}  // namespace

#include "presets_dock_screenshot_test.moc"
