// How start-up looks on a real (virtual) display: the splash screen and the real program's window.
#include "mainwindow_test_support.h"
#include "program_mouse.h"
#include "startup_steps.h"
#include "addons/addon_info.h"
#include "common/program_version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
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

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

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

int DistinctColours(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Mean grey of a square patch and whether every pixel in it is grey (channels within 2 of each other).
struct SPatch
{
    double mean = 0;
    bool grey = true;
};

SPatch Patch(const QImage& image, QPoint centre, int radius)
{
    SPatch patch;
    long n = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - c.green()) > 2 || std::abs(c.green() - c.blue()) > 2 ||
                std::abs(c.red() - c.blue()) > 2)
                patch.grey = false;
            patch.mean += (c.red() + c.green() + c.blue()) / 3.0;
            ++n;
        }
    patch.mean /= double(n);
    return patch;
}

// The main window takes about 80 % of the screen, centred.
void ExpectCentredWindow(const QRect& window, const QSize& screen)
{
    EXPECT_NEAR(double(window.width()) / screen.width(), 0.8, 0.05);
    EXPECT_NEAR(double(window.height()) / screen.height(), 0.8, 0.05);
    EXPECT_NEAR(window.center().x(), screen.width() / 2, screen.width() / 20);
    EXPECT_NEAR(window.center().y(), screen.height() / 2, screen.height() / 20);
}

// How many steps from `from` the first position lies whose colour differs from ground (by more than 20 over
// the channels: the browser's frame is only a shade darker than the window); count when none of the count
// positions does.
int FirstDifferent(const QImage& grab, QPoint from, QPoint step, int count, QRgb ground)
{
    for (int i = 0; i < count; ++i, from += step)
        if (Differs(grab.pixel(from), ground, 20)) return i;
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
    const QProcessEnvironment environment = ProgramEnvironment(root.path());

    // The empty screen first, to tell the window from the background.
    const QImage before = GrabScreen(environment, "program-before.png");
    ASSERT_FALSE(before.isNull());

    QProcess program;
    const QByteArray log = StartProgram(program, environment);
    ASSERT_TRUE(log.contains("\nStarting...\n")) << log.constData();
    // The window shows 2.5 s after the end of start-up.
    QThread::msleep(3500);

    const QImage after = GrabScreen(environment, "program-window.png");
    ASSERT_FALSE(after.isNull());
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); y += 2)
        for (int x = 0; x < after.width(); x += 2)
            if (after.pixel(x, y) != before.pixel(x, y))
                ++changed;
    // At least a 200 x 200 window's worth (counted on every second pixel in both directions).
    EXPECT_GT(changed, 100 * 100);
    EXPECT_EQ(program.state(), QProcess::Running);

    const QRect window = ChangedArea(before, after);
    ASSERT_FALSE(window.isEmpty());
    ExpectCentredWindow(window, after.size());
    // The menu bar and the main tool bar carry text and icons: many colours in the top band.
    EXPECT_GT(DistinctColours(after, QRect(window.left(), window.top(), window.width(), 80)), 20);
    // The start page fills the lower part with one background colour, which is not the empty screen's.
    const QRect page(window.left() + 20, window.top() + window.height() / 2, window.width() - 40,
                     window.height() / 2 - 20);
    const auto [colour, share] = MostFrequentColour(after, page);
    EXPECT_GT(share, 0.5);
    EXPECT_NE(colour, before.pixel(page.center()));

    StopProgram(program, environment);
}

// Four flat quadrants: red, green / blue, yellow, saved as photo.jpg in folder.
QString SaveQuadrantPhoto(const QString& folder)
{
    const QString photo = folder + QStringLiteral("/photo.jpg");
    QImage picture(640, 480, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) picture.setPixel(x, y, colours[(y >= 240 ? 2 : 0) + (x >= 320 ? 1 : 0)]);
    return picture.save(photo, "JPG", 95) ? photo : QString();
}

