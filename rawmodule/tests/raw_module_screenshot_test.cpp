// The controls panel of the RAW adjustment window as it shows on a real (virtual) display: the white-balance
// and distortion groups opened, with their sliders, the colour swatch and the grid control painted.

#include "raw_module_test_support.h"

#include "common/tests/screenshot_support.h"
#include "rawmodule/dialog/raw_custom_controls.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "resources/icon_theme.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Where a child shows inside the grabbed panel.
QRect RectIn(QWidget* panel, QWidget* child) { return QRect(child->mapTo(panel, QPoint(0, 0)), child->size()); }

TEST(RawModuleControlsScreenshot, OpenGroupsShowTheirControls)
{
    Resources::selectIconTheme();
    RecordingRawMainWindow window;
    auto series = MakeRawSeries(1, 600, 500, 60, 50);
    CRawModule dialog(nullptr);
    dialog.CurrentValues() = NeutralValues();
    dialog.EnsurePanels();
    CRawModuleControls* controls = dialog.Controls();
    ASSERT_NE(controls, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    controls->OnGroupSelected(-1);
    controls->m_Groups[0]->SetExpanded(true);
    controls->m_Groups[7]->SetExpanded(true);
    controls->OnSetColor(QColor(200, 120, 40));   // a picked colour: the swatch shows it

    const QImage shot = SaveGrab(controls, QStringLiteral("raw_controls_panel"));
    EXPECT_EQ(shot.width(), 340 * shot.devicePixelRatio());

    CRawModuleColorPicker* picker = nullptr;
    CRawModuleGridControl* grid = nullptr;
    for (CRawModuleCustomControl* c : controls->m_CustomControls) {
        if (auto* p = qobject_cast<CRawModuleColorPicker*>(c)) picker = p;
        if (auto* g = qobject_cast<CRawModuleGridControl*>(c)) grid = g;
    }
    ASSERT_TRUE(picker && grid);
    ASSERT_TRUE(picker->isVisible());
    ASSERT_TRUE(grid->isVisible());
    // The swatch's inside is the picked colour.
    const QRect swatch = RectIn(controls, picker->m_pColorLabel);
    EXPECT_EQ(shot.pixelColor(swatch.center()), QColor(200, 120, 40));
    // Headers, the temperature slider, the picker row and the grid control are painted, not blank.
    EXPECT_TRUE(HasDetail(shot, RectIn(controls, controls->m_Groups[0]->Header())));
    EXPECT_TRUE(HasDetail(shot, RectIn(controls, controls->m_Sliders[0])));
    EXPECT_TRUE(HasDetail(shot, RectIn(controls, picker)));
    EXPECT_TRUE(HasDetail(shot, RectIn(controls, grid)));
    // A closed group shows its header only.
    EXPECT_LT(controls->m_Groups[3]->height(), controls->m_Groups[0]->height());
}

}  // namespace
