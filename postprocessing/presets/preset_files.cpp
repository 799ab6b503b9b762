/*
 * Manages preset ini files on disk. It lists them in a stable order, picks the next free user
 * preset name, checks an import candidate, and writes a copy of a chain as a user preset. It also
 * lists or removes the preset files kept in a project's data folder. RenameFile, RemoveFile and
 * CopyFile go through a replaceable FileOperations table that tests can swap, and each empty
 * member falls back to the QFile call. ImportReport collects import outcomes as HTML lines per
 * kind and joins the non-empty kinds into one message.
 */
#include "preset_files.h"

#include "post_processing.h"

#include "common/log.h"
#include "common/program_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace PresetFiles {

namespace {

const QString kUserPrefix = QStringLiteral("zalmopp_vu_");
const QString kIniSuffix = QStringLiteral(".ini");

// A function-local static. Its members start empty, so the QFile calls apply until
// SetFileOperationsForTest replaces the table.
FileOperations& Operations()
{
    static FileOperations operations;
    return operations;
}

// Six digits, zero-padded: number 42 gives zalmopp_vu_000042.ini, and seven or more digits are
// written in full. userFolder is joined without a separator, so it must end with one.
QString UserPresetPath(const QString& userFolder, qint64 number)
{
    return userFolder + QString::asprintf("zalmopp_vu_%06lld.ini", number);
}

QString Heading(const char* text)
{
    return QCoreApplication::translate("HDRPresetsDockWidget", text);
}

}  // namespace

QString SystemFolder()
{
    // Relative to the process's current directory, so the result changes if that directory
    // changes.
    return QDir::currentPath() + QStringLiteral("/settings");
}

QStringList ListFiles(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    // A missing folder gives an empty list, not an error.
    if (!dir.exists()) return {};
    dir.setFilter(QDir::Files);
    dir.setNameFilters({pattern});
    // Ini names on this platform are case-sensitive, and so is the order: plain code-unit comparison.
    QStringList names = dir.entryList(QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    // std::sort on QString compares UTF-16 code units, so uppercase sorts before lowercase: B.ini
    // comes before a.ini.
    std::sort(names.begin(), names.end());
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names) paths << dir.absoluteFilePath(name);
    return paths;
}

QString NextUserPresetFilePath(const QString& userFolder)
{
    const QStringList files = ListFiles(userFolder, QString::fromLatin1(UserPattern));
    qint64 number = 0;
    if (!files.isEmpty()) {
        QString middle = QFileInfo(files.last()).fileName();
        middle.remove(kUserPrefix, Qt::CaseSensitive);
        middle.remove(kIniSuffix, Qt::CaseSensitive);
        bool ok = false;
        const qint64 last = middle.toLongLong(&ok, 10);
        // The next number is the last sorted name's number plus one: zalmopp_vu_000041.ini gives
        // 42. A middle that is not a decimal number, or is negative, counts as 0 and gives 1. An
        // empty folder starts at 0.
        number = (ok && last >= 0 ? last : 0) + 1;
    }
    // A last name that is no number, or numbers beyond six digits (whose name order is not numeric), can
    // lead back to a name in use: a rename onto it would fail, so take the next free number.
    while (QFileInfo::exists(UserPresetPath(userFolder, number))) ++number;
    return UserPresetPath(userFolder, number);
}

qint64 CurrentPresetVersionNumber()
{
    // Example: version 3.2.15 gives 30000000 + 200000 + 15 = 30200015. The order matches version
    // order only while minor stays below 100 and build below 100000.
    return qint64(ProgramVersion::Major) * 10000000 + qint64(ProgramVersion::Minor) * 100000 + ProgramVersion::Build;
}

