#include "dialog_memory.h"

#include "common/user_paths.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QString FolderMemoryFile() { return UserPaths::userFolder() + "lastsaveformat.ini"; }
QString FilterMemoryFile() { return UserPaths::userFolder() + "lastfilefilter.ini"; }

// Each call opens the file, touches one key and closes it again, so the next dialog (or the next run of
// the program) reads what the last one stored. A missing file is never created by a read.
QString ReadKey(const QString& file, const QString& key)
{
    if (!QFileInfo::exists(file)) return QString();
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(key).toString();
}

void WriteKey(const QString& file, const QString& key, const QString& value)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(key, value);
}

}  // namespace

void SaveLastDialogPath(QString path, const QString& key, bool bStripFileName)
{
    path.replace('\\', '/');
    if (bStripFileName) {
        const qsizetype slash = path.lastIndexOf('/');
        if (slash >= 0) path.truncate(slash);
    }
    WriteKey(FolderMemoryFile(), key, path);
}

QString GetLastDialogPath(const QString& key) { return ReadKey(FolderMemoryFile(), key); }

void saveLastFileFilter(QString filter) { WriteKey(FilterMemoryFile(), QStringLiteral("FileFilter"), filter); }

QString loadLastFileFilter() { return ReadKey(FilterMemoryFile(), QStringLiteral("FileFilter")); }
