#include "addon_table.h"

#include "common/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <array>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

CAddonPathResolver::~CAddonPathResolver()
{
    for (const SFolder& folder : std::as_const(m_folders))
        if (folder.descriptor >= 0) ::close(folder.descriptor);
}

uint CAddonPathResolver::currentUser()
{
    return ::getuid();
}

CAddonPathResolver::SResolved CAddonPathResolver::resolve(const QString& path)
{
    SResolved resolved;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString file = path.mid(slash + 1);
    const auto throughQt = [&] {
        const QFileInfo info(path);
        resolved.canonical = info.canonicalFilePath();
        resolved.regular = !resolved.canonical.isEmpty() && info.isFile();
        resolved.readable = resolved.regular && info.isReadable();
        resolved.size = resolved.regular ? info.size() : 0;
        return resolved;
    };
    if (slash <= 0 || file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        return throughQt();
    const QString written = path.left(slash);
    auto folder = m_folders.constFind(written);
    if (folder == m_folders.constEnd()) {
        SFolder resolvedFolder;
        resolvedFolder.canonical = QFileInfo(written).canonicalFilePath();
        if (!resolvedFolder.canonical.isEmpty())
            resolvedFolder.descriptor = ::open(QFile::encodeName(resolvedFolder.canonical).constData(),
                                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder = m_folders.insert(written, resolvedFolder);
    }
    if (folder->canonical.isEmpty())
        return resolved;
    const QString full = folder->canonical.endsWith(QLatin1Char('/')) ? folder->canonical + file
                                                                     : folder->canonical + QLatin1Char('/') + file;
    struct stat status;
    const int found = folder->descriptor >= 0
                          ? ::fstatat(folder->descriptor, QFile::encodeName(file).constData(), &status,
                                      AT_SYMLINK_NOFOLLOW)
                          : ::lstat(QFile::encodeName(full).constData(), &status);
    if (found != 0)
        return resolved;
    // A link resolves elsewhere: the rare case goes the long way.
    if (S_ISLNK(status.st_mode))
        return throughQt();
    resolved.canonical = full;
    resolved.regular = S_ISREG(status.st_mode);
    if (resolved.regular) {
        resolved.size = status.st_size;
        // What access() answers (QFileInfo::isReadable), without asking for each file: the superuser may
        // read any file, the owner by the owner's read bit; others are asked.
        if (m_user == 0 || status.st_uid == m_user)
            resolved.readable = m_user == 0 || (status.st_mode & S_IRUSR) != 0;
        else
            resolved.readable = ::access(QFile::encodeName(full).constData(), R_OK) == 0;
    }
    return resolved;
}

namespace {

// One candidate folder ("Addons/textures/" or "Addons/settings/") as listed once: its canonical path and
// the names of its regular files and of its links.
struct SListedFolder
{
    QString canonical;   // without the closing slash; empty when the folder is missing or a link
    QSet<QString> files;
    QSet<QString> links;
    QSet<QString> others;   // folders and other entries
};

SListedFolder ListFolder(const QString& folder)
{
    SListedFolder listed;
    // Without its closing slash, so a linked folder is seen as the link it is: its files lie elsewhere.
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.isDir() || info.isSymLink())
        return listed;
    listed.canonical = info.canonicalFilePath();
    // Read directly: the entry types come with the names, where a listing of QFileInfos would cost a
    // status call for each of the thousands of textures.
    DIR* dir = ::opendir(QFile::encodeName(listed.canonical).constData());
    if (!dir)
        return listed;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat status;
            const QByteArray path = QFile::encodeName(listed.canonical) + '/' + entry->d_name;
            type = ::lstat(path.constData(), &status) != 0 ? DT_UNKNOWN
                   : S_ISLNK(status.st_mode)              ? DT_LNK
                   : S_ISREG(status.st_mode)              ? DT_REG
                                                          : DT_DIR;
        }
        const QString name = QFile::decodeName(entry->d_name);
        if (type == DT_LNK)
            listed.links.insert(name);
        else if (type == DT_REG)
            listed.files.insert(name);
        else
            listed.others.insert(name);
    }
    ::closedir(dir);
    return listed;
}