int ValidatePresetFile(const QString& path, const QString& systemFolder, const QString& userFolder)
{
    const QSettings candidate(path, QSettings::IniFormat);
    // Each later missing key overwrites the code, so a file missing all three gets
    // eImportNoCategory. The version check below can still turn any code into eImportIncompatible.
    int code = eImportAccepted;
    if (!candidate.contains("TimeStamp")) code = eImportNoTimeStamp;
    if (!candidate.contains("DisplayName")) code = eImportNoDisplayName;
    if (!candidate.contains("Category")) code = eImportNoCategory;

    // The version is checked only when all four keys exist. A file with no version keys passes
    // this step.
    if (candidate.contains("VersionFamily") && candidate.contains("VersionMajor") && candidate.contains("VersionMinor") &&
        candidate.contains("VersionBuild")) {
        // 64 bits: the values come from any file, and a major version of a few hundred would wrap in 32.
        const qint64 family = candidate.value("VersionFamily").toLongLong();
        const qint64 version = candidate.value("VersionMajor").toLongLong() * 10000000 +
                               candidate.value("VersionMinor").toLongLong() * 100000 +
                               candidate.value("VersionBuild").toLongLong();
        // A file from another family, or newer than the running program, is incompatible. Older
        // versions of the same family pass.
        if (family != ProgramVersion::Family || version > CurrentPresetVersionNumber()) code = eImportIncompatible;
    }

    // Add-on presets are named with their prefix; a folder name says nothing about the file.
    if (code == eImportAccepted && QFileInfo(path).fileName().contains(QLatin1String("pp_va_"), Qt::CaseSensitive))
        code = eImportAddon;

    // A candidate matching an installed file in TimeStamp, DisplayName and Category together
    // counts as already installed. Only the system and user folders are searched.
    if (code == eImportAccepted) {
        const QString stamp = candidate.value("TimeStamp").toString();
        const QString name = candidate.value("DisplayName").toString();
        const QString category = candidate.value("Category").toString();
        const QStringList installed = ListFiles(systemFolder, QString::fromLatin1(SystemPattern)) +
                                      ListFiles(userFolder, QString::fromLatin1(UserPattern));
        for (const QString& file : installed) {
            const QSettings other(file, QSettings::IniFormat);
            if (other.value("TimeStamp").toString() == stamp && other.value("DisplayName").toString() == name &&
                other.value("Category").toString() == category) {
                code = eImportExists;
                break;
            }
        }
    }
    return code;
}

QString ShownFileName(const QString& path)
{
    // Cuts after whichever separator, slash or backslash, comes last. With neither, lastIndexOf
    // gives -1 and the whole path is kept. The name is HTML-escaped for the report.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1).toHtmlEscaped();
}

void ImportReport::AddImported(const QString& shownName)
{
    m_Imported += QStringLiteral("<br/> - ") + shownName;
}

void ImportReport::AddFaulty(const QString& shownName)
{
    m_Faulty += QStringLiteral("<br/> - ") + shownName;
}

// Codes 1 to 3, and any unknown code, count as faulty.
void ImportReport::AddByCode(int code, const QString& shownName)
{
    switch (code) {
    case eImportAccepted: AddImported(shownName); break;
    case eImportNoTimeStamp:
    case eImportNoDisplayName:
    case eImportNoCategory: AddFaulty(shownName); break;
    case eImportIncompatible: m_Incompatible += QStringLiteral("<br/> -  ") + shownName; break;
    case eImportExists: m_Existing += QStringLiteral("<br/> - ") + shownName; break;
    case eImportAddon: m_Addon += QStringLiteral("<br/> - ") + shownName; break;
    default: AddFaulty(shownName); break;
    }
}

bool ImportReport::IsEmpty() const
{
    return m_Imported.isEmpty() && m_Existing.isEmpty() && m_Incompatible.isEmpty() && m_Faulty.isEmpty() &&
           m_Addon.isEmpty();
}

QString ImportReport::Text() const
{
    const QString green = QStringLiteral("<font color=\"#5fbf5f\">");
    const QString red = QStringLiteral("<font color=\"#bf5f5f\">");
    // The sections keep a fixed order: imported first in green, then the four problem kinds in
    // red. Empty sections are skipped, and a blank line separates the ones that remain. Each entry
    // brings its own leading line break.
    const struct { const QString& entries; QString opening; } sections[] = {
        {m_Imported, green + Heading("Importierte Presets:")},
        {m_Existing, red + Heading("Bereits vorhandene Presets:")},
        {m_Incompatible, red + Heading("Inkompatible Presets:")},
        {m_Faulty, red + Heading("Fehlerhafte Presets:")},
        {m_Addon, red + Heading("Zu Addons gehörende Presets:")},
    };
    QString text;
    for (const auto& section : sections) {
        if (section.entries.isEmpty()) continue;
        if (!text.isEmpty()) text += QStringLiteral("<br/><br/>");
        text += section.opening + section.entries + QStringLiteral("</font>");
    }
    return text;
}

