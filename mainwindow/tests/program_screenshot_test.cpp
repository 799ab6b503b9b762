// How start-up looks on a real (virtual) display: the splash screen and the real program's window.
#include "mainwindow_test_support.h"
#include "startup_steps.h"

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

// The bounding box of the pixels that differ between two grabs of the same size (only those inside region,
// when one is given).
QRect ChangedArea(const QImage& before, const QImage& after, const QRect& region = QRect())
{
    const QRect inside = region.isNull() ? after.rect() : region.intersected(after.rect());
    int left = after.width(), top = after.height(), right = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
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

// A fresh home and temporary folder under root for a program started by a test, on the X display.
QProcessEnvironment ProgramEnvironment(const QString& root)
{
    const QString home = root + QStringLiteral("/home");
    const QString tmp = root + QStringLiteral("/tmp");
    QDir().mkpath(home);
    QDir().mkpath(tmp);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("TMPDIR"), tmp);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// The whole screen, saved under the screenshot folder as `name`; a null image when the grab failed.
QImage GrabScreen(const QProcessEnvironment& environment, const char* name)
{
    QProcess grabber;
    grabber.setProcessEnvironment(environment);
    grabber.start(QStringLiteral(SCREEN_GRAB_PROGRAM), {ScreenshotPath(name)});
    if (!grabber.waitForFinished(30000) || grabber.exitCode() != 0) return QImage();
    return QImage(ScreenshotPath(name));
}

// The start-up log in the program's user folder, below the XDG data folder.
QString StartupLogPath(const QProcessEnvironment& environment)
{
    return environment.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/tessaro/startup.log");
}

// Waits (at most a minute) until the program's start-up log says it has started; the log's text.
QByteArray WaitForStartup(const QProcess& program, const QProcessEnvironment& environment)
{
    const QString log = StartupLogPath(environment);
    QElapsedTimer clock;
    clock.start();
    while (!ReadTextFile(log).contains("\nStarting...\n") && clock.elapsed() < 60000 &&
           program.state() == QProcess::Running)
        QThread::msleep(50);
    return ReadTextFile(log);
}

// After a run: every command's slot was found or its command disabled, and the program kept its files in the
// XDG data folder, never in the folders older versions made directly in the home folder.
void ExpectStartupLogCleanAndNoHomeFolders(const QProcessEnvironment& environment)
{
    const QByteArray log = ReadTextFile(StartupLogPath(environment));
    EXPECT_TRUE(log.contains("\nStarting...\n")) << log.constData();
    EXPECT_FALSE(log.contains("slot not available")) << log.constData();
    const QString home = environment.value(QStringLiteral("HOME"));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Tessaro Ondrel")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Ondrel Series")));
}

// The environment with the session language set to locale (e.g. "en_GB.UTF-8"), as a desktop session sets it.
QProcessEnvironment InLanguage(QProcessEnvironment environment, const char* locale)
{
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        environment.insert(QLatin1String(name), QLatin1String(locale));
    environment.remove(QStringLiteral("LANGUAGE"));
    return environment;
}

// The menu-bar titles in the order the main window adds its menus.
struct SMenuTitles
{
    const char* locale;
    std::vector<const char*> titles;
};
const SMenuTitles kMenuTitles[] = {
    {"de_DE", {"Datei", "Bearbeiten", "Ansicht", "Extras", "Addons", "Information"}},
    {"en_GB", {"File", "Edit", "View", "Tools", "Add-ons", "Information"}},
    {"fr_FR", {"Fichier", "Édition", "Affichage", "Outils", "Modules", "Informations"}},
};

// Whether two colours differ by more than threshold, summed over the three channels.
bool Differs(QRgb a, QRgb b, int threshold)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > threshold;
}

// The band of the menu bar at the window's top edge in a grab.
QRect MenuBarBand(const QRect& window) { return QRect(window.left(), window.top() + 2, window.width(), 20); }

// The spans (first, last) of the positions from first to last where ink holds, spans less than gap + 1
// positions apart joined.
template <typename Ink>
std::vector<std::pair<int, int>> InkSpans(int first, int last, int gap, Ink ink)
{
    std::vector<std::pair<int, int>> spans;
    int start = -1, lastInk = first - gap - 1;
    for (int i = first; i <= last; ++i) {
        if (!ink(i)) continue;
        if (i - lastInk > gap) {
            if (start >= 0) spans.emplace_back(start, lastInk);
            start = i;
        }
        lastInk = i;
    }
    if (start >= 0) spans.emplace_back(start, lastInk);
    return spans;
}