// The canonical form of the names in the file lists, as AddonCanonicalPath gives it, with each folder
// resolved once instead of once per name: a start with many add-ons reads thousands of names, nearly all
// in the two candidate folders, whose listings tell whether a name is a file, a link or missing.
class CCanonicalNames
{
public:
    explicit CCanonicalNames(const std::array<const SListedFolder*, 2>& folders) : m_folders(folders) {}

    QString canonical(const QString& path)
    {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString file = path.mid(slash + 1);
        if (slash <= 0 || file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
            return AddonCanonicalPath(path);
        const QString dir = folderOf(path.left(slash));
        for (const SListedFolder* folder : m_folders) {
            if (folder->canonical.isEmpty() || dir != folder->canonical)
                continue;
            if (folder->files.contains(file) || folder->others.contains(file))
                return dir + QLatin1Char('/') + file;
            if (folder->links.contains(file))
                return AddonCanonicalPath(path);
            // Missing: the cleaned path as written (slash > 0 above: an absolute path needs no making absolute).
            return QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : QFileInfo(path).absoluteFilePath());
        }
        return AddonCanonicalPath(path);
    }

private:
    QString folderOf(const QString& literal)
    {
        auto found = m_dirs.constFind(literal);
        if (found == m_dirs.constEnd())
            found = m_dirs.insert(literal, QFileInfo(literal).canonicalFilePath());
        return found.value();
    }

    std::array<const SListedFolder*, 2> m_folders;
    QHash<QString, QString> m_dirs;   // folder as written -> canonical folder (empty when missing)
};

// Regular files with an extension directly in a listed folder, in name order, keyed by canonical path; links
// are neither listed nor followed.
void AddCandidates(const QString& folder, const SListedFolder& listed, QHash<QString, QString>& candidates,
                   QStringList& order)
{
    if (listed.canonical.isEmpty())
        return;
    QStringList names;
    for (const QString& name : listed.files)
        if (name.contains(QLatin1Char('.'))) names.append(name);
    names.sort();
    for (const QString& name : names) {
        const QString key = listed.canonical + QLatin1Char('/') + name;
        candidates.insert(key, folder + name);
        order.append(key);
    }
}

}  // namespace

void CleanupAddonFiles(const QString& dataFolder)
{
    const QString addons = dataFolder + QStringLiteral("Addons/");
    const SListedFolder textures = ListFolder(addons + QStringLiteral("textures/"));
    const SListedFolder settings = ListFolder(addons + QStringLiteral("settings/"));
    QHash<QString, QString> candidates;   // canonical path -> path as shown in the log
    QStringList order;
    AddCandidates(addons + QStringLiteral("textures/"), textures, candidates, order);
    AddCandidates(addons + QStringLiteral("settings/"), settings, candidates, order);

    LogPrintf("Removing unused Addon files...\n");
    CCanonicalNames names({&textures, &settings});
    const QFileInfoList lists =
        QDir(addons).entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& list : lists) {
        if (list.size() > kMaxAddonFileListBytes || candidates.isEmpty())
            continue;
        const SAddonFileList files = ReadAddonFileList(list.filePath());
        // Every file needs its own name key, so a list holds no more files than keys: a hostile Amount
        // cannot make this loop run for long.
        const qint64 amount = qMin<qint64>(files.amount, files.keyCount);
        for (qint64 k = 0; k < amount; ++k) {
            QString name = files.file(k).name;
            if (name.isEmpty())
                continue;
            candidates.remove(names.canonical(name));
            name.replace(QStringLiteral(".dat"), QStringLiteral(".jpg"));
            candidates.remove(names.canonical(name));
            name.replace(QStringLiteral(".jpg"), QStringLiteral(".tif"));
            candidates.remove(names.canonical(name));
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