// What a user sees once the quadrant photo is on screen: grabbed every half second until it holds (at most
// a minute). True when it was shown; after, window and quadrants hold the last grab's findings.
bool WaitForQuadrantPhoto(QProcess& program, const QProcessEnvironment& environment, const QImage& before,
                          QImage* after, QRect* window, SPatch quadrants[4])
{
    bool shown = false;
    QElapsedTimer clock;
    clock.start();
    while (!shown && clock.elapsed() < 60000 && program.state() == QProcess::Running) {
        QThread::msleep(500);
        *after = GrabScreen(environment, "photo-window.png");
        if (after->isNull() || after->size() != before.size()) continue;
        *window = ChangedArea(before, *after);
        if (window->width() < 400 || window->height() < 300) continue;
        // The central view sits between the two docks, under the tool bar; the photo is fitted into it,
        // so its quadrants lie around the view's middle. Patches 150 pixels out from the window's middle
        // stay inside them whatever the docks' widths.
        const QPoint middle = window->center();
        const int d = 150;
        const QPoint at[4] = {middle + QPoint(-d, -d), middle + QPoint(d, -d), middle + QPoint(-d, d),
                              middle + QPoint(d, d)};
        bool grey = true;
        for (int i = 0; i < 4; ++i) {
            quadrants[i] = Patch(*after, at[i], 15);
            grey = grey && quadrants[i].grey;
        }
        // Yellow is the brightest of the four colours by far.
        shown = grey && quadrants[3].mean >= quadrants[0].mean + 20 && quadrants[3].mean >= quadrants[1].mean + 20 &&
                quadrants[3].mean >= quadrants[2].mean + 20;
    }
    return shown;
}

// Starts the program as a user does, on the quadrant photo named relative to the photo's folder (the working
// folder, which the program leaves for its own), and waits until the photo is on screen. shown says whether
// it came; before is the screen before the start, after, window and quadrants what the last grab found.
void StartOnQuadrantPhoto(QProcess& program, const QProcessEnvironment& environment, const QString& folder,
                          const char* prefix, QImage* before, QImage* after, QRect* window, SPatch quadrants[4],
                          bool* shown)
{
    ASSERT_FALSE(SaveQuadrantPhoto(folder).isEmpty());
    *before = GrabScreen(environment, (std::string(prefix) + "-before.png").c_str());
    ASSERT_FALSE(before->isNull());
    const QByteArray log = StartProgram(program, environment, {QStringLiteral("photo.jpg")}, folder);
    ASSERT_TRUE(log.contains("\nStarting...\n")) << log.constData();
    *shown = WaitForQuadrantPhoto(program, environment, *before, after, window, quadrants);
}

// Starts the program on the quadrant photo as TheRealProgramShowsAPhotoFromItsCommandLine does and waits until
// the photo shows with English menus; shown is that grab and window the main window's area on it.
void StartOnPhotoInEnglish(QProcess& program, const QProcessEnvironment& environment, const QString& folder,
                           const char* prefix, QImage* shown, QRect* window)
{
    QImage before;
    SPatch quadrants[4];
    bool photoShown = false;
    ASSERT_NO_FATAL_FAILURE(StartOnQuadrantPhoto(program, environment, folder, prefix, &before, shown, window,
                                                 quadrants, &photoShown));
    ASSERT_TRUE(photoShown);
    ASSERT_EQ(MenuBarLanguage(*shown, *window), QStringLiteral("en_GB"));
}

TEST(StartupLook, TheRealProgramShowsAPhotoFromItsCommandLine)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    QProcess program;
    QImage before, after;
    QRect window;
    SPatch quadrants[4];
    bool shown = false;
    ASSERT_NO_FATAL_FAILURE(
        StartOnQuadrantPhoto(program, environment, root.path(), "photo", &before, &after, &window, quadrants, &shown));
    if (!after.isNull()) after.save(ScreenshotPath("photo-window.png"));
    EXPECT_TRUE(shown) << "quadrant means " << quadrants[0].mean << " " << quadrants[1].mean << " "
                       << quadrants[2].mean << " " << quadrants[3].mean;
    EXPECT_EQ(program.state(), QProcess::Running);

    ASSERT_FALSE(window.isEmpty());
    ExpectCentredWindow(window, after.size());
    // An English session gets English menus.
    EXPECT_EQ(MenuBarLanguage(after, window), QStringLiteral("en_GB"));
    // The presets dock at the left edge and the post-processing dock at the right edge: columns with
    // content (tiles, buttons, text) on the style's background, not one flat colour.
    const QRect left(window.left() + 5, window.top() + 120, 180, window.height() - 160);
    const QRect right(window.right() - 185, window.top() + 120, 180, window.height() - 160);
    for (const QRect& column : {left, right}) {
        SCOPED_TRACE(column.x());
        EXPECT_GT(DistinctColours(after, column), 20);
        const auto [colour, share] = MostFrequentColour(after, column);
        EXPECT_LT(share, 0.95);
        EXPECT_NE(colour, before.pixel(column.center()));
    }

    StopProgram(program, environment);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}

