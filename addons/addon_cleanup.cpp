#include "addon_table.h"

#include "common/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

QString AddonCanonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool AddonPathIsInside(const QString& path, const QString& folder)
{
    const QString base = AddonCanonicalPath(folder);
    const QString candidate = AddonCanonicalPath(path);
    return candidate.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

namespace {

// Regular files directly in folder, keyed by canonical path. A linked folder is not listed (its files lie
// elsewhere), and links inside are neither listed nor followed.
void AddCandidates(const QString& folder, QHash<QString, QString>& candidates, QStringList& order)
{
    // Without its closing slash, so a linked folder is seen as the link it is.
    const QFileInfo dir(QDir::cleanPath(folder));
    if (!dir.isDir() || dir.isSymLink())
        return;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.*")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString shown = folder + file.fileName();
        candidates.insert(AddonCanonicalPath(shown), shown);
        order.append(AddonCanonicalPath(shown));
    }
}

}  // namespace

void CleanupAddonFiles(const QString& dataFolder)
{
    const QString addons = dataFolder + QStringLiteral("Addons/");
    QHash<QString, QString> candidates;   // canonical path -> path as shown in the log
    QStringList order;
    AddCandidates(addons + QStringLiteral("textures/"), candidates, order);
    AddCandidates(addons + QStringLiteral("settings/"), candidates, order);

    LogPrintf("Removing unused Addon files...\n");
    const QFileInfoList lists =
        QDir(addons).entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& list : lists) {
        if (list.size() > kMaxAddonFileListBytes)
            continue;
        QSettings ini(list.filePath(), QSettings::IniFormat);
        // Every file needs its own name key, so a list holds no more files than keys: a hostile Amount
        // cannot make this loop run for long.
        const qint64 amount = qMin<qint64>(ini.value(QStringLiteral("Amount")).toLongLong(), ini.allKeys().size());
        for (qint64 k = 0; k < amount; ++k) {
            QString name = ini.value(QStringLiteral("name%1").arg(k)).toString();
            if (name.isEmpty())
                continue;
            candidates.remove(AddonCanonicalPath(name));
            name.replace(QStringLiteral(".dat"), QStringLiteral(".jpg"));
            candidates.remove(AddonCanonicalPath(name));
            name.replace(QStringLiteral(".jpg"), QStringLiteral(".tif"));
            candidates.remove(AddonCanonicalPath(name));
        }
    }
    for (const QString& key : order) {
        const auto found = candidates.constFind(key);
        if (found == candidates.constEnd())
            continue;
        LogPrintf(" Removing: %s\n", found.value().toUtf8().constData());
        QFile::remove(found.value());
    }

    LogPrintf("Removing unused Addon directories...\n");
    // rmdir only removes an empty folder: one that still holds files or subfolders stays.
    QDir folder(addons);
    if (QFileInfo(addons).isDir()) {
        for (const char* sub : {"textures", "settings", "xml"}) {
            const QFileInfo info(addons + QLatin1String(sub));
            if (info.isDir() && !info.isSymLink())
                folder.rmdir(QLatin1String(sub));
        }
        QDir(dataFolder).rmdir(QStringLiteral("Addons"));
    }
    LogPrintf("_____________________________________________________________\n");
}
