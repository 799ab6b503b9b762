#include "addon_table.h"

#include "common/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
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

// One candidate folder ("Addons/textures/" or "Addons/settings/") as listed once: its canonical path, the kind
// of each entry and the candidates (its regular files with an extension) that no list has named yet.
struct SListedFolder
{
    enum EKind : unsigned char { kFile, kLink, kOther };
    QString canonical;   // without the closing slash; empty when the folder is missing or a link
    QHash<QString, EKind> entries;
    QSet<QString> candidates;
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
        const SListedFolder::EKind kind = type == DT_LNK   ? SListedFolder::kLink
                                          : type == DT_REG ? SListedFolder::kFile
                                                           : SListedFolder::kOther;
        listed.entries.insert(name, kind);
        if (kind == SListedFolder::kFile && name.contains(QLatin1Char('.')))
            listed.candidates.insert(name);
    }
    ::closedir(dir);
    return listed;
}

// Takes the files the lists name out of the candidates. A name is compared in the canonical form that
// AddonCanonicalPath gives it, with each folder resolved once instead of once per name: a start with many
// add-ons reads thousands of names, nearly all in the two candidate folders, whose listings tell whether a
// name is a file, a link or missing. Candidates are found by folder and name, so no canonical path is built
// for the common case.
class CNamedFiles
{
public:
    explicit CNamedFiles(const std::array<SListedFolder*, 2>& folders) : m_folders(folders) {}

    bool anyCandidate() const
    {
        return std::any_of(m_folders.begin(), m_folders.end(),
                           [](const SListedFolder* folder) { return !folder->candidates.isEmpty(); });
    }

    void keep(const QString& path)
    {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString file = path.mid(slash + 1);
        if (slash <= 0 || file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
            return keepCanonical(AddonCanonicalPath(path));
        const QString dir = folderOf(path.left(slash));
        for (SListedFolder* folder : m_folders) {
            if (folder->canonical.isEmpty() || dir != folder->canonical)
                continue;
            const auto entry = folder->entries.constFind(file);
            // A link resolves elsewhere; a missing name or a folder is no candidate of any folder.
            if (entry == folder->entries.constEnd() || entry.value() == SListedFolder::kOther)
                return;
            if (entry.value() == SListedFolder::kLink)
                return keepCanonical(AddonCanonicalPath(path));
            folder->candidates.remove(file);
            return;
        }
        keepCanonical(AddonCanonicalPath(path));
    }

private:
    // A path in canonical form: a candidate when it lies directly in a candidate folder.
    void keepCanonical(const QString& canonical)
    {
        const qsizetype slash = canonical.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return;
        const QStringView dir = QStringView(canonical).left(slash);
        for (SListedFolder* folder : m_folders)
            if (!folder->canonical.isEmpty() && dir == folder->canonical) {
                folder->candidates.remove(canonical.mid(slash + 1));
                return;
            }
    }

    QString folderOf(const QString& literal)
    {
        auto found = m_dirs.constFind(literal);
        if (found == m_dirs.constEnd())
            found = m_dirs.insert(literal, QFileInfo(literal).canonicalFilePath());
        return found.value();
    }

    std::array<SListedFolder*, 2> m_folders;
    QHash<QString, QString> m_dirs;   // folder as written -> canonical folder (empty when missing)
};

}  // namespace

void CleanupAddonFiles(const QString& dataFolder, CAddonFileLists* lists)
{
    CAddonFileLists ownLists;
    CAddonFileLists& fileLists = lists ? *lists : ownLists;
    const QString addons = dataFolder + QStringLiteral("Addons/");
    const std::array<QString, 2> shown = {addons + QStringLiteral("textures/"), addons + QStringLiteral("settings/")};
    std::array<SListedFolder, 2> listed = {ListFolder(shown[0]), ListFolder(shown[1])};

    LogPrintf("Removing unused Addon files...\n");
    CNamedFiles named({&listed[0], &listed[1]});
    const QFileInfoList names =
        QDir(addons).entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& list : names) {
        if (!named.anyCandidate())
            break;
        const SAddonFileList* files = fileLists.read(addons + list.fileName());
        if (!files)
            continue;
        // Every file needs its own name key, so a list holds no more files than keys: a hostile Amount
        // cannot make this loop run for long.
        const qint64 amount = qMin<qint64>(files->amount, files->keyCount);
        for (qint64 k = 0; k < amount; ++k) {
            QString name = files->file(k).name;
            if (name.isEmpty())
                continue;
            named.keep(name);
            name.replace(QStringLiteral(".dat"), QStringLiteral(".jpg"));
            named.keep(name);
            name.replace(QStringLiteral(".jpg"), QStringLiteral(".tif"));
            named.keep(name);
        }
    }
    // What no list named goes, folder by folder in name order (usually nothing: only the few left are sorted).
    for (std::size_t f = 0; f < listed.size(); ++f) {
        QStringList unnamed(listed[f].candidates.cbegin(), listed[f].candidates.cend());
        unnamed.sort();
        for (const QString& name : std::as_const(unnamed)) {
            const QString path = shown[f] + name;
            LogPrintf(" Removing: %s\n", path.toUtf8().constData());
            QFile::remove(path);
        }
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