TEST(StartupLook, MenusFollowTheSessionLanguage)
{
    for (const char* language : {"fr_FR", "de_DE"}) {
        SCOPED_TRACE(language);
        QTemporaryDir root;
        const QProcessEnvironment environment =
            InLanguage(ProgramEnvironment(root.path()), (std::string(language) + ".UTF-8").c_str());
        const QImage before = GrabScreen(environment, "menus-before.png");
        ASSERT_FALSE(before.isNull());

        QProcess program;
        const QByteArray log = StartProgram(program, environment);
        ASSERT_TRUE(log.contains("\nStarting...\n")) << log.constData();
        // The window shows 2.5 s after the end of start-up.
        QThread::msleep(3500);

        const QImage after = GrabScreen(environment, (std::string("menus-") + language + ".png").c_str());
        ASSERT_FALSE(after.isNull());
        const QRect window = ChangedArea(before, after);
        ASSERT_FALSE(window.isEmpty());
        EXPECT_EQ(MenuBarLanguage(after, window), QString::fromLatin1(language));
        StopProgram(program, environment);
    }
}

TEST(StartupLook, RawFormatListOpensFromTheInformationMenu)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    QProcess program;
    SShownProgram started;
    ASSERT_NO_FATAL_FAILURE(StartShown(program, environment, "rawformat", started));
    const QImage& shown = started.shown;

    // The sixth menu, "Information", and its third entry: "Homepage", "Keyboard shortcuts...", "RAW formats...".
    QRect menu;
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, 5, 2, "rawformat", menu));

    // The list window opens over the main window: a browser of 1343 x 671 on this 1920 x 1080 screen.
    const QImage listGrab = GrabUntil(environment, "rawformat-list.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab).width() >= 1343;
    });
    const QRect dialog = ChangedArea(shown, listGrab);
    ASSERT_EQ(listGrab.size(), QSize(1920, 1080));
    ASSERT_GE(dialog.width(), 1343);
    ASSERT_GE(dialog.height(), 671 + 34);
    const QRgb ground = MostFrequentColour(listGrab, dialog).first;
    // The browser's frame, found from the middle row outwards and from the top of a column near its left edge.
    const int middle = dialog.center().y();
    const int left = dialog.left() + FirstDifferent(listGrab, {dialog.left(), middle}, {1, 0}, dialog.width(), ground);
    const int right = dialog.right() - FirstDifferent(listGrab, {dialog.right(), middle}, {-1, 0}, dialog.width(), ground);
    const int column = left + 8;
    const int top = dialog.top() + FirstDifferent(listGrab, {column, dialog.top()}, {0, 1}, dialog.height(), ground);
    const int bottom = top + 2 + FirstDifferent(listGrab, {column, top + 2}, {0, 1}, dialog.bottom() - top - 2, ground);
    EXPECT_EQ(right - left + 1, 1343);
    EXPECT_EQ(bottom - top + 1, 671);
    // Filled with text: many rows of the browser hold bright ink.
    const QRect browser(QPoint(left + 2, top + 2), QPoint(right - 20, bottom - 2));
    EXPECT_GT(int(InkRowSpans(listGrab, browser).size()), 15);
    // Above the browser the maker row, which the shortcut window (of the same browser size) does not have.
    ASSERT_GT(top - dialog.top(), 10);
    EXPECT_EQ(InkRowSpans(listGrab, QRect(left, dialog.top(), right - left + 1, top - dialog.top() - 1)).size(), 1u);

    // The close button sits below the browser at its right end.
    const int buttonTop = bottom + 1 + FirstDifferent(listGrab, {right - 63, bottom + 1}, {0, 1}, 60, ground);
    ASSERT_LT(buttonTop, bottom + 60);
    ASSERT_TRUE(ClickAt(environment, QPoint(right - 63, buttonTop + 17)));
    const QImage closedGrab = GrabUntil(environment, "rawformat-closed.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab, browser).isEmpty();
    });
    EXPECT_TRUE(ChangedArea(shown, closedGrab, browser).isEmpty());
    EXPECT_EQ(program.state(), QProcess::Running);

    StopProgram(program, environment);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}