// The column spans of the text runs across the menu bar in a grab: columns holding text, with runs apart by
// at least 6 pixels (the gap between two menu titles).
std::vector<std::pair<int, int>> MenuBarTextSpans(const QImage& grab, const QRect& window)
{
    const QRect band = MenuBarBand(window);
    const QRgb ground = MostFrequentColour(grab, band).first;
    return InkSpans(band.left(), band.right(), 6, [&](int x) {
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (Differs(grab.pixel(x, y), ground, 150)) return true;
        return false;
    });
}

// The widths of those runs.
std::vector<int> MenuBarTextRuns(const QImage& grab, const QRect& window)
{
    std::vector<int> runs;
    for (const auto& [first, last] : MenuBarTextSpans(grab, window)) runs.push_back(last - first + 1);
    return runs;
}

// The language whose menu titles match the menu bar of the grab best, by the titles' relative widths (so the
// check needs neither the exact font nor its size); "" when the bar does not show the six titles.
QString MenuBarLanguage(const QImage& grab, const QRect& window)
{
    std::vector<int> runs = MenuBarTextRuns(grab, window);
    if (runs.size() < 6) return QString();
    runs.resize(6);
    double runTotal = 0;
    for (int r : runs) runTotal += r;
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    QString best;
    double bestDistance = 1e9;
    for (const SMenuTitles& language : kMenuTitles) {
        std::vector<double> widths;
        double total = 0;
        for (const char* title : language.titles) {
            widths.push_back(metrics.boundingRect(QString::fromUtf8(title)).width());
            total += widths.back();
        }
        double distance = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) distance += std::abs(runs[i] / runTotal - widths[i] / total);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = QLatin1String(language.locale);
        }
    }
    return best;
}

// The main window takes about 80 % of the screen, centred.
void ExpectCentredWindow(const QRect& window, const QSize& screen)
{
    EXPECT_NEAR(double(window.width()) / screen.width(), 0.8, 0.05);
    EXPECT_NEAR(double(window.height()) / screen.height(), 0.8, 0.05);
    EXPECT_NEAR(window.center().x(), screen.width() / 2, screen.width() / 20);
    EXPECT_NEAR(window.center().y(), screen.height() / 2, screen.height() / 20);
}

// Ends the program; one ended by a signal leaves its single-instance segment behind, which is dropped.
void StopProgram(QProcess& program, const QProcessEnvironment& environment)
{
    program.terminate();
    program.waitForFinished(10000);
    qputenv("TMPDIR", environment.value(QStringLiteral("TMPDIR")).toLocal8Bit());
    QSharedMemory segment;
    segment.setKey(Startup::SingleInstanceKey());
    if (segment.attach())
        segment.detach();
}

// Moves the X pointer of the test's display to at and presses and releases the left button there: real
// pointer events, as a user's mouse makes them.
bool ClickAt(const QProcessEnvironment& environment, const QPoint& at)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                              QString::number(at.x()), QString::number(at.y()),
                                              QStringLiteral("click"), QStringLiteral("1")});
    return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// Grabs the screen every 300 ms (for at most 15 s) until done accepts the grab; the last grab.
template <typename Done>
QImage GrabUntil(const QProcessEnvironment& environment, const char* name, Done done)
{
    QElapsedTimer clock;
    clock.start();
    QImage grab;
    do {
        QThread::msleep(300);
        grab = GrabScreen(environment, name);
    } while (!grab.isNull() && !done(grab) && clock.elapsed() < 15000);
    return grab;
}

