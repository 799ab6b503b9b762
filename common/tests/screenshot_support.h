#pragma once

// Shared by the window checks that run on a virtual display: grabbing a widget into a PNG in the build's
// screenshot folder (for a person to look at) and the simple properties the checks assert on grabbed pictures.
// Only for test programs registered with tessaro_screenshot_tests, which define TESSARO_SCREENSHOT_DIR.

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

inline QString ScreenshotPath(const QString& name)
{
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    return QString(TESSARO_SCREENSHOT_DIR) + "/" + name + ".png";
}

// Lets pending paints settle, grabs the widget and saves the picture under name.
inline QImage SaveGrab(QWidget* w, const QString& name, int settleMs = 50)
{
    QTest::qWait(settleMs);
    const QImage shot = w->grab().toImage();
    EXPECT_TRUE(shot.save(ScreenshotPath(name))) << name.toStdString();
    return shot;
}

// Shows the widget, waits until the display has it, then grabs and saves it.
inline QImage ShowAndGrab(QWidget* w, const QString& name, int settleMs = 50)
{
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return SaveGrab(w, name, settleMs);
}

// True for a null picture or one of a single colour.
inline bool IsUniform(const QImage& image)
{
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

// True when the part of region inside the picture holds more than one colour.
inline bool HasDetail(const QImage& image, const QRect& region)
{
    const QRect r = region.intersected(image.rect());
    return !r.isEmpty() && !IsUniform(image.copy(r));
}
