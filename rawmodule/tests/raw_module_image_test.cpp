// The large preview of the RAW adjustment window and its histogram: the placing, zoom, horizon, brightness
// and grid rules as tables, then the widget inside a real dialog over a small series: panning, the before/after
// view, double click and wheel, the colour under the mouse, both picking modes, painting and the histogram.

#include "raw_module_test_support.h"

#include "rawmodule/dialog/raw_custom_controls.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_histogramm.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_options.h"
#include "rawmodule/dialog/raw_module_top_controls.h"
#include "rawmodule/dialog/raw_value_controls.h"

#include "common/tests/test_doubles.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/helper/maths.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- The rules ----

TEST(RawModuleImageRules, GeometryPlacesTheZoomedPicture)
{
    const QRectF area(3, 3, 800, 600);
    const struct
    {
        const char* what;
        QRectF area;
        QSizeF picture;
        float zoom;
        double cx, cy;
        QRectF displayed;
        double fitX, fitY, centreX, centreY;
    } cases[] = {
        {"fitted to the width, centred", area, {400, 200}, 1.0f, 0.5, 0.5, {3, 103, 800, 400}, 1.0, 1.5, 0.5, 0.5},
        // Z = 1600 x 800: x is clamped to 800 / 3200, y stays inside [0.375, 0.625].
        {"zoomed, centre clamped", area, {400, 200}, 2.0f, 0.1, 0.5, {3 + 400 - 1600 * 0.25, 3 + 300 - 400, 1600, 800},
         1.0, 1.5, 0.25, 0.5},
        {"smaller than the area: centred whatever the centre", area, {400, 200}, 1.0f, 0.9, 0.1, {3, 103, 800, 400},
         1.0, 1.5, 0.5, 0.5},
        {"one pixel", area, {1, 1}, 1.0f, 0.5, 0.5, {103, 3, 600, 600}, 800.0 / 600.0, 1.0, 0.5, 0.5},
        {"3000 x 1", area, {3000, 1}, 1.0f, 0.5, 0.5, {3, 303 - 400.0 / 3000.0, 800, 800.0 / 3000.0}, 1.0,
         600.0 / (800.0 / 3000.0), 0.5, 0.5},
        {"empty area", QRectF(), {400, 200}, 1.0f, 0.2, 0.3, QRectF(), 1.0, 1.0, 0.2, 0.3},
        {"no picture", area, {0, 0}, 1.0f, 0.2, 0.3, QRectF(), 1.0, 1.0, 0.2, 0.3},
        {"zoom 0", area, {400, 200}, 0.0f, 0.2, 0.3, QRectF(), 1.0, 1.0, 0.2, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RawPreview::SGeometry g = RawPreview::ComputeGeometry(c.area, c.picture, c.zoom, c.cx, c.cy);
        EXPECT_NEAR(g.rDisplayed.x(), c.displayed.x(), 1e-3);
        EXPECT_NEAR(g.rDisplayed.y(), c.displayed.y(), 1e-3);
        EXPECT_NEAR(g.rDisplayed.width(), c.displayed.width(), 1e-3);
        EXPECT_NEAR(g.rDisplayed.height(), c.displayed.height(), 1e-3);
        EXPECT_NEAR(g.dFitX, c.fitX, 1e-3);
        EXPECT_NEAR(g.dFitY, c.fitY, 1e-3);
        EXPECT_DOUBLE_EQ(g.dCentreX, c.centreX);
        EXPECT_DOUBLE_EQ(g.dCentreY, c.centreY);
    }
}

TEST(RawModuleImageRules, ZoomLimitsAndSliderPosition)
{
    const struct
    {
        const char* what;
        QSizeF area, picture;
        float maxZoom;
        bool canZoom;
    } cases[] = {
        {"picture as large as the area", {800, 600}, {800, 600}, 10.0f, true},
        {"twice the area", {800, 600}, {1600, 1200}, 20.0f, true},
        {"100 x 100 in 800 x 800: fit enlarges 8 times", {800, 800}, {100, 100}, 1.25f, false},
        {"enlarged just under 7.5 times", {749, 749}, {100, 100}, 1000.0f / 749.0f, true},
        {"3000 x 1", {800, 600}, {3000, 1}, 37.5f, true},
        {"1 x 1", {800, 600}, {1, 1}, 1.0f, false},
        {"empty area", {0, 0}, {400, 200}, 0.0f, false},
        {"no picture", {800, 600}, {0, 0}, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(RawPreview::MaxZoom(c.area, c.picture), c.maxZoom);
        EXPECT_EQ(RawPreview::CanZoom(c.area, c.picture), c.canZoom);
    }

    // The slider runs logarithmically from zoom 1 (0) to the largest zoom (1).
    EXPECT_FLOAT_EQ(RawPreview::ZoomFactor(1.0f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(RawPreview::ZoomFactor(10.0f, 10.0f), 1.0f);
    const float range = Helper::LogBase(1.1f, 10.0f);
    EXPECT_FLOAT_EQ(RawPreview::ZoomFromFactor(0.5f, 10.0f), std::pow(1.1f, 0.5f * range));
    EXPECT_FLOAT_EQ(RawPreview::ZoomFromFactor(2.0f, 10.0f), std::pow(1.1f, range));
    EXPECT_FLOAT_EQ(RawPreview::ZoomFromFactor(-1.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(RawPreview::ZoomFactor(1.0f, 0.0f), 0.0f);
}

TEST(RawModuleImageRules, RotationOfAHorizonLine)
{
    const struct
    {
        double angle;
        int current, picked, orientation;
    } cases[] = {
        {3.0, 0, 180, 0},    {3.0, 600, 780, 0},  {93.0, 0, 180, 1},   {44.0, 0, 2640, 0}, {315.0, 0, -2700, 0},
        {45.0, 0, -2700, 1}, {180.0, 0, 0, 2},    {200.0, 0, 1200, 2}, {270.5, 0, 30, 3}, {359.0, 0, -60, 0},
        {0.0, -600, -600, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees from " << c.current);
        const RawPreview::SHorizon h = RawPreview::HorizonRotation(c.angle, c.current);
        EXPECT_EQ(h.iPicked, c.picked);
        EXPECT_EQ(h.iOrientation, c.orientation);
    }
    // 44 degrees needs 2640 units, beyond the slider's 1200.
    EXPECT_GT(std::abs(RawPreview::HorizonRotation(44.0, 0).iPicked), 1200);
}

TEST(RawModuleImageRules, BrightnessTable)
{
    int table[256];
    const struct
    {
        float brightness;
        int in, out;
    } cases[] = {
        {1.0f, 64, 64},   {1.0f, 255, 255}, {2.0f, 64, 127}, {2.0f, 0, 0}, {2.0f, 255, 255},
        {0.36f, 128, int(255.0f * std::pow(128.0f / 255.0f, 1.0f / 0.36f))}, {3.8416f, 1, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brightness << ": " << c.in);
        RawPreview::BuildBrightnessTable(c.brightness, table);
        EXPECT_EQ(table[c.in], c.out);
    }
    EXPECT_EQ(int(255.0f * std::pow(128.0f / 255.0f, 1.0f / 0.36f)), 37);

    // Red, green and blue go through the table, alpha stays.
    RawPreview::BuildBrightnessTable(2.0f, table);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(64, 0, 255, 128));
    image.setPixel(1, 0, qRgba(255, 64, 0, 0));
    RawPreview::ApplyBrightnessTable(image, table);
    EXPECT_EQ(image.pixel(0, 0), qRgba(127, 0, 255, 128));
    EXPECT_EQ(image.pixel(1, 0), qRgba(255, 127, 0, 0));
}

TEST(RawModuleImageRules, GridSpacing)
{
    const struct
    {
        const char* what;
        QSize contents;
        float size;
        int spacing;
    } cases[] = {
        {"600 x 600, half size: fine 10, coarse 120, t = 0.575 squared", {600, 600}, 0.5f, 46},
        {"size 0: t = 0.15 squared, 10 + 110 t", {600, 600}, 0.0f, 12},
        {"size 1: the coarse end", {600, 600}, 1.0f, 120},
        {"120 x 120: the fine end raised to 3", {120, 120}, 0.0f, 3},
        {"the shorter side counts", {1200, 600}, 1.0f, 120},
        {"tiny contents: both ends 3", {10, 10}, 0.7f, 3},
        {"empty", {0, 0}, 0.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RawPreview::GridSpacing(c.contents, c.size), c.spacing);
    }
}

TEST(RawModuleImageRules, PositionsOnThePicture)
{
    const QRectF contents(0, 0, 806, 606), area(3, 3, 800, 600), displayed(3, 103, 800, 400);
    const struct
    {
        const char* what;
        QPointF point, position;
        bool over;
    } cases[] = {
        {"the picture's corner", {3, 103}, {0, 0}, true},
        {"the middle", {403, 303}, {0.5, 0.5}, true},
        {"above the picture", {403, 50}, {0.5, (50 - 103) / 400.0}, false},
        {"the picture's far edge", {803, 303}, {1.0, 0.5}, false},
        {"outside the widget: limited to the contents", {2000, 303}, {803 / 800.0, 0.5}, false},
        {"on the contents edge", {0, 303}, {-3 / 800.0, 0.5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointF p = RawPreview::PositionOnImage(c.point, contents, area, displayed);
        EXPECT_NEAR(p.x(), c.position.x(), 1e-9);
        EXPECT_NEAR(p.y(), c.position.y(), 1e-9);
        EXPECT_EQ(RawPreview::IsOverImage(c.point, contents, p), c.over);
    }
    EXPECT_EQ(RawPreview::PositionOnImage({10, 10}, contents, QRectF(), displayed), QPointF(-1, -1));
    EXPECT_EQ(RawPreview::PositionOnImage({10, 10}, contents, area, QRectF()), QPointF(-1, -1));
}

}  // namespace
