// How start-up looks on a real (virtual) display: the splash screen and the real program's window.
#include "mainwindow_test_support.h"
#include "startup_steps.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSharedMemory>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString ScreenshotPath(const char* name)
{
    QDir().mkpath(QStringLiteral(TESSARO_SCREENSHOT_DIR));
    return QStringLiteral(TESSARO_SCREENSHOT_DIR "/") + QLatin1String(name);
}

bool IsUniform(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// Pixels in the rows from y0 on that are as dark as the message colour (40, 40, 40) or close to it.
int DarkPixels(const QImage& image, int y0)
{
    int count = 0;
    for (int y = y0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() <= 60 && c.green() <= 60 && c.blue() <= 60)
                ++count;
        }
    return count;
}

}  // namespace

TEST(StartupLook, SplashShowsItsPictureAndTheMessageAtTheBottom)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QImage picture(folder + QStringLiteral("/images/zalmostartuppro.png"));
    ASSERT_FALSE(picture.isNull());
    const int band = picture.height() - 40;
    // The picture's own bottom band is light: dark pixels there come from the message.
    ASSERT_EQ(DarkPixels(picture, band), 0);

    Startup::SSplash splash = Startup::ShowSplash(folder);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.pSplash));
    QTest::qWait(200);
    const QImage grab = splash.pSplash->screen()->grabWindow(splash.pSplash->winId()).toImage();
    grab.save(ScreenshotPath("splash.png"));
    EXPECT_EQ(grab.size(), picture.size());
    EXPECT_FALSE(IsUniform(grab));
    EXPECT_GT(DarkPixels(grab, band), 30);
    delete splash.pSplash;
    delete splash.pPixmap;
}

TEST(StartupLook, TheRealProgramShowsItsWindow)
{
    QTemporaryDir root;
    const QString home = root.path() + QStringLiteral("/home");
    const QString tmp = root.path() + QStringLiteral("/tmp");
    QDir().mkpath(home);
    QDir().mkpath(tmp);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("TMPDIR"), tmp);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // The empty screen first, to tell the window from the background.
    QProcess grabber;
    grabber.setProcessEnvironment(environment);
    grabber.start(QStringLiteral(SCREEN_GRAB_PROGRAM), {ScreenshotPath("program-before.png")});
    ASSERT_TRUE(grabber.waitForFinished(30000));
    ASSERT_EQ(grabber.exitCode(), 0);
    const QImage before(ScreenshotPath("program-before.png"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESSARO_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    const QString log = home + QStringLiteral("/Tessaro Ondrel/startup.log");
    QElapsedTimer clock;
    clock.start();
    while (!ReadTextFile(log).contains("\nStarting...\n") && clock.elapsed() < 60000 &&
           program.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_TRUE(ReadTextFile(log).contains("\nStarting...\n")) << ReadTextFile(log).constData();
    // The window shows 2.5 s after the end of start-up.
    QThread::msleep(3500);

    grabber.start(QStringLiteral(SCREEN_GRAB_PROGRAM), {ScreenshotPath("program-window.png")});
    ASSERT_TRUE(grabber.waitForFinished(30000));
    ASSERT_EQ(grabber.exitCode(), 0);
    const QImage after(ScreenshotPath("program-window.png"));
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); y += 2)
        for (int x = 0; x < after.width(); x += 2)
            if (after.pixel(x, y) != before.pixel(x, y))
                ++changed;
    // At least a 200 x 200 window's worth (counted on every second pixel in both directions).
    EXPECT_GT(changed, 100 * 100);
    EXPECT_EQ(program.state(), QProcess::Running);

    program.terminate();
    program.waitForFinished(10000);
    // A program ended by a signal leaves its segment: drop it.
    qputenv("TMPDIR", tmp.toLocal8Bit());
    QSharedMemory segment;
    segment.setKey(Startup::SingleInstanceKey());
    if (segment.attach())
        segment.detach();
}
