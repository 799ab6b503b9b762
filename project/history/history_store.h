#pragma once

// The history of loaded image sets and saved projects: one small ini file per event ("hist_%09d.ini") with a
// thumbnail of the result as it was shown ("image_%09d.png") in the folder "History/" of the per-user folder,
// and "index.ini" holding the number of the last entry written.
//
// The store keeps nothing in memory: every reader opens the entry file anew and answers its default when the
// file or the key is missing. Entry files are text the user can edit, so every walk is bounded by what the
// folder and the file actually hold, never by a number read from them. GUI thread.

#include <QSize>
#include <QString>
#include <QStringList>

class CHistoryStore
{
public:
    static constexpr int ProjectEntryLimit = 100;
    static constexpr int ImageEntryLimit = 250;
    // The largest entry number the nine-digit file names can hold; the writer writes nothing beyond it.
    static constexpr int MaxEntryNumber = 999999999;
    // Day number read from an entry without "NumberOfDay": passes every days-back filter.
    static constexpr int MissingDayNumber = 134217727;

    // ---- Files ----
    // The per-user folder followed by "History/".
    static QString GetHistoryFolder();
    // "index.ini"'s "Index", 0 when the file or the key is missing; SetHistoryIndex writes it.
    static int GetHistoryIndex();
    static void SetHistoryIndex(int n);
    // The history folder followed by "hist_%09d.ini" of n.
    static QString EntryPath(int n);
    // The thumbnail of an entry file: "hist_" -> "image_" and ".ini" -> ".png" in the file name only.
    static QString ThumbnailPath(const QString& entryPath);
    // The entry number of an entry file name, -1 when the name is not "hist_<nine digits>.ini".
    static int EntryNumber(const QString& entryPath);
    // The numbers of the entry files present in the history folder, ascending, up to maxNumber.
    static QList<int> PresentEntryNumbers(int maxNumber);

    // ---- Readers ----
    static bool IsHistoryProject(int n);
    static bool IsValidHistoryFile(const QString& entryPath);
    static bool IsValidHistoryEntry(int n);
    // "Date", ", ", "Time"; a missing part is empty.
    static QString GetHistoryDateTime(const QString& entryPath);
    // "Images", 1 when missing.
    static int GetHistoryImageCount(const QString& entryPath);
    // "NumberOfDay", MissingDayNumber when missing.
    static int GetHistoryDayNumber(const QString& entryPath);
    static QString GetHistoryCameraData(const QString& entryPath);
    // "Width" / "Height", -1 when missing.
    static int GetHistoryWidth(const QString& entryPath);
    static int GetHistoryHeight(const QString& entryPath);
    static QString GetHistoryProjectPath(const QString& entryPath);
    // The values of "ImagePath_%05d" for k below "Images" (0 when missing), a missing key giving an empty
    // text; the walk stops after the highest such key the file holds, so a corrupt count costs nothing.
    static QStringList GetHistoryImagePaths(const QString& entryPath);

    // ---- Writing and upkeep ----
    // Records one entry of the current series (and, for a project, the main window's project path) with a
    // thumbnail of the displayed result; nothing in batch mode or while the history recording switch is off.
    // Then removes superseded entries, enforces the limits and marks the browser's strip.
    static void WriteHistoryEntry(bool isProject);
    // Deletes every older entry equal to entry n, with its thumbnail.
    static void RemoveHistoryDuplicates(int n);
    // Deletes the oldest valid entries beyond 100 projects and 250 image sets, with their thumbnails.
    static void CleanupHistoryEntries();
    // Appends the paths of the valid entries, oldest first, to the lists handed in (either may be null).
    static void CreateHistoryLists(QStringList* projectList, QStringList* imageList, bool includeProjectEntries,
                                   bool includeImageEntries, bool showProgress);
    // Deletes every file of the history folder; numbering starts at 1 again.
    static void ClearHistory();

    // The thumbnail size for a displayed result of width x height: about 50,000 pixels, aspect kept; an
    // invalid size for an empty image.
    static QSize ThumbnailSize(int width, int height);
};
