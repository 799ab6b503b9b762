// Window check under a virtual X server: a small gallery of the GUI widgets is shown, grabbed to a PNG in
// the build folder and checked by simple properties (never pixel by pixel).

#include "gui/check_box.h"
#include "gui/color_element.h"
#include "gui/combo_box.h"
#include "gui/line_edit.h"
#include "gui/push_buttons.h"
#include "gui/section_frames.h"
#include "gui/slider.h"
#include "gui_test_support.h"
#include "icon_theme.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Builds one of each custom widget in a vertical layout, each put into a state that marks its
// look: a slider away from its highlighted mark, a checked and highlighted check box, a
// highlighted button, a line edit with an icon and text, a red swatch and a scroll area. The
// members keep the pointers, so the test can change a widget and grab the window again.
class Gallery : public QWidget
{
public:
    GUI::CSlider* slider = nullptr;
    GUI::CCheckBox* checkBox = nullptr;
    GUI::CPushButton* button = nullptr;
    GUI::CLineEdit* lineEdit = nullptr;
    GUI::CComboBox* combo = nullptr;
    GUI::CColorElement* colour = nullptr;
    GUI::CScrollArea* area = nullptr;

    Gallery()
    {
        auto* layout = new QVBoxLayout(this);
        slider = new GUI::CSlider(this, QStringLiteral("Stärke"), QString(), QString(), QStringLiteral("%"), 0, 100, 40);
        slider->SetMarkFromFactor(0.5f);
        slider->SetHighlightMark(true);
        // The mark sits at factor 0.5, that is 50 on 0..100, so a value of 85 keeps the handle in
        // the colour used away from the mark.
        slider->SetValue(85, true);
        checkBox = new GUI::CCheckBox(this);
        checkBox->setText(QStringLiteral("Hervorgehoben"));
        checkBox->SetHighlightEnabled(true);
        checkBox->SetChecked(true, true);
        button = new GUI::CPushButton(QStringLiteral("Knopf"), this, false);
        button->SetHighlighted(true);
        lineEdit = new GUI::CLineEdit(1, QStringLiteral("ProgressWait"), this);
        lineEdit->setText(QStringLiteral("Text"));
        combo = new GUI::CComboBox(this, false);
        combo->addItems({QStringLiteral("Erster"), QStringLiteral("Zweiter")});
        colour = new GUI::CColorElement(0, true, this);
        colour->SetColor(QColor(255, 0, 0));
        area = new GUI::CScrollArea(this, true);
        area->setWidget(new QLabel(QStringLiteral("Inhalt"), area));
        area->setFixedHeight(50);
        for (QWidget* w : std::initializer_list<QWidget*>{slider, checkBox, button, lineEdit, combo, colour, area})
            layout->addWidget(w);
        resize(320, 360);
    }
};

// Grabs the whole window and cuts out the part's rectangle, mapped into window coordinates, so the
// part is seen as painted inside the window.
QImage GrabRegion(QWidget* window, QWidget* part)
{
    const QImage all = window->grab().toImage();
    const QRect r(part->mapTo(window, QPoint(0, 0)), part->size());
    return all.copy(r);
}

// Counts strongly red pixels (red above 200, green and blue below 70), which allows for
// antialiasing and style shading instead of demanding one exact colour.
int CountRed(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 70 && c.blue() < 70)
                ++n;
        }
    return n;
}

// Each channel may differ by at most tolerance; alpha is not compared.
bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

TEST(GuiScreenshot, GalleryLooksRight)
{
    ScopedResolver scoped;
    Resources::selectIconTheme();
    Gallery gallery;
    gallery.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));

    const QImage shot = gallery.grab().toImage();
    // mkpath also creates any missing parent folders of the screenshot folder given at build time.
    QDir().mkpath(QStringLiteral(TESSARO_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(TESSARO_SCREENSHOT_DIR "/foundation_gui_gallery.png")));
    // The grabbed image is the widget size times the device pixel ratio, in device pixels.
    EXPECT_EQ(shot.size(), gallery.size() * gallery.devicePixelRatio());
    // Every third pixel is sampled; a gallery that painted nothing would be one colour throughout.
    bool uniform = true;
    for (int y = 0; y < shot.height() && uniform; y += 3)
        for (int x = 0; x < shot.width() && uniform; x += 3)
            uniform = shot.pixel(x, y) == shot.pixel(0, 0);
    EXPECT_FALSE(uniform);

    // The swatch shows the colour, and its black pixmap once the element is disabled. A disabled label draws
    // its pixmap through the style's disabled rendering, which lifts black to a dark neutral grey.
    QLabel* swatch = gallery.colour->GetSwatch();
    ASSERT_NE(swatch, nullptr);
    const auto swatchCentre = [&] {
        const QImage region = GrabRegion(&gallery, swatch);
        return region.pixelColor(region.width() / 2, region.height() / 2);
    };
    // The centre of the swatch must be within 8 per channel of pure red.
    EXPECT_TRUE(Near(swatchCentre(), QColor(255, 0, 0), 8)) << swatchCentre().name().toStdString();
    gallery.colour->setEnabled(false);
    const QColor disabled = swatchCentre();
    // Only a neutral grey darker than 0x80 is required, since the exact shade comes from the
    // style's disabled rendering.
    EXPECT_TRUE(disabled.red() == disabled.green() && disabled.green() == disabled.blue() && disabled.red() < 0x80)
        << disabled.name().toStdString();
    // The pixmap itself stays black; the grey appears only in how it is drawn while disabled.
    EXPECT_EQ(swatch->pixmap().toImage().pixelColor(0, 0), QColor(0, 0, 0));

    // The handle is red while the value is away from its mark, and only then.
    GUI::COpacitySlider* inner = gallery.slider->GetSlider();
    // At 85, away from the mark at 50, the handle shows red pixels; set to 50, it must show none.
    EXPECT_GT(CountRed(GrabRegion(&gallery, inner)), 0);
    gallery.slider->SetValue(50, true);
    EXPECT_EQ(CountRed(GrabRegion(&gallery, inner)), 0);

    // The clear button shows only while there is text.
    auto* clear = gallery.lineEdit->findChild<QToolButton*>();
    ASSERT_NE(clear, nullptr);
    const QRect clearArea(clear->mapTo(&gallery, QPoint(0, 0)), clear->size());
    const QImage withText = gallery.grab().toImage().copy(clearArea);
    // Clearing the text must change what is drawn where the button sits.
    gallery.lineEdit->clear();
    const QImage empty = gallery.grab().toImage().copy(clearArea);
    EXPECT_NE(withText, empty);
}
