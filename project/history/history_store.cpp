/*
 * Keeps the per-user history of loaded image sets and saved projects as numbered ini entry files,
 * each with a PNG thumbnail of the same number, plus index.ini holding the last number written.
 * Writing picks a number above both the stored index and the highest entry file present, records
 * the current series, renders a thumbnail from the displayed image, then deletes identical entries
 * and trims the oldest valid ones beyond the limits. Every reader opens the entry file anew
 * through QSettings and falls back to a default when the key is missing. Walks over entries and
 * image keys are bounded by the files present and the keys held, not by counts read from the
 * files.
 */
#include "history_store.h"

#include "history_view.h"
#include "result_writer.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/user_paths.h"
#include "exposure_series.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// ProgressStep is the step id registered with the progress thread in CreateHistoryLists and used
// for each of its updates; ProgressDelayMs is handed to the progress thread's constructor.
constexpr int ProgressStep = 27;
constexpr int ProgressDelayMs = 125;

// Zero-padded to five digits, e.g. k = 7 gives "ImagePath_00007"; a k above 99999 prints with more
// digits, which is why HighestImageKey's pattern admits up to nine.
QString ImageKey(int k) { return QString::asprintf("ImagePath_%05d", k); }

// The most image paths one history entry lists.
constexpr int kMaxHistoryImages = 4096;

// The highest k of the "ImagePath_<k>" keys the file holds, -1 when it holds none. Bounds every walk over
// the image keys by what the file holds rather than by its (editable) "Images" count.
int HighestImageKey(const QSettings& settings)
{
    // Compiled once; at most nine digits, so every match fits an int and toInt succeeds.
    static const QRegularExpression pattern(QStringLiteral("^ImagePath_(\\d{5,9})$"));
    int highest = -1;
    for (const QString& key : settings.allKeys()) {
        const QRegularExpressionMatch match = pattern.match(key);
        if (!match.hasMatch()) continue;
        bool ok = false;
        const int k = match.captured(1).toInt(&ok);
        // Only the spelling the writer produces counts: "ImagePath_000007" is not key 7.
        if (ok && ImageKey(k) == key) highest = std::max(highest, k);
    }
    return highest;
}

// Gives the fallback both for a missing key and for a text that is no integer, e.g. "Images=abc"
// reads as the fallback rather than the 0 toInt would return.
int IntValue(const QSettings& settings, const QString& key, int fallback)
{
    if (!settings.contains(key)) return fallback;
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok ? value : fallback;
}

// Whether log output is switched on in the UI state; gates the verbose log lines.
bool LogOn() { return MP_UI_GetLogOutput() != 0; }

// A separator line of 63 dashes around the cleanup log.
void PrintRule() { LogPrintf("%s\n", QString(63, QLatin1Char('-')).toLocal8Bit().constData()); }

// Deletes the oldest (count - limit) entries of list (oldest first) with their thumbnails.
void RemoveOldest(const QStringList& list, int limit)
{
    // When the list has no more than limit entries the bound is zero or negative and nothing is
    // removed; with 260 image entries and a limit of 250, indices 0 to 9 go. The list must be
    // oldest first, as CreateHistoryLists builds it from ascending entry numbers.
    for (int i = 0; i < list.size() - limit; ++i) {
        const QString entry = list.at(i);
        const QString thumbnail = CHistoryStore::ThumbnailPath(entry);
        LogPrintf("Remove: %s\n", entry.toLocal8Bit().constData());
        LogPrintf("Remove: %s\n", thumbnail.toLocal8Bit().constData());
        // A failed removal is not reported; an entry without a thumbnail just fails the second
        // call.
        QFile::remove(entry);
        QFile::remove(thumbnail);
    }
}

}  // namespace

// ---- Files ------------------------------------------------------------------------------------------------

QString CHistoryStore::GetHistoryFolder() { return UserPaths::userFolder() + QStringLiteral("History/"); }

int CHistoryStore::GetHistoryIndex()
{
    // A missing index.ini or a non-numeric "Index" reads as 0, so the first entry written gets 1
    // unless higher entry files exist.
    const QSettings settings(GetHistoryFolder() + QStringLiteral("index.ini"), QSettings::IniFormat);
    return IntValue(settings, QStringLiteral("Index"), 0);
}