TEST(StartupLook, RawDevelopmentOpensFromTheToolsMenu)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    QProcess program;
    SShownProgram started;
    ASSERT_NO_FATAL_FAILURE(StartShown(program, environment, "rawdevelopment", started));
    const QImage& shown = started.shown;
    const QRect& window = started.window;

    // The fourth menu, "Tools", and its second entry: "Batch processing...", "RAW development...", ...
    QRect menu;
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, 3, 1, "rawdevelopment", menu));

    // The options window opens over the middle of the main window, below the tool bar (where the pointer now
    // hovers): a column of groups about one group (300 pixels) wide and taller than wide.
    const QRect below(window.left(), menu.top() + 80, window.width(), window.bottom() - menu.top() - 80);
    const QImage dialogGrab = GrabUntil(environment, "rawdevelopment-dialog.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab, below).width() >= 300;
    });
    const QRect dialog = ChangedArea(shown, dialogGrab, below);
    EXPECT_GE(dialog.width(), 300);
    EXPECT_LE(dialog.width(), 600);
    EXPECT_GT(dialog.height(), dialog.width());
    EXPECT_LT(dialog.height(), window.height());
    EXPECT_NEAR(dialog.center().x(), window.center().x(), 60);
    EXPECT_NEAR(dialog.center().y(), window.center().y(), 80);
    // Four groups of controls stacked in one column: many rows with ink, many colours.
    EXPECT_GT(int(InkRowSpans(dialogGrab, dialog).size()), 8);
    EXPECT_GT(DistinctColours(dialogGrab, dialog), 20);
    EXPECT_FALSE(QFileInfo::exists(environment.value(QStringLiteral("XDG_DATA_HOME")) +
                                   QStringLiteral("/tessaro/rawdev.ini")));

    // Escape closes it; the close writes the options file.
    ASSERT_TRUE(PressKey(environment, "Escape"));
    const QImage closedGrab = GrabUntil(environment, "rawdevelopment-closed.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab, dialog).isEmpty();
    });
    EXPECT_TRUE(ChangedArea(shown, closedGrab, dialog).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(environment.value(QStringLiteral("XDG_DATA_HOME")) +
                                  QStringLiteral("/tessaro/rawdev.ini")));
    EXPECT_EQ(program.state(), QProcess::Running);

    StopProgram(program, environment);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}

TEST(StartupLook, BenchmarkOpensFromTheToolsMenuAndAnimates)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    const QString data = ProgramDataFolder(environment);
    QProcess program;
    SShownProgram started;
    ASSERT_NO_FATAL_FAILURE(StartShown(program, environment, "benchmark", started));
    const QImage& shown = started.shown;
    const QRect& window = started.window;

    // The fourth menu, "Tools", and its third entry: "Batch processing...", "RAW development...", "Benchmark".
    QRect menu;
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, 3, 2, "benchmark", menu));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("IsPostProcessingModeActive(): 0") && clock.elapsed() < 15000) {
        program.waitForReadyRead(200);
        out += program.readAllStandardOutput();
    }
    EXPECT_TRUE(out.contains("IsPostProcessingModeActive(): 0"));

    // A window wider than the 512-pixel view and its 450-pixel report together, at least as tall as the view.
    const QRect below(window.left(), menu.top() + 80, window.width(), window.bottom() - menu.top() - 80);
    const QImage first = GrabUntil(environment, "benchmark-window.png", [&](const QImage& grab) {
        const QRect changed = ChangedArea(shown, grab, below);
        return changed.width() >= 962 && changed.height() >= 512;
    });
    const QRect dialog = ChangedArea(shown, first, below);
    ASSERT_GE(dialog.width(), 962);
    ASSERT_GE(dialog.height(), 512);
    // The view on the left keeps moving: the pan over the test picture and the needle.
    const QRect view(dialog.left() + 40, dialog.top() + 60, 420, 420);
    QThread::msleep(2000);
    const QImage later = GrabScreen(environment, "benchmark-later.png");
    EXPECT_FALSE(ChangedArea(first, later, view).isEmpty());
    EXPECT_GT(DistinctColours(later, view), 20);

    // Escape closes it; the program runs on.
    ASSERT_TRUE(PressKey(environment, "Escape"));
    const QImage closedGrab = GrabUntil(environment, "benchmark-closed.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab, dialog).isEmpty();
    });
    EXPECT_TRUE(ChangedArea(shown, closedGrab, dialog).isEmpty());
    EXPECT_EQ(program.state(), QProcess::Running);

    StopProgram(program, environment);
    EXPECT_EQ(IniValue(data + QStringLiteral("statistic.ini"), QStringLiteral("m_iBenchmarkOpened")).toInt(), 1);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}

