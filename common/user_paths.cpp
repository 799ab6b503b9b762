#include "user_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

#include <unistd.h>

namespace UserPaths {

namespace {

std::atomic<FolderRename> g_Rename{nullptr};

QString DataHome()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + "/.local/share";
    return folder;
}

QString NewUserFolder() { return DataHome() + "/tessaro/"; }
QString NewFamilyFolder() { return DataHome() + "/ondrel-series/"; }

bool IsFolder(const QString& path) { return QFileInfo(path).isDir(); }

// The new place once it exists; the old one while only that exists (not moved yet, or the move failed).
QString InUse(const QString& current, const QString& old)
{
    return !IsFolder(current) && IsFolder(old) ? old : current;
}

bool RenameFolder(const QString& from, const QString& to)
{
    if (const FolderRename rename = g_Rename.load()) return rename(from, to);
    return QDir().rename(from, to);
}

// Copies the tree below from into to (created), links as links; false at the first failure.
bool CopyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo source = it.fileInfo();
        const QString target = to + "/" + QDir(from).relativeFilePath(source.filePath());
        if (source.isSymLink()) {
            if (!QFile::link(source.symLinkTarget(), target)) return false;
        } else if (source.isDir()) {
            if (!QDir().mkpath(target)) return false;
        } else if (!QFile::copy(source.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// Moves from (no trailing "/") to to; false leaves from as it was and nothing at to.
bool MoveFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath())) return false;
    if (RenameFolder(from, to)) return true;
    // Another file system: the copy only takes the new name when complete, so an interrupted or failed copy
    // never looks like a moved folder.
    const QString partial = to + ".moving";
    QDir(partial).removeRecursively();
    if (!CopyTree(from, partial) || !QDir().rename(partial, to)) {
        QDir(partial).removeRecursively();
        return false;
    }
    // The copy is complete and in use from now on; what cannot be removed of the old folder is left there.
    QDir(from).removeRecursively();
    return true;
}

void MoveOne(const QString& old, const QString& current, QStringList& lines)
{
    if (IsFolder(current) || !IsFolder(old)) return;
    const QString from = old.chopped(1), to = current.chopped(1);
    if (MoveFolder(from, to))
        lines << QStringLiteral("Folder moved: %1 -> %2").arg(from, to);
    else
        lines << QStringLiteral("Folder could not be moved, still in use: %1 (not moved to %2)").arg(from, to);
}

}  // namespace

QString userFolder() { return InUse(NewUserFolder(), oldUserFolder()); }

QString familyFolder() { return InUse(NewFamilyFolder(), oldFamilyFolder()); }

QString oldUserFolder() { return QDir::homePath() + "/Tessaro Ondrel/"; }

QString oldFamilyFolder() { return QDir::homePath() + "/Ondrel Series/"; }

QString appDataFolder() { return DataHome(); }

QString homeFolder() { return QDir::homePath(); }

QStringList moveOldFolders()
{
    QStringList lines;
    MoveOne(oldUserFolder(), NewUserFolder(), lines);
    MoveOne(oldFamilyFolder(), NewFamilyFolder(), lines);
    return lines;
}

void setFolderRenameForTest(FolderRename rename) { g_Rename.store(rename); }

bool ensureUserFolder()
{
    const QString folder = userFolder();
    return QDir().mkpath(folder) && QDir(folder).exists();
}

QString privateTempFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/tmp/";
    if (!QDir().mkpath(folder)) return QString();
    // Also tightens a folder an older run or another program left open.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser | QFileDevice::ExeUser;
    if (!QFile::setPermissions(folder, ownerOnly)) return QString();
    const QFileInfo info(folder.chopped(1));
    if (!info.isDir() || info.isSymLink() || info.ownerId() != uint(::geteuid())) return QString();
    return folder;
}

}  // namespace UserPaths
