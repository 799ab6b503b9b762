// The selective painter's mask panels on a virtual display with the program's icon theme: every picture the
// two panels name exists, and the panels show what the selected mask's state says.

#include "selective_painter_test_support.h"

#include "sepa_mask_controls.h"
#include "sepa_mask_display_controls.h"

#include "gui/combo_box.h"
#include "gui/push_buttons.h"
#include "resources/icon_theme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QIcon>
#include <QImage>

using namespace sepa_test;

namespace {

class SePaMaskPanelScreens : public SePaPanelFixture
{
protected:
    void SetUp() override
    {
        Resources::selectIconTheme();
        SePaPanelFixture::SetUp();
    }
};

// How many pixels of the image are close to the colour.
int CountNear(const QImage& image, const QColor& colour, int tolerance = 24)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                 std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    return n;
}

}  // namespace

TEST(SePaMaskPanelIcons, EveryNamedPictureExists)
{
    Resources::selectIconTheme();
    const char* withDisabled[] = {"SP_ModeEffects", "SP_ModeComposite", "SP_ModeTexture", "SP_Mode3D", "SP_Undo",
                                  "SP_MaskInvert", "SP_MaskClear", "SP_ErodeSmall", "SP_ErodeLarge", "SP_DilateSmall",
                                  "SP_DilateLarge", "SP_SmoothLight", "SP_SmoothStrong", "SP_MaskCopy", "SP_MaskPaste",
                                  "SP_MaskPaste_Max", "SP_MaskPaste_Min", "SP_MaskPaste_MaxSubMin", "SP_save_mask",
                                  "SP_load_mask"};
    const char* single[] = {"SP_MaskActive", "SP_MaskInActive", "SP_RemoveMask", "SP_ToDefault",
                            "Farbfilter_weiss", "Farbfilter_rot", "Farbfilter_orange", "Farbfilter_gelb",
                            "Farbfilter_grun", "Farbfilter_cyan", "Farbfilter_blau", "Farbfilter_violett",
                            "SP_Tiling", "SP_AspectLock", "SP_ComposingMirror", "SP_ComposingFlip",
                            "SP_PickVerHorizon", "SP_ShowVerHorizon", "SP_PickHorHorizon", "SP_ShowHorHorizon"};
    QStringList names;
    for (const char* n : withDisabled) names << n << QString(n) + "_disabled";
    for (const char* n : single) names << n;
    for (const QString& name : names) {
        const QIcon icon = QIcon::fromTheme(name);
        EXPECT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << name.toStdString();
    }
    // A disabled picture is a greyed copy, not the enabled one.
    const QImage on = QIcon::fromTheme("SP_MaskPaste_Max").pixmap(16, 16).toImage();
    const QImage off = QIcon::fromTheme("SP_MaskPaste_Max_disabled").pixmap(16, 16).toImage();
    EXPECT_NE(on, off);
    EXPECT_EQ(CountNear(off, QColor(40, 160, 40), 10), 0);
}

TEST_F(SePaMaskPanelScreens, PanelsShowTheMasksState)
{
    const CSePa_MaskDescription beauty(0, 13);
    {
        StdoutCapture quiet;
        Paint(beauty, QRect(0, 0, 20, 20), 65535);
        panel->OnSubTypeSelected(1);
    }
    QTest::qWait(50);
    EXPECT_EQ(panel->ActivationButton()->icon().name(), QString("SP_MaskActive"));
    EXPECT_EQ(panel->TypeButton(1)->icon().name(), QString("SP_ModeComposite"));
    // The active beauty mask carries the green marker in the opened list's entry.
    const QImage marker = panel->SubTypeSelector()->itemIcon(1).pixmap(5, 5).toImage();
    EXPECT_EQ(marker.pixelColor(2, 2), QColor(Qt::green));
    // Every operation button is usable for the occupied mask and shows a picture.
    const QImage buttons = panel->grab().toImage();
    EXPECT_GT(buttons.width(), 250);
    for (int id = 0; id < CSePa_MaskControls::kOperationCount; ++id) EXPECT_TRUE(panel->OperationButton(id)->isEnabled());

    // The colour buttons show their colours; a new colour renders the overlay in it.
    const QImage red = display->ColourButtons()->button(1)->grab().toImage();
    EXPECT_GT(CountNear(red, QColor(255, 32, 32), 80), 4);
    {
        StdoutCapture quiet;
        display->OnMaskColorChanged(6);
    }
    EXPECT_EQ(host.MaskColor(), QColor(64, 64, 255));
    const QImage overlay = masks.GetOverlayImage()->copy(0, 0, 20, 20);
    EXPECT_GT(CountNear(overlay, QColor(64, 64, 255), 4), 300);
}