TEST(StartupLook, BatchWindowAndBrowserOpenFromTheirMenusAndLeaveOnce)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    const QString data = ProgramDataFolder(environment);
    QProcess program;
    SShownProgram started;
    ASSERT_NO_FATAL_FAILURE(StartShown(program, environment, "batch", started));
    const QImage& shown = started.shown;
    const QRect& window = started.window;
    const QByteArray freed("FreeAllTextures - Texture Memory: 0 MB");
    QByteArray out = program.readAllStandardOutput();
    const auto readFor = [&program, &out](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            program.waitForReadyRead(100);
            out += program.readAllStandardOutput();
        }
    };

    struct Step
    {
        size_t menuTitle, entry;
        const char* prefix;
    };
    // "Tools" / "Batch processing...", then "File" / "Image data browser...".
    for (const Step& step : {Step{3, 0, "batch"}, Step{0, 2, "browser"}}) {
        SCOPED_TRACE(step.prefix);
        readFor(300);
        const int freedBefore = int(out.count(freed));
        QRect menu;
        ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, step.menuTitle, step.entry, step.prefix, menu));
        const QRect below(window.left(), menu.top() + 80, window.width(), window.bottom() - menu.top() - 80);
        const std::string opened = std::string(step.prefix) + "-window.png";
        const QImage grab = GrabUntil(environment, opened.c_str(), [&](const QImage& g) {
            return ChangedArea(shown, g, below).width() >= 802;
        });
        const QRect dialog = ChangedArea(shown, grab, below);
        EXPECT_GE(dialog.width(), 802);

        ASSERT_TRUE(PressKey(environment, "Escape"));
        const std::string closedName = std::string(step.prefix) + "-closed.png";
        const QImage closedGrab = GrabUntil(environment, closedName.c_str(), [&](const QImage& g) {
            return ChangedArea(shown, g, dialog).isEmpty();
        });
        EXPECT_TRUE(ChangedArea(shown, closedGrab, dialog).isEmpty());
        readFor(1000);
        // The leave actions ran once: one more line of the freed texture memory.
        EXPECT_EQ(int(out.count(freed)), freedBefore + 1);
        EXPECT_EQ(program.state(), QProcess::Running);
    }

    StopProgram(program, environment);
    EXPECT_EQ(IniValue(data + QStringLiteral("statistic.ini"), QStringLiteral("m_iBatchProcessingOpened")).toInt(), 1);
    EXPECT_EQ(IniValue(data + QStringLiteral("statistic.ini"), QStringLiteral("m_iImageBrowserOpened")).toInt(), 1);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}

TEST(StartupLook, RawAdjustWindowOpensFromTheEditMenu)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    QProcess program;
    QImage shown;
    QRect window;
    ASSERT_NO_FATAL_FAILURE(StartOnPhotoInEnglish(program, environment, root.path(), "rawadjust", &shown, &window));

    // "Edit", the second title; its first entry is "RAW adjustment window".
    QRect menu;
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, {shown, window}, 1, 0, "rawadjust", menu));

    // The window of this 1920 x 1080 screen's rule: 1727 x 971.
    const QImage dialogGrab = GrabUntil(environment, "rawadjust-window.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab).width() >= 1700;
    });
    const QRect dialog = ChangedArea(shown, dialogGrab);
    EXPECT_NEAR(dialog.width(), 1727, 4);
    EXPECT_NEAR(dialog.height(), 971, 4);

    // Escape closes it without a development (no preview calculation is running).
    ASSERT_TRUE(PressKey(environment, "Escape"));
    const QImage closedGrab = GrabUntil(environment, "rawadjust-closed.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab).width() < 1700;
    });
    EXPECT_LT(ChangedArea(shown, closedGrab).width(), 1700);
    EXPECT_EQ(program.state(), QProcess::Running);

    StopProgram(program, environment);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}

namespace {

// An operator list the post-processing dock reads: one operator.
const QByteArray kAddonOperators =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE operators [\n<!ELEMENT operators (operator*)>\n]>\n"
    "<operators>\n<operator visible=\"1\" version=\"0\" name=\"C\" kernel=\"MP_calcPixelLocalContrast\" "
    "type=\"enhance\"><combo/><geometry/></operator>\n</operators>\n";

// The descriptor text of an add-on package "<name>.onaddon" made for this program, its operator list in "xml/".
QByteArray AddonDescriptor(const char* name)
{
    return "[Addon]\nname=" + QByteArray(name) + "\nfamily=2\nhash=" + QByteArray::number(kAddonPackageMark) +
           "\nmajorversion=" + QByteArray::number(ProgramVersion::Major) +
           "\nminorversion=" + QByteArray::number(ProgramVersion::Minor) +
           "\nbuildversion=" + QByteArray::number(ProgramVersion::Build) + "\nppxml=" + QByteArray(name) +
           ".xml\nxml=xml\n";
}

}  // namespace

// A message box shares the window's background and has no frame without a window manager: what changes is
// its icon, its text and its button, together at least this large.
const QSize kBoxInk(200, 40);

