#pragma once

// The user's own preset files and the file side of preset import, copy and projects.
//
// User presets live in the per-user folder as "zalmopp_vu_%06i.ini"; shipped presets in the program's
// "settings" folder as "zalmopp_v3_*.ini"; add-on presets carry "pp_va_" (import) or "_va_" (projects) in
// their file names. The presets dock builds its slots on these functions; they touch no widget. GUI thread.

#include <QString>
#include <QStringList>

#include <functional>

class CPostProcessing;

namespace PresetFiles {

// The name pattern of user preset files.
inline constexpr const char* UserPattern = "zalmopp_vu_*.ini";
// The name pattern of shipped preset files (version 3 of the preset format).
inline constexpr const char* SystemPattern = "zalmopp_v3_*.ini";

// The shipped presets' folder: "settings" in the current directory (the program's folder).
QString SystemFolder();

// Files of folder matching pattern (case-sensitive), files only, as full paths in plain case-sensitive
// name order. A missing folder gives an empty list.
QStringList ListFiles(const QString& folder, const QString& pattern);

// The path of the next user preset file in userFolder (which ends with "/"): the number after the number
// of the last user preset file in name order ("zalmopp_vu_" and ".ini" removed, the rest read as a decimal
// number, 0 when it is not one), or 0 without any; then the next number whose file does not exist yet, so
// the name is always new. No file is created.
QString NextUserPresetFilePath(const QString& userFolder);

// Import check codes.
enum EImportCheck {
    eImportAccepted = 0,
    eImportNoTimeStamp = 1,
    eImportNoDisplayName = 2,
    eImportNoCategory = 3,
    eImportIncompatible = 4,
    eImportExists = 5,
    eImportAddon = 6,
};

// The version number this program writes into preset files (6, 63, 3376).
qint64 CurrentPresetVersionNumber();

// Checks a preset file chosen for import: a missing "TimeStamp", "DisplayName" or "Category" key gives 1,
// 2 or 3 (the last missing one decides); with all four version keys present, a family other than the
// program's or a newer version gives 4; a file name holding "pp_va_" (an add-on preset) gives 6; a file
// whose "TimeStamp", "DisplayName" and "Category" texts equal those of a shipped preset (systemFolder)
// or of a user preset (userFolder) gives 5; else 0. Unreadable files have no keys.
int ValidatePresetFile(const QString& path, const QString& systemFolder, const QString& userFolder);

// The name a report shows for a chosen path: the part after the last "/" or "\", HTML-escaped.
QString ShownFileName(const QString& path);

// The report of one import: five sections filled in the order of the chosen files.
class ImportReport
{
public:
    // Files the import copied, refused as existing, as incompatible, as faulty or as add-on presets.
    void AddImported(const QString& shownName);
    // Files by their check code (1..6; 0 counts as imported).
    void AddByCode(int code, const QString& shownName);
    void AddFaulty(const QString& shownName);

    bool IsEmpty() const;
    // The non-empty sections, each closed by "</font>", separated by "<br/><br/>", in the order imported,
    // existing, incompatible, faulty, add-on. Headings are translated in the presets dock's context.
    QString Text() const;

private:
    QString m_Imported, m_Existing, m_Incompatible, m_Faulty, m_Addon;
};

// Writes a copy of chain as a new user preset at target: the chain is written with a fresh time stamp
// into "temp.ini" of userFolder, renamed to target, and target then gets displayName and the category
// "user". The chain keeps its own file path and time stamp. On any failure nothing is left behind (no
// "temp.ini", no target) and the result is false.
bool WritePresetCopy(CPostProcessing& chain, const QString& target, const QString& displayName,
                     const QString& userFolder);

// The file operations the dock's copy, delete and import use: QFile's by default. Tests replace single
// operations to make them fail (this process may be allowed to write everywhere); an empty member keeps
// QFile's operation.
struct FileOperations
{
    std::function<bool(const QString& from, const QString& to)> rename;
    std::function<bool(const QString& path)> remove;
    std::function<bool(const QString& from, const QString& to)> copy;
};
void SetFileOperationsForTest(FileOperations operations);
bool RenameFile(const QString& from, const QString& to);
bool RemoveFile(const QString& path);
bool CopyFile(const QString& from, const QString& to);

// Project data folders: the preset files a project save leaves there ("zalmopp_*.ini" and "*_va_*.ini")
// are removed before the save writes the presets changed now.
void RemoveProjectPresetFiles(const QString& dataFolder);
// The preset files a project load reads: "zalmopp_v3_*.ini", "zalmopp_vu_*.ini" and "*_va_*.ini", each
// once, as full paths in name order.
QStringList ProjectPresetFiles(const QString& dataFolder);

}  // namespace PresetFiles
