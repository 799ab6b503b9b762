// A resolved sheet styles real widgets: a small window of common widgets, styled with a sheet written with
// markers and resolved for a dark and a light style, is rendered and checked by simple properties of the
// image (never pixel by pixel).
#include "style/style_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The markers are resolved by getStyleSheet into hex colours or pixel sizes for the chosen style.
// The leading # is plain sheet text, so a resolved colour reads as CSS hex. Only the window
// background, the button and the overall brightness are checked.
const char kSheet[] =
    "QWidget { background-color: #STYLE_BACKGROUND; color: #STYLE_TEXTCOLOR; }"
    "QLabel { background: transparent; color: #STYLE_TEXTCOLOR-1; }"
    "QPushButton { background-color: #STYLE_BACKGROUND+3; border: 1px solid #STYLE_BORDERCOLOR;"
    " border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR; min-height: 30px; }"
    "QPushButton:hover { background-color: #STYLE_MAINCOLOR; }"
    "QCheckBox { color: #STYLE_TEXTCOLOR; }"
    "QComboBox { background-color: #STYLE_BOXCOLOR+1; color: #STYLE_TEXTCOLOR; min-height: 20px; }"
    "QSlider::groove:horizontal { background: #STYLE_BACKGROUND+1; height: 4px; }"
    "QSlider::handle:horizontal { background: #STYLE_MAINCOLOR; width: 10px; margin: -4px 0; }"
    "QSpinBox { background-color: #STYLE_BOXCOLOR+1; color: #STYLE_TEXTCOLOR+1; font-size: STYLE_FONTSIZESPINBOX; }"
    "QGroupBox { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; margin-top: 12px;"
    " color: #STYLE_TEXTCOLOR-1; font: bold STYLE_FONTSIZEHEADLINE; }"
    "QToolTip { color: #STYLE_TEXTCOLOR+1; font-size: STYLE_FONTSIZETOOLTIP; }";

// Holds what the checks sample: the grabbed window and the button's rectangle in window
// coordinates.
struct Rendered
{
    QImage image;
    QRect button;
};

// The window and its children are destroyed on return, so only the image and the copied rectangle
// leave this function.
Rendered RenderWith(int styleCode)
{
    CStyleService service;
    // Only the style code is set; the other settings keep the service's defaults.
    service.m_iStyleCode = styleCode;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(new QLabel("Belichtung"));
    auto* button = new QPushButton("Anwenden");
    layout->addWidget(button);
    layout->addWidget(new QCheckBox("Echtzeit"));
    auto* combo = new QComboBox;
    combo->addItems({"Klein", "Mittel", "Groß"});
    layout->addWidget(combo);
    layout->addWidget(new QSlider(Qt::Horizontal));
    layout->addWidget(new QSpinBox);
    auto* group = new QGroupBox("Gruppe");
    (new QVBoxLayout(group))->addWidget(new QLabel("Inhalt"));
    layout->addWidget(group);
    window.setStyleSheet(service.getStyleSheet(kSheet));
    window.resize(240, 320);
    window.show();
    // Places the children now, so button->geometry() is final when it is read below.
    layout->activate();
    // RGB32 makes pixel() return opaque 0xffRRGGBB values whatever the native format. The button's
    // geometry is in window coordinates because its parent is the window.
    return {window.grab().toImage().convertToFormat(QImage::Format_RGB32), button->geometry()};
}

// Checks each channel against the packed 0xRRGGBB value. For example, 0x989898 unpacks to 152 per
// channel, so with tolerance 2 any channel from 150 to 154 passes.
bool Near(QRgb pixel, int expected, int tolerance)
{
    return std::abs(qRed(pixel) - ((expected >> 16) & 0xFF)) <= tolerance &&
           std::abs(qGreen(pixel) - ((expected >> 8) & 0xFF)) <= tolerance &&
           std::abs(qBlue(pixel) - (expected & 0xFF)) <= tolerance;
}

// Mean qGray luminance, from 0 to 255; it is used only to compare the two styles.
double MeanBrightness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (double(image.width()) * image.height());
}

TEST(StyleLook, DarkAndLightStylesColourTheWidgets)
{
    struct Case
    {
        int code;
        int background;   // the resolved STYLE_BACKGROUND
    };
    // Style 2 renders dark and style 3 light.
    const Case cases[] = {{2, 0x282828}, {3, 0x989898}};
    double brightness[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].code);
        const Rendered r = RenderWith(cases[i].code);
        ASSERT_FALSE(r.image.isNull());
        // A plain spot of the window margin shows the resolved background.
        EXPECT_TRUE(Near(r.image.pixel(3, 3), cases[i].background, 2)) << std::hex << r.image.pixel(3, 3);
        // The button is drawn in its own colour.
        ASSERT_TRUE(r.button.isValid());
        // Sampled in the centre column, 4 pixels below the top edge: inside the 1px border and
        // away from the rounded corners, where the button's own background shows.
        const QRgb inside = r.image.pixel(r.button.center().x(), r.button.top() + 4);
        EXPECT_FALSE(Near(inside, cases[i].background, 2)) << std::hex << inside;
        brightness[i] = MeanBrightness(r.image);
    }
    // Index 1 is the light style.
    EXPECT_GT(brightness[1], brightness[0]);
}

}  // namespace
