#pragma once

// Driving the real program on the test's X display as a user does: start it in a fresh user folder, grab the
// screen, find menus and boxes in the grabs, and send real pointer and key events (xdotool). Positions always
// come from the grabs, never from fixed coordinates.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The path of a grab named `name` in the screenshot folder (made when missing).
QString ScreenshotPath(const char* name);

// A fresh home, XDG folders and temporary folder under root for a program started by a test, on the X display.
QProcessEnvironment ProgramEnvironment(const QString& root);
// The environment with the session language set to locale (e.g. "en_GB.UTF-8"), as a desktop session sets it.
QProcessEnvironment InLanguage(QProcessEnvironment environment, const char* locale);
// The program's user data folder in that environment, ending in "/".
QString ProgramDataFolder(const QProcessEnvironment& environment);

// The whole screen, saved under the screenshot folder as `name`; a null image when the grab failed.
QImage GrabScreen(const QProcessEnvironment& environment, const char* name);
// Grabs the screen every 300 ms (for at most 15 s) until done accepts the grab; the last grab.
QImage GrabUntil(const QProcessEnvironment& environment, const char* name,
                 const std::function<bool(const QImage&)>& done);

// The bounding box of the pixels that differ between two grabs of the same size (only those inside region,
// when one is given).
QRect ChangedArea(const QImage& before, const QImage& after, const QRect& region = QRect());
// Whether two colours differ by more than threshold, summed over the three channels.
bool Differs(QRgb a, QRgb b, int threshold);

// The start-up log in the program's user folder; waits (at most a minute) until it says the program has
// started and returns its text.
QString StartupLogPath(const QProcessEnvironment& environment);
QByteArray WaitForStartup(const QProcess& program, const QProcessEnvironment& environment);
// After a run: every command's slot was found or its command disabled, and the program kept its files in the
// XDG data folder, never in the folders older versions made directly in the home folder.
void ExpectStartupLogCleanAndNoHomeFolders(const QProcessEnvironment& environment);

// Starts the real program with arguments in folder (the test's working folder when empty) and waits for the
// end of its start-up; the start-up log, empty when it did not start.
QByteArray StartProgram(QProcess& program, const QProcessEnvironment& environment,
                        const QStringList& arguments = {}, const QString& folder = QString());
// Ends the program; one ended by a signal leaves its single-instance segment behind, which is dropped.
void StopProgram(QProcess& program, const QProcessEnvironment& environment);

// The band of the menu bar at the window's top edge in a grab.
QRect MenuBarBand(const QRect& window);
// The spans (first, last) of the positions from first to last where ink holds, spans less than gap + 1
// positions apart joined.
std::vector<std::pair<int, int>> InkSpans(int first, int last, int gap, const std::function<bool(int)>& ink);
// The column spans of the menu titles in a grab (runs of columns holding text, at least 6 pixels apart) and
// their widths.
std::vector<std::pair<int, int>> MenuBarTextSpans(const QImage& grab, const QRect& window);
std::vector<int> MenuBarTextRuns(const QImage& grab, const QRect& window);
// The language whose menu titles match the menu bar of the grab best, by the titles' relative widths;
// "" when the bar does not show the six titles.
QString MenuBarLanguage(const QImage& grab, const QRect& window);
// The row spans (first, last) of area holding ink (colours far from the area's most frequent one), runs less
// than 4 rows apart joined: the entries of an opened menu, icon and text together.
std::vector<std::pair<int, int>> InkRowSpans(const QImage& grab, const QRect& area);

// The real program as shown: the screen with its main window and the window's area on it.
struct SShownProgram
{
    QImage shown;
    QRect window;
};
// Starts the program with an empty screen behind it and waits until its main window shows in the session
// language of the environment (checked against the menu titles of language, e.g. "en_GB").
void StartShown(QProcess& program, const QProcessEnvironment& environment, const std::string& prefix,
                SShownProgram& out, const char* language = "en_GB");

// Real input on the test's display. ClickAt moves the pointer to at and clicks the left button, DoubleClickAt
// double-clicks it there; PressKey
// presses and releases one key by its X name ("Return", "Escape"); TypeText types text key by key.
bool ClickAt(const QProcessEnvironment& environment, const QPoint& at);
bool DoubleClickAt(const QProcessEnvironment& environment, const QPoint& at);
bool PressKey(const QProcessEnvironment& environment, const char* key);
bool TypeText(const QProcessEnvironment& environment, const QString& text);

// Opens menu number `title` of the menu bar (counted from 0) and clicks its entry number `entry` (counted among
// the rows with ink, separators not counted), both with the real pointer and found in the grabs; `menu` gets
// the opened menu's area.
void ClickMenuEntry(const QProcessEnvironment& environment, const SShownProgram& program, size_t title,
                    size_t entry, const std::string& prefix, QRect& menu);

// The middle half of the main window, where boxes and dialogs open.
QRect CentreOf(const QRect& window);
// Waits until a box or dialog at least minimum in size opened in the middle of the window (the area there that
// changed against the grab of `started`); its area, empty when none opened.
QRect WaitForCentredBox(const QProcessEnvironment& environment, const SShownProgram& started, const QSize& minimum,
                        const std::string& name);
// Waits until the middle of the window looks as in the grab of `started` again; true when it does.
bool WaitForCentreRestored(const QProcessEnvironment& environment, const SShownProgram& started,
                           const std::string& name);