void CHistoryStore::SetHistoryIndex(int n)
{
    // QSettings writes the changed value at the latest when it is destroyed at the end of this
    // call.
    QSettings settings(GetHistoryFolder() + QStringLiteral("index.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Index"), n);
}

// e.g. n = 42 gives "hist_000000042.ini" in the history folder.
QString CHistoryStore::EntryPath(int n) { return GetHistoryFolder() + QString::asprintf("hist_%09d.ini", n); }

QString CHistoryStore::ThumbnailPath(const QString& entryPath)
{
    // Only the file name is rewritten, so a folder holding "hist_" or ".ini" stays intact:
    // ".../History/hist_000000042.ini" becomes ".../History/image_000000042.png". The folder is
    // everything before the file name.
    const QFileInfo info(entryPath);
    QString name = info.fileName();
    name.replace(QStringLiteral("hist_"), QStringLiteral("image_"));
    name.replace(QStringLiteral(".ini"), QStringLiteral(".png"));
    const QString folder = entryPath.left(entryPath.size() - info.fileName().size());
    return folder + name;
}

int CHistoryStore::EntryNumber(const QString& entryPath)
{
    // Exactly nine digits: "hist_42.ini" gives -1. Nine digits always fit an int.
    static const QRegularExpression pattern(QStringLiteral("^hist_(\\d{9})\\.ini$"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(entryPath).fileName());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QList<int> CHistoryStore::PresentEntryNumbers(int maxNumber)
{
    QList<int> numbers;
    // Hidden files count as well, so a hidden entry still blocks its number in WriteHistoryEntry.
    const QStringList names =
        QDir(GetHistoryFolder()).entryList({QStringLiteral("hist_*.ini")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const int n = EntryNumber(name);
        if (n >= 0 && n <= maxNumber) numbers << n;
    }
    // Ascending numbers mean oldest first, since each write takes a number above every present
    // one; callers rely on last() being the highest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// ---- Readers ----------------------------------------------------------------------------------------------

bool CHistoryStore::IsHistoryProject(int n)
{
    const QSettings settings(EntryPath(n), QSettings::IniFormat);
    // A missing file or key reads as an image entry.
    return settings.value(QStringLiteral("IsProject"), false).toBool();
}

bool CHistoryStore::IsValidHistoryFile(const QString& entryPath)
{
    if (!QFileInfo::exists(entryPath)) return false;
    const QSettings settings(entryPath, QSettings::IniFormat);
    // An entry is valid only with an "IsProject" key and "ProductFamily" equal to 2; a non-numeric
    // family reads -1 and fails.
    if (!settings.contains(QStringLiteral("IsProject"))) return false;
    if (IntValue(settings, QStringLiteral("ProductFamily"), -1) != 2) return false;
    if (settings.value(QStringLiteral("IsProject")).toBool()) {
        const QString project = settings.value(QStringLiteral("ProjectPath")).toString();
        // A project entry is valid only while its project file exists; an empty path fails.
        return !project.isEmpty() && QFileInfo::exists(project);
    }
    if (!settings.contains(QStringLiteral("Images"))) return false;
    // A non-numeric count reads 0, and a count of 0 makes the entry valid with no image to check.
    const int count = IntValue(settings, QStringLiteral("Images"), 0);
    // The walk ends at the first missing key, so a corrupt count cannot make it long.
    for (int k = 0; k < count; ++k) {
        const QString key = ImageKey(k);
        if (!settings.contains(key)) return false;
        const QString path = settings.value(key).toString();
        if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    }
    return true;
}

bool CHistoryStore::IsValidHistoryEntry(int n) { return IsValidHistoryFile(EntryPath(n)); }

QString CHistoryStore::GetHistoryDateTime(const QString& entryPath)
{
    const QSettings settings(entryPath, QSettings::IniFormat);
    // Both parts missing give ", ".
    return settings.value(QStringLiteral("Date")).toString() + QStringLiteral(", ") +
           settings.value(QStringLiteral("Time")).toString();
}

int CHistoryStore::GetHistoryImageCount(const QString& entryPath)
{
    // Defaults to 1 here, while GetHistoryImagePaths takes a missing count as 0.
    return IntValue(QSettings(entryPath, QSettings::IniFormat), QStringLiteral("Images"), 1);
}

int CHistoryStore::GetHistoryDayNumber(const QString& entryPath)
{
    return IntValue(QSettings(entryPath, QSettings::IniFormat), QStringLiteral("NumberOfDay"), MissingDayNumber);
}

QString CHistoryStore::GetHistoryCameraData(const QString& entryPath)
{
    return QSettings(entryPath, QSettings::IniFormat).value(QStringLiteral("CameraData")).toString();
}

int CHistoryStore::GetHistoryWidth(const QString& entryPath)
{
    return IntValue(QSettings(entryPath, QSettings::IniFormat), QStringLiteral("Width"), -1);
}

int CHistoryStore::GetHistoryHeight(const QString& entryPath)
{
    return IntValue(QSettings(entryPath, QSettings::IniFormat), QStringLiteral("Height"), -1);
}

QString CHistoryStore::GetHistoryProjectPath(const QString& entryPath)
{
    return QSettings(entryPath, QSettings::IniFormat).value(QStringLiteral("ProjectPath")).toString();
}

QStringList CHistoryStore::GetHistoryImagePaths(const QString& entryPath)
{
    const QSettings settings(entryPath, QSettings::IniFormat);
    // Every position is one settings lookup and one list entry: a hand-edited key such as "ImagePath_30000000"
    // must not make a fifty-byte file cost seconds and gigabytes. No series the program holds in memory comes
    // near kMaxHistoryImages images.
    const int count = std::min({IntValue(settings, QStringLiteral("Images"), 0), HighestImageKey(settings) + 1,
                                kMaxHistoryImages});
    // A gap below the count gives an empty text: keys 0 and 2 with "Images=3" give the first path,
    // "", the third path. With "Images=3" but only key 0, HighestImageKey is 0 and the count is
    // min(3, 1, 4096) = 1.
    QStringList paths;
    for (int k = 0; k < count; ++k) paths << settings.value(ImageKey(k)).toString();
    return paths;
}

// ---- Writing and upkeep -----------------------------------------------------------------------------------

QSize CHistoryStore::ThumbnailSize(int width, int height)
{
    // A zero or negative side gives an invalid size, which WriteHistoryEntry takes as "no
    // thumbnail".
    if (width <= 0 || height <= 0) return QSize();
    // The 64-bit product keeps large images from overflowing int. s = sqrt(w*h/50000), so tw*th
    // comes near 50,000: 6000 x 4000 gives area 480, s about 21.91, 273 x 182 = 49,686 pixels.
    // Small images are scaled up: 100 x 100 gives 223 x 223.
    const float area = float(std::int64_t(width) * std::int64_t(height)) / 50000.0f;
    const float s = std::sqrt(area);
    const int tw = int(float(width) / s);
    const int th = int(float(height) / s);
    // A very thin image can round a side to 0: 1 x 1000000 gives s about 4.47 and tw = 0, so no
    // thumbnail.
    if (tw <= 0 || th <= 0) return QSize();
    return QSize(tw, th);
}

void CHistoryStore::WriteHistoryEntry(bool isProject)
{
    // In batch mode, or when MP_UI_GetIsProject does not return 1, nothing is written: no number
    // is taken and no upkeep runs.
    if (MP_UI_GetBatchMode() != 0 || MP_UI_GetIsProject() != 1) return;
    const QString folder = GetHistoryFolder();
    // Creates the folder so the first entry can be written into a fresh user folder.
    QDir().mkpath(folder);

    // The index file is text the user can edit: never reuse the number of an entry that is present.
    const QList<int> present = PresentEntryNumbers(MaxEntryNumber);
    // If index.ini says 5 but hist_000000009.ini exists, last is 9 and the new entry is 10; an
    // index edited up to 20 with files only up to 9 gives 21.
    const int last = std::max(GetHistoryIndex(), present.isEmpty() ? 0 : present.last());
    // A number above MaxEntryNumber would need a tenth digit that EntryPath's and EntryNumber's
    // nine-digit names cannot hold.
    if (last >= MaxEntryNumber) {
        LogPrintf("WriteHistoryEntry: no entry number left\n");
        return;
    }
    const int n = last + 1;
    // The index is advanced before the entry is written; RemoveHistoryDuplicates below reads it
    // back as the new entry's number.
    SetHistoryIndex(n);

    {
        // The block closes this QSettings, so the entry is on disk before the duplicate check and
        // the list rebuild reopen the file.
        QSettings entry(EntryPath(n), QSettings::IniFormat);
        entry.setValue(QStringLiteral("IsProject"), isProject);
        if (isProject) {
            // Without a main window the project path is empty, and IsValidHistoryFile then rejects
            // this project entry.
            const MainWindowServices* window = MainWindowServices::instance();
            entry.setValue(QStringLiteral("ProjectPath"), window ? window->currentProjectPath() : QString());
        }
        const QDate today = QDate::currentDate();
        entry.setValue(QStringLiteral("Date"), QLocale::system().toString(today, QLocale::LongFormat));
        entry.setValue(QStringLiteral("Time"), QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));
        // The Julian day number is what the viewer's days-back filter subtracts from today's.
        entry.setValue(QStringLiteral("NumberOfDay"), int(today.toJulianDay()));
        // 2 is the value IsValidHistoryFile demands.
        entry.setValue(QStringLiteral("ProductFamily"), 2);
        if (const CExposureSeries* series = CExposureSeries::GetCurrent()) {
            // Synthetic exposures are skipped and k counts only written paths, so the keys stay
            // contiguous from 0: three exposures with the middle one synthetic give keys 00000 and
            // 00001 and "Images=2".
            int k = 0;
            for (const CExposure* exposure : series->Exposures()) {
                if (exposure->m_bSynthetic) continue;
                entry.setValue(ImageKey(k++), exposure->GetFilePath());
            }
            entry.setValue(QStringLiteral("Images"), k);
            // Without a master the camera data, width and height stay missing and the readers
            // answer an empty text and -1.
            if (const CExposure* master = series->GetMaster()) {
                entry.setValue(QStringLiteral("CameraData"), series->GetSeriesName(false));
                entry.setValue(QStringLiteral("Width"), master->m_iWidth);
                entry.setValue(QStringLiteral("Height"), master->m_iHeight);
            }
        }
        entry.sync();
    }

    int width = 0;
    int height = 0;
    MainWindowServices* window = MainWindowServices::instance();
    const unsigned short* display = window ? window->getDisplayImage(&width, &height) : nullptr;
    const QSize size = display ? ThumbnailSize(width, height) : QSize();
    if (size.isValid()) {
        // Six bytes per pixel, three 16-bit channels: 273 x 182 needs 298,116 bytes.
        const std::uint64_t bytes = std::uint64_t(size.width()) * std::uint64_t(size.height()) * 6u;
        auto* thumbnail = static_cast<unsigned short*>(MP_Malloc(bytes));
        // A thumbnail that cannot be scaled is left out, as one that cannot be allocated.
        if (thumbnail && MP_MT_ScaleRGB48(float(size.width()), float(size.height()), float(size.width()), float(width),
                                          float(height), 0.0f, 0.0f, float(width), float(height), display,
                                          thumbnail) == MP_SUCCESS)
            // ".pn8" makes the writer store an 8-bit PNG under the name ending in ".png".
            CResultWriter::writeResultImage(folder + QString::asprintf("image_%09d.pn8", n), thumbnail, 100, false,
                                            nullptr, size.width(), size.height(), QString(), nullptr);
        MP_Free(thumbnail);
    }

    // Runs before the cleanup, so removed duplicates do not count against the limits.
    RemoveHistoryDuplicates(GetHistoryIndex());
    CleanupHistoryEntries();
    // Marks the open viewer's strip so that, at its next filtering, it slides in to the newest
    // entry.
    if (HDRHistoryView* view = HDRHistoryView::current()) view->MarkNewEntry(isProject);
}

void CHistoryStore::RemoveHistoryDuplicates(int n)
{
    // The new entry's values are read once and compared with every other present entry up to the
    // index.
    const QSettings reference(EntryPath(n), QSettings::IniFormat);
    const bool isProject = reference.value(QStringLiteral("IsProject"), false).toBool();
    const int images = IntValue(reference, QStringLiteral("Images"), 0);
    const QString project = reference.value(QStringLiteral("ProjectPath")).toString();
    const int highest = HighestImageKey(reference);

    for (int i : PresentEntryNumbers(GetHistoryIndex())) {
        if (i == n) continue;
        const QString path = EntryPath(i);
        bool same = false;
        {
            const QSettings other(path, QSettings::IniFormat);
            // Entries are equal when they share IsProject, image count (0 when missing), project
            // path and each image path text; date, time, camera data and size are not compared.
            same = other.value(QStringLiteral("IsProject"), false).toBool() == isProject &&
                   IntValue(other, QStringLiteral("Images"), 0) == images &&
                   other.value(QStringLiteral("ProjectPath")).toString() == project;
            // Beyond the highest key of both files every text is empty on both sides.
            const int walk = std::min(images, std::max(highest, HighestImageKey(other)) + 1);
            // e.g. images = 3 with highest keys 2 and 5 walks min(3, 6) = 3 keys.
            for (int k = 0; same && k < walk; ++k)
                same = other.value(ImageKey(k)).toString() == reference.value(ImageKey(k)).toString();
        }
        if (same) {
            // The other file's QSettings is already closed by the block above when it is deleted.
            QFile::remove(path);
            // Nothing refers to the superseded thumbnail any more.
            QFile::remove(ThumbnailPath(path));
        }
    }
}

void CHistoryStore::CleanupHistoryEntries()
{
    const bool log = LogOn();
    if (log) {
        PrintRule();
        LogPrintf("CleanupHistoryEntries\n");
    }
    QStringList projects;
    QStringList images;
    // Only valid entries are listed, so an invalid file is never counted or removed here.
    CreateHistoryLists(&projects, &images, true, true, false);
    LogPrintf("Project entries found: %d - %d allowed\n", int(projects.size()), ProjectEntryLimit);
    LogPrintf("Image entries found: %d - %d allowed\n", int(images.size()), ImageEntryLimit);
    // Projects and image sets are trimmed separately, each against its own limit.
    RemoveOldest(projects, ProjectEntryLimit);
    RemoveOldest(images, ImageEntryLimit);
    if (log) PrintRule();
}

void CHistoryStore::CreateHistoryLists(QStringList* projectList, QStringList* imageList, bool includeProjectEntries,
                                       bool includeImageEntries, bool showProgress)
{
    const double start = MP_GetTimestamp();
    HDRProgressThread* scope = nullptr;
    if (showProgress) {
        // The progress thread lives for this call only and is deleted once the walk ends.
        scope = new HDRProgressThread(1, ProgressDelayMs);
        HDRProgressThread::RegisterStep(ProgressStep, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
    }
    // The entry files present, not every number up to the (editable) index.
    const QList<int> numbers = PresentEntryNumbers(GetHistoryIndex());
    const int count = int(numbers.size());
    // Positions count from 1, so the progress fraction reaches exactly 1 at the last entry.
    for (int position = 1; position <= count; ++position) {
        const int i = numbers.at(position - 1);
        // Entry number 0 is never listed; numbering starts at 1.
        if (i >= 1 && IsValidHistoryEntry(i)) {
            if (IsHistoryProject(i)) {
                if (includeProjectEntries && projectList) projectList->append(EntryPath(i));
            } else if (includeImageEntries && imageList) {
                imageList->append(EntryPath(i));
            }
        }
        // Progress is updated every 64 entries and at the end; count is at least 1 inside the
        // loop, so the division is defined.
        if (showProgress && (position % 64 == 0 || position == count))
            HDRProgressThread::SetStepProgress(ProgressStep, float(position) / float(count));
    }
    if (showProgress) {
        // Set to 1 even when no entry was found.
        HDRProgressThread::SetStepProgress(ProgressStep, 1.0f);
        delete scope;
    }
    if (LogOn()) LogPrintf("CreateHistoryLists: %d ms\n", int(MP_GetElapsedMs(start)));
}

void CHistoryStore::ClearHistory()
{
    QDir folder(GetHistoryFolder());
    // "*.*" matches every file whose name has a dot, index.ini included, so the next index reads 0
    // and numbering starts at 1 again.
    const QStringList names = folder.entryList({QStringLiteral("*.*")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) folder.remove(name);
}