// The row spans (first, last) of area holding ink (colours far from the area's most frequent one), runs less
// than 4 rows apart joined: the entries of an opened menu, icon and text together.
std::vector<std::pair<int, int>> InkRowSpans(const QImage& grab, const QRect& area)
{
    const QRgb ground = MostFrequentColour(grab, area).first;
    return InkSpans(area.top(), area.bottom(), 4, [&](int y) {
        for (int x = area.left(); x <= area.right(); ++x)
            if (Differs(grab.pixel(x, y), ground, 150)) return true;
        return false;
    });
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

// The real program in an English session, started and grabbed once its main window shows.
struct SShownProgram
{
    QImage shown;   // the screen with the main window
    QRect window;   // the main window's area on it
};
void StartInEnglish(QProcess& program, const QProcessEnvironment& environment, const std::string& prefix,
                    SShownProgram& out)
{
    const QImage before = GrabScreen(environment, (prefix + "-before.png").c_str());
    ASSERT_FALSE(before.isNull());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESSARO_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    const QByteArray log = WaitForStartup(program, environment);
    ASSERT_TRUE(log.contains("\nStarting...\n")) << log.constData();
    // The window shows 2.5 s after the end of start-up.
    QThread::msleep(3500);
    out.shown = GrabScreen(environment, (prefix + "-window.png").c_str());
    ASSERT_FALSE(out.shown.isNull());
    out.window = ChangedArea(before, out.shown);
    ASSERT_FALSE(out.window.isEmpty());
    ASSERT_EQ(MenuBarLanguage(out.shown, out.window), QStringLiteral("en_GB"));
}

// Opens menu number `title` of the menu bar and clicks its entry number `entry` (counted among the rows with
// ink, separators not counted), both with the real pointer and found in the grabs; `menu` is the opened
// menu's area.
void ClickMenuEntry(const QProcessEnvironment& environment, const SShownProgram& program, size_t title,
                    size_t entry, const std::string& prefix, QRect& menu)
{
    const auto titles = MenuBarTextSpans(program.shown, program.window);
    ASSERT_GE(titles.size(), 6u);
    const QRect bar = MenuBarBand(program.window);
    const int titleWidth = titles[title].second - titles[title].first + 1;
    ASSERT_TRUE(ClickAt(environment, QPoint((titles[title].first + titles[title].second) / 2, bar.center().y())));

    // The menu opens below its title: the changes well below the bar give its columns and its bottom, the
    // first row changed across most of those columns its top (above it only the title's highlight changed).
    const QRect belowBar(program.window.left(), bar.bottom() + 30, program.window.width(),
                         program.window.bottom() - bar.bottom() - 30);
    const QImage menuGrab = GrabUntil(environment, (prefix + "-menu.png").c_str(), [&](const QImage& grab) {
        return ChangedArea(program.shown, grab, belowBar).width() > titleWidth;
    });
    menu = ChangedArea(program.shown, menuGrab, belowBar);
    ASSERT_GT(menu.width(), titleWidth);
    for (int y = program.window.top(); y < menu.top(); ++y) {
        int changed = 0;
        for (int x = menu.left(); x <= menu.right(); ++x) changed += menuGrab.pixel(x, y) != program.shown.pixel(x, y);
        if (changed > menu.width() / 2) {
            menu.setTop(y);
            break;
        }
    }
    const auto entries = InkRowSpans(menuGrab, menu.adjusted(3, 3, -3, -3));
    ASSERT_GT(entries.size(), entry);
    ASSERT_TRUE(ClickAt(environment, QPoint(menu.left() + menu.width() / 3,
                                            (entries[entry].first + entries[entry].second) / 2)));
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
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESSARO_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    const QByteArray log = WaitForStartup(program, environment);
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

// Clicks the menu title `index` (counted from 0) in its middle and waits for the menu. The menu opens below
// its title: the changes well below the bar give its columns and its bottom, the first row changed across
// most of those columns its top (above it only the title's highlight changed). The menu's rectangle (empty
// when it did not open) and the grab that shows it.
QRect OpenMenu(const QProcessEnvironment& environment, const QImage& shown, const QRect& window, int index,
               const char* grabName, QImage* menuGrab)
{
    const auto titles = MenuBarTextSpans(shown, window);
    if (int(titles.size()) <= index) return QRect();
    const QRect bar = MenuBarBand(window);
    const int titleWidth = titles[index].second - titles[index].first + 1;
    if (!ClickAt(environment, QPoint((titles[index].first + titles[index].second) / 2, bar.center().y())))
        return QRect();
    const QRect belowBar(window.left(), bar.bottom() + 30, window.width(), window.bottom() - bar.bottom() - 30);
    *menuGrab = GrabUntil(environment, grabName, [&](const QImage& grab) {
        return ChangedArea(shown, grab, belowBar).width() > titleWidth;
    });
    QRect menu = ChangedArea(shown, *menuGrab, belowBar);
    if (menu.width() <= titleWidth) return QRect();
    for (int y = window.top(); y < menu.top(); ++y) {
        int changed = 0;
        for (int x = menu.left(); x <= menu.right(); ++x) changed += menuGrab->pixel(x, y) != shown.pixel(x, y);
        if (changed > menu.width() / 2) {
            menu.setTop(y);
            break;
        }
    }
    return menu;
}

// Presses and releases a key on the test's display through the X server.
bool KeyPress(const QProcessEnvironment& environment, const char* key)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)});
    return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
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

