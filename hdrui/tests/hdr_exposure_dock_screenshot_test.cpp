// Window check under a virtual X server: the exposure series dock showing one reddish exposure is grabbed to a
// PNG in the build folder and checked by simple properties.
#include "common/tests/screenshot_support.h"
#include "grey_style.h"

#include "hdr_exposure_dock.h"
#include "hdr_exposure_group_box.h"
#include "hdr_exposure_label.h"

#include "series_test_support.h"

#include "engine_test_support.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "resources/icon_theme.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Gives the child's rectangle in top's coordinates, so cropping a grab of top to it covers exactly
// that child; w must lie inside top for mapTo to apply.
QRect In(const QWidget* w, const QWidget* top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

}  // namespace

TEST(ExposureDockLook, ThePanelShowsTheImageItsWeightsAndTheSliders)
{
    // Engine, icon theme and style service are set up before the dock is built, so its icons and
    // style sheets resolve during construction and the grab.
    EnsureEngineInitialised();
    Resources::selectIconTheme();
    // Kept to the end of the test, so every sheet the dock asks for while shown and grabbed is
    // answered with grey colours and 3-pixel sizes.
    GreyStyle style;

    CExposureSeries series;
    CExposure* e = MakeFlatExposure(208, 120, 208, 120, 0);
    e->m_strFileName = QStringLiteral("garden.tif");
    // Every one of the 208 x 120 pixels gets the same three values in preview and full image, so
    // any pixel of the colour thumbnail shows the same red tone.
    for (std::size_t i = 0; i < std::size_t(208) * 120; ++i) {
        unsigned short* p = e->m_pPreview + 3 * i;
        p[0] = 52000;   // reddish
        p[1] = 9000;
        p[2] = 9000;
        std::copy(p, p + 3, e->m_pImage + 3 * i);
        e->m_pScratch[i] = e->m_pScratchPreview[i] = 40000;
        e->m_pWeightMap[i] = e->m_pWeightMapPreview[i] = 12000;
    }
    series.AddBatchExposure(e);
    series.UpdateMaster();
    e->m_bMaster = false;   // so the delete button shows
    e->m_fGlobalWeight = 0.5f;
    e->m_fExposureValue = 0.5f;

    HDRExposureDockWidget dock(QStringLiteral("Belichtungsreihe"));
    dock.setFloating(true);
    dock.resize(282, 520);
    dock.SetExposureSeries(&series, false);
    // The returned grab only keeps the PNG step; the checks below use a fresh grab of the content
    // widget.
    const QImage shot = ShowAndGrab(&dock, QStringLiteral("exposure_dock"), 100);
    HDRExposureGroupBox* box = dock.GroupBox();
    ASSERT_TRUE(box->isVisible());
    // In the floating dock the preset chooser stays hidden while the panel shows.
    EXPECT_FALSE(dock.WeightPresetComboBox()->isVisible());

    QWidget* content = dock.ContentWidget();
    const QImage whole = content->grab().toImage();
    // Cropping to the colour thumbnail and reading its centre keeps the frame out; red more than
    // 60 above green and above blue means the red preview was drawn.
    const QImage colour = whole.copy(In(box->ColourLabel(), content));
    const QRgb middle = colour.pixel(colour.width() / 2, colour.height() / 2);
    EXPECT_GT(qRed(middle), qGreen(middle) + 60);
    EXPECT_GT(qRed(middle), qBlue(middle) + 60);

    const QImage weights = whole.copy(In(box->WeightmapLabel(), content));
    // The weight map is one plane, so its centre must come out grey, each channel within 4 of the
    // next.
    const QRgb grey = weights.pixel(weights.width() / 2, weights.height() / 2);
    EXPECT_LE(std::abs(qRed(grey) - qGreen(grey)), 4);
    EXPECT_LE(std::abs(qGreen(grey) - qBlue(grey)), 4);

    EXPECT_TRUE(box->DeleteButton()->isVisible());
    // Each control is checked for detail inside its own rectangle, so a button or slider that was
    // not drawn fails on its own.
    EXPECT_TRUE(HasDetail(whole, In(box->DeleteButton(), content)));
    EXPECT_TRUE(HasDetail(whole, In(box->WeightSlider(), content)));
    EXPECT_TRUE(HasDetail(whole, In(box->ExposureValueSlider(), content)));
    // The title row holds the check box and the file name above the thumbnails.
    const QRect title(In(box, content).topLeft(), QSize(box->width(), box->ColourLabel()->y()));
    // The band runs from the box's top edge down to the colour label's y, the box-local offset
    // where the thumbnails begin.
    EXPECT_TRUE(HasDetail(whole, title));
    (void)shot;
}
