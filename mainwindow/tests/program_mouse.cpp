/*
 * Runs the real program as a separate process on an X display and checks it by screenshots.
 * ProgramEnvironment gives each run its own home, data, config, cache and temporary folders.
 * StartProgram launches the program and polls its startup log, and StopProgram ends it and
 * releases its single-instance memory. An external program grabs the screen, grabs are compared
 * pixel by pixel, and menu titles and entries are found as runs of ink, while xdotool moves,
 * clicks and types. StartShown records an SShownProgram that the later helpers compare against.
 */
#include "program_mouse.h"

#include "mainwindow_test_support.h"
#include "startup_steps.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSharedMemory>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

QString ScreenshotPath(const char* name)
{
    QDir().mkpath(QStringLiteral(TESSARO_SCREENSHOT_DIR));
    return QStringLiteral(TESSARO_SCREENSHOT_DIR "/") + QLatin1String(name);
}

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
    // Forced to the X11 platform plugin, since the screen grabber and xdotool act on that display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QProcessEnvironment InLanguage(QProcessEnvironment environment, const char* locale)
{
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        environment.insert(QLatin1String(name), QLatin1String(locale));
    // LANGUAGE is removed, so only the three variables set here decide the locale.
    environment.remove(QStringLiteral("LANGUAGE"));
    return environment;
}

QString ProgramDataFolder(const QProcessEnvironment& environment)
{
    return environment.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/tessaro/");
}

QImage GrabScreen(const QProcessEnvironment& environment, const char* name)
{
    QProcess grabber;
    grabber.setProcessEnvironment(environment);
    grabber.start(QStringLiteral(SCREEN_GRAB_PROGRAM), {ScreenshotPath(name)});
    // Waits at most 30 s; a timeout or a non-zero exit gives a null image, which callers treat as
    // failure.
    if (!grabber.waitForFinished(30000) || grabber.exitCode() != 0) return QImage();
    return QImage(ScreenshotPath(name));
}

QImage GrabUntil(const QProcessEnvironment& environment, const char* name,
                 const std::function<bool(const QImage&)>& done)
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

QRect ChangedArea(const QImage& before, const QImage& after, const QRect& region)
{
    // A null region means the whole image; any other region is clipped to the image so pixel reads
    // stay inside it.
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
    // right stays -1 when no pixel differed, which gives an empty rectangle. Otherwise the result
    // is the bounding box, e.g. changes at (10,5) and (20,8) give left 10, top 5, width 11 and
    // height 4.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Differs(QRgb a, QRgb b, int threshold)
{
    // The sum of absolute channel differences, from 0 to 765; e.g. grey 200 against grey 240 gives
    // 3 * 40 = 120, which is under a threshold of 150.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > threshold;
}

QString StartupLogPath(const QProcessEnvironment& environment)
{
    return ProgramDataFolder(environment) + QStringLiteral("startup.log");
}

QByteArray WaitForStartup(const QProcess& program, const QProcessEnvironment& environment)
{
    const QString log = StartupLogPath(environment);
    QElapsedTimer clock;
    clock.start();
    // Polls the log every 50 ms for the start line, for up to 60 s, and stops early if the process
    // is no longer running; the log is returned as it stands either way.
    while (!ReadTextFile(log).contains("\nStarting...\n") && clock.elapsed() < 60000 &&
           program.state() == QProcess::Running)
        QThread::msleep(50);
    return ReadTextFile(log);
}

void ExpectStartupLogCleanAndNoHomeFolders(const QProcessEnvironment& environment)
{
    const QByteArray log = ReadTextFile(StartupLogPath(environment));
    EXPECT_TRUE(log.contains("\nStarting...\n")) << log.constData();
    EXPECT_FALSE(log.contains("slot not available")) << log.constData();
    const QString home = environment.value(QStringLiteral("HOME"));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Tessaro Ondrel")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Ondrel Series")));
}

QByteArray StartProgram(QProcess& program, const QProcessEnvironment& environment, const QStringList& arguments,
                        const QString& folder)
{
    program.setProcessEnvironment(environment);
    if (!folder.isEmpty()) program.setWorkingDirectory(folder);
    program.start(QStringLiteral(TESSARO_PROGRAM), arguments);
    if (!program.waitForStarted()) return QByteArray();
    return WaitForStartup(program, environment);
}