// Starts the program on photo.jpg of folder, named as a user in the photo's folder names it: relative to
// the working folder, which the program leaves for its own. The start-up log; empty when it did not start.
QByteArray StartOnQuadrantPhoto(QProcess& program, const QProcessEnvironment& environment, const QString& folder)
{
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(TESSARO_PROGRAM), {QStringLiteral("photo.jpg")});
    if (!program.waitForStarted()) return QByteArray();
    return WaitForStartup(program, environment);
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

TEST(StartupLook, TheRealProgramShowsAPhotoFromItsCommandLine)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");

    ASSERT_FALSE(SaveQuadrantPhoto(root.path()).isEmpty());

    const QImage before = GrabScreen(environment, "photo-before.png");
    ASSERT_FALSE(before.isNull());

    QProcess program;
    const QByteArray log = StartOnQuadrantPhoto(program, environment, root.path());
    ASSERT_TRUE(log.contains("\nStarting...\n")) << log.constData();

    QImage after;
    QRect window;
    SPatch quadrants[4];
    const bool shown = WaitForQuadrantPhoto(program, environment, before, &after, &window, quadrants);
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
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TESSARO_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted());
        const QByteArray log = WaitForStartup(program, environment);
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
    ASSERT_NO_FATAL_FAILURE(StartInEnglish(program, environment, "rawformat", started));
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
    ASSERT_NO_FATAL_FAILURE(StartInEnglish(program, environment, "rawdevelopment", started));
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
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(xdotool.waitForFinished(10000));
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

TEST(StartupLook, RawAdjustWindowOpensFromTheEditMenu)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = InLanguage(ProgramEnvironment(root.path()), "en_GB.UTF-8");
    ASSERT_FALSE(SaveQuadrantPhoto(root.path()).isEmpty());
    const QImage before = GrabScreen(environment, "rawadjust-before.png");
    ASSERT_FALSE(before.isNull());

    QProcess program;
    const QByteArray log = StartOnQuadrantPhoto(program, environment, root.path());
    ASSERT_TRUE(log.contains("\nStarting...\n")) << log.constData();
    QImage shown;
    QRect window;
    SPatch quadrants[4];
    ASSERT_TRUE(WaitForQuadrantPhoto(program, environment, before, &shown, &window, quadrants));
    ASSERT_EQ(MenuBarLanguage(shown, window), QStringLiteral("en_GB"));

    // "Edit", the second title; its first entry is "RAW adjustment window".
    QImage menuGrab;
    const QRect menu = OpenMenu(environment, shown, window, 1, "rawadjust-menu.png", &menuGrab);
    ASSERT_FALSE(menu.isEmpty());
    const auto entries = InkRowSpans(menuGrab, menu.adjusted(3, 3, -3, -3));
    ASSERT_GE(entries.size(), 2u);
    ASSERT_TRUE(ClickAt(environment, QPoint(menu.left() + menu.width() / 3, (entries[0].first + entries[0].second) / 2)));

    // The window of this 1920 x 1080 screen's rule: 1727 x 971.
    const QImage dialogGrab = GrabUntil(environment, "rawadjust-window.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab).width() >= 1700;
    });
    const QRect dialog = ChangedArea(shown, dialogGrab);
    EXPECT_NEAR(dialog.width(), 1727, 4);
    EXPECT_NEAR(dialog.height(), 971, 4);

    // Escape closes it without a development (no preview calculation is running).
    ASSERT_TRUE(KeyPress(environment, "Escape"));
    const QImage closedGrab = GrabUntil(environment, "rawadjust-closed.png", [&](const QImage& grab) {
        return ChangedArea(shown, grab).width() < 1700;
    });
    EXPECT_LT(ChangedArea(shown, closedGrab).width(), 1700);
    EXPECT_EQ(program.state(), QProcess::Running);

    StopProgram(program, environment);
    ExpectStartupLogCleanAndNoHomeFolders(environment);
}