TEST(StartupLook, AddonInformationOpensFromTheAddonsMenu)
{
    for (const bool withAddon : {false, true}) {
        SCOPED_TRACE(withAddon);
        QTemporaryDir root;
        const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
        const QString addons = ProgramDataFolder(environment) + QStringLiteral("Addons/");
        if (withAddon) {
            ASSERT_TRUE(WriteTextFile(addons + QStringLiteral("winter.onaddon"), AddonDescriptor("winter")));
            ASSERT_TRUE(WriteTextFile(addons + QStringLiteral("xml/winter.xml"), kAddonOperators));
            ASSERT_TRUE(WriteTextFile(addons + QStringLiteral("winter.ini"),
                                      "Amount=2\nname0=" + (addons + QStringLiteral("winter.onaddon")).toUtf8() +
                                          "\nsize0=" + QByteArray::number(AddonDescriptor("winter").size()) +
                                          "\nremove0=true\nchecksize0=true\nname1=" +
                                          (addons + QStringLiteral("xml/winter.xml")).toUtf8() +
                                          "\nsize1=" + QByteArray::number(kAddonOperators.size()) +
                                          "\nremove1=true\nchecksize1=true\n"));
        }
        QProcess program;
        SShownProgram started;
        const std::string prefix = withAddon ? "addoninfo-one" : "addoninfo";
        ASSERT_NO_FATAL_FAILURE(StartShown(program, environment, prefix, started));

        // "Add-ons", the fifth title; its entries: "Import add-on", "Remove add-on", "Add-on information".
        QRect menu;
        ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, 4, 2, prefix, menu));
        const QRect box = WaitForCentredBox(environment, started, kBoxInk, prefix + "-box.png");
        ASSERT_FALSE(box.isEmpty());
        EXPECT_NEAR(box.center().x(), started.window.center().x(), started.window.width() / 8);
        ASSERT_TRUE(PressKey(environment, "Return"));
        EXPECT_TRUE(WaitForCentreRestored(environment, started, prefix + "-closed.png"));
        EXPECT_EQ(program.state(), QProcess::Running);

        StopProgram(program, environment);
        const QByteArray log = ReadTextFile(StartupLogPath(environment));
        EXPECT_TRUE(log.contains("Loading Addons...\n" + (withAddon ? QByteArray(" Addon 'winter' accepted\n") : QByteArray()) +
                                 QByteArray(61, '_') + "\n"))
            << log.constData();
        if (withAddon) {
            EXPECT_TRUE(log.contains("Addon XML " + (addons + QStringLiteral("xml/winter.xml")).toUtf8() + " successful"))
                << log.constData();
        }
        ExpectStartupLogCleanAndNoHomeFolders(environment);
    }
}

TEST(StartupLook, AddonsAreImportedAndRemovedThroughTheirMenu)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    const QString package = root.path() + QStringLiteral("/package/winter.onaddon");
    ASSERT_TRUE(WriteTextFile(package, AddonDescriptor("winter")));
    ASSERT_TRUE(WriteTextFile(root.path() + QStringLiteral("/package/xml/winter.xml"), kAddonOperators));
    const QString data = ProgramDataFolder(environment);
    QProcess program;
    SShownProgram started;
    ASSERT_NO_FATAL_FAILURE(StartShown(program, environment, "addonimport", started));

    // "Remove add-on" with nothing installed: a warning, closed with Return.
    QRect menu;
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, 4, 1, "addonremove", menu));
    ASSERT_FALSE(WaitForCentredBox(environment, started, kBoxInk, "addonremove-box.png").isEmpty());
    ASSERT_TRUE(PressKey(environment, "Return"));
    ASSERT_TRUE(WaitForCentreRestored(environment, started, "addonremove-closed.png"));

    // "Import add-on": the file dialog; Escape imports nothing.
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, 4, 0, "addonimport-escape", menu));
    ASSERT_FALSE(WaitForCentredBox(environment, started, QSize(300, 200), "addonimport-escape-dialog.png").isEmpty());
    ASSERT_TRUE(PressKey(environment, "Escape"));
    ASSERT_TRUE(WaitForCentreRestored(environment, started, "addonimport-escape-closed.png"));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Addons")));

    // Again, the package's path typed into the dialog's file name field and Return: imported.
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(environment, started, 4, 0, "addonimport", menu));
    ASSERT_FALSE(WaitForCentredBox(environment, started, QSize(300, 200), "addonimport-dialog.png").isEmpty());
    ASSERT_TRUE(TypeText(environment, package));
    ASSERT_TRUE(PressKey(environment, "Return"));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(data + QStringLiteral("Addons/winter.ini")) && clock.elapsed() < 15000)
        QThread::msleep(100);
    for (const char* installed : {"Addons/winter.onaddon", "Addons/winter.ini", "Addons/xml/winter.xml"})
        EXPECT_TRUE(QFileInfo::exists(data + QLatin1String(installed))) << installed;
    // The "Addon importiert" box over the window, closed with Return.
    ASSERT_FALSE(WaitForCentredBox(environment, started, kBoxInk, "addonimport-box.png").isEmpty());
    ASSERT_TRUE(PressKey(environment, "Return"));
    EXPECT_TRUE(WaitForCentreRestored(environment, started, "addonimport-closed.png"));
    EXPECT_EQ(program.state(), QProcess::Running);

    StopProgram(program, environment);
    EXPECT_EQ(IniValue(data + QStringLiteral("statistic.ini"), QStringLiteral("m_iAddonImported")).toInt(), 1);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}