void StopProgram(QProcess& program, const QProcessEnvironment& environment)
{
    program.terminate();
    program.waitForFinished(10000);
    // Sets this process's TMPDIR to the program's value before taking the single-instance key. It
    // then attaches to and detaches from that shared-memory segment, which on Unix lets Qt free a
    // segment whose owner was terminated.
    qputenv("TMPDIR", environment.value(QStringLiteral("TMPDIR")).toLocal8Bit());
    QSharedMemory segment;
    segment.setKey(Startup::SingleInstanceKey());
    if (segment.attach())
        segment.detach();
}

// A 20-pixel-high band that starts 2 pixels below the window's top, where the menu titles are
// searched.
QRect MenuBarBand(const QRect& window) { return QRect(window.left(), window.top() + 2, window.width(), 20); }

std::vector<std::pair<int, int>> InkSpans(int first, int last, int gap, const std::function<bool(int)>& ink)
{
    std::vector<std::pair<int, int>> spans;
    // lastInk starts gap + 1 before first, so ink at first opens a span. Ink within gap of the
    // previous ink joins its span; e.g. with gap 6, ink at 10..14 and 19..22 forms one span
    // 10..22, while ink at 30 starts a new one.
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

std::vector<std::pair<int, int>> MenuBarTextSpans(const QImage& grab, const QRect& window)
{
    const QRect band = MenuBarBand(window);
    // The band's most frequent colour is taken as its background, and a column counts as ink when
    // any of its pixels differs from that colour by more than 150.
    const QRgb ground = MostFrequentColour(grab, band).first;
    // With a gap of 6, the spaces between letters of one title merge into one span; titles must
    // lie further apart than that to count separately.
    return InkSpans(band.left(), band.right(), 6, [&](int x) {
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (Differs(grab.pixel(x, y), ground, 150)) return true;
        return false;
    });
}

std::vector<int> MenuBarTextRuns(const QImage& grab, const QRect& window)
{
    std::vector<int> runs;
    for (const auto& [first, last] : MenuBarTextSpans(grab, window)) runs.push_back(last - first + 1);
    return runs;
}

namespace {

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

bool XdoTool(const QProcessEnvironment& environment, const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

}  // namespace

QString MenuBarLanguage(const QImage& grab, const QRect& window)
{
    std::vector<int> runs = MenuBarTextRuns(grab, window);
    // Fewer than six runs cannot be matched against six titles, and only the first six runs count.
    if (runs.size() < 6) return QString();
    runs.resize(6);
    double runTotal = 0;
    for (int r : runs) runTotal += r;
    // Relative widths, so the check needs neither the exact font nor its size.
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
        // Adds up, for each of the six positions, the difference between the run's share of the
        // total run width and the title's share of its language's total. E.g. a run at 0.20
        // against a title at 0.18 adds 0.02, and the smallest sum wins.
        for (std::size_t i = 0; i < runs.size(); ++i) distance += std::abs(runs[i] / runTotal - widths[i] / total);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = QLatin1String(language.locale);
        }
    }
    return best;
}

std::vector<std::pair<int, int>> InkRowSpans(const QImage& grab, const QRect& area)
{
    const QRgb ground = MostFrequentColour(grab, area).first;
    // Rows are grouped with a gap of 4, so the pixel rows of one entry's text merge and the blank
    // rows between entries split them.
    return InkSpans(area.top(), area.bottom(), 4, [&](int y) {
        for (int x = area.left(); x <= area.right(); ++x)
            if (Differs(grab.pixel(x, y), ground, 150)) return true;
        return false;
    });
}

void StartShown(QProcess& program, const QProcessEnvironment& environment, const std::string& prefix,
                SShownProgram& out, const char* language)
{
    // The pointer rests in the screen's corner, off the window: left over on a tool button from an earlier
    // check, it would highlight the button in one grab and not in the next, and that change would be taken
    // for part of whatever the check opens.
    ASSERT_TRUE(XdoTool(environment, {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}));
    const QImage before = GrabScreen(environment, (prefix + "-before.png").c_str());
    ASSERT_FALSE(before.isNull());
    const QByteArray log = StartProgram(program, environment);
    ASSERT_TRUE(log.contains("\nStarting...\n")) << log.constData();
    // The window shows 2.5 s after the end of start-up.
    QThread::msleep(3500);
    out.shown = GrabScreen(environment, (prefix + "-window.png").c_str());
    ASSERT_FALSE(out.shown.isNull());
    // The window is the area that changed between the grab taken before start-up and this one.
    out.window = ChangedArea(before, out.shown);
    ASSERT_FALSE(out.window.isEmpty());
    ASSERT_EQ(MenuBarLanguage(out.shown, out.window), QString::fromLatin1(language));
}

