// The shortcut reference window on a real (virtual) display: filled from the shipped shortcut file and shown
// with the shipped German texts, grabbed to a PNG in the build folder and checked by simple properties (never pixel by pixel).
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "foundation/shortcuts/shortcut_list.h"
#include "foundation/shortcuts/shortcut_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <gtest/gtest.h>

#include <set>

namespace {

// How many different colours a part of the image holds, up to a small cap.
int ColourCount(const QImage& image, const QRect& area)
{
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom() && colours.size() < 16; ++y)
        for (int x = area.left(); x <= area.right() && colours.size() < 16; ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST(ShortcutWindowLook, FilledWindowShowsTheListAtTheComputedSize)
{
    // The virtual display is 1920 x 1080: the browser gets 70 % of the width and half that in height.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(screen, QSize(1920, 1080));

    QTranslator german;
    ASSERT_TRUE(german.load(QCoreApplication::applicationDirPath() + "/translations/hdrondrel_de_DE.qm"));
    QCoreApplication::installTranslator(&german);

    CShortcutManager manager(QCoreApplication::applicationDirPath() + "/settings/shortcuts.ini");
    for (const SShortcutListCategory& c : ShortcutListCategories()) {
        manager.SetCategory(c.category);
        for (const char* key : c.keys)
            manager.GetKeySequence(key);
    }
    HDRShortcutWindow window;
    window.InitShortcuts(&manager);
    ASSERT_FALSE(window.ListText().isEmpty());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/shortcut_window.png"));

    const QRect browser = window.TextBrowser()->geometry();
    EXPECT_EQ(browser.size(), QSize(1343, 671));
    EXPECT_TRUE(shot.rect().contains(browser));
    // The list is drawn inside the browser, and the button row below it is drawn too.
    EXPECT_GT(ColourCount(shot, browser.adjusted(4, 4, -4, -4)), 2);
    const QRect buttons(0, browser.bottom() + 1, shot.width(), shot.height() - browser.bottom() - 1);
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_GT(ColourCount(shot, buttons), 2);
    QCoreApplication::removeTranslator(&german);
}

}  // namespace