namespace {

// The right part of the window where the post-processing dock sits, inside its frame.
QRect DockColumn(const QRect& window)
{
    return QRect(window.right() - window.width() / 6, window.top(), window.width() / 6 - 20, window.height());
}

// Whether c is darker than ground in every channel by more than the shade between a group's fill and the
// window's background.
bool Darker(QRgb c, QRgb ground)
{
    return qRed(c) + 12 <= qRed(ground) && qGreen(c) + 12 <= qGreen(ground) && qBlue(c) + 12 <= qBlue(ground);
}

// Whether row y of area is a frame line: nearly all of it darker than the area's ground in every channel.
bool DarkRow(const QImage& grab, const QRect& area, QRgb ground, int y)
{
    int dark = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        const QRgb c = grab.pixel(x, y);
        if (Darker(c, ground)) ++dark;
    }
    return dark >= area.width() * 9 / 10;
}

// The dock's mode buttons ("Finish", "Expert") are the first row, below the menu and tool bars, that is
// filled across most of the dock column in a colour a shade off the bars' ground, split by that ground; the
// right one is "Expert". Its centre, or a null point when the grab shows no such row.
QPoint ExpertButton(const QImage& grab, const QRect& window)
{
    const QRect column = DockColumn(window);
    const QRgb ground = MostFrequentColour(grab, QRect(column.left(), window.top(), column.width(), 60)).first;
    for (int y = MenuBarBand(window).bottom() + 1; y < window.top() + window.height() / 3; ++y) {
        const std::vector<std::pair<int, int>> runs =
            InkSpans(column.left(), column.right(), 1, [&](int x) {
                const QRgb c = grab.pixel(x, y);
                return Differs(c, ground, 12) && !Differs(c, ground, 90);
            });
        if (runs.size() < 2) continue;
        const auto& [first, last] = runs.back();
        if (last - first >= column.width() / 3) return QPoint((first + last) / 2, y + 10);
    }
    return QPoint();
}

// The filter search field of the expert page: the first frame of two dark lines in the dock column, 18 to 32
// rows apart, empty inside, with the catalogue's lines of text under it.
// Its inner area, empty when none shows.
QRect SearchField(const QImage& grab, const QRect& window, int below)
{
    const QRect column = DockColumn(window);
    const QRgb ground = MostFrequentColour(grab, column).first;
    int previous = -1;
    for (int y = below; y < window.bottom() - 40; ++y) {
        if (!DarkRow(grab, column, ground, y)) continue;
        if (previous >= 0 && y - previous >= 18 && y - previous <= 32) {
            // An empty field: its middle rows are one colour right of the magnifier icon (the favourite buttons
            // above it are split by dark lines and carry stars, a group's title carries text).
            const int middle = (previous + y) / 2;
            const QRgb inside = grab.pixel(column.center().x(), middle);
            bool empty = true;
            for (int r = middle - 3; r <= middle + 3 && empty; ++r)
                for (int x = column.left() + 20; x <= column.right() - 20 && empty; ++x)
                    empty = !Differs(grab.pixel(x, r), inside, 30);
            // The whole catalogue lists under it: ink in most rows, but in a small share of each (a picture
            // fills its rows).
            const QRect below(column.left(), y + 3, column.width() - 20, 120);
            const QRgb listGround = MostFrequentColour(grab, below).first;
            int textRows = 0;
            for (int r = below.top(); r <= below.bottom(); ++r) {
                int ink = 0;
                for (int x = below.left(); x <= below.right(); ++x) ink += Differs(grab.pixel(x, r), listGround, 150);
                if (ink > 0 && ink < below.width() * 2 / 5) ++textRows;
            }
            const bool textLines = textRows >= below.height() / 2;
            if (empty && textLines) return QRect(column.left(), previous + 1, column.width(), y - previous - 1);
        }
        previous = y + 1 < grab.height() && DarkRow(grab, column, ground, y + 1) ? -1 : y;
    }
    return QRect();
}

