/*
 * Deletes a folder tree depth first. removeDir recurses into real subfolders, deletes files and
 * links with QFile::remove, and removes each folder only once it is empty.
 */
#include "remove_dir.h"

#include "common/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool removeDir(const QString& path)
{
    LogPrintf("removeDir: %s\n", path.toLocal8Bit().constData());
    const QFileInfo root(path);
    // A dangling link reports exists() as false yet is still an entry on disk, so it goes on to
    // removal instead of counting as already gone.
    if (!root.exists() && !root.isSymLink()) return true;
    if (root.isSymLink() || !root.isDir()) return QFile::remove(path);

    const QDir dir(path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        // A link is an entry of its own: removing it leaves whatever it points to alone.
        const bool ok = (entry.isDir() && !entry.isSymLink()) ? removeDir(entryPath) : QFile::remove(entryPath);
        if (!ok) return false;
    }
    return QDir().rmdir(path);
}