bool WritePresetCopy(CPostProcessing& chain, const QString& target, const QString& displayName,
                     const QString& userFolder)
{
    // The copy is saved as temp.ini and renamed to target only after a successful save. Either
    // failure removes temp.ini.
    const QString temp = userFolder + QStringLiteral("temp.ini");
    const QString ownPath = chain.GetFilePath();
    const qint32 ownStamp = chain.GetTimeStamp();
    chain.SetFilePath(temp);
    // The copy is written with a new stamp. The source's path and stamp are put back right after
    // Save, whether the save succeeded or not.
    chain.SetTimeStampNow();
    const bool saved = chain.Save(false);
    // The source keeps its own stamp: projects find user presets by their stamps, so two presets must
    // never share one.
    chain.SetFilePath(ownPath);
    chain.SetTimeStamp(ownStamp);
    if (!saved) {
        QFile::remove(temp);
        LogPrintf("PresetFiles::WritePresetCopy -> %s could not be written\n", qPrintable(temp));
        return false;
    }
    if (!RenameFile(temp, target)) {
        QFile::remove(temp);
        LogPrintf("PresetFiles::WritePresetCopy -> %s could not be renamed to %s\n", qPrintable(temp),
                  qPrintable(target));
        return false;
    }
    // DisplayName and Category are set on the renamed file, so the copy always lands in category
    // user, whatever the source's category was.
    QSettings settings(target, QSettings::IniFormat);
    settings.setValue("DisplayName", displayName);
    settings.setValue("Category", QStringLiteral("user"));
    settings.sync();
    // If sync fails, the target itself is removed, so no copy is left carrying the source's name
    // and category.
    if (settings.status() != QSettings::NoError) {
        QFile::remove(target);
        LogPrintf("PresetFiles::WritePresetCopy -> %s could not be named\n", qPrintable(target));
        return false;
    }
    return true;
}

// Replaces the whole table. Passing a default FileOperations brings back the QFile calls.
void SetFileOperationsForTest(FileOperations operations)
{
    Operations() = std::move(operations);
}

bool RenameFile(const QString& from, const QString& to)
{
    // When a hook is installed it alone decides the result; QFile::rename is not tried as well.
    if (Operations().rename) return Operations().rename(from, to);
    return QFile::rename(from, to);
}

bool RemoveFile(const QString& path)
{
    if (Operations().remove) return Operations().remove(path);
    return QFile::remove(path);
}

bool CopyFile(const QString& from, const QString& to)
{
    if (Operations().copy) return Operations().copy(from, to);
    return QFile::copy(from, to);
}

void RemoveProjectPresetFiles(const QString& dataFolder)
{
    // Add-on presets are written under their own names; the load reads "*_va_*.ini", so they go too.
    QStringList stale = ListFiles(dataFolder, QStringLiteral("zalmopp_*.ini")) +
                        ListFiles(dataFolder, QStringLiteral("*_va_*.ini"));
    // A file can match both patterns, so duplicates are dropped before removing. Files that cannot
    // be removed are only logged.
    stale.removeDuplicates();
    for (const QString& file : stale)
        if (!QFile::remove(file)) LogPrintf("PresetFiles::RemoveProjectPresetFiles -> %s stays\n", qPrintable(file));
}

QStringList ProjectPresetFiles(const QString& dataFolder)
{
    QStringList files = ListFiles(dataFolder, QString::fromLatin1(SystemPattern)) +
                        ListFiles(dataFolder, QString::fromLatin1(UserPattern)) +
                        ListFiles(dataFolder, QStringLiteral("*_va_*.ini"));
    // System, user and add-on patterns can overlap, so duplicates are dropped. The full paths are
    // then sorted in code-unit order.
    files.removeDuplicates();
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace PresetFiles