// Mean absolute difference per channel between two grabs over area.
double MeanDifference(const QImage& a, const QImage& b, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * area.width() * area.height());
}

// Everything the program has written to its standard output so far, appended to out.
void DrainOutput(QProcess& program, QByteArray& out)
{
    while (program.waitForReadyRead(200)) out += program.readAllStandardOutput();
    out += program.readAllStandardOutput();
}

}  // namespace

// The texture operators draw on the loaded system textures in the running program: each one found through
// the expert page's search and double-clicked runs without error and changes the photo.
TEST(StartupLook, TextureOperatorsDrawInTheRunningProgram)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    QProcess program;
    QImage shown;
    QRect window;
    ASSERT_NO_FATAL_FAILURE(StartOnPhotoInEnglish(program, environment, root.path(), "textureops", &shown, &window));
    QByteArray output;
    DrainOutput(program, output);

    const QPoint expert = ExpertButton(shown, window);
    ASSERT_FALSE(expert.isNull());
    ASSERT_TRUE(ClickAt(environment, expert));
    QRect field;
    QImage page = GrabUntil(environment, "textureops-expert.png", [&](const QImage& grab) {
        field = SearchField(grab, window, expert.y() + 20);
        return !field.isEmpty();
    });
    ASSERT_FALSE(field.isEmpty());

    // The view between the docks, under the tool bar: the fitted photo lies around the window's middle.
    const QRect view(window.center() - QPoint(window.width() / 4, window.height() / 4),
                     QSize(window.width() / 2, window.height() / 2));
    // Snow comes last: on a photo this small its flakes cover the whole picture, and the brightening
    // operators would have nothing left to change after it.
    const struct
    {
        const char* name;
        const char* key;
    } operators[] = {{"Structure (puzzle)", "MP_calcPixelStructurePuzzle"},
                     {"Light frame", "MP_calcPixelLightBorder"},
                     {"Brush strokes", "MP_calcPixelPaintbrush"},
                     {"Analogue grain", "MP_calcPixelAnalogGrain"},
                     {"Snow", "MP_calcPixelSnow"}};
    for (const auto& op : operators) {
        SCOPED_TRACE(op.name);
        const std::string prefix = std::string("textureops-") + op.key;
        ASSERT_TRUE(ClickAt(environment, field.center()));
        ASSERT_TRUE(PressKey(environment, "ctrl+a"));
        ASSERT_TRUE(TypeText(environment, QString::fromLatin1(op.name)));
        // The list under the field shrinks to the one row found.
        const QRect list(field.left(), field.bottom() + 3, field.width(), 120);
        std::vector<std::pair<int, int>> rows;
        const QImage typed = GrabUntil(environment, (prefix + "-found.png").c_str(), [&](const QImage& grab) {
            rows = InkRowSpans(grab, list);
            return rows.size() == 1;
        });
        ASSERT_EQ(rows.size(), 1u);
        DrainOutput(program, output);
        const qsizetype mark = output.size();

        const QPoint row(list.left() + 30, (rows[0].first + rows[0].second) / 2);
        ASSERT_TRUE(DoubleClickAt(environment, row));
        const QByteArray runLine = QByteArray(op.key) + "/CPU/";
        QElapsedTimer clock;
        clock.start();
        while (!output.mid(mark).contains(runLine) && clock.elapsed() < 30000) DrainOutput(program, output);
        const QByteArray after = output.mid(mark);
        const qsizetype at = after.indexOf(runLine);
        ASSERT_GE(at, 0) << after.constData();
        const QByteArray line = after.mid(at, after.indexOf('\n', at) - at);
        EXPECT_TRUE(line.endsWith(",Err:0")) << line.constData();
        const QImage drawn = GrabUntil(environment, (prefix + "-drawn.png").c_str(), [&](const QImage& grab) {
            return MeanDifference(typed, grab, view) > 2.0;
        });
        EXPECT_GT(MeanDifference(typed, drawn, view), 2.0);
    }
    DrainOutput(program, output);
    EXPECT_FALSE(output.contains(",Err:-1\n")) << output.constData();
    EXPECT_EQ(program.state(), QProcess::Running);

    StopProgram(program, environment);
    // The photo shown during start-up loaded the set once (standard output goes to the start-up log until the
    // window shows); the operators found it loaded.
    const QByteArray startup = ReadTextFile(StartupLogPath(environment));
    EXPECT_EQ(startup.count(" - LoadAllTextures - Texture Memory: ") + output.count(" - LoadAllTextures - Texture Memory: "), 1)
        << startup.constData() << output.constData();
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}