bool ClickAt(const QProcessEnvironment& environment, const QPoint& at)
{
    return XdoTool(environment, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool DoubleClickAt(const QProcessEnvironment& environment, const QPoint& at)
{
    // Both clicks from one call: two calls can fall further apart than the double-click interval.
    return XdoTool(environment, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                                 QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                                 QStringLiteral("1")});
}

bool PressKey(const QProcessEnvironment& environment, const char* key)
{
    return XdoTool(environment, {QStringLiteral("key"), QString::fromLatin1(key)});
}

bool TypeText(const QProcessEnvironment& environment, const QString& text)
{
    // "--" so a text starting with "-" is typed, not read as an option.
    return XdoTool(environment, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                 QStringLiteral("--"), text});
}

void ClickMenuEntry(const QProcessEnvironment& environment, const SShownProgram& program, size_t title,
                    size_t entry, const std::string& prefix, QRect& menu)
{
    // Title spans come from the stored window grab, taken before any menu opened, not from a fresh
    // grab.
    const auto titles = MenuBarTextSpans(program.shown, program.window);
    ASSERT_GT(titles.size(), title);
    const QRect bar = MenuBarBand(program.window);
    const int titleWidth = titles[title].second - titles[title].first + 1;
    ASSERT_TRUE(ClickAt(environment, QPoint((titles[title].first + titles[title].second) / 2, bar.center().y())));

    // The menu opens below its title: the changes well below the bar give its columns and its bottom, the
    // first row changed across most of those columns its top (above it only the title's highlight changed).
    const QRect belowBar(program.window.left(), bar.bottom() + 30, program.window.width(),
                         program.window.bottom() - bar.bottom() - 30);
    const QImage menuGrab = GrabUntil(environment, (prefix + "-menu.png").c_str(), [&](const QImage& grab) {
        // Waits until something wider than the title has changed at least 30 pixels below the bar.
        return ChangedArea(program.shown, grab, belowBar).width() > titleWidth;
    });
    menu = ChangedArea(program.shown, menuGrab, belowBar);
    ASSERT_GT(menu.width(), titleWidth);
    for (int y = program.window.top(); y < menu.top(); ++y) {
        int changed = 0;
        for (int x = menu.left(); x <= menu.right(); ++x) changed += menuGrab.pixel(x, y) != program.shown.pixel(x, y);
        // A row where more than half the menu's columns changed marks the menu's top; narrower
        // changes above it, such as the title highlight, are passed over.
        if (changed > menu.width() / 2) {
            menu.setTop(y);
            break;
        }
    }
    // Inset by 3 pixels on each side, so the menu's border is not taken as ink.
    const auto entries = InkRowSpans(menuGrab, menu.adjusted(3, 3, -3, -3));
    ASSERT_GT(entries.size(), entry);
    // Clicks one third of the way across the menu, in the vertical middle of the chosen entry's
    // row span.
    ASSERT_TRUE(ClickAt(environment, QPoint(menu.left() + menu.width() / 3,
                                            (entries[entry].first + entries[entry].second) / 2)));
}

QRect CentreOf(const QRect& window)
{
    // The middle half of the window in each direction, e.g. an 800 x 600 window at (0,0) gives a
    // 400 x 300 area at (200,150).
    return QRect(window.left() + window.width() / 4, window.top() + window.height() / 4, window.width() / 2,
                 window.height() / 2);
}

QRect WaitForCentredBox(const QProcessEnvironment& environment, const SShownProgram& started, const QSize& minimum,
                        const std::string& name)
{
    const QRect centre = CentreOf(started.window);
    const QImage grab = GrabUntil(environment, name.c_str(), [&](const QImage& candidate) {
        const QRect area = ChangedArea(started.shown, candidate, centre);
        return area.width() >= minimum.width() && area.height() >= minimum.height();
    });
    // Checked again on the final grab, because GrabUntil returns its last grab even on timeout; an
    // empty rectangle means no box of the minimum size appeared.
    const QRect area = grab.isNull() ? QRect() : ChangedArea(started.shown, grab, centre);
    return area.width() >= minimum.width() && area.height() >= minimum.height() ? area : QRect();
}

bool WaitForCentreRestored(const QProcessEnvironment& environment, const SShownProgram& started,
                           const std::string& name)
{
    const QRect centre = CentreOf(started.window);
    const QImage grab = GrabUntil(environment, name.c_str(), [&](const QImage& candidate) {
        return ChangedArea(started.shown, candidate, centre).isEmpty();
    });
    // True only when the centre matches the first window grab again, that is, when the box shown
    // there has closed.
    return !grab.isNull() && ChangedArea(started.shown, grab, centre).isEmpty();
}
