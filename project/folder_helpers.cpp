#include "folder_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QFileInfoList ListEntries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::DirsFirst);
}

bool IsRealFolder(const QFileInfo& entry) { return entry.isDir() && !entry.isSymLink(); }

// Copies one file or link to destination, replacing or keeping an existing entry there.
bool CopyEntry(const QFileInfo& entry, const QString& destination, bool overwrite)
{
    const QFileInfo existing(destination);
    if (existing.exists() || existing.isSymLink()) {
        if (!overwrite) return true;
        if (!QFile::remove(destination)) return false;
    }
    if (entry.isSymLink()) return QFile::link(entry.symLinkTarget(), destination);
    return QFile::copy(entry.absoluteFilePath(), destination);
}
}  // namespace

bool copyDir(const QString& source, const QString& target, bool overwrite)
{
    const QFileInfo root(source);
    if (!root.exists() || !root.isDir()) return false;

    bool ok = true;
    const QFileInfoList entries = ListEntries(source);
    for (const QFileInfo& entry : entries) {
        if (!IsRealFolder(entry)) continue;
        const QString destination = target + QLatin1Char('/') + entry.fileName();
        if (!QDir().mkpath(destination)) {
            ok = false;
            continue;
        }
        if (!copyDir(entry.absoluteFilePath(), destination, overwrite)) ok = false;
    }
    // Files land only in a target that exists by now: the target is made for subfolders alone.
    if (!QFileInfo(target).isDir()) return ok;
    for (const QFileInfo& entry : entries) {
        if (IsRealFolder(entry)) continue;
        if (!CopyEntry(entry, target + QLatin1Char('/') + entry.fileName(), overwrite)) ok = false;
    }
    return ok;
}

bool removeAllFilesInDir(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) return true;
    for (const QFileInfo& entry : ListEntries(folder)) {
        if (IsRealFolder(entry)) continue;
        if (!QFile::remove(entry.absoluteFilePath())) return false;
    }
    return true;
}
