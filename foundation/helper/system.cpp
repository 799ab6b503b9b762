/*
 * Copies files and folder trees, recreating links to folders as links instead of following them,
 * and sets the application's override cursor without stacking cursors. CopyDirectory handles one
 * entry per call and recurses into each folder entry; ClearTarget decides, for file and link
 * targets alike, whether an existing target is kept, removed or stops the copy.
 */
#include "helper/system.h"

#include "common/user_paths.h"

#include <QBitmap>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>

#include <filesystem>
#include <system_error>

namespace Helper {

QString GetAppDataPath() { return UserPaths::appDataFolder(); }

namespace {

// A file-like target that exists is kept unless overwrite is set; false when it cannot be removed.
bool ClearTarget(const QString& target, bool overwrite, bool* keep)
{
    *keep = false;
    const QFileInfo info(target);
    // A dangling link reports exists() as false, so isSymLink is checked too and such a link is
    // removed when overwrite is set.
    if (!info.exists() && !info.isSymLink()) return true;
    if (!overwrite) {
        *keep = true;
        return true;
    }
    return QFile::remove(target);
}

bool CopyFolderLink(const QString& source, const QString& target, bool overwrite)
{
    std::error_code error;
    // The link's own target text is read, not resolved; a read failure makes the copy fail.
    const std::filesystem::path linkTarget =
        std::filesystem::read_symlink(QFile::encodeName(source).toStdString(), error);
    if (error) return false;
    bool keep = false;
    if (!ClearTarget(target, overwrite, &keep)) return false;
    if (keep) return true;
    return QFile::link(QFile::decodeName(QByteArray::fromStdString(linkTarget.string())), target);
}

}  // namespace

bool CopyDirectory(const QString& source, const QString& target, bool overwrite, bool createParents)
{
    if (source.isEmpty() || target.isEmpty()) return false;
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists()) return false;

    // Checked before isDir, because a link to a folder also reports isDir and following it could
    // recurse without end.
    if (sourceInfo.isSymLink() && sourceInfo.isDir()) return CopyFolderLink(source, target, overwrite);

    if (!sourceInfo.isDir()) {
        bool keep = false;
        if (!ClearTarget(target, overwrite, &keep)) return false;
        if (keep) return true;
        return QFile::copy(source, target);
    }

    const QFileInfo targetInfo(target);
    // absolutePath is target's parent, so mkpath makes only the parent chain; the target folder
    // itself is made by mkdir below.
    if (createParents && !QDir(target).exists()) QDir().mkpath(targetInfo.absolutePath());
    if (!QDir(target).exists() && !targetInfo.absoluteDir().mkdir(targetInfo.fileName())) return false;

    const QStringList entries =
        QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    bool result = true;
    for (const QString& name : entries) {
        result = CopyDirectory(source + "/" + name, target + "/" + name, overwrite, createParents);
        if (!result) break;
    }
    return result;
}

void SetOverrideCursor(const QCursor& cursor)
{
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!current) {
        QGuiApplication::setOverrideCursor(cursor);
        return;
    }
    bool differs = current->shape() != cursor.shape();
    // Equal shapes are not enough for bitmap cursors, which may differ in images or hot spot,
    // compared here by cache key.
    if (!differs && cursor.shape() == Qt::BitmapCursor)
        differs = current->pixmap().cacheKey() != cursor.pixmap().cacheKey() ||
                  current->bitmap().cacheKey() != cursor.bitmap().cacheKey() ||
                  current->mask().cacheKey() != cursor.mask().cacheKey() || current->hotSpot() != cursor.hotSpot();
    if (differs) QGuiApplication::changeOverrideCursor(cursor);
}

}  // namespace Helper
