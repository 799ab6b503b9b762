#include "folder_helpers.h"

#include "common/log.h"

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

void LogSkippedLink(const QFileInfo& entry)
{
    LogPrintf("Skipped the link %s: links in project data are never followed\n",
              QFile::encodeName(entry.absoluteFilePath()).constData());
}

// Copies one file to destination, replacing or keeping an existing entry there.
bool CopyEntry(const QFileInfo& entry, const QString& destination, bool overwrite)
{
    const QFileInfo existing(destination);
    if (existing.exists() || existing.isSymLink()) {
        if (!overwrite) return true;
        if (!QFile::remove(destination)) return false;
    }
    return QFile::copy(entry.absoluteFilePath(), destination);
}
}  // namespace

bool copyDir(const QString& source, const QString& target, bool overwrite)
{
    const QFileInfo root(source);
    // Project folders come from other people: a linked folder would copy whatever it points at.
    if (root.isSymLink()) {
        LogSkippedLink(root);
        return false;
    }
    if (!root.exists() || !root.isDir()) return false;

    bool ok = true;
    const QFileInfoList entries = ListEntries(source);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink()) {
            LogSkippedLink(entry);
            continue;
        }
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
        // Neither links nor pipes or devices, which could block the copy or feed it endless data.
        if (entry.isSymLink() || !entry.isFile()) continue;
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
