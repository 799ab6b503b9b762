// Window check under a virtual X server: a curve picker and a colour picker are grabbed to PNGs in the
// build folder and checked by simple properties (never pixel by pixel).

#include "common/tests/screenshot_support.h"
#include "position_picker.h"

#include "common/main_window_services.h"
#include "resources/icon_theme.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ShotMainWindow : public MainWindowServices
{
public:
    ShotMainWindow() { setInstance(this); }
    ~ShotMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return QString(sheet).replace("#STYLE_BOXCOLOR+1", "#3a3a3a"); }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }
};

TEST(PickerLook, CurveAndColourPickers)
{
    Resources::selectIconTheme();
    ShotMainWindow main;

    HDRPositionPicker curve(3, QStringLiteral("Gradation"), nullptr, 0);
    curve.SetCurvePreset(0, 1);
    curve.UpdatePreview();
    const QImage curveShot = ShowAndGrab(&curve, QStringLiteral("picker_curve"));
    // The label sits below the control row and shows the plain background without a renderer.
    QLabel* label = curve.previewLabel();
    ASSERT_TRUE(label->isVisible());
    const QRect labelRect(label->mapTo(&curve, QPoint(0, 0)), label->size());
    EXPECT_EQ(labelRect.size(), QSize(233, 233));
    const float dpr = static_cast<float>(curveShot.devicePixelRatio());
    const QImage labelPart = curveShot.copy(QRect(labelRect.topLeft() * dpr, labelRect.size() * dpr));
    EXPECT_EQ(labelPart.pixelColor(labelPart.width() / 2, labelPart.height() / 2), QColor(46, 46, 46));
    // The four curve buttons sit in one row below the label, each drawn with its icon.
    for (QPushButton* b : {curve.toClipboardButton(), curve.fromClipboardButton(), curve.saveButton(), curve.loadButton()}) {
        ASSERT_TRUE(b->isVisible());
        const QRect r(b->mapTo(&curve, QPoint(0, 0)), b->size());
        EXPECT_GE(r.top(), labelRect.bottom());
        EXPECT_TRUE(HasDetail(curveShot, QRect(r.topLeft() * dpr, r.size() * dpr)));
    }
    EXPECT_LT(curve.toClipboardButton()->x(), curve.saveButton()->x());

    HDRPositionPicker colour(4, QStringLiteral("Farbe"), nullptr, 0);
    colour.SetColour(0.5f, 0.25f, 0.25f);
    const QImage colourShot = ShowAndGrab(&colour, QStringLiteral("picker_colour"));
    ASSERT_TRUE(colour.pipetteButton()->isVisible());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(colour.spinBox(i)->isVisible());
        EXPECT_EQ(colour.spinBox(i)->width(), 40);
    }
    // The boxes stand side by side above the label, the pipette before them.
    EXPECT_LT(colour.pipetteButton()->mapTo(&colour, QPoint(0, 0)).x(), colour.spinBox(0)->mapTo(&colour, QPoint(0, 0)).x());
    EXPECT_LT(colour.spinBox(0)->mapTo(&colour, QPoint(0, 0)).x(), colour.spinBox(2)->mapTo(&colour, QPoint(0, 0)).x());
    EXPECT_LT(colour.spinBox(0)->mapTo(&colour, QPoint(0, 0)).y(), colour.previewLabel()->mapTo(&colour, QPoint(0, 0)).y());
    EXPECT_GE(colourShot.width(), 233);
}

}  // namespace
